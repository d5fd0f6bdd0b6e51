// Main computation of the biaxial engine on the selected general
// cross-section: the design of the ranked groups by rank levels with the
// minimum-reinforcement rules and the robustness combinations (kind 0), the
// safety check (kind 1), the strain state (kind 2) and a given strain plane
// (kind 3), followed by the serviceability designs (crack control, fatigue,
// stress limitation) that add to the groups' ultimate areas.
#include <algorithm>
#include <cmath>
#include <memory>

#include "material/ctools.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/qwerte.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_zustand.h"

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
Calc21Haupt_Ausdehnung Calc21Haupt_Polygon(Querschnittsgruppe* const* gruppen, const Calc21_Daten* d,
                                           Calc21Haupt_Ausdehnung* stab) {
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
        stab->Punkt(k->y, k->z);
      }
    else if (g->art == kLiniengruppe)
      for (int j = 0; j < Count_Liniengruppe_Linien(g); ++j) {
        const Querschnittskante* e = Get_Liniengruppe_Linie(g, j)->kante;
        a.Punkt(e->anf->y, e->anf->z);
        a.Punkt(e->end->y, e->end->z);
        stab->Punkt(e->anf->y, e->anf->z);
        stab->Punkt(e->end->y, e->end->z);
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

// Law values of every group of the table, kept so that a combination with
// laws of its own (nearly centric compression, robustness) can restore them.
struct Calc21Haupt_Linien {
  int n = 0;
  Querschnittsgruppe* g[kC21Gruppentabelle] = {};
  double w[kC21Gruppentabelle][10] = {};
  bool geaendert = false;
};

void Calc21Haupt_Linien_Merken(Calc21Haupt_Linien& l, Querschnittsgruppe* const* gruppen, int ende) {
  l.n = 0;
  for (int i = 0; i < std::min(ende, kC21Gruppentabelle); ++i)
    if (Querschnittsgruppe* g = gruppen[i]; g && g->linie) {
      l.g[l.n] = g;
      Copy_Gruppe_Linienwerte(l.w[l.n], g);
      ++l.n;
    }
}

void Calc21Haupt_Linien_Zurueck(Calc21Haupt_Linien& l, Querschnitt* q) {
  if (!l.geaendert) return;
  double alt[10];
  for (int i = 0; i < l.n; ++i) Get_Gruppe_Linienwerte(alt, l.g[i], l.w[i]);
  Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);
  l.geaendert = false;
}

// Nearly centric compression: the concrete reaches its strength at −2.2 ‰.
void Calc21Haupt_Linien_Zentrisch(Calc21Haupt_Linien& l, Querschnitt* q) {
  double w[10], alt[10];
  for (int i = 0; i < l.n; ++i) {
    if (!Is_Einseitige_Linie(l.g[i]->linie)) continue;
    std::copy(l.w[i], l.w[i] + 10, w);
    w[kEpsD] = -2.2;
    Get_Gruppe_Linienwerte(alt, l.g[i], w);
  }
  Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);
  l.geaendert = true;
}

// Robustness: every steel group with its characteristic strength as a
// symmetric elastic-plastic law.
void Calc21Haupt_Linien_Robust(Calc21Haupt_Linien& l, Querschnitt* q, const Calc21_Daten* d,
                               Querschnittsgruppe* const* gruppen, int n) {
  const Stbmat& m = d->mat;
  double w[10], alt[10];
  for (int k = 0; k < n; ++k) {
    Querschnittsgruppe* g = gruppen[d->g_stab + k];
    if (!g || !g->linie || m.n_bewehrung < 1) continue;
    const Stbmat_Bewehrung& s = m.bewehrung[std::min(k, m.n_bewehrung - 1)];
    if (s.es <= 0.0) continue;
    const double fyk = m.gamma_s * 1000.0 * s.fyd;
    Copy_Gruppe_Linienwerte(w, g);
    w[kBetaD] = w[kBetaZ] = fyk;
    w[kEpsD] = -fyk / s.es;
    w[kEpsZ] = fyk / s.es;
    w[kEpsV] = 0.0;
    w[kExponent] = 1.0;
    w[kSteigung] = 0.0;
    Get_Gruppe_Linienwerte(alt, g, w);
  }
  Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);
  l.geaendert = true;
}

// What the design of every combination shares.
struct Calc21Haupt_Kontext {
  Calc21_Daten* d = nullptr;
  Querschnitt* q = nullptr;
  Querschnittsgruppe* const* gruppen = nullptr;
  Calc21Haupt_Ausdehnung a;
  Calc21Haupt_Ausdehnung stab;  // polygon: the bars and lines [cm]
  double b_ref = 0.0;           // reference width [cm]
  Querschnittswerte qw{};
  int n = 0;  // reinforcement groups
  int staebe[kC21Gruppen] = {};
  bool neu = false;
  int option = 0;  // minimum reinforcement rule
  int erste_robust = -1;
  Calc21Haupt_Linien linien;
};

