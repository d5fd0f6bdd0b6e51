/*
 * Checks a plated section, a tube or bar, or a rectangle against its plastic resistance. Eval_TSV
 * makes one pass: it turns the forces into the section's axes and hands them to a routine for the
 * shape, where shear comes first because it can lower the strength left for the rest. Calc_TSV
 * then scales the forces by a common factor until the utilisation lies just below 1, since values
 * measured at fixed companion forces need not grow in proportion to the load. The search uses the
 * caller's record as scratch, so the unscaled forces are evaluated again at the end.
 */
#include "tarvextr/steelcheck/tsv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTsvInvSqrt3 = 0.5773502691896258;
constexpr double kTsvSqrt3 = 1.732050807568877;
constexpr double kTsvDegenerate = 1000.0;

// Utilisation of x within [lo, hi] measured from the middle of the range;
// an empty range gives 1000.
double Tsv_Centred(double x, double lo, double hi) {
  // For the range −100 to 300 and x = 200 the middle is 100 and the half-width 200, so the result
  // is 100/200 = 0.5; beyond either end it exceeds 1.
  const double c = (lo + hi) / 2;
  const double dlo = lo - c, dhi = hi - c, d = x - c;
  if (d < dlo) return dlo < 0 ? d / dlo : kTsvDegenerate;
  if (d > dhi) return dhi > 0 ? d / dhi : kTsvDegenerate;
  if (d <= 0 && dlo < 0) return d / dlo;
  if (d >= 0 && dhi > 0) return d / dhi;
  return kTsvDegenerate;
}

// Shear stress of a plate from its shear force and its torsion moment.
double Tsv_Plate_Tau(double v, double mxp, double w, double t) {
  const double torsion_modulus = (2 * w - t) * t * t;
  // Torsion of 100 on a 20 × 1 plate gives tau_t = 200/39. Without shear the returned sum is
  // 400/39, the fully yielded thin rectangle; without torsion it is |tau_v|.
  const double tau_t = torsion_modulus != 0 ? 2 * std::fabs(mxp) / torsion_modulus : 0;
  const double area = w * t;
  const double tau_v = area != 0 ? v / area : 0;
  return tau_t + std::sqrt(tau_v * tau_v + tau_t * tau_t);
}

struct TsvFlangeLimits {
  double u = 0, nmin = 0, nmax = 0;
};

// A flange under lateral bending: its utilisation and, when it holds, the
// range of its normal force.
TsvFlangeLimits Tsv_Flange(double b, double t, double rho, double y, double msa, double fy) {
  TsvFlangeLimits r;
  // e is the plate's offset from the reference point in half-widths, and m the moment in units of
  // the plate's plastic moment b·npl/4. A zero npl makes m 0 and avoids the division.
  const double e = b != 0 ? 2 * y / b : 0;
  const double npl = rho * b * t * fy;
  const double m = b * npl / 4 != 0 ? 4 * msa / (b * npl) : 0;
  const double x = 1 + e * e;
  r.u = std::fabs(m) / x;
  // Past this point |m| ≤ x, so the roots below have non-negative arguments; a failing flange goes
  // back with both limits 0.
  if (r.u > 1) return r;
  // A centred plate (e = 0) with m = 0.36 gets √0.64, so its range is ±0.8·npl. With an offset the
  // range is lopsided, because the normal force itself makes a moment about the reference point.
  r.nmin = m < 2 * e ? (e - std::sqrt(x + m)) * npl : -(std::sqrt(x - m) + e) * npl;
  r.nmax = -m < 2 * e ? (std::sqrt(x - m) - e) * npl : (std::sqrt(x + m) + e) * npl;
  return r;
}

struct TsvForces {
  double n, vy, vz, mxp, my, mz, mxs, b;  // principal system
  double my_r, mz_r;                      // about the reference point
};

