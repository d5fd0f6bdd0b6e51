/*
 * Checks the bexacalc solver through its public calls, with a small axial bar library behind the
 * callback table so that expected numbers can be worked out by hand. A test defines a problem with
 * that table, adds sections, supports, springs and loads, solves, and reads the results back. The
 * bar functions work in order through g_lib and the element: Begin_Iteration notes the column
 * count, Prepare_Iteration sizes and clears the loads, Apply_Load adds to them, and After_Solve
 * keeps the displacements from which forces and results are made. The Solver fixture resets the
 * globals before each test and frees the problem after it.
 */
#include "bexacalc/clcbexa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bexacalc/clcbexa_texts.h"
#include "bexacalc/clcbexax.h"
#include "bexacalc/grbcallback.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/nw_testing.h"

namespace clcbexa_test {

namespace t = clcbexa_texts;

// ---------------------------------------------------------------------------
// A one-component element library for the tests: an axial bar whose member
// record holds the stiffness k of the whole member, so that a piece with the
// local length f has the stiffness k / f and the matrix k/f [[1, -1], [-1, 1]].
// Point loads act at the piece's ends, line loads q are lumped half and half,
// supports give their values through slot 11, point springs k through slot 21.

struct Bar {
  double k = 1000.0;
  // Init_Element copies this into the interval. With 0 the piece stays whole unless
  // Subdivision_Count answers with a number or a list.
  int subdivide = 0;
};

// One type serves three uses, and the unit depends on the defining call: Apply_Load takes the
// value as a force or a force per metre according to the item's kind, while Add_Stuev converts it
// from millimetres.
struct Force {
  double value = 0.0;  // kN, or kN/m for line loads, or mm for support displacements
};

// A default Fixing is a rigid support, because -1 is below zero; Support_Matrix hands the value on
// unchanged.
struct Fixing {
  double value = -1.0;  // < 0 fixed, else a spring stiffness
};

struct Spring {
  double k = 0.0;
};

// State of one interval, owned through its element pointer: created in Init_Element, deleted in
// Free_Element. Column l uses entries 2l and 2l + 1. Both vectors are empty until a pass has run,
// so code that reads them outside a pass has to test their size first.
struct Element {
  std::vector<double> f;  // 2 per column: load at start, at end
  std::vector<double> u;  // 2 per column: displacement at start, at end
  int passes = 0;
};

// Holds both what a test sets to steer the callbacks (allowed, converge_after, the deviation
// values, the subdivision answer) and what the callbacks record. Solver::SetUp replaces it whole,
// so a test has to set its values in the body, after SetUp has run.
struct Library_State {
  int columns = 0;
  int iteration = 0;
  int allowed = 1;             // answer of slot 26
  int converge_after = 1;      // slot 25 reports convergence from this pass on (0: never)
  double deviation = 0.0;      // what slot 25 fills in
  double reference = 0.0;
  int begin_calls = 0;
  int end_solve_calls = 0;
  int last_mode = -1;
  int subdivision_answer = 0;
  std::vector<double> subdivision_list;
};
Library_State g_lib;

// Divides the member's stiffness by the local length of the piece. A bar of k = 1000 over [0, 10]
// cut to [2, 6] has local 0.2 to 0.6, so the piece gets 1000 / 0.4 = 2500. Without a member, or
// with no local length, the answer is 0, which also avoids the division by zero; Element_Stiffness
// turns that into "no matrix".
double Piece_Stiffness(const ClcBexa_Interval_Data* d) {
  if (!d->member) return 0.0;
  const double f = d->local_e - d->local_a;
  return f > 0.0 ? static_cast<Bar*>(d->member)->k / f : 0.0;
}

Element* El(const ClcBexa_Interval_Data* d) { return static_cast<Element*>(d->element); }

// May run more than once for an interval: an existing element is kept, so nothing leaks and its
// state survives, while the subdivision flag is taken afresh from the current member.
int Init_Element(ClcBexa_Interval_Data* d) {
  if (!d->element) d->element = new Element;
  d->subdivision = d->member ? static_cast<Bar*>(d->member)->subdivide : 0;
  return 1;
}

// With an empty list the two outputs are left untouched, so the caller has to preset them. The
// list pointer leads into g_lib itself and holds only until a test assigns subdivision_list again.
int Subdivision_Count(ClcBexa_Interval_Data*, int* count, const double** list) {
  if (!g_lib.subdivision_list.empty()) {
    *count = static_cast<int>(g_lib.subdivision_list.size());
    *list = g_lib.subdivision_list.data();
  }
  return g_lib.subdivision_answer;
}

// Reads the element and nothing else of the interval. Bars that tests keep as local variables are
// already gone when TearDown frees the problem, so the member must not be touched here. Clearing
// the pointer lets Init_Element create a new element later.
int Free_Element(ClcBexa_Interval_Data* d) {
  delete El(d);
  d->element = nullptr;
  return 1;
}

// Adds to the element's column, so Prepare_Iteration must have sized and cleared f before, or the
// loads of two passes would add up. The interval is found through the item, which is why an item
// that moves to another interval must have this pointer changed too.
int Apply_Load(ClcBexa_Load_Item* item, int column, double factor) {
  Element* e = El(item->interval);
  const double v = static_cast<Force*>(item->load)->value * factor;
  double* f = &e->f[2 * column];
  // The whole piece is taken as loaded, with ra and re ignored. That holds because line loads are
  // cut at the axis points, so an item covers its interval. For q = 2 on [0, 10] each end gets 0.5
  // * 2 * 10 = 10.
  if (item->kind == 1) {
    const double half = 0.5 * v * (item->interval->xe - item->interval->xa);
    f[0] += half;
    f[1] += half;
  } else if (item->kind == 2) {
    // Items of another kind, such as the jumps of kind 3 made by a support displacement, add
    // nothing here yet still return 1. A support displacement therefore does not shift the axis in
    // these tests.
    f[item->side == 2 ? 1 : 0] += v;
  }
  return 1;
}

// Converts millimetres to metres, so 5 becomes 0.005, and adds to what is there, so that several
// displacements at one point sum up.
int Add_Stuev(int, void* load, double* values) {
  values[0] += 0.001 * static_cast<Force*>(load)->value;
  return 1;
}

// Row-wise 2 x 2 matrix of the piece. The answer 0 for a piece without stiffness leaves k
// unwritten.
int Element_Stiffness(ClcBexa_Interval_Data* d, double* k) {
  const double s = Piece_Stiffness(d);
  if (s == 0.0) return 0;
  k[0] = s;
  k[1] = -s;
  k[2] = -s;
  k[3] = s;
  return 1;
}

// Answers 0 when there is nothing to add, which covers a missing element, the end record (end_flag
// -1), a column beyond the sized loads, and a column whose two loads are both zero. Only in the
// last case has out been written.
int Element_Load_Vector(ClcBexa_Interval_Data* d, int column, double* out) {
  Element* e = El(d);
  if (!e || d->end_flag == -1 || 2 * column + 1 >= static_cast<int>(e->f.size())) return 0;
  out[0] = e->f[2 * column];
  out[1] = e->f[2 * column + 1];
  return out[0] != 0.0 || out[1] != 0.0;
}

int Support_Matrix(ClcBexa_Interval_Data* d, double* values, double*) {
  values[0] = static_cast<Fixing*>(d->support)->value;
  return 1;
}

// Copies the one displacement component of every column out of the solver's arrays, since
// Add_End_Forces and Results_At work from the element's own copy. The assign drops the values of
// the pass before.
int After_Solve(ClcBexa_Interval_Data* d, int count, const double* start, const double* end, int stride, int) {
  Element* e = El(d);
  e->u.assign(2 * count, 0.0);
  for (int l = 0; l < count; ++l) {
    e->u[2 * l] = start[l * 1 + 0 * stride];
    e->u[2 * l + 1] = end[l];
  }
  return 1;
}

// End forces K u - f of every column, added at the node rows (component k of
// column l at k * count + l).
int Add_End_Forces(ClcBexa_Interval_Data* d, int count, double* start, double* end, int, int) {
  Element* e = El(d);
  // With du = u1 - u0, the product K u is -s * du at the start and s * du at the end. In the chain
  // test the first bar stretches by 0.01 with s = 1000 and no load of its own, so its start gets
  // -10, the reaction to the load of 10.
  const double s = Piece_Stiffness(d);
  // The size test makes this a no-op for an element that has not yet seen After_Solve.
  for (int l = 0; l < count && 2 * l + 1 < static_cast<int>(e->u.size()); ++l) {
    const double du = e->u[2 * l + 1] - e->u[2 * l];
    start[l] += -s * du - e->f[2 * l];
    end[l] += s * du - e->f[2 * l + 1];
  }
  return 1;
}

// Displacement and normal force at x (positions 0 and 1 of a point).
int Results_At(ClcBexa_Interval_Data* d, double x, double* out, int count, int stride, int per_case) {
  Element* e = El(d);
  const double len = d->xe - d->xa;
  // A piece of no length is read at its start rather than divided by zero.
  const double tt = len > 0.0 ? (x - d->xa) / len : 0.0;
  const double s = Piece_Stiffness(d);
  for (int l = 0; l < count && 2 * l + 1 < static_cast<int>(e->u.size()); ++l) {
    const double u0 = e->u[2 * l];
    const double u1 = e->u[2 * l + 1];
    out[l * per_case] = (1.0 - tt) * u0 + tt * u1;
    // The displacement varies linearly over the piece, while the normal force comes from the
    // stretch alone and is the same at every x.
    out[l * per_case + stride] = s * (u1 - u0);
  }
  return 1;
}

// Takes the displacement from the first state and the force from the second, and walks all three
// arrays with their own strides: the step goes from one component to the next, the next value from
// one column to the following one.
int Copy_End_States(ClcBexa_Interval_Data*, int count, const double* p, int p_step, int p_next, const double* q,
                    int q_step, int q_next, double* r, int r_step, int r_next) {
  for (int l = 0; l < count; ++l, p += p_next, q += q_next, r += r_next) {
    r[0] = p[0 * p_step];
    r[1 * r_step] = q[0 * q_step];
  }
  return 1;
}

int Point_Spring_Stiffness(ClcBexa_Spring_Item* item, double* k) {
  k[0] = static_cast<Spring*>(item->spring)->k;
  return 1;
}

// Bedding c per metre, lumped at both ends of the piece.
int Bedding_Stiffness(ClcBexa_Spring_Item* item, double* k) {
  // Only the diagonal of the 2 x 2 block is written; the other two entries stay as the caller
  // passed them. A bedding of 100 over 10 m puts 500 at each end.
  const double len = item->interval->xe - item->interval->xa;
  const double c = static_cast<Spring*>(item->spring)->k * len / 2.0;
  k[0] = c;
  k[3] = c;
  return 1;
}

// Must run before Prepare_Iteration, which takes the number of columns from g_lib to size the
// loads. The iteration number is kept for Check_Convergence.
int Begin_Iteration(int iteration, int columns) {
  g_lib.iteration = iteration;
  g_lib.columns = columns;
  ++g_lib.begin_calls;
  return 1;
}

// Gives every column a zeroed pair of loads, so that each pass starts from nothing when Apply_Load
// adds its items.
int Prepare_Iteration(ClcBexa_Interval_Data* d) {
  Element* e = El(d);
  ++e->passes;
  e->f.assign(2 * g_lib.columns, 0.0);
  return 1;
}

// Iterations count from 0, hence the + 1: with converge_after = 3 the answers are 0 for iterations
// 0 and 1 and 1 for iteration 2, the third pass. The record is optional, and it is filled whether
// or not the pass converged.
int Check_Convergence(ClcBexa_Interval_Data* d, ClcBexa_Convergence* record) {
  if (record) {
    record->def_deviation = g_lib.deviation;
    record->def_reference = g_lib.reference;
    record->def_x = d->xa;
    std::snprintf(record->def_component, sizeof record->def_component, "uX");
  }
  return g_lib.converge_after > 0 && g_lib.iteration + 1 >= g_lib.converge_after;
}

// The return value is the number of passes the solver may make; the iteration test finds it again
// as max_iterations.
int Set_Iteration_Mode(int mode) {
  g_lib.last_mode = mode;
  return g_lib.allowed;
}

int End_Solve(int, int) {
  ++g_lib.end_solve_calls;
  return 1;
}

// Slots not named here stay null through the value initialisation. The convergence slots are among
// them, so the plain fixtures solve without iterating; the Iterating fixture fills them in
// Adjust_Table.
Grb_Callback_Table Bar_Table() {
  Grb_Callback_Table cb{};
  cb.init_element = Init_Element;
  cb.subdivision_count = Subdivision_Count;
  cb.free_element = Free_Element;
  cb.apply_load = Apply_Load;
  cb.add_stuev = Add_Stuev;
  cb.element_stiffness = Element_Stiffness;
  cb.element_load_vector = Element_Load_Vector;
  cb.support_matrix = Support_Matrix;
  cb.after_solve = After_Solve;
  cb.add_end_forces = Add_End_Forces;
  cb.results_at = Results_At;
  cb.copy_end_states = Copy_End_States;
  cb.point_spring_stiffness = Point_Spring_Stiffness;
  cb.distributed_spring_stiffness = Bedding_Stiffness;
  cb.begin_iteration = Begin_Iteration;
  cb.prepare_iteration = Prepare_Iteration;
  cb.end_solve = End_Solve;
  return cb;
}

// ---------------------------------------------------------------------------

std::string Stdout_Of(void (*body)()) {
  // The body is a plain function pointer, so only lambdas without captures fit. That is why tests
  // reach their objects through static variables when they call the solver in here.
  testing::internal::CaptureStdout();
  body();
  // Flushed before the capture is read, so that text still in the stdio buffer counts as part of
  // it.
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Lines the solver sends to the protocol, formatted as the calculation
// window does (200 characters).
std::vector<std::string> g_protocol_lines;
int Collect_Protocol(int category, int code, va_list* args) {
  char buffer[200];
  if (ClcBexa_Format_Protocol(buffer, sizeof buffer, category, code, args) && buffer[0])
    g_protocol_lines.emplace_back(buffer);
  return 1;
}

class Solver : public testing::Test {
 protected:
  // The order matters: the table is filled first and Adjust_Table changes it afterwards, all
  // before any test or derived SetUp can call Define and hand the table to the solver.
  void SetUp() override {
    g_lib = Library_State{};
    g_protocol_lines.clear();
    table_ = Bar_Table();
    Adjust_Table();
  }
  // Hook for derived fixtures to set further slots. It is called from SetUp, not from a
  // constructor, so the override of the derived class is the one that runs.
  virtual void Adjust_Table() {}
  // Runs after the local variables of the test body are gone, so freeing must not follow pointers
  // to sections, supports or loads that the test had on its stack.
  void TearDown() override { ClcBexa_FreeProblem(); }

  // An axial problem (n = 1, component 0) of length L.
  void Define(double length, double tolerance = 0.0) {
    // Set before the problem is defined, because the grid is laid out from the length and the
    // tolerance together. Calling Define again within a test replaces the problem and starts its
    // counters anew.
    ClcBexa_Set_Tolerance_Length(tolerance);
    static const int components[] = {0};
    ClcBexa_Problem_Description d{1, 0, components, length};
    ClcBexa_DefineProblem(&d, &table_);
  }

  // Stops before the last record, since that one only marks the end of the axis and is not an
  // interval: four bars give five records and the answer 4.
  static int Intervals() {
    int c = 0;
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && iv->next; iv = iv->next) ++c;
    return c;
  }

  // Unlike Intervals, this includes the end record, so the last entry is the axis length.
  static std::vector<double> Starts() {
    std::vector<double> x;
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next) x.push_back(iv->data.xa);
    return x;
  }

