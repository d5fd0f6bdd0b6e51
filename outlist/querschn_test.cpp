#include "outlist/querschn.h"

#include <gtest/gtest.h>

#include <string>

#include "outlist/olisel.h"
#include "outlist/testing/vank_chain.h"
#include "outlist/zusammen.h"
#include "itools/compfile.h"
#include "itools/olimsg.h"
#include "itools/ombu.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_erdwiderlager.h"
#include "pfahl1/pfh_liste.h"
#include "platform/testing/test_files.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace querschn_test {

using testing_files::Written;

using testing_files::Count;
using testing_files::Has;

std::string Chapter() {
  return Written([](FILE* f) { Write_Querschnitte(f, nullptr); });
}

// The column line of an OliTabelle table of n columns.
std::string Columns(int n) { return " 1 1 -1 -1 " + std::to_string(n - 1) + "\n"; }

TEST(CrossSectionTest, OneRectangleGivesOverviewDrawingAndReinforcement) {
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  const std::string text = Chapter();
  EXPECT_EQ(text.rfind("#SHOWTABLE\n 1 0 0\n Querschnitte\n", 0), 0u);
  EXPECT_EQ(Count(text, Columns(6)), 1) << "overview";
  EXPECT_TRUE(Has(text, "   1  Rechteck     nein       50.00   30.00  Eckbewehrung"));
  EXPECT_TRUE(Has(text, "ABSCHNITT 1:"));
  EXPECT_EQ(Count(text, "#SHOWGRAFIC"), 1);
  EXPECT_EQ(Count(text, Columns(7)), 1) << "reinforcement";
  EXPECT_FALSE(Has(text, "Knoten"));

  // Without drawings the reinforcement table moves right of the label.
  Set_Output_Selected(1202, 0);
  const std::string plain = Chapter();
  EXPECT_FALSE(Has(plain, "#SHOWGRAFIC"));
  EXPECT_TRUE(Has(plain, "#SETMARGINS\n1 2.500000 0.000000\n#SETYPOS\n1 0.1\n#SHOWTABLE"));
}

TEST(CrossSectionTest, ATaperedSectionWidensTheOverview) {
  vank_chain::Chain c;
  c.Build({2.0, 3.0, 0.0});
  AbschnittQuerschnitt& q = c.Q(1);
  q.tapered = 1;
  q.end.dimension1 = 0.8;
  resview_testing::Load_Shipped_Output_Selection();
  const std::string text = Chapter();
  EXPECT_EQ(Count(text, Columns(8)), 1);
  EXPECT_TRUE(Has(text, "   1  Rechteck     nein       50.00   30.00     ---     ---"));
  EXPECT_TRUE(Has(text, "   2  Rechteck     ja         50.00   30.00   80.00   30.00"));
  EXPECT_EQ(Count(text, "      (unten)"), 1);
  EXPECT_EQ(Count(text, "      (oben)"), 1);
  EXPECT_EQ(Count(text, "#SHOWGRAFIC"), 3);
}

TEST(CrossSectionTest, FreeLayoutListsTheLinesOfALineGroup) {
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  AbschnittQuerschnitt& q = c.Q(0);
  q.layout = 9;
  q.group_count = 1;
  Bewehrungsgruppe& g = q.groups[0];
  g.kind = 1;
  g.count = 4;
  std::snprintf(g.name, sizeof g.name, "Rand");
  const double y[4] = {-0.2, 0.2, -0.2, 0.2}, z[4] = {0.1, 0.1, -0.1, -0.1};
  for (int i = 0; i < 4; ++i) {
    g.y_start[i] = g.y_end[i] = y[i];
    g.z_start[i] = g.z_end[i] = z[i];
  }
  resview_testing::Load_Shipped_Output_Selection();
  const std::string text = Chapter();
  EXPECT_TRUE(Has(text, "freies Bewehrungsbild"));
  EXPECT_EQ(Count(text, Columns(9)), 1) << "reinforcement with the line columns";
  EXPECT_EQ(Count(text, Columns(7)), 1) << "line table";
  // Two lines of 40 cm each: 80 cm of the group, one row per line.
  EXPECT_TRUE(Has(text, "  Rand                     1  -20.0   10.0   20.0   10.0   40.0\n"
                        "  Rand                     2  -20.0  -10.0   20.0  -10.0   40.0\n#END_OF_TEXT\n"));
}

TEST(CrossSectionTest, ScaleFallsBackToTheWidthsWithoutOutline) {
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  // The rectangle 50 x 30 cm: 3 cm over 50 cm.
  EXPECT_DOUBLE_EQ(Querschnitt_Drawing_Scale(false), 6.0);
  EXPECT_DOUBLE_EQ(Querschnitt_Drawing_Scale(true), 3.5);
  c.Q(0).outline_count = 0;
  EXPECT_DOUBLE_EQ(Querschnitt_Drawing_Scale(false), 6.0);
  c.Q(0).start.dimension1 = c.Q(0).start.dimension2 = 0.0;
  c.Q(0).end.dimension1 = c.Q(0).end.dimension2 = 0.0;
  EXPECT_DOUBLE_EQ(Querschnitt_Drawing_Scale(false), 1.0);
}

