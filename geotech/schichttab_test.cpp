/*
 * Checks the layer table with two layers of 2 and 3 m: where the cut falls, how the last entry is
 * extended, how missing layer values are replaced, and the empty case. Layers builds the array the
 * checks use, and the table is read back through Get_Schichttabelle after each build.
 */
#include "geotech/schichttab.h"

#include <gtest/gtest.h>

#include <vector>

namespace schichttab_test {

// The checks' array: a head of four doubles, then fourteen per layer with
// thickness d, value 1 above and value 2 below the cut.
std::vector<double> Layers(std::initializer_list<double> thicknesses) {
  // The builder skips the head, so zeros will do.
  std::vector<double> a(kFundamentKopf, 0.0);
  for (double d : thicknesses) {
    std::vector<double> l(kFundamentSchicht, 0.0);
    l[0] = d;
    l[1] = 1.0;
    l[2] = 2.0;
    l[3] = 30.0;
    l[4] = 5.0;
    l[5] = 0.0;
    l[6] = 6.0;
    l[7] = 20.0;
    l[9] = 9.0;
    a.insert(a.end(), l.begin(), l.end());
  }
  return a;
}

TEST(SchichttabelleBisTiefe, CutAndExtension) {
  struct Case {
    const char* name;
    double cut, total;
    std::vector<double> thickness, value;
  } cases[] = {
      {"cut inside the second layer", 3, 0, {2, 1, 2}, {1, 1, 2}},
      {"cut on the boundary", 2, 0, {2, 3}, {1, 2}},
      {"no cut", 0, 0, {2, 3}, {2, 2}},
      {"extended to 8 m", 0, 8, {2, 6}, {2, 2}},
      {"total depth inside", 0, 4, {2, 3}, {2, 2}},
      {"cut below all layers", 9, 0, {2, 3}, {1, 1}},
  };
  const std::vector<double> layers = Layers({2, 3});
  for (const Case& c : cases) {
    const double* last = Schichttabelle_Bis_Tiefe(2, layers.data(), c.cut, c.total);
    const Schichttabelle* t = Get_Schichttabelle();
    ASSERT_EQ(t->count, static_cast<int>(c.thickness.size())) << c.name;
    for (int i = 0; i < t->count; ++i) {
      EXPECT_DOUBLE_EQ(t->entries[i][0], c.thickness[i]) << c.name << " entry " << i;
      EXPECT_DOUBLE_EQ(t->entries[i][1], c.value[i]) << c.name << " entry " << i;
    }
    // The returned pointer must point into the table itself, so that a caller can work on the last
    // entry in place.
    EXPECT_EQ(last, t->entries[t->count - 1]) << c.name;
  }
}

TEST(SchichttabelleBisTiefe, DerivedFields) {
  std::vector<double> layers = Layers({2, 3});
  double* second = layers.data() + kFundamentKopf + kFundamentSchicht;
  second[4] = 0.0;    // no value 4: entry field 4 becomes 0.3
  second[7] = -1.0;   // value 7 missing: default factor times value 3
  // Read while the table is built, so it is set first; 0.5 · 30 gives the 15 expected below.
  Set_Fundament_Standardfaktor(0.5);
  Schichttabelle_Bis_Tiefe(2, layers.data(), 0, 0);
  const Schichttabelle* t = Get_Schichttabelle();
  ASSERT_EQ(t->count, 2);
  EXPECT_EQ(t->entries[0][4], 0.4);  // value 4 set, value 5 zero
  EXPECT_EQ(t->entries[1][4], 0.3);
  EXPECT_EQ(t->entries[0][7], 20.0);
  EXPECT_EQ(t->entries[1][7], 15.0);
  EXPECT_EQ(t->entries[0][2], 30.0);
  EXPECT_EQ(t->entries[0][5], 9.0);
  EXPECT_EQ(t->entries[0][6], 6.0);
}

TEST(SchichttabelleBisTiefe, NoLayers) {
  EXPECT_EQ(Schichttabelle_Bis_Tiefe(0, nullptr, 1, 5), nullptr);
  // An empty build must also clear the count of any table built before.
  EXPECT_EQ(Get_Schichttabelle()->count, 0);
}

}  // namespace
