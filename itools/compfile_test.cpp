/*
 * Exercises the component file functions against real files and checks both their results and what
 * is left on disk. The identifier, the temporary-file slots, the list of cut lists and the
 * registered backup names are shared by the whole program, so the fixtures set up what their tests
 * rely on: ComponentTest the identifier, TempFileTest the TEMP variable, BackupTest the writer and
 * the names of the copies. BackupTest builds on ComponentTest, because its copies are named after
 * the identifier. Disk failures are produced by arming a file fault, which a test clears again
 * before it writes files that must succeed.
 */
#include "itools/compfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace compfile_test {

using namespace testing_files;


// A component "Bauteil" in a scratch directory.
class ComponentTest : public testing::Test {
 protected:
  // Sets the program-wide identifier anew for each test, so that a suffix such as "-.INP" lands in
  // this test's own directory as "Bauteil-.INP".
  void SetUp() override { Set_Component_Id(dir_.File("Bauteil").c_str()); }
  std::string File(const char* name) const { return dir_.File(name); }
  ScratchDir dir_;
};

TEST(CompFileIdTest, DirectoryIsTheTextBeforeTheLastSeparator) {
  // An identifier without separator or drive takes the current directory, so this expected value
  // has to be fetched at run time.
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    const char* name;
    const char* id;
    std::string dir;
  } cases[] = {
      {"backslashes", "C:\\Projekte\\Bauteil7", "C:\\Projekte"},
      {"slashes", "/tmp/x/Bauteil7", "/tmp/x"},
      {"mixed, last one counts", "/tmp/x\\Bauteil7", "/tmp/x"},
      {"drive only", "C:Bauteil7", "C:"},
      {"name only", "Bauteil7", cwd},
  };
  for (const Case& c : cases) {
    // The identifier must come back character for character: separators are not rewritten, even
    // when both kinds are mixed.
    EXPECT_STREQ(Set_Component_Id(c.id), c.id) << c.name;
    EXPECT_STREQ(Get_Component_Id(), c.id) << c.name;
    EXPECT_EQ(std::string(Get_Component_Dir()), c.dir) << c.name;
  }
  Set_Component_Id(nullptr);
  EXPECT_STREQ(Get_Component_Id(), "");
}

TEST(CompFileIdTest, IdentifierIsCutTo260AndNamesStopAt260) {
  // 300 characters go in and 260 stay. The identifier itself is cut, whereas names built from it
  // are refused when too long.
  const std::string long_id(300, 'x');
  Set_Component_Id(long_id.c_str());
  EXPECT_EQ(std::strlen(Get_Component_Id()), 260u);

  // 255 + "-.INP" = 260 characters: the longest name there is.
  const std::string id255 = "/" + std::string(254, 'b');
  Set_Component_Id(id255.c_str());
  const char* name = Component_File_Name("-.INP");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::strlen(name), 260u);
  EXPECT_EQ(std::string(name), id255 + "-.INP");

  // One character more than before: 256 + 5 = 261. Each function now has to refuse with its own
  // failure value, which is NULL, 0, 1 or -1 depending on the function. For the pattern "*.INP"
  // the joined text counts, also 261, before any file is looked for.
  const std::string id256 = "/" + std::string(255, 'b');
  Set_Component_Id(id256.c_str());
  EXPECT_EQ(Component_File_Name("-.INP"), nullptr);
  EXPECT_EQ(Component_File_Exists("-.INP"), 0);
  EXPECT_EQ(Remove_Component_File("-.INP"), 1);
  EXPECT_EQ(Open_Component_File("-.INP", "w"), nullptr);
  EXPECT_EQ(Rename_Component_File("", "-.INP"), 0);
  EXPECT_EQ(Copy_Component_File("", "-.INP", 0), 0);
  EXPECT_EQ(Copy_Component_Text_File("-.INP", ""), 1);
  EXPECT_EQ(Remove_Component_Files("*.INP"), -1);
  EXPECT_STREQ(Component_File_Name(nullptr), id256.c_str()) << "NULL suffix: the identifier";
}

