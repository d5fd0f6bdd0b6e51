#include "bexalib/editors.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/exchange/einwxchg.h"
#include "tarvextr/exchange/nwchapter.h"

namespace editors_test {

using testing_files::Stream;
using testing_files::Written;

// The chapter of an empty tree, as the writer gives it.
std::string Empty_Chapter() {
  return Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Chapter(f), 1); }) + "7\n";
}

// A re-read installs the exchange hooks, so what the reader creates gets the
// program's records; it reads into the tree there is and makes one only
// when there is none.
TEST(NachweiseReread, InstallsTheHooksAndReadsIntoTheCurrentTree) {
  const std::string chapter = Empty_Chapter();
  Install_Einw_Library_Hooks(18, 0);
  Set_Einw_Exchange_Hooks(Einw_Exchange_Hooks{});

  ASSERT_EQ(Current_Nachweise(), nullptr);
  Stream first(chapter);
  ASSERT_EQ(Reread_Nachweise_With_Hooks(first.f), 1);
  Nachweise* tree = Current_Nachweise();
  ASSERT_NE(tree, nullptr) << "without a tree the chapter makes one";
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Lastfall_Hook, &Exchange_Create_Lastfall);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Einwirkung_Hook, &Exchange_Create_Einwirkung);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Relink_Lastobjekt_Hook, &Link_Load_To_Action);

  Set_Einw_Exchange_Hooks(Einw_Exchange_Hooks{});
  Stream again(chapter);
  ASSERT_EQ(Reread_Nachweise_With_Hooks(again.f), 1);
  EXPECT_EQ(Current_Nachweise(), tree) << "the chapter is read into the tree there is";
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Lastfallordner_Hook, &Exchange_Create_Lastfallordner);

  Stream bad("x");
  EXPECT_EQ(Reread_Nachweise_With_Hooks(bad.f), 0);
}

// The chapter reader of the document installs the hooks as last installed
// and replaces the tree there is by the one read; a failed read leaves none.
TEST(NachweiseRead, InstallsTheHooksAndReplacesTheTree) {
  const std::string chapter = Empty_Chapter();
  Install_Einw_Library_Hooks(18, 0);
  Set_Einw_Exchange_Hooks(Einw_Exchange_Hooks{});
  Set_Current_Nachweise(New_Nachweise());

  Stream first(chapter);
  ASSERT_EQ(Read_Nachweise_With_Hooks(first.f), 1);
  EXPECT_NE(Current_Nachweise(), nullptr);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Lastfall_Hook, &Exchange_Create_Lastfall);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Einwirkung_Hook, &Exchange_Create_Einwirkung);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Lastfallordner_Hook, &Exchange_Create_Lastfallordner);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Relink_Lastobjekt_Hook, &Link_Load_To_Action);

  Stream bad("x");
  EXPECT_EQ(Read_Nachweise_With_Hooks(bad.f), 0);
  EXPECT_EQ(Current_Nachweise(), nullptr);
}

}  // namespace editors_test
