/*
 * Converts the descriptions of an initial deformation into one another by way of a cubic w(x) = c3
 * x^3 + c2 x^2 + c1 x + c0 in metres. Compute_Imperfektion_Figure turns the chosen description
 * into four equations, solves them and reads the other descriptions back from the cubic. All this
 * works on one shared current figure: the Calc services store their inputs there, compute through
 * Draw_Imperfektion_Figure with an empty rectangle and copy the results out. A caller that still
 * needs the earlier figure must save it first.
 */
#include "bexalib/imperf.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

constexpr int kFirstKind = 46;
constexpr int kLastKind = 63;
// Metres and radians up to this size are written as zero, since l / w would give a huge n; in the
// length-related form 0 stands for no displacement.
constexpr double kSmall = 0.00001;

struct Imperf_State {
  Imperfektion_Figure figure{};
  Imperf_State() { figure.kind = 56; }
  void Reset() { *this = Imperf_State{}; }
};
Imperf_State g_imperf;
const int kImperfRegistered = Register_State_Reset([] { g_imperf.Reset(); });

Imperfektion_Figure& Current() {
  (void)kImperfRegistered;
  return g_imperf.figure;
}

// A stored value in metres or radians.
double Length_In(double v, int c, double l) {
  // Form 1 is millimetres; otherwise v is the n of l / n, so 300 over 6 m gives 0.02 m.
  if (c == 1) return v / 1000.0;
  return v != 0.0 ? l / v : 0.0;
}
double Angle_In(double v, int c) {
  if (c == 1) return v / 100.0;
  return v != 0.0 ? 1.0 / v : 0.0;
}
double Length_Out(double w, int c, double l) {
  if (c == 1) return w * 1000.0;
  return std::fabs(w) > kSmall ? l / w : 0.0;
}
double Angle_Out(double f, int c) {
  if (c == 1) return f * 100.0;
  return std::fabs(f) > kSmall ? 1.0 / f : 0.0;
}

void Row_Value(double* row, double x) {
  row[0] = x * x * x;
  row[1] = x * x;
  row[2] = x;
  row[3] = 1.0;
}
void Row_Slope(double* row, double x) {
  row[0] = 3.0 * x * x;
  row[1] = 2.0 * x;
  row[2] = 1.0;
  row[3] = 0.0;
}

double Cubic(const double* k, double x) { return ((k[0] * x + k[1]) * x + k[2]) * x + k[3]; }

bool Pairwise_Different(const double* x) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (x[i] == x[j]) return false;
  return true;
}

}  // namespace

void Get_Imperfektion_Figure(Imperfektion_Figure* record) {
  if (record) *record = Current();
}
void Set_Imperfektion_Figure(const Imperfektion_Figure* record) {
  if (record) Current() = *record;
}

int Decode_Imperfektion_Kind(int kind, int* plane, int* a, int* b, int* c) {
  int p = 1, va = 0, vb = 0, vc = 1, valid = 1;
  if (kind >= kFirstKind && kind <= 61) {
    // The offset's bits, from high to low, are plane (inverted), a, c (inverted) and b: kind 59
    // has offset 13 = 1101, hence plane 0, a 1, c 1, b 1.
    const int t = kind - kFirstKind;
    p = 1 - (t >> 3);
    va = (t >> 2) & 1;
    vc = 1 - ((t >> 1) & 1);
    vb = t & 1;
  } else if (kind == 62 || kind == kLastKind) {
    p = kImperfPlaneTwist;
    vc = kind == 62 ? 1 : 0;
  } else {
    valid = 0;
  }
  if (plane) *plane = p;
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  return valid;
}

int Imperfektion_Kind_Info(int kind, int* plane, int* a, int* b, int* c) {
  return Decode_Imperfektion_Kind(kind, plane, a, b, c);
}