void Tsv_Plates(const TsvForces& f, double fy, const TSV_Querschnitt& q, TSV_Ergebnis& r) {
  // From here on coordinates count from (yR, zR), the point that my_r and mz_r refer to.
  const double yo = q.yo - q.yR, zo = q.zo - q.zR, yu = q.yu - q.yR, zu = q.zu - q.zR;
  const double yS = q.yS - q.yR, yM = q.yM - q.yR, zM = q.zM - q.zR;
  const bool upper = q.to > 0 && q.bo > 0, lower = q.tu > 0 && q.bu > 0, web = q.ts > 0 && q.hs > 0;
  const double ao = upper ? q.bo * q.to : 0, au = lower ? q.bu * q.tu : 0, as = web ? q.hs * q.ts : 0;
  const double a_sum = ao + au + as;
  const double cn = a_sum != 0 ? -(ao * yo * zo + au * yu * zu) / a_sum : 0;
  if (upper) r.status |= kTsvUpperFlange;
  if (lower) r.status |= kTsvLowerFlange;
  if (web) r.status |= kTsvWeb;
  const double it_o = ao * q.to * q.to / 3, it_u = au * q.tu * q.tu / 3, it_s = as * q.ts * q.ts / 3;
  const double it = it_o + it_u + it_s;
  const double kt = it != 0 ? 1 / it : 0;
  const double yc = a_sum != 0 ? (ao * yo + au * yu + as * (q.ys - q.yR)) / a_sum : 0;
  const double zc = a_sum != 0 ? (ao * zo + au * zu + as * (q.zs - q.zR)) / a_sum : 0;
  // Without a web and at least one flange the record keeps its plate bits but lacks kTsvApplied,
  // which makes Calc_TSV return without a search.
  if (!web || (!upper && !lower)) return;
  r.status |= kTsvApplied;

  // Moments about the reference point with the normal force placed at the plates' own centroid:
  // mz_c works out as mz − n·yc and my_c as my + n·zc.
  const double mz_c = f.mz_r - f.n * (yc - yS);
  const double my_c = f.my + f.n * zc;
  double vo = 0, vu = 0, msa_o = 0, msa_u = 0;
  if (upper && lower) {
    const double a = zu - zo;
    if (a != 0) {
      const double mt = yM * f.vz - zM * f.vy + f.mxs;
      const double mb = f.b + cn * f.n + yM * f.my + zM * f.mz;
      // The two flange shears add up to f.vy and balance the torque mt. With zo = −10, zu = 10, vy
      // = 30 and mt = 100, vo = 400/20 = 20 and vu = −(100 − 300)/20 = 10. The flange moments
      // share mz_c and mb in the same way.
      vo = (mt + zu * f.vy) / a;
      vu = -(mt + zo * f.vy) / a;
      msa_o = (zu * mz_c - mb) / a;
      msa_u = (mb - zo * mz_c) / a;
    }
  } else if (upper) {
    vo = f.vy;
    msa_o = mz_c;
  } else {
    vu = f.vy;
    msa_u = mz_c;
  }
  r.Vo = vo;
  r.Vu = vu;
  r.Vs = f.vz;
  r.Mxp_o = f.mxp * kt * it_o;
  r.Mxp_u = f.mxp * kt * it_u;
  r.Mxp_s = f.mxp * kt * it_s;
  r.MSa_o = msa_o;
  r.MSa_u = msa_u;
  r.N = f.n;
  r.My_c = my_c;
  r.My_s = my_c - f.n * zc;

  // Shear and torsion of each plate, and the yield strengths they leave.
  const double tau_o = upper ? Tsv_Plate_Tau(vo, r.Mxp_o, q.bo, q.to) : 0;
  const double tau_u = lower ? Tsv_Plate_Tau(vu, r.Mxp_u, q.bu, q.tu) : 0;
  const double tau_s = Tsv_Plate_Tau(r.Vs, r.Mxp_s, q.hs, q.ts);
  const double tau_r = fy * kTsvInvSqrt3;
  double rho_o = 1, rho_u = 1, rho_s = 1;
  if (tau_r != 0) {
    r.U_tau_o = tau_o * kTsvSqrt3 / fy;
    r.U_tau_u = tau_u * kTsvSqrt3 / fy;
    r.U_tau_s = tau_s * kTsvSqrt3 / fy;
    r.U_tau = std::max({r.U_tau_o, r.U_tau_u, r.U_tau_s});
    r.fy = fy;
    r.tauR = tau_r;
    // Returning here keeps the roots below real, and the values set so far remain for
    // Tsv_Search_U. A shear utilisation of 0.6 leaves rho = 0.8 of the yield strength.
    if (r.U_tau > 1) return;
    rho_o = std::sqrt(1 - r.U_tau_o * r.U_tau_o);
    rho_u = std::sqrt(1 - r.U_tau_u * r.U_tau_u);
    rho_s = std::sqrt(1 - r.U_tau_s * r.U_tau_s);
  } else {
    r.U_tau = r.U_tau_o = r.U_tau_u = r.U_tau_s = 0;
  }
  r.status |= kTsvShearPassed;
  r.rho_o = rho_o;
  r.rho_u = rho_u;
  r.rho_s = rho_s;

  // Lateral bending of the flanges.
  const TsvFlangeLimits lo = upper ? Tsv_Flange(q.bo, q.to, rho_o, yo, msa_o, fy) : TsvFlangeLimits{};
  const TsvFlangeLimits lu = lower ? Tsv_Flange(q.bu, q.tu, rho_u, yu, msa_u, fy) : TsvFlangeLimits{};
  r.U_MS_o = lo.u;
  r.U_MS_u = lu.u;
  r.U_MS = std::max(lo.u, lu.u);
  if (r.U_MS > 1) return;
  r.status |= kTsvFlangesPassed;
  r.No_min = lo.nmin;
  r.No_max = lo.nmax;
  r.Nu_min = lu.nmin;
  r.Nu_max = lu.nmax;

  // Normal force.
  const double nspl = fy * as * rho_s;
  r.Ns_min = -nspl;
  r.Ns_max = nspl;
  r.Nmin = lo.nmin + lu.nmin - nspl;
  r.Nmax = lo.nmax + lu.nmax + nspl;
  r.U_N = Tsv_Centred(f.n, r.Nmin, r.Nmax);
  if (r.U_N > 1) return;

  // Major moment: flanges at their limits, the web takes the rest and adds
  // its bending reserve while not fully yielded.
  const double n = f.n, h4 = q.hs / 4;
  // Web moment left beside a web normal force nw, nspl·hs/4·(1 − (nw/nspl)²). With nspl = 200, hs
  // = 40 and nw = 100 it is 1500 out of 2000.
  auto reserve = [&](double nw) { return (nspl * nspl - nw * nw) * h4 / nspl; };
  double mmin, mmax;
  // Upper flange at nmax, lower at nmin, the web takes the rest. Were that below −nspl, the web
  // stays at −nspl and the upper flange gives way; were it nspl or more, the web stays at nspl and
  // the lower flange gives way. With flange limits ±300, zo = −20, zu = 20, nspl = 200, hs = 40
  // and n = 100, the middle case gives −12000 − 1500 = −13500.
  if (lo.nmax + lu.nmin - nspl > n)
    mmin = (n + nspl - lu.nmin) * zo + lu.nmin * zu;
  else if (lo.nmax + lu.nmin + nspl > n)
    mmin = lo.nmax * zo + lu.nmin * zu - reserve(n - lo.nmax - lu.nmin);
  else
    mmin = lo.nmax * zo + (n - lo.nmax - nspl) * zu;
  // Mirror of the block above, with the upper flange at nmin, the lower at nmax and the reserve
  // added.
  if (lo.nmin + lu.nmax - nspl > n)
    mmax = lo.nmin * zo + (n + nspl - lo.nmin) * zu;
  else if (lo.nmin + lu.nmax + nspl > n)
    mmax = lo.nmin * zo + lu.nmax * zu + reserve(n - lo.nmin - lu.nmax);
  else
    mmax = (n - lu.nmax - nspl) * zo + lu.nmax * zu;

  // Flanges inside the web height: the web's neutral axis through the
  // flange's centre.
  struct Side {
    double z, nmin, nmax;
  };
  const Side sides[2] = {{zo, lo.nmin, lo.nmax}, {zu, lu.nmin, lu.nmax}};
  bool inside_any = false;
  for (int i = 0; i < 2; ++i) {
    const Side& s = sides[i];
    const Side& other = sides[1 - i];
    if (!(std::fabs(2 * s.z) < 0.99999 * q.hs)) continue;
    inside_any = true;
    // Web normal force when its stress changes sign at the flange's height: hs = 40, z = −10 and
    // nspl = 200 give −100. The flange then lies on the neutral axis and may be partly used, so
    // its force follows from equilibrium and counts only within its limits.
    const double x = 2 * s.z * nspl / q.hs;
    for (const double n_other : {other.nmin, other.nmax}) {
      const double nf = n - x - n_other;
      if (nf >= s.nmin && nf <= s.nmax) mmin = std::min(mmin, nf * s.z + n_other * other.z - reserve(x));
    }
    for (const double n_other : {other.nmin, other.nmax}) {
      const double nf = n + x - n_other;
      if (nf >= s.nmin && nf <= s.nmax) mmax = std::max(mmax, nf * s.z + n_other * other.z + reserve(-x));
    }
  }
  if (inside_any) {
    for (const double n_o : {lo.nmin, lo.nmax})
      for (const double n_u : {lu.nmin, lu.nmax}) {
        const double nw = n - n_o - n_u;
        // The web could not carry this remainder, and the reserve would turn negative.
        if (std::fabs(nw) > nspl) continue;
        const double m0 = n_o * zo + n_u * zu, mw = reserve(nw);
        mmin = std::min(mmin, m0 - mw);
        mmax = std::max(mmax, m0 + mw);
      }
  }
  r.Mmin = mmin;
  r.Mmax = mmax;
  // The same shift by −n·zc that My_s received, so moment and limits refer to the same point.
  r.My_s_min = mmin - n * zc;
  r.My_s_max = mmax - n * zc;
  r.U_My = Tsv_Centred(r.My_s, r.My_s_min, r.My_s_max);
  r.status |= kTsvShearPassed | kTsvFlangesPassed | kTsvNormalPassed | kTsvMomentChecked | kTsvApplied |
              kTsvUtilisation;
  r.U = std::max({r.U_My, r.U_N, r.U_MS, std::max(r.U_tau, 0.0)});
}

