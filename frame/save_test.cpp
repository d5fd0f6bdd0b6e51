#include "frame/save.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/complock.h"
#include "frame/detailpt.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/mainwin.h"
#include "frame/testing/frame_testing.h"
#include "outlist/outlist.h"
#include "pfahl1/pfahl.h"
#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/oliview.h"
#include "platform/transcript.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/history.h"

namespace save_test {

using frame_testing::Bar_Button;
using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Write_All;
using testing_files::Written;

// A verification kind of the shipped definitions (DIN 1045-1 design).
constexpr int kBemessungDin = 31;

// Tuesday 5 March 2024, 14:07.
void Fix_Clock() {
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_wday = 2;
  t.tm_hour = 14;
  t.tm_min = 7;
  Set_History_Time(&t);
}

// The program with a saved document, a verification in memory and the
// component's output list.
struct Saved_Program : Started_Program {
  Saved_Program() {
    Fix_Clock();
    Nachweise* tree = New_Nachweise();
    Create_Nachweis_In(tree, 0, 1, 1, "NW 1", kBemessungDin, nullptr);
    Set_Current_Nachweise(tree);
    Write_All(File("-.OLI"), "liste\n");
    // The start values' older empirical values would stop a run with their
    // hint; it has its own test.
    Pfh_Hinweis_Flags()[12] = 0;
  }
};

// Runs call, whose calculation the engineer confirms; its run finds nothing
// to calculate. The first calculation of the actions creates the permanent
// action the pile's generated loads need, and a window says so first.
template <typename Call>
void Confirm_Calculation(Call call, bool permanent_created = true) {
  std::string script = permanent_created ? "sheet \"Keine ständige Einwirkung\"\nclick OK\n" : "";
  script += "sheet \"Berechnung\"\nclick \"bestätigen\"\nanswer yes\n";
  Start_Script(script, "calculation");
  call();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the click's release
  Finish_Script();
}

TEST(SaveTest, WritesTheDocumentWithoutVerificationsAndRecordsIt) {
  Saved_Program program;
  Save_Input_Document();
  const std::string doc = Read_All(program.File("-.INP"));
  ASSERT_FALSE(doc.empty());
  // The document's tree is empty; memory keeps its verification.
  EXPECT_EQ(Count_Nachweise(Current_Nachweise()), 1);
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  EXPECT_EQ(doc, Written([](FILE* f) { Write_Input_Document(f); }));
  EXPECT_EQ(Read_All(program.File(".HIS")), "Di 05.03.2024 (14:07) - Eingabedaten gespeichert.\n");
  EXPECT_FALSE(std::filesystem::exists(program.File("-inp.bak")));
  EXPECT_EQ(Read_All(program.File("-.OLI")), "liste\n");
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

// A detail point makes the document one line longer than the one saved.
void Add_Detail_Point() {
  Detail_Member_Point p;
  p.member = 1;
  p.s = 0.5;
  Detail_Point_Tables().members.push_back(p);
}

TEST(SaveTest, AFailedWriteKeepsDocumentAndBackupAndRecordsNothing) {
  Saved_Program program;
  ASSERT_EQ(Save_Input_Document(), 1);
  const std::string before = Read_All(program.File("-.INP"));
  Create_Nachweis_In(Current_Nachweise(), 0, 2, 2, "NW 2", kBemessungDin, nullptr);
  Add_Detail_Point();
  {
    // The disk is full past the old document's length.
    testing_files::FileSizeLimit full(before.size());
    EXPECT_EQ(Save_Input_Document(), 0);
  }
  EXPECT_EQ(Read_All(program.File("-.INP")), before);
  EXPECT_EQ(Read_All(program.File("-inp.bak")), before);
  // The full disk fails the output selection's files as well; the document's
  // box comes last.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines, std::vector<std::string>{"Schreibfehler !!!"});
  EXPECT_EQ(Read_All(program.File(".HIS")), "Di 05.03.2024 (14:07) - Eingabedaten gespeichert.\n");
  EXPECT_EQ(Count_Nachweise(Current_Nachweise()), 2);
  // No temporary file is left beside the document.
  EXPECT_EQ(testing_files::Entries(program.dir.path()).count(".Bauteil-.INP.XXXXXX"), 0u);
  for (const std::string& name : testing_files::Entries(program.dir.path()))
    EXPECT_NE(name.rfind(".Bauteil", 0), 0u) << name;
}

// A save replaces only the document this program read or saved: one put in
// its place meanwhile (restored from a backup, or saved by a second program
// after the lock file was removed) stays, and a box says so. A document
// removed is written anew, and is then the program's own.
TEST(SaveTest, ASaveReplacesOnlyTheDocumentItReadOrSaved) {
  Saved_Program program;
  ASSERT_EQ(Lock_Component(), kLock_Held);
  ASSERT_EQ(Save_Input_Document(), 1);
  const std::string other = "0 1\nfremd\n";
  ASSERT_TRUE(Write_All(program.File("-.fremd"), other));
  std::filesystem::rename(program.File("-.fremd"), program.File("-.INP"));
  EXPECT_EQ(Save_Input_Document(), 0);
  EXPECT_EQ(Read_All(program.File("-.INP")), other);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Das Eingabedokument", program.File("-.INP"),
                                      "wurde nach dem Start von einem anderen Programm ersetzt.",
                                      "Es wird nicht überschrieben."}));
  std::filesystem::remove(program.File("-.INP"));
  EXPECT_EQ(Save_Input_Document(), 1) << "removed: written anew";
  EXPECT_EQ(Save_Input_Document(), 1) << "then its own";
  EXPECT_NE(Read_All(program.File("-.INP")), other);
}

// Two programs save the same component at once, each its own state, many
// times: afterwards the document is one of the two versions whole (and so
// is the backup, when one is left), never a mix of both.
TEST(SaveTest, TwoProgramsSavingAtOnceLeaveOneWholeVersion) {
  Saved_Program program;
  ASSERT_EQ(Save_Input_Document(), 1);
  const std::string first = Read_All(program.File("-.INP"));
  Add_Detail_Point();
  const std::string second = Written([](FILE* f) { Write_Document_Copy(f); });
  Detail_Point_Tables().members.clear();
  ASSERT_NE(first, second);
  constexpr int kSaves = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      if (c == 1) Add_Detail_Point();
      int saved = 0;
      for (int i = 0; i < kSaves; ++i) saved += Save_Input_Document_Only();
      ::_exit(saved == kSaves ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save of a program was written";
  }
  const std::string doc = Read_All(program.File("-.INP"));
  EXPECT_TRUE(doc == first || doc == second) << doc.size() << " bytes, neither version";
  if (std::filesystem::exists(program.File("-inp.bak"))) {
    const std::string bak = Read_All(program.File("-inp.bak"));
    EXPECT_TRUE(bak == first || bak == second) << bak.size() << " bytes, neither version";
  }
  for (const std::string& name : testing_files::Entries(program.dir.path()))
    EXPECT_NE(name.rfind(".Bauteil", 0), 0u) << "a temporary file is left: " << name;
}

// The set-up every output-list file of the frame starts with, and the list
// itself as the output list's entry writes it (stale results: no includes).
const std::string kListHead = "#SETFLAGS\n 896\n\n#SETLAYOUT\n 4115\n\n";
std::string Stale_List() {
  const std::string list = Written([](FILE* f) { Write_Output_List(f); });
  EXPECT_EQ(list.find("#INCLUDE"), std::string::npos);
  return list;
}

