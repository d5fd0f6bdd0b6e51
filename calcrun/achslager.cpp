#include "calcrun/achslager.h"

#include <array>
#include <cmath>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexacalc/grbinit.h"
#include "bexalib/system0.h"
#include "calcrun/lkpass.h"
#include "pfahl1/pfahl.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"

namespace {

constexpr double kStartTolerance = 0.25 * 1e-5;

// Where a value of the node comes from: quantity q (Grb_Result_Offset) of
// engine component k, or nothing (q < 0).
struct Quelle {
  int q, k;
  double factor;
};

// The axis values: displacements (mm, mrad) and forces in the section's
// axes, the engine's own state, the bedding stresses; 39..41 are computed.
constexpr std::array<Quelle, kAchsWerte> kAchs = {{
    {2, 0, 1000}, {2, 1, 1000}, {2, 2, 1000}, {2, 3, 1000}, {2, 4, 1000}, {2, 5, 1000}, {-1, 0, -1000},
    {3, 0, 1},    {3, 1, 1},    {3, 2, 1},    {3, 3, 1},    {3, 4, 1},    {3, 5, 1},    {-1, 0, 1},
    {-1, 0, 1},   {-1, 0, 1},   {-1, 0, 1},   {-1, 0, 1},   {0, 1, 1000}, {0, 2, 1000}, {0, 0, 1000},
    {0, 4, 1000}, {0, 5, 1000}, {0, 3, 1000}, {-1, 0, 1000}, {1, 1, 1},   {1, 2, 1},    {1, 0, 1},
    {1, 4, 1},    {1, 5, 1},    {1, 3, 1},    {-1, 0, 1},   {4, 0, 1},    {4, 1, 1},    {4, 2, 1},
    {4, 3, 1},    {4, 4, 1},    {4, 5, 1},    {-1, 0, 1},   {-1, 0, 1},   {-1, 0, 1},   {-1, 0, 1},
}};
constexpr int kBettungY = 33, kBettungX = 34;

// The support values: displacements (mm, mrad) of layer 0 and forces of
// layer 1, the engine's axial component as Z.
constexpr std::array<Quelle, kLagerWerte> kLager = {{
    {0, 1, 1000}, {0, 2, 1000}, {0, 0, 1000}, {0, 4, 1000}, {0, 5, 1000}, {0, 3, 1000}, {0, 6, 1000},
    {1, 1, 1},    {1, 2, 1},    {1, 0, 1},    {1, 4, 1},    {1, 5, 1},    {1, 3, 1},    {1, 6, 1},
}};
// A collective's support values are turned in Z against the load cases'.
constexpr std::array<double, kLagerWerte> kLagerKollektivSign = {1, 1, -1, 1, 1, -1, 1, 1, 1, -1, 1, 1, -1, -1};

// One table of the engine read through a component map.
struct Tabelle {
  const double* values = nullptr;
  int points = 0;
  int per_point = 0;  // values of a point in one state
  std::vector<int> offsets;
  std::vector<double> factors;
  bool achse = false;       // divide the bedding stresses by the pile's width
  bool kollektiv = false;   // one state: the current collective
  const double* sign = nullptr;
  std::vector<double> row;
  int (*number)(int state) = nullptr;
  void* (*object)(int state) = nullptr;
};

struct AchsLagerState {
  ResultNode* achs_node = nullptr;
  ResultNode* lager_node = nullptr;
  Lastkollektiv* achs_kollektiv = nullptr;
  Lastkollektiv* lager_kollektiv = nullptr;
  Tabelle achs_lk, lager_lk;
  XtrBlockSource achs_source{}, lager_source{};
  double last_level = -1.0;  // of the last bedding evaluation
};

AchsLagerState& Achslager_State() {
  static AchsLagerState s;
  return s;
}

const int kAchslagerReset = Register_State_Reset(&Reset_Achs_Lager);

Abschnitt* Section_Of_Member(const void* member, int* number) {
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (member && a->member == member) {
      if (number) *number = a->number;
      return a;
    }
  return nullptr;
}

int Offset(const Quelle& q) { return q.q < 0 ? -1 : Grb_Result_Offset(q.k, q.q); }

template <size_t N>
void Map(Tabelle* t, const std::array<Quelle, N>& table, int count) {
  t->offsets.assign(static_cast<size_t>(count), -1);
  t->factors.assign(static_cast<size_t>(count), 0.0);
  for (size_t c = 0; c < static_cast<size_t>(count) && c < N; ++c) {
    t->offsets[c] = Offset(table[c]);
    t->factors[c] = table[c].factor;
  }
  t->row.assign(static_cast<size_t>(count), 0.0);
}

// The envelope of count components: the diagonal of the MAX block, then of
// the MIN block (v values per point, blocks of v x v).
void Map_Envelope(Tabelle* t, int count, int v) {
  const std::vector<int> single = t->offsets;
  const std::vector<double> factors = t->factors;
  t->offsets.assign(static_cast<size_t>(2 * count), -1);
  t->factors.assign(static_cast<size_t>(2 * count), 0.0);
  for (int c = 0; c < count; ++c) {
    const int k = single[static_cast<size_t>(c)];
    int max = k < 0 ? -1 : k * (v + 1), min = k < 0 ? -1 : v * v + k * (v + 1);
    if (factors[static_cast<size_t>(c)] < 0) std::swap(max, min);
    t->offsets[static_cast<size_t>(c)] = max;
    t->offsets[static_cast<size_t>(count + c)] = min;
    t->factors[static_cast<size_t>(c)] = t->factors[static_cast<size_t>(count + c)] = factors[static_cast<size_t>(c)];
  }
  t->row.assign(static_cast<size_t>(2 * count), 0.0);
}

// On the pile's own section: the lateral bedding moduli at the point's
// level (the item that begins there at a repeated level or the head), their
// mix in the direction of the displacement, and the bedding stresses per
// unit width.
void Finish_Achs_Row(int point, double* row) {
  row[39] = row[40] = row[41] = 0.0;
  double x = 0.0, local = 0.0;
  void* member = Get_ClcBexa_Point_Info(point, &x, &local);
  const Abschnitt* pile = Get_Pfahl_Abschnitt();
  if (!pile || !member || pile->member != member) return;
  const double z = pile->length * local;
  // The level before is the previous point's: every reader of the sources
  // takes a block's points in order from the head, whose level 0 needs none.
  double& last = Achslager_State().last_level;
  const int below = Round_Value(z, 3) == Round_Value(last, 3) || Round_Value(z, 3) == 0.0 ? 1 : 0;
  last = z;
  double b1 = 0.0, b2 = 0.0;
  Get_Bettungsmodul_At(z, below, &b1, &b2);
  const double theta = std::atan2(row[2], row[1]);
  row[39] = b1;
  row[40] = b2;
  row[41] = b1 * std::cos(theta) * std::cos(theta) + b2 * std::sin(theta) * std::sin(theta);
  const double by = Get_Pfahl_Breite(Current_Pfahl(), 'Y'), bx = Get_Pfahl_Breite(Current_Pfahl(), 'X');
  if (by > 0.0) row[kBettungY] /= by;
  if (bx > 0.0) row[kBettungX] /= bx;
}

const double* Row(void* user, int state, int point) {
  auto* t = static_cast<Tabelle*>(user);
  if (!t->values || point < 0 || point >= t->points) return nullptr;
  if (t->kollektiv) state = 0;
  const double* base = t->values + (static_cast<long>(state) * t->points + point) * t->per_point;
  const double scale = t->kollektiv ? Lk_Result_Factor() : 1.0;
  for (size_t c = 0; c < t->row.size(); ++c) {
    const int o = t->offsets[c];
    double v = o < 0 || o >= t->per_point ? 0.0 : t->factors[c] * base[o] * scale;
    if (t->sign) v *= t->sign[c];
    t->row[c] = v;
  }
  if (t->achse) Finish_Achs_Row(point, t->row.data());
  return t->row.data();
}

int Number(void* user, int state) {
  auto* t = static_cast<Tabelle*>(user);
  return t->number ? t->number(state) : state + 1;
}

void* Object(void* user, int state) {
  auto* t = static_cast<Tabelle*>(user);
  return t->object ? t->object(state) : nullptr;
}

XtrBlockSource Source(Tabelle* t, int states) {
  return {states, t->points, static_cast<int>(t->row.size()), &Number, &Object, &Row, t};
}

int Loadcase_Number(int state) {
  const auto* lc = static_cast<const Lastfall*>(Get_ClcBexa_Loadcase(state));
  return lc ? lc->head.number : 0;
}
void* Loadcase_Object(int state) { return Get_ClcBexa_Loadcase(state); }
int Action_Number(int state) {
  const Einwirkung* a = Get_ClcBexax_Loadcase(state);
  return a ? a->head.number : 0;
}
void* Action_Object(int state) { return Get_ClcBexax_Loadcase(state); }

int Achs_Point(void*, int i, XtrPoint* out) { return Achs_Xtr_Point(i, out); }
int Lager_Point(void*, int i, XtrPoint* out) { return Lager_Xtr_Point(i, out); }

XtrPointSource Achs_Points() {
  return {0, Get_ClcBexa_NumPoints(), 1, 0, &Achs_Point, nullptr, nullptr};
}
XtrPointSource Lager_Points() {
  return {0, Get_ClcBexa_NumBoundCondPoints(), 9, 0, &Lager_Point, nullptr, nullptr};
}

struct Key {
  int kind, number;
};
int Free_If_Key(ResultNode* node, void* user) {
  const auto* k = static_cast<Key*>(user);
  return node->kind == k->kind && node->number == k->number ? -1 : 1;
}
void Free_Node(int kind, int number) {
  Key key{kind, number};
  For_Each_Result_Node(&Free_If_Key, &key);
}

ResultNode* Build(int kind, int number, const XtrPointSource& points, Tabelle* t, int states) {
  Free_Node(kind, number);
  const XtrBlockSource blocks = Source(t, states);
  return Create_Result_Node_With_Rows(kind, number, &points, &blocks);
}

int Store_Lastfaelle(int kind, const XtrPointSource& points, bool achse) {
  double* x = nullptr;
  Tabelle t;
  int rhs = 0;
  if (achse) {
    Get_ClcBexa_Results(&x, const_cast<double**>(&t.values), &t.points, &rhs, &t.per_point);
    Map(&t, kAchs, kAchsWerte);
  } else {
    Get_ClcBexa_BoundCond_Results(&x, const_cast<double**>(&t.values), &t.points, &rhs, &t.per_point);
    Map(&t, kLager, kLagerWerte);
  }
  t.achse = achse;
  t.number = &Loadcase_Number;
  t.object = &Loadcase_Object;
  return Build(kind, 2, points, &t, rhs) != nullptr;
}

int Store_Huelle(int kind, const XtrPointSource& points, bool achse) {
  double* x = nullptr;
  Tabelle t;
  int actions = 0;
  if (achse) {
    Get_ClcBexax_Results(&x, const_cast<double**>(&t.values), &t.points, &actions, &t.per_point);
    Map(&t, kAchs, kAchsHuelleWerte);
  } else {
    Get_ClcBexax_BoundCond_Results(&x, const_cast<double**>(&t.values), &t.points, &actions, &t.per_point);
    Map(&t, kLager, kLagerWerte);
    // The warping values have no envelope.
    t.offsets[6] = t.offsets[13] = -1;
  }
  const int v = static_cast<int>(std::lround(std::sqrt(t.per_point / 2.0)));
  Map_Envelope(&t, static_cast<int>(t.offsets.size()), v);
  t.number = &Action_Number;
  t.object = &Action_Object;
  return Build(kind, 6, points, &t, actions) != nullptr;
}

void Set_Kollektiv_Table(Tabelle* t, bool achse) {
  double* x = nullptr;
  int rhs = 0;
  if (achse) {
    Get_ClcBexa_Results(&x, const_cast<double**>(&t->values), &t->points, &rhs, &t->per_point);
  } else {
    Get_ClcBexa_BoundCond_Results(&x, const_cast<double**>(&t->values), &t->points, &rhs, &t->per_point);
  }
  if (rhs < 1) t->values = nullptr;
}

// A node of one empty row per state, the points described; by layers: the
// layers that stay +0 in every state take no storage.
ResultNode* Create_Point_Node(int kind, int number, const XtrPointSource& points, int components, int states,
                              bool by_layers) {
  Free_Node(kind, number);
  Tabelle empty;
  empty.points = points.point_count;
  empty.row.assign(static_cast<size_t>(components < 0 ? 0 : components), 0.0);
  const XtrBlockSource blocks = Source(&empty, states < 0 ? 0 : states);
  return by_layers ? Create_Result_Node_From_Sources_By_Layers(kind, number, &points, &blocks)
                   : Create_Result_Node_From_Sources(kind, number, &points, &blocks);
}

}  // namespace

