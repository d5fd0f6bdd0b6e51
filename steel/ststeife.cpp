// Stiffener walls and the small stiffener routines (declared in stwerte.h).
#include <cmath>
#include <cstdio>

#include "steel/st_internal.h"
#include "steel/stwerte.h"

namespace {

// Rolled shapes use their radii for the corners. Otherwise ao and au are multiplied by √2, so ao =
// 5 gives 7.07 mm, and wR at the free ends is 0.
void Steife_Corners(const Querschnittsbeschreibung* d, double* wT, double* wB, double* wR) {
  const bool rolled = d->rolled != 0;
  *wT = rolled ? d->r : d->ao * std::sqrt(2.0);
  *wB = rolled ? d->r : d->au * std::sqrt(2.0);
  *wR = rolled ? d->r2 : 0.0;
}

// Values record indices: 0, 1 thicknesses; 5..8 corners SL, SR, EL, ER.
enum { kSL = 5, kSR = 6, kEL = 7, kER = 8 };

void Clear_Corners(double* v) { v[kSL] = v[kSR] = v[kEL] = v[kER] = 0.0; }

// One wall with the thickness and the corners given (others 0).
void Steife_Line(double* v, int32_t* line, int32_t a, int32_t b, double t, double sl, double sr, double el,
                 double er) {
  // Only indices 0, 1 and 5 to 8 are set here; what the caller left in v[2] to v[4] goes into the
  // wall too.
  v[0] = v[1] = t;
  v[kSL] = sl, v[kSR] = sr, v[kEL] = el, v[kER] = er;
  Add_DWQB_Line_mm((*line)++, a, b, v);
}

// The model takes cm, hence the factor 0.1 on mm coordinates. Afterwards the counter holds the
// next free number.
void Steife_Node(int32_t* node, double y, double z) {
  Add_DWQB_Node(*node, y * 0.1, z * 0.1);
  ++*node;
}

}  // namespace

// Null values give a wall whose properties are all zero. The shape entries are lengths like the
// thicknesses and get the same mm to cm factor; values[3..8] become shape[0..5].
DWQB_Line* Add_DWQB_Line_mm(int32_t number, int32_t start, int32_t end, const double values[9]) {
  DWQB_Line_Properties p{};
  if (values) {
    p.t_start = values[0] * 0.1;
    p.t_end = values[1] * 0.1;
    p.outline_param = values[2] * 0.1;
    for (int i = 0; i < 6; ++i) p.shape[i] = values[3 + i] * 0.1;
  }
  return Add_DWQB_Line(number, 0, start, end, &p);
}

// x is the plate thickness. A web leaning by a is tw / cos a wide when cut level, V9 is half the
// distance of the web axes at the plate, and V10 is the lean up to the flange axis. With tan a =
// 0.75, tw = 8, x = 20, bu = 100, h = 50 and to = 10: te = 10, V9 = (15 - 10 + 100) / 2 = 52.5,
// V10 = 55 · 0.75 = 41.25.
void Trapez_Geometry(const Querschnittsbeschreibung* d, double x, double* alpha, double* te, double* V10,
                     double* V9) {
  for (double* p : {alpha, te, V10, V9})
    if (p) *p = 0.0;
  if (!d) return;
  const double a = Get_Querschnitt_Neigung(d);
  const double t_e = d->tw / std::cos(a);
  if (alpha) *alpha = a;
  if (te) *te = t_e;
  if (V10) *V10 = (x / 2 + d->h - d->to / 2) * std::tan(a);
  if (V9) *V9 = (x * std::tan(a) - t_e + d->bu) / 2;
}

void Steife_Geometry(const Querschnittsbeschreibung* d, double x, double* alpha, double* te, double* V10,
                     double* V9) {
  for (double* p : {alpha, te, V10, V9})
    if (p) *p = 0.0;
  if (!d) return;
  if (d->shape == kQfC || d->shape == kQfU) {
    if (V9) *V9 = (d->h - d->to) / 2;
  } else if (d->shape == kQfTrapez) {
    Trapez_Geometry(d, x, alpha, te, V10, V9);
  }
}

