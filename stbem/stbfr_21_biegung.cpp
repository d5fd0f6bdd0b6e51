// The biaxial driver's bending results and their lines, with the fire tables.
#include "stbem/stbfr_21_internal.h"

#include <algorithm>
#include <unistd.h>

#include "itools/olipict.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/brandtext.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_21.h"

namespace stbfr21_internal {

// Entries 0, 4 and 5 (printed as N and the two moments) carry the factor k.f, while entries 1 to 3
// (the shear forces and torsion) pass through unfactored. Stbfr21_Biegung uses the result for its
// protocol lines.
void Stbfr21_Kraefte(const Stbfr21_Lauf& k, const ResultState& st, double out[6]) {
  const double* f = st.forces;
  out[0] = Stb_Kraft(k.f * f[0]);
  out[1] = Stb_Kraft(f[1]);
  out[2] = Stb_Kraft(f[2]);
  out[3] = Stb_Kraft(f[3]);
  out[4] = Stb_Kraft(k.f * f[4]);
  out[5] = Stb_Kraft(k.f * f[5]);
}

namespace {

// The fire-table check of a state's entry at the utilisation U.
Stb_Brandtabelle Stbfr21_Tabelle(const Stbfr21_Lauf& k, const Calc21_Ergebnis& e, double U) {
  const Calc21_Daten& d = *k.d;
  const Stb_Pfahlblock* pile = k.point->pile;
  // The edge distance a is the largest of the four, so the whole section is judged by one value. A
  // general section with a pile block takes width, height and distances from that block instead.
  double b = d.bw, h = d.h, a = std::max(std::max(d.d_o, d.d_u), std::max(d.d_r, d.d_l));
  if (k.polygon && pile) {
    b = pile->shear_b, h = pile->shear_h;
    a = std::max(std::max(pile->shear_a[0], pile->shear_a[1]), std::max(pile->shear_a[2], pile->shear_a[3]));
  }
  Stb_Brandtabelle t;
  t.code = d.brand_tabelle;
  t.circular = 0;
  t.d = std::min(b, h), t.dmax = std::max(b, h), t.a = a;
  t.length = d.brand_tabellenwert;
  t.bars = k.member == 6 && pile ? pile->layout_code : 4;
  // At most four groups enter the steel sum, even if the run has more.
  t.as = 0.0;
  for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) t.as += e.as[g];
  // The factor 1e4 turns m² into cm², the unit of the steel areas: 0.16 m² becomes 1600 cm².
  t.ac = k.A * 1e4;
  const Stbmat& m = d.mat;
  // Empty material lists give strengths of 0, and a missing or non-positive alpha_cc falls back to
  // 1.0, so no element is read that does not exist.
  t.fyd = m.n_bewehrung > 0 ? m.bewehrung[0].fyd : 0.0;
  t.fcd = m.n_beton > 0 ? m.beton[0].fcd : 0.0;
  t.alpha_cc = m.n_beton > 0 && m.beton[0].alpha_cc > 0.0 ? m.beton[0].alpha_cc : 1.0;
  // The level is the utilisation related to 0.7: U = 0.35 gives 0.5, and U = 0.7 gives 1.0.
  t.level = U / 0.7;
  t.permitted = d.brand_zul_lastniveau;
  t.required = d.brand_klasse;
  t.ec2 = (k.ec2 || k.f90 || k.f60) ? 1 : 0;
  return t;
}

// 10.–11. The fire-table check of a state: slots 13, 30 and 32, the
// governing state in the design list file.
void Stbfr21_Brandtabelle(const Stbfr21_Lauf& k, ResultState& st, const Calc21_Ergebnis& e) {
  const Calc21_Daten& d = *k.d;
  double* r = st.result;
  const double U = e.brand_ausnutzung, permitted = d.brand_zul_lastniveau;
  const Stb_Brandtabelle t = Stbfr21_Tabelle(k, e, U);
  // A class of −1 means none reached. It stays that way when the utilisation is out of range and
  // the table is not consulted.
  int c = -1;
  bool ok = false;
  // A utilisation that could not be determined (negative) reaches nothing.
  if (U >= 0.0 && U < permitted + 0.001) {
    double R = 0.0;
    c = Calc_Stb_Brandtabelle_Klasse(t, nullptr, nullptr, &R);
    // Code 57 must also reach the required class; for the other codes a class that is not negative
    // is enough.
    ok = t.code == 57 ? c >= 0 && c >= t.required : c >= 0;
  }
  if (ok) {
    // The added tenth keeps the class intact when the slot is cut to an integer: class 2 is stored
    // as 2.1, and the failure value −1.1 still cuts to −1.
    r[30] = c + 0.1, r[32] = U;
    // Without a permitted utilisation slot 13 keeps the utilisation.
    if (permitted > 0.0) r[13] = U / permitted;
  } else {
    // Slot 13 still holds the raw utilisation that Stbfr21_Biegung stored just before the call, so
    // a failed state passes it on undivided.
    r[30] = -1.1, r[32] = r[13];
  }
  BemOliStream& list = Get_Bem_Oli_Stream();
  if (!list.file) return;
  const double gov_class = list.governing[0], gov_u = list.governing[1];
  // A failed state displaces a passed one whatever its utilisation, and another failed one only
  // with a higher utilisation; a passed state never displaces a failed one. With 2.1 and 0.50
  // stored, a passed state at 0.45 is skipped but a failed one at 0.45 is written, after which a
  // passed state at 0.60 no longer counts.
  const bool write = ok ? (gov_class > -0.1 && r[32] > gov_u) : (gov_class > -0.1 || r[13] > gov_u);
  if (!write) return;
  FILE* f = list.file;
  const char* p = k.ind;
  // The block is rewritten from the same start position, so the file keeps just the governing
  // state's table.
  std::fseek(f, list.table_start, SEEK_SET);
  std::fprintf(f, "%s\316HAbschnitt %d bei x = %.2f m:\n", p, k.point->section, k.point->x);
  // Groups the section does not have stay at zero, because the line below prints four areas.
  double as[4] = {};
  for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) as[g] = e.as[g];
  std::fprintf(f,
               "%sBewehrung: A\316\\s,fi,1\316r = %.2lf cm²,  A\316\\s,fi,2\316r = %.2lf cm²,  A\316\\s,fi,3\316r = "
               "%.2lf cm²,  A\316\\s,fi,4\316r = %.2lf cm²\n",
               p, as[0], as[1], as[2], as[3]);
  Write_Stb_Brandtabelle_Text(f, p, t, true);
  if (e.status & kC21BrandErhoeht) std::fprintf(f, "%sBewehrungserhöhung erforderlich (s. A\316\\s,fi\316r) !\n", p);
  // A shorter block must not leave the tail of the one it replaces.
  std::fflush(f);
  // ftruncate works on the descriptor, past the stream's buffer, so the flush has to come first.
  // If the cut fails, the stream moves to the end of the file so that later output does not land
  // inside the old remainder.
  if (ftruncate(fileno(f), std::ftell(f)) != 0) std::fseek(f, 0, SEEK_END);
  // The governing pair changes only together with the file, so both describe the same state.
  list.governing[0] = r[30], list.governing[1] = r[32];
}

}  // namespace

