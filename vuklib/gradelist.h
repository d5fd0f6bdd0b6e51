// Grade lists and the free material definition. The concrete and steel
// grade fields of the reinforced-concrete dialogs choose from a grade list:
// the grade names with a colour per entry, flags that mark old, lightweight
// and free grades and separator lines, and the grade id the caller stores.
// A free grade (concrete id 20, steel id 5) is defined by the user in the
// step dialogs "Freie Definition des Betons" / "Freie Definition des Stahls".
//
//   Concrete_Grade_List_Create, Steel_Grade_List_Create   build a list
//   Grade_List_Find          position of an id
//   Grade_List_Get           id (and flags) at a position
//   Grade_List_Free          frees a list
//   Set_Free_Grade_Link_Mode, Get_Free_Grade_Link_Mode
//                            free grade: fields in place (0) or a link
//   Free_Concrete_Definition, Free_Steel_Definition   the two dialogs
//   Free_Concrete_Record, Free_Steel_Record           record being defined
#pragma once

struct Betonguete_Satz;
struct Betonstahl_Satz;

// Entry flags.
inline constexpr int kGradeOld = 1;
inline constexpr int kGradeLightweight = 2;
inline constexpr int kGradeFree = 4;
inline constexpr int kGradeOldSteel = 0x10;
inline constexpr int kGradeFreeSteel = 32;
inline constexpr int kGradeSeparator = 0x1000;

// Ids of the free grades.
inline constexpr int kFreeConcreteId = 20;
inline constexpr int kFreeSteelId = 5;

// Bytes per entry text.
inline constexpr int kConcreteEntryLength = 9;
inline constexpr int kSteelEntryLength = 13;

// A list of grades, owned by the caller (free with Grade_List_Free).
struct Grade_List {
  int mode = 0;    // 0 short list, else long (steel: 2 the newer names)
  int option = 0;  // concrete: bit 3 of the build flags (the α row)
  int count = 0;
  int entry_length = 0;   // 9 concrete, 13 steel
  char* texts = nullptr;  // count × entry_length, not terminated when full
  int* colours = nullptr;
  int* flags = nullptr;
  int* ids = nullptr;  // -1 for separators
};

// The concrete list: flags bit 0 the old grades B15 … B55, bit 1 the
// lightweight grades, bit 2 the free grade, bit 3 kept as option; mode 0
// holds only the old grades (or nothing). Ends the program when memory runs
// out.
Grade_List* Concrete_Grade_List_Create(int mode, int flags);
// The steel list: 3 old steels in mode 0, else 8 entries with B500A/B500B
// (mode 2, else "BSt 500 (A)"/"(B)") and the free steel.
Grade_List* Steel_Grade_List_Create(int mode);
// Position of the first entry with the id (and, with a non-zero mask, a flag
// of the mask); 0 when none matches.
int Grade_List_Find(const Grade_List* list, int id, int mask);
// Sets *id to -1 (*flags to 0) and, for a position inside the list, to the
// entry's id and flags; a separator gives the nearest entry before it that
// is not one. Returns the id, or the position when it is outside the list.
int Grade_List_Get(const Grade_List* list, int position, int* id, int* flags);
// Frees the list and its arrays; null is accepted.
void Grade_List_Free(Grade_List* list);

// Free grade in a selector: 0 shows its parameter fields, non-zero a link
// that opens the free definition dialog.
void Set_Free_Grade_Link_Mode(int flag);
int Get_Free_Grade_Link_Mode();

// Fills the record with class C25/30 and lets the user edit it. 1 confirmed
// (the record keeps the edited values); 0 cancelled, the record as it was
// before the call.
int Free_Concrete_Definition(Betonguete_Satz* record);
// The same for a steel, starting from "BSt 500 (A)".
int Free_Steel_Definition(Betonstahl_Satz* record);
// The record a free definition dialog is editing; null while none runs.
Betonguete_Satz* Free_Concrete_Record();
Betonstahl_Satz* Free_Steel_Record();
