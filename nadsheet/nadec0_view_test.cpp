/*
 * Builds the view into a test area and inspects the items left there: pictures, titles, frames,
 * fold boxes, and number fields looked up by the address of the value they edit. Covered are the
 * place of the bridge half, the fields left out, and a profile rule that hides both halves.
 */
#include "nadsheet/nadec0_view.h"

#include "nad/nadec0.h"
#include "nadsheet/testing/sheet_testing.h"

namespace nadec0_view_test {

class Ec0View : public sheet_testing::Sheet_Test {
 protected:
  // A member, so that it outlives the area items that point into it during a test.
  EC0_Params set_{};
  void SetUp() override {
    Sheet_Test::SetUp();
    Init_EC0_Params(&set_);
  }
  std::vector<View_Area_Item*> Frames_Of(int colour) const {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it : Items(kVaRectangle))
      if (it->colour == colour) out.push_back(it);
    return out;
  }
};

TEST_F(Ec0View, TheBridgeHalfBelowTheOpenBuildingHalf) {
  EXPECT_EQ(Build_EC0_Params_View(area_, &set_, 0), 1);
  const std::vector<View_Area_Item*> bitmaps = Items(kVaBitmap);
  ASSERT_EQ(bitmaps.size(), 8u) << "the building picture and seven bridge pictures";
  EXPECT_STREQ(bitmaps[0]->text, "NAD\\NAD-Kbws.bmp");
  // The picture's own start, 29, plus the shift of 1541 below the open building half.
  EXPECT_EQ(bitmaps[1]->y1, 1570) << "first bridge picture";
  View_Area_Item* bridge_title = Text("Faktoren für den Brückenbau");
  ASSERT_NE(bridge_title, nullptr);
  EXPECT_EQ(bridge_title->y1, 29 + 1541);
  // The bridge half's frame: the second frame in the title colour.
  bool frame_found = false;
  // A title frame spans 14 to 33 at shift 0, hence 1555 to 1574 here.
  for (View_Area_Item* it : Items(kVaRectangle)) frame_found = frame_found || (it->y1 == 1555 && it->y2 == 1574);
  EXPECT_TRUE(frame_found);
  // Not editable: no field reacts, both titles fold.
  for (View_Area_Item* it : Items(kVaNumber)) EXPECT_FALSE(Active(it));
  for (View_Area_Item* it : Items(kVaCheckBox)) EXPECT_TRUE(Active(it));
  // Railway rows 0, 1 and 8 have no ψ1 field; execution never has a field.
  EXPECT_EQ(Field_Of(&set_.rail_psi[0][1]), nullptr);
  EXPECT_EQ(Field_Of(&set_.rail_psi[8][1]), nullptr);
  EXPECT_NE(Field_Of(&set_.rail_psi[2][1]), nullptr);
  for (int situation = 0; situation < kEc0Situations; ++situation)
    EXPECT_EQ(Field_Of(&set_.bridge_gamma[situation][11][0]), nullptr);
  EXPECT_NE(Field_Of(&set_.bridge_gamma[kEc0Accidental][13][0]), nullptr);
  EXPECT_EQ(Field_Of(&set_.bridge_gamma[kEc0Persistent][13][0]), nullptr);
  EXPECT_EQ(Field_Of(&set_.bridge_gamma[kEc0Seismic][14][0])->y1, 917 + 22 * 13 + 1541);

  // Folded building half: the bridge half 30 lower than at the top.
  *Items(kVaCheckBox)[0]->value = 0;
  // The fold flag was written through the box's own pointer; the layout follows only with this
  // rebuild, which also makes the fields editable.
  Build_EC0_Params_View(area_, &set_, 1);
  EXPECT_EQ(Text("Faktoren für den Brückenbau")->y1, 29 + 30);
  EXPECT_TRUE(Active(Field_Of(&set_.alpha[2])));
}

TEST_F(Ec0View, NeitherHalfShownLeavesTheAreaEmpty) {
  // The word "00" for part 0 hides the rules of both halves, so even their titles are missing
  // although a set is given.
  exec_.Run_As(3, nad_testing::Profile_Exec::Rule_String(0, "00"));
  EXPECT_EQ(Build_EC0_Params_View(area_, &set_, 1), 1);
  EXPECT_TRUE(Items().empty());
}

}  // namespace nadec0_view_test
