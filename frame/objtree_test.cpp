/*
 * Builds object trees from small sets of records and compares what comes out with fixed lists:
 * node texts and parents, kinds, state words, entry labels, ticks and picture rows. Most tests
 * start a program, make their own containers current, build, flatten the tree with Rows and then
 * restore the previous containers before freeing theirs. The tick test follows the selection in
 * both directions between nodes and objects. The module hooks and the looks are shared by the
 * whole process, so a test that sets hooks puts null back at its end.
 */
#include "frame/objtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/system0.h"
#include "frame/mainwin.h"
#include "platform/canvas.h"
#include "frame/testing/frame_testing.h"
#include "frame/hosthooks.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/exchange/nwaux.h"

namespace objtree_test {

using frame_testing::Started_Program;

// One node, flattened. The strings are copies, so rows stay valid after the tree is freed. An
// empty parent stands both for the root and for a node whose parent has no text.
struct Row {
  std::string text;
  int kind;
  unsigned state;
  std::string parent;
};

// Lists the nodes in the order the library visits them, so comparing whole lists also checks the
// order of siblings. The callback captures nothing, since the tree and the result reach it through
// the data pointer.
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
        // The callback receives only the item, while the parent hangs on the element. The element
        // is therefore found again by comparing item addresses; texts or ids would not do, as two
        // nodes may share them.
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
  // The second record closes the chain: two records give one section row but two support rows, A
  // at 0.00 m and B at 5.00 m. The positions are updated last because they depend on the length
  // set above.
  New_Abschnitt(a);
  Update_Abschnitt_Positions();
}

TEST(ObjectTree, SectionsSupportsAndAnEmptyActionsContainer) {
  // Declared first and so destroyed last, after the containers made in the test have been put back
  // and freed.
  Started_Program program;
  One_Section();
  Einwirkungen* actions = New_Einwirkungen();
  // The build reads the current container, so the switch has to come before it.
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
  // The list is complete: an actions container without actions still yields its group node, and no
  // placeholder row appears.
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(rows[2].kind, kTreeSection);
  EXPECT_EQ(rows[2].state, kTreeLeaf);
  EXPECT_EQ(rows[0].state, kTreeExpanded);
  // The previous container goes back before this one is freed; in the other order the current
  // container would be freed while still in use.
  Set_Current_Einwirkungen(previous);
  Free_Einwirkungen(actions);
}