void Tsv_Tube(const TsvForces& f, double fy, const TSV_Querschnitt& q, TSV_Ergebnis& r) {
  if (!(q.ts > 0 && q.hs > 0 && (q.hs - q.ts) / 2 > 0)) return;
  r.status = kTsvApplied | kTsvWeb | kTsvTube;
  const double v = std::hypot(f.vy, f.vz);
  const double m = std::hypot(f.my_r, f.mz_r);
  r.Vs = v;
  r.Mxp_s = f.mxp;
  r.N = f.n;
  r.My_c = r.My_s = m;
  // hs is the outer diameter; a wall of hs/2 makes inner 0, a solid bar.
  const double outer = q.hs / 2, inner = outer - q.ts;
  const double a2 = outer * outer - inner * inner;
  const double a3 = outer * outer * outer - inner * inner * inner;
  // The ring's area is π·a2, so the shear force acts on 2/π of it. The torsion term divides by the
  // plastic modulus 2π/3·a3, 0.4774… being 3/(2π).
  double tau = a2 != 0 ? 0.5 * v / a2 : 0;
  if (2.0943951023931953 * a3 != 0) tau += std::fabs(f.mxp) * 0.477464829275686 / a3;
  double rho = 1;
  const double tau_r = kTsvInvSqrt3 * fy;
  if (tau_r != 0) {
    r.U_tau_s = r.U_tau = tau * kTsvSqrt3 / fy;
    r.fy = fy;
    r.tauR = tau_r;
    if (r.U_tau > 1) return;
    rho = std::sqrt(1 - r.U_tau * r.U_tau);
  } else {
    r.U_tau_s = r.U_tau = r.U_tau_o = r.U_tau_u = 0;
  }
  r.status = kTsvShearPassed | kTsvApplied | kTsvWeb | kTsvTube;
  r.rho_s = rho;
  const double npl = fy * 3.141592653589793 * a2 * rho;
  r.Ns_min = r.Nmin = -npl;
  r.Ns_max = r.Nmax = npl;
  r.U_N = std::fabs(f.n) / npl;
  if (r.U_N > 1) return;
  const double mpl = fy * 1.3333333333333333 * a3 * rho;
  // At U_N = 0.5 the limit is sin 45° ≈ 0.707 of mpl.
  const double mlim = mpl * std::sin((1 - r.U_N) * 1.5707963267948966);
  r.Mmin = r.My_s_min = -mlim;
  r.Mmax = r.My_s_max = mlim;
  const double ratio = m / mpl;
  // Inverts the sine of the limit above: a ratio of 0.707 gives 0.5, and with U_N = 0.5 the sum is
  // 1, exactly at the limit. asin is undefined above 1, so there the ratio itself is used.
  const double angle = ratio <= 1 ? 0.6366197723675814 * std::asin(ratio) : ratio;
  r.U_My = std::max(ratio, angle + r.U_N);
  r.status = kTsvShearPassed | kTsvFlangesPassed | kTsvNormalPassed | kTsvMomentChecked | kTsvApplied | kTsvWeb |
             kTsvTube | kTsvUtilisation;
  r.U = std::max({r.U_My, r.U_N, std::max(r.U_tau, 0.0)});
}

