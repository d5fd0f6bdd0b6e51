// The edition switches of the design standards. The edition switch chooses
// which edition of DIN 1045-1 and the DIN-Fachberichte the designations
// name and the reinforced-concrete design applies: 0 the current editions,
// any other value the older ones (1 at start; the program sets 0 when it
// reads the component's general data). The prestandard switch, when set,
// makes the fire part of EN 1992 cite the prestandard DIN V ENV 1992-1-2.
//
//   Set_Norm_Edition_Flag, Get_Norm_Edition_Flag
//   Set_Norm_Prestandard_Flag, Get_Norm_Prestandard_Flag
#pragma once

// Sets the edition switch and returns it.
int Set_Norm_Edition_Flag(int flag);
// The edition switch (1 at start).
int Get_Norm_Edition_Flag();
// Sets the prestandard switch (NULL: not set) and returns it.
const void* Set_Norm_Prestandard_Flag(const void* flag);
const void* Get_Norm_Prestandard_Flag();
