#include "frame/pfhmodule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/mainsheet.h"
#include "frame/mainwin.h"
#include "frame/save.h"
#include "frame/start.h"
#include "frame/testing/frame_testing.h"
#include "pfahl1/pfahl.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/imagebar.h"

namespace pfhmodule_test {

using frame_testing::Bar_Button;
using frame_testing::Run_Program;
using frame_testing::Started_Program;

std::vector<int> States(const Image_Bar* bar) {
  std::vector<int> s;
  for (int i = 0; i < bar->count; ++i) s.push_back(bar->buttons[i].state);
  return s;
}

// A document with one action and one load case.
void Use_Document_With_A_Load_Case(Started_Program& program) {
  const char* source = std::getenv("MORA_SOURCE_DIR");
  std::filesystem::copy_file(std::string(source ? source : "..") + "/fuzz/corpus/eingabedatei/loads.inp",
                             program.File("-.INP"));
}


TEST(PfhModuleTest, ButtonsFollowLoadCasesChangesAndResults) {
  Started_Program program;
  // Input bar: allgemein, Boden, Geometrie, Einwirkungen, Belastung,
  // Nachweise, sichern, Berechnung; output bar: Druckliste, Druckmanager,
  // Hilfe, Ende.
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  EXPECT_EQ(States(Pfh_Input_Buttons()), std::vector<int>({1, 1, 1, 1, -1, 1, -1, -1})) << "no load case";
  EXPECT_EQ(States(Pfh_Output_Buttons()), std::vector<int>({-1, -1, 1, 1})) << "stale results";
  EXPECT_EQ(Frame().auto_calc, 0);
  PS_Control_Info list;
  ASSERT_TRUE(PS_Control(Main_Win().result_list, &list));
  EXPECT_LT(list.x2, 492) << "the result-window list ends before the output bar";

  Use_Document_With_A_Load_Case(program);
  ASSERT_EQ(Run_Program(program, "expect text \"neue Berechnung erforderlich\"\nclose\nanswer yes\n"), 0);
  EXPECT_EQ(States(Pfh_Input_Buttons()), std::vector<int>({1, 1, 1, 1, 1, 1, -1, 1}))
      << "a load case; the data are those of the saved document";

  // The data differ from the saved document: "Datenzustand sichern" is on.
  Current_Pfahl()->shaft_diameter += 0.1;
  Pfh_Update_Bars(0);
  EXPECT_EQ(Frame().module_data_changed, 1);
  EXPECT_EQ(Pfh_Input_Buttons()->buttons[6].state, 1);
  // Picking it clears the flag and leaves the saving to the main sheet.
  Pfh_Set_Pending_Command(kCmdSave);
  EXPECT_EQ(Pfh_Input_Bar(), kCmdSave);
  EXPECT_EQ(Frame().module_data_changed, 0);
  Save_Input_Document();
  Pfh_Update_Bars(0);
  EXPECT_EQ(Frame().module_data_changed, 0) << "saved: the data are the document's";
  EXPECT_EQ(Pfh_Input_Buttons()->buttons[6].state, -1);
  // Results valid: the output list can be viewed and printed.
  Frame().stale = 0;
  Pfh_Update_Bars(0);
  EXPECT_EQ(States(Pfh_Output_Buttons()), std::vector<int>({1, 1, 1, 1}));
}

TEST(PfhModuleTest, BarsPassTheFramesCommandsOn) {
  Started_Program program;
  // "Hilfe" of the output bar (x 492 + 82) shows the global help; "Ende"
  // (x 492 + 118) leads to the end sheet, answered "nein" to saving.
  EXPECT_EQ(Run_Program(program, Bar_Button(590) + Bar_Button(625) +
                                          "sheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n"),
            0);
  ASSERT_FALSE(Shown_Help_Keys().empty());
  EXPECT_EQ(Shown_Help_Keys().back(), "GlobalHelp");
  EXPECT_FALSE(std::filesystem::exists(program.File("-.INP")));
  // A disabled button ("Berechnung starten" without load cases) does nothing;
  // a dialog that changed nothing leaves the results and the flags alone.
  EXPECT_EQ(Run_Program(program, Bar_Button(290) + Bar_Button(20) +
                                     "sheet \"Allgemeine Einstellungen\"\nclick \"abbrechen\"\n"
                                     "close\nanswer yes\n"),
            0);
  EXPECT_EQ(Frame().stale & kStale_Results, kStale_Results);
  EXPECT_EQ(Main_Win().tree_flags, 0);
}

// A dialog of the input bar that changed the input marks the tree changed,
// to be rebuilt and reselected (7); a cancelled one marks nothing.
TEST(PfhModuleTest, AConfirmedDialogMarksTheTree) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  struct Case {
    const char* name;
    const char* end;
    int flags;
  };
  const Case cases[] = {{"cancelled", "click \"abbrechen\"\n", 0},
                        {"confirmed", "click \"bestätigen\"\n", kTreeChanged | kTreeRebuild | kTreeReselect}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Prop_Sheets();
    Main_Win().tree_flags = 0;
    Start_Script(std::string("sheet \"Allgemeine Einstellungen\"\n") + c.end, "bar");
    Pfh_Set_Pending_Command(kPfhAllgemein);
    EXPECT_EQ(Pfh_Input_Bar(), 0);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    EXPECT_EQ(Main_Win().tree_flags, c.flags);
    Exit_Prop_Sheets();
  }
}