TEST(ObjectTree, ActionsLoadCasesFoldersAndImperfections) {
  Started_Program program;
  Einwirkungen* actions = New_Einwirkungen();
  Einwirkungen* previous = Set_Current_Einwirkungen(actions);
  Einwirkung* wind = Add_New_Einwirkung(actions, 1, 0, 0, 2, 2, "Wind", 0, nullptr);
  ASSERT_NE(wind, nullptr);
  // Added before the folders but expected after them: an action lists its folders with their
  // contents first, then the load cases that lie in no folder.
  Add_New_Lastfall(wind, 30, 7, 7, "Wind", 0, nullptr, nullptr);
  Lastfallordner* outer = Add_New_Lastfallordner(wind, 30, 0, 1, 1, "Außen", 0, nullptr, nullptr);
  Lastfallordner* inner = Add_New_Lastfallordner(wind, 1, 0, 2, 2, "Innen", 0, nullptr, outer);
  // The inner folder comes first in the action's list: its parent is added first.
  Swap_Lastfallordner(wind, 0, 1);
  Add_New_Lastfall(wind, 1, 8, 8, "Böe", 0, nullptr, inner);
  Einwirkung* imperfections = Add_New_Einwirkung(actions, 1, 0, 0, 0, 0, "Imperfektionen", 0, nullptr);
  // The flag takes the action out of "Einwirkungen": its node hangs directly below the root,
  // without number or class in its text. Its load case 50003 is shown as 3, the number less 50000.
  imperfections->flags |= kEinwirkungFlagImperfektion;
  Add_New_Lastfall(imperfections, 1, 50003, 50003, "Schiefstellung", 0, nullptr, nullptr);
  ASSERT_EQ(Build_Object_Tree(), 1);
  std::vector<std::string> texts;
  // Nodes without text are left out, so the expected list says nothing about where they stand.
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
  // The id alone is ambiguous here, because the group "Abschnitte" carries the first section
  // record as its id too. The search meets the group before the section's own node.
  TreeViewElement* section = searchTreeViewItemID(tree, nullptr, reinterpret_cast<intptr_t>(first));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(Tree_Item_Kind(getTreeViewItem(section)), kTreeSections) << "the group comes first";
  // Kind and object together pick out one node, where the object alone would also match the group.
  struct Key {
    int kind;
    void* object;
  } key{kTreeSection, first};
  TreeViewElement* leaf = searchTreeViewElement(
      tree, nullptr,
      [](TreeViewItem* i, void* d) {
        auto* k = static_cast<Key*>(d);
        // The cast holds because head is the first member of Tree_Item, so both pointers have the
        // same address.
        return Tree_Item_Kind(i) == k->kind && reinterpret_cast<Tree_Item*>(i)->object == k->object ? 1 : 0;
      },
      &key);
  ASSERT_NE(leaf, nullptr);
  setTreeViewItemState(tree, 0, leaf, TREEVIEW_SELECTED);
  // Ticking changes only the node; the object is selected by this call. It counts changes, not
  // ticked nodes, hence 1 now and 0 when repeated.
  EXPECT_EQ(Sync_Tree_Selection(tree), 1);
  EXPECT_NE(first->section_activity, nullptr);
  EXPECT_EQ(Selection_Counters()->sections, 1);
  EXPECT_EQ(Sync_Tree_Selection(tree), 0) << "nothing more to change";

  // A rebuild keeps the tick; the selection records tick the nodes anew.
  ASSERT_EQ(Build_Object_Tree(), 1);
  // The rebuild makes another tree current, so both the tree and the leaf have to be fetched
  // again.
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
  // Removes the tick from the tree only. The section stays selected because no sync follows, and
  // that leaves the next call something to restore.
  clearTreeViewItemState(tree, -1, nullptr, TREEVIEW_SELECTED);
  Select_Tree_From_Activities(tree);
  EXPECT_TRUE(getTreeViewItem(leaf)->state & TREEVIEW_SELECTED);

  // The group node's id is the first record too: detaching finds the group
  // first, whose object is that record, and clears it.
  EXPECT_EQ(Detach_Tree_Item(first), 1);
  // The id survives detaching and still finds the group; only the object pointer is cleared.
  TreeViewItem* group = getTreeViewItem(searchTreeViewItemID(tree, nullptr, reinterpret_cast<intptr_t>(first)));
  EXPECT_EQ(reinterpret_cast<Tree_Item*>(group)->object, nullptr);
  *Tree_State_Flags() = 0;
  // The flags were zeroed just before, so a bit set by the activation would show up in the next
  // check.
  EXPECT_EQ(Tree_Event_Handler(tree, group, TREEVIEW_EVENT_ACTIVATE, nullptr), 0);
  EXPECT_EQ(*Tree_State_Flags(), 0) << "a detached node opens nothing";
  // Null must not match: the root and the group detached above both have a null object.
  EXPECT_EQ(Detach_Tree_Item(nullptr), 0);
  EXPECT_STREQ(Section_End_Name(2), "?");
}

TEST(ObjectTree, EntryLabelsShowTheFactorsThatAreNotOne) {
  // These records belong to no container, which is why the test frees each of them itself at the
  // end.
  Einwirkung* dead = Create_Einwirkung(0, kKlasseStaendig, 0, 2, 2, "Eigengewicht", 0, nullptr);
  Einwirkung* wind = Create_Einwirkung(1, kKlasseVeraenderlich, 0, 3, 3, "Wind", 0, nullptr);
  Lastfall* snow = Create_Lastfall(1, 4, 4, "Schnee", 0, nullptr, nullptr, nullptr);
  Lastfall* blank = Create_Lastfall(1, 5, 5, "   ", 0, nullptr, nullptr, nullptr);
  Lastfall* sway = Create_Lastfall(1, 50001, 50001, "Schief", 0, nullptr, nullptr, nullptr);
  // Ê is 0xD2 (combination factors), └ 0xC0 (partial factors).
  const struct {
    const char* name;
    // The values are kind, record, lower and upper partial factor, then subordinate and dominant
    // combination factor. With 0.0, 1.5, 0.7, 0.9 the lower factor 0 is dropped, giving └F = 1.50,
    // while the differing combination factors appear as Êdom = 0.90 and Êsub = 0.70. Equal ones
    // merge into a single Ê, and a lower factor of 1.00 is still printed when the upper one
    // differs.
    Extremierung_Entry entry;
    const char* label;
  } sets[] = {
      {"permanent, upper and lower differ", {1, dead, 1.00, 1.35, 1.0, 1.0}, "1: Einwirkung 2: Eigengewicht: └Fsup = 1.35, └Finf = 1.00"},
      {"all factors 1", {1, dead, 1.0, 1.0, 1.0, 1.0}, "1: Einwirkung 2: Eigengewicht"},
      {"variable with a lower factor of 0", {1, wind, 0.0, 1.5, 0.7, 0.9}, "1: Einwirkung 3: Wind: Êdom = 0.90, Êsub = 0.70, └F = 1.50"},
      {"variable with a lower factor", {1, wind, 0.5, 1.5, 0.6, 0.6}, "1: Einwirkung 3: Wind: Ê = 0.60, └Fsup = 1.50, └Finf = 0.50"},
      {"load case", {2, snow, 0.0, 1.5, 1.0, 1.0}, "1: Lastfall 4: Schnee: └F = 1.50"},
      {"imperfection, blank name", {2, sway, 1.0, 1.0, 1.0, 1.0}, "1: Imperfektion 1: Schief"},
      {"blank name", {2, blank, 1.0, 1.0, 1.0, 1.0}, "1: Lastfall 5"},
  };
  char label[201];
  for (const auto& c : sets) {
    ASSERT_EQ(Extremierung_Entry_Label(label, sizeof label, 1, &c.entry), 1) << c.name;
    EXPECT_STREQ(label, c.label) << c.name;
  }
  const struct {
    // Here there is one partial factor followed by one combination factor, but the label prints
    // the combination factor first. Each is left out on its own when it is 1: 1.0 and 0.6 give
    // only Ê = 0.60.
    Lastkollektiv_Entry entry;
    const char* label;
  } collectives[] = {
      {{2, snow, 1.35, 0.6}, "2: Lastfall 4: Schnee: Ê = 0.60, └F = 1.35"},
      {{2, snow, 1.0, 0.6}, "2: Lastfall 4: Schnee: Ê = 0.60"},
      {{1, dead, 1.35, 1.0}, "2: Einwirkung 2: Eigengewicht: └F = 1.35"},
      {{1, dead, 1.0, 1.0}, "2: Einwirkung 2: Eigengewicht"},
  };
  for (const auto& c : collectives) {
    ASSERT_EQ(Lastkollektiv_Entry_Label(label, sizeof label, 2, &c.entry), 1);
    EXPECT_STREQ(label, c.label);
  }
  for (Lastfall* l : {snow, blank, sway}) Free_Lastfall(l);
  Free_Einwirkung(dead);
  Free_Einwirkung(wind);
}

