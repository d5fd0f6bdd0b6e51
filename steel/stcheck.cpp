// The description check: dimensions, welds, closed-form values, material.
#include <algorithm>
#include <cmath>
#include <vector>

#include "itools/olipara.h"
#include "platform/vukmsg.h"
#include "steel/stmaterial.h"
#include "steel/sttext.h"
#include "steel/stwerte.h"

namespace {

constexpr double kStcheckPi = 3.141592653589793;
// k/2·r² is the area between a square corner and its fillet, (1 − π/4)·r². For r = 15 that is
// 0.2146·225 = 48.29 mm².
constexpr double k = kSpandrelK;
constexpr double e = kSpandrelE;

// Lengths below 0.001 mm count as not entered. Negative values fail as well, and so does NaN,
// because the comparison is then false.
bool Given(double x) { return x >= 0.001; }

// One part of a section: area at (y, z) with its own second moments.
struct Part {
  // y is zero or negative, z grows downwards. The own moments refer to the part's own centroid, so
  // users must add A times the squared distance to the section axis.
  double A, y, z, Iy_own, Iz_own;
};

// Width runs along y and height along z: 10 × 100 gives Iy_own = 10·100³/12 and Iz_own =
// 100·10³/12.
Part Rect(double width, double height, double y, double z) {
  return {width * height, y, z, width * height * height * height / 12, height * width * width * width / 12};
}

// A spandrel (fillet corner) of radius r as a point area, negative to remove.
Part Spandrel(double r, double y, double z, double sign = 1.0) { return {sign * k / 2 * r * r, y, z, 0, 0}; }

// Angle of the side plates from the vertical, positive when the trough widens downwards. bo 200,
// bu 300, h 100 gives atan(50/100) = 26.6°. Near-equal widths return exactly 0, which makes the
// tangent terms vanish.
double Trough_Alpha(const Querschnittsbeschreibung* d) {
  return std::fabs(d->bu - d->bo) <= 0.001 ? 0.0 : std::atan2((d->bu - d->bo) / 2, d->h);
}

// Area of a trapezoid of height hh with the parallel widths a (top) and b.
double Trapez_Area(double hh, double a, double b) {
  // A missing side or a shape narrowing downwards gives 0, so subtracting such an inner trapezoid
  // leaves the outer area whole. Otherwise the mean width counts: hh 50, a 100, b 200 gives 7500.
  if (!Given(a) || !Given(hh) || b < a - 0.001) return 0.0;
  return std::fabs(b - a) <= 0.001 ? hh * a : hh * (a + b) / 2;
}

// The parts of the closed formulas by shape (y from the reference edge
// towards −y, z from the top); empty for shapes with own formulas.
std::vector<Part> Parts(const Querschnittsbeschreibung* d, bool with_fillets) {
  std::vector<Part> p;
  double top, bottom, second;
  Get_Querschnitt_Ausrundungen(d, &top, &bottom, &second);
  const bool r = d->rolled && with_fillets;
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu, rr = d->r, r2 = d->r2;
  switch (d->shape) {
    case kQfL:
      // The upright leg stops at h − to so that the corner square belongs to one rectangle only.
      // With h 150, bo 100 and 10 mm legs the area is 1400 + 1000 = 2400.
      p.push_back(Rect(tw, h - to, -tw / 2, (h - to) / 2));
      p.push_back(Rect(bo, to, -bo / 2, h - to / 2));
      if (r) {
        // The root fillet is added outside the corner, the two toe roundings are removed inside
        // theirs. Each centroid lies e·radius from its corner along both axes, hence the opposite
        // signs of the offsets.
        p.push_back(Spandrel(rr, -tw - e * rr, h - to - e * rr));
        p.push_back(Spandrel(r2, -tw + e * r2, e * r2, -1));
        p.push_back(Spandrel(r2, -bo + e * r2, h - to + e * r2, -1));
      }
      break;
    case kQfC:
    case kQfU:
      p.push_back(Rect(bo, to, -bo / 2, to / 2));
      p.push_back(Rect(bo, to, -bo / 2, h - to / 2));
      // The web runs between the flanges, because these already cover the full width bo including
      // the corners.
      p.push_back(Rect(tw, h - 2 * to, -tw / 2, h / 2));
      if (r) {
        p.push_back(Spandrel(rr, -tw - e * rr, to + e * rr));
        p.push_back(Spandrel(rr, -tw - e * rr, h - to - e * rr));
        p.push_back(Spandrel(r2, -bo + e * r2, to - e * r2, -1));
        p.push_back(Spandrel(r2, -bo + e * r2, h - to + e * r2, -1));
      }
      break;
    case kQfRechteck:
      p.push_back(Rect(bo, to, -bo / 2, to / 2));
      p.push_back(Rect(bo, to, -bo / 2, h - to / 2));
      p.push_back(Rect(tw, h - 2 * to, -tw / 2, h / 2));
      p.push_back(Rect(tw, h - 2 * to, -bo + tw / 2, h / 2));
      if (r) {
        // Four inner corners add material with the inner radius; the four outer corners lose it
        // with r.
        for (double zi : {to + e * second, h - to - e * second})
          for (double yi : {-tw - e * second, -bo + tw + e * second}) p.push_back(Spandrel(second, yi, zi));
        for (double zo : {e * rr, h - e * rr})
          for (double yo : {-e * rr, -bo + e * rr}) p.push_back(Spandrel(rr, yo, zo, -1));
      }
      break;
    case kQfT:
    case kQfHalbI: {
      // Web and flange share the centre line at −bo/2; the loop over sg then mirrors the fillets
      // and toes about it.
      const double yw = -bo / 2;
      p.push_back(Rect(bo, to, yw, to / 2));
      p.push_back(Rect(tw, h - to, yw, to + (h - to) / 2));
      if (r) {
        for (double sg : {-1.0, 1.0}) {
          p.push_back(Spandrel(rr, yw + sg * (tw / 2 + e * rr), to + e * rr));
          p.push_back(Spandrel(r2, yw + sg * (bo / 2 - e * r2), to - e * r2, -1));
        }
      }
      break;
    }
    case kQfZ: {
      // The web sits in the middle of the total width, and each flange reaches from its tip to the
      // far web face. bo 110 and tw 10 give bf = 60: web from −50 to −60, top flange 0 to −60,
      // bottom flange −50 to −110.
      const double bf = (bo + tw) / 2;
      p.push_back(Rect(bf, to, -bf / 2, to / 2));
      p.push_back(Rect(bf, to, -bo + bf / 2, h - to / 2));
      p.push_back(Rect(tw, h - 2 * to, -bo / 2, h / 2));
      if (r) {
        // The root fillets lie on opposite web faces, at the top towards y = 0 and at the bottom
        // towards −bo, which keeps the section point-symmetric.
        p.push_back(Spandrel(rr, -(bo - tw) / 2 + e * rr, to + e * rr));
        p.push_back(Spandrel(r2, -e * r2, to - e * r2, -1));
        p.push_back(Spandrel(rr, -(bo + tw) / 2 - e * rr, h - to - e * rr));
        p.push_back(Spandrel(r2, -bo + e * r2, h - to + e * r2, -1));
      }
      break;
    }
    default:
      if (Is_I_Querschnitt(d->shape)) {
        // Both flanges are centred on the wider one, so no part reaches past the reference edge.
        // With bo 200 and bu 300 the axis is at −150 and the top flange spans −50 to −250.
        const double yw = -std::max(bo, bu) / 2, hw = h - to - tu;
        p.push_back(Rect(bo, to, yw, to / 2));
        p.push_back(Rect(tw, hw, yw, to + hw / 2));
        p.push_back(Rect(bu, tu, yw, h - tu / 2));
        if (r) {
          for (double sg : {-1.0, 1.0}) {
            p.push_back(Spandrel(top, yw + sg * (tw / 2 + e * top), to + e * top));
            p.push_back(Spandrel(bottom, yw + sg * (tw / 2 + e * bottom), h - tu - e * bottom));
          }
        }
      }
      break;
  }
  return p;
}

// Sy and Sz are first moments about the reference edge and the top; divided by A they give the
// centroid. An empty list yields A = 0, so callers test A before dividing.
void Sums(const std::vector<Part>& p, double* A, double* Sy, double* Sz) {
  *A = *Sy = *Sz = 0;
  for (const Part& q : p) *A += q.A, *Sy += q.A * q.y, *Sz += q.A * q.z;
}

double Trough_Iy(const Querschnittsbeschreibung* d, double zs) {
  const double a = Trough_Alpha(d), to = d->to, h = d->h;
  // b2 is the flange width at its underside: the cut edges follow the slope of the webs, so the
  // flange is a trapezoid unless the sides are vertical.
  const double b1 = d->bo, b2 = d->bo + 2 * to * std::tan(a);
  double I = 0;
  if (Given(d->bo) && Given(to)) {
    if (b2 - b1 <= 0.001) {
      I += b1 * to * to * to / 12 + b1 * to * (to / 2 - zs) * (to / 2 - zs);
    } else {
      // The trapezoid's own moment is taken about its centroid depth zc, then shifted to zs. For
      // b1 = b2 zc would be to/2, the value the rectangle branch uses.
      const double A = to * (b1 + b2) / 2, zc = to * (b1 + 2 * b2) / (3 * (b1 + b2));
      I += to * to * to * (b1 * b1 + 4 * b1 * b2 + b2 * b2) / (36 * (b1 + b2)) + A * (zc - zs) * (zc - zs);
    }
  }
  // A horizontal cut through a web inclined by a is tw/cos(a) wide. Both webs are merged into one
  // upright strip: tw 10 at 26.6° gives 2·11.18 = 22.4 mm over the height below the flange.
  const double w = 2 * d->tw / std::cos(a), hw = h - to, zw = (to + h) / 2;
  I += w * hw * hw * hw / 12 + w * hw * (zw - zs) * (zw - zs);
  return I;
}

double Trapez_Iz(double hh, double a, double b) {
  if (!Given(a) || !Given(hh) || b < a - 0.001) return 0.0;
  // Second moment about the axis of symmetry; for a = b it reduces to hh·a³/12.
  return hh * (a + b) * (a * a + b * b) / 48;
}

// List and message box are independent outputs, either of which may be off. The prefix is printed
// with %s and must not be null; Validate_Querschnittsbeschreibung replaces a null one beforehand.
void Dimension_Error(FILE* list, int boxes, const char* prefix) {
  if (list)
    Oli_Para_Printf(list, "%s%sFehler bei der Querschnittsbeschreibung %s\n", Get_Stahl_Zeilenanfang(), prefix,
                    Get_Marke_Rot());
  if (boxes) PrintMessage("%sFehler bei Querschnittsbeschreibung", prefix);
}

// Corrections of step 2; true when the dimensions are wrong.
bool Correct_Dimensions(Querschnittsbeschreibung* d) {
  // Repairs what can be repaired and clears fields the shape does not use, then tests the result.
  // The changes stay in the description even when the answer is true.
  const uint32_t s = d->shape;
  if (Is_I_Querschnitt(s)) {
    d->bo = std::max(d->bo, d->tw), d->bu = std::max(d->bu, d->tw);
    // A single missing flange thickness is taken from the other flange. If both are missing they
    // stay below 0.001 and the test below reports the error.
    if (!Given(d->to)) d->to = d->tu;
    if (!Given(d->tu)) d->tu = d->to;
    d->r2 = 0;
    return !Given(d->to) || !Given(d->tu) || !Given(d->bo) || !Given(d->bu) || !Given(d->tw) || d->to + d->tu > d->h;
  }
  switch (s) {
    case kQfT:
    case kQfHalbI:
      d->bo = std::max(d->bo, d->tw);
      if (d->r2 < 0.001) d->r2 = 0;
      d->through_u = 0;
      // The bottom flange fields must be zero here, because common formulas such as h − to − tu
      // are applied to this shape too.
      d->bu = d->tu = 0;
      return !Given(d->to) || !Given(d->bo) || !Given(d->tw) || d->h < d->to;
    case kQfL:
      d->through_o = d->through_u = 0;
      d->bu = d->tu = 0;
      return !Given(d->to) || !Given(d->tw) || d->bo < d->tw || d->h < d->to;
    case kQfC:
    case kQfU:
    case kQfZ:
      d->through_o = d->through_u = 0;
      d->bu = d->tu = 0;
      return !Given(d->to) || !Given(d->tw) || d->bo < d->tw || d->h < 2 * d->to;
    case kQfRechteck:
      // The hollow section is entered through its top wall, which is mirrored to the bottom so
      // that tu and bu are valid for later formulas.
      d->bu = d->bo, d->tu = d->to;
      d->through_o = d->through_u = 0;
      d->au = d->ao;
      return !Given(d->tw) || !Given(d->bo) || !Given(d->to) || !Given(d->h);
    case kQfRohr:
      d->rolled = 1;
      d->ao = d->au = d->r2 = 0;
      d->through_o = d->through_u = 0;
      d->bu = d->tu = d->bo = d->to = 0;
      // h is the outer diameter; h = 2·tw, a tube closed to a solid bar, still passes.
      return !Given(d->tw) || d->h < 2 * d->tw;
    case kQfFlach:
      d->rolled = 1;
      d->ao = d->au = d->r = d->r2 = 0;
      d->through_o = d->through_u = 0;
      d->bu = d->tu = d->bo = d->to = 0;
      return !Given(d->tw) || !Given(d->h);
    case kQfRund:
      d->rolled = 1;
      d->tw = d->bo = d->to = d->bu = d->tu = d->ueo = d->ueu = 0;
      d->r = d->r2 = d->ao = d->au = 0;
      d->through_o = d->through_u = 0;
      return !Given(d->h);
    case kQfHohlkasten:
      // A flange must at least cover both webs, otherwise the clear width between them would
      // become negative.
      d->bo = std::max(d->bo, 2 * d->tw), d->bu = std::max(d->bu, 2 * d->tw);
      if (!Given(d->to)) d->to = d->tu;
      if (!Given(d->tu)) d->tu = d->to;
      d->rolled = 0;
      d->r = d->r2 = d->ao = d->au = 0;
      d->through_o = d->through_u = 0;
      // An overhang may be at most half its flange width, and the depth at least three times the
      // difference of the widths: 500 over 400 needs h ≥ 300.
      return d->ueo > d->bo / 2 || d->ueu > d->bu / 2 || d->h < 3 * std::fabs(d->bo - d->bu) || !Given(d->to) ||
             !Given(d->bo) || !Given(d->tu) || !Given(d->bu) || !Given(d->tw) || d->h < d->to + d->tu;
    case kQfTrapez: {
      // Limits the spread to the depth, so the tangent of the web angle is at most 0.5.
      if (d->bu - d->bo > d->h) d->bu = d->h + d->bo;
      double a = Trough_Alpha(d);
      // Smallest top width that leaves no negative gap between the webs at the flange's underside,
      // from bo + 2·to·tan(a) − 2·tw/cos(a) ≥ 0. With vertical webs this is 2·tw.
      double bmin = 2 * (d->tw / std::cos(a) - d->to * std::tan(a));
      // Raising bo changes the angle and with it the minimum, so both are recomputed until they
      // agree; the guard bounds the number of passes.
      for (int guard = 0; guard < 100 && d->bo < bmin - 0.001; ++guard) {
        d->bo = bmin;
        // Pulling bu along makes the sides vertical instead of letting the trough narrow
        // downwards.
        if (d->bo > d->bu) d->bu = d->bo;
        a = Trough_Alpha(d);
        bmin = 2 * (d->tw / std::cos(a) - d->to * std::tan(a));
        if (bmin - 0.001 <= d->bo || (a == 0.0 && d->bo >= 2 * d->tw - 0.001)) break;
      }
      d->rolled = 0;
      d->r = d->r2 = d->ao = d->au = 0;
      d->through_o = d->through_u = 0;
      return !Given(d->bo) || !Given(d->to) || !Given(d->bu) || !Given(d->tw) || d->h < d->to;
    }
    default:
      // Shape 0 also ends here, so calling Validate_Querschnittsbeschreibung directly reports an
      // error where Check_Querschnittsbeschreibung skips the description.
      return true;
  }
}

void Minimum_Welds(Querschnittsbeschreibung* d, FILE* list, const char* prefix) {
  const uint32_t s = d->shape;
  const bool welded_shape = Is_I_Querschnitt(s) || s == 3 || s == 6 || s == 8 || s == 11 || s == 12 || s == 14 ||
                            s == 15;
  if (!d->rolled && welded_shape) {
    const char* lp = Get_Stahl_Zeilenanfang();
    if (d->through_o) {
      // Half the web thickness as throat, so the welds on the two web faces together match the
      // web.
      d->ao = d->tw / 2;
    } else if (d->ao > 0.01 && d->ao < 3.0) {
      // A throat of 2.5 mm is raised to 3.0; values up to 0.01 mean that there is no weld and
      // stay.
      d->ao = 3.0;
      if (list)
        Oli_Para_Printf(list, "%s%swirksame Nahtdicke a╬\\o╬r < %.1lf mm, wird auf a╬\\o╬r = %.1lf mm gesetzt.\n", lp,
                        prefix, 3.0, 3.0);
    }
    if (d->through_u) {
      d->au = d->tw / 2;
    } else if (d->au > 0.01 && d->au < 3.0) {
      d->au = 3.0;
      if (list)
        Oli_Para_Printf(list, "%s%swirksame Nahtdicke a╬\\u╬r < %.1lf mm, wird auf a╬\\u╬r = %.1lf mm gesetzt\n", lp,
                        prefix, 3.0, 3.0);
    }
  }
  // Runs after ao has its final value. Shapes with a single weld size thus carry equal ao and au,
  // and the symmetry test at the end of the validation sees no difference.
  if (!Is_I_Querschnitt(s) && s != kQfHohlkasten) d->au = d->ao;
}

// Straight part of the web between the corner sizes, which may be fillet radii or weld legs. The
// trough returns the length along the inclined web, the solid round bar 0.
double Clear_Web_Height(const Querschnittsbeschreibung* d, double top, double bottom, double second) {
  const double h = d->h;
  switch (d->shape) {
    case kQfFlach: return h;
    case kQfL: case kQfT: case kQfHalbI: return h - d->to - top;
    case kQfC: case kQfU: case kQfZ: return h - 2 * d->to - 2 * top;
    case kQfRechteck: return h - 2 * d->to - 2 * second;
    case kQfRohr: return h - 2 * d->tw;
    case kQfHohlkasten: return h - d->to - d->tu - top - bottom;
    case kQfTrapez: return (h - d->to) / std::cos(Trough_Alpha(d));
    default:
      return Is_I_Querschnitt(d->shape) ? h - d->to - d->tu - top - bottom : 0.0;
  }
}

double Closed_Area(const Querschnittsbeschreibung* d, double top, double bottom, double second) {
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu, r = d->r;
  const bool rl = d->rolled != 0;
  switch (d->shape) {
    case kQfFlach: return h * tw;
    case kQfRund: return kStcheckPi * h * h / 4;
    case kQfRohr: return kStcheckPi * tw * (h - tw);
    // k covers two equal spandrels, k/2 one. The angle has one root fillet and two toes, hence r²
    // − 2·second² with k/2; channel, tee and Z have two of each and use k.
    case kQfL: return to * bo + tw * (h - to) + (rl ? (r * r - 2 * second * second) * k / 2 : 0.0);
    case kQfC: case kQfU: return 2 * to * bo + tw * (h - 2 * to) + (rl ? (r * r - second * second) * k : 0.0);
    case kQfRechteck: return 2 * (to * bo + tw * (h - 2 * to)) + (rl ? (second * second - top * top) * 2 * k : 0.0);
    case kQfT: case kQfHalbI: return to * bo + tw * (h - to) + (rl ? (r * r - second * second) * k : 0.0);
    case kQfZ: return tw * (h - 2 * to) + (tw + bo) * to + (rl ? (r * r - second * second) * k : 0.0);
    case kQfHohlkasten: return (2 * d->ueo + bo) * to + (2 * d->ueu + bu) * tu + 2 * tw * (h - to - tu);
    case kQfTrapez: {
      const double a = Trough_Alpha(d);
      // Outer outline minus the hollow below the flange. The inner top width is taken at depth to,
      // where the sides have already moved outwards by to·tan(a) each.
      return Trapez_Area(h, bo, bu) -
             Trapez_Area(h - to, bo + 2 * (to * std::tan(a) - tw / std::cos(a)), bu - 2 * tw / std::cos(a));
    }
    default:
      if (Is_I_Querschnitt(d->shape))
        return tw * (h - to - tu) + bu * tu + bo * to + (rl ? (top * top + bottom * bottom) * k : 0.0);
      return d->A;
  }
}

void Closed_Centroid(Querschnittsbeschreibung* d) {
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu;
  double A = 0, Sy = 0, Sz = 0;
  switch (d->shape) {
    case kQfRund: case kQfRohr:
      d->zs = h / 2, d->ys = -h / 2;
      return;
    case kQfZ:
      d->zs = h / 2, d->ys = -bo / 2;
      return;
    case kQfC: case kQfU:
      d->zs = h / 2;
      Sums(Parts(d, true), &A, &Sy, &Sz);
      // Sy is negative because the parts lie at negative y, so its magnitude is tested.
      if (std::fabs(Sy) > 0.001 && A > 0.001) d->ys = Sy / A;
      return;
    case kQfRechteck:
      d->zs = h / 2;
      return;
    case kQfL:
      Sums(Parts(d, true), &A, &Sy, &Sz);
      if (Sz > 0.001 && A > 0.001) d->zs = Sz / A;
      if (std::fabs(Sy) > 0.001 && A > 0.001) d->ys = Sy / A;
      return;
    case kQfHohlkasten: {
      const double hw = h - to - tu;
      Sz = 0.5 * to * (2 * d->ueo + bo) * to + (h - tu / 2) * (2 * d->ueu + bu) * tu + (hw / 2 + to) * 2 * tw * hw;
      A = (2 * d->ueo + bo) * to + (2 * d->ueu + bu) * tu + 2 * tw * hw;
      if (Sz > 0.001 && A > 0.001) d->zs = Sz / A;
      d->ys = -std::max(bo + 2 * d->ueo, bu + 2 * d->ueu) / 2;
      return;
    }
    case kQfTrapez: {
      const double a = Trough_Alpha(d);
      if (Given(bo) && Given(to)) {
        const double b1 = bo, b2 = bo + 2 * to * std::tan(a);
        if (std::fabs(b2 - b1) <= 0.001) {
          A += b1 * to, Sz += b1 * to * to / 2;
        } else {
          const double Af = to * (b1 + b2) / 2;
          A += Af, Sz += Af * to * (b1 + 2 * b2) / (3 * (b1 + b2));
        }
      }
      const double Aw = (h - to) * tw / std::cos(a);
      // Both webs have their centroid halfway between the flange's underside and the bottom, at
      // (to + h)/2, whatever their inclination.
      A += 2 * Aw, Sz += 2 * Aw * (to + h) / 2;
      if (Sz > 0.001 && A > 0.001) d->zs = Sz / A;
      d->ys = -bu / 2;
      return;
    }
    default:
      if (Is_I_Querschnitt(d->shape) || d->shape == kQfT || d->shape == kQfHalbI) {
        Sums(Parts(d, true), &A, &Sy, &Sz);
        if (Sz > 0.001 && A > 0.001) d->zs = Sz / A;
      }
      return;
  }
}

// ∫|z − zp| dA of a plate of width b between the depths z1 and z2.
double Stcheck_Plattenmoment(double b, double z1, double z2, double zp) {
  // With the axis outside the plate the moment is area times distance. Inside, the two sides add
  // up as b/2 times the squared distances: b 10 from 0 to 20 with zp 5 gives 5·(25 + 225) = 1250.
  if (zp <= z1) return b * (z2 - z1) * ((z1 + z2) / 2 - zp);
  if (zp >= z2) return b * (z2 - z1) * (zp - (z1 + z2) / 2);
  return b / 2 * ((zp - z1) * (zp - z1) + (z2 - zp) * (z2 - zp));
}

// Wpl,y of a welded I section: the first moments of both halves about the
// axis that halves the area (EN 1993-1-1 6.2.5), which for unequal flanges
// lies away from the elastic centroid.
double Stcheck_Wpl_I(double h, double tw, double bo, double to, double bu, double tu) {
  // Example h 300, tw 10, top 200 × 20, bottom 100 × 20: areas 4000 + 2600 + 2000, half is 4300.
  // The top flange is 300 short, so the axis lies 300/10 = 30 into the web at zp = 50, while the
  // elastic centroid is at about 117.
  const double hw = h - to - tu, half = (bo * to + tw * hw + bu * tu) / 2;
  double zp;
  if (bo * to >= half) zp = half / bo;
  else if (bo * to + tw * hw >= half) zp = to + (half - bo * to) / tw;
  else zp = h - half / bu;
  return Stcheck_Plattenmoment(bo, 0, to, zp) + Stcheck_Plattenmoment(tw, to, h - tu, zp) +
         Stcheck_Plattenmoment(bu, h - tu, h, zp);
}

}  // namespace

