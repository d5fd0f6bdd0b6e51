#include <gtest/gtest.h>

#include "stbnch/calc_21.h"

namespace calc_21_riss_test {

TEST(Calc21Riss, LimitDiametersOfTheTable) {
  // EN 1992-1-1 Table 7.2N (recommended values).
  struct Fall {
    double wk, sigma;
    int ergebnis;
    double ds, wachsen;
  };
  const Fall faelle[] = {
      {0.4, 160, 0, 40, 1},      {0.3, 240, 0, 16, 1},      {0.2, 360, 0, 5, 1},  // table values
      {0.2, 400, 0, 4, 1},       // on a column next to an empty cell
      {0.4, 450, 0, 6, 1},       {0.1, 30, 0, 40, 1},       {0.3, 20, 0, 40, 1},  // ends
      {0.25, 280, 0, 10, 1},     // halfway between 12 (0.3) and 8 (0.2)
      {0.3, 300, 0, 11, 1},      // halfway between 10 (320) and 12 (280)
      {0.45, 200, 0, 32, 1},     // above 0.4: the row 0.4
      {0.3, 500, 1, 0, 500.0 / 450},  // beyond the table: grow
      {0.3, 450.2, 1, 0, 1.001},      // at least × 1.001
      {0.2, 420, 1, 0, 420.0 / 400},  // empty cell: grow to the interval's lower stress
  };
  for (const Fall& f : faelle) {
    double ds = -1, wachsen = -1;
    EXPECT_EQ(Calc21_Grenzdurchmesser_EC2(f.wk, f.sigma, &ds, &wachsen), f.ergebnis) << f.wk << " " << f.sigma;
    EXPECT_NEAR(ds, f.ds, 1e-9) << f.wk << " " << f.sigma;
    EXPECT_NEAR(wachsen, f.wachsen, 1e-9) << f.wk << " " << f.sigma;
  }
}

}  // namespace calc_21_riss_test
