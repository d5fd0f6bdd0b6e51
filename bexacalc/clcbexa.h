// The continuous-beam solver: one straight member axis from 0 to its length,
// quantised on an integer grid, cut into intervals at every defined position,
// with the members, supports, springs, loads and support displacements placed
// on it, a symmetric banded system of equations solved for all registered load
// cases or for one load combination, and the result rows per point.
//
// The solver knows nothing of beam theory: every interval carries a data
// record that the element routines of the callback table (grbcallback.h) read
// and write; the solver owns the node numbering, the band, the elimination and
// the result memory. It keeps exactly one problem per process.
//
// Bad definitions print one line on standard output beginning with the
// operation's name and are counted (Get_ClcBexa_Refused_Definitions).
// Load-case objects are the actions library's Lastfall records (a
// combination entry of kind 1 reaches them through their action); a
// combination is a Lastkollektiv.
//
// Problem and axis:
//   ClcBexa_DefineProblem, ClcBexa_FreeProblem, ClcBexa_FreeAxis
//   ClcBexa_InsertPoint, ClcBexa_InsertPointData, ClcBexa_AddPoint,
//   ClcBexa_NearestInterval, ClcBexa_First_Interval
//   ClcBexa_ForEachSpring, ClcBexa_UpdateSprings, ClcBexa_GetNeighbours
//   ClcBexa_SetComponentNames, Set_/Get_ClcBexa_Options
//   Get_ClcBexa_Dimension, Get_ClcBexa_Component_Of_Dof,
//   Get_ClcBexa_Equation_Position/_Name, ..._Force_Position/_Name
//   Get_ClcBexa_Rigid_Stiffness, Get_ClcBexa_Current_Loadcase,
//   Get_ClcBexa_Generation, Get_ClcBexa_Grid_Step/_Scale/_Tolerance
//   host settings: ClcBexa_Set_Host_Axis_Values, ClcBexa_Set_Tolerance_Length,
//   ClcBexa_Set_Iteration_Parameter_Function, ..._Default_Iteration_Parameter
// Definitions and load-case registry:
//   ClcBexa_DefineSection_Ex, ClcBexa_DefineBoundCond, ClcBexa_DefineSpringCond
//   ClcBexa_DefineSpring, ClcBexa_DefineBedding, ClcBexa_DefinePointSpring,
//   ClcBexa_DefineCouplingSpring
//   ClcBexa_DefineLoad, ClcBexa_DefineLineLoad, ClcBexa_DefinePointLoad,
//   ClcBexa_DefineJump, ClcBexa_DefineStuev
//   Get_ClcBexa_Loadcase, Get_ClcBexa_Loadcases, Get_ClcBexa_Loadcase_Index
//   Get_ClcBexa_Refused_Definitions
// Check and solve:
//   Check_System_and_Loadcases, ClcBexa_Solve, Check_System_and_Solve
//   ClcBexa_Prepare_Loadcases, ClcBexa_Prepare_Combinations
//   Solve_ClcBexa_Loadcase_Ex, Solve_ClcBexa_Loadcase, Report_ClcBexa_Status_Again,
//   Solve_ClcBexa_Loadcase_Alloc, ClcBexa_Solve_Done, ClcBexa_Finish
// Results:
//   Get_ClcBexa_Results, Get_ClcBexa_NumPoints, Get_ClcBexa_ValuesPerPoint,
//   Get_ClcBexa_Point_Segments, Get_ClcBexa_NumLoadcases,
//   Get_ClcBexa_Loadcase_Results, Get_ClcBexa_Result_Offset,
//   Get_ClcBexa_Extra_Offset, the BoundCond and SpringCond twins,
//   Get_ClcBexa_Point_Info, Get_ClcBexa_BoundCond_Point_Info,
//   Find_ClcBexa_Point, Find_ClcBexa_BoundCond_Point,
//   Get_ClcBexa_Component_Difference
#pragma once

#include <cstddef>

