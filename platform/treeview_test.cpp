/*
 * Tests the tree view on two levels: the bare tree, where tests set state bits in the items and
 * call the tree's functions directly, and the tree on a property sheet, driven by text scripts.
 * All tests but one use the small tree of Fixture, which owns the items while the tree reads and
 * writes their state through the heads it was given. On a sheet, Start_Script supplies the input,
 * Edit_Prop_Sheet returns the id that was hit, and updateTreeView turns that id into an event that
 * Log_Event records in g_events. The script therefore has to be started before the sheet is run.
 */
#include "platform/treeview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace treeview_test {

// An item record as the program keeps them: the tree's head, then its own.
struct Item {
  // The tree is given the address of this member and changes the state in place, so an Item must
  // neither move nor go away while its element is in a tree.
  TreeViewItem head;
  std::string label;
  int kind = 0;
};

// Root, a node with two leaves and a placeholder, and a second node with
// one leaf: the object tree in small.
struct Fixture {
  // State bits the tests rely on: 0x01 ticked, 0x02 open, 0x04 on a node when only some of its
  // counted leaves are ticked, 0x08 excluded from the count. The last number is the id that
  // searchTreeViewItemID looks for.
  Item root{{nullptr, 0x8002, 0}, "Objekte"};
  Item node{{nullptr, 0x8002, 1}, "Auflager"};
  Item leaf1{{nullptr, 0x8010, 2}, "A: bei x = 0.00 m"};
  Item leaf2{{nullptr, 0x8010, 3}, "B: bei x = 5.00 m"};
  Item placeholder{{nullptr, 0x8018, 0}, ""};
  Item node2{{nullptr, 0x8000, 4}, "Einwirkungen"};
  Item leaf3{{nullptr, 0x8010, 5}, "Eigengewicht"};
  TreeView* tree = newTreeView();
  TreeViewElement *e_root, *e_node, *e_leaf1, *e_leaf2, *e_placeholder, *e_node2, *e_leaf3;

  Fixture() {
    // A short label can lie inside the string object itself, so text is taken only when the items
    // are at their final address. A copied Fixture would still point into the first one.
    for (Item* i : All()) i->head.text = i->label.data();
    // Each call returns the element that its children need as their parent, so a node is added
    // before its leaves. The order among siblings is the order of visits and rows.
    e_root = addTreeViewItem(tree, nullptr, &root.head);
    e_node = addTreeViewItem(tree, e_root, &node.head);
    e_leaf1 = addTreeViewItem(tree, e_node, &leaf1.head);
    e_leaf2 = addTreeViewItem(tree, e_node, &leaf2.head);
    e_placeholder = addTreeViewItem(tree, e_node, &placeholder.head);
    e_node2 = addTreeViewItem(tree, e_root, &node2.head);
    e_leaf3 = addTreeViewItem(tree, e_node2, &leaf3.head);
  }
  // The destructor body runs before the members are destroyed, so the items still exist while the
  // tree is taken down.
  ~Fixture() { deleteTreeView(tree); }
  std::vector<Item*> All() { return {&root, &node, &leaf1, &leaf2, &placeholder, &node2, &leaf3}; }
};

struct Visit {
  std::vector<std::string> seen;
  // Matches no label of the fixture, so a default Visit runs through to the end.
  std::string stop_at = "(never)";
};

int Record(TreeViewItem* item, void* data, int) {
  auto* v = static_cast<Visit*>(data);
  // The item is recorded before the stop check, so the one that ends the visit is also in the
  // list.
  v->seen.push_back(item->text);
  return v->seen.back() == v->stop_at ? 0 : 1;
}

TEST(TreeView, NodeTicksFollowTheCountedLeaves) {
  Fixture f;
  struct Case {
    const char* name;
    unsigned leaf1, leaf2, placeholder;
    unsigned root_bits;  // 0x01 and 0x04 of the root
  } cases[] = {
      {"none ticked", 0, 0, 0, 0},
      {"one of two", 0x01, 0, 0, 0x04},
      {"both", 0x01, 0x01, 0, 0x04},  // the leaf of "Einwirkungen" is not ticked
      {"placeholder ticked alone", 0, 0, 0x01, 0},
  };
  for (const Case& c : cases) {
    // Ticks from the previous case would otherwise count in this one. Only 0x01 and 0x04 are
    // cleared, so the check for kept bits below still means something.
    for (Item* i : f.All()) i->head.state &= ~0x05u;
    f.leaf1.head.state |= c.leaf1;
    f.leaf2.head.state |= c.leaf2;
    f.placeholder.head.state |= c.placeholder;
    updateTreeViewState(f.tree);
    EXPECT_EQ(f.root.head.state & 0x05, c.root_bits) << c.name;
    // With leaf1 alone the node gets 0x04, with both leaves 0x01. The root counts leaf3 as well
    // and so stays at 0x04 in both cases.
    EXPECT_EQ(f.node.head.state & 0x05, c.leaf1 && c.leaf2 ? 0x01u : (c.leaf1 ? 0x04u : 0u))
        << c.name;
    EXPECT_EQ(f.root.head.state & ~0x05u, 0x8002u) << c.name << ": other bits kept";
  }
  // The placeholder is still ticked from the last case, which makes no difference because it is
  // excluded.
  f.leaf3.head.state |= 0x01;
  f.leaf1.head.state |= 0x01;
  f.leaf2.head.state |= 0x01;
  updateTreeViewState(f.tree);
  EXPECT_EQ(f.root.head.state & 0x05, 0x01u) << "every counted leaf ticked";
}

