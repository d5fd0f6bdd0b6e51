/*
 * Keeps a fixed pool of tables shown inside view areas; each table is a doubly linked list of
 * equally sized raw records, plus columns that locate a double in the record. A caller creates a
 * slot, sets it up, appends rows and draws. Drawing lets the row callback add the cells and places
 * buttons that report through number fields in the slot. The event handler runs the area's
 * editing, reads those fields, changes the list and tells the caller whether rows changed. Sort
 * and fill get their column through process state, and drawing also registers the cells for the
 * scripted user.
 */
#include "vuklib/tableslot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "itools/ombu.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/dropdown.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// Cursor shape over the row buttons and markers (a pointing hand).
constexpr int kButtonCursor = 18;
// Font of the button hints: small font with a halo.
constexpr int kTableslotHintFont = 0x41006;
// The first row's band starts this much higher.
constexpr int kFirstBandRaise = 6;
// Column markers sit above the rows: the table's region starts this much
// higher when it has any.
constexpr int kMarkerReach = 25;
// The cursor keys that move the editing to the row above / below.
constexpr int kKeyUp = 328;
constexpr int kKeyDown = 336;
// Column titles are looked for this far above the first row.
constexpr int kTitleReach = 60;

// --- Icons --------------------------------------------------------------------

// A 1-bit picture built from rows of '#' (set) and '.'.
struct Icon {
  // The picture points into this buffer, so a copied Icon would still refer to the bits of its
  // source. Keep icons where they were built.
  std::vector<unsigned char> bits;
  View_Area_Picture picture;

  // The first row sets the width; a shorter row leaves its remaining pixels clear and a longer one
  // is cut. Rows are padded to whole bytes, so 14 pixels take (14 + 7) / 8 = 2 bytes and 35 take
  // 5. The list must not be empty, because its first row is read at once.
  Icon(std::initializer_list<const char*> rows) {
    const int w = static_cast<int>(std::strlen(*rows.begin()));
    const int bpr = (w + 7) / 8;
    for (const char* row : rows) {
      std::vector<unsigned char> line(static_cast<size_t>(bpr), 0);
      // The leftmost pixel is the highest bit of its byte: x = 9 falls in byte 1 with the mask
      // 0x80 >> 1 = 0x40.
      for (int x = 0; x < w && row[x]; ++x)
        if (row[x] == '#')
          line[static_cast<size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
      bits.insert(bits.end(), line.begin(), line.end());
    }
    // The address is taken after the last insert, since a growing vector moves its buffer.
    picture = View_Area_Picture{w, static_cast<int32_t>(rows.size()), bpr, bits.data()};
  }
};

// Table_Slot_Draw repeats these sizes as plain numbers in its button rectangles, so an icon of
// another size needs those changed as well.
struct Icons {
  // Delete: a crossed box, 14 x 16.
  Icon remove{"..............", "..............", ".############.", ".#..........#.",
              ".#.##....##.#.", ".#..##..##..#.", ".#...####...#.", ".#....##....#.",
              ".#...####...#.", ".#..##..##..#.", ".#.##....##.#.", ".#..........#.",
              ".############.", "..............", "..............", ".............."};
  // Duplicate: two sheets, the front one with a plus, 18 x 16.
  Icon duplicate{
      "..................", "..................", ".#########........", ".#.......#........",
      ".#...#########....", ".#...#.......#....", ".#...#...#...#....", ".#...#...#...#....",
      ".#...#.#####.#....", ".#####...#...#....", ".....#...#...#....", ".....#.......#....",
      ".....#########....", "..................", "..................", ".................."};
  // Duplicate withheld: the two sheets without the plus.
  Icon withheld{
      "..................", "..................", ".#########........", ".#.......#........",
      ".#...#########....", ".#...#.......#....", ".#...#.......#....", ".#...#.......#....",
      ".#...#.......#....", ".#####.......#....", ".....#.......#....", ".....#.......#....",
      ".....#########....", "..................", "..................", ".................."};
  // Append: a new row with a plus, 35 x 16.
  Icon append{"...................................", "...................................",
              "...................................", ".......##..........................",
              ".......##..........................", ".......##..........................",
              ".##############..#################.", ".##############..#...............#.",
              ".......##........#...............#.", ".......##........#################.",
              ".......##..........................", "...................................",
              "...................................", "...................................",
              "...................................", "..................................."};
  // Column marker: a button with a down arrow, 28 x 16.
  Icon marker{"............................", ".##########################.",
              ".#........................#.", ".#........................#.",
              ".#.......############.....#.", ".#........##########......#.",
              ".#.........########.......#.", ".#..........######........#.",
              ".#...........####.........#.", ".#............##..........#.",
              ".#........................#.", ".#........................#.",
              ".##########################.", "............................",
              "............................", "............................"};
};

// Built at the first call and kept until the program ends, so the picture addresses handed to the
// view areas stay good between paints.
const Icons& The_Icons() {
  static const Icons icons;
  return icons;
}

// --- Locators of the cells for the scripted user ----------------------------------

struct Cell_Locator {
  int area = -1;
  // Not owned. The area may have dropped the item since the last paint, so Live_Item looks it up
  // before anything reads it.
  View_Area_Item* item = nullptr;
};

// --- Process state ----------------------------------------------------------------

struct Table_State {
  Table_Slot slots[kTableSlots];
  // Held by pointer because the script registry keeps the raw address of each locator; a growing
  // vector then moves the pointers but not the locators.
  std::vector<std::unique_ptr<Cell_Locator>> locators[kTableSlots];
  // The slot and marker whose menu runs.
  int menu_slot = -1;
  // Borrowed from the slot's column list and set for the time of the menu by Menu_Scope.
  Table_Column* menu_column = nullptr;
  // The fill dialog's centre, the screen centre at first use.
  bool centre_known = false;
  int centre_x = 0, centre_y = 0;

