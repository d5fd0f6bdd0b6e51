/*
 * Writes the result-list sections on the extreme values along the pile: bending, crack, stress,
 * buckling, shear with torsion, and bedding reactions with the earth-resistance check. A section
 * takes the envelope node of its verification kind, a matrix of points by components, and turns it
 * into diagrams, a table and a conclusion. The conclusions pass the governing reinforcement on
 * through Pfh_Ausgabestand, so the order of calls matters: bending sets the reference from which
 * shear computes the torsion share, and crack and stress subtract that share. Resultants are
 * gathered from the single collectives instead of the envelope.
 */
#include "pfahl1/pfh_extrem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geotech/erddruckbild.h"
#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwid.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_nachweise.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfh_oli_internal.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

// Scale and height of the system drawing. Pfh_Grafikhoehe reads it so that the diagrams can stand
// beside the drawing at the same scale.
Pfh_Systemgrafik_Masse g_masse;
// Envelope nodes (by their data) whose component 88 this run has reduced.
std::vector<const double*> g_reduziert;
// The registration happens during static initialisation and puts both file-wide variables under
// the program's state reset. The constant itself carries no information.
const int kPfhExtremRegistered = Register_State_Reset([] {
  g_masse = Pfh_Systemgrafik_Masse{};
  g_reduziert.clear();
});

// Scale denominators by scale_index, 0 to 16. A length in m times 100 divided by the denominator
// gives cm on paper: 12 m at index 3 (1:50) is 24 cm.
constexpr double kMassstaebe[17] = {5, 10, 25, 50, 75, 100, 125, 150, 175, 200, 250, 300, 350, 400, 500, 750, 1000};
constexpr const char* kPfhExtremMarke = "ê";
constexpr int kZusammenfassungListe = 3;

// The envelope node of a kind: {data, points, components, stride} and the
// abscissae (extra row 0) when the node has them.
struct Knoten {
  // Rows are points and columns are components. The data is the run's own array and not a copy, so
  // a write through it (see Rahmen) changes what later sections read.
  ResultMatrix m{};
  double* extra = nullptr;
  int extra_count = 0;
  bool found = false;
  // A component the node does not hold has no value (a table shows dashes).
  bool Has(int c) const { return found && c >= 0 && c < m.columns; }
  // The values of a point lie together, and consecutive points are stride doubles apart: with a
  // stride of 110, component 7 of point 2 is data[227]. Checking Has first keeps a component
  // beyond the node's columns from reading into the next point.
  double At(int p, int c) const { return Has(c) ? m.data[c + static_cast<long>(p) * m.stride] : kOliDashes; }
};

// A node counts as found when the access function is set, reports success and delivers data.
// Callers test found and do not have to look at the pointer again.
Knoten Envelope(int kind) {
  Knoten k;
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  k.found = a.matrix && a.matrix(kind, 1, &k.m, &k.extra, &k.extra_count) && k.m.data;
  return k;
}

// Level z on the pile axis of every point.
std::vector<double> Hoehen(const Knoten& k) {
  // A node without abscissae gives abscissa 0, and so the same level, for every point. The result
  // has one entry per row, so it can be indexed with the point numbers of the node.
  std::vector<double> z;
  for (int p = 0; p < k.m.rows; ++p) z.push_back(Get_Pfahlachse_Hoehe(k.extra && k.extra_count > 0 ? k.extra[p] : 0.0));
  return z;
}

// The largest value of a component over all points. A missing component or a node without points
// gives -1e100, which every "greater than" test of the callers treats as no requirement.
double Groesster(const Knoten& k, int c) {
  double v = -1e100;
  if (!k.Has(c)) return v;
  for (int p = 0; p < k.m.rows; ++p) v = std::max(v, k.At(p, c));
  return v;
}

}  // namespace

// Keeps a copy of the drawing's measures until the next call or a reset, so it has to run before
// the sections that ask Pfh_Grafikhoehe for their height.
void Set_Systemgrafik_Masse(const Pfh_Systemgrafik_Masse& m) {
  (void)kPfhExtremRegistered;
  g_masse = m;
}
const Pfh_Systemgrafik_Masse& Get_Systemgrafik_Masse() { return g_masse; }
void Reset_Systemgrafik_Masse() { g_masse = Pfh_Systemgrafik_Masse{}; }
// Has to run whenever the envelopes are computed anew. The list remembers addresses, so a new
// array placed at an old address would otherwise pass as already reduced and keep the torsion
// share in its component 88.
void Reset_Pfh_Extrem_Lauf() { g_reduziert.clear(); }

// Height in cm of the diagrams. A height given by the user is returned as it is; an automatic one
// follows the system drawing and is then multiplied by the user's factor.
double Pfh_Grafikhoehe() {
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* p = Current_Pfahl();
  if (!q->graphics_height_auto) return q->graphics_height;
  // Three cases: a negative index means no drawing, 0 to 16 selects a denominator of kMassstaebe,
  // and a larger index takes the height stored with the drawing.
  const int k = g_masse.scale_index;
  double h;
  if (k < 0) {
    // No system drawing in this list: the pile's length at 1:100, within 4 to 7.5 cm.
    h = std::clamp((p->foot[2] - p->head[2]) * 100 / 100.0, 4.0, 7.5);
  } else if (k <= 16) {
    // No limits apply here, unlike in the case without a drawing: the diagram has to match the
    // drawn pile even when it gets long.
    h = (p->foot[2] - p->head[2]) * 100 / kMassstaebe[k];
  } else {
    h = g_masse.height;
  }
  // The factor comes after the clamping, so the result may leave the range of 4 to 7.5 cm: a 12 m
  // pile without a drawing gives 7.5 cm, and with a factor of 1.2 it gives 9 cm.
  return h * q->graphics_height_factor;
}

// Each output pointer may be null. The clamped height and the unclamped one come from the same
// call, so a caller can choose between them without a second computation.
void Pfh_Diagrammhoehe(double* clamped, double* height, double* z_head, double* z_foot) {
  const double h = Pfh_Grafikhoehe();
  if (height) *height = h;
  if (clamped) *clamped = std::clamp(h, 4.0, 7.5);
  if (z_head) *z_head = Current_Pfahl()->head[2];
  if (z_foot) *z_foot = Current_Pfahl()->foot[2];
}

// Smallest and largest resultant of components a and b at each point over the n collectives. The
// envelope cannot supply them, because its component extremes may stem from different collectives:
// (3, 0) and (0, 4) have the resultants 3 and 4, while the component maxima would combine to 5.
// The angle belongs to the largest resultant.
void Calc_Resultant_Extremes(int kind, int n, int a, int b, std::vector<double>* smallest,
                             std::vector<double>* largest, std::vector<double>* angle) {
  const Knoten k = Envelope(kind);
  const int points = k.found ? k.m.rows : 0;
  // The start values survive where no collective contributes: the smallest stays at 1e100 and the
  // largest at 0. Without an envelope all the vectors are empty.
  smallest->assign(static_cast<size_t>(points), 1e100);
  largest->assign(static_cast<size_t>(points), 0.0);
  if (angle) angle->assign(static_cast<size_t>(points), 0.0);
  const Pfh_Ergebnis_Zugriff& access = Get_Pfh_Ergebnis_Zugriff();
  for (int i = 0; i < n && access.lk_matrix; ++i) {
    ResultMatrix m{};
    // The first collective that cannot be read ends the loop, so the results then cover the
    // collectives before it.
    if (!access.lk_matrix(kind, 1, i, &m, nullptr, nullptr) || !m.data) break;
    for (int p = 0; p < points && p < m.rows; ++p) {
      const double x = m.data[a + static_cast<long>(p) * m.stride], y = m.data[b + static_cast<long>(p) * m.stride];
      const double r = std::sqrt(x * x + y * y);
      if (r < (*smallest)[p]) (*smallest)[p] = r;
      if (r > (*largest)[p]) {
        (*largest)[p] = r;
        // A y component that rounds to zero at five places gives the angle 0, also for a negative
        // x. Otherwise atan2 would jump between +π and -π with the sign of a mere round-off in y.
        if (angle) (*angle)[p] = Round_Value(std::fabs(y), 5) == 0 ? 0.0 : std::atan2(y, x);
      }
    }
  }
}

