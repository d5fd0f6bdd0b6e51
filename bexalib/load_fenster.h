// The table of result windows: what the result pane can show, picked in the
// main sheet's result-window list: the system view, the result module's
// result sets, the engine's extreme sets (one per action) and its load
// cases. Built after every calculation and whenever the main sheet is set
// up; every part of the program asks it which window is current.
//
// The current index is the frame's (saved with its settings): the frame
// binds it, its list control and its pane flag here (Bind_Result_Pane).
// The kinds taken and the window descriptors come from the result module's
// set-up (Set_Result_Window_Sources); until it runs all kinds are taken.
//
//   Ergebnisfenster, Result_Set_Record, Result_Window_Sources
//   Set_Result_Window_Sources, Ergebnisfenster_Filter, Bind_Result_Pane
//   Build_Ergebnisfenster_List, Show_Ergebnisfenster_List
//   Current_Ergebnisfenster_Index, _Kind, _Object, _Window
//   Count_Ergebnisfenster, Ergebnisfenster_Index, _Kind, _Object, _Window,
//   Ergebnisfenster_Text, Ergebnisfenster_Short_Text
#pragma once

struct Pane_Object;

// Kinds of entries.
inline constexpr int kFensterSystem = 1;
inline constexpr int kFensterLastfall = 2;
inline constexpr int kFensterExtrem = 3;
inline constexpr int kFensterErgebnis = 4;

struct Ergebnisfenster {
  int kind;          // 1 system view, 2 engine load case, 3 extreme set, 4 result set; -1 free
  int index;         // kind 1: 0; 2: engine index; 3: extreme-set index; 4: the set's index
  void* object;      // 2: the Lastfall, 3: the Einwirkung, 4: the set's record
  char* short_text;  // at most 40 characters
  char* long_text;   // at most 100 characters
};

// A result set of the result module.
struct Result_Set_Record {
  int kind;                  // 4
  int index;
  const char* name;          // null: "Nachweis <index>"
  const void* title_source;  // null: no long title
  Pane_Object* window;       // its descriptor; sets without one are not listed
};

// What the result module's set-up gives the table.
struct Result_Window_Sources {
  int filter;  // 1 system view, 2 extreme sets, 4 load cases, 8 result sets
  Pane_Object* system_view;
  Pane_Object* loadcase_window;
  Pane_Object* extreme_window;
  int set_count;
  Result_Set_Record* const* sets;
  // Writes a set's title (at most size - 1 characters).
  void (*set_title)(char* buffer, int size, int mask, const void* source);
};

// Copies the sources (null: all kinds, no descriptors, no sets).
void Set_Result_Window_Sources(const Result_Window_Sources* sources);
int Ergebnisfenster_Filter();

// The frame's current index, its result-window list control (-1 none) and
// whether the result pane is active; null fields use the table's own.
struct Result_Pane_Binding {
  int* current;
  int* list_control;
  int* pane_active;
};
void Bind_Result_Pane(const Result_Pane_Binding* binding);

// Rebuilds the table. Failing memory keeps the last capacity.
void Build_Ergebnisfenster_List();
// Fills the list control with the short texts; with the pane active
// switches it off for an empty table, else clamps the current index and
// switches it on.
void Show_Ergebnisfenster_List();

// The current entry (the index set to 0 first when it lies outside).
int Current_Ergebnisfenster_Index();
int Current_Ergebnisfenster_Kind();
void* Current_Ergebnisfenster_Object();
Pane_Object* Current_Ergebnisfenster_Window();

int Count_Ergebnisfenster();
// Fields of entry i; 0 (null) outside 0 .. count - 1.
int Ergebnisfenster_Index(int i);
int Ergebnisfenster_Kind(int i);
void* Ergebnisfenster_Object(int i);
Pane_Object* Ergebnisfenster_Window(int i);
// Entry i's long text ("?????" outside or without one) cut to size - 1;
// 1, or 0 without buffer or size.
int Ergebnisfenster_Text(char* buffer, int size, int i);
// The short text the list shows ("?????" outside or without one).
const char* Ergebnisfenster_Short_Text(int i);
