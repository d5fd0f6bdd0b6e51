#include "stbem/stbbemess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vukstate.h"

namespace stbbemess_test {

// A point's states: each with its origin key (an int's address) and result
// slots, the bits and codes given.
struct Punkt {
  SectionHeader header{3, 6, 4};
  std::vector<float> row = std::vector<float>(230, 0.0f);
  std::vector<StateFlags> flags;
  std::vector<std::vector<double>> results;
  std::vector<ResultState> states;
  ResultStateList list{};
  int origins[4] = {};
  Stb_Nachweis nw{41, {}, {}};

  void Add(int origin, std::vector<double> slots, uint32_t bits = kStbBiegung, int code = -1) {
    slots.resize(kStbErgebnisWerte, 0.0);
    results.push_back(std::move(slots));
    flags.push_back(StateFlags{1, bits});
    codes.push_back(code);
    keys.push_back(&origins[origin]);
  }
  Stb_Punkt Point(double ac) {
    states.clear();
    for (size_t i = 0; i < results.size(); ++i)
      states.push_back(ResultState{codes[i], 0, &flags[i], nullptr, results[i].data(), keys[i], 0, 0});
    list = {static_cast<int>(states.size()), states.data()};
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), nullptr, nullptr, ""};
    p.ac = ac;
    return p;
  }
  int Finish(double ac) {
    const Stb_Punkt p = Point(ac);
    return Finish_Stb_Bemessung(&nw, &p, &list);
  }
  std::vector<int> codes;
  std::vector<const void*> keys;
};

class Nachbehandlung : public testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Set_Stb_Ergebnis_Layout(1);
  }
  void TearDown() override { Reset_All_State(); }
};

TEST_F(Nachbehandlung, RoundsToThousandthsAndClampsTheUtilisation) {
  // Round_To_Step with offset 5/9: 2.3454 -> 2.345, 2.3455 -> 2.346 (the
  // remainder 0.5 of a step is above 4/9); 0.0008 is below a step: 0.
  Punkt p;
  p.Add(0, {2.3454, 2.3455, 0.0008, -1.0}, 0x3);
  p.results[0][15] = 0.0004;
  p.results[0][16] = 1.23456;
  p.results[0][32] = 1.0005;
  p.Add(1, {0, 0, 0, 0}, 0x3);
  p.results[1][32] = 1.001;
  p.Add(2, {3.33333, 0, 0, 0}, 0x1);
  p.results[2][16] = 1.23456;  // no shear done: stirrups untouched
  ASSERT_EQ(p.Finish(0.2827), 1);
  EXPECT_DOUBLE_EQ(p.results[0][0], 2.345);
  EXPECT_DOUBLE_EQ(p.results[0][1], 2.346);
  EXPECT_EQ(p.results[0][2], 0.0);
  EXPECT_EQ(p.results[0][3], -1.0) << "not determinable stays";
  EXPECT_EQ(p.results[0][15], 0.0);
  EXPECT_DOUBLE_EQ(p.results[0][16], 1.235);
  EXPECT_EQ(p.results[0][32], 1.0);
  EXPECT_EQ(p.results[1][32], 1.001);
  EXPECT_DOUBLE_EQ(p.results[2][0], 3.333);
  EXPECT_EQ(p.results[2][16], 1.23456);
}

