/*
 * Computes earth pressure coefficients, active, passive and at rest, for soil weight, surcharge,
 * cohesion and line loads, with angles given in degrees. Calc_Kgh_Mobilisiert ties the parts
 * together: it takes an at-rest value from the chosen edition of DIN 4085, a limit value from a
 * plane or curved slip surface, and blends the two by the degree of mobilisation. Calc_Kch picks
 * the cohesion coefficient by a similar choice of method. The formulas also write their literature
 * reference into a shared table of seven entries, where a later call replaces the text of an
 * earlier one. A caller that wants the references must therefore read them before the next
 * coefficient is computed.
 */
#include "geotech/erddruck_beiwerte.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/rounding.h"
#include "material/ctools.h"
#include "platform/vukstate.h"

namespace {

constexpr double kBeiwertGrad = 0.017453292519943295;
constexpr double kBeiwertDeg = 57.29577951308232;

constexpr const char* kDin2011 = "DIN 4085: Baugrund, Berechnung des Erddrucks, Mai 2011";
constexpr const char* kDin2017 = "DIN 4085: Baugrund, Berechnung des Erddrucks, August 2017";
constexpr const char* kTunnelbau = "Tunnelbau, 1985";
constexpr const char* kTaschenbuch = "Taschenbuch für den Tunnelbau 1985, Verlag Glückauf";
constexpr const char* kAufsatz =
    "N.N.: Berechnung des Erdruhedrucks bei geneigtem Gelände und geneigter Schnittfläche, "
    "Geotechnik 40 (2017), Heft 2";
constexpr const char* kBaugruben =
    "N.N.: Baugruben, Teil 2, Berechnungsgrundlagen, Ernst und Sohn, 1.Nachdruck, 1985";
constexpr const char* kGrundbau = "N.N.: Grundbau, T.1, 18.Aufl.";
constexpr const char* kBeispiele =
    "N.N., N.N., N.N.: Grundbau in Beispielen, Teil 1, Werner Verlag, 5.Aufl., 2013";

// One reference: the section or equation and the work it stands in. The fixed sizes include the
// terminator, so Beiwerte_Copy cuts longer texts at 99 and 129 bytes.
struct Erddruck_Quelle {
  char Stelle[100];
  char Werk[130];
};

// The reference table as one resettable block. Zeroing the bytes is enough because the entries are
// plain character arrays, and it leaves them as empty strings.
struct Erddruck_Quellen_State {
  Erddruck_Quelle entries[7];
  void Reset() { std::memset(entries, 0, sizeof entries); }
};

Erddruck_Quellen_State g_erddruck_quellen{};
const int kErddruckQuellenRegistered = Register_State_Reset([] { g_erddruck_quellen.Reset(); });

// Null is stored as an empty text. strncpy writes no terminator when the text fills the room, so
// the last byte is set by hand. The cast merely uses the registration constant, which nothing else
// reads.
void Beiwerte_Copy(char* destination, size_t size, const char* text) {
  (void)kErddruckQuellenRegistered;
  if (!text) text = "";
  std::strncpy(destination, text, size - 1);
  destination[size - 1] = '\0';
}

void Beiwerte_Quelle(int entry, const char* stelle, const char* werk) {
  Set_Quelle_Stelle(entry, stelle);
  Set_Quelle_Werk(entry, werk);
}

// Angles and factors are compared after rounding to n places, so that tiny remainders of earlier
// arithmetic do not switch the formula.
bool Beiwerte_Positive(double x, int n) { return Round_Value(x, n) > 0.0; }
bool Beiwerte_Zero(double x, int n) { return Round_Value(x, n) == 0.0; }

double Beiwerte_Sq(double x) { return x * x; }

// K0 = (1 + sin φ) / (1 - sin φ), φ in radians.
double Beiwerte_Kp0(double phi) { return (1.0 + std::sin(phi)) / (1.0 - std::sin(phi)); }

// The at-rest coefficient of DIN 4085:2011 with the given limit of the
// inclination (δ for soil weight, |δ| for surcharges).
double Beiwerte_K0_2011(double alpha, double beta, double delta, double phi, double* inclination) {
  Beiwerte_Quelle(1, "Abschn. 6.4.1, Gl.(52)", kDin2011);
  // The inclination is stored before the early return below, so the caller gets it for a layer
  // without friction too.
  const double x = beta < 0.0 ? alpha : std::min(alpha + beta, delta);
  if (inclination) *inclination = x;
  // Both forms are 0/0 for a layer without friction; their limit there is 1.
  if (Beiwerte_Zero(phi, 2) && Beiwerte_Zero(beta, 2)) return 1.0;
  const double a = alpha * kBeiwertGrad, b = beta * kBeiwertGrad, f = phi * kBeiwertGrad;
  const double s = std::sin(f);
  // For level ground v becomes 1 - sin φ and w its root; with a vertical wall and δ not negative
  // the result is then v itself, 0.5 for φ = 30. For β = φ the expression reduces to cos² φ.
  const double v = Beiwerte_Sq(std::cos(b)) * (1.0 - s) * s / (s - Beiwerte_Sq(std::sin(b)));
  const double w = std::sqrt(1.0 / (Beiwerte_Sq(std::tan(b)) + 1.0 / v));
  return (std::tan(b) * w + 1.0) * (1.0 - std::fabs(std::tan(a) * std::tan(b))) * v /
         (1.0 + w * std::tan(x * kBeiwertGrad));
}

// Three cases: level ground at a vertical wall, an inclined wall, and a slope at a vertical wall.
// δ plays no part in this edition, so the inclination comes from the geometry and, for an inclined
// wall, from φ.
double Beiwerte_K0_2017(double alpha, double beta, double phi, double* inclination) {
  const double f = phi * kBeiwertGrad;
  if (Beiwerte_Zero(alpha, 2) && Beiwerte_Zero(beta, 2)) {
    Beiwerte_Quelle(1, "Abschn. 8.1, Gl.(55)", kDin2017);
    if (inclination) *inclination = 0.0;
    return 1.0 - std::sin(f);
  }
  if (!Beiwerte_Zero(alpha, 2)) {
    double incl = 0.0;
    // Calc_K0_Geneigt takes the wall angle with the opposite sign, hence -alpha. It also writes
    // reference entry 1 itself.
    const double k = Calc_K0_Geneigt(-alpha, beta, phi, &incl);
    if (inclination) *inclination = incl;
    return k;
  }
  if (Beiwerte_Positive(beta, 2))
    Beiwerte_Quelle(1, "Abschn. 8.1.1, Gl.(55 und 60)", kDin2017);
  else
    Beiwerte_Quelle(1, "Abschn. 2.1, Gl.(2132)", kBaugruben);
  if (inclination) *inclination = beta;
  const double k0 = 1.0 - std::sin(f);
  // Without friction the ratio β/φ is 0/0 times 0; its limit is 1 + β (rad).
  if (Beiwerte_Zero(phi, 2)) return 1.0 + beta * kBeiwertGrad;
  // Linear in β between 1 - sin φ on level ground and cos² φ at β = φ. For φ = 30 the ends are 0.5
  // and 0.75, so β = 15 gives 0.625; a falling slope continues the line downwards, β = -15 giving
  // 0.375.
  return k0 + (Beiwerte_Sq(std::cos(f)) - k0) * beta / phi;
}

double Beiwerte_Kch_Eben(int active, double alpha, double beta, double delta, double phi) {
  Beiwerte_Quelle(3, "Abschn. 6.2.1, Gl.(10)", kDin2017);
  const double s = active ? 1.0 : -1.0;
  const double ad = std::fabs(delta);
  const double d = s * ad;
  const double a = alpha * kBeiwertGrad, b = beta * kBeiwertGrad, f = phi * kBeiwertGrad;
  const double n = 2.0 * std::cos(f) * std::cos(b) * (1.0 - std::tan(a) * std::tan(b)) *
                   std::cos(a - d * kBeiwertGrad);
  const double den = 1.0 + s * std::sin(f + ad * kBeiwertGrad - s * a - s * b);
  // In the passive case the denominator vanishes when φ + |δ| + α + β reaches 90 degrees; 0 is
  // returned there instead of dividing.
  if (Beiwerte_Zero(std::fabs(den), 4)) return 0.0;
  return n / den;
}

}  // namespace

