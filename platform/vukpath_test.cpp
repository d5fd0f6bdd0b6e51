/*
 * Checks the path and file layer against real files: a test lays out a scratch directory, calls
 * the layer under names that differ in case or separator, then compares return value, errno, file
 * content and the list of directory entries. The entry lists matter as much as the results, since
 * they show that a failed or refused write left no temporary file behind. Tables of cases run
 * through one loop, with the case name in the failure message. Two pieces of state outlive a
 * single call: errno, and the fault set by Vuk_Set_File_Fault, which stays in force until an empty
 * one is set.
 */
#include "platform/vukpath.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"

namespace vukpath_test {

using namespace testing_files;

// A u8 literal has the element type char8_t in C++20 and does not convert to std::string. Reading
// its bytes through const char* is allowed, and the bytes stay UTF-8 whatever the compiler's
// execution character set is.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Plain conversion only, so the names need not exist. "C:" gets no special treatment and stays as
// the first part of the path.
TEST(VukPathTest, NativePathTakesBothSeparatorsAndCodePage850) {
  const std::string bruecke_cp850 = "Brücke\\Pfahl.INP";
  const std::string bruecke_utf8 = U8(u8"Brücke/Pfahl.INP");
  struct Case {
    const char* name;
    std::string in, want;
  } cases[] = {
      {"backslashes", "C:\\Projekte\\Bauteil7", "C:/Projekte/Bauteil7"},
      {"mixed", "/tmp/x\\Bauteil7-.INP", "/tmp/x/Bauteil7-.INP"},
      {"slashes stay", "/tmp/x/y", "/tmp/x/y"},
      {"umlaut to UTF-8", bruecke_cp850, bruecke_utf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vuk_Native_Path(c.in), c.want) << c.name;
    std::string slashed = c.in;
    // The way back cannot restore backslashes, because the Linux path no longer tells which
    // separator was given. The expected text is therefore the input with slashes:
    // "/tmp/x\Bauteil7-.INP" comes back as "/tmp/x/Bauteil7-.INP".
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    EXPECT_EQ(Vuk_Program_Name(Vuk_Native_Path(c.in)), slashed) << c.name << ": back to code page 850";
  }
}

// A directory that already ends in either separator gets no second one, so "C:\TEMP\" keeps its
// backslash and nothing is converted by the join.
TEST(VukPathTest, JoinAndNamePart) {
  struct Case {
    const char* name;
    const char* dir;
    const char* file;
    const char* joined;
  } cases[] = {
      {"plain", "/tmp/x", "a.txt", "/tmp/x/a.txt"},
      {"trailing slash", "/tmp/x/", "a.txt", "/tmp/x/a.txt"},
      {"trailing backslash", "C:\\TEMP\\", "a.txt", "C:\\TEMP\\a.txt"},
      {"empty dir", "", "a.txt", "a.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Vuk_Join_Path(c.dir, c.file), c.joined) << c.name;

  // "C:" takes offsets 0 and 1, the first backslash 2, "Projekte" 3 to 10 and the second backslash
  // 11, so the name starts at 12. Wildcards are ordinary characters here.
  EXPECT_EQ(Vuk_Name_Part("C:\\Projekte\\Bauteil7*.PVW"), 12u);
  EXPECT_EQ(Vuk_Name_Part("/tmp/x/B*"), 7u);
  EXPECT_EQ(Vuk_Name_Part("Bauteil7"), 0u);
}

// The lookup has to work part by part: for "DATEN\nachweis.def" the directory must first be found
// as "Daten" before its entry "NACHWEIS.DEF" can be.
TEST(VukPathTest, OpenFindsNameThatDiffersOnlyInCase) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.File("Daten"));
  ASSERT_TRUE(Write_All(dir.File("BAUTEIL-.INP"), "inp\r\n"));
  ASSERT_TRUE(Write_All(dir.File("Daten/NACHWEIS.DEF"), "def"));

  struct Case {
    const char* name;
    std::string asked;
    const char* content;
  } cases[] = {
      {"file name", dir.File("Bauteil-.inp"), "inp\r\n"},
      {"backslashes", Backslashed(dir.File("bauteil-.Inp")), "inp\r\n"},
      {"directory and file", Backslashed(dir.File("DATEN/nachweis.def")), "def"},
  };
  for (const Case& c : cases) {
    // The "t" must have no effect: the five bytes of "inp\r\n" have to arrive with their CR.
    FILE* f = Vuk_Fopen(c.asked.c_str(), "rt");
    ASSERT_NE(f, nullptr) << c.name;
    char buf[16] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), c.content) << c.name << ": read byte for byte, CR kept";
    EXPECT_EQ(Vuk_File_Exists(c.asked.c_str()), 1) << c.name;
  }
  // Another extension is another name; only case may differ, so this file counts as missing.
  EXPECT_EQ(Vuk_File_Exists(dir.File("Bauteil-.OLI").c_str()), 0);
  EXPECT_EQ(Vuk_Fopen(dir.File("Bauteil-.OLI").c_str(), "r"), nullptr);
}

