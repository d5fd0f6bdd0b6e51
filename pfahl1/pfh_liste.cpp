#include "pfahl1/pfh_liste.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <cstdio>
#include <cstring>
#include <string>

#include "btnfelka2/bemoptab.h"
#include "btnfelka2/stbemop.h"
#include "geotech/din1054rep.h"
#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/message.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/rounding.h"
#include "material/stbnamen.h"
#include "nad/nadactive.h"
#include "nad/nadoli.h"
#include "platform/canvas.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_auflager.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_axial.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_eingabeprotokoll.h"
#include "pfahl1/pfh_erdwid.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_extrem.h"
#include "pfahl1/pfh_gleiten.h"
#include "pfahl1/pfh_nachweise.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/bewiter.h"
#include "vank/itereinst.h"
#include "vank/vankbeam.h"
#include "vuklib/msgwindow.h"

namespace {

struct Liste_State {
  Pfh_Ergebnis_Zugriff access;
  int status = 0;
  // The verdict of the last list: a failed check or an abort, with the
  // failures it named.
  bool failed = false;
  std::vector<std::string> failures;
  std::vector<Pfh_Fehlschlag> by_chapter;
  // The kind of the chapter being written (0: none) and the kind of every
  // failure the list holds, in its order.
  int chapter = 0;
  std::vector<int> failure_kinds;
  size_t folded = 0;  // the first failures of the list, already in by_chapter
  // Failures the run reported for collectives of a verification kind, kept
  // by their text: the list is rewritten, its chapters do not know them.
  std::vector<Pfh_Fehlschlag> run_failures;
  // The kinds of the external stability whose checks the last list did not
  // carry to their end (an abort before or inside their chapter).
  std::vector<int> unchecked_kinds;
};
Liste_State g_liste;
const int kPfhListeRegistered = Register_State_Reset([] { g_liste = Liste_State{}; });

constexpr int kAnmerkungen = 0, kFehler = 1, kProzess = 2, kPfhListeZusammenfassung = 3;

// The head-load tables that stand for the verification sets.
constexpr int kBiegung = 0, kRiss = 1, kSpannung = 2, kKnick = 3, kTragf = 4, kGz1b = 5, kGz2Zugeh = 6,
              kGz2 = 7;

const Kopflast_Record* Satz(int index) { return Bemessungslasten_Tabelle(index); }
int Anzahl(int index) { return Satz(index) ? Satz(index)->count : 0; }

// Failures reported so far belong to the chapter that was being written;
// those that follow to the chapter of the kind (0: none).
void Kapitel(int kind) {
  while (static_cast<int>(g_liste.failure_kinds.size()) < Oli_Message_Count(kFehler))
    g_liste.failure_kinds.push_back(g_liste.chapter);
  g_liste.chapter = kind;
}

// The failures once each, in their first order, with their chapters; the
// error list holds each once for the summary.
void Fehler_Einmal() {
  Kapitel(0);
  std::vector<Pfh_Fehlschlag>& out = g_liste.by_chapter;
  for (int i = static_cast<int>(g_liste.folded); i < Oli_Message_Count(kFehler); ++i) {
    const std::string text = Oli_Get_Message(kFehler, i);
    const int kind = g_liste.failure_kinds[static_cast<size_t>(i)];
    auto same = std::find_if(out.begin(), out.end(), [&](const Pfh_Fehlschlag& f) { return f.text == text; });
    if (same == out.end()) same = out.insert(out.end(), Pfh_Fehlschlag{text, {}});
    std::vector<int> kinds{kind};
    for (const Pfh_Fehlschlag& run : g_liste.run_failures)
      if (run.text == text) kinds.insert(kinds.end(), run.kinds.begin(), run.kinds.end());
    for (const int k : kinds)
      if (k != 0 && std::find(same->kinds.begin(), same->kinds.end(), k) == same->kinds.end()) same->kinds.push_back(k);
  }
  Oli_Open_Message_List(kFehler);
  for (const Pfh_Fehlschlag& f : out) Oli_Add_Message(kFehler, "%s", f.text.c_str());
  g_liste.folded = out.size();
  g_liste.failure_kinds.assign(out.size(), 0);
}

// The kinds of the external ultimate and serviceability checks by edition
// (1976, 2005, 2010).
constexpr int kPfhListeUlsKinds[3] = {405, 435, 452};
constexpr int kPfhListeSlsKinds[3] = {406, 436, 472};

// A new list has carried none of the external checks to their end yet.
void Pfh_Liste_Nichts_Geprueft() {
  g_liste.unchecked_kinds.assign(std::begin(kPfhListeUlsKinds), std::end(kPfhListeUlsKinds));
  g_liste.unchecked_kinds.insert(g_liste.unchecked_kinds.end(), std::begin(kPfhListeSlsKinds),
                                 std::end(kPfhListeSlsKinds));
}

// The list carried the checks of these kinds to their end.
void Pfh_Liste_Geprueft(const int (&kinds)[3]) {
  std::vector<int>& k = g_liste.unchecked_kinds;
  for (const int kind : kinds) k.erase(std::remove(k.begin(), k.end(), kind), k.end());
}

void Massgebend(int kind, const char* text) {
  Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  if (s.Massg_Nachweisart != -1) return;
  s.Massg_Nachweisart = kind;
  s.Massg_Standsicherheit = text;
}

// The collectives of a set as the result list shows them.
void Lastkollektive(FILE* file, int level, const char* subscript, int set, int companion) {
  Write_Bemessungswerte_Pfahlkopflast(file, level, subscript, Satz(set), companion >= 0 ? Satz(companion) : nullptr,
                                      nullptr);
}

// The grade of the E-modulus choice: the five old grades, then the classes
// from C12/15 on (index 8 is C25/30).
const char* Beton_Bezeichnung(int index) {
  static constexpr const char* kAlt[5] = {"B15", "B25", "B35", "B45", "B55"};
  return index >= 0 && index < 5 ? kAlt[index] : Betonklassen_EN1992[index - 5];
}

void E_Modul_Zeilen(FILE* file, const PfhParam* q, bool grade_line) {
  Oli_Print_Heading(file, 2, "Maßgebender E-Modul des Pfahls für Schnittgrößenermittlung");
  if (grade_line && q->e_modulus_mode)
    Oli_Print_Text(file, "Entsprechend Beton %s  (E╬\\cal╬r = %.1f N/mm²)", Beton_Bezeichnung(q->e_modulus_grade),
                   q->e_modulus * 0.001);
  else
    Oli_Print_Text(file, "E╬\\mod,cal╬r = %.1f N/mm²", q->e_modulus * 0.001);
}

// The eccentricities of the kind's collectives, when the spatial model
// applies the head load eccentrically and the design loads are printed.
void Exzentrizitaet(FILE* file, const PfahlDaten* p, const PfhParam* q, int kind) {
  const Pfh_Ergebnis_Zugriff& a = g_liste.access;
  if (!q->spatial || !p->eccentricity_mode || !q->print_design_loads || !a.exzentrizitaet) return;
  int count = 0;
  const Pfh_Exzentrizitaet* records = a.exzentrizitaet(&count);
  Print_Exzentrizitaet(file, kind, count, records);
}

void Erdwiderlager(FILE* file, int kind) {
  int count = 0;
  const Pfh_Erdwiderlager* records = g_liste.access.erdwiderlager ? g_liste.access.erdwiderlager(&count) : nullptr;
  Print_Erdwiderlager(file, kind, count, records);
}

// The reinforcement iteration of the last run: a collective's system was
// unstable; the last pass confirmed its reinforcement (it needed no more).
int Knick_System_Instabil() { return Bewiter_State().unstable; }
int Knick_Bewehrung_Geprueft() { return Bewiter_State().proposal_check; }

// The shear design is reported when the design options of the standard ask
// for it.
bool Pfh_Liste_Schubbemessung(const PfhParam* q) {
  const Stbemop* bemop = Get_Pfahl_Bemop();
  return bemop && (q->concrete_code == 4 ? bemop->ec2_schubbemessung : bemop->din_schubbemessung) != 0;
}

// The buckling check could not be made: the unstable system and the
// smallest effective stiffness (or largest utilisation) of the last step.
void Knick_Versagen(FILE* file, int kind, const PfhParam* q) {
  const Pfh_Ergebnis_Zugriff& a = g_liste.access;
  Oli_Advance_Lines(file, 1);
  Oli_Print_Text_Flagged(file, "╬bNachweis der Knicksichereit konnte nicht erbracht werde:", 0);
  Oli_Print_Text(file, "System nicht stabil nach %d Erhöhungschritten mit je maximal úA╬\\sl╬r = %.2f cm²",
                 q->buckling_steps, q->buckling_step_area * 10000);
  if (file) Oli_Add_Message(kFehler, "Nachweis der Knicksichereit nicht erbracht");
  double m100 = 0, m101 = 0, m95 = 0;
  int count = 0;
  int* points = nullptr;
  if (a.minimum_points && a.with_value && a.minimum_points(kind, 100, &m100, &count, &points) == 0 &&
      a.minimum_points(kind, 101, &m101, &count, nullptr) == 0) {
    const bool first = m100 <= m101;
    const double v = first ? m100 : m101;
    if (v >= 0) {
      a.minimum_points(kind, first ? 100 : 101, &m100, &count, &points);
      ResultMatrix row{};
      const Lastkollektiv* lk = count > 0 ? a.with_value(kind, 1, points[0], first ? 58 : 59, v, &row) : nullptr;
      if (lk && row.data) {
        Oli_Advance_Lines(file, 0.3);
        Oli_Print_Text(file, "Minimaler Wert der effektiven Steifigkeit mit ╬bA╬\\sl╬r╬b = %.2f cm²╬r im letzten Rechenschritt:",
                       row.data[84]);
        Oli_Print_Text(file, "╬bmin I╬\\eff╬r╬b/I╬\\b╬r╬b = %.3f╬r in Lastkollektiv %d", v, lk->head.number);
      }
    } else if (a.minimum_points(kind, 95, &m95, &count, &points) == 0 && count > 0) {
      ResultMatrix row{};
      const Lastkollektiv* lk = a.with_value(kind, 1, points[0], 53, m95, &row);
      if (lk && row.data) {
        const double u = m95 <= 1e-9 ? 9.99999e9 : 1 / m95;
        double x = 0;
        ResultMatrix env{};
        double* extra = nullptr;
        int extra_count = 0;
        if (a.matrix && a.matrix(kind, 1, &env, &extra, &extra_count) && extra && extra_count > 0) x = extra[points[0]];
        Oli_Print_Text(file,
                       "Maximaler Wert der Querschnittsaussnutzung mit ╬bA╬\\sl╬r╬b = %.2f cm²╬r im letzten Rechenschritt:",
                       row.data[84]);
        Oli_Print_Text(file, "╬bmax U = %.3f╬r in Lastkollektiv %d an der Stelle z = %.2f m", u, lk->head.number,
                       Get_Pfahlachse_Hoehe(x));
      }
    }
  }
  std::free(points);
  Oli_Advance_Lines(file, 1);
}

// Step 9: the steel section's extremes.
void Stahl_Extremwerte(FILE* file, int kind) {
  const Pfh_Ergebnis_Zugriff& a = g_liste.access;
  const bool spatial = Current_PfhParam()->spatial != 0;
  OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 1.0));
  Oli_Print_Heading(file, 2, "Extremale Ergebnisse Stahltragfähigkeit");
  ExtremDiagramm d[3];
  d[0].symbol = "extr N";
  d[0].component[0] = 7;
  d[0].component[1] = 49;
  d[1].symbol = "extr M";
  d[1].component[0] = 11;
  d[1].component[1] = 53;
  d[1].component[2] = 12;
  d[1].component[3] = 54;
  d[2].symbol = "U";
  d[2].component[0] = 93;
  int marked = 0;
  Draw_Three_Extreme_Diagrams(file, kind, d, std::min(Oli_Get_Page_Width(), 15.0), &marked);
  ResultMatrix env{};
  double* extra = nullptr;
  int extra_count = 0;
  std::vector<double> z;
  if (a.matrix && a.matrix(kind, 1, &env, &extra, &extra_count))
    for (int p = 0; p < env.rows; ++p) z.push_back(Get_Pfahlachse_Hoehe(extra && extra_count > 0 ? extra[p] : 0.0));
  std::vector<Pfh_Extrem_Spalte> cols = {{" ", "z", "m", 5, 2, -1, 0, z},
                                         {"N", "Min", "kN", 7, 2, 7, 0, {}},
                                         {"=", "Max", "kN", 7, 2, 49, 0, {}}};
  if (spatial) {
    cols.push_back({"M╬\\x╬r", "Min", "kNm", 8, 2, 11, -1, {}});
    cols.push_back({"=", "Max", "kNm", 8, 2, 53, 1, {}});
    cols.push_back({"M╬\\y╬r", "Min", "kNm", 8, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", 8, 2, 54, 1, {}});
  } else {
    cols.push_back({"M", "Min", "kNm", 8, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", 8, 2, 54, 1, {}});
  }
  cols.push_back({" ", "U", "-", 6, 2, 93, 1, {}});
  Print_Extreme_Table(file, kind, cols);
  if (marked) {
    Oli_Print_Text_Flagged(file, "╬bê Tragfähigkeitsnachweis nicht in allen Bemessungspunkten möglich", 0);
    if (file) Oli_Add_Message(kFehler, "Der Tragfähigkeitsnachweis ist nicht in allen Bemessungspunkten möglich.");
  } else if (a.maximum_points) {
    double u = 0;
    int count = 0;
    if (a.maximum_points(kind, 93, &u, &count, nullptr) == 0) {
      const char c = Oli_Compare_Sign(u, 1.0, 2);
      if (Round_Value(u - 1, 2) <= 0) {
        const std::string text = Vuk_Format("U╬\\max╬r = %s%.2f %c 1.0", "", u, c);
        Oli_Print_Text(file, "%s  ╬b%s Zulässige Ausnutzung wird eingehalten", text.c_str(), "ê");
        Oli_Add_Message(kPfhListeZusammenfassung, "╬bMaximale Ausnutzung der Stahltragfähigkeit                   %.0f%%", u * 100);
      } else {
        const std::string text = Vuk_Format("U╬\\max╬r = %s%.2f %c 1.0", "╬b", u, c);
        Oli_Print_Text_Flagged(
            file, Vuk_Format("%s  ╬b%s Zulässige Ausnutzung wird nicht eingehalten", text.c_str(), "ê").c_str(), 0);
        if (file) Oli_Add_Message(kFehler, "Zulässige Ausnutzung der Stahltragfähigkeit wird nicht eingehalten");
      }
      Pfh_Ausnutzung().stahl = u;
    }
  }
  Oli_Advance_Lines(file, 0.5);
}

// The head displacement of collective i in mm (components 1 and 2) at the
// head, the point of the collective's matrix nearest the head's abscissa.
bool Kopfverschiebung(int kind, int i, double* ux, double* uy) {
  const Pfh_Ergebnis_Zugriff& a = g_liste.access;
  ResultMatrix m{};
  double* extra = nullptr;
  int extra_count = 0;
  if (!a.lk_matrix || !a.lk_matrix(kind, 1, i, &m, &extra, &extra_count) || !m.data || m.rows < 1 || m.columns < 3)
    return false;
  int head = 0;
  if (extra && extra_count > 0)
    for (int p = 1; p < m.rows; ++p)
      if (extra[p] < extra[head]) head = p;
  const double* v = m.data + static_cast<long>(head) * m.stride;
  *ux = v[1];
  *uy = v[2];
  return true;
}

// The foot reactions 7 to 12 of the run's collectives of the kind, in the
// order of the collective node.
std::vector<std::array<double, 13>> Liste_Fusswerte(int kind) {
  std::vector<std::array<double, 13>> rows;
  const Pfh_Ergebnis_Zugriff& a = g_liste.access;
  if (!a.lagerwerte) return rows;
  double v[12] = {};
  const void* object = nullptr;
  for (int i = 0; a.lagerwerte(1, i, 1, v, &object); ++i) {
    const auto* lk = static_cast<const Lastkollektiv*>(object);
    if (!lk || !lk->verification || Get_Nachweis_Data_Kind(lk->verification) != kind) continue;
    std::array<double, 13> row{};
    for (int c = 7; c <= 11; ++c) row[static_cast<size_t>(c)] = v[c];
    rows.push_back(row);
  }
  return rows;
}

// The design options of the kind under "Nachweisparameter", the pile's
// section kind (circle 4, square 3) set in the record first. The record's
// word "ohne Schubmindestbewehrung" (the box "OHNE Mindestbewehrung") is no
// choice of a pile: its shear design applies the minimum stirrups whatever
// the word says, so the table shows them as applied, and where the word is
// set the design's parameters say that the option does not act on the
// pile (the serviceability checks' parameters hold no shear).
void Optionen_Tabelle(FILE* file, const PfahlDaten* p, int kind) {
  Stbemop* bemop = Get_Pfahl_Bemop();
  if (!bemop) return;
  bemop->querschnittsart = p->section_shape == 1 ? 3 : 4;
  Stbemop shown = *bemop;
  shown.din_schubbewehrung_mindest = shown.ec2_schubbewehrung_mindest = 0;
  Write_Bemessungsoptionen_Tabelle(file, 0, &shown, kind);
  Oli_Advance_Lines(file, -1);
  const bool ec2 = kind >= 40;
  const bool schub = kind % 10 == 1 && (ec2 ? bemop->ec2_schubbemessung : bemop->din_schubbemessung) != 0 &&
                     (ec2 ? bemop->ec2_unbewehrt : bemop->din_unbewehrt) == 0;
  if (schub && (ec2 ? bemop->ec2_schubbewehrung_mindest : bemop->din_schubbewehrung_mindest) != 0)
    Oli_Print_Text(file, "Die Option \"OHNE Mindestbewehrung\" gilt nicht für Pfähle: ihre Schubbemessung "
                         "berücksichtigt stets die Schubmindestbewehrung.");
}

// The material values when a grade of the standard is the user's own.
void Materialdaten(FILE* file, const PfhParam* q) {
  const Stbemop* bemop = Get_Pfahl_Bemop();
  const bool ec2 = q->concrete_code == 4;
  if (!bemop || (!ec2 && q->concrete_code != 1) || !Bemop_Freie_Guete(bemop, ec2 ? 1 : 0)) return;
  Oli_Print_Heading(file, 2, "Materialdaten");
  if (ec2)
    Write_Materialdaten_EC2(file, bemop);
  else
    Write_Materialdaten_DIN1045(file, bemop);
  Oli_Advance_Lines(file, -1);
}

// Step 5: the reinforced-concrete design.
void Stahlbetonbemessung(FILE* file, const PfahlDaten* p, const PfhParam* q, const AbschnittData* data) {
  const int n = Anzahl(kBiegung);
  if (n <= 0) return;
  const int kind = q->concrete_code == 1 ? 31 : q->concrete_code == 4 ? 41 : -1;
  Kapitel(kind);
  Massgebend(kind, "Innere Standsicherheit");
  Oli_Print_Heading(file, 1, Anzahl(kKnick) > 0 ? "Stahlbetonbemessung - Nachweis der Tragfähigkeit nach Th.I.O"
                                                : "Stahlbetonbemessung - Nachweis der Tragfähigkeit");
  Oli_Print_Heading(file, 2, "Längsbewehrung");
  Oli_Advance_Lines(file, 0.3);
  // Only a square shaft has its bars on the corners ("Eckbewehrung", 1); a
  // circle's lie on its perimeter whatever the record holds.
  if (p->section_shape == 1 && p->reinforcement_layout == 1)
    Oli_Print_Text(file, "Die Bewehrung ist gleichmäßig auf die Ecken verteilt.");
  else
    Oli_Print_Text(file, "Es wird eine gleichmäßg auf den Umfang verteile Bewehrung angenommen.");
  const double edge = data ? data->querschnitt.a : 0.0;
  const double as0l = data ? data->querschnitt.groups[0].selected_area : 0.0;
  Oli_Print_Text(file, "Stahlrandabstand d╬\\s╬r = %.1f cm", edge * 100);
  if (as0l * 1e4 > 0.005) Oli_Print_Text(file, "Grundbewehrung A╬\\s0l╬r = %.2f cm²", as0l * 1e4);
  Oli_Print_Text(file, "Maximal zulässiger Bewehrungsgrad ╦╬\\l╬r = %.2f %%%%",
                 Current_Iteration_Settings()->rho_max * 100);
  Oli_Print_Heading(file, 2, "Nachweisparameter %s", Satz(kBiegung)->name);
  Optionen_Tabelle(file, p, kind);
  Materialdaten(file, q);
  if (!q->e_modulus_mode) E_Modul_Zeilen(file, q, false);
  Lastkollektive(file, 2, "d", kBiegung, -1);
  Exzentrizitaet(file, p, q, kind);
  if (p->transverse_loading) {
    Pfh_Write_Bettungsreaktionen(file, 2, kind, n, 0, Anzahl(kKnick) > 0 ? "nach Th.I.O" : nullptr);
    if (q->earth_support_check) Erdwiderlager(file, kind);
  }
  Print_Extrem_Biegung(file, kind, n);
  if (p->transverse_loading && Pfh_Liste_Schubbemessung(q)) Print_Extrem_Schub(file, kind, n);
}

// Step 6: buckling.
void Knicksicherheit(FILE* file, const PfahlDaten* p, const PfhParam* q) {
  const int n = Anzahl(kKnick);
  if (n <= 0) return;
  Oli_Print_Heading(file, 1, "Knicksicherheit - Nachweis der Tragfähigkeit nach Th.II.O im Zustand 2");
  const int kind = q->concrete_code == 1 ? 37 : q->concrete_code == 4 ? 47 : -1;
  Kapitel(kind);
  Print_Anfangsbewehrung(file, kind);
  Oli_Print_Heading(file, 2, "Berücksichtigung von baulichen Imperfektionen");
  if (p->imperfection_mode == 0) Oli_Print_Text(file, "Keine Ansatz von Impferfektionen");
  if (p->imperfection_mode == 1)
    Oli_Print_Text(file, "Schiefstellung des Pfahls für einen Ersatzlängenbeiwert von ╗ = %.2f", p->effective_length_factor);
  if (p->imperfection_mode == 1 || p->imperfection_mode == 2)
    Oli_Print_Text(file, "Mit einer Kopfauslenkung von e╬\\a╬r = %.2f mm", p->head_deflection * 1000);
  if (Knick_System_Instabil() || !Knick_Bewehrung_Geprueft()) {
    Knick_Versagen(file, kind, q);
    return;
  }
  Pfh_Write_Bettungsreaktionen(file, 2, kind, n, 0, nullptr);
  if (q->earth_support_check) Erdwiderlager(file, kind);
  Print_Extrem_Knicken(file, kind, n);
}

// Step 7: crack and stress checks.
void Gebrauchstauglichkeit(FILE* file, const PfhParam* q) {
  if (Anzahl(kRiss) <= 0 && Anzahl(kSpannung) <= 0) return;
  Oli_Print_Heading(file, 1, "Stahlbetonbemessung - Nachweis der Gebrauchstauglichkeit");
  if (q->concrete_code == 1) {
    const int ref = Oli_Add_Reference(
        "DIN 1045-1: Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung und Konstruktion, August "
        "2008");
    Oli_Print_Table_Line(file, "Spannungsdehnungslinie für den Beton nach [%d] 9.1.5  (wirklichkeitsnah).", ref);
  } else {
    const int ref = Oli_Add_Reference(
        "DIN EN 1992-1-1: Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken, Teil "
        "1-1, Januar 2011");
    Oli_Print_Table_Line(file, "Spannungsdehnungslinie für den Beton nach [%d] 3.1.5  (wirklichkeitsnah).", ref);
  }
  struct Teil {
    int set;
    const char* name;
    int kind_1045, kind_ec2;
  };
  for (const Teil& t : {Teil{kRiss, "Rissnachweis", 32, 42}, Teil{kSpannung, "Spannungsnachweis", 34, 44}}) {
    const int n = Anzahl(t.set);
    if (n <= 0) continue;
    const int kind = q->concrete_code == 1 ? t.kind_1045 : q->concrete_code == 4 ? t.kind_ec2 : -1;
    Kapitel(kind);
    Oli_Print_Heading(file, 2, "%s", t.name);
    Print_Anfangsbewehrung(file, kind);
    Oli_Print_Heading(file, 3, "Nachweisparameter %s", Satz(t.set)->name);
    Optionen_Tabelle(file, Current_Pfahl(), kind);
    Lastkollektive(file, 3, "d", t.set, -1);
    if (Current_Pfahl()->transverse_loading) Pfh_Write_Bettungsreaktionen(file, 3, kind, n, 0, nullptr);
    if (t.set == kRiss)
      Print_Extrem_Riss(file, kind, n);
    else
      Print_Extrem_Spannung(file, kind, n);
  }
}

// Step 10: the external ultimate limit state; the axial checks' result.
int Aeussere_Tragfaehigkeit(FILE* file, const PfahlDaten* p, const PfhParam* q) {
  if (Anzahl(kGz1b) <= 0) return 0;
  const int e = q->din1054_edition;
  Massgebend(e == 1 ? 435 : e == 2 ? 452 : 405, "äußere Standsicherheit");
  Kapitel(e == 1 ? 435 : e == 2 ? 452 : 405);
  Oli_Print_Heading(file, 1, "%s",
                    e == 1   ? "Äußere Standsicherheit - Nachweis der Tragfähigkeit (GZ 1)"
                    : e == 0 ? "Nachweis der äußeren Standsicherheit"
                             : "Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)");
  if (!p->steel_profile && !q->internal_stability) E_Modul_Zeilen(file, q, true);
  Write_Erdbeben_Hinweis(file);
  if (e == 1) {
    Print_Einwirkung_DIN1054_2005(file, 2, &q->factors_2005);
    Print_Widerstand_DIN1054_2005(file, 2, &q->factors_2005);
  } else if (e == 2) {
    Print_Einwirkung_DIN1054_2010(file, 2, &q->factors_2010);
    Print_Widerstand_DIN1054_2010(file, 2, &q->factors_2010);
  }
  // Design values from the 2005 edition on; the 1976 edition's loads carry
  // no partial factors.
  Lastkollektive(file, 2, e >= 1 ? "d" : "", kGz1b, kGz2Zugeh);
  const int kind = e == 1 ? 435 : e == 2 ? 452 : 405;
  Exzentrizitaet(file, p, q, kind);
  if (p->transverse_loading && q->earth_support_check) Erdwiderlager(file, kind);
  // Nothing about sliding unless every collective of the set has its foot.
  if (p->foot_fixed) {
    const std::vector<std::array<double, 13>> foot = Liste_Fusswerte(kind);
    if (static_cast<int>(foot.size()) == Anzahl(kGz1b))
      Pfh_Write_Gleitsicherheit(file, Satz(kGz1b), [&foot](int i, double v[13]) {
        std::copy(foot[static_cast<size_t>(i)].begin(), foot[static_cast<size_t>(i)].end(), v);
        return true;
      });
  }
  return Calc_Axialer_Nachweis(file, 2, 1, q, p, Current_Pfahl_Boden(), Satz(kGz1b), Satz(kGz2), nullptr, nullptr);
}

// Step 11: the external serviceability; the axial checks' result.
int Aeussere_Gebrauchstauglichkeit(FILE* file, const PfahlDaten* p, const PfhParam* q) {
  if (Anzahl(kGz2) <= 0) return 0;
  const int e = q->din1054_edition;
  Massgebend(e == 1 ? 436 : e == 2 ? 472 : 406, "äußere Standsicherheit");
  Kapitel(e == 1 ? 436 : e == 2 ? 472 : 406);
  if (e == 1) Oli_Print_Heading(file, 1, "Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (GZ 2)");
  if (e == 2) Oli_Print_Heading(file, 1, "Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (SLS)");
  Lastkollektive(file, 2, e >= 1 ? "k" : "", kGz2, -1);
  const int kind = e == 1 ? 436 : e == 2 ? 472 : 406;
  Exzentrizitaet(file, p, q, kind);
  if (p->transverse_loading) {
    Pfh_Write_Bettungsreaktionen(file, 2, kind, Anzahl(kGz2), 2, nullptr);
    Pfh_Write_Bettungsreaktionen(file, 2, kind, Anzahl(kGz2), 1, nullptr);
    Print_Pfahlkopfverschiebung(file, Anzahl(kGz2), [kind](int i, double* ux, double* uy) {
      return Kopfverschiebung(kind, i, ux, uy);
    });
  }
  return Calc_Axialer_Nachweis(file, 2, 2, q, p, Current_Pfahl_Boden(), Satz(kGz1b), Satz(kGz2), nullptr, nullptr);
}

// Step 13: the summary.
void Zusammenfassung(FILE* file, const PfhParam* q) {
  if (!q->print_summary) return;
  Oli_Set_Left_Margin(file, 0);
  Oli_Print_Heading(file, 1, "Zusammenfassung");
  if (Oli_Message_Count(kFehler) == 0) {
    Oli_Print_Text(file, "╬bAlle Nachweise konnten erfolgreich durchgeführt werden.");
    Oli_Advance_Lines(file, 1);
    const double mu = Get_Pfh_Ausgabestand().max_mu_Erdwiderlager;
    if (mu > 0)
      Oli_Add_Message(kPfhListeZusammenfassung,
                      "╬bMaximale Ausnutzung des Erdwiderlagers:                      ã╬\\max╬r╬b = %.2f", mu);
    Oli_Print_Message_Box(file, kPfhListeZusammenfassung, 14);
  } else {
    Oli_Print_Message_List(kFehler, kOliMessageBullets, file);
    Oli_Advance_Lines(file, -1);
    Oli_Print_Text(file, "╬bNachweis bzw. Bemessung konnte ╬_nicht╬r╬b erfolgreich durchgeführt werden!");
  }
  Oli_Advance_Lines(file, 1.5);
}

// Step 15: the active annex's load factors and EN 1992 parameters, for an
// EN 1992-1-1 design when asked for (with "wenn nicht NA-Deutschland" only
// under another annex).
void Nationale_Anhaenge(FILE* file, const PfhParam* q) {
  if (!q->print_nad_parameters || !q->internal_stability || q->concrete_code != 4) return;
  const bool german = std::strncmp(Get_Active_NAD_Name(), "Deutschland", 12) == 0;
  if (german && q->print_nad_if_foreign) return;
  Oli_Headings_Unnumbered_On();
  Oli_Print_Heading(file, 1, "Nationale Anhänge zu den Eurocodes");
  Oli_Advance_Lines(file, 1);
  Write_NAD_Lastfaktoren_Oli(file);
  Write_NAD_EC2_Oli(file);
  Oli_Headings_Unnumbered_Off();
}

// Step 16, the abort of a positive status.
int Abbruch(FILE* file, int status) {
  if (Oli_Message_Count(kProzess) > 0) {
    const int list = Open_Message_List();
    if (list >= 0) {
      Set_Message_List_Title(list, "Fehler im Bemessungsprozeß");
      for (int i = 0; i < Oli_Message_Count(kProzess); ++i) Collect_Message("%s!", Oli_Get_Message(kProzess, i));
      // The message window in red for this showing; other windows keep
      // their colour, later messages their channel.
      const int colour = Get_Message_Colour();
      const int channel = Get_Message_Channel();
      Set_Message_Colour(Nearest_RGB_Color(255, 150, 150));
      Show_Message_List_At(list, 4);
      Set_Message_Colour(colour);
      Set_Message_Channel(channel);
      Close_Message_List(list);
    }
  }
  Oli_Set_Left_Margin(file, 0);
  Oli_Advance_Lines(file, 3);
  Oli_Print_Text(file, "╬bAbbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:\n");
  Oli_Print_Message_List(kProzess, kOliMessageAlerts, file);
  Oli_Close_Bookmarks(file);
  return status;
}

}  // namespace

void Set_Pfh_Ergebnis_Zugriff(const Pfh_Ergebnis_Zugriff& access) {
  (void)kPfhListeRegistered;
  g_liste.access = access;
}
const Pfh_Ergebnis_Zugriff& Get_Pfh_Ergebnis_Zugriff() { return g_liste.access; }
int& Pfh_Ergebnis_Status() { return g_liste.status; }
bool Pfh_Liste_Fehlgeschlagen() { return g_liste.failed; }
const std::vector<std::string>& Pfh_Liste_Fehlermeldungen() { return g_liste.failures; }
const std::vector<Pfh_Fehlschlag>& Pfh_Liste_Fehlschlaege() { return g_liste.by_chapter; }
bool Pfh_Liste_Nicht_Geprueft(int kind) {
  const std::vector<int>& k = g_liste.unchecked_kinds;
  return kind != 0 && std::find(k.begin(), k.end(), kind) != k.end();
}
void Pfh_Liste_Lauf_Fehler_Art(int kind) {
  const int n = Oli_Message_Count(kFehler);
  if (kind == 0 || n <= 0) return;
  const char* last = Oli_Get_Message(kFehler, n - 1);
  const std::string text = last ? last : "";
  std::vector<Pfh_Fehlschlag>& runs = g_liste.run_failures;
  auto same = std::find_if(runs.begin(), runs.end(), [&](const Pfh_Fehlschlag& f) { return f.text == text; });
  if (same == runs.end()) same = runs.insert(runs.end(), Pfh_Fehlschlag{text, {}});
  if (std::find(same->kinds.begin(), same->kinds.end(), kind) == same->kinds.end()) same->kinds.push_back(kind);
}
void Pfh_Liste_Neuer_Lauf() {
  g_liste.status = 0;
  g_liste.failed = false;
  g_liste.failures.clear();
  g_liste.by_chapter.clear();
  g_liste.run_failures.clear();
  Reset_Pfh_Extrem_Lauf();
  for (int list : {kAnmerkungen, kFehler, kProzess, kPfhListeZusammenfassung}) Oli_Open_Message_List(list);
}

int Pfh_Write_Ergebnisliste() {
  const PfahlDaten* p = Current_Pfahl();
  const PfhParam* q = Current_PfhParam();
  const BodenProfil* soil = Current_Pfahl_Boden();
  // Written beside the last whole list, which an interruption leaves.
  FILE* file = Open_Component_List("_pfh.oli");
  if (!file) {
    Tool_Message("Fehler beim öffnen des Ergebnisfiles!");
    g_liste.status = 1;
    // Nothing reports the pile's checks: no list may call them successful.
    g_liste.failed = true;
    g_liste.failures.clear();
    g_liste.by_chapter.clear();
    Pfh_Liste_Nichts_Geprueft();
    return 1;
  }
  int& status = g_liste.status;
  status = 0;
  g_liste.failed = false;
  g_liste.failures.clear();
  g_liste.by_chapter.clear();
  g_liste.failure_kinds.clear();
  Pfh_Liste_Nichts_Geprueft();
  g_liste.folded = 0;
  g_liste.chapter = 0;
  OliPlot_Set_Colour_Output(1);
  Oli_Switches().references = Oli_Switches().notation = Oli_Switches().table_line = q->print_explanations;
  // Lists the run opened keep what its steps reported.
  for (int list : {kAnmerkungen, kFehler, kProzess, kPfhListeZusammenfassung})
    if (!Oli_Message_List_Open(list)) Oli_Open_Message_List(list);
  Oli_Clear_References();
  Oli_Reset_Positions();
  Reset_Systemgrafik_Masse();

  auto finish = [&]() {
    // What the list reports as failed (a printed list's lines stay readable
    // until it is opened again); an abort adds its process errors.
    Fehler_Einmal();
    for (const Pfh_Fehlschlag& f : g_liste.by_chapter) g_liste.failures.push_back(f.text);
    for (int i = 0; status >= 1 && i < Oli_Message_Count(kProzess); ++i)
      g_liste.failures.emplace_back(Oli_Get_Message(kProzess, i));
    g_liste.failed = status >= 1 || !g_liste.failures.empty();
    if (status >= 1) status = Abbruch(file, status);
    else Oli_Close_Bookmarks(file);
    Close_Component_List(file, "_pfh.oli");
    return status;
  };

  // 1. The input protocol.
  Pfh_Write_Eingabeprotokoll(file);
  // 2. The characteristic earth resistance of the bedding control.
  if (p->transverse_loading && (q->bedding_adaptation || q->earth_support_check)) {
    OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 2.5));
    Oli_Print_Heading(file, 1, "Charakteristischer Erdwiderstand");
    Print_Erddruckbeiwert_Bericht(file);
  }
  // 3. The axial resistance.
  if (Use_Axial_Widerstand(q, p)) {
    status = Calc_Axialer_Widerstand(file, 1, q, p, soil);
    if (status > 0) return finish();
  }
  // 4. The list's state.
  const AbschnittData* data = Get_Pfahl_Abschnitt_Data();
  const double ac = data ? Get_Abschnitt_Flaeche_At(data, 0.0) : 0.0;
  Reset_Pfh_Ausgabestand(data ? data->querschnitt.groups[0].selected_area : 0.0, ac);
  // 5.-7. Internal stability.
  Stahlbetonbemessung(file, p, q, data);
  Knicksicherheit(file, p, q);
  Gebrauchstauglichkeit(file, q);
  // 8. Minimum reinforcement and the governing reinforcement lines.
  Kapitel(0);
  Pfh_Write_Mindestbewehrung(file, p, Anzahl(kBiegung) > 0);
  // 9. The steel section.
  if (Anzahl(kTragf) > 0) {
    Massgebend(q->steel_code == 1 ? 212 : 12, "Innere Standsicherheit");
    Kapitel(q->steel_code == 1 ? 212 : 12);
    Oli_Print_Heading(file, 1, "Innere Standsicherheit - Nachweis der Tragfähigkeit");
    if (g_liste.access.include_stp) g_liste.access.include_stp(file);
    Lastkollektive(file, 2, "d", kTragf, -1);
    const int kind = q->steel_code == 1 ? 212 : 12;
    Exzentrizitaet(file, p, q, kind);
    if (p->transverse_loading) {
      Pfh_Write_Bettungsreaktionen(file, 2, kind, Anzahl(kTragf), 0, nullptr);
      if (q->earth_support_check) Erdwiderlager(file, kind);
    }
    Stahl_Extremwerte(file, kind);
  }
  // 10., 11. External stability.
  status = Aeussere_Tragfaehigkeit(file, p, q);
  if (status > 0) return finish();
  Pfh_Liste_Geprueft(kPfhListeUlsKinds);
  status = Aeussere_Gebrauchstauglichkeit(file, p, q);
  if (status > 0) return finish();
  Pfh_Liste_Geprueft(kPfhListeSlsKinds);
  // 12. Support reactions.
  Kapitel(0);
  Pfh_Write_Auflagerreaktionen(file, 1);
  // A list in which no verification chapter reported has verified nothing:
  // its summary must not say that everything was verified.
  if (Get_Pfh_Ausgabestand().Massg_Nachweisart == -1) Oli_Add_Message(kFehler, "Es wurde kein Nachweis geführt");
  // 13. Summary, 14. remarks and literature: a failure two chapters
  // reported is named once.
  Fehler_Einmal();
  Zusammenfassung(file, q);
  if (Oli_Message_Count(kAnmerkungen) > 0) {
    Oli_Print_Text(file, "╬bAnmerkungen:");
    Oli_Print_Message_List(kAnmerkungen, kOliMessageBullets, file);
  }
  Oli_Set_Left_Margin(file, 0);
  Oli_Print_References(file);
  // 15. The parameters of the national annex.
  Nationale_Anhaenge(file, q);
  return finish();
}
