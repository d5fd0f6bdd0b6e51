/*
 * Draws earth pressure distributions over depth as a list of plot commands, with symbols, hatched
 * areas, value labels and a depth scale. Lay_Out first settles factors, extents and both scales.
 * Draw_Erddruck_Bild then places one axis per record and calls Draw_Erddruck_Verlauf for its left
 * and right distribution, which walks the segments downwards and labels the curve at the end.
 * Draw_Erddruck_Bild_Zeilen spreads a picture that is too wide over several rows. The stages share
 * g_erddruckbild_state: the open file, the scale, the break index and the minimum pressure flag,
 * so two pictures cannot be drawn at the same time.
 */
#include "geotech/erddruckbild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "platform/vukfmt.h"
#include "itools/ombu.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

namespace {

Erddruck_Bild_State g_erddruckbild_state;
// The initialiser runs at program start and registers a function that puts the state back to its
// defaults. It stands after the state in the same file, so the state is constructed first.
const int kErddruckbildRegistered = Register_State_Reset([] { g_erddruckbild_state = Erddruck_Bild_State{}; });
// Degrees to radians, pi / 180.
constexpr double kGrad = 0.017453292519943295;
// The writer's vertical placement codes: text standing on its point, and
// hanging from it. The picture's own codes are the other way round (0 hangs
// a label below a depth, 2 stands it on it), since its depths run downwards.
constexpr int kSteht = 0;
constexpr int kHaengt = 2;

Erddruck_Ordinate* New_Segments(int n) {
  // No segments means no array, so callers test the pointer as well as the count.
  if (n <= 0) return nullptr;
  auto* p = static_cast<Erddruck_Ordinate*>(
      Tool_Realloc(nullptr, static_cast<long>(n) * static_cast<long>(sizeof(Erddruck_Ordinate)), 1));
  // The block comes from a raw reallocation and not from constructors, so the segments must be
  // initialised before anyone reads them.
  Init_Erddruck_Ordinaten(n, p);
  return p;
}

// strncpy leaves the text unterminated when the source fills the buffer, so the last byte is set
// by hand. The size must be at least 1, since size - 1 would wrap at 0.
void Erddruckbild_Copy_Text(char* destination, size_t size, const char* source) {
  std::strncpy(destination, source, size - 1);
  destination[size - 1] = '\0';
}

// The drawn pair of a segment for the diagram's kind.
void Drawn_Pair(const Erddruck_Ordinate& o, int art, double* top, double* bottom) {
  switch (art) {
    case 4: *top = o.ew_oben; *bottom = o.ew_unten; break;
    case 6: *top = o.ec_oben; *bottom = o.ec_unten; break;
    case 2: *top = o.ev_oben; *bottom = o.ev_unten; break;
    // Kind 7 has no ordinates of its own: it draws the eh pressure less its ec share.
    case 7: *top = o.eh_oben - o.ec_oben; *bottom = o.eh_unten - o.ec_unten; break;
    default: *top = o.eh_oben; *bottom = o.eh_unten; break;
  }
}

// Largest and smallest drawn value of a distribution; Kein_Wert counts as 0,
// the vertical ordinates join with a second outline.
void Value_Range(const Erddruck_Ausgabe& d, int n, const Erddruck_Ordinate* list, double* hi,
                 double* lo) {
  // Only widens the limits the caller passes in. Starting at 0 keeps the axis inside the range,
  // starting at -1e100 and 1e100 gives the range of the values alone.
  auto take = [&](double x) {
    if (x == d.Kein_Wert) x = 0.0;
    *hi = std::max(*hi, x);
    *lo = std::min(*lo, x);
  };
  for (int i = 0; i < n; ++i) {
    double t = 0, b = 0;
    Drawn_Pair(list[i], d.Art, &t, &b);
    take(t);
    take(b);
    if (d.Mit_Zweitem_Verlauf || d.Art == 5) {
      take(list[i].ev_oben);
      take(list[i].ev_unten);
    }
  }
}

// Reach of the two distributions of one record in scaled value units: a is how far a curve goes
// outwards from the axis, b how far it goes beyond it, so a >= 0 >= b.
struct Extents {
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
};

// A negative factor turns the range round, hence the swap. Values from -10 to 30 give a = 60 and b
// = -20 with factor 2, and a = 20 and b = -60 with factor -2.
Extents Diagram_Extents(const Erddruck_Ausgabe& d, double f1, double f2) {
  Extents e;
  double hi = 0, lo = 0;
  Value_Range(d, d.Verlauf_1 ? d.Anzahl_1 : 0, d.Verlauf_1, &hi, &lo);
  e.a1 = hi * f1;
  e.b1 = lo * f1;
  if (f1 < 0) std::swap(e.a1, e.b1);
  hi = lo = 0;
  Value_Range(d, d.Verlauf_2 ? d.Anzahl_2 : 0, d.Verlauf_2, &hi, &lo);
  e.a2 = hi * f2;
  e.b2 = lo * f2;
  if (f2 < 0) std::swap(e.a2, e.b2);
  return e;
}

// Count and pointer are both tested, since a record may hold a count without an array.
bool Has_1(const Erddruck_Ausgabe& d) { return d.Verlauf_1 && d.Anzahl_1 > 0; }
bool Has_2(const Erddruck_Ausgabe& d) { return d.Verlauf_2 && d.Anzahl_2 > 0; }

// Writes only between the point where Draw_Erddruck_Bild stores the file in the state and the
// point where it clears it again. Outside that span the command is dropped.
void Command(int code, int value) {
  if (g_erddruckbild_state.file) std::fprintf(g_erddruckbild_state.file, " %d %d\n", code, value);
}

// Width of Index_2 in units of 0.145 cm, for the right-hand symbol.
double Character_Width(char c) {
  switch (c) {
    case ' ': case ',': case '/': case ':': case ';': case 'I': return 0.5;
    case '+': return 1.0555555555555556;
    case '-': return 0.6111111111111112;
    case '1': return 0.888888888888889;
    case 'A': case 'B': case 'E': case 'K': case 'P': case 'S': case 'V': case 'X': case 'Y':
      return 1.2222222222222223;
    case 'C': case 'D': case 'R': case 'U': case 'w': return 1.3333333333333333;
    case 'F': case 'Z': return 1.1111111111111112;
    case 'G': return 1.4166666666666665;
    case 'H': return 1.3611111111111112;
    case 'J': return 0.9166666666666666;
    case 'M': return 1.5555555555555554;
    case 'N': return 1.2777777777777777;
    case 'O': case 'Q': return 1.4444444444444444;
    case 'T': return 1.3888888888888888;
    case 'W': return 1.7222222222222223;
    case 'c': case 'k': case 's': case 'v': case 'x': case 'y': case 'z': return 0.9444444444444444;
    case 'f': case 't': return 0.5277777777777778;
    case 'i': case 'j': case 'l': return 0.41666666666666663;
    case 'm': return 1.5277777777777777;
    case 'r': return 0.6388888888888888;
    // Bytes not listed count as one unit. The caller relies on this when it corrects for
    // characters longer than one byte.
    default: return 1.0;
  }
}

}  // namespace

Erddruck_Bild_State& Get_Erddruck_Bild_State() { return g_erddruckbild_state; }
void Reset_Erddruck_Bild_State() { g_erddruckbild_state = Erddruck_Bild_State{}; }

void Init_Erddruck_Bild_Optionen(Erddruck_Bild_Optionen* o) {
  *o = Erddruck_Bild_Optionen{};
  o->Kompakt = 1;
  o->Erster_Abstand = 2.5;
  o->Abstand = 5.0;
  o->Gleicher_Umfang = 0;
  o->Hoehe = 5.0;
  o->Breite = 5.0;
  o->Mindestbreite_2 = 2.0;
  // A negative scale asks Lay_Out to work it out from the space available. A positive one is used
  // as it stands.
  o->Tiefenmassstab = -1.0;
  o->Massstab = -1.0;
  o->Rand_Oben = 0.5;
  o->Rand_Links = 0.25;
  o->Rand_Rechts = 0.25;
  o->Rand_Unten = 0.2;
  o->Luecke = 0.5;
  o->Streifen = 1.0;
  o->Texthoehe = 0.2;
  o->Ohne_Verkleinerung = 0;
  o->Bezugshoehe = 0.0;
  o->z_Oben = 0.0;
  o->z_Unten = 100.0;
  Erddruckbild_Copy_Text(o->Einheit, sizeof o->Einheit, "m");
  o->Stellen = 2;
  o->Richtung = 2;
}

