// Results of the whole beam engine kept from one version of the engine to
// the next. The files in testdata/ hold the results an earlier engine gave
// (every value as a hexadecimal float, so that the comparison is to the
// bit); MORA_WRITE_GOLDEN=1 writes them anew from the engine at hand. Where
// the engine reorders a sum a value may move within 1e-12 of its
// component's largest magnitude, no more.
//
// - A laterally loaded pile of 500 load cases solved cold and warm: the warm
//   results equal the cold ones to the bit, every load case equals its own
//   solve as a one-right-hand-side collective, and a digest of all results
//   equals that of the earlier engine.
// - Small models that use every kind of load, spring, support and end
//   transformation, solved for all load cases and as collectives by first-
//   and second-order theory: axis, support and status values as filed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbelem.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_bedded_pile.h"
#include "bexacalc/testing/grb_test_model.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/nw_testing.h"

namespace beamengine_test {

using grb_test::Bedded_Pile;
using grb_test::Components;
using grb_test::Model;

constexpr int kU = 0, kV = 1, kW = 2, kPhiX = 3, kPhiY = 4, kPhiZ = 5, kWarp = 6;
constexpr double kRigid = -1.0;

// ---------------------------------------------------------------- filed results

// Named rows of doubles, read from and written to one text file per test:
// "name count" and then the values, four to a line.
using Golden = std::map<std::string, std::vector<double>>;

std::string Golden_Path(const char* file) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : ".") + "/bexacalc/testdata/" + file;
}

bool Writing_Golden() {
  const char* w = std::getenv("MORA_WRITE_GOLDEN");
  return w && *w == '1';
}

Golden Read_Golden(const char* file) {
  Golden g;
  FILE* f = std::fopen(Golden_Path(file).c_str(), "r");
  if (!f) return g;
  char name[256];
  long count = 0;
  while (std::fscanf(f, " %255s %ld", name, &count) == 2) {
    std::vector<double>& v = g[name];
    char word[64];
    for (long i = 0; i < count && std::fscanf(f, " %63s", word) == 1; ++i) v.push_back(std::strtod(word, nullptr));
  }
  std::fclose(f);
  return g;
}

void Write_Golden(const char* file, const Golden& g) {
  FILE* f = std::fopen(Golden_Path(file).c_str(), "w");
  ASSERT_NE(f, nullptr) << Golden_Path(file);
  for (const auto& [name, v] : g) {
    std::fprintf(f, "%s %zu\n", name.c_str(), v.size());
    for (size_t i = 0; i < v.size(); ++i) std::fprintf(f, "%a%s", v[i], (i % 4 == 3 || i + 1 == v.size()) ? "\n" : " ");
  }
  std::fclose(f);
}

// Compares the rows computed now with the filed ones, or files them.
class Golden_File {
 public:
  explicit Golden_File(const char* file) : file_(file), filed_(Read_Golden(file)) {}
  ~Golden_File() {
    if (Writing_Golden()) Write_Golden(file_, now_);
  }
  // Values of one row; `per` values belong to one point (a component is
  // value i % per), each compared within 1e-12 of its component's largest
  // magnitude in the row.
  void Check(const std::string& name, const std::vector<double>& values, int per) {
    now_[name] = values;
    if (Writing_Golden()) return;
    auto it = filed_.find(name);
    ASSERT_NE(it, filed_.end()) << "no filed row " << name;
    const std::vector<double>& want = it->second;
    ASSERT_EQ(values.size(), want.size()) << name;
    per = std::max(per, 1);
    std::vector<double> scale(per, 0.0);
    for (size_t i = 0; i < want.size(); ++i) scale[i % per] = std::max(scale[i % per], std::fabs(want[i]));
    int reported = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      if (values[i] == want[i]) continue;
      if (std::fabs(values[i] - want[i]) <= 1e-12 * scale[i % per]) continue;
      if (reported++ < 5)
        ADD_FAILURE() << name << " value " << i << " (component " << i % per << "): " << values[i] << " filed "
                      << want[i];
    }
    EXPECT_EQ(reported, 0) << name << ": values that moved";
  }

 private:
  const char* file_;
  Golden filed_;
  Golden now_;
};

// ---------------------------------------------------------------- engine results

std::vector<double> Axis_Values() {
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(nullptr, &values, &count, &rhs, &per);
  if (!values) return {};
  return std::vector<double>(values, values + static_cast<size_t>(count) * per * rhs);
}

std::vector<double> Support_Values() {
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_BoundCond_Results(nullptr, &values, &count, &rhs, &per);
  if (!values) return {};
  return std::vector<double>(values, values + static_cast<size_t>(count) * per * rhs);
}

// The status of the last solve: flags, iterations and the kept deviations.
std::vector<double> Status_Values() {
  ClcBexa_Status s{};
  Get_ClcBexa_Options(&s);
  return {static_cast<double>(s.flags), static_cast<double>(s.iterations), s.def_deviation, s.force_deviation,
          s.negative_value, s.singular_threshold};
}

// FNV-1a over the values' bits, -0 taken as +0.
uint64_t Digest(const std::vector<double>& values, uint64_t h = 1469598103934665603ull) {
  for (double v : values) {
    if (v == 0.0) v = 0.0;
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
  }
  return h;
}

// A one-right-hand-side collective of entries (load case, factor).
struct Collective {
  nw_testing::Collective owned;
  Lastkollektiv& lk;
  Collective(std::initializer_list<std::pair<Lastfall*, double>> cases) : lk(*owned.lk) {
    for (auto [lc, f] : cases) Add_Lastkollektiv_Entry(owned.lk, kLastkollektiv_Lastfall, lc, f, 1.0);
  }
};

using Axis_And_Supports = std::pair<std::vector<double>, std::vector<double>>;

