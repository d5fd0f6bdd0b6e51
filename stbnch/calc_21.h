// The biaxial verification engine: one reinforced-concrete section (standard
// shapes or a polygonal general cross-section) under N, My and Mz for a list
// of load combinations: the input record with its preparation functions and
// check, the general cross-section of the standard shapes, the driver, and
// the main computation (design by rank levels with the minimum-reinforcement
// rules and robustness combinations, safety check, strain state, given
// strain plane) with its two decisions: the safety of the current section
// under one combination (with the variable global factor of DIN 1045
// (7.88)) and the design ranks of the reinforcement groups; the shear
// design, the serviceability designs and the fire check by utilisation.
//
// Units: forces kN, moments kNm (tension positive), strains per mille,
// angles in degrees; inside the general cross-section metres and kN.
//
//   Calc21_Daten, Calc21_Gruppe, Calc21_Einzelstab, Calc21_Lastliste
//   Calc21_Init, Calc21_Reset, Calc21_Alloc_Lastfaelle, Calc21_Alloc_Ergebnisse
//   Calc21_Free_Lastfaelle, Calc21_Free_Ergebnisse, Calc21_Free_Lastliste
//   Calc21_Build_Querschnitt, Calc21_Pruefe_Eingabe, Calc21_Nachweis
//   Calc21_Berechnung, Calc21_Modul
//   Calc21_Lastfall, Calc21_Ergebnis, Calc21_Init_Ergebnis
//   Calc21_Gamma_Variabel, Calc21_Sicherheit_Lastfall, Calc21_Bewehrungsrang
#pragma once

#include <cstdint>
#include <cstdio>

#include "material/stbmat.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

inline constexpr int kC21Gruppen = 64;
// Entries of the group table handed to the main computation.
inline constexpr int kC21Gruppentabelle = 135;
// Polygonal sections: at most this many groups (the table's reinforcement
// part); the uniaxial engine's 64 bar groups are one more.
inline constexpr int kC21MaxPolygonGruppen = 63;

// Section shapes.
inline constexpr int kC21Rechteck = 0, kC21T = 1, kC21I = 2, kC21Polygon = 3;

// Status bits of a combination.
inline constexpr int32_t kC21BrandErhoeht = 0x2000000;  // raised for the fire check
inline constexpr int32_t kC21MaxRatio = 0x02;
inline constexpr int32_t kC21Iteration = 0x08;
inline constexpr int32_t kC21Unbestimmbar = 0x10;
inline constexpr int32_t kC21MaxRatioGruppe = 0x40;
inline constexpr int32_t kC21Traglast = 0x80;
inline constexpr int32_t kC21MindestBalken = 0x01;      // raised by the beam minimum
inline constexpr int32_t kC21Vorgabe = 0x8000;          // required safety fixed
inline constexpr int32_t kC21MindestStuetze = 0x10000;  // raised by the column minimum
inline constexpr int32_t kC21KleineExzDruck = 0x40000;  // small eccentricity, compression
inline constexpr int32_t kC21KleineExzZug = 0x400000;   // small eccentricity, tension
// Second status word: compression member (e/h below ten times the limit),
// a minimum-eccentricity moment added.
inline constexpr int32_t kC21Druckglied = 2;
inline constexpr int32_t kC21Mindestexzentrizitaet = 4;

// One load combination: safety factor (0: the variable factor of DIN 1045
// (7.88)), N, My, Mz of the first part, the factor of the second part (old
// standard), N, My, Mz of the second part, one word, the two shear forces
// and the torsion moment.
struct Calc21_Lastfall {
  double w[12];
};

