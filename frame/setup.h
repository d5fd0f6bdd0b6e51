// Program set-up: after the directories are known and before the input
// document is read, the frame's own start values and the settings of the
// libraries it shares with the maker's other component programs.
//
//   Setup_Program, Nachweis_Default_Name
#pragma once

#include <string>

// Runs once per process. 0.
int Setup_Program();
// "nach%4d" of the desktop's application number, blanks as "0", followed by
// the suffix (".inp", ".ini", ".def").
std::string Nachweis_Default_Name(const char* suffix);