  // Four bars of k = 1000 kN/m over [0, 10].
  void Four_Bars() {
    Define(10.0);
    for (int i = 0; i < 4; ++i) ClcBexa_DefineSection_Ex(2.5 * i, 2.5 * (i + 1), &bars_[i]);
  }

  // Results lie by right-hand side, then by point, then by value within the point. Value 0 is the
  // displacement and 1 the normal force, as Results_At writes them; rhs and point are not checked
  // against the sizes.
  static double Axis_Value(int rhs, int point, int v) {
    double* x;
    double* values;
    int count, m, per;
    Get_ClcBexa_Results(&x, &values, &count, &m, &per);
    return values[rhs * count * per + point * per + v];
  }

  Grb_Callback_Table table_{};
  Bar bars_[4];
};

// ------------------------------------------------------------------ problem and grid

TEST_F(Solver, GridFollowsLengthAndTolerance) {
  struct Row {
    const char* name;
    double length, tolerance;
    double scale, step;
    int grid_tolerance;
  };
  // The expected numbers fit 100000 steps over the effective length. For L = 10 a step is 1e-4,
  // and 0.02 is 200 of them. In the last row the length 0.01 counts as 3 * 0.1 = 0.3, the step is
  // 3e-6, and 0.1 / 3e-6 is cut down to 33333.
  const Row rows[] = {
      {"L 10, tolerance 0.02", 10.0, 0.02, 10000.0, 1e-4, 200},
      {"L 1, no tolerance", 1.0, 0.0, 100000.0, 1e-5, 1},
      {"length below 0.001 counts as 0.001", 1e-4, 0.0, 1e8, 1e-8, 1},
      {"tolerance stretches a short axis to 3 tolerances", 0.01, 0.1, 100000.0 / 0.3, 3e-6, 33333},
  };
  for (const Row& r : rows) {
    Define(r.length, r.tolerance);
    EXPECT_NEAR(Get_ClcBexa_Grid_Scale(), r.scale, r.scale * 1e-12) << r.name;
    EXPECT_NEAR(Get_ClcBexa_Grid_Step(), r.step, r.step * 1e-12) << r.name;
    EXPECT_EQ(Get_ClcBexa_Grid_Tolerance(), r.grid_tolerance) << r.name;
  }
}