// clang-format off
const double Tafel_241_2[4 * 16] = {
    99,   10,   12.5, 15,   17.5, 20,   22.5, 25,   27.5, 30,   32.5, 35,   37.5,  40,    42.5,  45,
    -1.0, 1.62, 1.85, 2.12, 2.44, 2.83, 3.3,  3.89, 4.63, 5.56, 6.77, 8.36, 10.49, 13.44, 17.61, 23.71,
    -2.0 / 3.0, 1.59, 1.8, 2.05, 2.36, 2.71, 3.15, 3.68, 4.35, 5.17, 6.22, 7.59, 9.26, 11.74, 15.03, 19.66,
    -1.0 / 3.0, 1.4, 1.7, 1.95, 2.2, 2.5, 3.0, 3.5, 3.8, 4.09, 4.75, 5.58, 6.6, 7.89, 9.56, 11.8,
};
// clang-format on

double Calc_Kgh_Coulomb(int active, double alpha, double beta, double delta, double phi) {
  // δ enters by its magnitude, so its sign does not matter; the active flag decides the direction.
  // For φ = 30 and the other angles 0 the root r is 0.5, giving 0.75 / 1.5² = 0.333 active and
  // 0.75 / 0.5² = 3 passive. The active root needs β no larger than φ.
  Beiwerte_Quelle(2, "Abschn. 6.2.1, Gl.(7) (Ansatz nach Müller-Breslau)", kDin2017);
  const double a = alpha * kBeiwertGrad, b = beta * kBeiwertGrad, f = phi * kBeiwertGrad;
  const double d = std::fabs(delta) * kBeiwertGrad;
  const double c2a = Beiwerte_Sq(std::cos(a));
  if (active) {
    const double r = std::sqrt(std::sin(f + d) * std::sin(f - b) / (std::cos(a - d) * std::cos(a + b)));
    return Beiwerte_Sq(std::cos(f + a)) / (c2a * Beiwerte_Sq(1.0 + r));
  }
  const double r = std::sqrt(std::sin(f + d) * std::sin(f + b) / (std::cos(a + d) * std::cos(a + b)));
  return Beiwerte_Sq(std::cos(f - a)) / (c2a * Beiwerte_Sq(1.0 - r));
}