// The selection commands that no button of the pile sends: deselecting
// marks the tree for reselection (4); deleting asks first, and only a yes
// marks it changed (7).
TEST(PfhModuleTest, SelectionCommandsOfAPendingCode) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  struct Case {
    const char* name;
    int code;
    const char* script;
    int flags;
  };
  const Case cases[] = {{"deselect", kPfhAuswahlAufheben, "", kTreeReselect},
                        {"delete, no", kPfhAuswahlLoeschen, "answer no\n", 0},
                        {"delete, yes", kPfhAuswahlLoeschen, "answer yes\n", kTreeChanged | kTreeRebuild | kTreeReselect}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Prop_Sheets();
    Main_Win().tree_flags = 0;
    const size_t before = Shown_Message_Boxes().size();
    Start_Script(c.script, "selection");
    Pfh_Set_Pending_Command(c.code);
    EXPECT_EQ(Pfh_Input_Bar(), 0);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    EXPECT_EQ(Main_Win().tree_flags, c.flags);
    bool asked = false;
    for (size_t i = before; i < Shown_Message_Boxes().size(); ++i)
      for (const std::string& l : Shown_Message_Boxes()[i].lines) asked = asked || l == "       gelöscht werden?";
    EXPECT_EQ(asked, c.code == kPfhAuswahlLoeschen);
    Exit_Prop_Sheets();
  }
}

// "Übersicht" on the general settings' display page hands one list, the
// fill-pattern sheet, to the viewer.
TEST(PfhModuleTest, FillPatternOverviewGoesToTheViewer) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  testing_files::ScratchDir box;
  testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
  Init_Prop_Sheets();
  Start_Script("sheet \"Allgemeine Einstellungen\"\ntab \"Systemdarst.\"\nclick \"Übersicht\"\n"
               "click \"abbrechen\"\n",
               "overview");
  Pfh_Set_Pending_Command(kPfhAllgemein);
  EXPECT_EQ(Pfh_Input_Bar(), 0);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  Exit_Prop_Sheets();
  // The viewer stand-in keeps each list it is handed (and a PDF of it).
  std::vector<std::string> shown;
  for (const auto& e : std::filesystem::directory_iterator(box.path()))
    if (e.path().extension() != ".pdf") shown.push_back(e.path().filename().string());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "0001_Bauteil.TMP");
  EXPECT_TRUE(Transcript_Contains("VIEW: 0001_Bauteil.TMP"));
  EXPECT_NE(testing_files::Read_All(box.File(shown[0])).find(" 20  64\n"), std::string::npos);
}

TEST(PfhModuleTest, OutputListIsHandedOverThroughATemporaryFile) {
  Started_Program program;
  testing_files::ScratchDir box;
  testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
  Pfh_View_Output();
  Pfh_Print_Output();
  EXPECT_TRUE(Transcript_Contains("VIEW: 0001_BauteilXTMP.OLI"));
  EXPECT_TRUE(Transcript_Contains("PRINT: 0002_BauteilXTMP.OLI"));
  EXPECT_FALSE(std::filesystem::exists(program.File("XTMP.OLI")));
  // A file that cannot be created is handed to nobody.
  std::filesystem::create_directory(program.File("XTMP.OLI"));
  std::filesystem::create_directory(program.File("XTMP.OLI/x"));
  Pfh_View_Output();
  EXPECT_FALSE(Transcript_Contains("0003_"));
}

}  // namespace pfhmodule_test
