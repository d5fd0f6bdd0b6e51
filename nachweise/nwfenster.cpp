/*
 * Manages six list windows in which load cases, imperfections and groupings are sorted by
 * dragging: three windows for the roles, one for ungrouped items and two for a neighbouring pair
 * of groupings. Alloc_Lkom_Fenster must run first, as it sizes the lists and puts the items into
 * their starting places. A drag only moves entries between lists; Build_Wirkung_Fenster later
 * reads the roles from the role windows, writes them to the tables and fills those windows again.
 * Drawing and hit testing share the scroll offset and row height, and the pair on show is kept in
 * the module state.
 */
#include "nachweise/nwfenster.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// The position in this array is the slot number under which a window's area is stored in
// Fenster_State::bereich.
constexpr int kFensterIds[6] = {kLkomFensterBeide,   kLkomFensterUnguenstig, kLkomFensterGuenstig,
                                kLkomFensterEinzeln, kLkomFensterPaarLinks,  kLkomFensterPaarRechts};
constexpr int kFensterFont = 4096;
// Item layout inside a window: picture centred at x + 14, label from x + 26.
constexpr int kBildX = 14, kTextX = 26;

// Pictures of the three kinds: '.' transparent, digits index the colour set.
constexpr const char* kBildGruppe[10] = {"............", ".1111.......", "122221111111", "122222222221",
                                         "122222222221", "122222222221", "122222222221", "122222222221",
                                         "111111111111", "............"};
constexpr const char* kBildLastfall[10] = {"..11111111..", "..10000001..", "..12222201..", "..10000001..",
                                           "..12222201..", "..10000001..", "..12222201..", "..10000001..",
                                           "..11111111..", "............"};
constexpr const char* kBildImperfektion[10] = {"..........1.", ".........1..", "........1...", ".......1....",
                                               "...00.1.....", "..0..0......", ".0....0.....", "0......0....",
                                               "............", "............"};

// paar is the zero-based index of the grouping in the left pair window; the right one shows paar +
// 1. An entry of 0 in bereich means that the window has no area yet. The pictures in bild point
// into pixel and farben of this same object, so it must not be copied elsewhere and used from
// there. A reset also clears farben_da, so the pictures are built again on next use.
struct Fenster_State {
  int paar = 0;
  int bereich[6] = {};
  int farben[3][3] = {};
  int farben_da[3] = {};
  unsigned char pixel[3][120] = {};
  TreeViewImage bild[3];
  void Reset() { *this = Fenster_State{}; }
};
Fenster_State g_nwfenster;
const int kNwfensterRegistered = Register_State_Reset([] { g_nwfenster.Reset(); });

int Nwfenster_Slot(int window_id) {
  for (int i = 0; i < 6; ++i)
    if (kFensterIds[i] == window_id) return i;
  return -1;
}

// The window of a role (1 favourable, 2 unfavourable, 3 both).
Lkom_Fensterliste& Nwfenster_Of_Rolle(int rolle) {
  // Any role outside 1 to 3 falls back to 3, so the index stays within 0 to 2.
  return Lkom_Generierung().fenster[(rolle >= 1 && rolle <= 3 ? rolle : 3) - 1];
}

int Nwfenster_Rolle_Of(int window_id) {
  switch (window_id) {
    case kLkomFensterGuenstig: return 1;
    case kLkomFensterUnguenstig: return 2;
    case kLkomFensterBeide: return 3;
    default: return 0;
  }
}

// Splits the windows into two pages: the three role windows, and the ungrouped list with the pair.
// Items can be dragged only within a page.
bool Nwfenster_Rollenseite(int window_id) { return Nwfenster_Rolle_Of(window_id) != 0; }

// Turns the character rows into one byte per pixel, row after row: row 2, column 3 lands at 2 * 12
// + 3 = 27. A '.' becomes 255, a digit its colour number. The image keeps pointers to the pixels
// and the palette, so both must stay alive.
void Nwfenster_Bild(int k, const char* const rows[10], const int* palette) {
  unsigned char* p = g_nwfenster.pixel[k];
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 12; ++c) p[r * 12 + c] = rows[r][c] == '.' ? 255 : static_cast<unsigned char>(rows[r][c] - '0');
  g_nwfenster.bild[k] = TreeViewImage{12, 10, p, palette};
}

// The colour set k and its picture, once.
void Nwfenster_Farben(int k, const int rgb[3][3], const char* const rows[10]) {
  if (g_nwfenster.farben_da[k]) return;
  for (int i = 0; i < 3; ++i) g_nwfenster.farben[k][i] = Nearest_RGB_Color(rgb[i][0], rgb[i][1], rgb[i][2]);
  g_nwfenster.farben_da[k] = 1;
  Nwfenster_Bild(k, rows, g_nwfenster.farben[k]);
}