// Two files whose names differ only in case can stand side by side on Linux, so the content read
// tells which of them was opened.
TEST(VukPathTest, ExactNameWinsAndWritingReplacesTheCaseVariant) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("a.txt"), "lower"));
  ASSERT_TRUE(Write_All(dir.File("A.TXT"), "upper"));
  FILE* f = Vuk_Fopen(dir.File("A.TXT").c_str(), "r");
  ASSERT_NE(f, nullptr);
  // Zeroed and longer than the five bytes read, so the text is terminated for the string
  // comparison.
  char buf[8] = {};
  std::fread(buf, 1, 5, f);
  std::fclose(f);
  EXPECT_STREQ(buf, "upper");

  // As on the desktop, writing "X.INP" where "x.inp" exists rewrites that file.
  ScratchDir one;
  ASSERT_TRUE(Write_All(one.File("x.inp"), "old"));
  f = Vuk_Fopen(one.File("X.INP").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  // The entry keeps its old spelling. A second entry "X.INP" would mean that the write had made a
  // new file beside the old one.
  EXPECT_EQ(Entries(one.path()), std::set<std::string>{"x.inp"});
  EXPECT_EQ(Read_All(one.File("x.inp")), "new");
}

TEST(VukPathTest, OpenRefusesBadArguments) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("a"), "x"));
  EXPECT_EQ(Vuk_Fopen(nullptr, "r"), nullptr);
  EXPECT_EQ(Vuk_Fopen(dir.File("a").c_str(), nullptr), nullptr);
  EXPECT_EQ(Vuk_Fopen(dir.File("a").c_str(), "x"), nullptr);
  // Only the last call is checked for its reason: the file exists there, so the refusal can come
  // from the mode alone.
  EXPECT_EQ(errno, EINVAL);
}

// The same directory and prefix twice must still give two names, both of files that already exist
// when the call returns.
TEST(VukPathTest, MakeTempFileCreatesDistinctFilesThatExist) {
  ScratchDir dir;
  char a[261], b[261];
  ASSERT_EQ(Vuk_Make_Temp_File(dir.path().c_str(), "VUK", a, sizeof a), a);
  ASSERT_EQ(Vuk_Make_Temp_File(dir.path().c_str(), "VUK", b, sizeof b), b);
  EXPECT_STRNE(a, b);
  const std::string prefix = dir.path() + "/VUK";
  EXPECT_EQ(std::string(a).rfind(prefix, 0), 0u) << a;
  EXPECT_EQ(Vuk_File_Exists(a), 1);
  EXPECT_EQ(Vuk_File_Exists(b), 1);
  struct stat st;
  ASSERT_EQ(::stat(a, &st), 0);
  // The mask 077 takes the permission bits of group and others; a mode of 0600 gives 0, while 0644
  // would give 044.
  EXPECT_EQ(st.st_mode & 077, 0u) << "only the owner may touch a temporary file";
}

