/*
 * Compares the whole text written for a section with the expected text, character by character, so
 * blanks, line ends and omitted lines count as well. Text runs the writer on a memory stream and
 * Row builds the value row from index and value pairs. The cases cover the shapes, the
 * arrangements of a circle, the substitute rectangle of a pile and the old material modes. Many
 * rows hold values that must not be printed, which proves that a branch was skipped.
 */
#include "stbem/qsbeschr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qsbeschr_test {

// Returns what the writer produced as a string, with a fixed indent of two blanks; together with
// the writer's own blank each line starts with three.
std::string Text(const SectionHeader& h, const std::vector<float>& row, const Stb_Ersatzquerschnitt* e = nullptr,
                 int mode = 1) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  Write_Querschnittsbeschreibung(f, "  ", &h, row.data(), e, mode);
  // open_memstream brings the buffer pointer and length up to date on a flush or close, so the
  // stream must be closed before they are read. The buffer then belongs to the caller and is
  // released with free.
  std::fclose(f);
  std::string s(buffer, length);
  std::free(buffer);
  return s;
}

std::vector<float> Row(std::initializer_list<std::pair<int, float>> values) {
  // With 230 zeros every index the writer reads exists, the highest being 105, and a case names
  // only the values that matter to it.
  std::vector<float> row(230, 0.0f);
  for (const auto& [i, v] : values) row[i] = v;
  return row;
}

// The arrangement values 0.1, 1.1 and 3.1 show that the fraction is dropped. The same circle or
// rectangle code appears under several member kinds, since the kind decides which axis distances
// are written.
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
  // Distances of 6 and 5 against zeros in the row show that the text takes them from the
  // rectangle. Its thickness of 0 must leave out the t entry, and the ratio of 9.0 in the row must
  // not appear.
  const Stb_Ersatzquerschnitt e{53.2, 53.2, 0.0, {6, 6, 5, 5}};
  EXPECT_EQ(Text({3, 6, 5}, Row({{105, 9.0f}}), &e),
            "   Ersatzquerschnitt für den Schubnachweis (Rechteck):  b = 53.2 cm,  h = 53.2 cm\n"
            "   Achsabstände (ggf. Ersatz):  oben = 6.0 cm,  unten = 6.0 cm,  links = 5.0 cm,  rechts = 5.0 cm\n");
  // Member kind 2 with shape 5 stops after the opening blank and indent, without a newline, even
  // though a rectangle is passed.
  EXPECT_EQ(Text({3, 2, 5}, Row({}), &e), "   ") << "other members: nothing but the indent";
}

// Modes 0 and 2 open with the DIN 1045 (1988) material line and treat every
// member as kind 0; mode 0 writes the subscripted axis distances and the
// angles of inclined layers and edges (atan 1 = 45°, atan 0.5 = 26.565°).
TEST(Querschnittsbeschreibung, OldMaterialLineAndAngleModes) {
  const std::string b25 = "   Material:  Stahlbeton B25 BSt 420,  ╗╬\\R╬r = 17.5 MN/m╬/2╬r,  ╗╬\\S╬r = 420 MN/m╬/2╬r\n";
  const std::string rect = "   Rechteck:  b = 30.0 cm,  h = 50.0 cm\n";
  const std::string hs = "   Achsabstände:  h╬\\so╬r = 4.0 cm,  h╬\\su╬r = 5.0 cm\n";
  // The second angle is atan 0.5, about 26.565, which two decimals turn into 26.57.
  const std::string lagen = "   Winkel der Bewehrungslagen:  ┌╬\\o╬r = 45.00°,  ┌╬\\u╬r = 26.57°\n";
  const std::string rand = "   Winkel des Betonrandes:  ╩╬\\o╬r = 45.00°,  ╩╬\\u╬r = 0.00°\n";
  // Starts from one common rectangle and overwrites single values. The ratio at 105 and the side
  // distances at 11 and 13 are set on purpose: neither may show up in modes 0 and 2. Index 1 holds
  // 50, so the circle cases set it back to 0; otherwise they would be printed as a ring.
  auto row = [](std::initializer_list<std::pair<int, float>> more) {
    std::vector<float> r = Row({{0, 30}, {1, 50}, {7, 4}, {9, 5}, {11, 3}, {13, 3}, {25, 1}, {26, 1}, {105, 4.5f}});
    for (const auto& [i, v] : more) r[i] = v;
    return r;
  };
  struct Case {
    const char* name;
    SectionHeader header;
    std::vector<float> row;
    int mode;
    std::string text;
  } cases[] = {
      {"mode 0, no inclined layer or edge", {3, 6, 1}, row({}), 0, b25 + rect + hs},
      {"mode 0, equal layer and edge angles", {3, 6, 1}, row({{50, 1}, {51, 0.5f}, {52, 1}, {53, 0.5f}}), 0,
       b25 + rect + hs + lagen},
      {"mode 0, edge angles differ", {3, 6, 1}, row({{50, 1}, {51, 0.5f}, {52, 1}}), 0, b25 + rect + hs + lagen + rand},
      {"mode 0, edge angles alone", {3, 6, 1}, row({{52, 1}}), 0, b25 + rect + hs + rand},
      {"mode 0, circle", {3, 6, 4}, row({{1, 0}, {15, 1}}), 0,
       b25 + "   Kreis:  r = 30.0 cm\n   Achsabstände:  h╬\\sa╬r = 4.0 cm  (h╬\\si╬r = 5.0 cm)\n"},
      {"mode 2, member kind 0: top and bottom only, no ratio", {3, 2, 1}, row({{50, 1}}), 2,
       b25 + rect + "   Achsabstände:  oben = 4.0 cm,  unten = 5.0 cm\n"},
      {"mode 2, circle by its arrangement", {3, 6, 4}, row({{1, 0}, {15, 1}}), 2,
       b25 + "   Kreis:  r = 30.0 cm\n   Achsabstand:  außen = 4.0 cm\n"},
      {"mode 2, general pile section ends after the indent", {3, 6, 5}, row({}), 2, b25 + "   "},
      {"first grades", {3, 6, -1}, row({{25, 0}, {26, 0}}), 2,
       "   Material:  Stahlbeton B15 BSt 220/340,  ╗╬\\R╬r = 10.5 MN/m╬/2╬r,  ╗╬\\S╬r = 220 MN/m╬/2╬r\n"
       "   Allgemeiner Querschnitt\n"},
      {"last grades", {3, 6, -1}, row({{25, 4}, {26, 2}}), 0,
       "   Material:  Stahlbeton B55 BSt 500,  ╗╬\\R╬r = 30.0 MN/m╬/2╬r,  ╗╬\\S╬r = 500 MN/m╬/2╬r\n"
       "   Allgemeiner Querschnitt\n"},
  };
  // Passed to every case although the headers mostly name the pile kind: in modes 0 and 2 it has
  // to be ignored.
  const Stb_Ersatzquerschnitt e{53.2, 53.2, 0.0, {6, 6, 5, 5}};
  // The case name is attached to the comparison, because a mismatch of two long texts would not
  // tell which row it came from.
  for (const Case& c : cases) EXPECT_EQ(Text(c.header, c.row, &e, c.mode), c.text) << c.name;
}

}  // namespace qsbeschr_test