void Tsv_Rectangle(const TsvForces& f, double fy, const TSV_Querschnitt& q, TSV_Ergebnis& r) {
  if (!(q.ts > 0 && q.hs > 0)) return;
  const double v = std::hypot(f.vy, f.vz);
  r.Vs = v;
  r.Mxp_s = f.mxp;
  r.N = f.n;
  r.MSa_o = r.MSa_u = f.mz_r;
  r.My_c = r.My_s = f.my_r;
  const bool upright = q.hs >= q.ts;
  // b is the longer side whichever way the section stands, because (2b − t)·t² needs t as the
  // thickness; m1 is the moment that bends along b.
  const double b = upright ? q.hs : q.ts, t = upright ? q.ts : q.hs;
  const double m1 = upright ? f.my_r : f.mz_r, m2 = upright ? f.mz_r : f.my_r;
  const double area = b * t;
  const double tau_v = area != 0 ? v / area : 0;
  const double torsion_modulus = (2 * b - t) * t * t;
  const double tau_t = torsion_modulus != 0 ? 2 * std::fabs(f.mxp) / torsion_modulus : 0;
  const double u_tau =
      kTsvInvSqrt3 * fy != 0 ? (std::sqrt(tau_v * tau_v + tau_t * tau_t) + tau_t) * kTsvSqrt3 / fy : 0;
  r.status = kTsvShearPassed | kTsvFlangesPassed | kTsvNormalPassed | kTsvMomentChecked | kTsvApplied |
             kTsvRectangle | kTsvWeb | kTsvUtilisation;
  r.U_tau_s = r.U_tau = u_tau;
  r.fy = fy;
  r.tauR = kTsvInvSqrt3 * fy;
  r.rho_s = 1.0;
  const double npl = fy * area;
  r.Ns_min = r.Nmin = -npl;
  r.Ns_max = r.Nmax = npl;
  r.U_N = std::fabs(f.n) / npl;
  const double r1 = std::fabs(m1) * 0.5 / (npl * b / 4);
  // Solves (U_N/u)² + m/u = 1 for u, where m = 2·r1 is the moment over its plastic value: U_N =
  // 0.6 and m = 0.64 give 0.32 + 0.68 = 1. u2 repeats this with u1 in place of U_N.
  const double u1 = r1 + std::sqrt(r1 * r1 + r.U_N * r.U_N);
  const double r2 = std::fabs(m2) * 0.5 / (npl * t / 4);
  const double u2 = r2 + std::sqrt(r2 * r2 + u1 * u1);
  // Each term grows in proportion to the load, and so does U; this is why Eval_TSV reports a
  // search as not useful for this class.
  r.U = std::sqrt(u2 * u2 + u_tau * u_tau);
  r.U_My = upright ? u1 : u2;
  r.U_MS = upright ? u2 : u1;
}

}  // namespace