TEST(SaveTest, OutputListIsRewrittenOnlyBySaveThatCalculated) {
  Saved_Program program;
  // Automatic calculation off: "-.OLI" stays, the desktop's copy is written.
  Save_Input_Document();
  EXPECT_EQ(Read_All(program.File("-.OLI")), "liste\n");
  EXPECT_EQ(Read_All(program.File("_VUK.OLI")), Stale_List());
  // On, with stale results: the calculation runs (and fails: nothing to run
  // yet), then the list is written behind the document.
  // A changed system is built anew before that calculation, and the result
  // pane is asked to show what it gave.
  Frame().auto_calc = 1;
  Frame().stale |= kStale_System;
  Main_Win().redraw = 0;
  Confirm_Calculation([] { Save_Input_Document(); });
  EXPECT_EQ(Read_All(program.File("-.OLI")), kListHead + Stale_List());
  EXPECT_EQ(Frame().stale & kStale_Results, kStale_Results);
  EXPECT_EQ(Frame().stale & kStale_System, 0);
  EXPECT_EQ(Main_Win().redraw & kRedrawResultBit, kRedrawResultBit);
  // A copy of the document (change test, backup) leaves the desktop's copy.
  std::filesystem::remove(program.File("_VUK.OLI"));
  EXPECT_EQ(Written([](FILE* f) { Write_Document_Copy(f); }), Read_All(program.File("-.INP")));
  EXPECT_FALSE(std::filesystem::exists(program.File("_VUK.OLI")));
}

TEST(SaveTest, ListsAreViewedAndPrintedThroughATemporaryCopy) {
  Saved_Program program;
  testing_files::ScratchDir box;
  testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
  View_Output_List();
  Confirm_Calculation([] { Print_Output_List_Now(); });
  View_Output_List_Now();
  EXPECT_TRUE(Transcript_Contains("VIEW: 0001_BauteilVIEW.OLI"));
  EXPECT_TRUE(Transcript_Contains("PRINT: 0002_BauteilVIEW.OLI"));
  EXPECT_TRUE(Transcript_Contains("VIEW: 0003_BauteilVIEW.OLI"));
  EXPECT_EQ(Read_All(box.File("0002_BauteilVIEW.OLI")), kListHead + Stale_List());
  EXPECT_FALSE(std::filesystem::exists(program.File("VIEW.OLI")));

  // "-.OLI" on its own: mode 0 starts a new page.
  EXPECT_EQ(Write_Output_List_File(0), 0);
  EXPECT_EQ(Read_All(program.File("-.OLI")), "#NEWPAGE\n" + kListHead + Stale_List());
  EXPECT_EQ(Write_Component_Output_List(), 0);
  EXPECT_EQ(Read_All(program.File("-.OLI")), kListHead + Stale_List());
  EXPECT_EQ(Write_View_Output_List(), 0);
  EXPECT_EQ(Read_All(program.File("VIEW.OLI")), kListHead + Stale_List());

  // A list that cannot be opened is handed to nobody.
  std::filesystem::remove(program.File("VIEW.OLI"));
  std::filesystem::create_directory(program.File("VIEW.OLI"));
  View_Output_List();
  EXPECT_FALSE(Transcript_Contains("0004_"));
  EXPECT_EQ(Open_Output_List(-1), nullptr);
}

TEST(SaveTest, ChangeTestComparesWithTheBackupCopy) {
  Saved_Program program;
  EXPECT_EQ(Document_Changed(), 1);  // no ".bak" yet
  ASSERT_EQ(Write_Document_Backup(), 0);
  EXPECT_EQ(Document_Changed(), 0);
  const std::string bak = Read_All(program.File(".bak"));
  ASSERT_TRUE(Write_All(program.File(".bak"), bak + "1\n"));
  EXPECT_EQ(Document_Changed(), 1);
  ASSERT_TRUE(Write_All(program.File(".bak"), bak.substr(0, bak.size() - 1)));
  EXPECT_EQ(Document_Changed(), 1);
  Remove_Document_Backup();
  EXPECT_FALSE(std::filesystem::exists(program.File(".bak")));
}

// The end sheet under a script; the status of the end, -1 when it returned.
int End_With(const char* script) {
  Init_Prop_Sheets();
  Start_Script(script);
  int status = -1;
  try {
    End_Program();
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  return status;
}

// A save that fails at the end keeps the program open: the edits stand in
// the backup ".bak", a box says so, and the question comes again.
TEST(EndTest, AFailedSaveAtTheEndKeepsTheEditsAndAsksAgain) {
  Saved_Program program;
  Add_Detail_Point();
  const std::string edits = Written([](FILE* f) { Write_Input_Document(f); });
  // Nothing can be renamed over the document.
  std::filesystem::create_directories(program.File("-.INP") + "/belegt");
  EXPECT_EQ(End_With("click OK\nsheet \"BEARBEITUNG BEENDEN\"\nclick \"abbrechen\"\n"), -1)
      << "the program goes on after the cancelled second question";
  EXPECT_TRUE(std::filesystem::is_directory(program.File("-.INP")));
  EXPECT_EQ(Read_All(program.File(".bak")), edits);
  ASSERT_EQ(Shown_Message_Boxes().size(), 2u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0), "Schreibfehler !!!");
  EXPECT_EQ(Shown_Message_Boxes()[1].lines,
            (std::vector<std::string>{"Die Eingabedatei wurde nicht gespeichert.", "Die Eingaben stehen in",
                                      program.File(".bak")}));

  // Where the backup cannot be written either, the edits go into TEMP; the
  // answer "no" then ends without saving.
  std::filesystem::remove(program.File(".bak"));
  std::filesystem::create_directory(program.File(".bak"));
  EXPECT_EQ(End_With("click OK\nsheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n"), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 4u);
  const std::vector<std::string>& kept = Shown_Message_Boxes()[3].lines;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[2].rfind(program.dir.path() + "/VUK", 0), 0u) << kept[2];
  EXPECT_EQ(Read_All(kept[2]), edits);

  // With the way free, asked again, it saves and ends (the document stores
  // no verifications).
  std::filesystem::remove_all(program.File("-.INP"));
  EXPECT_EQ(End_With("click OK\n"), 0);
  EXPECT_EQ(Read_All(program.File("-.INP")), Written([](FILE* f) { Write_Document_Copy(f); }));
}

// The document never takes a number that is not finite, which its reader
// refuses: the save at the end is refused with a box naming the chapter,
// the record and the line, the edits stay in ".bak" as after any refused
// save (every byte, for a hand to mend), and the document stays as saved.
TEST(EndTest, ANumberThatIsNotFiniteIsNeverSaved) {
  Saved_Program program;
  ASSERT_EQ(Save_Input_Document(), 1);
  const std::string saved = Read_All(program.File("-.INP"));
  Current_Pfahl()->specific_weight = std::numeric_limits<double>::infinity();
  EXPECT_EQ(End_With("click OK\nsheet \"BEARBEITUNG BEENDEN\"\nclick \"abbrechen\"\n"), -1);
  EXPECT_EQ(Read_All(program.File("-.INP")), saved);
  ASSERT_EQ(Shown_Message_Boxes().size(), 3u);
  const std::vector<std::string>& refused = Shown_Message_Boxes()[0].lines;
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0], "Schreibfehler [globale Daten, PFAHL] !!!");
  int line = 0;
  char word[16] = {};
  ASSERT_EQ(std::sscanf(refused[1].c_str(), "Zeile %d: «%15[^»]» ist keine endliche Zahl", &line, word), 2)
      << refused[1];
  EXPECT_STREQ(word, "inf");
  EXPECT_EQ(Shown_Message_Boxes()[1].lines, std::vector<std::string>{"Schreibfehler !!!"});
  EXPECT_EQ(Shown_Message_Boxes()[2].lines.at(0), "Die Eingabedatei wurde nicht gespeichert.");
  // The box's line of the kept edits holds the word.
  std::istringstream kept(Read_All(program.File(".bak")));
  std::string text;
  for (int i = 0; i < line; ++i) std::getline(kept, text);
  EXPECT_NE((" " + text + " ").find(" inf "), std::string::npos) << "line " << line << ": " << text;
}

