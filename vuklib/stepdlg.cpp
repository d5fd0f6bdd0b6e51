/*
 * Keeps the stack of open step dialogs with the fields registered for them, and draws the hover
 * effects of the forms. Step_Dialog_Push opens a level, and fields register with the innermost
 * one. Scaled fields are edited in place, integers through a double copy, and
 * Step_Dialog_Commit_Level turns both back. Step_Dialog_End_Level has to run before
 * Step_Dialog_Pop, which drops entries without converting them. For hovering, forms add buttons
 * and hints in form coordinates; Hover_Service compares them with the mouse and draws over saved
 * screen rectangles. Both parts share g_step.
 */
#include "vuklib/stepdlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <cstring>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// Density range of a density field in kg/m³.
constexpr double kDensityMin = 500.0;
constexpr double kDensityMax = 2200.0;
constexpr int kDensityWidth = 79;
// Font of hint boxes.
constexpr int kStepdlgHintFont = 4096;

// A screen rectangle kept under a hint box or a highlighted button.
struct Stepdlg_Saved_Rect {
  bool on = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The state of both parts. Depth counts the open levels, and each level's own counts tell how many
// entries of the three field tables belong to it. These counts and the table totals must change
// together, or every start index of the levels further in is off.
struct Step_State {
  Step_Dialog_Level levels[kStepDialogLevels];
  int depth = 0;
  // The field tables: a level's entries follow those of the levels outside
  // it. Fixed arrays, so that the copies the forms edit never move.
  Scaled_Field scaled[kStepDialogFields];
  int scaled_count = 0;
  Integer_Field integers[kStepDialogFields];
  int integer_count = 0;
  Clamped_Field clamped[kStepDialogFields];
  int clamped_count = 0;
  // 1 makes a commit drop the integer entries it has written back; 0 keeps them registered for the
  // next commit.
  int integer_removal = 1;
  // Hovering.
  Hover_Area hover_areas[kHoverAreas];
  int hover_area_count = 0;
  int installed = 0;
  std::vector<Hover_Button> buttons;
  std::vector<Hover_Hint> hints;
  Stepdlg_Saved_Rect hint_shown;
  // -1 means none. The index loses its meaning when buttons is cleared, so both are reset
  // together.
  int highlighted = -1;  // index into buttons
  Stepdlg_Saved_Rect button_saved;
  // The filled polygon of the current form.
  std::vector<int> polygon_x, polygon_y;
  // Polygons of filled-polygon items, each kept for its item (addresses
  // stay valid; they are small and go with the reset).
  std::deque<std::pair<std::vector<int>, std::vector<int>>> item_polygons;

