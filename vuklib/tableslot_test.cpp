/*
 * Exercises the table slots through a view area on a test sheet. The fixture creates an area and
 * one slot whose rows hold a small record with two doubles, and tears both down again after each
 * test. Paint clears the area and lays titles and table into it, Click posts mouse events and
 * passes them to the slot's handler, and Depths reads the rows back in list order. Clicks hit
 * items from the last Paint, so a test that changes rows paints again before the next click. The
 * later tests add typed input, direct calls of sorting and filling, and script files run through a
 * page loop.
 */
#include "vuklib/tableslot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace tableslot_test {

using viewarea_testing::SheetTest;
namespace internal = tableslot_internal;

// The cursor keys as the sheet's line editors report them.
constexpr int kKeyUp = 328;
constexpr int kKeyDown = 336;

// A row as a caller knows it.
struct Layer {
  // The column that Depths reads and that the sort, fill and script tests work on.
  double depth = 0.0;
  // Add_Rows sets this to ten times the depth, which lets the sort test see whether a whole record
  // moved or just the sorted value.
  double weight = 0.0;
  // With doubles aligned to 8 bytes, this field and its padding bring the record to 24 bytes, so
  // the last offset with room for a double is 16.
  int32_t tag = 0;
};

// The area on the screen (vertical slider) and the table inside it.
constexpr int kLeft = 150, kTop = 120, kRight = 650, kBottom = 420;
// In content coordinates of the area. Row i covers y from 40 + 20 i to 60 + 20 i, and on the
// unscrolled screen row 1 starts at 120 + 60 = 180.
constexpr int kTableTop = 40, kTableLeft = 10, kTableRight = 400, kRowHeight = 20;

// Cells of a row: depth and weight as number fields.
int Draw_Layer(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  // The fields get addresses inside the slot's own record, so an edit lands directly in the row.
  // Once a row is deleted its record is gone, and the area has to be painted again before its
  // items are used.
  auto* layer = static_cast<Layer*>(record);
  View_Area_Add_Number_Field(area, x + 80, y + 14, &layer->depth, "%8.2f", 4096, BLACK_CI, nullptr);
  View_Area_Add_Number_Field(area, x + 200, y + 14, &layer->weight, "%8.2f", 4096, BLACK_CI,
                             nullptr);
  return 1;
}

// Walks the rows with the slot's single cursor, so a call moves the position of an iteration
// already under way on the same slot.
std::vector<double> Depths(int slot) {
  std::vector<double> v;
  for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot))
    v.push_back(static_cast<Layer*>(r)->depth);
  return v;
}

