// Fatigue design of the biaxial engine: stress envelopes per point over the
// service combinations, the steel stress range per group raised until it
// keeps the permissible range, the concrete under compressive fatigue, and
// the stirrups and struts under the range of the shear force.
#include <algorithm>
#include <cmath>
#include <memory>

#include "material/kriechen.h"
#include "material/stbcalc.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "stbnch/nwcalc_15.h"
#include "stbnch/querkraft.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

// Checks and designs for fatigue in two stages that share the record's result array.
// Calc21_Ermuedungsbemessung first solves the section for each combination, gathers the highest
// and lowest stress per point, and enlarges the steel areas until the range is kept or a limit
// stops it; the concrete is judged on the envelopes of the last pass. It then takes the stirrups
// of the ultimate design and hands them to Calc21Ermuedung_Schub, which builds similar envelopes
// per shear direction. Fatigue safety factors are written into the material record for the whole
// run, so both stages work with them.
constexpr double kErmuedungGross = 3.4028234663852886e38;

// Combinations that all carry the same forces (cyclically, within 0.001).
bool Calc21Ermuedung_Gleich(const Calc21_Lastfall* lf, int n, bool schub) {
  // Indices 1 to 3 are N, My and Mz, 9 and 10 the two shear forces. A single combination is
  // compared with itself and counts as equal.
  for (int i = 0; i < n; ++i) {
    const Calc21_Lastfall& a = lf[i];
    const Calc21_Lastfall& b = lf[(i + 1) % n];
    for (int j : {1, 2, 3})
      if (std::fabs(a.w[j] - b.w[j]) > 0.001) return false;
    if (schub)
      for (int j : {9, 10})
        if (std::fabs(a.w[j] - b.w[j]) > 0.001) return false;
  }
  return true;
}

// The fatigue factors and alpha_cc of the material record for one run.
struct Calc21Ermuedung_Faktoren {
  // Holds a reference and restores the saved values in its destructor, so every return path of the
  // design gives the record back unchanged. It must be constructed before the factors are
  // overwritten and must not outlive the record.
  Stbmat& m;
  double gamma_c, gamma_s, alpha_cc;
  explicit Calc21Ermuedung_Faktoren(Stbmat& mat)
      : m(mat), gamma_c(mat.gamma_c), gamma_s(mat.gamma_s), alpha_cc(mat.n_beton > 0 ? mat.beton[0].alpha_cc : 0.0) {}
  ~Calc21Ermuedung_Faktoren() {
    m.gamma_c = gamma_c, m.gamma_s = gamma_s;
    if (m.n_beton > 0) m.beton[0].alpha_cc = alpha_cc;
  }
};

// One direction's envelopes of the shear fatigue.
struct Calc21Ermuedung_Richtung {
  bool belegt = false;
  // The extremes start reversed, so the first combination replaces both ends.
  double s_max = -kErmuedungGross, s_min = kErmuedungGross;  // stirrup stress [MN/m²]
  double t_max = -kErmuedungGross, t_min = kErmuedungGross;  // strut term [MN/m²]
  double v_max = 0, v_min = 0, vrdc_max = 0, vrdc_min = 0;   // by |V| [kN]
};

// The fatigue utilisation E / L with the limit of L by the strength class;
// −1 beyond it.
double Calc21Ermuedung_Quote(double E, double L, double fck) {
  // With fck = 30, E = 0.6 and L = 0.8 give 0.75, while L = 0.95 gives -1. The extra 0.001 in the
  // limits absorbs rounding.
  return L > (fck < 54.9 ? 0.901 : 0.801) ? -1.0 : E / L;
}