// Overwrites the record without freeing what it held, so a record in use has to go through
// Free_Erddruck_Ausgabe first. The new arrays belong to the record.
void Init_Erddruck_Ausgabe(Erddruck_Ausgabe* r, int k1, int k2) {
  *r = Erddruck_Ausgabe{};
  r->Aktiv = 1;
  // A hatch or colour of -1 means not chosen: Set_Colours_And_Hatches then picks one by the
  // diagram's kind.
  r->Schraffur_1 = r->Schraffur_2 = -1;
  r->Farbe_Positiv = r->Farbe_Negativ = r->Farbe_Positiv_2 = r->Farbe_Negativ_2 = -1;
  // The sentinel for a segment without a value. It is compared for exact equality, so callers have
  // to store this very number.
  r->Kein_Wert = -1e100;
  r->Anzahl_1 = std::max(k1, 0);
  r->Verlauf_1 = New_Segments(k1);
  r->Massstab_1 = 1.0;
  r->Stellen_1 = 1;
  r->Anzahl_2 = std::max(k2, 0);
  r->Verlauf_2 = New_Segments(k2);
  r->Massstab_2 = 1.0;
  r->Stellen_2 = 1;
}

// Deep copy. The destination must be an initialised record because its old arrays are freed first,
// and copying a record onto itself has to stop here, or it would free its own source.
void Copy_Erddruck_Ausgabe(Erddruck_Ausgabe* d, const Erddruck_Ausgabe* s) {
  if (d == s) return;
  Free_Erddruck_Ordinaten(d->Anzahl_1, &d->Verlauf_1);
  Free_Erddruck_Ordinaten(d->Anzahl_2, &d->Verlauf_2);
  *d = *s;
  // The assignment has just copied the source's pointers, so both are replaced by new arrays at
  // once. Otherwise two records would own and free the same memory.
  d->Verlauf_1 = New_Segments(s->Verlauf_1 ? s->Anzahl_1 : 0);
  d->Verlauf_2 = New_Segments(s->Verlauf_2 ? s->Anzahl_2 : 0);
  // A count without an array would send the loops below through a null pointer.
  if (!d->Verlauf_1) d->Anzahl_1 = 0;
  if (!d->Verlauf_2) d->Anzahl_2 = 0;
  for (int i = 0; i < d->Anzahl_1; ++i) Copy_Erddruck_Ordinate(&d->Verlauf_1[i], &s->Verlauf_1[i]);
  for (int i = 0; i < d->Anzahl_2; ++i) Copy_Erddruck_Ordinate(&d->Verlauf_2[i], &s->Verlauf_2[i]);
}

// The counts go to 0 with the arrays, so the record reads as empty to Has_1 and Has_2 and can be
// copied into again.
void Free_Erddruck_Ausgabe(Erddruck_Ausgabe* r) {
  Free_Erddruck_Ordinaten(r->Anzahl_2, &r->Verlauf_2);
  r->Anzahl_2 = 0;
  Free_Erddruck_Ordinaten(r->Anzahl_1, &r->Verlauf_1);
  r->Anzahl_1 = 0;
}

// Gathers one entry per active record, its symbol with the index attached and its text, and prints
// them together at the end. A nonzero second takes the right-hand set of names.
void Print_Erddruck_Legende(FILE* file, int second, int count, const Erddruck_Ausgabe* records) {
  Oli_Clear_Notation();
  for (int i = 0; i < count; ++i) {
    const Erddruck_Ausgabe& r = records[i];
    if (!r.Aktiv) continue;
    char symbol[64];
    if (second) {
      std::snprintf(symbol, sizeof symbol, "%s╬\\%s╬r", r.Symbol_2, r.Index_2);
      // The text goes through "%s" so that a percent sign in it is not read as a format.
      Oli_Add_Notation(symbol, "%s", r.Text_2);
    } else {
      std::snprintf(symbol, sizeof symbol, "%s╬\\%s╬r", r.Symbol_1, r.Index_1);
      Oli_Add_Notation(symbol, "%s", r.Text_1);
    }
  }
  Oli_Print_Notation(file);
}

namespace {

// Steps 1 to 7 of the picture: factors, extents, value and depth scale.
struct Layout {
  // 0 when all fits as asked, -1 when margins and text were reduced to fit, 1 when one row is not
  // enough.
  int result = 0;
  std::vector<double> f1, f2;
  std::vector<Extents> ext;
  // Numbers of left and right distributions and their sum. Each distribution takes one label
  // strip, so nd also counts the strips.
  int k1 = 0, k2 = 0, nd = 0;
  // T is the total width of all curves in value units. The scales s and t are centimetres on paper
  // per value unit and per depth unit.
  double T = 0;
  double s = 0, t = 0;
};

// Changes the options it is given, since reduced margins and text height must reach the drawing,
// and leaves row count, break index and scale in the shared state.
Layout Lay_Out(Erddruck_Bild_Optionen& o, const Erddruck_Ausgabe* d, int count) {
  Layout l;
  l.f1.assign(count, 1.0);
  l.f2.assign(count, 1.0);
  l.ext.assign(count, Extents{});
  // Gives every diagram the same drawn range. With ranges of 10 and 30 the sum is 40, the factors
  // become 40 / (2 * 10) = 2 and 40 / (2 * 30) = 0.667, and both are drawn 20 wide.
  if (o.Gleicher_Umfang == 1) {
    std::vector<double> r(count, 0.0);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
      if (!d[i].Aktiv) continue;
      double p1 = -1e100, q1 = 1e100, p2 = 0, q2 = 0;
      Value_Range(d[i], Has_1(d[i]) ? d[i].Anzahl_1 : 0, d[i].Verlauf_1, &p1, &q1);
      // With no segments the limits still hold their starting values of 1e100 size, which would
      // swamp the sum.
      if (!Has_1(d[i])) p1 = q1 = 0;
      if (Has_2(d[i])) {
        p2 = -1e100;
        q2 = 1e100;
        Value_Range(d[i], d[i].Anzahl_2, d[i].Verlauf_2, &p2, &q2);
      }
      // Both curves share one axis, so the range is the larger reach to the left plus the larger
      // reach to the right. A left curve from -2 to 10 and a right one from 0 to 6 give 10 + 6 =
      // 16.
      r[i] = std::max(std::fabs(p1), std::fabs(q2)) + std::max(std::fabs(q1), std::fabs(p2));
      sum += r[i];
    }
    for (int i = 0; i < count; ++i)
      l.f1[i] = l.f2[i] = r[i] > 0 ? sum / (count * r[i]) : 1.0;
  } else {
    for (int i = 0; i < count; ++i) {
      l.f1[i] = d[i].Massstab_1;
      l.f2[i] = d[i].Massstab_2;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (!d[i].Aktiv) continue;
    l.ext[i] = Diagram_Extents(d[i], l.f1[i], l.f2[i]);
    if (Has_1(d[i])) ++l.k1;
    if (Has_2(d[i])) ++l.k2;
    l.T += (l.ext[i].a1 - l.ext[i].b1) + (l.ext[i].a2 - l.ext[i].b2);
  }
  l.nd = l.k1 + l.k2;

  g_erddruckbild_state.Zeilen = 1;
  if (o.Breite > 0 && o.Massstab > 0 && g_erddruckbild_state.Bruch_Index < 0) {
    // Both distributions' extents count: the picture must hold the whole
    // width of every diagram drawn so far.
    double sum = 0;
    int nd = 0;
    for (int i = 0; i < count; ++i) {
      if (!d[i].Aktiv) continue;
      nd += Has_1(d[i]) + Has_2(d[i]);
      sum += (l.ext[i].a1 - l.ext[i].b1) + (l.ext[i].a2 - l.ext[i].b2);
      // What the strips, gaps and margins leave for curves. A width of 20 with two strips of 1,
      // one gap of 0.5 and margins of 0.25 leaves 17.
      double room = o.Breite - nd * o.Streifen - (nd - 1) * o.Luecke - (o.Rand_Links + o.Rand_Rechts);
      // The small tolerance keeps a row that fits exactly from being broken by rounding.
      if (o.Massstab * sum > room + 1e-9) {
        l.result = 1;
        // Index of the last diagram that still fits. It is -1 when the first one is already too
        // wide.
        g_erddruckbild_state.Bruch_Index = i - 1;
        break;
      }
    }
  }

  if (o.Massstab >= 0) {
    l.s = o.Massstab;
  } else if (l.T <= 0.01) {
    l.s = 10.0;
  } else {
    double rl = o.Rand_Links, rr = o.Rand_Rechts, gap = o.Luecke, strip = o.Streifen,
           th = o.Texthoehe;
    int rows = 1;
    double f = 1.0;
    auto available = [&] {
      return rows * o.Breite - l.nd * strip - (l.nd - 1) * gap - (rl + rr);
    };
    // Text is not allowed below 0.15. When it is lifted back to that height, the strip is widened
    // in the same ratio so that the values still have their place.
    auto floor_text = [&] {
      if (th < 0.15) {
        strip *= 0.15 / th;
        th = 0.15;
      }
    };
    // Asks for at least 1 cm per left distribution and Mindestbreite_2 per right one. A single row
    // is first made tighter, and more rows are counted only when that is not enough.
    while (available() < l.k1 + l.k2 * o.Mindestbreite_2) {
      if (o.Breite <= 0) {  // more rows would never make room
        l.result = 1;
        break;
      }
      if (rows == 1 && o.Ohne_Verkleinerung == 0) {
        if (f > 0.5 + 1e-9) {  // 0.9, 0.8, ... 0.5 exactly five times
          // The factors multiply up from pass to pass. A text height of 0.2 becomes 0.18, then
          // 0.144 and is lifted to 0.15, while a strip of 1 goes to 0.9, then 0.72 and back up to
          // 0.75.
          f -= 0.1;
          rl *= f;
          rr *= f;
          gap *= f;
          strip *= f;
          th *= f;
          floor_text();
          l.result = -1;
        } else {
          rows = 2;
          f = 1.0;
          l.result = 1;
          floor_text();
        }
      } else {
        ++rows;
        l.result = 1;
      }
    }
    // Spreads the curves over all the room left. One left distribution 50 units wide in a width of
    // 20, with a strip of 1 and margins of 0.5 together, gets 18.5 / 50 = 0.37 cm per unit.
    l.s = available() / l.T;
    g_erddruckbild_state.Zeilen = rows;
    o.Rand_Links = rl;
    o.Rand_Rechts = rr;
    o.Luecke = gap;
    o.Streifen = strip;
    o.Texthoehe = th;
  }
  g_erddruckbild_state.Massstab = l.s;
  // Without a given scale the window fills the height left between the margins: 5 cm less 0.7 over
  // a depth of 10 gives 0.43 cm per unit. A window of 0.01 or less takes a fixed scale, which
  // avoids dividing by nearly nothing.
  if (o.Tiefenmassstab >= 0)
    l.t = o.Tiefenmassstab;
  else if (o.z_Unten - o.z_Oben > 0.01)
    l.t = (o.Hoehe - (o.Rand_Unten + o.Rand_Oben)) / (o.z_Unten - o.z_Oben);
  else
    l.t = 10.0;
  return l;
}

// The format must take a double and then a string. The depth is printed relative to Bezugshoehe
// but drawn at its true place, in the strip left of the first axis position.
void Depth_Label(const Erddruck_Bild_Optionen& o, double z, double w, const char* fmt) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, z - o.Bezugshoehe, o.Einheit);
  OliPlot_Arrow(-w, z, text, 0, 0.6);
  OliPlot_Line(-w, z, 0, z);
}

}  // namespace

