/*
 * Turns a linear strain distribution over the depth of a layered section into an axial force and a
 * first moment. A plane first becomes a slope and a set of break depths; each layer is then cut at
 * those depths, and the pieces are summed as plateaus or curves. Steel in the section's own layers
 * and in a caller's bars is added point by point from the strain at its depth. Two file-wide
 * stores save work between calls: layer constants found by the layers' bytes, and plane sums that
 * are used while a Stabflaeche_Ebenen_Fuer object has made its arguments current.
 */
#include "stbnch/schnitt.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/vukstate.h"
#include "stbnch/bemerg.h"
#include "stbnch/ebenen_tabelle.h"

namespace {

// Gauss-Legendre on [0, 1].
constexpr double kG3x[3] = {0.5 - 0.3872983346207416885, 0.5, 0.5 + 0.3872983346207416885};
// The weights sum to 1, as the points lie on [0, 1]; the caller must therefore multiply by the
// piece's length.
constexpr double kG3w[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
constexpr double kG5x[5] = {0.5 - 0.4530899229693319963, 0.5 - 0.2692346550528415455, 0.5,
                            0.5 + 0.2692346550528415455, 0.5 + 0.4530899229693319963};
constexpr double kG5w[5] = {0.1184634425280945438, 0.2393143352496832340, 0.2844444444444444444,
                            0.2393143352496832340, 0.1184634425280945438};

// std::fmin and std::fmax as the library computes them (the signed zeros
// and a NaN included), without a call per layer.
double Schnitt_Min(double a, double b) { return b != b ? a : (a < b ? a : b); }
double Schnitt_Max(double a, double b) { return b != b ? a : (a > b ? a : b); }

// Uniform stress s over [zo, zu] of a layer of width achse + steigung·z.
inline void Add_Konstant(double s, double achse, double steigung, double zo, double zu, double& N,
                         double& S) {
  // An empty or inverted layer must add nothing; without this test an inverted one would be
  // subtracted.
  if (zu <= zo) return;
  // With s = -10, a constant width of 0.3 and bounds 0 to 0.1, N gains -10 · 0.03 = -0.3 and S
  // gains -10 · 0.0015 = -0.015.
  N += s * (achse * (zu - zo) + steigung * (zu * zu - zo * zo) / 2.0);
  S += s * (achse * (zu * zu - zo * zo) / 2.0 + steigung * (zu * zu * zu - zo * zo * zo) / 3.0);
}

// What the parabola's pieces of one plane share: the slope of the relative
// strain and the coefficients built from it, for either sign of the strain
// (the same products, taken once per plane).
struct Parabel_Ebene {
  // minus_f carries the sign of the stress: a positive f gives compression, and passing the
  // tensile strength negated gives tension from the same formulas.
  double e0, kappa, eps_ref, minus_f;
  double Q[2], d1_faktor[2], d2[2];  // [0] for gm ≥ 0 (and NaN), [1] for gm < 0

  // Leaves the members unset; Betonebene fills them just for the cases in which its loops read
  // them.
  Parabel_Ebene() = default;
  Parabel_Ebene(double e0_, double kappa_, double f, double eps_ref_)
      : e0(e0_), kappa(kappa_), eps_ref(eps_ref_), minus_f(-f) {
    // Q is the slope of P = |strain / eps_ref| over depth, so it flips sign with the relative
    // strain. The stress -f·P·(2 - P) then has the slope -2·f·Q·(1 - P) and the quadratic
    // coefficient f·Q², which is the same for both signs.
    Q[0] = kappa / eps_ref, Q[1] = -kappa / eps_ref;
    for (int i = 0; i < 2; ++i) d1_faktor[i] = -2.0 * f * Q[i], d2[i] = f * Q[i] * Q[i];
  }
};

// The parabola (n = 2) over a piece on one side of the neutral axis: the
// stress is quadratic there, so the Gauss rule is exact; its closed form
// about the piece's middle (no cancellation over deep sections) costs less.
inline void Parabel_Stueck(double& N, double& S, const Parabel_Ebene& k, double b0, double b1,
                           double za, double zb) {
  // Expands about the middle zm with t from -hw to hw, so odd powers of t integrate to zero and
  // just I0, I2 and I4 remain. If the piece crossed the neutral axis, one sign of gm could not
  // describe it, hence the cut at z0 beforehand.
  const double zm = (za + zb) / 2.0, hw = (zb - za) / 2.0;
  // Take e0 = -2, kappa = 20, eps_ref = -2, f = 20, width 1 and the piece 0 to 0.1. Then gm = 0.5,
  // d0 = -15, d1 = 200 and d2 = 2000, so dN = -1.5 + 0.1667 = -1.3333, which is two thirds of f
  // times the depth. The moment is 0.05 · -1.3333 + 0.0167 = -0.05.
  const double gm = (k.e0 + k.kappa * zm) / k.eps_ref;
  const double P = std::fabs(gm);
  const int v = gm < 0.0 ? 1 : 0;
  // sigma(zm + t) = d0 + d1 t + d2 t², width W0 + b1 t.
  const double d0 = k.minus_f * P * (2.0 - P), d1 = k.d1_faktor[v] * (1.0 - P), d2 = k.d2[v];
  const double W0 = b0 + b1 * zm;
  // These are the integrals of 1, t² and t⁴ over the piece: 2·hw, 2·hw³/3 and 2·hw⁵/5. The factor
  // 0.6 turns the third of I2 into the fifth of I4.
  const double I0 = 2.0 * hw, I2 = I0 * hw * hw / 3.0, I4 = I2 * hw * hw * 0.6;
  const double dN = d0 * W0 * I0 + (d1 * b1 + d2 * W0) * I2;
  N += dN;
  // zm · dN moves the force to the origin; the remaining terms are the moment about the piece's
  // own middle.
  S += zm * dN + (d0 * b1 + d1 * W0) * I2 + d2 * b1 * I4;
}

// A curved piece by Gauss-Legendre (see Integrate_Betonstreifen_Gauss).
inline void Gauss_Stueck(int art, double& N, double& S, double b0, double b1, double za, double zb,
                         double e0, double kappa, double f, double eps_ref, double n) {
  // Five points go to the curves and widths that three points follow less closely. The width test
  // compares the slope with the width at z = 0: b0 = 0.3 and b1 = 0.04 exceed the limit of 0.03
  // and take five points.
  const bool fuenf = art == 1 || n > 2.5 || std::fabs(b1) > 0.1 * b0;
  const double* x = fuenf ? kG5x : kG3x;
  const double* w = fuenf ? kG5w : kG3w;
  const int m = fuenf ? 5 : 3;
  for (int i = 0; i < m; ++i) {
    const double zi = za + (zb - za) * x[i];
    // The law gets the size of the relative strain; whether the result is tension or compression
    // comes from the sign of f alone.
    const double eta = std::fabs((e0 + kappa * zi) / eps_ref);
    const double s = art == 1 ? Sigma_Nichtlinear(-f, n, eta) : Sigma_Parabel(-f, n, eta);
    const double dF = s * (zb - za) * w[i] * (b0 + b1 * zi);
    N += dF;
    S += dF * zi;
  }
}

// A layer's own values for a piece that is the whole layer: the products
// that Add_Konstant and Parabel_Stueck take of its bounds and width alone,
// the same expressions taken once per section.
struct Schicht_Konstanten {
  // Kept as bits so that a match means exactly the same inputs: 0.0 and -0.0 count as different
  // and merely lead to the direct calculation.
  uint64_t zo, zu;  // the bounds' bits
  bool leer;        // zu <= zo
  double flaeche, moment;
  double zm, W0, I0, I2, I4;
};

// Each expression here has a twin in Add_Konstant or Parabel_Stueck. Change both together,
// otherwise a layer's result would depend on whether its constants were at hand.
Schicht_Konstanten Konstanten_Der_Schicht(double zo, double zu, double achse, double steigung) {
  Schicht_Konstanten k;
  k.zo = std::bit_cast<uint64_t>(zo), k.zu = std::bit_cast<uint64_t>(zu);
  k.leer = zu <= zo;
  k.flaeche = achse * (zu - zo) + steigung * (zu * zu - zo * zo) / 2.0;
  k.moment = achse * (zu * zu - zo * zo) / 2.0 + steigung * (zu * zu * zu - zo * zo * zo) / 3.0;
  k.zm = (zo + zu) / 2.0;
  const double hw = (zu - zo) / 2.0;
  k.W0 = achse + steigung * k.zm;
  k.I0 = 2.0 * hw, k.I2 = k.I0 * hw * hw / 3.0, k.I4 = k.I2 * hw * hw * 0.6;
  return k;
}

// False for a null k, so callers fall through to the direct formulas without a test of their own.
bool Ganze_Schicht(const Schicht_Konstanten* k, double a, double b) {
  return k && std::bit_cast<uint64_t>(a) == k->zo && std::bit_cast<uint64_t>(b) == k->zu;
}

// Add_Konstant and Parabel_Stueck, from the layer's values when the piece
// is the whole layer (k null: none kept).
inline void Konstant_Stueck(double s, const Schicht_Konstanten* k, double achse, double steigung,
                            double zo, double zu, double& N, double& S) {
  // A piece cut at a break depth has other bounds than its layer, so the stored area and moment do
  // not apply to it.
  if (!Ganze_Schicht(k, zo, zu)) {
    Add_Konstant(s, achse, steigung, zo, zu, N, S);
    return;
  }
  // Mirrors the early return of Add_Konstant, since flaeche and moment are computed for inverted
  // layers too.
  if (k->leer) return;
  N += s * k->flaeche;
  S += s * k->moment;
}

inline void Parabel_Teil(double& N, double& S, const Parabel_Ebene& e, const Schicht_Konstanten* k,
                         double b0, double b1, double za, double zb) {
  if (!Ganze_Schicht(k, za, zb)) {
    Parabel_Stueck(N, S, e, b0, b1, za, zb);
    return;
  }
  // From here on this is Parabel_Stueck with its geometric terms read from k. Just the strain at
  // the middle and the coefficients that follow from it change from plane to plane.
  const double zm = k->zm;
  const double gm = (e.e0 + e.kappa * zm) / e.eps_ref;
  const double P = std::fabs(gm);
  const int v = gm < 0.0 ? 1 : 0;
  const double d0 = e.minus_f * P * (2.0 - P), d1 = e.d1_faktor[v] * (1.0 - P), d2 = e.d2[v];
  const double W0 = k->W0, I0 = k->I0, I2 = k->I2, I4 = k->I4;
  const double dN = d0 * W0 * I0 + (d1 * b1 + d2 * W0) * I2;
  N += dN;
  S += zm * dN + (d0 * b1 + d1 * W0) * I2 + d2 * b1 * I4;
}

// The layer values of the last sections integrated, found by the bytes of
// their layers: a design integrates the same layers plane after plane.
struct Schichten_Vorrat {
  static constexpr int kEintraege = 2;
  struct Eintrag {
    // -1 marks an empty entry; lookups come with a count of at least 1 and so cannot match it.
    int anzahl = -1;
    double z_oben[kMaxSchichten], z_unten[kMaxSchichten], steigung[kMaxSchichten],
        achse[kMaxSchichten];
    Schicht_Konstanten k[kMaxSchichten];
    // z_oben, z_unten not decreasing (no NaN): the layers a plane reaches
    // lie in one run.
    bool oben_steigend, unten_steigend;
  };
  Eintrag eintrag[kEintraege];
  // The entry that the next miss overwrites. Hits do not move it, so replacement goes by age of
  // filling and not by last use.
  int naechster = 0;
  void Reset() {
    for (Eintrag& e : eintrag) e.anzahl = -1;
    naechster = 0;
  }
};
Schichten_Vorrat g_schichten_vorrat;
// Registers the reset during static initialisation, so the store is covered before ordinary calls
// fill it.
const int kSchichtenVorratRegistered = Register_State_Reset([] { g_schichten_vorrat.Reset(); });

// The values of these layers (null for more than kMaxSchichten).
const Schichten_Vorrat::Eintrag* Konstanten_Fuer(int anzahl, const double z_oben[], const double z_unten[],
                                          const double steigung[], const double achse[]) {
  (void)kSchichtenVorratRegistered;
  // Null is a normal answer: the integration then works from the raw arrays, and this bound keeps
  // the copies below within their fixed arrays.
  if (anzahl < 1 || anzahl > kMaxSchichten) return nullptr;
  Schichten_Vorrat& v = g_schichten_vorrat;
  const size_t bytes = static_cast<size_t>(anzahl) * sizeof(double);
  // All four arrays have to match, because the constants depend on the width as well as on the
  // bounds. The returned pointer refers into the store and may be overwritten by the next miss, so
  // use it within the current integration and do not keep it.
  for (const Schichten_Vorrat::Eintrag& e : v.eintrag)
    if (e.anzahl == anzahl && std::memcmp(e.z_oben, z_oben, bytes) == 0 &&
        std::memcmp(e.z_unten, z_unten, bytes) == 0 && std::memcmp(e.steigung, steigung, bytes) == 0 &&
        std::memcmp(e.achse, achse, bytes) == 0)
      return &e;
  Schichten_Vorrat::Eintrag& e = v.eintrag[v.naechster];
  v.naechster = (v.naechster + 1) % Schichten_Vorrat::kEintraege;
  e.anzahl = anzahl;
  std::memcpy(e.z_oben, z_oben, bytes);
  std::memcpy(e.z_unten, z_unten, bytes);
  std::memcpy(e.steigung, steigung, bytes);
  std::memcpy(e.achse, achse, bytes);
  for (int i = 0; i < anzahl; ++i) e.k[i] = Konstanten_Der_Schicht(z_oben[i], z_unten[i], achse[i], steigung[i]);
  // Comparing the first element with itself rejects a NaN there; later ones fail the >= test. Tops
  // of 0, 0.1, 0.1, 0.3 count as ordered, while 0, 0.2, 0.1 do not.
  e.oben_steigend = e.unten_steigend = z_oben[0] == z_oben[0] && z_unten[0] == z_unten[0];
  for (int i = 1; i < anzahl; ++i) {
    e.oben_steigend = e.oben_steigend && z_oben[i] >= z_oben[i - 1];
    e.unten_steigend = e.unten_steigend && z_unten[i] >= z_unten[i - 1];
  }
  return &e;
}

}  // namespace

bool Schnitt_Innerhalb_Kapazitaet(const Schichtenquerschnitt* q, int n) {
  // The counts are signed and later serve as loop bounds over fixed arrays, so both ends are
  // checked.
  return n >= 0 && n <= kMaxStaebe && q->anzahl_schichten >= 0 &&
         q->anzahl_schichten <= kMaxSchichten && q->anzahl_lagen >= 0 &&
         q->anzahl_lagen <= kMaxLagen;
}

void Integrate_Betonstreifen_Gauss(int art, double* N, double* S, double b0, double b1, double za,
                                   double zb, double e0, double kappa, double f, double eps_ref,
                                   double n) {
  // Works on copies that start from the caller's totals, so a piece is added to what is already
  // there.
  double n_sum = *N, s_sum = *S;
  // art 1 goes to the Gauss rule even with n = 2, since its curve is not the parabola.
  if (art != 1 && n == 2.0)
    Parabel_Stueck(n_sum, s_sum, Parabel_Ebene(e0, kappa, f, eps_ref), b0, b1, za, zb);
  else
    Gauss_Stueck(art, n_sum, s_sum, b0, b1, za, zb, e0, kappa, f, eps_ref, n);
  *N = n_sum, *S = s_sum;
}

namespace {

// The plane's depths where the law breaks and the layer integration of
// one layer, cut at them. The sums are passed by reference to locals of the
// caller, which then stay in registers over the layers.
struct Betonebene {
  const Betonlinie* L;
  // Strains here are in per mille and kappa is their change per unit of depth. z0 is the depth of
  // zero strain, e0 the strain at z = 0, and the d_ values are the depths at which the plane
  // reaches the law's limit strains.
  double kappa, z0, e0, d_c2, d_ct1, d_ctu, c2, ct1;
  bool zug, parabel;
  Parabel_Ebene druck, zugkurve;

