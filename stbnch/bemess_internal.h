// Helpers shared by the steps of the bending design; not for other folders.
#pragma once

#include "stbnch/bemerg.h"

namespace bemess_internal {

// anzahl_staebe, status and the eleven doubles from eps_oben to
// anteil_innenring set to 0.
void Ergebnis_Leeren(Bemessungsergebnis* e);

// Depth of the concrete resultant below the top edge for the plane (0, eo),
// (hoehe, eu) with the concrete's tension switched off; 0 for a zero height
// or a resultant below 1e-5.
double Hebel_Betondruck(const Schichtenquerschnitt* q, double eo, double eu);

// The edge strains of a plane and the strains at z_bewehrung_oben and
// z_bewehrung_unten on it.
void Ebene_Setzen(const Schichtenquerschnitt* q, double eps_oben, double eps_unten,
                  Bemessungsergebnis* e);

// The caller's record as the state's working copy; the cache bits of the
// two-layer case are cleared (they belong to the copy they were built for).
void Arbeitskopie_Nehmen(Bemessungszustand* z, const Schichtenquerschnitt* q);

}  // namespace bemess_internal
