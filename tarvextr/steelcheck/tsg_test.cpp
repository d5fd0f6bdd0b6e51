/*
 * Checks the wall-line shear record against hand-calculated stresses and against equilibrium. The
 * first fixture builds real sections, runs the analysis and takes the wall lines from it. The
 * second wires a small tree of lines by hand, so counting, lookup and record reuse can be checked
 * without an analysis. Tests with several load cases pass the same result pointer on, which also
 * exercises the reuse of the record.
 */
#include "tarvextr/steelcheck/tsg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/steelcheck/plastik.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace tsg_test {

const double kSqrt3 = std::sqrt(3.0);

class Tsg : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model lives in global state, so each test starts from a reset; the switch is set
    // afterwards so that the reset cannot undo it.
    Reset_All_State();
    dwqb_extended = 1;
  }
  void TearDown() override {
    Free_DWQB_TSG_Result(result);
    Free_DWQB_Line_Elements(list);
  }
  // Analyses the model built and makes its wall-line list.
  void Analyse() {
    // The steps depend on each other: the model is stored, the analysis has to return 0, and only
    // then is the list built and sorted.
    Store_DWQB_Arrays();
    ASSERT_EQ(Chaos(), 0);
    ASSERT_EQ(Build_DWQB_Line_Elements(&list, 0), 1);
    Sort_DWQB_Line_Elements(list);
  }
  DWQB_Line_Element_List* list = nullptr;
  TSG_Result* result = nullptr;
};

// One wall 20 × 1 cm, vertical, f_y 23.5 kN/cm².
TEST_F(Tsg, SingleWallUnderShearAndTorsion) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, -10);
  Add_DWQB_Node(2, 0, 10);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Analyse();
  ASSERT_EQ(list->count, 1);
  // Vz 100 kN: the thin-walled flow gives τ = V/A = 100/20 = 5 kN/cm².
  const double Vz[8] = {0, 0, 100, 0, 0, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_TSG_Result(Vz, list, 23.5, &result, 0, 0), 1);
  ASSERT_EQ(result->count, 1);
  const TSG_Line& w = result->items[0];
  EXPECT_EQ(w.number, 1);
  EXPECT_NEAR(w.Vz, 100, 1e-9);
  EXPECT_NEAR(w.Vy, 0, 1e-9);
  EXPECT_NEAR(w.tau, 5, 1e-9);
  // 5·1.732/23.5 ≈ 0.369; with a single line this is also umax.
  EXPECT_NEAR(w.u, 5 * kSqrt3 / 23.5, 1e-12);
  EXPECT_NEAR(result->umax, w.u, 1e-15);
  EXPECT_NEAR(result->rVy, 0, 1e-9);
  EXPECT_NEAR(result->rVz, 0, 1e-9);
  EXPECT_NEAR(result->rT, 0, 1e-9);
  // Mxp 100 kNcm, all open-wall torsion; fully yielded thin rectangle:
  // T = τ·t²(2L − t)/4 → τ = 400/39.
  const double Mx[8] = {0, 0, 0, 100, 0, 0, 0, 0};
  TSG_Result* before = result;
  // 4·100/(1²·39) ≈ 10.26 kN/cm². The capacity of 1 from the first call still suffices, so the
  // pointer must not change.
  ASSERT_EQ(Calc_DWQB_TSG_Result(Mx, list, 23.5, &result, 0, 0), 1);
  EXPECT_EQ(result, before) << "a record large enough is reused";
  EXPECT_NEAR(result->items[0].T, 100, 1e-9);
  EXPECT_NEAR(result->items[0].tau, 400.0 / 39.0, 1e-9);
  EXPECT_NEAR(result->rT, 0, 1e-9);
  // Without f_y no utilisation.
  ASSERT_EQ(Calc_DWQB_TSG_Result(Vz, list, 0, &result, 0, 0), 1);
  EXPECT_EQ(result->items[0].u, 0);
  EXPECT_EQ(result->umax, 0);
}