TEST(CompFileIdTest, BuildNameCutsToTheBufferAndSaysSo) {
  // The identifier has 6 characters and the size includes the terminator. A size of 10 thus holds
  // 9 characters: "-.I" makes 9 and fits, "-.IN" makes 10 and loses its last one.
  Set_Component_Id("/tmp/B");
  struct Case {
    const char* name;
    const char* suffix;
    int size;
    bool whole;
    const char* buffer;
  } cases[] = {
      {"12 characters into 10", "-.INPX", 10, false, "/tmp/B-.I"},
      {"9 characters into 10", "-.I", 10, true, "/tmp/B-.I"},
      {"10 characters into 10", "-.IN", 10, false, "/tmp/B-.I"},
      {"size 1", "-.INP", 1, false, ""},
  };
  for (const Case& c : cases) {
    char buf[32];
    // Filled with a visible character, so that the terminator the comparison finds must have been
    // written by the call, also for size 1, where nothing else fits.
    std::memset(buf, '#', sizeof buf);
    char* r = Build_Component_File_Name(buf, c.suffix, c.size);
    EXPECT_EQ(r, c.whole ? buf : nullptr) << c.name;
    EXPECT_STREQ(buf, c.buffer) << c.name;
  }
  char buf[4];
  EXPECT_EQ(Build_Component_File_Name(nullptr, "-.INP", 10), nullptr);
  EXPECT_EQ(Build_Component_File_Name(buf, "-.INP", 0), nullptr);
}

TEST_F(ComponentTest, OpenFindsTheFileWhoseNameDiffersInCase) {
  // Both the identifier part and the suffix differ in case from the name asked for, so an exact
  // lookup on a case-sensitive file system would miss the file.
  ASSERT_TRUE(Write_All(File("BAUTEIL-.INP"), "17\r\n"));
  FILE* f = Open_Component_File("-.inp", "r");
  ASSERT_NE(f, nullptr);
  // Zeroed, so that a failed read compares as an empty string. The expected text keeps its
  // carriage return.
  char buf[8] = {};
  std::fgets(buf, sizeof buf, f);
  std::fclose(f);
  EXPECT_STREQ(buf, "17\r\n");
  EXPECT_EQ(Component_File_Exists("-.inp"), 1);
  EXPECT_EQ(Component_File_Exists("-.OLI"), 0);
}

TEST_F(ComponentTest, BackslashIdentifierWorksOnLinux) {
  Set_Component_Id(Backslashed(File("Bauteil")).c_str());
  EXPECT_EQ(std::string(Get_Component_Dir()), Backslashed(dir_.path()));
  FILE* f = Open_Component_File("-.OLI", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // The single entry has the plain file name, which proves that the backslash was taken as a
  // separator and not as a character of the name.
  EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{"Bauteil-.OLI"});
  EXPECT_EQ(Remove_Component_File("-.OLI"), 0);
  // The second removal fails because the file is already gone.
  EXPECT_EQ(Remove_Component_File("-.OLI"), 1);
}

TEST_F(ComponentTest, RemoveByPatternCountsTheRemovedFiles) {
  for (const char* n : {"Bauteila.PVW", "Bauteilb.pvw", "BauteilNWL1.PVW", "Bauteil.XTR", "Other.PVW"})
    ASSERT_TRUE(Write_All(File(n), "x"));
  // Three of the five match: "Bauteilb.pvw" counts despite its case, "Bauteil.XTR" has another
  // ending and "Other.PVW" does not begin with the identifier.
  EXPECT_EQ(Remove_Component_Files("*.PVW"), 3);
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"Bauteil.XTR", "Other.PVW"}));
  // No match is a count of 0, not the -1 of a pattern that is too long.
  EXPECT_EQ(Remove_Component_Files("*.PVW"), 0);

  Set_Component_Id(Backslashed(File("Bauteil")).c_str());
  EXPECT_EQ(Remove_Component_Files(".xtr"), 1) << "backslash identifier, other case";
}

