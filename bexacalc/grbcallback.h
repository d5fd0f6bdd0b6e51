// The element callback table: the 28 routines through which the continuous-
// beam solver reaches the beam theory. The solver keeps intervals, load and
// spring entries, the banded system and the result tables; everything that
// depends on the beam (element stiffness, load vectors, end forces, results
// inside an element, iteration) is asked of the element library through this
// table. The solver calls only through its own copy and skips a null slot.
// The members appear in slot order 0 to 27; the pile program replaces slots
// 11 (support_matrix) and 22 (begin_iteration) in a copy of the default.
//
//   Grb_Callback_Table          the 28 slots, in slot order
//   Grb_Default_Callback_Table  the element library's own table
//   Grb_Support_None, Grb_End_Iteration, Grb_End_Solve
//                               the trivial routines of slots 11, 23, 27
#pragma once

// Records of the solver; the slots receive them (defined by the solver).
struct ClcBexa_Interval_Data;
struct ClcBexa_Load_Item;
struct ClcBexa_Spring_Item;
struct ClcBexa_Convergence;  // what slot 25 fills for the solver

// Number of slots of the table.
inline constexpr int kGrbSlotCount = 28;

// The 28 slots. Every slot returns an int; the solver uses the results of
// slots 1, 8, 9, 11, 20, 21, 25 and 26 only.
struct Grb_Callback_Table {
  // 0: creates the interval's element record or marks it for a new set-up;
  // 1, or 0 when memory runs out.
  int (*init_element)(ClcBexa_Interval_Data* data);
  // 1: number of equal pieces wanted (0 none); may answer a graded list of
  // *count piece lengths in *list (both outputs may be null).
  int (*subdivision_count)(ClcBexa_Interval_Data* data, int* count, const double** list);
  // 2: frees the element record and its blocks; 1.
  int (*free_element)(ClcBexa_Interval_Data* data);
  // 3: creates the load entry's work copy or marks it for a new set-up; 1.
  int (*attach_load)(ClcBexa_Load_Item* item);
  // 4: drops the entry's references to its load and work copy; 1.
  int (*release_load)(ClcBexa_Load_Item* item);
  // 5: puts the entry's load terms times factor into the element's state of
  // load-case column `column` (first iteration only).
  int (*apply_load)(ClcBexa_Load_Item* item, int column, double factor);
  // 6: prepares the spring's stiffness; *first is set for the first entry of
  // an interval and cleared by the routine.
  int (*prepare_spring)(ClcBexa_Spring_Item* item, int* first);
  // 7: adds the support displacement of the caller's load record `load` to
  // the n values of the solver's new displacement entry; `unused` is 2.
  int (*add_stuev)(int unused, void* load, double* values);
  // 8: the element's 2n x 2n stiffness at the beam axis into k; 0 with k
  // zeroed when the interval has no element.
  int (*element_stiffness)(ClcBexa_Interval_Data* data, double* k);
  // 9: the element load vector (2n) of load case `load_case`; 0 when nothing
  // acts (the end record answers 0).
  int (*element_load_vector)(ClcBexa_Interval_Data* data, int load_case, double* out);
  // 10: an n x n matrix for the diagonal block of the record's node (null in
  // the default table).
  int (*node_matrix)(ClcBexa_Interval_Data* data, double* m);
  // 11: support at the record's point: flags, bit 2 add the n x n matrix m at
  // the node, bit 1 treat values[0..n-1] as springs (negative: fixed).
  int (*support_matrix)(ClcBexa_Interval_Data* data, double* values, double* m);
  // 12: node values of `count` right-hand sides at the start and end node,
  // column i of component k at [i + k * stride]; `flag` is 1.
  int (*after_solve)(ClcBexa_Interval_Data* data, int count, const double* start,
                     const double* end, int stride, int flag);
  // 13: adds the element's end forces of `count` load cases into the start
  // and end result vectors (`count2` again, then the stride).
  int (*add_end_forces)(ClcBexa_Interval_Data* data, int count, double* start, double* end,
                        int count2, int stride);
  // 14: result values at axis position x for `count` load cases.
  int (*results_at)(ClcBexa_Interval_Data* data, double x, double* out, int count, int stride,
                    int values_per_case);
  // 15: copies displacements p and node forces q of `count` load cases into
  // the support values r (each with its element step and per-case advance).
  int (*copy_end_states)(ClcBexa_Interval_Data* data, int count, const double* p, int p_step,
                         int p_next, const double* q, int q_step, int q_next, double* r,
                         int r_step, int r_next);
  // 16: the values at a spring condition from the axis values of its point
  // (null in the default table).
  int (*spring_cond_values)(ClcBexa_Interval_Data* data, const double* axis, int axis_count,
                            int axis_step, int axis_next, double* values, int values_step,
                            int values_next);
  // 17: creates or resets the spring entry's work copy; 1.
  int (*attach_spring)(ClcBexa_Spring_Item* item);
  // 18: a prepared work copy (state 1) goes to state 2; 1.
  int (*reset_spring)(ClcBexa_Spring_Item* item);
  // 19: drops the entry's references; 1.
  int (*release_spring)(ClcBexa_Spring_Item* item);
  // 20: the 2n x 2n stiffness of a distributed spring (type 1) into k.
  int (*distributed_spring_stiffness)(ClcBexa_Spring_Item* item, double* k);
  // 21: the n x n stiffness of a point or coupling spring (types 2 to 5).
  int (*point_spring_stiffness)(ClcBexa_Spring_Item* item, double* k);
  // 22: start of iteration `iteration` (0 first) with `load_cases` columns.
  int (*begin_iteration)(int iteration, int load_cases);
  // 23: end of an iteration; 1.
  int (*end_iteration)();
  // 24: sets up the element and its per-load-case states; 0 on allocation
  // failure.
  int (*prepare_iteration)(ClcBexa_Interval_Data* data);
  // 25: 1 when the interval has converged (or nothing is iterated), else 0;
  // fills the record when it is not null.
  int (*check_convergence)(ClcBexa_Interval_Data* data, ClcBexa_Convergence* record);
  // 26: once per solve; the number of iterations allowed.
  int (*set_iteration_mode)(int mode);
  // 27: after the iterations, with the iterations done and allowed; 1.
  int (*end_solve)(int done, int allowed);
};

static_assert(sizeof(Grb_Callback_Table) == kGrbSlotCount * sizeof(int (*)()),
              "the callback table is 28 function pointers");

// The element library's default table. Slots whose routines the library
// does not provide are null; slots 10 and 16 are always null.
const Grb_Callback_Table& Grb_Default_Callback_Table();

// Slot 11 of the default table: no support matrix; 0.
int Grb_Support_None(ClcBexa_Interval_Data* data, double* values, double* m);
// Slot 23 of the default table: does nothing; 1.
int Grb_End_Iteration();
// Slot 27 of the default table: does nothing; 1.
int Grb_End_Solve(int done, int allowed);