TEST(VukPathTest, MakeTempFileFailsWithoutLeavingAFile) {
  ScratchDir dir;
  char name[261];
  // Too small for whatever directory is given: the prefix "VUK", six unique characters and the
  // terminator alone need 10 bytes.
  char small[8];
  struct Case {
    const char* name;
    const char* dir;
    char* out;
    size_t size;
  } cases[] = {
      {"NULL dir", nullptr, name, sizeof name},
      {"empty dir", "", name, sizeof name},
      {"missing dir", "/nonexistent-mora-dir", name, sizeof name},
      {"name does not fit", dir.path().c_str(), small, sizeof small},
      {"NULL buffer", dir.path().c_str(), nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Vuk_Make_Temp_File(c.dir, "VUK", c.out, c.size), nullptr) << c.name;
  // Covers the cases that name the scratch directory: a name that does not fit or has nowhere to
  // go must not leave a file whose name the caller never learns.
  EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(VukPathTest, OpenTempFileWritesTheNamedFile) {
  ScratchDir dir;
  char name[261];
  FILE* f = Vuk_Open_Temp_File(dir.path().c_str(), "VUK", "w+", name, sizeof name);
  ASSERT_NE(f, nullptr);
  std::fputs("zeile\n", f);
  std::fclose(f);
  EXPECT_EQ(Read_All(name), "zeile\n");
  // The mode is refused without a new file remaining, so the single entry counted next is the one
  // from the first call.
  EXPECT_EQ(Vuk_Open_Temp_File(dir.path().c_str(), "VUK", "q", name, sizeof name), nullptr);
  EXPECT_EQ(Entries(dir.path()).size(), 1u);
}

TEST(VukPathTest, CopyKeepsEveryByteAndTheTargetOnFailure) {
  ScratchDir dir;
  // The length is passed because a string built from the literal alone would end at the NUL in its
  // middle. The nine bytes are the eight spelled out and the literal's own terminator.
  const std::string bytes("a\r\nb\0c\x8e\n", 9);
  ASSERT_TRUE(Write_All(dir.File("src"), bytes));
  ASSERT_TRUE(Write_All(dir.File("dst"), "old target"));

  EXPECT_EQ(Vuk_Copy_File(dir.File("src").c_str(), dir.File("dst").c_str(), false), 0);
  EXPECT_EQ(Read_All(dir.File("dst")), bytes);

  // The target gets its old text back so that the three failing copies below have something to
  // spoil: one refuses an existing target, one has no source, one has a directory as source.
  ASSERT_TRUE(Write_All(dir.File("dst"), "old target"));
  EXPECT_EQ(Vuk_Copy_File(dir.File("src").c_str(), dir.File("dst").c_str(), true), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Vuk_Copy_File(dir.File("missing").c_str(), dir.File("dst").c_str(), false), -1);
  std::filesystem::create_directory(dir.File("sub"));
  EXPECT_EQ(Vuk_Copy_File(dir.File("sub").c_str(), dir.File("dst").c_str(), false), -1);
  EXPECT_EQ(Read_All(dir.File("dst")), "old target");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"dst", "src", "sub"}))
      << "a failed copy leaves no partial file behind";

  // Onto itself: the file keeps its bytes.
  EXPECT_EQ(Vuk_Copy_File(dir.File("src").c_str(), dir.File("SRC").c_str(), false), 0);
  EXPECT_EQ(Read_All(dir.File("src")), bytes);
}

// A writer as Vuk_Write_File expects it: data is the text to write, and non-zero means success.
// Text held in the stream's buffer can still fail later, at the flush or close, which the caller
// has to notice.
int Write_Text(FILE* f, void* text) { return std::fputs(static_cast<const char*>(text), f) >= 0; }

