// The verification library's runs over the points of a calculation: the
// support points (exchange file "sys4.xtr", list "NWLP.OLI") and the axis
// points ("sys2.xtr", list "NWLS.OLI"). Each run writes and loads its
// points, reads the verifications back from "NWIN.TMP", installs the list
// writers into the library's hooks and runs the library over all points;
// what a verification yields (each combination, extreme set, group and the
// verification's envelope) is kept as a result node. The library's
// result-tree files of the run (read by the desktop's result viewer) get the
// values of each point by the side's component layout, the verification's
// result-node numbers in their tree and the collectives' running numbers.
//
// The load-case values come from the nodes (k, 2) of the run, the values of
// a load collective of the kinds with results per collective from its row
// of the collective node (k, 3); k = 1 axis, 2 supports.
//
//   Run_Lastfall_Nachweise   the support run: its points written, then
//   Calc_Lastfall_Nachweise  the library run over them
//   Run_Objekt_Nachweise     the axis run, likewise with
//   Calc_Objekt_Nachweise
//   Write_Sys4_Xtr, Write_Sys2_Xtr  a side's exchange file alone
//   Read_Lager_Detailpoints  the support points' output scopes
//   Read_Lastfall_Result_Arrays, Free_Lastfall_Result_Arrays,
//   Lastfall_Result_Zeile     the load-case rows of a run by number
//   Nachweis_Run_Flags       the flags of the library run under way
//   Nachweis_Run_Filter      whether a verification takes part (the library's filter)
//   Set_Achs_Detailpunkte    the detail points of the axis run
//   Register_Achs_Detailpoints, Find_Abschnitt_At_Detailpoint,
//   Get_Detailpoint_X, Get_Detailpoint_Abschnittsnummer,
//   Get_Detailpoint_AbschnittData   the axis points as detail-point set 1
//   Set_Nachweisart_Node_Ops the node operations of a kind in the axis run
#pragma once

#include <cstdio>

struct Nachweis;
struct Node_Ops;
struct Abschnitt;
struct AbschnittData;

// Both return 1 when the library ran over the points, 0 when the points or
// verifications could not be read ("Fehler beim Lesen der
// Nachweisinformationen !!!") or a verification failed.
int Run_Lastfall_Nachweise(int run_flags);
int Run_Objekt_Nachweise(int run_flags);
// The exchange file of the support points ("sys4.xtr") or of the axis
// points ("sys2.xtr") alone, as a run writes it; 1 written, 0 not.
int Write_Sys4_Xtr();
int Write_Sys2_Xtr();
// The block "4DETAILPOINTS" of an open file into the support run's
// detail-point records (every listed point with its 18 switches, the
// support default where a point has none) and the scopes of its node
// points; the support run reads its input file's block so. 1 when the block
// is missing (nothing read), 0 for a null file or a damaged block (what was
// read stays), else nonzero.
int Read_Lager_Detailpoints(FILE* file);

// The load-case results a run reads its load cases from are the rows of
// its side's load-case node (k, 2): the arrays of their numbers, read once
// at the start of the run and released with it, find a load case's row
// without a search. 1 read, 0 without node or rows (lookups then search
// the node). Free drops them (also at the start of every run).
struct ResultNode;
int Read_Lastfall_Result_Arrays(const ResultNode* node);
void Free_Lastfall_Result_Arrays();
// The row of the load case in the arrays read (the first of that number),
// -1 when absent or nothing is read.
int Lastfall_Result_Zeile(int number);

// The library run over the points that the run before wrote into the
// side's exchange file; the same results.
int Calc_Lastfall_Nachweise();
int Calc_Objekt_Nachweise();

// Bits: 0x1 linear pass, 0x2 verification step, 0x10000 a library run has
// already taken place in this calculation (the lists are appended to and
// the per-point tables not written again), 0x20000 run from the load-case
// results.
int Nachweis_Run_Flags();
// The sections' message slot of the verification under way (counted from
// 0 in the order of the run's verifications).
int Nachweis_Result_Slot();
void Set_Nachweis_Run_Flags(int flags);
int Nachweis_Run_Filter(Nachweis* verification);

