/*
 * Draws the selection list and handles its clicks in one pass: Draw_Auswahl places each entry,
 * toggles it if the click rectangle hits it, and paints the new state, so the picture and the hit
 * areas share one layout. Rubber_Auswahl supplies the rectangle, while Redraw_Auswahl and the
 * sheet's callback pass -1 four times for plain drawing. The marks themselves live in the
 * management's tables; the module state holds modes, colours, column width and scroll position.
 * The column width must be set by Auswahl_Spaltenbreite before the callback draws, and the
 * callback records the scroll position that later redraws use.
 */
#include "nachweise/nwauswahl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/screen.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr int kAuswahlFont = 4096;

// The two symbols: a filled (unfavourable) and an open (favourable)
// triangle (255 transparent).
constexpr unsigned char kAuswahlUng[9 * 9] = {
    255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0,
    0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255,
    255, 255, 255};
constexpr unsigned char kAuswahlGue[9 * 9] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 1, 1, 1, 1, 1, 0, 255, 255, 0, 1, 1, 1, 1, 1, 0, 255, 255, 255, 0,
    1, 1, 1, 0, 255, 255, 255, 255, 0, 1, 1, 1, 0, 255, 255, 255, 255, 255, 0, 1, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 255,
    255, 255, 255};

Xnchw_Auswahl_Bereich g_nwauswahl;
// The reset also clears farben_da, so the next drawing looks the colours up again.
const int kNwauswahlRegistered = Register_State_Reset([] { g_nwauswahl = Xnchw_Auswahl_Bereich{}; });

// Looks the colours up once and then returns early; every drawing path calls it before using them.
void Nwauswahl_Farben() {
  Xnchw_Auswahl_Bereich& s = g_nwauswahl;
  if (s.farben_da) return;
  Auswahl_Grundfarben(&s.hintergrund, &s.ausgewaehlt, &s.grau, s.palette);
  s.legende = Nearest_RGB_Color(90, 130, 170);
  s.farben_da = 1;
}

// Measures in the current font and returns the right edge, so the list font has to be selected
// first.
int Nwauswahl_Breite(const char* text) {
  int x1, y1, x2, y2;
  pxQTxX(text, -1, &x1, &y1, &x2, &y2);
  return x2;
}

// True if the rectangle overlaps the box and label, from ex - 18 to ex + w + 1 and from ey - 10 to
// ey. With ex 30, ey 21 and w 50 that is x 12 to 81 and y 11 to 21. A plain click is a rectangle
// of one point.
bool Nwauswahl_Treffer(int ex, int ey, int w, int left, int top, int right, int bottom) {
  return bottom >= ey - 10 && ey >= top && right >= ex - 18 && ex + w + 1 >= left;
}

struct Nwauswahl_Bilder {
  TreeViewImage an, aus, ung, gue;
};

// The images use the palette of the module state, which Draw_Auswahl has filled before it calls
// this.
Nwauswahl_Bilder Nwauswahl_Bilder_Machen() {
  Nwauswahl_Bilder b{{9, 9, kAuswahlKastenAn, g_nwauswahl.palette},
                     {9, 9, kAuswahlKastenAus, g_nwauswahl.palette},
                     {9, 9, kAuswahlUng, g_nwauswahl.palette},
                     {9, 9, kAuswahlGue, g_nwauswahl.palette}};
  return b;
}

// One action or imperfection entry (no symbol).
void Nwauswahl_Eintrag(int ex, int ey, const char* text, int* auswahl, bool klick, int l, int t, int r, int b,
                       const Nwauswahl_Bilder& bilder) {
  const Xnchw_Auswahl_Bereich& s = g_nwauswahl;
  const int w = Nwauswahl_Breite(text);
  // The toggle comes before the painting, so the same pass already shows the new state.
  if (klick && Nwauswahl_Treffer(ex, ey, w, l, t, r, b)) *auswahl = !*auswahl;
  pxFgc(*auswahl ? s.ausgewaehlt : s.hintergrund);
  // Painted in both states, because the background colour has to wipe the highlight of an entry
  // that was just deselected.
  pxRect(ex - 19, ey - 11, ex + w + 7, ey + 3);
  Draw_TreeViewImage(*auswahl ? &bilder.an : &bilder.aus, ex - 12, ey - 4, BLACK_CI);
  pxFgc(*auswahl ? BLACK_CI : s.grau);
  pxText(ex, ey, text, -1);
}

