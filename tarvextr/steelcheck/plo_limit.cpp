/*
 * Finds the load factor λ at which shear and normal stresses exhaust a thin-walled section
 * together. Shear scaled by λ weakens the wall lines, the weakened section yields a normal-stress
 * factor f_σ(λ), and the solution is the root of λ = f_σ(λ), which is bracketed first and then
 * refined. The accepted state is converted to the caller's axes and units, and its section stays
 * current, since the node strains and stresses are read from it afterwards. The print functions
 * work from that stored result, and the last functions connect the solver to the steel check's
 * option record.
 */
#include "tarvextr/steelcheck/plo_limit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/vukfmt.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_solmek.h"
#include "tarvextr/thinwall/dwqbtri.h"
#include "tarvextr/steelcheck/plo.h"
#include "tarvextr/profiles/qdescr.h"
#include "tarvextr/steelcheck/tsv_ex.h"
#include "tarvextr/section/xsolmek_bereich.h"
#include "tarvextr/section/xsolmek_integral.h"

namespace {

// One evaluation of f_σ at the shear factor x.
struct Plo_State {
  double x = 0;
  Grenzlastergebnis r{};
  int flags = 0;
  // Negative while the normal stresses could still carry more than the shear factor x: x = 1.2
  // with f_σ = 1.4 gives -0.2. The sign decides which end of the bracket a state replaces.
  double g() const { return x - r.lambda; }
};

// The analysis' settings, restored on every way out.
class Plo_Settings {
 public:
  // Takes the snapshot before any change, so the object has to exist before Warping is called.
  explicit Plo_Settings(Querschnitt* q) : q_(q), options_(Get_Querschnitt_Rechenoptionen()) {
    Get_Querschnitt_Auswertungsart(q, &auswertung_);
  }
  ~Plo_Settings() {
    Set_Querschnitt_Rechenoptionen(options_);
    // The section may have been rebuilt in between; only its own setting counts.
    if (Get_DWQB_Solmek_Section() == q_) {
      Auswertungsart a{};
      Get_Querschnitt_Auswertungsart(q_, &a);
      // Only bit 0x2000 is put back; the other bits keep what later section builds have set.
      a.optionen = (a.optionen & ~0x2000) | (auswertung_.optionen & 0x2000);
      Set_Querschnitt_Auswertungsart(q_, &a);
    }
    // The material factors are touched only if Warping(false) replaced them; null is passed when
    // none were set before.
    if (factors_set_) Set_Querschnitt_Materialfaktoren(had_factors_ ? factors_ : nullptr);
  }
  // Switches the evaluation bit and the solver option together, so both agree on whether warping
  // counts. Call it once per object: a second call with false would save the replacement factors
  // as if they were the caller's.
  void Warping(bool on) {
    Auswertungsart a{};
    Get_Querschnitt_Auswertungsart(q_, &a);
    if (on) {
      a.optionen |= 0x2000;
      Set_Querschnitt_Rechenoptionen(options_ | kDehnungsfeldAktiv);
    } else {
      a.optionen &= ~0x2000;
      had_factors_ = Get_Querschnitt_Materialfaktoren(factors_) != nullptr;
      factors_set_ = true;
      const double f[4] = {1.0, 1.0, 1.0, 0.0};
      Set_Querschnitt_Materialfaktoren(f);
      Set_Querschnitt_Rechenoptionen(options_ & ~kDehnungsfeldAktiv);
    }
    Set_Querschnitt_Auswertungsart(q_, &a);
  }

