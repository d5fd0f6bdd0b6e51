// The crack, stress and fatigue checks of the uniaxial driver.
#include "stbem/stbfr_15_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "itools/olipict.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "platform/vukmsg.h"
#include "stbem/bemoli.h"
#include "stbem/bemwerte.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_15.h"

namespace stbfr15_internal {

namespace {

// Limits and options are fetched by code number through Get_Bemessungswert, under the norm of this
// check, so a code used here is a key of that function and not an index into g.row.
double Stbfr15_Code(const Stbfr15_Gebrauch& g, int code) { return Get_Bemessungswert(g.row, g.norm, code); }
// The cast truncates toward zero. An integer option carried as value + 0.1 therefore comes out
// exact: 2.1 gives 2, with no float noise just below the integer turning it into 1.
int Stbfr15_Code_Int(const Stbfr15_Gebrauch& g, int code) { return static_cast<int>(Stbfr15_Code(g, code)); }

// The check's settings of the record; the engine adjusts some of them in a
// run, so they are written before every run.
void Stbfr15_Pruefungen(const Stbfr15_Gebrauch& g) {
  Calc15_Daten& d = *g.d;
  const int* s = g.s;
  // All five check switches are cleared before one is set, because the record d is reused from run
  // to run. Without this a crack check run earlier on the same record would stay on beside a later
  // stress or fatigue check.
  d.riss = d.ermuedung = d.spannung = d.dicht = d.brand = 0;
  if (g.kind == 2) {
    d.riss = 1;
    d.riss_verfahren = s[0];
    const int c = Stbfr15_Code_Int(g, 100);
    d.riss_zwang_aussen = !g.alt && c > 3;
    // Option 100 is mapped to the engine's method number, then 0 and 1 are swapped. Old code: 1
    // gives 0 and ends as 1, 2 ends as 0, 3 stays 2. New code with s[2] set: values from 4 up are
    // shifted by 11, so 11 ends as 1 and 12 as 0; with s[2] off the method is 2. The result code
    // reads a minimum reinforcement from the engine for methods below 2.
    int method = g.alt ? c - 1 : s[2] ? (c < 4 ? c - 1 : c - 11) : 2;
    if (method == 0 || method == 1) method = 1 - method;
    d.riss_mindestbew = method;
    d.riss_lastdauer = Stbfr15_Code_Int(g, 138);
    d.riss_klasse = Stbfr15_Code_Int(g, 39);
    d.riss_verbund = Stbfr15_Code_Int(g, 40);
    // The steel-stress limit of the crack check; DIN 1045 (7.88) by its
    // option (columns with the shear correction always).
    if (g.alt)
      d.riss_begrenzung = g.member_kind == 7 ? 1 : Stbfr15_Code_Int(g, 117);
    else if (g.family60)
      d.riss_begrenzung = g.member_kind == 4 ? 1 : s[3];
    else  // a member with the shear correction by s3 itself
      d.riss_begrenzung = g.member_kind == 7 ? s[3] : s[3] ? Stbfr15_Code_Int(g, 117) : 0;
    d.riss_erhoehung = 1;
    // The pile's switch of the minimum tensile strength (fct,eff ≥ 3 MN/m²).
    d.riss_min_fct = g.member_kind == 6 && g.point && g.point->pile ? g.point->pile->min_tensile : 0;
    d.riss_option = Stbfr15_Code_Int(g, 150);  // the slowly hardening concrete
    d.ds1 = Stbfr15_Code(g, g.kreis ? 60 : 62);  // circles: one limit diameter
    d.ds2 = Stbfr15_Code(g, 60);
    d.ds3 = d.ds4 = 0.0;
    const double k_zt = Stbfr15_Code(g, 103);
    // A factor below 0.001 counts as not given and becomes 1.0, since a zero would cancel the
    // tensile strength. The second factor never falls below the first: with 0.8 from code 103 and
    // nothing from code 178 both are 0.8.
    d.riss_fct_faktor = k_zt < 0.001 ? 1.0 : k_zt;
    d.riss_faktor_b = std::max(Stbfr15_Code(g, 178), d.riss_fct_faktor);
    d.wk = d.wk_vorgabe = Stbfr15_Code(g, 59);
    d.riss_kraft = 0.0;
    Risslast_Faktor = 1.0;  // the loads carry their factor themselves
  } else if (g.kind == 4) {
    d.spannung = 1;
    d.spannung_stahl = s[1];
    d.spannung_beton = s[0];
    d.spannung_kombi1 = d.spannung_kombi2 = 0;
    d.grenze_beton_absolut = d.grenze_stahl_absolut = 1;
    d.spannung_erhoehung = 1;
    d.k_beton = d.k_stahl = 0.0;
    // The limit is stored as a magnitude, so it may be entered with either sign; the compressive
    // stress is negated before it is compared with it. A material whose check is off gets the
    // limit 0, and the readers therefore test the switch before the limit.
    d.sigma_c_grenze = s[0] ? std::fabs(Stbfr15_Code(g, 57)) : 0.0;
    d.sigma_s_grenze = s[1] ? std::fabs(Stbfr15_Code(g, 58)) : 0.0;
  } else if (g.kind == 3) {
    d.ermuedung = 1;
    d.ermuedung_variante = 0;
    d.ermuedung_stahl = g.Stahl();
    d.ermuedung_beton = g.Beton();
    d.ermuedung_alter = Stbfr15_Code_Int(g, 101);
    d.ermuedung_querkraft = g.shear_fatigue;
    d.ermuedung_erhoehung = 1;
    d.gamma_s_fat = g.gamma_s_fat;
    d.gamma_c_fat = g.gamma_c_fat;
    // DIN 1045 (7.88) reads its permitted range from the first value.
    d.schwingbreite_alt = g.alt ? Stbfr15_Code(g, 56) : 0.0;
    // The permitted range of code 56 goes into exactly one of the two fields and the other is
    // zeroed, so a value from a run under the other code cannot remain in the record.
    d.schwingbreite1 = g.alt ? 0.0 : Stbfr15_Code(g, 56);
    d.schwingbreite2 = 0.0;
    d.schwingbreite_q1 = g.shear_fatigue ? Stbfr15_Code(g, 210) : 0.0;
    d.schwingbreite_q2 = 0.0;
  }
}

// The check's state bit: crack 0x4, stress 0x20.
uint32_t Stbfr15_Pruefbit(int kind) { return kind == 2 ? 0x4u : 0x20u; }

// The engine's value of the larger magnitude.
double Stbfr15_Groesser(double a, double b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// A state's design forces: N and the resultant bending moment, scaled.
double Stbfr15_N(double factor, const double* f) { return Stb_Kraft(factor * f[0]); }
double Stbfr15_M(double factor, const double* f, bool kreis = true) {
  // Sections that are not circular are checked about one axis: the moment f[4] keeps its sign,
  // which tells the faces apart, and f[5] is not used.
  if (!kreis) return Stb_Kraft(factor * f[4]);
  // A circle looks the same from every direction, so both moments merge into one resultant: 30 and
  // 40 kNm give 50 kNm. The result has no sign.
  return Stb_Kraft(std::hypot(Stb_Kraft(factor * f[4]), Stb_Kraft(factor * f[5])));
}

}  // namespace

// One engine row per listed state (rows already allocated).
void Stbfr15_Zeilen(Calc15_Daten& d, const ResultStateList& list, const std::vector<int>& index, double factor,
                    bool kreis) {
  // Row j of the engine belongs to state index[j]. The result code relies on this pairing when it
  // compares j with the engine's governing rows, so the order of index must not change between
  // filling the rows and reading the results.
  for (size_t j = 0; j < index.size(); ++j) {
    const double* f = list.states[index[j]].forces;
    Calc15_Zeile& z = d.bemessung.zeilen[j];
    // The row is reset first because the array is reused by later runs; fields that are not set
    // here would otherwise keep the shear force or factors of an earlier check.
    z = Calc15_Zeile{};
    // The load factor is already contained in N and M, so the row's own safety factor has to be 1
    // or the loads would be raised twice.
    z.gamma = 1.0;
    z.N = Stbfr15_N(factor, f);
    z.M = Stbfr15_M(factor, f, kreis);
  }
}

namespace {

void Stbfr15_Kraefte_Zeile(const Stbfr15_Gebrauch& g, const ResultState& st) {
  // Without an output file nothing is printed, not even the heading. The forces shown are scaled
  // by g.f just like the engine rows, so the text matches what was checked.
  if (!g.out) return;
  Stbfr15_Kopf(g.point, st);
  const double* f = st.forces;
  std::fprintf(g.out, "%sNachweisschnittgrößen:  ", g.ind);
  const char* ed = g.alt ? "" : "Ed";
  if (g.member_kind != 0) std::fprintf(g.out, "N╬\\%s╬r = %.2f kN", ed, Stbfr15_N(g.f, f));
  std::fputs(",  ", g.out);
  if (g.member_kind != 1)
    std::fprintf(g.out, "M╬\\%s%s╬r = %.2f kNm", g.kreis ? "" : Stbfr15_Achse(g.member_kind, 0, true), ed,
                 Stbfr15_M(g.f, f, g.kreis));
  std::fputs("\n", g.out);
}

// The results of one state of an origin (row j of the run). Returns whether it failed.
bool Stbfr15_Gebrauch_Zustand(const Stbfr15_Gebrauch& g, ResultState& st, int j, int rc) {
  const Calc15_Daten& d = *g.d;
  double* r = st.result;
  const bool ring = g.Ri > 0.001;
  const bool crack = g.kind == 2;
  // The four slots hold outer and inner reinforcement for a circle or ring, with the last two at
  // zero, but the quarter values of the section for the other shapes. A full circle has no inner
  // layer, so its second slot is zero whatever g.test[1] contains.
  double t[4] = {g.test[0], ring ? g.test[1] : 0.0, 0.0, 0.0};
  if (!g.kreis)
    for (int q = 0; q < 4; ++q) t[q] = g.test_q[q];
  for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = t[q];
  const double* inc = crack ? d.as_riss : d.as_spannung;
  const int* gov = crack ? d.riss_massgebend : d.spann_massgebend;
  const bool method_min = crack && d.riss_mindestbew < 2;
  // The limit diameters of the steel-stress check are a new-code result.
  const bool stress_check = crack && d.riss_begrenzung;
  const bool diameters = stress_check && !g.alt;
  // An increase below -0.1 is the engine's sign that no reinforcement satisfies the check. Values
  // between -0.1 and 0 are not a failure; they are raised to 0 before they are added.
  bool failed = rc != 0 || inc[0] < -0.1;
  bool concrete_failed = false;
  const double sigma_c = d.spann_sigma_c[0] * 0.001;
  // The engine returns kN/m² with compression negative, the limit is a positive value in MN/m². At
  // a limit of 15.0 a stress of -15.005 passes and -15.2 fails, because 0.01 is allowed for
  // rounding.
  if (!crack && d.spannung_beton && -sigma_c > d.sigma_c_grenze + 0.01) concrete_failed = true;
  uint32_t& bits = st.flags->bits;
  Stb_Gebrauch_Bits(bits, crack, crack ? method_min : d.spannung_stahl != 0,
                    crack ? stress_check : d.spannung_beton != 0);
  if (failed || concrete_failed) {
    // The marker for values that could not be found is -1. In a circle the slots of the upper face
    // have no meaning, so they get 0 there and -1 only for sections with faces.
    const double upper = g.kreis ? 0.0 : -1.0;
    if (crack) {
      if (method_min) r[14] = r[15] = -1.0, r[16] = r[17] = upper;
      if (diameters) r[18] = r[19] = -1.0, r[20] = r[21] = upper;
      bits |= 0x1c000080u;
    } else {
      if (d.spannung_stahl && failed) r[14] = r[15] = r[16] = r[17] = 0.0;
      if (d.spannung_beton && (rc != 0 || concrete_failed)) r[18] = 0.0;
      bits |= 0x1e000080u;
    }
    r[5] = r[6] = r[7] = r[8] = 0.0;
    // A failed state reports the ratio of the tested reinforcement, in percent of the concrete
    // area, as no increase was found: 31.42 cm² in 2827.4 cm² is 1.11 %.
    r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
    return true;
  }
  bool result_failed = false;
  double add[4];
  // The engine returns two increases, outer and inner or lower and upper, and Stbfr15_Viertel
  // spreads them over the four result slots. By faces each is halved: 2.0 below and 1.0 above
  // become 1.0, 1.0, 0.5, 0.5. The inner value is used only where a second layer exists.
  Stbfr15_Viertel(g.kreis, 0, std::max(inc[0], 0.0), ring || !g.kreis ? std::max(inc[1], 0.0) : 0.0, add);
  for (int q = 0; q < 4; ++q) r[5 + q] = add[q], r[q] = t[q] + add[q];
  r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
  if (crack && !g.kreis) {
    // By faces: lower into 14/15 and 18/19, upper into 16/17 and 20/21.
    if (method_min)
      for (int f = 0; f < 2; ++f) r[14 + 2 * f] = r[15 + 2 * f] = d.riss_as_min[f] < -0.1 ? -1.0 : d.riss_as_min[f] / 2.0;
    // Unlike the areas, a limit diameter is not halved: both quarters of a face get the whole
    // value. A face whose steel stress is not above 0.001 has no computed limit and shows the
    // given diameter, so the comparison comes out as met.
    if (diameters)
      for (int f = 0; f < 2; ++f)
        r[18 + 2 * f] = r[19 + 2 * f] = d.riss_sigma_s[f] > 0.001 ? d.riss_ds_grenz[f] : Stbfr15_Code(g, f == 0 ? 62 : 60);
  } else if (crack) {
    if (method_min) {
      // The two layers are judged separately, so one may be -1 for not determinable while the
      // other has a value. For a full circle the inner slot is 0, which means not present rather
      // than not found.
      r[14] = d.riss_as_min[0] < -0.1 ? -1.0 : d.riss_as_min[0];
      r[15] = !ring ? 0.0 : d.riss_as_min[1] < -0.1 ? -1.0 : d.riss_as_min[1];
      r[16] = r[17] = 0.0;
    }
    if (diameters) {
      const double given = Stbfr15_Code(g, 60);
      r[18] = d.riss_sigma_s[0] > 0.001 ? d.riss_ds_grenz[0] : given;
      r[19] = !ring ? 0.0 : d.riss_sigma_s[1] > 0.001 ? d.riss_ds_grenz[1] : given;
      r[20] = r[21] = 0.0;
    }
  } else {
    if (d.spannung_stahl && !g.kreis) {
      for (int f = 0; f < 2; ++f)
        r[14 + 2 * f] = r[15 + 2 * f] = Stbfr15_Groesser(d.spann_sigma_s_max[f], d.spann_sigma_s_min[f]) * 0.001;
    } else if (d.spannung_stahl) {
      // The larger of the maximum and minimum stress by magnitude is kept with its sign and
      // converted from kN/m² to MN/m². A state with only compressed bars therefore shows a
      // negative value instead of one near zero.
      r[14] = Stbfr15_Groesser(d.spann_sigma_s_max[0], d.spann_sigma_s_min[0]) * 0.001;
      r[15] = ring ? Stbfr15_Groesser(d.spann_sigma_s_max[1], d.spann_sigma_s_min[1]) * 0.001 : 0.0;
      r[16] = r[17] = 0.0;
    }
    if (d.spannung_beton) r[18] = sigma_c;
  }
  // Reaching the limit already counts as exceeding it: at a maximum of 9.0 % a ratio of 8.9995 %
  // fails. The computed reinforcement stays in the result so that the user can see how much would
  // be needed.
  if (r[4] > g.rho_max - 0.001) {
    bits |= 0x19000080u;
    result_failed = true;
  }
  // A state that is not one of the governing loads shows what was tested.
  if (!result_failed && j != gov[0] && j != gov[1]) {
    for (int q = 0; q < 4; ++q) r[q] = t[q];
    r[5] = r[6] = r[7] = r[8] = 0.0;
    r[4] = 0.0;
  }
  // After a control design the input stays visible and the rest is the increase.
  if (g.designed) {
    r[9] = g.input[0], r[10] = ring ? g.input[1] : 0.0, r[11] = r[12] = 0.0;
    if (!g.kreis)
      for (int q = 0; q < 4; ++q) r[9 + q] = g.in_q[q];
    for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
  }
  return result_failed;
}

// The crack or stress results of a rectangle, T or I section by its upper
// (o) and lower (u) face, after the input lines.
void Stbfr15_Gebrauch_Text_Seiten(const Stbfr15_Gebrauch& g, const ResultState& st, int rc, bool failed,
                                  bool increased) {
  FILE* out = g.out;
  const Calc15_Daten& d = *g.d;
  const char* ind = g.ind;
  const double* r = st.result;
  const bool crack = g.kind == 2;
  const double* inc = crack ? d.as_riss : d.as_spannung;
  (void)rc;
  if (crack) {
    // In this function index 1 is the upper face (o) and index 0 the lower (u), while the text
    // names the upper first. That is why the indices run backwards in the argument lists.
    if (d.riss_mindestbew < 2) {
      Print_Protokoll_Titel(out, "Mindestbewehrung:");
      if (d.riss_as_min[0] < -0.1 || d.riss_as_min[1] < -0.1)
        std::fprintf(out, "%smin A╬\\sro╬r, min A╬\\sru╬r nicht ermittelbar !\n", ind);
      else
        std::fprintf(out, "%smin A╬\\sro╬r = %.2f cm╬/2╬r/m,  min A╬\\sru╬r = %.2f cm╬/2╬r/m\n", ind, d.riss_as_min[1],
                     d.riss_as_min[0]);
    }
    if (d.riss_begrenzung && !failed) {
      const char* pre = increased ? "infolge A╬\\sr╬r:  " : "";
      Print_Protokoll_Titel(out, "Maximale Stahlspannungen:");
      std::fprintf(out, "%s%s%s╬\\ro╬r = %.2f MN/m╬/2╬r,  %s╬\\ru╬r = %.2f MN/m╬/2╬r\n", ind, pre, "╠",
                   d.riss_sigma_s[1], "╠", d.riss_sigma_s[0]);
      double lim[2], given[2];
      for (int f = 0; f < 2; ++f) {
        // Same rule as for the stored results: a face without noticeable steel stress takes its
        // given diameter as the limit, so that text and result slots agree.
        given[f] = Stbfr15_Code(g, f == 0 ? 62 : 60);
        lim[f] = d.riss_sigma_s[f] > 0.001 ? d.riss_ds_grenz[f] : given[f];
      }
      Print_Protokoll_Titel(out, "Grenzdurchmesser:");
      std::fprintf(out, "%s%slim d╬\\sro╬r = %.1f mm %s %.0f mm,  lim d╬\\sru╬r = %.1f mm %s %.0f mm\n", ind, "", lim[1],
                   Oli_Compare_Text_Ge(static_cast<float>(lim[1]), static_cast<float>(given[1])), given[1], lim[0],
                   Oli_Compare_Text_Ge(static_cast<float>(lim[0]), static_cast<float>(given[0])), given[0]);
    }
  } else {
    Print_Protokoll_Titel(out, "Maximale Stahlzugspannungen, minimale Betondruckspannungen:");
    std::fprintf(out,
                 "%saus Eingangsbew.:    %s╬\\s0o╬r = %.2f MN/m╬/2╬r,  %s╬\\s0u╬r = %.2f MN/m╬/2╬r,  %s╬\\c0╬r = %.2f "
                 "MN/m╬/2╬r\n",
                 ind, "╠", d.spann_sigma_s0_max[1] * 0.001, "╠", d.spann_sigma_s0_max[0] * 0.001, "╠",
                 d.spann_sigma_c0[0] * 0.001);
    // The second line compares the stresses under the enlarged reinforcement with the limits;
    // without an increase it would repeat the first line. The concrete stress is negated for it,
    // because its limit is positive.
    if (!failed && increased) {
      const double so = d.spann_sigma_s_max[1] * 0.001, su = d.spann_sigma_s_max[0] * 0.001;
      const double sc = -d.spann_sigma_c[0] * 0.001;
      auto cmp = [](double v, double limit) { return Oli_Compare_Text(static_cast<float>(v), static_cast<float>(limit)); };
      std::fprintf(out,
                   "%saus erf. Bewehrung:  %s╬\\so╬r = %.2f %s %.1f MN/m╬/2╬r,  %s╬\\su╬r = %.2f %s %.1f MN/m╬/2╬r,  "
                   "%s╬\\c╬r = %.2f %s %.1f MN/m╬/2╬r\n",
                   ind, "╠", so, cmp(so, d.sigma_s_grenze), d.sigma_s_grenze, "╠", su, cmp(su, d.sigma_s_grenze),
                   d.sigma_s_grenze, "╠", sc, cmp(sc, d.sigma_c_grenze), d.sigma_c_grenze);
    }
  }
  if (failed) {
    Print_Protokoll_Titel(out, "Fehler !");
    return;
  }
  const char* tag = crack ? "r" : "";
  if (increased) {
    Print_Protokoll_Titel(out, "Bewehrungszuwachs:");
    std::fprintf(out, "%s%sA╬\\s%so╬r = %.2f cm╬/2╬r,  %sA╬\\s%su╬r = %.2f cm╬/2╬r\n", ind, "ú", tag,
                 std::max(inc[1], 0.0), "ú", tag, std::max(inc[0], 0.0));
  }
  Print_Protokoll_Titel(out, "Bewehrung:");
  // The total is formed again from the tested reinforcement and the increase and not taken from r.
  // The state passed in is the first of its origin, and if it does not govern, its totals were set
  // back to the tested values.
  std::fprintf(out, "%sA╬\\s%so╬r = %.2f cm╬/2╬r,  A╬\\s%su╬r = %.2f cm╬/2╬r", ind, tag,
               g.test[1] + std::max(inc[1], 0.0), tag, g.test[0] + std::max(inc[0], 0.0));
  // Reading the ratio from the first state is enough: an exceeded limit exempts all states of the
  // origin from being set back, so r[4] is above the limit in each of them.
  if (r[4] > g.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", r[4]);
  std::fputs("\n", out);
}

// The text block of an origin after its states.
void Stbfr15_Gebrauch_Text(const Stbfr15_Gebrauch& g, const ResultState& st, int rc) {
  FILE* out = g.out;
  if (!out) return;
  const Calc15_Daten& d = *g.d;
  const char* ind = g.ind;
  const bool ring = g.Ri > 0.001;
  const double* r = st.result;
  Print_Protokoll_Titel(out, Stbfr15_Einachsig(g.member_kind) ? "Einachsiger Gebrauchsfähigkeitsnachweis:"
                                                              : "Gebrauchsfähigkeitsnachweis:");
  Print_Protokoll_Titel(out, "Eingangsbewehrung:");
  if (!g.kreis) {
    std::fprintf(out, "%sA╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r", ind, g.test[1], g.test[0]);
  } else {
    std::fprintf(out, "%sA╬\\s0a╬r = %.2f cm╬/2╬r", ind, g.test[0]);
    if (ring) std::fprintf(out, ",  A╬\\s0i╬r = %.2f cm╬/2╬r", g.test[1]);
  }
  if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
  std::fputs("\n", out);
  const bool crack = g.kind == 2;
  const double* inc = crack ? d.as_riss : d.as_spannung;
  // The same condition as in Stbfr15_Gebrauch_Zustand, so that the text and the state flags agree
  // on an engine failure. An increase up to 0.001 cm² counts as none, since it would print as
  // 0.00.
  const bool failed = rc != 0 || inc[0] < -0.1;
  const bool increased = !failed && (inc[0] > 0.001 || ((ring || !g.kreis) && inc[1] > 0.001));
  if (!g.kreis) {
    Stbfr15_Gebrauch_Text_Seiten(g, st, rc, failed, increased);
    return;
  }
  if (crack) {
    if (d.riss_mindestbew < 2) {
      Print_Protokoll_Titel(out, "Mindestbewehrung:");
      if (d.riss_as_min[0] < -0.1)
        std::fprintf(out, "%smin A╬\\sra╬r nicht ermittelbar !\n", ind);
      else
        std::fprintf(out, "%smin A╬\\sra╬r = %.2f cm╬/2╬r/m\n", ind, d.riss_as_min[0]);
    }
    if (d.riss_begrenzung && !failed) {
      const char* pre = increased ? "infolge A╬\\sr╬r:  " : "";
      Print_Protokoll_Titel(out, "Maximale Stahlspannungen:");
      std::fprintf(out, "%s%s%s╬\\ra╬r = %.2f MN/m╬/2╬r\n", ind, pre, "╠", d.riss_sigma_s[0]);
      const double given = Stbfr15_Code(g, 60);
      const double lim = d.riss_sigma_s[0] > 0.001 ? d.riss_ds_grenz[0] : given;
      Print_Protokoll_Titel(out, "Grenzdurchmesser:");
      std::fprintf(out, "%s%slim d╬\\sra╬r = %.1f mm %s %.0f mm\n", ind, "", lim,
                   Oli_Compare_Text_Ge(static_cast<float>(lim), static_cast<float>(given)), given);
    }
  } else {
    Print_Protokoll_Titel(out, "Maximale Stahlzugspannungen, minimale Betondruckspannungen:");
    std::fprintf(out, "%saus Eingangsbew.:    %s╬\\s0a╬r = %.2f MN/m╬/2╬r,  %s╬\\c0╬r = %.2f MN/m╬/2╬r\n", ind, "╠",
                 d.spann_sigma_s0_max[0] * 0.001, "╠", d.spann_sigma_c0[0] * 0.001);
    if (!failed && increased) {
      std::fprintf(out, "%saus erf. Bewehrung:", ind);
      if (d.spannung_stahl)
        std::fprintf(out, "  %s╬\\sa╬r = %.2f %s %.1f MN/m╬/2╬r", "╠", d.spann_sigma_s_max[0] * 0.001,
                     Oli_Compare_Text(static_cast<float>(d.spann_sigma_s_max[0] * 0.001),
                                      static_cast<float>(d.sigma_s_grenze)),
                     d.sigma_s_grenze);
      if (d.spannung_stahl && d.spannung_beton) std::fputs(",", out);
      if (d.spannung_beton)
        std::fprintf(out, "  %s╬\\ca╬r = %.2f %s %.1f MN/m╬/2╬r", "╠", -d.spann_sigma_c[0] * 0.001,
                     Oli_Compare_Text(static_cast<float>(-d.spann_sigma_c[0] * 0.001),
                                      static_cast<float>(d.sigma_c_grenze)),
                     d.sigma_c_grenze);
      std::fputs("\n", out);
    }
  }
  if (failed) {
    Print_Protokoll_Titel(out, "Fehler !");
    return;
  }
  const char* tag = crack ? "r" : "";
  if (increased) {
    Print_Protokoll_Titel(out, "Bewehrungszuwachs:");
    if (ring)
      std::fprintf(out, "%s%sA╬\\s%sa╬r = %.2f cm╬/2╬r,  %sA╬\\s%si╬r = %.2f cm╬/2╬r\n", ind, "ú", tag, inc[0], "ú",
                   tag, inc[1]);
    else
      std::fprintf(out, "%s%sA╬\\s%sa╬r = %.2f cm╬/2╬r\n", ind, "ú", tag, inc[0]);
  }
  Print_Protokoll_Titel(out, "Bewehrung:");
  std::fprintf(out, "%sA╬\\s%sa╬r = %.2f cm╬/2╬r", ind, tag, g.test[0] + std::max(inc[0], 0.0));
  if (ring) std::fprintf(out, ",  A╬\\s%si╬r = %.2f cm╬/2╬r", tag, g.test[1] + std::max(inc[1], 0.0));
  if (r[4] > g.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", r[4]);
  std::fputs("\n", out);
}

}  // namespace

// The crack or stress check of a circle or ring, one engine run per origin
// of the states. Returns 0, 1 when a state failed, or the engine's user abort.
int Stbfr15_Gebrauchspass(Stbfr15_Gebrauch& g) {
  Calc15_Daten& d = *g.d;
  ResultStateList* list = g.list;
  const uint32_t bit = Stbfr15_Pruefbit(g.kind);
  // A state is open while it is active, has both forces and results, matters for this kind of
  // check and does not yet carry the check's bit. States finished by an earlier call are thereby
  // skipped.
  auto offen = [&](const ResultState& st) {
    return st.flags && st.flags->active && st.forces && st.result && !(st.flags->bits & bit) &&
           Is_Stb_Zustand_Relevant(&st, g.kind, g.member_kind);
  };
  int result = 0;
  // Each turn handles the open states of one origin; origins A, B, A give one run with states 0
  // and 2 and one with state 1. The loop ends only because Stbfr15_Gebrauch_Zustand marks its
  // states through Stb_Gebrauch_Bits; a state left without the bit would be picked up again
  // without end.
  for (;;) {
    int first = -1;
    for (int i = 0; i < list->count && first < 0; ++i)
      if (offen(list->states[i])) first = i;
    if (first < 0) break;
    const void* origin = list->states[first].origin;
    std::vector<int> index;
    for (int i = first; i < list->count; ++i)
      if (offen(list->states[i]) && list->states[i].origin == origin) index.push_back(i);
    const int n = static_cast<int>(index.size());
    if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0)
      return Set_Stb_Fehlerstatus(6, list, g.kind, g.member_kind);
    d.bemessung.anz_zeilen = n;
    Stbfr15_Zeilen(d, *list, index, g.f, g.kreis);
    d.modus = 4;
    d.schub = 0;
    d.as_eingabe = 0;
    // The engine's lower reinforcement carries the outer layer of a circle, the upper one the
    // inner layer. A full circle must pass 0 for the latter, or it would be calculated with bars
    // that do not exist.
    d.as_u = g.test[0];
    d.as_o = g.Ri > 0.001 || !g.kreis ? g.test[1] : 0.0;
    Stbfr15_Pruefungen(g);
    const int rc = Calc15_Run_Nachweis(&d, nullptr);
    // On a user abort the states of this origin are left unwritten and unmarked, so a later call
    // takes them up again. A positive code does not leave here; the states are then written as
    // failed.
    if (rc < 0) return rc;
    bool failed = false;
    for (int j = 0; j < n; ++j) {
      ResultState& st = list->states[index[j]];
      // The call stands before the || on purpose: the other way round, the first failed state
      // would stop the remaining ones from getting their results and their bit.
      failed = Stbfr15_Gebrauch_Zustand(g, st, j, rc) || failed;
      Stbfr15_Kraefte_Zeile(g, st);
    }
    Stbfr15_Gebrauch_Text(g, list->states[index[0]], rc);
    if (failed) result = 1;
  }
  if (g.out) std::fputs("\n", g.out);
  return result;
}

namespace {

// The fatigue check of a circle or ring: what one engine run found per
// layer (outer, inner) and for the concrete and the stirrups.
struct Stbfr15_Ermuedungslauf {
  // Stays false if fewer than two loads were available. The other members then keep their neutral
  // values, and the comparison of the axes takes the other run as a whole.
  bool ran = false;
  int rc = 0;
  double inc[2] = {0.0, 0.0};                  // increase of the bars [cm²]
  double smax[2] = {}, smin[2] = {};           // steel stresses under the result [kN/m²]
  double s0max[2] = {}, s0min[2] = {};         // under the input
  // beton is the utilisation of the concrete, with a value below -0.1 meaning failure. Its limit
  // is 1.0 unless the engine returns one of its own.
  double beton = 0.0, cd_min = 0.0, cd_max = 0.0, beton_grenze = 1.0;
  double asw = 0.0, sw_max = 0.0, sw_min = 0.0;  // the stirrups [cm²/m, MN/m²]
};

// One load of the fatigue check: N, the moment about one axis and the
// shear force across it.
struct Stbfr15_Schwinglast {
  double N, M, V;
};

// Runs the fatigue check on the loads (two at least) with the
// reinforcement under test. 0, 1 out of memory, negative: the engine's
// user abort.
int Stbfr15_Ermuedung_Lauf(Stbfr15_Gebrauch& g, const std::vector<Stbfr15_Schwinglast>& loads,
                           Stbfr15_Ermuedungslauf* out) {
  Calc15_Daten& d = *g.d;
  *out = Stbfr15_Ermuedungslauf{};
  // Set before the early return, so that a run without enough loads reports the basic stirrups
  // unchanged instead of none.
  out->asw = g.asw_basic;
  const int n = static_cast<int>(loads.size());
  // A stress range needs two loads. With one or none there is nothing to compare and the engine is
  // not called; this is a regular result and no error.
  if (n < 2) return 0;
  if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0)
    return 1;
  d.bemessung.anz_zeilen = n;
  for (int j = 0; j < n; ++j) {
    Calc15_Zeile& z = d.bemessung.zeilen[j];
    z = Calc15_Zeile{};
    z.gamma = z.gamma_v = 1.0;
    z.N = loads[j].N, z.M = loads[j].M, z.V = loads[j].V;
  }
  d.modus = 4;
  d.schub = 0;
  d.as_eingabe = 0;
  d.as_u = g.test[0];
  d.as_o = g.Ri > 0.001 || !g.kreis ? g.test[1] : 0.0;
  Stbfr15_Pruefungen(g);
  d.asw_erf_kopie = g.asw_basic;
  // These fields are the engine's output for the stirrups and are read after the run. Clearing
  // them keeps a value of the previous axis from being taken for a result of this one.
  for (int q = 0; q < 2; ++q) d.ermued_schub[q] = 0.0;
  out->ran = true;
  out->rc = Calc15_Run_Nachweis(&d, nullptr);
  if (out->rc < 0) return out->rc;
  for (int q = 0; q < 2; ++q) {
    out->inc[q] = d.as_ermuedung[q];
    out->smax[q] = d.ermued_sigma_s_max[q], out->smin[q] = d.ermued_sigma_s_min[q];
    out->s0max[q] = d.ermued_sigma_s0_max[q], out->s0min[q] = d.ermued_sigma_s0_min[q];
  }
  out->beton = d.ermued_beton[0];
  out->cd_min = d.sigma_cd_min[0], out->cd_max = d.sigma_cd_max[0];
  // The engine gives this limit in thousandths, so 1000 becomes 1.0. If it gives none, the default
  // 1.0 remains.
  if (d.ermued_beton_w4[0] > 0.001) out->beton_grenze = d.ermued_beton_w4[0] * 0.001;
  if (g.shear_fatigue) {
    out->asw = d.ermued_schub[0];
    out->sw_max = d.ermued_schub_w1[0], out->sw_min = d.ermued_schub_w2[0];
  }
  return 0;
}

// Of the runs about the two axes the more unfavourable, per layer, for the
// concrete and for the stirrups; a failure of either wins.
Stbfr15_Ermuedungslauf Stbfr15_Ungunst(const Stbfr15_Ermuedungslauf& a, const Stbfr15_Ermuedungslauf& b) {
  // An axis that was not run must not take part in the comparison: its zeros and its basic
  // stirrups are no findings. If neither ran, the neutral first run is returned.
  if (!b.ran) return a;
  if (!a.ran) return b;
  Stbfr15_Ermuedungslauf r = a;
  r.rc = a.rc != 0 ? a.rc : b.rc;
  // Each layer is decided on its own. A failure wins; otherwise the larger increase does, so 3.5
  // beats 2.0 cm². If the increases differ by less than 0.001, as when neither axis needs more
  // steel, the larger stress range decides.
  for (int q = 0; q < 2; ++q) {
    bool take_b;
    if (a.inc[q] < -0.1)
      take_b = false;
    else if (b.inc[q] < -0.1)
      take_b = true;
    else if (std::fabs(b.inc[q] - a.inc[q]) < 0.001)
      take_b = b.smax[q] - b.smin[q] > a.smax[q] - a.smin[q];
    else
      take_b = b.inc[q] > a.inc[q];
    if (!take_b) continue;
    r.inc[q] = b.inc[q];
    // The stresses come from the same axis as the increase they belong to. Mixing the maximum of
    // one axis with the minimum of the other would give a range that no run produced.
    r.smax[q] = b.smax[q], r.smin[q] = b.smin[q], r.s0max[q] = b.s0max[q], r.s0min[q] = b.s0min[q];
  }
  if (a.beton > -0.1 && (b.beton < -0.1 || b.beton > a.beton))
    r.beton = b.beton, r.cd_min = b.cd_min, r.cd_max = b.cd_max, r.beton_grenze = b.beton_grenze;
  if (a.asw > -0.1 && (b.asw < -0.1 || b.asw > a.asw)) r.asw = b.asw;
  // The stress pair follows the larger range and is chosen independently of the stirrup area, so
  // the two may stem from different axes.
  if (std::fabs(b.sw_max - b.sw_min) > std::fabs(r.sw_max - r.sw_min)) r.sw_max = b.sw_max, r.sw_min = b.sw_min;
  return r;
}

// A stress in the fatigue texts: negative ones in brackets.
struct Stbfr15_Klammer {
  const char* auf;
  double v;
  const char* zu;
};
// Converts kN/m² to MN/m² and keeps the sign inside the brackets: -31830 is printed as (-31.83).
// The callers use v for the stress range, so a change from compression to tension adds both
// amounts.
Stbfr15_Klammer Stbfr15_Spannung(double kn_m2) {
  const double v = kn_m2 * 0.001;
  return v < 0.0 ? Stbfr15_Klammer{"(", v, ")"} : Stbfr15_Klammer{"", v, ""};
}

// The text block of the fatigue check after its states.
void Stbfr15_Ermuedung_Text(const Stbfr15_Gebrauch& g, const Stbfr15_Ermuedungslauf& e, bool failed) {
  FILE* out = g.out;
  if (!out) return;
  const Calc15_Daten& d = *g.d;
  const char* ind = g.ind;
  const bool ring = g.Ri > 0.001;
  // DIN 1045 (7.88) checks the fatigue of working loads: a serviceability check.
  if (g.alt) {
    Print_Protokoll_Titel(out, Stbfr15_Einachsig(g.member_kind) ? "Einachsiger Gebrauchsfähigkeitsnachweis:"
                                                                : "Gebrauchsfähigkeitsnachweis:");
  } else {
    Print_Protokoll_Titel(out, Stbfr15_Einachsig(g.member_kind) ? "Einachsiger Tragfähigkeitsnachweis:"
                                                                : "Tragfähigkeitsnachweis:");
    std::fprintf(out, "%sMaterialsicherheitsbeiwerte:  %s╬\\c,fat╬r = %.2f,  %s╬\\s,fat╬r = %.2f\n", ind, "└",
                 g.gamma_c_fat, "└", g.gamma_s_fat);
  }
  Print_Protokoll_Titel(out, "Eingangsbewehrung:");
  if (!g.kreis) {
    std::fprintf(out, "%sA╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r", ind, g.test[1], g.test[0]);
  } else {
    std::fprintf(out, "%sA╬\\s0a╬r = %.2f cm╬/2╬r", ind, g.test[0]);
    if (ring) std::fprintf(out, ",  A╬\\s0i╬r = %.2f cm╬/2╬r", g.test[1]);
  }
  if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
  if (g.asw_basic > 0.01) std::fprintf(out, ",  a╬\\sb0╬r = %.2f cm╬/2╬r/m", g.asw_basic);
  std::fputs("\n", out);
  if (g.Stahl()) {
    // The permitted range is divided by the partial factor: 180 MN/m² at a factor of 1.15 leaves
    // 156.52 MN/m².
    const double limit = Stbfr15_Code(g, 56) / g.gamma_s_fat;
    if (!g.alt) {
      Print_Protokoll_Titel(out, "Ermüdungsnachweis für Stahl:");
      std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\s,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    }
    Print_Protokoll_Titel(out, "Maximale Stahlspannungsdifferenz:");
    // The layers in their order: outer and inner, or the upper and the lower face.
    const char* layer[2] = {"a", "i"};
    int lagen = ring ? 2 : 1, lage[2] = {0, 1};
    // By faces index 0 is the lower and index 1 the upper face, but the upper is printed first;
    // lage holds this print order and layer the letter belonging to each index.
    if (!g.kreis) layer[0] = "u", layer[1] = "o", lagen = 2, lage[0] = 1, lage[1] = 0;
    std::fprintf(out, "%saus Eingangsbew.:    ", ind);
    for (int i = 0; i < lagen; ++i) {
      const int q = lage[i];
      const Stbfr15_Klammer o = Stbfr15_Spannung(e.s0max[q]), u = Stbfr15_Spannung(e.s0min[q]);
      std::fprintf(out, "%s%s%s╬\\0%s╬r = %s%.2f%s - %s%.2f%s = %.2f MN/m╬/2╬r", i ? ",  " : "", "ú", "╠", layer[q],
                   o.auf, o.v, o.zu, u.auf, u.v, u.zu, o.v - u.v);
    }
    std::fputs("\n", out);
    const bool increased = e.inc[0] > 0.001 || ((ring || !g.kreis) && e.inc[1] > 0.001);
    // failed stands for the outcome of the engine run alone. If just the concrete utilisation is
    // exceeded, the steel block is still printed in full.
    if (failed) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else if (increased) {
      std::fprintf(out, "%saus erf. Bewehrung:  ", ind);
      for (int i = 0; i < lagen; ++i) {
        const int q = lage[i];
        const Stbfr15_Klammer o = Stbfr15_Spannung(e.smax[q]), u = Stbfr15_Spannung(e.smin[q]);
        const double range = o.v - u.v;
        std::fprintf(out, "%s%s%s╬\\%s╬r = %s%.2f%s - %s%.2f%s = ", i ? ",  " : "", "ú", "╠", layer[q], o.auf, o.v,
                     o.zu, u.auf, u.v, u.zu);
        // With two layers the line lists the ranges without the limit; for a single layer there is
        // room to compare the range with it directly.
        if (ring || !g.kreis)
          std::fprintf(out, "%.2f MN/m╬/2╬r", range);
        else
          std::fprintf(out, "%.2f %s %.2f MN/m╬/2╬r", range,
                       Oli_Compare_Text(static_cast<float>(range), static_cast<float>(limit)), limit);
      }
      std::fputs("\n", out);
      Print_Protokoll_Titel(out, "Bewehrungszuwachs:");
      if (!g.kreis) {
        std::fprintf(out, "%s%sA╬\\sso╬r = %.2f cm╬/2╬r,  %sA╬\\ssu╬r = %.2f cm╬/2╬r", ind, "ú",
                     std::max(e.inc[1], 0.0), "ú", std::max(e.inc[0], 0.0));
      } else {
        std::fprintf(out, "%s%sA╬\\ssa╬r = %.2f cm╬/2╬r", ind, "ú", std::max(e.inc[0], 0.0));
        if (ring) std::fprintf(out, ",  %sA╬\\ssi╬r = %.2f cm╬/2╬r", "ú", std::max(e.inc[1], 0.0));
      }
      std::fputs("\n", out);
      Print_Protokoll_Titel(out, "Bewehrung:");
      const double total[2] = {g.test[0] + std::max(e.inc[0], 0.0),
                               ring || !g.kreis ? g.test[1] + std::max(e.inc[1], 0.0) : 0.0};
      if (!g.kreis)
        std::fprintf(out, "%sA╬\\sso╬r = %.2f cm╬/2╬r,  A╬\\ssu╬r = %.2f cm╬/2╬r", ind, total[1], total[0]);
      else if (ring)
        std::fprintf(out, "%sA╬\\ssa╬r = = %.2f cm╬/2╬r,  A╬\\ssi╬r = %.2f cm╬/2╬r", ind, total[0], total[1]);
      else
        std::fprintf(out, "%sA╬\\ssa╬r = %.2f cm╬/2╬r", ind, total[0]);
      const double ratio = (total[0] + total[1]) / g.ac_cm2 * 100.0;
      if (ratio > g.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", ratio);
      std::fputs("\n", out);
    }
  }
  if (g.shear_fatigue) {
    const double limit = Stbfr15_Code(g, 210) / g.gamma_s_fat;
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für die Querkraftbewehrung:");
    std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\sv,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    if (g.asw_basic > 0.01) {
      Print_Protokoll_Titel(out, "Maximale Spannungsdifferenz in MN/m╬/2╬r:");
      std::fprintf(out, "%saus %s:  ", ind, e.asw > g.asw_basic ? "erf. Bewehrung" : "Eingangsbew.");
      // The stirrup stresses arrive in MN/m², whereas Stbfr15_Spannung expects kN/m²; the factor
      // 1000 cancels its conversion.
      const Stbfr15_Klammer o = Stbfr15_Spannung(e.sw_max * 1000.0), u = Stbfr15_Spannung(e.sw_min * 1000.0);
      const double range = o.v - u.v;
      std::fprintf(out, "%s%s╬\\v╬r = %s%.2f%s - %s%.2f%s = %.2f %s %.2f\n", "ú", "╠", o.auf, o.v, o.zu, u.auf, u.v, u.zu,
                   range, Oli_Compare_Text(static_cast<float>(range), static_cast<float>(limit)), limit);
    } else {
      std::fprintf(out, "%sEingangsbewehrung nicht vorhanden\n", ind);
    }
    if (e.asw < -0.1) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else if (e.asw > g.asw_basic + 0.001) {
      Print_Protokoll_Titel(out, "Bewehrungszuwachs in cm╬/2╬r/m:");
      std::fprintf(out, "%s%sa╬\\sQ╬r = %.2f\n", ind, "ú", e.asw - g.asw_basic);
    }
    Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r/m:");
    std::fprintf(out, "%sa╬\\sQ╬r = %.2f\n", ind, e.asw);
  }
  if (g.Beton()) {
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für Beton:");
    std::fprintf(out, "%sMaterialgrenzwert: f╬\\cd,fat╬r = %.2lf MN/m╬/2╬r\n", ind, d.f_cd_fat);
    Print_Protokoll_Titel(out, "Obere bzw. untere Betondruckspannung:");
    // If the upper and lower concrete stress coincide, there is no alternating stress, and a zero
    // line takes the place of the utilisation.
    if (std::fabs(e.cd_max - e.cd_min) > 0.001) {
      std::fprintf(out, "%s%s╬\\cd,min%s╬r = %.2f N/mm╬/2╬r,  %s╬\\cd,max%s╬r = %.2f N/mm╬/2╬r", ind, "╠", ",equ",
                   e.cd_min, "╠", ",equ", e.cd_max);
      // Within 0.01 of its limit the utilisation shows as the limit.
      double u = e.beton;
      if (std::fabs(u - e.beton_grenze) < 0.01) u = e.beton_grenze;
      std::fprintf(out, "  %s  U╬\\c╬r = %.2f %s %.2f%s", "ê", u,
                   Oli_Compare_Text(static_cast<float>(u), static_cast<float>(e.beton_grenze)), e.beton_grenze, "");
      std::fputs(e.beton > e.beton_grenze ? " ╬b!!╬r\n" : "\n", out);
    } else {
      std::fprintf(out, "%s%s%s╬\\cd%s╬r = 0.0╬r\n", ind, "ú", "╠", ",equ");
    }
  }
}

}  // namespace

// The fatigue check (kind 3) of a circle or ring: the states not yet
// checked, one engine run with N, My (and Vz) and one with N, Mz (and Vy),
// each with two loads at least; per layer the more unfavourable result.
// 0, 1 when a state failed, 6 memory, or the engine's user abort.
int Stbfr15_Ermuedungspass(Stbfr15_Gebrauch& g) {
  ResultStateList* list = g.list;
  std::vector<int> index;
  std::vector<Stbfr15_Schwinglast> axis[2];
  for (int i = 0; i < list->count; ++i) {
    const ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.forces || !st.result || (st.flags->bits & 0x8u) ||
        !Is_Stb_Zustand_Relevant(&st, g.kind, g.member_kind))
      continue;
    // The state is listed before its forces are examined. A state without forces adds no load to
    // either axis, yet it still receives the common result and its bit.
    index.push_back(i);
    const double* f = st.forces;
    const double N = Stb_Kraft(f[0]), My = Stb_Kraft(f[4]), Mz = Stb_Kraft(f[5]);
    double Vz = g.shear_fatigue ? Stb_Kraft(f[2]) : 0.0;
    const double Vy = g.shear_fatigue ? Stb_Kraft(f[1]) : 0.0;
    // The correction depends on My and N and is added to the shear force Vz alone. It enters the
    // engine's loads but not the printed line, which shows the state's own shear force.
    if (g.shear_fatigue && g.korrektur) Vz = Stb_Kraft(Vz + g.korrektur(My, N));
    // Loads that are zero throughout are left out and do not count towards the two that a run
    // needs: a single loaded state beside an empty one gives no fatigue run.
    if (N != 0.0 || My != 0.0 || Vz != 0.0) axis[0].push_back({N, My, Vz});
    // Beam-like members and the pile are checked about their second axis too.
    if (Stbfr15_Einachsig(g.member_kind) && (N != 0.0 || Mz != 0.0 || Vy != 0.0)) axis[1].push_back({N, Mz, Vy});
  }
  if (index.empty()) return 0;
  Stbfr15_Ermuedungslauf run[2];
  // The second axis stays empty for members without a check about it; its run then returns at once
  // with ran still false. On an abort or lack of memory the function leaves before any state is
  // written.
  for (int a = 0; a < 2; ++a) {
    const int rc = Stbfr15_Ermuedung_Lauf(g, axis[a], &run[a]);
    if (rc < 0) return rc;
    if (rc > 0) return Set_Stb_Fehlerstatus(6, list, g.kind, g.member_kind);
  }
  const Stbfr15_Ermuedungslauf e = Stbfr15_Ungunst(run[0], run[1]);
  const bool ring = g.Ri > 0.001;
  const bool run_failed = e.rc != 0 || e.inc[0] < -0.1;
  int result = 0;
  // The stress range belongs to the set of loads and not to a single one, so all listed states
  // receive the same result e. In contrast to the crack and stress checks, no state is set back
  // for not governing.
  for (int i : index) {
    ResultState& st = list->states[i];
    double* r = st.result;
    const double t[2] = {g.test[0], ring ? g.test[1] : 0.0};
    // Every state starts from the tested reinforcement with no increase. If the steel is not
    // checked or its design fails, these values and their ratio remain as the result.
    for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = g.kreis ? (q < 2 ? t[q] : 0.0) : g.test_q[q], r[5 + q] = 0.0;
    r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
    uint32_t& bits = st.flags->bits;
    bits |= 0x8u;
    // The concrete fails only above 1.001, so a utilisation that reaches 1.0 apart from rounding
    // still passes. It makes the state fail even if the reinforcement could be designed.
    bool failed = run_failed || (g.Beton() && e.beton > 1.001);
    if (g.Stahl()) {
      bits |= 0x200u;
      if (e.inc[0] >= -0.1 && !g.kreis) {
        // By faces: the increases halved into the quarters, the lower
        // face's stresses into the first two slots of each group.
        double add[4];
        Stbfr15_Viertel(false, 0, std::max(e.inc[0], 0.0), std::max(e.inc[1], 0.0), add);
        for (int q = 0; q < 4; ++q) {
          const int f = q / 2;
          r[5 + q] = add[q];
          r[q] = g.test_q[q] + add[q];
          r[14 + q] = (e.smax[f] - e.smin[f]) * 0.001;
          r[19 + q] = e.smin[f] * 0.001;
          r[24 + q] = e.smax[f] * 0.001;
        }
        r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
      } else if (e.inc[0] >= -0.1) {
        for (int q = 0; q < 2; ++q) {
          // Range, minimum and maximum start at slots 14, 19 and 24. With 33.42 cm² under 100 and
          // 700 kN that is 179.53, 29.92 and 209.46 MN/m². Slots of layers that do not exist are
          // zeroed; slots 18, 23 and 28 between the groups are left for the concrete.
          const bool layer = q == 0 || ring;
          r[5 + q] = layer ? std::max(e.inc[q], 0.0) : 0.0;
          r[q] = t[q] + r[5 + q];
          r[14 + q] = layer ? (e.smax[q] - e.smin[q]) * 0.001 : 0.0;
          r[19 + q] = layer ? e.smin[q] * 0.001 : 0.0;
          r[24 + q] = layer ? e.smax[q] * 0.001 : 0.0;
          r[16 + q] = r[21 + q] = r[26 + q] = 0.0;
        }
        r[4] = (r[0] + r[1]) / g.ac_cm2 * 100.0;
      }
    }
    if (g.shear_fatigue) {
      bits |= 0x2u;
      r[29] = std::fabs(e.sw_max - e.sw_min);
      // A failed stirrup design is stored as -1 in both the required area and the increase, so
      // that it cannot be mistaken for a need of zero.
      r[30] = e.asw < -0.1 ? -1.0 : e.asw;
      r[31] = e.asw < -0.1 ? -1.0 : std::max(e.asw - g.asw_basic, 0.0);
      r[32] = g.asw_basic;
    }
    if (g.Beton()) {
      bits |= 0x400u;
      r[18] = e.beton;
      r[23] = e.cd_max;
      r[28] = e.cd_min;
    }
    if (failed) {
      bits |= 0x1a000080u;
    } else if (r[4] > g.rho_max - 0.001) {
      bits |= 0x19000080u;
      failed = true;
    }
    if (failed) result = 1;
    // After a control design the input stays visible and the rest is the increase.
    if (g.designed) {
      r[9] = g.input[0], r[10] = ring ? g.input[1] : 0.0, r[11] = r[12] = 0.0;
      if (!g.kreis)
        for (int q = 0; q < 4; ++q) r[9 + q] = g.in_q[q];
      // After a failure the increases are not derived from the entered reinforcement, because the
      // totals then hold no successful design.
      if (!failed)
        for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
    }
    if (!g.out) continue;
    Stbfr15_Kopf(g.point, st);
    // One line per axis with forces: the moment about it, the shear force across it.
    const double* f = st.forces;
    const double M[2] = {Stb_Kraft(f[4]), Stb_Kraft(f[5])}, V[2] = {Stb_Kraft(f[2]), Stb_Kraft(f[1])};
    const char* axes[2] = {"┴", "Ë"};
    // Counts the lines printed for this state: the first gets the title, a second gets blanks of
    // the same width so that its forces stand below those of the first. A state without any force
    // prints no line.
    int rows = 0;
    for (int a = 0; a < (Stbfr15_Einachsig(g.member_kind) ? 2 : 1); ++a) {
      if (Stb_Kraft(f[0]) == 0.0 && M[a] == 0.0 && V[a] == 0.0) continue;
      std::fprintf(g.out, "%s%s", g.ind, rows++ ? "                        " : "Nachweisschnittgrößen:  ");
      const char* ed = g.alt ? "" : "Ed";
      std::fprintf(g.out, "N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm  (%c╬\\%s%s╬r = %.2f kN)\n", ed, Stb_Kraft(f[0]),
                   axes[a], ed, M[a], g.alt ? 'Q' : 'V', axes[1 - a], ed, V[a]);
    }
  }
  // One text block for all states, since they share one result. It receives run_failed and not the
  // outcome of a single state, which may also have failed by the concrete or by the ratio.
  Stbfr15_Ermuedung_Text(g, e, run_failed);
  if (g.out) std::fputs("\n", g.out);
  return result;
}

}  // namespace stbfr15_internal
