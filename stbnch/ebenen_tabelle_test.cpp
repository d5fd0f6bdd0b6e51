#include "stbnch/ebenen_tabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ebenen_tabelle_test {

using Tabelle = ebenen_internal::Ebenen_Tabelle<double>;

// A table of 16 384 places: on the heap, reset at the end.
struct Fixture {
  std::unique_ptr<Tabelle> t = std::make_unique<Tabelle>();
  int schnitt_a = 1, schnitt_b = 2;
  ~Fixture() { t->Reset(); }
};

TEST(EbenenTabelle, PlanesKeptPerSectionByTheirBits) {
  Fixture f;
  Tabelle& t = *f.t;
  EXPECT_EQ(t.Finden(-0.0035, 0.01), nullptr);  // no section served
  t.Merken(-0.0035, 0.01, 1.0);                  // and nothing kept
  const unsigned a = t.Waehlen({{&f.schnitt_a, sizeof f.schnitt_a}});
  EXPECT_EQ(t.Finden(-0.0035, 0.01), nullptr);
  t.Merken(-0.0035, 0.01, 7.0);
  ASSERT_NE(t.Finden(-0.0035, 0.01), nullptr);
  EXPECT_EQ(*t.Finden(-0.0035, 0.01), 7.0);
  // Another plane, the same plane with −0.0 for 0.0, and the other edge order.
  EXPECT_EQ(t.Finden(-0.0035, 0.011), nullptr);
  t.Merken(-0.0035, 0.0, 3.0);
  EXPECT_EQ(t.Finden(-0.0035, -0.0), nullptr);
  EXPECT_EQ(t.Finden(0.01, -0.0035), nullptr);

  // Another section does not see the first one's planes; back to the first,
  // they are there again.
  const unsigned b = t.Waehlen({{&f.schnitt_b, sizeof f.schnitt_b}});
  EXPECT_NE(a, b);
  EXPECT_EQ(t.Finden(-0.0035, 0.01), nullptr);
  t.Bedienen(a);
  ASSERT_NE(t.Finden(-0.0035, 0.01), nullptr);
  EXPECT_EQ(*t.Finden(-0.0035, 0.01), 7.0);
  t.Bedienen(0);
  EXPECT_EQ(t.Finden(-0.0035, 0.01), nullptr);
}

TEST(EbenenTabelle, APlaneTakingAnothersPlaceReplacesIt) {
  // Of 20 000 planes on 16 384 places many share a place (about 11 550
  // places taken): the last kept of each place is found, every other one
  // not, and never with another plane's value.
  Fixture f;
  Tabelle& t = *f.t;
  t.Waehlen({{&f.schnitt_a, sizeof f.schnitt_a}});
  const int n = 20000;
  auto ebene = [](int i) { return -0.0035 + 1e-7 * i; };
  for (int i = 0; i < n; ++i) t.Merken(ebene(i), 0.025, i);
  int gefunden = 0;
  for (int i = 0; i < n; ++i) {
    const double* w = t.Finden(ebene(i), 0.025);
    if (!w) continue;
    ++gefunden;
    EXPECT_EQ(*w, i) << "plane " << i;
  }
  EXPECT_GT(gefunden, 10000);
  EXPECT_LT(gefunden, n);
}

}  // namespace ebenen_tabelle_test
