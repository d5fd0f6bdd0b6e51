#include "vuklib/dataset.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "vuklib/viewarea.h"

namespace dataset_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

constexpr const char* kKind = "STBEM_DATA";

// The caller's data: one line of two numbers.
struct Settings {
  double value = 0.0;
  int count = 0;
};

void Write_Settings(FILE* f, void* data) {
  const auto* s = static_cast<const Settings*>(data);
  std::fprintf(f, " %.1f %d\n", s->value, s->count);
}

void Read_Settings(FILE* f, void* data) {
  auto* s = static_cast<Settings*>(data);
  if (std::fscanf(f, " %lf %d", &s->value, &s->count) != 2) s->count = -1;
}

// The fixture: records of kinds PFAHL_LAST and STBEM_DATA, written on
// Windows (CR LF), one of them with a "##### " line in its data.
std::string Fixture() {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return Read_All(std::string(root ? root : "..") + "/vuklib/testdata/dataset_two_kinds.PSC");
}

// The record of the fixture that starts with the line, up to the next.
std::string Record_Of(const std::string& file, const std::string& first_lines) {
  const size_t start = file.find(first_lines);
  if (start == std::string::npos) return "";
  const size_t end = file.find("##### P", start + 1) < file.find("##### S", start + 1)
                         ? file.find("##### P", start + 1)
                         : file.find("##### S", start + 1);
  return file.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// True when text is head, a saving time (digits) and tail.
bool Is_Record(const std::string& text, const std::string& head, const std::string& tail) {
  if (text.size() <= head.size() + tail.size()) return false;
  if (text.compare(0, head.size(), head) != 0) return false;
  if (text.compare(text.size() - tail.size(), tail.size(), tail) != 0) return false;
  const std::string digits = text.substr(head.size(), text.size() - head.size() - tail.size());
  return digits.find_first_not_of("0123456789") == std::string::npos;
}

class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    ASSERT_TRUE(Write_All(File(), Fixture()));
    ASSERT_FALSE(Fixture().empty());
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  std::string File() const { return dir.File("mora.PSC"); }
  int Run(const std::string& script) {
    Start_Script(script, "data set test");
    const int result =
        Data_Set_Dialog(kKind, "Bemessungsoptionen", &settings, Read_Settings, Write_Settings);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
  ScratchDir dir;
  EnvGuard zavi{"ZAVI", dir.path().c_str()};
  EnvGuard program{"VUK_CUROB_PROGRAMSTRING", "mora"};
  Settings settings{12.5, 3};
};

TEST_F(DataSetTest, SavingKeepsTheOtherKindByteForByte) {
  const std::string before = Read_All(File());
  EXPECT_EQ(Run("sheet \"Bemessungsoptionen speichern und laden\"\n"
                "expect text \"Beton C30\"\n"
                "expect text \"Beton C25\"\n"
                "set #5 \"Neuer Satz\"\n"
                "snapshot \"datensaetze-speichern\"\n"
                "click #11\n"),
            0);
  const std::string after = Read_All(File());
  // Every old record stays as it was, CR LF included, in its order; the
  // new record follows.
  ASSERT_EQ(after.compare(0, before.size(), before), 0) << after;
  const std::string added = after.substr(before.size());
  // The new record has CR LF line ends like the rest of the file.
  EXPECT_TRUE(Is_Record(added, "##### STBEM_DATA\r\n~~~~~ Neuer Satz\r\n~~~~~ ", "\r\n 12.5 3\r\n\r\n"))
      << added;
  EXPECT_EQ(Shown_Message_Boxes().size(), 0u);
}

TEST_F(DataSetTest, OverwritingAsksFirst) {
  const std::string before = Read_All(File());
  // "nein": the file stays as it was and the dialog stays open.
  EXPECT_EQ(Run("set #5 \"Beton C30\"\n"
                "click #11\n"
                "answer no\n"
                "expect message \"existiert bereits!\"\n"
                "expect sheets 1\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Read_All(File()), before);

  // "ja": the old record goes, the new one comes at the end.
  settings = Settings{30.0, 9};
  EXPECT_EQ(Run("set #5 \"Beton C30\"\n"
                "click #11\n"
                "answer yes\n"),
            0);
  const std::string after = Read_All(File());
  const std::string old_record = Record_Of(before, "##### STBEM_DATA\r\n~~~~~ Beton C30");
  ASSERT_FALSE(old_record.empty());
  std::string expected_start = before;
  expected_start.erase(expected_start.find(old_record), old_record.size());
  ASSERT_EQ(after.compare(0, expected_start.size(), expected_start), 0) << after;
  EXPECT_TRUE(Is_Record(after.substr(expected_start.size()),
                        "##### STBEM_DATA\r\n~~~~~ Beton C30\r\n~~~~~ ", "\r\n 30.0 9\r\n\r\n"))
      << after;
}

TEST_F(DataSetTest, RenameRewritesTheHeaderOnly) {
  const std::string before = Read_All(File());
  EXPECT_EQ(Run("click #10003\n"
                "click \"Beton C25\"\n"
                "click #23\n"
                "sheet \"Datensatz umbenennen\"\n"
                "set #3 \"C25 neu\"\n"
                "click #2\n"
                "sheet \"Bemessungsoptionen speichern und laden\"\n"
                "expect text \"C25 neu\"\n"
                "click #4\n"),
            0);
  std::string expected = before;
  const std::string old_header = "##### STBEM_DATA\r\n~~~~~ Beton C25\r\n~~~~~ 1678003800\r\n";
  expected.replace(expected.find(old_header), old_header.size(),
                   "##### STBEM_DATA\r\n~~~~~ C25 neu\r\n~~~~~ 1678003800\r\n");
  EXPECT_EQ(Read_All(File()), expected);
}

TEST_F(DataSetTest, DeletingThenCancellingLeavesTheFile) {
  const std::string before = Read_All(File());
  EXPECT_EQ(Run("click #10003\n"
                "click \"Beton C25\"\n"
                "click #22\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Read_All(File()), before);

  // Deleting the last entry selects the one before it, so a second delete
  // takes that one; confirmed, both records go and nothing else changes.
  EXPECT_EQ(Run("click #10003\n"
                "click \"Beton C25\"\n"
                "click #22\n"
                "click #22\n"
                "click #4\n"),
            0);
  std::string expected = before;
  for (const char* first :
       {"##### STBEM_DATA\r\n~~~~~ Beton C30", "##### STBEM_DATA\r\n~~~~~ Beton C25"}) {
    const std::string record = Record_Of(before, first);
    ASSERT_FALSE(record.empty()) << first;
    expected.erase(expected.find(record), record.size());
  }
  EXPECT_EQ(Read_All(File()), expected);
}

TEST_F(DataSetTest, LoadingReadsTheChosenRecord) {
  settings = Settings{};
  EXPECT_EQ(Run("click #10002\n"
                "click \"Beton C25\"\n"
                "snapshot \"datensaetze-laden\"\n"
                "click #21\n"),
            1);
  EXPECT_DOUBLE_EQ(settings.value, 25.0);
  EXPECT_EQ(settings.count, 4);
}

// Limits the size of files the process writes (a full disk), for the
// guard's scope; writing past it fails instead of ending the process.
class File_Size_Limit {
 public:
  explicit File_Size_Limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~File_Size_Limit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

TEST_F(DataSetTest, AFailedWriteLeavesTheOldFile) {
  const std::string before = Read_All(File());
  // The new file is larger than the disk takes.
  File_Size_Limit full(before.size() / 2);
  EXPECT_EQ(Run("set #5 \"Beton C30\"\n"
                "click #11\n"
                "answer yes\n"
                "expect message \"konnte nicht geschrieben werden!\"\n"
                "expect sheets 1\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Read_All(File()), before);
  EXPECT_EQ(Data_Set_Rewrite_File(kKind, nullptr), -1);
  EXPECT_EQ(Data_Set_Rewrite_File(kKind, "noch einer"), -1);
  EXPECT_EQ(Read_All(File()), before);
  // The declined overwrite did not hide the record either.
  for (const Data_Set_Entry* e = Data_Set_Entries(); e; e = e->next)
    EXPECT_NE(e->state, kDataSetDeleted) << e->name;
}

TEST_F(DataSetTest, SavingKeepsTextBeforeTheFirstRecordAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(Write_All(File(), "Kopfzeile ohne Satz\r\n##### PFAHL_LAST\r\n~~~~~ Lastschema 1\r\n"
                                "~~~~~ 1678003500\r\n 1.5 2\r\n\r\n"));
  const std::string before = Read_All(File());
  // A directory under the name a fixed temporary file would take.
  ASSERT_EQ(mkdir(dir.File("mora.PS~").c_str(), 0700), 0);
  EXPECT_EQ(Run("set #5 \"Neuer Satz\"\nclick #11\n"), 0);
  const std::string after = Read_All(File());
  EXPECT_EQ(after.compare(0, before.size(), before), 0) << after;
  EXPECT_EQ(testing_files::Entries(dir.path()), (std::set<std::string>{"mora.PSC", "mora.PS~"}));
}

TEST_F(DataSetTest, ANulByteStaysInsideItsLine) {
  // The NUL ends the file's last line; the record saved behind it must not
  // be glued to that line and listed under another kind.
  const std::string bytes("##### \n~~~~~ \n~~~~~ \n##### \0", 28);
  ASSERT_TRUE(Write_All(File(), bytes));
  EXPECT_EQ(Run("set #5 \"Neuer Satz\"\nclick #11\n"), 0);
  EXPECT_EQ(Run("expect text \"Neuer Satz\"\nclick \"abbrechen\"\n"), 0);
  std::vector<std::pair<std::string, std::string>> listed;
  for (const Data_Set_Entry* e = Data_Set_Entries(); e; e = e->next) listed.emplace_back(e->key, e->name);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"", ""}, {kKind, "Neuer Satz"}}));
}

TEST_F(DataSetTest, RecordsOfTheFileAndTheirDates) {
  // 5 March 2023 was a Sunday.
  std::tm tm{};
  tm.tm_year = 123;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 9;
  tm.tm_min = 5;
  tm.tm_isdst = -1;
  const long sunday = static_cast<long>(std::mktime(&tm));
  const std::string name48(48, 'x');
  ASSERT_TRUE(Write_All(File(), "Kopfzeile ohne Satz\n##### STBEM_DATA\n~~~~~ " + name48 +
                                    "\n~~~~~ " + std::to_string(sunday) +
                                    "\n 1.0 1\n\n##### STBEM_DATA\n~~~~~ nur zwei Zeilen\n"));
  EXPECT_EQ(Run("click \"abbrechen\"\n"), 0);
  const Data_Set_Entry* e = Data_Set_Entries();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->offset, 20);
  EXPECT_EQ(std::string(e->name), name48);
  EXPECT_STREQ(e->date, "gespeichert am Sonntag, 5. 3. 2023 9:05 Uhr");
  EXPECT_EQ(e->state, kDataSetShown);
  EXPECT_EQ(e->next, nullptr) << "a record needs both header lines";
}

TEST_F(DataSetTest, NamesAreTrimmedAndAnEmptyNameIsRefused) {
  // No file yet: the first save creates it.
  std::remove(File().c_str());
  EXPECT_EQ(Run("click \"abbrechen\"\n"), 0);
  EXPECT_EQ(Data_Set_Save(kKind, "     "), 0);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(1), "für das zu speichernde Lastschema ein.");
  EXPECT_EQ(Read_All(File()), "");

  EXPECT_EQ(Data_Set_Save(kKind, "   zwischen Blanks  "), 1);
  EXPECT_TRUE(Is_Record(Read_All(File()), "##### STBEM_DATA\r\n~~~~~ zwischen Blanks\r\n~~~~~ ",
                        "\r\n 12.5 3\r\n\r\n"))
      << Read_All(File());
  EXPECT_EQ(Run("expect text \"zwischen Blanks\"\nclick \"abbrechen\"\n"), 0);
}

}  // namespace