// The annex block decides: EN 1992-1-1 and the bridge code only with the
// annex's own rules.
bool Calc21Haupt_Eurocode_Empfohlen(const Stbmat& m) {
  return (m.ec2 || m.ec2_bruecke) && !(m.nad_ec2 && m.nad_ec2->variant != 0);
}

// Whether the check appended the four robustness combinations.
bool Calc21Haupt_Robust_Angehaengt(const Calc21_Daten* d, int option) {
  return (option == 1 || option == 2) && !d->mat.oenorm && !Calc21Haupt_Eurocode_Empfohlen(d->mat) &&
         d->n_lastfaelle >= 4;
}

// The cracking moments of the four appended combinations.
void Calc21Haupt_Rissmomente(Calc21Haupt_Kontext& k) {
  Calc21_Daten* d = k.d;
  const double fctm = d->mat.beton[0].fctm;
  const double I1 = k.qw.I1 * 1e4, I2 = k.qw.I2 * 1e4;
  const double zs = k.qw.zs * 100.0, ys = k.qw.ys * 100.0;
  auto moment = [&](double I, double abstand) { return abstand == 0.0 ? 0.0 : fctm * I / abstand * 10.0; };
  Calc21_Lastfall* lf = d->lastfaelle + k.erste_robust;
  for (int i = 0; i < 4; ++i) lf[i].w[1] = lf[i].w[2] = lf[i].w[3] = 0.0;
  lf[0].w[2] = moment(I1, k.a.zmax - zs);
  lf[2].w[2] = moment(I1, k.a.zmin - zs);
  if (d->form == kC21T || d->form == kC21I) {
    const double b = k.b_ref, Mz = moment(b * b * b * d->h * 8.333333333333334e-6, ys - b / 2.0);
    lf[1].w[3] = lf[3].w[3] = Mz;
  } else {
    lf[1].w[3] = moment(I2, ys - k.a.ymin);
    lf[3].w[3] = moment(I2, ys - k.a.ymax);
  }
}

// The robustness combinations that an earlier design asks for by the
// direction of its plane; the others leave the list.
void Calc21Haupt_Robust_Waehlen(Calc21Haupt_Kontext& k) {
  Calc21_Daten* d = k.d;
  bool behalten[4] = {};
  for (int i = 0; i < k.erste_robust; ++i) {
    const Calc21_Ergebnis& e = d->ergebnisse[i];
    double groesste = 0.0;
    for (int g = 0; g < k.n; ++g) groesste = std::max(groesste, e.as[g]);
    if (groesste <= 0.005 || (e.status & kC21MindestStuetze)) continue;
    if (k.option != 2 && ((e.status & (kC21KleineExzDruck | kC21KleineExzZug)) || e.eps_stahl_max <= 0.0))
      continue;
    const double w = e.winkel;
    if (w > 44.0 && w <= 136.0) behalten[0] = true;
    if (w > 134.0 && w <= 226.0) behalten[1] = true;
    if (w > 224.0 && w <= 316.0) behalten[2] = true;
    if ((w > 314.0 && w <= 361.0) || (w >= -1.0 && w <= 46.0)) behalten[3] = true;
  }
  int ziel = k.erste_robust;
  for (int i = 0; i < 4; ++i) {
    if (!behalten[i]) continue;
    d->lastfaelle[ziel] = d->lastfaelle[k.erste_robust + i];
    d->ergebnisse[ziel] = d->ergebnisse[k.erste_robust + i];
    ++ziel;
  }
  d->n_lastfaelle = ziel;
}

