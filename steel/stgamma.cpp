/*
 * Keeps a record of partial safety factors in step with the active national annex and prints it as
 * report lines. An update asks Get_Teilsicherheiten_NAD for the set chosen by the record's source
 * and copies the values over, but only where from_annex is set, so entered factors stay as they
 * are. Where no annex set is available the getters give zeros instead of failing. Comparison runs
 * through Factors, which puts both records into the same order.
 */
#include "steel/stgamma.h"

#include <cmath>
#include <cstring>

#include "itools/olipara.h"
#include "nad/nadactive.h"
#include "nad/nadec3.h"
#include "nad/nadec9.h"
#include "steel/sttext.h"

void Init_Teilsicherheitsbeiwerte_Stahl(Teilsicherheitsbeiwerte_Stahl* g) {
  if (g) std::memset(g, 0, sizeof *g);
}

void Copy_Teilsicherheitsbeiwerte_Stahl(const Teilsicherheitsbeiwerte_Stahl* src, Teilsicherheitsbeiwerte_Stahl* dst) {
  // Copying a record onto itself has to stop here, because the clearing below would wipe the
  // source as well.
  if (!dst || src == dst) return;
  // Clearing first means that a null source leaves a zeroed record, not the previous contents.
  Init_Teilsicherheitsbeiwerte_Stahl(dst);
  if (src) *dst = *src;
}

namespace {

void Factors(const Teilsicherheitsbeiwerte_Stahl* g, double out[11]) {
  const double v[11] = {g->gamma_M0, g->gamma_M1,     g->gamma_M2, g->gamma_M3,     g->gamma_M4,  g->gamma_M5,
                        g->gamma_M6_ser, g->gamma_M7, g->gamma_M3_ser, g->gamma_M_ser, g->gamma_M_fi};
  std::memcpy(out, v, sizeof v);
}

}  // namespace

int Compare_Teilsicherheitsbeiwerte_Stahl(const Teilsicherheitsbeiwerte_Stahl* a,
                                          const Teilsicherheitsbeiwerte_Stahl* b) {
  // A null record is unequal even to another null. The source is not compared, so records from
  // different sets can agree by their values.
  if (!a || !b || a->from_annex != b->from_annex) return 0;
  double x[11], y[11];
  Factors(a, x), Factors(b, y);
  for (int i = 0; i < 11; ++i)
    if (std::fabs(x[i] - y[i]) > 0.01) return 0;
  return 1;
}

const void* Get_Teilsicherheiten_NAD(int source, double out[9]) {
  double v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  const void* set = nullptr;
  if (source == 0) {
    const EC3_Params* s = Get_NAD_EC3();
    if (s) {
      const double w[9] = {s->ec3_1.gamma_m0, s->ec3_1.gamma_m1, s->ec3_1.gamma_m2,    s->ec3_8.gamma_m3,
                           s->ec3_8.gamma_m4, s->ec3_8.gamma_m5, s->ec3_8.gamma_m6_ser, s->ec3_8.gamma_m7,
                           s->ec3_8.gamma_m3_ser};
      std::memcpy(v, w, sizeof w);
    }
    set = s;
  } else if (source == 2) {
    const EC9_Params* s = Get_NAD_EC9();
    // This set supplies two factors for the slots of γM0 and γM1; the other seven stay 0.
    if (s) v[0] = s->gamma_m1, v[1] = s->gamma_m2;
    set = s;
  }
  if (out) std::memcpy(out, v, sizeof v);
  return set;
}

double Get_Gamma_M_ser() {
  const EC3_Params* s = Get_NAD_EC3();
  return s ? s->ec3_8.gamma_m_ser : 0.0;
}

// A fixed 1.0 as soon as Get_NAD_EC1 returns a set; the set's contents are not read.
double Get_Gamma_M_fi() { return Get_NAD_EC1() ? 1.0 : 0.0; }

void Update_Teilsicherheitsbeiwerte_Stahl(Teilsicherheitsbeiwerte_Stahl* g) {
  if (!g || !g->from_annex) return;
  double v[9];
  if (g->source == 0) {
    Get_Teilsicherheiten_NAD(0, v);
    g->gamma_M0 = v[0], g->gamma_M1 = v[1], g->gamma_M2 = v[2], g->gamma_M3 = v[3], g->gamma_M4 = v[4];
    g->gamma_M5 = v[5], g->gamma_M6_ser = v[6], g->gamma_M7 = v[7], g->gamma_M3_ser = v[8];
  } else if (g->source == 2) {
    Get_Teilsicherheiten_NAD(2, v);
    // Only two factors are replaced here, so the zeros in v[2] to v[8] do not overwrite the rest
    // of the record.
    g->gamma_M0 = v[0], g->gamma_M1 = v[1];
  } else {
    g->gamma_M0 = g->gamma_M1 = g->gamma_M2 = g->gamma_M3 = g->gamma_M4 = g->gamma_M5 = 0;
    g->gamma_M6_ser = g->gamma_M7 = g->gamma_M3_ser = 0;
  }
  g->gamma_M_ser = Get_Gamma_M_ser();
  g->gamma_M_fi = Get_Gamma_M_fi();
}

void Write_Teilsicherheitsbeiwerte_Text(const Teilsicherheitsbeiwerte_Stahl* g, FILE* s, int what) {
  if (!g || !s) return;
  const char* lp = Get_Stahl_Zeilenanfang();
  struct Line {
    // A line can belong to several report groups, one bit each. With what = 0x40 the lines of γM0
    // (0x154), γM2 (0x73) and γM6,ser (0x40) are printed.
    int mask;
    const char* fmt;
    double value;
  } lines[] = {
      {0x154, "%sBeanspruchbarkeit von Querschnitten └╬\\M0╬r = %.2lf\n", g->gamma_M0},
      {0x08, "%sBeanspruchbarkeit von Bauteilen bei Stabilitätsversagen └╬\\M1╬r = %.2lf\n", g->gamma_M1},
      {0x73, "%sBeanspruchbarkeit von Schrauben, Schweißnähten, Blechen auf Lochleibung └╬\\M2╬r = %.2lf\n",
       g->gamma_M2},
      {0x100, "%sGleitfestigkeit (Kategorie C) └╬\\M3╬r = %.2lf\n", g->gamma_M3},
      {0x80, "%sGleitfestigkeit im GZG (Kategorie B) └╬\\M3,ser╬r = %.2lf\n", g->gamma_M3_ser},
      {0x20, "%sLochleibungsbeanspruchbarkeit von Injektionsschrauben └╬\\M4╬r = %.2lf\n", g->gamma_M4},
      {0x40, "%sBeanspruchbarkeit von Bolzen im GZG └╬\\M6,ser╬r = %.2lf\n", g->gamma_M6_ser},
      {0x200, "%sVorspannung hochfester Schrauben └╬\\M7╬r = %.2lf\n", g->gamma_M7},
      {0x400, "%sGebrauchstauglichkeit └╬\\M,ser╬r = %.2lf\n", g->gamma_M_ser},
      {0x800, "%sBeanspruchbarkeit von Bauteilen im Brandfall └╬\\M,fi╬r = %.2lf\n", g->gamma_M_fi},
  };
  for (const Line& l : lines)
    if (what == 0 || (what & l.mask)) Oli_Para_Printf(s, l.fmt, lp, l.value);
}