// The faults of a full disk reach every way this layer writes: the write
// fails with its reason, the old file stays whole and no temporary file is
// left. Files the fault does not name are written as ever.
TEST(VukPathTest, AFullDiskFailsEveryWriteWithoutCuttingAFile) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("doc"), "old document"));
  ASSERT_TRUE(Write_All(dir.File("src"), std::string(5000, 'x')));
  char text[] = "a new text longer than the ten bytes the disk takes";
  // The fault matches by substring of the path, so "/doc" also covers "doc2" and the temporary
  // file with the prefix "doc" below, but not "other" or "src".
  Vuk_Set_File_Fault({"/doc", 10});
  EXPECT_EQ(Vuk_Write_File(dir.File("doc").c_str(), Write_Text, text), 0);
  EXPECT_EQ(Vuk_Copy_File(dir.File("src").c_str(), dir.File("doc").c_str(), false), -1);
  EXPECT_EQ(errno, ENOSPC);
  FILE* f = Vuk_Fopen(dir.File("doc2").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text, f);
  // The result of fputs is not tested, since a buffered stream may accept the whole text. The loss
  // shows at the close, after exactly ten bytes have reached the file.
  EXPECT_NE(std::fclose(f), 0) << "the close reports the lost bytes";
  EXPECT_EQ(Read_All(dir.File("doc2")), std::string(text, 10));
  char temp[1024];
  f = Vuk_Open_Temp_File(dir.path().c_str(), "doc", "w", temp, sizeof temp);
  ASSERT_NE(f, nullptr);
  std::fputs(text, f);
  EXPECT_NE(std::fclose(f), 0);
  Vuk_Remove(temp);
  EXPECT_EQ(Read_All(dir.File("doc")), "old document");
  EXPECT_EQ(Vuk_Write_File(dir.File("other").c_str(), Write_Text, text), 1) << "not named by the fault";

  // A rename onto the file fails; the old one stays.
  Vuk_Set_File_Fault({"/doc", 1 << 20, EIO, true});
  EXPECT_EQ(Vuk_Write_File(dir.File("doc").c_str(), Write_Text, text), 0);
  ASSERT_TRUE(Write_All(dir.File("new"), "new"));
  EXPECT_EQ(Vuk_Replace_File(dir.File("new").c_str(), dir.File("doc").c_str()), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(Read_All(dir.File("doc")), "old document");

  // An empty fault ends the failures; without this the fault would go on into the writes below and
  // into later tests.
  Vuk_Set_File_Fault({});
  EXPECT_EQ(Vuk_Write_File(dir.File("doc").c_str(), Write_Text, text), 1);
  EXPECT_EQ(Read_All(dir.File("doc")), text);
  // "doc2" remains because Vuk_Fopen writes straight into the named file, and "new" because its
  // rename failed. The temporary file was removed by the test itself.
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"doc", "doc2", "new", "other", "src"}));
}

// The file under the name now; none when there is none.
Vuk_File_Id Id_Of(const std::string& file) { return Vuk_File_Id_At(file.c_str()); }

bool Same(const Vuk_File_Id& a, const Vuk_File_Id& b) { return Vuk_Same_File_Id(a, b); }

// What another program does to the document while this one writes it.
enum class Meanwhile { kNothing, kMakesIt, kReplacesIt, kRemovesIt, kCopiesOverIt };

// Other bytes of the same length copied into the file itself, its time put
// back as a copy that keeps times does: inode, size and time stay.
bool Copy_Over_In_Place(const std::string& file) {
  // Size and times are taken before the open, because O_TRUNC sets the size to 0 and the write
  // changes the modification time.
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return false;
  // Without O_CREAT and without a rename the file keeps its inode, which is what separates this
  // case from kReplacesIt.
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return false;
  const std::string other(static_cast<size_t>(st.st_size), 'X');
  const bool written = ::write(fd, other.data(), other.size()) == static_cast<ssize_t>(other.size());
  const timespec times[2] = {st.st_atim, st.st_mtim};
  // Must come after the write, which would otherwise set a new modification time over the restored
  // one.
  const bool timed = ::futimens(fd, times) == 0;
  // The close stands first in the condition so that the descriptor is released even when the write
  // or the time setting failed.
  return ::close(fd) == 0 && written && timed;
}

// Handed to Write_Meanwhile through the writer's data pointer: the document being saved and what
// is to happen to it during the save.
struct Expecting_Write {
  std::string doc;
  Meanwhile meanwhile;
};

