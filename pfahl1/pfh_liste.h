// The pile's result list "<component>_pfh.oli", written after every
// calculation run: the input protocol, then chapter by chapter (each only
// when it applies) the characteristic earth resistance, the axial
// resistance, the reinforced-concrete design, buckling, serviceability,
// minimum reinforcement, the steel section, the external stability in the
// ultimate and serviceability limit states, the support reactions and the
// summary. While it writes, the chapters fill the output list's message
// lists and the result-list state (pfh_ergebnisliste.h), from which the
// summary and the run's governing results are built.
//
// The result nodes of a run are searched by the calculation run; it lends
// its searches to this folder through Pfh_Ergebnis_Zugriff.
//
//   Pfh_Ergebnis_Zugriff, Set_/Get_ Pfh_Ergebnis_Zugriff   the run's searches
//   Pfh_Liste_Neuer_Lauf, Pfh_Ergebnis_Status                the list's status
//   Pfh_Liste_Fehlgeschlagen, Pfh_Liste_Fehlermeldungen      its verdict
//   Pfh_Liste_Fehlschlaege                                   each failure once, by chapter
//   Pfh_Liste_Nicht_Geprueft                                 checks an abort left undone
//   Pfh_Liste_Lauf_Fehler_Art                                the kind of a run's failure
//   Pfh_Write_Ergebnisliste                                  writes the list
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "pfahl1/pfh_ergebnisliste.h"
#include "tarvextr/actions/extrmat.h"

struct Lastkollektiv;

// The searches of a run's result nodes (null members: nothing is found).
// Keys are verification kinds; the meanings are those of the run's lookups.
struct Pfh_Ergebnis_Zugriff {
  int (*matrix)(int key, int kind, ResultMatrix* matrix, double** extra_rows, int* extra_count) = nullptr;
  int (*lk_matrix)(int key, int kind, int collective_index, ResultMatrix* matrix, double** extra_rows,
                   int* extra_count) = nullptr;
  const Lastkollektiv* (*with_value)(int key, int kind, int point, int component, double value,
                                     ResultMatrix* row) = nullptr;
  int (*minimum_points)(int key, int c, double* extreme, int* count, int** points) = nullptr;
  int (*maximum_points)(int key, int c, double* extreme, int* count, int** points) = nullptr;
  int (*minimum_points_ex)(int key, int c, int c2, double* value, double* value2, double* extreme, int* count,
                           int** points) = nullptr;
  int (*maximum_points_ex)(int key, int c, int c2, double* value, double* value2, double* extreme, int* count,
                           int** points) = nullptr;
  // Includes the steel description list of the run; 1 when included.
  int (*include_stp)(FILE* file) = nullptr;
  // The earth-support and eccentricity records of the run's collectives.
  const Pfh_Erdwiderlager* (*erdwiderlager)(int* count) = nullptr;
  const Pfh_Exzentrizitaet* (*exzentrizitaet)(int* count) = nullptr;
  // Support values of load case (collectives 0) or collective (1) number i
  // (from 0) at the head (at_foot 0) or the foot: values[7..11] = H_x, H_y,
  // N, M_x, M_y, and its record (Lastfall or Lastkollektiv); false past the
  // last one.
  bool (*lagerwerte)(int collectives, int i, int at_foot, double values[12], const void** object) = nullptr;
};
void Set_Pfh_Ergebnis_Zugriff(const Pfh_Ergebnis_Zugriff& access);
const Pfh_Ergebnis_Zugriff& Get_Pfh_Ergebnis_Zugriff();

// The start of a run (the pre-check): status 0, the run's result nodes not
// yet adjusted by the list, the list's message lists opened empty so that
// the run's steps can report into them.
void Pfh_Liste_Neuer_Lauf();
// The list's status: 0 after the pre-check, a positive error code of the
// axial resistance or an axial check ends the list.
int& Pfh_Ergebnis_Status();
// The verdict of the last list written since the run started: true when one
// of the pile's checks failed (the list's summary names it) or the list
// ended with an abort; false before a list. The failures as the list names
// them (an abort's process errors after them).
bool Pfh_Liste_Fehlgeschlagen();
const std::vector<std::string>& Pfh_Liste_Fehlermeldungen();
// A failed check of the last list, named once, with the verification kind
// codes of the chapters that reported it (31, 452, ...); no code when no
// verification's chapter did (a message of the run, the list's own).
struct Pfh_Fehlschlag {
  std::string text;
  std::vector<int> kinds;
};
const std::vector<Pfh_Fehlschlag>& Pfh_Liste_Fehlschlaege();
// True when the last list ended (an abort, a list that could not be opened)
// before the external stability checks of the verification kind (405, 452,
// 472, ...) had run to their end: no summary may count them as performed.
// False for any other kind and before the first list.
bool Pfh_Liste_Nicht_Geprueft(int kind);
// The failure the run has just added to the list's error list (its last
// message) belongs to a collective of a verification of the kind: the list
// reports it with that kind, as a chapter of the kind would.
void Pfh_Liste_Lauf_Fehler_Art(int kind);

// Writes the result list of the current pile; returns the status (1 when
// the file cannot be opened: "Fehler beim öffnen des Ergebnisfiles!" is
// shown and nothing is written).
int Pfh_Write_Ergebnisliste();
