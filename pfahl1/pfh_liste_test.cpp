#include "pfahl1/pfh_liste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "itools/ombu.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_eingabeprotokoll.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_auflager.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwid.h"
#include "pfahl1/pfh_extrem.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/bewiter.h"
#include "vuklib/msgwindow.h"

namespace pfh_liste_test {

using testing_files::In_Order;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Written;

bool Has(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }

// A hand-made envelope node of kind 31: three points at 0, 6 and 12 m,
// components 0..103 per point.
constexpr int kStride = 104;
struct Node {
  std::vector<double> data = std::vector<double>(3 * kStride, 0.0);
  std::vector<double> x = {0.0, 6.0, 12.0};
  double& At(int p, int c) { return data[static_cast<size_t>(p * kStride + c)]; }
};
Node g_node;
Lastkollektiv g_lk;
// The components the node holds (a run without design values: 84).
int g_columns = kStride;
// The verification kind whose node it is.
int g_key = 31;

int Matrix(int key, int, ResultMatrix* m, double** extra, int* count) {
  if (key != g_key) return 0;
  *m = ResultMatrix{g_node.data.data(), 3, g_columns, kStride};
  if (extra && count) {
    *extra = g_node.x.data();
    *count = 1;
  }
  return 1;
}
int Extreme(int key, int c, double* extreme, int* count, int** points, bool largest) {
  if (key != g_key || c >= g_columns) return 1;
  double best = largest ? -1e100 : 1e100;
  for (int p = 0; p < 3; ++p) best = largest ? std::max(best, g_node.At(p, c)) : std::min(best, g_node.At(p, c));
  int n = 0;
  if (points) *points = static_cast<int*>(std::realloc(*points, 3 * sizeof(int)));
  for (int p = 0; p < 3; ++p)
    if (g_node.At(p, c) == best) {
      if (points) (*points)[n] = p;
      ++n;
    }
  *extreme = best;
  *count = n;
  return 0;
}
int Minimum(int key, int c, double* e, int* n, int** p) { return Extreme(key, c, e, n, p, false); }
// The sum of c and c2 (c2 < 0: none), with both parts at the first extreme.
int Extreme_Ex(int key, int c, int c2, double* v1, double* v2, double* extreme, int* count, int** points, bool largest) {
  if (key != g_key || c >= g_columns || c2 >= g_columns) return 1;
  auto of = [&](int p) { return g_node.At(p, c) + (c2 >= 0 ? g_node.At(p, c2) : 0.0); };
  int best = 0;
  for (int p = 1; p < 3; ++p)
    if (largest ? of(p) > of(best) : of(p) < of(best)) best = p;
  *extreme = of(best);
  *v1 = g_node.At(best, c);
  *v2 = c2 >= 0 ? g_node.At(best, c2) : 0.0;
  int n = 0;
  if (points) *points = static_cast<int*>(std::realloc(*points, 3 * sizeof(int)));
  for (int p = 0; p < 3; ++p)
    if (of(p) == of(best)) {
      if (points) (*points)[n] = p;
      ++n;
    }
  *count = n;
  return 0;
}
int Minimum_Ex(int key, int c, int c2, double* v1, double* v2, double* e, int* n, int** p) {
  return Extreme_Ex(key, c, c2, v1, v2, e, n, p, false);
}
int Maximum_Ex(int key, int c, int c2, double* v1, double* v2, double* e, int* n, int** p) {
  return Extreme_Ex(key, c, c2, v1, v2, e, n, p, true);
}
// One collective whose state is the envelope node itself.
int Lk_Matrix(int key, int kind, int i, ResultMatrix* m, double**, int*) {
  if (i != 0) return 0;
  return Matrix(key, kind, m, nullptr, nullptr);
}
int Maximum(int key, int c, double* e, int* n, int** p) { return Extreme(key, c, e, n, p, true); }
// Collective 2 holds the largest reinforcement at every point.
const Lastkollektiv* With_Value(int key, int, int point, int component, double value, ResultMatrix* row) {
  if (key != g_key || g_node.At(point, component) != value) return nullptr;
  *row = ResultMatrix{&g_node.At(point, 0), 1, kStride, kStride};
  g_lk.head.number = 2;
  return &g_lk;
}

struct Access_Guard {
  Access_Guard() {
    Pfh_Ergebnis_Zugriff a;
    a.matrix = &Matrix;
    a.with_value = &With_Value;
    a.minimum_points = &Minimum;
    a.maximum_points = &Maximum;
    a.minimum_points_ex = &Minimum_Ex;
    a.maximum_points_ex = &Maximum_Ex;
    a.lk_matrix = &Lk_Matrix;
    Set_Pfh_Ergebnis_Zugriff(a);
  }
  ~Access_Guard() { Set_Pfh_Ergebnis_Zugriff(Pfh_Ergebnis_Zugriff{}); }
};

// The head-load tables of the external ultimate and serviceability sets.
constexpr int kGz1bTable = 5, kGz2Table = 7;

// One collective in each of the given head-load tables.
void One_Collective(std::initializer_list<int> tables) {
  for (int t : tables) {
    Kopflast_Record* r = Bemessungslasten_Tabelle(t);
    r->count = 1;
    r->rows = static_cast<Kopflast_Zeile*>(Tool_Alloc_Cleared(sizeof(Kopflast_Zeile)));
    r->rows[0].loads[2] = 1500.0;
  }
}

class PfhListe : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = kBohrpfahl;
    p.head[2] = 0.0;
    p.foot[2] = 12.0;
    p.shaft_diameter = 0.88;
    p.enlarged_base = 0;
    Current_PfhParam()->din1054_edition = 2;
    Init_BodenProfil(Current_Pfahl_Boden());
    Set_Component_Id((dir.path() + "/Pfahl2").c_str());
    g_columns = kStride;
    g_key = 31;
    std::fill(g_node.data.begin(), g_node.data.end(), 0.0);
    for (int p = 0; p < 3; ++p) {
      g_node.At(p, 7) = -1500.0;
      g_node.At(p, 49) = -1000.0;
      g_node.At(p, 95) = 12.0;  // equal everywhere
    }
  }
  void TearDown() override {
    Free_Bemessungslasten_Tabellen();
    Init_Pfahl_Startwerte();
    Oli_Clear_References();
    Oli_Clear_Notation();
  }
  ScratchDir dir;
};