 private:
  Querschnitt* q_;
  int options_;
  Auswertungsart auswertung_{};
  double factors_[4] = {1, 1, 1, 1};
  bool had_factors_ = false, factors_set_ = false;
};

// The fixed inputs of a run, shared by its evaluations. The forces are a copy, turned to the axes
// of the solve; material and tsg are borrowed and must outlive the run.
struct Plo_Run {
  double forces[8];
  const double* material;
  double limit;
  Iterationsparameter par{0.0001, 100};
  bool warping;
  int mode;
  const TSG_Result* tsg;
};

// f_σ(x) from the solver's own start.
bool Plo_Eval(const Plo_Run& run, double x, Plo_State* s) {
  s->x = x;
  return Calc_PLO_Normal_Load_Factor(run.forces, run.material, &run.par, x, run.warping, run.tsg, run.limit, &s->r,
                                     run.mode, &s->flags) != 0;
}

// Blends two strain planes with weight s, 0 giving a and 1 giving b. For equal curvatures at 170°
// and -170°, s = 0.5 gives 180°, where averaging the angles would give 0°.
Dehnungsebene Plo_Mix(const Dehnungsebene& a, const Dehnungsebene& b, double s) {
  // Mixed in the plane's Cartesian slopes so that the direction turns smoothly.
  const double ay = a.kappa * std::cos(a.theta), az = a.kappa * std::sin(a.theta);
  const double by = b.kappa * std::cos(b.theta), bz = b.kappa * std::sin(b.theta);
  const double y = (1 - s) * ay + s * by, z = (1 - s) * az + s * bz;
  return Dehnungsebene{std::atan2(z, y), (1 - s) * a.eps + s * b.eps, std::hypot(y, z),
                       (1 - s) * a.psi + s * b.psi};
}

// f_σ(x) started from the planes of the bracket's ends; falls back to the
// solver's own start.
bool Plo_Eval_From(const Plo_Run& run, double x, const Plo_State& lo, const Plo_State& hi, Plo_State* s) {
  // Position of x within the bracket: 1.1 between 1.0 and 1.4 gives 0.25. A bracket of no width
  // takes the middle.
  const double w = hi.x > lo.x ? (x - lo.x) / (hi.x - lo.x) : 0.5;
  Querschnitt* q = Get_DWQB_PLO_TSG_Querschnitt(run.material, run.tsg, x);
  // Counted by hand, because building the section does not count itself and this path bypasses
  // Calc_PLO_Normal_Load_Factor.
  Count_PLO_Section_Build();
  if (q) {
    const Schnittgroessen F{run.forces[0], run.forces[4] * 0.01, run.forces[5] * 0.01,
                            run.warping ? run.forces[7] * 0.0001 : 0.0};
    s->x = x;
    // Same answer as Calc_PLO_Normal_Load_Factor gives for vanishing normal forces, so callers see
    // equal flags on both paths.
    if (F.N * F.N + F.T * F.T + F.My * F.My + F.Mz * F.Mz < 1e-12) {
      s->r = Grenzlastergebnis{};
      s->r.R = F;
      s->r.lambda = 1e6;
      s->r.utilisation = 1.0;
      s->flags = kPloNormalFactor | kPloNoNormalStress | kPloRan;
      return true;
    }
    s->r = Grenzlastergebnis{};
    s->r.ebene = Plo_Mix(lo.r.ebene, hi.r.ebene, w);
    // The 1 makes the solver start from the plane just stored in s->r. Unlike Plo_Eval, this path
    // does not set the warping option itself but relies on the one Plo_Settings has made active.
    if (Calc_Grenzlastfaktor(q, &F, 1.0, &run.par, &s->r, 1, run.limit)) {
      s->flags = kPloNormalFactor | kPloRan;
      return true;
    }
  }
  return Plo_Eval(run, x, s);
}

// The root of g(x) = x − f_σ(x) in [lo, hi] with g(lo) < 0 < g(hi), kept on
// the safe side (g ≤ 0) unless an end lies within t0 of the root.
bool Plo_Root(const Plo_Run& run, Plo_State& lo, Plo_State& hi, double tol, double t0, Plo_State* out) {
  // Brent's method (van Wijngaarden–Dekker–Brent).
  double a = lo.x, b = hi.x, c = hi.x, fa = lo.g(), fb = hi.g(), fc = fb, d = b - a, e = d;
  Plo_State trial;
  for (int step = 0; step < 30; ++step) {
    // b is the current estimate, a the previous one and c the point across the root. If b and c
    // have the same sign, c is reset to a to enclose the root again; d and e hold the last two
    // step widths.
    if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
      c = a, fc = fa;
      e = d = b - a;
    }
    // Swaps so that b has the smaller |g| and is the better estimate.
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double tol1 = 2e-12 * std::fabs(b) + 0.5 * t0;
    const double m = 0.5 * (c - b);
    if (std::fabs(fb) <= tol || std::fabs(m) <= tol1) {
      // A state can be returned only where one was kept, so b must lie within t0 of an end.
      // Otherwise the bisection below finishes the search.
      if (std::fabs(lo.x - b) <= t0) return *out = lo, true;
      if (std::fabs(hi.x - b) <= t0) return *out = hi, true;
      break;
    }
    // Interpolation is tried only if the earlier step was long enough and the last one reduced
    // |g|; otherwise the interval is halved.
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double p, q;
      const double s = fb / fa;
      // With two distinct points this is a secant step. For g(1.0) = -0.4 and g(1.4) = 0.1: m =
      // -0.2, s = -0.25, p = 0.1, q = 1.25, negated below to -1.25, so d = -0.08 and the next x is
      // 1.32. Three points use inverse quadratic interpolation.
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double qq = fa / fc, r = fb / fc;
        p = s * (2 * m * qq * (qq - r) - (b - a) * (r - 1));
        q = (qq - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      // The step is accepted if it stays within about three quarters of the way to c and is
      // shorter than half the step before last. This stops interpolation from leaving the bracket
      // or creeping.
      if (2 * p < std::min(3 * m * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = d;
      }
    } else {
      d = m;
      e = d;
    }
    a = b, fa = fb;
    // Moves by at least tol1 towards c, so that a tiny step cannot stall the search.
    b += std::fabs(d) > tol1 ? d : (m > 0 ? tol1 : -tol1);
    if (!Plo_Eval_From(run, b, lo, hi, &trial)) return false;
    fb = trial.g();
    // The sign of g picks the end to replace, which keeps g ≤ 0 at lo. Trials on or outside the
    // ends are not stored.
    if (trial.x > lo.x && trial.x < hi.x) (fb <= 0 ? lo : hi) = trial;
  }
  // Bisection to the safe side.
  while (hi.x - lo.x > tol) {
    if (!Plo_Eval(run, 0.5 * (lo.x + hi.x), &trial)) return false;
    // A trial this close to the root is taken even if its g is slightly positive; when the loop
    // runs out, lo is returned instead, where f_σ is not below λ.
    if (std::fabs(trial.g()) <= tol) return *out = trial, true;
    if (trial.g() <= 0) {
      lo = trial;
    } else {
      hi = trial;
    }
  }
  *out = lo;
  return true;
}

using Plo_Match = int (*)(const DWQB_Tri_Node*, int);

// Collects the extremes of strain and of the three stresses over the nodes that match accepts, a
// null match taking every node. If no node matches, the values are zeros and the call still
// succeeds; a null triangulation returns 0. A node that fails is left out of the extremes and
// turns the return value to 0.
int Plo_Node_MinMax(const DWQB_Outline_Triangulation* tri, Plo_Match match, int key, const PLO_Result* r,
                    const PLO_Line_Results* lines, double* eps_min, double* eps_max, double mn[3], double mx[3]) {
  double e0 = 0, e1 = 0, a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  bool first = true, ok = tri != nullptr;
  for (int i = 0; tri && i < tri->node_count; ++i) {
    const DWQB_Tri_Node* n = &tri->nodes[i];
    if (match && !match(n, key)) continue;
    double e, s[3];
    if (!Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(n, r, lines, &e, s)) {
      std::printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result\n");
      ok = false;
      continue;
    }
    // The first usable node sets both extremes. Starting from zero would give a wrong minimum for
    // a part wholly in tension.
    e0 = first ? e : std::min(e0, e);
    e1 = first ? e : std::max(e1, e);
    for (int k = 0; k < 3; ++k) {
      a[k] = first ? s[k] : std::min(a[k], s[k]);
      b[k] = first ? s[k] : std::max(b[k], s[k]);
    }
    first = false;
  }
  if (eps_min) *eps_min = e0;
  if (eps_max) *eps_max = e1;
  for (int k = 0; k < 3; ++k) {
    if (mn) mn[k] = a[k];
    if (mx) mx[k] = b[k];
  }
  return ok ? 1 : 0;
}

}  // namespace

