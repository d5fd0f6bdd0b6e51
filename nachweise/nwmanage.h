// What the verification library asks of the verification management
// beyond its switches, as far as it exists: the standard factor sets of the
// code families 16 and 32, and the generation of the load collectives of a
// rule group. Until the management itself is built there are no standard
// sets, and collectives are generated only by a writer installed in their
// place (tests install one).
//
//   Get_Nw_Standard_Beiwerte, Get_Bruecken_Beiwerte, Set_Bruecken_Situation,
//   Write_Gruppe_Lastkollektive_File,
//   Set_Gruppe_Lastkollektive_Writer
#pragma once

#include <cstdio>

// The four factors of the standard set `set_id` for the verification code
// (parameter set NULL: the default): Get_Bruecken_Beiwerte with the set as
// the category and the parameter set as the option values.
int Get_Nw_Standard_Beiwerte(int code, int set_id, const void* parameter_set, double* leading,
                             double* accompanying, double* unfavourable, double* favourable);
// The four factors of a load case of a bridge category (101..127) for the
// verification type: the bridge factor sets are not built yet, so every
// load case answers four zeros (it takes no part) and 0.
int Get_Bruecken_Beiwerte(int kennung, int kategorie, const int* optionen, double* psi_leit, double* psi_begl,
                          double* gamma_sup, double* gamma_inf);
// The design situation of the combination being formed for the bridge
// types that ask for it (1 accidental, 2 earthquake, else persistent).
void Set_Bruecken_Situation(int situation);

// Writes the load collectives of group `group_index` of verification
// `verification_index` (both 0-based, in the management's list) in the
// text form of an explicit group; the number written, 0 when nothing was
// generated.
int Write_Gruppe_Lastkollektive_File(int verification_index, int group_index, FILE* file);
using Gruppe_Lastkollektive_Writer = int (*)(int verification_index, int group_index, FILE* file);
// The writer that generates in the management's place (NULL: none).
void Set_Gruppe_Lastkollektive_Writer(Gruppe_Lastkollektive_Writer writer);
