// Imports of internal forces into the pile's load cases (state in
// importopt.h): support reactions of another component, picked in the
// section-force selection tool and converted by the six rules
// (forceimport); sets from a text file (forcetext); and the dialog that
// assigns the imported sets to the caller's targets (forceassign).
//
//   Import_Forces_From_Component, Forces_Component_Mask,
//   Convert_BeamCut_Record
//   Import_Forces_From_Text_File, Open_Forces_Import_File,
//   Read_Forces_Text_File, Browse_Forces_Import_File
//   Assign_Imported_Forces, Get_Imported_Forces
#pragma once

#include <cstdio>

// Mask bits of the selection tool.
inline constexpr int kForcesMaskLoadCases = 0x8000;
inline constexpr int kForcesMaskCollectives = 0x1000;

// The sets from another component: the rule dialog and the component
// selection while none is remembered, then the selection tool. The number
// of sets; 0 when cancelled, nothing chosen or nothing delivered.
int Import_Forces_From_Component(int collectives, int selector);
// The tool's mask for the current kind, value count and rules.
int Forces_Component_Mask();
// Row of the current import from the tool's values of the requested
// reactions (in the order APr, APs, APt, AMr, AMs, AMt, requested only).
void Convert_BeamCut_Record(const float* values, double* row);

// The sets from a text file: the number read, 0 when it holds none or
// breaks the format, -1 when cancelled or the file cannot be opened.
int Import_Forces_From_Text_File(int collectives, int selector, int name_length);
// The file dialog; the opened file or null.
FILE* Open_Forces_Import_File();
// Reads the sets of the current import's kind; their number (0 on a
// format error, after the error message).
int Read_Forces_Text_File(FILE* f, int value_count, int name_length);
// The desktop's file selection; 1 when a file was chosen (it becomes the
// import file name).
int Browse_Forces_Import_File();

// The assignment dialog for target_count names, name_stride bytes apart; not
// 0 when confirmed, 0 when cancelled or nothing was imported.
int Assign_Imported_Forces(int target_count, const char* target_names, int name_stride);
// The first set assigned to target: its values, design situation (load
// collectives) and designation (name length bytes, ended) into the outputs
// given; 1, or 0 when no set is assigned to it.
int Get_Imported_Forces(int target, double* values, int* situation, char* designation);