// The row text without trailing blanks.
void Nwfenster_Label(const Lkom_Glied& item, char* out, int size) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const char* text = "";
  if (item.art == 1) {
    std::snprintf(out, size, "Gruppierung %d", item.index + 1);
    return;
  }
  if (item.art == 2 && item.index >= 0 && item.index < t.n_lastfaelle) text = t.lastfaelle[item.index].text;
  if (item.art == 3 && item.index >= 0 && item.index < t.n_imperfektionen) text = t.imperfektionen[item.index].text;
  std::snprintf(out, size, "%s", text);
  int n = static_cast<int>(std::strlen(out));
  while (n > 0 && out[n - 1] == ' ') out[--n] = '\0';
}

// The three calls make sure that the pictures exist, even when an item is drawn before its window
// was; after the first time they return at once.
const TreeViewImage* Nwfenster_Bild_Of(int art) {
  Init_Lkom_Farben_1();
  Init_Lkom_Farben_2();
  Init_Lkom_Farben_3();
  if (art == 1) return &g_nwfenster.bild[1];
  return art == 2 ? &g_nwfenster.bild[0] : &g_nwfenster.bild[2];
}

// Picture and label of an item whose line starts at (x, y).
void Nwfenster_Draw_Item(const Lkom_Glied& item, int x, int y) {
  Draw_TreeViewImage(Nwfenster_Bild_Of(item.art), x + kBildX, y + kLkomZeilenhoehe / 2, BLACK_CI);
  char label[40];
  Nwfenster_Label(item, label, sizeof label);
  pxFgc(BLACK_CI);
  pxText(x + kTextX, y + 12, label, -1);
}

int Nwfenster_Label_Breite(const Lkom_Glied& item) {
  char label[40];
  Nwfenster_Label(item, label, sizeof label);
  // Measured between the same font calls as the drawing, so that the width fits the label as it
  // appears on screen.
  Pop_RFont(kFensterFont);
  int x1, y1, x2, y2;
  pxQTxX(label, -1, &x1, &y1, &x2, &y2);
  Push_RFont();
  return x2;
}

// The window's rectangle on the screen and its scroll offset; false when it
// has no area.
bool Nwfenster_Rect(int window_id, int* x1, int* y1, int* x2, int* y2, int* scroll_y) {
  const int slot = Nwfenster_Slot(window_id);
  PS_Control_Info info;
  // A window without an area, or one whose control is not active, counts as absent. The outputs
  // are not set in that case, so callers must test the result.
  if (slot < 0 || !g_nwfenster.bereich[slot] || !PS_Control(g_nwfenster.bereich[slot], &info) || info.activity == 0)
    return false;
  *x1 = info.x1;
  *y1 = info.y1;
  *x2 = info.x2;
  *y2 = info.y2;
  int sx = 0;
  *scroll_y = 0;
  Inquire_Scrollable_Area_PS(g_nwfenster.bereich[slot], &sx, scroll_y);
  return true;
}

void Nwfenster_Redraw(int window_id) {
  const int slot = Nwfenster_Slot(window_id);
  if (slot >= 0 && g_nwfenster.bereich[slot]) Refresh_Scrollable_Area_PS(g_nwfenster.bereich[slot]);
}

}  // namespace

// --- The list of a window -------------------------------------------------------------

void Lkom_Fensterliste::Allocate(int capacity) {
  // One slot more than the capacity is kept as an empty end mark: Allocate(5) makes 6 slots.
  // Earlier entries are lost, and a negative capacity counts as 0.
  slots_.assign(static_cast<size_t>(std::max(capacity, 0)) + 1, Lkom_Glied{0, 0});
}

// The length is not stored but found by walking to the first entry with art 0. The check against
// the slot count makes a list that was never allocated come out as empty.
int Lkom_Fensterliste::size() const {
  int n = 0;
  while (n < static_cast<int>(slots_.size()) && slots_[n].art != 0) ++n;
  return n;
}

bool Lkom_Fensterliste::push_back(const Lkom_Glied& item) {
  const int n = size();
  if (n >= Capacity()) return false;
  slots_[n] = item;
  return true;
}

void Lkom_Fensterliste::Remove(int i) {
  const int n = size();
  if (i < 0 || i >= n) return;
  // The last step copies the empty entry behind the list down, which ends it one earlier. With 3
  // items and i = 1, slot 2 moves to 1 and the empty slot 3 to 2.
  for (int k = i; k < n; ++k) slots_[k] = slots_[k + 1];
}

