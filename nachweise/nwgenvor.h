// Factors and rules of the load-collective generation: the three factor
// tables (per load case, action, imperfection) with the standard factors of
// the design code or the user's own, and the generation rules that store
// the settings with a verification so that the run expands them afresh.
//
//   Lkom_Faktorzeile, Lkom_Faktoren              the tables and their mode
//   Build_Faktor_Tabellen, Set_Standard_Faktoren, Get_Lastfall_Faktoren
//   Store_Vorschrift_Faktoren, Load_Vorschrift_Faktoren
//   Load_Generierungsvorschrift, Save_Generierungsvorschrift,
//   Create_Standard_Generierungsvorschrift       rules
//   Expand_Generierungsvorschrift                a rule's collectives
#pragma once

#include <vector>

#include "nachweise/nwmodel.h"

struct Lkom_Faktorzeile {
  int nummer;
  int gueltig;
  char text[32];
  double psi_dom, psi_sub, gamma_sup, gamma_inf;
};

struct Lkom_Faktoren {
  std::vector<Lkom_Faktorzeile> lastfaelle, einwirkungen, imperfektionen;
  int hat_sonderlast = 0, hat_erdbeben = 0;  // actions of kind 99 / 100
  int faktor_definition = 1;  // 1 standard, 2 user-defined
  int faktor_basis = 1;       // 1 actions, 2 load cases
  int bemessungssituation = 0;
};

// The factor tables (one per process, reset with the others).
Lkom_Faktoren& Lkom_Faktor_Tabellen();

void Build_Faktor_Tabellen();
void Set_Standard_Faktoren();
// The factors of load-case row i; all 0 outside the table or without factors.
void Get_Lastfall_Faktoren(int i, double* psi_dom, double* psi_sub, double* gamma_sup, double* gamma_inf);
void Store_Vorschrift_Faktoren(Xnchw_Generierungsvorschrift* rule);
void Load_Vorschrift_Faktoren(const Xnchw_Generierungsvorschrift* rule);

// The rule into the generation state (NULL: the defaults only).
void Load_Generierungsvorschrift(const Xnchw_Generierungsvorschrift* rule);
// The state into the rule, or into a new rule of the verification; NULL
// when no rule could be made.
Xnchw_Generierungsvorschrift* Save_Generierungsvorschrift(Xnchw_Nachweis* v, Xnchw_Generierungsvorschrift* rule);
Xnchw_Generierungsvorschrift* Create_Standard_Generierungsvorschrift(Xnchw_Nachweis* v);

// Loads the rule, builds and loads its factors and generates; the
// collectives stay in Lkom_Auto_Nachweis until the next selection. Returns
// the number generated (0 without verifications).
int Expand_Generierungsvorschrift(const Xnchw_Generierungsvorschrift* rule);
