/*
 * Draws the symbols of the load copies and lays mouse areas over them, in the system pane and in
 * the result window. Each entry function passes a callback to For_Each_Drawn_Load, the drawing
 * ones with a filter that says which copies to take and in what colour. The callback finds the
 * base line from the copy's band and slot, and the symbol is drawn at the offsets held in the
 * copy's layout array. That layout must therefore be filled before anything is drawn or placed.
 * Finding a base line also switches the current load variant.
 */
#include "bexalib/loadsym.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexalib/load.h"
#include "bexalib/load_fenster.h"
#include "bexalib/loaddraw.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/nsearch.h"
#include "bexalib/pictogram.h"
#include "bexalib/sload.h"
#include "bexalib/sysdraw.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/pxrot.h"

namespace {

// Self weight: a weight with its hook, 13 x 17.
constexpr const char* kSelfWeightRows[17] = {
    "....#####....", "...#.....#...", "...#.....#...", "....#####....", "......#......",
    "...#######...", "..#.......#..", "..#.......#..", ".#.........#.", ".#...###...#.",
    ".#..#......#.", "#...#.##....#", "#...#...#...#", "#...#...#...#", "#....###....#",
    "#...........#", "#############"};
// Temperature: a thermometer, 15 x 15.
constexpr const char* kTemperatureRows[15] = {
    "......###......", ".....#...#.....", ".....#.#.#.....", ".....#.#.#.##..", ".....#.#.#.....",
    ".....#.#.#.##..", ".....#.#.#.....", ".....#.#.#.##..", ".....#.#.#.....", "....#.###.#....",
    "...#.#####.#...", "...#.#####.#...", "...#..###..#...", "....#.....#....", ".....#####....."};
// Load along the axis: an arrow to the right (zero or positive) or left, 12 x 7.
constexpr const char* kAxialRightRows[7] = {"......#.....", "......##....", "######.##...", "######..##..",
                                            "######.##...", "......##....", "......#....."};
constexpr const char* kAxialLeftRows[7] = {".....#......", "....##......", "...##.######", "..##..######",
                                           "...##.######", "....##......", ".....#......"};
// Support deformation: a hatched support with an arrow, 20 x 15.
constexpr const char* kDeformationRows[15] = {
    ".........##.........", "........####........", ".......##.##........", "......##..##........",
    ".........##.........", ".........##.........", ".........##.........", "....############....",
    "....#..........#....", "....############....", "...#..#..#..#..#....", "..#..#..#..#..#.....",
    ".#..#..#..#..#......", "#..#..#..#..#.......", "....................."};

constexpr Pictogram<13, 17> kSelfWeight(kSelfWeightRows);
constexpr Pictogram<15, 15> kTemperature(kTemperatureRows);
constexpr Pictogram<12, 7> kAxialRight(kAxialRightRows);
constexpr Pictogram<12, 7> kAxialLeft(kAxialLeftRows);
constexpr Pictogram<20, 15> kDeformation(kDeformationRows);

// Distance in pixels between the zero line of a load across the axis and its tag, used alike for
// drawing and for the pick area.
constexpr int kTagGap = 7;

int Colour_Of(const void* source_activity, bool result) {
  // In the result window every load is blue; selection shows only in the system pane, as red.
  if (result) return BLUE_CI;
  return source_activity ? RED_CI : BLUE_CI;
}

void Line(int x1, int y1, int x2, int y2) { pxRotLine(x1, y1, x2, y2); }

// One arrowhead stroke pair beside x from y_a to y_b.
void Head(int x, int ya, int yb) {
  Line(x - 1, ya, x - 1, yb);
  Line(x + 1, ya, x + 1, yb);
}

// A row of pictograms every `step` pixels between xl and xr at height y.
template <int W, int H>
void Pictogram_Row(int x1, int x2, int y, int step, const Pictogram<W, H>& p) {
  const int xl = std::min(x1, x2), xr = std::max(x1, x2);
  const int d = xr - xl + 1;
  // A load shorter than one step still gets one pictogram, in its middle. From 100 to 149 with
  // step 16, d is 50 and n is 3; the 2 pixels left over are shared between the ends, which puts
  // the centres at 109, 125 and 141.
  const int n = std::max(1, d / step);
  for (int i = 0; i < n; ++i)
    pxRotMask(xl + (d - step * n + step) / 2 + i * step, y, W, H, p.bits.data(), p.kBytes, 0);
}

int Category_Of(int kind) { return kind >> 8; }

// The band's position, heights and flags for the copy's slot.
struct Band_Pos {
  // y0 is the reference line, hA the space taken above it, hB the space below it and F the kSlot
  // flags.
  int y0, hA, hB, F;
};
Band_Pos Band_Of(int row, int slot, int band, int result) {
  Band_Pos b{};
  if (result) {
    // The position functions take no band, so the variant has to be set before they are called. It
    // stays set afterwards.
    Set_Current_Load_Variant(band);
    b.y0 = Get_Load_Slot_Pos(slot, &b.hA, &b.hB);
    b.F = Get_Load_Slot_Flags(slot);
  } else {
    Set_Current_Load_Variant(band);
    // Copies count their rows from 1, the band functions from 0.
    b.y0 = Get_Load_Band_Pos(row - 1, slot, &b.hA, &b.hB);
    b.F = Get_Load_Band_Flags(row - 1, slot);
  }
  return b;
}

// P and M are the pixels kept free for other symbols of the slot; mirroring swaps the sides they
// apply to. With y0 = 200, hA = 10, hB = 12, P = 29 and M = 30, an unmirrored slot gives 161 on
// the near side and 242 on the other, a mirrored one 160 and 241.
int Place_Base(const Band_Pos& b, bool other_side, int P, int M) {
  const bool mirrored = b.F & kSlotMirrored;
  if (!mirrored) return other_side ? b.y0 + b.hB + M : b.y0 - b.hA - P;
  return other_side ? b.y0 + b.hB + P : b.y0 - b.hA - M;
}

// --- Pick areas -------------------------------------------------------------------

void Drop_Now(void*& area, Pick_Item*& pick) {
  // While the relayout flag is set, the area is only forgotten here and not freed. Clearing the
  // pointer keeps a second call from freeing the same area again.
  const View_Hooks* h = Get_View_Hooks();
  if (area && !(h->relayout && *h->relayout)) Free_SpecMouseLayout_Area_PS(MouseArea_Handle(area));
  area = nullptr;
  Free_Pick_Item(pick);
}

void Drop_Queued(void*& area, Pick_Item*& pick) {
  // Like Drop_Now, but the area goes into a queue instead of being freed on the spot.
  const View_Hooks* h = Get_View_Hooks();
  if (!(h->relayout && *h->relayout)) Queue_MouseArea_Free(area);
  area = nullptr;
  Free_Pick_Item(pick);
}

void Place_Box(int type, void* object, int x1, int y1, int x2, int y2, void*& area) {
  Add_Pick_Item(type, object, x1, y1, x2, y2, 0);
  area = Create_Rotated_Mouse_Area(x1, y1, x2, y2, 0);
}

void Place_Tag(int type, void* object, Lastobjekt* load, int x, int y, int code, void*& area) {
  // Without a load object there is no tag and so no area; the caller has already cleared the old
  // one.
  if (!load) return;
  int l, r, t, b;
  Lastfall_Tag_Box(x, y, load, code, &l, &r, &t, &b);
  Place_Box(type, object, l, t, r, b, area);
}

// --- Walk callbacks -----------------------------------------------------------------

struct Draw_Filter {
  int result;          // 0 system pane, 1 result window
  const void* object;  // load case or action of the result window
  // Selects what object is compared with: the copy's action when true, its load case when false.
  bool by_action;
  const void* only;    // an input record: only its copies
  int colour = -1;     // instead of the selection's colour (the double-click flash)
};

bool Take(const void* load_case, const void* action, const void* source, const Draw_Filter* f) {
  // This test comes first because it holds for both windows. With only unset, the system pane
  // takes every copy, while the result window takes none as long as it has no object.
  if (f->only && source != f->only) return false;
  if (!f->result) return true;
  return f->object && (f->by_action ? action == f->object : load_case == f->object);
}

int Draw_Line_Cb(Linienlast* c, int band, void* argument) {
  const auto* f = static_cast<const Draw_Filter*>(argument);
  // A copy passed over still answers 1, because 0 would end the walk for all that follow.
  if (!Take(c->load_case, c->action, c->source, f)) return 1;
  // The selection can have changed since the copy was made, so it is fetched from the input record
  // before the colour is chosen.
  if (c->source) c->activity = c->source->activity;
  Draw_Linienlast_Symbol(c, Linienlast_Base_Line(c, band, f->result),
                         f->colour >= 0 ? f->colour : Colour_Of(c->activity, f->result));
  return 1;
}

int Draw_Single_Cb(Einzellast* c, int band, void* argument) {
  const auto* f = static_cast<const Draw_Filter*>(argument);
  if (!Take(c->load_case, c->action, c->source, f)) return 1;
  // Refreshed from the input record for the same reason as with line loads.
  if (c->source) c->activity = c->source->activity;
  Draw_Einzellast_Symbol(c, Einzellast_Base_Line(c, band, f->result),
                         f->colour >= 0 ? f->colour : Colour_Of(c->activity, f->result));
  return 1;
}

int Place_Line_Cb(Linienlast* c, int band, void*) {
  // The old areas go first, since the new handles are written into the same fields.
  Drop_Now(c->label_area, c->label_pick);
  Drop_Now(c->symbol_area, c->symbol_pick);
  const int base = Linienlast_Base_Line(c, band, 0);
  const int* L = c->layout;
  const bool other = L[kLlFlags] & 1;
  // On the other side the signs turn and top and bottom change places: heights 0, -50 and -20 give
  // -50 to 0 on the near side and 0 to 50 on the other.
  const int top = other ? -L[kLlH0] : std::min(L[kLlH1], L[kLlH2]);
  const int bottom = other ? -std::min(L[kLlH1], L[kLlH2]) : L[kLlH0];
  const int category = Category_Of(c->kind);
  const int xm = (L[kLlX1] + L[kLlX2]) / 2;
  if (category == 1 || category == 2 || category == 3 || category == 6) {
    Place_Tag(Linienlast_Label_Pick_Type(), c, c->object, xm, base + (top + bottom) / 2, 210, c->label_area);
  } else {
    const int n = base + (other ? -L[kLlH0] : L[kLlH0]);
    // The tag lies 7 pixels from the zero line towards the ordinates, which is down when the load
    // is on the other side and up otherwise.
    Place_Tag(Linienlast_Label_Pick_Type(), c, c->object, xm, other ? n + kTagGap : n - kTagGap,
              other ? 202 : 226, c->label_area);
  }
  Place_Box(Linienlast_Pick_Type(), c, L[kLlX1] - 2, base + top - 2, L[kLlX2] + 2, base + bottom + 2,
            c->symbol_area);
  return 1;
}

int Place_Single_Cb(Einzellast* c, int band, void*) {
  Drop_Now(c->label_area, c->label_pick);
  Drop_Now(c->symbol_area, c->symbol_pick);
  const int base = Einzellast_Base_Line(c, band, 0);
  const int* L = c->layout;
  const bool other = L[kSlFlags] & 1;
  const int category = Category_Of(c->kind);
  if (category == 2 || category == 3) {
    // For symbols along the axis kSlX is the vertical offset, and A and B are horizontal
    // positions.
    const int ys = base + (other ? -L[kSlX] : L[kSlX]);
    const int gap = category == 2 ? 9 : 11;
    // The tag goes beyond the far end B, on the side facing away from A, so that it does not cover
    // the symbol.
    if (L[kSlA] < L[kSlB]) Place_Tag(Einzellast_Label_Pick_Type(), c, c->object, L[kSlB] + gap, ys, 212, c->label_area);
    else Place_Tag(Einzellast_Label_Pick_Type(), c, c->object, L[kSlB] - gap, ys, 209, c->label_area);
    Place_Box(Einzellast_Pick_Type(), c, std::min(L[kSlA], L[kSlB]) - 2, ys - L[kSlW] / 2 - 2,
              std::max(L[kSlA], L[kSlB]) + 2, ys + L[kSlW] / 2 + 2, c->symbol_area);
  } else {
    if (other) Place_Tag(Einzellast_Label_Pick_Type(), c, c->object, L[kSlX], base - L[kSlB] + 10, 226, c->label_area);
    else Place_Tag(Einzellast_Label_Pick_Type(), c, c->object, L[kSlX], base + L[kSlB] - 10, 202, c->label_area);
    const int a = base + (other ? -L[kSlA] : L[kSlA]), b = base + (other ? -L[kSlB] : L[kSlB]);
    // Half the layout width to each side and 2 pixels of margin all round. std::min and std::max
    // put the two ends in order, as B lies above A on the near side and below it on the other.
    Place_Box(Einzellast_Pick_Type(), c, L[kSlX] - L[kSlW] / 2 - 2, std::min(a, b) - 2, L[kSlX] + L[kSlW] / 2 + 2,
              std::max(a, b) + 2, c->symbol_area);
  }
  return 1;
}

int Release_Line_Cb(Linienlast* c, int, void*) {
  // Queued rather than freed at once, unlike the placing callbacks.
  Drop_Queued(c->label_area, c->label_pick);
  Drop_Queued(c->symbol_area, c->symbol_pick);
  return 1;
}

int Release_Single_Cb(Einzellast* c, int, void*) {
  Drop_Queued(c->label_area, c->label_pick);
  Drop_Queued(c->symbol_area, c->symbol_pick);
  return 1;
}

void Draw_Result(bool lines, bool by_action) {
  Draw_Filter f{1, nullptr, by_action, nullptr};
  const int index = Current_Ergebnisfenster_Index();
  // The current result window supplies the load case or action to match; if there is none, Take
  // refuses every copy and nothing is drawn.
  f.object = by_action ? static_cast<const void*>(Get_ClcBexax_Loadcase(index)) : Get_ClcBexa_Loadcase(index);
  // Both masks contain the bits of the 5 used in the system pane; 7 adds bit value 2 and 13 adds
  // 8.
  const int mask = by_action ? 13 : 7;
  if (lines) For_Each_Drawn_Load(Draw_Line_Cb, nullptr, &f, mask);
  else For_Each_Drawn_Load(nullptr, Draw_Single_Cb, &f, mask);
}

}  // namespace

