/*
 * Tests the verification step, from the decision whether it is due to the linking of its result
 * rows. The fixture tests work with an input file in a scratch directory and compare the current
 * actions pointer with the program's own, which shows whether the two are swapped. The other tests
 * set global state or build small trees by hand. As this state outlives a test, several of them
 * end by clearing what they set, such as the iteration state, the result nodes or the slot table.
 */
#include "calcrun/nwlauf.h"

#include <gtest/gtest.h>

#include <string>

#include "calcrun/calcmsg.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/testing/pile_run_testing.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/results/resnode.h"
#include "vank/bewiter.h"

namespace nwlauf_test {

// Each row sets the iteration state and both switches and names the expected answer. With mode 0
// nothing else counts, which the first row shows with an unstable system and a factor of 2.0. The
// last two rows sit on either side of the rounding to five decimals.
TEST(NachweisSchritt, DueByIterationStateAndSwitches) {
  struct Row {
    const char* name;
    int mode, unstable, nachweise, bei_instabilitaet, not_held;
    double max_factor;
    int due;
  };
  const Row rows[] = {
      {"no iteration: even an unstable system", 0, 1, 0, 0, 3, 2.0, 1},
      {"unstable, whatever the switch", 1, 1, 1, 1, 0, 1.0, 0},
      {"stable, all held at 1", 1, 0, 1, 0, 0, 1.0, 1},
      {"verifications switched off", 1, 0, 0, 1, 0, 1.0, 0},
      {"one collective not held", 1, 0, 1, 0, 1, 1.0, 0},
      {"not held, but asked for anyway", 1, 0, 1, 1, 3, 1.5, 1},
      {"factor 1.00001 above 1", 1, 0, 1, 0, 0, 1.00001, 0},
      {"factor 1.000004 rounds to 1", 1, 0, 1, 0, 0, 1.000004, 1},
  };
  for (const Row& r : rows) {
    Reset_Bewiter();
    Bewehrungsiteration_State& it = Bewiter_State();
    it.mode = r.mode;
    it.unstable = r.unstable;
    it.not_held = r.not_held;
    it.max_factor = r.max_factor;
    Set_Bewiter_Switch(kBerechnungNachweise, r.nachweise);
    Set_Bewiter_Switch(kNachweiseBeiInstabilitaet, r.bei_instabilitaet);
    EXPECT_EQ(Is_Nachweis_Schritt_Faellig(), r.due) << r.name;
  }
  Reset_Bewiter();
}

int Count_Messages(const char* text) {
  int n = 0;
  for (const Calc_Message& m : Calc_Messages())
    if (m.text.find(text) != std::string::npos) ++n;
  return n;
}

// The pile of the run tests (one action with one load case) and an empty
// verification tree.
struct Nwin : ::testing::Test {
  void SetUp() override {
    model_ = new calcrun_testing::Pile_Model(100.0, 1000.0);
    // The component id places NWIN.TMP and the drivers' output in the scratch directory, so it has
    // to be set before a test touches a component file.
    Set_Component_Id((dir_.path() + "/P001").c_str());
    Set_Current_Nachweise(New_Nachweise());
  }
  void TearDown() override { delete model_; }
  testing_files::ScratchDir dir_;
  calcrun_testing::Pile_Model* model_ = nullptr;
};

TEST_F(Nwin, ActionsReadBackFromTheInputFile) {
  // Kept to tell the program's container from the one read back: the current pointer changes with
  // the read and returns with the restore.
  Einwirkungen* program = Current_Einwirkungen();
  ASSERT_EQ(Write_Nachweis_Eingabe("NWIN.TMP", nullptr, nullptr), 1);
  EXPECT_EQ(Read_Nwin_Einwirkungen(), 1);
  EXPECT_EQ(Nwin_Einwirkungen_Gelesen(), 1);
  ASSERT_NE(Current_Einwirkungen(), nullptr);
  EXPECT_NE(Current_Einwirkungen(), program) << "the library's own copy";
  EXPECT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 1);
  EXPECT_EQ(Restore_Nachweis_Eingabe("NWIN.TMP"), 1);
  EXPECT_EQ(Current_Einwirkungen(), program);
  EXPECT_EQ(Component_File_Exists("NWIN.TMP"), 0);
}

TEST_F(Nwin, MissingInputFileOneMessageHoweverOften) {
  // Cleared first, so the flag found set further down comes from the failing reads.
  Clear_Nwin_Einwirkungen_Gelesen();
  EXPECT_EQ(Read_Nwin_Einwirkungen(), 0);
  EXPECT_EQ(Read_Nwin_Einwirkungen(), 0);
  EXPECT_EQ(Nwin_Einwirkungen_Gelesen(), 1);
  // Two failed reads, one entry: the message list holds the repeated text once.
  EXPECT_EQ(Count_Messages("Fehler beim Lesen der Einwirkungen !!!"), 1);
  EXPECT_NE(Calc_Message_State() & 0x2, 0) << "a Fehler";
}

