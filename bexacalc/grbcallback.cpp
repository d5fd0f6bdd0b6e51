#include "bexacalc/grbcallback.h"

#include "bexacalc/grbelem.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbspring.h"
#include "bexacalc/grbstiff.h"
#include "bexacalc/grbsubdiv.h"

// Returning 0 leaves both flag bits clear, so the solver takes neither springs from values nor a
// matrix from m; both stay unwritten.
int Grb_Support_None(ClcBexa_Interval_Data*, double*, double*) { return 0; }

int Grb_End_Iteration() { return 1; }

int Grb_End_Solve(int, int) { return 1; }

// Designated initializers must follow the member order of the struct, and a slot left out would
// silently become null.
const Grb_Callback_Table& Grb_Default_Callback_Table() {
  // The solver skips the null slots 10 and 16.
  static const Grb_Callback_Table table = {
      .init_element = Grb_Init_Element,
      .subdivision_count = Grb_Subdivision_Count,
      .free_element = Grb_Free_Element,
      .attach_load = Grb_Attach_Load,
      .release_load = Grb_Release_Load,
      .apply_load = Grb_Apply_Load,
      .prepare_spring = Grb_Prepare_Spring,
      .add_stuev = Grb_Add_Stuev,
      .element_stiffness = Grb_Element_Stiffness,
      .element_load_vector = Grb_Element_Load_Vector,
      .node_matrix = nullptr,
      .support_matrix = Grb_Support_None,
      .after_solve = Grb_Element_After_Solve,
      .add_end_forces = Grb_Add_End_Forces,
      .results_at = Grb_Results_At,
      .copy_end_states = Grb_Copy_End_States,
      .spring_cond_values = nullptr,
      .attach_spring = Grb_Attach_Spring,
      .reset_spring = Grb_Reset_Spring,
      .release_spring = Grb_Release_Spring,
      .distributed_spring_stiffness = Grb_Distributed_Spring_Stiffness,
      .point_spring_stiffness = Grb_Point_Spring_Stiffness,
      .begin_iteration = Grb_Begin_Iteration,
      .end_iteration = Grb_End_Iteration,
      .prepare_iteration = Grb_Prepare_Iteration,
      .check_convergence = Grb_Check_Convergence,
      .set_iteration_mode = Grb_Set_Iteration_Mode,
      .end_solve = Grb_End_Solve,
  };
  // The table has static storage, so the reference stays valid after return; being const, it must
  // be copied before slots are replaced.
  return table;
}
