// Crack check of a reinforced-concrete section (rectangle, T, I, circle or
// ring) under one pair of forces N, M: the steel stress of the cracked
// section, the effective tension area, the limit bar diameter of the crack
// rule of the method and code, the designed areas and the minimum
// reinforcement against restraint cracking. The section engines fill a
// Riss_Eingabe (or a Mindestbewehrung_Eingabe), call and read it back.
//
// Methods: 0 steel strain, 1 the code's tables and formulas, 2 P. Schießl,
// 3 P. Noakowski, 4 direct crack width. Code family (Get_Normfamilie): 0 DIN
// 1045 (1988), 1 DIN 1045-1 / DIN-Fb 102, 3 ÖNORM B 4700, 4 EN 1992-1-1.
// Units: cm, cm², kN, kNm, N/mm²; bar diameters and crack widths in mm.
//
//   Riss_Eingabe, Clear_Riss_Eingabe, Calc_Rissnachweis
//   Riss_Arbeitsdaten, Clear_Riss_Arbeitsdaten  the check's working record
//   Mindestbewehrung_Eingabe, Clear_Mindestbewehrung_Eingabe,
//   Calc_Mindestbewehrung_Zwang
//   Get_Normfamilie, Get_Nennfestigkeit_Riss
#pragma once

struct Stbmat;

struct Riss_Eingabe {
  double zwangkraft;  // restraint force for the minimum reinforcement, tension positive
  double n;           // tension positive
  double m;           // positive stretches the bottom edge
  int querschnittstyp;  // 0 rectangle, 1 T, 2 I, 3 circle/ring; 5, 6, 7 as 0
  int bewehrung_symmetrisch;
  double bw;        // in/out: may be reduced
  double h;         // circle: outer radius
  double bf;        // in/out
  double hf;        // circle: inner radius
  double bf_unten;  // in/out
  double hf_unten;
  double d1, d2;
  double c_unten, c_oben;
  Stbmat* material;
  int verfahren;
  int verfahren_mindestbewehrung;
  int zwang_ausserhalb;
  int zwangart;  // 0 bending restraint, 1 central, 2 and more none
  int umweltzeile;
  int verbund;            // 0 good, 1 poor
  int kurzfristige_last;  // 0 long-term, 1 short-term
  int heff_nulllinie;
  int bemessen;  // 0 check, 1 design, 2 one design step
  int mindestzugfestigkeit;
  int langsam_erhaertend;
  double k_zt, k_zt0;
  double wk_unten, wk_oben;
  double as_unten, as_oben;  // in/out; a negative code in as_unten
  double ds_unten, ds_oben;  // in: bars used (method 0 admissible strain ‰); out: limit
  double s_lim_unten, s_lim_oben;
  double sigma_s_unten, sigma_s_oben;
  double sigma_sr_unten, sigma_sr_oben;
  double wk_cal_unten, wk_cal_oben;
  double eps_diff_unten, eps_diff_oben;
  double sr_max_unten, sr_max_oben;
  double as_min_unten, as_min_oben;
  double act_zwang_unten, act_zwang_oben;
  double ac_eff_zwang_unten, ac_eff_zwang_oben;
  double kc_zwang_unten, kc_zwang_oben;
  double k_zwang;
  double fct_eff_zwang;
  double fct_eff;
  double act_unten, act_oben;
};

// Minimum reinforcement against restraint cracking, up to four positions
// (0 and 2 bottom face, 1 and 3 top face).
struct Mindestbewehrung_Eingabe {
  int querschnittstyp;  // 5, 6, 7: odd positions take the second steel entry
  int anzahl;
  int verfahren;
  int umweltzeile;
  int zwang_ausserhalb;
  int zwangart;
  int verbund;
  int kurzfristige_last;
  int heff_nulllinie;
  int mindestzugfestigkeit;
  int langsam_erhaertend;
  double zwangkraft[4];
  double ds[4];
  double wk_gerade, wk_ungerade;
  double k_zt;
  double d_pos1, d_pos0, d_pos3, d_pos2;
  double b, h, a_c, i_c, z_s, h_z, h_halbe;
  Stbmat* material;
  double fct_eff;  // out
  double k;        // out
  double* act;     // out, anzahl values
  double* as_min;  // out; a negative code in the first
  double* kc;      // out
  double* ac_eff;  // out
};

// Every field 0 except bemessen 1 (the raise switch); returns r.
Riss_Eingabe* Clear_Riss_Eingabe(Riss_Eingabe* r);
// The crack check's own working record (stbnch/riss_internal.h): every
// field 0, every pointer null; returns w.
struct Riss_Arbeitsdaten;
Riss_Arbeitsdaten* Clear_Riss_Arbeitsdaten(Riss_Arbeitsdaten* w);
// Every field 0 (also the result pointers).
void Clear_Mindestbewehrung_Eingabe(Mindestbewehrung_Eingabe* e);

// Checks (bemessen 0) or designs the section in place. The first argument is
// not used. 0 when the check ran; 1 when it failed with the code in
// as_unten (-1 section, plane or bars; -2 areas reach the section or 1000
// passes; -6 no admissible stress in the code's table), the results zeroed.
int Calc_Rissnachweis(int norm_flag, Riss_Eingabe* r);

// Fills act, as_min, kc, ac_eff, fct_eff and k. 0 when glass-fibre bars
// forbid the rule (as_min[0] = -1), else 1; a failed position leaves its
// code (-1, -6) in as_min[0].
int Calc_Mindestbewehrung_Zwang(Mindestbewehrung_Eingabe* e);

// Code family of a material record (0, 1, 3, 4).
int Get_Normfamilie(const Stbmat* material);
// Nominal concrete strength of the crack rules (N/mm²).
double Get_Nennfestigkeit_Riss(const Stbmat* material, int familie, int verfahren);
