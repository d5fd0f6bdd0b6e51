/*
 * Draws the program's small pictograms and the button cells that carry them, using only the shape
 * calls of a Picture. Icon turns a centre and a scale into a square box, and its switch draws the
 * chosen kind with offsets counted from that box, so one set of numbers serves all sizes.
 * Button_Cell paints the face and its raised or sunken edges, lets Icon draw on top, and greys the
 * result if the button is inactive. Later shapes cover earlier ones, so the calls within a case
 * run from back to front. No state is kept between calls except what is painted into the Picture.
 */
#include "pictures/icons.h"

#include <cmath>

namespace pictures {
namespace {

// A sheet of paper with its folded corner.
void Icons_Page(Picture& p, double x, double y, double w, double h, double s) {
  // The width and height arrive already multiplied by the scale, as in 16 * s; s itself only sizes
  // the corner cut, 5 units along both edges. The white fill must precede the outline, which would
  // otherwise lose the inner half of its strokes.
  p.Polygon({x, y, x + w - 5 * s, y, x + w, y + 5 * s, x + w, y + h, x, y + h}, kWhite);
  p.Line(x, y, x + w - 5 * s, y, kBlack);
  p.Line(x + w - 5 * s, y, x + w, y + 5 * s, kBlack);
  p.Line(x + w, y + 5 * s, x + w, y + h, kBlack);
  p.Line(x + w, y + h, x, y + h, kBlack);
  p.Line(x, y + h, x, y, kBlack);
}

// Lines with an odd index stop at 70 % of the width, which gives the ragged look of text. The call
// for kVerify at scale 1 yields lengths of 9, 6.3 and 9, spaced 4 apart. Width and step must
// already be scaled; a count of zero draws nothing.
void Icons_Text_Lines(Picture& p, double x, double y, double w, int n, double step, uint32_t c) {
  for (int i = 0; i < n; ++i) p.Line(x, y + i * step, x + w * (i % 2 ? 0.7 : 1.0), y + i * step, c);
}

// x and y are the top-left corner of a shape 18 units wide and 14 high, whose tab rises 3 units
// above the body between units 6 and 14.
void Icons_Folder(Picture& p, double x, double y, double s) {
  p.Polygon({x, y + 3 * s, x + 6 * s, y + 3 * s, x + 8 * s, y, x + 14 * s, y, x + 14 * s, y + 3 * s, x + 18 * s,
             y + 3 * s, x + 18 * s, y + 14 * s, x, y + 14 * s},
            0xE8C060);
  p.Line(x, y + 3 * s, x + 18 * s, y + 3 * s, 0x806020);
  p.Line(x, y + 14 * s, x + 18 * s, y + 14 * s, 0x806020);
}

}  // namespace

// Offsets are in units of s, measured from the box edges or the centre. A kind without a case of
// its own would draw nothing, as there is no default branch, so a new enumerator needs a case
// here.
void Icon(Picture& p, Icon_Kind kind, double cx, double cy, double s) {
  // The box reaches 11 units from the centre on each side: at scale 1 an icon at (20, 20) spans 9
  // to 31 both ways.
  const double l = cx - 11 * s, t = cy - 11 * s, r = cx + 11 * s, b = cy + 11 * s;
  switch (kind) {
    case Icon_Kind::kSettings:
      // Three sliders.
      for (int i = 0; i < 3; ++i) {
        // The tracks lie 4, 11 and 18 units below the top, so they are evenly spaced about the
        // centre line at 11.
        const double y = t + (4 + 7 * i) * s;
        p.Line(l + 2 * s, y, r - 2 * s, y, kBlack, 1.5 * s);
        // The remainder runs 0, 2, 1 for the three rows and puts the knobs at 5, 17 and 11 units,
        // so that they don't form a straight diagonal.
        const double knob = l + (5 + 6 * ((i * 2) % 3)) * s;
        // Fill and Frame get whole pixels, and the cast drops the fraction of each edge
        // separately. Widths can therefore vary by a pixel with the position of the icon.
        p.Fill(int(knob), int(y - 3 * s), int(knob + 4 * s), int(y + 3 * s), kBlue);
      }
      break;
    case Icon_Kind::kSoil:
      p.Fill(int(l), int(t + 6 * s), int(r), int(b), kSoil);
      p.Line(l, t + 6 * s, r, t + 6 * s, 0x2A7A2A, 2 * s);
      p.Line(l, t + 13 * s, r, t + 11 * s, 0x7A5530);
      p.Line(l, t + 18 * s, r, t + 19 * s, 0x7A5530);
      // The dots sit at 4, 9, 14 and 19 units across and alternate between 9 and 16 units down,
      // one pair in each of two strata.
      for (int i = 0; i < 4; ++i) p.Disc(l + (4 + 5 * i) * s, t + (9 + 7 * (i % 2)) * s, 1.2 * s, 0x7A5530);
      break;
    case Icon_Kind::kPile:
      p.Fill(int(l), int(t + 7 * s), int(r), int(b), kSoil);
      p.Fill(int(cx - 3 * s), int(t), int(cx + 3 * s), int(b - 2 * s), kConcrete);
      // The frame repeats the casts of the fill exactly, so both round to the same pixels. With cx
      // = 16 and s = 0.6 both run from 14 to 17; change the two together or a gap can appear.
      p.Frame(int(cx - 3 * s), int(t), int(cx + 3 * s), int(b - 2 * s), kBlack);
      p.Arrow(r - 3 * s, t + 2 * s, r - 3 * s, b - 2 * s, kRed, 1.0);
      break;
    case Icon_Kind::kActions:
      // A small tree: action, folder, load case.
      p.Fill(int(l + 1 * s), int(t + 1 * s), int(l + 8 * s), int(t + 7 * s), kRed);
      p.Line(l + 4 * s, t + 7 * s, l + 4 * s, b - 4 * s, kBlack);
      p.Line(l + 4 * s, t + 12 * s, l + 10 * s, t + 12 * s, kBlack);
      p.Line(l + 4 * s, b - 4 * s, l + 10 * s, b - 4 * s, kBlack);
      p.Fill(int(l + 10 * s), int(t + 9 * s), int(r - 1 * s), int(t + 14 * s), kBlue);
      p.Fill(int(l + 10 * s), int(b - 7 * s), int(r - 1 * s), int(b - 2 * s), kGreen);
      break;
    case Icon_Kind::kLoads:
      p.Fill(int(cx - 3 * s), int(t + 9 * s), int(cx + 3 * s), int(b), kConcrete);
      p.Frame(int(cx - 3 * s), int(t + 9 * s), int(cx + 3 * s), int(b), kBlack);
      p.Arrow(cx, t, cx, t + 8 * s, kRed, 1.5 * s);
      p.Arrow(l, t + 11 * s, cx - 4 * s, t + 11 * s, kRed, 1.5 * s);
      break;
    case Icon_Kind::kVerify:
      // The page goes first because the green tick crosses its right edge: the page ends at 18
      // units, the tick at 22.
      Icons_Page(p, l + 2 * s, t, 16 * s, 22 * s, s);
      Icons_Text_Lines(p, l + 5 * s, t + 5 * s, 9 * s, 3, 4 * s, kShadow);
      p.Line(l + 8 * s, b - 6 * s, l + 12 * s, b - 2 * s, kGreen, 2.5 * s);
      p.Line(l + 12 * s, b - 2 * s, r, t + 9 * s, kGreen, 2.5 * s);
      break;
    case Icon_Kind::kSave:
      p.Fill(int(l + 1 * s), int(t + 1 * s), int(r - 1 * s), int(b - 1 * s), kBlue);
      p.Fill(int(l + 5 * s), int(t + 1 * s), int(r - 5 * s), int(t + 8 * s), kWhite);
      // This blue slot lies on the white plate drawn just before and would vanish if the two were
      // swapped.
      p.Fill(int(r - 9 * s), int(t + 2 * s), int(r - 7 * s), int(t + 7 * s), kBlue);
      p.Fill(int(l + 4 * s), int(t + 12 * s), int(r - 4 * s), int(b - 2 * s), 0xDDDDDD);
      break;
    case Icon_Kind::kStart:
      p.Polygon({l + 3 * s, t, r, cy, l + 3 * s, b}, kGreen);
      p.Line(l + 3 * s, t, r, cy, 0x145014);
      p.Line(r, cy, l + 3 * s, b, 0x145014);
      p.Line(l + 3 * s, b, l + 3 * s, t, 0x145014);
      break;
    case Icon_Kind::kListScreen:
      p.Fill(int(l), int(t + 1 * s), int(r), int(b - 5 * s), kBlack);
      // The white area is inset by 2 units on all sides, and what stays visible of the black one
      // forms the screen's rim.
      p.Fill(int(l + 2 * s), int(t + 3 * s), int(r - 2 * s), int(b - 7 * s), kWhite);
      Icons_Text_Lines(p, l + 4 * s, t + 6 * s, 13 * s, 3, 3.5 * s, kBlue);
      p.Fill(int(cx - 5 * s), int(b - 3 * s), int(cx + 5 * s), int(b - 1 * s), kBlack);
      break;
    case Icon_Kind::kPrinter:
      Icons_Page(p, l + 5 * s, t, 12 * s, 10 * s, s);
      // The housing starts one unit above the lower end of the page and hides it, so the sheet
      // seems to come out of the printer. The lower sheet follows later because it lies in front.
      p.Fill(int(l), int(t + 9 * s), int(r), int(b - 4 * s), kShadow);
      p.Frame(int(l), int(t + 9 * s), int(r), int(b - 4 * s), kBlack);
      p.Fill(int(l + 5 * s), int(b - 7 * s), int(r - 5 * s), int(b), kWhite);
      p.Frame(int(l + 5 * s), int(b - 7 * s), int(r - 5 * s), int(b), kBlack);
      p.Disc(r - 3 * s, t + 12 * s, 1.2 * s, kGreen);
      break;
    case Icon_Kind::kHelp:
      p.Disc(cx, cy, 10 * s, kBlue);
      p.Text(cx, cy + 6 * s, "?", 17 * s, kWhite, Anchor::kCentre, true);
      break;
    case Icon_Kind::kEnd:
      // A door with an arrow leaving it.
      p.Fill(int(l + 2 * s), int(t), int(l + 12 * s), int(b), 0x8B5A2B);
      p.Frame(int(l + 2 * s), int(t), int(l + 12 * s), int(b), kBlack);
      p.Disc(l + 10 * s, cy, 1.2 * s, 0xF0D000);
      p.Arrow(l + 8 * s, cy, r, cy, kRed, 2 * s);
      break;
    case Icon_Kind::kAction:
      p.Fill(int(l + 3 * s), int(t + 4 * s), int(r - 3 * s), int(b - 4 * s), kRed);
      p.Frame(int(l + 3 * s), int(t + 4 * s), int(r - 3 * s), int(b - 4 * s), kBlack);
      p.Text(cx, cy + 5 * s, "E", 13 * s, kWhite, Anchor::kCentre, true);
      break;
    case Icon_Kind::kFolder:
      // The offsets of 2 and 4 units centre the 18 by 14 folder in the box of 22.
      Icons_Folder(p, l + 2 * s, t + 4 * s, s);
      break;
    case Icon_Kind::kLoadCase:
      p.Fill(int(l + 3 * s), int(t + 4 * s), int(r - 3 * s), int(b - 4 * s), kBlue);
      p.Frame(int(l + 3 * s), int(t + 4 * s), int(r - 3 * s), int(b - 4 * s), kBlack);
      p.Text(cx, cy + 5 * s, "LF", 11 * s, kWhite, Anchor::kCentre, true);
      break;
    case Icon_Kind::kImperfection:
      p.Line(cx - 4 * s, b, cx + 4 * s, cy, kBlack, 2 * s);
      p.Line(cx + 4 * s, cy, cx - 4 * s, t, kBlack, 2 * s);
      // The straight grey line joins the ends of the bent member and shows the shape it deviates
      // from. Its width is not scaled, so it stays thin in large icons.
      p.Line(cx - 4 * s, b, cx - 4 * s, t, kShadow, 1.0);
      break;
    case Icon_Kind::kComment:
      p.Polygon({l + 1 * s, t + 2 * s, r - 1 * s, t + 2 * s, r - 1 * s, b - 7 * s, l + 9 * s, b - 7 * s, l + 4 * s,
                 b - 1 * s, l + 5 * s, b - 7 * s, l + 1 * s, b - 7 * s},
                0xFFF5B0);
      p.Frame(int(l + 1 * s), int(t + 2 * s), int(r - 1 * s), int(b - 7 * s), kBlack);
      Icons_Text_Lines(p, l + 4 * s, t + 6 * s, 14 * s, 2, 4 * s, kBlack);
      break;
    case Icon_Kind::kDelete:
      p.Line(l + 3 * s, t + 3 * s, r - 3 * s, b - 3 * s, kRed, 3.5 * s);
      p.Line(l + 3 * s, b - 3 * s, r - 3 * s, t + 3 * s, kRed, 3.5 * s);
      break;
    case Icon_Kind::kDisplay:
      // An eye.
      p.Polygon({l, cy, cx - 5 * s, t + 5 * s, cx + 5 * s, t + 5 * s, r, cy, cx + 5 * s, b - 5 * s, cx - 5 * s,
                 b - 5 * s},
                kWhite);
      p.Line(l, cy, cx - 5 * s, t + 5 * s, kBlack);
      p.Line(cx - 5 * s, t + 5 * s, cx + 5 * s, t + 5 * s, kBlack);
      p.Line(cx + 5 * s, t + 5 * s, r, cy, kBlack);
      p.Line(r, cy, cx + 5 * s, b - 5 * s, kBlack);
      p.Line(cx + 5 * s, b - 5 * s, cx - 5 * s, b - 5 * s, kBlack);
      p.Line(cx - 5 * s, b - 5 * s, l, cy, kBlack);
      p.Disc(cx, cy, 4 * s, kBlue);
      break;
    case Icon_Kind::kOverview:
      p.Fill(int(l + 1 * s), int(t + 2 * s), int(r - 1 * s), int(b - 2 * s), kWhite);
      p.Frame(int(l + 1 * s), int(t + 2 * s), int(r - 1 * s), int(b - 2 * s), kBlack);
      p.Fill(int(l + 1 * s), int(t + 2 * s), int(r - 1 * s), int(t + 6 * s), kBlue);
      // The rules fall at 10, 14 and 18 units, continuing the 4-unit step from the lower edge of
      // the blue header at 6.
      for (int i = 1; i < 4; ++i) p.Line(l + 1 * s, t + (6 + 4 * i) * s, r - 1 * s, t + (6 + 4 * i) * s, kShadow);
      p.Line(cx - 2 * s, t + 6 * s, cx - 2 * s, b - 2 * s, kShadow);
      break;
    case Icon_Kind::kRenumber:
      p.Text(l + 1 * s, cy - 1 * s, "1", 10 * s, kBlack, Anchor::kLeft, true);
      p.Text(l + 1 * s, b - 1 * s, "2", 10 * s, kBlack, Anchor::kLeft, true);
      p.Arrow(cx + 1 * s, t + 5 * s, cx + 1 * s, b - 3 * s, kBlue, 1.5 * s);
      p.Arrow(r - 2 * s, b - 3 * s, r - 2 * s, t + 5 * s, kBlue, 1.5 * s);
      break;
    case Icon_Kind::kGroups:
      p.Text(l, cy + 4 * s, "A", 11 * s, kBlue, Anchor::kLeft, true);
      p.Text(cx - 3 * s, cy + 4 * s, "B", 11 * s, kRed, Anchor::kLeft, true);
      p.Line(l, b - 3 * s, r, b - 3 * s, kBlack);
      p.Line(r - 4 * s, b - 8 * s, r, b - 3 * s, kBlack);
      break;
    case Icon_Kind::kCheck:
      p.Circle(cx - 2 * s, cy - 2 * s, 7 * s, kBlack, 2 * s);
      p.Line(cx + 3 * s, cy + 3 * s, r - 1 * s, b - 1 * s, kBlack, 3 * s);
      p.Line(cx - 6 * s, cy - 2 * s, cx - 3 * s, cy + 1 * s, kGreen, 2 * s);
      p.Line(cx - 3 * s, cy + 1 * s, cx + 2 * s, cy - 6 * s, kGreen, 2 * s);
      break;
    case Icon_Kind::kCancel:
      p.Circle(cx, cy, 9 * s, kRed, 2.5 * s);
      // The ends of the bar are about 8.5 units from the centre (6 times the root of 2), so they
      // run into the ring of radius 9 without sticking out.
      p.Line(cx - 6 * s, cy + 6 * s, cx + 6 * s, cy - 6 * s, kRed, 2.5 * s);
      break;
    case Icon_Kind::kOk:
      p.Line(l + 2 * s, cy, cx - 2 * s, b - 4 * s, kGreen, 3.5 * s);
      p.Line(cx - 2 * s, b - 4 * s, r - 1 * s, t + 3 * s, kGreen, 3.5 * s);
      break;
    case Icon_Kind::kImport:
      Icons_Page(p, cx - 2 * s, t, 12 * s, 17 * s, s);
      p.Arrow(l, b - 3 * s, cx + 4 * s, b - 3 * s, kBlue, 2 * s);
      p.Line(l, b - 3 * s, l, cy - 3 * s, kBlue, 2 * s);
      break;
    case Icon_Kind::kNew:
      p.Polygon({cx - 2 * s, t, cx + 2 * s, t, cx + 2 * s, cy - 2 * s, r, cy - 2 * s, r, cy + 2 * s, cx + 2 * s,
                 cy + 2 * s, cx + 2 * s, b, cx - 2 * s, b, cx - 2 * s, cy + 2 * s, l, cy + 2 * s, l, cy - 2 * s,
                 cx - 2 * s, cy - 2 * s},
                kGreen);
      break;
    case Icon_Kind::kCollectives:
      for (int i = 0; i < 3; ++i) {
        const double y = t + (2 + 7 * i) * s;
        p.Fill(int(l + 1 * s), int(y), int(l + 5 * s), int(y + 4 * s), kBlue);
        p.Line(l + 8 * s, y + 2 * s, r - 1 * s, y + 2 * s, kBlack, 1.5 * s);
      }
      break;
    case Icon_Kind::kGenerate:
      // The list is shrunk to 80 % and moved left to make room for the yellow shape at the top
      // right. That shape reaches one unit beyond the box, so an icon of this kind needs a little
      // margin around it.
      Icon(p, Icon_Kind::kCollectives, cx - 2 * s, cy, s * 0.8);
      p.Polygon({r - 5 * s, t, r - 2 * s, t + 5 * s, r + 1 * s, t + 2 * s, r - 1 * s, t + 7 * s, r - 6 * s,
                 t + 8 * s},
                0xF0A000);
      break;
    case Icon_Kind::kRule:
      p.Text(cx, cy + 5 * s, "max", 10 * s, kBlack, Anchor::kCentre, true);
      p.Line(l + 1 * s, cy + 8 * s, r - 1 * s, cy + 8 * s, kBlue, 1.5 * s);
      break;
    case Icon_Kind::kSelect:
      p.Polygon({l + 4 * s, t + 1 * s, l + 4 * s, b - 3 * s, l + 9 * s, b - 8 * s, l + 13 * s, b, l + 16 * s,
                 b - 2 * s, l + 12 * s, b - 9 * s, l + 18 * s, b - 9 * s},
                kWhite);
      p.Line(l + 4 * s, t + 1 * s, l + 4 * s, b - 3 * s, kBlack);
      p.Line(l + 4 * s, t + 1 * s, l + 18 * s, b - 9 * s, kBlack);
      break;
    case Icon_Kind::kLineLoad:
      p.Line(l, b - 3 * s, r, b - 3 * s, kBlack, 2 * s);
      // The arrows stand at 2, 8, 14 and 20 units; the line drawn next joins their tails and has
      // to span the same 2 to 20.
      for (int i = 0; i < 4; ++i) p.Arrow(l + (2 + 6 * i) * s, t + 2 * s, l + (2 + 6 * i) * s, b - 5 * s, kRed, 1.0);
      p.Line(l + 2 * s, t + 2 * s, r - 2 * s, t + 2 * s, kRed);
      break;
    case Icon_Kind::kSingleLoad:
      p.Line(l, b - 3 * s, r, b - 3 * s, kBlack, 2 * s);
      p.Arrow(cx, t, cx, b - 5 * s, kRed, 2 * s);
      break;
    case Icon_Kind::kSections:
      p.Line(l, cy, r, cy, kBlack, 2 * s);
      // The ticks at 1, 11 and 21 units mark both ends and the middle, dividing the line into two
      // equal parts.
      for (int i = 0; i < 3; ++i) p.Line(l + (1 + 10 * i) * s, cy - 5 * s, l + (1 + 10 * i) * s, cy + 5 * s, kBlue, 1.5 * s);
      break;
    case Icon_Kind::kSupports:
      p.Line(l, t + 6 * s, r, t + 6 * s, kBlack, 2 * s);
      p.Polygon({cx, t + 7 * s, cx - 6 * s, b - 5 * s, cx + 6 * s, b - 5 * s}, kBlue);
      p.Line(cx - 9 * s, b - 3 * s, cx + 9 * s, b - 3 * s, kBlack, 1.5 * s);
      break;
    case Icon_Kind::kTree:
      // Shares the drawing of kActions, so a change there shows here too. The recursion ends after
      // one step, since that case draws directly.
      Icon(p, Icon_Kind::kActions, cx, cy, s);
      break;
    case Icon_Kind::kCalcHelp:
      Icon(p, Icon_Kind::kHelp, cx, cy, s);
      break;
    case Icon_Kind::kDetail:
      p.Circle(cx - 2 * s, cy - 2 * s, 7 * s, kBlack, 2 * s);
      p.Line(cx + 3 * s, cy + 3 * s, r - 1 * s, b - 1 * s, kBlack, 3 * s);
      p.Text(cx - 2 * s, cy + 2 * s, "N", 9 * s, kBlue, Anchor::kCentre, true);
      break;
    case Icon_Kind::kNad:
      p.Fill(int(l), int(t + 3 * s), int(r), int(b - 3 * s), 0x003399);
      for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees close the circle, beginning at the right; since y grows
        // downwards, i = 3 is the lowest dot.
        const double a = i * M_PI / 6;
        p.Disc(cx + 6 * s * std::cos(a), cy + 6 * s * std::sin(a), 0.9 * s, 0xFFCC00);
      }
      break;
    // Leaves the picture untouched; in Button_Cell this gives a bare cell with its face and edges.
    case Icon_Kind::kBlank:
      break;
  }
}