TEST_F(Solver, DefinitionsWithinTheToleranceShareOnePoint) {
  Define(10.0, 0.02);
  Fixing fix;
  Force p{1.0};
  Lastfall lc;
  ClcBexa_DefineBoundCond(4.0, &fix);
  // The load lies 0.015 behind the support, inside the tolerance of 0.02, so it joins the point at
  // 4 instead of opening one at 4.015. With side 1 it hangs on the interval that starts there.
  ClcBexa_DefinePointLoad(&lc, 4.015, 1, &p);
  EXPECT_EQ(Starts(), (std::vector<double>{0.0, 4.0, 10.0}));
  ClcBexa_Interval* at4 = ClcBexa_First_Interval()->next;
  EXPECT_EQ(at4->data.support, &fix);
  ASSERT_NE(at4->loads, nullptr);
  EXPECT_EQ(at4->loads->side, 1);
}

TEST_F(Solver, InsertPointClassifiesPositions) {
  Define(1.0);
  ClcBexa_Interval* first = ClcBexa_First_Interval();
  ClcBexa_Interval* end = first->next;
  EXPECT_EQ(ClcBexa_InsertPoint(-0.000005), first);  // grid value 0
  EXPECT_EQ(ClcBexa_InsertPoint(-0.5), nullptr);
  EXPECT_EQ(ClcBexa_InsertPoint(1.0), end);
  EXPECT_EQ(ClcBexa_InsertPoint(1.5), nullptr);
  EXPECT_EQ(ClcBexa_InsertPoint(1e30), nullptr);  // far off the grid, not an overflow
  // The axis of length 1 has a step of 1e-5, so 0.500001 below is a tenth of a step from this
  // point and must find it. Of the nearest lookups, 0.3 is closer to 0.5 than to 0, and 0.2 is
  // closer to 0.
  ClcBexa_Interval* mid = ClcBexa_InsertPoint(0.5);
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(ClcBexa_InsertPoint(0.500001), mid) << "an existing point inserts nothing";
  EXPECT_EQ(Intervals(), 2);
  EXPECT_EQ(ClcBexa_NearestInterval(0.3), mid);
  EXPECT_EQ(ClcBexa_NearestInterval(0.2), first);
  EXPECT_EQ(ClcBexa_NearestInterval(7.0), end);
  EXPECT_EQ(Intervals(), 2) << "the nearest interval inserts nothing";
}

TEST_F(Solver, SplittingCarriesLocalCoordinatesAndEndLoads) {
  Define(10.0);
  Bar bar;
  ClcBexa_DefineSection_Ex(0.0, 10.0, &bar);
  ClcBexa_InsertPoint(2.0);
  ClcBexa_InsertPoint(6.0);
  Lastfall lc;
  Force p{1.0}, q{2.0};
  ClcBexa_DefinePointLoad(&lc, 6.0, 2, &p);  // end of [2, 6]
  ClcBexa_DefinePointLoad(&lc, 2.0, 1, &q);  // start of [2, 6]
  // InsertPoint returns the interval that starts at the new point, so its predecessor is the
  // shortened [2, 4]. The member spans 10, which puts the cut at local 4 / 10 = 0.4.
  ClcBexa_Interval* second = ClcBexa_InsertPoint(4.0)->previous;
  ClcBexa_Interval* third = second->next;
  EXPECT_NEAR(second->data.local_a, 0.2, 1e-12);
  EXPECT_NEAR(second->data.local_e, 0.4, 1e-12);
  EXPECT_NEAR(third->data.local_a, 0.4, 1e-12);
  EXPECT_NEAR(third->data.local_e, 0.6, 1e-12);
  ASSERT_NE(third->loads, nullptr);
  EXPECT_EQ(third->loads->load, &p) << "the side-2 load moves to the second part";
  // The moved item must point at its new interval, because Apply_Load looks up the element through
  // the item.
  EXPECT_EQ(third->loads->interval, &third->data);
  ASSERT_NE(second->loads, nullptr);
  EXPECT_EQ(second->loads->load, &q) << "the side-1 load stays";
  EXPECT_EQ(second->loads->next, nullptr);
}

TEST_F(Solver, ComponentTablesAndNames) {
  static const int components[] = {2, 4};
  ClcBexa_Problem_Description d{2, 4, components, 5.0};
  ClcBexa_DefineProblem(&d, &table_);
  ClcBexa_Set_Host_Axis_Values(21);
  EXPECT_EQ(Get_ClcBexa_Dimension(), 2);
  EXPECT_EQ(Get_ClcBexa_Component_Of_Dof(1), 4);
  EXPECT_EQ(Get_ClcBexa_Component_Of_Dof(2), -1);
  // An offset is the position of the component within the problem plus 2 for each step of the
  // second argument. Component 4 is the second of {2, 4}, so it has 1 and 1 + 2 = 3.
  EXPECT_EQ(Get_ClcBexa_Result_Offset(4, 0), 1);
  EXPECT_EQ(Get_ClcBexa_Result_Offset(4, 1), 3);
  EXPECT_EQ(Get_ClcBexa_Result_Offset(0, 0), -1) << "absent";
  EXPECT_EQ(Get_ClcBexa_Result_Offset(11, 0), -1);
  // The extra values start behind the 21 values set for the host and the 2 * 2 values of the two
  // components.
  EXPECT_EQ(Get_ClcBexa_Extra_Offset(0), 21 + 4);
  EXPECT_EQ(Get_ClcBexa_Extra_Offset(4), -1);
  // Rotation names begin with the output-list rotation sign, byte 0xDA.
  EXPECT_EQ(static_cast<unsigned char>(Get_ClcBexa_Component_Name(4, 0)[0]), 0xDA);
  EXPECT_STREQ(Get_ClcBexa_Component_Name(4, 1), "MY");
  // The entries after the first are null, so every other name has to come from the built-in table.
  const char* mine[11] = {"a", nullptr};
  ClcBexa_SetComponentNames(mine, nullptr);
  EXPECT_STREQ(Get_ClcBexa_Component_Name(0, 0), "a");
  EXPECT_STREQ(Get_ClcBexa_Component_Name(1, 0), "uY") << "a missing name falls back";
  EXPECT_STREQ(Get_ClcBexa_Component_Name(12, 0), "???");
}

// ------------------------------------------------------------------ definitions

TEST_F(Solver, RefusedDefinitionsArePrintedCountedAndLeaveNoTrace) {
  Four_Bars();
  Lastfall lc;
  Force p{1.0};
  static Lastfall* s_lc;
  static Force* s_p;
  s_lc = &lc;
  s_p = &p;
  // The start at -0.5 lies before the axis. Besides the message, the test asks for no new axis
  // point and no registered load case, so a refusal has to come before either is made.
  const std::string out = Stdout_Of([] { ClcBexa_DefineLoad(s_lc, 1, 1, -0.5, 3.0, s_p); });
  EXPECT_EQ(out, std::string(t::kLoadXaRange) + "\n");
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 1);
  EXPECT_EQ(Intervals(), 4);
  int count = -1;
  Get_ClcBexa_Loadcases(&count, nullptr);
  EXPECT_EQ(count, 0) << "no registry entry for a refused load";

  const std::string nulls = Stdout_Of([] { ClcBexa_DefinePointLoad(nullptr, 3.0, 1, s_p); });
  EXPECT_EQ(nulls, std::string(t::kLoadNoLoadcase) + "\n");
  EXPECT_EQ(Intervals(), 4) << "a refused load case inserts no point";
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 2);

  const std::string stuev = Stdout_Of([] { ClcBexa_DefineStuev(nullptr, 3.0, s_p); });
  EXPECT_EQ(stuev, std::string(t::kLoadNoLoadcase) + "\n" + t::kLoadNoLoadcase + "\n" + t::kStuevNoLoadcase + "\n")
      << "both jumps and the displacement are refused";
  EXPECT_EQ(Intervals(), 4);
  // The support displacement was refused three times in one call, once for each jump and once for
  // itself, which takes the count from 2 to 5.
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 5);

  const std::string range = Stdout_Of([] { ClcBexa_DefineBoundCond(12.0, s_p); });
  EXPECT_EQ(range, std::string(t::kBoundCondRange) + "\n");
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 6);

  Define(10.0);
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 0) << "a new problem starts a new count";
}

