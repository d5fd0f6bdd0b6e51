// Serviceability kernels of the uniaxial engine.
#include "stbnch/nwcalc_15.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "material/kriechen.h"
#include "material/stbnamen.h"
#include "nad/nadec2.h"
#include "stbnch/riss.h"
#include "stbnch/spann.h"

namespace {

constexpr const char* kNwQuelle = "stbnch/nwcalc_15";
// Largest float value, used as the start of minimum and maximum searches. A field still equal to
// it afterwards was never written, which the kernels test with ==, so it must be stored unchanged.
constexpr double kNwMax = 3.4028234663852886e38;
// A thousandth of kNwMax, which leaves room for the factor 1000 used on stresses here.
constexpr double kNwOhneGrenze = 3.4028234663852886e35;

// A range test on the type codes: it depends on the codes from kC15Platte to kC15Schale staying
// contiguous.
bool Nw_Platte(int typ) { return typ >= kC15Platte && typ <= kC15Schale; }

// Direction (1 or 2) of row j.
int Nw_Richtung(const Calc15_Daten* daten, int a, int halb, int j) {
  if (!Nw_Platte(daten->typ) || halb < 2 || a < 1) return 1;
  // Rows come in blocks of a, and the first a / halb of a block belong to direction 1. With a = 4
  // and halb = 2, rows 0, 1, 4, 5 are direction 1 and rows 2, 3, 6, 7 direction 2.
  return j % a >= a / halb ? 2 : 1;
}

// Whether row j is the first of its direction.
bool Nw_Erste_Zeile(int basis, int a, int halb, int j) {
  // Callers let this row overwrite the stored results instead of comparing with them, so that the
  // areas brought in or the start values don't compete with computed ones.
  return j == 0 || (basis == 2 && j == a / halb);
}

// The rows of a check: source 2 the own list as stored, 1 the design rows.
struct Nw_Zeilen {
  const Calc15_Zeile* z = nullptr;
  int n = 0;
  // Decides whether the second force pair may be added and whether the crack check scales the
  // forces.
  bool aus_bemessung = false;
};

Nw_Zeilen Nw_Zeilen_Waehlen(const Calc15_Daten* daten, int quelle, const Calc15_Zeilenliste* liste) {
  Nw_Zeilen r;
  if (quelle == 2 && liste) {
    // A list without storage counts as empty whatever its count says, so loops over n never touch
    // a null pointer.
    r.z = liste->zeilen, r.n = liste->zeilen ? liste->anz_zeilen : 0;
  } else if (quelle == 1) {
    r.z = daten->bemessung.zeilen, r.n = daten->bemessung.zeilen ? daten->bemessung.anz_zeilen : 0;
    r.aus_bemessung = true;
  }
  return r;
}

// N and M of a row: design rows in modus 4 add their second pair.
void Nw_Kraefte(const Calc15_Daten* daten, const Nw_Zeilen& zl, int j, double* N, double* M) {
  const Calc15_Zeile& z = zl.z[j];
  *N = z.N, *M = z.M;
  if (zl.aus_bemessung && daten->modus == 4 && z.psi > 0.001) *N += z.N2, *M += z.M2;
}

double Nw_Du(const Calc15_Daten* daten, int richtung) { return richtung == 2 ? daten->d_u2 : daten->d_u; }
double Nw_Do(const Calc15_Daten* daten, int richtung) { return richtung == 2 ? daten->d_o2 : daten->d_o; }

// --- Crack control ---------------------------------------------------------

struct Nw_Riss_Werte {
  // The order of the members matters: Nw_Riss_Lage fills them by position from the bottom or top
  // outputs.
  double ds, sigma_s, wert_d, wert_e, wert_f, wert_g, wert_h, wert_i;
};

void Nw_Riss_Richtung(Riss_Eingabe& r, const Calc15_Daten* daten, int richtung) {
  const double ds[2] = {richtung == 2 ? daten->ds3 : daten->ds1, richtung == 2 ? daten->ds4 : daten->ds2};
  r.d1 = Nw_Du(daten, richtung);
  r.d2 = Nw_Do(daten, richtung);
  r.ds_unten = ds[0], r.ds_oben = ds[1];
  // With bar diameters in mm and edge distances in cm, 0.05 · ds is half a bar in cm. A 20 mm bar
  // at 3.5 cm leaves a cover of 2.5; at 5 cm the result 4 is held at 3.
  r.c_unten = std::min(r.d1 - 0.05 * ds[0], 3.0);
  r.c_oben = std::min(r.d2 - 0.05 * ds[1], 3.0);
}

// The engine's result fields follow the check record's pairs in their order:
// wert_e the limit spacing, wert_d the stress at first cracking, wert_f the
// crack width, wert_g the strain difference, wert_h the crack spacing,
// wert_i the tension area; mindest_b, _c, _a the restraint's tension area,
// effective area and kc. The outputs that only some rules write are
// cleared before each call, so that a row never shows another row's value.
void Nw_Riss_Ausgaben_Leeren(Riss_Eingabe& r, bool breite) {
  r.s_lim_unten = r.s_lim_oben = 0;
  r.sigma_s_unten = r.sigma_s_oben = 0;
  r.as_min_unten = r.as_min_oben = 0;
  if (breite) r.sigma_sr_unten = r.sigma_sr_oben = r.wk_cal_unten = r.wk_cal_oben = 0;
}

Nw_Riss_Werte Nw_Riss_Lage(const Riss_Eingabe& r, int i) {
  // Index 0 is the bottom face and 1 the top, the same order in which the layers of a direction
  // follow its basis.
  if (i == 0)
    return {r.ds_unten, r.sigma_s_unten, r.sigma_sr_unten, r.s_lim_unten, r.wk_cal_unten, r.eps_diff_unten,
            r.sr_max_unten, r.act_unten};
  return {r.ds_oben, r.sigma_s_oben, r.sigma_sr_oben, r.s_lim_oben, r.wk_cal_oben, r.eps_diff_oben,
          r.sr_max_oben, r.act_oben};
}

// --- Stress limitation -------------------------------------------------------

// The stress check's record filled from the engine record for one direction.
void Nw_Spannung_Fuellen(Spannungsnachweis_Daten& s, Calc15_Daten* daten, double d_o, double d_u) {
  // Forces, limits, areas and modus stay at their cleared state and are the caller's job. The
  // record keeps a pointer into daten, so it must not outlive it.
  Clear_Spannung_Eingabe(&s);
  s.querschnittstyp = daten->typ;
  s.symmetrisch = daten->bem_modus == 3;
  s.bw = daten->b, s.h = daten->h, s.bf = daten->b_o, s.hf = daten->hf_o;
  s.bf_unten = daten->b_u, s.hf_unten = daten->hf_u;
  s.d2 = d_o, s.d1 = d_u;
  s.material = &daten->stbmat;
}

// Stresses of one pair without limits: 1 when the check failed.
int Nw_Spannung_Einzeln(Calc15_Daten* daten, double n, double m, double d_o, double d_u, double A_u,
                        double A_o, double* s_u, double* s_o, double* s_c) {
  Spannungsnachweis_Daten s;
  Nw_Spannung_Fuellen(s, daten, d_o, d_u);
  s.n_stahl = s.n_beton = n;
  s.m_stahl = s.m_beton = m;
  s.modus = 0;
  // Limits at the sentinel: the check only computes the stresses.
  s.sigma_s_grenz = s.sigma_c_grenz = kNwOhneGrenze;
  s.as_unten = A_u, s.as_oben = A_o;
  Calc_Spannungsnachweis(&s);
  // A negative area is the failure signal of the check. The three outputs are left unwritten then,
  // so callers have to test the return value first.
  if (s.as_unten < -0.1 || s.as_oben < -0.1) return 1;
  *s_u = 1000 * s.sigma_s_unten, *s_o = 1000 * s.sigma_s_oben, *s_c = 1000 * s.sigma_c;
  return 0;
}

}  // namespace

