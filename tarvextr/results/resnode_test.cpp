/*
 * Exercises the result nodes through their public functions: the layout of the row values, row and
 * cell views, writes, windows, labels and moves between lists. The two storage tests send the same
 * writes to an ordinary node and to nodes stored by layers, then compare the views bit for bit,
 * because a plain comparison takes -0 and +0 as equal. The node list is process-wide, so the
 * fixture resets all state around each test, and the absolute counts rely on starting with an
 * empty list.
 */
#include "tarvextr/results/resnode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace resnode_test {

// Several tests leave their nodes linked in the global list. Without a reset on both sides, counts
// such as the 7 points in LayoutViewsAndWalk would depend on which tests ran before.
class ResultNodes : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
  void TearDown() override { Reset_All_State(); }
};

TEST_F(ResultNodes, LayoutViewsAndWalk) {
  // 3 rows, 6 components, 2 layers, 1 int column, 9 extra rows.
  ResultNode* n = Create_Result_Node(1, 102, 6, 1, 9, 2, 3);
  ASSERT_NE(n, nullptr);
  // 6 components x 2 layers.
  EXPECT_EQ(n->row_stride, 12);
  EXPECT_EQ(n->row_numbers[0], 1);
  EXPECT_EQ(n->row_numbers[2], 3);
  for (int i = 0; i < 3 * 12; ++i) ASSERT_EQ(n->row_values[i], 0.0);
  for (int i = 0; i < 9 * 6; ++i) ASSERT_EQ(n->extra_values[i], 0.0);
  ResultMatrix cell{};
  ASSERT_EQ(Get_Result_Node_Cell(n, 2, 5, &cell), 1);
  // Row 2, component 5 starts at 2 * 12 + 5 * 2 = 34, the last pair of the 36 values. The address
  // is compared, not the content: the view of an ordinary node points into row_values, so it is no
  // copy.
  EXPECT_EQ(cell.data, n->row_values + 2 * 12 + 5 * 2);
  EXPECT_EQ(cell.columns, 2);
  // The cell still holds the good view from above, so this also shows that a failed call wipes the
  // output instead of leaving the old pointer in it.
  EXPECT_EQ(Get_Result_Node_Cell(n, 3, 0, &cell), 0);
  EXPECT_EQ(cell.data, nullptr);
  // Flags are indexed (row * components + component) * int_columns, here elements 8 and 11, both
  // in row 1. The OR over that row's components gives 4 | 1 = 5.
  n->flags[(1 * 6 + 2) * 1] = 4;
  n->flags[(1 * 6 + 5) * 1] = 1;
  Or_Result_Node_Flags(n);
  EXPECT_EQ(n->combined_flags[1], 5);
  ResultNode* m = Create_Result_Node(2, 5, 1, 0, 0, 1, 4);
  EXPECT_EQ(m->serial, n->serial + 1);
  // 3 rows of n and 4 of m; the 9 extra rows of n do not count as points.
  EXPECT_EQ(Count_Result_Node_Points(), 7);
  // The callback's -1 frees each node while the walk goes on, and the last result comes back as
  // its absolute value 1. From here on n and m point to freed nodes.
  EXPECT_EQ(For_Each_Result_Node([](ResultNode*, void*) { return -1; }, nullptr), 1);
  EXPECT_EQ(Count_Result_Nodes(), 0);
}

