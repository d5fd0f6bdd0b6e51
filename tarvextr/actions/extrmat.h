// Envelope matrices and the superposition kernels: every design value of
// the program comes out of these. A kernel takes the values of single
// states (one load case, action or collective at a run of points: a
// ResultMatrix, one row per point) or an envelope (an ExtremalMatrix) and
// initialises, adds to or merges into an envelope, scaled by a factor pair
// (c, d); the walks of an extreme set call them with (m*f2, m*f1), the
// favourable factor first.
//
// An envelope holds per point a MIN block and a MAX block of n x n values:
// row k of the MAX block is the complete state in which component k is
// largest (its diagonal value the extreme, the others the companion
// values), row k of the MIN block the state in which it is smallest. The
// kernels compare diagonal values only and always move whole rows. Ties:
// on equal products the MAX row takes the first factor's state and the MIN
// row the second's; a merge keeps the existing row on equal values.
//
// The kernels allocate nothing and check no sizes: the caller guarantees
// that the target holds what a call addresses. Suffix Origin writes origin
// templates into the target's ExtrInfo, suffix Info copies the source's
// origins along, suffix Rows takes per-row masks and no factors.
//
//   ResultMatrix, ExtremalMatrix, Get_Result_Row, Get_Extremal_Min_Rows,
//   Get_Extremal_Max_Rows
//   Init_/Add_Lastfall_to_Result(_Origin)                    single -> single
//   Init_/Add_/Merge_Lastfall_..._Extremal(_Origin, _Info)   single -> envelope
//   Init_/Add_/Merge_Extremal_..._Extremal(_Info)            envelope -> envelope
//   ..._Rows(_Info)                                          masked copies and merges
#pragma once

#include <cstdint>

#include "tarvextr/actions/extrinfo.h"

// Rows of single states: value (i, j) at data[i * stride + j].
struct ResultMatrix {
  double* data;
  int32_t rows;
  int32_t columns;
  int32_t stride;
};

// An envelope: point i's MIN block at data[i * stride + min_offset], its
// MAX block at data[i * stride + max_offset], n x n values each.
struct ExtremalMatrix {
  double* data;
  int32_t rows;
  int32_t components;
  int32_t stride;
  int32_t min_offset;
  int32_t max_offset;
};

// Row i, the MIN or the MAX block of point i; NULL without data or out of
// range.
double* Get_Result_Row(const ResultMatrix* matrix, int i);
double* Get_Extremal_Min_Rows(const ExtremalMatrix* matrix, int i);
double* Get_Extremal_Max_Rows(const ExtremalMatrix* matrix, int i);

// Common arguments: source, source column offset, count n of components,
// target, target row offset, target column offset. Source row i goes to
// target row (row offset + i). The origin of a single-state row is extra
// slot 0 of its point; that of envelope row k the MIN or MAX slot of
// component (column offset + k).

// --- Single states into single states ---------------------------------------

// Writes / adds x * row (an unscaled copy for x exactly 1.0).
void Init_Result_from_Lastfall(const ResultMatrix* source, int source_column, int n, const ResultMatrix* target,
                               int target_row, int target_column, double x);
void Add_Lastfall_to_Result(const ResultMatrix* source, int source_column, int n, const ResultMatrix* target,
                            int target_row, int target_column, double x);
// The same; the template is set into (added to) extra slot 0 of the target
// row when both template and record are given.
void Init_Result_from_Lastfall_Origin(const ResultMatrix* source, int source_column, int n,
                                      const ResultMatrix* target, int target_row, int target_column, double x,
                                      const ExtrOrigin* origin, ExtrInfo* target_info);
void Add_Lastfall_to_Result_Origin(const ResultMatrix* source, int source_column, int n,
                                   const ResultMatrix* target, int target_row, int target_column, double x,
                                   const ExtrOrigin* origin, ExtrInfo* target_info);

// --- Single states into envelopes -------------------------------------------

// Per component k with m = row[k]: when d*m > c*m the high candidate is
// d*row and the low c*row, otherwise the reverse. Initialise puts them into
// MAX_k and MIN_k (both factors 1.0: the row unscaled into every row),
// Add adds them, Merge replaces MAX_k / MIN_k when the candidate's
// component k is strictly larger / smaller. Add with d exactly 0.0 adds
// c*row only to the extreme it worsens (MIN_k when c*m < 0, else MAX_k).
void Init_Extremal_from_Lastfall(const ResultMatrix* source, int source_column, int n,
                                 const ExtremalMatrix* target, int target_row, int target_column, double c,
                                 double d);
void Add_Lastfall_to_Extremal(const ResultMatrix* source, int source_column, int n, const ExtremalMatrix* target,
                              int target_row, int target_column, double c, double d);
void Merge_Lastfall_into_Extremal(const ResultMatrix* source, int source_column, int n,
                                  const ExtremalMatrix* target, int target_row, int target_column, double c,
                                  double d);
// The merge with both factors 1.0 (rows copied unscaled) and with any
// factors; the merge above runs the first when both factors are exactly
// 1.0, else the second. Both give the same values for factors 1.0.
void Merge_Lastfall_into_Extremal_Plain(const ResultMatrix* source, int source_column, int n,
                                        const ExtremalMatrix* target, int target_row, int target_column);
void Merge_Lastfall_into_Extremal_Scaled(const ResultMatrix* source, int source_column, int n,
                                         const ExtremalMatrix* target, int target_row, int target_column, double c,
                                         double d);
