#include "tarvextr/exchange/einwedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "einwedit/einwmodel.h"
#include "itools/compfile.h"
#include "nachweise/nwmanage.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwverw.h"
#include "nachweise/xnchw.h"
#include "nachweise/testing/nw_testing.h"
#include "nad/testing/nad_testing.h"
#include "nadsheet/nadlist.h"
#include "platform/scripted_user.h"
#include "tarvextr/actions/nwwalk.h"
#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "tarvextr/exchange/einwxchg.h"
#include "tarvextr/exchange/nwchapter.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace einwedit_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Written;

// What the sheet was asked with, and how it answers.
struct Sheet_Record {
  int calls = 0;
  Einwirk_Editor_Request request{};
  std::vector<int> norms, case_kinds, folder_kinds;
  int answer = 0;
  bool file_seen = false;
  // What the user does to the model before confirming.
  void (*edit)() = nullptr;
};
Sheet_Record g_sheet;

int Recording_Sheet(Einwirk_Editor_Request* r) {
  ++g_sheet.calls;
  g_sheet.request = *r;
  g_sheet.norms.assign(r->norms, r->norms + r->n_norms);
  g_sheet.case_kinds.assign(r->load_case_kinds, r->load_case_kinds + r->n_load_case_kinds);
  g_sheet.folder_kinds.assign(r->folder_kinds, r->folder_kinds + r->n_folder_kinds);
  g_sheet.file_seen = Component_File_Exists("FLKA.TMP") != 0;
  if (g_sheet.edit) g_sheet.edit();
  return g_sheet.answer;
}

// Removes the second action of the model, as the user would.
void Remove_Second_Action() {
  Einwirk_Model* m = Get_Einwirk_Model();
  Einwirk_Model_Einwirkung* a = m->actions[1];
  for (Einwirk_Model_Lastfall* lc : m->load_cases)
    if (lc->action == a) lc->action = nullptr;
  m->actions.erase(m->actions.begin() + 1);
  delete a;
  // Load cases without action are dropped by the sheet before it ends.
  std::vector<Einwirk_Model_Lastfall*> kept;
  for (Einwirk_Model_Lastfall* lc : m->load_cases) {
    if (lc->action) kept.push_back(lc);
    else delete lc;
  }
  m->load_cases = kept;
}

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Component_Id((dir.path() + "/K1").c_str());
    g_sheet = Sheet_Record{};
    Set_Einwirkungen_Sheet_Entry(Recording_Sheet);
    c = Current_Einwirkungen();
    g = Add_New_Einwirkung(c, 0, 1, 1, 1, 1, "G", 0, nullptr);
    q = Add_New_Einwirkung(c, 1, 2, 1, 2, 2, "Q", 0, nullptr);
    lg = Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);
    lq = Add_New_Lastfall(q, 1, 2, 2, "q", 0, nullptr, nullptr);
    Add_New_Lastobjekt(lg, 0, &record);
    Add_New_Lastobjekt(lq, 0, &record);
    tree = New_Nachweise();
    Set_Current_Nachweise(tree);
    Nachweis* v = Create_Nachweis_In(tree, 3, 1, 1, "N", 31, nullptr);
    Lastkollektiv* lk = Create_Lastkollektiv_In(v, 2, 1, 1000001, "LK");
    Add_Lastkollektiv_Entry(lk, 2, lg, 1.0, 1.35);
    Add_Lastkollektiv_Entry(lk, 2, lq, 1.0, 1.5);
  }
  std::string Actions() { return Written([](FILE* f) { Write_Einwirkungen_2003(f); }); }
  std::string Tree() { return Written([](FILE* f) { Write_Nachweise_Block(f); }); }
  bool Flka_Left() { return Component_File_Exists("FLKA.TMP") != 0; }

  ScratchDir dir;
  // The management reads the verifications of type 31 by the shipped sample.
  nw_testing::Beispiel_Definitionen definitions;
  Einw_Provider_Guard plain{Einw_Null_Type_Provider()};
  int record = 0;
  Einwirkungen* c = nullptr;
  Einwirkung *g = nullptr, *q = nullptr;
  Lastfall *lg = nullptr, *lq = nullptr;
  Nachweise* tree = nullptr;
};

TEST_F(RoundTrip, ThisProgramsSettingsOpenTheSheetAndCancelChangesNothing) {
  const std::string actions = Actions(), verifications = Tree();
  EXPECT_EQ(Run_Einwirkungen_Editor(), 0);
  ASSERT_EQ(g_sheet.calls, 1);
  EXPECT_TRUE(g_sheet.file_seen);
  EXPECT_EQ(g_sheet.request.flags, 0xbe0);
  EXPECT_EQ(g_sheet.norms, (std::vector<int>{0, 1}));
  EXPECT_EQ(g_sheet.case_kinds, (std::vector<int>{1, 2}));
  EXPECT_EQ(g_sheet.folder_kinds, (std::vector<int>{0, 1}));
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Current_Nachweise(), tree);
  EXPECT_EQ(Tree(), verifications);
  EXPECT_FALSE(Flka_Left());
}

