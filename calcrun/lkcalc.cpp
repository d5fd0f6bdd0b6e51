#include "calcrun/lkcalc.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexacalc/grbinit.h"
#include "bexalib/respoint.h"
#include "bexalib/system0.h"
#include "calcrun/achslager.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "calcrun/lkbettung.h"
#include "calcrun/lkpass.h"
#include "calcrun/nwlauf.h"
#include "itools/rounding.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwiderlager.h"
#include "pfahl1/pfh_kollektiv.h"
#include "pfahl1/pfh_lauf.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/libhooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/xtrfile.h"
#include "vank/bewiter.h"
#include "vank/lk2auswahl.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

struct LkCalcState {
  // Distance of the engine's result points along the pile, m.
  double result_spacing = 0.1;
  std::vector<Pfh_Erdwiderlager> erdwiderlager;
  std::vector<const Lastkollektiv*> imperfektion;  // design collectives of kinds 31/41, in order
  size_t imperfektion_next = 0;
  bool repeat = true;  // see Set_Lk_Zustand2_Repeat
  // Set_Lk_Stab_Vorlauf: the calculation mode and the member option.
  int calc_mode = 0;
  int member_option = 0;
  // The collective the member calculation reads its value of, and that value.
  const Lastkollektiv* extra_collective = nullptr;
  double extra_value = 0.0;
};

LkCalcState& Lkcalc_State() {
  static LkCalcState s;
  return s;
}

const int kLkcalcReset = Register_State_Reset([] { Lkcalc_State() = LkCalcState{}; });

bool Lkcalc_Repeat() { return Lkcalc_State().repeat; }

int Kind_Of(const Lastkollektiv* c) { return c && c->verification ? c->verification->type_id : 0; }
int Number_Of(const Lastkollektiv* c) { return c ? c->head.number : 0; }

// The collective's entries stand aside while it is computed as empty.
class Empty_Loads_Guard {
 public:
  explicit Empty_Loads_Guard(Lastkollektiv* c) : c_(c) { std::swap(c_->entries, kept_); }
  ~Empty_Loads_Guard() { std::swap(c_->entries, kept_); }
  Empty_Loads_Guard(const Empty_Loads_Guard&) = delete;
  Empty_Loads_Guard& operator=(const Empty_Loads_Guard&) = delete;

 private:
  Lastkollektiv* c_;
  PtrArr kept_{};
};

// The result factor back to 1 however the storing returns.
struct Result_Factor_Guard {
  ~Result_Factor_Guard() { Set_Lk_Factors(1.0, Lk_Load_Factor()); }
};

// Fills the collective's LK2INFO entry from the solver's status record.
void Store_Status(int index, const Lastkollektiv* c, const ClcBexa_Status& status) {
  Bewehrungsiteration_State& it = Bewiter_State();
  if (index < 0 || index >= static_cast<int>(it.entries.size())) return;
  LK2INFO& e = it.entries[static_cast<size_t>(index)];
  e.kind = Kind_Of(c);
  e.collective = Number_Of(c);
  e.status[0] = status.flags;
  e.status[1] = status.singular_row;
  e.status[2] = status.negative_row;
  e.status[3] = status.iterations;
  e.set = 1;
  // A singular system is displaceable (the iteration then stops); a
  // negative pivot marks the collective unstable, ranked by its value.
  if (status.flags & 1) e.displaceable = it.system_displaceable = 1;
  if (status.flags & 2) {
    e.unstable = 1;
    e.status_value = status.negative_value;
  }
  if (status.flags != 0) {
    e.not_held = 1;
    ++it.not_held;
  } else {
    e.complete = 1;
  }
}