int Store_Achs_Results() {
  Achslager_State().last_level = -1.0;
  const XtrPointSource points = Achs_Points();
  Store_Lastfaelle(1, points, true);
  return Store_Huelle(1, points, true);
}

int Store_Lager_Results() {
  const XtrPointSource points = Lager_Points();
  Store_Lastfaelle(2, points, false);
  return Store_Huelle(2, points, false);
}

// The axis node holds every collective's 42 values at every axis point (by
// far the run's largest table); the values that have no source in the
// engine stay 0 and are not stored.
ResultNode* Create_Achs_Point_Node(int number, int, int components, int states) {
  return Achslager_State().achs_node = Create_Point_Node(1, number, Achs_Points(), components, states, true);
}

// The support node is read through its row values.
ResultNode* Create_Lager_Point_Node(int number, int, int components, int states) {
  return Achslager_State().lager_node = Create_Point_Node(2, number, Lager_Points(), components, states, false);
}

ResultNode* Achs_Lk_Node() { return Achslager_State().achs_node; }
ResultNode* Lager_Lk_Node() { return Achslager_State().lager_node; }

void Forget_Lk_Nodes() { Achslager_State().achs_node = Achslager_State().lager_node = nullptr; }

void Set_Achs_Kollektiv(Lastkollektiv* collective) {
  AchsLagerState& s = Achslager_State();
  s.achs_kollektiv = collective;
  s.achs_lk = Tabelle{};
  Map(&s.achs_lk, kAchs, kAchsWerte);
  s.achs_lk.achse = s.achs_lk.kollektiv = true;
  if (collective) Set_Kollektiv_Table(&s.achs_lk, true);
  s.achs_source = Source(&s.achs_lk, 1);
}