// --- Primitives ---------------------------------------------------------------------

void Draw_Vertical_Arrow(int x, int y1, int y2, int direction, int colour) {
  pxFgc(colour);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // A short arrow is lengthened at the top to 12 pixels, while its lower end stays. From 100 to 95
  // it becomes 100 to 88.
  if (bottom - top < 12) top = bottom - 12;
  // Keep which end carries the tip.
  const bool tip_at_y2 = direction <= 0;
  // With direction 0 or less the tip is at y2, otherwise at y1. The comparison uses the original
  // ends, so the tip stays on its side even after the arrow was lengthened.
  const bool tip_on_top = tip_at_y2 ? y2 <= y1 : y1 < y2;
  const int tip = tip_on_top ? top : bottom;
  const int tail = tip_on_top ? bottom : top;
  const int s = tip_on_top ? 1 : -1;  // from the tip towards the tail
  Line(x, tip, x, tail);
  // The side strokes start 2, 4 and 6 pixels behind the tip and so form the point: with the tip at
  // 88 they begin at 90, 92 and 94. The outer two pairs end 7 pixels behind it, the inner pair
  // runs on to the tail as the shaft.
  Line(x - 1, tip + 2 * s, x - 1, tail);
  Line(x + 1, tip + 2 * s, x + 1, tail);
  Line(x - 2, tip + 4 * s, x - 2, tip + 7 * s);
  Line(x + 2, tip + 4 * s, x + 2, tip + 7 * s);
  Line(x - 3, tip + 6 * s, x - 3, tip + 7 * s);
  Line(x + 3, tip + 6 * s, x + 3, tip + 7 * s);
}

