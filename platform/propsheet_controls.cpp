// The controls a dialog adds to its property sheet: buttons, fields, lists,
// tabs, drawings, scrollable areas and tables, and their activity.
#include "platform/propsheet_internal.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukfmt.h"

using namespace propsheet_internal;

namespace {

// The rectangle between two corners given in either order.
void Span(Control* c, int x1, int y1, int x2, int y2) {
  // Sorting the corners here lets later code count on x1 <= x2 and y1 <= y2; the clamp in
  // Add_Register_to_PS needs that order. Corners (50, 10) and (20, 40) become x1 = 20, y1 = 10, x2
  // = 50, y2 = 40.
  c->x1 = std::min(x1, x2);
  c->y1 = std::min(y1, y2);
  c->x2 = std::max(x1, x2);
  c->y2 = std::max(y1, y2);
}

// A button showing a picture (a 16 x 12 blank without one) inside its frame.
void Place_Face(Control* c, int x, int y, const PS_Raster* face) {
  c->x1 = x;
  c->y1 = y;
  // The picture's own size plus a fixed margin: a picture 32 pixels wide placed at x = 100 ends at
  // 143, and without a picture the button ends at 127.
  c->x2 = x + (face ? face->width : 16) + 11;
  c->y2 = y + (face ? face->height : 12) + 9;
}

// A check or radio box of 14 pixels with its text beside it.
void Place_Box_With_Text(Control* c, int x, int y) {
  c->x1 = x;
  c->y1 = y;
  // The width depends on c->text, so callers store the text before they call this. A text 60
  // pixels wide makes the control 14 + 60 + 6 = 80 wide; without text just the box of 14 remains.
  c->x2 = x + 14 + (c->text.empty() ? 0 : Propsheet_Text_Width(c->text) + 6);
  c->y2 = y + 14;
}

}  // namespace

// --- Buttons ----------------------------------------------------------------

int Add_Single_Button_to_PS(int x, int y, int id, int activity, int style, const char* text,
                            int flags) {
  (void)style;
  (void)flags;
  // When no control can be had the function gives -1 instead of a handle, and the same holds for
  // the other functions here that add a control.
  Control* c = New_Control(PS_BUTTON, id, activity);
  if (!c) return -1;
  c->text = Propsheet_Show(text);
  c->back_colour = kTextFace;
  c->x1 = x;
  c->y1 = y;
  // Short texts still get a button of 40 pixels: a text 20 wide would need 36 and is raised to 40,
  // while one 60 wide gives 76.
  c->x2 = x + std::max(40, Propsheet_Text_Width(c->text) + 16);
  c->y2 = y + Field_Height() + 2;
  Redraw(*c);
  return c->handle;
}

int Add_Single_Button_to_PS(int x, int y, int id, int activity, int style, const PS_Raster* face,
                            int flags) {
  (void)style;
  (void)flags;
  Control* c = New_Control(PS_BUTTON, id, activity);
  if (!c) return -1;
  c->face = face;
  Place_Face(c, x, y, face);
  Redraw(*c);
  return c->handle;
}

int Add_Logical_Button_to_PS(int x, int y, int id, int activity, int* value, const char* text) {
  Control* c = New_Control(PS_LOGICAL, id, activity);
  if (!c) return -1;
  c->ivalue = value;
  c->text = Propsheet_Show(text);
  Place_Box_With_Text(c, x, y);
  Redraw(*c);
  return c->handle;
}

int Add_Logical_Button_to_PS(int x, int y, int id, int activity, int* value, const PS_Raster* on,
                             const PS_Raster* off) {
  Control* c = New_Control(PS_LOGICAL, id, activity);
  if (!c) return -1;
  c->ivalue = value;
  c->face = on;
  c->face_off = off;
  // The size comes from the "on" picture alone, so the "off" picture has no influence on the
  // control's rectangle.
  Place_Face(c, x, y, on);
  Redraw(*c);
  return c->handle;
}

int Add_Alternativ_Button_to_PS(int x, int y, int id, int activity, int* value, int own_value,
                                const char* text) {
  Control* c = New_Control(PS_ALTERNATIV, id, activity);
  if (!c) return -1;
  c->ivalue = value;
  // The button keeps its own number next to the pointer to the caller's variable, so several
  // buttons can be given the same variable with different numbers.
  c->own_value = own_value;
  c->text = Propsheet_Show(text);
  Place_Box_With_Text(c, x, y);
  Redraw(*c);
  return c->handle;
}

int Add_Alternativ_Button_to_PS(int x, int y, int id, int activity, int* value, int own_value,
                                const PS_Raster* face) {
  Control* c = New_Control(PS_ALTERNATIV, id, activity);
  if (!c) return -1;
  c->ivalue = value;
  c->own_value = own_value;
  c->face = face;
  Place_Face(c, x, y, face);
  Redraw(*c);
  return c->handle;
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int control, const char* text, int alignment) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  c->connected = Propsheet_Show(text);
  c->connected_align = alignment;
  // Shown at once like the control it belongs to, also before the sheet is
  // activated (activating draws only the scrollable areas).
  if (Find_Sheet(c->sheet)) Redraw(*c);
}

