// The pile's link to its section of the beam chain: the one section that
// carries the pile, and the member design data cached with it. The
// validation of the input document sets it to the first section of the
// chain; the discretisation and the calculation read it.
//
//   Set_Pfahl_Abschnitt, Get_Pfahl_Abschnitt, Get_Pfahl_Abschnitt_Data,
//   Get_Pfahl_Bemop
#pragma once

struct Abschnitt;
struct AbschnittData;
struct Stbemop;

// Stores the section (NULL: none) and caches its member design data;
// returns those data (NULL without section or data).
AbschnittData* Set_Pfahl_Abschnitt(Abschnitt* section);
Abschnitt* Get_Pfahl_Abschnitt();
AbschnittData* Get_Pfahl_Abschnitt_Data();
// The design options of the pile's member data; NULL without them.
Stbemop* Get_Pfahl_Bemop();

// 1 when the pile is a driven steel-profile pile (set when the pile-type
// dialog is built, cleared when the pile data are reset), else 0.
int Pfahl_Stahlprofil_Flag();
void Set_Pfahl_Stahlprofil_Flag(int on);