TEST_F(PfhListe, UnwritableFileWritesNothing) {
  Set_Component_Id((dir.path() + "/fehlt/Pfahl2").c_str());
  EXPECT_EQ(Pfh_Write_Ergebnisliste(), 1);
  EXPECT_EQ(Pfh_Ergebnis_Status(), 1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Fehler beim öffnen des Ergebnisfiles!");
  EXPECT_TRUE(Read_All(dir.File("fehlt/Pfahl2_pfh.oli")).empty());
  EXPECT_TRUE(Pfh_Liste_Fehlgeschlagen()) << "no list reports the pile's checks";
}

// Resistances given per layer, and none given: no resistance-settlement
// line, so the list ends after the axial resistance with the abort, and the
// design-process error is shown in the red message window, each line with
// "!".
TEST_F(PfhListe, AbortShowsTheProcessErrorsInARedWindow) {
  Current_Pfahl()->resistance_mode = 1;
  One_Collective({0, 5, 6, 7});
  Pfh_Liste_Neuer_Lauf();
  const int channel = Get_Message_Channel();
  Start_Script(
      "sheet \"Fehler im Bemessungsprozeß\"\n"
      "expect text \"Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar!\"\n"
      "click \"bestätigen\"\n",
      "abort");
  EXPECT_GT(Pfh_Write_Ergebnisliste(), 0);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the click's release
  Finish_Script();
  EXPECT_EQ(Message_Window_Colour(), Nearest_RGB_Color(255, 150, 150));
  EXPECT_LT(Get_Message_Colour(), 0) << "other windows keep their colour";
  EXPECT_EQ(Get_Message_Channel(), channel) << "later messages keep their channel";
  const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
  In_Order o{list};
  EXPECT_TRUE(o.Next("╬bAbbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:")) << list;
  EXPECT_TRUE(o.Next("Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar"));
  EXPECT_FALSE(Has(list, "Stahlbetonbemessung -")) << "no chapter behind the abort";
}

TEST_F(PfhListe, ChaptersOfTheSetsInOrder) {
  Access_Guard access;
  One_Collective({0, 5, 6, 7});
  ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
  const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
  size_t at = 0;
  for (const char* chapter :
       {"#SHOWTABLE\n 1 3 0\n Einzelpfahl, Typ: Bohrpfahl\n", "Charakteristischer Erdwiderstand",
        "Der Erddruckbeiwert K╬\\pgh╬r wird für", "Axialer Pfahlwiderstand", "Stahlbetonbemessung - Nachweis der Tragfähigkeit",
        "Nachweisparameter Biege- und Schubbemessung", "Extremale Ergebnisse Biegebemessung",
        "Die erforderliche Bewehrung ist über den ganzen Pfahl konstant", "Mindestlängsbewehrung ",
        "Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)",
        "Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (SLS)", "Zusammenfassung"}) {
    const size_t p = list.find(chapter, at);
    ASSERT_NE(p, std::string::npos) << chapter << "\n" << list;
    at = p;
  }
  EXPECT_FALSE(Has(list, "Auflagerreaktionen"));
  EXPECT_FALSE(Has(list, "Stahlbetonbemessung - Nachweis der Gebrauchstauglichkeit"));
  // The first chapter that reported governs; the minimum (25 cm²) beats 12 cm².
  EXPECT_EQ(Get_Pfh_Ausgabestand().Massg_Nachweisart, 31);
  EXPECT_EQ(Get_Pfh_Ausgabestand().Massg_Standsicherheit, "Innere Standsicherheit");
  EXPECT_STREQ(Get_Pfh_Ausgabestand().Asl_Herkunft, "Mindestbewehrung");
}

// Only a square shaft with "Eckbewehrung" has its bars on the corners; a
// round shaft's lie on its perimeter, whatever layout the record holds.
TEST_F(PfhListe, LongitudinalReinforcementLayoutSentence) {
  Access_Guard access;
  One_Collective({0});
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kRammpfahl;
  Current_PfhParam()->external_stability = 0;
  p.negative_skin_friction = 0;
  const std::string corners = "Die Bewehrung ist gleichmäßig auf die Ecken verteilt.";
  const std::string perimeter = "Es wird eine gleichmäßg auf den Umfang verteile Bewehrung angenommen.";
  struct Case {
    const char* name;
    int shape, layout;
    const std::string& sentence;
  };
  const Case cases[] = {{"round, Umlaufbewehrung", 0, 0, perimeter},
                        {"round, Eckbewehrung", 0, 1, perimeter},
                        {"square, Umlaufbewehrung", 1, 0, perimeter},
                        {"square, Eckbewehrung", 1, 1, corners}};
  for (const Case& c : cases) {
    p.section_shape = c.shape;
    p.reinforcement_layout = c.layout;
    ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0) << c.name;
    const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
    const size_t chapter = list.find("Längsbewehrung");
    ASSERT_NE(chapter, std::string::npos) << c.name;
    EXPECT_NE(list.find(c.sentence, chapter), std::string::npos) << c.name;
    const std::string& other = c.sentence == corners ? perimeter : corners;
    EXPECT_EQ(list.find(other), std::string::npos) << c.name;
  }
}

TEST_F(PfhListe, FailureOfTheRunReachesTheSummary) {
  Pfh_Liste_Neuer_Lauf();
  Oli_Add_Message(1, "Anpassung der Bettung in Nachweis 'GZ 1B', LK 2 nicht möglich");
  ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
  const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
  const size_t summary = list.find("Zusammenfassung");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_NE(list.find("Anpassung der Bettung in Nachweis 'GZ 1B', LK 2 nicht möglich", summary), std::string::npos);
  EXPECT_NE(list.find("erfolgreich durchgeführt werden!", summary), std::string::npos);
  // The verdict stays for the component's list until the next run.
  EXPECT_TRUE(Pfh_Liste_Fehlgeschlagen());
  EXPECT_EQ(Pfh_Liste_Fehlermeldungen(),
            (std::vector<std::string>{"Anpassung der Bettung in Nachweis 'GZ 1B', LK 2 nicht möglich",
                                      "Es wurde kein Nachweis geführt"}));
  Pfh_Liste_Neuer_Lauf();
  EXPECT_FALSE(Pfh_Liste_Fehlgeschlagen());
  EXPECT_TRUE(Pfh_Liste_Fehlermeldungen().empty());
}

// The earth support fails in the design's chapter (kind 31) and in the
// external ultimate state's (kind 452): the summary names it once, the
// verdict carries both chapters; a message of the run belongs to none.
const Pfh_Erdwiderlager* Failing_Earth_Support(int* count) {
  // B_h,d / E_ph,d = 150/100 = 1.5 in both sets.
  static const Pfh_Erdwiderlager records[] = {{31, 1, 1, 5.0, 100.0, 150.0}, {452, 1, 1, 5.0, 100.0, 150.0}};
  *count = 2;
  return records;
}

TEST_F(PfhListe, EachFailureOnceWithTheChaptersThatReportedIt) {
  Access_Guard access;
  Pfh_Ergebnis_Zugriff a = Get_Pfh_Ergebnis_Zugriff();
  a.erdwiderlager = &Failing_Earth_Support;
  Set_Pfh_Ergebnis_Zugriff(a);
  Current_Pfahl()->transverse_loading = 1;
  Current_PfhParam()->earth_support_check = 1;
  One_Collective({0, 5, 6, 7});
  Pfh_Liste_Neuer_Lauf();
  Oli_Add_Message(1, "Anpassung der Bettung in Nachweis 'GZ 1B', LK 2 nicht möglich");
  Pfh_Write_Ergebnisliste();
  const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
  const std::string failure = "Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten";
  size_t at = 0;
  int printed = 0;
  while ((at = list.find(failure, at + 1)) != std::string::npos) ++printed;
  // Once beside each of the two tables and once in the summary.
  EXPECT_EQ(printed, 3) << list;
  const std::vector<Pfh_Fehlschlag>& f = Pfh_Liste_Fehlschlaege();
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(f[0].text, "Anpassung der Bettung in Nachweis 'GZ 1B', LK 2 nicht möglich");
  EXPECT_TRUE(f[0].kinds.empty()) << "no chapter reported it";
  EXPECT_EQ(f[1].text, failure);
  EXPECT_EQ(f[1].kinds, (std::vector<int>{31, 452}));
  EXPECT_EQ(std::count(Pfh_Liste_Fehlermeldungen().begin(), Pfh_Liste_Fehlermeldungen().end(), failure), 1);
}

TEST_F(PfhListe, NoSetsNoDesignChapters) {
  ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
  const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
  EXPECT_TRUE(Has(list, "Zusammenfassung"));
  for (const char* absent : {"Stahlbetonbemessung -", "Mindestlängsbewehrung", "Äußere Standsicherheit -"})
    EXPECT_FALSE(Has(list, absent)) << absent;
  EXPECT_EQ(Get_Pfh_Ausgabestand().Massg_Nachweisart, -1);
  // Nothing was verified: the summary does not claim success.
  EXPECT_TRUE(Has(list, "Es wurde kein Nachweis geführt"));
  EXPECT_FALSE(Has(list, "Alle Nachweise konnten"));
}

// Without the section's design the external chapter names the modulus of
// the internal forces: by the concrete grade chosen for it (index 8 is the
// class C25/30, 0 to 4 the old grades), or as given.
TEST_F(PfhListe, ModulusOfTheInternalForcesWithoutDesign) {
  const struct {
    int mode, grade;
    const char* line;
  } cases[] = {{1, 8, "Entsprechend Beton C25/30  (E╬\\cal╬r = 30000.0 N/mm╬/2╬r)"},
               {1, 3, "Entsprechend Beton B45  (E╬\\cal╬r = 30000.0 N/mm╬/2╬r)"},
               {0, 8, "E╬\\mod,cal╬r = 30000.0 N/mm╬/2╬r"}};
  for (const auto& c : cases) {
    PfhParam& q = *Current_PfhParam();
    q.internal_stability = 0;
    q.e_modulus_mode = c.mode;
    q.e_modulus_grade = c.grade;
    q.e_modulus = 3.0e7;
    One_Collective({5, 6, 7});
    ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
    const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
    In_Order o{list};
    EXPECT_TRUE(o.Next("Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)")) << c.line;
    EXPECT_TRUE(o.Next("Maßgebender E-Modul des Pfahls für Schnittgrößenermittlung")) << c.line;
    EXPECT_TRUE(o.Next(c.line)) << c.line << "\n" << list;
    Free_Bemessungslasten_Tabellen();
  }
}

