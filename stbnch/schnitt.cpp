#include "stbnch/schnitt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/vukstate.h"
#include "stbnch/bemerg.h"

namespace {

// Gauss-Legendre on [0, 1].
constexpr double kG3x[3] = {0.5 - 0.3872983346207416885, 0.5, 0.5 + 0.3872983346207416885};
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
void Add_Konstant(double s, double achse, double steigung, double zo, double zu, double* N,
                  double* S) {
  if (zu <= zo) return;
  *N += s * (achse * (zu - zo) + steigung * (zu * zu - zo * zo) / 2.0);
  *S += s * (achse * (zu * zu - zo * zo) / 2.0 + steigung * (zu * zu * zu - zo * zo * zo) / 3.0);
}

}  // namespace

bool Schnitt_Innerhalb_Kapazitaet(const Schichtenquerschnitt* q, int n) {
  return n >= 0 && n <= kMaxStaebe && q->anzahl_schichten >= 0 &&
         q->anzahl_schichten <= kMaxSchichten && q->anzahl_lagen >= 0 &&
         q->anzahl_lagen <= kMaxLagen;
}

void Integrate_Betonstreifen_Gauss(int art, double* N, double* S, double b0, double b1, double za,
                                   double zb, double e0, double kappa, double f, double eps_ref,
                                   double n) {
  if (art != 1 && n == 2.0) {
    // The parabola: the stress is quadratic over the piece, which lies on one
    // side of the neutral axis, so the rule is exact; its closed form about
    // the piece's middle (no cancellation over deep sections) costs less.
    const double zm = (za + zb) / 2.0, hw = (zb - za) / 2.0;
    const double gm = (e0 + kappa * zm) / eps_ref;
    const double P = std::fabs(gm), Q = (gm < 0.0 ? -kappa : kappa) / eps_ref;
    // sigma(zm + t) = d0 + d1 t + d2 t², width W0 + b1 t.
    const double d0 = -f * P * (2.0 - P), d1 = -2.0 * f * Q * (1.0 - P), d2 = f * Q * Q;
    const double W0 = b0 + b1 * zm;
    const double I0 = 2.0 * hw, I2 = I0 * hw * hw / 3.0, I4 = I2 * hw * hw * 0.6;
    const double dN = d0 * W0 * I0 + (d1 * b1 + d2 * W0) * I2;
    *N += dN;
    *S += zm * dN + (d0 * b1 + d1 * W0) * I2 + d2 * b1 * I4;
    return;
  }
  const bool fuenf = art == 1 || n > 2.5 || std::fabs(b1) > 0.1 * b0;
  const double* x = fuenf ? kG5x : kG3x;
  const double* w = fuenf ? kG5w : kG3w;
  const int m = fuenf ? 5 : 3;
  for (int i = 0; i < m; ++i) {
    const double zi = za + (zb - za) * x[i];
    const double eta = std::fabs((e0 + kappa * zi) / eps_ref);
    const double s = art == 1 ? Sigma_Nichtlinear(-f, n, eta) : Sigma_Parabel(-f, n, eta);
    const double dF = s * (zb - za) * w[i] * (b0 + b1 * zi);
    *N += dF;
    *S += dF * zi;
  }
}

namespace {

// The plane's depths where the law breaks and the layer integration of
// one layer, cut at them.
struct Betonebene {
  const Betonlinie* L;
  double kappa, z0, e0, d_c2, d_ct1, d_ctu, c2, ct1;
  bool zug;

  Betonebene(const Betonlinie* l, double eps1, double z1, double k) : L(l), kappa(k) {
    const double e1 = eps1 * 1000.0;
    auto tiefe = [&](double eps) { return z1 + (eps * 1000.0 - e1) / kappa; };
    z0 = z1 - e1 / kappa;
    e0 = -kappa * z0;
    d_c2 = tiefe(L->eps_c2), d_ct1 = tiefe(L->eps_ct1), d_ctu = tiefe(L->eps_ctu);
    zug = L->eps_ctu * 1000.0 > 1e-5;
    c2 = L->eps_c2 * 1000.0, ct1 = L->eps_ct1 * 1000.0;
  }