TEST_F(RoundTrip, RemovingAnActionLeavesNoEntryNamingIt) {
  g_sheet.answer = 1;
  g_sheet.edit = Remove_Second_Action;
  Einwirk_Call call{};
  EXPECT_EQ(Run_Lastfall_Editor(lq, q), 1);
  EXPECT_FALSE(Flka_Left());
  ASSERT_EQ(Count_Einwirkungen(c), 1);
  EXPECT_EQ(Get_Einwirkung(c, 0), g);
  EXPECT_EQ(Get_Lastfall(g, 0), lg) << "the same record";
  Nachweise* now = Current_Nachweise();
  ASSERT_NE(now, nullptr);
  const Lastkollektiv* lk = Get_Lastkollektiv(Get_Nachweis(now, 0), 0);
  ASSERT_EQ(Count_Lastkollektiv_Entries(lk), 1);
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->target, lg);
  (void)call;
}

TEST_F(RoundTrip, SelectionAfterTheEditFallsBackToTheFirstActionWithLoadCases) {
  g_sheet.answer = 1;
  g_sheet.edit = Remove_Second_Action;
  Einwirk_Call call{0x20 | 0xa40, 3, q, lq, 0, nullptr, 0, nullptr};
  ASSERT_EQ(Edit_Einwirkungen_Roundtrip(&call), 1);
  EXPECT_EQ(call.action, g);
  EXPECT_EQ(call.load_case, lg);
}

// A dialog's two lists are refilled after the edit, the action list with
// numbers and names, the load-case list with the numbers of the chosen
// action, and both are activated; their positions are handed back.
TEST_F(RoundTrip, TheDialogsListsAreRefilledAndActivated) {
  g_sheet.answer = 1;
  Init_Prop_Sheets();
  Define_Prop_Sheet(0, 0, 300, 200, 1, 1, "Last", 4, 1);
  int a_row = 0, l_row = 0;
  const int actions = Add_Stringlist_to_PS(10, 40, 0, 3, 20, 5, 10, &a_row);
  const int cases = Add_Stringlist_to_PS(10, 80, 0, 4, 20, 5, 10, &l_row);
  Change_Activity_PS(actions, -1);
  Change_Activity_PS(cases, -1);
  Einwirkung* action = q;
  Lastfall* load_case = lq;
  int action_index = -1, case_index = -1;
  ASSERT_EQ(Edit_Einwirkungen_From_Lists(actions, cases, &action, &load_case, &action_index, &case_index), 1);
  EXPECT_EQ(action, q);
  EXPECT_EQ(load_case, lq);
  EXPECT_EQ(action_index, 1);
  EXPECT_EQ(case_index, 0);
  PS_Control_Info a_info, l_info;
  ASSERT_TRUE(PS_Control(actions, &a_info));
  ASSERT_TRUE(PS_Control(cases, &l_info));
  EXPECT_EQ(a_info.entries, (std::vector<std::string>{"1: G", "2: Q"}));
  EXPECT_EQ(l_info.entries, (std::vector<std::string>{"2"}));
  EXPECT_EQ(a_info.activity, 1);
  EXPECT_EQ(l_info.activity, 1);
  Undefine_Prop_Sheet();
  Exit_Prop_Sheets();
}

TEST_F(RoundTrip, ATooLongComponentNameMakesEveryRoundTripAnswerZero) {
  Set_Component_Id((dir.path() + "/" + std::string(260, 'k')).c_str());
  const std::string actions = Actions(), verifications = Tree();
  EXPECT_EQ(Run_Einwirkungen_Editor(), 0);
  EXPECT_EQ(Run_Nachweise_Editor(), 0);
  EXPECT_EQ(Sync_Einwirkungen_Nachweise(), 0);
  EXPECT_EQ(Publish_Einwirkungen_Nachweise(), 0);
  EXPECT_EQ(g_sheet.calls, 0);
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Current_Nachweise(), tree);
  EXPECT_EQ(Tree(), verifications);
}