  // Needs k other than zero, as every break depth is divided by it; Integrate_Betonkraefte handles
  // uniform strain separately.
  Betonebene(const Betonlinie* l, double eps1, double z1, double k)
      : L(l), kappa(k), parabel(l->art != 1 && l->n == 2.0) {
    const double e1 = eps1 * 1000.0;
    // Solves the strain line for depth. With a strain of -3 per mille at z1 = 0 and kappa = 10, z0
    // becomes 0.3, and a limit of -2 per mille is reached at (-2 + 3) / 10 = 0.1.
    auto tiefe = [&](double eps) { return z1 + (eps * 1000.0 - e1) / kappa; };
    z0 = z1 - e1 / kappa;
    e0 = -kappa * z0;
    d_c2 = tiefe(L->eps_c2), d_ct1 = tiefe(L->eps_ct1), d_ctu = tiefe(L->eps_ctu);
    // A limit strain of practically zero means the law has no tension branch, and the loops then
    // leave it out altogether.
    zug = L->eps_ctu * 1000.0 > 1e-5;
    c2 = L->eps_c2 * 1000.0, ct1 = L->eps_ct1 * 1000.0;
    // The curves are filled just for the parabola, and zugkurve just with tension. The template
    // arguments chosen from the same two flags keep unset ones from being read.
    if (parabel) {
      druck = Parabel_Ebene(e0, kappa, L->fc, c2);
      // The negated strength makes minus_f positive, so the shared formulas give tension.
      if (zug) zugkurve = Parabel_Ebene(e0, kappa, -L->fct, ct1);
    }
  }

