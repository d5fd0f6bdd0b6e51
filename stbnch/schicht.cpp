/*
 * Fills the layered section record from defaults, from a check's data or from plain dimensions,
 * and evaluates the concrete law on it. Each shape ends up as layers with top and bottom depths,
 * widths there and a straight width line over z, so users of the record need no shape-specific
 * code. The setup from a check lays down the shape first, then the material laws, then the
 * reinforcement layers. Circles and rings pass through a one-entry store shared by all callers,
 * which the registered reset empties.
 */
#include "stbnch/schicht.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "material/ctools.h"
#include "material/stbmat.h"
#include "platform/vukstate.h"

namespace {

// The fields with _d serve strains of zero or below in Get_Stahlspannung, the others positive
// strains; equal values make the law symmetric. With k 1 the stress stays at fy beyond the yield
// strain 500000/2.1e8 ≈ 0.00238.
void Set_Stahl_Default(Stahllinie* s) {
  *s = Stahllinie{};
  s->fy = s->fy_d = 500000.0;
  s->k = s->k_d = 1.0;
  s->eps_su = s->eps_su_d = 0.005;
  s->es = s->es_d = 2.1e8;
  s->eps_grenz = 0.003;
}

// The width at depth z is breite_achse + breite_steigung·z, so a constant width needs slope 0 and
// b itself as the value at z = 0.
void Set_Rechteck_Schicht(Schichtenquerschnitt* q, int i, double zo, double zu, double b) {
  q->z_oben[i] = zo;
  q->z_unten[i] = zu;
  q->breite_oben[i] = q->breite_unten[i] = q->breite_achse[i] = b;
  q->breite_steigung[i] = 0.0;
}

// Converts MN/m² to kN/m² and per mille to plain strains: fyd 400 with ftd 440 becomes fy 400000
// and k 1.1. Both strain signs get the same law.
void Set_Stahl_Aus_Eintrag(Stahllinie* s, const Stbmat_Bewehrung& e, int netto) {
  *s = Stahllinie{};
  s->fy = s->fy_d = e.fyd * 1000.0;
  // A record whose tensile strength was never computed keeps a flat branch.
  s->k = s->k_d = e.fyd > 0.0 && e.ftd > 0.0 ? e.ftd / e.fyd : 1.0;
  s->eps_su = s->eps_su_d = e.eps_su * 0.001;
  s->eps_grenz = e.eps_s_grenz * 0.001;
  s->es = s->es_d = e.es * 1000.0;
  s->netto = netto;
}

}  // namespace

// Clearing the record first leaves eps_ctu at 0, which switches concrete tension off, and the
// circle enlargement at 0.
void Init_Schichtenquerschnitt(Schichtenquerschnitt* q) {
  *q = Schichtenquerschnitt{};
  q->anzahl_schichten = 1;
  q->hoehe = 0.2;
  Set_Rechteck_Schicht(q, 0, 0.0, 0.2, 1.0);
  q->z_schwerpunkt = 0.1;
  q->z_bewehrung_oben = 0.03;
  q->z_bewehrung_unten = 0.16;
  q->beton.fc = 17500.0;
  q->beton.eps_cu = -0.0035;
  q->beton.eps_c2 = -0.002;
  q->beton.n = 2.0;
  Set_Stahl_Default(&q->stahl_oben);
  Set_Stahl_Default(&q->stahl_unten);
  Set_Stahl_Default(&q->stahl_stab);
  Set_Stahl_Default(&q->stahl_lage);
  q->bemessung_parameter = 100.0;
}

