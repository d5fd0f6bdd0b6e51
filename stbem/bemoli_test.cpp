/*
 * Checks how slots are assigned, what text a list file holds and what deletion leaves behind. The
 * component id points into a scratch directory, so the expected paths are its files with the
 * prefix P001.
 */
#include "stbem/bemoli.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace bemoli_test {

struct BemOli : ::testing::Test {
  void SetUp() override {
    // Slots outlive a test, so those an earlier one claimed must go first for numbering to start
    // at 0.
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/P001").c_str());
  }
  // Also closes a stream that a failed test left open, before dir_ is destroyed.
  void TearDown() override { Reset_All_State(); }
  testing_files::ScratchDir dir_;
};

TEST_F(BemOli, TenSlotsTheEleventhNumberGetsNone) {
  for (int v = 1; v <= 10; ++v) ASSERT_NE(Get_Bem_Oli_Name(100 + v, 1), nullptr) << v;
  // The ten numbers fill slots 0 to 9, so claiming finds no -1 left.
  EXPECT_EQ(Get_Bem_Oli_Name(111, 1), nullptr);
  EXPECT_EQ(Get_Bem_Oli_Name(111, 0), nullptr);
  // A number with a slot has its path, file or not: the slots in order.
  EXPECT_EQ(std::string(Get_Bem_Oli_Name(101, 0)), dir_.File("P001bem0.oli"));
  EXPECT_EQ(std::string(Get_Bem_Oli_Name(110, 0)), dir_.File("P001bem9.oli"));
  // Without a slot there is no file: the writers see no stream.
  EXPECT_EQ(Open_Bem_Oli(111, "T"), 111);
  EXPECT_EQ(Get_Bem_Oli_Stream().file, nullptr);
}

TEST_F(BemOli, OpenWritesTheHeadAndReusesTheSlotTruncating) {
  const char head[] = "#SHOWTABLE\n 1 0 0\n Brandbemessung (tabellarisches Verfahren)\n 0 0 -1 -1\n";
  // sizeof counts the final null character, which the file does not hold, hence the minus 1.
  EXPECT_EQ(Open_Bem_Oli(7, "Brandbemessung (tabellarisches Verfahren)"), static_cast<long>(sizeof head - 1));
  ASSERT_NE(Get_Bem_Oli_Stream().file, nullptr);
  std::fputs("row\n", Get_Bem_Oli_Stream().file);
  Close_Bem_Oli();
  EXPECT_EQ(testing_files::Read_All(dir_.File("P001bem0.oli")), std::string(head) + "row\n#END_OF_TEXT\n");
  // Number 8 takes slot 1; 7 must still be found in slot 0.
  Get_Bem_Oli_Name(8, 1);
  // The three head lines have 11 + 7 + 11 characters, newlines included.
  EXPECT_EQ(Open_Bem_Oli(7, nullptr), 29) << "slot 0 again, the old text gone";
  Close_Bem_Oli();
  EXPECT_EQ(testing_files::Read_All(dir_.File("P001bem0.oli")), "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n#END_OF_TEXT\n");
  // Closing with nothing open only resets the table start.
  Get_Bem_Oli_Stream().table_start = 5;
  Close_Bem_Oli();
  EXPECT_EQ(Get_Bem_Oli_Stream().table_start, 0);
}

TEST_F(BemOli, DeleteRemovesTheFilesAndFreesTheSlots) {
  Open_Bem_Oli(1, nullptr);
  Close_Bem_Oli();
  Open_Bem_Oli(2, nullptr);
  Close_Bem_Oli();
  Delete_Bem_Olis();
  EXPECT_EQ(Component_File_Exists("bem0.oli"), 0);
  EXPECT_EQ(Component_File_Exists("bem1.oli"), 0);
  EXPECT_EQ(Get_Bem_Oli_Name(2, 0), nullptr) << "slot freed";
  // The lookup above claimed nothing, so 3 gets the first slot.
  EXPECT_EQ(std::string(Get_Bem_Oli_Name(3, 1)), dir_.File("P001bem0.oli"));
}

}  // namespace bemoli_test
