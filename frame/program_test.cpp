// The program itself, started as a user or a batch would start it, on the
// second example component: what it says, its status, and the bytes of the
// document afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/start.h"
#include "frame/testing/frame_testing.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace program_test {

using frame_testing::Bar_Button;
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

  // The program on the component, with the script (none: no VUK_SCRIPT),
  // started in the folder `where` (default: the desktop's); a script path
  // given as `script_file` is taken as it is.
  Program_Run Run(const char* script, unsigned long file_limit = 0, const std::string& where = "",
                  const std::string& script_file = "", const std::string& component = "") {
    return frame_testing::Finish_Program_Binary(Start(script, file_limit, where, script_file, component));
  }
  // The same without waiting for its end; `more_env` adds settings or
  // overrides the desktop's.
  frame_testing::Started_Binary Start(const char* script, unsigned long file_limit = 0, const std::string& where = "",
                                      const std::string& script_file = "", const std::string& component = "",
                                      const std::vector<std::string>& more_env = {}) {
    std::vector<std::string> env = {
        "DATA=" + dir.path(), "EXEC=" + std::filesystem::path(frame_testing::Program_Binary()).parent_path().string(),
        "TEMP=" + dir.File("temp"), "ZAVI=" + dir.File("zavi"), "VUK_TRANSCRIPT=" + dir.File("transcript.txt"),
        "VUK_OUTBOX=" + dir.File("outbox"), "VUK_SNAPSHOT_DIR=" + dir.File("shots"), "VUK_OLI_PDF=0",
        // The process ends through exit() with the program's objects alive.
        "ASAN_OPTIONS=detect_leaks=0"};
    if (!script_file.empty()) {
      env.push_back("VUK_SCRIPT=" + script_file);
    } else if (script) {
      const std::string file = (where.empty() ? dir.path() : where) + "/run.script";
      EXPECT_TRUE(Write_All(file, script));
      env.push_back("VUK_SCRIPT=" + file);
    } else {
      env.push_back("VUK_SCRIPT");
    }
    env.insert(env.end(), more_env.begin(), more_env.end());
    return frame_testing::Start_Program_Binary({component.empty() ? Component() : component},
                                               where.empty() ? dir.path() : where, env, file_limit);
  }
};

bool Has(const std::string& text, const char* cp850) {
  return text.find(Cp850_To_Utf8(cp850)) != std::string::npos;
}

// The example with the older settings line of three numbers: the program
// writes it longer, so its state differs from the document from the start.
std::string Example_With_Older_Settings() {
  std::string doc = Desktop::Example();
  const size_t settings = doc.rfind("\n180 0 0 0 0 0\n");
  EXPECT_NE(settings, std::string::npos);
  if (settings == std::string::npos) return doc;
  doc.resize(settings + 1);
  return doc + "180 0 0\n";
}

