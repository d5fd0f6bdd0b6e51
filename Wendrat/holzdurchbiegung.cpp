/*
 * Checks member deflections about two axes against span-based limits and reports the ratios with a
 * result code. Calc_Holz_Durchbiegung_2008 and Calc_Holz_Durchbiegung_EN choose the divisor column
 * and default divisor, then leave the arithmetic and the protocol lines to Hdb_Pruefe.
 * Calc_Holz_Durchbiegungsnachweis takes finished deflections and repeats the arithmetic for its
 * own data types, without a protocol. All three use the same column order, defaults and flag
 * values, so a change to one has to be carried over to the others. A return value of 0 means that
 * no check was made.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Wendrat/holzspannung.h"

namespace {

constexpr char kHdbPrefix[] = "   ";

// w0,m and w0,n (mm) of the precamber code and value v (cm).
void Hdb_Ueberhoehung(int code, double v, double* w0_m, double* w0_n) {
  *w0_m = code == 2 ? -10 * v : code == 4 ? 10 * v : 0;
  *w0_n = code == 1 ? -10 * v : code == 3 ? 10 * v : 0;
}

// Limits, ratios and the two lines; teil 0, 1, 2 names the divisor column.
void Hdb_Pruefe(double u_m, double u_n, const Holz_Normblock& n, int teil, double standard,
                bool mit_ueberhoehung, bool zweiachsig, Holz_Durchbiegungswerte* w) {
  // A zero gamma_emod leaves the deflections undivided.
  const double g = n.gamma_emod;
  w->w_m = g != 0 ? u_m / g : u_m;
  w->w_n = g != 0 ? u_n / g : u_n;
  // Codes 1 and 3 act on n, 2 and 4 on m, and the lower code of each pair is negative: code 3 with
  // 1.5 cm gives w0_n = 15 mm. Without this call the precamber keeps the value from the caller's
  // reset of w.
  if (mit_ueberhoehung) Hdb_Ueberhoehung(static_cast<int>(n.ueberh_code), n.ueberh_v, &w->w0_m, &w->w0_n);
  // A length that is not positive counts as 1 m, and a divisor that is not positive gives way to
  // the default. 4.5 m with 300 gives 4500 / 300 = 15 mm, so the limits stay above zero for the
  // divisions below.
  const double lv_m = n.lv_m > 0 ? n.lv_m : 1, lv_n = n.lv_n > 0 ? n.lv_n : 1;
  const double t_m = n.teil_m[teil] > 0 ? n.teil_m[teil] : standard;
  const double t_n = n.teil_n[teil] > 0 ? n.teil_n[teil] : standard;
  w->grenze_m = lv_m * 1000 / t_m;
  w->grenze_n = lv_n * 1000 / t_n;
  // The precamber is subtracted before the absolute value is taken: 22 mm with 10 mm precamber and
  // a limit of 15 mm gives 0.8. In the uniaxial case the m ratio is 0, so n alone decides the
  // maximum.
  w->verh_m = zweiachsig ? std::fabs((w->w_m - w->w0_m) / w->grenze_m) : 0;
  w->verh_n = std::fabs((w->w_n - w->w0_n) / w->grenze_n);
  w->max = std::max(w->verh_m, w->verh_n);
  FILE* f = Holz_Protokoll_Datei();
  if (!f) return;
  const char* p = kHdbPrefix;
  if (zweiachsig)
    std::fprintf(f, "%sDurchbiegungen in mm:  u╬\\%s╬r = %.2f,  u╬\\%s╬r = %.2f  %s  w╬\\%s╬r = %.2f,  w╬\\%s╬r = %.2f\n",
                 p, "m", u_m, "n", u_n, kHolzPfeil, "m", w->w_m, "n", w->w_n);
  else
    std::fprintf(f, "%sDurchbiegung:  u╬\\%s╬r = %.2f mm  %s  w╬\\%s╬r = %.2f mm\n", p, "n", u_n,
                 kHolzPfeil, "n", w->w_n);
  std::fprintf(f, "%s", p);
  if (mit_ueberhoehung) {
    if (zweiachsig) {
      std::fprintf(f, "|w╬\\%s╬r-w╬\\0,%s╬r|/w╬\\%s,req╬r = ", "m", "m", "m");
      // A negative precamber gets brackets to avoid a double minus sign. Both formats must take
      // the same four numbers in the same order.
      std::fprintf(f, w->w0_m < 0 ? "|%.2f-(%.2f)|/%.2f = %.2f,  " : "|%.2f-%.2f|/%.2f = %.2f,  ",
                   w->w_m, w->w0_m, w->grenze_m, w->verh_m);
    }
    std::fprintf(f, "|w╬\\%s╬r-w╬\\0,%s╬r|/w╬\\%s,req╬r = ", "n", "n", "n");
    std::fprintf(f, w->w0_n < 0 ? "|%.2f-(%.2f)|/%.2f = %.2f" : "|%.2f-%.2f|/%.2f = %.2f", w->w_n,
                 w->w0_n, w->grenze_n, w->verh_n);
  } else {
    if (zweiachsig)
      std::fprintf(f, "|w╬\\%s╬r|/w╬\\%s,req╬r = |%.2f|/%.2f = %.2f,  ", "m", "m", w->w_m, w->grenze_m,
                   w->verh_m);
    std::fprintf(f, "|w╬\\%s╬r|/w╬\\%s,req╬r = |%.2f|/%.2f = %.2f", "n", "n", w->w_n, w->grenze_n,
                 w->verh_n);
  }
  std::fprintf(f, "\n");
}

}  // namespace

int Calc_Holz_Durchbiegung_2008(const double u[6], const Holz_Deskriptor* d,
                                const Holz_Parameterblock* b, int art, int teil,
                                Holz_Durchbiegungswerte* w, int zweiachsig) {
  Holz_Durchbiegungswerte leer;
  // Resetting the result before the checks means that a call returning 0 leaves no values from an
  // earlier one.
  if (w) *w = leer;
  if (!u || !d || !b || !w) return 0;
  const Holz_Normblock& n = b->norm[0];
  int spalte, flag;
  double standard;
  bool ueberh = false;
  // teil matters only for art 122; art 123 always uses the third column and is the one case here
  // with precamber.
  if (art == 122 && n.verf_selten != 0 && (teil == 1 || teil == 2)) {
    spalte = teil - 1;
    flag = teil == 1 ? 0x400 : 0x800;
    standard = teil == 1 ? 300 : 200;
  } else if (art == 123 && n.verf_quasi != 0) {
    spalte = 2;
    flag = 0x2000;
    standard = 200;
    ueberh = true;
  } else {
    return 0;
  }
  Hdb_Pruefe(u[kHolzUm], u[kHolzUn], n, spalte, standard, ueberh, zweiachsig != 0, w);
  // Bit 20 marks a completed check and does not overlap the flags, so the first part returns
  // 0x100400.
  return (1 << 20) + flag;
}

int Calc_Holz_Durchbiegung_EN(const double u[6], const Holz_Deskriptor* d,
                              const Holz_Parameterblock* b, int art, int teil, int schalter,
                              Holz_Durchbiegungswerte* w, int zweiachsig, int* zeilencode) {
  Holz_Durchbiegungswerte leer;
  if (w) *w = leer;
  if (zeilencode) *zeilencode = 0;
  if (!u || !d || !b || !w) return 0;
  const Holz_Normblock& n = b->norm[1];
  static constexpr int kSchalter[3] = {kHolzTeilA, kHolzTeilB, kHolzTeilC};
  static constexpr int kFlags[3] = {0x400, 0x800, 0x2000};
  static constexpr double kStandard[3] = {300, 200, 200};
  // The range test on teil has to stay ahead of the last condition, which uses it as an array
  // index.
  if (art != 222 || n.verf == 0 || teil < 1 || teil > 3 || !(schalter & kSchalter[teil - 1]))
    return 0;
  Hdb_Pruefe(u[kHolzUm], u[kHolzUn], n, teil - 1, kStandard[teil - 1], teil == 3, zweiachsig != 0, w);
  if (zeilencode) *zeilencode = kSchalter[teil - 1] + 2 + (zweiachsig ? 1 : 0);
  return (1 << 20) + kFlags[teil - 1];
}

int Calc_Holz_Durchbiegungsnachweis(double w_m, double w_n, const Holz_Durchbiegungsdaten* d,
                                    Holz_Durchbiegungsergebnis* r) {
  if (!r) return 0;
  *r = Holz_Durchbiegungsergebnis{};
  if (!d) return 0;
  int teil;
  // The first flag found wins, in the order A, B, C. A caller with several flags set gets one
  // check and needs a separate call for each of the others.
  if (d->flags & kHolzTeilA)
    teil = 0;
  else if (d->flags & kHolzTeilB)
    teil = 1;
  else if (d->flags & kHolzTeilC)
    teil = 2;
  else
    return 0;
  static constexpr int kBits[3] = {kHolzTeilA, kHolzTeilB, kHolzTeilC};
  static constexpr int kFlags[3] = {0x400, 0x800, 0x2000};
  static constexpr double kStandard[3] = {300, 200, 200};
  const bool einachsig = (d->flags & (1 << 25)) != 0;
  Holz_Durchbiegungswerte& w = r->w;
  // The deflections are used as passed in, with no division by gamma_emod.
  w.w_m = w_m;
  w.w_n = w_n;
  // The precamber comes signed and per axis in cm, so no code has to be decoded; it counts only in
  // the third check.
  if (teil == 2) {
    w.w0_m = d->ueberh_m * 10;
    w.w0_n = d->ueberh_n * 10;
  }
  const double lv_m = d->lv_m > 0 ? d->lv_m : 1, lv_n = d->lv_n > 0 ? d->lv_n : 1;
  const double t_m = d->teil_m[teil] > 0 ? d->teil_m[teil] : kStandard[teil];
  const double t_n = d->teil_n[teil] > 0 ? d->teil_n[teil] : kStandard[teil];
  w.grenze_m = lv_m * 1000 / t_m;
  w.grenze_n = lv_n * 1000 / t_n;
  w.verh_m = einachsig ? 0 : std::fabs((w.w_m - w.w0_m) / w.grenze_m);
  w.verh_n = std::fabs((w.w_n - w.w0_n) / w.grenze_n);
  w.max = std::max(w.verh_m, w.verh_n);
  // Bit 25 marks the uniaxial case here, while the line code adds 1 for the biaxial case.
  r->code = kBits[teil] + (1 << 24) + (einachsig ? 1 << 25 : 0);
  r->zeilencode = kBits[teil] + 2 + (einachsig ? 0 : 1);
  return kFlags[teil];
}
