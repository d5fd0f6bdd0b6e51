// The EC 2 page and its twin for DIN 1045-1 / DIN-Fb 102: one builder over
// a table of the set's page variables; the few places where the two codes
// differ ask Bs_Seite::din.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseite_bau.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/kriechrechner.h"
#include "material/stbwerte.h"
#include "nad/normflag.h"
#include "nad/normtitle.h"
#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

using namespace bemopseite_intern;

namespace {

// Lives outside the build because the buttons get pointers to the press flags and are pressed
// after Bs_Seite_Bauen has returned. The build that follows a press finds the flag set, computes
// the value in Bs_Benutzerbeton and clears the flag.
struct Ec2_Seiten_State {
  int32_t ecm_gedrueckt = 0;
  int32_t fctm_gedrueckt = 0;
  // Scroll offsets of the DIN page's area at its last build.
  int32_t din_scroll_x = 0, din_scroll_y = 0;
  void Reset() { *this = Ec2_Seiten_State{}; }
} g_ec2_seiten;
// The initialiser runs at program start and registers the reset; the constant exists for this
// effect. The cast to void in Bs_Seite_Bauen uses it so that it does not count as unused.
const int kEc2SeitenRegistered = Register_State_Reset([] { g_ec2_seiten.Reset(); });

const Guete_Listeneintrag kBsExpoXc[] = {{0, "X0 "}, {0, "XC1"}, {0, "XC2"}, {0, "XC3"}, {0, "XC4"}, {0, "XD1"},
                                       {0, "XD2"}, {0, "XD3"}, {0, "XS1"}, {0, "XS2"}, {0, "XS3"}};
const Guete_Listeneintrag kBsExpoXf[] = {{0, "XF1"}, {0, "XF2"}, {0, "XF3"}, {0, "XF4"}, {0, "XA1"}, {0, "XA2"},
                                       {0, "XA3"}, {0, "???"}, {0, "???"}, {0, "???"}, {0, "---"}};
const Guete_Listeneintrag kBsExpoW[] = {{0, "WO "}, {0, "WF "}, {0, "WA "}, {0, "WS "}, {0, "---"}};
// Position 1 means both member kinds, 2 the first and 3 the second; kBsPlattenListe keeps the same
// order. Bs_Mindest_Hinweis picks the clause by these positions.
const Guete_Listeneintrag kBsTraegerListe[] = {
    {0, "    keine    "}, {0, "Träger/Stütze"}, {0, "    Träger   "}, {0, "    Stütze   "}};
const Guete_Listeneintrag kBsPlattenListe[] = {
    {0, "    keine    "}, {0, "Platte/Wand  "}, {0, "    Platte   "}, {0, "    Wand     "}};
const Guete_Listeneintrag kBsFugenListe[] = {{0, "verzahnt  "}, {0, "rau       "}, {0, "glatt     "}, {0, "sehr glatt"}};
// This list and kBsFeuerF have six rows each, but Bs_Brand passes a count of 5 for the DIN list,
// so F 240 is not offered there.
const Guete_Listeneintrag kBsFeuerR[] = {{0, "R 30 "}, {0, "R 60 "}, {0, "R 90 "}, {0, "R 120"}, {0, "R 180"}, {0, "R 240"}};
const Guete_Listeneintrag kBsFeuerF[] = {{0, "F 30 "}, {0, "F 60 "}, {0, "F 90 "}, {0, "F 120"}, {0, "F 180"}, {0, "F 240"}};
const Guete_Listeneintrag kBsVerbundListe[] = {{0, "   gut  "}, {0, "schlecht"}};
// Position 2 is the free limit in this list and in kBsSchlankDin. Bs_Spannung_Verformung tests for
// 2 to open the input row, so the place must stay the same in both.
const Guete_Listeneintrag kBsSchlankEc2[] = {{0, " Gl. 7.16 "}, {0, "Trennwände"}, {0, "   ┼d     "}};
const Guete_Listeneintrag kBsSchlankDin[] = {{0, "  35  "}, {0, "150/li"}, {0, "  ┼d  "}};
// Bar diameters of the basic shear reinforcement, cm.
const double kBsStabDurchmesser[] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 2.8, 3.2};

// The 19 x 19 picture of the compute buttons: a small calculator.
const unsigned char kBsRechnerBits[] = {
    0xff, 0xff, 0xe0, 0x80, 0x00, 0x20, 0xbf, 0xfe, 0xa0, 0xa0, 0x02, 0xa0, 0xbf, 0xfe, 0xa0,
    0x80, 0x00, 0x20, 0xb6, 0xda, 0x20, 0xb6, 0xda, 0x20, 0x80, 0x00, 0x20, 0xb6, 0xda, 0x20,
    0xb6, 0xda, 0x20, 0x80, 0x00, 0x20, 0xb6, 0xda, 0x20, 0xb6, 0xda, 0x20, 0x80, 0x00, 0x20,
    0xb6, 0xfe, 0x20, 0xb6, 0xfe, 0x20, 0x80, 0x00, 0x20, 0xff, 0xff, 0xe0};
// 19 rows of 3 bytes make up the 57 bytes of the table; 3 bytes are the least that hold 19 points
// of one bit.
const View_Area_Picture kBsRechnerBild = {19, 19, 3, kBsRechnerBits};

// What one build of the page derives and where it stands.
struct Bs_Seite {
  // Area, layout and colours are filled in by Bs_Seite_Bauen before the first block draws.
  Zeichner z;
  Bemop_Seitenwerte& p;
  // Holds null pointers until Bs_Seite_Bauen assigns a set; the blocks use them without a test.
  // They point into p, so a write through s changes the working copy at once.
  Bemop_Satz s;
  bool din = false;
  // Kind of cross-section. 1 and 2 get the flange rows of application 32; 4 and 5 get a single
  // outer diameter and no choice of fire sides.
  int qa = 3;
  // gemeldet is the number as reported, a the one after Seiten_Anwendung. For 114, a is 104, and
  // zwei keeps the difference.
  int gemeldet = 0, a = 0;
  bool zwei = false;  // EC 2-2 or DIN-Fb 102
  int code = 4;       // design code handed to titles and the grade values
  int norm = 4;       // norm of the material functions
  int t = 1;          // list variant
  int stufe = 0;
  // gitter opens the plate strip rules and fuge the joint rows, both from level 2 on. zwang is
  // false for application 242 below level 2 and then hides the restraint rows of Bs_Riss.
  bool gitter = false, fuge = false, b500 = false, zwang = true;
  // Text line of the next row. A block starts drawing at y and leaves it where the next block may
  // start, so the order of the calls is the order on the page.
  int y = 20;
  const Guete_Listeneintrag* beton = nullptr;
  const Guete_Listeneintrag* stahl = nullptr;
  int n_beton = 0, n_stahl = 0;
  // Set by Bs_Beton and Bs_Stahl when they draw their grade rows. Bs_Seite_Bauen reads them to
  // decide on the gap before the next bar.
  bool beton_zeilen = false, stahl_zeilen = false;

  // Takes the working copy by reference and leaves the rest to Bs_Seite_Bauen; an object fresh
  // from here is not yet fit for the blocks.
  Bs_Seite(Bemop_Seitenwerte& werte, bool d) : p(werte), din(d) {}
  bool A(std::initializer_list<int> l) const {
    for (int x : l)
      if (a == x) return true;
    return false;
  }
  int X(int dx) const { return z.x0 + dx; }
};

// y is the lower edge of an 18 px square, and callers pass their text line plus 4. The white
// ground goes first, the picture over it, and the button takes the same square. gedrueckt must
// outlive the build, so it may not point to a local variable.
void Bs_Button(Bs_Seite& g, int x, int y, int32_t* gedrueckt, const char* label) {
  View_Area_Add_Frame(g.z.area, x, y - 18, x + 18, y, WHITE_CI);
  View_Area_Add_Picture(g.z.area, x, y - 18, &kBsRechnerBild, BLACK_CI);
  View_Area_Add_Button(g.z.area, x, y - 18, x + 18, y, 1, gedrueckt);
  View_Area_Set_Button_State(g.z.area, 18);
  View_Area_Set_Label(g.z.area, label);
}

// --- Materials -------------------------------------------------------------------------------

void Bs_Benutzerbeton(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  struct Zeile {
    const char* b;
    const char* i;
    double* v;
    const char* f;
    const char* e;
    const char* label;
  } zeilen[] = {{"f", "ck", s.fck, "   %5.1f", "MN/m²", "fck"},
                {"¥", "c2", s.eps_c2, "   %5.3f", "ë", "eps_c2"},
                {"¥", "c2u", s.eps_c2u, "   %5.3f", "ë", "eps_c2u"},
                {"n", "c", s.n, "   %5.2f", "", "nc"}};
  int k = 0;
  for (const Zeile& r : zeilen) {
    z.Symbol(g.X(0), y, r.b, r.i, r.b[0] == 'n' ? 7 : 6);
    // The first three rows get a minus sign in front of the field. It is drawn text and not part
    // of the stored value.
    if (k++ < 3) z.Text(g.X(72), y, "-");
    z.Zahl(g.X(90), y, r.v, r.f, Aktiv(), r.label);
    if (*r.e) z.Text(g.X(168), y, r.e);
    y += 21;
  }
  // With S as the first row, y is now S + 84 + 21 = S + 105. The picture below then reaches from S
  // - 105 to S + 90.
  y += 21;
  // Ecm and fctm of the free grade, computed at the build after a press.
  double tangente = 0.0;
  // Done before the fields are drawn and once per press. If the flag stayed set, later builds
  // would keep overwriting a value typed in by hand.
  if (g_ec2_seiten.ecm_gedrueckt) {
    *s.ecm = Calc_Ecm(g.norm, 30, *s.fck, *s.rohdichte, &tangente);
    g_ec2_seiten.ecm_gedrueckt = 0;
  }
  if (g_ec2_seiten.fctm_gedrueckt) {
    *s.fctm = Calc_fctm(g.norm, 30, *s.fck, *s.rohdichte, 0.0);
    g_ec2_seiten.fctm_gedrueckt = 0;
  }
  View_Area_Add_Bitmap(z.area, "tools\\bemop_fcd.bmp", g.X(z.h), y - 210, g.X(z.w - 5), y - 15, WHITE_CI);
  z.Hinweisbox(y);
  Bs_Button(g, g.X(z.h), y + 4, &g_ec2_seiten.ecm_gedrueckt, "Ecm berechnen");
  z.Symbol(g.X(z.h + 25), y, "E", "cm", 7);
  z.Text(g.X(z.h + 50), y, "berechnen");
  z.Symbol(g.X(0), y, "E", "cm", 7);
  z.Zahl(g.X(90), y, s.ecm, "%8.1f", Aktiv(), "Ecm");
  z.Text(g.X(168), y, "MN/m²");
  // Below level 2 neither the field nor the button for fctm is drawn.
  if (g.stufe >= 2) {
    y += 23;
    z.Hinweisbox(y);
    Bs_Button(g, g.X(z.h), y + 4, &g_ec2_seiten.fctm_gedrueckt, "fctm berechnen");
    z.Symbol(g.X(z.h + 25), y, "f", "ctm", 5);
    z.Text(g.X(z.h + 55), y, "berechnen");
    z.Symbol(g.X(0), y, "f", "ctm", 5);
    z.Zahl(g.X(90), y, s.fctm, "%8.2f", Aktiv(), "fctm");
    z.Text(g.X(168), y, "MN/m²");
  }
  y += 21;
}