  void Reset();
};

Table_State g_table;
// Its initialiser registers the reset during static initialisation, before any slot can be created
// through normal program flow.
const int kTableslotRegistered = Register_State_Reset([] { g_table.Reset(); });

// Records come from this allocator and must go back through Release, while the row and column
// nodes use new and delete.
void* Allocate(size_t size) { return Mem_Calloc(__FILE__, __LINE__, "null", 1, size); }
void Release(void* block) { Mem_Free(__FILE__, __LINE__, "null", block); }

// Returns an unlinked row that owns its record, or null with nothing left allocated when either
// allocation fails. The record is a byte copy of row_size bytes, so pointers inside it are shared
// with the source.
Table_Row* New_Row(const Table_Slot& s, const void* record) {
  auto* row = new (std::nothrow) Table_Row;
  if (!row) return nullptr;
  row->record = Allocate(static_cast<size_t>(s.row_size));
  if (!row->record) {
    delete row;
    return nullptr;
  }
  if (record) std::memcpy(row->record, record, static_cast<size_t>(s.row_size));
  return row;
}

// Does not touch the list; the caller unlinks the row first or discards the whole list.
void Free_Row(Table_Row* row) {
  if (!row) return;
  Release(row->record);
  delete row;
}

void Drop_Locators(int slot) {
  // Unregistering comes first, as the registry still holds the addresses that clear() frees.
  for (auto& loc : g_table.locators[slot]) Unregister_Script_Locators_Of(loc.get());
  g_table.locators[slot].clear();
}

// Also works on a slot that was not in use, whose lists are empty. The final assignment clears
// in_use and gives the slot back to the pool.
void Free_Slot_Contents(int slot) {
  Table_Slot& s = g_table.slots[slot];
  for (Table_Row* row = s.first_row; row;) {
    // The successor is read before the row that holds it is freed.
    Table_Row* next = row->next;
    Free_Row(row);
    row = next;
  }
  Free_Row(s.template_row);
  for (Table_Column* c = s.first_column; c;) {
    Table_Column* next = c->next;
    delete c;
    c = next;
  }
  Drop_Locators(slot);
  s = Table_Slot{};
}

void Table_State::Reset() {
  for (int i = 0; i < kTableSlots; ++i) Free_Slot_Contents(i);
  menu_slot = -1;
  menu_column = nullptr;
  centre_known = false;
  centre_x = centre_y = 0;
}

// The gate for slot numbers from outside: out of range or not in use gives null, which the callers
// turn into a quiet no-op or an empty result.
Table_Slot* Slot(int slot) {
  (void)kTableslotRegistered;
  if (slot < 0 || slot >= kTableSlots || !g_table.slots[slot].in_use) return nullptr;
  return &g_table.slots[slot];
}

// The row with the 1-based number; NULL when there is none.
Table_Row* Row_At(const Table_Slot& s, int number) {
  // The number may come from a button painted earlier, so it is checked against the present count.
  if (number < 1 || number > s.row_count) return nullptr;
  Table_Row* row = s.first_row;
  for (int i = 1; row && i < number; ++i) row = row->next;
  return row;
}

// Numbers are 1-based in the order the columns were added, the same count that Table_Slot_Draw
// gives the markers. A number past the end runs the walk to null.
Table_Column* Column_At(const Table_Slot& s, int number) {
  Table_Column* c = s.first_column;
  for (int i = 1; c && i < number; ++i) c = c->next;
  return number >= 1 ? c : nullptr;
}

// With a null predecessor the row becomes the first one. Appending to an empty table uses this
// too: last_row is null there, and both ends of the list are set to the new row.
void Link_After(Table_Slot& s, Table_Row* after, Table_Row* row) {
  row->previous = after;
  row->next = after ? after->next : s.first_row;
  if (row->next)
    row->next->previous = row;
  else
    s.last_row = row;
  if (after)
    after->next = row;
  else
    s.first_row = row;
  ++s.row_count;
}

// Takes the row out without freeing it, so the caller still owns it.
void Unlink(Table_Slot& s, Table_Row* row) {
  if (row->previous)
    row->previous->next = row->next;
  else
    s.first_row = row->next;
  if (row->next)
    row->next->previous = row->previous;
  else
    s.last_row = row->previous;
  // A walk with Table_Slot_Next_Row that stood on this row ends here instead of following a freed
  // node.
  if (s.cursor == row) s.cursor = nullptr;
  --s.row_count;
}

// A max_rows of 0 means no limit.
bool Max_Reached(const Table_Slot& s) { return s.max_rows > 0 && s.row_count >= s.max_rows; }

// Copies the bytes instead of casting the pointer, since the offset need not be aligned for a
// double.
double Read_Double(const void* record, int offset) {
  double v = 0.0;
  std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
  return v;
}

void Write_Double(void* record, int offset, double v) {
  std::memcpy(static_cast<char*>(record) + offset, &v, sizeof v);
}

// A format the fill dialog can print a double with: one conversion of a
// floating kind, nothing that reads another argument.
bool Is_Double_Format(const char* f) {
  // Counts the real conversions; "%%" prints a percent sign and is passed over. "%14.8f" and
  // "%5.1f %%" give one and are accepted, "%d" and "%*f" fail at their conversion letter.
  int conversions = 0;
  for (const char* p = f; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    ++p;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    if (*p == 'l') ++p;
    // The end of the string is tested first because strchr also finds the terminating zero, which
    // would let a format ending in "%5" through.
    if (!*p || !std::strchr("feEgG", *p)) return false;
    ++conversions;
  }
  // Text without a conversion is refused as well, as it would never show the value.
  return conversions == 1;
}

// --- Locators ---------------------------------------------------------------------

bool Item_In_Area(const View_Area& a, const View_Area_Item* item) {
  for (const View_Area_Item* it = a.first_item; it; it = it->next)
    if (it == item) return true;
  return false;
}

// The item, when it is still shown in its area.
const View_Area_Item* Live_Item(const Cell_Locator& loc, const View_Area** area) {
  const View_Area* a = View_Area_Record(loc.area);
  // The stored pointer is only compared with the items in the list, not followed, until it has
  // been found there.
  if (!a || !Item_In_Area(*a, loc.item)) return nullptr;
  *area = a;
  return loc.item;
}

// Gives the cell's rectangle on the screen and reports success only while the area is active and
// the middle of the cell lies in its visible part. A cell scrolled out of view therefore gives 0.
int Cell_Where(void* data, int* x1, int* y1, int* x2, int* y2) {
  const View_Area* a = nullptr;
  const View_Area_Item* it = Live_Item(*static_cast<Cell_Locator*>(data), &a);
  if (!it || a->active != 1) return 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  View_Area_Screen_Rect(*a, &left, &top, &right, &bottom);
  int32_t sx = a->scroll_x, sy = a->scroll_y;
  Inquire_Scrollable_Area_PS(a->handle, &sx, &sy);
  const int ok = View_Area_Item_Hit_Rect(*a, *it, left, top, bottom, sx, sy, x1, y1, x2, y2);
  const int cx = (*x1 + *x2) / 2, cy = (*y1 + *y2) / 2;
  return ok && cx >= left && cx <= right && cy >= top && cy <= bottom;
}

// Writes the cell's present content as text and returns 0 if the item is gone or is of a kind
// without a value. The kinds handled here have to match Is_Cell, which decides what gets a
// locator.
int Cell_Value(void* data, char* buffer, int size) {
  const View_Area* a = nullptr;
  const View_Area_Item* it = Live_Item(*static_cast<Cell_Locator*>(data), &a);
  if (!it || !buffer || size <= 0) return 0;
  std::string v;
  switch (it->kind) {
    case kVaNumber:
      v = View_Area_Format_Number(*it);
      break;
    case kVaTextField:
      v = it->text ? it->text : "";
      break;
    case kVaStringList: {
      // A missing value counts as -1, which fails the range check and gives an empty text.
      const int i = it->value ? *it->value : -1;
      v = (i >= 0 && i < it->extra && it->entries && it->entries[i].text) ? it->entries[i].text
                                                                          : "";
      break;
    }
    case kVaPictureList:
      v = std::to_string(it->value ? *it->value : 0);
      break;
    case kVaCheckBox:
      v = it->value && *it->value ? "on" : "off";
      break;
    default:
      return 0;
  }
  // A text longer than the buffer is cut but still ends in a zero.
  std::snprintf(buffer, static_cast<size_t>(size), "%s", v.c_str());
  return 1;
}

int Cell_List_Index(void* data) {
  const View_Area* a = nullptr;
  const View_Area_Item* it = Live_Item(*static_cast<Cell_Locator*>(data), &a);
  // Here -1 stands both for an item that is gone and for one without a value.
  return it && it->value ? *it->value : -1;
}

int Cell_List_Entry(void* data, int i, char* buffer, int size) {
  const View_Area* a = nullptr;
  const View_Area_Item* it = Live_Item(*static_cast<Cell_Locator*>(data), &a);
  // The extra field holds the number of list entries, so valid indexes run from 0 to extra - 1.
  if (!it || it->kind != kVaStringList || !it->entries || i < 0 || i >= it->extra || !buffer ||
      size <= 0)
    return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%s",
                it->entries[i].text ? it->entries[i].text : "");
  return 1;
}

