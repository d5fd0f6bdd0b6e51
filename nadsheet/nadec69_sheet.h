// The masonry (EN 1996) and aluminium (EN 1999) parameters of an annex in a
// view area, cut to the rules the application uses. The fields point into
// the set.
//
//   Fill_EC6_Sheet, Add_EC6_Sheet_Row
//   Fill_EC9_Sheet, Add_EC9_Sheet_Row
#pragma once

struct EC6_Params;
struct EC9_Params;

// Both fill the area from the set (fields active only when editable is not
// 0) and return the result of View_Area_Refresh.
int Fill_EC6_Sheet(int area, EC6_Params* set, int editable);
int Fill_EC9_Sheet(int area, EC9_Params* set, int editable);
// One table row: the frames for a height not 0 and the texts; y + height.
int Add_EC6_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font);
int Add_EC9_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font);
