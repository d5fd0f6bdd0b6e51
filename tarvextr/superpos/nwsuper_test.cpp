/*
 * Checks the superposition walks against hand-computed extremes, origin labels and an independent
 * enumeration. The fixtures build actions, load cases, folders and factor entries, put values into
 * a store that the context's getter reads, run a walk and look at the target's MAX and MIN.
 * Random_Case derives a whole set from a seed. Oracle lists the combinations such a set admits and
 * keeps each extreme with the rows that reach it, so companion values are checked too. The last
 * test builds one seed twice, reorders one copy and expects equal extremes and origins.
 */
#include "tarvextr/superpos/nwsuper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/testing/super_testing.h"

namespace nwsuper_test {

using super_testing::Context;
using super_testing::Values;

// The slot is picked by point, component and side: which 1 is the MAX side and 0 the MIN side, as
// the calls in LeadingVariants show.
std::string Label(ExtrInfo* info, int point, int k, int which) {
  char text[400];
  Format_ExtrInfo_Label_Text(text, sizeof text, Get_ExtrInfo_Slot(info, point, k, which), 0, nullptr);
  return text;
}

// G (permanent, Lf1 = 10), Q1 (Lf2 = 4), Q2 (Lf3 = q2): G with (1.35, 1.0,
// 1, 1), the variable ones with (1.5, 0, 0.7, 1.0).
struct Three_Actions {
  // The members are initialized in the order they are declared, so the container must stand before
  // the actions, and each action before the load case made from it.
  einw_testing::Container c;
  Einwirkung* g = c.Action(0, kKlasseStaendig, 1);
  Einwirkung* q1 = c.Action(1, kKlasseVeraenderlich, 2);
  Einwirkung* q2 = c.Action(1, kKlasseVeraenderlich, 3);
  Lastfall* lf1 = c.Case(g, 1, 1);
  Lastfall* lf2 = c.Case(q1, 1, 2);
  Lastfall* lf3 = c.Case(q2, 1, 3);
  Extremierung* set = Create_Extremierung(kLastkollektiv_Lastfall, 1, 1, nullptr);
  Values values;
  // The bits are or-ed into the set's type after creation, so the kind given to
  // Create_Extremierung is kept.
  explicit Three_Actions(double q2_value, int bits = 0) {
    set->head.type |= bits;
    // The factors stand in the order f1, f2, f3, f4. G has f3 = f4 but is not variable, so it
    // calls for no leaderless variant; Q1 and Q2 differ in f3 and f4 and can each lead.
    Add_Extremierung_Entry(set, 2, lf1, 1.35, 1.0, 1.0, 1.0);
    Add_Extremierung_Entry(set, 2, lf2, 1.5, 0.0, 0.7, 1.0);
    Add_Extremierung_Entry(set, 2, lf3, 1.5, 0.0, 0.7, 1.0);
    values.Set(lf1, {10.0});
    values.Set(lf2, {4.0});
    values.Set(lf3, {q2_value});
  }
  // The destructor body runs before the members are destroyed, so the set goes while the actions
  // and load cases its entries point at still exist.
  ~Three_Actions() { Free_Extremierung(set); }
};

TEST(Superposition, LeadingVariants) {
  struct Case {
    const char* name;
    double q2;
    int bits;
    double max, min;
  };
  const Case cases[] = {
      // Q2 leads: 1.35*10 + 0.7*1.5*4 + 1.5*6; Q1 leading gives 25.8.
      {"two variants", 6.0, 0, 26.7, 10.0},
      // With 0x10000: Q1 + G 19.5, Q2 + G 22.5, no leader 13.5 + 4.2 + 6.3.
      {"leader with permanent only", 6.0, kExtr_Leitend_Only, 24.0, 10.0},
      // Q2 = -6: Q1 leads 13.5 + 6; MIN 10 - 1.5*6 with Q2 leading.
      {"negative Q2", -6.0, 0, 19.5, 1.0},
  };
  // Each case gets its own fixture and context, so no flag or target carries over from the case
  // before.
  for (const Case& c : cases) {
    Three_Actions t(c.q2, c.bits);
    Context ctx(&t.values);
    ASSERT_EQ(Superpose_Extremierung(t.set, &ctx.c), 1) << c.name;
    EXPECT_EQ(ctx.c.contributed, 1) << c.name;
    EXPECT_NEAR(ctx.Max(0, 0), c.max, 1e-12) << c.name;
    EXPECT_NEAR(ctx.Min(0, 0), c.min, 1e-12) << c.name;
  }

  // With Q2 = 6 the MAX comes from Q2 leading, which the label must show: Lf3 carries 1.5 without
  // a multiplier because f4 is 1, while Lf2 carries f3 = 0.7.
  Three_Actions t(6.0);
  ExtrInfo* origins = Create_ExtrInfo(1, 1, 0);
  Context ctx(&t.values, origins);
  ASSERT_EQ(Superpose_Extremierung(t.set, &ctx.c), 1);
  EXPECT_EQ(Label(origins, 0, 0, 1), "1.35*Lf1+0.7*1.5*Lf2+1.5*Lf3");
  // The favourable side keeps its zero terms; both variants reach 10, and
  // the first one formed (Q1 leading) stays.
  EXPECT_EQ(Label(origins, 0, 0, 0), "Lf1+0*Lf2+0.7*0*Lf3");
  Free_ExtrInfo(origins);
}

// The beam engine's form with its mode 7 is the set's envelope; a mode
// without the extreme-set bit writes nothing.
TEST(Superposition, ModeSevenIsTheSetsEnvelope) {
  Three_Actions t(6.0);
  Context plain(&t.values);
  ASSERT_EQ(Superpose_Extremierung(t.set, &plain.c), 1);
  Context seven(&t.values);
  ASSERT_EQ(Superpose_Extremierung_Ex(t.set, &seven.c, 7), 1);
  EXPECT_EQ(seven.c.contributed, 1);
  // Exact equality is asked for, without a tolerance, because mode 7 has to take the same walk
  // with the same order of additions.
  EXPECT_EQ(seven.Max(0, 0), plain.Max(0, 0));  // 26.7, Q2 leading (LeadingVariants)
  EXPECT_EQ(seven.Min(0, 0), plain.Min(0, 0));
  Context without(&t.values);
  // Mode 6 holds the bits for collectives and groups but not bit 0. That is no failure: the call
  // answers 1 and the flag stays 0.
  EXPECT_EQ(Superpose_Extremierung_Ex(t.set, &without.c, 6), 1);
  EXPECT_EQ(without.c.contributed, 0);
  EXPECT_EQ(Superpose_Extremierung_Ex(nullptr, &seven.c, 7), 0);
}

// A variable action (1.5, 0, 1, 1) with load cases given as (value,
// category, folder index or -1).
struct Alternatives {
  einw_testing::Container c;
  Einwirkung* q = c.Action(1, kKlasseVeraenderlich, 1);
  std::vector<Lastfallordner*> folders;
  Extremierung* set = Create_Extremierung(kLastkollektiv_Einwirkung, 1, 1, nullptr);
  Values values;
  // The entry names the action, not its load cases, so cases added later take part as well. With
  // f3 = f4 = 1 the action cannot lead; one variant without a leader is formed and m is 1.
  Alternatives() { Add_Extremierung_Entry(set, 1, q, 1.5, 0.0, 1.0, 1.0); }
  ~Alternatives() { Free_Extremierung(set); }
  Lastfallordner* Folder(int kind, Lastfallordner* parent) {
    // Numbers start at 1 and follow the count of folders made so far, so no two folders of a
    // fixture share one.
    const int n = static_cast<int>(folders.size()) + 1;
    folders.push_back(Add_New_Lastfallordner(q, kind, 0, n, n, nullptr, 0, nullptr, parent));
    return folders.back();
  }
  void Case(double value, int category, Lastfallordner* folder = nullptr) {
    // The count is read before the new load case is added, which gives the numbers 1, 2, 3 and so
    // on.
    const int n = Count_Lastfaelle_Of_Einwirkung(q) + 1;
    values.Set(c.Case(q, category, n, nullptr, folder), {value});
  }
  std::pair<double, double> Max_Min() {
    // A new context per call keeps the results of two calls apart. The extremes are returned by
    // value, so they outlive the context.
    Context ctx(&values);
    EXPECT_EQ(Superpose_Extremierung(set, &ctx.c), 1);
    return {ctx.Max(0, 0), ctx.Min(0, 0)};
  }
};

TEST(Superposition, AlternativeCategoriesAndFolders) {
  {
    // 1.5*2 + the larger of 1.5*5 and 1.5*8; never both.
    Alternatives a;
    a.Case(2.0, kLastfallAdditiv);
    a.Case(5.0, 31);
    a.Case(8.0, 31);
    EXPECT_EQ(a.Max_Min(), std::make_pair(15.0, 0.0));
  }
  // Both load cases are additive inside additive folders, so the parent's kind alone decides:
  // alternative gives 1.5*8 = 12, additive gives 1.5*(5 + 8) = 19.5.
  for (const auto& [kind, max] : {std::pair{kOrdnerAlternativ, 12.0}, std::pair{kOrdnerAdditiv, 19.5}}) {
    Alternatives a;
    Lastfallordner* parent = a.Folder(kind, nullptr);
    a.Case(5.0, 1, a.Folder(kOrdnerAdditiv, parent));
    a.Case(8.0, 1, a.Folder(kOrdnerAdditiv, parent));
    EXPECT_EQ(a.Max_Min().first, max) << kind;
  }
}

TEST(Superposition, CollectivesAndGroups) {
  einw_testing::Container c;
  Einwirkung* g = c.Action(0, kKlasseStaendig, 1);
  Lastfall* lf1 = c.Case(g, 1, 1);
  Lastfall* lf2 = c.Case(g, 1, 2);
  Values values;
  values.components = 2;
  values.Set(lf1, {2.0, -4.0});
  values.Set(lf2, {-1.0, 3.0});

  // One entry with f1 1.35 and f2 0.7 adds 0.945 times the values.
  nw_testing::Collective one({{kLastkollektiv_Lastfall, lf1, 1.35, 0.7, nullptr}});
  // No component slots and one extra slot per point: a collective has a single combined state, and
  // its origin goes into extra slot 0.
  ExtrInfo* origins = Create_ExtrInfo(1, 0, 1);
  Lastkollektiv_Context lk{0, super_testing::Get_Values, nullptr, &values, ResultMatrix{nullptr, 1, 2, 0},
                           origins, nullptr};
  ASSERT_EQ(Superpose_Lastkollektiv(one.lk, &lk), 1);
  EXPECT_EQ(lk.contributed, 1);
  EXPECT_DOUBLE_EQ(lk.target.data[0], 0.945 * 2.0);
  EXPECT_DOUBLE_EQ(lk.target.data[1], 0.945 * -4.0);
  char text[100];
  Format_ExtrInfo_Label_Text(text, sizeof text, Get_ExtrInfo_Extra_Slot(origins, 0, 0), 0, nullptr);
  EXPECT_STREQ(text, "0.7*1.35*Lf1");
  // A collective whose load cases have no values adds nothing.
  Values empty;
  // The same context is used again with its flag still 1 and its target already allocated. The
  // walk has to reset the flag itself; having nothing to add is still a success.
  lk.source = &empty;
  ASSERT_EQ(Superpose_Lastkollektiv(one.lk, &lk), 1);
  EXPECT_EQ(lk.contributed, 0);
  Release_Context_Targets(&lk);
  Free_ExtrInfo(origins);

  // A group of three collectives keeps their rows side by side and
  // envelopes them: the same as taking them one by one.
  Nw_Provider_Guard guard(nw_testing::Test_Provider());
  Nachweis* v = Create_Nachweis(0, 1, 1, nullptr, 0, nullptr);
  LastkollektivGruppe* group = nw_testing::Add_Group(v, 1, 3);
  // Row i holds f1 of Lf1 and Lf2 in collective i, with f2 = 1 throughout. The states come to (1,
  // -1), (1.2, -0.9) and (-2, 6), so the extremes are spread over all three collectives.
  const double factors[3][2] = {{1.0, 1.0}, {1.35, 1.5}, {0.0, 2.0}};
  for (int i = 0; i < 3; ++i) {
    Lastkollektiv* k = Get_Gruppe_Lastkollektiv(group, i);
    Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, lf1, factors[i][0], 1.0);
    Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, lf2, factors[i][1], 1.0);
  }
  // Flags bit 0 asks for the rows to be kept. Neither the rows nor the target has data, so the
  // walk allocates both.
  Gruppe_Context gc{0, 1, super_testing::Get_Values, nullptr, nullptr, &values, ResultMatrix{},
                    ExtremalMatrix{nullptr, 1, 2, 0, 0, 0}, nullptr, nullptr, nullptr};
  ASSERT_EQ(Superpose_LastkollektivGruppe(group, &gc), 1);
  // Three collectives of two components lie side by side, collective i starting at column 2 * i.
  ASSERT_EQ(gc.rows.columns, 6);
  std::vector<std::vector<double>> states;
  for (int i = 0; i < 3; ++i) {
    const std::vector<double> s = {factors[i][0] * 2.0 + factors[i][1] * -1.0,
                                   factors[i][0] * -4.0 + factors[i][1] * 3.0};
    EXPECT_DOUBLE_EQ(gc.rows.data[2 * i], s[0]) << i;
    EXPECT_DOUBLE_EQ(gc.rows.data[2 * i + 1], s[1]) << i;
    states.push_back(s);
  }
  for (int k = 0; k < 2; ++k) {
    // States are compared by component k but taken whole, so the other component must come from
    // the same collective. For k = 0 the MAX row is (1.2, -0.9), although 6 is the largest second
    // value.
    const auto by_k = [k](const std::vector<double>& a, const std::vector<double>& b) { return a[k] < b[k]; };
    const auto hi = *std::max_element(states.begin(), states.end(), by_k);
    const auto lo = *std::min_element(states.begin(), states.end(), by_k);
    // The MAX and MIN blocks are 2 x 2 here: row k holds the state that is extreme in component k.
    const double* mx = gc.target.data + gc.target.max_offset + 2 * k;
    const double* mn = gc.target.data + gc.target.min_offset + 2 * k;
    EXPECT_EQ(std::vector<double>(mx, mx + 2), hi) << k;
    EXPECT_EQ(std::vector<double>(mn, mn + 2), lo) << k;
  }
  Release_Context_Targets(&gc);
  Free_Nachweis(v);
}

