/*
 * Exercises the dialogs' screen services through the platform's own read-backs: pixels, the list
 * of recorded drawing calls, the clock, loaded icons and the names of sheet controls. User input
 * is prepared first, as queued mouse events or as a script, and then consumed by the call under
 * test, which would otherwise find nothing to react to. The services keep state between calls,
 * such as registered classes, zoom settings, the idle stack and the remembered program test, so
 * the steps inside a test build on one another and their order matters.
 */
#include "itools/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_frame.h"
#include "platform/canvas_mouse.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace screen_test {

using namespace testing_files;

// Reads the pixels row by row with both corners included, so (20, 20, 150, 60) gives 131 x 41 =
// 5371 values. Two results compare equal only when the same rectangle was read and no pixel in it
// differs.
std::vector<int> Region(int x1, int y1, int x2, int y2) {
  std::vector<int> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(Vuk_Screen_Pixel(x, y));
  }
  return out;
}

TEST(ScreenKindTest, BuiltInAndRegisteredClasses) {
  struct Case {
    int kind, cls, is_1_or_3, is_2_or_3;
  } cases[] = {{41, 0, 0, 0},  {1, 0, 0, 0},  {221, 0, 0, 0}, {47, 1, 1, 0}, {7, 1, 1, 0},
               {213, 1, 1, 0}, {71, 2, 0, 1}, {224, 2, 0, 1}, {82, 3, 1, 1}, {72, 3, 1, 1},
               {38, 4, 0, 0},  {0, 4, 0, 0},  {-5, 4, 0, 0}};
  // Has to run before the registrations below: a registered class hides the built-in one, and kind
  // 41 is expected here with class 0 but later with 3.
  for (const Case& c : cases) {
    EXPECT_EQ(Kind_Class(c.kind), c.cls) << "kind " << c.kind;
    EXPECT_EQ(Kind_Is_Class_1_Or_3(c.kind), c.is_1_or_3) << "kind " << c.kind;
    EXPECT_EQ(Kind_Is_Class_2_Or_3(c.kind), c.is_2_or_3) << "kind " << c.kind;
  }
  Set_Kind_Class(41, 2);
  Set_Kind_Class(38, 1);
  Set_Kind_Class(41, 3);  // replaces
  EXPECT_EQ(Kind_Class(41), 3);
  EXPECT_EQ(Kind_Is_Class_1_Or_3(41), 1);
  EXPECT_EQ(Kind_Class(38), 1);
  // Adds 25 kinds to the two registered above. 1023 % 5 = 3 is looked up afterwards, an entry near
  // the end of the grown table.
  for (int k = 1000; k < 1025; ++k) Set_Kind_Class(k, k % 5);  // grows past 10
  EXPECT_EQ(Kind_Class(1023), 3);
  EXPECT_EQ(Kind_Class(47), 1) << "unregistered kinds keep the built-in class";
}


