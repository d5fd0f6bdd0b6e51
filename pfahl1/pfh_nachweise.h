// The pile's verification sets: before every calculation the verification
// tree is thrown away and built anew from the pile's settings, one
// cross-section verification per enabled check of the chosen design code
// and the geotechnical verifications of the chosen DIN 1054 edition. Each
// verification gets one generated collective group per design situation
// that occurs among the load cases; the group's rule lists every load case
// with its four factors (the imperfection load cases as alternatives) and a
// reference per load case.
//
//   Build_Pfahl_Nachweise, Free_Pfahl_Nachweise, New_Pfahl_NachweisDaten,
//   Pfh_Nachweis_Kontext, Add_Lastfall_Entry, Write_Erdbeben_Hinweis,
//   Pfh_Nachweis_Flags, Get_Pfh_Nachweis_Flags
//
// After the sets exist, the design head loads per generated collective fill
// the pile's head-load tables (pfahl.h) for the result list:
//
//   Fill_Pfahl_Kopflasten, Write_Kopflast_Tabelle,
//   Write_Bemessungswerte_Pfahlkopflast, Pfh_Kopflast_Werte, Kopflast_Faktorisierung,
//   Lastkollektiv_Nummer_In_Gruppe
#pragma once

#include <cstdio>
#include <string>

#include "tarvextr/actions/lkgruppe.h"

struct Kopflast_Record;
struct Kopflast_Zeile;
struct Lastfall;
struct NachweisDaten;

// The run flags of the last build.
struct Pfh_Nachweis_Flags {
  int erdbeben_hinweis;    // earthquake combinations left out wind, snow or temperature
  int struktur_situation;  // a structural group other than "standard" exists
  int geotech_situation;   // a geotechnical group after the first situation exists
};
const Pfh_Nachweis_Flags* Get_Pfh_Nachweis_Flags();

// One row of the verification tables.
struct Pfh_Nachweis_Zeile {
  int kind;
  const char* name;
  int limit_state;  // 1 ultimate, 2 serviceability
  int norm;
  int rule;
  int situations;
};

// The context of Add_Lastfall_Entry.
struct Pfh_Nachweis_Kontext {
  int n;         // load cases counted by the preparation
  int included;  // entries included so far
  int mode;      // 0 geotechnical, 1 concrete, 2 steel
  int situation;  // 0 standard / BS-P, 1 accidental / BS-T, 2 earthquake / BS-A, 3 fire / BS-E
  int position;   // running index
  Lk_Faktor_Zeile* entries;  // n
  Lk_Regel_Zeile* references;  // n
  int reference_count;
  const Pfh_Nachweis_Zeile* row;
  int needed;  // situations occurring among the load cases (Pfh_Situation_Sammlung)
};

// Replaces the current verification tree and brings it in line with the
// actions through the verification management, which renumbers the sets
// and generates their collectives; 1, or 0 when a verification or a group
// cannot be made or a load case cannot be entered (the tree keeps what was
// added).
int Build_Pfahl_Nachweise();
// Frees the current tree with its parameter data.
void Free_Pfahl_Nachweise();
// Verification data of a structural kind: ten default factors and ten
// integers; null when memory runs out.
NachweisDaten* New_Pfahl_NachweisDaten(int kind);
// The For_Each_Lastfall callback that writes one entry and one reference
// (user: Pfh_Nachweis_Kontext); 0 for a position outside the counted load
// cases or a load case without action.
int Add_Lastfall_Entry(Lastfall* load_case, int* position, void* user);
// The earthquake hint in an output list; 0 when the hint is not set.
int Write_Erdbeben_Hinweis(FILE* file);

// --- Design head loads ------------------------------------------------------

// Walks the current tree and fills the design head-load tables of the
// verifications the pile reports on: per generated collective the factors
// of every load case (by its temporary id), the situation and the factored
// sums of the head loads; for the geotechnical ultimate limit state also
// the plain sums of the load cases taking part ("GZ 2 zugeh. GZ 1B").
void Fill_Pfahl_Kopflasten();
// The table of the sums of n rows (columns by the calculation mode; suffix
// after the symbols, "k" for characteristic values).
int Write_Kopflast_Tabelle(FILE* file, int n, const Kopflast_Zeile* rows, const char* suffix);
// One pair of tables: with a note only the note; else the factorisation
// table (print_collective_factors) and the design head loads with the
// associated characteristic values (print_design_loads).
int Write_Bemessungswerte_Pfahlkopflast(FILE* file, int level, const char* suffix, const Kopflast_Record* primary,
                                        const Kopflast_Record* secondary, const char* note);
// The head load {H_x, H_y, N, M_x, M_y, T} of a load case: its first single
// load that converts as a force load; zeros without one.
void Pfh_Kopflast_Werte(const Lastfall* load_case, double values[6]);
// The factorisation text of a row ("1.35╬/.╬r(Lf1+Lf2)+1.50╬/.╬rLf3"), leaving
// out the load cases the protocol's list marks as generated.
std::string Kopflast_Faktorisierung(const Kopflast_Zeile* row);
// The running number of an extreme value's collective within its
// verification's first group; the negated collective id without a group or
// collective.
int Lastkollektiv_Nummer_In_Gruppe(int verification_number, int collective_id);
