/*
 * Tests the output trees against small program and component files written to scratch directories.
 * Each fixture writes the files, loads the selection from them and resets the global state when it
 * goes. The helpers turn a tree into indented text, find items by their text and set or read tick
 * bits, so the tests compare whole trees and single states. Answers to questions are queued before
 * the call that asks them, and the lines of the shown message boxes are checked afterwards.
 */
#include "viewer/outtrees.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "viewer/viewtree.h"

namespace outtrees_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Write_All;

// Puts a text between the bytes 0xAE and 0xAF, which enclose the strings in the files written
// below.
std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// One group "G" with a heading and two items, the second for the objects
// of class 7 ("Lager", two objects); rows "Zeile A" (1) and "Zeile B" (2).
struct Program {
  // The members, among them the directories and environment settings, are set up before this body
  // runs, so the files land where the loading looks for them.
  Program() {
    Write_All(dir.File("OBJS0000.PSL"), Q("Ausgabe") + " " + Q("Pfahl") + "\n1\n0 7 1 " + Q("L") + " " +
                                            Q("Lager") + "\n0\n" + Q("OBJ.PSL") + "\n0\n");
    const std::string structure =
        Q("Druck") + " " + Q("Ausgabeauswahl") + "\n1\n2 10 0 3 0 " + Q("G") + " " + Q("Gruppe") + "\n" +
        "-1 100 0 0 " + Q("Kopf") + " " + Q("K") + "\n" +  //
        "3 1010 0 0 " + Q("Tabelle") + " " + Q("T") + "\n" +  //
        "3 1011 0 7 " + Q("Reaktionen") + " " + Q("R") + "\n" +  //
        "0\n2\n0 5 0 10 1 " + Q("Zeile A") + "\n0 6 0 10 2 " + Q("Zeile B") + "\n";
    Write_All(dir.File("L0000000.PSL"), structure);
    Write_All(dir.File("X0000000.PSL"), structure);
    // The object file written next is named after the last part of this id, "P1", followed by the
    // "OBJ.PSL" given in OBJS0000.PSL.
    Set_Component_Id((component.path() + "/P1").c_str());
    Write_All(component.File("P1OBJ.PSL"), "0 0\n2\n0 1 1 7 1 " + Q("Kopf") + "\n0 2 1 7 2 " + Q("Fuß") + "\n");
    // Loading comes last, once all files are written and the component is set.
    Load_Output_Selection();
    readSelectionFiles(0);
  }
  // The reset runs before the members are destroyed, so the directories and environment settings
  // still exist at that point.
  ~Program() { Reset_All_State(); }
  ScratchDir dir, component;
  // Has to follow dir, whose path it takes: members are initialised in the order of declaration.
  EnvGuard path{"VUK_CUROB_PROGRAMPATH", dir.path().c_str()};
  EnvGuard number{"VUK_CUROB_APPNUMBER", "0"};
};

// The tree's texts, indented two blanks per level.
std::string Texts(ViewTree* tree) {
  // Counts the parents of each element: a root has none, an item of a row has two and is indented
  // by four blanks.
  std::string s;
  tree->apply(
      nullptr, -1,
      [](ViewTreeItem* item, void* data, int) {
        size_t depth = 0;
        for (TreeViewElement* e = getTreeViewParent(item->element); e; e = getTreeViewParent(e)) ++depth;
        *static_cast<std::string*>(data) += std::string(2 * depth, ' ') + item->text + "\n";
        return true;
      },
      &s);
  return s;
}