// Angle of the plane slip surface in degrees. Passive pressure uses the same formula with δ and φ
// negated. For φ = 30 and the other angles 0, q is 1 and the result is 30 + 30 = 60 active and 60
// - 30 = 30 passive, that is 45 ± φ/2.
double Calc_Gleitflaechenwinkel(int active, double alpha, double beta, double delta, double phi) {
  const double d = active ? std::fabs(delta) : -std::fabs(delta);
  const double p = active ? phi : -phi;
  // Sine and cosine are replaced by tiny non-zero values, about those 0.001 degrees off, where
  // they would make the quotient below divide by zero.
  const double s = beta - p == 0.0 ? 1.7453292519057202e-05 : std::sin((beta - p) * kBeiwertGrad);
  const double c = d - alpha == 90.0 ? -1.7453292519172517e-05 : std::cos((d - alpha) * kBeiwertGrad);
  double q = -std::cos((alpha + beta) * kBeiwertGrad) * std::sin((p + d) * kBeiwertGrad) / (s * c);
  // A negative quotient has no real root. For active pressure with β = φ = 30 and α = δ = 0 it is
  // clamped here, and the result becomes 60 + 30 = 90 degrees.
  if (q < 0.0) q = 0.0;
  const double ap = (alpha + p) * kBeiwertGrad;
  return std::atan(1.0 / (std::tan(ap) + std::sqrt(q) / std::cos(ap))) * kBeiwertDeg + p;
}

// Passive coefficient of soil weight for curved slip surfaces: the basic value for φ times one
// factor each for δ, β and α, which are 1 when their angle is 0. With φ = 30, |δ| = 20 and α = β =
// 0 this is 3 · 1.775 · cos 20, about 5.0.
double Calc_Kpgh_Gekruemmt(double alpha, double beta, double delta, double phi) {
  Beiwerte_Quelle(2, "Abschn. 7.1, Gl.(41)", kDin2017);
  const double a = alpha * kBeiwertGrad, b = beta * kBeiwertGrad, f = phi * kBeiwertGrad;
  const double dp = -std::fabs(delta) * kBeiwertGrad;
  if (!Beiwerte_Positive(phi, 3)) return std::cos(a - dp);
  const double i_d = std::pow(1.0 - 0.53 * dp, 0.26 + 5.96 * f);
  // Rising and falling ground have separate fits, as do the two signs of α below. Both forms give
  // 1 at angle 0, so the switch causes no jump there.
  const double i_b = Beiwerte_Positive(beta, 3) ? std::pow(1.0 + 0.35 * b, 0.42 + 8.15 * f)
                                                : std::pow(1.0 + 0.73 * b, 2.89);
  const double i_a = Beiwerte_Positive(alpha, 3)
                         ? std::pow(1.0 - 0.0012 * a * std::tan(f), 2910.0 - 1958.0 * f)
                         : std::pow(1.0 + 0.72 * a * std::tan(f), 1.03 * f - 3.51);
  return Beiwerte_Kp0(f) * i_d * i_b * i_a * std::cos(a - dp);
}

