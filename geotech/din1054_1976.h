// Global safety factors of DIN 1054:1976-11.
//
// For the edition of 1976 the geotechnical checks use global safety factors
// η for the load cases LF 1, LF 2 and LF 3: bearing capacity (three ways),
// sliding, uplift and four kinds of piles. The record is part of the pile's
// calculation parameters and stored as a nested structure of the block
// "PFH_PARAM". A factor of 0 or less in a document is a read error.
//
//   Sicherheiten_DIN1054_1976                 the record
//   Init_/Copy_Sicherheiten_DIN1054_1976
//   Read_/Write_Sicherheiten_DIN1054_1976     the nested structure
//   Standard_Sicherheit_DIN1054_1976          standard value of one cell
//   Is_Standard_Sicherheiten_DIN1054_1976
//   Print_Sicherheiten_DIN1054_1976           the report
#pragma once

#include <cstdio>

inline constexpr int kDin1976Rows = 9;
inline constexpr int kDin1976LoadCases = 3;
inline constexpr double kDin1976StructureVersion = 1.0;

struct Sicherheiten_DIN1054_1976 {
  double factors[kDin1976Rows][kDin1976LoadCases];
};

// Sets all 27 factors to their standard values.
void Init_Sicherheiten_DIN1054_1976(Sicherheiten_DIN1054_1976* record);
// Copies the 27 factors.
void Copy_Sicherheiten_DIN1054_1976(Sicherheiten_DIN1054_1976* dst, const Sicherheiten_DIN1054_1976* src);

// Reads the nested structure (version 1.0) from the typed data file being
// read. 0 on success; 1 when a field cannot be read or a factor is not
// above 0; Begin_Read_Structure's result for a newer structure.
int Read_Sicherheiten_DIN1054_1976(Sicherheiten_DIN1054_1976* record);
// Writes the nested structure. 0 on success, 1 on a write error.
int Write_Sicherheiten_DIN1054_1976(const Sicherheiten_DIN1054_1976* record);

// Standard value of row 0..8 for load case 0..2; 0 outside the table.
double Standard_Sicherheit_DIN1054_1976(int row, int load_case);
// 1 when each factor equals its standard value at two decimals, else 0.
int Is_Standard_Sicherheiten_DIN1054_1976(const Sicherheiten_DIN1054_1976* record);

// The report: nothing when every factor is standard; else a heading at
// level and a table of the nine rows with every differing value in bold.
void Print_Sicherheiten_DIN1054_1976(FILE* file, int level, const Sicherheiten_DIN1054_1976* record);
