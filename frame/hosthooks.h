// What the shared beam, load and verification libraries ask of the host
// where the maker's component programs differ: the projection of loads into
// the planes of the system view, the content flags of the result output,
// the analysis mode of a verification, and a few fixed answers.
//
//   Load_Projection, Project_Single_Load, Project_Line_Load, View_Row_Plane
//   Derive_Content_Flags, Get_Content_Flags, Check_Content_Flags,
//   Clear_Detail_Content_Flags
//   Analysis_Mode_Of_Verification, kDefaultAnalysisMode, Calc_Iteration_Parameter
//   Host_Nw_Type_Provider
//   Document_Replacement_Hook, Filter_Verifications_By_Standard,
//   Restore_Verification_States, Confirm_Close_Host, End_Calc_Window_Flags,
//   Abort_With_Message
//   Init_Tree_Colours, Tree_Item_Handler, Tree_Action_Item_Handler,
//   Object_Tree_Module_Ops
//   Progress_Count_Hook, Progress_Text_Hook, Progress_Refresh_Hook,
//   Progress_Step_Hook, Progress_Busy_Hook, Progress_Start_Hook,
//   Progress_End_Hook, Object_Trace_Hook, Calc_System_Hook, Zero_Hook,
//   Install_Library_Host_Hooks
#pragma once

#include "frame/objtree.h"

struct Nachweis;
struct Nw_Type_Provider;

inline constexpr int kDefaultAnalysisMode = 3;

// What the system view draws of a load in one view row.
struct Load_Projection {
  int drawing_kind = 0;
  double value1 = 0.0, value2 = 0.0;
  double d7 = 0.0, d8 = 0.0;  // line loads: the load's D7 and D8
  double d3 = 0.0, d4 = 0.0;  // line loads: the load's limits
};

// The plane code of a view row's kind: 0 -> 3, 2 -> 5, any other -> 0.
int View_Row_Plane(int row_kind);

// A load given by its kind and its doubles D1, D2, ... (d[0] is D1; D11 is
// the angle in degrees, line loads read up to D13). 0 when nothing is drawn
// in the row (also for a NULL record or values); 1 drawn; single loads of
// kinds 20 to 22 give -1. The pile's load numbering (mode 2) is applied.
int Project_Single_Load(Load_Projection* record, int kind, const double* d, int row_kind, int end);
int Project_Line_Load(Load_Projection* record, int kind, const double* d, int row_kind, int end);

// Content flags of the result output: all bits, less what the model does not
// hold. Reinforcement groups: 2 while a member piece has a line group, 1
// while there are point groups beside it (a chain of fewer than two records
// has neither); 4 while a member piece has beddings; 0x10000 results across the second
// direction (a spatial calculation); 0x20000 a shadowed bedding (in a plane
// calculation the shadowing in x, in a spatial one in x or y). Refreshed
// by every calculation run before the results are made.
inline constexpr int kContentPointGroups = 1;
inline constexpr int kContentLineGroups = 2;
inline constexpr int kContentBeddings = 4;
inline constexpr int kContentSecondDirection = 0x10000;
inline constexpr int kContentShadowing = 0x20000;
void Derive_Content_Flags();
int Get_Content_Flags();
// 1 when the mask is 0 or all its bits are set, else 0.
int Check_Content_Flags(int mask);
// Clears bits 8 and 16 when the column verification's switch is off.
void Clear_Detail_Content_Flags(int switch_on);

// The beam engine's analysis mode for a verification, by its data kind.
int Analysis_Mode_Of_Verification(const Nachweis* verification);
// The beam engine's iteration parameter of a load collective (Lastkollektiv):
// the analysis mode of its verification; the default for null or a
// collective without verification.
int Calc_Iteration_Parameter(void* combination);
// The global analysis option of the options sheet (default 3).
void Set_Global_Analysis_Option(int option);

// The host's types of the verification tree: every verification carries
// the default verification data with its editor rows, groups take the
// library's group types, the tree's parameters the library's default.
// Installed at start.
const Nw_Type_Provider* Host_Nw_Type_Provider();

// No replacement document in this program: 0.
int Document_Replacement_Hook();
// They act only for other program variants: 0.
int Filter_Verifications_By_Standard(int flag);
int Restore_Verification_States(int flag);
// Close granted: 0x8000.
int Confirm_Close_Host();
// At the end of the calculation window: without a pending second run of the
// reinforcement iteration the calculation-state bits of the stale flags are
// cleared; the second-run flag.
int End_Calc_Window_Flags();
// An error box with the text, then the end of the process with status 5.
[[noreturn]] void Abort_With_Message(const char* text);

// The object tree's module hooks: the pictures of sections and of the node
// "Abschnitte" in slots 13 and 14 (their colours taken once), the
// verification subtree below the root
// (0 when adding failed), and the verification editor for the nodes of
// kinds 11 to 17 (non-zero on a change; 0 for other kinds).
void Init_Tree_Colours();
int Tree_Item_Handler(TreeView* tree, TreeViewElement* root);
int Tree_Action_Item_Handler(TreeView* tree, Tree_Item* item, int kind, void* object);
// The table of the three, with no delete hook.
const Tree_Module_Ops* Object_Tree_Module_Ops();

// The progress and trace hooks of the superposition engine, the
// verification library and the calculation: this program shows its progress
// in the calculation window itself, so they do nothing (Zero_Hook gives 0);
// the libraries rely only on their being callable.
void Progress_Count_Hook(int bar, int value, double range);
void Progress_Text_Hook(int phase, const char* caption);
void Progress_Refresh_Hook();
void Progress_Step_Hook();
void Progress_Busy_Hook(int state);
void Progress_Start_Hook(const char* title);
void Progress_End_Hook();
void Object_Trace_Hook(int object);
void Calc_System_Hook();
int Zero_Hook();
// Puts the ten into the libraries' slots (at start).
void Install_Library_Host_Hooks();