TEST_F(Solver, RegistryKeepsAtMost500LoadCases) {
  Define(10.0);
  // Static so that the lambda below can reach the vector without a capture. Indices run from 0 to
  // 499, and the load case 500 is the one too many.
  static std::vector<Lastfall> cases(501);
  static Force p{1.0};
  for (int i = 0; i < 500; ++i) ASSERT_EQ(ClcBexa_DefinePointLoad(&cases[i], 5.0, 1, &p), 1);
  EXPECT_EQ(ClcBexa_DefinePointLoad(&cases[7], 5.0, 1, &p), 1) << "a known load case keeps its index";
  const std::string out = Stdout_Of([] { ClcBexa_DefinePointLoad(&cases[500], 5.0, 1, &p); });
  // "Lastfällen" in code page 1252: ä is the byte 0xE4.
  const std::string full = t::kRegistryFull.c_str();
  EXPECT_NE(full.find('\xE4'), std::string::npos);
  EXPECT_EQ(out, full + "\n" + t::kLoadNoLoadcase + "\n");
  int count = 0;
  Get_ClcBexa_Loadcases(&count, nullptr);
  EXPECT_EQ(count, 500);
  EXPECT_EQ(Get_ClcBexa_Loadcase_Index(&cases[7]), 7);
  EXPECT_EQ(Get_ClcBexa_Loadcase_Index(&cases[500]), -1);
  EXPECT_EQ(Get_ClcBexa_Loadcase(499), &cases[499]);
  EXPECT_EQ(Get_ClcBexa_Loadcase(500), nullptr);
  // Two lines were printed for the refused load, but it counts as a single refused definition.
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 1);
}

TEST_F(Solver, DistributedLoadIsCutAtAxisPoints) {
  Define(10.0);
  ClcBexa_InsertPoint(3.0);
  ClcBexa_InsertPoint(4.0);
  Lastfall lc;
  Force q{1.0};
  // The load brings its own ends 2 and 5 into the axis, so with 3 and 4 there are three pieces.
  // Each item stores the share of the whole load it covers: [3, 4] runs from 1/3 to 2/3.
  ASSERT_EQ(ClcBexa_DefineLineLoad(&lc, 2.0, 5.0, &q), 1);
  std::vector<std::pair<double, double>> parts;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
    for (ClcBexa_Load_Item* item = iv->loads; item; item = item->next) parts.emplace_back(item->ra, item->re);
  ASSERT_EQ(parts.size(), 3u);
  const double third = 1.0 / 3.0;
  const std::pair<double, double> expected[] = {{0, third}, {third, 2 * third}, {2 * third, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(parts[i].first, expected[i].first, 1e-12) << "item " << i;
    EXPECT_NEAR(parts[i].second, expected[i].second, 1e-12) << "item " << i;
  }
  // At L = 10 a grid step is 1e-4, so this load is just two steps long.
  EXPECT_EQ(ClcBexa_DefineLineLoad(&lc, 6.0, 6.0 + 2e-4, &q), 0) << "shorter than 3 grid steps";
}

TEST_F(Solver, PointDefinitionsAtTheEndsOfTheAxis) {
  Define(10.0);
  Lastfall lc;
  Force p{1.0};
  ClcBexa_Interval* first = ClcBexa_First_Interval();
  // Side 2 means the end of the interval before the point and side 1 the start of the one behind
  // it. At 0 and at 10 that interval does not exist, and the jump is dropped; the point load and
  // springs below are moved to the side that does.
  EXPECT_EQ(ClcBexa_DefineJump(&lc, 0.0, 2, &p), 0) << "jump before the axis";
  EXPECT_EQ(ClcBexa_DefineJump(&lc, 10.0, 1, &p), 0) << "jump behind the axis";
  EXPECT_EQ(first->loads, nullptr);
  EXPECT_EQ(Get_ClcBexa_Loadcase_Index(&lc), 0) << "a dropped jump still registers its load case";
  ASSERT_EQ(ClcBexa_DefinePointLoad(&lc, 10.0, 1, &p), 1);
  ASSERT_NE(first->loads, nullptr);
  EXPECT_EQ(first->loads->side, 2) << "a point load at L acts at the end of the last interval";

  Spring s{5.0};
  ClcBexa_DefinePointSpring(0.0, 2, &s);
  ASSERT_NE(first->springs, nullptr);
  EXPECT_EQ(first->springs->type, 2) << "type 3 at x = 0 becomes type 2";
  ClcBexa_DefinePointSpring(10.0, 1, &s);
  EXPECT_EQ(first->springs->next->type, 3) << "type 2 at x = L goes to the last interval as type 3";
  EXPECT_EQ(first->next->springs, nullptr) << "the end record keeps no spring";
}

TEST_F(Solver, PointSpringMarksSupportPointsOnlyWhereItActs) {
  Define(10.0);
  Spring s{5.0};
  // The marker in the support field makes 6 a support point although no support is defined there.
  // It has to stay with the point where the spring acts when either neighbouring interval is
  // split.
  ClcBexa_DefinePointSpring(6.0, 2, &s);  // type 3 on [0, 6], marker at 6
  ClcBexa_Interval* at6 = ClcBexa_InsertPoint(6.0);
  void* marker = at6->data.support;
  ASSERT_NE(marker, nullptr);
  ClcBexa_InsertPoint(8.0);  // splits the interval that starts at 6
  EXPECT_EQ(at6->data.support, marker) << "the spring still acts at 6";
  ClcBexa_Interval* at3 = ClcBexa_InsertPoint(3.0);  // splits the interval holding the spring
  EXPECT_EQ(at3->data.support, nullptr) << "no spring acts at 3";
  ASSERT_NE(at3->springs, nullptr);
  EXPECT_EQ(at3->springs->type, 3) << "the end spring moves with the end";

  Fixing fix;
  ClcBexa_DefineBoundCond(6.0, &fix);
  EXPECT_EQ(at6->data.support, &fix) << "a support replaces the marker";
  EXPECT_NE(at3->springs, nullptr);
}

TEST_F(Solver, SupportDisplacementMakesJumpsAndAFilledItem) {
  Define(10.0);
  Lastfall lc;
  Force d{5.0};
  // One call leaves three traces: a jump at the start of [4, 10], a jump at the end of [0, 4], and
  // a displacement item which Add_Stuev has filled with 5 mm = 0.005 m.
  ASSERT_EQ(ClcBexa_DefineStuev(&lc, 4.0, &d), 1);
  ClcBexa_Interval* at4 = ClcBexa_InsertPoint(4.0);
  ASSERT_NE(at4->displacements, nullptr);
  EXPECT_DOUBLE_EQ(at4->displacements->values[0], 0.005);
  EXPECT_EQ(at4->displacements->index, 0);
  ASSERT_NE(at4->loads, nullptr);
  EXPECT_EQ(at4->loads->kind, 3);
  ASSERT_NE(at4->previous->loads, nullptr);
  EXPECT_EQ(at4->previous->loads->side, 2);
}

TEST_F(Solver, SpringWalkAndNeighbours) {
  Define(10.0);
  Spring a{1.0}, b{2.0}, c{3.0};
  ClcBexa_DefinePointSpring(5.0, 1, &a);
  ClcBexa_DefinePointSpring(5.0, 1, &b);
  ClcBexa_DefinePointSpring(5.0, 1, &c);
  ClcBexa_Interval_Data* at5 = ClcBexa_InsertPointData(5.0);
  struct Row {
    const char* name;
    int stop_at;   // answer 0 at this spring (1-based), -1 answer negative at the second
    int result, visited;
  };
  // The visitor's answer steers the walk: above 0 goes on, 0 stops early with the result 1, and
  // below 0 breaks off with the result 0. The spring that gave the last answer counts as visited.
  const Row rows[] = {
      {"all positive", 0, 1, 3},
      {"0 stops with 1", 2, 1, 2},
      {"negative gives 0", -1, 0, 2},
  };
  for (const Row& r : rows) {
    struct Walk {
      int stop_at, visited;
    } walk{r.stop_at, 0};
    const int result = ClcBexa_ForEachSpring(
        at5,
        [](ClcBexa_Spring_Item*, void* user) {
          auto* w = static_cast<Walk*>(user);
          ++w->visited;
          if (w->stop_at == -1 && w->visited == 2) return -1;
          return w->visited == w->stop_at ? 0 : 1;
        },
        &walk);
    EXPECT_EQ(result, r.result) << r.name;
    EXPECT_EQ(walk.visited, r.visited) << r.name;
  }
  // A record that is not part of the axis; both calls have to answer 0 for it, and GetNeighbours
  // also clears its two outputs.
  ClcBexa_Interval_Data outside{};
  EXPECT_EQ(ClcBexa_ForEachSpring(&outside, [](ClcBexa_Spring_Item*, void*) { return 1; }, nullptr), 0);

  ClcBexa_Interval_Data *previous, *next;
  ASSERT_EQ(ClcBexa_GetNeighbours(at5, &previous, &next), 1);
  EXPECT_EQ(previous, &ClcBexa_First_Interval()->data);
  // The end record carries the flag -1, the same mark by which Element_Load_Vector passes over it.
  EXPECT_EQ(next->end_flag, -1);
  EXPECT_EQ(ClcBexa_GetNeighbours(&outside, &previous, &next), 0);
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(next, nullptr);
}

// ------------------------------------------------------------------ check and subdivision

TEST_F(Solver, CheckReportsMissingProblemAndSections) {
  EXPECT_EQ(Stdout_Of([] { EXPECT_EQ(Check_System_and_Loadcases(0), 0); }),
            std::string(t::kCheckNoProblem) + "\n");
  Define(10.0);
  EXPECT_EQ(Stdout_Of([] { EXPECT_EQ(Check_System_and_Loadcases(0), 0); }),
            std::string(t::kCheckNoSection) + "\nxa=0.000, xe=10.000\n");
}

TEST_F(Solver, SubdivisionGivesEvenPieces) {
  struct Row {
    const char* name;
    double member_start, member_end;  // the member over which the bar is defined
    int p;
    std::vector<double> starts;       // interval starts of the piece [2, 6]
    int intervals;                    // of the whole axis
  };
  // The axis [0, 8] with points 2 and 6; the member is defined so that [2, 6]
  // has the local range of the row.
  const Row rows[] = {
      {"local length 1, p 5: J 5, 6 pieces", 2.0, 6.0, 5, {2, 2 + 4.0 / 6, 2 + 8.0 / 6, 4, 2 + 16.0 / 6, 2 + 20.0 / 6}, 8},
      {"local length 1, p 4: 4 pieces", 2.0, 6.0, 4, {2, 3, 4, 5}, 6},
      // [0, 2] and [6, 8] are local 0..0.25: K 1.25, J 1, they stay whole.
      {"local 0.25..0.75, p 5: K 2.5, J 3, 4 pieces", 0.0, 8.0, 5, {2, 3, 4, 5}, 6},
  };
  for (const Row& r : rows) {
    Define(8.0);
    Bar bar{1000.0, 1};
    Bar other{1000.0, 0};
    // The first section covers the whole axis and does not subdivide. Where the second one covers
    // only [2, 6], the outer pieces keep it and stay whole, giving 6 + 2 = 8 intervals in the
    // first row.
    ClcBexa_DefineSection_Ex(0.0, 8.0, &other);
    ClcBexa_InsertPoint(2.0);
    ClcBexa_InsertPoint(6.0);
    ClcBexa_DefineSection_Ex(r.member_start, r.member_end, &bar);
    ASSERT_EQ(Check_System_and_Loadcases(r.p), 1) << r.name;
    std::vector<double> got;
    std::vector<int> flags;
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && iv->next; iv = iv->next) {
      if (iv->data.xa >= 2.0 - 1e-9 && iv->data.xa < 6.0 - 1e-9) {
        got.push_back(iv->data.xa);
        flags.push_back(iv->data.end_flag);
      }
    }
    EXPECT_EQ(Intervals(), r.intervals) << r.name;
    ASSERT_EQ(got.size(), r.starts.size()) << r.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], r.starts[i], 1e-4) << r.name << " piece " << i;
    // Flag 0 marks a cut made by the subdivision, 1 a point that was defined. The result points
    // depend on it, since only an interval with the flag 1 adds its end point.
    for (size_t i = 0; i + 1 < flags.size(); ++i) EXPECT_EQ(flags[i], 0) << r.name << " inner piece " << i;
    EXPECT_EQ(flags.back(), 1) << r.name << ": the last piece keeps the end flag";
    ClcBexa_FreeProblem();
  }
}