// Every collective of the pass gets its LK2INFO entry, in the pass's order.
void Init_Lk_Table(int count) {
  Init_LK2INFO(count);
  struct Fill {
    static int Visit(Lastkollektiv* c, void* user) {
      auto& entries = Bewiter_State().entries;
      int& i = *static_cast<int*>(user);
      if (i < static_cast<int>(entries.size())) {
        entries[static_cast<size_t>(i)].kind = Kind_Of(c);
        entries[static_cast<size_t>(i)].collective = Number_Of(c);
      }
      ++i;
      return 1;
    }
  };
  int i = 0;
  XtrBlockSet set{};
  set.collective = &Fill::Visit;
  set.user = &i;
  Write_Lastkollektiv_Block_Files(nullptr, &set, Current_Nachweise(), &Is_Lk_Nachweistyp);
}

// The imperfection of a buckling collective (kinds 37, 47) follows the
// deflection at the head of the matching design collective (31, 41).
void Set_Lk_Imperfektion(Lastkollektiv* c) {
  const PfahlDaten* pile = Current_Pfahl();
  const PfhParam* param = Current_PfhParam();
  if (!pile || !param || !param->buckling_check || pile->imperfection_mode == 0) return;
  LkCalcState& s = Lkcalc_State();
  const int kind = Kind_Of(c);
  if (kind == 31 || kind == 41) {
    s.imperfektion.push_back(c);
    return;
  }
  if (kind != 37 && kind != 47) return;
  double c1 = 0.0, c2 = 0.0, weight = 0.0;
  if (s.imperfektion_next < s.imperfektion.size()) {
    const ResultNode* node = Achs_Lk_Node();
    const int row = Index_Of_Lk_Result(s.imperfektion[s.imperfektion_next++]);
    ResultMatrix head{};
    if (Get_Result_Node_Cell(node, row, 0, &head) && head.data && head.columns > 2) {
      c1 = head.data[1];
      c2 = head.data[2];
      weight = 1.0;
    }
    if (s.imperfektion_next >= s.imperfektion.size()) {
      s.imperfektion.clear();
      s.imperfektion_next = 0;
    }
  }
  Set_Imperfektion_Faktoren(c1, c2, c, weight);
}

// Value 27 of the collective's row at its first point, for the member
// calculation.
void Lkcalc_Remember_Extra_Value(const Lastkollektiv* c) {
  LkCalcState& s = Lkcalc_State();
  s.extra_collective = c;
  s.extra_value = 0.0;
  ResultMatrix head{};
  if (Get_Result_Node_Cell(Achs_Lk_Node(), Index_Of_Lk_Result(c), 0, &head) && head.data && head.columns > 27)
    s.extra_value = head.data[27];
}


constexpr const char* kLkcalcCaption = "Berechnung der Lastkollektivergebnisse";

// The collectives of the pass so far and in all, for the progress hooks.
struct Lkcalc_Pass_Count {
  int done = 0, total = 0;
};
Lkcalc_Pass_Count g_lkcalc_pass;

int Pass_Callback(Lastkollektiv* c, void* user) {
  const int result = Lk_Callback(c, user);
  ++g_lkcalc_pass.done;
  Call_Progress_Count(1, g_lkcalc_pass.done, g_lkcalc_pass.total);
  Call_Progress_Step();
  Call_Progress_Refresh();
  return result;
}

// The engine's axis results as they stand (empty without any).
std::vector<double> Lkcalc_Axis_Results() {
  double* x = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  if (!values || count <= 0 || rhs <= 0 || per <= 0) return {};
  return std::vector<double>(values, values + static_cast<size_t>(count) * rhs * per);
}

// Puts kept axis results back into the engine, when it holds as many.
void Lkcalc_Put_Axis_Results(const std::vector<double>& kept) {
  double* x = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  if (values && count > 0 && rhs > 0 && per > 0 && kept.size() == static_cast<size_t>(count) * rhs * per)
    std::copy(kept.begin(), kept.end(), values);
}

