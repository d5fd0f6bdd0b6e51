// What the verification library asks of the verification management
// beyond its switches: the standard factor sets of the code families 16 and
// 32 (the bridge factor sets), and the generation of the load collectives of
// a rule group (through the management's generation, or a writer that tests
// install in its place).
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

// Writes the load collectives of generation rule `group_index` of
// verification `verification_index` (both 0-based, in the management's
// lists) in the record form of the run section: Write_Gen_Lkoms_By_Index,
// or the writer installed in the management's place. The number written,
// 0 when nothing was generated.
int Write_Gruppe_Lastkollektive_File(int verification_index, int group_index, FILE* file);
using Gruppe_Lastkollektive_Writer = int (*)(int verification_index, int group_index, FILE* file);
// A writer that answers in the management's place (tests; NULL: none).
void Set_Gruppe_Lastkollektive_Writer(Gruppe_Lastkollektive_Writer writer);
Gruppe_Lastkollektive_Writer Get_Gruppe_Lastkollektive_Writer();
