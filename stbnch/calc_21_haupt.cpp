// Main computation of the biaxial engine on the selected general
// cross-section. Built so far: the section extents, the design of the ranked
// groups by rank levels (kind 0) and the safety check of the given section
// (kind 1); the other kinds end with the general failure.
#include <algorithm>
#include <cmath>

#include "stbnch/calc_21.h"
#include "stbnch/qwerte.h"
#include "stbnch/stblinien.h"
#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_integral.h"
#include "tarvextr/xsolmek_zustand.h"

namespace {

constexpr double kHauptNull = 1.2e-7;

struct Calc21Haupt_Ausdehnung {
  double ymin = 0, ymax = 0, zmin = 0, zmax = 0;  // [cm]
  bool leer = true;
  void Punkt(double y, double z) {
    y *= 100.0, z *= 100.0;
    if (leer) {
      ymin = ymax = y, zmin = zmax = z;
      leer = false;
    }
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    zmin = std::min(zmin, z), zmax = std::max(zmax, z);
  }
};

// Extents of a polygonal section: the main concrete area's edges, the bars,
// the lines' end nodes.
Calc21Haupt_Ausdehnung Calc21Haupt_Polygon(Querschnittsgruppe* const* gruppen, const Calc21_Daten* d) {
  Calc21Haupt_Ausdehnung a;
  if (Querschnittsgruppe* g = gruppen[0]; g && g->art == kFlaechengruppe)
    for (int i = 0; i < Count_Flaechengruppe_Kanten(g); ++i) {
      const Querschnittskante* e = Get_Flaechengruppe_Kante(g, i);
      a.Punkt(e->anf->y, e->anf->z);
      a.Punkt(e->end->y, e->end->z);
    }
  for (int i = d->g_stab; i < d->g_rest && i < kC21Gruppentabelle; ++i) {
    const Querschnittsgruppe* g = gruppen[i];
    if (!g) continue;
    if (g->art == kPunktgruppe)
      for (int j = 0; j < Count_Punktgruppe_Punkte(g); ++j) {
        const Querschnittsknoten* k = Get_Punktgruppe_Punkt(g, j)->knoten;
        a.Punkt(k->y, k->z);
      }
    else if (g->art == kLiniengruppe)
      for (int j = 0; j < Count_Liniengruppe_Linien(g); ++j) {
        const Querschnittskante* e = Get_Liniengruppe_Linie(g, j)->kante;
        a.Punkt(e->anf->y, e->anf->z);
        a.Punkt(e->end->y, e->end->z);
      }
  }
  return a;
}

int Calc21Haupt_Staebe(const Querschnittsgruppe* g) {
  if (!g) return 0;
  if (g->art == kPunktgruppe) return Count_Punktgruppe_Punkte(g);
  if (g->art == kLiniengruppe) return Count_Liniengruppe_Linien(g);
  return 1;
}

// Every reinforcement group carries its given area spread over its unit bars.
void Calc21Haupt_Vorgabe(const Calc21_Daten* d, Querschnittsgruppe* const* gruppen) {
  const int n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  for (int k = 0; k < n; ++k) {
    Querschnittsgruppe* g = gruppen[d->g_stab + k];
    const int staebe = Calc21Haupt_Staebe(g);
    if (!g || staebe < 1) continue;
    const double as = d->gruppen[k].as_querschnitt * 1e4;  // [cm²]
    Auswertungsart a = {0, 0, as > 0.0 ? as / staebe : 0.0};
    Set_Gruppe_Auswertungsart(nullptr, g, &a);
  }
}

// Plain concrete under compression: the uncracked stress at every outline
// node stays within 0.3 MN/m² (a polygon taken as its bounding rectangle).
bool Calc21Haupt_Unbewehrt_Traegt(const Calc21_Daten* d, Querschnittsgruppe* const* gruppen,
                                  const Calc21Haupt_Ausdehnung& a, double N, double My, double Mz) {
  const Querschnittsgruppe* g = gruppen[0];
  if (!g || g->art != kFlaechengruppe) return false;
  int typ = 0;
  double p[6] = {d->h, d->bw, 0, 0, 0, 0};
  if (d->form == kC21T) typ = 1, p[2] = d->hf_o, p[3] = d->b_o;
  else if (d->form == kC21I) typ = 2, p[2] = d->hf_o, p[3] = d->b_o, p[4] = d->hf_u, p[5] = d->b_u;
  else if (d->form == kC21Polygon) p[0] = a.zmax - a.zmin, p[1] = a.ymax - a.ymin;
  for (int i = 0; i < Count_Flaechengruppe_Kanten(g); ++i) {
    const Querschnittsknoten* k = Get_Flaechengruppe_Kante(g, i)->anf;
    double sigma = 0.0;
    Calc_Spannung_Punkt(typ, p[0], p[1], p[2], p[3], p[4], p[5], N, My, Mz, k->y * 100.0,
                        k->z * 100.0 - a.zmin, &sigma);
    if (sigma > 0.3) return false;
  }
  return true;
}

// Lever arm, compression depth and effective depth [cm] of the final plane
// (mode 5); false when the mode fails.
bool Calc21Haupt_Hebelarm(const double* E, Calc21_Ergebnis* e) {
  double winkel = e->winkel;
  const bool my = std::fabs(E[1]) >= 0.001, mz = std::fabs(E[2]) >= 0.001;
  // A pure normal force has no lever arm.
  if (!my && !mz) {
    e->hebelarm = e->druckzone = e->nutzhoehe = 0.0;
    return true;
  }
  if (my && !mz) winkel = E[1] > 0.0 ? 90.0 : 270.0;
  else if (mz && !my) winkel = E[2] > 0.0 ? 0.0 : 180.0;
  const double eingabe[6] = {winkel, e->eps_beton_min, e->eps_stahl_max, 0.0, 0.0, 0.0};
  Querschnitt_Zustand z{};
  if (!Calc_Querschnitt_Zustand(5, eingabe, &z)) return false;
  auto wert = [](double v) {
    v *= 100.0;
    return v < 0.001 || v > 100000.0 ? 0.0 : v;
  };
  e->hebelarm = wert(z.nulllinie);
  e->druckzone = wert(z.fusspunkt[0]);
  e->nutzhoehe = wert(z.fusspunkt[1]);
  return true;
}

// Kind 1: the safety of the given section under every combination.
int Calc21Haupt_Sicherheit(Calc21_Daten* d, Querschnittsgruppe* const* gruppen,
                           const Calc21Haupt_Ausdehnung& a) {
  const bool neu = d->mat.neue_norm != 0;
  const bool unbewehrt = Get_Calc21_Modul()->unbewehrt != 0;
  Calc21Haupt_Vorgabe(d, gruppen);
  double kleinste = 0.0;
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    Calc21_Ergebnis& e = d->ergebnisse[i];
    bool last = false;
    for (int j : {1, 2, 3, 5, 6, 7}) last |= std::fabs(lf.w[j]) >= kHauptNull;
    if (!last) continue;
    const double gamma = lf.w[0] > 0.001 ? lf.w[0] : 0.0;
    const double f2 = neu ? 0.0 : lf.w[4];
    if (unbewehrt) {
      const double g = gamma > 0.0 ? gamma : 1.75;
      const double N = g * lf.w[1] + f2 * lf.w[5];
      if (N > 0.001 || !Calc21Haupt_Unbewehrt_Traegt(d, gruppen, a, N, g * lf.w[2] + f2 * lf.w[6],
                                                     g * lf.w[3] + f2 * lf.w[7])) {
        e.status |= kC21Unbestimmbar;
        e.sicherheit = -1.0;
        continue;
      }
    }
    Querschnitt_Zustand z{};
    const int r = Calc21_Sicherheit_Lastfall(&lf, gamma, f2, &e, &z);
    if (r == 3) return 3;
    if (r == 1) continue;
    e.sicherheit = z.sicherheit;
    e.eps_stahl_min = z.extreme[0], e.eps_beton_min = z.extreme[1];
    e.eps_beton_max = z.extreme[2], e.eps_stahl_max = z.extreme[3];
    e.winkel = z.winkel < 0.0 ? z.winkel + 360.0 : z.winkel;
    const double g = e.gamma > 0.0 ? e.gamma : 1.0;
    const double Em[3] = {g * lf.w[1] + f2 * lf.w[5], g * lf.w[2] + f2 * lf.w[6], g * lf.w[3] + f2 * lf.w[7]};
    if (!Calc21Haupt_Hebelarm(Em, &e)) return 5;
    if (e.sicherheit > 0.0 && (kleinste <= 0.0 || e.sicherheit < kleinste)) kleinste = e.sicherheit;
  }
  d->ergebnis[1] = kleinste < 1.0 ? 1.0 : kleinste;
  if (kleinste <= 0.0 || kleinste < 0.999) return 1;
  return 0;
}

