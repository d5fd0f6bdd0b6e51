// Tree views: the hierarchies the user opens, ticks and activates (the
// object tree, the verification tree, the trees of the result viewer).
//
// A tree holds elements; each element stands for one item record of the
// caller, which the tree never copies: the caller's record starts with a
// TreeViewItem (text, state word, id, pictures) and stays the caller's. The
// tree reads the text and the state word every time it draws, so a change
// of either shows at the next redraw.
//
// State bits: 0x01 selected/ticked, 0x02 expanded, 0x04 partly ticked,
// 0x08 excluded (never counted, shown grey; with an empty text not shown at
// all, as the placeholders that give a node its "+"), 0x10 checkable leaf.
// Every other bit belongs to the caller and is kept.
//
// On a sheet a tree is activated into the rectangle of a descriptor, with a
// vertical slider at its right edge (the wheel over the rows scrolls too):
// each shown row is an area of the sheet whose id counts from the descriptor's
// first id, so Edit_Prop_Sheet returns a row's id when the user clicks it;
// the caller hands that id to updateTreeView, which works out what the click
// meant (expander, tick, text, double click) and calls the descriptor's event
// function with 0x1 (tick or select), 0x2 (open or close) or 0x4001
// (activation). The default event function carries out 0x1 and 0x2.
//
// Trees:      newTreeView deleteTreeView setTreeViewItemDeleter switchTreeView
// Items:      addTreeViewItem removeTreeViewElement getTreeViewItem
//             getTreeViewParent getTreeViewElementPath
// Searching:  searchTreeViewItemID searchTreeViewElement applyToTreeViewElements
// States:     setTreeViewItemState clearTreeViewItemState updateTreeViewState
//             copyTreeViewState Default_TreeView_CopyState_Test_Fct
// Current:    getTreeViewSelection setTreeViewSelection clearTreeViewSelection
//             showTreeViewElement
// On a sheet: getTreeViewInfo activateTreeView deactivateTreeView
//             setTreeViewActivity getTreeViewButton updateTreeView
//             getTreeViewElementAtPosition redrawTreeView redrawTreeViewEx
//             Default_TreeView_Check_Event_Fct
// Looks:      setTreeViewImages getTreeViewColours setTreeViewColours
//             Draw_TreeViewImage
// Sheet:      TreeViewPropSheet TreeViewPropSheetEx
// Looking at trees (scripted user, tests): TreeView_Rows
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TreeView;
struct TreeViewElement;

// State bits read and written by the tree.
constexpr unsigned TREEVIEW_SELECTED = 0x01;
constexpr unsigned TREEVIEW_EXPANDED = 0x02;
constexpr unsigned TREEVIEW_PARTLY = 0x04;
constexpr unsigned TREEVIEW_EXCLUDED = 0x08;
constexpr unsigned TREEVIEW_CHECKABLE = 0x10;

// Event codes of the event function.
constexpr int TREEVIEW_EVENT_CLICK = 0x1;
constexpr int TREEVIEW_EVENT_OPEN = 0x2;
constexpr int TREEVIEW_EVENT_ACTIVATE = 0x4001;

// The head of the caller's item record. picture is the item's kind (the row
// of the kind table of setTreeViewImages; -1 or 0x8000: none); the selected
// picture is the kind shown while the item is ticked.
struct TreeViewItem {
  char* text = nullptr;  // code page 850; null shows as empty
  unsigned state = 0;
  intptr_t id = 0;
  int picture = -1;
  int selected_picture = -1;
};

// The event function: the tree, the item, the event code and the element
// of the item (as void*). Its result is what updateTreeView passes on.
typedef int (*TreeView_Event_Fct)(TreeView* tree, TreeViewItem* item, int event, void* element);
// A visitor: the item, the caller's data and the level given to the visit;
// 0 stops the visit.
typedef int (*TreeView_Visit_Fct)(TreeViewItem* item, void* data, int level);
// A predicate for searchTreeViewElement: non-zero for the item wanted.
typedef int (*TreeView_Match_Fct)(TreeViewItem* item, void* data);
// The test of copyTreeViewState: non-zero when the two items stand for the
// same thing (first the item of the tree written, then the one read).
typedef int (*TreeView_Same_Fct)(TreeViewItem* target, TreeViewItem* source);