class TableSlot : public SheetTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because the area is added to the sheet it prepares.
    SheetTest::SetUp();
    area = Add_Scrollable_View_Area(kLeft, kTop, kRight, kBottom, 0, 1);
    ASSERT_GE(area, 0);
    slot = Table_Slot_Create(area, kTableTop, kTableLeft, kTableRight, kRowHeight, sizeof(Layer),
                             Draw_Layer);
    ASSERT_GE(slot, 0);
  }
  void TearDown() override {
    // Frees whatever slots a test left on the area, including the extra ones of the pool test, so
    // that the next test finds slot 0 free again. It runs before the sheet goes.
    Table_Slot_Free_Area(area);
    SheetTest::TearDown();
  }
  // Tags restart at 1 with each call. A failing assertion leaves just this helper, not the calling
  // test.
  void Add_Rows(std::initializer_list<double> depths) {
    int tag = 1;
    for (double d : depths) {
      Layer l{d, 10.0 * d, tag++};
      ASSERT_NE(Table_Slot_Append_Row(slot, &l), nullptr);
    }
  }
  // The page's paint: titles, then the table after the page's own items.
  void Paint() {
    // Drops the items of the previous paint, whose buttons and cells may belong to rows that no
    // longer exist. The titles then go in before the table, at x 90 and 210, exactly over the
    // cells at left edge 10 plus 80 and 10 plus 200.
    View_Area_Clear(area);
    View_Area_Add_Text(area, 90, 20, "Tiefe", 4096, BLACK_CI, 0);
    View_Area_Add_Text(area, 210, 20, "Wichte", 4096, BLACK_CI, 0);
    Table_Slot_Draw(slot);
    View_Area_Refresh(area);
  }
  // Items of the area that write into the target.
  int Buttons_To(const int32_t* target) const {
    // The buttons of one kind share a single target in the slot record, so counting items by
    // target address tells how many rows carry that button.
    int n = 0;
    for (const View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next)
      if (it->kind == kVaButton && it->target == target) ++n;
    return n;
  }
  // A press at the content point, released next, then the event handler.
  int Click(int x, int y) {
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    // Adds just the area's corner, so content and screen points agree only while the area is
    // unscrolled. The press is consumed to become the current event, and the release is queued so
    // that the handler finds the button let go. Content point (21, 70) becomes screen point (171,
    // 190).
    Vuk_Post_Mouse(kLeft + x, kTop + y, 1, 0);
    Get_Mouse_Event();
    Vuk_Post_Mouse(kLeft + x, kTop + y, 0, 0);
    return Table_Slot_Handle_Event(slot);
  }
  // The screen point of row i (0-based) at the option's offsets.
  static int Row_Y(int i) { return kTableTop + i * kRowHeight; }
  int area = -1;
  int slot = -1;
};

// Relies on slots being handed out lowest index first, starting from an otherwise empty pool. The
// null callback does no harm here because these slots are not drawn.
TEST_F(TableSlot, PoolHoldsFiftyFiveAndRefusesTheNext) {
  // The fixture holds slot 0.
  for (int i = 1; i < kTableSlots; ++i)
    ASSERT_EQ(Table_Slot_Create(area, 0, 0, 100, 20, 8, nullptr), i);
  EXPECT_EQ(Table_Slot_Create(area, 0, 0, 100, 20, 8, nullptr), -1) << "the 56th";
  EXPECT_EQ(Table_Slot_Free(17), 0);
  // The hole left in the middle is reused, showing that the search starts from the front and does
  // not just count upwards.
  EXPECT_EQ(Table_Slot_Create(area, 0, 0, 100, 20, 8, nullptr), 17);
  Table_Slot_Free_Area(area);
  // All 55 slots were on the one area, so the first and last index stand for the whole pool.
  EXPECT_EQ(Table_Slot_Record(0), nullptr);
  EXPECT_EQ(Table_Slot_Record(54), nullptr);
}

TEST_F(TableSlot, InvalidOrFreedSlotChangesNothing) {
  Table_Slot_Free(slot);
  Layer l{1.0, 2.0, 3};
  // Covers a freed slot inside the range, the index just below it, the first index past it (55)
  // and one far outside.
  for (int bad : {slot, -1, kTableSlots, 1000}) {
    EXPECT_EQ(Table_Slot_Append_Row(bad, &l), nullptr) << bad;
    EXPECT_EQ(Table_Slot_Set_Template_Row(bad, &l), nullptr) << bad;
    EXPECT_EQ(Table_Slot_Row_Count(bad), 0) << bad;
    EXPECT_EQ(Table_Slot_First_Row(bad), nullptr) << bad;
    EXPECT_EQ(Table_Slot_Next_Row(bad), nullptr) << bad;
    EXPECT_EQ(Table_Slot_Row_Index(bad, &l), 0) << bad;
    EXPECT_EQ(Table_Slot_Handle_Event(bad), 0) << bad;
    EXPECT_EQ(Table_Slot_Free(bad), 0) << bad;
    Table_Slot_Set_Option(bad, 1, 0, 0);
    Table_Slot_Add_Column(bad, 0, 0, 0, 3, nullptr, 0);
    Table_Slot_Draw(bad);
    Table_Slot_Clear_Rows(bad);
  }
  EXPECT_EQ(View_Area_Record(area)->first_item, nullptr) << "nothing drawn";
}

