/*
 * Turns the stiffness, bedding and length of an interval into a wish for its division. Two limits
 * start too long to matter, and each rule that applies can only shorten them: one for equal
 * pieces, one for pieces graded towards the ends. Only after all rules have run are the limits
 * converted into piece counts. The graded list lies in file-level state that the next graded
 * result overwrites.
 */
#include "bexacalc/grbsubdiv.h"

#include <algorithm>
#include <cmath>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbelem.h"
#include "bexacalc/grbspring.h"
#include "platform/vukstate.h"

namespace {

struct Subdiv_State {
  double pieces[kGrbMaxPieces] = {};
  void Reset() { *this = Subdiv_State{}; }
};
Subdiv_State g_subdiv;
const int kGrbsubdivRegistered = Register_State_Reset([] { g_subdiv.Reset(); });

// The smallest even number not below u.
int Even_Up(int u) { return u % 2 ? u + 1 : u; }

int Add_To_Sum(ClcBexa_Spring_Item* item, void* user) {
  Grb_Bedding_Summary(item, static_cast<Grb_Bedding_Sum*>(user));
  return 1;
}

// The graded list for the first piece g: four pieces (g, 1.5 g, rest, 1.5 g)
// or six (g, 1.5 g, 2.5 g, rest, 2.5 g, 1.5 g); the unlisted last piece is g.
int Graded(double length, double g, int count) {
  // The pieces, with the unlisted last one, add up to the length: 2 (1 + 1.5) g = 5 g plus the
  // rest, or 2 (1 + 1.5 + 2.5) g = 10 g plus the rest. Callers keep g at or below L / 7 or L / 13,
  // so the middle piece stays positive and the longest.
  double* p = g_subdiv.pieces;
  if (count == 4) {
    const double list[4] = {g, 1.5 * g, length - 5.0 * g, 1.5 * g};
    std::copy(list, list + 4, p);
  } else {
    const double list[6] = {g, 1.5 * g, 2.5 * g, length - 10.0 * g, 2.5 * g, 1.5 * g};
    std::copy(list, list + 6, p);
  }
  return count;
}

}  // namespace