  // Parabel: parabel (no calls in the loop over the layers); Zug: zug;
  // Oben: kappa > 0.
  template <bool Parabel, bool Zug, bool Oben>
  void Schicht(double zo, double zu, double b0, double b1, const Schicht_Konstanten* k, double& N,
               double& S) const {
    // Written as !(b > a) so that a NaN bound drops the piece as well as an empty one.
    auto kurve_druck = [&](double a, double b) {
      if (!(b > a)) return;
      if constexpr (Parabel) Parabel_Teil(N, S, druck, k, b0, b1, a, b);
      else Gauss_Stueck(L->art, N, S, b0, b1, a, b, e0, kappa, L->fc, c2, L->n);
    };
    auto kurve_zug = [&](double a, double b) {
      if (!(b > a)) return;
      if constexpr (Parabel) Parabel_Teil(N, S, zugkurve, k, b0, b1, a, b);
      else Gauss_Stueck(L->art, N, S, b0, b1, a, b, e0, kappa, -L->fct, ct1, L->n);
    };
    // With kappa > 0 the strain rises with depth, so from the top come the compression plateau,
    // d_c2, the compression curve, z0, the tension curve, d_ct1, the tension plateau and d_ctu. A
    // layer that spans z0 passes through both blocks below, and its two parts meet at z0.
    if constexpr (Oben) {
      // Concrete strained beyond d_ctu carries nothing, so the tension part ends there even if the
      // layer goes on.
      if (Zug && zu > z0 && zo < d_ctu) {
        const double lo = Schnitt_Max(z0, zo), hi = Schnitt_Min(zu, d_ctu);
        if (hi <= d_ct1) {
          kurve_zug(lo, hi);
        } else if (lo < d_ct1) {
          kurve_zug(lo, d_ct1);
          Konstant_Stueck(L->fct, k, b0, b1, d_ct1, hi, N, S);
        } else {
          Konstant_Stueck(L->fct, k, b0, b1, lo, hi, N, S);
        }
      }
      if (zo < z0) {
        const double hi = Schnitt_Min(zu, z0);
        // With d_c2 = 0.1 and z0 = 0.3, a layer from 0.05 to 0.2 lies on both sides of the break:
        // the plateau covers 0.05 to 0.1 and the curve 0.1 to 0.2. A layer from 0.15 to 0.4 is
        // curve down to 0.3.
        if (zo >= d_c2) {
          kurve_druck(zo, hi);
        } else if (d_c2 < hi) {
          Konstant_Stueck(-L->fc, k, b0, b1, zo, d_c2, N, S);
          kurve_druck(d_c2, hi);
        } else {
          Konstant_Stueck(-L->fc, k, b0, b1, zo, hi, N, S);
        }
      }
    } else {
      // For kappa < 0 the order is reversed: d_ctu, d_ct1, z0, d_c2 going down. Tension now lies
      // above the neutral axis and its plateau comes before its curve.
      if (Zug && zu > d_ctu && zo < z0) {
        const double lo = Schnitt_Max(d_ctu, zo), hi = Schnitt_Min(zu, z0);
        if (lo < d_ct1 && d_ct1 < hi) {
          Konstant_Stueck(L->fct, k, b0, b1, lo, d_ct1, N, S);
          kurve_zug(d_ct1, hi);
        } else if (lo >= d_ct1) {
          kurve_zug(lo, hi);
        } else {
          Konstant_Stueck(L->fct, k, b0, b1, lo, hi, N, S);
        }
      }
      if (zu > z0) {
        const double lo = Schnitt_Max(z0, zo);
        // With z0 = 0.1 and d_c2 = 0.3, a layer from 0.2 to 0.4 gets the curve down to 0.3 and the
        // plateau below it.
        if (lo < d_c2) {
          kurve_druck(lo, Schnitt_Min(zu, d_c2));
          if (zu > d_c2) Konstant_Stueck(-L->fc, k, b0, b1, d_c2, zu, N, S);
        } else {
          Konstant_Stueck(-L->fc, k, b0, b1, lo, zu, N, S);
        }
      }
    }
  }
};

// The layers of a plane, one loop per case of the law and the plane, with
// the sums in registers.
template <bool Parabel, bool Zug, bool Oben>
void Schichten(const Betonebene& e, int von, int bis, const double z_oben[], const double z_unten[],
               const double steigung[], const double achse[], const Schicht_Konstanten* k,
               double& N, double& S) {
  double n = N, s = S;
  // i stays the index into the full arrays even when von is not 0, so k has to be the start of the
  // constants and not be shifted by the caller.
  for (int i = von; i < bis; ++i)
    e.Schicht<Parabel, Zug, Oben>(z_oben[i], z_unten[i], achse[i], steigung[i], k ? k + i : nullptr,
                                  n, s);
  N = n, S = s;
}

using Schichten_Schleife = void (*)(const Betonebene&, int, int, const double[], const double[],
                                    const double[], const double[], const Schicht_Konstanten*,
                                    double&, double&);
// By parabel, zug and kappa > 0.
constexpr Schichten_Schleife kSchichten[2][2][2] = {
    {{Schichten<false, false, false>, Schichten<false, false, true>},
     {Schichten<false, true, false>, Schichten<false, true, true>}},
    {{Schichten<true, false, false>, Schichten<true, false, true>},
     {Schichten<true, true, false>, Schichten<true, true, true>}}};

}  // namespace

void Integrate_Betonkraefte(const Betonlinie* L, int anzahl, const double z_oben[],
                            const double z_unten[], const double steigung[], const double achse[],
                            double eps1, double eps2, double z1, double z2, double* N,
                            double* S) {
  // Slope in per mille per unit of depth, so z1 and z2 must differ. Edge strains of -0.003 and
  // 0.002 over a depth of 0.5 give 0.005 · 1000 / 0.5 = 10.
  const double kappa = (eps2 - eps1) * 1000.0 / (z2 - z1);
  double n = *N, s = *S;
  // Uniform strain has no neutral axis to cut at, and one stress holds for all layers.
  // Get_Betonspannung takes the plain strain, not per mille.
  if (kappa == 0.0) {
    const double sigma = Get_Betonspannung(L, eps1);
    const Schichten_Vorrat::Eintrag* v = Konstanten_Fuer(anzahl, z_oben, z_unten, steigung, achse);
    for (int i = 0; i < anzahl; ++i)
      Konstant_Stueck(sigma, v ? v->k + i : nullptr, achse[i], steigung[i], z_oben[i], z_unten[i], n, s);
  } else {
    const Betonebene e(L, eps1, z1, kappa);
    const Schichten_Vorrat::Eintrag* v = Konstanten_Fuer(anzahl, z_oben, z_unten, steigung, achse);
    const bool oben = kappa > 0.0;
    // Without tension a plane reaches the layers above z0 (oben) or below
    // it, which for ordered layers are one run: the others add nothing.
    int von = 0, bis = anzahl;
    // With a tension branch the layers beyond z0 may carry force too, so the range is narrowed
    // just without one. The searches need sorted bounds, hence the order flags.
    if (v && !e.zug) {
      // Drops the layers whose top is at or below z0, matching the test zo < z0 in Schicht. Tops
      // of 0, 0.1, 0.2, 0.3 and 0.4 with z0 = 0.3 leave the first three.
      if (oben && v->oben_steigend)
        bis = static_cast<int>(std::lower_bound(z_oben, z_oben + anzahl, e.z0) - z_oben);
      else if (!oben && v->unten_steigend)
        von = static_cast<int>(std::upper_bound(z_unten, z_unten + anzahl, e.z0) - z_unten);
    }
    kSchichten[e.parabel][e.zug][oben](e, von, bis, z_oben, z_unten, steigung, achse,
                                       v ? v->k : nullptr, n, s);
  }
  *N = n, *S = s;
}

void Calc_Betonkraefte(const Betonlinie* beton, int anzahl, const double z_oben[],
                       const double z_unten[], const double steigung[], const double achse[],
                       double eps1, double eps2, double z1, double z2, double* N, double* S) {
  *N = *S = 0.0;
  // z2 serves as the section's depth here; without a positive one the zeros set above are the
  // result.
  if (z2 > 0.0)
    Integrate_Betonkraefte(beton, anzahl, z_oben, z_unten, steigung, achse, eps1, eps2, z1, z2, N, S);
}

const Stahllinie* Stahllinie_Fuer_Stab(const Schichtenquerschnitt* q, const double z[], int n,
                                       int j, int alle_stab) {
  if (n != 2 || alle_stab) return &q->stahl_stab;
  // Gives the index of the shallower bar. Depths of 0.45 and 0.05 make it 1, so bar 1 gets
  // stahl_oben and bar 0 stahl_unten; a tie also yields 1.
  const int oben = z[1] < z[0] ? 1 : (z[0] < z[1] ? 0 : 1);
  return j == oben ? &q->stahl_oben : &q->stahl_unten;
}

int Calc_Schnittkraefte(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double eps_oben, double eps_unten, int alle_stab, double* N, double* M) {
  *N = *M = 0.0;
  // Tested after the outputs are cleared, so a caller that ignores the return value reads zeros.
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return 0;
  const double h = q->hoehe;
  // The moments of layers, concrete and bars are all summed about z = 0 and moved to z_schwerpunkt
  // once at the end. A total force of 100, a first moment of 40 and a centroid at 0.25 give M = 40
  // - 25 = 15.
  double n_l = 0.0, m_l = 0.0;
  for (int i = 0; i < q->anzahl_lagen; ++i) {
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, h, eps_unten, q->z_lage[i]);
    const double F = q->as_lage[i] * Get_Stahlspannung(&q->stahl_lage, &q->beton, e);
    n_l += F;
    m_l += F * q->z_lage[i];
  }
  double n_c = 0.0, s_c = 0.0;
  if (h > 0.0)
    Integrate_Betonkraefte(&q->beton, q->anzahl_schichten, q->z_oben, q->z_unten,
                           q->breite_steigung, q->breite_achse, eps_oben, eps_unten, 0.0, h, &n_c,
                           &s_c);
  double n_s = 0.0, m_s = 0.0;
  for (int j = 0; j < n; ++j) {
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, h, eps_unten, z[j]);
    const double F = A[j] * Get_Stahlspannung(Stahllinie_Fuer_Stab(q, z, n, j, alle_stab), &q->beton, e);
    n_s += F;
    m_s += F * z[j];
  }
  *N = n_l + n_c + n_s;
  *M = m_l + s_c + m_s - *N * q->z_schwerpunkt;
  return 1;
}

