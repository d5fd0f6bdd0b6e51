/*
 * Builds small loading models in the editor's global model, captures the written chapter as one
 * string and looks for exact runs of rows in it. The struct Model creates the objects and frees
 * the global model when it goes out of scope. Matches are byte-exact: a connector has two blanks
 * before its 0 and a slot line has one, which lets the tests tell the two apart. The category
 * texts are checked without a model, by switching the view standard.
 */
#include "outlist/belastung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "einwedit/einwmodel.h"
#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "platform/testing/test_files.h"

namespace belastung_test {

using testing_files::Written;

using testing_files::Count;
using testing_files::Has;

void Name(char* field, int size, const char* name) { std::snprintf(field, size, "%s", name); }

std::string Structure() {
  return Written([](FILE* f) { Write_Struktur_Der_Belastung(f); });
}

// The destructor also runs when an ASSERT leaves the test early, so no objects reach the next
// test.
struct Model {
  ~Model() { Free_Einwirk_Model(); }
  Einwirk_Model_Einwirkung* Action(int number, const char* name, int type, int kind) {
    Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
    a->number = number;
    Name(a->name, kModelNameSize, name);
    a->action_class = type;
    a->subclass = kind;
    return a;
  }
  Einwirk_Model_Lastfall* Case(int number, const char* name, Einwirk_Model_Einwirkung* a,
                               Einwirk_Model_Ordner* folder = nullptr) {
    Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
    lc->number = number;
    Name(lc->name, kModelNameSize, name);
    lc->action = a;
    lc->folder = folder;
    return lc;
  }
  Einwirk_Model_Ordner* Folder(const char* name, Einwirk_Model_Einwirkung* a, Einwirk_Model_Ordner* parent, int kind) {
    Einwirk_Model_Ordner* o = New_Model_Ordner();
    Name(o->name, kModelOrdnerNameSize, name);
    o->action = a;
    o->parent = parent;
    o->kind = kind;
    return o;
  }
};

TEST(LoadingStructureTest, HeadWithoutGroupNamesAndLegend) {
  Model m;
  Einwirk_Model_Einwirkung* g = m.Action(1, "Eigengewicht", 1, 0);
  m.Case(1, "Pfahl", g);
  const std::string text = Structure();
  const std::string head = "\n#CONTENTS\n Struktur der Belastung\n#STRIPEGRAFIC\n0 0 0\n0 0 0\n-2\n0 2000 0 1\n0\n";
  // rfind with position 0 matches only at the start, so nothing may stand before the head.
  EXPECT_EQ(text.rfind(head, 0), 0u);
  EXPECT_EQ(text.substr(head.size(), 7), "65 260\n");
  EXPECT_TRUE(Has(text, " 2 90 16 «1: Eigengewicht»\n 2 92 16 «1: Eigengewicht»\n"
                        " 2 900 16 «ständige Lasten»\n 2 902 16 «ständige Lasten»\n0\n"));
  EXPECT_TRUE(Has(text, " 2 135 16 «1: Pfahl»\n2 900 16 «additiv»\n 1 25 30 25 58\n 1 25 30 45 30\n0\n"));
  EXPECT_FALSE(Has(text, "#END_OF_TEXT"));

  Set_Belastung_Legend(1);
  EXPECT_TRUE(Has(Structure(), "#STRIPEGRAFIC\n0 0 3\n"));
  EXPECT_TRUE(Has(Structure(), "27 1500 89 %FONT%\\IMPRFOLDER.OCM\n 2 1600 46 «Imperfektionsfälle»\n 1 0 15 2000 15\n0\n"));
}

TEST(LoadingStructureTest, GroupsAreNamedAndLettered) {
  Model m;
  Einwirk_Model_Einwirkung* q = m.Action(2, "Verkehr", 2, 1);
  Einwirk_Model_Lastfall* a = m.Case(2, "Feld 1", q);
  a->kind = 2;
  a->group = 1;
  Einwirk_Model_Lastfall* j = m.Case(3, "Feld 2", q);
  j->kind = 2;
  j->group = 10;
  // Index 2 is group C. Groups A and J are used by the cases but have no name, so the table lists
  // just C.
  Name(Get_Einwirk_Model()->group_names[2], kModelGroupNameSize, "C: Schnee");
  const std::string text = Structure();
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n"
                        " Gruppe  Bezeichnung\n    C    Schnee\n#END_OF_TEXT\n#STRIPEGRAFIC\n"));
  EXPECT_TRUE(Has(text, "«alternativ in Gruppe A»\n 1 25  0 25 58\n"));
  EXPECT_TRUE(Has(text, "«alternativ in Gruppe J»\n 1 25 30 25 58\n"));
  EXPECT_TRUE(Has(text, "«veränderliche Nutzlasten in Wohn-, Büroräumen»"));
}