TEST_F(Solver, SubdivisionFollowsTheElementsPieceList) {
  struct Row {
    const char* name;
    int answer;
    std::vector<double> list;
    std::vector<double> starts;
  };
  // The listed lengths are cut off from the start and the remainder forms the last piece: 2 and 3
  // leave [5, 10]. With the answer 5 the pieces of 3 and 7 have 5 * 0.3 = 1.5 and 5 * 0.7 = 3.5,
  // and are expected in 2 and 4 parts of 1.5 and 1.75.
  const Row rows[] = {
      {"the list alone", 0, {2.0, 3.0}, {0, 2, 5}},
      {"a list with J 5: long pieces divided", 5, {3.0}, {0, 1.5, 3, 4.75, 6.5, 8.25}},
      {"a quarter-length piece stays whole", 0, {}, {0}},
  };
  for (const Row& r : rows) {
    g_lib.subdivision_answer = r.answer;
    g_lib.subdivision_list = r.list;
    Define(10.0);
    Bar bar;
    ClcBexa_DefineSection_Ex(0.0, 10.0, &bar);
    ASSERT_EQ(Check_System_and_Loadcases(5), 1) << r.name;
    std::vector<double> got = Starts();
    got.pop_back();  // the end record
    ASSERT_EQ(got.size(), r.starts.size()) << r.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], r.starts[i], 1e-4) << r.name << " piece " << i;
    ClcBexa_FreeProblem();
  }
}

// ------------------------------------------------------------------ solve

TEST_F(Solver, ChainOfBarsUnderEndLoad) {
  Four_Bars();
  Fixing fix;
  Lastfall lc1, lc2;
  Force p1{10.0}, p2{25.0};
  ClcBexa_DefineBoundCond(0.0, &fix);
  ClcBexa_DefinePointLoad(&lc1, 10.0, 1, &p1);
  ClcBexa_DefinePointLoad(&lc2, 10.0, 1, &p2);
  // Each load case is a right-hand side of its own and both are solved in one call. Their order is
  // that of definition, so column 0 belongs to lc1.
  ASSERT_EQ(Check_System_and_Solve(0, 2.5), 1);
  ClcBexa_Status s;
  Get_ClcBexa_Options(&s);
  EXPECT_EQ(s.flags, 0);
  // Springs in series: u(10) = 4 * P / 1000; N = P everywhere.
  const int last = Get_ClcBexa_NumPoints() - 1;
  EXPECT_NEAR(Axis_Value(0, last, 0), 0.040, 1e-12);
  EXPECT_NEAR(Axis_Value(1, last, 0), 0.100, 1e-12) << "linear: scaling the load scales u";
  EXPECT_NEAR(Axis_Value(0, 0, 1), 10.0, 1e-9);
  const double* lc2_values = Get_ClcBexa_Loadcase_Results(&lc2);
  ASSERT_NE(lc2_values, nullptr);
  EXPECT_NEAR(lc2_values[last * Get_ClcBexa_ValuesPerPoint()], 0.100, 1e-12);
  // The reaction balances the load: sum of reactions = - sum of loads.
  double* x;
  double* values;
  int count, m, per;
  Get_ClcBexa_BoundCond_Results(&x, &values, &count, &m, &per);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(m, 2);
  EXPECT_NEAR(values[0], 0.0, 1e-12) << "fixed displacement";
  EXPECT_NEAR(values[1], -10.0, 1e-9) << "reaction of load case 1";
  // The values of the second load case start after per * count entries, as in the axis results.
  // Position 0 of a support point is its displacement and position 1 the reaction.
  EXPECT_NEAR(values[per * count + 1], -25.0, 1e-9) << "reaction of load case 2";
}