double Calc_Querschnitt_Avz(const Querschnittsbeschreibung* d) {
  if (!d) return 0.0;
  double top, bottom, second;
  Get_Querschnitt_Ausrundungen(d, &top, &bottom, &second);
  // Reads d->A, so the area must be up to date before this call.
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu, A = d->A;
  // For angle and Z the dimension check has set tu to 0, so hw is h − to there.
  const double hw = h - to - tu;
  switch (d->shape) {
    case kQfFlach: case kQfRund: return A;
    case kQfRohr: return 2 * A / kStcheckPi;
    // Both webs with their vertical height instead of the longer sloped length.
    case kQfTrapez: return 2 * tw * (h - to);
    default: break;
  }
  if (d->rolled) {
    // Takes off the flanges and gives back the strip beside the web that is tw plus two corner
    // radii wide, one half per flange thickness. The result never falls below the plain web area
    // tw·hw.
    if (Is_I_Querschnitt(d->shape))
      return std::max(A - bo * to - bu * tu + tw * (to + tu) / 2 + top * to + bottom * tu, tw * hw);
    switch (d->shape) {
      case kQfC: case kQfU: return A - 2 * bo * to + (tw + d->r) * to;
      case kQfT: case kQfHalbI: return A - bo * to + to * (2 * d->r + tw) / 2;
      case kQfL: case kQfRechteck: return A * h / (h + bo);
      case kQfZ: return tw * (h - 2 * to) + k * top * top + (tw / 2 + top) * to;
      default: return 0.0;
    }
  }
  // Welded sections count web plates without any share of the corners.
  if (Is_I_Querschnitt(d->shape) || d->shape == kQfL || d->shape == kQfZ) return tw * hw;
  switch (d->shape) {
    case kQfRechteck: case kQfHohlkasten: return 2 * tw * hw;
    case kQfT: case kQfHalbI: return tw * (h - to / 2);
    // One web of a welded channel, as for the rolled one.
    case kQfC: case kQfU: return tw * (h - 2 * to);
    default: return 0.0;
  }
}

