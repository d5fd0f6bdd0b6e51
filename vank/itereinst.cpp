/*
 * Keeps the program's single iteration record and moves such records to and from a typed data
 * block. The record is filled with defaults at start and again on a state reset. Reader and writer
 * go through the fields by position, so both must list them in the same order.
 */
#include "vank/itereinst.h"

#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace {

// Zeroes the record first, because the initialisation leaves reserved_4 untouched.
IterationSettings Defaults() {
  IterationSettings s{};
  Init_Iteration_Settings(&s);
  return s;
}

struct IterState {
  IterationSettings settings = Defaults();
  void Reset() { *this = IterState{}; }
};
IterState g_state;
// Defined after g_state, so the record is already constructed when the reset is registered.
const int kItereinstRegistered = Register_State_Reset([] { g_state.Reset(); });

}  // namespace

IterationSettings* Current_Iteration_Settings() {
  (void)kItereinstRegistered;
  // A reset assigns into the same object, so the pointer stays valid and then shows the defaults.
  return &g_state.settings;
}

void Init_Iteration_Settings(IterationSettings* s) {
  if (!s) return;
  s->calc_mode = 1;
  s->auto_adapt = 0;
  s->reserved_1 = 0;
  s->dia_min = 2;
  s->dia_max = 9;
  s->bundles = 0;
  s->reserved_2 = 0;
  s->reserved_3 = 0;
  s->bound_mode = 0;
  s->bound_rel_min = 0.05;
  s->bound_rel_max = 0.1;
  s->bound_abs_min = 0.0002;
  s->bound_abs_max = 0.0008;
  s->fak_z2_mult = 1.03;
  s->acc_current = -1.0;
  s->acc_start = 0.3;
  s->acc_step = 0.3;
  s->ungenau = 0;
  s->fire_support_z2 = 1;
  s->fire_support_mode = 0;
  s->max_steps = 25;
  s->rho_max = 0.09;
}

// Fields go straight into the record, so after an error it may be partly filled.
int Read_Iteration_Settings(FILE* f, IterationSettings* s) {
  if (!f || !s) return 1;
  if (Begin_Read_Data(f, kIterationSettingsVersion) != 0) return 1;
  struct Field {
    void* target;
    char type;
    double since;
    double def;
  };
  // In file order, with the first version that has the field and the value for older blocks. That
  // value can differ from today's default: a 1.3 block gets rho_max 1.0, not 0.09.
  const Field fields[] = {
      {&s->calc_mode, 'i', 0.0, 0},        {&s->auto_adapt, 'i', 1.5, 0},
      {&s->reserved_1, 'i', 1.1, 1},       {&s->dia_min, 'i', 1.3, 2},
      {&s->dia_max, 'i', 1.3, 9},          {&s->bundles, 'i', 1.2, 0},
      {&s->reserved_2, 'i', 1.1, 0},       {&s->reserved_3, 'i', 0.0, 0},
      {&s->bound_mode, 'i', 0.0, 0},       {&s->bound_rel_min, 'd', 0.0, 0},
      {&s->bound_rel_max, 'd', 0.0, 0},    {&s->bound_abs_min, 'd', 0.0, 0},
      {&s->bound_abs_max, 'd', 0.0, 0},    {&s->fak_z2_mult, 'd', 1.8, 1.03},
      {&s->acc_start, 'd', 1.7, 0.1},      {&s->acc_step, 'd', 1.9, 0.3},
      {&s->max_steps, 'i', 0.0, 0},        {&s->rho_max, 'd', 1.4, 1.0},
  };
  for (const Field& field : fields) {
    // A step count of 10 in a 1.5 block becomes 25; 12 stays, as does 10 in a 1.6 block.
    if (Read_Typed_Field(field.target, field.type, field.since, field.def) != 0) return 1;
    // Older programs stored ten steps where 25 became the rule.
    if (field.target == &s->max_steps && Get_Read_Version() < 1.6 && s->max_steps == 10)
      s->max_steps = 25;
  }
  return 0;
}

int Write_Iteration_Settings(FILE* f, const IterationSettings* s) {
  if (!f || !s) return 1;
  if (Begin_Write_Data(f, kIterationSettingsVersion) != 0) return 1;
  const int ints[] = {s->calc_mode, s->auto_adapt, s->reserved_1, s->dia_min, s->dia_max,
                      s->bundles,   s->reserved_2, s->reserved_3, s->bound_mode};
  for (const int& v : ints)
    if (Write_Typed_Field(&v, 'i') != 0) return 1;
  const double doubles[] = {s->bound_rel_min, s->bound_rel_max, s->bound_abs_min,
                            s->bound_abs_max, s->fak_z2_mult,   s->acc_start,
                            s->acc_step};
  for (const double& v : doubles)
    if (Write_Typed_Field(&v, 'd') != 0) return 1;
  // Written separately because the integer max_steps follows the doubles in the block.
  if (Write_Typed_Field(&s->max_steps, 'i') != 0 || Write_Typed_Field(&s->rho_max, 'd') != 0)
    return 1;
  return End_Write_Line();
}