TEST_F(TableSlot, RowsAreCopiedIteratedAndFound) {
  Layer l{2.5, 18.0, 7};
  Layer* copy = static_cast<Layer*>(Table_Slot_Append_Row(slot, &l));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &l);
  // Changing the source after the append shows that the row does not refer to the caller's
  // variable.
  l.depth = 99.0;
  EXPECT_EQ(copy->depth, 2.5) << "the slot owns a copy";
  Add_Rows({3.0, 4.0});
  EXPECT_EQ(Table_Slot_Row_Count(slot), 3);
  EXPECT_EQ(Depths(slot), (std::vector<double>{2.5, 3.0, 4.0}));
  void* first = Table_Slot_First_Row(slot);
  Table_Slot_Next_Row(slot);
  void* third = Table_Slot_Next_Row(slot);
  EXPECT_EQ(Table_Slot_Next_Row(slot), nullptr);
  EXPECT_EQ(Table_Slot_Next_Row(slot), nullptr) << "stays at the end";
  EXPECT_EQ(Table_Slot_Row_Index(slot, first), 1);
  EXPECT_EQ(Table_Slot_Row_Index(slot, third), 3);
  // The lookup goes by the record's address, not its contents.
  EXPECT_EQ(Table_Slot_Row_Index(slot, &l), 0) << "a record not in the table";
  Table_Slot_Set_Template_Row(slot, &l);
  Table_Slot_Clear_Rows(slot);
  EXPECT_EQ(Table_Slot_Row_Count(slot), 0);
  EXPECT_EQ(Table_Slot_First_Row(slot), nullptr);
  ASSERT_NE(Table_Slot_Record(slot)->template_row, nullptr) << "the template stays";
}

TEST_F(TableSlot, ColumnsAndMoveKeepTheirOffsetsInsideTheRecord) {
  // Flags and fallbacks are checked on three accepted markers. With a 24-byte record, offset 20
  // would need bytes up to 28 and -8 starts before the record, so those two calls leave the list
  // unchanged, while the unusable format costs the marker only its format.
  Table_Slot_Add_Column(slot, 100, 25, 9, kTableColumnSortable, nullptr, offsetof(Layer, depth));
  Table_Slot_Add_Column(slot, 220, 25, 0, kTableColumnFillable, "%6.1f", offsetof(Layer, weight));
  // No room for a double at these offsets, or a format that reads no double.
  Table_Slot_Add_Column(slot, 0, 0, 0, 3, nullptr, sizeof(Layer) - 4);
  Table_Slot_Add_Column(slot, 0, 0, 0, 3, nullptr, -8);
  Table_Slot_Add_Column(slot, 300, 25, 0, 3, "%s", offsetof(Layer, weight));
  const Table_Slot* s = Table_Slot_Record(slot);
  const Table_Column* a = s->first_column;
  ASSERT_NE(a, nullptr);
  const Table_Column* b = a->next;
  ASSERT_NE(b, nullptr);
  const Table_Column* c = b->next;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_STREQ(a->format, "%14.8f");
  EXPECT_EQ(a->kept, 9);
  EXPECT_EQ(a->sortable, 1);
  EXPECT_EQ(a->fillable, 0);
  EXPECT_STREQ(b->format, "%6.1f");
  EXPECT_STREQ(c->format, "%14.8f") << "a format for no double falls back";
  // The shift is the difference from the old position: 30 down and 5 right. The marker at (100,
  // 25) goes to (105, 55) and the right edge from 400 to 405.
  Table_Slot_Move(slot, kTableTop + 30, kTableLeft + 5);
  EXPECT_EQ(s->right, kTableRight + 5);
  EXPECT_EQ(a->x, 105);
  EXPECT_EQ(a->y, 55);
}

