#include "material/tfeld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "itools/olipict.h"
#include "itools/ombu.h"
#include "platform/transcript.h"
#include "platform/vukstate.h"

namespace {

void Tfeld_Default_Oeffnen() {}
void Tfeld_Default_Text(const char* text) { Transcript_Event("wait", text); }
void Tfeld_Default_Schliessen() {}
const Warte_Box kTfeldDefaultBox = {Tfeld_Default_Oeffnen, Tfeld_Default_Text,
                                    Tfeld_Default_Schliessen};

struct Tfeld_State {
  Temperaturfeld_Aufgabe aufgabe;
  const Warte_Box* box = &kTfeldDefaultBox;
  void Reset() {
    if (aufgabe.punkte) Mem_Free(__FILE__, __LINE__, "Temperaturprofil", aufgabe.punkte);
    aufgabe = Temperaturfeld_Aufgabe{};
    box = &kTfeldDefaultBox;
  }
};
Tfeld_State g_tfeld;
const int kTfeldRegistered = Register_State_Reset([] { g_tfeld.Reset(); });

constexpr double kTfeldSigma = 5.6704e-8;

// Closes the wait box on every return once it is open.
struct Tfeld_Box_Guard {
  const Warte_Box* box;
  explicit Tfeld_Box_Guard(const Warte_Box* b) : box(b) { box->oeffnen(); }
  ~Tfeld_Box_Guard() { box->schliessen(); }
  void Text(double t) const {
    char line[64];
    std::snprintf(line, sizeof line, "Temperaturprofil .. %.0f min", t);
    box->text(line);
  }
};

// Density at theta (EN 1992-1-2, 3.3.2(3); the ENV edition keeps it).
double Tfeld_Dichte(int ausgabe, double rho20, double theta) {
  if (ausgabe > 0 || theta <= 115.0) return rho20;
  if (theta <= 200.0) return rho20 * (1.0 - 0.02 * (theta - 115.0) / 85.0);
  if (theta <= 400.0) return rho20 * (0.98 - 0.03 * (theta - 200.0) / 200.0);
  if (theta < 1200.0) return rho20 * (0.95 - 0.07 * (theta - 400.0) / 800.0);
  return 0.88 * rho20;
}

double Tfeld_Lambda(int zuschlag, int lambda_oben, int ausgabe, double theta, int modus,
                    double faktor) {
  const double t = std::min(theta, 1200.0);
  if (zuschlag == 2) return t <= 800.0 ? 1.0 - t / 1600.0 : 0.5;
  if (ausgabe <= 0) {
    if (zuschlag != 0 && zuschlag != 1) return 0.0;
    const double x = t / 100.0;
    const double unten = 1.36 - 0.136 * x + 0.0057 * x * x;
    const double oben = 2.0 - 0.2451 * x + 0.0107 * x * x;
    if (modus == 1) return lambda_oben ? oben : unten;
    return unten + faktor * (oben - unten);
  }
  const double x = t / 120.0;
  if (zuschlag == 0) return 2.0 - 0.24 * x + 0.012 * x * x;
  if (zuschlag == 1) return 1.6 - 0.16 * x + 0.008 * x * x;
  return 0.0;
}

struct Tfeld_Gitter {
  int g = 0, r = 0;  // columns and rows less one
  double dy = 0, dz = 0;
  bool streifen = false;
  std::vector<Temperaturpunkt> p;
};

bool Tfeld_Aktiv(const std::vector<Temperaturpunkt>& p, int k) {
  return k >= 0 && p[k].status != 0;
}

void Tfeld_Randbits(Tfeld_Gitter* G) {
  auto& p = G->p;
  const int n = static_cast<int>(p.size());
  for (int k = 0; k < n; ++k) {
    Temperaturpunkt& q = p[k];
    if (!q.status) continue;
    const int* nb = q.nachbar;  // -y, +y, +z, -z
    int bits = 0;
    if (!Tfeld_Aktiv(p, nb[0])) bits |= kRandMinusY;
    if (!Tfeld_Aktiv(p, nb[1])) bits |= kRandPlusY;
    if (!Tfeld_Aktiv(p, nb[2])) bits |= kRandPlusZ;
    if (!Tfeld_Aktiv(p, nb[3])) bits |= kRandMinusZ;
    const bool alle = bits == 0;
    if (alle) {
      // Re-entrant corner: a neighbour's neighbour across the diagonal missing.
      for (int s : {0, 1}) {
        const int* m = p[nb[s]].nachbar;
        if (!Tfeld_Aktiv(p, m[2])) bits |= kRandPlusZ;
        if (!Tfeld_Aktiv(p, m[3])) bits |= kRandMinusZ;
      }
      for (int s : {2, 3}) {
        const int* m = p[nb[s]].nachbar;
        if (!Tfeld_Aktiv(p, m[0])) bits |= kRandMinusY;
        if (!Tfeld_Aktiv(p, m[1])) bits |= kRandPlusY;
      }
    }
    const int ybits = bits & (kRandMinusY | kRandPlusY), zbits = bits & (kRandPlusZ | kRandMinusZ);
    if (ybits == (kRandMinusY | kRandPlusY) && zbits) bits &= ~ybits;
    else if (zbits == (kRandPlusZ | kRandMinusZ) && ybits) bits &= ~zbits;
    if ((bits & (kRandMinusY | kRandPlusY)) && (bits & (kRandPlusZ | kRandMinusZ)))
      bits |= alle ? kRandInnenecke : kRandAussenecke;
    q.rand = bits;
  }
}

// Grid, active nodes and boundary flags; false when the grid cannot be made.
bool Tfeld_Gitter_Anlegen(const Temperaturfeld_Aufgabe& a, Tfeld_Gitter* G) {
  double ey = a.breite, ez = a.hoehe;
  double& dy = G->dy;
  double& dz = G->dz;
  if (a.form == 1) {
    ey = ez = a.breite;
    dy = dz = a.breite / a.teilungen_y;
  } else if (a.form == 2) {
    ey = std::max(a.breite, a.flansch_breite);
    ez = a.hoehe + a.flansch_dicke;
    dy = ey / a.teilungen_y;
    dz = ez / a.teilungen_z;
  } else {
    dy = a.breite / a.teilungen_y;
    dz = a.hoehe / a.teilungen_z;
    G->streifen = !(a.seiten & (kRandPlusZ | kRandMinusZ));
    if (!G->streifen && dz > 2.0 * dy) {
      while (dz > 2.0 * dy) dz /= 2.0;
    } else {
      while (dy > 2.0 * dz && dy >= 0.01) dy /= 2.0;
    }
  }
  if (!(dy >= 0.01) || !(dz >= 0.01)) return false;
  const double gy = std::floor((ey + 0.001) / dy), rz = std::floor((ez + 0.001) / dz);
  if (gy < 0 || rz < 0 || (gy + 1) * (rz + 1) > kTemperaturpunkteMax) return false;
  G->g = static_cast<int>(gy);
  G->r = static_cast<int>(rz);
  const int g = G->g, r = G->r, n = (g + 1) * (r + 1);
  G->p.assign(n, Temperaturpunkt{});
  for (int i = 0; i <= r; ++i)
    for (int j = 0; j <= g; ++j) {
      const int k = i * (g + 1) + j;
      Temperaturpunkt& q = G->p[k];
      q.nummer = k + 1;
      q.y = j * dy;
      q.z = i * dz;
      q.nachbar[0] = j > 0 ? k - 1 : -1;
      q.nachbar[1] = j < g ? k + 1 : -1;
      q.nachbar[2] = i < r ? k + g + 1 : -1;
      q.nachbar[3] = i > 0 ? k - g - 1 : -1;
      bool aktiv = true;
      if (a.form == 1) {
        const double d = std::hypot(q.y - a.breite / 2.0, q.z - a.breite / 2.0);
        aktiv = d <= a.breite / 2.0 + dy / 2.0 && d >= a.hoehe / 2.0 - dy / 2.0;
      } else if (a.form == 2) {
        const bool flansch = q.z > a.hoehe - dy / 2.0 && q.y > (ey - a.flansch_breite - dy) / 2.0 &&
                             q.y < (ey + a.flansch_breite + dy) / 2.0;
        const bool steg = q.z < a.hoehe + dy / 2.0 && q.y > (ey - a.breite - dy) / 2.0 &&
                          q.y < (ey + a.breite + dy) / 2.0;
        aktiv = flansch || steg;
      }
      q.status = aktiv ? 1 : 0;
    }
  if (a.form == 1) {
    // Single-node spikes of the circle go (tested on the states before).
    std::vector<int> vorher(n);
    for (int k = 0; k < n; ++k) vorher[k] = G->p[k].status;
    auto an = [&](int k) { return k >= 0 && vorher[k] != 0; };
    for (Temperaturpunkt& q : G->p)
      if (q.status && ((!an(q.nachbar[0]) && !an(q.nachbar[1])) ||
                       (!an(q.nachbar[2]) && !an(q.nachbar[3]))))
        q.status = 0;
  }
  Tfeld_Randbits(G);
  if (a.form == 1 && a.hoehe > 0.0) {
    for (Temperaturpunkt& q : G->p)
      if (q.status && q.rand &&
          std::hypot(q.y - a.breite / 2.0, q.z - a.breite / 2.0) < (a.breite + a.hoehe) / 4.0)
        q.rand |= kRandLuft;
  } else if (a.form == 2 && a.seiten != 15) {
    const bool beide_z = (a.seiten & kRandPlusZ) && (a.seiten & kRandMinusZ);
    for (Temperaturpunkt& q : G->p) {
      if (!q.status || !q.rand) continue;
      if (beide_z && (q.rand & kRandPlusZ) && (q.rand & kRandMinusZ)) continue;
      if (q.y < (ey + dy - a.flansch_breite) / 2.0 || q.y > (ey + a.flansch_breite - dy) / 2.0)
        q.rand |= kRandAdiabat;
    }
  } else if (a.form == 0 && G->streifen) {
    // Heat flows across y only: three rows stand for the section.
    for (Temperaturpunkt& q : G->p) {
      if (q.z > 2.5 * dz) {
        q.status = 0;
      } else if (q.z > 1.5 * dz && q.status) {
        if (q.rand) q.rand |= kRandAussenecke;
        q.rand |= kRandPlusZ;
      }
    }
  }
  return true;
}

// The material laws of one run with their constants worked out once (the
// same formulas as the public functions; the field evaluates them in its
// innermost loop).
struct Tfeld_Stoff {
  int zuschlag = 0, ausgabe = 0;
  double rho20 = 0, feuchte = 0, spitze = 0;
  bool leicht = false;
  double l0 = 0, l1 = 0, l2 = 0;  // λ = l0 + l1·θ + l2·θ²

