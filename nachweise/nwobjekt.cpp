/*
 * Keeps a table of selectable objects for each kind and lets the user mark them on a sheet with
 * check boxes in columns. Init_Objekte sizes a table and Add_Objekt fills it. The marks in the
 * table are the working state: a selection list is turned into marks, the sheet changes them, and
 * a new list is collected from them. Such a list is an int array whose first element is the count,
 * followed by the object numbers; an empty selection is a null pointer. Clicks and scrolling share
 * one drawing routine, which toggles entries only when given a real rectangle.
 */
#include "nachweise/nwobjekt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "itools/screen.h"
#include "nachweise/nwauswahl.h"
#include "nachweise/nwmodel.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr int kObjZeilen = 20;  // entries per column
constexpr int kObjFont = 4096;
constexpr int kObjBreite = 606, kObjHoehe = 429;
constexpr int kObjOk = 1, kObjAbbruch = 2, kObjAlle = 3, kObjKeine = 4, kObjInvert = 5, kObjKlick = 6;

// State shared by the sheet and its drawing callbacks, which get the kind and the column width
// from here.
struct Objekt_State {
  int cx = -1, cy = -1;  // the sheet's centre
  int kind = 0;          // the kind shown
  // Distance between columns: the widest text of the kind plus 30 pixels.
  int spaltenbreite = 0;
  int scroll_x = 0;
  // Handle of the scrollable area, 0 while no sheet is open.
  int area = 0;
  // Set once the colours have been fetched; a reset clears it, so they are fetched again.
  int farben_da = 0;
  int hintergrund = 0, ausgewaehlt = 0, grau = 0;
  int palette[3] = {};
  void Reset() { *this = Objekt_State{}; }
};
Objekt_State g_nwobjekt;
const int kNwobjektRegistered = Register_State_Reset([] { g_nwobjekt.Reset(); });

void Nwobjekt_Farben() {
  Objekt_State& s = g_nwobjekt;
  if (s.farben_da) return;
  Auswahl_Grundfarben(&s.hintergrund, &s.ausgewaehlt, &s.grau, s.palette);
  s.farben_da = 1;
}

int Nwobjekt_Text_Breite(const char* text) {
  Pop_RFont(kObjFont);
  int x1, y1, x2, y2;
  pxQTxX(text, -1, &x1, &y1, &x2, &y2);
  Push_RFont();
  return x2;
}

// Checks the range before touching the table. The loops below test it first in their condition, so
// a bad kind or a missing table simply gives no iterations.
bool Nwobjekt_Tabelle(int kind) { return kind >= 0 && kind <= 8 && Xnchw().objekte[kind]; }

// Collects the marked numbers in table order. Objects 4, 7 and 9 with 4 and 9 marked give {2, 4,
// 9}. The caller owns the array and frees it with delete[]. Null means nothing is marked, or that
// the allocation failed.
int* Nwobjekt_Liste_Der_Markierten(int kind) {
  const Xnchw_Modul& m = Xnchw();
  std::vector<int> kept;
  for (int i = 0; Nwobjekt_Tabelle(kind) && i < m.objekt_anzahl[kind]; ++i)
    if (m.objekte[kind][i].auswahl) kept.push_back(m.objekte[kind][i].nummer);
  if (kept.empty()) return nullptr;
  auto* out = new (std::nothrow) int[kept.size() + 1];
  if (!out) return nullptr;
  out[0] = static_cast<int>(kept.size());
  std::copy(kept.begin(), kept.end(), out + 1);
  return out;
}

// Sets the marks to exactly the given list; older marks are lost. A null list clears them all, and
// numbers unknown to the table have no effect.
void Nwobjekt_Markiere(int kind, const int* liste) {
  Xnchw_Modul& m = Xnchw();
  for (int i = 0; Nwobjekt_Tabelle(kind) && i < m.objekt_anzahl[kind]; ++i) {
    Xnchw_Objekt& o = m.objekte[kind][i];
    o.auswahl = 0;
    for (int k = 1; liste && k <= liste[0]; ++k)
      if (liste[k] == o.nummer) o.auswahl = 1;
  }
}