TEST_F(Solver, SingularChainIsReportedAndSolvedWithZeros) {
  Four_Bars();
  Lastfall lc;
  Force p{10.0};
  ClcBexa_DefinePointLoad(&lc, 10.0, 1, &p);
  ClcBexa_Set_Protocol_Callback(Collect_Protocol);
  // The mask lets the categories 4 and 8 through. The expected line is therefore searched for in
  // the list instead of compared at a fixed place.
  ClcBexa_Reset_Protocol(4 | 8);
  ASSERT_EQ(Check_System_and_Solve(0, 2.5), 1);
  ClcBexa_Status s;
  Get_ClcBexa_Options(&s);
  EXPECT_EQ(s.flags, 1);
  // The diagonal is 1000, 2000, 2000, 2000, 1000. Each elimination step takes 1000 from the next
  // entry, so every pivot is 1000 until the last one, where 1000 - 1000 leaves 0.
  EXPECT_EQ(s.singular_row, 4) << "the end node loses its last stiffness";
  // Pivot 1000 - 1000 = 0 at node 4; threshold min(1e-9 * 2000, 1e-9 * 1000).
  EXPECT_DOUBLE_EQ(s.singular_threshold, 1e-6);
  // Exponents have three digits in every text the program writes.
  const std::string expected = "Gleichungssystem singulär bei x = 10.00 [uX]: Diagonalelement < 1.00E-006";
  bool found = false;
  for (const std::string& line : g_protocol_lines) found = found || line == expected;
  EXPECT_TRUE(found) << "protocol lines: " << g_protocol_lines.size();
  ClcBexa_Set_Protocol_Callback(nullptr);
}

TEST_F(Solver, NegativePivotIsReportedWithItsDiagonal) {
  Define(10.0);
  Bar bar;
  Fixing fix;
  Spring soft{-2000.0};
  ClcBexa_DefineSection_Ex(0.0, 10.0, &bar);
  ClcBexa_DefineBoundCond(0.0, &fix);
  ClcBexa_DefinePointSpring(10.0, 1, &soft);
  ClcBexa_Set_Protocol_Callback(Collect_Protocol);
  ClcBexa_Reset_Protocol(4);
  ASSERT_EQ(ClcBexa_Solve(10.0), 1);
  ClcBexa_Status s;
  Get_ClcBexa_Options(&s);
  EXPECT_EQ(s.flags, 2);
  EXPECT_EQ(s.negative_row, 1);
  // The status holds the reciprocal of the pivot. The protocol line below shows the pivot itself,
  // -1000.
  EXPECT_DOUBLE_EQ(s.negative_value, -1e-3) << "1 / (1000 - 2000)";
  // Only category 4 is written: the heading comes with the first problem.
  ASSERT_EQ(g_protocol_lines.size(), 1u);
  EXPECT_EQ(g_protocol_lines[0],
            "╬_Berechnung der Lastfälle\nGleichungssystem instabil bei x = 10.00 [uX]: Diagonalelement = -1.00E+003");
  // The callback outlives the problem, so it is taken out for the tests that follow.
  ClcBexa_Set_Protocol_Callback(nullptr);
}

TEST_F(Solver, CouplingSpringAddsANodeInSeries) {
  Define(10.0);
  Bar a, b;
  Fixing fix;
  Spring coupling{1000.0};
  Lastfall lc;
  Force p{10.0};
  ClcBexa_DefineSection_Ex(0.0, 5.0, &a);
  // Two members with a local length of 1 each, so both halves have the stiffness 1000. A single
  // bar over [0, 10] would have given each half 2000.
  ClcBexa_DefineSection_Ex(5.0, 10.0, &b);
  ClcBexa_DefineBoundCond(0.0, &fix);
  ClcBexa_DefineCouplingSpring(5.0, 1, 1, &coupling);  // type 4 at the start of [5, 10]
  ClcBexa_DefinePointLoad(&lc, 10.0, 1, &p);
  ASSERT_EQ(ClcBexa_Solve(5.0), 1);
  // Three springs of 1000 in series: u(10) = 3 * 10 / 1000.
  EXPECT_NEAR(Axis_Value(0, Get_ClcBexa_NumPoints() - 1, 0), 0.030, 1e-12);
  EXPECT_EQ(Get_ClcBexa_NumBoundCondPoints(), 2) << "the coupling point is a support point";
}

TEST_F(Solver, BeddingCarriesALineLoad) {
  Define(10.0);
  // The bedding of 100 per metre over 10 m makes 1000 and the load 2 * 10 = 20, hence 20 / 1000 =
  // 0.02. The stiff bar keeps the two ends from moving apart.
  Bar bar{1e9};  // stiff: every node moves alike
  Spring bed{100.0};
  Lastfall lc;
  Force q{2.0};
  ClcBexa_DefineSection_Ex(0.0, 10.0, &bar);
  ClcBexa_DefineBedding(0.0, 10.0, &bed);
  ClcBexa_DefineLineLoad(&lc, 0.0, 10.0, &q);
  ASSERT_EQ(ClcBexa_Solve(10.0), 1);
  // Rigid bar on bedding: u = q / c.
  EXPECT_NEAR(Axis_Value(0, 0, 0), 0.02, 1e-9);
}

TEST_F(Solver, FixedComponentIsRemovedWithoutSingularity) {
  Define(10.0);
  Bar bar;
  Fixing fix, also_fixed;
  Lastfall lc;
  Force p{10.0};
  ClcBexa_DefineSection_Ex(0.0, 10.0, &bar);
  ClcBexa_DefineBoundCond(0.0, &fix);
  ClcBexa_DefineBoundCond(10.0, &also_fixed);
  // The load cuts the bar at 5 into two pieces of local length 0.5, each with 1000 / 0.5 = 2000.
  // With a spacing of 5, point 0 lies at the left support and point 1 under the load.
  ClcBexa_DefinePointLoad(&lc, 5.0, 1, &p);
  ASSERT_EQ(Check_System_and_Solve(0, 5.0), 1);
  ClcBexa_Status s;
  Get_ClcBexa_Options(&s);
  EXPECT_EQ(s.flags, 0);
  // Two springs of 2000 in parallel against the load at the middle.
  EXPECT_NEAR(Axis_Value(0, 1, 0), 10.0 / 4000.0, 1e-12);
  EXPECT_NEAR(Axis_Value(0, Get_ClcBexa_NumPoints() - 1, 0), 0.0, 1e-15);
}

TEST_F(Solver, NoLoadCaseStillEliminatesWithoutRows) {
  Four_Bars();
  ASSERT_EQ(ClcBexa_Solve(1.0), 1);
  ClcBexa_Status s;
  Get_ClcBexa_Options(&s);
  EXPECT_EQ(s.flags, 1) << "the free chain is singular";
  EXPECT_EQ(Get_ClcBexa_NumLoadcases(), 0);
  // Preset to something other than null, so that the comparison shows the call really writes a
  // null pointer when there are no right-hand sides.
  double* values = reinterpret_cast<double*>(1);
  Get_ClcBexa_Results(nullptr, &values, nullptr, nullptr, nullptr);
  EXPECT_EQ(values, nullptr);
}

TEST_F(Solver, MemoryThatCannotBeHadFailsTheSolve) {
  Four_Bars();
  Fixing fix;
  Lastfall lc;
  Force p{10.0};
  ClcBexa_DefineBoundCond(0.0, &fix);
  ClcBexa_DefinePointLoad(&lc, 10.0, 1, &p);
  // The limit is global and outlives this test, so it is raised again at the end. The last solve
  // also shows that the failed attempts left the problem usable.
  clcbexa_internal::Set_Soft_Alloc_Limit(16);
  EXPECT_EQ(Stdout_Of([] { EXPECT_EQ(ClcBexa_Solve(1.0), 0); }),
            std::string(t::kNoEquationMemory.c_str()) + "\n");
  // The equation block is small; 100001 points of the axis are not.
  clcbexa_internal::Set_Soft_Alloc_Limit(100000);
  EXPECT_EQ(Stdout_Of([] { EXPECT_EQ(ClcBexa_Solve(1e-4), 0); }),
            std::string(t::kNoResultMemory.c_str()) + "\n");
  Lastkollektiv lk;
  static Lastkollektiv* s_lk = &lk;
  EXPECT_EQ(Stdout_Of([] { EXPECT_EQ(Solve_ClcBexa_Loadcase_Alloc(s_lk, 1e-4), 0); }),
            std::string(t::kNoResultMemory.c_str()) + "\n");
  clcbexa_internal::Set_Soft_Alloc_Limit(SIZE_MAX);
  EXPECT_EQ(ClcBexa_Solve(1.0), 1);
}

