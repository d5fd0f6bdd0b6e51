/*
 * Builds the section model and bar list that a stress check works on, and supplies starting and
 * enlarged reinforcement areas. The model has to exist first; the bar layout then writes reference
 * depths into it and returns the inner-ring count, and the bar list combines depths, count and
 * areas into arrays. Areas come in as cm² and leave the list as m², and the model holds depths in
 * m.
 */
#include "stbnch/nachweis_internal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "itools/ombu.h"

namespace nachweis_internal {

Schichtenquerschnitt* Querschnitt_Anlegen(int typ, double h, double bw, double hf, double bf,
                                          double hf_unten, double bf_unten, double d2, double d1,
                                          const Stbmat* material) {
  auto* q = static_cast<Schichtenquerschnitt*>(
      Mem_Calloc(__FILE__, __LINE__, "null", 1, sizeof(Schichtenquerschnitt)));
  if (!q) return nullptr;
  Init_Schichtenquerschnitt(q);
  if (typ >= 5 && typ <= 7) typ = 0;
  if (!Set_Schichtenquerschnitt_Aus_Nachweis(q, typ, h, bw, hf, bf, hf_unten, bf_unten, d2, d1, -1,
                                             material)) {
    Mem_Free(__FILE__, __LINE__, "null", q);
    return nullptr;
  }
  // The checks work on the gross section: the deduction of the concrete
  // displaced by the bars stays off for them whatever the record asks.
  for (Stahllinie* s : {&q->stahl_oben, &q->stahl_unten, &q->stahl_stab, &q->stahl_lage})
    s->netto = 0;
  return q;
}

void Querschnitt_Freigeben(Schichtenquerschnitt* q) {
  if (q) Mem_Free(__FILE__, __LINE__, "null", q);
}

int Stablage(Schichtenquerschnitt* q, bool kreis, double z_s, double Ri, double as_unten,
             double as_oben) {
  if (!kreis) {
    q->z_schwerpunkt = z_s * 0.01;
    return 0;
  }
  q->z_bewehrung_oben = q->z_schwerpunkt - q->r_bewehrung_aussen;
  q->z_bewehrung_unten = q->z_schwerpunkt + q->r_bewehrung_aussen;
  return Innenstaebe(Ri, as_unten, as_oben);
}

int Innenstaebe(double Ri, double as_unten, double as_oben) {
  if (!(Ri > 0 && as_oben > 0.00001 && as_unten > as_oben - 0.001 && as_unten > 0)) return 0;
  // 20 cm² outside and 5 cm² inside give 32 · 5 / 20 = 8 bars; the cap acts when as_oben exceeds
  // as_unten within the 0.001 tolerance.
  return static_cast<int>(std::min(32.0, 32 * as_oben / as_unten));
}

int Stabliste(const Schichtenquerschnitt* q, bool kreis, int n_innen, double as_unten,
              double as_oben, double* A, double* z) {
  if (!kreis) {
    A[0] = as_unten * 1e-4, z[0] = q->z_bewehrung_unten;
    A[1] = as_oben * 1e-4, z[1] = q->z_bewehrung_oben;
    return 2;
  }
  int n = 0;
  // Bars start at centroid depth and follow at equal angles, so of 32 bars k = 8 has sine 1 and
  // lies deepest. With 32 inner bars the arrays need 64 places.
  for (int k = 0; k < n_innen; ++k) {
    A[n] = as_oben * 1e-4 / n_innen;
    z[n++] = q->z_schwerpunkt + q->r_bewehrung_innen * std::sin(k * 2 * std::numbers::pi / n_innen);
  }
  for (int k = 0; k < 32; ++k) {
    A[n] = as_unten * 1e-4 / 32;
    z[n++] = q->z_schwerpunkt + q->r_bewehrung_aussen * std::sin(k * 2 * std::numbers::pi / 32);
  }
  return n;
}

bool Erster_Schritt(double n, double m, double A, double I, double z_s, double h, bool kreis,
                    double schritt, double* as_unten, double* as_oben) {
  // For kN, kNm and cm the factors give N/mm², tension positive. A 30 × 50 section under m = 50
  // has 4 at the bottom and -4 at the top, so just the bottom gets the step.
  const double oben = 10 * n / A - 1000 * m * z_s / I;
  const double unten = 10 * n / A + 1000 * m * (h - z_s) / I;
  if (oben <= 0 && unten <= 0) return false;
  if (kreis || oben <= 0) {
    *as_unten = schritt;
  } else {
    *as_oben = schritt;
    if (unten > 0) *as_unten = schritt;
  }
  return true;
}

double Wachsen(double as, double r, double schritt, int durchgang, double A) {
  if (as < 0.001) return schritt;
  const double f0 = schritt / as >= 0.0009999999999998899 ? 1 + schritt / as : 1.001;
  double f;
  // The growth is at least one step, or 0.1 % for large areas. At as = 2, step 0.1 and r = 4 the
  // first pass gives 2.2, a later one 4, or 3 if as exceeds 0.001 · A.
  if (f0 > std::sqrt(r)) {
    f = f0;
  } else if (durchgang == 0 && r > 1.21) {
    f = 1.1;
  } else if (r > 2.25 && as > 0.001 * A) {
    f = 1.5;
  } else {
    f = std::sqrt(r);
  }
  return as * f;
}

}  // namespace nachweis_internal