int Set_Schichtenquerschnitt_Aus_Nachweis(Schichtenquerschnitt* q, int typ, double h, double bw,
                                          double hf, double bf, double hf_unten,
                                          double bf_unten, double d2, double d1, double z_s,
                                          const Stbmat* material) {
  // Tested before the first write, so a rejected type leaves q as it was.
  if (typ < 0 || typ > 3) return 0;
  h *= 0.01, bw *= 0.01, hf *= 0.01, bf *= 0.01, hf_unten *= 0.01, bf_unten *= 0.01;
  d2 *= 0.01, d1 *= 0.01, z_s *= 0.01;
  if (typ == 3) {
    // h is the outer and hf the inner radius here. Height and centroid come from the polygon, so
    // z_s is not used, and the bars are described by radii instead of depths.
    Set_Kreisring_Schichten(q, h, hf);
    q->z_bewehrung_oben = q->z_bewehrung_unten = 0.0;
    q->r_bewehrung_aussen = h - d1;
    q->r_bewehrung_innen = hf + d2;
    q->as_max_aussenring = -1.0;
  } else {
    if (typ == 0) {
      q->anzahl_schichten = 1;
      Set_Rechteck_Schicht(q, 0, 0.0, h, bw);
    } else if (typ == 1) {
      q->anzahl_schichten = 2;
      Set_Rechteck_Schicht(q, 0, 0.0, hf, bf);
      Set_Rechteck_Schicht(q, 1, hf, h, bw);
    } else {
      q->anzahl_schichten = 3;
      Set_Rechteck_Schicht(q, 0, 0.0, hf, bf);
      // The web fills what the flanges leave: h 60, hf 15 and hf_unten 10 cm give a web from 0.15
      // to 0.50 m.
      Set_Rechteck_Schicht(q, 1, hf, h - hf_unten, bw);
      Set_Rechteck_Schicht(q, 2, h - hf_unten, h, bf_unten);
    }
    q->hoehe = h;
    // Taken from the caller, not computed from the layers, so it has to match them.
    q->z_schwerpunkt = z_s;
    q->z_bewehrung_oben = d2;
    q->z_bewehrung_unten = h - d1;
    q->r_bewehrung_aussen = q->r_bewehrung_innen = 0.0;
    q->as_max_aussenring = 0.0;
    // A record reused after a circle would otherwise keep that circle's enlargement.
    q->kreis_vergroesserung = 0.0;
  }

  Betonlinie& c = q->beton;
  // Without a concrete entry the law stays zeroed and yields no stress, whereas the steel laws
  // below keep what q held.
  c = Betonlinie{};
  if (material && material->n_beton > 0 && material->beton) {
    const Stbmat_Beton& b = material->beton[0];
    c.fc = b.fcd * 1000.0;
    c.eps_cu = b.eps_cu2 * 0.001;
    c.eps_c2 = b.eps_c2 * 0.001;
    c.n = b.n_exponent;
    c.art = b.nichtlineares_gesetz == 1 ? 1 : 0;
    c.fct = b.fct_gesetz * 1000.0;
    c.eps_ct1 = b.eps_ct1 * 0.001;
    c.eps_ctu = b.eps_ctu * 0.001;
  }
  const int netto = material ? material->netto : 0;
  if (material && material->n_bewehrung > 0 && material->bewehrung) {
    const Stbmat_Bewehrung& e1 = material->bewehrung[0];
    // The upper steel takes the second entry; with a single entry it shares the first one with the
    // other three laws.
    const Stbmat_Bewehrung& e2 = material->bewehrung[material->n_bewehrung > 1 ? 1 : 0];
    Set_Stahl_Aus_Eintrag(&q->stahl_unten, e1, netto);
    Set_Stahl_Aus_Eintrag(&q->stahl_stab, e1, netto);
    Set_Stahl_Aus_Eintrag(&q->stahl_lage, e1, netto);
    Set_Stahl_Aus_Eintrag(&q->stahl_oben, e2, netto);
  }

  q->anzahl_lagen = 2;
  q->as_lage[0] = q->as_lage[1] = 0.0;
  // Layer 0 is the lower one and layer 1 the upper; both start with zero area.
  q->z_lage[0] = typ == 3 ? 0.0 : h - d1;
  q->z_lage[1] = typ == 3 ? 0.0 : d2;
  q->mindestbewehrung_prozent = 0.0;
  q->bemessung_parameter = 100.0;
  q->anteil_innenring = 0.0;
  q->bemessung_flags = 0;
  return 1;
}