// Works in three stages: the minimum area from restraint per layer, the area for the crack width
// over the rows, then the larger of both per layer. as_lagen brings in the areas of the earlier
// design and takes the result; a negative value in its first entry is a failure code and makes the
// return value 1.
int Calc15_Riss(Calc15_Daten* daten, Calc15_Zeilenliste* riss_zeilen, int a, int anz_lagen,
                double as_lagen[4], double ds_lagen[4], double as_min_lagen[4],
                double as_breite_lagen[4], double schnittgroessen[10]) {
  const int L = std::min(anz_lagen, 4);
  // Number of directions: four layers give 2, two layers give 1. Layers 0 and 1 are bottom and top
  // of direction 1, layers 2 and 3 those of direction 2. The lower bound of 1 keeps it usable as a
  // divisor.
  const int halb = std::max(L / 2, 1);
  // a divides row indices further down, so zero must not get through.
  if (a < 1) a = 1;
  double E[4] = {}, F[4] = {};
  for (int k = 0; k < L; ++k) {
    ds_lagen[k] = as_min_lagen[k] = as_breite_lagen[k] = 0;
    daten->riss_mindest_a[k] = daten->riss_mindest_b[k] = daten->riss_mindest_c[k] = 0;
    daten->riss_sigma_s[k] = daten->riss_wert_d[k] = daten->riss_wert_f[k] = daten->riss_wert_i[k] = 0;
  }
  daten->riss_mindest_w1 = daten->riss_mindest_w2 = daten->riss_wert_w3 = 0;
  double kopie1[4], kopie2[4];
  // kopie1 is the start area for the check of a row, so that one row's increase doesn't feed the
  // next; kopie2 serves at the end to tell whether a layer grew.
  for (int k = 0; k < 4; ++k) kopie1[k] = kopie2[k] = as_lagen[k];
  const Nw_Zeilen zl = Nw_Zeilen_Waehlen(daten, daten->riss, riss_zeilen);
  const Stbmat& m = daten->stbmat;

  // One input record serves both stages. What depends on direction or row is set again before each
  // call; the rest is filled in once here.
  Riss_Eingabe r;
  Clear_Riss_Eingabe(&r);
  r.querschnittstyp = daten->typ;
  r.bewehrung_symmetrisch = daten->bem_modus == 3;
  r.bw = daten->b, r.h = daten->h, r.bf = daten->b_o, r.hf = daten->hf_o;
  r.bf_unten = daten->b_u, r.hf_unten = daten->hf_u;
  r.material = &daten->stbmat;
  r.verfahren = daten->riss_verfahren;
  // Procedure 4 applies to the crack width alone; the minimum reinforcement then uses procedure 1.
  r.verfahren_mindestbewehrung = daten->riss_verfahren == 4 ? 1 : daten->riss_verfahren;
  r.zwang_ausserhalb = daten->riss_zwang_aussen;
  r.umweltzeile = daten->riss_klasse;
  r.verbund = daten->riss_verbund;
  r.kurzfristige_last = daten->riss_lastdauer;
  r.bemessen = daten->riss_erhoehung;
  r.mindestzugfestigkeit = daten->riss_min_fct;
  r.langsam_erhaertend = daten->riss_option;
  // Slabs take their depth, beams the smaller side for the size factor.
  r.heff_nulllinie = Nw_Platte(daten->typ) || (daten->typ == kC15Rechteck && daten->b > 4 * daten->h) ? 1 : 0;
  // Factors on the tensile strength: first cracking (restraint) and the
  // crack width; the check has no strength without them.
  r.k_zt = daten->riss_fct_faktor < 0.001 ? 1.0 : daten->riss_fct_faktor;
  r.k_zt0 = daten->riss_faktor_b < 0.001 ? r.k_zt : daten->riss_faktor_b;
  r.wk_unten = r.wk_oben = daten->wk;

  const bool mindest = daten->riss_mindestbew < 2 && daten->riss_verfahren > 0;
  if (mindest) {
    // Restraint force per layer. Option 0 takes the given force, for beams in the first two
    // layers; option 1 takes the force that cracks the whole section, for instance 1000 · 0.3 ·
    // 2.9 = 870.
    double T[4] = {};
    if (daten->riss_mindestbew == 0) {
      if (Nw_Platte(daten->typ)) {
        for (int k = 0; k < L; ++k) T[k] = daten->riss_kraft;
      } else {
        T[0] = T[1] = daten->riss_kraft;
      }
    } else {
      double f = daten->riss_fct_faktor < 0.001 ? 1.0 : daten->riss_fct_faktor;
      double fct = m.beton && m.n_beton > 0 ? f * m.beton[0].fctm : 0.0;
      // The lower bound on the strength applies just to an unreduced value: a factor below 1 would
      // otherwise be undone by it.
      if (m.neue_norm && !m.oenorm && daten->riss_min_fct && f > 0.999)
        fct = std::max(fct, Min_Zugfestigkeit_Riss(m.neue_norm, m.beton ? m.beton[0].leichtbeton : 0));
      for (int k = 0; k < L; ++k) T[k] = 1000 * daten->Ac * fct;
    }
    // The restraint as the options choose it: 0 bending, 1 central.
    r.zwangart = daten->riss_mindestbew;
    for (int j = 0; j < L; ++j) {
      // With two or four layers L / halb is 2, so layers 2 and 3 of a slab take the values of
      // direction 2. A call yields both faces, hence it runs twice per direction and the results
      // are merged below.
      const int richtung = Nw_Platte(daten->typ) && j >= L / halb ? 2 : 1;
      const int basis = richtung == 2 ? 2 : 0;
      r.zwangkraft = T[j];
      r.n = r.m = 0;
      // Zero start areas keep the reinforcement already designed out of the minimum.
      r.as_unten = r.as_oben = 0;
      Nw_Riss_Richtung(r, daten, richtung);
      Nw_Riss_Ausgaben_Leeren(r, false);
      Calc_Rissnachweis(m.neue_norm, &r);
      const double mins[2] = {r.as_min_unten, r.as_min_oben};
      // An effective strength above zero shows that the call computed a restraint; a negative area
      // is a failure code. With neither, the cleared values stay.
      if (r.fct_eff_zwang > 0.001 || mins[0] < -0.1) {
        daten->riss_mindest_w2 = r.fct_eff_zwang;
        daten->riss_mindest_w1 = r.k_zwang;
        const double mb[2] = {r.act_zwang_unten, r.act_zwang_oben};
        const double mc[2] = {r.ac_eff_zwang_unten, r.ac_eff_zwang_oben};
        const double ma[2] = {r.kc_zwang_unten, r.kc_zwang_oben};
        for (int i = 0; i < 2; ++i) {
          daten->riss_mindest_a[basis + i] = ma[i];
          daten->riss_mindest_b[basis + i] = mb[i];
          daten->riss_mindest_c[basis + i] = mc[i];
          double& v = as_min_lagen[basis + i];
          // The first call of a direction and failure codes overwrite, later calls can just raise
          // the value: 3.2 followed by 2.8 stays 3.2.
          if (mins[i] < -0.1 || j == 0 || j == L / halb) v = mins[i];
          else v = std::max(v, mins[i]);
        }
      }
    }
  }

  // The crack-width part runs over a list of rows; without it nothing
  // comes from it (riss_as_breite stays 0).
  const bool breite = daten->riss_begrenzung && (daten->riss == 1 || daten->riss == 2);
  bool fehler = false;
  if (breite && zl.n > 0) {
    // Sets the record apart from the restraint stage, which used 0 and 1; it has to follow that
    // loop, since r is shared.
    r.zwangart = 2;
    for (int j = 0; j < zl.n && !fehler; ++j) {
      double N, M;
      Nw_Kraefte(daten, zl, j, &N, &M);
      // The factor belongs to forces taken from the design rows; a list of its own is used with
      // the values as stored.
      if (zl.aus_bemessung) N *= Risslast_Faktor, M *= Risslast_Faktor;
      // A circle looks the same from both sides, so the sign of the moment carries no information.
      if (daten->typ == kC15Kreis) M = std::fabs(M);
      schnittgroessen[0] = N, schnittgroessen[1] = M;
      const int richtung = Nw_Richtung(daten, a, halb, j);
      const int basis = richtung == 2 ? 2 : 0;
      Nw_Riss_Richtung(r, daten, richtung);
      // Without a bar diameter on either face there is nothing to check; the row is passed over
      // and the layers keep their areas.
      if (r.ds_unten < 0.001 && r.ds_oben < 0.001) continue;
      r.as_unten = kopie1[basis], r.as_oben = kopie1[basis + 1];
      r.zwangkraft = N, r.n = N, r.m = M;
      Nw_Riss_Ausgaben_Leeren(r, true);
      Calc_Rissnachweis(m.neue_norm, &r);
      const double A[2] = {r.as_unten, r.as_oben};
      for (int i = 0; i < 2; ++i) {
        const int k = basis + i;
        if (A[i] < -0.1) {
          const double mv = as_min_lagen[0];
          // The failure goes to layer 0, whichever face or direction caused it, because the return
          // value is taken from there. A failed minimum has priority: its code passes through
          // below -5.1 and becomes -3.0 otherwise. So a minimum of -6 gives -6, one of -1 gives
          // -3, and a valid minimum leaves the code in A[i].
          as_lagen[0] = mindest && mv < -5.1 ? mv : (mindest && mv < -0.1 ? -3.0 : A[i]);
          as_breite_lagen[0] = A[i];
          daten->riss_massgebend[0] = j;
          fehler = true;
          break;
        }
        const Nw_Riss_Werte w = Nw_Riss_Lage(r, i);
        bool nehmen, mit_flaeche = true;
        if (Nw_Erste_Zeile(basis, a, halb, j)) {
          nehmen = true;
        } else if (std::fabs(w.sigma_s) <= 0.001 || std::fabs(A[i] - as_lagen[k]) >= 0.001) {
          nehmen = w.sigma_s > 0.001 && A[i] > as_lagen[k];
        } else {
          nehmen = w.sigma_s > daten->riss_sigma_s[k];
          mit_flaeche = false;
        }
        if (!nehmen) continue;
        if (mit_flaeche) as_lagen[k] = A[i];
        ds_lagen[k] = w.ds;
        E[k] = w.wert_e, F[k] = w.wert_f;
        daten->riss_sigma_s[k] = w.sigma_s;
        daten->riss_wert_d[k] = w.wert_d, daten->riss_wert_g[k] = w.wert_g;
        daten->riss_wert_h[k] = w.wert_h, daten->riss_wert_i[k] = w.wert_i;
        daten->riss_massgebend[k] = j;
        if (r.fct_eff > 0.001) daten->riss_wert_w3 = r.fct_eff;
      }
    }
  }
  if (!fehler) {
    for (int k = 0; k < L; ++k) {
      // Has to be saved before the minimum below may raise the layer, as this output shows the
      // crack-width demand by itself.
      if (breite) as_breite_lagen[k] = as_lagen[k];
      if (!mindest) continue;
      const double v = as_min_lagen[k];
      if (v < -0.1) {
        // Same translation of codes as in the row loop; the remaining layers are not merged after
        // a failed minimum.
        as_lagen[k] = v < -5.1 ? v : -3.0;
        break;
      }
      // The minimum wins if it is larger. It stems from no particular row, so the governing index
      // is set to 0. A layer already holding a failure code is left alone.
      if (as_lagen[k] > -0.1 && v > as_lagen[k]) {
        as_lagen[k] = v;
        daten->riss_massgebend[k] = 0;
      }
    }
  }
  for (int k = 0; k < L; ++k) {
    daten->riss_ds_grenz[k] = std::min(ds_lagen[k], 99.0);
    daten->riss_wert_e[k] = E[k];
    daten->riss_wert_f[k] = F[k];
    daten->riss_as_min[k] = as_min_lagen[k];
    daten->riss_as_breite[k] = as_breite_lagen[k];
    // Turns the row index into the number of its block: row 9 with a = 4 becomes 2. Indices of -1
    // are exempt, since dividing them would give 0 and so a valid block.
    if (Nw_Platte(daten->typ) && daten->riss_massgebend[k] >= 0) daten->riss_massgebend[k] /= a;
    // -1 means that this check didn't govern: the area brought in was already sufficient to within
    // 0.001. It comes last so that it overrides the index found above.
    if (as_lagen[k] < kopie2[k] + 0.001) daten->riss_massgebend[k] = -1;
  }
  return as_lagen[0] < -0.1 ? 1 : 0;
}

