#include "nachweise/nwfenster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace nwfenster_test {

// Labels of a window's items in order.
std::vector<std::string> Items(int window_id) {
  std::vector<std::string> out;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  for (const Lkom_Glied& m : *Lkom_Fenster_Liste(window_id)) {
    if (m.art == 1) out.push_back("G" + std::to_string(m.index + 1));
    if (m.art == 2) out.push_back(t.lastfaelle[m.index].text);
    if (m.art == 3) out.push_back(t.imperfektionen[m.index].text);
  }
  return out;
}

// A sheet with the two pages side by side: the role windows above, the
// ungrouped list, the two grouping windows and the strip below; a press in
// a window ends the edit with its id, as on the generation sheet.
class NwFensterTest : public ::testing::Test {
 protected:
  struct Win {
    int id, x1, y1, x2, y2;
  };
  static constexpr Win kWins[6] = {{kLkomFensterBeide, 30, 60, 200, 200},     {kLkomFensterUnguenstig, 230, 60, 400, 200},
                                   {kLkomFensterGuenstig, 430, 60, 600, 200}, {kLkomFensterEinzeln, 30, 250, 200, 400},
                                   {kLkomFensterPaarLinks, 230, 250, 400, 400}, {kLkomFensterPaarRechts, 430, 250, 600, 400}};
  void SetUp() override {
    Reset_All_State();
    Init_Tab_Einwirkungen(1);
    Add_Tab_Einwirkung(1, nullptr, "Q", 2, 0, 0, 2, 0);
    Init_Tab_Ordner(0);
    Init_Tab_Lastfaelle(3);
    Add_Tab_Lastfall(1, nullptr, "LF 1", 0, 0);
    Add_Tab_Lastfall(2, nullptr, "LF 2", 0, 0);
    Add_Tab_Lastfall(3, nullptr, "LF 3", 0, 0);
    Init_Tab_Imperfektionen(1);
    Add_Tab_Imperfektion(1, nullptr, "Imp A");
    Finish_Tab_Ordner();
    Alloc_Lkom_Fenster();
    Init_Prop_Sheets();
    Define_Prop_Sheet(10, 10, 710, 470, 1, 1, "Gruppierungen", 40, 1);
    for (const Win& w : kWins) {
      Add_Escape_Area_to_PS(w.x1, w.y1, w.x2, w.y2, 1, w.id);
      const int area = Add_Scrollable_Area_to_PS(w.x1, w.y1, w.x2, w.y2, w.x2 - w.x1, 16 * 8, 0, 16,
                                                 Draw_Lkom_Fenster_Area,
                                                 reinterpret_cast<void*>(static_cast<intptr_t>(w.id)), 1);
      Set_Lkom_Fenster_Bereich(w.id, area);
    }
    strip_ = Add_Scrollable_Area_to_PS(230, 410, 600, 418, 4000, 8, 537, 0, Draw_Gruppierung_Strip, nullptr, 0);
    Add_HSlider_to_Scrollable_Area(strip_, 0, 0, 1, 0);
    Add_Single_Button_to_PS(640, 430, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
    Set_MouseWheel_Activity(1);
    Activate_Prop_Sheet();
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
    Reset_All_State();
  }
  // The user's script on the sheet until OK.
  void Run(const std::string& script) {
    Start_Script(script, "fenster");
    for (int id = Edit_Prop_Sheet(); id != 1; id = Edit_Prop_Sheet()) Drag_Lkom_Fenster_Item(id);
    Finish_Script();
  }
  // Press on item i of the window, let go at (x, y) (screen).
  static std::string Drag(int window_id, int i, int x, int y) {
    for (const Win& w : kWins)
      if (w.id == window_id) {
        const int px = w.x1 + 30, py = w.y1 + 16 * i + 8;
        return "mouse " + std::to_string(px) + " " + std::to_string(py) + " press\nmouse " + std::to_string(x) + " " +
               std::to_string(y) + " move\nmouse " + std::to_string(x) + " " + std::to_string(y) + " release\n";
      }
    return "";
  }
  int strip_ = 0;
};

TEST_F(NwFensterTest, AFullWindowKeepsItsEndMark) {
  // Three load cases and an imperfection fill the window of both roles and
  // the ungrouped list to their capacity; the list still ends.
  for (int id : {kLkomFensterBeide, kLkomFensterEinzeln}) {
    Lkom_Fensterliste& f = *Lkom_Fenster_Liste(id);
    EXPECT_EQ(f.Capacity(), 4);
    EXPECT_EQ(f.size(), 4);
    EXPECT_EQ(f[4].art, 0) << "the end mark after the last row";
    EXPECT_FALSE(f.push_back({2, 0}));
  }
  EXPECT_EQ(Items(kLkomFensterBeide), (std::vector<std::string>{"1: LF 1", "2: LF 2", "3: LF 3", "-1: Imp A"}));
  EXPECT_TRUE(Lkom_Fenster_Liste(kLkomFensterGuenstig)->empty());
  EXPECT_EQ(Xnchw_Tabs().lastfaelle[2].rolle, 3);
  Draw_Lkom_Fenster(kLkomFensterBeide, 30, 60, 200, 200);
  ASSERT_NE(Find_Screen_Text("Imp A"), nullptr);
  EXPECT_EQ(Find_Screen_Text("Imp A")->y, 60 + 3 * 16 + 12) << "the fourth line";
}

TEST_F(NwFensterTest, AGroupingDraggedToAlwaysFavourableMakesAllItsMembersSo) {
  // Show groupings 2 and 3, drag LF 1 and LF 3 into grouping 3.
  Run("mouse 550 425 click\n" + Drag(kLkomFensterEinzeln, 0, 500, 300) + Drag(kLkomFensterEinzeln, 1, 500, 300) +
      "click OK\n");
  EXPECT_EQ(Lkom_Gruppierung_Paar(), 1);
  EXPECT_EQ(Items(kLkomFensterEinzeln), (std::vector<std::string>{"2: LF 2", "-1: Imp A"}));
  EXPECT_EQ(Items(kLkomFensterPaarRechts), (std::vector<std::string>{"1: LF 1", "3: LF 3"})) << "sorted by table order";
  EXPECT_TRUE(Lkom_Generierung().gruppierung[1].glieder.empty());
  Build_Wirkung_Fenster();
  EXPECT_EQ(Items(kLkomFensterBeide), (std::vector<std::string>{"G3", "2: LF 2", "-1: Imp A"}));
  // The grouping item into "... immer günstig", then LF 2 into "... immer ungünstig".
  Run(Drag(kLkomFensterBeide, 0, 500, 100) + Drag(kLkomFensterBeide, 0, 300, 100) + "click OK\n");
  EXPECT_EQ(Items(kLkomFensterGuenstig), std::vector<std::string>{"G3"});
  EXPECT_EQ(Items(kLkomFensterUnguenstig), std::vector<std::string>{"2: LF 2"});
  Build_Wirkung_Fenster();
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  EXPECT_EQ(Lkom_Generierung().gruppierung[2].wirkung, 1);
  EXPECT_EQ(t.lastfaelle[0].rolle, 1);
  EXPECT_EQ(t.lastfaelle[1].rolle, 2);
  EXPECT_EQ(t.lastfaelle[2].rolle, 1);
  EXPECT_EQ(t.imperfektionen[0].rolle, 3);
  EXPECT_EQ(Items(kLkomFensterGuenstig), std::vector<std::string>{"G3"}) << "rebuilt alike";

  // Both members back to the ungrouped list: after the next rebuild the
  // grouping is no longer shown, its role stays; the members keep theirs.
  Run(Drag(kLkomFensterPaarRechts, 0, 100, 300) + Drag(kLkomFensterPaarRechts, 0, 100, 300) + "click OK\n");
  EXPECT_EQ(Items(kLkomFensterEinzeln), (std::vector<std::string>{"1: LF 1", "2: LF 2", "3: LF 3", "-1: Imp A"}));
  Build_Wirkung_Fenster();
  EXPECT_EQ(Items(kLkomFensterGuenstig), (std::vector<std::string>{"1: LF 1", "3: LF 3"}));
  EXPECT_EQ(Lkom_Generierung().gruppierung[2].wirkung, 1);
}

TEST_F(NwFensterTest, ADropOnItsOwnWindowOrBesideThePageChangesNothing) {
  const std::vector<std::string> before = Items(kLkomFensterBeide);
  Run(Drag(kLkomFensterBeide, 1, 150, 150) +  // its own window
      Drag(kLkomFensterBeide, 1, 300, 300) +  // a window of the other page
      Drag(kLkomFensterBeide, 1, 650, 150) +  // no window
      Drag(kLkomFensterBeide, 6, 500, 100) +  // below the last item
      "mouse 195 68 press\nmouse 500 100 move\nmouse 500 100 release\n"  // right of the label
      "click OK\n");
  EXPECT_EQ(Items(kLkomFensterBeide), before);
  EXPECT_TRUE(Lkom_Fenster_Liste(kLkomFensterGuenstig)->empty());
  EXPECT_TRUE(Lkom_Fenster_Liste(kLkomFensterPaarLinks)->empty());
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

TEST_F(NwFensterTest, TheStripAtItsEndShowsGroupingsEightAndNine) {
  Clear_Px_Calls();
  Run("mouse 400 414 move\nwheel -7\nclick OK\n");
  EXPECT_EQ(Lkom_Gruppierung_Paar(), 7);
  std::vector<double> cells;
  for (const Px_Call& c : Px_Calls_Named("pxDrawPartialTransparentDIB"))
    if (c.text == "bigdigit.bmp") cells.push_back(c.args[0]);
  ASSERT_GE(cells.size(), 2u);
  EXPECT_EQ(cells[cells.size() - 2], 48 * 7) << "digit 8";
  EXPECT_EQ(cells.back(), 48 * 8) << "digit 9";
  // A load case dragged into the right window lands in grouping 9.
  Run(Drag(kLkomFensterEinzeln, 2, 500, 300) + "click OK\n");
  EXPECT_EQ(Lkom_Generierung().gruppierung[8].glieder.size(), 1);
  EXPECT_EQ(Lkom_Generierung().gruppierung[8].glieder[0].index, 2);
}

}  // namespace nwfenster_test