// The annex chapter closes an EN 1992-1-1 list when asked for; under the
// German annex "wenn nicht NA-Deutschland" leaves it out.
TEST_F(PfhListe, NationalAnnexChapter) {
  const struct {
    int nad, if_foreign, concrete_code, internal;
    bool written;
  } cases[] = {{1, 1, 4, 1, false}, {1, 0, 4, 1, true}, {0, 0, 4, 1, false}, {1, 0, 1, 1, false}, {1, 0, 4, 0, false}};
  for (const auto& c : cases) {
    PfhParam& q = *Current_PfhParam();
    q.print_nad_parameters = c.nad;
    q.print_nad_if_foreign = c.if_foreign;
    q.concrete_code = c.concrete_code;
    q.internal_stability = c.internal;
    ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
    const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
    const size_t at = list.find("Nationale Anhänge zu den Eurocodes");
    EXPECT_EQ(at != std::string::npos, c.written) << c.nad << c.if_foreign << c.concrete_code << c.internal;
    if (!c.written) continue;
    EXPECT_GT(at, list.find("Zusammenfassung"));
    EXPECT_NE(list.find(" Lastfaktoren (Hochbau) des nationalen Anhangs\n Deutschland\n", at), std::string::npos);
    EXPECT_NE(list.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n", at), std::string::npos);
    EXPECT_EQ(list.find("╬@", at), std::string::npos) << "an unnumbered heading";
  }
}

// The head loads of the external chapters: design values "d" in the
// ultimate, characteristic "k" in the serviceability chapter from the 2005
// edition on; the 1976 edition's loads carry no partial factors and no
// subscript, in the plane (N, H, M) and in space (Q and M about x and y).
TEST_F(PfhListe, ExternalLoadTablesCarryTheEditionsSubscript) {
  struct Case {
    int edition, spatial;
    std::vector<std::string> heads;  // the columns of the ultimate, then the serviceability table
  } cases[] = {
      {0, 0, {"N H M", "N H M"}},
      {1, 0, {"N╬\\d H╬\\d M╬\\d", "N╬\\k H╬\\k M╬\\k"}},
      {2, 0, {"N╬\\d H╬\\d M╬\\d", "N╬\\k H╬\\k M╬\\k"}},
      {0, 1, {"N Q╬\\x Q╬\\y M╬\\x M╬\\y", "N Q╬\\x Q╬\\y M╬\\x M╬\\y"}},
      {2, 1, {"N╬\\d Q╬\\x,d Q╬\\y,d M╬\\x,d M╬\\y,d", "N╬\\k Q╬\\x,k Q╬\\y,k M╬\\x,k M╬\\y,k"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edition " << c.edition << ", spatial " << c.spatial);
    Current_PfhParam()->din1054_edition = c.edition;
    Current_PfhParam()->spatial = c.spatial;
    One_Collective({kGz1bTable, kGz2Table});
    ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
    const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
    Free_Bemessungslasten_Tabellen();
    // The column names of each table ("  ╬rLK     ╬rN╬\\d  ..."), one blank apart.
    std::vector<std::string> heads;
    for (size_t at = list.find("  ╬rLK "); at != std::string::npos; at = list.find("  ╬rLK ", at + 1)) {
      const std::string line = list.substr(at, list.find('\n', at) - at);
      std::string names;
      for (size_t r = line.find("╬r", 4); r != std::string::npos; r = line.find("╬r", r + 1)) {
        const size_t from = r + std::string("╬r").size();
        names += (names.empty() ? "" : " ") + line.substr(from, line.find(' ', from) - from);
      }
      // The head loads' tables; the factors' and the checks' have other columns.
      if (names.rfind("N", 0) == 0) heads.push_back(names);
    }
    EXPECT_EQ(heads, c.heads);
  }
}

TEST_F(PfhListe, StandardsBlockLines) {
  PfahlDaten& p = *Current_Pfahl();
  PfhParam& q = *Current_PfhParam();
  q.concrete_code = 4;
  auto joined = [&](const char* annex) {
    std::string s;
    for (const std::string& l : Pfh_Standards_Zeilen(&p, &q, annex)) s += l;
    return s;
  };
  EXPECT_TRUE(Has(joined("Deutschland"),
                  " Stahlbetonbemessung nach DIN EN 1992-1-1:2011-01 mit NA-Deutschland (DIN EN 1992-1-1/NA:2013-04)\n"));
  EXPECT_TRUE(Has(joined("Österreich"),
                  " Stahlbetonbemessung nach DIN EN 1992-1-1:2011-01, Nationaler Anhang: Österreich\n"));
  p.pile_kind = kRammpfahl;
  p.pile_subtype = 4;
  q.din1054_edition = 0;
  const std::string s = joined("Deutschland");
  EXPECT_EQ(s.rfind(" Einzelpfahl, Typ: gerammter Verdrängungspfahl aus Ortbeton vom Typ Frankipfahl\n", 0), 0u);
  EXPECT_TRUE(Has(s, " Äußere Standsicherheit nach DIN 1054:1976-11\n"));
  EXPECT_FALSE(Has(s, "Ergänzende"));
}

TEST_F(PfhListe, BendingSectionWhereTheDesignFailedOnce) {
  Access_Guard access;
  g_node.At(0, 95) = 10.0;
  g_node.At(1, 95) = -1.0;  // not possible here
  g_node.At(2, 95) = 14.0;
  g_node.At(2, 87) = 1.5;
  Reset_Pfh_Ausgabestand(0.0012, 0.6);
  Oli_Open_Message_List(1);
  const std::string out = Written([](FILE* f) { Print_Extrem_Biegung(f, 31, 1); });
  EXPECT_TRUE(Has(out, "╬bê Biegebemessung nicht in allen Bemessungspunkten möglich")) << out;
  EXPECT_TRUE(Has(out, "╬b!!"));
  EXPECT_FALSE(Has(out, "Maßgebende Bewehrung"));
  ASSERT_EQ(Oli_Message_Count(1), 1);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Die Biegebemessung ist nicht in allen Bemessungspunkten möglich.");
  EXPECT_EQ(Get_Pfh_Ausgabestand().erf_Asl, 14.0);
  EXPECT_EQ(Get_Pfh_Ausgabestand().erf_rho_l, 1.5);
  EXPECT_STREQ(Get_Pfh_Ausgabestand().Asl_Herkunft, "Biegebemessung");
}

// A run whose envelope holds no design values (no reinforcement, no
// stirrups) designed nothing: both sections say so and the summary fails.
TEST_F(PfhListe, SectionsWithoutTheRunsDesignValues) {
  Access_Guard access;
  g_columns = 84;
  Reset_Pfh_Ausgabestand(0.0, 0.6);
  Oli_Open_Message_List(1);
  const std::string out = Written([](FILE* f) {
    Print_Extrem_Biegung(f, 31, 1);
    Print_Extrem_Schub(f, 31, 1);
  });
  EXPECT_TRUE(Has(out, "╬bê Biegebemessung nicht in allen Bemessungspunkten möglich")) << out;
  EXPECT_TRUE(Has(out, "╬bê Schubbemessung nicht in allen Bemessungspunkten möglich")) << out;
  EXPECT_FALSE(Has(out, "erf A╬\\sl╬r╬b = "));
  EXPECT_FALSE(Has(out, "Eine Schubbewehrung ist statisch nicht erforderlich"));
  ASSERT_EQ(Oli_Message_Count(1), 2);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Die Biegebemessung ist nicht in allen Bemessungspunkten möglich.");
  EXPECT_STREQ(Oli_Get_Message(1, 1), "Die Schubbemessung ist nicht in allen Bemessungspunkten möglich.");
  EXPECT_EQ(Get_Pfh_Ausgabestand().erf_Asl, 0.0) << "nothing raised";
}

TEST_F(PfhListe, BendingSectionNamesTheCollective) {
  Access_Guard access;
  g_node.At(1, 95) = 14.0;
  g_node.At(1, 53) = 14.0;  // the collective's own reinforcement there
  g_node.At(1, 11) = 30.0;
  g_node.At(1, 12) = 40.0;
  Reset_Pfh_Ausgabestand(0.0012, 0.6);
  Current_PfhParam()->spatial = 0;
  const std::string plane = Written([](FILE* f) { Print_Extrem_Biegung(f, 31, 1); });
  // Point 1 lies at 6 m on the vertical axis.
  EXPECT_TRUE(Has(plane, "Aus Lastkollektiv 2 an der Stelle z = 6.00 m, mit den Schnittgrößen:")) << plane;
  EXPECT_TRUE(Has(plane, "N/M =  -1500.00 kN / 40.00 kNm"));
  EXPECT_TRUE(Has(plane, "╬bê erf A╬\\sl╬r╬b = 14.00 cm"));
  Current_PfhParam()->spatial = 1;
  const std::string spatial = Written([](FILE* f) { Print_Extrem_Biegung(f, 31, 1); });
  EXPECT_TRUE(Has(spatial, "N/M╬\\x╬r/M╬\\y╬r =  -1500.00 kN / 30.00 kNm / 40.00 kNm")) << spatial;
}

TEST_F(PfhListe, CrackSectionAdditionalReinforcement) {
  Access_Guard access;
  struct Case {
    const char* name;
    double dA, torsion;
    const char* text;
    double erf;
  };
  // One initial reinforcement along the pile (component 91, 13): 13 + 2.5
  // raises 12 to 15.5.
  const Case cases[] = {
      {"0.004 is none", 0.004, 0.0, "ê Für den Rissnachweises ist ╬bkeine zusätzliche Bewehrung╬r erforderlich.", 12.0},
      {"2.5 more", 2.5, 0.0, "ê Für den Rissnachweises ist eine ╬bzusätzliche Bewehrung von úA╬\\sl╬r╬b = 2.50 cm", 15.5},
      {"torsion takes 2.0 of 1.5", 1.5, 2.0, "╬bkeine zusätzliche Bewehrung", 12.0},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 3; ++p) {
      g_node.At(p, 88) = p == 2 ? c.dA : 0.0;
      g_node.At(p, 91) = 13.0;
    }
    Pfh_Liste_Neuer_Lauf();  // each case is a run of its own
    Reset_Pfh_Ausgabestand(0.0012, 0.6);
    Get_Pfh_Ausgabestand().Asl_Torsion = c.torsion;
    const std::string out = Written([](FILE* f) { Print_Extrem_Riss(f, 31, 1); });
    EXPECT_TRUE(Has(out, c.text)) << c.name << "\n" << out;
    EXPECT_DOUBLE_EQ(Get_Pfh_Ausgabestand().erf_Asl, c.erf) << c.name;
    EXPECT_GE(g_node.At(2, 88), 0.0) << c.name << ": never below 0";
  }
  // The design's requirement, from which the check starts, varies along the
  // pile: 13 at the head, nothing at point 2, whose increase is 2.5. No
  // point needs 13 + 2.5; the head's 13 governs.
  for (int p = 0; p < 3; ++p) {
    g_node.At(p, 88) = p == 2 ? 2.5 : 0.0;
    g_node.At(p, 91) = p == 0 ? 13.0 : 0.0;
  }
  Pfh_Liste_Neuer_Lauf();
  Reset_Pfh_Ausgabestand(0.0012, 0.6);
  Get_Pfh_Ausgabestand().Asl_Torsion = 0.0;
  const std::string varying = Written([](FILE* f) { Print_Extrem_Riss(f, 31, 1); });
  EXPECT_TRUE(Has(varying, "zusätzliche Bewehrung von úA╬\\sl╬r╬b = 2.50 cm")) << varying;
  EXPECT_DOUBLE_EQ(Get_Pfh_Ausgabestand().erf_Asl, 13.0);
  // Written twice in one run, the torsion part comes off once: 3.0 - 2.0.
  g_node.At(2, 88) = 3.0;
  Pfh_Liste_Neuer_Lauf();
  Get_Pfh_Ausgabestand().Asl_Torsion = 2.0;
  for (int i = 0; i < 2; ++i) Written([](FILE* f) { Print_Extrem_Spannung(f, 31, 1); });
  EXPECT_DOUBLE_EQ(g_node.At(2, 88), 1.0);
}

// The reinforcement iteration raises the buckling check's initial
// reinforcement (component 91) until the check holds, leaving no addition:
// the pile then needs that start where it exceeds the bending design's 12,
// with the check's ratio (component 87, 4.0 at the head).
TEST_F(PfhListe, BucklingSectionRaisesToTheCheckedStart) {
  Access_Guard access;
  struct Case {
    const char* name;
    double start[3], dA[3];
    const char* text;
    double erf, rho;
    const char* source;
  };
  const char* none = "ê Für den Knicknachweis ist ╬bkeine zusätzliche Bewehrung╬r erforderlich.";
  const Case cases[] = {
      {"raised start", {13.5, 13.5, 13.5}, {0, 0, 0}, none, 13.5, 4.0, "Knicknachweis"},
      {"start as designed at 2 decimals", {12.004, 12.004, 12.004}, {0, 0, 0}, none, 12.0, 0.2, "Biegebemessung"},
      {"start below the design", {10.0, 10.0, 10.0}, {0, 0, 0}, none, 12.0, 0.2, "Biegebemessung"},
      {"start and an addition", {13.0, 13.0, 13.0}, {0, 0, 2.5},
       "ê Für den Knicknachweis ist eine ╬bzusätzliche Bewehrung von úA╬\\sl╬r╬b = 2.50 cm", 15.5, 4.0,
       "Knicknachweis"},
      {"raised at the head only", {13.5, 11.0, 11.0}, {0, 0, 0.004}, none, 13.5, 4.0, "Knicknachweis"},
  };
  g_key = 37;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int p = 0; p < 3; ++p) {
      g_node.At(p, 91) = c.start[p];
      g_node.At(p, 88) = c.dA[p];
      g_node.At(p, 87) = p == 0 ? 4.0 : 3.0;
    }
    Pfh_Liste_Neuer_Lauf();
    Reset_Pfh_Ausgabestand(0.0012, 0.6);
    std::snprintf(Get_Pfh_Ausgabestand().Asl_Herkunft, sizeof Get_Pfh_Ausgabestand().Asl_Herkunft, "%s",
                  "Biegebemessung");
    const std::string out = Written([](FILE* f) { Print_Extrem_Knicken(f, 37, 1); });
    EXPECT_TRUE(Has(out, c.text)) << out;
    EXPECT_DOUBLE_EQ(Get_Pfh_Ausgabestand().erf_Asl, c.erf);
    EXPECT_DOUBLE_EQ(Get_Pfh_Ausgabestand().erf_rho_l, c.rho);
    EXPECT_STREQ(Get_Pfh_Ausgabestand().Asl_Herkunft, c.source);
  }
}