double Ermuedung_Alpha_cc(const Stbmat& m) {
  const bool beton = m.beton && m.n_beton > 0;
  if (!m.alpha_cc_nad) return beton ? m.beton[0].alpha_cc : 0.0;
  if (m.oenorm) return 1.0;
  const EC2_Params* nad = m.nad_ec2;
  if (!m.ec2) return m.ec2_bruecke && nad ? nad->alpha_cc_br : 0.85;
  if (!nad) return 0.85;
  return beton && m.beton[0].leichtbeton ? nad->alpha_lcc : nad->alpha_cc;
}

// Runs in two passes over the same force series. The first, without shear, finds the steel areas
// for the stress range; the second takes the final areas and evaluates concrete and shear, so it
// must not start before all positions have been through the first. A failure shows as a negative
// first area, in some cases with a return value of 0.
int Calc15_Ermuedung(Calc15_Daten* daten, Calc15_Zeilenliste* ermuedung_zeilen, int a, int anz_lagen,
                     double as_lagen[4], double /*schnittgroessen*/[10]) {
  Stbmat& m = daten->stbmat;
  const int L = std::min(anz_lagen, 4);
  const int halb = std::max(L / 2, 1);
  if (a < 1) a = 1;
  // The fatigue factors and alpha_cc for the duration of the kernel.
  struct Zurueck {
    Stbmat& m;
    double gc, gs, acc;
    // Runs on every way out, early returns included, so the material has its ordinary factors
    // again for whatever calculation follows.
    ~Zurueck() {
      m.gamma_c = gc, m.gamma_s = gs;
      if (m.beton && m.n_beton > 0) m.beton[0].alpha_cc = acc;
    }
  } zurueck{m, m.gamma_c, m.gamma_s, m.beton && m.n_beton > 0 ? m.beton[0].alpha_cc : 0.0};
  // The check reads its factors from the material, so they are swapped there. A factor of 0 or
  // nearly 0 counts as not given and becomes 1.0, which also keeps the divisions below defined.
  m.gamma_c = daten->gamma_c_fat <= 0.001 ? 1.0 : daten->gamma_c_fat;
  m.gamma_s = daten->gamma_s_fat <= 0.001 ? 1.0 : daten->gamma_s_fat;
  const EC2_Params* nad = m.nad_ec2;
  if (!m.neue_norm) {
    daten->f_cd_fat = 1.0;
  } else if (m.beton && m.n_beton > 0) {
    const double alpha = Ermuedung_Alpha_cc(m);
    // Swapped in the material as well, so that the check called later works with the same value as
    // f_cd_fat.
    m.beton[0].alpha_cc = alpha;
    const double t0 = daten->ermuedung_alter > 0 ? daten->ermuedung_alter : 28;
    const double gcf = daten->gamma_c_fat <= 0.001 ? 1.0 : daten->gamma_c_fat;
    const double k1 = nad ? (m.ec2_bruecke ? nad->k1_fat_br : nad->k1_fat) : 0.85;
    const double fck = m.beton[0].fck;
    // Fatigue strength of the concrete, reduced as fck rises. With k1 = 0.85, an age factor of 1,
    // fck = 30, alpha = 1 and gcf = 1.5 it is 0.85 · 0.88 · 20 = 14.96.
    daten->f_cd_fat = k1 * Calc_Beta_cc(0, t0) * (1 - fck / 250) * (alpha * fck / gcf);
  }
  for (int k = 0; k < L; ++k) {
    daten->ermued_sigma_s_max[k] = daten->ermued_sigma_s_min[k] = 0;
    daten->ermued_sigma_s0_max[k] = daten->ermued_sigma_s0_min[k] = 0;
  }
  for (int r = 0; r < halb; ++r) {
    daten->ermued_beton_w1[r] = daten->ermued_beton_w2[r] = daten->ermued_beton_w3[r] = daten->ermued_beton_w4[r] = 0;
    daten->ermued_beton[r] = daten->sigma_cd_min[r] = daten->sigma_cd_max[r] = 0;
    daten->ermued_schub_w1[r] = daten->ermued_schub_w2[r] = daten->ermued_schub_w3[r] = daten->ermued_schub_w4[r] = 0;
    daten->ermued_schub_w5[r] = daten->ermued_schub_w6[r] = daten->ermued_schub_w7[r] = daten->ermued_schub_w8[r] = 0;
    daten->ermued_schub_erg2[r] = 0;
  }
  // With neither steel nor concrete to check the areas stay as they are; f_cd_fat has been set and
  // the cleared results stand.
  if (m.neue_norm && !daten->ermuedung_stahl && !daten->ermuedung_beton) return 0;
  const Nw_Zeilen zl = Nw_Zeilen_Waehlen(daten, daten->ermuedung, ermuedung_zeilen);
  if (daten->ermuedung != 1 && daten->ermuedung != 2) {
    as_lagen[0] = -3.0;
    return 0;
  }
  // A stress range needs two load states. For slabs that means two full blocks, so a = 4 asks for
  // 8 rows. The code -3.0 in the first area reports the shortage while the return value stays 0.
  if (zl.n < 2 || (Nw_Platte(daten->typ) && zl.n < 2 * a)) {
    as_lagen[0] = -3.0;
    return 0;
  }
  // Start values beyond any stress, recognisable later as layers that no position reached.
  for (int k = 0; k < L; ++k) daten->ermued_sigma_s0_max[k] = -kNwMax, daten->ermued_sigma_s0_min[k] = kNwMax;
  double eingang[4];
  for (int k = 0; k < 4; ++k) eingang[k] = as_lagen[k];
  const size_t n = static_cast<size_t>(zl.n);
  // n entries are enough for any position, because a series takes at most all the rows once.
  double* nw = static_cast<double*>(Mem_Calloc(kNwQuelle, __LINE__, "null", n, sizeof(double)));
  double* mw = static_cast<double*>(Mem_Calloc(kNwQuelle, __LINE__, "null", n, sizeof(double)));
  double* vw = static_cast<double*>(Mem_Calloc(kNwQuelle, __LINE__, "null", n, sizeof(double)));
  if (!nw || !mw || !vw) {
    Mem_Free(kNwQuelle, __LINE__, "null", nw);
    Mem_Free(kNwQuelle, __LINE__, "null", mw);
    Mem_Free(kNwQuelle, __LINE__, "null", vw);
    // The check could not run: reported like too few rows, so the totals
    // show the failure instead of a fatigue check that seems done.
    as_lagen[0] = -3.0;
    return 0;
  }
  Ermuedungsnachweis_Daten e;
  Clear_Ermuedung_Eingabe(&e);
  e.n_werte = nw, e.m_werte = mw, e.v_werte = vw;
  e.querschnittstyp = daten->typ;
  e.symmetrisch = daten->bem_modus == 3;
  e.bw = daten->b, e.h = daten->h, e.bf = daten->b_o, e.hf = daten->hf_o;
  e.bf_unten = daten->b_u, e.hf_unten = daten->hf_u;
  e.material = &m;
  // m.gamma_s already holds the fatigue factor at this point; computing this before the swap would
  // divide by the ordinary one.
  e.delta_sigma_rsk = daten->schwingbreite_ist / m.gamma_s;
  e.fcd_fat = daten->f_cd_fat;
  e.delta_sigma_rsk_buegel = daten->schwingbreite_q_ist / m.gamma_s;
  e.vereinfacht = daten->ermuedung_variante;
  e.stahl_pruefen = daten->ermuedung_stahl;
  e.beton_pruefen = daten->ermuedung_beton;
  e.modus = daten->ermuedung_erhoehung;
  e.bauteilart = daten->schub_platte > 0 ? 2 : daten->schub_platte;
  e.buegelstahl = daten->schub_art;
  e.theta_vorgabe = static_cast<int>(std::lround(daten->schub_wert));
  e.theta_vereinfacht = daten->schub_option_b;
  // In slabs the position a row has in its block forms its own series across the blocks: with a =
  // 4, position 1 collects rows 1, 5, 9 and so on. Other types have one series of all rows.
  const int positionen = Nw_Platte(daten->typ) ? a : 1;
  const int schritt = Nw_Platte(daten->typ) ? a : 1;
  // Refills the shared buffers, to which e already points, and sets the count. The previous series
  // is lost, so the check must be called before the next one is collected.
  auto satz = [&](int j0, bool mit_v) {
    int c = 0;
    for (int j = j0; j < zl.n; j += schritt) {
      double N, M;
      Nw_Kraefte(daten, zl, j, &N, &M);
      nw[c] = N, mw[c] = M, vw[c] = mit_v ? zl.z[j].V : 0.0;
      ++c;
    }
    e.anzahl = c;
    return c;
  };
  bool ende = false;
  for (int j0 = 0; j0 < positionen && !ende; ++j0) {
    if (satz(j0, false) < 2) continue;
    const int richtung = Nw_Richtung(daten, a, halb, j0);
    const int basis = richtung == 2 ? 2 : 0;
    e.d2 = Nw_Do(daten, richtung), e.d1 = Nw_Du(daten, richtung);
    e.querkraft_pruefen = 0;
    // Each position starts from the areas brought in, not from those another position has raised.
    e.as_unten = eingang[basis], e.as_oben = eingang[basis + 1];
    Calc_Ermuedungsnachweis(m.neue_norm, &e);
    const double A[2] = {e.as_unten, e.as_oben};
    const double smax[2] = {e.sigma_max_unten, e.sigma_max_oben}, smin[2] = {e.sigma_min_unten, e.sigma_min_oben};
    const double s0max[2] = {e.sigma_max_unten_0, e.sigma_max_oben_0};
    const double s0min[2] = {e.sigma_min_unten_0, e.sigma_min_oben_0};
    for (int i = 0; i < 2; ++i) {
      const int k = basis + i;
      if (A[i] < -0.1) {
        as_lagen[0] = A[i];
        // The stresses before any increase are still recorded on failure, so that the output can
        // show what the section was asked to carry.
        daten->ermued_sigma_s0_max[k] = 1000 * s0max[i];
        daten->ermued_sigma_s0_min[k] = 1000 * s0min[i];
        ende = true;
        break;
      }
      bool nehmen = Nw_Erste_Zeile(basis, a, halb, j0);
      if (!nehmen) {
        // At equal areas the wider stress range governs: 120 replaces 100 at the same 5.0 cm².
        // Otherwise the larger area does.
        if (std::fabs(A[i] - as_lagen[k]) < 0.001)
          nehmen = 1000 * (smax[i] - smin[i]) > daten->ermued_sigma_s_max[k] - daten->ermued_sigma_s_min[k];
        else
          nehmen = A[i] > as_lagen[k];
      }
      if (!nehmen) continue;
      as_lagen[k] = std::max(as_lagen[k], A[i]);
      // The first position of a direction sets the area even if it lies below the one brought in;
      // later positions can just raise it.
      if (Nw_Erste_Zeile(basis, a, halb, j0)) as_lagen[k] = A[i];
      daten->ermued_sigma_s_max[k] = 1000 * smax[i], daten->ermued_sigma_s_min[k] = 1000 * smin[i];
      daten->ermued_sigma_s0_max[k] = 1000 * s0max[i], daten->ermued_sigma_s0_min[k] = 1000 * s0min[i];
    }
  }
  if (!ende && m.neue_norm) {
    for (int j0 = 0; j0 < positionen; ++j0) {
      if (satz(j0, true) < 2) continue;
      const int richtung = Nw_Richtung(daten, a, halb, j0);
      const int basis = richtung == 2 ? 2 : 0;
      const int r = richtung - 1;
      const bool erste = Nw_Erste_Zeile(basis, a, halb, j0);
      e.d2 = Nw_Do(daten, richtung), e.d1 = Nw_Du(daten, richtung);
      e.as_unten = as_lagen[basis], e.as_oben = as_lagen[basis + 1];
      // A negative stirrup area is a failure code of the shear design; without a usable value the
      // shear part is switched off.
      e.querkraft_pruefen = daten->asw_erf_kopie > -0.001 ? daten->ermuedung_querkraft : 0;
      if (daten->typ == kC15Scheibe) e.asw = 0.01;
      else {
        e.asw = daten->asw_erf_kopie;
        // Slabs and shells pass on merely whether stirrups are present: 4.5 becomes 0.01, while 0
        // stays 0 and means none.
        if ((daten->typ == kC15Platte || daten->typ == kC15Schale) && e.asw >= 0.001) e.asw = 0.01;
        if (e.asw < 0) e.asw = 0;
      }
      e.alpha = daten->schub_winkel;
      e.c_v = daten->schub_option_a < 1 ? 0.0 : (daten->bem_zusatzwert <= 0.001 ? 3.0 : daten->bem_zusatzwert);
      Calc_Ermuedungsnachweis(m.neue_norm, &e);
      // Once a failure is stored for a direction, later positions can't cover it with a valid
      // result.
      if (daten->ermued_beton[r] > -0.1) {
        const double erg = e.ausnutzung_beton;
        if (erste || erg < -0.1) {
          daten->ermued_beton[r] = erg;
          daten->sigma_cd_min[r] = e.sigma_c_u, daten->sigma_cd_max[r] = e.sigma_c_o;
          daten->ermued_beton_w1[r] = 1000 * e.sigma_c_u_max, daten->ermued_beton_w2[r] = 1000 * e.sigma_c_o_max;
          daten->ermued_beton_w3[r] = 1000 * e.e_cd_max, daten->ermued_beton_w4[r] = 1000 * e.grenze_beton;
        } else if (erg > daten->ermued_beton[r] + 0.001) {
          daten->ermued_beton[r] = erg;
          daten->sigma_cd_min[r] = e.sigma_c_u, daten->sigma_cd_max[r] = e.sigma_c_o;
          daten->ermued_beton_w1[r] = 1000 * e.sigma_c_u_max, daten->ermued_beton_w2[r] = 1000 * e.sigma_c_o_max;
        } else if (std::fabs(erg - daten->ermued_beton[r]) < 0.001 &&
                   1000 * e.sigma_c_u_max <= daten->ermued_beton_w1[r] &&
                   1000 * e.sigma_c_o_max >= daten->ermued_beton_w2[r]) {
          daten->ermued_beton_w1[r] = 1000 * e.sigma_c_u_max, daten->ermued_beton_w2[r] = 1000 * e.sigma_c_o_max;
        }
      }
      if (daten->ermuedung_querkraft) {
        if (daten->ermued_schub[r] > -0.1) {
          if (erste || e.asw < -0.1 || e.asw > daten->ermued_schub[r] + 0.001) {
            daten->ermued_schub[r] = e.asw;
            // At equal stirrup area the position with the larger stress range supplies the
            // stresses, as the branch below shows.
            daten->ermued_schub_w1[r] = e.sigma_sw_max, daten->ermued_schub_w2[r] = e.sigma_sw_min;
          } else if (std::fabs(e.asw - daten->ermued_schub[r]) < 0.001 &&
                     std::fabs(e.sigma_sw_max - e.sigma_sw_min) >
                         std::fabs(daten->ermued_schub_w1[r] - daten->ermued_schub_w2[r])) {
            daten->ermued_schub_w1[r] = e.sigma_sw_max, daten->ermued_schub_w2[r] = e.sigma_sw_min;
          }
        }
        if (daten->ermued_schub_erg2[r] > -0.1) {
          const double erg2 = e.ausnutzung_querkraft;
          auto alle = [&] {
            daten->ermued_schub_erg2[r] = erg2;
            daten->ermued_schub_w7[r] = e.e_querkraft, daten->ermued_schub_w8[r] = e.grenze_querkraft;
            daten->ermued_schub_w3[r] = e.querkraft_min, daten->ermued_schub_w4[r] = e.querkraft_max;
            daten->ermued_schub_w5[r] = e.v_rd_ct_min, daten->ermued_schub_w6[r] = e.v_rd_ct_max;
          };
          if (erste || erg2 < -0.1 || erg2 > daten->ermued_schub_erg2[r] + 0.001) {
            alle();
          } else if (std::fabs(erg2 - daten->ermued_schub_erg2[r]) < 0.001 &&
                     e.querkraft_min > daten->ermued_schub_w3[r] - 0.001 &&
                     e.querkraft_max < daten->ermued_schub_w4[r] + 0.001) {
            daten->ermued_schub_w3[r] = e.querkraft_min, daten->ermued_schub_w4[r] = e.querkraft_max;
            daten->ermued_schub_w5[r] = e.v_rd_ct_min, daten->ermued_schub_w6[r] = e.v_rd_ct_max;
          }
        }
      }
    }
  }
  Mem_Free(kNwQuelle, __LINE__, "null", nw);
  Mem_Free(kNwQuelle, __LINE__, "null", mw);
  Mem_Free(kNwQuelle, __LINE__, "null", vw);
  // An aborted run leaves layers at their start values; they are set to 0 so that the output
  // doesn't show ±3.4e38.
  if (as_lagen[0] < -0.1 || daten->ermued_schub[0] < -0.1) {
    for (int k = 0; k < L; ++k) {
      if (daten->ermued_sigma_s0_max[k] == -kNwMax) daten->ermued_sigma_s0_max[k] = 0;
      if (daten->ermued_sigma_s0_min[k] == kNwMax) daten->ermued_sigma_s0_min[k] = 0;
    }
  }
  return as_lagen[0] < -0.1 ? 1 : 0;
}