// A list cut by a full disk: a box names the file and the reason, the end's
// status says output was lost, and the cut file goes until it is written
// whole again.
TEST_F(ComponentTest, AListCutShortIsNamedRemovedAndRemembered) {
  Vuk_Set_File_Fault({"Bauteil_pfh.oli", 100});
  FILE* f = Open_Component_File("_pfh.oli", "w");
  ASSERT_NE(f, nullptr);
  // 100 lines of 16 bytes make 1600 bytes. Stream output is buffered, so a single fputs may still
  // report success; the test therefore relies on the result of the close.
  for (int i = 0; i < 100; ++i) std::fputs("Zeile der Liste\n", f);
  EXPECT_FALSE(Close_Component_List(f, "_pfh.oli"));
  // The fault outlasts the stream, and the second half of the test writes the same file again, so
  // it has to be cleared here.
  Vuk_Set_File_Fault({});
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Die Druckliste wurde nicht geschrieben:",
                                      File("Bauteil_pfh.oli") + ": kein Platz mehr auf dem Datenträger"}));
  EXPECT_TRUE(Vuk_Output_Lost());
  // The list was opened with Open_Component_File, directly under its own name, so there is no
  // older version to keep and the cut file is removed.
  EXPECT_FALSE(std::filesystem::exists(File("Bauteil_pfh.oli")));
  EXPECT_EQ(Cut_Component_Lists(), std::vector<std::string>{"_pfh.oli"});

  // Writing the same suffix whole takes it off the list of cut lists.
  f = Open_Component_File("_pfh.oli", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("ganz\n", f);
  EXPECT_TRUE(Close_Component_List(f, "_pfh.oli"));
  EXPECT_TRUE(Cut_Component_Lists().empty());
  EXPECT_EQ(Read_All(File("Bauteil_pfh.oli")), "ganz\n");
}

// Scratch files live in TEMP: a full disk there fails them. The first
// failure is named with TEMP and the reason, remembered for the run and
// said by the end's status; the next ones until it is cleared add no box.
TEST_F(ComponentTest, AFailedScratchFileIsNamedOnceAndRemembered) {
  // Declared before the guard, so it is destroyed after it and exists as long as TEMP points to
  // it.
  ScratchDir temp;
  EnvGuard temp_env("TEMP", temp.path().c_str());
  // Writes 1000 lines of 21 bytes, 21000 bytes in all, far beyond the 100 of the fault set below.
  const auto Fill = [](FILE* f) {
    for (int i = 0; i < 1000; ++i) std::fputs("Zeile der Hilfsdatei\n", f);
  };
  // A scratch file that succeeds comes first, to show that neither a reason nor a box appears
  // without a failure.
  FILE* f = Open_Scratch_File();
  ASSERT_NE(f, nullptr);
  Fill(f);
  EXPECT_TRUE(Close_Scratch_File(f));
  EXPECT_EQ(Scratch_Failure(), 0);
  EXPECT_TRUE(Shown_Message_Boxes().empty());

  // A scratch file has no name of its own, so the fault is given the directory with its separator.
  Vuk_Set_File_Fault({temp.path() + "/", 100});
  // Both closes must report failure, but only the first may add a box, hence exactly one box after
  // two rounds.
  for (int i = 0; i < 2; ++i) {
    f = Open_Scratch_File();
    ASSERT_NE(f, nullptr);
    Fill(f);
    EXPECT_FALSE(Close_Scratch_File(f)) << i;
  }
  EXPECT_EQ(Scratch_Failure(), ENOSPC);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Eine Hilfsdatei wurde nicht geschrieben:",
                                      temp.path() + ": kein Platz mehr auf dem Datenträger"}));
  EXPECT_TRUE(Vuk_Output_Lost());

  // Clearing forgets the reason and lets the next failure show a box again. The fault is still
  // armed, so the file opened next fails too.
  Clear_Scratch_Failure();
  EXPECT_EQ(Scratch_Failure(), 0);
  f = Open_Scratch_File();
  Fill(f);
  EXPECT_FALSE(Close_Scratch_File(f));
  Vuk_Set_File_Fault({});
  EXPECT_EQ(Shown_Message_Boxes().size(), 2u) << "a new failure after the clear";
  EXPECT_TRUE(Entries(temp.path()).empty());
}