// Only a number decides: a name that reads like one not finite is saved as
// any other name.
TEST(EndTest, ANameThatReadsInfOrNanIsSaved) {
  for (const char* name : {"inf", "nan", "-nan"}) {
    SCOPED_TRACE(name);
    Saved_Program program;
    PfhStahlProfil& profile = Current_Pfahl()->steel_section;
    std::snprintf(profile.profile_name, sizeof profile.profile_name, "%s", name);
    EXPECT_EQ(End_With("click OK\n"), 0);
    EXPECT_TRUE(Shown_Message_Boxes().empty());
    const std::string saved = Read_All(program.File("-.INP"));
    EXPECT_NE(saved.find(std::string(" ") + name + " "), std::string::npos);
    Free_Nachweise(Set_Current_Nachweise(nullptr));
  }
}

// The names in the folder that begin with prefix.
std::vector<std::string> Entries_Beginning(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& name : testing_files::Entries(dir))
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  return out;
}

bool Has_Line(const std::string& line) {
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    for (const std::string& l : box.lines)
      if (l == line) return true;
  return false;
}

// A full disk at the end: the backup named as holding the edits is whole or
// not there, never cut short. With the folder full the edits go whole into
// TEMP; with nothing writable the box says so and the question comes again.
TEST(EndTest, AFullDiskAtTheEndNeverLeavesABackupCutShort) {
  Saved_Program program;
  Add_Detail_Point();
  const std::string edits = Written([](FILE* f) { Write_Input_Document(f); });
  ASSERT_GT(edits.size(), 2000u);
  ASSERT_TRUE(Write_All(program.File(".bak"), "frühere Sicherung\n"));
  testing_files::ScratchDir temp;
  testing_files::EnvGuard temp_env("TEMP", temp.path().c_str());
  // Every file of the component takes 1000 bytes, then the disk is full.
  Vuk_Set_File_Fault({program.File(""), 1000});
  EXPECT_EQ(End_With("click OK\nsheet \"BEARBEITUNG BEENDEN\"\nclick \"abbrechen\"\n"), -1);
  EXPECT_EQ(Read_All(program.File(".bak")), "frühere Sicherung\n") << "the old backup stays whole";
  EXPECT_FALSE(std::filesystem::exists(program.File("-.INP")));
  const std::vector<std::string>& kept = Shown_Message_Boxes().back().lines;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1], "Die Eingaben stehen in");
  EXPECT_EQ(kept[2].rfind(temp.path() + "/VUK", 0), 0u) << kept[2];
  EXPECT_EQ(Read_All(kept[2]), edits);
  EXPECT_EQ(Entries_Beginning(program.dir.path(), ".Bauteil"), std::vector<std::string>{}) << "no temporary file left";

  // Nothing can be written anywhere: said so, and asked again.
  Vuk_Set_File_Fault({"/", 0});
  EXPECT_EQ(End_With("click OK\nsheet \"BEARBEITUNG BEENDEN\"\nclick \"abbrechen\"\n"), -1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Die Eingabedatei wurde nicht gespeichert.",
                                      "Die Eingaben konnten nirgends gesichert werden."}));
  EXPECT_EQ(Read_All(program.File(".bak")), "frühere Sicherung\n");
  EXPECT_EQ(Entries_Beginning(temp.path(), "VUK").size(), 1u) << "only the first kept copy";
  Vuk_Set_File_Fault({});
}

// A print into a full outbox: each file that did not arrive is named with
// its reason, and the end's status says output was lost.
TEST(EndTest, AListThatDoesNotArriveIsNamedAndTheEndSaysSo) {
  struct Case {
    const char* name;
    const char* part;  // of the path that fails
    const char* lost;  // ends the line naming it
  } cases[] = {{"the list itself", "0001_BauteilVIEW.OLI", "0001_BauteilVIEW.OLI: kein Platz mehr auf dem Datenträger"},
               {"its PDF", ".pdf", "0001_BauteilVIEW.pdf: kein Platz mehr auf dem Datenträger"}};
  for (const Case& c : cases) {
    Saved_Program program;
    testing_files::ScratchDir box;
    testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
    Vuk_Set_File_Fault({c.part, 0});
    // The actions outlive the program: only the first print creates the
    // permanent action.
    Confirm_Calculation([] { Print_Output_List_Now(); }, &c == &cases[0]);
    Vuk_Set_File_Fault({});
    ASSERT_FALSE(Shown_Message_Boxes().empty()) << c.name;
    const std::vector<std::string>& lines = Shown_Message_Boxes().back().lines;
    ASSERT_EQ(lines.size(), 3u) << c.name;
    EXPECT_EQ(lines[0], "Die Druckliste wurde nicht vollständig gedruckt.") << c.name;
    EXPECT_EQ(lines[2], box.path() + "/" + c.lost) << c.name;
    EXPECT_TRUE(Vuk_Output_Lost()) << c.name;
    EXPECT_EQ(End_With("click OK\n"), kVukOutputLostStatus) << c.name;
    Free_Nachweise(Set_Current_Nachweise(nullptr));  // the calculation's tree
  }
  // The list could not be written beside the document: nothing is handed over.
  Saved_Program program;
  testing_files::ScratchDir box;
  testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
  Vuk_Set_File_Fault({"VIEW.OLI", 0});
  View_Output_List();
  Vuk_Set_File_Fault({});
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Die Druckliste wurde nicht geschrieben:",
                                      program.File("VIEW.OLI") + ": kein Platz mehr auf dem Datenträger"}));
  EXPECT_EQ(testing_files::Entries(box.path()).size(), 0u);
  EXPECT_EQ(End_With("click OK\n"), kVukOutputLostStatus);
}