TEST(TreeView, VisitsGoParentFirstInInsertionOrderUntilTheVisitorStops) {
  Fixture f;
  Visit all;
  // Level -1 sets no depth limit and a null start means the whole tree. The result is 1 after a
  // full pass and 0 when the visitor returned 0.
  EXPECT_EQ(applyToTreeViewElements(f.tree, -1, nullptr, Record, &all), 1);
  EXPECT_EQ(all.seen, (std::vector<std::string>{"Objekte", "Auflager", "A: bei x = 0.00 m",
                                                "B: bei x = 5.00 m", "", "Einwirkungen",
                                                "Eigengewicht"}));
  Visit stopped{{}, "A: bei x = 0.00 m"};
  EXPECT_EQ(applyToTreeViewElements(f.tree, -1, nullptr, Record, &stopped), 0);
  EXPECT_EQ(stopped.seen.back(), "A: bei x = 0.00 m");
  EXPECT_EQ(stopped.seen.size(), 3u);
  Visit below;
  applyToTreeViewElements(f.tree, 0, f.e_node, Record, &below);
  EXPECT_EQ(below.seen, std::vector<std::string>{"Auflager"}) << "level 0: the start only";
}

// Compares the characters, not the pointers, because each fixture has its own label buffers.
int Same_Label(TreeViewItem* a, TreeViewItem* b) {
  return std::string(a->text) == std::string(b->text);
}

TEST(TreeView, CopyStateCarriesTickAndExpansionBetweenEqualItemsOnly) {
  Fixture old_tree, new_tree;
  old_tree.node.head.state = 0x8000 | 0x01 | 0x08 | 0x40;  // collapsed, ticked, excluded, own bit
  old_tree.leaf2.head.state |= 0x01;
  new_tree.node.head.state = 0x8002 | 0x10;
  new_tree.leaf3.label = "Verkehr";  // no equal item in the old tree
  // Assigning a label may move its buffer, so the pointer in the head is taken again.
  new_tree.leaf3.head.text = new_tree.leaf3.label.data();
  new_tree.leaf3.head.state = 0x8013;
  // Six of the seven new items find an equal one; "Verkehr" does not.
  EXPECT_EQ(copyTreeViewState(new_tree.tree, -1, nullptr, old_tree.tree, -1, nullptr, Same_Label, 0),
            6);
  // The node goes from 0x8012 to 0x8011: the old node is collapsed and ticked, so 0x02 goes and
  // 0x01 comes. The old 0x08 and 0x40 stay behind, and the new node keeps its 0x10.
  EXPECT_EQ(new_tree.node.head.state, 0x8000u | 0x01 | 0x10) << "0x01 and 0x02 copied, nothing else";
  EXPECT_EQ(new_tree.leaf2.head.state, 0x8011u);
  EXPECT_EQ(new_tree.leaf3.head.state, 0x8013u) << "no equal item: left alone";
}

TEST(TreeView, SearchRemoveAndPath) {
  Fixture f;
  std::vector<TreeViewItem*> freed;
  // The deleter is a plain function pointer, so its lambda cannot capture. A static pointer is
  // reachable without capture and leads it to this test's list.
  static std::vector<TreeViewItem*>* sink = nullptr;
  sink = &freed;
  setTreeViewItemDeleter(f.tree, [](TreeViewItem* i) { sink->push_back(i); });
  EXPECT_EQ(searchTreeViewItemID(f.tree, nullptr, 3), f.e_leaf2);
  EXPECT_EQ(searchTreeViewItemID(f.tree, f.e_node2, 3), nullptr) << "only below the start";
  char path[64];
  getTreeViewElementPath(f.e_leaf2, path, sizeof path);
  EXPECT_STREQ(path, "Objekte / Auflager / B: bei x = 5.00 m");
  // Eight bytes hold seven characters and the terminator, so the path is cut after "Objekte" and 7
  // is returned.
  EXPECT_EQ(getTreeViewElementPath(f.e_leaf2, path, 8), 7);
  EXPECT_STREQ(path, "Objekte");
  showTreeViewElement(f.tree, f.e_leaf3, 0);
  EXPECT_EQ(f.node2.head.state & 0x02, 0x02u) << "showing opens the ancestors";
  EXPECT_EQ(removeTreeViewElement(f.tree, f.e_node2), 1);
  EXPECT_EQ(getTreeViewSelection(f.tree), nullptr) << "the current element went with it";
  // The leaf is handed to the deleter before its node.
  EXPECT_EQ(freed, (std::vector<TreeViewItem*>{&f.leaf3.head, &f.node2.head}));
  EXPECT_EQ(removeTreeViewElement(f.tree, nullptr), 0);
  EXPECT_EQ(searchTreeViewItemID(f.tree, nullptr, 5), nullptr);
  // freed is destroyed before f, so with the deleter still set the fixture's destructor would push
  // into a dead vector.
  setTreeViewItemDeleter(f.tree, nullptr);
}