void Set_Lager_Kollektiv(Lastkollektiv* collective) {
  AchsLagerState& s = Achslager_State();
  s.lager_kollektiv = collective;
  s.lager_lk = Tabelle{};
  Map(&s.lager_lk, kLager, kLagerWerte);
  s.lager_lk.kollektiv = true;
  s.lager_lk.sign = kLagerKollektivSign.data();
  if (collective) Set_Kollektiv_Table(&s.lager_lk, false);
  s.lager_source = Source(&s.lager_lk, 1);
}

const XtrBlockSource* Achs_Kollektiv_Source() { return &Achslager_State().achs_source; }
const XtrBlockSource* Lager_Kollektiv_Source() { return &Achslager_State().lager_source; }

int Achs_Xtr_Point(int i, XtrPoint* out) {
  double x = 0.0, local = 0.0;
  void* member = Get_ClcBexa_Point_Info(i, &x, &local);
  int s = 0;
  Section_Of_Member(member, &s);
  auto same_apart = [&](int j) {
    double xj = 0.0, lj = 0.0;
    void* mj = Get_ClcBexa_Point_Info(j, &xj, &lj);
    return mj && mj == member && std::fabs(lj - local) > kStartTolerance;
  };
  const bool inside = member && same_apart(i - 1) && same_apart(i + 1);
  out->member = inside ? s : -s;
  if (out->values) out->values[0] = x;
  return 1;
}