// A list removed (a new calculation's start) is no list cut short any
// more: nothing stands as if whole, and a run that never writes it again
// must not keep the output list from the printer.
TEST_F(ComponentTest, AListRemovedIsNoLongerCutShort) {
  // With 0 even the 6 bytes of a single short line fail.
  Vuk_Set_File_Fault({"BauteilNWLS.OLI", 0});
  FILE* f = Open_Component_File("NWLS.OLI", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("Zeile\n", f);
  EXPECT_FALSE(Close_Component_List(f, "NWLS.OLI"));
  Vuk_Set_File_Fault({});
  ASSERT_TRUE(Write_All(File("BauteilNWLP.OLI"), "ganz\n"));
  EXPECT_EQ(Cut_Component_Lists(), std::vector<std::string>{"NWLS.OLI"});
  // Removing a list that exists returns 0 and must leave the entry of another suffix alone.
  EXPECT_EQ(Remove_Component_List("NWLP.OLI"), 0);
  EXPECT_EQ(Cut_Component_Lists(), std::vector<std::string>{"NWLS.OLI"}) << "another list stays cut";
  // Closing the cut list has already removed its file, so removing reports 1, yet the suffix must
  // still leave the list of cut lists.
  EXPECT_EQ(Remove_Component_List("NWLS.OLI"), 1) << "not there to remove";
  EXPECT_TRUE(Cut_Component_Lists().empty());
  EXPECT_EQ(Remove_Component_List(nullptr), 1);
  EXPECT_EQ(Entries(dir_.path()), std::set<std::string>{});
}

TEST_F(ComponentTest, RenameAndCopy) {
  ASSERT_TRUE(Write_All(File("Bauteil_pfh.oli"), "liste"));
  ASSERT_TRUE(Write_All(File("Bauteil11VUK.OLI"), "alt"));
  // Here the source suffix comes first; Copy_Component_Text_File takes the target first. Flag 0
  // lets the copy replace the existing "alt".
  EXPECT_EQ(Copy_Component_File("_pfh.oli", "11VUK.OLI", 0), 1);
  EXPECT_EQ(Read_All(File("Bauteil11VUK.OLI")), "liste");
  EXPECT_EQ(Copy_Component_File("fehlt.oli", "11VUK.OLI", 0), 0);

  EXPECT_EQ(Rename_Component_File("_pfh.oli", "11VUK.OLI"), 0) << "never over an existing file";
  EXPECT_EQ(Rename_Component_File("_pfh.oli", "3VUK.OLI"), 1);
  // The copy left its source in place and the rename moved it, so just the two targets remain.
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"Bauteil11VUK.OLI", "Bauteil3VUK.OLI"}));
}

TEST_F(ComponentTest, TextCopyKeepsTheTargetWhenTheSourceIsMissing) {
  ASSERT_TRUE(Write_All(File("Bauteil-.INP"), "a\r\nb\n"));
  ASSERT_TRUE(Write_All(File("Bauteil.old"), "alt"));
  // The target comes first: the missing source must be noticed before ".old" is touched.
  EXPECT_EQ(Copy_Component_Text_File(".old", ".fehlt"), 1);
  EXPECT_EQ(Read_All(File("Bauteil.old")), "alt");
  EXPECT_EQ(Copy_Component_Text_File(".old", "-.INP"), 0);
  // The mixed line ends arrive unchanged, so the copy works on bytes and does not convert lines.
  EXPECT_EQ(Read_All(File("Bauteil.old")), "a\r\nb\n");
  // Onto itself: the file keeps its bytes instead of being emptied.
  EXPECT_EQ(Copy_Component_Text_File("-.INP", "-.INP"), 0);
  EXPECT_EQ(Read_All(File("Bauteil-.INP")), "a\r\nb\n");
}

// The members are initialised in the order they are declared: the guard needs the path of temp_,
// and it is destroyed before that directory.
class TempFileTest : public testing::Test {
 protected:
  ScratchDir other_;  // made before TEMP points to temp_, so it lies elsewhere
  ScratchDir temp_;
  EnvGuard guard_{"TEMP", temp_.path().c_str()};
};

