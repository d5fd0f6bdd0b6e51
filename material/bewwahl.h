// Reinforcement chosen for a required position: a number of bars or a bar
// spacing, a diameter and, for stirrups, the legs, with a comment. The rows
// are stored as typed data and written into the output list as two text
// lines each. Areas in m² (counted rows) or m²/m (spacing rows).
//
//   Bewehrungswahl, Init_Bewehrungswahl(_Liste), Copy_Bewehrungswahl
//   Read_/Write_Bewehrungswahl_Liste           typed data, version 1.9
//   Hat_As_erf, Setze_Keine_Anforderung, Ist_Ohne_Anforderung
//   Berechne_Bewehrungswahl                     count or spacing for an area
//   Schreibe_Bewehrungswahl(_Aktiv, _Liste)     output-list text
//   Setze_Vorlage, Get_Vorlage                  template of new rows
//   Bewehrungswahl_Ring_*, Schnitte_Aus_Index   rows the editor shows
//   Bewehrungswahl_Durchmesser(_Text), Bewehrungswahl_Schnitte_Text
#pragma once

#include <cstdio>

inline constexpr int kBewehrungswahlName = 49;
inline constexpr int kBewehrungswahlText = 51;
inline constexpr int kBewehrungswahlDurchmesser = 10;
inline constexpr int kBewehrungswahlRing = 100;
// as_erf from this on: a row without requirement.
inline constexpr double kOhneAnforderung = 9e99;

struct Bewehrungswahl {
  int modus = 0;  // 1 spacing (per metre), 0 number of bars; -2 in old files
  char name[kBewehrungswahlName + 1] = {};
  char name2[kBewehrungswahlName + 1] = {};
  int aktiv = 1;
  char bemerkung[kBewehrungswahlText + 1] = {};
  char kommentar[kBewehrungswahlText + 1] = {};
  int anzahl = -1;
  int wert_a = 1;
  double abstand = -1;  // m
  int durchmesser = 3;  // index into 6 .. 32 mm
  double wert_b = 1.0;
  int schnitte = 1;     // legs; the magnitude counts
  double as_erf = -1;   // -1 none, kOhneAnforderung: without requirement
  double as_vorh = -1;  // -1 not computed
  int automatik = 1;
  int schnitte_index = 0;
  int optionen[4] = {1, 1, 1, 1};
};

Bewehrungswahl* Init_Bewehrungswahl(Bewehrungswahl* row);
void Init_Bewehrungswahl_Liste(int n, Bewehrungswahl* rows);
// The list form under the name the output chapter uses.
inline void Init_Bewehrungswahl(int n, Bewehrungswahl* rows) { Init_Bewehrungswahl_Liste(n, rows); }
void Copy_Bewehrungswahl(Bewehrungswahl* target, const Bewehrungswahl* source);

// On the typed-data stream opened by the caller; 0 success, 1 failure.
int Read_Bewehrungswahl_Liste(int n, Bewehrungswahl* rows);
int Write_Bewehrungswahl_Liste(int n, const Bewehrungswahl* rows);

int Hat_As_erf(const Bewehrungswahl* row);
void Setze_Keine_Anforderung(Bewehrungswahl* row);
int Ist_Ohne_Anforderung(const Bewehrungswahl* row);

// Stores the required areas; verteilt: spacing rows, else counted rows; a
// missing count or spacing follows from the area per leg.
void Berechne_Bewehrungswahl(int n, Bewehrungswahl* rows, const double* as_erf, int verteilt);

// Diameter of index i in m (index clamped to the list), its text in mm, and
// the text of a legs index.
double Bewehrungswahl_Durchmesser(int index);
const char* Bewehrungswahl_Durchmesser_Text(int index);
const char* Bewehrungswahl_Schnitte_Text(int index);

// Two lines for a row; the provided area (0 when nothing is written).
// position: the label in front ("Gewählt:"), null for none.
double Schreibe_Bewehrungswahl(FILE* f, const char* label, const Bewehrungswahl* row,
                               const char* position);
// Only an active row with a positive provided area; else 0.
double Schreibe_Bewehrungswahl_Aktiv(FILE* f, const char* label, const Bewehrungswahl* row,
                                     const char* position);
// Every active row; the first printed carries "Gewählt:". The sum of the
// provided areas.
double Schreibe_Bewehrungswahl_Liste(FILE* f, const char* label, int n,
                                     const Bewehrungswahl* rows);

void Setze_Vorlage(const Bewehrungswahl* row);
const Bewehrungswahl* Get_Vorlage();

// The rows the editor has shown (a ring of 100; the 101st reuses the first
// slot). The editor empties it with its heading; rows leave it when they are
// released, so no stale row is written through.
void Bewehrungswahl_Ring_Merken(Bewehrungswahl* row);
void Bewehrungswahl_Ring_Leeren();
void Release_Bewehrungswahl_Liste(int n, Bewehrungswahl* rows);
int Bewehrungswahl_Ring_Anzahl();
// The ring slot of a shown row, -1 when it is not in the ring.
int Bewehrungswahl_Ring_Slot(const Bewehrungswahl* row);
// The row in a ring slot (null when empty or out of range).
Bewehrungswahl* Bewehrungswahl_Ring_Zeile(int slot);
// Editor callback: legs of every shown row from its legs index, sign kept.
void Schnitte_Aus_Index();

void Reset_Bewehrungswahl_State();