TEST(ScreenZoomTest, DefaultsDrawElevenOutlinesIn165Ms) {
  pxFgc(RED_CI);
  const std::vector<int> before = Region(0, 0, 400, 300);
  const int64_t start = VUK_Clock_Ms();
  Clear_Px_Calls();
  Animate_Zoom_Rectangle(10, 10, 20, 20, 110, 210, 320, 260);
  // 10 steps give 11 stages, each shown for 15 ms: 11 x 15 = 165.
  EXPECT_EQ(VUK_Clock_Ms() - start, 165);
  // An outline has four edges, and each stage draws it once and erases it once: 11 x 4 x 2 = 88
  // lines.
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 88u) << "11 outlines drawn and erased";
  EXPECT_EQ(Px_Calls_Named("pxFlsh").size(), 11u);
  EXPECT_EQ(Region(0, 0, 400, 300), before) << "XOR erased every outline";
  // Stage 10 of 11: t = 10/11 of the way, truncated.
  const Px_Call last = Px_Calls_Named("pxLine")[80];
  // Each stage takes 8 lines, so index 80 is the top edge of the eleventh outline. Its left x is
  // 10 + 100 * 10/11 = 100.9, cut to 100; y is 10 + 200 * 10/11 = 191.8, cut to 191; the right x
  // is 20 + 300 * 10/11 = 292.7, cut to 292.
  EXPECT_EQ(last.args, (std::vector<double>{100, 191, 292, 191}));
  EXPECT_EQ(last.colour, 100);
  EXPECT_EQ(last.bop, 3);
  int colour = 0;
  pxQFgc(&colour);
  EXPECT_EQ(colour, RED_CI);
  // The drawing operation has to be set back as the very last call; left in XOR, whatever is drawn
  // next would mix with the screen.
  EXPECT_EQ(Px_Calls().back().op, "pxSBop");
  EXPECT_EQ(Px_Calls().back().args[0], 0);

  Set_Zoom_Animation(3, 20);
  Clear_Px_Calls();
  Animate_Zoom_Rectangle(0, 0, 10, 10, 100, 100, 200, 200);
  // 3 steps make 4 stages of 8 lines each.
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 32u);
  // With a negative step count the pause argument is ignored too: the 0 given here does not take
  // effect, and the next run again lasts 165 ms.
  Set_Zoom_Animation(-1, 0);
  const int64_t again = VUK_Clock_Ms();
  Animate_Zoom_Rectangle(0, 0, 10, 10, 100, 100, 200, 200);
  EXPECT_EQ(VUK_Clock_Ms() - again, 165) << "10 steps and 15 ms again";
}

TEST(ScreenDragTest, RubberRectangleFollowsTheHeldButton) {
  const std::vector<int> before = Region(0, 0, 200, 200);
  // The queue holds the whole drag: a first position, the same one again, a move, and the release
  // at another place.
  Queue_Mouse_Event(50, 60, 1, 0);
  Queue_Mouse_Event(50, 60, 1, 0);  // no move: nothing redrawn
  Queue_Mouse_Event(70, 80, 1, 0);
  Queue_Mouse_Event(90, 95, 0, 0);  // released elsewhere
  int x1 = -1, y1 = -1;
  Drag_Rubber_Rectangle(10, 20, &x1, &y1);
  EXPECT_EQ(x1, 70);
  EXPECT_EQ(y1, 80) << "last position while held";
  const std::vector<Px_Call> lines = Px_Calls_Named("pxLine");
  // Two different positions were read with the button held, each drawn and erased with four lines:
  // 2 x 8 = 16. Index 8 below is therefore the first line of the second rectangle.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{10, 20, 50, 20}));
  EXPECT_EQ(lines[8].args, (std::vector<double>{10, 20, 70, 20}));
  EXPECT_EQ(lines[0].colour, 2);
  EXPECT_EQ(lines[0].bop, 3);
  EXPECT_EQ(Region(0, 0, 200, 200), before);
  EXPECT_EQ(msVisi(0), 0) << "cursor shown again";

  // Without a held button the rectangle is drawn once and erased.
  Clear_Px_Calls();
  Drag_Rubber_Rectangle(10, 20, &x1, &y1);
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 8u);
  // The queue is used up, so the mouse still stands where the release left it, and that first
  // position read is what comes back.
  EXPECT_EQ(x1, 90);
  EXPECT_EQ(y1, 95);
}

TEST(ScreenSaveTest, SaveClearAndRestore) {
  Clear_Px_Calls();
  // Must come before the first save: a restore with nothing saved may not issue a single drawing
  // call.
  Restore_Saved_Rectangle();
  EXPECT_TRUE(Px_Calls().empty()) << "nothing saved yet";
  pxFgc(BLACK_CI);
  Pop_RFont(4096);
  pxText(30, 40, "Ergebnisse", -1);
  const std::vector<int> before = Region(20, 20, 150, 60);
  Save_And_Clear_Rectangle(20, 20, 150, 60);
  // Clearing has to remove the text from the platform's record of screen texts as well as its
  // pixels; the restore below brings back both.
  EXPECT_EQ(Find_Screen_Text("Ergebnisse"), nullptr);
  EXPECT_EQ(Vuk_Screen_Pixel(40, 35), Vuk_Colour_Rgb(-1));
  Restore_Saved_Rectangle();
  EXPECT_EQ(Region(20, 20, 150, 60), before);
  EXPECT_NE(Find_Screen_Text("Ergebnisse"), nullptr);
}

