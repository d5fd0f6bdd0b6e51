// Rolled steel profiles by name ("IPE300", "HE300B", "R114.3X5",
// "MSH100X100X10.0"): their 35 values and their shape class.
//
// The values come from the profile table PROFIL in the DATA directory, a
// file of 160-byte records sorted by name (16 bytes name padded with
// blanks, 35 little-endian floats, 4 code characters whose fourth is the
// type letter), or, while the profile manager's database is in use, from
// that database alone (profildb.h), converted into the same 35 values. One
// cache entry answers a repeated lookup of the same name without a file.
// A name is searched up to its first blank; a table cut short or a record
// that cannot be read whole counts as not found (values 0, code "ERR").
//
// The registry of used profiles (Register_Profil ...) and the by-reference
// entry points serve callers that pass every argument by address.
//
// The profile manager's link is started through the names the dialogs
// use: Set_Profile_Default, Set_Profile_Filter, Run_Profile_Manager
// (profman.h holds the link itself).
//
//   Find_Profil, Search_Profil_File, Profil_Missing, Get_Profil_Form
//   Register_Profil, Get_Registered_Profil, Get_Registered_Profil_By_Id
//   Find_Profil_Ref, Register_Profil_Ref, Get_Registered_Profil_Ref,
//   Get_Registered_Profil_By_Id_Ref
//   Set_Profile_Default, Set_Profile_Filter, Run_Profile_Manager,
//   Profile_Default, Profile_Filter, Trim_Blanks_Both
#pragma once

#include <cstdio>
#include <string>

// Layout of the profile table.
inline constexpr int kProfilWerte = 35;
inline constexpr int kProfilRecordSize = 160;
inline constexpr int kProfilNameSize = 16;
inline constexpr int kProfilCodeOffset = 156;
// The table holds at most this many records; a longer file is read that far.
inline constexpr int kProfilMaxRecords = 2364;
// The result of a lookup answered by the profile manager's database.
inline constexpr int kProfilAusDatenbank = 65536;

// Indices of the values the program reads (cm, cm², cm³, cm⁴, cm⁶).
enum Profilwert {
  kProfilH = 0, kProfilB = 1, kProfilS = 2, kProfilT = 3, kProfilA = 4,
  kProfilIy = 9, kProfilIz = 10, kProfilI1 = 13, kProfilW1a = 14, kProfilW1b = 15,
  kProfilWply = 16, kProfilWpl1 = 17, kProfilI2 = 18, kProfilW2a = 19, kProfilW2b = 20,
  kProfilWplz = 21, kProfilWpl2 = 22, kProfilIt = 23, kProfilIw = 24, kProfilR1 = 25, kProfilR2 = 26,
};

// Shape classes of Get_Profil_Form.
enum Profil_Form {
  kFormUnbekannt = 0, kFormI = 1, kFormT = 2, kFormU = 3, kFormRechteckrohr = 4, kFormL = 5,
  kFormZ = 6, kFormRohr = 7, kFormFlach = 11, kFormRund = 12,
};

// The profile's values and its code ("ERR" when not found, "0" and three
// blanks from the database). Result: the record number in PROFIL (from 1),
// kProfilAusDatenbank, or 0 when not found (values 0, "ERR"). When DATA is
// unknown or PROFIL does not open the result is 0 and the outputs are left
// as they were.
int Find_Profil(const char* name, float values[kProfilWerte], char code[5]);
// The search of one open table of count records for name (cut at its first
// blank, in place): the record number, or 0 with values 0 and "ERR".
int Search_Profil_File(char* name, FILE* file, int count, float values[kProfilWerte], char code[5]);
// 1 when Search_Profil_File finds nothing, else 0.
int Profil_Missing(char* name, FILE* file, int count, float values[kProfilWerte], char code[5]);
// The shape class of the name (Profil_Form); 0 for null or unknown names.
int Get_Profil_Form(const char* name);

// The registry's id of the trimmed name (0x20001 for the first), adding
// the profile when it is found; 0 when it is not.
int Register_Profil(const char* name);
// The id of a registered name with up to count of its values (the rest of
// count set to 0) and its form, each when asked; 0 when not registered.
int Get_Registered_Profil(const char* name, float* values, int count, int* form);
// The same by id, with the name cut to size - 1 characters when asked.
int Get_Registered_Profil_By_Id(int id, char* name, int size, float* values, int count, int* form);

// By reference: names come as (text, length) and count at most 35
// characters; results go through the first argument. Find_Profil_Ref gives
// -1 while the profile database is not in use.
void Find_Profil_Ref(int* result, float values[kProfilWerte], const char* name, int name_length);
void Register_Profil_Ref(int* id, const char* name, int name_length);
void Get_Registered_Profil_Ref(int* id, float* values, const int* count, int* form, const char* name,
                               int name_length);
// The name comes back padded with blanks to name_length.
void Get_Registered_Profil_By_Id_Ref(int* id_out, const int* id_in, float* values, const int* count, int* form,
                                     char* name, int name_length);

// The names of the profile manager's link that the dialogs call.
// Default profile for the next start (blanks kept as "~"); null for none.
void Set_Profile_Default(const char* name);
// Filter for the next start; null for none.
void Set_Profile_Filter(const char* filter);
// Starts the profile manager (mode 1: transfer) and returns the chosen name
// (valid until the next start), or null.
const char* Run_Profile_Manager(int mode);
// What the next start would be given: the default ("" for none) and the
// filter (null for none).
std::string Profile_Default();
const char* Profile_Filter();

// Strips the trailing, then the leading blanks of the text in place.
// Returns 0 for a null or empty text, else 1.
int Trim_Blanks_Both(char* text);
