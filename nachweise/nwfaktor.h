// The partial and combination factor tables of the verification management
// for DIN 1055-100 (with DIN 1045-1), Eurocode (EN 1990), DIN 18800 and the
// old rule, with their built-in defaults. The partial-factor file
// "nachweis.val" in the private data path overrides tables line by line; the
// active national annex overwrites the Eurocode tables (Apply_NAD_EC0_Factors
// of nad/, to which the tables are lent).
//
// A partial-factor table has 6 columns (action kinds permanent, variable,
// liquid pressure and machine loads, restraint, prestress, accidental and
// earthquake); a combination-factor table 11 (the categories of an action).
//
//   Xnchw_Faktor_Tabellen, Xnchw_Faktoren   the tables
//   Read_Nachweis_Val                       the file, line by line
//   Get_Psi2_DIN1055, Get_Psi2_Eurocode, Get_Psi1_Eurocode
//   Lend_Xnchw_To_NAD                       lends the tables and the counts
//   Xnchw_Apply_NAD_Factors                 lends them and applies the annex
#pragma once

#include "nachweise/nwtab.h"

// The Eurocode tables carry the national annex's sizes (8 and 12 elements,
// of which 6 and 11 are used); the annex knows the seismic and
// serviceability tables as "_erdb" and "_gebr" and ψ2 of the seismic
// situation as "Eurocode_psi_2E".
struct Xnchw_Faktor_Tabellen {
  double gamma_sup_gebrauch_allways[6] = {1, 1, 1, 1, 1, 0};
  double gamma_inf_gebrauch_allways[6] = {1, 0, 0, 0, 1, 0};
  double gamma_altenorm_allways_sup[6] = {1, 1, 1, 1, 1, 1};
  double gamma_altenorm_allways_inf[6] = {1, 0, 0, 0, 0, 0};
  double gamma_altenorm_NCHW001_sup[6] = {1, 1, 1, 0.5714, 1, 1};
  double gamma_altenorm_NCHW002_sup[6] = {1, 0.8, 0.8, 1, 1, 0.8};
  double DIN1045_gamma_sup1_linear_norm[6] = {1.35, 1.5, 1.35, 1, 1, 0};
  double DIN1045_gamma_inf1_linear_norm[6] = {1, 0, 0, 0, 1, 0};
  double DIN1045_gamma_sup1_nonlin_norm[6] = {1.35, 1.5, 1.35, 1.5, 1, 0};
  double DIN1045_gamma_sup1_linear_nor1[6] = {1.1, 1.5, 1.35, 1, 1, 0};
  double DIN1045_gamma_inf1_linear_nor1[6] = {0.9, 0, 0, 0, 1, 0};
  double DIN1045_gamma_sup1_nonlin_nor1[6] = {1.1, 1.5, 1.35, 1.5, 1, 0};
  double DIN1045_gamma_sup1_linear_nor2[6] = {1.05, 1.5, 1.35, 1, 1, 0};
  double DIN1045_gamma_inf1_linear_nor2[6] = {0.95, 0, 0, 0, 1, 0};
  double DIN1045_gamma_sup1_nonlin_nor2[6] = {1.05, 1.5, 1.35, 1.5, 1, 0};
  double DIN1045_gamma_sup1_linear_spec[6] = {1, 1, 1, 1, 1, 1};
  double DIN1045_gamma_inf1_linear_spec[6] = {1, 0, 1, 0, 1, 1};
  double DIN1045_gamma_sup1_linear_spe1[6] = {1, 1, 1, 1, 1, 1};
  double DIN1045_gamma_inf1_linear_spe1[6] = {1, 0, 1, 0, 1, 1};
  double DIN1045_gamma_sup1_linear_spe2[6] = {1, 1, 1, 1, 1, 1};
  double DIN1045_gamma_inf1_linear_spe2[6] = {1, 0, 0, 0, 1, 1};
  double DIN1045_gamma_sup1_linear_mued[6] = {1, 1, 0, 1, 1, 0};
  double DIN1045_gamma_inf1_linear_mued[6] = {1, 0, 0, 1, 1, 0};
  double Eurocode_gamma_sup1_norm[8] = {1.35, 1.5, 1.35, 1, 1, 0, 0, 0};
  double Eurocode_gamma_inf1_norm[8] = {1, 0, 0, 0, 1, 0, 0, 0};
  double Eurocode_gamma_sup1_spec[8] = {1, 1, 1, 1, 1, 1, 0, 0};
  double Eurocode_gamma_inf1_spec[8] = {1, 0, 1, 0, 1, 1, 0, 0};
  double Eurocode_gamma_sup1_gebrauch[8] = {1, 1, 1, 1, 1, 0, 0, 0};
  double Eurocode_gamma_inf1_gebrauch[8] = {1, 0, 1, 0, 1, 0, 0, 0};
  double Eurocode_gamma_sup1_erdbeben[8] = {1, 1, 1, 1, 1, 1, 0, 0};
  double Eurocode_gamma_inf1_erdbeben[8] = {1, 0, 1, 0, 1, 1, 0, 0};
  double DIN18800_gamma_sup1_norm[6] = {1.35, 1.5, 1.5, 1.5, 1.2, 0};
  double DIN18800_gamma_inf1_norm[6] = {1, 0, 0, 0, 1, 0};
  double DIN18800_gamma_sup1_spec[6] = {1, 1, 1, 1, 1, 1};
  double DIN18800_gamma_inf1_spec[6] = {1, 0, 0, 0, 1, 0};