void Nwauswahl_Legende(int x, int y, const Nwauswahl_Bilder& bilder) {
  pxFgc(g_nwauswahl.legende);
  pxLine(x - 20, y - 8, x - 20, y + 110);
  pxLine(x - 18, y - 8, x - 18, y + 110);
  Draw_TreeViewImage(&bilder.ung, x, y + 40, BLACK_CI);
  Draw_TreeViewImage(&bilder.gue, x, y + 54, BLACK_CI);
  pxFgc(BLACK_CI);
  const char* zeilen[] = {"Das Symbol hinter den", "Eigengewichtslastfällen", "bedeutet:", "ungünstig wirkend",
                          "günstig wirkend", "Sie können den aktuellen", "Zustand des Symbols durch",
                          "Anklicken verändern."};
  // Offsets of the eight lines. The fourth and fifth, at 48 and 62, are indented by 16 to stand
  // beside the two triangles.
  const int dy[] = {0, 14, 28, 48, 62, 82, 96, 110};
  for (int i = 0; i < 8; ++i) pxText(i == 3 || i == 4 ? x + 16 : x, y + dy[i], zeilen[i], -1);
}

void Nwauswahl_Setzen(int art) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  const Xnchw_Auswahl_Bereich& s = g_nwauswahl;
  // 1 selects, 0 deselects and any other value inverts.
  auto set = [art](int& a) { a = art == 1 ? 1 : art == 0 ? 0 : !a; };
  if (s.liste_modus == 0) {
    for (int i = 0; i < t.n_einwirkungen; ++i) set(t.einwirkungen[i].auswahl);
  } else {
    for (int i = 0; i < t.n_lastfaelle; ++i) set(t.lastfaelle[i].auswahl);
    for (int i = 0; i < t.n_imperfektionen; ++i) set(t.imperfektionen[i].auswahl);
  }
  // Uses the screen rectangle kept in the state, since the menu commands get no arguments.
  Redraw_Auswahl(s.bx1, s.by1, s.bx2, s.by2);
}

char g_nwauswahl_alle[] = "alle auswählen", g_nwauswahl_keine[] = "alle abwählen",
     g_nwauswahl_invert[] = "invertieren", g_nwauswahl_leer[] = " ";
MEN_TEXT_t g_nwauswahl_eintraege[3] = {
    {g_nwauswahl_alle, 1, nullptr, g_nwauswahl_leer, 0, Auswahl_Alle},
    {g_nwauswahl_keine, 1, nullptr, g_nwauswahl_leer, 0, Auswahl_Keine},
    {g_nwauswahl_invert, 1, nullptr, g_nwauswahl_leer, 0, Auswahl_Invertieren},
};
MEN_HEAD_t g_nwauswahl_menue{3, 14, 0, 0, 0, g_nwauswahl_eintraege};

}  // namespace

Xnchw_Auswahl_Bereich& Xnchw_Auswahl() {
  (void)kNwauswahlRegistered;
  return g_nwauswahl;
}

// With a widest load case of 100 the collective dialogs get 140, other load case lists 130. The
// extra 10 make room for the triangle: an entry's background then ends at ex + w + 20, one pixel
// before that of the next column.
int Auswahl_Spaltenbreite() {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  Xnchw_Auswahl_Bereich& s = g_nwauswahl;
  if (s.dialog_modus > 0)
    s.spaltenbreite = t.breite_lastfall + 40;
  else
    s.spaltenbreite = (s.liste_modus == 0 ? t.breite_einwirkung : t.breite_lastfall) + 30;
  return s.spaltenbreite;
}

