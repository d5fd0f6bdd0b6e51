/*
 * Writes a view's curves as the text of an XY plot and answers questions about them, such as which
 * have values, which are zero and which coincide. writeXYPlot collects the line segments of the
 * view, works out the scale of every graph in a first pass, and writes the graphs in a second one,
 * because a later graph can still widen the scale of an earlier one. The curves share the segment
 * list and the view held in g_xyView, which writeXYPlot sets before writeXYCurve reads it.
 * XYPlotProps holds the part, the list and the filter, and owns a tree built from the list on
 * demand.
 */
#include "viewer/xyplot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "classlib/thing.h"
#include "feview/felinecut.h"
#include "geom/geogroup.h"
#include "geom/point.h"
#include "geom/segment.h"
#include "platform/vukfmt.h"
#include "resview/tableformat.h"
#include "viewer/selectlist.h"
#include "viewer/tablerow.h"
#include "viewer/viewtree.h"

namespace {

constexpr int kSegmentGrowth = 100;

struct Plot_Range {
  float low = 0, high = 0;
};

// The writer's current view, read by the per-curve steps.
const Geometric* g_xyView = nullptr;

// The status tells whether the range means anything: 1 stands for values present. A null view
// leaves it 0 and gives a default range.
MinMax View_Range(const Geometric* view, int component, int* status) {
  *status = 0;
  if (!view) return MinMax();
  return view->valueRange(status, component, 0);
}

// A limit can only widen the range. Values from 2 to 5 with a lower limit of 0 give 0 to 5; a
// lower limit of 3 changes nothing.
void Limit_Rule(const XYCurve* c, Plot_Range& r) {
  if (c->flags & kXYLowerLimit) r.low = std::min(r.low, c->lowerLimit);
  if (c->flags & kXYUpperLimit) r.high = std::max(r.high, c->upperLimit);
}

// Replaces the range by one starting or ending at zero with the larger magnitude as its other end:
// -3 to 2 becomes 0 to 3, or -3 to 0 when negated. The negated form wins if both flags are set.
void Absolute_Rule(const XYCurve* c, Plot_Range& r) {
  if (!(c->flags & (kXYAbsolute | kXYAbsoluteNegated))) return;
  const float m = std::max(std::fabs(r.low), std::fabs(r.high));
  if (c->flags & kXYAbsoluteNegated)
    r = {-m, -0.0f};
  else
    r = {0, m};
}

// Takes the larger magnitude for both sides, so -3 to 2 becomes -3 to 3. The low end is derived
// from the new high end, so the order of the two lines matters.
void Symmetric(Plot_Range& r) {
  r.high = std::max(std::fabs(r.low), std::fabs(r.high));
  r.low = -r.high;
}

// The range of one curve with its own rules; status 1 when it has values.
Plot_Range Curve_Range(const Geometric* view, const XYCurve* c, int* status) {
  MinMax m = View_Range(view, c->component, status);
  Plot_Range r{m.min, m.max};
  if (*status != 1) r = {0, 0};
  // Limits come before the absolute rule, so that a limit beyond the values also counts towards
  // the magnitude.
  Limit_Rule(c, r);
  Absolute_Rule(c, r);
  return r;
}

// For a group one curve with values is enough, and the search stops there. Null curves and a
// missing curve array count as no values.
bool Has_Values(const Geometric* provider, const XYCurve* graph) {
  if (!provider || !graph) return false;
  int status = 0;
  if (!(graph->flags & kXYGroup)) {
    View_Range(provider, graph->component, &status);
    return status == 1;
  }
  for (int k = 0; k < graph->curveCount; ++k) {
    const XYCurve* c = graph->curves ? graph->curves[k] : nullptr;
    if (!c) continue;
    View_Range(provider, c->component, &status);
    if (status == 1) return true;
  }
  return false;
}

// The segments met on one walk, in walking order, and the stations they span; without segments
// both stations stay 0.
struct Collection {
  std::vector<XYPlotLineSegment> segments;
  float first = 0, last = 0;
};

// One step of the walk over the view: a line segment joins the buffer.
bool collectXYSegment(Geometric* object, void* data) {
  auto* segment = dynamic_cast<LineSegment*>(object);
  // Other objects are passed over; returning true keeps the walk going.
  if (!segment) return true;
  auto* c = static_cast<Collection*>(data);
  // Grows in steps of 100 once the buffer is full. Pointers into the vector do not survive this,
  // so it is handed out only after the walk.
  if (c->segments.size() == c->segments.capacity()) c->segments.reserve(c->segments.size() + kSegmentGrowth);
  XYPlotLineSegment s;
  s.index = static_cast<int>(c->segments.size());
  s.segment = segment;
  s.startStation = segment->startStation();
  s.endStation = segment->endStation();
  s.startPoint = segment->fromPoint();
  s.endPoint = segment->toPoint();
  int status = 0;
  // The point's number is read as its value 2, the same way as a curve's value; without a point
  // the member keeps its default.
  if (s.startPoint) s.startNumber = static_cast<int>(s.startPoint->valueAt(&status, 2, 0));
  if (s.endPoint) s.endNumber = static_cast<int>(s.endPoint->valueAt(&status, 2, 0));
  // The first segment sets both ends outright. Comparing with the initial 0 instead would turn
  // stations 5 to 9 into 0 to 9.
  if (c->segments.empty()) {
    c->first = s.startStation;
    c->last = s.endStation;
  } else {
    c->first = std::min(c->first, s.startStation);
    c->last = std::max(c->last, s.endStation);
  }
  c->segments.push_back(s);
  return true;
}

// The section and line passed in are the starting values for resolveLineRef, which may change
// them; s and l are meant for use only when it answers true.
bool Resolve(const TableFormat* f, int reference, int section, int line, int* s, int* l) {
  *s = section;
  *l = line;
  return f->resolveLineRef(reference, s, l);
}

// Fills the format's first title line from the view and empties the second. A line cut has a title
// of its own; other views show label, name and value if they have a positive number and a label.
void Fill_Diagram_Title(TableFormat* f, Geometric* view) {
  int s, l;
  if (Resolve(f, 0, 1, 0, &s, &l)) {
    if (auto* cut = dynamic_cast<FEViewLineCut*>(view)) {
      setLineCutTitleCell(f, s, l, cut);
    } else {
      char label[80] = "";
      view->labelInto(label, sizeof label);
      bool done = false;
      if (view->number() > 0 && label[0]) {
        int status = 0;
        const double value = static_cast<double>(view->value(&status, 1, 0));
        const char* name = view->name();
        done = f->formatTitleLine(s, l, label, name ? name : "", value);
      }
      // Formats are looked up by name and used again, so a line that gets no text is emptied, or
      // it would show the title of an earlier view.
      if (!done) f->clearTitleLine(s, l);
    }
  }
  if (Resolve(f, 1, 2, 0, &s, &l)) f->clearTitleLine(s, l);
}

}  // namespace

