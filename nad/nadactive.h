// The active national annex.
//
// The program works with one national annex at a time: the one selected for
// the component, "Deutschland" when none was selected. The annexes that can
// be selected are the two built-ins, "EC-Standardparameter" (the
// recommended values of the Eurocodes) and "Deutschland", and the user's
// annex files (nadfile.h). Every Eurocode check reads its parameters through
// the getters below; the first getter activates "Deutschland". Activation
// resets every set to its defaults and loads the annex file; an annex whose
// file cannot be loaded keeps the recommended values and says so once.
// Callers that need another annex for a moment keep the active name,
// activate the other one and activate the kept name again.
//
// The component's input document keeps the selection in its chapter
// "globale Daten": the chapter reader calls Set_Active_NAD(NULL) at its start
// and Read_Active_NAD_Blocks after the pile's blocks; the chapter writer
// calls Write_Active_NAD_Name.
//
//   Read_NAD_List, NAD_List_Count, NAD_List_Entry_At   the selectable annexes
//   Activate_NAD, Set_Active_NAD                       activation
//   Get_Active_NAD_Name, Get_Active_NAD_Display_Name, Get_Active_NAD_Flag
//   Get_NAD_EC0 ... Get_NAD_EC9, Get_NAD_Variant, Get_NAD_Record   getters
//   Load_NAD_EC1_DIN1055                               the DIN 1055 tables
//   Read_Active_NAD_Name, Write_Active_NAD_Name,
//   Read_Old_NAD_EC2_Block, Get_Old_NAD_Name,
//   Read_Active_NAD_Blocks                             the document blocks
//   Count_EC2_Nachweise ... Count_Internal_Force_Nachweise,
//   Write_NAD_Load_Factor_Chapter, Write_NAD_Part_Chapters   output lists
#pragma once

#include <cstdio>
#include <string>

struct NadRecord;
struct EC0_Params;
struct EC1_Tables;
struct EC2_Params;
struct EC3_Params;
struct EC5_Params;
struct EC6_Params;
struct EC9_Params;

// The built-in annexes' names.
inline constexpr const char* kNadStandard = "EC-Standardparameter";
inline constexpr const char* kNadGermany = "Deutschland";

// One selectable annex: file 0 is built in, n > 0 the user's file n.
struct NAD_List_Entry {
  std::string name;
  int flag = 0;
  int file = 0;
};

// Rebuilds the list (the built-ins, then the user's files up to the first
// missing number, at most 300 entries) and, when no annex is chosen yet,
// names "Deutschland" without activating it. Returns the active name; NULL
// when ZAVI is not set (the list then holds the built-ins).
const char* Read_NAD_List();
int NAD_List_Count();
// Entry i of the list; NULL outside it.
const NAD_List_Entry* NAD_List_Entry_At(int i);

// Makes the active name effective (a name not in the list becomes
// "Deutschland"): resets the record and loads the annex file. 1 loaded, 0
// when the record kept the recommended values.
int Activate_NAD();
// Names the active annex without activating it (the selection sheet while
// the user clicks); NULL names "Deutschland".
void Name_Active_NAD(const char* name);
// Selects an annex by name and activates it. NULL and "lokale Definitionen"
// (the name older documents stored) select "Deutschland". A name that is not
// in the list shows the warning sheet and falls back to "Deutschland".
// Returns the activation's result for those two, 0 for a found name, else
// the warning sheet's result.
int Set_Active_NAD(const char* name);

// The active name ("Deutschland" at first use). The text stays valid until
// the next selection: keep a copy when switching for a moment.
const char* Get_Active_NAD_Name();
// The name for display: user annexes get " (benutzerdefiniert)". The text
// is overwritten by the next call.
const char* Get_Active_NAD_Display_Name();
// The flag picture of the active annex's list entry.
int Get_Active_NAD_Flag();

// The sets of the active annex. The pointers stay valid for the process and
// see every later activation.
EC0_Params* Get_NAD_EC0();
EC1_Tables* Get_NAD_EC1();
EC2_Params* Get_NAD_EC2();
EC3_Params* Get_NAD_EC3();
EC5_Params* Get_NAD_EC5();
EC6_Params* Get_NAD_EC6();
EC9_Params* Get_NAD_EC9();
int Get_NAD_Variant();
// The whole record of the active annex.
NadRecord* Get_NAD_Record();
// Loads the EN 1991 values "DIN 1055-(4+5)" of the built-in values file into
// the active record's tables; the result of Load_NAD_EC1_Tables.
int Load_NAD_EC1_DIN1055();

// Reads the annex named behind the first line "ACTIV_NADNAME" of the
// document (searched from its start) and selects it; without one,
// activates "Deutschland". The result of that selection.
int Read_Active_NAD_Name(FILE* f);
// Writes the block "ACTIV_NADNAME" with the active name (activating
// "Deutschland" when none is). The last write's result, negative on error.
int Write_Active_NAD_Name(FILE* f);
// When the document holds the block of older documents "ACTIV_NAD_EC2",
// reads its local definitions into the old list of annex definitions and
// returns 1; else 0.
int Read_Old_NAD_EC2_Block(FILE* f);
// The name of the old list's current entry, or "*** unbekannt ***".
const char* Get_Old_NAD_Name();
// The document's annex blocks as the chapter reader needs them: the older
// local definitions select the matching annex, else "ACTIV_NADNAME" does.
// The stream's position is kept. The result of the selection.
int Read_Active_NAD_Blocks(FILE* f);

// Active verifications of the kinds each Eurocode part checks (0 while the
// verification management has not registered itself, nadfactors.h).
int Count_EC2_Nachweise();
int Count_EC3_Nachweise();
int Count_EC5_Nachweise();
int Count_EC6_Nachweise();
int Count_EC9_Nachweise();
int Count_Internal_Force_Nachweise();
// The output-list chapters of the annex for the parts the verifications
// use: EN 1990 (load factors), and EN 1992, 1993, 1995, 1996, 1999. 1 when the EN 1999 chapter was
// written, else 0.
int Write_NAD_Load_Factor_Chapter(FILE* f);
int Write_NAD_Part_Chapters(FILE* f);
int NAD_Reserved();
