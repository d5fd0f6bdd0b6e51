/*
 * Computes extreme values of the solver's results, first for each action alone and then for all of
 * them together. The actions are collected from the registered load cases, and each gets one block
 * of MAX and MIN values in each of three result sets: beam results, boundary conditions and spring
 * conditions. A total is then built from these blocks with load factors, or directly from a
 * superposition set given by the caller; both ways fill the same totals. The getters hand out
 * pointers into this shared state, so they hold only until the next calculation or release. The
 * solver must have results before either calculation.
 */
#include "bexacalc/clcextrem.h"

#include <cstdio>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrmat.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwsuper.h"

namespace {

// Further actions are reported and left out, and get no index.
constexpr int kMostActions = 100;

using Result_Getter = void (*)(double** x, double** values, int* count, int* rhs, int* per_point);

// Zeroed doubles from the engine's counted blocks: running out of memory
// ends the process with the engine's out-of-memory box, as every other
// block of the engine does.
class Doubles {
 public:
  Doubles() = default;
  Doubles(const Doubles&) = delete;
  Doubles& operator=(const Doubles&) = delete;
  // Moving hands the block over and empties the source, so exactly one object frees it. Copying is
  // deleted for the same reason.
  Doubles(Doubles&& other) noexcept : p_(other.p_), n_(other.n_) {
    other.p_ = nullptr;
    other.n_ = 0;
  }
  // Assigning a fresh object is the way blocks are released in this code: the old block is freed
  // here and the empty state taken over.
  Doubles& operator=(Doubles&& other) noexcept {
    if (this != &other) {
      Grb_Free(p_);
      p_ = other.p_;
      n_ = other.n_;
      other.p_ = nullptr;
      other.n_ = 0;
    }
    return *this;
  }
  ~Doubles() { Grb_Free(p_); }

  // n zeros in place of what was held.
  void Zeros(size_t n) {
    Grb_Free(p_);
    p_ = nullptr;
    n_ = 0;
    // A length of 0 keeps a null pointer, which makes empty() the test for a set without results.
    if (n == 0) return;
    p_ = static_cast<double*>(Grb_Calloc(n, sizeof(double)));
    if (!p_) Grb_Abort_No_Memory();
    n_ = n;
  }
  bool empty() const { return n_ == 0; }
  double* data() const { return p_; }