  void Schicht(double zo, double zu, double b0, double b1, double* N, double* S) const {
    auto kurve_druck = [&](double a, double b) {
      if (b > a) Integrate_Betonstreifen_Gauss(L->art, N, S, b0, b1, a, b, e0, kappa, L->fc, c2, L->n);
    };
    auto kurve_zug = [&](double a, double b) {
      if (b > a) Integrate_Betonstreifen_Gauss(L->art, N, S, b0, b1, a, b, e0, kappa, -L->fct, ct1, L->n);
    };
    if (kappa > 0.0) {
      if (zug && zu > z0 && zo < d_ctu) {
        const double lo = Schnitt_Max(z0, zo), hi = Schnitt_Min(zu, d_ctu);
        if (hi <= d_ct1) {
          kurve_zug(lo, hi);
        } else if (lo < d_ct1) {
          kurve_zug(lo, d_ct1);
          Add_Konstant(L->fct, b0, b1, d_ct1, hi, N, S);
        } else {
          Add_Konstant(L->fct, b0, b1, lo, hi, N, S);
        }
      }
      if (zo < z0) {
        const double hi = Schnitt_Min(zu, z0);
        if (zo >= d_c2) {
          kurve_druck(zo, hi);
        } else if (d_c2 < hi) {
          Add_Konstant(-L->fc, b0, b1, zo, d_c2, N, S);
          kurve_druck(d_c2, hi);
        } else {
          Add_Konstant(-L->fc, b0, b1, zo, hi, N, S);
        }
      }
    } else {
      if (zug && zu > d_ctu && zo < z0) {
        const double lo = Schnitt_Max(d_ctu, zo), hi = Schnitt_Min(zu, z0);
        if (lo < d_ct1 && d_ct1 < hi) {
          Add_Konstant(L->fct, b0, b1, lo, d_ct1, N, S);
          kurve_zug(d_ct1, hi);
        } else if (lo >= d_ct1) {
          kurve_zug(lo, hi);
        } else {
          Add_Konstant(L->fct, b0, b1, lo, hi, N, S);
        }
      }
      if (zu > z0) {
        const double lo = Schnitt_Max(z0, zo);
        if (lo < d_c2) {
          kurve_druck(lo, Schnitt_Min(zu, d_c2));
          if (zu > d_c2) Add_Konstant(-L->fc, b0, b1, d_c2, zu, N, S);
        } else {
          Add_Konstant(-L->fc, b0, b1, lo, zu, N, S);
        }
      }
    }
  }
};

// The layers' width moments about the middle zm of their depth, summed
// from the top: w[4 i + k] = the sum over the layers before i of the
// integral of (z − zm)^k (b0 + b1 z) dz, k = 0 … 3. For layers that follow
// each other downwards without overlap.
struct Schicht_Summen {
  std::vector<double> zo, zu, b1, b0;
  std::vector<double> w;
  double zm = 0.0;
  bool folgen = false;  // the layers follow each other downwards
  uint64_t benutzt = 0;

  bool Fuer(int n, const double* o, const double* u, const double* s, const double* a) const {
    const size_t b = static_cast<size_t>(n) * sizeof(double);
    return zo.size() == static_cast<size_t>(n) && std::memcmp(zo.data(), o, b) == 0 &&
           std::memcmp(zu.data(), u, b) == 0 && std::memcmp(b1.data(), s, b) == 0 &&
           std::memcmp(b0.data(), a, b) == 0;
  }

