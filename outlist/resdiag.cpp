/*
 * Draws the result pane's curves, support-reaction bars and text panels for whatever the current
 * window selects. Curve functions look up a value descriptor by index, fit the vertical range over
 * its range group and pass node, offsets and range to the curve plotter. Bars take two steps: a
 * height call fills the shared record of the component and lays it out, and the later draw call
 * reads that record without refilling it. One state object holds the variant, the bar records, the
 * head and foot cells and the text font, and a registered reset returns it to its defaults.
 */
#include "outlist/resdiag.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "bexalib/load_fenster.h"
#include "calcrun/achslager.h"
#include "itools/drawing.h"
#include "itools/drawtext.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/results/resnode.h"

namespace {

constexpr int kFirstReaction = 7;
constexpr int kReactionRecords = 7;  // components 7..13

// Shared by every view, so filling a record for one source replaces what another source left for
// the same component. Reset also puts the variant back to 6 and empties the records and cells,
// which drops their pointers into node data.
struct Diagram_State {
  int variant = 6;
  Reaction_Record records[kReactionRecords];
  Reaction_Cell_Views cells;
  int font = 0;
  void Reset() { *this = Diagram_State{}; }
};
Diagram_State g_diag;
// Registered during static initialization for its side effect; the constant's value is not used
// otherwise.
const int kDiagRegistered = Register_State_Reset([] { g_diag.Reset(); });

Diagram_State& D() {
  (void)kDiagRegistered;
  return g_diag;
}

bool Variant_2_To_4() { return D().variant >= 2 && D().variant <= 4; }

// The group's span over its own values; the drawn value keeps its own extremes.
void Fit_Group(const ResultNode* node, int element, int component, int group, const ResultValueDescriptor* values,
               int count, int pair_offset, double* lower, double* upper) {
  // With the usual start of -0.01 this gives 0.02, the smallest span a diagram can get, so a value
  // that is zero everywhere still has a range of nonzero height.
  double span = 0.01 - *lower;
  for (int i = 0; i < count; ++i) {
    const ResultValueDescriptor& d = values[i];
    // A negative component marks a descriptor without a value in the node, so it must be skipped
    // before it is used as an offset.
    if (d.group != group || d.component < 0) continue;
    const int offsets[2] = {d.component, d.component + pair_offset};
    double lo = 0.0, hi = 0.0;
    // With a pair offset the range covers both the minimum and the maximum component; with 0 only
    // the first entry of offsets is passed on. Each descriptor brings its own factor, so spans are
    // compared in displayed units.
    Calc_Result_Node_Range(node, element, pair_offset ? 2 : 1, offsets, d.factor, &lo, &hi);
    if (d.component == component) {
      *lower = std::min(*lower, lo);
      *upper = std::max(*upper, hi);
    }
    span = std::max(span, hi - lo);
  }
  // The missing span is split evenly above and below. Example: own values 0 to 10 give -0.01 to
  // 10, a span of 10.01; if another value of the group spans 40, e is 14.995 and the range becomes
  // -15.005 to 24.995. Diagrams of one group thus share a scale but not their end values.
  if (span > *upper - *lower) {
    const double e = (span - (*upper - *lower)) / 2;
    *upper += e;
    *lower -= e;
  }
}

}  // namespace

int Result_Program_Variant() { return D().variant; }
void Set_Result_Program_Variant(int variant) { D().variant = variant; }

// The object may be cast to a result set only after the window kind has been checked. A non-null
// return guarantees a first node and a value array, so the callers below use both without testing
// them again.
const ResultSetOrigin* Current_Result_Set_Origin() {
  if (Current_Ergebnisfenster_Kind() != kFensterErgebnis) return nullptr;
  const auto* set = static_cast<const Result_Set_Record*>(Current_Ergebnisfenster_Object());
  const ResultSetOrigin* origin = Result_Set_Origin_Of(set);
  if (!origin || !origin->first_node || !origin->values) return nullptr;
  return origin;
}

