#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// --- Symbol faces -------------------------------------------------------------

constexpr unsigned char kCheckRows[] = {0x00, 0x03, 0x00, 0x07, 0x00, 0x0E, 0x00, 0x1C,
                                        0xC0, 0x38, 0xE0, 0x70, 0x70, 0xE0, 0x39, 0xC0,
                                        0x1F, 0x80, 0x0F, 0x00, 0x06, 0x00, 0x00, 0x00};
constexpr unsigned char kCrossRows[] = {0xC0, 0x30, 0xE0, 0x70, 0x70, 0xE0, 0x39, 0xC0,
                                        0x1F, 0x80, 0x0F, 0x00, 0x0F, 0x00, 0x1F, 0x80,
                                        0x39, 0xC0, 0x70, 0xE0, 0xE0, 0x70, 0xC0, 0x30};
constexpr unsigned char kCopyRows[] = {0xFF, 0x00, 0x81, 0x00, 0x81, 0x00, 0x8F, 0xF0,
                                       0x88, 0x10, 0x88, 0x10, 0xF8, 0x10, 0x08, 0x10,
                                       0x08, 0x10, 0x08, 0x10, 0x0F, 0xF0, 0x00, 0x00};
constexpr unsigned char kMoreRows[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0xE3, 0x8E, 0xE3, 0x8E, 0xE3, 0x8E,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kRemoveRows[] = {0x00, 0x00, 0x0F, 0x00, 0x7F, 0xE0, 0x00, 0x00,
                                         0x3F, 0xC0, 0x29, 0x40, 0x29, 0x40, 0x29, 0x40,
                                         0x29, 0x40, 0x29, 0x40, 0x3F, 0xC0, 0x00, 0x00};
constexpr unsigned char kHelpRows[] = {0x1F, 0x00, 0x31, 0x80, 0x31, 0x80, 0x01, 0x80,
                                       0x03, 0x00, 0x06, 0x00, 0x0C, 0x00, 0x0C, 0x00,
                                       0x00, 0x00, 0x0C, 0x00, 0x0C, 0x00, 0x00, 0x00};

constexpr unsigned char kTickRows[] = {0x01, 0x80, 0x03, 0x00, 0x06, 0x00, 0x8C,
                                       0x00, 0xD8, 0x00, 0x70, 0x00, 0x20, 0x00};

const PS_Raster kOk = {16, 12, 2, kCheckRows, "OK"};
const PS_Raster kTick = {9, 7, 2, kTickRows, nullptr};
const PS_Raster kBreak = {16, 12, 2, kCrossRows, "abbrechen"};
const PS_Raster kCopy = {16, 12, 2, kCopyRows, "kopieren"};
const PS_Raster kMore = {16, 12, 2, kMoreRows, "mehr"};
const PS_Raster kYes = {16, 12, 2, kCheckRows, "ja"};
const PS_Raster kNo = {16, 12, 2, kCrossRows, "nein"};
const PS_Raster kRemove = {16, 12, 2, kRemoveRows, "entfernen"};
const PS_Raster kHelp = {16, 12, 2, kHelpRows, "Hilfe"};

}  // namespace

const PS_Raster* const SYMBOLIC_OK_RASTER = &kOk;
const PS_Raster* const SYMBOLIC_BREAK_RASTER = &kBreak;
const PS_Raster* const SYMBOLIC_COPY_RASTER = &kCopy;
const PS_Raster* const SYMBOLIC_MORE_RASTER = &kMore;
const PS_Raster* const SYMBOLIC_YES_RASTER = &kYes;
const PS_Raster* const SYMBOLIC_NO_RASTER = &kNo;
const PS_Raster* const SYMBOLIC_REMOVE_RASTER = &kRemove;
const PS_Raster* const SYMBOLIC_HELP_RASTER = &kHelp;

namespace {

// --- The look ---------------------------------------------------------------

constexpr int kBackground = -1;
constexpr int kLight = -2;
constexpr int kPropsheetDark = -3;
constexpr int kPropsheetFace = -4;
constexpr int kTextFace = -5;
constexpr int kGreyText = -6;
constexpr int kTitleBar = -7;
constexpr int kPropsheetText = -9;
constexpr int kShadow = -15;
constexpr int kPropsheetMarked = -24;
constexpr int kPropsheetWhite = -2;
constexpr int kFont = 4096;
constexpr int kTitleFont = 4100;
constexpr int kTitleHeight = 22;
constexpr int kSliderDepth = 17;

// --- The model --------------------------------------------------------------

struct List_Entry {
  int colour;
  std::string text;
};

struct Column {
  int x = 0;
  bool is_text = false;
  std::string format;
  int width = 1;
  double default_value = 0.0;
  std::string default_text;
  std::vector<std::string> choices;
  int activity = 1;
  int inactive_colour = -1;
  int return_id = 0;
};

struct Row {
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

struct Control {
  int handle = 0;
  int id = 0;
  int sheet = 0;
  PS_Kind kind = PS_BUTTON;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int activity = 1;
  std::string text;
  const PS_Raster* face = nullptr;
  const PS_Raster* face_off = nullptr;
  std::string comment;
  std::string connected;
  int connected_align = 0;
  int text_colour = kPropsheetText;
  int back_colour = kPropsheetFace;
  int action_state = 1;
  bool snapped = false;
  int* ivalue = nullptr;
  int own_value = 0;
  double* dvalue = nullptr;
  std::string format;
  int width = 0;
  bool has_step = false;
  double step = 0, min = 0, max = 0;
  char* buffer = nullptr;
  int visible = 0;
  int max_len = 0;
  std::vector<List_Entry> entries;
  // Picture lists: the picture of every entry and the coloured masks over it.
  std::vector<const PS_Raster*> pictures;
  std::vector<std::pair<const PS_Raster*, int>> masks;
  int rows = 0;
  bool single_step = false;
  int box_x2 = 0;  // fields: right end of the box, arrows beyond
  int tab_bottom = 0;
  int selected = 0;  // register: the selected member's id
  int reg = 0;       // member: its register
  bool mouse_move = false;
  std::string help_key;
  int extent_w = 0, extent_h = 0, step_x = 10, step_y = 10, scroll_x = 0, scroll_y = 0;
  PS_Area_Draw_Fct draw = nullptr;
  void* data = nullptr;
  int frame = 0;
  int vslider = 0, hslider = 0;
  int area = 0;  // slider: its area
  int max_rows = -1;
  int row_height = 14;
  std::vector<Column> columns;
  std::vector<Row> table_rows;
  int table_scroll = 0;
  void (*poll)(PS_Tabel_Poll*) = nullptr;
};

struct Funny_Text {
  int x, y;
  std::string text;
  int font, style;
};

struct Sheet {
  int handle = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int save_x2 = 0, save_y2 = 0;  // the saved rectangle, shadow included
  std::string title;
  int mode = 1;
  bool framed = true;
  bool titled = false;
  std::vector<int> controls;
  std::vector<Funny_Text> texts;
  int break_id = 0;
  bool has_break = false;
  int outside_id = 0;
  int key_id = 0;
  int ok_key_id = 0;
  int move_id = 0;
  MEN_HEAD_t* menu = nullptr;  // opened by the right button
  int* disp_x = nullptr;
  int* disp_y = nullptr;
  int* return_flag = nullptr;
  bool active = false;
  int float_auto = 0;
  int mouse_area = 0;  // the move-escape area the mouse is in
};

struct Sheet_State {
  std::vector<Sheet> stack;
  std::map<int, Control> controls;
  int next_sheet = 1;
  int next_control = 1;
  int* pending_return = nullptr;
  bool no_frame_next = false;
  int base_x1 = -1, base_y1 = -1, base_x2 = -1, base_y2 = -1;
  int shadow_dx = 0, shadow_dy = 0;
  void (*idle)() = nullptr;
  void (*always)() = nullptr;
  int always_on = 0;
  int next_mouse_area = 1;
  std::map<int, int> mouse_areas;
  int forced = 0;  // the control the next edit starts with

