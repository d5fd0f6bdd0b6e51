// For the view-area tests only: a sheet to put areas on.
#pragma once

#include <gtest/gtest.h>

#include "platform/propsheet.h"
#include "vuklib/viewarea.h"

namespace viewarea_testing {

// The sheet's corner on the screen. Sheets do not move headless, so area
// rectangles are screen pixels.
inline constexpr int kSheetX = 100;
inline constexpr int kSheetY = 80;

// A fixture with one open sheet of 800 x 600 pixels.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Define_Prop_Sheet(kSheetX, kSheetY, kSheetX + 800, kSheetY + 600, 0, 0, "Testblatt", 40, 1);
  }
  void TearDown() override {
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
};

// The sheet with one area of 400 x 300 pixels without sliders in `slot`.
class AreaTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(150, 120, 550, 420, 0, 0);
    ASSERT_GE(slot, 0);
  }
  int slot = -1;
};

}  // namespace viewarea_testing