// Relative eccentricity e/h: the small-eccentricity bits and the
// compression member word.
void Calc21Haupt_Exzentrizitaet(const Calc21_Daten* d, Calc21_Ergebnis& e, const double* E, double b,
                                double h) {
  const Calc21_Modul* mod = Get_Calc21_Modul();
  const double N = E[0];
  double eh = 1000.0;
  if (N != 0.0) eh = 100.0 * std::hypot(std::fabs(E[2] / N) / b, std::fabs(E[1] / N) / h);
  (void)d;
  if (N < -0.001) {
    if (eh < mod->exz_druck) e.status |= kC21KleineExzDruck;
    if (eh < 10.0 * mod->exz_druck) e.status2 |= kC21Druckglied;
  } else if (N > 0.001 && eh < mod->exz_verhaeltnis) {
    e.status |= kC21KleineExzZug;
  }
}

// The distribution state of a combination by its eccentricities.
int Calc21Haupt_Zustand(int form, Calc21_Ergebnis& e, int zustand, double N, double ey, double ez) {
  const double r = Get_Calc21_Modul()->exz_verhaeltnis;
  auto null = [&]() { return zustand == 5 ? -1 : 0; };
  if (e.status & kC21KleineExzDruck) {
    if (zustand != 0) e.status |= 0x200000;
    return null();
  }
  if (zustand <= 0) return zustand;
  if (e.status & kC21KleineExzZug) {
    e.status |= 0x1000000;
    return null();
  }
  if (ey <= 0.001 && ez <= 0.001) return zustand;
  const double klein = std::min(ey, ez), gross = std::max(ey, ez);
  if (std::fabs(ey - ez) < 0.0001 || (N != 0.0 && klein >= 0.8 * gross)) {
    e.status |= 0x100000;
    return 0;
  }
  if (form == kC21Rechteck) {
    if (ez < r * ey) return 2;
    if (ey < r * ez) return 1;
    if (N != 0.0 && (zustand == 1 || zustand == 2)) return 0;
    return zustand;
  }
  return ez < r * ey ? 0 : zustand;
}