// The same writes into a node stored by layers and an ordinary one: every
// row and cell view holds the same bits (a -0 and a value overwritten by 0
// among them); a layer that only ever got +0 takes no storage.
TEST_F(ResultNodes, NodeByLayersReadsBackAsTheOrdinaryNode) {
  // 3 rows, 4 components, 5 layers; 2 extra rows.
  ResultNode* plain = Create_Result_Node(1, 3, 4, 0, 2, 5, 3);
  ResultNode* layered = Create_Result_Node_By_Layers(1, 3, 4, 0, 2, 5, 3);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(layered, nullptr);
  EXPECT_EQ(layered->row_values, nullptr);
  EXPECT_EQ(layered->layer_stride, plain->layer_stride);
  EXPECT_EQ(layered->row_stride, plain->row_stride);
  // The count may be smaller than the five values given; what lies beyond it must not reach the
  // node.
  struct Write {
    const char* name;
    int row, component;
    double values[5];
    int count;
  };
  // Order matters, since later cases hit cells written earlier. In row 1, component 2 the 7.0
  // makes layer 0 a kept layer; the next case sets it back to 0 and puts 3.0 into layer 2. Layer 0
  // stays kept although all its values are +0 again, which the count of stored values below relies
  // on.
  const Write writes[] = {
      {"layers 0 and 2 stored", 0, 1, {1.5, 0.0, -2.25, 0.0, 0.0}, 5},
      {"-0 stores layer 3", 2, 3, {0.0, 0.0, 0.0, -0.0, 0.0}, 5},
      {"a later value in a stored layer", 1, 2, {7.0, 0.0, 0.0, 0.0, 0.0}, 5},
      {"overwritten by 0", 1, 2, {0.0, 0.0, 3.0, 0.0, 0.0}, 5},
      {"count below the layers", 2, 0, {4.0, 5.0, 6.0, 9.0, 9.0}, 1},
      {"last component, last row", 2, 3, {-1e300, 0.0, 1e-300, 0.0, 0.0}, 3},
  };
  for (const Write& w : writes) {
    EXPECT_EQ(Set_Result_Node_Values(plain, w.row, w.component, w.values, w.count), 1) << w.name;
    EXPECT_EQ(Set_Result_Node_Values(layered, w.row, w.component, w.values, w.count), 1) << w.name;
  }
  // The bits are compared with memcmp so that a lost sign of zero is noticed. An ASSERT in here
  // leaves only the lambda, and the calling test goes on.
  const auto same_bits = [](const ResultMatrix& a, const ResultMatrix& b, const std::string& where) {
    ASSERT_EQ(a.rows, b.rows) << where;
    ASSERT_EQ(a.columns, b.columns) << where;
    // Equal strides mean that the view of a node stored by layers is spread out to all 5 layers,
    // not handed out in its packed form.
    ASSERT_EQ(a.stride, b.stride) << where;
    for (int k = 0; k < a.rows; ++k)
      for (int l = 0; l < a.columns; ++l) {
        const double x = a.data[k * a.stride + l], y = b.data[k * b.stride + l];
        EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << where << " component " << k << " layer " << l << ": " << x
                                                    << " against " << y;
      }
  };
  for (int r = 0; r < 3; ++r) {
    ResultMatrix a{}, b{};
    ASSERT_EQ(Get_Result_Node_Row(plain, r, &a), 1);
    ASSERT_EQ(Get_Result_Node_Row(layered, r, &b), 1);
    same_bits(a, b, "row " + std::to_string(r));
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(Get_Result_Node_Cell(plain, r, k, &a), 1);
      // This replaces the copy behind the row view of the same node, so the row has to be compared
      // before the cells are fetched.
      ASSERT_EQ(Get_Result_Node_Cell(layered, r, k, &b), 1);
      same_bits(a, b, "row " + std::to_string(r) + " cell " + std::to_string(k));
    }
  }
  ResultMatrix b{};
  // Two cases wrote this cell. The second had count 3 and touched layers 0 to 2 only, so the -0 in
  // layer 3 still comes from the first.
  ASSERT_EQ(Get_Result_Node_Cell(layered, 2, 3, &b), 1);
  EXPECT_TRUE(std::signbit(b.data[3])) << "-0 kept";
  EXPECT_EQ(b.data[0], -1e300);
  // Rows 0 and 1 keep layers 0 and 2, row 2 layers 0, 2 and 3 (its -0);
  // layers 1 and 4 only ever got +0.
  EXPECT_EQ(Count_Result_Node_Stored_Values(layered), 4 * (2 + 2 + 3));
  // The ordinary node holds all 60 values, against 28 in the node stored by layers.
  EXPECT_EQ(Count_Result_Node_Stored_Values(plain), 3 * 4 * 5);

  const double one[1] = {1.0};
  for (ResultNode* n : {plain, layered}) {
    EXPECT_EQ(Set_Result_Node_Values(n, 3, 0, one, 1), 0) << "row out of range";
    EXPECT_EQ(Set_Result_Node_Values(n, 0, 4, one, 1), 0) << "component out of range";
    EXPECT_EQ(Get_Result_Node_Row(n, 3, &b), 0);
    EXPECT_EQ(b.data, nullptr);
  }
  Result_Node_Window w{};
  EXPECT_EQ(Open_Result_Node_Window(layered, &w), 0) << "no row values to hand out";
  EXPECT_EQ(Free_Result_Node(layered), 1);
}