// --- On a sheet, through the scripted user ---------------------------------------

struct Event_Log {
  TreeViewItem* item;
  int event;
};
// Log_Event gets no pointer to a log of the test's own, hence the global. It outlives each test,
// so a test that counts events clears it first.
std::vector<Event_Log> g_events;

int Log_Event(TreeView* tree, TreeViewItem* item, int event, void* element) {
  g_events.push_back({item, event});
  // Activation ends here without the default handling; other events are passed on so that they
  // take effect on the tree.
  if (event == TREEVIEW_EVENT_ACTIVATE) return 0;
  return Default_TreeView_Check_Event_Fct(tree, item, event, element);
}

// The sheet of the object tree: rows from id 11, "fertig" (id 6) ends it.
struct Tree_Sheet {
  // The tree writes its scroll position back here, so the sheet object has to live as long as the
  // tree is active on it.
  TreeViewDescriptor d;
  explicit Tree_Sheet(TreeView* tree) {
    Define_Prop_Sheet(100, 100, 500, 500, 1, 1, "Objekte bearbeiten", 40, 1);
    Add_Single_Button_to_PS(120, 140, 6, 1, 0, "fertig", 0);
    d.style = 0x26C60;
    d.x1 = 107;
    d.y1 = 180;
    d.x2 = 493;
    d.y2 = 493;
    d.first_id = 11;
    d.event = Log_Event;
    // The checks are EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    EXPECT_GT(getTreeViewInfo(tree, &d), 10);
    EXPECT_EQ(activateTreeView(tree, &d), 1);
    Activate_Prop_Sheet();
  }
  ~Tree_Sheet() { Undefine_Prop_Sheet(); }
};

std::vector<std::string> Row_Texts() {
  std::vector<std::string> out;
  for (const TreeView_Row& r : TreeView_Rows()) out.push_back(r.text);
  return out;
}

TEST(TreeViewSheet, ActivationReachesTheEventFunctionOnce) {
  Fixture f;
  g_events.clear();
  Tree_Sheet sheet(f.tree);
  EXPECT_EQ(Row_Texts(), (std::vector<std::string>{"Objekte", "Auflager", "A: bei x = 0.00 m",
                                                   "B: bei x = 5.00 m", "Einwirkungen"}))
      << "the placeholder and the collapsed node's leaf are not shown";
  Start_Script("tree activate \"B: bei x = 5.00 m\"\n");
  const int id = Edit_Prop_Sheet();
  ASSERT_GE(id, sheet.d.first_id);
  ASSERT_EQ(getTreeViewButton(f.tree, id), id);
  EXPECT_EQ(updateTreeView(f.tree, 0, 0, id), 1);
  // ASSERT, because the next lines index the first event.
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].item, &f.leaf2.head);
  EXPECT_EQ(g_events[0].event, TREEVIEW_EVENT_ACTIVATE);
  EXPECT_EQ(f.leaf2.head.state & 0x01, 0u) << "activation ticks nothing";
  Finish_Script();
  deactivateTreeView(f.tree);
}

