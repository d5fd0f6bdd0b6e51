// Names of the fastener kinds (ids -2 to 46) and the selection lists of the
// connection dialogs: the fastener list by selection groups and the list of
// the lengths of one row of a fastener table.
//
//   Get_Verbindungsmittel_Name        name in code page 850
//   Get_Verbindungsmittel_Name_Ansi   the same in code page 1252
//   Get_Verbindungsmittel_Liste       the fastener list (20 rows at most)
//   Get_Laengen_Liste                 the lengths of a table row ("%3.0lf mm")
#pragma once

#include "Wendrat/vmkatalog.h"  // Holz_Listenzeile

// Selection groups of the fastener list.
inline constexpr int kVmListeOhne = 0x20;
inline constexpr int kVmListeKleber = 0x10;
inline constexpr int kVmListeStift = 0x01;
inline constexpr int kVmListeBolzen = 0x02;
inline constexpr int kVmListeDuebelZweiseitig = 0x04;
inline constexpr int kVmListeDuebelEinseitig = 0x08;

// The long name with group 0, the group form ("Holzschraube",
// "Sondernagel", "Ringdübel A1/B1" ...) otherwise; "nicht definiert" for an
// unknown id.
const char* Get_Verbindungsmittel_Name(int id, int gruppe);
const char* Get_Verbindungsmittel_Name_Ansi(int id, int gruppe);

// The rows of the groups whose flag is set (in the order 0x20, 0x10, 0x01,
// 0x02, 0x04, 0x08), every row given the display value; the list ids go to
// ids (20 entries) when given, the row count to *count.
const Holz_Listenzeile* Get_Verbindungsmittel_Liste(int flags, int display, int* count,
                                                    int* ids);

// The lengths of row `zeile` of the fastener table of the kind (nails,
// staples, screws, SPAX, ASSY, special nails) as "%3.0lf mm", each written
// row given the display value; *count gets their number, 0 for other kinds
// and rows outside the table.
const Holz_Listenzeile* Get_Laengen_Liste(int id, int zeile, int display, int* count);