// Edits kept by a signal or a failed save (".bak") younger than the
// document are offered at the next start; the window's working copy never
// writes over them.
TEST(KeptEditsTest, AStartOffersEditsYoungerThanTheDocument) {
  Started_Program program;
  const double saved = Current_Pfahl()->shaft_diameter;
  const std::string document = Written([](FILE* f) { Write_Input_Document(f); });
  Current_Pfahl()->shaft_diameter = saved + 0.15;
  const std::string kept = Written([](FILE* f) { Write_Input_Document(f); });
  Current_Pfahl()->shaft_diameter = saved;
  const auto Place = [&](const std::string& name, const std::string& bytes, int age_s) {
    ASSERT_TRUE(Write_All(name, bytes));
    std::filesystem::last_write_time(name, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age_s));
  };
  const auto Asked = [] {
    for (const Shown_Message_Box& box : Shown_Message_Boxes())
      if (box.kind == "question" && box.title == "Ungesicherte Änderungen") return true;
    return false;
  };
  Place(program.File("-.INP"), document, 120);
  Place(program.File(".bak"), kept, 60);

  // Yes: the edits are the program's data; the document stays until a save.
  ASSERT_EQ(frame_testing::Run_Program(program, "answer yes\nclose\nanswer yes\n"), 0);
  EXPECT_TRUE(Asked());
  EXPECT_TRUE(Has_Line(program.File(".bak")));
  EXPECT_DOUBLE_EQ(Current_Pfahl()->shaft_diameter, saved + 0.15);
  EXPECT_EQ(Read_All(program.File("-.INP")), document);
  EXPECT_EQ(Read_All(program.File(".bak")), kept) << "the working copy wrote elsewhere";

  // No: the document holds, the edits move aside and stay.
  ASSERT_EQ(frame_testing::Run_Program(program, "answer no\nclose\nanswer yes\n"), 0);
  EXPECT_TRUE(Asked());
  EXPECT_DOUBLE_EQ(Current_Pfahl()->shaft_diameter, saved);
  EXPECT_FALSE(std::filesystem::exists(program.File(".bak")));
  const std::vector<std::string> aside = Entries_Beginning(program.dir.path(), "Bauteil-2");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].size(), std::string("Bauteil-20240305-140700.bak").size()) << aside[0];
  EXPECT_EQ(Read_All(program.dir.File(aside[0])), kept);
  EXPECT_TRUE(Has_Line(program.dir.File(aside[0])));

  // The same bytes as the document: nothing is asked.
  Place(program.File(".bak"), document, 60);
  ASSERT_EQ(frame_testing::Run_Program(program, "close\nanswer yes\n"), 0);
  EXPECT_FALSE(Asked());
  EXPECT_TRUE(std::filesystem::exists(program.File(".bak")));
}

// Kept edits are offered whatever the times: a document newer than them
// need not hold them (copied back, restored from a backup). The question
// says which is newer.
TEST(KeptEditsTest, TheQuestionSaysWhetherTheEditsAreYoungerOrOlder) {
  struct Case {
    const char* name;
    int kept_age, document_age;  // seconds before now
    const char* line;            // the question's second line; %s the document's time
  } cases[] = {
      {"younger", 60, 120, "jünger als das Eingabedokument, stehen in"},
      {"older", 180, 60, "älter als das Eingabedokument vom %s, stehen in"},
      {"as old", 60, 60, "so alt wie das Eingabedokument, stehen in"},
  };
  for (const Case& c : cases) {
    Started_Program program;
    const std::string document = Written([](FILE* f) { Write_Input_Document(f); });
    Current_Pfahl()->shaft_diameter += 0.15;
    const std::string kept = Written([](FILE* f) { Write_Input_Document(f); });
    const auto now = std::filesystem::file_time_type::clock::now();
    ASSERT_TRUE(Write_All(program.File("-.INP"), document));
    ASSERT_TRUE(Write_All(program.File(".bak"), kept));
    std::filesystem::last_write_time(program.File("-.INP"), now - std::chrono::seconds(c.document_age));
    std::filesystem::last_write_time(program.File(".bak"), now - std::chrono::seconds(c.kept_age));
    struct stat st;
    ASSERT_EQ(::stat(program.File("-.INP").c_str(), &st), 0);
    char when[32];
    struct tm local;
    std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", localtime_r(&st.st_mtime, &local));
    std::string line = c.line;
    if (const size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, when);

    ASSERT_EQ(frame_testing::Run_Program(program, "answer no\nclose\nanswer yes\n"), 0) << c.name;
    const Shown_Message_Box* question = nullptr;
    for (const Shown_Message_Box& box : Shown_Message_Boxes())
      if (box.kind == "question" && box.title == "Ungesicherte Änderungen") question = &box;
    ASSERT_NE(question, nullptr) << c.name << ": not offered";
    ASSERT_GE(question->lines.size(), 2u) << c.name;
    EXPECT_EQ(question->lines[1], line) << c.name;
    const std::vector<std::string> aside = Entries_Beginning(program.dir.path(), "Bauteil-2");
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_EQ(Read_All(program.dir.File(aside[0])), kept) << c.name << ": declined, set aside";
  }
}

// A calculation whose pile list is cut by a full disk, printed: a box names
// the file and the reason, nothing goes to the printer, the cut file does not
// stay, and the end's status says output was lost.
TEST(EndTest, APileListCutShortIsNamedAndNotPrinted) {
  Started_Program program;
  ASSERT_TRUE(Write_All(program.File("-.INP"), testing_files::Source_File("examples/Pfahl2-.INP")));
  testing_files::ScratchDir box;
  testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
  // The disk takes 10 000 bytes of the list.
  const int status = frame_testing::Run_Program(
      program,
      "mouse 290 300 move\nmouse 290 30 move\nmouse 290 25 move\nmouse 290 25 press\nmouse 290 25 release\n"
      "sheet \"Berechnung\"\nclick #200\n"
      "mouse 555 300 move\nmouse 555 30 move\nmouse 555 25 move\nmouse 555 25 press\nmouse 555 25 release\n"
      "mouse 625 300 move\nmouse 625 30 move\nmouse 625 25 move\nmouse 625 25 press\nmouse 625 25 release\n"
      "sheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n",
      nullptr, [] { Vuk_Set_File_Fault({"Bauteil_pfh.oli", 10000}); });
  Vuk_Set_File_Fault({});
  EXPECT_EQ(status, kVukOutputLostStatus);
  bool named = false;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    named = named || b.lines == std::vector<std::string>{"Die Druckliste wurde nicht geschrieben:",
                                                         program.File("_pfh.oli") + ": kein Platz mehr auf dem Datenträger"};
  EXPECT_TRUE(named);
  EXPECT_FALSE(std::filesystem::exists(program.File("_pfh.oli"))) << "no cut list stays: " << Read_All(program.File("_pfh.oli")).size();
  EXPECT_EQ(testing_files::Entries(box.path()).size(), 0u) << "nothing printed";
}

// A whole pile list and result file of an earlier calculation, then a
// calculation whose list the disk cuts short: the earlier list stays as it
// was (the new one is written beside it and would replace it only whole),
// nothing of the cut one is left, and the end's status says output was lost.
TEST(EndTest, APileListCutShortLeavesTheWholeOneBeforeIt) {
  struct Case {
    const char* suffix;
    void (*fault)();
  };
  const Case cases[] = {{"_pfh.oli", [] { Vuk_Set_File_Fault({"Bauteil_pfh.oli", 10000}); }},
                        {"_ERG.OLI", [] { Vuk_Set_File_Fault({"Bauteil_ERG.OLI", 10000}); }}};
  for (const auto& [suffix, fault] : cases) {
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), testing_files::Source_File("examples/Pfahl2-.INP")));
    // The verification kinds and the result file's table formats; the
    // print writes the result file.
    ASSERT_TRUE(Write_All(program.dir.File("MORA.def"), testing_files::Source_File("nachweise/data/nachweis-sample.def")));
    ASSERT_TRUE(Write_All(program.dir.File("BEXATAB.DEF"), testing_files::Source_File("resview/data/BEXATAB.DEF")));
    testing_files::ScratchDir box;
    testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
    const std::string script =
        "mouse 290 300 move\nmouse 290 30 move\nmouse 290 25 move\nmouse 290 25 press\nmouse 290 25 release\n"
        "sheet \"Berechnung\"\nclick #200\n"
        "mouse 555 300 move\nmouse 555 30 move\nmouse 555 25 move\nmouse 555 25 press\nmouse 555 25 release\n"
        "mouse 625 300 move\nmouse 625 30 move\nmouse 625 25 move\nmouse 625 25 press\nmouse 625 25 release\n"
        "sheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n";
    ASSERT_EQ(frame_testing::Run_Program(program, script), 0) << suffix;
    const std::string whole = Read_All(program.File(suffix));
    ASSERT_GT(whole.size(), 20000u) << suffix;

    const int status = frame_testing::Run_Program(program, script, nullptr, fault);
    Vuk_Set_File_Fault({});
    EXPECT_EQ(status, kVukOutputLostStatus) << suffix;
    EXPECT_EQ(Read_All(program.File(suffix)), whole) << suffix << ": the whole list was replaced";
    EXPECT_EQ(Entries_Beginning(program.dir.path(), std::string(".Bauteil") + suffix), std::vector<std::string>{})
        << suffix << ": the cut list was left beside it";
  }
}