// ------------------------------------------------------------------ results

TEST_F(Solver, ResultPointsFollowSpacingAndEndFlags) {
  // [0, 1] ends inside a subdivision (flag 0), [1, 2] at a defined point.
  g_lib.subdivision_answer = 2;
  Define(2.0);
  Bar bar;
  ClcBexa_DefineSection_Ex(0.0, 2.0, &bar);
  ASSERT_EQ(Check_System_and_Loadcases(5), 1);
  ASSERT_EQ(ClcBexa_Prepare_Loadcases(0.5), 1);
  // k = (int)((1.0 + 0.95 * 0.5) / 0.5) = 2 per interval, plus the end point of [1, 2].
  double* x;
  int count;
  Get_ClcBexa_Results(&x, nullptr, &count, nullptr, nullptr);
  ASSERT_EQ(count, 5);
  const double expected[] = {0.0, 0.5, 1.0, 1.5, 2.0};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(x[i], expected[i]) << "point " << i;
  ClcBexa_Interval_Data** segments = Get_ClcBexa_Point_Segments();
  EXPECT_EQ(segments[1], &ClcBexa_First_Interval()->data);
  // The shared position 1.0 appears once and belongs to the interval that starts there, since the
  // one before it ends in a cut with the flag 0.
  EXPECT_EQ(segments[2], &ClcBexa_First_Interval()->next->data);

  Define(0.45);
  ClcBexa_DefineSection_Ex(0.0, 0.45, &bar);
  // No check runs before this call, so the interval stays whole even though subdivision_answer is
  // still 2.
  ASSERT_EQ(ClcBexa_Prepare_Loadcases(0.5), 1);
  EXPECT_EQ(Get_ClcBexa_NumPoints(), 2) << "k = (int)1.85 = 1, plus the end point";
}

TEST_F(Solver, PointLookupsGiveMemberAndLocalCoordinate) {
  Define(6.0);
  Bar left, right;
  ClcBexa_DefineSection_Ex(0.0, 2.0, &left);
  ClcBexa_DefineSection_Ex(2.0, 6.0, &right);  // [2, 4] is its first half
  ClcBexa_InsertPoint(4.0);
  ASSERT_EQ(ClcBexa_Prepare_Loadcases(1.0), 1);
  double px = 0.0, local = 0.0;
  // Direction 1 gives the first point of the interval holding 3.5 and direction 2 the last one.
  // The local coordinate is that of the requested position, (3.5 - 2) / 4 = 0.375, not that of the
  // point returned.
  const int forward = Find_ClcBexa_Point(&right, 3.5, 1, &px, &local);
  EXPECT_DOUBLE_EQ(px, 2.0);
  EXPECT_NEAR(local, 0.375, 1e-12);
  const int backward = Find_ClcBexa_Point(&right, 3.5, 2, &px, &local);
  EXPECT_DOUBLE_EQ(px, 4.0);
  EXPECT_NEAR(local, 0.375, 1e-12);
  EXPECT_EQ(backward - forward, 2) << "points 2, 3 and 4 of the interval [2, 4]";
  EXPECT_EQ(Find_ClcBexa_Point(nullptr, 3.5, 1, &px, &local), -1);
  EXPECT_EQ(Find_ClcBexa_Point(&left, 3.5, 1, &px, &local), -1);
  EXPECT_EQ(Get_ClcBexa_Point_Info(forward + 1, &px, &local), &right);
  EXPECT_DOUBLE_EQ(px, 3.0);
  EXPECT_NEAR(local, 0.25, 1e-12);
  // An index outside the range gives no member and also resets the coordinates, so no value from
  // the call before remains.
  EXPECT_EQ(Get_ClcBexa_Point_Info(-1, &px, &local), nullptr);
  EXPECT_EQ(px, 0.0);
}

TEST_F(Solver, SupportPointsIncludePointSpringsAndTheAxisEnd) {
  Define(6.0);
  Bar bar;
  Fixing fix;
  Spring s{10.0};
  ClcBexa_DefineSection_Ex(0.0, 6.0, &bar);
  ClcBexa_DefineBoundCond(6.0, &fix);
  ClcBexa_DefinePointSpring(2.0, 1, &s);
  ASSERT_EQ(ClcBexa_Prepare_Loadcases(1.0), 1);
  double* x;
  int count;
  Get_ClcBexa_BoundCond_Results(&x, nullptr, &count, nullptr, nullptr);
  ASSERT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(x[0], 2.0);
  EXPECT_DOUBLE_EQ(x[1], 6.0);
  // The end record has no member: its support point borrows the last interval.
  double px, local;
  EXPECT_EQ(Get_ClcBexa_BoundCond_Point_Info(1, &px, &local), &bar);
  EXPECT_NEAR(local, 1.0, 1e-12);
  EXPECT_EQ(Find_ClcBexa_BoundCond_Point(&bar, 6.0, 1, &px, &local), 1);
  EXPECT_EQ(Find_ClcBexa_BoundCond_Point(&bar, 2.0, 1, &px, &local), 0);
}

// A member supported at its end only (a pile with a free head): the one
// support point is the end record's, and borrows the last interval of the
// axis.
TEST_F(Solver, TheOnlySupportAtTheAxisEndBorrowsTheLastInterval) {
  Define(6.0);
  Bar bar;
  Fixing fix;
  ClcBexa_DefineSection_Ex(0.0, 6.0, &bar);
  ClcBexa_DefineBoundCond(6.0, &fix);
  ASSERT_EQ(ClcBexa_Prepare_Loadcases(1.0), 1);
  double* x;
  int count;
  Get_ClcBexa_BoundCond_Results(&x, nullptr, &count, nullptr, nullptr);
  ASSERT_EQ(count, 1);
  double px, local;
  EXPECT_EQ(Get_ClcBexa_BoundCond_Point_Info(0, &px, &local), &bar);
  EXPECT_DOUBLE_EQ(px, 6.0);
  EXPECT_NEAR(local, 1.0, 1e-12);
}

TEST_F(Solver, ComponentDifferenceIsZeroWhenNothingQualifies) {
  Four_Bars();
  Fixing fix;
  Lastfall lc;
  Force p{10.0};
  ClcBexa_DefineBoundCond(0.0, &fix);
  ClcBexa_DefinePointLoad(&lc, 10.0, 1, &p);
  ASSERT_EQ(ClcBexa_Solve(2.5), 1);
  // With only uX carried the difference of a component with itself is 0 and
  // an absent component gives 0.
  EXPECT_EQ(Get_ClcBexa_Component_Difference(0, 5.0, 0, 0, 2.0), 0.0);
  EXPECT_EQ(Get_ClcBexa_Component_Difference(0, 5.0, 0, 1, 2.0), 0.0);
  EXPECT_EQ(Get_ClcBexa_Component_Difference(3, 5.0, 0, 0, 2.0), 0.0) << "no such right-hand side";
}

// ------------------------------------------------------------------ combinations

class Combination : public Solver {
 protected:
  void SetUp() override {
    Solver::SetUp();
    Four_Bars();
    // The address of an int takes the place of an action. This works only as long as the pointer
    // is compared and never read through.
    lc1_.action = reinterpret_cast<Einwirkung*>(&action_);
    lc2_.action = reinterpret_cast<Einwirkung*>(&action_);
    // The base SetUp has to come first, as it builds the table that Four_Bars hands to the solver.
    // The two loads give lc1_ the index 0 and lc2_ the index 1; other_ is never registered.
    ClcBexa_DefineBoundCond(0.0, &fix_);
    ClcBexa_DefinePointLoad(&lc1_, 10.0, 1, &p1_);
    ClcBexa_DefinePointLoad(&lc2_, 10.0, 1, &p2_);
    // The 5 mm at x = 0 appear in the support results only. Apply_Load passes over the jumps that
    // come with them, so the end displacements expected below come from the forces alone.
    ClcBexa_DefineStuev(&lc1_, 0.0, &settlement_);
  }
  // Prepares and solves one combination and returns the displacement at x = 10. A failure gives
  // NAN, which no EXPECT_NEAR accepts, so it cannot pass for a result.
  double Solve(std::vector<Lastkollektiv_Entry> entries, const ClcBexa_Solve_Hooks* hooks = nullptr) {
    lk_.Set(entries);
    if (!ClcBexa_Prepare_Combinations(2.5)) return NAN;
    if (!Solve_ClcBexa_Loadcase_Ex(lk_.lk, hooks)) return NAN;
    return Axis_Value(0, Get_ClcBexa_NumPoints() - 1, 0);
  }
  int action_ = 0;
  Lastfall lc1_, lc2_, other_;
  Fixing fix_;
  Force p1_{10.0}, p2_{25.0}, settlement_{5.0};
  nw_testing::Collective lk_;
};