TEST_F(Nwin, InputFileNotWrittenLeavesTheProgramsTreeAndRunsNoDriver) {
  // A verification without data (made under a provider without
  // verification types) cannot be written.
  Nachweise* tree = Current_Nachweise();
  {
    Nw_Provider_Guard untyped(Nw_Export_Type_Provider());
    ASSERT_NE(Create_Nachweis_In(tree, 0, 1, 1, "ohne Daten", 452, nullptr), nullptr);
  }
  Einwirkungen* actions = Current_Einwirkungen();
  // The 1 is the result of the linking, which also runs after a failed write; the failure shows in
  // the message and in the missing driver output.
  EXPECT_EQ(Run_Nachweis_Library(0x2), 1);
  EXPECT_EQ(Current_Nachweise(), tree);
  EXPECT_EQ(Current_Einwirkungen(), actions);
  EXPECT_EQ(Component_File_Exists("NWIN.TMP"), 0);
  EXPECT_EQ(Component_File_Exists("sys4.xtr"), 0) << "no driver ran";
  EXPECT_EQ(Count_Messages("Fehler beim Schreiben der Nachweis-Eingabedatei !!!"), 1);
}

TEST_F(Nwin, LibraryRunInItsThreeParts) {
  // Without the input file begin reads nothing and leaves nothing set.
  EXPECT_EQ(Begin_Nachweis_Library(0x2), 0);
  EXPECT_EQ(Nachweis_Run_Flags(), 0);
  EXPECT_EQ(Nwin_Einwirkungen_Gelesen(), 0);

  Einwirkungen* program = Current_Einwirkungen();
  ASSERT_EQ(Write_Nachweis_Eingabe("NWIN.TMP", nullptr, nullptr), 1);
  // With 0x10000 the run counts as a later one, so the result-tree files are not started afresh;
  // the bit must also come through in the stored flags.
  ASSERT_EQ(Begin_Nachweis_Library(0x2 | 0x10000), 1);
  EXPECT_EQ(Nachweis_Run_Flags(), 0x2 | 0x10000);
  EXPECT_EQ(Nwin_Einwirkungen_Gelesen(), 1);
  EXPECT_NE(Current_Einwirkungen(), program) << "the actions read back";
  EXPECT_EQ(Run_Nachweis_Library_Driver(3), 0) << "no driver of that type";
  EXPECT_EQ(Component_File_Exists("sys4.xtr"), 0);
  Run_Nachweis_Library_Driver(kNachweisTreiberLastfaelle);
  EXPECT_EQ(Component_File_Exists("sys4.xtr"), 1) << "the support driver wrote its points";
  EXPECT_EQ(Nachweis_Run_Flags(), 0x2 | 0x10000) << "the driver ran with begin's flags";
  End_Nachweis_Library();
  EXPECT_EQ(Nachweis_Run_Flags(), 0);
  EXPECT_EQ(Nwin_Einwirkungen_Gelesen(), 0);
  // The end clears only the flags and the load-case rows; the program's actions come back through
  // this separate restore, which Run_Nachweis_Library leaves to its guard.
  EXPECT_EQ(Restore_Nachweis_Eingabe("NWIN.TMP"), 1);
  EXPECT_EQ(Current_Einwirkungen(), program);
}

// The load-case rows of a side's node by number: the first row of a number;
// the map goes with the reset of a library run.
TEST(LastfallResultArrays, RowOfALoadCaseByItsNumber) {
  Free_All_Result_Nodes();
  ResultNode* node = Create_Result_Node(2, 2, 1, 0, 0, 1, 3);
  ASSERT_NE(node, nullptr);
  // Number 5 stands in rows 0 and 2, so the lookup has to return 0, the first of them; 7 is absent
  // and gives -1.
  const int numbers[] = {5, 3, 5};
  for (int r = 0; r < 3; ++r) node->row_numbers[r] = numbers[r];
  EXPECT_EQ(Read_Lastfall_Result_Arrays(nullptr), 0);
  EXPECT_EQ(Lastfall_Result_Zeile(5), -1) << "nothing read";
  ASSERT_EQ(Read_Lastfall_Result_Arrays(node), 1);
  struct Row {
    int number, row;
  };
  for (const Row r : {Row{5, 0}, Row{3, 1}, Row{7, -1}}) EXPECT_EQ(Lastfall_Result_Zeile(r.number), r.row) << r.number;
  Reset_Lastfall_Result_Map();
  EXPECT_EQ(Lastfall_Result_Zeile(3), -1);
  Free_All_Result_Nodes();
}

