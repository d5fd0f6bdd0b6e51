// The role and grouping windows of the generation sheet: the user drags
// load cases and imperfections into groupings whose members act alike only
// together (page "Lastfallgruppierungen") and into the three windows that
// give their role (page "Die Lastfälle wirken ..."). The generation reads
// the groupings and the roles that result.
//
//   Lkom_Glied, Lkom_Fensterliste              an item, a window's list
//   Alloc_Lkom_Fenster, Free_Lkom_Fenster, Build_Wirkung_Fenster
//   Lkom_Fenster_Liste, Set_Lkom_Fenster_Bereich, Lkom_Gruppierung_Paar
//   Draw_Lkom_Fenster, Draw_Lkom_Fenster_Area, Draw_Gruppierung_Strip
//   Drag_Lkom_Fenster_Item
//   Init_Lkom_Farben_1/2/3, Lkom_Assert
#pragma once

#include <vector>

// Window ids: the role windows, the ungrouped list and the two grouping
// windows that show the visible pair of groupings.
inline constexpr int kLkomFensterBeide = 0x15;       // "günstig und ungünstig"
inline constexpr int kLkomFensterUnguenstig = 0x16;  // "... immer ungünstig"
inline constexpr int kLkomFensterGuenstig = 0x17;    // "... immer günstig"
inline constexpr int kLkomFensterEinzeln = 0x1f;     // "unabhängig, einzeln"
inline constexpr int kLkomFensterPaarLinks = 0x20;   // grouping p + 1
inline constexpr int kLkomFensterPaarRechts = 0x21;  // grouping p + 2

inline constexpr int kLkomZeilenhoehe = 16;

// An item of a window: a grouping (art 1, index 0..8), a load-case row
// (art 2) or an imperfection row (art 3) by its table index; art 0 ends a
// list.
struct Lkom_Glied {
  int art;
  int index;
};

// The items of one window, ending at the first item of art 0. A full list
// still has its end mark: one slot more than the capacity is kept.
class Lkom_Fensterliste {
 public:
  // Empty, with room for capacity items.
  void Allocate(int capacity);
  int Capacity() const { return slots_.empty() ? 0 : static_cast<int>(slots_.size()) - 1; }
  int size() const;
  bool empty() const { return slots_.empty() || slots_[0].art == 0; }
  // Appends at the first free slot; false when the list is full.
  bool push_back(const Lkom_Glied& item);
  // Removes item i; the following ones move up one place.
  void Remove(int i);
  // Position of the item, -1 when it is not in the list.
  int Find(int art, int index) const;
  // Every slot cleared, the capacity kept.
  void clear();
  // Groupings, then load cases, then imperfections, each in table order.
  void Sort();
  const Lkom_Glied& operator[](int i) const { return slots_[i]; }
  // Slot i of the whole capacity (art 0 past the end).
  Lkom_Glied& Slot(int i) { return slots_[i]; }
  const Lkom_Glied* begin() const { return slots_.data(); }
  const Lkom_Glied* end() const { return slots_.data() + size(); }

 private:
  std::vector<Lkom_Glied> slots_;
};

// Every list anew for the rows of the tables: the window of both roles and
// the ungrouped list hold all load-case rows, then all imperfection rows;
// every row gets role 3, every grouping role 3, the first pair is shown.
void Alloc_Lkom_Fenster();
// Frees the thirteen lists (the sheet closes).
void Free_Lkom_Fenster();
// Reads the roles back from the three role windows and fills them anew:
// the nonempty groupings, then the ungrouped rows, each into the window of
// its role; every member of a grouping takes the grouping's role.
void Build_Wirkung_Fenster();

// The list a window shows (the grouping windows by the visible pair);
// NULL for an unknown id.
Lkom_Fensterliste* Lkom_Fenster_Liste(int window_id);
// The scrollable area of the sheet that shows the window (0: none).
void Set_Lkom_Fenster_Bereich(int window_id, int area);
// The visible pair p (0..7): the grouping windows show groupings p + 1 and
// p + 2.
int Lkom_Gruppierung_Paar();

// Draws one window into the rectangle on the screen (scrolled as its area).
void Draw_Lkom_Fenster(int window_id, int x1, int y1, int x2, int y2);
// Draw callbacks of the scrollable areas: the windows (data: the window id)
// and the strip that selects the pair (its scroll position x gives
// p = (x + 150) / 500, at most 7; a new pair redraws both grouping windows).
void Draw_Lkom_Fenster_Area(int unused, int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                            void* data);
void Draw_Gruppierung_Strip(int unused, int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                            void* data);
// A press in the window: the item under the mouse follows it while the left
// button is held and moves into the window of the same page it is let go
// on.
void Drag_Lkom_Fenster_Item(int window_id);

// The colour sets of the item pictures, made once: white/blue/grey
// (load cases), green/khaki (groupings), blue/red (imperfections).
void Init_Lkom_Farben_1();
void Init_Lkom_Farben_2();
void Init_Lkom_Farben_3();
// "Assertion Failed: <text>" when the condition is 0.
void Lkom_Assert(int condition, const char* text);
