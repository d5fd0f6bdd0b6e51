// The uniaxial verification engine: one reinforced-concrete section of a
// standard shape (rectangle, T, I, circle or ring) or a strip of a slab, wall
// or shell under a list of internal-force rows. It designs the reinforcement
// for bending with axial force, checks a given one, finds strain states or
// the stress resultants of given strains, and runs the checks the caller
// switched on. The design driver of the member keeps one record, fills it,
// and calls Calc15_Run_Nachweis several times per member.
//
// Units: dimensions and axis distances in cm (circles by their radii), Ac in
// m², given reinforcement in cm² per layer, layer results as_lage* in m²,
// stresses in MN/m², strains in per mille, angles in degrees, bar diameters
// in mm, forces kN and kNm. Layer 1 is the bottom and layer 2 the top layer
// (plates: of direction 1); layers 3 and 4 those of direction 2.
//
//   Calc15_Zeile, Calc15_Plattenzeile, Calc15_Zeilenliste,
//   Calc15_Zeilenergebnis, Calc15_Daten        the record
//   Calc15_Init_Daten, Calc15_Reset_Daten      clearing with the defaults
//   Calc15_Alloc_Zeilen, _Zeilenergebnisse, _Plattenzeilen, Calc15_Free_*
//   Calc15_Clear_Zeilenergebnis                a result as the engine clears it
//   Calc15_Transform_Schnittgroessen           plate forces into design rows
//   Transform_Netz_Verfahren0/1, _Thuerlimann, Tensor_Komponente,
//   Transform_Netz_Koeffizienten/_Anwenden/_Summen   the net rules
//   Calc15_Run_Nachweis                        the entry (driver)
//   Calc15_Schubbemessung                      shear design of the rows
//   Calc15_Hauptberechnung                     the main computation
//   Calc15_Modul, Get_Calc15_Modul             the engine's module state
//   Risslast_Faktor                            the design driver's crack-load factor
#pragma once

#include <cstdint>
#include <cstdio>

#include "material/stbmat.h"
#include "material/tprofil.h"

struct Schichtenquerschnitt;
struct Querschnitt;

// One design row.
struct Calc15_Zeile {
  double gamma;  // global safety factor (DIN 1045 (7.88)); 0 = 1.75
  double N;
  double M;  // circles: the resultant of both moments
  double psi;
  double N2;  // plates: direction of the row
  double M2;  // plates: angle between the directions
  double gamma_v;
  double V;
  double Mt;
};

// One row of plate or shell forces; the last ten values are written by the
// transformation.
struct Calc15_Plattenzeile {
  double gamma, nx, ny, nxy, mx, my, mxy, gamma_v, qx, qy;
  double nI, nII, phi_n, mI, mII, phi_m, q0, phi_q, min1, min2;
};

struct Calc15_Zeilenliste {
  int anz_zeilen;
  Calc15_Zeile* zeilen;
  int anz_plattenzeilen;
  Calc15_Plattenzeile* plattenzeilen;
};

// Number of doubles of the shear block of a row result (a_d is its 19th).
inline constexpr int kSchubWerte = 43;

// The result of one design row.
struct Calc15_Zeilenergebnis {
  uint32_t flags;
  uint32_t flags2;
  int32_t lage;  // 1: the top edge is the more stretched one
  double gamma_ist;
  double eps_rand_min, eps_s_max, eps_s_min, eps_rand_max;
  double as_1, as_2;  // cm²; circle: outer and inner ring
  double as_1_bem, as_2_bem;
  double as_min_lage, as_min_druck;
  double x_d, z_d, d_eff;
  double sicherheit;
  double schub_a[18];  // shear values 1 to 18
  double a_d;          // depth of the concrete resultant below the compressed edge [cm]
  double schub_b[24];  // shear values 20 to 43
  int32_t schub_int[4];
  double ausnutzung_brand;
  double as_1_brand, as_2_brand;
  // The construction joint's lever [cm] and strut angle [°].
  double z_fuge, theta_fuge;
};