  explicit Tfeld_Stoff(const Temperaturfeld_Aufgabe& a)
      : zuschlag(a.zuschlag), ausgabe(a.ausgabe), rho20(a.dichte), feuchte(a.feuchte) {
    if (ausgabe <= 0)
      spitze = feuchte < 1.5 ? 900.0 + 380.0 * feuchte : 1470.0 + (feuchte - 1.5) * 366.6667;
    else
      spitze = feuchte < 2.0 ? 900.0 + 487.5 * feuchte : 1875.0 + (feuchte - 2.0) * 437.5;
    leicht = zuschlag == 2;
    if (leicht) return;
    if (ausgabe <= 0) {
      if (zuschlag != 0 && zuschlag != 1) return;
      const double u[3] = {1.36, -0.136, 0.0057}, o[3] = {2.0, -0.2451, 0.0107};
      const double f = a.nad_lambda_modus == 1 ? (a.lambda_oben ? 1.0 : 0.0) : a.lambda_faktor;
      l0 = u[0] + f * (o[0] - u[0]);
      l1 = (u[1] + f * (o[1] - u[1])) / 100.0;
      l2 = (u[2] + f * (o[2] - u[2])) / 10000.0;
    } else if (zuschlag == 0) {
      l0 = 2.0, l1 = -0.24 / 120.0, l2 = 0.012 / 14400.0;
    } else if (zuschlag == 1) {
      l0 = 1.6, l1 = -0.16 / 120.0, l2 = 0.008 / 14400.0;
    }
  }