// x and y are the top-left pixel and w and h the size in pixels. The shapes take inclusive
// corners, hence the - 1: a cell at 10 that is 30 wide ends at pixel 39, and the next can start at
// 40.
void Button_Cell(Picture& p, int x, int y, int w, int h, Icon_Kind kind, Cell_Look look) {
  const uint32_t face = look == Cell_Look::kHover ? kHover : kFace;
  p.Fill(x, y, x + w - 1, y + h - 1, face);
  const bool sunken = look == Cell_Look::kPressed;
  // Light from the top left makes a cell look raised; swapping the two colours makes it look
  // pressed in.
  const uint32_t light = sunken ? kShadow : kWhite, dark = sunken ? kWhite : kShadow;
  p.Fill(x, y, x + w - 1, y, light);
  p.Fill(x, y, x, y + h - 1, light);
  // The dark edges come after the light ones and so own the top-right and bottom-left corner
  // pixels.
  p.Fill(x, y + h - 1, x + w - 1, y + h - 1, dark);
  p.Fill(x + w - 1, y, x + w - 1, y + h - 1, dark);
  // Covers all four bevel edges just drawn, so it has to follow them.
  if (look == Cell_Look::kHover) p.Frame(x, y, x + w - 1, y + h - 1, kBlue);
  // A cell of 30 pixels gives scale 1 and leaves 4 pixels around the 22-pixel icon. The shorter
  // side decides, so the icon also fits oblong cells.
  const double scale = std::min(w, h) / 30.0;
  const double shift = sunken ? 1 : 0;
  // The cap stops growth at cells of 36 pixels, where the icon is about 26 wide; larger cells only
  // gain margin. When pressed, the icon moves one pixel right and down along with the sunken
  // edges.
  Icon(p, kind, x + w / 2.0 + shift, y + h / 2.0 + shift, std::min(scale, 1.2));
  // Runs last because it works on the icon already painted. The area is one pixel smaller on each
  // side, which keeps the bevel out of it.
  if (look == Cell_Look::kInactive) p.Grey_Out(x + 1, y + 1, x + w - 2, y + h - 2, face);
}

}  // namespace pictures