Schichtenquerschnitt* Set_Plattenbalken_Schichten(Schichtenquerschnitt* q, double h, double hf,
                                                  double bf, double bw) {
  q->anzahl_schichten = 2;
  q->hoehe = h;
  Set_Rechteck_Schicht(q, 0, 0.0, hf, bf);
  Set_Rechteck_Schicht(q, 1, hf, h, bw);
  const double a_w = (h - hf) * bw, a_f = hf * bf;
  // Area-weighted mean of the two centroid depths; a section without area gets 0 instead of a
  // division by zero.
  q->z_schwerpunkt = a_w + a_f <= 0.0 ? 0.0 : (a_w * (hf + (h - hf) / 2.0) + a_f * hf / 2.0) / (a_w + a_f);
  q->kreis_vergroesserung = 0.0;
  return q;
}

namespace {

// The layers of the last circle or ring, by the bits of its radii: every
// point of a pile, every check and every combination cuts the same circle,
// and its 65 sines and cosines cost more than the copy.
struct Kreisring_Vorrat {
  // Needed besides the radii, because the zeroed keys would otherwise match a request with both
  // radii 0 before anything was computed.
  bool da = false;
  uint64_t R = 0, Ri = 0;
  Schichtenquerschnitt schichten;
  void Reset() { da = false; }
};
Kreisring_Vorrat g_kreisring;
const int kKreisringRegistered = Register_State_Reset([] { g_kreisring.Reset(); });

// The layers and their values from the ring's own; what else q holds stays.
void Kreisring_Kopieren(const Schichtenquerschnitt& von, Schichtenquerschnitt* q) {
  const int n = kMaxSchichten;
  q->anzahl_schichten = n;
  q->kreis_vergroesserung = von.kreis_vergroesserung;
  q->hoehe = von.hoehe;
  q->z_schwerpunkt = von.z_schwerpunkt;
  std::memcpy(q->z_oben, von.z_oben, sizeof q->z_oben);
  std::memcpy(q->z_unten, von.z_unten, sizeof q->z_unten);
  std::memcpy(q->breite_oben, von.breite_oben, sizeof q->breite_oben);
  std::memcpy(q->breite_unten, von.breite_unten, sizeof q->breite_unten);
  std::memcpy(q->breite_steigung, von.breite_steigung, sizeof q->breite_steigung);
  std::memcpy(q->breite_achse, von.breite_achse, sizeof q->breite_achse);
}

// Puts 128 corners on the enlarged circle; each left and right pair at the same depth bounds a
// layer, giving 65 depths for 64 layers. R must be above 0, or the depths coincide and the slopes
// become 0/0.
void Kreisring_Rechnen(Schichtenquerschnitt* q, double R, double Ri) {
  const int n = kMaxSchichten;
  q->anzahl_schichten = n;
  const double dphi = 2.0 * std::numbers::pi / (2.0 * n);
  // The polygon's area is n·r²·sin(dphi) and the circle's n·dphi·R²; equating them gives this
  // factor, about 1.0002, so R 0.5 becomes r 0.5001.
  const double f = std::sqrt(dphi / std::sin(dphi));
  const double r = R * f, ri = Ri * f;
  q->kreis_vergroesserung = r - R;
  q->hoehe = 2.0 * r;
  q->z_schwerpunkt = r;
  double z[n + 1], w[n + 1];
  for (int j = 0; j <= n; ++j) {
    const double phi = j * dphi;
    z[j] = r * (1.0 - std::cos(phi));
    w[j] = 2.0 * r * std::sin(phi);
    // Subtracts the hole's chord. The strict bounds keep the acos argument below 1. For R 0.5 and
    // Ri 0.3 the width at mid-depth is 1.0002 − 0.6001 = 0.4001.
    if (j < n && ri > 0.0 && r - ri < z[j] && z[j] < r + ri)
      w[j] -= 2.0 * ri * std::sin(std::acos(std::fabs(r - z[j]) / ri));
  }
  for (int i = 0; i < n; ++i) {
    q->z_oben[i] = z[i];
    q->z_unten[i] = z[i + 1];
    q->breite_oben[i] = w[i];
    q->breite_unten[i] = w[i + 1];
    q->breite_steigung[i] = (w[i + 1] - w[i]) / (z[i + 1] - z[i]);
    q->breite_achse[i] = w[i] - q->breite_steigung[i] * z[i];
  }
}

}  // namespace

