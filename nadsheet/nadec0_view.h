// The EN 1990 load factors of an annex in a view area: number fields laid
// over pictures that carry the row and column labels, in two foldable
// halves "Faktoren für den Hochbau" and "Faktoren für den Brückenbau" (each
// when its rule is shown). The fields point into the set.
//
//   Build_EC0_Params_View
#pragma once

struct EC0_Params;

// Rebuilds the area from the set (fields active only when editable is not
// 0; the halves' titles always fold); the result of View_Area_Refresh.
int Build_EC0_Params_View(int area, EC0_Params* set, int editable);
