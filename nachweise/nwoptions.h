// Settings of the verification management that the program and the
// verification library hand it at start: six switches (the program sets
// them through Set_Nachweis_Management_Options of the verification data).
//
//   Nw_Management_Switches, Set_Nw_Management_Switches,
//   Get_Nw_Management_Switches
#pragma once

struct Nw_Management_Switches {
  int value[6];  // each 0 or 1
};

// Stores the six switches (NULL clears them).
void Set_Nw_Management_Switches(const int switches[6]);
// The switches last set; all 0 at start.
const Nw_Management_Switches* Get_Nw_Management_Switches();