// The surcharge counterpart of Calc_Kpgh_Gekruemmt, with its own exponents and reference entry 5,
// so that it does not replace the text for soil weight in entry 2.
double Calc_Kpph_Gekruemmt(double alpha, double beta, double delta, double phi) {
  Beiwerte_Quelle(5, "Abschn. 7.1, Gl.(42)", kDin2017);
  const double a = alpha * kBeiwertGrad, b = beta * kBeiwertGrad, f = phi * kBeiwertGrad;
  const double dp = -std::fabs(delta) * kBeiwertGrad;
  if (!Beiwerte_Positive(phi, 3)) return std::cos(b) * std::cos(a - dp);
  const double i_b = Beiwerte_Positive(beta, 3) ? std::pow(1.0 + 3.84 * b, 0.89 * f)
                                                : std::pow(1.0 + 1.16 * b, 1.57);
  return Beiwerte_Kp0(f) * std::pow(1.0 - 1.33 * dp, 0.08 + 2.37 * f) * i_b *
         std::exp(-2.0 * a * std::tan(f)) / std::cos(a) * std::cos(a - dp);
}

double Calc_Kpch_Gekruemmt(double alpha, double beta, double delta, double phi) {
  Beiwerte_Quelle(3, "Abschn. 7.1, Gl.(43)", kDin2017);
  const double a = alpha * kBeiwertGrad, b = beta * kBeiwertGrad, f = phi * kBeiwertGrad;
  const double dp = -std::fabs(delta) * kBeiwertGrad;
  // Must come before kc0, which divides by sin φ. Its leading 2 is the limit of kc0 as φ goes to
  // 0, so the two branches meet.
  if (!Beiwerte_Positive(phi, 3)) return 2.0 * (1.0 + b) * (1.0 - a) / std::cos(a) * std::cos(a + dp);
  const double kc0 = (Beiwerte_Kp0(f) - 1.0) * std::cos(f) / std::sin(f);
  const double i_b = Beiwerte_Positive(beta, 3) ? std::exp(2.0 * b * std::tan(f))
                                                : std::pow(1.0 + 0.001 * b * std::tan(f), 2232.0 * f + 205.4);
  return kc0 * std::pow(1.0 - 1.33 * dp, 0.08 + 2.37 * f) * i_b * std::exp(-2.0 * a * std::tan(f)) /
         std::cos(a) * std::cos(a + dp);
}

namespace {

// The handbook's slip-plane quantities for δp and φ (degrees).
struct Baugrube_Werte {
  double t, u, omega, theta, c;
};

// Quantities shared by the two handbook formulas; omega and theta are in degrees, t, u and c are
// plain ratios. For φ = 30 and δ = 0 both angles are 60 and c is 1.732. φ must be positive and |δ|
// no larger than φ, or the root for theta has no real value.
Baugrube_Werte Beiwerte_Baugrube(double delta, double phi) {
  Baugrube_Werte w{};
  w.t = std::tan(phi * kBeiwertGrad);
  w.u = std::tan(-std::fabs(delta) * kBeiwertGrad);
  w.omega = 45.0 + phi / 2.0;
  w.theta = 90.0 + std::atan(w.t - std::sqrt((w.t + w.u) * (w.t * w.t + 1.0) / (w.t - w.u))) * kBeiwertDeg;
  w.c = 1.0 / std::tan((w.theta - phi) * kBeiwertGrad);
  return w;
}

}  // namespace