int Encode_Imperfektion_Kind(int plane, int a, int b, int c) {
  const auto bit = [](int v) { return v == 0 || v == 1; };
  if (!bit(a) || !bit(b) || !bit(c)) return kFirstKind;
  if (plane == kImperfPlaneTwist) return kLastKind - c;
  if (plane != 0 && plane != 1) return kFirstKind;
  // Plane 0 with a, b and c all 0 gives 46 + 8 + 0 + 2 + 0 = 56.
  return kFirstKind + 8 * (1 - plane) + 4 * a + 2 * (1 - c) + b;
}

void Convert_Imperfektion_Units(int to_mm, double length) {
  // The kind is neither consulted nor changed, so the caller must know the present form: 300 over
  // 6 m becomes 20 mm, and a second call to mm would turn 20 into 300 again.
  Imperfektion_Figure& f = Current();
  const double l = length > 0.0 ? length : 1.0;
  double* lengths[] = {&f.wc, &f.w0, &f.wa, &f.wm, &f.we, &f.w[0], &f.w[1], &f.w[2], &f.w[3]};
  double* angles[] = {&f.phi0, &f.phia, &f.phie, &f.twist_a, &f.twist_e};
  if (to_mm) {
    for (double* v : lengths) *v = std::fabs(*v) > kSmall ? l / *v * 1000.0 : 0.0;
    for (double* v : angles) *v = std::fabs(*v) > kSmall ? 1.0 / *v * 100.0 : 0.0;
  } else {
    for (double* v : lengths) *v = std::fabs(*v / 1000.0) > kSmall ? l / (*v / 1000.0) : 0.0;
    for (double* v : angles) *v = std::fabs(*v / 100.0) > kSmall ? 1.0 / (*v / 100.0) : 0.0;
  }
}

int Solve_Figure_System(double* m, double* rhs) {
  for (int k = 0; k < 4; ++k) {
    // Rows are not exchanged, so the caller must order them to keep zeros off the pivots. Both
    // arrays are overwritten, and a failure can leave them half reduced.
    if (m[k * 4 + k] == 0.0) return 0;
    for (int i = k + 1; i < 4; ++i) {
      const double f = m[i * 4 + k] / m[k * 4 + k];
      if (f == 0.0) continue;
      for (int j = k; j < 4; ++j) m[i * 4 + j] -= f * m[k * 4 + j];
      rhs[i] -= f * rhs[k];
    }
  }
  for (int k = 3; k >= 0; --k) {
    double s = rhs[k];
    for (int j = k + 1; j < 4; ++j) s -= m[k * 4 + j] * rhs[j];
    rhs[k] = m[k * 4 + k] != 0.0 ? s / m[k * 4 + k] : 0.0;
  }
  return 1;
}

