// The fastener product tables: the dimensions of the nails, staples, screws,
// special nails and ring and disc connectors that the connection design
// offers, read from text files in the private data path of the current
// object, one file per product family. Dowels and bolts have built-in
// diameter lists instead.
//
// Files: lines starting with "#" are comments and may stand before any data
// line; the first data line holds the integer mode, the second the row count
// (at most 30), then one line per row (two for staples) with values separated
// by white space. A row holds at most 30 lengths. Each reader fills its table
// at most once; a file that cannot be read leaves the table as it was (empty)
// so that a later call reads it again.
//
// Readers (1 on success, 0 on failure): Read_VM_Nagel, Read_VM_Klammer,
//   Read_VM_Schraube, Read_VM_Assy_Vg_Z, Read_VM_Assy_Vg_S, Read_VM_Spax_S_Vg,
//   Read_VM_Spax_S_Tg, Read_VM_Spax_T_Tg, Read_VM_Sondernagel,
//   Read_VM_Simpson_Cna, Read_VM_Simpson_Csa, Read_VM_Ringduebel_A1,
//   Read_VM_Duebel_C1, Read_VM_Duebel_C5, Read_VM_Duebel_C10,
//   Read_VM_Duebel_B1, Read_VM_Duebel_C2, Read_VM_Duebel_C11
// Built-in lists: Init_VM_Stabduebel_Bolzen
// Accessors by fastener kind and row (0 for anything they do not know):
//   Get_VM_Anzahl, Get_VM_Laengenanzahl, Get_VM_Durchmesser, Find_VM_Zeile,
//   Find_VM_Laenge, Get_VM_Laenge, Get_VM_Lef, Get_VM_Wert, Get_Duebel_Wert
// Diameter lists for dialogs: Make_Durchmesser_Liste, Make_Durchmesser_Liste_2
// Tables as loaded, for the columns no accessor serves: Get_VM_Tabelle,
//   Get_VM_Duebeltabelle, Get_VM_Simpson_Cna_Tabelle, Get_VM_Simpson_Csa_Tabelle
#pragma once

#include "Wendrat/vmkatalog.h"

inline constexpr int kVmTabellenZeilen = 30;
inline constexpr int kVmLaengen = 30;

// A row of the nail, staple and screw tables.
struct Fastener_Row {
  double d = 0;        // nominal diameter, the row's key
  double d1 = 0;       // core diameter
  double dk = 0;       // head diameter
  double ds = 0;       // shank diameter
  double fak_lef = 0;  // length to effective length (mode-1 tables)
  double k = 0;
  double xLE100 = 0;  // deduction from lengths below 100 mm
  double xLE200 = 0;  // ... from 100 mm to below 200 mm
  double xGT200 = 0;  // ... from 200 mm on
  int n_l = 0;        // number of lengths
  double lengths[kVmLaengen] = {};
  double l_ef[kVmLaengen] = {};
};

// A row of the ring and disc connector tables.
struct Connector_Row {
  double dc = 0, hc = 0, he = 0, t = 0, r = 0, t1 = 0, a1 = 0, a2 = 0, d1 = 0, d2 = 0;
  double d3 = 0, d4 = 0, d5 = 0, h1 = 0, h2 = 0, h3 = 0, db_min = 0, db_max = 0, F = 0;
  int i2 = 0, i1 = 0;
};

struct Fastener_Table {
  int mode = 0;
  int count = 0;
  Fastener_Row rows[kVmTabellenZeilen];
};

struct Connector_Table {
  int mode = 0;
  int count = 0;
  Connector_Row rows[kVmTabellenZeilen];
};