TEST(PrintListPreview, RowsItemsAndChosenObjects) {
  Program program;
  OutputSelection* s = outputSelection(0);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->rows.size(), 2u);
  SelectionRow& a = *s->rows[0];
  ASSERT_EQ(a.states.size(), 3u);
  // Row A: heading and table on; the reactions on for one of two objects.
  a.states[0].state = 1;
  // The states follow the order of the group's items: heading, table, reactions.
  a.states[1].state = 1;
  a.states[2].state = 1;
  ASSERT_EQ(a.states[2].choices.size(), 2u) << "one choice per object of the class";
  a.states[2].choices[0].flag = 0;
  a.states[2].choices[1].flag = 1;
  // Row B: mode 0 leaves it out whatever its items.
  s->rows[1]->states[1].state = 1;
  // The table is switched on for this row, so only the mode can keep it out of the expected text.
  s->rows[1]->mode = 0;

  ViewTree* tree = buildPrintListPreview(s);
  ASSERT_NE(tree, nullptr);
  // "G 1: " comes from the group's short text and the row's number. The reactions are a node with
  // the one chosen object, numbered 2, below it.
  EXPECT_EQ(Texts(tree),
            "Druck\n"
            "  G 1: Zeile A\n"
            "    Kopf\n"
            "    Tabelle\n"
            "    Lager: Reaktionen\n"
            "      2: Fuß\n");
  // The builder hands the tree to the caller, so each one is deleted before the next is built.
  delete tree;

  // Every object chosen: one line "alle ..."; a row with nothing on is
  // left out; the item with no object chosen goes.
  a.states[2].choices[0].flag = 1;
  // Row B now appears with the table switched on for it earlier.
  s->rows[1]->mode = 1;
  tree = buildPrintListPreview(s);
  EXPECT_EQ(Texts(tree),
            "Druck\n"
            "  G 1: Zeile A\n"
            "    Kopf\n"
            "    Tabelle\n"
            "    alle Lager: Reaktionen\n"
            "  G 2: Zeile B\n"
            "    Tabelle\n");
  delete tree;
  // The reactions stay switched on but have no object left. Their node is removed, and with
  // heading and table off row A has no children and goes too.
  a.states[2].choices[0].flag = a.states[2].choices[1].flag = 0;
  a.states[0].state = a.states[1].state = 0;
  tree = buildPrintListPreview(s);
  EXPECT_EQ(Texts(tree), "Druck\n  G 2: Zeile B\n    Tabelle\n");
  delete tree;
  EXPECT_EQ(buildPrintListPreview(nullptr), nullptr);
}

