/*
 * Draws the input blocks for a freely defined steel or concrete law and runs the modal sheet that
 * edits one of them. The blocks bind their fields directly to one process-wide set of values,
 * which the sheet fills from the caller's array and copies back after OK. A press on a compute
 * button only sets a flag; the next build of the concrete block does the computation and clears
 * the flag. The sheet therefore rebuilds its block after every edit.
 */
#include "btnfelka2/kennlinie.h"

#include "btnfelka2/bemopseite_bau.h"
#include "btnfelka2/bemopseiten.h"
#include "material/stbwerte.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

using namespace bemopseite_intern;

namespace {

// Fields and buttons keep pointers into this object after a block is built, so it has to outlive
// the view area's editing. A negative centre_x means the sheet has not been placed yet.
struct Kennlinie_State {
  Kennlinie_Werte werte;
  int32_t ecm_gedrueckt = 0;
  int32_t fctm_gedrueckt = 0;
  int centre_x = -1, centre_y = -1;
  void Reset() { *this = Kennlinie_State{}; }
} g_kennlinie;
// Registered during static initialisation; the reset puts back the values, both press flags and
// the sheet position together.
const int kKennlinieRegistered = Register_State_Reset([] { g_kennlinie.Reset(); });

// The 19 x 19 compute picture (the pages' calculator).
const unsigned char kKlRechnerBits[] = {
    0xff, 0xff, 0xe0, 0x80, 0x00, 0x20, 0xbf, 0xfe, 0xa0, 0xa0, 0x02, 0xa0, 0xbf, 0xfe, 0xa0,
    0x80, 0x00, 0x20, 0xb6, 0xda, 0x20, 0xb6, 0xda, 0x20, 0x80, 0x00, 0x20, 0xb6, 0xda, 0x20,
    0xb6, 0xda, 0x20, 0x80, 0x00, 0x20, 0xb6, 0xda, 0x20, 0xb6, 0xda, 0x20, 0x80, 0x00, 0x20,
    0xb6, 0xfe, 0x20, 0xb6, 0xfe, 0x20, 0x80, 0x00, 0x20, 0xff, 0xff, 0xe0};
const View_Area_Picture kKlRechnerBild = {19, 19, 3, kKlRechnerBits};

// Ids that Edit_Prop_Sheet returns; the event loop of the sheet tells cancel, OK and a click into
// the view area apart by them.
constexpr int kKlAbbrechen = 11, kKlOk = 13, kKlFlaeche = 100;

// One input row of a block: symbol and index, the bound value, its number format, the unit and the
// field label. The tables fill it by position, so the member order must match them.
struct Kl_Zeile {
  const char* b;
  const char* i;
  double* v;
  const char* f;
  const char* e;
  const char* label;
};

Zeichner Kl_Zeichner(int area) {
  const Bemop_Layout_Werte& l = Bemop_Layout();
  Zeichner z;
  z.area = area;
  z.x0 = l.x0;
  z.y0 = l.y0;
  z.w = l.breite;
  z.h = l.hinweis;
  z.f = Farben_Berechnen();
  return z;
}

}  // namespace

// Returns the live values, not a copy: what a caller writes here appears at the next build of a
// block.
Kennlinie_Werte& Kennlinie() {
  (void)kKennlinieRegistered;
  return g_kennlinie.werte;
}

// y is the lower edge. The callers pass their text row plus 4, so the button reaches from 14 above
// that row to 4 below it.
void Add_Bild_Schalter(int area, int x, int y, int state, int32_t* pressed) {
  View_Area_Add_Frame(area, x, y - 18, x + 18, y, WHITE_CI);
  View_Area_Add_Picture(area, x, y - 18, &kKlRechnerBild, BLACK_CI);
  View_Area_Add_Button(area, x, y - 18, x + 18, y, 1, pressed);
  View_Area_Set_Button_State(area, state);
}

void Define_Bewehrungs_Kennlinie(int area, int width, int x, int* y, int editable) {
  Zeichner z = Kl_Zeichner(area);
  Kennlinie_Werte& w = g_kennlinie.werte;
  const int a = CurOb_Application_Number();
  int yy = *y;
  View_Area_Add_Bitmap(area, "tools\\bemop_fyk.bmp", x + z.h, yy - 15, x + width - 5, yy + 125, WHITE_CI);
  if (a == 80) {
    z.Text(x, yy - 6, "Längs-", kTitelFont);
    z.Text(x, yy + 6, "bewehrung", kTitelFont);
    z.Text(x + 90, yy, "    frei", kTextFont, BLUE_CI);
  } else if (a != 58) {
    z.Text(x, yy, "Bewehrungs-Kennlinie frei definiert:");
  }
  // Four rows of 21 plus one more step give the fixed advance of 105: from 25 the rows lie at 46,
  // 67, 88 and 109, and *y ends at 130. A further row needs a larger advance.
  const Kl_Zeile zeilen[] = {{"f", "yk", &w.fyk, "   %5.1f", "MN/m²", "fyk"},
                             {"f", "tk", &w.ftk, "   %5.1f", "MN/m²", "ftk"},
                             {"¥", "su", &w.eps_su, "   %5.2f", "ë", "eps_su"},
                             {"E", "s", &w.es, "%8.1f", "MN/m²", "Es"}};
  for (const Kl_Zeile& r : zeilen) {
    yy += 21;
    z.Symbol(x, yy, r.b, r.i);
    z.Zahl(x + 90, yy, r.v, r.f, Aktiv_Wenn(editable != 0), r.label, Clip_Negative_To_Zero);
    z.Text(x + 168, yy, r.e);
  }
  *y += 105;
}

