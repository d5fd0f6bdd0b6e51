/*
 * Builds, adjusts and frees the linked list of items that a view area shows. An Add function finds
 * the area by its slot, does nothing when the slot or a required pointer is missing, appends an
 * item, fills the fields its kind uses and enlarges the area's extent, except for markers. The Set
 * functions change the item added last, so they must directly follow its Add call. Names, labels,
 * hints and formats are copied and belong to the item, while variables, images, list entries and
 * edit buffers stay the caller's and must outlive the item. Many fields change their meaning with
 * the kind, so code reading them must look at the kind first.
 */
#include "vuklib/viewarea_items.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>

#include "itools/ombu.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "vuklib/viewarea_locators.h"

namespace {

// A number field's text is formatted into a buffer of this size.
constexpr size_t kNumberBuffer = 512;
// Entries of a new editor's line-start table.
constexpr int kEditorLines = 50;
// The editor's font at creation.
constexpr int kEditorFont = 4099;

// NULL stays NULL, which is how an item without a label or hint is told from one with an empty
// text.
char* Copy_Text(const char* text) { return text ? Tool_Strdup(text) : nullptr; }

// The extent only grows here: with a width of 300, an item reaching to 120 changes nothing.
void Grow_Extent(View_Area* area, int x, int y) {
  area->extent_width = std::max(area->extent_width, x);
  area->extent_height = std::max(area->extent_height, y);
}

// The last item when it is of one of the kinds, else NULL.
View_Area_Item* Last_Of_Kind(int slot, std::initializer_list<int32_t> kinds) {
  // An invalid slot, an empty area and a last item of another kind all give NULL, so the Set
  // functions built on this quietly do nothing in those cases.
  View_Area* area = View_Area_Record(slot);
  if (!area || !area->last_item) return nullptr;
  View_Area_Item* item = area->last_item;
  for (int32_t k : kinds)
    if (item->kind == k) return item;
  return nullptr;
}

// Sets an index outside 0..count-1 to 0 in the caller's variable.
void Clamp_Index(int32_t* index, int count) {
  // With count 5, the indexes -1 and 5 both become 0 while 4 stays. With count 0 the result is 0
  // whatever came in.
  if (index && (*index < 0 || *index >= count)) *index = 0;
}

// Frees what the item owns, which depends on its kind. A new kind, or a new owned string in an old
// one, needs its case here.
void Free_Item(View_Area_Item* item) {
  // Comes first, while the pointer still names a living item, so that no locator is left for freed
  // memory.
  Unregister_View_Area_Locator(item);
  Tool_Free(&item->label);
  switch (item->kind) {
    // For these kinds the text is the item's own copy: a label, a bitmap name or, for a button,
    // its hint.
    case kVaText: case kVaBitmap: case kVaRotatedText: case kVaCheckBox: case kVaRadio:
    case kVaSelectable: case kVaButton: case kVaPictureList:
      Tool_Free(&item->text);
      break;
    // A number owns its format and its text copy, an image button its image name and its hint.
    case kVaNumber: case kVaImageButton:
      Tool_Free(&item->text);
      Tool_Free(&item->text2);
      break;
    case kVaTextField:
      Tool_Free(&item->text2);  // the text is the caller's buffer
      break;
    // The line table and the editor state were made with the item. The text they work on is the
    // caller's buffer and is left alone.
    case kVaTextEditor:
      if (item->editor) {
        Tool_Free(&item->editor->line_starts);
        delete item->editor;
      }
      break;
    // The other kinds hold only borrowed pointers, such as icon images, pictures, custom data and
    // list entries.
    default:
      break;
  }
  delete item;
}

void Free_Chain(View_Area_Item* item) {
  while (item) {
    // The link must be read before Free_Item deletes the item that holds it.
    View_Area_Item* next = item->next;
    Free_Item(item);
    item = next;
  }
}

}  // namespace

// Links the new item before its fields are set, so the caller has to give it a kind and its values
// before the list is next walked. An empty list is known by last_item being NULL; first_item and
// last_item must therefore change together.
View_Area_Item* View_Area_Append_Item(View_Area* area) {
  assert(area);
  auto* item = new View_Area_Item;
  if (area->last_item)
    area->last_item->next = item;
  else
    area->first_item = item;
  area->last_item = item;
  return item;
}

