/*
 * Paints a member's cross-section into a pixel rectangle and keeps the transform that links
 * section coordinates to pixels. Draw_View fits the scale to the member's extents, takes turn and
 * eccentricity at x, and only then lets the ruler, the outline and Draw_Bond_Symbol convert points
 * through that shared state. The conversion functions read whatever the last completed fit left
 * behind, so a drawing has to come before their results mean anything. A state reset puts the
 * transform back to its defaults and makes the colours be looked up again.
 */
#include "outlist/seccheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "platform/canvas.h"
#include "platform/lineal.h"
#include "platform/vukstate.h"
#include "vuklib/ptrarr.h"

namespace {

// The colour values mean nothing until Colours() has filled them and set looked_up.
struct Check_Colours {
  bool looked_up = false;
  int background = 0, ruler1 = 0, ruler2 = 0, axes = 0;
  int red = 0, dark_red = 0, cyan = 0, dark_cyan = 0, yellow = 0;
};

struct Check_State {
  Check_Colours colours;
  SectionViewTransform t;
  int hundred = 100;
  // Assigning a fresh object also clears looked_up, so the next drawing fetches its colours anew.
  void Reset() { *this = Check_State{}; }
};
Check_State g_check;
const int kCheckRegistered = Register_State_Reset([] { g_check.Reset(); });

Check_State& S() {
  (void)kCheckRegistered;
  return g_check;
}

const Check_Colours& Colours() {
  Check_Colours& c = S().colours;
  if (!c.looked_up) {
    c.background = Nearest_RGB_Color(68, 68, 68);
    c.ruler1 = Nearest_RGB_Color(128, 128, 128);
    c.ruler2 = Nearest_RGB_Color(192, 192, 192);
    c.axes = Nearest_RGB_Color(114, 114, 114);
    c.red = Nearest_RGB_Color(255, 0, 0);
    c.dark_red = Nearest_RGB_Color(145, 0, 0);
    c.cyan = Nearest_RGB_Color(0, 255, 255);
    c.dark_cyan = Nearest_RGB_Color(0, 145, 145);
    c.yellow = Nearest_RGB_Color(255, 255, 0);
    c.looked_up = true;
  }
  return c;
}

// Symbol tables: (p, q, bulge, kind) with kind 0 move, 1 line, 2 arc.
struct Seg {
  // bulge is the height of the arc over its chord, signed for the side it bows to, in the units of
  // p and q. It counts for kind 2 only.
  double p, q, bulge;
  int kind;
};
// Unit shapes with p along the item's direction and q across it. Star, circle and crosses lie
// around the attachment point, from -0.5 to 0.5, while zigzag and arrow start at it and run to p =
// 1. Other types give an empty list.
const std::vector<Seg>& Symbol(int type) {
  static const std::vector<Seg> kNone;
  static const std::vector<Seg> kStar = {{-0.5, 0, 0, 0},     {0.5, 0, 0, 1},      {0, -0.5, 0, 0},
                                         {0, 0.5, 0, 1},      {-0.35, -0.35, 0, 0}, {0.35, 0.35, 0, 1},
                                         {-0.35, 0.35, 0, 0}, {0.35, -0.35, 0, 1}};
  static const std::vector<Seg> kZigzag = {{0, 0, 0, 0},      {0.2, 0, 0, 1},     {0.3, 0.2, 0, 1}, {0.4, -0.2, 0, 1},
                                           {0.5, 0.2, 0, 1},  {0.6, -0.2, 0, 1},  {0.7, 0.2, 0, 1}, {0.8, -0.2, 0, 1},
                                           {0.85, 0, 0, 1},   {1, 0, 0, 1},       {1, 0.15, 0, 0},  {1, -0.15, 0, 1}};
  static const std::vector<Seg> kCircle = {
      {-0.4, 0, 0, 0},  {0.4, 0, 0.4, 2},  {-0.4, 0, 0.4, 2}, {-0.5, 0.1, 0, 0},  {-0.4, 0, 0, 1},
      {-0.3, 0.1, 0, 1}, {0.5, -0.1, 0, 0}, {0.4, 0, 0, 1},    {0.3, -0.1, 0, 1},  {-0.1, -0.5, 0, 0},
      {0, -0.4, 0, 1},  {-0.1, -0.3, 0, 1}, {0.1, 0.5, 0, 0},  {0, 0.4, 0, 1},     {0.1, 0.3, 0, 1}};
  static const std::vector<Seg> kArrow = {{0, 0, 0, 0},      {1, 0, 0, 1},   {0.55, 0.2, 0, 0}, {0.75, 0, 0, 1},
                                          {0.55, -0.2, 0, 1}, {0.8, 0.2, 0, 0}, {1, 0, 0, 1},     {0.8, -0.2, 0, 1}};
  static const std::vector<Seg> kCrosses = {
      {0.2, 0.5, 0, 0},  {0.5, 0.2, 0, 1},   {0.5, 0.5, 0, 0},   {0.2, 0.2, 0, 1},   {-0.2, 0.5, 0, 0},
      {-0.5, 0.2, 0, 1}, {-0.5, 0.5, 0, 0},  {-0.2, 0.2, 0, 1},  {0.2, -0.5, 0, 0},  {0.5, -0.2, 0, 1},
      {0.5, -0.5, 0, 0}, {0.2, -0.2, 0, 1},  {-0.2, -0.5, 0, 0}, {-0.5, -0.2, 0, 1}, {-0.5, -0.5, 0, 0},
      {-0.2, -0.2, 0, 1}};
  switch (type) {
    case 1: return kStar;
    case 2: case 3: return kZigzag;
    case 4: return kCircle;
    case 5: case 6: return kArrow;
    case 7: return kCrosses;
    default: return kNone;
  }
}

// The fields Draw_Bond_Symbol reads of an item.
struct Item_View {
  int type = 0;
  const Bond_Point_Group* group = nullptr;
};

// kind must match the real type behind item, since the cast is unchecked; a value other than 0 and
// 1 is taken as a Kopplungsfeder_Item. The returned group pointer points into the item and lasts
// no longer than it does.
Item_View View_Of(const void* item, int kind) {
  switch (kind) {
    case 0: {
      const auto* i = static_cast<const Punktfeder_Item*>(item);
      return {i->type, &i->group};
    }
    case 1: {
      const auto* i = static_cast<const Bettung_Item*>(item);
      return {i->type, &i->start};
    }
    default: {
      const auto* i = static_cast<const Kopplungsfeder_Item*>(item);
      return {i->type, &i->group};
    }
  }
}

double Lineal_To_X(double h) { return Section_View_To_Screen_X(static_cast<float>(h)); }
double Lineal_To_Y(double v) { return Section_View_To_Screen_Y(static_cast<float>(v)); }
double Lineal_From_X(double p) { return Section_View_From_Screen_X(static_cast<int>(p)); }
double Lineal_From_Y(double p) { return Section_View_From_Screen_Y(static_cast<int>(p)); }

// Widens the bounds it is given without resetting them, so the calls for both ends add up.
// Centroid and shear centre count too, as the latter can lie outside the outline.
void Extent_Of(const MemberProps& p, double* hlo, double* hhi, double* vlo, double* vhi) {
  for (double y : {p.y_min, p.y_max, p.ys, p.ym}) {
    *hlo = std::min(*hlo, y);
    *hhi = std::max(*hhi, y);
  }
  for (double z : {p.z_min, p.z_max, p.zs, p.zm}) {
    *vlo = std::min(*vlo, z);
    *vhi = std::max(*vhi, z);
  }
}

void Draw_View(BeamMember* member, const BeamBond* attachment, double x, int x0, int y0, int x1, int y1) {
  const Check_Colours& c = Colours();
  pxFgc(c.background);
  pxRect(x0, y0, x1, y1);
  if (!member) return;
  MemberProps start{}, end{};
  // Extents come from both ends, not from x, so the scale stays the same while x moves along the
  // member.
  const double start_offset[3] = {member->eff_start_ecc[1], member->eff_start_ecc[2], 0.0};
  const double end_offset[3] = {member->eff_end_ecc[1], member->eff_end_ecc[2], 0.0};
  // The early returns from here to the transform leave the previous transform in place, with the
  // background already painted.
  if (!Get_BeamMember_Properties_At(member, 0.0, start_offset, &start)) return;
  if (!Get_BeamMember_Properties_At(member, 1.0, end_offset, &end)) return;
  double hlo = 0.0, hhi = 0.0, vlo = 0.0, vhi = 0.0;  // both include 0
  Extent_Of(start, &hlo, &hhi, &vlo, &vhi);
  Extent_Of(end, &hlo, &hhi, &vlo, &vhi);
  // Fit: 20 pixels free on the left and top, 32 on the right and bottom.
  const double width = x1 - x0 - 52, height = y1 - y0 - 52;
  // The floor of 0.01 avoids a division by zero for a section without extent in one direction.
  double dy = std::max(hhi - hlo, 0.01), dz = std::max(vhi - vlo, 0.01);
  double scale = 0.0;
  // The tighter direction sets the scale and the other range is widened to fill the window. For 40
  // x 20 units in 300 x 225 pixels, 2 > 1.33 leads to the second branch: scale = 300 / 40 = 7.5,
  // dz = 225 / 7.5 = 30.
  if (dy / dz <= width / height) {
    scale = height / dz;
    dy = width / scale;
  } else {
    scale = width / dy;
    dz = height / scale;
  }
  const double h_mid = (hlo + hhi) / 2, v_mid = (vlo + vhi) / 2;
  const double h_max = h_mid + dy / 2, v_min = v_mid - dz / 2;
  // The member at x gives its turn and eccentricity.
  BeamMember at{};
  if (!Init_BeamMember_At(&at, member, x, 251)) return;
  SectionViewTransform& t = S().t;
  t.cos = static_cast<float>(std::cos(at.angle));
  t.sin = static_cast<float>(std::sin(at.angle));
  t.ey = static_cast<float>(at.eff_start_ecc[1]);
  t.ez = static_cast<float>(at.eff_start_ecc[2]);
  // The temporary member can go once its angle and eccentricity are copied.
  Free_BeamMember(&at);
  t.kx = static_cast<float>(-scale);
  // Puts h_max at pixel x0 + 20. The extra 0.0001 counters the cut to int: a pixel converted to
  // units and back could otherwise land just below its whole number and come out one too small.
  t.bx = static_cast<float>(x0 + 20 + 0.0001 + scale * h_max);
  t.ky = static_cast<float>(scale);
  t.by = static_cast<float>(y0 + 20 + 0.0001 - scale * v_min);
  if (scale != 0.0) {
    t.ix = 1.0f / t.kx;
    t.iy = 1.0f / t.ky;
  } else {
    t.ix = t.iy = 1.0f;
  }
  // Solved from the same anchor but without the 0.0001, so pixel x0 + 20 gives h_max back.
  t.iox = static_cast<float>(h_max - t.ix * (x0 + 20));
  t.ioy = static_cast<float>(v_min - t.iy * (y0 + 20));
  // At scale 7.5 this is 100 / 7.5 = 13.33, cut to 13.
  S().hundred = scale != 0.0 ? static_cast<int>(std::fabs(100.0 * t.ix)) : 100;
  // Axes.
  pxFgc(c.axes);
  // The origin lies within the fitted range because the bounds started from 0.
  const int ax = Section_View_To_Screen_X(0.0f), ay = Section_View_To_Screen_Y(0.0f);
  pxLine(ax, y0, ax, y1);
  pxLine(x0, ay, x1, ay);
  // Ruler.
  Set_Lineal_Type(10);
  Set_Lineal_Color(c.ruler1, c.ruler2, 255);
  // The ruler converts through S().t, so the transform has to be complete before Draw_Lineal.
  Set_Lineal_Transform(Lineal_To_X, Lineal_To_Y, Lineal_From_X, Lineal_From_Y);
  Set_Lineal_Viewport(13, x0, y0, x1, y1);
  Draw_Lineal();
  // The member's own outline.
  if (member->ops && member->ops->draw)
    member->ops->draw(member, x, static_cast<double>(S().hundred), reinterpret_cast<const void*>(&Section_Point_To_Screen),
                      reinterpret_cast<const void*>(&Section_Point_From_Screen));
  if (!attachment) return;
  BeamBond* items = Extract_BeamBond(nullptr, attachment, x, x);
  if (!items) return;
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  double centre_y = 0.0, centre_z = 0.0;
  Section_Point_From_Screen(cx, cy, &centre_y, &centre_z);
  // A fifth of 100 pixels in section units: 0.2 * 13 = 2.6 units, which at scale 7.5 is 19.5
  // pixels.
  const double a = 0.2 * S().hundred;
  // Couplings come first and point springs last, so where symbols overlap the later ones lie on
  // top.
  for (int i = 0; i < PtrArr_Count(items->couplings); ++i) {
    const auto* item = static_cast<const Kopplungsfeder_Item*>(PtrArr_Get(items->couplings, i));
    if (item && !(item->side & 1))
      Draw_Bond_Symbol(member, item, 2, x, centre_y, centre_z, 1.3 * a, 1.6 * a, c.dark_red, c.yellow, WHITE_CI, 1);
  }
  for (int i = 0; i < PtrArr_Count(items->beddings); ++i)
    if (const void* item = PtrArr_Get(items->beddings, i))
      Draw_Bond_Symbol(member, item, 1, x, centre_y, centre_z, a, a, c.dark_cyan, c.cyan, WHITE_CI, 0);
  for (int i = 0; i < PtrArr_Count(items->point_springs); ++i)
    if (const void* item = PtrArr_Get(items->point_springs, i))
      Draw_Bond_Symbol(member, item, 0, x, centre_y, centre_z, 1.1 * a, 1.4 * a, c.dark_red, c.red, WHITE_CI, 0);
  Free_BeamBond(items);
}

}  // namespace