// Shear fatigue (partial-factor standards): per combination and direction
// the shear design of the section under the fatigue forces; with stirrups
// their stress range (the stirrups grown by the range's excess) and the
// strut under compressive fatigue, without stirrups the concrete's shear
// resistance under the range of the shear force. asw the stirrups of the
// ultimate design [cm²/m]. Always 0 (a failure marks −1).
int Calc21Ermuedung_Schub(Calc21_Daten* d, Querschnitt* q, const Calc21_Lastfall* lf, int n_lf, double asw,
                          double fcd_fat, double lambda, bool beton, double gs) {
  double* erg = d->ergebnis;
  auto fehlschlag = [&]() {
    erg[kC21ErgErmErgebnis] = erg[kC21ErgSchubErm] = -1.0;
    return 0;
  };
  // The section for the shear service: b × h with the four axis distances
  // (bottom, top, right, left).
  double b = d->form == kC21T ? std::min(d->bw, d->b_o) : d->bw, h = d->h;
  // A left distance that is not given falls back to the right one.
  double a[4] = {d->d_u, d->d_o, d->d_r, d->d_l > 0.001 ? d->d_l : d->d_r};
  if (d->form == kC21Polygon) {
    b = d->schub_b, h = d->schub_h;
    // The polygon's distances are stored top first, so the first two change places to match the
    // order bottom, top.
    a[0] = d->schub_d[1], a[1] = d->schub_d[0], a[2] = d->schub_d[2], a[3] = d->schub_d[3];
    if (b < 0.001 || h < 0.001 || a[0] < 0.001 || a[1] < 0.001 || a[2] < 0.001 || a[3] < 0.001) return fehlschlag();
  }
  // The working material with the fatigue factors in its design values.
  Stbmat w{};
  // The design values are computed on a copy, so d->mat keeps its own. The caller has already put
  // the fatigue factors into d->mat, and the copy inherits them.
  Copy_Stbmat(&d->mat, &w);
  if (!w.beton || !w.bewehrung || w.n_beton < 1 || w.n_bewehrung < 1) {
    Free_Stbmat(&w);
    return fehlschlag();
  }
  Calc_Stbmat_Werte(&w, 0);
  const Stbmat_Beton& c = w.beton[0];
  const double fck = c.fck;
  const double eta1 = c.leichtbeton && c.eta1 > 0.0 ? c.eta1 : 1.0;
  double nu = 0.75;
  if ((w.ec2 || w.din_fb_102) && w.nad_ec2) {
    const EC2_Params* nad = w.nad_ec2;
    // The strut's ν of V_Rd,max: ν1 under the German rules.
    nu = nad->variant == 0 ? 0.6 : nad->nu1;
    // For variant 0 and fck = 30 this gives 0.6 · (1 - 0.12) = 0.528. Only another variant with
    // mode 1 uses nu1 unreduced.
    if (nad->variant == 0 || nad->mode_nu1 != 1) nu *= 1.0 - fck / 250.0;
  }
  const double streben = eta1 * nu * c.fcd;  // the strut term per V/VRd,max

  Querschnittswerte qw{};
  Calc_Querschnittswerte(q, kQwBeton, 2, &qw);
  const int n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  const bool mit_buegeln = asw >= 0.001;
  Calc21Ermuedung_Richtung r[2];
  for (int i = 0; i < n_lf; ++i) {
    const double N = lf[i].w[1], My = lf[i].w[2], Mz = lf[i].w[3];
    // The tension reinforcement: the groups that rank first by their
    // elastic stress.
    int32_t raenge[kC21Gruppen];
    std::fill(raenge, raenge + kC21Gruppen, 1);
    int zustand = 3;
    Calc21_Bewehrungsrang(d->form, d->layout, nullptr, d->g_stab, d->g_linie, N, My, Mz, &zustand, n, raenge, qw.A,
                          qw.I1, qw.I2, qw.zs, qw.ys, nullptr);
    for (int richtung = 0; richtung < 2; ++richtung) {
      const double V = lf[i].w[9 + richtung];
      // Without stirrups a combination with no shear must still run, because zero can be one end
      // of the range of V.
      if (std::fabs(V) < 0.001 && mit_buegeln) continue;
      double asl = 0.0;
      // Each group of rank 1 counts with its designed area, but at least with its minimum.
      for (int k = 0; k < n; ++k)
        if (raenge[k] == 1) asl += std::max(d->gruppen[k].as_min, d->gruppen_ergebnis[k][0]);
      if (asl < 0.005) asl = 0.0;
      // Direction 0 bends over h with My, direction 1 over b with Mz; width, depth and edge
      // distances swap together.
      const double tiefe = richtung == 0 ? h : b, breite = richtung == 0 ? b : h;
      const double a1 = richtung == 0 ? a[0] : a[2], a2 = richtung == 0 ? a[1] : a[3];
      Nachweis_Eingabe e;
      Clear_Nachweis_Eingabe(&e);
      e.querschnittstyp = 0;
      e.material = &w;
      // The effective depth uses the larger edge distance: a depth of 50 with 5 and 4 gives 45.
      e.b = breite, e.h = tiefe, e.d1 = a1, e.d2 = a2, e.d = tiefe - std::max(a1, a2);
      e.abmessung_5 = b * h;
      e.abmessung_6 = breite * tiefe * tiefe * tiefe / 12.0;
      e.lage_schwerpunkt = tiefe / 2.0;
      e.buegelstahl = d->schub_verfahren;
      e.bauteilart = std::min(d->schub_int[0], 2);
      e.mindestbuegel = 1;
      e.alpha = 90.0;
      e.n_ed = N, e.m_ed = richtung == 0 ? My : Mz;
      e.v_ed = e.v_ed_red = V;
      e.asl = asl;
      Calc_Querkraftbemessung(w.neue_norm, &e);
      // A negative angle marks a failed shear design; one such combination makes the whole shear
      // check end with -1.
      if (e.theta < 0.0) {
        Free_Stbmat(&w);
        return fehlschlag();
      }
      Calc21Ermuedung_Richtung& R = r[richtung];
      const bool erste = !R.belegt;
      R.belegt = true;
      if (mit_buegeln) {
        double tan_fat = std::tan(e.theta * std::acos(-1.0) / 180.0);
        // A strut flatter than 45° is steepened for fatigue, which raises the stirrup stress. An
        // angle of 21.8° has tan 0.4 and becomes 0.632, about 32.3°.
        if (tan_fat < 1.0) tan_fat = std::sqrt(tan_fat);
        // Keeps the sign of V, so a reversing shear force widens the range. With V = 100, z = 40,
        // asw = 5 and tan 0.632 the stress is about 316 MN/m².
        const double sigma = tan_fat <= 0.001 ? 0.0 : 1000.0 * V / (e.z / tan_fat * asw);
        R.s_max = std::max(R.s_max, sigma), R.s_min = std::min(R.s_min, sigma);
        const double term = e.v_rd_max > 0.0 ? std::fabs(V) / e.v_rd_max * streben : 0.0;
        R.t_max = std::max(R.t_max, term), R.t_min = std::min(R.t_min, term);
      } else {
        // The extremes follow the signed V, and each keeps the resistance of its own combination,
        // since that depends on N and the moment.
        if (erste || V > R.v_max) R.v_max = V, R.vrdc_max = e.v_rd_ct[0];
        if (erste || V < R.v_min) R.v_min = V, R.vrdc_min = e.v_rd_ct[0];
      }
    }
  }
  Free_Stbmat(&w);

  double ausnutzung = 0.0, term1 = 0.0, term2 = 0.0;
  bool gesetzt = false;
  // The larger utilisation of the two directions; a direction that cannot
  // be verified (−1) is not replaced by the other.
  auto nehmen = [&](double u, double E, double L) {
    if (gesetzt && ausnutzung < 0.0) return;
    if (!gesetzt || u < 0.0 || u > ausnutzung) ausnutzung = u, term1 = E, term2 = L, gesetzt = true;
  };
  if (!mit_buegeln) {
    if (!d->ermuedung_variante)
      for (int k = 0; k < 2; ++k) {
        Calc21Ermuedung_Richtung& R = r[k];
        // A direction without a range adds nothing, so the utilisation stays 0 if neither
        // direction has one.
        if (!R.belegt || R.v_max - R.v_min <= 0.001) continue;
        // The larger magnitude first.
        double vmax = R.v_max, vmin = R.v_min, vrdc = R.vrdc_max;
        // Afterwards vmax may be negative: forces from -80 to 30 give vmax = -80, vmin = 30 and a
        // ratio of -0.375. The resistance moves along with the governing force.
        if (std::fabs(vmin) > std::fabs(vmax)) std::swap(vmax, vmin), vrdc = R.vrdc_min;
        vrdc = std::fabs(vrdc);
        if (vrdc <= 0.0) {
          nehmen(-1.0, 0.0, 0.0);
          continue;
        }
        const double ratio = vmin / vmax;
        double E = std::fabs(vmax) / vrdc, L = 1.0, u = 0.0;
        if (ratio < 0.0) {
          // Reversing shear lowers the limit. With -80, 30 and a resistance of 200, E = 0.4 and L
          // = 0.35, so the utilisation is 1.14. Near 0.5 the limit reaches zero, hence the -1 from
          // 0.499 on.
          L = 0.5 - std::fabs(vmin) / vrdc;
          u = std::fabs(vmin) / vrdc > 0.499 ? -1.0 : E / L;
        } else if (ratio >= 0.999) {
          E = 0.0, u = 0.0;
        } else {
          // Shear of one sign raises the limit: 40 to 100 against 200 gives E = 0.5, L = 0.59 and
          // a utilisation of 0.85.
          L = 0.5 + 0.45 * std::fabs(vmin) / vrdc;
          u = Calc21Ermuedung_Quote(E, L, fck);
        }
        nehmen(u, E, L);
        if (k == 0 || u >= ausnutzung) {
          erg[kC21ErgSchubVmin] = vmin, erg[kC21ErgSchubVmax] = vmax;
          erg[kC21ErgSchubVrdc1] = R.vrdc_min, erg[kC21ErgSchubVrdc2] = R.vrdc_max;
        }
      }
  } else {
    const double zul = d->schwingbreite_querkraft / gs;
    double* s[2][2] = {{&erg[kC21ErgBuegelMaxZ], &erg[kC21ErgBuegelMinZ]},
                       {&erg[kC21ErgBuegelMaxY], &erg[kC21ErgBuegelMinY]}};
    for (int k = 0; k < 2; ++k)
      if (r[k].belegt) *s[k][0] = r[k].s_max, *s[k][1] = r[k].s_min;
    if (d->ermuedung_schwingbreite) {
      *s[0][0] *= lambda, *s[1][0] *= lambda;
      if (d->ermuedung_iteration && zul > 0.0) {
        // Both directions share the same stirrups, so the larger range governs. Stress is
        // inversely proportional to the area: a range of 120 against 80 gives R = 1.5, which turns
        // 4 cm²/m into 6 and divides the stresses of both directions by 1.5.
        const double R = std::max(*s[0][0] - *s[0][1], *s[1][0] - *s[1][1]) / zul;
        if (R > 1.0) {
          for (auto& p : s) *p[0] /= R, *p[1] /= R;
          erg[kC21ErgErmErgebnis] *= R;
        }
      }
    }
    if (beton) {
      const double F = streben / c.fcd * fcd_fat;  // η1 ν fcd,fat
      for (int k = 0; k < 2; ++k) {
        const Calc21Ermuedung_Richtung& R = r[k];
        if (!R.belegt || R.t_max - R.t_min <= 0.001 || F <= 0.0) continue;
        const double E = R.t_max / F, L = 0.5 + 0.45 * R.t_min / F;
        nehmen(Calc21Ermuedung_Quote(E, L, fck), E, L);
      }
    }
  }
  // An excess below 0.1 % counts as exactly fulfilled; the -1 mark passes through untouched.
  if (ausnutzung > 1.0 && ausnutzung < 1.001) ausnutzung = 1.0;
  erg[kC21ErgSchubErm] = ausnutzung;
  erg[kC21ErgSchubErmTerm1] = term1, erg[kC21ErgSchubErmTerm2] = term2;
  return 0;
}

}  // namespace

