// The safety-factor dialog of DIN 1054 and its pages.
//
// The general settings open "Sicherheitsbeiwerte DIN 1054:…" for the edition
// chosen there: one page "Globale Sicherheiten" for 1976, two pages
// "Einwirkung" and "Widerstand" for 2005, 2010 and 2021. The pages edit a
// working copy of the edition's record; nothing reaches the caller's record
// before he confirms. Every value that differs from the standard value of
// its cell is drawn red (an exact comparison, so 1.351 against 1.35 shows);
// the button ">> Standardwerte wieder herstellen <<" is active only while
// some value of the page differs at two decimals, and a press restores the
// page's standard values when the page is built next.
//
// A factor is a divisor in the checks: a value of 0 or less (or no number)
// typed into a field is refused with a message and the field keeps its
// previous value.
//
// Edit_Sicherheitsbeiwerte_DIN1054 answers 0 for "confirmed" and non-zero
// for "cancelled", the opposite of the step dialogs; the callers rely on it,
// so the results have names (kDin1054Dialog_...).
//
//   Sheet_Einwirkung_/Sheet_Widerstand_DIN1054_2010/_2021   pages of 2010, 2021
//   Sheet_Einwirkung_/Sheet_Widerstand_DIN1054_2005         pages of 2005
//   Sheet_Sicherheiten_DIN1054_1976                         the page of 1976
//   Einwirkung_Page_Callback, Widerstand_Page_Callback,
//   Sicherheiten_1976_Page_Callback                         paint callbacks
//   Din1054_Dialog_Page_Height                              the dialog's page height
//   Edit_Sicherheitsbeiwerte_DIN1054                        the dialog
#pragma once

#include "geotech/din1054.h"
#include "geotech/din1054_1976.h"
#include "geotech/din1054_2005.h"

// Editions of the dialog.
inline constexpr int kDin1054Edition1976 = 0;
inline constexpr int kDin1054Edition2005 = 1;
inline constexpr int kDin1054Edition2010 = 2;
inline constexpr int kDin1054Edition2021 = 3;

// Results of Edit_Sicherheitsbeiwerte_DIN1054. Unlike every other dialog of
// the program, 0 means confirmed.
enum Din1054_Dialog_Result : int {
  kDin1054DialogBestaetigt = 0,   // confirmed, or nothing to edit
  kDin1054DialogAbgebrochen = 1,  // cancelled; the records are unchanged
};

// --- Pages of DIN 1054:2010 and 2021 (on the form of view area `area`) ------

// The action page (Table A 2.1 and the serviceability pair) with its top left
// corner at (x, y); returns the offset of its last row from y.
int Sheet_Einwirkung_DIN1054_2010(int area, int x, int y, Teilsicherheiten_DIN1054_2010* record);
int Sheet_Einwirkung_DIN1054_2021(int area, int x, int y, Teilsicherheiten_DIN1054_2010* record);
// The resistance page (Tables A 2.2 and A 2.3); returns as above.
int Sheet_Widerstand_DIN1054_2010(int area, int x, int y, Teilsicherheiten_DIN1054_2010* record);
int Sheet_Widerstand_DIN1054_2021(int area, int x, int y, Teilsicherheiten_DIN1054_2010* record);

// --- Pages of DIN 1054:2005 and 1976 (on the open form) ----------------------

// The action page of the groups Sektionsschalter shows; returns the offset
// of its last row from y, 74 when no group is shown.
int Sheet_Einwirkung_DIN1054_2005(int x, int y, Teilsicherheiten_DIN1054_2005* record);
// The resistance page; returns as above.
int Sheet_Widerstand_DIN1054_2005(int x, int y, Teilsicherheiten_DIN1054_2005* record);
// The page "Globale Sicherheiten" (no restore button); returns 323.
int Sheet_Sicherheiten_DIN1054_1976(int x, int y, Sicherheiten_DIN1054_1976* record);

// --- The dialog --------------------------------------------------------------

// Paint callbacks of the dialog's pages: start the form on the area and build
// the page of the working copy the dialog edits at (10, 30); nothing while
// no dialog is open.
void Einwirkung_Page_Callback(int area, int table_slot);
void Widerstand_Page_Callback(int area, int table_slot);
void Sicherheiten_1976_Page_Callback(int area, int table_slot);

// Height of the dialog's page area for the edition and the flags of the
// record (Sektionsschalter for 2005); 350 for 1976.
int Din1054_Dialog_Page_Height(int edition, int flags);

// Edits the factors of one edition (kDin1054Edition...) in a step dialog on a
// working copy. Returns kDin1054DialogBestaetigt after "bestätigen" (the
// edition's record is updated) and at once, showing nothing, when the
// edition's record is null or the edition unknown; kDin1054DialogAbgebrochen
// after "abbrechen" (nothing changed). Only the chosen edition's record is
// read or written.
int Edit_Sicherheitsbeiwerte_DIN1054(Sicherheiten_DIN1054_1976* record_1976,
                                     Teilsicherheiten_DIN1054_2005* record_2005,
                                     Teilsicherheiten_DIN1054_2010* record_2010,
                                     Teilsicherheiten_DIN1054_2010* record_2021, int edition);
