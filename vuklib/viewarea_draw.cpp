/*
 * Paints the display list of a view area onto the screen. The sheet enters through
 * View_Area_Draw_Callback and the toolkit through View_Area_Redraw; both end in
 * View_Area_Draw_Items, which clips to the area, fills the background and passes the items in list
 * order to Draw_Item, so later items cover earlier ones. Draw_Item picks a helper by kind, and the
 * item's general fields such as x2, y2, aux and extra mean something different for each kind.
 * Screen_Frame turns content coordinates into screen coordinates for the helpers. The grey, black
 * and white indices are shared state that must be looked up before an item is drawn.
 */
#include "vuklib/viewarea_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_platform.h"

namespace {

struct Viewarea_Draw_Draw_State {
  bool colours_known = false;
  int grey = 0, black = 0, white = 0;

  // Dropping the known flag together with the indices makes the next draw look the colours up
  // again.
  void Reset() { *this = Viewarea_Draw_Draw_State{}; }
};

Viewarea_Draw_Draw_State g_viewarea_draw_draw;
const int kViewareaDrawRegistered = Register_State_Reset([] { g_viewarea_draw_draw.Reset(); });

// Installed once by the text editor; not process state to reset.
View_Area_Editor_Draw_Fn g_editor_drawer = nullptr;

// Built-in masks, 16 pixels (2 bytes) a row.
constexpr unsigned char kCheckOn[] = {0xFF, 0xF8, 0xFF, 0xF8, 0xC0, 0x18, 0xC0, 0x58, 0xC0,
                                      0xD8, 0xD1, 0xD8, 0xDB, 0x98, 0xDF, 0x18, 0xCE, 0x18,
                                      0xC4, 0x18, 0xC0, 0x18, 0xFF, 0xF8, 0xFF, 0xF8};
constexpr unsigned char kCheckOff[] = {0xFF, 0xF8, 0xFF, 0xF8, 0xC0, 0x18, 0xC0, 0x18, 0xC0,
                                       0x18, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18,
                                       0xC0, 0x18, 0xC0, 0x18, 0xFF, 0xF8, 0xFF, 0xF8};
constexpr unsigned char kRadioOn[] = {0x0F, 0x00, 0x3F, 0xC0, 0x70, 0xE0, 0x60, 0x60,
                                      0xC6, 0x30, 0xCF, 0x30, 0xCF, 0x30, 0xC6, 0x30,
                                      0x60, 0x60, 0x70, 0xE0, 0x3F, 0xC0, 0x0F, 0x00};
constexpr unsigned char kRadioOff[] = {0x0F, 0x00, 0x3F, 0xC0, 0x70, 0xE0, 0x60, 0x60,
                                       0xC0, 0x30, 0xC0, 0x30, 0xC0, 0x30, 0xC0, 0x30,
                                       0x60, 0x60, 0x70, 0xE0, 0x3F, 0xC0, 0x0F, 0x00};
constexpr unsigned char kArrowBox[] = {0xFF, 0xF8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x80,
                                       0x08, 0xBF, 0xE8, 0x9F, 0xC8, 0x8F, 0x88, 0x87, 0x08,
                                       0x82, 0x08, 0x80, 0x08, 0x80, 0x08, 0xFF, 0xF8};

// The helpers read the cached indices without a check of their own, so this runs at the start of
// View_Area_Draw_Items.
void Viewarea_Draw_Look_Up_Colours() {
  (void)kViewareaDrawRegistered;
  if (g_viewarea_draw_draw.colours_known) return;
  g_viewarea_draw_draw.grey = Nearest_Color_Index(190, 190, 190);
  g_viewarea_draw_draw.black = Nearest_Color_Index(0, 0, 0);
  g_viewarea_draw_draw.white = Nearest_Color_Index(255, 255, 255);
  g_viewarea_draw_draw.colours_known = true;
}

// A missing activity flag counts as active.
bool Viewarea_Draw_Is_Active(const View_Area_Item& item) { return !item.activity || *item.activity != 0; }

// An odd width gains one pixel: 13 becomes 14, and 14 stays 14.
int Round_Up_Even(int w) { return w + (w & 1); }

// Both rectangles with their corners in any order overlap.
bool Overlaps(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 <= right && x2 >= left && y1 <= bottom && y2 >= top;
}

// The text and, for bold, again one pixel to the right.
void Text_Bold(int x, int y, const char* text, int bold, int length = -1) {
  pxText(x, y, text, length);
  if (bold) pxText(x + 1, y, text, length);
}


// The tables hold 2 bytes a row, so the box has to match the table's length with both end rows
// counted: y - 10 to y + 2 is 13 rows and needs 26 bytes, y - 10 to y + 1 is 12 rows and needs 24.
void Viewarea_Draw_Mask(int x1, int y1, int x2, int y2, const unsigned char* bits) { pxMask(x1, y1, x2, y2, bits, 2); }

// Colour indices cannot be averaged themselves, so both are turned into red, green and blue,
// mixed, and matched to the nearest colour again. A background part of 200 and a colour part of 0
// give 130 at share 0.35 and 180 at share 0.1.
int Blend(int background, int colour, double share) {
  int br = 0, bg = 0, bb = 0, r = 0, g = 0, b = 0;
  pxQCR(background, &br, &bg, &bb);
  pxQCR(colour, &r, &g, &b);
  auto mix = [share](int back, int front) {
    return static_cast<int>(std::lround(back * (1.0 - share) + front * share));
  };
  return Nearest_RGB_Color(mix(br, r), mix(bg, g), mix(bb, b));
}

// With left = 100 and a scroll position of 30, content x = 50 lands on screen x = 120. Content at
// the scroll position itself lands on the area's corner.
struct Screen_Frame {
  int sx, sy;  // scroll position
  int left, top, right, bottom;
  int X(int x) const { return left + x - sx; }
  int Y(int y) const { return top + y - sy; }
};

void Draw_Text_Item(const View_Area_Item& it, const Screen_Frame& f, const View_Area& area) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  // The text stands mostly above y, so one whose y is up to 12 pixels below the bottom edge can
  // still show its upper part. The left side is not tested, as that would need the text's width.
  // This return comes before Pop_RFont, which must stay paired with the Push_RFont at the end.
  if (y < f.top || y > f.bottom + 12 || x > f.right) return;
  Pop_RFont(it.font);
  // Here x2 is a style and not a corner: 1 is bold, 2 and 3 put a paler copy one pixel to the
  // right. The copy is drawn first so that the real text covers it.
  if (it.x2 == 2 || it.x2 == 3) {
    pxFgc(Blend(area.background, it.colour, it.x2 == 2 ? 0.35 : 0.1));
    pxText(x + 1, y, it.text, -1);
  }
  pxFgc(it.colour);
  Text_Bold(x, y, it.text, it.x2 == 1);
  Push_RFont();
}

