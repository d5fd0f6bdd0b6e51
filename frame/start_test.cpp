#include "frame/start.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexalib/load.h"
#include "btnfelka2/bemopseiten.h"
#include "calcrun/resgraph.h"
#include "einwedit/einwset.h"
#include "einwedit/lastschema.h"
#include "frame/complock.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/setup.h"
#include "frame/testing/frame_testing.h"
#include "nachweise/nwoptions.h"
#include "nachweise/xnchw.h"
#include "outlist/brandgraf.h"
#include "outlist/outlist.h"
#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/actions/lfbeiw.h"
#include "tarvextr/actions/nwwalk.h"

namespace start_test {

using frame_testing::Started_Program;
using testing_files::EnvGuard;
using testing_files::Write_All;

// Runs the start with the component "Bauteil" of the program's directory;
// the status of the end.
int Run_Start(Started_Program& program, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  try {
    Start_Program(static_cast<int>(argv.size()), argv.data());
  } catch (const VukProcessExit& e) {
    return e.status;
  }
  ADD_FAILURE() << "the start did not end the process";
  (void)program;
  return -1;
}

TEST(StartProgramTest, EndsOfTheStart) {
  Started_Program program(false);
  const std::string component = program.dir.path() + "/Bauteil";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run_Start(program, {"mora"}), kExitUsage);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "usage: mora Bauteilkennung\n");
  EXPECT_TRUE(Shown_Message_Boxes().empty());

  {
    EnvGuard no_temp("TEMP", nullptr);
    EXPECT_EQ(Run_Start(program, {"mora", component}), 1);
    ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
    const std::vector<std::string> box = {"ABBRUCH", "VUK ist nicht korrekt installiert",
                                          "(DATA, EXEC oder/und TEMP unbekannt)"};
    EXPECT_EQ(Shown_Message_Boxes()[0].lines, box);
    // No set-up ran.
    EXPECT_EQ(Frame().template_name, "");
    EXPECT_EQ(Frame().min_width, 700);
  }

  Reset_All_State();
  VUK_Set_Test_Mode(true);
  EXPECT_EQ(Run_Start(program, {"mora", component}), kExitDocument);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Die Eingabedatei", program.dir.path() + "\\mora.inp",
                                      "existiert nicht !!!"}));
}

// The names in the first column of the README's table "| variable | what it
// does |" that lists the program's own variables (the first such table).
std::vector<std::string> Readme_Program_Variables() {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  std::ifstream readme(std::string(dir ? dir : "..") + "/README.md");
  std::vector<std::string> names;
  bool in_table = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| variable |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.rfind("|", 0) != 0) break;
    const std::string first = line.substr(1, line.find('|', 1) - 1);
    for (size_t at = first.find('`'); at != std::string::npos; at = first.find('`', at + 1)) {
      const size_t end = first.find('`', at + 1);
      if (end == std::string::npos) break;
      names.push_back(first.substr(at + 1, end - at - 1));
      at = end;
    }
  }
  return names;
}

// The command line: help, options refused, the document's own name taken
// as its component; nothing is written before the argument is known.
TEST(StartProgramTest, CommandLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;  // begins standard output
    const char* err;  // stands in standard error
  } cases[] = {
      {"help", {"mora", "--help"}, 0, "usage: mora Bauteilkennung\n", ""},
      {"short help", {"mora", "-h"}, 0, "usage: mora Bauteilkennung\n", ""},
      {"unknown option", {"mora", "--hilfe"}, kExitUsage, "", "mora: unbekannte Option --hilfe\n"},
      {"option-like name", {"mora", "-Pfahl"}, kExitUsage, "", "unbekannte Option -Pfahl"},
      {"empty", {"mora", ""}, kExitUsage, "", "leere Bauteilkennung"},
  };
  for (const Case& c : cases) {
    Started_Program program(false);
    const std::set<std::string> before = testing_files::Entries(program.dir.path());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run_Start(program, c.args), c.status) << c.name;
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << c.name << ": " << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << c.name << ": " << err;
    EXPECT_EQ(testing_files::Entries(program.dir.path()), before) << c.name;
    EXPECT_EQ(std::string(Get_Component_Id()), program.dir.path() + "/Bauteil") << c.name << ": unchanged";
  }
  // The help names what the argument is and the environment the program reads.
  Started_Program program(false);
  testing::internal::CaptureStdout();
  Run_Start(program, {"mora", "-h"});
  const std::string help = testing::internal::GetCapturedStdout();
  for (const char* part : {"ohne \"-.INP\"", "DATA, EXEC, TEMP", "VUK_LIVE=1", "nötig"})
    EXPECT_NE(help.find(Cp850_To_Utf8(part)), std::string::npos) << part;
  // Every variable of the README's table of the program's variables.
  const std::vector<std::string> variables = Readme_Program_Variables();
  EXPECT_GE(variables.size(), 15u) << "the README's table was not found";
  for (const std::string& name : variables) EXPECT_NE(help.find(name), std::string::npos) << name;

  // "Pfahl2-.INP" (any case) names the component Pfahl2.
  for (const char* name : {"/Bauteil-.INP", "/Bauteil-.inp"}) {
    Reset_All_State();
    VUK_Set_Test_Mode(true);
    EnvGuard no_temp("TEMP", nullptr);
    EXPECT_EQ(Run_Start(program, {"mora", program.dir.path() + name}), 1) << name;
    EXPECT_EQ(std::string(Get_Component_Id()), program.dir.path() + "/Bauteil") << name;
  }
}

