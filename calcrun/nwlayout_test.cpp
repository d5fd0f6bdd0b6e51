#include "calcrun/nwlayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "tarvextr/actions/extrmat.h"

namespace nwlayout_test {

// The counts of the layouts as the verification kinds' table states them
// (single state, envelope); the pair lists above must add up to them.
TEST(ComponentLayout, CountsPerKind) {
  struct Row {
    int kind, single, envelope;
  };
  const Row rows[] = {
      {1, 66, 108},  {9, 66, 108},   {2, 56, 98},    {7, 63, 111},   {82, 63, 111},  {11, 52, 94},
      {212, 52, 94}, {31, 70, 113},  {81, 70, 113},  {32, 59, 101},  {62, 59, 101},  {33, 69, 111},
      {34, 61, 103}, {121, 51, 93},  {221, 51, 93},  {225, 51, 93},  {122, 53, 99},  {123, 51, 95},
      {124, 51, 93}, {224, 51, 93},  {222, 59, 107}, {500, 42, 84},  {5, 42, 84},    {998, 42, 84},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Objekt_Component_Layout(6, r.kind).size(), static_cast<size_t>(r.single)) << r.kind;
    for (int type : {7, 14, 15})
      EXPECT_EQ(Objekt_Component_Layout(type, r.kind).size(), static_cast<size_t>(r.envelope)) << r.kind;
    EXPECT_EQ(Objekt_Component_Layout(8, r.kind).size(), 15u) << r.kind;
    EXPECT_TRUE(Objekt_Component_Layout(5, r.kind).empty()) << r.kind;
  }
}

TEST(ComponentLayout, BaseThenOwnPairs) {
  const auto single = Objekt_Component_Layout(6, 11);
  EXPECT_EQ(single[41], (Nw_Component{0, 41}));
  // The steel kinds' own values in their order 0, 1, 4, 2, 3, 5..9.
  EXPECT_EQ(single[42 + 2], (Nw_Component{1, 4}));
  const auto envelope = Objekt_Component_Layout(15, 31);
  EXPECT_EQ(envelope[0], (Nw_Component{2, 0}));
  EXPECT_EQ(envelope[42], (Nw_Component{3, 0}));
  EXPECT_EQ(envelope[84 + 20], (Nw_Component{12, 65536 * 20 + 17}));
  EXPECT_EQ(envelope.back(), (Nw_Component{5, 27}));
}

// The own envelope components of a point from the kind's MIN and MAX
// blocks (3 own values, row k the state in which value k is extreme):
// value j's MIN and MAX are the blocks' diagonals, a packed pair takes
// value a from the MAX row of value b. Point 1 holds 100 + the same.
TEST(ComponentLayout, OwnEnvelopeValuesFromTheKindsBlocks) {
  constexpr int n = 3;
  std::vector<double> data(2 * 2 * n * n);
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2 * n * n; ++k) data[static_cast<size_t>(i * 2 * n * n + k)] = 100 * i + k;
  // MIN block first, then MAX: entry (row k, value j) = k * n + j, MAX + 9.
  const ExtremalMatrix own{data.data(), 2, n, 2 * n * n, 0, n * n};
  const struct {
    Nw_Component c;
    int point;
    double expected;
  } cases[] = {
      {{4, 0}, 0, 0},                 // MIN of value 0
      {{4, 2}, 0, 8},                 // MIN of value 2: row 2, value 2
      {{5, 1}, 0, 9 + 4},             // MAX of value 1
      {{5, 2}, 1, 100 + 9 + 8},       // point 1
      {{12, 65536 * 2 + 0}, 0, 9 + 2},  // value 2 where value 0 is largest
      {{12, 65536 * 0 + 2}, 0, 9 + 6},  // value 0 where value 2 is largest
      {{5, 3}, 0, 0},                 // beyond the kind's values
      {{12, 65536 * 3 + 0}, 0, 0},
      {{2, 0}, 0, 0},                 // not an own block
  };
  for (const auto& c : cases)
    EXPECT_EQ(Own_Envelope_Value(own, c.point, c.c), c.expected) << c.c.block << " " << c.c.index;
}

}  // namespace
