// Partial safety factors of DIN 1054:2005-01.
//
// For the edition of 2005 the pile uses partial factors on actions (Table 2
// with the corrigenda 1 to 4) and on resistances (Table 3), each for the
// three load cases LF 1, LF 2 and LF 3. The record is part of the pile's
// calculation parameters and stored as a nested structure of the block
// "PFH_PARAM". Its section switches decide which groups of rows the pages
// and reports show: GZ 1A, GZ 1B, GZ 1C and GZ 2, the pile and the anchor
// resistances. A factor of 0 or less in a document is a read error.
//
//   Teilsicherheiten_DIN1054_2005        the record
//   Init_/Copy_Teilsicherheiten_DIN1054_2005
//   Read_/Write_Teilsicherheiten_DIN1054_2005   the nested structure
//   Standard_Einwirkung_/Standard_Widerstand_/Standard_SLS_DIN1054_2005
//   Is_Standard_Einwirkung_/Is_Standard_Widerstand_DIN1054_2005
//   Restore_Einwirkung_/Restore_Widerstand_DIN1054_2005  the restore buttons
//   Print_Einwirkung_/Print_Widerstand_DIN1054_2005      the reports
#pragma once

#include <cstdio>

inline constexpr int kDin2005ActionRows = 11;
inline constexpr int kDin2005ResistanceRows = 12;
inline constexpr int kDin2005LoadCases = 3;  // LF 1, LF 2, LF 3

// Bits of Sektionsschalter.
inline constexpr int kDin2005Gz1A = 0x1;
inline constexpr int kDin2005Gz1B = 0x2;
inline constexpr int kDin2005Gz1C = 0x4;
inline constexpr int kDin2005Gz2 = 0x8;
inline constexpr int kDin2005NoPiles = 0x200;    // hides the pile resistances
inline constexpr int kDin2005NoAnchors = 0x400;  // hides the anchor resistances
// The switches of the pile's parameters: GZ 1B and GZ 2, no anchors.
inline constexpr int kDin2005PileFlags = 0x40A;

inline constexpr double kDin2005StructureVersion = 1.3;

struct Teilsicherheiten_DIN1054_2005 {
  double actions[kDin2005ActionRows][kDin2005LoadCases];
  double sls[2];  // γ G and γ Q of GZ 2
  double resistances[kDin2005ResistanceRows][kDin2005LoadCases];
  int Sektionsschalter;
};

// Sets the 11 action rows and the GZ 2 pair to their standard values when
// with_actions is not 0, the 12 resistance rows when with_resistances is not
// 0; always sets Sektionsschalter to flags.
void Init_Teilsicherheiten_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record, int with_actions,
                                        int with_resistances, int flags);
// Copies all rows, the GZ 2 pair and Sektionsschalter.
void Copy_Teilsicherheiten_DIN1054_2005(Teilsicherheiten_DIN1054_2005* dst,
                                        const Teilsicherheiten_DIN1054_2005* src);

// Reads the nested structure (versions up to 1.3) from the typed data file
// being read: action rows 3 and 4 missing before 1.2 take the standard
// values, row 7 missing before 1.1 takes 1.0; Sektionsschalter is not
// stored. 0 on success; 1 when a field cannot be read or a factor is not
// above 0; Begin_Read_Structure's result for a newer structure.
int Read_Teilsicherheiten_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record);
// Writes the nested structure (version 1.3). 0 on success, 1 on a write
// error.
int Write_Teilsicherheiten_DIN1054_2005(const Teilsicherheiten_DIN1054_2005* record);

// Standard value of action row 0..10 or resistance row 0..11 for load case
// 0..2; of the GZ 2 factor of permanent (0) or variable (1) actions. 0
// outside the tables.
double Standard_Einwirkung_DIN1054_2005(int row, int load_case);
double Standard_Widerstand_DIN1054_2005(int row, int load_case);
double Standard_SLS_DIN1054_2005(int which);

// 1 when every action factor (the GZ 2 pair included) equals its standard
// value at two decimals, shown or not; else 0.
int Is_Standard_Einwirkung_DIN1054_2005(const Teilsicherheiten_DIN1054_2005* record);
// The same for every resistance factor.
int Is_Standard_Widerstand_DIN1054_2005(const Teilsicherheiten_DIN1054_2005* record);

// The restore buttons of the two pages: the action rows and the GZ 2 pair,
// or the resistance rows, back to their standard values.
void Restore_Einwirkung_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record);
void Restore_Widerstand_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record);

// The reports of the pile's result list: a heading at level, then either
// the sentence that the factors are those of the standard or a table of the
// shown groups with every differing value in bold.
void Print_Einwirkung_DIN1054_2005(FILE* file, int level, const Teilsicherheiten_DIN1054_2005* record);
void Print_Widerstand_DIN1054_2005(FILE* file, int level, const Teilsicherheiten_DIN1054_2005* record);
