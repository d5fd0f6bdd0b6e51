// The layout check of a view area: texts and controls of its display list
// that are drawn over one another, or that reach past the area's visible
// width and so are cut at the sheet's edge. Dialog tests run it over every
// page they open, so that a label cut short or a field running into its
// neighbour shows before a user sees it.
//
//   View_Area_Item_Drawn_Rect   an item's rectangle as drawn
//   View_Area_Layout_Faults     the faults of an area
#pragma once

#include <string>
#include <vector>

struct View_Area_Item;

// The rectangle the item covers when drawn, in content coordinates (y
// downwards, right and bottom exclusive): a text from its font's ascent to
// its descent; a check box or radio button with its box and label; a field
// with its frame around the text it shows. 0 for the items drawn under
// others: lines, bitmaps, filled rectangles, pictures, icons, custom
// drawings, buttons (invisible, or pictures a label is put on), markers and
// turned texts.
int View_Area_Item_Drawn_Rect(const View_Area_Item& item, int* x1, int* y1, int* x2, int* y2);

// One line (UTF-8) per fault of the slot's display list, naming the items
// by their text or label and position: two texts or controls that overlap
// by more than a pixel across and two pixels up and down (of a text only
// its words count: an index may be drawn into its blanks), and one that
// ends right of the area's visible width. Empty for a clean area and for an
// invalid or free slot.
std::vector<std::string> View_Area_Layout_Faults(int slot);
