/*
 * Writes texts into the open drawing as numbered command lines and, while a side file is open,
 * repeats each one there as an entity. The public functions choose alignment code, anchor and
 * direction; most then pass on to Turned_Aligned, whose point turns with the drawing, or to Label,
 * whose point does not. All of them read scales and angles from the shared Plot() state, so these
 * must be set before a text is written.
 */
#include "itools/oliplot_text.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;

namespace {

constexpr double kDegrees = 57.29577951308232;
// Formatted texts keep at most this many characters.
constexpr size_t kOliplotTextTextChars = 254;

// Alignment code of commands 9 and 10 for the placement arguments.
int Alignment_Code(int vertical, int horizontal) {
  // The parts add up without overlapping, so each of the nine placements has its own code: centred
  // and ending at the point (4, 1) gives 200 + 8 + 4 = 212. Unlisted values take the last branch
  // of their line.
  const int v = vertical == 0 ? 0 : vertical == 4 ? 8 : 24;
  const int h = horizontal == 1 ? 4 : horizontal == 4 ? 2 : 1;
  return 200 + v + h;
}

// VizeZado anchor (keypad layout) for the placement arguments.
int Anchor_Code(int vertical, int horizontal) {
  const int column = horizontal == 3 ? 0 : horizontal == 4 ? 1 : horizontal == 1 ? 2 : -1;
  const int row = vertical == 2 ? 7 : vertical == 4 ? 4 : vertical == 0 ? 1 : -1;
  // One unlisted argument is enough to give the centre anchor 5. Vertical 4 with horizontal 1
  // gives 4 + 2 = 6.
  return column < 0 || row < 0 ? 5 : row + column;
}

std::string Oliplot_Text_Format(const char* fmt, va_list ap) {
  std::string text = fmt ? Vuk_Vformat(fmt, ap) : std::string();
  if (text.size() > kOliplotTextTextChars) text.resize(kOliplotTextTextChars);
  return text;
}

const char* Oliplot_Text_Or_Empty(const char* text) { return text ? text : ""; }

// Page direction of turned texts, degrees.
double Page_Direction() { return (Plot().text_angle - Plot().rotation) * kDegrees; }

// Side-file direction of turned texts, as the record's direction field.
std::string Vz_Direction() {
  return Vuk_Format("%lf", (Plot().rotation + Plot().text_angle) * kDegrees);
}

// Command 14 and command 10 with the code at the turned point.
void Turned_Aligned(double x, double y, int code, int anchor, const char* text) {
  // x and y are local copies, so both outputs below use the turned point: the command in page
  // coordinates, the side file in drawing units. Command 14 has to precede the text it turns.
  Turn(&x, &y);
  Plot_Printf(" 14 %lf 0\n", Page_Direction());
  Plot_Printf(" 10 %lf %lf %lf %lf %d «%s»\n", Page_X(x), Page_Y(y), Page_X(x), Page_Y(y), code, text);
  if (Vz_Open()) Vz_Text(text, anchor, x, Vz_Y(y), Vz_Direction().c_str());
}

// Command 9 at the unturned page point.
void Label(double x, double y, int code, int anchor, const char* direction, const char* text) {
  // Null is caught here, so the fixed labels further down can pass their text through unchecked.
  text = Oliplot_Text_Or_Empty(text);
  const double px = x * Plot().x_scale;
  const double py = y * Plot().y_scale;
  Plot_Printf(" 9 %lf %lf %lf %lf %d «%s»\n", px, py, px, py, code, text);
  if (Vz_Open()) Vz_Text(text, anchor, x, Vz_Y(y), direction);
}

// Steps 2 to 7 of the framed label; f is the half height in drawing units.
void Framed_Label(double x, double y, double f, const char* text) {
  text = Oliplot_Text_Or_Empty(text);
  OliPlot_Begin_Group();
  OliPlot_Hatch_Off();
  const double n = static_cast<double>(strlen(text));
  // n is a whole number, so the limit 1.1 parts one character from two or more: with f = 0.2 one
  // character gives w = 0.2 and two give 0.2 x 1.6 = 0.32. An empty text gives a box of no width.
  const double w = f * (n > 1.1 ? 0.8 * n : n);
  // The filled area comes first, otherwise it would cover the frame and the text.
  OliPlot_Filled_Rectangle(x - w, y - f, x + w, y + f);
  OliPlot_Rectangle(x - w, y - f, x + w, y + f);
  OliPlot_Text_Aligned(x, y, text);
  OliPlot_End_Group();
}

}  // namespace

void OliPlot_Text(double x, double y, const char* text) {
  text = Oliplot_Text_Or_Empty(text);
  Turn(&x, &y);
  Plot_Printf(" 14 %lf 0\n", Page_Direction());
  Plot_Printf(" 3 %lf %lf «%s»\n", Page_X(x), Page_Y(y), text);
  if (Vz_Open()) Vz_Text(text, 7, x, Vz_Y(y), Vz_Direction().c_str());
}

void OliPlot_Text_Aligned(double x, double y, const char* text) {
  Turned_Aligned(x, y, 210, 5, Oliplot_Text_Or_Empty(text));
}

void OliPlot_Printf_Aligned(double x, double y, int vertical, int horizontal, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = Oliplot_Text_Format(fmt, ap);
  va_end(ap);
  Turned_Aligned(x, y, Alignment_Code(vertical, horizontal), Anchor_Code(vertical, horizontal),
                 text.c_str());
}

void OliPlot_Text_Plain(double x, double y, const char* text) {
  text = Oliplot_Text_Or_Empty(text);
  Plot_Printf(" 2 %lf %lf «%s»\n", x * Plot().x_scale, y * Plot().y_scale, text);
  if (Vz_Open()) Vz_Text(text, 7, x, Vz_Y(y), "0.");
}

void OliPlot_Label_Before(double x, double y, const char* text) { Label(x, y, 212, 6, "0.", text); }

void OliPlot_Label_Centred(double x, double y, const char* text) { Label(x, y, 210, 5, "0.", text); }

// 466 is the centred code 210 plus 256; the side file gets the same turn as its direction 90.
void OliPlot_Label_Vertical(double x, double y, const char* text) { Label(x, y, 466, 5, "90.", text); }

void OliPlot_Label_Below(double x, double y, const char* text) { Label(x, y, 226, 8, "0.", text); }

void OliPlot_Label_Above(double x, double y, const char* text) { Label(x, y, 202, 2, "0.", text); }

void OliPlot_Printf_Boxed(double x, double y, int vertical, int horizontal, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = Oliplot_Text_Format(fmt, ap);
  va_end(ap);
  Label(x, y, Alignment_Code(vertical, horizontal), Anchor_Code(vertical, horizontal),
        Vz_Direction().c_str(), text.c_str());
}

void OliPlot_Boxed_Label(double x, double y, double h, const char* text) {
  Plot_Printf(" 13 %lf\n", h);
  // Dividing by the y scale turns the page height into drawing units: h = 0.25 at y scale 2 gives
  // f = 0.1.
  Framed_Label(x, y, 0.8 * h / Plot().y_scale, text);
}

void OliPlot_Boxed_Number(double x, double y, double h, int number) {
  OliPlot_Boxed_Label(x, y, h, Vuk_Format("%d", number).c_str());
}

void OliPlot_Boxed_Label_Pen2(double x, double y, double h, double s, const char* text) {
  Plot_Printf(" 4 %d\n", 2);
  Framed_Label(x, y, 0.8 * h / s, text);
}
