// The structure of the loading in the output list: actions, load-case
// folders, load cases and imperfections as a tree on the left, joined by
// lines, with how each object is superposed on the right; one
// "#STRIPEGRAFIC" block read from the editor model of actions, followed by
// the table of the names of the alternative groups.
//
//   Write_Einwirk_Tree_Graphic   the block and the table from the model
//   Write_Ordner_Stripe          one folder's row with its contents
//   Write_Belastungsstruktur     the described form: group table first, then
//                                the block "Beschreibung der Belastungsstruktur"
//   Write_Ordner_Graphic         one folder's row of the described form
//   Einwirkung_Class_Text, Bridge_Group_Text   the right-hand texts
//   Init_Tree_Graphic_Names, Add_Tree_Graphic_Name, Tree_Graphic_Names,
//   Tree_Graphic_Names_Done      a table of names for a host (the graphic
//                                does not read it)
#pragma once

#include <cstdio>

struct Einwirk_Model_Ordner;

// Flag bit 1 (2) leaves the imperfections out. The filter, when given, is
// asked with the id of each load case directly under an action: nonzero
// hides it; an action none of whose load cases passes is left out.
void Write_Einwirk_Tree_Graphic(FILE* file, int flags, int (*filter)(int id));
// The row of a folder at x and, below it, its sub-folders and load cases;
// last: the folder is its parent's last child.
void Write_Ordner_Stripe(FILE* file, const Einwirk_Model_Ordner* folder, int x, int last);
// The class text under the model's display norm, in a static buffer (a
// display norm above 4 leaves the previous text).
const char* Einwirkung_Class_Text(int action_class, int subclass);
// "Brückenbau: " and the folder type's text, in a static buffer.
const char* Bridge_Group_Text(const Einwirk_Model_Ordner* folder);

// The described form of the model's load structure: the table of the group
// names (when any has a name), then one "#STRIPEGRAFIC" block titled
// "Beschreibung der Belastungsstruktur" with the complete legend, every
// action (also one without load cases), the load cases without action and
// the imperfections. 1 unless the file reports an error.
int Write_Belastungsstruktur(FILE* file);
// As Write_Ordner_Stripe, with the bridge texts of the folder panel and at
// most 29 vertical-line positions (deeper levels lose their lines).
void Write_Ordner_Graphic(FILE* file, const Einwirk_Model_Ordner* folder, int x, int last);

// A table of name references a host may keep beside the graphic. Init
// makes room for capacity references, all cleared, and keeps the fill
// count; Add appends while room remains (1, else 0). The references are
// the caller's. Done does nothing.
void Init_Tree_Graphic_Names(int capacity);
int Add_Tree_Graphic_Name(const char* name);
// The table and its fill count.
const char* const* Tree_Graphic_Names(int* count);
void Tree_Graphic_Names_Done();