// The shear design of one direction of a combination, as the shear service
// returns it: required and minimum stirrups, torsion stirrups [cm²/m] and
// longitudinal torsion bars [cm²], strut angle [°], lever arm [cm], V_Rd,ct,
// V_Rd,max [kN], T_Rd,max [kNm], the utilisation V/T; the service's flags.
// −1 not determinable.
// Per direction; under the old standard v_rd_ct holds τ0 and v_rd_max the
// limit of its shear zone, and the stresses below are set [MN/m²]: the
// design shear stress τ after the shear coverage (σI in the principal-stress
// zone), the principal compression σII, the torsion stress τT, and the shear
// zone (0 the principal-stress zone). Under the partial-factor standards
// bereich is the service's shear range (1 to 3), v_ed_tv the wall shear of
// shear and torsion together V_Ed,T+V [kN] and x the depth of the
// compression zone handed to the service [cm] (0 none).
struct Calc21_Schub {
  double asw, asw_min, asw_t, asl_t, theta, z, v_rd_ct, v_rd_max, t_rd_max, ausnutzung;
  int32_t status;
  double tau, sigma_ii, tau_t;
  int32_t bereich;
  double v_ed_tv, x;
};

// The result of one combination.
struct Calc21_Ergebnis {
  int32_t status;
  int32_t status2;
  double gamma;  // safety factor or gamma used
  double eps_beton_min, eps_stahl_min, eps_stahl_max, eps_beton_max;
  double winkel;  // direction of the strain plane, 0 … 360°
  double as[kC21Gruppen];  // per group [cm²]
  double sicherheit;
  double hebelarm, druckzone, nutzhoehe;  // [cm]
  Calc21_Schub schub[2];                  // Vz with My, Vy with Mz
  // Fire: the utilisation 1/safety under the fire forces (−1 not
  // verifiable), the areas per group the fire needs [cm²].
  double brand_ausnutzung;
  double brand[kC21Gruppen];
};

// Result doubles of the record: the total of the groups' largest areas
// [cm²], the smallest safety of a safety check, the resultants N, My, Mz of
// a given strain plane (kind 3).
// the smallest concrete stress of the stress limitation's last and first
// pass [kN/m²].
inline constexpr int kC21ErgSumme = 0, kC21ErgSicherheit = 1, kC21ErgN = 2, kC21ErgMy = 3,
                     kC21ErgMz = 4, kC21ErgBetonSpannung = 5, kC21ErgBetonSpannung1 = 6;
// Fatigue: the concrete utilisation with its two terms, the governing
// compressions |σc,min|, |σc,max| [kN/m²], the fatigue result (the stirrups
// of the ultimate shear design, −1 not verifiable), fcd,fat [MN/m²].
// Crack control: fct,eff of the crack width, the extra value of the
// minimum-reinforcement routine.
inline constexpr int kC21ErgRissFct = 14, kC21ErgRissExtra = 15;
// Shear: the largest stirrups of both directions [cm²/m] and longitudinal
// torsion bars [cm²] over the combinations (−1 when one was not determinable).
inline constexpr int kC21ErgSchubZ = 16, kC21ErgSchubY = 17, kC21ErgSchubTorsion = 18;
// Fire check by utilisation: the largest utilisation over the combinations
// (−1 when one was not verifiable) and the admissible utilisation it was
// held against.
inline constexpr int kC21ErgBrand = 19, kC21ErgBrandZul = 20;
// Shear fatigue: the smallest and largest shear force [kN], the concrete
// shear resistances of both [kN], the utilisation with its two terms (−1
// not verifiable); the largest and smallest stirrup stress of both
// directions [MN/m²].
inline constexpr int kC21ErgSchubVmin = 21, kC21ErgSchubVmax = 22, kC21ErgSchubVrdc1 = 23, kC21ErgSchubVrdc2 = 24,
                     kC21ErgSchubErm = 25, kC21ErgSchubErmTerm1 = 26, kC21ErgSchubErmTerm2 = 27,
                     kC21ErgBuegelMaxZ = 28, kC21ErgBuegelMinZ = 29, kC21ErgBuegelMaxY = 30, kC21ErgBuegelMinY = 31;
inline constexpr int kC21ErgErmBeton = 7, kC21ErgErmTerm1 = 8, kC21ErgErmTerm2 = 9, kC21ErgErmSigmaA = 10,
                     kC21ErgErmSigmaB = 11, kC21ErgErmErgebnis = 12, kC21ErgErmFcd = 13;