void Draw_Horizontal_Arrow(int x1, int x2, int y, int direction, int colour) {
  pxFgc(colour);
  int left = std::min(x1, x2), right = std::max(x1, x2);
  // Here the left end gives way and the right end stays, whichever of them carries the tip.
  if (right - left < 12) left = right - 12;
  const bool tip_at_x2 = direction <= 0;
  const bool tip_left = tip_at_x2 ? x2 <= x1 : x1 < x2;
  const int tip = tip_left ? left : right;
  const int tail = tip_left ? right : left;
  const int s = tip_left ? 1 : -1;
  Line(tip, y, tail, y);
  Line(tip + 2 * s, y - 1, tail, y - 1);
  Line(tip + 2 * s, y + 1, tail, y + 1);
  Line(tip + 4 * s, y - 2, tip + 7 * s, y - 2);
  Line(tip + 4 * s, y + 2, tip + 7 * s, y + 2);
  Line(tip + 6 * s, y - 3, tip + 7 * s, y - 3);
  Line(tip + 6 * s, y + 3, tip + 7 * s, y + 3);
}

// Two arcs with radii one pixel apart make a thick stroke, beginning beside the centre at height
// y. With r = 10 and sense 0 the inner one starts at x + 10 and ends 5 pixels left of and 5 below
// the centre; a positive sense mirrors this.
void Draw_Moment_Arc(int x, int y, int r, int sense, int colour) {
  pxFgc(colour);
  const int side = sense <= 0 ? 1 : -1;  // start right of the centre, or left
  const int direction = sense <= 0 ? -1 : 1;
  for (int radius : {r + 1, r})
    pxRotArc(x, y, radius, x + side * radius, y, x - side * radius / 2, y + radius / 2, direction);
  const int s = x + side * r;
  for (int i = 0; i <= 3; ++i) {
    // The head is a triangle standing on its point, in columns 7, 5, 3 and 1 pixels long outwards
    // from the arc's start. The middle column is drawn once, hence the test of i.
    const int length = 7 - 2 * i;
    Line(s - i, y, s - i, y + length - 1);
    if (i) Line(s + i, y, s + i, y + length - 1);
  }
}

