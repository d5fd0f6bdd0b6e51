// What the exchange of actions and verifications calls of the verification
// management, under the names it calls: forwarders to the model's block
// (nwblock.h), the action tables (nwtab.h) and the option mapping
// (nwmodel.h), the state of its sheet, and a sheet "Verwaltung der Nachweise"
// forwarded to the management sheet.
//
//   Read_Nachweise_2003 (3 arguments), Update_Nachweis_Management
//   Count_Managed_Nachweise                       verifications in the model
//   Begin_/Add_Nw_Einwirkung(en), _Ordner, _Lastfaelle/_Lastfall,
//   _Imperfektionen/_Imperfektion, End_Nw_Einwirk_Tables
//   Pack_Nachweis_Params, Unpack_Nachweis_Params
//   Write_Nw_Args_Block
//   Nw_State, Get_Nw_State, Write_Nw_State_Block
//   Set_/Get_Nw_Site_Altitude                     "über NN + 1000m"
//   Edit_Nachweise_Sheet, Add_Nw_Extra_Button
//   Write_Nw_Definitions_Report                   the output-list report
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "nachweise/nwblock.h"
#include "nachweise/nwstate.h"

// --- The block (forwarders to nwblock.h) -----------------------------------------

// Read_Nachweise_2003 with the exchange's argument list; the other two
// arguments are not used.
int Read_Nachweise_2003(void* unused, FILE* file, FILE* unused_too);
// Brings the verifications up to date after a read (Update_All_Nachweise).
void Update_Nachweis_Management();
// The number of verifications in the management's model.
int Count_Managed_Nachweise();

// --- Tables of the actions (forwarders to nwtab.h) ----------------------------------

// Init_Tab_Einwirkungen and the others; 1.
int Begin_Nw_Einwirkungen(int count);
// class_code: 1..5, 99 accidental, 100 earthquake; subclass: category - 1.
int Add_Nw_Einwirkung(int number, void* action, const char* name, int class_code, int subclass, int ec2, int kled,
                      int kled_auto);
int Begin_Nw_Ordner(int count);
// action and parent: positions in the action and folder lists (-1 none).
int Add_Nw_Ordner(void* folder, const char* name, int action, int parent, int kind, int own);
int Begin_Nw_Lastfaelle(int count);
// group: 0, the alternative group, or -k: the folder at own position k - 1.
int Add_Nw_Lastfall(int number, void* load_case, const char* name, int action, int group);
int Begin_Nw_Imperfektionen(int count);
int Add_Nw_Imperfektion(int number, void* imperfection, const char* name);
// Finish_Tab_Ordner; 1.
int End_Nw_Einwirk_Tables();

// --- Parameters -------------------------------------------------------------

// The verification's id-indexed integers in the order of its type's options
// (Xnchw_Ids_To_Optionen): the number of values, 0 without definitions or
// type.
int Pack_Nachweis_Params(int kind, const int* ints, int count, int* out, int size);
// The inverse (Xnchw_Optionen_To_Ids): n positional values into the count
// id-indexed integers.
void Unpack_Nachweis_Params(int n, int kind, const int* values, int* ints, int count);

// --- Request, state -----------------------------------------------------------

// The request record and Default_Nw_Request are nwblock.h's (Xnchw_Args).
// Write_Nachweise_Args.
int Write_Nw_Args_Block(FILE* file, const Nw_Editor_Request* request);

using Nw_State = Xnchw_State;
// Get_Nachweise_State.
int Get_Nw_State(Nw_State* state);
// Write_Nachweise_State.
int Write_Nw_State_Block(FILE* file, const Nw_State* state);

// The site switch of the general settings (schnee_hoehe): 1 above 1000 m.
void Set_Nw_Site_Altitude(int above_1000);
int Get_Nw_Site_Altitude();

// --- The sheet ---------------------------------------------------------------

// Button ids that end the sheet.
inline constexpr int kNwSheetCancel = 8;
inline constexpr int kNwSheetConfirm = 11;

// Edit_Nachweise_Verwaltung (nwverwaltung.h).
int Edit_Nachweise_Sheet(Nw_Editor_Request* request);
// Register_Nachweis_Zusatzbutton.
void Add_Nw_Extra_Button(const char* picture, const char* text, void (*action)());
// The number of extra buttons added.
int Count_Nw_Extra_Buttons();
// Write_Nachweise_Report (nwreport.h): the active verifications of the
// model into the open output list.
void Write_Nw_Definitions_Report(FILE* file);