// Word 1 of the 8-double group blocks: the crack control's minimum
// reinforcement for restraint [cm²] (below −0.1 not determinable).
inline constexpr int kC21GRissMindest = 1;
// Slots of the 25-double group blocks (gruppen_ergebnis2): the largest steel
// stress of the stress limitation's first and last pass, the smallest of the
// first and last pass [kN/m²]; the governing combinations of the crack
// control and of the stress limitation (−1 none).
// Fatigue: σmax · λ and σmin · λ of the first and the last pass in the
// slots 11 to 14.
inline constexpr int kC21G2ErmMaxErst = 11, kC21G2ErmMinErst = 12, kC21G2ErmMax = 13, kC21G2ErmMin = 14;
// Profile fire design: the group's bar temperature [°C], its strength and
// modulus factors, its thermal strain [‰] (the bars start from minus it).
inline constexpr int kC21G2BrandTemperatur = 21, kC21G2BrandKy = 22, kC21G2BrandKe = 23,
                     kC21G2BrandDehnung = 24;
inline constexpr int kC21G2SmaxErst = 15, kC21G2Smax = 16, kC21G2SminErst = 17, kC21G2Smin = 18,
                     kC21G2RissIndex = 19, kC21G2SpannungIndex = 20;
// End markers of the serviceability designs in the first area.
inline constexpr double kC21MarkeZustand = -1.0, kC21MarkeGrenze = -2.0, kC21MarkeMaximum = -4.0,
                        kC21MarkeLinear = -6.0;

// Every field 0.
void Calc21_Init_Ergebnis(Calc21_Ergebnis* e);

// Reinforcement layouts of the standard shapes.
inline constexpr int kC21Ecken = 0, kC21EckenGetrennt = 1, kC21Linien = 2, kC21Einzelstaebe = 3;

// One reinforcement group.
struct Calc21_Gruppe {
  int32_t rang = 0;           // design priority; 0 fixed
  double as_min = 0;          // base (safety check: present) [cm²]
  double as_max = 0;          // largest [cm²]
  double as_stab_start = 0;   // start area per bar [cm²]
  double ds = 0;              // bar diameter [mm]
  double temperatur = 0;      // fire design [°C]
  int32_t rang_aktiv = 0;     // working copy of rang
  double as_querschnitt = 0;  // in the section [m²]; −0.0001 still to design
  double as_stab = 0;         // per bar when still to design [cm²]
  double arbeit[8] = {};      // words of the main computation
};

// One bar of the layer layout: layer (1-based, the group), y, z from mid
// height [cm], area [cm²] (at most 0.1 counts as absent).
struct Calc21_Einzelstab {
  int32_t lage = 0;
  double y = 0, z = 0, as = 0;
  double reserve[4] = {};
};

// A further load list: kind word, count, combinations (owned).
struct Calc21_Lastliste {
  int32_t art = 0;
  int32_t n = 0;
  Calc21_Lastfall* lastfaelle = nullptr;
};

// The engine's input and result record (one per design driver).
struct Calc21_Daten {
  // Section
  int32_t form = 0;    // kC21Rechteck … kC21Polygon
  int32_t layout = 0;  // kC21Ecken … kC21Einzelstaebe
  // [cm]: h, top and bottom flange thickness, web width (rectangle b), top
  // and bottom flange width, axis distances top, bottom, right (+y), left.
  // Polygons: the first four hold the counts of further concrete areas, bar
  // groups, line groups and further groups.
  double h = 0, hf_o = 0, hf_u = 0, bw = 0, b_o = 0, b_u = 0;
  double d_o = 0, d_u = 0, d_r = 0, d_l = 0;
  Querschnitt* querschnitt = nullptr;  // polygon, the caller's
  int32_t treiber1[6] = {};
  // Group index bounds: concrete (0), further concrete, bar groups, line
  // groups, the last range, end of the table.
  int32_t g_beton = 0, g_beton2 = 0, g_stab = 0, g_linie = 0, g_rest = 0, g_ende = 0;
  double treiber2[5] = {};
  double a_brutto = 0;  // [m²]
  double treiber3[4] = {};
  int32_t n_einzelstaebe = 0;
  Calc21_Einzelstab einzelstaebe[kC21Gruppen];
  Stbmat mat;
  int32_t momentenbezug = 0;  // 1 moments about the centroid as given
  int32_t n_lastfaelle = 0;
  Calc21_Lastfall* lastfaelle = nullptr;
  int32_t art = 0;  // 0 design, 1 safety, 2 strain state, 3 given plane, 4 service only