int Compute_Imperfektion_Figure(int plane, int a, int b, int c, double length, double* coefficients) {
  if (!(length > 0.0)) return -1;
  Imperfektion_Figure& f = Current();
  const double l = length;
  if (plane == kImperfPlaneTwist) {
    // Twist runs linearly between the two end rotations, so there is nothing to solve; in the
    // record only the kind changes.
    const double t1 = c == 1 ? f.twist_a : (f.twist_a != 0.0 ? 1.0 / f.twist_a : 0.0);
    const double t2 = c == 1 ? f.twist_e : (f.twist_e != 0.0 ? 1.0 / f.twist_e : 0.0);
    if (coefficients) {
      coefficients[0] = coefficients[1] = 0.0;
      coefficients[2] = (t2 - t1) / l;
      coefficients[3] = t1;
    }
    f.kind = Encode_Imperfektion_Kind(plane, 0, 0, c);
    return 1;
  }
  double m[16] = {};
  double r[4] = {};
  if (a == 0) {
    double wa, wm, we;
    if (b == 0) {
      // The chord passes through wc at mid-length with slope phi0: 5 mm and -1/1000 over 10 m give
      // wa = 10 mm and we = 0.
      const double wc = Length_In(f.wc, c, l), w0 = Length_In(f.w0, c, l), phi0 = Angle_In(f.phi0, c);
      wa = wc - phi0 * l / 2.0;
      we = wc + phi0 * l / 2.0;
      wm = wc + w0;
    } else {
      wa = Length_In(f.wa, c, l);
      wm = Length_In(f.wm, c, l);
      we = Length_In(f.we, c, l);
    }
    m[0] = 1.0;  // a parabola: c3 = 0
    Row_Value(&m[4], l);
    r[1] = we;
    Row_Value(&m[8], l / 2.0);
    r[2] = wm;
    Row_Value(&m[12], 0.0);
    r[3] = wa;
  } else if (b == 0) {
    // The rows at l come first because those at 0 have a zero in the c3 column. The second pivot
    // then becomes 2l - 3l = -l, which is not zero for l > 0.
    Row_Value(&m[0], l);
    r[0] = Length_In(f.we, c, l);
    Row_Slope(&m[4], l);
    r[1] = Angle_In(f.phie, c);
    Row_Slope(&m[8], 0.0);
    r[2] = Angle_In(f.phia, c);
    Row_Value(&m[12], 0.0);
    r[3] = Length_In(f.wa, c, l);
  } else {
    // Largest abscissa first, so that no row exchange is needed.
    int order[4] = {0, 1, 2, 3};
    // Abscissae 0, 1/3, 2/3, 1 are taken in the order 3, 2, 1, 0. Only indices are swapped, so the
    // record keeps its own order.
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        if (f.x[order[j]] > f.x[order[i]]) std::swap(order[i], order[j]);
    for (int i = 0; i < 4; ++i) {
      Row_Value(&m[4 * i], f.x[order[i]] * l);
      r[i] = Length_In(f.w[order[i]], c, l);
    }
  }
  // Up to here the figure has only been read, so a failure leaves it unchanged. Two equal
  // abscissae end here, as their rows cancel to a zero pivot.
  if (!Solve_Figure_System(m, r)) return -1;

  const double wa = Cubic(r, 0.0), wm = Cubic(r, l / 2.0), we = Cubic(r, l);
  const double wc = (wa + we) / 2.0;
  f.wa = Length_Out(wa, c, l);
  f.wm = Length_Out(wm, c, l);
  f.we = Length_Out(we, c, l);
  f.wc = Length_Out(wc, c, l);
  f.w0 = Length_Out(wm - wc, c, l);
  f.phi0 = Angle_Out((we - wa) / l, c);
  f.phia = Angle_Out(r[2], c);
  f.phie = Angle_Out(r[2] + 2.0 * r[1] * l + 3.0 * r[0] * l * l, c);
  // A cleared record has four abscissae of 0, which could not serve as support values later;
  // pairwise different ones are kept.
  if (!Pairwise_Different(f.x)) {
    f.x[0] = 0.0;
    f.x[1] = 1.0 / 3.0;
    f.x[2] = 2.0 / 3.0;
    f.x[3] = 1.0;
  }
  for (int i = 0; i < 4; ++i) f.w[i] = Length_Out(Cubic(r, f.x[i] * l), c, l);
  f.kind = Encode_Imperfektion_Kind(plane, a, b, c);
  if (coefficients)
    for (int i = 0; i < 4; ++i) coefficients[i] = r[i];
  return 1;
}