// Returns Lay_Out's result, and 0 for an empty call. Nothing is written when the result is 1. The
// options come by value, so Lay_Out's reductions stay inside this call.
int Draw_Erddruck_Bild(FILE* file, Erddruck_Bild_Optionen o, const Erddruck_Problem* problem,
                       int count, const Erddruck_Ausgabe* d) {
  // A break index left from an earlier picture would stop Lay_Out from searching again. The -100
  // set by Draw_Erddruck_Bild_Zeilen may stay, as it is negative too.
  if (g_erddruckbild_state.Bruch_Index != -100) g_erddruckbild_state.Bruch_Index = -1;
  if (count < 1) return 0;
  // Draw_Polygons raises this flag while drawing, and the footnote below the picture depends on
  // it, so each picture starts without it.
  g_erddruckbild_state.Mindestdruck = 0;
  Layout l = Lay_Out(o, d, count);
  if (l.result == 1) return 1;
  // Without a file only the layout is wanted. Calc_Erddruck_Bild_Layout works through this exit.
  if (!file) return l.result;

  const double s = l.s, t = l.t;
  // The plot's coordinates are value units across and depth units down. Multiplying by u or v
  // turns a length in centimetres into them, as with the strip, margins and gaps below.
  const double u = 1.0 / s, v = 1.0 / t;
  const double w = o.Streifen * u;
  // Room left of the first axis position: the margin, and one strip more when a depth scale will
  // be written there.
  const double L0 = o.Rand_Links * u + (problem ? w : 0.0);
  const double g = o.Luecke * u;
  const double R0 = o.Kompakt == 0 ? o.Breite * u + w - L0
                                   : l.nd * w + (l.nd - 1) * g + o.Rand_Rechts * u + l.T;
  double y0, y1, yS;
  // y0 is the lower edge of the picture, y1 the upper one, and yS the line just outside the frame
  // where the symbols stand. With another direction z_Oben lies at the bottom, so the signs turn
  // round.
  if (o.Richtung == 2) {
    y0 = o.z_Unten + (o.Rand_Unten + 0.5) * v;
    y1 = o.z_Oben - o.Rand_Oben * v;
    yS = o.z_Oben - 0.06 * v;
  } else {
    y0 = o.z_Oben - (o.Rand_Unten + 0.5) * v;
    y1 = o.z_Unten + o.Rand_Oben * v;
    yS = o.z_Unten + 0.06 * v;
  }
  // From here on Command writes, so this must come before the first of its calls.
  g_erddruckbild_state.file = file;
  OliPlot_Begin(file, -L0, y0, R0, y1, s, t, 0.0, nullptr);
  g_erddruckbild_state.Breite = s * (L0 + R0);
  std::fprintf(file, " 13 %lf\n", o.Texthoehe);
  std::fprintf(file, " 8 %d\n", 6);
  std::fprintf(file, " 38 %d %s %d\n", 0, " ", 0);

  // Either the axes stand at fixed distances, or x is a cursor at the left edge of the next
  // diagram, which starts at 0.
  double x = o.Kompakt == 0 ? o.Erster_Abstand * u : 0.0;
  for (int i = 0; i < count; ++i) {
    const Erddruck_Ausgabe& di = d[i];
    if (!di.Aktiv || (!Has_1(di) && !Has_2(di))) continue;
    const Extents& e = l.ext[i];
    if (o.Kompakt == 1) {
      // Moves the cursor from the left edge to the axis, past the right curve's values that lie
      // left of it, then the strip and the left curve. A strip of 5 and an extent of 30 put the
      // first axis at 35.
      if (Has_2(di)) x -= e.b2;
      if (Has_1(di)) x += w + e.a1;
    }
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    if (Has_1(di)) {
      const double xl = x - e.a1 - w;
      Command(7, 4);
      OliPlot_Printf_Boxed(xl, yS, kSteht, 3, "%s", di.Symbol_1);
      Command(7, 3);
      // The index begins after the symbol at an estimated 0.174 cm per byte of it.
      OliPlot_Printf_Boxed(xl + std::strlen(di.Symbol_1) * 0.174 * u, yS, kSteht, 3, "%s", di.Index_1);
    }
    if (Has_2(di)) {
      const double xr = x + w + e.a2;
      Command(7, 3);
      // The right-hand label ends at xr, so the index is written first and the symbol is placed by
      // the index's measured width.
      OliPlot_Printf_Boxed(xr, yS, kSteht, 1, "%s", di.Index_2);
      Command(7, 4);
      const int n = static_cast<int>(std::strlen(di.Index_2));
      const int m = MT_String_Length(di.Index_2);
      double width = 0;
      for (int k = 0; k < n; ++k) width += Character_Width(di.Index_2[k]);
      // A character of several bytes has been counted at one unit for each byte. Taking off n - m,
      // the byte count less the character count, brings it back to one unit.
      OliPlot_Printf_Boxed(xr - (width - (n - m)) * 0.145 * u, yS, kSteht, 1, "%s", di.Symbol_2);
    }
    Command(4, 1);
    Command(7, 4);
    const double ht = o.Texthoehe * v;
    // Called for both sides even when one is empty, since Draw_Erddruck_Verlauf returns at once
    // without segments. The 0 and 1 before x choose left and right of the axis.
    Draw_Erddruck_Verlauf(&di, di.Anzahl_1, di.Verlauf_1, l.f1[i], di.Stellen_1, di.Schraffur_1,
                          di.Schraffur_2, di.Vorzeichen_Symbole, di.Kein_Wert, di.Art,
                          di.Mit_Zweitem_Verlauf, 0, x, e.a1, w, ht, u, v, &o);
    Draw_Erddruck_Verlauf(&di, di.Anzahl_2, di.Verlauf_2, l.f2[i], di.Stellen_2, di.Schraffur_1,
                          di.Schraffur_2, di.Vorzeichen_Symbole, di.Kein_Wert, di.Art,
                          di.Mit_Zweitem_Verlauf, 1, x, e.a2, w, ht, u, v, &o);
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    Command(4, 3);
    // The axis comes after both curves so that their filled areas do not cover it.
    OliPlot_Line(x, o.z_Oben, x, o.z_Unten);
    // Values of the other sign lie beyond the axis: the frame closes
    // around them too, at their extent.
    const double beyond[2] = {Has_1(di) ? -e.b1 : 0.0, Has_2(di) ? e.b2 : 0.0};
    if (beyond[0] != 0 || beyond[1] != 0) Command(4, 1);
    for (double edge : beyond) {
      if (edge == 0) continue;
      OliPlot_Line(x, o.z_Oben, x + edge, o.z_Oben);
      OliPlot_Line(x + edge, o.z_Oben, x + edge, o.z_Unten);
      OliPlot_Line(x, o.z_Unten, x + edge, o.z_Unten);
    }
    if (o.Kompakt == 0) {
      x += o.Abstand * u;
    } else {
      // Takes the cursor from the axis to the diagram's right edge and on across the gap, the
      // counterpart of the steps before the drawing.
      if (Has_2(di)) x += w + e.a2;
      if (Has_1(di)) x += -e.b1;
      x += g;
    }
  }

  if (problem) {
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    Command(4, 1);
    char fmt[32];
    // Builds the format from the decimals: 2 gives "%.2f %s", for the depth and its unit.
    std::snprintf(fmt, sizeof fmt, "%%.%df %%s", o.Stellen);
    // Collects the depths already written, so that the round levels further down can keep clear of
    // them.
    std::vector<double> levels{o.z_Oben, o.z_Unten};
    Depth_Label(o, o.z_Oben, w, fmt);
    if (Round_Value(problem->Oberkante - o.z_Oben, 5) >= 0) {
      Depth_Label(o, problem->Oberkante, w, fmt);
      levels.push_back(problem->Oberkante);
    }
    double z = problem->Oberkante;
    for (int k = 0; k < problem->Anzahl_Schichten; ++k) {
      z += problem->Schichten[k].Dicke;
      // Only layer boundaries strictly inside the window are written, as the window's own ends
      // have their labels. A top at 0 with layers of 2 and 3 in a window from 0 to 10 gives 2 and
      // 5.
      if (Round_Value(z - o.z_Oben, 5) > 0 && Round_Value(o.z_Unten - z, 5) > 0) {
        Depth_Label(o, z, w, fmt);
        levels.push_back(z);
      }
    }
    Depth_Label(o, o.z_Unten, w, fmt);
    // Levels at a round step between, so that the depth can be read off
    // along the whole height; none closer than 0.8 cm to a level written.
    const double span = std::fabs(o.z_Unten - o.z_Oben);
    if (span > 0 && t > 0) {
      // Aims at about four steps and rounds up to 1, 2, 2.5, 5 or 10 times a power of ten. A span
      // of 10 gives 2.5, a span of 12 needs 3 and gets 5, and a span of 36 needs 9 and gets 10.
      const double raw = span / 4, power = std::pow(10.0, std::floor(std::log10(raw)));
      double step = 10 * power;
      for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw) {
          step = m * power;
          break;
        }
      const double lo = std::min(o.z_Oben, o.z_Unten), hi = std::max(o.z_Oben, o.z_Unten);
      for (double q = std::ceil(lo / step) * step; q < hi; q += step)
        if (std::none_of(levels.begin(), levels.end(), [&](double l) { return std::fabs(q - l) < 0.8 * v; }))
          Depth_Label(o, q, w, fmt);
    }
    // The first record's kind decides for the whole picture whether the groundwater level is
    // marked.
    const int art = d[0].Art;
    if ((art == 1 || art == 2 || art == 4) && problem->Grundwasser >= o.z_Oben &&
        problem->Grundwasser <= o.z_Unten) {
      char text[64];
      std::snprintf(text, sizeof text, fmt, problem->Grundwasser - o.Bezugshoehe, o.Einheit);
      OliPlot_Arrow_Marked(w / 2, problem->Grundwasser, text, 0.6);
    }
  }
  if (g_erddruckbild_state.Mindestdruck) {
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    Command(7, 3);
    OliPlot_Printf_Boxed(0, o.z_Unten + 0.3 * v, kSteht, 3, "%s - Mindesterddruck maßgebend",
                         g_erddruckbild_state.Marker);
  }
  std::fprintf(file, " -1\n");
  OLI_setYPositionCM(file, 1, g_erddruckbild_state.Mindestdruck ? -0.2f : -0.5f);
  // The caller owns the stream and may close it after this call, so the state must not keep it.
  g_erddruckbild_state.file = nullptr;
  return l.result;
}

