// Load-case factor sets: a combination factor ψ and a partial factor γF per
// load case, kept by the caller with its own data. A set is either
// "standard", computed from per-category factors of the bridge load-case
// folders (101 to 130), or "benutzerdefiniert". The module keeps working
// rows parallel to the load-case table; the set's text lines are written into
// and read from a file the caller has open.
//
//   Xnchw_Lastfall_Faktoren, Xnchw_Lastfall_Faktor   a set and its rows
//   Xnchw_Lf_Faktoren_Modul, Xnchw_Lf_Faktoren       the module state
//   Set_Standard_Lastfall_Faktoren, Build_Standard_Lastfall_Faktoren
//   Load_Lastfall_Faktoren_Rows, Make_Lastfall_Faktoren,
//   Prepare_Lastfall_Faktoren, Reset_Lastfall_Faktoren
//   Normalise_Lastfall_Faktoren                      after every edit
//   Edit_Lastfall_Faktoren                           the editing sheet (nwlfsheet.cpp)
//   Write_/Read_/Free_Lastfall_Faktoren
//   Draw_BAST_Hinweis, Draw_Lastfall_Faktoren_Hinweis
//   Set_Lastfall_Faktoren_Commit                     the actions' commit
#pragma once

#include <cstdio>
#include <vector>

struct Xnchw_Lastfall_Faktor {
  int nummer;
  double beiwert;  // ψ
  double gamma_f;  // γF
  double faktor;   // ψ × γF
};

struct Xnchw_Lastfall_Faktoren {
  int anzahl;
  int typ;  // 0 user-defined, 1 standard
  Xnchw_Lastfall_Faktor* zeilen;
};

// The most rows a set read from a file may have.
inline constexpr int kXnchwLfFaktorenMax = 100000;

struct Xnchw_Lf_Faktoren_Modul {
  // One per load-case row, in table order; the row's `auswahl` marks it active.
  std::vector<Xnchw_Lastfall_Faktor> zeilen;
  int faktor_typ = 0;
  int standard_verfuegbar = 0;
  double std_beiwert[30] = {};
  double std_gamma_f[30] = {};
  int nur_aktive = 0, nur_aktive_vorher = 0;
  int editiermodus = 0;  // 0 ψ and γF edited, 1 the product
  int cx = -1, cy = -1;  // centre of the sheet
  void (*commit)(int) = nullptr;
};

Xnchw_Lf_Faktoren_Modul& Xnchw_Lf_Faktoren();
// Back to the state at program start (the commit hook stays).
void Reset_Lf_Faktoren_Modul();
// The actions' editor commit that rebuilds the load-case table before a
// stored set is brought up to date (none: the table is taken as it is).
void Set_Lastfall_Faktoren_Commit(void (*commit)(int only_loaded));

// Standard factors of the categories 101 + i (at most 30 copied); marks them
// available also for n <= 0.
void Set_Standard_Lastfall_Faktoren(int n, const double beiwerte[], const double gamma_f[]);
// The standard set; NULL while no standard factors were set.
Xnchw_Lastfall_Faktoren* Build_Standard_Lastfall_Faktoren();
// Working rows from the set (NULL: all cleared and inactive).
void Load_Lastfall_Faktoren_Rows(const Xnchw_Lastfall_Faktoren* set);
// Frees the set; a new set of the active working rows.
Xnchw_Lastfall_Faktoren* Make_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set);
// A stored set brought up to date with the current load cases.
Xnchw_Lastfall_Faktoren* Prepare_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set);
// Frees the set; standard 1: the standard set, else NULL.
Xnchw_Lastfall_Faktoren* Reset_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set, int standard);
// The active working rows made consistent in the current edit mode.
void Normalise_Lastfall_Faktoren();

// The sheet "Typ / Ansicht / Bearbeiten / Auswahl" over the load cases: the
// set passed in is consumed (prepared first); OK returns the active rows,
// cancel the prepared set.
Xnchw_Lastfall_Faktoren* Edit_Lastfall_Faktoren(const char* title, Xnchw_Lastfall_Faktoren* set);

// " %d %d\n" (rows, type), then " %d %.2f %.2f\n" per row.
void Write_Lastfall_Faktoren(FILE* file, const Xnchw_Lastfall_Faktoren* set);
// The set read from the file; the old set is freed then. When the head
// cannot be read, the row count is negative or above the maximum, or a row
// is missing, nothing is lost: the old set is returned as it was.
Xnchw_Lastfall_Faktoren* Read_Lastfall_Faktoren(FILE* file, Xnchw_Lastfall_Faktoren* old_set);
void Free_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set);

// The notes on the road-bridge traffic loads into the view area from y on.
void Draw_BAST_Hinweis(int area, int* y);
// Draw_BAST_Hinweis for a standard set.
void Draw_Lastfall_Faktoren_Hinweis(int area, int* y);
