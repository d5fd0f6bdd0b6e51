/*
 * Writes a section as groups of fills, lines and weld shapes into an output-list graphic, either
 * one already open at a given scale or one of its own on a file. Print_Stahlquerschnitt collects
 * scale, origin, rotation and weld sizes in a Print_Job, builds the outline lists, mirrors and
 * then rotates them, and passes the job to the helpers for outline, welds, stiffeners, plates,
 * dimensions and marks. The helpers address outline points by fixed numbers, so they depend on the
 * order in which Build_Outline_Lists stores them. In section coordinates y grows from the top
 * flange to the bottom flange.
 */
#include "steel/stdraw.h"

#include <algorithm>
#include <cmath>

#include "itools/olidim.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/textfile.h"
#include "material/ctools.h"
#include "platform/olilayout.h"
#include "steel/stdraw_internal.h"
#include "steel/stdraw_outline.h"
#include "steel/stdraw_prim.h"

namespace {

constexpr double kPrintPi = 3.141592653589793;
constexpr double kDegree = 0.017453292519943295;
// Leg length of a fillet weld per unit of its thickness: 4 mm gives a leg of 5.66 mm.
constexpr double kSqrt2 = 1.4142135623730951;

// Colour roles of the print drawing (indices of the print table).
constexpr int kWeldColour = 2, kStiffenerFill = 17, kPlateFill = 15, kBlack = 0, kMarkColour = 10;
// Set ahead of the S and M discs in Print_Marks; the weld helpers here do not use it.
constexpr int kWeldHatch = 64;

bool Print_Channel(uint32_t s) { return s == kQfC || s == kQfU; }
bool Print_Tee(uint32_t s) { return s == kQfT || s == kQfHalbI; }

// A negative index turns into a huge unsigned one, which Select_Print_Colour ignores, so -1 leaves
// the current colour in place.
void Colour(int index) { Select_Print_Colour(static_cast<unsigned>(index)); }

// One drawing call: its parameters and the values derived from them.
struct Print_Job {
  // Keeps references only, so both arguments must outlive the job.
  Print_Job(const Section_Print_Params& params, const Querschnittsbeschreibung& section) : p(params), s(section) {}
  const Section_Print_Params& p;
  const Querschnittsbeschreibung& s;
  double u = 1.0;  // model length per cm
  // Radians. It stays 0 when OliPlot_Begin does the rotation, and when dimensions or marks are
  // drawn.
  double alpha = 0.0;
  double ox = 0.0, oy = 0.0;
  // Filled by Get_Querschnitt_Ausrundungen; r1 and r2 serve as leg lengths of the top and bottom
  // web welds and as the space a web plate must leave free.
  double r1 = 0, r2 = 0, r3 = 0;
  // Above 0 only if the matching description pointer is set, which lets the plate and stiffener
  // helpers dereference it unchecked.
  int plates = 0, stiffeners = 0;
  int hatch = 0;
  Section_Outline o;
};

// An edge i-1 to i of a list as a group of its own.
void Edge(int outline, int pen, double x1, double y1, double x2, double y2) {
  // Colour and pen are written inside the group, so each edge carries its own settings.
  OliPlot_Begin_Group();
  Colour(outline);
  Print_To_File(OliPlot_Current_Stream(), " 4 %d\n", pen);
  OliPlot_Line(x1, y1, x2, y2);
  OliPlot_End_Group();
}

// The origin lies on the circumference, not at the centre: with h = 100 the centre is 50 along y
// from it, in line with other shapes that start at y = 0.
void Print_Circles(const Print_Job& j, int options) {
  const double d = j.s.h, cx = j.ox, cy = j.oy + d / 2;
  if (j.s.shape == kQfRund) {
    if (j.p.fill_colour >= 0) {
      Colour(j.p.fill_colour);
      OliPlot_Set_Hatch(j.hatch);
      OliPlot_Filled_Circle(cx, cy, d);
    }
    Colour(j.p.outline_colour);
    OliPlot_Arc(cx, cy, d, 0, 360);
    return;
  }
  // The wall thickness is taken off on both sides: 100 with tw 5 leaves 90. Option 2 drops only
  // the inner contour; the fill remains a ring.
  const double di = d - 2 * j.s.tw;
  if (j.p.fill_colour >= 0) {
    Colour(j.p.fill_colour);
    OliPlot_Set_Hatch(j.hatch);
    OliPlot_Filled_Ring(cx, cy, d, di);
  }
  Colour(j.p.outline_colour);
  OliPlot_Arc(cx, cy, d, 0, 360);
  if (!(options & 2)) OliPlot_Arc(cx, cy, di, 0, 360);
}

// The fill has a point list of its own, separate from the contour. Contour edges run from i-1 to
// i, and the modulo closes the last one back to point 0.
void Print_Outline(Print_Job& j, int options) {
  const Section_Outline& o = j.o;
  if (j.p.fill_colour >= 0) {
    Colour(j.p.fill_colour);
    OliPlot_Set_Hatch(j.hatch);
    OliPlot_Fill_Polygon(o.n_fill, o.fx, o.fy);
  }
  Colour(j.p.outline_colour);
  // Tested after the fill, so a section without outline or pen is still filled.
  if (j.p.outline_colour < 0 || j.p.pen < 0) return;
  const bool inner = !(options & 2);
  for (int i = 1; i <= o.n; ++i) {
    const int a = i - 1, b = i % o.n;
    Edge(j.p.outline_colour, j.p.pen, o.x[a], o.y[a], o.x[b], o.y[b]);
    // The hollow rectangle pairs inner and outer edges by the same index, which needs lists of
    // equal length; otherwise its inner contour is left out.
    if (j.s.shape == kQfRechteck && inner && o.n_inner == o.n)
      Edge(j.p.outline_colour, j.p.pen, o.ix[a], o.iy[a], o.ix[b], o.iy[b]);
  }
  // The box has its own number of inner points, hence a separate loop.
  if (j.s.shape == kQfHohlkasten && inner) {
    for (int i = 1; i <= o.n_inner; ++i) {
      const int a = i - 1, b = i % o.n_inner;
      Edge(j.p.outline_colour, j.p.pen, o.ix[a], o.iy[a], o.ix[b], o.iy[b]);
    }
  }
}

// Outline points are already rotated here but theta is not, so callers add alpha to it.
void Wedge(const Print_Job& j, int k, double L, double theta, double opening = kPrintPi / 2) {
  Plot_Wedge(j.o.x[k], j.o.y[k], L, theta, opening, kWeldColour, 1, j.p.outline_colour);
}

// Takes the point list as an argument because hollow rectangles are welded at inner points and
// open shapes at outer ones. Sizes below 0.001 draw nothing.
void Corner_Weld(const Print_Job& j, const double* xs, const double* ys, int k, int code, double w, double hw) {
  if (w < 0.001 || hw < 0.001) return;
  Plot_Corner_Weld(code, kWeldColour, j.p.outline_colour, xs[k], ys[k], w, hw, j.alpha);
}

void Print_Welds(const Print_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const Section_Outline& o = j.o;
  const double a = j.alpha;
  const bool lines = j.p.outline_colour >= 0 && j.p.pen >= 0;
  if (s.shape == kQfHohlkasten) {
    // A sloping web cut horizontally is wider than its thickness: tw 10 with cos(phi) = 0.8 gives
    // 12.5. For upright webs phi is 0 and the four openings become -90, 90, 90 and -90 degrees;
    // the sign sets the side to which a wedge opens.
    const double phi = std::fabs(Get_Querschnitt_Neigung(&s)), w = s.tw / std::cos(phi);
    Wedge(j, 2, w, a, phi - kPrintPi / 2);
    Wedge(j, 9, w, a + kPrintPi, kPrintPi / 2 - phi);
    Wedge(j, 3, w, a, phi + kPrintPi / 2);
    Wedge(j, 8, w, a + kPrintPi, -kPrintPi / 2 - phi);
    return;
  }
  // Rolled shapes have fillets in their outline instead of welds. The box above returns earlier,
  // so this test does not affect it.
  if (s.rolled) return;
  if (Is_I_Querschnitt(s.shape)) {
    // The line closes the web off from the top flange between the two weld corners, which are
    // points 8 and 35; 13 and 30 are their counterparts at the bottom.
    if (lines) Plot_Segment(j.p.outline_colour, j.p.pen, o.x[8], o.y[8], o.x[35], o.y[35]);
    Wedge(j, 8, j.r1, a + kPrintPi);
    Wedge(j, 35, j.r1, a + 3 * kPrintPi / 2);
    if (lines) Plot_Segment(j.p.outline_colour, j.p.pen, o.x[13], o.y[13], o.x[30], o.y[30]);
    Wedge(j, 13, j.r2, a + kPrintPi / 2);
    Wedge(j, 30, j.r2, a);
  } else if (Print_Tee(s.shape)) {
    // Mirroring moves the flange to the other side of the corner, so the quarter turns change from
    // 180 and 270 degrees to 90 and 0.
    if (!j.p.mirror_y) {
      Wedge(j, 8, j.r1, a + kPrintPi);
      Wedge(j, 15, j.r1, a + 3 * kPrintPi / 2);
    } else {
      Wedge(j, 8, j.r1, a + kPrintPi / 2);
      if (std::fabs(a) < 1e-12)
        Plot_Wedge_Kind(o.x[15], o.y[15], j.r1, 0, kWeldColour, 1, j.p.outline_colour);
      else
        Wedge(j, 15, j.r1, a);
    }
    if (lines) Plot_Segment(j.p.outline_colour, j.p.pen, o.x[4], o.y[4], o.x[15], o.y[15]);
  } else if (s.shape == kQfRechteck) {
    // One point per inner corner, five apart in the list; the codes tell Plot_Corner_Weld which
    // way each corner faces.
    const int pts[4] = {2, 7, 12, 17}, codes[4] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) Corner_Weld(j, o.ix, o.iy, pts[i], codes[i], s.tw, s.to);
  } else if (s.shape == kQfL && s.ao > 0.1) {
    // The angle is drawn with its leg h along x, so to and tw trade places compared with the
    // channels and the Z below.
    Corner_Weld(j, o.x, o.y, 10, j.p.mirror_y ? 3 : 0, s.to, s.tw);
  } else if (Print_Channel(s.shape) && s.ao > 0.1) {
    Corner_Weld(j, o.x, o.y, 21, 0, s.tw, s.to);
    Corner_Weld(j, o.x, o.y, 2, 3, s.tw, s.to);
  } else if (s.shape == kQfZ && s.ao > 0.1) {
    Corner_Weld(j, o.x, o.y, 14, 0, s.tw, s.to);
    Corner_Weld(j, o.x, o.y, 2, 2, s.tw, s.to);
  }
}