int Lkom_Fensterliste::Find(int art, int index) const {
  const int n = size();
  for (int i = 0; i < n; ++i)
    if (slots_[i].art == art && slots_[i].index == index) return i;
  return -1;
}

// Empties the entries but keeps the slots, so the capacity stays.
void Lkom_Fensterliste::clear() { std::fill(slots_.begin(), slots_.end(), Lkom_Glied{0, 0}); }

void Lkom_Fensterliste::Sort() {
  // Only the occupied part is sorted. Empty slots have art 0 and would otherwise move to the
  // front, making size() return 0.
  std::sort(slots_.begin(), slots_.begin() + size(), [](const Lkom_Glied& a, const Lkom_Glied& b) {
    return a.art != b.art ? a.art < b.art : a.index < b.index;
  });
}

// --- Building ---------------------------------------------------------------------------

void Alloc_Lkom_Fenster() {
  (void)kNwfensterRegistered;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Lkom_Gen& gen = Lkom_Generierung();
  // This is room enough for each list as long as an item stands either ungrouped or in one
  // grouping: a role window shows a grouping as one entry, and only when it has at least one
  // member.
  const int n = t.n_lastfaelle + t.n_imperfektionen;
  for (Lkom_Gruppierung& gr : gen.gruppierung) {
    gr.wirkung = 3;
    gr.glieder.Allocate(n);
  }
  gen.ungruppiert.Allocate(n);
  for (Lkom_Fensterliste& f : gen.fenster) f.Allocate(n);
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    t.lastfaelle[i].rolle = 3;
    // Everything starts ungrouped and in the window for role 3, which is fenster[2].
    gen.fenster[2].push_back({2, i});
    gen.ungruppiert.push_back({2, i});
  }
  for (int i = 0; i < t.n_imperfektionen; ++i) {
    t.imperfektionen[i].rolle = 3;
    gen.fenster[2].push_back({3, i});
    gen.ungruppiert.push_back({3, i});
  }
  g_nwfenster.paar = 0;
}

void Free_Lkom_Fenster() {
  Lkom_Gen& gen = Lkom_Generierung();
  for (Lkom_Gruppierung& gr : gen.gruppierung) gr.glieder = Lkom_Fensterliste{};
  gen.ungruppiert = Lkom_Fensterliste{};
  for (Lkom_Fensterliste& f : gen.fenster) f = Lkom_Fensterliste{};
}

// Runs in two phases. First the role windows are read, since a drag changes only the lists: a
// grouping found in the window of role 1 gets wirkung 1, a single item rolle 1. Then the windows
// are refilled with the groupings that have members and the ungrouped items. An item that has just
// left its grouping goes to the window of the role it holds in its table.
void Build_Wirkung_Fenster() {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Lkom_Gen& gen = Lkom_Generierung();
  auto set_rolle = [&](const Lkom_Glied& m, int rolle) {
    if (m.art == 2 && m.index >= 0 && m.index < t.n_lastfaelle) t.lastfaelle[m.index].rolle = rolle;
    if (m.art == 3 && m.index >= 0 && m.index < t.n_imperfektionen) t.imperfektionen[m.index].rolle = rolle;
  };
  auto rolle_of = [&](const Lkom_Glied& m) {
    if (m.art == 2 && m.index >= 0 && m.index < t.n_lastfaelle) return t.lastfaelle[m.index].rolle;
    if (m.art == 3 && m.index >= 0 && m.index < t.n_imperfektionen) return t.imperfektionen[m.index].rolle;
    return 3;
  };
  for (int rolle = 1; rolle <= 3; ++rolle) {
    Lkom_Fensterliste& f = gen.fenster[rolle - 1];
    // Runs over the full capacity and not up to size(), because clearing the first slot already
    // makes size() return 0.
    for (int i = 0; i < f.Capacity(); ++i) {
      Lkom_Glied& m = f.Slot(i);
      if (m.art == 1 && m.index >= 0 && m.index < kLkomGruppierungen) gen.gruppierung[m.index].wirkung = rolle;
      if (m.art == 2 || m.art == 3) set_rolle(m, rolle);
      m = {0, 0};
    }
  }
  for (int k = 0; k < kLkomGruppierungen; ++k)
    if (!gen.gruppierung[k].glieder.empty())
      Lkom_Assert(Nwfenster_Of_Rolle(gen.gruppierung[k].wirkung).push_back({1, k}), "role window full");
  for (const Lkom_Glied& m : gen.ungruppiert)
    Lkom_Assert(Nwfenster_Of_Rolle(rolle_of(m)).push_back(m), "role window full");
  // Comes last so that a grouping's role overrides the one its members may have received from
  // their own old entry in a role window.
  for (const Lkom_Gruppierung& gr : gen.gruppierung)
    for (const Lkom_Glied& m : gr.glieder) set_rolle(m, gr.wirkung >= 1 && gr.wirkung <= 3 ? gr.wirkung : 3);
}