// Goes round the limit of 3 in both directions: full, one row deleted, full again by duplicating,
// then empty and one row appended.
TEST_F(TableSlot, MaximumWithholdsDuplicateAndAppendUntilARowGoes) {
  Table_Slot_Set_Option(slot, kTableDeleteButtons, 4, 2);
  Table_Slot_Set_Option(slot, kTableDuplicateButtons, 22, 2);
  Table_Slot_Set_Option(slot, kTableAppendButton, 4, 2);
  Table_Slot_Set_Option(slot, kTableRowNumbers, 70, 14);
  Table_Slot_Set_Option(slot, 5, 1, 1);  // no such option
  Table_Slot_Set_Max_Rows(slot, 3);
  Layer templ{0.0, 19.0, 0};
  Table_Slot_Set_Template_Row(slot, &templ);
  Add_Rows({1.0, 2.0, 3.0});
  // The pointer stays good through the row changes because they alter the slot's record in place.
  // Its members also serve as the button targets to count.
  const Table_Slot* s = Table_Slot_Record(slot);
  Paint();
  EXPECT_EQ(Buttons_To(&s->row_to_delete), 3);
  EXPECT_EQ(Buttons_To(&s->row_to_duplicate), 0) << "withheld at the maximum";
  EXPECT_EQ(Buttons_To(&s->append_requested), 0) << "no append band at the maximum";
  EXPECT_NE(Find_Screen_Text("3:"), nullptr) << "row numbers";
  // Delete row 2 with its button.
  EXPECT_EQ(Click(kTableLeft + 4 + 7, Row_Y(1) + 2 + 8), kTableEventRowsChanged);
  // The rows close up after the deletion, so the former row 3 is now at index 1, where the next
  // click duplicates it.
  EXPECT_EQ(Depths(slot), (std::vector<double>{1.0, 3.0}));
  Paint();
  EXPECT_EQ(Buttons_To(&s->row_to_duplicate), 2) << "back at the next paint";
  EXPECT_EQ(Buttons_To(&s->append_requested), 1);
  // Duplicate the last row: the copy becomes the last row.
  EXPECT_EQ(Click(kTableLeft + 22 + 9, Row_Y(1) + 2 + 8), kTableEventRowsChanged);
  EXPECT_EQ(Depths(slot), (std::vector<double>{1.0, 3.0, 3.0}));
  Paint();
  EXPECT_EQ(Buttons_To(&s->append_requested), 0);
  // Delete down to nothing, then append from the template.
  for (int n = 3; n > 0; --n) {
    // Clicks the top row each time, since the remaining rows move up. The paint after it puts the
    // buttons where the next click expects them.
    EXPECT_EQ(Click(kTableLeft + 4 + 7, Row_Y(0) + 2 + 8), kTableEventRowsChanged) << n;
    Paint();
  }
  EXPECT_EQ(Table_Slot_Row_Count(slot), 0);
  EXPECT_EQ(s->first_row, nullptr);
  EXPECT_EQ(s->last_row, nullptr);
  // Without rows the append band starts at the table's top, so its button is found at the place of
  // row 0.
  EXPECT_EQ(Click(kTableLeft + 4 + 17, Row_Y(0) + 2 + 8), kTableEventRowsChanged);
  ASSERT_EQ(Table_Slot_Row_Count(slot), 1);
  // The weight of 19 occurs only in the template; a row of zeros or a copy of a deleted row would
  // show another value.
  EXPECT_EQ(static_cast<Layer*>(Table_Slot_First_Row(slot))->weight, 19.0);
}

// The table spans x 10 to 400 from y 40 down. The points tried are x 420, y 30, and finally (50,
// 45), which lies on the row band left of the first cell and is claimed although nothing changes.
TEST_F(TableSlot, ClicksBesideTheTableAreNotItsOwn) {
  Add_Rows({1.0});
  Paint();
  EXPECT_EQ(Click(kTableRight + 20, Row_Y(0) + 5), kTableEventNotMine) << "right of it";
  EXPECT_EQ(Click(kTableLeft + 50, kTableTop - 10), kTableEventNotMine) << "above, no markers";
  EXPECT_EQ(Click(kTableLeft + 40, Row_Y(0) + 5), kTableEventHandled) << "on the band";
}