int Add_Help_to_PS(int x, int y, const char* help_key) {
  Control* c = New_Control(PS_HELP, 0, 1);
  if (!c) return -1;
  c->help_key = Propsheet_Show(help_key);
  c->x1 = x;
  c->y1 = y;
  // The same 27 by 21 that Place_Face gives a button without a picture: 16 + 11 and 12 + 9.
  c->x2 = x + 27;
  c->y2 = y + 21;
  Redraw(*c);
  return c->handle;
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int id) {
  Control* c = New_Control(PS_ESCAPE, id, activity);
  if (!c) return -1;
  // The corners may come in either order. Nothing is drawn for the area here, so adding it leaves
  // the picture on the sheet as it was.
  Span(c, x1, y1, x2, y2);
  return c->handle;
}

int Add_HTMLStyle_Button_to_PS(int x1, int y1, int x2, int y2, int id, const char* text) {
  const int h = Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, id);
  // A failed add gives -1, which must not be used as a handle. Without a text the area simply gets
  // no comment.
  if (h > 0 && text) Set_Comment_to_Button_PS(h, text);
  return h;
}

void Set_Escape_Area_to_MouseMoveEvent(int control) {
  if (Control* c = Propsheet_Find(control)) c->mouse_move = true;
}

void Resize_Escape_Area_of_PS(int control, int x1, int y1, int x2, int y2) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  // Just the stored rectangle changes; there is no redraw, so whatever was painted at the old
  // place stays on the screen.
  Span(c, x1, y1, x2, y2);
}

void Set_Comment_to_Button_PS(int control, const char* comment) {
  if (Control* c = Propsheet_Find(control)) c->comment = Propsheet_Show(comment);
}

void Set_TextStyle_of_Button_PS(int control, int text_colour, int back_colour) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  c->text_colour = text_colour;
  c->back_colour = back_colour;
  // Before the sheet is active the colours are merely stored. The setters further down that test
  // s->active in this way follow the same rule.
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

void Change_Action_State_PS(int control, int state) {
  if (Control* c = Propsheet_Find(control)) c->action_state = state;
}

void Snap_Colored_Layout_of_Single_Button(int control) {
  if (Control* c = Propsheet_Find(control)) c->snapped = true;
}

void Snap_Colored_Layout_of_Alternativ_Button(int control) {
  Control* c = Propsheet_Find(control);
  // Other kinds of control are left alone here, whereas the function for single buttons sets the
  // flag on whatever control the handle names.
  if (c && c->kind == PS_ALTERNATIV) c->snapped = true;
}

void Reset_Button_Frame(int control) {
  Control* c = Propsheet_Find(control);
  if (!c || c->activity == 0) return;
  // The guard lives until the function returns, so the flush at the end still happens under it.
  // The other drawing functions that use a guard rely on the same order.
  Draw_Guard guard;
  Edge(c->x1, c->y1, c->x2, c->y2, true, 2);
  pxFlsh();
}

void Move_Mouse_Cursor_to_Button_of_PS(int control) {
  // The cursor goes to the middle of the rectangle, rounded by integer division: x1 = 100 and x2 =
  // 143 give 121.
  if (Control* c = Propsheet_Find(control)) msStCu((c->x1 + c->x2) / 2, (c->y1 + c->y2) / 2);
}

int Create_SpecMouseLayout_Area_PS(int, int, int, int, int cursor) {
  // The rectangle is ignored and just the cursor is stored under a new number. Handles come from a
  // running counter that freeing does not turn back, so a freed handle is not given to the next
  // area.
  const int h = g_ps.next_mouse_area++;
  g_ps.mouse_areas[h] = cursor;
  return h;
}

void Free_SpecMouseLayout_Area_PS(int handle) { g_ps.mouse_areas.erase(handle); }

// --- Fields -----------------------------------------------------------------

int Add_Float_to_PS(int x, int y, int id, int activity, double* value, const char* format,
                    int width) {
  Control* c = New_Control(PS_FLOAT, id, activity);
  if (!c) return -1;
  c->dvalue = value;
  c->format = Propsheet_Show(format);
  // Without a usable width the field is measured by formatting 0.0, so c->format must be set
  // first. If that yields six characters the field is six cells wide; a caller expecting longer
  // numbers has to pass a width.
  c->width = width > 0 ? width : static_cast<int>(Vuk_Format(c->format.c_str(), 0.0).size());
  c->x1 = x;
  c->y1 = y;
  // box_x2 remembers the right edge of the field itself, while x2 may later be moved outward by
  // Add_SingleStep_to_Float.
  c->x2 = c->box_x2 = x + c->width * Cell_Width() + 8;
  c->y2 = y + Field_Height();
  Redraw(*c);
  return c->handle;
}

