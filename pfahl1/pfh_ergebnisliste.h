// The pile's result list: the working state its chapters share while the
// list is written (which kind of check reported first, the governing
// longitudinal and shear reinforcement and where it comes from, the largest
// earth-support utilisation) and the chapters built on it.
//
//   Pfh_Ausgabestand, Get_Pfh_Ausgabestand, Reset_Pfh_Ausgabestand
//   Pfh_Write_Mindestbewehrung      minimum longitudinal reinforcement and
//                                   the governing reinforcement lines
//   Print_Erdwiderlager             the earth-support check of a kind
//   Print_Pfahlkopfverschiebung     the head displacement of every collective
//   Write_Gleitsicherheit_Hint      the sliding check's hint
//   Pfh_Exzentrizitaet, Print_Exzentrizitaet   the load eccentricities
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_erdwiderlager.h"

// The result-list state; -1 means "none" for the int and the doubles.
struct Pfh_Ausgabestand {
  int Massg_Nachweisart = -1;
  std::string Massg_Standsicherheit;
  double erf_Asl = -1;    // cm²
  double erf_rho_l = -1;  // %
  double erf_asw = -1;    // cm²/m
  double Asl_Bezug = -1;
  double Asl_Summe = 0;
  double Asl_Torsion = 0;
  double max_mu_Erdwiderlager = -1;
  char Asl_Herkunft[25] = "Grundbewehrung";
  char Asw_Herkunft[25] = "";
};

Pfh_Ausgabestand& Get_Pfh_Ausgabestand();
// The state at the start of a list: the governing reinforcement is the base
// reinforcement as0l (m²) over the section area at the head ac (m²).
void Reset_Pfh_Ausgabestand(double as0l, double ac);

// Minimum longitudinal reinforcement of a concrete pile whose section was
// designed (`designed`; nothing for a steel profile, the chapter only with a
// mode other than 0), then the governing reinforcement into message list 3
// and the run's governing results. The minimum can raise erf_Asl. Without
// a design nothing is written.
void Pfh_Write_Mindestbewehrung(FILE* file, const PfahlDaten* pile, bool designed);

// The earth-support check of the verification kind over the collectives'
// records (editions 2005 and 2010; nothing under 1976): the table, the
// verdict, the largest utilisation. Without a record of the kind only the
// heading and the empty table are written: no verdict, and neither the
// list's largest utilisation nor the run's governing result changes.
void Print_Erdwiderlager(FILE* file, int kind, int count, const Pfh_Erdwiderlager* records);

// The head displacement of collective i (0 .. n-1) in mm; false when its
// results cannot be found.
using Pfh_Kopfverschiebung_Leser = std::function<bool(int i, double* ux_mm, double* uy_mm)>;
// The head-displacement check of n collectives against the pile's
// permissible displacement: table, verdict, governing result. 1 when a
// collective's results are missing (nothing more is written), else 0.
int Print_Pfahlkopfverschiebung(FILE* file, int n, const Pfh_Kopfverschiebung_Leser& read);

// The hint that the sliding check of the pile foot writes after its formula
// lines (file may be null: the hint is collected and dropped).
void Write_Gleitsicherheit_Hint(FILE* file);

// The eccentricity of the load introduction of one collective.
struct Pfh_Exzentrizitaet {
  int nachweis;  // verification kind
  int kollektiv_nummer;
  double e_x, e_y;  // m
};
// The table of the eccentricities of the kind's collectives, in list order.
void Print_Exzentrizitaet(FILE* file, int kind, int count, const Pfh_Exzentrizitaet* records);