TEST(LoadingStructureTest, FoldersKeepTheOuterLinesAndCasesWithoutActionFollow) {
  Model m;
  Einwirk_Model_Einwirkung* q = m.Action(1, "Verkehr", 2, 11);
  // Kind 1 is the alternative mode. It must show at the inner folder and at Feld, while this
  // folder, having no parent, shows additiv.
  Einwirk_Model_Ordner* outer = m.Folder("Stellungen", q, nullptr, 1);
  m.Folder("Innen", q, outer, 0);
  m.Case(1, "Feld", q, outer);
  // This case keeps the action's line at 25 going: without it the outer folder would be the last
  // child and the slot would be cleared.
  m.Case(2, "Direkt", q);
  m.Case(9, "Lose", nullptr);
  Einwirk_Model_Imperfektion* imp = New_Model_Imperfektion();
  imp->number = 1;
  Name(imp->name, kModelNameSize, "Schiefstellung");
  const std::string text = Structure();
  // The action's last child is a load case: its line at 25 runs through the
  // folder rows.
  EXPECT_TRUE(Has(text, "27 45 53 %FONT%\\LCSEFOLDER.OCM\n7 4\n 2 135 16 «Stellungen»\n 2 136 16 «Stellungen»\n"
                        " 2 900 16 «additiv»\n 2 901 16 «additiv»\n 1 25 0 25 58\n 1 25  0 25 58\n 1 25 30 45 30\n0\n"));
  // The inner folder: the outer slots 25 and 70 (its parent's last child is a
  // load case), text of the parent's mode.
  EXPECT_TRUE(Has(text, " 2 900 16 «allgemein alternativ»\n 2 901 16 «allgemein alternativ»\n"
                        " 1 25 0 25 58\n 1 70 0 70 58\n 1 70  0 70 58\n 1 70 30 90 30\n0\n"));
  // The slot at 70 is already gone when the folder's own case is written, so 70 appears once, as
  // the ending connector.
  EXPECT_TRUE(Has(text, " 2 180 16 «1: Feld»\n 2 900 16 «allgemein alternativ»\n 1 25 0 25 58\n 1 70 30 70 58\n"));
  EXPECT_TRUE(Has(text, "27 0 53 %FONT%\\LOADCASE.OCM\n7 4\n 2 90 16 «9: Lose»\n"
                        "2 900 16 «bleibt bei den Nachweisen unberücksichtigt»\n0\n"));
  EXPECT_TRUE(Has(text, " 2 135 16 «1: Schiefstellung»\n 1 25 30 25 58\n 1 25 30 45 30\n0\n"));
  EXPECT_LT(text.find("«9: Lose»"), text.find("«Imperfektionsfälle»"));
}

TEST(LoadingStructureTest, DeepFoldersStopAddingLinesAfterTwentyNine) {
  Model m;
  Einwirk_Model_Einwirkung* q = m.Action(1, "Verkehr", 2, 11);
  Einwirk_Model_Ordner* parent = nullptr;
  for (int i = 0; i < 30; ++i) {
    parent = m.Folder("O", q, parent, 0);
    // A case in each folder becomes its last child, so no folder clears its slot and the lines
    // keep adding up.
    m.Case(100 + i, "x", q, parent);
  }
  m.Case(1, "Direkt", q);
  const std::string text = Structure();
  const size_t deepest = text.find("«129: x»");
  ASSERT_NE(deepest, std::string::npos);
  // Cut off before the closing 0 line. Counting " 0 " then finds the continuing lines alone, since
  // the case's own connector starts at 30.
  const std::string row = text.substr(deepest, text.find("\n0\n", deepest) - deepest);
  // The action's line at 25 and 28 of the folders' lines: 29 in all.
  EXPECT_EQ(Count(row, " 0 "), 29) << row;
}

TEST(LoadingStructureTest, CategoryTextsByViewStandard) {
  struct Row {
    int standard, type, kind;
    const char* text;
  };
  // Under standard 0, type 4 has no text for kind 1; under standard 1, kind 9 falls to the shared
  // last text; under standard 4, type 7 lies beyond the range 2 to 6.
  const Row rows[] = {
      {0, 3, 0, "Flüssigkeitsdruck/Maschinenlasten (\300=1.35)"},
      {0, 4, 10, "Zwang aus Baugrundsetzungen"},
      {0, 4, 1, "????????"},
      {1, 4, 9, "sonstige veränderliche Einwirkungen"},
      {2, 1, 0, "ständige Lasten)"},
      {3, 4, 0, "Zwangslasten"},
      {4, 7, 0, "????????"},
  };
  for (const Row& r : rows) {
    Set_Code_View(r.standard);
    EXPECT_STREQ(Get_Einwirkung_Kategorie_Text(r.type, r.kind), r.text) << r.standard << " " << r.type;
  }
  // Standard 5 has no texts: not the previous action's.
  Set_Code_View(5);
  EXPECT_STREQ(Get_Einwirkung_Kategorie_Text(1, 0), "");
  // The view standard outlives the test, so it is set to 0 for those that run later.
  Set_Code_View(0);
}

}  // namespace belastung_test
