/*
 * Writes sections of the pile's result list: minimum reinforcement, earth support, head
 * displacement, a hint on sliding and the eccentricity of the load. The checks print their table
 * and verdict to the file, put short lines into the message lists and store their utilisation in
 * Pfh_Ausnutzung. The output state g_stand links the steps: Reset_Pfh_Ausgabestand starts it with
 * the base reinforcement, Pfh_Write_Mindestbewehrung may raise that to the minimum, and
 * Print_Erdwiderlager keeps the largest ratio over its calls. The reset therefore has to come
 * before the sections, and the governing reinforcement is final only after the minimum has been
 * compared.
 */
#include "pfahl1/pfh_ergebnisliste.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "itools/message.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_oli_internal.h"
#include "pfahl1/pfhdurch.h"

namespace {

Pfh_Ausgabestand g_stand;
const int kPfhErgebnislisteRegistered = Register_State_Reset([] { g_stand = Pfh_Ausgabestand{}; });

constexpr double kPi = 3.14159265358979323846;
// Message list that takes the governing reinforcement and the largest head displacement.
constexpr int kZusammenfassung = 3;

// The fewest bars of 12 mm: the line and their area in m².
double Write_Staebe(FILE* file, int count) {
  // Four bars give 4 · π/4 · 0.012² = 4.52e-4 m², printed as 4.52 cm².
  const double area = count * kPi / 4 * 0.012 * 0.012;
  Oli_Print_Text(file, "- Einzulegen sind mindestens %d î %d = %.2f cm²", count, 12, area * 1e4);
  return area;
}

}  // namespace

// Hands out the state itself, so a caller's changes are seen by the sections written later.
Pfh_Ausgabestand& Get_Pfh_Ausgabestand() { return g_stand; }

// Clears everything kept from earlier output, including the largest earth support ratio. Areas
// come in m² and the reinforcement is kept in cm², the ratio in percent: 0.0025 m² in a section of
// 0.5 m² become 25 cm² and 0.5 %. Without a section the ratio is -1.
void Reset_Pfh_Ausgabestand(double as0l, double ac) {
  g_stand = Pfh_Ausgabestand{};
  g_stand.erf_Asl = as0l * 1e4;
  g_stand.erf_rho_l = ac > 0 ? g_stand.erf_Asl * 100 / (ac * 1e4) : -1;
}