// The bedding adaptation's collective (1.35 x load case 1 + 1.5 x load case
// 2) solved; its axis and support values.
Axis_And_Supports Solve_Adaptation_Collective(Bedded_Pile& pile) {
  Collective lk({{pile.Case(1), 1.35}, {pile.Case(2), 1.5}});
  EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
  return {Axis_Values(), Support_Values()};
}

// ---------------------------------------------------------------- the pile of 500 load cases

TEST(EngineResults, PileOf500LoadCasesColdWarmAndOneByOne) {
  constexpr int kCases = 500;
  constexpr int kPieces = 100;
  const double dx = 30.0 / kPieces;
  Golden_File golden("engine_pile_500.golden");
  Bedded_Pile pile(kCases, kPieces);
  ASSERT_TRUE(pile.ok());
  ASSERT_EQ(Get_ClcBexa_Dimension(), 2);

  ASSERT_EQ(ClcBexa_Solve(dx), 1);
  const std::vector<double> cold_axis = Axis_Values(), cold_support = Support_Values();
  const int per = Get_ClcBexa_ValuesPerPoint();
  const int points = Get_ClcBexa_NumPoints();
  ASSERT_EQ(points, kPieces + 1);
  ASSERT_EQ(static_cast<int>(cold_axis.size()), points * per * kCases);
  ASSERT_EQ(ClcBexa_Solve(dx), 1);
  const std::vector<double> warm_axis = Axis_Values(), warm_support = Support_Values();
  EXPECT_TRUE(warm_axis == cold_axis);
  EXPECT_TRUE(warm_support == cold_support);

  // The digest of every value, and the first and the last load case in full.
  const double digest = static_cast<double>(Digest(cold_support, Digest(cold_axis)) >> 12);
  golden.Check("digest", {digest}, 1);
  const size_t row = static_cast<size_t>(points) * per;
  golden.Check("axis_first", std::vector<double>(cold_axis.begin(), cold_axis.begin() + row), per);
  golden.Check("axis_last", std::vector<double>(cold_axis.end() - row, cold_axis.end()), per);

  // Each load case solved alone is the same to the bit.
  ClcBexa_Set_Default_Iteration_Parameter(0);
  ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
  const int sper = Get_ClcBexa_BoundCond_ValuesPerPoint();
  const size_t srow = static_cast<size_t>(Get_ClcBexa_NumBoundCondPoints()) * sper;
  int differing = 0;
  for (int l = 0; l < kCases; ++l) {
    Collective one({{pile.Case(l), 1.0}});
    ASSERT_EQ(Solve_ClcBexa_Loadcase(&one.lk), 1);
    const std::vector<double> a = Axis_Values(), s = Support_Values();
    const bool same = std::equal(a.begin(), a.end(), cold_axis.begin() + l * row) &&
                      std::equal(s.begin(), s.end(), cold_support.begin() + l * srow);
    if (!same && differing++ < 3) ADD_FAILURE() << "load case " << l << " alone differs";
  }
  EXPECT_EQ(differing, 0);
}

// The bedding adaptation changes the bedding and solves again: what the
// engine keeps of a spring between solves (its transform, its integral)
// must follow the change. Each result is compared with a pile that had the
// new bedding from its first solve.
TEST(EngineResults, ResolveAfterBeddingChangeEqualsFreshPile) {
  constexpr int kPieces = 60;
  const double dx = 30.0 / kPieces;
  const double k = Bedded_Pile::kDefaultBedding;
  // Start and end values along the pile: uniform, then varying (every
  // element changes), the same values with the points moved along the axis
  // (the geometry changes, not the values), then uniform again.
  struct Bedding {
    double start, end, offset;
  };
  const Bedding beddings[] = {{k, k, 0.0}, {0.5 * k, 1.5 * k, 0.0}, {0.5 * k, 1.5 * k, 30.0}, {k, k, 0.0}};
  const auto solve = Solve_Adaptation_Collective;
  ClcBexa_Set_Default_Iteration_Parameter(0);
  std::vector<Axis_And_Supports> fresh;
  for (const Bedding& b : beddings) {
    Bedded_Pile pile(3, kPieces);
    ASSERT_TRUE(pile.ok());
    pile.Set_Bedding(b.start, b.end);
    pile.Set_Bedding_Offset(b.offset);
    ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
    fresh.push_back(solve(pile));
  }
  ASSERT_FALSE(fresh[0].first == fresh[1].first) << "the bedding must show in the results";
  ASSERT_FALSE(fresh[1].first == fresh[2].first) << "the offset must show in the results";

  Bedded_Pile pile(3, kPieces);
  ASSERT_TRUE(pile.ok());
  ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
  for (size_t i = 0; i < std::size(beddings); ++i) {
    SCOPED_TRACE(i);
    pile.Set_Bedding(beddings[i].start, beddings[i].end);
    pile.Set_Bedding_Offset(beddings[i].offset);
    ClcBexa_UpdateSprings();
    const auto again = solve(pile);
    EXPECT_TRUE(again.first == fresh[i].first);
    EXPECT_TRUE(again.second == fresh[i].second);
    // Prepared again without a change: the same to the bit.
    ClcBexa_UpdateSprings();
    EXPECT_TRUE(solve(pile).first == fresh[i].first);
  }
}

// The adaptation lowers the bedding near the head only: the elements below
// keep what they had, the ones above follow. Bedding in items of 2 m, the
// upper 10 m lowered and raised back.
TEST(EngineResults, ResolveAfterUpperBeddingChangeEqualsFreshPile) {
  constexpr int kPieces = 60;
  constexpr int kItems = 15;
  const double dx = 30.0 / kPieces;
  const double k = Bedded_Pile::kDefaultBedding;
  const auto solve = Solve_Adaptation_Collective;
  ClcBexa_Set_Default_Iteration_Parameter(0);
  Axis_And_Supports lowered;
  {
    Bedded_Pile pile(3, kPieces, 30.0, kItems);
    ASSERT_TRUE(pile.ok());
    pile.Set_Bedding_Above(10.0, 0.6 * k);
    ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
    lowered = solve(pile);
  }
  Bedded_Pile pile(3, kPieces, 30.0, kItems);
  ASSERT_TRUE(pile.ok());
  ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
  const auto full = solve(pile);
  ASSERT_FALSE(full.first == lowered.first) << "the bedding must show in the results";
  pile.Set_Bedding_Above(10.0, 0.6 * k);
  ClcBexa_UpdateSprings();
  const auto again = solve(pile);
  EXPECT_TRUE(again.first == lowered.first);
  EXPECT_TRUE(again.second == lowered.second);
  pile.Set_Bedding_Above(10.0, k);
  ClcBexa_UpdateSprings();
  const auto back = solve(pile);
  EXPECT_TRUE(back.first == full.first);
  EXPECT_TRUE(back.second == full.second);
}

