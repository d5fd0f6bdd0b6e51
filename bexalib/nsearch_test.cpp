#include "bexalib/nsearch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pxrot.h"

namespace nsearch_test {

// A pickable object: keeps the pointer to its pick item and counts its hits.
struct Thing {
  int id = 0;
  Pick_Item* item = nullptr;
};

std::vector<std::pair<int, int>> g_hits;  // (handler, object id)
int g_answer[3] = {0, 0, 0};              // what handler 1, 2 answer

int Handler1(void* o, int, int) {
  g_hits.emplace_back(1, static_cast<Thing*>(o)->id);
  return g_answer[1];
}
int Handler2(void* o, int, int) {
  g_hits.emplace_back(2, static_cast<Thing*>(o)->id);
  return g_answer[2];
}

class Picking : public testing::Test {
 protected:
  void SetUp() override {
    g_hits.clear();
    g_answer[1] = g_answer[2] = 0;
    type1_ = Register_Pick_Handler(Handler1, offsetof(Thing, item));
    type2_ = Register_Pick_Handler(Handler2, offsetof(Thing, item));
    Set_Pick_Tolerance(0);
    Reset_Pick_Tree(0, 0, 999, 99);  // wider than high: divided on x at 499
  }
  int type1_ = 0, type2_ = 0;
};

int Items_Below(const Pick_Node* n) {
  if (!n) return 0;
  return n->count + Items_Below(n->first) + Items_Below(n->second);
}

TEST_F(Picking, HandlersAreNumberedInOrder) {
  EXPECT_EQ(type1_, 1);
  EXPECT_EQ(type2_, 2);
}

TEST_F(Picking, UnknownTypeIsReported) {
  testing::internal::CaptureStdout();
  Set_Ignore_Pickstate(99, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set_Ignore_Pickstate: unknown typ: 99\n");
}

TEST_F(Picking, TheTwentyFirstItemDividesTheLeaf) {
  // 20 small items left and right of x = 499, one crossing it.
  std::vector<Thing> things(22);
  for (int i = 0; i < 20; ++i) {
    things[i].id = i;
    const int x = i < 10 ? 10 * i : 600 + 10 * i;
    ASSERT_NE(Add_Pick_Item(type1_, &things[i], x, 10, x + 5, 20, 0), nullptr);
  }
  things[20].id = 20;
  Add_Pick_Item(type1_, &things[20], 490, 40, 510, 50, 0);
  const Pick_Node* root = Get_Pick_Root();
  EXPECT_EQ(root->axis, 2);
  EXPECT_EQ(root->split, 499);
  EXPECT_EQ(root->count, 1) << "only the crossing item stays at the root";
  EXPECT_EQ(root->first->count, 10);
  EXPECT_EQ(root->second->count, 10);
  EXPECT_EQ(root->first->x2, 498);
  EXPECT_EQ(root->second->x1, 499);
  EXPECT_EQ(root->first->level, 0);
  EXPECT_EQ(root->level, -1);
  EXPECT_EQ(Items_Below(root), 21);
  EXPECT_EQ(things[20].item->node, root);
  // The crossing item is found from both sides of the line.
  EXPECT_EQ(Pick_At_Point(495, 45, 0), 0);
  EXPECT_EQ(Pick_At_Point(505, 45, 0), 0);
  EXPECT_EQ(g_hits, (std::vector<std::pair<int, int>>{{1, 20}, {1, 20}}));
}

TEST_F(Picking, ClickOnTheDividingLineGoesToTheSecondHalf) {
  Reset_Pick_Tree(0, 0, 99, 999);  // taller than wide: divided on y at 499
  std::vector<Thing> things(21);
  for (int i = 0; i < 21; ++i) {
    things[i].id = i;
    const int y = i < 10 ? 10 * i : 499 + 10 * (i - 10);
    Add_Pick_Item(type1_, &things[i], 0, y, 5, y + 5, 0);
  }
  const Pick_Node* root = Get_Pick_Root();
  ASSERT_EQ(root->axis, 1);
  EXPECT_EQ(root->split, 499);
  EXPECT_EQ(things[10].item->node, root->second);  // y1 = S
  g_hits.clear();
  Pick_At_Point(2, 499, 0);
  EXPECT_EQ(g_hits, (std::vector<std::pair<int, int>>{{1, 10}}));
}

TEST_F(Picking, FirstRegisteredTypeWinsAndRefusalPassesOn) {
  Thing a{1}, b{2};
  Add_Pick_Item(type2_, &b, 10, 10, 50, 50, 0);
  Add_Pick_Item(type1_, &a, 20, 20, 60, 60, 0);
  g_answer[1] = 1;
  Set_Redraw_Request_Word(0);
  EXPECT_EQ(Pick_At_Point(30, 30, 0), 1);
  EXPECT_EQ(g_hits, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(Get_Redraw_Request_Word(), kRedrawSystemPane);
  g_hits.clear();
  g_answer[1] = 0;
  Set_Redraw_Request_Word(0);
  EXPECT_EQ(Pick_At_Point(30, 30, 0), 0);
  EXPECT_EQ(g_hits, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
  EXPECT_EQ(Get_Redraw_Request_Word(), 0);
  // Another value or a point outside the tree finds nothing.
  g_hits.clear();
  Pick_At_Point(30, 30, 7);
  Pick_At_Point(2000, 30, 0);
  EXPECT_TRUE(g_hits.empty());
}

TEST_F(Picking, IgnoredTypesAreHiddenFromClicksAndOrdinaryRectanglesOnly) {
  Thing a{1};
  Add_Pick_Item(type1_, &a, 20, 20, 30, 30, 0);
  Set_Ignore_Pickstate(type1_, 1);
  Pick_At_Point(25, 25, 0);
  Pick_In_Rect(0, 0, 50, 50, 0);
  EXPECT_TRUE(g_hits.empty());
  Pick_Touching_Rect(0, 0, 22, 22, 0);
  EXPECT_EQ(g_hits, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(Picking, RectanglesTakeWholeItemsTouchesOverlaps) {
  Thing in{1}, across{2}, out{3};
  Add_Pick_Item(type1_, &in, 10, 10, 20, 20, 0);
  Add_Pick_Item(type1_, &across, 40, 10, 80, 20, 0);
  Add_Pick_Item(type1_, &out, 200, 10, 220, 20, 0);
  Pick_In_Rect(50, 30, 5, 5, 0);  // corners in any order
  EXPECT_EQ(g_hits, (std::vector<std::pair<int, int>>{{1, 1}}));
  g_hits.clear();
  Pick_Touching_Rect(5, 5, 50, 30, 0);
  EXPECT_EQ(g_hits.size(), 2u);
  g_hits.clear();
  Pick_Touching_Item(across.item, 0);  // the item itself is left out
  EXPECT_TRUE(g_hits.empty());
}

TEST_F(Picking, ItemsOutsideTheTreeAreNotAdded) {
  Thing a{1};
  Pick_Item* keep = reinterpret_cast<Pick_Item*>(&a);  // any marker value
  a.item = keep;
  EXPECT_EQ(Add_Pick_Item(type1_, &a, 1000, 0, 1100, 10, 0), nullptr);
  EXPECT_EQ(a.item, keep);
  a.item = nullptr;
  // Partly inside is enough.
  EXPECT_NE(Add_Pick_Item(type1_, &a, 990, 0, 1100, 10, 0), nullptr);
}

TEST_F(Picking, ItemsOfATurnedDrawingAreFoundWhereTheyWereDrawn) {
  // An item over the drawing's (20, 30)-(40, 36) is clicked at the screen
  // point its centre (30, 33) was drawn at, in every direction mode.
  Thing a{7};
  for (int flags : {0, 0x100, 0x1200, 0x1400}) {
    SCOPED_TRACE(flags);
    Reset_Pick_Tree(0, 0, 999, 99);
    g_hits.clear();
    const Px_Rotation pane = {flags, 10, 10, 210, 90};
    pxSetRotation(&pane);
    ASSERT_NE(Add_Pick_Item(type1_, &a, 20, 30, 40, 36, 0), nullptr);
    int x = 30, y = 33;
    pxRotate(&x, &y);
    pxSetRotation(nullptr);
    Pick_At_Point(x, y, 0);
    ASSERT_EQ(g_hits.size(), 1u);
    if (flags) {
      // ... and not where the unturned drawing would have put it.
      Pick_At_Point(30, 33, 0);
      EXPECT_EQ(g_hits.size(), 1u);
    }
  }
  Reset_Pick_Tree(0, 0, 999, 99);
}

TEST_F(Picking, ToleranceWidensItemsAndFreeingClearsTheLink) {
  Set_Pick_Tolerance(4);
  Thing a{1};
  Pick_Item* item = Add_Pick_Item(type1_, &a, 10, 10, 20, 20, 0);
  ASSERT_EQ(a.item, item);
  EXPECT_EQ(item->x1, 6);
  EXPECT_EQ(item->y2, 24);
  Pick_At_Point(23, 23, 0);
  EXPECT_EQ(g_hits.size(), 1u);
  Free_Pick_Item(item);
  EXPECT_EQ(a.item, nullptr);
  EXPECT_EQ(Get_Pick_Root()->count, 0);
  Free_Pick_Item(nullptr);
}

TEST_F(Picking, ResetClearsEveryObjectsLink) {
  std::vector<Thing> things(30);
  for (int i = 0; i < 30; ++i) Add_Pick_Item(type1_, &things[i], 30 * i, 5, 30 * i + 10, 15, 0);
  Clear_Pick_Tree();
  for (const Thing& t : things) EXPECT_EQ(t.item, nullptr);
  EXPECT_EQ(Get_Pick_Root()->count, 0);
  EXPECT_EQ(Get_Pick_Root()->first, nullptr);
}

TEST_F(Picking, ManyItemsOnOnePixelDoNotDivideForever) {
  std::vector<Thing> things(50);
  for (Thing& t : things) ASSERT_NE(Add_Pick_Item(type1_, &t, 7, 7, 7, 7, 0), nullptr);
  EXPECT_EQ(Items_Below(Get_Pick_Root()), 50);
  Pick_At_Point(7, 7, 0);
  EXPECT_EQ(g_hits.size(), 50u);
}

// A handler of rectangle searches that notes each object once; when it
// handles `g_watch_for` it records whether `g_watched` still counts as picked.
int g_handled = 0;
const void* g_watch_for = nullptr;
const void* g_watched = nullptr;
int g_watched_picked = -1;
int Collecting(void* o, int, int) {
  if (Is_Picked_Object(o)) return 0;
  Collect_Picked_Object(o);
  ++g_handled;
  if (o == g_watch_for) g_watched_picked = Is_Picked_Object(g_watched);
  return 1;
}

TEST(PickCollection, ObjectsAreHandledOncePerSearch) {
  const int type = Register_Pick_Handler(Collecting, offsetof(Thing, item));
  Set_Pick_Tolerance(0);
  Reset_Pick_Tree(0, 0, 999, 99);
  // Object a has two items, b one, c lies apart.
  Thing a{1}, a2{1}, b{2}, c{3};
  Add_Pick_Item(type, &a, 10, 10, 20, 20, 0);
  Pick_Item* second_of_a = Add_Pick_Item(type, &a2, 30, 10, 40, 20, 0);
  second_of_a->object = &a;
  Add_Pick_Item(type, &b, 50, 10, 60, 20, 0);
  Add_Pick_Item(type, &c, 300, 10, 310, 20, 0);
  g_handled = 0;
  g_watch_for = &b;
  g_watched = &a;
  Pick_In_Rect(0, 0, 100, 50, 0);
  EXPECT_EQ(g_handled, 2) << "a once although it has two items, and b";
  EXPECT_EQ(g_watched_picked, 1);
  EXPECT_EQ(Is_Picked_Object(&a), 0) << "no search runs";
  Collect_Picked_Object(&b);  // outside a search: ignored
  // The next search that collects a third object keeps only it.
  g_handled = 0;
  g_watch_for = &c;
  g_watched = &b;
  g_watched_picked = -1;
  Pick_In_Rect(290, 0, 320, 50, 0);
  EXPECT_EQ(g_handled, 1);
  EXPECT_EQ(g_watched_picked, 0);
}

}  // namespace