 private:
  double* p_ = nullptr;
  size_t n_ = 0;
};

// One result set with its envelopes. The positions x belong to the solver and are not freed here;
// v is the number of values per point. With v = 3 a point takes 2 x 9 = 18 doubles, so 10 points
// make a block of 180 and the third action starts at 360.
struct Envelope_Set {
  double* x = nullptr;
  int points = 0;
  int v = 0;
  Doubles data;  // blocks x points x 2 v²
};

struct ExtremState {
  std::vector<Einwirkung*> actions;
  Envelope_Set sets[3];    // a block per action
  Envelope_Set totals[3];  // one block: over all actions, or over an extreme set
  // This survives the freeing of actions and values and is released only by the state reset.
  Extremierung* work = nullptr;  // one action entry, reused
};
// A local static is constructed at its first use, so it does not depend on the order in which
// other globals are initialised.
ExtremState& State() {
  static ExtremState s;
  return s;
}
void Reset_Extrem() {
  // The entry is a plain pointer, so it has to be freed before the assignment below overwrites it.
  if (State().work) Free_Extremierung(State().work);
  State() = ExtremState{};
}
const int kReset = Register_State_Reset(&Reset_Extrem);

// The superposition's source: a load case gives the rows of its registry
// index in the solver's results of one set.
struct Registry_Source {
  double* values;
  int points, per;
  int rows;  // right-hand sides the results hold
};
// Points the matrix straight at the solver's values without copying them. With 10 points of 3
// values, load case 2 starts at 2 x 10 x 3 = 60.
int Registry_Rows(Lastfall* load_case, void* source, ResultMatrix* out) {
  const auto* s = static_cast<const Registry_Source*>(source);
  const int index = Get_ClcBexa_Loadcase_Index(load_case);
  // A load case without a row of the current results (a special object, or
  // any but the first after a combination's solve) gives nothing rather
  // than values read past the results.
  if (index < 0 || index >= s->rows || !s->values) return 0;
  *out = ResultMatrix{s->values + static_cast<long>(index) * s->points * s->per, s->points, s->per, s->per};
  return 1;
}

bool Has_Load_Case(const Einwirkung* action) {
  int count = 0;
  void* const* cases = nullptr;
  Get_ClcBexa_Loadcases(&count, &cases);
  for (int i = 0; i < count; ++i) {
    const auto* lc = static_cast<const Lastfall*>(cases[i]);
    if (lc && lc->action == action) return true;
  }
  return false;
}

// Superposes each action on its own into its block. All blocks lie in one allocation sized by the
// number of actions, so the action list must be complete beforehand.
void Fill_Set(Envelope_Set& set, Result_Getter getter) {
  ExtremState& s = State();
  double* values = nullptr;
  int rhs = 0;
  getter(&set.x, &values, &set.points, &rhs, &set.v);
  const long block = static_cast<long>(set.points) * 2 * set.v * set.v;
  // A result set without points or values keeps its data empty, which the getters report as null
  // pointers and zero counts.
  if (block <= 0) return;
  set.data.Zeros(static_cast<size_t>(block) * s.actions.size());
  Registry_Source source{values, set.points, set.v, rhs};
  for (size_t a = 0; a < s.actions.size(); ++a) {
    Einwirkung* action = s.actions[a];
    // The entry is added once; after that each action only replaces its target and factors.
    if (Count_Extremierung_Entries(s.work) == 0) Add_Extremierung_Entry(s.work, 1, action, 1.0, 1.0, 1.0, 1.0);
    Extremierung_Entry* entry = Get_Extremierung_Entry(s.work, 0);
    entry->target = action;
    // An action of type 0 is permanent and counts with 1.0 at both ends. Others range from 0.0 to
    // 1.0, so their load may also be absent.
    entry->f1 = action->head.type == 0 ? 1.0 : 0.0;
    entry->f2 = 1.0;
    if (!Has_Load_Case(action)) continue;
    Contribution_Context context{};
    context.lastfall = &Registry_Rows;
    context.source = &source;
    context.target = ExtremalMatrix{set.data.data() + a * block, set.points, set.v, 2 * set.v * set.v,
                                    set.v * set.v, 0};
    Superpose_Extremierung(s.work, &context);
    Release_Context_Targets(&context);
  }
}

// The order fixes the set numbers: the same index is used for the sets, the totals and the public
// getters.
constexpr Result_Getter kGetters[3] = {&Get_ClcBexa_Results, &Get_ClcBexa_BoundCond_Results,
                                       &Get_ClcBexa_SpringCond_Results};

// The envelope layout of one block: per point MAX (v rows of v), then MIN.
ExtremalMatrix Envelope_View(double* data, int points, int v) {
  return ExtremalMatrix{data, points, v, 2 * v * v, v * v, 0};
}

// A zeroed total shaped as the set's results; false for a set without rows.
bool Zero_Total(int set, Envelope_Set& total, Registry_Source* source) {
  double* values = nullptr;
  int rhs = 0;
  // The old total is dropped first, so a false return leaves no earlier values behind.
  total = Envelope_Set{};
  kGetters[set](&total.x, &values, &total.points, &rhs, &total.v);
  const long size = static_cast<long>(total.points) * 2 * total.v * total.v;
  if (size <= 0 || !values) return false;
  total.data.Zeros(static_cast<size_t>(size));
  *source = Registry_Source{values, total.points, total.v, rhs};
  return true;
}

// Adds (or, into a fresh target, copies) the envelope with the factor pair.
void Put_Envelope(const ExtremalMatrix& source, const ExtremalMatrix& target, bool first, double c, double d) {
  if (first)
    Init_Extremal_from_Extremal(&source, 0, source.components, &target, 0, 0, c, d);
  else
    Add_Extremal_to_Extremal(&source, 0, source.components, &target, 0, 0, c, d);
}

// Hands out the set, skipping any output the caller passed as null. The count per point covers MAX
// and MIN together, 18 for v = 3.
void Give(const Envelope_Set& set, int blocks, double** x, double** values, int* points, int* count,
          int* per_point) {
  const bool any = !set.data.empty();
  if (x) *x = any ? set.x : nullptr;
  if (values) *values = any ? set.data.data() : nullptr;
  if (points) *points = any ? set.points : 0;
  if (count) *count = any ? blocks : 0;
  if (per_point) *per_point = any ? 2 * set.v * set.v : 0;
}

void Give_Actions(int k, double** x, double** values, int* points, int* actions, int* per_point) {
  Give(State().sets[k], static_cast<int>(State().actions.size()), x, values, points, actions, per_point);
}

// The total of one set (Calc_ClcBexax_Total).
void Total_Of_Set(int k, double g1, double g2, double gq, double psi) {
  ExtremState& s = State();
  const Envelope_Set& set = s.sets[k];
  Envelope_Set& total = s.totals[k];
  Registry_Source rows{};
  // The stored envelopes may stem from an earlier solve. If the current results have another
  // number of points or values, the two cannot be combined and the total stays empty.
  if (set.data.empty() || !Zero_Total(k, total, &rows) || total.points != set.points || total.v != set.v) {
    total = Envelope_Set{};
    return;
  }
  const long block = static_cast<long>(set.points) * 2 * set.v * set.v;
  const ExtremalMatrix target = Envelope_View(total.data.data(), set.points, set.v);
  auto envelope = [&](size_t a) {
    return Envelope_View(set.data.data() + a * block, set.points, set.v);
  };
  std::vector<size_t> variable, permanent;
  for (size_t a = 0; a < s.actions.size(); ++a) (s.actions[a]->head.type == 0 ? permanent : variable).push_back(a);
  bool any = false;
  // With psi 1.0 leading and accompanying actions have the same factor, so every choice of leader
  // would give the same sum and one pass is enough.
  if (psi == 1.0) {
    // Every variable action acts or not, none leads.
    for (size_t a : variable) {
      Put_Envelope(envelope(a), target, !any, gq, 0.0);
      any = true;
    }
  } else {
    // Each variable action leads once; the others accompany with psi.
    Doubles work;
    work.Zeros(static_cast<size_t>(block));
    const ExtremalMatrix lead_sum = Envelope_View(work.data(), set.points, set.v);
    for (size_t lead : variable) {
      // The first action of each round is copied instead of added, which clears the previous
      // leader's sum out of the work block.
      bool first = true;
      for (size_t a : variable) {
        // With gq = 1.5 and psi = 0.7 the leader counts 1.5 and each other action 1.05. The lower
        // factor 0.0 lets an action drop out.
        Put_Envelope(envelope(a), lead_sum, first, a == lead ? gq : psi * gq, 0.0);
        first = false;
      }
      // The leaders are alternatives that do not act at the same time, so their sums are merged
      // into an envelope and not added up.
      if (!any)
        Init_Extremal_from_Extremal(&lead_sum, 0, set.v, &target, 0, 0, 1.0, 1.0);
      else
        Merge_Extremal_into_Extremal(&lead_sum, 0, set.v, &target, 0, 0, 1.0, 1.0);
      any = true;
    }
  }
  // With equal factors there is nothing to choose between, and the finished envelopes can be
  // scaled as a whole.
  if (g1 == g2) {
    for (size_t a : permanent) {
      Put_Envelope(envelope(a), target, !any, g1, g1);
      any = true;
    }
    return;
  }
  // Each permanent load case with the factor that is unfavourable for each
  // leading value.
  int count = 0;
  void* const* cases = nullptr;
  Get_ClcBexa_Loadcases(&count, &cases);
  for (int i = 0; i < count; ++i) {
    auto* lc = static_cast<Lastfall*>(cases[i]);
    // Only load cases of permanent actions from the collected list count, so an action turned away
    // at the limit stays out of the total as well.
    if (!lc || !lc->action || lc->action->head.type != 0 || Get_ClcBexax_Action_Index(lc->action) < 0) continue;
    ResultMatrix m{};
    // This starts from the variable actions' total, or from zeros when there are none. A load case
    // without a result row adds nothing.
    if (Registry_Rows(lc, &rows, &m)) Add_Lastfall_to_Extremal(&m, 0, set.v, &target, 0, 0, g1, g2);
  }
}

}  // namespace

