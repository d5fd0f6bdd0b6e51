#include "frame/mainwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bexalib/bexaplot.h"
#include "bexalib/load_fenster.h"
#include "bexalib/nsearch.h"
#include "bexalib/scales.h"
#include "bexalib/system0.h"
#include "bexalib/sysview.h"
#include "bexalib/viewsys.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/mainsheet.h"
#include "frame/pfhmodule.h"
#include "frame/start.h"
#include "frame/testing/frame_testing.h"
#include "pfahl1/pfahl.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace mainwin_test {

using frame_testing::Run_Program;
using frame_testing::Started_Program;

std::string Read_File(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

void Set_Screen(int w, int h) {
  NPIXEL_X = w;
  NPIXEL_Y = h;
}

TEST(MainWindowLayout, PanesAndStatusBoxes) {
  struct Row {
    const char* name;
    int width, system_width;
    Pane_Rect system, result;
    int system_shown, result_shown, stored_width;
  };
  // 900 x 600 with two status boxes: panes from y 45 to 600 - 26 - 20.
  const Row rows[] = {
      {"side by side", 900, 180, {6, 45, 186, 554}, {193, 45, 892, 554}, 1, 1, 180},
      {"system too wide: ends at W - 15, result hidden at W - 7", 900, 2000, {6, 45, 885, 554},
       {893, 45, 892, 554}, 1, 0, 879},
      {"system narrow: hidden, result from x0 + 6", 900, 20, {6, 45, 26, 554}, {12, 45, 892, 554}, 0, 1, 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Set_Screen(row.width, 600);
    Frame().status_boxes = 2;
    Frame().system_pane_width = row.system_width;
    Layout_Main_Window();
    const Main_Window& w = Main_Win();
    EXPECT_EQ(std::vector<int>({w.system.left, w.system.top, w.system.right, w.system.bottom}),
              std::vector<int>({row.system.left, row.system.top, row.system.right, row.system.bottom}));
    EXPECT_EQ(std::vector<int>({w.result.left, w.result.top, w.result.right, w.result.bottom}),
              std::vector<int>({row.result.left, row.result.top, row.result.right, row.result.bottom}));
    EXPECT_EQ(Frame().system_pane_shown, row.system_shown);
    EXPECT_EQ(Frame().result_pane_shown, row.result_shown);
    EXPECT_EQ(Frame().system_pane_width, row.stored_width);
  }
  // Boxes: scale 892 / (20 + 2) = 40.5; the first ends at 4 + 405, the last at W - 5.
  const Main_Window& w = Main_Win();
  EXPECT_EQ(std::vector<int>({w.status[0].left, w.status[0].right, w.status[0].top, w.status[0].bottom}),
            std::vector<int>({4, 409, 579, 594}));
  EXPECT_EQ(std::vector<int>({w.status[1].left, w.status[1].right}), std::vector<int>({411, 895}));
  int l, t, r, b;
  Get_Drawing_Area(&l, &t, &r, &b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({6, 45, 26, 554})) << "the system pane's rectangle";
}

TEST(MainWindowLayout, RedrawRequests) {
  const struct {
    int kind, bits;
  } rows[] = {{0, 1}, {1, 2}, {2, 3}, {3, 11}, {7, 11}, {-1, 11}, {-2, 15}};
  for (const auto& row : rows) {
    Main_Win().redraw = 0;
    EXPECT_EQ(Request_Redraw(row.kind), row.bits) << "kind " << row.kind;
  }
  Main_Win().redraw = 4;
  EXPECT_EQ(Request_Redraw(0), 5) << "ORed into the pending request";
}

TEST(MainWindowLayout, StripsFollowEachOtherWithTheGap) {
  Pane_Strip strips[4];
  strips[0].key = 1;
  strips[0].size = 100;
  strips[1].key = 0;  // unused
  strips[1].size = 50;
  strips[2].key = -1;
  strips[2].size_fct = [](int offset, int) { return offset; };  // 112
  strips[3].key = 2;
  strips[3].size = 0;
  Layout_Pane_Strips(0, strips, 4);
  EXPECT_EQ(strips[0].start, 6);
  EXPECT_EQ(strips[0].end, 106);
  EXPECT_EQ(strips[2].start, 112);
  EXPECT_EQ(strips[2].end, 224);
  EXPECT_EQ(strips[3].start, 230) << "a strip of size 0 takes no gap";
  EXPECT_EQ(Main_Win().extent[0], 230);
}

TEST(MainSheet, StaleResultsResizeAndClose) {
  Started_Program program;
  // The window is closed without saving after a resize: nothing is written.
  const int status = Run_Program(program,
                                 "expect text \"neue Berechnung erforderlich\"\n"
                                 "resize 1024 768\n"
                                 "expect text \"neue Berechnung erforderlich\"\n"
                                 "close\nanswer yes\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(NPIXEL_X, 1024);
  // Laid out anew: the result pane ends at W - 8, above the status boxes.
  EXPECT_EQ(Main_Win().result.right, 1016);
  EXPECT_EQ(Main_Win().result.bottom, 768 - 46);
  EXPECT_EQ(Frame().stale, kStale_Results) << "the system was built, the results stay stale";
  EXPECT_EQ(Frame().auto_calc, 0);
  EXPECT_EQ(Main_Win().status_text[1], "") << "no result window's name while stale";
  PS_Control_Info list;
  ASSERT_TRUE(PS_Control(Main_Win().result_list, &list));
  EXPECT_EQ(list.activity, -1) << "the result-window list is shown inactive while stale";
  const Screen_Text* text = Find_Screen_Text("neue Berechnung erforderlich");
  ASSERT_NE(text, nullptr);
  const Pane_Rect& r = Main_Win().result;
  EXPECT_NEAR((text->left + text->right) / 2.0, (r.left + r.right) / 2.0, 1.0) << "centred in the result pane";
  EXPECT_NEAR((text->top + text->bottom) / 2.0, (r.top + r.bottom) / 2.0, 1.0);
  EXPECT_FALSE(std::filesystem::exists(program.File("-.INP")));
}

// The mouse areas of records freed since the last wait are given back
// before the main sheet waits again.
TEST(MainSheet, QueuedMouseAreasAreGivenBackBeforeEachWait) {
  Started_Program program;
  const int status = Run_Program(program, "close\nanswer yes\n", nullptr, [] {
    Queue_MouseArea_Free(MouseArea_Pointer(Create_SpecMouseLayout_Area_PS(10, 10, 20, 20, 18)));
    Queue_MouseArea_Free(MouseArea_Pointer(Create_SpecMouseLayout_Area_PS(30, 10, 40, 20, 18)));
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Queued_MouseArea_Count(), 0);
}

// Once the results are valid the result pane shows its window on a
// cleared pane: the stale text does not stay under the drawing.
TEST(MainSheet, ResultsReplaceTheStaleText) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "expect text \"neue Berechnung erforderlich\"\nclose\nanswer yes\n"), 0);
  Frame().stale = 0;
  ASSERT_NE(Find_Screen_Text("neue Berechnung erforderlich"), nullptr);
  Redraw_Main_Window(kRedrawResultBit);
  EXPECT_EQ(Find_Screen_Text("neue Berechnung erforderlich"), nullptr);
  Frame().stale = kStale_Results;
  Redraw_Main_Window(kRedrawResultBit);
  EXPECT_NE(Find_Screen_Text("neue Berechnung erforderlich"), nullptr);
}

// Drawn at another size, the system pane gives up what the drawing model
// placed at the old one: its copies' view items (stage 2 back to 1) and the
// pick areas of the loads and captions. The same size keeps them.
TEST(MainSheet, ASystemPaneOfAnotherSizeReleasesTheViewItems) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  Frame().stale = 0;
  Redraw_Main_Window(kRedrawSystemBit);
  Build_Calc_System(2);
  Redraw_Main_Window(kRedrawSystemBit);
  EXPECT_EQ(Calc_System_Stage(), 2) << "the same size";
  Frame().system_pane_width += 40;
  Layout_Main_Window();
  Redraw_Main_Window(kRedrawResultBit);
  EXPECT_EQ(Calc_System_Stage(), 2) << "the system pane not drawn";
  Redraw_Main_Window(kRedrawSystemBit);
  EXPECT_EQ(Calc_System_Stage(), 1);
  EXPECT_EQ(Main_Win().drawn_system[0], Main_Win().system.right - Main_Win().system.left);
}