// Moments of the minimum eccentricity of a compression member (EN 1992-1-1
// and the bridge code, when the record asks for it): |N| · e0 with e0 =
// max(extent / 30, 0.02 m) in each direction whose eccentricity is below e0.
// True when a moment was added.
bool Calc21Haupt_Mindestexzentrizitaet(const Calc21_Daten* d, const Calc21Haupt_Ausdehnung& a,
                                       const Querschnittswerte& qw, double N, double My, double Mz,
                                       double* dMy, double* dMz) {
  *dMy = *dMz = 0.0;
  const Stbmat& m = d->mat;
  if (!(m.ec2 || m.ec2_bruecke) || !d->mindestexzentrizitaet || N >= -0.001) return false;
  const bool polygon = d->form == kC21Polygon;
  const double h = (polygon ? d->schub_h : a.zmax - a.zmin) * 0.01;  // [m]
  const double b = (polygon ? d->schub_b : a.ymax - a.ymin) * 0.01;
  const double e0z = std::max(h / 30.0, 0.02), e0y = std::max(b / 30.0, 0.02);
  // The sign of an addition to a zero moment: positive for the rectangle
  // (and Mz of T and I), otherwise negative when the centroid lies between
  // the extreme fibres.
  auto vorzeichen = [&](bool um_z) {
    if (d->form == kC21Rechteck || (um_z && (d->form == kC21T || d->form == kC21I))) return 1.0;
    const double c = um_z ? qw.ys * 100.0 : qw.zs * 100.0;
    const double lo = um_z ? a.ymin : a.zmin, hi = um_z ? a.ymax : a.zmax;
    return lo < c && c < hi ? -1.0 : 1.0;
  };
  const double ey = std::fabs(Mz / N), ez = std::fabs(My / N);
  if (ez < e0z + 0.001)
    *dMy = std::fabs(N) * e0z * (std::fabs(My) >= 0.001 ? (My > 0 ? 1.0 : -1.0) : vorzeichen(false));
  if (ey < e0y + 0.001)
    *dMz = std::fabs(N) * e0y * (std::fabs(Mz) >= 0.001 ? (Mz > 0 ? 1.0 : -1.0) : vorzeichen(true));
  // One direction with an eccentricity of its own keeps the only addition.
  if (ez > 0.001 && ey <= 0.001) *dMz = 0.0;
  else if (ey > 0.001 && ez <= 0.001) *dMy = 0.0;
  return *dMy != 0.0 || *dMz != 0.0;
}

