// The entry of the verification library: a calculation run prepares the
// points (nwpoints.h), fills the hook table (apphooks.h) and the kind
// descriptors, reads the verification input file, then calls
// Begin_Nachweis_Run, selects a window and calls Calc_NachweisGruppe_Result,
// which computes every verification of the current tree at the window's
// points, writes the detail texts of the result list (NWDP.TMP) and of the
// export (NWEP.TMP) and hands the group result to the result-tree writer.
//
//   Set_NW_Switches, Set_EX_Switches, Set_EX_Set_Number,
//   Set_Gruppe_Values_Per_Point, Gruppe_Values_Per_Point, Set_NW_List_File, Set_Append_Lists
//   Begin_Nachweis_Run, Calc_NachweisGruppe_Result, End_Nachweis_Run
//   Open_Progress, Open_Progress_Untitled, Close_Progress, Progress_Open
//   Write_Gruppe_Result_Default, Write_NW_List, Write_EX_File
#pragma once

struct Nw_Result;

// Switches of the result-list (NW) and export (EX) side: bit 0 no texts
// this run, bit 1 keep the file open at the end, bit 3 no per-point values
// of the group result.
void Set_NW_Switches(int switches);
void Set_EX_Switches(int switches);
int NW_Switches();
int EX_Switches();
// The second part of every NWEP.TMP block key (0 in this program).
void Set_EX_Set_Number(int number);
int EX_Set_Number();
// Values per point of the group result (0 for the load cases, 15 for the
// verification objects).
void Set_Gruppe_Values_Per_Point(int n);
int Gruppe_Values_Per_Point();
// The result list's file suffix (NULL: "NWLB.OLI") and whether a run
// appends to existing lists.
void Set_NW_List_File(const char* suffix);
void Set_Append_Lists(int append);

// Prepares progress, saves the result-tree file counters and opens the
// detail files of the sides that have numbered points or nodes, with their
// sorted number lists. 0 when NWEP.TMP is needed and cannot be opened.
int Begin_Nachweis_Run(int windows);
// One window: 1, or 0 when a verification failed (then also logged, or
// shown in a box while the error list is disabled).
int Calc_NachweisGruppe_Result();
// Assembles the result list and the export file (nwsect.h) unless their
// side keeps its file open, and puts the windows back to their start.
void End_Nachweis_Run();

int Open_Progress(const char* title);
int Open_Progress_Untitled();
void Close_Progress();
int Progress_Open();

// The result-tree writer's summary of a group result that holds values;
// otherwise 0 (nothing written).
int Write_Gruppe_Result_Default(Nw_Result* group_result);
// With NWDP.TMP open and the NW lists built: the list file gets the blocks
// of the points then of the nodes in ascending number; NWDP.TMP is closed.
// 1 when done, 0 when there was nothing to assemble or the list failed.
int Write_NW_List();
// With NWEP.TMP open and the EX lists built: the export file (".EX2") in
// its four sections, the blocks in the key list's order when it is
// enabled; NWEP.TMP is closed. 1 when done, 0 when there was nothing to
// assemble or writing failed. (The run itself ends with the closers of
// nwsect.h; these two are the plain forms.)
int Write_EX_File();
