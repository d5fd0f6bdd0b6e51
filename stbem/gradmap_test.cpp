/*
 * Checks the grade maps in both directions with fixed examples and with round trips from list
 * position to row and back. The steel cases depend on the application number, which AppGuard
 * supplies through an environment variable for the length of a scope. The concrete cases run
 * without a guard, as that mapping never asks for the application.
 */
#include "stbem/gradmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "material/guete.h"

namespace gradmap_test {

// The destructor removes the variable and does not restore an earlier value, so guards must not be
// nested: the inner one would leave the outer scope without its number.
struct AppGuard {
  explicit AppGuard(int app) { setenv("VUK_CUROB_APPNUMBER", std::to_string(app).c_str(), 1); }
  ~AppGuard() { unsetenv("VUK_CUROB_APPNUMBER"); }
};

TEST(GradMap, AustrianListsByApplication) {
  // 57 lies between two listed numbers and shows that the numbers are compared singly, not as a
  // range.
  struct Row { int app; int expected; } rows[] = {{32, 1}, {50, 1}, {56, 1}, {58, 1}, {57, 0}, {0, 0}, {115, 0}};
  for (const Row& r : rows) {
    AppGuard g(r.app);
    EXPECT_EQ(Use_Oenorm_Gueten(), r.expected) << "application " << r.app;
  }
}

TEST(GradMap, ConcretePositionsToRows) {
  struct Row { const char* name; int p, variant, row, light; } rows[] = {
      {"old list, beyond B55 reads B25", 7, 0, 1, 0},
      {"B55 in the long list", 4, 1, 4, 0},
      {"C20/25", 8, 1, 7, 0},
      {"separator stays", 21, 2, 21, 0},
      {"LC12/13", 22, 1, 5, 1},
      {"free", 34, 1, 30, 0},
      {"beyond free", 40, 1, 30, 0},
      {"Austrian list, C12/15", 0, 3, 5, 0},
      {"Austrian list, Ö-B15", 16, 3, 20, 0},
      {"short list, free", 22, 4, 30, 0},
      {"classes only, beyond", 15, 5, -1, 0},
      {"classes and free", 16, 6, 30, 0},
      {"no free in variant 7", 34, 7, -1, 0},
      {"variant 10, Ö-B15", 34, 10, 20, 0},
      {"variant 10, free", 45, 10, 30, 0},
      {"variant 8 unchanged", 17, 8, 17, 0},
  };
  for (const Row& r : rows) {
    // Starts at a value the map never writes, so a flag that is not cleared for a normal grade
    // shows up.
    int light = -7;
    EXPECT_EQ(Map_Betonguete_Index(r.p, r.variant, &light), r.row) << r.name;
    EXPECT_EQ(light, r.light) << r.name;
  }
}

TEST(GradMap, SteelPositionsToRowsAndBack) {
  {
    // The inner block ends this guard before the one for 56 is set up.
    AppGuard g(0);
    EXPECT_EQ(Map_Stahlguete_Index(4, 1), 13);  // " frei"
    EXPECT_EQ(Map_Stahlguete_Index(2, 1), 3);   // " B500" is B500A
    EXPECT_EQ(Map_Stahlguete_Index(9, 2), 6);   // lattice girder
    // Position 25 lies beyond the 19 table entries: kind 0 carries on its last value 2, kind 7 its
    // -1.
    EXPECT_EQ(Map_Stahlguete_Index(25, 0), 2);
    EXPECT_EQ(Map_Stahlguete_Index(25, 7), -1);
    EXPECT_EQ(Map_Stahlguete_Zeile(13, 1), 4);
    EXPECT_EQ(Map_Stahlguete_Zeile(13, 2), 7);
    EXPECT_EQ(Map_Stahlguete_Zeile(13, 10), 10);
  }
  AppGuard g(56);
  EXPECT_EQ(Map_Stahlguete_Index(4, 1), 7);   // " B550"
  EXPECT_EQ(Map_Stahlguete_Index(5, 1), 9);   // " B600"
  // The free definition moves from position 4 to 7 under the Austrian list, where 4 and 5 hold
  // B550 and B600.
  EXPECT_EQ(Map_Stahlguete_Zeile(13, 1), 7);
  EXPECT_EQ(Map_Stahlguete_Zeile(13, 2), 12);
  // Every free and lattice position maps back onto itself.
  for (int variant : {1, 2, 10})
    EXPECT_EQ(Map_Stahlguete_Index(Map_Stahlguete_Zeile(13, variant), variant), 13) << variant;
}

TEST(GradMap, ConcreteRowsBackToPositions) {
  // List position 10 of the DIN 1045-1 list is C30/37 (row 9), whose fck is
  // 30 N/mm² (EN 1992-1-1 Table 3.1).
  int light = 0;
  EXPECT_EQ(Map_Betonguete_Index(10, 1, &light), 9);
  Betonguete_Satz c30{};
  // 9 - 5 = 4 counts the class from C12/15, which sits in row 5 behind the old grades.
  Init_Betonguete(&c30, 9 - 5, 0, 2400.0);
  EXPECT_NEAR(c30.fck, 30000.0, 1e-9);  // kN/m²
  // Every position holding a grade maps to it and back onto itself.
  for (int kind : {1, 3, 4, 6, 10})
    for (int p = 0; p < 46; ++p) {
      // The flag set here is handed to the inverse below; without it position 22 of kind 1 would
      // come back as 6.
      const int g = Map_Betonguete_Index(p, kind, &light);
      // The test g == p belongs to the condition: a separator that started to map to some row
      // would no longer be skipped and would fail the round trip.
      const bool separator = g == p && (kind == 1 ? p == 5 || p == 21 || p == 33
                                        : kind == 3 ? p == 15 || p == 26
                                        : kind == 4 ? p == 5 || p == 21
                                        : kind == 6 ? p > 16 || p == 15
                                                    : p == 5 || p == 21 || p == 33 || p == 44);
      // The position of the free definition. Later ones may read as the same row 30 and cannot
      // come back: for kind 1, 40 gives 30, which gives 34.
      const int last = kind == 1 ? 34 : kind == 3 ? 27 : kind == 4 ? 22 : kind == 6 ? 16 : 45;
      if (separator || p > last) continue;
      EXPECT_EQ(Map_Betonguete_Position(g, kind, light), p) << "kind " << kind << " position " << p;
    }
  // Cases the round trip does not reach, such as negative rows, rows a list lacks and a variant
  // without a mapping of its own.
  struct Row { int g, kind, light, p; } rows[] = {
      {7, 0, 0, 1},  {-1, 0, 0, 1},   {-1, 3, 0, -1}, {5, 1, 1, 22}, {30, 1, 0, 34},
      {20, 5, 0, 15},    {30, 5, 0, -1},  {20, 7, 0, -1}, {29, 10, 0, 43}, {12, 8, 0, 12},
  };
  for (const Row& r : rows) EXPECT_EQ(Map_Betonguete_Position(r.g, r.kind, r.light), r.p) << r.g << "/" << r.kind;
}

}  // namespace gradmap_test