void Draw_Rotated_Text(const View_Area_Item& it, const Screen_Frame& f) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  const int length = static_cast<int>(std::strlen(it.text));
  Pop_RFont(it.font);
  pxFgc(it.colour);
  // y2 carries the direction flag for pxBTxt, and the box is a single point because the text is
  // placed from there. Clipping is left to the area set in View_Area_Draw_Items.
  pxBTxt(x, y, x, y, it.text, length, it.y2);
  if (it.x2) {
    // Bold goes one pixel on in the writing direction.
    int bx = x, by = y;
    // The second pass shifts along the text: with flag 1024 at 40,60 it is drawn at 40,61, with
    // flag 256 at 40,59.
    if (it.y2 == 512)
      bx = x - 1;
    else if (it.y2 == 1024)
      by = y + 1;
    else if (it.y2 == 256)
      by = y - 1;
    else
      bx = x + 1;
    pxBTxt(bx, by, bx, by, it.text, length, it.y2);
  }
  Push_RFont();
}

void Draw_Toggle(const View_Area_Item& it, const Screen_Frame& f) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  Pop_RFont(it.font);
  pxFgc(Viewarea_Draw_Is_Active(it) ? it.colour : g_viewarea_draw_draw.grey);
  if (it.text) Text_Bold(x, y, it.text, it.x2);
  // Radio items that share one value variable exclude each other: with the value at 3, only an
  // item whose aux is 3 shows as on. A check box is on for anything but 0. The value pointer must
  // be set for both kinds.
  const bool on = it.kind == kVaCheckBox ? *it.value != 0 : *it.value == it.aux;
  // The image is chosen per state, so an item with an image for one state only falls back to the
  // built-in mask in the other.
  const void* image = on ? it.image_on : it.image;
  if (it.kind == kVaCheckBox && it.aux == kVaTextToggle) {
    // A text toggle: the text alone.
  } else if (image) {
    viewarea_internal::Draw_Tree_Image(image, x - 13, y - 3, it.colour);
  } else if (it.kind == kVaCheckBox) {
    Viewarea_Draw_Mask(x - 20, y - 10, x - 8, y + 2, on ? kCheckOn : kCheckOff);
  } else {
    Viewarea_Draw_Mask(x - 20, y - 10, x - 9, y + 1, on ? kRadioOn : kRadioOff);
  }
  Push_RFont();
}

