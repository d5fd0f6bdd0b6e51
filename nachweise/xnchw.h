// Module switches of the verification management and the limits of the
// load-collective generation: the settings the program hands the
// management at start and the management reads when it offers its general
// settings, writes its factor file, warns about too many load collectives
// or generates load collectives.
//
//   Set_Xnchw_Flags, Get_Xnchw_Flags           sections of the general settings
//   Set_Nachweis_Def_Datei, Set_Nachweis_Val_Datei,
//   Nachweis_Def_Datei, Nachweis_Val_Datei      names of the two data files
//   Set_Xnchw_Extr_Ausgeben, Set_Xnchw_Auto_Generierung,
//   Set_Xnchw_Lkom_Limit, Xnchw_Switches       the other switches
//   Set_Lkom_Limits, Get_Lkom_Limits           limits of the generation
//   Count_Nachweise_Of_Kind                    active verifications of a kind
#pragma once

inline constexpr int kXnchwFileNameSize = 33;     // 32 characters
inline constexpr int kXnchwHelpKeySize = 50;      // 49 characters
inline constexpr int kXnchwProgramNameSize = 44;  // 43 characters

struct Xnchw_Switches {
  int flags = 31;  // 0x1 altitude, 0x2 DIN 18800, 0x4 DIN 1045-1, 0x8 DIN 1055-100,
                   // 0x10 timber, 0x20 Eurocode automatic extreme rules
  char def_file[kXnchwFileNameSize] = "nachweis.def";
  char val_file[kXnchwFileNameSize] = "nachweis.val";
  char help_key[kXnchwHelpKeySize] = "XNCHW_GLOBAL";
  int extr_ausgeben = 1;
  int auto_generierung = 0;
  int lkom_limit = -1;  // negative: no limit
  char program_name[kXnchwProgramNameSize] = "";
};

// The switches as they stand (initial values above).
const Xnchw_Switches* Xnchw_Switches_State();

// Sets the flags word (0 disables the general settings sheet).
void Set_Xnchw_Flags(int flags);
int Get_Xnchw_Flags();
// Copy at most 32 characters of the text into the file name; NULL restores
// "nachweis.def" / "nachweis.val".
void Set_Nachweis_Def_Datei(const char* name);
void Set_Nachweis_Val_Datei(const char* name);
const char* Nachweis_Def_Datei();
const char* Nachweis_Val_Datei();
void Set_Xnchw_Extr_Ausgeben(int on);
// The help key of the general settings sheet (at most 49 characters).
void Set_Xnchw_Help_Key(const char* key);
void Set_Xnchw_Auto_Generierung(int on);
// The largest number of load collectives the program accepts (negative: no
// limit) and the program's name for the warning (at most 43 characters).
void Set_Xnchw_Lkom_Limit(int limit, const char* program_name);

// The four limits of the generation: search as given, middle at most
// search, immediate at most middle, save raised to immediate when it is
// positive and smaller. Initially 3000, 3000, 2000, 100.
void Set_Lkom_Limits(int save, int search, int middle, int immediate);
// The four limits in the order of Set_Lkom_Limits; a NULL pointer skips one.
void Get_Lkom_Limits(int* save, int* search, int* middle, int* immediate);

// Number of active verifications (bit 0 of their switch word) of the
// management's model whose type is `kennung`.
int Count_Nachweise_Of_Kind(int kennung);
