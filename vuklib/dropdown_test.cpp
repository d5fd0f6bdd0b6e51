#include "vuklib/dropdown.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace dropdown_test {

using viewarea_testing::SheetTest;

// The default screen is 1280 x 1024.
constexpr int kScreenH = 1024;

TEST(DropDownLayout, StringListOpensWhereThereIsRoom) {
  // Row pitch 13, list height L = 13 n + 6, width W = field width (even) + 32.
  struct Case {
    const char* name;
    int sy, n, current;
    int top, visible, first;
  } cases[] = {
      // L = 71 < below (524) - 30: all rows below, top = sy + 5.
      {"5 entries mid-screen", 500, 5, 2, 505, 5, 0},
      // L = 526 > below (124) - 30 but < sy - 30: above, top = sy - L - 13.
      {"40 entries near the bottom", 900, 40, 0, 900 - 526 - 13, 40, 0},
      // No room either way, less below: v = (900 - 48) / 13 = 65 rows above,
      // L = 851, top = 900 - 851 - 13 = 36.
      {"200 entries near the bottom", 900, 200, 0, 36, 65, 0},
      // More room below: v = (924 - 48) / 13 = 67 rows below, top = 105;
      // the current entry 150 in the middle: f = 150 - 33 = 117.
      {"200 entries near the top", 100, 200, 150, 105, 67, 117},
      // The middle would pass the end: f = n - v = 133.
      {"200 entries, last current", 100, 200, 199, 105, 67, 133},
  };
  for (const Case& c : cases) {
    const Drop_Down_Layout d = String_List_Layout(300, c.sy, 101, c.n, c.current);
    EXPECT_EQ(d.top, c.top) << c.name;
    EXPECT_EQ(d.visible, c.visible) << c.name;
    EXPECT_EQ(d.bottom, c.top + c.visible * 13 + 6) << c.name;
    EXPECT_EQ(d.first, c.first) << c.name;
    EXPECT_EQ(d.left, 293) << c.name;
    EXPECT_EQ(d.right, 293 + 102 + 32) << c.name << ": odd width made even";
  }
}

TEST(DropDownLayout, ScrollBarOfALongList) {
  // 200 entries, 65 shown: track = L - 32 = 819, thumb = max(6, 819 * 65 /
  // 200) = 266, step = (819 - 266) / 135, offset = round(step x f).
  const Drop_Down_Layout d = String_List_Layout(300, 900, 100, 200, 100);
  ASSERT_EQ(d.visible, 65);
  EXPECT_EQ(d.track, 819);
  EXPECT_EQ(d.thumb_length, 266);
  EXPECT_DOUBLE_EQ(d.step, 553.0 / 135.0);
  EXPECT_EQ(d.first, 100 - 32);
  EXPECT_EQ(d.thumb_offset, 279);  // 4.0963 x 68 = 278.55
}

TEST(DropDownLayout, PictureListOpensInsideTheAreaOrDownToTheScreen) {
  // Entries 40 x 20: pitch P = 24, L = 24 n + 6, gap g = 26; area 100..600.
  struct Case {
    const char* name;
    int sy, n;
    int top, visible;
  } cases[] = {
      // below = 600 - 300 - 26 = 274; L = 126 < 267.
      {"5 below", 300, 5, 326, 5},
      // L = 726; below < above - 8 is false: v = (274 - 25) / 24 = 10.
      {"30 below, scrolled", 300, 30, 326, 10},
      // 10 x 3 < 40: r = (1024 - 300 - 24 - 10) / 24 = 28 rows to the
      // screen's bottom, v = min(28, 40 / 2) = 20.
      {"40 below, down to the screen", 300, 40, 326, 20},
      // below = 24, above = 450: L = 126 < 435, top = sy - L.
      {"5 above", 550, 5, 424, 5},
      // v = (450 - 33) / 24 = 17 rows above, L = 414, top = 136.
      {"30 above, scrolled", 550, 30, 136, 17},
  };
  for (const Case& c : cases) {
    const Drop_Down_Layout d = Picture_List_Layout(100, 600, 200, c.sy, 40, 20, c.n, 0);
    EXPECT_EQ(d.top, c.top) << c.name;
    EXPECT_EQ(d.visible, c.visible) << c.name;
    EXPECT_EQ(d.pitch, 24) << c.name;
    EXPECT_EQ(d.left, 200) << c.name;
    EXPECT_EQ(d.right, 260) << c.name;
  }
}