// One corner cut of a stiffener: n points from the flange face towards the
// web (top) or from the web towards the flange face (bottom).
void Stiffener_Cut(double xw, double yf, double c, bool top, const Querschnittsbeschreibung& s, double* xs,
                   double* ys) {
  const double ang[5] = {0, 22.5, 45, 67.5, 90};
  const double sg = top ? 1.0 : -1.0;  // the web side of the flange face
  // A quarter circle about the corner of web and flange: c = 30 runs from 30 beside the web on the
  // flange face to 30 along the web. The bottom cut takes the angles in reverse so that the
  // polygon keeps its direction.
  if (c > 0.1) {
    for (int k = 0; k < 5; ++k) {
      const double t = (top ? ang[k] : 90 - ang[k]) * kDegree;
      xs[k] = xw - c * std::cos(t), ys[k] = yf + sg * c * std::sin(t);
    }
  } else if (!s.rolled) {
    // Without a cut the stiffener clears the weld by a straight bevel. Four of the five points
    // coincide, which keeps the point count the caller's indices rely on.
    const double e = kSqrt2 * (top ? s.ao : s.au);
    for (int k = 0; k < 5; ++k) xs[k] = xw - e, ys[k] = yf;
    if (top)
      xs[4] = xw, ys[4] = yf + e;
    else
      xs[0] = xw, ys[0] = yf - e;
  } else {
    // Without a cut on a rolled section the edge follows the root fillet, a quarter circle of
    // radius r about a centre set off by r from both web and flange face.
    const double r = s.r, cx = xw - r, cy = yf + sg * r;
    for (int k = 0; k < 5; ++k) {
      const double t = (top ? ang[k] : 90 - ang[k]) * kDegree;
      xs[k] = cx + r * std::sin(t), ys[k] = cy - sg * r * std::cos(t);
    }
  }
}