TEST(MainSheet, SystemPaneShowsThePileInItsSoil) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  // The pile's grey runs down the middle of the system pane.
  const Pane_Rect& s = Main_Win().system;
  int grey = 0;
  for (int y = s.top; y <= s.bottom; ++y) {
    for (int x = s.left; x <= s.right; ++x) grey += Vuk_Screen_Pixel(x, y) == 0xC6C6C6;
  }
  EXPECT_GT(grey, 100);
  // Before a calculation only the pile's check tables are listed (the
  // default pile checks its external stability to DIN 1054:2005).
  ASSERT_EQ(Count_Ergebnisfenster(), 2);
  EXPECT_STREQ(Ergebnisfenster_Short_Text(0), "Axial GZ 1B");
  EXPECT_STREQ(Ergebnisfenster_Short_Text(1), "Axial GZ 2");
}

// Before a calculation the check tables carry the names of the limit states
// of the DIN 1054 edition the document chose.
TEST(MainSheet, CheckTablesAreNamedByTheDocumentsEditionBeforeACalculation) {
  const struct {
    const char* name;
    int edition;
    const char* ultimate;
    const char* serviceability;
  } cases[] = {{"DIN 1054:2005", 1, "Axial GZ 1B", "Axial GZ 2"}, {"DIN 1054:2010", 2, "Axial GEO-2", "Axial SLS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Started_Program program;
    Current_PfhParam()->din1054_edition = c.edition;
    ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
    ASSERT_EQ(Current_PfhParam()->din1054_edition, c.edition);
    ASSERT_EQ(Count_Ergebnisfenster(), 2);
    EXPECT_STREQ(Ergebnisfenster_Short_Text(0), c.ultimate);
    EXPECT_STREQ(Ergebnisfenster_Short_Text(1), c.serviceability);
  }
}

// A module whose input menu answers the id the test queued.
int g_menu_answer = 0;
void Test_Module_Start(int, int) {
  Frame().auto_calc = 0;
  Add_Escape_Area_to_PS(10, 5, 40, 34, 1, kCmdInputMenu);
}
void Test_Menu_State(int) {}
int Test_Input_Menu() { return g_menu_answer; }
const Module_Callback_Table kTestModule = {Test_Module_Start, Test_Menu_State, Test_Input_Menu, Test_Input_Menu};

int Run_With_Module(Started_Program& program, int answer, const std::string& script) {
  g_menu_answer = answer;
  return Run_Program(program, script, &kTestModule);
}

TEST(MainSheet, ModuleMenuCommands) {
  Started_Program program;
  // The menu's 16 saves as the save command does.
  EXPECT_EQ(Run_With_Module(program, kCmdSave, "mouse 20 20 click\nclose\nanswer yes\n"), 0);
  const std::string saved = Read_File(program.File("-.INP"));
  EXPECT_FALSE(saved.empty());
  const std::string history = Read_File(program.File(".HIS"));
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1) << history;
  EXPECT_NE(history.find("Eingabedaten gespeichert."), std::string::npos);

  // 9: the end sheet, its switch at "nein": ends with 0, the document untouched.
  std::filesystem::remove(program.File("-.INP"));
  EXPECT_EQ(Run_With_Module(program, kCmdEnd,
                            "mouse 20 20 click\nsheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n"),
            0);
  EXPECT_FALSE(std::filesystem::exists(program.File("-.INP")));

  // 8: the global help.
  EXPECT_EQ(Run_With_Module(program, kCmdHelp, "mouse 20 20 click\nclose\nanswer yes\n"), 0);
  EXPECT_EQ(Shown_Help_Keys().back(), "GlobalHelp");
}