// Prints the columns over the points of the envelope. Returns 0 when printed or switched off by
// the user, and 1 when the node does not exist.
int Print_Extreme_Table(FILE* file, int kind, std::vector<Pfh_Extrem_Spalte> columns) {
  if (!Current_PfhParam()->print_extreme_tables) return 0;
  const Knoten k = Envelope(kind);
  if (!k.found) return 1;
  Oli_Table_Builder t(k.m.rows);
  for (Pfh_Extrem_Spalte& s : columns) {
    // A column with a component number is filled from the envelope and scaled by its factor. One
    // with -1 brings its own values, such as levels or resultants, which are printed without the
    // factor.
    if (s.component >= 0) {
      s.values.clear();
      for (int p = 0; p < k.m.rows; ++p) s.values.push_back(k.At(p, s.component) * s.factor);
    }
    Oli_Table_Column& c = t.Number(s.symbol, s.unit.c_str(), s.width, s.decimals, s.values);
    Oli_Table_Builder::Set_Title(c, s.title.c_str());
    c.mark_spec = s.mark;
  }
  // The altered flags hold for the table alone. Afterwards 896 is set as a fixed value; the flags
  // from before the call are not read back.
  OLI_setFlags(file, 640);
  t.Print(file, 0x30);
  OLI_setFlags(file, 896);
  return 0;
}

namespace {

// |a| >= |b|, magnitudes that differ only by the rounding of the results
// counting as equal: M_x = -M_y of a pile loaded in both directions are one
// magnitude, and the later source must win at every point, not the one
// whose last digit happens to be larger (the curve's sign would flip from
// point to point).
bool Pfh_Extrem_Not_Smaller(double a, double b) {
  // The tolerance is relative, a billionth of the larger magnitude. For a = 100 and b =
  // -100.00000001 the difference is 1e-8 and the tolerance 1e-7, so a counts as not smaller
  // although its magnitude is.
  const double ma = std::fabs(a), mb = std::fabs(b);
  return ma >= mb - 1e-9 * std::max(ma, mb);
}

}  // namespace

// Reduces up to four components and four extra vectors to an upper and a lower curve. For the
// components "upper" means the largest magnitude with its sign and "lower" the smallest: N between
// -500 and 200 gives upper -500 and lower 200. Without a source both curves stay empty, and with a
// single source only the lower one does.
Extrem_Werte Build_Extreme_Diagram(ExtremDiagramm* d, const double* data, int points, int components, int stride) {
  Extrem_Werte w;
  int sources = 0, component_sources = 0;
  for (int i = 0; i < 4; ++i) {
    // An index outside the node is set to -1 in the caller's diagram, which means unused. The
    // source function below can therefore read without checking the range.
    if (d->component[i] < -1 || d->component[i] >= components) d->component[i] = -1;
    if (d->partner[i] < -1 || d->partner[i] >= components) d->partner[i] = -1;
    if (d->component[i] >= 0) ++component_sources;
    if (d->extra[i]) ++sources;
  }
  sources += component_sources;
  if (sources == 0) return w;
  // With a partner the value is the resultant of both components, signed like the one of larger
  // magnitude: 3 and -4 give -5. If the magnitudes are equal, the partner's sign decides.
  auto source = [&](int i, int p) {
    const double a = data[d->component[i] + static_cast<long>(p) * stride] * d->factor;
    if (d->partner[i] < 0) return a;
    const double b = data[d->partner[i] + static_cast<long>(p) * stride] * d->factor;
    const double m = std::sqrt(a * a + b * b);
    return (std::fabs(a) > std::fabs(b) ? a : b) < 0 ? -m : m;
  };
  for (int p = 0; p < points; ++p) {
    double up = 0.0, low = 1e100;
    // The first source sets both bounds whatever its value. The start values of 0 and 1e100 would
    // otherwise take part in the comparison of magnitudes.
    bool first = true;
    for (int i = 0; i < 4; ++i) {
      if (d->component[i] < 0) continue;
      const double v = source(i, p);
      if (first || Pfh_Extrem_Not_Smaller(v, up)) up = v;
      double vl = v;
      if (i == 0 && std::fabs(vl) > 1e100) vl = 1e100;
      if (first || Pfh_Extrem_Not_Smaller(low, vl)) low = vl;
      first = false;
    }
    // The extra vectors are compared as signed numbers, not by magnitude. If they are the only
    // source, upper starts from 0 and lower from 1e100, which suits resultants and utilisations
    // because these are not negative.
    for (int i = 0; i < 4; ++i) {
      if (!d->extra[i]) continue;
      up = std::max(up, d->extra[i][p]);
      low = std::min(low, d->extra[i][p]);
    }
    // The marker is compared exactly, so it must reach this point unchanged by rounding. It
    // becomes -1e100, the value Draw_Extreme_Diagrams declares as "no value", and the caller
    // learns of it through the flag.
    if (up == d->marker) {
      w.marked = true;
      up = -1e100;
    }
    w.upper.push_back(up);
    if (sources > 1) w.lower.push_back(low);
  }
  return w;
}

// Draws n diagrams side by side over the pile's length. Returns 1 when the envelope does not
// exist, else 0. The curves are built even when graphics are switched off or there is no file,
// because the marked result decides the wording of the caller's conclusion.
int Draw_Extreme_Diagrams(FILE* file, int kind, int n, ExtremDiagramm* d, double width, int* marked) {
  if (marked) *marked = 0;
  const Knoten k = Envelope(kind);
  if (!k.found) return 1;
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* pile = Current_Pfahl();
  const std::vector<double> z = Hoehen(k);
  std::vector<Erddruck_Ausgabe> diagrams;
  for (int i = 0; i < n; ++i) {
    const Extrem_Werte w = Build_Extreme_Diagram(&d[i], k.m.data, k.m.rows, k.m.columns, k.m.stride);
    if (w.upper.empty()) continue;
    // A quantity that is zero along the whole pile (no steel needed) would
    // be an empty frame; its table column says so.
    const auto zero = [](double v) { return std::fabs(v) <= 1e-9; };
    // An empty lower curve passes this test as zero. A marked point holds -1e100 and is therefore
    // not zero, so a diagram with a failed point is not skipped and its mark is reported.
    if (std::all_of(w.upper.begin(), w.upper.end(), zero) && std::all_of(w.lower.begin(), w.lower.end(), zero))
      continue;
    if (w.marked && marked) *marked = 1;
    // The points bound the segments: five points give four segments, and each takes the values at
    // its upper and lower end. Two points at the same level form a segment without height, which
    // shows as a jump in the curve.
    const int segments = std::max(k.m.rows - 1, 0);
    const bool several = !w.lower.empty();
    // One distribution: the upper values as its ordinates, the lower ones
    // as its second outline; option 4 chooses the curve kind (3 or 5 with
    // the chained labels and sign regions of internal forces, 0 for
    // reinforcement) and, with options 1 to 3, is handed to the drawer as
    // decimals, hatches and sign symbols.
    Erddruck_Ausgabe e;
    Init_Erddruck_Ausgabe(&e, segments, 0);
    e.Kein_Wert = -1e100;
    e.Art = d[i].options[3] ? (several ? 5 : 3) : 0;
    e.Mit_Zweitem_Verlauf = several ? 1 : 0;
    e.Stellen_1 = d[i].options[0];
    e.Schraffur_1 = d[i].options[1];
    e.Schraffur_2 = d[i].options[2];
    e.Vorzeichen_Symbole = d[i].options[3];
    std::snprintf(e.Symbol_1, sizeof e.Symbol_1, "%s", d[i].symbol.c_str());
    std::snprintf(e.Index_1, sizeof e.Index_1, "%s", d[i].subscript.c_str());
    for (int s = 0; s < segments; ++s) {
      Erddruck_Ordinate& o = e.Verlauf_1[s];
      o.z_oben = z[s];
      o.z_unten = z[s + 1];
      o.eh_oben = w.upper[s];
      o.eh_unten = w.upper[s + 1];
      if (several) {
        o.ev_oben = w.lower[s];
        o.ev_unten = w.lower[s + 1];
      }
    }
    diagrams.push_back(e);
  }
  if (q->print_extreme_graphics && !diagrams.empty() && file) {
    Erddruck_Bild_Optionen o;
    Init_Erddruck_Bild_Optionen(&o);
    o.z_Oben = pile->head[2];
    o.z_Unten = pile->foot[2];
    o.Hoehe = Pfh_Grafikhoehe();
    // The width passed in includes the margins, and the drawer expects the width without them.
    o.Breite = width - o.Rand_Links - o.Rand_Rechts;
    // The diagrams side by side hold quantities of different units (N in kN
    // beside the steel in cm², the utilisation beside the stress): each gets
    // the same width on its own scale, not a share of one common scale that
    // squeezed a small quantity into its frame's edge.
    o.Gleicher_Umfang = 1;
    if (o.Breite <= 0) o.Hoehe = std::clamp(o.Hoehe, 4.0, 7.5);
    // The diagrams stand side by side by their extents, shrunk to the
    // width as far as needed; only a set that still does not fit takes the
    // fixed distances (five of them at 5 cm each would leave an A4 page).
    Fill_Erddruck_System(q, Current_Pfahl_Boden());
    // A positive result means that the set did not fit. The second call then repeats the drawing
    // with the fixed distances.
    if (Draw_Erddruck_Bild(file, o, Erdwiderstand_System(), static_cast<int>(diagrams.size()), diagrams.data()) > 0) {
      o.Kompakt = 0;
      Draw_Erddruck_Bild(file, o, Erdwiderstand_System(), static_cast<int>(diagrams.size()), diagrams.data());
    }
    Oli_Advance_Lines(file, -1);
  }
  // Init_Erddruck_Ausgabe is paired with this call. The loop's local copy is not released there,
  // since the vector's element stands for it until both drawing attempts are done.
  for (Erddruck_Ausgabe& e : diagrams) Free_Erddruck_Ausgabe(&e);
  return 0;
}