// Writes just the entries of the direction given by basis: 0 fills concrete 0 and steel 0 and 1,
// while 2 fills concrete 1 and steel 2 and 3. On failure nothing is written, so the caller must
// clear the arrays or test the result.
int Calc15_Spannung_Zeile(double n, double m, int basis, const double as_lagen[4],
                          Calc15_Daten* daten, int /*a*/, int /*anz_lagen*/, double sigma_c_aus[2],
                          double sigma_s_aus[4]) {
  const int richtung = basis == 2 ? 2 : 1;
  double su, so, sc;
  if (Nw_Spannung_Einzeln(daten, n, m, Nw_Do(daten, richtung), Nw_Du(daten, richtung), as_lagen[basis],
                          as_lagen[basis + 1], &su, &so, &sc))
    return 1;
  sigma_c_aus[basis / 2] = sc;
  sigma_s_aus[basis] = su;
  sigma_s_aus[basis + 1] = so;
  return 0;
}

// First computes the stresses with the areas brought in. If they keep the limits, these are the
// result; otherwise the areas are raised row by row and the stresses computed again until the
// limits hold or the rounds run out. On failure as_lagen[0] is negative and the return value 1.
int Calc15_Spannung(Calc15_Daten* daten, Calc15_Zeilenliste* spannung_zeilen, int a, int anz_lagen,
                    double as_lagen[4], double schnittgroessen[10]) {
  const int L = std::min(anz_lagen, 4);
  const int halb = std::max(L / 2, 1);
  if (a < 1) a = 1;
  for (int k = 0; k < L; ++k) daten->spann_sigma_s_min[k] = daten->spann_sigma_s_max[k] = 0;
  for (int r = 0; r < halb; ++r) daten->spann_sigma_c[r] = 0;
  const Nw_Zeilen zl = Nw_Zeilen_Waehlen(daten, daten->spannung, spannung_zeilen);
  if (zl.n < 1) return 0;
  // A check switched off gets the limit 0, which the early exit in the stress run reads as no
  // limit.
  const double grenze_s = daten->spannung_stahl ? daten->sigma_s_grenze : 0.0;
  const double grenze_c = daten->spannung_beton ? daten->sigma_c_grenze : 0.0;
  double aktuell[4], eingang[4];
  // aktuell holds the areas of the present round, which the stress run reads by reference; eingang
  // stays unchanged for the comparison at the end.
  for (int k = 0; k < 4; ++k) aktuell[k] = eingang[k] = as_lagen[k];

  // Stresses of every row with the current areas; false on a failed check.
  double smax[4], smin[4], cmin[2];
  // Returns -1 on a failed check, 0 after all rows and 1 when it stops at a row over a limit.
  // After 1 the extremes cover just the rows up to there and must not be stored as results.
  auto spannungen = [&](bool mit_abbruch) -> int {
    for (int j = 0; j < zl.n; ++j) {
      double N, M;
      Nw_Kraefte(daten, zl, j, &N, &M);
      const int richtung = Nw_Richtung(daten, a, halb, j);
      const int basis = richtung == 2 ? 2 : 0;
      double sc[2] = {}, ss[4] = {};
      if (Calc15_Spannung_Zeile(N, M, basis, aktuell, daten, a, L, sc, ss)) return -1;
      const bool erste = Nw_Erste_Zeile(basis, a, halb, j);
      for (int i = 0; i < 2; ++i) {
        const int k = basis + i;
        smax[k] = erste ? ss[k] : std::max(smax[k], ss[k]);
        smin[k] = erste ? ss[k] : std::min(smin[k], ss[k]);
      }
      cmin[basis / 2] = erste ? sc[basis / 2] : std::min(cmin[basis / 2], sc[basis / 2]);
      if (mit_abbruch) {
        // The stresses carry the factor 1000, so 0.001 brings them to the unit of the limits:
        // 310000 is compared as 310. Steel is limited in both directions, concrete in compression,
        // where its stress is negative.
        const bool ueber_s = grenze_s > 0.001 && (ss[basis] * 0.001 > grenze_s || ss[basis] * 0.001 < -grenze_s ||
                                                  ss[basis + 1] * 0.001 > grenze_s || ss[basis + 1] * 0.001 < -grenze_s);
        const bool ueber_c = grenze_c > 0.001 && -0.001 * sc[basis / 2] > grenze_c;
        if (ueber_s || ueber_c) return 1;
      }
    }
    return 0;
  };
  if (spannungen(false) < 0) {
    for (int k = 0; k < L; ++k) daten->spann_sigma_s0_max[k] = daten->spann_sigma_s0_min[k] = 0;
    for (int r = 0; r < halb; ++r) daten->spann_sigma_c0[r] = 0;
    as_lagen[0] = -1.0;
    return 1;
  }
  // True means that another design pass is needed, not that the check is fulfilled.
  bool pass = false;
  for (int k = 0; k < L; ++k) {
    daten->spann_sigma_s0_max[k] = smax[k], daten->spann_sigma_s0_min[k] = smin[k];
    if (grenze_s < 0.001 * smax[k]) pass = true;
  }
  for (int r = 0; r < halb; ++r) {
    daten->spann_sigma_c0[r] = cmin[r];
    if (0.001 * cmin[r] < -grenze_c) pass = true;
  }
  if (!pass) {
    for (int k = 0; k < L; ++k) daten->spann_sigma_s_max[k] = smax[k], daten->spann_sigma_s_min[k] = smin[k];
    for (int r = 0; r < halb; ++r) daten->spann_sigma_c[r] = cmin[r];
    return 0;
  }
  // Raising an area for one row shifts the stresses of the others, hence the renewed run over all
  // rows. Eleven rounds at most; the last one takes the areas as they are.
  for (int wiederholung = 0; wiederholung <= 10; ++wiederholung) {
    double erf[4];
    for (int k = 0; k < 4; ++k) erf[k] = aktuell[k];
    for (int j = 0; j < zl.n; ++j) {
      double N, M;
      Nw_Kraefte(daten, zl, j, &N, &M);
      schnittgroessen[0] = N, schnittgroessen[1] = M;
      const int richtung = Nw_Richtung(daten, a, halb, j);
      const int basis = richtung == 2 ? 2 : 0;
      Spannungsnachweis_Daten s;
      Nw_Spannung_Fuellen(s, daten, Nw_Do(daten, richtung), Nw_Du(daten, richtung));
      s.n_stahl = s.n_beton = N, s.m_stahl = s.m_beton = M;
      s.modus = daten->spannung_erhoehung;
      s.sigma_s_grenz = grenze_s, s.sigma_c_grenz = grenze_c;
      // All rows of a round start from the same areas, so their order doesn't influence the area a
      // row asks for.
      s.as_unten = aktuell[basis], s.as_oben = aktuell[basis + 1];
      Calc_Spannungsnachweis(&s);
      const double A[2] = {s.as_unten, s.as_oben};
      for (int i = 0; i < 2; ++i) {
        if (A[i] < -0.1) {
          as_lagen[0] = A[i];
          daten->spann_massgebend[0] = j;
          return 1;
        }
      }
      const bool erste = Nw_Erste_Zeile(basis, a, halb, j);
      for (int i = 0; i < 2; ++i) {
        const int k = basis + i;
        // The first row sets the area of its direction, a larger one replaces it. At equal areas
        // the later row is named as governing, since both need the same reinforcement.
        if (erste || A[i] > erf[k] + 0.001) {
          erf[k] = A[i];
          daten->spann_massgebend[k] = j;
        } else if (std::fabs(A[i] - erf[k]) < 0.001) {
          daten->spann_massgebend[k] = j;
        }
      }
    }
    for (int k = 0; k < L; ++k) aktuell[k] = as_lagen[k] = erf[k];
    // The early exit saves time while more rounds can follow. In the last round it is off, so that
    // the extremes stored below cover every row.
    const int r = spannungen(wiederholung < 10);
    if (r < 0) {
      for (int k = 0; k < L; ++k) daten->spann_sigma_s_max[k] = daten->spann_sigma_s_min[k] = 0;
      for (int h = 0; h < halb; ++h) daten->spann_sigma_c[h] = 0;
      as_lagen[0] = -1.0;
      return 1;
    }
    if (r == 0) break;
  }
  for (int k = 0; k < L; ++k) {
    daten->spann_sigma_s_max[k] = smax[k], daten->spann_sigma_s_min[k] = smin[k];
    if (Nw_Platte(daten->typ) && daten->spann_massgebend[k] >= 0) daten->spann_massgebend[k] /= a;
    if (as_lagen[k] < eingang[k] + 0.001) daten->spann_massgebend[k] = -1;
  }
  for (int r = 0; r < halb; ++r) daten->spann_sigma_c[r] = cmin[r];
  return as_lagen[0] < -0.1 ? 1 : 0;
}