// The item must not be null, since its kind is read here. The slot's vector owns the locator and
// the registry just borrows it until Drop_Locators.
void Add_Locator(int slot, const Table_Slot& s, View_Area_Item* item, const std::string& label) {
  auto loc = std::make_unique<Cell_Locator>();
  loc->area = s.area;
  loc->item = item;
  Script_Locator l;
  l.label = label;
  l.sheet = PS_Top_Sheet();
  l.where = Cell_Where;
  l.value = Cell_Value;
  if (item->kind == kVaStringList) {
    l.list_index = Cell_List_Index;
    l.list_entry = Cell_List_Entry;
  }
  // Moving the unique_ptr into the vector below leaves this address unchanged.
  l.data = loc.get();
  Register_Script_Locator(l);
  g_table.locators[slot].push_back(std::move(loc));
}

bool Is_Cell(int kind) {
  return kind == kVaNumber || kind == kVaTextField || kind == kVaStringList ||
         kind == kVaPictureList || kind == kVaCheckBox;
}

// The title over a cell: the nearest text of the area above the first row
// whose run overlaps the cell's columns.
std::string Column_Title(const View_Area& a, const Table_Slot& s, const View_Area_Item& cell) {
  // Origin and scroll are passed as 0, so the rectangle comes out in the area's own coordinates
  // and can be compared with the positions of the texts.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  View_Area_Item_Hit_Rect(a, cell, 0, 0, 1 << 20, 0, 0, &x1, &y1, &x2, &y2);
  const View_Area_Item* best = nullptr;
  for (const View_Area_Item* t = a.first_item; t; t = t->next) {
    // With the first row at 100, texts starting at 40 to 99 are considered.
    if (t->kind != kVaText || !t->text || t->y1 >= s.top || t->y1 < s.top - kTitleReach) continue;
    const int end = t->x1 + Text_Width_In_Font(t->text, t->font);
    if (end < x1 || t->x1 > x2) continue;
    // A larger y1 is closer to the rows, so the lowest heading of several lines wins; at equal
    // height the first one found stays.
    if (!best || t->y1 > best->y1) best = t;
  }
  if (!best) return {};
  // Trailing blanks and colons go first, then leading blanks: " Breite : " becomes "Breite". A
  // text of nothing else gives an empty title.
  std::string title = best->text;
  while (!title.empty() && (title.back() == ' ' || title.back() == ':')) title.pop_back();
  const size_t b = title.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : title.substr(b);
}

