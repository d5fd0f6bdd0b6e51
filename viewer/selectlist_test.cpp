/*
 * Checks selection lists, the trees made from them or from a group, and the rows of an information
 * panel. The rows live in the tests, whose lists store pointers to them; a constructor given a
 * list appends the row, so the order of declaration fixes the indices used later. The dialog test
 * replaces the user by scripts and then reads the current leaf.
 */
#include "viewer/selectlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/testing/recorded_errors.h"
#include "geom/geogroup.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "viewer/testing/viewer_testing.h"
#include "viewer/viewerstate.h"
#include "viewer/viewtree.h"

namespace selectlist_test {

using viewer_testing::ValuedVertex;

TEST(ViewSelectionList, IdentifiersOfRows) {
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  ViewSelectionListRow a(&list, "a", "", -1, 1, nullptr, nullptr), b(&list, "b", "", 0x8007, 1, nullptr, nullptr),
      c(&list, "c", "", -1, 1, nullptr, nullptr), d(&list, "d", "", -1, 1, nullptr, nullptr),
      e(&list, "e", "", 0x8001, 1, nullptr, nullptr, 5);
  // Rows without identifiers count among themselves: a 0, c 1, d 2.
  EXPECT_EQ(list.rowIdentifier(&a), 1000000000);
  EXPECT_EQ(list.rowIdentifier(&d), 1000000002);
  EXPECT_EQ(list.rowIdentifier(&b), 0x8007);
  EXPECT_EQ(list.rowIdentifier(&e), 5);
  ViewSelectionListRow stranger("x", "", -1, 1, nullptr, nullptr);
  EXPECT_EQ(list.rowIdentifier(&stranger), -1);
  // The counted identifier finds its row again: a and c precede d without identifiers, hence
  // 1000000000 + 2. The unknown 4711 leaves the current row at 0, because the selection is reset
  // there before the search starts.
  list.selectByIdentifier(1000000002);
  EXPECT_EQ(list.current(), &d);
  list.selectByIdentifier(4711);
  EXPECT_EQ(list.currentIndex, 0);
  EXPECT_EQ(list.currentIdentifier(), 1000000000);
}

TEST(ViewSelectionList, CurrentRowSkipsHiddenRows) {
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  ViewSelectionListRow r0(&list, "0", "", 1, 1, nullptr, nullptr), r1(&list, "1", "", 2, 0, nullptr, nullptr),
      r2(&list, "2", "", 3, -1, nullptr, nullptr);
  // A fresh list has no current row, so the previous index returned is -1. Row 1 is hidden and the
  // search moves on to row 2, which counts as shown although it is greyed.
  EXPECT_EQ(list.setCurrent(1), -1);
  EXPECT_EQ(list.currentIndex, 2);
  // Clamped, then wrapping to the start.
  list.setState(2, 0);
  EXPECT_EQ(list.currentIndex, 0);
  // 7 is clamped to 2, the last index; that row is hidden by now, so the search wraps to row 0.
  list.setCurrent(7);
  EXPECT_EQ(list.currentIndex, 0);
  // All hidden: the given index stays.
  list.setState(0, 0);
  list.setCurrent(1);
  EXPECT_EQ(list.currentIndex, 1);
  EXPECT_EQ(list.shownCount(), 0);

  // enableAll also brings back hidden rows. disable goes by id while setState goes by index: id 3
  // is the row at index 2.
  list.enableAll();
  list.disable(3);
  EXPECT_TRUE(list.selectShownById(3));  // greyed rows are shown
  EXPECT_EQ(list.currentIndex, 2);
  list.setState(1, 0);
  EXPECT_FALSE(list.selectShownById(2));
  EXPECT_EQ(list.current(), nullptr);
  EXPECT_EQ(list.currentId(), -1);
  // Rows 0 and 2 are shown. Counted from 0, shown row 1 is index 2; the way back finds two shown
  // rows up to index 2, less 1.
  EXPECT_EQ(list.nthShown(1), 2);
  EXPECT_EQ(list.shownPosition(2), 1);
}

TEST(ViewSelectionList, CurrentLeafGoesThroughSubLists) {
  ViewSelectionList sub("Spalten", 0, 20, 100, 50);
  // Sized once and never grown, as the list keeps the address of each element. The state must be
  // 1, since setCurrent(3) would pass over a hidden row.
  std::vector<ViewSelectionListRow> rows(5);
  for (auto& r : rows) {
    r.state = 1;
    sub.appendRow(&r);
  }
  sub.setCurrent(3);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  ViewSelectionListRow opener(&list, "Verformungen", "", -2, 1, nullptr, &sub);
  list.setCurrent(0);
  EXPECT_EQ(list.currentLeaf(), &rows[3]);
  // A sub-list without a current row gives null, not the row that opens it.
  sub.currentIndex = -1;
  EXPECT_EQ(list.currentLeaf(), nullptr);
}

TEST(ViewSelectionList, TextsAreCutToTheirWidths) {
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  const std::string longColumns(25, 'c'), longTitle(60, 't');
  ViewSelectionListRow r(&list, longColumns.c_str(), longTitle.c_str(), 1, 1, nullptr, nullptr);
  EXPECT_EQ(list.lineWidth(kListShowColumns | kListShowTitles), 20 + 3 + 50);
  EXPECT_EQ(list.lineText(&r, kListShowColumns | kListShowTitles),
            std::string(20, 'c') + " \x10 " + std::string(50, 't'));
  EXPECT_EQ(list.lineText(&r, 0), std::string(20, 'c'));
  EXPECT_EQ(list.lineText(&r, kListShowTitles), std::string(50, 't'));
}

TEST(ViewSelectionList, TreeOfTheShownRows) {
  ViewSelectionList sub("Spalten", 0, 20, 100, 50);
  ViewSelectionListRow s0(&sub, "uX", "Verschiebung", 0x8000, 1, nullptr, nullptr);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  ViewSelectionListRow opener(&list, "Verf.", "Verformungen", -2, 1, nullptr, &sub);
  ViewSelectionListRow hidden(&list, "weg", "", 7, 0, nullptr, nullptr);
  ViewTree* tree = list.asTree(kListShowColumns | kListShowTitles);
  std::vector<std::string> texts;
  std::vector<unsigned> states;
  // The callback captures nothing, so both result vectors reach it through the void pointer; the
  // cast inside must name exactly this pair type.
  std::pair<std::vector<std::string>*, std::vector<unsigned>*> out(&texts, &states);
  tree->apply(
      nullptr, -1,
      [](ViewTreeItem* item, void* d, int) {
        auto* out = static_cast<std::pair<std::vector<std::string>*, std::vector<unsigned>*>*>(d);
        out->first->push_back(item->text);
        out->second->push_back(item->state);
        return true;
      },
      &out);
  EXPECT_EQ(texts, (std::vector<std::string>{"VANK", "Verf. \x10 Verformungen", "uX \x10 Verschiebung"}));
  EXPECT_EQ(states, (std::vector<unsigned>{2, 2, 16}));
  // The search also reaches items from the sub-list, and the item's data is the list row itself,
  // not a copy.
  EXPECT_EQ(tree->findById(0x8000, nullptr, -1)->data, &s0);
  delete tree;
}

// Describes a group and its vertices: the group as a node, each vertex as a
// leaf whose state its number picks.
int Describe(ViewTree*, Geometric* object, void*, int previous, ViewTreeDescription* d) {
  // A first call fills in the description and returns 1. With previous above 0 nothing more is
  // described, and the answer tells a group (0) from a vertex (-1).
  if (previous > 0) return object->asGroup() ? 0 : -1;
  static const unsigned kStates[4] = {2, 0x11, 0x19, 0x10};
  const int n = object->number();
  d->text = "Knoten";
  // Vertices 1, 2 and 3 get 0x11, 0x19 and 0x10; other numbers fall back to entry 0, which also
  // keeps the index inside the table.
  d->state = static_cast<int>(kStates[n >= 1 && n <= 3 ? n : 0]);
  d->id = n;
  return 1;
}

TEST(ViewTree, TickedGroupAndItems) {
  ValuedVertex m1(1, 0, 0, {1}), m2(2, 0, 0, {1}), m3(3, 0, 0, {1});
  GeoGroup group;
  for (Geometric* g : std::vector<Geometric*>{&m1, &m2, &m3}) group.add(g);
  ViewObjectSelection first("Auswahl", 0, &group, Describe, nullptr);
  // Ticked and checkable joins; excluded does not; unticked does not.
  ASSERT_NE(first.tickedGroup, nullptr);
  // Of 0x11, 0x19 and 0x10, just the first has bit 0x01 without bit 0x08, so m1 alone joins.
  ASSERT_EQ(first.tickedGroup->size(), 1);
  EXPECT_EQ(first.tickedGroup->at(0), &m1);
  ViewObjectSelection second("Auswahl", 0, &group, Describe, nullptr);
  EXPECT_NE(first.generation, second.generation);

  ViewTree* tree = first.viewTree;
  ViewTreeItem* leaf = tree->findById(3, nullptr, -1);
  ASSERT_NE(leaf, nullptr);
  // The mask 0xFFFF replaces the old 0x10 as well, and 0x8000 is not kept in the state: 0x01
  // remains.
  leaf->setStateBits(0x8000 | 0x01, 0xFFFF);
  EXPECT_EQ(leaf->state, 0x01u);
  // Removing the current element forgets it; removing another keeps it.
  ViewTreeItem* other = tree->findById(2, nullptr, -1);
  tree->currentElement = other->element;
  EXPECT_TRUE(tree->remove(leaf));
  EXPECT_EQ(tree->currentElement, other->element);
  EXPECT_TRUE(tree->remove(other));
  EXPECT_EQ(tree->currentElement, nullptr);
}

TEST(ViewTree, InfoRowsAndColourTables) {
  ViewInfoRow row(50, 40, 10, 20, -1, 1, 0, -10000);
  EXPECT_EQ(row.x0, 10);
  EXPECT_EQ(row.x1, 50);
  EXPECT_EQ(row.y0, 20);
  EXPECT_EQ(row.y1, 40);
  const int sets[4] = {0, 199, 200, -5};
  setTreeStateColours(3, sets);
  // Each set has four entries, so set 3 starts at 3 * 4 = 12. 0 and 199 are stored as given; 200
  // and -5 are out of range and become -1.
  const int* stored = &viewerGlobals.treeStateColours[12];
  EXPECT_EQ(stored[0], 0);
  EXPECT_EQ(stored[1], 199);
  EXPECT_EQ(stored[2], -1);
  EXPECT_EQ(stored[3], -1);
}

// The rows of an information panel sit in an array that grows by 10; an
// index past it reports the array by its instance name.
TEST(ViewTree, InfoListGrowsByTenAndNamesItsArray) {
  ViewInfoList list;
  EXPECT_EQ(list.rows.count(), 0);
  ViewInfoRow* first = list.append(0, 0, 10, 10, -1, 1, 0, -10000);
  EXPECT_EQ(list.rows.count(), 10);
  for (int i = 1; i <= 10; ++i) list.append(i, 0, 10, 10, -1, 1, 0, -10000);
  EXPECT_EQ(list.used, 11);
  EXPECT_EQ(list.rows.count(), 20);
  EXPECT_EQ(list.rows[0], first) << "kept through the growth";
  EXPECT_EQ(list.rows[10]->x0, 10);
  EXPECT_EQ(list.rows[11], nullptr);
  // Must exist before the access below to catch its report. With 20 slots, index 20 is the first
  // one outside.
  RecordedToolErrors errors;
  EXPECT_EQ(list.rows[20], nullptr);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].line, "TOOLERR: [GENCLASS] Fehler in Klasse GArray(ViewInfoRowPtr); Unzulaessiger Index");
}

