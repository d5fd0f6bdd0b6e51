// The section chain: the beam system as one straight chain of records. Each
// record is a support point ("A", "B", ... in chain order) and, unless it is
// the last, the section from that point to the next record's point (sections
// 1 .. N - 1 for N records). In the pile program the chain starts with the
// pile's section from head to foot. Every input record owns a member record
// (bexacalc/beammember.h) whose support condition is the support at the
// record's point. Loads refer to sections by index, so every edit of the
// chain ends with the load upkeep of the editing code.
//
// Besides the input chain the drawing model keeps chains of drawing copies,
// one per system variant; a copy shares the member of its input record,
// carries the drawing and picking data of the system pane and points back
// to its source.
//
// The member records come from the host program's hooks (Set_Abschnitt_Hooks):
// allocating, initialising, updating and freeing members and support
// conditions differs per program.
//
// Records:    New_Abschnitt_Record, New_Abschnitt, Free_Abschnitt,
//             Free_All_Abschnitte, Is_Input_Abschnitt
// Positions:  Update_Abschnitt_Positions, Get_Abschnitt_By_Index,
//             Get_Abschnitt_Index, Count_Abschnitt_Records,
//             Get_Abschnitt_Global_X, For_Each_Abschnitt, First_Abschnitt,
//             Last_Abschnitt, Abschnitt_Total_Length
// Letters:    Format_Auflager_Letter, Fill_Auflager_Letter_List
// Pixels:     Set_Abschnitt_Drawing_Area, Model_X_To_Pixel,
//             Model_Length_To_Pixels, Model_Signed_Length_To_Pixels
// Copies:     Set_Abschnitt_Copy_Chain, Get_Abschnitt_Copy_Chain
// Mouse areas: MouseArea_Pointer, MouseArea_Handle, Queue_MouseArea_Free,
//             Free_Queued_MouseAreas, Queued_MouseArea_Count
// Chapter "Abschnitte": Read_Abschnitte, Write_Abschnitte
// Host hooks: Set_Abschnitt_Hooks, Get_Abschnitt_Hooks
#pragma once

#include <cstdint>
#include <cstdio>

struct Activity;
struct BeamMember;
struct Pick_Item;

struct Abschnitt {
  int number;           // 1.. in chain order; -1 until renumbered
  double start_x;       // sum of the lengths before (m)
  double length;        // of the section to the next record (m)
  BeamMember* member;   // owned by input records, shared by copies
  float depths[4];      // copies: extents at start and end (m)
  int screen_x1, screen_x2, screen_y;  // copies: pixels of the last drawing
  int drawing_flags;    // copies: bit 2 drawn mirrored
  int variant;          // -1 input record, else the copy's system variant
  Pick_Item* section_pick;
  Pick_Item* support_pick;
  Activity* section_activity;
  Activity* support_activity;
  void* section_mouse_area;
  void* support_mouse_area;
  Abschnitt* previous;
  Abschnitt* next;
  Abschnitt* source;    // null (or the record itself) in input records
};

// What the host program does with the member records of the chain.
struct Abschnitt_Hooks {
  // Allocates a zero-filled member for a new record and returns it.
  BeamMember* (*new_member)(Abschnitt* record);
  // Gives the record's member its defaults and derived values.
  void (*init_member)(Abschnitt* record);
  // Recomputes the member's derived values; 0 on failure.
  int (*update_member)(Abschnitt* record);
  // Releases support condition, member data and member block.
  void (*free_member)(Abschnitt* record);
  // Gives the record's point the default support condition.
  void (*init_auflager)(Abschnitt* record);
  // Copies every part of from's member into to's.
  void (*copy_member)(const Abschnitt* from, Abschnitt* to);
  // Divides the member between the record and the new one behind it and
  // gives the new point the default support condition.
  void (*split_member)(Abschnitt* record, Abschnitt* next);
  // Copies from's support condition into to's.
  void (*copy_auflager)(const Abschnitt* from, Abschnitt* to);
  // Releases the extra data of the record's support condition.
  void (*free_auflager)(Abschnitt* record);
};

// Installs the host's hooks (copied); null removes them.
void Set_Abschnitt_Hooks(const Abschnitt_Hooks* hooks);
const Abschnitt_Hooks* Get_Abschnitt_Hooks();

// ---------------------------------------------------------------- records

