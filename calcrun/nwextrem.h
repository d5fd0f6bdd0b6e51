// Lists of extreme states remapped onto another numbering of points: the
// per-verification driver of the column design hands the library a list
// whose entries name points of its own numbering; the copy names the
// library's points, and what the library writes into the copy goes back
// into the original entries afterwards. The copy lives in one scratch
// buffer that is reused (and only grown) from call to call.
//
//   Extrem_Entry, Extrem_List, Extrem_Copy
//   Remap_Extrem_List, Remap_Extrem_List_Back
//   Reserve_Extrem_Scratch, Free_Extrem_Scratch
#pragma once

#include <cstddef>

// One extreme state: the point index (a negative word is a marker that is
// copied as it is), four pairs of words the library fills, and two value
// arrays.
struct Extrem_Entry {
  int index;
  int pairs[4][2];
  double* values1;
  double* values2;
};

struct Extrem_List {
  int count;
  Extrem_Entry* entries;
};

// Copies count values of an entry's value array (from -> to).
using Extrem_Copy = void (*)(double* to, const double* from, int count);

// The copy of the list with every index i replaced by map[i]: markers are
// kept, entries at or beyond the map's length or mapped to a negative index
// are dropped; each copied entry gets count1 and count2 zeroed doubles,
// filled by copy1 and copy2 (when given) from the source's arrays. The list
// itself when the map is missing or empty; NULL for an empty list or when
// the scratch cannot grow ("Zu wenig Speicher.").
Extrem_List* Remap_Extrem_List(Extrem_List* list, const int* map, int map_length, Extrem_Copy copy1, int count1,
                               Extrem_Copy copy2, int count2);
// Writes the pair words and the value arrays of a copy made by
// Remap_Extrem_List back into the entries of the list it was made from
// (through copy1 and copy2); the entries' indices stay. Nothing when the
// copy is the list itself.
void Remap_Extrem_List_Back(Extrem_List* list, const Extrem_List* copy, const int* map, int map_length,
                            Extrem_Copy copy1, Extrem_Copy copy2);

// Grows the scratch buffer to at least bytes (never shrinks it): the
// buffer, or NULL after the calculation message "Zu wenig Speicher."
// (the old buffer stays).
void* Reserve_Extrem_Scratch(size_t bytes);
void Free_Extrem_Scratch();