// Concrete grade, density and, for DIN, alpha. It may correct the stored values, and Bs_Kriechen
// and the stress check derive their strengths from what is settled here, so it has to run before
// them.
void Bs_Beton(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  // Without material data the switch is set to 0, so that a 1 left in the working copy cannot
  // close the list below.
  if (g.p.materialdaten_vorhanden) {
    z.Check(g.X(20), y, "Betongüte entspr. Materialdaten", s.betonguete_materialdaten);
    y += 21;
  } else {
    *s.betonguete_materialdaten = 0;
  }
  // Applications 58, 32 and 94 stop after the material data switch; their grade and density stay
  // untouched here.
  g.beton_zeilen = !g.A({58, 32, 94});
  if (!g.beton_zeilen) return;
  const bool mat = *s.betonguete_materialdaten != 0;
  // Copied at each build while the switch is on, so the grade follows the material data and its
  // list is drawn inactive.
  if (mat) *s.betonguete = g.p.materialdaten_betonguete;
  z.Text(g.X(0), y, "Betongüte", kTitelFont);
  z.Liste(g.X(90), y, g.beton, 10, g.n_beton, s.betonguete, Aktiv_Wenn(!mat && g.a != 80), "Betongüte");
  y += 21;
  int art = -1;
  double ecm = 0, querdehnzahl = 0, faktor = 0;
  // art decides about the density: 0 sets 2200, 1 keeps it between 800 and 2000, 2 leaves it free.
  // The start value -1 matches none of the branches, so the density would stay as it is if the
  // call set nothing.
  Get_Betonkennwerte_Aus_Liste(g.code, *s.betonguete, *s.rohdichte, &art, &ecm, &querdehnzahl, &faktor);
  if (art == 0) {
    *s.rohdichte = 2200.0;
  } else if (art == 1 || art == 2) {
    if (art == 1) {
      // The copy comes before the limits, so material data are limited as well: 2100 becomes 2000
      // and 700 becomes 800.
      if (mat) *s.rohdichte = g.p.materialdaten_rohdichte;
      if (*s.rohdichte < 800.0) *s.rohdichte = 800.0;
      if (*s.rohdichte > 2000.0) *s.rohdichte = 2000.0;
    }
    z.Text(g.X(0), y, "Rohdichte");
    // For art 1 the material data close the field, for art 2 application 80 does.
    z.Zahl(g.X(90), y, s.rohdichte, "    %4.0f", Aktiv_Wenn(art == 1 ? !mat : g.a != 80), "Rohdichte");
    z.Text(g.X(168), y, "kg/m·");
    y += 21;
  }
  // A row of the DIN page. For art 2 the hint is left out, because the picture of Bs_Benutzerbeton
  // can begin 63 px above this row and takes up the hint column.
  if (g.din) {
    z.Symbol(g.X(0), y, "Ó", "", 8);
    z.Zahl(g.X(90), y, s.alpha, "   %5.3f", Aktiv(), "alpha");
    if (art != 2) z.Hinweis(y, "Abminderungsbeiwert");
    y += 21;
  }
  if (art == 2 && g.a != 80) {
    y += 21;
    Bs_Benutzerbeton(g);
  }
}

// Longitudinal steel. The strength rows appear when the list stands on the free entry, whose
// position depends on the list variant and gitter. Application 80 stops after the list.
void Bs_Stahl(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  g.stahl_zeilen = !g.A({32, 58, 94});
  if (!g.stahl_zeilen) return;
  const bool frei = *s.stahlguete_laengs == Get_Stahlliste_Frei_Index(g.t, g.gitter);
  // Seven pixels more above the list, as the picture further down reaches 27 px above the text
  // line of the list.
  if (frei) y += 7;
  z.Text(g.X(0), y - 6, "Längs-", kTitelFont);
  z.Text(g.X(0), y + 6, "bewehrung", kTitelFont);
  z.Liste(g.X(90), y, g.stahl, 10, g.n_stahl, s.stahlguete_laengs, Aktiv_Wenn(g.a != 80), "Längsbewehrung");
  // b500 holds for variants 4 and 7 here, so the second text belongs to application 94.
  if (*s.stahlguete_laengs == 2 && g.b500) z.Text(g.X(z.h), y, g.t == 4 ? "= B500B" : "= B500A");
  y += 21;
  if (g.a == 80 || *s.stahlguete_laengs != Get_Stahlliste_Frei_Index(g.t, g.gitter)) return;
  struct Zeile {
    const char* b;
    const char* i;
    double* v;
    const char* f;
    const char* e;
    const char* label;
  } zeilen[] = {{"f", "yk", s.fyk, "   %5.1f", "MN/m²", "fyk"},
                {"f", "tk", s.ftk, "   %5.1f", "MN/m²", "ftk"},
                {"¥", "su", s.eps_su, "   %5.2f", "ë", "eps_su"},
                {"E", "s", s.es, "%8.1f", "MN/m²", "Es"}};
  for (const Zeile& r : zeilen) {
    z.Symbol(g.X(0), y, r.b, r.i);
    z.Zahl(g.X(90), y, r.v, r.f, Aktiv(), r.label);
    z.Text(g.X(168), y, r.e);
    y += 21;
  }
  // Measured back from the end of the rows: the picture ends 10 px below y, and the 12 px added
  // after it keep the next block clear of it.
  View_Area_Add_Bitmap(z.area, "tools\\bemop_fyk.bmp", g.X(z.h), y - 21 - 111, g.X(z.w - 5), y - 21 + 31,
                       WHITE_CI);
  y += 12;
}

// --- Creep, shrinkage, exposure ----------------------------------------------------------------

void Bs_Kriechen(Bs_Seite& g) {
  if (!Get_Bemop_Global_Flag() || g.stufe < 2) return;
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  y += 4;
  // Application 94 gets no title bar from Bs_Seite_Bauen, so on the DIN page this heading opens
  // the block.
  if (g.din && g.a == 94) {
    z.Gruppenbalken(y);
    z.Text(g.X(0), y, "Allgemeines", kTitelFont);
    y += 25;
  }
  bool zeilen = false;
  // Application 80 shows a plain caption in place of the switch. The stored value still decides
  // whether the rows follow, but it cannot be changed here.
  if (g.a == 80) {
    z.Text(g.X(0), y, "Kriechen und Schwinden");
    zeilen = *s.kriechen_schwinden != 0;
  } else {
    z.Check(g.X(20), y, "Kriechen und Schwinden", s.kriechen_schwinden);
    zeilen = *s.kriechen_schwinden != 0;
    if (zeilen)
      z.Text(g.X(165), y,
             g.A({33, 220}) || (g.din && g.a == 94) ? "(nur für Knicknachweise und Nachweise im GZG)"
                                                    : "(nur für Nachweise im GZG)");
  }
  if (!zeilen) {
    y += 21;
    return;
  }
  y += 21;
  // The sign is turned so that the material functions get a positive strength.
  // Bs_Spannung_Verformung turns it in the same way and takes a result above zero as valid.
  const double fck = -Get_Betonguete_fck(*s.betonguete, *s.fck, g.t);
  const double fcm = Calc_fcm(g.norm, fck, *s.rohdichte);
  // Creep coefficient.
  z.Text(g.X(20), y, "┌(ý,t   )");
  z.Text(g.X(52), y + 2, "0k", kIndexFont);
  // Closed while the value is computed, since an entry would be overwritten at the next build, and
  // closed for application 80.
  z.Zahl(g.X(90), y, s.kriechzahl, "   %5.3f", Aktiv_Wenn(g.a != 80 && !*s.kriechzahl_berechnen), "phi",
         Clip_Negative_To_Zero);
  z.Hinweisbox(y);
  z.Check(g.X(z.h + 25), y, "┌(ý,t   ) berechnen", s.kriechzahl_berechnen);
  View_Area_Set_Label(z.area, "phi berechnen");
  z.Text(g.X(z.h + 25 + 32), y + 2, "0k", kIndexFont);
  // The result goes into the same variable as a typed value, so the product for the buckling check
  // below takes it without asking where it came from.
  if (*s.kriechzahl_berechnen)
    *s.kriechzahl = Define_Kriechzahl_Rechner(z.area, z.w - 20, g.X(20), &y, fcm, g.norm);
  y += 21;
  if (g.A({33, 94})) {
    z.Text(g.X(20), y, "für Knicknachweise:");
    y += 21;
    z.Text(g.X(10), y, "M       /M");
    z.Text(g.X(20), y + 2, "1perm", kIndexFont);
    z.Text(g.X(64), y + 2, "1Ed", kIndexFont);
    z.Zahl(g.X(90), y, s.m1perm_m1ed, "  %6.3f", Aktiv(), "M1perm/M1Ed");
    y += 23;
    z.Text(g.X(0), y, "┌    =");
    z.Text(g.X(29), y + 2, "eff", kIndexFont);
    z.Text(g.X(63), y, "┌(ý,t   )");
    z.Text(g.X(95), y + 2, "0k", kIndexFont);
    z.Text(g.X(118), y, "M       /M     =");
    z.Text(g.X(128), y + 2, "1perm", kIndexFont);
    z.Text(g.X(172), y + 2, "1Ed", kIndexFont);
    char produkt[40];
    // Shown and not stored. The creep coefficient is settled by now, so the product fits the value
    // above: 0.8 times 2.5 prints as 2.000.
    std::snprintf(produkt, sizeof produkt, "%.3lf", *s.m1perm_m1ed * *s.kriechzahl);
    z.Text(g.X(208), y, produkt, kTitelFont);
    y += 25;
  }
  // Final shrinkage strain.
  z.Text(g.X(20), y, "¥");
  z.Text(g.X(28), y + 2, "cs,ý", kIndexFont);
  z.Zahl(g.X(90), y, s.schwinddehnung, "  %6.3f", Aktiv_Wenn(g.a != 80 && !*s.schwinddehnung_berechnen),
         "eps_cs", Clip_Positive_To_Zero);
  z.Text(g.X(168), y, "ë");
  z.Hinweisbox(y);
  z.Check(g.X(z.h + 25), y, "¥      berechnen", s.schwinddehnung_berechnen);
  View_Area_Set_Label(z.area, "eps_cs berechnen");
  z.Text(g.X(z.h + 25 + (g.din ? 8 : 9)), y + 2, "cs,ý", kIndexFont);
  // fcm is the value the creep calculator works with too. The last argument passes on whether that
  // calculator is open above.
  if (*s.schwinddehnung_berechnen)
    *s.schwinddehnung = Define_Schwinddehnung_Rechner(z.area, z.w - 20, g.X(20), &y, fcm, fck, g.norm,
                                                       *s.kriechzahl_berechnen);
  y += 21 + 8;
}

