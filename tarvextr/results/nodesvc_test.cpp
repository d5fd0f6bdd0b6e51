/*
 * Tests how result nodes get their row values and how their rows are bound to objects. The first
 * test selects components from a small matrix directly, then builds nodes from a row view and from
 * an envelope. The second builds a small tree and lets the resolver replace row numbers by object
 * pointers. Both reset the global state before and after, so nothing leaks into the next test.
 */
#include "tarvextr/results/nodesvc.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/testing/nw_testing.h"

namespace nodesvc_test {

TEST(NodeServices, ValueSelectionAndRowNodes) {
  Reset_All_State();
  // Two points of three components; the list takes component 2, leaves one
  // entry out and asks a type rows do not have.
  double rows[6] = {1, 2, 3e31, 4, 5, -1e-31};
  const ResultMatrix view{rows, 2, 3, 3};
  // Each entry is a type and a component counted from 0: {0, 2} picks 3e31 from the first row,
  // which comes out as 1e30.
  const PvwValueSel list[3] = {{0, 2}, {0, -1}, {5, 0}};
  // The 9 is a marker: it tells an entry left alone from one set to 0.
  double out[3] = {9, 9, 9};
  Select_Row_Values(out, list, 3, rows, 3, nullptr, 0);
  EXPECT_EQ(out[0], 1e30) << "clamped";
  EXPECT_EQ(out[1], 9.0) << "a negative index leaves the value";
  EXPECT_EQ(out[2], 0.0);
  ResultNode* node = Create_Result_Node_From_Rows(1, 715, 5, nullptr, 0, nullptr, 0, &view, nullptr, list, 3, 2, 4,
                                                  nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->components, 2) << "clipped to the view's rows";
  // Second point, first list entry: component 2 of the second row, -1e-31.
  EXPECT_EQ(node->row_values[1 * node->layer_stride + 0], 0.0) << "below 1e-30";
  EXPECT_EQ(node->row_numbers[0], 4);
  EXPECT_EQ(node->row_flags[0], 2);
  // An envelope of n = 1: MIN block 3, MAX block 7 at point 0.
  double env[2] = {3, 7};
  const ExtremalMatrix e{env, 1, 1, 2, 0, 1};
  const PvwValueSel extremes[2] = {{3, 0}, {2, 0}};
  ResultNode* en = Create_Result_Node_From_Envelopes(1, 715, 1, nullptr, 0, nullptr, 0, &e, nullptr, extremes, 2, 0,
                                                     1, nullptr);
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->row_values[0], 7.0);
  EXPECT_EQ(en->row_values[1], 3.0);
  int keys[4] = {5, -2, 9, 0};
  std::qsort(keys, 4, sizeof(int), Compare_Int_Keys);
  EXPECT_EQ(keys[0], -2);
  EXPECT_EQ(keys[3], 9);
  Reset_All_State();
}

TEST(NodeServices, RowsFindTheirObjects) {
  Reset_All_State();
  {
    // The inner scope ends the guard before the final Reset_All_State.
    Nw_Provider_Guard guard{nw_testing::Test_Provider()};
    Nachweise* tree = New_Nachweise();
    Nachweis* v = Create_Nachweis_In(tree, 0, 3, 3, nullptr, 0, nullptr);
    Extremierung* set = Create_Extremierung_In(v, kLastkollektiv_Lastfall, 4, 4, nullptr);
    LastkollektivGruppe* g = nw_testing::Add_Group(v, 2, 5);
    // A collective node: row 0 names generated collective 5 of group 2,
    // row 1 a collective that does not exist.
    ResultNode* k = Create_Result_Node(1, 311, 1, 0, 0, 1, 2);
    k->row_numbers[0] = Encode_Lastkollektiv_Ref(2, 5);
    k->row_numbers[1] = 8;
    k->row_flags[0] = k->row_flags[1] = 3;
    ResultNode* x = Create_Result_Node(1, 307, 1, 0, 0, 1, 1);
    x->row_numbers[0] = 4;
    x->row_flags[0] = 3;
    Resolve_All_Result_Node_Objects(tree);
    // Number 5 sits at index 4, and the encoded reference is replaced by the plain number.
    EXPECT_EQ(k->row_objects[0], Get_Gruppe_Lastkollektiv(g, 4));
    EXPECT_EQ(k->row_numbers[0], 5);
    EXPECT_EQ(k->row_objects[1], nullptr);
    EXPECT_EQ(x->row_objects[0], set);
    Free_Nachweise(tree);
  }
  Reset_All_State();
}

}  // namespace
