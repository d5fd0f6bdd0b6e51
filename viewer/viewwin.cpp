/*
 * Runs the viewer's table and information windows, their printing, the archived texts of view
 * objects and the tree of the executing view list. All state that outlives a call sits in
 * viewerGlobals, apart from the menus and hook records, which are function statics. A sheet calls
 * the begin hook, which clears windowFlags and returns a menu; the menu commands act on the
 * globals, and a set close bit makes the done hook answer yes. The globals therefore have to be
 * set before a sheet opens, as describeViewPart does with describedPart.
 */
#include "viewer/viewwin.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "classlib/thing.h"
#include "feview/bexa3d.h"
#include "feview/felayer.h"
#include "feview/festate.h"
#include "geom/geometric.h"
#include "itools/compfile.h"
#include "itools/olipict.h"
#include "platform/keyfile.h"
#include "platform/oliview.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "resview/viewmenu.h"
#include "viewer/tableprops.h"
#include "viewer/selectlist.h"
#include "viewer/tablerow.h"
#include "viewer/viewerstate.h"
#include "viewer/viewtree.h"

namespace {

constexpr int kWindowClose = 0x1;
constexpr const char* kPrintFile = "_PVW.TMP";

// Clears all 13 words first, so the words not named here stay 0. The centre is computed in whole
// numbers: (0 + 639) / 2 gives 319 and (0 + 479) / 2 gives 239.
void Fill_Window_Layout(int* layout) {
  std::memset(layout, 0, 13 * sizeof(int));
  layout[0] = 512;
  layout[1] = 0;
  layout[2] = 0;
  layout[3] = 639;
  layout[4] = 479;
  layout[5] = (layout[1] + layout[3]) / 2;
  layout[6] = (layout[2] + layout[4]) / 2;
  layout[9] = 1;
}

// The menus are given the addresses of the rows stored beside them, so an instance must stay where
// it was built. Rows 0 to 2 form the table menu, rows 3 and 4 the information menu.
struct Window_Menus {
  ViewPopupMenu table, information;
  ViewMenuRow rows[5];
  Window_Menus()
      : rows{{"Eigenschaften", nullptr, -1, nullptr, editShownTableProperties, 1, 0},
             {"Ausdruck", nullptr, -1, nullptr, printShownTable, 1, 0},
             {"Ende Tabelle", nullptr, -1, nullptr, endViewWindow, 1, 0},
             {"Ausdruck", nullptr, -1, nullptr, printDescribedPart, 1, 0},
             {"Ende Informationen", nullptr, -1, nullptr, endViewWindow, 1, 0}} {
    for (int i = 0; i < 3; ++i) table.append(&rows[i]);
    for (int i = 3; i < 5; ++i) information.append(&rows[i]);
  }
};

// Built at the first call and kept until the program ends, so the menu pointers handed to sheets
// stay valid between windows.
Window_Menus& Menus() {
  static Window_Menus menus;
  return menus;
}

// The flags are cleared before the menu is handed over; a close bit left by the window before
// would end the new one at once.
MEN_HEAD_t* Begin_Table_Window() {
  viewerGlobals.windowFlags = 0;
  return tableMenu();
}

MEN_HEAD_t* Begin_Information_Window() {
  viewerGlobals.windowFlags = 0;
  return informationMenu();
}

int Window_Done() { return (viewerGlobals.windowFlags & kWindowClose) != 0; }

void Window_End() {}

// Writes the print file with write, hands it to the printer and removes it;
// the print-file error box when it cannot be made or written.
template <typename Write>
void Print_Through_File(Write write) {
  FILE* file = Open_Component_File(kPrintFile, "w");
  if (!file) {
    showPrintFileError();
    return;
  }
  beginWait("Die Druckdatei wird erstellt.", 20);
  bool written = write(file);
  endWait();
  // fclose stands first in the condition so that the file is closed even when writing failed. It
  // can also fail itself while flushing, and then nothing is printed.
  written = std::fclose(file) == 0 && written;
  char name[kMaxFileName + 1];
  if (written && Build_Component_File_Name(name, kPrintFile, sizeof name))
    Quick_OLI_Print(Get_Component_Id(), name);
  else
    showPrintFileError();
  // Reached after success and failure alike, once the file had been opened; a file that could not
  // be opened leaves by the early return.
  Remove_Component_File(kPrintFile);
}

}  // namespace