// Redraws the area, toggling the entries the rectangle hits.
void Nwobjekt_Redraw(int left, int top, int right, int bottom) {
  PS_Control_Info info;
  if (!PS_Control(g_nwobjekt.area, &info)) return;
  int sx = 0, sy = 0;
  Inquire_Scrollable_Area_PS(g_nwobjekt.area, &sx, &sy);
  int v1, v2, v3, v4;
  // The view is saved and put back at the end, since drawing is clipped to the area in between.
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(info.x1, info.y1, info.x2, info.y2);
  pxFgc(g_nwobjekt.hintergrund);
  pxRect(info.x1, info.y1, info.x2, info.y2);
  // The content starts sx pixels left of the area when it is scrolled, so drawing and hit testing
  // use the same shifted origin.
  Draw_Objekte(info.x1 - sx, info.y1, left, top, right, bottom);
  pxView(v1, v2, v3, v4);
  pxFlsh();
}

// A click or a rubber band in the area.
void Nwobjekt_Klick() {
  PS_Control_Info info;
  if (!PS_Control(g_nwobjekt.area, &info)) return;
  const int x0 = M_XPOS, y0 = M_YPOS;
  int x1 = x0, y1 = y0;
  // Follows the mouse until the button is released. Up to 8 pixels sideways and 9 up or down still
  // count as a click; a larger move starts the rubber band.
  while (M_LEFT) {
    Get_Mouse_Event();
    if (!M_LEFT) break;
    if (std::abs(M_XPOS - x0) > 8 || std::abs(M_YPOS - y0) > 9) {
      Pop_Mouse_Move_Restriction(info.x1, info.y1, info.x2, info.y2);
      Drag_Rubber_Rectangle(x0, y0, &x1, &y1);
      Push_Mouse_Move_Restriction();
      break;
    }
  }
  // A plain click passes a rectangle of a single point. The corners are ordered because a band can
  // be drawn towards the upper left.
  Nwobjekt_Redraw(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

// Replaces the table of a kind with an empty one for up to n objects. If n is not positive or the
// allocation fails, the capacity is 0 and nothing can be added.
void Init_Objekte(int kind, int n) {
  (void)kNwobjektRegistered;
  if (kind < 0 || kind > 8) return;
  Xnchw_Modul& m = Xnchw();
  delete[] m.objekte[kind];
  m.objekte[kind] = n > 0 ? new (std::nothrow) Xnchw_Objekt[n]() : nullptr;
  m.objekt_kapazitaet[kind] = m.objekte[kind] ? n : 0;
  m.objekt_anzahl[kind] = 0;
  m.objekt_breite[kind] = 0;
}

// Appends an object, unmarked. Once the capacity from Init_Objekte is used up, further objects are
// silently ignored.
void Add_Objekt(int kind, int nummer, const char* name) {
  Xnchw_Modul& m = Xnchw();
  if (kind < 0 || kind > 9 || !m.objekte[kind] || m.objekt_anzahl[kind] >= m.objekt_kapazitaet[kind]) return;
  const char* a = name ? name : "";
  while (*a == ' ') ++a;
  int n = static_cast<int>(std::strlen(a));
  while (n > 0 && a[n - 1] == ' ') --n;
  Xnchw_Objekt& o = m.objekte[kind][m.objekt_anzahl[kind]++];
  o.nummer = nummer;
  o.auswahl = 0;
  // The precision n drops the trailing blanks without changing the caller's text: number 12 with "
  // Pfahl  " becomes "12: Pfahl".
  std::snprintf(o.text, sizeof o.text, "%d: %.*s", nummer, n, a);
  // Remembers the widest text, from which the sheet derives its column width.
  m.objekt_breite[kind] = std::max(m.objekt_breite[kind], Nwobjekt_Text_Breite(o.text));
}

int Is_Objekt_Vorhanden(int nummer, int kind) {
  const Xnchw_Modul& m = Xnchw();
  for (int i = 0; Nwobjekt_Tabelle(kind) && i < m.objekt_anzahl[kind]; ++i)
    if (m.objekte[kind][i].nummer == nummer) return 1;
  return 0;
}

// Reduces a list to the numbers that exist in the table, by marking and collecting again. With
// objects 4, 7 and 9, the list {3, 9, 5, 4} becomes {2, 4, 9}. It takes over liste and frees it,
// so the caller must go on with the result. The table's marks are changed along the way.
int* Pruefe_Objektliste(int* liste, int kind) {
  if (kind >= 0 && kind <= 8) Nwobjekt_Markiere(kind, liste);
  delete[] liste;
  return kind >= 0 && kind <= 8 ? Nwobjekt_Liste_Der_Markierten(kind) : nullptr;
}

void Draw_Objekte(int x, int y, int left, int top, int right, int bottom) {
  Objekt_State& s = g_nwobjekt;
  Xnchw_Modul& m = Xnchw();
  if (!Nwobjekt_Tabelle(s.kind)) return;
  Nwobjekt_Farben();
  // Shared templates without a palette; the copies below receive the one from the state.
  static const TreeViewImage an{9, 9, kAuswahlKastenAn, nullptr}, aus{9, 9, kAuswahlKastenAus, nullptr};
  TreeViewImage bild_an = an, bild_aus = aus;
  bild_an.palette = s.palette;
  bild_aus.palette = s.palette;
  // Four times -1 means drawing only; other rectangles toggle what they touch.
  const bool klick = !(left == -1 && top == -1 && right == -1 && bottom == -1);
  Pop_RFont(kObjFont);
  for (int i = 0; i < m.objekt_anzahl[s.kind]; ++i) {
    Xnchw_Objekt& o = m.objekte[s.kind][i];
    // Entries fill a column from top to bottom before the next one starts. Entry 23 lands in
    // column 1, row 3, with its baseline at y + 21 + 48.
    const int ex = x + 30 + (i / kObjZeilen) * s.spaltenbreite;
    const int ey = y + 21 + (i % kObjZeilen) * 16;
    const int w = Nwobjekt_Text_Breite(o.text);
    // An overlap test against the box around check box and text. Touching is enough, and a band
    // across several entries flips each of them once.
    if (klick && bottom >= ey - 10 && ey >= top && right >= ex - 18 && ex + w + 1 >= left) o.auswahl = !o.auswahl;
    // The background is painted for unmarked entries as well, to wipe out an earlier highlight.
    pxFgc(o.auswahl ? s.ausgewaehlt : s.hintergrund);
    pxRect(ex - 19, ey - 11, ex + w + 7, ey + 3);
    Draw_TreeViewImage(o.auswahl ? &bild_an : &bild_aus, ex - 12, ey - 4, BLACK_CI);
    pxFgc(o.auswahl ? BLACK_CI : s.grau);
    pxText(ex, ey, o.text, -1);
  }
  Push_RFont();
}

void Draw_Objekte_Callback(int, int scroll_x, int, int left, int top, int right, int bottom, void*) {
  Nwobjekt_Farben();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(left, top, right, bottom);
  pxFgc(g_nwobjekt.hintergrund);
  pxRect(left, top, right, bottom);
  // Scrolling and repainting pass the "no rectangle" values, so they never change a mark.
  Draw_Objekte(left - scroll_x, top, -1, -1, -1, -1);
  pxView(v1, v2, v3, v4);
  g_nwobjekt.scroll_x = scroll_x;
}

// Runs the selection sheet for one kind. OK frees liste and returns a new list, which is null if
// nothing is marked; leaving the opened sheet any other way returns liste itself. The caller
// should therefore carry on with the returned pointer.
int* Edit_Objekt_Auswahl(int kind, const char* name, int* liste) {
  if (kind < 0 || kind > 9) return nullptr;
  Xnchw_Modul& m = Xnchw();
  const int n = Nwobjekt_Tabelle(kind) ? m.objekt_anzahl[kind] : 0;
  if (n == 0) {
    Init_Message();
    Fill_Message("Es existieren aktuell keine");
    Fill_Message("Nachweisobjekte vom Typ");
    Fill_Message("%s", name ? name : "");
    Draw_Message();
    return nullptr;
  }
  Objekt_State& s = g_nwobjekt;
  s.kind = kind;
  // Rounds up to whole columns: 41 entries give 60 / 20 = 3.
  const int spalten = (n + kObjZeilen - 1) / kObjZeilen;
  s.spaltenbreite = m.objekt_breite[kind] + 30;
  s.scroll_x = 0;
  // Must come before the first drawing, because the callback shows the marks from the table.
  Nwobjekt_Markiere(kind, liste);
  if (s.cx < 0) {
    s.cx = NPIXEL_X / 2;
    s.cy = NPIXEL_Y / 2;
  }
  int x1 = s.cx - kObjBreite / 2, y1 = s.cy - kObjHoehe / 2, x2 = x1 + kObjBreite, y2 = y1 + kObjHoehe;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  s.cx = (x1 + x2) / 2;
  s.cy = (y1 + y2) / 2;
  char titel[80];
  std::snprintf(titel, sizeof titel, "Auswahl der %s", name ? name : "");
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, titel, 14, 1);
  Draw_Funny_Area_to_PS(4, x1 + 9, y1 + 69, x1 + 597, y1 + 401, 0);
  Add_Escape_Area_to_PS(x1 + 11, y1 + 71, x1 + 595, y1 + 399, 1, kObjKlick);
  // Only the width can exceed the area. Twenty rows end at 21 + 19 * 16 + 3 = 328 pixels, exactly
  // the height given here.
  s.area = Add_Scrollable_Area_to_PS(x1 + 11, y1 + 71, x1 + 595, y1 + 399, spalten * s.spaltenbreite + 15,
                                     399 - 71, s.spaltenbreite, 16, Draw_Objekte_Callback, nullptr, 0);
  Add_HSlider_to_Scrollable_Area(s.area, 0, 0, 1, 0);
  Add_Single_Button_to_PS(x1 + 461, y1 + 39, kObjOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 399, y1 + 39, kObjAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 9, y1 + 39, kObjAlle, 1, 0, "alle auswählen", 0);
  Add_Single_Button_to_PS(x1 + 143, y1 + 39, kObjKeine, 1, 0, "alle abwählen", 0);
  Add_Single_Button_to_PS(x1 + 269, y1 + 39, kObjInvert, 1, 0, "invertieren", 0);
  Add_Help_to_PS(x1 + 431, y1 + 39, "XNCHW_OBJSELECT");
  Activate_Prop_Sheet();
  msStCu(x1 + 283, y1 + 47);
  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kObjAlle || id == kObjKeine || id == kObjInvert) {
      for (int i = 0; i < n; ++i) {
        int& a = m.objekte[kind][i].auswahl;
        // The table is changed directly; the redraw after the loop then passes -1 values so that
        // nothing is toggled a second time.
        a = id == kObjAlle ? 1 : id == kObjKeine ? 0 : !a;
      }
      Nwobjekt_Redraw(-1, -1, -1, -1);
    } else if (id == kObjKlick) {
      Nwobjekt_Klick();
    } else if (id == kObjOk || id == kObjAbbruch || id <= 0) {
      break;
    }
  }
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  s.cx += dx;
  s.cy += dy;
  Undefine_Prop_Sheet();
  s.area = 0;
  if (id != kObjOk) return liste;
  delete[] liste;
  return Nwobjekt_Liste_Der_Markierten(kind);
}