void Add_SingleStep_to_Float(int control, double step, double min, double max) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_FLOAT) return;
  c->has_step = true;
  c->step = step;
  // The limits may be given in either order; afterwards min <= max holds.
  c->min = std::min(min, max);
  c->max = std::max(min, max);
  // Counted from box_x2 and not from x2, so a second call that changes the step or the limits does
  // not widen the control by another 14 pixels.
  c->x2 = c->box_x2 + 14;
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

int Add_Text_to_PS(int x, int y, int id, int activity, char* buffer, int visible_length,
                   int max_length) {
  Control* c = New_Control(PS_TEXT, id, activity);
  if (!c) return -1;
  c->buffer = buffer;
  c->visible = std::max(1, visible_length);
  // max_len never drops below the visible length. With 20 visible characters a max_length of 0
  // gives 20, and 80 gives 80.
  c->max_len = std::max(c->visible, max_length);
  c->x1 = x;
  c->y1 = y;
  c->x2 = c->box_x2 = x + c->visible * Cell_Width() + 8;
  c->y2 = y + Field_Height();
  Redraw(*c);
  return c->handle;
}

void Set_Text_Button_to_ScrollMode(int control, int max_length) {
  Control* c = Propsheet_Find(control);
  // The same lower bound as when the field was added: the visible length stays fixed and the text
  // can at most scroll further than before.
  if (c && c->kind == PS_TEXT) c->max_len = std::max(c->visible, max_length);
}

int Add_Stringlist_to_PS(int x, int y, int style, int id, int width, int rows, int capacity,
                         int* index) {
  (void)style;
  (void)capacity;
  Control* c = New_Control(PS_STRINGLIST, id, 1);
  if (!c) return -1;
  // The pointer is kept and read again by Fill_Stringlist_of_PS, so the caller's variable must
  // live at least as long as the list is being filled. The capacity argument sets no limit on the
  // number of entries.
  c->ivalue = index;
  c->width = std::max(1, width);
  c->rows = std::max(1, rows);
  c->x1 = x;
  c->y1 = y;
  c->x2 = c->box_x2 = x + c->width * Cell_Width() + 8 + 16;
  c->y2 = y + Field_Height();
  Redraw(*c);
  return c->handle;
}

int Fill_Stringlist_of_PS(int control, int colour, const char* text) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST) return 0;
  // The entry goes to the end and the new count is returned, so its index is the result minus one.
  // With the caller's value at 2, the third entry brings the size to 3 and the list is drawn,
  // since 3 - 1 = 2. A result of 0 means the handle is not a list.
  c->entries.push_back(List_Entry{colour, Propsheet_Show(text)});
  // The list shows its value as soon as the entry that holds it is filled in,
  // also before the sheet is activated.
  const bool shown = c->ivalue && *c->ivalue == static_cast<int>(c->entries.size()) - 1;
  if (Sheet* s = Find_Sheet(c->sheet); s && (s->active || shown)) Redraw(*c);
  return static_cast<int>(c->entries.size());
}

int PS_Stringlist_Entry_Colour(int control, int index) {
  const Control* c = Propsheet_Find(control);
  // The index counts from 0, and -1 answers a wrong handle or an index outside the list, so a
  // caller should check for it before using the result as a colour.
  if (!c || c->kind != PS_STRINGLIST || index < 0 || index >= static_cast<int>(c->entries.size())) return -1;
  return c->entries[static_cast<size_t>(index)].colour;
}

void Truncate_Stringlist_of_PS(int control, int keep, int rows) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST) return;
  // A negative keep, or one not below the present count, leaves the entries as they are, so a
  // caller can change the rows alone. The caller's index variable is not touched when entries go.
  if (keep >= 0 && static_cast<size_t>(keep) < c->entries.size()) {
    c->entries.resize(static_cast<size_t>(keep));
    // Pictures and masks run parallel to the entries in a symbol list and have to be cut with
    // them. In a plain text list both are empty, and the size test keeps resize from filling them
    // with blanks.
    if (c->pictures.size() > c->entries.size()) {
      c->pictures.resize(c->entries.size());
      c->masks.resize(c->entries.size());
    }
  }
  if (rows > 0) c->rows = rows;
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

void Resize_Stringlist_of_PS(int, int) {}

int Add_Symbollist_to_PS(int x, int y, int id, int activity, int* index, int width, int height) {
  // A symbol list has the same kind as a string list, so the truncating, stepping and colour
  // functions accept its handle too.
  Control* c = New_Control(PS_STRINGLIST, id, activity);
  if (!c) return -1;
  c->ivalue = index;
  c->rows = 4;
  c->x1 = x;
  c->y1 = y;
  // Widths below 8 count as 8: a width of 4 gives 8 + 8 + 16 = 32 pixels in all.
  c->x2 = c->box_x2 = x + std::max(width, 8) + 8 + 16;
  c->y2 = y + std::max(height + 6, Field_Height());
  Redraw(*c);
  return c->handle;
}