int Eval_TSV(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const TSV_Querschnitt* section,
             TSV_Ergebnis* result, int* search_useful) {
  if (!result) {
    if (search_useful) *search_useful = 1;
    return 0;
  }
  *result = TSV_Ergebnis{};
  if (search_useful) *search_useful = 1;
  // Missing input still leaves a blank record and returns 1; 0 is kept for a null result.
  if (!forces || !parameters || !section) return 1;
  const TSV_Querschnitt& q = *section;
  TsvForces f{forces->N, forces->Vy, forces->Vz, forces->Mxp, forces->My, forces->Mz, forces->Mxs, forces->B, 0, 0};
  if (q.alpha != 0) {
    const double c = std::cos(q.alpha), s = std::sin(q.alpha);
    // Reads from *forces and not from f, as f.vy is already overwritten when f.vz is formed.
    f.vy = c * forces->Vy - s * forces->Vz;
    f.vz = s * forces->Vy + c * forces->Vz;
    f.my = c * forces->My - s * forces->Mz;
    f.mz = s * forces->My + c * forces->Mz;
  }
  f.my_r = f.my + f.n * (q.zS - q.zR);
  f.mz_r = f.mz - f.n * (q.yS - q.yR);
  const double fy = parameters->fy;
  switch (q.klasse) {
    case kTsvClassT:
    case kTsvClassI:
      Tsv_Plates(f, fy, q, *result);
      break;
    case kTsvClassTube:
    case kTsvClassBar:
      Tsv_Tube(f, fy, q, *result);
      break;
    case kTsvClassRectangle:
      if (search_useful) *search_useful = 0;
      Tsv_Rectangle(f, fy, q, *result);
      break;
    default:
      break;
  }
  return 1;
}

