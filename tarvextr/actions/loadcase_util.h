// Small operations on the current actions container or a given one:
// removal through the iterators, lookups, duplicate checks, renumbering,
// collections of load cases by class, counts of permanent and special load
// cases, an estimate of the number of load-case combinations, and a write
// and read-back check through a component file. Their working lists are
// process-wide (in the library's context), so they are not re-entrant.
//
//   Remove_Einwirkung_From_Current, Remove_Lastfall_From_Current
//   Find_Einwirkung_With_Id, Has_Duplicate_Numbers
//   Renumber_Einwirkungen_And_Lastfaelle, Renumber_Lastfall_Ids,
//   Recorded_Lastfall_Number, Restore_Lastfall_Ids
//   First_Permanent_Lastfall_Id, First_Permanent_Lastfall_Number,
//   Count_Permanent_Lastfaelle, Count_Permanent_Lastfaelle_Grouped
//   Collect_Lastfaelle_Of_Class, Has_Lastfaelle_Of_Class,
//   Collect_/Has_Accidental_Lastfaelle, Collect_/Has_Earthquake_Lastfaelle,
//   Collect_Variable_Lastfaelle_Of_Subclass, Collected_Lastfall_Numbers,
//   Collected_Lastfall_Count
//   Is_Special_Code, Is_Special_Einwirkung_Low, Is_Special_Einwirkung_Last,
//   Is_Special_Einwirkung, Count_Special_Lastfaelle
//   Combination_Count_Estimate, Roundtrip_Einwirkungen_Via_File
#pragma once

#include "tarvextr/actions/loadcase.h"

// Remove the record from the current container and free it (through the
// iterators); the iteration's result.
int Remove_Einwirkung_From_Current(Einwirkung* action);
int Remove_Lastfall_From_Current(Lastfall* load_case);
// The first action with that header id; NULL otherwise.
Einwirkung* Find_Einwirkung_With_Id(const Einwirkungen* container, int id);
// 1 when two actions, or two load cases of all actions together, share a
// number; else 0.
int Has_Duplicate_Numbers(Einwirkungen* container);
// Numbers the actions 1, 2, ... in list order and all load cases 1, 2, ...
// in iteration order; the iteration's result.
int Renumber_Einwirkungen_And_Lastfaelle(Einwirkungen* container);
// Gives the load cases the ids 1, 2, ... in iteration order, recording
// their ids and numbers first (a recording not yet restored is kept: it
// holds the ids to give back). The iteration's result.
int Renumber_Lastfall_Ids(Einwirkungen* container);
// The number recorded for the index-th load case; -1 outside the recording.
int Recorded_Lastfall_Number(int index);
// Gives the load cases, in iteration order, their recorded ids and drops
// the recording once every id is handed out. Right only while the load
// cases and their order are unchanged. The iteration's result.
int Restore_Lastfall_Ids(Einwirkungen* container);

// On the current container: id - 1 and number of the first load case
// (iteration order) of category below 30 of a permanent action; -1 when
// there is none.
int First_Permanent_Lastfall_Id();
int First_Permanent_Lastfall_Number();
// On the current container: load cases of permanent, not special actions;
// the second leaves out categories above 29.
int Count_Permanent_Lastfaelle();
int Count_Permanent_Lastfaelle_Grouped();

// Collect the numbers of the load cases whose action has the class (or is
// variable with the subclass); their count. Has_: 1 when any, else 0.
int Collect_Lastfaelle_Of_Class(Einwirkungen* container, int action_class);
int Has_Lastfaelle_Of_Class(Einwirkungen* container, int action_class);
int Collect_Accidental_Lastfaelle(Einwirkungen* container);
int Has_Accidental_Lastfaelle(Einwirkungen* container);
int Collect_Earthquake_Lastfaelle(Einwirkungen* container);
int Has_Earthquake_Lastfaelle(Einwirkungen* container);
int Collect_Variable_Lastfaelle_Of_Subclass(Einwirkungen* container, int subclass);
// The list of the last collection and its count.
const int* Collected_Lastfall_Numbers();
int Collected_Lastfall_Count();

// Special action codes: subclass 1000000..1000005.
int Is_Special_Code(int code);
int Is_Special_Einwirkung_Low(const Einwirkung* action);   // 1000000..1000004
int Is_Special_Einwirkung_Last(const Einwirkung* action);  // 1000005
int Is_Special_Einwirkung(const Einwirkung* action);       // 1000000..1000005
// On the current container: load cases of special actions.
int Count_Special_Lastfaelle();

// v times, for every action of class 1 to 5, 2^a (a: its additive load
// cases: all for class 1, category 1 for classes 2 to 5) times (g + 1) for
// every alternative group A..Z with g > 0 load cases; v is the number of
// actions of class 2 to 5.
double Combination_Count_Estimate(const Einwirkungen* container);
// Writes the container to the component file "_EINWCPY.TMP" and reads it
// back: 0 on success (the file removed), 1 when the file cannot be opened,
// 2 when the text cannot be read back (the file stays).
int Roundtrip_Einwirkungen_Via_File(const Einwirkungen* container);
