/*
 * Lays out the input rows for the creep and shrinkage of concrete in a view area and computes both
 * final values in the same pass. The fields are bound by address to one process-wide state, so
 * what is entered in one calculator is what the other reads on its next call. Each Define function
 * takes its first row through *y and moves it on, so callers chain them from top to bottom. The
 * combined group runs the creep part before the shrinkage part, because the latter may leave out
 * input rows that the former has just added.
 */
#include "btnfelka2/kriechrechner.h"

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "material/kriechen.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kLabel = 0x1000;
constexpr int kIndex = 0x1002;
constexpr int kTitle = 0x11000;
// 70 years, the age the final values are taken at.
constexpr double kEndalter = 25550.0;

const Guete_Listeneintrag kZementKriechen[] = {{0, "32.5 N"}, {0, "32.5 R"}, {0, "42.5 N"},
                                               {0, "42.5 R"}, {0, "52.5 N"}, {0, "52.5 R"}};
const Guete_Listeneintrag kZementSchwinden[] = {{0, "32.5 N"}, {0, "32.5 R"}, {0, "42.5 N"},
                                                {0, "42.5 R"}, {0, "52.5 N"}, {0, "52.5 R"}};

// The view-area items are given addresses of these members, so the state has static storage and
// outlasts the call that adds the items. The flag aktiv serves the fields that are open on each
// pass, while the two others are set anew by the group from its check boxes.
struct Rechner_State {
  Kriechrechner_Eingaben eingaben;
  Kriechen_Knicken_Werte knicken;
  int32_t aktiv = 1;
  int32_t kriechzahl_aktiv = 1;
  int32_t schwinddehnung_aktiv = 1;
  // Assigns in place, so addresses and references handed out earlier still point at the live state
  // after a reset.
  void Reset() { *this = Rechner_State{}; }
} g_kriechrechner;

const int kKriechrechnerRegistered = Register_State_Reset([] { g_kriechrechner.Reset(); });

int Hinweisfarbe() { return Nearest_RGB_Color(234, 244, 215); }

// Text with an index 2 px lower.
void Kriechrechner_Text(int area, int x, int y, const char* text, int font = kLabel) {
  View_Area_Add_Text(area, x, y, text, font, 0, 0);
}
void Index(int area, int x, int y, const char* text) { Kriechrechner_Text(area, x, y + 2, text, kIndex); }

// Corrects the stored entry itself, so the field and the formulas use the same number: 30 becomes
// 40, 120 becomes 100 and 65 stays.
void Luftfeuchte_Begrenzen() {
  double& rh = g_kriechrechner.eingaben.ks_luftfeuchte;
  if (rh < 40.0) rh = 40.0;
  if (rh > 100.0) rh = 100.0;
}

// Cement class, humidity and notional size, rows y0 + 25, + 46, + 67.
void Gemeinsame_Zeilen(int area, int x, int y0, const Guete_Listeneintrag* zement,
                       const char* feuchte_text, const char* feuchte_format) {
  Kriechrechner_Text(area, x, y0 + 25, "Zementfestigkeitsklasse");
  View_Area_Add_List_Field(area, x + 168, y0 + 25, zement, kLabel, 5, 6,
                           &g_kriechrechner.eingaben.ks_zementklasse, &g_kriechrechner.aktiv);
  Kriechrechner_Text(area, x, y0 + 46, feuchte_text);
  View_Area_Add_Number_Field(area, x + 168, y0 + 46, &g_kriechrechner.eingaben.ks_luftfeuchte, feuchte_format,
                             kLabel, 0, &g_kriechrechner.aktiv);
  // The limit is applied here, before the callers compute with the inputs. A caller that skips
  // these rows relies on an earlier call having applied it.
  Luftfeuchte_Begrenzen();
  Kriechrechner_Text(area, x, y0 + 67, "wirksame Bauteildicke h");
  Index(area, x + 140, y0 + 67, "0");
  View_Area_Add_Number_Field(area, x + 168, y0 + 67, &g_kriechrechner.eingaben.ks_h0, "%6.1f", kLabel, 0,
                             &g_kriechrechner.aktiv);
  Kriechrechner_Text(area, x + 230, y0 + 67, "cm");
  // The formula only where the page is wide enough.
  const int h = Bemop_Layout().hinweis;
  // With hinweis 280 the test 260 > 260 fails; from 281 on the formula starts at x + 261 or
  // further right, clear of the unit at x + 230.
  if (h - 20 > 260) {
    const int fx = x + h - 20;
    Kriechrechner_Text(area, fx, y0 + 67, "h  = 2 A  / u");
    Index(area, fx + 8, y0 + 67, "0");
    Index(area, fx + 48, y0 + 67, "c");
  }
}

}  // namespace

Kriechrechner_Eingaben& Kriechrechner() {
  (void)kKriechrechnerRegistered;
  return g_kriechrechner.eingaben;
}

Kriechen_Knicken_Werte& Kriechen_Knicken() { return g_kriechrechner.knicken; }