int Fill_Symbollist_of_PS(int control, const PS_Raster* picture) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST || !picture) return 0;
  // One picture, one mask and one entry are added together, so the same index means the same
  // symbol in all three vectors. Adding to one of them alone would shift the later symbols against
  // each other.
  c->pictures.push_back(picture);
  c->masks.emplace_back(nullptr, 0);
  // A picture without a name is called by its position counted from 1, because the size is taken
  // after the picture was added: the first one becomes "1".
  const std::string name = picture->name ? picture->name : std::to_string(c->pictures.size());
  c->entries.push_back(List_Entry{kPropsheetText, Propsheet_Show(name.c_str())});
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
  return static_cast<int>(c->entries.size());
}

void Add_Colored_Mask_to_Symbollist_of_PS(int control, int entry, const PS_Raster* mask, int colour) {
  Control* c = Propsheet_Find(control);
  // The number of masks serves as the range check. It also turns away controls that are no symbol
  // list, whose masks are empty.
  if (!c || entry < 0 || entry >= static_cast<int>(c->masks.size())) return;
  c->masks[static_cast<size_t>(entry)] = {mask, colour};
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

void Add_SingleStep_to_Stringlist(int control) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST) return;
  c->single_step = true;
  // As with the float field, the 14 pixels are added to box_x2, so repeated calls give the same
  // width.
  c->x2 = c->box_x2 + 14;
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

int Add_Slide_Control_to_PS(int x, int y, int width, int id, int activity, double* value,
                            double min, double max, double step) {
  Control* c = New_Control(PS_SLIDE, id, activity);
  if (!c) return -1;
  c->dvalue = value;
  c->min = std::min(min, max);
  c->max = std::max(min, max);
  // A step of zero or less is stored as 0.0, which leaves one single value for "no step" whatever
  // the caller passed.
  c->step = step > 0 ? step : 0.0;
  c->x1 = x;
  c->y1 = y;
  // x2 and y2 are the last column and row: a width of 100 at x = 10 ends at 109. The lower limit
  // keeps the control at least one pixel wider than kThumbWidth.
  c->x2 = x + std::max(width, kThumbWidth + 1) - 1;
  c->y2 = y + kSlideHeight - 1;
  Redraw(*c);
  return c->handle;
}

// --- Tabs -------------------------------------------------------------------

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int tab_bottom) {
  Control* c = New_Control(PS_REGISTER, 0, 1);
  if (!c) return -1;
  Span(c, x1, y1, x2, y2);
  // A tab_bottom outside the register is pulled to its nearest edge. This must follow Span,
  // because std::clamp needs its lower bound not to exceed the upper one.
  c->tab_bottom = std::clamp(tab_bottom, c->y1, c->y2);
  Redraw(*c);
  return c->handle;
}

int Add_Member_to_Register(int reg, int id, int x1, int x2) {
  Control* r = Propsheet_Find(reg);
  if (!r || r->kind != PS_REGISTER) return -1;
  // These values are copied before New_Control, and r is not used after it, so nothing here
  // depends on the pointer staying valid while a control is added.
  const int ry1 = r->y1, tab = r->tab_bottom;
  // 0 stands for no selection yet, so the first member with an id other than 0 becomes the
  // selected one until Set_Selected_Register_Member changes it.
  if (r->selected == 0) r->selected = id;
  Control* c = New_Control(PS_MEMBER, id, 1);
  if (!c) return -1;
  c->reg = reg;
  c->x1 = std::min(x1, x2);
  c->x2 = std::max(x1, x2);
  c->y1 = ry1;
  c->y2 = tab;
  Redraw(*c);
  return c->handle;
}

void Set_Selected_Register_Member(int reg, int id) {
  Control* r = Propsheet_Find(reg);
  // Selecting the member that is already selected returns early, so the contents drawn on its page
  // are not cleared.
  if (!r || r->kind != PS_REGISTER || r->selected == id) return;
  r->selected = id;
  Clear_Register_Page(*r);
}

// --- Activity ---------------------------------------------------------------

void Change_Activity_PS(int control, int activity) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  c->activity = activity;
  Sheet* s = Find_Sheet(c->sheet);
  if (!s) return;
  // An area switched to 1 is drawn at once, whether or not its sheet is active. Other activity
  // values for an area go on to the general rule below.
  if (c->kind == PS_AREA && activity == 1) {
    Draw_Guard guard;
    Draw_Area(*c);
    pxFlsh();
    return;
  }
  // Sliders are redrawn even before the sheet is active, so that they can appear together with
  // their area; other kinds wait for the activation.
  if (s->active || c->kind == PS_VSLIDER || c->kind == PS_HSLIDER) Redraw(*c);
}

int ActivState_of_Button_PS(int control) {
  const Control* c = Propsheet_Find(control);
  // An unknown handle gives 0, the same answer as for a control that is switched off.
  return c ? c->activity : 0;
}

