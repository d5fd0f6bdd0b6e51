/*
 * Turns shapes, decorated labels, picture buttons and mouse-over buttons into items of a view
 * area. Shapes take form coordinates, which pass through one module-wide transform and are rounded
 * to pixels when the item is added, so a later change of the transform does not move them. Labels
 * and buttons take pixels directly. Mouse-over buttons add their normal look and click area as
 * items and hand a matching record to the hover functions. They also store their rectangle and
 * activity as the form's last control, which a hint reads, so a hint has to follow its control.
 */
#include "vuklib/formdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/deskservices.h"
#include "vuklib/form.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
constexpr int kFormdrawStyleFlags = kVaBold | kVaHalo35 | kVaHalo10;
constexpr int kFormdrawHandCursor = 18;
constexpr int kButtonHeight = 18;
constexpr int kHintFont = 4096;
constexpr int kArcPoints = 73;

// The transform and the line switch are shared by all forms. The defaults are the identity
// transform, where form coordinates equal pixels, with lines switched on.
struct Draw_State {
  double x0 = 0.0, y0 = 0.0, angle = 0.0, scale = 1.0;
  int line_switch = 1;

  // Assigning a fresh object takes over the member initialisers, so a new field with an
  // initialiser is reset without a change here.
  void Reset() { *this = Draw_State{}; }
};
Draw_State g_draw;
// Stands below g_draw so that the object exists before its reset is registered; both are
// initialised in the order of their lines.
const int kFormdrawRegistered = Register_State_Reset([] { g_draw.Reset(); });

bool Formdraw_Has_Form() { return Form_Get_Area() >= 0; }

bool Formdraw_Empty(const char* text) { return !text || !*text; }