void Define_Beton_Kennlinie(int area, int width, int x, int* y, int editable) {
  Zeichner z = Kl_Zeichner(area);
  Kennlinie_Werte& w = g_kennlinie.werte;
  const int a = CurOb_Application_Number();
  int yy = *y;
  // The computation comes before the fields are added, so they show the new results. Under
  // application number 80 an Ecm or fctm typed by hand is replaced at the next build; elsewhere
  // only a pressed button replaces it.
  if (a == 80) {
    // The member programs' walls compute both at every build.
    double tangente = 0;
    w.ecm = Calc_Ecm(w.norm, 30, w.fck, w.rohdichte, &tangente);
    w.fctm = Calc_fctm(w.norm, 30, w.fck, w.rohdichte, 0.0);
  } else {
    if (g_kennlinie.ecm_gedrueckt) {
      double tangente = 0;
      w.ecm = Calc_Ecm(w.norm, 30, w.fck, w.rohdichte, &tangente);
    }
    if (g_kennlinie.fctm_gedrueckt) w.fctm = Calc_fctm(w.norm, 30, w.fck, w.rohdichte, 0.0);
  }
  // Cleared after one use; otherwise each later build would overwrite a value the user typed after
  // computing.
  g_kennlinie.ecm_gedrueckt = g_kennlinie.fctm_gedrueckt = 0;
  View_Area_Add_Bitmap(area, "tools\\bemop_fcd.bmp", x + z.h, yy - 15, x + width - 5, yy + 160, WHITE_CI);
  if (a == 80) {
    z.Text(x, yy, "Betongüte", kTitelFont);
    z.Text(x + 90, yy, "    frei", kTextFont, BLUE_CI);
  } else if (a != 58) {
    z.Text(x, yy, "Beton-Kennlinie frei definiert:");
  }
  int32_t* aktiv = Aktiv_Wenn(editable != 0);
  const Kl_Zeile zeilen[] = {{"f", "ck", &w.fck, "   %5.1f", "MN/m²", "fck"},
                             {"¥", "c2", &w.eps_c2, "   %5.3f", "ë", "eps_c2"},
                             {"¥", "c2u", &w.eps_c2u, "   %5.3f", "ë", "eps_c2u"},
                             {"n", "c", &w.n, "   %5.2f", "", "nc"}};
  int k = 0;
  for (const Kl_Zeile& r : zeilen) {
    yy += 21;
    z.Symbol(x, yy, r.b, r.i);
    // The first three rows, fck and the two strains, are held as magnitudes, so the minus sign is
    // drawn as text in front of the field. The exponent n gets none.
    if (k++ < 3) z.Text(x + 72, yy, "-");
    z.Zahl(x + 90, yy, r.v, r.f, aktiv, r.label, Clip_Negative_To_Zero);
    if (*r.e) z.Text(x + 168, yy, r.e);
  }
  yy += 21;
  z.Text(x, yy, "Rohdichte");
  z.Zahl(x + 90, yy, &w.rohdichte, "    %4.0f", Inaktiv(), "Rohdichte");
  z.Text(x + 168, yy, "kg/m·");
  yy += 21;
  z.Symbol(x, yy, "E", "cm", 7);
  z.Zahl(x + 90, yy, &w.ecm, "%8.1f", aktiv, "Ecm", Clip_Negative_To_Zero);
  z.Text(x + 168, yy, "MN/m²");
  // No button under application number 80, where both values are computed at every build anyway.
  if (editable && a != 80) {
    Add_Bild_Schalter(area, x + 230, yy + 4, 18, &g_kennlinie.ecm_gedrueckt);
    View_Area_Set_Label(area, "Ecm berechnen");
    z.Text(x + 255, yy, "berechnen");
  }
  // The fctm row depends on the code level, so the block's height varies: starting from 25, *y
  // ends at 193 with the row and at 172 without it.
  if (Get_Bemop_Normstufe() >= 2) {
    yy += 21;
    z.Symbol(x, yy, "f", "ctm", 5);
    z.Zahl(x + 90, yy, &w.fctm, "%8.2f", aktiv, "fctm", Clip_Negative_To_Zero);
    z.Text(x + 168, yy, "MN/m²");
    if (editable && a != 80) {
      Add_Bild_Schalter(area, x + 230, yy + 4, 18, &g_kennlinie.fctm_gedrueckt);
      View_Area_Set_Label(area, "fctm berechnen");
      z.Text(x + 255, yy, "berechnen");
    }
  }
  *y = yy + 21;
}