// Runs the drawing without a file and reads the outcome from the shared state. Either output may
// be null. With a count below 1 no layout is made, and the numbers are those of the last one.
int Calc_Erddruck_Bild_Layout(Erddruck_Bild_Optionen options, const Erddruck_Problem* problem,
                              int count, const Erddruck_Ausgabe* diagrams, int* rows,
                              double* scale) {
  const int result = Draw_Erddruck_Bild(nullptr, options, problem, count, diagrams);
  if (rows) *rows = g_erddruckbild_state.Zeilen;
  if (scale) *scale = g_erddruckbild_state.Massstab;
  return result;
}

// Tries a single row first. If that is too wide, it keeps the scale found for several rows, fills
// each row with as many diagrams as fit at that scale, and goes on with the rest on a new page.
int Draw_Erddruck_Bild_Zeilen(FILE* file, Erddruck_Bild_Optionen options,
                              const Erddruck_Problem* problem, int count,
                              const Erddruck_Ausgabe* diagrams) {
  int result = Draw_Erddruck_Bild(file, options, problem, count, diagrams);
  if (result == 0 || result == -1 || options.Breite <= 0) return result;
  // Only the scale is taken over. The margins are the caller's, because Draw_Erddruck_Bild reduced
  // its own copy.
  Erddruck_Bild_Optionen fixed = options;
  fixed.Massstab = g_erddruckbild_state.Massstab;
  int start = 0, left = count;
  while (left > 0) {
    g_erddruckbild_state.Bruch_Index = -100;
    // Tries all remaining diagrams. Too many of them write nothing and only set the break index,
    // so the row can be drawn afterwards without doubling.
    result = Draw_Erddruck_Bild(file, fixed, problem, left, diagrams + start);
    if (result == 0 || result == -1) {
      Oli_New_Page(file);
      return result;
    }
    // Still negative after a failed try: not even the first remaining diagram fits at this scale,
    // and splitting further cannot help.
    if (g_erddruckbild_state.Bruch_Index < 0) return result;
    // From index to count. With five diagrams left and a break index of 2, three are drawn now and
    // two remain.
    const int fit = g_erddruckbild_state.Bruch_Index + 1;
    result = Draw_Erddruck_Bild(file, fixed, problem, fit, diagrams + start);
    if (result != 0) return result;
    Oli_New_Page(file);
    start += fit;
    left -= fit;
  }
  return result;
}

double Get_Erddruck_Bild_Massstab() { return g_erddruckbild_state.Massstab; }
// Set only when a picture is really written. A layout without a file leaves the width of the last
// one drawn.
double Get_Erddruck_Bild_Breite() { return g_erddruckbild_state.Breite; }

// Turns a fixed outline by a quarter to the left or right. Its first point is the origin and so
// stays on (x, y). At 0.02 cm per unit the 20 units of length make 0.4 cm.
void Draw_Erddruck_Pfeil(int side, double x, double y, double u, double v) {
  double px[7] = {0, 10, 5, 11, 5, 0, 4};
  double py[7] = {0, 11.5, 11.5, 20, 20, 9, 9};
  Transform_Points_To_Local(px, py, 7, 0, 0, (side == 0 ? -90.0 : 90.0) * kGrad, 1.0);
  double xs[7], ys[7];
  for (int k = 0; k < 7; ++k) {
    xs[k] = x + 0.02 * u * px[k];
    ys[k] = y + 0.02 * v * py[k];
  }
  OliPlot_Begin_Group();
  OliPlot_Set_Hatch(0);
  OliPlot_Fill_Polygon(7, xs, ys);
  OliPlot_Polyline(7, xs, ys);
  OliPlot_End_Group();
}

namespace {

// A stretch of depth where the curve keeps its sign: its length, its extreme drawn value, and how
// far below the start of the drawn curve that extreme lies.
struct Region {
  double length = 0, peak = 0, pos = 0;
};

// A kink of the curve: the size of the slope change on paper, its depth and the drawn value there.
struct Bend {
  double change, z, value;
};

// A segment after cutting to the window, its values already multiplied by the factor. The pair t1,
// b1 is the curve itself, t2, b2 the second outline.
struct Drawn {
  double zt, zb, t1, b1, t2, b2;
};

double Interpolate(double zt, double zb, double vt, double vb, double z) {
  // A segment without thickness has no slope to follow. Callers avoid this case: only ends moved
  // by the window are interpolated, and the sign circle's half-open depth test passes over such
  // segments.
  if (zb - zt == 0) return vt == vb ? vt : (z < 0 ? -1e100 : 1e100);
  return vt + (vb - vt) * (z - zt) / (zb - zt);
}

bool Near_Any(const std::vector<double>& zs, double z, double limit) {
  for (double q : zs)
    if (std::fabs(z - q) < limit) return true;
  return false;
}

// One distribution being drawn: its arguments, the constants derived from
// them, and what each segment hands on to the next one and to the labels
// drawn after the last.
struct Verlauf_Zeichnung {
  // Draw_Erddruck_Verlauf fills the members from here to the options pointer by position, so their
  // order must match that list.
  int n;
  const Erddruck_Ordinate* list;
  double f;
  int sign_symbols;
  double no_value;
  int art, second_outline, side;
  double x0, a, w, ht, u, v;
  const Erddruck_Bild_Optionen* o;

