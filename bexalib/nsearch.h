// Picking in the system view: every drawn object that can be clicked leaves
// a pick item (its screen rectangle, widened by the pick tolerance) in a
// spatial index of the view, a tree of screen regions in which a region that
// holds too many items is halved. A click or a dragged rectangle is looked up
// in the index and the object's pick handler, registered once per object
// type, decides what happens (select, toggle, open a sheet).
//
// Object modules register their handlers at start and keep the type numbers
// they get; the drawing code adds items while drawing; the object keeps the
// address of its item at the offset it registered, and the picking clears
// that pointer when it frees the item. The frame's mouse handling calls the
// searches and resets the tree whenever the window is laid out. Coordinates
// are screen pixels (16 bits).
//
// Registry:   Register_Pick_Handler, First_Pick_Handler, Set_Ignore_Pickstate,
//             Set_Pick_Tolerance
// Tree:       Reset_Pick_Tree, Clear_Pick_Tree, Get_Pick_Root
// Items:      Add_Pick_Item, Add_Pick_Item_Unrotated, Free_Pick_Item
// Searches:   Pick_At_Point, Pick_In_Rect, Pick_Touching_Rect, Pick_Touching_Item
// Rectangle bookkeeping: Collect_Picked_Object, Is_Picked_Object
// Main window: Get_Redraw_Request_Word, Set_Redraw_Request_Word
// Drawing aid: Draw_Pick_Node_Items
#pragma once

#include <cstdint>

// Called for a hit with the object and the click (-1, -1 for rectangle
// searches); non-zero when the pick was handled.
using Pick_Handler_Fn = int (*)(void* object, int x, int y);

struct Pick_Handler {
  int16_t type;       // 1, 2, 3 ... in order of registration
  int16_t state;      // 0 active; else hidden from clicks and ordinary rectangles
  Pick_Handler_Fn handler;
  int offset;         // where the object keeps the pointer to its pick item
  Pick_Handler* next;
};

struct Pick_Node;

struct Pick_Item {
  int16_t type;
  int16_t x1, y1, x2, y2;   // widened by the tolerance; x1 <= x2, y1 <= y2
  int16_t value;            // the caller's discriminator of drawings
  void* object;             // not owned
  Pick_Node* node;          // the node whose list holds the item
  Pick_Item* previous;
  Pick_Item* next;
};

// A region of the screen. A leaf has axis -1 (taller than wide: halved on y)
// or -2 (wider than high: halved on x); a divided node 1 (on y) or 2 (on x).
// Its list is sorted by x1 for |axis| 1 and by y1 for |axis| 2; a divided
// node keeps only the items that cross its dividing line.
struct Pick_Node {
  int16_t count;
  int16_t axis;
  int16_t split;
  int16_t x1, y1, x2, y2;
  int16_t level;
  Pick_Item* items;
  Pick_Node* first;
  Pick_Node* second;
};

// Bit of the redraw request word: redraw the system pane after a handled pick.
inline constexpr int kRedrawSystemPane = 4;
// Items a leaf holds before it is divided.
inline constexpr int kPickLeafItems = 20;

// Appends a handler (state 0) and returns its new type number.
int Register_Pick_Handler(Pick_Handler_Fn handler, int offset);
// The first registered handler (the rest follow by next); null before any.
const Pick_Handler* First_Pick_Handler();
// Sets the state of the type's handler; an unregistered type prints
// "Set_Ignore_Pickstate: unknown typ: %d" on standard output.
void Set_Ignore_Pickstate(int type, int state);
// The widening of new items and of search rectangles, in pixels.
void Set_Pick_Tolerance(int pixels);

// Frees the whole tree (clearing the objects' item pointers) and makes a new
// root leaf for the region.
void Reset_Pick_Tree(int x1, int y1, int x2, int y2);
// Reset_Pick_Tree with the region given last, when a tree exists.
void Clear_Pick_Tree();
// The root node, null before the first Reset_Pick_Tree.
const Pick_Node* Get_Pick_Root();

// Adds an item for the object's rectangle turned by the view rotation and
// stores its address in the object at the type's offset. Null (nothing
// added) when there is no tree or the rectangle lies wholly outside it.
Pick_Item* Add_Pick_Item(int type, void* object, int x1, int y1, int x2, int y2, int value);
// The same without the rotation.
Pick_Item* Add_Pick_Item_Unrotated(int type, void* object, int x1, int y1, int x2, int y2,
                                   int value);
// Unlinks and frees the item and clears the object's pointer to it. Null is ignored.
void Free_Pick_Item(Pick_Item* item);

// The click at (x, y): handlers in registration order, items near the root
// first; the first handler that answers non-zero ends the pick and sets the
// redraw request. 1 when handled, else 0.
int Pick_At_Point(int x, int y, int value);
// Offers every item wholly inside the rectangle to the active handler of its type.
void Pick_In_Rect(int x1, int y1, int x2, int y2, int value);
// Offers every item overlapping the rectangle to its handler, active or not.
void Pick_Touching_Rect(int x1, int y1, int x2, int y2, int value);
// The same for the item's own rectangle widened once more, the item left out.
void Pick_Touching_Item(const Pick_Item* item, int value);

// In a rectangle search: notes the object as handled (the first of a search
// drops those of earlier searches). Outside a search or for null: nothing.
void Collect_Picked_Object(void* object);
// 1 when a rectangle search runs and has noted the object, else 0.
int Is_Picked_Object(const void* object);

// The redraw request word of the main window; the main sheet reads and
// clears it before it waits for input.
int Get_Redraw_Request_Word();
void Set_Redraw_Request_Word(int word);

// Draws a polyline through the centres of the node's items in the menu
// light colour, keeping the current colour.
void Draw_Pick_Node_Items(const Pick_Node* node);