// A user who does the next batch each time the program waits, and notes the
// open popup at that moment.
class List_User : public Vuk_Event_Source {
 public:
  List_User() { previous_ = Vuk_Set_Event_Source(this); }
  ~List_User() override { Vuk_Set_Event_Source(previous_); }
  void Then(std::vector<Vuk_Event> batch) { batches_.push_back(std::move(batch)); }
  bool Supply_Input(const Vuk_Wait&) override {
    if (const Vuk_Popup_Info* p = Vuk_Open_Popup()) seen.push_back(*p);
    if (!snapshot.empty()) Vuk_Snapshot(snapshot + std::to_string(seen.size()));
    if (batches_.empty()) return false;
    for (const Vuk_Event& e : batches_.front()) Vuk_Post_Event(e);
    batches_.pop_front();
    return true;
  }
  [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }
  std::vector<Vuk_Popup_Info> seen;
  std::string snapshot;  // a PNG at every wait, when VUK_SNAPSHOT_DIR is set

 private:
  std::deque<std::vector<Vuk_Event>> batches_;
  Vuk_Event_Source* previous_ = nullptr;
};

Vuk_Event Key(int key) {
  Vuk_Event e;
  e.kind = Vuk_Event::KEY;
  e.key = key;
  return e;
}

Vuk_Event Mouse(int x, int y, int left) {
  Vuk_Event e;
  e.kind = Vuk_Event::MOUSE;
  e.x = x;
  e.y = y;
  e.left = left;
  return e;
}

Vuk_Event Wheel(int x, int y, int delta) {
  Vuk_Event e = Mouse(x, y, 0);
  e.wheel = delta;
  return e;
}

// An area of 400 x 300 at (200, 300) on the screen with one string-list
// field whose base point is at (20, 40) in the area.
class DropDownRun : public SheetTest {
 protected:
  static constexpr int kLeft = 200, kTop = 300;
  void SetUp() override {
    SheetTest::SetUp();
    Install_View_Area_Field_Editors();
    Set_MouseWheel_Activity(1);
    slot = Add_Scrollable_View_Area(kLeft, kTop, kLeft + 400, kTop + 300, 0, 0);
    ASSERT_GE(slot, 0);
  }
  View_Area_Item* Add_List(int n, int32_t* index) {
    entries.clear();
    names.clear();
    for (int i = 0; i < n; ++i) names.push_back("Eintrag " + std::to_string(i + 1));
    for (int i = 0; i < n; ++i)
      entries.push_back({BLACK_CI, names[static_cast<size_t>(i)].c_str()});
    View_Area_Add_Text(slot, 20, 20, "Liste", 4096, BLACK_CI, 0);
    View_Area_Add_List_Field(slot, 20, 40, entries.data(), 4096, 12, n, index, nullptr);
    View_Area_Item* item = View_Area_Record(slot)->last_item;
    View_Area_Refresh(slot);
    return item;
  }
  int Sx() const { return kLeft + 20; }
  int Sy() const { return kTop + 40; }
  int slot = -1;
  std::vector<std::string> names;
  std::vector<View_Area_List_Entry> entries;
};

TEST_F(DropDownRun, FiveEntriesMidScreenShowBelowWithoutScrollBar) {
  int32_t index = 1;
  View_Area_Item* item = Add_List(5, &index);
  List_User user;
  user.Then({Key(VUK_KEY_DOWN), Key(VUK_KEY_DOWN)});
  user.Then({Key(VUK_KEY_ENTER)});
  EXPECT_EQ(Run_String_List(Sx(), Sy(), item), 1);
  EXPECT_EQ(index, 3) << "Enter takes the highlighted entry";
  ASSERT_EQ(user.seen.size(), 2u);
  const Vuk_Popup_Info& open = user.seen[0];
  EXPECT_EQ(open.kind, "list");
  EXPECT_EQ(open.rows, 5);
  EXPECT_EQ(open.entries.size(), 5u);
  EXPECT_EQ(open.y1, Sy() + 5) << "below the field";
  EXPECT_EQ(open.current, 1) << "opens on the field's entry";
  EXPECT_EQ(user.seen[1].current, 3);
  EXPECT_EQ(Vuk_Open_Popup(), nullptr);
  EXPECT_EQ(Find_Screen_Text("Eintrag 5"), nullptr) << "the screen under the list is back";
}

