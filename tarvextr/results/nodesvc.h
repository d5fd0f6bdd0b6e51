// Services of the verification library around result nodes: a node of one
// row built from value rows or envelopes through a value list (pvw.h for
// the value types), the tree objects that the rows of a node stand for,
// and the key comparison of sorted number lists.
//
//   Create_Result_Node_From_Rows, Create_Result_Node_From_Envelopes,
//   Resolve_Result_Node_Objects(_In_Tree), Resolve_All_Result_Node_Objects,
//   Compare_Int_Keys
#pragma once

#include <cstdint>

#include "tarvextr/actions/apphooks.h"
#include "tarvextr/results/resnode.h"

struct Nachweise;

// One row, the points as components, the list's values as layers (entries
// with a negative index stay 0); flag words and extra values copied when
// given. The points are clipped to the first view's rows. NULL when the
// node cannot be made.
ResultNode* Create_Result_Node_From_Rows(int kind, int number, int points, const int32_t* flags, int int_columns,
                                         const double* extra, int extra_rows, const ResultMatrix* first,
                                         const ResultMatrix* second, const PvwValueSel* list, int count,
                                         int row_flags, int row_number, void* row_object);
ResultNode* Create_Result_Node_From_Envelopes(int kind, int number, int points, const int32_t* flags,
                                              int int_columns, const double* extra, int extra_rows,
                                              const ExtremalMatrix* first, const ExtremalMatrix* second,
                                              const PvwValueSel* list, int count, int row_flags, int row_number,
                                              void* row_object);
// For every row without object, by the node's number mod 100: 5 the tree,
// 7 the extreme set, 11 the collective (a collective reference names its
// group), 15 the verification, 21 the group; the verification is the one
// numbered by the row's flags word. Found objects renumber the row with
// their plain number (not for 5 and 21). Returns 1.
int Resolve_Result_Node_Objects(ResultNode* node, Nachweise* tree);
int Resolve_Result_Node_Objects_In_Tree(Nachweise* tree, ResultNode* node);
int Resolve_All_Result_Node_Objects(Nachweise* tree);
// *a - *b of the first ints, for sorting number lists ascending.
int Compare_Int_Keys(const void* a, const void* b);
