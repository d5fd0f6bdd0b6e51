/*
 * Checks the text conversions, the file name rules and the line hit test against fixed expected
 * values. Accented characters are written as byte escapes, so the results do not depend on the
 * encoding of the source. The file name test also reads the recorded message boxes, and the hit
 * test changes the shared tolerance partway through.
 */
#include "vuklib/textconv.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vukmsg.h"

namespace textconv_test {

TEST(TextConv, CodePagesAndHtml) {
  EXPECT_STREQ(Dos850_To_Html("Ma\xE1"), "Ma&szlig;");
  EXPECT_STREQ(Dos850_To_Html("\x8E\x99\x9A\x84\x94\x81x"), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;x");
  // The literals are split because "e" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_STREQ(Ansi_To_Dos850("Stra\xDF" "e \xC4"), "Stra\xE1" "e \x8E");
  EXPECT_STREQ(Dos850_To_Ansi("Stra\xE1" "e \x8E"), "Stra\xDF" "e \xC4");
  const std::string long_text(300, '\xFC');
  const std::string converted = Ansi_To_Dos850((long_text + long_text).c_str());
  EXPECT_EQ(converted, std::string(511, '\x81')) << "600 characters give their first 511";
  // Entities stop once the output has passed 503 characters.
  const std::string html = Dos850_To_Html(std::string(200, '\xE1').c_str());
  // After 71 entities the output has 497 characters, so one more is started and ends at 504.
  EXPECT_EQ(html.size(), 504u) << "72 entities of 7 characters";
  EXPECT_STREQ(Replace_Apostrophes("it's"), "it\xB4s");
  char text[] = "a b?c";
  EXPECT_EQ(Blanks_To_Question_Marks(text), 5);
  EXPECT_STREQ(text, "a?b?c");
  Question_Marks_To_Blanks(text);
  EXPECT_STREQ(text, "a b c");
}

TEST(TextConv, FileNames) {
  struct Case {
    const char* name;
    int ok;
  } cases[] = {{"a.b", 1}, {"", 1}, {".", 0}, {"..", 0}, {"a?b", 0}, {"a|b", 0}, {"c:x", 0}, {"...", 1}};
  for (const Case& c : cases) EXPECT_EQ(Check_File_Name(c.name, 0), c.ok) << c.name;
  // Must come before the calls with 1, since the boxes are counted from here on.
  EXPECT_TRUE(Shown_Message_Boxes().empty()) << "no box with 0";
  EXPECT_EQ(Check_File_Name("a<b", 1), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines[0], "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!");
  EXPECT_EQ(Check_File_Name("..", 1), 0);
  EXPECT_EQ(Shown_Message_Boxes()[1].lines[0], "Eine Datei darf weder '.' noch '..' heißen!");
}

TEST(TextConv, PointNearSegment) {
  // The cases below are worked out for a tolerance of 3.
  EXPECT_EQ(Get_Line_Pick_Tolerance(), 3);
  struct Case {
    int x1, y1, x2, y2, px, py;
    int hit;
  } cases[] = {
      {0, 0, 10, 0, 5, 3, 1},    // 3 from the line
      {0, 0, 10, 0, 5, 4, 0},    // outside the widened box
      {0, 0, 10, 0, 12, 0, 1},   // beyond the end but inside the box, on the line
      {0, 0, 10, 0, 14, 0, 0},   // outside the box
      {0, 0, 10, 10, 0, 4, 1},   // 4 / sqrt(2) = 2.83 from the diagonal
      {0, 0, 10, 10, 0, 5, 0},   // 3.54
      {5, 5, 5, 5, 5, 5, 0},     // no length: never
  };
  for (const Case& c : cases)
    EXPECT_EQ(Point_Near_Segment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.hit) << c.px << "," << c.py;
  // With tolerance 0 a point on the line still hits, but one pixel beside it does not.
  Set_Line_Pick_Tolerance(0);
  EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, 5, 0), 1);
  EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, 5, 1), 0);
}

}  // namespace textconv_test
