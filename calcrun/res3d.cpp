/*
 * Two plain adapters: one hands its arguments on to resultValue, the other prints the result
 * pages.
 */
#include "calcrun/res3d.h"

#include "calcrun/resgraph.h"
#include "resview/resprint.h"

long double Get_3D_Result_Value(int set, int index, int* state, int component) {
  return resultValue(set, index, state, component);
}

int Write_3D_Result_Tables(FILE* file, int) { return Print_Result_Pages(file); }
