// The EN 1993 rules the steel sheet and chapter show (ten flags: the rule
// string of the display options, else a table by application number) and
// the output-list chapter of the active annex's EN 1993 parameters.
//
//   Set_EC3_Rule_Flags, EC3_Rule_Flag
//   Write_NAD_EC3_Oli   " Ausgewählte Bemessungsparameter des nationalen Anhangs"
//   Write_EC3_1_Oli, Write_EC3_1_8_Oli, Write_EC3_1_5_Oli, Write_EC3_1_9_Oli,
//   Write_EC3_6_Oli     its tables
#pragma once

#include <cstdio>

inline constexpr int kEc3RuleFlags = 10;

void Set_EC3_Rule_Flags();
// Flag i as last computed (0 outside 0 to 9).
int EC3_Rule_Flag(int i);

// The chapter head and the five tables; 0.
int Write_NAD_EC3_Oli(FILE* file);
// EN 1993-1-1 (always, its head also without rows) and EN 1993-1-2 (flag 9).
void Write_EC3_1_Oli(FILE* file);
// EN 1993-1-8 (flags 0 and 3), -1-5 (6), -1-9 (7), -6 (8).
void Write_EC3_1_8_Oli(FILE* file);
void Write_EC3_1_5_Oli(FILE* file);
void Write_EC3_1_9_Oli(FILE* file);
void Write_EC3_6_Oli(FILE* file);