struct Grb_Callback_Table;

// Capacities and fixed values of the solver.
inline constexpr int kClcBexa_Max_Loadcases = 500;
inline constexpr int kClcBexa_Special_Base = 500;   // indices 500, 501, 502
inline constexpr int kClcBexa_Max_Dimension = 7;
inline constexpr int kClcBexa_Components = 11;
inline constexpr int kClcBexa_Absent = 99999;       // position of an absent component
inline constexpr int kClcBexa_Name_Size = 16;       // bytes of a component name field
inline constexpr double kClcBexa_Rigid_Stiffness = 1e12;

// What the element routines see of one interval; what the passes of a
// solve read comes first.
struct ClcBexa_Interval_Data {
  int end_flag;        // 1 ends at a defined point, 0 inside a subdivision, -1 end record
  int subdivision;     // written by slot 0; 0 means no proportional subdivision
  void* element;       // owned by the element routines (slots 0 and 2)
  void* member;        // the caller's member record; null: no section
  void* support;       // the support record at xa, the point-spring marker, or null
  void* spring_cond;   // the spring-condition record at xa, or null
  double xa, xe;       // start and end on the axis
  double local_a, local_e;  // start and end inside the member's section, 0..1
};

// One load on one interval.
struct ClcBexa_Load_Item {
  void* loadcase;      // load-case object, or one of the special objects
  int kind;            // 1 distributed, 2 point load, 3 jump
  int side;            // point kinds: 1 at the interval's start, 2 at its end
  int index;           // registry index, or 500..502
  ClcBexa_Interval_Data* interval;
  void* load;          // the caller's load record
  double ra, re;       // interval start and end inside the load's range (0, 0 for points)
  void* work;          // the element routines' work copy (slots 3 and 4)
  ClcBexa_Load_Item* next;
};

// One spring on one interval. Types: 1 distributed (bedding), 2 grounded at
// the start, 3 grounded at the end, 4 coupling at the start, 5 coupling at the end.
struct ClcBexa_Spring_Item {
  int type;
  ClcBexa_Interval_Data* interval;
  void* spring;        // the caller's spring record
  double ra, re;
  int word;            // 0 when made
  void* work;          // the element routines' work copy (slots 17 to 19)
  ClcBexa_Spring_Item* next;
};

// One support displacement at the start of an interval; the n values follow
// the head in the same block.
struct ClcBexa_Displacement_Item {
  void* loadcase;
  int kind;            // 2
  int index;
  double* values;
  ClcBexa_Displacement_Item* next;
};

// One interval of the axis in the sorted, doubly linked list. The last one is
// the end record at x = L (end flag -1, no member, no length). What every
// walk along the axis reads comes first.
struct ClcBexa_Interval {
  ClcBexa_Interval* next;
  ClcBexa_Spring_Item* springs;
  ClcBexa_Load_Item* loads;
  ClcBexa_Interval_Data data;
  int end;             // grid position of the interval's end
  int result_points;   // axis result points of the interval
  ClcBexa_Displacement_Item* displacements;
  ClcBexa_Interval* previous;
};

// The problem's shape: n state positions, their components, the extra values
// per axis result point and the length.
struct ClcBexa_Problem_Description {
  int dimension;
  int extra_values;
  const int* components;  // n component ids 0..10
  double length;
};

// Status of the last solution. flags: 1 singular, 2 negative pivot, 4 no
// sufficient convergence.
struct ClcBexa_Status {
  int flags;
  int singular_row;
  int negative_row;
  double negative_value;       // reciprocal of the critical negative pivot
  double singular_threshold;
  int iterations;
  int max_iterations;
  double def_ratio, def_deviation, def_reference, def_x;
  char def_component[kClcBexa_Name_Size];
  double force_ratio, force_deviation, force_reference, force_x;
  char force_component[kClcBexa_Name_Size];
};