TEST(ScreenTextTest, WidthsInTheCurrentAndAGivenFont) {
  EXPECT_EQ(Text_Width_Pixels(nullptr), 0);
  EXPECT_EQ(Text_Width_In_Font(nullptr, 0), 0);
  EXPECT_EQ(Text_Width_In_Font("Pfahl", 0), 40) << "system font: 8 pixels a character";
  Pop_RFont(4096);
  const int normal = Text_Width_Pixels("Pfahl");
  EXPECT_GT(normal, 20);
  EXPECT_LT(normal, 40);
  EXPECT_EQ(Text_Width_Pixels(""), 0);
  EXPECT_LT(Text_Width_In_Font("Pfahl", 4098), normal);
  // Measured a second time after the call with another font: a font left selected would give the
  // narrower width here.
  EXPECT_EQ(Text_Width_Pixels("Pfahl"), normal) << "font given back";
}

TEST(ScreenMiscTest, SignAndStdioTable) {
  struct Case {
    double x;
    int want;
  } cases[] = {{0.0, 1}, {-0.0, 1}, {3.5, 1}, {-1e-300, -1}, {NAN, -1}};
  // -0.0 counts as 0 or more because it compares equal to 0. NAN gives -1 because every ordered
  // comparison with it is false.
  for (const Case& c : cases) EXPECT_EQ(Sign_Plus_Minus(c.x), c.want) << c.x;
  Install_Stdio_Functions();
  const Vuk_Stdio_Table* table = Vuk_Stdio_Fct();
  EXPECT_NE(table, Vuk_Standard_Stdio_Table()) << "the program's own table";
  EXPECT_EQ(table->count, 18);
  EXPECT_EQ(table->Fprintf, Vuk_Standard_Stdio_Table()->Fprintf);
  VUKSetStdioFctPtr(nullptr);
}

TEST(ScreenIconTest, IconFromTheDesktopData) {
  ScratchDir dir;
  // The length 9 is needed because the data contains zero bytes; built from the literal alone, the
  // string would end at the first one and the file would be empty.
  ASSERT_TRUE(Write_All(dir.File("mora.ico"), std::string("\0\0\1\0\1\0abc", 9)));
  ASSERT_TRUE(Write_All(dir.File("zwei.ico"), std::string("\0\0\1\0\2\0abc", 9)));
  ASSERT_TRUE(Write_All(dir.File("bild.ico"), "BM kein Icon"));
  EnvGuard data("DATA", dir.path().c_str());
  EXPECT_EQ(Set_Window_Icon(nullptr), 0);
  EXPECT_EQ(Set_Window_Icon("mora.ico"), 1);
  const int first = Vuk_Frame_Icon(0);
  EXPECT_GT(first, 0);
  EXPECT_EQ(Vuk_Frame_Icon(1), first) << "small and big";
  EXPECT_EQ(Set_Window_Icon("fehlt.ico"), 0);
  EXPECT_EQ(Set_Window_Icon("bild.ico"), 0);
  EXPECT_EQ(Vuk_Frame_Icon(1), first) << "unchanged by names that fail";
  EXPECT_EQ(Set_Window_Icon("zwei.ico"), 1);
  EXPECT_NE(Vuk_Frame_Icon(0), first);
  // Two icons were loaded in turn, so a count of 1 shows that replacing the frame's icon freed the
  // old handle, and that the failed names left none behind.
  EXPECT_EQ(Vuk_Loaded_Icon_Count(), 1) << "the first icon released";
  EXPECT_EQ(std::string(Vuk_Icon_File(Vuk_Frame_Icon(1))).substr(dir.path().size()), "/zwei.ico");
}

