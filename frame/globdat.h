// The chapter "globale Daten" of the input document: block version, the two
// mode switches, the design standard, the pile's typed blocks, the national
// annex, the design-option flag, the iteration settings of the column
// verification, the block of the result tables, and the frame's calculation
// settings (exchange mode, orientation, option bits, iteration limits,
// division, reserve). Written always as version 17; read from every version
// 0 to 17, older versions leaving the later fields at their defaults.
//
//   kGlobalDataVersion, Write_Global_Data, Read_Global_Data
#pragma once

#include <cstdio>

inline constexpr int kGlobalDataVersion = 17;

// 0, or 1 on a failed line or a failed owner block.
int Write_Global_Data(FILE* f);
// 0, or 1 on a missing field, a failed owner block or a chapter newer than
// version 17 (refused with "Alte Programmversion -> kann Daten nicht lesen!").
int Read_Global_Data(FILE* f);