// Design of the ranked groups level by level (analysis mode 4). flaeche
// gets the areas [cm²], z the last analysis. 0, or 6 when the design fails.
int Calc21Haupt_Stufen(Calc21Haupt_Kontext& k, Calc21_Ergebnis& e, double* E, const int32_t* raenge,
                       double* flaeche, Querschnitt_Zustand& z) {
  Calc21_Daten* d = k.d;
  const int n = k.n;
  const double A = k.qw.A;
  int rang_max = 0;
  for (int g = 0; g < n; ++g) rang_max = std::max<int>(rang_max, raenge[g]);
  bool begrenzt[kC21Gruppen] = {};
  for (int r = 1; r <= rang_max; ++r) {
    double gehalten = 0.0;
    bool zu_bemessen = false;
    for (int g = 0; g < n; ++g) {
      Auswertungsart aus = {0, 0, 0.0};
      if (raenge[g] == r && !begrenzt[g]) {
        aus = {1, 0, d->gruppen[g].as_stab};
        zu_bemessen = true;
      } else {
        if (raenge[g] == 0) flaeche[g] = std::max(d->gruppen[g].as_querschnitt * 1e4, 0.0);
        else if (raenge[g] > r) flaeche[g] = 0.0;
        aus = {0, 0, flaeche[g] / k.staebe[g]};
        if (raenge[g] == 0 || raenge[g] > r) gehalten += flaeche[g];
      }
      Set_Gruppe_Auswertungsart(nullptr, k.gruppen[d->g_stab + g], &aus);
    }
    if (!zu_bemessen) continue;
    E[4] = k.neu ? 0.0 : std::max(d->min_quote - gehalten / A * 0.01, 0.0);
    E[5] = std::max(d->max_quote - gehalten / A * 0.01, 0.0);
    if (!Calc_Querschnitt_Zustand(4, E, &z) || z.sicherheit <= 0.0) {
      double E2[6];
      std::copy(E, E + 6, E2);
      E2[5] = 100.0;
      if (!Calc_Querschnitt_Zustand(4, E2, &z) || z.sicherheit <= 0.0) {
        bool null = true;
        for (int j = 0; j < 3; ++j) {
          const double v = std::trunc(std::fabs(E2[j]) + 0.5556);
          E2[j] = std::copysign(v, E2[j]);
          null &= v < 0.001;
        }
        if (null) {
          z = Querschnitt_Zustand{};
          for (int g = 0; g < n; ++g)
            if (raenge[g] == r) flaeche[g] = 0.0;
          break;
        }
        if (!Calc_Querschnitt_Zustand(4, E2, &z)) return 6;
      }
    }
    bool limit = false;
    for (int g = 0; g < n; ++g) {
      if (raenge[g] != r || begrenzt[g]) continue;
      flaeche[g] = d->gruppen[g].as_stab * k.staebe[g] * z.faktor;
      if (flaeche[g] > d->gruppen[g].as_max) {
        flaeche[g] = d->gruppen[g].as_max;
        begrenzt[g] = limit = true;
      }
    }
    if (limit && r >= rang_max) e.status |= kC21MaxRatioGruppe;
    // Limited groups are held and the next level designed.
    if (!limit) break;
  }
  return 0;
}

// A one-sided distribution that the design shows to be unfit.
bool Calc21Haupt_Einseitig_Verwerfen(const Calc21Haupt_Kontext& k, const Calc21_Lastfall& lf,
                                     const Calc21_Ergebnis& e, int zustand, const double* E,
                                     const double* flaeche) {
  const Calc21_Daten* d = k.d;
  if (lf.w[0] <= 0.001 && e.gamma < 1.749) return true;
  if (e.eps_stahl_max > 0.0 && e.eps_beton_max > 2.0 * e.eps_stahl_max) return true;
  if (d->form != kC21Polygon && k.n == 4) {
    const double s = d->max_quote * k.qw.A * 100.0 / k.n;
    auto viel = [&](int g) { return flaeche[g] > 0.75 * s; };
    auto wenig = [&](int g) { return flaeche[g] < 0.25 * s; };
    auto paare = [&](int a1, int a2, int b1, int b2) {
      return (viel(a1) && viel(a2) && wenig(b1) && wenig(b2)) || (viel(b1) && viel(b2) && wenig(a1) && wenig(a2));
    };
    if (zustand == 1 && paare(0, 1, 2, 3)) return true;
    if (zustand == 2 && paare(1, 2, 0, 3)) return true;
    if (zustand == 3)
      for (int g = 0; g < 4; ++g) {
        bool rest = true;
        for (int h = 0; h < 4; ++h) rest &= h == g || wenig(h);
        if (viel(g) && rest) return true;
      }
  }
  if (E[0] > 0.001) {
    const double w = e.winkel;
    if (zustand == 1 && ((w >= 0.0 && w <= 180.0 && E[1] < 0.0) || (w >= 180.0 && w <= 360.0 && E[1] > 0.0)))
      return true;
    if (zustand == 2 && ((w >= 90.0 && w <= 270.0 && E[2] < 0.0) ||
                         (((w >= 270.0 && w <= 360.0) || (w >= 0.0 && w <= 90.0)) && E[2] > 0.0)))
      return true;
  }
  return false;
}

