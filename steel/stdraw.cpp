#include "steel/stdraw.h"

#include <cmath>
#include <vector>

#include "itools/drawing.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_shapes.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace {

constexpr double kStdrawPi = 3.141592653589793;
constexpr int kNoColour = -1;

struct StDrawState {
  int inside_screen = kNoColour;
  int inside_print = kNoColour;
  int inside_fill_code = 0;
  void Reset() { *this = StDrawState{}; }
};
StDrawState g_stdraw_state;
const int kStdrawRegistered = Register_State_Reset([] { g_stdraw_state.Reset(); });

// A closed outline in the section frame: u across, v along the height.
struct Outline {
  std::vector<double> u, v;
  void Add(double a, double b) { u.push_back(a), v.push_back(b); }
};

Outline I_Outline(const Querschnittsbeschreibung& r) {
  const double h = r.h, tw = r.tw / 2, bo = r.bo / 2, to = r.to, bu = r.bu / 2, tu = r.tu;
  Outline o;
  o.Add(-bu, 0), o.Add(bu, 0), o.Add(bu, tu), o.Add(tw, tu), o.Add(tw, h - to), o.Add(bo, h - to);
  o.Add(bo, h), o.Add(-bo, h), o.Add(-bo, h - to), o.Add(-tw, h - to), o.Add(-tw, tu), o.Add(-bu, tu);
  return o;
}

Outline Stdraw_Rect(double u1, double v1, double u2, double v2) {
  Outline o;
  o.Add(u1, v1), o.Add(u2, v1), o.Add(u2, v2), o.Add(u1, v2);
  return o;
}

// Screen: frame to pixels.
struct ScreenFrame {
  double x, y, scale, cu_x, cu_y, cv_x, cv_y;
  ScreenFrame(const Steel_Drawing_Params& p) : x(p.x), y(p.y), scale(p.scale) {
    const double t = p.rotation * kStdrawPi / 180.0;
    cv_x = std::cos(t), cv_y = std::sin(t);
    cu_x = std::sin(t), cu_y = -std::cos(t);
  }
  void Map(const Outline& o, std::vector<double>* xs, std::vector<double>* ys) const {
    xs->clear(), ys->clear();
    for (size_t i = 0; i < o.u.size(); ++i) {
      xs->push_back(x + (o.u[i] * cu_x + o.v[i] * cv_x) * scale);
      ys->push_back(y + (o.u[i] * cu_y + o.v[i] * cv_y) * scale);
    }
  }
  void Point(double u, double v, double* px, double* py) const {
    *px = x + (u * cu_x + v * cv_x) * scale;
    *py = y + (u * cu_y + v * cv_y) * scale;
  }
};

void Screen_Fill(const ScreenFrame& f, const Outline& o, int colour) {
  std::vector<double> xs, ys;
  f.Map(o, &xs, &ys);
  pxFgc(colour);
  Fill_Model_Polygon(static_cast<int>(xs.size()), xs.data(), ys.data());
}

void Screen_Line(const ScreenFrame& f, const Outline& o, int colour) {
  std::vector<double> xs, ys;
  f.Map(o, &xs, &ys);
  pxFgc(colour);
  Draw_Model_Polyline(static_cast<int>(xs.size()), xs.data(), ys.data());
}

void Print_Fill(double x, double y, const Outline& o) {
  std::vector<double> xs, ys;
  for (size_t i = 0; i < o.u.size(); ++i) xs.push_back(x + o.u[i]), ys.push_back(y + o.v[i]);
  OliPlot_Write_Polygon(static_cast<int>(xs.size()), xs.data(), ys.data());
}

void Print_Line(double x, double y, const Outline& o) {
  std::vector<double> xs, ys;
  for (size_t i = 0; i < o.u.size(); ++i) xs.push_back(x + o.u[i]), ys.push_back(y + o.v[i]);
  OliPlot_Polyline(static_cast<int>(xs.size()), xs.data(), ys.data());
}

bool Drawable(const Querschnittsbeschreibung* r) {
  return r && r->kind != 2 && (Is_I_Querschnitt(r->shape) || r->shape == kQfRechteck || r->shape == kQfRohr);
}

// The outer outline of an I section or a rectangular hollow section.
Outline Outer(const Querschnittsbeschreibung& r) {
  return Is_I_Querschnitt(r.shape) ? I_Outline(r) : Stdraw_Rect(-r.bo / 2, 0, r.bo / 2, r.h);
}

Outline Inner(const Querschnittsbeschreibung& r) {
  return Stdraw_Rect(-r.bo / 2 + r.tw, r.to, r.bo / 2 - r.tw, r.h - r.tu);
}

}  // namespace