// The reinforcement factor of a state II collective searched with the
// engine's own solve of it: its status decides whether the collective holds.
// The first solve's status and results are kept as the collective's.
struct Zustand2_Loesung {
  Lastkollektiv* collective;
  void* context;
  int index;
  bool first = true;
  int repeat = -1;  // status of a solve that no factor changes, else -1
  long since = 0;   // key serial before the last solve
  std::vector<double> solved;  // that solve's axis results, untransformed
};

int Zustand2_Check(double factor, void* user) {
  auto* z = static_cast<Zustand2_Loesung*>(user);
  // Without variable reinforcement in any section the factor reaches nothing
  // the engine reads: the solve would repeat itself exactly (a collective
  // beyond the section's capacity took minutes per step). Its status lines,
  // the kept sections' key and the engine's axis results come out as the
  // solve would leave them: the first step transformed its results in place,
  // and the transformation is not idempotent for a section with turned
  // principal axes or a centroid or shear centre off its reference point.
  if (z->repeat >= 0 && Lkcalc_Repeat()) {
    Report_ClcBexa_Status_Again(z->collective);
    Rekey_Abschnitt_Design(factor, z->since);
    Lkcalc_Put_Axis_Results(z->solved);
    return z->repeat;
  }
  z->since = Zustand2_Key_Serial();
  const int solved = Solve_ClcBexa_Loadcase(z->collective);
  ClcBexa_Status status{};
  Get_ClcBexa_Options(&status);
  if (!solved) return -1;
  const bool repeats = !Bewehrungsfaktor_Wirksam();
  if (repeats) z->solved = Lkcalc_Axis_Results();
  if (z->first) {
    z->first = false;
    Store_Status(z->index, z->collective, status);
    Transform_Lastfall_Results();
    if (!Store_Lk_Result_Buffers(z->collective, z->context, 1)) return -1;
  }
  const int outcome = status.flags != 0 ? 1 : 0;
  if (repeats) z->repeat = outcome;
  return outcome;
}

// The search from the factor the collective's bedding adaptation left (1 when
// there was none), then the final results stored with the factor reached.
int Calc_Lk_Zustand2(Lastkollektiv* collective, int index, void* context) {
  Bewehrungsiteration_State& it = Bewiter_State();
  LK2INFO* entry = index >= 0 && index < static_cast<int>(it.entries.size()) ? &it.entries[static_cast<size_t>(index)]
                                                                             : nullptr;
  const double start = entry && entry->bedding_factor > 0.0 ? entry->bedding_factor : 1.0;
  Zustand2_Loesung z{collective, context, index};
  const Lk_Faktor_Suche found = Search_Lk_Bewehrungsfaktor(start, &Zustand2_Check, &z, false);
  if (z.first) return 0;  // not even the first solve went through
  Transform_Lastfall_Results();
  const int stored = Store_Lk_Result_Buffers(collective, context, 1);
  if (entry) {
    if (found.outcome == kLkSucheGefunden) entry->complete = 1;
    if (found.outcome == kLkSucheZuVieleSchritte) entry->steps_exceeded = 1;
    entry->solution_factor = found.factor;
    it.max_factor = std::max(it.max_factor, found.factor);
  }
  return stored;
}

// The pile's in-run hooks: a solved collective is stored as the pass stores
// it, and its points are read from its row of the axis collective node.
int Hook_Store(Lastkollektiv* c, void* context) {
  if (!Transform_Lastfall_Results()) return 0;
  return Store_Lk_Result_Buffers(c, context, 1);
}

int Hook_Points(const Lastkollektiv* c, Pfh_Lk_Punkte* out) {
  const ResultNode* node = Achs_Lk_Node();
  ResultMatrix values{};
  if (!Get_Result_Node_Row(node, Index_Of_Lk_Result(c), &values)) return 0;
  out->count = values.rows;
  out->x = node->extra_values;  // the first extra row: x of each point
  out->values = values.data;
  out->stride = values.stride;
  return 1;
}

}  // namespace

int Index_Of_Lk_Result(const Lastkollektiv* collective) {
  return Index_Of_Lastkollektiv_Global(Current_Nachweise(), &Is_Lk_Nachweistyp, collective);
}