void Pfh_Write_Mindestbewehrung(FILE* file, const PfahlDaten* pile, bool designed) {
  // A steel profile leaves here, so it gets no governing reinforcement in the summary either.
  if (!pile || pile->steel_profile) return;
  const int mode = pile->min_reinforcement;
  if (designed && mode != 0) {
    Oli_Print_Heading(file, 1, "Mindestlängsbewehrung ");
    // The nominal section of the pile's shaft diameter: a square driven
    // pile's is 1.13 a, not its side.
    const double d = Get_Pfahl_Schaftdurchmesser(nullptr, 0, pile);
    const double ac = kPi / 4 * d * d;
    Oli_Print_Text(file, "Der Nennquerschnitt des Pfahls beträgt A╬\\c╬r = %.2f m².", ac);
    Oli_Advance_Lines(file, 0.5);
    // Stays negative when no rule fits, for instance mode 1 with a pile kind other than the two
    // below; the comparison is then skipped and the required reinforcement stays as it was.
    double minimum = -1;  // m²
    if (mode == 1 && pile->pile_kind == kBohrpfahl) {
      const int ref = Oli_Add_Reference(
          "DIN EN 1536: Ausführung von Arbeiten im Spezialtiefbau - Bohrpfäle, Dezember 2010");
      Oli_Print_Text(file,
                     "Nach [%d], Abschnitt 7.5.2, gelten folgende Mindestanforderungen für die "
                     "Längsbewehrung:",
                     ref);
      Oli_Advance_Lines(file, 0.2);
      double a;
      // The bands are chosen on the section rounded to two decimals, so 0.496 m² already counts as
      // 0.5. They meet without a step: 0.005 · 0.5 and 0.0025 · 1.0 both equal the fixed 25 cm² of
      // the middle band. A shaft of 0.88 m has 0.61 m² and falls into that band.
      if (Round_Value(ac - 0.5, 2) < 0) {
        a = 0.005 * ac;
        Oli_Print_Text(file, "- bei A╬\\c╬r ¾ 0.5 m²:   A╬\\sl,min╬r = 0.5%%%%╬/.╬rA╬\\c╬r = %.2f cm²",
                       a * 1e4);
      } else if (Round_Value(ac - 1.0, 2) < 0) {
        a = 0.0025;
        Oli_Print_Text(file, "- bei 0.5 m² ¾ A╬\\c╬r ¾ 1.0 m²:  A╬\\sl,min╬r = %.2f cm²", a * 1e4);
      } else {
        a = 0.0025 * ac;
        // The band as it applies: the section is at least 1.0 m².
        Oli_Print_Text(file, "- bei A╬\\c╬r ‗ 1.0 m²:  A╬\\sl,min╬r = 0.25%%%%╬/.╬rA╬\\c╬r = %.2f cm²",
                       a * 1e4);
      }
      // The bars govern for thin piles: at 0.30 m diameter 0.5 % is 3.53 cm², less than the 4.52
      // cm² of four bars. The call also prints the line for the bars, so it must run even when the
      // percentage is larger.
      minimum = std::max(a, Write_Staebe(file, 4));
    } else if (mode == 1 && pile->pile_kind == kRammpfahl) {
      const int ref = Oli_Add_Reference(
          "DIN SPEC 18539:2012: Ergänz. Festlegungen zu DIN EN 12699:2001-05 - Ausf. spez. "
          "geotech. Arbeiten - Verdrängungspfähle, Feb.2012");
      // The subtype changes only the section quoted; the amount required is the same.
      if (pile->pile_subtype == 2)
        Oli_Print_Text(file,
                       "Nach [%d], Abschnitt A 7.8.8.2, gelten folgende Mindestanforderungen für "
                       "die Längsbewehrung:",
                       ref);
      else
        Oli_Print_Text(file,
                       "Nach [%d], Abschnitt A 7.8.2.9, gelten folgende Mindestanforderungen für "
                       "die Längsbewehrung:",
                       ref);
      Oli_Advance_Lines(file, 0.2);
      const double a = 0.005 * ac;
      Oli_Print_Text(file,
                     "- mindestens 0.5%%%% des Pfahlquerschnittes:  A╬\\sl,min╬r = "
                     "0.5%%%%╬/.╬rA╬\\c╬r = %.2f cm²",
                     a * 1e4);
      // Section shape 1 needs five bars, 5.65 cm², the other shapes four.
      minimum = std::max(a, Write_Staebe(file, pile->section_shape == 1 ? 5 : 4));
    } else if (mode == 2) {
      const double p = pile->min_reinforcement_given;
      Oli_Print_Text(file,
                     "Nach Anwendervorgabe, gelten folgende Mindestanforderungen für die "
                     "Längsbewehrung:");
      Oli_Advance_Lines(file, 0.2);
      // The given value is in percent: 0.8 on 0.5 m² gives 0.004 m². The printed p · 100 · ac is
      // the same area in cm², here 40.
      minimum = p / 100 * ac;
      Oli_Print_Text(file,
                     "- mindestens %.2f%%%% des Pfahlquerschnittes:  A╬\\sl,min╬r = "
                     "%.2f%%%%╬/.╬rA╬\\c╬r = %.2f cm²",
                     p, p, p * 100 * ac);
    }
    if (minimum >= 0) {
      const double min_cm2 = minimum * 1e4;
      Oli_Advance_Lines(file, 0.5);
      // Has to be printed before the branch below, which may replace the origin by the minimum
      // reinforcement.
      Oli_Print_Text(file, "Die maximal statische erforderliche Bewehrung (aus %s ) beträgt:",
                     g_stand.Asl_Herkunft);
      Oli_Advance_Lines(file, 0.2);
      const char c = Oli_Compare_Sign(g_stand.erf_Asl, min_cm2, 2);
      // Compared at two decimals in cm², so a shortfall that rounds to 0.00 does not make the
      // minimum govern.
      if (Round_Value(g_stand.erf_Asl - min_cm2, 2) < 0) {
        Oli_Print_Text(file, "   erf A╬\\sl╬r = %s%.2f %c %.2f cm²", "╬b", g_stand.erf_Asl, c, min_cm2);
        Oli_Advance_Lines(file, 0.5);
        Oli_Print_Text(file, "╬bê Die Mindestbewehrung ist maßgebend.");
        // Area, ratio and origin are replaced together, so that the summary below names one
        // consistent result. With 20 cm² required and 25 cm² as minimum in 0.5 m², 25 cm² and 0.5
        // % are kept.
        g_stand.erf_Asl = min_cm2;
        g_stand.erf_rho_l = min_cm2 * 100 / (ac * 1e4);
        std::snprintf(g_stand.Asl_Herkunft, sizeof g_stand.Asl_Herkunft, "Mindestbewehrung");
      } else {
        Oli_Print_Text(file, "   erf A╬\\sl╬r = %s%.2f %c %.2f cm²", "", g_stand.erf_Asl, c, min_cm2);
        Oli_Print_Text(file, "ê Die Mindestbewehrung ist nicht maßgebend.");
      }
      Oli_Advance_Lines(file, 1);
    }
  }
  // Without a design the base reinforcement is no result: a pile whose
  // section was not designed names no governing reinforcement.
  if (designed && g_stand.erf_Asl >= 0) {
    Pfh_Ausnutzung().erf_asl = g_stand.erf_Asl;
    Oli_Add_Message(kZusammenfassung, "╬bMaßgebende Bewehrung:");
    Oli_Add_Message(kZusammenfassung,
                    "╬berf A╬\\sl╬r╬b = %.2f cm²  bzw.  erf ╦╬\\l╬r╬b = %.3f %%╬r  (aus %s)",
                    g_stand.erf_Asl, g_stand.erf_rho_l, g_stand.Asl_Herkunft);
    // A negative value means that there is no shear reinforcement to report.
    if (g_stand.erf_asw >= 0) {
      Oli_Add_Message(kZusammenfassung, "╬berf a╬\\sw╬r╬b = %.2f cm²/m ", g_stand.erf_asw);
      Pfh_Ausnutzung().erf_asw = g_stand.erf_asw;
    }
    Oli_Add_Message(kZusammenfassung, " ");
  }
}