// An action's whole envelope from the action getter counts once per
// variant, whatever folders and alternative categories the set has.
TEST(Superposition, ActionEnvelopesCountOnce) {
  einw_testing::Container c;
  Einwirkung* a = c.Action(1, kKlasseVeraenderlich, 1);
  Einwirkung* b = c.Action(0, kKlasseStaendig, 2);
  Lastfallordner* folder = Add_New_Lastfallordner(a, kOrdnerAdditiv, 0, 1, 1, nullptr, 0, nullptr, nullptr);
  Lastfall* in_folder = c.Case(a, 1, 1, nullptr, folder);
  Lastfall* alt1 = c.Case(b, 31, 2);
  Lastfall* alt2 = c.Case(b, 31, 3);
  Values values;
  // The 100 is a marker: if the walk took this load case instead of the action's envelope, or as
  // well, the MAX would rise by 150 and the test would fail.
  values.Set(in_folder, {100.0});
  values.Set(alt1, {1.0});
  values.Set(alt2, {2.0});
  Extremierung* set = Create_Extremierung(kLastkollektiv_Einwirkung, 1, 1, nullptr);
  Add_Extremierung_Entry(set, 1, a, 1.5, 0.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, 2, alt1, 1.0, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, 2, alt2, 1.0, 1.0, 1.0, 1.0);
  // The action's envelope: MAX 5, MIN -2.
  static double envelope[2] = {-2.0, 5.0};
  Context ctx(&values);
  // The getter is a plain function pointer, so the lambda may capture nothing; the envelope is
  // static to be reachable without a capture. It answers for whichever action it is given, but the
  // set has just one action entry.
  ctx.c.einwirkung = [](Einwirkung*, void*, ExtremalMatrix* out) {
    *out = ExtremalMatrix{envelope, 1, 1, 2, 0, 1};
    return 1;
  };
  ASSERT_EQ(Superpose_Extremierung(set, &ctx.c), 1);
  // (0, 1.5) on the envelope: 7.5 and -3; the alternatives 2 and 1.
  EXPECT_DOUBLE_EQ(ctx.Max(0, 0), 9.5);
  EXPECT_DOUBLE_EQ(ctx.Min(0, 0), -2.0);
  Free_Extremierung(set);
}