// --- Symbols ------------------------------------------------------------------------

void Draw_Linienlast_Symbol(Linienlast* c, int y, int colour) {
  if (!c) return;
  const int* L = c->layout;
  const bool other = L[kLlFlags] & 1;
  // The layout describes the near side, so a load on the other side is turned over by negating its
  // heights. N is then the zero line, S1 and S2 the outline at the two ends.
  const int h0 = other ? -L[kLlH0] : L[kLlH0];
  const int h1 = other ? -L[kLlH1] : L[kLlH1];
  const int h2 = other ? -L[kLlH2] : L[kLlH2];
  const int N = y + h0, S1 = y + h1, S2 = y + h2;
  const int x1 = L[kLlX1], x2 = L[kLlX2];
  const int category = Category_Of(c->kind);
  pxFgc(colour);
  if (category == 2) {
    Pictogram_Row(x1, x2, (N + S2) / 2, 16, kTemperature);
  } else if (category == 1 || category == 6) {
    Pictogram_Row(x1, x2, (N + S2) / 2, 16, kSelfWeight);
  } else if (category == 3) {
    // The middle of the box is the load's offset from the axis: heights 32 and 48 give 40. Lines
    // at both ends tie the box to the axis, unless it lies on it.
    const int cm = (h0 + h2) / 2;
    if (cm != 0) {
      Line(x1, y, x1, y + cm);
      Line(x2, y, x2, y + cm);
    }
    Line(x1, N, x2, N);
    Line(x1, S2, x2, S2);
    Line(x1, N, x1, S2);
    Line(x2, N, x2, S2);
    Pictogram_Row(x1, x2, (N + S2) / 2, 14, c->q1 < 0 ? kAxialLeft : kAxialRight);
  } else {
    // From here the work runs from left to right, so ends, ordinates and inner breaks are
    // exchanged together when x1 is not the smaller.
    const bool left_first = x1 < x2;
    const int Lx = left_first ? x1 : x2, Rx = left_first ? x2 : x1;
    int YL = left_first ? S1 : S2, YR = left_first ? S2 : S1;
    const int IL = left_first ? L[kLlXr1] : L[kLlXr2], IR = left_first ? L[kLlXr2] : L[kLlXr1];
    const int d = Rx - Lx;
    // Also guards the divisions by d; a load without length gets only its tag.
    if (d > 0) {
      // These kinds have one height throughout, taken from the left end.
      if (c->kind == 0 || c->kind == 4 || c->kind == 5) YR = YL;
      // Tells whether the ordinates lie below the zero line; all head offsets change sign with it.
      const bool below = N < YL || N < YR;
      const int e = below ? -5 : 5, f = below ? -3 : 3, cc = below ? -8 : 8;
      const bool at_outline = L[kLlFlags] & 2;
      auto hatch = [&](int x, int top) {
        Line(x, N, x, top);
        // A stroke of 6 pixels or less has no room for a head.
        if (std::abs(top - N) <= 6) return;
        // The head lies 3 to 5 pixels from the end it points to. With N = 200 and top = 150 it
        // spans 153 to 155 at the outline or 195 to 197 at the zero line.
        if (at_outline) Head(x, top + cc - f, top + cc - e);
        else Head(x, N - f, N - e);
      };
      if (c->kind == 4) {
        // One stroke every 5 pixels, ending short of the right edge. The trapezoid needs no
        // closing stroke there, as its height has fallen to 0.
        for (int x = Lx; x - Lx < d - 2; x += 5) {
          int top;
          // On the rising part the height grows evenly: with Lx = 100, IL = 120, N = 200 and YL =
          // 150, x = 110 gives 175. The condition is only met when IL lies right of Lx, so the
          // divisor is positive.
          if (x - Lx < IL - Lx) top = N + (x - Lx) * (YL - N) / (IL - Lx);
          else if (x <= IR) top = YL;
          else top = Rx > IR ? N + (d - (x - Lx)) * (YL - N) / (Rx - IR) : N;
          hatch(x, top);
        }
        Line(Lx, N, Rx, N);
        Line(Lx, N, IL, YL);
        Line(IL, YL, IR, YL);
        Line(IR, YL, Rx, N);
      } else {
        // Multiplying before dividing keeps the slope in whole numbers: from 150 to 170 over 100
        // pixels, the middle is 160.
        for (int x = Lx; x - Lx < d - 2; x += 5) hatch(x, YL + (x - Lx) * (YR - YL) / d);
        Line(Lx, N, Rx, N);
        Line(Lx, YL, Rx, YR);
        // Closes the load exactly at its right end, which the 5-pixel steps can miss.
        hatch(Rx, YR);
      }
    }
  }
  const int xm = (x1 + x2) / 2;
  if (category == 1 || category == 2 || category == 3 || category == 6) {
    Draw_Lastfall_Tag(xm, y + (h0 + h2) / 2, c->object, 210);
  } else {
    Draw_Lastfall_Tag(xm, other ? N + kTagGap : N - kTagGap, c->object, other ? 202 : 226);
  }
}