int Draw_Three_Extreme_Diagrams(FILE* file, int kind, ExtremDiagramm d[3], double width, int* marked) {
  return Draw_Extreme_Diagrams(file, kind, 3, d, width, marked);
}

namespace {

// Frame steps 1, 2 and 4 to 7: heading, resultant moments, diagrams and
// table; returns the envelope node (not found: nothing more to write).
struct Abschnitt_Rahmen {
  Knoten k;
  int marked = 0;
};

// The force columns of a section's table: the widths of N and of the
// moments, whether N marks its extremes, and whether a steel profile in the
// spatial model shows M_x and M_y instead of the resultant.
struct Rahmen_Spalten {
  int n_width, m_width;
  bool n_marks, steel_moments;
};

// The common part of the bending, crack, stress and buckling sections. The caller prepares the
// diagrams from d[2] on; d[0] and d[1] have to exist and are filled here with N and M. The tail
// columns follow the force columns in the table. The returned node shares its data with the run,
// so the conclusions work on the reduced component 88.
Abschnitt_Rahmen Rahmen(FILE* file, int level, const char* heading, int kind, int n, ExtremDiagramm* d, int count,
                        double max_width, const Rahmen_Spalten& sp, const std::vector<Pfh_Extrem_Spalte>& tail,
                        bool three, bool reduce_88) {
  Abschnitt_Rahmen r;
  const bool spatial = Current_PfhParam()->spatial != 0;
  const bool steel = Current_Pfahl()->steel_profile != 0;
  OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 1.0));
  Oli_Print_Heading(file, level, "%s", heading);
  r.k = Envelope(kind);
  // The data address identifies the node. Printing a section twice must not subtract the torsion
  // share twice: an addition of 5 cm² with a share of 2 cm² is 3 cm², and a second pass would make
  // it 1 cm².
  const bool done = std::find(g_reduziert.begin(), g_reduziert.end(), r.k.m.data) != g_reduziert.end();
  if (reduce_88 && r.k.found && r.k.m.columns > 88 && !done) {
    g_reduziert.push_back(r.k.m.data);
    // The share is set by Print_Extrem_Schub. If that runs later, 0 is subtracted here and the
    // node is still remembered as reduced, so the share is not taken off afterwards.
    const double torsion = Get_Pfh_Ausgabestand().Asl_Torsion;
    for (int p = 0; p < r.k.m.rows; ++p) {
      double& v = r.k.m.data[88 + static_cast<long>(p) * r.k.m.stride];
      // A point where the check failed (its required reinforcement a
      // negative code) keeps the diagram's marker: the section must not
      // report an increase there as if the check had held.
      const bool failed = r.k.Has(84) && r.k.At(p, 84) < -0.1;
      // The -1 is the marker of Bewehrungsdiagramm, so the failure shows up as marked. Elsewhere
      // the result cannot become negative: an addition of 1.5 cm² less a share of 2 cm² is 0.
      v = failed ? -1.0 : std::clamp(v - torsion, 0.0, 1e100);
    }
  }
  std::vector<double> mmin, mmax;
  Calc_Resultant_Extremes(kind, n, 11, 12, &mmin, &mmax, nullptr);
  // For the internal forces the envelope holds the minimum at a component number and the maximum
  // 42 places further: N at 7 and 49, M at 12 and 54.
  d[0].component[0] = 7;
  d[0].component[1] = 49;
  d[0].symbol = "extr N";
  d[1].symbol = "extr M";
  if (spatial) {
    d[1].subscript = "res";
    // The diagram borrows the local vectors. They live until this function returns, so the caller
    // must not draw d again afterwards.
    d[1].extra[0] = mmin.data();
    d[1].extra[1] = mmax.data();
  } else {
    d[1].component[0] = 12;
    d[1].component[1] = 54;
  }
  const double width = std::min(Oli_Get_Page_Width(), max_width);
  if (three)
    Draw_Three_Extreme_Diagrams(file, kind, d, width, &r.marked);
  else
    Draw_Extreme_Diagrams(file, kind, count, d, width, &r.marked);
  std::vector<Pfh_Extrem_Spalte> cols;
  // The entries of a column are title, symbol, unit, width, decimals, component, mark and its own
  // values. A mark of -1 goes with a minimum, 1 with a maximum, and 0 leaves the column unmarked.
  cols.push_back({" ", "z", "m", 5, 2, -1, 0, Hoehen(r.k)});
  const int w = sp.m_width;
  cols.push_back({"N", "Min", "kN", sp.n_width, 2, 7, sp.n_marks ? -1 : 0, {}});
  cols.push_back({"=", "Max", "kN", sp.n_width, 2, 49, sp.n_marks ? 1 : 0, {}});
  // A steel profile in the spatial model shows M_x and M_y separately where the section asks for
  // it; otherwise the resultant appears. The diagram above keeps the resultant in either case.
  if (spatial && !(steel && sp.steel_moments)) {
    cols.push_back({"M╬\\res╬r", "Min", "kNm", w, 2, -1, -1, mmin});
    cols.push_back({"=", "Max", "kNm", w, 2, -1, 1, mmax});
  } else if (spatial) {
    cols.push_back({"M╬\\x╬r", "Min", "kNm", w, 2, 11, -1, {}});
    cols.push_back({"=", "Max", "kNm", w, 2, 53, 1, {}});
    cols.push_back({"M╬\\y╬r", "Min", "kNm", w, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", w, 2, 54, 1, {}});
  } else {
    cols.push_back({"M", "Min", "kNm", w, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", w, 2, 54, 1, {}});
  }
  cols.insert(cols.end(), tail.begin(), tail.end());
  Print_Extreme_Table(file, kind, cols);
  return r;
}

// The flagged line of a check that is not possible everywhere, and its
// sentence in the list of failures.
void Nicht_Moeglich(FILE* file, const char* name, const char* message) {
  Oli_Print_Text_Flagged(file, Vuk_Format("╬b%s %s nicht in allen Bemessungspunkten möglich", kPfhExtremMarke, name).c_str(), 0);
  // Without a file the failure is not filed either, so a run that prints nothing leaves no message
  // from here.
  if (file) Oli_Add_Message(pfh_internal::kFehlerListe, "%s", message);
}

// The largest initial reinforcement plus ΔA at one point. The design's
// requirement, from which a check starts at each point, varies along the
// pile: the first point's plus the largest ΔA found elsewhere would be a
// requirement of no point (a pile pulled at its head and needing only the
// restraint minimum near its foot). With one initial reinforcement along
// the pile it is that plus the largest ΔA.
double Groesste_Gesamtbewehrung(const Knoten& k) {
  // Worked case: initial 20 cm² with no addition at the head, and initial 8 cm² with 5 cm² more
  // near the foot. The points need 20 and 13 cm², so the result is 20 and not 20 + 5 = 25. A node
  // without component 91 counts as having no initial reinforcement.
  double v = -1e100;
  for (int p = 0; p < k.m.rows; ++p) v = std::max(v, (k.Has(91) ? k.At(p, 91) : 0.0) + k.At(p, 88));
  return k.m.rows > 0 ? v : 0.0;
}

// "Additional reinforcement" of the crack, stress and buckling sections:
// raises erf_Asl to the largest initial reinforcement plus ΔA of a point.
void Zusatz_Text(FILE* file, const Abschnitt_Rahmen& r, const char* name, const char* genitive) {
  Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  const double dA = Groesster(r.k, 88);
  // Below this limit the addition would be printed as 0.00 cm², so it counts as none.
  if (dA > 0.005) {
    const double gesamt = Groesste_Gesamtbewehrung(r.k);
    // The state is only ever raised. Area, ratio and origin change together, so the origin named
    // in the list belongs to the area shown.
    if (gesamt > s.erf_Asl) {
      s.erf_Asl = gesamt;
      s.erf_rho_l = Groesster(r.k, 87);
      std::snprintf(s.Asl_Herkunft, sizeof s.Asl_Herkunft, "%s", name);
    }
    // The sentence names the largest addition found along the pile. The point it belongs to need
    // not be the one that governs the total stored above.
    Oli_Print_Text(file, "%s Für den %s ist eine ╬bzusätzliche Bewehrung von úA╬\\sl╬r╬b = %.2f cm²╬r erforderlich.",
                   kPfhExtremMarke, genitive, dA);
  } else {
    Oli_Print_Text(file, "%s Für den %s ist ╬bkeine zusätzliche Bewehrung╬r erforderlich.", kPfhExtremMarke, genitive);
  }
}

// The buckling check's need, when it asks for no addition: the
// reinforcement iteration raises the reinforcement the check starts from
// until the check holds, so that need lies in the initial reinforcement,
// which may exceed the bending design's.
void Knick_Anfangsbewehrung(const Abschnitt_Rahmen& r) {
  Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  const double gesamt = Groesste_Gesamtbewehrung(r.k);
  // Compared at the two decimals of the list: a need of 24.003 against 24.00 cm² changes nothing,
  // so the origin does not switch for a difference nobody can see.
  if (Round_Value(gesamt - s.erf_Asl, 2) <= 0) return;
  s.erf_Asl = gesamt;
  s.erf_rho_l = Groesster(r.k, 87);
  std::snprintf(s.Asl_Herkunft, sizeof s.Asl_Herkunft, "%s", "Knicknachweis");
}

// Crack and stress sections' conclusion.
void Zusatzbewehrung(FILE* file, const Abschnitt_Rahmen& r, const char* name, const char* genitive,
                     const char* message) {
  // A failed point replaces the sentence on additional reinforcement and leaves the governing
  // values unchanged. Without a node only the spacing is written.
  if (r.marked)
    Nicht_Moeglich(file, name, message);
  else if (r.k.found)
    Zusatz_Text(file, r, name, genitive);
  Oli_Advance_Lines(file, 0.5);
}

// A diagram of one component in the style of reinforcement. The marker -1 is the value left where
// a check failed, and option 3 set to 0 makes Draw_Extreme_Diagrams choose the curve kind without
// sign symbols.
ExtremDiagramm Bewehrungsdiagramm(const char* symbol, const char* subscript, int component) {
  ExtremDiagramm d;
  d.symbol = symbol;
  d.subscript = subscript;
  d.component[0] = component;
  d.options[1] = 19;
  d.options[3] = 0;
  d.marker = -1.0;
  return d;
}

}  // namespace

// Writes the bending section and lays the ground for the later ones: it sets Asl_Bezug, adds to
// Asl_Summe and may raise erf_Asl. The two remaining diagrams are left empty here because Rahmen
// fills them.
void Print_Extrem_Biegung(FILE* file, int kind, int n) {
  ExtremDiagramm d[3] = {ExtremDiagramm{}, ExtremDiagramm{}, Bewehrungsdiagramm("erf A", "sl", 95)};
  const std::vector<Pfh_Extrem_Spalte> tail = {{" ", "erf A╬\\sl╬r", "cm²", 7, 2, 95, 1, {}}};
  const Abschnitt_Rahmen r = Rahmen(file, 2, "Extremale Ergebnisse Biegebemessung", kind, n, d, 3,
                                    Oli_Get_Page_Width(), {8, 8, true, true}, tail, true, false);
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  double smallest = 0, largest = 0;
  int count = 0;
  int* points = nullptr;
  // The minimum is fetched without its points. The second call overwrites count and allocates the
  // point list, which every path out of this function has to free.
  if (!a.minimum_points || !a.maximum_points || a.minimum_points(kind, 95, &smallest, &count, nullptr) != 0 ||
      a.maximum_points(kind, 95, &largest, &count, &points) != 0) {
    // The list may still be null at this point, which free accepts.
    std::free(points);
    // The set has collectives but the run left no reinforcement: not designed.
    Nicht_Moeglich(file, "Biegebemessung", "Die Biegebemessung ist nicht in allen Bemessungspunkten möglich.");
    Oli_Advance_Lines(file, 0.5);
    return;
  }
  Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  // The reference is replaced by each call, while the sum accumulates until
  // Reset_Pfh_Ausgabestand. Both are set even when a point failed, since shear and
  // Print_Anfangsbewehrung read them.
  s.Asl_Bezug = largest;
  s.Asl_Summe += largest;
  if (r.marked) {
    Nicht_Moeglich(file, "Biegebemessung", "Die Biegebemessung ist nicht in allen Bemessungspunkten möglich.");
  } else {
    Oli_Advance_Lines(file, 0.5);
    Oli_Print_Text(file, "╬bMaßgebende Bewehrung:");
    // If the extremes agree to three decimals, no single point governs, so no collective is named.
    if (Round_Value(largest - smallest, 3) <= 0) {
      Oli_Advance_Lines(file, 0.3);
      Oli_Print_Text(file, "Die erforderliche Bewehrung ist über den ganzen Pfahl konstant");
    } else {
      const std::vector<double> z = Hoehen(r.k);
      for (int i = 0; i < count && a.with_value; ++i) {
        ResultMatrix row{};
        // The collective's own state holds the required reinforcement under 53, which the envelope
        // holds as a maximum under 95, again 42 places further. The search uses the envelope's
        // value, so it finds the collective that caused it.
        const Lastkollektiv* lk = a.with_value(kind, 1, points[i], 53, largest, &row);
        // Several points may share the maximum. One without a matching collective is passed over,
        // and the first match ends the search.
        if (!lk || !row.data) continue;
        Oli_Advance_Lines(file, 0.3);
        Oli_Print_Text(file, "Aus Lastkollektiv %d an der Stelle z = %.2f m, mit den Schnittgrößen:", lk->head.number,
                       points[i] < static_cast<int>(z.size()) ? z[points[i]] : 0.0);
        Oli_Advance_Lines(file, 0.2);
        if (Current_PfhParam()->spatial)
          Oli_Print_Text(file, "N/M╬\\x╬r/M╬\\y╬r =  %.2f kN / %.2f kNm / %.2f kNm", row.data[7], row.data[11],
                         row.data[12]);
        else
          Oli_Print_Text(file, "N/M =  %.2f kN / %.2f kNm", row.data[7], row.data[12]);
        break;
      }
    }
    Oli_Advance_Lines(file, 0.2);
    Oli_Print_Text(file, "╬bê erf A╬\\sl╬r╬b = %.2f cm² ", largest);
  }
  // Stirrups play no part here; the longitudinal area competes with the base reinforcement, which
  // Reset_Pfh_Ausgabestand entered first, and replaces it only when it is larger.
  if (largest > s.erf_Asl) {
    s.erf_Asl = largest;
    s.erf_rho_l = r.k.found ? Groesster(r.k, 87) : s.erf_rho_l;
    std::snprintf(s.Asl_Herkunft, sizeof s.Asl_Herkunft, "Biegebemessung");
  }
  Oli_Advance_Lines(file, 0.5);
  std::free(points);
}

// What a component means depends on the kind: under 95 this section finds the minimum
// reinforcement, while the stress section finds the smallest steel stress there. Numbers must not
// be carried from one section to another unchecked.
void Print_Extrem_Riss(FILE* file, int kind, int n) {
  ExtremDiagramm d[3] = {ExtremDiagramm{}, ExtremDiagramm{}, Bewehrungsdiagramm("úA", "sl", 88)};
  const std::vector<Pfh_Extrem_Spalte> tail = {{" ", "A╬\\sl,Min╬r", "cm²", 7, 2, 95, 0, {}},
                                               {" ", "erf A╬\\sl╬r", "cm²", 7, 2, 84, 1, {}},
                                               {" ", "úA╬\\sl╬r", "cm²", 7, 2, 88, 1, {}}};
  const Abschnitt_Rahmen r =
      Rahmen(file, 3, "Extremale Ergebnisse Rissnachweis", kind, n, d, 3, 15.0, {8, 8, true, true}, tail, true, true);
  Zusatzbewehrung(file, r, "Rissnachweis", "Rissnachweises", "Der Rissnachweis ist nicht in allen Bemessungspunkten möglich.");
}

// Five diagrams share at most 25 cm. The concrete stress has one source and so a single curve; the
// steel stress has two, 95 and 99, and gets an upper and a lower one.
void Print_Extrem_Spannung(FILE* file, int kind, int n) {
  ExtremDiagramm d[5] = {ExtremDiagramm{}, ExtremDiagramm{}, ExtremDiagramm{}, ExtremDiagramm{},
                         Bewehrungsdiagramm("úA", "sl", 88)};
  d[2].symbol = "min ╠";
  d[2].subscript = "c";
  d[2].component[0] = 98;
  d[3].symbol = "extr ╠";
  d[3].subscript = "s";
  d[3].component[0] = 95;
  d[3].component[1] = 99;
  // N without marks; the four moment columns of a steel profile narrower.
  const Rahmen_Spalten sp{7, Current_Pfahl()->steel_profile && Current_PfhParam()->spatial ? 6 : 7, false, true};
  const std::vector<Pfh_Extrem_Spalte> tail = {{"╠╬\\c╬r", "Min", "MN/m²", 6, 2, 98, 0, {}},
                                               {"╠╬\\s╬r", "Min", "MN/m²", 7, 2, 95, 0, {}},
                                               {"=", "Max", "MN/m²", 7, 2, 99, 0, {}},
                                               {" ", "erf A╬\\sl╬r", "cm²", 6, 2, 84, 1, {}},
                                               {" ", "úA╬\\sl╬r", "cm²", 6, 2, 88, 1, {}}};
  const Abschnitt_Rahmen r =
      Rahmen(file, 3, "Extremale Ergebnisse Spannungsnachweis", kind, n, d, 5, 25.0, sp, tail, false, true);
  Zusatzbewehrung(file, r, "Spannungsnachweis", "Spannungsnachweis",
                  "Der Spannungsnachweis ist nicht in allen Bemessungspunkten möglich.");
}

// Shows how much of the section's stiffness remains, so the smallest ratios are the ones marked.
// Component 88 is not reduced by the torsion share here, unlike in the crack and stress sections.
void Print_Extrem_Knicken(FILE* file, int kind, int n) {
  const bool spatial = Current_PfhParam()->spatial != 0;
  ExtremDiagramm d[5] = {ExtremDiagramm{}, ExtremDiagramm{}, Bewehrungsdiagramm("min Aeff/Ac", "", 99),
                         Bewehrungsdiagramm("min (Ieff/Ic)", "x", spatial ? 100 : 101),
                         Bewehrungsdiagramm("min (Ieff/Ic)", "y", 101)};
  std::vector<Pfh_Extrem_Spalte> tail = {{"A╬\\eff╬r/A╬\\c╬r", "Min", "-", 7, 3, 99, -1, {}}};
  if (spatial) {
    tail.push_back({"I╬\\x,eff╬r/I╬\\x,c╬r", "Min", "-", 9, 3, 100, -1, {}});
    tail.push_back({"I╬\\y,eff╬r/I╬\\y,c╬r", "Min", "-", 9, 3, 101, -1, {}});
  } else {
    tail.push_back({"I╬\\eff╬r/I╬\\c╬r", "Min", "-", 9, 3, 101, -1, {}});
  }
  tail.push_back({" ", "úA╬\\sl╬r", "cm²", 7, 2, 88, 1, {}});
  // The moments as the resultant (spatial) or M (plane), for a steel
  // profile too.
  const Abschnitt_Rahmen r = Rahmen(file, 2, "Extremale Ergebnisse Knicknachweis", kind, n, d, spatial ? 5 : 4,
                                    Oli_Get_Page_Width(), {7, 7, true, false}, tail, false, false);
  if (!r.marked && r.k.found) {
    // The order counts: Zusatz_Text first raises erf_Asl by a needed addition, and the next call
    // then finds the same total and leaves the origin alone.
    Zusatz_Text(file, r, "Knicknachweis", "Knicknachweis");
    Knick_Anfangsbewehrung(r);
  }
  Oli_Advance_Lines(file, 0.5);
}

namespace {

// The running number of a collective within its verification.
int Lk_Position(const Lastkollektiv* lk) {
  // A collective that belongs to a verification is named by its place in that group; one without a
  // verification keeps its own number.
  return lk->verification ? Lastkollektiv_Nummer_In_Gruppe(lk->verification->head.number, lk->head.id)
                          : lk->head.number;
}

// "Aus Lastkollektiv ..." with the internal forces of the collective's state.
void Schnittgroessen(FILE* file, const Lastkollektiv* lk, const ResultMatrix& row, double z) {
  // The row belongs to one collective, so these forces act together. The extremes in the table
  // above may come from different collectives.
  const double* v = row.data;
  Oli_Advance_Lines(file, 0.3);
  Oli_Print_Text(file, "Aus Lastkollektiv %d an der Stelle z = %.2f m, mit den Schnittgrößen:", Lk_Position(lk), z);
  if (Current_PfhParam()->spatial)
    Oli_Print_Text(file,
                   "N = %.2f kN   V╬\\x╬r/V╬\\y╬r = %.2f kN / %.2f kN   M╬\\x╬r/M╬\\y╬r =  %.2f kNm / %.2f kNm",
                   v[7], v[8], v[9], v[11], v[12]);
  else
    Oli_Print_Text(file, "N = %.2f kN   V = %.2f kNm   M = %.2f kNm", v[7], v[8], v[12]);
}

}  // namespace

// Writes the shear section, with torsion where the pile carries it, in three stages: diagrams and
// table, governing stirrups, then the longitudinal steel from bending and torsion. A failure in
// the diagrams or missing stirrup values end it before the shared state changes.
void Print_Extrem_Schub(FILE* file, int kind, int n) {
  const bool spatial = Current_PfhParam()->spatial != 0;
  const bool torsion = Current_Pfahl()->torsion != 0;
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 1.0));
  Oli_Print_Heading(file, 2, "%s",
                    torsion ? "Extremale Ergebnisse Schub- und Torsionsbemessung" : "Extremale Ergebnisse Schubbemessung");
  // The pile's design verifications carry option s2 = 0: the shear design
  // takes z from the bending design, as the design's method text says.
  Oli_Print_Table_Line(file, "Der innere Hebelarm z wird aus der Biegebemessung übernommen.");
  std::vector<double> vmin, vmax;
  Calc_Resultant_Extremes(kind, n, 8, 9, &vmin, &vmax, nullptr);
  ExtremDiagramm v[2] = {ExtremDiagramm{}, Bewehrungsdiagramm("erf a", "sw", 101)};
  v[0].symbol = "extr V";
  if (spatial) {
    v[0].subscript = "res";
    v[0].extra[0] = vmin.data();
    v[0].extra[1] = vmax.data();
  } else {
    v[0].component[0] = 8;
    v[0].component[1] = 50;
  }
  int marked = 0, marked_t = 0;
  Draw_Extreme_Diagrams(file, kind, 2, v, std::min(Oli_Get_Page_Width(), 10.0), &marked);
  if (torsion) {
    ExtremDiagramm t[3] = {ExtremDiagramm{}, Bewehrungsdiagramm("erf a", "sw,T", 103),
                           Bewehrungsdiagramm("erf A", "sl,T", 102)};
    t[0].symbol = "extr T";
    t[0].component[0] = 12;
    t[0].component[1] = 54;
    Draw_Three_Extreme_Diagrams(file, kind, t, std::min(Oli_Get_Page_Width(), 15.0), &marked_t);
  }
  const Knoten k = Envelope(kind);
  std::vector<Pfh_Extrem_Spalte> cols = {{" ", "z", "m", 5, 2, -1, 0, Hoehen(k)}};
  if (spatial) {
    cols.push_back({"V╬\\res╬r", "Min", "kN", 8, 2, -1, -1, vmin});
    cols.push_back({"=", "Max", "kN", 8, 2, -1, 1, vmax});
  } else {
    cols.push_back({"V", "Min", "kN", 8, 2, 8, -1, {}});
    cols.push_back({"=", "Max", "kN", 8, 2, 50, 1, {}});
  }
  if (spatial && torsion) {
    cols.push_back({"T", "Min", "kNm", 7, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", 7, 2, 54, 1, {}});
  }
  if (!torsion) {
    cols.push_back({" ", "erf a╬\\sw╬r", "cm²/m", 7, 2, 101, 1, {}});
  } else {
    cols.push_back({" ", "erf a╬\\sw,V╬r", "cm²/m", 7, 2, 101, 1, {}});
    cols.push_back({" ", "erf a╬\\sw,T╬r", "cm²/m", 7, 2, 103, 1, {}});
    cols.push_back({" ", "erf A╬\\sT╬r", "cm²", 7, 2, 102, 1, {}});
  }
  Print_Extreme_Table(file, kind, cols);
  // Returning here keeps erf_asw and the torsion share as they were, so no later section builds on
  // a design that failed at some point.
  if (marked || marked_t) {
    Oli_Print_Text_Flagged(file, Vuk_Format("╬b%s Schubbemessung nicht in allen Bemessungspunkten möglich", kPfhExtremMarke).c_str(), 0);
    Oli_Advance_Lines(file, 0.5);
    if (file) Oli_Add_Message(pfh_internal::kFehlerListe, "Die Schubbemessung ist nicht in allen Bemessungspunkten möglich.");
    return;
  }
  Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  const std::vector<double> z = Hoehen(k);
  auto level = [&](int p) { return p >= 0 && p < static_cast<int>(z.size()) ? z[static_cast<size_t>(p)] : 0.0; };
  // Stirrups: without the run's stirrup values the shear design was not made.
  if (!k.Has(101) || (torsion && !k.Has(103))) {
    Oli_Print_Text_Flagged(file, Vuk_Format("╬b%s Schubbemessung nicht in allen Bemessungspunkten möglich", kPfhExtremMarke).c_str(), 0);
    Oli_Advance_Lines(file, 0.5);
    if (file) Oli_Add_Message(pfh_internal::kFehlerListe, "Die Schubbemessung ist nicht in allen Bemessungspunkten möglich.");
    return;
  }
  {
    // The second component is added to the first, and -1 stands for none. The extreme is thus
    // sought on the total of shear and torsion at a point, not on two maxima that may lie at
    // different levels.
    const int c2 = torsion ? 103 : -1;
    double low = 0, high = 0, asw_v = 0, asw_t = 0, d1 = 0, d2 = 0;
    int count = 0;
    int* points = nullptr;
    if (a.minimum_points_ex && a.maximum_points_ex &&
        a.minimum_points_ex(kind, 101, c2, &d1, &d2, &low, &count, nullptr) == 0 &&
        a.maximum_points_ex(kind, 101, c2, &asw_v, &asw_t, &high, &count, &points) == 0) {
      const double t = high;
      if (t < 0.01) {
        Oli_Print_Text(file, "╬bê Eine Schubbewehrung ist statisch nicht erforderlich.");
      } else {
        Oli_Advance_Lines(file, 0.5);
        Oli_Print_Text(file, "%s", torsion ? "╬bMaßgebende Querbewehrung:" : "╬bMaßgebende Bewehrung:");
        // The detailed derivation is written only when the total varies along the pile by more
        // than rounding at three decimals.
        if (Round_Value(t - low, 3) > 0) {
          for (int i = 0; i < count && a.with_value; ++i) {
            ResultMatrix row{};
            // The search uses the shear part of the total. Component 59 of the collective
            // corresponds to 101 of the envelope.
            const Lastkollektiv* lk = a.with_value(kind, 1, points[i], 59, asw_v, &row);
            if (!lk || !row.data) continue;
            Schnittgroessen(file, lk, row, level(points[i]));
            Oli_Advance_Lines(file, 0.3);
            Oli_Print_Text(file, "Bemessungswert V╬\\Ed╬r = %.2f kN,  Druckstebenwinkel ░ = %.1f°", row.data[62], row.data[68]);
            Oli_Print_Text(file,
                           "Widerstandswerte  V╬\\Rd,ct╬r/V╬\\Rd,max╬r = %.2f kN / %.2f kN,  Ausnutzungsbereich  AB = %.0f",
                           row.data[63], row.data[64], row.data[65]);
            if (torsion) {
              Oli_Print_Text(file, "ê erf a╬\\sw,V╬r = %.2f cm²/m ", asw_v);
              Oli_Advance_Lines(file, 0.5);
              Oli_Print_Text(file, "Bemessungswert T╬\\Ed╬r = %.2f kN,  Widerstandswert T╬\\Rd,max╬r = %.2f", row.data[66],
                             row.data[67]);
              Oli_Print_Text(file,
                             "Ausnutzung für Querkraft und Torsion U = (T╬\\Ed╬r/T╬\\Rd,max╬r)²+(V╬\\Ed╬r/V╬\\Rd,max╬r)² = %.2f",
                             row.data[69]);
              Oli_Print_Text(file, "ê erf a╬\\sw,T╬r = %.2f cm²/m ", asw_t);
              Oli_Advance_Lines(file, 0.5);
              Oli_Print_Text(file, "Erforderliche Schubbewehrung insgesamt: ╬berf a╬\\sw,tot╬r = %.2f + %.2f = ╬b%.2f cm²/m",
                             asw_v, asw_t, t);
            }
          }
        } else {
          Oli_Advance_Lines(file, 0.3);
          Oli_Print_Text(file, "Die erforderliche Bewehrung ist über den ganzen Pfahl konstant");
        }
        if (!torsion) {
          Oli_Advance_Lines(file, 0.2);
          Oli_Print_Text(file, "╬bê erf a╬\\sw╬r╬b = %.2f cm²/m ", t);
        }
      }
      Oli_Advance_Lines(file, 0.5);
      // The state starts at -1, so a requirement of 0 is recorded as well: the list can then tell
      // "designed, nothing needed" from "not designed".
      if (t > s.erf_asw) {
        s.erf_asw = t;
        std::snprintf(s.Asw_Herkunft, sizeof s.Asw_Herkunft, "Schubbemessung");
      }
    }
    std::free(points);
  }
  if (!torsion) return;
  // Longitudinal reinforcement from bending and torsion.
  double low = 0, high = 0, asl_b = 0, asl_t = 0, d1 = 0, d2 = 0;
  int count = 0;
  int* points = nullptr;
  // The same search as for the stirrups, now on the total of the bending part (95) and the torsion
  // part (102).
  if (a.minimum_points_ex && a.maximum_points_ex && a.minimum_points_ex(kind, 95, 102, &d1, &d2, &low, &count, nullptr) == 0 &&
      a.maximum_points_ex(kind, 95, 102, &asl_b, &asl_t, &high, &count, &points) == 0) {
    const double L = high;
    // The test looks at the torsion part alone. Steel that bending needs anyway does not count as
    // additional.
    if (asl_t < 0.01) {
      Oli_Print_Text(file, "╬bê Eine zusätzliche Längsbewehrung ist statisch nicht erforderlich.");
    } else {
      Oli_Advance_Lines(file, 0.5);
      Oli_Print_Text(file, "╬bMaßgebende Längsbewehrung:");
      if (Round_Value(L - low, 3) > 0) {
        for (int i = 0; i < count && a.with_value; ++i) {
          ResultMatrix row{};
          const Lastkollektiv* lk = a.with_value(kind, 1, points[i], 53, asl_b, &row);
          if (!lk || !row.data) continue;
          Schnittgroessen(file, lk, row, level(points[i]));
          Oli_Print_Text(file, "ê erf A╬\\sl,Bieg╬r = %.2f cm² ", asl_b);
          Oli_Advance_Lines(file, 0.3);
          Oli_Print_Text(file, "Bemessungswert für Torsion T╬\\Ed╬r = %.2f kN, Druckstebenwinkel ░ = %.1f°", row.data[66],
                         row.data[68]);
          Oli_Print_Text(file, "Widerstandswert T╬\\Rd,max╬r = %.2f kN", row.data[67]);
          Oli_Print_Text(file, "ê erf A╬\\sl,T╬r = %.2f cm² ", asl_t);
          Oli_Advance_Lines(file, 0.5);
          Oli_Print_Text(file, "Erforderliche Längsbewhrung insgesamt: ╬berf A╬\\sl,tot╬r = %.2f + %.2f = ╬b%.2f cm²/m",
                         asl_b, asl_t, L);
          break;
        }
      } else {
        Oli_Advance_Lines(file, 0.3);
        Oli_Print_Text(file, "Die erforderliche Bewehrung ist über den ganzen Pfahl konstant");
        Oli_Print_Text(file, "╬bê erf A╬\\sl,tot╬r╬b = %.2f cm² ", L);
      }
    }
    Oli_Advance_Lines(file, 0.5);
    if (L > s.erf_Asl) {
      s.erf_Asl = L;
      // With 20 cm² from bending and a total of 26 cm², the share is 6 cm², which Rahmen later
      // takes off the additions. Bending must have run before: Asl_Bezug would still be -1
      // otherwise, and the share 1 cm² too large.
      s.Asl_Torsion = L - s.Asl_Bezug;
      s.Asl_Summe = L;
      s.erf_rho_l = Groesster(k, 87);
      // The text has 23 characters and the field holds 25 including the terminator. A longer
      // origin would be cut off by snprintf.
      std::snprintf(s.Asl_Herkunft, sizeof s.Asl_Herkunft, "Biege- und Torsionsbem.");
    }
  }
  std::free(points);
}

// Mode 1 writes the displacements, mode 2 the reactions with the check against the earth
// resistance, and another mode reactions and displacements together. The utilisation is computed
// before any printing, so the check can be made without a file.
void Pfh_Write_Bettungsreaktionen(FILE* file, int level, int kind, int count, int mode, const char* suffix) {
  const PfhParam* q = Current_PfhParam();
  if (mode == 2 && q->din1054_edition == 0) return;
  // The list switch chooses what is printed: the check of the earth
  // resistance is made and filed whatever it says.
  if (!q->print_bedding_extremes) {
    if (mode != 2) return;
    // From here on a null file means: compute and file the verdict, but print nothing.
    file = nullptr;
  }
  const Knoten k = Envelope(kind);
  if (!k.found) return;
  bool any = false;
  // If no reaction is above zero at four decimals, the whole section is dropped, including the
  // verdict and the stored utilisation.
  for (int p = 0; p < k.m.rows && !any; ++p)
    for (int c : {33, 34, 75, 76})
      if (k.m.columns > c && Round_Value(k.At(p, c), 4) > 0) any = true;
  if (!any) return;
  const bool spatial = q->spatial != 0;
  const PfahlDaten* pile = Current_Pfahl();
  const bool reactions = mode != 1, displacements = mode != 2;
  const bool shaded = spatial && (pile->shadow_x || pile->shadow_y);
  std::vector<double> smin, smax, angle, umin, umax;
  // The angle of the largest reaction is kept, because the earth resistance below is asked for in
  // that direction.
  Calc_Resultant_Extremes(kind, count, 33, 34, &smin, &smax, &angle);
  Calc_Resultant_Extremes(kind, count, 1, 2, &umin, &umax, nullptr);
  const std::vector<double> z = Hoehen(k);
  const int n = k.m.rows;
  std::vector<double> eph(static_cast<size_t>(n), 0.0), mu(static_cast<size_t>(n), 0.0);
  double U = -1;
  for (int p = 0; p < n; ++p) {
    double above = 0, below = 0;
    Get_Erdwiderstand_Bei(z[p], angle[p], &above, &below);
    // A layer boundary's level comes twice, as the end of the upper bedding
    // and as the start of the lower one: each is measured against its own
    // layer. A boundary met by one point only takes the smaller resistance.
    // The foot's bedding ends there: it is measured against the resistance
    // above it (none lies below the pile).
    const bool starts = p > 0 && Round_Value(z[p] - z[p - 1], 3) == 0;
    const bool ends = p + 1 < n && Round_Value(z[p + 1] - z[p], 3) == 0;
    const bool foot = p + 1 == n && !starts;
    eph[p] = starts && !ends ? below : (ends && !starts) || foot ? above : std::min(above, below);
    // A resistance that rounds to zero is not divided by. A reaction without resistance gets 99.9,
    // which makes the check fail; no reaction gives 0.
    if (Round_Value(eph[p], 3) != 0)
      mu[p] = smax[p] / eph[p];
    else
      mu[p] = Round_Value(smax[p], 3) != 0 ? 99.9 : 0.0;
    U = std::max(U, mu[p]);
  }
  // Without a file nothing is printed, not even a heading that counts.
  if (file) {
    OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 1.0));
    const char* s = suffix ? suffix : "";
    if (mode == 1) {
      Oli_Print_Heading(file, level, "Extremale Verschiebungen %s", s);
    } else if (mode == 2) {
      Oli_Print_Heading(file, level, "Ausnutzung des charakteristischen Erdwiderstandes");
      Oli_Print_Table_Line(file, "%s = ╠╬\\b╬r/e╬\\ph,k╬r", "ã");
    } else {
      Oli_Print_Heading(file, level, "Extremale Bettungsreaktionen und Verschiebungen %s", s);
    }
    // Diagrams.
    std::vector<ExtremDiagramm> d;
    if (reactions) {
      ExtremDiagramm ks;
      // Converts kN/m³ to MN/m³ for the diagram, matching the factor of the table columns.
      ks.factor = 0.001;
      if (shaded) {
        Oli_Print_Table_Line(file, "cal k╬\\s,u╬r - Rechenwert des Bettungsmoduls in Richtung der resultierenden Verformung");
        ks.symbol = "cal k";
        ks.subscript = "s,u";
        // With shading the modulus differs between x and y, so the diagram shows the one in the
        // direction of the resultant displacement, while the tables below give both axes.
        ks.component[0] = 41;
        ks.component[1] = 83;
      } else {
        ks.symbol = "cal k";
        ks.subscript = "s";
        ks.component[0] = 39;
        ks.component[1] = 81;
      }
      d.push_back(ks);
      ExtremDiagramm sb;
      sb.symbol = "extr ╠";
      if (spatial) {
        sb.extra[0] = smin.data();
        sb.extra[1] = smax.data();
      } else {
        sb.component[0] = 33;
        sb.component[1] = 75;
      }
      d.push_back(sb);
    }
    if (mode == 2) {
      ExtremDiagramm m;
      m.symbol = "ã";
      m.extra[0] = mu.data();
      d.push_back(m);
    }
    if (displacements) {
      ExtremDiagramm u;
      u.symbol = "extr u";
      if (spatial) {
        u.extra[0] = umin.data();
        u.extra[1] = umax.data();
      } else {
        u.component[0] = 1;
        u.component[1] = 43;
      }
      d.push_back(u);
    }
    int marked = 0;
    // A single diagram, as in mode 1, is kept to 7.5 cm; three would need the page width.
    Draw_Extreme_Diagrams(file, kind, static_cast<int>(d.size()), d.data(),
                          d.size() == 1 ? 7.5 : Oli_Get_Page_Width(), &marked);
    // Tables.
    auto pair = [](std::vector<Pfh_Extrem_Spalte>& cols, const char* group, const char* unit, int width, int cmin,
                   int cmax, const std::vector<double>& vmin, const std::vector<double>& vmax) {
      cols.push_back({group, "Min", unit, width, 2, cmin, -1, vmin});
      cols.push_back({"=", "Max", unit, width, 2, cmax, 1, vmax});
    };
    // The bedding moduli are held in kN/m³ and shown in MN/m³.
    auto moduli = [](std::vector<Pfh_Extrem_Spalte>& cols, const char* group, int cmin, int cmax) {
      cols.push_back({group, "Min", "MN/m·", 6, 2, cmin, -1, {}, 0.001});
      cols.push_back({"=", "Max", "MN/m·", 6, 2, cmax, 1, {}, 0.001});
    };
    auto mode2 = [&](std::vector<Pfh_Extrem_Spalte>& cols) {
      if (mode != 2) return;
      cols.push_back({"e╬\\ph,k╬r", "-", "kN/m²", 7, 2, -1, 1, eph});
      cols.push_back({"ã", "-", "-", 4, 2, -1, 1, mu});
    };
    // A fresh list starting with the level column. The shaded layout prints two tables and needs
    // it twice.
    auto first = [&]() { return std::vector<Pfh_Extrem_Spalte>{{" ", "z", "m", 5, 2, -1, 0, z}}; };
    std::vector<Pfh_Extrem_Spalte> cols = first();
    if (!spatial) {
      if (reactions) {
        moduli(cols, "cal k╬\\s╬r", 39, 81);
        pair(cols, "╠╬\\b╬r", "kN/m²", 7, 33, 75, {}, {});
      }
      mode2(cols);
      if (displacements) pair(cols, "u", "mm", 6, 1, 43, {}, {});
    } else if (!shaded) {
      if (reactions) {
        moduli(cols, "cal k╬\\s╬r", 39, 81);
        if (pile->steel_profile) {
          pair(cols, "╠╬\\b,x╬r", "kN/m²", 7, 33, 75, {}, {});
          pair(cols, "╠╬\\b,y╬r", "kN/m²", 7, 34, 76, {}, {});
        } else {
          pair(cols, "╠╬\\b,res╬r", "kN/m²", 7, -1, -1, smin, smax);
        }
      }
      mode2(cols);
      if (displacements) {
        pair(cols, "u╬\\x╬r", "mm", 6, 1, 43, {}, {});
        pair(cols, "u╬\\y╬r", "mm", 6, 2, 44, {}, {});
        cols.push_back({"u╬\\res╬r", "Max", "mm", 6, 2, -1, 1, umax});
      }
    } else {
      if (reactions) {
        moduli(cols, "cal k╬\\s,x╬r", 39, 81);
        pair(cols, "╠╬\\b,x╬r", "kN/m²", 7, 33, 75, {}, {});
      }
      // Resistance and utilisation refer to the resultant, not to an axis, so they appear in the x
      // table and are not repeated in the y table.
      mode2(cols);
      if (displacements) pair(cols, "u╬\\x╬r", "mm", 6, 1, 43, {}, {});
      Print_Extreme_Table(file, kind, cols);
      cols = first();
      if (reactions) {
        moduli(cols, "cal k╬\\s,y╬r", 40, 82);
        pair(cols, "╠╬\\b,y╬r", "kN/m²", 7, 34, 76, {}, {});
      }
      if (displacements) pair(cols, "u╬\\y╬r", "mm", 6, 2, 44, {}, {});
    }
    Print_Extreme_Table(file, kind, cols);
  }
  if (mode == 2) {
    // The limit of 1.0 has an allowance of 0.024, applied at two decimals: U = 1.028 leaves 0.004,
    // rounds to 0.00 and holds; U = 1.031 leaves 0.007, rounds to 0.01 and fails.
    const double s2 = Round_Value(U - 1.024, 2);
    // The sign is chosen with the same allowance, but only from 1.001 on, so a value below that is
    // compared with 1.0 strictly at two decimals.
    const char c = Oli_Compare_Sign_Tol(U, 1.0, 2, U >= 1.001 ? 0.024 : 0.0);
    if (s2 <= 0) {
      const std::string text = Vuk_Format("%s╬\\max╬r = %s%.2f %c 1.0", "ã", "", U, c);
      Oli_Print_Text(file, "%s  ╬b%s der charakt. Erdwiderstand wird in keinem Punkt überschritten", text.c_str(), kPfhExtremMarke);
      // The messages are filed without asking for a file, unlike in Nicht_Moeglich: the verdict
      // must reach the summary even when the section is not printed.
      Oli_Add_Message(kZusammenfassungListe, "╬bMaximale Ausnutzung des charakt. Erdwiderstand1es            ã╬\\max╬r╬b = %.2f", U);
    } else {
      const std::string text = Vuk_Format("%s╬\\max╬r = %s%.2f %c 1.0", "ã", "╬b", U, c);
      Oli_Print_Text_Flagged(
          file, Vuk_Format("%s  ╬b%s der charakt. Erdwiderstand ist überschritten", text.c_str(), kPfhExtremMarke).c_str(), 0);
      Oli_Add_Message(pfh_internal::kFehlerListe, "Die charakt. Bettungsreaktion überschreitet den charakt. Erdwiderstand");
    }
    Pfh_Ausnutzung().erdwiderstand = U;
    // The allowance is stored with the utilisation, so that a reader of the governing results can
    // judge the value by the same limit.
    Pfh_Ausnutzung().zuschlag = 0.024;
    Oli_Advance_Lines(file, 0.5);
  }
}