void View_Area_Free_Items(View_Area* area) {
  if (!area) return;
  Free_Chain(area->first_item);
  // Both ends are cleared, so the next append starts a new list, and the extent starts again from
  // 0.
  area->first_item = area->last_item = nullptr;
  area->extent_width = area->extent_height = 0;
}

// An item without a format gives an empty string, and one without a number is formatted as 0. With
// "%.2f" and 1.0 the result is "1.00".
std::string View_Area_Format_Number(const View_Area_Item& item) {
  if (!item.text) return {};
  char buffer[kNumberBuffer];
  Vuk_Snprintf(buffer, sizeof buffer, item.text, item.number ? *item.number : 0.0);
  return buffer;
}

// --- Passive graphics -----------------------------------------------------------

void View_Area_Add_Text(int slot, int x, int y, const char* text, int font, int colour,
                        int alignment) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !text) return;
  int style = 0;
  // Only one style is kept, and the order decides: a font with both kVaHalo35 and kVaBold gets
  // style 2, not 1.
  if (font & kVaHalo35)
    style = 2;
  else if (font & kVaHalo10)
    style = 3;
  else if (font & kVaBold)
    style = 1;
  // The style flags must go before the font is used for measuring or stored; from here on the
  // style lives in x2.
  font &= ~(kVaBold | kVaHalo35 | kVaHalo10);
  const int w = Text_Width_In_Font(text, font);
  // Right alignment is settled here once: x 200 with a text 60 px wide is stored as x1 140, and
  // the extent then reaches 210.
  if (alignment == 1) x -= w;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaText;
  item->colour = colour;
  item->font = font;
  item->x1 = x;
  item->y1 = y;
  item->x2 = style;
  item->text = Copy_Text(text);
  Grow_Extent(area, x + w + 10, y + 10);
}

void View_Area_Add_Rotated_Text(int slot, int x, int y, const char* text, int font, int colour,
                                int angle) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !text) return;
  const int bold = (font & kVaBold) ? 1 : 0;
  font &= ~kVaBold;
  const int w = Text_Width_In_Font(text, font);
  int direction = 0;
  // Angles other than these three, 45 for example, keep direction 0 and count as unrotated.
  if (angle == 90)
    direction = 256;
  else if (angle == 180)
    direction = 512;
  else if (angle == 270)
    direction = 1024;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaRotatedText;
  item->colour = colour;
  item->font = font;
  item->x1 = x;
  item->y1 = y;
  item->x2 = bold;
  item->y2 = direction;
  item->text = Copy_Text(text);
  // The text's length counts only where it runs right or down. At (100, 50) with a width of 80,
  // direction 0 needs 190 x 60 and direction 1024 needs 110 x 140; the other two run back from the
  // base point and need just the margin.
  Grow_Extent(area, direction == 0 ? x + w + 10 : x + 10, direction == 1024 ? y + w + 10 : y + 10);
}

namespace {

// Kinds 2, 3, 4 and 14: a rectangle item growing the extent by 10 px.
View_Area_Item* Add_Rect_Item(View_Area* area, int kind, int x1, int y1, int x2, int y2) {
  // The corners may come in either order: x1 200 and x2 50 are stored as given, and the larger one
  // sets the extent at 210. The item is returned so that the caller can add what its kind needs.
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kind;
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  Grow_Extent(area, std::max(x1, x2) + 10, std::max(y1, y2) + 10);
  return item;
}

}  // namespace

void View_Area_Add_Line(int slot, int x1, int y1, int x2, int y2, int colour) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  Add_Rect_Item(area, kVaLine, x1, y1, x2, y2)->colour = colour;
}

void View_Area_Add_Bitmap(int slot, const char* name, int x1, int y1, int x2, int y2,
                          int transparent) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !name) return;
  View_Area_Item* item = Add_Rect_Item(area, kVaBitmap, x1, y1, x2, y2);
  // For a bitmap the colour field carries the transparent argument.
  item->colour = transparent;
  item->text = Copy_Text(name);
}