TEST(ObjectTree, VerificationSubtreeOfTheModule) {
  Started_Program program;
  // The verification nodes are added through the module's hook, so it must be set before the tree
  // is built.
  Set_Tree_Module_Ops(Object_Tree_Module_Ops());
  Einwirkungen* actions = New_Einwirkungen();
  Einwirkungen* previous_actions = Set_Current_Einwirkungen(actions);
  Einwirkung* dead = Add_New_Einwirkung(actions, 0, 1, 0, 2, 2, "Eigengewicht", 0, nullptr);
  Nachweise* tree = New_Nachweise();
  Nachweise* previous_tree = Set_Current_Nachweise(tree);
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "Knicken", 0, nullptr);
  Extremierung* set = Create_Extremierung_In(v, 0, 3, 3, "Max");
  Add_Extremierung_Entry(set, kLastkollektiv_Einwirkung, dead, 1.0, 1.35, 1.0, 1.0);
  Lastkollektiv* collective = Create_Lastkollektiv_In(v, 0, 4, 4, "LK");
  Add_Lastkollektiv_Entry(collective, kLastkollektiv_Einwirkung, dead, 1.35, 1.0);
  Create_LastkollektivGruppe_In(v, 0, 5, 5, "Regeln", 0, nullptr);
  Nachweis* off = Create_Nachweis_In(tree, 0, 2, 2, "", 0, nullptr);
  // Being inactive does not remove a verification: it is still listed, with state 32800, which is
  // kTreeSwitchedOff.
  Set_Nachweis_Active(off, 0);
  // Neither a verification without data nor one of a kind the program's
  // filter refuses is listed.
  Nachweis* bare = Create_Nachweis_In(tree, 0, 3, 3, "ohne Daten", 41, nullptr);
  // The pointer is cleared after the data is freed, so that freeing the whole container later does
  // not meet it again. Kind 41 passes the filter below, so the lack of data alone keeps this one
  // out.
  Free_Nw_Data(bare->nwdata, bare->ops);
  bare->nwdata = nullptr;
  Create_Nachweis_In(tree, 0, 4, 4, "Rissbreite", 42, nullptr);
  Set_Nachweis_Kind_Available_Hook([](int kind) { return kind == 42 ? 0 : 1; });

  Frame().nw_flags = 27;
  TreeView* built = Build_Edit_Tree();
  ASSERT_NE(built, nullptr);
  std::vector<std::string> texts;
  // Kind and state are appended as decimals: 32770 is expanded, 32768 collapsed and 32784 a leaf.
  for (const Row& r : Rows(built))
    if (r.kind >= kTreeVerifications && r.kind <= kTreeCollectiveEntry)
      texts.push_back(r.text + " <" + r.parent + "> " + std::to_string(r.kind) + " " + std::to_string(r.state));
  const std::vector<std::string> expected = {
      "Nachweise <Objekte> 11 32770",
      "Nachweis 1: Knicken <Nachweise> 12 32770",
      "Extremierung 3: Max <Nachweis 1: Knicken> 13 32768",
      "1: Einwirkung 2: Eigengewicht: └Fsup = 1.35, └Finf = 1.00 <Extremierung 3: Max> 16 32784",
      "Lastkollektiv 4: LK <Nachweis 1: Knicken> 14 32768",
      "1: Einwirkung 2: Eigengewicht: └F = 1.35 <Lastkollektiv 4: LK> 17 32784",
      "Lastkollektiv-Generierung 5 (0 Lk): Regeln <Nachweis 1: Knicken> 15 32768",
      "Nachweis 2:  <Nachweise> 12 32800",
  };
  EXPECT_EQ(texts, expected);
  Free_Edit_Tree(built);
  Set_Nachweis_Kind_Available_Hook(nullptr);

  // With the verification chapter off there is no node "Nachweise".
  Frame().nw_flags = 0;
  // The records are unchanged, so the flags alone account for the missing node.
  built = Build_Edit_Tree();
  ASSERT_NE(built, nullptr);
  for (const Row& r : Rows(built)) EXPECT_NE(r.kind, kTreeVerifications) << r.text;
  Free_Edit_Tree(built);
  Set_Tree_Module_Ops(nullptr);
  Set_Current_Nachweise(previous_tree);
  Free_Nachweise(tree);
  Set_Current_Einwirkungen(previous_actions);
  Free_Einwirkungen(actions);
}