void Init_Steel_Drawing_Params_Screen(Steel_Drawing_Params* p) {
  (void)kStdrawRegistered;
  if (p) *p = Steel_Drawing_Params{0, 0, 1.0, BLACK_CI, 1, BLACK_CI, nullptr, 90.0};
}

void Setup_Steel_Drawing_Colours_Screen() { g_stdraw_state.inside_screen = kNoColour; }
void Set_Steel_Drawing_Inside_Colour_Screen(int colour) { g_stdraw_state.inside_screen = colour; }

int Steel_Section_Draw_Screen(const Steel_Drawing_Params* p, int) {
  if (!p || !Drawable(p->record)) return 0;
  const Querschnittsbeschreibung& r = *p->record;
  const ScreenFrame f(*p);
  const int inside = g_stdraw_state.inside_screen == kNoColour ? WHITE_CI : g_stdraw_state.inside_screen;
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  Set_Drawing_Line_Width(1);
  if (r.shape == kQfRohr) {
    double cx, cy;
    f.Point(0, r.h / 2, &cx, &cy);
    const double ro = r.h / 2 * p->scale, ri = (r.h / 2 - r.tw) * p->scale;
    pxFgc(p->fill_colour);
    Fill_Model_Circle(cx, cy, ro);
    pxFgc(inside);
    if (ri > 0) Fill_Model_Circle(cx, cy, ri);
    if (p->lines) {
      pxFgc(p->outline_colour);
      Draw_Model_Circle(cx, cy, ro);
      if (ri > 0) Draw_Model_Circle(cx, cy, ri);
    }
    return 1;
  }
  const Outline outer = Outer(r);
  Screen_Fill(f, outer, p->fill_colour);
  if (r.shape == kQfRechteck) {
    const Outline inner = Inner(r);
    Screen_Fill(f, inner, inside);
    if (p->lines) Screen_Line(f, inner, p->outline_colour);
  }
  if (p->lines) Screen_Line(f, outer, p->outline_colour);
  return 1;
}

void Init_Steel_Drawing_Params_Print(Steel_Drawing_Params* p) {
  if (p) *p = Steel_Drawing_Params{0, 0, 1.0, 0, 1, 0, nullptr, 0.0};
}

void Setup_Steel_Drawing_Colours_Print() {
  g_stdraw_state.inside_print = kNoColour;
  g_stdraw_state.inside_fill_code = 0;
}

void Set_Steel_Drawing_Inside_Colour_Print(int colour, int fill_code) {
  g_stdraw_state.inside_print = colour;
  g_stdraw_state.inside_fill_code = fill_code;
}

int Steel_Section_Draw_Print(const Steel_Drawing_Params* p, FILE*, int, int, int) {
  if (!p || !Drawable(p->record)) return 0;
  const Querschnittsbeschreibung& r = *p->record;
  const bool inside_set = g_stdraw_state.inside_print != kNoColour;
  const int inside = inside_set ? g_stdraw_state.inside_print : Pack_Rgb(255, 255, 255);
  OliPlot_Begin_Group();
  OliPlot_Set_Colour(p->fill_colour);
  if (r.shape == kQfRohr) {
    const double cy = p->y + r.h / 2, di = r.h - 2 * r.tw;
    OliPlot_Filled_Ring(p->x, cy, r.h, di > 0 ? di : 0);
    if (inside_set && di > 0) {
      OliPlot_Set_Colour(inside);
      OliPlot_Set_Hatch(g_stdraw_state.inside_fill_code);
      OliPlot_Filled_Circle(p->x, cy, di);
      OliPlot_Hatch_Off();
    }
    if (p->lines) {
      OliPlot_Set_Colour(p->outline_colour);
      OliPlot_Arc(p->x, cy, r.h, 0, 360);
      if (di > 0) OliPlot_Arc(p->x, cy, di, 0, 360);
    }
  } else {
    const Outline outer = Outer(r);
    Print_Fill(p->x, p->y, outer);
    if (r.shape == kQfRechteck) {
      const Outline inner = Inner(r);
      OliPlot_Set_Colour(inside);
      if (inside_set) OliPlot_Set_Hatch(g_stdraw_state.inside_fill_code);
      Print_Fill(p->x, p->y, inner);
      OliPlot_Hatch_Off();
      if (p->lines) {
        OliPlot_Set_Colour(p->outline_colour);
        Print_Line(p->x, p->y, inner);
      }
    }
    if (p->lines) {
      OliPlot_Set_Colour(p->outline_colour);
      Print_Line(p->x, p->y, outer);
    }
  }
  OliPlot_End_Group();
  return 1;
}