const SectionViewTransform& Section_View_Transform() { return S().t; }
int Section_View_Hundred_Pixels() { return S().hundred; }

void Draw_Section_Check_View(BeamMember* member, const BeamBond* attachment, double x, int x0, int y0, int x1,
                             int y1) {
  int v[4];
  // Draw_View can return at several points; saving and restoring the viewport out here covers them
  // all.
  pxQVwp(&v[0], &v[1], &v[2], &v[3]);
  pxView(x0, y0, x1, y1);
  Draw_View(member, attachment, x, x0, y0, x1, y1);
  pxView(v[0], v[1], v[2], v[3]);
}

void Draw_Bond_Symbol(const BeamMember* member, const void* item, int kind, double x, double centre_y,
                      double centre_z, double width, double height, int halo, int colour, int marker, int forced) {
  if (!item) return;
  const Item_View it = View_Of(item, kind);
  const Bond_Point_Group& g = *it.group;
  double py = 0.0, pz = 0.0;
  BeamMember_Point_To_System(member, x, g.kind_y, g.y, g.kind_z, g.z, 0.0, &py, &pz, nullptr);
  const double angle = BeamBond_Item_Angle(it.type, g.angle, 0.0);
  int mx = 0, my = 0;
  Section_Point_To_Screen(py, pz, &mx, &my);
  // Without forced, a value of 0 leaves just the marker, which is painted in either case.
  if ((forced || g.value != 0.0) && it.type >= 1 && it.type <= 7) {
    double c = std::cos(angle), s = std::sin(angle);
    // A negative dot product means the direction points towards the centre; negating both cosine
    // and sine turns it by 180 degrees.
    if ((py - centre_y) * c + (pz - centre_z) * s < 0) {
      c = -c;
      s = -s;
    }
    // Types 1, 4 and 7 use width both ways, so the arcs of type 4 stay circular; the others
    // stretch q by height.
    const double H = (it.type == 1 || it.type == 4 || it.type == 7) ? width : height;
    auto pixel = [&](double p, double q, int* sx, int* sy) {
      Section_Point_To_Screen(py + c * width * p - s * H * q, pz + s * width * p + c * H * q, sx, sy);
    };
    const std::vector<Seg>& segs = Symbol(it.type);
    static const int kShift[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}};
    // Eight passes shifted by one pixel build the halo, and the ninth draws the symbol unshifted
    // over it. The 10 lines of the zigzag thus take 90 pxLine calls.
    for (int pass = 0; pass < 9; ++pass) {
      pxFgc(pass < 8 ? halo : colour);
      const int dx = kShift[pass][0], dyy = kShift[pass][1];
      double prev_p = 0.0, prev_q = 0.0;
      int pen_x = mx, pen_y = my;
      for (const Seg& sg : segs) {
        int sx = 0, sy = 0;
        pixel(sg.p, sg.q, &sx, &sy);
        if (sg.kind == 1 || (sg.kind == 2 && sg.bulge == 0.0)) {
          pxLine(pen_x + dx, pen_y + dyy, sx + dx, sy + dyy);
        } else if (sg.kind == 2) {
          // The arc in symbol units: chord from prev to this point.
          const double P[2] = {prev_p, prev_q}, Q[2] = {sg.p, sg.q};
          const double d = std::hypot(Q[0] - P[0], Q[1] - P[1]);
          const double h = sg.bulge;
          if (d > 0.0) {
            // Radius from arc height h and chord d. The first arc of the circle symbol has d = 0.8
            // and h = 0.4, so R = 0.2 + 0.64 / 3.2 = 0.4.
            const double R = h / 2 + d * d / (8 * h);
            // Unit normal of the chord, on the side to which a positive bulge bows. In the example
            // n = (0, -1) and h - R = 0, so the centre m is (0, 0).
            const double n[2] = {(Q[1] - P[1]) / d, -(Q[0] - P[0]) / d};
            const double m[2] = {P[0] + (Q[0] - P[0]) / 2 + (h - R) * n[0], P[1] + (Q[1] - P[1]) / 2 + (h - R) * n[1]};
            double a0 = std::atan2(P[1] - m[1], P[0] - m[0]), a1 = std::atan2(Q[1] - m[1], Q[0] - m[0]);
            // atan2 jumps at pi, so one angle may need a full turn for the sweep to follow the
            // sign of h, rising for positive and falling for negative. With h > 0, pi to 0 becomes
            // pi to 2 pi.
            if (h > 0 && a1 < a0) a1 += 2 * std::numbers::pi;
            if (h < 0 && a0 < a1) a0 += 2 * std::numbers::pi;
            // About one chord per 18 degrees, so ten for a half circle, and at least one.
            const int steps = std::max(1, static_cast<int>(std::fabs(a1 - a0) * 10 / std::numbers::pi));
            int lx = pen_x, ly = pen_y;
            for (int k = 1; k <= steps; ++k) {
              const double ak = a0 + (a1 - a0) * k / steps;
              int ex = 0, ey = 0;
              pixel(m[0] + std::fabs(R) * std::cos(ak), m[1] + std::fabs(R) * std::sin(ak), &ex, &ey);
              pxLine(lx + dx, ly + dyy, ex + dx, ey + dyy);
              lx = ex;
              ly = ey;
            }
          }
        }
        // The pen advances for every kind, which is all a kind 0 entry does. It is kept without
        // the pass shift, which is added when drawing.
        pen_x = sx;
        pen_y = sy;
        prev_p = sg.p;
        prev_q = sg.q;
      }
    }
  }
  pxFgc(halo);
  pxRect(mx - 2, my - 2, mx + 2, my + 2);
  pxFgc(marker);
  pxRect(mx - 1, my - 1, mx + 1, my + 1);
}

