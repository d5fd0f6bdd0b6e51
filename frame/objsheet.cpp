/*
 * Runs the sheet as one loop over a private tree. After the layout, each pass first carries out a
 * pending rebuild, sets the two buttons that depend on a selection, waits for a control and acts
 * on it. Actions do not rebuild the tree themselves: they set kTreeRebuild in the shared tree
 * flags and the next pass acts on it. Ticks live only in the tree until Sync_Tree_Selection turns
 * them into selection records, which has to happen before the selection is edited or deleted and
 * before the tree is freed. g_objsheet_sheet outlives the sheet and is cleared by the registered
 * reset.
 */
#include "frame/objsheet.h"

#include <vector>

#include "bexalib/activies.h"
#include "bexalib/editors.h"
#include "bexalib/load.h"
#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "frame/objtree.h"
#include "frame/save.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/objsheets.h"

namespace {

constexpr int kStyle = 0x26C60;
// Ids 1 to 7 belong to the sheet's own controls, so the tree's ids start above them; the loop
// compares with this value to tell the two apart.
constexpr int kFirstTreeId = 11;
constexpr int kCloseId = 999;
enum { kEditSelected = 1, kCreate = 2, kDelete = 3, kSearch = 4, kHelp = 5, kEnd = 6, kFontList = 7 };

struct Objects_Sheet_State {
  TreeViewDescriptor kept{};
  bool initialised = false;
  // A negative centre_x means the sheet has no place yet; the next opening then centres it.
  int centre_x = -1, centre_y = -1;
  void Reset() { *this = Objects_Sheet_State{}; }
};
Objects_Sheet_State g_objsheet_sheet;
const int kObjsheetRegistered = Register_State_Reset([] { g_objsheet_sheet.Reset(); });

const unsigned char kBlank[4 * 31] = {};
const PS_Raster kFace = {31, 31, 4, kBlank, nullptr};

int Add_Picture_Button(int x, int y, int id, const char* comment) {
  const int control = Add_Single_Button_to_PS(x, y, id, 1, 0, &kFace, 0);
  Set_Comment_to_Button_PS(control, comment);
  return control;
}

// The root reports a selection by its tick or its partial tick.
bool Root_Selected(TreeView* tree) {
  // The root is built without an object, so its id is 0.
  TreeViewElement* root = searchTreeViewItemID(tree, nullptr, 0);
  const TreeViewItem* item = root ? getTreeViewItem(root) : nullptr;
  return item && (item->state & (TREEVIEW_SELECTED | TREEVIEW_PARTLY));
}

// Copies only what is to last. The corners and the first id are worked out anew at each opening,
// and the event handler and pictures already sit in kept.
void Keep_Descriptor(const TreeViewDescriptor& d) {
  g_objsheet_sheet.kept.style = d.style;
  g_objsheet_sheet.kept.centre_x = d.centre_x;
  g_objsheet_sheet.kept.centre_y = d.centre_y;
  g_objsheet_sheet.kept.scroll_x = d.scroll_x;
  g_objsheet_sheet.kept.scroll_y = d.scroll_y;
}

// The flags are tested before kTreeReselect is added, so an opening that changed nothing does not
// mark the results stale.
void After_Sheet() {
  int* flags = Tree_State_Flags();
  if (*flags) {
    Frame().stale |= kStale_Results | kStale_System;
    Request_Redraw(-1);
  }
  *flags |= kTreeReselect;
}

// Takes the objects of the ticked items of the two kinds off their items.
std::vector<void*> Take_Ticked(TreeView* tree, int kind_a, int kind_b) {
  struct Visit {
    int a, b;
    std::vector<void*> objects;
  } visit{kind_a, kind_b, {}};
  applyToTreeViewElements(
      tree, -1, nullptr,
      [](TreeViewItem* head, void* data, int) {
        auto* v = static_cast<Visit*>(data);
        auto* item = reinterpret_cast<Tree_Item*>(head);
        const int kind = Tree_Item_Kind(head);
        // The item gives up its pointer as the object is collected, because the caller deletes the
        // object next; later walks and the event handler skip items without one.
        if ((head->state & TREEVIEW_SELECTED) && item->object && (kind == v->a || kind == v->b)) {
          v->objects.push_back(item->object);
          item->object = nullptr;
        }
        return 1;
      },
      &visit);
  return visit.objects;
}

void Delete_Ticked(TreeView* tree) {
  Init_Message();
  Fill_Message("       Die ausgewählten");
  Fill_Message("       Objekte sollen");
  Fill_Message("       gelöscht werden?");
  Set_Message_Symbol(2, 1, 2, 3);
  if (!Answer_is_Yes(1)) return;
  // The ticks are the selection: the selected loads, sections and supports
  // go as the system view deletes them (an only section stays, a first or
  // last support is reset).
  Sync_Tree_Selection(tree);
  Delete_Selected_Objects();
  // Then the ticked load cases, before the actions that may hold them.
  for (void* o : Take_Ticked(tree, kTreeLoadCase, kTreeImperfectionCase))
    Delete_Lastfall_Record(static_cast<Lastfall_Data*>(o));
  // The node "Imperfektionen" is of kind kTreeAction too, so a tick on it takes the action it
  // stands for.
  for (void* o : Take_Ticked(tree, kTreeAction, kTreeAction)) Delete_Einwirkung_Record(static_cast<Einwirkung_Data*>(o));
  // Entries before the sets and collectives that hold them; a ticked
  // verification or the node "Nachweise" itself deletes nothing.
  if (Current_Nachweise())
    for (int kind : {kTreeCollectiveEntry, kTreeExtremeEntry, kTreeExtremeSet, kTreeCollective, kTreeCollectiveGroup})
      for (void* o : Take_Ticked(tree, kind, kind)) Delete_Nachweis_Object(kind, o);
  // What was kept is deselected too; the ticks follow, or the rebuild would
  // carry them over and select it again.
  Select_Tree_From_Activities(tree);
  *Tree_State_Flags() |= kTreeRebuild;
}

}  // namespace

