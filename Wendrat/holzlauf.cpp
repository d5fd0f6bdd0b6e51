#include "Wendrat/holzlauf.h"

#include <algorithm>
#include <initializer_list>

#include "Wendrat/holznachweis.h"
#include "Wendrat/holzspannung.h"

namespace {

bool Holzlauf_In(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The block's switch that asks for the kind (the second group of switches
// for DIN EN 1995); false for kinds that are not timber kinds.
bool Holzlauf_Schalter(int kind, const Holz_Parameterblock& b) {
  if (b.neue_normen == 0) return false;
  const Holz_Normblock& n = b.norm[kind >= 200 ? 1 : 0];
  switch (kind % 100) {
    case 21:
    case 25:
      return n.gzt != 0;
    case 24:
      return n.gzt != 0 && n.brand != 0;
    case 22:
      return kind == 122 ? n.verf_selten != 0 : n.verf != 0;
    case 23:
      return kind == 123 && n.verf_quasi != 0;
    default:
      return false;
  }
}

// The stress kinds of the newer codes: the flags of their verification
// text (DIN EN 1995, fire, no buckling about η for 125 and 225, nor about
// ζ when both directions are checked).
int Holzlauf_Ec_Flags(int kind, int zweiachsig) {
  int flags = kind >= 200 ? kHolzEN : 0;
  if (kind % 100 == 24) flags |= kHolzBrand;
  if (kind % 100 == 25) flags |= kHolzOhneKnickEta | (zweiachsig ? kHolzOhneKnickZeta : 0);
  return flags;
}

}  // namespace

int Holz_Nachweis_Aktiv(int kind, int punkt) {
  if (kind >= 21 && kind <= 25) return 1;
  if (!Holzlauf_In(kind, {121, 122, 123, 124, 125, 221, 222, 224, 225})) return 0;
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  if (!Holz_Hole_Abschnitt(punkt, &d, &b) || d.satzart != 1) return 0;
  return Holzlauf_Schalter(kind, b) ? 1 : 0;
}

int Holz_Nachweis_Pruefen(int kind, int punkt, const double* werte, const Holz_Laufdaten* lauf,
                          double* ergebnisse) {
  double r[kHolzLaufErgebnisse] = {};
  if (ergebnisse) std::copy_n(r, kHolzLaufErgebnisse, ergebnisse);
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  if (!werte || !Holz_Nachweis_Aktiv(kind, punkt) || !Holz_Hole_Abschnitt(punkt, &d, &b) || d.satzart != 1)
    return 0;
  const Holz_Laufdaten l = lauf ? *lauf : Holz_Laufdaten{};
  const double* s = werte + kHolzLaufSchnittkraft;
  int bits = 0;
  if (kind >= 21 && kind <= 25) {
    // Kinds 24 and 25 are written without the ω line, so they are checked
    // without the ω method.
    double so = 0, su = 0, tq = 0, sd = 0, sz = 0, tt = 0;
    bits = Calc_Holz_Spannungen_1988(s[0], s[1], s[2], s[3], s[4], s[5], &d, &b, l.faktor, &so, &su, &tq, &sd, &sz,
                                     &tt, &r[0], l.zweiachsig, kind >= 24 ? 8 : 0);
  } else if (Holzlauf_In(kind % 100, {21, 24, 25})) {
    bits = Print_Holz_Spannungen_EC_Eintrag(s, &d, &b, l.gamma_m, l.k_mod, &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                                            &r[7], &r[8], l.zweiachsig, Holzlauf_Ec_Flags(kind, l.zweiachsig));
    r[0] = r[8];
  } else {
    Holz_Durchbiegungswerte w;
    const double* u = werte + kHolzLaufVerformung;
    if (kind == 222) {
      int zeile = 0;
      bits = Calc_Holz_Durchbiegung_EN(u, &d, &b, kind, l.teil, kHolzTeilA | kHolzTeilB | kHolzTeilC, &w,
                                       l.zweiachsig, &zeile);
    } else {
      bits = Calc_Holz_Durchbiegung_2008(u, &d, &b, kind, kind == 123 ? 1 : l.teil, &w, l.zweiachsig);
    }
    r[0] = w.max;
  }
  if (!bits) std::fill_n(r, kHolzLaufErgebnisse, 0.0);
  if (ergebnisse) std::copy_n(r, kHolzLaufErgebnisse, ergebnisse);
  return bits;
}