// Result flags of a row (flags).
inline constexpr uint32_t kC15XdGrenze = 0x1;
inline constexpr uint32_t kC15Mindest = 0x4;
inline constexpr uint32_t kC15RhoMax = 0x8;
inline constexpr uint32_t kC15GammaGegeben = 0x10;
inline constexpr uint32_t kC15DruckGroesser = 0x20;
inline constexpr uint32_t kC15Versagt = 0x40;
inline constexpr uint32_t kC15Unbewehrt = 0x80;
inline constexpr uint32_t kC15Sicherheit = 0x200;
inline constexpr uint32_t kC15Symmetrisch = 0x400;
inline constexpr uint32_t kC15Iteration = 0x800;
inline constexpr uint32_t kC15Vorgabe = 0x80000;
inline constexpr uint32_t kC15Zentrisch = 0x100000;
inline constexpr uint32_t kC15DruckMindest = 0x200000;
inline constexpr uint32_t kC15Ueberdrueckt = 0x400000;
inline constexpr uint32_t kC15OhneSchub = 0x2000000;
inline constexpr uint32_t kC15Druckglied = 0x4000000;
inline constexpr uint32_t kC15Zugglied = 0x20000000;
inline constexpr uint32_t kC15KreisSehne = 0x40000000;
// flags2
inline constexpr uint32_t kC15DruckgliedWeit = 0x800;
inline constexpr uint32_t kC15Zusatzmoment = 0x2000;
// A row whose bending result is not usable.
inline constexpr uint32_t kC15Unbrauchbar = 0xA48;

// Section types.
inline constexpr int kC15Rechteck = 0, kC15T = 1, kC15I = 2, kC15Kreis = 3, kC15Allgemein = 4,
                     kC15Platte = 5, kC15Scheibe = 6, kC15Schale = 7;

// A graphic point of the hot section: cm in the profile's frame, °C.
struct Calc15_Grafikpunkt {
  int32_t id;
  double y, z, wert;
};

struct Calc15_Daten {
  // Section.
  int typ;
  int umschnuert;
  double h, hf_o, hf_u, b, b_o, b_u;
  double d_o, d_u, d_seite;
  double Ac;
  double Iy, zs;
  double d_o2, d_u2;
  int richtung_modus;
  double alpha1, alpha12;
  double punkt1_x, punkt1_y, punkt2_x, punkt2_y;
  int hauptwerte_eingabe;
  int transformation;
  // Material.
  Stbmat stbmat;
  // Rows, mode and reinforcement.
  Calc15_Zeilenliste bemessung;
  int modus;
  int as_eingabe, asw_eingabe;
  int bem_option;
  int mindestbew_alt;
  int maxbew_prozent;
  int ds_index_o, ds_index_u, ds_index_o2, ds_index_u2, ds_index_bue;
  int druck_mindestbew;
  double mindestbew, maxbew;
  double as_o, as_u, as_o2, as_u2;
  double asw;
  double xd_vorgabe;
  double bem_zusatzwert;
  // Fire.
  double brandtabelle_w1, brandtabelle_w2, brandtabelle_w3, brandtabelle_w4;
  int bem_modus;
  int brandtabelle, brandtabelle_art, brandtabelle_seite, brandtabelle_code;
  int brand, brand_verfahren, brand_seiten, brand_option, brand_schichten, brand_flag;
  int brand_zuschlag, brand_int1, brand_allgemein, brand_int2, brand_verfahren_aus, brand_int3,
      brand_gesetz, brand_int4, brand_beton_option, brand_ohne_eth, brand_int5;
  double brand_rohdichte, brand_zeit, brand_anteil, brand_wert1, brand_temp_querschnitt,
      brand_zone1, brand_zone2, brand_temp_stab1, brand_temp_stab2, brand_temp3, brand_temp4,
      brand_wert2, brand_dauer, brand_betontemp;
  // Crack check.
  int riss, riss_verfahren, riss_zwang_aussen, riss_mindestbew, riss_lastdauer, riss_klasse,
      riss_verbund, riss_begrenzung, riss_erhoehung, riss_min_fct, riss_option;
  double ds1, ds2, ds3, ds4, riss_fct_faktor, riss_faktor_b, wk, wk_vorgabe, riss_kraft;
  // Fatigue.
  int ermuedung, ermuedung_variante, ermuedung_stahl, ermuedung_beton, ermuedung_alter,
      ermuedung_querkraft, ermuedung_erhoehung;
  double gamma_s_fat, gamma_c_fat, schwingbreite_alt, schwingbreite1, schwingbreite2,
      schwingbreite_q1, schwingbreite_q2;
  // Shear.
  // schub_winkel_modus: the construction joint is checked; schub_vmin: the
  // lower bound v_min of V_Rd,ct applies (the driver's shear option switch).
  int schub, schub_platte, schub_art, schub_int1, schub_int2, schub_winkel_modus, schub_int3,
      schub_option_a, schub_int4, schub_int5, schub_vmin, schub_option_b;
  double schub_wert, schub_asl, schub_real1, schub_real2, schub_winkel, schub_real3, schub_real4,
      schub_real5, schub_faktor;
  int schub_flag, mindestbew_richtung;
  double schub_anteil;
  // The joint: schub_fall its web case (1 the web); schub_variante its
  // surface category; schub_art2 dynamic loading; schub_w1 the share of the
  // shear force it carries; schub_w2 the normal force across it [N/mm];
  // schub_stegbreite its width; schub_w3 its strut angle (0: the web's).
  // schub_kreis_faktor: a circle's factor on the stirrup resistance.
  int schub_fall, schub_variante, schub_steg, schub_art2, schub_int7;
  double schub_w1, schub_w2, schub_stegbreite, schub_kreis_faktor, schub_w3;
  // Stresses.
  int spannung, spannung_stahl, spannung_beton, spannung_kombi1, spannung_kombi2,
      grenze_beton_absolut, grenze_stahl_absolut, spannung_erhoehung;
  double k_beton, sigma_c_grenze, k_stahl, sigma_s_grenze;
  // Water-tightness.
  int dicht, dicht_verfahren, dicht_variante, dicht_erhoehung, dicht_x_pflicht, dicht_option;
  double dicht_wert1, dicht_wert2, dicht_wert3;
  // Row lists of the checks and strains.
  Calc15_Zeilenliste riss_zeilen, ermuedung_zeilen, spannung_zeilen, dicht_zeilen, brand_zeilen;
  double eps_vorgabe1, eps_vorgabe2;
  int eps1_am_rand, eps2_am_rand;
  int bemessung_alt;