TEST_F(Nachbehandlung, RatioLimitFallsBackByNorm) {
  // Ac 0.1 m²: 10 cm² are 1 %. A user limit of 0.1 % or less is replaced:
  // 8 % (new norms); DIN 1045: 5 % with grade index 0, else 9 %.
  struct Case {
    const char* name;
    int code;
    float limit, grade;
    double sum;  // cm²
    bool marked;
  } cases[] = {
      {"new norm, 0.1 % -> 8 %, 7.9 %", 41, 0.1f, 0.0f, 79.0, false},
      {"new norm, 0.1 % -> 8 %, 8.1 %", 41, 0.1f, 0.0f, 81.0, true},
      {"DIN 1045 grade 0 -> 5 %, 5.1 %", 1, 0.0f, 0.0f, 51.0, true},
      {"DIN 1045 grade 0 -> 5 %, 4.9 %", 1, 0.0f, 0.0f, 49.0, false},
      {"DIN 1045 grade 3 -> 9 %, 8.9 %", 1, 0.05f, 3.0f, 89.0, false},
      {"DIN 1045 grade 3 -> 9 %, 9.1 %", 1, 0.05f, 3.0f, 91.0, true},
      {"user 2 %, 2.1 %", 41, 2.0f, 0.0f, 21.0, true},
  };
  for (const Case& c : cases) {
    Punkt p;
    p.nw.code = c.code;
    p.row[105] = c.limit;
    p.row[25] = c.grade;
    p.Add(0, {c.sum, 0, 0, 0, 0.0});
    ASSERT_EQ(p.Finish(0.1), 1) << c.name;
    EXPECT_NEAR(p.results[0][4], c.sum / 10.0, 1e-9) << c.name;
    EXPECT_EQ((p.flags[0].bits & kStbRhoMax) == kStbRhoMax, c.marked) << c.name;
  }
}

TEST_F(Nachbehandlung, OriginGroupMaximaMarkEveryStateOfTheGroup) {
  // Ac 0.1 m², limit 2 %: (5, 5, 0, 0) and (0, 0, 6, 6) cm² are 1.0 % and
  // 1.2 %, each below; their maxima 5 + 5 + 6 + 6 = 22 cm² are 2.2 %.
  Punkt p;
  p.row[105] = 2.0f;
  p.Add(0, {5, 5, 0, 0, 0.0});
  p.Add(0, {0, 0, 6, 6, 0.0});
  p.Add(1, {5, 5, 0, 0, 0.0});     // another origin, alone below the limit
  p.Add(2, {-1, 0, 30, 0, -1.0});  // not determinable: its group takes no part
  p.Add(2, {0, 0, 30, 0, 0.0});
  ASSERT_EQ(p.Finish(0.1), 1);
  EXPECT_EQ(p.flags[0].bits, kStbBiegung | kStbRhoMax);
  EXPECT_EQ(p.flags[1].bits, kStbBiegung | kStbRhoMax);
  EXPECT_NEAR(p.results[0][4], 1.0, 1e-12);
  EXPECT_NEAR(p.results[1][4], 1.2, 1e-12);
  EXPECT_EQ(p.flags[2].bits, kStbBiegung);
  EXPECT_EQ(p.results[3][0], -1.0);
  EXPECT_EQ(p.flags[3].bits, kStbBiegung);
  // Its own 3 % still marks the state with the determinable values.
  EXPECT_EQ(p.flags[4].bits, kStbBiegung | kStbRhoMax);
}

TEST_F(Nachbehandlung, NothingWithoutSectionOrShape) {
  Punkt p;
  p.Add(0, {2.3454, 0, 0, 0});
  EXPECT_EQ(p.Finish(0.000009), 0) << "below 0.00001 m²";
  p.header.shape = -1;
  EXPECT_EQ(p.Finish(0.1), 0);
  EXPECT_EQ(p.results[0][0], 2.3454);
}