// One item in the middle changes: its elements are formed anew and the band
// is summed again with the others' kept matrices. A changed element left
// out of the new sum, or an unchanged one dropped from it, shows against a
// pile that had the new bedding from its first solve.
TEST(EngineResults, ResolveAfterOneMiddleItemChangedEqualsFreshPile) {
  constexpr int kPieces = 60;
  constexpr int kItems = 15;  // items of 2 m: four elements of 0.5 m each
  constexpr int kItem = 7;    // 14 m to 16 m below the head
  const double dx = 30.0 / kPieces;
  const double k = Bedded_Pile::kDefaultBedding;
  const auto solve = Solve_Adaptation_Collective;
  ClcBexa_Set_Default_Iteration_Parameter(0);
  Axis_And_Supports softer;
  {
    Bedded_Pile pile(3, kPieces, 30.0, kItems);
    ASSERT_TRUE(pile.ok());
    pile.Set_Bedding_Item(kItem, 0.1 * k);
    ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
    softer = solve(pile);
  }
  Bedded_Pile pile(3, kPieces, 30.0, kItems);
  ASSERT_TRUE(pile.ok());
  ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
  const auto full = solve(pile);
  ASSERT_FALSE(full.first == softer.first) << "the item must show in the results";

  for (const double value : {0.1 * k, k}) {
    SCOPED_TRACE(value);
    pile.Set_Bedding_Item(kItem, value);
    ClcBexa_UpdateSprings();
    const unsigned formed = Grb_Formation_Count();
    const auto again = solve(pile);
    // The item's four bedding integrals, nothing of the other 56 elements.
    EXPECT_EQ(Grb_Formation_Count() - formed, 4u);
    const auto& expected = value == k ? full : softer;
    EXPECT_TRUE(again.first == expected.first);
    EXPECT_TRUE(again.second == expected.second);
  }
}

// A solve allowed no pass between two re-solves: its results read the
// spring sums as cleared, so the next re-solve, which keeps every element,
// must add the beddings' sums again rather than take them as standing.
TEST(EngineResults, ResolveAfterASolveWithoutPassEqualsTheFirst) {
  constexpr int kPieces = 60;
  const double dx = 30.0 / kPieces;
  Bedded_Pile pile(3, kPieces, 30.0, 15);
  ASSERT_TRUE(pile.ok());
  auto solve = [&] { return Solve_Adaptation_Collective(pile); };
  ClcBexa_Set_Default_Iteration_Parameter(0);
  ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
  const auto first = solve();

  Grb_Iteration_Options options{}, none{};
  ASSERT_EQ(Grb_Get_Iteration_Options(&options), 1);
  none = options;
  none.max_iterations = 0;
  Grb_Set_Iteration_Options(&none);
  ClcBexa_Set_Default_Iteration_Parameter(1);  // second order: passes allowed by the options
  ClcBexa_UpdateSprings();
  const auto without = solve();
  EXPECT_EQ(Status_Values()[0], 4.0) << "no pass: not converged";
  ASSERT_FALSE(without.first == first.first);

  Grb_Set_Iteration_Options(&options);
  ClcBexa_Set_Default_Iteration_Parameter(0);
  ClcBexa_UpdateSprings();
  const unsigned formed = Grb_Formation_Count();
  const auto again = solve();
  EXPECT_EQ(Grb_Formation_Count(), formed) << "nothing changed: every element kept";
  EXPECT_TRUE(again.first == first.first);
  EXPECT_TRUE(again.second == first.second);
  ClcBexa_Set_Default_Iteration_Parameter(3);
}

// ---------------------------------------------------------------- memory

// The engine's own count of its blocks over one step: held before, at the
// peak and after. What the step holds at its peak beyond both ends is
// memory it needed only for a while (a block made anew before the old one
// went, say).
struct Memory_Step {
  size_t before = 0, peak = 0, after = 0;
  size_t Passing() const { return peak - std::max(before, after); }
};

template <typename F>
Memory_Step Measure(F&& step) {
  Memory_Step m;
  m.before = Grb_Memory_Held();
  Grb_Reset_Memory_Peak();
  step();
  m.peak = Grb_Memory_Peak();
  m.after = Grb_Memory_Held();
  return m;
}