// Square box 20 × 20 cm, walls 1 cm, under Mxp 1000 kNcm. Bredt: cell
// torsion constant 4·400²/80 = 8000, open walls 4·20/3, so the cell carries
// 8000/8026.67 of Mxp with q = Mxp_cell/(2·400); each wall keeps the open
// share 1000·(20/3)/8026.67 with τ = T·4/39.
TEST_F(Tsg, BoxCarriesTorsionByItsCellFlow) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, 0);
  Add_DWQB_Node(2, 20, 0);
  Add_DWQB_Node(3, 20, 20);
  Add_DWQB_Node(4, 0, 20);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 2, 3, 1);
  Add_DWQB_Line_T(3, 3, 4, 1);
  Add_DWQB_Line_T(4, 4, 1, 1);
  Analyse();
  const double f[8] = {0, 0, 0, 1000, 0, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, list, 23.5, &result, 0, 0), 1);
  ASSERT_EQ(result->count, 4);
  const double J = 8000 + 80.0 / 3;
  // q ≈ 1000·0.99668/800 ≈ 1.246 kN/cm and T ≈ 6666.7/8026.67 ≈ 0.831 kNcm, so τ ≈ 1.246 + 0.085 =
  // 1.331 kN/cm².
  const double q = 1000 * 8000 / J / 800;
  const double T = 1000 * (20.0 / 3) / J;
  for (int i = 0; i < 4; ++i) {
    const TSG_Line& w = result->items[i];
    // The flow runs along the wall, giving q·20 ≈ 24.9 kN in y or in z depending on the wall;
    // hypot covers both directions and signs.
    EXPECT_NEAR(std::hypot(w.Vy, w.Vz), q * 20, 1e-3) << "wall " << w.number;
    EXPECT_NEAR(w.T, T, 1e-3) << "wall " << w.number;
    EXPECT_NEAR(w.tau, q + T * 4 / 39, 1e-4) << "wall " << w.number;
  }
  // Opposite walls carry equal and opposite forces, so the shear sums vanish while their moments
  // add up to the cell's torsion.
  EXPECT_NEAR(result->rVy, 0, 1e-9);
  EXPECT_NEAR(result->rVz, 0, 1e-9);
  EXPECT_NEAR(result->rT, 0, 1e-6);
}

// The rolled I (h 30, b 15, s 0.71, t 1.07) under every force: the lines'
// shares are in equilibrium with the section's forces, and the web carries
// Vz with τ = Vz/A_web.
TEST_F(Tsg, LinesOfAnIAreInEquilibrium) {
  dwqb_testing::Build_I();
  Analyse();
  const double Vz[8] = {0, 0, 200, 0, 0, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_TSG_Result(Vz, list, 23.5, &result, 0, 0), 1);
  ASSERT_EQ(result->count, 5);
  // The web is measured between the flange centre lines: 28.93·0.71 ≈ 20.54 cm², so τ ≈ 9.74
  // kN/cm² and u ≈ 0.718.
  const double A_web = (30 - 1.07) * 0.71;
  const TSG_Line* web = nullptr;
  // The list has been sorted, so the web is looked up by its number and not by its position.
  for (int i = 0; i < 5; ++i)
    if (result->items[i].number == 3) web = &result->items[i];
  ASSERT_NE(web, nullptr);
  EXPECT_NEAR(web->Vz, 200, 1e-6);
  EXPECT_NEAR(web->tau, 200 / A_web, 1e-6);
  EXPECT_NEAR(result->umax, 200 / A_web * kSqrt3 / 23.5, 1e-6);
  // N, My, Mz and B are set as well; the residuals compare shear and torsion and have to close
  // regardless of them.
  const double all[8] = {50, 30, -200, 150, 1e4, 2e3, -80, 5e3};
  ASSERT_EQ(Calc_DWQB_TSG_Result(all, list, 23.5, &result, 0, 0), 1);
  EXPECT_NEAR(result->rVy, 0, 1e-6);
  EXPECT_NEAR(result->rVz, 0, 1e-6);
  EXPECT_NEAR(result->rT, 0, 1e-6);
  double umax = 0;
  for (int i = 0; i < result->count; ++i) umax = std::max(umax, result->items[i].u);
  // Exact equality is right here, as umax is a copy of one of the u values.
  EXPECT_EQ(result->umax, umax);
}

TEST_F(Tsg, FailuresAndAnEmptyList) {
  DWQB_Line_Element_List empty{};
  DWQB_Line_Element none[1]{};
  // The elements pointer is set but the count is 0, so the call succeeds with nothing to sum, and
  // the capacity comes from the minimum of 4.
  empty.elements = none;
  const double f[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // No lines: the residuals are the negative section forces.
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, &empty, 23.5, &result, 4, 1), 1);
  EXPECT_EQ(result->count, 0);
  EXPECT_EQ(result->capacity, 4);
  EXPECT_EQ(result->umax, 0);
  EXPECT_EQ(result->rVy, -2);
  EXPECT_EQ(result->rVz, -3);
  EXPECT_EQ(result->rT, -(4 + 7));
  // Null arguments are turned away before *result is read, so this record survives and TearDown
  // frees it.
  TSG_Result* kept = result;
  EXPECT_EQ(Calc_DWQB_TSG_Result(nullptr, &empty, 23.5, &result, 0, 0), 0);
  EXPECT_EQ(Calc_DWQB_TSG_Result(f, nullptr, 23.5, &result, 0, 0), 0);
  EXPECT_EQ(result, kept) << "the record given is handed back";
  TSG_Line item{};
  EXPECT_EQ(Calc_Stahl_Linie_Schub(nullptr, none, 1, &item), 0);
  EXPECT_EQ(Calc_Stahl_Linie_Schub(f, nullptr, 1, &item), 0);
  EXPECT_EQ(Calc_Stahl_Linie_Schub(f, none, 1, nullptr), 0);
  Free_DWQB_TSG_Result(nullptr);
}