// --- Brute-force oracle -----------------------------------------------------

constexpr int kPoints = 4;
constexpr int kComponents = 3;

// A random extreme set over at most four actions and ten load cases
// (some per-section ones with nested actions), with alternative
// categories, folders of kind 30 and 1 on two levels, kind-1 and kind-2
// entries, equal and unequal f3/f4 and bit 0x10000 on or off.
struct Random_Case {
  // The seed alone fixes the case, because each choice comes from rng in a fixed order. Adding,
  // dropping or moving a draw changes the sets of the seeds.
  einw_testing::Container c;
  std::vector<Einwirkung*> actions;
  Extremierung* set = nullptr;
  Values values;
  std::mt19937 rng;

  // Gives 0 to n - 1; n must be positive. The generator's sequence is fixed by the C++ standard
  // and the remainder is plain arithmetic, so a seed means the same set with any standard library.
  int R(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  // Values from -10.00 to 10.00 in steps of 0.01.
  double Value() { return static_cast<double>(R(2001) - 1000) / 100.0; }
  std::vector<double> Row_Values() {
    std::vector<double> v;
    for (int i = 0; i < kPoints * kComponents; ++i) v.push_back(Value());
    return v;
  }

  explicit Random_Case(unsigned seed) : rng(seed) {
    values.points = kPoints;
    values.components = kComponents;
    const int n_actions = 1 + R(4);
    std::vector<std::vector<Lastfallordner*>> folders(static_cast<size_t>(n_actions));
    int folder_number = 0;
    for (int a = 0; a < n_actions; ++a) {
      // The first action is permanent in about seven of ten sets, the others are variable, so sets
      // without a permanent action occur too.
      const int type = a == 0 && R(10) < 7 ? 0 : 1;
      Einwirkung* action = c.Action(type, type == 0 ? kKlasseStaendig : kKlasseVeraenderlich, a + 1);
      actions.push_back(action);
      auto& list = folders[static_cast<size_t>(a)];
      // The number runs on over the actions, so folder numbers are unique in the whole set.
      const auto add = [&](int kind, Lastfallordner* parent) {
        ++folder_number;
        list.push_back(Add_New_Lastfallordner(action, kind, 0, folder_number, folder_number, nullptr, 0, nullptr,
                                              parent));
        return list.back();
      };
      // Shape 0 has no folder, 1 a top folder, 2 adds two sub-folders below it, and 3 adds a
      // further folder of kind kOrdnerGeteilt beside the top one.
      const int shape = R(4);
      if (shape >= 1) {
        Lastfallordner* top = add(R(2) ? kOrdnerAlternativ : kOrdnerAdditiv, nullptr);
        if (shape >= 2) {
          add(R(2) ? kOrdnerAlternativ : kOrdnerAdditiv, top);
          add(R(3) ? kOrdnerAdditiv : kOrdnerAlternativ, top);
        }
      }
      if (shape == 3) add(kOrdnerGeteilt, nullptr);
    }
    const int n_lc = 1 + R(8);
    for (int i = 0; i < n_lc; ++i) {
      const int a = R(n_actions);
      Einwirkung* action = actions[static_cast<size_t>(a)];
      const auto& list = folders[static_cast<size_t>(a)];
      // 0 means without a folder; otherwise where - 1 is the index into the action's list. An
      // action without folders can only draw 0.
      const int where = R(static_cast<int>(list.size()) + 1);
      Lastfallordner* folder = where == 0 ? nullptr : list[static_cast<size_t>(where - 1)];
      static const int kCodes[] = {kLastfallAdditiv, 31, 32, kLastfallGeteilt, kLastfallAdditiv, 31};
      // Load cases in a folder stay additive, so alternatives there come from the folder kind
      // alone. Outside, additive and 31 are each drawn twice as often as 32 or kLastfallGeteilt.
      const int code = folder ? kLastfallAdditiv : kCodes[R(6)];
      Lastfall* lf = c.Case(action, code, i + 1, nullptr, folder);
      // The holding load case gets no values itself; its two parts do. Their numbers, 1000 + 10 *
      // i + j, cannot meet the holders' 1 to 8, which matters because Terms tells load cases apart
      // by number.
      if (Lastfall_Category(lf) == kLastfallGeteilt) {
        // Per-section load cases in a nested action.
        lf->nested = Create_Einwirkung(action->head.type, action->action_class, 0, 100 + i, 100 + i, nullptr, 0,
                                       nullptr);
        for (int j = 0; j < 2; ++j) {
          Lastfall* part = Add_New_Lastfall(lf->nested, kLastfallAbschnitt, 1000 + 10 * i + j, 1000 + 10 * i + j,
                                            nullptr, 0, nullptr, nullptr);
          values.Set(part, Row_Values());
        }
      } else {
        values.Set(lf, Row_Values());
      }
    }
    set = Create_Extremierung(kLastkollektiv_Lastfall | (R(2) ? kExtr_Leitend_Only : 0), 1, 1, nullptr);
    for (Einwirkung* action : actions) {
      double f[4];
      Factors(action, f);
      // An action comes in either as one entry for the whole or as one entry per load case, never
      // both, so no load case is counted twice. On the second path an action without load cases
      // gets no entry.
      if (R(10) < 7) {
        Add_Extremierung_Entry(set, kLastkollektiv_Einwirkung, action, f[0], f[1], f[2], f[3]);
        continue;
      }
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(action); ++j) {
        // About one load case in three draws new factors, so entries of one action may differ: one
        // can let the action lead while another has f3 = f4 and calls for the leaderless variant.
        if (R(3) == 0) Factors(action, f);
        Add_Extremierung_Entry(set, kLastkollektiv_Lastfall, Get_Lastfall(action, j), f[0], f[1], f[2], f[3]);
      }
    }
  }
  ~Random_Case() { Free_Extremierung(set); }

