// Settings of the editors of actions: the display norm (the design-code
// family under which actions are presented), the imperfection kinds that
// may be created, which objects carry user comments, whether the EC2 flag
// and the load-duration fields are offered, the sheet's help key, a limit
// on load cases with the program name for its warning, and the import
// operation. The block EINWIRK-STATE carries them, with the offers of the
// load-structuring assistant, to an editor run as a program of its own.
//
// Block "EINWIRK-STATE" (no leading blanks):
//   "\nEINWIRK-STATE 0\n", display norm and imperfection kinds, selected
//   scheme and n, n switch lines, the four comment flags, EC2 option, KLED
//   option, «help key», load-case limit, «program name».
//
//   Code_View, Set_Code_View                     the display norm
//   Set_Einwirk_Display, Einwirk_Imperfection_Kinds
//   Set_Einwirk_Comment_Flags, Set_Einwirk_Help_Key, Set_Lastfall_Limit,
//   Set_Einwirk_Import_Hook, Set_EC2_Option, Set_KLED_Option, Einwirk_Settings
//   Set_/Get_Lastschema_Offers                   the assistant's offers
//   Einwirk_Global_State, Get_/Set_Einwirk_Global,
//   Write_/Read_Einwirk_State_Block
#pragma once

#include <cstdio>

inline constexpr int kEinwKeySize = 50;  // help key and program name, 49 characters
inline constexpr int kLastschemaSwitches = 20;
inline constexpr int kLastschemaOffered = 10;

struct Einwirk_Settings {
  int code_view = 0;
  int imperfection_kinds = 3;  // bit 0 "manuell", bit 1 "Eigenwert"
  int comments[4] = {0, 0, 0, 0};  // actions, folders, load cases, imperfections
  int ec2 = 0;
  int kled = 0;
  char help_key[kEinwKeySize] = "XEINW_GLOBAL";
  int limit = -1;  // -1: no limit
  char program_name[kEinwKeySize] = "";
  void (*import_hook)() = nullptr;
};

// The settings as they stand.
const Einwirk_Settings* Einwirk_Settings_State();
int Code_View();
void Set_Code_View(int view);
// Sets the display norm and the imperfection kinds; returns the kinds.
int Set_Einwirk_Display(int code_view, int imperfection_kinds);
void Set_Einwirk_Comment_Flags(int actions, int folders, int load_cases, int imperfections);
// Copies at most 49 characters; NULL changes nothing and returns NULL.
const char* Set_Einwirk_Help_Key(const char* key);
// The limit (-1 none) and the program name (at most 43 characters).
void Set_Lastfall_Limit(int limit, const char* program_name);
void Set_Einwirk_Import_Hook(void (*hook)());
void Set_EC2_Option(int on);
void Set_KLED_Option(int on);

// The offers of the load-structuring assistant (lastschema.cpp): Set takes
// the offered flags of the schemes below min(count, 10) and, for a selected
// scheme below that bound, makes the selection the position of the last
// offered scheme up to it (-1 for none); a count of 0 or less changes
// nothing. Get writes min(max, 10) flags, the count 10 and the scheme
// number that Set maps back to the same selection (0 when none).
void Set_Lastschema_Offers(const int* flags, int selected, int count);
void Get_Lastschema_Offers(int* flags, int* selected, int* count, int max);

struct Einwirk_Global_State {
  int code_view;
  int imperfection_kinds;
  int n;  // valid switches
  int selected;
  int switches[kLastschemaSwitches];
  int comments[4];
  int ec2;
  int kled;
  char help_key[kEinwKeySize];
  int limit;
  char program_name[kEinwKeySize];
};

// 0 for NULL, else 1.
int Get_Einwirk_Global(Einwirk_Global_State* state);
int Set_Einwirk_Global(const Einwirk_Global_State* state);
// 1 unless the file reports an error; 0 for a NULL file or record.
int Write_Einwirk_State_Block(FILE* file, const Einwirk_Global_State* state);
// Finds the block from the start of the file and reads it; switches beyond
// 20 are read and dropped. 0 when the keyword or a number is missing.
int Read_Einwirk_State_Block(FILE* file, Einwirk_Global_State* state);