TEST(EngineMemory, SolvesAfterTheFirstNeedNoMoreMemory) {
  // The memory of the states and results is made by the first solve after a
  // check and used again by every later solve: a second solve, a solve
  // after a piece was split and checked again, and the bedding adaptation's
  // re-solves of one collective.
  constexpr int kCases = 500;
  constexpr int kPieces = 100;
  const double dx = 30.0 / kPieces;
  Bedded_Pile pile(kCases, kPieces);
  ASSERT_TRUE(pile.ok());

  const Memory_Step first = Measure([&] { ASSERT_EQ(ClcBexa_Solve(dx), 1); });
  const size_t solve_memory = first.after - first.before;
  EXPECT_GT(solve_memory, 0u);

  const Memory_Step second = Measure([&] { ASSERT_EQ(ClcBexa_Solve(dx), 1); });
  EXPECT_EQ(second.after, second.before);
  EXPECT_LE(second.Passing(), first.Passing());

  // One piece more: it holds about its share of what the solve holds.
  ASSERT_NE(ClcBexa_InsertPoint(10.05), nullptr);
  ASSERT_EQ(Check_System_and_Loadcases(0), 1);
  const Memory_Step split = Measure([&] { ASSERT_EQ(ClcBexa_Solve(dx), 1); });
  EXPECT_LE(split.Passing(), first.Passing());
  EXPECT_LE(split.after, split.before + 3 * solve_memory / kPieces);

  ClcBexa_Set_Default_Iteration_Parameter(0);
  Collective lk({{pile.Case(3), 1.35}, {pile.Case(11), 1.5}});
  ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
  ASSERT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
  const Memory_Step resolves = Measure([&] {
    for (int step = 0; step < 5; ++step) {
      pile.Set_Bedding(step % 2 ? Bedded_Pile::kDefaultBedding : 0.8 * Bedded_Pile::kDefaultBedding);
      ClcBexa_UpdateSprings();
      ASSERT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
    }
  });
  EXPECT_EQ(resolves.after, resolves.before);
  EXPECT_EQ(resolves.Passing(), 0u);
  EXPECT_LE(resolves.peak, first.peak);
}

// ---------------------------------------------------------------- small models

// A model and the solves whose results are filed under its name.
struct Model_Case {
  const char* name;
  int flags;
  int host_values;  // of the frame: 21
  double length;
  void (*build)(Model& model, std::vector<Lastfall>& cases);
  double dx;
};

void File_Solve(Golden_File& golden, const std::string& name, int per) {
  golden.Check(name + "_axis", Axis_Values(), per);
  golden.Check(name + "_support", Support_Values(), 2 * Get_ClcBexa_Dimension());
  golden.Check(name + "_status", Status_Values(), 1);
}

// The test rectangle with torsion: It = b³ h / 3 (1 - 0.63 b / h), and a
// warping constant that makes the decay length of torsion about 2 m.
int Torsion_Properties(const BeamMember* m, double x, const double* offset, MemberProps* out) {
  if (!test_member_ops::Properties(m, x, nullptr, out)) return 0;
  const double b = std::min(m->data->width, m->data->height), h = std::max(m->data->width, m->data->height);
  out->it = b * b * b * h / 3.0 * (1.0 - 0.63 * b / h);
  out->iw = 5e9;
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
  return 1;
}

MemberOps Torsion_Ops() {
  MemberOps ops = test_member_ops::kTable;
  ops.properties = Torsion_Properties;
  return ops;
}
const MemberOps kTorsionOps = Torsion_Ops();

// Two sections of 4 m; the first with end offsets that differ (inclined
// element, element and axis transforms) and a turned section; beddings,
// point and coupling springs; loads of every kind.
void Build_Frame(Model& model, std::vector<Lastfall>& cases) {
  cases.resize(6);
  BeamMember* a = model.Member(30.0, 50.0, &kTorsionOps);
  a->angle = 0.3;
  a->start_ecc[1] = 5.0;
  a->start_ecc[2] = -4.0;
  a->end_ecc[1] = 12.0;
  a->end_ecc[2] = 8.0;
  Update_BeamMember_Eccentricities(a);
  BeamMember* b = model.Member(40.0, 40.0, &kTorsionOps);
  Bond_Point_Group g{};
  g.value = 8000.0;
  Add_BeamBond_Bettung(b, 3, &g, &g, nullptr);
  g.value = 3000.0;
  g.y = 10.0;
  Add_BeamBond_Bettung(b, 2, &g, &g, nullptr);
  Bond_Point_Group p{};
  p.value = 2500.0;
  p.position = 0.5;
  p.z = 6.0;
  p.angle = 0.2;
  Add_BeamBond_Punktfeder(a, 2, &p, nullptr);
  Bond_Point_Group c{};
  c.position = 1.0;
  c.value = 9000.0;
  Add_BeamBond_Kopplungsfeder(a, 5, 1, &c, nullptr);
  for (int type : {1, 2, 3, 4, 6, 7}) {
    c.value = kRigid;
    Add_BeamBond_Kopplungsfeder(a, type, 1, &c, nullptr);
  }
  Grb_Define_Section(0.0, 4.0, a);
  Grb_Define_Section(4.0, 8.0, b);
  model.Support_At(0.0, {{kU, kRigid}, {kV, kRigid}, {kW, kRigid}, {kPhiX, kRigid}, {kPhiY, kRigid}, {kPhiZ, kRigid},
                         {kWarp, kRigid}});
  model.Support_At(8.0, {{kU, 50000.0}, {kPhiX, kRigid}});
  Grb_Define_Section_Springs(0.0, 4.0, a);
  Grb_Define_Section_Springs(4.0, 8.0, b);

  std::vector<double> v(11, 0.0);
  const double offset[3] = {0.0, 0.05, -0.08};
  v = {10.0, 4.0, 12.0, 1.5, 3.0, -2.0, 0.4, 0, 0, 0, 0};
  Grb_Define_Einzellast(&cases[0], 2.5, 1, v.data(), offset);
  v = {-5.0, 2.0, -7.0, 0.0, 1.0, 0.5, 0.0, 0, 0, 0, 0};
  Grb_Define_Einzellast(&cases[0], 6.0, 2, v.data(), nullptr);
  Grb_Define_Einzellast(&cases[0], 8.0, 1, v.data(), offset);
  std::vector<double> s = {1.0, 2.0, 6.0, 0.5, 0.0, 0.0, 0.0, 0, 0, 0, 0};
  std::vector<double> e = {-1.0, 3.0, 9.0, 0.2, 0.0, 0.0, 0.0, 0, 0, 0, 0};
  const double eo[3] = {0.0, -0.02, 0.1};
  Grb_Define_Trapezlast(&cases[1], 1.0, 7.0, s.data(), offset, e.data(), eo);
  const auto t = Components(kU, 15.0), tg = Components(kPhiY, 40.0);
  Grb_Define_Temperatur(&cases[2], 0.0, 8.0, t.data(), t.data());
  Grb_Define_Temperatur(&cases[2], 4.0, 8.0, tg.data(), tg.data());
  const auto d = Components(kU, 3.0), j = Components(kPhiZ, 2.0);
  Grb_Define_Stuev(&cases[3], 8.0, d.data(), nullptr);
  Grb_Define_Sprung(&cases[3], 5.0, 2, j.data(), nullptr);
  const auto ps = Components(kV, 0.0), pe = Components(kV, 12.0);
  std::vector<double> pz = {0, 0, 8.0, 0, -3.0, 0, 0, 0, 0, 0, 0};
  Grb_Define_Streckenlast(&cases[4], 0.0, 8.0, ps.data(), nullptr, pe.data(), nullptr);
  Grb_Define_Streckenlast(&cases[4], 0.0, 4.0, pz.data(), nullptr, pz.data(), nullptr);
  const auto gw = Components(kW, 25.0);
  Grb_Define_Eigengewicht(&cases[5], 0.0, 8.0, gw.data());
  const auto n = Components(kU, -400.0);
  Grb_Define_Einzellast(&cases[5], 8.0, 1, n.data(), nullptr);
}