TEST_F(DropDownRun, KeysAndClicksDecideWhatTheIndexBecomes) {
  struct Case {
    const char* name;
    std::vector<Vuk_Event> input;
    int result;
    int32_t index;
  } cases[] = {
      {"Esc keeps the old index", {Key(VUK_KEY_DOWN), Key(VUK_KEY_ESC)}, 0, 1},
      {"another key closes without change", {Key(VUK_KEY_DOWN), Key('x')}, 0, 1},
      {"Up stops at the first entry", {Key(VUK_KEY_UP), Key(VUK_KEY_UP), Key(VUK_KEY_ENTER)}, 1, 0},
      // Row k spans top + 13 k + 2 .. : y = top + 13 x 3 + 8 is row 3.
      {"click on the fourth row",
       {Mouse(Sx() + 10, Sy() + 5 + 39 + 8, 0), Mouse(Sx() + 10, Sy() + 5 + 39 + 8, 1),
        Mouse(Sx() + 10, Sy() + 5 + 39 + 8, 0)},
       0,
       3},
      // The mouse cannot leave the list: a click beyond it lands on the
      // edge, which is outside.
      {"click outside", {Mouse(Sx() + 10, 50, 1), Mouse(Sx() + 10, 50, 0)}, 0, 1},
  };
  for (const Case& c : cases) {
    int32_t index = 1;
    View_Area_Clear(slot);
    View_Area_Item* item = Add_List(5, &index);
    List_User user;
    user.Then(c.input);
    EXPECT_EQ(Run_String_List(Sx(), Sy(), item), c.result) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    EXPECT_EQ(M_LEFT, 0) << c.name;
  }
}

TEST_F(DropDownRun, LongListScrollsWithWheelArrowAndThumb) {
  // Opened at sy = 900 with 200 entries: 65 rows above the field (see the
  // layout test), current 0, f = 0; the thumb starts at the track's top.
  const int sy = 900, sx = 400;
  int32_t index = 0;
  View_Area_Item* item = Add_List(200, &index);
  const Drop_Down_Layout d = String_List_Layout(sx, sy, item->aux, 200, 0);
  ASSERT_EQ(d.visible, 65);
  const int col = d.right - 8;  // on the scroll column
  const int mid = (d.left + d.right) / 2;
  struct Case {
    const char* name;
    std::vector<Vuk_Event> input;
    int32_t index;  // after Enter
  } cases[] = {
      {"wheel down twice", {Wheel(mid, d.top + 20, -1), Wheel(mid, d.top + 20, -1)}, 2},
      {"down arrow pressed once",
       {Mouse(col, d.bottom - 8, 0), Mouse(col, d.bottom - 8, 1), Mouse(col, d.bottom - 8, 0)},
       1},
      // A page click below the thumb scrolls to the end: f = 135.
      {"page click below the thumb",
       {Mouse(col, d.bottom - 40, 0), Mouse(col, d.bottom - 40, 1), Mouse(col, d.bottom - 40, 0)},
       135},
      // Dragging the thumb to the bottom shows the last 65 entries.
      {"thumb dragged to the end",
       {Mouse(col, d.top + 20, 0), Mouse(col, d.top + 20, 1), Mouse(col, d.top + 300, 1),
        Mouse(col, d.bottom, 1), Mouse(col, d.bottom, 0)},
       135},
  };
  for (const Case& c : cases) {
    index = 0;
    List_User user;
    if (c.index == 135) user.snapshot = "dropdown-long-";
    user.Then(c.input);
    user.Then({Key(VUK_KEY_ENTER)});
    EXPECT_EQ(Run_String_List(sx, sy, item), 1) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    ASSERT_EQ(user.seen.size(), 2u) << c.name;
    EXPECT_EQ(user.seen[1].first, c.index) << c.name << ": the current entry moved with f";
  }
}