TEST(CrossSectionTest, LongTextsAreCutToTheirCells) {
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  c.Q(0).layout = 2;
  c.Q(0).strengthened_corners = 1;
  std::snprintf(c.Q(0).groups[0].name, sizeof c.Q(0).groups[0].name, "%s", "Eine sehr lange Gruppenbezeichnung");
  resview_testing::Load_Shipped_Output_Selection();
  const std::string text = Chapter();
  // 35 of "Bewehrung || y-Rand mit Eckverstärkung", 19 of the name.
  EXPECT_TRUE(Has(text, "Bewehrung || y-Rand mit Eckverstärk\n"));
  EXPECT_FALSE(Has(text, "Eckverstärkung"));
  EXPECT_TRUE(Has(text, "  Eine sehr lange Gru "));
}

// A steel pile's section is the profile the calculation takes, not the
// concrete circle its record keeps: a welded tube 406.4 x 10 mm of S235,
// by hand A = π/4·(40.64² − 38.64²) = 124.53 cm², I = π/64·(40.64⁴ −
// 38.64⁴) = 24476 cm⁴, W = I/20.32 = 1204.5 cm³ (about both axes).
TEST(CrossSectionTest, ASteelPileIsDescribedByItsProfile) {
  vank_chain::Chain c;
  c.Build({15.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Init_Pfahl_Startwerte();
  PfahlDaten& pile = *Current_Pfahl();
  pile.steel_profile = 1;
  pile.steel_section.shape_kind = 6;
  pile.steel_section.typed = 0;
  pile.steel_section.grade_code = 5;  // S235
  pile.steel_section.dimensions[0] = 406.4;
  pile.steel_section.dimensions[5] = pile.steel_section.dimensions[6] = 10.0;
  Set_Pfahl_Abschnitt(Get_Abschnitt_By_Index(0));
  const std::string text = Chapter();
  EXPECT_TRUE(Has(text, "   1  Stahlprofil  nein       40.64   40.64  ---")) << text;
  for (const char* line : {"Typisiertes R-Profil", "Durchmesser 406 mm", "Blechdicke  10 mm",
                           "A = 124.53 cm╬/2╬r,  I╬\\y╬r = 24476 cm╬/4╬r,  I╬\\z╬r = 24476 cm╬/4╬r",
                           "W╬\\y╬r = 1204.5 cm³,  W╬\\z╬r = 1204.5 cm³"})
    EXPECT_TRUE(Has(text, line)) << line << "\n" << text;
  for (const char* concrete : {"Kreis", "Umfangsbewehrung", "#SHOWGRAFIC"}) EXPECT_FALSE(Has(text, concrete)) << concrete;
  Set_Pfahl_Abschnitt(nullptr);
  Init_Pfahl_Startwerte();
}

// ---------------------------------------------------------------- summary

void Result(AbschnittData* d, int slot, int number, const char* name, int performed, int ok, int remarks) {
  Add_Section_Verification_Message(d, number, name, slot);
  d->messages[slot].shown = performed;
  d->messages[slot].valid = ok;
  for (int i = 1; i <= remarks; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "Anmerkung %d", i);
    Add_Unique_Message(&d->messages[slot], text);
  }
}

std::string Summary() {
  return Written([](FILE* f) { Write_Abschnitt_Zusammenstellung(f); });
}

TEST(SectionSummaryTest, NothingWithoutResultsAtTheFirstSection) {
  vank_chain::Chain c;
  c.Build({2.0, 3.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Result(c.Data(1), 0, 1, "Biegung", 1, 1, 0);
  EXPECT_EQ(Summary(), "");
}

TEST(SectionSummaryTest, RecordsByNumberWithAtMostFiveRemarks) {
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Result(c.Data(0), 0, 3, "Querkraft", 1, 1, 7);
  Result(c.Data(0), 1, 1, "Biegung", 1, 1, 0);
  const std::string text = Summary();
  EXPECT_TRUE(Has(text, "#CONTENTS\n Abschnittsweise Zusammenstellung\n\n"));
  EXPECT_TRUE(Has(text, "Abschnitt 1"));
  const size_t one = text.find(" 1  Biegung"), three = text.find(" 3  Querkraft");
  ASSERT_NE(one, std::string::npos);
  ASSERT_NE(three, std::string::npos);
  EXPECT_LT(one, three);
  EXPECT_TRUE(Has(text, "Anmerkung 5"));
  EXPECT_FALSE(Has(text, "Anmerkung 6"));
  EXPECT_TRUE(Has(text, "Alle Nachweise konnten an allen Abschnitten erfolgreich geführt werden."));
  EXPECT_TRUE(Has(text, "#SETBOOKMARK\n1 Fazit\n"));
}

TEST(SectionSummaryTest, ConclusionNamesWhatWasNotPerformedOrFailed) {
  struct Row {
    int performed2, ok2;
    std::initializer_list<const char*> lines;
  };
  const Row rows[] = {
      {0, 0, {"Nicht an allen Abschnitten konnten alle Nachweise geführt werden.",
              "\316bAlle geführten Nachweise waren erfolgreich."}},
      {1, 0, {"\316b\316_Nicht\316r\316b alle Nachweise konnten erfolgreich geführt werden!"}},
  };
  for (const Row& r : rows) {
    vank_chain::Chain c;
    c.Build({2.0, 0.0});
    resview_testing::Load_Shipped_Output_Selection();
    Result(c.Data(0), 0, 1, "Biegung", 1, 1, 0);
    Result(c.Data(0), 1, 2, "Riss", r.performed2, r.ok2, 0);
    const std::string text = Summary();
    for (const char* line : r.lines) EXPECT_TRUE(Has(text, line)) << line;
    const size_t row = text.find(" 2  Riss");
    ASSERT_NE(row, std::string::npos);
    const std::string line = text.substr(row, text.find('\n', row) - row);
    EXPECT_EQ(Has(line, "  ---"), r.performed2 == 0) << line;
  }
}

// The pile's own checks are no rows of the sections' tables: when one of
// them failed in the pile's result list, the conclusion does not call all
// checks successful and names what failed, as that list does.
TEST(SectionSummaryTest, APileCheckThatFailedIsNoSuccess) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  resview_testing::Load_Shipped_Output_Selection();
  Result(c.Data(0), 0, 1, "Biegung", 1, 1, 0);
  Pfh_Liste_Neuer_Lauf();
  Oli_Add_Message(1, "Zulässige Pfahlkopfverschiebung wird nicht eingehalten");
  ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
  const std::string failed = Summary();
  EXPECT_FALSE(Has(failed, "erfolgreich geführt werden.")) << failed;
  EXPECT_TRUE(Has(failed, "\316b\316_Nicht\316r\316b alle Nachweise konnten erfolgreich geführt werden!"));
  EXPECT_TRUE(Has(failed, "\316/o\316r Zulässige Pfahlkopfverschiebung wird nicht eingehalten\n")) << failed;
  // A new run has no verdict of its own yet; the sections' rows decide.
  Pfh_Liste_Neuer_Lauf();
  EXPECT_TRUE(Has(Summary(), "\316bAlle Nachweise konnten an allen Abschnitten erfolgreich geführt werden."));
}

// A pile check that failed in the chapter of a verification makes that
// verification's row fail, the failure its remark (broken between words to
// fit the cell); the other row stays a success, and the conclusion names
// the failure once.
const Pfh_Erdwiderlager* Failing_Earth_Support(int* count) {
  static const Pfh_Erdwiderlager records[] = {{31, 1, 1, 5.0, 100.0, 150.0}};
  *count = 1;
  return records;
}

// The current tree of two verifications on the chain's section, design
// (31, with the given count of the section's own remarks) and settlements
// (472), each performed and passed by the section.
Nachweise* Design_And_Settlements(vank_chain::Chain& c, int design_remarks) {
  resview_testing::Load_Shipped_Output_Selection();
  Nachweise* tree = New_Nachweise();
  Set_Current_Nachweise(tree);
  Create_Nachweis_In(tree, 0, 1, 1, "Bemessung", 31, nullptr);
  Create_Nachweis_In(tree, 0, 2, 2, "Setzungen SLS", 472, nullptr);
  Result(c.Data(0), 0, 1, "Bemessung", 1, 1, design_remarks);
  Result(c.Data(0), 1, 2, "Setzungen SLS", 1, 1, 0);
  return tree;
}

TEST(SectionSummaryTest, TheRowOfAVerificationWhosePileCheckFailed) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  Nachweise* tree = Design_And_Settlements(c, 0);
  Init_Pfahl_Startwerte();
  Current_Pfahl()->transverse_loading = 1;
  Current_PfhParam()->earth_support_check = 1;
  Current_PfhParam()->din1054_edition = 2;
  Current_PfhParam()->concrete_code = 1;
  Kopflast_Record* design = Bemessungslasten_Tabelle(0);
  design->count = 1;
  design->rows = static_cast<Kopflast_Zeile*>(Tool_Alloc_Cleared(sizeof(Kopflast_Zeile)));
  Pfh_Ergebnis_Zugriff access;
  access.erdwiderlager = &Failing_Earth_Support;
  Set_Pfh_Ergebnis_Zugriff(access);
  Pfh_Liste_Neuer_Lauf();
  Pfh_Write_Ergebnisliste();
  const std::string text = Summary();
  const size_t one = text.find(" 1  Bemessung"), two = text.find(" 2  Setzungen SLS");
  ASSERT_NE(one, std::string::npos) << text;
  ASSERT_NE(two, std::string::npos) << text;
  EXPECT_TRUE(Has(text.substr(one, two - one), "\316bnein    Nachweis gegen Versagen des Erdwiderlagers  ")) << text;
  EXPECT_TRUE(Has(text.substr(one, two - one), "nicht eingehalten")) << text;
  EXPECT_TRUE(Has(text.substr(two, text.find('\n', two) - two), "ja      ja")) << text;
  EXPECT_TRUE(Has(text, "\316b\316_Nicht\316r\316b alle Nachweise konnten erfolgreich geführt werden!"));
  EXPECT_EQ(Count(text, "\316/o\316r Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten\n"), 1) << text;
  Set_Pfh_Ergebnis_Zugriff(Pfh_Ergebnis_Zugriff{});
  Free_Bemessungslasten_Tabellen();
  Init_Pfahl_Startwerte();
  Pfh_Liste_Neuer_Lauf();
  Set_Current_Nachweise(nullptr);
  Free_Nachweise(tree);
}

// A pile has no chosen bars: the design's row names the steel the pile's
// list requires (the example's: the minimum of DIN EN 1536 for 0.5 m² ≤
// A_c ≤ 1.0 m², 25 cm², and a_sw = 6.22 cm²/m), the settlements' row not;
// before the pile's design nothing is named.
TEST(SectionSummaryTest, TheDesignsRowNamesTheRequiredReinforcement) {
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  Nachweise* tree = Design_And_Settlements(c, 0);
  Reset_Pfh_Ausnutzung();
  std::string text = Summary();
  EXPECT_FALSE(Has(text, "erf A")) << text;
  Pfh_Ausnutzung().erf_asl = 25.0;
  Pfh_Ausnutzung().erf_asw = 6.2249;
  text = Summary();
  const size_t one = text.find(" 1  Bemessung"), two = text.find(" 2  Setzungen SLS");
  ASSERT_NE(one, std::string::npos) << text;
  ASSERT_NE(two, std::string::npos) << text;
  const std::string row = text.substr(one, two - one);
  EXPECT_TRUE(Has(row, "erf A╬\\sl╬r = 25.00 cm²")) << row;
  EXPECT_TRUE(Has(row, "erf a╬\\sw╬r = 6.22 cm²/m")) << row;
  EXPECT_FALSE(Has(text.substr(two), "erf ")) << text;
  Reset_Pfh_Ausnutzung();
  Set_Current_Nachweise(nullptr);
  Free_Nachweise(tree);
}

// A failure the run reports for the collectives of a verification kind (a
// bedding that could not be adapted) fails that verification's row and is
// named there whole, after the section's own remarks (five at most).
TEST(SectionSummaryTest, ARunsFailureOfAVerificationKindIsNamedWholeInItsRow) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  vank_chain::Chain c;
  c.Build({2.0, 0.0});
  Nachweise* tree = Design_And_Settlements(c, 7);
  Pfh_Liste_Neuer_Lauf();
  for (int lk : {3, 4}) {
    Oli_Add_Message(1, "Anpassung der Bettung in Nachweis 'Bemessung', LK %d nicht möglich", lk);
    Pfh_Liste_Lauf_Fehler_Art(31);
  }
  Pfh_Write_Ergebnisliste();
  const std::string text = Summary();
  const size_t one = text.find(" 1  Bemessung"), two = text.find(" 2  Setzungen SLS");
  ASSERT_NE(one, std::string::npos) << text;
  ASSERT_NE(two, std::string::npos) << text;
  const std::string row = text.substr(one, two - one);
  EXPECT_TRUE(Has(row, "\316bnein")) << row;
  EXPECT_TRUE(Has(row, "Anmerkung 5")) << row;
  EXPECT_FALSE(Has(row, "Anmerkung 6")) << row;
  // Each broken between words to fit the cell.
  EXPECT_EQ(Count(row, "Anpassung der Bettung in Nachweis"), 2) << row;
  for (const char* part : {"'Bemessung', LK 3 nicht möglich", "'Bemessung', LK 4 nicht möglich"})
    EXPECT_TRUE(Has(row, part)) << part << "\n" << row;
  EXPECT_TRUE(Has(text.substr(two, text.find('\n', two) - two), "ja      ja")) << text;
  Pfh_Liste_Neuer_Lauf();
  Set_Current_Nachweise(nullptr);
  Free_Nachweise(tree);
}

}  // namespace querschn_test
