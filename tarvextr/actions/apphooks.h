// The application hooks of the verification library: every output decision
// of a run that depends on the application (titles, value names, filters,
// the detail texts of the result list (NW) and of the export (EX), the
// final writing) goes through one slot of this table. A slot left NULL
// means the library's default, or nothing, as each slot says. The
// calculation run fills the table before it runs the library; the slots
// stay set until the next Reset_App_Hooks.
//
// Point and node arguments are indices into the current window. "2 ints"
// are two words the caller passes through.
//
//   App_Hooks, Get_App_Hooks, Reset_App_Hooks, Call_App_Hook,
//   Call_Nachweis_Filter
#pragma once

#include "tarvextr/actions/extrmat.h"

struct Nw_Result;
struct NachweisDaten;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct LastkollektivGruppe;
struct ExtrInfo;
struct ExtrSlot;

// One entry of a value list: which value (type) and where (index); see
// pvw.h for the types.
struct PvwValueSel {
  int type;
  int index;
};

namespace app_hooks {
using Title = int (*)(char* text, int size, int index, int list_number, int number, const float* values);
using Gruppe = int (*)(Nw_Result* group_result);
using Value_Names = void (*)(int kind_code, int data_kind, int* count, const PvwValueSel** list);
using Index = int (*)(int index);
using Detail = int (*)(int index, NachweisDaten* data, Nachweis* verification, int a, int b);
using Result = int (*)(int index, const ExtremalMatrix* envelope, Nachweis* verification, ExtrInfo* origins);
using Gruppe_Row = int (*)(int node, int component, int state, const double* row, LastkollektivGruppe* group,
                           const ExtrSlot* origin);
using Set_Row = int (*)(int node, int component, int state, const double* row, Extremierung* set,
                        const ExtrSlot* origin);
using Collective_Node = int (*)(int node, const double* row, Lastkollektiv* collective, const ExtrSlot* origin);
using Component_Name = const char* (*)(int key, int state, void* object);
using Point_Values = int (*)(int point, int flags, const double* row, ExtrInfo* origins);
using Point_Extremes = int (*)(int point, NachweisDaten* data, Nachweis* verification, int a, int b, int flags,
                               int n_lf1, const double* min_block, const double* max_block, int n_nw1,
                               const double* node_min, const double* node_max, ExtrInfo* node_origins);
using Block_Number = int (*)(Lastkollektiv* collective);
using Point_Warning = int (*)(int member, const float* values, int status, int verification, const char* kind_text,
                              int object_number);
using Tree_Number = int (*)(int kind, NachweisDaten* data);
using Filter = int (*)(Nachweis* verification);
using Object_Name = int (*)(void* object, int kind, int* number, const char** name, const char** text);
using Object_Flags = int (*)(Nachweis* verification, int kind, int zero);
using Context = int (*)(int which, void* out1, void* out2, void** out3);
}  // namespace app_hooks

// The 48 slots in their order.
struct App_Hooks {
  app_hooks::Title Node_Title;                  // 1: empty text: no title; NULL: default title
  app_hooks::Title Point_Title;                 // 2
  app_hooks::Gruppe Begin_Gruppe_Result;        // 3: after the group result is made
  app_hooks::Gruppe End_Gruppe_Result;          // 4: replaces Write_Gruppe_Result_Default
  app_hooks::Value_Names Node_Value_Names;      // 5: the value list; NULL: empty
  app_hooks::Value_Names Point_Value_Names;     // 6
  app_hooks::Index Write_Point_EX;              // 7: replaces the default export section
  app_hooks::Index Point_Filter_EX;             // 8: bit 1 set: write the point; NULL: 0xFFFF
  app_hooks::Detail Node_Detail_EX;             // 9
  app_hooks::Result Node_Result_EX;             // 10
  app_hooks::Gruppe_Row Gruppe_Row_EX;          // 11: NULL: slot 12 with the group's set
  app_hooks::Set_Row Gruppe_Row_EX_Default;     // 12
  app_hooks::Collective_Node Lastkollektiv_Node_EX;  // 13
  app_hooks::Index After_Node_EX;               // 14
  app_hooks::Index Node_Block_EX;               // 15: writes into the node's open block
  app_hooks::Component_Name Component_Name_EX;  // 16: NULL text: no heading, no block
  app_hooks::Point_Values Point_Values_EX;      // 17: kept by Reset_App_Hooks
  app_hooks::Point_Extremes Point_Extremes_EX;  // 18
  app_hooks::Detail Point_Detail_EX;            // 19
  app_hooks::Detail Point_Verification_EX;      // 20
  app_hooks::Detail Point_Section_EX;           // 21
  app_hooks::Result Point_Result_EX;            // 22
  app_hooks::Index After_Point_EX;              // 23
  app_hooks::Index Point_Block_EX;              // 24
  app_hooks::Index Point_Filter_NW;             // 25
  app_hooks::Detail Node_Detail_NW;             // 26
  app_hooks::Result Node_Result_NW;             // 27
  app_hooks::Gruppe_Row Gruppe_Row_NW;          // 28: NULL: slot 29
  app_hooks::Set_Row Gruppe_Row_NW_Default;     // 29
  app_hooks::Collective_Node Lastkollektiv_Node_NW;  // 30
  app_hooks::Index After_Node_NW;               // 31
  app_hooks::Index Node_Block_NW;               // 32
  app_hooks::Component_Name Component_Name_NW;  // 33
  app_hooks::Point_Values Point_Values_NW;      // 34: kept by Reset_App_Hooks
  app_hooks::Point_Extremes Point_Extremes_NW;  // 35
  app_hooks::Detail Point_Detail_NW;            // 36
  app_hooks::Detail Point_Verification_NW;      // 37
  app_hooks::Detail Point_Section_NW;           // 38
  app_hooks::Result Point_Result_NW;            // 39
  app_hooks::Index After_Point_NW;              // 40
  app_hooks::Index Point_Block_NW;              // 41
  app_hooks::Block_Number Lastkollektiv_Block_Number;  // 42: negative: no block; NULL: 0
  app_hooks::Point_Warning Point_Warning;       // 43: nonzero: handled
  app_hooks::Tree_Number Tree_Object_Number;    // 44
  app_hooks::Filter Nachweis_Filter;            // 45: 0: not computed; NULL: all
  app_hooks::Object_Name Object_Name;           // 46: NULL: the default names
  app_hooks::Object_Flags Object_Flags;         // 47: bit 0: left out
  app_hooks::Context App_Context;               // 48
};

// The process-wide table (reset with the library's state under tests).
App_Hooks& Get_App_Hooks();
// Every slot NULL except Point_Values_EX and Point_Values_NW.
void Reset_App_Hooks();
// Slot 48's answer; 0 when it is NULL.
int Call_App_Hook(int which, void* out1, void* out2, void** out3);
// Slot 45's answer, 1 when it is NULL (the filter of a run's calculation).
int Call_Nachweis_Filter(Nachweis* verification, void* unused = nullptr);
