/*
 * Finds the objects under a click or a rectangle by means of a binary tree of screen boxes. A box
 * goes down from the root to the leaf or dividing line it belongs to, and full leaves are divided
 * on the way. The searches follow the same dividing lines, copy the matching objects out of a
 * node's list and offer them to the handler registered for their type. Tree, handlers and the
 * state of the running search share one global record, so only one rectangle search can run at a
 * time. Handlers must be registered and the tree set up before items are added.
 */
#include "bexalib/nsearch.h"

#include "platform/pxrot.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/ptrarr.h"

namespace {

constexpr const char* kNsearchSource = "bexalib/nsearch";
constexpr int kCollectRoom = 100;

struct Pick_State {
  Pick_Handler* handlers = nullptr;
  int handler_count = 0;
  Pick_Node* root = nullptr;
  // Kept as plain ints so that clearing rebuilds the tree from the region as given, not from the
  // node's 16-bit clamped copy.
  int region[4] = {0, 0, 0, 0};
  // Added to an item's box when it is created, so a later change leaves stored boxes as they are
  // and affects only new items and searches.
  int tolerance = 4;
  // -1 while no rectangle search runs; collecting is ignored then.
  int counter = -1;            // objects collected by the running rectangle search
  PtrArr* collected = nullptr;
  int search[4] = {0, 0, 0, 0};
  bool touch = false;
  // The item a touching search started from; it is skipped so that it does not find itself.
  const Pick_Item* reference = nullptr;
  int redraw_word = 0;
  void Reset();
};
Pick_State g_pick;
// The initialiser runs the registration at program start; the value itself is not needed.
const int kNsearchRegistered = Register_State_Reset([] { g_pick.Reset(); });

template <typename T>
T* Alloc_Or_Abort() {
  void* p = Mem_Calloc(kNsearchSource, __LINE__, "null", 1, sizeof(T));
  if (!p) Abort_Session_No_Memory();
  return static_cast<T*>(p);
}

int16_t Clamp16(int v) {
  if (v < INT16_MIN) return INT16_MIN;
  if (v > INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(v);
}

int Abs_Axis(const Pick_Node* n) { return n->axis < 0 ? -n->axis : n->axis; }

int Key(const Pick_Item* item, int abs_axis) { return abs_axis == 1 ? item->x1 : item->y1; }

const Pick_Handler* Handler_Of(int type) {
  for (const Pick_Handler* h = g_pick.handlers; h; h = h->next)
    if (h->type == type) return h;
  return nullptr;
}

// The object's pointer to its pick item, at the offset registered for the type.
Pick_Item** Item_Slot(const Pick_Item* item) {
  const Pick_Handler* h = Handler_Of(item->type);
  if (!h || !item->object) return nullptr;
  return reinterpret_cast<Pick_Item**>(static_cast<char*>(item->object) + h->offset);
}

// An object has one slot per type, so a second item for the same object overwrites the link.
// Comparing first keeps the removal of the older item from wiping the link to the newer one.
void Clear_Object_Link(const Pick_Item* item) {
  Pick_Item** slot = Item_Slot(item);
  if (slot && *slot == item) *slot = nullptr;
}

// A negative axis marks a leaf, the absolute value names the coordinate its line divides: 1 for y,
// 2 for x. The longer side is halved, and equal sides take y. A region 0..799 by 0..599 gets axis
// -2 and split 399.
Pick_Node* New_Leaf(int x1, int y1, int x2, int y2, int level) {
  Pick_Node* n = Alloc_Or_Abort<Pick_Node>();
  n->x1 = Clamp16(x1);
  n->y1 = Clamp16(y1);
  n->x2 = Clamp16(x2);
  n->y2 = Clamp16(y2);
  n->level = Clamp16(level);
  if (y2 - y1 < x2 - x1) {
    n->axis = -2;
    n->split = Clamp16((x1 + x2) / 2);
  } else {
    n->axis = -1;
    n->split = Clamp16((y1 + y2) / 2);
  }
  return n;
}

// Puts the item into the node's list behind the items with an equal key.
void Link_Sorted(Pick_Node* node, Pick_Item* item) {
  // The key is the coordinate the node does not divide: x1 for axis 1, y1 for axis 2. This order
  // lets the searches leave a list at the first item that begins beyond the point or rectangle.
  const int a = Abs_Axis(node);
  const int key = Key(item, a);
  Pick_Item* prev = nullptr;
  Pick_Item* cur = node->items;
  while (cur && Key(cur, a) <= key) {
    prev = cur;
    cur = cur->next;
  }
  item->previous = prev;
  item->next = cur;
  if (prev) prev->next = item; else node->items = item;
  if (cur) cur->previous = item;
  item->node = node;
  ++node->count;
}

void Unlink(Pick_Item* item) {
  Pick_Node* node = item->node;
  if (!node) return;
  if (item->previous) item->previous->next = item->next; else node->items = item->next;
  if (item->next) item->next->previous = item->previous;
  item->previous = item->next = nullptr;
  item->node = nullptr;
  --node->count;
}

// A leaf whose dividing line would leave one half empty cannot be halved any
// more (a region of one or two pixels); it takes any number of items.
bool Can_Divide(const Pick_Node* n) {
  return n->axis == -1 ? n->split > n->y1 : n->split > n->x1;
}

void Divide(Pick_Node* node, int level) {
  // Only the sign changes, so the key stays the same and items that remain here are still in
  // order.
  node->axis = static_cast<int16_t>(-node->axis);
  const int s = node->split;
  // The split coordinate itself belongs to the second half: 0..799 with split 399 becomes 0..398
  // and 399..799.
  if (node->axis == 1) {
    node->first = New_Leaf(node->x1, node->y1, node->x2, s - 1, level);
    node->second = New_Leaf(node->x1, s, node->x2, node->y2, level);
  } else {
    node->first = New_Leaf(node->x1, node->y1, s - 1, node->y2, level);
    node->second = New_Leaf(s, node->y1, node->x2, node->y2, level);
  }
  Pick_Item* item = node->items;
  while (item) {
    // Read before the item moves, because unlinking clears its next pointer.
    Pick_Item* next = item->next;
    const int lo = node->axis == 1 ? item->y1 : item->x1;
    const int hi = node->axis == 1 ? item->y2 : item->x2;
    // Items wholly on one side move down; those crossing the line stay in this node. Each one is
    // sorted in anew, since the child may order by the other coordinate.
    if (hi < s || lo >= s) {
      Unlink(item);
      Link_Sorted(hi < s ? node->first : node->second, item);
    }
    item = next;
  }
}

// After a division the loop goes on from the same node, now an inner one. If all its items went
// into one half, that child is full and is divided in turn. Lists of inner nodes have no limit on
// their length.
void Insert(Pick_Item* item) {
  Pick_Node* node = g_pick.root;
  for (;;) {
    if (node->axis < 0) {
      if (node->count < kPickLeafItems || !Can_Divide(node)) {
        Link_Sorted(node, item);
        return;
      }
      Divide(node, item->value);
    }
    const int s = node->split;
    if (node->axis == 1) {
      // With split 300, an item from y 300 on goes to the second half, one over 280..299 to the
      // first, and one over 280..300 stays here.
      if (s <= item->y1) node = node->second;
      else if (s <= item->y2) break;
      else node = node->first;
    } else {
      if (item->x1 < s) {
        if (item->x2 < s) node = node->first;
        else break;
      } else {
        node = node->second;
      }
    }
  }
  Link_Sorted(node, item);
}

// With clear_objects set, the objects' links are written to, so the objects must still exist.
void Free_Node(Pick_Node* node, bool clear_objects) {
  if (!node) return;
  Free_Node(node->first, clear_objects);
  Free_Node(node->second, clear_objects);
  Pick_Item* item = node->items;
  while (item) {
    Pick_Item* next = item->next;
    if (clear_objects) Clear_Object_Link(item);
    Mem_Free(kNsearchSource, __LINE__, "null", item);
    item = next;
  }
  Mem_Free(kNsearchSource, __LINE__, "null", node);
}

// The handlers go as well and numbering starts again at 1, so the types have to be registered
// anew.
void Pick_State::Reset() {
  // Objects of a finished test may be gone: their links are not touched.
  Free_Node(root, false);
  for (Pick_Handler* h = handlers; h;) {
    Pick_Handler* next = h->next;
    Mem_Free(kNsearchSource, __LINE__, "null", h);
    h = next;
  }
  PtrArr_Destroy(collected);
  *this = Pick_State{};
}

// Edges count as part of both boxes, so boxes that share just one border pixel overlap.
bool Overlaps(int ax1, int ay1, int ax2, int ay2, const int* r) {
  return !(ax2 < r[0] || ax1 > r[2] || ay2 < r[1] || ay1 > r[3]);
}

// One object offered by a rectangle search.
struct Offer {
  int type;
  void* object;
};

void Offer_To_Handlers(const Offer& o) {
  for (const Pick_Handler* h = g_pick.handlers; h; h = h->next) {
    if (h->type != o.type || !h->handler) continue;
    // A type switched off by its state is still offered in touching searches.
    if (!g_pick.touch && h->state != 0) continue;
    if (h->handler(o.object, -1, -1)) {
      g_pick.redraw_word |= kRedrawSystemPane;
      return;
    }
  }
}

void Search_Node(const Pick_Node* node, int value) {
  const int* r = g_pick.search;
  if (!node || !Overlaps(node->x1, node->y1, node->x2, node->y2, r)) return;
  const int a = Abs_Axis(node);
  bool walk = g_pick.touch || node->axis < 0;
  if (!walk) {
    const int s = node->split;
    // Items of an inner node cross its line, so the rectangle can contain one only if it reaches
    // over that line too. Otherwise the whole list is skipped and only the children are searched.
    walk = a == 1 ? (r[1] < s && s <= r[3]) : (r[0] < s && s <= r[2]);
  }
  if (walk) {
    // Handlers may free and add items; the list is read before any is called.
    std::vector<Offer> offers;
    for (const Pick_Item* it = node->items; it; it = it->next) {
      if (a == 1 ? it->x1 > r[2] : it->y1 > r[3]) break;
      if (it->value != value) continue;
      if (g_pick.touch) {
        if (it == g_pick.reference || !Overlaps(it->x1, it->y1, it->x2, it->y2, r)) continue;
      } else if (it->x1 < r[0] || it->x2 > r[2] || it->y1 < r[1] || it->y2 > r[3]) {
        continue;
      }
      offers.push_back({it->type, it->object});
    }
    for (const Offer& o : offers) Offer_To_Handlers(o);
  }
  if (node->axis > 0) {
    Search_Node(node->first, value);
    Search_Node(node->second, value);
  }
}

void Rect_Search(int x1, int y1, int x2, int y2, int widen, bool touch,
                 const Pick_Item* reference, int value) {
  if (!g_pick.root) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  g_pick.search[0] = x1 - widen;
  g_pick.search[1] = y1 - widen;
  g_pick.search[2] = x2 + widen;
  g_pick.search[3] = y2 + widen;
  g_pick.touch = touch;
  g_pick.reference = reference;
  g_pick.counter = 0;
  Search_Node(g_pick.root, value);
  // From here on collecting does nothing and Is_Picked_Object answers 0, so handlers must use the
  // collection while the search is running.
  g_pick.counter = -1;
  g_pick.touch = false;
  g_pick.reference = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- registry

int Register_Pick_Handler(Pick_Handler_Fn handler, int offset) {
  (void)kNsearchRegistered;
  Pick_Handler* h = Alloc_Or_Abort<Pick_Handler>();
  // Types count up from 1 in order of registration. The list keeps that order, which also decides
  // who is asked first for a click.
  h->type = static_cast<int16_t>(++g_pick.handler_count);
  h->handler = handler;
  h->offset = offset;
  Pick_Handler** tail = &g_pick.handlers;
  while (*tail) tail = &(*tail)->next;
  *tail = h;
  return h->type;
}

const Pick_Handler* First_Pick_Handler() { return g_pick.handlers; }

void Set_Ignore_Pickstate(int type, int state) {
  for (Pick_Handler* h = g_pick.handlers; h; h = h->next) {
    if (h->type == type) {
      h->state = static_cast<int16_t>(state);
      return;
    }
  }
  std::printf("Set_Ignore_Pickstate: unknown typ: %d\n", type);
  std::fflush(stdout);
}

void Set_Pick_Tolerance(int pixels) { g_pick.tolerance = pixels; }

// ---------------------------------------------------------------- tree

void Reset_Pick_Tree(int x1, int y1, int x2, int y2) {
  // Clears the links in the objects as it frees the items, so an object must not be destroyed
  // while its item is still in the tree.
  Free_Node(g_pick.root, true);
  g_pick.root = New_Leaf(x1, y1, x2, y2, -1);
  g_pick.region[0] = x1;
  g_pick.region[1] = y1;
  g_pick.region[2] = x2;
  g_pick.region[3] = y2;
}

void Clear_Pick_Tree() {
  if (!g_pick.root) return;
  Reset_Pick_Tree(g_pick.region[0], g_pick.region[1], g_pick.region[2], g_pick.region[3]);
}

const Pick_Node* Get_Pick_Root() { return g_pick.root; }

// ---------------------------------------------------------------- items

Pick_Item* Add_Pick_Item(int type, void* object, int x1, int y1, int x2, int y2, int value) {
  // Drawn in drawing coordinates, clicked on the screen.
  pxRotateRect(&x1, &y1, &x2, &y2);
  return Add_Pick_Item_Unrotated(type, object, x1, y1, x2, y2, value);
}

Pick_Item* Add_Pick_Item_Unrotated(int type, void* object, int x1, int y1, int x2, int y2,
                                   int value) {
  const Pick_Node* root = g_pick.root;
  if (!root) return nullptr;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Tested before the tolerance is added: with a region ending at x 800, an object starting at 802
  // gets no item, although its widened box would begin at 798.
  if (x2 < root->x1 || x1 > root->x2 || y2 < root->y1 || y1 > root->y2) return nullptr;
  Pick_Item* item = Alloc_Or_Abort<Pick_Item>();
  const int t = g_pick.tolerance;
  item->type = static_cast<int16_t>(type);
  item->x1 = Clamp16(x1 - t);
  item->y1 = Clamp16(y1 - t);
  item->x2 = Clamp16(x2 + t);
  item->y2 = Clamp16(y2 + t);
  item->value = static_cast<int16_t>(value);
  item->object = object;
  Insert(item);
  if (Pick_Item** slot = Item_Slot(item)) *slot = item;
  return item;
}

void Free_Pick_Item(Pick_Item* item) {
  if (!item) return;
  Unlink(item);
  Clear_Object_Link(item);
  Mem_Free(kNsearchSource, __LINE__, "null", item);
}

// ---------------------------------------------------------------- searches

int Pick_At_Point(int x, int y, int value) {
  const Pick_Node* root = g_pick.root;
  if (!root || x < root->x1 || x > root->x2 || y < root->y1 || y > root->y2) return 0;
  // The tree is walked once per handler, so registration order outranks position in the tree. The
  // first handler that accepts an object ends the search.
  for (const Pick_Handler* h = g_pick.handlers; h; h = h->next) {
    if (h->state != 0 || !h->handler) continue;
    for (const Pick_Node* node = root; node;) {
      const int a = Abs_Axis(node);
      // Handlers may change the lists; the hits are read first.
      std::vector<void*> hits;
      for (const Pick_Item* it = node->items; it; it = it->next) {
        if (a == 1 ? x < it->x1 : y < it->y1) break;
        if (it->value == value && it->type == h->type && it->x1 <= x && x <= it->x2 &&
            it->y1 <= y && y <= it->y2)
          hits.push_back(it->object);
      }
      for (void* object : hits) {
        if (h->handler(object, x, y)) {
          g_pick.redraw_word |= kRedrawSystemPane;
          return 1;
        }
      }
      if (node->axis < 0) break;
      // One path is enough: an item containing the point either crosses the line and was in this
      // node's list, or lies in the half the point is in.
      if (node->axis == 1) node = y >= node->split ? node->second : node->first;
      else node = x < node->split ? node->first : node->second;
    }
  }
  return 0;
}

void Pick_In_Rect(int x1, int y1, int x2, int y2, int value) {
  // Widening the rectangle offsets the widening of the stored boxes. With tolerance 4, an object
  // over 10..20 is stored as 6..24, and a rectangle over 10..20 searches 6..24 and still contains
  // it.
  Rect_Search(x1, y1, x2, y2, g_pick.tolerance, false, nullptr, value);
}

void Pick_Touching_Rect(int x1, int y1, int x2, int y2, int value) {
  Rect_Search(x1, y1, x2, y2, g_pick.tolerance, true, nullptr, value);
}

void Pick_Touching_Item(const Pick_Item* item, int value) {
  if (!item) return;
  // The item's box already includes its tolerance and is widened once more, so with tolerance 4
  // objects up to 12 pixels apart count as touching.
  Rect_Search(item->x1, item->y1, item->x2, item->y2, g_pick.tolerance, true, item, value);
}

void Collect_Picked_Object(void* object) {
  if (g_pick.counter < 0 || !object) return;
  if (!g_pick.collected) {
    g_pick.collected = PtrArr_Create(kCollectRoom);
    if (!g_pick.collected) Abort_Session_No_Memory();
  }
  PtrArr_Set(g_pick.collected, g_pick.counter, object);
  // Reading the entry back shows whether the array could take it.
  if (PtrArr_Get(g_pick.collected, g_pick.counter) != object) Abort_Session_No_Memory();
  ++g_pick.counter;
  // The first object of a search drops what an earlier search left behind it.
  if (g_pick.counter == 1)
    while (PtrArr_Count(g_pick.collected) > 1)
      PtrArr_Remove(g_pick.collected, PtrArr_Count(g_pick.collected) - 1);
}

int Is_Picked_Object(const void* object) {
  if (g_pick.counter <= 0) return 0;
  for (int i = 0; i < g_pick.counter; ++i)
    if (PtrArr_Get(g_pick.collected, i) == object) return 1;
  return 0;
}

int Get_Redraw_Request_Word() { return g_pick.redraw_word; }

void Set_Redraw_Request_Word(int word) { g_pick.redraw_word = word; }

// Joins the centres of neighbouring items in list order, which makes the sorting visible; a single
// item draws nothing. The previous colour is put back.
void Draw_Pick_Node_Items(const Pick_Node* node) {
  if (!node) return;
  int old = 0;
  pxQFgc(&old);
  pxFgc(MENUE_SUN_CI);
  const Pick_Item* prev = nullptr;
  for (const Pick_Item* it = node->items; it; it = it->next) {
    if (prev)
      pxLine((prev->x1 + prev->x2) / 2, (prev->y1 + prev->y2) / 2, (it->x1 + it->x2) / 2,
             (it->y1 + it->y2) / 2);
    prev = it;
  }
  pxFgc(old);
}
