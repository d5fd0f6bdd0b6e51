// The value descriptors of the result sets: which value of a result node a
// diagram shows, with its symbol, unit, factor and range group. A set's
// array is assembled from pieces by the set's kind and its verification
// type, so that a descriptor's position equals its component in the node.
// Two fixed arrays describe the load-case node (42 values per point) and
// the action node (39, minimum at c and maximum at c + 39).
//
//   Result_Type_Group, Result_Value_Pieces, Assemble_Result_Values,
//   Loadcase_Value_Descriptors, Action_Value_Descriptors,
//   Steel_Summary_Descriptors, Reinforcement_Summary_Descriptors
#pragma once

#include <vector>

#include "outlist/resrec.h"

// The kind and type groups of the result-set lists.
enum class Result_Group {
  Envelopes,  // any other type
  Type1,
  Type2,
  StateII,    // types 7, 37, 47, 67, 72, 82
  StateII_8,  // types 8, 38, 48, 68: the same contents, kept apart
  Steel,      // 11, 12, 211, 212
  Design,     // 31, 39, 41, 49, 61, 69, 71, 81
  Cracks,     // 32, 42, 62
  Stresses,   // 34, 44, 64
  Fatigue,    // 33, 43, 63, verifications (kind 15) only
};
inline constexpr int kResultGroupCount = 10;

// The group of a node of kind (7, 11, 15, 21) and verification type.
Result_Group Result_Type_Group(int kind, int type);

struct Result_Value_Piece {
  const ResultValueDescriptor* items;
  int count;
};
// The pieces of a group, in order: kinds 7, 15, 21 (collective = 0) or
// the load-collective counterparts (collective = 1).
std::vector<Result_Value_Piece> Result_Value_Pieces(Result_Group group, int collective);
// The pieces copied one after the other into out; the count.
int Assemble_Result_Values(Result_Group group, int collective, std::vector<ResultValueDescriptor>* out);

// The fixed arrays (count in *count).
const ResultValueDescriptor* Loadcase_Value_Descriptors(int* count);
const ResultValueDescriptor* Action_Value_Descriptors(int* count);
const ResultValueDescriptor* Steel_Summary_Descriptors(int* count);
const ResultValueDescriptor* Reinforcement_Summary_Descriptors(int* count);
