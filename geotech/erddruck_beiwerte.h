// Earth-pressure coefficients to DIN 4085 (May 2011 and August 2017) and the
// literature they come from: active, at-rest and passive coefficients for
// soil weight, surcharges and cohesion on plane (Coulomb / Müller-Breslau)
// and curved slip surfaces, the handbook and table forms of the passive
// coefficient, the at-rest pressure for inclined ground, the slip-plane
// angle, line-load coefficients and the narrow-area values.
//
// Angles are degrees at every interface. Every formula records where it
// comes from in one of seven reference entries (`Erddruck_Quellen`); the
// distribution copies them into its segments and the report cites them.
//   entry 1 at rest, 2 limit state for soil weight, 3 cohesion,
//   4 at rest for surcharges, 5 surcharges and vertical line loads,
//   6 spare, 7 horizontal line loads.
//
//   Calc_Kgh_Coulomb, Calc_Gleitflaechenwinkel        plane slip surface
//   Calc_Kpgh_Gekruemmt, Calc_Kpph_Gekruemmt, Calc_Kpch_Gekruemmt  curved
//   Calc_Kpgh_Baugrube, Calc_Kpch_Baugrube, Calc_Kph_Tafel  other passive
//   Calc_K0_Geneigt, Calc_K0_Neigung, Calc_K0gh        at rest
//   Blend_Erddruckbeiwert, Calc_Kgh_Mobilisiert        between rest and limit
//   Calc_Kch                                           cohesion
//   Calc_Kaph, Calc_K0ph                               surcharges
//   Calc_Kav_Linienlast, Calc_Kav_Linienlast_Lehrbuch, Calc_Kah_Linienlast
//   Calc_Schmal_Faktor_G, Calc_Schmal_Faktor_C         narrow areas
//   Clear_Erddruck_Quellen_1_2, Clear_Erddruck_Quelle_3, Clear_Erddruck_Quellen_4_7
//   Get_Quelle_Stelle, Get_Quelle_Werk, Set_Quelle_Stelle, Set_Quelle_Werk
//   Tafel_241_2                                        the passive table
#pragma once

// The passive coefficient table "Tafel 241.2" in the layout of
// Interpolate_Table_2D: 3 rows (δ/φ = -1, -2/3, -1/3) by 15 columns (φ).
extern const double Tafel_241_2[4 * 16];

// Horizontal coefficient of the plane slip surface (active != 0: active);
// writes entry 2.
double Calc_Kgh_Coulomb(int active, double alpha, double beta, double delta, double phi);
// Angle of the plane slip surface against the horizontal (degrees).
double Calc_Gleitflaechenwinkel(int active, double alpha, double beta, double delta, double phi);
// Passive coefficients on curved slip surfaces for soil weight (entry 2),
// surcharges (entry 5) and cohesion (entry 3).
double Calc_Kpgh_Gekruemmt(double alpha, double beta, double delta, double phi);
double Calc_Kpph_Gekruemmt(double alpha, double beta, double delta, double phi);
double Calc_Kpch_Gekruemmt(double alpha, double beta, double delta, double phi);
// Passive coefficients of the tunnelling handbook's excavation chapter for
// soil weight (entry 2) and cohesion (entry 3).
double Calc_Kpgh_Baugrube(double delta, double phi);
double Calc_Kpch_Baugrube(double delta, double phi);
// Passive coefficient from "Tafel 241.2", interpolated and extrapolated
// linearly; writes entry 2.
double Calc_Kph_Tafel(double delta, double phi);
// At-rest coefficient for inclined ground (beta) and a section plane at
// theta; the inclination of the at-rest pressure into *inclination (may be
// null); writes entry 1.
double Calc_K0_Geneigt(double theta, double beta, double phi, double* inclination);
// Only the inclination of Calc_K0_Geneigt(-alpha, beta, phi).
double Calc_K0_Neigung(double alpha, double beta, double phi);
// Horizontal at-rest coefficient (edition 0: DIN 4085:2011, else 2017); the
// inclination into *inclination when not null; writes entry 1. φ = 0 gives
// the limit 1 of both forms.
double Calc_K0gh(int edition, double alpha, double beta, double delta, double phi,
                 double* inclination);
// The coefficient mobilised by the share t of the limit state (0 at rest, 1
// limit state); raise != 0 lifts *k_rest to k_limit first.
double Blend_Erddruckbeiwert(int raise, double* k_rest, double k_limit, double t);
// The coefficient mobilised by t for soil weight (kind 'g') or surcharges
// ('p'); the limit-state coefficient into *k_limit, the at-rest one into
// *k_rest and its inclination into *inclination (may be null). Passive with
// φ ≥ phi_curved takes curved_method: 0 the table, 2 the handbook, 3 the
// handbook with δ limited to 27.5°, other the curved-surface formulas.
double Calc_Kgh_Mobilisiert(int edition, int active, char kind, double t, double alpha,
                            double beta, double delta, double phi, double phi_curved,
                            int curved_method, double* k_limit, double* k_rest,
                            double* inclination);
// Horizontal cohesion coefficient; writes entry 3.
double Calc_Kch(int active, double alpha, double beta, double delta, double phi,
                double phi_curved, int curved_method);
// Active coefficient for a surcharge on the ground (entries 2 and 5).
double Calc_Kaph(int edition, double alpha, double beta, double delta, double phi);
// At-rest coefficient for a surcharge (entries 1 and 4).
double Calc_K0ph(int edition, double alpha, double beta, double delta, double phi);
// Line-load coefficients: vertical (entry 5), after the worked-examples book
// (entry 5), horizontal (entry 7); simple != 0 takes the plain slip angle.
double Calc_Kav_Linienlast(int edition, int simple, double alpha, double beta, double delta,
                           double phi);
double Calc_Kav_Linienlast_Lehrbuch(int simple, double alpha, double beta, double delta,
                                    double phi);
double Calc_Kah_Linienlast(int simple, double alpha, double beta, double delta, double phi);
// Narrow-area values for soil weight and cohesion of a pressure area of
// width b in front of a wall of height h.
double Calc_Schmal_Faktor_G(double k, double phi, double b, double h);
double Calc_Schmal_Faktor_C(double k, double phi, double b, double h);

void Clear_Erddruck_Quellen_1_2();
void Clear_Erddruck_Quelle_3();
void Clear_Erddruck_Quellen_4_7();
// Texts of entry 1 … 7 (another number: ""); the caller copies them.
const char* Get_Quelle_Stelle(int entry);
const char* Get_Quelle_Werk(int entry);
// Copies text into entry 1 … 7, cut to 99 (Stelle) or 129 (Werk)
// characters; null empties it. Another number is ignored.
void Set_Quelle_Stelle(int entry, const char* text);
void Set_Quelle_Werk(int entry, const char* text);