// Reads the starting areas from flaechen and writes the final ones back, except on the early
// returns, which leave them as they were. Returns 0 also when there is nothing to check, 1 when a
// limit makes the design impossible (with -1 as the stirrup result), and otherwise the status of
// the failed section solution.
int Calc21_Ermuedungsbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                               Querschnittsgruppe* const* tabelle, double* flaechen, double* eingabe,
                               Querschnitt_Zustand* z) {
  if (!d || !tabelle || !flaechen || !eingabe || !z || d->mat.n_beton < 1 || d->mat.n_bewehrung < 1) return 0;
  Stbmat& m = d->mat;
  const Calc21Ermuedung_Faktoren faktoren(m);
  const bool neu = m.neue_norm != 0;
  const EC2_Params* nad = m.nad_ec2;
  // A factor that is not given, or is practically zero, counts as 1.0, which also keeps the
  // divisions below defined.
  const double gc = d->ermuedung_gamma_c <= 0.001 ? 1.0 : d->ermuedung_gamma_c;
  const double gs = d->ermuedung_gamma_s <= 0.001 ? 1.0 : d->ermuedung_gamma_s;
  m.gamma_c = gc, m.gamma_s = gs;
  double fcd_fat = 1.0;
  if (neu) {
    const double alpha = Ermuedung_Alpha_cc(m);
    m.beton[0].alpha_cc = alpha;
    const double fck = m.beton[0].fck;
    const double k1 = nad ? (m.ec2_bruecke ? nad->k1_fat_br : nad->k1_fat) : 0.85;
    const double t0 = d->ermuedung_alter > 0.0 ? d->ermuedung_alter : 28.0;
    // For fck = 30, alpha = 1, gc = 1.5, k1 = 0.85 and an age factor of 1 the strength is 0.88 ·
    // 20 · 0.85 = 14.96 MN/m².
    fcd_fat = (1.0 - fck / 250.0) * (alpha * fck / gc) * k1 * Calc_Beta_cc(0, t0);
  }
  const double lambda = d->ermuedung_variante || !nad || nad->gamma_f_fat <= 0.0 ? 1.0 : nad->gamma_f_fat;
  const double zul = d->schwingbreite / gs;  // permissible steel range [MN/m²]

  Querschnitt* q = Get_Querschnitt_Berechnung();
  auto g = Calc21_Gebrauch_Neu(d, q, tabelle, n_weitere, hat_letzte, flaechen, eingabe, z);
  const double Ac = d->a_brutto;
  for (int k = 0; k < g->n; ++k) {
    for (int s = kC21G2ErmMaxErst; s <= kC21G2ErmMin; ++s) d->gruppen_ergebnis2[k][s] = 0.0;
    // An area within 0.001 of its maximum is set to the maximum itself, so the growth step
    // recognises the group as exhausted.
    g->A[k] = flaechen[k] > d->gruppen[k].as_max - 0.001 ? d->gruppen[k].as_max : flaechen[k];
  }
  for (int i = kC21ErgErmBeton; i <= kC21ErgErmFcd; ++i) d->ergebnis[i] = 0.0;
  // Must follow the clearing loop, whose range includes this entry.
  d->ergebnis[kC21ErgErmFcd] = fcd_fat;

  // Under the old standards the steel is checked regardless of the switch, and the concrete is not
  // checked at all.
  const bool stahl = !neu || d->ermuedung_schwingbreite;
  const bool beton = neu && d->ermuedung_beton;
  if (!stahl && !beton) return 0;
  const int modus = d->ermuedung;
  const Calc21_Lastfall* lf = modus == 1 ? d->lastfaelle : lasten ? lasten->lastfaelle : nullptr;
  const int n_lf = modus == 1 ? d->n_lastfaelle : lasten ? lasten->n : 0;
  // A range needs at least two combinations. Missing input is reported by -3 in the first group's
  // result, not by the return value.
  if ((modus != 1 && modus != 2) || !lf || n_lf < 2 || !q) {
    if (d->n_gruppen > 0) d->gruppen_ergebnis[0][4] = -3.0;
    return 0;
  }
  const bool schub = neu && d->ermuedung_schub;

  int status = 0;
  // Equal forces have no stress range, so the section is not solved and the results stay at zero;
  // the stirrup part below still runs.
  if (!Calc21Ermuedung_Gleich(lf, n_lf, schub)) {
    // Point ranges of the concrete groups and the reinforcement groups.
    Querschnittsgruppe* betongr[kC21Gruppentabelle];
    const int n_beton = Calc21_Betongruppen(*g, betongr, kC21Gruppentabelle);
    bool beton_punkt[kZustandPunkte] = {};
    for (int i = 0; i < n_beton; ++i) {
      int e = 0, a = 0;
      if (Calc21_Punkte(q, betongr[i], &e, &a))
        for (int j = e; j < e + a && j < kZustandPunkte; ++j) beton_punkt[j] = true;
    }
    int s_erster[kC21Gruppen] = {}, s_anzahl[kC21Gruppen] = {};
    for (int k = 0; k < g->n; ++k) Calc21_Punkte(q, Calc21_Bewehrungsgruppe(*g, k), &s_erster[k], &s_anzahl[k]);
    // 0 checks the given areas only, 2 enlarges them once without solving again, and other values
    // repeat until no group grows.
    const int schalter = d->ermuedung_iteration;
    double pmax[kZustandPunkte], pmin[kZustandPunkte];

    for (int durchgang = 0;; ++durchgang) {
      if (Calc21_Wachstum_Am_Ende(*g, durchgang, Ac)) break;
      Calc21_Beton_Setzen(*g);
      Calc21_Gruppen_Setzen(*g);
      // The envelopes start anew in each pass, because changed steel areas change the stresses of
      // all combinations.
      std::fill(pmax, pmax + kZustandPunkte, -kErmuedungGross);
      std::fill(pmin, pmin + kZustandPunkte, kErmuedungGross);
      bool ende = false;
      for (int i = 0; i < n_lf; ++i) {
        double F[3] = {lf[i].w[1], lf[i].w[2], lf[i].w[3]};
        // Here the forces in entries 5 to 7 are added to those in 1 to 3, as long as entry 4 is
        // set.
        if (modus == 1 && d->art == 4 && lf[i].w[4] > 0.001)
          for (int j = 0; j < 3; ++j) F[j] += lf[i].w[5 + j];
        if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) {
          // An unloaded combination needs no solution, but its zero stress must enter the
          // envelopes: a point otherwise between 50 and 80 then ranges from 0 to 80.
          for (int j = 0; j < kZustandPunkte; ++j) pmax[j] = std::max(pmax[j], 0.0), pmin[j] = std::min(pmin[j], 0.0);
          continue;
        }
        const int r = Calc21_Zustand_Suchen(*g, F, schalter != 0, false);
        if (r != 0) {
          // A result of 1 also ends the passes but stays out of the status, so the mark in the
          // first area decides afterwards.
          if (r != 1) status = r;
          ende = true;
          break;
        }
        for (int j = 0; j < kZustandPunkte; ++j) {
          pmax[j] = std::max(pmax[j], z->spannungen[j]);
          pmin[j] = std::min(pmin[j], z->spannungen[j]);
        }
      }
      if (ende) break;

      // The steel stress range of every group at its most strained point.
      double smax[kC21Gruppen] = {}, smin[kC21Gruppen] = {};
      for (int k = 0; k < g->n; ++k) {
        if (g->A[k] < 0.001) continue;
        // Starting below zero lets the first point win even with a zero range, so its stresses are
        // still recorded.
        double breite = -1.0;
        for (int j = s_erster[k]; j < s_erster[k] + s_anzahl[k] && j < kZustandPunkte; ++j)
          if (pmax[j] - pmin[j] > breite) breite = pmax[j] - pmin[j], smax[k] = pmax[j], smin[k] = pmin[j];
        // Stresses are in kN/m², hence the 1000. Groups beyond the last steel entry use that
        // entry, and the clamp keeps stresses within the yield strength.
        const double fyk = 1000.0 * m.bewehrung[std::min(k, m.n_bewehrung - 1)].fyk;
        smax[k] = std::clamp(smax[k], -fyk, fyk);
        smin[k] = std::clamp(smin[k], -fyk, fyk);
        double* b = d->gruppen_ergebnis2[k];
        // The first pass is kept separately, so the stresses before any growth stay available
        // beside the final ones.
        if (durchgang == 0) b[kC21G2ErmMaxErst] = smax[k] * lambda, b[kC21G2ErmMinErst] = smin[k] * lambda;
        b[kC21G2ErmMax] = smax[k] * lambda, b[kC21G2ErmMin] = smin[k] * lambda;
      }

      bool gewachsen = false;
      if (stahl && schalter != 0 && zul > 0.0) {
        bool marke = false;
        for (int k = 0; k < g->n && !marke; ++k) {
          // Stresses of 250000 and 50000 kN/m² with lambda = 1 and zul = 160 give u = 1.25.
          const double u = (smax[k] - smin[k]) * lambda / (1000.0 * zul);
          const double as_max = d->gruppen[k].as_max;
          if (g->A[k] >= as_max) {
            if (u > 1.0) {
              // The mark goes into the first area whichever group is exhausted, because the test
              // after the loop reads only that one.
              g->A[0] = kC21MarkeMaximum;
              marke = true;
            } else {
              g->A[k] = as_max;
            }
          } else if (u > 1.0 + kC21Null) {
            g->A[k] = std::min(Calc21_Flaeche_Wachsen(g->A[k], u, 1, Ac, false), as_max);
            gewachsen = true;
          }
        }
        if (marke) break;
        if (gewachsen && schalter != 2) {
          if (d->verteilung <= 0) {
            // Equal distribution lifts each group in use to the largest area: 4, 6 and 0 become 6,
            // 6 and 0.
            double groesste = 0.0;
            for (int k = 0; k < g->n; ++k) groesste = std::max(groesste, g->A[k]);
            for (int k = 0; k < g->n; ++k)
              if (g->A[k] > 0.001) g->A[k] = groesste;
          }
          continue;
        }
      }

      // Concrete under compressive fatigue, on the envelopes of this pass.
      if (beton) {
        const double grenze = m.beton[0].fck < 54.9 ? 0.901 : 0.801;
        double bester = -kErmuedungGross, t1 = 0.0, t2 = 0.0, sa = 0.0, sb = 0.0;
        bool unmoeglich = false;
        for (int j = 0; j < kZustandPunkte && !unmoeglich; ++j) {
          if (!beton_punkt[j] || pmin[j] == kErmuedungGross) continue;
          // Compression is made positive and tension counts as zero, so a is the largest and b the
          // smallest compression at the point.
          const double a = -std::min(pmin[j], 0.0), b = -std::min(pmax[j], 0.0);
          double E = 0.001 * a / fcd_fat, L = 1.0, u;
          if (!d->ermuedung_variante) {
            // With a = 12000, b = 3000 and fcd_fat = 15, E is 0.8 + 0.4286 · √0.75 = 1.17,
            // compared directly with 1.
            if (pmin[j] < -0.001 && a > 0.0) E += 0.42857142857142855 * std::sqrt(std::max(1.0 - b / a, 0.0));
            u = E;
          } else {
            // The same stresses give L = 0.5 + 0.45 · 3 / 15 = 0.59 and a utilisation of 0.8 /
            // 0.59 = 1.36.
            L = 0.5 + 0.00045 * b / fcd_fat;
            if (L > grenze) {
              // One point beyond the limit decides for the whole section: the result becomes -1
              // and no later point may replace it.
              unmoeglich = true;
              bester = -1.0, t1 = E, t2 = L, sa = a, sb = b;
              break;
            }
            u = E / L;
          }
          if (u > bester) bester = u, t1 = E, t2 = L, sa = a, sb = b;
        }
        if (bester > -kErmuedungGross) {
          if (bester > 1.0 && bester < 1.001) bester = 1.0;
          d->ergebnis[kC21ErgErmBeton] = bester;
          d->ergebnis[kC21ErgErmTerm1] = t1, d->ergebnis[kC21ErgErmTerm2] = t2;
          d->ergebnis[kC21ErgErmSigmaA] = sa, d->ergebnis[kC21ErgErmSigmaB] = sb;
        }
      }
      break;
    }
  }

  // The mark for an exhausted group is written back too, so the caller can find it in the first
  // area.
  for (int k = 0; k < g->n; ++k) flaechen[k] = g->A[k];
  if (status != 0) return status;
  if (g->n > 0 && g->A[0] < -0.1) {
    d->ergebnis[kC21ErgErmErgebnis] = -1.0;
    return 1;
  }
  // The stirrups of the ultimate shear design (−1: one was not determinable),
  // at least the given ones (a check alone designs none).
  const double* erg = d->ergebnis;
  if (erg[kC21ErgSchubZ] < -0.1 || erg[kC21ErgSchubY] < -0.1) {
    d->ergebnis[kC21ErgErmErgebnis] = -1.0;
    return 1;
  }
  const double asw = std::max({erg[kC21ErgSchubZ], erg[kC21ErgSchubY], d->as_schub_vorhanden});
  // This is the starting value that the shear check multiplies when the stirrup range is exceeded,
  // so it must be stored before that call.
  d->ergebnis[kC21ErgErmErgebnis] = asw;
  for (int i = kC21ErgSchubVmin; i <= kC21ErgBuegelMinY; ++i) d->ergebnis[i] = 0.0;
  // Without stirrups the shear check runs only if the concrete is to be verified.
  if (!schub || asw < -0.001 || (asw < 0.001 && !beton)) return 0;
  return Calc21Ermuedung_Schub(d, q, lf, n_lf, asw, fcd_fat, lambda, beton, gs);
}