void Bs_Exposition(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  z.Gruppenbalken(y, z.f.hinweis);
  z.Check(g.X(20), y, "Expositionsklasse", s.expositionsklassen);
  z.Text(g.X(z.h), y, "ohne Einfluss auf die Bemessung");
  y += 21;
  if (*s.expositionsklassen) {
    // Liste gets the number of rows as a plain count, so 11, 11 and 5 must follow the tables when
    // entries are added or removed there.
    struct Zeile {
      const char* text;
      const Guete_Listeneintrag* liste;
      int n;
      int32_t* v;
    } zeilen[] = {{"für Bewehrungskorrosion", kBsExpoXc, 11, s.expo_xc},
                  {"für Betonangriff", kBsExpoXf, 11, s.expo_xf},
                  {"für Betonkorrosion", kBsExpoW, 5, s.expo_w}};
    for (const Zeile& r : zeilen) {
      z.Text(g.X(20), y, r.text);
      z.Liste(g.X(180), y, r.liste, 3, r.n, r.v, Aktiv(), r.text);
      y += 21;
    }
  }
  y += 4;
}

// --- Bending ------------------------------------------------------------------------------------

const char* Bs_Mindest_Hinweis(const Bs_Seite& g, int wert) {
  if (wert == 0) return nullptr;
  // A value outside 1 to 3 is read as 1, so -1 or 7 gives the text for both member kinds.
  const int w = wert < 1 || wert > 3 ? 1 : wert;
  if (!g.din) {
    // Applications with one member kind return a fixed clause whatever the value; the others
    // choose by w.
    switch (g.a) {
      case 80: return w == 1 ? "gemäß EC 2, 9.2.1.1 und 9.6.2" : w == 2 ? "gemäß EC 2, 9.2.1.1" : "gemäß EC 2, 9.6.2";
      case 56: return "gemäß EC 2, 9.6.2";
      case 33:
      case 94: return "gemäß EC 2, 9.5.2";
      case 104:
      case 32:
      case 58: return "gemäß EC 2, 9.2.1.1";
      default: return w == 1 ? "gemäß EC 2, 9.2.1.1 und 9.5.2" : w == 2 ? "gemäß EC 2, 9.2.1.1" : "gemäß EC 2, 9.5.2";
    }
  }
  // zwei comes from 114 or 115, so a is 104 or 105 here: 104 gets its fixed clause and 105 the
  // choice by w in the next test.
  if (g.zwei && g.a == 104) return "gemäß DIN-Fb 102, 5.4.2.1.1";
  if (g.zwei && !g.A({80, 56, 33, 94, 32, 58}))
    return w == 1 ? "gemäß DIN-Fb 102, 5.4.2.1.1/5.4.1.2.1" : w == 2 ? "gemäß DIN-Fb 102, 5.4.2.1.1"
                                                                     : "gemäß DIN-Fb 102, 5.4.1.2.1";
  switch (g.a) {
    case 33: return "gemäß DIN 1045-1, 13.5.2";
    // The one case where a value is set and still no clause is shown; Bs_Biegung leaves out the
    // hint box for it too.
    case 94: return nullptr;
    case 104:
    case 32:
    case 58: return "gemäß DIN 1045-1, 13.1.1";
    case 56: return "gemäß DIN 1045-1, 13.7.1";
    case 80:
      return w == 1 ? "gemäß DIN 1045-1, 13.1.1/13.7.1" : w == 2 ? "gemäß DIN 1045-1, 13.1.1" : "gemäß DIN 1045-1, 13.7.1";
    default:
      return w == 1 ? "gemäß DIN 1045-1, 13.1.1/13.5.2" : w == 2 ? "gemäß DIN 1045-1, 13.1.1" : "gemäß DIN 1045-1, 13.5.2";
  }
}

// Bending block. For an unreinforced section the bar stays and the rows are left out. The closing
// 33 px are added in both cases, so the next bar then stands 25 + 33 = 58 px below this one.
void Bs_Biegung(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  z.Gruppenbalken(y);
  z.Text(g.X(0), y, "Biegebemessung", kTitelFont);
  y += 25;
  if (!*s.unbewehrt) {
    z.Text(g.X(0), y - 6, "Mindest-");
    z.Text(g.X(0), y + 6, "bewehrung");
    // A fixed member kind gives a check box; where box stays null, the kind is chosen from a list
    // of four. Both forms write to the same variable, so its values have to be read together with
    // the application.
    const char* box = nullptr;
    switch (g.a) {
      case 80: break;
      case 56: box = "für Wände"; break;
      case 33:
      case 94: box = "für Stützen"; break;
      case 104: box = "für Träger"; break;
      case 32: box = "für Träger/Platten"; break;
      case 58: box = "für Platten"; break;
      default: break;
    }
    if (!(g.din && g.a == 94)) z.Hinweisbox(y);
    if (box) {
      z.Check(g.X(103), y, box, s.mindestbewehrung);
    } else {
      // Application 80 deals with plates and walls, the others without a fixed kind with beams and
      // columns. The positions mean the same in both lists.
      z.Liste(g.X(90), y, g.a == 80 ? kBsPlattenListe : kBsTraegerListe, 10, 4, s.mindestbewehrung, Aktiv(),
              "Mindestbewehrung");
    }
    if (const char* h = Bs_Mindest_Hinweis(g, *s.mindestbewehrung)) z.Text(g.X(z.h), y, h);
    // Minimum moments and the limit of the compression zone, for application 32 alone. A clause
    // appears beside its switch while that is on, numbered after the code of the page.
    if (g.a == 32) {
      y += 25;
      z.Text(g.X(0), y, "Mindestmoment");
      y += 21;
      z.Hinweisbox(y);
      z.Check(g.X(40), y, "am Auflageranschnitt", s.moment_auflageranschnitt);
      if (*s.moment_auflageranschnitt)
        z.Text(g.X(z.h), y, g.din ? "gemäß DIN 1045-1, 8.2(5)" : "gemäß EC 2, 5.3.2.2(3)");
      y += 21;
      z.Hinweisbox(y);
      z.Check(g.X(40), y, "am frei drehbaren Endauflager", s.moment_endauflager);
      if (*s.moment_endauflager)
        z.Text(g.X(z.h), y, g.din ? "gemäß DIN 1045-1, 13.2.1(1)" : "gemäß EC 2, 9.2.1.2(1)");
      y += 25;
      z.Hinweisbox(y);
      z.Check(g.X(20), y, "max. Druckzonenverhältnis", s.max_druckzone);
      if (*s.max_druckzone) z.Text(g.X(z.h), y, g.din ? "gemäß DIN 1045-1, 8.2(3)" : "gemäß EC 2, 5.6.3(2)");
    }
    if (g.A({32, 33})) {
      y += g.din ? 30 : 25;
      z.Check(g.X(20), y, "Querschnittsausnutzung (Sicherheitsnachweis)", s.querschnittsausnutzung);
    }
    if (g.a == 94) {
      y += 30;
      z.Check(g.X(20), y, "Knicknachweis", s.knicknachweis);
      z.Hinweis(y, "mit dem Modellstützenverfahren");
    }
  }
  y += 33;
}

// --- Shear --------------------------------------------------------------------------------------