int Calc_PLO_Node_Result_In_Group(const DWQB_Tri_Node* node, const PLO_Result* r, const PLO_Line_Results* lines,
                                  const Querschnitt* section, const Querschnittsgruppe* group, double* strain,
                                  double stresses[3]) {
  // Cleared before the argument check, so a failing call leaves zeros in the outputs that were
  // given.
  if (strain) *strain = 0;
  if (stresses) stresses[0] = stresses[1] = stresses[2] = 0;
  if (!node || !r || !section || !group || !strain || !stresses) return 0;
  const double ky = r->plane[1], kz = r->plane[2];
  // Turns the stored slopes back into angle and curvature, the reverse of how
  // Calc_DWQB_PLO_Limit_Load saves them. The warping term is dropped if the solve left it out.
  const Dehnungsebene p{std::atan2(kz, ky), r->plane[0], std::hypot(ky, kz),
                        (r->flags & kPloWarpingLeftOut) ? 0.0 : r->plane[3]};
  double sigma = 0;
  Calc_Gruppe_Spannung(group, &p, node->y * 0.01, node->z * 0.01, strain, &sigma);
  const PLO_Line_Result* line = Find_PLO_Line_Result(lines, node->part_no);
  // Stress goes from kN/m² to kN/cm² (235000 becomes 23.5). The line's shear is stored for load
  // factor 1, hence the scaling by lambda_tau; without a matching line it counts as zero.
  const double s = sigma * 0.0001, t = line ? r->lambda_tau * line->shear.tau : 0.0;
  // Normal stress, shear stress and von Mises equivalent: 20 and 5 give √(400 + 75) = 21.8.
  stresses[0] = s, stresses[1] = t, stresses[2] = std::sqrt(s * s + 3 * t * t);
  return 1;
}