// Registers the cells each row's callback added (between before[i], the
// last item before row i's cells, and after[i], its last cell), the markers
// and the row buttons.
void Register_Locators(int slot, const Table_Slot& s, const std::vector<View_Area_Item*>& before,
                       const std::vector<View_Area_Item*>& after,
                       const std::vector<View_Area_Item*>& markers,
                       const std::vector<std::pair<View_Area_Item*, std::string>>& buttons) {
  // The old locators go even when the area is gone, so none outlives the paint it belonged to.
  Drop_Locators(slot);
  const View_Area* a = View_Area_Record(s.area);
  if (!a) return;
  std::vector<std::string> titles;
  for (size_t row = 0; row < before.size(); ++row) {
    if (before[row] == after[row]) continue;  // the callback added nothing
    // A null start means the area had no item before the row, so the walk begins with the first
    // one.
    View_Area_Item* it = before[row] ? before[row]->next : a->first_item;
    int k = 0;
    for (; it; it = it->next) {
      if (Is_Cell(it->kind)) {
        // Titles are collected from the first row and reused by cell position. The k-th cell of
        // the third row is thus called "Breite 3"; without a title it would be "Zeile 3 Feld 1"
        // for its first cell.
        if (row == 0) titles.push_back(Column_Title(*a, s, *it));
        const std::string title =
            static_cast<size_t>(k) < titles.size() ? titles[static_cast<size_t>(k)] : "";
        char label[600];
        if (!title.empty())
          std::snprintf(label, sizeof label, "%s %zu", title.c_str(), row + 1);
        else
          std::snprintf(label, sizeof label, "Zeile %zu Feld %d", row + 1, k + 1);
        Add_Locator(slot, s, it, label);
        ++k;
      }
      // Stops at the row's own last cell; the button items added after it are registered
      // separately below.
      if (it == after[row]) break;
    }
  }
  for (size_t i = 0; i < markers.size(); ++i)
    Add_Locator(slot, s, markers[i], "Spalte " + std::to_string(i + 1));
  for (const auto& [item, label] : buttons) Add_Locator(slot, s, item, label);
}

// --- Drawing ------------------------------------------------------------------------

void Add_Icon(int area, int x, int y, const Icon& icon, int colour) {
  View_Area_Add_Picture(area, x, y, &icon.picture, colour);
}

// Cursor and hint go to the button added last, so no other item may be added in between. The value
// is what the event handler later finds in the target; it starts at 1, because 0 there means no
// click.
View_Area_Item* Add_Row_Button(int area, int x1, int y1, int x2, int y2, int value, int32_t* target,
                               const char* hint) {
  View_Area_Add_Button(area, x1, y1, x2, y2, value, target);
  View_Area_Set_Button_Cursor(area, kButtonCursor);
  if (hint) View_Area_Set_Button_Hint(area, hint, kTableslotHintFont, BLACK_CI, 0);
  const View_Area* a = View_Area_Record(area);
  return a ? a->last_item : nullptr;
}

View_Area_Item* Last_Item(int area) {
  const View_Area* a = View_Area_Record(area);
  return a ? a->last_item : nullptr;
}

// --- The menu and the fill dialog ----------------------------------------------------

// Keeps the menu's slot and marker current while the menu runs.
struct Menu_Scope {
  // The menu actions take no arguments and find their slot and column here. The destructor clears
  // both on every way out, after which the actions do nothing.
  Menu_Scope(int slot, Table_Column* column) {
    g_table.menu_slot = slot;
    g_table.menu_column = column;
  }
  ~Menu_Scope() {
    g_table.menu_slot = -1;
    g_table.menu_column = nullptr;
  }
};

void Run_Column_Menu(int slot, Table_Column* column) {
  // The texts and menu structures are local, so they last just until Menue_Manager returns.
  char up[] = "aufsteigend";
  char down[] = "absteigend";
  char sort[] = "Spalte sortieren";
  char fill[] = "Spalte belegen";
  MEN_TEXT_t sort_entries[2] = {
      {up, 1, nullptr, nullptr, 1, Table_Column_Sort_Ascending},
      {down, 1, nullptr, nullptr, 2, Table_Column_Sort_Descending},
  };
  MEN_HEAD_t sort_menu{2, 11, 1, 0, 0, sort_entries};
  MEN_TEXT_t entries[2] = {
      {sort, column->sortable ? 1 : 0, &sort_menu, nullptr, 1, nullptr},
      {fill, column->fillable ? 1 : 0, nullptr, nullptr, 2, Table_Column_Fill_Dialog},
  };
  MEN_HEAD_t menu{2, 16, 0, 1, 0, entries};
  Menu_Scope scope(slot, column);
  Menue_Manager(&menu);
}

// The rows of the fill dialog's range as numbers: a typed value is taken to
// the nearest whole row.
double Whole_Row(double v) { return std::floor(v + 0.5); }

// Sheet geometry of the fill dialog.
constexpr int kFillWidth = 326;
constexpr int kFillHeight = 238;

}  // namespace

// --- The pool ------------------------------------------------------------------

Table_Slot* Table_Slot_Record(int slot) { return Slot(slot); }

// Takes the first free slot and returns its number, or -1 if the pool is full or the record size
// is not positive. The slot starts without rows, columns, options or row limit.
int Table_Slot_Create(int area, int top, int left, int right, int row_height, int row_size,
                      Table_Row_Fn row_callback) {
  (void)kTableslotRegistered;
  if (row_size <= 0) return -1;
  Install_View_Area_Field_Editors();
  for (int i = 0; i < kTableSlots; ++i) {
    Table_Slot& s = g_table.slots[i];
    if (s.in_use) continue;
    // Starts from default values so that nothing of an earlier table shows through.
    s = Table_Slot{};
    s.in_use = 1;
    s.area = area;
    s.top = top;
    s.left = left;
    s.right = right;
    s.row_height = row_height;
    s.row_size = row_size;
    s.row_callback = row_callback;
    return i;
  }
  return -1;
}