TEST(ObjectTree, LooksGiveEveryKindItsPicture) {
  // Set before the looks are made, because making them runs the module's init hook, and that
  // happens once per process.
  Set_Tree_Module_Ops(Object_Tree_Module_Ops());
  Ensure_Tree_Looks();
  // Kind -> picture as the kinds' table has it; sections and "Abschnitte"
  // show the module's own pictures.
  const int expected[20] = {0, 14, 13, 11, 10, 1, 1, 4, 2, 16, 15, 12, 6, 7, 8, 9, 2, 2, 3, 17};
  for (int kind = 0; kind < 20; ++kind) {
    const int* row = Tree_Kind_Pictures(kind);
    ASSERT_NE(row, nullptr);
    // One picture fills all four columns of its row, so kind 2 must read 13, 13, 13, 13.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(row[i], expected[kind]) << "kind " << kind;
  }
  // Kind 20 lies inside the table but has no pictures, so its row exists and holds -1; kind 50
  // below lies outside and yields null.
  EXPECT_EQ(Tree_Kind_Pictures(20)[0], -1);
  for (int i = 0; i < 18; ++i) ASSERT_NE(Tree_Picture(i), nullptr) << i;
  EXPECT_EQ(Tree_Picture(18), nullptr);
  const TreeViewImage* own_13 = Tree_Picture(13);
  Ensure_Tree_Looks();
  EXPECT_EQ(Tree_Picture(13), own_13) << "once per process";

  // Rows: given indices, the last repeated; outside the slots -1; none -1.
  const int indices[] = {3, 250};
  // 3 is kept, 250 lies beyond slot 199 and becomes -1, and the remaining columns repeat that -1
  // rather than the 3.
  Set_Tree_Kind_Pictures(30, indices, 2);
  const int* row = Tree_Kind_Pictures(30);
  EXPECT_EQ(row[0], 3);
  EXPECT_EQ(row[1], -1);
  EXPECT_EQ(row[3], -1);
  Set_Tree_Kind_Pictures(30, nullptr, 0);
  EXPECT_EQ(Tree_Kind_Pictures(30)[0], -1);
  Set_Tree_Kind_Pictures(50, indices, 1);
  EXPECT_EQ(Tree_Kind_Pictures(50), nullptr);
  // 200 and -1 are the nearest indices outside the slots on either side; both calls must have no
  // effect.
  Set_Tree_Picture(200, own_13);
  Set_Tree_Picture(-1, own_13);
  EXPECT_EQ(Tree_Picture(200), nullptr);

  // A tree shown gets the colours as well.
  TreeViewDescriptor d;
  Register_Tree_Looks(&d);
  TreeViewColours colours;
  getTreeViewColours(&colours);
  // The expected colours come from the same palette lookups, so the check does not depend on the
  // palette in use. The background is compared as a colour index, the current row as an RGB
  // colour.
  EXPECT_EQ(colours.value[0], Nearest_Color_Index(255, 251, 240));
  EXPECT_EQ(colours.value[2], Nearest_RGB_Color(255, 236, 187));
  EXPECT_EQ(colours.value[7], -4);
  Set_Tree_Module_Ops(nullptr);
}

}  // namespace