// Shapes answering 1 need two nodes on the plate, because Add_Steife_Lines starts them at A and
// ends them at A - 1.
int Steife_Two_Feet(const Querschnittsbeschreibung* d) {
  return d && (d->shape == kQfC || d->shape == kQfU || d->shape == kQfTrapez) ? 1 : 0;
}

double Steife_Foot_Thickness(const Querschnittsbeschreibung* d) {
  if (!d) return 0.0;
  if (d->shape == kQfC || d->shape == kQfU) return d->to;
  if (d->shape == kQfTrapez) {
    double te;
    // te does not depend on x, so 0 serves here.
    Steife_Geometry(d, 0, nullptr, &te, nullptr, nullptr);
    return te;
  }
  return d->tw;
}

// With the outer flag the width is taken over the outer faces, otherwise between wall axes: kQfU
// with h = 100 and to = 10 gives 100 or 90. kQfTrapez ignores the flag and returns twice V9.
double Steife_Foot_Width(const Querschnittsbeschreibung* d, double x) {
  if (!d) return 0.0;
  const bool outer = steel_internal::State().width_outer != 0;
  if (d->shape == kQfC || d->shape == kQfU) return outer ? d->h : d->h - d->to;
  if (d->shape == kQfTrapez) {
    double a, te;
    Steife_Geometry(d, x, &a, &te, nullptr, nullptr);
    return d->bu + x * std::tan(a) - te;
  }
  return outer ? d->tw : 0.0;
}

void Set_Steife_Width_Outer(int flag) { steel_internal::State().width_outer = flag; }
int Get_Steife_Width_Outer() { return steel_internal::State().width_outer; }

int Set_Name_Suffix_Number(int n) { return steel_internal::State().suffix_number = n; }

// The text sits in one static buffer and changes with the next call; suffix number 3 gives "_3".
const char* Name_Suffix_Text() {
  static char text[24];
  std::snprintf(text, sizeof text, "_%d", steel_internal::State().suffix_number);
  return text;
}

