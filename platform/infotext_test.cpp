#include "platform/infotext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/propsheet.h"

namespace infotext_test {

// Every pixel of a list at x, y of w by h, with a margin of 2.
std::vector<int> List_Pixels(int x, int y, int w, int h) {
  std::vector<int> px;
  for (int yy = y - 2; yy < y + h + 2; ++yy)
    for (int xx = x - 2; xx < x + w + 2; ++xx) px.push_back(Vuk_Screen_Pixel(xx, yy));
  return px;
}

// The screen's texts in their order, each with its place and colour.
std::vector<std::string> Screen_Text_Places() {
  std::vector<std::string> out;
  for (const Screen_Text& t : Screen_Texts())
    out.push_back(t.text + "@" + std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.rgb));
  return out;
}

std::vector<std::string> Rows(InfoText* info) {
  std::vector<std::string> out;
  for (int i = 0; i < nInfoTextRows(info); ++i) out.push_back(getInfoText(info, i, nullptr));
  return out;
}

// The texts drawn inside the rectangle, top to bottom.
std::vector<std::string> Drawn(int x1, int y1, int x2, int y2) {
  std::vector<std::string> out;
  for (const Screen_Text& t : Screen_Texts())
    if (t.x >= x1 && t.x <= x2 && t.y >= y1 && t.y <= y2) out.push_back(t.text);
  return out;
}

TEST(InfoText, ReplacingTheLastRowKeepsTheCount) {
  InfoText* info = newEmptyInfoText();
  for (const char* r : {"Lastfall 1", "Lastfall 2", "Lastfall 3"}) addInfoTextRow(info, r, 1);
  EXPECT_EQ(setInfoTextRow(info, 2, "Lastfall 3 fertig", 2), 3);
  int style = -1;
  EXPECT_STREQ(getInfoText(info, 2, &style), "Lastfall 3 fertig");
  EXPECT_EQ(style, 2);
  EXPECT_EQ(setInfoTextRow(info, 3, "neu", 0), 4) << "the row after the last appends";
  EXPECT_EQ(setInfoTextRow(info, 6, "zu weit", 0), -1);
  EXPECT_EQ(setInfoTextRow(info, -1, "davor", 0), -1);
  EXPECT_EQ(truncateInfoTextRows(info, 1), 1);
  EXPECT_EQ(Rows(info), std::vector<std::string>{"Lastfall 1"});
  EXPECT_EQ(getInfoText(info, 1, nullptr), nullptr);
  EXPECT_EQ(addInfoText(info, "a\nb", 0), 3);
  EXPECT_EQ(appendInfoText(info, " und c"), 3);
  EXPECT_EQ(Rows(info), (std::vector<std::string>{"Lastfall 1", "a", "b und c"}));
  EXPECT_EQ(assignInfoText(info, "", 0), 0);
  deleteInfoText(info);
  EXPECT_EQ(nInfoTextRows(info), 0) << "a deleted list is unknown";
}

// The calculation window's summary pads its labels with blanks to a column:
// in the proportional font the values still stand one under the other.
TEST(InfoText, ColumnsPaddedWithBlanksStayAligned) {
  Define_Prop_Sheet(50, 50, 650, 250, 1, 1, "Berechnung", 4, 1);
  InfoText* info = newEmptyInfoText();
  const InfoTextStyle styles[] = {{{0, -1, 0, 0, 1, 2}}};
  ASSERT_EQ(activateInfoTextEx(info, 60, 80, 500, 4 + 3 * 14, 10000, 0xd00, styles, 1), 1);
  addInfoTextRow(info, "    Axiale Tragfähigkeit       u =  0.55  ******....", 0);
  addInfoTextRow(info, "    Erdwiderlager              u =  0.62  ******....", 0);
  addInfoTextRow(info, "    Pfahlkopfverschiebung      u =  0.24  **........", 0);
  std::vector<int> values;
  for (const Screen_Text& t : Screen_Texts())
    if (t.text.rfind("u =", 0) == 0) values.push_back(t.x);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], values[1]);
  EXPECT_EQ(values[1], values[2]);
  const Screen_Text* label = Find_Screen_Text("Axiale Tragfähigkeit");
  ASSERT_NE(label, nullptr);
  EXPECT_GT(values[0], label->right) << "the value right of the longest label";
  deactivateInfoText(info);
  Undefine_Prop_Sheet();
  deleteInfoText(info);
}

