// The result sets of the result list and the views the result pane shows
// for every entry.
//
// After every calculation (and at start) Init_Result_Windows rebuilds the
// table of result sets: one per element (extreme set, load collective,
// verification, collective group, summary) of the verification run's
// result nodes, the elements that occur in both node families joined into
// one set, and up to four sets of the pile's axial and torsion check
// tables. It gives the table of result windows (bexalib/load_fenster.h)
// the sets, their labels and the view lists of the load cases and actions.
//
// A view list stacks diagrams of result values along the pile, bar
// diagrams of the support reactions, or a table. Its prepare callback shows
// a view when the options word has a bit outside the view's excluded mask
// (torsion views need "Berechnung mit Torsion"), the model holds the
// content the view needs, the screen's output selection has the view's key
// switched on, and the element's result flags have a bit of the view's
// mask. The lists of the result sets are assembled from shared pieces per
// kind and verification type on first use and kept for the process.
//
//   Init_Result_Windows, Add_Result_Node_Windows, Result_Window_Filter_Of,
//   Result_Set_Count, Result_Set_At, Count_Result_Node_Elements
//   Filter_Result_Views, Prepare_Result_Set_Views, Prepare_Loadcase_Views,
//   Prepare_Action_Views, Prepare_Default_Views, Result_View_Height,
//   Loadcase_View_List, Action_View_List, Empty_View_List,
//   Result_Group_List, Result_Group_Values, Result_Group_Filters
//   Init_Screen_Table_View, Screen_Table_View_Height, Draw_Screen_Table_View
#pragma once

#include <vector>

#include "outlist/resdesc.h"
#include "outlist/resrec.h"

struct ResultNode;

// Rebuilds the table of result sets and publishes it with the view lists.
void Init_Result_Windows();
// Callback over the result nodes; always 1.
int Add_Result_Node_Windows(ResultNode* node, void* user);
// 0xF8 when result sets are listed, else 0xF0: no construction entry, no
// actions, no load cases.
inline int Result_Window_Filter_Of(int set_count) { return set_count > 0 ? 0xF8 : 0xF0; }

int Result_Set_Count();
Result_Set_Record* Result_Set_At(int i);
// The sum of the element counts of all result nodes.
int Count_Result_Node_Elements();

// Visibility of the first n views by their filters; the element's result
// flags from the node (none: no flag test). 1 when any view is visible.
int Filter_Result_Views(ResultViewList* list, const ResultViewFilter* filters, int n, const ResultNode* node,
                        int element);
int Prepare_Result_Set_Views(Pane_Object* list, int scroll, const int rect[4]);
int Prepare_Loadcase_Views(Pane_Object* list, int scroll, const int rect[4]);
int Prepare_Action_Views(Pane_Object* list, int scroll, const int rect[4]);
int Prepare_Default_Views(Pane_Object* list, int scroll, const int rect[4]);
// 90 x display scale 4, at least 60.
int Result_View_Height(int offset, int key);

// The fixed lists.
ResultViewList* Loadcase_View_List();
ResultViewList* Action_View_List();
ResultViewList* Empty_View_List();

// The assembled list, values and filters of a kind (7, 11, 15, 21) and
// group; assembled on first use.
ResultViewList* Result_Group_List(int kind, Result_Group group);
const std::vector<ResultValueDescriptor>& Result_Group_Values(int kind, Result_Group group);
const std::vector<ResultViewFilter>& Result_Group_Filters(int kind, Result_Group group);

// The pile's check tables: which table (0 axial ultimate, 1 torsion
// ultimate, 2 axial serviceability, 3 head rotation serviceability).
int Init_Screen_Table_View(int table, Pane_Object* list);
int Screen_Table_View_Height(int table);
void Draw_Screen_Table_View(int table, int x0, int y0, int x1, int y1);
// The layout record handed to the table calls (flags, rectangle, 8 ints).
const int* Screen_Table_Record(int table);