// With procedure 1 a first pass raises the areas where the compression zone asks for it. A second
// pass, run for the other procedures too, determines the smallest compression zone per face with
// the final areas. Both use the same record and the helper that fills it and calls the check.
int Calc15_Dichtigkeit(Calc15_Daten* daten, Calc15_Zeilenliste* dicht_zeilen, int a, int anz_lagen,
                       double as_lagen[4], double /*schnittgroessen*/[10]) {
  Stbmat& m = daten->stbmat;
  // The record takes a plain width and depth, so flanged and circular sections drop out here. This
  // return comes before the clearing, so the result fields keep their earlier contents.
  if (!m.neue_norm || m.oenorm || daten->typ == kC15T || daten->typ == kC15I || daten->typ == kC15Kreis) return 0;
  const int L = std::min(anz_lagen, 4);
  const int halb = std::max(L / 2, 1);
  if (a < 1) a = 1;
  for (int k = 0; k < L; ++k) daten->dicht_x_erst[k] = daten->dicht_x[k] = daten->dicht_wert[k] = 0;
  daten->dicht_x_min = kNwMax;
  daten->dicht_x_max = 0;
  if (daten->dicht != 1 && daten->dicht != 2) return 0;
  const Nw_Zeilen zl = Nw_Zeilen_Waehlen(daten, daten->dicht, dicht_zeilen);
  // Slabs need at least one full block, otherwise a direction would have no row.
  if (zl.n < 1 || (Nw_Platte(daten->typ) && zl.n < a)) {
    as_lagen[0] = -3.0;
    return 0;
  }
  Dichtheitsnachweis_Daten e;
  Clear_Dicht_Eingabe(&e);
  e.b = daten->b, e.h = daten->h;
  e.material = &m;
  e.druckzone_bemessen = daten->dicht_verfahren == 1 && daten->dicht_erhoehung ? 1 : 0;
  e.nachweisverfahren = daten->dicht_variante;
  e.symmetrisch = daten->bem_modus == 3;
  e.zugquerschnitt_zulassen = daten->dicht_x_pflicht ? 0 : 1;
  e.ungerissen_pruefen = daten->dicht_option;
  // In variant 1 the required depth is a multiple: a wert2 of 1.5 and a wert1 of 2 give 3. The
  // other variants take wert2 directly and leave the tension factor at 1.
  e.x_min = daten->dicht_variante == 1 ? daten->dicht_wert2 * daten->dicht_wert1 : daten->dicht_wert2;
  e.k_zug = daten->dicht_variante == 1 ? daten->dicht_wert3 : 1.0;
  double eingang[4], kopie[4];
  for (int k = 0; k < 4; ++k) eingang[k] = kopie[k] = as_lagen[k];
  // Sets the areas again for each row because the check returns its results in the same fields.
  // The results stay in e until the next call, so they have to be read before it.
  auto fuellen = [&](int j, const double* flaechen, double* N, double* M, int* basis) {
    Nw_Kraefte(daten, zl, j, N, M);
    const int richtung = Nw_Richtung(daten, a, halb, j);
    *basis = richtung == 2 ? 2 : 0;
    e.n = *N, e.m = *M;
    e.d2 = Nw_Do(daten, richtung), e.d1 = Nw_Du(daten, richtung);
    e.as_unten = flaechen[*basis], e.as_oben = flaechen[*basis + 1];
    Calc_Dichtheitsnachweis(&e);
  };
  bool fehler = false;
  if (daten->dicht_verfahren == 1) {
    for (int j = 0; j < zl.n && !fehler; ++j) {
      double N, M;
      int basis;
      // kopie never changes, so a row is designed from the areas brought in and not from another
      // row's increase.
      fuellen(j, kopie, &N, &M, &basis);
      if (e.as_unten < -0.1) {
        as_lagen[0] = e.as_unten;
        daten->dicht_massgebend[0] = j / a;
        fehler = true;
        break;
      }
      const double A[2] = {e.as_unten, e.as_oben};
      const bool erste = Nw_Erste_Zeile(basis, a, halb, j);
      for (int i = 0; i < 2; ++i) {
        const int k = basis + i;
        // The depth and utilisation stored here go with the row that needs the larger area; the
        // second pass replaces them once it runs.
        if (erste || A[i] > as_lagen[k]) {
          as_lagen[k] = A[i];
          daten->dicht_massgebend[k] = j / a;
          daten->dicht_x[k] = e.x;
          daten->dicht_wert[k] = e.ausnutzung_zug;
        }
      }
      // A positive moment belongs to the bottom face, a negative one to the top. Near zero, within
      // ±0.001, both faces receive the depth.
      daten->dicht_x_erst[basis] = M > -0.001 ? e.x_0 : 0.0;
      daten->dicht_x_erst[basis + 1] = M < 0.001 ? e.x_0 : 0.0;
    }
  }
  if (!fehler) {
    // The depths of the design pass belong to areas of single rows, so they are dropped and the
    // search starts again.
    for (int k = 0; k < L; ++k) daten->dicht_x[k] = kNwMax, daten->dicht_wert[k] = 0;
    for (int j = 0; j < zl.n; ++j) {
      double N, M;
      int basis;
      double flaechen[4];
      for (int k = 0; k < 4; ++k) flaechen[k] = as_lagen[k];
      fuellen(j, flaechen, &N, &M, &basis);
      const double x = e.x;
      // Negative depths don't enter the minimum; if a compression zone is mandatory, rows without
      // one are left out as well.
      if (x < -0.1 || (daten->dicht_x_pflicht && x < 0.001)) continue;
      if (M > -0.001 && x < daten->dicht_x[basis])
        daten->dicht_x[basis] = x, daten->dicht_wert[basis] = e.ausnutzung_zug;
      if (M < 0.001 && x < daten->dicht_x[basis + 1])
        daten->dicht_x[basis + 1] = x, daten->dicht_wert[basis + 1] = e.ausnutzung_zug;
    }
  }
  for (int k = 0; k < L; ++k) {
    if (daten->dicht_x[k] == kNwMax) {
      // No row gave a depth for this face. The -1 marks that and keeps the start value out of the
      // overall minimum and maximum.
      daten->dicht_x[k] = -1.0;
    } else if (daten->dicht_x[k] > -0.1) {
      daten->dicht_x_min = std::min(daten->dicht_x_min, daten->dicht_x[k]);
      daten->dicht_x_max = std::max(daten->dicht_x_max, daten->dicht_x[k]);
    }
    if (as_lagen[k] < eingang[k] + 0.001) daten->dicht_massgebend[k] = -1;
  }
  if (daten->dicht_x_min == kNwMax) daten->dicht_x_min = -1.0;
  return as_lagen[0] < -0.1 ? 1 : 0;
}
