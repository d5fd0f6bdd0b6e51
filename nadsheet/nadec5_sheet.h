// The EN 1995 parameters of an annex in a view area: foldable sections laid
// over the picture strips of "NAD\EC5FelkaNads.bmp" (material factors,
// kmod, kdef, deflection limits, crack factor, torsion, serviceability,
// lateral-torsional buckling) and the chapter table of EN 1995-1-1, cut to
// the EN 1995 rule flags. The fields point into the set.
//
//   Fill_EC5_Sheet, Add_EC5_Sheet_Row, Draw_EC5_Picture, On_EC5_Kcr_Check
#pragma once

#include <cstdint>

struct EC5_Params;

inline constexpr const char* kEc5Pictures = "NAD\\EC5FelkaNads.bmp";

// Fills the area (fields active only when editable is not 0) and refreshes
// it; the result of View_Area_Refresh.
int Fill_EC5_Sheet(int area, EC5_Params* set, int editable);
// One row of the chapter table; y + height (a height of 1 counts as 2).
int Add_EC5_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font);
// Draw callback of a strip item: strip *data (1 to 9) at (left, top).
void Draw_EC5_Picture(int left, int top, int right, int bottom, void* data);
// The kcr box under 6.1.7: state 1 the German rule (2), 0 the factors (1).
void On_EC5_Kcr_Check(int32_t state);