void Fit_Result_Range(const ResultNode* node, int element, int component, int group,
                      const ResultValueDescriptor* values, int count, double* lower, double* upper) {
  Fit_Group(node, element, component, group, values, count, 0, lower, upper);
}

void Draw_Result_Value(int x0, int y0, int x1, int y1, int index) {
  const ResultSetOrigin* o = Current_Result_Set_Origin();
  if (!o || index < 0 || index >= o->value_count) return;
  const ResultValueDescriptor& d = o->values[index];
  // Descriptors without a component keep their place in the array, so a valid index can still have
  // nothing to draw.
  if (d.component < 0) return;
  double lower = -0.01, upper = 0.01;
  // A negative group means no shared scale; the starting range of -0.01 to 0.01 is then handed on
  // unchanged.
  if (d.group >= 0)
    Fit_Result_Range(o->first_node, o->element, d.component, d.group, o->values, o->value_count, &lower, &upper);
  Draw_Result_Node_Curves(o->first_node, o->element, x0, y0, x1, y1, d.flags, d.symbol, d.unit, 1, &d.component,
                          d.factor, lower, upper);
}

// Flags, unit, factor and range group are all taken from main, while second supplies only its
// component. The two descriptors must therefore agree in unit and factor, or the second curve is
// drawn at the wrong scale.
void Draw_Result_Envelope(int x0, int y0, int x1, int y1, int main, int second, const char* title) {
  const ResultSetOrigin* o = Current_Result_Set_Origin();
  if (!o || main < 0 || second < 0 || main >= o->value_count || second >= o->value_count) return;
  const ResultValueDescriptor& m = o->values[main];
  const ResultValueDescriptor& s = o->values[second];
  if (m.component < 0 || s.component < 0) return;
  double lower = -0.01, upper = 0.01;
  if (m.group >= 0)
    Fit_Result_Range(o->first_node, o->element, m.component, m.group, o->values, o->value_count, &lower, &upper);
  const int offsets[2] = {m.component, s.component};
  Draw_Result_Node_Curves(o->first_node, o->element, x0, y0, x1, y1, m.flags | 4, title, m.unit, 2, offsets,
                          m.factor, lower, upper);
}

void Draw_Result_Envelope_Titled(int x0, int y0, int x1, int y1, int main, int second, const char* title) {
  // The other variants name the first twelve values by their own axes.
  static const char* const kOtherTitles[12] = {"extr. uy", "extr. uz", "???",      "???", "???",      "???",
                                               "extr. N",  "extr. Qy", "extr. Qz", "???", "extr. My", "extr. Mz"};
  if (Variant_2_To_4()) title = main >= 1 && main <= 12 ? kOtherTitles[main - 1] : "???";
  Draw_Result_Envelope(x0, y0, x1, y1, main, second, title);
}

namespace {

// The range of a load-case or action value over its group, as the result
// sets fit theirs but starting from the span 0.02.
void Fit_Fixed_Array(const ResultNode* node, int element, const ResultValueDescriptor& d,
                     const ResultValueDescriptor* array, int count, int pair_offset, double* lower, double* upper) {
  *lower = -0.01;
  *upper = 0.01;
  // The range has already been set to its start here, so an ungrouped value leaves with -0.01 to
  // 0.01 whatever the caller passed in.
  if (d.group < 0) return;
  Fit_Group(node, element, d.component, d.group, array, count, pair_offset, lower, upper);
}

}  // namespace

void Draw_Loadcase_Value(int x0, int y0, int x1, int y1, int index) {
  int count = 0;
  const ResultValueDescriptor* array = Loadcase_Value_Descriptors(&count);
  // Rejects placeholders as well as indices outside the array, before the descriptor's component
  // is used as an offset.
  if (index < 0 || index >= count || array[index].component < 0) return;
  const ResultValueDescriptor& d = array[index];
  const ResultNode* node = Loadcase_Result_Node();
  const int element = Current_Ergebnisfenster_Index();
  double lower = 0, upper = 0;
  Fit_Fixed_Array(node, element, d, array, count, 0, &lower, &upper);
  Draw_Result_Node_Curves(node, element, x0, y0, x1, y1, d.flags, d.symbol, d.unit, 1, &d.component, d.factor,
                          lower, upper);
}

