// Factor rows of extreme rules: the standard table of a verification from
// its definition's defaults, the table for explicit rule settings with the
// warnings that accidental or earthquake actions cause, and the comparison
// of two tables. A row is an Xnchw_Extr_Eintrag: the action's or load case's
// number and ψ leading, ψ accompanying, γ unfavourable, γ favourable. Tables
// are new arrays (delete[]) that the caller keeps as a rule's entries.
//
//   Build_Faktorzeilen             rows of the selected actions or load cases
//   Build_Standard_Extremierung    the standard table of a verification
//   Build_Extremierung_Faktoren    the table of given rule settings
//   Build_Bruecken_Faktorzeilen    the table of the bridge rules
//   Apply_Brand_Psi_Wahl           the annex's ψ choice of the fire situation
//   Compare_Faktorzeilen           0 when two tables are equal
#pragma once

#include "nachweise/nwmodel.h"

// Rows of the action rows (basis 0) or load-case rows selected (`auswahl`);
// NULL and count 0 when none. Without `alle` rows of variable actions with
// both ψ zero and rows without a positive γ are left out.
Xnchw_Extr_Eintrag* Build_Faktorzeilen(int basis, const double* gamma_inf, const double* gamma_sup,
                                       const double* psi_leit, const double* psi_begl, int* count, int alle);
// The standard table from the definition's defaults; selects the action
// rows itself. The settings that belong to it go to the out parameters
// (NULL allowed).
Xnchw_Extr_Eintrag* Build_Standard_Extremierung(const Xnchw_Nachweis* v, int* count, int* regel, int* basis,
                                                int* klasse, int* kombination);
// The table of the given settings over the selected rows, with the
// design-situation warnings (none while Xnchw().meldungen_aus is set).
Xnchw_Extr_Eintrag* Build_Extremierung_Faktoren(const Xnchw_Nachweis* v, int* count, int regel, int basis, int klasse,
                                                int kombination, int gamma_satz);
// The table of the bridge rules per load case (every row with `alle`).
Xnchw_Extr_Eintrag* Build_Bruecken_Faktorzeilen(const Xnchw_Nachweis* v, int* count, int alle);
// Where the annex takes the accompanying ψ as leading in the fire
// situation, the row's leading ψ becomes its accompanying one.
void Apply_Brand_Psi_Wahl(int basis, Xnchw_Extr_Eintrag* rows, int count);
// 0 when both tables hold the same numbers and factors row by row, else 1.
int Compare_Faktorzeilen(const Xnchw_Extr_Eintrag* a, int count_a, const Xnchw_Extr_Eintrag* b, int count_b);