namespace {

// The plane sums of Calc_Stabflaeche_Fuer_Dehnung that do not depend on the
// target force, for the section, laws and depths of the running walk.
struct Stabflaeche_Summen_Werte {
  // The reference depths differ: m_l and summe_sigma_z are already taken about z_schwerpunkt,
  // whereas s_c is about z = 0 and is moved later. The three summe_ values are per unit of bar
  // area, as the area is still unknown.
  double n_l, m_l, summe_sigma, summe_sigma_z, summe_abs, N_beton, s_c;
};
struct Stabflaeche_Ebenen {
  ebenen_internal::Ebenen_Tabelle<Stabflaeche_Summen_Werte> tabelle;
  // The arguments of the running walk; the table serves no others.
  const Schichtenquerschnitt* aktiv_q = nullptr;
  const Stahllinie* aktiv_stahl = nullptr;
  const double* aktiv_z = nullptr;
  // Together with the null pointers, -1 stands for no running walk, as real counts are not
  // negative.
  int aktiv_n = -1;
  void Reset() {
    tabelle.Reset();
    aktiv_q = nullptr, aktiv_stahl = nullptr, aktiv_z = nullptr, aktiv_n = -1;
  }
};
Stabflaeche_Ebenen g_stabflaeche_ebenen;
const int kStabflaecheEbenenRegistered = Register_State_Reset([] { g_stabflaeche_ebenen.Reset(); });

}  // namespace