// One 6 m section in plane 2 with St Venant torsion, turned by its member
// angle, on two supports with a rotational bedding.
void Build_Plane2(Model& model, std::vector<Lastfall>& cases) {
  cases.resize(3);
  BeamMember* m = model.Member(25.0, 60.0, &kTorsionOps);
  m->angle = -0.5;
  Update_BeamMember_Eccentricities(m);
  Bond_Point_Group g{};
  g.value = 600.0;
  Add_BeamBond_Bettung(m, 6, &g, &g, nullptr);
  Grb_Define_Section(0.0, 6.0, m);
  model.Support_At(0.0, {{kU, kRigid}, {kV, kRigid}, {kPhiX, kRigid}});
  model.Support_At(6.0, {{kV, 20000.0}});
  Grb_Define_Section_Springs(0.0, 6.0, m);
  std::vector<double> v = {3.0, 8.0, 0, 2.0, 0, 5.0, 0, 0, 0, 0, 0};
  Grb_Define_Einzellast(&cases[0], 2.0, 1, v.data(), nullptr);
  std::vector<double> q = {0, 4.0, 0, 1.0, 0, 0, 0, 0, 0, 0, 0};
  Grb_Define_Trapezlast(&cases[1], 0.0, 6.0, q.data(), nullptr, q.data(), nullptr);
  const auto d = Components(kV, 5.0);
  Grb_Define_Stuev(&cases[2], 6.0, d.data(), nullptr);
}

// The pile as the pile program hands it over: axial, both planes of
// bending and St Venant torsion (n = 6), 12 m. The upper 8 m a plain
// section bedded along and about all three axes (its element matrices
// couple the components of a plane alone), the lower 4 m turned by its
// member angle and bedded off its axis (full matrices); a spring support
// at 5 m, held at the foot. Every load case a head load of all six
// components; the second a line load, the third a temperature, the last a
// support displacement.
void Build_Pile6(Model& model, std::vector<Lastfall>& cases, int count) {
  cases.resize(count);
  BeamMember* a = model.Member(40.0, 40.0, &kTorsionOps);
  Bond_Point_Group s{}, e{};
  for (const auto& [type, start, end] : {std::tuple{1, 5000.0, 8000.0}, {2, 20000.0, 30000.0}, {3, 25000.0, 15000.0},
                                         {4, 300.0, 200.0}, {5, 400.0, 600.0}, {6, 700.0, 500.0}}) {
    s.value = start;
    e.value = end;
    Add_BeamBond_Bettung(a, type, &s, &e, nullptr);
  }
  BeamMember* b = model.Member(30.0, 50.0, &kTorsionOps);
  b->angle = 0.4;
  Update_BeamMember_Eccentricities(b);
  Bond_Point_Group g{};
  g.value = 20000.0;
  g.y = 10.0;
  Add_BeamBond_Bettung(b, 3, &g, &g, nullptr);
  Grb_Define_Section(0.0, 8.0, a);
  Grb_Define_Section(8.0, 12.0, b);
  model.Support_At(5.0, {{kV, 40000.0}});
  model.Support_At(12.0, {{kU, kRigid}, {kV, kRigid}, {kW, kRigid}, {kPhiX, kRigid}});
  Grb_Define_Section_Springs(0.0, 8.0, a);
  Grb_Define_Section_Springs(8.0, 12.0, b);
  for (int l = 0; l < count; ++l) {
    std::vector<double> v = {500.0 + l, 20.0 + 0.1 * l, 10.0 + 0.05 * l, 2.0 - 0.1 * l, 30.0 - 0.02 * l,
                             -5.0 + 0.3 * l, 0, 0, 0, 0, 0};
    Grb_Define_Einzellast(&cases[l], 0.0, 1, v.data(), nullptr);
  }
  if (count > 1) {
    std::vector<double> q = {0, 4.0, 6.0, 0.5, 0, 0, 0, 0, 0, 0, 0};
    Grb_Define_Streckenlast(&cases[1], 2.0, 10.0, q.data(), nullptr, q.data(), nullptr);
  }
  if (count > 2) {
    const auto t = Components(kPhiY, 30.0);
    Grb_Define_Temperatur(&cases[2], 0.0, 8.0, t.data(), t.data());
  }
  const auto d = Components(kW, 2.0);
  Grb_Define_Stuev(&cases[count - 1], 12.0, d.data(), nullptr);
}

constexpr int kPile6 = kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant;

const Model_Case kModels[] = {
    {"frame", kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping | kGrbTorsionCoupling, 21, 8.0, Build_Frame, 1.0},
    {"frame_keep_predeformation", kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping | kGrbKeepPredeformation, 0,
     8.0, Build_Frame, 1.0},
    {"plane2", kGrbAxial | kGrbPlane2 | kGrbStVenant, 0, 6.0, Build_Plane2, 0.75},
};