// The minimum reinforcement of a designed combination: the column rule or
// the beam rule, spread over the bars of the designed groups.
void Calc21Haupt_Mindestbewehrung(const Calc21Haupt_Kontext& k, Calc21_Ergebnis& e, const double* E) {
  const Calc21_Daten* d = k.d;
  const Stbmat& m = d->mat;
  const EC2_Params* nad = m.nad_ec2;
  const double N = E[0];
  const double fyd = m.bewehrung[0].fyd;
  if (k.option <= 0 || fyd <= 0.0) return;
  const bool druckglied = (e.status2 & kC21Druckglied) != 0;
  double groesste = 0.0;
  for (int g = 0; g < k.n; ++g)
    if (d->gruppen[g].rang_aktiv > 0) groesste = std::max(groesste, e.as[g]);
  const bool stuetze = k.option == 3 || d->bauteil == 2 ||
                       (k.option == 1 && (druckglied || (N < -0.001 && groesste < 0.005)));
  if (!stuetze && d->bauteil != 1 && (druckglied || (e.status & kC21KleineExzZug))) return;
  const double Ac = k.qw.A * 1e4;  // [cm²]
  double As = 0.0;
  if (stuetze) {
    if ((m.ec2 || m.ec2_bruecke) && nad) {
      const double c1 = m.ec2 ? nad->as_min_col : nad->as_min_col_br;
      const int modus = m.ec2 ? nad->mode_as_min_col : nad->mode_as_min_col_br;
      const double c2 = m.ec2 ? nad->as_min_col_low : nad->as_min_col_low_br;
      As = std::max(modus == 1 ? c1 : c1 * 10.0 * std::fabs(N) / fyd, c2 * Ac);
    } else {
      As = 1.5 * std::fabs(N) / fyd;
      if (m.oenorm) As = std::max(As, 0.0028 * Ac);
      else if (m.din_fb_102) As = std::max(As, 0.003 * Ac);
    }
  } else {
    const double b = k.b_ref, h = k.a.zmax - k.a.zmin;
    if ((m.ec2 || m.ec2_bruecke) && nad && nad->variant == 0) {
      if (nad->mode_as_min_beam == 1) {
        As = nad->as_min_beam;
      } else {
        double ay, az;
        if (d->form == kC21Polygon) {
          ay = E[2] < 0.001 ? k.a.ymax - k.stab.ymax : k.stab.ymin - k.a.ymin;
          az = E[1] < 0.001 ? k.stab.zmin - k.a.zmin : k.a.zmax - k.stab.zmax;
        } else {
          ay = E[2] < 0.001 ? d->d_r : d->d_l;
          az = E[1] < 0.001 ? d->d_o : d->d_u;
        }
        const double rho = std::max(nad->as_min_beam_low, nad->as_min_beam * m.beton[0].fctm / fyd);
        As = 0.5 * (h * (b - ay) + (h - az) * b) * rho;
      }
    } else if (m.oenorm) {
      double rho = std::max(1.22 / fyd, 0.0028);
      if (m.beton[0].fck > 40.0) {
        double f = 1.0;
        Interpolate_Linear(40.0, 1.0, 60.0, 1.3, m.beton[0].fck, &f);
        rho *= f;
      }
      As = rho * 0.5 * b * h;
    } else {
      return;
    }
  }
  double fest = 0.0;
  int staebe = 0;
  for (int g = 0; g < k.n; ++g) {
    if (d->gruppen[g].rang_aktiv == 0) fest += e.as[g];
    else if (d->gruppen[g].as_max > 0.0) staebe += k.staebe[g];
  }
  const double rest = std::max(As - fest, 0.0);
  if (staebe < 1 || rest <= 0.0) return;
  const double anteil = rest / staebe;
  for (int g = 0; g < k.n; ++g) {
    if (d->gruppen[g].rang_aktiv <= 0 || d->gruppen[g].as_max <= 0.0) continue;
    const double mindest = k.staebe[g] * anteil;
    if (mindest > e.as[g]) {
      e.as[g] = mindest;
      e.status |= stuetze ? kC21MindestStuetze : kC21MindestBalken;
    }
  }
}

// Kind 0: design of the ranked groups for one combination. 0, or the
// failure status.
// Plain concrete in design: nothing to design, the concrete alone must
// carry the combination. Tension or an uncracked edge stress above its limit
// needs reinforcement; a strain state under the design forces that the
// concrete cannot reach means its capacity is exceeded.
int Calc21Haupt_Unbewehrt_Kombination(Calc21Haupt_Kontext& k, Calc21_Ergebnis& e, const double* E) {
  Calc21_Daten* d = k.d;
  for (int g = 0; g < k.n; ++g) {
    const Auswertungsart aus = {0, 0, 0.0};
    Set_Gruppe_Auswertungsart(nullptr, k.gruppen[d->g_stab + g], &aus);
    e.as[g] = 0.0;
  }
  if (E[0] > 0.001 || !Calc21Haupt_Unbewehrt_Traegt(d, k.gruppen, k.a, E[0], E[1], E[2])) {
    e.status |= kC21Unbestimmbar;
    return 0;
  }
  double L[6] = {E[0], E[1], E[2], 0.0, 0.0, 0.0};
  Querschnitt_Zustand z{};
  if (!Calc_Querschnitt_Zustand(2, L, &z)) {
    e.status |= kC21Unbestimmbar | kC21Traglast;
    return 0;
  }
  e.eps_stahl_min = z.extreme[0], e.eps_beton_min = z.extreme[1];
  e.eps_beton_max = z.extreme[2], e.eps_stahl_max = z.extreme[3];
  e.winkel = z.winkel < 0.0 ? z.winkel + 360.0 : z.winkel;
  if (!Calc21Haupt_Hebelarm(E, &e)) e.hebelarm = e.druckzone = e.nutzhoehe = 0.0;
  return 0;
}