// Covers a vertical wall with level ground, having no α or β; Calc_Kgh_Mobilisiert scales for
// these. For φ = 30 and δ = 0, a is 0.75 and the result (3 · 0.75 + 1.75) · 0.75 = 3, the same as
// the plane formula.
double Calc_Kpgh_Baugrube(double delta, double phi) {
  Beiwerte_Quelle(2, "Abschnitt C (Baugruben), Gl.(25)", kTunnelbau);
  const Baugrube_Werte w = Beiwerte_Baugrube(delta, phi);
  const double h = w.omega / 2.0 * kBeiwertGrad;
  const double a = std::sin(w.theta * kBeiwertGrad) * std::cos(h) /
                   std::sin((180.0 - w.omega / 2.0 - w.theta) * kBeiwertGrad);
  return (Beiwerte_Sq(std::tan(w.omega * kBeiwertGrad)) * a + std::tan(h) * w.c * (a + 1.0)) * a /
         (1.0 + w.c * w.u);
}

double Calc_Kpch_Baugrube(double delta, double phi) {
  Beiwerte_Quelle(3, "Abschnitt C (Baugruben), Gl.(26)", kTunnelbau);
  const Baugrube_Werte w = Beiwerte_Baugrube(delta, phi);
  const double h = w.omega / 2.0 * kBeiwertGrad, th = w.theta * kBeiwertGrad;
  const double s = std::sin((180.0 - w.omega / 2.0 - w.theta) * kBeiwertGrad);
  return (std::cos(h) * std::sin(th) / s * std::tan(w.omega * kBeiwertGrad) +
          std::cos(th) * std::sin(h) * (std::tan(th) + w.c) / (2.0 * s)) /
         (w.c * w.u + 1.0);
}

double Calc_Kph_Tafel(double delta, double phi) {
  Beiwerte_Quelle(2, "Tafel 241.2", kGrundbau);
  // The table's rows are ordered by δ/φ as a negative ratio and its columns by φ. δ = 20 with φ =
  // 30 gives -2/3 and meets the entry 5.17. The huge negative ratio avoids the division when φ is
  // not positive.
  const double r = phi > 0.0 ? -std::fabs(delta / phi) : -1e100;
  return Interpolate_Table_2D(Tafel_241_2, 3, 15, r, phi, 1);
}

double Calc_K0_Geneigt(double theta, double beta, double phi, double* inclination) {
  Beiwerte_Quelle(1, "S.103-118", kAufsatz);
  // A slope steeper than φ is treated as one at φ: β = 35 with φ = 30 counts as 30. This keeps the
  // ratio r at 1 or below for rising ground.
  const double b = phi <= beta ? phi : beta;
  // Without friction the ratio is 0/0; the at-rest value is then 1.
  const double r = Beiwerte_Positive(phi, 2) ? std::fabs(b) / phi : 0.0;
  const double f = phi * kBeiwertGrad;
  const double k0 = 1.0 - std::sin(f);
  // Goes from 1 - sin φ at r = 0 to (1 + sin² φ) / cos² φ at r = 1, for φ = 30 from 0.5 to 1.667.
  // The sine term lowers the values between, by 30 percent at r = 0.5, and leaves both ends alone.
  const double kb = (1.0 - 0.3 * std::sin(3.14159265358979323846 * r)) *
                    (k0 + ((1.0 + Beiwerte_Sq(std::sin(f))) / Beiwerte_Sq(std::cos(f)) - k0) * r);
  const double g = (b - theta) * kBeiwertGrad, br = b * kBeiwertGrad;
  const double sb = std::sin(br), cb = std::cos(br);
  // a_ and b_ act as two perpendicular components: their resultant gives the coefficient, and the
  // ratio -b_ / a_ its inclination. For θ = β = 0, b_ vanishes and a_ is kb, so the result is 1 -
  // sin φ at inclination 0.
  const double a_ = (Beiwerte_Sq(std::sin(g)) + Beiwerte_Sq(std::cos(g)) * kb) * cb * cb - sb * cb * std::sin(2.0 * g);
  const double b_ = -0.5 * std::sin(2.0 * g) * (kb - 1.0) * cb * cb - sb * cb * std::cos(2.0 * g);
  if (inclination) *inclination = std::atan(-b_ / a_) * kBeiwertDeg;
  return std::sqrt(a_ * a_ + b_ * b_) * cb;
}