  // Assigning a fresh state also frees the kept polygons, so pointers from Hover_Keep_Polygon end
  // here.
  void Reset() { *this = Step_State{}; }
};
Step_State g_step;
// Registers the reset while static objects are initialised, so no dialog has to do it.
const int kStepdlgRegistered = Register_State_Reset([] { g_step.Reset(); });

// Index of the level's first entry in a table whose counts per level are
// read by count_of.
template <typename Count>
int First_Entry(int level, Count count_of) {
  // Adds up the counts of the levels outside: with 3, 2 and 4 entries, level 2 starts at index 5.
  // The level's own count plays no part, so the start stays right while its entries are being
  // removed.
  int start = 0;
  for (int k = 0; k < level; ++k) start += count_of(g_step.levels[k]);
  return start;
}

int Scaled_Start(int level) {
  return First_Entry(level, [](const Step_Dialog_Level& l) { return l.scaled_count; });
}
int Integer_Start(int level) {
  return First_Entry(level, [](const Step_Dialog_Level& l) { return l.integer_count; });
}
int Clamped_Start(int level) {
  return First_Entry(level, [](const Step_Dialog_Level& l) { return l.clamped_count; });
}

// Removes entries [start, start + n) of a table of count entries.
template <typename T>
void Remove_Range(T* table, int* count, int start, int n) {
  if (n <= 0) return;
  // Closes the gap by moving the later entries down, which keeps their order and so the order of
  // the levels.
  std::move(table + start + n, table + *count, table + start);
  *count -= n;
}

// Half away from zero, kept inside the range of int; NaN gives 0.
int Stepdlg_Round_To_Int(double v) {
  // NaN has to go first, since it fails both range tests below and its conversion to int is
  // undefined.
  if (std::isnan(v)) return 0;
  // 2.5 becomes 3 and -2.5 becomes -3. The limits are tested before the cast, so 3e9 gives
  // INT_MAX.
  const double r = v >= 0.0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

bool Valid_Level(int level) { return level >= 0 && level < g_step.depth; }

// --- Hover geometry -----------------------------------------------------------

// The shift from form coordinates to the screen: displacement + area
// origin - scroll.
void Form_To_Screen_Shift(int* dx, int* dy) {
  // With displacement 20, origin 100 and scroll 50 the shift is 70, and a control at form x 10
  // appears at screen x 80. A missing displacement pointer counts as 0.
  const Form_State& f = Form_Current();
  int32_t sx = 0, sy = 0;
  View_Area_Inquire(f.area, &sx, &sy);
  *dx = (f.displacement_x ? *f.displacement_x : 0) + f.origin_x - sx;
  *dy = (f.displacement_y ? *f.displacement_y : 0) + f.origin_y - sy;
}

bool Under_Mouse(int x1, int y1, int x2, int y2, int dx, int dy) {
  // Moves the mouse back into form coordinates instead of moving the rectangle. The edges
  // themselves do not count as inside.
  const int mx = M_XPOS - dx, my = M_YPOS - dy;
  return x1 < mx && mx < x2 && y1 < my && my < y2;
}

void Show_Hint(const Hover_Hint& h, int dx, int dy) {
  // The box begins at the middle of its control and runs to the right; with alignment 3 it ends
  // there instead.
  int left = (h.x1 + h.x2) / 2 + dx;
  if (h.alignment == 3) left -= h.width;
  // Keeps 5 pixels between box and control. For a control from y 40 to 60 and a box 30 high,
  // unshifted, the top is 65 below it, or 5 above it with the bottom at 35.
  const int top = (h.placement ? h.y2 + 5 : h.y1 - 5 - h.height) + dy;
  const int right = left + h.width, bottom = top + h.height;
  int saved_colour = 0;
  pxQFgc(&saved_colour);
  // The screen has to be saved before the first drawing call, as this copy is what takes the box
  // away again.
  Save_Screen_Rectangle(left, top, right, bottom);
  pxFgc(Nearest_Color_Index(255, 255, 255));
  pxRect(left, top, right, bottom);
  const int grey = Nearest_Color_Index(64, 64, 64);
  pxFgc(grey);
  pxLine(left, top, right, top);
  pxLine(right, top, right, bottom);
  pxLine(right, bottom, left, bottom);
  pxLine(left, bottom, left, top);
  Pop_RFont(kStepdlgHintFont);
  // Lines stand 12 pixels apart, and a line count above kHoverHintLines is cut to the size of the
  // array.
  for (int k = 0; k < h.line_count && k < kHoverHintLines; ++k)
    pxText(left + 3, top + 12 * (k + 1), h.lines[k], -1);
  Push_RFont();
  pxFgc(saved_colour);
  g_step.hint_shown = {true, left, top, right, bottom};
}

// Puts the saved screen back once. Clearing the flag makes a second call do nothing.
void Take_Away(Stepdlg_Saved_Rect* r) {
  if (!r->on) return;
  Restore_Screen_Rectangle(r->x1, r->y1, r->x2, r->y2);
  r->on = false;
}

// Draws the hover look of a button over its normal one. The index must be valid, and no other
// button may be highlighted, because there is room for just one saved rectangle.
void Highlight(int index, int dx, int dy) {
  const Hover_Button& b = g_step.buttons[static_cast<size_t>(index)];
  const int x1 = b.x1 + dx, y1 = b.y1 + dy, x2 = b.x2 + dx, y2 = b.y2 + dy;
  Save_Screen_Rectangle(x1, y1, x2, y2);
  g_step.button_saved = {true, x1, y1, x2, y2};
  if (!b.hover_picture.empty()) {
    int r = 0, g = 0, bl = 0;
    pxQCR(b.transparent, &r, &g, &bl);
    pxDrawTransparentDIB(b.hover_picture.c_str(), x1, y1, x2, y2, 201, 0, r, g, bl);
  }
  if (!b.text.empty()) {
    int saved_colour = 0;
    pxQFgc(&saved_colour);
    // The bold bit is taken out of the font; bold is made by drawing the text a second time one
    // pixel further right.
    Pop_RFont(b.font & ~kVaBold);
    pxFgc(b.text_colour);
    // A line step means a caption of several lines, each centred by its own width; otherwise the
    // text goes to its fixed position.
    if (b.line_step > 0) {
      size_t from = 0;
      // "A\nB" gives "A" from 0 to 1 and "B" from 2 to 3; then from is 4, past the size of 3, and
      // the loop ends. An empty line is kept and still takes up its step.
      for (int k = 0; from <= b.text.size(); ++k) {
        const size_t end = std::min(b.text.find('\n', from), b.text.size());
        const std::string line = b.text.substr(from, end - from);
        // Centres the text width plus 3 pixels: in a button from 10 to 110, a text of 37 leaves
        // 60, half of it on each side, so it starts at 40.
        const int tx = b.x1 + ((b.x2 - b.x1) - (Text_Width_Pixels(line.c_str()) + 3)) / 2 + dx;
        const int ty = b.text_y + dy + k * b.line_step;
        pxText(tx, ty, line.c_str(), -1);
        if (b.font & kVaBold) pxText(tx + 1, ty, line.c_str(), -1);
        from = end + 1;
      }
    } else {
      pxText(b.text_x + dx, b.text_y + dy, b.text.c_str(), -1);
      if (b.font & kVaBold) pxText(b.text_x + dx + 1, b.text_y + dy, b.text.c_str(), -1);
    }
    Push_RFont();
    pxFgc(saved_colour);
  }
  g_step.highlighted = index;
}

}  // namespace

// --- The stack -----------------------------------------------------------------

int Step_Dialog_Push(Wizard_Descriptor* descriptor, Wizard_Page* pages, int page_count) {
  (void)kStepdlgRegistered;
  // A full stack gives -1 and changes nothing; otherwise the index of the new level is returned.
  if (g_step.depth >= kStepDialogLevels) return -1;
  Step_Dialog_Level& l = g_step.levels[g_step.depth];
  l = Step_Dialog_Level{};
  l.descriptor = descriptor;
  // Just the pointer is kept. The pages must outlive the level, since Step_Dialog_Level_Check
  // calls their check functions through it.
  l.pages = pages;
  l.page_count = std::max(page_count, 0);
  const size_t n = static_cast<size_t>(l.page_count);
  // Until filled in, each page has no slot, area or member (-1) and counts as shown (1).
  l.table_slots.assign(n, -1);
  l.table_shown.assign(n, 1);
  l.areas.assign(n, -1);
  l.escape_areas.assign(n, -1);
  l.members.assign(n, -1);
  return g_step.depth++;
}

// Cuts the innermost level's entries off the ends of the tables, which works because they are the
// last ones. Nothing is divided back or written to the integers here.
void Step_Dialog_Pop() {
  if (g_step.depth <= 0) return;
  Step_Dialog_Level& l = g_step.levels[g_step.depth - 1];
  g_step.scaled_count -= l.scaled_count;
  g_step.integer_count -= l.integer_count;
  g_step.clamped_count -= l.clamped_count;
  l = Step_Dialog_Level{};
  --g_step.depth;
}

int Step_Dialog_Depth() { return g_step.depth; }

// Null for a level that is not open. The pointer leads into a fixed array, so after a pop and a
// new push it shows the next dialog's level.
Step_Dialog_Level* Step_Dialog_Level_At(int level) {
  return Valid_Level(level) ? &g_step.levels[level] : nullptr;
}

// With no dialog open this asks for level -1 and gets null.
Step_Dialog_Level* Step_Dialog_Innermost() { return Step_Dialog_Level_At(g_step.depth - 1); }

// --- Registered fields ---------------------------------------------------------------

int Step_Dialog_Register_Scaled(double* value, double factor) {
  Step_Dialog_Level* l = Step_Dialog_Innermost();
  // A factor of 0 could never be divided back.
  if (!l || !value || factor == 0.0 || !std::isfinite(factor)) return -1;
  // Looks for duplicates in the innermost level alone. A second registration there returns 0 and
  // does not multiply again; the first factor stays. An outer level may hold the same pointer with
  // its own factor.
  const int start = Scaled_Start(g_step.depth - 1);
  for (int i = start; i < g_step.scaled_count; ++i)
    if (g_step.scaled[i].value == value) return 0;
  if (g_step.scaled_count >= kStepDialogFields) return -1;
  g_step.scaled[g_step.scaled_count++] = {value, factor};
  ++l->scaled_count;
  *value *= factor;
  return 1;
}

// Returns the double that a form edits in place of the int. The int keeps its old value until the
// commit; registering it again returns the same copy with its edits.
double* Step_Dialog_Register_Integer(int* value) {
  Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (!l || !value) return nullptr;
  const int start = Integer_Start(g_step.depth - 1);
  for (int i = start; i < g_step.integer_count; ++i)
    if (g_step.integers[i].value == value) return &g_step.integers[i].copy;
  if (g_step.integer_count >= kStepDialogFields) return nullptr;
  Integer_Field& f = g_step.integers[g_step.integer_count++];
  f = {value, static_cast<double>(*value)};
  ++l->integer_count;
  return &f.copy;
}

// Searches from the end, so the innermost registration wins when several levels hold the same
// integer.
Integer_Field* Step_Dialog_Find_Integer(const int* value) {
  if (!value) return nullptr;
  for (int i = g_step.integer_count - 1; i >= 0; --i)
    if (g_step.integers[i].value == value) return &g_step.integers[i];
  return nullptr;
}

// Stores the limits without applying them; the value is first changed when Clamp_Field_Callback
// runs for it.
int Step_Dialog_Register_Clamped(double* value, double minimum, double maximum) {
  Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (!l || !value) return -1;
  const int start = Clamped_Start(g_step.depth - 1);
  for (int i = start; i < g_step.clamped_count; ++i)
    if (g_step.clamped[i].value == value) return 0;
  if (g_step.clamped_count >= kStepDialogFields) return -1;
  g_step.clamped[g_step.clamped_count++] = {value, minimum, maximum};
  ++l->clamped_count;
  return 1;
}

// Returns copies of the level's entries, so changing them does not touch the tables. The value
// pointers inside still lead to the real fields.
std::vector<Scaled_Field> Step_Dialog_Scaled_Fields(int level) {
  if (!Valid_Level(level)) return {};
  const int start = Scaled_Start(level);
  return {g_step.scaled + start, g_step.scaled + start + g_step.levels[level].scaled_count};
}

std::vector<Integer_Field> Step_Dialog_Integer_Fields(int level) {
  if (!Valid_Level(level)) return {};
  const int start = Integer_Start(level);
  return {g_step.integers + start, g_step.integers + start + g_step.levels[level].integer_count};
}

std::vector<Clamped_Field> Step_Dialog_Clamped_Fields(int level) {
  if (!Valid_Level(level)) return {};
  const int start = Clamped_Start(level);
  return {g_step.clamped + start, g_step.clamped + start + g_step.levels[level].clamped_count};
}

// --- Converting back -------------------------------------------------------------------

void Step_Dialog_Commit_Level(int level) {
  if (!Valid_Level(level)) return;
  Step_Dialog_Level& l = g_step.levels[level];
  const int s0 = Scaled_Start(level);
  // Undoes the multiplication done at registration: 0.25 with factor 100 was edited as 25 and
  // becomes 0.25 again.
  for (int i = s0; i < s0 + l.scaled_count; ++i) *g_step.scaled[i].value /= g_step.scaled[i].factor;
  // The entries must go once they are divided, or the next commit would divide the same values
  // again. The level's count is set to 0 after the removal because the removal needs it.
  Remove_Range(g_step.scaled, &g_step.scaled_count, s0, l.scaled_count);
  l.scaled_count = 0;
  // Writing an integer copy twice does no harm, unlike dividing twice, which is why these entries
  // may stay registered.
  const int i0 = Integer_Start(level);
  for (int i = i0; i < i0 + l.integer_count; ++i)
    *g_step.integers[i].value = Stepdlg_Round_To_Int(g_step.integers[i].copy);
  if (g_step.integer_removal) {
    Remove_Range(g_step.integers, &g_step.integer_count, i0, l.integer_count);
    l.integer_count = 0;
  }
}

int Step_Dialog_Level_Check(int level) {
  if (!Valid_Level(level)) return 0;
  // The commit comes first so that the page checks see values in their own units. Afterwards the
  // scaled fields are no longer registered.
  Step_Dialog_Commit_Level(level);
  const Step_Dialog_Level& l = g_step.levels[level];
  for (int p = 0; p < l.page_count; ++p) {
    if (!l.pages || !l.pages[p].check) continue;
    // The first answer other than 0 ends the check and is returned; later pages are not asked.
    const int answer = l.pages[p].check(l.table_slots[static_cast<size_t>(p)]);
    if (answer) return answer;
  }
  return 0;
}

void Step_Dialog_End_Level(int level) {
  if (!Valid_Level(level)) return;
  Step_Dialog_Commit_Level(level);
  Step_Dialog_Level& l = g_step.levels[level];
  // Clamped fields outlast a commit, so their limits go on working after a check; they are dropped
  // here, when the level ends.
  Remove_Range(g_step.clamped, &g_step.clamped_count, Clamped_Start(level), l.clamped_count);
  l.clamped_count = 0;
}

// Returns the previous setting so that a caller can put it back.
int Step_Dialog_Set_Integer_Removal(int on) {
  const int old = g_step.integer_removal;
  g_step.integer_removal = on ? 1 : 0;
  return old;
}

// --- Density fields ---------------------------------------------------------------------

void Clamp_Field_Callback(double* value) {
  if (g_step.depth <= 0 || !value) return;
  const int start = Clamped_Start(g_step.depth - 1);
  for (int i = start; i < g_step.clamped_count; ++i) {
    const Clamped_Field& f = g_step.clamped[i];
    if (f.value != value) continue;
    if (*value < f.minimum) *value = f.minimum;
    if (*value > f.maximum) *value = f.maximum;
    return;
  }
}

int Form_Density_Field(int x, int y, double* value, int* active) {
  const Form_State& f = Form_Current();
  // Without an area or value nothing is added, yet the width is still returned, so the caller's
  // layout does not shift.
  if (f.area < 0 || !value) return kDensityWidth;
  char format[16];
  // The result is "%8.1f": eight characters with one decimal.
  Vuk_Snprintf(format, sizeof format, "%%%d.%df", 8, 1);
  const int colour = (active && *active == 0) ? Form_Inactive_Colour() : f.text_colour;
  View_Area_Add_Number_Field(f.area, x + 7, y, value, format,
                             f.font & (kVaBold | kVaHalo35 | kVaHalo10), colour, active);
  // Clamp_Field_Callback, set next, has an effect only for registered fields, so both calls belong
  // together.
  Step_Dialog_Register_Clamped(value, kDensityMin, kDensityMax);
  View_Area_Set_Item_Callback(f.area, Clamp_Field_Callback);
  Form_Set_Last_Control(x, y - 13, x + kDensityWidth, y + 5, active ? *active : 1);
  return kDensityWidth;
}

// --- Hover areas ---------------------------------------------------------------------------

int Hover_Register_Area(int escape_id, int area, int x1, int y1, int x2, int y2,
                        int* displacement_x, int* displacement_y) {
  if (g_step.hover_area_count >= kHoverAreas) return 0;
  g_step.hover_areas[g_step.hover_area_count++] = {escape_id,      area,          x1, y1, x2, y2,
                                                   displacement_x, displacement_y};
  // The first area installs the service and later ones share it.
  if (g_step.hover_area_count == 1) {
    Define_Call_Allways_Function(Hover_Service);
    Activate_Call_Allways_Function(1);
    g_step.installed = 1;
  }
  return 1;
}

// Removes the area registered last, so areas must be given up in reverse order. The service stops
// with the last one.
void Hover_Unregister_Area() {
  if (g_step.hover_area_count > 0) --g_step.hover_area_count;
  if (g_step.hover_area_count == 0) {
    Activate_Call_Allways_Function(0);
    g_step.installed = 0;
  }
}

// Pauses or resumes the service; resuming works only while an area is registered.
void Hover_Activate(int flag) { Activate_Call_Allways_Function(flag && g_step.installed ? 1 : 0); }

int Hover_Installed() { return g_step.installed; }

// Searches from the end, so the latest registration for an area wins.
const Hover_Area* Hover_Area_Of(int area) {
  for (int i = g_step.hover_area_count - 1; i >= 0; --i)
    if (g_step.hover_areas[i].area == area) return &g_step.hover_areas[i];
  return nullptr;
}

const Hover_Area* Hover_Area_At(int index) {
  return index >= 0 && index < g_step.hover_area_count ? &g_step.hover_areas[index] : nullptr;
}

int Hover_Area_Count() { return g_step.hover_area_count; }

// --- Hover records ---------------------------------------------------------------------------

int Hover_Add_Button(const Hover_Button& button) {
  // When the table is full the record is dropped, and the count returned is the same as before.
  if (g_step.buttons.size() < static_cast<size_t>(kHoverButtons)) g_step.buttons.push_back(button);
  Form_Current().hover_button_count = static_cast<int>(g_step.buttons.size());
  return Form_Current().hover_button_count;
}

int Hover_Add_Hint(const Hover_Hint& hint) {
  if (g_step.hints.size() < static_cast<size_t>(kHoverHints)) g_step.hints.push_back(hint);
  Form_Current().hint_count = static_cast<int>(g_step.hints.size());
  return Form_Current().hint_count;
}

const std::vector<Hover_Button>& Hover_Buttons() { return g_step.buttons; }
const std::vector<Hover_Hint>& Hover_Hints() { return g_step.hints; }

// Restores the screen before the records go, as the saved rectangles belong to them. Without this
// a box or highlight would remain on the screen with nothing left to remove it.
void Hover_Clear_Records() {
  Take_Away(&g_step.hint_shown);
  Take_Away(&g_step.button_saved);
  g_step.highlighted = -1;
  g_step.buttons.clear();
  g_step.hints.clear();
}

// --- The service ---------------------------------------------------------------------------------

void Hover_Service() {
  // Without a current form area there is nothing to compare the mouse with.
  if (Form_Current().area < 0) return;
  int dx = 0, dy = 0;
  Form_To_Screen_Shift(&dx, &dy);
  bool drawn = false;
  // Hints: a shown box stays while the mouse is over any hint's control.
  const Hover_Hint* current = nullptr;
  for (const Hover_Hint& h : g_step.hints) {
    // Hints whose button state is not 1 are passed over, so a box also goes away when its button
    // changes state under the mouse.
    if (ActivState_of_Button_PS(h.escape_id) != 1) continue;
    if (Under_Mouse(h.x1, h.y1, h.x2, h.y2, dx, dy)) {
      current = &h;
      break;
    }
  }
  if (current && !g_step.hint_shown.on) {
    Show_Hint(*current, dx, dy);
    drawn = true;
  } else if (!current && g_step.hint_shown.on) {
    Take_Away(&g_step.hint_shown);
    drawn = true;
  }
  // Buttons.
  int hovered = -1;
  for (size_t i = 0; i < g_step.buttons.size(); ++i) {
    const Hover_Button& b = g_step.buttons[i];
    if (ActivState_of_Button_PS(b.escape_id) != 1) continue;
    if (Under_Mouse(b.x1, b.y1, b.x2, b.y2, dx, dy)) {
      hovered = static_cast<int>(i);
      break;
    }
  }
  // Acts just on the change between no button and some button hovered. While the mouse rests,
  // nothing is drawn and the saved screen is not overwritten by the highlighted look.
  if (hovered >= 0 && g_step.highlighted < 0) {
    Highlight(hovered, dx, dy);
    drawn = true;
  } else if (hovered < 0 && g_step.highlighted >= 0) {
    // The kept screen is the button as it was drawn, caption included.
    Take_Away(&g_step.button_saved);
    g_step.highlighted = -1;
    drawn = true;
  }
  // Flushes once, and only if something changed.
  if (drawn) pxFlsh();
}

// Replaces the current polygon; a count of 0 or a missing array leaves it empty.
void Hover_Set_Polygon(int n, const int* xs, const int* ys) {
  g_step.polygon_x.clear();
  g_step.polygon_y.clear();
  if (n <= 0 || !xs || !ys) return;
  g_step.polygon_x.assign(xs, xs + n);
  g_step.polygon_y.assign(ys, ys + n);
}

// Returns the address of a copy that belongs to one item, meant as the data of
// Hover_Polygon_Callback. The current polygon is replaced as well.
void* Hover_Keep_Polygon(int n, const int* xs, const int* ys) {
  Hover_Set_Polygon(n, xs, ys);
  g_step.item_polygons.emplace_back(g_step.polygon_x, g_step.polygon_y);
  return &g_step.item_polygons.back();
}

void Hover_Polygon_Callback(int x1, int y1, int x2, int y2, void* data) {
  int saved_colour = 0;
  pxQFgc(&saved_colour);
  pxFgc(Form_Current().background);
  // Data is either null, for the current polygon, or a pointer from Hover_Keep_Polygon; the cast
  // fits no other type.
  const auto* own = static_cast<const std::pair<std::vector<int>, std::vector<int>>*>(data);
  const std::vector<int>& px = own ? own->first : g_step.polygon_x;
  const std::vector<int>& py = own ? own->second : g_step.polygon_y;
  const size_t n = px.size();
  if (n > 0) {
    std::vector<int> xs(n), ys(n);
    for (size_t i = 0; i < n; ++i) {
      // The points are relative to the item's first corner: a point at 5 with x1 = 100 is filled
      // at 105.
      xs[i] = px[i] + x1;
      ys[i] = py[i] + y1;
    }
    pxFill(static_cast<int>(n), xs.data(), ys.data());
  }
  pxLine(x1, y1, x2, y2);
  pxFgc(saved_colour);
}
