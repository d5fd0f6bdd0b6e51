// The pile's extension of every load case.
//
// Every load case of the actions carries a small pile record, PfhLastfall:
// the characteristic head forces and moments that the load dialog edits and
// the bits that place the load case in design situations. The record is the
// payload of the host load-case type, created, read, written and freed
// through the table PfhLastfall_Ops that the program installs at start. Its
// block (written after the host's load-case data) is a nested structure of
// version 1.3: one line of five integers, one of six doubles.
//
// Before a calculation the pile runs its passes over all load cases: design
// situations and action kinds, temporary ids 1..n (given back after the
// run), categories of accidental and earthquake load cases. The hook
// Pfh_Lastfall_Beiwerte_Hook supplies the pile's own factors to the factor
// lookup of the actions library.
//
// Record:     PfhLastfall, PfhLastfall_Ops, New_PfhLastfall, Free_PfhLastfall,
//             Read_PfhLastfall, Write_PfhLastfall, Copy_PfhLastfall,
//             Get_PfhLastfall, Install_PfhLastfall_Ops
// Names:      Count_Current_Lastfaelle, Build_Lastfall_Name_Table,
//             Get_Lastfall_Name_Entry, Free_Lastfall_Name_Table
// Passes:     Init_Lastfall_Situations, Collect_Situations,
//             Propagate_Situations, Renumber_Lastfall_Ids,
//             Reset_Category_Flags, Mark_Used_Categories,
//             Assign_Accidental_Categories, Restore_Lastfall_Id,
//             Get_First_Permanent_Lastfall, Reset_First_Permanent_Lastfall
// Factors:    Pfh_Lastfall_Beiwerte_Hook
#pragma once

#include <cstdio>

#include "tarvextr/actions/einwirk.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/lfbeiw.h"

inline constexpr double kPfhLastfallVersion = 1.3;

// Design-situation bits of `situations`.
inline constexpr int kSituationBsP = 2;   // BS-P, LF 1
inline constexpr int kSituationBsT = 4;   // BS-T, LF 2
inline constexpr int kSituationBsA = 8;   // BS-A, LF 3
inline constexpr int kSituationBsE = 16;  // BS-E

struct PfhLastfall {
  int action_type;   // type word of the owning action
  int action_kinds;  // 1 ordinary, 2 accidental, 4 earthquake
  int situations;    // kSituation* bits
  int word3;
  int row_choice;
  double force[3];   // kN: horizontal x, horizontal y, axial
  double moment[3];  // kNm: about x, about y, torsion
};

// The extension table of the host load-case record {type id 1, create,
// free, read, write}.
extern const Einw_Type_Ops PfhLastfall_Ops;

// A new record with the defaults (0, 1, 2, 0, 1, zeros).
PfhLastfall* New_PfhLastfall(Lastfall* load_case);
// Frees the record (null is ignored); returns null.
PfhLastfall* Free_PfhLastfall(PfhLastfall* record, const Einw_Type_Ops* ops);
// A new record read from the current typed-data stream; null when a field
// cannot be read or the block is newer than 1.3.
PfhLastfall* Read_PfhLastfall(FILE* file, Lastfall* load_case);
// Writes the record's block; 1, or 0 for a null file or record or a failed
// write.
int Write_PfhLastfall(FILE* file, const PfhLastfall* record, const Einw_Type_Ops* ops);
void Copy_PfhLastfall(PfhLastfall* dst, const PfhLastfall* src);
// The extension record of a load case; null when it has none.
PfhLastfall* Get_PfhLastfall(const Lastfall* load_case);
// Installs the beam system's types of actions, load cases and loads with
// PfhLastfall_Ops as the load-case extension table, and the factor hook
// (what the program start does).
void Install_PfhLastfall_Ops();

// Number of load cases of the current actions container.
int Count_Current_Lastfaelle();
// Rebuilds the table of load-case names, each padded or cut to width
// characters ("?????" for a missing load case). 1.
int Build_Lastfall_Name_Table(int width);
// Entry i of the table; "?????" outside 0..n-1.
const char* Get_Lastfall_Name_Entry(int index);
void Free_Lastfall_Name_Table();

// Accumulator of Collect_Situations and Propagate_Situations.
struct Pfh_Situation_Sammlung {
  int kinds;
  int situations;
  int needed;  // 1 BS-P occurs, 2 BS-T occurs, 8 accidental, 16 earthquake
};

// The passes before a calculation, in this order; each is a callback of
// For_Each_Lastfall and returns 1.
void Reset_First_Permanent_Lastfall();
int Init_Lastfall_Situations(Lastfall* load_case, int* position, void* user);
int Collect_Situations(Lastfall* load_case, int* position, void* user);    // Pfh_Situation_Sammlung*
int Propagate_Situations(Lastfall* load_case, int* position, void* user);  // Pfh_Situation_Sammlung*
int Renumber_Lastfall_Ids(Lastfall* load_case, int* position, void* user); // int* counter from 0
// Sets the 100 category flags to 1 (before Mark_Used_Categories).
void Reset_Category_Flags();
int Mark_Used_Categories(Lastfall* load_case, int* position, void* user);
int Assign_Accidental_Categories(Lastfall* load_case, int* position, void* user);
// Gives the load case back the next id saved by the renumbering.
int Restore_Lastfall_Id(Lastfall* load_case, int* position, void* user);
// The first permanent load case of the last preparation, or null.
Lastfall* Get_First_Permanent_Lastfall();

// The pile's factor hook: result and four factors of a load case for a
// verification kind (imperfection load cases: 1 for the buckling kinds 37
// and 47, else 0).
int Pfh_Lastfall_Beiwerte_Hook(const Lastfall_Beiwert_Anfrage* request, double* f1, double* f2, double* f3,
                               double* f4);