// Half away from zero.
int Pixel(double v) {
  // Negative values need the second branch: floor(v + 0.5) alone would turn -2.5 into -2, while
  // 2.5 becomes 3. With ceil the result is -3, so shapes on both sides of zero round alike.
  return static_cast<int>(v >= 0.0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

void To_Pixels(double x, double y, int* px, int* py) {
  Form_To_Local(&x, &y);
  *px = Pixel(x);
  *py = Pixel(y);
}

// A line in form coordinates, whatever the switch.
void Add_Form_Line(double x1, double y1, double x2, double y2) {
  if (!Formdraw_Has_Form()) return;
  int a = 0, b = 0, c = 0, d = 0;
  To_Pixels(x1, y1, &a, &b);
  To_Pixels(x2, y2, &c, &d);
  View_Area_Add_Line(Form_Get_Area(), a, b, c, d, Form_Get_Text_Colour());
}

// Width of the text in pixels in the form font without its style flags,
// and the 2 more a style flag adds.
int Formdraw_Raw_Width(const char* text) {
  if (Formdraw_Empty(text)) return 0;
  // The flags are taken off here because their 2 px are added separately by Flag_Extra; measuring
  // with them could count the style twice.
  return Text_Width_In_Font(text, Form_Get_Font() & ~kFormdrawStyleFlags);
}
int Flag_Extra() { return (Form_Get_Font() & kFormdrawStyleFlags) ? 2 : 0; }

// The box under boxed and framed labels.
void Label_Box(int x, int y, const char* text) {
  // y is the base line of the text, so the box reaches from 5 below it to 12 above it. For a raw
  // width of 40 without a flag it runs from x - 3 to x + 46.
  View_Area_Add_Frame(Form_Get_Area(), x - 3, y + 5, x + Formdraw_Raw_Width(text) + 6 + Flag_Extra(), y - 12,
                      Form_Get_Background());
}

// The effective state of the import buttons: the caller's while the
// selection tool is installed, else inactive.
int* Import_State(int* state) {
  // Form_Import_Component_Button reads through the returned pointer, so a null state is replaced
  // by the form's shared editable flag.
  if (Selection_Tool_Available()) return state ? state : Form_Editable_Flag();
  return Form_Locked_Flag();
}

// The rectangle of a hover button from its alignment.
void Place(int x, int y, int width, int height, int vertical, int horizontal, int* x1, int* y1) {
  *x1 = horizontal == 1 ? x - width : horizontal == 4 ? x - width / 2 : x;
  *y1 = vertical == 2 ? y - height : vertical == 4 ? y - height / 2 : y;
}

// The four lines of a frame and the centred caption of the 18-px buttons.
void Frame_And_Caption(int area, int x1, int y1, int width, int frame_colour, const char* caption,
                       int caption_colour, Hover_Button* record) {
  // The right and bottom edges belong to the button: a width of 100 at x1 = 10 ends at 109.
  const int x2 = x1 + width - 1, y2 = y1 + kButtonHeight - 1;
  View_Area_Add_Line(area, x1, y1, x2, y1, frame_colour);
  View_Area_Add_Line(area, x2, y1, x2, y2, frame_colour);
  View_Area_Add_Line(area, x2, y2, x1, y2, frame_colour);
  View_Area_Add_Line(area, x1, y2, x1, y1, frame_colour);
  // The 3 px a label has beyond its raw width are centred along with the text. For width 100 and a
  // text of 40 this is (99 - 43) / 2 = 28 px from the left edge. Without a caption the middle of
  // the button is recorded.
  const int tx = Formdraw_Empty(caption) ? x1 + (width - 1) / 2
                                : x1 + ((width - 1) - (Text_Width_In_Font(caption, 0) + 3)) / 2;
  const int ty = y1 + 14;
  if (!Formdraw_Empty(caption)) View_Area_Add_Text(area, tx, ty, caption, 0, caption_colour, 0);
  // The record repeats the text, place and colour of the item just added, so the mouse-over look
  // can sit exactly on the normal one.
  record->text = caption ? caption : "";
  record->text_x = tx;
  record->text_y = ty;
  record->text_colour = caption_colour;
}

// Fills in what the hover buttons have in common, with inclusive corners. The escape_id comes from
// the current form, so Form_Begin has to have run for the button's area before. The callers add
// pictures, font and caption.
Hover_Button Button_Record(int x1, int y1, int width, int height) {
  Hover_Button b;
  b.escape_id = Form_Current().escape_id;
  b.x1 = x1;
  b.y1 = y1;
  b.x2 = x1 + width - 1;
  b.y2 = y1 + height - 1;
  b.transparent = WHITE_CI;
  b.text_colour = BLACK_CI;
  return b;
}

void Invisible_Button(int area, int x1, int y1, int width, int height, int value, int* target) {
  View_Area_Add_Button(area, x1, y1, x1 + width - 1, y1 + height - 1, value, target);
  // The call names only the area and not the button, so it has to follow directly after the button
  // was added.
  View_Area_Set_Button_Cursor(area, kFormdrawHandCursor);
}

constexpr int kFormdrawCaptionLine = 14;   // px from one caption line to the next
constexpr int kFormdrawCaptionMargin = 2;  // px at least between caption and frame

// Splits at each line break and gives at least one line: a null or empty caption yields one empty
// line, and "a\n" yields "a" and an empty one. Text_Button relies on this when it subtracts 1 from
// the number of lines.
std::vector<std::string> Formdraw_Caption_Lines(const char* caption) {
  std::vector<std::string> lines;
  const char* p = caption ? caption : "";
  for (;;) {
    const char* end = std::strchr(p, '\n');
    lines.emplace_back(p, end ? end : p + std::strlen(p));
    if (!end) break;
    p = end + 1;
  }
  return lines;
}

// The face of a text button (its picture, an active one's click area, the
// hover record's pictures and font); the frame's colour, and the caption's
// in *caption_colour.
int Formdraw_Text_Button_Face(int area, int x1, int y1, int width, int height, int value, int* target, int active,
                              Hover_Button* b, int* caption_colour) {
  const int x2 = x1 + width - 1, y2 = y1 + height - 1;
  if (active) {
    View_Area_Add_Bitmap(area, "textbuttonbg.bmp", x1, y1, x2, y2, WHITE_CI);
    // Only an active button gets a click area; an inactive one consists of picture, frame and
    // caption.
    Invisible_Button(area, x1, y1, width, height, value, target);
    b->picture = "TextButtonBg.bmp";
    b->hover_picture = "TextButtonBg_ro.bmp";
    // The bold font goes into the record only. The caption item itself is added in font 0, so the
    // text turns bold under the mouse.
    b->font = kVaBold;
    *caption_colour = BLACK_CI;
    return Nearest_RGB_Color(144, 144, 144);
  }
  View_Area_Add_Bitmap(area, "TextButtonBgInaktive.bmp", x1, y1, x2, y2, WHITE_CI);
  b->picture = "TextButtonBgInaktive.bmp";
  b->hover_picture = "TextButtonBgInaktive_ro.bmp";
  b->font = 0;
  *caption_colour = Nearest_RGB_Color(198, 195, 198);
  return Nearest_RGB_Color(196, 196, 196);
}

// A text button whose caption has several lines: each line centred in
// its own row of the taller frame; the mouse shows them all in bold.
int Formdraw_Tall_Text_Button(int area, int x, int y, int width, int height, int vertical, int horizontal,
                              const std::vector<std::string>& lines, const char* caption, int value,
                              int* target, int active) {
  int x1 = 0, y1 = 0;
  Place(x, y, width, height, vertical, horizontal, &x1, &y1);
  Hover_Button b = Button_Record(x1, y1, width, height);
  const int x2 = x1 + width - 1, y2 = y1 + height - 1;
  int caption_colour = 0;
  const int frame = Formdraw_Text_Button_Face(area, x1, y1, width, height, value, target, active, &b, &caption_colour);
  View_Area_Add_Line(area, x1, y1, x2, y1, frame);
  View_Area_Add_Line(area, x2, y1, x2, y2, frame);
  View_Area_Add_Line(area, x2, y2, x1, y2, frame);
  View_Area_Add_Line(area, x1, y2, x1, y1, frame);
  // The first base line is 14 below the top and each further one 14 lower. With two lines the
  // button is 32 high and the base lines are at 14 and 28, which leaves 4 px below the last line,
  // as in a button with one line.
  for (size_t k = 0; k < lines.size(); ++k) {
    const int tx = x1 + ((width - 1) - (Text_Width_In_Font(lines[k].c_str(), 0) + 3)) / 2;
    View_Area_Add_Text(area, tx, y1 + 14 + kFormdrawCaptionLine * static_cast<int>(k), lines[k].c_str(), 0,
                       caption_colour, 0);
  }
  // The record takes the whole caption with its line breaks. Each line is centred by itself, so
  // there is no common text start; text_x is the left edge of the button and line_step gives the
  // distance between lines.
  b.text = caption ? caption : "";
  b.text_x = x1;
  b.text_y = y1 + 14;
  b.text_colour = caption_colour;
  b.line_step = kFormdrawCaptionLine;
  Form_Set_Last_Control(x1, y1, x2, y2, active);
  Hover_Add_Button(b);
  return 1;
}

}  // namespace

// --- The form transform ----------------------------------------------------------

void Form_Set_Transform(double x0, double y0, double angle, double scale) {
  (void)kFormdrawRegistered;
  // The offset is in pixels, as it is subtracted after scaling, and the angle is in radians.
  g_draw.x0 = x0;
  g_draw.y0 = y0;
  g_draw.angle = angle;
  g_draw.scale = scale;
}

double Form_Get_Scale() { return g_draw.scale; }

// Scales first, then subtracts the offset, then turns by the negative angle. With scale 2, offset
// 10 and angle 0, x = 30 becomes 30 * 2 - 10 = 50. A null pointer leaves both values as they are.
void Form_To_Local(double* x, double* y) {
  if (!x || !y) return;
  const double c = std::cos(g_draw.angle), s = std::sin(g_draw.angle);
  // Both values are read before either is written, because each result depends on the old x and
  // the old y.
  const double u = *x * g_draw.scale - g_draw.x0, v = *y * g_draw.scale - g_draw.y0;
  *x = u * c + v * s;
  *y = v * c - u * s;
}

void Form_From_Local(double* x, double* y) {
  // Undoes the steps of Form_To_Local in reverse order: 50 goes back to (50 + 10) / 2 = 30. With
  // scale 0 there is no inverse, and the point is left unchanged to avoid a division by zero.
  if (!x || !y || g_draw.scale == 0.0) return;
  const double c = std::cos(g_draw.angle), s = std::sin(g_draw.angle);
  const double X = *x, Y = *y;
  *x = (X * c - Y * s + g_draw.x0) / g_draw.scale;
  *y = (X * s + Y * c + g_draw.y0) / g_draw.scale;
}

// The result is in pixels. Offset and rotation cancel out, so only the scale matters: with scale 2
// the points (0, 0) and (3, 4) are 10 apart. The arguments are copies, so the caller's values do
// not change.
double Form_Local_Distance(double x1, double y1, double x2, double y2) {
  Form_To_Local(&x1, &y1);
  Form_To_Local(&x2, &y2);
  return std::hypot(x2 - x1, y2 - y1);
}

// Lines are drawn only at exactly 1; other values suppress them. The switch covers the outlines
// that go through Form_Line, but not filled shapes, dimension lines or the lines of labels and
// buttons.
void Form_Set_Line_Switch(int on) { g_draw.line_switch = on; }

// --- Shapes ------------------------------------------------------------------------

void Form_Line(double x1, double y1, double x2, double y2) {
  if (g_draw.line_switch == 1) Add_Form_Line(x1, y1, x2, y2);
}

// Each side is transformed as a line of its own, so the outline turns with the form's angle.
void Form_Rectangle(double x1, double y1, double x2, double y2) {
  Form_Line(x1, y1, x2, y1);
  Form_Line(x2, y1, x2, y2);
  Form_Line(x2, y2, x1, y2);
  Form_Line(x1, y2, x1, y1);
}

// Only two opposite corners are transformed, and the area between them is filled parallel to the
// pixel axes. With a rotated form the result is therefore not the turned rectangle that
// Form_Rectangle outlines.
void Form_Filled_Rectangle(double x1, double y1, double x2, double y2) {
  if (!Formdraw_Has_Form()) return;
  int a = 0, b = 0, c = 0, d = 0;
  To_Pixels(x1, y1, &a, &b);
  To_Pixels(x2, y2, &c, &d);
  View_Area_Add_Frame(Form_Get_Area(), a, b, c, d, Form_Get_Background());
}

// Consists of 72 chords of 5 degrees. Both ends are computed from k, so the last chord ends at 360
// degrees and closes the circle. The transform is applied to the end points, which scales the
// radius as well.
void Form_Circle(double cx, double cy, double r) {
  for (int k = 0; k < 72; ++k) {
    const double t1 = k * 5 * kDegree, t2 = (k + 1) * 5 * kDegree;
    Form_Line(cx + r * std::cos(t1), cy + r * std::sin(t1), cx + r * std::cos(t2),
              cy + r * std::sin(t2));
  }
}

// The angles are in radians, and the points lie 5 degrees apart. The 73 points allow at most 72
// chords, so the arc never goes beyond one full turn, however large end is.
void Form_Arc(double cx, double cy, double r, double start, double end) {
  double px = 0.0, py = 0.0;
  for (int k = 0; k < kArcPoints; ++k) {
    const double t = start + k * 5 * kDegree;
    if (t >= end) break;
    const double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
    if (k > 0) Form_Line(px, py, x, y);
    px = x;
    py = y;
  }
}

void Form_Polygon(int n, const double* xs, const double* ys) {
  if (n < 2 || !xs || !ys) return;
  for (int i = 0; i < n; ++i) {
    // The remainder leads from the last point back to the first, so callers must not repeat the
    // first point at the end.
    const int j = (i + 1) % n;
    Form_Line(xs[i], ys[i], xs[j], ys[j]);
  }
}

// Covers the disc with overlapping rectangles whose corners lie on the circle, from a tall, narrow
// shape to a wide, flat one or the reverse as t grows from 0 to a quarter turn. Larger circles get
// finer steps: 16 rectangles below r = 10, 32 below 100 and 64 from there on. The radius is
// compared in form units, before scaling.
void Form_Filled_Circle(double cx, double cy, double r) {
  const double d = r < 10.0 ? kPi / 32.0 : r >= 100.0 ? kPi / 128.0 : kPi / 64.0;
  for (int k = 0;; ++k) {
    const double t = k * d;
    const double sx = r * std::sin(t), sy = r * std::cos(t);
    Form_Filled_Rectangle(cx + sx, cy + sy, cx - sx, cy - sy);
    // k·d + d lands on π/2 only up to rounding.
    if (t + d >= kPi / 2.0 - 1e-12) break;
  }
}

void Form_Filled_Polygon(int n, const double* xs, const double* ys) {
  if (!Formdraw_Has_Form() || n < 1 || !xs || !ys) return;
  std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
  int min_x = 0, min_y = 0;
  for (int i = 0; i < n; ++i) {
    To_Pixels(xs[i], ys[i], &px[static_cast<size_t>(i)], &py[static_cast<size_t>(i)]);
    min_x = std::min(min_x, px[static_cast<size_t>(i)]);
    min_y = std::min(min_y, py[static_cast<size_t>(i)]);
  }
  // Each item fills its own polygon, not the last one stored.
  void* polygon = Hover_Keep_Polygon(n, px.data(), py.data());
  View_Area_Add_Custom_Item(Form_Get_Area(), 0, 0, min_x, min_y, polygon, Hover_Polygon_Callback);
}

// The mode tells which coordinates come in pixels: y in mode 0, x in mode 1, both in mode 3. In
// other modes both are form coordinates already. The pixel values are first brought to form
// coordinates, so that the line can be built in one system.
void Form_Dimension_Line(int mode, double x1, double y1, double x2, double y2, double tick) {
  if (!Formdraw_Has_Form() || g_draw.scale == 0.0) return;
  auto from_pixels = [](double* x, double* y, bool keep_x, bool keep_y) {
    double u = *x, v = *y;
    Form_From_Local(&u, &v);
    if (!keep_x) *x = u;
    if (!keep_y) *y = v;
  };
  if (mode == 0) {
    from_pixels(&x1, &y1, true, false);
    from_pixels(&x2, &y2, true, false);
  } else if (mode == 1) {
    from_pixels(&x1, &y1, false, true);
    from_pixels(&x2, &y2, false, true);
  } else if (mode == 3) {
    from_pixels(&x1, &y1, false, false);
    from_pixels(&x2, &y2, false, false);
  }
  // In the line's own frame: it runs from (0, 0) to (length, 0).
  const double a = Segment_Angle(x1, y1, x2, y2);
  double ex = x2, ey = y2;
  Transform_Points_To_Local(&ex, &ey, 1, x1, y1, a, 1.0);
  // The second point has been moved into the frame of the first, with the x axis along the line,
  // so its x is the length.
  const double length = ex;
  // Dividing by the scale cancels the later multiplication, so the overhang is 5 px and the tick
  // keeps its pixel length at any scale. With scale 2 and tick 10, e is 2.5 and t is 5 form units.
  const double e = 5.0 / g_draw.scale, t = tick / g_draw.scale;
  // Three pairs of points: the line itself, 5 px longer at both ends, then the cross strokes at
  // its start and its end. A stroke goes 5 px to one side and tick to the other.
  double xs[6] = {-e, length + e, 0.0, 0.0, length, length};
  double ys[6] = {0.0, 0.0, e, -t, e, -t};
  Transform_Points_To_Global(xs, ys, 6, x1, y1, a, 1.0);
  // Calls Add_Form_Line directly, so dimension lines appear even when the line switch is off.
  for (int i = 0; i < 6; i += 2) Add_Form_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

// --- Labels ----------------------------------------------------------------------

int Form_Underlined_Label(int x, int y, const char* text, int* state) {
  if (!Formdraw_Has_Form()) return 0;
  // The line is 3 below the base line and includes the 2 px of a style flag, so that it spans the
  // label's full width. It is drawn for an empty text too.
  View_Area_Add_Line(Form_Get_Area(), x - 2, y + 3, x + Formdraw_Raw_Width(text) + 5 + Flag_Extra(), y + 3,
                     Form_Get_Text_Colour());
  return Form_Label(x, y, text, state) + 4;
}

int Form_Boxed_Label(int x, int y, const char* text, int* state) {
  if (!Formdraw_Has_Form()) return 0;
  // The box goes in before the label, so the text comes after its own background in the item list.
  Label_Box(x, y, text);
  return Form_Label(x, y, text, state) + 6;
}

int Form_Framed_Label(int x, int y, const char* text, int* state) {
  if (!Formdraw_Has_Form()) return 0;
  Label_Box(x, y, text);
  // The box has been added even if there is no text. The 8 is the 2 px of the halo plus the 6 px
  // of the box, the same sum as in the normal case without text width and label margin.
  if (Formdraw_Empty(text)) return 8;
  // A null state counts as active.
  const int colour = (state && *state == 0) ? Form_Inactive_Colour() : Form_Get_Text_Colour();
  View_Area_Add_Text(Form_Get_Area(), x, y, text, Form_Get_Font() | kVaHalo35, colour, 0);
  // The halo is set here whatever the form font says, so its 2 px count without asking Flag_Extra:
  // 3 for the label, 2 for the halo and 6 for the box.
  return Formdraw_Raw_Width(text) + 11;
}

// --- Picture buttons --------------------------------------------------------------

int Form_Import_Component_Button(int x, int y, const char* text, int value, int* target,
                                 int* state) {
  if (!Formdraw_Has_Form()) return 0;
  const int area = Form_Get_Area();
  int* s = Import_State(state);
  // Form_Label returns the width it used, so each part starts where the one before it ended and a
  // longer text moves the rest to the right.
  const int label_end = x + Form_Label(x, y, text ? text : "Lagergrößen importieren aus ", s);
  if (*s) {
    View_Area_Add_Bitmap(area, "SniKX.bmp", label_end, y - 12, label_end + 55, y + 2, WHITE_CI);
  } else {
    Form_Label(label_end, y, "KX-", s);
  }
  const int end = label_end + 21 + Form_Label(label_end + 21, y, "Programmen ...", s);
  View_Area_Add_Image_Button(area, end + 3, y - 23, 51, 33, "SniGrImportButton.bmp", 0, WHITE_CI,
                             kFormdrawHandCursor, "Werte aus VUK-Bauteil\nimportieren", value, target, s);
  // 54 is the gap of 3 px plus the 51 px of the picture, so the caller can go on at x plus the
  // result.
  return end - x + 54;
}

// The caller's state goes through unchanged; unlike the component import, this button does not
// depend on the selection tool.
int Form_Import_File_Button(int x, int y, const char* kind, int value, int* target, int* state) {
  if (!Formdraw_Has_Form()) return 0;
  char text[300];
  Vuk_Snprintf(text, sizeof text, "%s Datei ...", kind ? kind : "Lastkollektive importieren aus");
  const int w = Form_Label(x, y, text, state);
  View_Area_Add_Image_Button(Form_Get_Area(), x + w + 3, y - 16, 51, 36, "SniGrImportButton.bmp",
                             76, WHITE_CI, kFormdrawHandCursor, "Werte aus ASCII-Datei\nimportieren", value,
                             target, state);
  return w + 54;
}

int Form_Explorer_Button(int x, int y, int value, int* target, int* state) {
  if (!Formdraw_Has_Form()) return 0;
  View_Area_Add_Image_Button(Form_Get_Area(), x, y, 38, 38, "deskbuts.bmp", 250,
                             Nearest_RGB_Color(255, 251, 240), kFormdrawHandCursor,
                             "Aufruf Eplorer um Datei zu finden", value, target, state);
  return 38;
}

int Form_Delete_Collectives_Button(int x, int y, const char* hint, int value, int* target,
                                   int* state) {
  if (!Formdraw_Has_Form()) return 0;
  View_Area_Add_Image_Button(Form_Get_Area(), x, y, 51, 36, "SniGrImportButton.bmp", 36,
                             Nearest_RGB_Color(198, 222, 228), kFormdrawHandCursor, hint, value, target,
                             state);
  // The label starts where the 51 px of the picture end, and 12 lower, because its y is a base
  // line while the picture hangs from y.
  return Form_Label(x + 51, y + 12, ".... alle Lastkollektive löschen", state);
}

// --- Hover buttons and hints ----------------------------------------------------------

int Hover_Picture_Button(int area, int x, int y, int height, int width, int vertical,
                         int horizontal, const char* picture, const char* inactive_picture,
                         const char* hover_picture, const char* inactive_hover_picture,
                         int transparent, int value, int* target, int active) {
  if (!Hover_Installed()) return 0;
  int x1 = 0, y1 = 0;
  Place(x, y, width, height, vertical, horizontal, &x1, &y1);
  // This function takes height before width, while Place and Button_Record take width first; the
  // order has to be turned round here.
  Hover_Button b = Button_Record(x1, y1, width, height);
  b.transparent = transparent;
  const char* shown = active ? picture : inactive_picture;
  const char* hover = active ? hover_picture : inactive_hover_picture;
  if (!Formdraw_Empty(shown))
    View_Area_Add_Bitmap(area, shown, x1, y1, x1 + width - 1, y1 + height - 1, transparent);
  if (active) Invisible_Button(area, x1, y1, width, height, value, target);
  b.picture = shown ? shown : "";
  b.hover_picture = hover ? hover : "";
  Form_Set_Last_Control(x1, y1, x1 + width - 1, y1 + height - 1, active);
  // Without a mouse-over picture there is nothing to swap, so no record is added. The last control
  // is set before this test, so a hint can still be attached to such a button.
  if (!b.hover_picture.empty()) Hover_Add_Button(b);
  return width;
}

int Hover_Box_Button(int area, int x, int y, int width, int vertical, int horizontal,
                     int caption_colour, int frame_colour, int /*unused*/, const char* caption,
                     int value, int* target, int active) {
  if (!Hover_Installed()) return 0;
  int x1 = 0, y1 = 0;
  Place(x, y, width, kButtonHeight, vertical, horizontal, &x1, &y1);
  Hover_Button b = Button_Record(x1, y1, width, kButtonHeight);
  // The caller's colours hold for an active button only. The greys have to be in place before
  // Frame_And_Caption, which draws with them and copies the caption colour into the record.
  if (active) {
    Invisible_Button(area, x1, y1, width, kButtonHeight, value, target);
    b.font = kVaBold;
  } else {
    frame_colour = Nearest_RGB_Color(196, 196, 196);
    caption_colour = Nearest_RGB_Color(198, 195, 198);
    b.font = 0;
  }
  Frame_And_Caption(area, x1, y1, width, frame_colour, caption, caption_colour, &b);
  Form_Set_Last_Control(x1, y1, x1 + width - 1, y1 + kButtonHeight - 1, active);
  Hover_Add_Button(b);
  return width;
}

// Returns 1 once the button is added, not its width, so callers can't use the result to place the
// next control. A caption may make the button larger than the width asked for.
int Text_Button(int area, int x, int y, int width, int vertical, int horizontal,
                const char* caption, int value, int* target, int active) {
  if (!Hover_Installed()) return 0;
  // The caption stays inside its frame: each further line of it ("\n")
  // makes the button a line higher, and a line wider than the button (in
  // bold, as the mouse shows it) makes it wider.
  const std::vector<std::string> lines = Formdraw_Caption_Lines(caption);
  for (const std::string& line : lines)
    width = std::max(width, Text_Width_In_Font(line.c_str(), 0) + 3 + 1 + 2 * kFormdrawCaptionMargin);
  // Three lines give 18 + 2 * 14 = 46.
  const int height = kButtonHeight + kFormdrawCaptionLine * (static_cast<int>(lines.size()) - 1);
  if (lines.size() > 1) return Formdraw_Tall_Text_Button(area, x, y, width, height, vertical, horizontal, lines,
                                                         caption, value, target, active);
  int x1 = 0, y1 = 0;
  // The width has already been enlarged at this point, so a button aligned by its right edge grows
  // to the left and a centred one to both sides.
  Place(x, y, width, kButtonHeight, vertical, horizontal, &x1, &y1);
  Hover_Button b = Button_Record(x1, y1, width, kButtonHeight);
  const int x2 = x1 + width - 1, y2 = y1 + kButtonHeight - 1;
  int caption_colour = 0;
  const int frame = Formdraw_Text_Button_Face(area, x1, y1, width, kButtonHeight, value, target, active, &b, &caption_colour);
  Frame_And_Caption(area, x1, y1, width, frame, caption, caption_colour, &b);
  Form_Set_Last_Control(x1, y1, x2, y2, active);
  Hover_Add_Button(b);
  return 1;
}

// Attaches the hint to the control placed last, by copying that control's rectangle. It returns 0
// if the control is inactive, so it has to be called before the next control replaces the stored
// one.
int Form_Hint(const char* text, int placement, int alignment) {
  const Form_State& f = Form_Current();
  if (!Hover_Installed() || f.last_activity == 0 || !text) return 0;
  Hover_Hint h;
  h.escape_id = f.escape_id;
  h.x1 = f.last_x1;
  h.x2 = f.last_x2;
  h.y1 = f.last_y1;
  h.y2 = f.last_y2;
  h.placement = placement;
  h.alignment = alignment;
  // Lines end at a line break; a longer one goes on in the next line.
  const char* p = text;
  // Text beyond kHoverHintLines lines is dropped.
  while (*p && h.line_count < kHoverHintLines) {
    size_t n = std::strcspn(p, "\n");
    const bool cut = n > static_cast<size_t>(kHoverHintLineLength);
    if (cut) n = kHoverHintLineLength;
    std::memcpy(h.lines[h.line_count], p, n);
    // A full line has kHoverHintLineLength characters, so a line buffer needs one more byte for
    // this terminator.
    h.lines[h.line_count][n] = '\0';
    ++h.line_count;
    p += n;
    // Steps over the one break that ended the line. "a\n\nb" thus gives three lines with an empty
    // one in the middle, while a break at the very end adds no line.
    if (!cut && *p == '\n') ++p;
  }
  int widest = 0;
  for (int k = 0; k < h.line_count; ++k)
    widest = std::max(widest, Text_Width_In_Font(h.lines[k], kHintFont) + 3);
  // The 6 px are the margin around the lines in both directions. With 12 px per line, two lines
  // give a height of 30.
  h.width = widest + 6;
  h.height = 12 * h.line_count + 6;
  return Hover_Add_Hint(h);
}
