/*
 * Turns variables of the caller into items of the current form's view area. The basic fields read
 * the state, derive text colour and activity from it, add their item and then report the occupied
 * rectangle to the form as its last control. The labelled, coloured, limited and grade variants
 * are built on top of them and add up or adjust around that call. Painting runs these functions
 * again and again, so what has to outlive a single call, the list tables and the loose integer
 * copies, is kept in g_fields. Scaled values and integer copies go to the innermost step dialog
 * where it takes them.
 */
#include "vuklib/formfields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "itools/message.h"
#include "itools/numwords.h"
#include "itools/rounding.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/gradelist.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kFormfieldsStyleFlags = kVaBold | kVaHalo35 | kVaHalo10;
// Offset of the field item from the control's x.
constexpr int kFieldInset = 7;
// Distance of a grade field from its label.
constexpr int kGradeFieldOffset = 75;

// The (colour, text) table of one list field, owned here because the item
// only points at it.
struct List_Table {
  // The entries point into these strings, so the vector must not grow or change once the entries
  // have been filled.
  std::vector<std::string> texts;
  std::vector<View_Area_List_Entry> entries;
};

// State shared by all fields between paints. The items hold plain pointers into the tables and
// copies, so an element may be freed only when no item uses it any longer.
struct Fields_State {
  // Per view area the tables of its list fields.
  std::vector<std::unique_ptr<List_Table>> tables[kViewAreaSlots];
  // Copies edited by integer fields that no step dialog could take; one per
  // int, so that repainting does not pile them up.
  std::map<const int*, double> loose_copies;
  int always_active = 1;  // the state of grade fields

  void Reset() {
    for (auto& t : tables) t.clear();
    loose_copies.clear();
    always_active = 1;
  }
};
Fields_State g_fields;
// Runs during static initialisation. g_fields is defined above it in the same file and is
// therefore already constructed when the reset is registered.
const int kFormfieldsRegistered = Register_State_Reset([] { g_fields.Reset(); });

// A negative area means that no form is open; the field functions then return 0 before they touch
// anything.
bool Formfields_Has_Form() { return Form_Get_Area() >= 0; }

// A null state pointer counts as editable. A value other than 1, 0 and -1, say 2, gets the normal
// text colour but is locked by Activity_For.
int State_Of(const int* state) { return state ? *state : 1; }

// Only state 1 edits; the item reads the activity through a pointer.
int* Activity_For(int state) { return state == 1 ? Form_Editable_Flag() : Form_Locked_Flag(); }

// Text colour of a field by its state; state -1 also greys the background
// (it stays so after the field) and lays the box x .. x + width − 1 under it.
int Field_Colour(int x, int y, int width, int state) {
  if (state == 0) return Form_Inactive_Colour();
  if (state == -1) {
    const int grey = Nearest_RGB_Color(220, 220, 220);
    Form_Set_Background(grey);
    // The box spans the same rectangle that the fields report as last control, y − 13 to y + 5. It
    // has to be added before the field's own item, so that it lies underneath.
    View_Area_Add_Frame(Form_Get_Area(), x, y + 5, x + width - 1, y - 13, grey);
    return Change_Colour_Lightness(Form_Get_Text_Colour(), 40.0);
  }
  return Form_Get_Text_Colour();
}