// The descriptor of a tree on a sheet: the words the program sets.
struct TreeViewDescriptor {
  int style = 0;                       // word 0; bit 8 small font
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // words 1-4: the tree's rectangle
  int centre_x = 0, centre_y = 0;      // words 5, 6
  int cursor_x = 0, cursor_y = 0;      // words 7, 8
  int first_id = 0;                    // word 9: ids of the rows from here
  int scroll_x = 0, scroll_y = 0;      // words 11, 12: written back (y: first row shown)
  TreeView_Event_Fct event = nullptr;  // word 20; null: the default event function
};

// --- Trees ------------------------------------------------------------------

// A new empty tree; null when it cannot be made.
TreeView* newTreeView();
// Deletes the tree and its elements (a deactivated tree only); the items
// stay the caller's unless a deleter was set. Null is ignored.
void deleteTreeView(TreeView* tree);
// A function called for every item whose element goes (deleteTreeView,
// removeTreeViewElement), for trees that own their items. Null: none.
void setTreeViewItemDeleter(TreeView* tree, void (*deleter)(TreeViewItem* item));
// Puts the new tree where the old one is shown (descriptor, rows on the
// sheet), redraws it and deletes the old tree.
void switchTreeView(TreeView* old_tree, TreeView* new_tree);

// --- Items ------------------------------------------------------------------

// Adds the item as the last child of parent (null: a top-level element).
// Returns the new element, null for a null tree or item.
TreeViewElement* addTreeViewItem(TreeView* tree, TreeViewElement* parent, TreeViewItem* item);
// Removes the element with everything below it. 1 on success, 0 when the
// element is not in the tree.
int removeTreeViewElement(TreeView* tree, TreeViewElement* element);
// The element's item; null for null.
TreeViewItem* getTreeViewItem(TreeViewElement* element);
// The element's parent; null for a top-level element.
TreeViewElement* getTreeViewParent(TreeViewElement* element);
// The texts from the top element down to this one joined by " / ", cut to
// size - 1 bytes. Returns the length written, 0 for a null element.
int getTreeViewElementPath(TreeViewElement* element, char* buffer, int size);

// --- Searching ----------------------------------------------------------------

// The first element (parent before children, in insertion order) from start
// (null: the whole tree) whose item has this id; null when none.
TreeViewElement* searchTreeViewItemID(TreeView* tree, TreeViewElement* start, intptr_t id);
// The first element from start (null: the whole tree) that match accepts.
TreeViewElement* searchTreeViewElement(TreeView* tree, TreeViewElement* start,
                                       TreeView_Match_Fct match, void* data);
// Calls fn for start and the elements below it (null: every element),
// parent before children, in insertion order, down to level levels below
// start (-1: all) until fn answers 0. 1 when the visit ran to the end,
// 0 when fn stopped it (or for a null tree or fn).
int applyToTreeViewElements(TreeView* tree, int level, TreeViewElement* start,
                            TreeView_Visit_Fct fn, void* data);

// --- States -------------------------------------------------------------------

// Sets / clears the bits in the state of start and the elements below it
// down to level (as applyToTreeViewElements; null start: every element).
void setTreeViewItemState(TreeView* tree, int level, TreeViewElement* start, unsigned bits);
void clearTreeViewItemState(TreeView* tree, int level, TreeViewElement* start, unsigned bits);
// Works out the ticks of the nodes: a node with counted leaves below it
// (checkable, not excluded) gets 0x01 when all are ticked, 0x04 when some
// are, neither when none is; a node without counted leaves keeps its 0x01
// and loses 0x04.
void updateTreeViewState(TreeView* tree);
// Copies the bits 0x01 and 0x02 of source items into the target items that
// same calls equal (null: the default test), the first equal source item
// for each target. The level and start arguments and flags are as for the
// visits (null starts: whole trees). Returns the number of items set.
int copyTreeViewState(TreeView* target, int target_level, TreeViewElement* target_start,
                      TreeView* source, int source_level, TreeViewElement* source_start,
                      TreeView_Same_Fct same, int flags);
// The default test: equal ids, and for two items without id equal texts.
int Default_TreeView_CopyState_Test_Fct(TreeViewItem* target, TreeViewItem* source);

// --- The current element --------------------------------------------------------

TreeViewElement* getTreeViewSelection(TreeView* tree);
void setTreeViewSelection(TreeView* tree, TreeViewElement* element);
void clearTreeViewSelection(TreeView* tree);
// Makes the element current, opens its ancestors and scrolls it into view
// (redrawn when shown when redraw is not 0). 1 on success, 0 when the
// element is not in the tree.
int showTreeViewElement(TreeView* tree, TreeViewElement* element, int redraw);

// --- On a sheet -------------------------------------------------------------------