// --- Drawing on the sheet ---------------------------------------------------

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int style) {
  Draw_Funny_Colored_Text_to_PS(x, y, text, font, style, kPropsheetText);
}

void Draw_Funny_Colored_Text_to_PS(int x, int y, const char* text, int font, int style, int colour) {
  Funny_Text t{x, y, Propsheet_Show(text), font, style, colour};
  // The text is remembered in the topmost sheet, where Clear_Area_of_PS can find it again. Without
  // a sheet it is still drawn but not kept.
  if (Sheet* s = Top()) s->texts.push_back(t);
  Draw_Guard guard;
  Draw_Funny(t);
  pxFlsh();
}

void Clear_Area_of_PS(int x1, int y1, int x2, int y2) {
  Sheet* s = Top();
  if (!s) return;
  // A text belongs to the area if its anchor point lies inside, edges included: with x2 = 100 a
  // text at 100 is forgotten and one at 101 is kept. The corners are not sorted here, so the
  // smaller ones must come first.
  s->texts.erase(std::remove_if(s->texts.begin(), s->texts.end(),
                                [&](const Funny_Text& t) {
                                  return t.x >= x1 && t.x <= x2 && t.y >= y1 && t.y <= y2;
                                }),
                 s->texts.end());
  Draw_Guard guard;
  Propsheet_Fill(x1, y1, x2, y2, kBackground);
  // The fill also painted over the controls, so those whose upper left corner lies in the area are
  // drawn again. Controls with activity 0 are skipped and thereby vanish from the screen. One
  // flush then shows everything together.
  for (int h : s->controls) {
    Control* c = Propsheet_Find(h);
    if (c && c->activity != 0 && c->x1 >= x1 && c->x1 <= x2 && c->y1 >= y1 && c->y1 <= y2) Draw_Control(*c);
  }
  pxFlsh();
}

void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int style) {
  Draw_Guard guard;
  pxFgc(kPropsheetDark);
  pxLine(x1, y1, x2, y2);
  // Style 1 adds a light line beside the dark one to give a groove: below it for a horizontal
  // line, so y = 50 gets a light line at 51, and to the right for upright or slanted ones. Nothing
  // is stored in the sheet, so the line has to be drawn again after its place was cleared.
  if (style == 1) {
    pxFgc(kLight);
    if (y1 == y2)
      pxLine(x1, y1 + 1, x2, y2 + 1);
    else
      pxLine(x1 + 1, y1, x2 + 1, y2);
  }
  pxFlsh();
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int flag) {
  (void)flag;
  Draw_Guard guard;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Styles 1 and 2 fill the area and give it a thin edge; the rest draw just an edge of 2 and
  // leave the inside untouched. Styles 1 and 3 pass true to Edge, and a number other than 1 to 3
  // looks like 4.
  switch (style) {
    case 1:
    case 2:
      Propsheet_Fill(x1, y1, x2, y2, kPropsheetFace);
      Edge(x1, y1, x2, y2, style == 1, 1);
      break;
    default:
      Edge(x1, y1, x2, y2, style == 3, 2);
      break;
  }
  pxFlsh();
}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2) {
  Draw_Guard guard;
  // The fill must come first or it would cover the frame. The edge lies one pixel inside the
  // frame: for a box from 0 to 100 it runs from 1 to 99.
  Propsheet_Fill(x1, y1, x2, y2, kBackground);
  Propsheet_Frame(x1, y1, x2, y2, kPropsheetDark);
  Edge(x1 + 1, y1 + 1, x2 - 1, y2 - 1, true, 1);
  pxFlsh();
}

void Draw_Button_Picture_to_PS(int x, int y, const PS_Raster* face) {
  // A button of no sheet: drawn as the sheet draws its buttons, never kept
  // as a control.
  Control picture;
  picture.kind = PS_BUTTON;
  picture.face = face;
  picture.x1 = x;
  picture.y1 = y;
  // The same margins as in Place_Face; change both together, or the picture no longer has the size
  // of a real button.
  picture.x2 = x + (face ? face->width : 16) + 11;
  picture.y2 = y + (face ? face->height : 12) + 9;
  Draw_Control(picture);
  pxFlsh();
}

// --- Scrollable areas -------------------------------------------------------

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int extent_w, int extent_h,
                              int step_x, int step_y, PS_Area_Draw_Fct draw, void* data,
                              int frame) {
  Control* c = New_Control(PS_AREA, 0, 1);
  if (!c) return -1;
  Span(c, x1, y1, x2, y2);
  // Negative extents count as 0, and steps that are not positive become 10, so scrolling by a step
  // always moves. The area is not drawn here, and its draw function is not called yet.
  c->extent_w = std::max(0, extent_w);
  c->extent_h = std::max(0, extent_h);
  c->step_x = step_x > 0 ? step_x : 10;
  c->step_y = step_y > 0 ? step_y : 10;
  c->draw = draw;
  c->data = data;
  c->frame = frame;
  return c->handle;
}

