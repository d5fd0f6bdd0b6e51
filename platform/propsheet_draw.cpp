// How a property sheet and its controls look: measuring, the frame and title,
// every control kind, tables and scrollable areas, redraws.
#include "platform/propsheet_internal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukfmt.h"

namespace propsheet_internal {

namespace {

// --- Measuring and drawing --------------------------------------------------

struct Font_Guard {
  // The guard ties the font to a scope: the destructor makes the matching call on every way out,
  // including early returns.
  explicit Font_Guard(int font) { Pop_RFont(font); }
  ~Font_Guard() { Push_RFont(); }
};

}  // namespace

int Propsheet_Text_Width(const std::string& text, int font) {
  Font_Guard f(font);
  int x1, y1, x2, y2;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// Measured once and kept for the life of the program. Zero means not yet measured, and the minimum
// of 6 keeps a measured width from being mistaken for that.
int Cell_Width() {
  static int cell = 0;
  if (!cell) cell = std::max(6, Propsheet_Text_Width("0"));
  return cell;
}

int Field_Height() {
  // The guard must come first: the height is read while kFont is selected, and the font is given
  // back only after the return value is computed.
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
void Edge(int x1, int y1, int x2, int y2, bool raised, int depth) {
  // Each pass moves one pixel inwards: with depth 2 a rectangle 10..20 gets edges at 10..20 and at
  // 11..19. The bottom and right lines come second and so lie over the others where they meet.
  for (int d = 0; d < depth; ++d) {
    pxFgc(raised ? kLight : kPropsheetDark);
    pxLine(x1 + d, y1 + d, x2 - d, y1 + d);
    pxLine(x1 + d, y1 + d, x1 + d, y2 - d);
    pxFgc(raised ? kPropsheetDark : kLight);
    pxLine(x2 - d, y1 + d, x2 - d, y2 - d);
    pxLine(x1 + d, y2 - d, x2 - d, y2 - d);
  }
}

void Text_At(int x, int base, const std::string& text, int colour, int font) {
  Font_Guard f(font);
  pxFgc(colour);
  pxText(x, base, text.c_str(), static_cast<int>(text.size()));
}

namespace {

void Text_In(int x1, int y1, int x2, int y2, const std::string& text, int colour, int flags) {
  Font_Guard f(kFont);
  pxFgc(colour);
  pxBTxt(x1, y1, x2, y2, text.c_str(), static_cast<int>(text.size()), flags);
}

void Draw_Face(const PS_Raster* face, int cx, int cy, int colour) {
  // A missing or empty picture draws nothing, so callers may pass optional faces unchecked.
  if (!face || !face->rows || face->width <= 0 || face->height <= 0) return;
  // Centres the picture with whole-number halves: a width of 16 around cx 100 covers 92 to 107.
  const int x1 = cx - face->width / 2, y1 = cy - face->height / 2;
  pxFgc(colour);
  pxMask(x1, y1, x1 + face->width - 1, y1 + face->height - 1, face->rows, face->bytes_per_row);
}

}  // namespace

std::string Float_Text(const Control& c) {
  // A control without a variable shows an empty field; a variable without a format is printed with
  // %g.
  if (!c.dvalue) return "";
  return Vuk_Format(c.format.empty() ? "%g" : c.format.c_str(), *c.dvalue);
}

std::string List_Text(const Control& c) {
  // The index belongs to the caller and may hold anything. A negative one, one past the end, or
  // any index into an empty list gives an empty text.
  if (!c.ivalue || *c.ivalue < 0 || *c.ivalue >= static_cast<int>(c.entries.size())) return "";
  return c.entries[static_cast<size_t>(*c.ivalue)].text;
}

// Small arrow of a list or step button: up (dir -1) or down (1).
void Arrow(int cx, int cy, int dir, int colour) {
  pxFgc(colour);
  // Four lines of growing width form the triangle. With dir 1 the tip is at cy + 2 and the widest
  // line, cx - 3 to cx + 3, at cy - 1; dir -1 mirrors this.
  for (int i = 0; i < 4; ++i) {
    const int y = cy - dir * (i - 2);
    pxLine(cx - i, y, cx + i, y);
  }
}

double Slide_Clamp(const Control& c, double value) {
  // NaN compares false with both limits, so clamp would pass it through to the rounding of pixel
  // positions. The clamp itself needs min to be no greater than max.
  if (std::isnan(value)) return c.min;
  return std::clamp(value, c.min, c.max);
}

namespace {

// The thumb's middle runs from its half width inside the left end to as
// far inside the right end.
int Slide_Left(const Control& c) { return c.x1 + kThumbWidth / 2; }
// At least 1, because Slide_Value_At divides by it even when the control is narrower than its
// thumb.
int Slide_Span(const Control& c) { return std::max(1, c.x2 - c.x1 - (kThumbWidth - 1)); }

// The value as its shortest decimal of 12 digits gives it: a value on the
// steps reads 0.3, not 0.30000000000000004.
double Slide_Tidy(double value) {
  char text[40];
  const auto printed = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
  // The original value stands if printing or reading back fails. Digits beyond the twelfth are
  // lost: 1234567.1234567 becomes 1234567.12346.
  double tidy = value;
  if (printed.ec == std::errc()) std::from_chars(text, printed.ptr, tidy);
  return tidy;
}

}  // namespace

// Turns the area's scroll position into pixels. Example: 100 pixels visible of 400 and a slider
// 104 long give length 100, thumb 25 and range 300; a scroll of 150 puts the thumb at first + 75 *
// 150 / 300, that is 37 pixels along.
Slider_Geometry Slider_Thumb(const Control& slider, const Control& area) {
  const bool v = slider.kind == PS_VSLIDER;
  const int visible = v ? area.y2 - area.y1 : area.x2 - area.x1;
  // The extent is never taken below the visible size. Content that fits therefore gets a thumb as
  // long as the groove instead of a longer one.
  const int extent = std::max(visible, v ? area.extent_h : area.extent_w);
  Slider_Geometry g;
  g.first = (v ? slider.y1 : slider.x1) + 2;
  g.length = (v ? slider.y2 - slider.y1 : slider.x2 - slider.x1) - 4;
  g.thumb = std::max(10, g.length * visible / std::max(1, extent));
  g.range = std::max(1, extent - visible);
  g.thumb_first = g.first + (g.length - g.thumb) * (v ? area.scroll_y : area.scroll_x) / g.range;
  return g;
}

// The reverse of Slider_Thumb; at is the pixel where the thumb begins. In the example above 37
// pixels give 37 / 75 * 300 = 148, not 150, since a pixel stands for several scroll units.
int Slider_Scroll_At(const Slider_Geometry& g, int at) {
  const int free = g.length - g.thumb;
  // The thumb fills the groove, so there is nothing to scroll and nothing to divide by.
  if (free <= 0) return 0;
  const double t = std::clamp(static_cast<double>(at - g.first) / free, 0.0, 1.0);
  return static_cast<int>(std::lround(t * g.range));
}

int Slide_Thumb_X(const Control& c, double value) {
  const double range = c.max - c.min;
  // An empty range would divide by zero; the thumb then rests at the left end.
  const double t = range > 0 ? (Slide_Clamp(c, value) - c.min) / range : 0.0;
  return Slide_Left(c) + static_cast<int>(std::lround(t * Slide_Span(c)));
}

double Slide_Value_At(const Control& c, int x) {
  const double t = std::clamp(static_cast<double>(x - Slide_Left(c)) / Slide_Span(c), 0.0, 1.0);
  double value = c.min + t * (c.max - c.min);
  // Steps are counted from min, not from zero. With min 0, max 10 and step 4 the right end gives
  // 10 / 4 = 2.5, rounded to 3 and so 12, which the final clamp brings back to 10.
  if (c.step > 0) value = c.min + std::round((value - c.min) / c.step) * c.step;
  return Slide_Clamp(c, Slide_Tidy(value));
}

double Slide_Stepped(const Control& c, int direction) {
  // Starts from the current value without moving it onto a step first; a control without a
  // variable starts at min.
  const double from = Slide_Clamp(c, c.dvalue ? *c.dvalue : c.min);
  // A slide without steps moves by a tenth of its range. In the next line a direction of 0 counts
  // as down.
  const double step = c.step > 0 ? c.step : (c.max - c.min) / 10;
  return Slide_Clamp(c, Slide_Tidy(from + (direction > 0 ? step : -step)));
}

namespace {

// The groove, a tick under every step while they stand 4 pixels apart or
// more, and the thumb at the value.
void Draw_Slide(const Control& c, bool active) {
  const int half = kThumbWidth / 2;
  const int top = c.y1, bottom = c.y1 + kThumbHeight - 1, mid = (top + bottom) / 2;
  const int line = active ? kPropsheetDark : kGreyText;
  Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, kBackground);
  Propsheet_Fill(c.x1 + half, mid - 2, c.x2 - half, mid + 2, active ? kPropsheetWhite : kBackground);
  Edge(c.x1 + half, mid - 2, c.x2 - half, mid + 2, false, 1);
  const double steps = c.step > 0 ? (c.max - c.min) / c.step : 0.0;
  // Fewer than one step or more than 500 also means no ticks, which bounds the loop.
  if (steps >= 1 && steps <= 500 && Slide_Span(c) >= 4 * steps) {
    pxFgc(line);
    // The small addition saves the last tick: 0.3 / 0.1 comes out just below 3 and would be cut to
    // 2.
    for (int k = 0; k <= static_cast<int>(steps + 1e-9); ++k) {
      const int x = Slide_Thumb_X(c, c.min + k * c.step);
      pxLine(x, c.y2 - 3, x, c.y2 - 1);
    }
  }
  // The thumb is drawn after the groove and the ticks because it has to cover them.
  const int x = Slide_Thumb_X(c, c.dvalue ? *c.dvalue : c.min);
  Propsheet_Fill(x - half, top, x + half, bottom, kPropsheetFace);
  Propsheet_Frame(x - half, top, x + half, bottom, line);
  if (active) Edge(x - half + 1, top + 1, x + half - 1, bottom - 1, true, 1);
  pxFgc(line);
  pxLine(x, top + 4, x, bottom - 4);
}

void Draw_Connected(const Control& c) {
  if (c.connected.empty() || c.activity == 0) return;
  const int w = Propsheet_Text_Width(c.connected);
  const int h = c.y2 - c.y1;
  const int base = c.y1 + h / 2 + 5;
  // A label takes its control's text colour (Set_TextStyle_of_Button_PS).
  const int colour = Takes_Input(c) ? c.text_colour : kGreyText;
  // 2 puts the label to the right, 3 above, and anything else to the left, where the measured
  // width makes it end 6 pixels before the control.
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

}  // namespace

// Erases a hidden control and returns, or draws the control by its kind, then its label, and for
// registers and tabs the sheet's texts again. It does not flush; Redraw and the other callers do
// that once at the end.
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
      // A snapped button keeps the pixels inside its rectangle: the fill here and the face or text
      // further down are both skipped, and only the edge and frame are drawn.
      if (!c.snapped) Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, c.back_colour);
      Edge(c.x1, c.y1, c.x2, c.y2, true, 2);
      Propsheet_Frame(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1, kPropsheetDark);
      if (c.snapped) break;
      if (c.kind == PS_HELP) {
        Text_In(c.x1, c.y1, c.x2, c.y2, "?", text_colour, 0x12);
      } else if (c.kind == PS_CLOSEBOX) {
        Draw_Face(&kBreak, (c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, text_colour);
      } else if (c.face) {
        // The added 1 makes a face as wide as the button fit exactly: for 10..33 the middle is 22,
        // and a 24 pixel face covers 10 to 33. Without it the face would start at 9.
        Draw_Face(c.face, (c.x1 + c.x2 + 1) / 2, (c.y1 + c.y2 + 1) / 2, text_colour);
      } else {
        Text_In(c.x1, c.y1, c.x2, c.y2, c.text, text_colour, 0x12);
      }
      break;
    }
    case PS_LOGICAL:
    case PS_ALTERNATIV: {
      // A check box is on for any value but 0, a radio button only when the variable equals its
      // own value. Without a variable both are off.
      const bool on =
          c.ivalue && (c.kind == PS_LOGICAL ? *c.ivalue != 0 : *c.ivalue == c.own_value);
      Propsheet_Fill(c.x1, c.y1, c.x2, c.y2, kBackground);
      // With a face the control is a toggle button: it looks pressed while on and has no box or
      // text. Only a check box can swap to a second face when off.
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
      // The field ends at box_x2; if the control reaches further right, the rest holds the step
      // arrows.
      const int bx2 = c.box_x2;
      Propsheet_Fill(c.x1, c.y1, bx2, c.y2, active ? kPropsheetWhite : kBackground);
      Edge(c.x1, c.y1, bx2, c.y2, false, 1);
      Propsheet_Frame(c.x1 + 1, c.y1 + 1, bx2 - 1, c.y2 - 1, active ? kPropsheetDark : kGreyText);
      std::string shown;
      int colour = text_colour;
      if (c.kind == PS_FLOAT) {
        shown = Float_Text(c);
      } else if (c.kind == PS_TEXT) {
        // max_len bounds the search for the end, so a buffer filled without a terminating zero is
        // not read past that length.
        shown = c.buffer ? std::string(c.buffer, strnlen(c.buffer, static_cast<size_t>(c.max_len)))
                         : "";
      } else {
        shown = List_Text(c);
        if (active && c.ivalue && *c.ivalue >= 0 && *c.ivalue < static_cast<int>(c.entries.size()))
          colour = c.entries[static_cast<size_t>(*c.ivalue)].colour;
      }
      // Clips long contents so that they cannot run over the frame or, in a list, over the arrow
      // box at the right.
      pxView(c.x1 + 2, c.y1 + 2, (c.kind == PS_STRINGLIST ? bx2 - 16 : bx2 - 2), c.y2 - 2);
      const int shown_entry = c.ivalue ? *c.ivalue : -1;
      if (!c.pictures.empty()) {
        // A picture list shows the picture of its entry.
        if (shown_entry >= 0 && shown_entry < static_cast<int>(c.pictures.size())) {
          const int cx = (c.x1 + bx2 - 16) / 2, cy = (c.y1 + c.y2) / 2;
          Draw_Face(c.pictures[static_cast<size_t>(shown_entry)], cx, cy, text_colour);
          // Only the size of pictures was checked, so masks must have an entry for every picture,
          // with a null first part where there is none.
          const auto& mask = c.masks[static_cast<size_t>(shown_entry)];
          if (mask.first) Draw_Face(mask.first, cx, cy, active ? mask.second : text_colour);
        }
      } else {
        Text_At(c.x1 + 4, c.y2 - 5, shown, colour);
      }
      // The arrows drawn next lie outside the clipped part, so the view has to be opened first. It
      // is set to the whole screen, not to what it was before.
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
      // Only the page below the tabs is painted; the tabs are controls of their own.
      Propsheet_Fill(c.x1, c.tab_bottom, c.x2, c.y2, kBackground);
      Edge(c.x1, c.tab_bottom, c.x2, c.y2, true, 1);
      break;
    }
    case PS_MEMBER: {
      const Control* reg = Propsheet_Find(c.reg);
      const bool selected = reg && reg->selected == c.id;
      // The selected tab starts 2 pixels higher, reaches one pixel lower and has no bottom line,
      // so it runs into the page. The register must therefore be drawn before its tabs.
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
      // A slider without an area, or an inactive one, shows the bare groove. The break leaves only
      // the switch, so the label is still drawn.
      if (!a || !active) break;
      const Slider_Geometry g = Slider_Thumb(c, *a);
      const int from = g.thumb_first, to = g.thumb_first + g.thumb;
      if (c.kind == PS_VSLIDER) {
        Propsheet_Fill(c.x1 + 2, from, c.x2 - 2, to, kPropsheetFace);
        Edge(c.x1 + 2, from, c.x2 - 2, to, true, 1);
      } else {
        Propsheet_Fill(from, c.y1 + 2, to, c.y2 - 2, kPropsheetFace);
        Edge(from, c.y1 + 2, to, c.y2 - 2, true, 1);
      }
      break;
    }
    case PS_SLIDE:
      Draw_Slide(c, active);
      break;
    case PS_ESCAPE:
      break;
  }
  Draw_Connected(c);
  if (c.kind == PS_REGISTER || c.kind == PS_MEMBER) {
    // Tab titles and page texts are the sheet's: they stay on top.
    if (const Sheet* s = Find_Sheet(c.sheet)) {
      // The fill above has just covered these texts. A text belongs here if its starting point is
      // inside the rectangle, however far it runs.
      for (const Funny_Text& t : s->texts)
        if (t.x >= c.x1 && t.x <= c.x2 && t.y >= c.y1 && t.y <= c.y2) Draw_Funny(t);
    }
  }
}