  // Direction away from the axis (-1 left, 1 right), the gap between a level and its value, and
  // the outer end of the label strip.
  double d = 0, off = 0, xe = 0;
  char fmt[16] = {};
  int hcode = 0, r = 0, r2 = 0;
  int P1 = 0, P2 = 0, N1 = 0, N2 = 0, hatchA = 0, hatchB = 0;
  bool chain_labels = false;

  // Starts with one empty region because Track_Regions always extends the last one.
  std::vector<Region> regions = std::vector<Region>(1);
  std::vector<Bend> bends;
  // Depths whose values are already written, and those among them where the curve jumps.
  std::vector<double> labelled, boundaries;
  // Depth spans of the runs of sign regions too short for their own label.
  std::vector<std::pair<double, double>> run_spans;
  // Depth spans of the values written so far, so that no two overprint,
  // and their texts.
  mutable std::vector<std::pair<double, double>> written;
  mutable std::vector<std::string> written_texts;
  // The measure of jumps and bends: the extent a; for a curve whose values
  // all lie beyond the axis (its extent a reads 0, or holds only the
  // rounding residue of a zero) the extent of those values, with its
  // slopes and signs seen mirrored (sense -1): such a curve is labelled as
  // its mirror image is, not at every residue-sized step.
  double measure = 0;
  double sense = 1;
  double P = 0;
  bool have_prev = false;
  Drawn prev{};
  double last_bend_z = 1e100;
  bool any_drawn = false;

  double X(double p) const { return x0 + d * p; }
  // Start of a line to the strip: the point or the axis, whichever is further from the strip. The
  // line thus crosses the whole figure, even from a value beyond the axis.
  double xs(double p) const { return side == 1 ? std::min(x0, X(p)) : std::max(x0, X(p)); }
  // A value stands in the strip beside the diagram, from the diagram's edge
  // outwards: a value wider than the strip reaches beyond the strip's outer
  // end rather than into the diagram's edge.
  void label(double y, int vcode, double p) const {
    // The value passed in is the drawn one, so Shown divides the factor out again and the label
    // shows the original number.
    const double v = Shown(p);
    OliPlot_Printf_Aligned(x0 + (a + 0.05 * u) * d, y, vcode == 0 ? kHaengt : kSteht, hcode, fmt, v);
    // Each label is recorded with its depth span and text, which Free and Repeated rely on. Text
    // drawn past this method would not be avoided by later labels.
    written.push_back(Span(y, vcode));
    written_texts.push_back(Text(p));
  }
  // A negative value below the last printed digit is labelled 0, as the
  // tables print it, not "-0.0".
  double Shown(double p) const {
    // Prints first and looks at the text, since only the format decides what is left of a small
    // value. With one decimal, -0.04 reads "-0.0" and becomes 0.
    char text[64];
    std::snprintf(text, sizeof text, fmt, p / f);
    return Vuk_Is_Negative_Zero(text) ? 0.0 : p / f;
  }
  std::string Text(double p) const {
    char text[64];
    std::snprintf(text, sizeof text, fmt, Shown(p));
    return text;
  }
  // A value that reads the same is written within a text's height and its
  // gap of the level z.
  bool Repeated(double z, double p) const {
    const std::string text = Text(p);
    for (size_t k = 0; k < written.size(); ++k)
      if (written_texts[k] == text && z > written[k].first - off - ht && z < written[k].second + off + ht)
        return true;
    return false;
  }
  // The depths a value at y covers: it hangs below y or stands on it.
  std::pair<double, double> Span(double y, int vcode) const {
    const bool below = (vcode == 0) == (o->Richtung == 2);
    return below ? std::make_pair(y, y + ht) : std::make_pair(y - ht, y);
  }
  bool Free(double y, int vcode) const {
    const auto [lo, hi] = Span(y, vcode);
    // Spans that only touch do not count as overlapping, which the tolerance protects against
    // rounding.
    return std::none_of(written.begin(), written.end(),
                        [&](const auto& w) { return lo < w.second - 1e-9 && w.first < hi - 1e-9; });
  }
  void line_to_strip(double z, double p) const { OliPlot_Line(xs(p), z, xe, z); }

