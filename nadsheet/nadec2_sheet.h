// The EN 1992 parameters of an annex in a view area: three foldable
// sections (EN 1992-1-1, -1-2 fire, -2 bridges), each a table of the clauses
// with chapter, parameter, explanation and the fields bound to the set. The
// rows are those of the EN 1992 rule flags. The owner of the area fills it
// again after every edit or fold.
//
//   Fill_EC2_Sheet, Add_EC2_Sheet_Row
#pragma once

struct EC2_Params;

// Fills the area from the set (fields active only when editable is not 0)
// and refreshes it; the result of View_Area_Refresh. Under the German
// variant the fire factors k of 6.4.2.1(3) and k_m of 6.4.2.2(2) become 1.
int Fill_EC2_Sheet(int area, EC2_Params* set, int editable);
// One table row: the background frames (for a height not 0) and the three
// texts (empty ones left out). Returns y + height.
int Add_EC2_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font);
