#include "platform/infotext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/propsheet.h"

namespace infotext_test {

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

}  // namespace