// A point where the crack or stress check failed (its required
// reinforcement the code -1, its increase 0) makes the section say that the
// check is not possible everywhere, names it in the failures and raises
// nothing; the point's increase becomes the diagram's marker, not 0.
TEST_F(PfhListe, CrackAndStressSectionsWhereTheCheckFailed) {
  Access_Guard access;
  struct Case {
    const char* name;
    void (*print)(FILE*, int, int);
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"crack", &Print_Extrem_Riss, "╬bê Rissnachweis nicht in allen Bemessungspunkten möglich",
       "Der Rissnachweis ist nicht in allen Bemessungspunkten möglich."},
      {"stress", &Print_Extrem_Spannung, "╬bê Spannungsnachweis nicht in allen Bemessungspunkten möglich",
       "Der Spannungsnachweis ist nicht in allen Bemessungspunkten möglich."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int p = 0; p < 3; ++p) g_node.At(p, 84) = g_node.At(p, 88) = p == 2 ? 2.5 : 0.0;
    g_node.At(1, 84) = -1.0;
    Pfh_Liste_Neuer_Lauf();
    Oli_Open_Message_List(1);
    Reset_Pfh_Ausgabestand(0.0012, 0.6);
    const std::string out = Written([&](FILE* f) { c.print(f, 31, 1); });
    EXPECT_TRUE(Has(out, c.line)) << out;
    EXPECT_FALSE(Has(out, "zusätzliche Bewehrung"));
    ASSERT_EQ(Oli_Message_Count(1), 1);
    EXPECT_STREQ(Oli_Get_Message(1, 0), c.message);
    EXPECT_EQ(g_node.At(1, 88), -1.0);
    EXPECT_EQ(g_node.At(2, 88), 2.5);
    EXPECT_DOUBLE_EQ(Get_Pfh_Ausgabestand().erf_Asl, 12.0) << "nothing raised";
  }
}