// A component that another program holds: the box names it and the program
// ends before it reads the document. A lock whose program ended blocks
// nothing.
TEST(StartProgramTest, ALockedComponentEndsTheStart) {
  Started_Program program;
  const std::string component = program.dir.path() + "/Bauteil";
  const int other = ::open(program.File("-.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  Reset_All_State();
  VUK_Set_Test_Mode(true);
  EXPECT_EQ(Run_Start(program, {"mora", component}), kExitLocked);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Das Bauteil", component, "wird schon in einem anderen Programm bearbeitet.",
                                      "Es wird hier nicht geöffnet."}));
  ::close(other);
  // The other program has ended: the start reads the document (here: finds
  // none).
  Reset_All_State();
  VUK_Set_Test_Mode(true);
  EXPECT_EQ(Run_Start(program, {"mora", component}), kExitDocument);
}

// A file system whose locks fail (flock answers ENOLCK, a network share
// without a lock service) would let a second program in unseen: the start
// says so and ends as for a held lock, before it reads or writes anything
// of the component.
TEST(StartProgramTest, ALockThatFailsEndsTheStartAsAHeldOne) {
  Started_Program program;
  const std::string component = program.dir.path() + "/Bauteil";
  ASSERT_TRUE(Write_All(program.File("-.INP"), testing_files::Source_File("examples/Pfahl2-.INP")));
  const std::set<std::string> before = testing_files::Entries(program.dir.path());
  Reset_All_State();
  VUK_Set_Test_Mode(true);
  Set_Component_Lock_Fault(ENOLCK);
  EXPECT_EQ(Run_Start(program, {"mora", component}), kExitLocked);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Das Bauteil", component, "kann nicht gesperrt werden: keine Sperre verfügbar.",
                                      "Es wird hier nicht geöffnet."}));
  // An empty lock file may stay: it keeps nobody out.
  std::set<std::string> after = testing_files::Entries(program.dir.path());
  after.erase("Bauteil-.LCK");
  EXPECT_EQ(after, before) << "a file was made or removed";
  EXPECT_EQ(testing_files::Read_All(program.File("-.INP")), testing_files::Source_File("examples/Pfahl2-.INP"));
}

TEST(StartProgramTest, TemplateAloneStartsTheComponent) {
  Started_Program program;
  FILE* f = std::fopen(program.dir.File("mora.inp").c_str(), "w");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Write_Input_Document(f), 0);
  std::fclose(f);
  Reset_All_State();
  VUK_Set_Test_Mode(true);
  // The main window waits until the user closes it.
  Start_Script("close\nanswer yes\n");
  EXPECT_EQ(Run_Start(program, {"mora", program.dir.path() + "/Bauteil"}), 0);
  Finish_Script();
  EXPECT_EQ(std::string(Vuk_Frame_Title()), "Bauteil");
}

