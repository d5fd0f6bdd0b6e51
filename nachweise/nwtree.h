// The verification tree of the management sheet: a root "Nachweise", one
// item per verification and under it its extreme rules, load collectives
// and generation rules. Every operation does nothing while the sheet does
// not show the tree.
//
//   Xnchw_Tree_State, Xnchw_Tree          the tree and whether it is shown
//   Xnchw_Tree_Build, Xnchw_Tree_Clear, Xnchw_Tree_Redraw
//   Xnchw_Tree_Event                      the tree's event function
//   Xnchw_Lkom_Nachbar                    next or previous collective
//   Xnchw_Show_Nachweis_Info, Xnchw_Draw_Typ_Info   the two descriptions
//   Xnchw_Init_Farben, Xnchw_Farben, Xnchw_Tree_Images   pictures and colours
#pragma once

struct TreeView;
struct TreeViewDescriptor;
struct TreeViewElement;
struct TreeViewItem;

struct Xnchw_Tree_State {
  TreeView* tree = nullptr;
  TreeViewElement* root = nullptr;
  int aktiv = 0;  // the sheet shows the tree
};

Xnchw_Tree_State& Xnchw_Tree();

// Adds the items of the whole model and selects the wanted element (the
// wanted numbers are consumed); with `rebuild` the tree view is made anew.
// The result of showing the selected item, else 0.
int Xnchw_Tree_Build(int rebuild);
// Removes the model's items; with `redraw` the tree is redrawn.
void Xnchw_Tree_Clear(int redraw);
void Xnchw_Tree_Redraw();

// A click (0x1) or an opening (0x2) selects the item and shows its
// element's panel (the root: the hint); an opening of a verification keeps
// whether it is open. Other events go to the default event function.
int Xnchw_Tree_Event(TreeView* tree, TreeViewItem* item, int event, void* element);
// Shows the panel of the selected item, the empty-state panel when none is
// selected (0).
int Xnchw_Tree_Show_Selected();
// Makes the next (direction nonzero) or previous collective of the current
// one current and shows it.
void Xnchw_Lkom_Nachbar(int direction);
// The description of the current verification in the verification panel's
// view area.
void Xnchw_Show_Nachweis_Info();
// The description of the index-th type the kind filter accepts (the first
// when there are fewer) in the rectangle of the top sheet.
void Xnchw_Draw_Typ_Info(int left, int top, int right, int bottom, int index);

// The four colour sets of the item kinds (verification, extreme rule,
// collective, generation rule), made once of the nearest palette colours;
// -1 stands for "none".
void Xnchw_Init_Farben();
const int* Xnchw_Farben(int kind);
// Makes the colour sets and binds the kinds' pictures to the descriptor.
void Xnchw_Tree_Images(TreeViewDescriptor* descriptor);

// The texts of a type's description; an unknown material code becomes 15.
struct Xnchw_Nachweistyp;
const char* Xnchw_Typ_Material_Text(Xnchw_Nachweistyp* typ);
const char* Xnchw_Typ_Extr_Text(const Xnchw_Nachweistyp* typ);
const char* Xnchw_Typ_Lkom_Text(const Xnchw_Nachweistyp* typ);
const char* Xnchw_Typ_Regel_Text(int regeln);
const char* Xnchw_Typ_Rechenart_Text(int rechenart);
