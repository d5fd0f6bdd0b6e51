/*
 * Drives property sheets with queued mouse, wheel and key events and checks the id that ends an
 * edit, the variables bound to the controls and the pixels or texts drawn. The input is posted
 * first; Edit_Prop_Sheet then takes events until one ends the edit, so a queue normally has to
 * finish with something that returns an id, often a click on the OK button. Sheets, controls and
 * the event queue are process-wide, and the tests that loop over independent cases reset them for
 * each case. Two fixtures build a sheet and bind its controls to their own fields, so they have to
 * stay in place while the sheet is in use.
 */
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace propsheet_test {

// Queues a move with the button up, the press and the release. If the press ends the edit, the
// release stays queued and the next edit takes it first; sliders need it too, since their drag
// loops run while the left button is down.
void Click(int x, int y) {
  Vuk_Post_Mouse(x, y, 0, 0);
  Vuk_Post_Mouse(x, y, 1, 0);
  Vuk_Post_Mouse(x, y, 0, 0);
}

// Enter closes the field after the text. The cast keeps bytes above 127 from becoming negative key
// codes where char is signed.
void Type(const std::string& text) {
  for (char c : text) Vuk_Post_Key(static_cast<unsigned char>(c));
  Vuk_Post_Key(VUK_KEY_ENTER);
}

// A failed lookup is recorded as a test failure but does not stop the test, so the caller still
// gets the struct.
PS_Control_Info Info(int handle) {
  PS_Control_Info i;
  EXPECT_TRUE(PS_Control(handle, &i));
  return i;
}

// The point is read when the click is queued, not when it is handled. For a control whose click
// point moves, such as a slide control's thumb, earlier input still in the queue is not reflected.
void Click_Control(int handle) {
  const PS_Control_Info i = Info(handle);
  Click(i.click_x, i.click_y);
}

// A sheet beyond the base is shifted as a whole and keeps its size: 1200..1399 ends at 1272 after
// a shift of 127, so it starts at 1073. One too large for the base is put at the top left corner
// and sticks out at the far side: -10..2000 becomes 1..2011.
TEST(CheckPropSheetFrames, KeepsSheetsOnTheScreenBase) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    int moved;
    int ex1, ey1, ex2, ey2;
  };
  const Case cases[] = {
      {"inside stays", 100, 100, 300, 200, 0, 100, 100, 300, 200},
      {"past the right edge", 1200, 100, 1399, 200, 1, 1073, 100, 1272,
       200},  // base right 1280 - 8
      {"above the top", 100, -50, 300, 50, 1, 100, 1, 300, 101},
      {"larger than the base keeps the corner", -10, 0, 2000, 50, 1, 1, 1, 2011, 51},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Vuk_Set_Screen_Size(1280, 1024);
    // The screen size has to be set first, because the base is computed from it: right end 1280 -
    // 8 = 1272, lower end 1024 - 8 = 1016.
    Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2), c.moved) << c.name;
    EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({c.ex1, c.ey1, c.ex2, c.ey2}))
        << c.name;
  }
}

// A sheet with one control of each kind the cases use.
struct Test_Sheet {
  int sheet = 0;
  // These are the handles the Add calls return, used to look a control up; the ids that end an
  // edit are the separate numbers passed in the constructor.
  int ok = 0, inactive = 0, hidden = 0, check = 0, number = 0, area = 0, radio_a = 0, radio_b = 0;
  int reg = 0, tab1 = 0, tab2 = 0, list = 0;
  // The controls write through pointers to this and the next three fields, so a copy of the struct
  // would not see the changes.
  int checked = 0;
  double value = 1.5;
  int choice = 1;
  int index = 0;

  Test_Sheet() {
    sheet = Define_Prop_Sheet(100, 100, 600, 500, 1, 1, "Prüfblatt", 20, 1);
    ok = Add_Single_Button_to_PS(500, 460, 5, 1, 0, SYMBOLIC_OK_RASTER, 0);
    inactive = Add_Single_Button_to_PS(120, 460, 6, -1, 0, "gesperrt", 0);
    hidden = Add_Single_Button_to_PS(250, 460, 7, 0, 0, "verborgen", 0);
    // The id 0 lets the box toggle without ending the edit, because Press turns an id of 0 into
    // kGoOn.
    check = Add_Logical_Button_to_PS(120, 140, 0, 1, &checked, "bewehrt");
    number = Add_Float_to_PS(300, 140, 8, 1, &value, "%6.2f", 6);
    area = Add_Escape_Area_to_PS(120, 300, 300, 400, 1, 9);
    // From here on the mouse merely entering this rectangle ends the edit with 9, and keys pressed
    // over it are handed to it as well. Pointer paths added to a test have to keep clear of it
    // unless that is wanted.
    Set_Escape_Area_to_MouseMoveEvent(area);
    // Both radio buttons share one variable: a press stores the button's own value, 1 or 2. The
    // first has id 0 and lets the edit go on, the second ends it with 11.
    radio_a = Add_Alternativ_Button_to_PS(120, 180, 0, 1, &choice, 1, "eins");
    radio_b = Add_Alternativ_Button_to_PS(200, 180, 11, 1, &choice, 2, "zwei");
    reg = Add_Register_to_PS(320, 200, 580, 420, 225);
    tab1 = Add_Member_to_Register(reg, 10001, 320, 400);
    tab2 = Add_Member_to_Register(reg, 10002, 401, 480);
    // Here the id, 12, is the fourth argument, not the third as in the calls above.
    list = Add_Stringlist_to_PS(120, 220, 1, 12, 8, 3, 4, &index);
    for (const char* e : {"A", "B", "C", "D"}) Fill_Stringlist_of_PS(list, BLACK_CI, e);
    Activate_Prop_Sheet();
  }
};