// --- XYPlotProps ----------------------------------------------------------------

XYPlotProps::XYPlotProps(const char* n, uint32_t f, int32_t option) : name(n ? n : ""), flags(f), plotOption(option) {}

// The tree is left out on purpose: each object deletes its own, and a shared pointer would be
// deleted twice. The copy builds one when asked.
XYPlotProps::XYPlotProps(const XYPlotProps& o)
    : name(o.name),
      flags(o.flags),
      plotOption(o.plotOption),
      part(o.part),
      selectionList(o.selectionList),
      elementFilter(o.elementFilter),
      filterData(o.filterData) {}

XYPlotProps& XYPlotProps::operator=(const XYPlotProps& o) {
  if (this == &o) return *this;
  // The tree belongs to the old list and goes before the list is replaced. The self-assignment
  // test above keeps an object from losing its own tree.
  Drop_Tree();
  name = o.name;
  flags = o.flags;
  plotOption = o.plotOption;
  part = o.part;
  selectionList = o.selectionList;
  elementFilter = o.elementFilter;
  filterData = o.filterData;
  return *this;
}

XYPlotProps::~XYPlotProps() { Drop_Tree(); }

void XYPlotProps::Drop_Tree() {
  delete listTree_;
  // Reset to null so that listTree builds a new tree and a second drop does nothing.
  listTree_ = nullptr;
}