// Takes α with the sign used by the other coefficient functions and negates it for
// Calc_K0_Geneigt. Although just the angle is returned, the call rewrites reference entry 1.
double Calc_K0_Neigung(double alpha, double beta, double phi) {
  double inclination = 0.0;
  Calc_K0_Geneigt(-alpha, beta, phi, &inclination);
  return inclination;
}

double Calc_K0gh(int edition, double alpha, double beta, double delta, double phi, double* inclination) {
  if (edition == 0) return Beiwerte_K0_2011(alpha, beta, delta, phi, inclination);
  return Beiwerte_K0_2017(alpha, beta, phi, inclination);
}

// Linear blend between at-rest and limit value: with 0.5 at rest, a limit of 3 and t = 0.4 the
// result is 1.5. t is judged at three places, so 0.0004 still counts as at rest, and values from 1
// up give the limit. With raise set, *k_rest itself is lifted to the limit first and the caller
// sees the change.
double Blend_Erddruckbeiwert(int raise, double* k_rest, double k_limit, double t) {
  if (raise) *k_rest = std::max(*k_rest, k_limit);
  if (!Beiwerte_Positive(t, 3)) return *k_rest;
  if (Round_Value(t - 1.0, 3) < 0.0) return *k_rest + (k_limit - *k_rest) * t;
  return k_limit;
}

double Calc_Kgh_Mobilisiert(int edition, int active, char kind, double t, double alpha,
                            double beta, double delta, double phi, double phi_curved,
                            int curved_method, double* k_limit, double* k_rest,
                            double* inclination) {
  // Entries 1 and 2 are emptied first so that no text of an earlier calculation remains; the calls
  // below then fill them.
  Clear_Erddruck_Quellen_1_2();
  double rest = Calc_K0gh(edition, alpha, beta, delta, phi, inclination);
  double k;
  if (active) {
    k = Calc_Kgh_Coulomb(1, alpha, beta, delta, phi);
    // An at-rest value below the active one would make the pressure rise with mobilisation, so it
    // is lifted to the active value. The blend at the end can therefore pass 0 for raise.
    rest = std::max(rest, k);
  } else if (Round_Value(phi - phi_curved, 3) < 0.0) {
    k = Calc_Kgh_Coulomb(0, alpha, beta, delta, phi);
  } else {
    // Methods 0, 2 and 3 know nothing of α and β, so their result needs the correction below.
    // Other values use the curved formulas, which contain both angles, and there alone kind 'p'
    // selects the surcharge coefficient.
    const bool scaled = curved_method == 0 || curved_method == 2 || curved_method == 3;
    if (curved_method == 2) {
      k = Calc_Kpgh_Baugrube(delta, phi);
    } else if (curved_method == 3) {
      // δ is limited by its signed value here (by its magnitude in Calc_Kch),
      // as the handbook's method gives it.
      double f = 1.0;
      // Beyond the limit the coefficient is taken at 27.5 degrees and enlarged in proportion: δ =
      // -33 gives f = 1.2. The changed delta also goes into the slope correction further down.
      if (delta < -27.5) {
        f = std::fabs(delta * 0.03636363636363636);
        delta = -27.5;
      }
      k = Calc_Kpgh_Baugrube(delta, phi) * f;
      Beiwerte_Quelle(3, "Abschnitt C (Baugruben), Gl.(34)", kTaschenbuch);
    } else if (curved_method == 0) {
      k = Calc_Kph_Tafel(delta, phi);
    } else {
      k = kind == 'p' ? Calc_Kpph_Gekruemmt(alpha, beta, delta, phi)
                      : Calc_Kpgh_Gekruemmt(alpha, beta, delta, phi);
    }
    if (scaled && !(Beiwerte_Zero(alpha, 2) && Beiwerte_Zero(beta, 2))) {
      // The ratio of the curved formula with and without α and β carries over the effect of wall
      // and slope inclination. These calls also write reference entry 2, replacing the text of the
      // method used above.
      const double level = Calc_Kpgh_Gekruemmt(0.0, 0.0, delta, phi);
      k = k * Calc_Kpgh_Gekruemmt(alpha, beta, delta, phi) / level;
    }
  }
  if (k_rest) *k_rest = rest;
  if (k_limit) *k_limit = k;
  return Blend_Erddruckbeiwert(0, &rest, k, t);
}

