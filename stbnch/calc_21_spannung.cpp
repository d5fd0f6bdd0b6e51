// Serviceability designs of the biaxial engine: the shared machinery of the
// working areas and strain states, and the stress limitation that raises
// the reinforcement until the steel and concrete stresses keep their limits.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "material/ctools.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

// Starting value for the searches of minima and maxima, so that the first stress read replaces it.
constexpr double kSpannungGross = 3.4028234663852886e38;
// Limit that stands for "no limit": its utilisation factor of about 3e-39 stays above zero but
// lets no stress reach 1.
constexpr double kSpannungOhne = 3.4028234663852886e35;
constexpr int kSpannungDurchgaenge = 1000;

// An index outside the table gives null, so callers test the pointer rather than the index.
Querschnittsgruppe* Calc21Spannung_Slot(const Calc21_Gebrauch& g, int i) {
  return i >= 0 && i < kC21Gruppentabelle ? g.tabelle[i] : nullptr;
}

// Vanishing internal forces are read as "no state found". Combinations without load must therefore
// be sorted out before a search, because their correct result would look the same.
bool Calc21Spannung_Null(const Querschnitt_Zustand* z, bool mit_mz) {
  return std::fabs(z->kraefte[0]) < kC21Null && std::fabs(z->kraefte[1]) < kC21Null &&
         (!mit_mz || std::fabs(z->kraefte[2]) < kC21Null);
}

// Solves the strain state for given forces and turns a refusal of the solver into error code 4.
// The last three inputs are cleared because the scaling call uses the same array.
int Calc21Spannung_Modus2(Calc21_Gebrauch& g, const double F[3]) {
  double* E = g.eingabe;
  E[0] = F[0], E[1] = F[1], E[2] = F[2], E[3] = E[4] = E[5] = 0.0;
  return Calc_Querschnitt_Zustand(2, E, g.z) ? 0 : 4;
}

// Returns to the areas the design was entered with, not to those of the current pass, and writes
// them into the section groups as well.
void Calc21Spannung_Zurueck(Calc21_Gebrauch& g) {
  for (int k = 0; k < g.n; ++k) g.A[k] = g.A_start[k];
  Calc21_Gruppen_Setzen(g);
}

}  // namespace

// Entry k here and entry k of the displacement groups belong together: both get their factor from
// the same area A[k].
Querschnittsgruppe* Calc21_Bewehrungsgruppe(const Calc21_Gebrauch& g, int k) {
  return Calc21Spannung_Slot(g, g.d->g_stab + k);
}

Querschnittsgruppe* Calc21_Verdraengungsgruppe(const Calc21_Gebrauch& g, int k) {
  return Calc21Spannung_Slot(g, g.d->g_ende + k);
}

// The result is at least 1, also for null and for other kinds of group, because it divides the
// area of the group.
int Calc21_Stabzahl(const Querschnittsgruppe* gr) {
  int n = 1;
  if (gr && gr->art == kPunktgruppe) n = Count_Punktgruppe_Punkte(gr);
  else if (gr && gr->art == kLiniengruppe) n = Count_Liniengruppe_Linien(gr);
  return std::max(n, 1);
}

// Missing slots are skipped and the list is cut at max, so a position in out need not match a
// position in the table.
int Calc21_Betongruppen(const Calc21_Gebrauch& g, Querschnittsgruppe** out, int max) {
  int n = 0;
  auto dazu = [&](Querschnittsgruppe* gr) {
    if (gr && n < max) out[n++] = gr;
  };
  dazu(Calc21Spannung_Slot(g, g.d->g_beton));
  for (int i = 0; i < g.n_weitere; ++i) dazu(Calc21Spannung_Slot(g, g.d->g_beton2 + i));
  if (g.hat_letzte) dazu(Calc21Spannung_Slot(g, g.d->g_rest));
  return n;
}

