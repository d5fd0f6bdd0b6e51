// The EN 1995 rules the timber sheet and chapter show (nine flags: the rule
// string of the display options, else by application number) and the
// output-list chapter of the active annex's EN 1995 parameters.
//
//   Set_EC5_Rule_Flags, EC5_Rule_Flag
//   Write_NAD_EC5_Oli   " Ausgewählte Nachweisparameter des nationalen Anhangs"
#pragma once

#include <cstdio>

inline constexpr int kEc5RuleFlags = 9;

void Set_EC5_Rule_Flags();
// Flag i as last computed (0 outside 0 to 8).
int EC5_Rule_Flag(int i);

// The chapter of the tables and blocks the flags show. Nothing for a null
// file.
void Write_NAD_EC5_Oli(FILE* file);