void Draw_Einzellast_Symbol(Einzellast* c, int y, int colour) {
  if (!c) return;
  const int* L = c->layout;
  const bool other = L[kSlFlags] & 1;
  const int category = Category_Of(c->kind);
  pxFgc(colour);
  if (category == 2 || category == 3) {
    // With no force and no offset the tag is left out too.
    if (c->value1 == 0.0 && c->value2 == 0.0) return;
    const int s = other ? -L[kSlX] : L[kSlX];
    const int ys = y + s;
    int B = L[kSlB];
    const int A = L[kSlA];
    // Ties a symbol that lies off the axis to the point where the load acts.
    if (s != 0) Line(A, y, A, ys);
    if (category == 2) {
      // Direction 1 puts the tip at A, the load's point, and the tail at B.
      Draw_Horizontal_Arrow(A, B, ys, 1, colour);
    } else {
      pxRotMask(A, ys, 20, 15, kDeformation.bits.data(), kDeformation.kBytes, B < A ? 0x400 : 0x100);
      // Moves only the tag: the 20-pixel pictogram is longer than the 15 pixels between A and B.
      B += B < A ? -4 : 4;
    }
    if (B <= A) Draw_Lastfall_Tag(B - 10, ys, c->object, 209);
    else Draw_Lastfall_Tag(B + 10, ys, c->object, 212);
    return;
  }
  if (category == 1) {
    // A negative value moves the pictogram 13 pixels away from the base line. At y = 200 with A =
    // 0, the near side gives 201 or 188, the other side 199 or 212.
    const int shift = c->value1 < 0 ? 13 : 0;
    const int py = other ? y - L[kSlA] - 1 + shift : y + L[kSlA] + 1 - shift;
    Draw_Rotated_Mask(L[kSlX], py, 20, 15, kDeformation.bits.data(), (L[kSlFlags] & 2) ? 512 : 0, 0);
    if (other) Draw_Lastfall_Tag(L[kSlX], y - L[kSlB] + 11, c->object, 226);
    else Draw_Lastfall_Tag(L[kSlX], y + L[kSlB] - 11, c->object, 202);
    return;
  }
  const int A = other ? -L[kSlA] : L[kSlA], B = other ? -L[kSlB] : L[kSlB];
  // The tip normally points at A, the load's point; flag bit 1 puts it at the far end B.
  if (c->value1 != 0.0) Draw_Vertical_Arrow(L[kSlX], y + A, y + B, (L[kSlFlags] & 2) ? 0 : 1, colour);
  // The arc's centre is 10 pixels from A towards B, within the least length of 20 that the layout
  // gives a load with a moment.
  if (c->value2 != 0.0)
    Draw_Moment_Arc(L[kSlX], other ? y + A + 10 : y + A - 10, 10, (L[kSlFlags] & 4) ? 0 : 1, colour);
  if (other) Draw_Lastfall_Tag(L[kSlX], y + B + 10, c->object, 226);
  else Draw_Lastfall_Tag(L[kSlX], y + B - 10, c->object, 202);
}

