// What the pile program gives the system view's drawing model
// (bexalib/viewsys.h): two section variants (the planes "X-Z-Schnitt" and
// "Y-Z-Schnitt"), three load variants (X-Z plane, axial "Z-Richtung", Y-Z
// plane), the section depths of a drawing copy from its member's outline
// boxes, the band captions and the supports projected into a band's plane.
//
//   Install_View_Hooks, Section_End_Values, Project_Support,
//   System_View_Label_Row, Fill_System_View_Label, Update_View_Pane
#pragma once

struct Abschnitt;
struct Band_Label;

void Section_End_Values(Abschnitt* copy, const Abschnitt* input, int variant);
int Project_Support(Abschnitt* copy, double values[5], int* flag_word, double* geometry4);
void System_View_Label_Row(int variant, Band_Label* label);
void Fill_System_View_Label(int variant, int row, Band_Label* label);
// Installs the hooks and the load flip mode; at program set-up.
void Install_View_Hooks();
// Hands the laid-out panes to the drawing model and lays the system pane out.
void Update_View_Pane();
