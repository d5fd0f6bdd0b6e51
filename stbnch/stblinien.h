// Default stress-strain laws of the section engines and the material values
// of a general cross-section's groups: the concrete and reinforcing-steel law
// of a grade index, design values of the material record written into every
// group, the concrete displaced by the bars (negative groups or a reference
// from each steel law to the concrete law), and the scaling of the steel
// groups so that the section just carries given internal forces.
//
// Units: strengths in MN/m² (× 1000 into the laws, kN/m²), strains in per
// mille, bar areas in cm² (1 cm² per bar as built, scaled by the groups'
// evaluation factor).
//
// Grade indexes: concrete 0-4 the old grades "B15" … "B55", 5-19 the
// classes "C12/15" … "C100/115", 20 and above a user grade on the template
// "B35"; steel 0-4 "BSt 220/340", "BSt 420 S", "BSt 500 S", "BSt 500 SA",
// "BSt 500 SB", 5, 6 and 11 and above a user steel on "BSt 500 S", 7-10 no
// law (null).
//
//   New_Beton_Spannungsdehnungslinie, New_Betonstahl_Spannungsdehnungslinie
//   Set_Gruppen_Linienwerte_Bemessung, Set_Gruppen_Linien_Stbmat,
//   Set_Gruppen_Linienwerte_Charakteristisch, Reset_Gruppen_Linienwerte
//   Add_Verdraengungsgruppen, Remove_Verdraengungsgruppen
//   Link_Stahl_Beton_Linien, Unlink_Stahl_Linien
//   Scale_Bewehrungsgruppen
//   Calc21_Rechteck_Dehnungen
#pragma once

#include "material/stbmat.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

struct Calc21_Daten;

// First user grade of the laws: concrete 20, steel 11 (5 and 6 are user
// steels too).
inline constexpr int kLinieBetonFrei = N_BETON_NEU + N_BETON_ALT - 10;
inline constexpr int kLinieStahlFrei = N_STAHL_NEU + N_STAHL_ALT - 2;
inline constexpr int kLinieStahlFrei1 = 2 + N_STAHL_ALT;
inline constexpr int kLinieStahlFrei2 = 3 + N_STAHL_ALT;

// Law kinds of the group walk (the low 15 bits of the type word).
inline constexpr int kLinieBeton = 1, kLinieStahl = 2;

// A new concrete law (the caller owns it): fc in MN/m², strains in per
// mille, w9/w10 the ninth and tenth law values, fkt the evaluation byte.
Spannungsdehnungslinie* New_Beton_Spannungsdehnungslinie(int neue_norm, int grade, double fc,
                                                         double epsD, double epsu, double epsV,
                                                         double exponent, double w9, double w10,
                                                         int fkt);
// A new reinforcing-steel law; null for the grades 7 to 10 (no law) or
// without memory.
Spannungsdehnungslinie* New_Betonstahl_Spannungsdehnungslinie(int neue_norm, int grade,
                                                              double fy, double ft, double epsu,
                                                              double epsV, double Es, int fkt);

// Design values of the material record into the laws of all groups: concrete
// groups from concrete layer 0, the k-th steel group from reinforcement entry
// k (the last entry for any further group). Returns the number of groups.
int Set_Gruppen_Linienwerte_Bemessung(const Stbmat* m, Querschnitt* q, int fkt_beton,
                                      int fkt_stahl);

// Characteristic values into the groups of the table (partial factors 1.0
// in the material record, which keeps its design values): the concrete
// group, n_weitere groups from erste_weitere, group letzte when hat_letzte,
// the displacement groups from erste_verdraengung (n_stahl slots, empty
// ones skipped) with the concrete law; steel group erster_stahl + k with
// reinforcement entry k. 0 when the record cannot switch. The laws change
// behind the section: its caller resets the section's evaluation.
int Set_Gruppen_Linienwerte_Charakteristisch(Stbmat* m, Querschnittsgruppe* const* tabelle, int beton,
                                             int erste_weitere, int n_weitere, int erster_stahl, int n_stahl,
                                             int letzte, int hat_letzte, int erste_verdraengung,
                                             int fkt_beton, int fkt_stahl);
// The record's design values back, and the same groups rewritten from it
// (the steel again from the characteristic strengths), their evaluation
// byte cleared. 0 when the record holds no kept values.
int Reset_Gruppen_Linienwerte(Stbmat* m, Querschnittsgruppe* const* tabelle, int beton, int erste_weitere,
                              int n_weitere, int erster_stahl, int n_stahl, int letzte, int hat_letzte,
                              int erste_verdraengung);

// The laws of an imported section from the material record: the concrete
// law (design strength) into group beton, the n_weitere groups from
// erste_weitere and, when hat_letzte > 0, group letzte; steel law k
// (characteristic strengths) into group erster_stahl + k. The ninth and tenth
// values stay the groups'. Each group into tabelle[index]. 0, *anzahl the
// groups written; 1 without section, unless one concrete layer and at most 63
// reinforcement entries, or when a law cannot be made.
int Set_Gruppen_Linien_Stbmat(Querschnittsgruppe** tabelle, Querschnitt* q, const Stbmat* m,
                              int beton, int erste_weitere, int n_weitere, int erster_stahl,
                              int n_stahl, int letzte, int hat_letzte, int* anzahl);

// One point or line group with the concrete law and negated areas per steel
// group with bars or lines (entered into tabelle[erste + k] when a table is
// given). The group count; 0 without concrete law or when a group cannot be
// made.
int Add_Verdraengungsgruppen(Querschnittsgruppe** tabelle, Querschnitt* q, int erste);
// Takes out and deletes the concrete groups with bars or lines at the section
// positions erste … erste + anzahl − 1.
void Remove_Verdraengungsgruppen(Querschnittsgruppe** tabelle, Querschnitt* q, int anzahl,
                                 int erste);
// Every steel law refers to the concrete law with the factor −1; the group
// count. Unlink removes the references again.
int Link_Stahl_Beton_Linien(Querschnitt* q);
int Unlink_Stahl_Linien(Querschnitt* q);

// Scales the steel groups of the current section q (areas[i]: total of
// steel group i in cm², in group order) by the design factor of analysis
// mode 4 for the forces E1 … E6. 0 scaled; 5 no forces (no analysis); 6 the
// analysis failed; 3 safety factor below 1e-8; 7 below 0.995.
int Scale_Bewehrungsgruppen(double* areas, Querschnitt* q, const double forces[6],
                            Querschnitt_Zustand* result);

// Strains of the biaxial record's section taken as a rectangle with n_staebe
// (at most 4) corner bars (areas in cm², positions from the four axis distances: bottom
// right, bottom left, top left, top right) under N, My, Mz (moments about the
// concrete centroid): a strain state, or the ultimate state when no
// equilibrium is found. The four corners (bottom right, bottom left, top
// left, top right) into eck_dehnungen, one strain per bar into
// stab_dehnungen [per mille]. The section is built and deleted here; the
// caller's section (vorher, with its reference mode and label) is selected
// again afterwards. 1, or 0 when the section cannot be built or no state is
// found.
int Calc21_Rechteck_Dehnungen(double N, double My, double Mz, const double* stab_flaechen,
                              const Calc21_Daten* d, Querschnitt* vorher, int vorher_modus,
                              const char* vorher_name, int n_staebe, double* stab_dehnungen,
                              double* eck_dehnungen);