  // Design settings
  int32_t bem_treiber = 0, mindestexzentrizitaet = 0, min_als_quote = 0, max_als_quote = 0;
  int32_t bauteil = 0;
  double min_wert = 0, max_wert = 0, mat_wert = 0, schub_wert = 0;

  // Fire settings
  double brand_ausnutzung = 0, brand_lastfaktor = 0, brand_zul_lastniveau = 0;
  double brand_tabellenwert = 0;
  int32_t brand_nachweis = 0, brand_verfahren = 0, brand_klasse = 0, brand_tabelle = 0;
  int32_t brand_profil = 0;   // profile fire design active
  int32_t brand_methode = 0;  // < 0 uniform temperature, 1 isotherms, 2
  // Heat data: the fire switch, exposed sides, layer count, the flag of
  // method 2, two further words.
  int32_t brand_schalter = 0, brand_seiten = 0, brand_schichten = 0, brand_flag = 0;
  int32_t brand_int5 = 0, brand_int6 = 0;
  // Largest aggregate, a share 0 … 1, the ambient temperature [°C], two
  // zone depths, the duration, a further value, the isotherm [°C].
  double brand_korn = 0, brand_anteil = 0, brand_umgebung = 0, brand_zone1 = 0;
  double brand_zone2 = 0, brand_zeit = 0, brand_wert2 = 0, brand_isotherme = 0;
  double brand_wert9 = 0, brand_wert10 = 0;
  // Profile fire design, results: the damaged depth of the profile [cm],
  // the concrete temperature [°C], its strength factor kc, the reduced width
  // and height [cm], the hot concrete strength [MN/m²].
  double brand_werte[6] = {};
  // The concrete's prestrain of the hot design: εcV [‰], curvature κcV
  // [1/m] and the angle of its plane [rad]. The zone method reduces the
  // section instead and leaves them 0.
  double brand_beton_vordehnung[3] = {};

  int32_t n_gruppen = 0;
  Calc21_Gruppe gruppen[kC21Gruppen];

  // Serviceability, fatigue, shear and stresses
  double as_schub_vorhanden = 0;
  int32_t verteilung = 0;
  int32_t riss = 0, riss_verfahren = 0, riss_klasse = 0, riss_mindest = 0, riss_rechnerisch = 0;
  double riss_dehnung = 0, riss_wk = 0;
  // Crack control: bond kind (0 ribbed, 1 plain), load duration (0 long,
  // 1 short), iteration switch (0 none, 2 one pass), the factors kt,f of
  // fct,eff and kf of the minimum reinforcement.
  int32_t riss_verbund = 0, riss_lastdauer = 0, riss_iteration = 0;
  double riss_ktf = 0, riss_kf = 0;
  // Minimum crack reinforcement: raise fct,eff to the code's minimum, the
  // restraint comes from outside the member, slowly hardening concrete; the
  // given cracking force of mode 0 [kN].
  int32_t riss_fct_min = 0, riss_zwang_aussen = 0, riss_langsam = 0;
  double riss_risskraft = 0;
  int32_t ermuedung = 0, ermuedung_variante = 0, ermuedung_schwingbreite = 0;
  int32_t ermuedung_schub = 0;
  // The concrete fatigue check, the iteration switch of the fatigue design
  // (0 no growth, 2 one pass), the age at the start of the loading [days].
  int32_t ermuedung_beton = 0, ermuedung_iteration = 0;
  double ermuedung_alter = 0;
  double ermuedung_gamma_s = 0, ermuedung_gamma_c = 0;
  double schwingbreite_alt = 0, schwingbreite_stahl = 0, schwingbreite_stahl2 = 0;
  double schwingbreite_schub = 0, schwingbreite_schub2 = 0;
  int32_t schub = 0, schub_verfahren = 0;
  int32_t schub_int[4] = {};
  int32_t schub_option_a = 1;  // the driver's shear option A (the old standard's 1); kept with the record
  double schub_wert4[4] = {};
  int32_t verbund = 0;
  double schub_b = 0, schub_h = 0, schub_d[4] = {};
  double schub_theta = 0;  // strut angle [°] the shear design keeps; 0 free
  int32_t spannung = 0, spannung_stahl = 0, spannung_beton = 0, spannung_linear = 0;
  int32_t spannung_stahlfaktor = 0, spannung_stahl_absolut = 0, spannung_beton_absolut = 0;
  int32_t spannung_iteration = 0;
  double spannung_grenze_stahl = 0, spannung_grenze_beton = 0;  // [MN/m²]
  double spannung_faktor_beton = 0, spannung_faktor_stahl = 0;  // of fck, fyk
  double ebene_eps1 = 0, ebene_eps2 = 0, ebene_winkel = 0;      // art 3
  int32_t ebene_faser = 0;
  Calc21_Lastliste liste_riss, liste_ermuedung, liste_spannung, liste_frei;

