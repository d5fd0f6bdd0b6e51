// The program itself, started as a user or a batch would start it, on the
// second example component: what it says, its status, and the bytes of the
// document afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/start.h"
#include "frame/testing/frame_testing.h"
#include "platform/cp850.h"
#include "platform/testing/test_files.h"

namespace program_test {

using frame_testing::Program_Run;
using frame_testing::Run_Program_Binary;
using testing_files::Read_All;
using testing_files::Write_All;

// "Ende" from the main window's command bar, then the end sheet's OK (the
// switch "speichern" stands on yes).
constexpr const char* kEndAndSave =
    "mouse 625 300 move\nmouse 625 30 move\nmouse 625 25 move\nmouse 625 25 press\nmouse 625 25 release\n"
    "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";

// A desktop in a scratch folder with the component Pfahl2 of the examples.
struct Desktop {
  testing_files::ScratchDir dir;
  std::string document;

  explicit Desktop(const std::string& doc = Example()) : document(doc) {
    const std::string source = Source();
    std::filesystem::copy(source + "/nad/data/NAD", dir.File("NAD"), std::filesystem::copy_options::recursive);
    for (const auto& e : std::filesystem::directory_iterator(source + "/resview/data"))
      if (e.path().extension() == ".PSL") std::filesystem::copy_file(e.path(), dir.File(e.path().filename().string()));
    std::filesystem::create_directory(dir.File("temp"));
    std::filesystem::create_directory(dir.File("zavi"));
    EXPECT_TRUE(Write_All(Document(), document));
  }
  static std::string Source() {
    const char* s = std::getenv("MORA_SOURCE_DIR");
    return s ? s : "..";
  }
  static std::string Example() { return Read_All(Source() + "/examples/Pfahl2-.INP"); }
  std::string Component() const { return dir.File("Pfahl2"); }
  std::string Document() const { return dir.File("Pfahl2-.INP"); }
  std::string Transcript() const { return Read_All(dir.File("transcript.txt")); }

  // The program on the component, with the script (none: no VUK_SCRIPT).
  Program_Run Run(const char* script, unsigned long file_limit = 0) {
    std::vector<std::string> env = {
        "DATA=" + dir.path(), "EXEC=" + std::filesystem::path(frame_testing::Program_Binary()).parent_path().string(),
        "TEMP=" + dir.File("temp"), "ZAVI=" + dir.File("zavi"), "VUK_TRANSCRIPT=" + dir.File("transcript.txt"),
        "VUK_OUTBOX=" + dir.File("outbox"), "VUK_SNAPSHOT_DIR=" + dir.File("shots"), "VUK_OLI_PDF=0",
        // The process ends through exit() with the program's objects alive.
        "ASAN_OPTIONS=detect_leaks=0"};
    if (script) {
      EXPECT_TRUE(Write_All(dir.File("run.script"), script));
      env.push_back("VUK_SCRIPT=" + dir.File("run.script"));
    } else {
      env.push_back("VUK_SCRIPT");
    }
    return Run_Program_Binary({Component()}, dir.path(), env, file_limit);
  }
};

bool Has(const std::string& text, const char* cp850) {
  return text.find(Cp850_To_Utf8(cp850)) != std::string::npos;
}

// A save that fails at "Ende" in a batch run: the document stays as it was,
// the program says so and ends with a status that is not 0.
TEST(ProgramTest, AFailedSaveAtTheEndOfABatchRunIsNoSuccess) {
  // The program writes this document longer: its settings line is the older
  // one of three numbers.
  std::string doc = Desktop::Example();
  const size_t settings = doc.rfind("\n180 0 0 0 0 0\n");
  ASSERT_NE(settings, std::string::npos);
  doc.resize(settings + 1);
  doc += "180 0 0\n";
  Desktop desktop(doc);
  // The disk fills behind the old document's length.
  const Program_Run run = desktop.Run(kEndAndSave, doc.size() + 16);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(Read_All(desktop.Document()), doc);
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "Schreibfehler !!!")) << transcript;
  EXPECT_TRUE(Has(transcript, "Die Eingabedatei wurde nicht gespeichert.")) << transcript;
  EXPECT_NE(run.err.find("BEARBEITUNG BEENDEN"), std::string::npos) << "the question came again: " << run.err;
}

