// The result list and the export of a verification run's detail points and
// detail nodes. A point (node) takes part in the result list ("NW" side)
// when it has an NW number and in the export ("EX" side) when it has an EX
// number (nwpoints.h). Both documents are assembled at the end of a run
// from keyed blocks: the result list (an output list, "NWLB.OLI" unless the
// run names another) from NWDP.TMP, the export (".EX2") from NWEP.TMP. This
// file writes what the library itself puts into those blocks: the title
// texts and export records of the points and nodes, each verification's
// sections at its start and end, and the protocol lines the design kernels
// write through the protocol services into the per-verification protocol
// files NWND.TMP and EXND.TMP, which are appended to the block files when
// the verification ends. The application's hooks (apphooks.h) fill most of
// the content; this file decides when each hook is called and into which
// block. A table a hook leaves open for the point's result to end is opened
// with Begin_Block_Table (nwdp.h): the result ends only tables opened so.
// Point and node arguments are window indices.
//
//   Write_NW_Point_Text, Write_NW_Node_Text, Write_EX_Point_Record,
//   Write_EX_Node_Record, Write_EX_Point_Record_Coords, Set_EX_Record_Hooks
//   NW_/EX_ Point_Section, Point_Verification, Node_Detail, Point_Result,
//   Point_Extremes, Node_Result, Point_Values       per-verification sections
//   Begin_Nachweis_Sections, End_Nachweis_Sections  both sides of a verification
//   NW_/EX_Point_Filter, Print_Lastkollektiv_Header(_EX),
//   Print_Extremierung_Header(_EX), Print_Protocol_Heading(_EX),
//   Begin_NW/EX_Protocol_Masked, NW/EX_Protocol_Target,
//   Write_NW_Max_Ausnutzung, Write_Max_Ausnutzung   protocol services
//   Assemble_NW_Result_List, Assemble_EX2_Export, Count_EX_Points,
//   Count_EX_Nodes                                  the documents
#pragma once

#include <cstdio>

struct NachweisDaten;
struct Nachweis;
struct Nw_Result;
struct Lastkollektiv;
struct Extremierung;
struct VUKExportObject;

// --- Detail texts and export records ------------------------------------------

// The point's title ("Point_Title" hook, else "Detailnachweispunkt ...")
// after an OLI contents mark in its NWDP.TMP block, then its detail record's
// text as a user comment. Nothing unless NWDP.TMP is open and the index in
// the window; an empty title leaves both out.
void Write_NW_Point_Text(int point);
void Write_NW_Node_Text(int node);
// The point's export record (type 3: member, s, the record's further word)
// into the NWEP.TMP block of all point records. 1 when written; 0 when
// NWEP.TMP is closed, the index outside the window or the object cannot be
// made.
int Write_EX_Point_Record(int point);
// The node's record (type 4: node number, coordinates) likewise.
int Write_EX_Node_Record(int node);
// A point in the node form (its values as coordinates).
int Write_EX_Point_Record_Coords(int point);
// Called with a filled record before it is written (NULL: none).
using EX_Record_Hook = int (*)(int index, VUKExportObject* object);
void Set_EX_Record_Hooks(EX_Record_Hook point, EX_Record_Hook node);

// --- Sections of a verification -------------------------------------------------
// Each opens the point's (node's) block and calls the side's hook; a point
// whose member is not selected in the verification gets nothing. The two
// ints are passed through to the hooks. Results: the hook's (the
// verification text: 1 when its block was opened), 0 when nothing applies.

int NW_Point_Section(int point, NachweisDaten* data, Nachweis* v, int a, int b);
int NW_Point_Verification(int point, NachweisDaten* data, Nachweis* v, int a, int b);
int NW_Node_Detail(int node, NachweisDaten* data, Nachweis* v, int a, int b);
// The point's extremes into its protocol block, then its result into its
// NWDP.TMP block; each block's open table is ended ("#END_OF_TEXT").
int NW_Point_Result(int point, NachweisDaten* data, Nachweis* v, Nw_Result* result, int a, int b);
// While a protocol block is current: the Point_Extremes hook with the
// point's envelope blocks.
int NW_Point_Extremes(int point, NachweisDaten* data, Nachweis* v, Nw_Result* result, int a, int b);
int NW_Node_Result(int node, Nachweis* v, Nw_Result* node_envelope);
// The point's row of the group result (Point_Values hook).
int NW_Point_Values(int point, Nw_Result* group_result);

