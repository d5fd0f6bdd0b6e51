// The diagrams of the result pane's views: result values of the entry
// selected in the result list as curves along the pile (through the curve
// plot of bexalib/bexaplot.h), and the support reactions as bar diagrams.
//
// The span of a value diagram is widened evenly to the largest span of any
// value of its range group, so that related diagrams (both moments, both
// deflections, minimum and maximum) share one scale.
//
// Reaction diagrams: one record per component 7..13 (three forces, three
// moments, the warping moment), shared by every view of that component;
// the height callback fills and lays it out from the node of its source,
// the draw callback adds title and unit and draws it.
//
//   Fit_Result_Range, Draw_Result_Value, Draw_Result_Envelope, Draw_Result_Envelope_Titled,
//   Draw_Loadcase_Value, Draw_Action_Envelope, Current_Result_Set_Origin
//   Reaction_Source, Reaction_Record, Get_Bar_Value, Get_Bar_Value_Pair,
//   Layout_Reaction_Bars, Reaction_Bars_Height, Draw_Reaction_Bars,
//   Draw_Support_Reaction_Panel, Draw_Reaction_Values, Reaction_Cell_Views, Clear_Reaction_Cell_Views,
//   Draw_Text_Bold, Draw_Text, Result_Program_Variant, Set_Result_Program_Variant
#pragma once

#include "bexalib/bexaplot.h"
#include "outlist/resdesc.h"
#include "outlist/resrec.h"
#include "tarvextr/actions/extrmat.h"

struct ResultNode;

// The program variant (6 the pile program; 2..4 name the values otherwise).
int Result_Program_Variant();
void Set_Result_Program_Variant(int variant);

// The origin of the current result-list entry when it is a result set with
// a first-family node and a value array; else null.
const ResultSetOrigin* Current_Result_Set_Origin();

// Widens lower/upper (start -0.01, 0.01) to the largest span of the group.
void Fit_Result_Range(const ResultNode* node, int element, int component, int group,
                      const ResultValueDescriptor* values, int count, double* lower, double* upper);
void Draw_Result_Value(int x0, int y0, int x1, int y1, int index);
// main is the lower (minimum) descriptor, second the upper one.
void Draw_Result_Envelope(int x0, int y0, int x1, int y1, int main, int second, const char* title);
// As Draw_Result_Envelope; in program variants 2 to 4 the title is the
// variant's name of value main (1..12), "???" for any other.
void Draw_Result_Envelope_Titled(int x0, int y0, int x1, int y1, int main, int second, const char* title);
void Draw_Loadcase_Value(int x0, int y0, int x1, int y1, int index);
void Draw_Action_Envelope(int x0, int y0, int x1, int y1, int index);

// ---------------------------------------------------------------- reactions

enum class Reaction_Source { Loadcases, Actions, ResultSets, Collectives };

struct Reaction_Record {
  ResultBarDiagram diagram;
  int zero_offset = 0;
  double scale = 0.0;
  double factor = 0.0;
  const double* positions_x = nullptr;
  const double* values = nullptr;
  int first_offset = 0;
  int second_offset = 0;
  int elements = 0;
  int values_per_point = 0;
  int extra_per_point = 0;
};

int Get_Bar_Value(int position, int row, void* record, double* x, double* values);
int Get_Bar_Value_Pair(int position, int row, void* record, double* x, double* values);

// The record of a component (7..13); null outside.
Reaction_Record* Reaction_Record_Of(int component);
// Fills the record from a load collective's second-family node (kind 1);
// the height, 0 without a node.
int Layout_Reaction_Bars(const ResultNode* node, Reaction_Record* record, int component);
// Height and draw callbacks of the views of a source and component.
int Reaction_Bars_Height(Reaction_Source source, int component);
void Draw_Reaction_Bars(int x0, int y0, int x1, int y1, Reaction_Source source, int component);
void Draw_Support_Reaction_Panel(int x0, int y0, int x1, int y1);
// The head support's shear forces and moments at the panel's top and the
// foot support's forces and moments at its bottom (cell values 7-12).
void Draw_Reaction_Values(int x0, int y0, int y1, const double* head, const double* foot);

// The head and foot cells of the support-reaction panel (variants 2..4).
struct Reaction_Cell_Views {
  ResultMatrix head{};
  ResultMatrix foot{};
};
Reaction_Cell_Views& Reaction_Cells();
void Clear_Reaction_Cell_Views();

// A formatted text (at most 254 characters) at the point in the current
// font; the bold form again one pixel to the right.
void Draw_Text(int x, int y, const char* format, ...);
void Draw_Text_Bold(int x, int y, const char* format, ...);
// The current font word of these texts, and setting it (Set_RFont too).
int Result_Text_Font();
void Set_Result_Text_Font(int font);
