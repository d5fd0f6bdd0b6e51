// The pile's part of a calculation preparation, in the order the generated
// data depend on each other: the head loads, the system direction, the self
// weight, the negative-skin-friction and skin-friction load cases, the
// verification sets with the eccentricity and imperfection load cases, and
// the design head-load tables; its undoing after the run. The pre-check of
// a calculation (pfh_nwclc) calls them through its generation hooks, which
// Install_Pfh_Generierung fills at program start.
//
//   Pfh_Generierung_Ausfuehren, Pfh_Generierung_Entfernen,
//   Pfh_Generierung_Ids_Zurueck, Install_Pfh_Generierung
#pragma once

// Builds the generated load cases, verification sets and head-load tables
// of the current pile (the axial resistance computed before).
void Pfh_Generierung_Ausfuehren();
// Removes the generated load cases and the imperfection action.
void Pfh_Generierung_Entfernen();
// Gives the load cases back their ids from before the preparation.
void Pfh_Generierung_Ids_Zurueck();
// Puts the three into the pre-check's generation hooks.
void Install_Pfh_Generierung();