  void Set_Constants(int decimals);
  void Set_Measure(const Erddruck_Ausgabe* diagram, int decimals);
  void Set_Colours_And_Hatches(const Erddruck_Ausgabe* diagram, int hatch1, int hatch2);
  bool Window_Segment(const Erddruck_Ordinate& seg, Drawn* c, bool* valued) const;
  void Draw_Arrow_Column(const Drawn& c) const;
  void Track_Regions(int i, const Drawn& c);
  void Draw_Polygons(const Erddruck_Ordinate& seg, const Drawn& c) const;
  void Draw_Top_Line_And_Arrows(const Drawn& c) const;
  void Label_Segment_Ends(const Drawn& c) const;
  void Label_Chain(int i, const Drawn& c);
  void Record_Bend(int i, const Drawn& c);
  void Connect_Previous(const Drawn& c) const;
  void Draw_Bottom_Line() const;
  void Label_Peaks_And_Signs();
  void Draw_Sign_Circle(const Region& g, double start) const;
  void Label_Bends(std::vector<double>& labels) const;
};

// Must run before anything is drawn or labelled, as the format, the direction and the strip's end
// come from here.
void Verlauf_Zeichnung::Set_Constants(int decimals) {
  d = side == 0 ? -1.0 : 1.0;
  std::snprintf(fmt, sizeof fmt, "%%.%df", decimals);
  off = v / 15;
  xe = x0 + (a + w) * d;
  hcode = side == 0 ? 1 : 3;
  r = o->Richtung == 2 ? 0 : 2;
  r2 = 2 - r;
}

void Verlauf_Zeichnung::Set_Measure(const Erddruck_Ausgabe* diagram, int decimals) {
  measure = a;
  sense = 1;
  if (!diagram) return;
  double hi = 0, lo = 0;
  Value_Range(*diagram, n, list, &hi, &lo);
  // Tested at the printed decimals, so a tiny positive residue does not hide a curve lying wholly
  // beyond the axis. Values from -20 to 0 with factor 0.5 give a measure of 10 and sense -1.
  if (Round_Value(hi, decimals) == 0 && Round_Value(-lo, decimals) > 0) {
    measure = -lo * f;
    sense = -1;
  }
}

void Verlauf_Zeichnung::Set_Colours_And_Hatches(const Erddruck_Ausgabe* diagram, int hatch1,
                                                int hatch2) {
  // The list's colour commands take packed red, green and blue, not an index
  // of the screen's palette (which printed these colours nearly black).
  const int brown1 = Pack_Rgb(200, 80, 40), brown2 = Pack_Rgb(166, 117, 68);
  if (art == 1 || art == 2 || art == 6 || art == 7) {
    P1 = P2 = brown1;
    N1 = N2 = brown2;
  } else if (sign_symbols == 0) {
    P1 = P2 = N1 = N2 = Pack_Rgb(0, 0, 0);
  } else {
    P1 = Pack_Rgb(0, 0, 255);
    P2 = Pack_Rgb(100, 100, 255);
    N1 = Pack_Rgb(255, 0, 0);
    N2 = Pack_Rgb(255, 100, 100);
  }
  if (diagram) {
    // The record's own colours win over those of the kind. Without a record the defaults stand.
    if (diagram->Farbe_Positiv >= 0) P1 = diagram->Farbe_Positiv;
    if (diagram->Farbe_Positiv_2 >= 0) P2 = diagram->Farbe_Positiv_2;
    if (diagram->Farbe_Negativ >= 0) N1 = diagram->Farbe_Negativ;
    if (diagram->Farbe_Negativ_2 >= 0) N2 = diagram->Farbe_Negativ_2;
  }
  hatchA = hatch1 >= 0 ? hatch1 : art == 2 ? 12 : (art == 0 || art > 7) ? 19 : 32;
  hatchB = hatch2 >= 0 ? hatch2 : (art == 3 || art == 5) ? 29 : 11;
  // These kinds are labelled as one continuous curve, the others segment by segment.
  chain_labels = art == 0 || art == 3 || art == 5;
}

// The segment cut to the window with its two pairs at the drawn ends; false
// when it lies outside. A segment without a value gets only its depths.
bool Verlauf_Zeichnung::Window_Segment(const Erddruck_Ordinate& seg, Drawn* c, bool* valued) const {
  // A segment that only touches the window's edge still counts as inside.
  if (seg.z_unten < o->z_Oben || seg.z_oben > o->z_Unten) return false;
  c->zt = std::max(seg.z_oben, o->z_Oben);
  c->zb = std::min(seg.z_unten, o->z_Unten);
  double rt, rb;
  Drawn_Pair(seg, art, &rt, &rb);
  *valued = !(rt == no_value || rb == no_value);
  if (!*valued) return true;
  // Without a second outline the first pair is used twice, so later steps need no special case.
  double st = rt, sb = rb;
  if (second_outline || art == 5) {
    st = seg.ev_oben;
    sb = seg.ev_unten;
  }
  // Only an end the window moved is interpolated: a segment of zero
  // thickness (a jump) keeps both of its values.
  const bool top_moved = c->zt != seg.z_oben, bottom_moved = c->zb != seg.z_unten;
  // The factor enters here, once. A segment from 0 to 4 with values 10 to 30, cut at depth 1,
  // starts with 15 times the factor.
  c->t1 = (top_moved ? Interpolate(seg.z_oben, seg.z_unten, rt, rb, c->zt) : rt) * f;
  c->b1 = (bottom_moved ? Interpolate(seg.z_oben, seg.z_unten, rt, rb, c->zb) : rb) * f;
  c->t2 = (top_moved ? Interpolate(seg.z_oben, seg.z_unten, st, sb, c->zt) : st) * f;
  c->b2 = (bottom_moved ? Interpolate(seg.z_oben, seg.z_unten, st, sb, c->zb) : sb) * f;
  return true;
}

void Verlauf_Zeichnung::Draw_Arrow_Column(const Drawn& c) const {
  const double h = c.zb - c.zt;
  // About three arrows per centimetre of height, at least one, and another at the bottom end. A
  // height of 2 cm gives six and the last one.
  const int m = std::max(1, static_cast<int>(std::lround(3 * h / v)));
  for (int k = 0; k < m; ++k) Draw_Erddruck_Pfeil(side, x0, c.zt + k * h / m, u, v);
  Draw_Erddruck_Pfeil(side, x0, c.zb, u, v);
}

// Sign regions of the first pair along the drawn depth.
void Verlauf_Zeichnung::Track_Regions(int i, const Drawn& c) {
  const double h = c.zb - c.zt;
  Region& cur = regions.back();
  // Signs as the curve is seen: mirrored, a 0 goes with the values beyond
  // the axis.
  const double t = sense * c.t1, b = sense * c.b1;
  if ((t >= 0) == (b >= 0)) {
    cur.length += h;
    const bool pos = t >= 0;
    // Reads the peak anew at each call, so the bottom value is compared with a peak the top may
    // just have raised.
    const auto further = [&](double m) { return pos ? m > sense * cur.peak : m < sense * cur.peak; };
    if (further(t)) cur.peak = c.t1, cur.pos = P;
    if (further(b)) cur.peak = c.b1, cur.pos = P + h;
  } else {
    // Depth of the zero crossing below the segment's top. Values 6 and -2 over a height of 4 cross
    // after 3: the old region grows by 3, and the new one starts with 1 and the peak -2. Differing
    // signs keep the divisor from being 0.
    const double cross = -h * c.t1 / (c.b1 - c.t1);
    if (i == 0) cur.peak = c.t1, cur.pos = P;
    cur.length += cross;
    regions.push_back(Region{h - cross, c.b1, P + h});
  }
  // Advances for every segment with a value, so peak positions count from the start of the drawn
  // curve.
  P += h;
}

// Polygons between the axis and the two pairs.
void Verlauf_Zeichnung::Draw_Polygons(const Erddruck_Ordinate& seg, const Drawn& c) const {
  const double h = c.zb - c.zt;
  OliPlot_Begin_Group();
  // Sorted at each end, so the outer and inner outlines are found whichever pair is the larger
  // there.
  const double lo_t = std::min(c.t1, c.t2), lo_b = std::min(c.b1, c.b2);
  const double hi_t = std::max(c.t1, c.t2), hi_b = std::max(c.b1, c.b2);
  double px[4], py[4];
  int np = 0;
  // Cuts the area between axis and outline to one sign and leaves its corners in px and py: four
  // when both ends have the sign, three when the curve crosses the axis. Returns false when
  // neither end has it after rounding to four places.
  auto part = [&](double vt, double vb, bool negative) -> bool {
    const double rt4 = Round_Value(vt, 4), rb4 = Round_Value(vb, 4);
    const bool top_in = negative ? rt4 < 0 : rt4 > 0;
    const bool bottom_in = negative ? rb4 < 0 : rb4 > 0;
    if (!top_in && !bottom_in) return false;
    const double zc = vt == vb ? c.zt : c.zt + h * vt / (vt - vb);
    if (top_in && bottom_in) {
      np = 4;
      px[0] = X(vt), py[0] = c.zt, px[1] = X(vb), py[1] = c.zb;
      px[2] = x0, py[2] = c.zb, px[3] = x0, py[3] = c.zt;
    } else if (top_in) {
      np = 3;
      px[0] = X(vt), py[0] = c.zt, px[1] = x0, py[1] = zc, px[2] = x0, py[2] = c.zt;
    } else {
      np = 3;
      px[0] = x0, py[0] = zc, px[1] = X(vb), py[1] = c.zb, px[2] = x0, py[2] = c.zb;
    }
    return true;
  };
  auto fill = [&](int hatch, int colour, int line_colour) {
    OliPlot_Set_Hatch(hatch);
    OliPlot_Set_Colour(colour);
    OliPlot_Fill_Polygon(np, px, py);
    if (line_colour != colour) OliPlot_Set_Colour(line_colour);
    // The first two corners are the curve's own edge. Only that one is drawn as a line, not the
    // sides towards the axis and the neighbours.
    OliPlot_Line(px[0], py[0], px[1], py[1]);
  };
  bool drawn_polygon = false;
  // For each sign the outline lying further out is filled first and the nearer one over it. In the
  // other order the outer area would cover the inner one.
  if (part(lo_t, lo_b, true)) fill(hatchA, N1, N1), drawn_polygon = true;
  if (part(hi_t, hi_b, true)) fill(hatchB, N2, N1), drawn_polygon = true;
  if (part(hi_t, hi_b, false)) fill(hatchA, P1, P1), drawn_polygon = true;
  if (part(lo_t, lo_b, false)) fill(hatchB, P2, P1), drawn_polygon = true;
  // The corners still hold the last part filled, whose centroid takes the marker. Without any part
  // there are no corners to work with.
  if (seg.Mindesterddruck && drawn_polygon) {
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
    Command(7, 3);
    double cx = 0, cy = 0;
    Polygon_Centroid(np, px, py, &cx, &cy);
    OliPlot_Label_Centred(cx, cy, g_erddruckbild_state.Marker);
    g_erddruckbild_state.Mindestdruck = 1;
  }
  OliPlot_End_Group();
}

// Line to the label strip at the top, arrow tips for the kind.
void Verlauf_Zeichnung::Draw_Top_Line_And_Arrows(const Drawn& c) const {
  const double h = c.zb - c.zt;
  // In a chained curve only the first segment gets a line at its top. Later ones are drawn by
  // Label_Chain where it writes a value.
  if (!any_drawn || !chain_labels) line_to_strip(c.zt, c.t1);
  if ((art == 1 || art == 4 || art == 6 || art == 7) && c.t1 > 0.1 * u * d && h > 0.1 * v) {
    OliPlot_Line(x0, c.zt, x0 + 0.1 * u * d, c.zt + 0.05 * v);
    OliPlot_Line(x0, c.zt, x0 + 0.1 * u * d, c.zt - 0.05 * v);
  }
  if (art == 2 && h > 0.2 * v) {
    // Places the shear arrow on the side of the axis away from the curve, pointing down for a
    // value of 0 or more and up for a negative one.
    const double sh = c.b1 >= 0 ? -0.1 * u * d : 0.1 * u * d;
    const double ya = c.zt + 0.05 * v, yb = c.zb - 0.05 * v;
    OliPlot_Line(x0 + sh, ya, x0 + sh, yb);
    if (c.b1 < 0) {
      OliPlot_Line(x0 + sh / 2, ya + 0.15 * v, x0 + sh, ya);
      OliPlot_Line(x0 + 1.5 * sh, ya + 0.15 * v, x0 + sh, ya);
    } else {
      OliPlot_Line(x0 + sh / 2, yb - 0.15 * v, x0 + sh, yb);
      OliPlot_Line(x0 + 1.5 * sh, yb - 0.15 * v, x0 + sh, yb);
    }
  }
}

// Every segment labels its own ends where its height leaves room.
void Verlauf_Zeichnung::Label_Segment_Ends(const Drawn& c) const {
  const double h = c.zb - c.zt;
  // Room for one value labels only the larger end, room for two labels both. With v = 1 and a text
  // height of 0.2 the limits are 0.333 and 0.533. Between them, two equal ends get no label.
  if (h > 2 * off + ht) {
    if (c.t1 > c.b1 || h > 2 * off + 2 * ht) label(c.zt + off, 0, c.t1);
    if (c.b1 > c.t1 || h > 2 * off + 2 * ht) label(c.zb - off, 2, c.b1);
  }
}

// The labels of a chained distribution: the first top, the last bottom and
// both sides of every jump; a continuous boundary may be a bend.
void Verlauf_Zeichnung::Label_Chain(int i, const Drawn& c) {
  const double h = c.zb - c.zt;
  if (i == 0) {
    label(c.zt + off, r, c.t1);
    labelled.push_back(c.zt);
    if (n == 1) label(c.zb - off, r2, c.b1), labelled.push_back(c.zb);
  } else if (have_prev) {
    const double jump = std::fabs(c.t1 - prev.b1);
    // A step of up to 5 percent of the measure passes as continuous: with a measure of 40 that is
    // a step of up to 2.
    const bool continuous = Round_Value(jump, 2) == 0 || measure == 0 || jump / std::fabs(measure) <= 0.05;
    if (!continuous) {
      label(prev.zb - off, 2, prev.b1);
      line_to_strip(c.zt, c.t1);
      label(c.zt + off, 0, c.t1);
      labelled.push_back(c.zt);
      boundaries.push_back(c.zt);
    } else if (Round_Value(h, 2) == 0 && measure != 0 && std::fabs(c.b1 - c.t1) > 0.05 * std::fabs(measure)) {
      label(c.zt - off / 2 - ht, 2, c.t1);
      line_to_strip(c.zt, c.t1);
      label(c.zt + off / 2 + ht, 0, c.b1);
      labelled.push_back(c.zt);
      boundaries.push_back(c.zt);
    } else {
      Record_Bend(i, c);
    }
  }
  if (i == n - 1 && i > 0) label(c.zb - off, r2, c.b1), labelled.push_back(c.zb);
}

// Bend candidate: the nearest ends above and below at other depths.
void Verlauf_Zeichnung::Record_Bend(int i, const Drawn& c) {
  double z_above = 0, e_above = 0, z_below = 0, e_below = 0;
  bool above = false, below = false;
  for (int k = i - 1; k >= 0 && !above; --k) {
    // Reading the eh ordinates directly is right only because the chained kinds are the ones for
    // which Drawn_Pair returns that same pair.
    if (Round_Value(list[k].z_unten - c.zt, 2) != 0 && list[k].z_unten < c.zt)
      above = true, z_above = list[k].z_unten, e_above = list[k].eh_unten * f;
    else if (Round_Value(list[k].z_oben - c.zt, 2) != 0 && list[k].z_oben < c.zt)
      above = true, z_above = list[k].z_oben, e_above = list[k].eh_oben * f;
  }
  for (int k = i; k < n && !below; ++k) {
    if (k > i && Round_Value(list[k].z_oben - c.zt, 2) != 0 && list[k].z_oben > c.zt)
      below = true, z_below = list[k].z_oben, e_below = list[k].eh_oben * f;
    else if (Round_Value(list[k].z_unten - c.zt, 2) != 0 && list[k].z_unten > c.zt)
      below = true, z_below = list[k].z_unten, e_below = list[k].eh_unten * f;
  }
  if (above && below && std::fabs(c.t1) > 0.1 * std::fabs(measure / f) &&
      Round_Value(last_bend_z - c.zt, 2) != 0) {
    // Slopes as seen on paper, centimetres across per centimetre down. A change of 20 over a depth
    // of 1 with u = 10 and v = 0.5 is 2 cm over 2 cm, a slope of 1.
    const double s1 = (c.t1 - e_above) / ((c.zt - z_above) * u / v);
    const double s2 = (e_below - c.t1) / ((z_below - c.zt) * u / v);
    // Only bends where the curve bulges away from the axis are kept. For a mirrored curve the
    // sense turns the comparison round.
    if (sense * s2 < sense * s1) {
      bends.push_back(Bend{std::fabs(s2 - s1), c.zt, c.t1});
      // Several segments may meet at one depth, and this keeps them from recording the same bend
      // twice.
      last_bend_z = c.zt;
    }
  }
}

// Connecting lines to the previous drawn segment.
void Verlauf_Zeichnung::Connect_Previous(const Drawn& c) const {
  // The colour is set only when it changes: the diagrams draw a few lines
  // per station, and every setting is a line of the list.
  int colour = 0;
  bool colour_set = false;
  auto set = [&](int wanted) {
    if (colour_set && wanted == colour) return;
    OliPlot_Set_Colour(colour = wanted);
    colour_set = true;
  };
  const double t4 = Round_Value(c.t1, 4), p4 = Round_Value(prev.b1, 4);
  if (t4 <= 0 && p4 < 0) {
    set(N1);
    OliPlot_Line(X(c.t1), c.zt, X(prev.b1), prev.zb);
  } else if (t4 > 0 && p4 > 0) {
    set(P1);
    OliPlot_Line(X(c.t1), c.zt, X(prev.b1), prev.zb);
  } else {
    // Where the connecting line meets the axis, so that each half gets the colour of its sign.
    // From -1 at depth 2 to 3 at depth 4 it crosses at 4 - 2 * 3 / 4 = 2.5.
    const double zc = c.t1 == prev.b1 ? c.zt
                                       : c.zt + (prev.zb - c.zt) * c.t1 / (c.t1 - prev.b1);
    set(t4 <= 0 ? N1 : P1);
    OliPlot_Line(X(c.t1), c.zt, x0, zc);
    set(t4 <= 0 ? P1 : N1);
    OliPlot_Line(x0, zc, X(prev.b1), prev.zb);
  }
  const double s4 = Round_Value(c.t2, 4), q4 = Round_Value(prev.b2, 4);
  // The second outline is joined only when both ends lie on the same side of the axis or on it.
  if (s4 >= 0 && q4 >= 0) {
    set(P1);
    OliPlot_Line(X(c.t2), c.zt, X(prev.b2), prev.zb);
  } else if (s4 <= 0 && q4 <= 0) {
    set(N1);
    OliPlot_Line(X(c.t2), c.zt, X(prev.b2), prev.zb);
  }
  OliPlot_Set_Colour(Pack_Rgb(0, 0, 0));
}

void Verlauf_Zeichnung::Draw_Bottom_Line() const {
  // Uses the last segment that had a value, so it needs at least one to have been drawn.
  line_to_strip(prev.zb, prev.b1);
  if ((art == 1 || art == 7) && prev.b1 > 0.1 * u * d) {
    OliPlot_Line(x0, prev.zb, x0 + 0.1 * u * d, prev.zb + 0.05 * v);
    OliPlot_Line(x0, prev.zb, x0 + 0.1 * u * d, prev.zb - 0.05 * v);
  }
}

// Regions too short to carry their own label or sign circle that follow
// one another (a curve whose sign flips from point to point) show only
// their largest peak, and no sign circles: every other peak of such a run
// is no extreme of the curve, and their labels would pile up.
constexpr int kErddruckbildOwn = 0, kErddruckbildRunPeak = 1, kErddruckbildRunOther = 2;
std::vector<int> Erddruckbild_Region_Roles(const std::vector<Region>& regions, double label_height) {
  std::vector<int> role(regions.size(), kErddruckbildOwn);
  size_t i = 0;
  while (i < regions.size()) {
    size_t j = i;
    while (j < regions.size() && regions[j].length < label_height) ++j;
    // A single short region keeps its own label. Only two or more in a row form a run, of which
    // the largest peak alone is shown.
    if (j - i >= 2) {
      size_t peak = i;
      for (size_t k = i; k < j; ++k) {
        role[k] = kErddruckbildRunOther;
        if (std::fabs(regions[k].peak) > std::fabs(regions[peak].peak)) peak = k;
      }
      role[peak] = kErddruckbildRunPeak;
    }
    // Goes on behind the run, or by one region when this one was long enough, so the loop always
    // advances.
    i = j > i ? j : i + 1;
  }
  return role;
}

// Per region its peak label and its sign circle, then the strongest bends.
void Verlauf_Zeichnung::Label_Peaks_And_Signs() {
  // The curve's two ends count as labelled from the start, which keeps bends away from them. The
  // top must stay the first entry because Label_Bends reads it as such.
  std::vector<double> labels = {list[0].z_oben, list[n - 1].z_unten};
  labels.insert(labels.end(), boundaries.begin(), boundaries.end());
  double start = list[0].z_oben;
  const std::vector<int> roles = Erddruckbild_Region_Roles(regions, 2 * off + ht);
  // The depths such runs cover: their points are no bends of the curve.
  double run_start = start;
  for (size_t r_i = 0; r_i < regions.size(); ++r_i) {
    const double end = run_start + regions[r_i].length;
    if (roles[r_i] != kErddruckbildOwn) {
      // Neighbouring regions of one run are joined into a single span.
      if (!run_spans.empty() && std::fabs(run_spans.back().second - run_start) < 1e-9)
        run_spans.back().second = end;
      else
        run_spans.emplace_back(run_start, end);
    }
    run_start = end;
  }
  for (size_t r_i = 0; r_i < regions.size(); ++r_i) {
    const Region& g = regions[r_i];
    const double zp = list[0].z_oben + g.pos;
    bool near = roles[r_i] == kErddruckbildRunOther;
    for (double q : labelled)
      if (Round_Value(zp - q, 1) == 0) near = true;
    // A peak beside a value that reads the same (a region of nothing just
    // above the foot, "0.0" over the foot's "0.0") tells nothing more.
    if (!near && Repeated(zp, g.peak)) near = true;
    if (!near) {
      // Where the value goes: beside its level when that is free, on the
      // level's other side while that stays inside the frame, else clear
      // above the values in its way, but never above the frame's top (the
      // diagram's symbol and the text above): then it is left out.
      bool placed = true;
      double y = zp;
      int vcode = 0;
      const bool at_top = g.pos == 0;
      const double top = list[0].z_oben;
      if (!at_top && o->Richtung == 2 && zp - off - ht < top) {
        // A peak just below the top: standing on it, its value would reach
        // into the diagram's symbol above the top. It hangs below the peak,
        // and below the top's own value.
        const bool top_labelled = Near_Any(labelled, top, 1e-9);
        y = std::max(zp + off, top_labelled ? top + 2 * off + ht : top);
      } else {
        const double dy = (o->Richtung == 2) == at_top ? off : -off;
        vcode = at_top ? 0 : 2;
        // The span of the value if it were written on the level's other side, needed to check that
        // it stays inside the frame.
        const auto [lo, hi] = Span(zp - dy, 2 - vcode);
        if (Free(zp + dy, vcode)) {
          y = zp + dy;
        } else if (Free(zp - dy, 2 - vcode) && lo >= list[0].z_oben && hi <= list[n - 1].z_unten) {
          y = zp - dy;
          vcode = 2 - vcode;
        } else if (o->Richtung == 2) {
          y = zp;
          // Climbs to the upper edge of each value in the way until the place is free. Every step
          // moves y upwards, so the loop ends.
          while (!Free(y - off, 2))
            for (const auto& w : written)
              if (y - off - ht < w.second - 1e-9 && w.first < y - off - 1e-9) y = w.first;
          y -= off;
          vcode = 2;
          placed = y - ht >= std::max(top, o->z_Oben) - 1e-9;
        } else {
          vcode = -1;  // the level's line without its value
        }
      }
      if (placed) {
        line_to_strip(zp, g.peak);
        labels.push_back(zp);
        if (vcode >= 0) label(y, vcode, g.peak);
      }
    }
    if (sign_symbols && roles[r_i] == kErddruckbildOwn) Draw_Sign_Circle(g, start);
    // Moves on even when the region got neither label nor circle, or the later circles would sit
    // at wrong depths.
    start += g.length;
  }
  Label_Bends(labels);
}

void Verlauf_Zeichnung::Draw_Sign_Circle(const Region& g, double start) const {
  if (sign_symbols != 2) OliPlot_Colour_Cmd_61(), OliPlot_Colour_Cmd_59();
  const double zm = start + g.length / 2;
  double q = 0;
  for (int k = 0; k < n; ++k) {
    double t1, b1;
    Drawn_Pair(list[k], art, &t1, &b1);
    if (t1 == no_value || b1 == no_value) continue;
    // Half-open, so a depth on the boundary between two segments is counted in one of them only.
    if (list[k].z_oben <= zm && zm < list[k].z_unten)
      q += Interpolate(list[k].z_oben, list[k].z_unten, t1, b1, zm);
  }
  q *= f;
  if (side == 0) q = -q;
  // The text height as a length across: ht is in depth units, and u / v turns it into value units.
  const double rc = u * ht / v;
  // A curve narrower than the radius at the middle of the region gets no circle.
  if (std::fabs(q) > rc) {
    OliPlot_Begin_Group();
    OliPlot_Set_Hatch(0);
    // Round on paper although the two scales differ: the radius is r_c
    // in value units across and r_c·v/u in depth units down.
    double cx[33], cy[33];
    for (int k = 0; k <= 32; ++k) {
      cx[k] = x0 + q / 2 + rc * std::cos(k * 360.0 / 32 * kGrad);
      cy[k] = zm + rc * v / u * std::sin(k * 360.0 / 32 * kGrad);
    }
    OliPlot_Filled_Round_Circle(x0 + q / 2, zm, 2 * rc);
    OliPlot_Polyline(-33, cx, cy);
    OliPlot_Text_Aligned(x0 + q / 2, zm, g.peak > 0 ? "+" : "-");
    OliPlot_End_Group();
  }
  if (sign_symbols != 2) OliPlot_Colour_Cmd_60();
}

void Verlauf_Zeichnung::Label_Bends(std::vector<double>& labels) const {
  // A third of the bends, rounded, and no more than three below: one bend gives 0, two give 1, six
  // give 2.
  const int m = static_cast<int>(std::lround(0.33 * bends.size()));
  if (m <= 0) return;
  std::vector<double> changes;
  for (const Bend& b : bends) changes.push_back(b.change);
  std::vector<int> order(bends.size());
  Sort_Index_By_Values(static_cast<int>(bends.size()), changes.data(), order.data(), 0);
  int done = 0;
  for (int k : order) {
    // Stopping at the first small change relies on the order running from the strongest bend
    // downwards.
    if (done >= std::min(m, 3) || bends[k].change < 0.5) break;
    const double zk = bends[k].z;
    if (zk < labels.front() + 2 * ht + 2 * off) continue;
    if (std::any_of(run_spans.begin(), run_spans.end(),
                    [zk](const auto& r) { return zk >= r.first - 1e-9 && zk <= r.second + 1e-9; }))
      continue;
    if (Near_Any(labels, zk, 2 * off + ht) || !Free(zk - off, r2)) continue;
    label(zk - off, r2, bends[k].value);
    line_to_strip(zk, bends[k].value);
    labels.push_back(zk);
    ++done;
  }
}

}  // namespace

