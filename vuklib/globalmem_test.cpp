/*
 * Checks the requests to the desktop against a plain file that stands in for the shared block. A
 * Desktop writes the file with a fixed state and integer before the request starts, so Post finds
 * its answer at the first poll, or none at all with state 0. Scripts click through the sheet, and
 * the tests then read the file back to see what was posted and what was left alone.
 */
#include "vuklib/globalmem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"

namespace globalmem_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

// The desktop's block as a file, with the given state and integer answer.
struct Desktop {
  // The order of these members matters: shm and file are built from dir, so dir must come first.
  // The guards are in place before the constructor body writes the block.
  ScratchDir dir;
  EnvGuard shm{"VUK_SHM_DIR", dir.path().c_str()};
  EnvGuard name{"VUK_CUROB_BASICNAME", "B1"};
  std::string file = dir.File("Windows_Global_Data_Storage");
  Desktop(int32_t state, int32_t value) {
    std::string block(kGlobalStorageSize, '\0');
    std::memcpy(&block[1176], &state, 4);
    std::memcpy(&block[1180], &value, 4);
    Write_All(file, block);
  }
  int32_t Int(int offset) const {
    const std::string b = Read_All(file);
    int32_t v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
  }
};

TEST(GlobalStorageTest, PresetOfTheNewDesignation) {
  EXPECT_EQ(Save_As_Preset("Pfahlgruendung_Nord1"), "Kopie von Pfahlgruend ...");
  EXPECT_EQ(Save_As_Preset("Pfahl"), "Kopie von Pfahl          ");
}

// State 0 is no answer, so Post runs into its time limit. The padded field text in the block shows
// that the blanks are trimmed for the component's own name, not for the request.
TEST(GlobalStorageTest, DesktopThatNeverAnswers) {
  Desktop desktop(0, 0);
  Start_Script("click OK\n");
  EXPECT_EQ(Save_As_Request(nullptr), 0);
  Finish_Script();
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().title, "VUK reagiert nicht");
  EXPECT_EQ(desktop.Int(1168), 0);  // the block is free again
  EXPECT_EQ(desktop.Int(1172), 1);  // request 1 was posted
  EXPECT_EQ(Read_All(desktop.file).substr(1596, 25), "Kopie von B1             ");
}

// A save request leaves the integer word alone, so the 77 written beforehand comes back as the new
// object id.
TEST(GlobalStorageTest, DesktopThatMadeTheComponent) {
  Desktop desktop(2, 77);
  Start_Script("click OK\n");
  EXPECT_EQ(Save_As_Request("mehr"), 1);
  Finish_Script();
  EXPECT_STREQ(CurOb_Basicname(), "Kopie von B1");
  EXPECT_EQ(CurOb_Object_Id(), 77);
  EXPECT_EQ(desktop.Int(1168), 0);
  EXPECT_EQ(Read_All(desktop.file).substr(1852, 5), std::string("mehr\0", 5));
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

// The block is set to answer "done" at once, so an unchanged file proves that nothing was posted,
// rather than that a request failed. The single message box comes from Save_Component_As; the
// cancelled sheet shows none.
TEST(GlobalStorageTest, CancelAndComponentsOutsideTheDesktopLeaveTheBlock) {
  Desktop desktop(2, 77);
  const std::string before = Read_All(desktop.file);
  Start_Script("click \"abbrechen\"\n");
  EXPECT_EQ(Save_As_Request(nullptr), 0);
  Finish_Script();
  EXPECT_EQ(Read_All(desktop.file), before);
  EnvGuard home("HOME", "/nirgendwo");
  Save_Component_As();
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0), "Bei externen Bauteilen ist die Funktion");
  EXPECT_EQ(Read_All(desktop.file), before);
}

TEST(GlobalStorageTest, LongTextsAreCutToTheirFields) {
  Desktop desktop(2, 0);
  const std::string answer = Request_New_Component(5, std::string(300, 'a').c_str(), "b",
                                                   std::string(600, 'c').c_str())
                                 ? "ok"
                                 : "";
  EXPECT_EQ(answer, "ok");
  // 300 and 600 characters go in, 255 and 511 arrive, each followed by the zero that ends its
  // field.
  const std::string block = Read_All(desktop.file);
  EXPECT_EQ(block.substr(1596, 256), std::string(255, 'a') + '\0');
  EXPECT_EQ(block.substr(2108, 512), std::string(511, 'c') + '\0');
  EXPECT_EQ(desktop.Int(1180), 5);
}

// The unnamed request goes under "????" and still carries its three texts.
TEST(GlobalStorageTest, AnUnnamedNewComponentCarriesItsTexts) {
  Desktop desktop(2, 0);
  ASSERT_NE(Request_New_Component_Unnamed(5, "abc", "b", "c"), nullptr);
  const std::string block = Read_All(desktop.file);
  EXPECT_EQ(block.substr(1596, 4), std::string("abc") + '\0');
  EXPECT_EQ(block.substr(1852, 2), std::string("b") + '\0');
  EXPECT_EQ(block.substr(2108, 2), std::string("c") + '\0');
  EXPECT_NE(block.substr(1340, 260).find("????"), std::string::npos);
}

}  // namespace