// Half away from zero, within int; NaN gives 0.
int Round_To_Int(double v) {
  if (std::isnan(v)) return 0;
  // 7.5 gives floor(8.0) = 8 and -7.5 gives ceil(-8.0) = -8.
  const double r = v >= 0.0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
  // The range is checked before the cast, because converting a double that does not fit into int
  // is undefined behaviour.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

// Drops the tables of the area that no item of its display list points to
// any more (the list was cleared or freed since).
void Collect_Tables(int area) {
  // The area serves directly as index, so it must lie in 0 .. kViewAreaSlots − 1.
  auto& tables = g_fields.tables[area];
  const View_Area* record = View_Area_Record(area);
  if (!record) {
    tables.clear();
    return;
  }
  // The addresses gathered here are only compared, never followed. A table is recognised by the
  // address of its first entry, which is what the list item was given.
  std::vector<const View_Area_List_Entry*> live;
  for (const View_Area_Item* it = record->first_item; it; it = it->next)
    if (it->kind == kVaStringList) live.push_back(it->entries);
  std::erase_if(tables, [&](const std::unique_ptr<List_Table>& t) {
    return std::find(live.begin(), live.end(), t->entries.data()) == live.end();
  });
}

// The copy an integer field edits: the innermost step dialog's, else one
// kept here.
double* Integer_Copy(int* value) {
  // The dialog is asked on every paint, so a copy it provides takes precedence over one kept here.
  if (double* copy = Step_Dialog_Register_Integer(value)) return copy;
  // try_emplace seeds the copy from the int only on the first call; later calls find the copy with
  // whatever was typed since. Map nodes do not move when other ints are added, so the pointer held
  // by an item stays valid.
  auto [it, added] = g_fields.loose_copies.try_emplace(value, static_cast<double>(*value));
  return &it->second;
}

// Common body of both integer fields. The item edits the double copy, and the int follows from it
// at the next paint. The int is set before the clamp: with limits 1 .. 20 and 40 typed, this paint
// stores 40 and cuts the copy to 20, and the following paint stores 20.
int Add_Integer_Field(int x, int y, int* value, int chars, int* state, bool limited, int minimum,
                      int maximum) {
  if (!Formfields_Has_Form() || !value || chars <= 0) return 0;
  double* copy = Integer_Copy(value);
  *value = Round_To_Int(*copy);
  // std::clamp requires its lower bound not to exceed the upper one, hence the max: limits 20 .. 1
  // act as 20 .. 20.
  if (limited)
    *copy = std::clamp(*copy, static_cast<double>(minimum),
                       static_cast<double>(std::max(minimum, maximum)));
  const int s = State_Of(state);
  const int width = Form_Number_Field_Width(chars);
  const int colour = Field_Colour(x, y, width, s);
  char format[32];
  // For 5 characters this yields "%5.0f", a field without decimals.
  Vuk_Snprintf(format, sizeof format, "%%%d.0f", chars);
  View_Area_Add_Number_Field(Form_Get_Area(), x + kFieldInset, y, copy, format,
                             Form_Get_Font() & kFormfieldsStyleFlags, colour, Activity_For(s));
  Form_Set_Last_Control(x, y - 13, x + width, y + 5, s);
  return width;
}

// The limit hint: "<name> darf den Wert <limit> nicht <verb>". The name is
// copied as text, never read as a format.
void Limit_Hint(const char* name, double limit, int decimals, const char* verb) {
  char number[64];
  // The number is formatted apart from the sentence, with the decimals of the field, so that the
  // hint quotes the limit as the field would show it.
  Vuk_Snprintf(number, sizeof number, "%.*f", std::clamp(decimals, 0, 20), limit);
  Show_Hint_Message(0, "%s darf den Wert %s nicht %s", name, number, verb);
}

// Leaves the form's text colour black. With a null list or index the label is still drawn and the
// result is the bare offset of 75, since the list field then adds 0.
int Grade_Field(int x, int y, const char* label, const Grade_List* list, int* index) {
  if (!Formfields_Has_Form()) return 0;
  Form_Set_Text_Colour(BLACK_CI);
  Form_Label_Halo(x, y, label, nullptr);
  g_fields.always_active = 1;
  return kGradeFieldOffset +
         Form_Grade_List_Field(x + kGradeFieldOffset, y, list, index, &g_fields.always_active);
}

}  // namespace

// --- Number fields -----------------------------------------------------------

int Form_Number_Field(int x, int y, double* value, double factor, int chars, int decimals,
                      int* state) {
  (void)kFormfieldsRegistered;
  if (!Formfields_Has_Form() || !value || chars <= 0) return 0;
  const int s = State_Of(state);
  const int width = Form_Number_Field_Width(chars);
  const int colour = Field_Colour(x, y, width, s);
  char format[32];
  // For 8 characters and 2 decimals this yields "%8.2f". A negative number of decimals would spoil
  // the format, so it is raised to 0.
  Vuk_Snprintf(format, sizeof format, "%%%d.%df", chars, std::clamp(decimals, 0, 20));
  // Registered once per dialog; a full table shows the value unconverted.
  if (factor != 1.0) Step_Dialog_Register_Scaled(value, factor);
  View_Area_Add_Number_Field(Form_Get_Area(), x + kFieldInset, y, value, format,
                             Form_Get_Font() & kFormfieldsStyleFlags, colour, Activity_For(s));
  Form_Set_Last_Control(x, y - 13, x + width, y + 5, s);
  return width;
}