// Both pointers are checked before anything changes, so a failed call leaves the former state
// whole.
void XYPlotProps::update(Thing* p, ViewSelectionList* list) {
  if (!p || !list) {
    reportNullPointer("XYPlotProps::update(...)");
    return;
  }
  // An unchanged list keeps its tree, and with it pointers already handed out by listTree.
  if (list != selectionList) Drop_Tree();
  part = p;
  selectionList = list;
  markFresh();
}

void XYPlotProps::update(Thing* p) {
  if (!p) {
    reportNullPointer("XYPlotProps::update(...)");
    return;
  }
  part = p;
  markFresh();
}

void XYPlotProps::update(ViewSelectionList* list) {
  if (!list) {
    reportNullPointer("XYPlotProps::update(...)");
    return;
  }
  if (list != selectionList) Drop_Tree();
  selectionList = list;
  markFresh();
}

// Needs both a part and a list; without force, bit 0 of the flags decides.
void XYPlotProps::recompute(bool force) {
  if (part && selectionList && (force || (flags & 1u))) markFresh();
}

// Built at the first request and then reused. The object keeps ownership, so callers must not
// delete the tree, nor hold it across a change of list, an assignment or the destructor.
ViewTree* XYPlotProps::listTree() {
  if (!selectionList) return nullptr;
  if (!listTree_) listTree_ = selectionList->asTree(0x3000);
  return listTree_;
}

// Without a filter function each element is accepted.
bool XYPlotProps::filterElement(Geometric* element) const {
  return elementFilter ? elementFilter(element, filterData) : true;
}

// --- Counting ---------------------------------------------------------------------

int curveHasValues(const Geometric* provider, const XYCurve* graph) { return Has_Values(provider, graph) ? 1 : 0; }

// Answers 0 as soon as one curve leaves zero, 1 when there are values and all of them lie within
// the bound, and -1 when there are none or an argument is null. A range from -2e-7 to 5e-7 counts
// as zero.
int curveZeroState(const Geometric* provider, const XYCurve* graph) {
  // Far below the last decimal any table or caption prints.
  constexpr float kZero = 1e-6f;
  if (!provider || !graph) return -1;
  // Each curve's range once: a range walks every point of the view.
  bool values = false;
  auto nonzero = [&](const XYCurve* c) {
    int status = 0;
    const MinMax m = View_Range(provider, c->component, &status);
    if (status != 1) return false;
    // Noted on the side, so that the final answer can tell curves that are zero from curves
    // without values.
    values = true;
    return std::fabs(m.min) > kZero || std::fabs(m.max) > kZero;
  };
  if (!(graph->flags & kXYGroup)) {
    if (nonzero(graph)) return 0;
  } else {
    for (int k = 0; k < graph->curveCount; ++k) {
      const XYCurve* c = graph->curves ? graph->curves[k] : nullptr;
      if (c && nonzero(c)) return 0;
    }
  }
  return values ? 1 : -1;
}

// A graph without values is not called zero here, since -1 also gives 0.
int curveIsZero(const Geometric* provider, const XYCurve* graph) {
  return curveZeroState(provider, graph) == 1 ? 1 : 0;
}

// Counts graphs, not single curves: a group with several curves adds one.
int countProvidedCurves(const Geometric* provider, const XYDiagram* d) {
  if (!provider || !d || !d->graphs) return 0;
  int n = 0;
  for (int i = 0; i < d->graphCount; ++i)
    if (Has_Values(provider, d->graphs[i])) ++n;
  return n;
}

