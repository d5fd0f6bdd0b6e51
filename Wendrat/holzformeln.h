// Small routines of the timber library: the column-buckling factors of
// timber members (DIN EN 1995-1-1 6.3.2), the splitting thickness of nailed
// members, effective numbers of fasteners in a row, penetration and spacing
// tests, the defaults of the user screws (verbindung.h), material values for
// connection design and a row of closed formulas. Lengths in mm, angles in
// degrees unless said; EC5 mode and DIN 1052 mode as in holzmodus.h.
//
// Buckling: Get_Beta_c, Get_Lambda_rel, Get_k_Knick, Get_k_c (second names
//   Get_Knick_beta_c, Calc_Knick_lambda_rel, Calc_Knick_k, Calc_Knick_kc)
// Splitting: Get_tmin_Spalten, Get_tmin_Spalten_Vorgebohrt
// Effective numbers: Get_nef_Bolzen, Get_nef_Duebel, Get_nef_Nagel, Get_nef,
//   Get_nef_Stift, Get_n09
// Tests: Is_Stiftfoermig (vmart.h), Pruefe_4d, Pruefe_4d_Rest,
//   Get_Lochdurchmesser, Get_Faktor_Verhaeltnis
// Material values: Get_Wert_Verbindung, Get_Faktor_Rohdichte,
//   Get_Plattenwert_A, Get_Plattenwert_B, Get_Gipskarton_Dicke,
//   Get_Kerto_Dicke
// Closed formulas: Calc_... and Get_Stufenwert, Get_Faktor_532 (-1 marks an
//   invalid argument where a formula has one)
#pragma once

// --- Column buckling ---------------------------------------------------------

// β_c: 0.2 for kinds below 2 (solid timber and the negative kinds), else 0.1.
double Get_Beta_c(int kind);
// λ / π sqrt(f_c,0,k / E_0,05).
double Get_Lambda_rel(double lambda, double f_c0k, double e_005);
// 0.5 (1 + β_c (λ_rel - 0.3) + λ_rel²).
double Get_k_Knick(double beta_c, double lambda_rel);
// 1 / (k + sqrt(k² - λ_rel²)), at most 1.
double Get_k_c(double k, double lambda_rel);

inline double Get_Knick_beta_c(int kind) { return Get_Beta_c(kind); }
inline double Calc_Knick_lambda_rel(double lambda, double f_c0k, double e_005) {
  return Get_Lambda_rel(lambda, f_c0k, e_005);
}
inline double Calc_Knick_k(double beta_c, double lambda_rel) {
  return Get_k_Knick(beta_c, lambda_rel);
}
inline double Calc_Knick_kc(double k, double lambda_rel) { return Get_k_c(k, lambda_rel); }

// --- Splitting -------------------------------------------------------------------

// max(14 d, (13 d - 30) ρ / 200) (EN 1995-1-1 (8.19)).
double Get_tmin_Spalten(double d, double rho);
// max(7 d, (13 d - 30) ρ / 400) (EN 1995-1-1 (8.18)).
double Get_tmin_Spalten_Vorgebohrt(double d, double rho);

// --- Effective number of fasteners in a row of n --------------------------------
// Every rule returns n for n < 2. The angle rule interpolates between the
// rule's n_ef at 0° and n at 90°: (n_ef (90 - α) + n α) / 90.

// min(n, n^0.9 (a1 / (13 d))^0.25) (10 d in DIN 1052 mode); α folded into
// 0° to 90°; angle rule.
double Get_nef_Bolzen(double d, int n, double a1, double alpha);
// 2 + (1 - n / 20)(n - 2); DIN 1052 mode with the angle rule, at most 10.
double Get_nef_Duebel(int n, double alpha);
// n^k_ef with k_ef by the spacing a1 (pre-drilled or not); angle rule.
double Get_nef_Nagel(double d, int vorgebohrt, int n, double a1, double alpha);
// By fastener kind: nails, staples and screws up to 6.001 mm the nail rule;
// thicker screws, dowels and bolts the bolt rule; connectors the connector
// rule; any other kind n.
double Get_nef(int art, double d, int vorgebohrt, int n, double a1, double alpha);
// min(n, n^0.9 (0.02 p q / d²)^0.25); angle rule.
double Get_nef_Stift(double d, int n, double p, double q, double alpha);
// n^0.9.
double Get_n09(int n);

// --- Tests and small rules --------------------------------------------------------

