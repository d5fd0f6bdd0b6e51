// Return ids of the top sheet for Enter, for other keys and for a move of
// the sheet (propsheet.cpp), as the verification sheets set them.
//
//   Set_KeyboardBreakEvent_to_PS Set_ShortKeyOK_Returnvalue Set_MoveButton_ReturnCode
//   Connect_Menue_to_Property_Sheet Add_HTMLStyle_Button_to_PS
//   PS_Stringlist_Entry_Colour (tests)
#pragma once

struct MEN_HEAD_t;

// Set_KeyEvent_to_PS under the name the verification sheets use.
void Set_KeyboardBreakEvent_to_PS(int id);
// Enter (not taken by a field) ends the edit with id (0: not).
void Set_ShortKeyOK_Returnvalue(int id);
// The id a move of the sheet ends the edit with; headless sheets are never
// moved, so it is only kept.
void Set_MoveButton_ReturnCode(int id);
// The popup menu the right button opens anywhere on the top sheet (its
// entries' actions run; the edit goes on). NULL: none.
void Connect_Menue_to_Property_Sheet(MEN_HEAD_t* menu);
// The colour an entry of a string list was filled with; -1 for an unknown
// control or index.
int PS_Stringlist_Entry_Colour(int control, int index);
// An invisible button over the rectangle (a word of a menu line the sheet
// draws itself): a press ends the edit with id; the text names it.
int Add_HTMLStyle_Button_to_PS(int x1, int y1, int x2, int y2, int id, const char* text);