// Damaged documents end the start with status 4 and the place of the fault;
// the document is not touched.
TEST(ProgramTest, DamagedDocumentsEndTheStartWithTheirPlace) {
  const std::string example = Desktop::Example();
  struct Case {
    const char* name;
    std::string doc;
    const char* said;
  } cases[] = {
      {"letter in a detail point's distance", example, "Zeile 336, Feld «Abstand»"},
      {"cut in the display scales", example.substr(0, example.size() - 20), "Die Datei endet in Zeile 340"},
  };
  const size_t points = cases[0].doc.find("#SPECIALPOINTS 2\n0 0\n");
  ASSERT_NE(points, std::string::npos);
  cases[0].doc.replace(points, 21, "#SPECIALPOINTS 2\n0 1\n    1     0.5O0 0 2    1 1 0 1 1 1 0 1 1 2 1 0 1 2 1 0 0 0\n");
  for (const Case& c : cases) {
    Desktop desktop(c.doc);
    const Program_Run run = desktop.Run("");
    EXPECT_EQ(run.status, kExitDocument) << c.name << ": " << run.err;
    EXPECT_TRUE(Has(desktop.Transcript(), c.said)) << c.name << ": " << desktop.Transcript();
    EXPECT_EQ(Read_All(desktop.Document()), c.doc) << c.name;
  }
}

// A second program on a component that one holds: its box names the
// component, and it ends without reading or writing anything of it.
TEST(ProgramTest, ASecondProgramOnALockedComponentSaysSoAndEnds) {
  Desktop desktop;
  const int first = ::open(desktop.dir.File("Pfahl2-.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX), 0);
  const Program_Run run = desktop.Run(kEndAndSave);
  ::close(first);
  EXPECT_EQ(run.status, kExitLocked) << run.err;
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "wird schon in einem anderen Programm bearbeitet.")) << transcript;
  EXPECT_NE(transcript.find(desktop.Component()), std::string::npos) << transcript;
  EXPECT_EQ(Read_All(desktop.Document()), desktop.document);
  EXPECT_FALSE(std::filesystem::exists(desktop.dir.File("Pfahl2-inp.bak")));
}

// Without a script and a live window nobody gives input: the message says
// in German what is missing, and the start ends before anything of the
// component is made.
TEST(ProgramTest, WithoutInputTheMessageSaysWhatIsMissing) {
  Desktop desktop;
  const std::set<std::string> before = testing_files::Entries(desktop.dir.path());
  const Program_Run run = desktop.Run(nullptr);
  EXPECT_EQ(run.status, kExitUsage);
  EXPECT_NE(run.err.find("niemand gibt Eingaben: es fehlt VUK_SCRIPT=DATEI"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("VUK_LIVE=1"), std::string::npos) << run.err;
  std::set<std::string> after = testing_files::Entries(desktop.dir.path());
  for (const char* run_file : {"transcript.txt", ".run-out", ".run-err"}) after.erase(run_file);
  EXPECT_EQ(after, before) << "files left behind";
  EXPECT_EQ(Read_All(desktop.Document()), desktop.document);
}

// A component in a folder that does not exist: the start names the folder
// and ends without making it.
TEST(ProgramTest, AMissingFolderOfTheComponentIsNamed) {
  Desktop desktop;
  const std::string folder = desktop.dir.File("fehlt");
  const Program_Run run =
      Run_Program_Binary({folder + "/Pfahl2"}, desktop.dir.path(),
                         {"DATA=" + desktop.dir.path(),
                          "EXEC=" + std::filesystem::path(frame_testing::Program_Binary()).parent_path().string(),
                          "TEMP=" + desktop.dir.File("temp"), "ZAVI=" + desktop.dir.File("zavi"),
                          "VUK_SCRIPT=" + desktop.dir.File("none.script"), "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(run.status, kExitUsage);
  EXPECT_NE(run.err.find("der Ordner " + folder + " des Bauteils existiert nicht"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace program_test