// Plays the other program from inside the writer, that is, after the caller noted the expected
// file and before the new one is renamed into place. If staging fails it returns 0, which makes
// the save answer 0; no case expects that, so the test fails instead of passing unnoticed.
int Write_Meanwhile(FILE* f, void* data) {
  const auto* w = static_cast<Expecting_Write*>(data);
  if (w->meanwhile == Meanwhile::kMakesIt || w->meanwhile == Meanwhile::kReplacesIt) {
    // Another program's save: its own file renamed into place.
    if (!Write_All(w->doc + ".fremd", "fremd")) return 0;
    // kMakesIt and kReplacesIt share this step and differ only in whether a document stood there
    // before. The rename also takes ".fremd" away, so the directory again holds just "doc".
    if (std::rename((w->doc + ".fremd").c_str(), w->doc.c_str()) != 0) return 0;
  } else if (w->meanwhile == Meanwhile::kRemovesIt) {
    std::filesystem::remove(w->doc);
  } else if (w->meanwhile == Meanwhile::kCopiesOverIt) {
    if (!Copy_Over_In_Place(w->doc)) return 0;
  }
  return std::fputs("neu", f) >= 0;
}

// A write that expects a file under the name replaces only that one: a file
// another program made or put there, before the write or while it runs,
// stays, and so does the expected file when other bytes were copied into it
// (its inode, size and time kept); nothing of the new text is left beside
// it. A removed file is written anew. What it wrote is then the file
// expected.
TEST(VukPathTest, AnExpectingWriteReplacesOnlyTheFileItExpects) {
  struct Case {
    const char* name;
    bool there;      // a file under the name before, and expected
    bool expect_it;  // the writer expects that file (else none)
    Meanwhile meanwhile;
    int result;
    // The content under the name afterwards: "neu" is the text of this write, "fremd" the other
    // program's, "alt" the one from before. "XXX" is as long as "alt", so only the checksum can
    // tell the two apart.
    const char* left;
  } cases[] = {
      {"a new file", false, false, Meanwhile::kNothing, 1, "neu"},
      {"a new file another program makes meanwhile", false, false, Meanwhile::kMakesIt, kVukWriteRefused, "fremd"},
      {"a file there that was not expected", true, false, Meanwhile::kNothing, kVukWriteRefused, "alt"},
      {"the file expected", true, true, Meanwhile::kNothing, 1, "neu"},
      {"the file expected, replaced meanwhile", true, true, Meanwhile::kReplacesIt, kVukWriteRefused, "fremd"},
      {"the file expected, removed meanwhile", true, true, Meanwhile::kRemovesIt, 1, "neu"},
      {"the file expected, copied over in place meanwhile", true, true, Meanwhile::kCopiesOverIt, kVukWriteRefused,
       "XXX"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    Expecting_Write w{dir.File("doc"), c.meanwhile};
    if (c.there) ASSERT_TRUE(Write_All(w.doc, "alt")) << c.name;
    // A default Vuk_File_Id says that no file is expected, which is not the same as a null
    // pointer: that would replace whatever stands there.
    Vuk_File_Id expected = c.expect_it ? Id_Of(w.doc) : Vuk_File_Id{};
    const Vuk_File_Id before = expected;
    // Cleared because a refused case leaves EEXIST behind, which could pass for the answer of the
    // next one.
    errno = 0;
    EXPECT_EQ(Vuk_Write_File_Expecting(w.doc.c_str(), Write_Meanwhile, &w, &expected), c.result) << c.name;
    EXPECT_EQ(Read_All(w.doc), c.left) << c.name;
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"doc"}) << c.name << ": nothing left beside it";
    if (c.result == 1) {
      EXPECT_TRUE(Same(expected, Id_Of(w.doc))) << c.name << ": the new file is expected next";
    } else {
      EXPECT_EQ(errno, EEXIST) << c.name;
      // After a refusal the caller still holds the identity it came with, so trying again is
      // refused too while the other file stands there.
      EXPECT_TRUE(Same(expected, before)) << c.name;
    }
  }
}