double Calc_Querschnitt_cf(const Querschnittsbeschreibung* d, int top_flange) {
  if (!d) return 0.0;
  double top, bottom, second;
  Get_Querschnitt_Ausrundungen(d, &top, &bottom, &second);
  switch (d->shape) {
    case kQfL: case kQfC: case kQfU: return d->bo - d->tw - top;
    case kQfRechteck: return d->bo - 2 * d->tw - 2 * second;
    case kQfT: case kQfZ: case kQfHalbI: return (d->bo - d->tw) / 2 - top;
    case kQfHohlkasten: return top_flange ? d->bo - 2 * d->tw : d->bu - 2 * d->tw;
    case kQfTrapez: {
      const double a = Trough_Alpha(d);
      // Clear width at the flange's underside, the same expression that the minimum of bo in
      // Correct_Dimensions keeps from going negative.
      return d->bo + 2 * (d->to * std::tan(a) - d->tw / std::cos(a));
    }
    default:
      if (Is_I_Querschnitt(d->shape))
        return top_flange ? (d->bo - d->tw) / 2 - top : (d->bu - d->tw) / 2 - bottom;
      return 0.0;
  }
}

double Calc_Querschnitt_Iy(const Querschnittsbeschreibung* d) {
  if (!d) return 0.0;
  // Refers to the stored zs, so the centroid has to be set first; a stale zs would give the moment
  // about another axis.
  const double h = d->h, tw = d->tw, zs = d->zs;
  switch (d->shape) {
    case kQfFlach: return tw * h * h * h / 12;
    case kQfRund: case kQfRohr: {
      // The solid bar is the tube formula with an inner radius of 0.
      const double ro = h / 2, ri = d->shape == kQfRund ? 0.0 : (h - 2 * tw) / 2;
      return kStcheckPi * (ro * ro * ro * ro - ri * ri * ri * ri) / 4;
    }
    case kQfHohlkasten: {
      const double to = d->to, tu = d->tu, hw = h - to - tu;
      const double Ao = (d->bo + 2 * d->ueo) * to, Au = (d->bu + 2 * d->ueu) * tu, zw = to + hw / 2;
      return 2 * (tw * hw * hw * hw / 12 + tw * hw * (zw - zs) * (zw - zs)) + d->bo * to * to * to / 12 +
             Ao * (to / 2 - zs) * (to / 2 - zs) + d->bu * tu * tu * tu / 12 + Au * (h - tu / 2 - zs) * (h - tu / 2 - zs);
    }
    case kQfTrapez: return Trough_Iy(d, zs);
    case kQfDefault: return d->Iy;
    default: break;
  }
  const std::vector<Part> parts = Parts(d, true);
  // Without parts there is nothing to sum, so the stored value is returned unchanged.
  if (parts.empty()) return d->Iy;
  double I = 0;
  for (const Part& p : parts) I += p.Iy_own + p.A * (p.z - zs) * (p.z - zs);
  return I;
}