// Carries the areas A into the section; until it runs, the solver still sees the old ones. The
// factor is the area per bar or line: 10 cm² on two bars gives 5. Areas below the zero threshold,
// which include the negative markers, switch the group off.
void Calc21_Gruppen_Setzen(const Calc21_Gebrauch& g) {
  const Stbmat& m = g.d->mat;
  const double Ec = m.n_beton > 0 ? m.beton[0].ecm : 0.0;
  const double Es = m.n_bewehrung > 0 ? m.bewehrung[0].es : 0.0;
  for (int k = 0; k < g.n; ++k) {
    Querschnittsgruppe* gr = Calc21_Bewehrungsgruppe(g, k);
    Querschnittsgruppe* v = Calc21_Verdraengungsgruppe(g, k);
    Auswertungsart a = {0, 0, 0.0};
    if (g.A[k] >= kC21Null) {
      const int32_t option = g.d->art == 0 ? (g.d->gruppen[k].rang != 0 ? 1 : 0) : 1;
      a = {option, 0, g.A[k] / Calc21_Stabzahl(gr)};
    }
    // The displacement group is set before the linear case changes the factor, so it keeps the
    // full bar area.
    Set_Gruppe_Auswertungsart(nullptr, v, &a);
    // With Ec 30000 and Es 200000 a factor of 5 becomes 5 · 0.85 = 4.25 net, or -0.75 for the
    // displaced concrete alone. Without a positive Es the steel drops out, as the ratio cannot be
    // formed.
    if (g.linear && a.faktor != 0.0) {
      // Linear-elastic: the steel net of its displaced concrete, the
      // displaced concrete alone, or no steel.
      if (g.stahlfaktor == 2 && Es > 0.0) a.faktor *= 1.0 - Ec / Es;
      else if (g.stahlfaktor == 1 && Es > 0.0) a.faktor *= -Ec / Es;
      else a = {0, 0, 0.0};
    }
    Set_Gruppe_Auswertungsart(nullptr, gr, &a);
  }
}

void Calc21_Beton_Setzen(const Calc21_Gebrauch& g) {
  Querschnittsgruppe* beton[kC21Gruppentabelle];
  const int n = Calc21_Betongruppen(g, beton, kC21Gruppentabelle);
  const Auswertungsart a = {0, 0, 1.0};
  for (int i = 0; i < n; ++i) Set_Gruppe_Auswertungsart(nullptr, beton[i], &a);
}

// Solves for F and, if the state comes back empty and the fallback is allowed, tries in turn
// scaled areas, start areas for empty groups and slightly changed forces. Returns 0 to go on, 1
// with a marker in A[0], 4 or 6 when the solver refuses. Both g.A and F may come back changed, so
// pass a copy of F if the original is still needed.
int Calc21_Zustand_Suchen(Calc21_Gebrauch& g, double F[3], bool rueckfall, bool modus3) {
  Querschnitt_Zustand* z = g.z;
  if (const int r = Calc21Spannung_Modus2(g, F); r != 0) return r;
  if (!rueckfall || !Calc21Spannung_Null(z, true)) return 0;

  // The areas scaled until the section carries the forces.
  if (!modus3) {
    double summe = 0.0;
    for (int k = 0; k < g.n; ++k) summe += g.A[k];
    bool weiter = true;
    // With practically no steel there is nothing to scale. Clearing the forces leads on to the
    // stage with start areas.
    if (summe < 0.001) {
      z->sicherheit = 0.0;
      z->kraefte[0] = z->kraefte[1] = z->kraefte[2] = 0.0;
      weiter = false;
    }
    if (weiter) {
      double* E = g.eingabe;
      E[0] = F[0], E[1] = F[1], E[2] = F[2], E[3] = 1.0, E[4] = 0.0, E[5] = 100.0;
      if (!Calc_Querschnitt_Zustand(4, E, z)) return 6;
      if (z->sicherheit <= kC21Null) {
        z->kraefte[0] = z->kraefte[1] = z->kraefte[2] = 0.0;
      } else {
        // One common factor keeps the ratio between the groups; groups at zero stay at zero and
        // are left to the next stage.
        const double faktor = z->faktor;
        for (int k = 0; k < g.n; ++k) g.A[k] *= faktor;
        Calc21_Gruppen_Setzen(g);
        if (const int r = Calc21Spannung_Modus2(g, F); r != 0) return r;
        if (!Calc21Spannung_Null(z, true)) return 0;
        Calc21Spannung_Zurueck(g);
      }
    }
  }

  // Empty groups get the start area, then the forces are nudged.
  if (std::fabs(z->kraefte[2]) < kC21Null) {
    const double a0 = Get_Calc21_Modul()->startflaeche;
    bool geaendert = false;
    for (int k = 0; k < g.n; ++k)
      if (g.A[k] < 0.001) g.A[k] = a0, geaendert = true;
    bool mz = false;
    if (geaendert) {
      Calc21_Gruppen_Setzen(g);
      if (const int r = Calc21Spannung_Modus2(g, F); r != 0) return r;
      if (!Calc21Spannung_Null(z, false)) return 0;
      // A state that carries only Mz is accepted too: it skips the change of forces and passes the
      // last test.
      mz = std::fabs(z->kraefte[2]) >= kC21Null;
      if (!mz) Calc21Spannung_Zurueck(g);
    }
    if (!mz) {
      // Moves the forces slightly off the point where the solver failed. With My 100 alone, Mz
      // becomes 1; with both moments N is rounded to a step of 0.1; without moments My becomes
      // 0.01.
      const bool my = std::fabs(F[1]) >= 0.001, mzk = std::fabs(F[2]) >= 0.001;
      if (my && mzk) F[0] = std::copysign(Round_To_Step(F[0], 0.1), F[0]);
      else if (my) F[2] = 0.01 * F[1];
      else if (mzk) F[1] = 0.01 * F[2];
      else F[1] = 0.01;
      if (const int r = Calc21Spannung_Modus2(g, F); r != 0) return r;
      if (!Calc21Spannung_Null(z, false)) return 0;
    }
  }
  if (std::fabs(z->kraefte[2]) < kC21Null) {
    g.A[0] = kC21MarkeZustand;
    return 1;
  }
  return 0;
}