ViewPopupMenu* tableMenu() { return &Menus().table; }
ViewPopupMenu* informationMenu() { return &Menus().information; }

const OLITableHooks* tableMenuHooks() {
  static const OLITableHooks hooks{Begin_Table_Window, Window_Done, Window_End};
  return &hooks;
}

const OLITableHooks* informationMenuHooks() {
  static const OLITableHooks hooks{Begin_Information_Window, Window_Done, Window_End};
  return &hooks;
}

const int* tableWindowLayout() {
  ViewerGlobals& g = viewerGlobals;
  if (!g.tableLayoutMade) {
    Fill_Window_Layout(g.tableLayout);
    g.tableLayoutMade = true;
  }
  // Reset at every call, unlike the rest, so values left in these words by an earlier use of the
  // shared array do not carry over.
  g.tableLayout[10] = g.tableLayout[11] = g.tableLayout[12] = 0;
  return g.tableLayout;
}

void setShownTableProperties(TableProps* props) { viewerGlobals.shownTableProps = props; }
TableProps* shownTableProperties() { return viewerGlobals.shownTableProps; }

void endViewWindow() { viewerGlobals.windowFlags |= kWindowClose; }

void editShownTableProperties() {
  TableProps* props = viewerGlobals.shownTableProps;
  if (!props) return;
  // A sheet that is not confirmed leaves both the table and the window as they are.
  if (props->editProperties()) {
    tableShowHook();
    viewerGlobals.windowFlags |= kWindowClose;
  }
}

void printShownTable() {
  if (!viewerGlobals.shownTableProps) return;
  Print_Through_File([](FILE* file) { return printOLITable(file, shownOliTable()) != 0; });
}

void printDescribedPart() {
  Geometric* part = viewerGlobals.describedPart;
  if (!part) return;
  // A part without a description of its own prints an empty list.
  Print_Through_File([part](FILE* file) {
    DumpRecord record{file, 0};
    // The answer of describe is not used; only a stream error counts as failure, which is what
    // lets an empty description through to the printer.
    part->describe(1, &record);
    return std::ferror(file) == 0;
  });
}

int describeViewPart(Geometric* part) {
  if (!part) return 0;
  ViewerGlobals& g = viewerGlobals;
  if (!g.infoLayoutMade) {
    Fill_Window_Layout(g.infoLayout);
    g.infoLayoutMade = true;
  }
  // The "Ausdruck" command reads describedPart while describe(2) is running. The former part is
  // put back afterwards, so describing one part from within another's window leaves the outer one
  // printable.
  Geometric* previous = g.describedPart;
  g.describedPart = part;
  DumpTarget target;
  target.placement = g.infoLayout;
  target.hooks = informationMenuHooks();
  const int result = part->describe(2, &target) ? 1 : 0;
  g.describedPart = previous;
  return result;
}

int describeCurrentView() {
  BEXA3DView* view = feviewGlobals.currentBexa3DView;
  return view ? describeViewPart(view) : 0;
}

int showObjectInformation(Geometric* object) {
  if (!object) return 0;
  Thing* owner = object->descriptorKey();
  // This test is what makes the cast below valid; an object with another kind of owner is refused
  // without a message.
  if (!owner || !owner->isKindOf(&FEViewLayerType::staticClassDesc)) return 0;
  auto* type = static_cast<FEViewLayerType*>(owner);
  const char* typeName = type->name();
  char label[51] = "", name[101] = "";
  std::string title;
  // The title serves the error message: type "Lager" with label 8 gives "Lager 8:", while an
  // object without a positive number gives just "Lager".
  if (object->number() > 0) {
    if (!typeName || !object->labelInto(label, sizeof label)) return 0;
    title = std::string(typeName).substr(0, 50) + " " + label + ":";
  } else {
    if (!typeName) return 0;
    title = std::string(typeName).substr(0, 100);
  }
  if (!object->nameInto(name, sizeof name)) return 0;

  bool extracted = false;
  char path[kMaxFileName + 1];
  const char* archiveName = Component_File_Name("PVLB");
  const int archive = archiveName ? VUKKeyFileOpen(archiveName) : -1;
  if (archive >= 0) {
    char key[16];
    // Pads the number with blanks to ten places, so 7 becomes nine blanks and a 7. The entry is
    // found only with exactly this key and the type number plus 100.
    std::snprintf(key, sizeof key, "%10d", object->number());
    extracted = Build_Component_File_Name(path, "PVLB.TMP", sizeof path) &&
                VUKKeyFileExtract(archive, type->number() + 100, key, path) == 0;
    // Closed whether or not the extraction worked. When it did not, path may be unset, and the
    // return below comes before its use.
    VUKKeyFileClose(archive);
  }
  if (!extracted) {
    PrintMessage("Fehler beim Lesen der Informationen:\n%s\n%s", title.c_str(), name);
    return 0;
  }
  Oli_Show_Text_File(path, name);
  Remove_Component_File("PVLB.TMP");
  return 1;
}

