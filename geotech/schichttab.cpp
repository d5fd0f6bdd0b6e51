/*
 * Flattens the checks' layer array into table entries, splitting the layer that contains the cut
 * depth and stretching the last entry to the total depth. Storage, table and default factor share
 * one process-wide state. Each build replaces the storage, so entry pointers from an earlier build
 * become invalid, and the factor must be set before the build that is to use it.
 */
#include "geotech/schichttab.h"

#include <memory>

#include "itools/rounding.h"
#include "platform/vukstate.h"

namespace {

using Entry = double[kSchichttabelleFelder];

struct Table_State {
  double default_factor = 2.0 / 3.0;
  std::unique_ptr<double[][kSchichttabelleFelder]> storage;
  Schichttabelle table;
  void Reset() { *this = Table_State{}; }
} g_table;

// Registers the reset that restores the factor 2/3 and drops the table.
const int kSchichttabRegistered = Register_State_Reset([] { g_table.Reset(); });

// Fills an entry from layer record l with the value v (above or below the
// cut).
void Fill(Entry& e, const double* l, double thickness, double v) {
  e[0] = thickness;
  e[1] = v;
  e[2] = l[3];
  e[3] = l[4];
  // Value 5 counts only if it is positive at two decimals; 0.004 is treated as missing.
  e[4] = Round_Value(l[5], 2) > 0.0 ? l[5] : (Round_Value(l[4], 2) != 0.0 ? 0.4 : 0.3);
  e[5] = l[9];
  e[6] = l[6];
  e[7] = l[7] >= -0.0001 ? l[7] : g_table.default_factor * l[3];
}

}  // namespace

double Fundament_Standardfaktor() { return g_table.default_factor; }

void Set_Fundament_Standardfaktor(double factor) {
  (void)kSchichttabRegistered;
  g_table.default_factor = factor;
}

double* Schichttabelle_Bis_Tiefe(int count, const double* layers, double cut_depth, double total_depth) {
  const int n = count > 0 && layers ? count : 0;
  // One spare entry is enough, since at most one layer is split.
  g_table.storage.reset(new double[n + 1][kSchichttabelleFelder]());
  Entry* entries = g_table.storage.get();
  g_table.table.entries = n > 0 ? entries : nullptr;
  g_table.table.count = 0;
  if (n == 0) return nullptr;

  const bool no_cut = Round_Value(cut_depth, 3) <= 0.0;
  bool passed = no_cut;
  double top = 0.0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const double* l = layers + kFundamentKopf + i * kFundamentSchicht;
    const double bottom = top + l[0];
    // A layer whose top equals the cut at three decimals is not split; it counts as below as a
    // whole.
    if (!passed && cut_depth > top && cut_depth < bottom && Round_Value(top - cut_depth, 3) != 0.0) {
      Fill(entries[k++], l, cut_depth - top, l[1]);
      Fill(entries[k++], l, bottom - cut_depth, l[2]);
      passed = true;
    } else {
      if (!passed && Round_Value(top - cut_depth, 3) >= 0.0) passed = true;
      Fill(entries[k++], l, l[0], passed ? l[2] : l[1]);
    }
    top = bottom;
  }
  g_table.table.count = k;
  double sum = 0.0;
  for (int i = 0; i < k; ++i) sum += entries[i][0];
  // Only ever lengthens: layers of 2 and 3 m with depth 8 give 2 and 6, with depth 4 they stay.
  if (total_depth > sum) entries[k - 1][0] += total_depth - sum;
  return entries[k - 1];
}

const Schichttabelle* Get_Schichttabelle() { return &g_table.table; }