// Reads the section that is current at the time of the call, so the result must belong to the last
// section built. Another build in between changes the stress laws used here.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const DWQB_Tri_Node* node, const PLO_Result* r,
                                                    const PLO_Line_Results* lines, double* strain,
                                                    double stresses[3]) {
  const Querschnitt* q = Get_DWQB_Solmek_Section();
  const Querschnittsgruppe* g = node ? Find_Solmek_Group(q, node->part_no) : nullptr;
  return Calc_PLO_Node_Result_In_Group(node, r, lines, q, g, strain, stresses);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DWQB_Outline_Triangulation* tri,
                                                           const PLO_Result* r, const PLO_Line_Results* lines,
                                                           double* eps_min, double* eps_max, double min[3],
                                                           double max[3]) {
  return Plo_Node_MinMax(tri, nullptr, 0, r, lines, eps_min, eps_max, min, max);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_PART_PLO_Result_MinMax(const DWQB_Outline_Triangulation* tri, int part,
                                                           const PLO_Result* r, const PLO_Line_Results* lines,
                                                           double* eps_min, double* eps_max, double min[3],
                                                           double max[3]) {
  return Plo_Node_MinMax(tri, Match_Node_Part, part, r, lines, eps_min, eps_max, min, max);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DWQB_Outline_Triangulation* tri, int line_no,
                                                              const PLO_Result* r, const PLO_Line_Results* lines,
                                                              double* eps_min, double* eps_max, double min[3],
                                                              double max[3]) {
  return Plo_Node_MinMax(tri, Match_Node_Line, line_no, r, lines, eps_min, eps_max, min, max);
}

// Accepts null. The items are a separate allocation and go first, while the header is still
// readable.
void Free_PLO_Line_Results(PLO_Line_Results* lines) {
  if (!lines) return;
  std::free(lines->items);
  std::free(lines);
}

// Linear search that returns the first match, or null. The pointer refers into the list and ends
// with it.
const PLO_Line_Result* Find_PLO_Line_Result(const PLO_Line_Results* lines, int number) {
  if (!lines || !lines->items) return nullptr;
  for (int i = 0; i < lines->count; ++i)
    if (lines->items[i].number == number) return &lines->items[i];
  return nullptr;
}

// Runs the whole analysis. lines is both input and output: *lines must be null or a list from an
// earlier call, because it is reused when large enough and freed otherwise. On failure the list is
// released, *lines becomes null, and result holds Upl = -1.
int Calc_DWQB_PLO_Limit_Load(const double forces[8], const PLO_Section_Info* info, const PLO_Options* options,
                             PLO_Result* result, PLO_Line_Results** lines) {
  if (!result) return 0;
  *result = PLO_Result{};
  result->Upl = -1.0;
  auto fail = [&] {
    if (lines) {
      Free_PLO_Line_Results(*lines);
      *lines = nullptr;
    }
    return 0;
  };
  if (!forces || !info) return fail();
  Querschnitt* q = Build_DWQB_Solmek_Section(info->material);
  if (!q) return fail();
  DWQB_Line_Element_List* list = nullptr;
  TSG_Result* tsg = nullptr;
  int ok = 0;
  {
    // The settings object lives in its own block, so its destructor restores the solver state
    // before the clean-up below.
    Plo_Settings settings(q);
    // The steps run inside a lambda so that an early return 0 still reaches the shared release of
    // list and tsg.
    ok = [&]() -> int {
      if (!Build_DWQB_Line_Elements(&list, 0)) return 0;
      // Sorting comes before the shear calculation, because elements and shear items are later
      // paired by index.
      Sort_DWQB_Line_Elements(list);
      result->flags |= kPloDone;
      const DWQB_Values& v = DWQB().values;
      const PLO_Options o = options ? *options : PLO_Options{0, v.alpha, v.ys, v.zs, v.yM, v.zM, 0.001, 100, 0};

      // kPloNoWarping wins over kPloKeepWarping. With neither flag, warping counts if Iw is large
      // against L²·It; for L = 100 the limit is about 0.00417·It.
      const bool warping =
          !(o.flags & kPloNoWarping) && ((o.flags & kPloKeepWarping) || v.Iw > o.L * o.L * v.It * 4.1666666666666667e-07);
      settings.Warping(warping);

      Plo_Run run{};
      // Works on a copy, since the limit shear forces are later scaled from the caller's own
      // values.
      std::memcpy(run.forces, forces, sizeof run.forces);
      run.material = info->material;
      run.limit = info->limit;
      run.warping = warping;
      run.mode = warping ? 4 : 0;
      double* f = run.forces;
      const double ca = std::cos(o.alpha), sa = std::sin(o.alpha);
      // Turns shear forces and moments into the principal axes. At 90° the new Vy is -Vz and the
      // new Vz is the old Vy.
      if (o.alpha != 0) {
        const double Vy = f[1], Vz = f[2], My = f[4], Mz = f[5];
        f[1] = Vy * ca - Vz * sa, f[2] = Vz * ca + Vy * sa;
        f[4] = My * ca - Mz * sa, f[5] = Mz * ca + My * sa;
      }
      // Moves the axial force to the centroid: N = 100 kN at zS = 2 cm adds 200 kNcm to My. The
      // conversion of the limit moments further down undoes this.
      f[4] += o.zS * f[0];
      f[5] -= o.yS * f[0];

      if (!Calc_DWQB_TSG_Result(f, list, info->material[0], &tsg, 0, 0)) return 0;
      run.tsg = tsg;
      // The highest shear utilisation of a line at load factor 1, so 1/u is the factor at which
      // shear alone exhausts that line.
      const double u = tsg->umax;
      // The floor keeps the derived limits finite. A tolerance of 0.001 gives t0 = 0.00001, below
      // which shear counts as absent, and lmax = 100000, which stands for no limit.
      double tol = std::max(o.tolerance, 1e-6);
      const double t0 = 0.01 * tol, lmax = 100 / tol;

      Plo_State s;
      double lambda = 0, section_factor = 0;
      int extra = 0;
      bool non_iterated = false, done = false;
      // Shortcut with one evaluation at an estimated shear factor. If it does not succeed, done
      // stays false and the full iteration follows.
      if (o.flags & kPloNoIteration) {
        if (u >= t0) {
          double ls = 1 / u;
          // Takes just part of the shear reserve: u = 0.25 gives 1/u = 4 and the estimate 1 + (2 -
          // 1)/2 = 1.5. Values up to 1 stay as they are.
          if (ls > 1) ls = 1 + (std::sqrt(ls) - 1) / 2;
          if (Plo_Eval(run, ls, &s) && s.r.lambda >= 1) {
            // With no normal stresses the estimate is dropped, since shear alone sets the limit at
            // 1/u.
            lambda = (s.flags & kPloNoNormalStress) ? 1 / u : ls;
            section_factor = lambda;
            non_iterated = done = true;
          }
        } else if (Plo_Eval(run, 0, &s)) {
          lambda = lmax, extra = kPloNoShear, section_factor = 0;
          non_iterated = done = true;
        }
      }
      if (!done) {
        Plo_State s0;
        // The section without shear reduction gives the starting lower end, where g = -f_σ(0). It
        // also shows whether there is any interaction to iterate on.
        if (!Plo_Eval(run, 0, &s0)) return 0;
        s = s0;
        if ((s0.flags & kPloNoNormalStress) || s0.r.lambda > lmax) {
          if (u >= t0) {
            // Shear alone governs, so neither a bracket nor a root is needed.
            lambda = section_factor = 1 / u, extra = kPloNoNormalStress;
          } else {
            lambda = lmax, extra = kPloNoNormalStress | kPloNoShear, section_factor = 0;
          }
        } else if (u < t0) {
          // Shear too small to weaken the lines: the unreduced state s0 is already the answer, and
          // λ is set to its ceiling.
          lambda = lmax, extra = kPloNoShear, section_factor = 0;
        } else {
          Plo_State lo = s0, hi;
          // The first trial stays below 1/u, near which the most stressed line has hardly any
          // yield stress left for normal stresses.
          double x1 = std::min(s0.r.lambda, 0.9 / u);
          // Makes the tolerance relative for large factors: x1 = 3 turns 0.001 into 0.003.
          if (x1 > 1) tol *= x1;
          bool bracketed = false, accepted = false;
          for (int i = 0; i < 30 && !bracketed && !accepted; ++i) {
            if (!Plo_Eval(run, x1, &hi)) return 0;
            const double g1 = hi.g();
            if (std::fabs(g1) <= tol) {
              s = hi, accepted = true;
            } else if (g1 > 0) {
              bracketed = true;
            } else {
              // Still on the low side, so this trial becomes the new lower end. The next one
              // covers 90 % of the gap to 1/u: for 1/u = 2, 1.8 is followed by 1.98 and 1.998.
              // Once the gap is within the tolerance, shear governs and the trial is accepted.
              lo = hi;
              if (1 / u - x1 <= tol) {
                s = hi, accepted = true;
              } else {
                x1 += 0.9 * (1 / u - x1);
              }
            }
          }
          if (!accepted) {
            if (bracketed) {
              if (!Plo_Root(run, lo, hi, tol, t0, &s)) return 0;
            } else {
              s = lo;
            }
          }
          lambda = section_factor = s.x;
        }
      }

      // The section of the accepted state.
      q = Get_DWQB_PLO_TSG_Querschnitt(run.material, tsg, section_factor);
      Count_PLO_Section_Build();
      if (!q) return 0;
      result->flags |= s.flags | extra | (warping ? 0 : kPloWarpingLeftOut);
      result->lambda_tau = lambda;
      result->f_sigma = s.r.lambda;
      // The smaller factor governs, and the utilisation is its inverse: 1.372 gives 0.729.
      result->f_min = std::min(lambda, s.r.lambda);
      result->Upl = result->f_min > 0 ? 1 / result->f_min : 1e6;
      if (non_iterated) {
        const double ut = 1 / lambda;
        double us = s.r.lambda > 0 ? 1 / s.r.lambda : 1e6;
        // Without iteration the two utilisations are combined: shear 0.5 and normal 0.8 give
        // √(0.25 + 0.64·0.75) = 0.854. If either reaches 1, the larger one is used directly.
        if (ut < 1 && us < 1) us = std::sqrt(ut * ut + us * us * (1 - ut * ut));
        result->Upl = std::max(ut, us);
        result->flags |= kPloNotIterated;
      }
      // Without normal stresses there is no strain plane, so plane, axis and limit moments keep
      // the zeros set at the start.
      if (!(result->flags & kPloNoNormalStress)) {
        const Dehnungsebene& p = s.r.ebene;
        result->plane[0] = p.eps;
        result->plane[1] = p.kappa * std::cos(p.theta);
        result->plane[2] = p.kappa * std::sin(p.theta);
        result->plane[3] = p.psi;
        Nulllinie nl{};
        Calc_Nulllinie(q, &p, &nl);
        result->axis_angle = nl.winkel;
        // Metres to centimetres, the unit of the thin-walled model.
        result->axis_y = nl.y * 100;
        result->axis_z = nl.z * 100;
        Schnittgroessen R = s.r.R;
        if (!warping) {
          // The bimoment that the plane implies.
          const int opts = Get_Querschnitt_Rechenoptionen();
          double factors[4];
          const bool had = Get_Querschnitt_Materialfaktoren(factors) != nullptr;
          Auswertungsart a{}, keep{};
          Get_Querschnitt_Auswertungsart(q, &keep);
          a = keep;
          a.optionen |= 0x2000;
          Set_Querschnitt_Auswertungsart(q, &a);
          Set_Querschnitt_Rechenoptionen(opts | kDehnungsfeldAktiv);
          // The replacement factors from Plo_Settings are lifted for this one integration, and the
          // previous state is put back right after it. The plane itself is unchanged.
          Set_Querschnitt_Materialfaktoren(nullptr);
          Calc_Querschnitt_Schnittgroessen(q, &p, 1.0, &R);
          Set_Querschnitt_Materialfaktoren(had ? factors : nullptr);
          Set_Querschnitt_Rechenoptionen(opts);
          Set_Querschnitt_Auswertungsart(q, &keep);
        }
        result->Npl = R.N;
        result->Bpl = R.T * 10000;
        // Reverses the input steps in opposite order: first kNm to kNcm and back from the
        // centroid, then the rotation to the caller's axes.
        const double My = 100 * R.My - o.zS * R.N, Mz = 100 * R.Mz + o.yS * R.N;
        result->Mypl = o.alpha != 0 ? My * ca + Mz * sa : My;
        result->Mzpl = o.alpha != 0 ? Mz * ca - My * sa : Mz;
      }
      // Taken from the caller's unrotated forces. Without shear, λ is just a ceiling and scaling
      // by it would mean nothing, so the fields stay zero.
      if (!(result->flags & kPloNoShear)) {
        result->Vy = forces[1] * lambda;
        result->Vz = forces[2] * lambda;
        result->Mxp = forces[3] * lambda;
        result->Mxs = forces[6] * lambda;
      }
      if (lines) {
        PLO_Line_Results* L = *lines;
        // A list with enough capacity is reused, which spares an allocation in repeated calls; a
        // smaller one is replaced.
        if (!L || L->capacity < list->count) {
          Free_PLO_Line_Results(L);
          *lines = nullptr;
          L = static_cast<PLO_Line_Results*>(std::calloc(1, sizeof(PLO_Line_Results)));
          if (!L) return 0;
          // At least one element is requested, because calloc may return null for a size of zero
          // and that would look like a failure.
          L->items = static_cast<PLO_Line_Result*>(
              std::calloc(static_cast<size_t>(std::max(list->count, 1)), sizeof(PLO_Line_Result)));
          if (!L->items) {
            std::free(L);
            return 0;
          }
          L->capacity = std::max(list->count, 1);
          *lines = L;
        }
        L->count = list->count;
        for (int i = 0; i < list->count; ++i) {
          const DWQB_Line_Element& el = list->elements[i];
          // Copies the shear item, so the list stays valid once tsg is freed. Its stresses are for
          // load factor 1.
          L->items[i] = PLO_Line_Result{el.number, el.type, tsg->items[i], el.t_mean};
        }
      }
      return 1;
    }();
  }
  Free_DWQB_Line_Elements(list);
  Free_DWQB_TSG_Result(tsg);
  // A failure midway may have left flags or forces in the result, so the record is reset as a
  // whole.
  if (!ok) {
    *result = PLO_Result{};
    result->Upl = -1.0;
    return fail();
  }
  return 1;
}

namespace {

// The limit strains and stresses over the nodes of the triangulated
// outline, of the whole section and per line (stresses in MN/m²).
void Plo_Print_Nodes(FILE* file, const char* prefix, const PLO_Result* r, const PLO_Line_Results* lines) {
  const char *eps = "¥", *sig = "╠", *tau = "Í", *mille = "ë";
  DWQB_Outline_Triangulation* tri = Calc_DWQB_OUTLINE_TRIANGULATION(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, nullptr);
  double e0, e1, mn[3], mx[3];
  if (Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, r, lines, &e0, &e1, mn, mx)) {
    const char* range = "  %s╬\\min╬r = %.2f MN/m╬/2╬r, %s╬\\max╬r = %.2f MN/m╬/2╬r\n";
    if (!(r->flags & kPloNoNormalStress)) {
      Vuk_Fprintf(file, "%sGrenzdehnungen des Querschnitts (plast.):", prefix);
      Vuk_Fprintf(file, "  %s╬\\min╬r = %.2f %s, %s╬\\max╬r = %.2f %s\n", eps, e0, mille, eps, e1, mille);
      Vuk_Fprintf(file, "%sGrenznormalspannungen des Querschnitts (plast.):", prefix);
      Vuk_Fprintf(file, range, sig, mn[0] * 10, sig, mx[0] * 10);
    }
    if (!(r->flags & kPloNoShear)) {
      Vuk_Fprintf(file, "%sGrenzschubspannungen des Querschnitts (plast.):", prefix);
      Vuk_Fprintf(file, range, tau, mn[1] * 10, tau, mx[1] * 10);
    }
    Vuk_Fprintf(file, "%sGrenzvergleichsspannungen des Querschnitts (plast.):", prefix);
    Vuk_Fprintf(file, "  %s╬\\V,min╬r = %.2f MN/m╬/2╬r, %s╬\\V,max╬r = %.2f MN/m╬/2╬r\n", sig, mn[2] * 10, sig,
                mx[2] * 10);
  } else {
    Vuk_Fprintf(file, "%sFehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax !!!\n", prefix);
  }
  Vuk_Fprintf(file, "%sGrenzspannungen der Linien des Querschnitts (plast.) in MN/m╬/2╬r:\n", prefix);
  for (int i = 0; i < lines->count; ++i) {
    const PLO_Line_Result& l = lines->items[i];
    // Lines of this kind are printed from their own shear item, scaled by lambda_tau, without a
    // search through the nodes.
    if (l.kind == 1) {
      Vuk_Fprintf(file, "%s%3d:  ", prefix, l.number);
      Vuk_Fprintf(file, "Schweissnaht:  %s = %.2f\n", tau, r->lambda_tau * l.shear.tau * 10);
      continue;
    }
    if (!Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, l.number, r, lines, &e0, &e1, mn, mx)) {
      Vuk_Fprintf(file, "%s%3d: Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax !!!\n", prefix,
                  l.number);
      continue;
    }
    Vuk_Fprintf(file, "%s%3d:  ", prefix, l.number);
    Vuk_Fprintf(file, "%s╬\\min╬r = %.2f,  %s╬\\max╬r = %.2f", sig, mn[0] * 10, sig, mx[0] * 10);
    Vuk_Fprintf(file, ",  %s = %.2f", tau, mx[1] * 10);
    Vuk_Fprintf(file, ",  %s╬\\V,min╬r = %.2f,  %s╬\\V,max╬r = %.2f\n", sig, mn[2] * 10, sig, mx[2] * 10);
  }
  Free_DWQB_OUTLINE_TRIANGULATION(tri);
}

}  // namespace

