/*
 * Runs the plate-width check on a real view area and reads the findings back from its item list,
 * then writes the factor table to a temporary file and compares it line by line. The limit cases
 * sit just on and just beyond the tolerances. The beam-program case shows that the widths come
 * from the options record instead of the passed values.
 */
#include "btnfelka2/plattenbreite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace plattenbreite_test {

// Collects the texts in the order of the item list; an area without a record gives an empty
// result.
std::vector<std::string> Texts(int area) {
  std::vector<std::string> out;
  const View_Area* a = View_Area_Record(area);
  for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next)
    if (it->kind == kVaText && it->text) out.push_back(it->text);
  return out;
}

// The record is made after the base fixture is set up and freed before that is torn down.
class PlateWidth : public stbemop_testing::AreaTest {
 protected:
  void SetUp() override {
    AreaTest::SetUp();
    record = New_Stbemop();
  }
  void TearDown() override {
    Delete_Stbemop(record);
    AreaTest::TearDown();
  }
  Stbemop* record = nullptr;
};

TEST_F(PlateWidth, Findings) {
  // The six numbers are thickness, plate width and web width, each at start and end. In the last
  // row 10 is below 30 and 100 is above 90, which gives two lines but result 1.
  struct Row { const char* name; Platten_Werte v; int result, rows; } rows[] = {
      {"no plate width given", {20, 20, 0.0, 0.01, 30, 30}, 0, 0},
      {"equal to the web", {20, 20, 30, 30, 30, 30}, 0, 0},
      {"narrower than the web", {20, 20, 30, 29.99, 30, 30}, 1, 1},
      {"three plate thicknesses beyond", {20, 20, 30, 90.0, 30, 30}, 0, 0},
      {"more than that", {20, 20, 30, 90.1, 30, 30}, 0, 1},
      {"both at both ends", {20, 20, 10, 100, 30, 30}, 1, 2},
  };
  for (const Row& r : rows) {
    // Clearing makes the count of texts belong to this row alone.
    View_Area_Clear(area);
    int y = 40;
    EXPECT_EQ(Check_Plattenbreite(1, record, &r.v, area, &y), r.result) << r.name;
    EXPECT_EQ(y, 40 + 15 * r.rows) << r.name;
    EXPECT_EQ(static_cast<int>(Texts(area).size()), r.rows) << r.name;
  }
  View_Area_Clear(area);
  int y = 0;
  Platten_Werte v{20, 20, 30, 29.99, 30, 30};
  Check_Plattenbreite(1, record, &v, area, &y);
  EXPECT_EQ(Texts(area)[0], "Linie 1: (Stab) effektive Plattenbreite < Stegbreite");
  v = {20, 20, 30, 90.1, 30, 30};
  Check_Plattenbreite(7, record, &v, area, &y);
  // The area was not cleared between the two calls, so the second finding stands at index 1.
  EXPECT_EQ(Texts(area)[1], "Linie 7: (Stab) eff. Plattenbreite > Stegbreite+3*Plattendicke");
  EXPECT_EQ(Check_Plattenbreite(1, nullptr, &v, area, &y), 0);
}

TEST_F(PlateWidth, BeamProgramsTakeTheOptions) {
  stbemop_testing::AppGuard app(105);
  record->plattenbreite_anfang = 50.0;
  record->plattenbreite_zuwachs = -30.0;  // 20 at the end
  Platten_Werte v{20, 20, 60, 60, 40, 30};
  int y = 0;
  // The 60 in the passed values would raise no finding, so result 1 proves that the options were
  // used.
  EXPECT_EQ(Check_Plattenbreite(2, record, &v, area, &y), 1);  // 20 < 30 at the end
  v.w_ende = 20.0;
  EXPECT_EQ(Check_Plattenbreite(2, record, &v, area, &y), 0);
}

TEST(SafetyFactorTable, Lines) {
  const double gc[4] = {1.5, 1.5, 1.5, 1.3};
  const double gs[4] = {1.15, 1.15, 1.15, 1.0};
  FILE* f = std::tmpfile();
  EXPECT_GT(Write_Sicherheitsbeiwerte_Tabelle(f, gc, gs), 0);
  std::rewind(f);
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  std::fclose(f);
  const std::string gamma_c = "\xC0\xCE\\c\xCE" "r";
  const std::string gamma_s = "\xC0\xCE\\s\xCE" "r";
  // An assertion that ends the test, because the lines are indexed below.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "#SHOWTABLE");
  EXPECT_EQ(lines[1], " 1 0 2");
  EXPECT_EQ(lines[2], " Materialsicherheitsbeiwerte für Stahlbetonbauteile");
  EXPECT_EQ(lines[3], " ");
  EXPECT_EQ(lines[4], " \xCE" "HErläuterungen\xCE" "r: " + gamma_c + ": Sicherheitsbeiwert für den Beton;  " +
                          gamma_s + ": Sicherheitsbeiwert für die Bewehrung");
  EXPECT_EQ(lines[5], " 2 0 -1 -1 3 0 0 0 0 0 0 0 1");
  EXPECT_EQ(lines[6], " 20.5 35.5 52.5");
  // Bytes equal characters here, so the umlauts and the ß take one byte each.
  EXPECT_EQ(lines[7].size(), 69u);
  EXPECT_EQ(lines[8].size(), 98u);
  EXPECT_EQ(lines[8].substr(0, 13), "       " + gamma_c);
  EXPECT_EQ(lines[9], "      1.50  1.15       1.50  1.15       1.50  1.15       1.30  1.00  ");
  EXPECT_EQ(lines[10], "#END_OF_TEXT");
}

}  // namespace plattenbreite_test