// The record keeps only pointers, so the data, table, areas, input and state must outlive it. The
// caller still has to fill the working areas A.
std::unique_ptr<Calc21_Gebrauch> Calc21_Gebrauch_Neu(Calc21_Daten* d, Querschnitt* q,
                                                    Querschnittsgruppe* const* tabelle, int n_weitere, int hat_letzte,
                                                    const double* flaechen, double* eingabe, Querschnitt_Zustand* z) {
  auto g = std::make_unique<Calc21_Gebrauch>();
  g->d = d, g->q = q, g->tabelle = tabelle;
  g->n_weitere = n_weitere, g->hat_letzte = hat_letzte;
  // The group count is limited by the table slots between the first reinforcement group and the
  // rest group as well as by the array size; a negative count becomes 0.
  g->n = std::clamp<int>(std::min<int>(d->n_gruppen, d->g_rest - d->g_stab), 0, kC21Gruppen);
  g->A_start = flaechen;
  g->eingabe = eingabe, g->z = z;
  return g;
}

// Guards the loop against endless growth. Ac is in m² and the areas in cm², so for Ac 0.15 it
// stops once the steel exceeds 1500 cm², more than the section itself.
bool Calc21_Wachstum_Am_Ende(Calc21_Gebrauch& g, int durchgang, double Ac) {
  double summe = 0.0;
  for (int k = 0; k < g.n; ++k) summe += g.A[k];
  if (durchgang < kSpannungDurchgaenge && summe <= Ac * 10000.0) return false;
  g.A[0] = kC21MarkeGrenze;
  return true;
}

// Finds where the points of a group start in the stress array by counting the points of all groups
// before it. A four-edged area followed by two single bars puts the bars at 4 and 5. If the group
// is not found the outputs stay untouched, so callers preset them to an empty range.
bool Calc21_Punkte(const Querschnitt* q, const Querschnittsgruppe* gr, int* erster, int* anzahl) {
  if (!q || !gr) return false;
  int n = 0;
  for (int i = 0; i < Count_Querschnittsgruppen(q); ++i) {
    const Querschnittsgruppe* h = Get_Querschnittsgruppe(const_cast<Querschnitt*>(q), i);
    if (!h) return false;
    int m = 0;
    if (h->art == kKreisgruppe) m = 32;
    else if (h->art == kPunktgruppe) m = Count_Punktgruppe_Punkte(h);
    else if (h->art == kFlaechengruppe) m = Count_Flaechengruppe_Kanten(h);
    else if (h->art == kLiniengruppe) m = 2 * Count_Liniengruppe_Linien(h);
    if (h == gr) {
      *erster = n, *anzahl = m;
      return true;
    }
    n += m;
  }
  return false;
}