  void Factors(const Einwirkung* action, double f[4]) {
    if (action->head.type == 0) {
      static const double f1[] = {1.35, 1.0, 1.1};
      static const double f2[] = {1.0, 0.9, 0.0};
      f[0] = f1[R(3)];
      f[1] = f2[R(3)];
      // Permanent actions get f3 = f4, so m is the same whichever action leads.
      f[2] = f[3] = R(2) ? 1.0 : 0.95;
    } else {
      static const double f1[] = {1.5, 1.3};
      static const double f2[] = {0.0, 0.0, 0.5};
      static const double f3[] = {0.7, 0.6, 1.0};
      f[0] = f1[R(2)];
      f[1] = f2[R(3)];
      f[2] = f3[R(3)];
      // f4 is either 1 or a copy of f3, and the copy makes the f3 == f4 test exact. With f3 = 1
      // both ways give equal factors, so such an action cannot lead.
      f[3] = R(2) ? 1.0 : f[2];
    }
  }
};

// The tolerance is relative to b but never below 1e-12: for b = 200 it is 2e-10, for b = 0.01 it
// stays 1e-12.
bool Close(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); }

// An extreme with the rows of every combination that attains it.
struct Extreme {
  double value = 0.0;
  std::vector<std::vector<double>> rows;
  bool set = false;