// An unnamed file shows no entry in its directory, reads back what was
// written, and meets a fault on the directory's files.
TEST(VukPathTest, AnUnnamedFileLeavesNoEntry) {
  ScratchDir dir;
  FILE* f = Vuk_Open_Unnamed_File(dir.path().c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_GE(std::fputs("zeile\n", f), 0);
  // Flushed before the directory is listed, so that the text has left the buffer when the entry
  // list is found empty.
  EXPECT_EQ(std::fflush(f), 0);
  EXPECT_TRUE(Entries(dir.path()).empty());
  // A stream open for writing and reading needs a repositioning call between the two; it also goes
  // back to the first byte.
  std::rewind(f);
  char line[16] = {};
  EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "zeile\n");
  std::fclose(f);

  // A file without a name is known to the fault as its directory followed by "/", so the part
  // given is exactly that. Three bytes are fewer than the six of "zeile\n", and the flush fails.
  Vuk_Set_File_Fault({dir.path() + "/", 3});
  f = Vuk_Open_Unnamed_File(dir.path().c_str());
  ASSERT_NE(f, nullptr);
  std::fputs("zeile\n", f);
  EXPECT_NE(std::fflush(f), 0);
  EXPECT_EQ(errno, ENOSPC);
  std::fclose(f);
  Vuk_Set_File_Fault({});

  EXPECT_EQ(Vuk_Open_Unnamed_File(""), nullptr);
  EXPECT_EQ(Vuk_Open_Unnamed_File(dir.File("fehlt").c_str()), nullptr);
  EXPECT_TRUE(Entries(dir.path()).empty());
}

// What is no regular file is refused for reading at once (a FIFO would
// block until a writer came).
// A file opened to be written never follows a symbolic link under its name
// (a link planted in a shared folder would have its target truncated or
// extended); reading follows links as always.
TEST(VukPathTest, WritingNeverFollowsALink) {
  ScratchDir dir, outside;
  const std::string target = outside.File("ziel");
  ASSERT_TRUE(Write_All(target, "fremd\n"));
  std::filesystem::create_symlink(target, dir.File("liste.oli"));
  std::filesystem::create_symlink(outside.File("neu"), dir.File("haengt.oli"));
  // "r+" belongs here although it starts with r: the plus makes it a writing mode. Only a pure
  // read may pass through a link.
  for (const char* mode : {"w", "a", "r+", "wb", "a+"}) {
    for (const char* name : {"liste.oli", "haengt.oli"}) {
      errno = 0;
      FILE* f = Vuk_Fopen(dir.File(name).c_str(), mode);
      EXPECT_EQ(f, nullptr) << mode << " " << name;
      EXPECT_EQ(errno, ELOOP) << mode << " " << name;
      // Reached with an open stream only if the expectation above failed; closing it lets the loop
      // go on without a leak.
      if (f) std::fclose(f);
    }
  }
  EXPECT_EQ(Read_All(target), "fremd\n");
  EXPECT_FALSE(std::filesystem::exists(outside.File("neu")));
  FILE* f = Vuk_Fopen(dir.File("liste.oli").c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // A plain file is written, appended and read back as before.
  for (const char* mode : {"w", "a"}) {
    FILE* w = Vuk_Fopen(dir.File("eigen.oli").c_str(), mode);
    ASSERT_NE(w, nullptr) << mode;
    std::fputs("x", w);
    std::fclose(w);
  }
  // "w" creates the file with one "x" and "a" adds the second. A single "x" would mean that
  // appending had truncated the file.
  EXPECT_EQ(Read_All(dir.File("eigen.oli")), "xx");
}

// The regular file is asked for as "FILE", so the check of the file type has to work together with
// the lookup without case.
TEST(VukPathTest, OpenRegularRefusesWhatIsNoFile) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("file"), "text\n"));
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("dir"));
  FILE* f = Vuk_Open_Regular(dir.File("FILE").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[16] = {};
  EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "text\n");
  std::fclose(f);
  // Both exist, so the refusal must be ENODEV and not ENOENT. An ordinary open of the FIFO for
  // reading would wait for a writer and hang the test.
  for (const char* name : {"fifo", "dir"}) {
    EXPECT_EQ(Vuk_Open_Regular(dir.File(name).c_str(), "r"), nullptr) << name;
    EXPECT_EQ(errno, ENODEV) << name;
  }
  EXPECT_EQ(Vuk_Open_Regular(dir.File("missing").c_str(), "r"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(Vuk_Error_Text(ENODEV), "keine gewöhnliche Datei");
}

// An existing target is refused and keeps its bytes, and the source stays as well: "a" can still
// be renamed to "c" afterwards.
TEST(VukPathTest, RenameNeverReplacesAnExistingFile) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("a"), "A"));
  ASSERT_TRUE(Write_All(dir.File("b"), "B"));
  EXPECT_EQ(Vuk_Rename(dir.File("a").c_str(), dir.File("b").c_str()), -1);
  EXPECT_EQ(Read_All(dir.File("b")), "B");
  EXPECT_EQ(Vuk_Rename(dir.File("a").c_str(), dir.File("c").c_str()), 0);
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"b", "c"}));
  // Only the case changes.
  EXPECT_EQ(Vuk_Rename(dir.File("c").c_str(), dir.File("C").c_str()), 0);
  // Looked up without regard to case, the target "C" would be "c" itself. That must neither count
  // as an existing file nor leave the old spelling in place.
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"C", "b"}));
}

