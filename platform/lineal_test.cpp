#include "platform/lineal.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace lineal_test {

// Model value v lies at pixel 100 + 10·v in both directions.
double To_Px(double v) { return 100 + 10 * v; }
double From_Px(double p) { return (p - 100) / 10; }

void Set_Up_Ruler(int type) {
  Set_Lineal_Type(type);
  Set_Lineal_Color(3, 4, 5);
  Set_Lineal_Viewport(17, 90, 50, 310, 250);
  Set_Lineal_Transform(To_Px, To_Px, From_Px, From_Px);
}

// The top edge spans x 90 .. 310, model −1 .. 21: 220 pixels ask for about
// four parts of 5.5, the round step is 10, so the ticks stand at 0, 10, 20
// (x 100, 200, 300) and the band is 16 pixels high.
TEST(Lineal, TopScaleHasTicksAtRoundValues) {
  Set_Up_Ruler(0x1);
  pxFgc(7);
  pxView(0, 0, 500, 400);
  Clear_Px_Calls();
  Draw_Lineal();
  const auto rects = Px_Calls_Named("pxRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].args, (std::vector<double>{90, 50, 310, 65}));
  EXPECT_EQ(rects[0].colour, 3);
  std::vector<double> ticks;
  for (const Px_Call& c : Px_Calls_Named("pxLine"))
    if (c.colour == 4) {
      EXPECT_EQ(c.args[0], c.args[2]) << "ticks of a top scale stand upright";
      ticks.push_back(c.args[0]);
    }
  EXPECT_EQ(ticks, (std::vector<double>{100, 200, 300}));
  for (const char* label : {"0", "10", "20"}) EXPECT_TRUE(Find_Screen_Text(label)) << label;
  int colour, x1, y1, x2, y2;
  pxQFgc(&colour);
  pxQVwp(&x1, &y1, &x2, &y2);
  EXPECT_EQ(colour, 7);
  EXPECT_EQ(x2, 500) << "viewport restored";
}

TEST(Lineal, EdgesFollowTheTypeBitsAndNothingWithoutTransform) {
  Set_Up_Ruler(0x1 | 0x2 | 0x4 | 0x8);
  Clear_Px_Calls();
  Draw_Lineal();
  EXPECT_EQ(Px_Calls_Named("pxRect").size(), 4u);
  Set_Up_Ruler(0);
  Clear_Px_Calls();
  Draw_Lineal();
  EXPECT_TRUE(Px_Calls_Named("pxRect").empty());
  Set_Up_Ruler(0xF);
  Set_Lineal_Transform(To_Px, nullptr, From_Px, From_Px);
  Clear_Px_Calls();
  Draw_Lineal();
  EXPECT_TRUE(Px_Calls().empty());
  EXPECT_EQ(Current_Lineal().viewport_id, 17);
}

}  // namespace lineal_test
