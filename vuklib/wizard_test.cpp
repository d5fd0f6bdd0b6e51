/*
 * Drives the step dialog runners and checks what they lay out, paint, convert and return. A dialog
 * ends either through a preset control id, taken as its first input, or through a script that
 * plays the user. Because the callbacks are plain functions, they leave what they saw in g_seen,
 * and the tests compare it after the dialog has returned and its sheet is gone. SetUp clears that
 * record and restores the descriptor and page defaults. The number field tests follow a variable
 * from stored to display unit and back, across refusals, cancelling and nesting; the last part
 * edits a whole record through a working copy.
 */
#include "vuklib/wizard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/form.h"
#include "vuklib/stepdlg.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace wizard_test {

// What the callbacks of the dialogs under test saw; callbacks are plain
// functions, so they write here.
struct Seen {
  std::vector<PS_Control_Info> controls;  // of the sheet at the first pass
  int sheet_x1 = 0, sheet_y1 = 0, sheet_x2 = 0, sheet_y2 = 0;
  // Mouse position at the first recorded pass, before any scripted input could have moved it.
  int mouse_x = 0, mouse_y = 0;
  std::vector<int> painted;  // page of every paint
  std::vector<int> areas;    // area of every paint
  int checks = 0;
  // Counts down with each check: the check refuses while the value before the call is above zero.
  // With 1 the first check refuses and the second passes, leaving -1.
  int refusals_left = 0;
  int cancels = 0;
  int cancel_vetoes_left = 0;
  int page_vetoes = 0;
  int depth_in_paint = 0;
  std::string status;
  bool status_shown = false;
  // Stays -1 until a page's on_open callback stores the slot it was given, so a value of 0 or more
  // proves that a table was opened.
  int slot = -1;
} g_seen;

// Google Test builds a new fixture object for each test, so d and pages start anew, but the
// globals of this namespace live on and have to be reset by hand.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = Seen{};
    Init_Prop_Sheets();
    Wizard_Init(&d);
    Wizard_Init_Pages(3, pages);
    // Must follow Wizard_Init, which sets every field, the title included, back to its default.
    std::strcpy(d.title, "Prüfung");
  }
  // Runs as well when an ASSERT has left the test early, so a script that is still active does not
  // reach into the next test.
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // Runs the dialog under the script and lets the script check what is left.
  int Run_Script(const char* script, int n) {
    Start_Script(script, "wizard test");
    // Blocks until the dialog has closed. The script supplies the input meanwhile, so it has to
    // contain a step that ends the dialog unless a preset id does.
    const int result = Wizard_Dialog(&d, n, pages);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the release of the last click
    // Comes after the queue is drained, so that the release belonging to the closing click is
    // consumed while the script is still running.
    Finish_Script();
    return result;
  }
  Wizard_Descriptor d;
  Wizard_Page pages[3];
};

// Keeps the sheet as the latest pass found it, and the mouse of the first.
void Record_Sheet(int) {
  // An empty control list marks the first pass. It works because the list is filled just below and
  // g_seen is cleared before a further dialog is recorded.
  if (g_seen.controls.empty()) {
    g_seen.mouse_x = M_XPOS;
    g_seen.mouse_y = M_YPOS;
  }
  // Replaced on every pass, so after the dialog the list shows the sheet as the last recorded pass
  // found it. The copy is needed because the sheet no longer exists once the dialog has returned.
  g_seen.controls = PS_Sheet_Controls(PS_Top_Sheet());
  PS_Sheet_Rect(PS_Top_Sheet(), &g_seen.sheet_x1, &g_seen.sheet_y1, &g_seen.sheet_x2,
                &g_seen.sheet_y2);
}

// Asks the runner for the page instead of being told, which also checks that the current page is
// already set when the painter runs.
void Paint_Recorded(int area, int) {
  g_seen.painted.push_back(Wizard_Current_Page());
  g_seen.areas.push_back(area);
  g_seen.depth_in_paint = Step_Dialog_Depth();
}

