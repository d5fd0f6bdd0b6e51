#include "outlist/skizze.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "itools/olidim.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "outlist/outlist.h"
#include "outlist/sysdesc.h"
#include "platform/vukstate.h"
#include "vank/vankbeam.h"

namespace {

constexpr double kSkizzePi = 3.14159265358979323846;
constexpr double kSkizzeLimit = 0.001;

struct Skizze_State {
  double margin = 0.0, width = 0.0, height = 0.0, scale = 0.0;
  void Reset() { *this = Skizze_State{}; }
};
Skizze_State g_skizze;
const int kSkizzeRegistered = Register_State_Reset([] { g_skizze.Reset(); });

// Support values of the node in the two views of the pile: view A the plane
// of Y and Z (lateral Y, rotation about X), view B the plane of X and Z
// (lateral X, rotation about Y); Z is the axis.
struct Node_Support {
  double vertical;
  double lateral[2];   // views A, B
  double rotation[2];
};

Node_Support Support_Of(const BeamMember* m) {
  Node_Support s{};
  if (!m) return s;
  const double* v = m->support.values;
  s.vertical = v[2];
  s.lateral[0] = v[1];
  s.rotation[0] = v[3];
  s.lateral[1] = v[0];
  s.rotation[1] = v[4];
  return s;
}

// The ranges of the band in both views at both ends of a section (m):
// view B the section's z, view A its negated y.
struct Band {
  bool empty = true;
  double b_min[2], b_max[2], a_min[2], a_max[2];  // start, end
};

// With simplified section extents every band is as wide as the first
// section's profile, centred on the axis: a round profile (kind 4) as its
// second dimension in both views, any other the first in view B and the
// second in view A (cm).
Band Profile_Band() {
  Band band;
  const Abschnitt* first = First_Abschnitt();
  const AbschnittData* d = first ? Get_Abschnitt_Data(first) : nullptr;
  if (!d) return band;
  const HolzQuerschnittswerte& p = d->holz_werte;
  const double a = p.values[1] * 0.01, b = (p.ints[3] == 4 ? p.values[1] : p.values[0]) * 0.01;
  band.empty = false;
  for (int e = 0; e < 2; ++e) {
    band.b_min[e] = -b / 2.0;
    band.b_max[e] = b / 2.0;
    band.a_min[e] = -a / 2.0;
    band.a_max[e] = a / 2.0;
  }
  return band;
}

Band Band_Of(const Abschnitt* a) {
  if (Get_Oli_Global_Settings().section_mode == 2) return Profile_Band();
  Band band;
  const AbschnittData* d = Get_Abschnitt_Data(a);
  if (!d || !a->member) return band;
  const AbschnittQuerschnitt& q = d->querschnitt;
  const int n = std::min(q.outline_count, kMostOutlinePoints);
  if (n < 1) return band;
  band.empty = false;
  for (int e = 0; e < 2; ++e) {
    const QuerschnittEnde& end = e == 0 ? q.start : q.end;
    band.b_min[e] = band.a_min[e] = 1e100;
    band.b_max[e] = band.a_max[e] = -1e100;
    for (int i = 0; i < n; ++i) {
      double y = 0.0, z = 0.0;
      BeamMember_Point_To_System(a->member, e, 0, end.y[i] * 100.0, 0, end.z[i] * 100.0, 0.0, &y, &z, nullptr);
      y *= 0.01;
      z *= 0.01;
      band.b_min[e] = std::min(band.b_min[e], z);
      band.b_max[e] = std::max(band.b_max[e], z);
      band.a_min[e] = std::min(band.a_min[e], -y);
      band.a_max[e] = std::max(band.a_max[e], -y);
    }
  }
  return band;
}

void Fill_Quad(double x, double min_top, double max_top, double min_bot, double max_bot, double y_top,
               double y_bot) {
  const double xs[4] = {x + max_top, x + min_top, x + min_bot, x + max_bot};
  const double ys[4] = {y_top, y_top, y_bot, y_bot};
  OliPlot_Fill_Polygon(4, xs, ys);
}

void Masks(FILE* file, double column, double y, double paper_y, const Node_Support& s, int view,
           char vertical_code, double axis_x, double tick) {
  char code[4] = {vertical_code, s.lateral[view] < -kSkizzeLimit ? 'h' : '0',
                  s.rotation[view] < -kSkizzeLimit ? 'm' : '0', '\0'};
  if (std::strcmp(code, "000") != 0) std::fprintf(file, "34 %f %f %s\n", column, paper_y, code);
  if (s.lateral[view] > kSkizzeLimit)
    std::fprintf(file, "35 %f %f %f %f %s\n", column, paper_y, 0.4, 270.0, "P-Feder");
  if (s.rotation[view] > kSkizzeLimit)
    std::fprintf(file, "35 %f %f %f %f %s\n", column, paper_y, 0.4, 0.0, "M-Feder");
  const bool free = std::fabs(s.vertical) <= kSkizzeLimit && s.lateral[view] == 0.0 && s.rotation[view] == 0.0;
  if (free) {
    std::fprintf(file, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
    std::fprintf(file, " 4 %d\n", 1);
    OliPlot_Line(axis_x - tick, y, axis_x + tick, y);
  }
}

}  // namespace

void Write_Systemskizze(FILE* file, int compact, double height) {
  (void)kSkizzeRegistered;
  const Abschnitt* head = First_Abschnitt();
  double total = 0.0, shortest = 1e100;
  int n = 0;
  for (const Abschnitt* a = head; a && a->next; a = a->next) {
    total += a->length;
    shortest = std::min(shortest, a->length);
    ++n;
  }
  if (!file || n < 1 || total < 0.001) return;
  const double m = compact ? 0.5 : 1.0;
  double a = compact ? 1.5 : 2.0;
  double h = height;
  if (h <= 0.0) h = n < 3 ? 5.0 : std::clamp(shortest > 0.0 ? total / shortest : 13.0, 5.0, 13.0);
  double u = 1.01, t = 3.5, e = 4.0, d = 1.0;
  if (h > 8.0) {
    a = m + 2.0;
    u = 2.01;
    t = 9.0;
    e = 6.0;
    d = 2.0;
  }
  const double w = std::min(e + a + t, 18.0);
  const double s = h / total;
  g_skizze.margin = m;
  g_skizze.width = w;
  g_skizze.height = h;
  g_skizze.scale = s;
  // World y is the depth below the head: the window runs from the bottom
  // (y0, below the foot) up to the top (y1, above the head), as the marks
  // and arrows of a window with y downwards draw it, so the head is at the
  // top of the sketch as in every other picture of the pile.
  const double x0 = -a / s, x1 = x0 + w / s, y0 = total + m / s, y1 = -m / s;

  bool torsion = false;
  for (const Abschnitt* r = head; r; r = r->next)
    if (r->member && r->member->support.values[5] != 0.0) torsion = true;

  std::fprintf(file, "#LIBMASK\n%%FONT%%\\LagerMask.oli\n#LIBMACRO\n%%EXEC%%\\KX-VANK\\OLI-MCRO.LB\n");
  OliPlot_Caption caption{};
  std::snprintf(caption.text[0], kOliCaptionChars, "Systemskizze");
  if (torsion) std::snprintf(caption.text[2], kOliCaptionChars, "Hinweis: Torsionslager werden nicht dargestellt!");
  OliPlot_Begin_Uniform(file, x0, y0, x1, y1, s, 0.0, compact ? nullptr : &caption);
  OliPlot_Set_Colour_Output(1);

  const double xa = d / s, xb = t / s, g = 0.3 / s;
  const double xr = x1 - m / s - (compact ? 4.0 * g : 0.0);
  const double xl = x0 + m / s;
  std::fprintf(file, " 4 %d\n", 1);
  OliPlot_Set_Hatch(59);

  // Bands and outlines, from the top.
  const Result_Colours& colours = Get_Result_Colours();
  const int band_colour = Get_Oli_Global_Settings().section_mode == 2 ? colours.profile_fill : colours.outline_fill;
  double y_top = 0.0;
  Band previous;
  for (const Abschnitt* r = head; r && r->next; r = r->next) {
    const double y_bot = y_top + r->length;
    const Band b = Band_Of(r);
    if (!b.empty) {
      OliPlot_Set_Colour(band_colour);
      Fill_Quad(xb, b.b_min[0], b.b_max[0], b.b_min[1], b.b_max[1], y_top, y_bot);
      OliPlot_Set_Colour(colours.black);
      OliPlot_Set_Colour(band_colour);
      Fill_Quad(xa, b.a_min[0], b.a_max[0], b.a_min[1], b.a_max[1], y_top, y_bot);
      OliPlot_Set_Colour(colours.black);
      const bool first = r == head, last = !r->next->next;
      for (int view = 1; view >= 0; --view) {
        const double x = view == 1 ? xb : xa;
        const double* lo = view == 1 ? b.b_min : b.a_min;
        const double* hi = view == 1 ? b.b_max : b.a_max;
        const double* plo = view == 1 ? previous.b_min : previous.a_min;
        const double* phi = view == 1 ? previous.b_max : previous.a_max;
        if (first || previous.empty) {
          OliPlot_Line(x + lo[0], y_top, x + hi[0], y_top);
        } else {
          OliPlot_Line(x + lo[0], y_top, x + plo[1], y_top);
          OliPlot_Line(x + hi[0], y_top, x + phi[1], y_top);
        }
        OliPlot_Line(x + lo[0], y_top, x + lo[1], y_bot);
        OliPlot_Line(x + hi[0], y_top, x + hi[1], y_bot);
        if (last) OliPlot_Line(x + lo[1], y_bot, x + hi[1], y_bot);
      }
    }
    previous = b;
    y_top = y_bot;
  }

  // Axes.
  std::fprintf(file, " 4 %d\n", 2);
  OliPlot_Line(xa, 0.0, xa, total);
  OliPlot_Set_Colour(Pack_Rgb(0, 98, 0));
  if (compact)
    OliPlot_Arrow_Labelled(xa, 0.0, "Y", "Z", 0.8, kSkizzePi);
  else
    OliPlot_Arrow_Labelled(xa, 0.0, "Z", "Y", 0.8, kSkizzePi / 2.0);
  OliPlot_Set_Colour(colours.black);
  std::fprintf(file, " 4 %d\n", 2);
  OliPlot_Line(xb, 0.0, xb, total);
  OliPlot_Set_Colour(Pack_Rgb(0, 98, 0));
  if (compact)
    OliPlot_Arrow_Labelled(xb, 0.0, "X", "Z", 0.8, -kSkizzePi / 2.0);
  else
    OliPlot_Arrow_Labelled(xb, 0.0, "X", "Z", 0.8, 0.0);
  OliPlot_Set_Colour(colours.black);

  // Nodes, from the top (the global axes start at the head).
  double y = 0.0;
  char letter = 'A';
  int index = 0;
  for (const Abschnitt* r = head; r; r = r->next, ++letter, ++index) {
    const Node_Support sup = Support_Of(r->member);
    const double paper_y = y * s;
    char vertical = '0';
    if (sup.vertical < -kSkizzeLimit) {
      vertical = 'v';
    } else if (sup.vertical > kSkizzeLimit) {
      std::fprintf(file, "35 %f %f %f %f %s\n", u, paper_y, 0.4, 0.0, "P-Feder");
      std::fprintf(file, "35 %f %f %f %f %s\n", t, paper_y, 0.4, 0.0, "P-Feder");
    }
    if (r->member) {
      Masks(file, u, y, paper_y, sup, 0, vertical, xa, g);
      Masks(file, t, y, paper_y, sup, 1, vertical, xb, g);
    }
    std::fprintf(file, " 38 %d %s %d\n", 0, " ", 0);
    std::fprintf(file, " 4 %d\n", 1);
    char depth[32];
    std::snprintf(depth, sizeof depth, "%.2f", std::min(y, 999.0));
    OliPlot_Arrow(xl, y, depth, 0, 0.9);
    OliPlot_Line(xl - 0.5 * g, y, xl + 2.0 * g, y);
    if (!compact) {
      if (r->next) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", std::min(index + 1, 99));
        OliPlot_Boxed_Label_Pen2((xa + xb) / 2.0, y + r->length / 2.0, 0.25, s, number);
      }
      OliPlot_Set_Text_Angle(0.0);
      const char text[2] = {letter, '\0'};
      OliPlot_Text_Bubble(xr - 3.0 * g, y, 0.25, s, text);
    }
    const double old_y = y;
    y += r->next ? r->length : 0.0;
    OliPlot_Dimension(xr, y, xr, old_y, 0.12);
  }
  // The macro library is given back after the drawing is closed.
  std::fprintf(file, " -1\n#UNLIBMACRO\n");
}

void Get_Systemskizze_Extent(double* width, double* height, double* scale) {
  if (width) *width = g_skizze.width + 2.0 * g_skizze.margin;
  if (height) *height = g_skizze.height;
  if (scale) *scale = g_skizze.scale;
}