void Draw_Action_Envelope(int x0, int y0, int x1, int y1, int index) {
  int count = 0;
  const ResultValueDescriptor* array = Action_Value_Descriptors(&count);
  if (index < 0 || index > 38) return;
  const ResultValueDescriptor& d = array[index];
  const int c = d.component;
  // The maximum lies 39 components after the minimum, so c has to stay within 0 to 38. Component 7
  // pairs with 46, and the last, 38, with 77; a larger c would already be a maximum and its
  // partner would leave the node's point.
  if (c < 0 || c > 38) return;
  const ResultNode* node = Action_Result_Node();
  const int element = Current_Ergebnisfenster_Index();
  double lower = 0, upper = 0;
  // Passing 39 makes the span of every group member cover its minimum and its maximum, so both
  // curves of the envelope count towards the common scale.
  Fit_Fixed_Array(node, element, d, array, count, 39, &lower, &upper);
  const int offsets[2] = {c, c + 39};
  Draw_Result_Node_Curves(node, element, x0, y0, x1, y1, d.flags | 4, d.symbol, d.unit, 2, offsets, d.factor, lower,
                          upper);
}

// ---------------------------------------------------------------- reactions

int Get_Bar_Value(int p, int r, void* user, double* x, double* values) {
  // Callback for bars with one value. The user pointer must be a Reaction_Record filled by
  // Fill_Reaction_Record, which sets the offsets and strides used here. With first_offset 35 and
  // 100 values per point, position 2 and row 0 read entry 235.
  const auto* rec = static_cast<const Reaction_Record*>(user);
  *x = rec->positions_x[static_cast<long>(p) * rec->extra_per_point];
  values[0] = rec->values[rec->first_offset + static_cast<long>(p) * rec->values_per_point + r] * rec->factor;
  return 1;
}

// Callback for bars with a minimum and a maximum: the same position and row are read from two
// starting offsets, so values must have room for two numbers.
int Get_Bar_Value_Pair(int p, int r, void* user, double* x, double* values) {
  const auto* rec = static_cast<const Reaction_Record*>(user);
  *x = rec->positions_x[static_cast<long>(p) * rec->extra_per_point];
  values[0] = rec->values[rec->first_offset + static_cast<long>(p) * rec->values_per_point + r];
  values[1] = rec->values[rec->second_offset + static_cast<long>(p) * rec->values_per_point + r];
  return 1;
}

// Component 7 maps to record 0 and 13 to record 6; 6 and 14 give null, which the height and draw
// functions take as nothing to do.
Reaction_Record* Reaction_Record_Of(int component) {
  const int i = component - kFirstReaction;
  return i >= 0 && i < kReactionRecords ? &D().records[i] : nullptr;
}

namespace {

// Fills and lays out the record; 0 (record reset) without a node. The
// node's points run along its extra rows (the first holds their x).
int Fill_Reaction_Record(const ResultNode* node, Reaction_Record* r, int kind, int first, int second) {
  // Clearing the record on failure keeps pointers to an earlier node from surviving in it.
  if (!node || !node->row_values || !node->extra_values) {
    *r = Reaction_Record{};
    return 0;
  }
  r->diagram = ResultBarDiagram{};
  r->diagram.flags = kind;
  r->diagram.positions = node->components;
  r->diagram.rows = 1;
  // Kind and callback have to match: kind 2 delivers two values per bar and uses second_offset,
  // kind 1 delivers one and ignores it.
  r->diagram.callback = kind == 2 ? Get_Bar_Value_Pair : Get_Bar_Value;
  // The diagram points back to the record that contains it, so a copied record would still read
  // its values through the original. The records stay in place in the shared state for this
  // reason.
  r->diagram.user = r;
  r->factor = 1.0;
  r->positions_x = node->extra_values;
  r->values = node->row_values;
  r->elements = node->rows;
  r->values_per_point = node->layer_stride;
  r->extra_per_point = 1;
  r->first_offset = first;
  r->second_offset = second;
  // Needs everything above to be set, since the layout works from the diagram and its callback.
  // Zero offset and scale are kept in the record for Draw_Reaction_Bars; the return value is the
  // height.
  return Calc_Result_Bars_Layout(&r->diagram, &r->zero_offset, &r->scale);
}

void Fill_Cells(const ResultNode* node, int e) {
  // Outside variants 2 to 4, or without a node, the cells keep what they held before.
  if (!Variant_2_To_4() || !node) return;
  Get_Result_Node_Cell(node, e, 1, &D().cells.head);
  Get_Result_Node_Cell(node, e, 0, &D().cells.foot);
}

}  // namespace

