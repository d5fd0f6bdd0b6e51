// The verification management's part of the output list: the explanation
// of the combination symbols and of the national annex, then per active
// verification its heading, type, comment, options graphic, extreme rules,
// load collectives, generation rules (with their collectives generated) and
// objects.
//
//   Write_Nachweise_Report
#pragma once

#include <cstdio>

// Nothing without verifications, or when the options, rules and objects
// switches are all off.
void Write_Nachweise_Report(FILE* file);