// With templates: the first goes with c, the second with d (set on rows
// written, appended on rows added to; with d 0.0 only the first).
void Init_Extremal_from_Lastfall_Origin(const ResultMatrix* source, int source_column, int n,
                                        const ExtremalMatrix* target, int target_row, int target_column, double c,
                                        double d, const ExtrOrigin* first, const ExtrOrigin* second,
                                        ExtrInfo* target_info);
void Add_Lastfall_to_Extremal_Origin(const ResultMatrix* source, int source_column, int n,
                                     const ExtremalMatrix* target, int target_row, int target_column, double c,
                                     double d, const ExtrOrigin* first, const ExtrOrigin* second,
                                     ExtrInfo* target_info);
void Merge_Lastfall_into_Extremal_Origin(const ResultMatrix* source, int source_column, int n,
                                         const ExtremalMatrix* target, int target_row, int target_column,
                                         double c, double d, const ExtrOrigin* first, const ExtrOrigin* second,
                                         ExtrInfo* target_info);
// With the source's origins (extra slot 0), scaled by the factor applied.
void Init_Extremal_from_Lastfall_Info(const ResultMatrix* source, int source_column, int n,
                                      const ExtremalMatrix* target, int target_row, int target_column, double c,
                                      double d, ExtrInfo* source_info, ExtrInfo* target_info);
void Merge_Lastfall_into_Extremal_Info(const ResultMatrix* source, int source_column, int n,
                                       const ExtremalMatrix* target, int target_row, int target_column, double c,
                                       double d, ExtrInfo* source_info, ExtrInfo* target_info);

// --- Envelopes into envelopes -----------------------------------------------

// For a factor f the raising row of component k is f*MAX_k (f >= 0) or
// f*MIN_k (f < 0), the lowering row the other one. High candidate: the
// raising row of d when its component k is strictly above that of c's,
// else c's; low candidate: the lowering row of c when strictly below d's,
// else d's. Initialise / add / merge as above (both 1.0: block copies).
void Init_Extremal_from_Extremal(const ExtremalMatrix* source, int source_column, int n,
                                 const ExtremalMatrix* target, int target_row, int target_column, double c,
                                 double d);
void Add_Extremal_to_Extremal(const ExtremalMatrix* source, int source_column, int n, const ExtremalMatrix* target,
                              int target_row, int target_column, double c, double d);
void Merge_Extremal_into_Extremal(const ExtremalMatrix* source, int source_column, int n,
                                  const ExtremalMatrix* target, int target_row, int target_column, double c,
                                  double d);
void Init_Extremal_from_Extremal_Info(const ExtremalMatrix* source, int source_column, int n,
                                      const ExtremalMatrix* target, int target_row, int target_column, double c,
                                      double d, ExtrInfo* source_info, ExtrInfo* target_info);
void Add_Extremal_to_Extremal_Info(const ExtremalMatrix* source, int source_column, int n,
                                   const ExtremalMatrix* target, int target_row, int target_column, double c,
                                   double d, ExtrInfo* source_info, ExtrInfo* target_info);
void Merge_Extremal_into_Extremal_Info(const ExtremalMatrix* source, int source_column, int n,
                                       const ExtremalMatrix* target, int target_row, int target_column, double c,
                                       double d, ExtrInfo* source_info, ExtrInfo* target_info);

// --- Masked copies and merges -----------------------------------------------

// Source rows whose mask word is 0 are skipped. Initialise copies unscaled
// and sets flags[i] = mask[i] (when flags are given); merge copies where
// flags[i] is 0, merges unscaled otherwise (always without flags), then
// flags[i] |= mask[i].
void Init_Extremal_from_Lastfall_Rows(const ResultMatrix* source, int source_column, int n,
                                      const ExtremalMatrix* target, int target_row, int target_column,
                                      const int32_t* mask, int32_t* flags);
void Merge_Lastfall_into_Extremal_Rows(const ResultMatrix* source, int source_column, int n,
                                       const ExtremalMatrix* target, int target_row, int target_column,
                                       const int32_t* mask, int32_t* flags);
void Init_Extremal_from_Extremal_Rows(const ExtremalMatrix* source, int source_column, int n,
                                      const ExtremalMatrix* target, int target_row, int target_column,
                                      const int32_t* mask, int32_t* flags);
void Merge_Extremal_into_Extremal_Rows(const ExtremalMatrix* source, int source_column, int n,
                                       const ExtremalMatrix* target, int target_row, int target_column,
                                       const int32_t* mask, int32_t* flags);
void Init_Extremal_from_Lastfall_Rows_Info(const ResultMatrix* source, int source_column, int n,
                                           const ExtremalMatrix* target, int target_row, int target_column,
                                           const int32_t* mask, int32_t* flags, ExtrInfo* source_info,
                                           ExtrInfo* target_info);
void Merge_Lastfall_into_Extremal_Rows_Info(const ResultMatrix* source, int source_column, int n,
                                            const ExtremalMatrix* target, int target_row, int target_column,
                                            const int32_t* mask, int32_t* flags, ExtrInfo* source_info,
                                            ExtrInfo* target_info);
void Init_Extremal_from_Extremal_Rows_Info(const ExtremalMatrix* source, int source_column, int n,
                                           const ExtremalMatrix* target, int target_row, int target_column,
                                           const int32_t* mask, int32_t* flags, ExtrInfo* source_info,
                                           ExtrInfo* target_info);
void Merge_Extremal_into_Extremal_Rows_Info(const ExtremalMatrix* source, int source_column, int n,
                                            const ExtremalMatrix* target, int target_row, int target_column,
                                            const int32_t* mask, int32_t* flags, ExtrInfo* source_info,
                                            ExtrInfo* target_info);