// Freeing an unknown or already freed slot does nothing; the result is 0 in either case.
int Table_Slot_Free(int slot) {
  if (Slot(slot)) Free_Slot_Contents(slot);
  return 0;
}

void Table_Slot_Free_Area(int area) {
  for (int i = 0; i < kTableSlots; ++i)
    if (g_table.slots[i].in_use && g_table.slots[i].area == area) Table_Slot_Free(i);
}

// --- Set-up ----------------------------------------------------------------------

void Table_Slot_Set_Option(int slot, int option, int dx, int dy) {
  Table_Slot* s = Slot(slot);
  if (!s) return;
  Table_Slot_Option* o = nullptr;
  switch (option) {
    case kTableDeleteButtons:
      o = &s->delete_buttons;
      break;
    case kTableDuplicateButtons:
      o = &s->duplicate_buttons;
      break;
    case kTableAppendButton:
      o = &s->append_button;
      break;
    case kTableRowNumbers:
      o = &s->row_numbers;
      break;
    default:
      return;
  }
  *o = Table_Slot_Option{1, dx, dy};
}

// Negative limits become 0, which means unlimited. The limit governs the duplicate and append
// buttons; Table_Slot_Append_Row does not consult it.
void Table_Slot_Set_Max_Rows(int slot, int n) {
  if (Table_Slot* s = Slot(slot)) s->max_rows = std::max(n, 0);
}

// The returned record belongs to the slot and keeps its address through later calls until the slot
// is freed, so a caller may fill it in place. A null argument sets it to zero bytes.
void* Table_Slot_Set_Template_Row(int slot, const void* record) {
  Table_Slot* s = Slot(slot);
  if (!s) return nullptr;
  if (!s->template_row) {
    s->template_row = New_Row(*s, nullptr);
    if (!s->template_row) return nullptr;
  }
  if (record)
    std::memcpy(s->template_row->record, record, static_cast<size_t>(s->row_size));
  else
    std::memset(s->template_row->record, 0, static_cast<size_t>(s->row_size));
  return s->template_row->record;
}

void Table_Slot_Add_Column(int slot, int x, int y, int kept, int flags, const char* format,
                           int offset) {
  Table_Slot* s = Slot(slot);
  // The whole double must lie in the record: with 24 bytes the last valid offset is 16. The size
  // is cast to int so that a record shorter than a double gives a negative bound and is refused,
  // instead of wrapping to a huge one.
  if (!s || offset < 0 || offset > s->row_size - static_cast<int>(sizeof(double))) return;
  auto* c = new (std::nothrow) Table_Column;
  if (!c) return;
  if (format && Is_Double_Format(format)) {
    // strncpy adds no zero when the text fills the buffer, hence the explicit one below.
    std::strncpy(c->format, format, kTableFormatMax);
    c->format[kTableFormatMax] = '\0';
    // A format cut in its conversion would print nothing usable.
    if (!Is_Double_Format(c->format)) std::strcpy(c->format, "%14.8f");
  }
  c->x = x;
  c->y = y;
  c->kept = kept;
  c->offset = offset;
  c->sortable = (flags & kTableColumnSortable) ? 1 : 0;
  c->fillable = (flags & kTableColumnFillable) ? 1 : 0;
  // Added at the end, since a column's place in the list is its number on the marker and in
  // Column_At.
  if (s->last_column)
    s->last_column->next = c;
  else
    s->first_column = c;
  s->last_column = c;
}

// Shifts the table with its width kept and takes the column markers along. Rows need no change
// because their places are worked out from top and left at each paint; items already in the area
// are not touched here.
void Table_Slot_Move(int slot, int top, int left) {
  Table_Slot* s = Slot(slot);
  if (!s) return;
  const int dx = left - s->left, dy = top - s->top;
  s->left = left;
  s->top = top;
  s->right += dx;
  for (Table_Column* c = s->first_column; c; c = c->next) {
    c->x += dx;
    c->y += dy;
  }
}

// --- Rows ------------------------------------------------------------------------

void* Table_Slot_Append_Row(int slot, const void* record) {
  Table_Slot* s = Slot(slot);
  if (!s) return nullptr;
  Table_Row* row = New_Row(*s, record);
  if (!row) return nullptr;
  Link_After(*s, s->last_row, row);
  return row->record;
}

// Removes the rows but keeps the template, columns and options, so the table can be filled again
// at once.
void Table_Slot_Clear_Rows(int slot) {
  Table_Slot* s = Slot(slot);
  if (!s) return;
  for (Table_Row* row = s->first_row; row;) {
    Table_Row* next = row->next;
    Free_Row(row);
    row = next;
  }
  s->first_row = s->last_row = s->cursor = nullptr;
  s->row_count = 0;
}

int Table_Slot_Row_Count(int slot) {
  const Table_Slot* s = Slot(slot);
  return s ? s->row_count : 0;
}

// Starts a walk that Table_Slot_Next_Row continues. The position is stored in the slot, so two
// walks over the same table at once would disturb each other.
void* Table_Slot_First_Row(int slot) {
  Table_Slot* s = Slot(slot);
  if (!s) return nullptr;
  s->cursor = s->first_row;
  return s->cursor ? s->cursor->record : nullptr;
}

void* Table_Slot_Next_Row(int slot) {
  Table_Slot* s = Slot(slot);
  // After the last row the cursor stays null, and further calls keep returning null until a new
  // start.
  if (!s || !s->cursor) return nullptr;
  s->cursor = s->cursor->next;
  return s->cursor ? s->cursor->record : nullptr;
}