// Raised by the idle functions. The sheet test sets it to 0 before each case and asks only whether
// it grew.
int g_calls = 0;
void Idle_A() { ++g_calls; }
void Idle_B() { g_calls += 10; }

TEST(ScreenIdleTest, StackOfIdleFunctions) {
  // Popping the empty stack must leave the count at 0; a negative count would put the next push in
  // the wrong place.
  Pop_Idle_Function();
  EXPECT_EQ(Idle_Function_Count(), 0) << "never below 0";
  EXPECT_EQ(Installed_Idle_Function(), nullptr);
  Push_Idle_Function(Idle_A);
  Push_Idle_Function(Idle_B);
  EXPECT_EQ(Installed_Idle_Function(), &Idle_B);
  Suspend_Idle_Function();
  EXPECT_EQ(Installed_Idle_Function(), nullptr);
  EXPECT_EQ(Idle_Function_Count(), 2);
  Resume_Idle_Function();
  EXPECT_EQ(Installed_Idle_Function(), &Idle_B);
  Pop_Idle_Function();
  EXPECT_EQ(Installed_Idle_Function(), &Idle_A);
  Pop_Idle_Function();
  EXPECT_EQ(Installed_Idle_Function(), nullptr);
  // Even numbers push Idle_B, so the last push, i = 24, leaves Idle_B on top.
  for (int i = 0; i < 25; ++i) Push_Idle_Function(i % 2 ? Idle_A : Idle_B);
  EXPECT_EQ(Idle_Function_Count(), 25);
  EXPECT_EQ(Installed_Idle_Function(), &Idle_B);
  Clear_Idle_Functions();
  EXPECT_EQ(Idle_Function_Count(), 0);
  EXPECT_EQ(Installed_Idle_Function(), nullptr);
  Resume_Idle_Function();
  EXPECT_EQ(Installed_Idle_Function(), nullptr) << "empty stack installs none";
}

// A sheet with OK (id 1) that runs until OK; returns the id.
int Run_Ok_Sheet() {
  Define_Prop_Sheet(100, 100, 300, 200, 1, 1, "Warten", 2, 1);
  Add_Single_Button_to_PS(250, 160, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  const int id = Edit_Prop_Sheet();
  Undefine_Prop_Sheet();
  return id;
}

TEST(ScreenIdleTest, TheSheetsCallTheInstalledFunctionWhileTheyWait) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer; a setup can therefore reach
    // only globals and the idle functions themselves.
    void (*setup)();
    bool called;
  };
  const Case cases[] = {
      {"pushed", [] { Push_Idle_Function(Idle_A); }, true},
      {"suspended", [] { Push_Idle_Function(Idle_A); Suspend_Idle_Function(); }, false},
      {"resumed",
       [] {
         Push_Idle_Function(Idle_A);
         Suspend_Idle_Function();
         Resume_Idle_Function();
       },
       true},
      {"popped", [] { Push_Idle_Function(Idle_A); Pop_Idle_Function(); }, false},
      {"cleared", [] { Push_Idle_Function(Idle_A); Clear_Idle_Functions(); }, false},
  };
  for (const Case& c : cases) {
    // The cases leave entries behind. Without this, the "popped" case would uncover an Idle_A
    // pushed by an earlier case, which would be installed and called.
    Clear_Idle_Functions();
    c.setup();
    g_calls = 0;
    // The click has to be waiting before the sheet runs, since Edit_Prop_Sheet returns only once a
    // button ends it.
    Start_Script("click OK\n");
    EXPECT_EQ(Run_Ok_Sheet(), 1) << c.name;
    Finish_Script();
    // Only zero or more than zero is compared, as the sheets call the function now and then and
    // promise no fixed number of calls.
    EXPECT_EQ(g_calls > 0, c.called) << c.name << ": " << g_calls << " calls";
  }
}