int Set_Kreisring_Schichten(Schichtenquerschnitt* q, double R, double Ri) {
  (void)kKreisringRegistered;
  Kreisring_Vorrat& v = g_kreisring;
  // Radii are compared by their bits, so only an exact repeat reuses the layers; a different pair
  // replaces the single entry.
  const uint64_t r = std::bit_cast<uint64_t>(R), ri = std::bit_cast<uint64_t>(Ri);
  if (!v.da || v.R != r || v.Ri != ri) {
    Kreisring_Rechnen(&v.schichten, R, Ri);
    v.da = true, v.R = r, v.Ri = ri;
  }
  Kreisring_Kopieren(v.schichten, q);
  return 1;
}

double Calc_Schwerpunkt_Schichten(const Schichtenquerschnitt* q) {
  double a = 0.0, s = 0.0;
  for (int i = 0; i < q->anzahl_schichten; ++i) {
    const double d = q->z_unten[i] - q->z_oben[i];
    const double b1 = q->breite_oben[i], b2 = q->breite_unten[i];
    const double ai = d * (b1 + b2) / 2.0;
    // Skipping layers without area also avoids 0/0 when both widths are 0.
    if (ai == 0.0) continue;
    a += ai;
    // Centroid of a trapezoid from its top edge: widths 0 and 1 over d 0.3 give 0.3·2/3 = 0.2.
    s += ai * (q->z_oben[i] + d * (b1 + 2.0 * b2) / (3.0 * (b1 + b2)));
  }
  return a > 0.0 ? s / a : 0.0;
}

double Sigma_Parabel(double f, double n, double eta) {
  // Power_Positive of a positive base, with its square inline: this runs
  // at every Gauss point of every curved strip.
  const double x = 1.0 - eta;
  // Beyond eta 1 the base would be negative; p = 0 holds the stress at f and spares pow a NaN for
  // fractional n.
  const double p = x > 0.0 ? (n == 2.0 ? x * x : std::pow(x, n)) : 0.0;
  return f * (1.0 - p);
}

// Reaches f at eta 1 and is not capped beyond it, so callers must keep eta at or below 1.
double Sigma_Nichtlinear(double f, double k, double eta) {
  return f * eta * (k - eta) / (1.0 + (k - 2.0) * eta);
}

double Get_Betonspannung(const Betonlinie* L, double eps) {
  // Comes first so that eps_ctu 0 removes all tension, whatever fct and eps_ct1 hold.
  if (eps > L->eps_ctu) return 0.0;
  const bool nl = L->art == 1;
  if (eps <= 0.0) {
    // Inside this branch eta is below 1, and eps_c2 = 0 cannot get here, so the division holds.
    if (eps > L->eps_c2) {
      const double eta = std::fabs(eps / L->eps_c2);
      return nl ? Sigma_Nichtlinear(-L->fc, L->n, eta) : Sigma_Parabel(-L->fc, L->n, eta);
    }
    // The plateau has no end at eps_cu; a strain of −0.01 still gives −fc, and limiting the strain
    // is left to the caller.
    return -L->fc;
  }
  if (eps < L->eps_ct1) {
    const double eta = std::fabs(eps / L->eps_ct1);
    return nl ? Sigma_Nichtlinear(L->fct, L->n, eta) : Sigma_Parabel(L->fct, L->n, eta);
  }
  return L->fct;
}