  double Lambda(double theta) const {
    const double t = std::min(theta, 1200.0);
    if (leicht) return t <= 800.0 ? 1.0 - t / 1600.0 : 0.5;
    return l0 + t * (l1 + t * l2);
  }

  double Cp(double theta) const {
    const double t = std::min(theta, 1200.0);
    if (zuschlag == 2 || zuschlag == -2) return 840.0;
    if (std::abs(zuschlag) > 2) return 0.0;
    if (ausgabe <= 0) {
      if (t <= 100.0) return 900.0;
      if (t <= 200.0) {
        if (feuchte < 0.001) return 900.0 + (t - 100.0);
        if (t <= 115.0) return spitze;
        return spitze + (115.0 - t) / 85.0 * (spitze - 1000.0);
      }
      if (t <= 400.0) return 1000.0 + (t - 200.0) / 2.0;
      return 1100.0;
    }
    if (t <= 20.0) return 900.0;
    if (t > 100.0 && t <= 200.0 && feuchte > 0.001)
      return spitze + (100.0 - t) / 100.0 * (spitze - 1022.2222);
    const double x = t / 120.0;
    return 900.0 + 80.0 * x - 4.0 * x * x;
  }

  double Rho_c(double theta) const { return Tfeld_Dichte(ausgabe, rho20, theta) * Cp(theta); }
};

// What a node's control volume needs, fixed for the run.
struct Tfeld_Volumen {
  int art = 0;  // 0 computed, 1 follows the gas (prescribed surface), 2 lacks a neighbour
  bool luft = false;
  int nb[4] = {-1, -1, -1, -1};  // neighbours in the conduction sum, -1 unused
  double c[4] = {0, 0, 0, 0};    // face/distance ratio with its weight
  double fluss = 0;              // exposed face length taking the surface flux
  double k_leitung = 0, k_fluss = 0;  // factors of the sum and of the flux per volume
};

Tfeld_Volumen Tfeld_Volumen_Von(const Temperaturfeld_Aufgabe& a, const Tfeld_Gitter& G, int k) {
  Tfeld_Volumen v;
  const Temperaturpunkt& q = G.p[k];
  const double dy = G.dy, dz = G.dz, S = dy * dz;
  const int rand = q.rand;
  v.luft = rand & kRandLuft;
  auto seite = [&](int bit) { return (rand & bit) && (a.seiten & bit); };
  const bool fluss_y = seite(kRandMinusY) || seite(kRandPlusY);
  const bool fluss_z = seite(kRandPlusZ) || seite(kRandMinusZ);
  if (a.alpha_c < 0.001 && a.emissivitaet < 0.001 && (fluss_y || fluss_z)) {
    v.art = 1;
    return v;
  }
  double w[4] = {0, 0, 0, 0};  // multiples of the full face/distance ratio
  double gewicht = 100.0, faktor = 6000.0, fy = 0.0, fz = 0.0;
  const bool ybit = rand & (kRandMinusY | kRandPlusY), zbit = rand & (kRandPlusZ | kRandMinusZ);
  if (rand & kRandInnenecke) {
    w[0] = w[1] = w[2] = w[3] = 1.0;
    // The links along the faces of the missing quadrant are half long.
    w[(rand & kRandMinusY) ? 0 : 1] = 0.5;
    w[(rand & kRandPlusZ) ? 2 : 3] = 0.5;
    faktor = 8000.0;
    fy = dz / 2.0, fz = dy / 2.0;
  } else if (ybit && zbit) {
    w[(rand & kRandMinusY) ? 1 : 0] = 1.0;
    w[(rand & kRandPlusZ) ? 3 : 2] = 1.0;
    gewicht = 50.0, faktor = 24000.0;
    fy = dz / 2.0, fz = dy / 2.0;
  } else if (ybit) {
    w[(rand & kRandMinusY) ? 1 : 0] = 1.0;
    w[2] = w[3] = 0.5;
    faktor = 12000.0;
    fy = dz;
  } else if (zbit) {
    w[(rand & kRandPlusZ) ? 3 : 2] = 1.0;
    w[0] = w[1] = 0.5;
    faktor = 12000.0;
    fz = dy;
  } else {
    w[0] = w[1] = w[2] = w[3] = 1.0;
  }
  const double ratio[4] = {dz / dy, dz / dy, dy / dz, dy / dz};
  for (int s = 0; s < 4; ++s) {
    if (w[s] <= 0.0) continue;
    if (!Tfeld_Aktiv(G.p, q.nachbar[s])) {
      v.art = 2;
      return v;
    }
    v.nb[s] = q.nachbar[s];
    v.c[s] = w[s] * ratio[s];
  }
  if (!(rand & kRandAdiabat)) v.fluss = (fluss_y ? fy : 0.0) + (fluss_z ? fz : 0.0);
  v.k_leitung = gewicht * faktor / S;
  v.k_fluss = faktor / S;
  return v;
}

struct Tfeld_Lauf {
  const Temperaturfeld_Aufgabe& a;
  Tfeld_Gitter& G;
  Tfeld_Stoff stoff;
  std::vector<Tfeld_Volumen> vol;
  std::vector<double> start, schaetz;
  std::vector<double> rc_start, lambda_start;  // properties at the start values
  double grenze = 0;  // 2·min(dy², dz²)/9 600 000: Δt_s = ρc·grenze/λ
  long long iterationen = 0;

