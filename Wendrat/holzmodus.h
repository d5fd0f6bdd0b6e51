// Which code the timber library follows. While no EN 1995 parameter set is
// active, every rule of the timber materials and connections follows
// DIN 1052 (DIN 1052 mode); with an active set they follow DIN EN 1995-1-1
// with the national annex (EC5 mode), and the set's variant decides whether
// the German annex rules apply (variant 0: they are switched off). Nothing in
// the pile program activates a set, so it always runs in DIN 1052 mode; the
// tests activate one for EC5 mode.
//
// Beside it the library keeps two references to EN 1993-1-1 sets: the first
// gives γM1 of screw steel, the second the factor of aluminium plates.
//
//   Aktiver_EC5_Parametersatz, Set_Aktiver_EC5_Parametersatz
//   Holz_EC5_Modus        true in EC5 mode
//   Holz_NA_Regeln_Aus    true in EC5 mode with the German annex rules off
//   Aktive_Stahlparameter, Set_Aktive_Stahlparameter
#pragma once

struct EC5_Params;
struct EC3_1_Params;

// The active EN 1995 set; NULL in DIN 1052 mode (the state at start).
const EC5_Params* Aktiver_EC5_Parametersatz();
// Activates a set (the caller keeps it alive); NULL returns to DIN 1052 mode.
void Set_Aktiver_EC5_Parametersatz(const EC5_Params* set);

bool Holz_EC5_Modus();
bool Holz_NA_Regeln_Aus();

// The first (index 0) or second (index 1) steel set; NULL when absent (the
// state at start) and for any other index.
const EC3_1_Params* Aktive_Stahlparameter(int index);
// Sets both references (the caller keeps the sets alive; NULL for none).
void Set_Aktive_Stahlparameter(const EC3_1_Params* first, const EC3_1_Params* second);