int Count_Lk_Results() { return Count_All_Lastkollektive(Current_Nachweise(), &Is_Lk_Nachweistyp); }

void Set_Lk_Zustand2_Repeat(bool on) { Lkcalc_State().repeat = on; }

int Lk_Always_True() { return 1; }

void Set_Lk_Stab_Vorlauf(int calc_mode, int member_option) {
  Lkcalc_State().calc_mode = calc_mode;
  Lkcalc_State().member_option = member_option;
}

int Lk_Berechnungsmodus() { return Lkcalc_State().calc_mode; }

double Get_Lk_Extra_Value(const Lastkollektiv* collective) {
  const LkCalcState& s = Lkcalc_State();
  return collective && collective == s.extra_collective ? s.extra_value : 0.0;
}

double Max_Lk_Randspannung(const Lastkollektiv* collective) {
  double largest = -1e100;
  const ResultNode* node = Achs_Lk_Node();
  const int row = collective ? Index_Of_Lk_Result(collective) : -1;
  if (!node || row < 0) return largest;
  for (int p = 0; p < node->components; ++p) {
    ResultMatrix cell{};
    if (!Get_Result_Node_Cell(node, row, p, &cell) || !cell.data || cell.columns <= 12) continue;
    double local = 0.0;
    int index = -1;
    if (!Find_Abschnitt_At_ResultPoint(p, nullptr, &local, &index)) continue;
    const AbschnittData* data = Get_Abschnitt_Data(Get_Abschnitt_By_Index(index));
    double area = 0.0, iy = 0.0, iz = 0.0;
    if (!data || !Get_Abschnitt_Querschnittswerte_At(data, local, &area, &iy, &iz) || area <= 0.0 || iy <= 0.0 ||
        iz <= 0.0)
      continue;
    const double n = cell.data[7], my = cell.data[11], mz = cell.data[12];
    // The outline at the point's place in a tapered section.
    const AbschnittQuerschnitt& q = data->querschnitt;
    const double t = q.tapered ? std::clamp(local, 0.0, 1.0) : 0.0;
    for (int k = 0; k < q.outline_count; ++k) {
      const double y = q.start.y[k] + t * (q.end.y[k] - q.start.y[k]);
      const double z = q.start.z[k] + t * (q.end.z[k] - q.start.z[k]);
      largest = std::max(largest, n / area + my / iy * z - mz / iz * y);
    }
  }
  return largest;
}

namespace {

// Load of a combination: its load-case entries' |f1 · f2|.
double Lkcalc_Last(const Lastkollektiv* c) {
  double sum = 0.0;
  for (int i = 0; i < Count_Lastkollektiv_Entries(c); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(c, i);
    if (e && e->kind == 2) sum += std::fabs(e->f1 * e->f2);
  }
  return sum;
}

// Ranks a run of consecutive combinations (get(i), i < n).
template <typename Get>
void Lkcalc_Rang(int n, Get get) {
  if (n <= 0) return;
  std::vector<double> loads(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) loads[static_cast<size_t>(i)] = Lkcalc_Last(get(i));
  Rank_Lastkollektiv_Lasten(loads.data(), n, Index_Of_Lk_Result(get(0)));
}

}  // namespace

void Rank_Lastkollektive_By_Load() {
  Mark_No_LK_Compute();
  const Nachweise* tree = Current_Nachweise();
  for (int v = 0; v < Count_Nachweise(tree); ++v) {
    Nachweis* nw = Get_Nachweis(tree, v);
    if (!nw || !Is_Lk_Record(nw)) continue;
    const Stb_Nachweis probe{nw->type_id, {}, {}, 0};
    if (!Is_Stb_Nichtlinear(&probe)) continue;
    // Marked by their running index, so that verifications of other kinds
    // before this one do not shift the marks.
    Lkcalc_Rang(Count_Lastkollektive(nw), [&](int i) { return Get_Lastkollektiv(nw, i); });
    for (int g = 0; g < Count_LastkollektivGruppen(nw); ++g) {
      LastkollektivGruppe* group = Get_LastkollektivGruppe(nw, g);
      if (!group) continue;
      Lkcalc_Rang(Count_Gruppe_Lastkollektive(group), [&](int i) { return Get_Gruppe_Lastkollektiv(group, i); });
    }
  }
}

