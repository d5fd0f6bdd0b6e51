/*
 * Checks the archive calls against real files in a scratch directory: entries written, flushed,
 * closed and opened again, files that must not open, bad handles, and files copied in and out. Two
 * helpers carry most tests: Entry reads an entry back through search and read, and Store replaces
 * one by way of a reserved name. Failed writes are provoked through the counter in keyfile.cpp.
 * The last test drives the choice sheet with scripts in place of a user.
 */
#include "platform/keyfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"

namespace keyfile_test {

using namespace testing_files;

std::string Bytes(char fill, int n) { return std::string(static_cast<size_t>(n), fill); }

// Reads the entry whole (at most 200 bytes); "" and false when it is missing.
bool Entry(int archive, int key, const char* name, std::string* out) {
  // The search also puts the read position back to the start, so repeated calls give the same
  // bytes.
  if (VUKKeyFileSearch(archive, key, name) != 0) return false;
  char buf[200];
  const int n = VUKKeyFileRead(archive, buf, sizeof buf);
  if (n < 0) return false;
  out->assign(buf, static_cast<size_t>(n));
  return true;
}

// The store of the result viewer's table settings: an old entry of the name
// moves to the reserved name while the new one is written.
int Store(int archive, const char* name, const std::string& bytes) {
  const bool had = VUKKeyFileSearch(archive, 1001, name) == 0;
  // VUKKeyFileNew refuses a taken name, so the old entry has to step aside first. It stays in the
  // archive until the new bytes are complete.
  if (had && VUKKeyFileRename(archive, 1001, name, "\n\r\t") != 0) return -1;
  if (VUKKeyFileNew(archive, 1001, name) != 0) return -1;
  if (VUKKeyFileWrite(archive, bytes.data(), static_cast<int>(bytes.size())) !=
      static_cast<int>(bytes.size()))
    return -1;
  // The old entry stands before the new one, so deleting it shifts the current index down; the new
  // entry stays current.
  if (had) VUKKeyFileDelete(archive, 1001, "\n\r\t");
  return VUKKeyFileFlush(archive);
}

TEST(KeyFile, EntriesSurviveCloseAndReopen) {
  ScratchDir dir;
  const std::string path = dir.File("mora");
  int a = VUKKeyFileOpen(path.c_str());
  ASSERT_GE(a, 0) << "a missing file is an empty archive";
  const std::string first = Bytes('x', 56);
  ASSERT_EQ(VUKKeyFileNew(a, 1001, "A"), 0);
  EXPECT_EQ(VUKKeyFileWrite(a, first.data(), 56), 56);
  EXPECT_EQ(VUKKeyFileNew(a, 1001, "A"), -1) << "the name is taken";
  // Becomes the current entry and gets no bytes, which is why it reads back as "" after reopening.
  EXPECT_EQ(VUKKeyFileNew(a, 1002, "A"), 0) << "another key, another entry";
  ASSERT_EQ(VUKKeyFileFlush(a), 0);
  ASSERT_EQ(VUKKeyFileClose(a), 0);

  a = VUKKeyFileOpen(path.c_str());
  ASSERT_GE(a, 0);
  std::string got;
  EXPECT_TRUE(Entry(a, 1001, "A", &got));
  EXPECT_EQ(got, first);
  EXPECT_TRUE(Entry(a, 1002, "A", &got));
  EXPECT_EQ(got, "");
  EXPECT_FALSE(Entry(a, 1001, "a", &got)) << "names are compared exactly";

  const std::string second = Bytes('y', 56);
  // "A" exists, so this takes the renaming path: the list goes from 1001 A, 1002 A to 1001
  // reserved, 1002 A, 1001 A, and ends as 1002 A, 1001 A.
  ASSERT_EQ(Store(a, "A", second), 0);
  ASSERT_EQ(VUKKeyFileClose(a), 0);
  a = VUKKeyFileOpen(path.c_str());
  EXPECT_TRUE(Entry(a, 1001, "A", &got));
  EXPECT_EQ(got, second);
  EXPECT_FALSE(Entry(a, 1001, "\n\r\t", &got)) << "the reserved entry is gone";
  // Closing after a change writes it without a flush.
  ASSERT_EQ(VUKKeyFileDelete(a, 1002, "A"), 0);
  ASSERT_EQ(VUKKeyFileClose(a), 0);
  a = VUKKeyFileOpen(path.c_str());
  EXPECT_FALSE(Entry(a, 1002, "A", &got));
  VUKKeyFileClose(a);
}

TEST(KeyFile, AFailedFlushLeavesTheOldFile) {
  ScratchDir dir;
  const std::string path = dir.File("mora");
  int a = VUKKeyFileOpen(path.c_str());
  ASSERT_EQ(Store(a, "A", Bytes('x', 56)), 0);
  const std::string before = Read_All(path);
  ASSERT_FALSE(before.empty());
  // Adding and deleting "B" brings back the same entry list, and the same list must encode to the
  // same bytes.
  ASSERT_EQ(Store(a, "B", Bytes('z', 20)), 0);
  VUKKeyFileDelete(a, 1001, "B");
  VUKKeyFileFlush(a);
  ASSERT_EQ(Read_All(path), before);

  // Set only now, as the earlier flushes would have used up the count.
  VUKKeyFile_Fail_Next_Writes(1);
  // The changes in memory succeed and only the flush at the end fails, so the archive still holds
  // the new "A".
  EXPECT_EQ(Store(a, "A", Bytes('q', 56)), -1);
  EXPECT_EQ(Read_All(path), before) << "the old file stays byte for byte";
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"mora"}) << "no temporary file is left";
  // The counter is back at 0, and this writes the entry the failed flush could not.
  EXPECT_EQ(VUKKeyFileFlush(a), 0) << "the next flush writes";
  VUKKeyFileClose(a);
}