void Free_ClcBexax_Extremes() {
  ExtremState& s = State();
  // The list only refers to the actions, so clearing it does not destroy them.
  s.actions.clear();
  Free_ClcBexax_Extreme_Values();
}

// Releases the blocks but keeps the action list, so the indexes of the actions stay valid.
void Free_ClcBexax_Extreme_Values() {
  for (Envelope_Set& set : State().sets) set = Envelope_Set{};
}

int Calc_ClcBexax_Extremes() {
  // The list has to be empty before collecting, because the search for duplicates below runs over
  // it.
  Free_ClcBexax_Extremes();
  ExtremState& s = State();
  if (!s.work) s.work = Create_Extremierung(1, 0, 0, "");
  int count = 0;
  void* const* cases = nullptr;
  Get_ClcBexa_Loadcases(&count, &cases);
  for (int i = 0; i < count; ++i) {
    const auto* lc = static_cast<const Lastfall*>(cases[i]);
    Einwirkung* action = lc ? lc->action : nullptr;
    // Each action enters once, in the order of its first load case: load cases with actions A, B,
    // A give A index 0 and B index 1.
    if (!action || Get_ClcBexax_Action_Index(action) >= 0) continue;
    if (static_cast<int>(s.actions.size()) >= kMostActions) {
      std::printf("maximale Anzahl von Extremierungen erreicht\n");
      continue;
    }
    s.actions.push_back(action);
  }
  for (int k = 0; k < 3; ++k) Fill_Set(s.sets[k], kGetters[k]);
  return 1;
}

