// The result-tree files of a verification run, read by the desktop's
// result viewer: per verification a tree file ("A") listing its result
// files by kind, one file per extreme set ("X"), load collective ("N") and
// collective group ("G"), a summary of the verification ("T"), and for the
// whole run the design summary "BEMS.PVW" of the group result. The
// per-verification files are written by the phase operations of the
// default Nachweis_Ops table (Pvw_Default_Ops), which the calculation calls.
//
// A file is named by its letter and the letter's counter in three base-36
// digits (N000.PVW .. NZZZ.PVW), from 46656 on "N_46656.PVW". Rows hold the
// values the application's value lists (hooks Point_Value_Names,
// Node_Value_Names) select, each " %.5le" with three exponent digits, 0
// below 1e-30 in size and clamped to +-1e30.
//
// A file cut short (a full disk) is removed and left out of its tree; the
// first of a calculation is named in a box, and the end's status says
// output was lost (Close_Written_File, itools/compfile.h).
//
// Value types of a PvwValueSel: 0 and 1 index into the first and second
// value row; 2..5 the diagonal element (index, index) of the MIN and MAX
// blocks of the first and second envelope; 9..12 the same blocks at row
// index & 0xFFFF, column index >> 16.
//
//   Pvw_Default_Ops, Pvw_Init_* / Pvw_Exit_*   the phase operations
//   Write_Bems_Pvw, Write_Pvw_Header, Default_Pvw_Name_Provider,
//   Report_Pvw_Point_Warning, Set_/Get_Pvw_Row_Flags, Reset_Pvw_Output,
//   Set_Pvw_Lastkollektiv_Texts,
//   Save_/Restore_Pvw_Counters, Format_Pvw_Name, Remove_Pvw_Files
//   Select_Row_Values, Select_Envelope_Values   value selection
#pragma once

#include <cstdio>

#include "tarvextr/actions/apphooks.h"
#include "tarvextr/superpos/nwcalc.h"

// Row-flags bits.
inline constexpr int kPvwRowCount = 1;        // rows begin with the value count
inline constexpr int kPvwRowNumber = 2;       // with the row number
inline constexpr int kPvwRowStatus = 4;       // with the status word
inline constexpr int kPvwRowOneLine = 0x100000;  // no line breaks inside a row

// The default phase operations (user data NULL).
extern const Nachweis_Ops Pvw_Default_Ops;

int Pvw_Init_Nachweis(NachweisDaten* data, Nachweis* v, void* user, int index);
int Pvw_Init_Extremierung(NachweisDaten* data, Nachweis* v, Extremierung* set, void* user, int index);
int Pvw_Exit_Extremierung(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result, void* user,
                          int index);
int Pvw_Init_Lastkollektiv(NachweisDaten* data, Nachweis* v, Lastkollektiv* collective, void* user, int index);
int Pvw_Exit_Lastkollektiv(NachweisDaten* data, Nachweis* v, Lastkollektiv* collective, Nw_Result* result,
                           void* user, int index);
int Pvw_Init_LastkollektivGruppe(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group, void* user,
                                 int index);
int Pvw_Init_LastkollektivGruppenLastkollektiv(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group,
                                               Lastkollektiv* collective, void* user, int index);
int Pvw_Exit_LastkollektivGruppenLastkollektiv(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group,
                                               Lastkollektiv* collective, Nw_Result* result, void* user,
                                               int index);
int Pvw_Exit_LastkollektivGruppe(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group, Nw_Result* result,
                                 void* user, int index);
int Pvw_Exit_Nachweis(NachweisDaten* data, Nachweis* v, Nw_Result* result, void* user, int index);
int Pvw_Init_ExtremierungTotal(NachweisDaten* data, Nachweis* v, Extremierung* set, void* user, int index);
int Pvw_Exit_ExtremierungTotal(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result, void* user,
                               int index);

// The design summary of the run's group result, and its per-point blocks
// in NWDP.TMP and NWEP.TMP through Point_Values_NW / _EX.
void Write_Bems_Pvw(Nw_Result* group_result);
// Object kinds: 0 design summary, 1 extreme set, 2 load collective, 3
// verification summary, 4 collective group, 5 tree (the verification).
// 1 when written without stream error; also 1 when the provider declines
// (no header).
int Write_Pvw_Header(FILE* file, void* object, int kind);
int Default_Pvw_Name_Provider(void* object, int kind, int* number, const char** name, const char** text);
// The Point_Warning hook's answer, else the calculation warning 6999.
int Report_Pvw_Point_Warning(NachweisDaten* data, Nachweis* v, int point, int status, const char* kind_text,
                             int object_number);

// The open file of the load collectives' text blocks ("#{" and "#}" with
// the block number, Write_Lastkollektiv_Text_Blocks), or NULL; the writer
// copies a collective's blocks into its file after the last window. Not
// owned; returns the previous file. Nothing in this program opens one.
FILE* Set_Pvw_Lastkollektiv_Texts(FILE* file);

// Sets the row-flags word (default 6); returns the previous one.
int Set_Pvw_Row_Flags(int flags);
int Get_Pvw_Row_Flags();
// All counters to 0; a clear start flag makes every file append under the
// names counted from 0. Returns 1 for a nonzero start flag.
int Reset_Pvw_Output(int start);
// Removes the component's result-tree files this process wrote since the
// last removal, and "BEMS.PVW", each by its exact name: a pattern after the
// identifier would also take the files of a component whose identifier
// merely begins with this one.
void Remove_Pvw_Files();
// The X, N, G and T counters kept at the start of a run and set back before
// each window, so that every window writes under the same names.
void Save_Pvw_Counters();
void Restore_Pvw_Counters();
// "N000.PVW" ... into out (at least 16 bytes).
void Format_Pvw_Name(char letter, int counter, char* out);

// out[i] for every entry with an index >= 0 (the others untouched): types
// 0 and 1 from the two rows (n values each), other types 0. Returns 1.
int Select_Row_Values(double* out, const PvwValueSel* list, int count, const double* first, int n1,
                      const double* second, int n2);
// The same from the point's MIN and MAX blocks (n x n) of two envelopes.
int Select_Envelope_Values(double* out, const PvwValueSel* list, int count, int n1, const double* min1,
                           const double* max1, int n2, const double* min2, const double* max2);