int Layout_Reaction_Bars(const ResultNode* node, Reaction_Record* record, int component) {
  if (!record) return 0;
  if (!node) {
    *record = Reaction_Record{};
    return 0;
  }
  const int e = Current_Ergebnisfenster_Index();
  Fill_Cells(node, e);
  // Skips the rows of the elements before e, then steps to the component: with a row stride of
  // 100, element 2 and component 7 start at 207.
  const int first = e * node->row_stride + component;
  return Fill_Reaction_Record(node, record, 1, first, 0);
}

int Reaction_Bars_Height(Reaction_Source source, int component) {
  Reaction_Record* r = Reaction_Record_Of(component);
  if (!r) return 0;
  const int e = Current_Ergebnisfenster_Index();
  switch (source) {
    case Reaction_Source::Loadcases: {
      const ResultNode* node = Loadcase_Support_Node();
      if (node) Fill_Cells(node, e);
      return Fill_Reaction_Record(node, r, 1, node ? e * node->row_stride + component : 0, 0);
    }
    case Reaction_Source::Actions: {
      const ResultNode* node = Action_Support_Node();
      const int first = node ? e * node->row_stride + component : 0;
      // The second half of the layers holds the partner values: with 28 layers and first at 35,
      // the second offset is 49. Without a node both offsets are 0 and are not used, because the
      // fill returns early.
      return Fill_Reaction_Record(node, r, 2, first, node ? first + node->layers / 2 : 0);
    }
    case Reaction_Source::ResultSets: {
      const Result_Set_Record* set = Current_Ergebnisfenster_Kind() == kFensterErgebnis
                                 ? static_cast<const Result_Set_Record*>(Current_Ergebnisfenster_Object())
                                 : nullptr;
      const ResultSetOrigin* o = Result_Set_Origin_Of(set);
      const ResultNode* node = o ? o->second_node : nullptr;
      const int first = node ? o->element * node->row_stride + component : 0;
      // Here the partner lies a fixed 14 entries further on, so component 7 of element 0 pairs
      // with entry 21.
      return Fill_Reaction_Record(node, r, 2, first, first + 14);
    }
    case Reaction_Source::Collectives: {
      const Result_Set_Record* set = Current_Ergebnisfenster_Kind() == kFensterErgebnis
                                 ? static_cast<const Result_Set_Record*>(Current_Ergebnisfenster_Object())
                                 : nullptr;
      const ResultSetOrigin* o = Result_Set_Origin_Of(set);
      // Goes through the single-value layout, which in variants 2 to 4 also refreshes the head and
      // foot cells that Draw_Support_Reaction_Panel prints.
      return Layout_Reaction_Bars(o ? o->second_node : nullptr, r, component);
    }
  }
  return 0;
}

// Uses the layout left in the record, so Reaction_Bars_Height must have run last for the same
// source and component. The source given here affects only the title.
void Draw_Reaction_Bars(int x0, int y0, int x1, int y1, Reaction_Source source, int component) {
  Reaction_Record* r = Reaction_Record_Of(component);
  if (!r) return;
  static const char* const kAxes[] = {"X", "Y", "Z", "\266"};
  char title[32];
  const bool extreme = source == Reaction_Source::Actions || source == Reaction_Source::ResultSets;
  if (component <= 9) std::snprintf(title, sizeof title, "%s", extreme ? "extr A,Fuß" : "A,Fuß");
  else std::snprintf(title, sizeof title, "AM%s", kAxes[component - 10]);
  r->diagram.unit = component <= 9 ? "in kN" : "in kNm";
  r->diagram.title = title;
  Draw_Result_Bars(x0, y0, x1, y1, &r->diagram, r->zero_offset, r->scale);
  // The title points into a local buffer, so it must be removed from the shared record before that
  // buffer goes out of scope.
  r->diagram.title = nullptr;
}