const std::vector<Pfh_Erdwiderlager>& Lk_Erdwiderlager() { return Lkcalc_State().erdwiderlager; }

void Install_Lk_Lauf_Hooks() {
  static const Pfh_Lauf_Hooks hooks = {nullptr, &Hook_Store, &Hook_Points};
  Set_Pfh_Lauf_Hooks(&hooks);
}

int Transform_Lastfall_Results() {
  double* x = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  if (!values || count <= 0 || rhs <= 0) return 0;
  // A value the engine does not keep in a point's row counts as absent.
  auto offset = [per](int k, int quantity) {
    const int o = Grb_Result_Offset(k, quantity);
    return o < per ? o : -1;
  };
  int q[7], t[3];
  for (int k = 0; k < 7; ++k) q[k] = offset(k, 3);
  for (int k = 0; k < 3; ++k) t[k] = offset(k, 5);
  // A point at the same place of the same member as the one before it (the
  // two sides of a jump) takes that point's section values.
  const BeamMember* last_member = nullptr;
  uint64_t last_local = 0;
  bool last_ok = false;
  MemberProps props{};
  for (int p = 0; p < count; ++p) {
    double local = 0.0;
    const auto* member = static_cast<const BeamMember*>(Get_ClcBexa_Point_Info(p, nullptr, &local));
    if (!member) return 0;
    if (member != last_member || std::bit_cast<uint64_t>(local) != last_local) {
      props = MemberProps{};
      last_ok = Get_BeamMember_Properties_At(member, local, nullptr, &props) != 0;
      last_member = member;
      last_local = std::bit_cast<uint64_t>(local);
    }
    if (!last_ok) continue;
    // Reference origin R, shear centre S, centroid T (cm).
    const double sy = (props.ym - props.y0) * 0.01, sz = (props.zm - props.z0) * 0.01;
    const double ty = (props.ys - props.y0) * 0.01, tz = (props.zs - props.z0) * 0.01;
    const double a = props.alpha, ca = std::cos(a), sa = std::sin(a);
    for (int l = 0; l < rhs; ++l) {
      double* v = values + (static_cast<long>(l) * count + p) * per;
      double f[7];
      for (int k = 0; k < 7; ++k) f[k] = q[k] < 0 ? 0.0 : v[q[k]];
      if (sy != 0.0) f[6] -= f[4] * sy;
      if (sz != 0.0) f[6] -= f[5] * sz;
      if (ty != 0.0) f[5] += f[0] * ty;
      if (tz != 0.0) f[4] -= f[0] * tz;
      if (a != 0.0) {
        const double f4 = f[4], f1 = f[1];
        f[4] = f4 * ca + f[5] * sa;
        f[5] = f[5] * ca - f4 * sa;
        f[1] = f1 * ca + f[2] * sa;
        f[2] = f[2] * ca - f1 * sa;
      }
      for (int k = 0; k < 7; ++k)
        if (q[k] >= 0) v[q[k]] = f[k];
      if (q[3] >= 0 && t[0] >= 0) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
          if (t[k] >= 0) sum += v[t[k]];
        v[q[3]] = sum;
      }
    }
  }
  return 1;
}

double& Calc_Result_Spacing() {
  (void)kLkcalcReset;
  return Lkcalc_State().result_spacing;
}

