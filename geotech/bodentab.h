// The layer table of the soil dialog: the layers of a soil profile as rows
// of a table slot, one column per parameter of the catalogue that is
// switched on both in the profile and on the dialog's page. The soil dialog
// shows several such tables (one per page, each with its own columns); these
// operations fill a table from a profile, lay out and draw its columns with
// their headers and legend, build the edit controls of a row, keep the
// rows' levels current, carry columns from one page's table to another's
// and read the rows back into the profile.
//
// Rows hold display units: q_c, q_u, the moduli Es and Em and the subgrade
// moduli k_s are the stored values × 0.001 (MN/m², MN/m³).
//
//   Schichtzeile                              the row record
//   Fill_BodenProfil_Table                    rows from a profile
//   Prepare_Schichttabelle                    columns, form, levels
//   Layout_Schichttabelle, Get_Schichttabelle_Breite, Schichttabelle_Spalte
//   Draw_Schichttabelle_Kopf, Draw_Schichttabelle_Legende
//   Edit_Schichtzeile, Schichtzeile_Callback  the row editor
//   Copy_Schichttabelle_Seite                 columns between two tables
//   Read_BodenProfil_Table                    rows back into the profile
//   Set_Schichttabelle_Typbreite              fixes the soil-type list's width (tests)
#pragma once

#include "geotech/boden.h"

// One row of a layer table.
struct Schichtzeile {
  int row;
  char name[20];       // 19 characters, padded with blanks
  char short_name[5];  // 4 characters, padded with blanks
  int soil_type;
  double d, z_top, z_bottom;
  double gamma, gamma_a, phi, c, cu;
  double qc, qu;  // MN/m²
  double qbk[3], qsk_bruch, qsk_grenz;
  int modul_eingabe;  // 1 the Es are entered, 2 the Em
  double es_top, es_bottom, kappa, em_top, em_bottom;  // MN/m²
  double ks_top, ks_bottom;                            // MN/m³
  int delta_a_flag;
  double delta_a, f_a;
  int delta_p_flag;
  double delta_p, f_p;
  int kagh_flag, kach_flag;
  double kagh, kach;
  int kpgh_flag, kpch_flag;
  double kpgh, kpch;
  int cohesive, non_cohesive, rock;  // from the soil type; the activities of c/c_u, q_c, q_u
  // Activities of the row's coupled fields, set by the row editor.
  int es_active, em_active, f_a_active, f_p_active;
};

// Fills the slot with one row per layer of the profile (new-row template
// included); with options the delete, duplicate and append buttons and the
// row numbers; refills the catalogue from the profile's switches.
void Fill_BodenProfil_Table(int slot, int with_options, const BodenProfil* profile);
// The active columns (the profile's switches, combined with the page's when
// given), their layout, the form on the area and the rows' numbers and
// levels (from the profile's z0 down by the thicknesses).
void Prepare_Schichttabelle(int area, int slot, const BodenProfil* profile, const int* page_switches);
// Lays out the columns of the switches; returns the table's width in pixels.
int Layout_Schichttabelle(const int* switches);
// The width of the table with its row margin (the width + 44).
int Get_Schichttabelle_Breite(const int* switches);
// Column i of the last layout: its x (-1000 when not shown) and pixel width.
void Schichttabelle_Spalte(int i, int* x, int* width);
// Headers and legend of the active columns on the current form.
void Draw_Schichttabelle_Kopf(int x, int y);
void Draw_Schichttabelle_Legende(int x, int y);
// The controls of one row with its top-left corner at (x, y); returns 1.
int Edit_Schichtzeile(int area, int x, int y, Schichtzeile* row);
// The same as a row callback of a table slot.
int Schichtzeile_Callback(int mode, int area, int x, int y, void* record);
// Copies the columns switched on (> 0) in switches from the rows of `from`
// into the rows of `to` with the same row number.
void Copy_Schichttabelle_Seite(int to, int from, const int* switches);
// Reads the rows back into the profile's layers: the columns shown, or with
// rebuild every value of the rows into layers made anew, one per row. 1 and
// a message when the table has no row, the profile unchanged; else 0.
int Read_BodenProfil_Table(int slot, int rebuild, BodenProfil* profile, const int* page_switches);
// Width in pixels the soil-type list takes; 0 measures it (the default).
void Set_Schichttabelle_Typbreite(int pixels);