  void Reset() { *this = Sheet_State{}; }
};
Sheet_State g_ps;
const int kPropsheetRegistered = Register_State_Reset([] { g_ps.Reset(); });

Sheet* Top() { return g_ps.stack.empty() ? nullptr : &g_ps.stack.back(); }

Sheet* Find_Sheet(int handle) {
  for (Sheet& s : g_ps.stack)
    if (s.handle == handle) return &s;
  return nullptr;
}

Control* Propsheet_Find(int handle) {
  auto it = g_ps.controls.find(handle);
  return it == g_ps.controls.end() ? nullptr : &it->second;
}

int New_Handle() {
  int h = g_ps.next_control++;
  if (h == 9999) h = g_ps.next_control++;  // 9999 marks a reserved view area
  return h;
}

// Activity 255: a number or text field shown as a plain value; typing over
// it still changes it (the owner then decides what that means).
bool Takes_Input(const Control& c) {
  return c.activity == 1 || (c.activity == PS_SHOWN_ONLY && (c.kind == PS_FLOAT || c.kind == PS_TEXT));
}

Control* New_Control(PS_Kind kind, int id, int activity) {
  Sheet* s = Top();
  if (!s) return nullptr;
  Control c;
  c.handle = New_Handle();
  c.id = id;
  c.sheet = s->handle;
  c.kind = kind;
  c.activity = activity;
  s->controls.push_back(c.handle);
  return &(g_ps.controls[c.handle] = c);
}

std::string Propsheet_Show(const char* text) { return text ? text : ""; }

// --- Measuring and drawing --------------------------------------------------

struct Font_Guard {
  explicit Font_Guard(int font) { Pop_RFont(font); }
  ~Font_Guard() { Push_RFont(); }
};

struct Draw_Guard {
  int colour, v1, v2, v3, v4;
  Draw_Guard() {
    pxQFgc(&colour);
    pxQVwp(&v1, &v2, &v3, &v4);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  }
  ~Draw_Guard() {
    pxView(v1, v2, v3, v4);
    pxFgc(colour);
  }
};

int Propsheet_Text_Width(const std::string& text, int font = kFont) {
  Font_Guard f(font);
  int x1, y1, x2, y2;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

int Cell_Width() {
  static int cell = 0;
  if (!cell) cell = std::max(6, Propsheet_Text_Width("0"));
  return cell;
}

int Field_Height() {
  Font_Guard f(kFont);
  return RFONT_HEIGHT + 6;
}

void Propsheet_Fill(int x1, int y1, int x2, int y2, int colour) {
  pxFgc(colour);
  pxRect(x1, y1, x2, y2);
}

void Propsheet_Frame(int x1, int y1, int x2, int y2, int colour) {
  pxFgc(colour);
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

// A 3D edge: light top and left, dark bottom and right (raised), or the
// other way round (sunken).
void Edge(int x1, int y1, int x2, int y2, bool raised, int depth = 1) {
  for (int d = 0; d < depth; ++d) {
    pxFgc(raised ? kLight : kPropsheetDark);
    pxLine(x1 + d, y1 + d, x2 - d, y1 + d);
    pxLine(x1 + d, y1 + d, x1 + d, y2 - d);
    pxFgc(raised ? kPropsheetDark : kLight);
    pxLine(x2 - d, y1 + d, x2 - d, y2 - d);
    pxLine(x1 + d, y2 - d, x2 - d, y2 - d);
  }
}

void Text_At(int x, int base, const std::string& text, int colour, int font = kFont) {
  Font_Guard f(font);
  pxFgc(colour);
  pxText(x, base, text.c_str(), static_cast<int>(text.size()));
}

void Text_In(int x1, int y1, int x2, int y2, const std::string& text, int colour, int flags) {
  Font_Guard f(kFont);
  pxFgc(colour);
  pxBTxt(x1, y1, x2, y2, text.c_str(), static_cast<int>(text.size()), flags);
}

void Draw_Face(const PS_Raster* face, int cx, int cy, int colour) {
  if (!face || !face->rows || face->width <= 0 || face->height <= 0) return;
  const int x1 = cx - face->width / 2, y1 = cy - face->height / 2;
  pxFgc(colour);
  pxMask(x1, y1, x1 + face->width - 1, y1 + face->height - 1, face->rows, face->bytes_per_row);
}

std::string Float_Text(const Control& c) {
  if (!c.dvalue) return "";
  return Vuk_Format(c.format.empty() ? "%g" : c.format.c_str(), *c.dvalue);
}

std::string List_Text(const Control& c) {
  if (!c.ivalue || *c.ivalue < 0 || *c.ivalue >= static_cast<int>(c.entries.size())) return "";
  return c.entries[static_cast<size_t>(*c.ivalue)].text;
}

// Small arrow of a list or step button: up (dir -1) or down (1).
void Arrow(int cx, int cy, int dir, int colour) {
  pxFgc(colour);
  for (int i = 0; i < 4; ++i) {
    const int y = cy - dir * (i - 2);
    pxLine(cx - i, y, cx + i, y);
  }
}

void Draw_Connected(const Control& c) {
  if (c.connected.empty() || c.activity == 0) return;
  const int w = Propsheet_Text_Width(c.connected);
  const int h = c.y2 - c.y1;
  const int base = c.y1 + h / 2 + 5;
  const int colour = Takes_Input(c) ? kPropsheetText : kGreyText;
  switch (c.connected_align) {
    case 2:
      Text_At(c.x2 + 6, base, c.connected, colour);
      break;
    case 3:
      Text_At(c.x1, c.y1 - 4, c.connected, colour);
      break;
    default:
      Text_At(c.x1 - 6 - w, base, c.connected, colour);
      break;
  }
}

void Draw_Table(const Control& c);
void Draw_Area(Control& c);
struct Funny_Text;
void Draw_Funny(const Funny_Text& t);

void Draw_Control(Control& c) {
  Draw_Guard guard;
  const bool active = Takes_Input(c);
  if (c.activity == 0) {
    // Hidden: the sheet's background shows where it was (escape areas and
    // scrollable areas draw nothing of their own).
    if (c.kind != PS_ESCAPE && c.kind != PS_AREA && c.kind != PS_MEMBER && c.kind != PS_REGISTER) {
      // Buttons draw their frame one pixel outside their rectangle.
      const bool framed = c.kind == PS_BUTTON || c.kind == PS_HELP || c.kind == PS_CLOSEBOX;
      const int m = framed ? 1 : 0;
      Propsheet_Fill(c.x1 - m, c.y1 - m, c.x2 + m, c.y2 + m, kBackground);
    }
    return;
  }
  const int text_colour = active ? c.text_colour : kGreyText;
  switch (c.kind) {
    case PS_BUTTON:
    case PS_HELP:
    case PS_CLOSEBOX: {
      if (!c.snapped) Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, c.back_colour);
      Edge(c.x1, c.y1, c.x2, c.y2, true, 2);
      Propsheet_Frame(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1, kPropsheetDark);
      if (c.snapped) break;
      if (c.kind == PS_HELP) {
        Text_In(c.x1, c.y1, c.x2, c.y2, "?", text_colour, 0x12);
      } else if (c.kind == PS_CLOSEBOX) {
        Draw_Face(&kBreak, (c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, text_colour);
      } else if (c.face) {
        Draw_Face(c.face, (c.x1 + c.x2 + 1) / 2, (c.y1 + c.y2 + 1) / 2, text_colour);
      } else {
        Text_In(c.x1, c.y1, c.x2, c.y2, c.text, text_colour, 0x12);
      }
      break;
    }
    case PS_LOGICAL:
    case PS_ALTERNATIV: {
      const bool on =
          c.ivalue && (c.kind == PS_LOGICAL ? *c.ivalue != 0 : *c.ivalue == c.own_value);
      Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, kBackground);
      if (c.face) {
        Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, on ? kPropsheetMarked : kPropsheetFace);
        Edge(c.x1, c.y1, c.x2, c.y2, !on, 2);
        const PS_Raster* face = (c.kind == PS_LOGICAL && !on && c.face_off) ? c.face_off : c.face;
        Draw_Face(face, (c.x1 + c.x2 + 1) / 2, (c.y1 + c.y2 + 1) / 2, text_colour);
        break;
      }
      const int bx = c.x1, by = c.y1 + 1;
      Propsheet_Fill(bx, by, bx + 12, by + 12, active ? kPropsheetWhite : kBackground);
      Edge(bx, by, bx + 12, by + 12, false, 1);
      Propsheet_Frame(bx + 1, by + 1, bx + 11, by + 11, kPropsheetDark);
      if (on && c.kind == PS_LOGICAL) {
        Draw_Face(&kTick, bx + 6, by + 6, text_colour);
      } else if (on) {
        Propsheet_Fill(bx + 4, by + 4, bx + 8, by + 8, text_colour);
      }
      if (!c.text.empty()) Text_At(bx + 18, by + 11, c.text, text_colour);
      break;
    }
    case PS_FLOAT:
    case PS_TEXT:
    case PS_STRINGLIST: {
      const int bx2 = c.box_x2;
      Propsheet_Fill(c.x1, c.y1, bx2, c.y2, active ? kPropsheetWhite : kBackground);
      Edge(c.x1, c.y1, bx2, c.y2, false, 1);
      Propsheet_Frame(c.x1 + 1, c.y1 + 1, bx2 - 1, c.y2 - 1, active ? kPropsheetDark : kGreyText);
      std::string shown;
      int colour = text_colour;
      if (c.kind == PS_FLOAT) {
        shown = Float_Text(c);
      } else if (c.kind == PS_TEXT) {
        shown = c.buffer ? std::string(c.buffer, strnlen(c.buffer, static_cast<size_t>(c.max_len)))
                         : "";
      } else {
        shown = List_Text(c);
        if (active && c.ivalue && *c.ivalue >= 0 && *c.ivalue < static_cast<int>(c.entries.size()))
          colour = c.entries[static_cast<size_t>(*c.ivalue)].colour;
      }
      pxView(c.x1 + 2, c.y1 + 2, (c.kind == PS_STRINGLIST ? bx2 - 16 : bx2 - 2), c.y2 - 2);
      const int shown_entry = c.ivalue ? *c.ivalue : -1;
      if (!c.pictures.empty()) {
        // A picture list shows the picture of its entry.
        if (shown_entry >= 0 && shown_entry < static_cast<int>(c.pictures.size())) {
          const int cx = (c.x1 + bx2 - 16) / 2, cy = (c.y1 + c.y2) / 2;
          Draw_Face(c.pictures[static_cast<size_t>(shown_entry)], cx, cy, text_colour);
          const auto& mask = c.masks[static_cast<size_t>(shown_entry)];
          if (mask.first) Draw_Face(mask.first, cx, cy, active ? mask.second : text_colour);
        }
      } else {
        Text_At(c.x1 + 4, c.y2 - 5, shown, colour);
      }
      pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
      if (c.kind == PS_STRINGLIST) {
        Propsheet_Fill(bx2 - 15, c.y1 + 2, bx2 - 2, c.y2 - 2, kPropsheetFace);
        Edge(bx2 - 15, c.y1 + 2, bx2 - 2, c.y2 - 2, true, 1);
        Arrow(bx2 - 8, (c.y1 + c.y2) / 2 + 1, 1, text_colour);
      }
      if (c.x2 > bx2) {  // single-step arrows
        const int mid = (c.y1 + c.y2) / 2;
        Propsheet_Fill(bx2 + 2, c.y1, c.x2, c.y2, kPropsheetFace);
        Edge(bx2 + 2, c.y1, c.x2, mid, true, 1);
        Edge(bx2 + 2, mid + 1, c.x2, c.y2, true, 1);
        Arrow((bx2 + 2 + c.x2) / 2, (c.y1 + mid) / 2 + 1, -1, text_colour);
        Arrow((bx2 + 2 + c.x2) / 2, (mid + 1 + c.y2) / 2 + 1, 1, text_colour);
      }
      break;
    }
    case PS_REGISTER: {
      Propsheet_Fill(c.x1, c.tab_bottom, c.x2, c.y2, kBackground);
      Edge(c.x1, c.tab_bottom, c.x2, c.y2, true, 1);
      break;
    }
    case PS_MEMBER: {
      const Control* reg = Propsheet_Find(c.reg);
      const bool selected = reg && reg->selected == c.id;
      const int top = selected ? c.y1 : c.y1 + 2;
      const int bottom = selected ? c.y2 + 1 : c.y2;
      Propsheet_Fill(c.x1, top, c.x2, bottom, selected ? kBackground : kPropsheetFace);
      pxFgc(kLight);
      pxLine(c.x1, bottom, c.x1, top);
      pxLine(c.x1, top, c.x2, top);
      pxFgc(kPropsheetDark);
      pxLine(c.x2, top, c.x2, bottom);
      if (!selected) {
        pxFgc(kLight);
        pxLine(c.x1, c.y2, c.x2, c.y2);
      }
      break;
    }
    case PS_TABEL:
      Draw_Table(c);
      break;
    case PS_AREA:
      Draw_Area(c);
      break;
    case PS_VSLIDER:
    case PS_HSLIDER: {
      const Control* a = Propsheet_Find(c.area);
      Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, kPropsheetFace);
      Edge(c.x1, c.y1, c.x2, c.y2, false, 1);
      if (!a || !active) break;
      const bool v = c.kind == PS_VSLIDER;
      const int visible = v ? a->y2 - a->y1 : a->x2 - a->x1;
      const int extent = std::max(visible, v ? a->extent_h : a->extent_w);
      const int track = (v ? c.y2 - c.y1 : c.x2 - c.x1) - 4;
      const int thumb = std::max(10, track * visible / std::max(1, extent));
      const int range = std::max(1, extent - visible);
      const int pos = (track - thumb) * (v ? a->scroll_y : a->scroll_x) / range;
      if (v) {
        Propsheet_Fill(c.x1 + 2, c.y1 + 2 + pos, c.x2 - 2, c.y1 + 2 + pos + thumb, kPropsheetFace);
        Edge(c.x1 + 2, c.y1 + 2 + pos, c.x2 - 2, c.y1 + 2 + pos + thumb, true, 1);
      } else {
        Propsheet_Fill(c.x1 + 2 + pos, c.y1 + 2, c.x1 + 2 + pos + thumb, c.y2 - 2, kPropsheetFace);
        Edge(c.x1 + 2 + pos, c.y1 + 2, c.x1 + 2 + pos + thumb, c.y2 - 2, true, 1);
      }
      break;
    }
    case PS_ESCAPE:
      break;
  }
  Draw_Connected(c);
  if (c.kind == PS_REGISTER || c.kind == PS_MEMBER) {
    // Tab titles and page texts are the sheet's: they stay on top.
    if (const Sheet* s = Find_Sheet(c.sheet)) {
      for (const Funny_Text& t : s->texts)
        if (t.x >= c.x1 && t.x <= c.x2 && t.y >= c.y1 && t.y <= c.y2) Draw_Funny(t);
    }
  }
}

void Draw_Area(Control& c) {
  if (c.frame) {
    Edge(c.x1 - 2, c.y1 - 2, c.x2 + 2, c.y2 + 2, false, 2);
  }
  if (!c.draw) return;
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(c.x1, c.y1, c.x2, c.y2);
  c.draw(0, c.scroll_x, c.scroll_y, c.x1, c.y1, c.x2, c.y2, c.data);
  pxView(v1, v2, v3, v4);
}

std::string Cell_Text(const Control& t, const Row& row, size_t col) {
  const Column& column = t.columns[col];
  if (column.is_text) return row.texts[col];
  return Vuk_Format(column.format.empty() ? "%g" : column.format.c_str(), row.numbers[col]);
}

int Column_Width(const Column& column) { return column.width * Cell_Width() + 8; }

void Draw_Table(const Control& c) {
  const bool active = c.activity == 1;
  for (int k = 0; k < c.rows; ++k) {
    const int top = c.y1 + k * c.row_height;
    const size_t r = static_cast<size_t>(c.table_scroll + k);
    for (size_t col = 0; col < c.columns.size(); ++col) {
      const Column& column = c.columns[col];
      if (column.activity == 0) continue;
      const bool on = active && column.activity == 1;
      const int grey = column.inactive_colour >= 0 ? column.inactive_colour : kGreyText;
      const int x2 = column.x + Column_Width(column);
      Propsheet_Fill(column.x, top, x2, top + c.row_height, on ? kPropsheetWhite : kBackground);
      Propsheet_Frame(column.x, top, x2, top + c.row_height, on ? kPropsheetDark : kGreyText);
      if (r < c.table_rows.size()) {
        pxView(column.x + 1, top + 1, x2 - 1, top + c.row_height - 1);
        Text_At(column.x + 3, top + c.row_height - 3, Cell_Text(c, c.table_rows[r], col),
                on ? kPropsheetText : grey);
        pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
      }
    }
  }
}

void Draw_Title(const Sheet& s) {
  if (!s.titled) return;
  Propsheet_Fill(s.x1 + 3, s.y1 + 3, s.x2 - 3, s.y1 + kTitleHeight, kTitleBar);
  Text_At(s.x1 + 8, s.y1 + kTitleHeight - 5, s.title, kLight, kTitleFont);
}

void Draw_Funny(const Funny_Text& t) {
  const int font = t.font ? t.font : kFont;
  if (t.style == 1) Text_At(t.x + 1, t.y + 1, t.text, kLight, font);
  Text_At(t.x, t.y, t.text, kPropsheetText, font);
}

void Draw_Sheet_Frame(const Sheet& s) {
  Draw_Guard guard;
  if (g_ps.shadow_dx > 0 || g_ps.shadow_dy > 0) {
    if (s.framed) {
      Propsheet_Fill(s.x1 + g_ps.shadow_dx, s.y2 + 1, s.x2 + g_ps.shadow_dx, s.y2 + g_ps.shadow_dy, kShadow);
      Propsheet_Fill(s.x2 + 1, s.y1 + g_ps.shadow_dy, s.x2 + g_ps.shadow_dx, s.y2 + g_ps.shadow_dy, kShadow);
    }
  }
  Propsheet_Fill(s.x1, s.y1, s.x2, s.y2, kBackground);
  if (s.framed) {
    Propsheet_Frame(s.x1, s.y1, s.x2, s.y2, kPropsheetDark);
    Edge(s.x1 + 1, s.y1 + 1, s.x2 - 1, s.y2 - 1, true, 1);
  }
  Draw_Title(s);
}

void Draw_Controls(Sheet& s) {
  for (int h : s.controls) {
    if (Control* c = Propsheet_Find(h)) Draw_Control(*c);
  }
}

void Draw_Sheet(Sheet& s) {
  Draw_Sheet_Frame(s);
  {
    Draw_Guard guard;
    for (const Funny_Text& t : s.texts) Draw_Funny(t);
  }
  Draw_Controls(s);
  pxFlsh();
}

bool Inside(const Control& c, int x, int y) {
  return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

// Redraws the register's page and the controls on it; the sheet's texts on
// the page go (the caller draws the new page's texts).
void Clear_Register_Page(Control& reg) {
  Sheet* s = Find_Sheet(reg.sheet);
  if (!s) return;
  Draw_Guard guard;
  auto on_page = [&](int x, int y) {
    return x >= reg.x1 && x <= reg.x2 && y >= reg.tab_bottom && y <= reg.y2;
  };
  s->texts.erase(std::remove_if(s->texts.begin(), s->texts.end(),
                                [&](const Funny_Text& t) { return on_page(t.x, t.y); }),
                 s->texts.end());
  Draw_Control(reg);
  for (int h : s->controls) {
    Control* c = Propsheet_Find(h);
    if (!c || c->handle == reg.handle) continue;
    if (c->kind == PS_MEMBER && c->reg == reg.handle)
      Draw_Control(*c);
    else if (on_page(c->x1, c->y1) && c->kind != PS_REGISTER)
      Draw_Control(*c);
  }
  pxFlsh();
}

void Redraw(Control& c) {
  Draw_Control(c);
  pxFlsh();
}

void Redraw_Group(const Control& c) {
  // Radio buttons bound to the same variable follow each other.
  Sheet* s = Find_Sheet(c.sheet);
  if (!s) return;
  for (int h : s->controls) {
    Control* o = Propsheet_Find(h);
    if (o && o->kind == PS_ALTERNATIV && o->ivalue == c.ivalue) Draw_Control(*o);
  }
  pxFlsh();
}

void Poll_Table(Control& t, int row, int column) {
  if (!t.poll) return;
  PS_Tabel_Poll p{t.handle, static_cast<int>(t.table_rows.size()), t.table_scroll, row, column};
  t.poll(&p);
}

// --- Drop-down lists ----------------------------------------------------------

// Runs the open list of a string-list control. Returns true when an entry
// was chosen (the index set).
bool Run_Drop_List(Control& c) {
  const int n = static_cast<int>(c.entries.size());
  if (n == 0) return false;
  const int rows = std::max(1, std::min(c.rows > 0 ? c.rows : n, n));
  const int row_h = Field_Height() - 4;
  int x1 = c.x1, x2 = c.box_x2, y1 = c.y2 + 1, y2 = y1 + rows * row_h + 3;
  if (y2 >= NPIXEL_Y) {
    y2 = c.y1 - 1;
    y1 = y2 - rows * row_h - 3;
  }
  int current = c.ivalue && *c.ivalue >= 0 && *c.ivalue < n ? *c.ivalue : 0;
  int first = std::clamp(current - rows + 1, 0, n - rows);
  Save_Screen_Rectangle(x1, y1, x2, y2);
  Vuk_Popup_Info info;
  info.kind = "list";
  info.x1 = x1;
  info.y1 = y1;
  info.x2 = x2;
  info.y2 = y2;
  info.rows = rows;
  info.row_height = row_h;
  for (const List_Entry& e : c.entries) info.entries.push_back(e.text);
  Vuk_Popup_Scope popup(&info);
  auto draw = [&] {
    Draw_Guard guard;
    Propsheet_Fill(x1, y1, x2, y2, kPropsheetWhite);
    Propsheet_Frame(x1, y1, x2, y2, kPropsheetDark);
    for (int k = 0; k < rows; ++k) {
      const int i = first + k;
      const int top = y1 + 2 + k * row_h;
      if (i == current) Propsheet_Fill(x1 + 1, top, x2 - 1, top + row_h - 1, kPropsheetMarked);
      pxView(x1 + 1, top, x2 - 1, top + row_h - 1);
      Text_At(x1 + 4, top + row_h - 4, c.entries[static_cast<size_t>(i)].text,
              c.entries[static_cast<size_t>(i)].colour);
      pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    }
    if (first > 0) Arrow(x2 - 7, y1 + 6, -1, kPropsheetText);
    if (first + rows < n) Arrow(x2 - 7, y2 - 6, 1, kPropsheetText);
    pxFlsh();
    info.current = current;
    info.first = first;
  };
  draw();
  bool chosen = false;
  for (bool done = false; !done;) {
    Vuk_Event e;
    Vuk_Next_Event(Vuk_Wait{"list", 0}, &e);
    if (e.kind == Vuk_Event::MOUSE) {
      const int bits = Vuk_Apply_Mouse_Event(e);
      if (bits & VUK_MSG_WHEEL) {
        first = std::clamp(first - M_SCROLL, 0, n - rows);
        M_SCROLL = 0;
        draw();
      }
      if (bits & (VUK_MSG_LEFT_DOWN | VUK_MSG_RIGHT_DOWN)) {
        if (M_XPOS >= x1 && M_XPOS <= x2 && M_YPOS > y1 + 1 && M_YPOS < y2 - 1) {
          const int k = std::clamp((M_YPOS - y1 - 2) / row_h, 0, rows - 1);
          current = first + k;
          chosen = true;
        }
        done = true;
      }
    } else if (e.kind == Vuk_Event::KEY) {
      if (e.key == VUK_KEY_UP || e.key == VUK_KEY_DOWN) {
        current = std::clamp(current + (e.key == VUK_KEY_DOWN ? 1 : -1), 0, n - 1);
        if (current < first) first = current;
        if (current >= first + rows) first = current - rows + 1;
        draw();
      } else if (e.key == VUK_KEY_ENTER) {
        chosen = true;
        done = true;
      } else if (e.key == VUK_KEY_ESC) {
        done = true;
      }
    }
  }
  Restore_Screen_Rectangle(x1, y1, x2, y2);
  if (chosen && c.ivalue) *c.ivalue = current;
  Redraw(c);
  return chosen;
}

// --- Tables -------------------------------------------------------------------

Row New_Row(const Control& t) {
  Row row;
  for (const Column& col : t.columns) {
    row.numbers.push_back(col.default_value);
    row.texts.push_back(col.default_text);
  }
  return row;
}

void Fit_Rows(Control& t) {
  for (Row& r : t.table_rows) {
    r.numbers.resize(t.columns.size(), 0.0);
    r.texts.resize(t.columns.size());
  }
}

// Edits the cell under the mouse. Returns true when something changed;
// *id the column's return id then.
bool Edit_Table_Cell(Control& t, int* id) {
  *id = 0;
  const int k = (M_YPOS - t.y1) / t.row_height;
  if (k < 0 || k >= t.rows) return false;
  int col = -1;
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    if (c.activity == 1 && M_XPOS >= c.x && M_XPOS <= c.x + Column_Width(c)) col = static_cast<int>(i);
  }
  if (col < 0) return false;
  size_t r = static_cast<size_t>(t.table_scroll + k);
  if (r > t.table_rows.size()) return false;  // only the first free row starts a new one
  const bool is_new = r == t.table_rows.size();
  if (is_new && t.max_rows >= 0 && static_cast<int>(t.table_rows.size()) >= t.max_rows)
    return false;
  Row row = is_new ? New_Row(t) : t.table_rows[r];
  Column& column = t.columns[static_cast<size_t>(col)];
  const int top = t.y1 + k * t.row_height;
  bool changed = false;
  if (column.is_text && !column.choices.empty()) {
    std::vector<MEN_TEXT_t> entries;
    for (const std::string& s : column.choices)
      entries.push_back(MEN_TEXT_t{const_cast<char*>(s.c_str()), 1, nullptr, nullptr, 0, nullptr});
    MEN_HEAD_t menu{static_cast<int>(entries.size()), 0, 0, 0, 0, entries.data()};
    const int chosen = Menue_Manager(&menu);
    if (chosen > 0) {
      row.texts[static_cast<size_t>(col)] = column.choices[static_cast<size_t>(chosen - 1)];
      changed = true;
    }
  } else if (column.is_text) {
    std::vector<char> buf(static_cast<size_t>(column.width) + 1, '\0');
    std::strncpy(buf.data(), row.texts[static_cast<size_t>(col)].c_str(), buf.size() - 1);
    Short_Edit_Text(column.x, top - 3, buf.data(), column.width, 0);
    row.texts[static_cast<size_t>(col)] = buf.data();
    changed = LAST_SHEET_EDIT_KEY != VUK_KEY_ESC;
  } else {
    double v = row.numbers[static_cast<size_t>(col)];
    Short_Edit_Float(column.x, top - 3, column.format.c_str(), &v);
    if (LAST_SHEET_EDIT_KEY != VUK_KEY_ESC) {
      row.numbers[static_cast<size_t>(col)] = v;
      changed = true;
    }
  }
  if (changed) {
    if (is_new)
      t.table_rows.push_back(row);
    else
      t.table_rows[r] = row;
  }
  Redraw(t);
  if (changed) Poll_Table(t, static_cast<int>(r), col);
  if (changed) *id = column.return_id;
  return changed;
}

// --- Input on the top sheet ---------------------------------------------------

void Scroll_Area(Control& a, int dx, int dy) {
  const int rx = std::max(0, a.extent_w - (a.x2 - a.x1));
  const int ry = std::max(0, a.extent_h - (a.y2 - a.y1));
  const int sx = std::clamp(a.scroll_x + dx, 0, rx);
  const int sy = std::clamp(a.scroll_y + dy, 0, ry);
  if (sx == a.scroll_x && sy == a.scroll_y) return;
  a.scroll_x = sx;
  a.scroll_y = sy;
  Draw_Guard guard;
  Draw_Area(a);
  if (Control* v = Propsheet_Find(a.vslider)) Draw_Control(*v);
  if (Control* h = Propsheet_Find(a.hslider)) Draw_Control(*h);
  pxFlsh();
}

// The control that takes a press at (x, y): fields and buttons before
// escape areas and registers, later ones before earlier ones.
Control* Control_At(Sheet& s, int x, int y, bool include_hidden = false) {
  Control* behind = nullptr;
  for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
    Control* c = Propsheet_Find(*it);
    if (!c || (!include_hidden && c->activity == 0) || !Inside(*c, x, y)) continue;
    if (c->kind == PS_MEMBER) {
      const Control* reg = Propsheet_Find(c->reg);
      if (reg && reg->activity == 0) continue;
    }
    if (c->kind == PS_ESCAPE || c->kind == PS_REGISTER || c->kind == PS_AREA) {
      if (!behind || (behind->kind != PS_ESCAPE && c->kind == PS_ESCAPE)) behind = c;
      continue;
    }
    return c;
  }
  return behind;
}