// The result points into the shared generation data. For the pair windows it depends on paar at
// the time of the call, so it should not be kept across a scroll of the strip.
Lkom_Fensterliste* Lkom_Fenster_Liste(int window_id) {
  Lkom_Gen& gen = Lkom_Generierung();
  switch (window_id) {
    case kLkomFensterBeide:
    case kLkomFensterUnguenstig:
    case kLkomFensterGuenstig: return &Nwfenster_Of_Rolle(Nwfenster_Rolle_Of(window_id));
    case kLkomFensterEinzeln: return &gen.ungruppiert;
    case kLkomFensterPaarLinks: return &gen.gruppierung[g_nwfenster.paar].glieder;
    case kLkomFensterPaarRechts: return &gen.gruppierung[g_nwfenster.paar + 1].glieder;
    default: return nullptr;
  }
}

void Set_Lkom_Fenster_Bereich(int window_id, int area) {
  const int slot = Nwfenster_Slot(window_id);
  if (slot >= 0) g_nwfenster.bereich[slot] = area;
}

int Lkom_Gruppierung_Paar() { return g_nwfenster.paar; }

// --- Drawing ------------------------------------------------------------------------------

void Init_Lkom_Farben_1() {
  // The three colours belong to the digits 0, 1 and 2 of the picture.
  static const int rgb[3][3] = {{255, 255, 255}, {0, 0, 160}, {140, 140, 140}};
  Nwfenster_Farben(0, rgb, kBildLastfall);
}

void Init_Lkom_Farben_2() {
  static const int rgb[3][3] = {{0, 128, 0}, {0, 128, 0}, {200, 200, 170}};
  Nwfenster_Farben(1, rgb, kBildGruppe);
}

void Init_Lkom_Farben_3() {
  static const int rgb[3][3] = {{0, 0, 200}, {200, 0, 0}, {200, 0, 0}};
  Nwfenster_Farben(2, rgb, kBildImperfektion);
}

// Only reports; the caller carries on, so an entry that did not fit is left out.
void Lkom_Assert(int condition, const char* text) {
  if (!condition) PrintMessage("Assertion Failed: %s\n", text ? text : "");
}

void Draw_Lkom_Fenster(int window_id, int x1, int y1, int x2, int y2) {
  const Lkom_Fensterliste* list = Lkom_Fenster_Liste(window_id);
  if (!list) return;
  int scroll_y = 0;
  const int slot = Nwfenster_Slot(window_id);
  if (g_nwfenster.bereich[slot]) {
    int sx = 0;
    Inquire_Scrollable_Area_PS(g_nwfenster.bereich[slot], &sx, &scroll_y);
  }
  int vx1, vy1, vx2, vy2, farbe;
  // The viewport and foreground colour are read here and put back at the end, so that the caller's
  // drawing is not disturbed.
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxQFgc(&farbe);
  pxView(x1, y1, x2, y2);
  Pop_RFont(kFensterFont);
  pxFgc(Nearest_RGB_Color(255, 251, 240));
  pxRect(x1, y1, x2, y2);
  if (window_id == kLkomFensterPaarLinks || window_id == kLkomFensterPaarRechts) {
    // k is the grouping's number counted from 1 and picks a 48 pixel wide cell of the bitmap: for
    // k = 3 the columns 96 to 143.
    const int k = g_nwfenster.paar + (window_id == kLkomFensterPaarLinks ? 1 : 2);
    pxDrawPartialTransparentDIB("bigdigit.bmp", 48 * (k - 1), 0, 48 * k - 1, 47, x1 + 40, y1 + 55, x1 + 87, y1 + 102,
                                0, 0, 255, 255, 255);
  }
  int y = y1 - scroll_y;
  for (const Lkom_Glied& item : *list) {
    // Rows only partly in view are drawn too, and the viewport cuts them off. y moves on for
    // skipped rows as well, which keeps it in step with the hit test in Drag_Lkom_Fenster_Item.
    if (y + kLkomZeilenhoehe > y1 && y <= y2) Nwfenster_Draw_Item(item, x1, y);
    y += kLkomZeilenhoehe;
  }
  Push_RFont();
  pxFgc(farbe);
  pxView(vx1, vy1, vx2, vy2);
}