int Calc21Haupt_Kombination(Calc21Haupt_Kontext& k, int i) {
  Calc21_Daten* d = k.d;
  const int n = k.n;
  const Calc21_Lastfall lf = d->lastfaelle[i];
  Calc21_Ergebnis& e = d->ergebnisse[i];
  const Stbmat& m = d->mat;
  const bool variabel = lf.w[0] <= 0.001;
  const double gamma = variabel ? 1.75 : lf.w[0];
  // The variable factor is the design's own (analysis mode 4 applies it from
  // the steel strain): the forces go in unfactored.
  const double faktor = variabel && !k.neu ? 1.0 : gamma;
  const double f2 = k.neu ? 0.0 : lf.w[4];
  const double b = k.a.ymax - k.a.ymin, h = k.a.zmax - k.a.zmin;  // [cm]
  double dMy = 0.0, dMz = 0.0;
  if (Calc21Haupt_Mindestexzentrizitaet(d, k.a, k.qw, lf.w[1], lf.w[2], lf.w[3], &dMy, &dMz))
    e.status2 |= kC21Mindestexzentrizitaet;
  // A given factor is already in the forces: the design asks safety 1 of
  // them, else it would apply the factor twice.
  double E[6] = {faktor * lf.w[1] + f2 * lf.w[5], faktor * (lf.w[2] + dMy) + f2 * lf.w[6],
                 faktor * (lf.w[3] + dMz) + f2 * lf.w[7], variabel ? 0.0 : 1.0, 0.0, 0.0};
  e.gamma = gamma;
  if (!variabel) e.status |= k.neu ? kC21Vorgabe : kC21Vorgabe | 4;
  double flaeche[kC21Gruppen] = {};
  if (std::fabs(E[0]) < kHauptNull && std::fabs(E[1]) < kHauptNull && std::fabs(E[2]) < kHauptNull) {
    for (int g = 0; g < n; ++g)
      if (d->gruppen[g].rang_aktiv == 0) e.as[g] = std::max(d->gruppen[g].as_querschnitt * 1e4, 0.0);
    e.hebelarm = 1.0, e.druckzone = 0.0, e.nutzhoehe = h;
    return 0;
  }
  const double N = E[0];
  const double ey = N != 0.0 ? std::fabs(E[2] / N) / k.b_ref : std::fabs(E[2]) / k.b_ref;
  const double ez = N != 0.0 ? std::fabs(E[1] / N) / h : std::fabs(E[1]) / h;

  // Laws of their own: nearly centric compression, robustness.
  const bool nad_regeln = !(m.ec2 || m.ec2_bruecke) || (m.nad_ec2 && m.nad_ec2->variant != 0);
  if (k.neu && !m.oenorm && nad_regeln && m.beton[0].leichtbeton == 0 && N < -0.001 && ez < 0.001 &&
      ey < 0.001) {
    Calc21Haupt_Linien_Zentrisch(k.linien, k.q);
    e.status |= kC21Vorgabe;
  }
  if (k.neu && k.erste_robust >= 0 && i >= k.erste_robust)
    Calc21Haupt_Linien_Robust(k.linien, k.q, d, k.gruppen, n);
  if (Get_Calc21_Modul()->unbewehrt) return Calc21Haupt_Unbewehrt_Kombination(k, e, E);

  Calc21Haupt_Exzentrizitaet(d, e, E, b, h);
  const int32_t status0 = e.status;
  int zustand = d->verteilung;
  Querschnitt_Zustand z{};
  for (int versuch = 0; versuch < 3; ++versuch) {
    e.status = status0;
    e.gamma = gamma;
    std::fill(flaeche, flaeche + kC21Gruppen, 0.0);
    zustand = Calc21Haupt_Zustand(d->form, e, zustand, N, ey, ez);
    int32_t raenge[kC21Gruppen] = {};
    for (int g = 0; g < n; ++g) raenge[g] = d->gruppen[g].rang_aktiv;
    double groesster = 0.0;
    Calc21_Bewehrungsrang(d->form, d->layout, k.gruppen, d->g_stab, d->g_linie, E[0], E[1], E[2], &zustand, n,
                          raenge, k.qw.A, k.qw.I1, k.qw.I2, k.qw.zs, k.qw.ys, &groesster);
    z = Querschnitt_Zustand{};
    if (const int r = Calc21Haupt_Stufen(k, e, E, raenge, flaeche, z); r != 0) return r;
    e.eps_stahl_min = z.extreme[0], e.eps_beton_min = z.extreme[1];
    e.eps_beton_max = z.extreme[2], e.eps_stahl_max = z.extreme[3];
    e.winkel = z.winkel < 0.0 ? z.winkel + 360.0 : z.winkel;
    for (int g = 0; g < n; ++g) {
      const Auswertungsart aus = {0, 0, flaeche[g] / k.staebe[g]};
      Set_Gruppe_Auswertungsart(nullptr, k.gruppen[d->g_stab + g], &aus);
    }
    const bool einseitig = zustand >= 1 && zustand <= 4;
    if (!k.neu && variabel) {
      // The global factor of DIN 1045 (7.88) of the designed section.
      Querschnitt_Zustand zs{};
      const int r = Calc21_Sicherheit_Lastfall(&lf, 0.0, f2, &e, &zs);
      if (r == 3) return 3;
      if (r == 1 && einseitig) {
        zustand = 0;
        continue;
      }
      if (r == 2) e.status |= kC21Unbestimmbar;
      e.gamma *= zs.sicherheit;
    }
    if (einseitig && !(e.status & (kC21Iteration | kC21Unbestimmbar | kC21Traglast)) &&
        Calc21Haupt_Einseitig_Verwerfen(k, lf, e, zustand, E, flaeche)) {
      zustand = 0;
      continue;
    }
    if (zustand == 0 && variabel && e.gamma < 1.0) e.status |= kC21Unbestimmbar;
    break;
  }
  if (!Calc21Haupt_Hebelarm(E, &e)) return 5;
  double summe = 0.0;
  for (int g = 0; g < n; ++g) {
    e.as[g] = (e.status & (kC21Iteration | kC21Unbestimmbar)) ? 0.0 : flaeche[g];
    summe += e.as[g];
  }
  if (summe >= d->max_quote * k.qw.A * 100.0 - 0.001) e.status |= kC21MaxRatio;
  Calc21Haupt_Mindestbewehrung(k, e, E);
  return 0;
}

