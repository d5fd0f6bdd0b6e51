// The EN 1993 parameters of an annex in a view area: foldable sections of
// EN 1993-1-1 and -1-2 (partial factors, lateral-torsional buckling, fire)
// and of EN 1993-1-8, -1-5, -1-9 and -6, cut to the EN 1993 rule flags.
// The fields point into the set; the owner fills again after every edit
// or fold.
//
//   Fill_EC3_Sheet, Fill_EC3_1_Sheet, Fill_EC3_8_Sheet
//   Add_EC3_1_Sheet_Row, Add_EC3_8_Sheet_Row
#pragma once

struct EC3_Params;
struct EC3_1_Params;
struct EC3_8_Params;

// Clears the area, adds both groups of sections from y 20 and refreshes it;
// the result of View_Area_Refresh.
int Fill_EC3_Sheet(int area, EC3_Params* set, int editable);
// The sections from *y on; *y comes back below the last.
void Fill_EC3_1_Sheet(int area, int* y, EC3_1_Params* set, int editable);
void Fill_EC3_8_Sheet(int area, int* y, EC3_8_Params* set, int editable);
// One table row (a height of 1 counts as 2); returns y + height.
int Add_EC3_1_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font);
int Add_EC3_8_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font);