// Kind 0: design of the ranked groups for every combination.
int Calc21Haupt_Bemessung(Calc21_Daten* d, Querschnitt* q, Querschnittsgruppe* const* gruppen,
                          const Calc21Haupt_Ausdehnung& a) {
  const bool neu = d->mat.neue_norm != 0;
  const int n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  Querschnittswerte qw{};
  if (!Calc_Querschnittswerte(q, kQwBeton, 2, &qw) || qw.A <= 0.0) return 5;
  const double A = qw.A;  // [m²]
  const double b = a.ymax - a.ymin, h = a.zmax - a.zmin;  // [cm]
  int staebe[kC21Gruppen] = {};
  for (int k = 0; k < n; ++k) staebe[k] = std::max(Calc21Haupt_Staebe(gruppen[d->g_stab + k]), 1);
  const double as_ende = d->max_quote * A * 100.0;  // largest total [cm²]

  for (int i = 0; i < d->n_lastfaelle; ++i) {
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    Calc21_Ergebnis& e = d->ergebnisse[i];
    const double gamma = lf.w[0] > 0.001 ? lf.w[0] : 1.75;
    const double f2 = neu ? 0.0 : lf.w[4];
    double dMy = 0.0, dMz = 0.0;
    if (Calc21Haupt_Mindestexzentrizitaet(d, a, qw, lf.w[1], lf.w[2], lf.w[3], &dMy, &dMz))
      e.status2 |= kC21Mindestexzentrizitaet;
    double E[6] = {gamma * lf.w[1] + f2 * lf.w[5], gamma * (lf.w[2] + dMy) + f2 * lf.w[6],
                   gamma * (lf.w[3] + dMz) + f2 * lf.w[7], lf.w[0] > 0.001 ? lf.w[0] : 0.0, 0.0, 0.0};
    e.gamma = gamma;
    if (lf.w[0] > 0.001) e.status |= 0x8000;
    double flaeche[kC21Gruppen] = {};
    if (std::fabs(E[0]) < kHauptNull && std::fabs(E[1]) < kHauptNull && std::fabs(E[2]) < kHauptNull) {
      for (int k = 0; k < n; ++k)
        if (d->gruppen[k].rang_aktiv == 0) e.as[k] = std::max(d->gruppen[k].as_querschnitt * 1e4, 0.0);
      e.hebelarm = 1.0, e.druckzone = 0.0, e.nutzhoehe = h;
      continue;
    }
    // Relative eccentricity and the distribution state.
    const double N = E[0];
    const double ey = std::fabs(N) > 0.0 ? std::fabs(E[2] / N) / b : std::fabs(E[2]) / b;
    const double ez = std::fabs(N) > 0.0 ? std::fabs(E[1] / N) / h : std::fabs(E[1]) / h;
    int zustand = d->verteilung;
    int32_t raenge[kC21Gruppen] = {};
    for (int k = 0; k < n; ++k) raenge[k] = d->gruppen[k].rang_aktiv;
    double groesster = 0.0;
    Calc21Haupt_Exzentrizitaet(d, e, E, b, h);
    zustand = Calc21Haupt_Zustand(d->form, e, zustand, N, ey, ez);
    Calc21_Bewehrungsrang(d->form, d->layout, gruppen, d->g_stab, d->g_linie, E[0], E[1], E[2], &zustand, n,
                          raenge, A, qw.I1, qw.I2, qw.zs, qw.ys, &groesster);
    int rang_max = 0;
    for (int k = 0; k < n; ++k) rang_max = std::max<int>(rang_max, raenge[k]);
    bool begrenzt[kC21Gruppen] = {};
    Querschnitt_Zustand z{};
    bool fertig = rang_max == 0;
    for (int r = 1; r <= std::max(rang_max, 1) && !fertig; ++r) {
      double gehalten = 0.0;
      bool zu_bemessen = false;
      for (int k = 0; k < n; ++k) {
        Querschnittsgruppe* g = gruppen[d->g_stab + k];
        Auswertungsart aus = {0, 0, 0.0};
        if (raenge[k] > 0 && raenge[k] <= r && !begrenzt[k] && (raenge[k] == r)) {
          aus = {1, 0, d->gruppen[k].as_stab};
          zu_bemessen = true;
        } else {
          if (raenge[k] == 0) flaeche[k] = std::max(d->gruppen[k].as_querschnitt * 1e4, 0.0);
          else if (raenge[k] > r) flaeche[k] = 0.0;
          aus = {0, 0, flaeche[k] / staebe[k]};
          if (raenge[k] == 0 || raenge[k] > r) gehalten += flaeche[k];
        }
        Set_Gruppe_Auswertungsart(nullptr, g, &aus);
      }
      if (!zu_bemessen) break;
      E[4] = neu ? 0.0 : std::max(d->min_quote - gehalten / A * 0.01, 0.0);
      E[5] = std::max(d->max_quote - gehalten / A * 0.01, 0.0);
      if (!Calc_Querschnitt_Zustand(4, E, &z) || z.sicherheit <= 0.0) {
        double E2[6];
        std::copy(E, E + 6, E2);
        E2[5] = 100.0;
        bool ok = Calc_Querschnitt_Zustand(4, E2, &z) && z.sicherheit > 0.0;
        if (!ok) {
          bool null = true;
          for (int j = 0; j < 3; ++j) {
            const double v = std::trunc(std::fabs(E2[j]) + 0.5556);
            E2[j] = std::copysign(v, E2[j]);
            null &= v < 0.001;
          }
          if (null) {
            z = Querschnitt_Zustand{};
            for (int k = 0; k < n; ++k)
              if (raenge[k] == r) flaeche[k] = 0.0;
            break;
          }
          if (!Calc_Querschnitt_Zustand(4, E2, &z)) return 6;
        }
      }
      bool limit = false;
      for (int k = 0; k < n; ++k) {
        if (raenge[k] != r || begrenzt[k]) continue;
        flaeche[k] = d->gruppen[k].as_stab * staebe[k] * z.faktor;
        if (flaeche[k] > d->gruppen[k].as_max) {
          flaeche[k] = d->gruppen[k].as_max;
          begrenzt[k] = limit = true;
        }
      }
      if (limit && r >= rang_max) e.status |= kC21MaxRatioGruppe;
      fertig = !limit;
    }
    e.eps_stahl_min = z.extreme[0], e.eps_beton_min = z.extreme[1];
    e.eps_beton_max = z.extreme[2], e.eps_stahl_max = z.extreme[3];
    e.winkel = z.winkel < 0.0 ? z.winkel + 360.0 : z.winkel;
    // The section as designed for the lever arm.
    for (int k = 0; k < n; ++k) {
      const Auswertungsart aus = {0, 0, flaeche[k] / staebe[k]};
      Set_Gruppe_Auswertungsart(nullptr, gruppen[d->g_stab + k], &aus);
    }
    if (!Calc21Haupt_Hebelarm(E, &e)) return 5;
    double summe = 0.0;
    for (int k = 0; k < n; ++k) {
      e.as[k] = (e.status & (kC21Iteration | kC21Unbestimmbar)) ? 0.0 : flaeche[k];
      summe += e.as[k];
    }
    if (summe >= as_ende - 0.001) e.status |= kC21MaxRatio;
  }
  for (int k = 0; k < n; ++k) {
    double groesste = 0.0;
    for (int i = 0; i < d->n_lastfaelle; ++i) groesste = std::max(groesste, d->ergebnisse[i].as[k]);
    d->gruppen_ergebnis[k][0] = groesste;
  }
  return 0;
}

}  // namespace