void Bs_Schub(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  const bool P = !g.A({32, 56, 58});
  const bool G = g.gitter;
  z.Gruppenbalken(y);
  z.Check(g.X(20), y, "Schubbemessung", s.schubbemessung, Aktiv(), kTitelFont);
  // With shear off or an unreinforced section the bar stands alone, and the variables of the rows
  // keep their values.
  if (!*s.schubbemessung || *s.unbewehrt) {
    y += 25;
    return;
  }
  if (g.a != 32) {
    y += 25;
    int n = 0;
    // The shear steel has a list of its own, so it is built here and not taken from Bs_Seite. The
    // stored position is corrected before the list is drawn.
    const Guete_Listeneintrag* quer = Build_Schubstahl_Liste(g.t, &n, G);
    *s.stahlguete_quer = Skip_Stahlliste_Trenner(*s.stahlguete_quer, g.t);
    z.Text(g.X(0), y - 6, "Schub-", kTitelFont);
    z.Text(g.X(0), y + 6, "bewehrung", kTitelFont);
    z.Liste(g.X(90), y, quer, 10, n, s.stahlguete_quer, Aktiv_Wenn(g.a != 80), "Schubbewehrung");
  }
  if (g.a == 33) {
    y += 29;
    // With 1 the area follows from bar diameter and spacing, otherwise it is typed in directly.
    // The half not in use is drawn grey and inactive.
    const bool stab = *s.grundbewehrung_aus_stab == 1;
    if (stab) {
      // Two legs per stirrup: ds² pi / 4 * 2 / s, cm²/m.
      const int i = *s.grundbewehrung_ds >= 0 && *s.grundbewehrung_ds < 12 ? *s.grundbewehrung_ds : 0;
      // A position outside 0 to 11 has become 0, the 0.6 cm bar. Example: position 2 is 0.8 cm,
      // and with a spacing of 15 cm the area is 0.64 * pi / 2 / 0.15 = 6.70 cm²/m. A spacing of
      // 0.001 or less gives 0 and avoids the division.
      const double ds = kBsStabDurchmesser[i];
      *s.grundbewehrung_as = *s.grundbewehrung_s <= 0.001 ? 0.0 : ds * ds * M_PI / 2.0 / (0.01 * *s.grundbewehrung_s);
    }
    // Captions in mm for the diameters that kBsStabDurchmesser holds in cm, found by the same
    // position. Both need the same 12 entries in the same order.
    static const Guete_Listeneintrag kDs[] = {{0, " 6"}, {0, " 7"}, {0, " 8"}, {0, " 9"}, {0, "10"}, {0, "12"},
                                              {0, "14"}, {0, "16"}, {0, "20"}, {0, "25"}, {0, "28"}, {0, "32"}};
    z.Text(g.X(0), y - 6, "Grund-");
    z.Text(g.X(0), y + 6, "bewehrung");
    z.Radio(g.X(103), y, "", 0, s.grundbewehrung_aus_stab);
    View_Area_Set_Label(z.area, "Grundbewehrung As");
    const int farbe0 = stab ? DGREY_CI : BLACK_CI, farbe1 = stab ? BLACK_CI : DGREY_CI;
    z.Zahl(g.X(108), y, s.grundbewehrung_as, "%6.2f", Aktiv_Wenn(!stab), "As Grund", nullptr, farbe0);
    z.Text(g.X(168), y, "cm²/m", kTextFont, farbe0);
    z.Radio(g.X(250), y, "     ", 1, s.grundbewehrung_aus_stab);
    // The visible text of this choice is blank, as the diameter sign is drawn over it in its own
    // colour, so the label has to name the item.
    View_Area_Set_Label(z.area, "Grundbewehrung Stab");
    z.Text(g.X(250), y, "î", kTextFont, farbe1);
    z.Liste(g.X(270), y, kDs, 2, 12, s.grundbewehrung_ds, Aktiv_Wenn(stab), "ds Grund");
    z.Text(g.X(320), y, "/", kTextFont, farbe1);
    z.Zahl(g.X(340), y, s.grundbewehrung_s, "%4.0f", Aktiv_Wenn(stab), "s Grund", nullptr, farbe1);
    z.Text(g.X(385), y, "cm", kTextFont, farbe1);
  }
  if (P) {
    y += 25;
    z.Hinweisbox(y);
    // One variable with two meanings: with gitter it stands for the design as a plate strip,
    // without it for leaving out the minimum reinforcement. So the clause appears in the first
    // case when the box is on and in the second when it is off.
    if (G) {
      z.Check(g.X(20), y, "Bemessung als Plattenstreifen", s.schubbewehrung_mindest);
      if (*s.schubbewehrung_mindest)
        z.Text(g.X(z.h), y,
               !g.din ? "gemäß EC 2, 9.3.2(2)"
               : g.zwei ? "gemäß DIN-Fb 102, 5.4.3.3(2)*P"
                        : "gemäß DIN 1045-1, 13.3.3(2)");
    } else {
      z.Check(g.X(20), y, "OHNE Mindestbewehrung", s.schubbewehrung_mindest);
      if (!*s.schubbewehrung_mindest) {
        const char* h = !g.din ? (g.a == 80 ? "gemäß EC 2, 9.3.2(2)" : "gemäß EC 2, 9.2.2(5)")
                        : g.a == 80 ? "gemäß DIN 1045-1, 13.3.3(2)"
                        : g.zwei    ? "gemäß DIN-Fb 102, 5.4.2.2(3)*P"
                                    : "gemäß DIN 1045-1, 13.2.3(5)";
        z.Text(g.X(z.h), y, h);
      }
    }
  }
  // Stands for the plate strip in what follows. It is combined with G in each test below, because
  // without gitter a set value means something else.
  const bool mindest = *s.schubbewehrung_mindest != 0;
  // P is false for application 32, so no box for the value is drawn above, but the stored value
  // still counts here. Cross-section 7 opens the row for it without that value.
  if (g.a == 80 || (P && G && mindest) || (g.a == 32 && ((G && mindest) || g.qa == 7))) {
    y += 20;
    z.Check(g.X(20), y, "Schubbewehrung vermeiden", s.schubbewehrung_vermeiden);
    if (*s.schubbewehrung_vermeiden) z.Text(g.X(z.h), y, "Erhöhung der Längsbewehrung !!", kTextFont, z.f.warnung);
  }
  y += 25;
  // These three applications choose the lever arm on this page. The ones in the other branch get
  // the rules as plain text, as the hint sends the user to another set of options for the choice.
  if (g.A({32, 56, 58})) {
    z.Text(g.X(0), y - 6, "innerer");
    z.Text(g.X(0), y + 6, "Hebelarm");
    z.Radio(g.X(103), y, "z aus Biegebemessung", 0, s.hebelarm);
    z.Radio(g.X(103), y + 15, "z = 0.9 d ¾ d - 2 c", 1, s.hebelarm);
    z.Text(g.X(103 + 20 + 118), y + 17, "v,D", kIndexFont);
    z.Radio(g.X(103), y + 30, "z aus Biegebemessung ¾ d - 2 c", 2, s.hebelarm);
    z.Text(g.X(103 + 20 + 178), y + 32, "v,D", kIndexFont);
    y += 50;
    z.Text(g.X(83), y, "mit c");
    z.Text(g.X(83 + 32), y + 2, "v,D", kIndexFont);
    // Application 32 describes the cover in words and gets no field for it; 56 and 58 type it in.
    if (g.a == 32) {
      z.Text(g.X(133), y, "Betondeckung auf der Druckseite");
      y += 25;
      z.Hinweisbox(y);
      z.Check(g.X(20), y, "auflagernahe Einzellasten", s.auflagernahe_lasten);
      if (*s.auflagernahe_lasten) z.Text(g.X(z.h), y, g.din ? "gemäß DIN 1045-1, 10.3.2(2)" : "gemäß EC 2, 6.2.2(6)");
    } else {
      // Choices 1 and 2 contain the cover and choice 0 does not, so the field opens for values
      // above 0.
      z.Zahl(g.X(135), y, s.c_vd, " %3.1f", Aktiv_Wenn(*s.hebelarm > 0), "c_vD");
      z.Text(g.X(175), y, "cm");
      y += 25;
      z.Hinweisbox(y);
      z.Check(g.X(20), y, "OHNE min V", s.ohne_min_vrdct);
      z.Text(g.X(20 + 80), y + 2, "Rdct", kIndexFont);
      // The box switches the minimum value off, so the clause appears while it is not ticked. The
      // DIN text follows the edition flag and not zwei.
      if (!*s.ohne_min_vrdct)
        z.Text(g.X(z.h), y,
               !g.din                          ? "gemäß EC 2, 6.2.2(1)"
               : Get_Norm_Edition_Flag() == 1 ? "gemäß DIN-Fb 102, 4.3.2.3 (1)*P"
                                               : "gemäß DIN 1045-1, 10.3.3(1)");
    }
    y += 25;
  } else if (g.stufe >= 2 && g.A({103, 104, 220, 105, 242, 33})) {
    z.Hinweis(y, "s. Nachweisoptionen");
    if (g.A({103, 104, 220})) {
      z.Text(g.X(63), y, "z aus Biegebemessung");
      z.Text(g.X(63), y + 15, "z = 0.9 d ¾ d - 2 c");
      z.Text(g.X(63), y + 30, "z aus Biegebemessung ¾ d - 2 c");
      y += 50;
    } else {
      z.Text(g.X(63), y, "z = 0.9 d (je Richtung)");
      z.Text(g.X(63), y + 15, "z = 0.9 d - 2 c");
      y += 35;
    }
    // Here the cover has to be above 0, as the hint beside the field says. An entry below 0.01 is
    // replaced, so a field set to 0 comes back as 3.0 at the next build.
    if (*s.c_vd < 0.01) *s.c_vd = 3.0;
    z.Text(g.X(83), y, "mit c");
    z.Text(g.X(83 + 32), y + 2, "v,D", kIndexFont);
    z.Zahl(g.X(135), y, s.c_vd, " %3.1f", Aktiv(), "c_vD");
    z.Text(g.X(175), y, "cm");
    z.Hinweis(y, "Betondeckung zur Druckbew. (c    > 0)");
    y += 25;
  }
  // Strut angle.
  z.Text(g.X(0), y - 12, "Druck-");
  z.Text(g.X(0), y, "streben-");
  z.Text(g.X(0), y + 12, "winkel");
  // The simplified variant belongs to the minimised angle and appears with it, except for
  // application 32. Minimising also closes the field for a fixed angle below.
  z.Check(g.X(103), y, "minimiert", s.druckstrebe_minimiert);
  if (*s.druckstrebe_minimiert && g.a != 32) z.Check(g.X(203), y, "vereinfacht", s.druckstrebe_vereinfacht);
  y += 20;
  z.Zahl(g.X(90), y, s.druckstrebenwinkel, "  %6.2f", Aktiv_Wenn(!*s.druckstrebe_minimiert), "theta");
  z.Text(g.X(168), y, "°");
  // The inclination is asked for application 80 and for the plate strip; otherwise the variable
  // keeps its value without a row.
  if (g.a == 80 || (G && mindest)) {
    y += 27;
    z.Text(g.X(0), y - 6, "Bewehrungs-");
    z.Text(g.X(0), y + 6, "winkel");
    z.Zahl(g.X(90), y, s.bewehrungswinkel, "  %6.2f", Aktiv(), "alpha Bewehrung");
    z.Text(g.X(168), y, "°");
    y += 22;
  }
  if ((G && mindest) || g.fuge) {
    y += 27;
    z.Check(g.X(20), y, "Verbundfuge", s.verbundfuge);
    if (*s.verbundfuge) {
      y += 22;
      z.Text(g.X(20), y - 6, "Ober-");
      z.Text(g.X(20), y + 6, "fläche");
      z.Liste(g.X(90), y, kBsFugenListe, 10, 4, s.fuge_oberflaeche, Aktiv(), "Oberfläche");
      if (g.a != 32) z.Check(g.X(243), y, "Zug senkrecht zur Fuge", s.zug_senkrecht_fuge);
      // By the hint texts 0 is a valid entry in both fields: it stands for the web width here and
      // for a joint in the tension zone in the position row of application 32.
      if (g.fuge) {
        y += 27;
        z.Text(g.X(20), y - 6, "Fugen-");
        z.Text(g.X(20), y + 6, "breite");
        z.Zahl(g.X(90), y, s.fugenbreite, "  %6.1f", Aktiv(), "Fugenbreite");
        z.Text(g.X(168), y, "cm");
        z.Hinweis(y, "(= 0: Stegbreite)");
        if (g.a == 32) {
          y += 27;
          z.Text(g.X(20), y - 6, "Lage der");
          z.Text(g.X(20), y + 6, "Fuge");
          z.Zahl(g.X(90), y, s.lage_fuge, "  %6.1f", Aktiv(), "Lage der Fuge");
          z.Text(g.X(168), y, "cm");
          z.Hinweis(y, "von oben, Überzug: von unten (= 0: im Zugbereich)");
        }
      }
    }
  }
  if (g.a == 32) {
    View_Area_Add_Line(z.area, g.X(0), y + 18, g.X(z.w - 60), y + 18, BLACK_CI);
    y += 22;
    z.Hinweisbox(y);
    z.Check(g.X(20), y, "gestaffelte Bügelbewehrung", s.gestaffelte_buegel);
    if (*s.gestaffelte_buegel) z.Text(g.X(z.h), y, g.din ? "gemäß DIN 1045-1, Tabelle 31" : "gemäß EC 2, 9.3.2(3)");
    if (g.din) {
      y += 25;
      z.Hinweisbox(y);
      z.Check(g.X(20), y, "Deckungslinie einschneiden", s.deckungslinie);
      if (*s.deckungslinie) z.Text(g.X(z.h), y, "gemäß DIN 1045-1, 13.2.3(9)");
    }
    // The two codes word this row differently, so the field stands at 274 for DIN and at 200 for
    // EC 2, but both write the same variable. The word "nicht" goes in the title font into the gap
    // left in the text.
    if (g.qa == 1 || g.qa == 2) {
      y += 31;
      z.Text(g.X(0), y, "Plattenbalken / Überzug", kTitelFont);
      y += 21;
      z.Text(g.X(20), y, "Anteil der in die Flansche");
      y += 15;
      z.Text(g.X(20), y, "ausgelagerten Bewehrung");
      if (g.din) {
        z.Text(g.X(172), y, "je Flanschseite");
        z.Zahl(g.X(274), y, s.ausgelagert, "%4.1f", Aktiv(), "ausgelagert");
        z.Text(g.X(319), y, "%");
        y += 17;
        z.Text(g.X(20), y, "(wird           bemessen)");
        z.Text(g.X(55), y, "nicht", kTitelFont);
      } else {
        z.Zahl(g.X(200), y, s.ausgelagert, "%4.1f", Aktiv(), "ausgelagert");
        z.Text(g.X(245), y, "% je Flanschseite");
        y += 17;
        z.Text(g.X(20), y, "(Anschluss wird           nachgewiesen)");
        z.Text(g.X(120), y, "nicht", kTitelFont);
      }
    }
  }
  if (g.stufe >= 2) {
    // Cross-sections 4 and 5 get the effectiveness factor. For application 33 a hint adds that it
    // applies to circular sections.
    if (g.qa == 4 || g.qa == 5) {
      y += 25;
      z.Text(g.X(0), y - 6, "Wirksamkeits-");
      z.Text(g.X(0), y + 6, "faktor");
      z.Zahl(g.X(90), y, s.wirksamkeitsfaktor, "    %4.2f", Aktiv(), "Wirksamkeitsfaktor");
      if (g.a == 33) z.Hinweis(y, "gilt nur für Kreisquerschnitte");
    }
    // Torsion for four applications. An entry of 0 leaves the wall thickness to the rule of the
    // code named in the hint, so 0 must not be treated as a missing value.
    if (g.A({242, 33, 104, 105})) {
      y += 25;
      z.Text(g.X(0), y, "Torsion:");
      y += 21;
      z.Text(g.X(0), y - 6, "effektive");
      z.Text(g.X(0), y + 6, "Wanddicke");
      z.Zahl(g.X(90), y, s.wanddicke_eff, "  %6.2f", Aktiv(), "Wanddicke");
      z.Text(g.X(168), y, "cm");
      z.Hinweis(y, !g.din  ? "(= 0: gemäß EC 2, 6.3.2(1))"
                   : g.zwei ? "(= 0: gemäß DIN-Fb 102, 4.3.3.1(6)*P)"
                            : "(= 0: gemäß DIN 1045-1, 10.4.2(2))");
    }
  }
  // 12 + 21 px lead from the last row to the bar of the next block.
  y += 12 + 21;
}