// --- Base lines ----------------------------------------------------------------------

int Linienlast_Base_Line(const Linienlast* c, int band, int result) {
  const Band_Pos b = Band_Of(c->row, c->slot, band, result);
  const int category = Category_Of(c->kind);
  if (category == 3) return b.y0;
  const int F = b.F;
  const int self = (F & kSlotSelfWeight) ? 29 : 0, temp = (F & kSlotTemperature) ? 22 : 0;
  // Symbols are stacked outwards from the band: self weight at 0, temperature beyond it at 29,
  // loads across beyond both at up to 51. The steps leave 5 pixels over the symbol heights of 24
  // and 17.
  const int P = (category == 1 || category == 6) ? 0 : category == 2 ? self : temp + self;
  // Deformations lie on the opposite side to self weight and temperature, so their 30 pixels are
  // kept apart from P; Place_Base assigns each to its side.
  const int M = (F & kSlotDeformation) ? 30 : 0;
  return Place_Base(b, c->layout[kLlFlags] & 1, P, M);
}

int Einzellast_Base_Line(const Einzellast* c, int band, int result) {
  const Band_Pos b = Band_Of(c->row, c->slot, band, result);
  const int category = Category_Of(c->kind);
  const bool other = c->layout[kSlFlags] & 1;
  // Loads along the axis are measured from the reference line itself and not from the edge of the
  // band.
  if (category == 2 || category == 3) return b.y0;
  // Deformations come directly at the edge of the band; the loads across make room for them
  // through M.
  if (category == 1) return other ? b.y0 + b.hB : b.y0 - b.hA;
  const int F = b.F;
  const int P = ((F & kSlotSelfWeight) ? 29 : 0) + ((F & kSlotTemperature) ? 22 : 0);
  const int M = (F & kSlotDeformation) ? 30 : 0;
  return Place_Base(b, other, P, M);
}