TEST(EditPropSheet, ClicksOnControls) {
  struct Case {
    const char* name;
    std::function<void(Test_Sheet&)> input;
    int result;
    std::function<bool(const Test_Sheet&)> check;
  };
  // For cases whose returned id already tells everything.
  auto nothing = [](const Test_Sheet&) { return true; };
  const Case cases[] = {
      {"an active button ends with its id", [](Test_Sheet& t) { Click_Control(t.ok); }, 5, nothing},
      {"an inactive button refuses the click",
       [](Test_Sheet& t) {
         // This press hits the inactive button. Had it been accepted, the edit would have ended
         // with 6; the 5 of the following OK click shows that it was passed over.
         Click(140, 470);
         Click_Control(t.ok);
       },
       5, nothing},
      {"a hidden button refuses the click",
       [](Test_Sheet& t) {
         // The same proof for the hidden button, whose id would have been 7.
         Click(270, 470);
         Click_Control(t.ok);
       },
       5, nothing},
      {"a check box with id 0 toggles and the edit goes on",
       [](Test_Sheet& t) {
         Click_Control(t.check);
         Click_Control(t.ok);
       },
       5, [](const Test_Sheet& t) { return t.checked == 1; }},
      {"a float is edited in place and ends with its id",
       [](Test_Sheet& t) {
         Click_Control(t.number);
         // The field takes the comma as the decimal sign, so the bound variable becomes 3.25.
         Type("3,25");
       },
       8, [](const Test_Sheet& t) { return t.value == 3.25; }},
      {"the mouse moving into a move area ends with its id",
       [](Test_Sheet&) { Vuk_Post_Mouse(150, 350, 0, 0); }, 9,
       [](const Test_Sheet&) { return M_LEFT == 0; }},
      {"a press in an area ends with the button still down",
       [](Test_Sheet&) { Vuk_Post_Mouse(150, 350, 1, 0); }, 9,
       [](const Test_Sheet&) { return M_LEFT == 1; }},
      {"radio buttons set the shared variable", [](Test_Sheet& t) { Click_Control(t.radio_b); }, 11,
       [](const Test_Sheet& t) { return t.choice == 2; }},
      {"a tab ends with its id and is selected", [](Test_Sheet& t) { Click_Control(t.tab2); },
       10002,
       [](const Test_Sheet& t) {
         return Info(t.tab2).value == "selected" && Info(t.tab1).value.empty();
       }},
      {"a list opens and takes the clicked entry",
       [](Test_Sheet& t) {
         Click_Control(t.list);
         const PS_Control_Info i = Info(t.list);
         // The popup starts one pixel below the box and its first row two pixels further down. The
         // row height h is the box height less 4, so the click lies 2h + 2 pixels into the rows,
         // and dividing by h gives row 2. The list starts unscrolled, so that is entry 2.
         Click(i.x1 + 10, i.y2 + 2 + (i.y2 - i.y1 - 4) * 2 + 3);  // the third row
       },
       12, [](const Test_Sheet& t) { return t.index == 2; }},
      {"a list left with Esc changes nothing and the edit goes on",
       [](Test_Sheet& t) {
         Click_Control(t.list);
         // Down moves the mark inside the popup only; the bound index is written when an entry is
         // chosen, so Esc leaves it at 0.
         Vuk_Post_Key(VUK_KEY_DOWN);
         Vuk_Post_Key(VUK_KEY_ESC);
         Click_Control(t.ok);
       },
       5, [](const Test_Sheet& t) { return t.index == 0; }},
      {"a key over a move area ends with its id and stays unread",
       [](Test_Sheet&) {
         // Handle_Key looks for a move area under the mouse before it considers a break id, and
         // puts the key back into the queue. That is why getkey still finds Esc after the edit.
         msStCu(150, 350);
         Vuk_Post_Key(VUK_KEY_ESC);
       },
       9, [](const Test_Sheet&) { return getkey() == VUK_KEY_ESC; }},
      {"Esc without a break button goes on",
       [](Test_Sheet& t) {
         // With no break id and no id for other keys the sheet swallows Esc, and the OK click is
         // what ends the edit.
         Vuk_Post_Key(VUK_KEY_ESC);
         Click_Control(t.ok);
       },
       5, nothing},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Test_Sheet t;
    // The sheet must exist before the input is queued, since the clicks are aimed at positions
    // read from its controls.
    c.input(t);
    EXPECT_EQ(Edit_Prop_Sheet(), c.result) << c.name;
    EXPECT_TRUE(c.check(t)) << c.name;
  }
}

