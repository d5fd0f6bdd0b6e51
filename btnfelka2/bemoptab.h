// The design options of a verification kind and the material values of a
// user-defined grade, as tables of an output list (the pile's result list
// writes them under "Nachweisparameter" and "Materialdaten").
//
//   Write_Bemessungsoptionen_Tabelle   grades and the kind's design switches
//   Bemop_Freie_Guete                  a grade of the record is " frei"
//   Write_Materialdaten_DIN1045, Write_Materialdaten_EC2   free-grade values
#pragma once

#include <cstdio>

struct Stbemop;

// The concrete and steel grades of the kind's code family (kinds 30-39
// DIN 1045-1, 40-49 EC 2) and the switches of the kind: for a bending
// design (31, 41) the shear steel, the shear design and the minimum
// reinforcement, for a crack (32, 42) or stress check (34, 44) its switch.
// The second argument is unused (0). Nothing for another kind.
void Write_Bemessungsoptionen_Tabelle(FILE* file, int unused, const Stbemop* options, int kind);

// 1 when the concrete or one of the two reinforcing steels of the family
// (ec2 0: DIN 1045-1, 1: EC 2) is the list entry " frei".
int Bemop_Freie_Guete(const Stbemop* options, int ec2);

// The values of the free grades: f_ck and E_cm of the concrete, f_yk and
// E_s of the longitudinal steel (N/mm²).
void Write_Materialdaten_DIN1045(FILE* file, const Stbemop* options);
void Write_Materialdaten_EC2(FILE* file, const Stbemop* options);
