/*
 * Builds result nodes of one row from value rows or envelopes, and ties the rows of existing nodes
 * to objects of the verification tree. Both creators clip the points to their first source and
 * share one builder, to which they pass only the step that selects the values of a point. The
 * flags word and number stored with a row are what the resolving functions later search by, so a
 * node may be made without its object and completed afterwards.
 */
#include "tarvextr/results/nodesvc.h"

#include <algorithm>
#include <cstring>

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/results/pvw.h"

namespace {

// The node of one row with its copied flags and extras; the caller fills
// the layers of each component.
template <typename Fill>
ResultNode* Make_Row_Node(int kind, int number, int points, const int32_t* flags, int int_columns,
                          const double* extra, int extra_rows, int count, int row_flags, int row_number,
                          void* row_object, Fill fill) {
  // Negative sizes become 0 because they enter byte counts as size_t, where they would turn into
  // huge values.
  int_columns = std::max(int_columns, 0);
  extra_rows = std::max(extra_rows, 0);
  count = std::max(count, 0);
  points = std::max(points, 0);
  ResultNode* node = Create_Result_Node(kind, number, points, int_columns, extra_rows, count, 1);
  if (!node) return nullptr;
  // Both copies use the clipped number of points, so the arrays need at least that many values per
  // column: 2 flag columns and 3 points take 6 words.
  if (extra) std::memcpy(node->extra_values, extra, sizeof(double) * static_cast<size_t>(extra_rows) * points);
  if (flags) std::memcpy(node->flags, flags, sizeof(int32_t) * static_cast<size_t>(int_columns) * points);
  // The values of a point start at i · layer_stride, so with stride 4 point 2 starts at value 8.
  // The cast makes the product 64 bits wide.
  for (int i = 0; i < points; ++i) fill(i, node->row_values + static_cast<int64_t>(i) * node->layer_stride);
  node->row_flags[0] = row_flags;
  node->row_numbers[0] = row_number;
  node->row_objects[0] = row_object;
  Or_Result_Node_Flags(node);
  return node;
}

// Lets a creator be called without its second source.
const double* Row_Of(const ResultMatrix* m, int i) { return m ? Get_Result_Row(m, i) : nullptr; }

}  // namespace

ResultNode* Create_Result_Node_From_Rows(int kind, int number, int points, const int32_t* flags, int int_columns,
                                         const double* extra, int extra_rows, const ResultMatrix* first,
                                         const ResultMatrix* second, const PvwValueSel* list, int count,
                                         int row_flags, int row_number, void* row_object) {
  // 10 points asked for with 6 rows present give 6. Without a first source no points remain, even
  // if a second is given.
  points = std::min(points, first ? first->rows : 0);
  return Make_Row_Node(kind, number, points, flags, int_columns, extra, extra_rows, count, row_flags, row_number,
                       row_object, [&](int i, double* out) {
                         // Capturing by reference is enough, as the builder calls this only before
                         // it returns.
                         Select_Row_Values(out, list, count, Row_Of(first, i), first ? first->columns : 0,
                                           Row_Of(second, i), second ? second->columns : 0);
                       });
}

ResultNode* Create_Result_Node_From_Envelopes(int kind, int number, int points, const int32_t* flags,
                                              int int_columns, const double* extra, int extra_rows,
                                              const ExtremalMatrix* first, const ExtremalMatrix* second,
                                              const PvwValueSel* list, int count, int row_flags, int row_number,
                                              void* row_object) {
  points = std::min(points, first ? first->rows : 0);
  return Make_Row_Node(
      kind, number, points, flags, int_columns, extra, extra_rows, count, row_flags, row_number, row_object,
      [&](int i, double* out) {
        // A missing envelope is passed as 0 components with null rows.
        Select_Envelope_Values(out, list, count, first ? first->components : 0,
                               first ? Get_Extremal_Min_Rows(first, i) : nullptr,
                               first ? Get_Extremal_Max_Rows(first, i) : nullptr, second ? second->components : 0,
                               second ? Get_Extremal_Min_Rows(second, i) : nullptr,
                               second ? Get_Extremal_Max_Rows(second, i) : nullptr);
      });
}

int Resolve_Result_Node_Objects(ResultNode* node, Nachweise* tree) {
  if (!node || !tree || node->rows <= 0) return 1;
  // Only the last two digits choose the kind of object: 307 is treated as 7.
  const int type = node->number % 100;
  for (int r = 0; r < node->rows; ++r) {
    // Rows that have their object are left alone, so a repeated call works only on the open ones.
    if (node->row_objects[r]) continue;
    if (type == 5) {
      node->row_objects[r] = tree;
      continue;
    }
    Nachweis* v = Find_Nachweis_By_Number(tree, node->row_flags[r]);
    // The row stays without object, and a later call tries it again.
    if (!v) continue;
    switch (type) {
      case 7:
        if (Extremierung* set = Find_Extremierung_By_Number(v, node->row_numbers[r])) {
          node->row_objects[r] = set;
          node->row_numbers[r] = set->head.number;
        }
        break;
      case 11: {
        int group = 0, number = 0;
        Lastkollektiv* k = nullptr;
        // A reference that decodes is searched within its group. Otherwise the verification itself
        // is searched for number, as the decoder left it.
        if (Decode_Lastkollektiv_Ref(node->row_numbers[r], &group, &number)) {
          if (LastkollektivGruppe* g = Find_LastkollektivGruppe_By_Number(v, group))
            k = Find_Gruppe_Lastkollektiv_By_Number(g, number);
        } else {
          k = Find_Lastkollektiv_By_Number(v, number);
        }
        if (k) {
          node->row_objects[r] = k;
          // The plain number replaces the encoded reference. This is done only together with
          // setting the object, which keeps the number from being decoded a second time.
          node->row_numbers[r] = k->head.number;
        }
        break;
      }
      case 15:
        // The flags word alone has found the verification; the row's old number is not consulted
        // and is overwritten.
        node->row_objects[r] = v;
        node->row_numbers[r] = v->head.number;
        break;
      case 21:
        // The row number is the search key here and stays as it is.
        if (LastkollektivGruppe* g = Find_LastkollektivGruppe_By_Number(v, node->row_numbers[r]))
          node->row_objects[r] = g;
        break;
      default:
        break;
    }
  }
  return 1;
}

int Resolve_Result_Node_Objects_In_Tree(Nachweise* tree, ResultNode* node) {
  return Resolve_Result_Node_Objects(node, tree);
}

int Resolve_All_Result_Node_Objects(Nachweise* tree) {
  // The lambda captures nothing; the tree reaches it as the void pointer handed to the walk.
  return For_Each_Result_Node([](ResultNode* node, void* t) {
    Resolve_Result_Node_Objects(node, static_cast<Nachweise*>(t));
    return 1;
  }, tree);
}

// Comparing instead of subtracting avoids overflow, as with -2147483648 and 1. The result is just
// -1, 0 or 1, so only its sign carries meaning.
int Compare_Int_Keys(const void* a, const void* b) {
  const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}