namespace {

constexpr int kTsvChecksDone = kTsvShearPassed | kTsvFlangesPassed | kTsvNormalPassed | kTsvMomentChecked;
// Middle of the band in Tsv_In_Band, so a residual within ±0.0025 means the same as lying in that
// band.
constexpr double kTsvTarget = 0.9975;
constexpr int kTsvMaxSteps = 100;

bool Tsv_Complete(const TSV_Ergebnis& r) { return (r.status & kTsvChecksDone) == kTsvChecksDone; }

// The utilisation the search measures: U of a complete evaluation, else the
// largest partial one.
double Tsv_Search_U(const TSV_Ergebnis& r) {
  if (Tsv_Complete(r) && r.U >= 0) return r.U;
  // A pass stopped by shear may have no more than U_tau = 1.3 to offer, which is enough to send
  // the search downwards.
  return std::max({r.U_My, r.U_N, r.U_MS, r.U_tau, 0.0});
}

bool Tsv_In_Band(double u) { return u >= 0.995 && u <= 1; }

struct TsvSearch {
  const TSV_Schnittgroessen& f;
  const TSV_Parameter* p;
  const TSV_Querschnitt* q;
  TSV_Ergebnis* r;

  double Eval_Scaled(double c, bool* complete) const {
    const TSV_Schnittgroessen s{c * f.N, c * f.Vy, c * f.Vz, c * f.Mxp, c * f.My, c * f.Mz, c * f.Mxs, c * f.B};
    Eval_TSV(&s, p, q, r, nullptr);
    if (complete) *complete = Tsv_Complete(*r);
    return Tsv_Search_U(*r);
  }
};

enum class TsvOutcome { kNone, kAccepted, kLower };

// Between the lower and the upper point: U then falls below the upper and
// rises above the lower point by interpolation.
TsvOutcome Tsv_Fallback(const TsvSearch& s, double* c_lo, double* u_lo, double c_hi, double u_hi) {
  for (int i = 0; i < kTsvMaxSteps; ++i) {
    // Linear interpolation to U = 1: the points (1, 0.5) and (2, 1.5) give t = 0.5 and c = 1.5.
    // u_hi is above 1 and u_lo is not, so the divisor is positive; the clamp keeps the step off
    // both ends.
    const double t = std::clamp((1 - *u_lo) / (u_hi - *u_lo), 0.02, 0.98);
    double c = *c_lo + (c_hi - *c_lo) * t;
    if (!(c > std::min(*c_lo, c_hi) && c < std::max(*c_lo, c_hi))) c = (*c_lo + c_hi) / 2;
    bool complete = false;
    const double u = s.Eval_Scaled(c, &complete);
    // A value outside the two known ones means U does not rise steadily here; the best lower point
    // stays in *c_lo for the caller.
    if (!complete || u <= *u_lo || u >= u_hi) break;
    if (u <= 1)
      *c_lo = c, *u_lo = u;
    else
      c_hi = c, u_hi = u;
    if (Tsv_In_Band(*u_lo)) return TsvOutcome::kAccepted;
  }
  return TsvOutcome::kLower;
}

// Brent's root search of the objective in [a, b]; the accepted factor in *c.
bool Tsv_Brent(const TsvSearch& s, double a, double b, double* c_out) {
  TSV_Laststeigerung ctx{&s.f, s.p, s.q, s.r, kTsvTarget};
  int error = 0;
  double fa = TSV_Laststeigerung_Residuum(&ctx, &error, a);
  // An incomplete evaluation has no comparable residual; giving up sends Tsv_Refine to
  // Tsv_Fallback.
  if (error) return false;
  if (std::fabs(fa) <= 0.0025) return *c_out = a, true;
  double fb = TSV_Laststeigerung_Residuum(&ctx, &error, b);
  if (error) return false;
  if (std::fabs(fb) <= 0.0025) return *c_out = b, true;
  double c = a, fc = fa, d = b - a, e = d;
  for (int i = 0; i < kTsvMaxSteps; ++i) {
    // Keeps the root between b and c: when both residuals have the same sign, c goes back to the
    // previous point a. The swap below then makes b the point with the smaller residual.
    if ((fb > 0) == (fc > 0)) c = a, fc = fa, d = e = b - a;
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double tol = 2e-12 * std::fabs(b) + 5e-13;
    const double m = (c - b) / 2;
    // The bracket has closed without a value in the band, as happens where U jumps across it.
    if (std::fabs(m) <= tol) return false;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      double p, q;
      // Two distinct points allow a secant step, three an inverse quadratic one; p/q is the step
      // from b.
      const double sr = fb / fa;
      if (a == c) {
        p = 2 * m * sr;
        q = 1 - sr;
      } else {
        const double qa = fa / fc, rb = fb / fc;
        p = sr * (2 * m * qa * (qa - rb) - (b - a) * (rb - 1));
        q = (qa - 1) * (rb - 1) * (sr - 1);
      }
      if (p > 0)
        q = -q;
      else
        p = -p;
      // The step is taken only if it stays within three quarters of the way to c and below half
      // the step before last; otherwise the bracket is halved.
      if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    } else {
      d = e = m;
    }
    a = b, fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = TSV_Laststeigerung_Residuum(&ctx, &error, b);
    if (error) return false;
    if (std::fabs(fb) <= 0.0025) return *c_out = b, true;
  }
  return false;
}

