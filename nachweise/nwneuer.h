// Adding a verification: the sheet "einen neuen Nachweis hinzufügen" with
// the plain list of types, or the type selection over the structure tree of
// the definitions when that tree was read.
//
//   Add_Nachweis_Dialog     the new verification with its first rules
//   Select_Nachweistyp      the type selection sheet (nwtypwahl.cpp)
//   Draw_Strukturbaum       the rows of a chain of structure nodes
#pragma once

#include "nachweise/nwmodel.h"

// 1 when a verification was added, 0 on cancel or when it could not be made.
int Add_Nachweis_Dialog();
// The type of the node chosen with OK; NULL on cancel, for a group, or for
// a node whose id no definition has.
const Xnchw_Nachweistyp* Select_Nachweistyp();
// Adds the rows of the chain (and of the children of expanded groups) to
// the view area; y advances by 14 per row.
void Draw_Strukturbaum(int slot, int x, int* y, Xnchw_Strukturknoten* first);
