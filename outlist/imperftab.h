// The imperfection tables of the chapter "Beschreibung der Lastbilder": one
// table per description type of the imperfection figures (the line loads of
// imperfection cases), each written by its own load-object callback.
//
//   Write_Imperfektionen_Typ1 .. Typ5, Write_Imperfektion_Tables,
//   Reset_Imperf_Legend
#pragma once

struct Lastobjekt;

// Load-object callbacks: 0 stops the walk. Without load object: no context
// resets the table's open flag, a context closes an open table.
int Write_Imperfektionen_Typ1(Lastobjekt* object, int* position, void* context);
int Write_Imperfektionen_Typ2(Lastobjekt* object, int* position, void* context);
int Write_Imperfektionen_Typ3(Lastobjekt* object, int* position, void* context);
int Write_Imperfektionen_Typ4(Lastobjekt* object, int* position, void* context);
int Write_Imperfektionen_Typ5(Lastobjekt* object, int* position, void* context);

// The five walks in the order 1 to 5, each closing its table, into the
// output list of the pass.
void Write_Imperfektion_Tables();
// The explanation graphic is written once per pass: forget it.
void Reset_Imperf_Legend();