TEST_F(Nachbehandlung, ShearValuesAreSharedWithinAnOriginGroup) {
  // Two states of one extreme set with the same stirrups 2.5 cm²/m: both
  // take the larger governing shear force with its V_Rd,ct and V_Rd,max.
  Punkt p;
  auto state = [](double asw, double v, double vrdct, double vrdmax, double u) {
    std::vector<double> r(kStbErgebnisWerte, 0.0);
    r[16] = asw, r[29] = v, r[19] = vrdct, r[20] = vrdmax, r[32] = u, r[14] = 100.0;
    return r;
  };
  p.Add(0, state(2.5, 100.0, 80.0, 900.0, 0.3), 0x3);
  p.Add(0, state(2.5, 300.0, 85.0, 950.0, 0.5), 0x3);
  p.Add(1, state(2.5, 50.0, 60.0, 700.0, 0.1), 0x3);  // other origin: kept
  ASSERT_EQ(p.Finish(0.2), 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(p.results[i][29], 300.0) << i;
    EXPECT_EQ(p.results[i][19], 85.0) << i;
    EXPECT_EQ(p.results[i][20], 950.0) << i;
  }
  EXPECT_EQ(p.results[2][29], 50.0);
  // Origins interleaved, every state with the same stirrups: each origin's
  // states take their own largest shear force. A torsion reinforcement not
  // determinable (-1) spreads with its state's torsion force over its own
  // origin only (the 7.0 beside it goes); the other origin shares its 9.0.
  Punkt m;
  m.Add(0, state(2.5, 100.0, 80.0, 900.0, 0.3), 0x3);
  m.Add(1, state(2.5, 400.0, 81.0, 901.0, 0.3), 0x3);
  m.Add(0, state(2.5, 200.0, 82.0, 902.0, 0.3), 0x3);
  m.Add(1, state(2.5, 150.0, 83.0, 903.0, 0.3), 0x3);
  m.Add(2, state(2.5, 10.0, 84.0, 904.0, 0.3), 0x3);
  m.results[0][17] = -1.0, m.results[0][31] = 5.0, m.results[2][31] = 7.0;
  m.results[1][31] = 9.0, m.results[3][31] = 1.0;
  ASSERT_EQ(m.Finish(0.2), 1);
  const double v[5] = {200.0, 400.0, 200.0, 400.0, 10.0};
  const double vrdct[5] = {82.0, 81.0, 82.0, 81.0, 84.0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.results[i][29], v[i]) << i;
    EXPECT_EQ(m.results[i][19], vrdct[i]) << i;
  }
  const double t[5] = {5.0, 9.0, 5.0, 9.0, 0.0}, at[5] = {-1.0, 0.0, -1.0, 0.0, 0.0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.results[i][31], t[i]) << i;
    EXPECT_EQ(m.results[i][17], at[i]) << i;
  }
  // A shear force above V_Rd,max: utilisation, strut angle and zone of
  // every state not determinable.
  Punkt q;
  q.Add(0, state(2.5, 1000.0, 80.0, 900.0, 0.3), 0x3);
  q.Add(1, state(1.0, 10.0, 80.0, 900.0, 0.1), 0x3);
  q.results[1][30] = 40.0;
  ASSERT_EQ(q.Finish(0.2), 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(q.results[i][32], -1.0) << i;
    EXPECT_EQ(q.results[i][30], -1.0) << i;
    EXPECT_EQ(q.results[i][18], -1.0) << i;
  }
}

TEST(Dispatcher, SmallestNonZeroResultAndAbortAtOnce) {
  Reset_All_State();
  struct Case {
    const char* name;
    int r[3];
    int expected, calls;
  } cases[] = {
      {"0, 6, 2", {0, 6, 2}, 2, 3},
      {"all 0", {0, 0, 0}, 0, 3},
      {"abort in pass 0", {-1, 6, 2}, -1, 1},
      {"abort in the biaxial driver", {2, 0, -3}, -3, 3},
  };
  static const Case* current;
  static int calls;
  for (const Case& c : cases) {
    current = &c;
    calls = 0;
    Stb_Bemessung_Treiber& t = Stb_Bemessung_Treiber_State();
    t.einachsig = [](Stb_Nachweis*, const Stb_Punkt*, ResultStateList*, int pass, FILE* f) {
      ++calls;
      EXPECT_EQ(f, nullptr);
      return current->r[pass];
    };
    t.zweiachsig = [](Stb_Nachweis*, const Stb_Punkt*, ResultStateList*, FILE* f) {
      ++calls;
      EXPECT_EQ(f, nullptr);
      return current->r[2];
    };
    Stb_Nachweis nw{41, {}, {}};
    ResultStateList list{0, nullptr};
    EXPECT_EQ(Run_Stb_Bemessung(&nw, nullptr, &list), c.expected) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
  }
  Reset_All_State();
  EXPECT_EQ(Stb_Bemessung_Treiber_State().einachsig, &Calc_Bemessung_Einachsig);
}

}  // namespace stbbemess_test