void Draw_Selectable(const View_Area_Item& it, const Screen_Frame& f) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  Pop_RFont(it.font);
  // The item is highlighted when the shared target holds its object; without a target it is not.
  // The bar in colour extra is painted before the text, which would otherwise be covered.
  if (it.target && *it.target == it.object) {
    const int w = Text_Width_Pixels(it.text);
    pxFgc(it.extra);
    pxRect(x - 2, y - 10, x + w + 4, y + 2);
  }
  pxFgc(it.colour);
  Text_Bold(x, y, it.text, it.x2);
  Push_RFont();
}

void Draw_Field(const View_Area_Item& it, const Screen_Frame& f) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  Pop_RFont(it.font);
  std::string shown;
  if (it.kind == kVaNumber) {
    shown = View_Area_Format_Number(it);
    // aux limits a number and y2 limits a text, counted in bytes. With a limit of 5, "123456" is
    // shown as "12345"; a negative limit gives an empty field.
    if (static_cast<int>(shown.size()) > it.aux) shown.resize(std::max(0, it.aux));
  } else {
    shown = it.text;
    if (static_cast<int>(shown.size()) > it.y2) shown.resize(std::max(0, it.y2));
  }
  // Measured after the cut, so the box and frame fit the text that is shown and change size with
  // it.
  const int w = Round_Up_Even(Text_Width_Pixels(shown.c_str()));
  const bool active = Viewarea_Draw_Is_Active(it);
  if (active) {
    pxFgc(g_viewarea_draw_draw.white);
    pxRect(x - 6, y - 13, x + w + 6, y + 5);
  }
  pxFgc(it.colour);
  // An inactive field can show text2 in its place, in a font of its own, while the frame keeps the
  // width of the normal content. The inner font pair is nested in the outer one and must be closed
  // before it.
  if (!active && it.text2) {
    Pop_RFont(0x1000);
    Text_Bold(x, y, it.text2, it.x2);
    Push_RFont();
  } else {
    Text_Bold(x, y, shown.c_str(), it.x2);
  }
  pxFgc(active ? g_viewarea_draw_draw.black : g_viewarea_draw_draw.grey);
  Dotted_Frame(x - 7, y - 13, x + w + 7, y + 5);
  Push_RFont();
}

void Draw_String_List_Field(const View_Area_Item& it, const Screen_Frame& f) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  Pop_RFont(it.font);
  // The width is fixed by aux and not by the chosen entry. An aux of 81 gives w = 82, a white box
  // up to x + 106 and the arrow from x + 92 to x + 104.
  const int w = Round_Up_Even(it.aux);
  const bool active = Viewarea_Draw_Is_Active(it);
  if (active) {
    pxFgc(g_viewarea_draw_draw.white);
    pxRect(x - 6, y - 13, x + w + 24, y + 5);
  }
  const int index = it.value ? *it.value : -1;
  // No value pointer, an index outside the entries or an entry without text leaves the field
  // empty, but the frame and arrow are still drawn.
  if (index >= 0 && index < it.extra && it.entries[index].text) {
    int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    // A long entry would run into the arrow, so the clip is narrowed for the text. Where the field
    // reaches the area's right edge or beyond, the existing clip already ends there. The minimum
    // keeps the clip from growing, and the old one must be back before the arrow is drawn.
    const bool cut = x + w + 6 < f.right;
    if (cut) {
      pxQVwp(&cx1, &cy1, &cx2, &cy2);
      pxView(cx1, cy1, std::min(cx2, x + w + 6), cy2);
    }
    pxFgc(it.entries[index].colour);
    Text_Bold(x, y, it.entries[index].text, it.x2);
    if (cut) pxView(cx1, cy1, cx2, cy2);
  }
  const int frame = active ? g_viewarea_draw_draw.black : g_viewarea_draw_draw.grey;
  pxFgc(frame);
  Dotted_Frame(x - 7, y - 13, x + w + 25, y + 5);
  pxFgc(frame);
  Viewarea_Draw_Mask(x + w + 10, y - 10, x + w + 22, y + 2, kArrowBox);
  Push_RFont();
}