  // Computed by the check
  double min_quote = 0, max_quote = 0;  // [%]
  double schwingbreite = 0, schwingbreite_querkraft = 0;

  Calc21_Ergebnis* ergebnisse = nullptr;

  // Results of the main computation
  double gruppen_ergebnis[kC21Gruppen][8] = {};
  double ergebnis[32] = {};
  double* ergebnis_felder[4] = {};  // owned
  double gruppen_ergebnis2[kC21Gruppen][25] = {};
  int32_t stabzahl[kC21Gruppen][4] = {};  // layout 3: bars per group (word 0)
  char texte1[15][101] = {};
  char texte2[15][101] = {};
};

// Clears the whole record (the material record's blocks are forgotten, not
// freed: the driver creates them afterwards).
void Calc21_Init(Calc21_Daten* d);
// Clears the record for the next member; keeps the polygonal section, the
// material record (the driver resets it), the owned combination and result
// arrays (their counts go to 0), the four further load lists, the bar counts
// and the texts. The result arrays are freed. Every as_stab_start = 1.0.
void Calc21_Reset(Calc21_Daten* d);
// max(n, 1) zeroed combinations, the old array freed: −1; 1 without memory
// (old array kept).
int Calc21_Alloc_Lastfaelle(Calc21_Lastfall** p, int n);
// max(n, 1) initialised results, the old array freed: −1; 1 without memory
// (old array kept).
int Calc21_Alloc_Ergebnisse(Calc21_Ergebnis** p, int n);
void Calc21_Free_Lastfaelle(Calc21_Lastfall** p);
void Calc21_Free_Ergebnisse(Calc21_Ergebnis** p);
void Calc21_Free_Lastliste(Calc21_Lastliste* l);
// Frees the four result arrays.
void Calc21_Free_Ergebnisfelder(Calc21_Daten* d);

// Module state of the engine (reset with the process state).
struct Calc21_Modul {
  int unbewehrt = 0;                 // the check found the section unreinforced
  double exz_druck = 0.3;            // limit of e/h in compression (0.35 EN 1992-1-1)
  double exz_verhaeltnis = 0.2;      // small eccentricity / bending ratio
  // Kind 3: stresses [kN/m²] and strains [‰] at the outline points and bars
  // of the given plane, in the point order of the analysis.
  double ebene_spannungen[kZustandPunkte] = {};
  double ebene_dehnungen[kZustandPunkte] = {};
  // Set by the design drivers: the engine variant (the biaxial driver 2,
  // the uniaxial 0), the start area of a grown group [cm²], the factor of
  // the service combinations of the crack control.
  int variante = 2;
  double startflaeche = 0.1;
  double gebrauchsfaktor = 0.7;
};
Calc21_Modul* Get_Calc21_Modul();

// The input check: defaults, switches, group bounds, the material entries per
// group, the fixed and still-to-design areas. 0 computable; 1 not (messages
// written to protokoll when given).
int Calc21_Pruefe_Eingabe(Calc21_Daten* d, FILE* protokoll);
// Check, section, main computation, status lines. 0 done; 1 refused or
// failed (messages written); −1 cancelled by the user.
int Calc21_Nachweis(Calc21_Daten* d, FILE* protokoll, void* reserve);
// The main computation on the selected section q with the group table.
// Status 0 done; 1 general failure; 2 section failure; 3 safety, 4 strain
// state, 5 resultants, 6 design analysis failed.
int Calc21_Berechnung(Calc21_Daten* d, Querschnitt* q, Querschnittsgruppe** gruppen, FILE* protokoll,
                      void* reserve);