Stabflaeche_Ebenen_Fuer::Stabflaeche_Ebenen_Fuer(const Schichtenquerschnitt* q,
                                                 const Stahllinie stahl[], const double z[], int n)
    : q_(g_stabflaeche_ebenen.aktiv_q),
      stahl_(g_stabflaeche_ebenen.aktiv_stahl),
      z_(g_stabflaeche_ebenen.aktiv_z),
      n_(g_stabflaeche_ebenen.aktiv_n),
      generation_(g_stabflaeche_ebenen.tabelle.Aktiv()) {
  (void)kStabflaecheEbenenRegistered;
  Stabflaeche_Ebenen& g = g_stabflaeche_ebenen;
  // Returns with the outer walk's arguments still current and kennung_ at 0. The destructor then
  // puts back the same values, so nothing has to be undone here.
  if (n < 0 || n > kMaxStaebe) return;
  const size_t m = static_cast<size_t>(n);
  // The key covers the contents and includes n, so lists of different length cannot be mistaken
  // for one another.
  g.tabelle.Waehlen({{q, sizeof *q}, {&n, sizeof n}, {stahl, m * sizeof *stahl}, {z, m * sizeof *z}});
  // Later calls are recognised by these addresses and n without comparing contents again, which is
  // why the data must not change meanwhile.
  g.aktiv_q = q, g.aktiv_stahl = stahl, g.aktiv_z = z, g.aktiv_n = n;
  kennung_ = g.tabelle.Kennung();
}

