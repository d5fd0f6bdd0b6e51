// The tree graphic of the actions as the programs' output lists call it:
// the current actions container through the editor model into the
// graphic of einwgraf.
//
//   Write_Einwirkung_Tree
#pragma once

#include <cstdio>

// The tree graphic of the actions and the load cases the filter passes
// (filter(key) with key[0] the load case's id: nonzero hides it); mode as
// the graphic's flags (bit 1: without imperfections). 1, or 0 when the
// actions cannot be handed to the editor model.
int Write_Einwirkung_Tree(FILE* file, int mode, int (*filter)(const int* key));
