#include "itools/olinotat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "itools/ioliwrt.h"
#include "platform/testing/test_files.h"

namespace olinotat_test {

using testing_files::Written;

std::string Fixture(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return testing_files::Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/" + name);
}

TEST(OliNotationTest, EntriesAreFormattedOnceAndKeepTheirFirstMeaning) {
  // "d╬r - Durchmesser 0.80 m╬r": 1 + 2 + 3 + 18 + 2 bytes.
  EXPECT_EQ(Oli_Add_Notation("d", "Durchmesser %.2f m", 0.8), 26);
  EXPECT_EQ(Oli_Add_Notation("d", "anders"), 0);
  EXPECT_EQ(Oli_Add_Notation_Fmt("q%d", "Mantelreibung Schicht %d", 3),
            static_cast<int>(std::string("q3╬r - Mantelreibung Schicht 3╬r").size()));
  EXPECT_EQ(Oli_Add_Notation_Fmt("q%d", "doppelt", 3), 0);
  EXPECT_EQ(Oli_Notation_Count(), 2);

  // The cited text gets number 1 and the meaning cites it.
  EXPECT_GT(Oli_Add_Notation_Ref("R", "Widerstand nach [%d]", "DIN 1054"), 0);
  EXPECT_GT(Oli_Add_Notation_Ref_Fmt("R%d", "Widerstand %%d nach [%d]", 2, "DIN 1054"), 0);
  EXPECT_EQ(Oli_Add_Reference("DIN 1054"), 1);
  std::string table = Written([](FILE* f) { Oli_Print_Notation_Table(f); });
  EXPECT_NE(table.find("Widerstand nach [1]"), std::string::npos) << table;
  // The meaning as registered, without the entry's arguments.
  EXPECT_NE(table.find("Widerstand %d nach [1]"), std::string::npos) << table;
}

TEST(OliNotationTest, MarkRestoreDropAndTheFullList) {
  Oli_Add_Notation("a", "eins");
  Oli_Notation_Mark();
  Oli_Add_Notation("b", "zwei");
  Oli_Add_Notation("c", "drei");
  Oli_Notation_Restore();
  EXPECT_EQ(Oli_Notation_Count(), 1);
  Oli_Notation_Drop(5);
  EXPECT_EQ(Oli_Notation_Count(), 0);
  for (int i = 0; i < kOliNotationMax; ++i) EXPECT_GT(Oli_Add_Notation_Fmt("s%d", "x", i), 0);
  EXPECT_EQ(Oli_Add_Notation("voll", "x"), 0);
  EXPECT_EQ(Oli_Notation_Count(), kOliNotationMax);
  Oli_Clear_Notation();
  EXPECT_EQ(Oli_Notation_Count(), 0);
}

TEST(OliNotationTest, FilledLinesGoldenFile) {
  // Left margin 12.75 of 17 cm: a line takes (17 - 12.75) x 160 / 17 = 40
  // counts. Each entry "x╬r - text╬r" is 12 bytes, counting 16: two fit
  // (32), the third (48) starts a new line. Lines lose their last three
  // blanks of the five behind each entry.
  Oli_Set_Left_Margin(nullptr, 12.75);
  Oli_Add_Notation("a", "eins");
  Oli_Add_Notation("b", "zwei");
  Oli_Add_Notation("c", "drei");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Notation(f); }), Fixture("notat_filled.oli"));
}

TEST(OliNotationTest, FullWidthTakesEntriesUpTo160Counts) {
  // 36 bytes each (count 40): four reach 160 exactly and share a line, the
  // fifth (200) starts the next. The shared line has 4 x 41 - 3 = 161
  // characters and keeps them all: no entry is cut short.
  const std::string meaning(28, 'm');
  for (const char* s : {"a", "b", "c", "d", "e"}) ASSERT_EQ(Oli_Add_Notation(s, meaning.c_str()), 36);
  std::string out = Written([](FILE* f) { Oli_Print_Notation(f); });
  const std::string entry = "╬r - " + meaning + "╬r";
  EXPECT_NE(out.find(" a" + entry + "     b" + entry + "     c" + entry + "     d" + entry + "  \n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" e" + entry + "  \n"), std::string::npos) << out;

  // An entry longer than a line is cut to 159 characters.
  Oli_Clear_Notation();
  const std::string longer(220, 'x');
  Oli_Add_Notation("L", longer.c_str());
  out = Written([](FILE* f) { Oli_Print_Notation(f); });
  const std::string cut = ("L╬r - " + longer).substr(0, 159);
  EXPECT_NE(out.find(" " + cut + "  \n"), std::string::npos) << out;
}

TEST(OliNotationTest, TableGoldenFile) {
  // Symbols "d" and "q╬\\s" (visible 2): the meaning column stands at 3.
  Oli_Add_Notation("d", "Durchmesser");
  Oli_Add_Notation("q╬\\s", "Mantelreibung %d", 7);
  std::string out = Written([](FILE* f) { Oli_Print_Notation_Table(f); });
  EXPECT_EQ(out, Fixture("notat_table.oli")) << out;
}

TEST(OliNotationTest, SwitchesAndEmptyLists) {
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Notation(f); }), "");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_References(f); }), "");
  Oli_Add_Notation("a", "eins");
  Oli_Add_Reference("A");
  Oli_Switches().notation = 0;
  Oli_Switches().references = 0;
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Notation(f); }), "#SETYPOS\n1 0.19\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_References(f); }), "");
  Oli_Print_Notation(nullptr);
}

TEST(OliReferencesTest, NumberedInOrderOfFirstUse) {
  EXPECT_EQ(Oli_Add_Reference("A"), 1);
  EXPECT_EQ(Oli_Add_Reference("B"), 2);
  EXPECT_EQ(Oli_Add_Reference("A"), 1);
  EXPECT_EQ(Oli_Add_Reference(nullptr), 0);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_References(f); }),
            "#SHOWTABLE\n 0 1 2\n Literatur und Normen:\n  [1] A\n  [2] B\n0 0 -1 -1\n#END_OF_TEXT\n");
  for (int i = 3; i <= kOliReferencesMax; ++i)
    EXPECT_EQ(Oli_Add_Reference(std::to_string(i).c_str()), i);
  EXPECT_EQ(Oli_Add_Reference("21"), 0);
  EXPECT_EQ(Oli_Add_Reference("B"), 2);
  // A long text is kept cut, and the same long text finds it again.
  Oli_Clear_References();
  const std::string longer(250, 'x');
  EXPECT_EQ(Oli_Add_Reference(longer.c_str()), 1);
  EXPECT_EQ(Oli_Add_Reference(longer.c_str()), 1);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_References(f); }).find(std::string(201, 'x')),
            std::string::npos);
}

}  // namespace