// The standard shape of the record (rectangle, T, I) as a general
// cross-section in metres (y = 0 on the axis of symmetry, z down from the
// top edge): area group 1 with the concrete law of the one concrete entry,
// groups 2 … with the steel laws of the reinforcement entries, every bar of
// 0.0001 m². tabelle[] gets group i at index i. Groups still to design
// (as_querschnitt < −1.2e-7) get as_stab × 0.0001 × their bars. Null for a
// polygon, without the one concrete entry, or when a law or element cannot
// be made (the part built is deleted).
Querschnitt* Calc21_Build_Querschnitt(Calc21_Daten* d, Querschnittsgruppe** tabelle);

// Stress limitation of the serviceability design on the current section:
// raises the reinforcement groups' areas flaechen[] [cm²] (start values in,
// designed values or an end marker in flaechen[0] out) until the steel and
// concrete stresses of every combination keep the record's limits. lasten:
// the combinations of the check modes 2 and 3 (mode 1 takes the record's).
// input (6 values) and result are the caller's analysis records. 0 done
// (also with the check off or without combinations); 1 ended with a marker;
// 4 the strain state failed; 6 the design analysis failed.
int Calc21_Spannungsbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                              Querschnittsgruppe* const* tabelle, double* flaechen, double* input,
                              Querschnitt_Zustand* result);
// Steel and concrete stresses of one combination with the given areas: the
// smallest concrete stress into concrete_out and the largest stress per
// group into steel_out [kN/m²] (0 when the status is not 0). The record is
// left as it was.
int Calc21_Spannungen_Lastfall(double N, double My, double Mz, double* flaechen, Calc21_Daten* d,
                               int n_weitere, int hat_letzte, Querschnittsgruppe* const* tabelle,
                               double* input, Querschnitt_Zustand* result, double* concrete_out,
                               double* steel_out);
// Shear and torsion design of every designed combination with shear
// forces or torsion (kind 0, shear switch on) on the web rectangle, per
// direction; results and status bits into the combinations, the governing
// stirrups into the record. 0.
int Calc21_Schubbemessung(Calc21_Daten* d, Querschnittsgruppe* const* tabelle, int n_weitere, int hat_letzte);
// The hot section of a rectangle for the profile fire design, centred at
// mid-height (z from −h/2 at the top to h/2 at the bottom; metres): the
// concrete reduced by the damaged depths zonen[] (top, bottom, left, right
// [cm]) with the law of the hot record's concrete, the bars at the positions
// of the full section, steel group i with the law of the hot record's entry
// i. Layouts 0 and 1: four point groups; 3: one per layer; 2 with geteilt:
// each side line as ten bars of a tenth of its area, each a group of its
// own (40 groups), without: four line groups. gruppe_von[i] (at least 64
// entries) gets the record group of steel group i, *n_stahl their count.
// Null for other shapes, more than one concrete entry or too few steel
// entries, or when an element cannot be made.
Querschnitt* Calc21_Brandquerschnitt(const Calc21_Daten* d, const Stbmat* heiss, const double zonen[4], bool geteilt,
                                     int* n_stahl, int* gruppe_von);
