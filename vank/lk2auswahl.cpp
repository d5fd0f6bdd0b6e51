/*
 * Keeps one selection of load collectives: a flag per index, and a switch that says whether a
 * selection exists. Without one, every collective counts as selected. Marking a single collective
 * creates the selection on first use, sized from the entries of Bewiter_State. The two Select
 * functions build a short ordered candidate list and replace the selection with its head, while
 * Rank_Lastkollektiv_Lasten adds its marks to the selection already in place.
 */
#include "vank/lk2auswahl.h"

#include <algorithm>
#include <vector>

#include "itools/rounding.h"
#include "platform/vukstate.h"
#include "vank/bewiter.h"

namespace {

struct Lk2auswahl_State {
  // Kept apart from flags because an empty vector is ambiguous: with present set nothing is
  // selected, without it everything is.
  bool present = false;
  std::vector<int> flags;
};

Lk2auswahl_State& Lk2auswahl() {
  static Lk2auswahl_State s;
  return s;
}
void Reset_Lk2auswahl() { Lk2auswahl() = Lk2auswahl_State{}; }
const int kLk2auswahlRegistered = Register_State_Reset(&Reset_Lk2auswahl);

int Lk2auswahl_Count() { return static_cast<int>(Bewiter_State().entries.size()); }

void Lk2auswahl_Create(int value) {
  Lk2auswahl_State& s = Lk2auswahl();
  s.present = true;
  s.flags.assign(static_cast<size_t>(std::max(Lk2auswahl_Count(), 0)), value);
}

void Lk2auswahl_Set(int index, int value) {
  std::vector<int>& f = Lk2auswahl().flags;
  if (index < 0) return;
  // Growth fills the gap with 0, whatever value the selection was created with: after Mark_All
  // over 3 entries, setting index 5 leaves 3 and 4 unselected.
  if (index >= static_cast<int>(f.size())) f.resize(static_cast<size_t>(index) + 1, 0);
  f[static_cast<size_t>(index)] = value;
}

// How many of k candidates a pass takes.
int Lk2auswahl_Anzahl(int k, int below_10, int below_100, int more) {
  if (k < 10) return std::min(k, below_10);
  if (k < 100) return std::min(k, below_100);
  return std::min(k, more);
}

// The first m entries of an ordered candidate list selected; 1, or 0 and
// the selection released without candidates.
int Lk2auswahl_Waehlen(const std::vector<int>& list, int m) {
  if (list.empty() || m <= 0) {
    Release_LK_Selection();
    return 0;
  }
  // Starts from flags that are all 0, so marks of an earlier pass do not survive.
  Mark_No_LK_Compute();
  for (int i = 0; i < m && i < static_cast<int>(list.size()); ++i) Lk2auswahl_Set(list[static_cast<size_t>(i)], 1);
  return 1;
}

// Inserts candidate c into the list of at most 10 before the first entry
// for which before(entry) holds; entries beyond 10 fall off.
template <typename Before>
void Lk2auswahl_Einfuegen(std::vector<int>& list, int c, Before before) {
  // An equal entry does not satisfy before, so a tie goes behind it and the lower index stays in
  // front. Ten places suffice because no pass takes more than 10.
  auto at = std::find_if(list.begin(), list.end(), before);
  list.insert(at, c);
  if (list.size() > 10) list.resize(10);
}

}  // namespace

int Is_LK_Selected(int index) {
  (void)kLk2auswahlRegistered;
  const Lk2auswahl_State& s = Lk2auswahl();
  if (!s.present) return 1;
  return index >= 0 && index < static_cast<int>(s.flags.size()) ? s.flags[static_cast<size_t>(index)] : 0;
}

void Unmark_LK_Compute(int index) {
  if (!Lk2auswahl().present) Lk2auswahl_Create(1);
  Lk2auswahl_Set(index, 0);
}

void Mark_LK_Compute(int index) {
  if (!Lk2auswahl().present) Lk2auswahl_Create(0);
  Lk2auswahl_Set(index, 1);
}

void Mark_All_LK_Compute() { Lk2auswahl_Create(1); }
void Mark_No_LK_Compute() { Lk2auswahl_Create(0); }
void Release_LK_Selection() { Lk2auswahl() = Lk2auswahl_State{}; }
int Has_LK_Selection() { return Lk2auswahl().present ? 1 : 0; }

int Rank_Lastkollektiv_Lasten(const double* loads, int count, int first_index) {
  if (!loads || count <= 0) return 0;
  const int m = Lk2auswahl_Anzahl(count, 2, 5, count < 1000 ? 8 : 10);
  std::vector<int> list;  // combination numbers, heaviest first
  // Loads 2, 3, 3, 3, 1 give the list 1, 2, 3, 0, 4; with count 5 m is 2, so combinations 1 and 2
  // are marked, shifted by first_index.
  for (int i = 0; i < count; ++i)
    Lk2auswahl_Einfuegen(list, i, [&](int e) { return Round_Value(loads[e] - loads[i], 7) < 0.0; });
  for (int i = 0; i < m && i < static_cast<int>(list.size()); ++i)
    Mark_LK_Compute(first_index + list[static_cast<size_t>(i)]);
  return std::min(m, static_cast<int>(list.size()));
}

int Select_Unstable_Lastkollektive() {
  const std::vector<LK2INFO>& e = Bewiter_State().entries;
  std::vector<int> list;
  int k = 0;
  for (int i = 0; i < static_cast<int>(e.size()); ++i) {
    if (!e[static_cast<size_t>(i)].unstable) continue;
    // Counts every unstable collective, also those that fall off the list, since the total decides
    // how many are taken: 12 unstable ones give 5.
    ++k;
    const double v = e[static_cast<size_t>(i)].status_value;
    Lk2auswahl_Einfuegen(list, i, [&](int x) { return e[static_cast<size_t>(x)].status_value > v; });
  }
  return Lk2auswahl_Waehlen(list, Lk2auswahl_Anzahl(k, 3, 5, 10));
}

int Select_Failed_Lastkollektive() {
  const std::vector<LK2INFO>& e = Bewiter_State().entries;
  std::vector<int> list;
  int k = 0;
  for (int i = 0; i < static_cast<int>(e.size()); ++i) {
    const double v = e[static_cast<size_t>(i)].inv_safety_max;
    // Rounding comes before the comparison, so 1.0004 counts as 1.000 and is no candidate.
    if (!(Round_Value(v - 1.0, 3) > 0.0)) continue;
    ++k;
    Lk2auswahl_Einfuegen(list, i,
                         [&](int x) { return Round_Value(e[static_cast<size_t>(x)].inv_safety_max - v, 3) > 0.0; });
  }
  return Lk2auswahl_Waehlen(list, Lk2auswahl_Anzahl(k, 2, 5, 10));
}