TEST_F(TempFileTest, NameIsOfAFileThatExistsAndIsTheCallers) {
  // 260 characters and the terminator, the least size the function asks for.
  char a[261], b[261];
  ASSERT_EQ(Make_Temp_File_Name(a), a);
  ASSERT_EQ(Make_Temp_File_Name(b), b);
  EXPECT_STRNE(a, b);
  // rfind with position 0 tests whether the name begins with the TEMP directory and the prefix.
  EXPECT_EQ(std::string(a).rfind(temp_.path() + "/VUK", 0), 0u) << a;
  EXPECT_EQ(File_Exists(a), 1);
  EXPECT_EQ(File_Exists(b), 1);
  EXPECT_EQ(Make_Temp_File_Name(nullptr), nullptr);
}

TEST_F(TempFileTest, NameFallsBackToTheSystemTemporaryDirectory) {
  // Overrides the fixture's TEMP for this test with a directory that does not exist.
  EnvGuard no_temp("TEMP", "/nonexistent-mora-dir");
  char name[261];
  ASSERT_EQ(Make_Temp_File_Name(name), name);
  std::string n = name;
  // The underscore tells the fallback apart: names in TEMP begin with "VUK" alone.
  EXPECT_NE(n.find("/VUK_"), std::string::npos) << n;
  EXPECT_EQ(File_Exists(name), 1);
  // This file lies outside the scratch directories, so the test, as its owner, removes it.
  std::filesystem::remove(n);
}

TEST_F(TempFileTest, FiveSlotsAndASixthIsRefused) {
  FILE* f[5];
  for (FILE*& s : f) {
    s = Open_Temp_File("w+");
    ASSERT_NE(s, nullptr);
  }
  EXPECT_EQ(Open_Temp_File("w+"), nullptr);
  EXPECT_EQ(Entries(temp_.path()).size(), 5u);

  EXPECT_EQ(Close_Temp_File(f[2]), 1);
  EXPECT_EQ(Entries(temp_.path()).size(), 4u) << "closing removes the file";
  // The stream is already closed, so the pointer may only be compared with the slots and not used
  // as a stream.
  EXPECT_EQ(Close_Temp_File(f[2]), 0) << "no longer in a slot";
  EXPECT_EQ(Close_Temp_File(nullptr), 0) << "NULL is not a free slot";
  FILE* again = Open_Temp_File("w");
  EXPECT_NE(again, nullptr) << "the freed slot is taken again";
  for (const std::string& n : Entries(temp_.path())) EXPECT_EQ(n.rfind("VUK", 0), 0u) << n;
}

TEST_F(TempFileTest, CloseAllClosesOnlyTheRegisteredStreams) {
  // Opened directly and outside temp_, so it neither takes a slot nor appears among the entries of
  // TEMP.
  FILE* mine = std::fopen(other_.File("own.txt").c_str(), "w");
  ASSERT_NE(mine, nullptr);
  // The count of 3 below holds only when no slot is in use at the start.
  for (int i = 0; i < 3; ++i) ASSERT_NE(Open_Temp_File("w"), nullptr);

  EXPECT_EQ(Close_All_Files(), 3);
  EXPECT_TRUE(Entries(temp_.path()).empty());
  EXPECT_EQ(Close_All_Files(), 0);
  // Five successful opens are possible only when the three used slots were really freed.
  for (int i = 0; i < 5; ++i) EXPECT_NE(Open_Temp_File("w"), nullptr) << "slot " << i << " free again";

  // The stream opened elsewhere is still open and usable.
  EXPECT_GE(std::fputs("weiter", mine), 0);
  EXPECT_EQ(std::fclose(mine), 0);
  EXPECT_EQ(Read_All(other_.File("own.txt")), "weiter");
}