// The desktop's line editor ends on the cursor keys; this one does not, so
// the cell's change callback plays that part: it reports the key the test
// asks for as the one that ended the edit.
int g_end_keys[4] = {};
// Counts the finished edits and so picks the next entry of the key list; it must go back to 0
// before each case.
int g_edits = 0;
void End_With_Key(double*) { LAST_SHEET_EDIT_KEY = g_end_keys[g_edits++ % 4]; }

// The callback call names no item, so it depends on the weight field being the last one Draw_Layer
// adds.
int Draw_Layer_Keys(int mode, int area, int x, int y, void* record) {
  Draw_Layer(mode, area, x, y, record);
  View_Area_Set_Item_Callback(area, End_With_Key);  // on the weight cell
  return 1;
}

// Types each value and Enter when a line editor waits.
class Typist : public Vuk_Event_Source {
 public:
  // Takes over as event source for its lifetime and puts the former one back on destruction, so
  // nested instances must end in reverse order.
  explicit Typist(std::vector<std::string> values) : values_(std::move(values)) {
    previous_ = Vuk_Set_Event_Source(this);
  }
  ~Typist() override { Vuk_Set_Event_Source(previous_); }
  bool Supply_Input(const Vuk_Wait& wait) override {
    // Supplies one value per waiting line editor. Once the values are used up, or for any other
    // kind of wait, it returns false and posts nothing.
    if (next_ >= values_.size() || std::string(wait.what) != "line editor") return false;
    // The cast keeps characters above 127 from turning into negative key codes where char is
    // signed.
    for (char c : values_[next_++]) Vuk_Post_Key(static_cast<unsigned char>(c));
    Vuk_Post_Key(VUK_KEY_ENTER);
    return true;
  }
  [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }

 private:
  std::vector<std::string> values_;
  size_t next_ = 0;
  Vuk_Event_Source* previous_ = nullptr;
};

TEST_F(TableSlot, CursorKeysGoOnInTheSameColumnScrollingWhenNeeded) {
  // The row callback is fixed when a slot is created, so the fixture's slot is replaced by one
  // that draws cells with the key callback.
  Table_Slot_Free(slot);
  slot = Table_Slot_Create(area, kTableTop, kTableLeft, kTableRight, kRowHeight, sizeof(Layer),
                           Draw_Layer_Keys);
  // Twenty rows reach down to y 440, well past the 300 visible pixels, which leaves room to
  // scroll.
  for (int i = 0; i < 20; ++i) {
    Layer l{static_cast<double>(i), 0.0, i};
    Table_Slot_Append_Row(slot, &l);
  }
  Paint();
  // The weight cell of row i has its base line at 54 + 20 i; the area shows
  // 300 px. Down from row 1 to row 2; down from row 12 (base line 294 + 8)
  // passes the bottom less a row (300 - 20 + 10): the area scrolls by a row.
  struct Case {
    const char* name;
    int row;
    int key;
    int next_row;
    int scroll;
  } cases[] = {
      {"down", 1, kKeyDown, 2, 0},
      {"up", 2, kKeyUp, 1, 0},
      {"down past the bottom", 12, kKeyDown, 13, 20},
  };
  for (const Case& c : cases) {
    g_edits = 0;
    // The first edit ends with the cursor key and moves on to the neighbouring row; the second
    // ends with Enter and stops the chain. For "down" from row 1, 111 goes into row 1 and 222 into
    // row 2.
    g_end_keys[0] = c.key;
    g_end_keys[1] = VUK_KEY_ENTER;
    Typist typist({"111", "222"});
    // x 220 lies in the weight cell, which starts at 210. For row 12 the click is at y 290, still
    // inside the visible 300, while row 13 starts at 300 and can be edited only after scrolling.
    // Editing cells leaves the set of rows as it was, hence the plain handled result.
    EXPECT_EQ(Click(200 + 20, Row_Y(c.row) + 10), kTableEventHandled) << c.name;
    std::vector<double> weights;
    for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot))
      weights.push_back(static_cast<Layer*>(r)->weight);
    EXPECT_EQ(weights[static_cast<size_t>(c.row)], 111.0) << c.name;
    EXPECT_EQ(weights[static_cast<size_t>(c.next_row)], 222.0) << c.name;
    int32_t sx = -1, sy = -1;
    View_Area_Inquire(area, &sx, &sy);
    EXPECT_EQ(sy, c.scroll) << c.name;
    // Clears the typed weights so that the next case cannot pass on values left by this one.
    for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot))
      static_cast<Layer*>(r)->weight = 0.0;
    // Click takes no account of scrolling, so the area has to return to the top before the next
    // case.
    View_Area_Scroll_To(area, 0.0, 0.0);
    Paint();
  }
}