// Rows of the nodes a library run leaves name their object by number, with
// the verification's number in the row's flags; linking finds the object in
// the program's tree.
TEST(RelinkResultNode, EachResultTypeFindsItsObject) {
  Nachweise* tree = New_Nachweise();
  Set_Current_Nachweise(tree);
  // The verification, collective, extreme set and group carry the different numbers 2 to 5, so a
  // search for the wrong sort of object finds nothing.
  Nachweis* v = Create_Nachweis_In(tree, 0, 2, 2, "GZ 1B", 452, New_NachweisDaten(452, 0, 0, nullptr));
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 0, 3, 30, "G+Q");
  Extremierung* set = Create_Extremierung_In(v, 0, 4, 40, "Ex");
  LastkollektivGruppe* group = Create_LastkollektivGruppe_In(v, 0, 5, 50, "BS-P", 0, nullptr);
  ASSERT_TRUE(v && lk && set && group);
  struct Row {
    int kind, number, verification, object;
    const void* expected;
  };
  // The last two digits of the node number choose the search: 9990007 is type 7 and looks for
  // extreme set 4. Type 6 is not among the linked ones, and kind 3 is left alone although its type
  // 15 would match.
  const Row rows[] = {
      {2, 9990011, 2, 3, lk},          // a combination
      {1, 9990007, 2, 4, set},         // an extreme set
      {2, 9990015, 2, 2, v},           // the verification
      {1, 9990021, 2, 5, group},       // a collective group
      {1, 9990011, 7, 3, nullptr},     // no such verification
      {2, 9990011, 2, 9, nullptr},     // no such collective
      {3, 9990015, 2, 2, nullptr},     // not a verification node
      {2, 9990006, 2, 2, nullptr},     // an engine envelope
  };
  for (const Row& r : rows) {
    ResultNode* node = Create_Result_Node(r.kind, r.number, 1, 0, 0, 1, 1);
    ASSERT_NE(node, nullptr);
    node->row_flags[0] = r.verification;
    node->row_numbers[0] = r.object;
    node->row_objects[0] = nullptr;
    EXPECT_EQ(Relink_Result_Node(node, nullptr), 1);
    EXPECT_EQ(node->row_objects[0], r.expected) << r.kind << " " << r.number << " " << r.verification;
    Free_Result_Node(node);
  }
  // The current tree is unset before the tree is freed, so the global pointer does not outlive it.
  Set_Current_Nachweise(nullptr);
  Free_Nachweis_Param_Data(tree);
  Free_Nachweise(tree);
}

TEST(NachweisSlots, ValueOfASlotByKindAndIndex) {
  const int kinds[] = {31, 452, 452};
  const int values[] = {7, 8, 9};
  // The same values once with and once without kinds: without them the kind asked for plays no
  // part, so kind 1 reads slot 1 as 7.
  Nachweis_Slot_Tabelle with_kinds{kinds, values, 3}, any_kind{nullptr, values, 3};
  Set_Nachweis_Slot_Tabelle(&with_kinds);
  EXPECT_EQ(Get_Nachweis_Slot_Value(452, 2), 8);
  EXPECT_EQ(Get_Nachweis_Slot_Value(452, 1), 0) << "slot of another kind";
  EXPECT_EQ(Get_Nachweis_Slot_Value(452, 0), 0);
  EXPECT_EQ(Get_Nachweis_Slot_Value(452, 4), 0);
  Set_Nachweis_Slot_Tabelle(&any_kind);
  EXPECT_EQ(Get_Nachweis_Slot_Value(1, 1), 7);
  Set_Nachweis_Slot_Tabelle(nullptr);
  EXPECT_EQ(Get_Nachweis_Slot_Value(452, 2), 0);
}

}  // namespace nwlauf_test

namespace nwlauf_test {

// The kinds numbered from 1, one from each run of the list and its
// neighbours outside it.
TEST(NachweisNumbers, FromOneForTheListedKindsOnly) {
  struct Case {
    int kind;
    int expected;
  };
  // 10 lies between the listed 9 and 11, and 407 just past 406, so a check by one wide range in
  // place of the list would fail here.
  const Case cases[] = {{7, 1},   {9, 1},   {10, 0},  {11, 1},  {13, 0},  {33, 0},  {34, 1},  {40, 0},
                        {44, 1},  {47, 1},  {50, 0},  {69, 1},  {70, 0},  {72, 1},  {82, 1},  {125, 1},
                        {211, 1}, {225, 1}, {226, 0}, {405, 1}, {407, 0}, {436, 1}, {452, 1}, {472, 1},
                        {998, 1}, {999, 0}, {0, 0}};
  for (const Case& c : cases) {
    Nachweis v{};
    v.type_id = c.kind;
    EXPECT_EQ(Nachweis_Numbers_From_One(&v), c.expected) << c.kind;
  }
  EXPECT_EQ(Nachweis_Numbers_From_One(nullptr), 0);
}

}  // namespace nwlauf_test