int countPlottedCurves(Thing* part, const ViewSelectionListRow* row) {
  if (!part || !row) return 0;
  // The row's data is taken to be a diagram without a check, so only rows that carry one may be
  // passed. A part that is no Geometric becomes null and counts 0.
  return countProvidedCurves(dynamic_cast<const Geometric*>(part), static_cast<const XYDiagram*>(row->data));
}

// --- Writing ------------------------------------------------------------------------

int writeXYCurve(FILE* out, const XYCurve* curve, const XYPlotLineSegment* segments, int count) {
  if (!out || !curve) return 0;
  TableFormat* f = curve->tableFormatName ? findTableFormat(curve->tableFormatName) : nullptr;
  int r = 1;
  if (f) {
    int sec[4], line[4];
    bool ok[4];
    for (int k = 0; k < 4; ++k) {
      ok[k] = Resolve(f, k, 2, k, &sec[k], &line[k]);
      if (ok[k]) f->clearTitleLine(sec[k], line[k]);
    }
    if (curve->flags & (kXYTitleMin | kXYTitleMax)) {
      int status = 0;
      // The title shows the range of the values themselves, without the limits and absolute rules
      // that shape the scale.
      MinMax m = View_Range(g_xyView, curve->component, &status);
      if ((curve->flags & kXYTitleMin) && ok[0]) f->formatTitleLine(sec[0], line[0], static_cast<double>(m.min));
      if ((curve->flags & kXYTitleMax) && ok[1]) f->formatTitleLine(sec[1], line[1], static_cast<double>(m.max));
    }
    if (curve->flags & (kXYTitleIntegral | kXYTitleMean)) {
      GeoIntegral in = g_xyView ? g_xyView->valueIntegral(curve->component, 0) : GeoIntegral();
      // The mean is the integral over the measured length: 12 over 4 gives 3. A measure of 0 gives
      // 0 instead of a division by zero.
      const double mean = in.measure != 0 ? static_cast<double>(in.integral) / in.measure : 0.0;
      if ((curve->flags & kXYTitleMean) && ok[2]) f->formatTitleLine(sec[2], line[2], mean);
      if ((curve->flags & kXYTitleIntegral) && ok[3])
        f->formatTitleLine(sec[3], line[3], static_cast<double>(in.integral));
    }
    r = f->writeTitleLines(out) ? 1 : 0;
  } else {
    r = std::fputs("0 0 0\n", out) >= 0;
  }
  r = std::fprintf(out, "0x%x\n", curve->flags) >= 0;
  // Only the plotted values change sign; the title values above were taken as they are.
  const bool negate = (curve->flags & kXYAbsoluteNegated) != 0;
  for (int i = 0; i < count; ++i) {
    int status = 0;
    // A missing end point is written as 0, which keeps one line per segment in step with the
    // segment list at the head of the plot.
    double a = segments[i].startPoint ? static_cast<double>(segments[i].startPoint->valueAt(&status, curve->component, 0)) : 0;
    double b = segments[i].endPoint ? static_cast<double>(segments[i].endPoint->valueAt(&status, curve->component, 0)) : 0;
    if (negate) a = -a, b = -b;
    char line[96];  // two numbers of "%.6g", 38 bytes each at most
    char* end = Vuk_Put_Double(line, a, 'g', 6);
    *end++ = ' ';
    end = Vuk_Put_Double(end, b, 'g', 6);
    *end++ = '\n';
    r = std::fwrite(line, 1, static_cast<size_t>(end - line), out) == static_cast<size_t>(end - line);
  }
  return r;
}

int writeXYPlotDefault(FILE* stream, Thing* view, const ViewSelectionListRow* row) {
  return writeXYPlot(stream, view, row, nullptr);
}