int Calc_Lastfall_Results() {
  if (!Check_System_and_Loadcases(0)) return 0;
  Call_Progress_Busy(0);
  const int solved = ClcBexa_Solve(Calc_Result_Spacing());
  Call_Progress_Busy(1);
  ClcBexa_Status status{};
  Get_ClcBexa_Options(&status);
  if (status.flags & 1) {
    Bewiter_State().unstable = 1;
    return solved ? 1 : 0;
  }
  if (!solved) return 0;
  Transform_Lastfall_Results();
  Calc_ClcBexax_Extremes();
  Store_Achs_Results();
  Store_Lager_Results();
  // The envelope nodes hold their copy; the engine's per-action blocks
  // (2 v² values per point and action) would otherwise stay for the run.
  Free_ClcBexax_Extreme_Values();
  if (Is_Lineare_Berechnung()) {
    Run_Nachweis_Library(Calc_Run_Flags() | 0x20001);
    Set_Calc_Run_Flags(Calc_Run_Flags() | 0x10000);
  }
  const int collectives = Count_Lk_Results();
  if (collectives <= 0 || !Is_Nichtlineare_Berechnung()) return 1;
  const int checked = ClcBexa_Prepare_Combinations(Calc_Result_Spacing());
  Create_Achs_Point_Node(3, 1, kAchsWerte, collectives);
  Create_Lager_Point_Node(3, 1, kLagerWerte, collectives);
  if (!checked) return 0;
  return Calc_Lk_Results() ? 1 : 0;
}

int Calc_Lk_Results() {
  Set_Achs_Kollektiv(nullptr);
  Set_Lager_Kollektiv(nullptr);
  LkCalcState& s = Lkcalc_State();
  s.erdwiderlager.clear();
  s.imperfektion.clear();
  s.imperfektion_next = 0;
  const int count = Count_Lk_Results();
  Init_Lk_Table(count);
  Show_Lk_Count(count);
  g_lkcalc_pass = Lkcalc_Pass_Count{0, count};
  Call_Progress_Text(0, kLkcalcCaption);
  Call_Progress_Count(0, 0, 0);
  int result;
  {
    // No collective's foot stays in the model after the pass.
    Fusslager_Guard foot;
    XtrBlockSet set{};
    set.count = 2;
    set.sources[0] = Achs_Kollektiv_Source();
    set.sources[1] = Lager_Kollektiv_Source();
    set.collective = &Pass_Callback;
    set.user = nullptr;
    result = Write_Lastkollektiv_Block_Files(nullptr, &set, Current_Nachweise(), &Is_Lk_Nachweistyp);
  }
  Call_Progress_Count(2, count, count);
  Call_Progress_Text(2, kLkcalcCaption);
  ClcBexa_Finish();
  Remove_Lk_Row();
  Set_Achs_Kollektiv(nullptr);
  Set_Lager_Kollektiv(nullptr);
  return result;
}