// The rows are added first, then the value is computed from the limited inputs. *y ends at y0 +
// 92, so the usual step of 21 puts the caller's next row at y0 + 113, below the frame's lower edge
// at y0 + 97.
double Define_Kriechzahl_Rechner(int area, int width, int x, int* y, double fcm, int norm) {
  const int y0 = *y;
  View_Area_Add_Frame(area, x - 3, y0 + 12, x + width, y0 + 97, Hinweisfarbe());
  Gemeinsame_Zeilen(area, x, y0, kZementKriechen,
                    "relative Luftfeuchte 40% ¾            %  ¾ 100%", "%3.0f");
  Kriechrechner_Text(area, x, y0 + 88, "Belastungsbeginn t");
  Index(area, x + 113, y0 + 88, "0k");
  View_Area_Add_Number_Field(area, x + 168, y0 + 88, &g_kriechrechner.eingaben.ks_t0, "%3.0f", kLabel, 0, &g_kriechrechner.aktiv);
  Kriechrechner_Text(area, x + 205, y0 + 88, "d");
  // Calc_Kriechzahl has no parameter for the norm, so it has to be selected beforehand. The
  // selection is not put back afterwards.
  Set_Stbmat_Norm(norm);
  const Kriechrechner_Eingaben& e = g_kriechrechner.eingaben;
  const double phi =
      Calc_Kriechzahl(e.ks_luftfeuchte, e.ks_zementklasse, 10.0 * e.ks_h0, e.ks_t0, kEndalter, fcm);
  *y = y0 + 92;
  return phi;
}

double Define_Schwinddehnung_Rechner(int area, int width, int x, int* y, double fcm, double fck,
                                     int norm, int kriechrechner_sichtbar) {
  // With the creep rows on the page the same inputs are already shown, so no item is added and *y
  // stays; the strain is computed either way.
  if (!kriechrechner_sichtbar) {
    const int y0 = *y;
    View_Area_Add_Frame(area, x - 3, y0 + 12, x + width, y0 + 73, Hinweisfarbe());
    Gemeinsame_Zeilen(area, x, y0, kZementSchwinden,
                      "relative Luftfeuchte 40% ¾          %  ¾ 100%", "%2.0f");
    *y = y0 + 71;
  }
  Set_Stbmat_Norm(norm);
  const Kriechrechner_Eingaben& e = g_kriechrechner.eingaben;
  // The notional size is entered in cm and passed on in mm: 15 becomes 150.
  return Calc_Schwinddehnung(e.ks_luftfeuchte, e.ks_zementklasse, 10.0 * e.ks_h0, 0.0, kEndalter,
                             fcm, fck);
}

// The caller fills norm, fck and rohdichte of the group's values beforehand, since the mean
// strength for both calculators is derived from them. With both boxes ticked and no buckling rows,
// *y moves by 21 + 92 + 21 + 21 + 21 = 176.
void Define_Kriechen_Knicken_Gruppe(int area, int width, int x, int* y) {
  Kriechen_Knicken_Werte& w = g_kriechrechner.knicken;
  const double fcm = Calc_fcm(w.norm, w.fck, w.rohdichte);

  Kriechrechner_Text(area, x, *y, "┌(ý,t   )");
  Index(area, x + 30, *y, "0k");
  // The field is closed to entry while the calculator supplies the number.
  g_kriechrechner.kriechzahl_aktiv = w.kriechzahl_berechnen ? 0 : 1;
  View_Area_Add_Number_Field(area, x + 70, *y, &w.kriechzahl, "   %5.3f", kLabel, 0,
                             &g_kriechrechner.kriechzahl_aktiv);
  *y += 21;
  View_Area_Add_Check_Box(area, x + 20, *y, "┌(ý,t   ) berechnen", kLabel, 0,
                          &w.kriechzahl_berechnen, &g_kriechrechner.aktiv);
  // The result replaces the entered value, and unticking the box leaves the last result in place.
  // It has to be stored before the effective coefficient further down multiplies it.
  if (w.kriechzahl_berechnen)
    w.kriechzahl = Define_Kriechzahl_Rechner(area, width - 20, x + 20, y, fcm, w.norm);
  *y += 21;

  const int a = CurOb_Application_Number();
  if (a == 33 || a == 35 || a == 94) {
    Kriechrechner_Text(area, x, *y, "für Knicknachweise:");
    *y += 21;
    Kriechrechner_Text(area, x, *y, "M       /M");
    Index(area, x + 10, *y, "1perm");
    Index(area, x + 60, *y, "1Ed");
    View_Area_Add_Number_Field(area, x + 90, *y, &w.m1perm_m1ed, "  %6.3f", kLabel, 0, &g_kriechrechner.aktiv);
    *y += 23;
    Kriechrechner_Text(area, x, *y, "┌    =");
    Index(area, x + 8, *y, "eff");
    Kriechrechner_Text(area, x + 40, *y, "┌(ý,t   )");
    Index(area, x + 70, *y, "0k");
    Kriechrechner_Text(area, x + 100, *y, "M       /M     =");
    Index(area, x + 110, *y, "1perm");
    Index(area, x + 160, *y, "1Ed");
    Kriechrechner_Text(area, x + 200, *y, Vuk_Format("%.3lf", w.kriechzahl * w.m1perm_m1ed).c_str(), kTitle);
    *y += 25;
  }

  Kriechrechner_Text(area, x, *y, "¥");
  Index(area, x + 8, *y, "cs,ý");
  g_kriechrechner.schwinddehnung_aktiv = w.schwinddehnung_berechnen ? 0 : 1;
  View_Area_Add_Number_Field(area, x + 70, *y, &w.schwinddehnung, "  %6.3f", kLabel, 0,
                             &g_kriechrechner.schwinddehnung_aktiv);
  Kriechrechner_Text(area, x + 148, *y, "ë");
  *y += 21;
  View_Area_Add_Check_Box(area, x + 20, *y, "¥      berechnen", kLabel, 0,
                          &w.schwinddehnung_berechnen, &g_kriechrechner.aktiv);
  // The tick of the creep box doubles as the sign that the shared input rows are already on the
  // page.
  if (w.schwinddehnung_berechnen)
    w.schwinddehnung = Define_Schwinddehnung_Rechner(area, width - 20, x + 20, y, fcm, w.fck, w.norm,
                                                     w.kriechzahl_berechnen);
  *y += 21;
}
