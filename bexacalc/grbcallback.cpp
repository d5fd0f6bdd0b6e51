#include "bexacalc/grbcallback.h"

int Grb_Support_None(ClcBexa_Interval_Data*, double*, double*) { return 0; }

int Grb_End_Iteration() { return 1; }

int Grb_End_Solve(int, int) { return 1; }

const Grb_Callback_Table& Grb_Default_Callback_Table() {
  // Routines of the element library enter their slot here as they exist;
  // the solver skips the null ones. Slots 10 and 16 have no routine.
  static const Grb_Callback_Table table = {
      .init_element = nullptr,
      .subdivision_count = nullptr,
      .free_element = nullptr,
      .attach_load = nullptr,
      .release_load = nullptr,
      .apply_load = nullptr,
      .prepare_spring = nullptr,
      .add_stuev = nullptr,
      .element_stiffness = nullptr,
      .element_load_vector = nullptr,
      .node_matrix = nullptr,
      .support_matrix = Grb_Support_None,
      .after_solve = nullptr,
      .add_end_forces = nullptr,
      .results_at = nullptr,
      .copy_end_states = nullptr,
      .spring_cond_values = nullptr,
      .attach_spring = nullptr,
      .reset_spring = nullptr,
      .release_spring = nullptr,
      .distributed_spring_stiffness = nullptr,
      .point_spring_stiffness = nullptr,
      .begin_iteration = nullptr,
      .end_iteration = Grb_End_Iteration,
      .prepare_iteration = nullptr,
      .check_convergence = nullptr,
      .set_iteration_mode = nullptr,
      .end_solve = Grb_End_Solve,
  };
  return table;
}