// Returns the next area for utilisation u. Steel grows by √u, concrete by u; the first pass and
// large areas are held to smaller steps, because growth is never taken back and an overshoot would
// stay.
double Calc21_Flaeche_Wachsen(double A, double u, int durchgang, double Ac, bool beton) {
  const double a0 = Get_Calc21_Modul()->startflaeche;
  const double d4 = 10.0 * Ac;  // 0.1 % of the gross area [cm²]
  if (A < 0.001) return a0;
  // Smallest step: one start area or 0.1 %, whichever is more, so that growth does not stall near
  // u = 1. With a start area of 0.1, A = 10 gives 1.01 and A = 200 gives 1.001.
  const double f0 = a0 / A < 1.001 - 1.0 ? 1.001 : 1.0 + a0 / A;
  double f;
  if (!beton) {
    // Steel stress falls roughly as the area rises, so u itself would aim at the limit in one
    // step; the root approaches it from below. For u = 4 and A = 10 at Ac 0.15 the root 2 is cut
    // to 1.5, giving 15.
    const double w = std::sqrt(u);
    if (f0 > w) f = f0;
    else if (durchgang == 0 && u > 1.21) f = 1.1;
    else if (A > d4 && u > 2.25) f = 1.5;
    else f = w;
  } else if (durchgang == 0 && u > 1.1) {
    // For A = 10 and u = 1.2 the first pass gives 11, not 12.
    f = f0 > u ? f0 : 1.1;
  } else if (f0 > u) {
    f = f0;
  } else if (A > d4 && u > 1.5) {
    f = 1.5;
  } else {
    f = u;
  }
  return f * A;
}

namespace {

// Stresses of one pass over the combinations.
struct Calc21Spannung_Pass {
  double smax[kC21Gruppen], smin[kC21Gruppen];
  // Combination that gave the largest stress, or -1 if none was evaluated for the group.
  int index[kC21Gruppen];
  double cmin;
  int cindex;
  // Stays false when all combinations are zero; the design then ends without writing stresses.
  bool ausgewertet;
};

// Writes the linear-elastic concrete law into the concrete groups (and the
// displacement groups); keeps the old values in alt.
int Calc21Spannung_Linear(const Calc21_Gebrauch& g, Querschnittsgruppe** gruppen, double (*alt)[10]) {
  // Displacement groups get the same law as the concrete, so that what they take out matches what
  // the concrete around the bars carries. The caller ensures that a first concrete exists.
  int n = Calc21_Betongruppen(g, gruppen, kC21Gruppentabelle);
  for (int k = 0; k < g.n && n < kC21Gruppentabelle; ++k)
    if (Querschnittsgruppe* v = Calc21_Verdraengungsgruppe(g, k)) gruppen[n++] = v;
  const Stbmat_Beton& b = g.d->mat.beton[0];
  const double e = -std::fabs(b.eps_cu2), Ec = b.ecm;
  const bool variante2 = Get_Calc21_Modul()->variante == 2;
  for (int i = 0; i < n; ++i) {
    double w[10], x[10];
    Copy_Gruppe_Linienwerte(alt[i], gruppen[i]);
    std::copy(alt[i], alt[i] + 10, w);
    // A straight line through the origin with slope Ec: strains in ‰ times MN/m² give kN/m², so
    // 3.5 ‰ and Ec 30000 end at 105000.
    w[kBetaD] = w[kBetaZ] = -e * Ec;
    w[kEpsD] = w[kEpsU] = e;
    w[kEpsZ] = variante2 ? -e : -e - 1e-6;
    w[kEpsV] = 0.0;
    w[kExponent] = 1.0;
    w[kSteigung] = 0.0;
    Get_Gruppe_Linienwerte(x, gruppen[i], w);
  }
  // Strain limits and curves depend on the values just replaced, so their status is reset before
  // the next solve.
  Reset_Querschnitt_Status(g.q, kQsGrenzdehnungen | kQsLinien);
  return n;
}

}  // namespace