// The fire design by the temperature profile (design of a rectangle with
// the profile fire switch; runs instead of the ultimate and serviceability
// parts): the temperatures of the profile or the given ones, the hot
// concrete and steel, and per combination the areas the hot section needs
// (e.brand, the largest per group into words 0 and 7 and the total).
// 0; 1 when the profile or a combination failed (markers −10 or −1); 4
// when a combination's safety stayed below 0.995.
int Calc21_Brandbemessung(Calc21_Daten* d, Querschnitt* kalt);
// Fire check by utilisation after a design (fire check on, fire method
// not 2): per combination the utilisation 1/safety under the fire forces
// (the combination times its factor times the load-level factor) against
// the admissible one (the record's, or by the fire tables × 0.7 with the
// methods 1 and 3); above it the designed groups holding reinforcement grow
// by 1.0 cm² (0.1 within 10 %) up to as_max, at most 100 times. The largest
// raises become word 6 of the group blocks and grow word 7 and the total;
// a combination that cannot be verified ends the check without additions.
// b, h the smaller and larger section extent [cm]. 0, or 3 when an
// analysis failed.
int Calc21_Brandnachweis(Calc21_Daten* d, Querschnittsgruppe* const* tabelle, double b, double h);
// Fatigue design on the current section: raises the groups' areas
// flaechen[] [cm²] until the steel stress range of every group between the
// combinations (at least two; the caller's list lasten in mode 2) keeps the
// permissible range, and rates the concrete under compressive fatigue.
// 0 done (also: fewer than two combinations, −3 in the first group's
// block); 1 with a marker or a fatigue result of −1; 4, 6 as the stress
// limitation.
int Calc21_Ermuedungsbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                               Querschnittsgruppe* const* tabelle, double* flaechen, double* eingabe,
                               Querschnitt_Zustand* z);

// Crack control of the standard shapes with four corner or side groups
// (layouts 1 and 2) on the current section: raises the areas flaechen[]
// [cm²] until the limit diameters (or the limit strain, or the crack-width
// formulas) hold under the crack combinations (the record's, times the
// service factor, in mode 1; lasten in mode 2), then to the minimum crack
// reinforcement of the edge zones (as_min gets it; negative: the code of
// the minimum-reinforcement routine). as_riss gets the crack-width areas.
// 0 (also when nothing applies; a minimum-reinforcement code in another
// group's area); 1 with a marker or code in flaechen[0]; 4, 6.
int Calc21_Rissbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                         Querschnittsgruppe* const* tabelle, double* flaechen, double* as_min, double* as_riss,
                         double* eingabe, Querschnitt_Zustand* z);

// Limit bar diameter [mm] of the table of EN 1992-1-1 (recommended values)
// for the crack width wk [mm] and the steel stress sigma [MN/m²]: 0; 1 when
// the stress lies beyond the table or on an empty cell, *wachsen then the
// factor to grow the areas by (at least 1.001); 2 not interpolable.
int Calc21_Grenzdurchmesser_EC2(double wk, double sigma, double* ds, double* wachsen);

// One growth step of a group's area A [cm²] at the utilisation u > 1 in
// pass durchgang, Ac the gross area [m²]; beton the concrete criterion.
double Calc21_Flaeche_Wachsen(double A, double u, int durchgang, double Ac, bool beton);

// The global safety factor of DIN 1045 (7.88) at the steel strain es [‰]:
// 2.1 below 0, 1.75 above 3, linear between.
double Calc21_Gamma_Variabel(double es);

// Safety of the current section (Select_Querschnitt_Berechnung) under the
// combination: gamma > 0.001 fixed, else the variable factor found in at
// most 10 rounds; faktor2 the factor of the second part. Writes the gamma
// used into e->gamma and the status bits; z receives the last analysis. 0
// safe (safety ≥ 0.995) or no load (no analysis, safety 0); 1 not
// determinable (0x10) or no convergence (0x08); 2 safety below 0.995
// (0x80); 3 an analysis failed.
int Calc21_Sicherheit_Lastfall(const Calc21_Lastfall* lf, double gamma, double faktor2,
                               Calc21_Ergebnis* e, Querschnitt_Zustand* z);

// Design ranks of the anzahl reinforcement groups gruppen[erster_punkt …]
// (bar groups, then the line groups from erste_linie) for the distribution
// state *zustand (0 all together, 1 by My, 2 by Mz, 3 by the elastic
// stresses of N, My, Mz with the gross values A [m²], Iy, Iz [m⁴] and the
// centroid ys, zs [m]). Only positive ranks change; *zustand may fall back
// to 0; *groesster gets the largest group stress of state 3 [kN/m²].
void Calc21_Bewehrungsrang(int form, int layout, Querschnittsgruppe* const* gruppen,
                           int erster_punkt, int erste_linie, double N, double My, double Mz,
                           int* zustand, int anzahl, int32_t* raenge, double A, double Iy,
                           double Iz, double zs, double ys, double* groesster);