// Prints the records of one verification; those of other verifications are passed over. Edition 0
// has no such section. A null file still updates the largest ratio and the utilisation, but adds
// no error message.
void Print_Erdwiderlager(FILE* file, int kind, int count, const Pfh_Erdwiderlager* records) {
  const PfhParam* param = Current_PfhParam();
  if (!param || param->din1054_edition == 0) return;
  const PfahlDaten* pile = Current_Pfahl();
  constexpr const char* kMu = "ã";
  constexpr const char* kMarke = "ê";
  Oli_Print_Heading(file, 2, "Nachweis des Erdwiderlagers");
  Oli_Print_Table_Line(file, "%s = B╬\\h,d╬r/E╬/r╬r╬\\ph,d╬r  ", kMu);
  std::vector<double> z, b, e, ratio;
  // Start value below any real ratio; it is not used further unless a record matched.
  double largest = -1e100;
  for (int i = 0; i < count && records; ++i) {
    const Pfh_Erdwiderlager& r = records[i];
    if (r.nachweis != kind) continue;
    // A level deeper than the foot is no point on the pile and is shown as dashes.
    z.push_back(pile && r.z > pile->foot[2] ? kOliDashes : r.z);
    b.push_back(r.R_d);
    e.push_back(r.E_d);
    // Without resistance the division is avoided and 99.9 makes the check fail, even if the action
    // is 0.
    const double q = r.E_d != 0 ? r.R_d / r.E_d : 99.9;
    ratio.push_back(q);
    largest = std::max(largest, q);
  }
  const bool any = !ratio.empty();
  // Two significant digits of a round-off (a pile without bedding reaction
  // gives 1e-23) would print as a ratio: it is 0.
  if (any && std::fabs(largest) < 5e-4) largest = 0.0;
  if (any) {
    // The maximum runs over all calls since the last reset: 0.62 from one verification stays when
    // the next gives 0.48.
    Get_Pfh_Ausgabestand().max_mu_Erdwiderlager = std::max(Get_Pfh_Ausgabestand().max_mu_Erdwiderlager, largest);
    Pfh_Ausnutzung().erdwiderlager = Get_Pfh_Ausgabestand().max_mu_Erdwiderlager;
  }
  Oli_Table_Builder t(static_cast<int>(ratio.size()));
  t.Number("LK", "ZZ", 3, 0, std::vector<double>{});
  t.Number("z╬\\Drehpunkt", "m", 6, 2, z);
  t.Number("B╬\\h,d", "kN", 8, 2, b);
  t.Number("E╬/r╬r╬\\ph,d", "kN", 8, 2, e);
  t.Number(kMu, "-", 7, 2, ratio).mark_spec = 1;
  t.Print(file, 0x20);
  // The notation is collected afresh for this table and printed after the verdict, at the end of
  // the section.
  Oli_Clear_Notation();
  Oli_Add_Notation("B╬\\h,d", "Bem.wert der Horizontalkomp. der res. Bettungsreaktion bis zum Drehpunkt");
  Oli_Add_Notation("E╬/r╬r╬\\ph,d",
                   "Bem.wert der Horizontalkomp. des res. räumlichen Erdwiderstandes bis zum Drehpunkt");
  if (any) {
    const char c = Oli_Compare_Sign(largest, 1.0, 2);
    // The excess is rounded to two decimals: 1.004 still passes, 1.006 fails.
    if (Round_Value(largest - 1.0, 2) <= 0) {
      const std::string value = Vuk_Format("%s╬\\max╬r = %s%.2g %c 1.0", kMu, "", largest, c);
      Oli_Print_Text(file, "%s  ╬b%s Nachweis gegen Versagen des Erdwiderlagers eingehalten",
                     value.c_str(), kMarke);
    } else {
      const std::string value = Vuk_Format("%s╬\\max╬r = %s%.2g %c 1.0", kMu, "╬b", largest, c);
      Oli_Print_Text_Flagged(
          file,
          Vuk_Format("%s  ╬b%s Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten",
                     value.c_str(), kMarke)
              .c_str(),
          0);
      if (file) Oli_Add_Message(pfh_internal::kFehlerListe, "Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten");
    }
  }
  Oli_Print_Notation(file);
  Oli_Advance_Lines(file, 0.5);
}