// Edits kept twice within the same second and set aside twice: the second
// gets a counter in its name, and neither overwrites the other.
TEST(KeptEditsTest, EditsKeptInTheSameSecondAreSetAsideSideBySide) {
  Started_Program program;
  const std::string document = Written([](FILE* f) { Write_Input_Document(f); });
  const auto when = std::filesystem::file_time_type::clock::now();
  ASSERT_TRUE(Write_All(program.File("-.INP"), document));
  std::filesystem::last_write_time(program.File("-.INP"), when - std::chrono::seconds(120));
  std::vector<std::string> kept;
  for (int i = 0; i < 2; ++i) {
    // Two different kept states: the document with blank lines after it.
    const std::string edits = document + (i == 0 ? "\n" : "\n\n");
    ASSERT_TRUE(Write_All(program.File(".bak"), edits));
    std::filesystem::last_write_time(program.File(".bak"), when);
    ASSERT_EQ(frame_testing::Run_Program(program, "answer no\nclose\nanswer yes\n"), 0) << i;
    EXPECT_FALSE(std::filesystem::exists(program.File(".bak"))) << i << ": set aside";
    kept.push_back(edits);
  }
  const std::vector<std::string> aside = Entries_Beginning(program.dir.path(), "Bauteil-2");
  ASSERT_EQ(aside.size(), 2u);
  const std::string first = aside[0].size() < aside[1].size() ? aside[0] : aside[1];
  const std::string second = aside[0].size() < aside[1].size() ? aside[1] : aside[0];
  EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.bak");
  EXPECT_EQ(Read_All(program.dir.File(first)), kept[0]);
  EXPECT_EQ(Read_All(program.dir.File(second)), kept[1]);
}

// The bundled examples opened and saved at "Ende" without an edit are the
// same bytes: what the program makes of a document on its way (the
// reinforcement's positions after reading, a permanent action's subclass)
// stands in them already, so the change test finds nothing unsaved.
TEST(EndTest, AnUntouchedExampleSavesByteIdentical) {
  const std::string at_end =
      "mouse 625 300 move\nmouse 625 30 move\nmouse 625 25 move\nmouse 625 25 press\nmouse 625 25 release\n"
      "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
  for (const char* example : {"examples/Pfahl2-.INP", "examples/Stahl1-.INP"}) {
    Started_Program program;
    const std::string bytes = testing_files::Source_File(example);
    ASSERT_FALSE(bytes.empty()) << example;
    ASSERT_TRUE(Write_All(program.File("-.INP"), bytes));
    ASSERT_EQ(frame_testing::Run_Program(program, at_end), 0) << example;
    EXPECT_TRUE(std::filesystem::exists(program.File(".HIS"))) << example << ": saved";
    EXPECT_EQ(Read_All(program.File("-.INP")), bytes) << example;
  }
}

// A finite number beyond any pile typed into a geometry field used to
// leave "inf" and "nan" in the saved document, which then no longer
// opened: now the field clamps it, and the document saved at the end opens.
TEST(EndTest, AHugeNumberTypedIntoAFieldSavesADocumentThatOpens) {
  const struct {
    const char* name;
    const char* edit;
  } cases[] = {
      {"foot 1e200", "set \"Fuß\" 1e200\n"},
      {"length 1e308", "set \"l\" 1e308\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), testing_files::Source_File("examples/Pfahl2-.INP")));
    const std::string script = Bar_Button(94) + "sheet \"Pfahlgeometrie\"\n" + c.edit + "click \"bestätigen\"\n" +
                               Bar_Button(625) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
    ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
    const std::string saved = Read_All(program.File("-.INP"));
    Free_All_Abschnitte();
    Reset_All_State();
    Started_Program again;
    ASSERT_TRUE(Write_All(again.File("-.INP"), saved));
    EXPECT_EQ(Load_Input_Document(), 1);
    EXPECT_TRUE(Shown_Message_Boxes().empty()) << Shown_Message_Boxes()[0].lines.at(0);
  }
}

// The first line in which two documents differ, with its number; "" when
// they are the same.
std::string First_Difference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(sa, la)), more_b = static_cast<bool>(std::getline(sb, lb));
    if (!more_a && !more_b) return "";
    if (more_a != more_b || la != lb)
      return Vuk_Format("line %d: \"%s\" became \"%s\"", line, Cp850_To_Utf8(la.substr(0, 80)).c_str(),
                        Cp850_To_Utf8(lb.substr(0, 80)).c_str());
  }
}

// Every dialog of the pile's input bar confirmed without a change leaves
// the document as saved without it: what a dialog derives (the beam's
// bedding and section, the E-modulus, the design options) follows its
// sources, not each confirm. On both examples, on a new pile from the
// template, whose input bar offers the load dialogs only with load cases,
// on a document edited by hand and on one the program saved after edits;
// looking at a page is no change either. A change still reaches the
// document with what is derived from it.
// Confirming the hint that the head displacement allowed exceeds what the
// bedding modulus E_s/D presumes.
constexpr const char* kBeddingHint = "sheet \"Hinweis auf DIN 1054:2010-12, Abschnitt 7.7.3 A(3)\"\nclick \"bestätigen\"\n";