constexpr int kNothing = -1;
constexpr int kGoOn = -2;

// Carries out a press of the left button on the control. Returns the id
// that ends the edit, kGoOn when it does not end it.
int Press(Control& c) {
  if (!Takes_Input(c)) return kGoOn;
  const int end = c.id != 0 ? c.id : kGoOn;
  switch (c.kind) {
    case PS_BUTTON:
      return end;
    case PS_CLOSEBOX:
      return c.id;
    case PS_HELP:
      Helpview(c.help_key.c_str());
      return kGoOn;
    case PS_ESCAPE:
      return c.id;
    case PS_LOGICAL:
      if (c.ivalue) *c.ivalue = *c.ivalue ? 0 : 1;
      Redraw(c);
      return end;
    case PS_ALTERNATIV:
      if (c.ivalue) *c.ivalue = c.own_value;
      Redraw_Group(c);
      return end;
    case PS_FLOAT:
    case PS_TEXT:
    case PS_STRINGLIST: {
      if (M_XPOS > c.box_x2) {  // single-step arrows
        const int dir = M_YPOS <= (c.y1 + c.y2) / 2 ? 1 : -1;
        if (c.kind == PS_FLOAT && c.dvalue) {
          *c.dvalue = std::clamp(*c.dvalue + dir * c.step, c.min, c.max);
        } else if (c.kind == PS_STRINGLIST && c.ivalue && !c.entries.empty()) {
          *c.ivalue = std::clamp(*c.ivalue - dir, 0, static_cast<int>(c.entries.size()) - 1);
        }
        Redraw(c);
        return end;
      }
      if (c.kind == PS_STRINGLIST) return Run_Drop_List(c) ? end : kGoOn;
      // Keys typed before the field opened are not its input.
      while (hitkey() >= 0) getkey();
      if (c.kind == PS_FLOAT && c.dvalue) {
        Short_Edit_Float(c.x1, c.y1, c.format.c_str(), c.dvalue);
      } else if (c.kind == PS_TEXT && c.buffer) {
        if (c.max_len > c.visible) Set_Short_Edit_Text_Scrollmode(c.max_len);
        Short_Edit_Text(c.x1, c.y1, c.buffer, c.visible, 0);
      }
      Redraw(c);
      return end;
    }
    case PS_MEMBER: {
      Control* reg = Propsheet_Find(c.reg);
      if (reg && reg->selected != c.id) {
        reg->selected = c.id;
        Clear_Register_Page(*reg);
      }
      return c.id;
    }
    case PS_TABEL: {
      int id = 0;
      Edit_Table_Cell(c, &id);
      return id > 0 ? id : kGoOn;
    }
    case PS_VSLIDER:
    case PS_HSLIDER: {
      Control* a = Propsheet_Find(c.area);
      if (!a) return kGoOn;
      if (c.kind == PS_VSLIDER) {
        const int page = a->y2 - a->y1;
        Scroll_Area(*a, 0, M_YPOS < (c.y1 + c.y2) / 2 ? -page : page);
      } else {
        const int page = a->x2 - a->x1;
        Scroll_Area(*a, M_XPOS < (c.x1 + c.x2) / 2 ? -page : page, 0);
      }
      return kGoOn;
    }
    case PS_REGISTER:
    case PS_AREA:
      return kGoOn;
  }
  return kGoOn;
}