TEST_F(TableSlot, SortMovesRecordsAndKeepsTheRowNodes) {
  struct Case {
    const char* name;
    bool up;
    std::vector<double> depths;
  } cases[] = {
      {"ascending", true, {1.0, 2.0, 3.0}},
      {"descending", false, {3.0, 2.0, 1.0}},
  };
  Table_Slot_Add_Column(slot, 100, 25, 0, 3, nullptr, offsetof(Layer, depth));
  Table_Slot* s = Table_Slot_Record(slot);
  for (const Case& c : cases) {
    // Removes the rows but not the marker, so the column added before the loop serves both cases.
    // The fresh order 3, 1, 2 is sorted in neither direction.
    Table_Slot_Clear_Rows(slot);
    Add_Rows({3.0, 1.0, 2.0});
    // Keeps the addresses of nodes and records before sorting. Both must be found unchanged
    // afterwards, since only the bytes inside the records are exchanged; a pointer to a row's
    // record then shows another row's values.
    std::vector<Table_Row*> nodes;
    std::vector<void*> records;
    for (Table_Row* r = s->first_row; r; r = r->next) {
      nodes.push_back(r);
      records.push_back(r->record);
    }
    EXPECT_EQ(internal::Sort_Column(*s, *s->first_column, c.up), 1) << c.name;
    EXPECT_EQ(Depths(slot), c.depths) << c.name;
    size_t i = 0;
    for (Table_Row* r = s->first_row; r; r = r->next, ++i) {
      EXPECT_EQ(r, nodes[i]) << c.name;
      EXPECT_EQ(r->record, records[i]) << c.name << ": the records' contents moved";
    }
    // The whole record moves with its value.
    const auto* first = static_cast<Layer*>(s->first_row->record);
    EXPECT_EQ(first->weight, 10.0 * first->depth) << c.name;
  }
}

TEST_F(TableSlot, FillWritesOnlyRowsThatExist) {
  struct Case {
    const char* name;
    // With range 1 the row numbers are ignored, which is why the first case can pass 50 and 20.
    int range, first, last;
    std::vector<double> depths;
  } cases[] = {
      {"whole column", 1, 50, 20, {1.0, 1.5, 2.0, 2.5}},
      {"rows 2 to 3", 2, 2, 3, {9.0, 1.0, 1.5, 9.0}},
      {"from 0 means from row 1", 2, 0, 2, {1.0, 1.5, 9.0, 9.0}},
      {"past the end", 2, 3, 1000, {9.0, 9.0, 1.0, 1.5}},
      {"starting past the end", 2, 7, 1000, {9.0, 9.0, 9.0, 9.0}},
      {"last before first", 2, 3, 2, {9.0, 9.0, 9.0, 9.0}},
  };
  Table_Slot_Add_Column(slot, 100, 25, 0, 3, nullptr, offsetof(Layer, depth));
  Table_Slot* s = Table_Slot_Record(slot);
  for (const Case& c : cases) {
    Table_Slot_Clear_Rows(slot);
    // The 9 marks rows that were not written.
    Add_Rows({9.0, 9.0, 9.0, 9.0});
    // The count k starts at the first row filled, not at row 1: rows 2 to 3 get 1.0 + 0 x 0.5 =
    // 1.0 and 1.0 + 1 x 0.5 = 1.5.
    internal::Fill_Column(*s, *s->first_column, c.range, c.first, c.last, 1.0, 0.5);
    EXPECT_EQ(Depths(slot), c.depths) << c.name;
  }
}

