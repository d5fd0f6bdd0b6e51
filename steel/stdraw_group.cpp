/*
 * Shares the load of a bolt group among its bolts and writes the German calculation text if a list
 * is given. Calc_Point_Group_Moments supplies centroid, total weight and second moments;
 * Print_Bolt_Group_Forces moves the load to that centroid, adds the shear and torsion parts for
 * each bolt and keeps either the chosen bolt or the most loaded one. The group values also stay in
 * the shared DrawState until the next calculation overwrites them. Forces are calculated in N and
 * Nmm and scaled only when printed.
 */
#include "steel/stdraw_group.h"

#include <cmath>
#include <cstdio>

#include "itools/olipara.h"
#include "steel/stdraw_internal.h"
#include "steel/sttext.h"

void Calc_Point_Group_Moments(int n, const double* y, const double* z, const double* w, double* ys, double* zs,
                              double* a, double* szz, double* syy, double* ip, int mode, double yr, double zr) {
  double A = 0, sy = 0, sz = 0, Szz = 0, Syy = 0;
  if (n >= 1) {
    for (int i = 0; i < n; ++i) {
      const double wi = w ? w[i] : 1.0;
      A += wi, sy += wi * y[i], sz += wi * z[i];
    }
    // Up to a total weight of 0.001 the division is left out, so sy and sz keep the plain weighted
    // sums; with all weights zero that is (0, 0).
    if (A > 0.001) sy /= A, sz /= A;
    // Modes 0 and 1 overwrite the yr and zr passed in. Example for mode 0: two bolts at y = 0 and
    // 60, z = 0, give ys = 30 and Syy = 900 + 900 = 1800.
    if (mode == 0)
      yr = sy, zr = sz;
    else if (mode == 1)
      yr = zr = 0;
    for (int i = 0; i < n; ++i) {
      const double wi = w ? w[i] : 1.0;
      Szz += wi * (z[i] - zr) * (z[i] - zr);
      Syy += wi * (y[i] - yr) * (y[i] - yr);
    }
  }
  if (ys) *ys = sy;
  if (zs) *zs = sz;
  if (a) *a = A;
  if (szz) *szz = Szz;
  if (syy) *syy = Syy;
  if (ip) *ip = Syy + Szz;
}

