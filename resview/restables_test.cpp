/*
 * Checks the exact bytes of the writer and, row by row, the reader's answer together with the text
 * still unread afterwards, which shows that a good read stops directly after the count or the last
 * "#", before the newline.
 */
#include "resview/restables.h"

#include <gtest/gtest.h>

#include "platform/testing/test_files.h"

namespace restables_test {

using testing_files::Stream;
using testing_files::Written;

TEST(ResultTablesBlockTest, WritesCountZeroAndStepsOverOlderTables) {
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Result_Tables_Block(f), 1); }), "\n0\n");
  struct Row {
    const char* name;
    const char* text;
    int result;
    const char* rest;
  };
  const Row rows[] = {
      {"count 0", "\n0\n7\n", 1, "\n7\n"},
      {"negative count", " -3 7", 1, " 7"},
      {"two tables", "\n2\n4 1 2 3\n0.5\n#\n0\n#\n9\n", 1, "\n9\n"},
      {"table without text", "1\n#\n9", 1, "\n9"},
      {"three tables", "3\n#\n#\n#\n", 0, nullptr},
      {"missing #", "2\n1 2\n#\n3 4\n", 0, nullptr},
      {"no count", "x", 0, nullptr},
  };
  for (const Row& r : rows) {
    Stream in(r.text);
    EXPECT_EQ(Read_Result_Tables_Block(in.f), r.result) << r.name;
    // Failing rows carry a null rest, so their stream position stays unchecked.
    if (r.rest) {
      EXPECT_EQ(in.Rest(), r.rest) << r.name;
    }
  }
}

}  // namespace