// A hand-made tree: line 10 split in three pieces whose second is split in
// two, line 20 whole, line 30 with a single piece (a leaf itself).
class TsgTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // Elements are assigned before their pieces pointers are set; the other way round the
    // assignment would wipe the pointers. They lead into the fixture's own arrays, so the tree
    // needs no freeing.
    for (int i = 0; i < 2; ++i) inner[i] = Element(120 + i);
    for (int i = 0; i < 3; ++i) pieces[i] = Element(110 + i);
    pieces[1].pieces = inner, pieces[1].n_pieces = 2;
    single[0] = Element(310);
    top[0] = Element(10), top[0].pieces = pieces, top[0].n_pieces = 3;
    top[1] = Element(20);
    top[2] = Element(30), top[2].pieces = single, top[2].n_pieces = 1;
    list.elements = top;
    list.count = list.capacity = 3;
  }
  // A wall 10 × 1 with the unit Vz flow wholly on it.
  static DWQB_Line_Element Element(int number) {
    DWQB_Line_Element e{};
    e.number = number;
    e.y = number;
    e.res[3] = 1;
    e.A = 10;
    e.inv_A_y = e.inv_A_z = 0.1;
    return e;
  }
  DWQB_Line_Element inner[2], pieces[3], single[1], top[3];
  DWQB_Line_Element_List list{};
};

TEST_F(TsgTree, LeavesAreFoundDepthFirst) {
  EXPECT_EQ(Count_TSG_Lines(&list, 0), 3);
  EXPECT_EQ(Count_TSG_Lines(&list, 1), 6);
  EXPECT_EQ(Count_TSG_Lines_Ex(&list, 1), 6);
  EXPECT_EQ(Count_TSG_Lines(nullptr, 1), 0);
  EXPECT_EQ(Count_TSG_Leaves(nullptr, 0), 1);
  EXPECT_EQ(Count_TSG_Leaves(single, 1), 1);
  EXPECT_EQ(Count_TSG_Leaves(pieces, 3), 4);
  struct Case {
    int index;
    int number, top, sub;
  };
  const Case cases[] = {{0, 110, 0, 0}, {1, 120, 0, 1}, {2, 121, 0, 2}, {3, 112, 0, 3},
                        {4, 20, 1, -1}, {5, 30, 2, -1}, {6, -1, -1, -1}};
  for (const Case& c : cases) {
    // 99 is no valid answer in this tree, so an output that was not written would show.
    int t = 99, s = 99;
    const DWQB_Line_Element* e = Get_TSG_Line_Ex(&list, c.index, 1, &t, &s);
    EXPECT_EQ(e ? e->number : -1, c.number) << "leaf " << c.index;
    EXPECT_EQ(t, c.top) << "leaf " << c.index;
    EXPECT_EQ(s, c.sub) << "leaf " << c.index;
  }
  int t = 0, s = 0;
  EXPECT_EQ(Get_TSG_Line(&list, 2, 0, &t, &s)->number, 30);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(Get_TSG_Line(&list, 3, 0, &t, &s), nullptr);
  int before = -1;
  EXPECT_EQ(Find_TSG_Leaf(&top[0], 3, &before)->number, 112);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(Find_TSG_Leaf(&top[0], 4, &before)->number, 10) << "beyond: the item itself";
  EXPECT_EQ(before, 0);
  EXPECT_EQ(Find_TSG_Leaf(&top[1], 0, &before)->number, 20);
}

TEST_F(TsgTree, ResultOverLeavesOrTopLines) {
  const double f[8] = {0, 0, 5, 0, 0, 0, 0, 0};
  TSG_Result* result = nullptr;
  // The minimum of 2 loses to the six leaves, so the capacity is 6; the three top lines of the
  // next call then fit without a new record.
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, &list, 23.5, &result, 2, 1), 1);
  ASSERT_EQ(result->count, 6);
  EXPECT_EQ(result->capacity, 6);
  const int numbers[6] = {110, 120, 121, 112, 20, 30};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(result->items[i].number, numbers[i]);
    EXPECT_EQ(result->items[i].Vz, 5);
    EXPECT_EQ(result->items[i].tau, 0.5);
  }
  // Each hand-made line carries the whole Vz, so there is no equilibrium to expect: 30 − 5 = 25.
  EXPECT_EQ(result->rVz, 6 * 5 - 5);
  TSG_Result* kept = result;
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, &list, 23.5, &result, 0, 0), 1);
  EXPECT_EQ(result, kept);
  EXPECT_EQ(result->count, 3);
  EXPECT_EQ(result->items[2].number, 30);
  // 10 exceeds the capacity of 6, so the old record is freed and kept must not be used after this
  // call.
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, &list, 23.5, &result, 10, 0), 1);
  EXPECT_NE(result, nullptr);
  EXPECT_EQ(result->capacity, 10) << "a larger minimum makes a new record";
  Free_DWQB_TSG_Result(result);
}

}  // namespace tsg_test