  Tfeld_Lauf(const Temperaturfeld_Aufgabe& aufgabe, Tfeld_Gitter& gitter)
      : a(aufgabe), G(gitter), stoff(aufgabe) {
    const int n = static_cast<int>(G.p.size());
    vol.resize(n);
    for (int k = 0; k < n; ++k)
      if (G.p[k].status) vol[k] = Tfeld_Volumen_Von(a, G, k);
    start.assign(n, a.anfangstemperatur);
    schaetz = start;
    rc_start.assign(n, 0.0);
    lambda_start.assign(n, 0.0);
    grenze = 2.0 * std::min(G.dy * G.dy, G.dz * G.dz) / 9600000.0;
    Start_Eigenschaften();
  }

  void Start_Eigenschaften() {
    for (size_t k = 0; k < start.size(); ++k) {
      rc_start[k] = stoff.Rho_c(start[k]);
      lambda_start[k] = stoff.Lambda(start[k]);
    }
  }
};

enum class Tfeld_Knoten { kFertig, kSchrittZuGross, kDivergiert };

// Gas temperature of a step with its fourth power in kelvin.
struct Tfeld_Gas {
  double theta, k4;
  explicit Tfeld_Gas(double t) : theta(t) {
    const double k = t + 273.15;
    k4 = k * k * k * k;
  }
};

// The iteration of one node's new temperature from its start value. Nodes
// are independent within a step (the conduction sum takes the neighbours'
// start values), so the sweep runs a few of them side by side; their
// outcomes are taken in index order, as one after the other would.
inline constexpr int kTfeldSpuren = 4;
struct Tfeld_Spur {
  int k = -1;
  Tfeld_Knoten ergebnis = Tfeld_Knoten::kFertig;
  double dt_stabil = 0;
  bool offen = false;