// --- Fire ---------------------------------------------------------------------------------------

void Bs_Brand(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  const bool a33 = g.a == 33;
  // L holds the texts, F the fields, C2 the second choice of a row and E the units. Application 33
  // stands 20 px further in, under headings of its own. In both cases E lies 63 px right of F: 303
  // - 240 and 283 - 220.
  const int L = g.X(a33 ? 20 : 0), F = g.X(a33 ? 240 : 220), C2 = g.X(a33 ? 390 : 370), E = L + 283;
  z.Gruppenbalken(y);
  z.Check(g.X(20), y, "Brandbemessung", s.brandbemessung, Aktiv(), kTitelFont);
  y += 25;
  if (!*s.brandbemessung) return;
  if (a33) {
    z.Text(g.X(0), y, "Tabelle:", kTitelFont);
    y += 21;
    if (g.din) {
      z.Text(L, y, "Stützenlänge im Brandfall l");
      z.Text(g.X(174), y + 2, "col,fi", kIndexFont);
    } else {
      z.Text(L, y, "Ersatzlänge im Brandfall l");
      z.Text(g.X(167), y + 2, "0,fi", kIndexFont);
    }
    z.Zahl(F, y, s.stuetzenlaenge_brand, "%6.2f", Aktiv(), "Länge im Brandfall");
    z.Text(g.X(303), y, "m");
    y += 21;
    z.Text(L, y, "geforderter Feuerwiderstand");
    z.Liste(F, y, g.din ? kBsFeuerF : kBsFeuerR, 4, g.din ? 5 : 6, s.feuerwiderstand, Aktiv(), "Feuerwiderstand");
    y += 21;
    z.Text(g.X(0), y, "Heißbemessung:", kTitelFont);
    y += 21;
  }
  z.Text(L, y, "instationärer Wärmetransport", kTitelFont);
  z.Check(F, y, "Profil ermitteln", s.profil_ermitteln);
  y += 26;
  const bool profil = *s.profil_ermitteln != 0;
  if (profil) {
    if (a33) {
      z.Text(L, y, "Rechengenauigkeit");
      z.Radio(F, y, "gering", 0, s.rechengenauigkeit);
      z.Radio(g.X(315), y, "mittel", 1, s.rechengenauigkeit);
      z.Radio(g.X(390), y, "hoch", 2, s.rechengenauigkeit);
      y += 31;
    }
    // Cross-sections 4 and 5 get no choice of sides; their flags stay as they are.
    if (g.qa != 4 && g.qa != 5) {
      z.Text(L, y, "Brandseiten");
      z.Check(F, y, "oben", s.beflammt_oben);
      z.Check(F, y + 20, "unten", s.beflammt_unten);
      int letzte = y + 20;
      const char* bild = "edt_brand.bmp";
      if (a33) {
        z.Check(F, y + 40, "links", s.beflammt_links);
        z.Check(F, y + 60, "rechts", s.beflammt_rechts);
        letzte = y + 60;
      } else {
        bild = "edt_brand_1.bmp";
        // Application 32 has one flag for both vertical sides. For cross-section 3 it can be
        // chosen while top or bottom is exposed and is cleared otherwise; for 1 it follows the
        // bottom, for 2 the top. With the top alone exposed, 1 ends with sides off and 2 with
        // sides on.
        if (g.qa == 3) {
          if (*s.beflammt_oben || *s.beflammt_unten) {
            z.Check(F, y + 40, "links/rechts", s.beflammt_links);
            letzte = y + 40;
          } else {
            *s.beflammt_links = 0;
          }
        } else if (g.qa == 1) {
          *s.beflammt_links = *s.beflammt_unten;
        } else if (g.qa == 2) {
          *s.beflammt_links = *s.beflammt_oben;
        } else {
          *s.beflammt_links = 0;
        }
        *s.beflammt_rechts = *s.beflammt_links;
      }
      // Tied to the last box, so the picture moves with the number of rows. Its lower edge is
      // letzte + 51, while the text rows go on at letzte + 26 to the left of it.
      const int top = letzte - 89;
      View_Area_Add_Bitmap(z.area, bild, L + z.h + 70, top, L + z.w - 5, letzte + 51, WHITE_CI);
      // Pixel values: this X is a local one and not the helper Bs_Seite::X. It lies 75 px left of
      // the picture, so the left flame at X + 85 begins 10 px inside it.
      const int X = L + z.h - 5, Y = top;
      // The flames read the flags of the sides, so they have to be drawn after the rules above
      // have settled them.
      if (*s.beflammt_links) View_Area_Add_Bitmap(z.area, "edt_flamme.bmp", X + 85, Y + 35, X + 120, Y + 60, WHITE_CI);
      if (*s.beflammt_rechts)
        View_Area_Add_Bitmap(z.area, "edt_flamme.bmp", X + 195, Y + 75, X + 230, Y + 100, WHITE_CI);
      if (*s.beflammt_oben) View_Area_Add_Bitmap(z.area, "edt_flammo.bmp", X + 190, Y + 5, X + 225, Y + 30, WHITE_CI);
      if (*s.beflammt_unten)
        View_Area_Add_Bitmap(z.area, "edt_flamme.bmp", X + 95, Y + 110, X + 130, Y + 135, WHITE_CI);
      y = letzte + 21 + 5;
    }
    z.Text(L, y, "Beflammungsdauer");
    z.Zahl(F, y, s.branddauer, "%6.0f", Aktiv(), "Beflammungsdauer");
    z.Text(E, y, "min");
    y += 21;
    z.Text(L, y, "Anfangsfeuchte (Beton)");
    z.Zahl(F, y, s.anfangsfeuchte, "%6.1f", Aktiv(), "Anfangsfeuchte");
    z.Text(E, y, "%");
    y += 21;
    if (a33) {
      z.Text(L, y, "Rohdichte (Stahlbeton)");
      z.Zahl(F, y, s.rohdichte_stahlbeton, "%6.0f", Aktiv(), "Rohdichte (Stahlbeton)");
      z.Text(E, y, "kg/m·");
      y += 21;
    }
    y += 5;
    z.Text(L, y, "therm. Leitfähigkeit (Beton)");
    // Despite its name the variable holds 1 or 2, and so do zuschlag_kalkstein and
    // stahl_kaltverformt below. A test for nonzero would take both choices as set.
    z.Radio(F, y, "untere Grenze", 1, s.leitfaehigkeit_oben);
    z.Radio(C2, y, "obere Grenze", 2, s.leitfaehigkeit_oben);
    z.Text(L + 490, y - 5, "EC 2-1-2 / NA-DE:", kIndexFont, BLUE_CI);
    z.Text(L + 490, y + 6, "obere Grenze", kIndexFont, BLUE_CI);
    y += 21;
  } else {
    if (a33) {
      y += 16;
      z.Text(L, y,
             "Die spezielle Betonvordehnung des modifizierten Zonenverfahren n. Zilch/Müller/Reitmayer kann "
             "nicht berücksichtigt werden",
             kIndexFont, BLUE_CI);
      y += 21;
      z.Text(L, y, "Beflammung von allen Seiten");
      y += 21;
    }
    // Draws one row with letter, index, field and unit and moves y on. A null text continues the
    // row above; the index then serves as the label and has to tell the fields apart.
    auto zeile = [&](const char* text, const char* b, const char* i, double* v, const char* f, const char* e) {
      if (text) z.Text(L, y, text);
      z.Text(L + 190, y, b, kTitelFont);
      z.Text(L + 199, y + 2, i, kIndexFont);
      z.Zahl(F, y, v, f, Aktiv(), text ? text : i);
      z.Text(E, y, e);
      y += 21;
    };
    zeile("mittlere Betontemperatur", "░", "c", s.betontemperatur, "%6.0f", "°C");
    // Application 33 has one steel temperature and one edge zone. Application 32 has an upper and
    // a lower value of each, and the lower ones use the variables that 33 uses for its single
    // values.
    if (a33) {
      zeile("mittlere Stahltemperatur", "░", "s", s.stahltemperatur, "%6.0f", "°C");
      zeile("stat. unwirksame Randzone", "a", "z", s.randzone_az, "%6.2f", "cm");
    } else if (g.a == 32) {
      zeile("Stahltemperaturen", "░", "so", s.stahltemperatur_oben, "%6.0f", "°C");
      zeile(nullptr, "░", "su", s.stahltemperatur, "%6.0f", "°C");
      zeile("stat. unwirksame Randzonen", "a", "zo", s.randzone_azo, "%6.2f", "cm");
      zeile(nullptr, "a", "zu", s.randzone_az, "%6.2f", "cm");
    }
    y += 5;
  }
  z.Text(L, y, "Zuschlagstoff (Beton)");
  z.Radio(F, y, "Quarz", 1, s.zuschlag_kalkstein);
  z.Radio(C2, y, "Kalkstein", 2, s.zuschlag_kalkstein);
  y += 21;
  z.Text(L, y, "Herstellart (Stahl)");
  z.Radio(F, y, "warmgewalzt", 1, s.stahl_kaltverformt);
  z.Radio(C2, y, "kaltverformt", 2, s.stahl_kaltverformt);
  y += 21;
  // The settings of the zone and isotherm methods belong to a computed profile, so they are left
  // out when mean temperatures are typed in.
  if (profil) {
    y += 5;
    z.Text(L, y, "Zonenmethode:", kTitelFont);
    y += 21;
    z.Text(L + 10, y, "Anzahl Zonen");
    z.Zahl(F, y, s.anzahl_zonen, "%6.0f", Aktiv(), "Anzahl Zonen");
    y += 26;
    z.Text(L, y, "Isothermenmethode:", kTitelFont);
    y += 21;
    z.Text(L + 10, y, "kritische Temperatur");
    z.Zahl(F, y, s.kritische_temperatur, "%6.0f", Aktiv(), "kritische Temperatur");
    z.Text(E, y, "°C");
    y += 26;
    z.Check(L + 20, y, "stat. unwirksame Randzone", s.randzone_vorgabe_aktiv);
    // The given width has its field while the switch is on; it is a variable apart from
    // randzone_az, which is typed in without a profile.
    if (*s.randzone_vorgabe_aktiv) {
      z.Text(L + 190, y, "a");
      z.Text(L + 196, y + 2, "z", kIndexFont);
      z.Zahl(F, y, s.randzone_vorgabe, "%6.2f", Aktiv(), "Randzone Vorgabe");
      z.Text(E, y, "cm  (Vorgabe)");
    }
    y += 21;
  }
  if (g.a == 32) {
    z.Text(L, y, "Festigkeitsabminderung");
    // The stored values run against the order on the page: the upper row stores 2, the lower one
    // 1.
    z.Radio(F, y, "vereinfacht (EC 2-1-2, Kap. 4.2.4)", 2, s.brand_verfahren);
    z.Radio(F, y + 18, "genau (EC 2-1-2, Kap. 3.2.2)", 1, s.brand_verfahren);
    y += 18 + 21;
  }
  y += 4;
}