void Draw_Lkom_Fenster_Area(int, int, int, int left, int top, int right, int bottom, void* data) {
  Init_Lkom_Farben_1();
  Init_Lkom_Farben_2();
  Init_Lkom_Farben_3();
  // The data pointer is no address here but carries the window id itself.
  Draw_Lkom_Fenster(static_cast<int>(reinterpret_cast<intptr_t>(data)), left, top, right, bottom);
}

void Draw_Gruppierung_Strip(int, int scroll_x, int, int left, int top, int right, int bottom, void*) {
  pxFgc(GetVUKColor(-1));
  pxRect(left, top, right, bottom);
  // A pair takes 500 units of scrolling and changes 150 before the full step: 349 still gives 0,
  // 350 gives 1, 850 gives 2. The upper limit leaves room for the right window, which shows paar +
  // 1.
  const int paar = std::clamp((scroll_x + 150) / 500, 0, kLkomGruppierungen - 2);
  // Without this test each repaint of the strip would also redraw both pair windows.
  if (paar == g_nwfenster.paar) return;
  g_nwfenster.paar = paar;
  Nwfenster_Redraw(kLkomFensterPaarLinks);
  Nwfenster_Redraw(kLkomFensterPaarRechts);
}

// --- Drag and drop ----------------------------------------------------------------------

void Drag_Lkom_Fenster_Item(int window_id) {
  Lkom_Fensterliste* source = Lkom_Fenster_Liste(window_id);
  int x1, y1, x2, y2, scroll_y;
  if (!source || !Nwfenster_Rect(window_id, &x1, &y1, &x2, &y2, &scroll_y)) return;
  const int mx = M_XPOS, my = M_YPOS;
  if (my < y1 || my > y2) return;
  const int pos = (my - y1 + scroll_y) / kLkomZeilenhoehe;
  if (pos < 0 || pos >= source->size()) return;
  // A copy, because Remove later shifts the entries in the source list.
  const Lkom_Glied item = (*source)[pos];
  // The grip reaches from just left of the picture to a little past the label; a press further
  // right starts no drag.
  if (mx < x1 + 6 || mx > x1 + kTextX + Nwfenster_Label_Breite(item) + 19) return;

  // The item follows the mouse while the button is held.
  const int w = kTextX + Nwfenster_Label_Breite(item) + 4;
  int r[4] = {};
  bool saved = false;
  Pop_RFont(kFensterFont);
  while (M_LEFT) {
    Get_Mouse_Event();
    // The background goes back before a new position is saved, otherwise the next save would
    // contain the dragged picture. It also comes before the release test, so nothing stays on
    // screen after the drop.
    if (saved) Restore_Screen_Rectangle(r[0], r[1], r[2], r[3]);
    saved = false;
    if (!M_LEFT) break;
    r[0] = M_XPOS - kBildX;
    r[1] = M_YPOS - kLkomZeilenhoehe / 2;
    r[2] = r[0] + w;
    r[3] = r[1] + kLkomZeilenhoehe;
    Save_Screen_Rectangle(r[0], r[1], r[2], r[3]);
    saved = true;
    Nwfenster_Draw_Item(item, r[0], r[1]);
    pxFlsh();
  }
  Push_RFont();

  // The target: a window of the same page under the mouse.
  int target_id = 0;
  for (int id : kFensterIds) {
    if (Nwfenster_Rollenseite(id) != Nwfenster_Rollenseite(window_id)) continue;
    int tx1, ty1, tx2, ty2, ts;
    if (Nwfenster_Rect(id, &tx1, &ty1, &tx2, &ty2, &ts) && M_XPOS >= tx1 && M_XPOS <= tx2 && M_YPOS >= ty1 &&
        M_YPOS <= ty2)
      target_id = id;
  }
  if (!target_id || target_id == window_id) return;
  Lkom_Fensterliste* target = Lkom_Fenster_Liste(target_id);
  // Groupings stand only in the role windows.
  if (!target || (item.art == 1 && !Nwfenster_Rollenseite(target_id))) return;
  // Added to the target before it is removed from the source, so a full target leaves the item
  // where it was.
  if (!target->push_back(item)) {
    Lkom_Assert(0, "window full");
    return;
  }
  source->Remove(pos);
  // Only the target needs sorting; removing an entry keeps the order of the others.
  target->Sort();
  Nwfenster_Redraw(window_id);
  Nwfenster_Redraw(target_id);
}