// The pointers lead into g_seen.controls and dangle as soon as that list is recorded anew or
// g_seen is reset, so use them before the next dialog.
std::vector<const PS_Control_Info*> Of_Kind(PS_Kind kind) {
  std::vector<const PS_Control_Info*> out;
  for (const PS_Control_Info& c : g_seen.controls)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

TEST_F(WizardTest, DefaultsAndNoPages) {
  EXPECT_EQ(d.control_reserve, 40);
  EXPECT_EQ(d.height, 150);
  EXPECT_EQ(d.width, 200);
  EXPECT_EQ(d.start_page, -1);
  EXPECT_EQ(d.preset_id, -1);
  EXPECT_EQ(pages[2].state, 1);
  EXPECT_EQ(pages[2].label_colour, -9);
  EXPECT_EQ(pages[2].disabled_label_colour, -6);
  EXPECT_EQ(pages[2].table_x, 30);
  EXPECT_EQ(pages[2].table_y, 10);
  // With no pages both runners return 0 before a sheet or a dialog level is opened, which the two
  // counts below confirm.
  EXPECT_EQ(Wizard_Dialog(&d, 0, pages), 0);
  EXPECT_EQ(Wizard_Dialog_Plain(100, 100, "x", 0, pages, nullptr, ""), 0);
  EXPECT_EQ(PS_Sheet_Count(), 0) << "no sheet was shown";
  EXPECT_EQ(Step_Dialog_Depth(), 0);
}

// For each kind the test collects the buttons of the open sheet by label and finds the one whose
// centre the mouse was put on.
TEST_F(WizardTest, KindChoosesTheButtonsAndWhereTheMouseGoes) {
  struct Case {
    const char* name;
    int kind;
    std::map<std::string, int> buttons;  // label -> id
    std::string focus;                   // "" none
  } cases[] = {
      {"0", 0, {{"abbrechen", 100}, {"Hilfe", 0}, {"bestätigen", 200}}, "abbrechen"},
      {"1", 1, {{"Weiter", 100}}, "Weiter"},
      {"2", 2, {}, ""},
      {"3", 3, {{"Weiter", 200}}, "Weiter"},
      {"4", 4, {}, ""},
      {"5", 5, {{"abbrechen", 100}, {"Hilfe", 0}, {"bestätigen", 200}}, "bestätigen"},
      {"6", 6, {{"bestätigen", 200}}, "bestätigen"},
      {"7", 7, {{"abbrechen", 100}, {"Hilfe", 0}}, "abbrechen"},
      {"8", 8, {{"Weiter", 200}}, "Weiter"},
      {"other values as 0",
       42,
       {{"abbrechen", 100}, {"Hilfe", 0}, {"bestätigen", 200}},
       "abbrechen"},
  };
  for (const Case& c : cases) {
    g_seen = Seen{};
    // Needed in each round because the dialog before has used up preset_id, and the fields set for
    // one kind must not carry over.
    Wizard_Init(&d);
    d.kind = c.kind;
    std::strcpy(d.help_key, "PFAHL");
    d.on_pass = Record_Sheet;
    // Ends the dialog as cancelled after its first pass, even for kinds 2 and 4, which have no
    // button to click, and for kinds whose button has id 200.
    d.preset_id = 100;
    pages[0].paint = Paint_Recorded;
    // Parks the mouse in a corner away from the buttons, so that finding it on a button's centre
    // means that the runner moved it there.
    M_XPOS = 3;
    M_YPOS = 3;
    EXPECT_EQ(Wizard_Dialog(&d, 1, pages), 0) << c.name;
    std::map<std::string, int> buttons;
    const PS_Control_Info* focus = nullptr;
    for (const PS_Control_Info& k : g_seen.controls) {
      if (k.kind != PS_BUTTON && k.kind != PS_HELP) continue;
      std::string label = k.label;
      // Cuts trailing blanks off the label so that it compares equal to the plain text. A label of
      // blanks alone becomes empty, since npos + 1 is 0.
      label.erase(label.find_last_not_of(' ') + 1);
      buttons[label] = k.id;
      // Integer halves on both axes: a button from x 10 to 61 has its centre at 35. The comparison
      // is exact, so the runner has to round the same way.
      if (g_seen.mouse_x == (k.x1 + k.x2) / 2 && g_seen.mouse_y == (k.y1 + k.y2) / 2) focus = &k;
    }
    EXPECT_EQ(buttons, c.buttons) << c.name;
    if (c.focus.empty()) {
      EXPECT_EQ(focus, nullptr) << c.name;
    } else {
      ASSERT_NE(focus, nullptr) << c.name;
      EXPECT_EQ(focus->label.substr(0, c.focus.size()), c.focus) << c.name;
    }
    EXPECT_EQ(PS_Sheet_Count(), 0) << c.name;
  }
}

TEST_F(WizardTest, LayoutOfOneAndOfTwoPages) {
  // One page: sheet 8 + 200 + 8 wide, 33 + 8 + 150 + 8 + 27 high, centred
  // on the screen; no register; the area fills the page frame.
  d.on_pass = Record_Sheet;
  // One pass is enough here, as the sheet, its controls and a single page's area exist by the time
  // on_pass is called.
  d.preset_id = 100;
  pages[0].paint = Paint_Recorded;
  Wizard_Dialog(&d, 1, pages);
  const int w = 216, h = 226;
  EXPECT_EQ(g_seen.sheet_x1, NPIXEL_X / 2 - w / 2);
  EXPECT_EQ(g_seen.sheet_x2 - g_seen.sheet_x1 + 1, w);
  EXPECT_EQ(g_seen.sheet_y2 - g_seen.sheet_y1 + 1, h);
  EXPECT_TRUE(Of_Kind(PS_REGISTER).empty());
  ASSERT_EQ(Of_Kind(PS_AREA).size(), 1u);
  const PS_Control_Info* area = Of_Kind(PS_AREA)[0];
  EXPECT_EQ(area->x1, g_seen.sheet_x1 + 8);
  EXPECT_EQ(area->y1, g_seen.sheet_y1 + 33 + 8);
  EXPECT_EQ(area->x2, g_seen.sheet_x2 - 8);
  // Corners are inclusive. With the sheet's top at 0 its bottom is 225, so the area runs from 41
  // to 190, which is the 150 pixels asked for.
  EXPECT_EQ(area->y2, g_seen.sheet_y2 - 8 - 27);

  // Two pages: inset 10 and a register of 30 (band 40); tabs of
  // (220 - 1) / 2 = 109, the last one up to the right edge.
  // A second pass (the current tab clicked again) sees the page shown.
  g_seen = Seen{};
  pages[1].paint = Paint_Recorded;
  std::strcpy(pages[0].name, "Eins");
  std::strcpy(pages[1].name, "Zwei");
  // The preset of the first dialog is used up by now, so this one waits for the script. Clicking
  // the tab that is already current gives the extra pass.
  EXPECT_EQ(Run_Script("tab \"Eins\"\nclick \"abbrechen\"\n", 2), 0);
  EXPECT_EQ(g_seen.sheet_x2 - g_seen.sheet_x1 + 1, 8 + 220 + 8);
  EXPECT_EQ(g_seen.sheet_y2 - g_seen.sheet_y1 + 1, 150 + 40 + 10 + 33 + 8 + 8 + 27);
  ASSERT_EQ(Of_Kind(PS_REGISTER).size(), 1u);
  const std::vector<const PS_Control_Info*> tabs = Of_Kind(PS_MEMBER);
  ASSERT_EQ(tabs.size(), 2u);
  const int band = g_seen.sheet_x1 + 8;
  EXPECT_EQ(tabs[0]->x1, band);
  EXPECT_EQ(tabs[0]->x2, band + 109);
  EXPECT_EQ(tabs[1]->x1, band + 110);
  // With the sheet's left edge at 0 the sheet ends at 235 and the second tab runs from 118 to 227.
  // Both tabs are then 110 pixels wide and fill the 220 of the band.
  EXPECT_EQ(tabs[1]->x2, g_seen.sheet_x2 - 8);
  const std::vector<const PS_Control_Info*> areas = Of_Kind(PS_AREA);
  ASSERT_EQ(areas.size(), 2u);
  // 18 is the left margin of 8 plus the inset of 10; downwards the margin, the register of 30 and
  // the inset follow the 33 above the page frame.
  EXPECT_EQ(areas[0]->x1, g_seen.sheet_x1 + 18);
  EXPECT_EQ(areas[0]->y1, g_seen.sheet_y1 + 33 + 8 + 30 + 10);
  EXPECT_EQ(areas[0]->activity, 1) << "the current page";
  EXPECT_EQ(areas[1]->activity, 0) << "the other page waits";
}

// A start page past the end is pulled back to the last one, so 7 of 3 pages gives 2, and -1 gives
// 0. Single pages and the whole screen kinds ignore the value.
TEST_F(WizardTest, StartPage) {
  struct Case {
    const char* name;
    int kind;
    int n;
    int start;
    int first_painted;
  } cases[] = {
      {"beyond the last page", 0, 3, 7, 2},
      {"default", 0, 3, -1, 0},
      {"inside", 0, 3, 1, 1},
      {"one page ignores it", 0, 1, 2, 0},
      {"whole screen kinds start at 0", 4, 3, 2, 0},
      {"kind 8 likewise", 8, 3, 2, 0},
  };
  for (const Case& c : cases) {
    g_seen = Seen{};
    Wizard_Init(&d);
    d.kind = c.kind;
    d.start_page = c.start;
    d.preset_id = 100;
    for (Wizard_Page& p : pages) p.paint = Paint_Recorded;
    Wizard_Dialog(&d, c.n, pages);
    ASSERT_FALSE(g_seen.painted.empty()) << c.name;
    EXPECT_EQ(g_seen.painted[0], c.first_painted) << c.name;
    // The runner writes the field on closing. A caller that keeps its descriptor therefore reopens
    // on the page last used, and a test has to set the start page again before each run.
    EXPECT_EQ(d.start_page, c.first_painted) << c.name << ": the page current at the end";
  }
}

TEST_F(WizardTest, DisabledCurrentPageGivesWayToTheFirstUsablePage) {
  for (Wizard_Page& p : pages) p.paint = Paint_Recorded;
  pages[0].state = 0;
  d.start_page = 2;
  pages[2].state = 0;
  d.preset_id = 100;
  Wizard_Dialog(&d, 3, pages);
  // A size of exactly one shows that the disabled start page was not painted before the runner
  // moved on to page 1.
  ASSERT_EQ(g_seen.painted.size(), 1u);
  EXPECT_EQ(g_seen.painted[0], 1);
}

int Refusing_Check(int) {
  ++g_seen.checks;
  return g_seen.refusals_left-- > 0 ? 1 : 0;
}

// Confirming by preset takes the same path as a click: the page checks are asked, and a refusal
// leaves the dialog open.
TEST_F(WizardTest, PresetConfirmRunsTheChecksFirst) {
  pages[0].paint = Paint_Recorded;
  pages[0].check = Refusing_Check;
  d.preset_id = 200;
  EXPECT_EQ(Wizard_Dialog(&d, 1, pages), 1);
  EXPECT_EQ(g_seen.checks, 1);
  EXPECT_EQ(d.preset_id, -1);

  // A refusal keeps the dialog open: the next confirm comes from the user.
  g_seen = Seen{};
  // The preset confirm meets the one refusal, the page is painted again, and the scripted click
  // passes the second check. That makes two checks and two paints.
  g_seen.refusals_left = 1;
  d.preset_id = 200;
  EXPECT_EQ(Run_Script("click \"bestätigen\"\n", 1), 1);
  EXPECT_EQ(g_seen.checks, 2);
  EXPECT_EQ(g_seen.painted.size(), 2u) << "painted again after the refusal";
}

int Vetoing_Cancel() {
  ++g_seen.cancels;
  return g_seen.cancel_vetoes_left-- > 0 ? 1 : 0;
}

TEST_F(WizardTest, VetoedCancelKeepsAWeiterDialogOpen) {
  d.kind = 1;
  d.on_cancel = Vetoing_Cancel;
  // Two vetoes use up the first two clicks and the third closes the dialog, so on_cancel is called
  // three times. The result is 0 because "Weiter" carries the cancel id in kind 1.
  g_seen.cancel_vetoes_left = 2;
  pages[0].paint = Paint_Recorded;
  EXPECT_EQ(Run_Script("click \"Weiter\"\nclick \"Weiter\"\nclick \"Weiter\"\n", 1), 0);
  EXPECT_EQ(g_seen.cancels, 3);
}

TEST_F(WizardTest, ConfirmingAWeiterDialogOfKindThree) {
  // The same label as in kind 1, but here the button has the confirm id 200, so the result is 1.
  d.kind = 3;
  pages[0].paint = Paint_Recorded;
  EXPECT_EQ(Run_Script("click \"Weiter\"\n", 1), 1);
}

void Paint_Requesting(int area, int slot) {
  Paint_Recorded(area, slot);
  // The size is 1 only during the first paint, as Paint_Recorded has just added its entry. Without
  // this condition each paint would ask for another one.
  if (g_seen.painted.size() == 1) Wizard_Request_Repaint();
}

// Returning non-zero tells the runner that the control was handled; other ids are left to it.
int Confirm_On_300(int id) {
  if (id == 300) Wizard_Request_Confirm();
  return id == 300;
}

TEST_F(WizardTest, RequestsFromThePages) {
  // A repaint asked for while painting paints once more in the same pass.
  pages[0].paint = Paint_Requesting;
  d.preset_id = 100;
  EXPECT_EQ(Wizard_Dialog(&d, 1, pages), 0);
  EXPECT_EQ(g_seen.painted.size(), 2u);
  // A dialog without buttons ends when a control asks for it.
  g_seen = Seen{};
  d.kind = 2;
  d.on_control = Confirm_On_300;
  // Feeds id 300 to on_control as if a control had been used, because kind 2 offers no button to
  // end the dialog with.
  d.preset_id = 300;
  pages[0].paint = Paint_Recorded;
  EXPECT_EQ(Wizard_Dialog(&d, 1, pages), 1);
  EXPECT_EQ(Wizard_Current_Page(), -1) << "no dialog open any more";
}

// --- A page with a number field in display units --------------------------------

struct Depth_Record {
  double depth = 0.25;  // m
};
// Global because a painter receives nothing but the area and the table slot; the registration and
// the field both keep working on this address while the dialog is open.
Depth_Record g_depth;

void Paint_Depth(int area, int) {
  // What a number field with factor 100 (m shown in cm) does.
  Form_Label(10, 30, "Tiefe", nullptr);
  // From here on the variable itself holds the display unit: 0.25 m becomes 25. It has to be
  // registered again on each paint, since a confirm converts it back first.
  Step_Dialog_Register_Scaled(&g_depth.depth, 100.0);
  View_Area_Add_Number_Field(area, 80, 30, &g_depth.depth, "%8.2f", 0, Form_Get_Text_Colour(),
                             Form_Editable_Flag());
}

// Confirming turns 25 back into 0.25, the check refuses, and the repaint must show 25 again. A
// missing conversion would show 0.25, a doubled one 2500. The 40 then entered is stored as 0.40.
TEST_F(WizardTest, ScaledFieldShowsCentimetresAgainAfterARefusedCheck) {
  g_depth = Depth_Record{};
  pages[0].paint = Paint_Depth;
  pages[0].check = Refusing_Check;
  g_seen.refusals_left = 1;
  EXPECT_EQ(Run_Script("expect value \"Tiefe\" 25\n"
                       "click \"bestätigen\"\n"
                       "expect value \"Tiefe\" 25\n"
                       "set \"Tiefe\" 40\n"
                       "click \"bestätigen\"\n",
                       1),
            1);
  EXPECT_DOUBLE_EQ(g_depth.depth, 0.40);
  EXPECT_EQ(g_seen.checks, 2);
}

TEST_F(WizardTest, CancelConvertsDisplayUnitsBack) {
  g_depth = Depth_Record{};
  pages[0].paint = Paint_Depth;
  EXPECT_EQ(Run_Script("click \"abbrechen\"\n", 1), 0);
  // Cancelling converts units too. It does not restore old values, so a caller who wants edits
  // dropped has to work on a copy.
  EXPECT_DOUBLE_EQ(g_depth.depth, 0.25);
  EXPECT_EQ(Step_Dialog_Depth(), 0);
}

// --- Nested dialogs -----------------------------------------------------------------

double g_outer = 0.5, g_inner = 0.02;
double g_outer_seen_inside = 0.0;
// Starts at -2 to differ from -1, which Form_Get_Area gives when no dialog is open.
int g_area_before_inner = -2;
int g_area_after_inner = -2;

void Paint_Inner(int, int) { Step_Dialog_Register_Scaled(&g_inner, 100.0); }

// Runs a complete dialog from inside the outer one's control callback. Its descriptor and page may
// be locals because Wizard_Dialog does not return before the dialog has ended.
int Open_Inner(int id) {
  if (id != 300) return 0;
  Wizard_Descriptor inner;
  Wizard_Init(&inner);
  Wizard_Page page;
  Wizard_Init_Pages(1, &page);
  page.paint = Paint_Inner;
  // Confirms the inner dialog in its first pass, so it takes no step from the script that drives
  // the outer one.
  inner.preset_id = 200;
  g_area_before_inner = Form_Get_Area();
  EXPECT_EQ(Wizard_Dialog(&inner, 1, &page), 1);
  g_area_after_inner = Form_Get_Area();
  g_outer_seen_inside = g_outer;
  return 1;
}

void Paint_Outer(int, int) { Step_Dialog_Register_Scaled(&g_outer, 1000.0); }

// The id 300 has to match the one Open_Inner tests for; it lies outside the ids the runner uses
// for itself.
void Add_Open_Button(int x1, int, int, int y2) {
  Add_Single_Button_to_PS(x1 + 80, y2 - 29, 300, 1, 0, "Details", 0);
}

// g_inner goes from 0.02 to 2 and back when the inner dialog confirms, while g_outer has to stay
// at 500, its 0.5 times 1000, until the outer one does. Converting all levels at once would show
// 0.5 inside.
TEST_F(WizardTest, InnerDialogConvertsOnlyItsOwnFields) {
  g_outer = 0.5;
  g_inner = 0.02;
  pages[0].paint = Paint_Outer;
  d.add_controls = Add_Open_Button;
  d.on_control = Open_Inner;
  EXPECT_EQ(Run_Script("click \"Details\"\nclick \"bestätigen\"\n", 1), 1);
  EXPECT_DOUBLE_EQ(g_inner, 0.02);
  EXPECT_DOUBLE_EQ(g_outer_seen_inside, 500.0) << "still in the outer dialog's unit";
  EXPECT_DOUBLE_EQ(g_outer, 0.5);
  EXPECT_EQ(Step_Dialog_Depth(), 0);
  EXPECT_EQ(Hover_Area_Count(), 0);
  // The outer dialog goes on with its own form, and nothing points into the
  // finished dialogs afterwards.
  EXPECT_EQ(g_area_after_inner, g_area_before_inner);
  EXPECT_EQ(Form_Get_Area(), -1);
  EXPECT_EQ(Form_Current().displacement_x, nullptr);
}

// --- Tabs ---------------------------------------------------------------------------------

int Veto_Change(int, int) {
  ++g_seen.page_vetoes;
  return 1;
}

TEST_F(WizardTest, VetoedPageChangeKeepsThePage) {
  for (Wizard_Page& p : pages) p.paint = Paint_Recorded;
  std::strcpy(pages[0].name, "Eins");
  std::strcpy(pages[1].name, "Zwei");
  // The veto comes before the switch, so page 1 must not be painted even once and the page
  // reported at the end is still 0.
  d.on_page_change = Veto_Change;
  EXPECT_EQ(Run_Script("tab \"Zwei\"\nclick \"abbrechen\"\n", 2), 0);
  EXPECT_GE(g_seen.page_vetoes, 1);
  for (int p : g_seen.painted) EXPECT_EQ(p, 0);
  EXPECT_EQ(d.start_page, 0);
}

TEST_F(WizardTest, TabsWithCaptionsAndHiddenPages) {
  for (Wizard_Page& p : pages) p.paint = Paint_Recorded;
  std::strcpy(pages[0].caption, "1.");
  std::strcpy(pages[0].name, "Geometrie");
  pages[1].state = -2;
  std::strcpy(pages[1].name, "Versteckt");
  std::strcpy(pages[2].name, "Bewehrung");
  d.on_pass = Record_Sheet;
  EXPECT_EQ(Run_Script("expect text \"Geometrie\"\n"
                       "tab \"Bewehrung\"\n"
                       "click \"abbrechen\"\n",
                       3),
            0);
  EXPECT_EQ(Find_Screen_Text("Versteckt"), nullptr);
  ASSERT_FALSE(g_seen.painted.empty());
  EXPECT_EQ(g_seen.painted.back(), 2);
  // Two visible tabs share the width: (220 - 1) / 2 each.
  const std::vector<const PS_Control_Info*> tabs = Of_Kind(PS_MEMBER);
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_EQ(tabs[0]->x2 - tabs[0]->x1, 109);
  // A hidden page keeps a member without width in the register, so the index of a tab still equals
  // the index of its page. The width is shared among the visible tabs alone.
  EXPECT_EQ(tabs[1]->activity, 0) << "the hidden page's member";
  EXPECT_EQ(tabs[1]->x1, tabs[1]->x2);
  EXPECT_EQ(Of_Kind(PS_AREA).size(), 2u) << "a hidden page has no area";
}

// --- Tables, scroll positions, status text ---------------------------------------------

struct Row {
  double value;
};

void Open_Table(int slot) {
  g_seen.slot = slot;
  const Row r{1.5};
  Table_Slot_Append_Row(slot, &r);
}

TEST_F(WizardTest, PageTableSlotIsOpenedOnItsArea) {
  pages[0].paint = Paint_Recorded;
  // A row size above 0 is what makes the runner open a table slot for the page; it has to match
  // the record that Open_Table appends.
  pages[0].table_row_size = sizeof(Row);
  pages[0].vertical_scroll = 1;
  pages[0].on_open = Open_Table;
  d.preset_id = 100;
  Wizard_Dialog(&d, 1, pages);
  ASSERT_GE(g_seen.slot, 0);
  ASSERT_EQ(g_seen.areas.size(), 1u);
  // The slot lives no longer than its view area, so its number must not be used after the dialog
  // has ended.
  EXPECT_EQ(Table_Slot_Record(g_seen.slot), nullptr) << "freed with its area";
}

TEST_F(WizardTest, PageWithoutRowsPaintsWithoutATable) {
  pages[0].paint = Paint_Recorded;
  pages[0].on_open = Open_Table;
  d.preset_id = 100;
  Wizard_Dialog(&d, 1, pages);
  EXPECT_EQ(g_seen.slot, -1);
  EXPECT_EQ(g_seen.painted.size(), 1u);
}

void Paint_Tall(int area, int) {
  g_seen.painted.push_back(0);
  // Places 49 lines from y 20 to 980, far more than the default area height of 150, so that a
  // scroll position of 40 can be reached.
  for (int y = 20; y < 1000; y += 20) View_Area_Add_Text(area, 10, y, "Zeile", 4096, 1, 0);
}

TEST_F(WizardTest, ScrollPositionIsKeptInPixelsBetweenOpenings) {
  pages[0].paint = Paint_Tall;
  pages[0].vertical_scroll = 1;
  pages[0].scroll_y = 40;
  d.preset_id = 100;
  Wizard_Dialog(&d, 1, pages);
  EXPECT_EQ(pages[0].scroll_y, 40) << "restored as 40 px, not as a fraction";
  // The default of -1 stands for no stored position; on closing the runner writes back the actual
  // one, here 0.
  EXPECT_EQ(pages[0].scroll_x, 0);
}

void Status(char* text) { std::strcpy(text, "Pfahl 1 von 3"); }
void Paint_Status_Seen(int, int) {
  // Looks at the screen while the page is being painted, so the status text has to be drawn before
  // the painter is called.
  g_seen.status_shown = Find_Screen_Text("Pfahl 1 von 3") != nullptr;
}

TEST_F(WizardTest, StatusTextIsDrawnOnEveryPass) {
  d.status_text = Status;
  pages[0].paint = Paint_Status_Seen;
  d.preset_id = 100;
  Wizard_Dialog(&d, 1, pages);
  EXPECT_TRUE(g_seen.status_shown);
}

// --- Leaving by a failure ---------------------------------------------------------------

TEST_F(WizardTest, AScriptFailureLeavesNothingOpen) {
  pages[0].paint = Paint_Recorded;
  pages[1].paint = Paint_Recorded;
  // No control has this label, so the script throws out of the middle of Wizard_Dialog. Level,
  // sheet, hover areas and view areas all have to be released while the exception passes through.
  Start_Script("click \"gibt es nicht\"\n", "wizard test");
  EXPECT_THROW(Wizard_Dialog(&d, 2, pages), Script_Error);
  Stop_Script();
  EXPECT_EQ(Step_Dialog_Depth(), 0);
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_EQ(Hover_Area_Count(), 0);
  // The page was painted once before the script failed, which is why an area number is on record;
  // at() would throw if there were none.
  EXPECT_EQ(View_Area_Record(g_seen.areas.at(0)), nullptr) << "the page's area is free again";
}

// --- The older runner ------------------------------------------------------------------

TEST_F(WizardTest, PlainRunnerStartsOnThePageCurrentLastTime) {
  for (Wizard_Page& p : pages) p.paint = Paint_Recorded;
  std::strcpy(pages[0].name, "Eins");
  std::strcpy(pages[1].name, "Zwei");
  Start_Script("tab \"Zwei\"\nclick \"bestätigen\"\n", "plain");
  EXPECT_EQ(Wizard_Dialog_Plain(120, 240, "Alt", 2, pages, nullptr, "HILFE"), 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  // Clears the first run's paints, so that painted[0] is the page the second run opened on. This
  // runner takes no start page from its caller and remembers it by itself.
  g_seen = Seen{};
  Start_Script("click \"abbrechen\"\n", "plain");
  EXPECT_EQ(Wizard_Dialog_Plain(120, 240, "Alt", 2, pages, nullptr, "HILFE"), 0);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  ASSERT_FALSE(g_seen.painted.empty());
  EXPECT_EQ(g_seen.painted[0], 1);
}

TEST_F(WizardTest, PlainRunnerOpensEveryPageTable) {
  for (Wizard_Page& p : pages) {
    p.paint = Paint_Recorded;
    p.table_row_size = sizeof(Row);
  }
  // Just the second page fills a table, and the script does not switch to it. A slot therefore
  // shows that tables are opened for pages not yet visited.
  pages[1].on_open = Open_Table;
  Start_Script("click \"abbrechen\"\n", "plain");
  Wizard_Dialog_Plain(120, 240, "Alt", 2, pages, nullptr, "HILFE");
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  EXPECT_GE(g_seen.slot, 0) << "the second page's table was filled with its slot";
}

TEST_F(WizardTest, PlainRunnerFallsBackToThePageBefore) {
  for (Wizard_Page& p : pages) p.paint = Paint_Recorded;
  pages[0].state = 0;
  Start_Script("click \"abbrechen\"\n", "plain");
  Wizard_Dialog_Plain(120, 240, "Alt", 3, pages, nullptr, nullptr);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  ASSERT_FALSE(g_seen.painted.empty());
  EXPECT_EQ(g_seen.painted[0], 1) << "the first page disabled: the second";
}

// --- A two-page dialog as the program's dialogs are built ----------------------------

// The record a pile dialog edits: the dialog works on a copy, which goes
// back to the caller only when he confirms.
struct Pile_Record {
  double length = 12.5;  // m, shown in cm
  int shape = 1;         // 1 round, 2 square
  int bars = 6;
  double density = 1800.0;  // kg/m³
};
// The painters bind the fields to addresses inside this object, so it has to outlive the dialog
// and must not be replaced while one is open.
Pile_Record g_work;
int g_on = 1;

void Paint_Geometry(int area, int) {
  Form_Label(10, 30, "Länge", nullptr);
  // Turns 12.5 m into the 1250 cm that the script expects to read. The script finds the field by
  // its label, so a changed label text has to be changed in the scripts too.
  Step_Dialog_Register_Scaled(&g_work.length, 100.0);
  View_Area_Add_Number_Field(area, 110, 30, &g_work.length, "%8.1f", 0, Form_Get_Text_Colour(),
                             Form_Editable_Flag());
  Form_Label(200, 30, "cm", nullptr);
  Form_Label(10, 60, "Querschnitt", nullptr);
  Form_Radio_Button(20, 85, "rund", 1, &g_work.shape, &g_on);
  Form_Radio_Button(110, 85, "eckig", 2, &g_work.shape, &g_on);
}

void Paint_Reinforcement(int area, int) {
  Form_Label(10, 30, "Anzahl Stäbe", nullptr);
  // Number fields edit doubles, so the field is bound to the returned copy and not to bars. The
  // integer gets its value when the dialog converts back, with 7.5 becoming 8.
  double* copy = Step_Dialog_Register_Integer(&g_work.bars);
  View_Area_Add_Number_Field(area, 110, 30, copy, "%5.0f", 0, Form_Get_Text_Colour(),
                             Form_Editable_Flag());
  Form_Label(10, 60, "Dichte", nullptr);
  // Not registered, since the density is shown in its stored unit. The field limits the input
  // itself: 3000 ends up as 2200.
  Form_Density_Field(103, 60, &g_work.density, &g_on);
  Form_Label(200, 60, "kg/m³", nullptr);
}

void Add_Weiter(int x1, int, int x2, int y2) {
  Add_Single_Button_to_PS((x1 + x2) / 2 - 30, y2 - 29, 300, 1, 0, "Weiter", 0);
}

int Weiter_Moves_On(int id) {
  if (id != 300) return 0;
  // Stops at the last page: from 0 it goes to 1, and from 1 it stays there.
  Wizard_Select_Page(std::min(Wizard_Current_Page() + 1, 1));
  return 1;
}

int Edit_Pile(Pile_Record* record, const char* script) {
  Wizard_Descriptor d;
  Wizard_Init(&d);
  std::strcpy(d.title, "Pfahl bearbeiten");
  d.width = 300;
  d.height = 120;
  d.add_controls = Add_Weiter;
  d.on_control = Weiter_Moves_On;
  Wizard_Page pages[2];
  Wizard_Init_Pages(2, pages);
  std::strcpy(pages[0].name, "Geometrie");
  pages[0].paint = Paint_Geometry;
  std::strcpy(pages[1].name, "Bewehrung");
  pages[1].paint = Paint_Reinforcement;
  // Has to be done before the dialog opens, because the first paint already registers and converts
  // the fields of the copy.
  g_work = *record;
  Start_Script(script, "pile dialog");
  const int result = Wizard_Dialog(&d, 2, pages);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  // Runs after the dialog has converted the fields back, so the record receives metres and whole
  // bars. After a cancel the edits stay behind in g_work.
  if (result) *record = g_work;
  return result;
}

// The first run edits both pages and cancels, which must leave the record at its defaults. The
// second confirms, and its values have to survive the change of tabs before that.
TEST_F(WizardTest, TwoPageDialogDrivenByAScript) {
  Pile_Record record;
  EXPECT_EQ(Edit_Pile(&record,
                      "sheet \"Pfahl bearbeiten\"\n"
                      "expect value \"Länge\" 1250\n"
                      "set \"Länge\" 1400\n"
                      "click \"eckig\"\n"
                      "snapshot \"wizard-seite-1\"\n"
                      "click \"Weiter\"\n"
                      "expect text \"Anzahl Stäbe\"\n"
                      "set \"Anzahl Stäbe\" 9\n"
                      "snapshot \"wizard-seite-2\"\n"
                      "click \"abbrechen\"\n"),
            0);
  const Pile_Record untouched;
  EXPECT_DOUBLE_EQ(record.length, untouched.length);
  EXPECT_EQ(record.shape, untouched.shape);
  EXPECT_EQ(record.bars, untouched.bars);
  EXPECT_EQ(Step_Dialog_Depth(), 0);
  EXPECT_EQ(PS_Sheet_Count(), 0);

  EXPECT_EQ(Edit_Pile(&record,
                      "tab \"Bewehrung\"\n"
                      "set \"Anzahl Stäbe\" 7.5\n"
                      "set \"Dichte\" 3000\n"
                      "expect value \"Dichte\" 2200\n"
                      "tab \"Geometrie\"\n"
                      "set \"Länge\" 1400\n"
                      "click \"eckig\"\n"
                      "click \"bestätigen\"\n"),
            1);
  // 1400 cm divided by the factor 100; with the earlier cancel nothing of the first run has
  // entered this value.
  EXPECT_DOUBLE_EQ(record.length, 14.0);
  EXPECT_EQ(record.shape, 2);
  EXPECT_EQ(record.bars, 8) << "7.5 rounded half away from zero";
  EXPECT_DOUBLE_EQ(record.density, 2200.0);
}

}  // namespace
