#include "bexalib/viewsys.h"

#include <gtest/gtest.h>

#include "bexalib/nsearch.h"
#include "bexalib/sysdraw.h"
#include "bexalib/testing/test_view.h"
#include "vuklib/ptrarr.h"

namespace viewsys_test {

using test_view::View_Fixture;

class ViewStages : public ::testing::Test, public View_Fixture {};

int Chain_Length(const Abschnitt* c) {
  int n = 0;
  for (; c; c = c->next) ++n;
  return n;
}

TEST_F(ViewStages, RisingBuildsBothStepsFallingReleasesThenFrees) {
  chain.Build({4.0, 0.0});
  Line(20, 25.0, 25.0);  // self weight: only the axial variant shows it
  Build_Calc_System(2);
  Build_Einwirkung_Layout(2);
  EXPECT_EQ(Calc_System_Stage(), 2);
  for (int v : {0, 1}) EXPECT_EQ(Chain_Length(Section_Variant_Chain(v)), 2) << v;
  EXPECT_EQ(Section_Variant_Chain(2), nullptr);
  EXPECT_EQ(PtrArr_Count(Load_Variant_Lists(0, 0)), 0);
  EXPECT_EQ(PtrArr_Count(Load_Variant_Lists(2, 0)), 0);
  // One copy per pass over the loads: direct (5), with the sum action (8),
  // per-section load cases (2); without a sum action or nested load cases
  // each pass meets the load itself.
  PtrArr* axial = Load_Variant_Lists(1, 0);
  ASSERT_EQ(PtrArr_Count(axial), 3);
  const int tags[3] = {5, 8, 2};
  for (int i = 0; i < 3; ++i) {
    const auto* c = static_cast<const Linienlast*>(PtrArr_Get(axial, i));
    EXPECT_EQ(c->view_bits, tags[i]);
    EXPECT_EQ(c->row, 1) << "the first action";
  }

  // Drawn, the section copy of each band gets its pick item.
  Reset_Pick_Tree(0, 0, 1000, 1000);
  Register_Pick_Handlers();
  Draw_System_Pane(10, 20, 450, 420);
  Abschnitt* copy = Section_Variant_Chain(0);
  ASSERT_NE(copy->section_pick, nullptr);
  EXPECT_EQ(copy->next->section_pick, nullptr) << "the end point is no section";
  EXPECT_NE(copy->next->support_pick, nullptr);
  // Down to 1: the view items go, the copies stay.
  Build_Calc_System(1);
  EXPECT_EQ(Section_Variant_Chain(0), copy);
  EXPECT_EQ(copy->section_pick, nullptr);
  EXPECT_EQ(copy->next->support_pick, nullptr);
  // Down to 0: the copies go.
  Build_Calc_System(0);
  EXPECT_EQ(Section_Variant_Chain(0), nullptr);
  Build_Einwirkung_Layout(0);
  EXPECT_EQ(Load_Variant_Lists(1, 0), nullptr);
}

// A line load is an imperfection figure when its load case is one (number
// above 50000); the object tree and the selection count it as such.
TEST_F(ViewStages, ImperfectionLoadsAreLineLoadsOfImperfectionLoadCases) {
  Lastfall* imperfection = Add_New_Lastfall(action, 1, 50001, 50001, "Schiefstellung", 0, nullptr, nullptr);
  Lastfall* last_plain = Add_New_Lastfall(action, 1, 50000, 50000, "Grenze", 0, nullptr, nullptr);
  struct Row {
    const char* name;
    Lastfall* load_case;
    bool imperfection;
  };
  const Row rows[] = {{"load case 7", load_case, false},
                      {"load case 50000", last_plain, false},
                      {"load case 50001", imperfection, true}};
  for (const Row& r : rows) {
    Lastobjekt* lo = Add_New_Lastobjekt(r.load_case, kLoadTypeLinienlast, nullptr);
    ASSERT_NE(lo, nullptr) << r.name;
    auto* line = static_cast<Linienlast*>(lo->data);
    EXPECT_EQ(Is_Imperfection_Load(line), r.imperfection) << r.name;
  }
  EXPECT_FALSE(Is_Imperfection_Load(nullptr));
  Linienlast unattached{};
  EXPECT_FALSE(Is_Imperfection_Load(&unattached)) << "a load without load case";
}

class LoadBands : public ::testing::Test, public View_Fixture {
 protected:
  // The copy the load variant made of the load, laid into its slot alone.
  int Lay_Out_Alone(int variant) {
    Build_Einwirkung_Layout(2);
    Clear_Load_Slots(5);
    PtrArr* lines = Load_Variant_Lists(variant, 0);
    for (int i = 0; i < PtrArr_Count(lines); ++i)
      Add_Linienlast_To_Slot_Layout(static_cast<Linienlast*>(PtrArr_Get(lines, i)), variant);
    return Layout_Load_Slots(4);
  }
};

TEST_F(LoadBands, SelfWeightTakesItsPictogramRow) {
  chain.Build({4.0, 0.0});
  Line(20, 25.0, 25.0);
  const int height = Lay_Out_Alone(1);
  const Load_Slot* s = Load_Slot_Entry(2);
  EXPECT_TRUE(s->flags & kSlotSelfWeight);
  EXPECT_TRUE(s->flags & kSlotShown);
  // 5 + 24 for the row, 17 the caption's extra far room.
  EXPECT_EQ(s->far_load, 29 + 17);
  EXPECT_EQ(s->near_load, 0);
  EXPECT_EQ(s->near_extent, 13 + 4);
  EXPECT_EQ(s->far_extent, 5 + 4);
  // 8 below the first band, 16 for its caption, the band, 8 closing.
  EXPECT_EQ(height, 8 + 16 + 17 + 0 + 9 + 46 + 8);
  EXPECT_EQ(s->axis, -8 - 16 - 17);
}

TEST_F(LoadBands, TemperatureBandIsWidenedToTheCaptionsHeight) {
  chain.Build({4.0, 0.0});
  Line(21, 10.0, 20.0);
  test_view::g_min_height = 80;
  Lay_Out_Alone(0);
  const Load_Slot* s = Load_Slot_Entry(1);
  EXPECT_TRUE(s->flags & kSlotTemperature);
  EXPECT_EQ(s->near_extent, 17);
  EXPECT_EQ(s->far_extent, 9);
  // 5 + 17 and the extra 17 make 65 in all; (80 + 1 - 65) / 2 = 8 more on each side.
  EXPECT_EQ(s->far_load, 22 + 17 + 8);
  EXPECT_EQ(s->near_load, 8);
}

TEST_F(LoadBands, NoShownSlotLeavesTheGlobalEntryAndTheClosingGap) {
  chain.Build({4.0, 0.0});
  EXPECT_EQ(Lay_Out_Alone(0), 16);
}

}  // namespace viewsys_test
