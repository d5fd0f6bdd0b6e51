// Serviceability checks of reinforced-concrete sections on the nonlinear
// section analysis: steel and concrete stresses against their limits, the
// stress ranges of fatigue, and the compression zone of water-tight members.
// In their design modes they raise the bottom and top reinforcement until the
// limits hold. The section engines fill the data record, call once per
// section and collective and take the areas and stresses back.
//
// Units: cm, cm², kN, kNm, N/mm² (compression negative); the compression
// zone of the water-tightness check in mm. modus: 0 check, 1 design, 2 one
// design step. Section types: 0 rectangle, 1 T, 2 I, 3 circle or ring (h the
// outer and hf the inner radius), 5 to 7 rectangles.
//
//   Spannungsnachweis_Daten, Calc_Spannungsnachweis
//   Ermuedungsnachweis_Daten, Calc_Ermuedungsnachweis     (swing.cpp)
//   Dichtheitsnachweis_Daten, Calc_Dichtheitsnachweis     (dicht.cpp)
//   Clear_Spannung_Eingabe, Clear_Ermuedung_Eingabe, Clear_Dicht_Eingabe
#pragma once

struct Stbmat;

struct Spannungsnachweis_Daten {
  double n_stahl, m_stahl;  // forces of the steel stress
  double n_beton, m_beton;  // forces of the concrete stress
  int querschnittstyp;
  int symmetrisch;
  int zustand1;    // 1 linear-elastic uncracked analysis
  int stabmodell;  // with zustand1: 2 bars (1 - Ec/Es), 1 holes (-Ec/Es), else none
  int modus;
  double bw, h, bf, hf, bf_unten, hf_unten, d2, d1;
  Stbmat* material;
  double sigma_s_grenz;  // magnitude; below 0.001 the steel is not checked
  double sigma_c_grenz;  // magnitude; below 0.001 the concrete is not checked
  double as_unten, as_oben;
  double sigma_s_unten, sigma_s_oben;  // out
  double sigma_c;                      // out: at the more compressed edge
};

// 0 done; 1 failed (as_unten = as_oben = -1, stresses 0).
int Calc_Spannungsnachweis(Spannungsnachweis_Daten* d);

struct Ermuedungsnachweis_Daten {
  int anzahl;
  const double* n_werte;  // each may be null
  const double* m_werte;
  const double* v_werte;
  int querschnittstyp;  // as the stress check; 4 fails; 6 has no shear part
  int symmetrisch;
  double bw, h, bf, hf, bf_unten, hf_unten, d2, d1;
  Stbmat* material;
  double delta_sigma_rsk;         // range of the longitudinal bars
  double fcd_fat;                 // fatigue strength of the concrete
  double delta_sigma_rsk_buegel;  // range of the stirrups
  double alpha;                   // stirrup inclination, degree
  double c_v;
  int vereinfacht;  // 1 simplified concrete check, ranges unfactored
  int stahl_pruefen, beton_pruefen, querkraft_pruefen;
  int modus;
  int bauteilart, buegelstahl;
  int theta_vorgabe;  // whole degrees, 0 free
  int theta_vereinfacht;
  double as_unten, as_oben;  // in/out
  double asw;                // in/out
  double sigma_max_unten, sigma_max_oben, sigma_min_unten, sigma_min_oben;
  double sigma_max_unten_0, sigma_max_oben_0, sigma_min_unten_0, sigma_min_oben_0;
  double sigma_c_u, sigma_c_o;
  double sigma_c_u_max, sigma_c_o_max;
  double ausnutzung_beton, e_cd_max, grenze_beton;
  double sigma_sw_max, sigma_sw_min;
  double querkraft_min, querkraft_max;
  double v_rd_ct_min, v_rd_ct_max;
  double ausnutzung_querkraft, e_querkraft, grenze_querkraft;
};

// mode 0 DIN 1045 (1988): the longitudinal steel only. 1 when the areas or
// the stirrups failed (-1), else 0.
int Calc_Ermuedungsnachweis(int mode, Ermuedungsnachweis_Daten* d);

struct Dichtheitsnachweis_Daten {
  double n, m;
  double b, h;
  double d2, d1;
  Stbmat* material;
  int druckzone_bemessen;  // 1 design for the required compression zone
  int nachweisverfahren;   // 1 with the uncracked test first
  int symmetrisch;
  int modus;
  int zugquerschnitt_zulassen;  // a section without compression zone passes
  int ungerissen_pruefen;
  double x_min;            // required compression zone, mm; below 0.001 none
  double ausnutzung_zug;   // out: uncracked test, 2.0 when not used
  double k_zug;
  double as_unten, as_oben;  // in/out
  double x;                  // out: compression zone, mm (-1 no forces)
  double x_0;                // out: with the areas given on entry
};

// 1 failed (as_unten -1, or -2 for the area and pass limits), else 0.
int Calc_Dichtheitsnachweis(Dichtheitsnachweis_Daten* d);

// Initialisers before each fill: every field 0, pointers null, and the
// raise switch (modus) 1; the fatigue record's stirrup angle 90°. Each
// returns its record.
Spannungsnachweis_Daten* Clear_Spannung_Eingabe(Spannungsnachweis_Daten* d);
Ermuedungsnachweis_Daten* Clear_Ermuedung_Eingabe(Ermuedungsnachweis_Daten* d);
Dichtheitsnachweis_Daten* Clear_Dicht_Eingabe(Dichtheitsnachweis_Daten* d);