void Draw_Auswahl(int x, int y, int left, int top, int right, int bottom) {
  Nwauswahl_Farben();
  Xnchw_Auswahl_Bereich& s = g_nwauswahl;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  const Nwauswahl_Bilder bilder = Nwauswahl_Bilder_Machen();
  // Four times -1 means drawing without a click.
  const bool klick = !(left == -1 && top == -1 && right == -1 && bottom == -1);
  // At least one row, because the layout divides by this number.
  const int zeilen = std::max(1, s.zeilen_je_spalte);
  Pop_RFont(kAuswahlFont);
  int k = 0;  // entries placed
  // Fills column by column. With 14 rows and a column width of 130, index 16 lies in the second
  // column, third row: x + 160, y + 53.
  auto platz = [&](int i, int* ex, int* ey) {
    *ex = x + 30 + (i / zeilen) * s.spaltenbreite;
    *ey = y + 21 + (i % zeilen) * 16;
  };
  bool symbol = false;
  if (s.liste_modus == 0) {
    for (int i = 0; i < t.n_einwirkungen; ++i) {
      Xnchw_Tab_Einwirkung& a = t.einwirkungen[i];
      // A skipped action takes no place, since k advances for drawn entries alone, and the list
      // stays without gaps.
      if (s.nur_fuehrend && (a.art < 2 || a.art > 4)) continue;
      int ex, ey;
      platz(k++, &ex, &ey);
      Nwauswahl_Eintrag(ex, ey, a.text, &a.auswahl, klick, left, top, right, bottom, bilder);
    }
  } else {
    const bool mit_symbol = s.dialog_modus > 0 && s.dialog_regel != 3 && s.dialog_regel != 4;
    for (int i = 0; i < t.n_lastfaelle; ++i) {
      Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
      int ex, ey;
      platz(k++, &ex, &ey);
      const int w = Nwauswahl_Breite(lf.text);
      // Load cases of an action of kind 1 are the ones that carry a triangle; one without an
      // action gets none.
      const bool staendig = mit_symbol && lf.einwirkung && lf.einwirkung->art == 1;
      if (klick) {
        // The label comes first, so a rubber band over both label and triangle toggles the
        // selection and leaves the triangle alone. The triangle reacts when the left edge lies
        // from ex + w + 5 to ex + w + 16.
        if (Nwauswahl_Treffer(ex, ey, w, left, top, right, bottom))
          lf.auswahl = !lf.auswahl;
        else if (staendig && left > ex + w + 4 && left <= ex + w + 16 && bottom >= ey - 10 && ey >= top)
          lf.unguenstig = !lf.unguenstig;
      }
      pxFgc(lf.auswahl ? s.ausgewaehlt : s.hintergrund);
      // The wider margin of 20 covers the triangle's place, so an old triangle vanishes when the
      // entry is deselected.
      pxRect(ex - 19, ey - 11, ex + w + (staendig || !lf.auswahl ? 20 : 7), ey + 3);
      Draw_TreeViewImage(lf.auswahl ? &bilder.an : &bilder.aus, ex - 12, ey - 4, BLACK_CI);
      if (lf.auswahl && staendig) {
        Draw_TreeViewImage(lf.unguenstig == 1 ? &bilder.ung : &bilder.gue, ex + w + 11, ey - 4, BLACK_CI);
        // Remembers that at least one triangle was drawn; without one the legend is left out.
        symbol = true;
      }
      pxFgc(lf.auswahl ? BLACK_CI : s.grau);
      pxText(ex, ey, lf.text, -1);
    }
    if (s.dialog_modus == 2 && t.n_imperfektionen > 0) {
      // Rows used in the last column, where a full column counts as full and not as 0.
      const int belegt = k % zeilen == 0 && k > 0 ? zeilen : k % zeilen;
      // Up to 10 used rows leave room below: two places are skipped and the heading stands in the
      // second. Otherwise the imperfections start a new column. With 14 rows, k = 24 becomes 26
      // and k = 25 becomes 28.
      if (belegt <= 10 && k > 0)
        k += 2;
      else
        k = (k + zeilen - 1) / zeilen * zeilen;
      int hx, hy;
      platz(k, &hx, &hy);
      pxFgc(BLACK_CI);
      pxText(hx, hy - 16, "Imperfektionen:", -1);
      // The same text one pixel to the right makes the heading look bold.
      pxText(hx + 1, hy - 16, "Imperfektionen:", -1);
      for (int i = 0; i < t.n_imperfektionen; ++i) {
        int ex, ey;
        platz(k++, &ex, &ey);
        Nwauswahl_Eintrag(ex, ey, t.imperfektionen[i].text, &t.imperfektionen[i].auswahl, klick, left, top, right,
                          bottom, bilder);
      }
    }
  }
  if (symbol) {
    // The legend needs 10 free rows. With 14 rows, 4 used ones let it follow in the same column,
    // while 5 send it to the top of the next.
    const int frei = zeilen - (k % zeilen == 0 && k > 0 ? zeilen : k % zeilen);
    int lx, ly;
    if (frei < 10) {
      platz((k + zeilen - 1) / zeilen * zeilen, &lx, &ly);
    } else {
      platz(k, &lx, &ly);
      ly += 8;
    }
    Nwauswahl_Legende(lx, ly, bilder);
  }
  Push_RFont();
}