TEST(CompFileCompareTest, FilesDifferByteByByte) {
  ScratchDir dir;
  // The changed last byte of the second large text lies beyond the first block, so a comparison
  // that stopped after one block would wrongly report equality.
  const std::string big(70000, 'z');  // longer than one read block
  std::string big_last = big;
  big_last.back() = 'y';
  struct Case {
    const char* name;
    std::string a, b;
    int want;
  } cases[] = {
      {"same bytes", "17\r\nabc", "17\r\nabc", 0},
      {"both empty", "", "", 0},
      {"one byte more", "abc", "abcd", 1},
      {"one byte less", "abcd", "abc", 1},
      {"one byte changed", "abc", "abd", 1},
      {"CR makes a difference", "a\r\n", "a\n", 1},
      {"large, same", big, big, 0},
      {"large, last byte", big, big_last, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Write_All(dir.File("a"), c.a));
    ASSERT_TRUE(Write_All(dir.File("b"), c.b));
    EXPECT_EQ(Files_Differ(dir.File("a").c_str(), dir.File("b").c_str()), c.want) << c.name;
  }
  // A missing file counts as a difference, whichever side it is on.
  EXPECT_EQ(Files_Differ(dir.File("a").c_str(), dir.File("fehlt").c_str()), 1);
  EXPECT_EQ(Files_Differ(dir.File("fehlt").c_str(), dir.File("a").c_str()), 1);
  EXPECT_EQ(Files_Differ(dir.File("a").c_str(), dir.File("a").c_str()), 0);
  // Stands last, because from here on each comparison returns 1, even that of a file with itself.
  Change_Test_Off();
  EXPECT_EQ(Files_Differ(dir.File("a").c_str(), dir.File("a").c_str()), 1) << "facility off";
}

// The state the writer writes, and whether it fails.
std::string g_state;
// Returned by Write_State; a value other than 0 plays a writer that fails.
int g_writer_result = 0;
// Writes the text even when it is going to report failure, so a failed write leaves content behind
// that must not reach the previous copy. The stream stays open for the caller to close.
int Write_State(FILE* f) {
  std::fputs(g_state.c_str(), f);
  return g_writer_result;
}
std::string g_read;
// Keeps the first line and closes the stream, as a reader must. The result 5 differs from the 1
// for a file that cannot be opened, so a test can tell which of the two it got.
int Read_State(FILE* f) {
  char buf[64] = {};
  g_read = std::fgets(buf, sizeof buf, f) ? buf : "";
  std::fclose(f);
  return 5;
}

class BackupTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Must run first: the names registered below are built from the identifier it sets.
    ComponentTest::SetUp();
    g_state = "zustand 1\n";
    g_writer_result = 0;
    g_read.clear();
    // The parts are joined without a separator, so passing the identifier as directory gives
    // "Bauteil-pfh.bak" and its siblings.
    Set_Backup_Names(Write_State, Get_Component_Id(), "-pfh", Component_File_Name("-.INP"), nullptr);
  }
};

TEST_F(BackupTest, ChangeTestFollowsTheState) {
  EXPECT_EQ(Backup_Exists(), 0);
  EXPECT_EQ(State_Differs_From_Backup(), 1) << "no backup yet";
  EXPECT_EQ(Write_Backup(), 0);
  EXPECT_EQ(Read_All(File("Bauteil-pfh.bak")), "zustand 1\n");
  EXPECT_EQ(Backup_Exists(), 1);
  EXPECT_EQ(State_Differs_From_Backup(), 0);
  // The comparison leaves its ".cmp" copy behind, holding the state it compared.
  EXPECT_EQ(Read_All(File("Bauteil-pfh.cmp")), "zustand 1\n");

  g_state = "zustand 2\n";
  EXPECT_EQ(State_Differs_From_Backup(), 1);
  // When the writer fails, the comparison reports a plain 1, while writing the backup passes the 7
  // on.
  g_writer_result = 7;
  EXPECT_EQ(State_Differs_From_Backup(), 1) << "writer failure";
  EXPECT_EQ(Write_Backup(), 7) << "the writer's result";

  g_writer_result = 0;
  // The document gets the text of the current state, so the comparison must find both equal.
  ASSERT_TRUE(Write_All(File("Bauteil-.INP"), "zustand 2\n"));
  EXPECT_EQ(State_Differs_From_Document(), 0);

  EXPECT_EQ(Remove_Backup_Files(), 0);
  // The ".bak" and ".cmp" copies are gone; the document is not one of the copies and stays.
  EXPECT_TRUE(Entries(dir_.path()) == std::set<std::string>{"Bauteil-.INP"});
}