const TreeViewDescriptor& Objects_Sheet_Descriptor() { return g_objsheet_sheet.kept; }

void Edit_Objects_Sheet() {
  (void)kObjsheetRegistered;
  TreeView* tree = Build_Edit_Tree();
  if (!tree) return;
  // The flags are cleared at the start so that After_Sheet judges only what happens during this
  // opening.
  int* flags = Tree_State_Flags();
  *flags = 0;
  if (!g_objsheet_sheet.initialised) {
    g_objsheet_sheet.kept.style = kStyle;
    g_objsheet_sheet.kept.event = Tree_Event_Handler;
    Register_Tree_Looks(&g_objsheet_sheet.kept);
    g_objsheet_sheet.initialised = true;
  }
  TreeViewDescriptor d = g_objsheet_sheet.kept;
  // On a canvas of 1024 by 768 the sheet is 984 by 708, and when centred its top left corner is at
  // 20, 30.
  const int w = NPIXEL_X - 40, h = NPIXEL_Y - 60;
  if (g_objsheet_sheet.centre_x < 0) {
    g_objsheet_sheet.centre_x = NPIXEL_X / 2;
    g_objsheet_sheet.centre_y = NPIXEL_Y / 2;
  }
  int x1 = g_objsheet_sheet.centre_x - w / 2, y1 = g_objsheet_sheet.centre_y - h / 2;
  int x2 = x1 + w, y2 = y1 + h;
  // The corners may be changed here, so the tree's rectangle is derived only afterwards.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  d.x1 = x1 + 7;
  d.y1 = y1 + 80;
  d.x2 = x2 - 7;
  d.y2 = y2 - 7;
  d.centre_x = (d.x1 + d.x2) / 2;
  d.centre_y = (d.y1 + d.y2) / 2;
  d.first_id = kFirstTreeId;
  const int controls = getTreeViewInfo(tree, &d);
  if (controls <= 0) {
    d.style &= ~1;
    Keep_Descriptor(d);
    Free_Edit_Tree(tree);
    After_Sheet();
    return;
  }
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Objekte bearbeiten", controls + 10, 1);
  Draw_Funny_Text_to_PS(x1 + 248, y1 + 47, "Schriftgröße", 4098, 2);
  pxDrawTransparentDIB("bexatree.bmp", x1 + 8, y1 + 40, x1 + 230, y1 + 75, 201, -1, 192, 192, 192);
  Add_Picture_Button(x1 + 8, y1 + 39, kCreate, "neue Objekte\nerzeugen");
  const int edit = Add_Picture_Button(x1 + 45, y1 + 39, kEditSelected, "ausgewählte\nObjekte\nbearbeiten");
  const int remove = Add_Picture_Button(x1 + 82, y1 + 39, kDelete, "ausgewählte\nObjekte\nlöschen");
  Add_Picture_Button(x1 + 119, y1 + 39, kSearch, "Objekt\nsuchen");
  Add_Picture_Button(x1 + 156, y1 + 39, kHelp, "Hilfe");
  Add_Picture_Button(x1 + 193, y1 + 39, kEnd, "Bearbeitung\nbeenden");
  // The chosen row of the list is 0 for klein and 1 for groß, so the two entries must be filled in
  // this order.
  int font = (d.style & kSmallTreeFont) ? 0 : 1;
  const int list = Add_Stringlist_to_PS(x1 + 235, y1 + 52, 0, kFontList, 6, 2, 2, &font);
  Fill_Stringlist_of_PS(list, BLACK_CI, "klein");
  Fill_Stringlist_of_PS(list, BLACK_CI, "groß");
  Add_SingleStep_to_Stringlist(list);
  Set_Windows_Break_Button(kCloseId);
  activateTreeView(tree, &d);
  Activate_Prop_Sheet();
  msStCu(x1 + 205, y1 + 51);

  for (bool end = false; !end;) {
    if (*flags & kTreeRebuild) {
      if (TreeView* fresh = Build_Edit_Tree()) {
        // The old tree's state is read here, so this comes before the switch. If no fresh tree
        // could be built the old one stays, and the flag is cleared either way, which avoids a
        // retry on every pass.
        copyTreeViewState(fresh, -1, nullptr, tree, -1, nullptr, Tree_Same_Item, 0);
        switchTreeView(tree, fresh);
        tree = fresh;
      }
      *flags = (*flags & ~kTreeRebuild) | kTreeChanged;
    }
    const int activity = Root_Selected(tree) ? 1 : -1;
    Change_Activity_PS(edit, activity);
    Change_Activity_PS(remove, activity);
    const int id = Edit_Prop_Sheet();
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    if (getTreeViewButton(tree, id) >= kFirstTreeId) {
      updateTreeView(tree, dx, dy, id);
      continue;
    }
    switch (id) {
      case kEditSelected:
        if (Sync_Tree_Selection(tree)) Request_Redraw(0);
        // The first four numbers are the edit button's rectangle, 31 pixels square from x1 + 45,
        // y1 + 39. The outcome is not looked at; the tree is rebuilt in any case.
        Edit_Selection_Sheet(x1 + 45, y1 + 39, x1 + 76, y1 + 70, x1 + 38, y1 + 75);
        *flags |= kTreeRebuild;
        break;
      case kCreate:
        if (Create_Objects_Sheet(x1 + 8, y1 + 39, x1 + 39, y1 + 70, x1 + 1, y1 + 75) == 0) *flags |= kTreeRebuild;
        break;
      case kDelete:
        Delete_Ticked(tree);
        break;
      case kSearch:
        PrintMessage("Noch zu implementieren !!!");
        break;
      case kHelp:
        Show_Global_Help();
        break;
      case kEnd:
      case kCloseId:
        end = true;
        break;
      case kFontList:
        if (font == 0) d.style |= kSmallTreeFont;
        else d.style &= ~kSmallTreeFont;
        redrawTreeViewEx(tree, &d);
        break;
      default:
        break;
    }
  }
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  // A sheet centred at 512 and dragged 30 pixels to the right is kept at 542.
  g_objsheet_sheet.centre_x += dx;
  g_objsheet_sheet.centre_y += dy;
  d.centre_x += dx;
  d.centre_y += dy;
  d.style &= ~1;
  // The last point at which ticks can become selection records, since the tree is freed below.
  if (Sync_Tree_Selection(tree)) Request_Redraw(0);
  deactivateTreeView(tree);
  Undefine_Prop_Sheet();
  Keep_Descriptor(d);
  Free_Edit_Tree(tree);
  After_Sheet();
}
