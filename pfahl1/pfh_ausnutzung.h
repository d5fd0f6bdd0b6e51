// The governing results of a pile run (PfhAusnutzung): the required
// reinforcement or the steel utilisation of the internal stability, and the
// utilisations of the external stability and of the pile-head deformations.
// The pre-check sets every field to "not determined" (-1; the allowance
// 0); each check or output writes its own field; the calculation window's
// summary reads them.
//
//   PfhAusnutzung, Pfh_Ausnutzung, Reset_Pfh_Ausnutzung, Is_Stahlbetonpfahl
#pragma once

#include "pfahl1/pfahl.h"

struct PfhAusnutzung {
  double erf_asl;            // cm²
  double erf_asw;            // cm²/m
  double stahl;              // steel utilisation
  double gleiten;            // sliding at the foot
  double axial;
  double torsion;
  double erdwiderlager;      // earth support, largest of the run
  double erdwiderstand;      // characteristic earth resistance by the bedding
  double zuschlag;           // allowance added to 1.0 for the previous field
  double kopfsetzung;
  double kopfverschiebung;
  double kopfverdrehung;
};

// The program's record.
PfhAusnutzung& Pfh_Ausnutzung();
// Every field -1, the allowance 0.
void Reset_Pfh_Ausnutzung();
// True for a bored or driven pile (not a micropile) without steel profile.
bool Is_Stahlbetonpfahl(const PfahlDaten* pile);
