// X-y diagrams of result values along a chain of line segments (a beam
// axis, a cut): the bindings of a result view's diagrams (XYPlotProps), the
// count of graphs that have values, and the writer of one "#SHOWXYPLOT"
// block with its title lines, abscissae, range rules and values.
//
//   XYCurve, XYDiagram, XYPlotFrame, XYPlotLineSegment, XYPlotProps,
//   countPlottedCurves, curveHasValues, curveIsZero, curveZeroState, writeXYPlot,
//   writeXYPlotDefault, writeXYCurve
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class Geometric;
class LineSegment;
class Point;
class Thing;
class ViewSelectionList;
class ViewTree;
struct ViewSelectionListRow;

// Flags of XYCurve::flags.
inline constexpr uint32_t kXYTitleMin = 0x1;
inline constexpr uint32_t kXYTitleMax = 0x2;
inline constexpr uint32_t kXYTitleIntegral = 0x4;
inline constexpr uint32_t kXYTitleMean = 0x8;
inline constexpr uint32_t kXYAbsolute = 0x800;
inline constexpr uint32_t kXYAbsoluteNegated = 0x1000;
inline constexpr uint32_t kXYWithZero = 0x40000;
inline constexpr uint32_t kXYSymmetric = 0x80000;
inline constexpr uint32_t kXYLowerLimit = 0x100000;
inline constexpr uint32_t kXYUpperLimit = 0x200000;
inline constexpr uint32_t kXYShareUnion = 0x800000;
inline constexpr uint32_t kXYShareSpan = 0x1000000;
inline constexpr uint32_t kXYGroup = 0x40000000;

struct XYCurve {
  int component = 0;
  const char* tableFormatName = nullptr;
  uint32_t flags = 0;
  float lowerLimit = 0, upperLimit = 0;
  XYCurve* const* curves = nullptr;
  int curveCount = 0;
  int groupKey = 0;
};

struct XYDiagram {
  void* owner = nullptr;
  int id = 0;
  const char* tableFormatName = nullptr;
  XYCurve** graphs = nullptr;
  int graphCount = 0;
  uint32_t diagramFlags = 0;
};

struct XYPlotFrame {
  int32_t value = 0;
  float a = 0, b = 0, c = 0;
};

struct XYPlotLineSegment {
  int index = 0;
  LineSegment* segment = nullptr;
  float startStation = 0;
  Point* startPoint = nullptr;
  int startNumber = 0;
  float endStation = 0;
  Point* endPoint = nullptr;
  int endNumber = 0;
};

using XYElementFilterFn = bool (*)(Geometric* element, int32_t data);

class XYPlotProps {
 public:
  XYPlotProps(const char* name, uint32_t flags, int32_t plotOption);
  XYPlotProps(const XYPlotProps& other);
  XYPlotProps& operator=(const XYPlotProps& other);
  ~XYPlotProps();

  void setName(const char* text) { name = text ? text : ""; }
  // Null arguments are the class library's null-pointer error
  // "XYPlotProps::update(...)".
  void update(Thing* part, ViewSelectionList* list);
  void update(Thing* part);
  void update(ViewSelectionList* list);
  void recompute(bool force);
  void markFresh() { flags &= ~1u; }
  ViewTree* listTree();
  bool filterElement(Geometric* element) const;

  std::string name;
  uint32_t flags = 0;
  int32_t plotOption = 0;
  Thing* part = nullptr;
  ViewSelectionList* selectionList = nullptr;
  XYElementFilterFn elementFilter = nullptr;
  int32_t filterData = 0;

 private:
  void Drop_Tree();
  ViewTree* listTree_ = nullptr;
};

// Graphs of the row's diagram with values on the part (a group once when
// any of its curves has); 0 for missing input.
int countPlottedCurves(Thing* part, const ViewSelectionListRow* row);
int countProvidedCurves(const Geometric* provider, const XYDiagram* diagram);
// 1 when the graph (or a curve of the group) has values, else 0.
int curveHasValues(const Geometric* provider, const XYCurve* graph);
// 1 when the graph has values and every one of them (of every curve of a
// group) is zero, else 0.
int curveIsZero(const Geometric* provider, const XYCurve* graph);
// Both at once: -1 when the graph has no values, 1 when it has and all are
// zero, 0 when one is not.
int curveZeroState(const Geometric* provider, const XYCurve* graph);
// 1 when two single curves of one unit and scale rules have values at the
// same points of the view's line segments and those agree to a ten-thousandth
// of the larger one's scale, else 0.
int curvesEqual(const Geometric* provider, const XYCurve* a, const XYCurve* b);

// One "#SHOWXYPLOT" block of the row's diagram over the view's line
// segments. 0 for a null stream or view; otherwise 1, also when nothing
// was written (a view that is no group, no graph with values).
int writeXYPlot(FILE* stream, Thing* view, const ViewSelectionListRow* row, const XYPlotFrame* frame);
int writeXYPlotDefault(FILE* stream, Thing* view, const ViewSelectionListRow* row);
// One curve: its title lines, flags and the values at both ends of every
// segment, over the writer's current view.
int writeXYCurve(FILE* stream, const XYCurve* curve, const XYPlotLineSegment* segments, int count);
