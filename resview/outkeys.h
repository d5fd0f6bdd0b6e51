// The keyed output selections: one for printing (list 0 and below) and one
// for the screen (list above 0), each a set of items known by integer keys.
// The output-list chapters ask an item before they write a piece. The
// selection control files that give the items their texts and headings are
// not shipped: so far a loaded selection knows only the items set since it
// was loaded, and every item it does not know counts as selected.
//
//   isSelectedForOutput, setSelectedForOutput
//   Load_Output_Selection, Unload_Output_Selection
#pragma once

// 0 when the selection is not loaded; 1 when the key is not in it;
// otherwise 1 when the item is selected and the heading above it (if any)
// is selected.
int isSelectedForOutput(int list, int key);
// Sets the item's state (non-zero selects); the item is added when the
// selection does not know it yet. Nothing while the selection is not loaded.
void setSelectedForOutput(int list, int key, int state);

// Loads both selections with every item selected (program set-up).
void Load_Output_Selection();
// Forgets both selections: every item then counts as not selected.
void Unload_Output_Selection();
