// The lines of a designed state of the uniaxial driver's bending pass, with its fire and utilisation values.
#include "stbem/stbfr_15_internal.h"

#include <algorithm>
#include <unistd.h>

#include "itools/olipict.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "nad/nadec2.h"
#include "platform/vukmsg.h"
#include "stbem/bemoli.h"
#include "stbem/brandtext.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_15.h"

namespace stbfr15_internal {

namespace {

// Builds the input record of the fire table from the point, the materials and the state's result.
// Stbfr15_Brandzustand and Stbfr15_Brandtext both call it, so the list block and the protocol
// describe the same column. b.d, b.m and b.point must be set; the annex, the pile and the material
// arrays may be missing.
Stb_Brandtabelle Stbfr15_Tabelle(const Stbfr15_Brand& b, const Calc15_Zeilenergebnis& e, double U) {
  const Calc15_Daten& d = *b.d;
  Stb_Brandtabelle t;
  t.code = d.brandtabelle_code;
  t.circular = 1;
  t.d = t.dmax = 2.0 * b.R;
  t.a = b.a_max;
  t.length = d.brandtabelle_w2;
  t.bars = b.point->pile ? b.point->pile->layout_code : 12;
  // A negative area counts as 0, so it cannot reduce the other one: -1.0 and 5.0 give 5.0, not
  // 4.0.
  t.as = std::max(e.as_1, 0.0) + std::max(e.as_2, 0.0);
  t.ac = d.Ac * 1e4;
  // Both the count and the pointer are tested before entry 0 is read; without an entry the
  // strength is 0.
  t.fyd = b.m->n_bewehrung > 0 && b.m->bewehrung ? b.m->bewehrung[0].fyd : 0.0;
  t.fcd = b.m->n_beton > 0 && b.m->beton ? b.m->beton[0].fcd : 0.0;
  t.alpha_cc = b.m->nad_ec2 && b.m->nad_ec2->alpha_cc > 0.0 ? b.m->nad_ec2->alpha_cc : 1.0;
  // The level is the utilisation relative to 0.7: U = 0.35 gives 0.5. A negative U gives a
  // negative level, so Stbfr15_Brandzustand tests U before it looks for a class.
  t.level = U / 0.7;
  t.permitted = d.brandtabelle_w3;
  t.required = d.brandtabelle_seite;
  t.ec2 = b.ec2_symbol ? 1 : 0;
  t.einachsig = 1;
  return t;
}

}  // namespace

void Stbfr15_Brandzustand(const Stbfr15_Brand& b, ResultState& st, const Calc15_Zeilenergebnis& e) {
  const Calc15_Daten& d = *b.d;
  // Leaves before a flag or slot changes, so a state without this check keeps its earlier results.
  if (!d.brandtabelle || d.brandtabelle_art >= 2) return;
  double* r = st.result;
  const double U = e.ausnutzung_brand;
  st.flags->bits |= kStbAusnutzung;
  // Slot 13 first takes the raw U. Outside the table mode it stays so; with the tables it becomes
  // U / permitted once a class is reached.
  r[13] = U;
  if (d.brandtabelle_art != 1) return;
  const double permitted = d.brandtabelle_w3;
  const Stb_Brandtabelle t = Stbfr15_Tabelle(b, e, U);
  bool ok = false;
  int c = -1;
  // A utilisation the engine could not determine (negative) reaches no
  // class: at a negative level the column formula would certify any.
  if (U >= 0.0 && permitted + 0.001 > U) {
    c = Calc_Stb_Brandtabelle_Klasse(t, nullptr, nullptr, nullptr);
    // Code 57 must reach the required class, the other codes just need some class: with 3
    // required, c = 2 fails under 57 and passes otherwise. The test c >= 0 keeps -1 out even if
    // the required class is negative.
    ok = t.code == 57 ? c >= t.required && c >= 0 : c >= 0;
  }
  // A permitted value of 0 with U = 0 still gets past the tolerance of 0.001 above, so this test
  // prevents the division 0 / 0.
  if (ok && permitted > 0.0) {
    // The added 0.1 lets a cut to an integer return the class (2.1 gives 2) and keeps class 0
    // apart from the -1.0 of a failure. With U = 0.35 and 0.7 permitted, slot 13 becomes 0.5 while
    // slot 32 keeps 0.35.
    r[30] = c + 0.1, r[32] = U, r[13] = U / permitted;
  } else {
    // ok can still be true here when nothing is permitted; the choice of the governing state below
    // relies on it being false.
    ok = false;
    r[30] = -1.0, r[32] = r[13];
  }
  BemOliStream& list = Get_Bem_Oli_Stream();
  if (!list.file) return;
  const double last_class = list.governing[0], last_u = list.governing[1];
  // The list keeps one governing state. A failed state replaces a passed one whatever its U, and a
  // failed one with a smaller U; a passed state replaces just a passed one with a smaller U. After
  // 2.1 / 0.60, a pass with 0.50 is dropped and a failure with 0.30 is written; a later pass with
  // 0.90 then changes nothing.
  const bool write = ok ? (last_class >= 0.0 && r[32] > last_u) : (last_class >= 0.0 || r[32] > last_u);
  if (!write) return;
  FILE* f = list.file;
  // Each new governing block starts at the same position and overwrites the last one.
  std::fseek(f, list.table_start, SEEK_SET);
  std::fprintf(f, "%s\316HAbschnitt %d bei x = %.2f m:\n", b.ind, b.point->section, b.point->x);
  std::fprintf(f, "%sBewehrung: A\316\\s,fi,a\316r = %.2lf cm²\n", b.ind, t.as);
  Write_Stb_Brandtabelle_Text(f, b.ind, t, true);
  if (e.flags2 & 0x1) std::fprintf(f, "%sBewehrungserhöhung erforderlich (s. A\316\\s,fi\316r) !\n", b.ind);
  // A shorter block must not leave the tail of the one it replaces.
  std::fflush(f);
  // ftruncate works on the descriptor, past the stream's buffer, so the flush has to come first.
  // If the cut fails, the position moves to the end of the file and later text follows the old
  // tail instead of overwriting it.
  if (ftruncate(fileno(f), std::ftell(f)) != 0) std::fseek(f, 0, SEEK_END);
  // Stored together with the written block, so that the next state is compared with what the list
  // shows.
  list.governing[0] = r[30], list.governing[1] = r[32];
}

// The fire and utilisation lines of a state after its reinforcement line.
void Stbfr15_Brandtext(const Stbfr15_Brand& b, const ResultState& st, const Calc15_Zeilenergebnis& e) {
  const Calc15_Daten& d = *b.d;
  FILE* out = b.out;
  if (!out || !d.brandtabelle || d.brandtabelle_art >= 2) return;
  const bool tables = d.brandtabelle_art == 1;
  if (!tables) {
    // Stbfr15_Brandzustand must have run for this state: it puts U into slot 13.
    const double U = st.result[13];
    // A negative U also lands here and is reported as not determinable.
    if (U < 0.001)
      std::fprintf(out, "%sAusnutzung nicht ermittelbar !\n", b.ind);
    else
      std::fprintf(out, "%sAusnutzung:  U = %.2f  %s  1.0\n", b.ind, U,
                   Oli_Compare_Text(static_cast<float>(U), 1.0f));
    return;
  }
  // Takes U from the engine's result, because slot 13 may already be divided by the permitted
  // value.
  Write_Stb_Brandtabelle_Text(out, b.ind, Stbfr15_Tabelle(b, e, e.ausnutzung_brand), false);
  if (e.flags2 & 0x1) std::fprintf(out, "%sBewehrungserhöhung erforderlich !\n", b.ind);
}

namespace {

// The forces' index and the shear force's letter: design values of the
// new codes, working loads of DIN 1045 (7.88).
const char* Stbfr15_Index(bool alt) { return alt ? "" : "Ed"; }
char Stbfr15_Q(bool alt) { return alt ? 'Q' : 'V'; }

// The helix of a confined circle against what it may add to the column.
void Stbfr15_Umschnuerung_Text(const Stbfr15_Biegetext& t, const Calc15_Zeilenergebnis& e) {
  const Calc15_Daten& d = *t.helix;
  if (!d.umschnuert) {
    std::fprintf(t.out, "%sumschnürtes Druckglied:  Wendelbewehrung kann nicht berücksichtigt werden !\n", t.ind);
    return;
  }
  const double helix = d.umschnuerung_w1;
  // The factor 1e-4 turns cm² into m²: 400000 · 1e-4 · 20 + 100 gives a limit of 900 kN.
  const double limit = d.umschnuerung_w3 * 1e-4 * e.as_1 + d.umschnuerung_w2;
  std::fprintf(t.out,
               "%sumschnürtes Druckglied:  A╬\\w╬r%s╬\\sw╬r = %.1f kN %s %.1f kN = %s "
               "[(2.3A╬\\b╬r-1.4A╬\\k╬r)%s╬\\R╬r + A╬\\s╬r%s╬\\S,2%s╬r]\n",
               t.ind, "╗", helix, Oli_Compare_Text(static_cast<float>(helix), static_cast<float>(limit)), limit,
               "\275", "╗", "╗", "ë");
  // Equality still passes: 900 against 900 prints the line without "nicht".
  std::fprintf(t.out, "%s  %s  Sicherheit%sgewährleistet !\n", t.ind, "ê", helix > limit ? " ╬bnicht╬r " : " ");
}

// The hot design's section and prestrains as the engine's fire results hold
// them (its hot design does not run here: they stay as it left them).
void Stbfr15_Heiss_Text(const Stbfr15_Biegetext& t) {
  const Calc15_Daten& d = *t.d;
  std::fprintf(t.out, "%sreduzierter Querschnittsradius:  r╬\\a╬r = %.2lf cm\n", t.ind, d.brand_b_red);
  if (t.s1 == 2) return;
  // 0 - x: a prestrain of 0 prints without a sign.
  std::fprintf(t.out,
               "%sVordehnung, Vorkrümmung des Betons:  %s╬\\cV╬r = %.3lf%s,  %s╬\\cV╬r = %.1lf°,  %s╬\\cV╬r = "
               "%.3lf 1/m\n",
               t.ind, "¥", 0.0 - d.brand_eth, "ë", "║", d.brand_tm1 * 57.29577951308232, "ı", d.brand_tm2);
  std::fprintf(t.out, "%sVordehnung der Bewehrung: ", t.ind);
  std::fprintf(t.out, " %s╬\\sVa╬r = %.3lf%s", "¥", 0.0 - d.brand_eth_s[0], "ë");
  if (d.hf_o > 0.001) std::fprintf(t.out, "  (%s╬\\sVi╬r = %.1lf%s)", "¥", 0.0 - d.brand_eth_s[1], "ë");
  std::fputs("\n", t.out);
}

}  // namespace

// The lines of one state of the bending pass (a circle or ring).
void Stbfr15_Biegung_Text(const Stbfr15_Biegetext& t, const ResultState& st, const Calc15_Zeilenergebnis& e,
                          const Calc15_Zeile& load) {
  FILE* out = t.out;
  if (!out) return;
  const char* ind = t.ind;
  const double* r = st.result;
  const char* ed = Stbfr15_Index(t.alt);
  const char q = Stbfr15_Q(t.alt);
  const char* am = t.kreis ? "" : Stbfr15_Achse(t.member_kind, t.pass, true);
  const char* av = t.kreis ? "" : Stbfr15_Achse(t.member_kind, t.pass, false);
  if (Stbfr15_Einachsig(t.member_kind)) {
    if (t.kreis)
      std::fprintf(out, "%sEinachsige Biegebemessung:\n", ind);
    else
      std::fprintf(out, "%sEinachsige Biegung um %s:\n", ind, t.pass == 0 ? "┴" : "Ë");
  }
  std::fprintf(out, "%sBemessungsschnittgrößen:  ", ind);
  if (t.member_kind != 0) std::fprintf(out, "N╬\\%s╬r = %.2f kN", ed, load.N);
  // Both branches open a bracket before the shear force; it is closed after the torsional moment,
  // which kinds 3 and 7 leave out.
  if (t.member_kind == 1) {
    std::fprintf(out, "(%c╬\\%s%s╬r = %.2f kN", q, av, ed, load.V);
  } else {
    std::fputs(",  ", out);
    std::fprintf(out, "M╬\\%s%s╬r = %.2f kNm  ", am, ed, load.M);
    std::fprintf(out, "(%c╬\\%s%s╬r = %.2f kN", q, av, ed, load.V);
  }
  if (t.member_kind != 3 && t.member_kind != 7) std::fprintf(out, ",  T╬\\%s╬r = %.2f kNm", ed, load.Mt);
  std::fputs(")\n", out);
  if (t.unreinforced) std::fprintf(out, "%sNachweis für unbewehrten Beton\n", ind);
  // Entry 0 of concrete and steel is read here without a count check, so t.m must hold both for a
  // cold design to the new codes.
  if (!t.fire && !t.alt) {
    std::fprintf(out,
                 "%sMaterialsicherheitsbeiwerte:  %s╬\\c╬r = %.2f,  %s╬\\s╬r = %.2f  "
                 "(%sBemessungssituation)\n",
                 ind, "└", t.m->gamma_c, "└", t.m->gamma_s, kStbSituation[t.situation]);
    std::fprintf(out,
                 "%sBemessungsfestigkeiten:  Beton f╬\\cd╬r = %.1f MN/m╬/2╬r,  Betonstahl "
                 "f╬\\yd╬r = %.1f MN/m╬/2╬r  f╬\\td╬r = %.1f MN/m╬/2╬r\n",
                 ind, t.m->beton[0].fcd, t.m->bewehrung[0].fyd, t.m->bewehrung[0].ftd);
  }
  if (t.fire && !t.tables && t.d && t.pile && !t.pile->fire_int[2]) Stbfr15_Heiss_Text(t);
  // The reasons are tested one by one, so several can print. The return keeps the areas and
  // strains of an unusable result out of the text.
  if (e.flags & kC15Unbrauchbar) {
    if (e.flags & kC15Versagt) std::fprintf(out, "%sAbbruch:  Bewehrung nicht ermittelbar !\n", ind);
    if (e.flags & kC15Iteration) std::fprintf(out, "%sAbbruch:  Iterationsgrenze erreicht !\n", ind);
    if (e.flags & kC15RhoMax)
      std::fprintf(out, "%sAbbruch:  Gesamtbewehrungsgrad (max %s╬\\0╬r = %.1lf%%) überschritten !\n", ind, "╦",
                   t.rho_max);
    return;
  }
  if (!t.unreinforced) {
    // The fire tables' or the hot design's reinforcement, else the bending design's.
    const char* what = t.tables ? "%stabellarischer Brandschutznachweis:  A╬\\s,fi,a╬r = %.2f cm╬/2╬r"
                       : t.fire ? "%sHeißbemessung:  A╬\\s\260a╬r = %.2f cm╬/2╬r"
                                : "%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r";
    // Must follow the same order of cases as the outer text: tables first, since t.fire alone
    // stands for the hot design.
    const char* inner = t.tables ? "  (A╬\\s,fi,i╬r = %.2f cm╬/2╬r)"
                        : t.fire ? "  (A╬\\s\260i╬r = %.2f cm╬/2╬r)"
                                 : "  (A╬\\sbi╬r = %.2f cm╬/2╬r)";
    // Circles, rings and fire runs print the designed areas of slots 21 and 22; the other sections
    // take the two faces from the engine's result.
    if (t.kreis || t.fire) {
      std::fprintf(out, what, ind, r[21]);
      if (t.ring) std::fprintf(out, inner, r[22]);
    } else {
      // Upper face first: top and bottom, or left and right.
      std::fprintf(out, t.pass == 0 ? "%sBiegebemessung:  A╬\\sbo╬r = %.2f cm╬/2╬r,  A╬\\sbu╬r = %.2f cm╬/2╬r"
                                    : "%sBiegebemessung:  A╬\\sbl╬r = %.2f cm╬/2╬r,  A╬\\sbr╬r = %.2f cm╬/2╬r",
                   ind, std::max(e.as_2, 0.0), std::max(e.as_1, 0.0));
    }
    // DIN 1045 (7.88): the safety the design reached.
    if (t.alt)
      std::fprintf(out, ",  %s╬\\b╬r = %.2f\n", "└", e.gamma_ist);
    else
      std::fputs("\n", out);
    if (!t.kreis && (e.flags & kC15DruckGroesser))
      std::fprintf(out, "%sAchtung:  Druckbewehrung überprüfen%s !\n", ind, t.alt ? " 17.2.3(2)" : "");
  }
  // One remark at most: governing fire protection hides the one on minimum reinforcement.
  if (t.tables && (e.flags2 & 0x1))
    std::fprintf(out, "%sBrandschutz maßgebend !\n", ind);
  else if (t.min_factor > 0.001 && (e.flags & (kC15DruckMindest | kC15Mindest)) && t.alt)
    std::fprintf(out, "%sBewehrung bezogen auf den statisch erforderlichen Querschnitt (min %s╬\\0╬r = 0.8%%) !\n",
                 ind, "ã");
  else if (t.min_factor > 0.001 && (e.flags & (kC15DruckMindest | kC15Mindest)))
    std::fprintf(out, "%sMindestbewehrung (%s) maßgebend !\n", ind,
                 (e.flags & kC15DruckMindest) ? "Stütze" : "Balken");
  if (!t.fire) {
    if (t.alt)
      std::fprintf(out, "%sDehnungen:  %s╬\\b1u╬r = %.2f%s,  %s╬\\s2u╬r = %.2f%s,  %s╬\\b2u╬r = %.2f%s\n", ind, "¥",
                   e.eps_rand_min, "ë", "¥", e.eps_s_max, "ë", "¥", e.eps_rand_max, "ë");
    else
      std::fprintf(out, "%sDehnungen:  %s╬\\c2u╬r = %.2f%s,  %s╬\\s1u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s\n", ind, "¥",
                   e.eps_rand_min, "ë", "¥", e.eps_s_max, "ë", "¥", e.eps_rand_max, "ë");
    if (e.flags & 0x100)
      std::fprintf(out, "%sAchtung:  Dehnungszustand nicht ermittelbar (keine Schubbemessung) !\n", ind);
  }
  // An unreinforced section ends here, as the totals below concern reinforcement.
  if (t.unreinforced) {
    std::fprintf(out, "%s %s  Nachweis erfüllt\n", ind, "ê");
    return;
  }
  if (t.helix) Stbfr15_Umschnuerung_Text(t, e);
  // Other sections: the faces' totals, always.
  if (!t.kreis) {
    // Each corner slot counts towards one face per pass. Slots 0 to 3 with 1, 2, 3, 5 give top 8
    // and bottom 3 in pass 0, left 6 and right 5 otherwise.
    const double oben = t.pass == 0 ? r[2] + r[3] : r[0] + r[3], unten = t.pass == 0 ? r[0] + r[1] : r[1] + r[2];
    std::fprintf(out, t.pass == 0 ? "%seinschl. Grundbewehrung:  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r"
                                  : "%seinschl. Grundbewehrung:  A╬\\sl╬r = %.2f cm╬/2╬r,  A╬\\sr╬r = %.2f cm╬/2╬r",
                 ind, oben, unten);
    // A clearly negative slot 4 means there is no ratio to print; 0 still prints, and the line is
    // ended either way.
    if (r[4] >= -0.1)
      std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", "╦", r[4]);
    else
      std::fputs("\n", out);
    return;
  }
  // The input reinforcement above the designed one.
  if (r[0] > r[21] + 0.001 || (t.ring && r[1] > r[22] + 0.001)) {
    std::fprintf(out, "%seinschl. Grundbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r", ind, r[0]);
    if (t.ring) std::fprintf(out, "  (A╬\\si╬r = %.2f cm╬/2╬r)", r[1]);
    if (r[4] >= -0.1)
      std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", "╦", r[4]);
    else
      std::fputs("\n", out);
  }
}

}  // namespace stbfr15_internal
