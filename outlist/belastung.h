// The chapter "Struktur der Belastung": the names of the alternative groups
// and a stripe graphic of the actions, their load-case folders and load
// cases as a tree, each row with how its object is superposed, then the
// load cases without action and the imperfections. It reads the action
// editor's model as it was last loaded.
//
//   Write_Struktur_Der_Belastung, Write_Lastfallordner_Tree,
//   Set_Belastung_Legend, Get_Einwirkung_Kategorie_Text
#pragma once

#include <cstdio>

struct Einwirk_Model_Ordner;

void Write_Struktur_Der_Belastung(FILE* file);
// The rows of one folder and everything below it; x is the folder symbol's
// position, last 1 when the folder is its parent's last child.
void Write_Lastfallordner_Tree(FILE* file, const Einwirk_Model_Ordner* folder, int x, int last);
// The symbol legend of the graphic on or off.
void Set_Belastung_Legend(int on);
// The category text of an action of that type (class) and kind (subclass)
// under the action view standard; "" for the standards from 5 on, which
// have none. One static buffer, overwritten by every call.
const char* Get_Einwirkung_Kategorie_Text(int type, int kind);