namespace {

// The section start (a node of the chain) support point i lies at, if any.
Abschnitt* Lager_Start(int i, double* x, int* s) {
  double local = 0.0;
  void* member = Get_ClcBexa_BoundCond_Point_Info(i, x, &local);
  Abschnitt* a = Section_Of_Member(member, s);
  if (a && local <= kStartTolerance) return a;
  if (a && local >= 1.0 - kStartTolerance && a->next) return a->next;
  return nullptr;
}

}  // namespace

int Lager_Point_Node(int i) {
  double x = 0.0;
  int s = 0;
  const Abschnitt* start = Lager_Start(i, &x, &s);
  return start ? start->number : 0;
}

int Lager_Xtr_Point(int i, XtrPoint* out) {
  double x = 0.0;
  int s = 0;
  Abschnitt* start = Lager_Start(i, &x, &s);
  double* v = out->values;
  if (v) {
    for (int k = 0; k < 9; ++k) v[k] = 0.0;
    v[0] = x;
  }
  if (start) {
    out->member = -start->number;
    if (v && start->member)
      for (int k = 0; k < 6; ++k) v[3 + k] = start->member->support.values[k];
  } else {
    out->member = -(i + 100 * s) - 1;
  }
  return 1;
}

void Reset_Achs_Lager() { Achslager_State() = AchsLagerState{}; }

namespace {

struct Node_Probe {
  int kind, number;
  ResultNode* found;
};

int Probe_Node(ResultNode* node, void* user) {
  auto* p = static_cast<Node_Probe*>(user);
  if (node->kind != p->kind || node->number != p->number) return 1;
  p->found = node;
  return 0;
}

ResultNode* Find_Run_Node(int kind, int number) {
  Node_Probe p{kind, number, nullptr};
  For_Each_Result_Node(Probe_Node, &p);
  return p.found;
}

}  // namespace

ResultNode* Loadcase_Result_Node() { return Find_Run_Node(1, 2); }
ResultNode* Action_Result_Node() { return Find_Run_Node(1, 6); }
ResultNode* Loadcase_Support_Node() { return Find_Run_Node(2, 2); }
ResultNode* Action_Support_Node() { return Find_Run_Node(2, 6); }