TEST(InfoText, AnActiveListDrawsItsRowsInOrderAndFollowsTheLastRow) {
  Define_Prop_Sheet(50, 50, 450, 250, 1, 1, "Berechnung", 4, 1);
  InfoText* info = newEmptyInfoText();
  const InfoTextStyle styles[] = {{{0, GREEN_CI, 0, 0, 1, 2}},
                                  {{2, -1, 0, 0, 1, 2}},
                                  {{2, RED_CI, 0, 0, 1, 2}}};
  ASSERT_EQ(activateInfoTextEx(info, 60, 80, 300, 4 + 3 * 14, 10000, 0xd00, styles, 3), 1);
  addInfoTextRow(info, "Vorbereitung", 0);
  addInfoTextRow(info, "Lastfall 1", 1);
  addInfoTextRow(info, "Fehler im System", 2);
  EXPECT_EQ(Drawn(60, 80, 360, 130),
            (std::vector<std::string>{"Vorbereitung", "Lastfall 1", "Fehler im System"}));
  EXPECT_EQ(Find_Screen_Text("Fehler im System")->rgb, Vuk_Colour_Rgb(RED_CI));
  EXPECT_EQ(Find_Screen_Text("Vorbereitung")->rgb, Vuk_Colour_Rgb(GREEN_CI));

  beginInfoTextAutoScroll(info);
  addInfoTextRow(info, "Lastfall 2", 1);
  EXPECT_EQ(Drawn(60, 80, 360, 130),
            (std::vector<std::string>{"Lastfall 1", "Fehler im System", "Lastfall 2"}))
      << "three rows fit: the first scrolled out";
  changeActivityInfoText(info, 0);
  addInfoTextRow(info, "verborgen", 1);
  EXPECT_EQ(Find_Screen_Text("verborgen"), nullptr) << "an inactive list draws nothing";
  deactivateInfoText(info);
  Undefine_Prop_Sheet();
  deleteInfoText(info);
}

// Replacing a shown row paints only its band; the screen (every pixel of the
// list, the screen's texts and their order) is then what a whole paint
// gives. Rows with descenders and accents stand around the replaced ones,
// which grow, shrink and change colour; a row scrolled out of sight, a
// list drawn over in between and the last row are replaced as well.
TEST(InfoText, AReplacedRowLeavesTheScreenAsAWholePaint) {
  Define_Prop_Sheet(50, 50, 450, 250, 1, 1, "Berechnung", 4, 1);
  InfoText* info = newEmptyInfoText();
  const InfoTextStyle styles[] = {{{0, GREEN_CI, 0, 0, 1, 2}}, {{2, -1, 0, 0, 1, 2}}, {{2, RED_CI, 0, 0, 10, 2}}};
  const int x = 60, y = 80, w = 300, h = 4 + 6 * 14;
  ASSERT_EQ(activateInfoTextEx(info, x, y, w, h, 10000, 0xd00, styles, 3), 1);
  beginInfoTextAutoScroll(info);
  for (const char* r : {"Übergänge (gyp)", "Nachweispunkt 1 von 500", "Äquivalente Pfähle", "jg qy pÄÖÜ",
                        "Nachweis 1: Lastkollektiv 2", "Bügel gÿ", "Lastfall 7 (ÄÖÜ) gypq", "letzte Zeile"})
    addInfoTextRow(info, r, 1);
  auto screen = [&] { return List_Pixels(x, y, w, h); };
  struct Step {
    int row;
    const char* text;
    int style;
  };
  const Step steps[] = {{3, "Nachweispunkt 2 von 500", 1}, {3, "Ä", 2},   {3, "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj", 0},
                        {2, "", 1},                         {7, "gÄ", 2}, {0, "nicht zu sehen", 1},
                        {4, "Übergänge (gyp)", 1}};
  int n = 0, banded = 0;
  for (const Step& st : steps) {
    if (++n == 5) {  // drawn over in between: the next replacement paints all
      pxFgc(BLUE_CI);
      pxRect(x + 10, y + 10, x + 40, y + 40);
    }
    setInfoTextRow(info, st.row, st.text, st.style);
    for (auto c = Px_Calls().rbegin(); c != Px_Calls().rend(); ++c)
      if (c->op == "pxRect") {
        if (c->args[3] - c->args[1] < h - 1) ++banded;
        break;
      }
    const std::vector<int> after = screen();
    const std::vector<std::string> listed = Screen_Text_Places();
    redrawInfoText(info);
    EXPECT_EQ(after, screen()) << "row " << st.row << " \"" << st.text << "\"";
    EXPECT_EQ(listed, Screen_Text_Places()) << "row " << st.row << " \"" << st.text << "\"";
  }
  EXPECT_EQ(banded, 5) << "all but the row out of sight and the one after the drawing over";
  Undefine_Prop_Sheet();
  deleteInfoText(info);
}

