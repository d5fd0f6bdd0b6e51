// Vocabulary of the timber materials: the kind texts, the grade lists of
// every kind, the display name of a material and the selection lists of the
// connection dialogs (kinds, grades, plate kinds, stress directions, service
// classes). Kind and grade codes are those of vmart.h and holzmaterial.h.
// Names are returned in shared buffers that the next call overwrites.
//
//   Holz_Auswahlzeile               a selection row {display, text, id}
//   Get_Holzklassen_Liste           the list of a kind (or of a code < 0)
//   Get_Holz_Materialname(_Ex)      display name of a material
//   Get_Holz_Klassenname            the grade's text alone
//   Get_Plattenwerkstoff_Liste, Get_Holzart_Liste   selection rows
//   Add_Holz_Listenfeld             a choice field of selection rows
#pragma once

#include "Wendrat/holzmaterial.h"  // Holz_Benutzermaterial
#include "Wendrat/vmkatalog.h"     // Holz_Listenzeile

struct Holz_Auswahlzeile {
  int display;
  const char* text;
  int id;
};

// The list of the kind (0 to 19, -11 to -13) or of a code -1 to -5 (kind
// texts, service classes, stress directions), every row given the display
// value (code -5: the third row grey); width in characters and row count
// written. Kinds 14, 15 give the one row "-----"; -999 gives NULL with count
// 1; any other code NULL with the outputs untouched.
const Holz_Listenzeile* Get_Holzklassen_Liste(int code, int* width, int* count, int display);

// "Nadelvollholz, C24 (S10)", "OSB 3", "Gipskarton GKF", "frei " ...;
// "nicht definiertes Material" for kinds without a name.
const char* Get_Holz_Materialname(int kind, int grade);
// As above; for kinds 14, -999 and grade -999 the user record's name with
// " (benutzerdefiniert)", NULL without a record.
const char* Get_Holz_Materialname_Ex(int kind, int grade, const Holz_Benutzermaterial* benutzer);
// The grade's text; "frei ", "--- " for kinds 14, 15; for a grade outside
// its list the shared buffer unchanged.
const char* Get_Holz_Klassenname(int kind, int grade);

// The seven plate kinds {4 .. 9, 19} (width 11).
const Holz_Auswahlzeile* Get_Plattenwerkstoff_Liste(int* width, int* count, int display);
// Kinds 4 to 11, 14 and 15 (width 11, count 10).
const Holz_Auswahlzeile* Get_Holzart_Liste(int* width, int* count, int display);

// Copies the display values of the selection rows into the list rows, adds
// the choice field and returns the chosen row's id; -1 (no field) for a
// count of 100 or more, no index or an index outside the rows.
int Add_Holz_Listenfeld(int area, int x, int y, const Holz_Auswahlzeile* auswahl,
                        Holz_Listenzeile* zeilen, int flags, int width, int count,
                        int32_t* index, int32_t* value);
