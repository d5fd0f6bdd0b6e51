#include "einwedit/einwstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <filesystem>
#include <string>

#include "einwedit/einwsheet.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace einwstore_test {

using testing_files::Read_All;

// A model of one action named name with n load cases.
void Model_Of(const char* name, int n) {
  Free_Einwirk_Model();
  Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
  std::string padded = name;
  padded.resize(24, ' ');
  std::memcpy(a->name, padded.c_str(), 25);
  a->id = a->number = 1;
  a->action_class = 1;
  a->subclass = 1;
  for (int i = 1; i <= n; ++i) {
    Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
    lc->id = lc->number = i;
    lc->action = a;
  }
}

std::string Action_Name() {
  std::string s = Get_Einwirk_Model()->actions.at(0)->name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct StoreTest : ::testing::Test {
  testing_files::ScratchDir dir;
  testing_files::EnvGuard zavi{"ZAVI", dir.path().c_str()};
  std::string Store() const { return Read_All(dir.File("Einwirk.def")); }
};

TEST_F(StoreTest, SavedEntriesKeepTheirNumbersAndBodiesThroughADeletion) {
  Model_Of("erste", 1);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema A"), 1);
  EXPECT_EQ(Store().rfind("\n#0 7 «Schema A»\n", 0), 0u) << Store();
  Model_Of("zweite", 2);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema A"), 1);
  Model_Of("dritte", 3);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema C"), 1);
  ASSERT_EQ(Read_Einwirk_Store_Index(), 3);
  int n = 0;
  const Einwirk_Store_Entry* e = Einwirk_Store_Index(&n);
  EXPECT_STREQ(e[0].name, "Schema A");
  EXPECT_STREQ(e[1].name, "Schema A") << "one name twice gives two entries";
  EXPECT_EQ(e[2].number, 2);

  ASSERT_EQ(Delete_Einwirk_Scheme(0), 1);
  ASSERT_EQ(Read_Einwirk_Store_Index(), 2);
  e = Einwirk_Store_Index(&n);
  EXPECT_EQ(e[0].number, 1);
  EXPECT_EQ(e[1].number, 2);
  ASSERT_EQ(Load_Einwirk_Scheme(0), 1);
  EXPECT_EQ(Action_Name(), "zweite");
  EXPECT_EQ(Get_Einwirk_Model()->load_cases.size(), 2u);
  ASSERT_EQ(Load_Einwirk_Scheme(1), 1);
  EXPECT_EQ(Action_Name(), "dritte");
  EXPECT_EQ(Get_Einwirk_Model()->load_cases.size(), 3u);

  // A longer name rewrites the header without touching the body.
  ASSERT_EQ(Rename_Einwirk_Scheme(0, "ein deutlich längerer Name"), 1);
  Read_Einwirk_Store_Index();
  EXPECT_STREQ(Einwirk_Store_Index(&n)[0].name, "ein deutlich längerer Name");
  ASSERT_EQ(Load_Einwirk_Scheme(0), 1);
  EXPECT_EQ(Action_Name(), "zweite");
  EXPECT_EQ(Rename_Einwirk_Scheme(0, "   "), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Einwirk.de#")));
}

// A damaged header line (here a lone "#" at the end of the store) is passed
// over: a scheme saved behind it is listed and loads.
TEST_F(StoreTest, ADamagedHeaderHidesNoSchemeBehindIt) {
  Model_Of("erste", 1);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema A"), 1);
  ASSERT_TRUE(testing_files::Write_All(dir.File("Einwirk.def"), Store() + "\n#\n# kein Kopf\n#3 7 «offen\n"));
  Model_Of("zweite", 2);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema B"), 1);
  ASSERT_EQ(Read_Einwirk_Store_Index(), 2);
  int n = 0;
  EXPECT_STREQ(Einwirk_Store_Index(&n)[1].name, "Schema B");
  ASSERT_EQ(Load_Einwirk_Scheme(1), 1);
  EXPECT_EQ(Action_Name(), "zweite");
}

// An entry cut short inside an unclosed «name»: the name ends at its line.
// Read on, it took the next entry's header line along, and a copy saved
// from it split into an entry of its own that loaded as nothing.
TEST_F(StoreTest, AnUnclosedNameEndsAtItsLine) {
  Model_Of("erste", 1);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema A"), 1);
  Model_Of("zweite", 2);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema B"), 1);
  const std::string store = Store();
  const size_t cut = store.find("«erste") + std::string("«erste").size();
  const size_t next = store.find("\n#1 7 «Schema B»");
  ASSERT_LT(cut, next);
  ASSERT_TRUE(testing_files::Write_All(dir.File("Einwirk.def"), store.substr(0, cut) + store.substr(next)));
  ASSERT_EQ(Read_Einwirk_Store_Index(), 2);
  ASSERT_EQ(Load_Einwirk_Scheme(0), 1);
  EXPECT_EQ(Action_Name(), "erste");
  ASSERT_EQ(Save_Einwirk_Scheme("Kopie"), 1);
  ASSERT_EQ(Read_Einwirk_Store_Index(), 3) << Store();
  int n = 0;
  EXPECT_STREQ(Einwirk_Store_Index(&n)[2].name, "Kopie");
  ASSERT_EQ(Load_Einwirk_Scheme(2), 1);
  EXPECT_EQ(Action_Name(), "erste");
  ASSERT_EQ(Load_Einwirk_Scheme(1), 1);
  EXPECT_EQ(Action_Name(), "zweite");
  EXPECT_EQ(Get_Einwirk_Model()->load_cases.size(), 2u);
}

TEST_F(StoreTest, FortyEntriesListThirtyThree) {
  Model_Of("a", 1);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(Save_Einwirk_Scheme("x"), 1);
  EXPECT_EQ(Read_Einwirk_Store_Index(), 33);
  Save_Einwirk_Scheme("y");
  EXPECT_NE(Store().find("\n#40 7 «y»\n"), std::string::npos) << "numbered by the entries in the file";
}

TEST_F(StoreTest, ASaveThatCannotWriteLeavesTheStore) {
  Model_Of("a", 1);
  ASSERT_EQ(Save_Einwirk_Scheme("eins"), 1);
  const std::string before = Store();
  std::filesystem::create_directory(dir.File("Einwirk.de#"));  // the "#" file can't be written
  EXPECT_EQ(Save_Einwirk_Scheme("zwei"), 0);
  EXPECT_EQ(Store(), before);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Die Lastschemata konnten nicht gespeichert werden.");
  EXPECT_EQ(Delete_Einwirk_Scheme(0), 0);
  EXPECT_EQ(Store(), before);
}

TEST_F(StoreTest, TheSheetRefusesABlankNameAndSaves) {
  Model_Of("a", 1);
  Init_Prop_Sheets();
  Start_Script("sheet \"Import / Export\"\n"
               "click \"speichern\"\n"
               "expect message \"Bitte wählen Sie eine lesbare Bezeichnung.\"\n"
               "sheet \"Import / Export\"\n"
               "set \"Bezeichnung\" Lager\n"
               "click \"speichern\"\n");
  Import_Export_Einwirk_Defs();
  Finish_Script();
  Exit_Prop_Sheets();
  EXPECT_EQ(Store().rfind("\n#0 7 «Lager»\n", 0), 0u) << Store();
}

// An entry that does not read whole ("1e999" or a word where an action's
// number stands, a number that is not finite where an imperfection's
// eccentricity stands) is a read error naming the store and the line; the
// structure in the editor stays as it was, so a save after it cannot drop
// it. (An entry cut short still loads what it holds.)
TEST_F(StoreTest, AnEntryThatDoesNotReadWholeLeavesTheStructure) {
  Model_Of("gespeichert", 2);
  ASSERT_EQ(Save_Einwirk_Scheme("Schema A"), 1);
  const std::string store = Store();
  // "\n#0 7 «Schema A»\n counts\n action\n": the action's line is line 4.
  const size_t action = store.find(" 1 1 1 1 ");
  ASSERT_NE(action, std::string::npos) << store;
  // One imperfection more in the counts (the fifth), written before the end
  // of the imperfections' list: line 10.
  const size_t counts = store.find('\n', 1) + 1;
  std::istringstream words(store.substr(counts, store.find('\n', counts) - counts));
  std::string counted;
  int n = 0;
  for (std::string w; words >> w; ++n) counted += " " + (n == 4 ? std::string("1") : w);
  const size_t imperfections = store.rfind(" -1\n -1\n -1\n");
  const std::string with_imperfection = store.substr(0, counts) + counted +
                                        store.substr(store.find('\n', counts), imperfections - store.find('\n', counts)) +
                                        " 1 1 1 0 0 0 inf 0 «I»\n" + store.substr(imperfections);
  const struct {
    const char* name;
    std::string body;
    int line;
  } cases[] = {
      {"a number beyond the integers", store.substr(0, action) + " 1 1e999" + store.substr(action + 4), 4},
      {"a word", store.substr(0, action) + " 1 abc" + store.substr(action + 4), 4},
      {"an imperfection with an eccentricity of inf", with_imperfection, 10},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(testing_files::Write_All(dir.File("Einwirk.def"), c.body));
    Model_Of("in Arbeit", 3);
    const size_t boxes = Shown_Message_Boxes().size();
    Init_Prop_Sheets();
    Start_Script("sheet \"Import / Export\"\n"
                 "tab \"laden\"\n"
                 "click \"laden\"\n"
                 "answer yes\n"
                 "expect message \"Lesefehler [\"\n"
                 "sheet \"Import / Export\"\n"
                 "key ESC\n");
    Import_Export_Einwirk_Defs();
    Finish_Script();
    Exit_Prop_Sheets();
    ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 2) << c.name << ": the question and the read error";
    const std::vector<std::string> expected = {"Lesefehler [" + dir.path() + "\\Einwirk.def] !!!",
                                               "Zeile " + std::to_string(c.line)};
    EXPECT_EQ(Shown_Message_Boxes().back().lines, expected) << c.name;
    ASSERT_EQ(Get_Einwirk_Model()->actions.size(), 1u) << c.name;
    EXPECT_EQ(Action_Name(), "in Arbeit") << c.name;
    EXPECT_EQ(Get_Einwirk_Model()->load_cases.size(), 3u) << c.name;
  }
}

}  // namespace einwstore_test