  // Results.
  double rho_min, rho_max;
  double as_lage1, as_lage2, as_lage3, as_lage4;
  double asw_ist;
  double dehnung_w1, dehnung_w2, dehnung_w3;
  double eps_rand_oben, eps_bew_oben, eps_bew_unten, eps_rand_unten;
  double schwingbreite_ist, schwingbreite_q_ist;
  Calc15_Zeilenergebnis* zeilenergebnisse;
  double N_ergebnis, M_ergebnis;
  double as_bem_vorher[4];
  double as_bem[4];
  double riss_as_min[4], riss_as_breite[4];
  double as_riss[4], as_ermuedung[4], as_spannung[4], as_dicht[4];
  double brand_max1, brand_max2, brand_real1, brand_real2;
  double as_gesamt[4];
  double as_summe;
  double ergebnis_kennwert;
  double dicht_x_min, dicht_x_max;
  double asw_erf, schub_max_a, schub_max_b, schub_max3, schub_max_c, schub_max_d;
  double umschnuerung_w1, umschnuerung_w2, umschnuerung_w3;
  int32_t dicht_massgebend[4];
  double dicht_wert[4], dicht_x[4], dicht_x_erst[4];
  double asw_erf_kopie, schub_max2, schub_max_e;
  int32_t riss_massgebend[4];
  double riss_mindest_w1, riss_mindest_w2, riss_wert_w3;
  double riss_mindest_a[4], riss_mindest_b[4], riss_mindest_c[4], riss_wert_d[4],
      riss_wert_e[4], riss_wert_f[4], riss_sigma_s[4], riss_ds_grenz[4], riss_wert_g[4],
      riss_wert_h[4], riss_wert_i[4];
  double ermued_sigma_s_max[4], ermued_sigma_s_min[4], ermued_sigma_s0_max[4],
      ermued_sigma_s0_min[4];
  double f_cd_fat, ermued_real1;
  double ermued_beton_w1[2], ermued_beton_w2[2], ermued_beton_w3[2], ermued_beton_w4[2];
  double ermued_beton[2], sigma_cd_min[2], sigma_cd_max[2];
  double ermued_schub[2], ermued_schub_w1[2], ermued_schub_w2[2], ermued_schub_w3[2],
      ermued_schub_w4[2], ermued_schub_w5[2], ermued_schub_w6[2], ermued_schub_erg2[2],
      ermued_schub_w7[2], ermued_schub_w8[2];
  int32_t spann_massgebend[4];
  double spann_sigma_s_max[4], spann_sigma_s0_max[4], spann_sigma_s_min[4],
      spann_sigma_s0_min[4];
  double spann_sigma_c[2], spann_sigma_c0[2];
  // Fire results of the hot calculation; the three kinds of owned arrays
  // are freed by the driver (Calc15_Free_Brand).
  int brand_anz_gitter, brand_drehung, brand_anz_grafik, brand_anz_schichten;
  Temperaturpunkt* brand_gitter;      // the temperature grid
  Calc15_Grafikpunkt* brand_grafik;   // points with their temperature
  double brand_zone_o, brand_zone_u, brand_zone_s;  // damaged zones [cm]
  // Profile values for the output: zone width, its reference width, the
  // strength factors at the centre and at the reference temperature, the
  // centre and reference temperatures, the equivalent temperature, the
  // concrete temperature in use, the mean strength factor, the centre's
  // depth; two further values of the zone method; one reserved.
  double brand_p[13];
  double brand_fc, brand_fc2, brand_eps1, brand_eps2, brand_ft, brand_eth, brand_tm1, brand_tm2;
  double brand_b_red, brand_h_red;  // reduced section [cm]
  double brand_temp_lage1, brand_temp_lage2, brand_temp_lage3, brand_temp_lage4;
  double brand_fy[4], brand_fp[4], brand_es[4], brand_eth_s[4];
  double* brand_arrays[2];  // zone temperatures and factors of the profile
};