// A wheel turn at the mouse: scrolls the area or table under it.
void Wheel(Sheet& s) {
  const int turn = M_SCROLL;
  if (!turn) return;
  for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
    Control* c = Propsheet_Find(*it);
    if (!c || c->activity != 1 || !Inside(*c, M_XPOS, M_YPOS)) continue;
    if (c->kind == PS_AREA && (c->vslider || c->hslider)) {
      M_SCROLL = 0;
      if (c->vslider)
        Scroll_Area(*c, 0, -turn * c->step_y);
      else
        Scroll_Area(*c, -turn * c->step_x, 0);
      return;
    }
    if (c->kind == PS_TABEL) {
      M_SCROLL = 0;
      const int top = std::max(0, static_cast<int>(c->table_rows.size()) + 1 - c->rows);
      c->table_scroll = std::clamp(c->table_scroll - turn, 0, top);
      Redraw(*c);
      Poll_Table(*c, -1, -1);
      return;
    }
  }
}

// Handles the mouse state just taken (bits) on the sheet.
int Handle_Mouse(Sheet& s, int bits) {
  if (bits & VUK_MSG_WHEEL) Wheel(s);
  if (bits & (VUK_MSG_LEFT_DOWN | VUK_MSG_RIGHT_DOWN)) {
    const bool outside = M_XPOS < s.x1 || M_XPOS > s.x2 || M_YPOS < s.y1 || M_YPOS > s.y2;
    if (outside) return s.outside_id ? s.outside_id : kGoOn;
    Control* c = Control_At(s, M_XPOS, M_YPOS);
    if (!c && !(s.menu && (bits & VUK_MSG_RIGHT_DOWN))) return kGoOn;
    if (c && (bits & VUK_MSG_LEFT_DOWN)) return Press(*c);
    if (s.menu) {
      Menue_Manager(s.menu);
      return kGoOn;
    }
    // The right button reaches only areas (their owners look at it).
    if (c && c->kind == PS_ESCAPE && c->activity == 1) return c->id;
    return kGoOn;
  }
  if (bits & VUK_MSG_MOVE) {
    int now = 0;
    for (int h : s.controls) {
      Control* c = Propsheet_Find(h);
      if (c && c->kind == PS_ESCAPE && c->mouse_move && c->activity == 1 &&
          Inside(*c, M_XPOS, M_YPOS))
        now = c->handle;
    }
    const int before = s.mouse_area;
    s.mouse_area = now;
    if (now && now != before) return Propsheet_Find(now)->id;
  }
  return kGoOn;
}