// The results of a bending run for every state of the pass, their lines.
// Returns whether a state failed.
bool Stbfr21_Biegung(Stbfr21_Lauf& k) {
  // The engine's entries are first completed, by the fire areas and then by the minimum
  // reinforcement. One loop then copies them into the states' result slots, sets the flags and
  // prints the lines. The slots and flags are filled without a protocol stream too.
  Calc21_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  const char* sfx = k.neu ? "Ed" : "";
  const bool tables = d.brand_nachweis && d.brand_verfahren == 1;
  // This has to run before the minimum reinforcement and the state loop, since both read the areas
  // it replaces.
  if (tables || k.heiss) Set_Stbfr21_Brandflaechen(&d, d.n_lastfaelle, k.n_gruppen, k.heiss);
  // Minimum reinforcement of the loads the engine appended.
  if (k.neu && d.min_wert > 0.001 && d.n_lastfaelle > k.n_lasten) {
    // Entries below k.n_lasten belong to the states; those from there up to d.n_lastfaelle are the
    // appended loads and serve only as lower bounds here.
    for (int j = 0; j < k.n_lasten; ++j) {
      Calc21_Ergebnis& e = d.ergebnisse[j];
      // An entry already governed by the column minimum keeps its areas and its flag.
      if (e.status & kC21MindestStuetze) continue;
      // The beam flag is cleared first and comes back only if an appended load really raises a
      // group, so the later note appears just where the minimum governs.
      e.status &= ~kC21MindestBalken;
      for (int g = 0; g < k.n_gruppen; ++g) {
        // A negative area marks a failed design and must not be hidden by a minimum.
        if (e.as[g] < 0.0) continue;
        double m = e.as[g];
        // The largest value wins: 2.0 cm² against appended 3.1 and 2.8 becomes 3.1 and sets the
        // flag.
        for (int i = k.n_lasten; i < d.n_lastfaelle; ++i) m = std::max(m, d.ergebnisse[i].as[g]);
        if (m > e.as[g]) {
          e.as[g] = m;
          e.status |= kC21MindestBalken;
        }
      }
    }
  }
  if (out) {
    std::fputs("\n", out);
    Print_Protokoll_Titel(out, "Biegebemessung:");
  }
  bool failed = false;
  int handled = 0;
  for (size_t j = 0; j < k.index.size(); ++j) {
    // Entry j of the engine belongs to state k.index[j], so the index must keep the order in which
    // the loads were handed over.
    ResultState& st = k.list->states[k.index[j]];
    const Calc21_Ergebnis& e = d.ergebnisse[j];
    st.flags->bits |= kStbBiegung;
    ++handled;
    double F[6];
    Stbfr21_Kraefte(k, st, F);
    double* r = st.result;
    // The group minimum only grows here, so it ends as the envelope over the states and over the
    // value it had before.
    for (int g = 0; g < k.n_gruppen; ++g) d.gruppen[g].as_min = std::max(d.gruppen[g].as_min, e.as[g]);
    for (int g = 0; g < 4; ++g) {
      // Slots 21 to 24 take the requirement, slots 5 to 8 what is missing against slots 9 to 12:
      // 10.0 needed with 8.0 there gives 2.0. A failed −1 stays visible in the requirement but
      // adds nothing.
      const double req = g < k.n_gruppen ? e.as[g] : 0.0;
      r[21 + g] = req;
      r[5 + g] = std::max(req - r[9 + g], 0.0);
    }
    // The missing area is added to the totals in slots 0 to 3, so a second pass over unchanged
    // slots would add it again. The ratio in the next line needs the raised totals.
    for (int g = 0; g < 4; ++g) r[g] += r[5 + g];
    r[4] = Stbfr21_Quote(k, r);
    // 9. The fire check's utilisation.
    const bool fire_check = d.brand_nachweis && (d.brand_verfahren == 0 || d.brand_verfahren == 1);
    if (fire_check) {
      st.flags->bits |= kStbBiegung | kStbAusnutzung;
      // Must be set before the table check, which either overwrites this slot or reads it back on
      // failure.
      r[13] = e.brand_ausnutzung;
      if (tables) Stbfr21_Brandtabelle(k, st, e);
    }
    // The mask keeps bits 0x02, 0x08, 0x10, 0x40 and 0x80. Bit 0x20, the open joint, is left out
    // and so does not fail a state by itself.
    const int32_t err = e.status & 0xDA;
    bool state_failed = false;
    // The margin of 0.001 makes a ratio that just reaches the limit count as exceeded.
    if (r[4] > k.rho_max - 0.001 || (err & 0x42)) {
      st.flags->bits |= kStbRhoMax;
      state_failed = true;
    } else if (err) {
      st.flags->bits |= kStbBiegungFehler;
      state_failed = true;
    }
    // The iteration limit fails the design also beside an exceeded ratio.
    if (err & 0x08) st.flags->bits |= kStbBiegungFehler;
    failed = failed || state_failed;
    Stbfr21_Kopf(k, st);
    // From here on there is only output; the state's slots and flags are complete.
    if (!out) continue;
    const int mode = d.art;
    if (mode == 1)
      std::fprintf(out, "%sSicherheitsnachweis (unbewehrter Beton):\n", ind);
    else if (k.member != 6)
      std::fprintf(out, "%sZweiachsige Biegebemessung:\n", ind);
    std::fprintf(out, "%sBemessungsschnittgrößen:  N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm\n",
                 ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
    const char v = k.neu ? 'V' : 'Q';
    std::fprintf(out, "%s                          (%c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN,  T╬\\%s╬r = %.2f kNm)\n",
                 ind, v, "┴", sfx, F[1], v, "Ë", sfx, F[2], sfx, F[3]);
    if (k.unbewehrt) std::fprintf(out, "%sNachweis für unbewehrten Beton\n", ind);
    if (k.neu && !k.brand) {
      const Stbmat& m = d.mat;
      std::fprintf(out, "%sMaterialsicherheitsbeiwerte:  %s╬\\c╬r = %.2f,  %s╬\\s╬r = %.2f  (%sBemessungssituation)\n",
                   ind, "└", m.gamma_c, "└", m.gamma_s, kStbSituation[Stb_Situation_Of(st)]);
      std::fprintf(out,
                   "%sBemessungsfestigkeiten:  Beton f╬\\cd╬r = %.1f MN/m╬/2╬r,  Betonstahl f╬\\yd╬r = %.1f MN/m╬/2╬r  "
                   "f╬\\td╬r = %.1f MN/m╬/2╬r\n",
                   ind, m.beton[0].fcd, m.bewehrung[0].fyd, m.bewehrung[0].ftd);
    }
    // The hot design's section and the bars' prestrain (not with given
    // temperatures).
    const Stb_Pfahlblock* pile = k.point->pile;
    if (k.heiss && d.brand_profil && pile && !pile->fire_int[2]) {
      std::fprintf(out, "%sreduzierter Querschnitt:  b = %.2lf cm,  h = %.2lf cm\n", ind, d.brand_werte[3],
                   d.brand_werte[4]);
      if (k.s[1] != 2) {
        // The values are strain, curvature and angle; the angle is converted from radians to
        // degrees, so 0.5236 prints as 30.0°.
        const double* v = d.brand_beton_vordehnung;
        // 0 - x: a prestrain of 0 prints without a sign.
        std::fprintf(out, "%sVordehnung, Vorkrümmung des Betons:  %s╬\\cV╬r = %.3lf%s,  %s╬\\cV╬r = %.1lf°,  "
                     "%s╬\\cV╬r = %.3lf 1/m\n",
                     ind, "¥", 0.0 - v[0], "ë", "║", v[2] * 57.29577951308232, "ı", v[1]);
        std::fprintf(out, "%sVordehnung der Bewehrung: ", ind);
        for (int g = 0; g < k.n_gruppen; ++g) {
          // A new indented line starts after six groups each, in place of the comma.
          if (g) std::fputs(g % 6 == 0 ? "\n" : ", ", out);
          if (g && g % 6 == 0) std::fputs(ind, out);
          std::fprintf(out, " %s╬\\sV%d╬r = %.3lf%s", "¥", g + 1, d.gruppen_ergebnis2[g][kC21G2BrandDehnung], "ë");
        }
        std::fputs("\n", out);
      }
    }
    // With the fire tables an error does not end the entry: the areas and the table text still
    // follow.
    if (err && !tables) {
      if (mode == 1) {
        if (err & 0x10) std::fprintf(out, "%sAbbruch: Sicherheit nicht ermittelbar (ggf. Bewehrung erforderlich) !\n", ind);
        if (err & 0x80) std::fprintf(out, "%sAbbruch:  maximale Traglast erreicht !\n", ind);
        // Tested on the full status, because the mask has removed this bit from err.
        if (e.status & 0x20) std::fprintf(out, "%sAbbruch:  klaffende Fuge > 0.5%sA╬\\b╬r !\n", ind, "╬/.╬r");
      } else {
        if (err & 0x10) std::fprintf(out, "%sAbbruch:  Bewehrung nicht ermittelbar !\n", ind);
        if (err & 0x08) std::fprintf(out, "%sAbbruch:  Iterationsgrenze erreicht !\n", ind);
        if (err & 0x42)
          std::fprintf(out, "%sAbbruch:  Gesamtbewehrungsgrad (max %s╬\\0╬r = %.1lf%%) überschritten !\n", ind,
                       k.neu ? "╦" : "ã", k.rho_max);
      }
      // The failure is already recorded in flags and return value, so only the result lines are
      // skipped.
      continue;
    }
    if (mode == 1) {
      std::fprintf(out, "%sbezogene Tragfähigkeit:  t = %.2f", ind, e.sicherheit);
      if (e.status & 0x20) std::fputs(" (klaffende Fuge)", out);
      std::fputs("\n", out);
    } else {
      if (!k.unbewehrt) {
        if (k.member == 6) {
          std::fprintf(out, tables ? "%sBrandschutz:  " : k.heiss ? "%sHeißbemessung:  " : "%sBiegebemessung:  ", ind);
          for (int g = 0; g < k.n_gruppen; ++g)
            std::fprintf(out,
                         tables    ? "%sA╬\\s,fi,%d╬r = %.2f cm╬/2╬r"
                         : k.heiss ? "%sA╬\\s,░%d╬r = %.2f cm╬/2╬r"
                                   : "%sA╬\\sb%d╬r = %.2f cm╬/2╬r",
                         g ? ",  " : "", g + 1, e.as[g]);
        } else {
          std::fprintf(out,
                       "%sBiegebemessung:  A╬\\sb1╬r = %.2f cm╬/2╬r,  A╬\\sb2╬r = %.2f cm╬/2╬r,  A╬\\sb3╬r = %.2f "
                       "cm╬/2╬r,  A╬\\sb4╬r = %.2f cm╬/2╬r",
                       ind, e.as[0], e.as[1], e.as[2], e.as[3]);
        }
      }
      if (k.neu)
        std::fputs("\n", out);
      else
        std::fprintf(out, ",  %s╬\\b╬r = %.2f\n", "└", e.gamma);
      // A fire increase takes precedence over the minimum reinforcement, so just one governing
      // reason is printed.
      if (tables && (e.status & kC21BrandErhoeht)) {
        std::fprintf(out, "%sBrandschutz maßgebend !\n", ind);
      } else if (d.min_wert > 0.001 && (e.status & (kC21MindestBalken | kC21MindestStuetze))) {
        if (k.neu)
          std::fprintf(out, "%sMindestbewehrung (%s) maßgebend !\n", ind,
                       (e.status & kC21MindestStuetze) ? "Stütze" : "Balken");
        else
          std::fprintf(out, "%sBewehrung bezogen auf den statisch erforderlichen Querschnitt (min %s╬\\0╬r = 0.8%%) !\n",
                       ind, "ã");
      }
    }
    const char* eps = "¥";
    if (k.brand) {
      // No strains in a fire design's lines.
    } else if (mode == 1) {
      // The safety check: the concrete's two edge strains and the angle.
      std::fprintf(out, k.neu ? "%sDehnungen:  %s╬\\c2u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s,  %s╬\\ku╬r = %.1f°\n"
                              : "%sDehnungen:  %s╬\\b1u╬r = %.2f%s,  %s╬\\b2u╬r = %.2f%s,  %s╬\\ku╬r = %.1f°\n",
                   ind, eps, e.eps_beton_min, "ë", eps, e.eps_beton_max, "ë", "║", e.winkel);
    } else if (k.neu)
      std::fprintf(out, "%sDehnungen:  %s╬\\c2u╬r = %.2f%s,  %s╬\\s1u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s,  %s╬\\ku╬r = %.1f°\n",
                   ind, eps, e.eps_beton_min, "ë", eps, e.eps_stahl_max, "ë", eps, e.eps_beton_max, "ë", "║", e.winkel);
    else
      std::fprintf(out, "%sDehnungen:  %s╬\\b1u╬r = %.2f%s,  %s╬\\s2u╬r = %.2f%s,  %s╬\\b2u╬r = %.2f%s,  %s╬\\ku╬r = %.1f°\n",
                   ind, eps, e.eps_beton_min, "ë", eps, e.eps_stahl_max, "ë", eps, e.eps_beton_max, "ë", "║", e.winkel);
    // The safety check has no reinforcement and ends before the lines on areas and fire
    // utilisation.
    if (mode == 1) continue;
    if (k.unbewehrt) {
      std::fprintf(out, "%s %s  Nachweis erfüllt\n", ind, "ê");
    } else if (k.member == 6) {
      bool more = false;
      // The line with the basic reinforcement is worth printing only if a total exceeds its
      // requirement, such as 12.0 provided where 10.0 is needed.
      for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) more = more || r[g] > r[21 + g] + 0.001;
      if (more) {
        std::fprintf(out, "%sincl. Grundbewehrung:  ", ind);
        // Groups 1, 2, … while the next one holds reinforcement.
        for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) {
          if (g > 0 && !(r[g] > 0.001)) break;
          std::fprintf(out, "%sA╬\\s%d╬r = %.2f cm╬/2╬r", g ? ",  " : "", g + 1, r[g]);
        }
        std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.neu ? "╦" : "ã", r[4]);
      }
    } else {
      std::fprintf(out,
                   "%sincl. Grundbewehrung:  A╬\\s1╬r = %.2f cm╬/2╬r,  A╬\\s2╬r = %.2f cm╬/2╬r,  A╬\\s3╬r = %.2f cm╬/2╬r,  "
                   "A╬\\s4╬r = %.2f cm╬/2╬r",
                   ind, r[0], r[1], r[2], r[3]);
      std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.neu ? "╦" : "ã", r[4]);
    }
    if (fire_check) {
      // Built from the same entry and utilisation as in the check, so protocol and list file
      // describe the same table input.
      if (tables) Write_Stb_Brandtabelle_Text(out, ind, Stbfr21_Tabelle(k, e, e.brand_ausnutzung), false);
      if (e.status & kC21BrandErhoeht) std::fprintf(out, "%sBewehrungserhöhung erforderlich !\n", ind);
      if (d.brand_verfahren == 0) {
        // This also catches negative utilisations, which stand for one that could not be
        // determined.
        if (e.brand_ausnutzung < 0.001)
          std::fprintf(out, "%sAusnutzung nicht ermittelbar !\n", ind);
        else
          std::fprintf(out, "%sAusnutzung:  U = %.2f  %s  1.0\n", ind, e.brand_ausnutzung,
                       Oli_Compare_Text(static_cast<float>(e.brand_ausnutzung), 1.0f));
      }
    }
  }
  if (handled == 0 && k.member != 6 && out) std::fprintf(out, "%skeine weiteren Ergebnisse\n", ind);
  return failed;
}

}  // namespace stbfr21_internal
