/*
 * Handles point restraint records of a beam through their life: set up, copy, text file, reduction
 * to a plane, and hand-over to the solver. A record's type decides how its value slots map to
 * degrees of freedom, and the restraint test and the stiffness build both go through that map. The
 * stiffness is first built in a fixed local block and then scattered into the caller's node
 * arrays. Type 0 marks an empty record, which is stored as its type alone and is not projected.
 */
#include "bexalib/bondutil.h"

#include <cmath>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"

// Indexed by value slot: row 0 serves type 1, row 1 leaves the order unchanged, and -1 marks a
// slot that takes no part.
const int BondCond_Dof_Map[2][kBeamDofs] = {
    {2, 1, 0, 5, 4, 3, -1},
    {0, 1, 2, 3, 4, 5, 6},
};

namespace {

constexpr const char* kBondutilSource = "bexalib/bondutil";
constexpr double kSin45 = 0.7071067811865476;
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kComponents = 11;

const int* Dof_Row(const BondCond* r) { return BondCond_Dof_Map[r->type == 1 ? 0 : 1]; }

// One restraint from a pair: a rigid one wins, else the geometric sum.
double Combine(double a, double b) {
  // A negative value stands for rigid and is passed on unchanged, so -1 with 5 gives -1, while 3
  // with 4 gives 5.
  if (a < 0.0) return a;
  if (b < 0.0) return b;
  if (a == 0.0 && b == 0.0) return 0.0;
  return std::sqrt(a * a + b * b);
}

}  // namespace

int Init_BondCond(BondCond* record, void* owner, int type) {
  if (!record) return 0;
  *record = BondCond{};
  record->type = type;
  record->owner = owner;
  return 0;
}

void Copy_BondCond(const BondCond* source, BondCond* destination, void* owner) {
  if (!destination) return;
  if (!source) {
    Init_BondCond(destination, owner, 0);
    return;
  }
  *destination = *source;
  destination->owner = owner;
}

int Free_BondCond(BondCond* record) {
  if (record && record->extra) {
    Mem_Free(kBondutilSource, __LINE__, "null", record->extra);
    // Clearing the pointer lets the call be repeated on the same record.
    record->extra = nullptr;
  }
  return 0;
}

int Read_BondCond(FILE* f, BondCond* record, void* owner) {
  if (!f || !record) return 0;
  Init_BondCond(record, owner, 0);
  if (std::fscanf(f, " %d", &record->type) != 1) return 0;
  // An empty record ends here, just as Write_BondCond stops after its type; the order of values
  // and geometry must also stay the same in both.
  if (record->type == 0) return 1;
  for (double& v : record->values)
    if (!Read_Finite_Double(f, &v)) return 0;
  for (double& g : record->geometry)
    if (!Read_Finite_Double(f, &g)) return 0;
  return 1;
}

int Write_BondCond(FILE* f, const BondCond* record) {
  if (!f || !record) return 0;
  if (Vuk_Fprintf(f, "%d\n", record->type) <= 0) return 0;
  if (record->type == 0) return 1;
  for (double v : record->values)
    if (Vuk_Fprintf(f, " %lf", v) <= 0) return 0;
  if (Vuk_Fprintf(f, "\n") <= 0) return 0;
  for (double g : record->geometry)
    if (Vuk_Fprintf(f, " %lf", g) <= 0) return 0;
  return Vuk_Fprintf(f, "\n") > 0 ? 1 : 0;
}

int Project_BondCond_To_Plane(const BondCond* record, BondCond* out, int view) {
  if (!record || record->type == 0 || !out) return 0;
  const double* k = record->values;
  const double g3 = record->geometry[3];
  double s, d1, d2, d3, d4, u, a;
  switch (view) {
    case 1: s = k[0]; d1 = k[1]; d2 = k[2]; d3 = k[5]; d4 = k[4]; u = k[3]; a = g3; break;
    case 3: s = k[2]; d1 = k[0]; d2 = k[1]; d3 = k[4]; d4 = k[3]; u = k[5]; a = -g3; break;
    case 5: s = k[2]; d1 = k[1]; d2 = k[0]; d3 = k[3]; d4 = k[4]; u = k[5]; a = g3; break;
    case 6: s = k[0]; d1 = k[2]; d2 = k[1]; d3 = k[4]; d4 = k[5]; u = k[3]; a = -g3; break;
    default: return 0;
  }
  // Only the size of the sine counts. For a = 1.5 it is about 0.997, so the pairs swap and r
  // becomes about 0.07.
  double r = std::fabs(std::sin(a));
  if (r > kSin45) {
    // Axes turned by more than 45 degrees: the other direction faces the plane.
    double t = d1;
    d1 = d2;
    d2 = t;
    t = d3;
    d3 = d4;
    d4 = t;
    r = std::fabs(std::sin(a - kHalfPi));
  }
  double displacement = d1, rotation = d3;
  // Up to 0.1, about 6 degrees off an axis, the facing direction stands alone; beyond that both
  // directions contribute.
  if (r > 0.1) {
    displacement = Combine(d1, d2);
    rotation = Combine(d3, d4);
  }
  out->type = 1;
  out->values[0] = displacement;
  out->values[1] = rotation;
  out->values[2] = s;
  out->values[3] = u;
  out->values[4] = k[6];
  return 1;
}

int BondCond_Text(const BondCond*, char* buffer) {
  if (buffer) buffer[0] = '\0';
  return 0;
}

int BondCond_Has_Restraint(const BondCond* record) {
  if (!record) return 0;
  const int* row = Dof_Row(record);
  // A negative, rigid value counts too, but a slot mapped to -1 is ignored even when filled.
  for (int i = 0; i < kBeamDofs; ++i)
    if (row[i] >= 0 && record->values[i] != 0.0) return 1;
  return 0;
}

int BondCond_To_Solver(BondCond* record, double x, int only_active) {
  if (!record) return 0;
  if (only_active && !BondCond_Has_Restraint(record)) return 0;
  return ClcBexa_DefineBoundCond(x, record);
}

int BondCond_Stiffness(const BondCond* record, double* vector, double* matrix) {
  if (!record || !vector || !matrix) return 0;
  Clear_Doubles(vector, kComponents);
  Clear_Doubles(matrix, kComponents * kComponents);
  return Add_Point_Spring_Matrix(record->geometry, record->geometry[3], record->values,
                                 Dof_Row(record), kBeamDofs, vector, matrix, kComponents);
}

int BondCond_Node_Stiffness(const ClcBexa_Interval_Data* entry, const int* component_index,
                            int n, double* vector, double* matrix) {
  // Cleared before the checks, so the caller gets zeros even when there is no support.
  if (vector && n > 0) Clear_Doubles(vector, n);
  if (matrix && n > 0) Clear_Doubles(matrix, n * n);
  if (!entry || !entry->support || !component_index || n <= 0 || !vector || !matrix) return 0;
  double v[kComponents];
  double m[kComponents * kComponents];
  const int result =
      BondCond_Stiffness(static_cast<const BondCond*>(entry->support), v, m);
  // The result tells which array was filled: 2 the matrix, 1 the vector; otherwise nothing is
  // added.
  if (result == 2)
    Scatter_Add_Block_Bounded(kComponents, 0, component_index, m, n, n, matrix);
  else if (result == 1)
    Scatter_Add_Vector_Bounded(kComponents, component_index, v, n, vector);
  return result;
}