// Builds one 12-point polygon for the left side: 0 is the outer top corner, 1 to 5 the top cut, 6
// to 10 the bottom cut and 11 the outer bottom corner. The right side is the same polygon with x
// negated about the web axis.
void Print_Stiffeners(const Print_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const Plate_Description& rec = *j.p.stiffener;
  const double hc = s.h - s.to - s.tu;
  double hs = rec.l;
  // A length that is missing or exceeds the clear height means full height: h 400 with 20 mm
  // flanges gives 360.
  if (hs < 0.1 || hs > hc) hs = hc;
  double bs = rec.b;
  if (bs < 0.1) bs = (s.bo - s.tw + std::min(s.bo - s.bu, 0.0)) / 2;
  double ct = 1.5 * j.r1, cb = 1.5 * j.r2;
  // A snipe between 0.001 and 0.1 replaces the default size and yet is too small for a round cut,
  // so the stiffener then follows the weld or fillet.
  if (j.p.snipe > 0.001) ct = cb = j.p.snipe;
  for (int side = 0; side < 2; ++side) {
    double xs[12], ys[12];
    const double xw = -s.tw / 2, xo = xw - bs;
    xs[0] = xo, ys[0] = s.to;
    double cx[5], cy[5];
    Stiffener_Cut(xw, s.to, ct, true, s, cx, cy);
    for (int k = 0; k < 5; ++k) xs[1 + k] = cx[k], ys[1 + k] = cy[k];
    Stiffener_Cut(xw, s.h - s.tu, cb, false, s, cx, cy);
    for (int k = 0; k < 4; ++k) xs[6 + k] = cx[k], ys[6 + k] = cy[k];
    // The fifth bottom point is not copied; this one takes its x from point 1 and coincides with
    // it when both cuts have the same size.
    xs[10] = xs[1], ys[10] = s.h - s.tu;
    xs[11] = xo, ys[11] = s.h - s.tu;
    // A short stiffener gets a straight free end by moving all points of that end to one height.
    // With h 400, flanges of 20 and length 200, side 0 puts the top points at y = 180; otherwise
    // the bottom points go to 220.
    if (hs < hc - 0.1) {
      const double m = std::min(hs, hc - cb);
      if (j.p.stiffener_side == 0) {
        for (int k = 0; k <= 5; ++k) ys[k] = s.h - s.tu - m;
      } else {
        for (int k = 6; k <= 11; ++k) ys[k] = s.to + m;
      }
    }
    for (int k = 0; k < 12; ++k) {
      xs[k] = j.ox + (side ? -xs[k] : xs[k]);
      ys[k] = j.oy + ys[k];
    }
    // Done after mirroring and shifting, since the rotation turns about the section origin.
    Rotate_Points(xs, ys, 12, j.ox, j.oy, j.alpha);
    if (j.p.fill_colour >= 0) {
      Colour(kStiffenerFill);
      // Hatch 0 belongs to a black section fill; the stiffener then uses hatch_34 instead.
      OliPlot_Set_Hatch(j.hatch == 0 ? Steel_Print_Colours().hatch_34 : j.hatch);
      OliPlot_Fill_Polygon(12, xs, ys);
    }
    for (int k = 0; k < 12; ++k) Edge(kWeldColour, 1, xs[k], ys[k], xs[(k + 1) % 12], ys[(k + 1) % 12]);
    if (j.p.pen >= 0) {
      Plot_Segment(kBlack, j.p.pen, xs[1], ys[1], xs[2], ys[2]);
      Plot_Segment(kBlack, j.p.pen, xs[3], ys[3], xs[4], ys[4]);
    }
  }
}