int Read_VM_Nagel();          // "ec5_nagel.dat": d dk l1 ... ln
int Read_VM_Klammer();        // "ec5_klammer.dat": d dk l1 ... ln / lef1 ... lefn
int Read_VM_Schraube();       // "ec5_schraube.dat": d d1 dk k fak_lef l1 ... ln
int Read_VM_Assy_Vg_Z();      // "ec5_assy_plus_vg_z.dat": d d1 dk k fak_lef, mode 1
int Read_VM_Assy_Vg_S();      //   l1 ... ln (lef = fak_lef l), mode 2 l1 ... ln lef1 ... lefn
int Read_VM_Spax_S_Vg();      // "ec5_spax_s_vg.dat": d d1 dk k xLE100 xLE200 xGT200 l1 ... ln
int Read_VM_Spax_S_Tg();      // "ec5_spax_s_tg.dat": d d1 ds dk k l1 lef1 l2 lef2 ...
int Read_VM_Spax_T_Tg();      // "ec5_spax_t_tg.dat": the same
int Read_VM_Sondernagel();    // "ec5_sondernagel.dat": d dk l1 lef1 l2 lef2 ...
int Read_VM_Simpson_Cna();    // "ec5_simpson_cna.dat": the same
int Read_VM_Simpson_Csa();    // "ec5_simpson_csa.dat": d d1 ds dk l1 lef1 ...
int Read_VM_Ringduebel_A1();  // "ec5_ringduebel_a1.dat": dc hc he t r db_min db_max F
int Read_VM_Duebel_C1();      // "ec5_schduebel_c1.dat": dc hc he t d1 i1 i2 h2 db_min db_max F
int Read_VM_Duebel_C5();      // "ec5_schduebel_c5.dat": the same
int Read_VM_Duebel_C10();     // "ec5_schduebel_c10.dat": dc hc he t d1 d2 d3 d4 i1 db_min db_max F
int Read_VM_Duebel_B1();      // "ec5_schduebel_B1.dat": mode < 2 dc he hc t t1 d1 d2 db_min
                          //   db_max F, else dc he hc t t1 d1 d2 d3 d4 r h1 a1 a2 db_min db_max F
int Read_VM_Duebel_C2();   // "ec5_schduebel_c2.dat": dc hc he t d2 h3 i1 i2 db_min db_max F
int Read_VM_Duebel_C11();  // "ec5_schduebel_c11.dat": dc hc he t d1 d2 d3 d4 d5 r h1 i1
                           //   db_min db_max F

// The built-in diameter lists of dowels (6 to 24 mm) and bolts (6 to 30 mm).
// Returns 1.
int Init_VM_Stabduebel_Bolzen();

// Rows of the kind's table (the list's length for dowels and bolts).
int Get_VM_Anzahl(int kind);
// n_l of a row of the nail, staple, screw and special-nail kinds.
int Get_VM_Laengenanzahl(int kind, int row);
// d of a row (d_c for connectors, the list value for dowels and bolts).
double Get_VM_Durchmesser(int kind, int row);
// Row whose d (or list value) lies within 0.001 mm of d; the last of several;
// 0 when none does and for connectors.
int Find_VM_Zeile(int kind, double d);
// Index of the row's length within 0.01 mm of l; the last of several; 0 when
// none does.
int Find_VM_Laenge(int kind, int row, double l);
// Length and effective length number index of a row.
double Get_VM_Laenge(int kind, int index, int row);
double Get_VM_Lef(int kind, int index, int row);
// The column of a row named exactly ("d", "d1", "dk", "ds", "fak_lef", "k",
// "xLE100", "xLE200", "xGT200", "n_l").
double Get_VM_Wert(int kind, int row, const char* name);
// The column of a connector row named exactly ("dc", "hc", "he", "t", "r",
// "t1", "a1", "a2", "d1" to "d5", "h1" to "h3", "db_min", "db_max", "F").
double Get_Duebel_Wert(int kind, int row, const char* name);

// A dialog list of the kind's diameters ("%6.2lf mm" per row, each entry in
// the given colour); *count receives the row count. With no rows the list is
// returned as it was. The two functions fill two separate lists.
const Holz_Listenzeile* Make_Durchmesser_Liste(int kind, int colour, int* count);
const Holz_Listenzeile* Make_Durchmesser_Liste_2(int kind, int colour, int* count);

// The table that serves the kind as loaded; NULL for kinds without one.
const Fastener_Table* Get_VM_Tabelle(int kind);
const Connector_Table* Get_VM_Duebeltabelle(int kind);
// The two tables that serve no kind.
const Fastener_Table* Get_VM_Simpson_Cna_Tabelle();
const Fastener_Table* Get_VM_Simpson_Csa_Tabelle();
