/*
 * Gives read access to results per load collective: bearing values at the pile's head or foot, the
 * committed entries of the pass, and the matrix of one collective. Values are picked out of result
 * nodes by row (collective), support point and layer. The entry list is copied into a static
 * buffer that the next call or a state reset empties.
 */
#include "calcrun/lkzugriff.h"

#include <cmath>
#include <vector>

#include "bexalib/system0.h"
#include "calcrun/achslager.h"
#include "calcrun/lkpass.h"
#include "calcrun/resfind.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace {

std::vector<Pfh_Exzentrizitaet>& Lkzugriff_Exzentrizitaeten() {
  static std::vector<Pfh_Exzentrizitaet> records;
  return records;
}
const int kLkzugriffReset = Register_State_Reset([] { Lkzugriff_Exzentrizitaeten().clear(); });

const ResultNode* Lkzugriff_Node(int kind, int number) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == kind && n->number == number) return n;
  return nullptr;
}

// The support point at abscissa x (within a millimetre); -1 without one.
int Lkzugriff_Point_At(const ResultNode* node, double x) {
  // The first extra row holds the abscissas of the points, one per component.
  if (!node->extra_values || node->extra_rows < 1) return -1;
  for (int p = 0; p < node->components; ++p)
    if (std::fabs(node->extra_values[p] - x) < 0.001) return p;
  return -1;
}

int Lkzugriff_Kind(const void* object) {
  const auto* c = static_cast<const Lastkollektiv*>(object);
  return c && c->verification ? c->verification->type_id : 0;
}

}  // namespace

// False means no such row; a missing support point still returns true, with twelve zeros.
bool Lk_Lagerwerte(int collectives, int i, int at_foot, double values[12], const void** object) {
  (void)kLkzugriffReset;
  const ResultNode* node = collectives ? Lager_Lk_Node() : Lkzugriff_Node(2, 2);
  if (!node || !node->row_values || i < 0 || i >= node->rows) return false;
  const Abschnitt* pile = Get_Pfahl_Abschnitt();
  const double x = pile ? pile->start_x + (at_foot ? pile->length : 0.0) : 0.0;
  const int point = Lkzugriff_Point_At(node, x);
  // With row_stride 60 and layer_stride 12, row 2, point 1 and k 3 read element 2*60 + 1*12 + 3 =
  // 135.
  for (int k = 0; k < 12; ++k)
    values[k] = point >= 0 && k < node->layers
                    ? node->row_values[static_cast<long>(i) * node->row_stride +
                                       static_cast<long>(point) * node->layer_stride + k]
                    : 0.0;
  if (object) *object = node->row_objects ? node->row_objects[i] : nullptr;
  return true;
}

// The pointer holds until the next call; with a count of 0 it must not be read.
const Pfh_Exzentrizitaet* Lk_Exzentrizitaeten(int* count) {
  std::vector<Pfh_Exzentrizitaet>& records = Lkzugriff_Exzentrizitaeten();
  records.clear();
  for (const Lk_Entry& e : Lk_Entries()) records.push_back({e.kind, e.number, e.values[0], e.values[1]});
  *count = static_cast<int>(records.size());
  return records.data();
}

int Lk_Kollektiv_Matrix(int key, int kind, int i, ResultMatrix* matrix, double** extra_rows, int* extra_count) {
  if (Find_Lk_Result_Node_Matrix(key, kind, i, matrix, extra_rows, extra_count)) return 1;
  const ResultNode* node = kind == 1 ? Achs_Lk_Node() : kind == 2 ? Lager_Lk_Node() : nullptr;
  if (!node || !node->row_objects) return 0;
  int seen = 0;
  for (int r = 0; r < node->rows; ++r) {
    // The order of the tests matters: seen advances only on rows of the wanted kind, so i counts
    // within that kind. For rows of kinds 31, 32, 31 with key 31 and i = 1, the third row is
    // taken.
    if (Lkzugriff_Kind(node->row_objects[r]) != key || seen++ != i) continue;
    ResultMatrix row{};
    // The row goes into a local first, so a failure here leaves the caller's matrix as it was.
    if (!Get_Result_Node_Row(node, r, &row) || !row.data) return 0;
    if (matrix) *matrix = row;
    if (extra_rows && extra_count) {
      *extra_rows = node->extra_values;
      *extra_count = node->extra_rows;
    }
    return 1;
  }
  return 0;
}
