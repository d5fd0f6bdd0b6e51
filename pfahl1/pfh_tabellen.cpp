/*
 * Turns the strength of one soil layer into a pile resistance by interpolating in constant tables.
 * The public functions pick a table by the layer's Bodentyp and hand it, with the matching
 * strength field, to small lookup helpers that wrap the shared interpolation routines. EA-Pfähle
 * values take two lookups, one per bound, which are then blended by the factor f. No state is kept
 * between calls, so the order of calls is free; one branch also triggers a user hint through a
 * hook. A result of -1 stands for "no value" and differs from a genuine resistance of 0, so
 * callers have to tell the two apart.
 */
#include "pfahl1/pfh_tabellen.h"

#include <algorithm>

#include "material/ctools.h"
#include "pfahl1/pfh_hinweis_hooks.h"

namespace {

// Two-way tables in the layout of Interpolate_Table_2D: one unused cell, the
// column keys, then per row the row key and one value per column. Every
// table starts with the key 0 in both directions, all values 0 there.

// ---- DIN 1054:2005-01, Annex B (bored piles) ----

constexpr int kDinBohrNbRows = 4, kDinBohrNbCols = 5;
// Rows are keyed by s/D, columns by q_c. For q_c = 17500 and s/D = 0.025 the row 0.02 gives 1225,
// the row 0.03 gives 1575, and the result is 1400. The row and column counts leave out the key row
// and key column, so 4 x 5 values need 5 x 6 cells.
constexpr double kDinBohrSpitzeNb[] = {
    0, 0, 10000, 15000, 20000, 25000,  //
    0.00, 0, 0, 0, 0, 0,               //
    0.02, 0, 700, 1050, 1400, 1750,    //
    0.03, 0, 900, 1350, 1800, 2250,    //
    0.10, 0, 2000, 3000, 3500, 4000,
};

constexpr int kDinBohrBRows = 4, kDinBohrBCols = 3;
constexpr double kDinBohrSpitzeB[] = {
    0, 0, 100, 200,    //
    0.00, 0, 0, 0,     //
    0.02, 0, 350, 900, //
    0.03, 0, 450, 1100,
    0.10, 0, 800, 1500,
};

// Rock: q_u,k, q_b,k, q_s,k.
constexpr int kDinFelsRows = 4;
// Base and skin values share the rows, so the callers pass stride 3 and column 1 or 2. A q_u,k of
// 2750 lies midway between 500 and 5000 and gives q_b,k = 3250 and q_s,k = 290.
constexpr double kDinFels[] = {
    0, 0, 0,             //
    500, 1500, 80,       //
    5000, 5000, 500,     //
    20000, 10000, 500,
};

// Skin friction of bored piles: entry value, q_s,k.
constexpr double kDinBohrMantelNb[] = {0, 0, 5000, 40, 10000, 80, 15000, 120};
constexpr double kDinBohrMantelB[] = {0, 0, 25, 25, 100, 40, 200, 60};

// ---- DIN 1054:2005-01, Annex C (driven piles) ----

constexpr double kDinRammSpitzeNb[] = {0, 0, 7500, 2000, 15000, 5000, 25000, 12000};
// Five key/value rows, where the other DIN skin and driven-base lists have four. The row count is
// a literal in the calling function and must change together with the list.
constexpr double kDinFertigMantelNb[] = {0, 0, 2500, 23, 7500, 70, 15000, 140, 25000, 230};

// ---- EA-Pfähle, both editions: lower and upper tables ----

struct Pair2D {
  // Points to the constant arrays above and owns nothing. One rows/cols size serves both bounds,
  // so the lower and upper arrays must have the same shape.
  const double* lower;
  const double* upper;
  int rows, cols;
};

constexpr double kEaBohrSpitzeNbLo[] = {
    0, 0, 7500, 15000, 25000,   //
    0.00, 0, 0, 0, 0,           //
    0.02, 0, 550, 1050, 1750,   //
    0.03, 0, 700, 1350, 2250,   //
    0.10, 0, 1600, 3000, 4000,
};
constexpr double kEaBohrSpitzeNbHi[] = {
    0, 0, 7500, 15000, 25000,   //
    0.00, 0, 0, 0, 0,           //
    0.02, 0, 800, 1400, 2300,   //
    0.03, 0, 1050, 1800, 2950,  //
    0.10, 0, 2300, 4000, 5300,
};
constexpr double kEaBohrSpitzeBLo[] = {
    0, 0, 100, 150, 250,       //
    0.00, 0, 0, 0, 0,          //
    0.02, 0, 350, 600, 950,    //
    0.03, 0, 450, 700, 1200,   //
    0.10, 0, 800, 1200, 1600,
};
constexpr double kEaBohrSpitzeBHi[] = {
    0, 0, 100, 150, 250,        //
    0.00, 0, 0, 0, 0,           //
    0.02, 0, 450, 750, 1200,    //
    0.03, 0, 550, 900, 1450,    //
    0.10, 0, 1000, 1500, 2000,
};
constexpr double kEaFertigSpitzeNbLo[] = {
    0, 0, 7500, 15000, 25000,    //
    0.000, 0, 0, 0, 0,           //
    0.035, 0, 2200, 4000, 4500,  //
    0.100, 0, 4200, 7600, 8750,
};
constexpr double kEaFertigSpitzeNbHi[] = {
    0, 0, 7500, 15000, 25000,     //
    0.000, 0, 0, 0, 0,            //
    0.035, 0, 5000, 6500, 7500,   //
    0.100, 0, 6000, 10200, 11500,
};
constexpr double kEaFertigSpitzeBLo[] = {
    0, 0, 100, 150, 250,       //
    0.000, 0, 0, 0, 0,         //
    0.035, 0, 350, 550, 800,   //
    0.100, 0, 600, 850, 1150,
};
constexpr double kEaFertigSpitzeBHi[] = {
    0, 0, 100, 150, 250,        //
    0.000, 0, 0, 0, 0,          //
    0.035, 0, 450, 700, 950,    //
    0.100, 0, 750, 1100, 1500,
};

constexpr Pair2D kEaBohrSpitzeNb{kEaBohrSpitzeNbLo, kEaBohrSpitzeNbHi, 4, 4};
constexpr Pair2D kEaBohrSpitzeB{kEaBohrSpitzeBLo, kEaBohrSpitzeBHi, 4, 4};
// Three rows instead of the bored pile's four, because the driven-pile tables have only one
// settlement step (0.035) between 0 and 0.100.
constexpr Pair2D kEaFertigSpitzeNb{kEaFertigSpitzeNbLo, kEaFertigSpitzeNbHi, 3, 4};
constexpr Pair2D kEaFertigSpitzeB{kEaFertigSpitzeBLo, kEaFertigSpitzeBHi, 3, 4};

// Rock (EA-Pfähle 2012): q_u,k, then q_b,k lower, upper, q_s,k lower, upper.
constexpr int kEaFelsRows = 4, kEaStride = 5;
// Has the same stride as the skin friction tables, so Lookup_1D_Pair reads both: lower column 1
// gives the base pair, lower column 3 the skin pair.
constexpr double kEaFels[] = {
    0, 0, 0, 0, 0,                      //
    500, 1500, 2500, 70, 250,           //
    5000, 5000, 10000, 500, 1000,       //
    20000, 10000, 20000, 500, 2000,
};

// Skin friction: entry value, then q_s,k(s_sg*) lower, upper and q_s,k(s_sg)
// lower, upper (the same pair twice where the table has one value).
constexpr int kEaMantelRows = 4;
// The first index is the value of Pfh_EA_Mantel_Tabelle, the second the layer's Bodentyp, with the
// q_c table before the c_u table. Reordering either enum or these blocks would silently select
// wrong values.
constexpr double kEaMantel[5][2][kEaMantelRows * kEaStride] = {
    // bored pile
    {{0, 0, 0, 0, 0, 7500, 55, 80, 55, 80, 15000, 105, 140, 105, 140, 25000, 130, 170, 130, 170},
     {0, 0, 0, 0, 0, 60, 30, 40, 30, 40, 150, 50, 65, 50, 65, 250, 65, 85, 65, 85}},
    // precast reinforced-concrete or steel driven pile
    {{0, 0, 0, 0, 0, 7500, 30, 40, 40, 60, 15000, 65, 90, 95, 125, 25000, 85, 120, 125, 160},
     {0, 0, 0, 0, 0, 60, 20, 30, 20, 35, 150, 35, 50, 40, 60, 250, 45, 65, 55, 80}},
    // Simplex
    {{0, 0, 0, 0, 0, 7500, 55, 70, 55, 70, 15000, 105, 135, 105, 135, 25000, 130, 165, 130, 165},
     {0, 0, 0, 0, 0, 60, 25, 40, 25, 40, 150, 45, 65, 45, 65, 250, 60, 85, 60, 85}},
    // Franki
    {{0, 0, 0, 0, 0, 7500, 70, 95, 70, 95, 15000, 115, 150, 115, 150, 25000, 135, 180, 135, 180},
     {0, 0, 0, 0, 0, 60, 35, 45, 35, 45, 150, 55, 70, 55, 70, 250, 70, 90, 70, 90}},
    // micro pile
    {{0, 0, 0, 0, 0, 7500, 135, 175, 135, 175, 15000, 215, 280, 215, 280, 25000, 255, 315, 255, 315},
     {0, 0, 0, 0, 0, 60, 55, 65, 55, 65, 150, 95, 105, 95, 105, 250, 115, 125, 115, 125}},
};

// ---- DIN 1054:1976-11: allowable load of precast driven piles (kN) ----

constexpr int kZul1976Rows = 5, kZul1976Cols = 5;
// Rows are keyed by the embedment t, columns by the width b. For t = 4.5 and b = 0.325 the row 4
// gives 525, the row 5 gives 625, and the load is 575 kN.
constexpr double kZul1976[] = {
    0, 0.20, 0.25, 0.30, 0.35, 0.40,  //
    0, 0, 0, 0, 0, 0,                 //
    3, 200, 250, 350, 450, 550,       //
    4, 250, 350, 450, 600, 700,       //
    5, -1, 400, 550, 700, 850,        //
    6, -1, -1, 650, 800, 1000,
};

double Clamp_Factor(double f) { return std::clamp(f, 0.0, 1.0); }

// A factor outside the range acts like the nearest bound: with 1600 and 2300, f = 0.5 gives 1950
// and f = 1.5 gives 2300.
double Blend(double lower, double upper, double f) {
  return lower + Clamp_Factor(f) * (upper - lower);
}

double Lookup_2D(const double* table, int rows, int cols, double s_rel, double key) {
  return Interpolate_Table_2D(table, rows, cols, s_rel, key, 0);
}

// Each bound is interpolated on its own first and f is applied to the two results.
double Lookup_Pair(const Pair2D& t, double s_rel, double key, double f) {
  return Blend(Lookup_2D(t.lower, t.rows, t.cols, s_rel, key),
               Lookup_2D(t.upper, t.rows, t.cols, s_rel, key), f);
}

// One-way lookup in rows of stride doubles, key in column 0.
double Lookup_1D(const double* table, int rows, int stride, double key, int column) {
  return Interpolate_Table_Column(table, rows, stride, key, 0, column, 0);
}

// The upper bound is expected in the column directly after lower_column.
double Lookup_1D_Pair(const double* table, int rows, double key, int lower_column, double f) {
  return Blend(Lookup_1D(table, rows, kEaStride, key, lower_column),
               Lookup_1D(table, rows, kEaStride, key, lower_column + 1), f);
}

// Both editions read the same soil tables; the edition only changes the results for rock and, for
// skin friction, for other soil kinds.
bool Valid_EA(int edition) {
  return edition == kErfahrungswerteEA2007 || edition == kErfahrungswerteEA2012;
}

// Maps a missing layer to -1, which matches no soil kind. The switches then fall to their default
// branch, so the layer is dereferenced only where it exists.
int Soil_Kind(const BodenSchicht* layer) { return layer ? layer->Bodentyp : -1; }

}  // namespace

