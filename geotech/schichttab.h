// The layer table of the foundation checks, cut at a depth.
//
// The foundation checks of the earth-pressure library (reached from the pile
// through the sliding check) keep their layers as an array: a head of four
// doubles, then fourteen doubles per layer, top layer first (0 thickness, 1
// the value above the cut depth, 2 the value below it, 3 to 9 further layer
// values). For thickness-weighted means they need a flat table in which one
// layer is cut at a given depth and the last layer reaches down to a
// required total depth. The table is one process-wide table, rebuilt by
// every call.
//
//   Fundament_Standardfaktor, Set_Fundament_Standardfaktor   default factor
//   Schichttabelle                                           the table
//   Schichttabelle_Bis_Tiefe                                 builds it
//   Get_Schichttabelle                                       reads it
#pragma once

// Doubles per layer of the checks' array and per entry of the table.
inline constexpr int kFundamentKopf = 4;
inline constexpr int kFundamentSchicht = 14;
inline constexpr int kSchichttabelleFelder = 8;

// The checks' default factor by which an entry's field 7 is derived from
// layer value 3 when layer value 7 is below -0.0001 (2/3 at start).
double Fundament_Standardfaktor();
void Set_Fundament_Standardfaktor(double factor);

struct Schichttabelle {
  int count = 0;
  // count entries of kSchichttabelleFelder doubles: 0 thickness, 1 the value
  // above or below the cut, 2 layer value 3, 3 value 4, 4 value 5 (or 0.4 /
  // 0.3), 5 value 9, 6 value 6, 7 value 7 (or the default factor times
  // value 3).
  double (*entries)[kSchichttabelleFelder] = nullptr;
};

// Builds the table from count layers of the checks' array (head included),
// cut at cut_depth (0 or less: no cut, every layer counts as below it) and
// with the last entry reaching down to total_depth. Returns the last entry,
// NULL for no layers.
double* Schichttabelle_Bis_Tiefe(int count, const double* layers, double cut_depth, double total_depth);
// The table of the last call.
const Schichttabelle* Get_Schichttabelle();