int Form_Number_Field_1(int x, int y, double* value, int chars, int decimals, int* state) {
  return Form_Number_Field(x, y, value, 1.0, chars, decimals, state);
}

int Form_Number_Field_Coloured(int x, int y, double* value, int chars, int decimals, int colour,
                               int* state) {
  // The colour is swapped on the form because Form_Number_Field takes it from there. State 1 shows
  // it as given, state -1 a lightened version, and state 0 ignores it.
  const int saved = Form_Get_Text_Colour();
  Form_Set_Text_Colour(colour);
  const int w = Form_Number_Field(x, y, value, 1.0, chars, decimals, state);
  Form_Set_Text_Colour(saved);
  return w;
}

int Form_Number_Field_Limited(int x, int y, double* value, double factor, int chars, int decimals,
                              double minimum, double maximum, const char* name, int* state) {
  const int w = Form_Number_Field(x, y, value, factor, chars, decimals, state);
  // A width of 0 means no field was added and no factor applied, so the value may still be in the
  // record's own unit and must not be compared with limits in display units.
  if (w == 0) return 0;
  Form_Limit_Value(value, decimals, minimum, maximum, name);
  return w;
}

int Form_Limit_Value(double* value, int decimals, double minimum, double maximum, const char* name) {
  if (!value) return 0;
  int beyond = 0;
  // The excess is rounded, not the value: with maximum 10 and 2 decimals, 10.004 exceeds by 0.00
  // and passes without a hint, while 10.006 exceeds by 0.01 and is reported. Both end up as 10
  // through the clamp below, which does not depend on the hint.
  if (Round_Value(*value - maximum, decimals) > 0.0) {
    beyond = 1;
    if (name && *name) Limit_Hint(name, maximum, decimals, "überschreiten");
  } else if (Round_Value(*value - minimum, decimals) < 0.0) {
    beyond = 1;
    if (name && *name) Limit_Hint(name, minimum, decimals, "unterschreiten");
  }
  *value = std::min(std::max(*value, minimum), maximum);
  return beyond;
}

int Form_Labelled_Number_1(int x, int y, const char* label, double* value, int chars, int decimals,
                           const char* unit, int* state) {
  if (!Formfields_Has_Form()) return 0;
  int w = 0;
  // w is the running offset from x: each part is placed at x + w and then adds its own width and
  // the gap of 3. An empty label takes no space at all.
  if (label && *label) w = Form_Label_Aligned(x, y, label, 1, 0, nullptr) + 3;
  w += Form_Number_Field(x + w, y, value, 1.0, chars, decimals, state);
  if (unit && *unit) w += 3 + Form_Label(x + w + 3, y, unit, nullptr);
  return w;
}

int Form_Labelled_Number(int x, int y, const char* symbol, const char* index, double* value,
                         double factor, int chars, int decimals, const char* unit, int* state) {
  if (!Formfields_Has_Form()) return 0;
  int w = 0;
  if (symbol && *symbol) w = Form_Symbol_Index(x, y, symbol, index, nullptr) + 3;
  w += Form_Number_Field(x + w, y, value, factor, chars, decimals, state);
  if (unit && *unit) w += 3 + Form_Label(x + w + 3, y, unit, nullptr);
  return w;
}

// --- Integer fields ----------------------------------------------------------

int Form_Integer_Field(int x, int y, int* value, int chars, int* state) {
  return Add_Integer_Field(x, y, value, chars, state, false, 0, 0);
}

int Form_Integer_Field_Limited(int x, int y, int* value, int chars, int minimum, int maximum,
                               int* state) {
  return Add_Integer_Field(x, y, value, chars, state, true, minimum, maximum);
}

// --- List fields -------------------------------------------------------------