// The returned text is a static literal; the caller must not free it.
const char* Get_Erfahrungswerte_Name(int index) {
  static const char* const kNames[] = {"DIN 1054:2005-01", "EA-Pfähle 2007", "EA-Pfähle 2012"};
  if (index < 0 || index > 2) return nullptr;
  return kNames[index];
}

double Get_Min_qc_Fussschicht() { return 7500.0; }

double Get_Min_cu_Fussschicht() { return 100.0; }

double Get_Spitzenwiderstand_DIN1054_2005(const BodenSchicht* layer, double s_rel) {
  switch (Soil_Kind(layer)) {
    case kNichtBindig:
      return Lookup_2D(kDinBohrSpitzeNb, kDinBohrNbRows, kDinBohrNbCols, s_rel, layer->Qc);
    case kBindig:
      return Lookup_2D(kDinBohrSpitzeB, kDinBohrBRows, kDinBohrBCols, s_rel, layer->Cu);
    case kFelsig:
      return Lookup_1D(kDinFels, kDinFelsRows, 3, layer->Qu, 1);
    default:
      return 0.0;
  }
}

// Bodentyp is not looked at: any layer is evaluated by its Qc, and a missing one gives 0. A q_c of
// 11250 gives 3500.
double Get_Spitzenwiderstand_Rammpfahl_DIN1054_2005(const BodenSchicht* layer) {
  if (!layer) return 0.0;
  return Lookup_1D(kDinRammSpitzeNb, 4, 2, layer->Qc, 1);
}