int EX_Point_Section(int point, NachweisDaten* data, Nachweis* v, int a, int b);
int EX_Point_Verification(int point, NachweisDaten* data, Nachweis* v, int a, int b);
int EX_Node_Detail(int node, NachweisDaten* data, Nachweis* v, int a, int b);
int EX_Point_Result(int point, NachweisDaten* data, Nachweis* v, Nw_Result* result, int a, int b);
int EX_Point_Extremes(int point, NachweisDaten* data, Nachweis* v, Nw_Result* result, int a, int b);
int EX_Node_Result(int node, Nachweis* v, Nw_Result* node_envelope);
int EX_Point_Values(int point, Nw_Result* group_result);

// At the start of a verification, each side whose block file is open and
// whose run has numbered points or nodes: a fresh protocol file, then the
// section and verification texts of every numbered window point and the
// detail of every numbered node.
void Begin_Nachweis_Sections(NachweisDaten* data, Nachweis* v, int a, int b);
// At its end: the results of the points and (with a node envelope) nodes,
// then the protocol file appended to the side's block file and removed.
void End_Nachweis_Sections(NachweisDaten* data, Nachweis* v, Nw_Result* result, Nw_Result* node_envelope, int a,
                           int b);

// --- Protocol services of the design kernels -------------------------------------
// Each first applies the side's filter: nothing without protocol file or
// number; the Point_Filter hook's bits without bit 1 stop the service
// (returned). Otherwise the point's block in the protocol file becomes the
// current target; on the result-list side a text block is opened in it for
// the lines unless a table is open there. The printers return the
// characters of the line written, the filter's bits when it stopped them,
// 0 when nothing applies.

// 0 without protocol file or number, else the Point_Filter hook's bits
// (0xFFFF without hook).
int NW_Point_Filter(int point);
int Print_Lastkollektiv_Header(int point, Lastkollektiv* collective);
// side 0 "min", 1 "max"; the component's name from the Component_Name
// hook (none: nothing written).
int Print_Extremierung_Header(int point, int component, int side, Extremierung* set);
int Print_Protocol_Heading(int point, const char* text);
// The filter bits AND mask; 0 clears the target.
int Begin_NW_Protocol_Masked(int point, int mask);
// The protocol file while a point's protocol block is open, else NULL.
FILE* NW_Protocol_Target();
// "Max. Ausnutzung:  U = ..." behind the prefix: U below 1.0005 is met.
int Write_Max_Ausnutzung(FILE* file, const char* prefix, double u);
// The same line into the open protocol block (the kernel opened it).
int Write_NW_Max_Ausnutzung(int point, double u);

int EX_Point_Filter(int point);
int Print_Lastkollektiv_Header_EX(int point, Lastkollektiv* collective);
int Print_Extremierung_Header_EX(int point, int component, int side, Extremierung* set);
int Print_Protocol_Heading_EX(int point, const char* text);
int Begin_EX_Protocol_Masked(int point, int mask);
FILE* EX_Protocol_Target();

// --- The documents ---------------------------------------------------------------

// With the NW lists built: the result list gets the point blocks, then the
// node blocks, in ascending NW number; a list cut short is named and
// removed (Close_Component_List), and a list that appends to one cut short
// in the same calculation is not written. Then NWDP.TMP is closed: its
// Close_NWDP result; 0 when it was not open.
int Assemble_NW_Result_List();
// With the EX lists built: the export file gets the header, the actions
// and verifications, the export records and the blocks of the points and
// nodes (the key list's order when enabled). Then NWEP.TMP is closed: its
// Close_Nwep_File result; 0 when it was not open.
int Assemble_EX2_Export();
int Count_EX_Points();
int Count_EX_Nodes();

namespace tarvextr_internal {
// The documents alone (the block files stay open): true when written
// without error, false also when the side's lists are not built.
bool Write_NW_Document();
bool Write_EX_Document();
}  // namespace tarvextr_internal