// Each pass sets the areas, solves every combination, collects the extreme stresses and enlarges
// groups; it repeats until nothing has to grow. Mode 1 takes the combinations of the record, modes
// 2 and 3 the list, and mode 3 only evaluates. Returns 0 when done or when there is nothing to do,
// 1 with a negative marker in the first area, otherwise the solver's error code.
int Calc21_Spannungsbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                              Querschnittsgruppe* const* tabelle, double* flaechen, double* input,
                              Querschnitt_Zustand* result) {
  if (!d || !tabelle || !flaechen || !input || !result) return 0;
  const int modus = d->spannung;
  if (modus < 1 || modus > 3) return 0;
  const Calc21_Lastfall* lf = modus == 1 ? d->lastfaelle : lasten ? lasten->lastfaelle : nullptr;
  const int n_lf = modus == 1 ? d->n_lastfaelle : lasten ? lasten->n : 0;
  if (!lf || n_lf < 1) return 0;
  Querschnitt* q = Get_Querschnitt_Berechnung();
  if (!q) return 0;

  auto g = Calc21_Gebrauch_Neu(d, q, tabelle, n_weitere, hat_letzte, flaechen, input, result);
  const double Ac = d->a_brutto;
  for (int k = 0; k < g->n; ++k) {
    for (int s = kC21G2SmaxErst; s <= kC21G2Smin; ++s) d->gruppen_ergebnis2[k][s] = 0.0;
    g->A[k] = flaechen[k];
    // Areas within 0.001 of the maximum count as being at it, so the steel criterion below treats
    // them as full.
    if (g->A[k] > d->gruppen[k].as_max - 0.001) g->A[k] = d->gruppen[k].as_max;
  }

  // Limits: a utilisation per kN/m².
  const bool stahl = d->spannung_stahl != 0, beton = d->spannung_beton != 0;
  // A limit of 200 MN/m² gives 5e-6, so 240000 kN/m² is a utilisation of 1.2. Zero means the check
  // is off.
  const double fs = stahl && d->spannung_grenze_stahl != 0.0 ? 0.001 / std::fabs(d->spannung_grenze_stahl) : 0.0;
  // The negative sign makes compression count: -18000 kN/m² against a limit of 15 gives 1.2.
  const double fc = beton && d->spannung_grenze_beton != 0.0 ? -0.001 / std::fabs(d->spannung_grenze_beton) : 0.0;
  g->linear = d->spannung_linear == 1;
  g->stahlfaktor = d->spannung_stahlfaktor;
  Querschnittsgruppe* linear_gruppen[kC21Gruppentabelle];
  auto alt = std::make_unique<double[][10]>(kC21Gruppentabelle);
  // From here on the section may carry the linear law, so every way out must pass the restoring
  // block after the loop; leave by break, not by return.
  const int n_linear = g->linear && d->mat.n_beton > 0 ? Calc21Spannung_Linear(*g, linear_gruppen, alt.get()) : 0;
  Calc21_Beton_Setzen(*g);

  int status = 0;
  // Point ranges of the concrete and reinforcement groups.
  Querschnittsgruppe* betongr[kC21Gruppentabelle];
  const int n_beton = Calc21_Betongruppen(*g, betongr, kC21Gruppentabelle);
  int b_erster[kC21Gruppentabelle] = {}, b_anzahl[kC21Gruppentabelle] = {};
  for (int i = 0; i < n_beton; ++i) Calc21_Punkte(q, betongr[i], &b_erster[i], &b_anzahl[i]);
  int s_erster[kC21Gruppen] = {}, s_anzahl[kC21Gruppen] = {};
  for (int k = 0; k < g->n; ++k) Calc21_Punkte(q, Calc21_Bewehrungsgruppe(*g, k), &s_erster[k], &s_anzahl[k]);
  const int rueckfall = d->spannung_iteration;

  Calc21Spannung_Pass p{};
  for (int durchgang = 0;; ++durchgang) {
    if (Calc21_Wachstum_Am_Ende(*g, durchgang, Ac)) break;
    for (int k = 0; k < g->n; ++k) p.smax[k] = -kSpannungGross, p.smin[k] = kSpannungGross, p.index[k] = -1;
    p.cmin = kSpannungGross, p.cindex = -1, p.ausgewertet = false;
    Calc21_Gruppen_Setzen(*g);

    bool ende = false;
    for (int i = 0; i < n_lf && !ende; ++i) {
      double F[3] = {lf[i].w[1], lf[i].w[2], lf[i].w[3]};
      if (modus == 1 && d->art == 4 && lf[i].w[4] > 0.001)
        for (int j = 0; j < 3; ++j) F[j] += lf[i].w[5 + j];
      // An unloaded combination counts as stress 0 and skips the solver, whose zero forces would
      // be taken for a failure.
      if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) {
        for (int k = 0; k < g->n; ++k) p.smax[k] = std::max(p.smax[k], 0.0), p.smin[k] = std::min(p.smin[k], 0.0);
        p.cmin = std::min(p.cmin, 0.0);
        continue;
      }
      const int r = Calc21_Zustand_Suchen(*g, F, rueckfall != 0, modus == 3);
      if (r != 0) {
        // Code 1 already has its marker in A[0] and is recognised at the end; only solver errors
        // go into status.
        if (r != 1) status = r;
        ende = true;
        break;
      }
      p.ausgewertet = true;
      for (int b = 0; b < n_beton; ++b)
        for (int j = b_erster[b]; j < b_erster[b] + b_anzahl[b] && j < kZustandPunkte; ++j)
          if (result->spannungen[j] < p.cmin) p.cmin = result->spannungen[j], p.cindex = i;
      for (int k = 0; k < g->n; ++k)
        for (int j = s_erster[k]; j < s_erster[k] + s_anzahl[k] && j < kZustandPunkte; ++j) {
          if (result->spannungen[j] > p.smax[k]) p.smax[k] = result->spannungen[j], p.index[k] = i;
          p.smin[k] = std::min(p.smin[k], result->spannungen[j]);
        }
    }
    if (ende || !p.ausgewertet) break;

    for (int k = 0; k < g->n; ++k) {
      // Groups beyond the listed steels use the last one. The clamp to ±ft also brings the huge
      // starting values of groups without points into range.
      const double ft = 1000.0 * d->mat.bewehrung[std::min(k, d->mat.n_bewehrung - 1)].ftk;
      p.smax[k] = std::clamp(p.smax[k], -ft, ft);
      p.smin[k] = std::clamp(p.smin[k], -ft, ft);
      if (g->A[k] > 0.001) {
        double* b = d->gruppen_ergebnis2[k];
        if (durchgang == 0) b[kC21G2SmaxErst] = p.smax[k], b[kC21G2SminErst] = p.smin[k];
        b[kC21G2Smax] = p.smax[k], b[kC21G2Smin] = p.smin[k];
      }
      // Only after the signed value is stored is compression cut to 0, so the steel criterion sees
      // tension alone while the results keep the sign.
      p.smax[k] = std::max(p.smax[k], 0.0);
    }
    d->ergebnis[kC21ErgBetonSpannung] = p.cmin;
    if (durchgang == 0) d->ergebnis[kC21ErgBetonSpannung1] = p.cmin;
    if (modus == 3 || rueckfall == 0) break;

    // Steel criterion.
    bool gewachsen = false, marke = false;
    if (fs > 0.0) {
      for (int k = 0; k < g->n && !marke; ++k) {
        const double u = p.smax[k] * fs;
        // In the linear case an exceeded limit is reported by a marker instead of being met with
        // more steel.
        if (u > 1.0 && g->linear) {
          g->A[0] = kC21MarkeLinear;
          marke = true;
          break;
        }
        const double as_max = d->gruppen[k].as_max;
        if (g->A[k] < as_max) {
          if (u > 1.0 + kC21Null) {
            g->A[k] = std::min(Calc21_Flaeche_Wachsen(g->A[k], u, durchgang, Ac, false), as_max);
            d->gruppen_ergebnis2[k][kC21G2SpannungIndex] = p.index[k];
            gewachsen = true;
          }
        } else {
          // A full group cannot grow: it either keeps the limit or ends the design with the marker
          // for the maximum.
          d->gruppen_ergebnis2[k][kC21G2SpannungIndex] = p.index[k];
          if (u > 1.0) {
            g->A[0] = kC21MarkeMaximum;
            marke = true;
          } else {
            g->A[k] = as_max;
          }
        }
      }
    }
    if (marke) break;
    // Concrete is looked at only in a pass where no steel group grew, since new steel changes the
    // concrete stress too.
    if (!gewachsen) {
      // Concrete criterion.
      if (fc == 0.0) break;
      const double u = p.cmin * fc;
      if (u > 1.0 && g->linear) {
        g->A[0] = kC21MarkeLinear;
        break;
      }
      if (u <= 1.0 + kC21Null) break;
      double m = kSpannungGross;
      for (int k = 0; k < g->n; ++k) m = std::min(m, p.smin[k]);
      // Normally only groups with compression or nearly no stress grow, as they relieve the
      // concrete. If every group is in tension, or the distribution setting is not positive, all
      // of them grow.
      const bool alle = m > 0.001 || d->verteilung <= 0;
      for (int k = 0; k < g->n; ++k) {
        const double as_max = d->gruppen[k].as_max;
        if (!(alle || p.smin[k] < 0.001) || g->A[k] >= as_max) continue;
        g->A[k] = std::min(Calc21_Flaeche_Wachsen(g->A[k], u, durchgang, Ac, true), as_max);
        d->gruppen_ergebnis2[k][kC21G2SpannungIndex] = p.cindex;
        gewachsen = true;
      }
      // Every group that could help is at its maximum, so the concrete limit cannot be met.
      if (!gewachsen) {
        g->A[0] = kC21MarkeMaximum;
        break;
      }
    }
    // Switch 2 stops after one growth step, and the enlarged areas are not evaluated again: 5 cm²
    // at u = 2 ends at 5.5.
    if (rueckfall == 2) break;
  }

  // Puts back the saved laws, so that later calculations on this shared section do not run with
  // the linear one.
  if (n_linear > 0) {
    double x[10];
    for (int i = 0; i < n_linear; ++i) Get_Gruppe_Linienwerte(x, linear_gruppen[i], alt[i]);
    Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);
  }
  // The caller's array is written only here, because until then it serves as the starting state
  // for the fallback.
  for (int k = 0; k < g->n; ++k) flaechen[k] = g->A[k];
  if (status != 0) return status;
  return g->n > 0 && g->A[0] < -0.1 ? 1 : 0;
}