// An application whose annex hook is set and whose options offer the
// general annex button (bit 5, not bit 4): the button of the verification
// sheet opens the parameter sheet of the active annex.
TEST_F(RoundTrip, TheAnnexButtonOpensTheParameterSheet) {
  nad_testing::Nad_Files annexes;
  Install_NAD_Sheets();
  Set_Nachweis_Options(0x20);
  Set_NAD_Available_Hook([] { return 1; });
  const std::string verifications = Tree();
  Start_Script("sheet \"Verwaltung der Nachweise\"\n"
               "click \"Parameter der nationalen Anwendungsdokumente\"\n"
               "sheet \"Parameter der nationalen Anwendungsdokumente\"\n"
               "expect text \"Anwendungsdokument:  Deutschland\"\n"
               "click \"EN 1995\"\n"
               "expect text \"Modifikationsbeiwerte\"\n"
               "click #2\n"
               "expect sheets 1\n"
               "key ESC\n",
               "annex");
  EXPECT_EQ(Run_Nachweise_Editor(), 0) << "the verification sheet was cancelled";
  Finish_Script();
  EXPECT_EQ(Count_Nw_Extra_Buttons(), 1) << "only the general annex button";
  EXPECT_EQ(Tree(), verifications);
  Set_NAD_Available_Hook(nullptr);
}

// Confirming the verification sheet without a change gives back the tree
// as it was, byte for byte, and the actions with it.
TEST_F(RoundTrip, TheVerificationSheetConfirmedUnchangedChangesNothing) {
  const std::string actions = Actions(), verifications = Tree();
  Start_Script("sheet \"Verwaltung der Nachweise\"\nclick #11\n", "confirm");
  Run_Nachweise_Editor();
  Finish_Script();
  EXPECT_EQ(Tree(), verifications);
  EXPECT_EQ(Actions(), actions);
  EXPECT_FALSE(Flka_Left());
}

TEST_F(RoundTrip, SyncKeepsTheTreeAndPublishesTheActions) {
  const std::string verifications = Tree();
  ASSERT_EQ(Sync_Einwirkungen_Nachweise(), 1);
  EXPECT_NE(Current_Nachweise(), tree) << "a tree read back";
  EXPECT_EQ(Tree(), verifications);
  EXPECT_EQ(Xnchw_Tabs().n_einwirkungen, 2);
  EXPECT_EQ(Xnchw_Tabs().n_lastfaelle, 2);
  EXPECT_EQ(Count_Managed_Nachweise(), 1);
  EXPECT_FALSE(Flka_Left());
}

// What the management knew when it was asked for a group's collectives.
struct Generation_Record {
  int calls = 0;
  int load_cases = -1;
  int verifications = -1;
};
Generation_Record g_generation;
int Recording_Generation(int, int, FILE*) {
  ++g_generation.calls;
  g_generation.load_cases = Xnchw_Tabs().n_lastfaelle;
  g_generation.verifications = Count_Managed_Nachweise();
  return 0;
}

// A rule group's generation hands the management the actions and
// verifications as they are now: a load case and a verification added
// since the last hand-over are known when it writes the collectives.
TEST_F(RoundTrip, GenerationHandsTheCurrentActionsAndTreeToTheManagement) {
  ASSERT_EQ(Sync_Einwirkungen_Nachweise(), 1);
  ASSERT_EQ(Xnchw_Tabs().n_lastfaelle, 2);
  Nachweise* now = Current_Nachweise();
  Einwirkung* w = Add_New_Einwirkung(c, 1, 2, 1, 3, 3, "W", 0, nullptr);
  Add_New_Lastfall(w, 1, 3, 3, "w", 0, nullptr, nullptr);
  Nachweis* v = Create_Nachweis_In(now, 3, 2, 2, "M", 31, nullptr);
  LastkollektivGruppe* group = Create_Generated_LastkollektivGruppe_In(v, 1, 1, 1, "standard", nullptr);
  ASSERT_NE(group, nullptr);
  g_generation = Generation_Record{};
  Set_Gruppe_Lastkollektive_Writer(Recording_Generation);
  Set_Gruppe_Generierung_Hand_Over(Hand_Over_For_Generierung);

  EXPECT_EQ(Count_Gruppe_Lastkollektive(group), 0);
  EXPECT_EQ(g_generation.calls, 1);
  EXPECT_EQ(g_generation.load_cases, 3) << "the load case added after the last hand-over";
  EXPECT_EQ(g_generation.verifications, 2) << "the verification added after the last hand-over";
  EXPECT_EQ(Get_Gruppe_Generierungsregel(group)->state & 1, 1);
  EXPECT_EQ(Component_File_Exists("LGRP.TMP"), 0);

  Set_Gruppe_Generierung_Hand_Over(nullptr);
  Set_Gruppe_Lastkollektive_Writer(nullptr);
}

