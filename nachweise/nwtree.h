// The verification tree of the management sheet: a root "Nachweise", one
// item per verification and under it its extreme rules, load collectives
// and generation rules. Every operation does nothing while the sheet does
// not show the tree.
//
//   Xnchw_Tree_State, Xnchw_Tree          the tree and whether it is shown
//   Xnchw_Tree_Build, Xnchw_Tree_Clear, Xnchw_Tree_Redraw
#pragma once

struct TreeView;
struct TreeViewElement;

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
