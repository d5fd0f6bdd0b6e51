/*
 * Plays scripted mouse input against the annex selection sheet, then checks the active annex and
 * the recorded Px drawing calls. The fixture resets the process state, installs the sheets and
 * points EXEC at a scratch directory; Edit runs one script and hands back the sheet's answer.
 * Drawn searches the calls afterwards, so a test that looks at drawings clears them before it
 * opens the sheet. The flag test at the end needs no sheet and calls the drawing function
 * directly.
 */
#include "nadsheet/nadlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "itools/screen.h"
#include "nad/nadactive.h"
#include "nad/nadselect.h"
#include "nad/testing/nad_testing.h"
#include "platform/canvas.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadlist_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;

class SelectionSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Install_NAD_Sheets();
  }
  int Edit(const char* script) {
    Start_Script(script, "selection");
    const int result = Edit_NAD_Selection();
    Finish_Script();
    return result;
  }
  // The last drawing of the text (texts leave the screen with the sheet).
  static const Px_Call* Drawn(const std::string& text) {
    // Static so that the pointer stays valid after the return. The next call overwrites it, so
    // finish with one result before asking for another.
    static Px_Call found;
    found = Px_Call{};
    for (const Px_Call& c : Px_Calls_Named("pxText"))
      if (c.text == text) found = c;
    return found.op.empty() ? nullptr : &found;
  }
  nad_testing::Nad_Files files_;
  ScratchDir exec_;
  EnvGuard exec_env_{"EXEC", exec_.path().c_str()};
};

TEST_F(SelectionSheet, CancelReactivatesTheAnnexOfTheStart) {
  files_.Add_User_Annex(1, "Österreich", 1);
  ASSERT_EQ(Set_Active_NAD(kNadGermany), 0);
  // "Österreich" becomes the active name at the click; the highlight moves.
  EXPECT_EQ(Edit("sheet \"Nationale Anwendungsdokumente\"\nclick \"Österreich\"\nclick #3\n"), 1);
  // The click has already made Österreich active, so closing with #3 must bring back both the name
  // and the record behind it.
  EXPECT_STREQ(Get_Active_NAD_Name(), kNadGermany);
  EXPECT_EQ(Get_NAD_Variant(), 1) << "the German record loaded again";

  EXPECT_EQ(Edit("click \"EC-Standardparameter\"\nclick #2\n"), 1);
  EXPECT_STREQ(Get_Active_NAD_Name(), kNadStandard);
  EXPECT_EQ(Get_NAD_Variant(), 0);
}

TEST_F(SelectionSheet, NamesFlagsAndColours) {
  files_.Add_User_Annex(1, "Dänemark", 5);
  // 40 characters: the list shortens it to 180 pixels.
  const std::string long_name(40, 'W');
  // The blank after \xAF ends the hex escape; with the 0 directly behind it the compiler would
  // read \xAF0 as one escape. The 3 before the name is the flag looked for below.
  files_.Write_User_File(2, "NAD/Version 1\n\n 3 \xAE" + long_name + "\xAF 0\n");
  Clear_Px_Calls();
  Edit("expect text \"Deutschland\"\nclick #2\n");
  const int built_in = Nearest_RGB_Color(0, 100, 150);
  for (const char* name : {kNadStandard, kNadGermany}) {
    const Px_Call* t = Drawn(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->colour, built_in) << name;
  }
  const Px_Call* user = Drawn("Dänemark");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->colour, BLACK_CI);
  std::string cut;
  for (const Px_Call& t : Px_Calls_Named("pxText"))
    if (t.text.size() > 3 && t.text.substr(t.text.size() - 3) == "..." && t.text[0] == 'W') cut = t.text;
  ASSERT_FALSE(cut.empty());
  // 40 letters and three dots make 43, so a shorter text proves that at least one W was dropped.
  EXPECT_LT(cut.size(), 43u);
  EXPECT_LE(Text_Width_In_Font(cut.c_str(), 0x1000), 180);
  EXPECT_GT(Text_Width_In_Font(("W" + cut).c_str(), 0x1000), 180) << "no more cut than needed";
  // The list's flags: cells 19, 18, 5 and 3 of the data directory's file.
  std::vector<double> cells;
  // A cell's top edge is 19 times its index: 95 is cell 5, 361 is cell 19.
  for (const Px_Call& c : Px_Calls_Named("pxDrawPartialTransparentDIB"))
    if (c.text.find("EuroFlags.bmp") != std::string::npos && c.args[1] > 0) cells.push_back(c.args[1] / 19);
  for (double cell : {19.0, 18.0, 5.0, 3.0})
    EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end()) << cell;
}

TEST_F(SelectionSheet, TheEditorsFileAppearsWhileTheSheetIsOpen) {
  files_.Add_User_Annex(1, "Eins");
  files_.Add_User_Annex(2, "Zwei");
  // A std::string must not be built from a null pointer, hence the fallback to the current
  // directory when the variable is unset.
  const std::string source = std::string(std::getenv("MORA_SOURCE_DIR") ? std::getenv("MORA_SOURCE_DIR") : ".") +
                             "/nadsheet/companion/Corvilt";
  std::filesystem::copy_file(source, exec_.File("Corvilt"));
  // The picture button of the header strip: area (12, 35), button (251, 7).
  EXPECT_EQ(Edit("mouse sheet 267 45 move\nmouse sheet 267 45 click\n"
                 "expect text \"Benutzer 3\"\nclick \"Benutzer 3\"\nclick #2\n"),
            1);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Benutzer 3");
  // The two built-in names, Eins, Zwei and the new Benutzer 3.
  EXPECT_EQ(NAD_List_Count(), 5);
}

TEST(NadFlags, IndicesOutsideTheTableDrawFlagSeventeen) {
  Reset_All_State();
  for (int n : {25, -1, 20, 4}) {
    Clear_Px_Calls();
    Draw_NAD_Flag(10, 20, 34, 38, 7, n);
    const auto calls = Px_Calls_Named("pxDrawPartialTransparentDIB");
    ASSERT_EQ(calls.size(), 1u);
    const int cell = n == 4 ? 4 : 17;
    EXPECT_EQ(calls[0].text, "NAD\\EuroFlags.bmp");
    // Cells are 19 apart and 18 high: cell 17 spans 323 to 341, cell 4 spans 76 to 94. The
    // arguments 10, 20, 34, 38 and 7 are passed on unchanged.
    const std::vector<double> expected = {0, 19.0 * cell, 25, 19.0 * cell + 18, 10, 20, 34, 38, 7, -1, 255, 251, 240};
    EXPECT_EQ(calls[0].args, expected) << n;
  }
}

}  // namespace nadlist_test
