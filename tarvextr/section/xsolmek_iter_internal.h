// Inside the iterations on a general cross-section: the module state of the
// running solve and the helpers the strain-state, ultimate-plane and safety
// searches (xsolmek_iter.cpp) share with the design factor
// (xsolmek_bewehrung.cpp). Not for other files.
#pragma once

#include <numbers>

#include "tarvextr/section/gleichsys.h"
#include "tarvextr/section/xsolmek_iter.h"

namespace xsolmek_iter_internal {

constexpr double kXsolmekIterPi = std::numbers::pi;
constexpr double kXsolmekIterZweiPi = 2.0 * std::numbers::pi;
constexpr Iterationsparameter kXsolmekIterDefault{1e-4, 100};

// An equilibrium solve from the elastic start that failed, kept while the
// safety search of the same strain-state search runs: with the scale 1 the
// search's first level solves exactly this again. Its record and the module
// state it left behind.
struct Gescheiterte_Loesung {
  bool da = false;
  const Querschnitt* q = nullptr;
  Schnittgroessen F{};
  double faktor = 0.0;
  Iterationsparameter par{};
  Gleichgewichtsergebnis r{};
  double tol2 = 0.0, yr = 0.0, zr = 0.0, w[4] = {}, ziel[4] = {};
  Dehnungsebene gg_start{};
  double gg_ziel[4] = {};
  bool gg_antwort = false;
  int gg_iterationen = 0, gg_status = 0;
};

// A section evaluation (resultants or tangent) kept with its plane.
template <class Wert>
struct Gemerkte_Auswertung {
  bool da = false, ok = false;
  Dehnungsebene ebene{};
  Wert wert{};
};

// The resultants and the tangent at the start plane of the first
// equilibrium solve of a load-factor search, kept while the search runs (its
// section, design factor and pre-strain scale stay): every level without a
// known point starts from that plane again.
struct Startwerte {
  bool an = false;
  Dehnungsebene start{};  // start plane of the running solve
  Gemerkte_Auswertung<Schnittgroessen> s;
  Gemerkte_Auswertung<Schnittgroessen_Tangente> t;
};

struct Iter_State {
  Querschnitt* q = nullptr;
  double ziel[4] = {};  // target: forces, weighted or referred per solve
  bool hat_ziel = false;
  double yr = 0.0, zr = 0.0;
  double w[4] = {1.0, 1.0, 1.0, 1.0};
  double tol2 = 1e-8;
  double faktor = 1.0;
  double d[4] = {}, e1[4] = {}, e2[4] = {}, e3[4] = {};
  bool basis = false;
  double u_ziel = 1.0;
  int n = 3;
  // design factor
  double x_min = 0.0, x_max = 0.0, ln_min = 0.0, ln_max = 0.0, gamma = 0.0;
  double ziel_kraefte[4] = {};
  // The last equilibrium solve: its start, its target and whether the
  // section answered anywhere it looked (a resultant or tangent not zero).
  Dehnungsebene gg_start{};
  double gg_ziel[4] = {};
  bool gg_antwort = false;
  int gg_iterationen = 0, gg_status = 0;
  Gescheiterte_Loesung gescheitert;
  Startwerte startwerte;
  // counters
  int n_res = 0, n_jac = 0;
  bool zaehlen = false;
  void Reset() { *this = Iter_State{}; }
};

extern Iter_State g_it;

// The evaluation counters, when switched on.
void Count_Res();
void Count_Jac();

// Ends a solve: section and target cleared whatever way the solve leaves.
struct Solve_Guard {
  ~Solve_Guard() {
    g_it.q = nullptr;
    g_it.hat_ziel = false;
  }
};

// The iteration parameters, the defaults for null.
const Iterationsparameter& Par(const Iterationsparameter* p);

// The unknowns x = (-eps, kappa cos theta, kappa sin theta[, psi]) and a strain
// plane, both ways (Ergebnis_Ebene with theta in [0, 2 pi)); the squared norm
// and the dot product of n values.
Dehnungsebene Ebene_Aus_X(const double* x, int n);
Dehnungsebene Ergebnis_Ebene(const double* x, int n);
void X_Aus_Ebene(const Dehnungsebene& p, double* x, int n);
double Norm2(const double* v, int n);
double Dot(const double* a, const double* b, int n);

// Resultants with the moments about (yr, zr).
void Referiert(const Schnittgroessen& s, double yr, double zr, double* r);
// Target of a free solve: the weighted resultants about the centroid. w
// holds the section values of all groups (level 3).
void Ziel_Im_Schwerpunkt(const Querschnittswerte& w, const Schnittgroessen& F);
// Derivatives of (N, My, Mz, T) with respect to x_j from the tangent block.
void Ableitungen(const Schnittgroessen_Tangente& t, int j, double* d);

// The utilisation of a plane (ok false when the section cannot give it), the
// largest steel strain of a plane, and the plane at t between a and b with
// the curvature vector mixed.
double Ausnutzung_Von(Querschnitt* q, const Dehnungsebene& p, bool* ok);
double Stahldehnung(Querschnitt* q, const Dehnungsebene& p);
void Curvature_Mix(const Dehnungsebene& a, const Dehnungsebene& b, double t, Dehnungsebene* out);

// Target of a solve along a force direction: the resultants about (yr, zr).
void Ziel_Um_Punkt(Querschnitt* q, const Schnittgroessen& F, const Iterationsparameter& par,
                   double faktor, double yr, double zr);

// Residuals of the solve over the ultimate planes (θ, p) against the target
// of Ziel_Um_Punkt; false when the plane's resultants cannot be had (the
// residuals are then 0). The projection residual (e3·R̂, e2·R̂ with the
// basis of the target) is the one the solve uses; the angle residual
// compares the weighted resultant (w_N·N, w_M·|M|) with the target by their
// angle in the N-|M| plane and the angle between the moment vectors.
bool Calc_Richtungsresiduum(double p, double theta, double* f);
bool Calc_Winkelresiduum(double p, double theta, double* f);
// Solver callbacks over x = (p, θ): residuals, differences (projection:
// backward in p and central in θ with the step 0.001; angle: forward with
// 1e-4) and the step limit.
void Fcn_Grenzdehnung_Richtung(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag);
void Fcn_Grenzdehnung_Winkel(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag);

// Runs the solver on n unknowns; returns the termination code.
int Solve(Gleichungssystem_Fcn fcn, int n, double* x, double* fvec, double tol, int max_iter,
          int* iterationen);

}  // namespace xsolmek_iter_internal