TEST(EndTest, AnInputDialogChangesTheDocumentOnlyWithTheInput) {
  const std::string at_end = Bar_Button(625) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
  constexpr const char* kExample = "examples/Pfahl2-.INP";
  constexpr const char* kSteel = "examples/Stahl1-.INP";
  constexpr const char* kNewPile = "";
  // The example with states no dialog writes, each read as its dialog sets
  // it: an inclined driven pile loaded transversely, spatial, with torsion;
  // a vertical driven pile off the origin; a bored pile with torsion in the
  // plane and a constant water level with a lowest level 5 m below it; a
  // spatial bored pile loaded along its axis, with torsion.
  constexpr const char* kInclined = "inclined";
  constexpr const char* kOffOrigin = "off the origin";
  constexpr const char* kPlaneTorsion = "torsion in the plane";
  constexpr const char* kAxialSpatial = "axial, spatial";
  // A bored pile whose sleeve's distance and length along the axis (1 m
  // and 2 m from its levels) are written 5 m; a micropile with a widened
  // foot narrower than its shaft and a sleeve.
  constexpr const char* kSleeve = "sleeve";
  constexpr const char* kMicropile = "micropile";
  // A fill of no height and a fluctuating level without range, as a
  // document of a program that kept them may hold.
  constexpr const char* kNoHeights = "no heights";
  // The example with its numbers written by hand, short and without
  // exponents; the example as the program saved it after a sleeve was
  // chosen and the summary switched off.
  constexpr const char* kByHand = "edited by hand";
  constexpr const char* kSavedAfterEdits = "saved after edits";
  // The factor dialog of "Bemessung" (of the pile's edition), confirmed
  // after both of its pages.
  constexpr const char* kFactors =
      "tab \"Bemessung\"\nclick \"Sicherheitsbeiwerte editieren\"\n"
      "tab \"Widerstand\"\nclick \"bestätigen\"\nsheet \"Allgemeine Einstellungen\"\n";
  std::map<std::string, std::string> texts = {{kExample, testing_files::Source_File(kExample)},
                                              {kSteel, testing_files::Source_File(kSteel)},
                                              {kNewPile, ""}};
  const auto derived = [&](std::vector<std::pair<std::string, std::string>> edits) {
    std::string text = texts[kExample];
    for (const auto& [from, to] : edits) {
      const size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  };
  const std::string plane = "\n 1  1  1  0  2  1  8  3.000000e+007  0  0 \n";
  const std::string spatial = "\n 1  1  1  0  2  1  8  3.000000e+007  1  0 \n";
  const std::string vertical = "\n 0  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000 ";
  const std::string bored = " 2.100000e+001  0  0  2  0 \n 1  0 \n";
  texts[kInclined] = derived({{plane, spatial},
                              {vertical, "\n 1  0.000000e+000  0.000000e+000  0.000000e+000  2.000000e+000  0.000000e+000 "},
                              {bored, " 2.100000e+001  1  0  2  0 \n 1  1 \n"}});
  texts[kOffOrigin] =
      derived({{vertical, "\n 0  1.500000e+000  -5.000000e-001  0.000000e+000  1.500000e+000  -5.000000e-001 "},
               {bored, " 2.100000e+001  1  0  2  0 \n 1  0 \n"}});
  texts[kPlaneTorsion] = derived({{bored, " 2.100000e+001  0  0  2  0 \n 1  1 \n"},
                                  {" 0  1.000000e+002  1.000000e+002  1 \n", " 0  1.000000e+002  1.050000e+002  1 \n"}});
  texts[kAxialSpatial] = derived({{plane, spatial}, {bored, " 2.100000e+001  0  0  2  0 \n 0  1 \n"}});
  texts[kByHand] = texts[kExample];
  for (const auto& [from, to] : {std::pair<std::string, std::string>{" 8.800000e-001 ", " 0.88 "},
                                 {" 2.000000e+001 ", " 20 "},
                                 {" 7.850000e+001 ", " 78.5 "},
                                 {" 3.000000e+007 ", " 30000000 "}}) {
    for (size_t at = texts[kByHand].find(from); at != std::string::npos; at = texts[kByHand].find(from, at + 1))
      texts[kByHand].replace(at, from.size(), to);
  }
  ASSERT_NE(texts[kByHand], texts[kExample]);
  {
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), texts[kExample]));
    ASSERT_EQ(frame_testing::Run_Program(
                  program, Bar_Button(94) + "sheet \"Pfahlgeometrie\"\nclick \"mit Schutzhülse\"\nclick \"bestätigen\"\n" +
                               Bar_Button(22) +
                               "sheet \"Allgemeine Einstellungen\"\ntab \"Druckliste\"\n"
                               "check \"Zusammenfassung\" off\nclick \"bestätigen\"\n" +
                               at_end),
              0);
    texts[kSavedAfterEdits] = Read_All(program.File("-.INP"));
    ASSERT_NE(texts[kSavedAfterEdits], texts[kExample]);
  }
  texts[kNoHeights] = derived({{"\n 0  0.000000e+000  1.900000e+001  0  1.000000e+002  1.000000e+002  1 \n",
                                "\n 1  0.000000e+000  1.900000e+001  1  1.000000e+002  1.000000e+002  1 \n"}});
  const std::string shaft = " 0  8.800000e-001  0  0  1.000000e+000  1.400000e+000  0  1.000000e+000  2.000000e+000  "
                            "1.000000e+000  1.000000e+000 ";
  texts[kSleeve] = derived({{shaft, " 0  8.800000e-001  0  0  1.000000e+000  1.400000e+000  1  1.000000e+000  "
                                    "3.000000e+000  5.000000e+000  5.000000e+000 "}});
  texts[kMicropile] = derived({{bored, " 2.100000e+001  2  0  2  0 \n 0  0 \n"},
                               {shaft, " 0  3.000000e-001  0  1  1.000000e+000  2.000000e-001  1  1.000000e+000  "
                                       "2.000000e+000  1.000000e+000  1.000000e+000 "}});
  struct Case {
    const char* name;
    const char* document;
    int x;  // of the dialog's button
    const char* sheet;
    const char* edit;
    const char* confirm;
    const char* changed;  // a line of the changed document; null: unchanged
  };
  const Case cases[] = {
      {"allgemeine Einstellungen", kExample, 22, "Allgemeine Einstellungen", "", "bestätigen", nullptr},
      {"Boden", kExample, 58, "Boden", "", "bestätigen", nullptr},
      {"Pfahlgeometrie", kExample, 94, "Pfahlgeometrie", "", "bestätigen", nullptr},
      {"Einwirkungen bearbeiten", kExample, 130, "Verwaltung der Einwirkungen", "", "Bearbeitung beenden", nullptr},
      {"Belastung", kExample, 166, "Belastung", "", "bestätigen", nullptr},
      {"Nachweiseparameter", kExample, 202, "Nachweisoptionen", "", "bestätigen", nullptr},
      {"Boden, every page looked at", kExample, 58, "Boden",
       "tab \"Allgemein\"\ntab \"axialer Widerstand\"\ntab \"E-Modul und Bettung\"\ntab \"Erdwiderstand\"\n",
       "bestätigen", nullptr},
      {"allgemeine Einstellungen of the steel pile", kSteel, 22, "Allgemeine Einstellungen", "", "bestätigen",
       nullptr},
      {"the DIN 1054 factors, both pages looked at", kExample, 22, "Allgemeine Einstellungen", kFactors, "bestätigen",
       nullptr},
      {"the DIN 1054 factors of the steel pile", kSteel, 22, "Allgemeine Einstellungen", kFactors, "bestätigen",
       nullptr},
      {"the DIN 1054 factors of a new pile", kNewPile, 22, "Allgemeine Einstellungen", kFactors, "bestätigen",
       nullptr},
      {"allgemeine Einstellungen of the steel pile, every page looked at", kSteel, 22, "Allgemeine Einstellungen",
       "tab \"Bemessung\"\ntab \"Systemdarst.\"\ntab \"Hinweise\"\ntab \"Druckliste\"\n", "bestätigen", nullptr},
      {"Boden of the steel pile", kSteel, 58, "Boden", "", "bestätigen", nullptr},
      {"Boden of the steel pile, its axial resistance looked at", kSteel, 58, "Boden",
       "tab \"axialer Widerstand\"\nexpect text \"EA-Pfähle 2012\"\n", "bestätigen", nullptr},
      {"Pfahlgeometrie of the steel pile", kSteel, 94, "Pfahlgeometrie", "", "bestätigen", nullptr},
      {"Einwirkungen bearbeiten of the steel pile", kSteel, 130, "Verwaltung der Einwirkungen", "",
       "Bearbeitung beenden", nullptr},
      {"Belastung of the steel pile", kSteel, 166, "Belastung", "", "bestätigen", nullptr},
      {"Nachweiseparameter of the steel pile", kSteel, 202, "Nachweisoptionen", "", "bestätigen", nullptr},
      {"allgemeine Einstellungen of a new pile", kNewPile, 22, "Allgemeine Einstellungen", "", "bestätigen", nullptr},
      {"Boden of a new pile", kNewPile, 58, "Boden", "", "bestätigen", nullptr},
      {"Pfahlgeometrie of a new pile", kNewPile, 94, "Pfahlgeometrie", "", "bestätigen", nullptr},
      {"Nachweiseparameter of a new pile", kNewPile, 202, "Nachweisoptionen", "", "bestätigen", nullptr},
      {"allgemeine Einstellungen of an inclined pile loaded transversely", kInclined, 22, "Allgemeine Einstellungen",
       "", "bestätigen", nullptr},
      {"allgemeine Einstellungen of a vertical driven pile off the origin", kOffOrigin, 22,
       "Allgemeine Einstellungen", "", "bestätigen", nullptr},
      {"allgemeine Einstellungen of a pile with torsion in the plane", kPlaneTorsion, 22, "Allgemeine Einstellungen",
       "", "bestätigen", nullptr},
      {"Boden of a constant water level with a lowest level", kPlaneTorsion, 58, "Boden", "", "bestätigen", nullptr},
      {"allgemeine Einstellungen of a spatial pile loaded along its axis", kAxialSpatial, 22,
       "Allgemeine Einstellungen", "", "bestätigen", nullptr},
      {"Pfahlgeometrie of a bored pile with a sleeve", kSleeve, 94, "Pfahlgeometrie", "", "bestätigen", nullptr},
      {"Pfahlgeometrie of a micropile with a widened foot", kMicropile, 94, "Pfahlgeometrie", "", "bestätigen",
       nullptr},
      {"allgemeine Einstellungen of a document edited by hand", kByHand, 22, "Allgemeine Einstellungen", "",
       "bestätigen", nullptr},
      {"Pfahlgeometrie of a document edited by hand", kByHand, 94, "Pfahlgeometrie", "", "bestätigen", nullptr},
      {"Belastung of a document edited by hand", kByHand, 166, "Belastung", "", "bestätigen", nullptr},
      {"Nachweiseparameter of a document edited by hand", kByHand, 202, "Nachweisoptionen", "", "bestätigen",
       nullptr},
      {"allgemeine Einstellungen of a document saved after edits", kSavedAfterEdits, 22,
       "Allgemeine Einstellungen", "", "bestätigen", nullptr},
      {"Pfahlgeometrie of a document saved after edits", kSavedAfterEdits, 94, "Pfahlgeometrie", "", "bestätigen",
       nullptr},
      {"Belastung of a document saved after edits", kSavedAfterEdits, 166, "Belastung", "", "bestätigen", nullptr},
      {"Nachweiseparameter of a document saved after edits", kSavedAfterEdits, 202, "Nachweisoptionen", "",
       "bestätigen", nullptr},
      // 12 m bedded in pieces of min(0.1 L, 0.2 m) = 0.2 m against x and y:
      // 2 x 60 items.
      {"Pfahlgeometrie, 12 m long", kExample, 94, "Pfahlgeometrie", "set \"l\" 12\n", "bestätigen", "1 0 120"},
      {"Nachweiseparameter, the edge distance 6 cm", kExample, 202, "Nachweisoptionen",
       "set \"Stahlrandabstand\" 6\n", "bestätigen", " 6.000000e-002  2.000000e-002 "},
      // Chosen without their heights, the fill and the fluctuation are
      // switched off again on leaving the first page.
      {"Boden, a fill and a fluctuation without heights", kExample, 58, "Boden",
       "click \"mit Aufschüttung\"\nclick \"Schwankung\"\n", "bestätigen", nullptr},
      {"Boden of a fill and a fluctuation without heights", kNoHeights, 58, "Boden", "", "bestätigen", nullptr},
  };
  // The documents as saved without a dialog.
  std::map<std::string, std::string> saved;
  for (const char* document : {kExample, kSteel, kNewPile, kInclined, kOffOrigin, kPlaneTorsion, kAxialSpatial,
                               kSleeve, kMicropile, kNoHeights, kByHand, kSavedAfterEdits}) {
    const std::string& text = texts[document];
    Started_Program program;
    if (!text.empty()) ASSERT_TRUE(Write_All(program.File("-.INP"), text));
    ASSERT_EQ(frame_testing::Run_Program(program, at_end), 0) << document;
    saved[document] = Read_All(program.File("-.INP"));
    ASSERT_FALSE(saved[document].empty());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started_Program program;
    if (!texts[c.document].empty()) ASSERT_TRUE(Write_All(program.File("-.INP"), texts[c.document]));
    // The verification options of a concrete pile confirmed show the hint
    // on the minimum reinforcement, which the engineer confirms; the steel
    // tube's 2 cm head displacement is more than 0.03 D = 1.5 cm, which the
    // soil and the verification options confirmed point out instead.
    const bool options = std::string(c.sheet) == "Nachweisoptionen", steel = c.document == kSteel;
    std::string hint =
        options && !steel ? "sheet \"Mindestbewehrung gegen Erstrissbildung\"\nclick \"bestätigen\"\n" : "";
    if (steel && (options || std::string(c.sheet) == "Boden")) hint += kBeddingHint;
    const std::string script = Bar_Button(c.x) + "sheet \"" + c.sheet + "\"\n" + c.edit + "click \"" + c.confirm +
                               "\"\n" + hint + at_end;
    ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
    const std::string document = Read_All(program.File("-.INP"));
    if (!c.changed) {
      EXPECT_EQ(First_Difference(saved[c.document], document), "");
    } else {
      EXPECT_NE(document.find(std::string("\n") + c.changed + "\n"), std::string::npos)
          << First_Difference(saved[c.document], document);
    }
  }
}