int Handle_Key(Sheet& s, const Vuk_Event& key) {
  // A key over an area that follows the mouse (a view area) is the area's:
  // it goes back unread, and the area's owner takes it.
  for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
    const Control* c = Propsheet_Find(*it);
    if (c && c->kind == PS_ESCAPE && c->mouse_move && c->activity == 1 &&
        Inside(*c, M_XPOS, M_YPOS)) {
      Vuk_Unget_Event(key);
      return c->id;
    }
  }
  if (key.key == VUK_KEY_ESC && s.has_break) return s.break_id;
  if (key.key == VUK_KEY_ENTER && s.ok_key_id) return s.ok_key_id;
  if (s.key_id) {
    Vuk_Unget_Event(key);
    return s.key_id;
  }
  return kGoOn;
}

bool Return_Flag_Set(Sheet& s) {
  if (s.return_flag && *s.return_flag) {
    s.return_flag = nullptr;
    return true;
  }
  return false;
}

void Run_Idle() {
  if (g_ps.always && g_ps.always_on) g_ps.always();
  if (g_ps.idle) g_ps.idle();
}

const char* Kind_Name(PS_Kind kind) {
  switch (kind) {
    case PS_BUTTON:
      return "button";
    case PS_LOGICAL:
      return "check";
    case PS_ALTERNATIV:
      return "radio";
    case PS_FLOAT:
      return "float";
    case PS_TEXT:
      return "text";
    case PS_STRINGLIST:
      return "list";
    case PS_REGISTER:
      return "register";
    case PS_MEMBER:
      return "tab";
    case PS_ESCAPE:
      return "click area";
    case PS_HELP:
      return "help";
    case PS_AREA:
      return "scroll area";
    case PS_VSLIDER:
      return "vslider";
    case PS_HSLIDER:
      return "hslider";
    case PS_TABEL:
      return "table";
    case PS_CLOSEBOX:
      return "close box";
  }
  return "?";
}

