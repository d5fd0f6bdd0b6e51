/*
 * Gives the earth resistance at a level and the force between two levels from one of two sources.
 * A table that has been set is interpolated and integrated here, and the direction plays no part.
 * With an empty table both calls go to the distributions of pfh_erdwid, which need to be computed
 * beforehand.
 */
#include "pfahl1/pfh_erdwiderstand.h"

#include <algorithm>
#include <vector>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_erdwid.h"
#include "platform/vukstate.h"

namespace {

struct Pfh_Erdwiderstand_Point {
  double z, e;
};
std::vector<Pfh_Erdwiderstand_Point> g_table;
// A state reset empties the table, so readers return to the computed distributions.
const int kPfhErdwiderstandRegistered = Register_State_Reset([] { g_table.clear(); });

// Value at z coming from above (below = false) or from below.
double Value_At(double z, bool below) {
  const std::vector<Pfh_Erdwiderstand_Point>& t = g_table;
  if (z <= t.front().z) return t.front().e;
  if (z >= t.back().z) return t.back().e;
  for (size_t i = 1; i < t.size(); ++i) {
    // At a jump the interval ending there answers for above, the one starting there for below:
    // with 10 and 30 given at 5 m, above is 10 and below 30.
    if (z > t[i].z || (z == t[i].z && below)) continue;
    const Pfh_Erdwiderstand_Point& a = t[i - 1];
    const Pfh_Erdwiderstand_Point& b = t[i];
    if (b.z == a.z) return b.e;
    return a.e + (b.e - a.e) * (z - a.z) / (b.z - a.z);
  }
  return t.back().e;
}

double Integral_To(double z) {
  double sum = 0.0;
  for (size_t i = 1; i < g_table.size(); ++i) {
    const Pfh_Erdwiderstand_Point& a = g_table[i - 1];
    const Pfh_Erdwiderstand_Point& b = g_table[i];
    if (z <= a.z) break;
    const double end = std::min(z, b.z);
    // For 0 to 400 over 20 m, e_end at 5 m is 100 and the area 0.5 · 100 · 5 = 250. A jump has no
    // height and adds nothing.
    const double e_end = b.z == a.z ? b.e : a.e + (b.e - a.e) * (end - a.z) / (b.z - a.z);
    sum += 0.5 * (a.e + e_end) * (end - a.z);
  }
  // Below the last level its resistance carries on unchanged.
  if (!g_table.empty() && z > g_table.back().z) sum += g_table.back().e * (z - g_table.back().z);
  return sum;
}

}  // namespace

void Set_Erdwiderstand_Tabelle(int n, const double* z, const double* e) {
  g_table.clear();
  for (int i = 0; i < n; ++i) g_table.push_back({z[i], e[i]});
}

void Get_Erdwiderstand_Bettung(double z, double angle, double* above, double* below) {
  if (g_table.empty()) {
    double a = 0.0, b = 0.0;
    Get_Erdwiderstand_Bei(z, angle, &a, &b);
    if (above) *above = a;
    if (below) *below = b;
    return;
  }
  if (above) *above = Value_At(z, false);
  if (below) *below = Value_At(z, true);
}

double Get_Erdwiderstand_Resultierende(double z_head, double z, double angle) {
  if (g_table.empty()) return Calc_Erdwiderstand_Resultierende(z_head, z, angle, Current_Pfahl());
  return Integral_To(z) - Integral_To(z_head);
}