TEST(EditPropSheet, BreakButtonOutsideClickAndHelp) {
  Test_Sheet t;
  Set_Windows_Break_Button(77);
  Vuk_Post_Key(VUK_KEY_ESC);
  EXPECT_EQ(Edit_Prop_Sheet(), 77);
  Set_ClickOutsideEvent_to_PS(99);
  // The point lies left of and above the sheet, which starts at 100, 100. Only a press counts as
  // outside: the release left over from this click does not end the next edit.
  Click(20, 20);
  EXPECT_EQ(Edit_Prop_Sheet(), 99);
  // A help button runs the help viewer inside Press and returns kGoOn, so the OK click behind it
  // is still needed.
  const int help = Add_Help_to_PS(400, 460, "GLOBALHELP");
  Click_Control(help);
  Click_Control(t.ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 5) << "help does not end the edit";
  EXPECT_EQ(Shown_Help_Keys(), std::vector<std::string>({"GLOBALHELP"}));
}

TEST(EditPropSheet, EnterAndOtherKeysEndTheEditWithTheirIds) {
  Test_Sheet t;
  // Enter is checked before the id for other keys, so it gives 11 although both are set. Enter is
  // used up, while another key is put back and can be read after the edit.
  Set_ShortKeyOK_Returnvalue(11);
  Set_KeyboardBreakEvent_to_PS(9);
  Vuk_Post_Key(VUK_KEY_ENTER);
  EXPECT_EQ(Edit_Prop_Sheet(), 11);
  Vuk_Post_Key(VUK_KEY_DOWN);
  EXPECT_EQ(Edit_Prop_Sheet(), 9);
  EXPECT_EQ(getkey(), VUK_KEY_DOWN) << "the key is left for the sheet's owner";
}

// A global, because the menu entry's action is a lambda without captures.
int g_menu_calls = 0;

TEST(EditPropSheet, TheConnectedMenuOpensOnTheRightButton) {
  Test_Sheet t;
  // The menu structure takes non-const char pointers, hence the local arrays. They, the entries
  // and the head have to live until the edit is over.
  char alle[] = "alle auswählen", blank[] = " ";
  MEN_TEXT_t entries[1] = {{alle, 1, nullptr, blank, 0, [] { ++g_menu_calls; }}};
  MEN_HEAD_t menu{1, 14, 0, 0, 0, entries};
  Connect_Menue_to_Property_Sheet(&menu);
  Start_Script("mouse sheet 250 300 right\nmenu \"alle auswählen\"\nclick OK\n", "menu");
  // With a menu connected, Handle_Mouse opens it on a right press and goes on with the edit
  // whatever was chosen, so the script's click on OK gives the 5.
  EXPECT_EQ(Edit_Prop_Sheet(), 5) << "the menu does not end the edit";
  Finish_Script();
  EXPECT_EQ(g_menu_calls, 1);
}

// Needs to outlive the callback, because the sheets keep a pointer to it and look at its value
// later.
int g_return_flag = 0;
// Runs on a resize, when the sheets are already open, and raises the flag before handing it to
// them.
int Size_Callback(int, int) {
  g_return_flag = 1;
  Set_Prop_Sheet_ReturnFlag(&g_return_flag);
  return 0;
}

// Return_Flag_Set drops the pointer of the sheet that returns but leaves the flag itself at 1. So
// the dialog returns 0 once and then works normally, and the sheet below, which still has its own
// pointer, returns 0 when its turn comes.
TEST(EditPropSheet, ReturnFlagEndsEveryOpenSheetOnce) {
  Test_Sheet below;
  Define_Prop_Sheet(200, 200, 400, 300, 1, 1, "Dialog", 2, 1);
  const int ok = Add_Single_Button_to_PS(350, 270, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  VUKSetSizeFct(Size_Callback);
  Vuk_Post_Resize(1024, 768);
  EXPECT_EQ(Edit_Prop_Sheet(), 0) << "the dialog returns";
  EXPECT_EQ(NPIXEL_X, 1024);
  Click_Control(ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 1) << "only once";
  Undefine_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 0) << "the sheet below returns as well";
}