// The numbers (words) in which two documents differ, each as "line n: a ->
// b"; lines added or dropped count as one difference each.
std::vector<std::string> Changed_Words(const std::string& a, const std::string& b) {
  std::vector<std::string> out;
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(sa, la)), more_b = static_cast<bool>(std::getline(sb, lb));
    if (!more_a && !more_b) return out;
    if (more_a != more_b) {
      out.push_back(Vuk_Format("line %d added or dropped", line));
      return out;
    }
    std::istringstream wa(la), wb(lb);
    std::string x, y;
    for (;;) {
      const bool has_x = static_cast<bool>(wa >> x), has_y = static_cast<bool>(wb >> y);
      if (!has_x && !has_y) break;
      if (has_x != has_y || x != y)
        out.push_back(Vuk_Format("line %d: %s -> %s", line, has_x ? x.c_str() : "", has_y ? y.c_str() : ""));
      if (has_x != has_y) break;
    }
  }
}

// One design option changed on "Nachweisoptionen" changes that option in
// the document and nothing else: the member's edge distances, bar groups
// and crack bars, which the pages do not show for a pile, stay. On the
// example and a square driven pile, both to DIN 1045-1.
TEST(EndTest, OneDesignOptionChangedChangesOnlyItInTheDocument) {
  const std::string at_end = Bar_Button(625) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
  const std::string example = testing_files::Source_File("examples/Pfahl2-.INP");
  std::string square = example;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{" 2.100000e+001  0  0  2  0 \n",
                                                                     " 2.100000e+001  1  0  2  0 \n"},
                                 {"\n 0  8.800000e-001  0  0 ", "\n 1  4.000000e-001  0  0 "}}) {
    const size_t at = square.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    square.replace(at, from.size(), to);
  }
  // The square pile's 2 cm head displacement is more than 0.03 a = 1.2 cm,
  // which the verification options confirmed point out.
  const struct {
    const char* name;
    std::string document;
    const char* hint;
  } cases[] = {{"example", example, ""}, {"square driven pile", square, kBeddingHint}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string saved;
    {
      Started_Program program;
      if (!c.document.empty()) ASSERT_TRUE(Write_All(program.File("-.INP"), c.document));
      ASSERT_EQ(frame_testing::Run_Program(program, at_end), 0);
      saved = Read_All(program.File("-.INP"));
      ASSERT_NE(saved.find("\n0 58\n"), std::string::npos) << "the design options";
    }
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), saved));
    const std::string script = Bar_Button(202) +
                               "sheet \"Nachweisoptionen\"\ntab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\n"
                               "check \"Rissnachweis\" off\nclick \"bestätigen\"\n" + c.hint + at_end;
    ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
    // The crack check in the DIN 1045-1 set and, carried over as the pages
    // align the codes, in the EC 2 set.
    const std::vector<std::string> changed = Changed_Words(saved, Read_All(program.File("-.INP")));
    ASSERT_EQ(changed.size(), 2u) << ::testing::PrintToString(changed);
    for (const std::string& word : changed) EXPECT_NE(word.find(": 1 -> 0"), std::string::npos) << word;
  }
}