// Both arrays are indexed by component number and must reach at least entry 12. The head block is
// placed from the top edge and the foot block from the bottom edge, so a low panel would make them
// overlap.
void Draw_Reaction_Values(int x0, int y0, int y1, const double* h, const double* f) {
  Set_Result_Text_Font(0x1000);
  Draw_Text_Bold(x0 + 28, y0 + 40, "Kopflager");
  Set_Result_Text_Font(0);
  Draw_Text(x0 + 8, y0 + 60, "Qy = %.2f", h[8]);
  Draw_Text(x0 + 8, y0 + 75, "Qz = %.2f", h[9]);
  Draw_Text(x0 + 8, y0 + 90, "My = %.2f", h[11]);
  Draw_Text(x0 + 8, y0 + 105, "Mz = %.2f", h[12]);
  Set_Result_Text_Font(0x1000);
  Draw_Text_Bold(x0 + 28, y1 - 130, "Fußlager");
  Set_Result_Text_Font(0);
  Draw_Text(x0 + 8, y1 - 110, "N  = %.2f", f[7]);
  Draw_Text(x0 + 8, y1 - 95, "Qy = %.2f", f[8]);
  Draw_Text(x0 + 8, y1 - 80, "Qz = %.2f", f[9]);
  Draw_Text(x0 + 8, y1 - 65, "My = %.2f", f[11]);
  Draw_Text(x0 + 8, y1 - 50, "Mz = %.2f", f[12]);
}

void Draw_Support_Reaction_Panel(int x0, int y0, int x1, int y1) {
  const Reaction_Cell_Views& c = D().cells;
  // Without both cells the panel shows the bars of component 7 instead. That path relies on an
  // earlier height call for the collectives, as any bar drawing does.
  if (!(Variant_2_To_4() && c.head.data && c.foot.data)) {
    Draw_Reaction_Bars(x0, y0, x1, y1, Reaction_Source::Collectives, 7);
    return;
  }
  Draw_Reaction_Values(x0, y0, y1, c.head.data, c.foot.data);
  Set_Result_Text_Font(0x1002);
  Draw_Text(x0 + 13, y1 - 17, "Lagerreaktionen");
  Draw_Text(x0 + 18, y1 - 5, "in kN bzw. kNm");
}

Reaction_Cell_Views& Reaction_Cells() { return D().cells; }
// Once cleared, the support panel falls back to bars until a layout fills the cells again.
void Clear_Reaction_Cell_Views() { D().cells = Reaction_Cell_Views{}; }

int Result_Text_Font() { return D().font; }

// Records the font word as well as setting it, because Draw_Formatted passes the recorded one with
// each text.
void Set_Result_Text_Font(int font) {
  D().font = font;
  pxSFnt(font);
}

namespace {

void Draw_Formatted(int x, int y, bool bold, const char* format, va_list ap) {
  // Longer texts are cut to 254 characters plus the terminator. Formatting happens once, as a
  // va_list cannot be read twice; the bold form draws the finished text again.
  char text[255];
  std::vsnprintf(text, sizeof text, format, ap);
  // The panels place their texts in pixels: drawn through the identity,
  // whatever transform the last drawing left.
  Drawing_Transform_Guard keep;
  Set_Drawing_Transform(0.0, 0.0, 0.0, 1.0, 1.0);
  Draw_Model_Text(x, y, text, D().font);
  if (bold) Draw_Model_Text(x + 1, y, text, D().font);
}

}  // namespace

void Draw_Text(int x, int y, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Draw_Formatted(x, y, false, format, ap);
  va_end(ap);
}

void Draw_Text_Bold(int x, int y, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Draw_Formatted(x, y, true, format, ap);
  va_end(ap);
}
