/*
 * Passes the calls of the exchange on to the verification management and keeps no data of its own;
 * the tables, the model and the settings behind it hold the state. A table is filled by its Begin
 * call with the number of entries, then one Add call per entry. Folders name actions by position
 * and load cases name actions and folders, so the order is actions, folders, load cases, with
 * End_Nw_Einwirk_Tables at the end.
 */
#include "nachweise/nwverw.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "nachweise/nwmodel.h"
#include "nachweise/nwreport.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwverwaltung.h"
#include "nachweise/xnchw.h"

// --- The block --------------------------------------------------------------

int Read_Nachweise_2003(void*, FILE* file, FILE*) {
  // The single argument selects the overload of the block reader, so this does not call itself.
  return Read_Nachweise_2003(file);
}

void Update_Nachweis_Management() { Update_All_Nachweise(); }

int Count_Managed_Nachweise() { return Xnchw_Count_Nachweise(); }

// --- Tables -----------------------------------------------------------------

int Begin_Nw_Einwirkungen(int count) {
  Init_Tab_Einwirkungen(count);
  return 1;
}

int Add_Nw_Einwirkung(int number, void* action, const char* name, int class_code, int subclass, int ec2, int kled,
                      int kled_auto) {
  return Add_Tab_Einwirkung(number, action, name, class_code, subclass, ec2, kled, kled_auto);
}

int Begin_Nw_Ordner(int count) {
  Init_Tab_Ordner(count);
  return 1;
}

int Add_Nw_Ordner(void* folder, const char* name, int action, int parent, int kind, int own) {
  return Add_Tab_Ordner(folder, name, action, parent, kind, own);
}

int Begin_Nw_Lastfaelle(int count) {
  Init_Tab_Lastfaelle(count);
  return 1;
}

int Add_Nw_Lastfall(int number, void* load_case, const char* name, int action, int group) {
  return Add_Tab_Lastfall(number, load_case, name, action, group);
}

int Begin_Nw_Imperfektionen(int count) {
  Init_Tab_Imperfektionen(count);
  return 1;
}

int Add_Nw_Imperfektion(int number, void* imperfection, const char* name) {
  return Add_Tab_Imperfektion(number, imperfection, name);
}

int End_Nw_Einwirk_Tables() {
  Finish_Tab_Ordner();
  return 1;
}

// --- Parameters -------------------------------------------------------------

int Pack_Nachweis_Params(int kind, const int* ints, int count, int* out, int size) {
  if (!out || size <= 0) return 0;
  return Xnchw_Ids_To_Optionen(kind, ints, ints ? count : 0, out, size);
}

// With either pointer null the target stays untouched.
void Unpack_Nachweis_Params(int n, int kind, const int* values, int* ints, int count) {
  if (!values || !ints) return;
  Xnchw_Optionen_To_Ids(kind, values, n, ints, count);
}

// --- Request and state ------------------------------------------------------

int Write_Nw_Args_Block(FILE* file, const Nw_Editor_Request* request) { return Write_Nachweise_Args(file, request); }

int Get_Nw_State(Nw_State* state) { return Get_Nachweise_State(state); }

int Write_Nw_State_Block(FILE* file, const Nw_State* state) { return Write_Nachweise_State(file, state); }

void Set_Nw_Site_Altitude(int above_1000) { Xnchw_Settings().schnee_hoehe = above_1000 ? 1 : 0; }
// Any positive stored value reads as 1, so the answer is 0 or 1 even if the settings hold another
// number.
int Get_Nw_Site_Altitude() { return Xnchw_Settings().schnee_hoehe > 0 ? 1 : 0; }

// --- The sheet --------------------------------------------------------------

int Edit_Nachweise_Sheet(Nw_Editor_Request* request) { return Edit_Nachweise_Verwaltung(request); }

void Add_Nw_Extra_Button(const char* picture, const char* text, void (*action)()) {
  Register_Nachweis_Zusatzbutton(picture, text, action);
}

int Count_Nw_Extra_Buttons() { return Count_Nachweis_Zusatzbuttons(); }

void Write_Nw_Definitions_Report(FILE* file) { Write_Nachweise_Report(file); }
