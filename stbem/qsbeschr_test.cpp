#include "stbem/qsbeschr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qsbeschr_test {

std::string Text(const SectionHeader& h, const std::vector<float>& row, const Stb_Ersatzquerschnitt* e = nullptr) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  Write_Querschnittsbeschreibung(f, "  ", &h, row.data(), e);
  std::fclose(f);
  std::string s(buffer, length);
  std::free(buffer);
  return s;
}

std::vector<float> Row(std::initializer_list<std::pair<int, float>> values) {
  std::vector<float> row(230, 0.0f);
  for (const auto& [i, v] : values) row[i] = v;
  return row;
}

TEST(Querschnittsbeschreibung, ShapesAxisDistancesAndRatio) {
  struct Case {
    const char* name;
    SectionHeader header;
    std::vector<float> row;
    std::string text;
  } cases[] = {
      {"ring without an inner radius is a circle", {3, 6, 4}, Row({{0, 30}, {7, 6}, {15, 0.1f}}),
       "   Kreis:  r = 30.0 cm\n   Achsabstände:  außen = 6.0 cm  (innen = 0.0 cm)\n"},
      {"ring, outer bars only", {3, 0, 4}, Row({{0, 40}, {1, 20}, {7, 5}, {15, 1.1f}, {105, 4.5f}}),
       "   Kreisring:  r╬\\außen╬r = 40.0 cm,  r╬\\innen╬r = 20.0 cm\n   Achsabstand:  außen = 5.0 cm\n"
       "   Maximaler (rechnerischer) Bewehrungsgrad:  max ╦ = 4.5 %\n"},
      {"circle with arrangement 3: no axis distances", {3, 6, 4}, Row({{0, 30}, {7, 6}, {15, 3.1f}}),
       "   Kreis:  r = 30.0 cm\n"},
      {"column rectangle", {3, 0, 1}, Row({{0, 30}, {1, 50}, {7, 4}, {9, 5}}),
       "   Rechteck:  b = 30.0 cm,  h = 50.0 cm\n   Achsabstände:  oben = 4.0 cm,  unten = 5.0 cm\n"},
      {"web wider than the flange", {3, 2, 2}, Row({{0, 30}, {1, 60}, {2, 40}, {3, 15}}),
       "   Plattenbalken (Überzug):  b╬\\Steg╬r = 40.0 cm,  h╬\\gesamt╬r = 60.0 cm,  b╬\\Platte╬r = 30.0 cm,  "
       "h╬\\Platte╬r = 15.0 cm\n   Achsabstände:  oben = 0.0 cm,  unten = 0.0 cm,  links = 0.0 cm,  rechts = 0.0 cm\n"},
      {"general section", {3, 6, -1}, Row({}), "   Allgemeiner Querschnitt\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.header, c.row), c.text) << c.name;
}

TEST(Querschnittsbeschreibung, GeneralPileSectionGivesItsSubstituteRectangle) {
  const Stb_Ersatzquerschnitt e{53.2, 53.2, 0.0, {6, 6, 5, 5}};
  EXPECT_EQ(Text({3, 6, 5}, Row({{105, 9.0f}}), &e),
            "   Ersatzquerschnitt für den Schubnachweis (Rechteck):  b = 53.2 cm,  h = 53.2 cm\n"
            "   Achsabstände (ggf. Ersatz):  oben = 6.0 cm,  unten = 6.0 cm,  links = 5.0 cm,  rechts = 5.0 cm\n");
  EXPECT_EQ(Text({3, 2, 5}, Row({}), &e), "   ") << "other members: nothing but the indent";
}

}  // namespace qsbeschr_test