// --- The column menu and the fill dialog driven by the scripted user ---------------

class TableSlotScript : public TableSlot {
 protected:
  void SetUp() override {
    // Creates the area and slot that the rest of the set-up works on.
    TableSlot::SetUp();
    Table_Slot_Add_Column(slot, 160, 25, 0, kTableColumnSortable | kTableColumnFillable, "%8.2f",
                          offsetof(Layer, depth));
    Table_Slot_Set_Option(slot, kTableDeleteButtons, 4, 2);
    Table_Slot_Set_Option(slot, kTableDuplicateButtons, 22, 2);
    Table_Slot_Set_Option(slot, kTableAppendButton, 4, 2);
    Table_Slot_Set_Option(slot, kTableRowNumbers, 70, 14);
    Layer templ{};
    Table_Slot_Set_Template_Row(slot, &templ);
    Add_Rows({3.0, 1.0, 2.0, 4.0});
    Paint();
    // Makes the area report id 100 to the page loop, while the OK button reports 1 and ends it.
    Add_Escape_Area_to_PS(kLeft, kTop, kRight, kBottom, 1, 100);
    Add_Single_Button_to_PS(800, 640, 1, 1, 0, "OK", 0);
    Activate_Prop_Sheet();
    View_Area_Refresh(area);
  }
  // The page's loop: events over the area go to the table first.
  void Run(const std::string& name) {
    // Without the environment variable, the script path is taken relative to the parent of the
    // working directory.
    const char* root = std::getenv("MORA_SOURCE_DIR");
    const std::string path = std::string(root ? root : "..") + "/vuklib/testdata/" + name;
    ASSERT_EQ(Start_Script_File(path.c_str()), 1) << path;
    // The limit on turns ends the loop even when a script does not reach the OK button.
    for (int turns = 0; turns < 40; ++turns) {
      const int id = Edit_Prop_Sheet();
      if (id == 100) {
        // The table must see the event before View_Area_Edit does, which gets only what the table
        // declines. A changed row set needs a new paint, because the old items still point at the
        // former rows.
        const int r = Table_Slot_Handle_Event(slot);
        if (r == kTableEventNotMine) View_Area_Edit(area);
        if (r == kTableEventRowsChanged) Paint();
      }
      if (id == 1) break;
    }
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
  }
};

TEST_F(TableSlotScript, FillDialogFillsTheWholeColumn) {
  Run("tableslot_fill.txt");
  // Four rows starting at 1.0 in steps of 0.5, in place of the initial 3, 1, 2, 4.
  EXPECT_EQ(Depths(slot), (std::vector<double>{1.0, 1.5, 2.0, 2.5}));
}

TEST_F(TableSlotScript, FillDialogRowFieldsFollowEachOtherAndCancelChangesNothing) {
  Run("tableslot_fill_range.txt");
  // The starting order and values must still be there after the dialog is cancelled.
  EXPECT_EQ(Depths(slot), (std::vector<double>{3.0, 1.0, 2.0, 4.0}));
}

TEST_F(TableSlotScript, ColumnMenuSortsAndCellsAreFoundByTitleAndRow) {
  Run("tableslot_sort.txt");
  // 7.5 is not among the starting depths, so it comes from the script, and the ascending order
  // shows the effect of the column menu.
  EXPECT_EQ(Depths(slot), (std::vector<double>{1.0, 2.0, 3.0, 7.5}));
}

}  // namespace