  double th = 0, ts = 0, rc0 = 0, l0 = 0;
  double m[4] = {0, 0, 0, 0}, ln[4] = {1, 1, 1, 1};
  double k_leitung = 0, k_fluss = 0, es = 0, alpha = 0;
  const Tfeld_Gas* gas = nullptr;
  int iter = 0;

  void Beginnen(Tfeld_Lauf& L, int knoten, double dt, const Tfeld_Gas& feuer,
                const Tfeld_Gas& luft) {
    k = knoten;
    ergebnis = Tfeld_Knoten::kFertig;
    const Tfeld_Volumen& v = L.vol[k];
    gas = v.luft ? &luft : &feuer;
    offen = false;
    if (v.art == 1) {
      L.schaetz[k] = gas->theta;
      return;
    }
    if (v.art == 2) {
      L.schaetz[k] = -1.0;
      return;
    }
    th = ts = L.start[k];
    rc0 = L.rc_start[k];
    l0 = L.lambda_start[k];
    // The conduction sum Σ c·2λλn/(λ + λn)·(θ − θn) over one common
    // denominator: m = c·λn·(θ − θn), e = λ + λn (unused links m 0, λn 1).
    for (int s = 0; s < 4; ++s) {
      const int nb = v.nb[s];
      ln[s] = nb >= 0 ? L.lambda_start[nb] : 1.0;
      m[s] = nb >= 0 ? v.c[s] * ln[s] * (th - L.start[nb]) : 0.0;
    }
    k_leitung = dt * v.k_leitung;
    k_fluss = dt * v.k_fluss * v.fluss;
    alpha = L.a.alpha_c;
    es = L.a.emissivitaet * kTfeldSigma;
    iter = 0;
    offen = true;
  }