int Draw_Imperfektion_Figure(int plane, int a, int b, int c, int left, int top, int right, int bottom,
                             double length) {
  double k[4];
  const int result = Compute_Imperfektion_Figure(plane, a, b, c, length, k);
  if (left == right) return 0;
  Draw_Funny_Area_to_PS(4, left, top, right, bottom, 0);
  if (result < 0) {
    Draw_Funny_Text_to_PS(left + 20, top + 30, "unzulässige Angaben:", 4096, 2);
    Draw_Funny_Text_to_PS(left + 20, top + 50, "Die Verformungsfigur kann nicht ermittelt werden.", 4096, 2);
    return result;
  }
  double w[20];
  // Starting both at 0 keeps the axis w = 0 inside the rectangle, even when the figure lies on one
  // side of it.
  double lo = 0.0, hi = 0.0;
  for (int i = 0; i < 20; ++i) {
    w[i] = Cubic(k, length * i / 19.0);
    lo = std::fmin(lo, w[i]);
    hi = std::fmax(hi, w[i]);
  }
  // A figure that is zero throughout shows the frame only; going on would divide by zero in sy.
  if (lo == hi) return result;
  const double sx = (right - left - 20) / length;
  const double sy = (bottom - top - 20) / (hi - lo);
  // This is w = 0 in the scale of py, where lo maps to top + 10 and hi to bottom - 10, so positive
  // displacements point down.
  const int axis = static_cast<int>(top + 10 - lo * sy);
  const auto px = [&](int i) { return static_cast<int>(left + 10 + length * i / 19.0 * sx); };
  const auto py = [&](int i) { return static_cast<int>(top + 10 + (w[i] - lo) * sy); };
  pxFgc(Nearest_Color_Index(0, 155, 0));
  for (int i = 0; i + 1 < 20; ++i) pxTkLn(px(i), py(i), px(i + 1), py(i + 1), 2);
  pxLine(px(19), py(19), px(19), axis);
  pxFgc(Nearest_Color_Index(0, 0, 0));
  pxTkLn(left + 10, axis, right - 10, axis, 2);
  return result;
}

void Calc_Imperfektion_Norm_Values(int c, double length, double wa, double phia, double we, double phie,
                                   double* wc, double* w0, double* phi0) {
  Imperfektion_Figure& f = Current();
  f.wa = wa, f.phia = phia, f.we = we, f.phie = phie;
  Draw_Imperfektion_Figure(0, 1, 0, c, 0, 0, 0, 0, length);
  if (wc) *wc = f.wc;
  if (w0) *w0 = f.w0;
  if (phi0) *phi0 = f.phi0;
}

void Calc_Imperfektion_Point_Values(int c, double length, double wa, double phia, double we, double phie,
                                    double* out_wa, double* wm, double* out_we) {
  Imperfektion_Figure& f = Current();
  f.wa = wa, f.phia = phia, f.we = we, f.phie = phie;
  Draw_Imperfektion_Figure(0, 1, 0, c, 0, 0, 0, 0, length);
  if (out_wa) *out_wa = f.wa;
  if (wm) *wm = f.wm;
  if (out_we) *out_we = f.we;
}

void Calc_Imperfektion_Support_Values(int c, double length, double wa, double phia, double we, double phie,
                                      double* x, double* w) {
  Imperfektion_Figure& f = Current();
  f.wa = wa, f.phia = phia, f.we = we, f.phie = phie;
  // Without x the abscissae already in the record are used. With it they are copied back below,
  // since the computation may have replaced them.
  if (x)
    for (int i = 0; i < 4; ++i) f.x[i] = x[i];
  Draw_Imperfektion_Figure(0, 1, 0, c, 0, 0, 0, 0, length);
  for (int i = 0; i < 4; ++i) {
    if (x) x[i] = f.x[i];
    if (w) w[i] = f.w[i];
  }
}

void Calc_Imperfektion_Figure(int c, double length, double wc, double w0, double phi0, double* wa, double* phia,
                              double* we, double* phie) {
  Imperfektion_Figure& f = Current();
  f.wc = wc, f.w0 = w0, f.phi0 = phi0;
  Draw_Imperfektion_Figure(0, 0, 0, c, 0, 0, 0, 0, length);
  if (wa) *wa = f.wa;
  if (phia) *phia = f.phia;
  if (we) *we = f.we;
  if (phie) *phie = f.phie;
}