  void Aufbauen(int n, const double* o, const double* u, const double* s, const double* a) {
    zo.assign(o, o + n), zu.assign(u, u + n), b1.assign(s, s + n), b0.assign(a, a + n);
    folgen = n > 0;
    for (int i = 0; i < n && folgen; ++i)
      folgen = o[i] <= u[i] && (i == 0 || u[i - 1] <= o[i]) && std::isfinite(o[i]) && std::isfinite(u[i]);
    w.assign(4 * static_cast<size_t>(n + 1), 0.0);
    if (!folgen) return;
    zm = (o[0] + u[n - 1]) / 2.0;
    for (int i = 0; i < n; ++i) {
      // The width over t = z − zm is c + b1 t.
      const double c = a[i] + s[i] * zm, ta = o[i] - zm, tb = u[i] - zm;
      double pa = ta, pb = tb;  // t^(k+1)
      double m[6];
      for (int k = 0; k < 6; ++k) {
        m[k] = (pb - pa) / (k + 1);
        pa *= ta, pb *= tb;
      }
      for (int k = 0; k < 4; ++k) w[4 * (i + 1) + k] = w[4 * i + k] + c * m[k] + s[i] * m[k + 1];
    }
  }
};

// The sums of the last sections integrated (a design works on one or two),
// the one used longest ago given up first.
struct Schicht_Summen_Gedaechtnis {
  static constexpr size_t kPlaetze = 4;
  Schicht_Summen platz[kPlaetze];
  uint64_t uhr = 0;
  void Reset() {
    for (Schicht_Summen& p : platz) p = Schicht_Summen{};
    uhr = 0;
  }
};
Schicht_Summen_Gedaechtnis g_schicht_summen;
const int kSchichtSummenRegistered = Register_State_Reset([] { g_schicht_summen.Reset(); });

const Schicht_Summen& Summen_Fuer(int n, const double* o, const double* u, const double* s,
                                  const double* a) {
  (void)kSchichtSummenRegistered;
  Schicht_Summen_Gedaechtnis& g = g_schicht_summen;
  Schicht_Summen* alt = &g.platz[0];
  for (Schicht_Summen& p : g.platz) {
    if (p.Fuer(n, o, u, s, a)) {
      p.benutzt = ++g.uhr;
      return p;
    }
    if (p.benutzt < alt->benutzt) alt = &p;
  }
  alt->Aufbauen(n, o, u, s, a);
  alt->benutzt = ++g.uhr;
  return *alt;
}

// The parabola law over layers that follow each other: the layers wholly
// inside one stretch of the plane (plateau, curve or no stress) add up from
// the moment sums, each stretch's stress being a polynomial of the depth of
// at most second degree; the few layers that a break of the law cuts are
// integrated one by one. False when the plane's breaks do not follow the
// law's order (then nothing is added).
bool Parabel_Ueber_Summen(const Betonebene& e, const Schicht_Summen& m, double* N, double* S) {
  const Betonlinie* L = e.L;
  // The stretches from the top: their lower ends, stress kind (0 none,
  // 1 constant c, 2 curve with f and eps_ref) and values.
  struct Strecke {
    double bis;
    int art;
    double c, ref;
  };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Strecke st[5];
  int n = 0;
  if (e.kappa > 0.0) {
    if (!(e.d_c2 <= e.z0)) return false;
    st[n++] = {e.d_c2, 1, -L->fc, 0.0};
    st[n++] = {e.z0, 2, L->fc, e.c2};
    if (e.zug) {
      if (!(e.z0 <= e.d_ct1 && e.d_ct1 <= e.d_ctu)) return false;
      st[n++] = {e.d_ct1, 2, -L->fct, e.ct1};
      st[n++] = {e.d_ctu, 1, L->fct, 0.0};
    }
    st[n++] = {kInf, 0, 0.0, 0.0};
  } else {
    if (!(e.z0 <= e.d_c2)) return false;
    if (e.zug) {
      if (!(e.d_ctu <= e.d_ct1 && e.d_ct1 <= e.z0)) return false;
      st[n++] = {e.d_ctu, 0, 0.0, 0.0};
      st[n++] = {e.d_ct1, 1, L->fct, 0.0};
      st[n++] = {e.z0, 2, -L->fct, e.ct1};
    } else {
      st[n++] = {e.z0, 0, 0.0, 0.0};
    }
    st[n++] = {e.d_c2, 2, L->fc, e.c2};
    st[n++] = {kInf, 1, -L->fc, 0.0};
  }
  for (int j = 0; j < n; ++j)
    if ((j + 1 < n && !std::isfinite(st[j].bis)) || (st[j].art == 2 && !(st[j].ref != 0.0))) return false;
  const int anzahl = static_cast<int>(m.zo.size());
  const double* zo = m.zo.data();
  const double* zu = m.zu.data();
  double von = -kInf;
  int geschnitten_bis = -1;  // the last layer integrated one by one
  for (int j = 0; j < n; ++j) {
    const Strecke& t = st[j];
    // Layers wholly inside [von, bis]: from the first with zo >= von to the
    // last with zu <= bis.
    const int i0 = static_cast<int>(std::lower_bound(zo, zo + anzahl, von) - zo);
    const int i1 = static_cast<int>(std::upper_bound(zu, zu + anzahl, t.bis) - zu);
    if (i0 < i1 && t.art != 0) {
      const double* a = &m.w[4 * static_cast<size_t>(i0)];
      const double* b = &m.w[4 * static_cast<size_t>(i1)];
      const double W0 = b[0] - a[0], W1 = b[1] - a[1], W2 = b[2] - a[2], W3 = b[3] - a[3];
      double c0 = t.c, c1 = 0.0, c2 = 0.0;
      if (t.art == 2) {
        // sigma = -f (2 eta - eta²), eta = p + q (z - zm) >= 0 on the curve.
        const double p = (e.e0 + e.kappa * m.zm) / t.ref, q = e.kappa / t.ref;
        c0 = -t.c * p * (2.0 - p), c1 = -2.0 * t.c * q * (1.0 - p), c2 = t.c * q * q;
      }
      const double dN = c0 * W0 + c1 * W1 + c2 * W2;
      *N += dN;
      *S += m.zm * dN + c0 * W1 + c1 * W2 + c2 * W3;
    }
    // The layer the stretch's lower end cuts.
    if (j + 1 < n && i1 < anzahl && zo[i1] < t.bis && i1 != geschnitten_bis) {
      e.Schicht(zo[i1], zu[i1], m.b0[i1], m.b1[i1], N, S);
      geschnitten_bis = i1;
    }
    von = t.bis;
  }
  return true;
}

}  // namespace

