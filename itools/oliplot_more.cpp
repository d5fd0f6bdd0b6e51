/*
 * Writes arcs, sectors and rectangles as output-list commands, builds the fill-pattern sheet from
 * such calls, picks a drawing scale and compares doubles for sorting. The shapes written here
 * directly widen the drawing bounds with the caller's coordinates and then convert to page
 * coordinates, most of them turning the points in between. Scales, orientation and rotation come
 * from the shared Plot() state, so a drawing must have been begun first. Some shapes also write to
 * the VizeZado side file. For display, the sheet is written to a temporary list, closed and passed
 * to the viewer by name.
 */
#include "itools/oliplot_more.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "platform/oliview.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;

namespace {

constexpr double kOliplotMorePi = std::numbers::pi;

// Denominators N of the standard scales 1:N, largest scale first.
constexpr double kStandardScales[] = {5,   10,  25,  50,  75,  100, 125, 150,  175,
                                      200, 250, 300, 350, 400, 500, 750, 1000, 1500};

// Swaps a and b when they run against the page axis of the orientation.
void Oliplot_More_Order_For_Page(double* a, double* b, bool increasing) {
  // With increasing set, 4 and 0 become 0 and 4; without it, 0 and 4 become 4 and 0. Equal values
  // stay.
  if (increasing ? *a > *b : *a < *b) std::swap(*a, *b);
}

// One chord of a round arc: centre and offsets turned separately, the
// offsets scaled by the x scale on both axes.
void Round_Chord(double xc, double yc, double dx1, double dy1, double dx2, double dy2) {
  // Bounds take the unturned points, so this has to come before Turn overwrites the coordinates.
  Widen_Bounds(xc + dx1, yc + dy1);
  Widen_Bounds(xc + dx2, yc + dy2);
  Turn(&xc, &yc);
  Turn(&dx1, &dy1);
  Turn(&dx2, &dy2);
  const double xs = Plot().x_scale;
  const double ys = Plot().y_scale;
  // Only the centre uses the y scale. With scales 1 and 2, a centre at y 1 and an offset of 0.098
  // give 2.098; scaling the sum by 2 would stretch the circle into an ellipse.
  Plot_Printf(" 1  %lf %lf %lf %lf\n", xc * xs + dx1 * xs, yc * ys + dy1 * xs, xc * xs + dx2 * xs,
              yc * ys + dy2 * xs);
}

// Compares instead of subtracting, since a difference such as 0.4 would become 0 as an int and
// make unequal values look equal.
int Compare(double a, double b) { return a > b ? 1 : a < b ? -1 : 0; }

}  // namespace

// Chord ends lie on a fixed grid of angles counted from 0, not from the start. For normalised
// angles of 10 and 100 degrees the first chord runs from 10 to 11.25, the next ones in steps of
// 5.625 to 95.625, and the last ends exactly at 100.
void OliPlot_Round_Arc(double xc, double yc, double d, double start_deg, double sweep_deg) {
  const double r = d / 2.0;
  double a0 = start_deg * kOliplotMorePi / 180.0;
  double a1 = a0 + sweep_deg * kOliplotMorePi / 180.0;
  // The coarser step for long arcs keeps the count level: from a start on the grid, a half circle
  // and a full circle both take 32 chords.
  const double step = sweep_deg <= 180.0 ? kOliplotMorePi / 32.0 : kOliplotMorePi / 16.0;
  Vz_Printf("-opengroup\n");
  // The loop below scans upwards from angle 0, so it relies on the range this call establishes.
  Normalise_Arc_Angles(&a0, &a1);

  double px = r * std::cos(a0);
  double py = r * std::sin(a0);
  for (int k = 0;; ++k) {
    const double t = k * step;
    // Rounding makes a grid angle that equals the end up to floating-point noise stop the loop, so
    // the closing chord is not preceded by one to the same point. The limit of two turns ends the
    // loop after at most 128 steps of pi/32.
    if (Round_Value(t - a1, 5) >= 0.0 || t >= 4.0 * kOliplotMorePi) break;
    if (t > a0) {
      const double x = r * std::cos(t);
      const double y = r * std::sin(t);
      Round_Chord(xc, yc, px, py, x, y);
      px = x;
      py = y;
    }
  }
  Round_Chord(xc, yc, px, py, r * std::cos(a1), r * std::sin(a1));
  Vz_Printf("-closegroup\n");
}

