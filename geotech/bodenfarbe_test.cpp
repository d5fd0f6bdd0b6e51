/*
 * Checks the colour and hatch lookups for soil layers against fixed expected values. One list of
 * cases feeds the triple, the packed value and the screen index, so the three forms must agree for
 * each layer. The hatch lookups depend on a remembered position and the change rule, so their
 * order matters.
 */
#include "geotech/bodenfarbe.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace bodenfarbe_test {

TEST(SchichtFarbe, ColoursOfTheTables) {
  // Halfway between the friction entries 30 and 35 for φ = 32.5; the index
  // (174 - 60)/7.6 = 15 hits the second cohesive entry; c_u = 25 gives an
  // index below 0, raised to 1: the first cohesive entry.
  struct Case {
    const char* name;
    double phi, cu;
    int screen[3];
    int oli[3];
  } cases[] = {
      {"phi 32.5", 32.5, 0, {255, 240, 170}, {255, 211, 0}},
      {"phi 28 below the table", 28, 0, {255, 255, 170}, {255, 255, 0}},
      {"phi 50 above the table", 50, 0, {140, 140, 140}, {128, 128, 128}},
      {"c_u 174", 32.5, 174, {244, 181, 244}, {238, 130, 238}},
      {"c_u 25", 32.5, 25, {230, 230, 0}, {128, 128, 0}},
      {"c_u 113.2: index 7, 3/7 of the way", 30, 113.2, {236, 209, 105}, {175, 129, 102}},
  };
  // For c_u = 113.2 the index 7 lies between the entries 1 and 15, so the screen red is 230 + 14 ·
  // 3/7 = 236.
  for (const Case& c : cases) {
    int s[3], o[3];
    Get_Schicht_RGB(c.phi, 0, c.cu, 0, &s[0], &s[1], &s[2]);
    Get_Schicht_RGB(c.phi, 0, c.cu, 1, &o[0], &o[1], &o[2]);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(s[k], c.screen[k]) << c.name << " screen " << k;
      EXPECT_EQ(o[k], c.oli[k]) << c.name << " output list " << k;
    }
    EXPECT_EQ(Get_Schicht_Farbe_OLI(c.phi, 0, c.cu), c.oli[0] | c.oli[1] << 8 | c.oli[2] << 16) << c.name;
    int r = 0, g = 0, b = 0;
    // The index is turned back into a triple, so equality needs an exact palette entry for the
    // expected colour.
    pxQCR(Get_Schicht_Farbe(c.phi, 0, c.cu), &r, &g, &b);
    EXPECT_EQ(r, c.screen[0]) << c.name;
    EXPECT_EQ(g, c.screen[1]) << c.name;
    EXPECT_EQ(b, c.screen[2]) << c.name;
  }
  EXPECT_EQ(Get_Schicht_Farbe_OLI(32.5, 0, 0), 54271);
}

TEST(SchichtFarbe, Hatches) {
  struct Case {
    const char* name;
    double phi, cu;
    int pattern;
  } cases[] = {
      {"phi 32.5", 32.5, 0, 4}, {"phi 50", 50, 0, 25},   {"phi 30 on a key", 30, 0, 2},
      {"c_u 25", 30, 25, 26},   {"c_u 174", 30, 174, 31}, {"c_u 1000", 30, 1000, 53},
  };
  for (const Case& c : cases) EXPECT_EQ(Get_Schicht_Muster(c.phi, 0, c.cu), c.pattern) << c.name;
}

TEST(SchichtFarbe, ChangeRuleKeepsNeighboursApart) {
  EXPECT_EQ(Get_Schicht_Muster(32.5, 0, 0), 4);
  EXPECT_EQ(Get_Schicht_Muster(32.5, 0, 0), 4);  // rule off: repeated
  Set_Schicht_Muster_Wechsel(1);
  // The lookup before took the position of pattern 4, so this one moves on to 5; the next may take
  // 4 again, because only the latest position is barred.
  EXPECT_EQ(Get_Schicht_Muster(32.5, 0, 0), 5);
  EXPECT_EQ(Get_Schicht_Muster(32.5, 0, 0), 4);
  EXPECT_EQ(Get_Schicht_Muster(50, 0, 0), 25);
  EXPECT_EQ(Get_Schicht_Muster(50, 0, 0), 25);  // the last entry has no next one
}

}  // namespace