// The engine's module state: it outlives a run (one engine per process).
struct Calc15_Modul {
  double as_vorgabe[4];  // given reinforcement of layers 1 to 4 [cm²]
  int unbewehrt;         // unreinforced concrete
  double stab_anteil[64];
  double stab_z[64];   // bar depths below the top edge [m]
  double stab_as[64];  // bar areas [m²]
  double schnittgroessen[10];
  double grenzwerte[10];
  double kernel_as[4][4];
  double druckglied_schwelle;
  double zugglied_schwelle;
  // The shear service's method word for the rows other than walls (walls
  // take -1): positive lets it raise a slab's longitudinal ratio instead
  // of providing stirrups. No caller sets it; 0 by default.
  int schub_verfahren;
  int erster_aufruf_erledigt;
  // Fire-table check: current areas per layer and their sum, and the
  // largest areas the raising found [cm²].
  double brand_as[5];
  double brand_as_max[4];
};
Calc15_Modul* Get_Calc15_Modul();

// Factor of the design rows' N and M in the crack kernel; 0.7 at start, set
// by the design driver before it calls the engine.
extern double Risslast_Faktor;

// Clears the input fields from typ to bemessung_alt except stbmat and
// bemessung, clears the five check lists' counts and pointers without
// freeing, and sets the four raise switches to 1. Returns d.
Calc15_Daten* Calc15_Init_Daten(Calc15_Daten* d);
// The same clearing of the input fields; check lists and results stay.
Calc15_Daten* Calc15_Reset_Daten(Calc15_Daten* d);

// A result as the engine clears it: 0 except the last three shear values
// (-1, not computed).
void Calc15_Clear_Zeilenergebnis(Calc15_Zeilenergebnis* e);

// Each allocates max(n, 1) cleared entries into *p, freeing the old array;
// -1 done, 1 out of memory (Zeilenergebnisse then keeps the old array).
int Calc15_Alloc_Zeilen(Calc15_Zeile** p, int n);
int Calc15_Alloc_Zeilenergebnisse(Calc15_Zeilenergebnis** p, int n);
int Calc15_Alloc_Plattenzeilen(Calc15_Plattenzeile** p, int n);
// Each frees the array and nulls the pointer.
void Calc15_Free_Zeilen(Calc15_Zeile** p);
void Calc15_Free_Plattenzeilen(Calc15_Plattenzeile** p);
void Calc15_Free_Zeiger(void** p);
// Frees both arrays of the list and zeroes its counts.
void Calc15_Free_Zeilenliste(Calc15_Zeilenliste* l);

// Normal component x cos²φ + y sin²φ + xy sin 2φ of a plane tensor (φ in
// degrees).
double Tensor_Komponente(double x, double y, double xy, double phi);
// Design values of an orthogonal or skew net: out[0], out[1] directions 1
// and 2 of the bottom face, out[2], out[3] of the top face, out[4], out[5]
// the concrete values of the bottom and top face. modus 1 bending, 0 wall.
void Transform_Netz_Verfahren0(double x, double y, double xy, double alpha1, double alpha12,
                               int modus, double out[6]);