// Compares addresses, not contents, so a duplicated row has its own number. The result is 1-based,
// with 0 for a record that is not in the table.
int Table_Slot_Row_Index(int slot, const void* record) {
  const Table_Slot* s = Slot(slot);
  if (!s || !record) return 0;
  int i = 1;
  for (const Table_Row* row = s->first_row; row; row = row->next, ++i)
    if (row->record == record) return i;
  return 0;
}

// --- Paint ---------------------------------------------------------------------------

void Table_Slot_Draw(int slot) {
  Table_Slot* s = Slot(slot);
  if (!s || !View_Area_Record(s->area)) return;
  const Icons& icons = The_Icons();
  const int area = s->area;
  const int grey = Nearest_Color_Index(130, 130, 130);
  const int band = Nearest_Color_Index(232, 232, 232);
  const int red = Nearest_Color_Index(190, 0, 0);
  const int blue = Nearest_Color_Index(0, 80, 150);
  const int pale = Nearest_Color_Index(175, 175, 175);
  const int green = Nearest_Color_Index(0, 120, 40);
  const int dark = Nearest_Color_Index(60, 60, 60);
  const bool full = Max_Reached(*s);
  // The button targets of this paint; the rows they name are looked up
  // when the click is handled.
  s->row_to_delete = s->row_to_duplicate = s->append_requested = s->clicked_column = 0;

  std::vector<View_Area_Item*> before, after, markers;
  std::vector<std::pair<View_Area_Item*, std::string>> buttons;
  int i = 0;
  for (Table_Row* row = s->first_row; row; row = row->next, ++i) {
    // With top 100 and a row height of 30 the rows start at 100, 130 and 160; the first band
    // begins at 94 and the others at their row.
    const int y = s->top + i * s->row_height;
    View_Area_Add_Frame(area, s->left, i == 0 ? y - kFirstBandRaise : y, s->right,
                        y + s->row_height, band);
    // Noted after the band and again after the callback, so that Register_Locators can tell the
    // callback's cells from the table's own items.
    before.push_back(Last_Item(area));
    if (s->row_callback) s->row_callback(kTableRowDraw, area, s->left, y, row->record);
    after.push_back(Last_Item(area));
    const std::string number = std::to_string(i + 1);
    if (s->delete_buttons.on) {
      const int x1 = s->left + s->delete_buttons.dx, y1 = y + s->delete_buttons.dy;
      Add_Icon(area, x1, y1, icons.remove, red);
      View_Area_Item* b =
          Add_Row_Button(area, x1, y1, x1 + 14, y1 + 16, i + 1, &s->row_to_delete, "Zeile löschen");
      buttons.emplace_back(b, "Zeile löschen " + number);
    }
    if (s->duplicate_buttons.on) {
      const int x1 = s->left + s->duplicate_buttons.dx, y1 = y + s->duplicate_buttons.dy;
      // A full table shows the picture without a button, so there is nothing to click.
      if (full) {
        Add_Icon(area, x1, y1, icons.withheld, pale);
      } else {
        Add_Icon(area, x1, y1, icons.duplicate, blue);
        View_Area_Item* b = Add_Row_Button(area, x1, y1, x1 + 18, y1 + 16, i + 1,
                                           &s->row_to_duplicate, "Zeile duplizieren");
        buttons.emplace_back(b, "Zeile duplizieren " + number);
      }
    }
    if (s->row_numbers.on) {
      char text[16];
      std::snprintf(text, sizeof text, "%d:", i + 1);
      View_Area_Add_Text(area, s->left + s->row_numbers.dx, y + s->row_numbers.dy, text, 4096, grey,
                         1);
    }
  }
  if (s->append_button.on && !full) {
    // One row height below the last row, or at the top of an empty table.
    const int y = s->top + s->row_count * s->row_height;
    View_Area_Add_Frame(area, s->left, y, s->right, y + s->row_height - 5, band);
    const int x1 = s->left + s->append_button.dx, y1 = y + s->append_button.dy;
    Add_Icon(area, x1, y1, icons.append, green);
    Add_Row_Button(area, x1, y1, x1 + 35, y1 + 16, 1, &s->append_requested, "neue Zeile anfügen");
  }
  int k = 1;
  for (Table_Column* c = s->first_column; c; c = c->next, ++k) {
    // The column's position is the middle of its 28 x 16 marker, hence 14 to each side and 8 up
    // and down.
    Add_Icon(area, c->x - 14, c->y - 8, icons.marker, dark);
    View_Area_Add_Button(area, c->x - 14, c->y - 8, c->x + 14, c->y + 8, k, &s->clicked_column);
    View_Area_Set_Button_Cursor(area, kButtonCursor);
    markers.push_back(Last_Item(area));
  }
  // Comes last because the cell titles are looked up among the texts in the area, and the marker
  // and button lists are complete only now.
  Register_Locators(slot, *s, before, after, markers, buttons);
}

// --- Events -----------------------------------------------------------------------------