int Lk_Callback(Lastkollektiv* collective, void* context) {
  if (!collective) return 0;
  const int index = Index_Of_Lk_Result(collective);
  Bewehrungsiteration_State& it = Bewiter_State();
  // A collective outside the run's table cannot be computed.
  if (index < 0 || index >= static_cast<int>(it.entries.size())) Abort_Calc();
  if (it.mode != 0 && Is_Iteration_Bew_Faktor() && it.not_held > 4) {
    if (Calc_Debug_Output()) Print_Calc_Message(1, 0, "TEST MSG: Ueberspringe Berechnung von LK %d", index + 1);
    Skip_Lastkollektiv(index);
  }
  const int empty = Is_Lastkollektiv_Computed(index) ? 0 : 1;
  const int kind = Kind_Of(collective);
  const Nachweis* verification = collective->verification;
  if (empty) {
    if (Calc_Debug_Output()) Print_Calc_Message(1, 0, "TEST MSG: LK %d als leer rechnen ", index + 1);
  } else {
    Show_Lk_Row(index, verification ? verification->head.number : 0, collective->head.number,
                collective->head.name ? collective->head.name : "");
  }
  std::optional<Empty_Loads_Guard> empty_loads;
  if (empty) empty_loads.emplace(collective);
  Reset_Lk_Bettung();
  // A state II collective's engine solves build its cracked sections.
  const Lk_Zustand2_Guard zustand2(collective);
  Lk_Entry* entry = Begin_Lk_Entry(kind, collective->head.number);
  // The generated load cases follow the collective's axial force.
  Set_Mantelreibung_Faktor(collective);
  Adjust_Enk_Lastfall(collective);
  Apply_Lk_Fusslager(collective);
  Restore_Bettung();
  if (kind != 37 && kind != 47) Set_Exzentrizitaet_Kollektiv(collective, context, &entry->values[0], &entry->values[1]);
  if (Current_PfhParam()->bedding_adaptation)
    Adapt_Lk_Bettung(collective, verification && verification->head.name ? verification->head.name : "", kind, index,
                     context);
  Set_Lk_Imperfektion(collective);
  if (Lkcalc_State().calc_mode == 2 && Lkcalc_State().member_option) {
    // The member calculation reads a value of the collective's own
    // solution (the head's axial force) before the collective is solved
    // and stored for good.
    Calc_Lk_Solution(collective, empty, context);
    Lkcalc_Remember_Extra_Value(collective);
  }
  const int result = Calc_Lk_Solution(collective, empty, context);
  if (result) {
    Find_Lk_Summary(kind, collective->head.id);
    Pfh_Erdwiderlager record{};
    record.nachweis = kind;  // the result list picks the records of a kind
    record.kollektiv_id = collective->head.id;
    record.kollektiv_nummer = collective->head.number;
    Check_Erdwiderlager(collective, &record);
    Lkcalc_State().erdwiderlager.push_back(record);
  }
  Reset_Lk_Bettung();
  empty_loads.reset();
  Forget_Lk_Row();
  Commit_Lk_Entry();
  return result;
}

int Calc_Lk_Solution(Lastkollektiv* collective, int empty, void* context) {
  const int index = Index_Of_Lk_Result(collective);
  if (!empty && Is_Iteration_Bew_Faktor() && Is_Zustand2_Nachweistyp(Kind_Of(collective)))
    return Calc_Lk_Zustand2(collective, index, context);
  const int solved = Solve_ClcBexa_Loadcase(collective);
  ClcBexa_Status status{};
  Get_ClcBexa_Options(&status);
  if (!solved) return 0;
  Transform_Lastfall_Results();
  Store_Status(index, collective, status);
  return Store_Lk_Result_Buffers(collective, context, 1);
}

int Store_Lk_Result_Buffers(Lastkollektiv* collective, void* context, int ok) {
  (void)context;
  Result_Factor_Guard factor_back;
  if (Calc_Debug_Output() && Round_Value(Lk_Bewehrungsfaktor(), 4) > 1.0)
    Print_Calc_Message(1, 0, "TEST MSG: Wird der Resultbuffer für LK %d  mit falschem Bewehrungsfaktor erzeugt?",
                       Number_Of(collective));
  Set_Achs_Kollektiv(collective);
  Set_Lager_Kollektiv(collective);
  if (!collective) return ok;
  const int index = Index_Of_Lk_Result(collective);
  const int flags = collective->verification ? collective->verification->head.type : 0;
  ResultNode* axis = Achs_Lk_Node();
  ResultNode* support = Lager_Lk_Node();
  if (axis) {
    if (!ok) return 0;
    if (!Set_Result_Node_Slot(axis, index, collective->head.number, collective, Achs_Kollektiv_Source(), 0))
      return 0;
    axis->row_flags[index] = flags;
  }
  if (support) {
    if (!ok) return 0;
    if (!Set_Result_Node_Slot(support, index, collective->head.number, collective, Lager_Kollektiv_Source(), 0))
      return 0;
    support->row_flags[index] = flags;
  }
  return 1;
}
