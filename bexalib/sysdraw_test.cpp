#include "bexalib/sysdraw.h"

#include <gtest/gtest.h>

#include <string>

#include "bexalib/nsearch.h"
#include "bexalib/testing/test_view.h"
#include "platform/canvas.h"
#include "tarvextr/actions/loadcase.h"

namespace sysdraw_test {

using test_view::View_Fixture;

TEST(SystemPaneLayout, MarginsOriginAndWidthFollowThePane) {
  struct Case {
    int orientation, caption_word, mode;
    int caption_margin, first_margin, origin, width, rotation;
  } cases[] = {
      {0x1000, 0x2000, 0, 30, 4, 10 + 36, 440 - 72, 0},
      {0x10000, 0x2000, 0, 38, 20, 10 + 44, 440 - 80, 0},
      {0x1000, 0x20000, 0, 46, 4, 10 + 52, 440 - 88, 0},
      // Modes 1 and 3 measure the axis along the pane's height (400).
      {0x1000, 0x2000, 1, 30, 4, 10 + 36, 400 - 72, 0x100},
      {0x1000, 0x2000, 2, 30, 4, 10 + 36, 440 - 72, 0x1200},
      {0x10000, 0x2000, 3, 38, 20, 10 + 44, 400 - 80, 0x1400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + (c.orientation >> 12));
    View_Pane pane{{10, 20, 450, 420}, {}, c.orientation, c.caption_word, c.mode, 0, -1};
    Set_View_Pane(pane);
    Layout_System_Pane();
    const Pane_Drawing& d = Get_Pane_Drawing();
    EXPECT_EQ(d.caption_margin, c.caption_margin);
    EXPECT_EQ(d.text_margin[0], c.first_margin);
    EXPECT_EQ(d.origin_x, c.origin);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.rotation_flags, c.rotation);
    EXPECT_EQ(d.quarter_turn, c.mode == 3 && c.orientation == 0x10000 ? 1 : 0);
  }
  pxSetRotation(nullptr);
}

class ResultCaptions : public ::testing::Test, public View_Fixture {};

TEST_F(ResultCaptions, LoadCaseAndExtremeWindows) {
  Lastfall* sum = Add_New_Lastfall(action, 98, 1, 1, "Summe", 0, nullptr, nullptr);
  Lastfall* part = Add_New_Lastfall(action, 99, 5, 5, nullptr, 0, nullptr, nullptr);
  Einwirkung* imperfections =
      Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 2, 2, "Imp", 0, nullptr);
  imperfections->flags |= kEinwirkungFlagImperfektion;
  Lastfall* imperfection = Add_New_Lastfall(imperfections, 1, 50003, 50003, "Y", 0, nullptr, nullptr);
  char text[200];
  struct Case {
    const Lastfall* load_case;
    const char* expected;
  } cases[] = {
      {sum, "EINWIRKUNG 1: Lastfall der ständigen Lasten"},
      {part, "EINWIRKUNG 1: Lastfall 5 ()"},
      {imperfection, "Imperfektion 3: Y"},
      {load_case, "EINWIRKUNG 1: Lastfall 7: g"},
  };
  for (const Case& c : cases) {
    Loadcase_Window_Caption(c.load_case, text, sizeof text);
    EXPECT_STREQ(text, c.expected);  // both code page 850
  }
  Extreme_Window_Caption(imperfections, text, sizeof text);
  EXPECT_STREQ(text, "IMPERFEKTIONEN");
  Extreme_Window_Caption(action, text, sizeof text);
  EXPECT_STREQ(text, "EINWIRKUNG 1: G");
}

class DormantDrawing : public ::testing::Test, public View_Fixture {};

TEST_F(DormantDrawing, TwoRecordChainDrawsOneSpanAndTwoSupportsPerBand) {
  chain.Build({4.0, 0.0});
  Reset_Pick_Tree(0, 0, 1000, 1000);
  Register_Pick_Handlers();
  Draw_System_Pane(10, 20, 450, 420);
  for (int v : {0, 1}) {
    SCOPED_TRACE(v);
    Abschnitt* first = Section_Variant_Chain(v);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    EXPECT_NE(first->section_pick, nullptr);
    EXPECT_EQ(first->next->section_pick, nullptr);
    EXPECT_NE(first->support_pick, nullptr);
    EXPECT_NE(first->next->support_pick, nullptr);
  }
  EXPECT_EQ(test_view::g_support_symbols, 2 * 2);
  // Both captions and the chain's length.
  EXPECT_NE(Find_Screen_Text("SYSTEM"), nullptr);
  EXPECT_NE(Find_Screen_Text("4.00"), nullptr);
  // A click on the drawn span reaches the section's handler.
  Abschnitt* first = Section_Variant_Chain(0);
  const int x = (first->screen_x1 + first->screen_x2) / 2, y = first->screen_y;
  EXPECT_EQ(Pick_At_Point(x, y, 0), 1);
}

TEST_F(DormantDrawing, NarrowSpansHaveNoLengthAndLettersGoOnPastZ) {
  std::initializer_list<double> lengths = {4.0, 0.05, 0.0};
  chain.Build(lengths);
  Clear_Px_Calls();
  Draw_Chain_Axis(200, 0, 2 | 0x20);
  EXPECT_NE(Find_Screen_Text("4.00"), nullptr);
  EXPECT_EQ(Find_Screen_Text("0.05"), nullptr) << "the span is narrower than twice its label";
  EXPECT_NE(Find_Screen_Text("C"), nullptr);
  Free_All_Abschnitte();
  // Record 27's letter is "AA", not the character after "Z".
  for (int i = 0; i < 27; ++i) New_Abschnitt(Last_Abschnitt())->length = 0.1;
  Update_Abschnitt_Positions();
  Draw_Chain_Axis(300, 0, 0x20);
  EXPECT_NE(Find_Screen_Text("AA"), nullptr);
  EXPECT_EQ(Find_Screen_Text("["), nullptr);
}

}  // namespace sysdraw_test