int showCurrentPartInformation() { return showObjectInformation(viewerGlobals.currentViewPart); }

// --- The executing view list ---------------------------------------------------------

namespace {

// Whether the row belongs to the list or one of its sub-lists.
bool Row_In_List(const ViewSelectionList* list, const ViewSelectionListRow* row, int depth) {
  // The depth limit ends the search when a list contains itself through its sub-lists.
  if (!list || depth > 64) return false;
  for (int i = 0; i < list->used; ++i) {
    const ViewSelectionListRow* r = list->rows[i];
    if (!r) continue;
    if (r == row) return true;
    // An id of -2 marks a sub-list row, whose data is another list and not a view object.
    if (r->id == -2 && r->data && Row_In_List(static_cast<const ViewSelectionList*>(r->data), row, depth + 1))
      return true;
  }
  return false;
}

// The view object a row of the executing list stands for, or null.
Geometric* Part_Of_Row(const ViewSelectionListRow* row) {
  if (!row || row->id == -2 || !row->data || row->columns == kListSeparator) return nullptr;
  return static_cast<Geometric*>(row->data);
}

}  // namespace

void setExecutingViewList(ViewSelectionList* list) { viewerGlobals.executingViewList = list; }

void describeTreeElement(TreeViewElement* element) {
  auto* item = static_cast<ViewTreeItem*>(getTreeViewItem(element));
  if (!item) return;
  // Only rows of the executing list are taken for what they carry.
  ViewSelectionList* list = viewerGlobals.executingViewList;
  const auto* row = static_cast<const ViewSelectionListRow*>(item->data);
  // The row is compared by address only until it is found in the list. Its fields are read
  // afterwards, so a tree item carrying some other data is never read as a row.
  if (row && Row_In_List(list, row, 0)) {
    if (Geometric* part = Part_Of_Row(row)) {
      describeViewPart(part);
      return;
    }
  }
  char path[61];
  Init_Message();
  if (getTreeViewElementPath(element, path, sizeof path) > 0)
    Fill_Message("%s", path);
  else
    Fill_Message("%s", item->text ? item->text : "");
  Draw_Message();
}

void describeSelectedEntry() {
  ViewSelectionList* list = viewerGlobals.executingViewList;
  if (!list || !list->choose(0x3001)) return;
  if (Geometric* part = Part_Of_Row(list->currentLeaf())) describeViewPart(part);
}

void showViewTree() {
  ViewSelectionList* list = viewerGlobals.executingViewList;
  if (!list) return;
  ViewerGlobals& g = viewerGlobals;
  // The record is filled once and lives in the globals; later calls reuse it.
  if (!g.viewTreeRecordMade) {
    TreeViewSheetRecord& r = g.viewTreeRecord;
    r = TreeViewSheetRecord();
    r.flags = 0x3C20;
    r.x1 = 0;
    r.y1 = 0;
    r.x2 = 639;
    r.y2 = 479;
    r.centre_x = (r.x1 + r.x2) / 2;
    r.centre_y = (r.y1 + r.y2) / 2;
    r.element_action = describeTreeElement;
    g.viewTreeRecordMade = true;
  }
  ViewTree* tree = list->asTree(kListShowTitles);
  tree->showSheet(&g.viewTreeRecord, 0);
  // The tree is made for this one call and deleted here after the sheet returns; the list itself
  // is untouched.
  delete tree;
}