  // One iteration; false once the node is done (the estimate then in schaetz).
  bool Schritt(Tfeld_Lauf& L, double dt) {
    ++L.iterationen;
    double rho_c = rc0, lambda = l0;
    if (ts != th) {
      rho_c = 0.5 * (rc0 + L.stoff.Rho_c(ts));
      lambda = 0.5 * (l0 + L.stoff.Lambda(ts));
    }
    if ((dt - 0.0001) * lambda > rho_c * L.grenze) {
      dt_stabil = rho_c * L.grenze / lambda;
      return Ende(L, Tfeld_Knoten::kSchrittZuGross);
    }
    const double e0 = lambda + ln[0], e1 = lambda + ln[1], e2 = lambda + ln[2], e3 = lambda + ln[3];
    const double p01 = e0 * e1, p23 = e2 * e3, nenner = p01 * p23;
    const double zaehler = (m[0] * e1 + m[1] * e0) * p23 + (m[2] * e3 + m[3] * e2) * p01;
    double q = 0.0;
    if (k_fluss != 0.0) {
      const double kk = ts + 273.15;
      q = alpha * (ts - gas->theta) + es * (kk * kk * kk * kk - gas->k4);
    }
    const double neu =
        th - (k_leitung * 2.0 * lambda * zaehler + k_fluss * q * nenner) / (nenner * rho_c);
    const double d_schaetz = std::fabs(neu - ts), d_start = std::fabs(neu - th);
    if (d_schaetz > d_start) return Ende(L, Tfeld_Knoten::kDivergiert);
    ts = neu;
    if (neu < 0.0 || d_schaetz < 1e-6 || ++iter >= 1000) return Ende(L, Tfeld_Knoten::kFertig);
    return true;
  }

  bool Ende(Tfeld_Lauf& L, Tfeld_Knoten e) {
    ergebnis = e;
    L.schaetz[k] = ts;
    offen = false;
    return false;
  }
};

}  // namespace

Temperaturfeld_Aufgabe* Get_Temperaturfeld_Aufgabe() { return &g_tfeld.aufgabe; }

void Init_Temperaturfeld_Aufgabe(Temperaturfeld_Aufgabe* task) {
  if (!task) return;
  if (task->punkte) Mem_Free(__FILE__, __LINE__, "Temperaturprofil", task->punkte);
  *task = Temperaturfeld_Aufgabe{};
}

void Set_Warte_Box(const Warte_Box* box) { g_tfeld.box = box ? box : &kTfeldDefaultBox; }

double Get_Waermekapazitaet(int zuschlag, int ausgabe, double theta, double feuchte) {
  const double t = std::min(theta, 1200.0);
  if (zuschlag == 2 || zuschlag == -2) return 840.0;
  if (std::abs(zuschlag) > 2) return 0.0;
  if (ausgabe <= 0) {
    if (t <= 100.0) return 900.0;
    if (t <= 200.0) {
      if (feuchte < 0.001) return 900.0 + (t - 100.0);
      const double spitze =
          feuchte < 1.5 ? 900.0 + 380.0 * feuchte : 1470.0 + (feuchte - 1.5) * 366.6667;
      if (t <= 115.0) return spitze;
      return spitze + (115.0 - t) / 85.0 * (spitze - 1000.0);
    }
    if (t <= 400.0) return 1000.0 + (t - 200.0) / 2.0;
    return 1100.0;
  }
  if (t <= 20.0) return 900.0;
  if (t > 100.0 && t <= 200.0 && feuchte > 0.001) {
    const double spitze = feuchte < 2.0 ? 900.0 + 487.5 * feuchte : 1875.0 + (feuchte - 2.0) * 437.5;
    return spitze + (100.0 - t) / 100.0 * (spitze - 1022.2222);
  }
  return 900.0 + 80.0 * (t / 120.0) - 4.0 * (t / 120.0) * (t / 120.0);
}

double Get_Waermeleitfaehigkeit(int zuschlag, int lambda_oben, int ausgabe, double theta1,
                                double theta2, int nad_lambda_modus, double lambda_faktor) {
  const double l1 =
      Tfeld_Lambda(zuschlag, lambda_oben, ausgabe, theta1, nad_lambda_modus, lambda_faktor);
  if (theta1 == theta2) return l1;
  const double l2 =
      Tfeld_Lambda(zuschlag, lambda_oben, ausgabe, theta2, nad_lambda_modus, lambda_faktor);
  return 0.5 * (l1 + l2);
}

