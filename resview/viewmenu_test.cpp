/*
 * Checks that appending, growth and state changes keep a menu's items, its entry copies and the
 * head's fields in step, first for one flat menu and then for a menu with a submenu. The rows live
 * in the tests, since the menu keeps only pointers to them.
 */
#include "resview/viewmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewmenu_test {

TEST(ViewPopupMenu, EleventhItemGrowsBothArraysAndKeepsEntries) {
  std::vector<std::string> texts;
  for (int i = 0; i < 11; ++i) texts.push_back("Eintrag " + std::to_string(i));
  std::vector<ViewMenuRow> rows;
  // Without the reserve, a growing vector would move the rows and leave the menu's pointers
  // dangling.
  rows.reserve(11);
  ViewPopupMenu menu;
  for (int i = 0; i < 11; ++i) rows.emplace_back(&menu, texts[i].c_str(), "", i + 1, nullptr, nullptr, 1, 0);
  // Ids run from 1, so id 3 is the entry at index 2.
  menu.deactivate(3, false);
  // Growth went from 0 to 10 with the first row and to 20 with the eleventh.
  EXPECT_EQ(menu.items.count(), 20);
  EXPECT_EQ(menu.entryArray.count(), 20);
  EXPECT_EQ(menu.entryCount, 11);
  EXPECT_EQ(menu.entries, menu.entryArray.items());
  EXPECT_EQ(menu.longestText, 10);  // "Eintrag 10"
  for (int i = 0; i < 11; ++i) {
    EXPECT_STREQ(menu.entries[i].text, texts[i].c_str());
    EXPECT_EQ(menu.entries[i].state, i == 2 ? 0 : 1);
  }
}

TEST(ViewPopupMenu, StatesReachSubmenusOnlyWhenRecursing) {
  ViewPopupMenu sub;
  ViewMenuRow s1(&sub, "Tabelle", "", 7, nullptr, nullptr, 1, 0);
  ViewMenuRow s2(&sub, "Grafik", "", 8, nullptr, nullptr, 1, 0);
  ViewPopupMenu menu;
  ViewMenuRow a(&menu, "Eigenschaften", "", 1, nullptr, nullptr, 1, 0);
  ViewMenuRow b(&menu, "Ausdruck", "", 2, &sub, nullptr, 1, 0);
  EXPECT_EQ(sub.isSubmenu, 1);
  EXPECT_EQ(menu.hasSubmenus, 1);
  EXPECT_EQ(menu.isSubmenu, 0);

  menu.deactivate(7, false);
  EXPECT_EQ(sub.entries[0].state, 1) << "without recursion the submenu keeps its entry";
  EXPECT_EQ(menu.stateOf(7, true), 1);
  menu.deactivate(7, true);
  EXPECT_EQ(sub.entries[0].state, 0);
  EXPECT_EQ(menu.stateOf(7, true), 0);
  EXPECT_EQ(menu.stateOf(7, false), -1) << "not in the menu itself";
  EXPECT_EQ(menu.findItem(8), &s2);

  menu.deactivateAll(true);
  EXPECT_EQ(menu.stateOf(1, true), 0);
  EXPECT_EQ(menu.stateOf(8, true), 0);
  const int ids[] = {1, 8};
  // The ids sit on different levels: 1 in the menu, 8 in the submenu.
  menu.restore(ids, 2, true);
  EXPECT_EQ(menu.stateOf(1, true), 1);
  EXPECT_EQ(menu.stateOf(8, true), 1);
  EXPECT_EQ(menu.stateOf(7, true), 0) << "not in the list";
  menu.restoreAll(true);
  EXPECT_EQ(menu.stateOf(7, true), 1);

  EXPECT_EQ(menu.stateOf(99, true), -1);
  EXPECT_EQ(menu.stateOf(0, true), -1);
  menu.clear();
  EXPECT_EQ(menu.entryCount, 0);
  EXPECT_EQ(menu.stateOf(1, true), -1);
}

}  // namespace viewmenu_test