int Table_Slot_Handle_Event(int slot) {
  Table_Slot* s = Slot(slot);
  if (!s || !View_Area_Record(s->area)) return kTableEventNotMine;
  // Without a press it waits once for input, and leaves if that was no press either.
  if (!M_LEFT) {
    View_Area_Wait(s->area);
    if (!M_LEFT) return kTableEventNotMine;
  }
  int32_t width = 0, height = 0;
  View_Area_Get_Size(s->area, &width, &height);
  for (;;) {
    // Read again on each turn, since the cursor key branch below may have scrolled the area.
    int32_t ox = 0, oy = 0, scroll_x = 0, scroll_y = 0;
    View_Area_Get_Origin(s->area, &ox, &oy);
    View_Area_Inquire(s->area, &scroll_x, &scroll_y);
    const int rows = s->row_count + (s->append_button.on ? 1 : 0);
    const int x1 = ox - scroll_x + s->left, x2 = ox - scroll_x + s->right;
    // For an origin of 200, scroll 30, top 100 and markers, the zone starts at 200 - 30 + 100 - 25
    // = 245. Three rows of 30 and the append row end it at 270 + 120 = 390.
    const int y1 = oy - scroll_y + s->top - (s->first_column ? kMarkerReach : 0);
    const int y2 = oy - scroll_y + s->top + rows * s->row_height;
    if (M_XPOS < x1 || M_XPOS > x2 || M_YPOS < y1 || M_YPOS > y2) return kTableEventNotMine;

    // Key and targets are cleared before the editing, so whatever is set afterwards stems from
    // this press.
    LAST_SHEET_EDIT_KEY = 0;
    s->row_to_delete = s->row_to_duplicate = s->append_requested = s->clicked_column = 0;
    // The press hit nothing that can be edited; waiting for the release keeps the same press from
    // being handled again.
    if (View_Area_Edit(s->area) == 0) {
      while (M_LEFT) Get_Mouse_Event();
      return kTableEventHandled;
    }
    if (s->delete_buttons.on && s->row_to_delete) {
      Table_Row* row = Row_At(*s, s->row_to_delete);
      s->row_to_delete = 0;
      if (!row) return kTableEventHandled;
      Unlink(*s, row);
      Free_Row(row);
      return kTableEventRowsChanged;
    }
    if (s->duplicate_buttons.on && s->row_to_duplicate) {
      Table_Row* row = Row_At(*s, s->row_to_duplicate);
      s->row_to_duplicate = 0;
      // The limit is tested again because the button was painted for an earlier state of the
      // table.
      if (!row || Max_Reached(*s)) return kTableEventHandled;
      Table_Row* copy = New_Row(*s, row->record);
      if (!copy) return kTableEventHandled;
      // The copy goes directly below its original, not to the end.
      Link_After(*s, row, copy);
      return kTableEventRowsChanged;
    }
    if (s->append_button.on && s->append_requested) {
      s->append_requested = 0;
      // Without a template there is no record to append.
      if (!s->template_row || Max_Reached(*s)) return kTableEventHandled;
      Table_Row* row = New_Row(*s, s->template_row->record);
      if (!row) return kTableEventHandled;
      Link_After(*s, s->last_row, row);
      return kTableEventRowsChanged;
    }
    if (s->first_column && s->clicked_column) {
      Table_Column* column = Column_At(*s, s->clicked_column);
      s->clicked_column = 0;
      if (column) Run_Column_Menu(slot, column);
      // Sorting and filling change the records behind the cells but not the number of rows, so a
      // refresh is enough and the result is not a row change.
      View_Area_Refresh(s->area);
      return kTableEventHandled;
    }
    const int key = LAST_SHEET_EDIT_KEY;
    LAST_SHEET_EDIT_KEY = 0;
    if (key != kKeyUp && key != kKeyDown) return kTableEventHandled;
    // Go on in the same column of the row above or below: a press there,
    // released at once, scrolling the area when that row is out of view.
    const int step = key == kKeyUp ? -s->row_height : s->row_height;
    int y = M_YPOS + step;
    // The margins depend on the direction. With the origin at 200, a height of 300 and rows of 30,
    // a step down stays inside while y is below 480, and a step up while y is above 209.
    const bool inside = key == kKeyUp ? y > oy + 9 : y < oy + height - s->row_height + 10;
    if (!inside) {
      int32_t dx = 0, dy = step;
      // Upwards there is nothing to scroll when the area already stands at its top.
      if (key == kKeyDown || scroll_y > 0) {
        View_Area_Scroll_By(s->area, &dx, &dy);
        // Uses dy as the call left it, so the press follows the row by the distance reported. A
        // step down to 490 with 30 scrolled gives 460 again, now over the next row.
        y -= dy;
        View_Area_Refresh(s->area);
      }
    }
    // The release is queued before the press is faked, so that the next editing call finds the
    // button let go and does not wait for the user.
    Vuk_Event release;
    release.kind = Vuk_Event::MOUSE;
    release.x = M_XPOS;
    release.y = y;
    Vuk_Unget_Event(release);
    M_YPOS = y;
    M_LEFT = 1;
  }
}

// --- The column menu's actions -------------------------------------------------------

namespace tableslot_internal {

// Writes a rising series into the column; range 2 uses the given rows, any other value the whole
// column. From 3 to 5 with start 10 and increment 2, the rows get 10, 12 and 14. If first lies
// above last, nothing is written.
void Fill_Column(Table_Slot& s, const Table_Column& column, int range, int first, int last,
                 double start, double increment) {
  if (range != 2) {
    first = 1;
    last = s.row_count;
  }
  // After clamping, the start value belongs to the first row that exists: a range from -2 begins
  // at row 1 with k = 0.
  first = std::max(first, 1);
  last = std::min(last, s.row_count);
  int number = 1, k = 0;
  for (Table_Row* row = s.first_row; row && number <= last; row = row->next, ++number) {
    if (number < first) continue;
    // Multiplying instead of adding up keeps rounding errors from growing along the column.
    Write_Double(row->record, column.offset, start + k * increment);
    ++k;
  }
}

// Exchange sort that swaps the record bytes and leaves the nodes in place, so a record pointer
// held elsewhere then shows another row's data. Returns 0 with the table unchanged if the swap
// buffer cannot be had. The effort grows with the square of the row count.
int Sort_Column(Table_Slot& s, const Table_Column& column, bool up) {
  void* temp = Allocate(static_cast<size_t>(s.row_size));
  if (!temp) return 0;
  const size_t n = static_cast<size_t>(s.row_size);
  for (Table_Row* a = s.first_row; a; a = a->next) {
    for (Table_Row* b = a->next; b; b = b->next) {
      // Both values are read on each turn, since a swap gives row a a new record. Ascending, 3 1 2
      // becomes 1 3 2 and then 1 2 3.
      const double va = Read_Double(a->record, column.offset);
      const double vb = Read_Double(b->record, column.offset);
      // Equal values are not swapped with each other, yet their order can still change: 2a 2b 1
      // ends as 1 2b 2a. A NaN compares false both ways and causes no swap.
      if (up ? vb < va : vb > va) {
        std::memcpy(temp, a->record, n);
        std::memcpy(a->record, b->record, n);
        std::memcpy(b->record, temp, n);
      }
    }
  }
  Release(temp);
  return 1;
}

}  // namespace tableslot_internal