// Walls in fire (DIN 1045-1 page, A = 56).
void Bs_Wandbrand(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Seitenwerte& p = g.p;
  int& y = g.y;
  z.Gruppenbalken(y);
  z.Check(g.X(20), y, "Brandschutz für Stahlbetonwände (DIN 4102, Teil 4)", &p.din_querschnittsausnutzung, Aktiv(),
          kTitelFont);
  if (p.din_querschnittsausnutzung) {
    y += 21;
    z.Text(g.X(20), y, "zulässige Ausnutzung ║");
    z.Text(g.X(161), y + 2, "1", kIndexFont);
    z.Zahl(g.X(194), y, &p.din_zul_ausnutzung, "%5.2f", Aktiv(), "zulässige Ausnutzung");
    y += 21;
    z.Text(g.X(20), y, "Anpassungsfaktor ║*");
    z.Zahl(g.X(194), y, &p.din_anpassungsfaktor, "%5.2f", Aktiv(), "Anpassungsfaktor");
    z.Text(g.X(250), y, "zur Anwendung von Tabelle 35");
    y += 21;
    z.Text(g.X(20), y, "Abminderungsfaktor f");
    z.Text(g.X(146), y + 2, "Ed", kIndexFont);
    z.Zahl(g.X(194), y, &p.din_faktor_ed, "%5.3f", Aktiv(), "Abminderungsfaktor");
    z.Text(g.X(250), y, "der Bemessungsgrößen");
  }
  y += 33;
}

// --- Crack width --------------------------------------------------------------------------------

void Bs_Durchmesser(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  auto feld = [&](int x, int yy, double* v, bool aktiv, const char* label) {
    z.Zahl(g.X(x), yy, v, "%3.0f", Aktiv_Wenn(aktiv), label);
  };
  z.Text(g.X(0), y, "î der rissverteilenden Längsbewehrung:");
  if (g.qa == 4 || g.qa == 5) {
    y += 20;
    z.Text(g.X(40), y, "außen");
    feld(90, y, s.ds_rissvert_ol, true, "ds außen");
    z.Text(g.X(130), y, "mm");
    y += 21;
  } else if (g.a == 94) {
    y += 20;
    feld(90, y, s.ds_rissvert_ol, true, "ds");
    z.Text(g.X(130), y, "mm");
    y += 21;
  } else if (g.A({105, 242, 33, 84}) || (g.a == 56 && g.p.wendel_oder_querbewehrung)) {
    const bool wand = g.a == 56;
    // or_ carries its underscore because or is an operator word in C++.
    bool ol = true, or_ = true, ul = true, ur = true;
    if (!wand) {
      // Tied diameters are overwritten and their fields closed. With 10, 12, 14, 16 for ol, or,
      // ul, ur, case 1 gives 10, 10, 14, 14 and case 2 gives 10, 12, 10, 12. Values go from left
      // to right or from top to bottom, so the upper left one stays open in each case.
      switch (g.p.bewehrungsanordnung) {
        case 0:
          *s.ds_rissvert_or = *s.ds_rissvert_ul = *s.ds_rissvert_ur = *s.ds_rissvert_ol;
          or_ = ul = ur = false;
          break;
        case 1:
          *s.ds_rissvert_or = *s.ds_rissvert_ol;
          *s.ds_rissvert_ur = *s.ds_rissvert_ul;
          or_ = ur = false;
          break;
        case 2:
          *s.ds_rissvert_ul = *s.ds_rissvert_ol;
          *s.ds_rissvert_ur = *s.ds_rissvert_or;
          ul = ur = false;
          break;
        default: break;
      }
    }
    // Walls use the same four variables with another meaning: the columns are vertical and
    // horizontal bars, the rows the outer and the inner face.
    z.Text(g.X(wand ? 80 : 90), y + 18, wand ? "vertikal horizontal" : "links   rechts");
    const int r1 = y + 36, r2 = y + 57;
    z.Text(g.X(20), r1, wand ? "außen" : "oben");
    z.Text(g.X(20), r2, wand ? "innen" : "unten");
    feld(90, r1, s.ds_rissvert_ol, ol, "ds ol");
    feld(133, r1, s.ds_rissvert_or, or_, "ds or");
    feld(90, r2, s.ds_rissvert_ul, ul, "ds ul");
    feld(133, r2, s.ds_rissvert_ur, ur, "ds ur");
    z.Text(g.X(172), r1, "mm");
    z.Text(g.X(172), r2, "mm");
    y = r2 + 21;
  } else {
    const bool wand = g.a == 56;
    y += 20;
    z.Text(g.X(40), y, wand ? "außen" : "oben");
    feld(90, y, s.ds_rissvert_ol, true, wand ? "ds außen" : "ds oben");
    z.Text(g.X(130), y, "mm");
    y += 21;
    z.Text(g.X(40), y, wand ? "innen" : "unten");
    feld(90, y, s.ds_rissvert_ul, true, wand ? "ds innen" : "ds unten");
    z.Text(g.X(130), y, "mm");
    y += 21;
  }
}