PS_Control_Info Info_Of(const Control& c) {
  PS_Control_Info i;
  i.handle = c.handle;
  i.id = c.id;
  i.kind = c.kind;
  i.kind_name = Kind_Name(c.kind);
  if (!c.text.empty()) i.names.push_back(c.text);
  if (!c.comment.empty()) i.names.push_back(c.comment);
  if (!c.connected.empty()) i.names.push_back(c.connected);
  if (c.face && c.face->name) i.names.push_back(c.face->name);
  if (c.kind == PS_HELP) i.names.push_back("Hilfe");
  if (c.kind == PS_CLOSEBOX) i.names.push_back("schließen");
  if (!i.names.empty()) i.label = i.names.front();
  i.activity = c.activity;
  switch (c.kind) {
    case PS_LOGICAL:
      i.value = c.ivalue && *c.ivalue ? "on" : "off";
      break;
    case PS_ALTERNATIV:
      i.value = c.ivalue && *c.ivalue == c.own_value ? "on" : "off";
      break;
    case PS_FLOAT:
      i.value = Float_Text(c);
      break;
    case PS_TEXT:
      i.value =
          c.buffer ? std::string(c.buffer, strnlen(c.buffer, static_cast<size_t>(c.max_len))) : "";
      break;
    case PS_STRINGLIST:
      i.value = List_Text(c);
      for (const List_Entry& e : c.entries) i.entries.push_back(e.text);
      i.index = c.ivalue ? *c.ivalue : -1;
      break;
    case PS_MEMBER: {
      const Control* reg = Propsheet_Find(c.reg);
      i.value = reg && reg->selected == c.id ? "selected" : "";
      break;
    }
    case PS_TABEL:
      i.value = Vuk_Format("%d rows", static_cast<int>(c.table_rows.size()));
      break;
    default:
      break;
  }
  i.x1 = c.x1;
  i.y1 = c.y1;
  i.x2 = c.x2;
  i.y2 = c.y2;
  i.sheet = c.sheet;
  i.click_x = (c.x1 + c.x2) / 2;
  i.click_y = (c.y1 + c.y2) / 2;
  switch (c.kind) {
    case PS_LOGICAL:
    case PS_ALTERNATIV:
      if (!c.face) i.click_x = c.x1 + 6;
      break;
    case PS_FLOAT:
    case PS_TEXT:
    case PS_STRINGLIST:
      i.click_x = std::min(c.x1 + 12, (c.x1 + c.box_x2) / 2);
      break;
    default:
      break;
  }
  return i;
}

}  // namespace

// --- Set-up -----------------------------------------------------------------

void Init_Prop_Sheets() {
  (void)kPropsheetRegistered;
  while (!g_ps.stack.empty()) Undefine_Prop_Sheet();
}

void Exit_Prop_Sheets() {
  while (!g_ps.stack.empty()) Undefine_Prop_Sheet();
}

void Set_Prop_Sheet_Colours(int, int, int, int, int, int, int, int, int, int, int, int, int, int) {}

void Set_Prop_Sheet_Shadow(int dx, int dy, int, int) {
  g_ps.shadow_dx = std::max(0, dx);
  g_ps.shadow_dy = std::max(0, dy);
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
  g_ps.base_x1 = std::min(x1, x2);
  g_ps.base_y1 = std::min(y1, y2);
  g_ps.base_x2 = std::max(x1, x2);
  g_ps.base_y2 = std::max(y1, y2);
}

void Set_NoFrameFlag_to_Next_PropSheet() { g_ps.no_frame_next = true; }

int Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
  if (!x1 || !y1 || !x2 || !y2) return 0;
  int bx1 = 0, by1 = 0, bx2 = NPIXEL_X - 1, by2 = NPIXEL_Y - 1;
  if (g_ps.base_x2 >= 0) {
    bx1 = g_ps.base_x1;
    by1 = g_ps.base_y1;
    bx2 = g_ps.base_x2;
    by2 = g_ps.base_y2;
  }
  const int ox1 = *x1, oy1 = *y1;
  auto fit = [](int* a, int* b, int lo, int hi) {
    const int size = *b - *a;
    if (*b > hi) {
      *b = hi;
      *a = hi - size;
    }
    if (*a < lo) {
      *a = lo;
      *b = lo + size;
    }
  };
  fit(x1, x2, bx1, bx2);
  fit(y1, y2, by1, by2);
  return *x1 != ox1 || *y1 != oy1 ? 1 : 0;
}

// --- Sheets -----------------------------------------------------------------

int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int movable, int style, const char* title,
                      int n_controls, int mode) {
  (void)movable;
  (void)style;
  (void)n_controls;
  Sheet s;
  s.handle = g_ps.next_sheet++;
  s.x1 = std::min(x1, x2);
  s.y1 = std::min(y1, y2);
  s.x2 = std::max(x1, x2);
  s.y2 = std::max(y1, y2);
  s.title = Propsheet_Show(title);
  s.mode = mode;
  s.framed = mode >= 0 && !g_ps.no_frame_next;
  s.titled = s.framed && mode >= 1 && !s.title.empty();
  g_ps.no_frame_next = false;
  s.save_x2 = s.x2 + (s.framed ? g_ps.shadow_dx : 0);
  s.save_y2 = s.y2 + (s.framed ? g_ps.shadow_dy : 0);
  if (g_ps.pending_return) {
    s.return_flag = g_ps.pending_return;
    g_ps.pending_return = nullptr;
  }
  Save_Screen_Rectangle(s.x1, s.y1, s.save_x2, s.save_y2);
  g_ps.stack.push_back(s);
  Draw_Sheet_Frame(g_ps.stack.back());
  pxFlsh();
  Transcript_Event("sheet open", s.title);
  return s.handle;
}

void Activate_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return;
  s->active = true;
  // The controls stand on the sheet since they were added (the caller may
  // have drawn over them); the scrollable areas show now.
  Draw_Guard guard;
  for (int h : s->controls) {
    Control* c = Propsheet_Find(h);
    if (!c || c->activity == 0) continue;
    if (c->kind == PS_AREA || c->kind == PS_VSLIDER || c->kind == PS_HSLIDER) Draw_Control(*c);
  }
  pxFlsh();
}

int Edit_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return 0;
  const int handle = s->handle;
  if (!s->active) Activate_Prop_Sheet();
  for (;;) {
    s = Find_Sheet(handle);
    if (!s) return 0;
    if (Return_Flag_Set(*s)) return 0;
    if (g_ps.forced) {
      Control* c = Propsheet_Find(g_ps.forced);
      g_ps.forced = 0;
      if (c && c->sheet == handle) {
        const int result = Press(*c);
        if (result != kGoOn) return result;
        s = Find_Sheet(handle);
        if (!s) return 0;
      }
    }
    if (M_SCROLL) Wheel(*s);  // a turn an area's owner took but did not use
    Run_Idle();
    s = Find_Sheet(handle);
    if (!s) return 0;
    if (Return_Flag_Set(*s)) return 0;
    Vuk_Event e;
    Vuk_Next_Event(Vuk_Wait{"sheet", 0}, &e);
    s = Find_Sheet(handle);
    if (!s) return 0;
    int result = kGoOn;
    switch (e.kind) {
      case Vuk_Event::MOUSE:
        result = Handle_Mouse(*s, Vuk_Apply_Mouse_Event(e));
        break;
      case Vuk_Event::KEY:
        result = Handle_Key(*s, e);
        break;
      case Vuk_Event::RESIZE:
      case Vuk_Event::CLOSE:
        break;
    }
    if (result != kGoOn) return result;
  }
}

int Quick_Check_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return -1;
  if (M_SCROLL) Wheel(*s);
  Control* c = Control_At(*s, M_XPOS, M_YPOS);
  if (!c) return -1;
  if (M_LEFT) Press(*c);
  return c->id;
}

void Undefine_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return;
  for (int h : s->controls) g_ps.controls.erase(h);
  Restore_Screen_Rectangle(s->x1, s->y1, s->save_x2, s->save_y2);
  Transcript_Event("sheet close", s->title);
  g_ps.stack.pop_back();
  pxFlsh();
}

void Set_Prop_Sheet_ReturnFlag(int* flag) {
  if (!flag) {
    for (Sheet& s : g_ps.stack) s.return_flag = nullptr;
    g_ps.pending_return = nullptr;
    return;
  }
  // Every open sheet returns once, so that the one below the dialog that
  // sees it first learns of it as well.
  for (Sheet& s : g_ps.stack) s.return_flag = flag;
  if (g_ps.stack.empty()) g_ps.pending_return = flag;
}

void Set_Forced_Next_Event_to_Prop_Sheet(int control) { g_ps.forced = control; }

void Set_KeyEvent_to_PS(int id) {
  if (Sheet* s = Top()) s->key_id = id;
}

void Set_KeyboardBreakEvent_to_PS(int id) { Set_KeyEvent_to_PS(id); }

void Set_ShortKeyOK_Returnvalue(int id) {
  if (Sheet* s = Top()) s->ok_key_id = id;
}

void Connect_Menue_to_Property_Sheet(MEN_HEAD_t* menu) {
  if (Sheet* s = Top()) s->menu = menu;
}

void Set_MoveButton_ReturnCode(int id) {
  if (Sheet* s = Top()) s->move_id = id;
}