TEST(KeyFile, CutOrCorruptArchivesDoNotOpen) {
  ScratchDir dir;
  const std::string path = dir.File("mora");
  int a = VUKKeyFileOpen(path.c_str());
  Store(a, "Tabelle", Bytes('t', 9));
  VUKKeyFileClose(a);
  const std::string whole = Read_All(path);
  // The file has 12 + 12 + 7 + 9 = 40 bytes, so the cuts run from 1 to 39. Length 0 is left out
  // because an empty file opens as an empty archive.
  for (size_t n = 1; n < whole.size(); ++n) {
    Write_All(path, whole.substr(0, n));
    EXPECT_EQ(VUKKeyFileOpen(path.c_str()), -1) << "cut after " << n << " bytes";
  }
  // The two binary cases give their lengths (20 and 25) because the literals contain zero bytes,
  // at which a plain conversion would stop. The first ends right after a name length of
  // 0x7FFFFFFF, the second after an entry size of 0xFFFFFFFF.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"name past the end", std::string("MORAKEY1\x01\0\0\0\xE9\x03\0\0\xFF\xFF\xFF\x7F", 20)},
      {"size past the end", std::string("MORAKEY1\x01\0\0\0\xE9\x03\0\0\x01\0\0\0A\xFF\xFF\xFF\xFF", 25)},
      {"bytes after the last entry", whole + "x"},
      {"another format", "#SHOWTABLE\n"},
  };
  for (const Case& c : cases) {
    Write_All(path, c.bytes);
    EXPECT_EQ(VUKKeyFileOpen(path.c_str()), -1) << c.name;
  }
  // Must not count as a missing file, which would open as an empty archive.
  EXPECT_EQ(VUKKeyFileOpen(dir.path().c_str()), -1) << "a directory";
}

