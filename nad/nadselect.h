// The selection of the national annex ("Nationale Anwendungsdokumente").
// The sheet itself is built on the view areas, above this library
// (nadsheet/); the program installs it at start. Without it the list is
// rebuilt and the active annex activated again, as the sheet does when it
// closes.
//
//   Edit_NAD_Selection, Install_NAD_Selection_Sheet
#pragma once

// Opens the selection sheet (or, without one installed, rebuilds the list
// and activates the active annex again). 1 when the annex file was loaded,
// 0 when the record kept the recommended values.
int Edit_NAD_Selection();
// The sheet Edit_NAD_Selection opens; NULL removes it.
void Install_NAD_Selection_Sheet(int (*sheet)());
