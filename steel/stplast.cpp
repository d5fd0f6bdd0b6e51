// Plastic cross-section check to EN 1993-1-1, 6.2 on the description's values.
#include <algorithm>
#include <cmath>

#include "itools/olipara.h"
#include "itools/olipict.h"
#include "steel/stec3.h"
#include "steel/stklasse.h"
#include "steel/sttext.h"

namespace {

// Takes a utilisation just above 1 as exactly 1, so that rounding does not fail a fully used
// section: 1.0005 becomes 1 and passes, 1.002 stays and fails.
double Cap_Pl(double u) { return u > 1 && u < 1.001 ? 1.0 : u; }

const char* Sign_Pl(double a) { return Oli_Compare_Text(static_cast<float>(a), 1.0f); }

// Has no tolerance of its own; the values handed in have been through Cap_Pl before.
const char* Verdict_Pl(double u) { return u > 1 ? Get_Tragfaehigkeit_Nicht() : Get_Nachweis_Erbracht(); }

// Reduction factor for shear, EN 1993-1-1 6.2.8(3).
double Rho(double V, double VRd) {
  // Up to half the resistance there is no reduction. V = 0.75·VRd gives r = 0.5 and a factor of
  // 0.25, V = VRd gives 1. A resistance of 0 also returns 0; that case shows up as a shear
  // utilisation of 99 instead.
  if (VRd <= 0 || std::fabs(V) <= 0.5 * VRd) return 0.0;
  const double r = 2 * std::fabs(V) / VRd - 1;
  return r * r;
}

// Writes one check line: fmt must take the line start as its first argument and one double as its
// second, then utilisation, sign and verdict follow. Without a stream it does nothing, so the
// calls need no test of their own.
struct Writer {
  FILE* s;
  const char* lp;
  void Check(const char* fmt, double value, double u) const {
    if (!s) return;
    Oli_Para_Printf(s, fmt, lp, value);
    Oli_Para_Printf(s, " = %.3lf  %s  1  %s╬r\n", u, Sign_Pl(u), Verdict_Pl(u));
  }
};

}  // namespace

// The exponent of biaxial bending of a rectangular hollow section,
// EN 1993-1-1 (6.42): 1.66/(1 − 1.13·n²), at most 6.
double Calc_Biegeexponent_Rechteck(double n) {
  // From n of about 0.94 on, q is no longer positive and the quotient would be negative or
  // infinite, so the upper limit is returned directly. n = 0.5 gives q = 0.7175 and an exponent of
  // 2.31.
  const double q = 1 - 1.13 * n * n;
  return q <= 0 ? 6.0 : std::min(1.66 / q, 6.0);
}

