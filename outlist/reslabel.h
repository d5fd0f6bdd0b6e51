// The long label of a result set from its origin: the verification it
// belongs to, then its own kind, number and name, each part switched by a
// flag bit. The result list shows it as the entry's long text.
//
//   Label_Result_Set_Origin, kLabel* flags
#pragma once

#include "outlist/resrec.h"

inline constexpr int kLabelVerificationNumber = 0x01;  // "Nachweis %d"
inline constexpr int kLabelVerificationName = 0x02;    // ": %s"
inline constexpr int kLabelOwnNumber = 0x10;           // "Lastfall %d", "Extremierung %d", ...
inline constexpr int kLabelOwnName = 0x20;             // ": %s"; the summaries' fixed texts

// Writes the label into text (at most length - 1 characters, terminated);
// 1 when a label was written, else 0.
int Label_Result_Set_Origin(char* text, int length, int flags, const ResultSetOrigin* origin);
