// Grade selectors and material parameter fields of the reinforced-concrete
// option pages: the "Betongüte" and "Stahlgüte" lists with the rows that
// belong under the chosen grade (the density of a lightweight concrete, the
// long-term factor α, or all parameters of a user-defined grade, or a link
// to the free definition dialog), and the form rows of a concrete's and of
// a steel's parameters with their explanatory pictures. Values are shown in
// MN/m² and per mille while the step dialog is open (display factors of the
// number fields) and kept in kN/m² and plain ratios in the records.
//
// Each operation draws into the current form (form.h) and returns the
// height in pixels it took under the selector's line.
//
//   Concrete_Parameter_Fields, Steel_Parameter_Fields   the parameter rows
//   Concrete_Parameter_Page, Steel_Parameter_Page       pages of the free
//                                                       definition dialogs
//   Form_Concrete_Grade_Selector, Form_Concrete_Selector,
//   Form_Steel_Grade_Selector                           the selectors
#pragma once

struct Betonguete_Satz;
struct Betonstahl_Satz;
struct Grade_List;

// The rows of a concrete's parameters from y + 57 to y + 207 with the
// picture beside them; labels at x, fields at x + 75. Returns 183.
int Concrete_Parameter_Fields(int area, int x, int y, Betonguete_Satz* concrete);
// The rows of a steel's parameters from y + 23 to y + 92. Returns 107.
int Steel_Parameter_Fields(int area, int x, int y, Betonstahl_Satz* steel);

// Page painters of the free definition dialogs: the fields of the record
// being defined; nothing (0) while no definition runs.
int Concrete_Parameter_Page(int area);
int Steel_Parameter_Page(int area);

// The label "Betongüte" at (x, y) and Form_Concrete_Selector 75 px to its
// right; returns that selector's height.
int Form_Concrete_Grade_Selector(int area, int x, int y, Betonguete_Satz* concrete, Grade_List* list,
                                 int* index);
// The concrete list at (x, y) and the rows under the chosen entry: the
// parameters of the free grade (183) or its link (23), the density of a
// lightweight grade (23, 46 with α), or the α row when the list shows it
// (23); else 0. A click on the link opens the free definition dialog on the
// next paint.
int Form_Concrete_Selector(int area, int x, int y, Betonguete_Satz* concrete, Grade_List* list,
                           int* index);
// The label "Stahlgüte", the steel list 75 px to its right and, for the
// free steel, its parameters (107) or the link (23); else 0.
int Form_Steel_Grade_Selector(int area, int x, int y, Betonstahl_Satz* steel, Grade_List* list,
                              int* index);