TEST(EditPropSheet, IdleFunctionsRunBeforeEachWait) {
  // Static so that the lambdas without captures can count in them; the next line sets them back in
  // case the test is run again in the same process.
  static int idle = 0, always = 0;
  idle = always = 0;
  Test_Sheet t;
  Set_CallSometimesFunc_to_PS([] { ++idle; });
  Define_Call_Allways_Function([] { ++always; });
  // Run_Idle calls the second function only while it is switched on, whereas the first one needs
  // no switch.
  Activate_Call_Allways_Function(1);
  Click_Control(t.check);
  Click_Control(t.ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 5);
  // Move, press, release on the check box, move and press on OK: five waits.
  EXPECT_EQ(idle, 5) << "one wait per event taken";
  EXPECT_EQ(always, 5);
}

TEST(PropSheet, UndefineRestoresThePixelsUnderEachSheet) {
  // A coloured ground makes a missing restore visible: the pixel at 150, 150 lies under the lower
  // sheet alone, the one at 250, 250 under both.
  pxFgc(12);
  pxRect(0, 0, 700, 700);
  const int under = Vuk_Screen_Pixel(150, 150);
  Define_Prop_Sheet(100, 100, 400, 400, 1, 1, "unten", 2, 1);
  const int first = Vuk_Screen_Pixel(250, 250);
  Define_Prop_Sheet(200, 200, 500, 500, 1, 1, "oben", 2, 1);
  // Sheets come off in the reverse order of their definition; the upper one's saved pixels are
  // those of the lower sheet.
  Undefine_Prop_Sheet();
  EXPECT_EQ(Vuk_Screen_Pixel(250, 250), first);
  Undefine_Prop_Sheet();
  EXPECT_EQ(Vuk_Screen_Pixel(150, 150), under);
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

TEST(PropSheet, HidingAButtonLeavesNoFrameBehind) {
  Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Knöpfe", 4, 1);
  const int handle = Add_Single_Button_to_PS(150, 150, 7, 1, 0, "laden", 0);
  Activate_Prop_Sheet();
  PS_Control_Info info;
  ASSERT_TRUE(PS_Control(handle, &info));
  // The reference is taken 20 pixels beyond the button's corner, on the bare sheet, before the
  // button is hidden.
  const int background = Vuk_Screen_Pixel(info.x2 + 20, info.y2 + 20);
  Change_Activity_PS(handle, 0);
  // The frame is drawn one pixel outside the button's rectangle.
  EXPECT_EQ(Vuk_Screen_Pixel(info.x1 - 1, info.y1 - 1), background);
  EXPECT_EQ(Vuk_Screen_Pixel(info.x2 + 1, info.y2 + 1), background);
  Undefine_Prop_Sheet();
}

TEST(PropSheet, SelectingATabClearsItsPage) {
  Test_Sheet t;
  // The text stands inside the register's rectangle, 320..580 by 200..420, and so goes when the
  // page is cleared.
  Draw_Funny_Text_to_PS(340, 260, "Seite eins", 0, 2);
  ASSERT_NE(Find_Screen_Text("Seite eins"), nullptr);
  Set_Selected_Register_Member(t.reg, 10002);
  EXPECT_EQ(Find_Screen_Text("Seite eins"), nullptr);
  Undefine_Prop_Sheet();
}

TEST(PropSheet, SingleStepArrows) {
  Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "Schritte", 4, 1);
  double v = 1.0;
  int index = 0;
  const int f = Add_Float_to_PS(20, 40, 3, 1, &v, "%4.1f", 4);
  Add_SingleStep_to_Float(f, 0.5, 0.0, 1.5);
  const int l = Add_Stringlist_to_PS(20, 80, 1, 4, 6, 3, 2, &index);
  Fill_Stringlist_of_PS(l, BLACK_CI, "klein");
  Fill_Stringlist_of_PS(l, BLACK_CI, "groß");
  Add_SingleStep_to_Stringlist(l);
  Activate_Prop_Sheet();
  const PS_Control_Info fi = Info(f), li = Info(l);
  // Two pixels from the right end is beyond the box, on the arrows, and the upper half steps up:
  // 1.0, 1.5, then held at the maximum twice. For the list the lower half raises the index, here
  // from 0 to 1.
  for (int i = 0; i < 3; ++i) Click(fi.x2 - 2, fi.y1 + 2);  // up three times, kept at 1.5
  Click(li.x2 - 2, li.y2 - 2);                              // down: the next entry
  int ids[4];
  // Each of the four presses ends an edit of its own: three with the number's id 3, the last with
  // the list's id 4, hence 3004.
  for (int& id : ids) id = Edit_Prop_Sheet();
  EXPECT_EQ(ids[0] * 1000 + ids[3], 3004);
  EXPECT_DOUBLE_EQ(v, 1.5);
  EXPECT_EQ(index, 1);
}