// Gets the stresses of a single combination by running the design in mode 3 on a one-entry list,
// then restores the fields of the record that run changes. steel_out needs one place per group;
// both outputs may be null and are 0 on failure.
int Calc21_Spannungen_Lastfall(double N, double My, double Mz, double* flaechen, Calc21_Daten* d,
                               int n_weitere, int hat_letzte, Querschnittsgruppe* const* tabelle,
                               double* input, Querschnitt_Zustand* result, double* concrete_out,
                               double* steel_out) {
  if (!d || !flaechen) return 0;
  // What the evaluation touches, kept and put back.
  const int32_t modus = d->spannung;
  const double grenze_s = d->spannung_grenze_stahl, grenze_c = d->spannung_grenze_beton;
  auto gruppen2 = std::make_unique<double[][25]>(kC21Gruppen);
  std::memcpy(gruppen2.get(), d->gruppen_ergebnis2, sizeof d->gruppen_ergebnis2);
  const double erg[2] = {d->ergebnis[kC21ErgBetonSpannung], d->ergebnis[kC21ErgBetonSpannung1]};

  Calc21_Lastfall einer{};
  einer.w[1] = N, einer.w[2] = My, einer.w[3] = Mz;
  const Calc21_Lastliste liste = {0, 1, &einer};
  d->spannung = 3;
  d->spannung_grenze_stahl = d->spannung_grenze_beton = kSpannungOhne;
  // Works on a copy because the search may enlarge areas or leave a marker; the caller's areas
  // change only on success.
  double arbeit[kC21Gruppen];
  const int n = std::clamp<int>(d->n_gruppen, 0, kC21Gruppen);
  std::copy(flaechen, flaechen + n, arbeit);
  const int status = Calc21_Spannungsbemessung(d, &liste, n_weitere, hat_letzte, tabelle, arbeit, input, result);
  if (concrete_out) *concrete_out = status == 0 ? d->ergebnis[kC21ErgBetonSpannung] : 0.0;
  for (int k = 0; k < n; ++k) {
    if (steel_out) steel_out[k] = status == 0 ? d->gruppen_ergebnis2[k][kC21G2Smax] : 0.0;
    if (status == 0) flaechen[k] = arbeit[k];
  }
  // The outputs must be read before this point, as restoring overwrites the stresses they come
  // from.
  d->spannung = modus;
  d->spannung_grenze_stahl = grenze_s, d->spannung_grenze_beton = grenze_c;
  std::memcpy(d->gruppen_ergebnis2, gruppen2.get(), sizeof d->gruppen_ergebnis2);
  d->ergebnis[kC21ErgBetonSpannung] = erg[0], d->ergebnis[kC21ErgBetonSpannung1] = erg[1];
  return status;
}