namespace {

int Add_Slider(int area, bool vertical, int activity) {
  Control* a = Propsheet_Find(area);
  if (!a || a->kind != PS_AREA) return -1;
  // The area's edges are copied before New_Control, and the area is looked up afresh afterwards,
  // so no pointer from before the call is used after it.
  const int ax1 = a->x1, ay1 = a->y1, ax2 = a->x2, ay2 = a->y2, handle = a->handle;
  Control* c = New_Control(vertical ? PS_VSLIDER : PS_HSLIDER, 0, activity);
  if (!c) return -1;
  c->area = handle;
  if (vertical) {
    // The slider lies outside the area, from 3 pixels beyond its edge, and is as long as that
    // side. Reshape_Scrollable_Area_PS repeats these sums and must be kept in step.
    c->x1 = ax2 + 3;
    c->x2 = ax2 + kSliderDepth;
    c->y1 = ay1;
    c->y2 = ay2;
  } else {
    c->x1 = ax1;
    c->x2 = ax2;
    c->y1 = ay2 + 3;
    c->y2 = ay2 + kSliderDepth;
  }
  const int h = c->handle;
  // Slider and area know each other by handle: the slider needs its area, and the area finds its
  // sliders when it is reshaped or refreshed. A second slider in the same direction takes the
  // place of the first in this link.
  Control* again = Propsheet_Find(area);
  (vertical ? again->vslider : again->hslider) = h;
  return h;
}

}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int activity, int) {
  return Add_Slider(area, true, activity);
}

int Add_HSlider_to_Scrollable_Area(int area, int, int, int activity, int) {
  return Add_Slider(area, false, activity);
}

void Set_VSlider_Speed(int, double, double) {}
void Set_HSlider_Speed(int, double, double) {}

void Set_Scrollable_Area_PS(int area, int x, int y) {
  Control* a = Propsheet_Find(area);
  if (!a || a->kind != PS_AREA) return;
  // The furthest position is the extent less the visible size: 500 wide content in an area of 200
  // scrolls up to 300. Content smaller than the area stays at 0. The position is just stored;
  // Refresh_Scrollable_Area_PS makes it visible.
  a->scroll_x = std::clamp(x, 0, std::max(0, a->extent_w - (a->x2 - a->x1)));
  a->scroll_y = std::clamp(y, 0, std::max(0, a->extent_h - (a->y2 - a->y1)));
}

void Inquire_Scrollable_Area_PS(int area, int* x, int* y) {
  const Control* a = Propsheet_Find(area);
  // For a handle that is no area the outputs stay unwritten, so callers should give them a value
  // beforehand. Either pointer may be null if that direction is not wanted.
  if (!a || a->kind != PS_AREA) return;
  if (x) *x = a->scroll_x;
  if (y) *y = a->scroll_y;
}

void Resize_Origin_of_Scrollable_Area_PS(int area, int extent_w, int extent_h) {
  Control* a = Propsheet_Find(area);
  if (!a || a->kind != PS_AREA) return;
  a->extent_w = std::max(0, extent_w);
  a->extent_h = std::max(0, extent_h);
  // Setting the present position again pulls it back into the new range: if the extent shrinks
  // from 500 to 250 in an area of 200, a position of 300 becomes 50.
  Set_Scrollable_Area_PS(area, a->scroll_x, a->scroll_y);
}

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
  Control* a = Propsheet_Find(area);
  if (!a || a->kind != PS_AREA) return;
  a->x1 = std::min(x1, x2);
  a->y1 = std::min(y1, y2);
  a->x2 = std::max(x1, x2);
  a->y2 = std::max(y1, y2);
  const int vs = a->vslider, hs = a->hslider;
  const int ax1 = a->x1, ay1 = a->y1, ax2 = a->x2, ay2 = a->y2;
  // The visible size has changed, so the old scroll position may now lie too far out and is
  // limited again.
  Set_Scrollable_Area_PS(area, a->scroll_x, a->scroll_y);
  // Each slider found is moved to the new edge while its other fields keep their values. This
  // comes before the refresh, which draws the sliders at their stored places.
  if (Control* v = Propsheet_Find(vs))
    *v = [&] {
      Control c = *v;
      c.x1 = ax2 + 3, c.x2 = ax2 + kSliderDepth, c.y1 = ay1, c.y2 = ay2;
      return c;
    }();
  if (Control* h = Propsheet_Find(hs))
    *h = [&] {
      Control c = *h;
      c.x1 = ax1, c.x2 = ax2, c.y1 = ay2 + 3, c.y2 = ay2 + kSliderDepth;
      return c;
    }();
  Refresh_Scrollable_Area_PS(area);
}

void Refresh_Scrollable_Area_PS(int area) {
  Control* a = Propsheet_Find(area);
  // An area with activity 0 is not drawn, and neither are its sliders, even if they are active
  // themselves.
  if (!a || a->kind != PS_AREA || a->activity == 0) return;
  Draw_Guard guard;
  Draw_Area(*a);
  if (Control* v = Propsheet_Find(a->vslider)) Draw_Control(*v);
  if (Control* h = Propsheet_Find(a->hslider)) Draw_Control(*h);
  pxFlsh();
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
  if (Control* a = Propsheet_Find(area); a && a->kind == PS_AREA) a->frame = flag;
}