// The force columns of the tables: the stress section prints N 7 wide
// without marking its extremes (the bending and buckling sections mark
// them) and, for a steel profile in the spatial model, M_x and M_y 6 wide;
// the buckling section takes the resultant moment for a steel profile too.
// N runs from -17.5 (marked as smallest where marked) to -7.5.
TEST_F(PfhListe, ForceColumnsOfTheExtremeTables) {
  Access_Guard access;
  for (int p = 0; p < 3; ++p) {
    g_node.At(p, 7) = -17.5 + 5.0 * p;
    g_node.At(p, 49) = -12.5 + 2.5 * p;
    g_node.At(p, 11) = g_node.At(p, 53) = -17.25;
    g_node.At(p, 12) = g_node.At(p, 54) = 4.0;
  }
  struct Case {
    const char* name;
    int spatial, steel;
    void (*print)(FILE*, int, int);
    std::vector<const char*> has, lacks;
  };
  const Case cases[] = {
      {"stress, plane", 0, 0, &Print_Extrem_Spannung, {" 0.00  -17.50  -12.50"}, {"╬u -17.50", "╬u  -7.50"}},
      {"stress, spatial steel profile", 1, 1, &Print_Extrem_Spannung, {" 0.00  -17.50  -12.50 ╬u-17.25╬r"},
       {"╬u-17.50", "╬u -17.50", "╬u -7.50", "╬u  -7.50"}},
      {"bending, plane", 0, 0, &Print_Extrem_Biegung, {"╬u  -17.50╬r"}, {}},
      {"buckling, spatial steel profile", 1, 1, &Print_Extrem_Knicken, {"M╬\\res╬r", "╬u -17.50╬r"},
       {"M╬\\x╬r", "M╬\\y╬r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Current_PfhParam()->spatial = c.spatial;
    Current_Pfahl()->steel_profile = c.steel;
    Pfh_Liste_Neuer_Lauf();
    Reset_Pfh_Ausgabestand(0.0012, 0.6);
    const std::string out = Written([&](FILE* f) { c.print(f, 31, 1); });
    for (const char* text : c.has) EXPECT_TRUE(Has(out, text)) << text << "\n" << out;
    for (const char* text : c.lacks) EXPECT_FALSE(Has(out, text)) << text << "\n" << out;
  }
}

// The stress section's five diagrams (N, M, σc, σs, ΔA) stand side by side
// within the page's text area (17 cm): none at a fixed distance beyond it,
// as five of 5 cm each would be.
TEST_F(PfhListe, FiveDiagramsOfTheStressSectionWithinThePage) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_extreme_graphics = 1;
  for (int p = 0; p < 3; ++p) {
    g_node.At(p, 12) = g_node.At(p, 54) = 100.0 * p;
    g_node.At(p, 98) = -5.0 - p;
    g_node.At(p, 95) = 0.0;
    g_node.At(p, 99) = 200.0 + 50.0 * p;
    g_node.At(p, 84) = g_node.At(p, 88) = 1.0 + p;
  }
  g_key = 34;
  Pfh_Liste_Neuer_Lauf();
  Reset_Pfh_Ausgabestand(0.0012, 0.6);
  const std::string drawn = Written([](FILE* f) { Print_Extrem_Spannung(f, 34, 1); });
  const size_t graphic = drawn.find("#SHOWGRAFIC");
  ASSERT_NE(graphic, std::string::npos) << drawn;
  // The picture's window, its left and right edge in cm on the page.
  const size_t at = drawn.find("\n-1\n", graphic);
  ASSERT_NE(at, std::string::npos);
  double left = 0, right = 0;
  ASSERT_EQ(std::sscanf(drawn.c_str() + at + 4, "%lf %lf", &left, &right), 2);
  for (const char* symbol : {"«extr N»", "«extr M»", "«min ╠»", "«extr ╠»", "«úA»"}) {
    const size_t s_at = drawn.find(symbol, graphic);
    ASSERT_NE(s_at, std::string::npos) << symbol << "\n" << drawn;
    const size_t line = drawn.rfind('\n', s_at) + 1;
    int code = 0;
    double x = 0;
    ASSERT_EQ(std::sscanf(drawn.c_str() + line, " %d %lf", &code, &x), 2) << symbol;
    EXPECT_GE(x, left) << symbol;
    EXPECT_LE(x, right) << symbol;
  }
}

TEST_F(PfhListe, ShearSectionStirrups) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  // 0.009 cm²/m at most: not needed statically, still the governing value.
  for (int p = 0; p < 3; ++p) g_node.At(p, 101) = p == 1 ? 0.009 : 0.004;
  Reset_Pfh_Ausgabestand(0.0012, 0.6);
  std::string out = Written([](FILE* f) { Print_Extrem_Schub(f, 31, 1); });
  EXPECT_TRUE(Has(out, "Extremale Ergebnisse Schubbemessung"));
  EXPECT_TRUE(Has(out, "╬bê Eine Schubbewehrung ist statisch nicht erforderlich.")) << out;
  EXPECT_DOUBLE_EQ(Get_Pfh_Ausgabestand().erf_asw, 0.009);
  // Equal stirrups everywhere: the "konstant" line and the value.
  for (int p = 0; p < 3; ++p) g_node.At(p, 101) = 4.5;
  out = Written([](FILE* f) { Print_Extrem_Schub(f, 31, 1); });
  EXPECT_TRUE(Has(out, "Die erforderliche Bewehrung ist über den ganzen Pfahl konstant")) << out;
  EXPECT_TRUE(Has(out, "╬bê erf a╬\\sw╬r╬b = 4.50 cm"));
  EXPECT_STREQ(Get_Pfh_Ausgabestand().Asw_Herkunft, "Schubbemessung");
}

// The buckling chapter reports its failure when a collective's system was
// unstable or the reinforcement iteration ended without confirming its
// reinforcement (the last step still wanted more); otherwise the
// extremes. The report names the smallest effective stiffness of the last
// step (components 100, 101) with the reinforcement there (84), or, when
// that is negative, the largest utilisation 1/min(95) and where it is.
TEST_F(PfhListe, BucklingFailureReport) {
  Access_Guard access;
  g_key = 37;
  Current_PfhParam()->concrete_code = 1;  // DIN 1045-1: kind 37
  Current_PfhParam()->buckling_steps = 5;
  Current_PfhParam()->buckling_step_area = 0.0005;
  Current_Pfahl()->transverse_loading = 0;
  One_Collective({3});
  for (int p = 0; p < 3; ++p) {
    g_node.At(p, 100) = 0.8 - 0.2 * p;  // smallest 0.4 at the foot
    g_node.At(p, 101) = 0.5;
    g_node.At(p, 84) = 10.0 + p;
  }
  g_node.At(2, 58) = 0.4;  // the collective that holds it
  g_node.At(0, 53) = 12.0;  // the smallest of component 95 (12 everywhere)
  const char* failed = "╬bNachweis der Knicksichereit konnte nicht erbracht werde:";
  struct Case {
    const char* name;
    int unstable, checked;
    double stiffness_at_head;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"stable and checked", 0, 1, 0.8, {"Extremale Ergebnisse Knicknachweis"}},
      {"unstable", 1, 1, 0.8,
       {failed, "System nicht stabil nach 5 Erhöhungschritten mit je maximal úA╬\\sl╬r = 5.00 cm",
        "Minimaler Wert der effektiven Steifigkeit mit ╬bA╬\\sl╬r╬b = 12.00 cm",
        "╬bmin I╬\\eff╬r╬b/I╬\\b╬r╬b = 0.400╬r in Lastkollektiv 2"}},
      {"reinforcement not confirmed", 0, 0, 0.8, {failed, "System nicht stabil nach 5 Erhöhungschritten"}},
      // U = 1/12 at the head, where collective 2 holds 10 cm².
      {"negative stiffness", 0, 0, -1.0,
       {failed, "Maximaler Wert der Querschnittsaussnutzung mit ╬bA╬\\sl╬r╬b = 10.00 cm",
        "╬bmax U = 0.083╬r in Lastkollektiv 2 an der Stelle z = 0.00 m"}},
  };
  for (const Case& c : cases) {
    g_node.At(0, 100) = c.stiffness_at_head;
    Bewiter_State().unstable = c.unstable;
    Bewiter_State().proposal_check = c.checked;
    Pfh_Liste_Neuer_Lauf();
    ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0) << c.name;
    const std::string list = Read_All(dir.File("Pfahl2_pfh.oli"));
    for (const std::string& text : c.shown) EXPECT_TRUE(Has(list, text)) << c.name << ": " << text << "\n" << list;
    const bool fails = c.unstable || !c.checked;
    EXPECT_EQ(Has(list, failed), fails) << c.name;
    EXPECT_EQ(Has(list, "Extremale Ergebnisse Knicknachweis"), !fails) << c.name;
    // The smallest stiffness comes 0.3 lines (0.114 cm) below the failure,
    // the largest utilisation of a negative one right under it.
    if (c.unstable || c.stiffness_at_head < 0) {
      const size_t from = list.find("System nicht stabil");
      const size_t to = list.find(c.stiffness_at_head < 0 ? "Maximaler Wert" : "Minimaler Wert");
      ASSERT_LT(from, to) << c.name;
      EXPECT_EQ(Has(list.substr(from, to - from), "#SETYPOS\n1 0.114\n"), c.stiffness_at_head >= 0) << c.name;
    }
    EXPECT_EQ(Has(list, "Nachweis der Knicksichereit nicht erbracht"), fails) << c.name << ": named in the summary";
    const std::vector<std::string>& named = Pfh_Liste_Fehlermeldungen();
    EXPECT_EQ(std::count(named.begin(), named.end(), "Nachweis der Knicksichereit nicht erbracht"), fails ? 1 : 0)
        << c.name << ": the list's verdict";
  }
}