// Kind 0: design of the ranked groups for every combination.
int Calc21Haupt_Bemessung(Calc21Haupt_Kontext& k) {
  Calc21_Daten* d = k.d;
  if (k.erste_robust >= 0) Calc21Haupt_Rissmomente(k);
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    if (i == k.erste_robust) {
      Calc21Haupt_Robust_Waehlen(k);
      if (i >= d->n_lastfaelle) break;
    }
    const int r = Calc21Haupt_Kombination(k, i);
    Calc21Haupt_Linien_Zurueck(k.linien, k.q);
    if (r != 0) return r;
  }
  double summe = 0.0;
  for (int g = 0; g < k.n; ++g) {
    double groesste = 0.0;
    for (int i = 0; i < d->n_lastfaelle; ++i) groesste = std::max(groesste, d->ergebnisse[i].as[g]);
    d->gruppen_ergebnis[g][0] = groesste;
    summe += groesste;
  }
  d->ergebnis[kC21ErgSumme] = summe;
  return 0;
}

// Kind 2: the strain state of the given section under every combination.
int Calc21Haupt_Dehnungszustand(Calc21Haupt_Kontext& k) {
  Calc21_Daten* d = k.d;
  Calc21Haupt_Vorgabe(d, k.gruppen);
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    Calc21_Ergebnis& e = d->ergebnisse[i];
    const double gamma = lf.w[0] > 0.001 ? lf.w[0] : 1.75;
    Querschnitt_Zustand z{};
    if (k.neu) {
      double E[6] = {gamma * lf.w[1], gamma * lf.w[2], gamma * lf.w[3], 0.0, 0.0, 0.0};
      e.gamma = gamma;
      if (!Calc_Querschnitt_Zustand(2, E, &z)) {
        for (int j = 0; j < 3; ++j) E[j] *= 0.995;
        if (!Calc_Querschnitt_Zustand(2, E, &z)) return 4;
        e.gamma = gamma * 0.995;
      }
    } else {
      const int r = Calc21_Sicherheit_Lastfall(&lf, lf.w[0] > 0.001 ? lf.w[0] : 0.0, lf.w[4], &e, &z);
      if (r == 3) return 3;
    }
    e.eps_stahl_min = z.extreme[0], e.eps_beton_min = z.extreme[1];
    e.eps_beton_max = z.extreme[2], e.eps_stahl_max = z.extreme[3];
    e.winkel = z.winkel < 0.0 ? z.winkel + 360.0 : z.winkel;
  }
  return 0;
}