void Print_Plates(const Print_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const Plate_Description& rec = *j.p.plate;
  const double tp = rec.t >= 0.1 ? rec.t : s.tw;
  // Clear web height between the welds or fillets: 400 with flanges of 20 and radii of 15 leaves
  // 330.
  const double lc = s.h - s.to - s.tu - j.r1 - j.r2;
  double y1 = s.to + j.r1, len = lc;
  // A given width is centred in that height: 150 of 330 starts at 35 + 90 = 125 and ends at 275.
  // Otherwise the plate fills the height.
  if (rec.b >= 0.1) {
    len = rec.b;
    y1 += (lc - len) / 2;
  }
  const double y2 = y1 + len;
  const double k = j.p.plate_weld_kind == 2 ? 1.0 : kSqrt2;
  // Leg length, read only by the fillet branch below; a weld size below 0.1 means a leg as long as
  // the plate is thick.
  const double weld = j.p.plate_weld < 0.1 ? tp : k * j.p.plate_weld;
  // One plate goes on the left face of the web; a larger count than two still draws two.
  const int count = j.plates >= 2 ? 2 : 1;
  for (int side = 0; side < count; ++side) {
    const double sg = side ? -1.0 : 1.0, xw = -s.tw / 2;
    double xs[4] = {sg * xw, sg * xw, sg * (xw - tp), sg * (xw - tp)}, ys[4] = {y1, y2, y2, y1};
    for (int i = 0; i < 4; ++i) xs[i] += j.ox, ys[i] += j.oy;
    Rotate_Points(xs, ys, 4, j.ox, j.oy, j.alpha);
    if (j.p.fill_colour >= 0) {
      Colour(kPlateFill);
      OliPlot_Set_Hatch(j.hatch == 0 ? Steel_Print_Colours().hatch_34 : j.hatch);
      OliPlot_Fill_Polygon(4, xs, ys);
    }
    for (int i = 0; i < 4; ++i) Edge(kWeldColour, 1, xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
    // Redraws the edge on the web face in black over the weld-coloured one.
    Edge(kBlack, 1, xs[0], ys[0], xs[1], ys[1]);
    // Directions of the left plate; the right one is its mirror image.
    auto th = [&](double t) { return j.alpha + (side ? kPrintPi / 2 - t : t); };
    // Mirroring turns the quarter from t to t + 90 degrees into the one from 90 - t to 180 - t,
    // which is why th starts the right-hand wedge at 90 - t.
    auto wedge = [&](int i, double L, double t) {
      Plot_Wedge(xs[i], ys[i], L, th(t), kPrintPi / 2, kWeldColour, 1, j.p.outline_colour);
    };
    // Full-thickness welds get wedges on both parts at each plate end, sized by the plate on one
    // side and by the web on the other.
    if (j.p.plate_weld_kind == 2) {
      wedge(0, tp, kPrintPi);
      wedge(1, tp, kPrintPi / 2);
      wedge(0, s.tw, 3 * kPrintPi / 2);
      wedge(1, s.tw, 0);
    } else {
      wedge(0, weld, kPrintPi / 2);
      wedge(1, weld, kPrintPi);
    }
  }
}

// Adds the origin but no rotation; the caller sets alpha to 0 whenever dimensions are requested.
void Dim(const Print_Job& j, double x1, double y1, double x2, double y2, int side = -2) {
  OliPlot_Dimension_Tenths(j.ox + x1, j.oy + y1, j.ox + x2, j.oy + y2, 0.1, side);
}

void Print_Dimensions(const Print_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  // Offsets are set in paper cm and multiplied by u, so the chains keep their distance from the
  // section at any scale.
  const double g = 0.6 * j.u, gv = s.shape == kQfFlach ? 0.0 : 0.6 * j.u;
  const double h = s.h, b = s.bo, bu = s.bu, tw = s.tw, to = s.to, tu = s.tu;
  Colour(kBlack);
  switch (s.shape) {
    case kQfRund:
      Dim(j, -h / 2 - g, 0, -h / 2 - g, h);
      break;
    case kQfRohr:
      Dim(j, h / 2 + g, 0, h / 2 + g, h);
      Dim(j, -h / 2 - g, tw, -h / 2 - g, h - tw);
      break;
    case kQfRechteck:
      Dim(j, b / 2 + g, 0, b / 2 + g, h);
      Dim(j, -b / 2 - g, to, -b / 2 - g, h - to);
      Dim(j, b / 2, h / 2 + gv / 2, -b / 2, h / 2 + gv / 2);
      Dim(j, b / 2 - tw, h / 2 - gv / 2, tw - b / 2, h / 2 - gv / 2);
      break;
    case kQfHohlkasten: {
      double W = 0;
      Get_Section_Extent(s, 0, 0, &W, nullptr, nullptr, nullptr);
      const double x = -W / 2 - 0.8 * g, y = -0.4 * gv;
      Dim(j, x, 0, x, h);
      // A chain of three at one height: overhang, width between the overhangs, overhang.
      auto row = [&](double yy, double bb, double uu) {
        Dim(j, bb / 2 + uu, yy, bb / 2, yy);
        Dim(j, bb / 2, yy, -bb / 2, yy);
        Dim(j, -bb / 2, yy, -bb / 2 - uu, yy, 2);
      };
      row(y, b, s.ueo);
      // The bottom flange gets its own row only if its width or overhang differs from the top one
      // by more than 0.1.
      if (std::fabs(bu - b) > 0.1 || std::fabs(s.ueu - s.ueo) > 0.1) row(y + h - tu, bu, s.ueu);
      break;
    }
    case kQfL: {
      const double l1 = h, l2 = b;
      // The leg b lies at negative y unless mirrored, so the chains change sides with it.
      if (!j.p.mirror_y) {
        Dim(j, -0.8 * g, -l2, -0.8 * g, 0);
        Dim(j, l1, -l2 + 0.8 * gv, 0, -l2 + 0.8 * gv);
      } else {
        Dim(j, l1 + 0.8 * g, 0, l1 + 0.8 * g, l2);
        Dim(j, l1, l2 + 0.8 * gv, 0, l2 + 0.8 * gv);
      }
      break;
    }
    case kQfZ:
      Dim(j, b / 2 + 0.8 * g, 0, b / 2 + 0.8 * g, h);
      Dim(j, b / 2, h + 0.8 * gv, -b / 2, h + 0.8 * gv);
      break;
    case kQfFlach:
      Dim(j, -0.8 * g, 0, -0.8 * g, h);
      Dim(j, tw, h - 0.4 * j.u, 0, h - 0.4 * j.u);
      break;
    case kQfTrapez: {
      const double x = -std::max(b, bu) / 2 - 0.8 * g;
      Dim(j, x, 0, x, h);
      Dim(j, b / 2, -0.8 * gv, -b / 2, -0.8 * gv);
      Dim(j, bu / 2, h - 0.8 * gv, -bu / 2, h - 0.8 * gv);
      break;
    }
    default:
      if (Is_I_Querschnitt(s.shape)) {
        const double x = -std::max(b, bu) / 2 - 0.8 * g, y = -0.4 * gv;
        Dim(j, x, 0, x, h);
        Dim(j, b / 2, y, -b / 2, y);
        if (std::fabs(bu - b) > 0.1) Dim(j, bu / 2, y + h - tu, -bu / 2, y + h - tu);
      } else if (Print_Tee(s.shape)) {
        const double x = -b / 2 - 0.8 * g;
        if (!j.p.mirror_y) {
          Dim(j, x, 0, x, h);
          Dim(j, b / 2, -0.8 * gv, -b / 2, -0.8 * gv);
        } else {
          Dim(j, x, -h, x, 0);
          Dim(j, b / 2, -h - 0.8 * gv, -b / 2, -h - 0.8 * gv);
        }
      } else if (Print_Channel(s.shape)) {
        // Channels have their origin at mid-height, hence the range from -h/2 to h/2.
        Dim(j, -0.8 * g, -h / 2, -0.8 * g, h / 2);
        Dim(j, b, -h / 2 + to + 0.8 * gv, 0, -h / 2 + to + 0.8 * gv);
      }
      break;
  }
}

void Centre_Mark(const Print_Job& j, double x, double y, const char* text) {
  // The size is a diameter, so the dot measures 1 mm on paper at any scale.
  OliPlot_Filled_Circle(x, y, 0.1 * j.u);
  OliPlot_Arc(x, y, 0.1 * j.u, 0, 360);
  OliPlot_Printf_Boxed(x + 0.15 * j.u, y, 4, 3, "%s", text);
}

// rx and ry locate the reference point from which ys and zs count. The section's y runs against
// the drawing's x, so ys and yM are subtracted: with flanges of 200 and ys = -100 the centroid
// falls on x = 0.
void Print_Marks(const Print_Job& j, int mode) {
  const Querschnittsbeschreibung& s = j.s;
  double rx = 0, ry = 0;
  const double b = s.bo, bu = s.bu;
  if (Print_Channel(s.shape))
    ry = -s.h / 2;
  else if (s.shape == kQfZ)
    rx = s.ys;
  else if (Is_I_Querschnitt(s.shape) || s.shape == kQfTrapez)
    rx = -std::max(b, bu) / 2;
  else if (Print_Tee(s.shape) || s.shape == kQfRechteck)
    rx = -b / 2;
  else if (s.shape == kQfRund || s.shape == kQfRohr)
    rx = -s.h / 2;
  else if (s.shape == kQfHohlkasten) {
    double W = 0;
    Get_Section_Extent(s, 0, 0, &W, nullptr, nullptr, nullptr);
    rx = -W / 2;
  } else if (s.shape == kQfL)
    rx = s.h;
  double sx = rx - s.ys, sy = j.p.mirror_y ? ry - s.zs : ry + s.zs;
  // The angle is drawn lying down, so its two centroid distances swap axes and the general result
  // is replaced.
  if (s.shape == kQfL) sx = s.h - s.zs, sy = j.p.mirror_y ? -s.ys : s.ys;
  sx += j.ox, sy += j.oy;
  Colour(kMarkColour);
  if (mode == 1)
    OliPlot_Arrow_Labelled(sx, sy, "z", "y", 0.5, kPrintPi / 2);
  else if (mode == 2)
    OliPlot_Arrow_Labelled(sx, sy, "", "", 1.0, kPrintPi / 2);
  else if (mode == 3)
    OliPlot_Filled_Circle(sx, sy, 0.1 * j.u);
  Colour(kMarkColour);
  OliPlot_Set_Hatch(kWeldHatch);
  Centre_Mark(j, sx, sy, "S");
  // M is left out when it lies within 0.1 of S in both directions.
  if (std::fabs(s.yM) > 0.1 || std::fabs(s.zM) > 0.1) Centre_Mark(j, sx - s.yM, sy + s.zM, "M");
}

// Positions come from outline points that are already mirrored and rotated, so the labels move
// with the legs.
void Print_Leg_Labels(const Print_Job& j) {
  const Section_Outline& o = j.o;
  OliPlot_Text_Aligned((o.x[0] + o.x[12]) / 2, (o.y[0] + o.y[1]) / 2, "2");
  OliPlot_Text_Aligned((o.x[1] + o.x[2]) / 2, (o.y[1] + o.y[8]) / 2, "1");
}

}  // namespace

