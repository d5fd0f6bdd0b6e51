// Minimum reinforcement of the design layers.
#include <cmath>

#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/traglast.h"

// Raises the designed areas to the minimum ratio of the concrete area, reduced by the load reserve
// the section has with that minimum. Returns 0 when nothing is missing and 1 for a bad n or a
// failed capacity run; flaechen is overwritten only when more steel is needed.
int Check_Mindestbewehrung(const Schichtenquerschnitt* q, double flaechen[],
                           const double tiefen[], int index_negativ, int index_positiv, int n,
                           double N, double M, int modus, double gamma,
                           Bemessungsergebnis* ergebnis) {
  if (n < 1 || n > kMaxBemessungslagen) return 1;
  const double rho = 0.01 * q->mindestbewehrung_prozent;
  double A_c = 0.0;
  // Each layer is a trapezoid: height times mean width.
  for (int i = 0; i < q->anzahl_schichten && i < kMaxSchichten; ++i)
    A_c += (q->z_unten[i] - q->z_oben[i]) * (q->breite_oben[i] + q->breite_unten[i]) * 0.5;
  double A_d = 0.0, A_b = 0.0;
  for (int k = 0; k < n; ++k) A_d += flaechen[k];
  for (int i = 0; i < q->anzahl_lagen && i < kMaxLagen; ++i) A_b += q->as_lage[i];
  // Fixed layers count towards the ratio. Leaving on A_c = 0 also protects the division.
  if (A_c <= 0.0 || rho <= (A_d + A_b) / A_c) return 0;
  const double A_min = rho * A_c - A_b;

  double w[kMaxBemessungslagen];
  // Shares of the layers: areas of 6 and 2 give 0.75 and 0.25. With nothing designed, modus 1 to 3
  // or a zero moment spreads evenly; otherwise the layer chosen by the moment's sign takes all.
  if (std::fabs(A_d) >= 1e-5) {
    for (int k = 0; k < n; ++k) w[k] = flaechen[k] / A_d;
  } else if (modus >= 1 && modus <= 3) {
    for (int k = 0; k < n; ++k) w[k] = 1.0 / n;
  } else {
    for (int k = 0; k < n; ++k) w[k] = M == 0.0 ? 1.0 / n : 0.0;
    const int i = M > 0.0 ? index_positiv : index_negativ;
    if (M != 0.0 && i >= 0 && i < n) w[i] = 1.0;
  }
  double probe[kMaxBemessungslagen];
  for (int k = 0; k < n; ++k) probe[k] = w[k] * A_min;
  double lambda, eo, eu;
  int code = Calc_Traglastfaktor(q, probe, tiefen, n, N, M, modus, &lambda, &eo, &eu);
  const double h = q->hoehe;
  const double e1 = Dehnung_Auf_Linie(0.0, eo, h, eu, q->z_bewehrung_oben);
  const double e2 = Dehnung_Auf_Linie(0.0, eo, h, eu, q->z_bewehrung_unten);
  // A gamma near zero means a variable safety factor, taken from the strain of the top layer for
  // negative moments and of the bottom layer otherwise.
  const double g_r = std::fabs(gamma) >= 1e-5 ? gamma : Gamma_Variabel(M < 0.0 ? e1 : e2);
  double rho_s;
  if (std::fabs(lambda) < 1e-5 || code != 0) {
    code = 1;
    rho_s = 0.0;
  } else {
    // A ratio of 0.4 % with lambda = 3.5 against a required 1.75 drops to 0.2 %.
    rho_s = rho * g_r / lambda;
  }
  const double A_need = rho_s * A_c - A_b;
  if (A_need <= A_d) return code;
  for (int k = 0; k < n; ++k) flaechen[k] = w[k] * A_need;
  if (code == 1) return 1;
  // The areas have changed, so strains and safety factor are found anew for the result.
  code = Calc_Traglastfaktor(q, flaechen, tiefen, n, N, M, modus, &lambda, &eo, &eu);
  ergebnis->gamma = lambda;
  bemess_internal::Ebene_Setzen(q, eo, eu, ergebnis);
  ergebnis->status |= kStatusMindestbewehrung;
  return code;
}