double Calc_Querschnitt_Iz(const Querschnittsbeschreibung* d) {
  if (!d) return 0.0;
  const double h = d->h, tw = d->tw, ys = d->ys;
  switch (d->shape) {
    case kQfFlach: return h * tw * tw * tw / 12;
    // A circular section has the same moment about both axes, so the Iy formula is reused.
    case kQfRund: case kQfRohr: return Calc_Querschnitt_Iy(d);
    case kQfHohlkasten: {
      const double to = d->to, tu = d->tu, hw = h - to - tu, bo = d->bo + 2 * d->ueo, bu = d->bu + 2 * d->ueu;
      const double dist = std::fabs(ys) - tw / 2;
      return bo * bo * bo * to / 12 + bu * bu * bu * tu / 12 + 2 * (hw * tw * tw * tw / 12 + tw * hw * dist * dist);
    }
    case kQfTrapez: {
      const double a = Trough_Alpha(d), to = d->to;
      // Outer and inner trapezoid share the axis of symmetry, so their moments can be subtracted
      // without a shift.
      return Trapez_Iz(h, d->bo, d->bu) -
             Trapez_Iz(h - to, d->bo + 2 * (to * std::tan(a) - tw / std::cos(a)), d->bu - 2 * tw / std::cos(a));
    }
    case kQfDefault: return d->Iz;
    default: break;
  }
  const std::vector<Part> parts = Parts(d, true);
  if (parts.empty()) return d->Iz;
  double I = 0;
  for (const Part& p : parts) I += p.Iz_own + p.A * (p.y - ys) * (p.y - ys);
  return I;
}