Stabflaeche_Ebenen_Fuer::~Stabflaeche_Ebenen_Fuer() {
  Stabflaeche_Ebenen& g = g_stabflaeche_ebenen;
  // The outer walk's section, unless a walk within gave it up.
  g.tabelle.Bedienen(generation_);
  // Restoring the saved arguments lets walks nest, provided the objects end in the reverse order
  // of their creation, as scoped locals do.
  g.aktiv_q = q_, g.aktiv_stahl = stahl_, g.aktiv_z = z_, g.aktiv_n = n_;
}

namespace {

// The sums of a plane that do not depend on the target force.
Stabflaeche_Summen_Werte Stabflaeche_Summen(const Schichtenquerschnitt* q,
                                              const Stahllinie stahl[], const double z[], int n,
                                              double eps_oben, double eps_unten) {
  const double h = q->hoehe, zs = q->z_schwerpunkt;
  // Starts from zero because the loops below add to the fields.
  Stabflaeche_Summen_Werte s{};
  for (int i = 0; i < q->anzahl_lagen; ++i) {
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, h, eps_unten, q->z_lage[i]);
    const double F = q->as_lage[i] * Get_Stahlspannung(&q->stahl_lage, &q->beton, e);
    s.n_l += F;
    s.m_l += F * (q->z_lage[i] - zs);
  }
  // Each bar counts with unit area, so the later common area scales these sums without another
  // pass over the bars.
  for (int j = 0; j < n; ++j) {
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, h, eps_unten, z[j]);
    const double sj = Get_Stahlspannung(&stahl[j], &q->beton, e);
    s.summe_sigma += sj;
    s.summe_sigma_z += sj * (z[j] - zs);
    // Sums sizes so that opposite sides do not cancel: two bars at 0.2 above and below the
    // centroid, both at 400, give summe_sigma_z = 0 but summe_abs = 160.
    s.summe_abs += std::fabs(sj) * std::fabs(z[j] - zs);
  }
  Calc_Betonkraefte(&q->beton, q->anzahl_schichten, q->z_oben, q->z_unten, q->breite_steigung,
                    q->breite_achse, eps_oben, eps_unten, 0.0, h, &s.N_beton, &s.s_c);
  return s;
}

}  // namespace