double Get_Mantelreibung_Bohrpfahl_DIN1054_2005(const BodenSchicht* layer) {
  switch (Soil_Kind(layer)) {
    case kNichtBindig:
      return Lookup_1D(kDinBohrMantelNb, 4, 2, layer->Qc, 1);
    case kBindig:
      return Lookup_1D(kDinBohrMantelB, 4, 2, layer->Cu, 1);
    case kFelsig:
      return Lookup_1D(kDinFels, kDinFelsRows, 3, layer->Qu, 2);
    default:
      return 0.0;
  }
}

double Get_Mantelreibung_Fertigpfahl_DIN1054_2005(const BodenSchicht* layer) {
  if (!layer) return 0.0;
  return Lookup_1D(kDinFertigMantelNb, 5, 2, layer->Qc, 1);
}

// Unlike the driven-pile functions, a missing layer gives -1 here, not 0.
double Get_Spitzenwiderstand_Bohrpfahl(int edition, const BodenSchicht* layer, double s_rel,
                                       double f) {
  if (!Valid_EA(edition)) return -1.0;
  switch (Soil_Kind(layer)) {
    case kNichtBindig:
      return Lookup_Pair(kEaBohrSpitzeNb, s_rel, layer->Qc, f);
    case kBindig:
      return Lookup_Pair(kEaBohrSpitzeB, s_rel, layer->Cu, f);
    case kFelsig:
      if (edition != kErfahrungswerteEA2012) return -1.0;
      return Lookup_1D_Pair(kEaFels, kEaFelsRows, layer->Qu, 1, f);
    default:
      return -1.0;
  }
}