// Kind 3: the resultants of the given strain plane.
int Calc21Haupt_Ebene(Calc21Haupt_Kontext& k) {
  Calc21_Daten* d = k.d;
  Calc21Haupt_Vorgabe(d, k.gruppen);
  const double E[6] = {d->ebene_winkel, d->ebene_eps1, d->ebene_eps2, static_cast<double>(d->ebene_faser),
                       0.0, 0.0};
  Querschnitt_Zustand z{};
  if (!Calc_Querschnitt_Zustand(1, E, &z)) return 5;
  d->ergebnis[kC21ErgN] = z.kraefte[0];
  d->ergebnis[kC21ErgMy] = z.kraefte[1];
  d->ergebnis[kC21ErgMz] = z.kraefte[2];
  if (d->n_lastfaelle > 0 && d->ergebnisse) {
    Calc21_Ergebnis& e = d->ergebnisse[0];
    e.eps_stahl_min = z.extreme[0], e.eps_beton_min = z.extreme[1];
    e.eps_beton_max = z.extreme[2], e.eps_stahl_max = z.extreme[3];
    e.winkel = z.winkel < 0.0 ? z.winkel + 360.0 : z.winkel;
  }
  Calc21_Modul* mod = Get_Calc21_Modul();
  std::copy(z.spannungen, z.spannungen + kZustandPunkte, mod->ebene_spannungen);
  std::copy(z.dehnungen, z.dehnungen + kZustandPunkte, mod->ebene_dehnungen);
  return 0;
}

// The serviceability designs on top of the ultimate areas (word 0 of the
// group blocks): the additions of the crack control in word 3, of the
// fatigue design in word 4 and of the stress limitation in word 5, the sum
// in word 7 and the total (−1 and the general failure when one could not be
// determined). 0, or the status.
int Calc21Haupt_Gebrauch(Calc21Haupt_Kontext& k) {
  Calc21_Daten* d = k.d;
  if (!d->riss && !d->ermuedung && !d->spannung) return 0;
  const int n = k.n;
  const int n_weitere = d->g_stab - d->g_beton2, hat_letzte = d->g_ende > d->g_rest ? 1 : 0;
  Querschnittsgruppe* const* t = k.gruppen;
  // The characteristic laws mark the concrete as a user grade; the crack
  // rules take the cube strength of the grade itself.
  const int guete = d->mat.n_beton > 0 ? d->mat.beton[0].guete : 0;
  // The partial-factor standards check the service state with characteristic laws.
  const bool charakteristisch =
      k.neu && Set_Gruppen_Linienwerte_Charakteristisch(&d->mat, t, d->g_beton, d->g_beton2, n_weitere, d->g_stab,
                                                        n, d->g_rest, hat_letzte, d->g_ende, 0, 0);
  Reset_Querschnitt_Status(k.q, kQsGrenzdehnungen | kQsLinien);
  auto zurueck = [&]() {
    if (charakteristisch)
      Reset_Gruppen_Linienwerte(&d->mat, t, d->g_beton, d->g_beton2, n_weitere, d->g_stab, n, d->g_rest,
                                hat_letzte, d->g_ende);
    Reset_Querschnitt_Status(k.q, kQsGrenzdehnungen | kQsLinien);
  };
  // One design on top of the words before it: its addition into word, a
  // marker into the first group's word and −5 into the others.
  auto bemessen = [&](int wort, auto&& kern) {
    double start[kC21Gruppen] = {}, flaechen[kC21Gruppen] = {};
    for (int g = 0; g < n; ++g) {
      const double* w = d->gruppen_ergebnis[g];
      start[g] = w[0];
      for (int j = 3; j < wort; ++j) start[g] += std::max(w[j], 0.0);
      flaechen[g] = start[g];
    }
    const int status = kern(flaechen);
    if (status > 1) return status;
    const bool marke = n > 0 && flaechen[0] < -0.1;
    for (int g = 0; g < n; ++g) {
      double* w = d->gruppen_ergebnis[g];
      if (marke) w[wort] = g == 0 ? flaechen[0] : -5.0;
      else if (status == 1) w[wort] = g == 0 ? -1.0 : -5.0;
      else if (flaechen[g] < -0.1) w[wort] = flaechen[g];  // a group's own failure code
      else w[wort] = std::max(flaechen[g] - start[g], 0.0);
    }
    return 0;
  };
  double E[6] = {};
  Querschnitt_Zustand z{};
  int status = 0;
  if (d->riss)
    status = bemessen(3, [&](double* f) {
      const Calc21_Lastliste* liste = d->riss == 1 ? nullptr : &d->liste_riss;
      double as_min[kC21Gruppen] = {}, as_riss[kC21Gruppen] = {};
      const int guete_gesetz = d->mat.beton[0].guete;
      d->mat.beton[0].guete = guete;
      const int r = Calc21_Rissbemessung(d, liste, n_weitere, hat_letzte, t, f, as_min, as_riss, E, &z);
      d->mat.beton[0].guete = guete_gesetz;
      for (int g = 0; g < n; ++g) d->gruppen_ergebnis[g][kC21GRissMindest] = as_min[g];
      return r;
    });
  if (status == 0 && d->ermuedung)
    status = bemessen(4, [&](double* f) {
      const Calc21_Lastliste* liste = d->ermuedung == 1 ? nullptr : &d->liste_ermuedung;
      return Calc21_Ermuedungsbemessung(d, liste, n_weitere, hat_letzte, t, f, E, &z);
    });
  if (status == 0 && d->spannung)
    status = bemessen(5, [&](double* f) {
      const Calc21_Lastliste* liste = d->spannung == 1 ? nullptr : &d->liste_spannung;
      return Calc21_Spannungsbemessung(d, liste, n_weitere, hat_letzte, t, f, E, &z);
    });
  zurueck();
  if (status != 0) return status;
  double summe = 0.0;
  bool unbestimmt = false;
  for (int g = 0; g < n; ++g) {
    double* w = d->gruppen_ergebnis[g];
    const bool negativ = w[0] <= -0.1 || w[3] <= -0.1 || w[4] <= -0.1 || w[5] <= -0.1;
    w[7] = negativ ? -1.0 : w[0] + w[3] + w[4] + w[5];
    unbestimmt |= negativ;
    if (!negativ) summe += w[7];
  }
  d->ergebnis[kC21ErgSumme] = summe;
  return unbestimmt ? 1 : 0;
}

}  // namespace

