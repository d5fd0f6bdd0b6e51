// Result blocks of the verification calculation: one per load collective,
// extreme set, collective group and verification while it is computed, and
// the group result of the whole run. Every block holds, per point of the
// window, its values (n_lf components, n_nw node values of the kind), a
// flags word and, while the origin switch is on, origin records; and a
// holds-values flag.
//
// Layouts per point:
//   load collective:  n_lf values, n_nw node values
//   extreme set:      envelope over n_lf, 2 n_lf rows of n_nw node values
//                     (the node values of each extreme state), node envelope
//   verification:     envelope over n_lf, node envelope over n_nw
//   collective group: n_lk rows of n_lf, envelope over n_lf, n_lk rows of
//                     n_nw, node envelope (n_lk: the generated collectives
//                     with group flag bit 0, else 2 n_lf)
//   group result:     the values per point
//
//   Nw_Result, Nw_Result_Rows, Nw_Result_Envelope, Nw_Result_Node_Rows,
//   Nw_Result_Node_Envelope
//   Create_/Free_ Lastkollektiv_, Extremierung_, Nachweis_,
//   LastkollektivGruppe_, NachweisGruppe_ Result, Create_LastkollektivGruppe_Envelope
//   Add_Lastkollektiv_/Add_Extremierung_/Add_LastkollektivGruppe_ to_Nachweis_Result,
//   Merge_Nachweis_Result, Take_LastkollektivGruppe_as_Nachweis_Result,
//   Store_Nachweis_in_Gruppe_Result, Apply_Node_Post,
//   Add_Nachweis_Origin, Is_Accidental_/Is_Earthquake_Lastkollektiv,
//   Point_Passes_Filter, Set_/Get_Nachweis_Origin_Switch
#pragma once

#include "tarvextr/actions/extrmat.h"

struct Nachweis;
struct NachweisDaten;
struct LastkollektivGruppe;
struct Nachweis_Kind;

enum Nw_Result_Kind {
  kResult_Lastkollektiv = 1,
  kResult_Extremierung,
  kResult_Nachweis,
  kResult_Gruppe,
  kResult_NachweisGruppe
};

struct Nw_Result {
  int kind;  // Nw_Result_Kind
  int n_pnt, n_lf, n_nw, n_lk;
  int holds_values;
  int group_flags;  // of the collective group
  int stride;       // doubles per point
  // Offsets within a point: rows (collective rows; the group result's
  // values), envelope, node rows, node envelope; -1 where the block has
  // none.
  int rows, envelope, node_rows, node_envelope;
  double* data;
  int* flags;               // one word per point
  ExtrInfo* origins;        // over n_lf (collective and group result: one extra slot per point / value)
  ExtrInfo* node_origins;   // over n_nw
};

// Views of a block's parts (data NULL where the block has none).
ResultMatrix Nw_Result_Rows(const Nw_Result* result);
ExtremalMatrix Nw_Result_Envelope(const Nw_Result* result);
ResultMatrix Nw_Result_Node_Rows(const Nw_Result* result);
ExtremalMatrix Nw_Result_Node_Envelope(const Nw_Result* result);

// The origin switch of the run (0 or 1): while on, every block carries
// origin records.
void Set_Nachweis_Origin_Switch(int on);
int Get_Nachweis_Origin_Switch();

// Whether point i of the kind is computed: no member map, a member outside
// the map's members, or a member whose selection bit 0 is set.
bool Point_Passes_Filter(const NachweisDaten* data, int point);

// The blocks of a verification (index -1: the characteristic value source;
// v >= 0: variant v, without node values). NULL when the verification has
// no data or kind descriptor, or memory runs out.
Nw_Result* Create_Lastkollektiv_Result(Nachweis* verification, int index);
Nw_Result* Create_Extremierung_Result(Nachweis* verification, int index);
Nw_Result* Create_Nachweis_Result(Nachweis* verification, int index);
// Sized first: a block over 2147483640 bytes is refused with its messages in
// the error list, without allocating.
Nw_Result* Create_LastkollektivGruppe_Result(LastkollektivGruppe* group, int index);
// The same block without the generated collectives' rows (n_lk 0), for a
// caller that folds each collective into the envelopes as it reads it;
// refused as the whole block would be.
Nw_Result* Create_LastkollektivGruppe_Envelope(LastkollektivGruppe* group, int index);
Nw_Result* Create_NachweisGruppe_Result(int points, int values_per_point);
// Each accepts NULL.
void Free_Lastkollektiv_Result(Nw_Result* result);
void Free_Extremierung_Result(Nw_Result* result);
void Free_Nachweis_Result(Nw_Result* result);
void Free_LastkollektivGruppe_Result(Nw_Result* result);
void Free_NachweisGruppe_Result(Nw_Result* result);

