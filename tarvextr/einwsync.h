// What the exchange of actions and verifications offers the programs before
// it exists: normalising actions and verifications through the exchange
// blocks, and the tree graphic of the actions in an output list. Both do
// nothing yet; callers call them where the exchange will act.
//
//   Sync_Einwirkungen_Nachweise, Write_Einwirkung_Tree
#pragma once

#include <cstdio>

// Writes actions and verifications to the exchange blocks and reads them
// back; does nothing yet. 1.
int Sync_Einwirkungen_Nachweise();
// The tree graphic of the actions and the load cases the filter passes
// (filter(key) with key[0] the load case's id: 1 hides it); writes nothing
// yet. 1.
int Write_Einwirkung_Tree(FILE* file, int mode, int (*filter)(const int* key));
