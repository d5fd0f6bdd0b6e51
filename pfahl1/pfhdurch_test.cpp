/*
 * Checks the pile diameters, base area, perimeter, foot layer, curve marks and utilisation against
 * values worked out by hand. The output tests run the calls inside Written and search the text it
 * returns, while the symbol checks read the state left by the latest call, so their position after
 * that call matters. Where notation entries are counted, the list is cleared first because it is
 * shared between calls.
 */
#include "pfahl1/pfhdurch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "itools/olinotat.h"
#include "platform/testing/test_files.h"

namespace pfhdurch_test {

using testing_files::Written;

// Starts from the defaults of Init_Pfahl; each test then sets the fields its case depends on.
PfahlDaten Pile(int kind) {
  PfahlDaten p{};
  Init_Pfahl(1, &p);
  p.pile_kind = kind;
  return p;
}

bool Has(const std::string& bytes, const std::string& text) { return bytes.find(text) != std::string::npos; }

// 1.13 · 0.35 = 0.39549999… in binary: printed 0.395 (not 0.396);
// A_b = π/4 · 0.3955² = 0.12285 m²; U_s = 4 · 0.35 = 1.40 m.
TEST(PfahlDurchmesser, SquareDrivenPile) {
  PfahlDaten p = Pile(kRammpfahl);
  p.section_shape = 1;
  p.shaft_diameter = 0.35;
  double d = 0, ab = 0, us = 0;
  const std::string out = Written([&](FILE* f) {
    d = Get_Pfahl_Schaftdurchmesser(f, 1, &p);
    ab = Get_Pfahlfussflaeche(f, 1, &p);
    us = Get_Schaftumfang(f, &p);
  });
  EXPECT_NEAR(d, 0.3955, 1e-12);
  EXPECT_NEAR(ab, 0.7853981633974483 * 0.3955 * 0.3955, 1e-12);
  // Ties the result to the rounded hand value: 0.12285 differs from 0.1229 by 4.8e-5, just inside
  // the tolerance.
  EXPECT_NEAR(ab, 0.1229, 5e-5);
  EXPECT_DOUBLE_EQ(us, 1.4);
  EXPECT_TRUE(Has(out, "D╬\\eq╬r = 1.13╬/.╬r0.350 = 0.395 m")) << out;
  EXPECT_TRUE(Has(out, "A╬\\b╬r = 0.123 m╬/2╬r")) << out;
  EXPECT_TRUE(Has(out, "Schaftumfang U╬\\s╬r = 1.40 m╬r")) << out;
  EXPECT_STREQ(Pfahl_Schaft_Symbol(), "D╬\\eq╬r");
  // The base symbol was set by the area call, which goes through the base diameter even though it
  // prints no line for it.
  EXPECT_STREQ(Pfahl_Fuss_Symbol(), "D╬\\eq╬r");
}

TEST(PfahlDurchmesser, EnlargedBaseOfABoredPile) {
  PfahlDaten p = Pile(kBohrpfahl);
  p.shaft_diameter = 0.88;
  p.base_diameter = 1.4;
  p.enlarged_base = 1;
  struct Case {
    const char* name;
    int flag;
    const char* shaft;
    const char* base;
  } cases[] = {{"characteristic", 1, "D╬\\s╬r", "D╬\\b╬r"}, {"DIN 1054:1976", 0, "D", "D╬\\F╬r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Oli_Clear_Notation();
    // No file is passed, yet the symbol must be chosen, since callers put it into their own
    // formulas.
    EXPECT_EQ(Get_Pfahl_Schaftdurchmesser(nullptr, c.flag, &p), 0.88);
    EXPECT_STREQ(Pfahl_Schaft_Symbol(), c.shaft);
    double base = 0;
    Written([&](FILE* f) { base = Get_Pfahl_Durchmesser(f, c.flag, &p); });
    EXPECT_EQ(base, 1.4);
    EXPECT_STREQ(Pfahl_Fuss_Symbol(), c.base);
    EXPECT_EQ(Oli_Notation_Count(), 1);  // only the base diameter
    // 1.96 is 1.4², so the area must come from the enlarged base and not from the 0.88 m shaft.
    EXPECT_NEAR(Get_Pfahlfussflaeche(nullptr, c.flag, &p), 0.7853981633974483 * 1.96, 1e-12);
  }
  // Without a file nothing is noted.
  Oli_Clear_Notation();
  Get_Pfahl_Durchmesser(nullptr, 1, &p);
  EXPECT_EQ(Oli_Notation_Count(), 0);
}

// With 0.5 m the round cases give π · 0.5 = 1.571 m and the square one 4 · 0.5 = 2.0 m, so a wrong
// branch shows clearly.
TEST(PfahlDurchmesser, Perimeters) {
  struct Case {
    const char* name;
    int kind;
    int shape;
    double expected;
  } cases[] = {
      {"micro pile, square flag ignored", kMikropfahl, 1, M_PI * 0.5},
      {"bored pile, square flag ignored", kBohrpfahl, 1, M_PI * 0.5},
      {"driven round", kRammpfahl, 0, M_PI * 0.5},
      {"driven square", kRammpfahl, 1, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PfahlDaten p = Pile(c.kind);
    p.section_shape = c.shape;
    p.shaft_diameter = 0.5;
    EXPECT_NEAR(Get_Schaftumfang(nullptr, &p), c.expected, 1e-12);
  }
  // Kind 5 matches no case of the switch, so the diameter is 0 and the area follows as 0.
  PfahlDaten unknown = Pile(5);
  EXPECT_EQ(Get_Pfahl_Schaftdurchmesser(nullptr, 1, &unknown), 0.0);
  EXPECT_EQ(Get_Pfahlfussflaeche(nullptr, 1, &unknown), 0.0);
}

TEST(PfahlDurchmesser, FootLayer) {
  BodenProfil soil{};
  BodenSchicht layers[2]{};
  layers[0].Schichtdicke = 3.0;
  layers[1].Schichtdicke = 5.0;
  // The layers start at 1.0, which puts their bottoms at 4.0 and 9.0.
  soil.z0 = 1.0;
  soil.Anzahl = 2;
  soil.Schichten = layers;
  struct Case {
    const char* name;
    double foot;
    int layer;
  } cases[] = {
      {"inside the first", 3.99, 0},
      {"on the first bottom: the layer below", 4.0, 1},
      {"within 1e-5 of the bottom", 4.000004, 1},
      {"below all layers", 20.0, 1},
  };
  PfahlDaten p = Pile(kBohrpfahl);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.foot[2] = c.foot;
    EXPECT_EQ(Get_Fussschicht_Index(&soil, &p), c.layer);
  }
  soil.Anzahl = 0;
  EXPECT_EQ(Get_Fussschicht_Index(&soil, &p), -1);
}

// Starts with a null pointer, so the function allocates the array; it is copied and then freed
// here, as the caller owns it. Needs at least one point, because for none the pointer would stay
// null.
std::vector<int> Marks(const std::vector<double>& x, const std::vector<double>& y, double d_min) {
  int* marks = nullptr;
  Mark_Kurvenpunkte(static_cast<int>(x.size()), x.data(), y.data(), d_min, &marks);
  std::vector<int> out(marks, marks + x.size());
  std::free(marks);
  return out;
}

TEST(PfahlDurchmesser, LabelledCurvePoints) {
  const std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7};
  // On a straight line the slope stays 2, so no inner point has a change above the threshold and
  // the ends alone remain.
  EXPECT_EQ(Marks(x, {0, 2, 4, 6, 8, 10, 12, 14}, 0.1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Marks(x, {3, 3, 3, 3, 3, 3, 3, 3}, 0.1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 1}));
  // Six sharp bends: five marks, the ends among them.
  const std::vector<int> zigzag = Marks(x, {0, 5, 0, 5, 0, 5, 0, 5}, 0.1);
  int count = 0;
  for (int m : zigzag) count += m;
  EXPECT_EQ(count, 5);
  EXPECT_EQ(zigzag.front(), 1);
  EXPECT_EQ(zigzag.back(), 1);
  // A larger distance clears the neighbours of the ends.
  EXPECT_EQ(Marks(x, {0, 5, 0, 5, 0, 5, 0, 5}, 1.5)[1], 0);
  // A vertical step has the slope ±1e100 and a repeated point the slope 0:
  // nothing is divided by zero. Of two corners at one x the first is kept.
  EXPECT_EQ(Marks({0, 1, 1, 2}, {0, 1, 3, 4}, 0.1), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(Marks({0, 1, 1, 2}, {0, 1, 1, 2}, 0.1), (std::vector<int>{1, 1, 0, 1}));
  // A curve shorter than the distance keeps its first point only.
  EXPECT_EQ(Marks({0, 1, 1, 2}, {0, 1, 1, 2}, 2.5), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Marks({2}, {1}, 0.1), (std::vector<int>{1}));
}

TEST(PfahlDurchmesser, SmallOperations) {
  EXPECT_EQ(Get_Pfahl_Nullwert(), 0.0);
  EXPECT_EQ(Get_Ausnutzung(2.0), 0.5);
  // 0.004 rounds to 0.00 and takes the early return; the next case passes that test and is limited
  // by the cap instead.
  EXPECT_EQ(Get_Ausnutzung(0.004), 99.9);
  EXPECT_EQ(Get_Ausnutzung(0.005), 99.9);  // rounds to 0.01: 1/x is 200
  EXPECT_EQ(Get_Ausnutzung(-3.0), 99.9);
  PfhParam q{};
  PfahlDaten p = Pile(kBohrpfahl);
  q.external_stability = 0;
  p.negative_skin_friction = 0;
  EXPECT_FALSE(Use_Axial_Widerstand(&q, &p));
  p.negative_skin_friction = 1;
  EXPECT_TRUE(Use_Axial_Widerstand(&q, &p));
}

}  // namespace