TEST(EngineResults, ModelsAsFiled) {
  Golden_File golden("engine_models.golden");
  for (const Model_Case& mc : kModels) {
    SCOPED_TRACE(mc.name);
    ClcBexa_Set_Host_Axis_Values(mc.host_values);
    std::vector<Lastfall> cases;
    Model model(mc.flags, mc.length);
    mc.build(model, cases);
    ASSERT_EQ(Get_ClcBexa_Refused_Definitions(), 0);
    ASSERT_EQ(Check_System_and_Loadcases(0), 1);
    const int per = Get_ClcBexa_ValuesPerPoint();
    ASSERT_EQ(ClcBexa_Solve(mc.dx), 1);
    File_Solve(golden, std::string(mc.name) + "_all", per);
    // Collectives: first order, then second order (iterating) with the
    // pre-deformation and the compression where the model has them.
    ASSERT_EQ(ClcBexa_Prepare_Combinations(mc.dx), 1);
    const int last = static_cast<int>(cases.size()) - 1;
    Collective linear({{&cases[0], 1.35}, {&cases[1], 1.5}, {&cases[last], 0.9}});
    Collective second({{&cases[0], 1.0}, {&cases[std::min(4, last)], 1.0}, {&cases[last], 1.0}});
    struct Run {
      const char* name;
      int parameter;
      Collective* collective;
    };
    for (const Run& r : {Run{"linear", 0, &linear}, Run{"second", 1, &second}, Run{"second_repeated", 1, &second}}) {
      ClcBexa_Set_Default_Iteration_Parameter(r.parameter);
      ASSERT_EQ(Solve_ClcBexa_Loadcase(&r.collective->lk), 1) << r.name;
      File_Solve(golden, std::string(mc.name) + "_" + r.name, per);
    }
    // The bedding adaptation's step: the springs are prepared again.
    ClcBexa_UpdateSprings();
    ClcBexa_Set_Default_Iteration_Parameter(0);
    ASSERT_EQ(Solve_ClcBexa_Loadcase(&linear.lk), 1);
    File_Solve(golden, std::string(mc.name) + "_updated_springs", per);
  }
}

// A solve writes or clears every axis value, whatever its block held
// before (a solve of all load cases reuses its block without clearing it):
// with the block filled with NaN between two solves of the same model, the
// second solve gives the first one's values to the bit. Plane bending goes
// element by element (rows written whole, or with room for host values
// left over: eight host values leave two per point), the six-component
// pile (24 host values leave six) and the frame point by point through the
// library's slot; each for all load cases and for a collective.
TEST(EngineResults, SolveOverwritesWhateverTheValuesHeld) {
  auto scribble = [] {
    double* values = nullptr;
    int count = 0, rhs = 0, per = 0;
    Get_ClcBexa_Results(nullptr, &values, &count, &rhs, &per);
    ASSERT_NE(values, nullptr);
    std::fill(values, values + static_cast<size_t>(count) * per * rhs, std::nan(""));
  };
  auto same_bits = [](const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
  };
  auto check = [&](const char* what, const std::function<void()>& solve) {
    solve();
    const std::vector<double> first = Axis_Values();
    ASSERT_FALSE(first.empty()) << what;
    scribble();
    solve();
    EXPECT_TRUE(same_bits(first, Axis_Values())) << what;
  };
  const struct {
    int host_values, points_per_piece;
  } piles[] = {{0, 1}, {6, 1}, {8, 1}, {0, 2}, {8, 2}};
  for (const auto& p : piles) {
    SCOPED_TRACE("plane pile, host values " + std::to_string(p.host_values) + ", points per piece " +
                 std::to_string(p.points_per_piece));
    ClcBexa_Set_Host_Axis_Values(p.host_values);
    Bedded_Pile pile(5, 40, 30.0);
    ASSERT_TRUE(pile.ok());
    const double dx = 30.0 / 40 / p.points_per_piece;
    check("all load cases", [&] { EXPECT_EQ(ClcBexa_Solve(dx), 1); });
    ASSERT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
    Collective lk({{pile.Case(1), 1.35}, {pile.Case(3), 1.5}});
    check("collective", [&] { EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1); });
  }
  const Model_Case models[] = {
      kModels[0],
      {"pile6", kPile6, 24, 12.0, [](Model& m, std::vector<Lastfall>& c) { Build_Pile6(m, c, 7); }, 0.5},
  };
  for (const Model_Case& mc : models) {
    SCOPED_TRACE(mc.name);
    ClcBexa_Set_Host_Axis_Values(mc.host_values);
    std::vector<Lastfall> cases;
    Model model(mc.flags, mc.length);
    mc.build(model, cases);
    ASSERT_EQ(Check_System_and_Loadcases(0), 1);
    check("all load cases", [&] { EXPECT_EQ(ClcBexa_Solve(mc.dx), 1); });
    ASSERT_EQ(ClcBexa_Prepare_Combinations(mc.dx), 1);
    Collective lk({{&cases[0], 1.35}, {&cases[1], 0.9}});
    check("collective", [&] { EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1); });
  }
  ClcBexa_Set_Host_Axis_Values(0);
}