int Calc21_Berechnung(Calc21_Daten* d, Querschnitt* q, Querschnittsgruppe** gruppen, FILE* protokoll,
                      void* reserve) {
  (void)protokoll, (void)reserve;
  if (!d || !q || !gruppen) return 2;
  Calc21_Modul* mod = Get_Calc21_Modul();
  mod->exz_druck = d->mat.ec2 || d->mat.ec2_bruecke ? 0.35 : 0.3;

  auto k = std::make_unique<Calc21Haupt_Kontext>();
  k->d = d, k->q = q, k->gruppen = gruppen;
  k->neu = d->mat.neue_norm != 0;
  Calc21Haupt_Ausdehnung& a = k->a;
  switch (d->form) {
    case kC21Rechteck:
      a = {-d->bw / 2, d->bw / 2, 0.0, d->h, false};
      k->b_ref = d->bw;
      break;
    case kC21T: {
      const double b = std::max(d->bw, d->b_o);
      a = {-b / 2, b / 2, 0.0, d->h, false};
      k->b_ref = std::min(d->bw, d->b_o);
      break;
    }
    case kC21I: {
      const double b = std::max(d->b_o, d->b_u);
      a = {-b / 2, b / 2, 0.0, d->h, false};
      k->b_ref = d->bw;
      break;
    }
    case kC21Polygon:
      // The imported laws carry the characteristic steel: design values.
      Set_Gruppen_Linienwerte_Bemessung(&d->mat, q, 0, 0);
      a = Calc21Haupt_Polygon(gruppen, d, &k->stab);
      if (a.leer || a.ymax - a.ymin < 0.001 || a.zmax - a.zmin < 0.001) return 1;
      k->b_ref = a.ymax - a.ymin;
      break;
    default:
      return 1;
  }
  if (d->art == 1) return Calc21Haupt_Sicherheit(d, gruppen, a);

  k->n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  for (int g = 0; g < k->n; ++g) k->staebe[g] = std::max(Calc21Haupt_Staebe(gruppen[d->g_stab + g]), 1);
  if (!Calc_Querschnittswerte(q, kQwBeton, 2, &k->qw) || k->qw.A <= 0.0) return 5;
  if (d->art == 0 && k->neu && !Get_Calc21_Modul()->unbewehrt && d->min_wert > 0.1)
    k->option = static_cast<int>(d->min_wert);
  if (d->art == 0 && Calc21Haupt_Robust_Angehaengt(d, k->option)) k->erste_robust = d->n_lastfaelle - 4;
  Calc21Haupt_Linien_Merken(k->linien, gruppen, std::max(d->g_ende, d->g_rest));

  // Word 0 of the group blocks: the ultimate areas of a design, else the
  // given reinforcement.
  if (d->art != 0)
    for (int g = 0; g < k->n; ++g) d->gruppen_ergebnis[g][0] = std::max(d->gruppen[g].as_min, 0.0);
  // The profile fire design replaces the ultimate and serviceability parts.
  if (d->art == 0 && d->brand_profil) {
    if (const int r = Calc21_Brandbemessung(d, q); r != 0) return r;
    return Calc21_Brandnachweis(d, gruppen, a.ymax - a.ymin, a.zmax - a.zmin);
  }
  int r = 0;
  switch (d->art) {
    case 0:
      r = Calc21Haupt_Bemessung(*k);
      break;
    case 2:
      r = Calc21Haupt_Dehnungszustand(*k);
      break;
    case 3:
      r = Calc21Haupt_Ebene(*k);
      break;
    case 4:
      break;
    default:
      return 1;
  }
  if (r != 0) return r;
  if (d->art == 0 && d->schub)
    Calc21_Schubbemessung(d, gruppen, d->g_stab - d->g_beton2, d->g_ende > d->g_rest ? 1 : 0);
  r = Calc21Haupt_Gebrauch(*k);
  if (r != 0 || d->art != 0) return r;
  return Calc21_Brandnachweis(d, gruppen, a.ymax - a.ymin, a.zmax - a.zmin);
}
