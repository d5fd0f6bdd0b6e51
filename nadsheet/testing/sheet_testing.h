// Test helper for the annex sheets: a property sheet with one view area,
// the shipped annex files, an EXEC for application profiles, and look-ups
// of the area's items.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nad/testing/nad_testing.h"
#include "nad/testing/profile_testing.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace sheet_testing {

class Sheet_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 600, 780, 0, 0, "Blatt", 40, 1);
    area_ = Add_Scrollable_View_Area(110, 120, 520, 760, 0, 1);
  }
  void TearDown() override {
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  // The items of a kind (0: all) in the order added.
  std::vector<View_Area_Item*> Items(int kind = 0) const {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(area_)->first_item; it; it = it->next)
      if (kind == 0 || it->kind == kind) out.push_back(it);
    return out;
  }
  // The first text item with these bytes; null when none.
  View_Area_Item* Text(const std::string& text) const {
    for (View_Area_Item* it : Items(kVaText))
      if (it->text && text == it->text) return it;
    return nullptr;
  }
  // The first check box with this label; null when none.
  View_Area_Item* Check_Box(const std::string& label) const {
    for (View_Area_Item* it : Items(kVaCheckBox))
      if (it->text && label == it->text) return it;
    return nullptr;
  }
  // The number field bound to the value; null when none.
  View_Area_Item* Field_Of(const double* value) const {
    for (View_Area_Item* it : Items(kVaNumber))
      if (it->number == value) return it;
    return nullptr;
  }
  static bool Active(const View_Area_Item* it) { return it && it->activity && *it->activity != 0; }
  nad_testing::Nad_Files files_;
  nad_testing::Profile_Exec exec_;
  int area_ = -1;
};

}  // namespace sheet_testing