// --- Walks ---------------------------------------------------------------------------------

void Draw_All_Linienlasten() {
  Draw_Filter f{0, nullptr, false, nullptr};
  For_Each_Drawn_Load(Draw_Line_Cb, nullptr, &f, 5);
}
void Draw_All_Einzellasten() {
  Draw_Filter f{0, nullptr, false, nullptr};
  For_Each_Drawn_Load(nullptr, Draw_Single_Cb, &f, 5);
}
void Redraw_Linienlast(Linienlast* record) {
  // Copies are matched by their source, so record must be the input record and not a copy. A null
  // record switches the filter off and redraws all line loads.
  Draw_Filter f{0, nullptr, false, record};
  For_Each_Drawn_Load(Draw_Line_Cb, nullptr, &f, 5);
}
void Redraw_Einzellast(Einzellast* record) {
  Draw_Filter f{0, nullptr, false, record};
  For_Each_Drawn_Load(nullptr, Draw_Single_Cb, &f, 5);
}
void Flash_Linienlast(Linienlast* record) {
  // The colour given here overrides that of the selection until the load is drawn again, for
  // example by Redraw_Linienlast.
  Draw_Filter f{0, nullptr, false, record, Nearest_RGB_Color(0, 255, 255)};
  For_Each_Drawn_Load(Draw_Line_Cb, nullptr, &f, 5);
}
void Flash_Einzellast(Einzellast* record) {
  Draw_Filter f{0, nullptr, false, record, Nearest_RGB_Color(0, 255, 255)};
  For_Each_Drawn_Load(nullptr, Draw_Single_Cb, &f, 5);
}
void Draw_Linienlasten_Of_Result_Loadcase() { Draw_Result(true, false); }
void Draw_Einzellasten_Of_Result_Loadcase() { Draw_Result(false, false); }
void Draw_Linienlasten_Of_Result_Extreme() { Draw_Result(true, true); }
void Draw_Einzellasten_Of_Result_Extreme() { Draw_Result(false, true); }
// Line and single loads are placed by separate walks, so either kind can be renewed without
// touching the other's areas.
void Place_All_Linienlast_Pick_Areas() { For_Each_Drawn_Load(Place_Line_Cb, nullptr, nullptr, 5); }
void Place_All_Einzellast_Pick_Areas() { For_Each_Drawn_Load(nullptr, Place_Single_Cb, nullptr, 5); }
void Release_All_Linienlast_Pick_Areas() { For_Each_Drawn_Load(Release_Line_Cb, nullptr, nullptr, 5); }
void Release_All_Einzellast_Pick_Areas() { For_Each_Drawn_Load(nullptr, Release_Single_Cb, nullptr, 5); }
