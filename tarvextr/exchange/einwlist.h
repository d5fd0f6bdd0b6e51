// Selection lists of actions and load cases: the two string lists with
// which a host dialog (line load, point load, imperfection) lets the user
// pick an action and one of its load cases, the translation between list
// positions and records, and the check before a dialog accepts its input.
//
// List flags: 0x1 numbers, 0x2 names, 0x10000 without the imperfection
// action or imperfection load cases (number above 50000), 0x20000 only
// those. A text is "%d: %s" (both), "%d", the name, or "?????", cut to 29
// characters; an imperfection load case shows its number - 50000.
//
//   Fill_Einwirkung_List, Index_Of_Einwirkung_In_List,
//   Einwirkung_At_List_Position, Fill_Lastfall_List,
//   Index_Of_Lastfall_In_List, Lastfall_At_List_Position,
//   Einwirkung_List_Text, Lastfall_List_Text,
//   Confirm_Lastfall_Selection, Lastfall_Ordner_Category
//   Add_Einwirkungen_Button, Add_Nachweise_Button
#pragma once

#include <string>

struct Einwirkung;
struct Einwirkungen;
struct Lastfall;

inline constexpr int kListNumbers = 0x1;
inline constexpr int kListNames = 0x2;
inline constexpr int kListNoImperfections = 0x10000;
inline constexpr int kListOnlyImperfections = 0x20000;

// The entry texts.
std::string Einwirkung_List_Text(const Einwirkung* action, int flags);
std::string Lastfall_List_Text(const Lastfall* load_case, int flags);

// Empties the list control and adds one entry per action passing the flags
// (red: an action without load cases); the index of the selected action
// in the container.
int Fill_Einwirkung_List(int control, const Einwirkungen* container, const Einwirkung* selected, int flags);
// Index of the action in the container when it passes the flags, else 0.
int Index_Of_Einwirkung_In_List(const Einwirkungen* container, const Einwirkung* action, int flags);
// The action at that position among those passing the flags; NULL past them.
Einwirkung* Einwirkung_At_List_Position(int position, const Einwirkungen* container, int flags);
// The same for the load cases of an action (all black).
int Fill_Lastfall_List(int control, const Einwirkung* action, const Lastfall* selected, int flags);
int Index_Of_Lastfall_In_List(const Einwirkung* action, const Lastfall* load_case, int flags);
Lastfall* Lastfall_At_List_Position(int position, const Einwirkung* action, int flags);
// 1 when both are set; else asks "      Unzulässiger Lastfall!" /
// "      Eingabe fortsetzen?": -1 on yes (the dialog stays), 0 on no.
int Confirm_Lastfall_Selection(const Einwirkung* action, const Lastfall* load_case);
// The folder's subtype (+ 101 for a bridge folder) of a load case in a
// folder; -1 without folder.
int Lastfall_Ordner_Category(const Lastfall* load_case);
// A sheet button of w x h pixels at (x, y) with the id and activity, the
// comment "Einwirkungen und\nLastfälle bearbeiten" (resp. "Nachweise und
// Last-\nkombinationen bearbeiten") and a small tree picture in its middle;
// the button's handle (-1 without a sheet).
int Add_Einwirkungen_Button(int x, int y, int w, int h, int id, int activity);
int Add_Nachweise_Button(int x, int y, int w, int h, int id, int activity);