// One option changed in a dialog of the input bar changes that option in
// the document and nothing else: the summary of the list, the pile's unit
// weight, a head load, the head settlement allowed. On the example as the
// program saved it after a change of its geometry, so that it holds the
// pile's bedding, which a confirmed change derives anew (the example as
// bundled holds none: there the first change adds it).
TEST(EndTest, AnOptionChangedInADialogChangesOnlyItInTheDocument) {
  const std::string at_end = Bar_Button(625) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
  const std::string example = testing_files::Source_File("examples/Pfahl2-.INP");
  std::string saved;
  {
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), example));
    ASSERT_EQ(frame_testing::Run_Program(program, Bar_Button(94) + "sheet \"Pfahlgeometrie\"\n"
                                                  "click \"mit Schutzhülse\"\nclick \"bestätigen\"\n" + at_end),
              0);
    saved = Read_All(program.File("-.INP"));
  }
  const struct {
    const char* name;
    std::string script;
    const char* change;  // the one word changed, as Changed_Words gives it
  } cases[] = {
      {"allgemeine Einstellungen, no summary",
       Bar_Button(22) + "sheet \"Allgemeine Einstellungen\"\ntab \"Druckliste\"\ncheck \"Zusammenfassung\" off\n"
                        "click \"bestätigen\"\n",
       ": 1 -> 0"},
      {"Pfahlgeometrie, 24 kN/m³",
       Bar_Button(94) + "sheet \"Pfahlgeometrie\"\nset \"└\" 24\nclick \"bestätigen\"\n",
       ": 2.500000e+001 -> 2.400000e+001"},
      {"Belastung, 900 kN in LF 1",
       Bar_Button(166) + "sheet \"Belastung\"\nset \"Normalkraft 1\" 900\nclick \"bestätigen\"\n",
       ": 1.000000e+003 -> 9.000000e+002"},
      {"Nachweiseparameter, a settlement of 2 cm",
       Bar_Button(202) + "sheet \"Nachweisoptionen\"\ntab \"Nachweis\"\nset \"SLS, Druck\" 2\n"
                         "click \"bestätigen\"\nsheet \"Mindestbewehrung gegen Erstrissbildung\"\n"
                         "click \"bestätigen\"\n",
       ": 1.500000e-002 -> 2.000000e-002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), saved));
    ASSERT_EQ(frame_testing::Run_Program(program, c.script + at_end), 0);
    const std::vector<std::string> changed = Changed_Words(saved, Read_All(program.File("-.INP")));
    ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
    EXPECT_NE(changed[0].find(c.change), std::string::npos) << changed[0];
  }
}

// A layer colour typed on "Systemdarst." is the colour read back by the
// next run of the program, whose screen palette is another.
TEST(EndTest, ATypedLayerColourComesBackInTheNextRun) {
  const std::string at_end = Bar_Button(625) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
  std::string saved;
  {
    Started_Program program;
    const std::string script = Bar_Button(22) +
                               "sheet \"Allgemeine Einstellungen\"\ntab \"Systemdarst.\"\n"
                               "set \"Zeile 1 Feld 1\" 120\nset \"Zeile 1 Feld 2\" 0\nset \"Zeile 1 Feld 3\" 0\n"
                               "click \"bestätigen\"\n" +
                               at_end;
    ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
    saved = Read_All(program.File("-.INP"));
  }
  Started_Program program;
  ASSERT_TRUE(Write_All(program.File("-.INP"), saved));
  const std::string script = Bar_Button(22) +
                             "sheet \"Allgemeine Einstellungen\"\ntab \"Systemdarst.\"\n"
                             "expect value \"Zeile 1 Feld 1\" 120\nexpect value \"Zeile 1 Feld 2\" 0\n"
                             "expect value \"Zeile 1 Feld 3\" 0\nclick \"abbrechen\"\n" +
                             at_end;
  // This run takes other screen colours first.
  const auto other_colours = [] {
    for (int i = 0; i < 40; ++i) Nearest_RGB_Color(3 * i, 7, 11);
  };
  ASSERT_EQ(frame_testing::Run_Program(program, script, nullptr, other_colours), 0);
  EXPECT_EQ(Read_All(program.File("-.INP")), saved) << "read and saved again, the same colour";
}

// The bundled examples as earlier versions wrote them, with the screen
// indices 16 to 20 of the five soil colours: read and saved, each comes
// back as the example holds it now, with the soil colours themselves
// (28627686 = 1 << 24 | 230 | 210 << 8 | 180 << 16, and so on), not the
// colours this run's screen keeps at those indices (a dark red first).
TEST(EndTest, AnOlderDocumentsLayerColoursComeBackAsItShowedThem) {
  const std::string at_end = Bar_Button(625) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
  const std::string now = " 1  5  28627686  1  28561616  2  29478115  3  27314431  4  27248364  5 \n";
  const std::string before = " 1  5  16  1  17  2  18  3  19  4  20  5 \n";
  for (const char* example : {"examples/Pfahl2-.INP", "examples/Stahl1-.INP"}) {
    SCOPED_TRACE(example);
    const std::string bytes = testing_files::Source_File(example);
    const size_t at = bytes.find(now);
    ASSERT_NE(at, std::string::npos);
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), std::string(bytes).replace(at, now.size(), before)));
    ASSERT_EQ(frame_testing::Run_Program(program, at_end), 0);
    EXPECT_EQ(First_Difference(bytes, Read_All(program.File("-.INP"))), "");
  }
}

TEST(EndTest, EndSheetSavesOnlyWhenAsked) {
  Saved_Program program;
  EXPECT_EQ(End_With("sheet \"BEARBEITUNG BEENDEN\"\nclick \"abbrechen\"\n"), -1);
  EXPECT_EQ(End_With("click \"ja\"\nclick OK\n"), 0);
  EXPECT_FALSE(std::filesystem::exists(program.File("-.INP")));
  EXPECT_FALSE(std::filesystem::exists(program.File(".HIS")));
  EXPECT_EQ(End_With("click OK\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(program.File("-.INP")));
  EXPECT_TRUE(std::filesystem::exists(program.File(".HIS")));
}

}  // namespace
