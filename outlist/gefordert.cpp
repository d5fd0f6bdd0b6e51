/*
 * Writes the chapter on the required verifications as blocks of marked-up text into an open FILE.
 * Write_Geforderte_Nachweise walks the management's list and hands the active verifications to
 * Write_Nachweis, which writes title, remark, option graphic and rules in that order.
 * Write_Lastkollektiv_Faktoren serves two paths: a verification's own collectives, and those a
 * generation rule has just expanded into a scratch verification. The output switches are one
 * file-wide state, so Set_Nachweis_Output_Flags has to run before the writers it is meant to
 * affect. Table heads carry numbers computed from the same conditions as the lines below them, so
 * head and body must be changed together.
 */
#include "outlist/gefordert.h"

#include <cstdio>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/textfile.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "nad/nadfactors.h"
#include "outlist/olisel.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

struct Gefordert_State {
  // Without a call to Set_Nachweis_Output_Flags the chapter shows options and rules, but no
  // explanations.
  int options = 1, rules = 1, details = 0, explanations = 0;
  void Reset() { *this = Gefordert_State{}; }
};
Gefordert_State g_gefordert;
// The initializer runs at program start and hooks the switches into the common reset, so a state
// reset brings back the defaults above.
const int kGefordertRegistered = Register_State_Reset([] { g_gefordert.Reset(); });

enum Situation { kStaendig, kAussergewoehnlich, kErdbeben, kErmuedung };

// The fatigue value falls through to "SV" like the permanent one; the labels are only asked for
// with a result of Situation_Of, which never yields fatigue.
const char* Situation_Label(Situation s) {
  return s == kAussergewoehnlich ? "A" : s == kErdbeben ? "E" : "SV";
}

// Only the design and second-order kinds have a situation column.
bool Shows_Situation(const Xnchw_Nachweistyp* typ) {
  if (!typ) return false;
  switch (typ->kennung) {
    case 31: case 39: case 41: case 49: case 61: case 69: return true;
    default: return false;
  }
}

// None of these kinds is in Shows_Situation. A fatigue verification therefore gets its material
// factors once, from Write_Nachweis, and not again with each rule.
bool Is_Fatigue(const Xnchw_Nachweistyp* typ) {
  return typ && (typ->kennung == 33 || typ->kennung == 43 || typ->kennung == 63);
}

// Accidental wins over earthquake.
Situation Situation_Of(const Xnchw_Extremierung* rule) {
  if (Extremierung_Has_Sonderlast(rule)) return kAussergewoehnlich;
  if (Extremierung_Has_Erdbeben(rule)) return kErdbeben;
  return kStaendig;
}

// Same precedence as for the extreme rules: a collective holding both an accidental and an
// earthquake load is labelled "A".
Situation Situation_Of(const Xnchw_Lastkollektiv* lk) {
  if (Lastkollektiv_Has_Sonderlast(lk)) return kAussergewoehnlich;
  if (Lastkollektiv_Has_Erdbeben(lk)) return kErdbeben;
  return kStaendig;
}

// Each situation has its own pair of factors in the settings. Only the accidental and earthquake
// lines name their situation; the permanent and fatigue lines look alike apart from the numbers.
void Material_Line(FILE* file, Situation s) {
  const Xnchw_Einstellungen& e = Xnchw_Settings();
  switch (s) {
    case kAussergewoehnlich:
      std::fprintf(file,
                   " Materialsicherheitsbeiwerte: \300\316\\C\316r = %.2f, \300\316\\S\316r = %.2f "
                   "(außergewöhnliche Bemessungssituation)\n",
                   e.gamma_c_ag, e.gamma_s_ag);
      break;
    case kErdbeben:
      std::fprintf(file,
                   " Materialsicherheitsbeiwerte: \300\316\\C\316r = %.2f, \300\316\\S\316r = %.2f "
                   "(Erdbeben-Bemessungssituation)\n",
                   e.gamma_c_erdbeben, e.gamma_s_erdbeben);
      break;
    case kErmuedung:
      std::fprintf(file, " Materialsicherheitsbeiwerte: \300\316\\C\316r = %.2f, \300\316\\S\316r = %.2f\n",
                   e.gamma_c_ermued, e.gamma_s_ermued);
      break;
    default:
      std::fprintf(file, " Materialsicherheitsbeiwerte: \300\316\\C\316r = %.2f, \300\316\\S\316r = %.2f\n",
                   e.gamma_c_grund, e.gamma_s_grund);
      break;
  }
}