long double Print_Bolt_Group_Forces(int n, const double* y, const double* z, const double* w, double vy, double vz,
                                    double mx, double y0, double z0, int bolt, double* ty, double* tz, double* rest,
                                    FILE* list, int header) {
  // A bolt number past the end or a missing component pointer turns the call into a search for the
  // largest force.
  if (!ty || !tz || bolt >= n) {
    bolt = -1;
  } else {
    *ty = *tz = 0;
  }
  if (rest) *rest = 0;
  // Returns before the shared group values are touched and before any text is written.
  if ((std::fabs(vy) < 0.001 && std::fabs(vz) < 0.001 && std::fabs(mx) < 0.001) || n < 1) return 0;
  stdraw_internal::DrawState& g = stdraw_internal::State();
  Calc_Point_Group_Moments(n, y, z, w, &g.group_ys, &g.group_zs, &g.group_a, &g.group_szz, &g.group_syy,
                           &g.group_ip, 0, 0, 0);
  const double ys = g.group_ys, zs = g.group_zs, A = g.group_a, Ip = g.group_ip;
  // Moment of the load about the centroid: vz = 10000 N acting 100 mm beside it in y adds 1e6 Nmm,
  // printed as 1.00 kNm.
  const double M = (zs - z0) * vy + (y0 - ys) * vz + mx;
  // Without a polar moment the group carries the shear only; what it cannot
  // carry is the whole moment about the centroid.
  const bool uncarried = Ip <= 0.001 && std::fabs(M) > 0.001;
  const double not_carried = uncarried ? M : 0.0;
  double best = 0, bty = 0, btz = 0;
  int best_i = -1;
  for (int i = 0; i < n; ++i) {
    const double wi = w ? w[i] : 1.0;
    double Ty = A > 0.001 ? vy * wi / A : 0.0, Tz = A > 0.001 ? vz * wi / A : 0.0;
    // The torsion part stands at right angles to the lever arm, hence z acts on Ty and y on Tz
    // with opposite signs. Two bolts at y = -30 and 30 have Ip = 1800; M = 600000 Nmm gives them
    // Tz = -10000 and 10000 N.
    if (Ip > 0.001) {
      Ty -= (z[i] - zs) * wi * M / Ip;
      Tz += (y[i] - ys) * wi * M / Ip;
    }
    const double T = std::sqrt(Ty * Ty + Tz * Tz);
    if (i == bolt) {
      best = T, bty = Ty, btz = Tz, best_i = i;
      break;
    }
    // The first bolt is taken even with zero force, so best_i is a valid index for the text; among
    // equal forces the lowest number wins.
    if (bolt < 0 && (best_i < 0 || T > best)) best = T, bty = Ty, btz = Tz, best_i = i;
  }
  if (bolt >= 0) *ty = bty, *tz = btz;
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* dot = Get_Stahl_Malpunkt();
  if (list && header > 0) {
    Oli_Para_Printf(list, "%sSchwerpunktskoordinaten  y╬\\s╬r' = %.1lf mm,  z╬\\s╬r' = %.1lf mm\n", lp, ys, zs);
    Oli_Para_Printf(list,
                    "%sQuerschnittsfläche  A' = n╬\\x╬r%sn╬\\z╬r = %.0lf,  polares Trägheitsmoment I╬\\p╬r' = "
                    "▓y╬\\i╬r'² + ▓z╬\\i╬r'² = %.2lf cm²\n",
                    lp, dot, A, Ip * 0.01);
    Oli_Para_Printf(list,
                    "%sSchnittgrößen im Schwerpunkt  V╬\\y╬r' = %.1lf kN,  V╬\\z╬r' = %.1lf kN,  M╬\\x╬r' = %.2lf "
                    "kNm\n",
                    lp, vy * 0.001, vz * 0.001, M * 1e-6);
    if (!w) {
      Oli_Para_Printf(list,
                      "%sBeanspruchung  T╬\\y,i╬r╬r = V╬\\y╬r'/A' - M╬\\x╬r'/I╬\\p╬r'%sz╬\\i╬r',  T╬\\z,i╬r╬r = "
                      "V╬\\z╬r'/A' + M╬\\x╬r'/I╬\\p╬r'%sy╬\\i╬r',  T╬\\i╬r╬r = (T╬\\y,i╬r² + "
                      "T╬\\z,i╬r²)╬/1/2╬r\n",
                      lp, dot, dot);
    } else {
      Oli_Para_Printf(list,
                      "%sBeanspruchung  T╬\\y,i╬r╬r = f╬\\vt,i╬r %s (V╬\\y╬r'/A' - M╬\\x╬r'/I╬\\p╬r'%sz╬\\i╬r'),  "
                      "T╬\\z,i╬r╬r = f╬\\vt,i╬r %s (V╬\\z╬r'/A' + M╬\\x╬r'/I╬\\p╬r'%sy╬\\i╬r'),  T╬\\i╬r╬r = "
                      "(T╬\\y,i╬r² + T╬\\z,i╬r²)╬/1/2╬r\n",
                      lp, dot, dot, dot, dot);
    }
  }
  if (list) {
    // Reached, for example, by a single bolt under a pure moment: Ip is 0, no bolt gets a force,
    // and the note below names the moment left over.
    if (bolt < 0 && best <= 0.001) {
      Oli_Para_Printf(list, "%sMaximale Beanspruchung nicht ermittelbar %s\n", lp, Get_Marke_Rot());
    } else if (bolt < 0) {
      Oli_Para_Printf(list, "%sMaximale Beanspruchung  max T╬\\i╬r = T╬\\%d╬r = %.2lf kN  bei %d Schrauben\n", lp,
                      best_i + 1, best * 0.001, n);
    } else {
      const int k = bolt + 1;
      Oli_Para_Printf(list, "%s%s %d: ╬t", lp, "Punkt", k);
      Oli_Para_Printf(list, "y╬\\%d╬r' = %.1lf mm ╬tz╬\\%d╬r' = %.1lf mm ╬t", k, y[bolt] - ys, k, z[bolt] - zs);
      // The short forms test M, the moment about the centroid, not mx: an eccentric shear force
      // needs both components printed.
      if (std::fabs(vy) >= 0.001 && std::fabs(vz) < 0.001 && std::fabs(M) < 0.001)
        Oli_Para_Printf(list, "T╬\\%d╬r = T╬\\y,%d╬r = %.2lf kN\n", k, k, best * 0.001);
      else if (std::fabs(vy) < 0.001 && std::fabs(M) < 0.001)
        Oli_Para_Printf(list, "T╬\\%d╬r = T╬\\z,%d╬r = %.2lf kN\n", k, k, best * 0.001);
      else
        Oli_Para_Printf(list, "T╬\\y,%d╬r = %.2lf kN ╬tT╬\\z,%d╬r = %.2lf kN ╬tT╬\\%d╬r = %.2lf kN\n", k, bty * 0.001,
                        k, btz * 0.001, k, best * 0.001);
    }
  }
  if (uncarried && list) {
    char note[300];
    std::snprintf(note, sizeof note,
                  "I╬\\p╬r' = 0: Das Exzentrizitätsmoment M' = %.2lf kNm kann nicht aufgenommen werden "
                  "(n╬\\x╬r%sn╬\\z╬r < 2)",
                  not_carried * 1e-6, dot);
    Print_Hinweis_Text(list, note);
  }
  // Given out in Nmm even without a list, so a caller can detect the uncarried moment without the
  // text.
  if (rest) *rest = not_carried;
  return best;
}
