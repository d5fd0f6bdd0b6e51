// The store of load schemes: the user's stored structures of actions,
// folders, load cases and imperfections, one file for all components in
// the desktop's directory "ZAVI" ("\Einwirk.def"), so that a scheme made
// for one component loads into another. An entry is a header line
// "\n#%d %d «%s»\n" (entry number, block version 7, name) followed by the
// body of an EINWIRK-2003 block. Every change is written completely into
// "\Einwirk.de#", checked, and then renamed over the store in one step; a
// failed write leaves the store as it was and says so.
//
//   Import_Export_Einwirk_Defs        the sheet "Import / Export"
//   Read_Einwirk_Store_Index           the index (at most 33 entries)
//   Einwirk_Store_Entry, Einwirk_Store_Index
//   Save_Einwirk_Scheme, Load_Einwirk_Scheme, Rename_Einwirk_Scheme,
//   Delete_Einwirk_Scheme              the four actions of the sheet
#pragma once

inline constexpr int kEinwStoreListed = 33;

struct Einwirk_Store_Entry {
  int number = 0;
  int version = 1;
  long offset = 0;  // just behind the "#"
  char name[32] = "";
};

// Reads the index of the store; the number of entries listed (0 without
// "ZAVI" or without the file).
int Read_Einwirk_Store_Index();
// The entries read last.
const Einwirk_Store_Entry* Einwirk_Store_Index(int* count);
// Appends the model under the name; 1 when the store was replaced, 0 with
// the box "Die Lastschemata konnten nicht gespeichert werden." (nothing
// changed) or without "ZAVI".
int Save_Einwirk_Scheme(const char* name);
// Replaces the model by the entry at the index position; removes the
// imperfections whose kind the settings don't allow. 1 when read; an entry
// that does not read whole is a read error with the store and the line in a
// box, and the model stays as it was (0).
int Load_Einwirk_Scheme(int entry);
// Gives the entry a new name (a name of blanks only changes nothing).
int Rename_Einwirk_Scheme(int entry, const char* name);
// Removes the entry from the store.
int Delete_Einwirk_Scheme(int entry);
// The sheet.
void Import_Export_Einwirk_Defs();