int View_Area_Add_Text_Box(int slot, const char* name, int x1, int y1, int x2, int y2, int colour) {
  // Checks the same conditions as View_Area_Add_Bitmap, which returns nothing, so that the result
  // tells whether an item was added.
  if (!View_Area_Record(slot) || !name) return 0;
  View_Area_Add_Bitmap(slot, name, x1, y1, x2, y2, colour);
  return 1;
}

void View_Area_Fix_Bitmap(int slot) {
  // For bitmaps aux is used only as this mark; it must be set right after the bitmap is added.
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaBitmap})) item->aux = 1;
}

void View_Area_Add_Icon(int slot, const void* image, int x1, int y1, int x2, int y2, int colour) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  View_Area_Item* item = Add_Rect_Item(area, kVaIcon, x1, y1, x2, y2);
  item->colour = colour;
  // Only the pointer is kept, so the image must stay valid as long as the item.
  item->image = image;
}

void View_Area_Add_Picture(int slot, int x, int y, const View_Area_Picture* picture, int colour) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !picture) return;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaPicture;
  item->colour = colour;
  item->x1 = x;
  item->y1 = y;
  // The far corner is the last pixel inside: width 32 at x 10 gives x2 41. The extent of x + width
  // + 9 is then 51, the usual 10 px beyond it. The size is read now, so a later change of the
  // picture's size does not reach the item.
  item->x2 = x + picture->width - 1;
  item->y2 = y + picture->height - 1;
  item->picture = picture;
  Grow_Extent(area, std::max(x + 10, x + picture->width + 9),
              std::max(y + 10, y + picture->height + 9));
}

void View_Area_Add_Custom_Item(int slot, int x1, int y1, int x2, int y2, void* data,
                               View_Area_Draw_Fn draw) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  View_Area_Item* item = Add_Rect_Item(area, kVaCustom, x1, y1, x2, y2);
  // The function and its data are stored as given; the data is never freed with the item.
  item->draw = draw;
  item->data = data;
}

void View_Area_Add_Frame(int slot, int x1, int y1, int x2, int y2, int colour) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaRectangle;
  item->colour = colour;
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  // A frame adds no 10 px margin, which is why it does not go through Add_Rect_Item.
  Grow_Extent(area, std::max(x1, x2), std::max(y1, y2));
}

// --- Controls -------------------------------------------------------------------

namespace {

// Shared by check boxes, text fields and radio buttons. A missing label counts as 0 px wide, so
// the extent then covers just the base point and the margin.
View_Area_Item* Add_Toggle(View_Area* area, int kind, int x, int y, const char* label, int font,
                           int colour, int32_t* value, int32_t* activity) {
  const int bold = (font & kVaBold) ? 1 : 0;
  font &= ~kVaBold;
  const int w = label ? Text_Width_In_Font(label, font) : 0;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kind;
  item->colour = colour;
  item->font = font;
  item->x1 = x;
  item->y1 = y;
  item->x2 = bold;
  item->value = value;
  item->activity = activity;
  item->text = Copy_Text(label);
  Grow_Extent(area, x + w + 10, y + 10);
  return item;
}

}  // namespace

void View_Area_Add_Check_Box(int slot, int x, int y, const char* label, int font, int colour,
                             int32_t* value, int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !value) return;
  Add_Toggle(area, kVaCheckBox, x, y, label, font, colour, value, activity);
}

int View_Area_Add_Text_Field(int slot, int x, int y, const char* text, int font, int colour,
                             int32_t* data, int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  // On failure y comes back unchanged, so a caller that stacks lines by the result leaves no gap
  // for a field that was not added.
  if (!area || !data) return y;
  View_Area_Item* item = Add_Toggle(area, kVaCheckBox, x, y, text, font, colour, data, activity);
  // The field is a check box apart from this mark, so the setters for check boxes work on it too.
  item->aux = kVaTextToggle;
  // The height must be read between these two calls, while the field's font is selected. With a
  // height of 14, a field at y 50 returns 67.
  Pop_RFont(item->font);
  const int below = y + RFONT_HEIGHT + 3;
  Push_RFont();
  return below;
}

