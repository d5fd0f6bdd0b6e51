// Which EN 1992 rules the parameter sheet and the output-list chapter show:
// 33 flags, the positions of the EN 1992 rule string of the display options,
// else a table by application number. Recomputed before every use.
//
//   Set_EC2_Rule_Flags, EC2_Rule_Flag
#pragma once

inline constexpr int kEc2RuleFlags = 33;

// Rule positions the callers name.
inline constexpr int kEc2RuleFire = 27;       // the section EN 1992-1-2
inline constexpr int kEc2RuleBuildings = 30;  // the building forms of EN 1992-1-1
inline constexpr int kEc2RuleBridges = 31;    // the section EN 1992-2

void Set_EC2_Rule_Flags();
// Flag k as last computed (0 outside 0 to 32).
int EC2_Rule_Flag(int k);