// The width of the first result view's box: in the highest row of the
// result pane that holds a run of black of 40 pixels or more (the top edges
// of the boxes), the first such run; a curve that meets the top edge of a
// later box cannot widen it. 0 without one.
int First_Result_Box() {
  const Pane_Rect& r = Main_Win().result;
  for (int y = r.top; y <= r.bottom; ++y) {
    int run = 0;
    for (int x = r.left; x <= r.right + 1; ++x) {
      if (x <= r.right && Vuk_Screen_Pixel(x, y) == 0x000000) {
        ++run;
        continue;
      }
      if (run >= 40) return run;
      run = 0;
    }
  }
  return 0;
}

// The pile module's bars answer the commands queued, one at a time, and
// note the result boxes' width each time they open.
std::vector<int> g_menu_queue;
std::vector<int> g_box_widths;
int Queued_Menu() {
  g_box_widths.push_back(First_Result_Box());
  if (g_menu_queue.empty()) return 0;
  const int next = g_menu_queue.front();
  g_menu_queue.erase(g_menu_queue.begin());
  return next;
}

// The example calculated, then the limit lines ("Grenzlinien") set to 1.5
// with the slider of "Skalierungen" (from the screen options) and the
// single loads stepped up twice: both scales are kept, and the result pane
// is drawn anew with every view 90 x 1.5 = 135 pixels high across it
// instead of 90, its box 45 pixels wider.
TEST(MainSheet, TheScaleSlidersRedrawTheResultViewsAtTheirScale) {
  Started_Program program;
  const std::string source = std::getenv("MORA_SOURCE_DIR") ? std::getenv("MORA_SOURCE_DIR") : "..";
  std::filesystem::copy_file(source + "/examples/Pfahl2-.INP", program.File("-.INP"));
  g_menu_queue = {kCmdCalculate, kCmdScreenOptions};
  g_box_widths.clear();
  Module_Callback_Table queued = *Pfh_Module_Callbacks();
  queued.input_menu = queued.output_menu = Queued_Menu;
  ASSERT_EQ(Run_Program(program,
                        "mouse 20 20 click\n"
                        "sheet \"Berechnung\"\n"
                        "click #200\n"
                        "mouse 20 20 click\n"
                        "sheet \"Darstellungsoptionen (Bildschirm)\"\n"
                        "click \"mehr\"\n"
                        "sheet \"Skalierungen\"\n"
                        "slide \"Grenzlinien\" to 1.5\n"
                        "slide \"Einzellasten\" up 2\n"
                        "expect value \"Einzellasten\" 1.2\n"
                        "click OK\n"
                        "click OK\n"
                        "close\nanswer yes\n",
                        &queued),
            0);
  EXPECT_EQ(Current_Display_Scales()->scale[4], 1.5);
  EXPECT_EQ(Current_Display_Scales()->scale[1], 1.2);
  ASSERT_EQ(g_box_widths.size(), 2u);
  const int calculated = g_box_widths[1];
  ASSERT_GT(calculated, 40) << "no result view after the calculation";
  EXPECT_EQ(First_Result_Box() - calculated, 45) << "at 1: " << calculated;
}