TEST_F(PfhListe, InitialReinforcementSource) {
  Access_Guard access;
  struct Case {
    const char* name;
    double a, sum, bending;
    int torsion;
    const char* line;
  };
  // The value is max(a, Asl_Summe); a equal to the bending value names the bending design.
  const Case cases[] = {
      {"base", 5.0, 0.0, -1.0, 0, "Anfangsbewehrung A╬\\s0l╬r = 5.00 cm╬/2╬r  (aus Grundbewehrung)"},
      {"bending", 8.0, 8.0, 8.0, 0, "= 8.00 cm╬/2╬r  (aus Biegebemessung)"},
      {"bending and torsion", 8.0, 11.0, 8.0, 1, "= 11.00 cm╬/2╬r  (aus Biegebe- und Torsionsbem.)"},
  };
  for (const Case& c : cases) {
    g_node.At(0, 91) = c.a;
    Reset_Pfh_Ausgabestand(0, 1);
    Get_Pfh_Ausgabestand().Asl_Summe = c.sum;
    Get_Pfh_Ausgabestand().Asl_Bezug = c.bending;
    Current_Pfahl()->torsion = c.torsion;
    const std::string out = Written([](FILE* f) { Print_Anfangsbewehrung(f, 31); });
    EXPECT_TRUE(Has(out, c.line)) << c.name << "\n" << out;
  }
}

// The pile's length and the earth resistance along it, from its soil.
bool Earth_Resistance_Along_The_Pile() {
  Set_Pfahl_Laenge(Current_Pfahl());
  if (Fill_Erddruck_System(Current_PfhParam(), Current_Pfahl_Boden()) != 0) return false;
  Calc_Erdwiderstand_Verlauf(Current_Pfahl_Boden(), Current_Pfahl());
  return true;
}

TEST_F(PfhListe, BeddingUtilisationOfTheEarthResistance) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_bedding_extremes = 1;
  ASSERT_TRUE(Earth_Resistance_Along_The_Pile());
  auto e_ph = [](double z) {
    double above = 0, below = 0;
    Get_Erdwiderstand_Bei(z, 0.0, &above, &below);
    return std::max(above, below);
  };
  ASSERT_GT(e_ph(6.0), 0.0);
  struct Case {
    const char* name;
    double ratio;       // bedding stress / e_ph,k at 6 m
    double at_top;      // bedding stress at the head, where e_ph,k is 0
    bool fails;
    const char* verdict;
  };
  const Case cases[] = {
      {"1.02 passes", 1.02, 0.0, false, "der charakt. Erdwiderstand wird in keinem Punkt überschritten"},
      {"1.03 fails", 1.03, 0.0, true, "╬b1.03"},
      {"stress without resistance", 0.5, 5.0, true, "╬b99.90"},
  };
  ASSERT_EQ(e_ph(0.0), 0.0);
  for (const Case& c : cases) {
    g_node.At(0, 33) = c.at_top;
    g_node.At(1, 33) = c.ratio * e_ph(6.0);
    g_node.At(1, 75) = g_node.At(1, 33);
    for (int l : {1, 3}) Oli_Open_Message_List(l);
    Reset_Pfh_Ausnutzung();
    const std::string out = Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 2, nullptr); });
    EXPECT_TRUE(Has(out, "Ausnutzung des charakteristischen Erdwiderstandes")) << c.name;
    EXPECT_TRUE(Has(out, c.verdict)) << c.name << "\n" << out;
    EXPECT_EQ(Oli_Message_Count(1), c.fails ? 1 : 0) << c.name;
    if (c.fails)
      EXPECT_STREQ(Oli_Get_Message(1, 0), "Die charakt. Bettungsreaktion überschreitet den charakt. Erdwiderstand");
    EXPECT_EQ(Oli_Message_Count(3), c.fails ? 0 : 1) << c.name;
    EXPECT_DOUBLE_EQ(Pfh_Ausnutzung().zuschlag, 0.024);
  }
  // No bedding stress anywhere: not even the heading.
  for (int p = 0; p < 3; ++p) g_node.At(p, 33) = g_node.At(p, 75) = 0.0;
  EXPECT_EQ(Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 2, nullptr); }), "");
  Reset_Erdwiderstand();
}

// "extremale Bettungsreaktionen und Verschiebungen" off prints nothing of the
// chapter, but the earth resistance is checked all the same: μ = 1.03 still
// fails and 1.02 still passes into the summary, as with the switch on.
TEST_F(PfhListe, BeddingUtilisationCheckedWithItsListSwitchOff) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_bedding_extremes = 0;
  ASSERT_TRUE(Earth_Resistance_Along_The_Pile());
  double above = 0, below = 0;
  Get_Erdwiderstand_Bei(6.0, 0.0, &above, &below);
  const double e_ph = std::max(above, below);
  ASSERT_GT(e_ph, 0.0);
  struct Case {
    const char* name;
    double ratio;
    int failures, summary_lines;
  };
  const Case cases[] = {{"1.02 passes", 1.02, 0, 1}, {"1.03 fails", 1.03, 1, 0}};
  for (const Case& c : cases) {
    g_node.At(1, 33) = g_node.At(1, 75) = c.ratio * e_ph;
    for (int l : {1, 3}) Oli_Open_Message_List(l);
    Reset_Pfh_Ausnutzung();
    EXPECT_EQ(Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 2, nullptr); }), "") << c.name;
    EXPECT_EQ(Oli_Message_Count(1), c.failures) << c.name;
    EXPECT_EQ(Oli_Message_Count(3), c.summary_lines) << c.name;
    EXPECT_NEAR(Pfh_Ausnutzung().erdwiderstand, c.ratio, 1e-9) << c.name;
    // The reactions and displacements (modes 0 and 1) hold no check.
    for (int l : {1, 3}) Oli_Open_Message_List(l);
    for (int mode : {0, 1})
      EXPECT_EQ(Written([mode](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, mode, nullptr); }), "")
          << c.name << " mode " << mode;
    EXPECT_EQ(Oli_Message_Count(1) + Oli_Message_Count(3), 0) << c.name;
  }
  Reset_Erdwiderstand();
}

