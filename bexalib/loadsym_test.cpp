#include "bexalib/loadsym.h"

#include <gtest/gtest.h>

#include <string>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_test_model.h"
#include "bexalib/load_fenster.h"
#include "bexalib/lload.h"
#include "bexalib/nsearch.h"
#include "bexalib/sload.h"
#include "bexalib/testing/test_view.h"
#include "platform/canvas.h"
#include "vuklib/ptrarr.h"

namespace loadsym_test {

using test_view::View_Fixture;

class LoadSymbols : public ::testing::Test, public View_Fixture {
 protected:
  // A drawing copy of a line load of the fixture's load case, laid out by hand.
  Linienlast* Line_Copy(int x1, int x2, int h1, int h2) {
    Linienlast* r = Line(1, 10.0, 10.0);
    Linienlast* c = Copy_Linienlast_Object(r);
    copies_.push_back(c);
    c->kind = 6;
    int layout[8] = {x1, x2, 0, 0, 0, h1, h2, 0};
    for (int i = 0; i < 8; ++i) c->layout[i] = layout[i];
    return c;
  }
  ~LoadSymbols() override {
    for (Linienlast* c : copies_) Destroy_Linienlast_Object(c);
  }
  std::vector<Linienlast*> copies_;
};

int Lines_Drawn() { return static_cast<int>(Px_Calls_Named("pxRotLine").size()); }

TEST_F(LoadSymbols, DiagramsThinOutWithTheirWidthAndHeight) {
  // Narrower than a pixel: only the load case's tag "7".
  Clear_Px_Calls();
  Draw_Linienlast_Symbol(Line_Copy(100, 100, -20, -20), 200, BLUE_CI);
  EXPECT_EQ(Lines_Drawn(), 0);
  EXPECT_NE(Find_Screen_Text("7"), nullptr);
  // Two pixels wide: no hatch lines; base, top and right end with its
  // arrowhead (two strokes).
  Clear_Px_Calls();
  Draw_Linienlast_Symbol(Line_Copy(100, 102, -20, -20), 200, BLUE_CI);
  EXPECT_EQ(Lines_Drawn(), 3 + 2);
  // Hatch lines of 6 pixels: none gets an arrowhead. 20 wide: hatches at
  // 0, 5, 10, 15, then base, top and the right end.
  Clear_Px_Calls();
  Draw_Linienlast_Symbol(Line_Copy(100, 120, -6, -6), 200, BLUE_CI);
  EXPECT_EQ(Lines_Drawn(), 4 + 3);
  // 7 pixels: every hatch and the right end get two strokes.
  Clear_Px_Calls();
  Draw_Linienlast_Symbol(Line_Copy(100, 120, -7, -7), 200, BLUE_CI);
  EXPECT_EQ(Lines_Drawn(), 4 + 3 + 5 * 2);
}

TEST_F(LoadSymbols, ZeroSingleLoadDrawsNothingButCanBePicked) {
  chain.Build({4.0, 0.0});
  Single(1, 0.0, 0.0);
  Build_Einwirkung_Layout(2);
  PtrArr* singles = Load_Variant_Lists(0, 1);
  ASSERT_EQ(PtrArr_Count(singles), 3);  // a copy per pass; the system pane draws the first
  auto* c = static_cast<Einzellast*>(PtrArr_Get(singles, 0));
  EXPECT_EQ(c->kind, 0);
  Clear_Px_Calls();
  Draw_All_Einzellasten();
  EXPECT_EQ(Lines_Drawn(), 0);
  EXPECT_TRUE(Px_Calls_Named("pxRotArc").empty());
  Reset_Pick_Tree(0, 0, 1000, 1000);
  Register_Einzellast_Pick_Types();
  Place_All_Einzellast_Pick_Areas();
  EXPECT_NE(c->symbol_pick, nullptr);
  EXPECT_NE(c->label_pick, nullptr);
  Release_All_Einzellast_Pick_Areas();
  EXPECT_EQ(c->symbol_pick, nullptr);
}

TEST_F(LoadSymbols, SlotsBeyondTheBandAreTheLastOne) {
  chain.Build({4.0, 0.0});
  Single(1, 10.0, 0.0);
  Build_Einwirkung_Layout(2);
  auto* c = static_cast<Einzellast*>(PtrArr_Get(Load_Variant_Lists(0, 1), 0));
  const int in_slot = Einzellast_Base_Line(c, 0, 1);
  c->slot = 5;
  EXPECT_EQ(Einzellast_Base_Line(c, 0, 1), in_slot);
}

TEST_F(LoadSymbols, SelectedLoadsAreRedInTheSystemPane) {
  chain.Build({4.0, 0.0});
  Einzellast* input = Single(1, 10.0, 0.0);
  Build_Einwirkung_Layout(2);
  Clear_Px_Calls();
  Draw_All_Einzellasten();
  ASSERT_FALSE(Px_Calls_Named("pxRotLine").empty());
  EXPECT_EQ(Px_Calls_Named("pxRotLine")[0].colour, BLUE_CI);
  input->activity = reinterpret_cast<Activity*>(input);  // any selection record
  Clear_Px_Calls();
  Draw_All_Einzellasten();
  EXPECT_EQ(Px_Calls_Named("pxRotLine")[0].colour, RED_CI);
  input->activity = nullptr;
}

TEST_F(LoadSymbols, AClickOnTheSymbolSelectsTheLoadAndRedrawsItRed) {
  chain.Build({4.0, 0.0});
  Einzellast* input = Single(1, 10.0, 0.0);
  Build_Einwirkung_Layout(2);
  // Without the actions' layout the bands stand on the base y 0: symbols above it.
  Reset_Pick_Tree(0, -500, 1000, 500);
  Register_Einzellast_Pick_Types();
  Place_All_Einzellast_Pick_Areas();
  const auto* c = static_cast<Einzellast*>(PtrArr_Get(Load_Variant_Lists(0, 1), 0));
  const int base = Einzellast_Base_Line(c, 0, 0);
  Clear_Px_Calls();
  // The middle of the arrow, which points down onto the base line.
  ASSERT_EQ(Pick_At_Point(c->layout[kSlX], base + c->layout[kSlB] / 2, 0), 1);
  EXPECT_NE(input->activity, nullptr);
  const auto lines = Px_Calls_Named("pxRotLine");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].colour, RED_CI);
  // A second click deselects it: blue again.
  Clear_Px_Calls();
  ASSERT_EQ(Pick_At_Point(c->layout[kSlX], base + c->layout[kSlB] / 2, 0), 1);
  EXPECT_EQ(input->activity, nullptr);
  EXPECT_EQ(Px_Calls_Named("pxRotLine")[0].colour, BLUE_CI);
}