void Draw_Picture_List_Field(const View_Area_Item& it, const Screen_Frame& f) {
  const int x = f.X(it.x1), y = f.Y(it.y1);
  const int ew = it.x2, eh = it.y2;
  const int W = Round_Up_Even(ew + 20), H = Round_Up_Even(eh + 5);
  // x2 and y2 are the picture's size here, so the overlap test uses the box computed from them.
  if (!Overlaps(x, y, x + W, y + H, f.left, f.top, f.right, f.bottom)) return;
  const bool active = Viewarea_Draw_Is_Active(it);
  if (active) {
    pxFgc(g_viewarea_draw_draw.white);
    pxRect(x, y, x + W, y + H);
  }
  const int frame = active ? g_viewarea_draw_draw.black : g_viewarea_draw_draw.grey;
  pxFgc(frame);
  Dotted_Frame(x, y, x + W, y + H);
  pxFgc(frame);
  Viewarea_Draw_Mask(x + W - 15, y + 3, x + W - 3, y + 15, kArrowBox);
  const int index = it.value ? *it.value : 0;
  const int column = active ? 0 : 1;
  int r = 0, g = 0, b = 0;
  pxQCR(g_viewarea_draw_draw.white, &r, &g, &b);
  // The picture file is a grid with one row per choice, active pictures in column 0 and inactive
  // ones in column 1. For pictures of 32 x 16, index 2 and an inactive field, the source is 32,32
  // to 63,47 and the target x + 3 to x + 34, which stays clear of the arrow starting at x + 37.
  pxDrawPartialTransparentDIB(it.text, column * ew, index * eh, column * ew + ew - 1,
                              index * eh + eh - 1, x + 3, y + 3, x + ew + 2, y + eh + 2, 201, -1, r,
                              g, b);
}

void Draw_Editor(View_Area_Item& it, const Screen_Frame& f) {
  const int x1 = f.X(it.x1), y1 = f.Y(it.y1), x2 = f.X(it.x2), y2 = f.Y(it.y2);
  // The frame is the only part drawn here. The content comes from the installed drawer, and
  // without one the editor stays blank inside.
  if (it.aux) {
    pxFgc(Viewarea_Draw_Is_Active(it) ? g_viewarea_draw_draw.black : g_viewarea_draw_draw.grey);
    Dotted_Frame(x1, y1, x2, y2);
  }
  if (g_editor_drawer) g_editor_drawer(&it, x1, y1, x2, y2);
}