TEST_F(PfhListe, BeddingUtilisationAtALayerBoundary) {
  // Two sands (φ 35° down to 6 m, then φ 20°): at 6 m the earth resistance
  // jumps. The upper bedding ends and the lower one starts there; each
  // stress is measured against its own layer, so 1.5 times the weaker
  // layer's resistance fails although it stays below the stronger one's.
  // By hand: μ = 1.5·e_weak/e_weak = 1.50 for the point of the weaker layer,
  // 0.5 for the other; the larger governs. A single point at the boundary
  // is measured against the weaker resistance.
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_bedding_extremes = 1;
  BodenProfil& soil = *Current_Pfahl_Boden();
  BodenSchicht* layers = nullptr;
  New_BodenSchichten(2, &layers);
  layers[0] = layers[1] = soil.Schichten[0];
  layers[0].Schichtdicke = 6.0, layers[0].Reibungswinkel = 35.0;
  layers[1].Schichtdicke = 34.0, layers[1].Reibungswinkel = 20.0;
  Free_BodenProfil_Schichten(&soil);
  soil.Schichten = layers;
  soil.Anzahl = 2;
  Set_Pfahl_Laenge(Current_Pfahl());
  ASSERT_EQ(Fill_Erddruck_System(Current_PfhParam(), &soil), 0);
  Calc_Erdwiderstand_Verlauf(&soil, Current_Pfahl());
  double above = 0, below = 0;
  Get_Erdwiderstand_Bei(6.0, 0.0, &above, &below);
  const double weak = std::min(above, below), strong = std::max(above, below);
  ASSERT_GT(weak, 0.0);
  ASSERT_GT(strong, 1.5 * weak) << "the resistance jumps at the boundary";
  const bool lower_weak = below < above;
  struct Case {
    const char* name;
    std::vector<double> x;    // the points along the pile
    double q_upper, q_lower;  // bedding stress of the points 1 and 2
  };
  const Case cases[] = {
      // Point 1 ends the upper layer's bedding at 6 m, point 2 starts the lower one's.
      {"two points at the boundary", {0.0, 6.0, 6.0}, (lower_weak ? 0.5 : 1.5) * (lower_weak ? strong : weak),
       (lower_weak ? 1.5 : 0.5) * (lower_weak ? weak : strong)},
      {"one point at the boundary", {0.0, 6.0, 12.0}, 1.5 * weak, 0.0},
  };
  const std::vector<double> kept = g_node.x;
  for (const Case& c : cases) {
    g_node.x = c.x;
    for (int p = 0; p < 3; ++p) g_node.At(p, 33) = g_node.At(p, 75) = 0.0;
    g_node.At(1, 33) = g_node.At(1, 75) = c.q_upper;
    g_node.At(2, 33) = g_node.At(2, 75) = c.q_lower;
    for (int l : {1, 3}) Oli_Open_Message_List(l);
    Reset_Pfh_Ausnutzung();
    const std::string out = Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 2, nullptr); });
    EXPECT_TRUE(Has(out, "╬b1.50")) << c.name << "\n" << out;
    EXPECT_TRUE(Has(out, "der charakt. Erdwiderstand ist überschritten")) << c.name;
    EXPECT_EQ(Oli_Message_Count(1), 1) << c.name;
  }
  g_node.x = kept;
  Reset_Erdwiderstand();
}

// The foot's bedding is measured against the resistance just above the foot:
// no resistance lies below the pile, and a stress of half the resistance
// there is μ = 0.50, not the 99.9 of a point without resistance.
TEST_F(PfhListe, BeddingUtilisationAtTheFoot) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_bedding_extremes = 1;
  ASSERT_TRUE(Earth_Resistance_Along_The_Pile());
  const double length = Current_Pfahl()->foot[2] - Current_Pfahl()->head[2];
  double above = 0, below = 0;
  Get_Erdwiderstand_Bei(length, 0.0, &above, &below);
  ASSERT_GT(above, 0.0);
  ASSERT_EQ(below, 0.0) << "nothing below the foot";
  const std::vector<double> kept = g_node.x;
  g_node.x = {0.0, length / 2, length};
  for (int p = 0; p < 3; ++p) g_node.At(p, 33) = g_node.At(p, 75) = 0.0;
  g_node.At(2, 33) = g_node.At(2, 75) = 0.5 * above;
  for (int l : {1, 3}) Oli_Open_Message_List(l);
  Reset_Pfh_Ausnutzung();
  const std::string out = Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 2, nullptr); });
  EXPECT_TRUE(Has(out, "0.50")) << out;
  EXPECT_FALSE(Has(out, "99.90")) << out;
  EXPECT_TRUE(Has(out, "wird in keinem Punkt überschritten")) << out;
  EXPECT_EQ(Oli_Message_Count(1), 0);
  g_node.x = kept;
  Reset_Erdwiderstand();
}

// The design bedding moduli are held in kN/m³ and tabulated in MN/m³:
// k_s = E_s / D = 10000 / 0.88 = 11363.64 kN/m³ shows as 11.36.
TEST_F(PfhListe, BeddingModuliInMNPerCubicMetre) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_bedding_extremes = 1;
  for (int p = 0; p < 3; ++p) {
    g_node.At(p, 39) = 10000.0 / 0.88;
    g_node.At(p, 81) = 2 * 10000.0 / 0.88;
    g_node.At(p, 33) = g_node.At(p, 75) = 20.0;
  }
  const std::string out = Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 0, nullptr); });
  EXPECT_TRUE(Has(out, "MN/m·")) << out;
  EXPECT_TRUE(Has(out, "  11.36  22.73 ")) << out;
  EXPECT_FALSE(Has(out, "11363.64")) << out;
}

// The diagrams side by side are of different quantities: each is drawn on
// its own scale to the same width (moduli up to 22.7 MN/m³ beside stresses
// up to 20 kN/m² and displacements up to 0.5 mm, each 0 at the foot), so
// their symbols stand at equal steps across the picture.
TEST_F(PfhListe, ExtremeDiagramsSideBySideGetEqualWidths) {
  Access_Guard access;
  Current_PfhParam()->spatial = 0;
  Current_PfhParam()->print_bedding_extremes = 1;
  Current_PfhParam()->print_extreme_graphics = 1;
  for (int p = 0; p < 3; ++p) {
    g_node.At(p, 39) = 10000.0 / 0.88;
    g_node.At(p, 81) = 2 * 10000.0 / 0.88;
    g_node.At(p, 33) = g_node.At(p, 75) = 20.0;
    g_node.At(p, 1) = g_node.At(p, 43) = 0.5;
  }
  for (int c : {39, 81, 33, 75, 1, 43}) g_node.At(2, c) = 0.0;
  const std::string out = Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 0, nullptr); });
  std::vector<double> xs;
  for (const char* symbol : {"«cal k»", "«extr ╠»", "«extr u»"}) {
    const size_t at = out.find(symbol);
    ASSERT_NE(at, std::string::npos) << symbol << "\n" << out;
    const size_t line = out.rfind('\n', at) + 1;
    int code = 0;
    double x = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + line, " %d %lf", &code, &x), 2) << symbol;
    xs.push_back(x);
  }
  EXPECT_NEAR(xs[2] - xs[1], xs[1] - xs[0], 1e-6 * std::fabs(xs[2] - xs[0])) << xs[0] << " " << xs[1] << " " << xs[2];

  // Displacements zero along the whole pile: no empty frame for them; the
  // other two are drawn, and the table keeps its column of zeros.
  for (int p = 0; p < 3; ++p) g_node.At(p, 1) = g_node.At(p, 43) = 0.0;
  const std::string still = Written([](FILE* f) { Pfh_Write_Bettungsreaktionen(f, 2, 31, 1, 0, nullptr); });
  EXPECT_EQ(still.find("«extr u»"), std::string::npos) << still;
  EXPECT_NE(still.find("«extr ╠»"), std::string::npos);
  EXPECT_NE(still.find("«cal k»"), std::string::npos);
}

// Support values: load case 1, an imperfection, and two collectives of the
// kinds 452 and 472.
NachweisDaten g_d452{452}, g_d472{472};
Nachweis g_v452, g_v472;
Lastkollektiv g_lk452, g_lk472;
Lastfall g_lf1, g_imp;
bool Lagerwerte(int collectives, int i, int at_foot, double v[12], const void** object) {
  if (i > 1) return false;
  std::fill(v, v + 12, 0.0);
  if (!collectives) {
    g_lf1.head.number = 1;
    g_imp.head.number = Imperfektion_Number(1);
    *object = i == 0 ? &g_lf1 : &g_imp;
    v[9] = (i == 0 ? 1000.0 : 777.0) + (at_foot ? 0.5 : 0.0);
  } else {
    g_v452.nwdata = &g_d452;
    g_v472.nwdata = &g_d472;
    g_lk452.verification = &g_v452;
    g_lk472.verification = &g_v472;
    *object = i == 0 ? &g_lk452 : &g_lk472;
    v[9] = (i == 0 ? 1500.0 : 999.0) + (at_foot ? 0.5 : 0.0);
  }
  return true;
}