int Section_View_To_Screen_X(float h) { return static_cast<int>(S().t.kx * h + S().t.bx); }
int Section_View_To_Screen_Y(float v) { return static_cast<int>(S().t.ky * v + S().t.by); }
float Section_View_From_Screen_X(int pixel) { return S().t.ix * pixel + S().t.iox; }
float Section_View_From_Screen_Y(int pixel) { return S().t.iy * pixel + S().t.ioy; }

void Section_Point_To_Screen(double y, double z, int* sx, int* sy) {
  const SectionViewTransform& t = S().t;
  const double h = t.cos * (y + t.ey) - t.sin * (z + t.ez);
  const double v = t.sin * (y + t.ey) + t.cos * (z + t.ez);
  if (sx) *sx = static_cast<int>(t.kx * h + t.bx);
  if (sy) *sy = static_cast<int>(t.ky * v + t.by);
}

// Turns back with the transpose of the rotation before taking off the eccentricity, the reverse
// order of Section_Point_To_Screen.
void Section_Point_From_Screen(int sx, int sy, double* y, double* z) {
  const SectionViewTransform& t = S().t;
  const double h = t.ix * sx + t.iox;
  const double v = t.iy * sy + t.ioy;
  // The inverse turn.
  if (y) *y = t.cos * h + t.sin * v - t.ey;
  if (z) *z = -t.sin * h + t.cos * v - t.ez;
}