int Form_List_Field(int x, int y, const char* texts, const int* colours, int stride, int count,
                    int* index, int* state) {
  if (!Formfields_Has_Form() || !texts || !index || count < 1 || stride < 2) return 0;
  const int area = Form_Get_Area();
  const int s = State_Of(state);
  const int font = Form_Get_Font();
  // The state's colour without the grey box, which needs the width first.
  const int text_colour = s == 0    ? Form_Inactive_Colour()
                          : s == -1 ? Change_Colour_Lightness(Form_Get_Text_Colour(), 40.0)
                                    : Form_Get_Text_Colour();
  // The table sits on the heap behind a unique_ptr, so moving its owner into g_fields later leaves
  // the addresses handed to the item unchanged.
  auto table = std::make_unique<List_Table>();
  table->texts.resize(static_cast<size_t>(count));
  table->entries.resize(static_cast<size_t>(count));
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    // Entries that fill their stride have no terminator.
    const char* t = texts + static_cast<ptrdiff_t>(i) * stride;
    std::string& copy = table->texts[static_cast<size_t>(i)];
    copy.assign(t, strnlen(t, static_cast<size_t>(stride)));
    widest = std::max(widest, Form_Text_Width(copy.c_str(), font));
  }
  // A second pass, so that the pointers are taken only after every text has its final content.
  for (int i = 0; i < count; ++i) {
    View_Area_List_Entry& e = table->entries[static_cast<size_t>(i)];
    e.colour = colours ? colours[i] : text_colour;
    e.text = table->texts[static_cast<size_t>(i)].c_str();
  }
  // The width is counted in whole steps of 8 pixels, rounded down: a widest text of 45 gives 5
  // characters and a field of 73.
  const int chars = widest / 8;
  const int width = 8 * chars + 33;
  // Called for the grey background and box only; the colour was already chosen above.
  if (s == -1) Field_Colour(x, y, width, s);
  // Must run before the new table is stored. A table without an item in the display list counts as
  // unused and would be dropped.
  Collect_Tables(area);
  View_Area_Add_List_Field(area, x + kFieldInset, y, table->entries.data(), font, chars, count,
                           index, Activity_For(s));
  g_fields.tables[area].push_back(std::move(table));
  Form_Set_Last_Control(x, y - 13, x + width, y + 5, s);
  return width;
}

int Form_Grade_List_Field(int x, int y, const Grade_List* list, int* index, int* state) {
  if (!list || !index) return 0;
  // Moves upwards until a selectable entry or 0 is reached; a separator at 0 stays chosen. An
  // index outside the list is left as it is, and a list without flags has no separators.
  while (*index > 0 && *index < list->count && list->flags &&
         (list->flags[*index] & kGradeSeparator))
    --*index;
  return Form_List_Field(x, y, list->texts, list->colours, list->entry_length, list->count, index,
                         state);
}

int Form_Concrete_Grade_Field(int x, int y, const Grade_List* list, int* index) {
  return Grade_Field(x, y, "Betongüte", list, index);
}

int Form_Steel_Grade_Field(int x, int y, const Grade_List* list, int* index) {
  return Grade_Field(x, y, "Stahlgüte", list, index);
}

// --- Check field ---------------------------------------------------------------

int Form_Choice(int x, int y, const char* text, int* value, int* state) {
  if (!Formfields_Has_Form() || !value) return 0;
  const int area = Form_Get_Area();
  const int s = State_Of(state);
  const int saved_background = Form_Get_Background();
  // Compared by RGB value, as the form stores a colour index.
  const bool cream = Vuk_Colour_Rgb(saved_background) == 0xFFFBF0;
  const int colour = s == 0 ? Form_Inactive_Colour() : Form_Get_Text_Colour();
  if (cream && s != 0) {
    const int white = Nearest_RGB_Color(255, 255, 255);
    View_Area_Add_Frame(area, x, y, x + 10, y - 10, white);
  }
  const int font = Form_Get_Font() | ((*value && s != 0) ? kVaBold : 0);
  View_Area_Add_Check_Box(area, x + 20, y, text, font, colour, value, Activity_For(s));
  // In display-only state the text is added a second time as a plain text item at the same
  // position.
  if (s == -1 && text && *text) View_Area_Add_Text(area, x + 20, y, text, font, colour, 0);
  Form_Set_Background(saved_background);
  // Measured in the form's font without the bold added above, so that the width does not change
  // when the box is switched.
  const int width = (!text || !*text) ? 13 : Form_Text_Width(text, Form_Get_Font()) + 20;
  Form_Set_Last_Control(x, y - 13, x + width, y + 5, s);
  return width;
}