void Draw_Item(View_Area_Item& it, const Screen_Frame& f, const View_Area& area) {
  const int x1 = f.X(it.x1), y1 = f.Y(it.y1), x2 = f.X(it.x2), y2 = f.Y(it.y2);
  // Meaningful only for kinds that keep a second corner in x2, y2. For others, such as text, these
  // hold a style or size, so a new case must not use this flag without checking what its item
  // stores.
  const bool visible = Overlaps(x1, y1, x2, y2, f.left, f.top, f.right, f.bottom);
  switch (it.kind) {
    case kVaText:
      Draw_Text_Item(it, f, area);
      break;
    case kVaLine:
      if (visible) {
        pxFgc(it.colour);
        pxLine(x1, y1, x2, y2);
      }
      break;
    case kVaBitmap: {
      int r = 0, g = 0, b = 0;
      pxQCR(it.colour, &r, &g, &b);
      // A non-zero aux pins the bitmap to the area so that it does not scroll: with left = 100,
      // scroll 30 and x1 = 50 it starts at 150 instead of 120.
      if (it.aux)
        pxDrawTransparentDIB(it.text, f.left + it.x1, f.top + it.y1, f.left + it.x2,
                             f.top + it.y2, 201, -1, r, g, b);
      else
        pxDrawTransparentDIB(it.text, x1, y1, x2, y2, 201, -1, r, g, b);
      break;
    }
    case kVaCustom:
      // Called even when the item lies outside the visible part, with corners already in screen
      // coordinates.
      if (it.draw) it.draw(x1, y1, x2, y2, it.data);
      break;
    case kVaPicture:
      if (visible) {
        const View_Area_Picture* p = it.picture;
        pxFgc(it.colour);
        pxMask(x1, y1, x2, y2, p->rows, p->bytes_per_row);
      }
      break;
    case kVaRotatedText:
      Draw_Rotated_Text(it, f);
      break;
    case kVaCheckBox:
    case kVaRadio:
      Draw_Toggle(it, f);
      break;
    case kVaSelectable:
      Draw_Selectable(it, f);
      break;
    case kVaNumber:
    case kVaTextField:
      Draw_Field(it, f);
      break;
    case kVaRectangle:
      if (visible) {
        pxFgc(it.colour);
        pxRect(x1, y1, x2, y2);
      }
      break;
    case kVaIcon:
      if (visible)
        viewarea_internal::Draw_Tree_Image(it.image, f.left + (it.x1 + it.x2) / 2 - f.sx,
                           f.top + (it.y1 + it.y2) / 2 - f.sy, it.colour);
      break;
    case kVaStringList:
      Draw_String_List_Field(it, f);
      break;
    case kVaPictureList:
      Draw_Picture_List_Field(it, f);
      break;
    case kVaImageButton:
      // Frame 1 is the active picture and frame 0 the inactive one, the reverse of the columns in
      // Draw_Picture_List_Field.
      View_Area_Draw_Image_Frame(it, x1, y1, Viewarea_Draw_Is_Active(it) ? 1 : 0);
      break;
    case kVaTextEditor:
      Draw_Editor(it, f);
      break;
    default:  // invisible buttons and markers draw nothing
      break;
  }
}

}  // namespace

// Uses the foreground colour the caller has set.
void Dotted_Frame(int x1, int y1, int x2, int y2) {
  constexpr uint32_t kDotted = 0xAAAAAAAAu;  // every other pixel
  pxSULn(kDotted);
  pxLine(x1, y1, x2, y1);
  pxSULn(kDotted);
  pxLine(x2, y1, x2, y2);
  pxSULn(kDotted);
  pxLine(x2, y2, x1, y2);
  pxSULn(kDotted);
  pxLine(x1, y2, x1, y1);
  // The kVaLine case sets no line style of its own, so a pattern left behind here would show in
  // lines drawn later.
  pxSLn(0);
}

// Items hold their image as an untyped pointer and the cast checks nothing, so the pointer must
// really be a TreeViewImage.
void viewarea_internal::Draw_Tree_Image(const void* image, int x, int y, int colour) {
  Draw_TreeViewImage(static_cast<const TreeViewImage*>(image), x, y, colour);
}

void View_Area_Install_Editor_Drawer(View_Area_Editor_Draw_Fn fn) { g_editor_drawer = fn; }

// Frames lie side by side in the picture, each as wide as the item, starting at row aux. For an
// item of 40 x 20 with aux 60, frame 1 is read from 40,60 to 79,79; the -1 is there because the
// end pixels are included.
void View_Area_Draw_Image_Frame(const View_Area_Item& item, int sx, int sy, int frame) {
  const int w = item.x2 - item.x1, h = item.y2 - item.y1;
  int r = 0, g = 0, b = 0;
  pxQCR(item.extra, &r, &g, &b);
  pxDrawPartialTransparentDIB(item.text, frame * w, item.aux, frame * w + w - 1, item.aux + h - 1,
                              sx, sy, sx + w - 1, sy + h - 1, 201, -1, r, g, b);
}