// A slide control from x 100 to 200 at y 50 (id 4) with an OK button (id
// 5). The thumb's middle runs from 105 to 195, half its 11 pixels inside
// either end: over 0 .. 9 a value v stands at 105 + 10 v, the thumb's
// middle row at 50 + 7.
struct Slide_Sheet {
  // Bound to the control by address; the destructor body takes the sheet down before this member
  // goes.
  double value;
  int slide = 0, ok = 0;
  Slide_Sheet(double start, double min, double max, double step, int activity = 1) : value(start) {
    Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "Schieber", 4, 1);
    slide = Add_Slide_Control_to_PS(100, 50, 101, 4, activity, &value, min, max, step);
    ok = Add_Single_Button_to_PS(300, 250, 5, 1, 0, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
  }
  ~Slide_Sheet() { Undefine_Prop_Sheet(); }
};

// Leaves the button down, so that the control stays in its drag loop and takes the events posted
// next. A drag has to be ended by a release or a key.
void Press(int x, int y) {
  Vuk_Post_Mouse(x, y, 0, 0);
  Vuk_Post_Mouse(x, y, 1, 0);
}

TEST(SlideControl, StepsBesideTheThumbAndDragsIt) {
  struct Case {
    const char* name;
    double start, min, max, step;
    std::function<void()> input;
    double want;
  };
  // A press within 5 pixels of the thumb's middle grabs it, anything further away steps. At value
  // 3 the middle is at 135, so 170 steps up and 110 steps down.
  const Case cases[] = {
      {"a press right of the thumb steps up", 3, 0, 9, 1, [] { Click(170, 57); }, 4},
      {"a press left of the thumb steps down", 3, 0, 9, 1, [] { Click(110, 57); }, 2},
      {"a step stops at the end", 8.5, 0, 9, 1, [] { Click(198, 57); }, 9},
      {"a value outside the range steps from the end it passed", 12, 0, 9, 1, [] { Click(110, 57); }, 8},
      // 0.2 + 0.1 is 0.30000000000000004 in binary.
      {"steps give tidy decimals", 0.2, 0.2, 2.0, 0.1, [] { Click(170, 57); }, 0.3},
      {"without a step a press moves a tenth of the range", 3, 0, 9, 0, [] { Click(170, 57); }, 3.9},
      // Grabbed 2 pixels right of the middle: at 164 the middle stands at
      // 162, 5.7 on the track, 6 on the steps.
      {"a drag follows the mouse on the steps", 3, 0, 9, 1,
       [] {
         // The thumb is held 2 pixels right of its middle for the whole drag: the move to 150 puts
         // the middle at 148, 4.3 on the track, which gives 4 on the steps.
         Press(137, 57);
         Vuk_Post_Mouse(150, 60, 1, 0);
         Vuk_Post_Mouse(164, 60, 1, 0);
         Vuk_Post_Mouse(164, 60, 0, 0);
       },
       6},
      {"a drag past the end stops there", 3, 0, 9, 1,
       [] {
         // The grab is exactly on the middle; 390 is far beyond the track, and the value is kept
         // at the maximum.
         Press(135, 57);
         Vuk_Post_Mouse(390, 57, 1, 0);
         Vuk_Post_Mouse(390, 57, 0, 0);
       },
       9},
      // 3.25 stands at 137.5, drawn at 138.
      {"a press on the thumb that does not move keeps a value between the steps", 3.25, 0, 9, 1,
       [] { Click(138, 57); }, 3.25},
      {"a key ends the drag where it is", 3, 0, 9, 1,
       [] {
         // The move to 155 sets 5. The key then ends the drag and the edit, so the move to 185,
         // which would give 8, is not taken.
         Press(135, 57);
         Vuk_Post_Mouse(155, 57, 1, 0);
         Vuk_Post_Key(VUK_KEY_ESC);
         Vuk_Post_Mouse(185, 57, 1, 0);
         Vuk_Post_Mouse(185, 57, 0, 0);
       },
       5},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Slide_Sheet sheet(c.start, c.min, c.max, c.step);
    c.input();
    EXPECT_EQ(Edit_Prop_Sheet(), 4) << c.name;
    // Compared exactly on purpose: a tolerance would let 0.30000000000000004 pass for 0.3.
    EXPECT_EQ(sheet.value, c.want) << c.name;
    EXPECT_EQ(Info(sheet.slide).value, Vuk_Format("%g", c.want)) << c.name;
    // Drops what the edit left in the queue, such as the release after a step or the key and moves
    // behind an ended drag.
    Vuk_Clear_Events();
  }
}

TEST(SlideControl, AnInactiveControlRefusesThePress) {
  Slide_Sheet sheet(3, 0, 9, 1, -1);
  Click(170, 57);
  // On the thumb this time: neither a step nor a drag may start while the control is inactive.
  Click(135, 57);
  Click_Control(sheet.ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 5);
  EXPECT_EQ(sheet.value, 3);
}

