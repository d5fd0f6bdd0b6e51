// The design situations of the external stability, per load case: the
// table page of the verification options on which the engineer ticks in
// which situations (BS-P, BS-T, BS-A, BS-E of DIN 1054:2010; LF 1 to LF 3
// of the older editions) each load case enters the geotechnical checks, or
// lets the program assign them ("Automatisch").
//
//   Bemsit_Zeile, Bemessungssituationen     a table row and the settings
//   Bemsit_Tabellenkopf                     the table's columns and width
//   Bemsit_Laden, Bemsit_Speichern          settings to the table and back
//   Bemsit_Kopf, Bemsit_Zeile_Zeichnen      the page head and one row
//   Bemsit_Klick_P, Bemsit_Klick_T          change callbacks of the ticks
//   Bemsit_Spalte, Bemsit_Kopfliste         a column's x; the head's columns
#pragma once

#include <cstdint>

struct Factor_List;

// Bits of the defaults for new load cases (the other bits are kept).
inline constexpr int kBemsitBsP = 2;
inline constexpr int kBemsitBsT = 4;
inline constexpr int kBemsitBsA = 8;
inline constexpr int kBemsitBsE = 16;

struct Bemsit_Zeile {
  char name[28];  // 24 characters
  int bs_p, bs_t, bs_a, bs_e;
  int accidental, earthquake;
  int state;  // -1 set automatically (grey), 0 kept (accidental/earthquake), 1 editable
};

struct Bemessungssituationen {
  int edition = 1;  // 0 DIN 1054:1976, 1 2005, 2 2010 (BS names and BS-E)
  int rows = 0;
  Bemsit_Zeile template_row{};
  Bemsit_Zeile* row_array = nullptr;  // rows, owned (Tool_Realloc)
  int automatic = 1;
  int auto_choice = 0;  // 0 BS-P (LF 1), 1 BS-T (LF 2)
  int defaults = kBemsitBsP;
};

// Lays out the columns for the edition with the head's top-left corner at
// (x, y) (its titles stand at y + 10, the rows start 16 px lower); returns
// the head's width (574 with BS columns, 429 with LF columns).
int Bemsit_Tabellenkopf(int edition, int x, int y, int height);
// The x of column c (0 name, 1 to 4 the situations) from the list's left
// edge; -1 for a column the edition has not.
int Bemsit_Spalte(int c);
// The head's columns as Bemsit_Tabellenkopf laid them out.
const Factor_List* Bemsit_Kopfliste();
// Settings into the page state and the rows into the slot (after the
// template); notes whether any load case is accidental or an earthquake.
void Bemsit_Laden(int slot, const Bemessungssituationen* settings);
// The page head on the current form of the area.
void Bemsit_Kopf(int area);
// One row with its top-left corner at (x, y).
void Bemsit_Zeile_Zeichnen(int area, int x, int y, Bemsit_Zeile* row);
// Page state and rows back into the settings (row array resized).
void Bemsit_Speichern(int slot, Bemessungssituationen* settings);
void Bemsit_Klick_P(int32_t value);
void Bemsit_Klick_T(int32_t value);
