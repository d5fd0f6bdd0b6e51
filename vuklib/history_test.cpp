/*
 * Runs the history against a scratch directory with a fixed time and compares the whole file after
 * each row, so the growing expected text also proves that earlier lines survive.
 */
#include "vuklib/history.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"

namespace history_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

TEST(HistoryTest, OneLinePerTextLineWithWeekdayDateAndTime) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/B1").c_str());
  std::tm t{};
  t.tm_year = 2024 - 1900;  // Tuesday 5 March 2024, 14:07
  // tm_mon counts from 0, so 2 prints as 03.
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_wday = 2;
  t.tm_hour = 14;
  t.tm_min = 7;
  Set_History_Time(&t);
  const std::string prefix = "Di 05.03.2024 (14:07) - ";
  struct Row {
    const char* name;
    const char* text;
    std::string added;
  };
  const Row rows[] = {
      {"one line", "Eingabedaten gespeichert.", prefix + "Eingabedaten gespeichert.\n"},
      {"two lines ending with a break", "x\ny\n", prefix + "x\n" + prefix + "y\n"},
      {"empty line between", "a\n\nb\n", prefix + "a\n" + prefix + "\n" + prefix + "b\n"},
      {"empty text", "", ""},
  };
  std::string expected;
  for (const Row& r : rows) {
    EXPECT_EQ(Append_History(r.text), 0) << r.name;
    expected += r.added;
    EXPECT_EQ(Read_All(dir.File("B1.HIS")), expected) << r.name;
  }
  EXPECT_EQ(Append_History(nullptr), 0);
  // Only the weekday changes: "So" beside the same date shows that the name comes from tm_wday and
  // is not worked out from the date.
  t.tm_wday = 0;
  Set_History_Time(&t);
  HistoryFile("z");
  EXPECT_EQ(Read_All(dir.File("B1.HIS")), expected + "So 05.03.2024 (14:07) - z\n");
}

}  // namespace