// Writes the limit state first and the load factors and utilisation after it. Returns 0 only
// without a stream or result; a result that was not computed prints nothing and still returns 1.
// The integer argument is ignored.
int Print_DWQB_PLO_Result(FILE* file, int, const char* prefix, const double forces[8], const PLO_Result* r,
                          const PLO_Line_Results* lines) {
  if (!file || !r) return 0;
  if (!prefix) prefix = "";
  const bool normal = !(r->flags & kPloNoNormalStress), shear = !(r->flags & kPloNoShear);
  const bool no_warping = r->flags & kPloWarpingLeftOut, non_iterated = r->flags & kPloNotIterated;
  if (r->flags & kPloDone) {
    if (normal) {
      Vuk_Fprintf(file, "%sNulllinie der Grenzdehnungen (plast.):", prefix);
      Vuk_Fprintf(file, "  y╬\\0╬r = %.2f cm, z╬\\0╬r = %.2f cm, %s = %.3f °\n", r->axis_y, r->axis_z, "║",
                  r->axis_angle * 57.29577951308232);
    }
    // The twist term exists only if warping took part; 0.0001 converts from per m² to per cm².
    if (!no_warping) {
      Vuk_Fprintf(file, "%sVerdrillungsableitung des Grenzzustands (plast.):", prefix);
      Vuk_Fprintf(file, "  %s = %.3f %s/cm╬/2╬r\n", "╩", r->plane[3] * 0.0001, "ë");
    }
    if (lines) Plo_Print_Nodes(file, prefix, r, lines);
  }
  // Without a load factor there is nothing further to report.
  if (!(r->flags & kPloNormalFactor)) return 1;
  const char* fsig = "%smax. Lastfaktor der Normalspannungen (plast.): f╬\\%s,pl╬r = %.3f\n";
  if (shear && normal) {
    Vuk_Fprintf(file, "%sLastfaktor der Schubspannungen (plast.): f╬\\%s,pl╬r = %.3f\n", prefix, "Í", r->lambda_tau);
    Vuk_Fprintf(file, fsig, prefix, "╠", r->f_sigma);
  } else if (shear) {
    Vuk_Fprintf(file, "%smax. Lastfaktor der Schubspannungen (plast.): f╬\\%s,pl╬r = %.3f\n", prefix, "Í",
                r->lambda_tau);
    Vuk_Fprintf(file, "%sKeine Normalspannungen vorhanden.\n", prefix);
  } else {
    // This branch also covers a section with neither kind of stress, which then gets both
    // messages.
    Vuk_Fprintf(file, "%sKeine Schubspannungen vorhanden.\n", prefix);
    if (normal)
      Vuk_Fprintf(file, fsig, prefix, "╠", r->f_sigma);
    else
      Vuk_Fprintf(file, "%sKeine Normalspannungen vorhanden.\n", prefix);
  }
  if (no_warping) {
    const double B = forces ? forces[7] : 0.0;
    // Difference between the scaled applied bimoment and the one the strain plane implies. B =
    // 20000, f_σ = 1.5 and Bpl = 10000 kNcm² leave 20000 kNcm², printed as 2 kNm².
    Vuk_Fprintf(file, "%sVerwölbungsungleichgewicht:  %sB = %.3f kNm╬/2╬r\n", prefix, "ú",
                (B * r->f_sigma - r->Bpl) * 0.0001);
  }
  Vuk_Fprintf(file, "%sAusnutzung", prefix);
  if (no_warping || non_iterated) {
    Vuk_Fprintf(file, " (");
    if (no_warping) Vuk_Fprintf(file, "ohne Verwölbungsgleichgewicht");
    if (non_iterated) Vuk_Fprintf(file, "%sohne Iteration der Schubausnutzung", no_warping ? ", " : "");
    Vuk_Fprintf(file, ")");
  }
  Vuk_Fprintf(file, ":  U╬\\%s,pl╬r = %.3f\n", "╠", r->Upl);
  return 1;
}

