// The automatic pile length: before a run the pile is lengthened (or, in
// fine steps, shortened again) along its axis until its axial checks just
// hold. The head point and the axis direction stay; only the foot moves.
//
//   Pfahl_Ausnutzung_Function, Pfh_Axial_Laengen_Ausnutzung,
//   Set_Pfahllaenge_Check, Pfahllaenge_Check, Adapt_Pfahllaenge
#pragma once

#include "pfahl1/pfahl.h"

// The governing utilisation of the axial checks for a pile (the larger of
// the two utilisations, each at most 99.9).
using Pfahl_Ausnutzung_Function = double (*)(const PfahlDaten* pile);

// The pile's axial checks, silently, with the current parameters, soil and
// the design head loads of "GZ 1B" and "GZ 2": the larger utilisation.
double Pfh_Axial_Laengen_Ausnutzung(const PfahlDaten* pile);

// The axial checks the adaptation evaluates (Pfh_Axial_Laengen_Ausnutzung
// unless a test installs its own; the state reset puts it back).
void Set_Pfahllaenge_Check(Pfahl_Ausnutzung_Function check);
Pfahl_Ausnutzung_Function Pfahllaenge_Check();

// Adapts the length of a working copy of pile with check; when it changed,
// the new foot point goes into pile and, when given, into snapshot, and the
// result is 1; else 0 (also without a check). At most 101 evaluations.
int Adapt_Pfahllaenge(PfahlDaten* pile, PfahlDaten* snapshot, Pfahl_Ausnutzung_Function check);
