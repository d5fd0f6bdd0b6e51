// The profile manager's database: rolled profiles beside the fixed profile
// table, in the file "Vestrano.bin" of the DATA directory. It is used once
// switched on (Enable_Profile_Database, at program set-up) and only while the
// newer profile manager "Tilvorn" is installed in EXEC; the profile lookups
// of profil.h then answer from here alone.
//
// The file has fixed 200-byte records sorted by key name without regard to
// case: byte 0 bits 4..7 the type index (0..9: D U T L R K Z E F O), byte 1
// and 2 the lengths of key name and designation, byte 3 the series, byte 4
// four flag fields, 39 bytes of text (key name then designation), then 39
// little-endian floats D0..D38 (cm; D12 and D13 in mm in the file). A record
// that cannot be read whole is no record; text lengths beyond the 39 bytes
// are cut to them. Records once read stay in a list for the whole run.
//
//   Profil_DB_Record, Steel_Profil_Record
//   Enable_Profile_Database, Profile_Database_In_Use, Test_Profile_Manager_Present
//   Read_Profil_DB_Entry, Read_Profil_DB_Record, Get_Profil_DB_Record
//   Copy_DB_To_Steel_Record, Get_Steel_Profil_Values, Get_Profil_Shear_Areas
#pragma once

#include <cstdio>

inline constexpr int kProfilDbRecordSize = 200;
inline constexpr int kProfilDbTextSize = 39;
inline constexpr int kProfilDbValues = 39;

struct Profil_DB_Record {
  char* key;          // restored key name; null when empty
  char* designation;  // restored designation; null when empty
  int letter;         // type letter, 0 for none
  int series;
  int flag7, flag6, flags3to5, flags0to2;
  float values[kProfilDbValues];  // D0..D38 after the read's adjustments
  Profil_DB_Record* next;
};

// The steel library's profile record: type letter, name (at most 18
// characters), the profile table's values 0..26.
struct Steel_Profil_Record {
  char letter;
  char name[19];
  float values[27];
};

// Switches the database on (for the rest of the run) and with it the
// thin-walled analysis on real outlines.
void Enable_Profile_Database();
// 1 while the switch is on and the newer profile manager is installed
// (tested once per run), else 0.
int Profile_Database_In_Use();
// Tests for EXEC's "Tilvorn.exe" and keeps the answer: 1 present, 0 absent
// (also without EXEC).
int Test_Profile_Manager_Present();

// Reads the record at the file's position into record (texts owned by it).
// 1, or 0 (nothing kept) when the record cannot be read whole.
int Read_Profil_DB_Entry(FILE* file, Profil_DB_Record* record);
// Searches the database file for the name (key name, then designation, both
// without regard to case): a new record (free with Free_Profil_DB_Record),
// or null.
Profil_DB_Record* Read_Profil_DB_Record(const char* name);
void Free_Profil_DB_Record(Profil_DB_Record* record);
// The record of the name from the list, reading it from the file the first
// time; owned by the list. Null when the database lacks it.
Profil_DB_Record* Get_Profil_DB_Record(const char* name);
// Fills out from the database record of the name: 1, or 0 when there is none.
int Copy_DB_To_Steel_Record(const char* name, Steel_Profil_Record* out);
// The steel library's record of the name (one static record, overwritten by
// the next call): from the database while it is in use, else the first
// record of PROFIL whose name begins with the given one (at most 15
// characters, without regard to case). Null when there is none.
Steel_Profil_Record* Get_Steel_Profil_Values(const char* name);
// Web, flange and shear area of a database profile by its series: 1 for a
// known series, else 0; the outputs start at 0.
int Get_Profil_Shear_Areas(const Profil_DB_Record* record, double* web, double* flange, double* shear);