TEST_F(BackupTest, AFailedWriteKeepsThePreviousCopy) {
  ASSERT_EQ(Write_Backup(), 0);
  ASSERT_EQ(Write_Calc_Backup(), 0);
  // The state changes as well, so "zustand 1" in the copies afterwards proves that the failed
  // write did not reach them.
  g_state = "zustand 2\n";
  g_writer_result = 7;
  EXPECT_EQ(Write_Backup(), 7);
  EXPECT_EQ(Write_Calc_Backup(), 7);
  EXPECT_EQ(Read_All(File("Bauteil-pfh.bak")), "zustand 1\n");
  EXPECT_EQ(Read_All(File("Bauteil-pfh.clcbak")), "zustand 1\n");
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"Bauteil-pfh.bak", "Bauteil-pfh.clcbak"}))
      << "no temporary file is left";
  g_writer_result = 0;
  EXPECT_EQ(Write_Backup(), 0);
  EXPECT_EQ(Read_All(File("Bauteil-pfh.bak")), "zustand 2\n");
}

TEST_F(BackupTest, CalcBackupComparesOnlyWhileTheCalcFileExists) {
  Set_Backup_Names_Suffix(Write_State, Get_Component_Id(), "-pfh", "-.INP", "-.OLI");
  EXPECT_EQ(Write_Calc_Backup(), 0);
  EXPECT_EQ(Read_All(File("Bauteil-pfh.clcbak")), "zustand 1\n");
  // The copy equals the state, yet the result is 1 because the registered "-.OLI" file is missing.
  EXPECT_EQ(State_Differs_From_Calc_Backup(), 1) << "no calculation file";
  // Only the existence of this file matters; its content is never compared.
  ASSERT_TRUE(Write_All(File("Bauteil-.OLI"), "liste"));
  EXPECT_EQ(State_Differs_From_Calc_Backup(), 0);
  EXPECT_EQ(Remove_Calc_Backup(), 0);
  EXPECT_FALSE(std::filesystem::exists(File("Bauteil-pfh.clcbak")));
}

TEST_F(BackupTest, ReadersGetTheOpenStream) {
  EXPECT_EQ(Read_Backup_With(Read_State), 1) << "missing";
  ASSERT_EQ(Write_Backup(), 0);
  EXPECT_EQ(Read_Backup_With(Read_State), 5);
  EXPECT_EQ(g_read, "zustand 1\n");

  FILE* f = Open_Backup();
  ASSERT_NE(f, nullptr);
  std::fclose(f);

  // Static, because the lambda must not capture anything: only then does it convert to the
  // function pointer Read_File_With expects.
  static std::string seen_name;
  auto reader = [](FILE* s, const char* name) {
    seen_name = name;
    std::fclose(s);
    return 0;
  };
  EXPECT_EQ(Read_File_With(reader, File("Bauteil-pfh.bak").c_str()), 0);
  EXPECT_EQ(seen_name, File("Bauteil-pfh.bak"));
  EXPECT_EQ(Read_File_With(reader, File("fehlt").c_str()), 1);
}

TEST_F(BackupTest, SwitchedOffNothingIsWrittenOrRemoved) {
  ASSERT_EQ(Write_Backup(), 0);
  Change_Test_Off();
  // Changed so that a write despite the switch would show in the copy.
  g_state = "zustand 2\n";
  EXPECT_EQ(Write_Backup(), 1);
  EXPECT_EQ(Read_All(File("Bauteil-pfh.bak")), "zustand 1\n");
  EXPECT_EQ(State_Differs_From_Backup(), 1);
  EXPECT_EQ(Open_Backup(), nullptr);
  // The result 0 only says that nothing went wrong; the next line shows that the copy is still
  // there.
  EXPECT_EQ(Remove_Backup(), 0);
  EXPECT_EQ(Backup_Exists(), 1);
  EXPECT_EQ(Read_Backup_With(Read_State), 5) << "readers work while off";
}

TEST_F(BackupTest, WithoutWriterNothingIsWritten) {
  // Replaces the fixture's writer with none while the names stay registered, so the refusal is due
  // to the writer alone.
  Set_Backup_Names(nullptr, Get_Component_Id(), "-pfh", nullptr, nullptr);
  EXPECT_EQ(Write_Backup(), 1);
  EXPECT_EQ(Write_State_To(File("x").c_str()), 1);
  EXPECT_TRUE(Entries(dir_.path()).empty());
}

}  // namespace