// The levels of a kind's points along an inclined axis: head at z = 1 m,
// foot 3 m aside at z = 5 m (5 m long), so the level at t is 1 + 0.8 t.
TEST_F(PfhListe, PointLevelsOfAKind) {
  Access_Guard access;
  PfahlDaten& p = *Current_Pfahl();
  p.head[0] = 0.0;
  p.head[2] = 1.0;
  p.foot[0] = 3.0;
  p.foot[2] = 5.0;
  const std::vector<double> kept = g_node.x;
  g_node.x = {0.0, 2.5, 5.0};
  std::vector<double> z = {99.0};
  EXPECT_EQ(Pfh_Get_Punkt_Hoehen(31, &z), 0);
  ASSERT_EQ(z.size(), 3u);
  EXPECT_NEAR(z[0], 1.0, 1e-9);
  EXPECT_NEAR(z[1], 3.0, 1e-9);
  EXPECT_NEAR(z[2], 5.0, 1e-9);
  // A kind without a result node.
  EXPECT_EQ(Pfh_Get_Punkt_Hoehen(452, &z), 1);
  EXPECT_TRUE(z.empty());
  g_node.x = kept;
}

TEST_F(PfhListe, SupportReactions) {
  Pfh_Ergebnis_Zugriff a;
  a.lagerwerte = &Lagerwerte;
  Set_Pfh_Ergebnis_Zugriff(a);
  int* on = Current_PfhParam()->print_support_reactions;
  std::fill(on, on + 4, 1);
  Reset_Pfh_Ausgabestand(0, 1);
  Get_Pfh_Ausgabestand().Massg_Nachweisart = 452;
  Get_Pfh_Ausgabestand().Massg_Standsicherheit = "äußere Standsicherheit";
  // A free head: only the foot's tables; the switches stay as saved.
  std::fill(Current_Pfahl()->head_support, Current_Pfahl()->head_support + 4, 0);
  std::string out = Written([](FILE* f) { Pfh_Write_Auflagerreaktionen(f, 1); });
  EXPECT_TRUE(Has(out, "Auflagerreaktionen"));
  EXPECT_FALSE(Has(out, "kopf")) << out;
  EXPECT_TRUE(Has(out, "Charakteristische Lagerreaktionen der Lastfälle am Pfahlfuß"));
  EXPECT_TRUE(Has(out, "Bemessungswerte der Lagerreaktionen (äußere Standsicherheit) am Pfahlfuß"));
  EXPECT_TRUE(Has(out, "1000.50"));
  EXPECT_TRUE(Has(out, "1500.50"));
  EXPECT_FALSE(Has(out, "777")) << "imperfection load cases never appear";
  EXPECT_FALSE(Has(out, "999")) << "collectives of another kind";
  EXPECT_EQ(std::count(on, on + 4, 1), 4);
  // A held head and no governing verification: characteristic tables only.
  Current_Pfahl()->head_support[0] = -1;
  Get_Pfh_Ausgabestand().Massg_Nachweisart = -1;
  out = Written([](FILE* f) { Pfh_Write_Auflagerreaktionen(f, 1); });
  EXPECT_TRUE(Has(out, "Charakteristische Lagerreaktionen der Lastfälle am Pfahlkopf"));
  EXPECT_TRUE(Has(out, "1000.00"));
  EXPECT_FALSE(Has(out, "Bemessungswerte"));
  // Every switch off: nothing.
  std::fill(on, on + 4, 0);
  EXPECT_EQ(Written([](FILE* f) { Pfh_Write_Auflagerreaktionen(f, 1); }), "");
  Set_Pfh_Ergebnis_Zugriff(Pfh_Ergebnis_Zugriff{});
}

TEST(PfhExtremDiagramm, SourcesAndMarker) {
  // Pair (3, -4): magnitude 5 with the sign of the larger component.
  double data[2 * 4] = {3, -4, 0, 7, 1, 1, -1.0, 2};
  ExtremDiagramm pair;
  pair.component[0] = 0;
  pair.partner[0] = 1;
  pair.component[1] = 9;  // beyond the components: dropped
  Extrem_Werte w = Build_Extreme_Diagram(&pair, data, 2, 4, 4);
  EXPECT_EQ(pair.component[1], -1);
  ASSERT_EQ(w.upper.size(), 2u);
  EXPECT_DOUBLE_EQ(w.upper[0], -5.0);
  EXPECT_TRUE(w.lower.empty()) << "one source, one curve";
  // Two sources: the larger magnitude above, the smaller below; the marker
  // value of a point is a gap.
  ExtremDiagramm two;
  two.component[0] = 2;
  two.component[1] = 3;
  two.marker = -1.0;
  w = Build_Extreme_Diagram(&two, data, 2, 4, 4);
  EXPECT_DOUBLE_EQ(w.upper[0], 7.0);
  EXPECT_DOUBLE_EQ(w.lower[0], 0.0);
  EXPECT_DOUBLE_EQ(w.upper[1], 2.0);
  EXPECT_FALSE(w.marked);
  ExtremDiagramm marked;
  marked.component[0] = 2;
  marked.marker = -1.0;
  w = Build_Extreme_Diagram(&marked, data, 2, 4, 4);
  EXPECT_TRUE(w.marked);
  EXPECT_EQ(w.upper[1], -1e100);
  ExtremDiagramm none;
  EXPECT_TRUE(Build_Extreme_Diagram(&none, data, 2, 4, 4).upper.empty());
}

// A spatial steel pile loaded alike in x and y: M_x,min = -M_y,max at every
// point, the two magnitudes apart only in their last digits. They are one
// magnitude, and the later source (M_y,max) is the upper value everywhere;
// the smallest magnitude (0) the lower one. Taking whichever rounded larger
// flipped the curve's sign from point to point.
TEST(PfhExtremDiagramm, EqualMagnitudesKeepTheLaterSourceDespiteRounding) {
  // Per point: M_x,min, M_x,max, M_y,min, M_y,max.
  const double noise = 1e-13;
  double data[4 * 4] = {-20.1 - noise, 0, 0, 20.1,          //
                        -60.0, 0, 0, 60.0 - noise,          //
                        -99.2 - noise, 0, 0, 99.2,          //
                        -118.4, 0, 0, 118.4 - noise};
  ExtremDiagramm m;
  m.component[0] = 0;
  m.component[1] = 1;
  m.component[2] = 2;
  m.component[3] = 3;
  const Extrem_Werte w = Build_Extreme_Diagram(&m, data, 4, 4, 4);
  ASSERT_EQ(w.upper.size(), 4u);
  ASSERT_EQ(w.lower.size(), 4u);
  const double expected[4] = {20.1, 60.0, 99.2, 118.4};
  for (int p = 0; p < 4; ++p) {
    EXPECT_NEAR(w.upper[p], expected[p], 1e-9) << "point " << p;
    EXPECT_EQ(w.lower[p], 0.0) << "point " << p;
  }
}

TEST(PfhGrafikhoehe, ScaleOfTheSystemDrawing) {
  Init_Pfahl_Startwerte();
  Current_Pfahl()->head[2] = 0.0;
  Current_Pfahl()->foot[2] = 12.0;
  PfhParam& q = *Current_PfhParam();
  q.graphics_height_auto = 1;
  q.graphics_height_factor = 1.0;
  // 12 m at 1:100 (index 5): 12 cm.
  Set_Systemgrafik_Masse({10.0, 14.0, 5});
  EXPECT_DOUBLE_EQ(Pfh_Grafikhoehe(), 12.0);
  // A free scale takes the drawing's height.
  Set_Systemgrafik_Masse({10.0, 14.0, 17});
  EXPECT_DOUBLE_EQ(Pfh_Grafikhoehe(), 14.0);
  // No drawing in this list: 4 to 7.5 cm, never the scale 1:5.
  Reset_Systemgrafik_Masse();
  EXPECT_DOUBLE_EQ(Pfh_Grafikhoehe(), 7.5);
  q.graphics_height_auto = 0;
  q.graphics_height = 6.0;
  EXPECT_DOUBLE_EQ(Pfh_Grafikhoehe(), 6.0);
  Init_Pfahl_Startwerte();
}

}  // namespace pfh_liste_test