void Integrate_Betonkraefte(const Betonlinie* L, int anzahl, const double z_oben[],
                            const double z_unten[], const double steigung[], const double achse[],
                            double eps1, double eps2, double z1, double z2, double* N,
                            double* S) {
  const double kappa = (eps2 - eps1) * 1000.0 / (z2 - z1);
  if (kappa == 0.0) {
    const double s = Get_Betonspannung(L, eps1);
    for (int i = 0; i < anzahl; ++i) Add_Konstant(s, achse[i], steigung[i], z_oben[i], z_unten[i], N, S);
    return;
  }
  const Betonebene e(L, eps1, z1, kappa);
  // Many layers on the parabola: by the moment sums.
  if (L->art != 1 && L->n == 2.0 && anzahl >= 16) {
    const Schicht_Summen& m = Summen_Fuer(anzahl, z_oben, z_unten, steigung, achse);
    if (m.folgen && Parabel_Ueber_Summen(e, m, N, S)) return;
  }
  for (int i = 0; i < anzahl; ++i) e.Schicht(z_oben[i], z_unten[i], achse[i], steigung[i], N, S);
}

void Calc_Betonkraefte(const Betonlinie* beton, int anzahl, const double z_oben[],
                       const double z_unten[], const double steigung[], const double achse[],
                       double eps1, double eps2, double z1, double z2, double* N, double* S) {
  *N = *S = 0.0;
  if (z2 > 0.0)
    Integrate_Betonkraefte(beton, anzahl, z_oben, z_unten, steigung, achse, eps1, eps2, z1, z2, N, S);
}