void Draw_Auswahl_Callback(int, int scroll_x, int scroll_y, int left, int top, int right, int bottom, void*) {
  Nwauswahl_Farben();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(left, top, right, bottom);
  pxFgc(g_nwauswahl.hintergrund);
  pxRect(left, top, right, bottom);
  // The scroll offset moves the origin, and the view set above clips what falls outside the area.
  Draw_Auswahl(left - scroll_x, top - scroll_y, -1, -1, -1, -1);
  pxView(v1, v2, v3, v4);
  g_nwauswahl.scroll_x = scroll_x;
  g_nwauswahl.scroll_y = scroll_y;
}

namespace {

// Like the callback, but with the recorded scroll position and a click rectangle. The previous
// view is put back afterwards so that later drawing is not clipped to this area.
void Nwauswahl_Neu(int left, int top, int right, int bottom, int kl, int kt, int kr, int kb) {
  Nwauswahl_Farben();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(left, top, right, bottom);
  pxFgc(g_nwauswahl.hintergrund);
  pxRect(left, top, right, bottom);
  Draw_Auswahl(left - g_nwauswahl.scroll_x, top - g_nwauswahl.scroll_y, kl, kt, kr, kb);
  pxView(v1, v2, v3, v4);
  pxFlsh();
}

}  // namespace

void Redraw_Auswahl(int left, int top, int right, int bottom) {
  Auswahl_Spaltenbreite();
  Nwauswahl_Neu(left, top, right, bottom, -1, -1, -1, -1);
}

// Waits until the button is released or the mouse has moved more than 8 pixels sideways or 9 up or
// down, which starts the rubber band. Without such a move both corners stay at the starting point,
// and it counts as a click.
void Rubber_Auswahl(int left, int top, int right, int bottom) {
  const int x0 = M_XPOS, y0 = M_YPOS;
  int x1 = x0, y1 = y0;
  while (M_LEFT) {
    Get_Mouse_Event();
    if (!M_LEFT) break;
    if (std::abs(M_XPOS - x0) > 8 || std::abs(M_YPOS - y0) > 9) {
      // Keeps the mouse inside the area while the band is drawn; the call after the drag ends the
      // restriction.
      Pop_Mouse_Move_Restriction(left, top, right, bottom);
      Drag_Rubber_Rectangle(x0, y0, &x1, &y1);
      Push_Mouse_Move_Restriction();
      break;
    }
  }
  // A band may be drawn up or to the left, so the corners are put in order for the hit test.
  Nwauswahl_Neu(left, top, right, bottom, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

void Auswahl_Alle() { Nwauswahl_Setzen(1); }
void Auswahl_Keine() { Nwauswahl_Setzen(0); }
void Auswahl_Invertieren() { Nwauswahl_Setzen(2); }

MEN_HEAD_t* Auswahl_Menue() { return &g_nwauswahl_menue; }

void Meldung_Nicht_Erlaubt(const Xnchw_Nachweistyp* typ) {
  std::string name = typ ? typ->bezeichnung : "";
  const size_t a = name.find_first_not_of(' ');
  // Cuts the padding blanks on both sides: for two blanks, five letters and two blanks, a is 2 and
  // the length 6 - 2 + 1 = 5. A blank name or a null definition gives an empty line.
  name = a == std::string::npos ? "" : name.substr(a, name.find_last_not_of(' ') - a + 1);
  Init_Message();
  Fill_Message("Rot dargestellte Listenelemente");
  Fill_Message("sind im aktuellen Nachweis");
  // Passed as an argument and not as the format, so a percent sign in the name stays text.
  Fill_Message("%s", name.c_str());
  Fill_Message("nicht erlaubt!");
  Draw_Message();
}

const unsigned char kAuswahlKastenAn[9 * 9] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 0, 0, 1, 1, 1, 1, 1, 2, 1, 0, 0, 2, 1, 1, 1, 2, 1, 1, 0, 0, 1, 2,
    1, 2, 1, 1, 1, 0, 0, 1, 1, 2, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0};
const unsigned char kAuswahlKastenAus[9 * 9] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1,
    1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0};

void Auswahl_Grundfarben(int* hintergrund, int* ausgewaehlt, int* grau, int palette[3]) {
  *hintergrund = Nearest_RGB_Color(255, 251, 240);
  *ausgewaehlt = Nearest_RGB_Color(160, 224, 128);
  *grau = Nearest_RGB_Color(144, 144, 144);
  // The order must fit the indexes in the image tables: 0 black, 1 white, 2 green.
  palette[0] = BLACK_CI;
  palette[1] = WHITE_CI;
  palette[2] = Nearest_RGB_Color(0, 128, 0);
}
