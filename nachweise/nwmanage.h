// What the verification library asks of the verification management
// beyond its switches, as far as it exists: the standard factor sets of the
// code families 16 and 32, and the generation of the load collectives of a
// rule group. Until the management itself is built there are no standard
// sets, and collectives are generated only by a writer installed in their
// place (tests install one).
//
//   Get_Nw_Standard_Beiwerte, Write_Gruppe_Lastkollektive_File,
//   Set_Gruppe_Lastkollektive_Writer
#pragma once

#include <cstdio>

// The four factors of the standard set `set_id` for the verification code
// (parameter set NULL: the default). No set exists yet: four zeros, 0.
int Get_Nw_Standard_Beiwerte(int code, int set_id, const void* parameter_set, double* leading,
                             double* accompanying, double* unfavourable, double* favourable);

// Writes the load collectives of group `group_index` of verification
// `verification_index` (both 0-based, in the management's list) in the
// text form of an explicit group; the number written, 0 when nothing was
// generated.
int Write_Gruppe_Lastkollektive_File(int verification_index, int group_index, FILE* file);
using Gruppe_Lastkollektive_Writer = int (*)(int verification_index, int group_index, FILE* file);
// The writer that generates in the management's place (NULL: none).
void Set_Gruppe_Lastkollektive_Writer(Gruppe_Lastkollektive_Writer writer);