void OliPlot_Filled_Sector(double xc, double yc, double d, double start_deg, double sweep_deg) {
  const double r = d / 2.0;
  // The box reaches a full diameter from the centre on each side, and it does not depend on the
  // angles.
  Widen_Bounds(xc - d, yc - d);
  Widen_Bounds(xc + d, yc + d);
  double a0 = start_deg * kOliplotMorePi / 180.0;
  double a1 = (start_deg + sweep_deg) * kOliplotMorePi / 180.0;
  Normalise_Arc_Angles(&a0, &a1);

  std::vector<double> xs{xc, xc + r * std::cos(a0)};
  std::vector<double> ys{yc, yc + r * std::sin(a0)};
  // 64 steps of pi/16 cover two turns, so an arc that starts within the first turn and passes 360
  // degrees is still filled in up to its end.
  for (int k = 0; k <= 64; ++k) {
    const double t = k * kOliplotMorePi / 16.0;
    // The start is excluded because it is already in the list. An end angle on the grid can put
    // its point in twice, which only adds a side of no length.
    if (t > a0 && t <= a1) {
      xs.push_back(xc + r * std::cos(t));
      ys.push_back(yc + r * std::sin(t));
    }
  }
  xs.push_back(xc + r * std::cos(a1));
  ys.push_back(yc + r * std::sin(a1));

  Vz_Printf("-opengroup\n");
  // The command carries its point count ahead of the points, so the polygon is collected
  // completely before anything is written.
  Plot_Printf(" 18 %d", static_cast<int>(xs.size()));
  for (size_t i = 0; i < xs.size(); ++i) Plot_Printf(" %lf %lf", Page_X(xs[i]), Page_Y(ys[i]));
  Plot_Printf("\n");
  Vz_Printf("-closegroup\n");
}

void OliPlot_Centred_Rectangle(double x, double y, double w, double h) {
  const double l = x - w / 2.0, rt = x + w / 2.0;
  const double b = y - h / 2.0, t = y + h / 2.0;
  // Goes round the corners one side at a time; a negative w or h changes only the direction.
  OliPlot_Line(l, b, l, t);
  OliPlot_Line(l, t, rt, t);
  OliPlot_Line(rt, t, rt, b);
  OliPlot_Line(rt, b, l, b);
}

void OliPlot_Filled_Centred_Rectangle(double x, double y, double w, double h) {
  OliPlot_Filled_Rectangle(x - w / 2.0, y - h / 2.0, x + w / 2.0, y + h / 2.0);
}

void OliPlot_Filled_Rectangle_Opening(double x1, double y1, double x2, double y2, double x3,
                                      double y3, double x4, double y4) {
  const Plot_State& p = Plot();
  // Only the outer corners count, before they are turned: an opening that gets drawn lies inside
  // them.
  Widen_Bounds(x1, y1);
  Widen_Bounds(x2, y2);
  Turn(&x1, &y1);
  Turn(&x2, &y2);
  // After turning, the corners may have changed places. On a reversed x axis 0 and 4 become 4 and
  // 0, so x1 can be the larger value from here on.
  Oliplot_More_Order_For_Page(&x1, &x2, p.x_orientation == 1);
  Oliplot_More_Order_For_Page(&y1, &y2, p.y_orientation == 0);
  Plot_Printf(" 24  %lf %lf %lf %lf\n", Page_X(x1), Page_Y(y2), Page_X(x2), Page_Y(y1));
  // Written even when no opening follows, so the list stands at pattern 0 after this function in
  // either case.
  Write_Fill_Pattern(0);

  Turn(&x3, &y3);
  Turn(&x4, &y4);
  // Plain ascending order regardless of the page axes, as the test below compares against the
  // minimum and maximum of the outer corners.
  if (x3 > x4) std::swap(x3, x4);
  if (y3 > y4) std::swap(y3, y4);
  // Strictly inside, whichever way the page axes run.
  const bool inside = x3 > std::min(x1, x2) && x4 < std::max(x1, x2) && y3 > std::min(y1, y2) &&
                      y4 < std::max(y1, y2);
  if (inside) Plot_Printf(" 24  %lf %lf %lf %lf\n", Page_X(x3), Page_Y(y4), Page_X(x4), Page_Y(y3));

  if (Vz_Open() && Vz().area_attribute >= 0) {
    // The first number tells whether an opening contour follows, so it must agree with the second
    // block below. The 4 is the point count of the outer contour.
    Vz_Printf("-area / %d %d\n %d", inside ? 1 : 0, Vz().area_attribute, 4);
    const double oxs[4] = {x1, x1, x2, x2};
    const double oys[4] = {Vz_Y(y1), Vz_Y(y2), Vz_Y(y2), Vz_Y(y1)};
    Vz_Contour(4, oxs, oys, kVzRectangle);
    if (inside) {
      Vz_Printf(" %d", 4);
      const double ixs[4] = {x3, x3, x4, x4};
      const double iys[4] = {Vz_Y(y3), Vz_Y(y4), Vz_Y(y4), Vz_Y(y3)};
      Vz_Contour(4, ixs, iys, kVzPlain);
    }
  }
}

