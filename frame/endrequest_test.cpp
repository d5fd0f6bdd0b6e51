// The end asked from outside with nobody to answer: the unsaved change
// goes into the kept edits ".bak" (not the working copy "-pfh.bak", which
// the next start writes anew), the document stays as saved, and the process
// ends non-zero.
#include "frame/endrequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calcrun/clcrun.h"
#include "calcrun/lkcalc.h"
#include "frame/save.h"
#include "frame/testing/frame_testing.h"
#include "itools/compfile.h"
#include "pfahl1/pfahl.h"
#include "platform/events.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace endrequest_test {

// The pile's diameter as the document in the file holds it.
double Diameter_In(const frame_testing::Started_Program& program, const std::string& file) {
  std::filesystem::copy_file(file, program.File("-.INP"), std::filesystem::copy_options::overwrite_existing);
  if (!Load_Input_Document()) return -1.0;
  return Current_Pfahl()->shaft_diameter;
}

TEST(EndRequest, NobodyToAnswerKeepsTheChangeInTheBackupAndEndsNonZero) {
  frame_testing::Started_Program program;
  const char* source = std::getenv("MORA_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string document = program.File("-.INP");
  std::filesystem::copy_file(std::string(source) + "/examples/Pfahl2-.INP", document);
  const std::string saved = program.File("-saved.INP");
  std::filesystem::copy_file(document, saved);
  ASSERT_TRUE(Load_Input_Document());
  // The change test as the main window sets it up.
  Set_Backup_Names(Write_Document_Copy, nullptr, (program.dir.path() + "/Bauteil-pfh").c_str(), document.c_str(),
                   nullptr);
  ASSERT_EQ(Write_Backup(), 0);
  Current_Pfahl()->shaft_diameter = 0.95;

  Vuk_Handle_Termination(Keep_Changes_At_Termination);
  Vuk_Request_Termination();
  int status = -1;
  try {
    hitkey();
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  EXPECT_EQ(status, kVukTerminatedStatus);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  const Shown_Message_Box& box = Shown_Message_Boxes().back();
  ASSERT_GE(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[1], "Die ungesicherten Änderungen stehen in");
  EXPECT_EQ(box.lines[2], program.File(".bak"));

  EXPECT_EQ(testing_files::Read_All(document), testing_files::Read_All(saved)) << "the document stays as saved";
  EXPECT_DOUBLE_EQ(Diameter_In(program, program.File(".bak")), 0.95) << "the change is kept";
}

// The end from outside comes while the calculation runs: the pile then
// holds the run's working values (the last soil layer, 99 m thick in the
// example, extended to 1000 m below the foot). What is kept is the input as
// the user last confirmed it: nothing without an edit, the edit alone with
// one.
TEST(EndRequest, InTheMiddleOfACalculationTheInputIsKeptNotTheRunsValues) {
  // The calculation runs as its window opens.
  const std::string calculate =
      "mouse 290 300 move\nmouse 290 30 move\nmouse 290 25 move\nmouse 290 25 press\nmouse 290 25 release\n";
  const std::string foot =
      "mouse 94 300 move\nmouse 94 30 move\nmouse 94 25 move\nmouse 94 25 press\nmouse 94 25 release\n"
      "sheet \"Pfahlgeometrie\"\nset \"Fuß\" 12.5\nclick \"bestätigen\"\n";
  struct Case {
    const char* name;
    std::string script;
    const char* said;       // the box's second line
    const char* kept_foot;  // in the kept edits; null: none kept
  } cases[] = {
      {"no edit", calculate, "Es gab keine ungesicherten Änderungen.", nullptr},
      {"an edit", foot + calculate, "Die ungesicherten Änderungen stehen in", "1.250000e+001"},
  };
  const std::string example = testing_files::Source_File("examples/Pfahl2-.INP");
  const std::string layer = " 0  Sand-Tongemisch  ST*  9.900000e+001 ";
  ASSERT_NE(example.find(layer), std::string::npos);
  for (const Case& c : cases) {
    frame_testing::Started_Program program;
    ASSERT_TRUE(testing_files::Write_All(program.File("-.INP"), example)) << c.name;
    // The signal arrives once the run has the system and its loads.
    const int status = frame_testing::Run_Program(program, c.script, nullptr, [] {
      Set_Calc_Run_Step([] {
        Vuk_Request_Termination();
        return Calc_Lastfall_Results();
      });
    });
    Set_Calc_Run_Step(nullptr);
    EXPECT_EQ(status, kVukTerminatedStatus) << c.name;
    const Shown_Message_Box* box = nullptr;
    for (const Shown_Message_Box& b : Shown_Message_Boxes())
      if (!b.lines.empty() && b.lines[0] == "Das Programm wurde von außen beendet (SIGTERM).") box = &b;
    ASSERT_NE(box, nullptr) << c.name << ": not ended from outside";
    ASSERT_GE(box->lines.size(), 2u) << c.name;
    EXPECT_EQ(box->lines[1], c.said) << c.name;
    EXPECT_EQ(testing_files::Read_All(program.File("-.INP")), example) << c.name;
    if (!c.kept_foot) {
      EXPECT_FALSE(std::filesystem::exists(program.File(".bak"))) << c.name;
      continue;
    }
    const std::string kept = testing_files::Read_All(program.File(".bak"));
    EXPECT_NE(kept.find(c.kept_foot), std::string::npos) << c.name;
    EXPECT_NE(kept.find(layer), std::string::npos) << c.name << ": the layer as entered";
  }
}

}  // namespace endrequest_test