// The user's choice in each dialog, and the current row afterwards.
TEST(ViewSelectionList, TheUserChoosesInBothDialogs) {
  ViewSelectionList sub("Spalten", 0, 20, 100, 50);
  ViewSelectionListRow ux(&sub, "uX", "Verschiebung x", 0x8000, 1, nullptr, nullptr),
      uy(&sub, "uY", "Verschiebung y", 0x8001, 1, nullptr, nullptr);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  ViewSelectionListRow a(&list, "Lasten", "", 1, 1, nullptr, nullptr), hidden(&list, "weg", "", 2, 0, nullptr, nullptr),
      opener(&list, "Verformungen", "", -2, 1, nullptr, &sub);
  struct Case {
    const char* name;
    int flags;
    const char* script;
    bool chosen;
    const ViewSelectionListRow* leaf;
  };
  const Case cases[] = {
      {"string list: a row", 1, "sheet \"VANK\"\nselect #1 \"Lasten\"\n", true, &a},
      {"string list: through the sub-list", 1,
       "select #1 \"Verformungen\"\nsheet \"Spalten\"\nselect #1 \"uY\"\n", true, &uy},
      {"string list: closed", 1, "key ESC\n", false, nullptr},
      {"buttons: a row", 0, "sheet \"VANK\"\nclick \"Lasten\"\n", true, &a},
      {"buttons: sub-list cancelled", 0, "click \"Verformungen\"\nclick \"abbrechen\"\n", false, nullptr},
  };
  for (const Case& c : cases) {
    // Undoes the choice of the case before. The script has to be started ahead of choose, which
    // does not return until the dialog is over.
    list.currentIndex = -1;
    Start_Script(c.script);
    EXPECT_EQ(list.choose(c.flags), c.chosen) << c.name;
    Finish_Script();
    if (c.leaf) {
      EXPECT_EQ(list.currentLeaf(), c.leaf) << c.name;
    }
    EXPECT_EQ(PS_Sheet_Count(), 0) << c.name;
  }
}

}  // namespace selectlist_test
