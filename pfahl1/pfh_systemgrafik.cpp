/*
 * Draws the current pile in its ground, with soil bands, ground water, sleeve and dimensions,
 * either as plot commands for the printed list or in pixels on a screen pane. Both ways first
 * project the pile's axis onto a vertical plane with Project_Pfahl, then fix the model range, then
 * build the outline in a frame turned so that the axis is vertical, and turn it back before
 * drawing. Pile, soil and parameters come from the Current_ functions. Levels grow downwards, so
 * the top of a range is its smaller z. The printed size is shared through the stored
 * Systemgrafik_Masse, the screen scale through the drawing transform.
 */
#include "pfahl1/pfh_systemgrafik.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bexalib/bexaplot.h"
#include "geotech/bodenfarbe.h"
#include "itools/drawing.h"
#include "itools/geo2d.h"
#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/olidim.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "platform/canvas.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_extrem.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"

namespace {

// Only a bored pile has an enlarged foot: the switch a driven or steel
// pile's document may still carry from another type draws nothing.
bool Enlarged_Base(const PfahlDaten* p) {
  return p->enlarged_base && p->pile_kind == kBohrpfahl && !p->steel_profile;
}

constexpr double kPfhSystemgrafikPi = 3.14159265358979323846;
constexpr double kDeg = kPfhSystemgrafikPi / 180;
// The largest printed drawing in cm, compared in Platz before anything is written.
constexpr double kMaxBreite = 17, kMaxHoehe = 23;

double Pfh_Systemgrafik_Pfahl_Laenge(const PfahlDaten* p) {
  const double dx = p->foot[0] - p->head[0], dy = p->foot[1] - p->head[1], dz = p->foot[2] - p->head[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The axis point at distance t from the head.
void Achspunkt(const PfahlDaten* p, double t, double out[3]) {
  const double L = Pfh_Systemgrafik_Pfahl_Laenge(p);
  // With head and foot in the same place L is 0, and the head is returned for every t instead of
  // dividing by zero.
  const double f = L > 0 ? t / L : 0;
  for (int i = 0; i < 3; ++i) out[i] = p->head[i] + f * (p->foot[i] - p->head[i]);
}

// Distance from the head of the axis point at level z.
double Abstand_Bei(const PfahlDaten* p, double z) {
  const double dz = p->foot[2] - p->head[2];
  // The level's share of the height difference is applied to the true length: in a pile 10 m long
  // and 8 m high, a level 4 m below the head lies 5 m along the axis. A horizontal pile has no
  // unique point at a level and gives 0, the head.
  return dz != 0 ? (z - p->head[2]) / dz * Pfh_Systemgrafik_Pfahl_Laenge(p) : 0.0;
}

// The text goes through "%s", so a percent sign in it is printed and not read as a format.
void Meldung(const char* text) {
  Set_Message_Channel(0);
  Tool_Message("%s", text);
}

// Writes one plot command; fmt has to take exactly one int, as value is its only argument.
void Befehl(FILE* f, const char* fmt, int value) { Vuk_Fprintf(f, fmt, value); }

// The pile's axis points and outline (head right, enlargement right, foot
// right, foot left, enlargement left, head left) in the frame whose axis is
// vertical (turned by alpha - π/2, alpha the axis direction in the view).
struct Umriss {
  double alpha, turn;
  // Same order as in Pfh_Projektion: head, foot, start of the enlarged foot, casing top, casing
  // bottom. These stay in the turned frame, whereas callers turn ox and oz back in place, so the
  // two sets must not be mixed after that.
  double px[5], pz[5];
  double ox[6], oz[6];
};
Umriss Pfahl_Umriss(const Pfh_Projektion& r) {
  Umriss u;
  u.alpha = Segment_Angle(r.x[0], r.z[0], r.x[1], r.z[1]);
  u.turn = u.alpha - kPfhSystemgrafikPi / 2;
  std::copy(r.x, r.x + 5, u.px);
  std::copy(r.z, r.z + 5, u.pz);
  // Turned about the origin, head and foot share one x, so the half widths below can simply be
  // added to x and still come out square to the axis of an inclined pile.
  Transform_Points_To_Local(u.px, u.pz, 5, 0, 0, u.turn, 1);
  const double* px = u.px;
  const double* pz = u.pz;
  const double ox[6] = {px[0] + r.w / 2, px[2] + r.w / 2, px[1] + r.wf / 2,
                        px[1] - r.wf / 2, px[2] - r.w / 2, px[0] - r.w / 2};
  const double oz[6] = {pz[0], pz[2], pz[1], pz[1], pz[2], pz[0]};
  std::copy(ox, ox + 6, u.ox);
  std::copy(oz, oz + 6, u.oz);
  return u;
}

// Level mark with its level, at the left edge of the drawing.
void Hoehenmarke(double x, double z, double cm) {
  OliPlot_Arrow(x + 0.5 * cm, z, Vuk_Format("%.2f", z).c_str(), 0, 0.8);
  OliPlot_Line(x + 0.25 * cm, z, x + 1.0 * cm, z);
}

// Paper cm per model metre that a range of dx by dz may take in W x H cm.
double Ratio(double W, double H, double dx, double dz) {
  // A range with no extent in one direction sets no limit there; the huge value leaves the
  // decision to the other direction.
  return std::min(dz > 0 ? H / dz : 1e100, dx > 0 ? W / dx : 1e100);
}

// The first scale index drawing at most ratio cm per metre, -1 when none.
int Auto_Index(double ratio) {
  // The test is strict: 1:50 needs 2 cm per metre and is taken only if ratio is above 2. The 18
  // steps are the same 0 to 17 that Print_Pfahl_System_Grafik accepts as a chosen scale.
  for (int i = 0; i < 18; ++i)
    if (ratio > 100 / kPfhMassstaebe[i]) return i;
  return -1;
}

// A drawing of size m fits the page: it becomes the stored drawing and its
// room is reserved. Else the message and false.
bool Platz(FILE* f, const Pfh_Systemgrafik_Masse& m) {
  if (m.width > kMaxBreite || m.height > kMaxHoehe) {
    Meldung(
        "Benötigter Platz für Systemdarstellung in der Druckliste zu groß!\n  -> vorgegebenen Maßstab oder "
        "Abmessungen verkleinern.");
    return false;
  }
  // Stored only once the size has passed, so a refused drawing leaves the earlier one in place.
  // Print_Pfahl_Ansicht reads and may widen this stored size.
  Set_Systemgrafik_Masse(m);
  OLI_reserveSpaceCM(f, static_cast<float>(m.height + 1));
  return true;
}

}  // namespace

// Finds the view angle in degrees, from 0 to below 180, that shows the pile's full inclination:
// the plane of view holds the pile's direction in plan.
double Get_Pfahl_Sichtwinkel() {
  const PfahlDaten* p = Current_Pfahl();
  const double dx = p->foot[0] - p->head[0], dy = p->foot[1] - p->head[1];
  // Plan offsets that round to zero count as a vertical pile, since the direction of a tiny
  // remainder would be arbitrary.
  if (Round_Value(dx, 3) == 0 && Round_Value(dy, 3) == 0) return 0.0;
  const double e = Segment_Angle_Full(p->head[0], p->head[1], p->foot[0], p->foot[1]) / kDeg;
  // Opposite directions share one plane: a pile leaning along 0° gives 90, and one leaning along
  // 180° gives 270, which the remainder brings back to 90.
  return std::fmod(e + 90.0, 180.0);
}

// The angle in degrees for the screen view: the pile's own plane, a value entered by the user, 90
// for the x-z view, and 0 for the y-z view, which is also the fallback for other options.
double Get_View_Angle() {
  const PfhParam* q = Current_PfhParam();
  switch (q->display_option) {
    case 3: return Get_Pfahl_Sichtwinkel();
    case 4: return q->display_value;
    case 2: return 90.0;
    default: return 0.0;
  }
}

// Projects five axis points in a fixed order that the rest of the code indexes by number: head,
// foot, start of the enlarged foot, casing top, casing bottom. The view's x is s·x − c·y, so 90°
// gives the model's x and 0° gives −y; levels pass through unchanged.
Pfh_Projektion Project_Pfahl(double theta) {
  const PfahlDaten* p = Current_Pfahl();
  // 90° is set by hand because the cosine of the rounded π/2 is not exactly 0 and would let a
  // trace of y into the x-z view.
  const double s = theta == 90.0 ? 1.0 : std::sin(theta * kDeg), c = theta == 90.0 ? 0.0 : std::cos(theta * kDeg);
  const double L = Pfh_Systemgrafik_Pfahl_Laenge(p);
  // Distances along the axis from the head. The casing is given by levels, so these are converted
  // first and follow the inclination.
  const double t[5] = {0.0, L, L - p->base_length, Abstand_Bei(p, p->casing_top_z), Abstand_Bei(p, p->casing_bottom_z)};
  Pfh_Projektion r{};
  for (int i = 0; i < 5; ++i) {
    double q[3];
    Achspunkt(p, t[i], q);
    r.x[i] = s * q[0] - c * q[1];
    r.z[i] = q[2];
  }
  r.w = s * Get_Pfahl_Breite(p, 'x') + c * Get_Pfahl_Breite(p, 'y');
  r.wf = Enlarged_Base(p) ? p->base_diameter : r.w;
  return r;
}

double Get_Pfahl_Neigungswinkel(double theta) {
  const Pfh_Projektion r = Project_Pfahl(theta);
  // z and x are handed over swapped, so the angle is measured from the vertical and a vertical
  // pile with its foot below its head has 0.
  return Segment_Angle_Full(r.z[0], r.x[0], r.z[1], r.x[1]) / kDeg;
}

// Gives the model range of a view: the fixed one when range_mode is 1, otherwise one derived from
// the pile. L is the true length, not the projected one, so a vertical pile still gets a range L/2
// wide and two views of one pile get equal side margins.
void Get_Pfahl_Grafik_Bereich(const Pfh_Projektion& r, double L, double* xmin, double* xmax, double* ztop,
                              double* zbottom) {
  const PfhParam* q = Current_PfhParam();
  // Only entries 0, 1, 4 and 5 of the stored range are used here, taken as they are and without
  // ordering them.
  if (q->range_mode == 1) {
    *xmin = q->range[0];
    *xmax = q->range[1];
    *ztop = q->range[4];
    *zbottom = q->range[5];
    return;
  }
  const PfahlDaten* p = Current_Pfahl();
  const BodenProfil* soil = Current_Pfahl_Boden();
  *xmin = std::min(r.x[0], r.x[1]) - L / 4;
  *xmax = std::max(r.x[0], r.x[1]) + L / 4;
  double top = std::min(r.z[0], r.z[1]);
  // Fill lies above z0, so its top is the smaller level; the range has to start above it even if
  // the pile's head is lower.
  if (soil->Aufschuettung && soil->Aufschuettung_Hoehe > 0) top = std::min(top, soil->z0 - soil->Aufschuettung_Hoehe);
  *ztop = top - L / 4;
  // The room below the foot is the larger of a fifth of the length and a multiple of D. With L =
  // 10 and D = 1 a pile_kind other than 0 gets 5.2 m instead of 2 m, pile_kind 0 gets 3.5 m.
  const double D = std::max(Get_Pfahl_Breite(p, 'x'), Get_Pfahl_Durchmesser(nullptr, 0, p));
  *zbottom = std::max(r.z[0], r.z[1]) + std::max(0.2 * L, (p->pile_kind != 0 ? 5.2 : 3.5) * D);
}

// The horizontal range alone, for the current view angle. It repeats the quarter-length rule of
// Get_Pfahl_Grafik_Bereich, so a change to one has to be made in the other for both to agree.
void Get_Pfahl_Sicht_Bereich(double* xmin, double* xmax) {
  const PfhParam* q = Current_PfhParam();
  if (q->range_mode == 1) {
    *xmin = q->range[0];
    *xmax = q->range[1];
    return;
  }
  const Pfh_Projektion r = Project_Pfahl(Get_View_Angle());
  const double L = Pfh_Systemgrafik_Pfahl_Laenge(Current_Pfahl());
  *xmin = std::min(r.x[0], r.x[1]) - L / 4;
  *xmax = std::max(r.x[0], r.x[1]) + L / 4;
}

// Writes one complete view as plot commands. kind 0 is the x-z view, 1 the y-z view, 2 the view in
// the pile's own plane, which alone gets dimensions along the axis. annotate adds the side
// margins, the bands' names, their levels and thicknesses. The order of drawing decides what
// covers what: bands, pile, names, water, dimensions, sleeve.
int Print_Pfahl_Ansicht(FILE* f, int kind, int sleeve, double L, const Pfh_Projektion& r, int scale_index,
                        int annotate) {
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* p = Current_Pfahl();
  const BodenProfil* soil = Current_Pfahl_Boden();
  const double n = kPfhMassstaebe[scale_index];
  // Sizes meant for paper are multiplied by this to become model lengths: at 1:50 one cm is 0.5 m.
  const double cm = n / 100;  // model metres per paper cm
  double xmin, xmax, ztop, zbottom;
  Get_Pfahl_Grafik_Bereich(r, L, &xmin, &xmax, &ztop, &zbottom);
  double d = 0;
  if (annotate) {
    // A margin on each side, the left for level marks, the right for the layer thicknesses.
    d = 1.5 * cm;
    // An annotated view is at least 5 cm wide without its margins. At 1:100 a range of 3 m lacks 2
    // m; 1.33 m go to the left, where the names start, and 0.67 m to the right.
    const double extra = 5 * cm - (xmax - xmin);
    if (extra > 0) {
      xmin -= extra * 2 / 3;
      xmax += extra / 3;
    }
    Pfh_Systemgrafik_Masse m = Get_Systemgrafik_Masse();
    // The stored width has to follow the widening, because the caller places the second view by
    // it.
    m.width = std::max(m.width, 5.0);
    Set_Systemgrafik_Masse(m);
  }
  Set_Schicht_Muster_Wechsel(1);
  OliPlot_Begin_Uniform(f, xmin - d, zbottom, xmax + d, ztop, 100 / n, 0, nullptr);
  const double left = xmin - d;
  auto fill = [&](double z1, double z2) {
    const double xs[4] = {xmin, xmax, xmax, xmin}, zs[4] = {z1, z1, z2, z2};
    OliPlot_Fill_Polygon(4, xs, zs);
  };
  // The bands' names are written after the pile, over it: a name longer
  // than the room beside the pile stays readable.
  std::vector<std::pair<double, std::string>> names;
  auto name = [&](double z, const char* text) { names.emplace_back(z, text ? text : ""); };
  // Fill.
  if (soil->Aufschuettung && soil->Aufschuettung_Hoehe > 0) {
    const double top = soil->z0 - soil->Aufschuettung_Hoehe;
    Befehl(f, " 4 %d\n", 1);
    OliPlot_Set_Hatch(54);
    fill(top, soil->z0);
    OliPlot_Line(xmin, top, xmax, top);
    if (annotate) {
      name(top, "Aufschüttung");
      Hoehenmarke(left, top, cm);
      OliPlot_Dimension(xmax + d - 0.5 * cm, top, xmax + d - 0.5 * cm, soil->z0, 0.09);
    }
  }
  // Layers.
  double z = soil->z0;
  Befehl(f, " 4 %d\n", 1);
  for (int i = 0; i < soil->Anzahl; ++i) {
    const BodenSchicht& s = soil->Schichten[i];
    const bool last = i == soil->Anzahl - 1;
    // The last layer has no lower end in the drawing: it fills down to the range's bottom whatever
    // its thickness says, and for that reason gets no thickness dimension below.
    const double bottom = last ? zbottom : z + s.Schichtdicke;
    int hatch;
    if (!q->layer_display_mode) {
      // Cu counts only for Bodentyp 1; other layers are coloured and hatched by their friction
      // angle with a cohesion of 0.
      const double cu = s.Bodentyp == 1 ? s.Cu : 0.0;
      OliPlot_Set_Colour(Get_Schicht_Farbe_OLI(s.Reibungswinkel, 0, cu));
      hatch = Get_Schicht_Muster(s.Reibungswinkel, 0, cu);
    } else {
      // Layers beyond the end of the list reuse its last entry: with 3 entries, layers 3, 4 and 5
      // (from 0) all take entry 2. Without a list the hatch is 2.
      hatch = q->colour_count < 1 || !q->colour_order ? 2 : q->colour_order[std::min(i, q->colour_count - 1)];
    }
    OliPlot_Set_Hatch(hatch);
    fill(z, bottom);
    // The layer's top line black, whatever colour its band has.
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    OliPlot_Line(xmin, z, xmax, z);
    if (annotate) {
      name(z, s.Bezeichnung);
      Hoehenmarke(left, z, cm);
      if (!last) OliPlot_Dimension(xmax + d - 0.5 * cm, z, xmax + d - 0.5 * cm, bottom, 0.09);
    }
    z += s.Schichtdicke;
  }
  // Pile: outline in a frame whose axis is vertical.
  Umriss u = Pfahl_Umriss(r);
  const double alpha = u.alpha, turn = u.turn;
  const double* px = u.px;
  const double* pz = u.pz;
  double* ox = u.ox;
  double* oz = u.oz;
  // Dimensions stand 0.8 paper cm off the pile, on the side away from which the foot leans. A
  // vertical pile has them on the right.
  const double e = 0.8 * cm, side = alpha >= kPfhSystemgrafikPi / 2 ? 1.0 : -1.0;
  // The sleeve is drawn 0.05 paper cm wider than the shaft on each side, so that its outline does
  // not fall on the pile's at any scale.
  const double hw = r.w / 2 + 0.05 * cm;
  double hx[4] = {px[3] + hw, px[4] + hw, px[4] - hw, px[3] - hw};
  double hz[4] = {pz[3], pz[4], pz[4], pz[3]};
  // Measured from the wider foot, so the line along the shaft also clears an enlargement.
  const double sx = px[0] + side * (r.wf / 2 + e);
  // Order: head, start of the enlarged foot, foot, casing top. The dimensions below pick their
  // ends by these places.
  double dx[4] = {sx, sx, sx, sx}, dz[4] = {pz[0], pz[2], pz[1], pz[3]};
  // From here on outline, sleeve and dimension points are in view coordinates; px, pz and sx are
  // still in the turned frame.
  Transform_Points_To_Global(ox, oz, 6, 0, 0, turn, 1);
  Transform_Points_To_Global(hx, hz, 4, 0, 0, turn, 1);
  Transform_Points_To_Global(dx, dz, 4, 0, 0, turn, 1);
  OliPlot_Set_Hatch(0);
  if (p->steel_profile) {
    OliPlot_Set_Colour(Pack_Rgb(125, 125, 255));
    OliPlot_Set_Hatch(38);
  } else {
    OliPlot_Set_Colour(Pack_Rgb(30, 255, 30));
    OliPlot_Set_Hatch(59);
  }
  OliPlot_Fill_Polygon(6, ox, oz);
  if (p->steel_profile) {
    OliPlot_Set_Colour(Pack_Rgb(30, 30, 255));
    Befehl(f, " 4 %d\n", 1);
  } else {
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    Befehl(f, " 4 %d\n", 3);
  }
  // The first corner is repeated at the end to close the outline.
  const double cx[7] = {ox[0], ox[1], ox[2], ox[3], ox[4], ox[5], ox[0]};
  const double cz[7] = {oz[0], oz[1], oz[2], oz[3], oz[4], oz[5], oz[0]};
  OliPlot_Polyline(7, cx, cz);
  OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
  Befehl(f, " 4 %d\n", 1);
  for (const auto& [z_name, text] : names) {
    Befehl(f, " 8 %d\n", 6);
    Vuk_Fprintf(f, " 13 %lf\n", 0.2);
    OliPlot_Printf_Aligned(xmin + 0.075 * cm, z_name + 0.075 * cm, 3, 0, "%s", text.c_str());
  }
  // Levels of head and foot.
  Hoehenmarke(left, r.z[0], cm);
  Hoehenmarke(left, r.z[1], cm);
  // Ground water.
  if (soil->Grundwasser_Tiefe < zbottom) {
    Vuk_Fprintf(f, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
    Befehl(f, " 4 %d\n", 2);
    OliPlot_Line(xmin, soil->Grundwasser_Tiefe, xmax, soil->Grundwasser_Tiefe);
    Befehl(f, " 8 %d\n", 6);
    Vuk_Fprintf(f, " 38 %d %s %d\n", 0, " ", 0);
    const std::string text = soil->Grundwasser_Variabel ? Vuk_Format("%.2f (max. GW)", soil->Grundwasser_Tiefe)
                                                        : Vuk_Format("%.2f", soil->Grundwasser_Tiefe);
    OliPlot_Arrow_Marked(xmax - 1.1 * cm, soil->Grundwasser_Tiefe, text.c_str(), 0.8);
    if (soil->Grundwasser_Variabel && soil->Grundwasser_Tiefe_Unten < zbottom) {
      Vuk_Fprintf(f, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
      OliPlot_Line(xmin, soil->Grundwasser_Tiefe_Unten, xmax, soil->Grundwasser_Tiefe_Unten);
      Befehl(f, " 8 %d\n", 6);
      Vuk_Fprintf(f, " 38 %d %s %d\n", 0, " ", 0);
      OliPlot_Arrow_Marked(xmax - 1.1 * cm, soil->Grundwasser_Tiefe_Unten,
                           Vuk_Format("%.2f (min. GW)", soil->Grundwasser_Tiefe_Unten).c_str(), 0.8);
    }
  }
  // Dimensions.
  OliPlot_Dimension(ox[5], oz[5] - e / 2, ox[0], oz[0] - e / 2, 0.1);
  // In the pile's own plane the lengths are true and run along the axis. The total length gets a
  // second line further out, and only when an enlarged foot splits the first one.
  if (kind == 2) {
    OliPlot_Dimension(dx[0], dz[0], dx[1], dz[1], 0.1);
    OliPlot_Dimension(dx[1], dz[1], dx[2], dz[2], 0.1);
    if (Enlarged_Base(p)) {
      OliPlot_Dimension(dx[0] + side * e / 2, dz[0], dx[2] + side * e / 2, dz[2], 0.1);
      OliPlot_Dimension(ox[3], oz[3] + e, ox[2], oz[2] + e, 0.1);
    }
  } else {
    // In the other views the pile may be foreshortened, so its height and horizontal offset are
    // dimensioned instead of its length.
    const double zl = std::max(r.z[0], r.z[1]), zu = std::min(r.z[0], r.z[1]);
    const double xs = r.x[1] > r.x[0] ? r.x[0] - (r.wf / 2 + e) : r.x[0] + (r.wf / 2 + e);
    OliPlot_Dimension(xs, zl, xs, zu, 0.1);
    OliPlot_Dimension(std::max(r.x[0], r.x[1]), r.z[1] + e, std::min(r.x[0], r.x[1]), r.z[1] + e, 0.1);
    if (Enlarged_Base(p)) OliPlot_Dimension(ox[3], oz[3] + e, ox[2], oz[2] + e, 0.1);
  }
  // Sleeve.
  if (sleeve) {
    OliPlot_Set_Hatch(52);
    OliPlot_Fill_Polygon(4, hx, hz);
    Befehl(f, " 4 %d\n", 3);
    const double kx[5] = {hx[0], hx[1], hx[2], hx[3], hx[0]}, kz[5] = {hz[0], hz[1], hz[2], hz[3], hz[0]};
    OliPlot_Polyline(5, kx, kz);
    if (kind == 2) {
      OliPlot_Dimension(dx[0], dz[0], dx[3], dz[3], 0.1);
      // The casing's bottom has no entry in dx and dz, so its point is made in the turned frame
      // and turned back here.
      const double ex = sx, ez = pz[4];
      double ux = ex, uz = ez;
      Transform_Points_To_Global(&ux, &uz, 1, 0, 0, turn, 1);
      OliPlot_Dimension(dx[3], dz[3], ux, uz, 0.1);
    }
  }
  // Axis symbol.
  if (kind != 2 && (q->spatial || p->steel_profile)) {
    OliPlot_Set_Colour(Pack_Rgb(0, 98, 0));
    if (kind == 0)
      OliPlot_Arrow_Labelled(0, 0, "x", "z", 0.5, 0);
    else
      OliPlot_Arrow_Labelled(0, 0, "z", "y", 0.5, kPfhSystemgrafikPi / 2);
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
  }
  Vuk_Fprintf(f, " -1\n");
  return 0;
}

// Chooses the scale, reserves the room and prints one or two views; 0 on success, 1 without a
// file, when no scale suits or when the drawing exceeds the page. The size is settled before the
// first output, so a refusal prints no partial drawing.
int Print_Pfahl_System_Grafik(FILE* f) {
  if (!f) return 1;
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* p = Current_Pfahl();
  const double L = Pfh_Systemgrafik_Pfahl_Laenge(p);
  // A scale index outside 0 to 17 also leads to the automatic choice, which keeps it from being
  // used as an index into the table of scales.
  const bool automatic = q->graphic_size_mode != 0 || q->graphic_scale < 0 || q->graphic_scale > 17;
  const double W = q->graphic_width, H = q->graphic_height;
  const char* kKlein =
      "Benötigter Maßstab für Systemdarstellung in der Druckliste zu klein!\n  -> Geometriedaten überprüfen und "
      "korrigieren.";
  Pfh_Systemgrafik_Masse m;
  if (q->graphic_option == 1) {
    const bool two = q->spatial && Get_Pfahl_Sichtwinkel() > 1.0;
    const Pfh_Projektion xz = Project_Pfahl(90.0), yz = Project_Pfahl(0.0);
    double a[4], b[4];
    Get_Pfahl_Grafik_Bereich(xz, L, &a[0], &a[1], &a[2], &a[3]);
    Get_Pfahl_Grafik_Bereich(yz, L, &b[0], &b[1], &b[2], &b[3]);
    int index = -1;
    bool second_pass = false;
    if (automatic) {
      // Tries the given size first and then twice that size. A range 10 m wide in W = 8 cm allows
      // 0.8 cm per metre, and 1.6 on the second try. Both views share one scale, so the smaller
      // ratio decides.
      for (double F : {1.0, 2.0}) {
        double ratio = Ratio(F * W, F * H, a[1] - a[0], a[3] - a[2]);
        if (two) ratio = std::min(ratio, Ratio(F * W, F * H, b[1] - b[0], b[3] - b[2]));
        index = Auto_Index(ratio);
        if (index >= 0) {
          second_pass = F > 1.0;
          break;
        }
      }
      if (index < 0) {
        Meldung(kKlein);
        return 1;
      }
      m = {W, H, index};
    } else {
      index = q->graphic_scale;
      const double n = kPfhMassstaebe[index];
      // With a fixed scale the size follows from the range: 6 m at 1:50 take 12 cm. Width and
      // height are each the larger of the two views.
      m = {std::max({a[1] - a[0], b[1] - b[0], 0.0}) * 100 / n, std::max({a[3] - a[2], b[3] - b[2], 0.0}) * 100 / n,
           index};
    }
    if (!Platz(f, m)) return 1;
    Oli_Print_Table_Line(f, p->steel_profile ? "System, Maßstab 1:%.0f" : "Maßstab 1:%.0f", kPfhMassstaebe[index]);
    const int slot = Oli_Store_Position(f);
    const double margin = Oli_Get_Left_Margin();
    int result = 0;
    if (two) {
      result |= Print_Pfahl_Ansicht(f, 1, p->casing, L, yz, index, 1);
      // After the first try the views stand side by side, so the output goes back to the stored
      // position. After the second it does not, and the x-z view follows the y-z view.
      if (!second_pass) {
        Oli_Restore_Position(f, slot);
        // The 3 cm are the two side margins of 1.5 cm that the annotated first view adds to its
        // width. The stored size is read only now because that view may have widened it.
        Oli_Set_Left_Margin(f, margin + Get_Systemgrafik_Masse().width + 3);
      }
    } else {
      Oli_Restore_Position(f, slot);
    }
    // Beside the y-z view the x-z view leaves out the bands' names, thicknesses and side margins;
    // on its own or as the second of the other arrangement it carries them.
    result |= Print_Pfahl_Ansicht(f, 0, p->casing, L, xz, index, !two || second_pass);
    Oli_Set_Left_Margin(f, margin);
    return result ? 1 : 0;
  }
  // A single view at the pile's own angle.
  const double theta = Get_Pfahl_Sichtwinkel();
  const Pfh_Projektion v = Project_Pfahl(theta);
  double a[4];
  Get_Pfahl_Grafik_Bereich(v, L, &a[0], &a[1], &a[2], &a[3]);
  int index;
  if (automatic) {
    index = Auto_Index(Ratio(W, H, a[1] - a[0], a[3] - a[2]));
    if (index < 0) {
      Meldung(kKlein);
      return 1;
    }
    m = {W, H, index};
  } else {
    index = q->graphic_scale;
    m = {(a[1] - a[0]) * 100 / kPfhMassstaebe[index], (a[3] - a[2]) * 100 / kPfhMassstaebe[index], index};
  }
  if (!Platz(f, m)) return 1;
  const int first = Oli_Store_Position(f);
  Oli_Print_Text(f, "Maßstab 1:%.0f", kPfhMassstaebe[index]);
  Oli_Print_Text(f, "Sichtwinkel ║ = %.1f° (maximale Neigung)", theta);
  // The position after the text is kept while the symbol is placed beside that text, right of the
  // drawing's width. Margin and position are then put back, so that the drawing starts below the
  // text at the old margin.
  const int second = Oli_Store_Position(f);
  Oli_Restore_Position(f, first);
  const double margin = Oli_Get_Left_Margin();
  Oli_Set_Left_Margin(f, margin + m.width);
  Oli_Print_Symbol_Picture(f, 1.5, 1.5, "sichtwinkel.ocm");
  Oli_Set_Left_Margin(f, margin);
  Oli_Restore_Position(f, second);
  return Print_Pfahl_Ansicht(f, 2, p->casing, L, v, index, 1) ? 1 : 0;
}

namespace {

void Farbe(int r, int g, int b) { pxFgc(Nearest_RGB_Color(r, g, b)); }

// A band's name, the colour it is filled with and its bottom (model).
struct Band_Label {
  double x, z;
  std::string text;
  int fill;
  double bottom;
};

// A rectangle of screen pixels.
struct Pixel_Box {
  int x1, y1, x2, y2;
  // The edges belong to the box, so two boxes sharing just one row or column of pixels already
  // meet.
  bool Meets(const Pixel_Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

// The pixel box around model points.
Pixel_Box Model_Box(const double* x, const double* z, int n) {
  // Starts inside out, so the first point sets all four sides.
  Pixel_Box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < n; ++i) {
    double px = x[i], pz = z[i];
    Transform_To_Drawing(&px, &pz);
    b.x1 = std::min(b.x1, Drawing_Pixel(px));
    b.x2 = std::max(b.x2, Drawing_Pixel(px));
    b.y1 = std::min(b.y1, Drawing_Pixel(pz));
    b.y2 = std::max(b.y2, Drawing_Pixel(pz));
  }
  return b;
}

// A text 7 pixels right of x and 14 below z (model), in font 4096: dark
// grey on a light band, white on a dark one, so that it reads on either.
// Where the pile or a dimension (keep_clear) would stand in the name, it
// moves right of them or below the pile's foot, inside its band and the
// pane (right edge in pixels); with no such place it stays where it was.
void Bandtext(const Band_Label& label, const std::vector<Pixel_Box>& keep_clear, int right_edge) {
  double x = label.x, z = label.z, bottom_x = label.x, bottom = label.bottom;
  Transform_To_Drawing(&x, &z);
  Transform_To_Drawing(&bottom_x, &bottom);
  int r = 0, g = 0, b = 0;
  pxQCR(label.fill, &r, &g, &b);
  // Brightness weighted by channel, from 0 to 255: a fill of 230, 210, 180 gives about 213, so its
  // name is dark grey.
  if (0.299 * r + 0.587 * g + 0.114 * b < 128)
    Farbe(255, 255, 255);
  else
    Farbe(60, 60, 60);
  Pop_RFont(4096);
  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  // Measured with the font already set, as the width decides whether the name fits.
  pxQTxX(label.text.c_str(), -1, &bx1, &by1, &bx2, &by2);
  const int width = bx2 - bx1, height = by2 - by1;
  // The box reaches the text's height above ty and 3 pixels below it, with one pixel to spare at
  // each side.
  auto box_at = [&](int tx, int ty) { return Pixel_Box{tx - 1, ty - height, tx + width + 1, ty + 3}; };
  auto clear = [&](const Pixel_Box& t) {
    // Only the right and lower limits are tested, because a name is moved only right or down from
    // its first place.
    if (t.x2 > right_edge - 2 || t.y2 > Drawing_Pixel(bottom)) return false;
    for (const Pixel_Box& k : keep_clear)
      if (t.Meets(k)) return false;
    return true;
  };
  const int left = Drawing_Pixel(x) + 7, top = Drawing_Pixel(z) + 14;
  int tx = left, ty = top;
  if (!clear(box_at(left, top))) {
    // Right of whatever stands in the name's rows.
    int beyond = left;
    for (const Pixel_Box& k : keep_clear)
      if (box_at(left, top).y1 <= k.y2 && k.y1 <= box_at(left, top).y2) beyond = std::max(beyond, k.x2 + 7);
    // Below the pile's foot (the first box is the pile) and the ends of
    // the dimensions beside it.
    int floor = keep_clear.empty() ? top - height - 4 : keep_clear.front().y2;
    for (const Pixel_Box& k : keep_clear)
      if (k.y1 <= keep_clear.front().y2 && k.x1 <= left + width + 1 && left - 1 <= k.x2)
        floor = std::max(floor, k.y2);
    // Leaves 4 pixels free: floor 300 and height 12 give 316, and the name's box starts at 304.
    const int below = floor + height + 4;
    // Moving right comes first as it keeps the name at its band's top line. Both places are tested
    // again, since moving may run into another box, the band's bottom or the pane's edge.
    if (clear(box_at(beyond, top)))
      tx = beyond;
    else if (clear(box_at(left, below)))
      ty = below;
  }
  pxText(tx, ty, label.text.c_str(), -1);
  Push_RFont();
}

// Reads back the colour just set, so a label holds the one its band is really filled with,
// including a nearest match.
int Current_Colour() {
  int colour = 0;
  pxQFgc(&colour);
  return colour;
}

// The normal font made smaller (4098), for a length that would not fit.
constexpr int kSmallFont = 0x1002;

// A closed outline of model points.
struct Model_Outline {
  const double* x;
  const double* z;
  int n;
};

// Whether the box meets one of the outlines: the outline's extent across
// the box's rows overlaps it (an inclined pile's bounding box would cover
// the dimension line running beside it).
bool Meets_Outlines(const Pixel_Box& b, const std::vector<Model_Outline>& outlines) {
  for (const Model_Outline& o : outlines) {
    // An outline with no edge in the box's rows leaves lo above hi and so cannot meet the box.
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < o.n; ++i) {
      double ax = o.x[i], ay = o.z[i], bx = o.x[(i + 1) % o.n], by = o.z[(i + 1) % o.n];
      Transform_To_Drawing(&ax, &ay);
      Transform_To_Drawing(&bx, &by);
      // The part of the edge inside the rows.
      double t0 = 0, t1 = 1;
      // A horizontal edge would divide by zero below; it counts whole or not at all.
      if (ay == by) {
        if (ay < b.y1 || ay > b.y2) continue;
      } else {
        // Where the edge crosses the two rows, as shares of its length: from 100 to 200 with rows
        // 120 and 140 these are 0.2 and 0.4. They are cut to 0 to 1, and an edge wholly outside
        // the rows drops out.
        double ta = (b.y1 - ay) / (by - ay), tb = (b.y2 - ay) / (by - ay);
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(0.0, ta);
        t1 = std::min(1.0, tb);
        if (t0 > t1) continue;
      }
      for (const double t : {t0, t1}) {
        lo = std::min(lo, ax + t * (bx - ax));
        hi = std::max(hi, ax + t * (bx - ax));
      }
    }
    if (lo <= hi && lo <= b.x2 && b.x1 <= hi) return true;
  }
  return false;
}

// A dimension line between two model points, ticks at both ends and the
// length in the middle: right of the line; where the pane's edges (pixels)
// would cut it, smaller right of it, else smaller left of it; each place
// only where the number stays clear of the pile's outlines. With no such
// place the first inside the pane, else smaller left of the line. Returns
// the pixels it took.
Pixel_Box Masslinie(double xa, double za, double xb, double zb, int left_edge, int right_edge,
                    const std::vector<Model_Outline>& pile) {
  Farbe(0, 0, 0);
  Draw_Model_Line(xa, za, xb, zb);
  // Ticks reach 4 pixels each way whatever the scale; x and z can share the value because
  // Draw_Pfahl_System sets equal scales.
  const double t = 4 / Get_Drawing_Scale_X();
  Draw_Model_Line(xa - t, za - t, xa + t, za + t);
  Draw_Model_Line(xb - t, zb - t, xb + t, zb + t);
  double xm = (xa + xb) / 2, zm = (za + zb) / 2;
  Transform_To_Drawing(&xm, &zm);
  const std::string text = Vuk_Format("%.2f", std::hypot(xb - xa, zb - za));
  const double ends_x[2] = {xa, xb}, ends_z[2] = {za, zb};
  Pixel_Box taken = Model_Box(ends_x, ends_z, 2);
  // 5 pixels around the line cover its ticks of 4, so that names keep off these too.
  taken = {taken.x1 - 5, taken.y1 - 5, taken.x2 + 5, taken.y2 + 5};
  const int ty = Drawing_Pixel(zm) - 3;
  struct Place {
    bool small, right;
  };
  // In order of preference. The last one also serves when no place lies inside the pane.
  const Place places[3] = {{false, true}, {true, true}, {true, false}};
  auto box_of = [&](const Place& place) {
    // Measured in the font the place would use, and the font is put back at once, so trying a
    // place has no lasting effect.
    if (place.small) Pop_RFont(kSmallFont);
    int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    pxQTxX(text.c_str(), -1, &bx1, &by1, &bx2, &by2);
    if (place.small) Push_RFont();
    const int width = bx2 - bx1;
    const int tx = place.right ? Drawing_Pixel(xm) + 3 : Drawing_Pixel(xm) - 3 - width;
    return Pixel_Box{tx, ty - (by2 - by1), tx + width, ty + 3};
  };
  auto inside = [&](const Pixel_Box& b) { return b.x1 >= left_edge + 2 && b.x2 <= right_edge - 2; };
  int chosen = -1, first_inside = -1;
  for (int i = 0; i < 3 && chosen < 0; ++i) {
    const Pixel_Box b = box_of(places[i]);
    if (!inside(b)) continue;
    if (first_inside < 0) first_inside = i;
    // Tested one pixel wider on each side, so the number does not touch the pile's line.
    if (!Meets_Outlines({b.x1 - 1, b.y1, b.x2 + 1, b.y2}, pile)) chosen = i;
  }
  if (chosen < 0) chosen = first_inside >= 0 ? first_inside : 2;
  const Pixel_Box b = box_of(places[chosen]);
  if (places[chosen].small) Pop_RFont(kSmallFont);
  pxText(b.x1, ty, text.c_str(), -1);
  if (places[chosen].small) Push_RFont();
  // Line, ticks and number together, which Draw_Pfahl_System passes on as an area the bands' names
  // avoid.
  return {std::min(taken.x1, b.x1), std::min(taken.y1, b.y1), std::max(taken.x2, b.x2), std::max(taken.y2, b.y2)};
}

}  // namespace

// Draws the view into the pane with the corners x0, y0 and x1, y1 in pixels; an empty range or
// pane draws nothing. It also sets the drawing transform and the heights used by the result plots,
// so these stay as they were after an early return.
void Draw_Pfahl_System(int x0, int y0, int x1, int y1) {
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* p = Current_Pfahl();
  const BodenProfil* soil = Current_Pfahl_Boden();
  const Pfh_Projektion r = Project_Pfahl(Get_View_Angle());
  const double L = Pfh_Systemgrafik_Pfahl_Laenge(p);
  double xmin, xmax, ztop, zbottom;
  Get_Pfahl_Grafik_Bereich(r, L, &xmin, &xmax, &ztop, &zbottom);
  if (zbottom <= ztop || xmax <= xmin) return;
  // One scale for both directions, so angles stay true: a pane 600 pixels high for a range of 15 m
  // allows 40 pixels per metre, unless the width allows less.
  const double s = std::min((y1 - y0) / (zbottom - ztop), (x1 - x0) / (xmax - xmin));
  if (s <= 0) return;
  // Puts the middle of the range at the middle of the pane and ztop at its upper edge; spare room
  // is left at both sides or at the bottom.
  Set_Drawing_Transform((xmin + xmax) / 2 - (x0 + x1) / 2.0 / s, ztop - y0 / s, 0, s, s);
  // The result plots beside the pile run along it at the same heights.
  Set_Result_Axis_Pixels(static_cast<int>(std::lround(y0 + (r.z[0] - ztop) * s)),
                         static_cast<int>(std::lround(y0 + (r.z[1] - ztop) * s)));
  double X0 = x0, Z0 = y0, X1 = x1, Z1 = y1;
  // The pane's corners in model coordinates: the bands fill the whole pane, not just the computed
  // range.
  Transform_From_Drawing(&X0, &Z0);
  Transform_From_Drawing(&X1, &Z1);
  const double right = 5 * X1;
  Farbe(236, 255, 255);
  Fill_Model_Rectangle(X0, Z0, right, Z1);
  Set_Drawing_Line_Width(1);
  const bool fill = soil->Aufschuettung && soil->Aufschuettung_Hoehe > 0;
  // The bands' names go on last, over the pile.
  std::vector<Band_Label> labels;
  if (fill) {
    const double top = soil->z0 - soil->Aufschuettung_Hoehe;
    Farbe(240, 240, 240);
    labels.push_back({X0, top, "Aufschüttung", Current_Colour(), soil->z0});
    Fill_Model_Rectangle(X0, top, right, soil->z0);
    Farbe(50, 50, 50);
    Draw_Model_Line(X0, top, right, top);
  }
  double z = soil->z0;
  for (int i = 0; i < soil->Anzahl && z <= Z1; ++i) {
    const BodenSchicht& layer = soil->Schichten[i];
    double bottom = z + layer.Schichtdicke;
    // The last layer, and any that would pass the pane's lower edge, ends at that edge; the loop
    // then stops at the first layer starting below it.
    if (i == soil->Anzahl - 1 || bottom > Z1) bottom = Z1;
    if (!q->layer_display_mode)
      pxFgc(Get_Schicht_Farbe(layer.Reibungswinkel, 0, layer.Bodentyp == 1 ? layer.Cu : 0.0));
    else if (q->colour_count < 1 || !q->colours)
      Farbe(230, 210, 180);
    else
      pxFgc(Pfahl_Farbe_Index(q->colours[std::min(i, q->colour_count - 1)]));
    // Has to come after the fill colour is set and before the line colour replaces it, since
    // Current_Colour reads whatever is active.
    labels.push_back({X0, z, layer.Bezeichnung, Current_Colour(), bottom});
    Fill_Model_Rectangle(X0, z, right, bottom);
    // The ground surface is drawn darker than the lines between layers; with fill present, the
    // fill's top already is the surface.
    if (i == 0 && !fill)
      Farbe(50, 50, 50);
    else
      Farbe(150, 150, 150);
    Draw_Model_Line(X0, z, right, z);
    z += layer.Schichtdicke;
  }
  if (soil->Grundwasser_Tiefe < Z1) {
    Set_Drawing_Line_Width(2);
    Set_Drawing_Line_Style(1);
    Farbe(0, 0, 150);
    Draw_Model_Line(X0, soil->Grundwasser_Tiefe, right, soil->Grundwasser_Tiefe);
    if (soil->Grundwasser_Variabel && soil->Grundwasser_Tiefe_Unten < Z1) {
      Set_Drawing_Line_Style(3);
      Draw_Model_Line(X0, soil->Grundwasser_Tiefe_Unten, right, soil->Grundwasser_Tiefe_Unten);
    }
    Set_Drawing_Line_Style(0);
    Set_Drawing_Line_Width(1);
  }
  // The pile in a frame whose axis is vertical.
  Umriss u = Pfahl_Umriss(r);
  const double alpha = u.alpha, turn = u.turn;
  const double* px = u.px;
  const double* pz = u.pz;
  double* ox = u.ox;
  double* oz = u.oz;
  // 2 / s is two pixels in model units, so the sleeve stands out from the shaft equally at every
  // zoom.
  const double hw = r.w / 2 + 2 / s;
  double hx[4] = {px[3] + hw, px[4] + hw, px[4] - hw, px[3] - hw};
  double hz[4] = {pz[3], pz[4], pz[4], pz[3]};
  const double side = alpha >= kPfhSystemgrafikPi / 2 ? 1.0 : -1.0;
  // 40 pixels off the pile's widest half, on the same side as in the printed view.
  const double ax = px[0] + side * (40 / s + r.wf / 2);
  double mx[2] = {ax, ax}, mz[2] = {pz[0], pz[1]};
  Transform_Points_To_Global(ox, oz, 6, 0, 0, turn, 1);
  Transform_Points_To_Global(hx, hz, 4, 0, 0, turn, 1);
  Transform_Points_To_Global(mx, mz, 2, 0, 0, turn, 1);
  if (p->steel_profile)
    Farbe(96, 160, 192);
  else
    Farbe(198, 198, 198);
  Fill_Model_Polygon(6, ox, oz);
  Farbe(0, 0, 0);
  Draw_Model_Polyline(6, ox, oz);
  if (p->casing) {
    Farbe(255, 255, 255);
    Fill_Model_Polygon(4, hx, hz);
    Farbe(0, 0, 0);
    Draw_Model_Polyline(4, hx, hz);
  }
  // What the bands' names keep clear of: the pile first, then its dimensions.
  std::vector<Pixel_Box> keep_clear{Model_Box(ox, oz, 6)};
  if (p->casing) {
    const Pixel_Box c = Model_Box(hx, hz, 4);
    Pixel_Box& pile = keep_clear.front();
    // The sleeve is merged into the pile's box instead of being added, so the first entry covers
    // both.
    pile = {std::min(pile.x1, c.x1), std::min(pile.y1, c.y1), std::max(pile.x2, c.x2), std::max(pile.y2, c.y2)};
  }
  // The outlines only point to the corner arrays above, which therefore have to stay alive and
  // unchanged until the dimensions are drawn.
  std::vector<Model_Outline> outlines{{ox, oz, 6}};
  if (p->casing) outlines.push_back({hx, hz, 4});
  // Only the pile's own plane shows its true length, so there one line runs along the axis; other
  // views get the height and the horizontal offset.
  if (q->display_option == 3) {
    if (alpha >= kPfhSystemgrafikPi / 2)
      keep_clear.push_back(Masslinie(mx[0], mz[0], mx[1], mz[1], x0, x1, outlines));
    else
      keep_clear.push_back(Masslinie(mx[1], mz[1], mx[0], mz[0], x0, x1, outlines));
  } else {
    const double zu = std::min(r.z[0], r.z[1]), zl = std::max(r.z[0], r.z[1]);
    const double xv = r.x[1] > r.x[0] ? r.x[0] - 40 / s : r.x[0] + 40 / s;
    keep_clear.push_back(Masslinie(xv, zu, xv, zl, x0, x1, outlines));
    keep_clear.push_back(Masslinie(r.x[0], r.z[1] + 40 / s, r.x[1], r.z[1] + 40 / s, x0, x1, outlines));
  }
  // Comes last because keep_clear must hold every dimension before a name can look for its place.
  for (const Band_Label& label : labels) Bandtext(label, keep_clear, x1);
}