TEST(ScreenButtonTest, ResetButtonTakesTheFaceAndTheComment) {
  const int red = Nearest_RGB_Color(255, 0, 0);
  struct Case {
    const char* name;
    int coloured;
    const char* comment;
    bool keeps_drawing;
    const char* label;  // a name the user finds the button by
  };
  const Case cases[] = {
      {"coloured with comment", 1, "Querschnitt wählen", true, "Querschnitt wählen"},
      {"plain without comment", 0, nullptr, false, "neu"},
  };
  for (const Case& c : cases) {
    Define_Prop_Sheet(100, 100, 300, 200, 1, 1, "Knöpfe", 2, 1);
    const int button = Add_Single_Button_to_PS(120, 140, 5, 1, 0, "neu", 0);
    PS_Control_Info info;
    ASSERT_TRUE(PS_Control(button, &info)) << c.name;
    // The caller paints on the button, resets it, and the sheet draws it anew.
    const int x = info.x1 + 4, y = info.y1 + 4;
    pxFgc(red);
    // Paints a mark 4 pixels inside the button's corner, clear of the frame; its middle pixel (x +
    // 1, y + 1) is the one tested later.
    pxRect(x, y, x + 2, y + 2);
    Reset_Button_PS(button, c.coloured, c.comment);
    Activate_Prop_Sheet();
    // The change of activity makes the sheet draw the button again. The red mark survives only if
    // the reset took it over as the button's face; otherwise the plain face covers it.
    Change_Activity_PS(button, 1);
    EXPECT_EQ(Vuk_Screen_Pixel(x + 1, y + 1) == Vuk_Colour_Rgb(red), c.keeps_drawing) << c.name;
    // The control is read again because the first info dates from before the reset and cannot hold
    // the comment as a name.
    ASSERT_TRUE(PS_Control(button, &info));
    EXPECT_NE(std::find(info.names.begin(), info.names.end(), c.label), info.names.end())
        << c.name;
    Undefine_Prop_Sheet();
  }
}

TEST(ScreenButtonTest, VisualCheckButtonEndsTheSheetWithItsId) {
  EXPECT_EQ(Add_Visual_Check_Button(10, 10, 7), -1) << "no sheet";
  Define_Prop_Sheet(400, 300, 560, 380, 1, 1, "Kontrolle", 2, 1);
  const int button = Add_Visual_Check_Button(420, 335, 7);
  // A second button with id 1, so that the 7 returned at the end can only come from the eye
  // button.
  Add_Single_Button_to_PS(520, 340, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  PS_Control_Info info;
  ASSERT_TRUE(PS_Control(button, &info));
  EXPECT_EQ(info.id, 7);
  // The eye's middle row reaches both edges of the 35-pixel face, which
  // the button centres: its pupil is dark, its corners are the button's.
  const int cx = (info.x1 + info.x2 + 1) / 2, cy = (info.y1 + info.y2 + 1) / 2;
  EXPECT_NE(Vuk_Screen_Pixel(cx, cy), Vuk_Screen_Pixel(info.x1 + 4, info.y1 + 4));
  Activate_Prop_Sheet();
  // The picture button has no text on its face; the script finds it by the name "optische
  // Kontrolle".
  Start_Script(
      "snapshot \"visual-check-button\"\n"
      "click \"optische Kontrolle\"\n");
  EXPECT_EQ(Edit_Prop_Sheet(), 7);
  Finish_Script();
  Undefine_Prop_Sheet();
}

TEST(ScreenProgramTest, SectionProgramTestedOnce) {
  ScratchDir dir;
  EnvGuard exec("EXEC", dir.path().c_str());
  EXPECT_EQ(Section_Program_Installed(), 0);
  std::filesystem::create_directories(dir.File("KX-LIRO"));
  ASSERT_TRUE(Write_All(dir.File("KX-LIRO/L.exe"), "MZ"));
  // The program file exists by now, yet the remembered 0 is returned without looking again.
  EXPECT_EQ(Section_Program_Installed(), 0) << "the first answer is kept";
  // Drops the remembered answer, so the next call tests the disk afresh and finds the file written
  // above.
  Reset_All_State();
  EXPECT_EQ(Section_Program_Installed(), 1);
}


}  // namespace
