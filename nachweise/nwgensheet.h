// The sheet "Generierung von Lastkollektiven": the settings of a
// generation on four pages, the generation itself, and the acceptance sheet
// that creates the collectives at once or stores the settings as a
// generation rule.
//
//   Edit_Lkom_Generation      the sheet (a new generation or a stored rule)
//   Edit_Lkom_Uebernahme      the acceptance sheet
//   Build_Faktor_View         the page "Faktorisierung"
#pragma once

#include "nachweise/nwmodel.h"

// Runs the sheet for a new generation (NULL) or the stored rule.
void Edit_Lkom_Generation(Xnchw_Generierungsvorschrift* rule);
// The acceptance sheet for n collectives found: 1 generate at once, 2 store
// the rule, 0 cancelled. `regel`: a stored rule is edited; `speichern`: the
// management allows storing; `hat_lkoms`: the verification has collectives
// (the box "vorher löschen" is offered), its answer goes to *loeschen.
int Edit_Lkom_Uebernahme(int n, int regel, int speichern, int hat_lkoms, int* loeschen);
// Refills the factor page's view area from the factor tables.
void Build_Faktor_View();
