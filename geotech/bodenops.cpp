/*
 * Sums layer thicknesses from the top down to find levels, layers and means in a soil profile, and
 * reduces foundation areas by the load's eccentricity. Layer_Count guards the profile functions
 * against a profile without layers. The unit-weight mean splits the layer holding the ground water
 * into two segments and passes all segments to Mean_Over_Schichten. Nothing is kept between calls.
 */
#include "geotech/bodenops.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "itools/rounding.h"

namespace {

constexpr double kTinyForce = 0.00001;

int Layer_Count(const BodenProfil* p) { return p && p->Schichten ? p->Anzahl : 0; }

double Level_Down_To(const BodenProfil* p, int count) {
  double z = p ? p->z0 : 0.0;
  // The cap makes a count past the last layer yield the profile's bottom; a negative count yields
  // z0. With z0 = 1 and thicknesses 2, 3, 5, count 2 gives 6.
  const int n = std::min(count, Layer_Count(p));
  for (int i = 0; i < n; ++i) z += p->Schichten[i].Schichtdicke;
  return z;
}

}  // namespace

double Get_Schicht_Oberkante(const BodenProfil* profile, int layer) { return Level_Down_To(profile, layer); }

double Get_Schicht_Unterkante(const BodenProfil* profile, int layer) {
  return Level_Down_To(profile, layer + 1);
}

const BodenSchicht* Find_Schicht_At_Depth(const BodenProfil* profile, double z1, double z2) {
  const int n = Layer_Count(profile);
  if (n == 0) return nullptr;
  const double z = z1 + z2;
  // Rounding keeps a level that misses a bottom only by floating-point noise in the upper layer.
  for (int i = 0; i < n; ++i)
    if (Round_Value(Get_Schicht_Unterkante(profile, i) - z, 3) >= 0.0) return &profile->Schichten[i];
  return &profile->Schichten[n - 1];
}

int Get_BodenProfil_Typ(const BodenProfil* profile) {
  const int n = Layer_Count(profile);
  if (n == 0) return -1;
  const int first = profile->Schichten[0].Bodentyp;
  bool mixed = false;
  for (int i = 0; i < n; ++i) {
    const int type = profile->Schichten[i].Bodentyp;
    if (type < kNichtBindig || type > kFelsig) return -1;
    if (type != first) mixed = true;
  }
  return mixed ? 3 : first;
}

double Mean_Over_Schichten(double h, double t, int n, const double* thicknesses, const double* values) {
  if (n <= 0) return 0.0;
  if (h <= 0.0) {
    double s = 0.0;
    for (int k = 0; k < n; ++k) {
      s += thicknesses[k];
      if (t <= s) return values[k];
    }
    return values[n - 1];
  }
  const double e = t + h;
  // r is the part of t still to be skipped. For h = 3, t = 1, thicknesses 2, 3, 5 and values 10,
  // 20, 30 the loop sums 1·10 + 3·20 = 70 and stops at s = 5; the correction after it adds (4 -
  // 5)·20, leaving 50 / 3.
  double total = 0.0, r = t, s = 0.0;
  int last = 0;
  for (int k = 0; k < n; ++k) {
    total += std::max(thicknesses[k] - r, 0.0) * values[k];
    r = std::max(r - thicknesses[k], 0.0);
    s += thicknesses[k];
    last = k;
    if (e <= s) break;
  }
  if (e < s) total += (e - s) * values[last];
  return total / h;
}

double Mean_Wichte_Over_Depth(const BodenProfil* profile, double t1, double t2, double w) {
  const int n = Layer_Count(profile);
  std::vector<double> thickness, weight;
  bool below = false;
  double s = 0.0;
  for (int k = 0; k < n; ++k) {
    const BodenSchicht& layer = profile->Schichten[k];
    // Water at or above the layer's top (a level above the first layer
    // included) puts this and every following layer under water.
    if (Round_Value(s - w, 3) >= 0.0) below = true;
    const double bottom = s + (k == n - 1 ? 1000.0 : layer.Schichtdicke);
    if (!below && bottom > w) {
      // below is still false here, so w - s is positive. Water at 3 in a layer from 2 to 5 gives 1
      // m with Wichte and 2 m with Wichte_Auftrieb.
      thickness.push_back(w - s);
      weight.push_back(layer.Wichte);
      thickness.push_back(bottom - w);
      weight.push_back(layer.Wichte_Auftrieb);
      below = true;
    } else {
      thickness.push_back(layer.Schichtdicke);
      weight.push_back(below ? layer.Wichte_Auftrieb : layer.Wichte);
    }
    s += layer.Schichtdicke;
  }
  if (thickness.empty()) return 0.0;
  const int segments = static_cast<int>(thickness.size());
  return Mean_Over_Schichten(t2 - t1, t1, segments, thickness.data(), weight.data());
}

double Effektive_Rechteckflaeche(double N, double M1, double M2, double a, double b, double* a_eff,
                                 double* b_eff) {
  double a1 = 0.0, b1 = 0.0;
  // For a smaller force the division by N is skipped and both sides stay 0.
  if (std::fabs(N) >= kTinyForce) {
    a1 = std::max(a - 2.0 * std::fabs(M2 / N), 0.0);
    b1 = std::max(b - 2.0 * std::fabs(M1 / N), 0.0);
  }
  if (a_eff) *a_eff = a1;
  if (b_eff) *b_eff = b1;
  return a1 * b1;
}

double Effektive_Kreisflaeche(double N, double M1, double M2, double r, double* r_eff) {
  // The huge eccentricity stands for a missing force: the clamp below then yields radius 0 without
  // a division by N.
  const double e = std::fabs(N) < kTinyForce ? 1.414213562373095e100
                                              : std::sqrt((M2 / N) * (M2 / N) + (M1 / N) * (M1 / N));
  // An eccentricity beyond the radius leaves no effective area.
  const double r1 = std::max(r - e, 0.0);
  if (r_eff) *r_eff = r1;
  return std::numbers::pi * r1 * r1;
}