int Calc21_Berechnung(Calc21_Daten* d, Querschnitt* q, Querschnittsgruppe** gruppen, FILE* protokoll,
                      void* reserve) {
  (void)protokoll, (void)reserve;
  if (!d || !q || !gruppen) return 2;
  Calc21_Modul* mod = Get_Calc21_Modul();
  mod->exz_druck = d->mat.ec2 || d->mat.ec2_bruecke ? 0.35 : 0.3;

  Calc21Haupt_Ausdehnung a;
  switch (d->form) {
    case kC21Rechteck:
      a = {-d->bw / 2, d->bw / 2, 0.0, d->h, false};
      break;
    case kC21T: {
      const double b = std::max(d->bw, d->b_o);
      a = {-b / 2, b / 2, 0.0, d->h, false};
      break;
    }
    case kC21I: {
      const double b = std::max(d->b_o, d->b_u);
      a = {-b / 2, b / 2, 0.0, d->h, false};
      break;
    }
    case kC21Polygon:
      // The imported laws carry the characteristic steel: design values.
      Set_Gruppen_Linienwerte_Bemessung(&d->mat, q, 0, 0);
      a = Calc21Haupt_Polygon(gruppen, d);
      if (a.leer || a.ymax - a.ymin < 0.001 || a.zmax - a.zmin < 0.001) return 1;
      break;
    default:
      return 1;
  }
  if (d->art == 1) return Calc21Haupt_Sicherheit(d, gruppen, a);
  if (d->art == 0) return Calc21Haupt_Bemessung(d, q, gruppen, a);
  return 1;  // strain states and serviceability are still to come
}
