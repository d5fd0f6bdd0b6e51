#include "viewer/outtrees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/treeview.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "viewer/viewtree.h"

namespace outtrees_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Write_All;

std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// One group "G" with a heading and two items, the second for the objects
// of class 7 ("Lager", two objects); rows "Zeile A" (1) and "Zeile B" (2).
struct Program {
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
    Set_Component_Id((component.path() + "/P1").c_str());
    Write_All(component.File("P1OBJ.PSL"), "0 0\n2\n0 1 1 7 1 " + Q("Kopf") + "\n0 2 1 7 2 " + Q("Fuß") + "\n");
    Load_Output_Selection();
    readSelectionFiles(0);
  }
  ~Program() { Reset_All_State(); }
  ScratchDir dir, component;
  EnvGuard path{"VUK_CUROB_PROGRAMPATH", dir.path().c_str()};
  EnvGuard number{"VUK_CUROB_APPNUMBER", "0"};
};

// The tree's texts, indented two blanks per level.
std::string Texts(ViewTree* tree) {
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
  a.states[1].state = 1;
  a.states[2].state = 1;
  ASSERT_EQ(a.states[2].choices.size(), 2u) << "one choice per object of the class";
  a.states[2].choices[0].flag = 0;
  a.states[2].choices[1].flag = 1;
  // Row B: mode 0 leaves it out whatever its items.
  s->rows[1]->states[1].state = 1;
  s->rows[1]->mode = 0;

  ViewTree* tree = buildPrintListPreview(s);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Texts(tree),
            "Druck\n"
            "  G 1: Zeile A\n"
            "    Kopf\n"
            "    Tabelle\n"
            "    Lager: Reaktionen\n"
            "      2: Fuß\n");
  delete tree;

  // Every object chosen: one line "alle ..."; a row with nothing on is
  // left out; the item with no object chosen goes.
  a.states[2].choices[0].flag = 1;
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
  Start_Script("sheet \"DRUCKLISTENVORSCHAU\"\n"
               "expect text \"G 1: Zeile A\"\n"
               "click OK\n");
  EXPECT_EQ(showPrintListPreview(outputSelection(0)), 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

TEST(PrintListPreview, ExcludedMarksStayOnlyAwayFromCheckableLeaves) {
  ViewTree tree("", 0);
  ViewTreeItem* root = ViewTreeItem::create(&tree, nullptr, "Wurzel", 0, 2 | kTreeItemOwned, 1, nullptr);
  ViewTreeItem* node = ViewTreeItem::create(&tree, root, "Knoten", 0, 2 | kTreeItemOwned, 2, nullptr);
  ViewTreeItem* leaf = ViewTreeItem::create(&tree, node, "Blatt", 0, 0x10 | kTreeItemOwned, 3, nullptr);
  ViewTreeItem* bare = ViewTreeItem::create(&tree, root, "leer", 0, 2 | kTreeItemOwned, 4, nullptr);
  clearExcludedMarks(&tree);
  EXPECT_EQ(leaf->state & 0x08, 0u);
  EXPECT_EQ(node->state & 0x08, 0u);
  EXPECT_EQ(root->state & 0x08, 0u);
  EXPECT_EQ(bare->state & 0x08, 0x08u);
}

}  // namespace outtrees_test