// 1 when b - a + c >= 4 d.
int Pruefe_4d(double d, double a, double b, double c);
// 1 when a - c >= 4 b.
int Pruefe_4d_Rest(double a, double b, double c);
// Hole for a bolt: d + 1 below 15.99 mm, d + 2 up to 24.001 mm, else d + 3.
double Get_Lochdurchmesser(double d);
// 1 in EC5 mode or when a <= b / 2; otherwise 0.67 with the flag, else 0.75.
double Get_Faktor_Verhaeltnis(double a, double b, int flag);

// --- Material values for connection design ----------------------------------------

// The connection value of the material by kind and grade (for the I-joist
// series -12 and -13 from the profile: (10 h_f b + 9 t_w h_w) 10^-6); 0 for
// grades and kinds without one.
double Get_Wert_Verbindung(int kind, int klasse);
// 0.55, 0.7 or 0.8 by the grade's density (hardwood and glulam); 0.8 for
// every other material.
double Get_Faktor_Rohdichte(int kind, int klasse);
// Panel values A and B by material kind.
double Get_Plattenwert_A(int kind);
double Get_Plattenwert_B(int kind);
// Board thickness of the gypsum grades 0 to 4 ("10 mm" ... "25 mm"); 0 else.
double Get_Gipskarton_Dicke(int index);
// Thickness of the Kerto grades: 40 for 0 and 2, 60 for 1, 0 else.
double Get_Kerto_Dicke(int index);

// --- Closed formulas ------------------------------------------------------------------
// Results named by the formula; outputs are written where addresses are given.

double Calc_Wurzel_Produkt(double a, double b, double c, double d);
double Calc_Min3_Modus(double a, double b, double c, double d, double e, double f, double g,
                       double h, double l, double m, int* modus, double* w, double* r, double* v);
double Calc_Min3_Modus_2(double a, double b, double c, double d, double e, double f, int* modus,
                         double* l, double* g, double* h);
double Calc_Prozent(double a, double b, double c, double* p);
double Calc_Druck_Senkrecht(int kind, double a, double b, double c, double d, double e, double f,
                            double g, int n);
double Calc_Druck_Senkrecht_Anteil(int kind, double a, double b, double c, double d, double e,
                                   double f, int n, double h, double l, double m, double o,
                                   double* F);
double Calc_Druck_Senkrecht_Faktor(int kind, double a, double b, double c, double d, double e,
                                   double f, int n, double h, double l, double m);
void Calc_Druck_Senkrecht_Laengen(double a, double b, double c, double d, double e, double* l1,
                                  double* l2, double* l3);
double Calc_Auflager_Rand(double a, double b, double c, double d, double e, double f, double g,
                          double h, double l);
double Calc_Auflager_Innen(double a, double b, double c, double d, double e, double f, double g,
                           double h, double l);
double Calc_Formel_515(double a, double b, double c, double d, double e, double f, double g);
double Calc_Formel_516(double a, double b, double c, double d, double e);
double Calc_Formel_517(double a, double b, double c, double d, double e);
double Calc_Formel_518(double a, double b, double c, double d, double e, double f, double g);
double Get_Stufenwert(double x);
double Calc_Polynom(double a, double b);
double Calc_Stufenfaktor(double a, double b);
// π / (2 l²) sqrt(EI / m).
double Calc_Eigenfrequenz(double l, double ei, double m);
double Calc_Formel_523(double a, double b, double c, double d);
double Calc_Formel_524(double x);
double Calc_Formel_525(double a, double b, double c, double d, double e);
double Calc_Formel_526(double a, double b, double c);
double Calc_Formel_527(double a, double b, double c, double d);
double Calc_Formel_528(double a, double b, double c, double d);
double Calc_Formel_529(double a, double b, double c, double* e, double* q);
double Calc_Formel_530(double a, double b, double c, double* q);
double Calc_Formel_531(double a, double b, double c, double* q);
double Get_Faktor_532(double x);
double Calc_Mittel_533(int flag, double a, double b);
double Calc_Min_534(int flag, double b, double c, double d);
double Calc_Faktor_535(double x);
double Calc_Formel_536(double a, double b, double c);
double Calc_Formel_537(double a, double b);
double Calc_Formel_538(double a, double b, double c, double d);
double Calc_Formel_539(double a, double b, double c);
// alpha in radians.
double Calc_Interaktion_540(double alpha, double F, double a, double b);
// alpha in radians.
double Calc_Winkelfestigkeit(double f0, double f90, double fv, double alpha);
double Calc_Formel_545(int flag, double a, double b, double c, double d, double e, double f);