void Add_Kennlinie_Block(int kind, int area, int width, int x, int* y, int editable) {
  if (kind == 0)
    Define_Bewehrungs_Kennlinie(area, width, x, y, editable);
  else
    Define_Beton_Kennlinie(area, width, x, y, editable);
}

// Edits run in the shared values, so a cancel leaves the caller's array untouched but not the
// values behind Kennlinie(). A null array returns 0 before anything is opened.
int Edit_Kennlinie_Sheet(int kind, int code, double* values) {
  if (!values) return 0;
  const bool stahl = kind == 0;
  const int w = 490, h = stahl ? 240 : 270;
  if (g_kennlinie.centre_x < 0) {
    g_kennlinie.centre_x = NPIXEL_X / 2;
    g_kennlinie.centre_y = NPIXEL_Y / 2;
  }
  int x1 = g_kennlinie.centre_x - w / 2, y1 = g_kennlinie.centre_y - h / 2, x2 = x1 + w, y2 = y1 + h;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Kennlinie_Werte& kw = g_kennlinie.werte;
  if (stahl) {
    kw.fyk = values[0];
    kw.ftk = values[1];
    kw.eps_su = values[2];
    kw.es = values[3];
  } else {
    kw.fck = values[0];
    // The caller's strains are negative, the block's are magnitudes: -2.0 comes in as 2.0 and goes
    // back as -2.0 after OK. Both places must change together.
    kw.eps_c2 = -values[1];
    kw.eps_c2u = -values[2];
    kw.n = values[3];
    kw.ecm = values[4];
    kw.fctm = values[5];
    kw.rohdichte = values[6];
    kw.norm = code;
  }
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1,
                    stahl ? "frei definiert: zugfestes Material (Betonstahl)"
                          : "frei definiert: nicht zugfestes Material (Beton)",
                    20, 1);
  const int abbrechen = Add_Single_Button_to_PS(x1 + 12, y2 - 34, kKlAbbrechen, 1, 0, "abbrechen", 0);
  Add_Single_Button_to_PS(x2 - 72, y2 - 34, kKlOk, 1, 0, "OK", 0);
  // The escape area covers the same rectangle as the view area, so a click there ends
  // Edit_Prop_Sheet with kKlFlaeche and the loop passes control to View_Area_Edit.
  Add_Escape_Area_to_PS(x1 + 8, y1 + 30, x2 - 8, y2 - 44, 1, kKlFlaeche);
  const int area = Add_Scrollable_View_Area(x1 + 8, y1 + 30, x2 - 8, y2 - 44, 0, 1);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(abbrechen);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  int ergebnis = 0;
  for (;;) {
    // Each pass builds the block anew from y = 25, which is what carries out a computation
    // requested by a button in the previous pass.
    View_Area_Clear(area);
    int y = 25;
    Add_Kennlinie_Block(kind, area, w - 30, 12, &y, 1);
    View_Area_Refresh(area);
    const int id = Edit_Prop_Sheet();
    if (id == kKlFlaeche) {
      View_Area_Edit(area);
      continue;
    }
    // Id 0 counts as cancel; an id not handled here just leads to another build.
    if (id == kKlAbbrechen || id == kKlOk || id == 0) {
      ergebnis = id == kKlOk ? 1 : 0;
      break;
    }
  }
  int dx = 0, dy = 0;
  // The displacement is read while the sheet still exists. Added to the centre, it makes the next
  // sheet open where this one was left: frame 395 to 885 moved by 40 gives 680.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_kennlinie.centre_x = (x1 + x2) / 2 + dx;
  g_kennlinie.centre_y = (y1 + y2) / 2 + dy;
  View_Area_Delete(area);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(0);
  Undefine_Prop_Sheet();
  if (ergebnis == 1) {
    if (stahl) {
      values[0] = kw.fyk;
      values[1] = kw.ftk;
      values[2] = kw.eps_su;
      values[3] = kw.es;
    } else {
      // The density is shown only; it stays the caller's.
      values[0] = kw.fck;
      values[1] = -kw.eps_c2;
      values[2] = -kw.eps_c2u;
      values[3] = kw.n;
      values[4] = kw.ecm;
      values[5] = kw.fctm;
    }
  }
  return ergebnis;
}