TEST(VukPathTest, RemoveFindsTheCaseVariant) {
  ScratchDir dir;
  ASSERT_TRUE(Write_All(dir.File("NWIN.TMP"), "x"));
  EXPECT_EQ(Vuk_Remove(dir.File("nwin.tmp").c_str()), 0);
  EXPECT_TRUE(Entries(dir.path()).empty());
  // The same name again finds nothing, which is reported as a failure and not taken as already
  // done.
  EXPECT_EQ(Vuk_Remove(dir.File("nwin.tmp").c_str()), -1);
}

TEST(VukPathTest, FindFilesMatchesWildcardsWithoutCase) {
  ScratchDir dir;
  for (const char* n : {"Bauteil7a.PVW", "Bauteil7b.pvw", "Bauteil7.XTR", "Bauteil7NWL1.OLI",
                        "Bauteil7_PVW.OLI", "Other.PVW", "README"})
    ASSERT_TRUE(Write_All(dir.File(n), "x"));
  // Matches "Bauteil7*.PVW" by name but is a directory, so it must be missing from the results.
  // "Bauteil7_PVW.OLI" likewise guards against taking PVW for a match anywhere in the name.
  std::filesystem::create_directory(dir.File("Bauteil7dir.PVW"));

  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* pattern;
    Names want;
  } cases[] = {
      {"star and suffix", "Bauteil7*.PVW", {"Bauteil7a.PVW", "Bauteil7b.pvw"}},
      {"other case in pattern", "bauteil7*.pvw", {"Bauteil7a.PVW", "Bauteil7b.pvw"}},
      {"star inside", "Bauteil7NWL*.OLI", {"Bauteil7NWL1.OLI"}},
      {"question mark", "Bauteil7?.PVW", {"Bauteil7a.PVW", "Bauteil7b.pvw"}},
      {"no wildcard", "BAUTEIL7.xtr", {"Bauteil7.XTR"}},
      {"dot star takes names without dot", "README.*", {"README"}},
      {"nothing", "*.INP", {}},
  };
  for (const Case& c : cases) {
    // The wanted lists are compared in order, so the byte order of the results is checked too.
    EXPECT_EQ(Vuk_Find_Files(dir.File(c.pattern)), c.want) << c.name;
    EXPECT_EQ(Vuk_Find_Files(Backslashed(dir.File(c.pattern))), c.want) << c.name << " with backslashes";
  }
  // Seven files were made, "README" without a dot among them; the directory would be the eighth
  // match.
  EXPECT_EQ(Vuk_Find_Files(dir.File("*.*")).size(), 7u) << "every file, no directory";
  EXPECT_TRUE(Vuk_Find_Files("/nonexistent-mora-dir/*").empty());
}

}  // namespace