// v is a scratch record of the caller. The sign of s picks the side of the plate, and orientation
// 0 lets the stiffener stand out along y, otherwise along z. Both counters move on only when walls
// were added.
void Add_Steife_Lines(double v[9], const Querschnittsbeschreibung* d, int32_t* next_node, double x,
                      int32_t* next_line, int32_t A, double y0, double z0, double s, int orientation) {
  if (A < 0 || !next_node || !next_line || *next_node < 0 || *next_line < 0 || !d || !v) return;
  double wT, wB, wR;
  Steife_Corners(d, &wT, &wB, &wR);
  double V9 = 0, V10 = 0;
  if (d->shape == kQfC || d->shape == kQfU || d->shape == kQfTrapez) Steife_Geometry(d, x, nullptr, nullptr, &V10, &V9);
  Clear_Corners(v);
  const int32_t n = *next_node;
  int32_t node = n, line = *next_line;
  // The walls start at the plate's axis, so e bridges half its thickness: a 50 mm bar on a 10 mm
  // plate ends at 5 + 50 = 55.
  const double e = x / 2, h = d->h, t = d->tw, b = d->bo, tf = d->to;
  const bool along_y = orientation == 0;
  switch (d->shape) {
    case kQfFlach:
      if (along_y)
        Steife_Node(&node, y0 - s * (e + h), z0);
      else
        Steife_Node(&node, y0, z0 + s * (e + h));
      Steife_Line(v, &line, A, n, t, 0, 0, 0, 0);
      break;
    case kQfL:
      if (along_y) {
        const double yn = y0 - s * (e + h - tf / 2);
        Steife_Node(&node, yn, z0);
        Steife_Node(&node, yn, z0 + b - t / 2);
        // The flange points to +z for both signs of s, so the turn at n is mirrored with s and the
        // corners change sides.
        const bool left = s <= 0;
        Steife_Line(v, &line, A, n, t, 0, 0, left ? wT : 0, left ? 0 : wT);
        Steife_Line(v, &line, n, n + 1, tf, left ? wT : 0, left ? 0 : wT, left ? wR : 0, left ? 0 : wR);
      } else {
        const double zn = z0 + s * (e + h - tf / 2);
        Steife_Node(&node, y0, zn);
        Steife_Node(&node, y0 + s * (b - t / 2), zn);
        // Here the flange direction follows s as well. The shape is rotated, not mirrored, and the
        // corners stay on the right.
        Steife_Line(v, &line, A, n, t, 0, 0, 0, wT);
        Steife_Line(v, &line, n, n + 1, tf, 0, wT, 0, wR);
      }
      break;
    case kQfT:
    case kQfHalbI:
      if (along_y) {
        const double yn = y0 - s * (e + h - tf / 2);
        Steife_Node(&node, yn, z0);
        Steife_Node(&node, yn, z0 - s * b / 2);
        Steife_Node(&node, yn, z0 + s * b / 2);
      } else {
        const double zn = z0 + s * (e + h - tf / 2);
        Steife_Node(&node, y0, zn);
        Steife_Node(&node, y0 - s * b / 2, zn);
        Steife_Node(&node, y0 + s * b / 2, zn);
      }
      Steife_Line(v, &line, A, n, t, 0, 0, wT, wT);
      // Both flange halves run inwards to n. Their directions are opposite, so the same face is
      // right on one and left on the other.
      Steife_Line(v, &line, n + 1, n, tf, 0, wR, 0, wT);
      Steife_Line(v, &line, n + 2, n, tf, wR, 0, wT, 0);
      break;
    case kQfC:
    case kQfU: {
      bool left;
      if (along_y) {
        const double yn = y0 - s * (e + b - tf / 2);
        Steife_Node(&node, yn, z0 + V9);
        Steife_Node(&node, yn, z0 - V9);
        left = s >= 0;
      } else {
        const double zn = z0 + s * (e + b - tf / 2);
        Steife_Node(&node, y0 - V9, zn);
        Steife_Node(&node, y0 + V9, zn);
        left = s <= 0;
      }
      // Both turns of the path go the same way, so every corner lies on one side.
      const double L = left ? wT : 0, R = left ? 0 : wT;
      Steife_Line(v, &line, A, n, tf, 0, 0, L, R);
      Steife_Line(v, &line, n, n + 1, t, L, R, L, R);
      Steife_Line(v, &line, n + 1, A - 1, tf, L, R, 0, 0);
      break;
    }
    case kQfTrapez:
      if (along_y) {
        const double yn = y0 - s * (e + h - tf / 2);
        Steife_Node(&node, yn, z0 + V9 - V10);
        Steife_Node(&node, yn, z0 + V10 - V9);
        Steife_Line(v, &line, A, n, t, 0, 0, 0, 0);
        Steife_Line(v, &line, n, n + 1, tf, wB, 0, 0, 0);
      } else {
        const double zn = z0 + s * (e + h - tf / 2);
        Steife_Node(&node, y0 + V10 - V9, zn);
        Steife_Node(&node, y0 + V9 - V10, zn);
        Steife_Line(v, &line, A, n, t, 0, 0, 0, 0);
        Steife_Line(v, &line, n, n + 1, tf, 0, 0, 0, 0);
      }
      Steife_Line(v, &line, n + 1, A - 1, t, 0, 0, 0, 0);
      break;
    // An unknown shape leaves before the counters are stored, so the caller's numbering stays
    // unchanged.
    default:
      return;
  }
  *next_node = node;
  *next_line = line;
  v[0] = v[1] = 0.0;
  Clear_Corners(v);
}
