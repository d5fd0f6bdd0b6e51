// Load-collective tables built by program: the entries of a collective (ψ,
// γ and their product per selected load case, an entry per selected
// imperfection) from the factor tables of the chosen rule, limit state and
// combination, with the design-situation messages; and the sheet
// "Programmgestütze Erzeugung von Lastkollektiv-Tabellen" that sets them.
//
//   Lkom_Tabelle_Ergebnis                     what the sheet returns
//   Edit_Lkom_Tabelle                         the sheet
//   Build_Lkom_Tabelle, Build_Lkom_Tabelle_Modus, Build_Lkom_Zeilen,
//   Build_Bruecken_Lkom_Zeilen                the builders
//   Xnchw_Lkom_Nachweis                       the collective's verification while built
#pragma once

#include "nachweise/nwmodel.h"

// Cancelled, or the new entries (owned by the collective, possibly NULL)
// with their count.
struct Lkom_Tabelle_Ergebnis {
  int abgebrochen = 0;
  Xnchw_Lkom_Eintrag* eintraege = nullptr;
  int anzahl = 0;
};

// The verification that owns the collective being built (the bridge rows
// need its options); NULL outside a build.
Xnchw_Nachweis*& Xnchw_Lkom_Nachweis();

// The sheet for the collective of the definition: on "erzeugen" the
// settings go into the collective and its entries are built anew (stored in
// the collective and returned); on cancel nothing changes.
Lkom_Tabelle_Ergebnis Edit_Lkom_Tabelle(const Xnchw_Nachweistyp* typ, Xnchw_Lastkollektiv* lk);
// The entries of the selected load-case rows (and, in the collective dialog
// with imperfections, imperfection rows) for the settings; NULL and count 0
// when there is no table for them. regel 1, 2, 4, 8, 16, 32; klasse 1 or 2;
// kombination 1, 2, 4; gamma_satz 0..2.
Xnchw_Lkom_Eintrag* Build_Lkom_Tabelle(const Xnchw_Nachweistyp* typ, int* count, int regel, int hk, int klasse,
                                       int kombination, int gamma_satz);
// Build_Lkom_Tabelle when the definition allows collectives in the current
// calculation mode, else NULL with count 0.
Xnchw_Lkom_Eintrag* Build_Lkom_Tabelle_Modus(const Xnchw_Nachweistyp* typ, int* count, int regel, int hk,
                                             int klasse, int kombination, int gamma_satz);
// The row builder over the given tables; scale multiplies every γ.
Xnchw_Lkom_Eintrag* Build_Lkom_Zeilen(int regel, int hk, const double* gamma_inf, const double* gamma_sup,
                                      const double* psi_leit, const double* psi_begl, int* count, double scale);
// The bridge rows (rules 16 and 32); NULL without Xnchw_Lkom_Nachweis.
Xnchw_Lkom_Eintrag* Build_Bruecken_Lkom_Zeilen(const Xnchw_Nachweistyp* typ, int* count, int hk);