// The reader supplies the displacements of case i in x and y in mm. If it is missing or fails for
// a case, the function returns 1: the heading is already written, but there is no table and the
// stored utilisation is unchanged. For n = 0 the reader is not called.
int Print_Pfahlkopfverschiebung(FILE* file, int n, const Pfh_Kopfverschiebung_Leser& read) {
  const PfhParam* param = Current_PfhParam();
  const PfahlDaten* pile = Current_Pfahl();
  const int edition = param ? param->din1054_edition : 0;
  const bool spatial = param && param->spatial;
  const double u_zul = pile ? pile->permissible_head_displacement : 0.0;
  constexpr const char* kMu = "ã";
  constexpr const char* kMarke = "ê";
  const char* symbol = spatial ? "u╬\\res╬r" : "u╬\\vorh╬r";
  const char* headings[] = {"Pfahlkopfverschiebung", "Pfahlkopfverschiebung im GZ 2",
                            "Pfahlkopfverschiebung (SLS)"};
  // Clamping keeps the index within the three headings whatever edition is stored.
  Oli_Print_Heading(file, 2, "%s", headings[std::clamp(edition, 0, 2)]);
  Oli_Advance_Lines(file, 0.3);
  std::vector<double> ux(n), uy(n), u(n), ratio(n), mu(n);
  double largest = 0, smallest = 1e100;
  for (int i = 0; i < n; ++i) {
    double x = 0, y = 0;
    if (!read || !read(i, &x, &y)) return 1;
    // From here on lengths are in m; the table scales them back. For 12 mm and 5 mm, u is 0.013 m;
    // with 0.02 m permissible the ratio is 1.54 and the utilisation 0.65.
    ux[i] = x * 0.001;
    uy[i] = y * 0.001;
    u[i] = std::sqrt(ux[i] * ux[i] + uy[i] * uy[i]);
    largest = std::max(largest, u[i]);
    // A displacement that rounds to 0 at six decimals of a metre would make the quotient useless.
    // 1e100 marks the case as unloaded, so it cannot become the smallest ratio while another case
    // moves.
    if (Round_Value(u[i], 6) == 0) {
      ratio[i] = 1e100;
      mu[i] = 0;
    } else {
      ratio[i] = u_zul / u[i];
      // A permissible displacement of 0 gives a ratio of 0, whose inverse is replaced by 99.9.
      mu[i] = Round_Value(ratio[i], 5) == 0 ? 99.9 : 1 / ratio[i];
    }
    smallest = std::min(smallest, ratio[i]);
  }
  // The smallest ratio stays this large only if no case has a displacement; the check is then
  // dropped.
  if (n == 0 || smallest >= 9e99) {
    Oli_Print_Text(file, "Es sind keine Horizontallasten vorhanden. %s Der Nachweis entfällt.", kMarke);
  } else {
    if (edition > 0) Oli_Print_Table_Line(file, "%s = %s/u╬\\zul╬r", kMu, symbol);
    Oli_Print_Text(file, "Verträgliche Pfahlkopfverschiebung   u╬\\zul╬r = %.1f cm", u_zul * 100);
    Oli_Advance_Lines(file, 0.3);
    Oli_Table_Builder t(n);
    t.Number("LK", "ZZ", 3, 0, std::vector<double>{});
    if (spatial) {
      t.Number("u╬\\x╬r", "mm", 8, 2, ux, 1000);
      t.Number("u╬\\y╬r", "mm", 8, 2, uy, 1000);
    }
    t.Number(symbol, "cm", 8, 2, u, 100);
    // The older edition 0 shows the safety, permissible over actual, and the later ones its
    // inverse, the utilisation.
    if (edition > 0)
      t.Number(kMu, "-", 7, 2, mu).mark_spec = 1;
    else
      t.Number(std::string("u╬\\zul╬r/") + symbol, "-", 7, 2, ratio).mark_spec = -1;
    t.Print(file, 0x40);
    // Both forms share this decision, taken on the ratio: 0.996 rounds to 1.00 and passes, 0.994
    // fails.
    const bool holds = Round_Value(smallest - 1, 2) >= 0;
    const double value = edition == 0 ? smallest : Get_Ausnutzung(smallest);
    const char c = Oli_Compare_Sign(value, 1.0, 2);
    const char* bold = holds ? "" : "╬b";
    const std::string verdict =
        edition == 0 ? Vuk_Format("u╬\\zul╬r/%s = %s%.2f %c 1.0", symbol, bold, value, c)
                     : Vuk_Format("%s╬\\max╬r = %s%.2f %c 1.0", kMu, bold, value, c);
    if (holds) {
      Oli_Print_Text(file, "%s  ╬b%s Zulässige Pfahlkopfverschiebung wird eingehalten", verdict.c_str(),
                     kMarke);
      const char* lines[] = {"╬bMaximale Pfahlkopfverschiebung:                              %.2f cm",
                             "╬bMaximale Pfahlkopfverschiebung %s                       %.2f cm"};
      if (edition == 0)
        Oli_Add_Message(kZusammenfassung, lines[0], largest * 100);
      else
        Oli_Add_Message(kZusammenfassung, lines[1], edition == 1 ? "(GZ 2):" : "(SLS): ", largest * 100);
    } else {
      Oli_Print_Text_Flagged(
          file,
          Vuk_Format("%s  ╬b%s Zulässige Pfahlkopfverschiebung wird nicht eingehalten", verdict.c_str(),
                     kMarke)
              .c_str(),
          0);
      // The failure reaches the error list only when a file is written.
      if (file) Oli_Add_Message(pfh_internal::kFehlerListe, "Zulässige Pfahlkopfverschiebung wird nicht eingehalten");
    }
  }
  Oli_Advance_Lines(file, 0.5);
  // Stored also when the check was dropped; the ratio passed is then 1e100.
  Pfh_Ausnutzung().kopfverschiebung = Get_Ausnutzung(smallest);
  return 0;
}