// The plane formula serves active pressure, φ below phi_curved and methods other than 1, 2 and 3.
// Method 0 therefore takes its weight coefficient from the table but its cohesion coefficient from
// the plane formula.
double Calc_Kch(int active, double alpha, double beta, double delta, double phi, double phi_curved,
                int curved_method) {
  if (active || Round_Value(phi - phi_curved, 3) < 0.0 ||
      (curved_method != 1 && curved_method != 2 && curved_method != 3))
    return Beiwerte_Kch_Eben(active, alpha, beta, delta, phi);
  if (curved_method == 1) return Calc_Kpch_Gekruemmt(alpha, beta, delta, phi);
  double dp = -std::fabs(delta);
  double k;
  if (curved_method == 2) {
    k = Calc_Kpch_Baugrube(dp, phi);
  } else {
    // δ limited by its magnitude here, by its signed value in
    // Calc_Kgh_Mobilisiert: both as the method gives them.
    double f = 1.0;
    if (std::fabs(delta) > 27.5) {
      f = std::fabs(dp * 0.03636363636363636);
      dp = -27.5;
    }
    const double k0 = Calc_Kpch_Baugrube(0.0, phi);
    // Just the part due to δ is enlarged, while the value k0 for a smooth wall stays as it is. Up
    // to 27.5 degrees f is 1 and the line reduces to the coefficient at dp; for |δ| = 33 the
    // difference counts 1.2 times.
    k = (Calc_Kpch_Baugrube(dp, phi) - k0) * f + k0;
    Beiwerte_Quelle(3, "Abschnitt C (Baugruben), Gl.(35)", kTunnelbau);
  }
  if (!(Beiwerte_Zero(alpha, 2) && Beiwerte_Zero(beta, 2))) {
    const double level = Calc_Kpch_Gekruemmt(0.0, 0.0, dp, phi);
    k = k * Calc_Kpch_Gekruemmt(alpha, beta, dp, phi) / level;
  }
  return k;
}

// Active surcharge coefficient, derived from the weight coefficient by a geometric factor that is
// 1 when α or β is 0. The inner call also writes reference entry 2.
double Calc_Kaph(int edition, double alpha, double beta, double delta, double phi) {
  const double k = Calc_Kgh_Coulomb(1, alpha, beta, delta, phi) * std::cos(alpha * kBeiwertGrad) *
                   std::cos(beta * kBeiwertGrad) / std::cos((alpha - beta) * kBeiwertGrad);
  if (edition)
    Beiwerte_Quelle(5, "Abschn. 6.2.1, Gl.(9)", kDin2017);
  else
    Beiwerte_Quelle(5, "Abschn. 6.3.1.3, Gl.(16)", kDin2011);
  return k;
}

// At-rest surcharge coefficient, converted from the weight coefficient of the same edition. The
// inner call rewrites entry 1, and entry 4 receives the reference for the surcharge. A null
// inclination is passed because no angle is needed here.
double Calc_K0ph(int edition, double alpha, double beta, double delta, double phi) {
  if (edition == 0) {
    const double k = Beiwerte_K0_2011(alpha, beta, std::fabs(delta), phi, nullptr) *
                     std::cos(beta * kBeiwertGrad) * std::cos(alpha * kBeiwertGrad) /
                     std::cos((alpha - beta) * kBeiwertGrad);
    Beiwerte_Quelle(4, "Abschn. 6.4.2, Gl.(59)", kDin2011);
    return k;
  }
  const double k = Beiwerte_K0_2017(alpha, beta, phi, nullptr) / std::cos(beta * kBeiwertGrad);
  Beiwerte_Quelle(4, "Abschn. 8.2", kDin2017);
  return k;
}

namespace {

// The simple form ignores wall, slope and wall friction and yields 45 + φ/2, 60 degrees for φ =
// 30. The line load formulas still apply α and δ themselves in either case.
double Beiwerte_Linien_Theta(int simple, double alpha, double beta, double delta, double phi) {
  return simple ? Calc_Gleitflaechenwinkel(1, 0.0, 0.0, 0.0, phi)
                : Calc_Gleitflaechenwinkel(1, alpha, beta, std::fabs(delta), phi);
}

}  // namespace