// The layout lays a pick tree over the system pane, so a click there
// reaches the handler of what is drawn under it. A module command puts one
// item in the middle of the pane; the click on it is handled (and asks for
// the system pane to be redrawn), a click beside it is not.
struct Picked_Thing {
  Pick_Item* pick = nullptr;
};
Picked_Thing g_pick_object;
int g_picks = 0;
int Count_Pick(void* object, int, int) {
  if (object == &g_pick_object) ++g_picks;
  return 1;
}
int g_pick_x = 0, g_pick_y = 0;
int Put_Pick_Item() {
  const int type = Register_Pick_Handler(Count_Pick, offsetof(Picked_Thing, pick));
  Add_Pick_Item_Unrotated(type, &g_pick_object, g_pick_x - 5, g_pick_y - 5, g_pick_x + 5, g_pick_y + 5, 0);
  return 0;
}
const Module_Callback_Table kPickModule = {Test_Module_Start, Test_Menu_State, Put_Pick_Item, Put_Pick_Item};

TEST(MainSheet, ClicksInTheSystemPaneReachItsPickHandlers) {
  Started_Program program;
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n", &kTestModule), 0);
  const Pane_Rect s = Main_Win().system;
  const Pick_Node* root = Get_Pick_Root();
  ASSERT_NE(root, nullptr) << "no pick tree after the layout";
  EXPECT_EQ(std::vector<int>({root->x1, root->y1, root->x2, root->y2}),
            std::vector<int>({s.left, s.top, s.right, s.bottom}));

  g_pick_x = (s.left + s.right) / 2;
  g_pick_y = (s.top + s.bottom) / 2;
  g_picks = 0;
  const std::string beside = "mouse " + std::to_string(g_pick_x) + " " + std::to_string(g_pick_y + 30) + " click\n";
  const std::string on = "mouse " + std::to_string(g_pick_x) + " " + std::to_string(g_pick_y) + " click\n";
  ASSERT_EQ(Run_Program(program, "mouse 20 20 click\n" + beside + on + "close\nanswer yes\n", &kPickModule), 0);
  EXPECT_EQ(g_picks, 1);
  EXPECT_NE(g_pick_object.pick, nullptr) << "the item is the object's";

  // A new layout (the window resized) lays the tree over the new pane.
  ASSERT_EQ(Run_Program(program, "resize 1024 768\nclose\nanswer yes\n", &kTestModule), 0);
  const Pane_Rect& t = Main_Win().system;
  root = Get_Pick_Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::vector<int>({root->x1, root->y1, root->x2, root->y2}),
            std::vector<int>({t.left, t.top, t.right, t.bottom}));
  EXPECT_EQ(t.bottom, 768 - 46);
}

