// The 3D result file's value provider and table writer of the calculation
// run. So far a least form: no stored result matrices are offered (every
// value "none", status 8) and the writer writes no table, so that the file
// is a valid empty list.
//
//   Get_3D_Result_Value, Write_3D_Result_Tables
#pragma once

#include <cstdio>

long double Get_3D_Result_Value(int row, int load_case, int* state, int component);
// 1 for an open file (nothing written), 0 for none.
int Write_3D_Result_Tables(FILE* file, int user);