TEST(KeyFile, NoArchiveMakesEveryCallFail) {
  ScratchDir dir;
  char buf[8] = {};
  const std::string file = dir.File("x.tmp");
  // The file exists, so the -1 of VUKKeyFileArchive below comes from the handle and not from a
  // failed read.
  Write_All(file, "abc");
  EXPECT_EQ(VUKKeyFileSearch(-1, 1, "A"), -1);
  EXPECT_EQ(VUKKeyFileNew(-1, 1, "A"), -1);
  EXPECT_EQ(VUKKeyFileRead(-1, buf, 8), -1);
  EXPECT_EQ(VUKKeyFileWrite(-1, buf, 8), -1);
  EXPECT_EQ(VUKKeyFileDelete(-1, 1, "A"), -1);
  EXPECT_EQ(VUKKeyFileRename(-1, 1, "A", "B"), -1);
  EXPECT_EQ(VUKKeyFileFlush(-1), -1);
  EXPECT_EQ(VUKKeyFileArchive(-1, 1, "A", file.c_str()), -1);
  EXPECT_EQ(VUKKeyFileExtract(-1, 1, "A", file.c_str()), -1);
  EXPECT_EQ(VUKKeyFileClose(-1), -1);
  const int a = VUKKeyFileOpen(dir.File("arch").c_str());
  EXPECT_EQ(VUKKeyFileRead(a, buf, 8), -1) << "no current entry yet";
  VUKKeyFileClose(a);
  EXPECT_EQ(VUKKeyFileSearch(a, 1, "A"), -1) << "a closed handle";
}

TEST(KeyFile, FilesGoInAndComeOutWhole) {
  ScratchDir dir;
  // The literal is split after \xAB because a hex escape takes in every hex digit that follows,
  // the "1" included.
  const std::string text = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Pfahl \xAB" "1\xBB\n#END_OF_TEXT\n";
  Write_All(dir.File("in.tmp"), text);
  int a = VUKKeyFileOpen(dir.File("POS1PVLB").c_str());
  ASSERT_EQ(VUKKeyFileArchive(a, 107, "         5", dir.File("in.tmp").c_str()), 0);
  // No flush comes before: the archived file reaches the disk only because closing writes a
  // changed archive.
  ASSERT_EQ(VUKKeyFileClose(a), 0);
  a = VUKKeyFileOpen(dir.File("POS1PVLB").c_str());
  ASSERT_EQ(VUKKeyFileExtract(a, 107, "         5", dir.File("out.tmp").c_str()), 0);
  EXPECT_EQ(Read_All(dir.File("out.tmp")), text);
  EXPECT_EQ(VUKKeyFileExtract(a, 107, "         6", dir.File("none.tmp").c_str()), -1);
  EXPECT_EQ(VUKKeyFileArchive(a, 107, "x", dir.File("missing.tmp").c_str()), -1);
  VUKKeyFileClose(a);
}

TEST(KeyFile, CopyActionSheetGivesTheActionAndTheName) {
  ScratchDir dir;
  const int a = VUKKeyFileOpen(dir.File("mora").c_str());
  // Stored under key 1001, the key given to the sheet below; the list shows only entries of that
  // key.
  Store(a, "Standard", "s");
  // The third case picks the name from the list instead of typing it; the last one cancels and
  // must leave the preset name as it was.
  struct Case {
    const char* script;
    int result;
    const char* name;
  } cases[] = {
      {"copyaction store \"Neu 1\"\n", 1, "Neu 1"},
      {"copyaction load \"Standard\"\n", 2, "Standard"},
      {"select \"Einträge\" \"Standard\"\nclick \"laden\"\n", 2, "Standard"},
      {"click \"abbrechen\"\n", 0, "vorher"},
  };
  for (const Case& c : cases) {
    char name[VUK_KEYFILE_NAME_SIZE] = "vorher";
    Start_Script(std::string("sheet \"Name des Eintrags\"\n") + c.script);
    EXPECT_EQ(Edit_CopyAction_of_PS(a, 1001, name, "Bauteil"), c.result) << c.script;
    Finish_Script();
    EXPECT_STREQ(name, c.name) << c.script;
    EXPECT_EQ(PS_Sheet_Count(), 0);
  }
  char name[VUK_KEYFILE_NAME_SIZE] = "";
  Start_Script("copyaction store \"x\"\n");
  // With handle -1 the list is empty, yet the typed name and the action still come back.
  EXPECT_EQ(Edit_CopyAction_of_PS(-1, 1001, name, nullptr), 1) << "no archive: still offered";
  Finish_Script();
  VUKKeyFileClose(a);
}

}  // namespace