// Prints the larger of the initial reinforcement at the first point and the sum from the design,
// and names its origin. Reads what bending and shear stored, so it belongs after them.
void Print_Anfangsbewehrung(FILE* file, int kind) {
  const Knoten k = Envelope(kind);
  const Pfh_Ausgabestand& st = Get_Pfh_Ausgabestand();
  const double a = k.found && k.m.rows > 0 && k.m.columns > 91 ? k.At(0, 91) : 0.0;
  const double s = st.Asl_Summe, b = st.Asl_Bezug;
  const double value = std::max(a, s);
  const char* source = "(aus Grundbewehrung)";
  // The tests run from general to specific and a later one overrides. With torsion, 20 cm² initial
  // and from bending and a sum of 26 cm², this line picks bending, then the value 26 equals the
  // sum and the combined origin wins. With 30 cm² initial and 20 cm² from bending no test applies
  // and the base reinforcement is named.
  if (Round_Value(a - b, 2) == 0) source = "(aus Biegebemessung)";
  if (Current_Pfahl()->torsion) {
    if (Round_Value(value - s, 2) == 0) source = "(aus Biegebe- und Torsionsbem.)";
  } else if (Round_Value(value - b, 2) == 0) {
    source = "(aus Biegebemessung)";
  }
  Oli_Print_Text(file, "Anfangsbewehrung A╬\\s0l╬r = %.2f cm²  %s", value, source);
}