void View_Area_Draw_Items(int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                          View_Area* area) {
  if (!area) return;
  Viewarea_Draw_Look_Up_Colours();
  int colour = 0, cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  pxQFgc(&colour);
  pxQVwp(&cx1, &cy1, &cx2, &cy2);
  // The frame reaches 2 pixels outside the area, so it has to be drawn before the clip is narrowed
  // to the area.
  if (area->frame) Draw_Funny_Area_to_PS(4, left - 2, top - 2, right + 2, bottom + 2, 0);
  pxView(left, top, right, bottom);
  const int buffer = pxBuff(-1);
  pxFgc(area->background);
  pxRect(left, top, right, bottom);
  const Screen_Frame f{scroll_x, scroll_y, left, top, right, bottom};
  for (View_Area_Item* it = area->first_item; it; it = it->next) Draw_Item(*it, f, *area);
  // Buffer, colour and clip go back to what they were on entry, so the sheet can go on drawing its
  // own controls after the callback.
  pxBuff(buffer);
  pxFgc(colour);
  pxView(cx1, cy1, cx2, cy2);
}

void View_Area_Draw_Callback(int /*unused*/, int scroll_x, int scroll_y, int left, int top,
                             int right, int bottom, void* data) {
  // data is the record address that Create_Sheet_Area registered. Reserved slots start with active
  // 0, and a value other than 1 draws nothing.
  auto* area = static_cast<View_Area*>(data);
  if (!area || area->active != 1) return;
  View_Area_Draw_Items(scroll_x, scroll_y, left, top, right, bottom, area);
}

// Adds the sheet's displacement, the opposite of what View_Area_Reshape does when it stores a
// rectangle. The four outputs must not be null.
void View_Area_Screen_Rect(const View_Area& area, int* left, int* top, int* right, int* bottom) {
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  *left = dx + area.x1;
  *top = dy + area.y1;
  *right = dx + area.x2;
  *bottom = dy + area.y2;
}

void View_Area_Redraw(int slot) {
  View_Area* area = View_Area_Record(slot);
  if (!area || area->active != 1 || area->handle == kViewAreaReserved) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  View_Area_Screen_Rect(*area, &left, &top, &right, &bottom);
  // The stored position is only a starting value; the sheet's answer replaces it for this drawing,
  // so the picture follows the user's scrolling while the record stays as it is.
  int32_t sx = area->scroll_x, sy = area->scroll_y;
  Inquire_Scrollable_Area_PS(area->handle, &sx, &sy);
  View_Area_Draw_Items(sx, sy, left, top, right, bottom, area);
}

void Draw_Framed_Text_Area(int x1, int y1, int x2, int y2, const char* text, int text_flags,
                           int frame_style, int font, int text_colour, int background) {
  int colour = 0, cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  pxQFgc(&colour);
  pxQVwp(&cx1, &cy1, &cx2, &cy2);
  pxView(x1, y1, x2, y2);
  int m = 0;
  if (frame_style > 0) {
    Draw_Funny_Area_to_PS(frame_style, x1, y1, x2, y2, 0);
    // Frame styles 1 and 2 take a border of 1 pixel and higher ones 2; without a frame m stays 0.
    // With style 3 and x from 10 to 110 the fill covers 12 to 108 and the text box runs from 15 to
    // 107.
    m = frame_style <= 2 ? 1 : 2;
    pxView(x1 + m, y1 + m, x2 - m, y2 - m);
  }
  // -10000 means "leave it out": as background it keeps what is already on the screen, as
  // text_colour it drops the text.
  if (background != -10000) {
    pxFgc(background);
    pxRect(x1 + m, y1 + m, x2 - m, y2 - m);
  }
  if (text && text_colour != -10000) {
    // A negative font keeps the current one, so both halves of the font pair must be skipped under
    // the same test.
    if (font >= 0) Pop_RFont(font);
    pxFgc(text_colour);
    const int length = static_cast<int>(std::strlen(text));
    if (frame_style > 0)
      pxBTxt(x1 + m + 3, y1 + m, x2 - m - 1, y2 - m, text, length, text_flags);
    else
      pxBTxt(x1, y1, x2, y2, text, length, text_flags);
    if (font >= 0) Push_RFont();
  }
  pxFgc(colour);
  pxView(cx1, cy1, cx2, cy2);
  pxFlsh();
}