void View_Area_Add_Choice_Field(int slot, int x, int y, const char* label, int font, int colour,
                                int own, int32_t* value, int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !value) return;
  View_Area_Item* item = Add_Toggle(area, kVaRadio, x, y, label, font, colour, value, activity);
  // Buttons given the same value pointer form a group; each is told apart by the number in aux,
  // which a click writes to that variable.
  item->aux = own;
}

void View_Area_Set_Toggle_Images(int slot, const void* on_image, const void* off_image) {
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaCheckBox, kVaRadio})) {
    // The images are borrowed. The off image goes into the field that icons use for their only
    // image.
    item->image_on = on_image;
    item->image = off_image;
  }
}

void View_Area_Add_Selectable_Text(int slot, int x, int y, const char* text, int font,
                                   int colour, int alignment, int highlight, int own,
                                   int32_t* selection) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !text || !selection) return;
  const int bold = (font & kVaBold) ? 1 : 0;
  font &= ~kVaBold;
  const int w = Text_Width_In_Font(text, font);
  if (alignment == 1) x -= w;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaSelectable;
  item->colour = colour;
  item->font = font;
  item->x1 = x;
  item->y1 = y;
  item->x2 = bold;
  item->extra = highlight;
  // The own value goes into object and the shared selection into target, the same pair that a
  // button uses for its value and target.
  item->object = own;
  item->target = selection;
  item->text = Copy_Text(text);
  Grow_Extent(area, x + w + 10, y + 10);
}

void View_Area_Add_Number_Field(int slot, int x, int y, double* number, const char* format,
                                int font, int colour, int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !number || !format) return;
  const int bold = (font & kVaBold) ? 1 : 0;
  // Number and text entry fields drop bit 0x1000 as well, which check boxes and plain texts keep:
  // font 4096 is stored as 0 here.
  font &= ~(kVaBold | 0x1000);
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaNumber;
  item->colour = colour;
  item->font = font;
  item->x1 = x;
  item->y1 = y;
  item->x2 = bold;
  item->activity = activity;
  item->number = number;
  item->text = Copy_Text(format);
  char zero[kNumberBuffer];
  Vuk_Snprintf(zero, sizeof zero, format, 0.0);
  // The length of a formatted zero is the field's width in characters: "%.2f" gives "0.00", so 4.
  // It does not follow the current value, which may be longer.
  item->aux = static_cast<int32_t>(std::strlen(zero));
  // The extent does use the current value, so number and text must be set in the item before this
  // line.
  const int w = Text_Width_In_Font(View_Area_Format_Number(*item).c_str(), font);
  Grow_Extent(area, x + w + 10, y + 10);
}

void View_Area_Add_Text_Entry(int slot, int x, int y, char* buffer, int font, int colour,
                              int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !buffer) return;
  const int bold = (font & kVaBold) ? 1 : 0;
  font &= ~(kVaBold | 0x1000);
  // The field's length is that of the text now in the buffer: "Pfahl" gives 5. A buffer has to be
  // filled to its full length before the call.
  const int length = static_cast<int>(std::strlen(buffer));
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaTextField;
  item->colour = colour;
  item->font = font;
  item->aux = length;
  item->x1 = x;
  item->y1 = y;
  item->x2 = bold;
  item->y2 = length;
  item->activity = activity;
  // The caller's buffer itself, not a copy, because editing must change it. This is why Free_Item
  // spares the text of this kind.
  item->text = buffer;
  Grow_Extent(area, x + Text_Width_In_Font(buffer, font) + 10, y + 10);
}

void View_Area_Set_Input_Width(int slot, int visible) {
  // The visible width cannot exceed the length in aux: with a length of 20, asking for 12 gives 12
  // and asking for 30 gives 20.
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaTextField}))
    item->y2 = std::min(visible, item->aux);
}

void View_Area_Set_Label(int slot, const char* label) {
  View_Area* area = View_Area_Record(slot);
  // Works for any kind of item, since Free_Item frees the label before it looks at the kind. A
  // NULL label takes the old one away.
  if (!area || !area->last_item) return;
  Tool_Free(&area->last_item->label);
  area->last_item->label = Copy_Text(label);
}

