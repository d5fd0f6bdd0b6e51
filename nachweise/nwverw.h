// The verification management as far as the exchange of actions and
// verifications needs it, until its own model exists: it keeps the
// NACHWEISE-2003 block it is handed and gives it back unchanged, keeps the
// tables of actions, folders, load cases and imperfections the editor model
// publishes (tests look at them), carries the request, state and parameters
// of its sheet, and runs a sheet "Verwaltung der Nachweise" that the user
// only confirms or cancels.
//
//   Read_Nachweise_2003, Write_Nachweise_2003     the block kept as text
//   Update_Nachweis_Management                    does nothing yet
//   Count_Managed_Nachweise                       verifications in the block
//   Begin_/Add_Nw_Einwirkung(en), _Ordner, _Lastfaelle/_Lastfall,
//   _Imperfektionen/_Imperfektion, End_Nw_Einwirk_Tables, Nw_Einwirk_Tables
//   Pack_Nachweis_Params, Unpack_Nachweis_Params
//   Nw_Editor_Request, Default_Nw_Request, Write_Nw_Args_Block
//   Nw_State, Get_Nw_State, Write_Nw_State_Block
//   Set_/Get_Nw_Site_Altitude                     "über NN + 1000m"
//   Edit_Nachweise_Sheet, Add_Nw_Extra_Button
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// --- The block --------------------------------------------------------------

// Finds "NACHWEISE-2003" in file and keeps the block from its keyword line to
// the end of the file. The two other arguments are not used. 1, or 0 when
// there is no block (what was kept stays).
int Read_Nachweise_2003(void* unused, FILE* file, FILE* unused_too);
// Writes the kept block (without one, an empty block of version 5 with the
// site switch); 1 unless the file reports an error, 0 for a NULL file.
int Write_Nachweise_2003(FILE* file);
// Brings the verifications up to date after a read; nothing to do yet.
void Update_Nachweis_Management();
// The number of verifications in the kept block; 0 when none is kept.
int Count_Managed_Nachweise();

// --- Tables of the actions --------------------------------------------------

struct Nw_Tab_Einwirkung {
  int number;
  void* action;
  int class_code;  // 1..5, 99 accidental, 100 earthquake
  int subclass;    // subclass - 1
  int ec2;
  int kled;
  int kled_auto;
  std::string label;  // "%d: %s", at most 30 characters
};
struct Nw_Tab_Ordner {
  void* folder;
  int action;  // position in the action table, -1 none
  int parent;  // position in the folder table, -1 none
  int kind;    // 0, 1, or 101 + subtype
  int own;     // own position
  int alt_number;  // 1, 2, ... for folders that act as alternative groups, else 0
  int parent_entry;  // the parent's index after End_Nw_Einwirk_Tables, -1 none
  std::string label;  // the name, at most 31 characters
};
struct Nw_Tab_Lastfall {
  int number;
  void* load_case;
  int action;
  int group;  // 0, the alternative group, or -k: the folder at own position k - 1
};
struct Nw_Tab_Imperfektion {
  int number;
  void* imperfection;
  std::string label;  // "%d: %s" with minus the number
};
struct Nw_Einwirk_Tabellen {
  std::vector<Nw_Tab_Einwirkung> actions;
  int action_capacity = 0;
  int variable_actions = 0;  // entries with a class code above 1
  std::vector<Nw_Tab_Ordner> folders;
  int folder_capacity = 0;
  std::vector<Nw_Tab_Lastfall> load_cases;
  int load_case_capacity = 0;
  std::vector<Nw_Tab_Imperfektion> imperfections;
  int imperfection_capacity = 0;
  int finished = 0;
};

// Each Begin empties its table and takes the count; Adds beyond the count
// are ignored, as are action or folder positions outside the tables. 1 when
// the entry was taken, else 0.
int Begin_Nw_Einwirkungen(int count);
int Add_Nw_Einwirkung(int number, void* action, const char* name, int class_code, int subclass, int ec2, int kled,
                      int kled_auto);
int Begin_Nw_Ordner(int count);
int Add_Nw_Ordner(void* folder, const char* name, int action, int parent, int kind, int own);
int Begin_Nw_Lastfaelle(int count);
int Add_Nw_Lastfall(int number, void* load_case, int action, int group);
int Begin_Nw_Imperfektionen(int count);
int Add_Nw_Imperfektion(int number, void* imperfection, const char* name);
// Links each folder to its parent entry and numbers the folders of kind 1
// (alternative) 1, 2, 3 ...; 1.
int End_Nw_Einwirk_Tables();
// The tables as they stand (for tests).
const Nw_Einwirk_Tabellen* Nw_Einwirk_Tables();

// --- Parameters -------------------------------------------------------------

// The verification's integers in the order of its definition's parameters.
// Without definitions every integer keeps its place: n = min(count, size).
int Pack_Nachweis_Params(int kind, const int* ints, int count, int* out, int size);
// The inverse: integer i receives value i (i < min(n, count)).
void Unpack_Nachweis_Params(int n, int kind, const int* values, int* ints, int count);

// --- Request, state -----------------------------------------------------------

// The request of the management sheet: flags, the numbers of the
// verification, extreme set, load collective and group to select (-1 none),
// four values carried along, and a filter on the verification kind.
struct Nw_Editor_Request {
  int flags;
  int ids[4];
  int reserved[4];
  int (*kind_available)(int kind);
};
// Flags 0, every number -1, no filter.
Nw_Editor_Request Default_Nw_Request();
// "\nNACHWEISE-ARGS 0\n", flags, the four numbers, the four reserved values;
// 1 unless the file reports an error, 0 for a NULL file.
int Write_Nw_Args_Block(FILE* file, const Nw_Editor_Request* request);

struct Nw_State {
  int flags;
  int limits[4];
  int comment_editor;
  int defaults[5];
  int auto_generation;
  char def_file[260];
  char val_file[260];
  int extreme_rules;
  char help_key[50];
  int limit;
  char program_name[50];
};
// Fills the record from the management's switches; 0 for NULL, else 1.
int Get_Nw_State(Nw_State* state);
// The block "NACHWEISE-STATE"; 1 unless the file reports an error, 0 for a
// NULL file or record.
int Write_Nw_State_Block(FILE* file, const Nw_State* state);

// The site switch of the general settings: 1 above 1000 m.
void Set_Nw_Site_Altitude(int above_1000);
int Get_Nw_Site_Altitude();

// --- The sheet ---------------------------------------------------------------

// Button ids that end the sheet.
inline constexpr int kNwSheetCancel = 10;
inline constexpr int kNwSheetConfirm = 12;

// Runs the sheet "Verwaltung der Nachweise" until the user ends it with
// "Ende Nachweise" (1) or cancels it (0). The request's selection stays.
int Edit_Nachweise_Sheet(Nw_Editor_Request* request);
// A further button of the sheet (at most 4; later calls are ignored).
void Add_Nw_Extra_Button(const char* picture, const char* text, void (*action)());
// The number of extra buttons added.
int Count_Nw_Extra_Buttons();
