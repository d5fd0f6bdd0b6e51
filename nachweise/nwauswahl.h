// The selection area of the rule dialogs and the generation sheet: the
// actions, or the load cases (with the imperfections), of the management's
// tables as labelled check entries in columns. A click or a rubber band
// toggles entries; a click behind a dead-load label switches it between
// acting unfavourably and favourably; a popup menu selects all, none or
// inverts.
//
//   Xnchw_Auswahl_Bereich, Xnchw_Auswahl     the area's module state
//   Draw_Auswahl, Draw_Auswahl_Callback, Redraw_Auswahl, Rubber_Auswahl
//   Auswahl_Alle, Auswahl_Keine, Auswahl_Invertieren, Auswahl_Menue
//   Auswahl_Spaltenbreite                    the column width
//   Meldung_Nicht_Erlaubt                    "Rot dargestellte Listenelemente ..."
#pragma once

struct MEN_HEAD_t;
struct Xnchw_Nachweistyp;

// The ticked and the empty box of a selection list (9 x 9 palette indexes)
// and the colours both selection lists share: background, selected row,
// grey text and the boxes' palette.
extern const unsigned char kAuswahlKastenAn[9 * 9];
extern const unsigned char kAuswahlKastenAus[9 * 9];
void Auswahl_Grundfarben(int* hintergrund, int* ausgewaehlt, int* grau, int palette[3]);

struct Xnchw_Auswahl_Bereich {
  int liste_modus = 0;   // 0 actions, else load cases (and imperfections)
  int dialog_modus = 0;  // 0 rule dialog or generation, 1 collective dialog, 2 the same with imperfections
  int dialog_regel = 0;  // rule index of the collective dialog (3 characteristic, 4 DIN 1072: no symbol)
  int nur_fuehrend = 0;  // actions of the kinds 2 to 4 only
  int zeilen_je_spalte = 14;
  int spaltenbreite = 0;
  int scroll_x = 0, scroll_y = 0;
  int left = 0, top = 0;  // the rule dialog's corner
  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;  // the area on the screen
  int control = 0;        // the scrollable area of the sheet (0: none)
  int farben_da = 0;
  int hintergrund = 0, ausgewaehlt = 0, grau = 0, legende = 0;
  int palette[3] = {};
};

Xnchw_Auswahl_Bereich& Xnchw_Auswahl();

// Draws every entry from the origin; those the click rectangle hits are
// toggled (all -1: none).
void Draw_Auswahl(int x, int y, int left, int top, int right, int bottom);
// The draw callback of the sheet's scrollable area.
void Draw_Auswahl_Callback(int unused, int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                           void* data);
// Sets the column width and redraws the area inside the rectangle.
void Redraw_Auswahl(int left, int top, int right, int bottom);
// A click or a rubber band in the area (its escape area reported it).
void Rubber_Auswahl(int left, int top, int right, int bottom);
void Auswahl_Alle();
void Auswahl_Keine();
void Auswahl_Invertieren();
// The menu of the three commands, for Connect_Menue_to_Property_Sheet.
MEN_HEAD_t* Auswahl_Menue();
// The column width of the listed table (collective dialogs: widest load
// case + 40, else widest label + 30), stored in the state.
int Auswahl_Spaltenbreite();
// The box naming the definition whose rules forbid the chosen element.
void Meldung_Nicht_Erlaubt(const Xnchw_Nachweistyp* typ);