// A zeroed record linked behind `after` (at the head for null). Without a
// source an input record (number -1, no member, counted); with one a copy in
// the current copy chain taking number, start x, length, member and
// activities from the source. Out of memory ends the program.
Abschnitt* New_Abschnitt_Record(Abschnitt* after, Abschnitt* source, int variant);
// A new input record behind `after` with a member and the default support
// condition from the host's hooks.
Abschnitt* New_Abschnitt(Abschnitt* after);
// Unlinks and frees the record with its pick items and (input records) its
// activities and member; mouse areas go to the release queue. Null is ignored.
void Free_Abschnitt(Abschnitt* record);
// Frees every input record.
void Free_All_Abschnitte();
// True when the record's source is null or the record itself.
bool Is_Input_Abschnitt(const Abschnitt* record);

// ---------------------------------------------------------------- positions

// Numbers the input records 1..N, sets start x to the running sum of the
// lengths, the total length, its inverse (0 unless positive) and the pixels
// per metre.
void Update_Abschnitt_Positions();
// The input record at 0-based index i; null outside 0..N-1.
Abschnitt* Get_Abschnitt_By_Index(int i);
// The 0-based index of an input record; -1 for null or a record not in the chain.
int Get_Abschnitt_Index(const Abschnitt* record);
// The number of input records, counted along the chain.
int Count_Abschnitt_Records();
// Model x of local position x in record i: x plus the lengths before it,
// clamped to [0, total]; an index at or beyond the end gives the total.
double Get_Abschnitt_Global_X(int i, double x);
// Calls callback(record, index, context) in chain order while it returns
// non-zero; with inner_only set only records with a successor. Returns 0.
int For_Each_Abschnitt(int (*callback)(Abschnitt* record, int index, void* context),
                       void* context, int inner_only);
// Head and tail of the input chain; null when empty.
Abschnitt* First_Abschnitt();
Abschnitt* Last_Abschnitt();
// The total length stored by the last renumbering (m).
double Abschnitt_Total_Length();

// ---------------------------------------------------------------- letters

// Writes the support letter of the record with the number (1 "A" .. 26 "Z",
// then "AA", "AB", ...) into buffer; "?" for a number below 1. Returns buffer.
char* Format_Auflager_Letter(int number, char* buffer, int size);
// Empties the sheet's string list and fills it with one entry per input
// record, " A ", " B ", ... in black (past "Z" " AA ", " AB ", ...).
void Fill_Auflager_Letter_List(int list);

// ---------------------------------------------------------------- pixels

// The system pane's drawing origin and width (pixels), set by the pane layout.
void Set_Abschnitt_Drawing_Area(int origin_x, int width);
// origin + width * inverse total * x, truncated toward zero.
int Model_X_To_Pixel(double x);
// |width * inverse total * l| + 0.5, truncated.
int Model_Length_To_Pixels(double l);
// The same with the sign of l.
int Model_Signed_Length_To_Pixels(double l);

// ---------------------------------------------------------------- copies

// The current copy chain of the drawing model and its variant.
void Set_Abschnitt_Copy_Chain(Abschnitt* head, Abschnitt* tail, int variant);
void Get_Abschnitt_Copy_Chain(Abschnitt** head, Abschnitt** tail, int* variant);

// ---------------------------------------------------------------- mouse areas

// A record keeps a mouse-layout area of the sheets (the handle that
// Create_SpecMouseLayout_Area_PS returned) as a pointer, null for none.
inline void* MouseArea_Pointer(int handle) {
  return reinterpret_cast<void*>(static_cast<intptr_t>(handle));
}
inline int MouseArea_Handle(const void* area) {
  return static_cast<int>(reinterpret_cast<intptr_t>(area));
}
// Queues a mouse-layout area for release (null ignored); the queue grows by 100.
void Queue_MouseArea_Free(void* area);
// Releases every queued area (Free_SpecMouseLayout_Area_PS) and empties the
// queue.
void Free_Queued_MouseAreas();
// Areas waiting in the queue.
int Queued_MouseArea_Count();

// ---------------------------------------------------------------- chapter

// Reads the chapter body: frees the input chain, reads the count and per
// record its length, member and support condition. 1, or 0 at the first
// failure (the records read so far stay). The chain is renumbered in every case.
int Read_Abschnitte(FILE* f);
// Writes the count and per input record its length, member and support
// condition. 1, or 0 at the first failure.
int Write_Abschnitte(FILE* f);