void View_Area_Set_Text_Copy(int slot, const char* text) {
  // Limited to these two kinds because others use text2 differently; in an image button it is the
  // hint.
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaNumber, kVaTextField})) {
    Tool_Free(&item->text2);
    item->text2 = Copy_Text(text);
  }
}

void View_Area_Add_List_Field(int slot, int x, int y, const View_Area_List_Entry* entries,
                              int font, int width_chars, int count, int32_t* index,
                              int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !entries || !index) return;
  // The caller's variable is corrected at once, before the list is ever shown, so the index points
  // to an entry whenever count is above 0.
  Clamp_Index(index, count);
  // The width is measured in font 0, whatever font the field is drawn in. With a cell of 9 px, a
  // width of 10 characters makes 90 px.
  Pop_RFont(0);
  const int cell = RFONT_SPACE + RFONT_WIDTH;
  Push_RFont();
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaStringList;
  // A list field keeps its width twice: in characters in colour and in pixels in aux.
  item->colour = width_chars;
  item->font = font & ~kVaBold;
  item->aux = width_chars * cell;
  item->x1 = x;
  item->y1 = y;
  item->x2 = (font & kVaBold) ? 1 : 0;
  item->extra = count;
  item->value = index;
  item->activity = activity;
  // The table is not copied, so it must live as long as the item; count, however, is fixed here.
  item->entries = entries;
  Grow_Extent(area, x + item->aux + 10, y + 10);
}

void View_Area_Add_Picture_List(int slot, int x, int y, const char* name, int entry_width,
                                int entry_height, int count, int caller_value, int32_t* index,
                                int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !name || !index) return;
  Clamp_Index(index, count);
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaPictureList;
  item->aux = caller_value;
  item->x1 = x;
  item->y1 = y;
  item->x2 = entry_width;
  item->y2 = entry_height;
  item->extra = count;
  item->value = index;
  item->activity = activity;
  item->text = Copy_Text(name);
  // The extra 31 and 16 px leave room around the entry: one of 40 x 30 at (10, 20) makes the
  // extent at least 81 x 66.
  Grow_Extent(area, x + entry_width + 31, y + entry_height + 16);
}

void View_Area_Set_Item_Callback(int slot, View_Area_Value_Fn fn) {
  // The type of the function chooses the overload: one taking a value fits these kinds, one taking
  // a number pointer fits number fields only. A mismatch with the last item changes nothing.
  if (View_Area_Item* item =
          Last_Of_Kind(slot, {kVaCheckBox, kVaRadio, kVaStringList, kVaPictureList}))
    item->change_value = fn;
}

void View_Area_Set_Item_Callback(int slot, View_Area_Number_Fn fn) {
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaNumber})) item->change_number = fn;
}

void View_Area_Add_Button(int slot, int x1, int y1, int x2, int y2, int value, int32_t* target) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaButton;
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  // This value is what a press writes to target, as 12 in a button made with the value 12.
  item->object = value;
  item->target = target;
  // The top counts, the bottom does not.
  Grow_Extent(area, x2 + 10, y1 + 10);
}

void View_Area_Set_Button_Cursor(int slot, int cursor) {
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaButton})) item->aux = cursor;
}

void View_Area_Set_Button_State(int slot, int state) {
  // The state sits above the low 8 bits, which hold the hint flags and are kept: 0x11 with state 2
  // becomes 0x211.
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaButton})) item->extra = (item->extra & 0xff) | (state << 8);
}

void View_Area_Set_Button_Hint(int slot, const char* hint, int font, int colour, int flag) {
  View_Area_Item* item = Last_Of_Kind(slot, {kVaButton});
  if (!item) return;
  // A button has no other text, so the hint uses that field, and an earlier hint is freed before
  // it is replaced.
  Tool_Free(&item->text);
  item->text = Copy_Text(hint);
  item->font = font & ~kVaBold;
  item->colour = colour;
  // The counterpart of View_Area_Set_Button_State: it replaces the low byte and keeps the state,
  // so the two calls may come in either order. Bold with flag 1 gives 17.
  item->extra = (item->extra & ~0xff) | ((font & kVaBold) ? 1 : 0) | (flag == 1 ? 16 : 0);
}