void Write_Hatch_Samples(FILE* stream) {
  Oli_Print_Text(stream, "╬bAuswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:");
  // The window runs from y 26 down to 0, so growing y moves down the page. Six samples of 2.5 fill
  // the width of 15, and eleven rows of 2 need 22 of the 26.
  OliPlot_Begin_Plain(stream, 0.0, 26.0, 15.0, 0.0, 1.0, 1.0);
  double x = 0.0, y = 0.0;
  for (int i = 0; i <= 64; ++i) {
    OliPlot_Set_Hatch(i);
    OliPlot_Filled_Rectangle(x, y, x + 2.5, y + 2.0);
    OliPlot_Line(x, y, x, y + 2.0);
    OliPlot_Line(x, y + 2.0, x + 2.5, y + 2.0);
    OliPlot_Line(x + 2.5, y + 2.0, x + 2.5, y);
    OliPlot_Line(x + 2.5, y, x, y);
    // Clears a small field in the middle with pattern 0, so that the number stays readable on
    // dense patterns.
    OliPlot_Set_Hatch(0);
    OliPlot_Filled_Rectangle(x + 1.0, y + 0.75, x + 1.5, y + 1.25);
    OliPlot_Label_Centred(x + 1.25, y + 1.0, Vuk_Format("%d", i).c_str());
    // Multiples of 2.5 are exact in binary, so the sixth column is met at exactly 12.5.
    if (x >= 12.5) {
      x = 0.0;
      y += 2.0;
    } else {
      x += 2.5;
    }
  }
  Plot_Printf(" -1\n");
}

int Show_Hatch_Samples() {
  FILE* f = Open_Component_File(".TMP", "w");
  if (!f) return 0;
  Write_Hatch_Samples(f);
  // Closed before viewing, so that buffered output has reached the file the viewer opens.
  std::fclose(f);
  char name[261];
  Build_Component_File_Name(name, ".TMP", sizeof name);
  return Quick_OLI_View(Get_Component_Id(), name);
}

void Show_Fuellmuster_Uebersicht() { Show_Hatch_Samples(); }

int OliPlot_Choose_Scale(double page_width, double page_height, double width, double height) {
  // The factor 100 turns metres into centimetres. A page of 15 x 20 for 3 x 2 metres gives
  // min(0.05, 0.1) = 0.05.
  const double m = std::min(page_width / (100.0 * width), page_height / (100.0 * height));
  for (int i = 0; i < static_cast<int>(std::size(kStandardScales)); ++i) {
    // Strictly greater, so a drawing that would fill the page exactly gets the next smaller scale.
    // For 0.05, 1/5 and 1/10 are too large and 1/25 = 0.04 fits, which returns 2.
    if (m > 1.0 / kStandardScales[i]) return i;
  }
  Set_Message_Channel(0);
  Tool_Message(
      "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
      "  -> Geometriedaten überprüfen und korrigieren.");
  // Not a valid index: callers have to check for it before looking up a scale.
  return -1;
}

int Cmp_Double_Ascending(const void* a, const void* b) {
  return Compare(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int Cmp_Double_Descending(const void* a, const void* b) {
  // Negating is enough, as Compare returns only -1, 0 or 1. qsort leaves the order of equal
  // elements open.
  return -Compare(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int Cmp_Second_Double_Ascending(const void* a, const void* b) {
  return Compare(static_cast<const double*>(a)[1], static_cast<const double*>(b)[1]);
}

int Cmp_Second_Double_Descending(const void* a, const void* b) {
  return -Compare(static_cast<const double*>(a)[1], static_cast<const double*>(b)[1]);
}
