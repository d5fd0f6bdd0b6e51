// Equilibrium and capacity iterations on a general cross-section with
// nonlinear laws (units of the laws: kN, m, per mille):
//  - the strain state for given N, My, Mz (N positive in tension);
//  - the ultimate strain plane along the direction of a force vector, free
//    (utilisation u* as one more equation) or over the ultimate planes (θ, p);
//  - the safety factor λ by which the forces can grow until the strain
//    limits are reached (direct solve, limit planes, load-factor search);
//  - the design factor of the steel groups marked for design scaling (option
//    word non-zero) that gives a required safety, given or by DIN 1045 from
//    the steel strain.
// All run Powell's hybrid method (gleichsys.h) on the resultants and tangent
// of xsolmek_integral.h. The unknowns are (−ε, κ·cos θ, κ·sin θ[, ψ]);
// moments are compared about a reference point. A solve converges only when
// its own residual test (squared norm ≤ tol²) ends the solver; on failure the
// records keep the last iterate.
//
// Module state (one instance, not re-entrant, reset with the process state):
// the section and target of the running solve, reference point, weights, stop
// threshold, design factor, direction basis, target utilisation and two
// evaluation counters (off unless switched on).
//
//   Calc_Gleichgewicht, Calc_Dehnungszustand_Iterativ, Calc_Dehnungszustand_Fein,
//   Set_Iterationsgewichte, Estimate_Dehnungsebene
//   Calc_Grenzzustand_Richtung, Calc_Grenzdehnung_Richtung, Find_Grenzdehnung_Startwert
//   Gleichgewicht_Unerreichbar,
//   Calc_Grenzlastfaktor, Calc_Sicherheit, Calc_Grenzdehnung_Skaliert,
//   Calc_Sicherheitsbeiwert_DIN1045
//   Calc_Bewehrungsfaktor
//   Reset_Iterationszaehler, Get_Iterationszaehler, Set_Iterationszaehlung
#pragma once

#include "tarvextr/section/xsolmek_bereich.h"
#include "tarvextr/section/xsolmek_integral.h"

// Stop tolerance of the residual norm and iteration limit; a null pointer
// means {1e-4, 100}.
struct Iterationsparameter {
  double tol;
  int max_iter;
};

// Result (and, with flags bit 0, start) of an equilibrium solve.
struct Gleichgewichtsergebnis {
  Dehnungsebene ebene;
  double residual;
  int iterations;
  int status;  // 0 converged, else the solver's code + 1
};

// Result of the ultimate-plane solve, the safety factor and the design factor.
struct Grenzlastergebnis {
  Dehnungsebene ebene;
  Schnittgroessen R;  // resultants of the plane, about the origin
  double residual;
  int iterations;
  double lambda;  // (F·R)/(F·F), at most 1e10
  double utilisation;
  int status;
};

// Result of the solve over the ultimate planes (θ, p).
struct Grenzdehnungsergebnis {
  double theta, p;
  Schnittgroessen R;
  double residual;
  int iterations;
  double lambda;  // over N, My, Mz
  int status;
};

// Bounds of the design factor: x_min, x_max, unused, required safety (≤ 0:
// DIN 1045 from the largest steel strain).
struct Bewehrungsgrenzen {
  double x_min, x_max, reserve, gamma;
};

// outcome: 0 factor found, 1 the lower bound governs, 2 even x_max gives too
// little safety, 0x1000 no safety factor obtained.
struct Bewehrungsergebnis {
  Grenzlastergebnis grenz;
  double factor;
  int outcome;
};
inline constexpr int kBewehrungFehler = 0x1000;

// ---- Strain state ----

// One equilibrium solve for forces {N, My, Mz, T} about the origin with the
// design factor F; flags bit 0: start from result->ebene. 1 when converged.
int Calc_Gleichgewicht(Querschnitt* q, const Schnittgroessen* kraefte,
                       const Iterationsparameter* par, double F, Gleichgewichtsergebnis* result,
                       int flags);