// Superposition rule of an extreme rule (bit values).
const char* Extr_Regel_Line(int regel) {
  // Exactly one bit is expected. A combination such as 3 matches no case and prints the question
  // marks, as 0 does.
  switch (regel) {
    case 1: return "Überlagerungsregel: DIN1055-100\n";
    case 2: return "Überlagerungsregel: Eurocode\n";
    case 4: return "Überlagerungsregel: DIN 18800\n";
    case 8: return "Überlagerungsregel: alte Norm\n";
    case 16: return "Überlagerungsregel: DIN 1072\n";
    case 32: return "Überlagerungsregel: FB101\n";
    default: return "Überlagerungsregel: ?????????\n";
  }
}

// Superposition rule of a generation rule (index).
const char* Gen_Regel_Line(int regel) {
  // Turns the index into the bit value used above: 1 becomes 2 (Eurocode), 3 becomes 8 (old
  // standard). The range test also keeps a negative index out of the shift; anything outside 0 to
  // 5 ends at the question marks.
  return regel >= 0 && regel <= 5 ? Extr_Regel_Line(1 << regel) : Extr_Regel_Line(0);
}

const char* Typ_Text(int art) { return art == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, "; }

void Write_Erlaeuterungen(FILE* file) {
  std::fprintf(file, "\n#SHOWTABLE\n 0 1 0\n Im Nachfolgenden bedeuten:\n 0 0 -1 -1 0\n");
  std::fprintf(file, "  \270\316H\316Tdom\316r bei Überlagerungsregel DIN 1055-100: Kombinationsbeiwert für eine führende "
                     "Verkehrslasteinwirkung\n");
  std::fprintf(file, "  \270\316H\316Tsub\316r bei Überlagerungsregel DIN 1055-100: Kombinationsbeiwert für eine "
                     "nichtführ. Verkehrslasteinwirkung\n");
  std::fprintf(file, "  \300\316H\316Tsup\316r Teilsicherheitsbeiwert für ungünstig wirkende Laststellungen\n");
  std::fprintf(file, "  \300\316H\316Tinf\316r Teilsicherheitsbeiwert für günstig wirkende Laststellungen\n");
  std::fprintf(file, " \n");
  std::fprintf(file, "  Überlagerungsregeln Eurocode verhalten sich wie DIN 1055-100\n");
  std::fprintf(file, "  Bei nichtlinearer Berechnung bleiben Extremalbildungsvorschriften unberücksichtigt\n");
  std::fprintf(file, "#END_OF_TEXT\n");
}

// A choice is marked when its value is the one stored at the first choice
// of its group.
bool Option_Marked(const Xnchw_Nachweis* v, int i) {
  // Reads v->typ without a test, so the caller must already know that the verification has a kind.
  const Xnchw_Nachweistyp& t = *v->typ;
  const Xnchw_Option& o = t.optionen[i];
  // A check box stands for itself: its own stored value decides, and its group plays no part.
  if (o.art == 1) return v->optionen[i] != 0;
  for (int j = 0; j <= i; ++j)
    if (t.optionen[j].art == 2 && t.optionen[j].gruppe == o.gruppe) return v->optionen[j] == o.wert;
  // A choice finds at least itself at j == i, so an item of art 2 never gets this far.
  return false;
}

void Write_Optionen_Grafik(FILE* file, const Xnchw_Nachweis* v) {
  const Xnchw_Nachweistyp& t = *v->typ;
  // The definition's count is capped at the size limit for options, so that neither loop below
  // reads past it.
  const int n = t.n_optionen < kXnchwMaxOptionen ? t.n_optionen : kXnchwMaxOptionen;
  constexpr double kStep = 0.45;
  // 19 units of an item's y make one full line step of 0.45, so a y of 19 leaves one line blank
  // above the item.
  constexpr double kExtra = 0.45 / 19.0;
  OLI_setYPositionCM(file, 1, -0.5f);
  double h = 0.5;
  // The height has to be summed before drawing because the graphic's head needs it. The sum must
  // follow the same steps as the drawing loop: three items without extra distance give 0.5 + 3 ×
  // 0.45 = 1.85, and the head gets 1.60.
  for (int i = 0; i < n; ++i) h += kStep + t.optionen[i].y * kExtra;
  std::fprintf(file, "#SHOWGRAFIC\n 0 1 0\n \316H\316_Nachweisoptionen zum Nachweis %d:\316r\n 0 0 0\n -1\n", v->nummer);
  std::fprintf(file, " 0 16.3 %f 0\n 7 4\n", h - 0.25);
  double y = 0.5;
  for (int i = 0; i < n; ++i) {
    const Xnchw_Option& o = t.optionen[i];
    // The extra distance is added before the item is drawn, so it opens a gap above this item and
    // moves all later ones down as well.
    y += o.y * kExtra;
    const double x = o.x / 30.0;
    if (o.art == 1 || o.art == 2) {
      std::fprintf(file, "34 %f %f %s\n", x + 0.1, y, Option_Marked(v, i) ? "Okay_Box" : "Empty_Box");
      std::fprintf(file, "2 %f %f «%s»\n", x + 0.7, y - 0.1, o.text);
    } else if (o.art == 3) {
      std::fprintf(file, "2 %f %f «%s»\n", x + 0.1, y - 0.1, o.text);
    }
    // The step is taken for an item of any art, also one that draws nothing, which keeps the
    // position in line with the height summed above.
    y += kStep;
  }
  std::fprintf(file, "0\n");
}

void Write_Extremierung(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, bool s) {
  const int expl = g_gefordert.explanations;
  // The last number of the head counts the extra title lines: one for the material factors, two
  // for the explanation, whose text begins with a blank line. With both it is 3. The flag is used
  // as a number here, so it is expected to be 0 or 1.
  std::fprintf(file, "#SHOWTABLE\n0 1 %d\n \316H%d: %s\316r\n", (s ? 1 : 0) + 2 * expl, e->nummer, e->name);
  if (expl) {
    std::fprintf(file, " \n Extremalbildungsvorschrift zum Nachweis %d\316r, ", v->nummer);
    std::fprintf(file, "%s%s", Typ_Text(e->art), Extr_Regel_Line(e->regel));
  }
  if (s) Material_Line(file, Situation_Of(e));
  // The entries' numbers mean load cases when basis is set, otherwise actions; the column title is
  // the only place where the reader can see which.
  std::fprintf(file, "1 0 -1 -1 2\n6.0 18.5\n%s", e->basis ? "  LF  " : " Einw.");
  // The old standard knows no combination factors, so its table leaves out faktor[0] and faktor[1]
  // and starts with the two partial safety factors.
  const bool alt = e->regel == 8;
  if (alt)
    std::fprintf(file, "   \300\316Tsup\316r  \300\316Tinf\316r\n");
  else
    std::fprintf(file, "  \270\316Tdom\316r  \270\316Tsub\316r   \300\316Tsup\316r  \300\316Tinf\316r\n");
  for (int i = 0; e->eintraege && i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    if (alt)
      std::fprintf(file, "%4d   %5.2f %5.2f\n", en.nummer, en.faktor[2], en.faktor[3]);
    else
      std::fprintf(file, "%4d   %5.2f %5.2f  %5.2f %5.2f\n", en.nummer, en.faktor[0], en.faktor[1], en.faktor[2],
                   en.faktor[3]);
  }
  std::fprintf(file, "#END_OF_TEXT\n");
}

void Write_Generierung(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* g, bool s) {
  const int expl = g_gefordert.explanations;
  // The explanation is a single line here, without the blank line of the extreme rules, so it
  // counts once and not twice.
  std::fprintf(file, "#SHOWTABLE\n0 1 %d\n \316H%d: %s\316r\n", (s ? 1 : 0) + expl, g->nummer, g->name);
  if (expl) {
    std::fprintf(file, " Generierungsvorschrift zum Nachweis %d\316r, ", v->nummer);
    std::fprintf(file, "%s%s", Typ_Text(g->faktor_definition), Gen_Regel_Line(g->regel));
  }
  // A generation rule can yield collectives of different situations, so its head names the
  // permanent factors; the situation of each collective stands in the table's BS column.
  if (s) Material_Line(file, kStaendig);
  std::fprintf(file, "0 0 0 0 0\n#END_OF_TEXT\n");
  // The collectives live in the generation's scratch verification until
  // the next selection releases them.
  Expand_Generierungsvorschrift(g);
  Xnchw_Nachweis* generated = Lkom_Auto_Nachweis();
  // The table title takes the number from the set it is given, so the scratch verification has to
  // carry that of the verification being described.
  generated->nummer = v->nummer;
  Write_Lastkollektiv_Faktoren(generated, g, file);
  Select_Generation_Nachweis();
}

void Write_Nachweis(FILE* file, const Xnchw_Nachweis* v) {
  const Xnchw_Nachweistyp* typ = v->typ;
  const bool s = Shows_Situation(typ);
  // With extreme rules switched off the count becomes 0. That one value both brings up the remark
  // below, when nothing else is assigned, and stops the rule loop, whatever the verification has
  // stored.
  const int n_rules = Xnchw_Switches_State()->extr_ausgeben ? v->n_extremierungen : 0;
  std::fprintf(file, "#SHOWTABLE\n 1 2 0\n Nachweis %d: %s\n \n", v->nummer, v->name);
  // Every title-only table is closed, also without the explanations: the
  // next block must not start inside it.
  std::fprintf(file, " \316H\316_%s:\316r %s\n 0 0 0 0 0\n#END_OF_TEXT\n",
               typ ? Trim_Blanks_Static(typ->bezeichnung) : "", typ ? typ->beschreibung : "");

  // A generation rule counts as an assignment before it is expanded, so a verification that has
  // only such rules gets no remark.
  if (n_rules > 0 || v->lkom_head || v->gen_head) {
    if (Is_Fatigue(typ)) {
      OLI_setYPositionCM(file, 1, -0.5f);
      std::fprintf(file, "#SHOWTABLE\n 0 1 0\n");
      Material_Line(file, kErmuedung);
      std::fprintf(file, " 0 0 0 0 0\n#END_OF_TEXT\n");
    }
  } else {
    std::fprintf(file, "#SHOWTEXT\n Bemerkung:\n");
    // The remark mentions extreme rules only while they take part; otherwise a verification that
    // does have some would be described wrongly.
    if (Xnchw_Switches_State()->extr_ausgeben)
      std::fprintf(file, " der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n"
                         " noch Lastkollektive zugeordnet sind.\n");
    else
      std::fprintf(file, " der Nachweis wird nicht geführt, da ihm keine Lastkollektive zugeordnet sind.\n");
    std::fprintf(file, "#END_OF_TEXT\n");
  }

  // Does not depend on the remark: a verification with nothing assigned still shows its options.
  // The test of typ is needed because the graphic reads the kind unchecked.
  if (g_gefordert.options && typ && typ->n_optionen > 0) Write_Optionen_Grafik(file, v);

  if (g_gefordert.rules) {
    int written = 0;
    for (const Xnchw_Extremierung* e = v->extr_head; e && written < n_rules; e = e->next, ++written)
      Write_Extremierung(file, v, e, s);
    if (v->lkom_head) Write_Lastkollektiv_Faktoren(v, nullptr, file);
    for (const Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) Write_Generierung(file, v, g, s);
  }
  // Detail lists: the definitions of this program carry none.
}

// The factor of the collective's entry for that load case; none: false.
bool Entry_Factor(const Xnchw_Lastkollektiv* lk, int number, double* factor) {
  // The first matching entry wins if a load case occurs twice. Without a match *factor keeps its
  // old value, so the result must be checked first.
  for (int i = 0; lk->eintraege && i < lk->n_eintraege; ++i)
    if (lk->eintraege[i].lastfall == number) {
      *factor = lk->eintraege[i].faktor;
      return true;
    }
  return false;
}

// Both forms are five characters wide, as are the column titles, so the matrix stays aligned. An
// entry with the factor 0 prints 0.00 and can be told apart from a missing one.
void Factor_Cell(FILE* file, const Xnchw_Lastkollektiv* lk, int number) {
  double f = 0.0;
  if (Entry_Factor(lk, number, &f))
    std::fprintf(file, "%5.2f", f);
  else
    std::fprintf(file, "  -  ");
}

}  // namespace