  double DIN1045_psi_X[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double DIN1045_psi_0[11] = {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8};
  double DIN1045_psi_1[11] = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.5, 0.5, 1, 0.7};
  double DIN1045_psi_2[11] = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5};
  double DIN1045_psi_0snow[11] = {0.7, 0.7, 1, 0.7, 0.7, 0, 0.7, 0.6, 0.6, 1, 0.8};
  double DIN1045_psi_1snow[11] = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.5, 0.5, 0.5, 1, 0.7};
  double DIN1045_psi_2snow[11] = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.2, 0, 0, 1, 0.5};
  double DIN1045_psi_mued[11] = {1, 1, 1, 1, 1, 0, 0, 0, 0.5, 1, 0};
  double Eurocode_psi_X[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double Eurocode_psi_0[12] = {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8, 0};
  double Eurocode_psi_1[12] = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1, 0.7, 0};
  double Eurocode_psi_2[12] = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5, 0};
  double Eurocode_psi_2erdbeben[12] = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1, 0.5, 0};
  double DIN18800_psi_N[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double DIN18800_psi_H[11] = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
};

// The tables (lent to the national annex on first use).
Xnchw_Faktor_Tabellen& Xnchw_Faktoren();

// Reads the partial-factor file and overwrites the tables it names; silent
// when the file is missing. A line with the wrong count of numbers prints
// "Formatfehler in NACHWEIS.VAL bei Steuerwort %s" and keeps the table.
void Read_Nachweis_Val();

// ψ2 / ψ1 of an action row: 1.0 for NULL, for kinds other than 2 and 4, for
// kind 4 up to category index 7, and for a category index above 10.
double Get_Psi2_DIN1055(const Xnchw_Tab_Einwirkung* row);
double Get_Psi2_Eurocode(const Xnchw_Tab_Einwirkung* row);
double Get_Psi1_Eurocode(const Xnchw_Tab_Einwirkung* row);

// Lends the tables, the refresh and the count of verifications of a kind to
// the national annex, anew each time (a state reset makes the annex forget
// them): its chapters count the model's verifications through them.
void Lend_Xnchw_To_NAD();
// Lends them and applies the annex's EN 1990 factors: Apply_NAD_EC0_Factors'
// result.
int Xnchw_Apply_NAD_Factors();