const Stahllinie* Stahllinie_Fuer_Stab(const Schichtenquerschnitt* q, const double z[], int n,
                                       int j, int alle_stab) {
  if (n != 2 || alle_stab) return &q->stahl_stab;
  const int oben = z[1] < z[0] ? 1 : (z[0] < z[1] ? 0 : 1);
  return j == oben ? &q->stahl_oben : &q->stahl_unten;
}

int Calc_Schnittkraefte(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double eps_oben, double eps_unten, int alle_stab, double* N, double* M) {
  *N = *M = 0.0;
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return 0;
  const double h = q->hoehe;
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

double Calc_Stabflaeche_Fuer_Dehnung(const Schichtenquerschnitt* q, const Stahllinie stahl[],
                                     const double z[], int n, double N_soll, double eps_oben,
                                     double eps_unten, double* summe_sigma,
                                     double* summe_sigma_z, double* summe_abs, double* N_beton,
                                     double* M_beton, double* M, double* A_stab) {
  *summe_sigma = *summe_sigma_z = *summe_abs = *N_beton = *M_beton = *M = *A_stab = 0.0;
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return 0.0;
  const double h = q->hoehe, zs = q->z_schwerpunkt;
  double n_l = 0.0, m_l = 0.0;
  for (int i = 0; i < q->anzahl_lagen; ++i) {
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, h, eps_unten, q->z_lage[i]);
    const double F = q->as_lage[i] * Get_Stahlspannung(&q->stahl_lage, &q->beton, e);
    n_l += F;
    m_l += F * (q->z_lage[i] - zs);
  }
  const double n_rest = N_soll - n_l;
  for (int j = 0; j < n; ++j) {
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, h, eps_unten, z[j]);
    const double s = Get_Stahlspannung(&stahl[j], &q->beton, e);
    *summe_sigma += s;
    *summe_sigma_z += s * (z[j] - zs);
    *summe_abs += std::fabs(s) * std::fabs(z[j] - zs);
  }
  double s_c = 0.0;
  Calc_Betonkraefte(&q->beton, q->anzahl_schichten, q->z_oben, q->z_unten, q->breite_steigung,
                    q->breite_achse, eps_oben, eps_unten, 0.0, h, N_beton, &s_c);
  if (*summe_sigma != 0.0) {
    *A_stab = (n_rest - *N_beton) / *summe_sigma;
    if (*A_stab < 0.0) *A_stab = 0.0;
  }
  *M_beton = s_c - zs * *N_beton;
  *M = *M_beton + *A_stab * *summe_sigma_z + m_l;
  return n_rest - (*A_stab * *summe_sigma + *N_beton);
}

double Calc_Zugkraft_Lage(int n, const Betonlinie* beton, double eps_oben, double eps_unten,
                          double hoehe) {
  const Bemessungszustand* b = Get_Bemessungszustand();
  if (n > kMaxBemessungslagen) n = kMaxBemessungslagen;
  double sf = 0.0, sfz = 0.0;
  for (int i = 0; i < n; ++i) {
    const Bemessungslage& l = b->lage[i];
    const double e = Dehnung_Auf_Linie(0.0, eps_oben, hoehe, eps_unten, l.z);
    const double F = l.as * Get_Stahlspannung(&l.stahl, beton, e);
    if (F > 0.0) {
      sf += F;
      sfz += F * l.z;
    }
  }
  if (n <= 0 || std::fabs(sf) < 1e-10) return -1.0;
  return sfz / sf - b->q.kreis_vergroesserung;
}
