/*
 * Drives the file selection with a scripted user and compares the name it returns. A helper
 * prepares the selection, runs one script and hands back the native path; a table of cases covers
 * how names are resolved, and a second test covers scripts that do not fit the sheets on screen.
 */
#include "platform/filesel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukpath.h"

namespace filesel_test {

using namespace testing_files;

// The name chosen, as the file system sees it.
std::string Chosen(const char* script, const char* start) {
  // Static because the selection keeps the pointer to the start directory and does not copy it.
  static char start_dir[261];
  std::snprintf(start_dir, sizeof start_dir, "%s", start);
  InitVUKGetFileNameEx(4105, "Dateiname", start_dir, "alle Dateien (*.*)", "*.*", 261);
  Start_Script(script);
  const char* name = VUKGetFileNameEx(4105);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0) << script;
  return name ? Vuk_Native_Path(name) : "(none)";
}

// Each case runs the same steps with its own start directory and script. HOME and the data
// directory are separate, so a name resolved against the wrong one shows up as a different path.
// Cancelling and an empty field both give "(none)".
TEST(FileSelection, NamesLieWhereTheDesktopWouldPutThem) {
  ScratchDir home, data;
  EnvGuard h("HOME", home.path().c_str());
  ASSERT_TRUE(Write_All(data.File("schnitt.txt"), "1\n"));
  struct Case {
    const char* name;
    const char* script;
    std::string start;
    std::string chosen;
  } cases[] = {
      {"relative to a drive-letter start", "file \"lasten.txt\"\n", "C:\\", home.File("lasten.txt")},
      {"a drive letter means HOME", "file \"D:\\\\daten\\\\a.txt\"\n", data.path(),
       home.File("daten/a.txt")},
      {"relative to a directory", "file \"b.txt\"\n", data.path(), data.File("b.txt")},
      {"an absolute path stays", "file \"/etc/x\"\n", "C:\\", "/etc/x"},
      {"chosen from the list", "select \"alle Dateien (*.*)\" \"schnitt.txt\"\nclick OK\n",
       data.path(), data.File("schnitt.txt")},
      {"cancelled", "file cancel\n", "C:\\", "(none)"},
      {"nothing typed", "click OK\n", "C:\\", "(none)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Chosen((std::string("sheet \"Dateiauswahl\"\n") + c.script).c_str(), c.start.c_str()),
              c.chosen)
        << c.name;
}

TEST(FileSelection, AScriptWithoutAFileActionFails) {
  static char start_dir[] = "C:\\";
  InitVUKGetFileNameEx(4105, "Dateiname", start_dir, "alle Dateien (*.*)", "*.*", 261);
  Start_Script("expect sheets 1\n");
  try {
    VUKGetFileNameEx(4105);
    // Reached only when the selection returns; the script has no action for the open sheet, so an
    // exception is expected.
    ADD_FAILURE() << "the selection ended without an answer";
  } catch (const Script_Error& e) {
    EXPECT_NE(std::string(e.what()).find("Dateiauswahl"), std::string::npos) << e.what();
  }
  // The exception left the selection before its normal end, so the script and any sheet still open
  // are cleared before the next script starts.
  Stop_Script();
  while (PS_Sheet_Count() > 0) Undefine_Prop_Sheet();
  Start_Script("file \"x\"\n");
  try {
    // No sheet is open here, so the file action has nothing to answer and the error comes up while
    // the script is finished.
    Finish_Script();
    ADD_FAILURE() << "file without the selection open";
  } catch (const Script_Error& e) {
    EXPECT_NE(std::string(e.what()).find("needs the sheet"), std::string::npos) << e.what();
  }
}

}  // namespace