// The strain state with retries from the ultimate state (flags bit 1: none).
int Calc_Dehnungszustand_Iterativ(Querschnitt* q, const Schnittgroessen* kraefte, double F,
                                  const Iterationsparameter* par, Gleichgewichtsergebnis* result,
                                  int flags);
// The same with tolerance 1e-6; only the plane is copied out on success.
int Calc_Dehnungszustand_Fein(Querschnitt* q, const double kraefte[4], Dehnungsebene* ebene);
// Weights of the running solve's section for the forces.
void Set_Iterationsgewichte(const double kraefte[4]);
// The elastic start plane of the running solve's section for the forces.
void Estimate_Dehnungsebene(const double kraefte[4], Dehnungsebene* result);

// ---- Ultimate plane along a force direction ----

int Calc_Grenzzustand_Richtung(Querschnitt* q, const Schnittgroessen* F,
                               const Iterationsparameter* par, double faktor, double yr, double zr,
                               Grenzlastergebnis* result, int flags, double u_ziel);
int Calc_Grenzdehnung_Richtung(Querschnitt* q, const Schnittgroessen* F,
                               const Iterationsparameter* par, double faktor, double yr, double zr,
                               Grenzdehnungsergebnis* result, int flags);
// Heuristic start (θ, p); 1, 0 for null arguments.
int Find_Grenzdehnung_Startwert(Querschnitt* q, const Schnittgroessen* F, Grenzdehnungsebene* out,
                                double faktor, double yr, double zr);

// ---- Safety factor ----

// True when no level of the load-factor search for Fs can balance: the
// section gives compression only and Fs lies outside the cone of its
// resultants by more than the tolerance (false while the counters run).
bool Gleichgewicht_Unerreichbar(Querschnitt* q, const Schnittgroessen& Fs, double faktor,
                                const Iterationsparameter& par);

// flags: bit 0 start the direct solve from result->ebene; bit 1 no load-factor
// search; bit 1 or 2 no limit-plane attempt. 1 when λ was found.
int Calc_Grenzlastfaktor(Querschnitt* q, const Schnittgroessen* F, double faktor,
                         const Iterationsparameter* par, Grenzlastergebnis* result, int flags,
                         double u_ziel);
int Calc_Sicherheit(Querschnitt* q, const Schnittgroessen* F, double faktor,
                    const Iterationsparameter* par, Grenzlastergebnis* result, int flags);
int Calc_Grenzdehnung_Skaliert(Querschnitt* q, const Schnittgroessen* F, double faktor,
                               const Iterationsparameter* par, Grenzdehnungsergebnis* result,
                               int flags);
// γ unchanged when positive, else 1.75 … 2.1 from the largest steel strain of
// the plane; the strain range into bereich when given. 1, 0 for null.
int Calc_Sicherheitsbeiwert_DIN1045(Querschnitt* q, const Dehnungsebene* ebene, double gamma,
                                    double* gamma_out, Dehnungsbereich* bereich);
// The DIN 1045 (7.88) rule alone: 1.75 above 3 ‰ steel strain, 2.1 below 0.
double Sicherheitsbeiwert_DIN1045(double stahldehnung);

// ---- Design factor ----

// 1 when the last safety computation or solve converged; read outcome.
int Calc_Bewehrungsfaktor(Querschnitt* q, const Schnittgroessen* F, const Bewehrungsgrenzen* g,
                          const Iterationsparameter* par, Bewehrungsergebnis* result);

// ---- Evaluation counters ----

// While the counters are on, the searches run every solve and evaluate
// every plane that they would otherwise take from an identical one made
// before.
void Reset_Iterationszaehler();
// Residual count, then Jacobian count.
void Get_Iterationszaehler(int* residuen, int* jacobi);
int Set_Iterationszaehlung(int an);