TEST_F(DropDownRun, HighlightedRowIsDrawnInTheSelectionColour) {
  int32_t index = 2;
  View_Area_Item* item = Add_List(5, &index);
  List_User user;
  user.Then({Key(VUK_KEY_ESC)});
  // Look at the screen while the list waits for the key.
  struct Look : Vuk_Event_Source {
    List_User* inner;
    int pixel = 0;
    const Screen_Text* text = nullptr;
    std::string shown;
    int x = 0, y = 0;
    bool Supply_Input(const Vuk_Wait& w) override {
      pixel = Vuk_Screen_Pixel(x, y);
      if (const Screen_Text* t = Find_Screen_Text("Eintrag 3")) shown = t->text;
      Vuk_Snapshot("dropdown-open");
      return inner->Supply_Input(w);
    }
    [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }
  } look;
  look.inner = &user;
  const Drop_Down_Layout d = String_List_Layout(Sx(), Sy(), item->aux, 5, 2);
  look.x = d.left + 4;
  look.y = d.top + 2 * 13 + 4;  // inside the highlight of row 2
  Vuk_Event_Source* previous = Vuk_Set_Event_Source(&look);
  EXPECT_EQ(Run_String_List(Sx(), Sy(), item), 0);
  Vuk_Set_Event_Source(previous);
  EXPECT_EQ(look.pixel, 0x005096) << "RGB (0, 80, 150)";
  EXPECT_EQ(look.shown, "Eintrag 3");
}

TEST_F(DropDownRun, PictureListChoosesByKeyOrClick) {
  // Entries 40 x 20 at (20, 60) in the area (screen 220, 360): pitch 24,
  // gap 26, five rows below the field from y = 386.
  const int sx = kLeft + 20, sy = kTop + 60, top = sy + 26;
  struct Case {
    const char* name;
    std::vector<Vuk_Event> input;
    int result;
    int32_t index;
  } cases[] = {
      {"Down and Enter", {Key(VUK_KEY_DOWN), Key(VUK_KEY_ENTER)}, 1, 3},
      // Row k spans top + 24 k + 2 .. : y = top + 24 x 4 + 10 is row 4.
      {"click on the last row",
       {Mouse(sx + 20, top + 96 + 10, 0), Mouse(sx + 20, top + 96 + 10, 1),
        Mouse(sx + 20, top + 96 + 10, 0)},
       0,
       4},
      {"Esc", {Key(VUK_KEY_ESC)}, 0, 2},
  };
  for (const Case& c : cases) {
    int32_t index = 2;
    View_Area_Clear(slot);
    View_Area_Add_Picture_List(slot, 20, 60, "gruendung.bmp", 40, 20, 5, 0, &index, nullptr);
    View_Area_Item* item = View_Area_Record(slot)->last_item;
    View_Area_Refresh(slot);
    List_User user;
    user.Then(c.input);
    EXPECT_EQ(Run_Picture_List(kTop, kTop + 300, sx, sy, item), c.result) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    ASSERT_FALSE(user.seen.empty()) << c.name;
    EXPECT_EQ(user.seen[0].y1, top) << c.name;
    EXPECT_EQ(user.seen[0].rows, 5) << c.name;
  }
}

TEST_F(DropDownRun, ListOfNoEntriesDoesNotOpen) {
  int32_t index = 0;
  View_Area_Item* item = Add_List(1, &index);
  item->extra = 0;
  EXPECT_EQ(Run_String_List(Sx(), Sy(), item), 0);
  EXPECT_EQ(Vuk_Queued_Events(), 0);
}

// A dialog as the program runs it: the script chooses an entry by its text.
TEST_F(DropDownRun, ScriptSelectsAnEntryOfAViewAreaList) {
  int32_t index = 0;
  Add_List(5, &index);
  Add_Escape_Area_to_PS(kLeft, kTop, kLeft + 400, kTop + 300, 1, 100);
  Add_Single_Button_to_PS(750, 640, 1, 1, 0, "OK", 0);
  Activate_Prop_Sheet();
  View_Area_Refresh(slot);
  Start_Script(
      "select \"Liste\" \"Eintrag 4\"\n"
      "expect value \"Liste\" \"Eintrag 4\"\n"
      "click \"OK\"\n");
  for (int turns = 0; turns < 20; ++turns) {
    const int id = Edit_Prop_Sheet();
    if (id == 100) View_Area_Edit(slot);
    if (id == 1) break;
  }
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  EXPECT_EQ(index, 3);
}

}  // namespace