// Takes the geometry from the current thin-walled model, which must therefore be loaded before the
// call. Flags and tolerance come from werte if given; zusatz[2] is the slot that
// Init_Stahl_PLO_Options fills with the first preset.
int Calc_Stahl_PLO_Limit_Load(const double forces[8], const PLO_Section_Info* info, const void*,
                              const Querschnitt_Werte* werte, PLO_Result* result, PLO_Line_Results** lines) {
  const DWQB_Values& v = DWQB().values;
  PLO_Options o{0, v.alpha, v.ys, v.zs, v.yM, v.zM, 0.001, 100, 0};
  if (werte) {
    o.flags = werte->flags;
    o.tolerance = werte->zusatz[2];
  }
  return Calc_DWQB_PLO_Limit_Load(forces, info, &o, result, lines);
}

// Follows the same rule as the method over the lines, so a change there also changes which
// sections come here.
int Is_Stahl_PLO_Applicable(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                            const Querschnitt_Name* name) {
  return Is_TSV_Linien_Querschnitt(kopf, werte, name);
}

// Returns 2 when no options were set and 4 when they were. The six extra values are zeroed before
// the applicability test, so an unsuitable section keeps no old settings, though its flags stay as
// they were.
int Init_Stahl_PLO_Options(const Stahl_PLO_Vorgaben* values, const void*, const Querschnitt_Kopf* kopf,
                           Querschnitt_Werte* werte, const Querschnitt_Name* name) {
  if (!werte) return 2;
  for (int i = 0; i < 6; ++i) werte->zusatz[i] = 0.0f;
  if (!Is_Stahl_PLO_Applicable(kopf, werte, name)) return 2;
  const Stahl_PLO_Vorgaben d = values ? *values : Stahl_PLO_Vorgaben{};
  werte->zusatz[0] = werte->zusatz[1] = 1.0f;
  for (int i = 0; i < 4; ++i) werte->zusatz[2 + i] = static_cast<float>(d.values[i]);
  // Keeps the low 20 bits of the presets and sets bit 24: 0x234567 becomes 0x1034567.
  werte->flags = (d.flags & 0xFFFFF) | 0x1000000;
  return 4;
}