void Set_Windows_Break_Button(int id) {
  Sheet* s = Top();
  if (!s) return;
  s->has_break = true;
  s->break_id = id;
  if (!s->titled) return;
  for (int h : s->controls) {
    if (Control* c = Propsheet_Find(h); c && c->kind == PS_CLOSEBOX) {
      c->id = id;
      return;
    }
  }
  Control* c = New_Control(PS_CLOSEBOX, id, 1);
  c->x2 = s->x2 - 6;
  c->x1 = c->x2 - 16;
  c->y1 = s->y1 + 5;
  c->y2 = s->y1 + kTitleHeight - 2;
  Redraw(*c);
}

void Set_Windows_Close_Box_Id(int id) {
  Sheet* s = Top();
  if (!s) return;
  for (int h : s->controls)
    if (Control* c = Propsheet_Find(h); c && c->kind == PS_CLOSEBOX) c->id = id;
}

void Set_ClickOutsideEvent_to_PS(int id) {
  if (Sheet* s = Top()) s->outside_id = id;
}

void Prop_Sheet_Displacement(int* dx, int* dy) {
  Sheet* s = Top();
  if (!s) return;
  s->disp_x = dx;
  s->disp_y = dy;
  if (dx) *dx = 0;
  if (dy) *dy = 0;
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
  if (dx) *dx = 0;
  if (dy) *dy = 0;
}

void Set_Prop_Sheet_Edit_Float_Auto_Mode(int on) {
  if (Sheet* s = Top()) s->float_auto = on;
}

void Set_CallSometimesFunc_to_PS(void (*fn)()) { g_ps.idle = fn; }
void Define_Call_Allways_Function(void (*fn)()) { g_ps.always = fn; }
void Activate_Call_Allways_Function(int on) { g_ps.always_on = on; }

// --- Buttons ----------------------------------------------------------------

int Add_Single_Button_to_PS(int x, int y, int id, int activity, int style, const char* text,
                            int flags) {
  (void)style;
  (void)flags;
  Control* c = New_Control(PS_BUTTON, id, activity);
  if (!c) return -1;
  c->text = Propsheet_Show(text);
  c->back_colour = kTextFace;
  c->x1 = x;
  c->y1 = y;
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
  c->x1 = x;
  c->y1 = y;
  c->x2 = x + (face ? face->width : 16) + 11;
  c->y2 = y + (face ? face->height : 12) + 9;
  Redraw(*c);
  return c->handle;
}

int Add_Logical_Button_to_PS(int x, int y, int id, int activity, int* value, const char* text) {
  Control* c = New_Control(PS_LOGICAL, id, activity);
  if (!c) return -1;
  c->ivalue = value;
  c->text = Propsheet_Show(text);
  c->x1 = x;
  c->y1 = y;
  c->x2 = x + 14 + (c->text.empty() ? 0 : Propsheet_Text_Width(c->text) + 6);
  c->y2 = y + 14;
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
  c->x1 = x;
  c->y1 = y;
  c->x2 = x + (on ? on->width : 16) + 11;
  c->y2 = y + (on ? on->height : 12) + 9;
  Redraw(*c);
  return c->handle;
}

int Add_Alternativ_Button_to_PS(int x, int y, int id, int activity, int* value, int own_value,
                                const char* text) {
  Control* c = New_Control(PS_ALTERNATIV, id, activity);
  if (!c) return -1;
  c->ivalue = value;
  c->own_value = own_value;
  c->text = Propsheet_Show(text);
  c->x1 = x;
  c->y1 = y;
  c->x2 = x + 14 + (c->text.empty() ? 0 : Propsheet_Text_Width(c->text) + 6);
  c->y2 = y + 14;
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
  c->x1 = x;
  c->y1 = y;
  c->x2 = x + (face ? face->width : 16) + 11;
  c->y2 = y + (face ? face->height : 12) + 9;
  Redraw(*c);
  return c->handle;
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int control, const char* text, int alignment) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  c->connected = Propsheet_Show(text);
  c->connected_align = alignment;
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

int Add_Help_to_PS(int x, int y, const char* help_key) {
  Control* c = New_Control(PS_HELP, 0, 1);
  if (!c) return -1;
  c->help_key = Propsheet_Show(help_key);
  c->x1 = x;
  c->y1 = y;
  c->x2 = x + 27;
  c->y2 = y + 21;
  Redraw(*c);
  return c->handle;
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int id) {
  Control* c = New_Control(PS_ESCAPE, id, activity);
  if (!c) return -1;
  c->x1 = std::min(x1, x2);
  c->y1 = std::min(y1, y2);
  c->x2 = std::max(x1, x2);
  c->y2 = std::max(y1, y2);
  return c->handle;
}

int Add_HTMLStyle_Button_to_PS(int x1, int y1, int x2, int y2, int id, const char* text) {
  const int h = Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, id);
  if (h > 0 && text) Set_Comment_to_Button_PS(h, text);
  return h;
}

void Set_Escape_Area_to_MouseMoveEvent(int control) {
  if (Control* c = Propsheet_Find(control)) c->mouse_move = true;
}

void Resize_Escape_Area_of_PS(int control, int x1, int y1, int x2, int y2) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  c->x1 = std::min(x1, x2);
  c->y1 = std::min(y1, y2);
  c->x2 = std::max(x1, x2);
  c->y2 = std::max(y1, y2);
}

void Set_Comment_to_Button_PS(int control, const char* comment) {
  if (Control* c = Propsheet_Find(control)) c->comment = Propsheet_Show(comment);
}

void Set_TextStyle_of_Button_PS(int control, int text_colour, int back_colour) {
  Control* c = Propsheet_Find(control);
  if (!c) return;
  c->text_colour = text_colour;
  c->back_colour = back_colour;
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
  if (c && c->kind == PS_ALTERNATIV) c->snapped = true;
}

void Reset_Button_Frame(int control) {
  Control* c = Propsheet_Find(control);
  if (!c || c->activity == 0) return;
  Draw_Guard guard;
  Edge(c->x1, c->y1, c->x2, c->y2, true, 2);
  pxFlsh();
}

void Move_Mouse_Cursor_to_Button_of_PS(int control) {
  if (Control* c = Propsheet_Find(control)) msStCu((c->x1 + c->x2) / 2, (c->y1 + c->y2) / 2);
}

int Create_SpecMouseLayout_Area_PS(int, int, int, int, int cursor) {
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
  c->width = width > 0 ? width : static_cast<int>(Vuk_Format(c->format.c_str(), 0.0).size());
  c->x1 = x;
  c->y1 = y;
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
  c->min = std::min(min, max);
  c->max = std::max(min, max);
  c->x2 = c->box_x2 + 14;
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

int Add_Text_to_PS(int x, int y, int id, int activity, char* buffer, int visible_length,
                   int max_length) {
  Control* c = New_Control(PS_TEXT, id, activity);
  if (!c) return -1;
  c->buffer = buffer;
  c->visible = std::max(1, visible_length);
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
  if (c && c->kind == PS_TEXT) c->max_len = std::max(c->visible, max_length);
}

int Add_Stringlist_to_PS(int x, int y, int style, int id, int width, int rows, int capacity,
                         int* index) {
  (void)style;
  (void)capacity;
  Control* c = New_Control(PS_STRINGLIST, id, 1);
  if (!c) return -1;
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
  c->entries.push_back(List_Entry{colour, Propsheet_Show(text)});
  // The list shows its value as soon as the entry that holds it is filled in,
  // also before the sheet is activated.
  const bool shown = c->ivalue && *c->ivalue == static_cast<int>(c->entries.size()) - 1;
  if (Sheet* s = Find_Sheet(c->sheet); s && (s->active || shown)) Redraw(*c);
  return static_cast<int>(c->entries.size());
}

int PS_Stringlist_Entry_Colour(int control, int index) {
  const Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST || index < 0 || index >= static_cast<int>(c->entries.size())) return -1;
  return c->entries[static_cast<size_t>(index)].colour;
}

void Truncate_Stringlist_of_PS(int control, int keep, int rows) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST) return;
  if (keep >= 0 && static_cast<size_t>(keep) < c->entries.size()) {
    c->entries.resize(static_cast<size_t>(keep));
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
  Control* c = New_Control(PS_STRINGLIST, id, activity);
  if (!c) return -1;
  c->ivalue = index;
  c->rows = 4;
  c->x1 = x;
  c->y1 = y;
  c->x2 = c->box_x2 = x + std::max(width, 8) + 8 + 16;
  c->y2 = y + std::max(height + 6, Field_Height());
  Redraw(*c);
  return c->handle;
}

int Fill_Symbollist_of_PS(int control, const PS_Raster* picture) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST || !picture) return 0;
  c->pictures.push_back(picture);
  c->masks.emplace_back(nullptr, 0);
  const std::string name = picture->name ? picture->name : std::to_string(c->pictures.size());
  c->entries.push_back(List_Entry{kPropsheetText, Propsheet_Show(name.c_str())});
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
  return static_cast<int>(c->entries.size());
}

