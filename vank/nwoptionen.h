// The member's switches of the reinforced-concrete serviceability checks
// that the verification sets of a pile read: crack width, fatigue and
// stresses after DIN 1045-1 and after EN 1992. One record for the program's
// member (the pile has one), all off at start.
//
//   Abschnitt_Nachweisoptionen, Get_Abschnitt_Nachweisoptionen
#pragma once

struct Abschnitt_Nachweisoptionen {
  int din1045_1_riss, din1045_1_ermuedung, din1045_1_spannung;
  int ec2_riss, ec2_ermuedung, ec2_spannung;
};

// The record (changed in place by the member dialog and tests).
Abschnitt_Nachweisoptionen* Get_Abschnitt_Nachweisoptionen();