void Get_ClcBexax_Results(double** x, double** values, int* points, int* actions, int* per_point) {
  Give_Actions(0, x, values, points, actions, per_point);
}
void Get_ClcBexax_BoundCond_Results(double** x, double** values, int* points, int* actions, int* per_point) {
  Give_Actions(1, x, values, points, actions, per_point);
}
void Get_ClcBexax_SpringCond_Results(double** x, double** values, int* points, int* actions, int* per_point) {
  Give_Actions(2, x, values, points, actions, per_point);
}

int Get_ClcBexax_NumSets() { return static_cast<int>(State().actions.size()); }

// Returns the action of an index, in the same order as the blocks, or null outside the range.
Einwirkung* Get_ClcBexax_Loadcase(int i) {
  const std::vector<Einwirkung*>& a = State().actions;
  return i >= 0 && i < static_cast<int>(a.size()) ? a[i] : nullptr;
}

int Get_ClcBexax_Action_Index(const Einwirkung* action) {
  const std::vector<Einwirkung*>& a = State().actions;
  for (size_t i = 0; action && i < a.size(); ++i)
    if (a[i] == action) return static_cast<int>(i);
  return -1;
}

// The array is the state's own storage and may move or empty with the next calculation.
void Get_ClcBexax_Actions(int* count, Einwirkung* const** actions) {
  const std::vector<Einwirkung*>& a = State().actions;
  if (count) *count = static_cast<int>(a.size());
  if (actions) *actions = a.empty() ? nullptr : a.data();
}

int Calc_ClcBexax_Total(double g1, double g2, double gq, double psi) {
  for (int k = 0; k < 3; ++k) Total_Of_Set(k, g1, g2, gq, psi);
  return 1;
}

void Get_ClcBexax_Total_Results(double** x, double** values, int* points, int* count, int* per_point) {
  Give(State().totals[0], 1, x, values, points, count, per_point);
}
void Get_ClcBexax_Total_BoundCond_Results(double** x, double** values, int* points, int* count, int* per_point) {
  Give(State().totals[1], 1, x, values, points, count, per_point);
}
void Get_ClcBexax_Total_SpringCond_Results(double** x, double** values, int* points, int* count, int* per_point) {
  Give(State().totals[2], 1, x, values, points, count, per_point);
}

void Free_ClcBexax_Total() {
  for (Envelope_Set& total : State().totals) total = Envelope_Set{};
}

// Superposes the caller's set into the totals, replacing what Calc_ClcBexax_Total left there. The
// answer is 1 when something contributed in at least one result set, -1 when nothing did, and 0
// for a null set or a failed superposition.
int Superpose_ClcBexax_Extremierung(Extremierung* set) {
  if (!set) return 0;
  bool contributed = false;
  for (int k = 0; k < 3; ++k) {
    Envelope_Set& total = State().totals[k];
    Registry_Source rows{};
    // A result set without rows is passed over and does not count as a failure.
    if (!Zero_Total(k, total, &rows)) continue;
    Contribution_Context context{};
    context.lastfall = &Registry_Rows;
    context.source = &rows;
    context.target = Envelope_View(total.data.data(), total.points, total.v);
    const int ok = Superpose_Extremierung(set, &context);
    contributed = contributed || context.contributed;
    // The context's targets are released before the result is tested, so the early return does not
    // leave them behind.
    Release_Context_Targets(&context);
    if (!ok) return 0;
  }
  return contributed ? 1 : -1;
}

// The totals and extremes go first because they hold position pointers obtained from the solver,
// whose problem is freed last.
void Free_ClcBexa_All() {
  Free_ClcBexax_Total();
  Free_ClcBexax_Extremes();
  ClcBexa_FreeProblem();
}
