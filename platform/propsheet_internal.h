// Inside the property sheets: the look, the model of sheets and controls
// with its process-wide state, and the drawing and input helpers the sheet,
// control, drawing and input files share. Not for callers outside
// platform/propsheet*.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"

namespace propsheet_internal {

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
// Slide controls: their height, the thumb's width and height.
constexpr int kSlideHeight = 20;
constexpr int kThumbWidth = 11;
constexpr int kThumbHeight = 15;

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
  int colour = kPropsheetText;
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

extern Sheet_State g_ps;

// The pictures of a check mark and of a cross.
extern const PS_Raster kTick;
extern const PS_Raster kBreak;

Sheet* Top();
Sheet* Find_Sheet(int handle);
Control* Propsheet_Find(int handle);

// Activity 255: a number or text field shown as a plain value; typing over
// it still changes it (the owner then decides what that means).
bool Takes_Input(const Control& c);
Control* New_Control(PS_Kind kind, int id, int activity);

std::string Propsheet_Show(const char* text);

// --- Measuring and drawing --------------------------------------------------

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

int Propsheet_Text_Width(const std::string& text, int font = kFont);
int Cell_Width();
int Field_Height();
void Propsheet_Fill(int x1, int y1, int x2, int y2, int colour);
void Propsheet_Frame(int x1, int y1, int x2, int y2, int colour);
// A 3D edge: light top and left, dark bottom and right (raised), or the
// other way round (sunken).
void Edge(int x1, int y1, int x2, int y2, bool raised, int depth = 1);
void Text_At(int x, int base, const std::string& text, int colour, int font = kFont);
std::string Float_Text(const Control& c);
std::string List_Text(const Control& c);
// Small arrow of a list or step button: up (dir -1) or down (1).
void Arrow(int cx, int cy, int dir, int colour);

// Slide controls: the value kept inside the range; the thumb's middle x
// for a value; the value whose thumb stands nearest to x, on the steps;
// the value one step (a tenth of the range for a step of 0) from the
// control's own up (direction 1) or down (-1), inside the range.
double Slide_Clamp(const Control& c, double value);
int Slide_Thumb_X(const Control& c, double value);
double Slide_Value_At(const Control& c, int x);
double Slide_Stepped(const Control& c, int direction);

// An area's slider: its track (from first, length pixels along the slider),
// the thumb (from thumb_first, thumb pixels long) and the area's scroll
// range (the extent beyond the visible part, at least 1). The thumb stands
// at scroll / range of the track's free part.
struct Slider_Geometry {
  int first = 0, length = 0;
  int thumb_first = 0, thumb = 0;
  int range = 1;
};
Slider_Geometry Slider_Thumb(const Control& slider, const Control& area);
// The scroll position that puts the thumb's start at pixel at along the
// slider, kept inside the range.
int Slider_Scroll_At(const Slider_Geometry& g, int at);

void Draw_Control(Control& c);
void Draw_Area(Control& c);
int Column_Width(const Column& column);
void Draw_Funny(const Funny_Text& t);
void Draw_Sheet_Frame(const Sheet& s);
void Draw_Sheet(Sheet& s);
bool Inside(const Control& c, int x, int y);
// Redraws the register's page and the controls on it; the sheet's texts on
// the page go (the caller draws the new page's texts).
void Clear_Register_Page(Control& reg);
void Redraw(Control& c);
void Redraw_Group(const Control& c);
void Poll_Table(Control& t, int row, int column);

// --- Input ------------------------------------------------------------------

Row New_Row(const Control& t);
void Fit_Rows(Control& t);

// The control that takes a press at (x, y): fields and buttons before
// escape areas and registers, later ones before earlier ones.
Control* Control_At(Sheet& s, int x, int y, bool include_hidden = false);

constexpr int kNothing = -1;
constexpr int kGoOn = -2;

// Carries out a press of the left button on the control. Returns the id
// that ends the edit, kGoOn when it does not end it.
int Press(Control& c);
// A wheel turn at the mouse: scrolls the area or table under it.
void Wheel(Sheet& s);
// Handles the mouse state just taken (bits) on the sheet.
int Handle_Mouse(Sheet& s, int bits);
int Handle_Key(Sheet& s, const Vuk_Event& key);
bool Return_Flag_Set(Sheet& s);
void Run_Idle();

}  // namespace propsheet_internal