namespace {

// The unit a curve's title gives its value (what follows the conversion in
// its first title line, e.g. " cm²" or " %%"); empty when the title says none.
std::string Title_Unit(const XYCurve* c) {
  const TableFormat* f = c && c->tableFormatName ? findTableFormat(c->tableFormatName) : nullptr;
  // The unit is sought in the first part of title section 2, and only if that part holds a
  // conversion.
  if (!f || f->titleLines[2].empty() || !f->titleLines[2][0].hasFormat) return {};
  const std::string& line = f->titleLines[2][0].format;
  // In "A = %.2f cm²" the search finds "%." at 4 and the f at 7, and the rest, " cm²", is the
  // unit. The raw format is used, so a percent sign stays doubled, equally for both curves
  // compared.
  const size_t at = line.find("%.");
  if (at == std::string::npos) return {};
  const size_t conversion = line.find_first_of("fge", at);
  return conversion == std::string::npos ? std::string() : line.substr(conversion + 1);
}

// Two curves of one group share a scale only when their titles do not give
// them different units (a ratio in % is not drawn on the scale of an area).
bool Same_Unit(const XYCurve* a, const XYCurve* b) {
  // An unknown unit agrees with any other; only two known and different ones keep curves apart.
  const std::string ua = Title_Unit(a), ub = Title_Unit(b);
  return ua.empty() || ub.empty() || ua == ub;
}

}  // namespace

// Answers 1 when two single curves would be drawn as the same line on the same scale: equal scale
// flags, units that do not conflict, and matching values at the segment ends. Groups are not
// compared and give 0.
int curvesEqual(const Geometric* provider, const XYCurve* a, const XYCurve* b) {
  constexpr uint32_t kScaleRules = kXYAbsolute | kXYAbsoluteNegated | kXYWithZero | kXYSymmetric | kXYLowerLimit |
                                   kXYUpperLimit;
  if (!provider || !a || !b || ((a->flags | b->flags) & kXYGroup)) return 0;
  // The exclusive or leaves the bits in which the flags differ; only those that shape the scale
  // matter, so differing title flags are no obstacle.
  if (((a->flags ^ b->flags) & kScaleRules) || !Same_Unit(a, b)) return 0;
  GeoGroup* group = const_cast<Geometric*>(provider)->asGroup();
  if (!group) return 0;
  Collection c;
  group->forEachRecursive(collectXYSegment, &c, true, false);
  std::vector<std::pair<double, double>> values;
  // The tolerance depends on the largest magnitude of both curves, known only after all points
  // were read, so the pairs are kept and compared later. With a largest value of 200 they may
  // differ by 0.02.
  double largest = 0.0;
  for (const XYPlotLineSegment& s : c.segments)
    for (Point* p : {s.startPoint, s.endPoint}) {
      if (!p) continue;
      int sa = 0, sb = 0;
      const double va = static_cast<double>(p->valueAt(&sa, a->component, 0));
      const double vb = static_cast<double>(p->valueAt(&sb, b->component, 0));
      // A point where only one curve has a value makes them different; where neither has one, it
      // is passed over below.
      if (sa != sb) return 0;
      if (sa != 1) continue;
      values.emplace_back(va, vb);
      largest = std::max({largest, std::fabs(va), std::fabs(vb)});
    }
  // Curves that are zero throughout give no scale to measure by and are not reported as equal.
  if (values.empty() || largest == 0.0) return 0;
  // Equal as drawn and printed: a ten-thousandth of the scale is far below
  // a line's width and the captions' last decimal.
  for (const auto& [va, vb] : values)
    if (std::fabs(va - vb) > 1e-4 * largest) return 0;
  return 1;
}