// Does nothing unless a column menu is running, because Menu_Scope supplies the slot and column.
void Table_Column_Sort_Ascending() {
  Table_Slot* s = Slot(g_table.menu_slot);
  if (s && g_table.menu_column) tableslot_internal::Sort_Column(*s, *g_table.menu_column, true);
}

void Table_Column_Sort_Descending() {
  Table_Slot* s = Slot(g_table.menu_slot);
  if (s && g_table.menu_column) tableslot_internal::Sort_Column(*s, *g_table.menu_column, false);
}

// Asks for range, start value and increment, then passes them to Fill_Column on OK. The sheet
// works directly on the local variables, so it has to be undefined before this function returns.
void Table_Column_Fill_Dialog() {
  Table_Slot* s = Slot(g_table.menu_slot);
  Table_Column* column = g_table.menu_column;
  if (!s || !column) return;
  if (!g_table.centre_known) {
    g_table.centre_x = NPIXEL_X / 2;
    g_table.centre_y = NPIXEL_Y / 2;
    g_table.centre_known = true;
  }
  const int x0 = g_table.centre_x - kFillWidth / 2, y0 = g_table.centre_y - kFillHeight / 2;
  int range = 1;
  double first = 1.0, last = 1000.0, start = 1.0, increment = 0.0;
  int dx = 0, dy = 0;
  // The field is as wide as the number 1 printed in the column's format: "%14.8f" gives 14
  // characters.
  const int width = static_cast<int>(Vuk_Format(column->format, 1.0).size());

  Define_Prop_Sheet(x0, y0, x0 + kFillWidth, y0 + kFillHeight, 1, 0, "Tabellenspalte belegen", 20,
                    1);
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Text_to_PS(x0 + 21, y0 + 60, "anwenden auf", 0, 0);
  Add_Alternativ_Button_to_PS(x0 + 110, y0 + 50, 3, 1, &range, 1, "gesamte Spalte");
  Add_Alternativ_Button_to_PS(x0 + 110, y0 + 67, 3, 1, &range, 2, "Zeilenausschnitt");
  Draw_Funny_Text_to_PS(x0 + 21, y0 + 104, "erste Zeile", 0, 0);
  Draw_Funny_Text_to_PS(x0 + 168, y0 + 104, "letzte Zeile", 0, 0);
  // Both row fields start with activity -1, which fits the initial choice of the whole column; the
  // loop below switches them to 1 with the partial range.
  const int first_field = Add_Float_to_PS(x0 + 90, y0 + 91, 4, -1, &first, "%5.0f", 5);
  const int last_field = Add_Float_to_PS(x0 + 237, y0 + 91, 5, -1, &last, "%5.0f", 5);
  Draw_Funny_Text_to_PS(x0 + 21, y0 + 141, "Startwert", 0, 0);
  Draw_Funny_Text_to_PS(x0 + 22, y0 + 153, "(für erste Zeile)", 4098, 0);
  Add_Float_to_PS(x0 + 197, y0 + 133, 0, 1, &start, column->format, width);
  Draw_Funny_Text_to_PS(x0 + 21, y0 + 173, "Inkrement", 0, 0);
  Draw_Funny_Text_to_PS(x0 + 22, y0 + 185, "(Zuwachs für jede weitere Zeile)", 4098, 0);
  Add_Float_to_PS(x0 + 197, y0 + 165, 0, 1, &increment, column->format, width);
  Add_Single_Button_to_PS(x0 + 19, y0 + 210, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x0 + 152, y0 + 210, "");
  Add_Single_Button_to_PS(x0 + 285, y0 + 210, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  msStCu(x0 + 27, y0 + 218);

  int id = 0;
  do {
    id = Edit_Prop_Sheet();
    if (id == 3) {
      const int activity = range == 2 ? 1 : -1;
      Change_Activity_PS(first_field, activity);
      Change_Activity_PS(last_field, activity);
    } else if (id == 4 && first > last) {
      // The field just edited wins and pulls the other along: entering 12 as the first row with 8
      // as the last makes the last row 12 too.
      last = first;
      Change_Activity_PS(last_field, ActivState_of_Button_PS(last_field));
    } else if (id == 5 && first > last) {
      // The same from the other side: a last row of 3 lowers a first row of 7 to 3.
      first = last;
      Change_Activity_PS(first_field, ActivState_of_Button_PS(first_field));
    }
  } while (id != 1 && id != 2 && id != 0);
  Undefine_Prop_Sheet();
  // The sheet's displacement is added before the cancel test, so the next dialog opens at the new
  // place even after a cancel.
  g_table.centre_x += dx;
  g_table.centre_y += dy;
  if (id != 1) return;
  // The rows as whole numbers, kept to what an int holds.
  auto row_number = [](double v) {
    v = Whole_Row(v);
    // Written as a negation so that a NaN ends up here too; converting it or an oversized value to
    // int would be undefined.
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int>(v);
  };
  // The limits need not fit the table: the default last row of 1000 is cut to the row count in
  // Fill_Column.
  tableslot_internal::Fill_Column(*s, *column, range, row_number(first), row_number(last), start,
                                  increment);
}
