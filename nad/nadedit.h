// The parameter sheet of the national annexes as the verification library
// opens it. The sheet itself is built on the view areas above this folder
// (nadsheet/); the program installs it at start. Without one nothing opens.
//
//   Edit_NAD_Parameters, Install_NAD_Parameter_Sheet
#pragma once

// Opens the parameter sheet of the active national annex: the sheet's
// answer (nonzero when the user chose an annex there), 0 without a sheet.
int Edit_NAD_Parameters();
// The sheet Edit_NAD_Parameters opens; NULL removes it.
void Install_NAD_Parameter_Sheet(int (*sheet)());
