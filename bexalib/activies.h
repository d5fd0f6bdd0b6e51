// The selection: one list of activity records in selection order, each
// naming a selected object and its object type (the pick type under which
// the object's kind is registered). Selected sections and supports point to
// their activity record from the section chain; the counters say how many
// objects of each kind are selected.
//
// So far only what the section chain needs when it frees a record: making
// and freeing records and the counters.
//
//   New_Activity, Free_Activity, Count_Activities, Selection_Counters
#pragma once

#include <cstdint>

struct Activity {
  int16_t type;
  void* object;
  Activity* previous;
  Activity* next;
};

// Numbers of selected objects per kind.
struct Selection_Counts {
  int sections;
  int supports;
  int imperfections;
  int line_loads;
  int single_loads;
};

// A new record appended at the tail of the list. Out of memory ends the
// program with the out-of-memory message.
Activity* New_Activity(int type, void* object);
// Unlinks and frees the record; 1, or 0 for null.
int Free_Activity(Activity* record);
// Records in the list.
int Count_Activities();
// The selection counters; the callers that select and deselect keep them.
Selection_Counts* Selection_Counters();
