// The chapter "Beschreibung der Lastbilder" of the output list: the tables
// of the point loads, of the self-weight and temperature loads and of the
// line loads, the pictures of the single and line loads, a note on the loads
// that are not drawn, and the imperfection tables. Each table writer is a
// callback of the walk over the load objects of the current actions and
// picks the loads of its kind; the pass closes every table after its walk.
//
//   Write_Lastbilder_Kapitel, Lastbild_File, Lastbild_Table_Open,
//   Write_Punktlasten_Table, Write_Eigengewicht_Temperatur_Table,
//   Write_Streckenlasten_Table, Mark_Punktlast_Near_End,
//   Punktlast_Near_End, Write_Punktlast_Grafiken, Write_Streckenlast_Grafiken
#pragma once

#include <cstdio>

struct Lastobjekt;

// The whole chapter into the output list.
void Write_Lastbilder_Kapitel(FILE* file);

// The output list of the current pass (the table writers write into it).
FILE* Lastbild_File();
void Set_Lastbild_File(FILE* file);

// Load-object callbacks: 0 stops the walk. Without load object: no context
// resets the table's open flag, a context closes an open table.
int Write_Punktlasten_Table(Lastobjekt* object, int* position, void* context);
int Write_Eigengewicht_Temperatur_Table(Lastobjekt* object, int* position, void* context);
int Write_Streckenlasten_Table(Lastobjekt* object, int* position, void* context);
// Sets the near-end flag for an axial single load in the lowest tenth of the
// beam; without load object it clears the flag.
int Mark_Punktlast_Near_End(Lastobjekt* object, int* position, void* context);
int Punktlast_Near_End();

// The single-load or the line-load pictures alone under a numbered heading.
void Write_Punktlast_Grafiken(FILE* file, int level);
void Write_Streckenlast_Grafiken(FILE* file, int level);
