// The 3D result file's value provider and table writer of the calculation
// run: the result view asks its values of the result set being printed
// (resultValue of the result pages), and the writer prints the result pages
// of every stored result node into the file.
//
//   Get_3D_Result_Value, Write_3D_Result_Tables
#pragma once

#include <cstdio>

// (set, index, state, component): the value of the result set being printed.
long double Get_3D_Result_Value(int row, int load_case, int* state, int component);
// The result pages of the stored result nodes; 1, or 0 for no file.
int Write_3D_Result_Tables(FILE* file, int user);