double Calc_Stabflaeche_Fuer_Dehnung(const Schichtenquerschnitt* q, const Stahllinie stahl[],
                                     const double z[], int n, double N_soll, double eps_oben,
                                     double eps_unten, double* summe_sigma,
                                     double* summe_sigma_z, double* summe_abs, double* N_beton,
                                     double* M_beton, double* M, double* A_stab) {
  *summe_sigma = *summe_sigma_z = *summe_abs = *N_beton = *M_beton = *M = *A_stab = 0.0;
  // Without this check an oversized list or record would reach the loops; the outputs are already
  // zero here.
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return 0.0;
  const double zs = q->z_schwerpunkt;
  Stabflaeche_Ebenen& g = g_stabflaeche_ebenen;
  Stabflaeche_Summen_Werte s;
  // Calls with other arguments still work, they just integrate directly. Aktiv() is tested as well
  // because matching arguments alone do not show that the table has a current entry.
  if (g.aktiv_q == q && g.aktiv_stahl == stahl && g.aktiv_z == z && g.aktiv_n == n &&
      g.tabelle.Aktiv() != 0) {
    // A plane found skips the whole integration. N_soll is not part of the lookup, since the
    // stored sums do not depend on it.
    if (const Stabflaeche_Summen_Werte* w = g.tabelle.Finden(eps_oben, eps_unten)) {
      s = *w;
    } else {
      s = Stabflaeche_Summen(q, stahl, z, n, eps_oben, eps_unten);
      g.tabelle.Merken(eps_oben, eps_unten, s);
    }
  } else {
    s = Stabflaeche_Summen(q, stahl, z, n, eps_oben, eps_unten);
  }
  const double n_l = s.n_l, m_l = s.m_l, s_c = s.s_c;
  *summe_sigma = s.summe_sigma, *summe_sigma_z = s.summe_sigma_z, *summe_abs = s.summe_abs;
  *N_beton = s.N_beton;
  const double n_rest = N_soll - n_l;
  // If the bar stresses cancel out, no common area can change the force; the area stays 0 and the
  // whole difference is returned.
  if (*summe_sigma != 0.0) {
    *A_stab = (n_rest - *N_beton) / *summe_sigma;
    // Bars cannot have negative area. With a concrete force of -300, no layer force and
    // summe_sigma = 800, a target of 100 needs 400 / 800 = 0.5 and returns 0. A target of -500
    // would need -0.25, so the area becomes 0 and -200 is returned.
    if (*A_stab < 0.0) *A_stab = 0.0;
  }
  *M_beton = s_c - zs * *N_beton;
  *M = *M_beton + *A_stab * *summe_sigma_z + m_l;
  return n_rest - (*A_stab * *summe_sigma + *N_beton);
}

double Calc_Zugkraft_Lage(int n, const Betonlinie* beton, double eps_oben, double eps_unten,
                          double hoehe) {
  const Bemessungszustand* b = Get_Bemessungszustand();
  // Cuts the count to the size of the design state's array instead of failing.
  if (n > kMaxBemessungslagen) n = kMaxBemessungslagen;
  double sf = 0.0, sfz = 0.0;
  for (int i = 0; i < n; ++i) {
    const Bemessungslage& l = b->lage[i];
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, hoehe, eps_unten, l.z);
    const double F = l.as * Get_Stahlspannung(&l.stahl, beton, e);
    // Layers in compression are left out of both sums, so they do not shift the resultant's depth.
    if (F > 0.0) {
      sf += F;
      sfz += F * l.z;
    }
  }
  // Guards the division below: with practically no tension there is no resultant, and -1 reports
  // that.
  if (n <= 0 || std::fabs(sf) < 1e-10) return -1.0;
  // Force-weighted mean depth: 100 at 0.45 and 50 at 0.30 give 60 / 150 = 0.40 before the
  // enlargement is taken off.
  return sfz / sf - b->q.kreis_vergroesserung;
}