// The global x of the axis points with a list of their own (the detail
// points of the output scope); the engine's result point at each x gets the
// list number of its position + 1. Null or no points: the axis list holds
// no point.
using Achs_Detailpunkte_Fn = int (*)(double* x, int capacity);
void Set_Achs_Detailpunkte(Achs_Detailpunkte_Fn fn);

// The axis run registers every axis point n as detail point n of set 1 of
// the verification library (its section and relative position there), for
// the lifetime of the run; 0 when the library has no room.
inline constexpr int kAchsDetailSet = 1;
int Register_Achs_Detailpoints();
// Axis point n's section, its relative position and x; null (the outputs
// untouched) when the set has no such point or its section is gone.
Abschnitt* Find_Abschnitt_At_Detailpoint(int n, double* relative, double* x);
// The point's x, -1.0 without the point.
double Get_Detailpoint_X(int n);
// The number of the point's section, -1 without; its design data or null.
int Get_Detailpoint_Abschnittsnummer(int n);
AbschnittData* Get_Detailpoint_AbschnittData(int n);

// The node operations a verification kind computes its design values with
// at the axis points (its design driver binds them); null unbinds. A kind
// with node operations gets the summaries of its points in the axis list:
// "Nachweis der Lastkombinationen" ahead of its protocol (not for the
// geotechnical kinds), "Zusammenfassung:" after it, and "Zusammenfassung
// aller Nachweise" with the group result.
void Set_Nachweisart_Node_Ops(int kind, Node_Ops* ops);
Node_Ops* Nachweisart_Node_Ops(int kind);

// The group result of the axis run outlives the run as node (1, 5): its
// kind values per point (15), each point described by its x and list
// number, the point's flags word. The start of the next run's group takes
// them over when it holds nothing yet (the summary of all verifications
// then covers the verifications of both runs) and frees the node; the end
// of a group writes the library's summary of it, then keeps it anew.
struct Nw_Result;
int Restore_Group_Result(Nw_Result* group);
int Keep_Group_Result(Nw_Result* group);

// Errors the library reports of a point: its section, x, status flags, the
// verification's number a, the kind's text and the object's number b. At the
// axis points bit 0x80 goes to the design driver's error handler (when one
// is set and it accepts), bit 0x800000 to a second handler, which never
// accepts. Otherwise (and always at the supports) the section's messages of
// the current verification get "╬bAllgemeiner Fehler" (once) and the
// calculation messages message 6998 "a text b section x bits"; 1.
using Nachweis_Error_Handler = int (*)(int section, double value, int kind_bits, int a, const char* text, int b);
void Set_Nachweis_Design_Error_Handler(Nachweis_Error_Handler handler);
int Report_Lager_Nachweis_Error(int section, double value, int flags, int a, const char* text, int b);
int Report_Objekt_Nachweis_Error(int section, double value, int flags, int a, const char* text, int b);
// Hands a design error to the design driver's handler: its answer (nonzero
// when it accepted the error), 0 without a handler.
int Forward_Design_Error(int section, double value, int level, int a, const char* text, int b);

// At the end of a fire verification (the kind decodes to 11 or 17) each
// section's slot gets the reached fire-resistance class
// (Add_Feuerwiderstandsklasse).
void Add_Feuerwiderstandsklassen(int kind, int slot);

// The axis values of a point in the axes of a steel profile whose axes the
// run exchanged (Profil_Achsen_Getauscht): Q┴ and QË, M┴ and MË exchanged,
// the new Q┴ and M┴ negated. An envelope (n MIN values, then n MAX values)
// stays one: a negated value takes the other bound. The axis run turns the
// nodes it stores so.
void Turn_Achs_Werte(double* values, int n, int envelope);