TEST(TreeViewSheet, ToggleOpensTickTicksSelectMakesCurrent) {
  Fixture f;
  g_events.clear();
  Tree_Sheet sheet(f.tree);
  // "Einwirkungen" starts collapsed, so it is opened before its leaf is selected. The final click
  // returns id 6, which ends the loop below.
  Start_Script(
      "tree toggle \"Einwirkungen\"\n"
      "tree tick \"Auflager\"\n"
      "tree select \"Eigengewicht\"\n"
      "click \"fertig\"\n");
  int id;
  while ((id = Edit_Prop_Sheet()) != 6)
    if (getTreeViewButton(f.tree, id) >= 0) updateTreeView(f.tree, 0, 0, id);
  Finish_Script();
  EXPECT_EQ(Row_Texts().back(), "Eigengewicht") << "the node opened";
  std::vector<int> events;
  for (const Event_Log& e : g_events) events.push_back(e.event);
  // One event for each of the three tree commands. Selecting the leaf also ticks it; otherwise the
  // root would show 0x04 below.
  EXPECT_EQ(events, (std::vector<int>{0x2, 0x1, 0x1}));
  EXPECT_EQ(f.leaf1.head.state & 0x01, 0x01u) << "a node's tick ticks its leaves";
  EXPECT_EQ(f.leaf2.head.state & 0x01, 0x01u);
  EXPECT_EQ(f.placeholder.head.state & 0x01, 0u) << "excluded items stay";
  EXPECT_EQ(f.root.head.state & 0x05, 0x01u) << "every counted leaf ticked";
  EXPECT_EQ(getTreeViewSelection(f.tree), f.e_leaf3);
  EXPECT_NE(Find_Screen_Text("Eigengewicht"), nullptr);
  deactivateTreeView(f.tree);
}

TEST(TreeViewSheet, TheWheelScrollsALongTree) {
  Item root{{nullptr, 0x8002, 0}, "Lastfälle"};
  // Sized up front, since growing the vector later would move the heads whose addresses the tree
  // holds.
  std::vector<Item> leaves(30);
  TreeView* tree = newTreeView();
  root.head.text = root.label.data();
  TreeViewElement* top = addTreeViewItem(tree, nullptr, &root.head);
  for (size_t i = 0; i < leaves.size(); ++i) {
    leaves[i].label = "Lastfall " + std::to_string(i + 1);
    leaves[i].head = {leaves[i].label.data(), 0x8010, static_cast<intptr_t>(i + 1)};
    addTreeViewItem(tree, top, &leaves[i].head);
  }
  g_events.clear();
  Set_MouseWheel_Activity(1);  // as the program switches it on at start
  Tree_Sheet sheet(tree);
  EXPECT_LT(TreeView_Rows().size(), 20u);
  // The pointer is first put inside the tree's box, 107 to 493 by 180 to 493, and then the wheel
  // is turned.
  Start_Script(
      "mouse 200 200 move\n"
      "wheel -12\n"
      "tree tick \"Lastfall 25\"\n"
      "click \"fertig\"\n");
  int id;
  while ((id = Edit_Prop_Sheet()) != 6)
    if (getTreeViewButton(tree, id) >= 0) updateTreeView(tree, 0, 0, id);
  Finish_Script();
  // Labels count from 1, so "Lastfall 25" is leaves[24].
  EXPECT_EQ(leaves[24].head.state & 0x01, 0x01u);
  EXPECT_EQ(sheet.d.scroll_y, 12) << "the first row shown goes back into the descriptor";
  deleteTreeView(tree);
}

TEST(TreeViewSheet, ScriptNamesUnknownRowsAndMissingBoxes) {
  Fixture f;
  Tree_Sheet sheet(f.tree);
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"tree tick \"Nirgends\"\n", "no tree row"},
      {"tree toggle \"A: bei x = 0.00 m\"\n", "cannot be opened"},
      {"tree open \"Auflager\"\n", "tree takes select"},
  };
  for (const Case& c : cases) {
    // Started outside the try block: the error has to come from Edit_Prop_Sheet, which carries the
    // script out.
    Start_Script(c.script);
    try {
      Edit_Prop_Sheet();
      ADD_FAILURE() << c.script;
    } catch (const Script_Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    Stop_Script();
  }
  deactivateTreeView(f.tree);
}

TEST(TreeViewSheet, TreeSheetKeepsTicksOnOkAndPutsThemBackOnCancel) {
  struct Case {
    const char* end;
    int result;
    unsigned leaf1;
  } cases[] = {{"click OK\n", 1, 0x01}, {"click \"abbrechen\"\n", 0, 0}};
  for (const Case& c : cases) {
    // A new tree for each case, so that the tick kept by OK is not there when the cancel case
    // starts.
    Fixture f;
    f.node.head.state |= 0x02;
    // TreeViewPropSheet returns only when its sheet has ended, so the whole input, closing click
    // included, is prepared beforehand.
    Start_Script(std::string("sheet \"DRUCKLISTENVORSCHAU\"\ntree tick \"A: bei x = 0.00 m\"\n") +
                 c.end);
    TreeViewSheetRecord record;
    record.flags = 0x1D20;
    EXPECT_EQ(TreeViewPropSheet("DRUCKLISTENVORSCHAU", 0, f.tree, &record), c.result) << c.end;
    Finish_Script();
    EXPECT_EQ(f.leaf1.head.state & 0x01, c.leaf1) << c.end;
    EXPECT_EQ(PS_Sheet_Count(), 0);
  }
}

}  // namespace