// The thumb is drawn where its value stands: the pixel columns of its
// middle and of the bare groove swap places when it moves from 3 to 5.
TEST(SlideControl, TheThumbIsDrawnAtItsValue) {
  Slide_Sheet sheet(3, 0, 9, 1);
  auto column = [](int x) {
    std::vector<int> pixels;
    // The 15 rows are the height of the thumb, from the control's upper edge down.
    for (int y = 50; y < 65; ++y) pixels.push_back(Vuk_Screen_Pixel(x, y));
    return pixels;
  };
  const std::vector<int> thumb = column(135), groove = column(155);
  ASSERT_NE(thumb, groove);
  // Two steps, 3 to 4 to 5, each ending an edit; the press at 170 is still right of the thumb both
  // times.
  Click(170, 57);
  Click(170, 57);
  EXPECT_EQ(Edit_Prop_Sheet(), 4);
  EXPECT_EQ(Edit_Prop_Sheet(), 4);
  EXPECT_EQ(column(155), thumb);
  EXPECT_EQ(column(135), groove);
  EXPECT_EQ(Info(sheet.slide).click_x, 155) << "the thumb is where a drag starts";
  int x = 0, y = 0;
  // Asks where the thumb would stand for 7 while the value is 5: 105 + 70 = 175, on the middle row
  // 57.
  ASSERT_TRUE(PS_Slide_Control_Point(sheet.slide, 7, &x, &y));
  EXPECT_EQ(x * 1000 + y, 175057);
  EXPECT_FALSE(PS_Slide_Control_Point(sheet.ok, 7, &x, &y));
}

TEST(PropSheet, AListFilledBeforeActivationShowsItsValue) {
  Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "Liste", 4, 1);
  int index = 1;
  // The list is bound to index 1 before it has any entries; the fills follow, and activation has
  // to show the second entry.
  const int l = Add_Stringlist_to_PS(20, 80, 1, 4, 26, 3, 2, &index);
  Fill_Stringlist_of_PS(l, BLACK_CI, "Hochbau");
  Fill_Stringlist_of_PS(l, BLACK_CI, "DIN 1055-100 / Eurocode");
  Activate_Prop_Sheet();
  const Screen_Text* shown = Find_Screen_Text("DIN 1055-100");
  ASSERT_NE(shown, nullptr) << "the list's box stays empty";
  const PS_Control_Info li = Info(l);
  EXPECT_TRUE(shown->x >= li.x1 && shown->x <= li.x2) << shown->x;
  // The closed list draws its current entry only, so the first one must not be on the screen.
  EXPECT_EQ(Find_Screen_Text("Hochbau"), nullptr);
  Undefine_Prop_Sheet();
}

TEST(PropSheet, TableRowsAreEditedAndAdded) {
  Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "Tabelle", 4, 1);
  // The last argument sets no limit to the rows, which the new row below depends on.
  const int table = Add_Tabel_to_PS(20, 60, 3, -1);
  const int number = Add_Doub_Column_to_Tabel(table, 20, "%5.0f", 5, 0.0);
  const int scope = Add_Text_Column_to_Tabel(table, 80, 11);
  // Padded to the column's width of 11; a cell is matched against these texts, so the default
  // string has to carry the same blanks.
  const char* const scopes[] = {"maximal    ", "standard   ", "individuell"};
  Connect_SelectMenue_to_TabelColumn(table, scope, scopes, 3);
  Set_Text_Column_Defaultstring(table, scope, "standard   ");
  const double first[] = {4.0};
  Fill_Doub_Column_of_Tabel(table, number, first, 1);
  static int polled = 0;
  polled = 0;
  Set_Tabel_Polling_InfoFunc(table, [](PS_Tabel_Poll* p) { polled = p->length; });
  const int ok = Add_Single_Button_to_PS(350, 260, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  // Rows are 14 pixels high, so 19 pixels down is row 1. The table holds one row, which makes this
  // the free row; a click further down would be ignored.
  Click(30, 60 + 14 + 5);  // the first free row: a new row
  Type("17");
  Click(90, 60 + 5);  // the scope of row 0 through its menu
  // Three steps down reach the third entry. Menue_Manager counts from 1, so its 3 becomes choice
  // 2, "individuell".
  Vuk_Post_Key(VUK_KEY_DOWN);
  Vuk_Post_Key(VUK_KEY_DOWN);
  Vuk_Post_Key(VUK_KEY_DOWN);
  Vuk_Post_Key(VUK_KEY_ENTER);
  Click_Control(ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 1) << "tables do not end the edit";
  double numbers[4] = {};
  ASSERT_EQ(Get_Doub_Column_of_Tabel(table, number, numbers, 4), 2);
  // Both values in one number: 4 * 100 + 17.
  EXPECT_EQ(numbers[0] * 100 + numbers[1], 417);
  EXPECT_EQ(SelectMenue_Text_Index(table, scope, 0), 2);
  EXPECT_EQ(SelectMenue_Text_Index(table, scope, 1), 1) << "a new row takes the default";
  // The callback is polled after a change and saw the length with the added row.
  EXPECT_EQ(polled, 2);
}

