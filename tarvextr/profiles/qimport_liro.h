// The exchange file of the imported cross-sections with the cross-section
// program: "LIRO.EIN" beside the component (the identifier followed by the
// suffix), rewritten from the whole list whenever the list is stored or
// read. Per entry n = 1, 2, ... a block "#Q%06d" with its kind, the
// modeller flag and its name, then the geometry read from the entry's
// conversion text: nodes and lines of a thin-walled section (with the
// modeller also its wall lines and calculation values), the polygons of a
// thick-walled one. A block the text lacks is written as " -1".
//
// The modeller of the cross-section program is used only after
// Enable_QImport_Modeller and when it is installed (tested once).
//
//   Set_Querschnittsdatei_Name, Open_Querschnittsdatei, Write_Querschnittsdatei
//   Enable_QImport_Modeller, Is_QImport_Modeller_Installed, Use_QImport_Modeller
#pragma once

#include <cstdio>

// Replaces the suffix "LIRO.EIN" (null ignored; at most 100 characters count).
void Set_Querschnittsdatei_Name(const char* suffix);
// The exchange file opened with the mode; null when it cannot be opened.
FILE* Open_Querschnittsdatei(const char* mode);
// Writes the list into the exchange file. The result of closing it; when it
// cannot be created, the box "Dateieröffnungsfehler:" ... and its result.
int Write_Querschnittsdatei();

// Switches the use of the modeller on (it stays on), and with it the
// thin-walled analysis with real outlines (dwqb_extended).
void Enable_QImport_Modeller();
// 1 when EXEC is known and "KX-LIRO\L.EXE" and "KX-LIRO\Trapzel.exe" in it
// may be executed, else 0.
int Is_QImport_Modeller_Installed();
// 0 while the switch is off; otherwise the installation test, made once.
int Use_QImport_Modeller();