TEST(MainSheet, PressesPickOrDragARubberBand) {
  Started_Program program;
  // Moved 8 pixels: a pick at the release point; 9 pixels: a rubber band.
  EXPECT_EQ(Run_Program(program,
                        "mouse 100 100 press\nmouse 108 92 move\nmouse 108 92 release\n"
                        "close\nanswer yes\n"),
            0);
  EXPECT_EQ(Main_Win().pick_kind, 1);
  EXPECT_EQ(std::vector<int>(Main_Win().pick, Main_Win().pick + 2), std::vector<int>({108, 92}));
  EXPECT_EQ(Main_Win().pick[4], 0);
  EXPECT_EQ(Run_Program(program,
                        "mouse 300 100 press\nmouse 309 100 move\nmouse 320 130 move\nmouse 320 130 release\n"
                        "close\nanswer yes\n"),
            0);
  EXPECT_EQ(Main_Win().pick_kind, 2);
  EXPECT_EQ(std::vector<int>(Main_Win().pick, Main_Win().pick + 5), std::vector<int>({300, 100, 320, 130, 1}));
}

TEST(MainSheet, DividerHidesASystemPane) {
  Started_Program program;
  // The divider strip runs from 193 - 9 to 193 + 1; released at x 26.
  EXPECT_EQ(Run_Program(program, "mouse 188 200 press\nmouse 26 200 move\nmouse 26 200 release\nclose\nanswer yes\n"),
            0);
  EXPECT_EQ(Frame().system_pane_shown, 0);
  EXPECT_EQ(Main_Win().result.left, 12);
  EXPECT_EQ(System_Pane_Is_Hidden(), 1);
}