// The engine has fixed-size loops for the common dimensions (plane
// bending: 2n = 4; the pile's six components, which read only the entries
// their element matrices couple) beside its general ones; both must give
// the same values to the bit (the plane pile within 1e-12, see `close`). Every model is built and solved anew for each, so that
// nothing one kept serves the other: all load cases, a collective by first-
// and second-order theory, and the bedding adaptation's re-solve after the
// bedding changed.
TEST(EngineResults, FixedSizePathsEqualGeneralOnes) {
  using Results = std::vector<std::vector<double>>;
  auto keep = [](Results& r) {
    r.push_back(Axis_Values());
    r.push_back(Support_Values());
    r.push_back(Status_Values());
  };
  int pile_per = 0;
  auto pile_run = [&](bool general, int plane, int points_per_piece) {
    grb_internal::Set_General_Paths(general);
    // Room for six host values, so that every point carries all five blocks
    // of n (the spring forces last).
    ClcBexa_Set_Host_Axis_Values(6);
    Results r;
    constexpr int kPieces = 40;
    const double dx = 30.0 / kPieces / points_per_piece;
    const double k = Bedded_Pile::kDefaultBedding;
    // Five load cases: two pairs side by side and the last alone.
    Bedded_Pile pile(5, kPieces, 30.0, 1, plane);
    EXPECT_TRUE(pile.ok());
    pile.Set_Bedding(0.5 * k, 1.5 * k);
    EXPECT_EQ(ClcBexa_Solve(dx), 1);
    keep(r);
    pile_per = Get_ClcBexa_ValuesPerPoint();
    EXPECT_EQ(ClcBexa_Prepare_Combinations(dx), 1);
    Collective lk({{pile.Case(1), 1.35}, {pile.Case(3), 1.5}});
    for (int parameter : {0, 1}) {
      ClcBexa_Set_Default_Iteration_Parameter(parameter);
      EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
      keep(r);
    }
    ClcBexa_Set_Default_Iteration_Parameter(0);
    pile.Set_Bedding(1.2 * k, 0.3 * k);
    ClcBexa_UpdateSprings();
    EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
    keep(r);
    return r;
  };
  auto model_run = [&](const Model_Case& mc, bool general) {
    grb_internal::Set_General_Paths(general);
    Results r;
    ClcBexa_Set_Host_Axis_Values(mc.host_values);
    std::vector<Lastfall> cases;
    Model model(mc.flags, mc.length);
    mc.build(model, cases);
    EXPECT_EQ(Check_System_and_Loadcases(0), 1);
    EXPECT_EQ(ClcBexa_Solve(mc.dx), 1);
    keep(r);
    EXPECT_EQ(ClcBexa_Prepare_Combinations(mc.dx), 1);
    const int last = static_cast<int>(cases.size()) - 1;
    Collective lk({{&cases[0], 1.35}, {&cases[last], 0.9}});
    for (int parameter : {0, 1}) {
      ClcBexa_Set_Default_Iteration_Parameter(parameter);
      EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
      keep(r);
    }
    ClcBexa_Set_Default_Iteration_Parameter(0);
    ClcBexa_UpdateSprings();
    EXPECT_EQ(Solve_ClcBexa_Loadcase(&lk.lk), 1);
    keep(r);
    return r;
  };
  auto same = [](const Results& fixed, const Results& general) {
    ASSERT_EQ(fixed.size(), general.size());
    for (size_t i = 0; i < fixed.size(); ++i) {
      ASSERT_FALSE(fixed[i].empty()) << i;
      EXPECT_TRUE(fixed[i] == general[i]) << "result set " << i;
    }
  };
  // A combination's re-solve integrates plane bending's bedding from sums
  // formed once per layout and adds an element's stiffness and bedding to
  // the band at once: the same sums in another order, so the pile's values
  // agree within 1e-12 relative, not to the bit. Deep in the pile the
  // values fall to 1e-9 of their peak and less (the foot's moment is zero
  // but for some 1e-21): there rounding at the peak sets the error, so a
  // value below 1e-4 of its component's largest along the pile is measured
  // against that 1e-4 (an absolute 1e-16 of the peak). The largest is taken
  // from the solve's axis values (sets of three: axis, supports, status; a
  // support point's four values are the axis point's first four).
  auto close = [](const Results& fixed, const Results& general, int per) {
    ASSERT_EQ(fixed.size(), general.size());
    ASSERT_GE(per, 4);
    for (size_t i = 0; i < fixed.size(); ++i) {
      ASSERT_FALSE(fixed[i].empty()) << i;
      ASSERT_EQ(fixed[i].size(), general[i].size()) << i;
      std::vector<double> largest(per, 0.0);
      const std::vector<double>& axis = general[i - i % 3];
      for (size_t j = 0; j < axis.size(); ++j) largest[j % per] = std::max(largest[j % per], std::fabs(axis[j]));
      const int kind = static_cast<int>(i % 3);
      double worst = 0.0;
      for (size_t j = 0; j < fixed[i].size(); ++j) {
        const double a = fixed[i][j], b = general[i][j];
        const double floor = kind == 2 ? 0.0 : 1e-4 * largest[j % (kind == 0 ? per : 4)];
        if (a != b) worst = std::max(worst, std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), floor}));
      }
      EXPECT_LE(worst, 1e-12) << "result set " << i;
    }
  };
  // Result points at the pieces' ends only, and also at their middles (where
  // the load terms of the end states get weight), and twenty to a piece
  // (more than the positions the engine keeps; there the collectives' values
  // are checked only for the solve of all load cases, the combination's
  // sums in another order reach 1e-11 at points near a zero of a component);
  // plane 2 flips the rotation's sign against plane 1.
  const struct {
    int plane, points_per_piece;
    bool collectives;
  } piles[] = {{1, 1, true}, {1, 2, true}, {2, 2, true}, {1, 20, false}};
  for (const auto& p : piles) {
    SCOPED_TRACE("bedded pile in plane " + std::to_string(p.plane) + ", points per piece " +
                 std::to_string(p.points_per_piece));
    const Results fixed = pile_run(false, p.plane, p.points_per_piece);
    const Results general = pile_run(true, p.plane, p.points_per_piece);
    if (p.collectives) close(fixed, general, pile_per);
    // The solve of all load cases sums as the general paths do: to the bit.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(fixed[i] == general[i]) << "result set " << i;
  }
  for (const Model_Case& mc : kModels) {
    SCOPED_TRACE(mc.name);
    same(model_run(mc, false), model_run(mc, true));
  }
  // The pile of six components: seven load cases (side by side in pairs,
  // the last alone), two (one pair, read in place) and one; result points
  // at the pieces' ends and at their middles too; with room for 18 host
  // values every point carries all five blocks of n (the spring forces
  // last), without it the first two.
  const Model_Case six_components[] = {
      {"pile6_seven", kPile6, 0, 12.0, [](Model& m, std::vector<Lastfall>& c) { Build_Pile6(m, c, 7); }, 0.5},
      {"pile6_seven_middles", kPile6, 18, 12.0, [](Model& m, std::vector<Lastfall>& c) { Build_Pile6(m, c, 7); },
       0.25},
      {"pile6_two", kPile6, 18, 12.0, [](Model& m, std::vector<Lastfall>& c) { Build_Pile6(m, c, 2); }, 0.5},
      {"pile6_one", kPile6, 18, 12.0, [](Model& m, std::vector<Lastfall>& c) { Build_Pile6(m, c, 1); }, 0.25},
  };
  for (const Model_Case& mc : six_components) {
    SCOPED_TRACE(mc.name);
    same(model_run(mc, false), model_run(mc, true));
  }
  grb_internal::Set_General_Paths(false);
}