void View_Area_Add_Image_Button(int slot, int x, int y, int width, int height, const char* name,
                                int row_offset, int transparent, int cursor, const char* hint,
                                int result_value, int32_t* result_target, int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  if (!area || !name) return;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaImageButton;
  // Here colour holds the cursor, font the result value and value the result's target, so none of
  // them may be read in their usual sense.
  item->colour = cursor;
  item->font = result_value;
  item->aux = row_offset;
  item->x1 = x;
  item->y1 = y;
  // The far corner is x + width, without the 1 that pictures subtract: width 24 at x 100 gives
  // 124. The extent has no margin either.
  item->x2 = x + width;
  item->y2 = y + height;
  item->extra = transparent;
  item->value = result_target;
  item->activity = activity;
  item->text = Copy_Text(name);
  item->text2 = Copy_Text(hint);
  Grow_Extent(area, std::max(x, x + width), std::max(y, y + height));
}

void View_Area_Add_Text_Editor(int slot, int x1, int y1, int x2, int y2, char* buffer,
                               int max_length, int text_colour, int background, int frame,
                               int32_t* activity) {
  View_Area* area = View_Area_Record(slot);
  // A negative max_length is refused before anything is appended, so no half-made editor can get
  // into the list.
  if (!area || !buffer || max_length < 0) return;
  View_Area_Item* item = View_Area_Append_Item(area);
  item->kind = kVaTextEditor;
  item->colour = text_colour;
  item->aux = frame;
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  item->extra = background;
  item->activity = activity;
  item->text = buffer;
  auto* editor = new Text_Editor_State;
  // The capacity must match the number of pointers allocated on the next line, which start out
  // cleared.
  editor->line_capacity = kEditorLines;
  editor->line_starts =
      static_cast<char**>(Tool_Alloc_Cleared(static_cast<long>(kEditorLines * sizeof(char*))));
  editor->font = kEditorFont;
  editor->max_length = max_length;
  // Text already in the buffer is kept and counted, and the caret starts before its first
  // character.
  editor->current_length = static_cast<int32_t>(std::strlen(buffer));
  editor->text = buffer;
  editor->caret = buffer;
  // Item and editor point to each other, and Free_Item deletes both together.
  editor->item = item;
  item->editor = editor;
  Grow_Extent(area, x2 + 4, y2 + 4);
}

void View_Area_Set_Editor_Font(int slot, int font) {
  // The editor needs no check of its own, because View_Area_Add_Text_Editor attaches it before it
  // returns.
  if (View_Area_Item* item = Last_Of_Kind(slot, {kVaTextEditor})) item->editor->font = font;
}

// --- Markers --------------------------------------------------------------------

void View_Area_Add_Marker(int slot, int key) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  View_Area_Item* item = View_Area_Append_Item(area);
  // A marker draws nothing and leaves the extent alone; it only names a place in the list by its
  // key.
  item->kind = kVaMarker;
  item->aux = key;
}

void View_Area_Cut_At_Marker(int slot, int key) {
  View_Area* area = View_Area_Record(slot);
  if (!area) return;
  View_Area_Item* before = nullptr;
  // The walk keeps the item before the current one, since the list has no backward links. Only the
  // first marker with the key counts: A, marker 1, B, marker 2 cut at 1 leaves A. Without a match
  // the list stays as it is.
  for (View_Area_Item* item = area->first_item; item; before = item, item = item->next) {
    if (item->kind != kVaMarker || item->aux != key) continue;
    // The list is closed in front of the marker before the rest is freed, so the area never leads
    // to deleted items.
    if (before)
      before->next = nullptr;
    else
      area->first_item = nullptr;
    // When the marker was the first item, before is NULL and the area ends up empty at both ends,
    // as View_Area_Append_Item expects.
    area->last_item = before;
    // Frees the marker and everything after it. The extent keeps its size.
    Free_Chain(item);
    return;
  }
}