// Below s/D = 0.035 the values rise linearly from 0. At s/D = 0.0175 and q_c = 7500 the bounds are
// 1100 and 2500, so f = 0.5 gives 1800.
double Get_Spitzenwiderstand_Fertigpfahl(int edition, const BodenSchicht* layer, double s_rel,
                                         double f) {
  if (!Valid_EA(edition)) return -1.0;
  switch (Soil_Kind(layer)) {
    case kNichtBindig:
      return Lookup_Pair(kEaFertigSpitzeNb, s_rel, layer->Qc, f);
    case kBindig:
      return Lookup_Pair(kEaFertigSpitzeB, s_rel, layer->Cu, f);
    default:
      return 0.0;
  }
}

double Get_Spitzenwiderstand_Simplexpfahl(int edition, const BodenSchicht* layer, double s_rel,
                                          double f) {
  if (!Valid_EA(edition)) return -1.0;
  switch (Soil_Kind(layer)) {
    case kNichtBindig:
      return Lookup_Pair(kEaFertigSpitzeNb, s_rel, layer->Qc, f);
    // The hook may be unset and is tested before the call. It runs on every evaluation of a
    // cohesive layer, so repeated calls repeat the hint.
    case kBindig:
      // The EA-Pfähle give no base resistance of Simplex piles in cohesive
      // soil: the base counts with nothing, and the user is told so.
      if (Pfh_Axial_Hinweis_Hooks()->simplex_spitzenwiderstand)
        Pfh_Axial_Hinweis_Hooks()->simplex_spitzenwiderstand();
      return 0.0;
    default:
      return 0.0;
  }
}

double Get_Mantelreibung_EA(int edition, Pfh_EA_Mantel_Tabelle table, const BodenSchicht* layer,
                            double f, double* q_star) {
  // Both results start as "no value"; an invalid edition or table, and rock under a bored pile
  // with the 2007 edition, leave them so.
  double star = -1.0, value = -1.0;
  const bool bored = table == kEaMantelBohrpfahl;
  if (Valid_EA(edition) && table >= kEaMantelBohrpfahl && table <= kEaMantelMikropfahl) {
    const int kind = Soil_Kind(layer);
    if (kind == kNichtBindig || kind == kBindig) {
      // The range check on table and the test of kind above keep both indices inside the array.
      const double* rows = kEaMantel[table][kind];
      const double key = kind == kNichtBindig ? layer->Qc : layer->Cu;
      // For a precast pile with q_c = 11250 and f = 0.5 the columns 1 and 2 give 47.5 and 65, so
      // star is 56.25; the columns 3 and 4 give 67.5 and 92.5, so value is 80.
      star = Lookup_1D_Pair(rows, kEaMantelRows, key, 1, f);
      value = Lookup_1D_Pair(rows, kEaMantelRows, key, 3, f);
    } else if (kind == kFelsig) {
      if (!bored)
        star = value = 0.0;
      else if (edition == kErfahrungswerteEA2012)
        star = value = Lookup_1D_Pair(kEaFels, kEaFelsRows, layer->Qu, 3, f);
    } else {
      star = value = (bored && edition == kErfahrungswerteEA2012) ? -1.0 : 0.0;
    }
  }
  // Written on every path, failures included, so the caller never reads a stale value.
  if (q_star) *q_star = star;
  return value;
}

double Get_Zul_Last_Rammpfahl_1976(int soil_kind, double t, double b) {
  if (soil_kind == kNichtBindig || soil_kind == kFelsig) return -1.0;
  if (soil_kind != kBindig) return 0.0;
  return Lookup_2D(kZul1976, kZul1976Rows, kZul1976Cols, t, b);
}