// Whole rows written at once read back as the same values written cell by
// cell, in a node stored by layers as in an ordinary one: a row rewritten
// with fewer layers keeps the rest, a new value other than +0 in a kept
// row widens it, a partial row leaves the other components alone.
TEST_F(ResultNodes, RowWritesReadBackAsCellWrites) {
  // 3 rows, 3 components, 4 layers.
  ResultNode* nodes[3] = {Create_Result_Node(1, 3, 3, 0, 0, 4, 3), Create_Result_Node_By_Layers(1, 3, 3, 0, 0, 4, 3),
                          Create_Result_Node_By_Layers(1, 3, 3, 0, 0, 4, 3)};
  // Node 0 is ordinary and node 1 stored by layers, both filled by whole rows; node 2 is stored by
  // layers and filled cell by cell.
  for (ResultNode* n : nodes) ASSERT_NE(n, nullptr);
  struct Write {
    int row, components, count;
    double values[3][4];
  };
  // The 9.0 entries lie beyond the count or the components of their case and must not show up in
  // any node. In row 0 the second case has count 2, so it replaces layers 0 and 1 while 2.0 and
  // -4.0 in layer 2 survive.
  const Write writes[] = {
      {0, 3, 4, {{1.0, 0.0, 2.0, 0.0}, {3.0, 0.0, 0.0, 0.0}, {0.0, 0.0, -4.0, 0.0}}},
      {0, 3, 2, {{0.0, 5.0, 9.0, 9.0}, {6.0, -0.0, 9.0, 9.0}, {0.0, 0.0, 9.0, 9.0}}},
      {1, 2, 4, {{0.0, 0.0, 0.0, 7.0}, {0.0, 0.0, 0.0, 0.0}, {9.0, 9.0, 9.0, 9.0}}},
      {1, 3, 1, {{8.0, 9.0, 9.0, 9.0}, {0.0, 9.0, 9.0, 9.0}, {0.0, 9.0, 9.0, 9.0}}},
      {2, 3, 4, {{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}}},
  };
  for (const Write& w : writes) {
    for (int i : {0, 1})
      EXPECT_EQ(Set_Result_Node_Row_Values(nodes[i], w.row, &w.values[0][0], w.components, 4, w.count), 1);
    // The cell writes cover just the components of the case, so that component 2 of row 1 is left
    // alone here as well.
    for (int c = 0; c < w.components; ++c) EXPECT_EQ(Set_Result_Node_Values(nodes[2], w.row, c, w.values[c], w.count), 1);
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      ResultMatrix cell[3]{};
      // The three views belong to different nodes, so the copies behind them stay valid side by
      // side.
      for (int i = 0; i < 3; ++i) ASSERT_EQ(Get_Result_Node_Cell(nodes[i], r, c, &cell[i]), 1);
      for (int i : {1, 2})
        EXPECT_EQ(std::memcmp(cell[0].data, cell[i].data, 4 * sizeof(double)), 0) << "node " << i << " row " << r
                                                                                   << " component " << c;
    }
  ResultMatrix cell{};
  ASSERT_EQ(Get_Result_Node_Cell(nodes[1], 0, 1, &cell), 1);
  EXPECT_EQ(cell.data[0], 6.0);
  EXPECT_TRUE(std::signbit(cell.data[1])) << "-0 widens the row";
  ASSERT_EQ(Get_Result_Node_Cell(nodes[1], 0, 2, &cell), 1);
  EXPECT_EQ(cell.data[2], -4.0) << "beyond the count: kept";
  ASSERT_EQ(Get_Result_Node_Cell(nodes[1], 1, 2, &cell), 1);
  for (int l = 0; l < 4; ++l) EXPECT_EQ(cell.data[l], 0.0) << "never written";
  // Row 0 keeps layers 0 to 2, row 1 layers 0 and 3, row 2 nothing.
  for (int i : {1, 2}) EXPECT_EQ(Count_Result_Node_Stored_Values(nodes[i]), 3 * (3 + 2)) << i;
  EXPECT_EQ(Set_Result_Node_Row_Values(nodes[1], 3, &writes[0].values[0][0], 3, 4, 4), 0) << "row out of range";
  EXPECT_EQ(Set_Result_Node_Row_Values(nodes[1], 0, &writes[0].values[0][0], 4, 4, 4), 0) << "too many components";
  // With 4 values per component but a stride of 2 the components would overlap, so the write is
  // refused.
  EXPECT_EQ(Set_Result_Node_Row_Values(nodes[1], 0, &writes[0].values[0][0], 3, 2, 4), 0) << "stride below the count";
}

TEST_F(ResultNodes, CanonicalTypes) {
  // The type is the number modulo 100: 308 is type 8 of object 3 and falls into the family of 7,
  // while 60 and 2 come back unchanged.
  const int cases[][2] = {{308, 7}, {312, 11}, {360, 60}, {415, 15}, {523, 21}, {102, 2}};
  for (const auto& c : cases) EXPECT_EQ(Canonical_Result_Type(c[0]), c[1]) << c[0];
}