// What slot 25 fills for its interval; the solver forms the ratios itself.
struct ClcBexa_Convergence {
  double def_ratio, def_deviation, def_reference, def_x;
  char def_component[kClcBexa_Name_Size];
  double force_ratio, force_deviation, force_reference, force_x;
  char force_component[kClcBexa_Name_Size];
};

// Hooks of a combination solve: the first defines loads of the special
// object 501 once per solve, the second loads of 502 at every iteration.
// A hook answering 0 ends the solve with 0.
struct ClcBexa_Solve_Hooks {
  int (*first)(void* combination, void* special, void* user);
  int (*second)(void* combination, void* special, int iteration);
  void* user;
};

// ---------------------------------------------------------------- host settings

// Values the host reserves in every axis result point between the state and
// the extra values (0 at start).
void ClcBexa_Set_Host_Axis_Values(int count);
// The length within which two definitions are one axis point; set before the
// problem is defined (0 at start).
void ClcBexa_Set_Tolerance_Length(double length);
// The host's iteration parameter of a combination (null: the default).
void ClcBexa_Set_Iteration_Parameter_Function(int (*fn)(void* combination));
// The iteration parameter without a host function (3 at start).
void ClcBexa_Set_Default_Iteration_Parameter(int value);

// ---------------------------------------------------------------- problem and axis

// Discards the previous problem and builds a new one with a first interval
// over [0, L] and the end record. Out of memory ends the process.
void ClcBexa_DefineProblem(const ClcBexa_Problem_Description* description,
                           const Grb_Callback_Table* table);
// Frees the axis, the equation and result memory; counts become 0.
void ClcBexa_FreeProblem();
// Frees every interval with its lists through the element routines.
void ClcBexa_FreeAxis();

// The interval that starts at x, inserting an axis point there unless one is
// within the grid tolerance; the end record for x at L; null before 0 or
// beyond L (by more than the tolerance) or without a problem.
ClcBexa_Interval* ClcBexa_InsertPoint(double x);
// The same, returning the interval's data record.
ClcBexa_Interval_Data* ClcBexa_InsertPointData(double x);
// The same insertion, for a detail point of the host; null when refused.
ClcBexa_Interval_Data* ClcBexa_AddPoint(double x);
// The interval whose start is the axis point nearest to x, inserting nothing;
// the end record for x beyond the end; null without a problem.
ClcBexa_Interval* ClcBexa_NearestInterval(double x);
// The first interval of the axis, null without a problem.
ClcBexa_Interval* ClcBexa_First_Interval();

// Calls fn(item, user) for the springs of the interval owning data: a
// negative answer gives 0, 0 stops with 1, positive goes on; 1 at the end;
// 0 when data is not on the axis or an argument is null.
int ClcBexa_ForEachSpring(const ClcBexa_Interval_Data* data,
                          int (*fn)(ClcBexa_Spring_Item* item, void* user), void* user);
// Calls slot 18 for every spring item, the end record's included.
void ClcBexa_UpdateSprings();
// 1 and the neighbours' data records (null at the ends); 0 and nulls when
// data is not on the axis.
int ClcBexa_GetNeighbours(const ClcBexa_Interval_Data* data, ClcBexa_Interval_Data** previous,
                          ClcBexa_Interval_Data** next);

// Installs tables of eleven displacement and force names (null: built-in); 1.
int ClcBexa_SetComponentNames(const char* const* displacement_names, const char* const* force_names);
// Copies status into the problem's status, or the defaults for null.
void Set_ClcBexa_Options(const ClcBexa_Status* status);
// Copies the status of the last solution; 0 for null.
int Get_ClcBexa_Options(ClcBexa_Status* status);

