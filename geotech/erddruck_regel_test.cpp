/*
 * Runs the wall-friction rule through a table of cases and compares the ratio, both passive limits
 * and a piece of the printed sentence. Regel captures the text by letting the rule print into a
 * temporary file, which it then reads back into a string. A last case passes no file and checks
 * that the values still arrive.
 */
#include "geotech/erddruck_regel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vukstate.h"

namespace erddruck_regel_test {

// What the rule writes into a scratch list, with its results.
struct Ergebnis {
  double ratio = 0, max = 0, gap = 0;
  std::string text;
};

Ergebnis Regel(int positive, int rule, int curved, double factor = 0.0) {
  Ergebnis r;
  std::FILE* f = std::tmpfile();
  r.ratio = Get_Wandreibung_Faktor(f, positive, rule, curved, factor, &r.max, &r.gap);
  // The rule leaves the position at the end of its text; without going back to the start the read
  // loop would meet EOF at once.
  std::rewind(f);
  // c is an int so that EOF stays distinct from every byte value, including those of the umlauts.
  for (int c; (c = std::fgetc(f)) != EOF;) r.text += static_cast<char>(c);
  std::fclose(f);
  return r;
}

TEST(Wandreibung, RulesLimitsAndTexts) {
  Reset_All_State();
  struct Row {
    const char* name;
    int positive, rule, curved;
    double factor, ratio, max, gap;
    const char* text;
  };
  const Row rows[] = {
      {"rough curved", 1, 1, 1, 0, 1.0, 27.5, 2.5,
       "mit einem Wandreibungswinkel ¢ ¾ 27.5°  bzw.  ¢ ¾ ╬r┌'╬\\k╬r-2.5°"},
      {"interlocked plain, negative", 0, 0, 0, 0, 2.0 / 3.0, 99, 0,
       "mit einem Wandreibungswinkel ¢ = -2/3╬/.╬r┌'╬\\k╬r"},
      {"interlocked curved", 1, 0, 1, 0, 1.0, 99, 0, "¢ = ┌'╬\\k╬r"},
      {"less rough", 1, 2, 1, 0, 0.5, 99, 0, "Für eine ╬bweniger raue╬r Wandoberfläche"},
      {"smooth: no sign on zero", 0, 3, 0, 0, 0.0, 99, 0, "mit einem Wandreibungswinkel ¢ = 0."},
      {"rule 7 as rough", 1, 7, 1, 0, 1.0, 27.5, 2.5, "╬braue╬r"},
      {"given factor keeps its sign", 0, 4, 0, 0.75, 0.75, 99, 0, "Wandreibungswinkel ¢ = -0.75╬/.╬r┌'╬\\k╬r"},
      {"given zero factor", 0, 4, 0, 0.0, 0.0, 99, 0, "¢ = -0.00"},
  };
  // In the table max 99 and gap 0 stand for "no limit", so only the curved rough rows expect 27.5
  // and 2.5.
  for (const Row& r : rows) {
    const Ergebnis e = Regel(r.positive, r.rule, r.curved, r.factor);
    EXPECT_DOUBLE_EQ(e.ratio, r.ratio) << r.name;
    EXPECT_EQ(e.max, r.max) << r.name;
    EXPECT_EQ(e.gap, r.gap) << r.name;
    EXPECT_NE(e.text.find(r.text), std::string::npos) << r.name << "\n" << e.text;
  }
  // The given factor writes only its own line.
  EXPECT_EQ(Regel(0, 4, 0, 0.75).text.find("Wandoberfläche"), std::string::npos);
  // Without a list only the values.
  double max = 0;
  EXPECT_DOUBLE_EQ(Get_Wandreibung_Faktor(nullptr, 1, 1, 0, 0, &max, nullptr), 2.0 / 3.0);
  EXPECT_EQ(max, 99.0);
  Reset_All_State();
}

}  // namespace erddruck_regel_test