TEST_F(Combination, EntriesWeightTheirLoadCases) {
  struct Row {
    const char* name;
    std::vector<Lastkollektiv_Entry> entries;
    double u;  // 0.004 m per kN at the end
  };
  // An entry of type 2 names a load case, one of type 1 an action with all its load cases, and its
  // two factors are multiplied. The action row gives (10 + 25) * 1.5 = 52.5 kN, and four bars of
  // 1000 in series give 0.004 m per kN.
  const Row rows[] = {
      {"load case 1 with 1.35", {{2, &lc1_, 1.35, 1.0}}, 0.004 * 13.5},
      {"both load cases", {{2, &lc1_, 1.35, 1.0}, {2, &lc2_, 1.0, 1.0}}, 0.004 * 38.5},
      {"the action names both", {{1, &action_, 1.0, 1.5}}, 0.004 * 52.5},
      // 10 + 25 + 5 + 50 + 10 kN: more entries than the few walked one by one.
      {"five entries, load cases named again",
       {{2, &lc1_, 1.0, 1.0}, {2, &lc2_, 1.0, 1.0}, {2, &lc1_, 0.5, 1.0}, {2, &lc2_, 2.0, 1.0}, {2, &lc1_, 1.0, 1.0}},
       0.004 * 100.0},
      {"factor 0 contributes nothing", {{2, &lc1_, 1.35, 0.0}}, 0.0},
      {"an unregistered load case contributes nothing", {{2, &other_, 1.0, 1.0}}, 0.0},
  };
  for (const Row& r : rows) EXPECT_NEAR(Solve(r.entries), r.u, 1e-12) << r.name;
  EXPECT_EQ(Get_ClcBexa_Current_Loadcase(), nullptr) << "restored after the solve";
}

TEST_F(Combination, SupportDisplacementsFollowTheirFactors) {
  Solve({{2, &lc1_, 2.0, 1.0}, {2, &lc2_, 1.0, 1.0}});
  double* values;
  int count, m, per;
  Get_ClcBexa_BoundCond_Results(nullptr, &values, &count, &m, &per);
  // A combination has a single right-hand side, unlike the solve over all load cases, which has
  // one for each.
  ASSERT_EQ(m, 1);
  EXPECT_NEAR(values[0], 2.0 * 0.005, 1e-15) << "5 mm of load case 1 times 2";
  // The reaction answers the weighted loads 2 * 10 + 25 = 45; the displacement of the support does
  // not change it.
  EXPECT_NEAR(values[1], -45.0, 1e-9);
}

TEST_F(Combination, AllLoadCasesTakeSupportDisplacementsByColumn) {
  ASSERT_EQ(ClcBexa_Solve(2.5), 1);
  double* values;
  int count, m, per;
  Get_ClcBexa_BoundCond_Results(nullptr, &values, &count, &m, &per);
  ASSERT_EQ(m, 2);
  // Only the first load case has a support displacement, so the second column has to stay at zero.
  EXPECT_NEAR(values[0], 0.005, 1e-15);
  EXPECT_NEAR(values[count * per], 0.0, 1e-15);
}

int g_first_calls = 0;
int g_second_calls = 0;
Force g_hook_force{4.0};

// Defines its load before it answers, so even a refusal leaves an auxiliary load behind for the
// solver to remove. The test controls the answer through the user pointer.
int First_Hook(void*, void* special, void* user) {
  ++g_first_calls;
  ClcBexa_DefinePointLoad(special, 10.0, 1, &g_hook_force);
  return *static_cast<int*>(user);
}

int Second_Hook(void*, void* special, int) {
  ++g_second_calls;
  ClcBexa_DefinePointLoad(special, 10.0, 1, &g_hook_force);
  return 1;
}

// Registered load cases have the indices 0 to 499, so an index from 500 on marks an item made for
// the special load case of the hooks.
int Special_Items() {
  int c = 0;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
    for (ClcBexa_Load_Item* item = iv->loads; item; item = item->next) c += item->index >= 500;
  return c;
}

TEST_F(Combination, HooksDefineAuxiliaryLoadsForOneSolve) {
  g_first_calls = g_second_calls = 0;
  int answer = 1;
  ClcBexa_Solve_Hooks hooks{First_Hook, Second_Hook, &answer};
  const int intervals = Intervals();
  // Both hooks add 4 kN to the 10 kN of the load case. They load x = 10, which is already an axis
  // point.
  EXPECT_NEAR(Solve({{2, &lc1_, 1.0, 1.0}}, &hooks), 0.004 * (10.0 + 4.0 + 4.0), 1e-12);
  EXPECT_EQ(g_first_calls, 1);
  EXPECT_EQ(g_second_calls, 1);
  EXPECT_EQ(Special_Items(), 0) << "auxiliary loads are removed after the solve";
  EXPECT_EQ(Intervals(), intervals) << "auxiliary loads insert no axis point";
  answer = 0;
  EXPECT_TRUE(std::isnan(Solve({{2, &lc1_, 1.0, 1.0}}, &hooks))) << "a refusing hook ends the solve";
  EXPECT_EQ(Special_Items(), 0);
}

class Iterating : public Combination {
 protected:
  // Runs inside Solver::SetUp, before Combination defines the problem, so the solver gets the
  // table with these slots filled.
  void Adjust_Table() override {
    table_.check_convergence = Check_Convergence;
    table_.set_iteration_mode = Set_Iteration_Mode;
    table_.end_iteration = Grb_End_Iteration;
  }
};

TEST_F(Iterating, StopsAtConvergenceOrTheMaximum) {
  struct Row {
    const char* name;
    int allowed, converge_after;
    int passes, flags, iterations;
    size_t protocol_lines;
  };
  // Flag 4 stands for missing convergence. A converged solve reports the number of its last
  // iteration, counted from 0, so three passes give 2; one that uses up its passes reports how
  // many were allowed. Without a pass there is no deviation to write, so the second protocol line
  // is absent.
  const Row rows[] = {
      {"converges in the third pass", 5, 3, 3, 0, 2, 0},
      {"never converges", 3, 0, 3, 4, 3, 2},
      {"no pass allowed", 0, 1, 0, 4, 0, 1},
  };
  ClcBexa_Set_Iteration_Parameter_Function([](void*) { return 7; });
  ClcBexa_Set_Protocol_Callback(Collect_Protocol);
  lk_.lk->head.number = 3;
  for (const Row& r : rows) {
    g_lib.allowed = r.allowed;
    g_lib.converge_after = r.converge_after;
    g_lib.deviation = 0.0021;
    g_lib.reference = 0.001;
    g_lib.begin_calls = 0;
    g_protocol_lines.clear();
    // Reset for each row, so that the heading with the name of the combination is written again
    // before the first message.
    ClcBexa_Reset_Protocol(4);
    Solve({{2, &lc1_, 1.0, 1.0}});
    ClcBexa_Status s;
    Get_ClcBexa_Options(&s);
    EXPECT_EQ(g_lib.last_mode, 7) << r.name << ": the host's iteration parameter";
    EXPECT_EQ(g_lib.begin_calls, r.passes) << r.name;
    EXPECT_EQ(s.flags, r.flags) << r.name;
    EXPECT_EQ(s.iterations, r.iterations) << r.name;
    EXPECT_EQ(s.max_iterations, r.allowed) << r.name;
    ASSERT_EQ(g_protocol_lines.size(), r.protocol_lines) << r.name;
    if (r.protocol_lines == 0) continue;
    const std::string first = std::string("╬_Lastkollektiv: Lk3\nKeine ausreichende Konvergenz nach ") +
                              std::to_string(r.iterations) + " Schritten";
    EXPECT_EQ(g_protocol_lines[0], first) << r.name;
    // Deformations are written in millimetres: 0.0021 m against 0.001 m.
    if (r.protocol_lines > 1) {
      EXPECT_EQ(g_protocol_lines[1], "Max. Abweichung in den Verformungen bei x = 0.00: úuX = 2.10E+000 > 1.00E+000")
          << r.name;
    }
  }
  // Takes the collector out again, since the callback is not tied to the problem that TearDown
  // frees.
  ClcBexa_Set_Protocol_Callback(nullptr);
}

}  // namespace