// The number of sheet controls the tree needs in the descriptor's rectangle;
// 0 for a null tree or descriptor or an empty rectangle.
int getTreeViewInfo(TreeView* tree, TreeViewDescriptor* descriptor);
// Shows the tree on the top sheet in the descriptor's rectangle (the
// descriptor must live until deactivateTreeView). 1 on success, 0 without
// a sheet or room.
int activateTreeView(TreeView* tree, TreeViewDescriptor* descriptor);
// Takes the tree off the sheet: its rows stop answering, the scroll position
// goes back into the descriptor.
void deactivateTreeView(TreeView* tree);
// Activity of the tree's rows (1 active, -1 shown inactive, 0 hidden).
void setTreeViewActivity(TreeView* tree, int activity);
// The tree's button number of a control id returned by Edit_Prop_Sheet: the
// id itself when it is one of the tree's rows, else -1.
int getTreeViewButton(TreeView* tree, int id);
// Handles the press on the row of the button at the mouse position (the
// sheet displaced by dx, dy; 0, 0 headless): a press on the expander is
// 0x2, a double click 0x4001, any other press 0x1; the event function is
// called and the tree redrawn. Returns 1 when an event was delivered, 0
// when the press met no row.
int updateTreeView(TreeView* tree, int dx, int dy, int button);
// The element of the row at the screen point; null when none.
TreeViewElement* getTreeViewElementAtPosition(TreeView* tree, int x, int y);
// Draws the tree anew (when it is active); the Ex form takes the
// descriptor's style (font size) first.
void redrawTreeView(TreeView* tree);
void redrawTreeViewEx(TreeView* tree, TreeViewDescriptor* descriptor);
// The default event function: 0x1 toggles the tick of the item (a node's
// tick goes to every element below it that is not excluded) and makes it
// current, 0x2 opens or closes it; both return 1. Any other event returns 0.
int Default_TreeView_Check_Event_Fct(TreeView* tree, TreeViewItem* item, int event,
                                     void* element);

// --- Looks ------------------------------------------------------------------------

// A small picture: one palette index per pixel, rows from the top, 255 for
// transparent; the palette holds display colour codes (null: every pixel in
// the colour given to Draw_TreeViewImage).
struct TreeViewImage {
  int width = 0;
  int height = 0;
  const unsigned char* pixels = nullptr;
  const int* palette = nullptr;
};
// Registers the pictures of the kinds for every tree drawn with this
// descriptor: n_kinds rows of four picture numbers (-1: none; the first is
// drawn), n_pictures picture slots. The tables are the caller's and are read
// when drawing.
void setTreeViewImages(TreeViewDescriptor* descriptor, int n_kinds, const int (*kinds)[4],
                       int n_pictures, const TreeViewImage* const* pictures);
// The colours of all trees: [0] background, [1] text, [2] the current row,
// [3] grey text, the others kept as set.
struct TreeViewColours {
  int value[16];
};
void getTreeViewColours(TreeViewColours* colours);
void setTreeViewColours(const TreeViewColours* colours);
// Draws the picture centred at (x, y); colour for pictures without palette.
void Draw_TreeViewImage(const TreeViewImage* image, int x, int y, int colour);

// --- The tree sheet ---------------------------------------------------------------

// The record of the tree sheet: its size and centre on the screen (0 size:
// the bounds), and the function called for an activated element.
struct TreeViewSheetRecord {
  int flags = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // bounds
  int width = 0, height = 0;
  int centre_x = 0, centre_y = 0;
  int extra1 = 0, extra2 = 0;  // used with flag 0x4000
  void (*element_action)(TreeViewElement* element) = nullptr;
};
// Shows the tree in a modal sheet with "OK" and "abbrechen" until the user
// ends it: 1 for OK, 0 for abbrechen or the close box (the states the user
// changed are then put back). The help key may be 0.
int TreeViewPropSheetEx(const char* title, int help_key, TreeView* tree,
                        TreeViewSheetRecord* record, int argument);
int TreeViewPropSheet(const char* title, int flags, TreeView* tree, TreeViewSheetRecord* record);

// --- Looking at trees -------------------------------------------------------------

// A row as shown on the screen, with where a click on its parts lands.
struct TreeView_Row {
  TreeViewElement* element = nullptr;
  std::string text;  // code page 850
  int depth = 0;
  int id = 0;  // the row's control id
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int expander_x = -1;  // -1 when the row has no expander
  int tick_x = -1;      // -1 when the row has no tick box
  int text_x = 0;
  int centre_y = 0;
};
// The rows shown of the trees active on the top sheet.
std::vector<TreeView_Row> TreeView_Rows();