  void Offer(double v, const std::vector<double>& row, bool higher) {
    // The tie test comes first, so a value that is higher by rounding alone adds its row instead
    // of throwing the earlier ones away. A real improvement replaces the value and drops the old
    // rows.
    if (set && Close(v, value)) {
      rows.push_back(row);
    } else if (!set || (higher ? v > value : v < value)) {
      *this = {v, {row}, true};
    }
  }
  // A tie may be resolved by any of the stored combinations, but the row must match one of them in
  // each component; a mix of two rows does not pass.
  bool Attained_By(const double* row) const {
    for (const auto& r : rows) {
      bool same = true;
      for (size_t j = 0; j < r.size(); ++j) same = same && Close(row[j], r[j]);
      if (same) return true;
    }
    return false;
  }
};

// Every combination the set admits, enumerated: each variant, each choice
// of one member per alternative category and per folder of kind 30, each
// load case at m*f1 or m*f2.
class Oracle {
 public:
  // The whole enumeration runs here; afterwards Max, Min and any are only read. The reference to
  // the case is kept, so the case must outlive the oracle.
  explicit Oracle(Random_Case& rc) : rc_(rc) {
    max_.resize(kPoints * kComponents);
    min_.resize(kPoints * kComponents);
    for (Einwirkung* lead : Variants()) Enumerate(lead);
  }
  const Extreme& Max(int p, int k) const { return max_[static_cast<size_t>(p * kComponents + k)]; }
  const Extreme& Min(int p, int k) const { return min_[static_cast<size_t>(p * kComponents + k)]; }
  bool any = false;