void Bs_Riss(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  // False for applications 94 and 84, which get neither the bond row nor the rows for the kzt
  // factors and the kind of first cracking.
  const bool Q = !g.A({94, 84});
  z.Gruppenbalken(y);
  z.Check(g.X(20), y, "Rissnachweis", s.rissnachweis, Aktiv(), kTitelFont);
  y += 25;
  if (!*s.rissnachweis) return;
  // The choice stores 0 to 3 in the order of the texts. The rows stand 15 px apart, so the last is
  // at y + 45, and 25 px more lead to the next row.
  if (g.A({56, 58})) {
    z.Text(g.X(0), y - 6 + 15, "Nachweis-");
    z.Text(g.X(0), y + 6 + 15, "verfahren");
    const char* texte[4] = {g.din ? "DIN, 11.2.2 + 3" : "EC 2, 7.3.2 + 3", g.din ? "DIN, 11.2.2 + 4" : "EC 2, 7.3.2 + 4",
                            "P. Schießl", "P. Noakowski"};
    for (int i = 0; i < 4; ++i) z.Radio(g.X(103), y + 15 * i, texte[i], i, s.rissverfahren);
    y += 45 + 25;
  }
  // Application 32 has no diameters on this page and goes straight on to the crack width.
  if (g.a != 32) Bs_Durchmesser(g);
  y += 4;
  z.Text(g.X(0), y, "Rissbreite w");
  z.Text(g.X(72), y + 2, "k", kIndexFont);
  // For walls wk_2 is the outer and wk_1 the inner width, so the upper row writes the second
  // variable. The other applications use wk_1 alone.
  if (g.a == 56) {
    z.Text(g.X(40), y + 21, "außen");
    z.Zahl(g.X(90), y + 21, s.wk_2, "%5.2f", Aktiv(), "wk außen", Clip_To_Tenth_Or_One);
    z.Text(g.X(146), y + 21, "mm");
    z.Text(g.X(40), y + 42, "innen");
    z.Zahl(g.X(90), y + 42, s.wk_1, "%5.2f", Aktiv(), "wk innen", Clip_To_Tenth_Or_One);
    z.Text(g.X(146), y + 42, "mm");
    y += 42;
  } else {
    z.Zahl(g.X(90), y, s.wk_1, "%5.2f", Aktiv(), "wk", Clip_To_Tenth_Or_One);
    z.Text(g.X(146), y, "mm");
  }
  if (!g.A({56, 94}))
    z.Hinweis2(y, g.din ? "wk < 0.30 mm: häufige oder seltene Ewk" : "wk < 0.30 mm: häufige oder seltene BemSit",
               g.din ? "wk ‗ 0.30 mm: quasi-ständige Ewk" : "wk ‗ 0.30 mm: quasi-ständige BemSit");
  y += 25;
  if (!g.A({56, 94}) && g.stufe >= 2) {
    z.Hinweisbox(y);
    z.Check(g.X(20), y, "kurzfristige Lasteinwirkung", s.kurzfristige_last);
    z.Text(g.X(z.h), y, "Dauerstandeffekt", kIndexFont);
    y += 25;
  }
  if (Q) {
    z.Text(g.X(0), y, "Verbund");
    z.Liste(g.X(90), y, kBsVerbundListe, 6, 2, s.verbund, Aktiv(), "Verbund");
    if (g.din)
      z.Hinweis2(y, "zur Berücksichtigung der Verbund-", "eigenschaften der Bewehrung");
    else
      z.Hinweis2(y, "Verbundeigenschaften der Bewehrung", "=gut: Betonrippenstahl");
    y += 25;
  }
  if (g.zwang) {
    // Below level 2 the switch has no row here, yet its stored value still decides about the rows
    // that follow.
    if (g.stufe >= 2) {
      z.Check(g.X(20), y, "Begrenzung der Rissbreite (aus Lastbeanspruchung)", s.rissbreitenbegrenzung);
      y += 21;
    }
    if (*s.rissbreitenbegrenzung) {
      if (Q) {
        // kzt0 may not lie below kzt while the minimum reinforcement is on: with kzt = 0.65 an
        // entry of 0.50 is raised to 0.65 at the next build. Without the minimum reinforcement
        // kzt0 stays free.
        if (*s.mindestbewehrung_zwang_aktiv && *s.k_zt0 < *s.k_zt) *s.k_zt0 = *s.k_zt;
        z.Text(g.X(20), y, "Beiwert");
        z.Text(g.X(70), y, "k");
        z.Text(g.X(76), y + 2, "zt0", kIndexFont);
        z.Zahl(g.X(110), y, s.k_zt0, "%6.2f", Aktiv(), "kzt0", Clip_Negative_To_Zero);
        z.Hinweis2(y, "zur Berücksichtigung des Betonalters (kzt0 ‗ kzt)", "bei Verkehrslastaufbringung (=1.0: 28 Tage)");
        y += 25;
      } else {
        *s.k_zt0 = 1.0;
      }
    }
    z.Check(g.X(20), y,
            g.din ? "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang) "
                  : "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)",
            s.mindestbewehrung_zwang_aktiv);
    // Gives both pages the same label, although the DIN caption differs by a blank at its end.
    View_Area_Set_Label(z.area, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)");
    y += 21;
    if (*s.mindestbewehrung_zwang_aktiv) {
      if (Q) {
        // The same variable on both pages; the DIN row starts 20 px further left.
        if (g.din) {
          z.Text(g.X(0), y, "Beiwert");
          z.Text(g.X(50), y, "k");
          z.Text(g.X(56), y + 2, "zt", kIndexFont);
          z.Zahl(g.X(90), y, s.k_zt, "%6.2f", Aktiv(), "kzt");
        } else {
          z.Text(g.X(20), y, "Beiwert");
          z.Text(g.X(70), y, "k");
          z.Text(g.X(76), y + 2, "zt", kIndexFont);
          z.Zahl(g.X(110), y, s.k_zt, "%6.2f", Aktiv(), "kzt");
        }
        z.Hinweis2(y, "zur Berücksichtigung des Betonalters",
                   "(¸0.65: frühes Betonalter, Abfluss der Hydratationswärme)");
        y += 25;
        z.Text(g.X(20), y - 6, "Erstriss-");
        z.Text(g.X(20), y + 6, "bildung");
        z.Radio(g.X(105), y, "unter zentr. Zwang", 1, s.mindestbewehrung_zwang);
        z.Radio(g.X(105), y + 15, "unter Biegezwang", 2, s.mindestbewehrung_zwang);
        y += 15 + 18 + 6;
        z.Text(g.X(20), y - 6, "Indu-");
        z.Text(g.X(20), y + 6, "zierung");
        z.Radio(g.X(105), y, "innerhalb", 0, s.zwang_ausserhalb);
        z.Hinweis2(y, "Erm. des Beiwerts k zur Berücksichtigung von", "nichtlinear verteilten Betonzugspannungen");
        z.Radio(g.X(105), y + 15, "außerhalb", 1, s.zwang_ausserhalb);
        z.Text(g.X(z.h), y + 19, "(außerhalb induz., z.B. Stützensenkung: k=1.0)", kIndexFont);
        y += 15 + 25;
      }
      // The minimum tensile strength is offered to applications 32 and 33; the gap in the caption
      // takes the index of k.
      if (g.A({32, 33})) {
        z.Check(g.X(40), y, "Mindestzugfestigkeit einhalten, wenn k   ‗ 1", s.mindestzugfestigkeit);
        z.Text(g.X(265), y + 2, "zt", kIndexFont);
        y += 21;
      }
      if (g.a != 94) {
        z.Hinweisbox(y);
        z.Check(g.X(40), y, "langsam erhärtender Beton", s.langsam_erhaertend);
        z.Text(g.X(z.h), y, "Reduktion der Mindestbewehrung");
        y += 21;
      }
    }
  }
  y += 14;
}

// --- Fatigue, stresses, deflection --------------------------------------------------------------

void Bs_Ermuedung(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  // Where the check is not offered its switch is cleared, so that a stored 1 cannot stay on
  // unseen. y is left alone, and the next bar takes this place.
  if (g.A({56, 84, 94, 58}) || !Get_Bemop_Ermuedung_Angeboten()) {
    *s.ermuedungsnachweis = 0;
    return;
  }
  z.Gruppenbalken(y);
  z.Check(g.X(20), y, "Ermüdungsnachweis", s.ermuedungsnachweis, Aktiv(), kTitelFont);
  if (!*s.ermuedungsnachweis) {
    y += 25;
    return;
  }
  y += 29;
  // On the EC 2-2 page the caption is a quotient and needs an index more; the second hint there
  // speaks of a related stress range to match.
  if (g.zwei && !g.din) {
    z.Text(g.X(0), y, "ú╠    /┼");
    z.Text(g.X(49), y + 2, "s", kIndexFont);
  } else {
    z.Text(g.X(0), y, "ú╠");
  }
  z.Text(g.X(17), y + 2, "Rsk", kIndexFont);
  z.Zahl(g.X(70), y, s.dsigma_rsk, "%5.1f", Aktiv(), "dsigma_Rsk");
  z.Text(g.X(125), y, "N/mm²");
  if (g.din)
    z.Hinweis2(y, "bezogene Spannungsschwingbreite der" , g.zwei ? "Längsbewehrung (s. Anhang 106)" : "Längsbewehrung");
  else
    z.Hinweis2(y, g.zwei ? "bezogene Spannungsschwingbreite der" : "Spannungsschwingbreite der", "Längsbewehrung");
  y += 25;
  // Stress range of the shear reinforcement, from level 2 on and not for application 220. The hint
  // has three lines, so its frame is drawn directly: the two-line box would end at y + 7, this one
  // ends at y + 19.
  if (g.stufe >= 2 && g.a != 220) {
    z.Text(g.X(0), y, "ú╠");
    z.Text(g.X(17), y + 2, "RskV", kIndexFont);
    z.Zahl(g.X(70), y, s.dsigma_rsk_v, "%5.1f", Aktiv(), "dsigma_RskV");
    z.Text(g.X(125), y, "N/mm²");
    View_Area_Add_Frame(z.area, g.X(z.h - 5), y - 17, g.X(z.w), y + 19, z.f.hinweis);
    z.Text(g.X(z.h), y - 9, "Spannungsschwingbreite der Querkraftbewehrung", kIndexFont);
    z.Text(g.X(z.h), y + 3, "Bei 90°-Bügeln mit Bügelhöhen ‗ 60 cm", kIndexFont);
    z.Text(g.X(z.h), y + 15, "und Ñbü ¾ 16 mm gilt i.d.R. ú╠RskV = ú╠Rsk", kIndexFont);
    y += 37;
  }
  z.Text(g.X(0), y, "t");
  z.Text(g.X(7), y + 2, "0", kIndexFont);
  z.Zahl(g.X(70), y, s.erstbelastung_t0, "%5.0f", Aktiv(), "t0");
  z.Text(g.X(125), y, "d");
  z.Hinweis2(y, "Zeitpunkt der Erstbelastung des", "Betons");
  y += 33;
}