// Returns 0 without a stream or a view. A view that is no group, or a diagram without any curve
// values, returns 1 with nothing written, so success does not mean that the file holds a plot.
int writeXYPlot(FILE* out, Thing* viewThing, const ViewSelectionListRow* row, const XYPlotFrame* frame) {
  Geometric* view = dynamic_cast<Geometric*>(viewThing);
  // Set before any curve is written, since writeXYCurve takes its title values from here and not
  // from an argument.
  g_xyView = view;
  const XYPlotFrame zero;
  if (!frame) frame = &zero;
  if (!out || !viewThing) return 0;
  GeoGroup* group = view ? view->asGroup() : nullptr;
  if (!group) return 1;
  const XYDiagram* d = row ? static_cast<const XYDiagram*>(row->data) : nullptr;
  // Asked before the first output, so that no heading is written for an empty plot.
  if (countProvidedCurves(view, d) == 0) return 1;

  TableFormat* format = d && d->tableFormatName ? findTableFormat(d->tableFormatName) : nullptr;
  if (!format) {
    std::fputs("#SHOWXYPLOT\n0 0 0\n", out);
  } else {
    Fill_Diagram_Title(format, view);
    std::fputs("#SHOWXYPLOT\n", out);
    format->writeTitleLines(out);
  }
  std::fprintf(out, "%d %.2f %.2f %.2f\n", frame->value, frame->a, frame->b, frame->c);

  Collection c;
  c.segments.reserve(kSegmentGrowth);
  group->forEachRecursive(collectXYSegment, &c, true, false);
  // The reader gets the number of segments and the station range first, so the walk must be
  // complete before this line.
  std::fprintf(out, "%d %.6g %.6g\n", static_cast<int>(c.segments.size()), c.first, c.last);
  for (const XYPlotLineSegment& s : c.segments) {
    // "%d %.6g %d %.6g" without the format parser (a line per segment).
    char line[112];
    // Twelve bytes hold any int of 32 bits, whose longest form has 11 characters. No terminating
    // zero is written, so the length comes from the end pointer.
    char* end = std::to_chars(line, line + 12, s.startNumber).ptr;
    *end++ = ' ';
    end = Vuk_Put_Double(end, s.startStation, 'g', 6);
    *end++ = ' ';
    end = std::to_chars(end, end + 12, s.endNumber).ptr;
    *end++ = ' ';
    end = Vuk_Put_Double(end, s.endStation, 'g', 6);
    *end++ = '\n';
    std::fwrite(line, 1, static_cast<size_t>(end - line), out);
  }

  if (!d || !d->graphs || d->graphCount <= 0) {
    std::fputs("0 0\n", out);
    return 1;
  }
  const int n = d->graphCount;
  std::vector<Plot_Range> ranges(static_cast<size_t>(n));
  // Holds the index of the earlier graph whose scale is shared, or -1 for a scale of its own.
  std::vector<int> partner(static_cast<size_t>(n), -1);
  // Starts as true, so an empty slot in the diagram is passed over in the second pass without
  // further tests.
  std::vector<bool> skipped(static_cast<size_t>(n), true);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    const XYCurve* g = d->graphs[i];
    if (!g) continue;
    Plot_Range r;
    if (!(g->flags & kXYGroup)) {
      int status = 0;
      r = Curve_Range(view, g, &status);
      skipped[i] = status != 1;
    } else {
      bool first = true;
      for (int k = 0; k < g->curveCount; ++k) {
        const XYCurve* curve = g->curves ? g->curves[k] : nullptr;
        if (!curve) continue;
        int status = 0;
        Plot_Range cr = Curve_Range(view, curve, &status);
        if (status == 1) skipped[i] = false;
        // The first curve sets the range; merging it with the initial 0 to 0 would pull zero into
        // a scale that did not ask for it.
        if (first) {
          r = cr;
          first = false;
        } else {
          r.low = std::min(r.low, cr.low);
          r.high = std::max(r.high, cr.high);
        }
      }
    }
    // For a group this applies the limits of the group itself, on top of those its curves have
    // already brought in.
    Limit_Rule(g, r);
    // Stretches the range to reach zero: 2 to 5 becomes 0 to 5, and -5 to -2 becomes -5 to 0. With
    // the symmetric flag as well they become -5 to 5.
    if (g->flags & kXYWithZero) {
      if (r.low > 0) {
        r.low = 0;
        if (g->flags & kXYSymmetric) {
          r.high = std::fabs(r.high);
          r.low = -r.high;
        }
      } else {
        r.high = std::max(r.high, 0.0f);
        if (g->flags & kXYSymmetric) Symmetric(r);
      }
    } else if (g->flags & kXYSymmetric) {
      Symmetric(r);
    }
    ranges[i] = r;
    // Looks only at earlier graphs and takes the first with the same group key and no conflicting
    // unit. Its range is widened in place and read back when the graphs are written.
    if ((g->flags & (kXYShareUnion | kXYShareSpan)) && i > 0) {
      for (int k = 0; k < i; ++k)
        if (d->graphs[k] && d->graphs[k]->groupKey == g->groupKey && Same_Unit(d->graphs[k], g)) {
          partner[i] = k;
          break;
        }
      const int k = partner[i];
      if (k >= 0) {
        Plot_Range& p = ranges[k];
        if (g->flags & kXYShareUnion) {
          p.low = std::min(p.low, r.low);
          p.high = std::max(p.high, r.high);
        } else if (std::fabs(r.high - r.low) > std::fabs(p.high - p.low)) {
          float span = std::fabs(r.high - r.low);
          // A partner whose scale runs downwards keeps that direction.
          if (p.high < p.low) span = -span;
          const float l = p.low, h = p.high;
          p.low = (l + h - span) / 2;
          p.high = (l + h + span) / 2;
        }
      }
    }
    // This count goes into the head before the graphs, so it must follow the same test as the
    // second pass.
    if (!skipped[i]) ++written;
  }
  std::fprintf(out, "0x%x %d\n", d->diagramFlags, written);

  for (int i = 0; i < n; ++i) {
    const XYCurve* g = d->graphs[i];
    if (!g || skipped[i]) continue;
    // Translates the graph's flags into the style word. The parts occupy separate bits, so adding
    // works like combining them: flags 0x10020 give 0x38 + 1 + 0x2000, which is 0x2039.
    uint32_t style = 0x38;
    if (g->flags & 0x10000) style += 1;
    if (g->flags & 0x20000) style += 2;
    if (g->flags & 0x400000) style += 4;
    if (g->flags & 0x20) style += 0x2000;
    if (g->flags & 0x40) style += 0x4000;
    Plot_Range r = ranges[i];
    if (partner[i] >= 0) {
      const Plot_Range& p = ranges[partner[i]];
      if (g->flags & kXYShareSpan) {
        // Keeps the graph's own centre and takes only the partner's length. A graph of 10 to 16
        // beside a partner of 0 to 10 has centre 13 and half length 5, so it is drawn from 8 to
        // 18.
        const float mid = (ranges[i].low + ranges[i].high) / 2, half = (p.high - p.low) / 2;
        r = {mid - half, mid + half};
      } else {
        r = p;
      }
    }
    // A single curve is written as a group of one with an empty title; its own title lines follow
    // with the curve.
    if (!(g->flags & kXYGroup)) {
      std::fprintf(out, "0 0 0\n0x%x 1\n%.6g %.6g\n", style, r.low, r.high);
      writeXYCurve(out, g, c.segments.data(), static_cast<int>(c.segments.size()));
    } else {
      const TableFormat* gf = g->tableFormatName ? findTableFormat(g->tableFormatName) : nullptr;
      if (gf)
        gf->writeTitleLines(out);
      else
        std::fputs("0 0 0\n", out);
      std::fprintf(out, "0x%x %d\n%.6g %.6g\n", style, g->curveCount, r.low, r.high);
      for (int k = 0; k < g->curveCount; ++k)
        if (g->curves && g->curves[k])
          writeXYCurve(out, g->curves[k], c.segments.data(), static_cast<int>(c.segments.size()));
    }
  }
  return 1;
}