void Transform_Netz_Verfahren1(double x, double y, double xy, double alpha1, double alpha12,
                               int modus, double out[6]);
// Sixteen values of the method of Thürlimann for membrane and moments.
void Transform_Netz_Thuerlimann(double nx, double ny, double nxy, double mx, double my,
                                double mxy, double alpha1, double alpha12, double out[16]);
// Nine coefficients of the skew transformation (angles in radians).
void Transform_Netz_Koeffizienten(double theta1, double theta2, double k[9]);
// F1, F2 and |T| of a tensor with the coefficients.
void Transform_Netz_Anwenden(const double k[9], double x, double y, double xy, double out[3]);
// F1 ± |T|, M1 ± |Tm|, F2 ± |T|, M2 ± |Tm|.
void Transform_Netz_Summen(const double n[3], const double m[3], double out[8]);

// Turns the plate rows of the list into r design rows each (kind 0 design,
// 1 crack/stress/water-tightness/fire, 2 fatigue) and writes the principal
// values into the plate rows. -1 out of memory, 1 when a design value of
// 0.001 or more came out, else 0 (also without plate rows).
int Calc15_Transform_Schnittgroessen(Calc15_Daten* d, Calc15_Zeilenliste* liste, int r, int art);

// Runs the engine on the record, writing protocol lines to the stream (null:
// none). 0 ran; 1 refused or failed (reason in the protocol); -1 the user
// aborted.
int Calc15_Run_Nachweis(Calc15_Daten* d, FILE* protokoll);

// The standard shape (rectangle, T-section, circle, ring) as a general
// cross-section in m, reduced by red_oben, red_unten and red_seite [cm] on
// its faces (a circle: red_unten radially): one concrete area with the law
// of concrete layer 0 (fkt_beton), one point group per layer (rectangle, T)
// or per bar (32 on a circle, 64 on a ring) with its own steel law
// (fkt_stahl), each bar 1 cm². Writes the bar groups' shares of their layer
// into the module's stab_anteil and their number to *anz_gruppen. Null for
// other shapes, not exactly one concrete layer, no reinforcement entry, or
// a law that cannot be made (the part built is deleted).
Querschnitt* Calc15_Build_Querschnitt(const Calc15_Daten* d, const Stbmat* m, int fkt_beton,
                                      double red_oben, double red_unten, double red_seite,
                                      int fkt_stahl, int* anz_gruppen, int zeichnen);

// The hot calculation of a fire run: temperature field or given
// temperatures, hot material values into the fire results and, with the
// general method, the reinforcement of the reduced hot section per fire
// row (as_1_brand, as_2_brand, brand_max1/2, as_gesamt1/2, as_summe). 0
// done; 1 the profile or the hot section failed; 4 the last failed row
// ended with status 7; 10 the user aborted the field computation.
int Calc15_Brandbemessung(Calc15_Daten* d, int lagen);
// Frees the fire results' owned arrays and zeroes their counts.
void Calc15_Free_Brand(Calc15_Daten* d);

// Web width [cm] of a circle (diameter D, outer bars at c from the edge,
// inner radius ri, 0 for a full circle) for the shear design, from the
// compression zone x, the resultant's distance a from the compressed edge
// and the lever arm z: the chord at the depth that bounds the web. *sehne
// is set when the chord at the bars had to stand in.
double Calc15_Kreis_Stegbreite(double D, double c, double x, double a, double z, double ri,
                               bool neue_norm, bool* sehne);

// The shear design of the design rows after their bending design (the last
// n_mindest rows are minimum rows): the shear service per row, the plate
// rows reduced to their governing result, the governing values.
void Calc15_Schubbemessung(Calc15_Daten* d, int zeilen_je_gruppe, int lagen, int n_mindest);

// The computation behind one run on a checked record and its built section
// analysis; zeilen_je_gruppe design rows per plate row, lagen layers. 0
// done; 1 a check failed or (modus 1) the safety is not sufficient; 2 no
// memory for the design work record; other codes as the driver maps them.
int Calc15_Hauptberechnung(Calc15_Daten* d, int reserviert, Schichtenquerschnitt** analyse,
                           int zeilen_je_gruppe, int lagen);