TsvOutcome Tsv_Refine(const TsvSearch& s, double* c_lo, double* u_lo, double c_hi, double u_hi, double* c) {
  // u_hi lies above the target, so this holds when u_lo does not; without a sign change Brent's
  // method has nothing to enclose.
  const bool brackets = (*u_lo - kTsvTarget) * (u_hi - kTsvTarget) <= 0;
  if (brackets && Tsv_Brent(s, *c_lo, c_hi, c)) return TsvOutcome::kAccepted;
  const TsvOutcome o = Tsv_Fallback(s, c_lo, u_lo, c_hi, u_hi);
  if (o == TsvOutcome::kAccepted) *c = *c_lo;
  return o;
}

TsvOutcome Tsv_Increase(const TsvSearch& s, double* c_lo, double* u_lo, double* c) {
  double c_cur = *c_lo, u_cur = *u_lo, c_hi = 0;
  bool upper = false;
  for (int i = 0; i < kTsvMaxSteps; ++i) {
    // From c = 1 and U = 0.5 the next try is 1.1/0.5 = 2.2, a tenth past the expected limit; a
    // factor already at 1/U or beyond is doubled. Once an upper bound is known, the middle is
    // taken.
    const double w = upper ? (*c_lo + c_hi) / 2 : (u_cur > 0 && c_cur < 1 / u_cur ? 1.1 / u_cur : 2 * c_cur);
    bool complete = false;
    const double u = s.Eval_Scaled(w, &complete);
    if (u > 1 && complete) return Tsv_Refine(s, c_lo, u_lo, w, u, c);
    // Failed before the evaluation was complete: the factor is a bound, but its U is no use for
    // Tsv_Refine, so the interval is halved instead.
    if (u > 1) {
      c_hi = w;
      upper = true;
    } else if (u > *u_lo) {
      if (u >= 0.995) return *c = w, TsvOutcome::kAccepted;
      *c_lo = w, *u_lo = u;
    }
    c_cur = w, u_cur = u;
  }
  return TsvOutcome::kLower;
}

}  // namespace

