// The desktop calls the view areas make: the property sheets, the input
// layer, and the one tree-view call they need, which this platform does not
// have yet. Internal to the view-area files.
#pragma once

#include "platform/events.h"
#include "platform/propsheet.h"

namespace viewarea_internal {

// Draws a tree-view image centred at (x, y) in the colour. The tree-view
// library is not part of this platform yet; the call is counted so that
// tests can see it was made, and nothing is drawn.
void Draw_Tree_Image(const void* image, int x, int y, int colour);
// Number of Draw_Tree_Image calls since the reset.
int Tree_Image_Calls();

}  // namespace viewarea_internal
