// The sheet "Objekte bearbeiten": the component's object tree nearly
// full-screen, where the user ticks objects, edits or creates them, deletes
// the ticked ones and chooses the tree's font size. It works on a tree of
// its own; at its end the main tree re-reads the selection. The font size,
// the scroll position and the sheet's place are kept between openings.
//
//   Edit_Objects_Sheet, Objects_Sheet_Descriptor
#pragma once

#include "platform/treeview.h"

inline constexpr int kSmallTreeFont = 0x100;

void Edit_Objects_Sheet();
// The descriptor kept between openings.
const TreeViewDescriptor& Objects_Sheet_Descriptor();