int Calc_Temperaturfeld(Temperaturfeld_Aufgabe* task) {
  if (!task) return 0;
  Temperaturfeld_Aufgabe& a = *task;
  if (a.punkte) Mem_Free(__FILE__, __LINE__, "Temperaturprofil", a.punkte);
  a.punkte = nullptr;
  a.fertig = a.anzahl = 0;
  a.iterationen = a.knotenschritte = 0;
  if (a.teilungen_y == 0 || a.teilungen_z == 0) return 0;
  const Tfeld_Box_Guard box(g_tfeld.box);

  Tfeld_Gitter G;
  if (!Tfeld_Gitter_Anlegen(a, &G)) return 0;
  const int n = static_cast<int>(G.p.size());
  Tfeld_Lauf L(a, G);
  // Laws without heat capacity or conductivity (an aggregate or edition
  // outside them, no density) would fill the field with values that are not
  // numbers.
  if (!(L.rc_start[0] > 0.0) || !(L.lambda_start[0] > 0.0)) return 0;

  double t = 0.0, dt = 1.0, zaehler = 1.0;
  box.Text(0.0);
  // The field belongs to the first time at or beyond the fire duration: a
  // step landing on it ends the run (at least one step is taken).
  do {
    if (t > zaehler) {
      box.Text(t);
      zaehler += 1.0;
      if (Ask_On_Key("Soll die Temperaturermittlung abgebrochen werden?", 27) == 1) {
        a.iterationen = L.iterationen;
        return -1;
      }
    }
    bool neu_beginnen = true;
    while (neu_beginnen) {
      neu_beginnen = false;
      if (dt < 0.0001) return 0;
      const double t2 = t + dt;
      const Tfeld_Gas feuer(a.anfangstemperatur + 345.0 * std::log10(8.0 * t2 + 1.0));
      const Tfeld_Gas luft(a.anfangstemperatur);
      Tfeld_Spur spur[kTfeldSpuren];
      for (int k = 0; k < n && !neu_beginnen;) {
        int m = 0;
        for (; k < n && m < kTfeldSpuren; ++k)
          if (G.p[k].status) spur[m++].Beginnen(L, k, dt, feuer, luft);
        for (bool weiter = true; weiter;) {
          for (int i = 0; i < m; ++i)
            if (spur[i].offen) spur[i].Schritt(L, dt);
          // Go on while the first node in order that is not done well is
          // still open (a failed one ends the group: the rest is void).
          weiter = false;
          for (int i = 0; i < m; ++i)
            if (spur[i].offen || spur[i].ergebnis != Tfeld_Knoten::kFertig) {
              weiter = spur[i].offen;
              break;
            }
        }
        for (int i = 0; i < m && !neu_beginnen; ++i) {
          switch (spur[i].ergebnis) {
            case Tfeld_Knoten::kFertig:
              ++a.knotenschritte;
              break;
            case Tfeld_Knoten::kSchrittZuGross:
              dt = spur[i].dt_stabil;
              neu_beginnen = true;
              break;
            case Tfeld_Knoten::kDivergiert:
              dt *= 0.9;
              neu_beginnen = true;
              break;
          }
        }
      }
    }
    // Every active node has written its estimate (each starts from its
    // start value, so an abandoned sweep needs no reset); inactive nodes
    // keep the initial temperature in both arrays.
    L.start.swap(L.schaetz);
    L.Start_Eigenschaften();
    t += dt;
    // The field belongs to the fire duration: the loop ends at the first
    // time at or beyond it (a step that lands on it is the last one).
  } while (t < a.branddauer - 0.001);

  box.box->text("Temperaturprofil fertig");
  for (int k = 0; k < n; ++k) G.p[k].temperatur = L.start[k];
  if (G.streifen) {
    // Every row of the rectangle carries the strip's result.
    for (int k = 0; k < n; ++k) {
      Temperaturpunkt& q = G.p[k];
      if (!q.status || !(q.rand & kRandPlusZ) || q.nachbar[2] < 0) continue;
      Temperaturpunkt& oben = G.p[q.nachbar[2]];
      oben.temperatur = q.temperatur;
      oben.status = q.status;
      oben.rand |= q.rand & (kRandPlusZ | kRandAussenecke);
      q.rand &= ~(kRandPlusZ | kRandAussenecke);
    }
  }
  auto* punkte = static_cast<Temperaturpunkt*>(
      Mem_Calloc(__FILE__, __LINE__, "Temperaturprofil", static_cast<size_t>(n),
                 sizeof(Temperaturpunkt)));
  if (!punkte) return 0;
  std::copy(G.p.begin(), G.p.end(), punkte);
  a.punkte = punkte;
  a.anzahl = n;
  a.fertig = 1;
  a.dy = G.dy;
  a.dz = G.dz;
  a.letzter_zeitschritt = dt;
  a.iterationen = L.iterationen;
  return 1;
}