// Forces come in N, moments in Nmm. Returns 2 when the check cannot be made and 0 otherwise, so 0
// does not mean that the section passes; that is read from U. The stages build on each other:
// torsion lowers the shear resistances, shear lowers the area and the plastic moduli, and normal
// force then lowers the bending resistances.
int EC3_Plastischer_Nachweis(const Querschnittsbeschreibung* d, double gM0, int with_utilisation, double N,
                             double My, double Mz, double Vy, double Vz, double Tt, double Tw, double B,
                             EC3_Plastisch_Ergebnis* out, FILE* stream, int level) {
  EC3_Plastisch_Ergebnis r{};
  // Cleared before the first return, so a refused check or one without actions leaves zeros in out
  // and no old results.
  if (out) *out = r;
  if (!d) return 2;
  FILE* s = level >= 1 ? stream : nullptr;
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* dot = Get_Stahl_Malpunkt();
  auto clip = [](double& v, double tol) {
    if (std::fabs(v) < tol) v = 0;
  };
  clip(N, 10), clip(Vy, 10), clip(Vz, 10), clip(My, 100), clip(Mz, 100), clip(Tt, 100), clip(Tw, 100), clip(B, 1000);
  bool zero = true;
  for (double f : {N, My, Mz, Vy, Vz, Tt, Tw, B})
    if (std::fabs(f) >= 0.001) zero = false;
  // Without with_utilisation the run goes on even with no actions, because the resistances are
  // still to be printed.
  if (with_utilisation && zero) {
    if (s) Oli_Para_Printf(s, "%sSchnittgrößen = 0: Nachweis nicht erforderlich\n", lp);
    return 0;
  }
  const uint32_t shape = d->shape;
  const bool I = Is_I_Querschnitt(shape) != 0;
  const bool rohr = shape == kQfRohr, rechteck = shape == kQfRechteck, flach = shape == kQfFlach;
  auto refuse = [&](const char* fmt) {
    if (s) Oli_Para_Printf(s, fmt, lp, Get_Marke_Rot());
    return 2;
  };
  if (d->kind == 2) return refuse("%sKX-LIRO-Profil: Berechnung nicht möglich %s\n");
  if (!(I || rohr || rechteck || flach))
    return refuse("%sBerechnung nach EC 3-1-1, 6.2 für dieses Profil nicht möglich %s\n");
  // The formulas below use bo and to for both flanges, as in Af = 2·bf·tf and the lever arm (h −
  // tf)/2, so they hold only for equal flanges.
  if (I && (std::fabs(d->bo - d->bu) > 0.01 || std::fabs(d->to - d->tu) > 0.01))
    return refuse("%sI-Profil mit ungleichen Flanschen: Berechnung nach EC 3-1-1, 6.2 nicht möglich %s\n");
  if (I && (Tw != 0 || B != 0)) return refuse("%sWölbkrafttorsion: Nachweis nach EC 3-1-1, 6.2 nicht möglich %s\n");
  const double fy = d->material.fy;
  double Uct = 0;
  // Needs the separate, signed actions and therefore comes before the tube's resultants are
  // formed. Uct is kept for the overall maximum at the end. Classes above 2 are refused, since the
  // plastic resistances assume class 1 or 2.
  const int cls = Calc_Querschnittsklasse(d, -N, -My, -Mz, gM0, nullptr, nullptr, nullptr, 2, &Uct, nullptr, 0, "");
  const double hw = d->h - d->to - d->tu;
  if (cls > 2 || (I && Write_Schubbeulen(hw, d->tw, fy, nullptr, 0)))
    return refuse("%sNachweis nicht möglich %s\n");
  if (!I && (Tw != 0 || B != 0)) {
    if (s)
      Oli_Para_Printf(s, "%s%s: Wölbkrafttorsion wird nach EC 3-1-1, 6.2.7(7) nicht berücksichtigt.\n", lp,
                      flach ? "Flachstahl" : "Hohlprofil");
    // Set to 0 so that the list of actions printed below does not name them.
    Tw = 0, B = 0;
  }
  if (rohr) {
    const double V = std::sqrt(Vy * Vy + Vz * Vz), M = std::sqrt(My * My + Mz * Mz);
    if (s) {
      Oli_Para_Printf(s, "%sKreis-Hohlprofil:  ", lp);
      Oli_Para_Printf(s, "V = (V╬\\y╬r²+V╬\\z╬r²)╬/1/2╬r = %.2lf kN,  ", V * 0.001);
      Oli_Para_Printf(s, "M = (M╬\\y╬r²+M╬\\z╬r²)╬/1/2╬r = %.2lf kNm\n", M * 1e-6);
    }
    // A round tube has no preferred axis, so the resultants take the place of Vz and My and the
    // rest runs as for one direction: My = 3 and Mz = 4 kNm become My = 5 kNm.
    Vz = V, Vy = 0, My = M, Mz = 0;
  }
  const Writer W{s, lp};
  if (s) {
    Oli_Para_Printf(s, "%splastischer Spannungsnachweis für  ", lp);
    const char* sep = "";
    // sep is empty for the first item printed and a comma afterwards, so left-out actions leave no
    // stray commas.
    auto item = [&](double v, const char* fmt, double f) {
      if (std::fabs(v) <= 0.001) return;
      Oli_Para_Printf(s, fmt, sep, v * f);
      sep = ", ";
    };
    item(N, "%sN = %.2lf kN", 0.001);
    if (rohr) {
      item(My, "%sM = %.2lf kNm", 1e-6);
      item(Vz, "%sV = %.2lf kN", 0.001);
    } else {
      item(My, "%sM╬\\y╬r = %.2lf kNm", 1e-6);
      item(Vz, "%sV╬\\z╬r = %.2lf kN", 0.001);
      item(Mz, "%sM╬\\z╬r = %.2lf kNm", 1e-6);
      item(Vy, "%sV╬\\y╬r = %.2lf kN", 0.001);
    }
    item(Tt, "%sT╬\\t╬r = %.2lf kNm", 1e-6);
    item(Tw, "%sM╬\\ð╬r = %.2lf kNm", 1e-6);
    item(B, "%sB = %.2lf kNm²", 1e-9);
    Oli_Para_Printf(s, "\n");
  }
  const double sq3 = std::sqrt(3.0);
  // mm² times N/mm² gives N: A = 5000 mm² with fy = 235 and gM0 = 1 gives 1175000 N, printed as
  // 1175.00 kN.
  const double Npl = d->A * fy / gM0;
  const double Mply = d->Wply * fy / gM0, Mplz = d->Wplz * fy / gM0;
  const double Vply = d->Avy * fy / (sq3 * gM0), Vplz = d->Avz * fy / (sq3 * gM0);
  if (s) {
    Oli_Para_Printf(s, "%splastische Kenngrößen: ", lp);
    Oli_Para_Printf(s, "%sN╬\\pl,Rd╬r = A%sf╬\\y╬r/└╬\\M0╬r = %.2lf kN\n", lp, dot, Npl * 0.001);
    if (rohr) {
      Oli_Para_Printf(s, "%sM╬\\pl,Rd╬r = W╬\\pl╬r%sf╬\\y╬r/└╬\\M0╬r = %.2lf kNm\n", lp, dot, Mply * 1e-6);
      Oli_Para_Printf(s, "%sV╬\\pl,Rd╬r = A╬\\v╬r%sf╬\\y╬r/(3╬/1/2╬r%s└╬\\M0╬r) = %.2lf kN\n", lp, dot, dot, Vplz * 0.001);
    } else {
      Oli_Para_Printf(s, "%sM╬\\pl,y,Rd╬r = W╬\\pl,y╬r%sf╬\\y╬r/└╬\\M0╬r = %.2lf kNm,  ", lp, dot, Mply * 1e-6);
      Oli_Para_Printf(s, "M╬\\pl,z,Rd╬r = W╬\\pl,z╬r%sf╬\\y╬r/└╬\\M0╬r = %.2lf kNm\n", dot, Mplz * 1e-6);
      Oli_Para_Printf(s, "%sV╬\\pl,y,Rd╬r = A╬\\vy╬r%sf╬\\y╬r/(3╬/1/2╬r%s└╬\\M0╬r) = %.2lf kN,  ", lp, dot, dot,
                      Vply * 0.001);
      Oli_Para_Printf(s, "V╬\\pl,z,Rd╬r = A╬\\vz╬r%sf╬\\y╬r/(3╬/1/2╬r%s└╬\\M0╬r) = %.2lf kN\n", dot, dot, Vplz * 0.001);
    }
  }
  // Torsion: reduction of the shear resistances (6.2.7, (6.26) ... (6.28)).
  double fTy = 1, fTz = 1;
  if (Tt != 0) {
    double Wt;
    if (I) {
      // In an open section the torsional shear stress grows with the plate thickness, so the
      // thickest plate governs.
      Wt = d->IT / std::max({d->tw, d->to, d->tu});
    } else if (rechteck) {
      // Closed box: twice the area inside the wall centre lines times the thinnest wall. 100 × 100
      // × 5 mm gives 2·95·95·5 = 90250 mm³.
      Wt = 2 * (d->h - d->to) * (d->bo - d->tw) * std::min(d->tw, d->to);
    } else if (rohr) {
      Wt = d->h > 0 ? 2 * d->IT / d->h : 0.0;
    } else {
      Calc_Torsion_Rechteck_Stahl(d->tw, d->h, &Wt);
    }
    const double tt = Wt > 0 ? std::fabs(Tt) / Wt : 0.0, tRd = fy / (sq3 * gM0);
    if (s) {
      Oli_Para_Printf(s, "%sTorsion\n", lp);
      Oli_Para_Printf(s, "%sÍ╬\\t,Ed╬r = |T╬\\t,Ed╬r|/%sW╬\\t╬r = %.2lf N/mm²\n", lp, flach ? "min " : "", tt);
    }
    r.U_T = Cap_Pl(tRd > 0 ? tt / tRd : 0.0);
    W.Check("%sÍ╬\\t,Ed╬r/Í╬\\Rd╬r (Í╬\\Rd╬r = %.2lf N/mm²)", tRd, r.U_T);
    // At half the shear strength the open shapes keep √(1 − 0.5/1.25) = 0.775 of their shear
    // resistance, the hollow ones 0.5. The lower limit of 0 keeps the root from a negative
    // argument when torsion alone exceeds the strength.
    const double f = (I || flach) ? std::sqrt(std::max(0.0, 1 - tt / (1.25 * tRd))) : std::max(0.0, 1 - tt / tRd);
    fTy = fTz = f;
    if (s) {
      // (6.26) for I sections and the flat bar, (6.28) for hollow sections.
      if (I || flach)
        Oli_Para_Printf(s, "%sf╬\\T,z╬r = (1 - Í╬\\t,z,Ed╬r/(1.25%sÍ╬\\Rd╬r))╬/1/2╬r = %.3lf\n", lp, dot, f);
      else
        Oli_Para_Printf(s, "%sf╬\\T,z╬r = 1 - Í╬\\t,z,Ed╬r/Í╬\\Rd╬r = %.3lf\n", lp, f);
      Oli_Para_Printf(s, "%sV╬\\z,Rd╬r = V╬\\pl,z,Rd╬r%sf╬\\T,z╬r = %.2lf kN\n", lp, dot, Vplz * f * 0.001);
    }
  }
  const double VyRd = Vply * fTy, VzRd = Vplz * fTz;
  if (s && (Vy != 0 || Vz != 0)) Oli_Para_Printf(s, Tt != 0 ? "%sQuerkraft und Torsion\n" : "%sQuerkraft\n", lp);
  if (Vz != 0) {
    // 99 stands for an action that meets no resistance; it avoids the division by zero and fails
    // the check.
    r.U_Vz = Cap_Pl(VzRd > 0 ? std::fabs(Vz) / VzRd : 99.0);
    W.Check(rohr ? "%s|V╬\\Ed╬r|/V╬\\Rd╬r (V = %.2lf kN)" : "%s|V╬\\z,Ed╬r|/V╬\\z,Rd╬r (V╬\\z╬r = %.2lf kN)",
            std::fabs(Vz) * 0.001, r.U_Vz);
  }
  if (Vy != 0) {
    r.U_Vy = Cap_Pl(VyRd > 0 ? std::fabs(Vy) / VyRd : 99.0);
    W.Check("%s|V╬\\y,Ed╬r|/V╬\\y,Rd╬r (V╬\\y╬r = %.2lf kN)", std::fabs(Vy) * 0.001, r.U_Vy);
  }
  // Reduction for shear (6.2.8).
  const double rz = Rho(Vz, VzRd), ry = Rho(Vy, VyRd);
  if (s && (Vy != 0 || Vz != 0)) {
    Oli_Para_Printf(s, "%sAbminderungsfaktoren:\n", lp);
    if (rz == 0 && ry == 0) {
      Oli_Para_Printf(s, "%s(keine Abminderung)\n", lp);
    } else {
      if (I) Oli_Para_Printf(s, "%sSteg:  z-Ri:  rho = %.3lf,  Flansche:  y-Ri:  rho = %.3lf\n", lp, rz, ry);
      else Oli_Para_Printf(s, "%srho╬\\z╬r = %.3lf,  rho╬\\y╬r = %.3lf\n", lp, rz, ry);
    }
  }
  const double A = d->A;
  double Ared, WVy = d->Wply, WVz = d->Wplz, Aw = 0, Af = 0;
  if (I) {
    const double bf = d->bo, tf = d->to;
    Aw = hw * d->tw, Af = 2 * bf * tf;
    const double zf = (d->h - tf) / 2;
    // The plastic modulus is split into flange and web shares because shear in z weakens only the
    // web and shear in y only the flanges. With a web share of 100 out of 600 cm³ and rz = 0.25,
    // WVy is 575 cm³.
    const double Wply_f = 2 * bf * tf * zf, Wplw = d->Wply - Wply_f, Wplz_f = 2 * bf * tf * bf / 4;
    WVy = d->Wply - rz * Wplw;
    WVz = d->Wplz - ry * Wplz_f;
    Ared = A - rz * Aw - ry * Af;
  } else {
    // Other shapes are reduced as a whole. Aw and Af are filled for the rectangular hollow section
    // only, as the tube and the flat bar do not use them further down.
    if (rechteck) Aw = 2 * d->h * d->tw, Af = 2 * d->bo * d->to;
    WVy = (1 - rz) * d->Wply, WVz = (1 - ry) * d->Wplz;
    Ared = A * (1 - std::max(ry, rz));
  }
  const double NRd = Ared * fy / gM0;
  if (N != 0) {
    if (s) Oli_Para_Printf(s, (rz || ry || Tt) ? "%sNormalkraft und Querkraft/Torsion\n" : "%sNormalkraft\n", lp);
    r.U_N = Cap_Pl(NRd > 0 ? std::fabs(N) / NRd : 99.0);
    W.Check("%s|N╬\\Ed╬r|/N╬\\Rd╬r (N╬\\Rd╬r = %.2lf kN)", NRd * 0.001, r.U_N);
  }
  // Bending with normal force (6.2.9).
  const double n = NRd > 0 ? std::fabs(N) / NRd : 0.0;
  double fNy = 1, fNz = 1;
  if (N != 0) {
    if (I) {
      // (6.36) and (6.38) share a = (A − 2 b tf)/A ≤ 0.5, the web's share.
      const double a = std::min(Ared > 0 ? (Ared - Af) / Ared : 0.0, 0.5);
      const double Ncy = std::min(0.25 * NRd, 0.5 * Aw * fy / gM0);
      // A small normal force leaves My unreduced. Above the limit, n = 0.5 and a = 0.3 give
      // 0.5/0.85 = 0.588; the cap at 1 keeps N from raising the resistance.
      if (std::fabs(N) > Ncy) fNy = std::min((1 - n) / (1 - 0.5 * a), 1.0);
      // About the z axis the web carries N first, so the reduction starts once n exceeds a: n =
      // 0.6 and a = 0.3 give 1 − (0.3/0.7)² = 0.816. As a is at most 0.5, the divisor cannot
      // become 0.
      if (!(std::fabs(N) <= Aw * fy / gM0 || n <= a)) fNz = 1 - ((n - a) / (1 - a)) * ((n - a) / (1 - a));
    } else if (rohr) {
      fNy = fNz = 1 - std::pow(n, 1.7);
    } else if (rechteck) {
      const double aw = std::min(Ared > 0 ? (Ared - Af) / Ared : 0.0, 0.5);
      const double af = std::min(Ared > 0 ? (Ared - Aw) / Ared : 0.0, 0.5);
      fNy = std::min((1 - n) / (1 - 0.5 * aw), 1.0);
      fNz = std::min((1 - n) / (1 - 0.5 * af), 1.0);
    } else {
      // Solid rectangle.
      fNy = fNz = 1 - n * n;
    }
    // With n above 1 the factors turn negative; held at 0 they give no bending resistance, and a
    // moment that is present then counts as 99.
    fNy = std::max(fNy, 0.0), fNz = std::max(fNz, 0.0);
  }
  const double MyRd = fNy * WVy * fy / gM0, MzRd = fNz * WVz * fy / gM0;
  if (My != 0 || Mz != 0) {
    if (s)
      Oli_Para_Printf(s, N != 0 ? "%sBiegung und Normalkraft\n" : (rz || ry || Tt) ? "%sBiegung und Querkraft/Torsion\n"
                                                                                 : "%sBiegung\n",
                      lp);
    const double uy = MyRd > 0 ? std::fabs(My) / MyRd : (My != 0 ? 99.0 : 0.0);
    const double uz = MzRd > 0 ? std::fabs(Mz) / MzRd : (Mz != 0 ? 99.0 : 0.0);
    if (My != 0 && Mz != 0) {
      double a, b;
      if (I)
        a = 2, b = std::max(5 * n, 1.0);
      else if (rechteck)
        a = b = Calc_Biegeexponent_Rechteck(n);
      else if (rohr)
        a = b = 2;
      else
        a = b = 1;
      const double ta = std::pow(uy, a), tb = std::pow(uz, b);
      r.U_M = Cap_Pl(ta + tb);
      if (s) {
        Oli_Para_Printf(s, "%s(|M╬\\y,Ed╬r|/M╬\\y,Rd╬r)╬/║╬r + (|M╬\\z,Ed╬r|/M╬\\z,Rd╬r)╬/╗╬r = %.3lf + %.3lf", lp, ta, tb);
        Oli_Para_Printf(s, " = %.3lf  %s  1  %s╬r\n", r.U_M, Sign_Pl(r.U_M), Verdict_Pl(r.U_M));
        Oli_Para_Printf(s, "%s  mit ║ = %.2lf,  ╗ = %.2lf", lp, a, b);
        // β of an I section, EN 1993-1-1 (6.41): 5·n, at least 1.
        if (I) Oli_Para_Printf(s, " = 5%sn ‗ 1", dot);
        Oli_Para_Printf(s, "\n");
      }
    } else {
      // Only one moment is present here and the other ratio is 0, so the maximum picks the acting
      // one.
      r.U_M = Cap_Pl(std::max(uy, uz));
      W.Check("%s|M╬\\Ed╬r|/M╬\\Rd╬r (M╬\\Rd╬r = %.2lf kNm)", (My != 0 ? MyRd : MzRd) * 1e-6, r.U_M);
    }
  }
  r.U_ct = Cap_Pl(Uct);
  r.U = Cap_Pl(std::max({r.U_N, r.U_Vy, r.U_Vz, r.U_M, r.U_T, r.U_ct}));
  // Cleared only now, after the lines are printed: without with_utilisation the caller gets the
  // text but zeros in out.
  if (!with_utilisation) r = EC3_Plastisch_Ergebnis{};
  if (out) *out = r;
  return 0;
}