void Add_Colored_Mask_to_Symbollist_of_PS(int control, int entry, const PS_Raster* mask, int colour) {
  Control* c = Propsheet_Find(control);
  if (!c || entry < 0 || entry >= static_cast<int>(c->masks.size())) return;
  c->masks[static_cast<size_t>(entry)] = {mask, colour};
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

void Add_SingleStep_to_Stringlist(int control) {
  Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_STRINGLIST) return;
  c->single_step = true;
  c->x2 = c->box_x2 + 14;
  if (Sheet* s = Find_Sheet(c->sheet); s && s->active) Redraw(*c);
}

// --- Tabs -------------------------------------------------------------------

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int tab_bottom) {
  Control* c = New_Control(PS_REGISTER, 0, 1);
  if (!c) return -1;
  c->x1 = std::min(x1, x2);
  c->y1 = std::min(y1, y2);
  c->x2 = std::max(x1, x2);
  c->y2 = std::max(y1, y2);
  c->tab_bottom = std::clamp(tab_bottom, c->y1, c->y2);
  Redraw(*c);
  return c->handle;
}

int Add_Member_to_Register(int reg, int id, int x1, int x2) {
  Control* r = Propsheet_Find(reg);
  if (!r || r->kind != PS_REGISTER) return -1;
  const int rx1 = r->x1, ry1 = r->y1, tab = r->tab_bottom;
  if (r->selected == 0) r->selected = id;
  Control* c = New_Control(PS_MEMBER, id, 1);
  if (!c) return -1;
  c->reg = reg;
  c->x1 = std::min(x1, x2);
  c->x2 = std::max(x1, x2);
  c->y1 = ry1;
  c->y2 = tab;
  (void)rx1;
  Redraw(*c);
  return c->handle;
}

void Set_Selected_Register_Member(int reg, int id) {
  Control* r = Propsheet_Find(reg);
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
  if (c->kind == PS_AREA && activity == 1) {
    Draw_Guard guard;
    Draw_Area(*c);
    pxFlsh();
    return;
  }
  if (s->active || c->kind == PS_VSLIDER || c->kind == PS_HSLIDER) Redraw(*c);
}

int ActivState_of_Button_PS(int control) {
  const Control* c = Propsheet_Find(control);
  return c ? c->activity : 0;
}

// --- Drawing on the sheet ---------------------------------------------------

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int style) {
  Funny_Text t{x, y, Propsheet_Show(text), font, style};
  if (Sheet* s = Top()) s->texts.push_back(t);
  Draw_Guard guard;
  Draw_Funny(t);
  pxFlsh();
}

void Clear_Area_of_PS(int x1, int y1, int x2, int y2) {
  Sheet* s = Top();
  if (!s) return;
  s->texts.erase(std::remove_if(s->texts.begin(), s->texts.end(),
                                [&](const Funny_Text& t) {
                                  return t.x >= x1 && t.x <= x2 && t.y >= y1 && t.y <= y2;
                                }),
                 s->texts.end());
  Draw_Guard guard;
  Propsheet_Fill(x1, y1, x2, y2, kBackground);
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
  Propsheet_Fill(x1, y1, x2, y2, kBackground);
  Propsheet_Frame(x1, y1, x2, y2, kPropsheetDark);
  Edge(x1 + 1, y1 + 1, x2 - 1, y2 - 1, true, 1);
  pxFlsh();
}

// --- Scrollable areas -------------------------------------------------------

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int extent_w, int extent_h,
                              int step_x, int step_y, PS_Area_Draw_Fct draw, void* data,
                              int frame) {
  Control* c = New_Control(PS_AREA, 0, 1);
  if (!c) return -1;
  c->x1 = std::min(x1, x2);
  c->y1 = std::min(y1, y2);
  c->x2 = std::max(x1, x2);
  c->y2 = std::max(y1, y2);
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
  const int ax1 = a->x1, ay1 = a->y1, ax2 = a->x2, ay2 = a->y2, handle = a->handle;
  Control* c = New_Control(vertical ? PS_VSLIDER : PS_HSLIDER, 0, activity);
  if (!c) return -1;
  c->area = handle;
  if (vertical) {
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
  a->scroll_x = std::clamp(x, 0, std::max(0, a->extent_w - (a->x2 - a->x1)));
  a->scroll_y = std::clamp(y, 0, std::max(0, a->extent_h - (a->y2 - a->y1)));
}

void Inquire_Scrollable_Area_PS(int area, int* x, int* y) {
  const Control* a = Propsheet_Find(area);
  if (!a || a->kind != PS_AREA) return;
  if (x) *x = a->scroll_x;
  if (y) *y = a->scroll_y;
}

void Resize_Origin_of_Scrollable_Area_PS(int area, int extent_w, int extent_h) {
  Control* a = Propsheet_Find(area);
  if (!a || a->kind != PS_AREA) return;
  a->extent_w = std::max(0, extent_w);
  a->extent_h = std::max(0, extent_h);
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
  Set_Scrollable_Area_PS(area, a->scroll_x, a->scroll_y);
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
  if (!t || column < 0 || column >= static_cast<int>(t->columns.size())) return nullptr;
  return &t->columns[static_cast<size_t>(column)];
}

int Add_Column(Control* t, Column col) {
  t->columns.push_back(std::move(col));
  const Column& c = t->columns.back();
  t->x1 = std::min(t->columns.size() == 1 ? c.x : t->x1, c.x);
  t->x2 = std::max(t->x2, c.x + Column_Width(c));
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
  if (!c || row < 0 || row >= static_cast<int>(t->table_rows.size())) return -1;
  const std::string& text =
      t->table_rows[static_cast<size_t>(row)].texts[static_cast<size_t>(column)];
  auto it = std::find(c->choices.begin(), c->choices.end(), text);
  return it == c->choices.end() ? -1 : static_cast<int>(it - c->choices.begin());
}

void Set_Text_Column_Defaultstring(int table, int column, const char* text) {
  if (Column* c = Column_Of(table, column)) c->default_text = Propsheet_Show(text);
}

void Fill_Doub_Column_of_Tabel(int table, int column, const double* values, int n) {
  Control* t = Table(table);
  if (!Column_Of(table, column) || !values) return;
  while (static_cast<int>(t->table_rows.size()) < n) t->table_rows.push_back(New_Row(*t));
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
  for (int i = 0; values && i < n && i < max; ++i)
    values[i] = t->table_rows[static_cast<size_t>(i)].numbers[static_cast<size_t>(column)];
  return n;
}

int Get_Text_Column_of_Tabel(int table, int column, char* const* texts, int size, int max) {
  Control* t = Table(table);
  if (!Column_Of(table, column)) return 0;
  const int n = static_cast<int>(t->table_rows.size());
  for (int i = 0; texts && size > 0 && i < n && i < max; ++i) {
    if (!texts[i]) continue;
    const std::string& s = t->table_rows[static_cast<size_t>(i)].texts[static_cast<size_t>(column)];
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
  t->table_rows.clear();
  t->table_scroll = 0;
  if (Sheet* s = Find_Sheet(t->sheet); s && s->active) Redraw(*t);
}

void Set_Tabel_Scroll(int table, int first_row) {
  Control* t = Table(table);
  if (!t) return;
  const int top = std::max(0, static_cast<int>(t->table_rows.size()) + 1 - t->rows);
  t->table_scroll = std::clamp(first_row, 0, top);
  if (Sheet* s = Find_Sheet(t->sheet); s && s->active) Redraw(*t);
}

// --- Looking at sheets ------------------------------------------------------

int PS_Top_Sheet() { return g_ps.stack.empty() ? 0 : g_ps.stack.back().handle; }
int PS_Sheet_Count() { return static_cast<int>(g_ps.stack.size()); }
bool PS_Sheet_Alive(int sheet) { return Find_Sheet(sheet) != nullptr; }

std::string PS_Sheet_Title(int sheet) {
  const Sheet* s = Find_Sheet(sheet);
  return s ? s->title : "";
}

bool PS_Sheet_Rect(int sheet, int* x1, int* y1, int* x2, int* y2) {
  const Sheet* s = Find_Sheet(sheet);
  if (!s) return false;
  if (x1) *x1 = s->x1;
  if (y1) *y1 = s->y1;
  if (x2) *x2 = s->x2;
  if (y2) *y2 = s->y2;
  return true;
}

std::vector<PS_Control_Info> PS_Sheet_Controls(int sheet) {
  std::vector<PS_Control_Info> out;
  const Sheet* s = Find_Sheet(sheet);
  if (!s) return out;
  for (int h : s->controls)
    if (const Control* c = Propsheet_Find(h)) out.push_back(Info_Of(*c));
  return out;
}

bool PS_Control(int control, PS_Control_Info* info) {
  const Control* c = Propsheet_Find(control);
  if (!c) return false;
  if (info) *info = Info_Of(*c);
  return true;
}

void PS_Redraw_All_Sheets() {
  for (Sheet& s : g_ps.stack) {
    Draw_Sheet(s);
    for (int h : s.controls) {
      if (Control* c = Propsheet_Find(h); c && c->kind == PS_AREA && c->activity == 1) Draw_Area(*c);
    }
  }
  pxFlsh();
}