// One engine solves collectives in turn and keeps what the next solve of
// the same matrices may take; each result must be what a fresh engine gives
// that collective, to the bit: two collectives of other loads in turn, and
// collectives after a bedding changed between solves (the fresh engine
// changes it at the same step, after its solve of all load cases). The pile
// of six components, by first- and second-order theory, the frame (seven
// components, end transforms) and the plane bedded pile.
TEST(EngineResults, CollectivesInTurnEqualFreshSolves) {
  using Results = std::vector<std::vector<double>>;
  // A model with its load cases, all of them solved, ready for collectives.
  struct Built {
    std::vector<Lastfall> cases;
    std::unique_ptr<Model> model;
    std::unique_ptr<Bedded_Pile> pile;
    std::vector<Lastfall*> lc;
  };
  struct Engine_Case {
    const char* name;
    int parameter;  // iteration parameter: 0 first-order, 1 second-order theory
    std::function<void(Built&)> build;
    double dx;
  };
  auto model = [](const Model_Case& mc) {
    return [mc](Built& b) {
      ClcBexa_Set_Host_Axis_Values(mc.host_values);
      b.model = std::make_unique<Model>(mc.flags, mc.length);
      mc.build(*b.model, b.cases);
      for (Lastfall& c : b.cases) b.lc.push_back(&c);
      EXPECT_EQ(Check_System_and_Loadcases(0), 1);
    };
  };
  const Model_Case pile6{"pile6", kPile6, 18, 12.0, [](Model& m, std::vector<Lastfall>& c) { Build_Pile6(m, c, 7); },
                         0.5};
  const Engine_Case engines[] = {
      {"pile6 first order", 0, model(pile6), 0.5},
      {"pile6 second order", 1, model(pile6), 0.5},
      {"frame", 0, model(kModels[0]), 1.0},
      {"plane bedded pile", 0,
       [](Built& b) {
         ClcBexa_Set_Host_Axis_Values(0);
         b.pile = std::make_unique<Bedded_Pile>(5, 40, 30.0, 4);
         EXPECT_TRUE(b.pile->ok());
         for (int l = 0; l < 5; ++l) b.lc.push_back(b.pile->Case(l));
       },
       0.75},
  };
  // The first bedding met along the axis, lowered at its start.
  auto change_bedding = [] {
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next) {
      auto* m = static_cast<BeamMember*>(iv->data.member);
      if (!m || Get_BeamBond_Bettung_Count(m) == 0) continue;
      Get_BeamBond_Bettung(m, 0)->start.value *= 0.7;
      ClcBexa_UpdateSprings();
      return;
    }
    ADD_FAILURE() << "no bedding";
  };
  // Builds the engine and runs the steps: 'x' and 'y' solve a collective,
  // 'c' changes the bedding; the results of every solve.
  auto run = [&](const Engine_Case& ec, const std::string& steps) {
    std::vector<Results> out;
    Built b;
    ec.build(b);
    EXPECT_EQ(ClcBexa_Solve(ec.dx), 1);
    EXPECT_EQ(ClcBexa_Prepare_Combinations(ec.dx), 1);
    ClcBexa_Set_Default_Iteration_Parameter(ec.parameter);
    Lastfall* last = b.lc.back();
    Collective x({{b.lc[0], 1.35}, {b.lc[1], 1.5}});
    Collective y({{b.lc[1], 0.9}, {last, 1.35}});
    for (char step : steps) {
      if (step == 'c') {
        change_bedding();
        continue;
      }
      EXPECT_EQ(Solve_ClcBexa_Loadcase(step == 'x' ? &x.lk : &y.lk), 1) << step;
      out.push_back({Axis_Values(), Support_Values(), Status_Values()});
    }
    ClcBexa_Set_Default_Iteration_Parameter(3);
    return out;
  };
  auto same_bits = [](const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
  };
  for (const Engine_Case& ec : engines) {
    SCOPED_TRACE(ec.name);
    const std::vector<Results> in_turn = run(ec, "xyxcyx");
    const Results fresh[] = {run(ec, "x")[0], run(ec, "y")[0], run(ec, "x")[0], run(ec, "cy")[0], run(ec, "cx")[0]};
    ASSERT_EQ(in_turn.size(), std::size(fresh));
    for (size_t i = 0; i < in_turn.size(); ++i)
      for (size_t k = 0; k < fresh[i].size(); ++k) {
        ASSERT_FALSE(fresh[i][k].empty()) << "solve " << i << ", result set " << k;
        EXPECT_TRUE(same_bits(in_turn[i][k], fresh[i][k])) << "solve " << i << ", result set " << k;
      }
  }
  ClcBexa_Set_Host_Axis_Values(0);
}

}  // namespace
