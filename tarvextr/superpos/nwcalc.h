// The per-verification calculation: for every verification of a tree, the
// design values at every point of the window. Its extreme sets, load
// collectives and collective groups are superposed (nwsuper.h) into result
// blocks (nwresult.h), merged into one envelope of the verification and
// stored into the run's group result.
//
// What a verification checks is the application's: the kind descriptor
// (Nachweis_Kind, nchwdata.h) names the value source of the load cases,
// the node operations that compute the kind's node values from a state,
// and the phase operations through which the application writes its
// outputs and can veto steps. Every step answers 1 or 0; a 0 is logged
// into the error list (nwerror.h) once per level and ends the calculation.
//
//   Value_Source, Node_Ops, Nachweis_Ops             what a kind supplies
//   Get_Lastfall_Values, Get_Lastkollektiv_Values, Get_Einwirkung_Values,
//   Get_..._Row_Values, Value_Row_Slot                the getters
//   Calc_Nachweis_Result, _Calc_Nachweis_Result_0, Calc_Extremierung_Nachweis_Result,
//   Calc_Extremierung_Result, Calc_Lastkollektiv_Nachweis_Result,
//   Calc_LastkollektivGruppe_Nachweis_Result
#pragma once

#include "tarvextr/actions/extrmat.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwresult.h"

struct Nachweise;
struct Extremierung;
struct Lastkollektiv;
struct LastkollektivGruppe;
struct Einwirkung;
struct Lastfall;
struct Nachweis_Layout;

// Where the values of load cases, collectives and actions come from. Each
// function fills the view (rows = points) and answers nonzero.
struct Value_Source {
  int n_lf;  // components
  int (*Lastfall_Values)(int number, int id, void* user, ResultMatrix* out);
  int (*Lastkollektiv_Values)(int number, int id, void* user, ResultMatrix* out);
  int (*Einwirkung_Values)(int number, int id, void* user, ExtremalMatrix* out);
  // The same for one point (row) only, used by the node-data path.
  int (*Lastfall_Row_Values)(int number, int id, int row, void* user, ResultMatrix* out);
  int (*Lastkollektiv_Row_Values)(int number, int id, int row, void* user, ResultMatrix* out);
  int (*Einwirkung_Row_Values)(int number, int id, int row, void* user, ExtremalMatrix* out);
  void* user;
};

// Node values of a kind: n_nw values computed from a state; any operation
// may be NULL. The bits they answer are ORed into the point's flags word.
struct Node_Ops {
  int n_nw;
  // Present: the verification goes the node-data path (every state of a
  // point at once).
  int (*Node_Data)(NachweisDaten* data, int point, Nachweis_Layout* table);
  int (*Extremierung_Node)(NachweisDaten* data, int point, int component, int state, const double* row,
                           double* node_row, Extremierung* set, const ExtrSlot* origin);
  int (*Lastkollektiv_Node)(NachweisDaten* data, int point, const double* row, double* node_row,
                            Lastkollektiv* collective, const ExtrSlot* origin);
  Store_Node_Fn Store_Node;
  Check_Row_Fn Check_Row;
  Check_Point_Fn Check_Point;
};

// Phase operations around every step; 0 means failure (Init of a generated
// collective: 0 skips it).
struct Nachweis_Ops {
  int (*Init_Nachweis)(NachweisDaten* data, Nachweis* v, void* user, int index);
  int (*Init_Extremierung)(NachweisDaten* data, Nachweis* v, Extremierung* set, void* user, int index);
  int (*Exit_Extremierung)(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result, void* user,
                           int index);
  int (*Init_Lastkollektiv)(NachweisDaten* data, Nachweis* v, Lastkollektiv* collective, void* user, int index);
  int (*Exit_Lastkollektiv)(NachweisDaten* data, Nachweis* v, Lastkollektiv* collective, Nw_Result* result,
                            void* user, int index);
  int (*Init_LastkollektivGruppe)(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group, void* user,
                                  int index);
  int (*Init_LastkollektivGruppenLastkollektiv)(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group,
                                                Lastkollektiv* collective, void* user, int index);
  int (*Exit_LastkollektivGruppenLastkollektiv)(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group,
                                                Lastkollektiv* collective, Nw_Result* result, void* user,
                                                int index);
  int (*Exit_LastkollektivGruppe)(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group,
                                  Nw_Result* result, void* user, int index);
  int (*Exit_Nachweis)(NachweisDaten* data, Nachweis* v, Nw_Result* result, void* user, int index);
  void* user;
  int (*Init_ExtremierungTotal)(NachweisDaten* data, Nachweis* v, Extremierung* set, void* user, int index);
  int (*Exit_ExtremierungTotal)(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result,
                                void* user, int index);
};

// The value source of a step: the characteristic one for index -1, else
// that of variant `index`; NULL when there is none.
Value_Source* Nachweis_Value_Source(const Nachweis_Kind* kind, int index);

// Getters over a Value_Source (the source argument), calling its functions
// with the object's number and id; 0 when the source or function is missing.
int Get_Lastfall_Values(Lastfall* load_case, void* source, ResultMatrix* out);
int Get_Lastkollektiv_Values(Lastkollektiv* collective, void* source, ResultMatrix* out);
int Get_Einwirkung_Values(Einwirkung* action, void* source, ExtremalMatrix* out);
// The same for one row; the source argument is a Value_Row_Slot.
struct Value_Row_Slot {
  int row;
  Value_Source* source;
};
int Get_Lastfall_Row_Values(Lastfall* load_case, void* slot, ResultMatrix* out);
int Get_Lastkollektiv_Row_Values(Lastkollektiv* collective, void* slot, ResultMatrix* out);
int Get_Einwirkung_Row_Values(Einwirkung* action, void* slot, ExtremalMatrix* out);

using Nachweis_Calc_Filter = int (*)(Nachweis* verification, void* data);

// Every verification of the tree in order (those the filter answers 0 for
// skipped); stops at the first that fails, logging "Calc_Nachweis_Result:
// Nachweis %d". 1 when all passed, 0 for a NULL tree.
int Calc_Nachweis_Result(Nachweise* tree, Nw_Result* group_result, int index, Nachweis_Calc_Filter filter,
                         void* filter_data);
// One verification: its extreme sets, load collectives and groups merged
// into its result, which is stored into the group result when one is given.
int _Calc_Nachweis_Result_0(Nachweis* verification, Nw_Result* group_result, int index);
// An extreme set into the target (with sub-sets: the envelope over them).
int Calc_Extremierung_Nachweis_Result(Nachweis* verification, Extremierung* set, Nw_Result* target, int index);
// An extreme set into its result block (made when *result is NULL); the
// block is handed back. 1, or 0 when a step failed.
int Calc_Extremierung_Result(Nachweis* verification, Extremierung* set, Nw_Result* target, Nw_Result** result,
                             int index);
// A load collective into the target; 0 also when it adds nothing.
int Calc_Lastkollektiv_Nachweis_Result(Nachweis* verification, Lastkollektiv* collective, Nw_Result* target,
                                       int index);
// A collective group into the target.
int Calc_LastkollektivGruppe_Nachweis_Result(Nachweis* verification, LastkollektivGruppe* group, Nw_Result* target,
                                             int index);