 private:
  struct Part {
    Lastfall* lf;
    double f1, f2, m;
  };
  using Option = std::vector<Lastfall*>;

  static Einwirkung* Action_Of(const Extremierung_Entry* e) {
    return e->kind == 1 ? static_cast<Einwirkung*>(e->target) : static_cast<Lastfall*>(e->target)->action;
  }
  static bool Variable(const Einwirkung* a) { return a && a->head.type != 0; }

  std::vector<Einwirkung*> Variants() {
    std::vector<Einwirkung*> leads;
    // w counts the reasons to form the leaderless variant: the set's bit and each variable entry
    // with f3 = f4. An action with both kinds of entries leads and also causes that variant.
    int w = rc_.set->head.type & kExtr_Leitend_Only ? 1 : 0;
    int formed = 0;
    for (int i = 0; i < Count_Extremierung_Entries(rc_.set); ++i) {
      const Extremierung_Entry* e = Get_Extremierung_Entry(rc_.set, i);
      Einwirkung* a = Action_Of(e);
      if (!Variable(a)) continue;
      if (e->f3 == e->f4) {
        ++w;
        continue;
      }
      // An action with several unequal entries leads once, since Parts already applies f4 to its
      // entries together.
      if (std::find(leads.begin(), leads.end(), a) != leads.end()) continue;
      leads.push_back(a);
      if (!Parts(a).empty()) ++formed;
    }
    // Without a leader that yields load cases, the leaderless variant is formed even when w is 0,
    // so a set of permanent actions alone is still enumerated.
    if (formed == 0 || w > 0) leads.push_back(nullptr);
    return leads;
  }