int Grb_Subdivision_Count(ClcBexa_Interval_Data* data, int* count, const double** list) {
  (void)kGrbsubdivRegistered;
  // Cleared before the early returns, so a caller never reads a stale list.
  if (count) *count = 0;
  if (list) *list = nullptr;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !data->member) return 0;
  const double L = e->length;
  if (!(L > 0.0)) return 0;
  double f[kGrbSubdivisionFactors];
  Grb_Get_Subdivision_Factors(f);
  const int flags = Grb_Get_Flags();

  // Member length: pieces of at most half the member (and of f0).
  int result = 0;
  const double span = data->local_e - data->local_a;
  if (span > 0.0) {
    // span is the covered fraction of the member, so L / span is the member length: 3 m of 4 m
    // gives 3 / (2 x 0.75) = 2 m.
    double o = L / (2.0 * span);
    if (f[0] > 0.0 && o > f[0]) o = f[0];
    if (L > o) {
      const int u = static_cast<int>(L / o + 0.5);
      result = u < 2 ? 0 : Even_Up(u);
    }
  }

  const double lmin = 10.0 * Get_ClcBexa_Grid_Step();
  double m = 2.0 * L;  // limit of equal pieces
  double v = 2.0 * L;  // limit of graded pieces
  Grb_Section_Values sv;
  Grb_Get_Section_Values(data, &sv, 0.5, 0);
  const double E = e->E, G = e->G;
  const bool axial = (flags & kGrbAxial) != 0;
  const bool bending = (flags & (kGrbPlane1 | kGrbPlane2)) != 0;

  // Buckling under the normal force at the strain level f4.
  if (axial && bending && sv.area > 0.0) {
    const double mean = 0.5 * (sv.iyy + sv.izz);
    const double half = 0.5 * (sv.iyy - sv.izz);
    const double imin = std::max(0.0, mean - std::sqrt(half * half + sv.iyz * sv.iyz));
    const double strain = f[4] > 0.0 ? 0.001 * f[4] : 0.001;
    // Euler length at which the critical force equals E A strain; E cancels out.
    double lk = M_PI * std::sqrt(imin / (sv.area * strain));
    if (f[3] > 0.0) lk *= f[3];
    m = std::min(2.0 * L, lk);
  }
  // Torsion: the decay length of warping torsion.
  const double git = G * sv.it;
  const double lr = Grb_Reference_Length();
  // Where this substitute governs, the decay length sqrt(kw / git) is 0.01 lr.
  const double rw = E > 0.0 ? 100.0 * git * lr * lr * 1e-6 / E : 0.0;
  const double kw = E * std::max(rw, sv.iw);
  if (flags & kGrbWarping) {
    if (git > 0.0) {
      double lt = std::sqrt(kw / git);
      if (f[1] > 0.0) lt *= f[1];
      v = std::min(v, lt);
    }
  } else if (flags & kGrbStVenant) {
    m = std::min(m, L / 4.0);
  }
  // Bedding: the decay lengths of the bedded beam.
  double sums[9] = {};
  Grb_Bedding_Sum sum{0, sums, &sv};
  if (ClcBexa_ForEachSpring(data, Add_To_Sum, &sum) == 1 && sum.flag) {
    const double s = 0.02 * L;
    const double F = f[2] > 0.0 ? f[2] : 1.0;
    const double ei = E * 0.5 * (sv.iyy + sv.izz);
    // The floor of 0.02 L keeps bedding from asking for more than 50 pieces.
    auto shorten = [&](double& limit, double lambda) { limit = std::min(limit, std::max(s, F / lambda)); };
    if (axial && sums[0] > 1e-4 && E * sv.area > 0.0) {
      const double lambda = std::sqrt(sums[0] / (E * sv.area));
      if (F < v * lambda) shorten(v, lambda);
    }
    const double k = 0.5 * (sums[1] + sums[2]);
    if (bending && k > 1e-4 && ei > 0.0) {
      const double lambda = std::pow(k / (4.0 * ei), 0.25);
      if (F < m * lambda) shorten(m, lambda);
    }
    // Beyond this bound the characteristic equation has complex roots, and the bedding sets the
    // decay.
    if ((flags & kGrbWarping) && sums[4] > 1e-4 && 4.0 * sums[4] * kw > git * git) {
      const double lambda = std::pow(sums[4] / kw, 0.25);
      if (F < v * lambda) shorten(v, lambda);
    } else if (!(flags & kGrbWarping) && (flags & kGrbStVenant) && sums[4] > 1e-4 && git > 0.0) {
      const double lambda = std::sqrt(sums[4] / git);
      if (F < v * lambda) shorten(v, lambda);
    }
    const double kr = 0.5 * (sums[5] + sums[6]);
    if (bending && kr > 1e-4 && ei > 0.0) {
      const double lambda = std::cbrt(kr / ei);
      if (lambda * v > F) shorten(v, lambda);
    }
  }

  // Equal pieces.
  if (L > m) {
    const double r = std::max(m, lmin) / L;
    if (r < 0.01) {
      result = std::max(result, 100);
    } else {
      // Adding 0.9 rounds up unless the excess is below a tenth: 2.32 gives 3, 2.05 gives 2.
      const int p = static_cast<int>(1.0 / r + 0.9);
      if (p > 1 && result < Even_Up(p)) result = Even_Up(p);
    }
  }
  // Graded pieces.
  if (L > v) {
    const double r = std::max(v, lmin) / L;
    int listed = 0;
    if (r < 0.01) {
      listed = Graded(L, 0.01 * L, 6);
    } else {
      const int p = static_cast<int>(1.0 / r + 0.9);
      if (p <= 5)
        result = std::max(result, p);
      else if (p <= 8)
        listed = Graded(L, std::min(L / p, L / 7.0), 4);
      else
        listed = Graded(L, std::min(L / p, L / 13.0), 6);
    }
    // The equal count is still returned beside the list.
    if (listed) {
      if (count) *count = listed;
      if (list) *list = g_subdiv.pieces;
    }
  }
  return result;
}