double TSV_Laststeigerung_Residuum(const TSV_Laststeigerung* context, int* error, double c) {
  if (error) *error = 0;
  if (!context || !context->result || !context->forces) {
    if (error) *error = 1;
    return 10.0;
  }
  const TsvSearch s{*context->forces, context->parameters, context->section, context->result};
  bool complete = false;
  s.Eval_Scaled(c, &complete);
  if (!complete) {
    if (error) *error = 1;
    return 10.0;
  }
  const TSV_Ergebnis& r = *context->result;
  const double u = r.U >= 0 ? r.U : std::max({r.U_My, r.U_N, r.U_MS, r.U_tau, 0.0});
  return u - context->target;
}

int Calc_TSV(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const TSV_Querschnitt* section,
             TSV_Ergebnis* result) {
  if (!result) return 0;
  int search_useful = 1;
  Eval_TSV(forces, parameters, section, result, &search_useful);
  if (!forces || !parameters || !section || !(result->status & kTsvApplied)) return 1;
  const double u0 = Tsv_Search_U(*result);
  const bool first_complete = Tsv_Complete(*result);
  if (!search_useful || u0 <= 0.005 || Tsv_In_Band(u0)) return 1;

  const TsvSearch s{*forces, parameters, section, result};
  TsvOutcome outcome = TsvOutcome::kNone;
  double c = 0, c_lo = 0, u_lo = 0;
  if (u0 > 1) {
    // Decreasing the load until it holds.
    bool upper = first_complete;
    double c_hi = 1, u_hi = u0, cur = 1, d = u0;
    for (int i = 0; i < kTsvMaxSteps && outcome == TsvOutcome::kNone; ++i) {
      // From c = 1 and U = 1.5 the next try is 0.9/1.5 = 0.6, a tenth below the expected limit. If
      // that still gives 1.2, 0.6 is already under 1/1.2 and is halved.
      cur = d > 0 && cur > 1 / d ? 0.9 / d : cur / 2;
      bool complete = false;
      const double u = s.Eval_Scaled(cur, &complete);
      if (u <= 1) {
        c_lo = cur, u_lo = u;
        if (u >= 0.995)
          c = cur, outcome = TsvOutcome::kAccepted;
        else if (upper)
          outcome = Tsv_Refine(s, &c_lo, &u_lo, c_hi, u_hi, &c);
        else
          outcome = Tsv_Increase(s, &c_lo, &u_lo, &c);
        break;
      }
      if (upper && complete && u < u_hi) c_hi = cur, u_hi = u;
      d = u;
    }
  } else {
    c_lo = 1, u_lo = u0;
    outcome = Tsv_Increase(s, &c_lo, &u_lo, &c);
  }
  if (outcome == TsvOutcome::kLower && Tsv_In_Band(u_lo)) c = c_lo, outcome = TsvOutcome::kAccepted;

  // The record describes the unscaled forces, U combined with the factor.
  Eval_TSV(forces, parameters, section, result, nullptr);
  if (outcome == TsvOutcome::kAccepted && c > 0) {
    const double f = 1 / c;
    if (result->status & kTsvUtilisation) {
      // c = 0.8 gives f = 1.25, which replaces a U of 1.4; c = 1.25 gives 0.8, which raises a U of
      // 0.6.
      if (result->U <= 1)
        result->U = std::max(result->U, f);
      else if (f > 1)
        result->U = f;
    } else if (f > 1) {
      // The unscaled pass stopped early and left no overall U, so the load factor supplies it.
      result->U = f;
      result->status |= kTsvUtilisation;
    }
  } else if (outcome == TsvOutcome::kLower && c_lo > 0 && (result->status & kTsvUtilisation)) {
    // No factor in the band was found, so the reciprocal of the best factor known to hold is used,
    // and it can only raise U.
    result->U = std::max(result->U, 1 / c_lo);
  }
  if (result->U > 990000) std::printf("tsv: result->U > 0.99e6\n");
  return 1;
}