  // The load cases that take part under the leader, with their factors.
  std::vector<Part> Parts(const Einwirkung* lead) {
    std::vector<Part> parts;
    for (int i = 0; i < Count_Extremierung_Entries(rc_.set); ++i) {
      const Extremierung_Entry* e = Get_Extremierung_Entry(rc_.set, i);
      Einwirkung* a = Action_Of(e);
      // With the bit set, a leader stands with the permanent actions only. In the leaderless
      // variant nothing is left out and each entry takes f3.
      if (lead && (rc_.set->head.type & kExtr_Leitend_Only) && Variable(a) && a != lead) continue;
      const double m = lead && a == lead ? e->f4 : e->f3;
      const auto add = [&](Lastfall* lf) { parts.push_back({lf, e->f1, e->f2, m}); };
      if (e->kind == 1) {
        for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) add(Get_Lastfall(a, j));
      } else {
        add(static_cast<Lastfall*>(e->target));
      }
    }
    return parts;
  }

  static bool Alternative(int c) { return c >= 30 && c <= 56; }

  // The load cases with values that X stands for.
  static void Expand(Lastfall* x, Option* out) {
    // The parts replace the load case holding them and go into the same option, so they act
    // together; each can still take f1 or f2 on its own.
    if (Lastfall_Category(x) == 0 && x->nested) {
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(x->nested); ++j) out->push_back(Get_Lastfall(x->nested, j));
    } else {
      out->push_back(x);
    }
  }

  // The admissible sets of load cases of a folder (NULL: the top level).
  std::vector<Option> Choices(const Lastfallordner* folder, const std::vector<Part>& parts) {
    // An Option is a set of load cases acting together, and the returned list holds the
    // alternatives. The function calls itself for the sub-folders, and NULL stands for the load
    // cases and folders at the top level of all actions.
    std::vector<Lastfall*> direct;
    for (const Part& p : parts)
      if (p.lf->folder == folder) direct.push_back(p.lf);
    std::vector<const Lastfallordner*> subs;
    for (Einwirkung* a : rc_.actions)
      for (int i = 0; i < Count_Lastfallordner(a); ++i)
        if (Get_Lastfallordner(a, i)->parent == folder) subs.push_back(Get_Lastfallordner(a, i));
    // One member at a time: each direct load case is an option, and so is each non-empty option of
    // a sub-folder.
    if (folder && folder->head.type == kOrdnerAlternativ) {
      std::vector<Option> members;
      for (Lastfall* x : direct) members.push_back({x});
      for (const Lastfallordner* sub : subs)
        for (const Option& o : Choices(sub, parts))
          if (!o.empty()) members.push_back(o);
      // An empty folder yields one empty option rather than none, since a product with an empty
      // list would wipe out the combinations built so far.
      if (members.empty()) members.push_back({});
      return members;
    }
    // One empty option is the neutral start: additive load cases are appended to it and the
    // products multiply it.
    std::vector<Option> result(1);
    std::map<int, std::vector<Lastfall*>> groups;
    for (Lastfall* x : direct) {
      // Groups go by category number alone, so load cases of different actions in category 31
      // exclude each other too.
      const int c = Lastfall_Category(x);
      if (Alternative(c))
        groups[c].push_back(x);
      else
        for (Option& o : result) Expand(x, &o);
    }
    // Joins each option so far with each choice: 2 options and 3 choices give 6.
    const auto product = [&result](const std::vector<Option>& choices) {
      std::vector<Option> next;
      for (const Option& o : result)
        for (const Option& c : choices) {
          Option joined = o;
          joined.insert(joined.end(), c.begin(), c.end());
          next.push_back(joined);
        }
      result = next;
    };
    // One member per category: three load cases in 31 and two in 32 give 3 * 2 = 6 options.
    for (const auto& [c, members] : groups) {
      std::vector<Option> choices;
      for (Lastfall* x : members) choices.push_back({x});
      product(choices);
    }
    for (const Lastfallordner* sub : subs) product(Choices(sub, parts));
    return result;
  }

  void Enumerate(const Einwirkung* lead) {
    const std::vector<Part> parts = Parts(lead);
    // Factors of every load case with values: those of its part (nested
    // ones take the part of the load case holding them).
    std::map<const Lastfall*, const Part*> part_of;
    // The map points into parts, so the loop must go by reference and parts must stay unchanged
    // until the enumeration ends.
    for (const Part& p : parts) {
      Option expanded;
      Expand(p.lf, &expanded);
      for (Lastfall* x : expanded) part_of[x] = &p;
    }
    for (const Option& option : Choices(nullptr, parts)) {
      // A combination without load cases is no contribution. Counting it would offer a 0 to the
      // extremes and set any where the walk writes nothing.
      if (option.empty()) continue;
      const size_t n = option.size();
      // Bit i chooses f1 or f2 for load case i, so n load cases give 2^n combinations. Eight load
      // cases with two parts each are the most a Random_Case makes, thus 2^16.
      for (unsigned bits = 0; bits < (1u << n); ++bits) {
        any = true;
        for (int p = 0; p < kPoints; ++p) {
          std::vector<double> row(kComponents, 0.0);
          for (size_t i = 0; i < n; ++i) {
            const Part& part = *part_of.at(option[i]);
            // For m = 0.7, f1 = 1.5 and f2 = 0 a set bit gives 1.05 and a clear one 0.
            const double f = part.m * ((bits >> i) & 1 ? part.f1 : part.f2);
            for (int k = 0; k < kComponents; ++k) row[static_cast<size_t>(k)] += f * rc_.values.At(option[i], p, k);
          }
          for (int k = 0; k < kComponents; ++k) {
            Extreme& hi = max_[static_cast<size_t>(p * kComponents + k)];
            Extreme& lo = min_[static_cast<size_t>(p * kComponents + k)];
            const double v = row[static_cast<size_t>(k)];
            // The same complete row is offered to both sides and for each component, so the
            // companion values stay with the extreme they belong to.
            hi.Offer(v, row, true);
            lo.Offer(v, row, false);
          }
        }
      }
    }
  }

  Random_Case& rc_;
  std::vector<Extreme> max_, min_;
};

TEST(Superposition, EqualsTheBruteForceEnumeration) {
  int compared = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    Random_Case rc(seed);
    Oracle oracle(rc);
    Context ctx(&rc.values);
    ASSERT_EQ(Superpose_Extremierung(rc.set, &ctx.c), 1) << seed;
    // The flag must agree with the oracle in both directions, so a set without any load case has
    // to leave it at 0.
    ASSERT_EQ(ctx.c.contributed != 0, oracle.any) << seed;
    if (!oracle.any) continue;
    ++compared;
    for (int p = 0; p < kPoints; ++p) {
      for (int k = 0; k < kComponents; ++k) {
        // Row k of the MAX block belongs to component k: its entry k is the extreme, the others
        // are companions. For k = 1 and three components the row starts at offset 3 and the
        // extreme is at 4.
        const double* max_row = &ctx.c.target.data[p * ctx.c.target.stride + ctx.c.target.max_offset + k * kComponents];
        const double* min_row = &ctx.c.target.data[p * ctx.c.target.stride + ctx.c.target.min_offset + k * kComponents];
        ASSERT_TRUE(Close(max_row[k], oracle.Max(p, k).value))
            << "seed " << seed << " MAX point " << p << " component " << k << ": " << max_row[k]
            << " != " << oracle.Max(p, k).value;
        ASSERT_TRUE(Close(min_row[k], oracle.Min(p, k).value))
            << "seed " << seed << " MIN point " << p << " component " << k << ": " << min_row[k]
            << " != " << oracle.Min(p, k).value;
        // The companion values are those of a combination that attains it.
        ASSERT_TRUE(oracle.Max(p, k).Attained_By(max_row)) << "seed " << seed << " MAX point " << p << " " << k;
        ASSERT_TRUE(oracle.Min(p, k).Attained_By(min_row)) << "seed " << seed << " MIN point " << p << " " << k;
      }
    }
  }
  // Guards the test itself: if the generator came to make mostly empty sets, the loop would pass
  // while comparing little.
  EXPECT_GT(compared, 300);
}

