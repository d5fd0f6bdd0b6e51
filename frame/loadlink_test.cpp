#include "frame/loadlink.h"

#include <gtest/gtest.h>

#include "bexalib/framelink.h"
#include "bexalib/loadutil.h"
#include "frame/framestate.h"

namespace {

TEST(FrameLoadLink, EditsMarkTheModelAndRequestRedraws) {
  EXPECT_EQ(Get_Load_Convention(), 1) << "beam convention until the frame starts";
  Install_Frame_Load_Link();
  EXPECT_EQ(Get_Load_Convention(), 2);
  *Model_State_Word() = 0;
  Mark_Model_Changed();
  EXPECT_EQ(Frame().stale, kStale_Results | kStale_System);
  EXPECT_EQ(*Redraw_Request_Parts(), 7) << "both panes and the tree";
  *Redraw_Request_Parts() = 0;
  Request_Redraw(0);
  EXPECT_EQ(*Redraw_Request_Parts(), 1);
  // Sheets not built yet answer "nothing changed".
  EXPECT_EQ(Frame_Edit_Linienlast(nullptr, 1), 0);
  EXPECT_EQ(Frame_Edit_Abschnitt(1, nullptr), 0);
}

}  // namespace
