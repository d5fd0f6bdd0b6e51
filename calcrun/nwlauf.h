// The verification step of a run, as far as it stands: whether the step
// runs after the load cases and collectives, the actions read back from the
// verification input file for the library, and the slot table that the
// application drivers publish for the library's hooks.
//
//   Is_Nachweis_Schritt_Faellig
//   Read_Nwin_Einwirkungen, Nwin_Einwirkungen_Gelesen, Clear_Nwin_Einwirkungen_Gelesen
//   Nachweis_Slot_Tabelle, Set_Nachweis_Slot_Tabelle, Get_Nachweis_Slot_Value
#pragma once

// 1 when the verification library is to run: always without the
// reinforcement iteration; with it only for a stable system, the switch
// "Berechnung der Nachweise" on, and either "Berechnung der Nachweise bei
// Instabilität" on or no collective that did not hold and a largest
// reinforcement factor not above 1 (to 5 decimals).
int Is_Nachweis_Schritt_Faellig();

// Reads the actions of the component's "NWIN.TMP" into the current actions
// container (the run's, while the input file has set the program's aside):
// 1, or 0 after "Fehler beim Lesen der Einwirkungen !!!" (once in the
// message list) for a missing file or a read error. Either way the
// actions-read flag is set.
int Read_Nwin_Einwirkungen();
int Nwin_Einwirkungen_Gelesen();
void Clear_Nwin_Einwirkungen_Gelesen();

// The slot table of the running driver: {kinds (may be null), values, count}.
struct Nachweis_Slot_Tabelle {
  const int* kinds;
  const int* values;
  int count;
};
// Null: no table.
void Set_Nachweis_Slot_Tabelle(const Nachweis_Slot_Tabelle* table);
// The value of slot index (from 1) when the index is within the count and
// the table has no kinds or the slot's kind is the given one; else 0.
int Get_Nachweis_Slot_Value(int kind, int index);
