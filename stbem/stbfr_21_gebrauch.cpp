// The biaxial driver's crack, stress and fatigue checks.
#include "stbem/stbfr_21_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "itools/olipict.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "platform/vukmsg.h"
#include "stbem/bemoli.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_21.h"

namespace stbfr21_internal {

namespace {

// The check settings of the record for the evaluation.
void Stbfr21_Pruefungen(const Stbfr21_Lauf& k) {
  Calc21_Daten& d = *k.d;
  const int* s = k.s;
  // The record is reused from run to run, so all three check switches are cleared first. Kind 2
  // then turns on the crack check and kind 4 the stress check; any other kind leaves them all off.
  d.riss = d.ermuedung = d.spannung = 0;
  if (k.kind == 2) {
    d.riss = 1;
    d.riss_verfahren = s[0];
    int mode = 2;
    if (k.neu) {
      const int c = Stbfr21_Code_Int(k, 100);
      // The code value folds two families into one mode: 1 to 3 become 0 to 2, and 11 to 13 also
      // become 0 to 2, with c > 3 noting the second family in riss_zwang_aussen. Without s[2] the
      // mode stays 2.
      if (s[2]) mode = c < 4 ? c - 1 : c - 11;
      d.riss_zwang_aussen = c > 3;
      // With f60 set, member 4 gets this check whatever its settings say, and other members follow
      // s[3]. Without f60, s[3] only opens the gate and code value 117 decides.
      d.riss_rechnerisch = (k.f60 && k.member == 4) ? 1 : k.f60 ? s[3] : (s[3] ? Stbfr21_Code_Int(k, 117) : 0);
    } else {
      // This branch reads the row directly, at indexes one below the numbers used in the branch
      // above (99 against 100, 116 against 117). The settings in s play no part here apart from
      // s[0].
      mode = static_cast<int>(k.row[99]) - 1;
      d.riss_zwang_aussen = 0;
      d.riss_rechnerisch = static_cast<int>(k.row[116]);
    }
    // The engine field counts the first two modes the other way round, so 0 and 1 swap while 2
    // stays. A code value of 1 thus gives mode 0 and ends as 1. Later code treats values below 2
    // as asking for minimum reinforcement.
    if (mode == 0 || mode == 1) mode = 1 - mode;
    d.riss_mindest = mode;
    d.riss_langsam = Stbfr21_Code_Int(k, 150);
    d.riss_klasse = Stbfr21_Code_Int(k, 39);
    d.riss_verbund = Stbfr21_Code_Int(k, 40);
    // The code values do not follow the group order, so this table maps them: group 0 takes 62,
    // group 1 takes 63, group 2 takes 61 and group 3 takes 60. Groups past the fourth keep the
    // diameter they have.
    const int ds[4] = {62, 63, 61, 60};
    for (int g = 0; g < 4 && g < k.n_gruppen; ++g) d.gruppen[g].ds = Stbfr21_Code(k, ds[g]);
    d.riss_wk = Stbfr21_Code(k, 59);
    const double ktf = Stbfr21_Code(k, 103);
    // A value below 0.001 counts as not given and becomes 1.0, since a factor of zero would cancel
    // whatever it multiplies.
    d.riss_ktf = ktf < 0.001 ? 1.0 : ktf;
    // Must follow the ktf line, because ktf is the lower bound here: with 0 from code value 178
    // and a ktf of 0.8, kf becomes 0.8.
    d.riss_kf = std::max(Stbfr21_Code(k, 178), d.riss_ktf);
    d.riss_fct_min = k.member == 6 && k.point->pile ? k.point->pile->min_tensile : 0;
    d.riss_lastdauer = Stbfr21_Code_Int(k, 138);
    d.riss_iteration = 1;
  } else if (k.kind == 4) {
    d.spannung = 1;
    d.spannung_stahl = s[1];
    d.spannung_beton = s[0];
    d.spannung_linear = d.spannung_stahlfaktor = 0;
    d.spannung_stahl_absolut = d.spannung_beton_absolut = d.spannung_iteration = 1;
    // Both limits are stored as magnitudes, so the sign of the code value does not matter. Later
    // comparisons therefore negate the concrete stress, which is negative in compression.
    d.spannung_grenze_stahl = s[1] ? std::fabs(Stbfr21_Code(k, 58)) : 0.0;
    d.spannung_grenze_beton = s[0] ? std::fabs(Stbfr21_Code(k, 57)) : 0.0;
  }
}

// The loads of the listed states (N, My, Mz scaled; nothing else).
void Stbfr21_Gebrauchslasten(Stbfr21_Lauf& k, const std::vector<int>& index) {
  Calc21_Daten& d = *k.d;
  // Load case j always belongs to state index[j]. The result loops rely on this pairing when the
  // engine names a governing load case by its number. The caller must have allocated at least
  // index.size() load cases.
  for (size_t j = 0; j < index.size(); ++j) {
    const double* f = k.list->states[index[j]].forces;
    Calc21_Lastfall& l = d.lastfaelle[j];
    // Clearing the whole load case drops values of an earlier run, such as the shear forces in
    // w[9] and w[10]. Those must therefore be filled in after this function, never before.
    l = Calc21_Lastfall{};
    l.w[0] = k.last_faktor;
    l.w[1] = Stb_Kraft(k.f * f[0]);
    l.w[2] = Stb_Kraft(k.f * f[4]);
    l.w[3] = Stb_Kraft(k.f * f[5]);
  }
  d.n_lastfaelle = static_cast<int>(index.size());
  d.momentenbezug = 1;
}

}  // namespace

// Crack or stress check per origin of the states. Returns 0, 1 when a
// state failed, a memory error code, or the engine's user abort.
int Stbfr21_Gebrauchspass(Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g) {
  Calc21_Daten& d = *k.d;
  ResultStateList* list = k.list;
  FILE* out = k.out;
  const char* ind = k.ind;
  const bool crack = k.kind == 2;
  // Column of gruppen_ergebnis that holds the reinforcement increase: 3 for the crack check, 5 for
  // the stress check. The fatigue pass reads column 4.
  const int word = crack ? 3 : 5;
  const int n4 = std::min(k.n_gruppen, 4);
  auto offen = [&](const ResultState& st) { return Stbfr21_Offen(k, st) && st.origin; };
  int result = 0;
  // Each turn takes the first open state, gathers the open states sharing its origin and runs the
  // engine once for them. The loop ends only when no open state with an origin is left, so
  // handling a state below must also stop it from counting as open; otherwise the same origin
  // would be picked again without end.
  for (;;) {
    int first = -1;
    for (int i = 0; i < list->count && first < 0; ++i)
      if (offen(list->states[i])) first = i;
    if (first < 0) break;
    const void* origin = list->states[first].origin;
    std::vector<int> index;
    // Starting at first is enough, because the search above has already found no open state before
    // it.
    for (int i = first; i < list->count; ++i)
      if (offen(list->states[i]) && list->states[i].origin == origin) index.push_back(i);
    const int n = static_cast<int>(index.size());
    if (Calc21_Alloc_Lastfaelle(&d.lastfaelle, n) > 0 || Calc21_Alloc_Ergebnisse(&d.ergebnisse, n) > 0) {
      Stb_Abbruch(k.abbruch, " Abbruch: Speicherfehler bei den Lasten oder Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, k.kind, k.member);
    }
    Stbfr21_Gebrauchslasten(k, index);
    d.art = 4;
    d.schub = 0;
    // Only four tested values exist, so groups from the fifth on keep the as_min already in the
    // record.
    for (int q = 0; q < k.n_gruppen; ++q) d.gruppen[q].as_min = q < 4 ? g.test[q] : d.gruppen[q].as_min;
    d.as_schub_vorhanden = k.asb0;
    Get_Calc21_Modul()->variante = 2;
    Stbfr21_Pruefungen(k);
    const int rc = Calc21_Nachweis(&d, nullptr, nullptr);
    // A negative code is the user abort. It leaves at once, so the states of this origin get no
    // results, while origins handled earlier keep theirs.
    if (rc < 0) return rc;
    double inc[4] = {}, asr[4] = {};
    for (int q = 0; q < n4; ++q) {
      inc[q] = d.gruppen_ergebnis[q][word];
      asr[q] = d.gruppen_ergebnis[q][kC21GRissMindest];
    }
    // A clearly negative increase in the first group marks a run without a solution. The margin of
    // 0.1 keeps a tiny negative rounding remainder from being taken for that mark.
    const bool run_failed = rc != 0 || inc[0] < -0.1;
    const double sigma_c = d.ergebnis[kC21ErgBetonSpannung] * 0.001;
    // Compression is negative, so the sign is turned before comparing. With a limit of 18.0, a
    // stress of -18.5 exceeds it by 0.5 and fails, while -18.005 stays within the tolerance of
    // 0.01.
    const bool concrete_failed = !crack && d.spannung_beton && -sigma_c - d.spannung_grenze_beton > 0.01;
    const bool method_min = crack && d.riss_mindest < 2;
    // The steel-stress check of both standards; its limit diameters go
    // into the slots under the new norms only.
    const bool stress_check = crack && d.riss_rechnerisch;
    const bool limit_slots = stress_check && k.neu;
    bool group_failed = false;
    for (int j = 0; j < n; ++j) {
      ResultState& st = list->states[index[j]];
      double* r = st.result;
      uint32_t& bits = st.flags->bits;
      // Result slots 0 to 3 hold the total reinforcement and 9 to 12 the input it is measured
      // against. Both start from the tested values, so a failed state still shows what was tested.
      // Slots of missing groups become 0.
      for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = q < n4 ? g.test[q] : 0.0;
      bool failed = false;
      Stb_Gebrauch_Bits(bits, crack, crack ? method_min : d.spannung_stahl != 0,
                        crack ? stress_check : d.spannung_beton != 0);
      if (run_failed || concrete_failed) {
        if (crack) {
          // In the crack check -1 marks a value that could not be determined, to keep it apart
          // from a real zero. Only the slots of checks that were asked for are touched.
          if (method_min) r[14] = r[15] = r[16] = r[17] = -1.0;
          if (limit_slots) r[18] = r[19] = r[20] = r[21] = -1.0;
          bits |= 0x1c000080u;
        } else {
          if (d.spannung_stahl && run_failed) r[14] = r[15] = r[16] = r[17] = 0.0;
          if (d.spannung_beton) r[18] = 0.0;
          bits |= 0x1e000080u;
        }
        failed = true;
      } else {
        // Negative remainders are cut to 0 before the increase is added, so the total never falls
        // below the tested value. With 10.0 tested and an increase of 2.5, slot 0 becomes 12.5,
        // slot 5 is 2.5 and slot 9 stays 10.0.
        for (int q = 0; q < 4; ++q) r[5 + q] = q < n4 ? std::max(inc[q], 0.0) : 0.0;
        for (int q = 0; q < 4; ++q) r[q] += r[5 + q];
        r[4] = Stbfr21_Quote(k, r);
        if (crack && method_min)
          for (int q = 0; q < 4; ++q) r[14 + q] = q < n4 ? asr[q] : 0.0;
        // Reaching the maximum ratio already counts as failure: with a maximum of 9.0, anything
        // above 8.999 fails. Because of the else chain, such a state gets neither limit diameters
        // nor stresses.
        if (r[4] > k.rho_max - 0.001) {
          bits |= 0x19000080u;
          failed = true;
        } else if (limit_slots) {
          // With practically no steel stress there is nothing to derive a limit diameter from, so
          // the given diameter is shown instead. The printed table below uses the same rule.
          for (int q = 0; q < 4; ++q)
            r[18 + q] = q >= n4                                  ? 0.0
                        : d.gruppen_ergebnis2[q][0] > 0.001 ? d.gruppen_ergebnis2[q][1]
                                                                 : d.gruppen[q].ds;
        } else if (!crack) {
          if (d.spannung_stahl)
            for (int q = 0; q < 4; ++q) {
              const double* b = d.gruppen_ergebnis2[q];
              const double a = b[kC21G2Smax], c = b[kC21G2Smin];
              // The stress with the larger magnitude is kept together with its sign: 120000 and
              // -250000 give -250.00 after scaling. On equal magnitude the maximum wins.
              r[14 + q] = q < n4 ? (std::fabs(a) >= std::fabs(c) ? a : c) * 0.001 : 0.0;
            }
          if (d.spannung_beton) r[18] = sigma_c;
        }
      }
      // A state that governs no group shows what was tested.
      bool governs = false;
      const int slot = crack ? kC21G2RissIndex : kC21G2SpannungIndex;
      // The engine stores the number of the governing load case per group, and j is that number
      // for this state. One governed group is enough for the state to keep the increased
      // reinforcement.
      for (int q = 0; q < n4; ++q) governs = governs || static_cast<int>(d.gruppen_ergebnis2[q][slot]) == j;
      if (!governs && !failed && !(inc[0] < -0.1)) {
        for (int q = 0; q < 4; ++q) r[q] = r[9 + q];
        r[4] = 0.0;
      }
      // When the tested bars came from a control design, the increase is reported against the
      // user's own input instead. With 8.0 entered, 10.0 tested and 12.5 required, slot 9 becomes
      // 8.0 and slot 5 becomes 4.5. This must come after the fallback above, which still needs the
      // tested values in slots 9 to 12.
      if (g.designed) {
        for (int q = 0; q < 4; ++q) r[9 + q] = q < n4 ? k.as_in[q] : 0.0;
        if (!failed)
          for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
      }
      group_failed = group_failed || failed;
      Stbfr21_Kopf(k, st);
      if (out) {
        const char* sfx = k.neu ? "Ed" : "";
        double F[6];
        Stbfr21_Kraefte(k, st, F);
        std::fprintf(out, "%sNachweisschnittgrößen:  N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm\n",
                     ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
      }
    }
    if (out) {
      Print_Protokoll_Titel(out, "Zweiachsiger Gebrauchsfähigkeitsnachweis:");
      Print_Protokoll_Titel(out, "Eingangsbewehrung in cm╬/2╬r╬b:");
      std::fputs(ind, out);
      Stbfr21_Gruppenzeile(k, "s0", g.test, n4, false);
      if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
      std::fputs("\n", out);
      bool increased = false;
      // Increases up to 0.001 count as rounding. This flag decides whether the protocol shows a
      // second set of values for the required reinforcement, and which index the crack lines
      // carry.
      for (int q = 0; q < n4; ++q) increased = increased || inc[q] > 0.001;
      const char* tag = crack ? (increased ? "r" : "0") : "╠";
      if (crack) {
        if (method_min) {
          Print_Protokoll_Titel(out, "Mindestbewehrung (Zwang) in cm╬/2╬r/m:");
          bool neg = false;
          // One negative value is enough to replace the whole line by the text that the minimum
          // reinforcement cannot be determined.
          for (int q = 0; q < n4; ++q) neg = neg || asr[q] < 0.0;
          if (neg) {
            std::fprintf(out, "%smin A╬\\sr╬r nicht ermittelbar !\n", ind);
          } else {
            std::fputs(ind, out);
            for (int q = 0; q < n4; ++q) std::fprintf(out, "%smin A╬\\sr%d╬r = %.2f", q ? ",  " : "", q + 1, asr[q]);
            std::fputs("\n", out);
          }
        }
        // This table is printed for both standards, although the limit diameters reach the result
        // slots only under the new norms.
        if (stress_check && !run_failed) {
          const char* pre = increased ? "infolge A╬\\s" : "";
          Print_Protokoll_Titel(out, "Maximale Stahlspannungen in MN/m╬/2╬r:");
          std::fprintf(out, "%s%s%s%s", ind, pre, increased ? tag : "",
                       increased ? "╬r:  " : "");
          for (int q = 0; q < n4; ++q)
            std::fprintf(out, "%s%s╬\\r%d╬r = %.2f", q ? ",  " : "", "╠", q + 1, d.gruppen_ergebnis2[q][0]);
          std::fputs("\n", out);
          Print_Protokoll_Titel(out, "Grenzdurchmesser in mm:");
          std::fprintf(out, "%s%s%s%s", ind, pre, increased ? tag : "",
                       increased ? "╬r:  " : "");
          for (int q = 0; q < n4; ++q) {
            const double lim = d.gruppen_ergebnis2[q][0] > 0.001 ? d.gruppen_ergebnis2[q][1] : d.gruppen[q].ds;
            std::fprintf(out, "%slim d╬\\sr%d╬r = %.1f %s %.0f", q ? ",  " : "", q + 1, lim,
                         Oli_Compare_Text_Ge(static_cast<float>(lim), static_cast<float>(d.gruppen[q].ds)),
                         d.gruppen[q].ds);
          }
          std::fputs("\n", out);
        }
      } else {
        Print_Protokoll_Titel(out, "Maximale Stahlzugspannungen, minimale Betondruckspannungen in MN/m╬/2╬r:");
        std::fprintf(out, "%saus Eingangsbew.:  ", ind);
        // These columns hold the stresses under the input reinforcement, kept apart from those
        // after the increase. The second line, with the comparison against the limits, follows
        // only when bars were added.
        for (int q = 0; q < n4; ++q)
          std::fprintf(out, "%s%s╬\\s0%d╬r = %.2f", q ? ",  " : "", "╠", q + 1,
                       d.gruppen_ergebnis2[q][kC21G2SmaxErst] * 0.001);
        std::fprintf(out, ",  %s╬\\c0╬r = %.2f\n", "╠", d.ergebnis[kC21ErgBetonSpannung1] * 0.001);
        if (!run_failed && increased) {
          std::fprintf(out, "%saus erf. Bewehrung:  ", ind);
          if (d.spannung_stahl) {
            for (int q = 0; q < n4; ++q) {
              const double sg = d.gruppen_ergebnis2[q][kC21G2Smax] * 0.001;
              std::fprintf(out, "%s%s╬\\s%d╬r = %.2f %s %.1f", q ? ",  " : "", "╠", q + 1, sg,
                           Oli_Compare_Text(static_cast<float>(sg), static_cast<float>(d.spannung_grenze_stahl)),
                           d.spannung_grenze_stahl);
            }
            std::fputs("\n", out);
            if (d.spannung_beton) std::fprintf(out, "%s                     ", ind);
          }
          // The limit is negated for print, because the stress is shown negative in compression.
          // That turns the comparison round: the stress is acceptable when it is greater than or
          // equal to the negative limit.
          if (d.spannung_beton)
            std::fprintf(out, "%s╬\\c╬r = %.2f %s %.1f\n", "╠", sigma_c,
                         Oli_Compare_Text_Ge(static_cast<float>(sigma_c), static_cast<float>(-d.spannung_grenze_beton)),
                         -d.spannung_grenze_beton);
        }
      }
      if (run_failed) {
        Print_Protokoll_Titel(out, "Fehler !");
      } else if (increased) {
        Print_Protokoll_Titel(out, crack ? "Bewehrungszuwachs:" : "Bewehrungszuwachs in cm╬/2╬r:");
        std::fputs(ind, out);
        for (int q = 0; q < n4; ++q)
          std::fprintf(out, "%s%sA╬\\s%s%d╬r = %.2f%s", q ? ",  " : "", "ú", tag, q + 1, std::max(inc[q], 0.0),
                       crack ? " cm╬/2╬r" : "");
        std::fputs("\n", out);
        Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r:");
        std::fputs(ind, out);
        double sum = 0.0;
        for (int q = 0; q < n4; ++q) {
          const double v = g.test[q] + std::max(inc[q], 0.0);
          sum += v;
          std::fprintf(out, "%sA╬\\s%s%d╬r = %.2f", q ? ",  " : "", tag, q + 1, v);
        }
        // The factor 0.01 turns cm² over m² into percent: 45 cm² in a section of 0.25 m² gives 45
        // * 0.01 / 0.25 = 1.8 %.
        if (sum * 0.01 / k.A > k.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", sum * 0.01 / k.A);
        std::fputs("\n", out);
      }
      std::fputs("\n", out);
    }
    result = group_failed ? 1 : rc;
  }
  return result;
}

namespace {

// The stirrups of the fatigue check: required [cm²/m] (−1 not
// determinable), the upper and lower stress of both directions [MN/m²].
struct Stbfr21_Buegel {
  double erf;
  // Upper then lower stress of the Z values, followed by upper then lower of the Y values. The
  // text output steps from one pair to the other by moving a pointer two places, so this order
  // must stay.
  double paare[4];
};

// A stress [MN/m²] as the fatigue lines show it: negative ones in brackets.
void Stbfr21_Klammer(FILE* out, double v) {
  if (v < 0.0)
    std::fprintf(out, "(%.2f)", v);
  else
    std::fprintf(out, "%.2f", v);
}

// "Δσ…1 = o - u = Δ" of groups 1 and 2, groups 3 and 4 on a second line
// under the first; limit > 0 adds the comparison with it.
void Stbfr21_Differenzen(const Stbfr21_Lauf& k, const char* tag, int oben, int unten, double limit,
                         const char* einzug) {
  const Calc21_Daten& d = *k.d;
  const int n4 = std::min(k.n_gruppen, 4);
  for (int q = 0; q < n4; ++q) {
    if (q == 2) std::fprintf(k.out, "\n%s%s", k.ind, einzug);
    else if (q) std::fputs(",  ", k.out);
    // oben and unten are column numbers, so one routine serves both the stresses from the input
    // reinforcement and those after the increase. An upper stress of 180 and a lower one of -20
    // print as 180.00 - (-20.00) = 200.00.
    const double o = d.gruppen_ergebnis2[q][oben] * 0.001, u = d.gruppen_ergebnis2[q][unten] * 0.001;
    std::fprintf(k.out, "%s%s╬\\%s%d╬r = ", "ú", "╠", tag, q + 1);
    Stbfr21_Klammer(k.out, o);
    std::fputs(" - ", k.out);
    Stbfr21_Klammer(k.out, u);
    std::fprintf(k.out, " = %.2f", o - u);
    if (limit > 0.0)
      std::fprintf(k.out, " %s %.2f", Oli_Compare_Text(static_cast<float>(o - u), static_cast<float>(limit)), limit);
  }
  std::fputs("\n", k.out);
}

// The fatigue texts after the states: input reinforcement, the checks of the
// longitudinal reinforcement and of the concrete.
void Stbfr21_Ermuedungstexte(const Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g, bool fehler,
                             const Stbfr21_Buegel* buegel) {
  // The texts read the engine's results straight from the record, so they must be written before
  // another run overwrites it. The fehler flag affects only the longitudinal part; the stirrup
  // part uses the mark in erf, and a null buegel skips it.
  const Calc21_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  const int n4 = std::min(k.n_gruppen, 4);
  Print_Protokoll_Titel(out, k.neu ? "Zweiachsiger Tragfähigkeitsnachweis:"
                                   : "Zweiachsiger Gebrauchsfähigkeitsnachweis:");
  if (k.neu)
    std::fprintf(out, "%sMaterialsicherheitsbeiwerte:  %s╬\\c,fat╬r = %.2f,  %s╬\\s,fat╬r = %.2f\n", ind, "└",
                 d.ermuedung_gamma_c, "└", d.ermuedung_gamma_s);
  Print_Protokoll_Titel(out, "Eingangsbewehrung in cm╬/2╬r╬b:");
  std::fputs(ind, out);
  // Unlike the stress lines, this one lists all groups: the first four from the tested values, the
  // rest from as_min. The bound at 0 prevents a negative count from turning into a huge vector
  // size.
  std::vector<double> input(static_cast<size_t>(std::max(k.n_gruppen, 0)));
  for (int q = 0; q < k.n_gruppen; ++q) input[static_cast<size_t>(q)] = q < 4 ? g.test[q] : d.gruppen[q].as_min;
  Stbfr21_Gruppenzeile(k, "s0", input.data(), k.n_gruppen, true);
  if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
  if (k.asb0 > 0.01) std::fprintf(out, ",  a╬\\sb0╬r = %.2f cm╬/2╬r/m", k.asb0);
  std::fputs("\n", out);
  // The longitudinal check always appears under the old norms; under the new ones only when s[1]
  // asks for it.
  if (!k.neu || k.s[1]) {
    double limit = k.neu ? d.schwingbreite_stahl : d.schwingbreite_alt;
    if (k.neu) {
      // Under the new norms the limit is the characteristic range divided by the steel factor, for
      // example 175 / 1.15 = 152.17. The guard leaves the limit undivided when the factor is
      // practically zero.
      if (d.ermuedung_gamma_s > 0.001) limit /= d.ermuedung_gamma_s;
      Print_Protokoll_Titel(out, "Ermüdungsnachweis für die Längsbewehrung:");
      std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\s,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    }
    Print_Protokoll_Titel(out, "Maximale Stahlspannungsdifferenz in MN/m╬/2╬r:");
    std::fprintf(out, "%saus Eingangsbew.:  ", ind);
    Stbfr21_Differenzen(k, "0", kC21G2ErmMaxErst, kC21G2ErmMinErst, 0.0, "                   ");
    bool increased = false;
    for (int q = 0; q < n4; ++q) increased = increased || d.gruppen_ergebnis[q][4] > 0.001;
    if (fehler) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else if (increased) {
      std::fprintf(out, "%saus erf. Bewehrung:  ", ind);
      Stbfr21_Differenzen(k, "", kC21G2ErmMax, kC21G2ErmMin, limit, "                     ");
      Print_Protokoll_Titel(out, "Bewehrungszuwachs in cm╬/2╬r:");
      std::fputs(ind, out);
      for (int q = 0; q < n4; ++q)
        std::fprintf(out, "%s%sA╬\\s%s%d╬r = %.2f", q ? ",  " : "", "ú", "╠", q + 1,
                     std::max(d.gruppen_ergebnis[q][4], 0.0));
      std::fputs("\n", out);
      Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r:");
      std::fputs(ind, out);
      double sum = 0.0;
      for (int q = 0; q < n4; ++q) {
        const double v = g.test[q] + std::max(d.gruppen_ergebnis[q][4], 0.0);
        sum += v;
        std::fprintf(out, "%sA╬\\s%s%d╬r = %.2f", q ? ",  " : "", "╠", q + 1, v);
      }
      if (k.A > 0.0 && sum * 0.01 / k.A > k.rho_max - 0.001)
        std::fprintf(out, ",  ã = %.2lf%% > max ã", sum * 0.01 / k.A);
      std::fputs("\n", out);
    }
  }
  if (buegel) {
    double limit = d.schwingbreite_querkraft;
    if (d.ermuedung_gamma_s > 0.001) limit /= d.ermuedung_gamma_s;
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für die Querkraftbewehrung:");
    std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\sv,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    // The pair with the larger range governs, the first on equality.
    const double* p = buegel->paare;
    if (p[2] - p[3] > p[0] - p[1]) p += 2;
    // With practically no stirrups entered there is no stress range to show, so only that fact is
    // printed. The required amount still follows below.
    if (k.asb0 > 0.01) {
      Print_Protokoll_Titel(out, "Maximale Spannungsdifferenz in MN/m╬/2╬r:");
      std::fprintf(out, "%saus %s:  %s%s╬\\v╬r = ", ind, buegel->erf > k.asb0 ? "erf. Bewehrung" : "Eingangsbew.", "ú",
                   "╠");
      Stbfr21_Klammer(out, p[0]);
      std::fputs(" - ", out);
      Stbfr21_Klammer(out, p[1]);
      std::fprintf(out, " = %.2f %s %.2f\n", p[0] - p[1],
                   Oli_Compare_Text(static_cast<float>(p[0] - p[1]), static_cast<float>(limit)), limit);
    } else {
      std::fprintf(out, "%sEingangsbewehrung nicht vorhanden\n", ind);
    }
    if (buegel->erf < -0.1) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else {
      if (buegel->erf > k.asb0) {
        Print_Protokoll_Titel(out, "Bewehrungszuwachs in cm╬/2╬r/m:");
        std::fprintf(out, "%s%sa╬\\sQ╬r = %.2f\n", ind, "ú", buegel->erf - k.asb0);
      }
      Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r/m:");
      std::fprintf(out, "%sa╬\\sQ╬r = %.2f\n", ind, buegel->erf);
    }
  }
  if (k.neu && k.s[2]) {
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für Beton:");
    std::fprintf(out, "%sMaterialgrenzwert: f╬\\cd,fat╬r = %.2lf MN/m╬/2╬r\n", ind, d.ergebnis[kC21ErgErmFcd]);
    Print_Protokoll_Titel(out, "Obere bzw. untere Betonspannung:");
    // The signs are turned so that compression prints as positive, and the factor 0.001 brings the
    // values to N/mm².
    const double unten = -d.ergebnis[kC21ErgErmSigmaA] * 0.001, oben = -d.ergebnis[kC21ErgErmSigmaB] * 0.001;
    if (std::fabs(oben - unten) > 0.001) {
      std::fprintf(out, "%s%s╬\\cd,min%s╬r = %.2f N/mm╬/2╬r,  %s╬\\cd,max%s╬r = %.2f N/mm╬/2╬r", ind, "╠", ",equ",
                   unten, "╠", ",equ", oben);
      // The utilisation against the engine's limit (1 or the code's bound),
      // shown as the limit when within 0.01 of it.
      const double limit = d.ergebnis[kC21ErgErmTerm2];
      double u = d.ergebnis[kC21ErgErmTerm1];
      if (std::fabs(u - limit) < 0.01) u = limit;
      std::fprintf(out, "  %s  U╬\\c╬r = %.2f %s %.2f%s", "ê", u,
                   Oli_Compare_Text(static_cast<float>(u), static_cast<float>(limit)), limit, "");
      // The warning mark uses the same value and the same bound of 1.001 that make a state fail in
      // the fatigue pass.
      std::fputs(d.ergebnis[kC21ErgErmBeton] > 1.001 ? " ╬b!!╬r\n" : "\n", out);
    } else {
      std::fprintf(out, "%s%s%s╬\\cd%s╬r = 0.0╬r\n", ind, "ú", "╠", ",equ");
    }
  }
  std::fputs("\n", out);
}

}  // namespace

// Fatigue: one run over all states with its loads. Returns 0, 1 when a
// state failed, or the engine's user abort.
int Stbfr21_Ermuedungspass(Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g) {
  Calc21_Daten& d = *k.d;
  ResultStateList* list = k.list;
  const int n4 = std::min(k.n_gruppen, 4);
  // The stirrups' fatigue check: new norms with the longitudinal check.
  const bool shear = k.neu && k.s[1] && k.schub_ermuedung;
  // index lists every open state and loads only those with a force left after Stb_Kraft. A state
  // without load takes no part in the run but still receives the results. Shear forces count only
  // when the stirrups are checked, and they are used without the factor k.f.
  std::vector<int> index, loads;
  for (int i = 0; i < list->count; ++i) {
    const ResultState& st = list->states[i];
    if (!Stbfr21_Offen(k, st)) continue;
    index.push_back(i);
    const double* f = st.forces;
    if (Stb_Kraft(k.f * f[0]) != 0.0 || Stb_Kraft(k.f * f[4]) != 0.0 || Stb_Kraft(k.f * f[5]) != 0.0 ||
        (shear && (Stb_Kraft(f[1]) != 0.0 || Stb_Kraft(f[2]) != 0.0)))
      loads.push_back(i);
  }
  int rc = 0;
  // The stirrups the check asks for [cm²/m] (−1 not determinable) and the
  // two stress pairs (upper, lower) [MN/m²]; one load or none: the input.
  Stbfr21_Buegel buegel{k.asb0, {0.0, 0.0, 0.0, 0.0}};
  // A stress range needs at least two loads. With fewer, the engine is not called, rc stays 0 and
  // the stirrups keep their input value.
  if (loads.size() > 1) {
    const int n = static_cast<int>(loads.size());
    if (Calc21_Alloc_Lastfaelle(&d.lastfaelle, n) > 0 || Calc21_Alloc_Ergebnisse(&d.ergebnisse, n) > 0) {
      Stb_Abbruch(k.abbruch, " Abbruch: Speicherfehler bei den Lasten oder Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, k.kind, k.member);
    }
    Stbfr21_Gebrauchslasten(k, loads);
    // The engine pairs its first shear force with My (over the depth).
    if (shear)
      for (size_t j = 0; j < loads.size(); ++j) {
        const double* f = list->states[loads[j]].forces;
        d.lastfaelle[j].w[9] = Stb_Kraft(f[2]);
        d.lastfaelle[j].w[10] = Stb_Kraft(f[1]);
      }
    d.art = 4;
    d.schub = 0;
    for (int q = 0; q < n4; ++q) d.gruppen[q].as_min = g.test[q];
    d.ermuedung = 1;
    d.ermuedung_schub = shear ? 1 : 0;
    d.schwingbreite_schub = shear ? Stbfr21_Code(k, 210) : 0.0;
    d.ermuedung_variante = 0;
    d.ermuedung_schwingbreite = k.s[1];
    d.ermuedung_iteration = 1;  // the bars grow until the range holds
    d.ermuedung_beton = k.neu ? k.s[2] : 0;
    d.ermuedung_alter = Stbfr21_Code(k, 101);
    d.schwingbreite_stahl = Stbfr21_Code(k, 56);
    d.schwingbreite_alt = k.row[54];
    // The fatigue factors of the verification, else the section's own.
    const Stbmat& m = d.mat;
    // The order is the verification's factor, then the material's, then 1.0. Values up to 0.001
    // count as not given, so the later division always has a usable factor.
    d.ermuedung_gamma_s = k.nw->factors[7] > 0.001 ? k.nw->factors[7] : m.gamma_s > 0.001 ? m.gamma_s : 1.0;
    d.ermuedung_gamma_c = k.nw->factors[6] > 0.001 ? k.nw->factors[6] : m.gamma_c > 0.001 ? m.gamma_c : 1.0;
    rc = Calc21_Nachweis(&d, nullptr, nullptr);
    if (rc < 0) return rc;
    if (shear) {
      const double* e = d.ergebnis;
      // Any nonzero code makes the stirrup result undeterminable, even if the engine left a number
      // in its slot.
      buegel.erf = rc == 0 ? e[kC21ErgErmErgebnis] : -1.0;
      buegel.paare[0] = e[kC21ErgBuegelMaxZ], buegel.paare[1] = e[kC21ErgBuegelMinZ];
      buegel.paare[2] = e[kC21ErgBuegelMaxY], buegel.paare[3] = e[kC21ErgBuegelMinY];
    }
  }
  const double* inc_w = nullptr;
  bool any_failed = false;
  const double concrete = d.ergebnis[kC21ErgErmBeton];
  // The range comes from all loads together, so the open states all receive the same reinforcement
  // and stresses. Only their heading and printed forces differ.
  for (int i : index) {
    ResultState& st = list->states[i];
    double* r = st.result;
    for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = q < n4 ? g.test[q] : 0.0;
    st.flags->bits |= 0x8u;
    const double inc0 = n4 > 0 ? d.gruppen_ergebnis[0][4] : 0.0;
    (void)inc_w;
    // The concrete value counts only when its check is on. The bound of 1.001 lets a utilisation
    // of 1.0005 pass as rounding, while 1.01 fails.
    bool failed = rc != 0 || inc0 < -0.1 || (k.s[2] && concrete > 1.001);
    if (!k.neu || k.s[1]) {
      st.flags->bits |= 0x200u;
      if (!failed) {
        for (int q = 0; q < 4; ++q) r[5 + q] = q < n4 ? std::max(d.gruppen_ergebnis[q][4], 0.0) : 0.0;
        for (int q = 0; q < 4; ++q) r[q] += r[5 + q];
        r[4] = Stbfr21_Quote(k, r);
        for (int q = 0; q < n4; ++q) {
          const double* b = d.gruppen_ergebnis2[q];
          // Slot 14 onwards holds the stress range of each group. The new norms also store its two
          // ends, the lower from slot 19 and the upper from slot 24.
          r[14 + q] = (b[kC21G2ErmMax] - b[kC21G2ErmMin]) * 0.001;
          if (k.neu) r[19 + q] = b[kC21G2ErmMin] * 0.001, r[24 + q] = b[kC21G2ErmMax] * 0.001;
        }
      }
    }
    if (shear) {
      st.flags->bits |= 0x2u;
      r[29] = std::max(buegel.paare[0] - buegel.paare[1], buegel.paare[2] - buegel.paare[3]);
      // The tolerance turns the negative mark into a plain -1 in both slots, so an increase is
      // never computed from it. Otherwise 5.0 required with 3.0 entered gives 5.0 here and 2.0 in
      // the next slot.
      r[30] = buegel.erf < -0.1 ? -1.0 : buegel.erf;
      r[31] = buegel.erf < -0.1 ? -1.0 : std::max(buegel.erf - k.asb0, 0.0);
      r[32] = k.asb0;
      // Stirrups that could not be checked have not passed.
      failed = failed || buegel.erf < -0.1;
    }
    if (k.neu && k.s[2]) {
      st.flags->bits |= 0x400u;
      r[18] = concrete;
      // Slot 23 takes the upper and slot 28 the lower concrete stress, with the sign turned so
      // that compression is positive, as in the printed text.
      r[23] = -d.ergebnis[kC21ErgErmSigmaB] * 0.001;
      r[28] = -d.ergebnis[kC21ErgErmSigmaA] * 0.001;
    }
    // A failed check takes precedence over the ratio test, so a state gets the bits of one cause
    // only.
    if (failed) {
      st.flags->bits |= 0x1a000080u;
    } else if (r[4] > k.rho_max - 0.001) {
      st.flags->bits |= 0x19000080u;
      failed = true;
    }
    // As in the crack and stress pass, the increase is measured against the user's input when the
    // tested bars came from a control design. Failed states keep their increase slots unchanged.
    if (g.designed) {
      for (int q = 0; q < 4; ++q) r[9 + q] = q < n4 ? k.as_in[q] : 0.0;
      if (!failed)
        for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
    }
    any_failed = any_failed || failed;
    Stbfr21_Kopf(k, st);
    if (k.out) {
      const char* sfx = k.neu ? "Ed" : "";
      double F[6];
      Stbfr21_Kraefte(k, st, F);
      std::fprintf(k.out, "%sNachweisschnittgrößen:  N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm\n",
                   k.ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
      const char v = k.neu ? 'V' : 'Q';
      std::fprintf(k.out, "%s                        (%c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN)\n", k.ind, v, "┴",
                   sfx, F[1], v, "Ë", sfx, F[2]);
    }
  }
  // The error flag is narrower than a failed state: an exceeded concrete utilisation or ratio
  // fails the states but does not replace the longitudinal results by the error text.
  if (k.out)
    Stbfr21_Ermuedungstexte(k, g, rc != 0 || (n4 > 0 && d.gruppen_ergebnis[0][4] < -0.1), shear ? &buegel : nullptr);
  return any_failed ? 1 : rc;
}

}  // namespace stbfr21_internal
