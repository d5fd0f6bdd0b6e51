// Version text of a program folder in the desktop's program directory.
//
// Each program folder below EXEC holds a file VERSION: its first line is the
// version text; a later line holding "<" followed by two characters patches
// the last two characters of the version (the last such "<" wins). Version
// lines of the output list and the exchange blocks print it.
//
//   Read_Program_Version   the version text of a folder, NULL when none
//   Install_Program_Version_Reader   lets the output-list writer use it
#pragma once

// The version text of "%EXEC%\\folder\\VERSION" (at most 255 characters);
// NULL when EXEC is unset, the file cannot be opened or holds no line. The
// text lives in a buffer that the next call overwrites.
const char* Read_Program_Version(const char* folder);

// Hands Read_Program_Version to the output-list writer's version lines
// (called at program set-up).
void Install_Program_Version_Reader();