void Set_Nachweis_Output_Flags(int options, int rules, int details, int explanations) {
  (void)kGefordertRegistered;
  g_gefordert.options = options;
  g_gefordert.rules = rules;
  g_gefordert.details = details;
  g_gefordert.explanations = explanations;
}

void Write_Geforderte_Nachweise(FILE* file) {
  if (!file || !Xnchw().head) return;
  // The explanations alone do not bring up the chapter, since they only explain what the other
  // parts show.
  if (!g_gefordert.options && !g_gefordert.rules && !g_gefordert.details) return;
  // Stands before the first block is written and after the early returns, so a call that prints
  // nothing leaves out this step too.
  Apply_NAD_EC0_Factors();
  std::fprintf(file, "\n#CONTENTS\n Beschreibung der geforderten Nachweise\n");
  if (g_gefordert.explanations) Write_Erlaeuterungen(file);
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next)
    if (v->flags & 1) Write_Nachweis(file, v);
}

int Write_Lastkollektiv_Faktoren(const Xnchw_Nachweis* set, const Xnchw_Generierungsvorschrift* rule, FILE* file) {
  if (!set || !file) return 1;
  const Xnchw_Tabellen& tabs = Xnchw_Tabs();
  const bool s = Shows_Situation(set->typ);
  const int n_lf = tabs.n_lastfaelle;
  // Imperfections get columns only for kinds with rechenart 2; for others, entries with negative
  // numbers do not appear in the matrix.
  const bool imp = set->typ && set->typ->rechenart == 2 && tabs.n_imperfektionen > 0;
  const int c = n_lf + (imp ? tabs.n_imperfektionen : 0);
  // Counts the column groups: load case number and load cases, plus the imperfections when the
  // situation column follows them.
  const int g = imp && s ? 3 : 2;
  const int expl = g_gefordert.explanations;

  // Only generated collectives can be reduced to their number. With rule null the selection is not
  // asked, so a verification's own collectives always get their table.
  if (rule && !Is_Output_Selected(file, kSelFaktortabellen)) {
    int count = 0;
    for (const Xnchw_Lastkollektiv* lk = set->lkom_head; lk; lk = lk->next) ++count;
    OLI_setYPositionCM(file, 1, -0.8f);
    Oli_Print_Table_Line(file, "(insgesamt %d Lastkollektive)", count);
    Oli_Advance_Lines(file, 1.2);
    return 1;
  }

  // Counts the explanation lines written after the title: one about the factors and, for kinds
  // with a situation, one for the BS abbreviations.
  std::fprintf(file, "#SHOWTABLE\n0 1 %d\n", expl ? (s ? 1 : 0) + 1 : 0);
  if (rule)
    std::fprintf(file, " \316HLastkollektive der Generierungsvorschrift %d zum Nachweis %d\316r\n", rule->nummer,
                 set->nummer);
  else
    std::fprintf(file, " \316HLastkollektive zum Nachweis %d\316r\n", set->nummer);
  if (expl) {
    std::fprintf(file, " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n");
    if (s) std::fprintf(file, " BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n");
  }

  // Too wide for a matrix: each collective becomes a heading with one line per entry. The
  // situation column takes up room of its own, so with it 25 columns are already too many.
  if (c > 25 || (c == 25 && s)) {
    std::fprintf(file, "1 0 -1 -1 3\n0.0 4.0 10.0\n  LF  Fakt.\n");
    for (const Xnchw_Lastkollektiv* lk = set->lkom_head; lk; lk = lk->next) {
      std::fprintf(file, " \316{\316R0xf00} \316bLK %d:", lk->nummer);
      if (s) std::fprintf(file, " (%s)", Situation_Label(Situation_Of(lk)));
      std::fprintf(file, " %s\316r\n", lk->name);
      for (int i = 0; lk->eintraege && i < lk->n_eintraege; ++i)
        std::fprintf(file, " %3d %5.2f\n", lk->eintraege[i].lastfall, lk->eintraege[i].faktor);
    }
  } else {
    // Up to 20 columns leave room for the collective's name at the end of the row.
    const bool named = c <= 20;
    std::fprintf(file, "1 0 -1 -1 %d", named && s ? g + 1 : g);
    if (c >= 20) std::fprintf(file, " 0 0 0 0 0 0 0 %d", 2);
    std::fprintf(file, "\n");
    // Five characters per load case plus the row head: 2 load cases give 16.7. With one
    // imperfection and a situation the next position is 5 × 3 + 8 = 23.0, and the name starts 4
    // further on at 27.0.
    double width = 5.0 * n_lf + 6.7;
    std::fprintf(file, "6.0 %.1f", width);
    if (g == 3) {
      width = 5.0 * c + 8.0;
      std::fprintf(file, " %.1f", width);
    }
    if (named && s) std::fprintf(file, " %.1f", width + 4.0);
    std::fprintf(file, "\n  LK  ");
    for (int i = 0; i < n_lf; ++i) std::fprintf(file, "%4d ", tabs.lastfaelle[i].nummer);
    if (imp) {
      // The same single space is put before the imperfection cells in the rows; dropping only one
      // of the two would shift the columns against their titles.
      std::fprintf(file, " ");
      for (int i = 0; i < tabs.n_imperfektionen; ++i) std::fprintf(file, "%4d ", -tabs.imperfektionen[i].nummer);
    }
    if (s) std::fprintf(file, "   BS");
    std::fprintf(file, "\n");
    for (const Xnchw_Lastkollektiv* lk = set->lkom_head; lk; lk = lk->next) {
      std::fprintf(file, "%5d  ", lk->nummer);
      for (int i = 0; i < n_lf; ++i) Factor_Cell(file, lk, tabs.lastfaelle[i].nummer);
      if (imp) {
        std::fprintf(file, " ");
        // The collectives store imperfections under negative load case numbers, so the sign is
        // part of the search key.
        for (int i = 0; i < tabs.n_imperfektionen; ++i) Factor_Cell(file, lk, -tabs.imperfektionen[i].nummer);
      }
      if (s) std::fprintf(file, "  %s", Situation_Label(Situation_Of(lk)));
      if (named) std::fprintf(file, "  %s", lk->name);
      std::fprintf(file, "\n");
    }
  }
  std::fprintf(file, "#END_OF_TEXT\n");
  return 1;
}

int Print_Nachweise_Soll_Ist(const Xnchw_Nachweis* list) {
  int count = 0;
  for (const Xnchw_Nachweis* v = list; v; v = v->next)
    if (v->flags & 1) {
      std::printf(" IST:  %s\n", v->name);
      ++count;
    }
  const Nachweise* tree = Current_Nachweise();
  // The tree is listed only when the counts differ; equal counts with different names print no
  // SOLL lines.
  if (count != Count_Nachweise(tree))
    for (int i = 0; i < Count_Nachweise(tree); ++i) {
      const Nachweis* v = Get_Nachweis(tree, i);
      if (v && Is_Nachweis_Active(v)) std::printf(" SOLL: %s\n", v->head.name ? v->head.name : "");
    }
  return count;
}