// --- Tables -----------------------------------------------------------------

int Add_Tabel_to_PS(int x, int y, int visible_rows, int max_rows) {
  Control* c = New_Control(PS_TABEL, 0, 1);
  if (!c) return -1;
  c->rows = std::max(1, visible_rows);
  c->max_rows = max_rows;
  c->x1 = x;
  c->y1 = y;
  // The table starts with no width; Add_Column widens it as columns arrive. Nothing is drawn yet,
  // so the columns can be set up first.
  c->x2 = x;
  c->y2 = y + c->rows * c->row_height;
  return c->handle;
}

namespace {

Control* Table(int table) {
  Control* t = Propsheet_Find(table);
  return t && t->kind == PS_TABEL ? t : nullptr;
}

Column* Column_Of(int table, int column) {
  Control* t = Table(table);
  // The pointer returned leads into the column vector, so it must not be kept while another column
  // is added, which can move the elements.
  if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return nullptr;
  return &t->columns[static_cast<size_t>(column)];
}

int Add_Column(Control* t, Column col) {
  t->columns.push_back(std::move(col));
  const Column& c = t->columns.back();
  // The first column replaces the left edge given with the table, and later ones can just move it
  // further left. A table at x = 10 whose first column is at 30 starts at 30.
  t->x1 = std::min(t->columns.size() == 1 ? c.x : t->x1, c.x);
  t->x2 = std::max(t->x2, c.x + Column_Width(c));
  // Rows that already exist need a cell for the new column before the loop below writes to back();
  // without it the default would land in the column before.
  Fit_Rows(*t);
  for (Row& r : t->table_rows) {
    r.numbers.back() = c.default_value;
    r.texts.back() = c.default_text;
  }
  return static_cast<int>(t->columns.size()) - 1;
}

}  // namespace

int Add_Doub_Column_to_Tabel(int table, int x, const char* format, int width,
                             double default_value) {
  Control* t = Table(table);
  if (!t) return -1;
  Column col;
  col.x = x;
  col.format = Propsheet_Show(format);
  col.width = std::max(1, width);
  col.default_value = default_value;
  return Add_Column(t, col);
}

int Add_Text_Column_to_Tabel(int table, int x, int width) {
  Control* t = Table(table);
  if (!t) return -1;
  Column col;
  col.x = x;
  col.is_text = true;
  col.width = std::max(1, width);
  return Add_Column(t, col);
}

void Connect_SelectMenue_to_TabelColumn(int table, int column, const char* const* texts, int n) {
  Column* c = Column_Of(table, column);
  if (!c) return;
  // Earlier choices are replaced, not extended. Passing null texts or a count of 0 therefore
  // removes the menu's entries.
  c->choices.clear();
  for (int i = 0; texts && i < n; ++i) c->choices.push_back(Propsheet_Show(texts[i]));
}

int Check_SelectMenue_Text(int table, int column, const char* text) {
  const Column* c = Column_Of(table, column);
  if (!c || !text) return 0;
  return std::find(c->choices.begin(), c->choices.end(), text) != c->choices.end() ? 1 : 0;
}

int SelectMenue_Text_Index(int table, int column, int row) {
  Control* t = Table(table);
  const Column* c = Column_Of(table, column);
  // Column_Of finds the table itself, so a column that was found means t is not null either. The
  // other functions that check just the column rely on this too.
  if (!c || row < 0 || row >= static_cast<int>(t->table_rows.size())) return -1;
  const std::string& text =
      t->table_rows[static_cast<size_t>(row)].texts[static_cast<size_t>(column)];
  auto it = std::find(c->choices.begin(), c->choices.end(), text);
  // -1 also answers a cell whose text is none of the choices. If a choice occurs twice, the first
  // index is given.
  return it == c->choices.end() ? -1 : static_cast<int>(it - c->choices.begin());
}

void Set_Text_Column_Defaultstring(int table, int column, const char* text) {
  // Cells already in the column keep their text; just the stored default is replaced.
  if (Column* c = Column_Of(table, column)) c->default_text = Propsheet_Show(text);
}

void Fill_Doub_Column_of_Tabel(int table, int column, const double* values, int n) {
  Control* t = Table(table);
  if (!Column_Of(table, column) || !values) return;
  while (static_cast<int>(t->table_rows.size()) < n) t->table_rows.push_back(New_Row(*t));
  // The table has been extended to at least n rows but is never shortened: filling 2 values into 3
  // rows leaves the third as it was. Nothing is redrawn, so a caller fills all columns and then
  // shows them with Re_Check_Tabel.
  for (int i = 0; i < n; ++i)
    t->table_rows[static_cast<size_t>(i)].numbers[static_cast<size_t>(column)] = values[i];
}

