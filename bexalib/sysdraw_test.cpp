#include "bexalib/sysdraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/framelink.h"
#include "bexalib/nsearch.h"
#include "bexalib/viewsys.h"
#include "bexalib/testing/test_view.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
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

// The caption of an action in the system drawing ends in "..." where the
// pane is too narrow for it; a wide pane shows it whole.
TEST_F(DormantDrawing, ActionCaptionsAreShortenedToFitThePane) {
  chain.Build({4.0, 0.0});
  Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2,
                     "Wind aus Westen mit Sog auf der ganzen Leeseite", 0, nullptr);
  Reset_Pick_Tree(0, 0, 1000, 1000);
  Register_Pick_Handlers();
  const std::string whole =
      "EINWIRKUNG 2: Wind aus Westen mit Sog auf der ganzen Leeseite (veränderlich, 0 Lastfälle)";
  Draw_System_Pane(10, 20, 990, 420);
  const Screen_Text* wide = Find_Screen_Text("EINWIRKUNG 2: ");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->text, whole);
  Draw_System_Pane(10, 20, 250, 420);
  const Screen_Text* narrow = Find_Screen_Text("EINWIRKUNG 2: ");
  ASSERT_NE(narrow, nullptr);
  ASSERT_GE(narrow->text.size(), 3u);
  EXPECT_EQ(narrow->text.substr(narrow->text.size() - 3), "...") << narrow->text;
  EXPECT_EQ(whole.compare(0, narrow->text.size() - 3, narrow->text, 0, narrow->text.size() - 3), 0)
      << "the caption's beginning: " << narrow->text;
  EXPECT_LE(narrow->right - narrow->left, 250 - 10 - 10);
}

// The colours of the span lines drawn since the last clear: the lines of a
// span are the ones along the axis (y1 == y2) from x1 to x2 of a copy.
std::vector<int> Span_Colours(const Abschnitt* copy) {
  std::vector<int> colours;
  for (const Px_Call& c : Px_Calls_Named("pxRotLine"))
    if (c.args.size() == 4 && c.args[0] == copy->screen_x1 && c.args[2] == copy->screen_x2 &&
        c.args[1] == c.args[3] && std::abs(c.args[1] - copy->screen_y) <= 1)
      colours.push_back(c.colour);
  return colours;
}

bool Only(const std::vector<int>& colours, int colour) {
  if (colours.empty()) return false;
  for (int c : colours)
    if (c != colour && c != WHITE_CI) return false;
  return true;
}

// What the sheets saw of the drawing while they were open.
struct Sheet_Seen {
  std::vector<int> span_colours;
  int support_flags = 0;
  int answer = 0;
};
Sheet_Seen g_seen;

// A double click at the point: the press taken as the pick's press is, the
// release waiting for the handler.
void Double_Click_At(int x, int y) {
  Vuk_Event press;
  press.x = x;
  press.y = y;
  press.left = 1;
  press.double_click = 1;
  Vuk_Post_Event(press);
  GetVUKMessage(VUK_MSG_LEFT_DOWN, nullptr);
  Vuk_Post_Mouse(x, y, 0, 0);
}