// The load cases of a slot's origin with their factor products (those of
// zero left out), sorted.
std::multiset<std::pair<int, long long>> Terms(ExtrInfo* info, int p, int k, int which) {
  // Two fixtures hold different objects, so a term is named by the load case's number, and a
  // multiset removes the order in which the walk added the terms.
  std::multiset<std::pair<int, long long>> out;
  const ExtrSlot* slot = Get_ExtrInfo_Slot(info, p, k, which);
  // The origins of a slot are chained through the pool by index; the count ends the walk, not a
  // marker in the chain.
  for (int i = slot->first, n = 0; n < slot->count; ++n, i = info->pool[i].next) {
    const ExtrOrigin& e = info->pool[i];
    // Alternatives at factor 0 tie, and which of them stays depends on the order of the walk, so
    // zero products cannot be compared. The others are rounded to millionths: 0.7 * 1.5 becomes
    // 1050000.
    const double product = static_cast<double>(e.factor) * static_cast<double>(e.second);
    if (product != 0.0)
      out.emplace(static_cast<const Lastfall*>(e.object)->head.number, std::llround(product * 1e6));
  }
  return out;
}

TEST(Superposition, ShufflingChangesNoExtremeAndNoOrigin) {
  for (unsigned seed = 1; seed <= 120; ++seed) {
    Random_Case a(seed);
    Random_Case b(seed);
    // b: entries, load cases and folders in another order.
    std::mt19937 shuffle(seed * 7919u);
    std::vector<Extremierung_Entry*> entries;
    // Each entry is copied before the original is removed, because its target and factors are read
    // from it. The copies stay outside the list until they are appended below; otherwise the loop
    // would not end.
    while (Count_Extremierung_Entries(b.set) > 0) {
      Extremierung_Entry* e = Get_Extremierung_Entry(b.set, 0);
      entries.push_back(New_Extremierung_Entry(b.set, e->kind, e->target, e->f1, e->f2, e->f3, e->f4));
      Remove_Extremierung_Entry(b.set, e);
    }
    std::shuffle(entries.begin(), entries.end(), shuffle);
    for (Extremierung_Entry* e : entries) List_Append(&b.set->entries, e);
    for (Einwirkung* action : b.actions) {
      // Each position from the last down to 1 is swapped with a random one at or below it, which
      // can produce any order. The folders are shuffled the same way.
      for (int i = Count_Lastfaelle_Of_Einwirkung(action) - 1; i > 0; --i)
        Swap_Lastfaelle(action, i, static_cast<int>(shuffle() % static_cast<unsigned>(i + 1)));
      for (int i = Count_Lastfallordner(action) - 1; i > 0; --i)
        Swap_Lastfallordner(action, i, static_cast<int>(shuffle() % static_cast<unsigned>(i + 1)));
    }
    ExtrInfo* oa = Create_ExtrInfo(kPoints, kComponents, 0);
    ExtrInfo* ob = Create_ExtrInfo(kPoints, kComponents, 0);
    Context ca(&a.values, oa);
    Context cb(&b.values, ob);
    ASSERT_EQ(Superpose_Extremierung(a.set, &ca.c), 1);
    ASSERT_EQ(Superpose_Extremierung(b.set, &cb.c), 1);
    if (!ca.c.contributed) continue;
    for (int p = 0; p < kPoints; ++p) {
      for (int k = 0; k < kComponents; ++k) {
        // Another order of additions may round differently, so the extremes are compared with the
        // tolerance and not for equality.
        ASSERT_TRUE(Close(cb.Max(p, k), ca.Max(p, k))) << seed;
        ASSERT_TRUE(Close(cb.Min(p, k), ca.Min(p, k))) << seed;
        EXPECT_EQ(Terms(ob, p, k, 1), Terms(oa, p, k, 1)) << seed << " point " << p << " component " << k;
        EXPECT_EQ(Terms(ob, p, k, 0), Terms(oa, p, k, 0)) << seed << " point " << p << " component " << k;
      }
    }
    Free_ExtrInfo(oa);
    Free_ExtrInfo(ob);
  }
}

}  // namespace
