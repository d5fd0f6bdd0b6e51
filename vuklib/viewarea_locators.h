// Makes the controls of view areas findable by the scripted user, so that a
// script can say `set "qX" 10` or `check "Eigengewicht" on` for a field that
// the sheet itself does not know. Each control of an area is registered as
// a locator with a label when the area is refreshed, and unregistered when
// its item is freed.
//
// A control's label is: the label set for it (View_Area_Set_Label); else
// its own text (check boxes, radio buttons, selectable texts, the hint of
// buttons); else a text of the area inside it; else the
// nearest text of the area left of it on its line, or just above it. Blanks
// around the label and a trailing ':' or '=' are dropped. A control without
// a label is not registered.
//
//   Register_View_Area_Locators    (re)registers the controls of an area
//   Unregister_View_Area_Locator   forgets one item's locator
//   View_Area_Control_Label        the label a control is found by
#pragma once

#include <string>

struct View_Area;
struct View_Area_Item;

// Registers every control of the slot's list with the top sheet, replacing
// what was registered for them before.
void Register_View_Area_Locators(int slot);
// Forgets the item's locator (nothing when it has none).
void Unregister_View_Area_Locator(View_Area_Item* item);
// The label the item is registered under; "" when it has none or is not a
// control.
std::string View_Area_Control_Label(const View_Area& area, const View_Area_Item& item);
