/*
 * Draws a lengthwise view of the pile's chain of sections in the y or the z plane, and tells how
 * tall such a view should be. One routine serves both planes, with a small table choosing the
 * extents, the direction of heights and the section coordinate. It finds the extreme heights to
 * place the base line, then paints bands with outlines, the axis, the springs and the ruler, so
 * later parts lie over earlier ones.
 */
#include "outlist/pilesect.h"

#include <algorithm>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexalib/sysdraw.h"
#include "bexalib/system0.h"
#include "outlist/sysdesc.h"
#include "platform/canvas.h"
#include "platform/pxrot.h"

namespace {

// Which outline box and which section coordinate a view shows.
struct Pile_Plane {
  // Start and end have their own entries, so a tapering member comes out as a sloping band.
  int min_start, max_start, min_end, max_end;  // indices into the member's extents
  int sign;                                     // -1: heights grow upwards from the base
  bool use_z;                                   // the second coordinate of section points
};

// The member's extents hold y min, y max, z min, z max at the start, then at the end.
constexpr Pile_Plane kPlaneYZ = {0, 1, 4, 5, -1, false};
// With sign 1 a larger z lies further down: at base 100, a height of 20 pixels lands on 120, while
// the y view puts it on 80.
constexpr Pile_Plane kPlaneXZ = {2, 3, 6, 7, 1, true};

// The last entry of the chain has no follower and is skipped even if it has a member.
bool Drawn(const Abschnitt* r) { return r->member && r->next; }

// Both results start at 0, so the range includes the axis: extents from 0.2 to 0.5 give 0 to 0.5,
// and an empty chain gives 0 to 0.
void Pile_Extent_Range(const Pile_Plane& p, double* lowest, double* highest) {
  *lowest = 0.0;
  *highest = 0.0;
  for (const Abschnitt* r = First_Abschnitt(); r; r = r->next) {
    if (!Drawn(r)) continue;
    const double* e = r->member->extents;
    *lowest = std::min({*lowest, e[p.min_start], e[p.min_end]});
    *highest = std::max({*highest, e[p.max_start], e[p.max_end]});
  }
}

int Pile_Screen_Y(const Pile_Plane& p, int base, double metres) {
  return base + p.sign * Model_Signed_Length_To_Pixels(metres);
}

// Height on screen of a spring's point of the member at relative position t:
// the point in the member's frame, with its eccentricity at t and its turn.
int Spring_Y(const Pile_Plane& p, int base, const BeamMember* m, double t, const Bond_Point_Group& g) {
  double y = 0.0, z = 0.0;
  BeamMember_Point_To_System(m, t, g.kind_y, g.y, g.kind_z, g.z, 0.0, &y, &z, nullptr);
  // Pile_Screen_Y takes metres, so a section coordinate of 25 becomes 0.25.
  return Pile_Screen_Y(p, base, (p.use_z ? z : y) * 0.01);
}

void Draw_Springs(const Pile_Plane& p, int base, const Abschnitt* r) {
  const BeamMember* m = r->member;
  for (int i = 0; i < Get_BeamBond_Bettung_Count(m); ++i) {
    const Bettung_Item* b = Get_BeamBond_Bettung(m, i);
    // The end position counts back from the far end: 0.1 and 0.2 make the line run from t = 0.1 to
    // 0.8.
    const double ts = b->start.position, te = 1.0 - b->end.position;
    pxFgc(YELLOW_CI);
    pxRotLine(Model_X_To_Pixel(r->start_x + r->length * ts), Spring_Y(p, base, m, ts, b->start),
              Model_X_To_Pixel(r->start_x + r->length * te), Spring_Y(p, base, m, te, b->end));
  }
  for (int i = 0; i < Get_BeamBond_Punktfeder_Count(m); ++i) {
    const Punktfeder_Item* f = Get_BeamBond_Punktfeder(m, i);
    const double t = f->group.position;
    const int x = Model_X_To_Pixel(r->start_x + r->length * t), y = Spring_Y(p, base, m, t, f->group);
    pxFgc(WHITE_CI);
    pxRotRect(x - 2, y - 2, x + 2, y + 2);
    pxFgc(RED_CI);
    pxRotRect(x - 1, y - 1, x + 1, y + 1);
  }
}

void Draw_Pile_Section(const Pile_Plane& p, const char* caption, int x0, int y0, int x1, int y1) {
  Draw_Window_Captions(x0, y0, x1, y1, "PFAHL", caption);
  // Follows the captions, which take the window's corners as given; the code below works with the
  // converted ones.
  pxInvRotateRect(&x0, &y0, &x1, &y1);
  const double total = Abschnitt_Total_Length();
  if (total <= 0.0) return;
  double lowest = 0.0, highest = 0.0;
  Pile_Extent_Range(p, &lowest, &highest);
  const int base = p.sign < 0 ? y1 - 28 - Model_Length_To_Pixels(lowest) : y1 - 8 - Model_Length_To_Pixels(highest);
  // The simplified extents of program mode 2 get their own light colour.
  const int band = Get_Oli_Global_Settings().section_mode == 2 ? Nearest_RGB_Color(241, 236, 204)
                                                                : Nearest_RGB_Color(198, 198, 198);
  int last_x = 0, last_upper = 0, last_lower = 0;
  bool any = false;
  for (const Abschnitt* r = First_Abschnitt(); r; r = r->next) {
    if (!Drawn(r)) continue;
    const double* e = r->member->extents;
    const int xs = Model_X_To_Pixel(r->start_x), xe = Model_X_To_Pixel(r->start_x + r->length);
    const int lower_s = Pile_Screen_Y(p, base, e[p.min_start]), upper_s = Pile_Screen_Y(p, base, e[p.max_start]);
    const int upper_e = Pile_Screen_Y(p, base, e[p.max_end]), lower_e = Pile_Screen_Y(p, base, e[p.min_end]);
    // The corners run round the band. Swapping the last two would cross its edges and spoil the
    // fill.
    const int xs4[4] = {xs, xs, xe, xe}, ys4[4] = {lower_s, upper_s, upper_e, lower_e};
    pxFgc(band);
    pxRotFill(4, xs4, ys4);
    pxFgc(BLACK_CI);
    pxRotLine(xs, lower_s, xe, lower_e);
    pxRotLine(xs, upper_s, xe, upper_e);
    // Only a section without a predecessor gets a left edge; joints between sections stay open.
    if (!r->previous) pxRotLine(xs, lower_s, xs, upper_s);
    last_x = xe;
    last_upper = upper_e;
    last_lower = lower_e;
    any = true;
  }
  // Which band is the last one drawn is known only after the loop, so its right edge is closed
  // here from the remembered values.
  if (any) {
    pxFgc(BLACK_CI);
    pxRotLine(last_x, last_upper, last_x, last_lower);
  }
  Draw_Chain_Axis(base, 0, 68);
  // A second pass over the chain keeps later bands from covering springs already drawn.
  for (const Abschnitt* r = First_Abschnitt(); r; r = r->next)
    if (Drawn(r) && r->member->attachment) Draw_Springs(p, base, r);
  Draw_System_Ruler(Model_X_To_Pixel(0.0), y0 + 12, Model_X_To_Pixel(total), y1 - 10, -20, 2, 0.0,
                    p.use_z ? 3 : 5, p.use_z ? 201 : 225);
}

int Pile_View_Height(const Pile_Plane& p) {
  double lowest = 0.0, highest = 0.0;
  Pile_Extent_Range(p, &lowest, &highest);
  // A range from -0.3 to 0.5 needs the pixels of 0.8 m, plus 38 as margin.
  return Model_Length_To_Pixels(highest - lowest) + 38;
}

}  // namespace

void Draw_Pile_Section_YZ(int x0, int y0, int x1, int y1) { Draw_Pile_Section(kPlaneYZ, "Y-Z-Schnitt", x0, y0, x1, y1); }
void Draw_Pile_Section_XZ(int x0, int y0, int x1, int y1) { Draw_Pile_Section(kPlaneXZ, "X-Z-Schnitt", x0, y0, x1, y1); }
int Pile_Section_View_Height() { return Pile_View_Height(kPlaneYZ); }
int Pile_Section_View_Height_X() { return Pile_View_Height(kPlaneXZ); }
