/*
 * Checks that the chapter written without a current tree reads back as an empty tree and is
 * written again unchanged, and that damaged input leaves no current tree.
 */
#include "tarvextr/exchange/nwchapter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace nwchapter_test {

using testing_files::Stream;
using testing_files::Written;

TEST(NachweiseChapterTest, WithoutTreeWritesAnEmptyOneThatReadsBack) {
  ASSERT_EQ(Current_Nachweise(), nullptr);
  const std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Chapter(f), 1); });
  ASSERT_FALSE(text.empty());
  // More text follows the chapter here, and reading must still succeed.
  Stream in(text + "7\n");
  ASSERT_EQ(Read_Nachweise_Chapter(in.f), 1);
  ASSERT_NE(Current_Nachweise(), nullptr);
  EXPECT_EQ(Count_Nachweise(Current_Nachweise()), 0);
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_Chapter(f); }), text);
  // A damaged chapter leaves no tree behind.
  Stream bad("x");
  EXPECT_EQ(Read_Nachweise_Chapter(bad.f), 0);
  EXPECT_EQ(Current_Nachweise(), nullptr);
}

}  // namespace