// n, the state positions per node.
int Get_ClcBexa_Dimension();
// The component 0..10 at state position dof; -1 outside 0..n-1.
int Get_ClcBexa_Component_Of_Dof(int dof);
// x of the node of equation e and the displacement name of its component
// (name: kClcBexa_Name_Size bytes); 1, or 0 with x = -1 and "???".
int Get_ClcBexa_Equation_Position(int equation, double* x, char* name);
int Get_ClcBexa_Equation_Name(int equation, char* name);
// The same with the force names.
int Get_ClcBexa_Equation_Force_Position(int equation, double* x, char* name);
int Get_ClcBexa_Equation_Force_Name(int equation, char* name);
// The displacement or force name of component 0..10, "???" otherwise.
const char* Get_ClcBexa_Component_Name(int component, int force);
// 1e12, the stiffness callers use for a rigid spring.
double Get_ClcBexa_Rigid_Stiffness();
// The combination being solved; null outside a combination solve.
void* Get_ClcBexa_Current_Loadcase();
// Raised by every ClcBexa_DefineProblem.
int Get_ClcBexa_Generation();
// The grid of the axis; they stay after the problem is freed.
double Get_ClcBexa_Grid_Step();
double Get_ClcBexa_Grid_Scale();
int Get_ClcBexa_Grid_Tolerance();

// ---------------------------------------------------------------- definitions

// Gives every interval between xa and xe the member and its local
// coordinates; the last answer of slot 0, 0 when refused.
int ClcBexa_DefineSection_Ex(double xa, double xe, void* member);
// The interval starting at x takes the support (replacing the point-spring
// marker); 1, 0 for a null record or a refused position.
int ClcBexa_DefineBoundCond(double x, void* support);
// The same for the spring-condition field.
int ClcBexa_DefineSpringCond(double x, void* spring_cond);
// Spring items of type 1..5 over [xa, xe] or at the point xa = xe; 1 when
// items were made, 0 when refused.
int ClcBexa_DefineSpring(int type, void* spring, double xa, double xe);
// Type 1 over [xa, xe] when the record exists and the range is 3 grid steps.
int ClcBexa_DefineBedding(double xa, double xe, void* spring);
// Type 3 for side 2, else type 2.
int ClcBexa_DefinePointSpring(double x, int side, void* spring);
// Side 2: type 5 for end 1, else 4; other sides: type 4 for end 2, else 5.
int ClcBexa_DefineCouplingSpring(double x, int side, int end, void* spring);
// Load items of kind 1..3 for the load case; 1 when items were made, 0 when
// refused or dropped.
int ClcBexa_DefineLoad(void* loadcase, int kind, int side, double xa, double xe, void* load);
// Kind 1 over [xa, xe] when the record exists and the range is 3 grid steps.
int ClcBexa_DefineLineLoad(void* loadcase, double xa, double xe, void* load);
// Kind 2 (point load) or 3 (jump) at x on the side, for an existing record.
int ClcBexa_DefinePointLoad(void* loadcase, double x, int side, void* load);
int ClcBexa_DefineJump(void* loadcase, double x, int side, void* load);
// Two jumps at x and a support displacement item filled by slot 7; 1 when
// the item was made.
int ClcBexa_DefineStuev(void* loadcase, double x, void* load);

// Registry entry 0..count-1, else null.
void* Get_ClcBexa_Loadcase(int index);
// The registry count and array.
void Get_ClcBexa_Loadcases(int* count, void* const** loadcases);
// The registry index; 500..502 for the special objects; -1 otherwise.
int Get_ClcBexa_Loadcase_Index(const void* loadcase);
// Definitions refused (and printed) since the problem was defined.
int Get_ClcBexa_Refused_Definitions();

// ---------------------------------------------------------------- check and solve