// Horizontal share of a vertical line load. With the simple angle, φ = 30, δ = 20 and α = 0 it is
// 0.5 · cos 20 / cos 10 = 0.477. The edition changes the reference, not the value.
double Calc_Kav_Linienlast(int edition, int simple, double alpha, double beta, double delta, double phi) {
  const double th = Beiwerte_Linien_Theta(simple, alpha, beta, delta, phi);
  const double d = std::fabs(delta);
  const double k = std::sin((th - phi) * kBeiwertGrad) * std::cos((d + alpha) * kBeiwertGrad) /
                   std::cos((th - alpha - d - phi) * kBeiwertGrad);
  if (edition)
    Beiwerte_Quelle(5, "Abschn. 6.2.6, Gl.(15)", kDin2017);
  else
    Beiwerte_Quelle(5, "Abschn. 6.3.1.6, Gl.(23)", kDin2011);
  return k;
}

// Same as Calc_Kav_Linienlast without the factor cos(δ + α), so it gives the inclined force rather
// than its horizontal part: 0.508 instead of 0.477 in the same example.
double Calc_Kav_Linienlast_Lehrbuch(int simple, double alpha, double beta, double delta, double phi) {
  const double th = Beiwerte_Linien_Theta(simple, alpha, beta, delta, phi);
  const double d = std::fabs(delta);
  Beiwerte_Quelle(5, "Abschn. 6.02.4.3, Gl.(6.08)", kBeispiele);
  return std::sin((th - phi) * kBeiwertGrad) / std::cos((th - alpha - d - phi) * kBeiwertGrad);
}

// Share of a horizontal line load. Without wall friction and wall inclination both cosines of th -
// φ cancel and the load counts in full, factor 1; δ = 20 with φ = 30 and the simple angle lowers
// it to 0.826.
double Calc_Kah_Linienlast(int simple, double alpha, double beta, double delta, double phi) {
  const double th = Beiwerte_Linien_Theta(simple, alpha, beta, delta, phi);
  const double d = std::fabs(delta);
  Beiwerte_Quelle(7, "Abschn. 6.2.8, Gl.(17)", kDin2017);
  return std::cos((alpha + d) * kBeiwertGrad) * std::cos((th - phi) * kBeiwertGrad) /
         std::cos((th - phi - d - alpha) * kBeiwertGrad);
}

// Grows with the root of b / h, so four times the width doubles the factor; h must be positive.
// For k = 1, φ = 30 and b / h = 0.25 it is 1.826 · 0.646 · 0.5 = 0.59, against 1.57 from the
// cohesion form below.
double Calc_Schmal_Faktor_G(double k, double phi, double b, double h) {
  return 1.826 * k * (0.6 * std::tan(phi * kBeiwertGrad) + 0.3) * std::sqrt(b / h);
}

double Calc_Schmal_Faktor_C(double k, double phi, double b, double h) {
  return 1.826 * k * (0.9 * std::tan(phi * kBeiwertGrad) + 1.2) * std::sqrt(b / h);
}

void Clear_Erddruck_Quellen_1_2() {
  for (int e = 1; e <= 2; ++e) Beiwerte_Quelle(e, "", "");
}

void Clear_Erddruck_Quelle_3() { Beiwerte_Quelle(3, "", ""); }

void Clear_Erddruck_Quellen_4_7() {
  for (int e = 4; e <= 7; ++e) Beiwerte_Quelle(e, "", "");
}

// Entries count from 1; other numbers give an empty text, not null. The pointer leads into the
// shared table, so its text changes with the next write to that entry and must be copied to be
// kept.
const char* Get_Quelle_Stelle(int entry) {
  return entry >= 1 && entry <= 7 ? g_erddruck_quellen.entries[entry - 1].Stelle : "";
}

const char* Get_Quelle_Werk(int entry) {
  return entry >= 1 && entry <= 7 ? g_erddruck_quellen.entries[entry - 1].Werk : "";
}

// Numbers outside 1 to 7 are ignored, which protects the neighbouring memory, and a null text
// empties the entry.
void Set_Quelle_Stelle(int entry, const char* text) {
  if (entry < 1 || entry > 7) return;
  Erddruck_Quelle& q = g_erddruck_quellen.entries[entry - 1];
  Beiwerte_Copy(q.Stelle, sizeof q.Stelle, text);
}

void Set_Quelle_Werk(int entry, const char* text) {
  if (entry < 1 || entry > 7) return;
  Erddruck_Quelle& q = g_erddruck_quellen.entries[entry - 1];
  Beiwerte_Copy(q.Werk, sizeof q.Werk, text);
}
