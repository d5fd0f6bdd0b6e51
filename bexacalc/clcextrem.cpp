#include "bexacalc/clcextrem.h"

#include <cstdio>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "platform/vukstate.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/nwsuper.h"

namespace {

constexpr int kMostActions = 100;

using Result_Getter = void (*)(double** x, double** values, int* count, int* rhs, int* per_point);

struct Envelope_Set {
  double* x = nullptr;
  int points = 0;
  int v = 0;
  std::vector<double> data;  // actions x points x 2 v²
};

struct ExtremState {
  std::vector<Einwirkung*> actions;
  Envelope_Set sets[3];
  Extremierung* work = nullptr;  // one action entry, reused
};
ExtremState& State() {
  static ExtremState s;
  return s;
}
void Reset_Extrem() {
  if (State().work) Free_Extremierung(State().work);
  State() = ExtremState{};
}
const int kReset = Register_State_Reset(&Reset_Extrem);

// The superposition's source: a load case gives the rows of its registry
// index in the solver's results of one set.
struct Registry_Source {
  double* values;
  int points, per;
};
int Registry_Rows(Lastfall* load_case, void* source, ResultMatrix* out) {
  const auto* s = static_cast<const Registry_Source*>(source);
  const int index = Get_ClcBexa_Loadcase_Index(load_case);
  if (index < 0 || !s->values) return 0;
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

void Fill_Set(Envelope_Set& set, Result_Getter getter) {
  ExtremState& s = State();
  double* values = nullptr;
  int rhs = 0;
  getter(&set.x, &values, &set.points, &rhs, &set.v);
  const long block = static_cast<long>(set.points) * 2 * set.v * set.v;
  if (block <= 0) return;
  set.data.assign(static_cast<size_t>(block) * s.actions.size(), 0.0);
  Registry_Source source{values, set.points, set.v};
  for (size_t a = 0; a < s.actions.size(); ++a) {
    Einwirkung* action = s.actions[a];
    if (Count_Extremierung_Entries(s.work) == 0) Add_Extremierung_Entry(s.work, 1, action, 1.0, 1.0, 1.0, 1.0);
    Extremierung_Entry* entry = Get_Extremierung_Entry(s.work, 0);
    entry->target = action;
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

void Give(const Envelope_Set& set, double** x, double** values, int* points, int* actions, int* per_point) {
  const bool any = !set.data.empty();
  if (x) *x = any ? set.x : nullptr;
  if (values) *values = any ? const_cast<double*>(set.data.data()) : nullptr;
  if (points) *points = any ? set.points : 0;
  if (actions) *actions = any ? static_cast<int>(State().actions.size()) : 0;
  if (per_point) *per_point = any ? 2 * set.v * set.v : 0;
}

}  // namespace

void Free_ClcBexax_Extremes() {
  ExtremState& s = State();
  s.actions.clear();
  for (Envelope_Set& set : s.sets) set = Envelope_Set{};
}

int Calc_ClcBexax_Extremes() {
  Free_ClcBexax_Extremes();
  ExtremState& s = State();
  if (!s.work) s.work = Create_Extremierung(1, 0, 0, "");
  int count = 0;
  void* const* cases = nullptr;
  Get_ClcBexa_Loadcases(&count, &cases);
  for (int i = 0; i < count; ++i) {
    const auto* lc = static_cast<const Lastfall*>(cases[i]);
    Einwirkung* action = lc ? lc->action : nullptr;
    if (!action || Get_ClcBexax_Action_Index(action) >= 0) continue;
    if (static_cast<int>(s.actions.size()) >= kMostActions) {
      std::printf("maximale Anzahl von Extremierungen erreicht\n");
      continue;
    }
    s.actions.push_back(action);
  }
  Fill_Set(s.sets[0], &Get_ClcBexa_Results);
  Fill_Set(s.sets[1], &Get_ClcBexa_BoundCond_Results);
  Fill_Set(s.sets[2], &Get_ClcBexa_SpringCond_Results);
  return 1;
}

void Get_ClcBexax_Results(double** x, double** values, int* points, int* actions, int* per_point) {
  Give(State().sets[0], x, values, points, actions, per_point);
}
void Get_ClcBexax_BoundCond_Results(double** x, double** values, int* points, int* actions, int* per_point) {
  Give(State().sets[1], x, values, points, actions, per_point);
}
void Get_ClcBexax_SpringCond_Results(double** x, double** values, int* points, int* actions, int* per_point) {
  Give(State().sets[2], x, values, points, actions, per_point);
}

int Get_ClcBexax_NumSets() { return static_cast<int>(State().actions.size()); }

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