TEST_F(LoadSymbols, ResultWindowsDrawTheirLoadCaseBlue) {
  chain.Build({4.0, 0.0});
  Einzellast* input = Single(1, 10.0, 0.0);
  Lastfall* other = Add_New_Lastfall(action, 1, 8, 8, "h", 0, nullptr, nullptr);
  Lastobjekt* lo = Add_New_Lastobjekt(other, kLoadTypeEinzellast, nullptr);
  static_cast<Einzellast*>(lo->data)->aux->picture = 1;
  static_cast<Einzellast*>(lo->data)->aux->load[0] = 20.0;
  // The engine knows the fixture's load case under index 0, solved.
  grb_test::Model model{kGrbAxial | kGrbPlane1, 4.0};
  Grb_Define_Section(0.0, 4.0, model.Member());
  model.Support_At(0.0, {{0, -1.0}, {1, -1.0}, {2, -1.0}, {3, -1.0}, {4, -1.0}, {5, -1.0}});
  double f[11] = {};
  f[2] = 10.0;
  Grb_Define_Einzellast(load_case, 4.0, 0, f, nullptr);
  ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);
  Result_Window_Sources sources{};
  sources.filter = 4;
  Set_Result_Window_Sources(&sources);
  Build_Ergebnisfenster_List();
  ASSERT_EQ(Current_Ergebnisfenster_Object(), load_case);
  input->activity = reinterpret_cast<Activity*>(input);  // selected: still blue here
  Load_Drawing_Factor();
  ASSERT_GT(Layout_Loadcase_Window(), 16) << "one band shown";
  Clear_Px_Calls();
  Draw_Loadcase_Window(460, 20, 900, 420);
  const auto lines = Px_Calls_Named("pxRotLine");
  int blue = 0;
  for (const Px_Call& c : lines) {
    EXPECT_NE(c.colour, RED_CI);
    blue += c.colour == BLUE_CI;
  }
  EXPECT_GT(blue, 0);
  // Only the window's load case: its tag "7", not the other's "8".
  EXPECT_NE(Find_Screen_Text("EINWIRKUNG 1: Lastfall 7: g"), nullptr);
  EXPECT_EQ(Find_Screen_Text("8"), nullptr);
  input->activity = nullptr;
}

TEST_F(LoadSymbols, TagBoxIsTheTextBoxWithFourPixelsAround) {
  Linienlast* r = Line(1, 10.0, 10.0);
  int l, rr, t, b;
  Lastfall_Tag_Box(100, 50, r->object, 226, &l, &rr, &t, &b);
  Pop_RFont(2);
  int x1, y1, x2, y2;
  pxRotBTxX(100, 50, 100, 50, "7", -1, 226, &x1, &y1, &x2, &y2);
  Push_RFont();
  EXPECT_EQ(l, x1 - 4);
  EXPECT_EQ(rr, x2 + 4);
  EXPECT_EQ(t, y1 - 4);
  EXPECT_EQ(b, y2 + 4);
  // Without a load object: the point.
  Lastfall_Tag_Box(100, 50, nullptr, 226, &l, &rr, &t, &b);
  EXPECT_EQ(l, 100);
  EXPECT_EQ(rr, 100);
  EXPECT_EQ(t, 50);
  EXPECT_EQ(b, 50);
}

}  // namespace loadsym_test
