// Collective groups: the two group types of the program. An explicit group
// (type 0) holds a list of load collectives; a rule group (type 100) holds a
// generation rule whose load collectives the verification management
// generates on first demand.
//
//   Count_Gruppe_Lastkollektive_Present   the collectives a group holds now
#pragma once

struct LastkollektivGruppe;

// The number of load collectives the group holds without generating any: 0
// for a rule group not yet generated, else Count_Gruppe_Lastkollektive.
int Count_Gruppe_Lastkollektive_Present(LastkollektivGruppe* group);