void Draw_Erddruck_Verlauf(const Erddruck_Ausgabe* diagram, int n, const Erddruck_Ordinate* list,
                           double f, int decimals, int hatch1, int hatch2, int sign_symbols,
                           double no_value, int art, int second_outline, int side, double x0,
                           double a, double w, double ht, double u, double v,
                           const Erddruck_Bild_Optionen* o) {
  // The labels divide by the factor, so it must be above 0 after rounding to three places. A
  // factor of 0.0004 draws nothing.
  if (n < 1 || !list || !(Round_Value(f, 3) > 0)) return;
  Verlauf_Zeichnung z{n, list, f, sign_symbols, no_value, art, second_outline, side, x0, a, w, ht, u, v, o};
  z.Set_Constants(decimals);
  z.Set_Measure(diagram, decimals);
  z.Set_Colours_And_Hatches(diagram, hatch1, hatch2);
  for (int i = 0; i < n; ++i) {
    Drawn c{};
    bool valued = false;
    if (!z.Window_Segment(list[i], &c, &valued)) continue;
    if (!valued) {
      // prev stays as it was, so the next segment with a value is joined to the last one across
      // the arrows.
      z.Draw_Arrow_Column(c);
      continue;
    }
    z.Track_Regions(i, c);
    z.Draw_Polygons(list[i], c);
    z.Draw_Top_Line_And_Arrows(c);
    if (!z.chain_labels)
      z.Label_Segment_Ends(c);
    else
      z.Label_Chain(i, c);
    if (z.have_prev) z.Connect_Previous(c);
    // Updated only after labelling and connecting, since both compare this segment with the one
    // before it.
    z.prev = c;
    z.have_prev = true;
    z.any_drawn = true;
  }
  if (!z.have_prev) return;
  z.Draw_Bottom_Line();
  // Comes last because it needs all regions and bends, and must place its values around those
  // already written.
  if (z.chain_labels) z.Label_Peaks_And_Signs();
}