TEST_F(ResultNodes, WindowSplitsNumbersAndSelectsFromTheStart) {
  ResultNode* n = Create_Result_Node(1, 2, 5, 0, 0, 3, 2);
  // 200017 is split into 200017 % 100000 = 17 and 200017 / 100000 = 2.
  n->row_numbers[0] = 2 * 100000 + 17;
  n->row_numbers[1] = 5;
  Result_Node_Window w{};
  ASSERT_EQ(Open_Result_Node_Window(n, &w), 1);
  EXPECT_EQ(w.numbers[0], 17);
  EXPECT_EQ(w.high_numbers[0], 2);
  EXPECT_EQ(w.numbers[1], 5);
  EXPECT_EQ(w.high_numbers[1], 0);
  ASSERT_EQ(Select_Result_Node_Window(2, 2, 3, &w), 1);
  // The same selection again: the shift must start from the node's first value. Added to the
  // earlier shift it would give 6 + 6 = 12 values, which is component 4.
  ASSERT_EQ(Select_Result_Node_Window(2, 2, 3, &w), 1);
  EXPECT_EQ(w.data, n->row_values + 2 * 3) << "component 2, not 4";
  // Components 3 to 5 are asked for, but the node ends at 4. The refused selection puts data back
  // to the start of the row values.
  EXPECT_EQ(Select_Result_Node_Window(2, 3, 3, &w), 0) << "beyond the components";
  EXPECT_EQ(w.data, n->row_values);
  Close_Result_Node_Window(&w);
}

TEST_F(ResultNodes, Labels) {
  Nachweis* v = Create_Nachweis(0, 3, 3, "Biegung", 0, nullptr);
  Extremierung* e = Create_Extremierung_In(v, 2, 2, 2, "Grund");
  char text[100];
  // 208 is extreme set 2 with type 8. Flags 0x33 ask for both the verification and the set, each
  // with its text; the verification is reached through the set.
  ASSERT_EQ(Format_Result_Node_Label(text, sizeof text, 0x33, 208, e), 1);
  EXPECT_STREQ(text, "Nachweis 3: Biegung: Extremierung 2: Grund");
  ASSERT_EQ(Format_Result_Node_Short_Label(text, sizeof text, 208, e), 1);
  EXPECT_STREQ(text, "NW3/EX2");
  // 12 bytes leave room for 11 characters and the terminator.
  ASSERT_EQ(Format_Result_Node_Label(text, 12, 0x33, 208, e), 1);
  EXPECT_STREQ(text, "Nachweis 3:") << "cut to size - 1";
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* a = Add_New_Einwirkung(c, 1, kKlasseVeraenderlich, 1, 4, 4, "Wind", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(a, 1, 7, 7, "links", 0, nullptr, nullptr);
  // Only the object flags are given, yet the action comes along as part of the load case's long
  // label.
  ASSERT_EQ(Format_Result_Node_Label(text, sizeof text, 0x30, 702, lc), 1);
  EXPECT_STREQ(text, "Einwirkung 4: Lastfall 7: links");
  ASSERT_EQ(Format_Result_Node_Short_Label(text, sizeof text, 702, lc), 1);
  EXPECT_STREQ(text, "E4/L7");
  // Type 5 with object number 0 stands for no single record, so the label needs no object.
  ASSERT_EQ(Format_Result_Node_Label(text, sizeof text, 0x20, 5, nullptr), 1);
  EXPECT_STREQ(text, "Zusammenfassung aller Nachweise");
  EXPECT_EQ(Format_Result_Node_Short_Label(text, sizeof text, 399, lc), 0) << "type 99 has none";
  Free_Einwirkungen(c);
  Free_Nachweis(v);
}

TEST_F(ResultNodes, PrivateListsSpliceAndExtract) {
  ResultNode* a = Create_Result_Node(1, 1, 0, 0, 0, 0, 0);
  ResultNode* b = Create_Result_Node(1, 2, 0, 0, 0, 0, 0);
  ResultNode* c = Create_Result_Node(1, 3, 0, 0, 0, 0, 0);
  // The remainder serves as the verdict: 1 moves nodes 1 and 3 into the new list, 0 keeps node 2
  // in the global one.
  Result_Node_List odd = Extract_Result_Nodes(First_Result_Node(),
                                              [](ResultNode* n, void*) { return n->number % 2; }, nullptr);
  EXPECT_EQ(odd.first, a);
  EXPECT_EQ(odd.last, c);
  EXPECT_EQ(First_Result_Node(), b);
  Result_Node_List global{};
  Save_Result_Node_List(&global);
  EXPECT_EQ(Count_Result_Nodes(), 0) << "set aside";
  // The whole source goes in front of b in its own order, giving a, c, b, and the source list is
  // left empty.
  ASSERT_EQ(Splice_Result_Node_List_Before(&global, &odd, b), 1);
  EXPECT_EQ(odd.first, nullptr);
  EXPECT_EQ(global.first, a);
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(global.last, b);
  // Puts the three nodes back into the global list, where the counting and freeing functions can
  // reach them again.
  Restore_Result_Node_List(&global);
  EXPECT_EQ(Count_Result_Nodes(), 3);
}

}  // namespace
