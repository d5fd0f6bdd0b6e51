// The desktop calls the view areas make: the property sheets, the input
// layer and the tree-view pictures. Internal to the view-area files.
#pragma once

#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"

namespace viewarea_internal {

// Draws a tree-view picture (a TreeViewImage: the images of check boxes,
// radio buttons and icons) centred at (x, y); pictures without a palette in
// the colour (Draw_TreeViewImage).
void Draw_Tree_Image(const void* image, int x, int y, int colour);

}  // namespace viewarea_internal