// What the pile module's bars saw each time they opened: the system pane's
// pixels, the result pane's position, the rows of the result pane's blue
// pixels (positive bars) and where the foot reaction's value stands.
struct Pane_Look {
  std::vector<int> system;
  int scroll = 0;
  std::vector<int> blue_rows;
  const char* value = "";
  int value_top = -1, value_bottom = -1;
};
std::vector<Pane_Look> g_looks;
int Looking_Menu() {
  // The bar opens when the mouse comes onto it and again at the press: one
  // look a click.
  if (!M_LEFT) return 0;
  Pane_Look look;
  const Pane_Rect& s = Main_Win().system;
  for (int y = s.top; y <= s.bottom; ++y)
    for (int x = s.left; x <= s.right; ++x) look.system.push_back(Vuk_Screen_Pixel(x, y));
  look.scroll = Frame().result_scroll;
  const Pane_Rect& r = Main_Win().result;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (Vuk_Screen_Pixel(x, y) == 0x0000FF) look.blue_rows.push_back(y);
  look.value = "632.072";
  if (const Screen_Text* t = Find_Screen_Text(look.value)) {
    look.value_top = t->top;
    look.value_bottom = t->bottom;
  }
  g_looks.push_back(std::move(look));
  return Queued_Menu();
}

// The example calculated; its result pane is scrolled by dragging the scroll
// bar's thumb to the end, where the support reactions stand, then by a press
// beside the thumb and by the wheel.
TEST(MainSheet, TheResultPaneScrollsByThumbAndWheelBesideAnUntouchedSystemPane) {
  Started_Program program;
  const std::string source = std::getenv("MORA_SOURCE_DIR") ? std::getenv("MORA_SOURCE_DIR") : "..";
  std::filesystem::copy_file(source + "/examples/Pfahl2-.INP", program.File("-.INP"));
  // The window as the example lays it out: the result pane and its slider.
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  const Pane_Rect result = Main_Win().result;
  const int width = result.right - result.left;
  PS_Control_Info slider;
  ASSERT_TRUE(PS_Control(Main_Win().result_slider, &slider));
  const int y = (slider.y1 + slider.y2) / 2;
  auto at = [](int x, int y, const char* action) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + action + "\n";
  };
  g_menu_queue = {kCmdCalculate};
  g_box_widths.clear();
  g_looks.clear();
  Module_Callback_Table looking = *Pfh_Module_Callbacks();
  looking.input_menu = looking.output_menu = Looking_Menu;
  const std::string look = "mouse 20 20 click\n";
  // The thumb starts at the track's start, 2 pixels in, and is at least 10
  // pixels long: taken 5 pixels in and dragged past the track's end.
  ASSERT_EQ(Run_Program(program,
                        look + "sheet \"Berechnung\"\nclick #200\n" + look + at(slider.x1 + 7, y, "press") +
                            at(slider.x1 + 200, y, "move") + at(slider.x2 + 40, y, "move") +
                            at(slider.x2 + 40, y, "release") + look + at(slider.x1 + 3, y, "click") + look +
                            at((result.left + result.right) / 2, (result.top + result.bottom) / 2, "move") +
                            "wheel -40\n" + look + "close\nanswer yes\n",
                        &looking),
            0);
  ASSERT_EQ(g_looks.size(), 5u);
  const Pane_Look &results = g_looks[1], &dragged = g_looks[2], &paged = g_looks[3], &wheeled = g_looks[4];
  // The thumb dragged to the end puts the pane at the end of its content.
  const int end = Main_Win().extent[1] - width;
  ASSERT_GT(end, width);
  EXPECT_EQ(results.scroll, 0);
  EXPECT_EQ(dragged.scroll, end);
  // A press left of the thumb pages back by the pane's width.
  EXPECT_EQ(paged.scroll, end - width);
  // The wheel scrolls 40 steps of one pixel on; the pixels pushed out of the
  // result pane stay out of the system pane.
  EXPECT_EQ(wheeled.scroll, end - width + 40);
  EXPECT_TRUE(dragged.system == results.system);
  EXPECT_TRUE(wheeled.system == results.system) << "the wheel drew over the system pane";
  // At the end the foot's reaction (632.07 kN at most, the result list's
  // support table) stands as a blue bar across its view at the foot's depth,
  // its value just above the bar's end.
  int head = 0, foot = 0;
  ASSERT_EQ(Get_Result_Axis_Pixels(&head, &foot), 1);
  EXPECT_TRUE(results.blue_rows.empty()) << "the first views hold curves only";
  ASSERT_FALSE(dragged.blue_rows.empty()) << "no bar";
  EXPECT_GE(*std::min_element(dragged.blue_rows.begin(), dragged.blue_rows.end()), foot - 4);
  EXPECT_LE(*std::max_element(dragged.blue_rows.begin(), dragged.blue_rows.end()), foot + 4);
  EXPECT_LE(dragged.value_bottom, foot + 1) << dragged.value;
  EXPECT_GE(dragged.value_top, foot - 20) << dragged.value;
}

