// The old list of annex definitions. Before annexes had files of their own,
// the user's annexes lived in one definition file ZAVI\NADs-EC2.DEF, and an
// input document could carry its own definitions in a block "ACTIV_NAD_EC2".
// When such a document is read, its local definitions are compared with
// the entries of this list and the equal entry's annex is selected; local
// definitions that match nothing stay "lokale Definitionen", which selects
// "Deutschland". An entry holds what that scheme stored: the EN 1992, 1993
// and 1995 sets and the building load factors of EN 1990.
//
//   NadDefinition                  one entry
//   New_NadDefinition              appends an entry with the defaults
//   Build_NadDefinition_List       the built-in entry and the file's records
//   NadDefinition_List_Built, Current_NadDefinition, NadDefinition_Count,
//   NadDefinition_At               looking at the list
//   Read_Lastfaktoren_Block        the load factors behind "Lastfaktoren"
//   Read_Local_NadDefinition       a document's definitions, matched
#pragma once

#include <cstdio>

#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"

// The 56 building partial factors (pairs by situation and kind) and ψ0, ψ1,
// ψ2 of the 12 building categories, in the order of the EN 1990 block.
inline constexpr int kOldLoadFactors = 92;

struct NadDefinition {
  int flag = 19;   // 19 built in, 17 local definitions, else from the file
  int origin = 1;  // 0 built in, 1 from the definition file, 2 local
  char name[32] = {};
  EC2_Params ec2;
  EC3_Params ec3;
  EC5_Params ec5;
  double load_factors[kOldLoadFactors] = {};
};

// Appends an entry with the defaults ("EC-Standardparameter", flag 19,
// origin 1) and makes it current.
NadDefinition* New_NadDefinition();
// Builds the list: the built-in entry, then one entry per "#NAD" record of
// ZAVI\NADs-EC2.DEF. The current entry becomes the first with flag 18
// (else the first); returns that entry with flag 18, NULL when none.
NadDefinition* Build_NadDefinition_List();
bool NadDefinition_List_Built();
const NadDefinition* Current_NadDefinition();
int NadDefinition_Count();
const NadDefinition* NadDefinition_At(int i);
// Reads the version, the persistent-situation pairs (all 28 from version 1
// on) and the 12 triples into load_factors.
void Read_Lastfaktoren_Block(FILE* f, double* load_factors);
// Reads local definitions from the document's current position (behind the
// line "ACTIV_NAD_EC2") and makes the first equal entry current; without
// one, the definitions stay as the current entry "lokale Definitionen".
// Returns 1.
int Read_Local_NadDefinition(FILE* f);
