// The end asked from outside with nobody to answer: the unsaved change
// goes into the kept edits ".bak" (not the working copy "-pfh.bak", which
// the next start writes anew), the document stays as saved, and the process
// ends non-zero.
#include "frame/endrequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace endrequest_test