// What the result pane showed when the pile module's bar opened, and what
// it shows drawn anew at the same position.
struct Pane_Snapshot {
  int scroll = 0;
  std::vector<int> shown, repainted;
};
std::vector<Pane_Snapshot> g_snapshots;
std::vector<int> Result_Pane_Pixels() {
  std::vector<int> pixels;
  const Pane_Rect& r = Main_Win().result;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) pixels.push_back(Vuk_Screen_Pixel(x, y));
  return pixels;
}
int Snapshot_Menu() {
  if (!M_LEFT) return 0;
  Pane_Snapshot s;
  s.scroll = Frame().result_scroll;
  s.shown = Result_Pane_Pixels();
  Redraw_Main_Window(kRedrawResultBit);
  s.repainted = Result_Pane_Pixels();
  g_snapshots.push_back(std::move(s));
  return Queued_Menu();
}

// The example calculated, its result pane scrolled by the wheel 40 pixels
// on and 25 back. A strip cut by the edge of what is drawn carries a dotted
// separator there; after each scroll the pane shows what a whole repaint at
// its position shows. A scroll that moved the pixels and drew only the
// uncovered band left that band's separator behind, inside a diagram, 40
// pixels left of the pane's right edge.
TEST(MainSheet, AScrolledResultPaneShowsWhatARepaintShows) {
  Started_Program program;
  const std::string source = std::getenv("MORA_SOURCE_DIR") ? std::getenv("MORA_SOURCE_DIR") : "..";
  std::filesystem::copy_file(source + "/examples/Pfahl2-.INP", program.File("-.INP"));
  ASSERT_EQ(Run_Program(program, "close\nanswer yes\n"), 0);
  const Pane_Rect result = Main_Win().result;
  g_menu_queue = {kCmdCalculate};
  g_box_widths.clear();
  g_snapshots.clear();
  Module_Callback_Table snapping = *Pfh_Module_Callbacks();
  snapping.input_menu = snapping.output_menu = Snapshot_Menu;
  const std::string look = "mouse 20 20 click\n";
  const std::string onto_pane = "mouse " + std::to_string((result.left + result.right) / 2) + " " +
                                std::to_string((result.top + result.bottom) / 2) + " move\n";
  ASSERT_EQ(Run_Program(program,
                        look + "sheet \"Berechnung\"\nclick #200\n" + look + onto_pane + "wheel -40\n" + look +
                            onto_pane + "wheel 25\n" + look + "close\nanswer yes\n",
                        &snapping),
            0);
  ASSERT_EQ(g_snapshots.size(), 4u);
  const int width = result.right - result.left + 1;
  const struct {
    const char* name;
    const Pane_Snapshot& s;
    int scroll, old_place;  // the scroll position, a separator's place before the repaint (pane column)
  } cases[] = {
      {"calculated", g_snapshots[1], 0, -1},
      {"40 on", g_snapshots[2], 40, width - 1 - 40},
      {"25 back", g_snapshots[3], 15, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.s.scroll, c.scroll) << c.name;
    ASSERT_EQ(c.s.shown.size(), c.s.repainted.size()) << c.name;
    size_t differing = 0, in_column = 0;
    for (size_t i = 0; i < c.s.shown.size(); ++i) {
      if (c.s.shown[i] == c.s.repainted[i]) continue;
      ++differing;
      if (static_cast<int>(i % width) == c.old_place) ++in_column;
    }
    EXPECT_EQ(differing, 0u) << c.name << ": " << in_column << " of them at the old place of a separator";
  }
}

}  // namespace