double Print_Stahlquerschnitt(const Section_Print_Params* params, FILE* file, int options, int mark_mode,
                              int with_dimensions) {
  if (!params || !params->section) return params ? params->scale : 0.0;
  const Section_Print_Params& p = *params;
  const Querschnittsbeschreibung& s = *p.section;
  if (s.shape < 1 || s.shape > 17) return p.scale;
  Print_Job j(p, s);
  j.alpha = p.rotation * kDegree;
  if (Is_I_Querschnitt(s.shape)) {
    j.plates = p.plate ? p.plate_count : 0;
    j.stiffeners = p.stiffener && p.stiffener->t >= 0.1 ? p.stiffener_count : 0;
  } else if (Print_Tee(s.shape)) {
    j.plates = p.plate ? p.plate_count : 0;
    j.stiffeners = p.stiffener ? p.stiffener_count : 0;
  }
  Get_Querschnitt_Ausrundungen(&s, &j.r1, &j.r2, &j.r3);
  const bool own = p.scale < 1e-8;
  if (!own) {
    j.u = p.scale;
    j.ox = p.x, j.oy = p.y;
    // Dimensions and marks are laid out for an upright section, so asking for either drops the
    // rotation.
    if (mark_mode > 0 || with_dimensions) j.alpha = 0.0;
  } else {
    double W = 0, H = 0;
    // In its own graphic the origin comes from the section's extent, and the x and y of the
    // parameters are not read.
    if (!file || !Get_Section_Extent(s, p.mirror_y, p.mirror_x, &W, &H, &j.ox, &j.oy)) return p.scale;
    if (W < 1 || H < 1) return p.scale;
    const double m = with_dimensions ? 1.0 : 0.4, wr = with_dimensions ? 1.2 : 0.0;
    const double gv = with_dimensions && s.shape != kQfFlach ? 0.6 : 0.0;
    const double mt = s.shape == kQfFlach ? 0.4 : m;
    const int hd = stdraw_internal::State().print_height;
    // The width and height left after margins and dimension chains, in cm: at the default height
    // of 5 with dimensions, 14.0 by 3.6 for most shapes. S is paper cm per model length, so u is
    // its reciprocal.
    const double S = Select_Drawing_Scale(W, H, 15.2 - wr, hd - 0.8 - gv, 1);
    j.u = 1.0 / S;
    OliPlot_Begin(file, -m * j.u, H + 0.4 * j.u, W + m * j.u, -mt * j.u, S, S, j.alpha, nullptr);
    OliPlot_Set_Colour_Output(1);
    FILE* out = OliPlot_Current_Stream();
    Print_To_File(out, " 8 %d\n", 6);
    Print_To_File(out, " 7 %d\n", 9);
    Print_To_File(out, " 4 %d\n", 1);
    Print_To_File(out, " 38 %d %s %d\n", 0, " ", 0);
    OliPlot_Set_Flag(8);
    Select_Print_Colour(0);
    // OliPlot_Begin has already received the angle; keeping it would rotate the points a second
    // time.
    j.alpha = 0.0;
  }
  OliPlot_Begin_Group();
  j.hatch = p.fill_colour == 0 ? 0 : Steel_Print_Colours().hatch_34;
  if (s.shape == kQfRund || s.shape == kQfRohr) {
    Print_Circles(j, options);
  } else {
    Build_Outline_Lists(s, j.r1, j.r2, j.r3, j.ox, j.oy, Outline_Units{}, &j.o);
    const bool mx = p.mirror_x && (s.shape == kQfFlach || s.shape == kQfL || Print_Channel(s.shape));
    const bool my = p.mirror_y && (s.shape == kQfL || Print_Tee(s.shape));
    // Mirroring must precede rotation, because it works along the unrotated axes. Only the shapes
    // named in mx and my are mirrored; for others the flags have no effect on the outline.
    Mirror_Outline(&j.o, j.ox, j.oy, mx, my);
    Rotate_Points(j.o.x, j.o.y, j.o.n, j.ox, j.oy, j.alpha);
    Rotate_Points(j.o.fx, j.o.fy, j.o.n_fill, j.ox, j.oy, j.alpha);
    Rotate_Points(j.o.ix, j.o.iy, j.o.n_inner, j.ox, j.oy, j.alpha);
    Print_Outline(j, options);
    if (s.shape == kQfL && (options & 1)) Print_Leg_Labels(j);
    // Welds, stiffeners and plates follow the outline so that the section's fill does not cover
    // them.
    Print_Welds(j);
    if (j.stiffeners >= 1) Print_Stiffeners(j);
    if (j.plates >= 1) Print_Plates(j);
  }
  if (with_dimensions) Print_Dimensions(j);
  if (mark_mode > 0) Print_Marks(j, mark_mode);
  OliPlot_End_Group();
  if (own) {
    // Ends the graphic opened above; in an open graphic this is left to the caller.
    Print_To_File(file, " -1\n");
    OLI_setYPositionCM(file, 1, -0.5f);
  }
  return j.u;
}