void Draw_Area(Control& c) {
  if (c.frame) {
    // The frame lies outside the rectangle, so it takes no room from the contents.
    Edge(c.x1 - 2, c.y1 - 2, c.x2 + 2, c.y2 + 2, false, 2);
  }
  if (!c.draw) return;
  int v1, v2, v3, v4;
  // The old view is saved and put back, so neither this clipping nor one set by the callback
  // outlasts the call.
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(c.x1, c.y1, c.x2, c.y2);
  c.draw(0, c.scroll_x, c.scroll_y, c.x1, c.y1, c.x2, c.y2, c.data);
  pxView(v1, v2, v3, v4);
}

namespace {

std::string Cell_Text(const Control& t, const Row& row, size_t col) {
  const Column& column = t.columns[col];
  // texts and numbers are both indexed by the column's number, so a row needs an entry at that
  // place in the one matching the column's type.
  if (column.is_text) return row.texts[col];
  return Vuk_Format(column.format.empty() ? "%g" : column.format.c_str(), row.numbers[col]);
}

}  // namespace

// The column's width counts characters: 10 characters at 8 pixels each plus 8 for the margins make
// 88.
int Column_Width(const Column& column) { return column.width * Cell_Width() + 8; }

namespace {

void Draw_Table(const Control& c) {
  const bool active = c.activity == 1;
  for (int k = 0; k < c.rows; ++k) {
    const int top = c.y1 + k * c.row_height;
    // k counts visible rows, r rows of data: with table_scroll 5 the third visible row (k = 2)
    // shows data row 7. Rows past the end still get their empty cells.
    const size_t r = static_cast<size_t>(c.table_scroll + k);
    for (size_t col = 0; col < c.columns.size(); ++col) {
      const Column& column = c.columns[col];
      if (column.activity == 0) continue;
      const bool on = active && column.activity == 1;
      // A negative colour means that the column has none of its own for the inactive state.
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

}  // namespace

void Draw_Funny(const Funny_Text& t) {
  const int font = t.font ? t.font : kFont;
  // The light copy, one pixel down and right, must be drawn first so that the text itself stays on
  // top.
  if (t.style == 1) Text_At(t.x + 1, t.y + 1, t.text, kLight, font);
  Text_At(t.x, t.y, t.text, t.colour, font);
}

void Draw_Sheet_Frame(const Sheet& s) {
  Draw_Guard guard;
  if (g_ps.shadow_dx > 0 || g_ps.shadow_dy > 0) {
    if (s.framed) {
      // The shadow is two strips beside the sheet. For a sheet 100..200 in both directions and a
      // shadow of 5 they cover x 105..205, y 201..205 below and x 201..205, y 105..205 at the
      // right.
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

namespace {

void Draw_Controls(Sheet& s) {
  for (int h : s.controls) {
    // Handles that no longer lead to a control are skipped. The list's order is the drawing order,
    // so what lies on a register's page must come after the register.
    if (Control* c = Propsheet_Find(h)) Draw_Control(*c);
  }
}

}  // namespace

void Draw_Sheet(Sheet& s) {
  // The frame fills the whole sheet, so it has to come before the texts and controls. The flush
  // waits until everything is drawn.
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
  // The page starts at tab_bottom, so titles written on the tabs above it are kept.
  auto on_page = [&](int x, int y) {
    return x >= reg.x1 && x <= reg.x2 && y >= reg.tab_bottom && y <= reg.y2;
  };
  // The texts must go before the register is drawn, because Draw_Control would otherwise paint
  // them onto the page again.
  s->texts.erase(std::remove_if(s->texts.begin(), s->texts.end(),
                                [&](const Funny_Text& t) { return on_page(t.x, t.y); }),
                 s->texts.end());
  Draw_Control(reg);
  // The page fill has wiped the controls on it, so they are drawn again after it, together with
  // the register's own tabs. A control counts as on the page by its top left corner; other
  // registers are left out.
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
    // Addresses are compared, not values, so two groups whose variables happen to hold the same
    // number stay apart.
    if (o && o->kind == PS_ALTERNATIV && o->ivalue == c.ivalue) Draw_Control(*o);
  }
  pxFlsh();
}

void Poll_Table(Control& t, int row, int column) {
  if (!t.poll) return;
  // The record lives only for this call, so the callback must not keep the pointer. It describes
  // the table as it is now: the number of rows and the first visible one, besides the given cell.
  PS_Tabel_Poll p{t.handle, static_cast<int>(t.table_rows.size()), t.table_scroll, row, column};
  t.poll(&p);
}

}  // namespace propsheet_internal