// Appending a row paints at most the new row's band, and nothing once the
// rows shown are full and the list does not scroll (a run writes thousands
// of warnings into the message list); a list that scrolls is painted
// whole. After every append the screen (every pixel of the list, the
// screen's texts and their order) is what a whole paint gives.
TEST(InfoText, AnAppendedRowLeavesTheScreenAsAWholePaint) {
  Define_Prop_Sheet(50, 50, 450, 250, 1, 1, "Berechnung", 4, 1);
  const InfoTextStyle styles[] = {{{0, GREEN_CI, 0, 0, 1, 2}}, {{2, -1, 0, 0, 1, 2}}, {{2, RED_CI, 0, 0, 10, 2}}};
  const int x = 60, y = 80, w = 300, h = 4 + 4 * 14;
  const char* rows[] = {"Übergänge (gyp)", "NW 2, LK 3/1: Dehnungszustand", "jg qy pÄÖÜ", "Bügel gÿ",
                        "Lastfall 7 (ÄÖÜ) gypq", "NW 2, LK 3/2: Dehnungszustand", "letzte Zeile"};
  auto screen = [&] { return List_Pixels(x, y, w, h); };
  for (const bool scrolls : {false, true}) {
    InfoText* info = newEmptyInfoText();
    ASSERT_EQ(activateInfoTextEx(info, x, y, w, h, 10000, 0xd00, styles, 3), 1);
    if (scrolls) beginInfoTextAutoScroll(info);
    int n = 0;
    for (const char* r : rows) {
      Clear_Px_Calls();
      EXPECT_EQ(addInfoTextRow(info, r, n % 3), n + 1);
      const std::vector<Px_Call> painted = Px_Calls_Named("pxText");
      if (n < 4 || scrolls) {
        ASSERT_FALSE(painted.empty()) << r;
        EXPECT_EQ(painted.back().text.substr(0, 4), std::string(r).substr(0, 4)) << "the new row is drawn last";
      } else {
        EXPECT_TRUE(painted.empty()) << "row " << n << " lies below the rows shown";
      }
      if (n == 3 && !scrolls) EXPECT_LT(painted.size(), 4u) << "only the new row's band";
      ++n;
      const std::vector<int> after = screen();
      const std::vector<std::string> listed = Screen_Text_Places();
      redrawInfoText(info);
      EXPECT_EQ(after, screen()) << (scrolls ? "scrolling, " : "") << "row " << r;
      EXPECT_EQ(listed, Screen_Text_Places()) << (scrolls ? "scrolling, " : "") << "row " << r;
    }
    deleteInfoText(info);
  }
  Undefine_Prop_Sheet();
}

}  // namespace
