#include "frame/objtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/system0.h"
#include "frame/mainwin.h"
#include "frame/testing/frame_testing.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/tarvctx.h"

namespace objtree_test {

using frame_testing::Started_Program;

struct Row {
  std::string text;
  int kind;
  unsigned state;
  std::string parent;
};

std::vector<Row> Rows(TreeView* tree) {
  std::vector<Row> rows;
  struct Walk {
    TreeView* tree;
    std::vector<Row>* rows;
  } walk{tree, &rows};
  applyToTreeViewElements(
      tree, -1, nullptr,
      [](TreeViewItem* item, void* data, int) {
        auto* w = static_cast<Walk*>(data);
        TreeViewElement* e = searchTreeViewElement(
            w->tree, nullptr, [](TreeViewItem* i, void* d) { return i == d ? 1 : 0; }, item);
        TreeViewElement* p = e ? getTreeViewParent(e) : nullptr;
        TreeViewItem* parent = p ? getTreeViewItem(p) : nullptr;
        w->rows->push_back({item->text ? item->text : "", Tree_Item_Kind(item), item->state,
                            parent && parent->text ? parent->text : ""});
        return 1;
      },
      &walk);
  return rows;
}

// One section of 5.0 m: two chain records.
void One_Section() {
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 5.0;
  New_Abschnitt(a);
  Update_Abschnitt_Positions();
}

TEST(ObjectTree, SectionsSupportsAndAnEmptyActionsContainer) {
  Started_Program program;
  One_Section();
  Einwirkungen* actions = New_Einwirkungen();
  Einwirkungen* previous = Set_Current_Einwirkungen(actions);
  ASSERT_EQ(Build_Object_Tree(), 1);
  const std::vector<Row> rows = Rows(Current_Object_Tree());
  std::vector<std::string> texts;
  for (const Row& r : rows) texts.push_back(r.text + " <" + r.parent + ">");
  // The pile's section ends are "u" and "o"; 0xCE and a backslash index them.
  const std::vector<std::string> expected = {
      "Objekte <>",
      "Abschnitte <Objekte>",
      "1: von x\xCE\\u\xCEr = 0.00 m bis x\xCE\\o\xCEr = 5.00 m <Abschnitte>",
      "Auflager <Objekte>",
      "A: bei x = 0.00 m <Auflager>",
      "B: bei x = 5.00 m <Auflager>",
      "Einwirkungen <Objekte>",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(rows[2].kind, kTreeSection);
  EXPECT_EQ(rows[2].state, kTreeLeaf);
  EXPECT_EQ(rows[0].state, kTreeExpanded);
  Set_Current_Einwirkungen(previous);
  Free_Einwirkungen(actions);
}

TEST(ObjectTree, ActionsLoadCasesFoldersAndImperfections) {
  Started_Program program;
  Einwirkungen* actions = New_Einwirkungen();
  Einwirkungen* previous = Set_Current_Einwirkungen(actions);
  Einwirkung* wind = Add_New_Einwirkung(actions, 1, 0, 0, 2, 2, "Wind", 0, nullptr);
  ASSERT_NE(wind, nullptr);
  Add_New_Lastfall(wind, 30, 7, 7, "Wind", 0, nullptr, nullptr);
  Lastfallordner* outer = Add_New_Lastfallordner(wind, 30, 0, 1, 1, "Außen", 0, nullptr, nullptr);
  Lastfallordner* inner = Add_New_Lastfallordner(wind, 1, 0, 2, 2, "Innen", 0, nullptr, outer);
  // The inner folder comes first in the action's list: its parent is added first.
  Swap_Lastfallordner(wind, 0, 1);
  Add_New_Lastfall(wind, 1, 8, 8, "Böe", 0, nullptr, inner);
  Einwirkung* imperfections = Add_New_Einwirkung(actions, 1, 0, 0, 0, 0, "Imperfektionen", 0, nullptr);
  imperfections->flags |= kEinwirkungFlagImperfektion;
  Add_New_Lastfall(imperfections, 1, 50003, 50003, "Schiefstellung", 0, nullptr, nullptr);
  ASSERT_EQ(Build_Object_Tree(), 1);
  std::vector<std::string> texts;
  for (const Row& r : Rows(Current_Object_Tree()))
    if (!r.text.empty()) texts.push_back(r.text + " <" + r.parent + ">");
  const std::vector<std::string> expected = {
      "Objekte <>",
      "Abschnitte <Objekte>",
      "Auflager <Objekte>",
      "Einwirkungen <Objekte>",
      "2: Veränderliche Einwirkung: Wind <Einwirkungen>",
      // A folder without parent is additive; below one of kind 30 alternative.
      "Additive Lastfallgruppe: Außen <2: Veränderliche Einwirkung: Wind>",
      "Alternative Lastfallgruppe: Innen <Additive Lastfallgruppe: Außen>",
      // A folder of kind 1 makes its load cases additive (category 1).
      "8: Additiver Lastfall: Böe <Alternative Lastfallgruppe: Innen>",
      "7: Alternativer Lastfall (Gruppe A): Wind <2: Veränderliche Einwirkung: Wind>",
      "Imperfektionen <Objekte>",
      "3: Schiefstellung <Imperfektionen>",
  };
  EXPECT_EQ(texts, expected);
  Set_Current_Einwirkungen(previous);
  Free_Einwirkungen(actions);
}

TEST(ObjectTree, TicksSelectObjectsAndDetachedNodesDoNothing) {
  Started_Program program;
  One_Section();
  ASSERT_EQ(Build_Object_Tree(), 1);
  TreeView* tree = Current_Object_Tree();
  Abschnitt* first = First_Abschnitt();
  TreeViewElement* section = searchTreeViewItemID(tree, nullptr, reinterpret_cast<intptr_t>(first));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(Tree_Item_Kind(getTreeViewItem(section)), kTreeSections) << "the group comes first";
  struct Key {
    int kind;
    void* object;
  } key{kTreeSection, first};
  TreeViewElement* leaf = searchTreeViewElement(
      tree, nullptr,
      [](TreeViewItem* i, void* d) {
        auto* k = static_cast<Key*>(d);
        return Tree_Item_Kind(i) == k->kind && reinterpret_cast<Tree_Item*>(i)->object == k->object ? 1 : 0;
      },
      &key);
  ASSERT_NE(leaf, nullptr);
  setTreeViewItemState(tree, 0, leaf, TREEVIEW_SELECTED);
  EXPECT_EQ(Sync_Tree_Selection(tree), 1);
  EXPECT_NE(first->section_activity, nullptr);
  EXPECT_EQ(Selection_Counters()->sections, 1);
  EXPECT_EQ(Sync_Tree_Selection(tree), 0) << "nothing more to change";

  // A rebuild keeps the tick; the selection records tick the nodes anew.
  ASSERT_EQ(Build_Object_Tree(), 1);
  tree = Current_Object_Tree();
  leaf = searchTreeViewElement(
      tree, nullptr,
      [](TreeViewItem* i, void* d) {
        auto* k = static_cast<Key*>(d);
        return Tree_Item_Kind(i) == k->kind && reinterpret_cast<Tree_Item*>(i)->object == k->object ? 1 : 0;
      },
      &key);
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(getTreeViewItem(leaf)->state & TREEVIEW_SELECTED);
  clearTreeViewItemState(tree, -1, nullptr, TREEVIEW_SELECTED);
  Select_Tree_From_Activities(tree);
  EXPECT_TRUE(getTreeViewItem(leaf)->state & TREEVIEW_SELECTED);

  // The group node's id is the first record too: detaching finds the group
  // first, whose object is that record, and clears it.
  EXPECT_EQ(Detach_Tree_Item(first), 1);
  TreeViewItem* group = getTreeViewItem(searchTreeViewItemID(tree, nullptr, reinterpret_cast<intptr_t>(first)));
  EXPECT_EQ(reinterpret_cast<Tree_Item*>(group)->object, nullptr);
  *Tree_State_Flags() = 0;
  EXPECT_EQ(Tree_Event_Handler(tree, group, TREEVIEW_EVENT_ACTIVATE, nullptr), 0);
  EXPECT_EQ(*Tree_State_Flags(), 0) << "a detached node opens nothing";
  EXPECT_EQ(Detach_Tree_Item(nullptr), 0);
  EXPECT_STREQ(Section_End_Name(2), "?");
}

}  // namespace