TEST(PrintListPreview, ShownInTheTreeSheet) {
  Program program;
  NPIXEL_X = 900;
  NPIXEL_Y = 700;
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  outputSelection(0)->rows[0]->states[1].state = 1;
  Init_Prop_Sheets();
  // The script has to be set before the call below, which returns only when the sheet has been
  // answered.
  Start_Script("sheet \"DRUCKLISTENVORSCHAU\"\n"
               "expect text \"G 1: Zeile A\"\n"
               "click OK\n");
  // The 1 is the sheet's answer to OK; without a selection the function would give 0.
  EXPECT_EQ(showPrintListPreview(outputSelection(0)), 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  // No sheet may be left open after the preview.
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

TEST(PrintListPreview, ExcludedMarksStayOnlyAwayFromCheckableLeaves) {
  // Two branches below one root: "Knoten" leads to a checkable leaf, "leer" does not.
  ViewTree tree("", 0);
  ViewTreeItem* root = ViewTreeItem::create(&tree, nullptr, "Wurzel", 0, 2 | kTreeItemOwned, 1, nullptr);
  ViewTreeItem* node = ViewTreeItem::create(&tree, root, "Knoten", 0, 2 | kTreeItemOwned, 2, nullptr);
  ViewTreeItem* leaf = ViewTreeItem::create(&tree, node, "Blatt", 0, 0x10 | kTreeItemOwned, 3, nullptr);
  ViewTreeItem* bare = ViewTreeItem::create(&tree, root, "leer", 0, 2 | kTreeItemOwned, 4, nullptr);
  clearExcludedMarks(&tree);
  // The leaf clears itself, then the climb clears "Knoten" and the root.
  EXPECT_EQ(leaf->state & 0x08, 0u);
  EXPECT_EQ(node->state & 0x08, 0u);
  EXPECT_EQ(root->state & 0x08, 0u);
  // No checkable item is below "leer", so it keeps the mark although its parent has lost it.
  EXPECT_EQ(bare->state & 0x08, 0x08u);
}

// Two classes (7 "Lager" with two objects, 8 "Pfähle" with none); group G
// (kind 2) with a heading, a table and two items for class 7, group
// "Lasten" (kind 1001, so it has a group row) with one item; a node row
// "Knoten" over rows "Zeile A" and "Zeile B" of G, and row "Fall 1" of
// "Lasten".
struct TreeProgram {
  TreeProgram() {
    Write_All(dir.File("OBJS0000.PSL"), Q("Ausgabe") + " " + Q("Pfahl") + "\n2\n0 7 1 " + Q("L") + " " +
                                            Q("Lager") + "\n0 8 1 " + Q("P") + " " + Q("Pfähle") + "\n0\n" +
                                            Q("OBJ.PSL") + "\n0\n");
    // The 1 at the end of "Reaktionen" and the 2 at the end of "Zeile B" keep that item from
    // applying to that row; "Zeile A" has no such number and takes it. Row names and item keys
    // differ throughout, so the lookups below need no group.
    const std::string structure =
        Q("Druck") + " " + Q("Ausgabeauswahl") + "\n2\n" +  //
        "2 10 0 4 0 " + Q("G") + " " + Q("Gruppe") + "\n" +  //
        "1001 20 0 1 0 " + Q("F") + " " + Q("Lasten") + "\n" +  //
        "-1 100 0 0 " + Q("Kopf") + " " + Q("K") + "\n" +  //
        "3 1010 0 0 " + Q("Tabelle") + " " + Q("T") + "\n" +  //
        "3 1011 0 7 " + Q("Reaktionen") + " " + Q("R") + " 1\n" +  //
        "3 1012 0 7 " + Q("Verschiebungen") + " " + Q("V") + "\n" +  //
        "3 2010 0 0 " + Q("Summen") + " " + Q("S") + "\n" +  //
        "0\n1 1\n" +  //
        "0 -999 0 10 3 " + Q("Knoten") + "\n" +  //
        "2\n0 5 0 10 1 " + Q("Zeile A") + "\n0 6 0 10 2 " + Q("Zeile B") + " 2\n" +  //
        "0 7 0 20 1 " + Q("Fall 1") + "\n";
    Write_All(dir.File("L0000000.PSL"), structure);
    Write_All(dir.File("X0000000.PSL"), structure);
    Set_Component_Id((component.path() + "/P1").c_str());
    Write_All(component.File("P1OBJ.PSL"), "0 0\n2\n0 1 1 7 1 " + Q("Kopf") + "\n0 2 1 7 2 " + Q("Fuß") + "\n");
    Load_Output_Selection();
    readSelectionFiles(0);
    s = outputSelection(0);
  }
  ~TreeProgram() { Reset_All_State(); }
  // Gives the first row of that name, or null.
  SelectionRow* Row(const std::string& name) const {
    for (const auto& r : s->rows)
      if (r->name == name) return r.get();
    return nullptr;
  }
  SelectionGroup* Group(int key) const {
    for (const auto& g : s->groups)
      if (g->key == key) return g.get();
    return nullptr;
  }
  // Searches the items of both groups, as a key occurs only once in these files.
  const SelectionItem* Item(int key) const {
    for (const auto& g : s->groups)
      for (const SelectionItem& it : g->items)
        if (it.key == key) return &it;
    return nullptr;
  }
  int State(const std::string& row, int key) const {
    const SelectionItemState* st = findItemState(Row(row), Item(key));
    // -99 tells a missing state from the values 0 and 1.
    return st ? st->state : -99;
  }
  // The flags of the row's choices for item key, "10" for object 1 chosen.
  std::string Choices(const std::string& row, int key) const {
    // The row must have a state for the item, as the result of the lookup is used directly. Flags
    // are listed in the order of the objects.
    std::string flags;
    for (const ObjectChoice& c : findItemState(Row(row), Item(key))->choices) flags += c.flag ? "1" : "0";
    return flags;
  }
  ScratchDir dir, component;
  EnvGuard path{"VUK_CUROB_PROGRAMPATH", dir.path().c_str()};
  EnvGuard number{"VUK_CUROB_APPNUMBER", "0"};
  OutputSelection* s = nullptr;
};

ViewTreeItem* Find_Text(ViewTree* tree, const std::string& text) {
  struct Find {
    std::string text;
    ViewTreeItem* found = nullptr;
  } f{text};
  tree->apply(
      nullptr, -1,
      [](ViewTreeItem* item, void* d, int) {
        auto* f = static_cast<Find*>(d);
        // Returning true goes on with the walk; the false below ends it at the first item with the
        // text.
        if (item->text != f->text) return true;
        f->found = item;
        return false;
      },
      &f);
  return f.found;
}

void Tick(ViewTree* tree, const std::string& text, unsigned bits) {
  ViewTreeItem* item = Find_Text(tree, text);
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_NE(item, nullptr) << text;
  // The mask 0x05 covers tick and partly tick; the checkable and excluded bits stay as they are.
  item->setStateBits(bits, 0x05);
}

unsigned Bits(ViewTree* tree, const std::string& text) {
  ViewTreeItem* item = Find_Text(tree, text);
  // Keeps the five low state bits. The value for a missing item cannot be mistaken for a state,
  // since masked ones end at 0x1F.
  return item ? item->state & 0x1F : 0xFFFF;
}

// The lines of the box shown last, or none if no box has been shown.
std::vector<std::string> Last_Question() {
  const auto& boxes = Shown_Message_Boxes();
  return boxes.empty() ? std::vector<std::string>{} : boxes.back().lines;
}

TEST(SelectionTrees, ClassGroupAndRowTreesAreBuiltAndReplaced) {
  TreeProgram p;
  ASSERT_NE(p.s, nullptr);
  OutputControl* control = p.s->control;
  ASSERT_NE(control, nullptr);
  buildClassTrees(control);
  ASSERT_EQ(control->classes.size(), 2u);
  // Both objects belong to class 7; class 8 has none and still gets a tree with its root alone.
  EXPECT_EQ(Texts(control->classes[0].tree.get()), "Lager\n  1: Kopf\n  2: Fuß\n");
  EXPECT_EQ(Texts(control->classes[1].tree.get()), "Pfähle\n");
  // The tree's title is the control's subtitle, the second string in OBJS0000.PSL.
  EXPECT_STREQ(control->classes[0].tree->title(), "Pfahl");
  // Rebuilding replaces the old tree.
  std::weak_ptr<ViewTree> old = control->classes[0].tree;
  buildClassTrees(control);
  // The weak pointer expires only if the class held the last reference to the old tree.
  EXPECT_TRUE(old.expired());

  buildSelectionTree(p.s);
  // Class nodes only where items of the class are; "Pfähle" goes.
  EXPECT_EQ(Texts(p.Group(10)->tree.get()),
            "Gruppe\n  Lager\n    Reaktionen\n    Verschiebungen\n  Kopf\n  Tabelle\n");
  EXPECT_EQ(Texts(p.Group(20)->tree.get()), "Lasten\n  Summen\n");
  // The group row of "Lasten" is its node; a row without a group node
  // hangs under the root, a node row carries its rows.
  EXPECT_EQ(Texts(p.s->tree.get()),
            "Druck\n  Lasten\n    1: Fall 1\n  3: Knoten\n    1: Zeile A\n    2: Zeile B\n");
  // A node row has the node state, a plain row only the checkable bit; neither is ticked after
  // building.
  EXPECT_EQ(Bits(p.s->tree.get(), "3: Knoten"), 2u);
  EXPECT_EQ(Bits(p.s->tree.get(), "1: Zeile A"), 0x10u);
  old = p.s->tree;
  buildSelectionTree(p.s);
  EXPECT_TRUE(old.expired());
}

TEST(SelectionTrees, RowModesFollowTheTicksAndBack) {
  TreeProgram p;
  buildSelectionTree(p.s);
  ViewTree* tree = p.s->tree.get();
  // One row for each mode: ticked, partly ticked and not ticked.
  Tick(tree, "1: Zeile A", 0x01);
  Tick(tree, "2: Zeile B", 0x04);
  Tick(tree, "1: Fall 1", 0x00);
  EXPECT_TRUE(rowModesFromTree(nullptr, tree));
  EXPECT_EQ(p.Row("Zeile A")->mode, 1);
  EXPECT_EQ(p.Row("Zeile B")->mode, 2);
  EXPECT_EQ(p.Row("Fall 1")->mode, 0);

  // Each mode now differs from the tick in the tree, so a row that was not copied back would show.
  p.Row("Zeile A")->mode = 0;
  p.Row("Zeile B")->mode = 1;
  p.Row("Fall 1")->mode = 2;
  EXPECT_TRUE(treeFromRowModes(nullptr, tree));
  EXPECT_EQ(Bits(tree, "1: Zeile A"), 0x10u);
  // This row was partly ticked before: 0x11 shows that the tick was set and the partly bit taken
  // away.
  EXPECT_EQ(Bits(tree, "2: Zeile B"), 0x11u);
  EXPECT_EQ(Bits(tree, "1: Fall 1"), 0x14u);
}

TEST(SelectionTrees, ItemStatesAndTheirTakeOver) {
  TreeProgram p;
  buildSelectionTree(p.s);
  ViewTree* tree = p.Group(10)->tree.get();
  // "Reaktionen" (mask 1) does not apply to "Zeile B" (mask 2).
  ASSERT_FALSE(itemAppliesToRow(p.Item(1011), p.Row("Zeile B")));
  // The state of "Reaktionen" is switched on although the item does not apply, to show that the
  // exclusion wins over it.
  findItemState(p.Row("Zeile B"), p.Item(1010))->state = 1;
  findItemState(p.Row("Zeile B"), p.Item(1011))->state = 1;
  treeFromItemStates(1, tree, p.Row("Zeile B"));
  EXPECT_EQ(Bits(tree, "Tabelle"), 0x11u);
  // 0x18 is the checkable bit with the excluded bit and no tick.
  EXPECT_EQ(Bits(tree, "Reaktionen"), 0x18u) << "excluded, as it does not apply";
  EXPECT_EQ(Bits(tree, "Kopf"), 0x10u);
  treeFromItemStates(0, tree, p.Row("Zeile A"));
  EXPECT_EQ(Bits(tree, "Tabelle"), 0x11u) << "not enabled: the tree stays";

  // A plain row takes the tree without a question.
  Tick(tree, "Tabelle", 0);
  Tick(tree, "Reaktionen", 1);
  Tick(tree, "Kopf", 1);
  // The number of boxes before the call; an unchanged number afterwards means that nothing was
  // asked.
  const size_t boxes = Shown_Message_Boxes().size();
  EXPECT_TRUE(offerItemTakeOver(p.s, tree, p.Row("Zeile A")));
  EXPECT_EQ(Shown_Message_Boxes().size(), boxes);
  EXPECT_EQ(p.State("Zeile A", 100), 1);
  EXPECT_EQ(p.State("Zeile A", 1010), 0);
  EXPECT_EQ(p.State("Zeile A", 1011), 1);
  // Still the value set at the start: the copy for "Zeile A" did not touch the other row.
  EXPECT_EQ(p.State("Zeile B", 1010), 1);

  // The node row stands for A and B; B differs, so the question comes.
  EXPECT_FALSE(treeMatchesRows(p.s, tree, p.Row("Knoten")));
  // 0 stands for no, 1 for yes.
  Queue_Message_Answer(0);
  offerItemTakeOver(p.s, tree, p.Row("Knoten"));
  // No tree item is current yet, so question marks stand in place of its text.
  EXPECT_EQ(Last_Question(), (std::vector<std::string>{"Soll die Auswahl der", "Ausgabeauswahl", "für alle",
                                                       "?????", "übernommen werden ?"}));
  EXPECT_EQ(p.State("Zeile B", 1010), 1) << "no: B keeps its states";
  EXPECT_EQ(p.State("Knoten", 100), 1) << "the node row itself always takes the tree";

  // Makes "Kopf" the current item, whose text the question then names in its fourth line.
  setTreeViewSelection(tree->tree(), Find_Text(tree, "Kopf")->element);
  Queue_Message_Answer(1);
  EXPECT_TRUE(offerItemTakeOver(p.s, tree, p.Row("Knoten")));
  EXPECT_EQ(Last_Question()[3], "Kopf");
  EXPECT_EQ(p.State("Zeile B", 1010), 0);
  EXPECT_EQ(p.State("Zeile B", 100), 1);
  EXPECT_EQ(p.State("Zeile B", 1011), 0) << "an item that does not apply is switched off";
  // "Reaktionen" is ticked in the tree but 0 in "Zeile B"; this does not count as a difference,
  // because the item does not apply there.
  EXPECT_TRUE(treeMatchesRows(p.s, tree, p.Row("Knoten")));
}

TEST(SelectionTrees, ObjectChoicesAndTheirTakeOver) {
  TreeProgram p;
  buildClassTrees(p.s->control);
  ViewTree* tree = p.s->control->classes[0].tree.get();
  // All objects are chosen after loading.
  ASSERT_EQ(p.Choices("Zeile A", 1011), "11");
  findItemState(p.Row("Zeile A"), p.Item(1011))->choices[0].flag = 0;
  treeFromChoices(1, tree, p.Row("Zeile A"), p.Item(1011));
  EXPECT_EQ(Bits(tree, "1: Kopf"), 0x10u);
  EXPECT_EQ(Bits(tree, "2: Fuß"), 0x11u);
  // Only the leaves were written; with one of two ticked the root ends up partly ticked.
  EXPECT_EQ(Bits(tree, "Lager") & 0x05, 0x04u) << "the class root shows a part chosen";

  // With an item: the node row asks for A and B; "no" copies nothing.
  EXPECT_FALSE(choicesAgree(p.s, tree, p.Row("Knoten"), p.Item(1011)));
  Queue_Message_Answer(0);
  EXPECT_FALSE(offerChoiceTakeOver(p.s, tree, p.Row("Knoten"), p.Item(1011)));
  EXPECT_EQ(Last_Question(), (std::vector<std::string>{"Soll die Objektauswahl zu", "Reaktionen", "für alle",
                                                       "Knoten", "übernommen werden ?"}));
  EXPECT_EQ(p.Choices("Zeile B", 1011), "11");
  // The no also keeps the node row from taking the tree, other than with the item states.
  EXPECT_EQ(p.Choices("Knoten", 1011), "11");
  Queue_Message_Answer(1);
  EXPECT_TRUE(offerChoiceTakeOver(p.s, tree, p.Row("Knoten"), p.Item(1011)));
  EXPECT_EQ(p.Choices("Zeile B", 1011), "01");
  EXPECT_EQ(p.Choices("Knoten", 1011), "01");
  // The second item of the same class is left out, because an item was given.
  EXPECT_EQ(p.Choices("Zeile B", 1012), "11") << "only the item asked for";
  EXPECT_TRUE(choicesAgree(p.s, tree, p.Row("Knoten"), p.Item(1011)));

  // Without an item: the class of the current tree item (the root) names
  // every item of that class; the node row's question, then the row's
  // own items.
  setTreeViewSelection(tree->tree(), Find_Text(tree, "Lager")->element);
  // The ticks are turned round from "01" to "10", so every row differs from the tree in both
  // items.
  Tick(tree, "1: Kopf", 1);
  Tick(tree, "2: Fuß", 0);
  // Two answers, as two questions follow: one for the rows below and one for the node row itself.
  Queue_Message_Answer(1);
  Queue_Message_Answer(1);
  EXPECT_TRUE(offerChoiceTakeOver(p.s, tree, p.Row("Knoten"), nullptr));
  const auto& boxes = Shown_Message_Boxes();
  ASSERT_GE(boxes.size(), 2u);
  // The box before the last holds the first question, about the other rows.
  EXPECT_EQ(boxes[boxes.size() - 2].lines,
            (std::vector<std::string>{"Soll die Objektauswahl der", "Lager", "für alle Tabellen, Grafiken etc.",
                                      "der Ergebnisse", "Knoten", "übernommen werden ?"}));
  EXPECT_EQ(Last_Question()[3], "des Ergebnisses") << "then the node row's own two items";
  for (const char* row : {"Zeile A", "Zeile B", "Knoten"})
    for (int key : {1011, 1012}) EXPECT_EQ(p.Choices(row, key), "10") << row << " " << key;

  // A plain row with two items of the class that differ from the tree is
  // asked about its own items; "no" leaves both.
  Tick(tree, "1: Kopf", 0);
  Queue_Message_Answer(0);
  EXPECT_FALSE(offerChoiceTakeOver(p.s, tree, p.Row("Zeile A"), nullptr));
  EXPECT_EQ(Last_Question(),
            (std::vector<std::string>{"Soll die Objektauswahl der", "Lager", "für alle Tabellen, Grafiken etc.",
                                      "des Ergebnisses", "Zeile A", "übernommen werden ?"}));
  EXPECT_EQ(p.Choices("Zeile A", 1011), "10");
  Queue_Message_Answer(1);
  EXPECT_TRUE(offerChoiceTakeOver(p.s, tree, p.Row("Zeile A"), nullptr));
  EXPECT_EQ(p.Choices("Zeile A", 1011), "00");
  EXPECT_EQ(p.Choices("Zeile A", 1012), "00");
  // It kept the "10" from the node row's take-over.
  EXPECT_EQ(p.Choices("Zeile B", 1011), "10") << "a plain row changes only itself";
}

}  // namespace outtrees_test
