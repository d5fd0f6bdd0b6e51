// Editor rows of the reinforcement selection: the heading and one row per
// required position (name, automatic switch, count or spacing, diameter,
// legs, provided and required area, comment), drawn with the form fields
// into the current form's view area.
//
//   Zeige_Bewehrungswahl_Kopf, Zeige_Bewehrungswahl_Zeile
//   Bewehrungswahl_Kommentar_Dialog     the sheet "Kommentar für: '…'"
#pragma once

#include "material/bewwahl.h"

// Flags of heading and rows.
inline constexpr int kWahlAbstand = 1;        // heading: spacing mode
inline constexpr int kWahlVorlage = 2;        // row: diameter and legs from the template
inline constexpr int kWahlOhneSchnitte = 16;  // no legs column
inline constexpr int kWahlGerade = 32;        // automatic counts rounded up to even

// The heading; empties the ring of shown rows. Returns the row height.
int Zeige_Bewehrungswahl_Kopf(int x, int y, int flags, int colour);
// One row; the row joins the ring. A click on its comment button opens the
// comment sheet at the next paint. Returns the row height.
int Zeige_Bewehrungswahl_Zeile(int x, int y, Bewehrungswahl* row, int flags, int colour);
// Edits the comment of a row; 1 when confirmed (text copied back), 0 when
// cancelled.
int Bewehrungswahl_Kommentar_Dialog(Bewehrungswahl* row);