// A click on a span selects it and draws it red in every band at once; a
// double click draws it in the edit colour while its sheet is open and
// afterwards as it now is.
TEST_F(DormantDrawing, APickedSectionIsRedrawnAndStandsOutWhileItsSheetIsOpen) {
  chain.Build({4.0, 0.0});
  Reset_Pick_Tree(0, 0, 1000, 1000);
  Register_Pick_Handlers();
  Draw_System_Pane(10, 20, 450, 420);
  Frame_Link link{};
  link.edit_abschnitt = [](int, Abschnitt*) {
    g_seen.span_colours = Span_Colours(Section_Variant_Chain(1));
    return g_seen.answer;
  };
  link.edit_auflager = [](int, Abschnitt*) {
    g_seen.support_flags = Section_Variant_Chain(0)->drawing_flags;
    return g_seen.answer;
  };
  Set_Frame_Link(&link);
  g_seen = Sheet_Seen{};
  Abschnitt* copy0 = Section_Variant_Chain(0);
  Abschnitt* copy1 = Section_Variant_Chain(1);
  const int x = (copy0->screen_x1 + copy0->screen_x2) / 2, y = copy0->screen_y;

  Clear_Px_Calls();
  ASSERT_EQ(Pick_At_Point(x, y, 0), 1);
  EXPECT_NE(First_Abschnitt()->section_activity, nullptr);
  EXPECT_TRUE(Only(Span_Colours(copy0), RED_CI)) << "the selected span is drawn red at once";
  EXPECT_TRUE(Only(Span_Colours(copy1), RED_CI)) << "in the other band as well";

  Clear_Px_Calls();
  Double_Click_At(x, y);
  ASSERT_EQ(Pick_At_Point(x, y, 0), 1);
  EXPECT_EQ(First_Abschnitt()->section_activity, nullptr) << "the double click's press deselects it";
  ASSERT_FALSE(g_seen.span_colours.empty()) << "the span was drawn before its sheet opened";
  EXPECT_FALSE(Only(g_seen.span_colours, BLACK_CI) || Only(g_seen.span_colours, RED_CI))
      << "while the sheet is open the span has the edit colour";
  EXPECT_EQ(copy1->drawing_flags & 4, 0) << "the mark goes with the sheet";
  Clear_Px_Calls();
  Redraw_Abschnitt(First_Abschnitt());
  EXPECT_TRUE(Only(Span_Colours(copy1), BLACK_CI));

  // The support's sheet: its symbol is marked while the sheet is open, and
  // the first support is only reset by a delete, so it loses the mark.
  const int sx = copy0->screen_x1, sy = copy0->screen_y - 15;
  Double_Click_At(sx, sy);
  g_seen.answer = -1;
  ASSERT_EQ(Pick_At_Point(sx, sy, 0), 1);
  EXPECT_NE(g_seen.support_flags & 8, 0) << "the support stands out while its sheet is open";
  EXPECT_EQ(copy0->drawing_flags & 8, 0);
  Set_Frame_Link(nullptr);
}

// The helpers of the drawing that nothing here calls.
TEST_F(DormantDrawing, SmallHelpers) {
  Clear_Px_Calls();
  Draw_Text_Chars(100, 50, "AB", 2, BLACK_CI, 210);
  const std::vector<Px_Call> texts = Px_Calls_Named("pxBTxt");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "A");
  EXPECT_EQ(texts[1].text, "B");
  EXPECT_EQ(texts[1].args[0] - texts[0].args[0], 6) << "6 pixels apart";

  Clear_Px_Calls();
  Draw_Number_Box(100, 50, 17, 2, 210);
  EXPECT_EQ(Px_Calls_Named("pxBTxt").at(0).text, "17");
  EXPECT_EQ(Px_Calls_Named("pxRect").at(0).colour, WHITE_CI) << "on a white box";
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 4u) << "in a frame";

  Clear_Px_Calls();
  Draw_Plain_Text(30, 40, "Text", 2, RED_CI, 0);
  Draw_Plain_Text(30, 40, nullptr, 2, RED_CI, 0);
  ASSERT_EQ(Px_Calls_Named("pxBTxt").size(), 1u);
  EXPECT_EQ(Px_Calls_Named("pxBTxt")[0].colour, RED_CI);

  struct Case {
    double a, b, tolerance;
    bool within;
  } cases[] = {{1.0, 1.0005, 0.001, true}, {1.0, 1.002, 0.001, false}, {-2.0, -2.5, 1.0, true}, {3.0, 3.0, 0.0, false}};
  for (const Case& c : cases) EXPECT_EQ(Is_Within_Tolerance(c.a, c.b, c.tolerance), c.within) << c.a << " " << c.b;

  // A support symbol where the caller says, in the band's projection.
  chain.Build({4.0, 0.0});
  Build_Calc_System(2);
  Abschnitt* copy = Section_Variant_Chain(0);
  ASSERT_NE(copy, nullptr);
  Clear_Px_Calls();
  const int before = test_view::g_support_symbols;
  Draw_Auflager_At(copy, 123, 77);
  EXPECT_EQ(test_view::g_support_symbols, before + 1);
  const std::vector<Px_Call> masks = Px_Calls_Named("pxRotMask");
  ASSERT_FALSE(masks.empty());
  EXPECT_EQ(masks.back().args[0], 123);
  EXPECT_EQ(masks.back().args[1], 77);

  // The load rows carry no names: one empty entry per row, what stood there
  // before gone.
  Define_Prop_Sheet(0, 0, 200, 100, 1, 1, "Reihen", 1, 1);
  int index = 0;
  const int list = Add_Stringlist_to_PS(10, 30, 1, 0, 5, 4, 10, &index);
  Fill_Stringlist_of_PS(list, BLACK_CI, "alt");
  Fill_Row_Name_List(list);
  PS_Control_Info info;
  ASSERT_TRUE(PS_Control(list, &info));
  EXPECT_EQ(info.entries, std::vector<std::string>{""});
  Undefine_Prop_Sheet();
}

}  // namespace sysdraw_test