void Fill_Text_Column_of_Tabel(int table, int column, const char* const* texts, int n) {
  Control* t = Table(table);
  if (!Column_Of(table, column) || !texts) return;
  while (static_cast<int>(t->table_rows.size()) < n) t->table_rows.push_back(New_Row(*t));
  for (int i = 0; i < n; ++i)
    t->table_rows[static_cast<size_t>(i)].texts[static_cast<size_t>(column)] = Propsheet_Show(texts[i]);
}

int Get_Doub_Column_of_Tabel(int table, int column, double* values, int max) {
  Control* t = Table(table);
  if (!Column_Of(table, column)) return 0;
  const int n = static_cast<int>(t->table_rows.size());
  // At most max values are written, yet the full row count is returned: 12 rows with max = 10
  // write 10 values and return 12. With null values the call just asks for the count.
  for (int i = 0; values && i < n && i < max; ++i)
    values[i] = t->table_rows[static_cast<size_t>(i)].numbers[static_cast<size_t>(column)];
  return n;
}

int Get_Text_Column_of_Tabel(int table, int column, char* const* texts, int size, int max) {
  Control* t = Table(table);
  if (!Column_Of(table, column)) return 0;
  const int n = static_cast<int>(t->table_rows.size());
  // The test for size > 0 is needed before size - 1 is turned into an unsigned number below, where
  // -1 would become a huge length.
  for (int i = 0; texts && size > 0 && i < n && i < max; ++i) {
    if (!texts[i]) continue;
    const std::string& s = t->table_rows[static_cast<size_t>(i)].texts[static_cast<size_t>(column)];
    // One byte is held back for the closing zero: a buffer of 8 takes up to 7 bytes, and longer
    // texts are cut.
    const size_t len = std::min(s.size(), static_cast<size_t>(size - 1));
    std::memcpy(texts[i], s.data(), len);
    texts[i][len] = '\0';
  }
  return n;
}

void ReSet_Doub_Column_of_Tabel(int table, int column) {
  Control* t = Table(table);
  const Column* c = Column_Of(table, column);
  if (!c) return;
  for (Row& r : t->table_rows) r.numbers[static_cast<size_t>(column)] = c->default_value;
}

int Inquire_Tabel_Length(int table) {
  const Control* t = Table(table);
  return t ? static_cast<int>(t->table_rows.size()) : 0;
}

int Inquire_Tabel_Scroll(int table) {
  const Control* t = Table(table);
  return t ? t->table_scroll : 0;
}

void Re_Check_Tabel(int table) {
  Control* t = Table(table);
  if (!t) return;
  // A table that was switched off is turned on, while other activity values are kept. The redraw
  // follows without asking whether the sheet is active.
  if (t->activity == 0) t->activity = 1;
  Redraw(*t);
}

void Set_Activity_of_Tabel(int table, int activity) {
  Control* t = Table(table);
  if (!t) return;
  t->activity = activity;
  if (Sheet* s = Find_Sheet(t->sheet); s && s->active) Redraw(*t);
}

void Set_Tabel_Polling_InfoFunc(int table, void (*fn)(PS_Tabel_Poll* poll)) {
  if (Control* t = Table(table)) t->poll = fn;
}

void Set_Tabel_Column_Activity(int table, int column, int activity) {
  Column* c = Column_Of(table, column);
  // An unchanged activity returns early and so saves redrawing the whole table.
  if (!c || c->activity == activity) return;
  c->activity = activity;
  Control* t = Table(table);
  if (Sheet* s = Find_Sheet(t->sheet); s && s->active) Redraw(*t);
}

void Set_Column_Deactiv_Color(int table, int column, int colour) {
  if (Column* c = Column_Of(table, column)) c->inactive_colour = colour;
}

void Set_Tabel_Column_ReturnCode(int table, int column, int id) {
  if (Column* c = Column_Of(table, column)) c->return_id = id;
}

void Destroy_Tabel_Contents(int table) {
  Control* t = Table(table);
  if (!t) return;
  // Just the rows go; the columns with their formats, defaults and choices stay for the next
  // filling. The scroll position returns to 0 because the row it named no longer exists.
  t->table_rows.clear();
  t->table_scroll = 0;
  if (Sheet* s = Find_Sheet(t->sheet); s && s->active) Redraw(*t);
}

void Set_Tabel_Scroll(int table, int first_row) {
  Control* t = Table(table);
  if (!t) return;
  // The extra 1 lets the table scroll to one empty line after the last row: 20 rows with 8 visible
  // allow a first row of 13, which shows rows 13 to 19 and the empty line. With fewer rows than
  // fit, the limit is 0.
  const int top = std::max(0, static_cast<int>(t->table_rows.size()) + 1 - t->rows);
  t->table_scroll = std::clamp(first_row, 0, top);
  if (Sheet* s = Find_Sheet(t->sheet); s && s->active) Redraw(*t);
}