int Check_Querschnittsbeschreibung(Querschnittsbeschreibung* d, FILE* list, int boxes, const char* prefix) {
  // Values-only descriptions and those without a shape have nothing to check and count as correct.
  // Null also returns 0 here, whereas Validate_Querschnittsbeschreibung returns 1 for it.
  if (!d || d->kind == 2 || d->shape == 0) return 0;
  return Validate_Querschnittsbeschreibung(d, list, boxes, prefix);
}

int Validate_Querschnittsbeschreibung(Querschnittsbeschreibung* d, FILE* list, int boxes, const char* prefix) {
  if (!d) return 1;
  if (!prefix) prefix = "";
  Normalize_Profilname(d->name);
  // Stops before any value is computed: the section values remain those from before the call,
  // while the dimensions may already have been changed.
  if (Correct_Dimensions(d)) {
    Dimension_Error(list, boxes, prefix);
    return 1;
  }
  Minimum_Welds(d, list, prefix);
  double top, bottom, second;
  // Must follow the weld correction, since the corner of a welded section is derived from its
  // throat.
  Get_Querschnitt_Ausrundungen(d, &top, &bottom, &second);
  d->dw = Clear_Web_Height(d, top, bottom, second);
  d->cfo = Calc_Querschnitt_cf(d, 1);
  d->cfu = Calc_Querschnitt_cf(d, 0);
  // Runs before the closed formulas, which then overwrite area, shear areas and moments. Fields
  // not assigned below, such as IT, Iw and Wplz, keep what this call leaves.
  Update_Querschnittswerte(d, nullptr, nullptr, 0, 0, nullptr);
  // The order from here on matters: Avz needs A, Avy needs both, and the moments need the
  // centroid.
  d->A = Closed_Area(d, top, bottom, second);
  d->Avz = Calc_Querschnitt_Avz(d);
  switch (d->shape) {
    case kQfFlach: case kQfRund: d->Avy = d->A; break;
    case kQfRohr: d->Avy = 2 * d->A / kStcheckPi; break;
    case kQfZ: d->Avy = (d->bo + d->tw) * d->to - k * second * second; break;
    default: d->Avy = d->A - d->Avz; break;
  }
  Closed_Centroid(d);
  d->Iy = Calc_Querschnitt_Iy(d);
  d->Iz = Calc_Querschnitt_Iz(d);
  d->Iyz = 0;
  if (d->shape == kQfL || d->shape == kQfZ) {
    // The sides of the rectangles are parallel to the axes, so their own product moments are zero
    // and the shifted areas suffice. The other shapes keep the 0 set above.
    for (const Part& p : Parts(d, true)) d->Iyz += p.A * (p.z - d->zs) * (p.y - d->ys);
  }
  // Rolled sections keep the Wply from before. Channel and Z are symmetric about mid-depth: the
  // two web halves give tw·(zs − to)², the two flanges their area times the lever zs − to/2.
  if (!d->rolled) {
    const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu, zs = d->zs;
    if (Is_I_Querschnitt(d->shape))
      d->Wply = Stcheck_Wpl_I(h, tw, bo, to, bu, tu);
    else if (d->shape == kQfC || d->shape == kQfU)
      d->Wply = tw * (zs - to) * (zs - to) + 2 * bo * to * (zs - to / 2);
    else if (d->shape == kQfZ)
      d->Wply = tw * (zs - to) * (zs - to) + (bo + tw) * to * (zs - to / 2);
  }
  // Compares top and bottom flange as stored. A channel gets 0, since its tu was cleared while to
  // is, say, 10; flat bar, round bar and tube have zeros in both and get 1.
  d->symmetric = std::fabs(d->to - d->tu) < 0.01 && std::fabs(d->bo - d->bu) < 0.01 && std::fabs(d->ao - d->au) < 0.01;
  // Comes last because the governing thickness is read from the corrected dimensions; its result
  // is also the result of the whole validation.
  return Check_Stahlparameter(&d->material, Get_Querschnitt_Blechdicke(d), list, boxes, prefix);
}
