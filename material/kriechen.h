// Creep, shrinkage and strength development of concrete: the final creep
// coefficient and shrinkage strain for the serviceability checks and the
// design options, and the strength at an age for the fatigue check. Under
// the process-wide norm index 4 or 21 (Set_Stbmat_Norm) EN 1992-1-1 3.1.2,
// 3.1.4 and Annex B; otherwise DIN 1045-1 for the shrinkage.
//
// Units: RH in %, notional size h0 in mm, ages in days, strengths in MN/m²;
// shrinkage in per mille, negative for shortening.
//
// Cement strength class index: 0 "32.5 N", 1 "32.5 R", 2 "42.5 N",
// 3 "42.5 R", 4 "52.5 N", 5 "52.5 R".
//
//   Calc_Beta_cc          strength-development factor beta_cc(t)
//   Calc_Kriechzahl       creep coefficient phi(t, t0)
//   Calc_Schwinddehnung   total shrinkage strain eps_cs(t, ts)
#pragma once

// exp(s (1 - sqrt(28/t))); s by the cement class under the EN norm index,
// else 0.20. t at most 0 gives 0.
double Calc_Beta_cc(int zementklasse, double t);
// phi(t, t0); 0 for h0 or fcm at most 0.001.
double Calc_Kriechzahl(double rh, int zementklasse, double h0, double t0, double t, double fcm);
// eps_cs at age t for drying from ts; 0 for h0 at most 0.001.
double Calc_Schwinddehnung(double rh, int zementklasse, double h0, double ts, double t,
                           double fcm, double fck);
