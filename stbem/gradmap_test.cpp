#include "stbem/gradmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace gradmap_test {

struct AppGuard {
  explicit AppGuard(int app) { setenv("VUK_CUROB_APPNUMBER", std::to_string(app).c_str(), 1); }
  ~AppGuard() { unsetenv("VUK_CUROB_APPNUMBER"); }
};

TEST(GradMap, AustrianListsByApplication) {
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
    int light = -7;
    EXPECT_EQ(Map_Betonguete_Index(r.p, r.variant, &light), r.row) << r.name;
    EXPECT_EQ(light, r.light) << r.name;
  }
}

TEST(GradMap, SteelPositionsToRowsAndBack) {
  {
    AppGuard g(0);
    EXPECT_EQ(Map_Stahlguete_Index(4, 1), 13);  // " frei"
    EXPECT_EQ(Map_Stahlguete_Index(2, 1), 3);   // " B500" is B500A
    EXPECT_EQ(Map_Stahlguete_Index(9, 2), 6);   // lattice girder
    EXPECT_EQ(Map_Stahlguete_Index(25, 0), 2);
    EXPECT_EQ(Map_Stahlguete_Index(25, 7), -1);
    EXPECT_EQ(Map_Stahlguete_Zeile(13, 1), 4);
    EXPECT_EQ(Map_Stahlguete_Zeile(13, 2), 7);
    EXPECT_EQ(Map_Stahlguete_Zeile(13, 10), 10);
  }
  AppGuard g(56);
  EXPECT_EQ(Map_Stahlguete_Index(4, 1), 7);   // " B550"
  EXPECT_EQ(Map_Stahlguete_Index(5, 1), 9);   // " B600"
  EXPECT_EQ(Map_Stahlguete_Zeile(13, 1), 7);
  EXPECT_EQ(Map_Stahlguete_Zeile(13, 2), 12);
  // Every free and lattice position maps back onto itself.
  for (int variant : {1, 2, 10})
    EXPECT_EQ(Map_Stahlguete_Index(Map_Stahlguete_Zeile(13, variant), variant), 13) << variant;
}

}  // namespace gradmap_test