// Reading the chapter brings the tree in line with the actions through the
// management: the verification, marked as holding extreme sets it does not
// have, comes back marked by what it holds. The actions stay as the
// document holds them, also an action without subclass and a load case
// without id, which the hand-over fills in.
TEST_F(RoundTrip, ReadingTheChapterBringsTheTreeInLineAndKeepsTheActions) {
  Load_Nachweis_Definitions_Once();
  Set_Nachweis_Def_Datei("nachweis-sample.def");
  g->subclass = 0;
  lq->head.id = 0;
  const auto actions = [this] { return Written([this](FILE* f) { Write_Einwirkungen(f, c); }); };
  const std::string before = actions();
  const std::string chapter = Written([](FILE* f) { Write_Nachweise_Chapter(f); });
  ASSERT_EQ(Count_Managed_Nachweise(), 0);
  testing_files::Stream in(chapter);
  ASSERT_EQ(Read_Nachweise_Chapter(in.f), 1);
  EXPECT_EQ(Count_Managed_Nachweise(), 1);
  EXPECT_EQ(Xnchw_Tabs().n_lastfaelle, 2);
  EXPECT_FALSE(Flka_Left());
  EXPECT_EQ(actions(), before);
  std::string in_line = chapter;
  const size_t marked = in_line.find("0x10000003 1 «N»");
  ASSERT_NE(marked, std::string::npos) << chapter;
  in_line.replace(marked, 10, "0x10000002");
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_Chapter(f); }), in_line);
}

// The report reads what the management holds after the hand-over: the
// verification of the current tree with its collective, and nothing without
// a file.
TEST_F(RoundTrip, DefinitionsReportDescribesTheCurrentVerifications) {
  // The program's definitions were chosen at its start; here the sample.
  Load_Nachweis_Definitions_Once();
  Set_Nachweis_Def_Datei("nachweis-sample.def");
  std::string text;
  text = Written([&](FILE* f) { EXPECT_EQ(Write_Nachweis_Definitions_Report(f), 1); });
  EXPECT_NE(text.find(" Nachweis 1: N "), std::string::npos) << text;
  // The collective: load cases 1 and 2 with 1.35 and 1.50, persistent.
  EXPECT_NE(text.find("    1   1.35 1.50  SV\n"), std::string::npos);
  EXPECT_EQ(Count_Managed_Nachweise(), 1);
  EXPECT_FALSE(Flka_Left());
  EXPECT_EQ(Write_Nachweis_Definitions_Report(nullptr), 0);
}

// --- External editors (tests only: this program never sets the flag) ------

class ExternalEditor : public RoundTrip {
 protected:
  void SetUp() override {
    RoundTrip::SetUp();
    Einwirk_Editor_Settings s = *Einwirk_Editor_Settings_State();
    s.einwirk_flags = 0x1020;
    Set_Einwirk_Editor_Settings(s);
  }
  // A companion in EXEC named VORLIPAX.EXE running the shell line.
  std::string Companion(const std::string& then) {
    const std::string path = exec.path() + "/VORLIPAX.EXE";
    EXPECT_TRUE(testing_files::Write_Companion_Script(path, then));
    return path;
  }
  ScratchDir exec;
};

TEST_F(ExternalEditor, WithoutExecNothingIsStarted) {
  testing_files::EnvGuard env("EXEC", nullptr);
  const std::string actions = Actions();
  EXPECT_EQ(Run_Einwirkungen_Editor(), 0);
  EXPECT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Actions(), actions);
  EXPECT_FALSE(Flka_Left());
}

TEST_F(ExternalEditor, AnEditorEndingWithAnErrorIsNotReadBack) {
  testing_files::EnvGuard env("EXEC", exec.path().c_str());
  // It empties the file and fails: nothing may be read.
  Companion(": > \"$1\"; exit 1");
  const std::string actions = Actions();
  EXPECT_EQ(Run_Einwirkungen_Editor(), 0);
  EXPECT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Actions(), actions);
  EXPECT_FALSE(Flka_Left());
}

TEST_F(ExternalEditor, AnEditedFileIsMergedAndTheEditorGetsItsThreeArguments) {
  testing_files::EnvGuard env("EXEC", exec.path().c_str());
  // Renames action Q in the block and ends well.
  const std::string path = Companion("sed -i 's/\\xaeQ\\xaf/\\xaeWind\\xaf/' \"$1\"");
  ASSERT_EQ(Run_Einwirkungen_Editor(), 1);
  EXPECT_STREQ(q->head.name, "Wind");
  const std::string args = Read_All(path + ".args");
  // Its own path comes as $0; then exactly the file and the basic name.
  EXPECT_EQ(args, dir.path() + "/K1FLKA.TMP\n" + CurOb_Basicname() + "\n");
  EXPECT_FALSE(Flka_Left());
}

}  // namespace einwedit_test
