// What the verification library asks of the verification management
// beyond its switches: the standard factor sets of the code families 16 and
// 32 (the bridge factor sets), and the generation of the load collectives of
// a rule group. Until the generation is built, collectives are generated
// only by a writer installed in its place (tests install one).
//
//   Get_Nw_Standard_Beiwerte, Write_Gruppe_Lastkollektive_File,
//   Set_Gruppe_Lastkollektive_Writer
#pragma once

#include <cstdio>

// The four factors of the standard set `set_id` (a bridge category) for the
// verification code: Get_Bruecken_Beiwerte (nwbruecke.h) with the default
// option values (the parameter set is the annex's, read there).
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