TEST(PropSheet, TableColumnsSwitchEndTheEditAndEmpty) {
  Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "Tabelle", 4, 1);
  const int table = Add_Tabel_to_PS(20, 60, 3, -1);
  const int a = Add_Doub_Column_to_Tabel(table, 20, "%5.0f", 5, 0.0);
  const int b = Add_Doub_Column_to_Tabel(table, 100, "%5.0f", 5, 0.0);
  const double rows[] = {1, 2, 3, 4, 5};
  Fill_Doub_Column_of_Tabel(table, a, rows, 5);
  Fill_Doub_Column_of_Tabel(table, b, rows, 5);
  Set_Tabel_Column_Activity(table, b, -1);
  Set_Column_Deactiv_Color(table, b, RED_CI);
  Set_Tabel_Column_ReturnCode(table, a, 42);
  const int ok = Add_Single_Button_to_PS(350, 260, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  // Draws the table again, so the last calls in the drawing log are its cells.
  Re_Check_Tabel(table);
  // Gathers the drawn texts that are a 1 padded with blanks. The last two are the first row's
  // cells, column a before column b.
  std::vector<Px_Call> shown;
  for (const Px_Call& c : Px_Calls())
    if (c.text.find('1') != std::string::npos && c.text.find_first_not_of(" 1") == std::string::npos) shown.push_back(c);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NE(shown[shown.size() - 2].colour, RED_CI) << "the active column";
  EXPECT_EQ(shown.back().colour, RED_CI) << "the inactive column in its own colour";
  Click(110, 60 + 5);  // the inactive column takes no edit
  // No cell editor is open, so these keys fall through to the sheet, which has no id for them and
  // ignores them.
  Type("9");
  Click(30, 60 + 5);  // a change of the first column ends the edit
  Type("7");
  EXPECT_EQ(Edit_Prop_Sheet(), 42);
  Click_Control(ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  double got[6] = {};
  // The inactive column kept its 1, although the 9 was typed after a click on it.
  ASSERT_EQ(Get_Doub_Column_of_Tabel(table, b, got, 6), 5);
  EXPECT_EQ(got[0], 1.0);
  ASSERT_EQ(Get_Doub_Column_of_Tabel(table, a, got, 6), 5);
  EXPECT_EQ(got[0], 7.0);
  // Five rows and the free row, three shown: row 3 is the last first row.
  Set_Tabel_Scroll(table, 10);
  EXPECT_EQ(Inquire_Tabel_Scroll(table), 3);
  Destroy_Tabel_Contents(table);
  EXPECT_EQ(Inquire_Tabel_Length(table), 0);
  EXPECT_EQ(Inquire_Tabel_Scroll(table), 0);
}

// The scroll values start at -1, so a callback that never ran cannot pass for one at position 0.
struct Area_Log {
  int calls = 0, sx = -1, sy = -1, left = 0, top = 0;
};
// The data pointer is the one given when the area was added, here the log.
void Log_Draw(int, int sx, int sy, int left, int top, int, int, void* data) {
  Area_Log* log = static_cast<Area_Log*>(data);
  ++log->calls;
  log->sx = sx;
  log->sy = sy;
  log->left = left;
  log->top = top;
}

TEST(ScrollableArea, ScrollsInsideItsExtentAndDrawsThroughItsCallback) {
  Define_Prop_Sheet(0, 0, 500, 400, 1, 1, "Bereich", 4, 1);
  Area_Log log;
  const int area = Add_Scrollable_Area_to_PS(20, 40, 220, 240, 1, 0, 10, 10, Log_Draw, &log, 1);
  const int vs = Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
  // The extent is as wide as the visible 200 pixels but 800 taller, so there is room to scroll in
  // y alone.
  Resize_Origin_of_Scrollable_Area_PS(area, 200, 1000);
  Set_Scrollable_Area_PS(area, 50, 5000);
  int x = -1, y = -1;
  Inquire_Scrollable_Area_PS(area, &x, &y);
  EXPECT_EQ(x * 10000 + y, 800) << "x has no room, y at most 1000 - 200";
  Change_Activity_PS(vs, 1);
  Change_Activity_PS(area, 1);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.left * 1000 + log.top, 20040);
  Set_MouseWheel_Activity(1);
  const int ok = Add_Single_Button_to_PS(450, 360, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  // The wheel scrolls what is under the mouse, so the pointer must be in the area first.
  Vuk_Post_Mouse(100, 100, 0, 0);
  Vuk_Post_Wheel(3);
  Click_Control(ok);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  // A positive turn scrolls towards the start: 800 - 3 * 10.
  EXPECT_EQ(log.sy, 770) << "three steps of 10 up";
  EXPECT_EQ(M_SCROLL, 0) << "the sheet took the wheel";
  EXPECT_EQ(Info(vs).x1, 223) << "the slider stands right of the area";
}

// A horizontal slider under an area 200 pixels wide over an extent of 1000
// (range 800): its track runs from x 22 for 196 pixels, the thumb is
// 196 * 200 / 1000 = 39 pixels long, so 157 pixels are free for it.
TEST(ScrollableArea, TheSlidersThumbFollowsTheMouseAndAPressBesideItPages) {
  Define_Prop_Sheet(0, 0, 500, 400, 1, 1, "Bereich", 4, 1);
  Area_Log log;
  const int area = Add_Scrollable_Area_to_PS(20, 40, 220, 240, 1000, 200, 1, 1, Log_Draw, &log, 0);
  const int hs = Add_HSlider_to_Scrollable_Area(area, 5, 5, 1, 0);
  const int ok = Add_Single_Button_to_PS(450, 360, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  const int y = (Info(hs).y1 + Info(hs).y2) / 2;
  auto scroll = [&] {
    int sx = -1, sy = -1;
    Inquire_Scrollable_Area_PS(area, &sx, &sy);
    return sx;
  };
  // The steps build on each other, each starting from the scroll position the last one left, so
  // their order matters and none can be taken out alone.
  const struct Step {
    const char* name;
    std::vector<std::array<int, 2>> mouse;  // x and the left button
    int scroll;
  } steps[] = {
      // The thumb (22..61) taken at 40 and put 157 pixels on: the end.
      {"dragged to the end", {{40, 1}, {120, 1}, {197, 1}, {197, 0}}, 800},
      // Taken at 190 (thumb 179..218) and moved 100 back: its start at 79,
      // 57 of the 157 free pixels, 57 / 157 * 800 = 290.4.
      {"dragged back", {{190, 1}, {90, 1}, {90, 0}}, 290},
      // The thumb at 22 + 157 * 290 / 800 = 78: a press left of it pages
      // one width (200) back, one right of it one forward.
      {"paged back", {{30, 1}, {30, 0}}, 90},
      {"paged forward", {{215, 1}, {215, 0}}, 290},
      {"dragged past the start", {{100, 1}, {0, 1}, {0, 0}}, 0},
  };
  for (const Step& st : steps) {
    for (const auto& m : st.mouse) Vuk_Post_Mouse(m[0], y, m[1], 0);
    // Slider presses do not end an edit, so each step needs its own click on OK.
    Click_Control(ok);
    EXPECT_EQ(Edit_Prop_Sheet(), 1) << st.name;
    EXPECT_EQ(scroll(), st.scroll) << st.name;
    EXPECT_EQ(log.sx, st.scroll) << st.name << ": drawn at the new position";
  }
}

TEST(QuickCheckPropSheet, NamesTheControlUnderTheMouse) {
  Test_Sheet t;
  msStCu(20, 20);
  // -1 means that no control is under the mouse.
  EXPECT_EQ(Quick_Check_Prop_Sheet(), -1);
  const PS_Control_Info ok = Info(t.ok);
  msStCu(ok.click_x, ok.click_y);
  // Pointing is enough to get the id; no button is down here.
  EXPECT_EQ(Quick_Check_Prop_Sheet(), 5);
  const PS_Control_Info check = Info(t.check);
  Vuk_Post_Mouse(check.click_x, check.click_y, 1, 0);
  // Takes the press out of the queue, so that the check finds the button down. The box has id 0,
  // hence the 0 below.
  Get_Mouse_Event();
  EXPECT_EQ(Quick_Check_Prop_Sheet(), 0);
  EXPECT_EQ(t.checked, 1) << "a press is carried out";
}

TEST(PropSheet, ControlsDescribeThemselves) {
  Test_Sheet t;
  const PS_Control_Info ok = Info(t.ok);
  EXPECT_EQ(ok.label, "OK");
  EXPECT_EQ(ok.activity, 1);
  // Formatted with the control's own "%6.2f", so the blanks that fill it to six places belong to
  // the value.
  EXPECT_EQ(Info(t.number).value, "  1.50");
  EXPECT_EQ(Info(t.check).value, "off");
  EXPECT_EQ(Info(t.list).value, "A");
  // A hidden control can still be looked up and reports its activity.
  EXPECT_EQ(Info(t.hidden).activity, 0);
  EXPECT_EQ(PS_Sheet_Title(t.sheet), "Prüfblatt");
}

}  // namespace