// The text goes through a message list of its own, which is closed again at the end, with or
// without a file. If no list can be opened, nothing is written.
void Write_Gleitsicherheit_Hint(FILE* file) {
  const int list = Open_Message_List();
  if (list < 0) return;
  Set_Message_List_Title(list, "Nachweis der Gleitsicherheit");
  const char* lines[] = {
      "Zur Sicherstellung der Annahme eines horizontal unverschieblichen Pfahlfußes",
      "wird die Aussnutzung des Gleitwiderstandes im Grenzzustand der Tragfähigkeit",
      "ermittelt. Der Erdwiderstand darf dabei nicht angesetzt werden, dieser wird ",
      "bereits für den Nachweis des Erdwiderlagers berücksichtigt. Unter Zugbelastung",
      "wird kein Nachweis geführt, da dann keine horizontale Lagerung angenommen wird."};
  for (const char* line : lines) Collect_Message("%s", line);
  if (file) {
    Oli_Advance_Lines(file, 0.75);
    // The lines are collected first because their number is needed here; the 2 leaves room for the
    // title and spacing, so that the hint stays together.
    Oli_Reserve_Lines(file, Count_Message_List_At(list) + 2);
    Oli_Print_Text(file, "╬bHinweis╬r");
    Oli_Advance_Lines(file, 0.2);
    Write_Message_List_OLI(file);
  }
  Close_Message_List(list);
}

// Keeps the records of the given verification in their order. The eccentricities are scaled by 100
// to cm, so 0.035 is shown as 3.5. Null records, or none that match, still give the heading and a
// table built for zero rows.
void Print_Exzentrizitaet(FILE* file, int kind, int count, const Pfh_Exzentrizitaet* records) {
  std::vector<double> lk, ex, ey;
  for (int i = 0; i < count && records; ++i) {
    if (records[i].nachweis != kind) continue;
    lk.push_back(records[i].kollektiv_nummer);
    ex.push_back(records[i].e_x);
    ey.push_back(records[i].e_y);
  }
  Oli_Print_Heading(file, 2, "Exzentrizität der Lasteinleitung");
  Oli_Table_Builder t(static_cast<int>(lk.size()));
  t.Number("LK", " ", 3, 0, lk);
  t.Number("e╬\\x", "cm", 5, 1, ex, 100.0);
  t.Number("e╬\\y", "cm", 5, 1, ey, 100.0);
  t.Print(file, 0x20);
}