// Merges a block into a verification result: the first contribution
// initialises its envelopes, later ones merge; the node part only for points
// whose source flags word is set, the flags words ORed in; origins carried
// when both have them. 0 for a NULL argument, else 1 (a source without
// values changes nothing).
int Add_Lastkollektiv_to_Nachweis_Result(const Nw_Result* source, Nw_Result* target);
int Add_Extremierung_to_Nachweis_Result(const Nw_Result* source, Nw_Result* target);
int Add_LastkollektivGruppe_to_Nachweis_Result(const Nw_Result* source, Nw_Result* target);
int Merge_Nachweis_Result(const Nw_Result* source, Nw_Result* target);
// A new verification result with the group's block added, as the first
// contribution: a block without the collectives' rows, of the
// verification's shape and origin switch, becomes that result itself (*group
// NULL afterwards, no second block of the same size); any other block is
// added into a new result and stays the caller's. NULL for a NULL argument
// or when memory runs out.
Nw_Result* Take_LastkollektivGruppe_as_Nachweis_Result(Nachweis* verification, int index, Nw_Result** group);

// Kind operations on node rows (see nwcalc.h).
using Store_Node_Fn = int (*)(int merge, NachweisDaten* data, int point, const double* node_row, double* group_row,
                              ExtrInfo* origins, ExtrInfo* group_origins);
// The checks may rewrite the rows they are given (markers of failed values).
using Check_Row_Fn = int (*)(NachweisDaten* data, int point, int* flags, double* node_row);
using Check_Point_Fn = int (*)(NachweisDaten* data, int point, int* flags, int n_nw, double* min_block,
                               double* max_block);

// Stores the verification result point by point into the group result:
// the store operation on each MIN and then each MAX node row of points that
// pass the filter (merge flag: the group result's holds-values flag on the
// very first call, 1 afterwards), bits and the result's flags word ORed
// into the group result's. Nothing for a result without values. 1, 0 for a
// NULL argument.
int Store_Nachweis_in_Gruppe_Result(NachweisDaten* data, Nachweis* verification, const Nw_Result* result,
                                    Nw_Result* group_result, Store_Node_Fn store);
// For every point that passes the filter: the row check on each MIN and
// each MAX row of the node envelope, then the point check; bits ORed into
// the flags word.
void Apply_Node_Post(NachweisDaten* data, int* flags, const ExtremalMatrix* node_envelope, Check_Row_Fn row_check,
                     Check_Point_Fn point_check);
// Appends the origins of slot `component` of point `point` of the source
// (the point's slots counted MIN, MAX, extra) to the target slot, behind a
// header of the verification being stored when there is one. 0 when either
// is missing.
int Add_Nachweis_Origin(ExtrSlot* target, ExtrInfo* source, int point, int component);
// For a state whose origin names a load collective: its accidental
// (0x100000) or earthquake (0x200000) bit; 0 otherwise.
int Is_Accidental_Lastkollektiv(const ExtrSlot* state);
int Is_Earthquake_Lastkollektiv(const ExtrSlot* state);

// Visits every point of a block: visit (the block's values, point, the
// point's row, the block's kind, user) and ORs its answer into the point's
// flags word; the block then holds values. 1, 0 for a NULL block or visit.
using Row_Visit_Fn = int (*)(double* block_data, int point, double* row, int block_word, void* user);
int Visit_Rows(Nw_Result* block, Row_Visit_Fn visit, void* user);
// Visits the points of a block from `first` on beside the other block's
// points from 0 on, as many as both hold: visit (row, other row, point,
// other point, origins, other origins), its answer ORed into the other
// block's flags word. 1, 0 for a NULL argument or a negative first point.
using Row_Pair_Visit_Fn = int (*)(double* row, double* other_row, int point, int other_point, ExtrInfo* origins,
                                  ExtrInfo* other_origins);
int Visit_Row_Pairs(Nw_Result* block, Nw_Result* other, int first, Row_Pair_Visit_Fn visit);