// 0 with a message when no problem is defined or an interval has no member;
// else subdivides every interval (p <= 0: 5 pieces per member) and gives 1.
int Check_System_and_Loadcases(int pieces);
// Solves all registered load cases with result points dx apart; 1, 0 when
// the equation or result memory cannot be made.
int ClcBexa_Solve(double dx);
// The check, then ClcBexa_Solve.
int Check_System_and_Solve(int pieces, double dx);
// Equation and result memory for all load cases, no solve; 1 or 0.
int ClcBexa_Prepare_Loadcases(double dx);
// Equation and result memory for one right-hand side; 1 or 0.
int ClcBexa_Prepare_Combinations(double dx);
// Solves one combination in the prepared system; 1, 0 for a null
// combination, an unprepared system, missing result memory or a hook's refusal.
int Solve_ClcBexa_Loadcase_Ex(void* combination, const ClcBexa_Solve_Hooks* hooks);
// Solve_ClcBexa_Loadcase_Ex without hooks.
int Solve_ClcBexa_Loadcase(void* combination);
// The last solve's status lines into the protocol once more, under its
// collective, as a repeat of that very solve would write them. 1, 0 without
// a collective.
int Report_ClcBexa_Status_Again(void* combination);
// Prepares the one-right-hand-side memory, then solves; 0 when either fails.
int Solve_ClcBexa_Loadcase_Alloc(void* combination, double dx);
// Reports the end of the load-case solve; 1.
int ClcBexa_Solve_Done();
// 1; nothing to finish.
int ClcBexa_Finish();

// ---------------------------------------------------------------- results

// The axis set: positions, values, point count, right-hand sides, values per
// point. Value v of point k for right-hand side l is at
// l * count * per_point + k * per_point + v.
void Get_ClcBexa_Results(double** x, double** values, int* count, int* rhs, int* per_point);
// Point count, values per point and the interval data of each axis point.
int Get_ClcBexa_NumPoints();
int Get_ClcBexa_ValuesPerPoint();
ClcBexa_Interval_Data** Get_ClcBexa_Point_Segments();
// Right-hand sides of the current results.
int Get_ClcBexa_NumLoadcases();
// The axis values of a registered load case; null for null or unregistered.
double* Get_ClcBexa_Loadcase_Results(const void* loadcase);
// a * n + state position of the component (a = 0 displacement, 1 force);
// -1 for a component above 10 or absent.
int Get_ClcBexa_Result_Offset(int component, int a);
// a + host values + 2n for 0 <= a < extra values, else -1.
int Get_ClcBexa_Extra_Offset(int a);
// The support set (every point with a support or a point spring), 2n values.
void Get_ClcBexa_BoundCond_Results(double** x, double** values, int* count, int* rhs, int* per_point);
int Get_ClcBexa_NumBoundCondPoints();
int Get_ClcBexa_BoundCond_ValuesPerPoint();
ClcBexa_Interval_Data** Get_ClcBexa_BoundCond_Segments();
// The spring-condition set, 2n values.
void Get_ClcBexa_SpringCond_Results(double** x, double** values, int* count, int* rhs, int* per_point);
int Get_ClcBexa_NumPoints_Springs();
int Get_ClcBexa_SpringCond_ValuesPerPoint();
ClcBexa_Interval_Data** Get_ClcBexa_SpringCond_Segments();
// The member of axis point k's interval (null when none or k is out of
// range), its x and the local coordinate inside the member.
void* Get_ClcBexa_Point_Info(int k, double* x, double* local);
void* Get_ClcBexa_BoundCond_Point_Info(int k, double* x, double* local);
// Index of the first (side 2: last) axis point whose interval has the member
// and contains x; -1 when none. x_out: that point's x; local: at the given x.
int Find_ClcBexa_Point(const void* member, double x, int side, double* x_out, double* local);
int Find_ClcBexa_BoundCond_Point(const void* member, double x, int side, double* x_out, double* local);
// factor * (displacement a - displacement b) at the first axis point above
// x - 0.0015 for right-hand side rhs; 0 when not available.
double Get_ClcBexa_Component_Difference(int rhs, double x, int a, int b, double factor);

namespace clcbexa_internal {
// Tests only: allocations of the equation and axis result memory larger
// than `bytes` fail as if memory had run out (SIZE_MAX: no limit).
void Set_Soft_Alloc_Limit(size_t bytes);
}  // namespace clcbexa_internal
