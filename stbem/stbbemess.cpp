/*
 * Runs the design of one verification point through exchangeable drivers and then settles the
 * results over all its states. Run_Stb_Bemessung calls the uniaxial driver twice and the biaxial
 * one once; Finish_Stb_Bemessung rounds the values, checks the reinforcement ratio and harmonises
 * shear results among states of the same origin. The order matters: the later steps compare
 * rounded values and take negative ones as not determinable. Drivers and result layout live in one
 * module state, while progress and errors are kept as bits in each state's flags.
 */
#include "stbem/stbbemess.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "material/ctools.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbfr_21.h"

namespace {

// The member initialisers are the defaults that a reset brings back, since it assigns a fresh
// object.
struct Stbbemess_Modul {
  Stb_Bemessung_Treiber treiber{&Calc_Bemessung_Einachsig, &Calc_Bemessung_Zweiachsig};
  int layout = 0;
};

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
Stbbemess_Modul& Stbbemess_State() {
  static Stbbemess_Modul m;
  return m;
}

void Reset_Stbbemess() { Stbbemess_State() = Stbbemess_Modul{}; }
const int kStbbemessRegistered = Register_State_Reset(&Reset_Stbbemess);

// Serves both as the rounding step and as the tolerance for comparing results.
constexpr double kStbEps = 0.001;

// Above e: to a multiple of e; in (-0.1, e]: 0; at or below -0.1 (not
// determinable) unchanged.
void Stbbemess_Runden(double& v) {
  if (v > kStbEps)
    v = Round_To_Step(v, kStbEps);
  else if (v > -0.1)
    v = 0.0;
}

// Has to come before any access to bits or result, as either pointer may be null.
bool Stbbemess_Aktiv(const ResultState& s) { return s.flags && s.flags->active && s.result; }

// The set of the shear harmonisation: active, bending and shear done.
bool Stbbemess_Schub(const ResultState& s, int member_kind) {
  // The two bits are those Set_Stb_Erledigt sets for check 1 with shear.
  return Stbbemess_Aktiv(s) && (s.flags->bits & 0x3u) == 0x3u && Is_Stb_Zustand_Relevant(&s, 1, member_kind);
}

// Within each origin group of S, states with the same value in the key
// slot share the companions of the state with the largest compared value;
// a key not determinable spreads to the whole group. The groups are given
// apart (each in the order of S): sharing never crosses them, so each is
// settled on its own.
void Stbbemess_Angleichen(ResultStateList* list, const std::vector<std::vector<int>>& groups, int key, int compared,
                          const int* companions, int n_companions) {
  for (const std::vector<int>& S : groups)
    for (int ri : S) {
      const ResultState& r = list->states[ri];
      // Copies are needed because the loop that writes back also overwrites this state. With keys
      // 3.0 and 3.0 and compared values 0.4 and 0.7, the first state picks up 0.7 with its
      // companions and writes them to both.
      double R = r.result[key], u = r.result[compared];
      double c[3] = {};
      for (int j = 0; j < n_companions; ++j) c[j] = r.result[companions[j]];
      bool spread = R < -kStbEps;
      for (int si : S) {
        const ResultState& s = list->states[si];
        // The comparison is strict, so states with equal compared values keep their own companions
        // unless something else causes a spread.
        if (std::fabs(s.result[key] - R) < kStbEps && s.result[compared] > u) {
          u = s.result[compared];
          for (int j = 0; j < n_companions; ++j) c[j] = s.result[companions[j]];
          spread = true;
        }
      }
      if (!spread) continue;
      for (int si : S) {
        ResultState& s = list->states[si];
        // A negative key lets every state of the group through, also those whose own key was
        // valid.
        if (!(R < -kStbEps) && !(std::fabs(s.result[key] - R) < kStbEps)) continue;
        s.result[key] = R;
        s.result[compared] = u;
        for (int j = 0; j < n_companions; ++j) s.result[companions[j]] = c[j];
      }
    }
}

// The states of S by origin, each group in the order of S (a point holds
// hundreds of states, most of them alone in their group).
std::vector<std::vector<int>> Stbbemess_Gruppen(const ResultStateList* list, const std::vector<int>& S) {
  std::vector<std::vector<int>> groups;
  std::unordered_map<const void*, size_t> at;
  for (int i : S) {
    // The size taken before the insertion is the index of the group about to be added. Origins A,
    // B, A give the groups {0, 2} and {1}, in order of first appearance and not in the order of
    // the map.
    const auto [it, added] = at.emplace(list->states[i].origin, groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  return groups;
}

}  // namespace

// Gives out a reference, so a caller can replace either driver until the next reset; an empty one
// counts as result 0.
Stb_Bemessung_Treiber& Stb_Bemessung_Treiber_State() {
  (void)kStbbemessRegistered;
  return Stbbemess_State().treiber;
}

// Selects the slots that Finish_Stb_Bemessung uses: layout 1 keeps the shear values at 15 to 17,
// other layouts at 10 to 12. It must match what the drivers wrote.
int Stb_Ergebnis_Layout() { return Stbbemess_State().layout; }
void Set_Stb_Ergebnis_Layout(int layout) { Stbbemess_State().layout = layout; }

int Run_Stb_Bemessung(Stb_Nachweis* nw, const Stb_Punkt* point, ResultStateList* list) {
  const Stb_Bemessung_Treiber& t = Stb_Bemessung_Treiber_State();
  int r[3] = {};
  for (int pass = 0; pass < 2; ++pass) {
    r[pass] = t.einachsig ? t.einachsig(nw, point, list, pass, nullptr) : 0;
    // A negative result ends the run at once, so the finishing step does not touch a partly filled
    // list.
    if (r[pass] < 0) return r[pass];
  }
  r[2] = t.zweiachsig ? t.zweiachsig(nw, point, list, nullptr) : 0;
  if (r[2] < 0) return r[2];
  Finish_Stb_Bemessung(nw, point, list);
  // Negative values have already returned, so this is the smallest positive result: 0, 3 and 2
  // give 2, and three zeros give 0.
  int result = 0;
  for (int v : r)
    if (v != 0 && (result == 0 || v < result)) result = v;
  return result;
}

int Finish_Stb_Bemessung(const Stb_Nachweis* nw, const Stb_Punkt* point, ResultStateList* list) {
  // The length of 106 covers index 105, the highest one read from the row below.
  if (!nw || !point || !point->header || !point->row || point->row_length < 106 || !list) return 0;
  const SectionHeader& h = *point->header;
  if (h.shape < 0) return 0;
  const int member = h.member_kind;
  int k = Nachweistyp_Art(nw->code);
  // Design by second-order theory is finished like ordinary design.
  if (k == 9) k = 1;
  const bool g = !(nw->code >= 1 && nw->code <= 9);
  // Compared as the row stores it: 0.1 as a float is no limit of its own.
  double rho_max = point->row[105];
  // Without a limit from the user it is 8 for the new codes; for DIN 1045 it is 5 at grade index 0
  // and 9 above.
  if (!(point->row[105] > 0.1f)) rho_max = g ? 8.0 : (static_cast<int>(point->row[25]) == 0 ? 5.0 : 9.0);
  const double ac = point->ac;
  // The area is a divisor further down, so a vanishing one ends the work before any state is
  // changed.
  if (100.0 * ac < 0.001) return 0;
  const bool layout1 = Stb_Ergebnis_Layout() == 1;
  // Rounding.
  for (int i = 0; i < list->count; ++i) {
    ResultState& s = list->states[i];
    if (!Stbbemess_Aktiv(s) || !Is_Stb_Zustand_Relevant(&s, k, member)) continue;
    double* v = s.result;
    for (int j = 0; j < 4; ++j) Stbbemess_Runden(v[j]);
    // The shear slots are rounded only where bending and shear are both done.
    if ((s.flags->bits & 0x3u) != 0x3u) continue;
    if (!layout1) {
      for (int j : {10, 12, 11}) Stbbemess_Runden(v[j]);
      continue;
    }
    for (int j : {15, 17, 16}) Stbbemess_Runden(v[j]);
    double& u = v[g ? 32 : 29];
    // A value such as 1.0004 counts as exactly 1, and one between -0.1 and the tolerance as 0; a
    // marker of -1 stays.
    if (u > 1.0 && u < 1.0 + kStbEps)
      u = 1.0;
    else if (u > -0.1 && u < kStbEps)
      u = 0.0;
  }
  // Ratio limit per state and per origin group.
  if (k >= 1 && k <= 4) {
    // Indexed by the kind 1 to 4; a state takes part only if the check of that kind is done.
    static const uint32_t kDone[5] = {0, 0x1, 0x4, 0x8, 0x20};
    const int extra = k == 1 ? (layout1 ? 15 : 10) : -1;
    auto takes_part = [&](const ResultState& s) {
      return Stbbemess_Aktiv(s) && Is_Stb_Zustand_Relevant(&s, k, member) && (s.flags->bits & kDone[k]);
    };
    // A sum of 20 on an area of 0.1 gives a ratio of 2.
    auto ratio = [&](double sum) { return sum * 0.01 / ac; };
    double M[5] = {};
    const void* key = nullptr;
    bool open = false;
    // Tests the sum of the largest value in each slot, so a group can pass the limit although no
    // single state does: maxima of 10 and 10 from two states count as 20. A slot not determinable
    // leaves the group without a verdict.
    auto close_group = [&]() {
      if (!open) return;
      open = false;
      double sum = 0.0;
      for (double m : M) {
        if (m < 0.0) return;
        sum += m;
      }
      if (!(ratio(sum) > rho_max - kStbEps)) return;
      for (int i = 0; i < list->count; ++i)
        if (takes_part(list->states[i]) && list->states[i].origin == key) list->states[i].flags->bits |= kStbRhoMax;
    };
    for (int i = 0; i < list->count; ++i) {
      ResultState& s = list->states[i];
      if (!takes_part(s)) continue;
      // A group is a run of participating states with one origin; if the origin returns after
      // another one, its maxima start again from 0.
      if (open && s.origin != key) close_group();
      if (!open) {
        open = true;
        key = s.origin;
        std::fill(M, M + 5, 0.0);
      }
      double* v = s.result;
      const double a[5] = {v[0], v[1], v[2], v[3], extra >= 0 ? v[extra] : 0.0};
      bool all = true;
      double sum = 0.0;
      for (int j = 0; j < 5; ++j) {
        // A maximum that met a value not determinable keeps it.
        if (a[j] < 0.0 || M[j] < 0.0) {
          if (a[j] < 0.0 && M[j] >= 0.0) M[j] = a[j];
        } else {
          M[j] = std::max(M[j], a[j]);
        }
        all = all && a[j] >= 0.0;
        sum += a[j];
      }
      if (!all) continue;
      const double rho = ratio(sum);
      // The stored ratio is only raised, and a negative one is left as it is.
      if (v[4] >= 0.0 && v[4] < rho) {
        v[4] = rho;
        if (rho > rho_max - kStbEps) s.flags->bits |= kStbRhoMax;
      }
    }
    // The last run has no following state that would close it.
    close_group();
  }
  if (!g || k != 1) return 1;
  std::vector<int> S;
  for (int i = 0; i < list->count; ++i)
    if (Stbbemess_Schub(list->states[i], member)) S.push_back(i);
  const std::vector<std::vector<int>> groups = Stbbemess_Gruppen(list, S);
  if (!layout1) {
    const int companions[2] = {13, 15};
    Stbbemess_Angleichen(list, groups, 11, 14, companions, 2);
    return 1;
  }
  // Strut capacity.
  bool crushed = false;
  // Done before the sharing below, which rewrites the slots compared here. One state beyond its
  // capacity is enough to mark the values of the whole set as -1.
  for (int i : S) {
    const double* v = list->states[i].result;
    crushed = crushed || v[29] > v[20] + kStbEps || v[31] > v[14] + kStbEps;
  }
  if (crushed) {
    for (int i : S) {
      double* v = list->states[i].result;
      v[32] = v[30] = v[18] = -1.0;
    }
  } else {
    double U = 0.0;
    for (int i : S) U = std::max(U, list->states[i].result[32]);
    // With a utilisation of 1 or more in any state the shear values are not harmonised.
    if (U >= 1.0) return 1;
  }
  const int shear[2] = {19, 20}, torsion[1] = {14};
  Stbbemess_Angleichen(list, groups, 16, 29, shear, 2);
  Stbbemess_Angleichen(list, groups, 17, 31, torsion, 1);
  return 1;
}

// State code 7 counts for design but not for kinds 2 to 4. Codes 12 to 19 count for every kind,
// but only with member kinds 3, 4 and 6.
int Is_Stb_Zustand_Relevant(const ResultState* state, int kind, int member_kind) {
  if (!state) return 0;
  const int c = state->code;
  if (kind >= 2 && kind <= 4) {
    if (c == -1 || c == 6 || c == 10 || c == 11) return 1;
  } else if (c == -1 || (c >= 6 && c <= 11)) {
    return 1;
  }
  return (member_kind == 3 || member_kind == 4 || member_kind == 6) && c >= 12 && c <= 19 ? 1 : 0;
}

// Bits are only added, so repeated calls do no harm. Check 3 has no case and leaves them
// unchanged.
void Set_Stb_Erledigt(ResultState* state, int check, int with_shear, int extra) {
  if (!state || !state->flags) return;
  uint32_t& bits = state->flags->bits;
  switch (check) {
    case 1:
      bits |= with_shear ? 0x3u : 0x1u;
      if (extra) bits |= 0x4000u;
      break;
    case 2: bits |= 0x4u; break;
    case 4: bits |= 0x20u; break;
    case 5: bits |= 0x400000u; break;
    default: break;
  }
}

int Set_Stb_Fehlerstatus(int code, ResultStateList* list, int kind, int member_kind) {
  if (!list) return 1;
  // Each pattern contains 0x80 and one of the done bits from Finish_Stb_Bemessung: 0x1 for codes 2
  // and 6, 0x20 for 3, 0x4 for 4 and 0x8 for 5. Other codes return without touching the list.
  uint32_t pattern = 0;
  switch (code) {
    case 2: pattern = 0x18000081u; break;
    case 3: pattern = 0x1E0000A0u; break;
    case 4: pattern = 0x1C000084u; break;
    case 5: pattern = 0x1A000088u; break;
    case 6: pattern = 0x10000081u; break;
    default: return code;
  }
  for (int i = 0; i < list->count; ++i) {
    ResultState& s = list->states[i];
    // Unlike Stbbemess_Aktiv this does not ask for a result array, so states without results are
    // marked too.
    if (s.flags && s.flags->active && Is_Stb_Zustand_Relevant(&s, kind, member_kind)) s.flags->bits |= pattern;
  }
  return code;
}