// A save that fails at "Ende" in a batch run: the document stays as it was,
// the program says so and ends with a status that is not 0.
TEST(ProgramTest, AFailedSaveAtTheEndOfABatchRunIsNoSuccess) {
  const std::string doc = Example_With_Older_Settings();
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

// The settings chapter never keeps a document from opening: the example
// with six display scales stored, or with one of its five missing, opens,
// and the save at the end writes the scales back whole.
TEST(ProgramTest, ADamagedSettingsChapterStillOpens) {
  const std::string example = Desktop::Example();
  const std::string scales = "5 0\n 1.000000 1.000000 1.000000 1.000000 1.000000\n";
  const size_t at = example.rfind(scales);
  ASSERT_EQ(at + scales.size(), example.size());
  for (const char* damaged : {"6 0\n 1.000000 1.000000 1.000000 1.000000 1.000000\n", "5 0\n 1.000000 1.000000 1.000000 1.000000\n"}) {
    Desktop desktop(example.substr(0, at) + damaged);
    const Program_Run run = desktop.Run(kEndAndSave);
    EXPECT_EQ(run.status, 0) << damaged << run.err;
    EXPECT_FALSE(Has(desktop.Transcript(), "Lesefehler")) << desktop.Transcript();
    EXPECT_EQ(Read_All(desktop.Document()), example) << damaged;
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

// True once a program holds an flock on the file (the system's lock table),
// without touching the lock itself.
bool Flock_Held(const std::string& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return false;
  std::istringstream locks(Read_All("/proc/locks"));
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
  return false;
}

// Waits until a program holds the lock file; false when none came.
bool Wait_For_Lock(const std::string& lock) {
  for (int i = 0; i < 6000; ++i) {
    if (Flock_Held(lock)) return true;
    ::usleep(10000);
  }
  return false;
}

// Reads the FIFO that a program's snapshot writes into until the program
// closed it: returns once the program came to that snapshot and went past.
void Pass_Snapshot(const std::string& fifo) {
  const int shot = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  char buffer[4096];
  while (shot >= 0 && ::read(shot, buffer, sizeof buffer) > 0) {
  }
  if (shot >= 0) ::close(shot);
}

// A new pile whose lock file is removed while its program runs: a second
// program takes the component, makes the document and saves it; the first
// program's save then does not replace that document, it says so and keeps
// its own edits beside it.
TEST(ProgramTest, ANewPileLosesNoSaveWhenItsLockFileIsRemoved) {
  Desktop desktop;
  std::filesystem::remove(desktop.Document());
  // The first program's first snapshot is a FIFO: it waits there, holding
  // the lock, until the test reads it.
  std::filesystem::create_directory(desktop.dir.File("shots"));
  const std::string fifo = desktop.dir.File("shots/0001-halt.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string first_dir = desktop.dir.File("first"), second_dir = desktop.dir.File("second");
  std::filesystem::create_directory(first_dir);
  std::filesystem::create_directory(second_dir);
  const std::string first_script = "snapshot \"halt\"\n" + std::string(kEndAndSave);
  Program_Run first;
  std::thread running([&] { first = desktop.Run(first_script.c_str(), 0, first_dir); });
  const std::string lock = desktop.dir.File("Pfahl2-.LCK");
  EXPECT_TRUE(Wait_For_Lock(lock)) << "the first program took no lock";
  EXPECT_FALSE(std::filesystem::exists(desktop.Document()));
  std::filesystem::remove(lock);

  const Program_Run second = desktop.Run(kEndAndSave, 0, second_dir);
  EXPECT_EQ(second.status, 0) << second.err;
  const std::string saved = Read_All(desktop.Document());
  EXPECT_FALSE(saved.empty()) << "the second program saved";

  // The first program goes on and ends with its save.
  Pass_Snapshot(fifo);
  running.join();
  EXPECT_EQ(first.status, 2) << "the save was refused: " << first.err;
  EXPECT_EQ(Read_All(desktop.Document()), saved);
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "wurde nach dem Start von einem anderen Programm angelegt.")) << transcript;
  EXPECT_TRUE(std::filesystem::exists(desktop.dir.File("Pfahl2.bak"))) << "the first program's edits are kept";
}

// Another document copied over the open one in place (the same inode), of
// the same length and with the time put back as a copy that keeps times
// does: the program's save at the end does not overwrite it, says so and
// keeps its own state beside it.
TEST(ProgramTest, ADocumentCopiedOverTheOpenOneIsNotOverwritten) {
  const std::string doc = Example_With_Older_Settings();
  Desktop desktop(doc);
  std::filesystem::create_directory(desktop.dir.File("shots"));
  const std::string fifo = desktop.dir.File("shots/0001-halt.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string script = "snapshot \"halt\"\n" + std::string(kEndAndSave);
  // The program has read the document once it writes its snapshot.
  const frame_testing::Started_Binary started = desktop.Start(script.c_str());
  const int shot = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(shot, 0);
  EXPECT_GT(::fcntl(shot, F_SETPIPE_SZ, 4096), 0);
  pollfd ready{shot, POLLIN, 0};
  EXPECT_EQ(::poll(&ready, 1, -1), 1) << "the program came to the snapshot";

  std::string copied = doc;
  const size_t diameter = copied.find(" 0  8.800000e-001 ");
  ASSERT_NE(diameter, std::string::npos);
  copied.replace(diameter, 18, " 0  9.000000e-001 ");
  struct stat before;
  ASSERT_EQ(::stat(desktop.Document().c_str(), &before), 0);
  const auto time = std::filesystem::last_write_time(desktop.Document());
  {
    std::ofstream in_place(desktop.Document(), std::ios::binary | std::ios::trunc);
    in_place << copied;
  }
  std::filesystem::last_write_time(desktop.Document(), time);
  struct stat after;
  ASSERT_EQ(::stat(desktop.Document().c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);

  ::fcntl(shot, F_SETFL, ::fcntl(shot, F_GETFL) & ~O_NONBLOCK);
  char buffer[4096];
  while (::read(shot, buffer, sizeof buffer) > 0) {
  }
  ::close(shot);
  const Program_Run run = frame_testing::Finish_Program_Binary(started);
  EXPECT_EQ(run.status, 2) << "the save was refused: " << run.err;
  EXPECT_EQ(Read_All(desktop.Document()), copied);
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "wurde nach dem Start von einem anderen Programm ersetzt.")) << transcript;
  EXPECT_NE(Read_All(desktop.dir.File("Pfahl2.bak")).find(" 0  8.800000e-001 "), std::string::npos)
      << "the program's own state is kept";
}

constexpr int kGeometrie = 94, kBerechnung = 290, kDruckmanager = 555;

// A new pile whose lock file is removed: two programs, each with its own
// foot of the pile, end saving at the same moment. Exactly one save wins;
// the other program says so, keeps its edit in "Pfahl2.bak" and ends with
// status 2. Repeated: the moment of each rename varies from round to round.
TEST(ProgramTest, TwoNewPilesSavedAtOnceLoseNoSave) {
  constexpr int kRounds = 5;
  const char* feet[2] = {"12.5", "13.5"};
  const char* written[2] = {"1.250000e+001", "1.350000e+001"};
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    Desktop desktop;
    std::filesystem::remove(desktop.Document());
    std::string dirs[2], shots[2];
    frame_testing::Started_Binary started[2];
    for (int p = 0; p < 2; ++p) {
      dirs[p] = desktop.dir.File(p == 0 ? "first" : "second");
      shots[p] = dirs[p] + "/shots";
      std::filesystem::create_directories(shots[p]);
      // Each program waits at its snapshots until the test reads them.
      for (const char* shot : {"/0001-halt.png", "/0002-los.png"})
        ASSERT_EQ(::mkfifo((shots[p] + shot).c_str(), 0600), 0);
      const std::string script = Bar_Button(kGeometrie) + "sheet \"Pfahlgeometrie\"\nset \"Fuß\" " + feet[p] +
                                 "\nclick \"bestätigen\"\nsnapshot \"halt\"\nsnapshot \"los\"\n" + kEndAndSave;
      started[p] = desktop.Start(Cp850_To_Utf8(script).c_str(), 0, dirs[p], "", "",
                                 {"VUK_SNAPSHOT_DIR=" + shots[p], "VUK_TRANSCRIPT=" + dirs[p] + "/transcript.txt"});
      if (p == 0) {
        EXPECT_TRUE(Wait_For_Lock(desktop.dir.File("Pfahl2-.LCK"))) << "the first program took no lock";
        std::filesystem::remove(desktop.dir.File("Pfahl2-.LCK"));
      }
    }
    // Both edited their pile; then both go on from their second snapshot at
    // once, to "Ende" with saving.
    for (const std::string& s : shots) Pass_Snapshot(s + "/0001-halt.png");
    std::thread going[2];
    for (int p = 0; p < 2; ++p) going[p] = std::thread(Pass_Snapshot, shots[p] + "/0002-los.png");
    for (std::thread& t : going) t.join();
    Program_Run run[2];
    for (int p = 0; p < 2; ++p) run[p] = frame_testing::Finish_Program_Binary(started[p]);

    const int winner = run[0].status == 0 ? 0 : 1, loser = 1 - winner;
    EXPECT_EQ(run[winner].status, 0) << run[winner].err;
    EXPECT_EQ(run[loser].status, 2) << "the second save was refused: " << run[loser].err;
    EXPECT_NE(Read_All(desktop.Document()).find(written[winner]), std::string::npos) << "the saved pile";
    EXPECT_NE(Read_All(desktop.dir.File("Pfahl2.bak")).find(written[loser]), std::string::npos)
        << "the refused program's edit is kept";
    const std::string transcript = Read_All(dirs[loser] + "/transcript.txt");
    EXPECT_TRUE(Has(transcript, "wurde nach dem Start von einem anderen Programm angelegt.")) << transcript;
  }
}

// Ends the started program from outside (SIGTERM) while it writes the
// snapshot into the FIFO; it takes the request up where it next waits (after
// the action that follows the snapshot in its script).
Program_Run Terminate_At_Snapshot(const frame_testing::Started_Binary& started, const std::string& fifo) {
  const int shot = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // One page: the snapshot (40 KB) cannot go in before the test reads, so
  // the program is still writing it when the signal comes.
  EXPECT_GT(::fcntl(shot, F_SETPIPE_SZ, 4096), 0);
  pollfd ready{shot, POLLIN, 0};
  EXPECT_EQ(::poll(&ready, 1, -1), 1) << "the program came to the snapshot";
  ::kill(started.pid, SIGTERM);
  ::fcntl(shot, F_SETFL, ::fcntl(shot, F_GETFL) & ~O_NONBLOCK);
  char buffer[4096];
  while (shot >= 0 && ::read(shot, buffer, sizeof buffer) > 0) {
  }
  if (shot >= 0) ::close(shot);
  return frame_testing::Finish_Program_Binary(started);
}

// An end from outside keeps the unsaved edits in "Pfahl2.bak"; then the
// document is restored from a backup, newer than the kept edits. The next
// start offers them all the same and says that they are older; declined,
// they go aside under their date, where the edits kept at the next end from
// outside do not overwrite them.
TEST(ProgramTest, EditsKeptAtAnEndFromOutsideAreOfferedUnderANewerDocument) {
  const std::string doc = Example_With_Older_Settings();
  Desktop desktop(doc);
  std::filesystem::create_directory(desktop.dir.File("shots"));
  const std::string fifo = desktop.dir.File("shots/0001-halt.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const char* halt = "snapshot \"halt\"\nmouse 640 900 move\n";
  const Program_Run first = Terminate_At_Snapshot(desktop.Start(halt), fifo);
  EXPECT_EQ(first.status, kVukTerminatedStatus) << first.err;
  const std::string kept_file = desktop.dir.File("Pfahl2.bak");
  const std::string kept = Read_All(kept_file);
  ASSERT_NE(kept.find(" 0  8.800000e-001 "), std::string::npos) << "the edits are kept";

  // The backup has another diameter; restored, it is newer than the edits.
  std::string restored = doc;
  const size_t diameter = restored.find(" 0  8.800000e-001 ");
  ASSERT_NE(diameter, std::string::npos);
  restored.replace(diameter, 18, " 0  9.000000e-001 ");
  ASSERT_TRUE(Write_All(desktop.Document(), restored));
  std::filesystem::last_write_time(desktop.Document(),
                                   std::filesystem::last_write_time(kept_file) + std::chrono::minutes(1));

  const Program_Run second = Terminate_At_Snapshot(desktop.Start(("answer no\n" + std::string(halt)).c_str()), fifo);
  EXPECT_EQ(second.status, kVukTerminatedStatus) << second.err;
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "älter als das Eingabedokument vom")) << transcript;
  std::vector<std::string> aside;
  for (const std::string& name : testing_files::Entries(desktop.dir.path()))
    if (name.rfind("Pfahl2-2", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bak")
      aside.push_back(name);
  ASSERT_EQ(aside.size(), 1u) << "the declined edits set aside under their date";
  EXPECT_EQ(Read_All(desktop.dir.File(aside[0])), kept);
  EXPECT_NE(Read_All(kept_file).find(" 0  9.000000e-001 "), std::string::npos) << "the second end's edits";
}

// Kept edits taken with "ja" and saved are in the document: the save removes
// them, and a later start after another saved edit does not offer the old
// ones again (which "ja" would put over the later edit).
TEST(ProgramTest, KeptEditsTakenAndSavedAreNotOfferedAgain) {
  Desktop desktop(Example_With_Older_Settings());
  std::filesystem::create_directory(desktop.dir.File("shots"));
  const std::string fifo = desktop.dir.File("shots/0001-halt.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Program_Run first = Terminate_At_Snapshot(desktop.Start("snapshot \"halt\"\nmouse 640 900 move\n"), fifo);
  EXPECT_EQ(first.status, kVukTerminatedStatus) << first.err;
  const std::string kept_file = desktop.dir.File("Pfahl2.bak");
  ASSERT_TRUE(std::filesystem::exists(kept_file)) << "the edits are kept";

  const Program_Run taken = desktop.Run(("answer yes\n" + std::string(kEndAndSave)).c_str());
  EXPECT_EQ(taken.status, 0) << taken.err;
  EXPECT_FALSE(std::filesystem::exists(kept_file)) << "taken and saved, the kept edits stay";

  const std::string foot = Bar_Button(kGeometrie) + "sheet \"Pfahlgeometrie\"\nset \"Fuß\" 12.5\nclick \"bestätigen\"\n";
  const Program_Run edited = desktop.Run(Cp850_To_Utf8(foot + kEndAndSave).c_str());
  EXPECT_EQ(edited.status, 0) << edited.err;
  std::filesystem::remove(desktop.dir.File("transcript.txt"));
  const Program_Run later = desktop.Run(kEndAndSave);
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_FALSE(Has(desktop.Transcript(), "Ungesicherte Änderungen")) << desktop.Transcript();
  EXPECT_NE(Read_All(desktop.Document()).find("1.250000e+001"), std::string::npos) << "the later edit stays";
}

// Two programs on a new pile whose lock file was removed: B saves first and
// edits on; A's save is refused and keeps A's edit in "Pfahl2.bak"; then B
// is ended from outside. B's kept edits go beside A's, never over them.
TEST(ProgramTest, KeptEditsNeverOverwriteThoseOfAnotherProgram) {
  Desktop desktop;
  std::filesystem::remove(desktop.Document());
  const std::string a_dir = desktop.dir.File("a"), b_dir = desktop.dir.File("b");
  for (const std::string& d : {a_dir, b_dir}) {
    std::filesystem::create_directories(d + "/shots");
    ASSERT_EQ(::mkfifo((d + "/shots/0001-halt.png").c_str(), 0600), 0);
  }
  ASSERT_EQ(::mkfifo((b_dir + "/shots/0002-ende.png").c_str(), 0600), 0);
  const auto foot = [](const char* metres) {
    return Bar_Button(kGeometrie) + "sheet \"Pfahlgeometrie\"\nset \"Fuß\" " + metres + "\nclick \"bestätigen\"\n";
  };
  const std::string b_script = foot("13.5") + "snapshot \"halt\"\n" + Bar_Button(238) + foot("14.5") +
                               "snapshot \"ende\"\nmouse 640 900 move\n";
  const std::string a_script = foot("12.5") + "snapshot \"halt\"\n" + kEndAndSave;
  const std::string lock = desktop.dir.File("Pfahl2-.LCK");
  const frame_testing::Started_Binary b =
      desktop.Start(Cp850_To_Utf8(b_script).c_str(), 0, b_dir, "", "",
                    {"VUK_SNAPSHOT_DIR=" + b_dir + "/shots", "VUK_TRANSCRIPT=" + b_dir + "/transcript.txt"});
  ASSERT_TRUE(Wait_For_Lock(lock)) << "B took no lock";
  std::filesystem::remove(lock);
  const frame_testing::Started_Binary a =
      desktop.Start(Cp850_To_Utf8(a_script).c_str(), 0, a_dir, "", "",
                    {"VUK_SNAPSHOT_DIR=" + a_dir + "/shots", "VUK_TRANSCRIPT=" + a_dir + "/transcript.txt"});
  ASSERT_TRUE(Wait_For_Lock(lock)) << "A took no lock";

  // B saves ("Datenzustand sichern"), then A ends with its save.
  Pass_Snapshot(b_dir + "/shots/0001-halt.png");
  for (int i = 0; i < 6000 && !std::filesystem::exists(desktop.Document()); ++i) ::usleep(10000);
  ASSERT_TRUE(std::filesystem::exists(desktop.Document())) << "B did not save";
  Pass_Snapshot(a_dir + "/shots/0001-halt.png");
  const Program_Run a_run = frame_testing::Finish_Program_Binary(a);
  EXPECT_EQ(a_run.status, 2) << "A's save was refused: " << a_run.err;
  const std::string kept_file = desktop.dir.File("Pfahl2.bak");
  const std::string a_kept = Read_All(kept_file);
  ASSERT_NE(a_kept.find("1.250000e+001"), std::string::npos) << "A's edit is kept";

  const Program_Run b_run = Terminate_At_Snapshot(b, b_dir + "/shots/0002-ende.png");
  EXPECT_EQ(b_run.status, kVukTerminatedStatus) << b_run.err;
  EXPECT_EQ(Read_All(kept_file), a_kept) << "B's kept edits overwrote A's";
  std::vector<std::string> beside;
  for (const std::string& name : testing_files::Entries(desktop.dir.path()))
    if (name.rfind("Pfahl2-2", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bak")
      beside.push_back(name);
  ASSERT_EQ(beside.size(), 1u) << "B's kept edits under a name of their own";
  EXPECT_NE(Read_All(desktop.dir.File(beside[0])).find("1.450000e+001"), std::string::npos);
  EXPECT_NE(Read_All(b_dir + "/transcript.txt").find(desktop.dir.File(beside[0])), std::string::npos)
      << "B says where its edits are";
}

// The files of the process are held to 4 MB: every list of the example is
// smaller, the scratch file of its verifications (25 MB) cannot grow. The
// calculation then fails with a box naming TEMP and the reason (its window
// asks before it is left without results); no list of the run stays,
// nothing is printed (the button waits for results), and the end's status
// says output was lost.
TEST(ProgramTest, AScratchFileThatCannotGrowFailsTheRun) {
  Desktop desktop;
  const std::string failed_run = "sheet \"Berechnung\"\nclick #200\nanswer yes\n";
  const std::string script = Bar_Button(kBerechnung) + failed_run + Bar_Button(kDruckmanager) + kEndAndSave;
  const Program_Run run = desktop.Run(script.c_str(), 4ul << 20);
  EXPECT_EQ(run.status, kVukOutputLostStatus) << run.err;
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "Eine Hilfsdatei wurde nicht geschrieben:")) << transcript;
  EXPECT_TRUE(Has(transcript, (desktop.dir.File("temp") + ": Datei zu groß").c_str())) << transcript;
  for (const char* list : {"Pfahl2_pfh.oli", "Pfahl2_ERG.OLI", "Pfahl2NWLS.OLI"})
    EXPECT_FALSE(std::filesystem::exists(desktop.dir.File(list))) << list;
  const std::string outbox = desktop.dir.File("outbox");
  EXPECT_TRUE(!std::filesystem::exists(outbox) || testing_files::Entries(outbox).empty()) << "nothing printed";
}

// TEMP and the system's temporary folder both name a missing folder: the
// scratch files of the verifications cannot be made. The calculation fails
// as with one that cannot grow: a box naming TEMP with the reason, no list
// of the run left as if valid, nothing printed, the end's status 7.
TEST(ProgramTest, AScratchFileThatCannotBeMadeFailsTheRun) {
  Desktop desktop;
  const std::string failed_run = "sheet \"Berechnung\"\nclick #200\nanswer yes\n";
  const std::string script = Bar_Button(kBerechnung) + failed_run + Bar_Button(kDruckmanager) + kEndAndSave;
  const std::string missing = desktop.dir.File("fehlt");
  const Program_Run run = frame_testing::Finish_Program_Binary(
      desktop.Start(script.c_str(), 0, "", "", "", {"TEMP=" + missing, "TMPDIR=" + missing + "2"}));
  EXPECT_EQ(run.status, kVukOutputLostStatus) << run.err;
  const std::string transcript = desktop.Transcript();
  EXPECT_TRUE(Has(transcript, "Eine Hilfsdatei wurde nicht angelegt:")) << transcript;
  EXPECT_TRUE(Has(transcript, ("TEMP " + missing + ": ").c_str())) << transcript;
  for (const char* list : {"Pfahl2_pfh.oli", "Pfahl2_ERG.OLI", "Pfahl2NWLS.OLI"})
    EXPECT_FALSE(std::filesystem::exists(desktop.dir.File(list))) << list;
  const std::string outbox = desktop.dir.File("outbox");
  EXPECT_TRUE(!std::filesystem::exists(outbox) || testing_files::Entries(outbox).empty()) << "nothing printed";
}

// A batch script that stops inside the calculation window after a failed
// run ends the program there (status 2); what the window kept to restore
// the sections goes with it, nothing is left unfreed.
TEST(ProgramTest, AScriptThatStopsInTheCalculationWindowLeavesNothingUnfreed) {
  Desktop desktop;
  const std::string script = Bar_Button(kBerechnung) + "sheet \"Berechnung\"\n";
  const std::string missing = desktop.dir.File("fehlt");
  const Program_Run run = frame_testing::Finish_Program_Binary(desktop.Start(
      script.c_str(), 0, "", "", "", {"TEMP=" + missing, "TMPDIR=" + missing, "ASAN_OPTIONS=detect_leaks=1"}));
  EXPECT_EQ(run.status, kExitUsage) << run.err;
  EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
}

// A name with a character code page 850 lacks (an en dash) is refused at the
// start with the name and the reason: it would become another component.
TEST(ProgramTest, ANameOutsideTheCodePageIsRefusedAtTheStart) {
  Desktop desktop;
  const std::set<std::string> before = testing_files::Entries(desktop.dir.path());
  const std::string name = desktop.dir.File("Pfahl\xE2\x80\x93" "2");  // UTF-8 of U+2013
  const Program_Run run = desktop.Run(kEndAndSave, 0, "", "", name);
  EXPECT_EQ(run.status, kExitUsage) << run.err;
  EXPECT_NE(run.err.find("die Bauteilkennung " + name + " " +
                         Cp850_To_Utf8("enthält Zeichen außerhalb der Codepage 850")),
            std::string::npos)
      << run.err;
  std::set<std::string> after = testing_files::Entries(desktop.dir.path());
  for (const char* run_file : {"transcript.txt", "run.script"}) after.erase(run_file);
  EXPECT_EQ(after, before) << "nothing of a component was made";
  EXPECT_EQ(Read_All(desktop.Document()), desktop.document);
}

// Links planted in the component folder under the names of its files (a
// shared folder): a calculation, a print and a save write none of their
// targets, and a dangling link as lock file creates nothing.
TEST(ProgramTest, LinksInTheComponentFolderAreNotFollowedForWriting) {
  Desktop desktop;
  testing_files::ScratchDir outside;
  std::vector<std::string> targets;
  for (const char* suffix : {"_VUK.OLI", ".HIS", "_pfh.oli", "_ERG.OLI", "-.OLI", ".cmp", "VIEW.OLI",
                             "_screen_tab.oli", "_stp.oli"}) {
    const std::string target = outside.File(std::string("ziel") + suffix);
    ASSERT_TRUE(Write_All(target, "fremd\n"));
    std::filesystem::create_symlink(target, desktop.dir.File(std::string("Pfahl2") + suffix));
    targets.push_back(target);
  }
  const std::string lock_target = outside.File("sperre");
  std::filesystem::create_symlink(lock_target, desktop.dir.File("Pfahl2-.LCK"));
  const std::string script =
      "mouse 290 300 move\nmouse 290 30 move\nmouse 290 25 move\nmouse 290 25 press\nmouse 290 25 release\n"
      "sheet \"Berechnung\"\nclick #200\n"
      "mouse 555 300 move\nmouse 555 30 move\nmouse 555 25 move\nmouse 555 25 press\nmouse 555 25 release\n" +
      std::string(kEndAndSave);
  const Program_Run run = desktop.Run(script.c_str());
  EXPECT_NE(run.status, -1) << run.err;
  for (const std::string& target : targets) EXPECT_EQ(Read_All(target), "fremd\n") << target;
  EXPECT_FALSE(std::filesystem::exists(lock_target)) << "the dangling lock link was followed";
  EXPECT_EQ(testing_files::Entries(outside.path()).size(), targets.size());
}

// A pile whose actions hold no permanent one: the calculation makes one for
// the self weight and says so in the message window, before its own window.
// The message window is there from the program's start, not only after a
// hint has opened it once.
TEST(ProgramTest, TheCalculationSaysInTheMessageWindowThatItMadeAPermanentAction) {
  std::string doc = Desktop::Example();
  const std::string permanent_g = "0x0 1 «G» 1 0\n";
  const size_t at = doc.find(permanent_g);
  ASSERT_NE(at, std::string::npos);
  doc.replace(at, permanent_g.size(), "0x1 1 «G» 1 0\n");  // G variable
  Desktop desktop(doc);
  const std::string script = Bar_Button(kBerechnung) +
                             "sheet \"Keine ständige Einwirkung\"\n"
                             "expect text \"Es wird daher eine zusätzliche Einwirkung bzw. ein Lastfall der "
                             "Einwirkungsart\"\n"
                             "click \"bestätigen\"\n"
                             "sheet \"Berechnung\"\nclick #200\n" +
                             kEndAndSave;
  // A script file is written in UTF-8, as a person writes it.
  const Program_Run run = desktop.Run(Cp850_To_Utf8(script).c_str());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string transcript = desktop.Transcript();
  const size_t window = transcript.find(Cp850_To_Utf8("sheet open: Keine ständige Einwirkung"));
  const size_t calculation = transcript.find("sheet open: Berechnung");
  EXPECT_NE(window, std::string::npos) << transcript;
  EXPECT_LT(window, calculation) << transcript;
}

}  // namespace program_test