// 0 when the page ends here (refresh without the closing copy).
bool Bs_Spannung_Verformung(Bs_Seite& g) {
  Zeichner& z = g.z;
  Bemop_Satz& s = g.s;
  int& y = g.y;
  // Application 94 has no stress check, so the switch is cleared. The result true lets the copy
  // into the other set go ahead.
  if (g.a == 94) {
    *s.spannungsnachweis = 0;
    return true;
  }
  z.Gruppenbalken(y);
  z.Check(g.X(20), y, "Spannungsnachweis", s.spannungsnachweis, Aktiv(), kTitelFont);
  y += 25;
  if (*s.spannungsnachweis) {
    const double fck = -Get_Betonguete_fck(*s.betonguete, *s.fck, g.t);
    const double fyk = Get_Stahlguete_fyk(*s.stahlguete_laengs, *s.fyk, g.t);
    // The pair not chosen is derived from the other at each build. With factors, fck 30 and 0.6
    // give -18.0 and fyk 500 and 0.8 give 400. With stresses, -18.0 / -30 gives 0.6 again. The
    // concrete stress is kept negative throughout.
    if (*s.spannungsgrenzen_faktor == 1) {
      *s.zul_sigma_c = -fck * *s.faktor_sigma_c;
      *s.zul_sigma_s = fyk * *s.faktor_sigma_s;
    } else {
      // A free grade without strength keeps its factors.
      if (fck > 0.0) *s.faktor_sigma_c = *s.zul_sigma_c / -fck;
      // The same guard against a division by zero for the steel: 400 / 500 gives 0.8.
      if (fyk > 0.0) *s.faktor_sigma_s = *s.zul_sigma_s / fyk;
    }
    // Application 84 gets no choice of the mode, but the stored mode still decides which column is
    // open.
    if (g.a != 84) {
      z.Text(g.X(0), y, "Vorgabe:");
      z.Radio(g.X(85), y, "Faktor", 1, s.spannungsgrenzen_faktor);
      z.Radio(g.X(190), y, "zul ╠", 2, s.spannungsgrenzen_faktor);
      View_Area_Set_Label(z.area, "zul sigma");
      y += 21;
    }
    const bool faktor = *s.spannungsgrenzen_faktor == 1;
    // Each row shows factor and stress side by side. One of the two fields is open, the other
    // shows the derived value.
    struct Zeile {
      const char* i;
      const char* i2;
      double* f;
      double* w;
      const char* lf;
      const char* lw;
    } zeilen[] = {{"c", "ck", s.faktor_sigma_c, s.zul_sigma_c, "Faktor c", "zul sigma_c"},
                  {"s", "yk", s.faktor_sigma_s, s.zul_sigma_s, "Faktor s", "zul sigma_s"}};
    for (const Zeile& r : zeilen) {
      z.Text(g.X(0), y, "zul ╠   =");
      z.Text(g.X(29), y + 2, r.i, kIndexFont);
      z.Zahl(g.X(70), y, r.f, "%5.2f", Aktiv_Wenn(faktor), r.lf);
      z.Text(g.X(126), y, "* f");
      z.Text(g.X(142), y + 2, r.i2, kIndexFont);
      z.Text(g.X(157), y, "=");
      z.Zahl(g.X(174), y, r.w, "%5.1f", Aktiv_Wenn(!faktor), r.lw);
      z.Text(g.X(230), y, "N/mm²");
      y += 21;
    }
    y += 14;
  }
  // Last block of application 32, so y is not moved past its last row.
  if (g.a == 32) {
    z.Gruppenbalken(y);
    z.Check(g.X(20), y, "Verformungsnachweis", s.verformungsnachweis, Aktiv(), kTitelFont);
    if (*s.verformungsnachweis) {
      y += 25;
      z.Text(g.X(0), y, "nach Heft 240, DAfStb", kTitelFont);
      y += 21;
      z.Text(g.X(0), y, "Verkehrslastanteile:");
      struct Zeile {
        const char* text;
        double* v;
      } zeilen[] = {{"unterer Grenzwert (Zust. 1)", s.verformung_faktor_1},
                    {"oberer Grenzwert (Zust. 2)", s.verformung_faktor_2},
                    {"kriecherzeugende Dauerlast", s.verformung_faktor_3}};
      for (const Zeile& r : zeilen) {
        y += 21;
        z.Text(g.X(20), y, r.text);
        z.Zahl(g.X(200), y, r.v, "%5.2f", Aktiv(), r.text, Clip_To_Unit_Range);
      }
      y += 25;
      z.Text(g.X(0), y, g.din ? "nach DIN 1045-1, 11.3.2" : "nach EC 2, 7.4.2", kTitelFont);
      y += 21;
      z.Text(g.X(0), y, "Biegeschlankheit:");
      // DIN shows kappa in each case and puts the limit above it when position 2 is chosen. EC 2
      // shows either the limit or K. li_d_grenze and kappa_li serve both pages.
      if (g.din) {
        z.Text(g.X(60), y, "l  /d ¾");
        z.Text(g.X(65), y + 2, "i", kIndexFont);
        z.Liste(g.X(120), y, kBsSchlankDin, 4, 3, s.verformung_art, Aktiv(), "Biegeschlankheit");
        y += 21;
        if (*s.verformung_art == 2) {
          z.Text(g.X(70), y, "┼   =");
          z.Text(g.X(80), y + 2, "d", kIndexFont);
          z.Zahl(g.X(120), y, s.li_d_grenze, "%5.2f", Aktiv(), "lambda_d");
          y += 21;
        }
        z.Text(g.X(30), y, "║ = l  /l     =");
        z.Text(g.X(60), y + 2, "i", kIndexFont);
        z.Text(g.X(78), y + 2, "eff", kIndexFont);
        z.Zahl(g.X(120), y, s.kappa_li, "%5.2f", Aktiv(), "kappa");
        z.Hinweis2(y, "║ = 0: Ersatzstützweite li wird", "vom Programm ermittelt");
      } else {
        z.Text(g.X(60), y, "l    /d ¾");
        z.Text(g.X(65), y + 2, "eff", kIndexFont);
        z.Liste(g.X(120), y, kBsSchlankEc2, 8, 3, s.verformung_art, Aktiv(), "Biegeschlankheit");
        y += 21;
        if (*s.verformung_art == 2) {
          z.Text(g.X(76), y, "┼   =");
          z.Text(g.X(86), y + 2, "d", kIndexFont);
          z.Zahl(g.X(120), y, s.li_d_grenze, "%5.2f", Aktiv(), "lambda_d");
        } else {
          z.Text(g.X(85), y, "K =");
          z.Zahl(g.X(120), y, s.kappa_li, "%5.2f", Aktiv(), "K");
          z.Hinweis2(y, "K = 0: Beiwert zur Ber. des stat. Systems", "wird vom Programm ermittelt");
        }
      }
    }
    // False here and for application 58 below. Neither belongs to the applications that
    // Bs_Abschluss copies.
    return false;
  }
  if (g.a == 58) {
    z.Gruppenbalken(y);
    z.Check(g.X(20), y, "Nachweis der Biegeschlankheit (Treppenlauf) / charakt. Durchbiegungen (Podestplatte)",
            s.verformungsnachweis, Aktiv(), kTitelFont);
    return false;
  }
  *s.verformungsnachweis = 0;
  return true;
}

// Applications 33, 84 and 94 keep both sets alike: the materials are copied,
// the rest goes through the transfer of the options.
void Bs_Abschluss(Bs_Seite& g) {
  if (!g.A({33, 84, 94})) return;
  Bemop_Seitenwerte& p = g.p;
  // Both tables point into the same working copy; von is the set of the page just built, nach the
  // other one.
  Bemop_Satz von = g.din ? Satz_DIN(p) : Satz_EC2(p);
  Bemop_Satz nach = g.din ? Satz_EC2(p) : Satz_DIN(p);
// The stars matter: they copy the values. Without them the local table nach would take over
// pointers and the working copy would stay unchanged.
#define BS_KOPIE(name) *nach.name = *von.name;
  BS_KOPIE(betonguete) BS_KOPIE(stahlguete_laengs) BS_KOPIE(stahlguete_quer) BS_KOPIE(betonguete_materialdaten)
  BS_KOPIE(rohdichte) BS_KOPIE(fck) BS_KOPIE(eps_c2) BS_KOPIE(eps_c2u) BS_KOPIE(n) BS_KOPIE(ecm) BS_KOPIE(fctm)
  BS_KOPIE(fyk) BS_KOPIE(ftk) BS_KOPIE(eps_su) BS_KOPIE(es)
#undef BS_KOPIE
  if (g.din)
    Transfer_Bemop_Norm(1, 4, g.qa);
  else
    Transfer_Bemop_Norm(4, 1, g.qa);
}

// Builds one page: settles codes and variants, clears the area, then calls the blocks in page
// order. The blocks share g and hand y on, and several of them correct stored values on the way,
// so drawing a page can change the working copy.
void Bs_Seite_Bauen(int area, int querschnittsart, bool din) {
  (void)kEc2SeitenRegistered;
  Bs_Seite g(Bemop_Seiten(), din);
  g.s = din ? Satz_DIN(g.p) : Satz_EC2(g.p);
  g.qa = querschnittsart;
  g.gemeldet = CurOb_Application_Number();
  g.a = Seiten_Anwendung(g.gemeldet);
  // Taken from the reported number, as a has lost the difference. On the EC 2 page 114 gives a =
  // 104, code 21 and variant 4, while 35 gives a = 33, code 4 and variant 1.
  g.zwei = g.gemeldet == 114 || g.gemeldet == 115;
  g.code = din ? (g.zwei ? 2 : 1) : (g.zwei ? 21 : 4);
  g.norm = din ? 1 : 4;
  g.t = g.zwei ? 4 : g.a == 94 ? 7 : g.A({32, 56}) ? 2 : 1;
  g.stufe = Get_Bemop_Normstufe();
  // Application 32, or 220 with cross-section 3, both from level 2 on. The steel lists are built
  // with this flag, so it has to be settled before them.
  g.gitter = g.stufe >= 2 && (g.a == 32 || (g.a == 220 && g.qa == 3));
  // Holds wherever gitter does, and also for cross-sections 1 and 2 of applications 220 and 104.
  g.fuge = g.stufe >= 2 && (g.a == 32 || (g.a == 220 && g.qa == 3) || (g.A({220, 104}) && (g.qa == 1 || g.qa == 2)));
  g.b500 = g.zwei || g.a == 94;
  g.zwang = !(g.stufe < 2 && g.a == 242);
  const Bemop_Layout_Werte& l = Bemop_Layout();
  g.z.area = area;
  g.z.x0 = l.x0;
  g.z.y0 = l.y0;
  g.z.w = l.breite;
  g.z.h = l.hinweis;
  g.z.f = Farben_Berechnen();
  Zeichner& z = g.z;

  // For application 58 the area is not cleared here, so the rows are added to what it already
  // holds.
  if (g.a != 58) View_Area_Clear(area);
  // Read before the next test, so a DIN build that ends there still updates the offsets for
  // Bemop_Seite_DIN_Scroll.
  if (din) View_Area_Inquire(area, &g_ec2_seiten.din_scroll_x, &g_ec2_seiten.din_scroll_y);
  if (!g.p.bemessen) return;
  g.y = z.y0;
  // The title bar takes 25 px; without it the first block of application 94 starts at y0 itself.
  if (g.a != 94) {
    View_Area_Add_Frame(area, z.x0 - 5, g.y - 12, z.x0 + z.w, g.y + 4, z.f.titel);
    char titel[120];
    // snprintf cuts a long title after 119 characters and still ends it with a zero.
    std::snprintf(titel, sizeof titel, "Nachweise nach %s", Get_Norm_Title(g.code, 0, 1));
    z.Text(z.x0, g.y, titel, kTitelFont, WHITE_CI);
    g.y += 25;
  }
  // Bs_Beton and Bs_Stahl draw from these lists. The stored positions are corrected right after,
  // before a block compares them or looks up a grade.
  g.beton = Build_Betonguete_Liste(g.t, &g.n_beton);
  g.stahl = Build_Stahlguete_Liste(g.t, &g.n_stahl, g.gitter);
  *g.s.betonguete = Skip_Betonliste_Trenner(*g.s.betonguete, g.t);
  *g.s.stahlguete_laengs = Skip_Stahlliste_Trenner(*g.s.stahlguete_laengs, g.t);

  // Bs_Beton goes first because it settles grade and density, from which Bs_Kriechen computes fck
  // and fcm.
  Bs_Beton(g);
  Bs_Kriechen(g);
  Bs_Stahl(g);
  if (Get_Bemop_Expositionsklassen()) {
    // A gap before the exposure bar, needed when steel rows were drawn above it.
    if (g.stahl_zeilen) g.y += 8;
    Bs_Exposition(g);
  }
  bool weiter = true;
  // Application 84 has no bending block. The minimum reinforcement is set to 0 because this page
  // has no row to switch it off.
  if (g.a == 84) {
    *g.s.mindestbewehrung = 0;
    Bs_Schub(g);
    Bs_Riss(g);
  } else {
    if (g.stahl_zeilen || g.beton_zeilen) g.y += 8;
    Bs_Biegung(g);
    // Application 94 goes from bending straight to the crack block, without shear and fire.
    if (g.a != 94) {
      Bs_Schub(g);
      if (g.A({32, 33})) Bs_Brand(g);
      if (din && g.a == 56) Bs_Wandbrand(g);
    }
    Bs_Riss(g);
  }
  Bs_Ermuedung(g);
  weiter = Bs_Spannung_Verformung(g);
  // Skipped when the stress and deflection block reports that the page ends there. The refresh
  // follows in both cases.
  if (weiter) Bs_Abschluss(g);
  View_Area_Refresh(area);
}

}  // namespace

void Define_Bemop_Seite_EC2(int area, int querschnittsart) { Bs_Seite_Bauen(area, querschnittsart, false); }

void Define_Bemop_Seite_DIN1045_1(int area, int querschnittsart) { Bs_Seite_Bauen(area, querschnittsart, true); }

// Hands out the offsets stored at the last DIN build; before the first one and after a reset both
// are 0. The pointers are written without a test, so both must be valid.
void Bemop_Seite_DIN_Scroll(int* x, int* y) {
  *x = g_ec2_seiten.din_scroll_x;
  *y = g_ec2_seiten.din_scroll_y;
}