TEST(SetupProgramTest, StartValuesAndLibrarySettings) {
  EnvGuard app("VUK_CUROB_APPNUMBER", "7");
  Started_Program program;
  const Frame_Values& fr = Frame();
  EXPECT_EQ(fr.nw_inp_name, "nach0007.inp");
  EXPECT_EQ(fr.nw_ini_name, "nach0007.ini");
  EXPECT_EQ(fr.nw_def_name, "nach0007.def");
  EXPECT_EQ(fr.auto_calc, 0);
  EXPECT_EQ(fr.stale, 3);
  EXPECT_EQ(fr.nw_flags, 27);
  EXPECT_EQ(fr.min_width, 900);
  EXPECT_EQ(fr.min_height, 600);
  EXPECT_EQ(fr.template_name, "mora.inp");
  EXPECT_EQ(fr.document_name, program.File("-.INP"));
  EXPECT_EQ(Get_Xnchw_Flags(), 45);
  int l[4];
  Get_Lkom_Limits(&l[0], &l[1], &l[2], &l[3]);
  EXPECT_EQ(std::vector<int>(l, l + 4), (std::vector<int>{5000, 5000, 1000, 100}));
  EXPECT_EQ(Nachweis_Default_Name(".def"), "nach0007.def");
  // The engine names the pile's components from Z on; the further four are its own.
  EXPECT_STREQ(Get_ClcBexa_Component_Name(0, 0), "uZ");
  EXPECT_STREQ(Get_ClcBexa_Component_Name(3, 0), "┌Z");
  EXPECT_STREQ(Get_ClcBexa_Component_Name(6, 0), "ªZ");
  EXPECT_STREQ(Get_ClcBexa_Component_Name(6, 1), "Mð");
  EXPECT_STREQ(Get_ClcBexa_Component_Name(7, 0), "uZ2");
  EXPECT_EQ(dwqb_extended, 1);
  EXPECT_EQ(dwqb_thick_walls, 1);
  EXPECT_EQ(dwqb_builder_options, 0x1E01E);
  // Design options at every code level with exposure classes; the pages
  // offer DIN 1045-1 (4) and EC 2 (16), not DIN 1045 of 1988 (2).
  EXPECT_EQ(Get_Bemop_Normstufe(), 2);
  EXPECT_EQ(Get_Bemop_Expositionsklassen(), 1);
  EXPECT_EQ(Get_Bemop_Optionsmaske(), 20);
  // The output lists draw in colour: loads red, section bands green or blue.
  EXPECT_EQ(Get_Result_Colours().red, Nearest_RGB_Color(250, 30, 30));
  EXPECT_EQ(Get_Result_Colours().outline_fill, Nearest_RGB_Color(30, 255, 30));
  EXPECT_NE(Get_Result_Colours().profile_fill, Get_Result_Colours().outline_fill);
  // A fire verification's result diagrams are followed by its temperature profile.
  EXPECT_EQ(Get_Result_Graphics_Settings().fire_graphics, &Print_Fire_Graphics);
  // Its summary table, kept in a design list, follows its result tables.
  EXPECT_EQ(Get_Result_Graphics_Settings().design_list, &Include_Bem_File);
  // The assistant of the sheet of actions lists "DIN 1055-100 / Eurocode"
  // only; imperfections can't be made there; the EC2 flag is offered.
  int shown = 0;
  for (int i = 0; i < 10; ++i) shown += Lastschema_Table()[i].offered && Lastschema_Table()[i].page ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Lastschema_Table()[0].offered, 1);
  EXPECT_EQ(Lastschema_Selection(), 0);
  EXPECT_EQ(Einwirk_Settings_State()->imperfection_kinds, 0);
  EXPECT_EQ(Einwirk_Settings_State()->ec2, 1);
  // Verification data: switches from bits 0, 1, 2, 4, 5 and 16 of 0x10036.
  const Nw_Management_Switches* sw = Get_Nw_Management_Switches();
  EXPECT_EQ(std::vector<int>(sw->value, sw->value + 6), (std::vector<int>{0, 1, 1, 1, 1, 1}));
  // The verification sheet's detail-point button opens the frame's table.
  NPIXEL_X = 900;
  NPIXEL_Y = 600;
  Init_Prop_Sheets();
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  Start_Script("click OK\n");
  EXPECT_NE(Edit_Detailpoints_Button(), nullptr);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

// The set-up gives every load case the pile's extension record and lets the
// pile answer the factor lookups first.
TEST(SetupProgramTest, LoadCasesCarryThePilesRecordAndThePileAnswersFactors) {
  Set_Lastfall_Ext_Ops(nullptr);
  Set_Lastfall_Beiwerte_Hook(nullptr);
  Started_Program program;
  EXPECT_EQ(Get_Lastfall_Ext_Ops(), &PfhLastfall_Ops);
  EXPECT_EQ(Get_Lastfall_Beiwerte_Hook(), &Pfh_Lastfall_Beiwerte_Hook);
}

TEST(StartProgramTest, MenuColoursFromTheEnvironment) {
  EnvGuard two("MENUE.CI", "1 2");
  EnvGuard three("BUTTON.CI", "10 20 30");
  Set_Menu_Colours();
  int r, g, b;
  pxQCR(11, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), (std::vector<int>{148, 116, 79}));
  pxQCR(10, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), (std::vector<int>{10, 20, 30}));
}

TEST(StartProgramTest, ResizeAsksForALayoutAndCloseAsks) {
  EXPECT_EQ(On_Window_Resize(1000, 700), 0);
  EXPECT_EQ(Frame().relayout, 1);
  EXPECT_EQ(NPIXEL_X, 1000);
  Queue_Message_Answer(1);
  EXPECT_EQ(Confirm_Close_Without_Saving(), 0x8000);
  Queue_Message_Answer(0);
  EXPECT_EQ(Confirm_Close_Without_Saving(), 0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(2), "        Datensicherung?");
}

}  // namespace
