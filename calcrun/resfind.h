// Lookups of a run's result nodes for the pile output: the envelope node of
// a verification as a matrix, and the extreme of a component (or of the sum
// of two) over the points of that node with the list of points where it
// occurs. Values are equal when their difference rounds to 0 at 8 decimals.
//
//   Find_Result_Node_Matrix, Find_Lk_Result_Node_Matrix, Find_Result_Node_With_Value
//   Find_Result_Minimum_Points, Find_Result_Maximum_Points, Find_Result_AbsMax_Points
//   Find_Result_Minimum_Points_Ex, Find_Result_Maximum_Points_Ex, Find_Result_AbsMax_Points_Ex
//   Empty_Text_Hook, Find_Proposal_Result_Node
#pragma once

#include "tarvextr/actions/extrmat.h"

struct Lastkollektiv;
struct ResultNode;

// The node of the kind numbered key x 100 + 15 into matrix {values, points,
// components, row stride} and its extra rows; 1 when found with values,
// else 0 (the matrix zeroed).
int Find_Result_Node_Matrix(int key, int kind, ResultMatrix* matrix, double** extra_rows,
                            int* extra_count);
// The same for the collective node (key x 100 + 11) whose first layer
// belongs to load collective number collective_index + 1; 1 when found with
// values, else 0 (the matrix zeroed).
int Find_Lk_Result_Node_Matrix(int key, int kind, int collective_index, ResultMatrix* matrix,
                               double** extra_rows, int* extra_count);
// The first collective node of key whose value at (point, component) equals
// value at 6 decimals: its point's row {values, 1, components, stride} and
// the collective of its first layer (null when that layer is linked to
// none). Null with the row zeroed when no node matches.
const Lastkollektiv* Find_Result_Node_With_Value(int key, int kind, int point, int component, double value,
                                                 ResultMatrix* row);

// The smallest (largest, largest in magnitude) value of component c over the
// points of the kind-1 envelope node of key, the number of points where it
// occurs and their indices (the list reallocated with std::realloc; the
// caller frees it). 1 without such a node (outputs untouched), else 0.
int Find_Result_Minimum_Points(int key, int c, double* extreme, int* count, int** points);
int Find_Result_Maximum_Points(int key, int c, double* extreme, int* count, int** points);
int Find_Result_AbsMax_Points(int key, int c, double* extreme, int* count, int** points);
// The same for c + c2 when c2 >= 0, with the values of c and c2 at the first
// point of the extreme.
int Find_Result_Minimum_Points_Ex(int key, int c, int c2, double* value, double* value2,
                                  double* extreme, int* count, int** points);
int Find_Result_Maximum_Points_Ex(int key, int c, int c2, double* value, double* value2,
                                  double* extreme, int* count, int** points);
int Find_Result_AbsMax_Points_Ex(int key, int c, int c2, double* value, double* value2,
                                 double* extreme, int* count, int** points);

// The empty text (length > 0) for the library's text requests.
char* Empty_Text_Hook(char* buffer, int length);

// Callback of For_Each_Result_Node: the summary node of all verifications
// (a verification-results node of result type 5) goes into out (a
// ResultNode**) and stops the walk (0); every other node goes on (1).
int Find_Proposal_Result_Node(ResultNode* node, void* out);
