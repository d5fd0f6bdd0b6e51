/*
 * Runs the modal sheet for the general verification settings and hands out the timber material
 * factors. Edit_Nachweis_Einstellungen copies the settings into a Nweinst_Kopie, and the fields of
 * the view area edit that copy through pointers. On each pass of its loop Nweinst_Apply_Standards
 * overwrites the groups marked as standard and Nweinst_Fill rebuilds the area, so that folding and
 * switched activity become visible. Only OK writes the copy back and updates the verifications.
 * Folding and sheet position live in g_nweinst and outlast the sheet.
 */
#include "nachweise/nweinst.h"

#include <cstdint>
#include <cstdio>

#include "nachweise/nwblock.h"
#include "nachweise/nwmodel.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// Ids that Edit_Prop_Sheet returns: the two buttons end the sheet, the area id passes control to
// View_Area_Edit.
constexpr int kNweinstOk = 1, kNweinstCancel = 2, kNweinstArea = 3;

// Sections in the order of the sheet, with their flag bits.
enum Nweinst_Section { kSecEurocode, kSecHoehe, kSecNutzung, kSecStahl, kSecBeton, kSecHolz, kSecDin1055, kSecCount };
// Indexed by Nweinst_Section like the titles and the folding, so a new section needs an entry in
// each of them at the same place. Bit 0x10 stands twice: the service class and the timber section
// appear together.
constexpr int kNweinstFlag[kSecCount] = {0x20, 0x1, 0x10, 0x2, 0x4, 0x10, 0x8};
constexpr const char* kNweinstTitle[kSecCount] = {
    "Tragfähigkeitsnachweise nach Eurocode", "Höhe über NN:", "Holzbau", "DIN 18800 (Stahlbau):",
    "DIN 1045-1 (Stahlbeton):", "DIN 1052:2008 (Holzbau)", "DIN 1055-100"};

struct Nweinst_State {
  // Unfolded sections; the folding lives for the process.
  int32_t offen[kSecCount] = {1, 1, 1, 0, 0, 0, 0};
  bool centre_set = false;
  int centre_x = 0, centre_y = 0;
};
Nweinst_State g_nweinst;
// The registration happens as a side effect of initialising this constant; the reset restores the
// default folding and the unset centre.
const int kNweinstRegistered = Register_State_Reset([] { g_nweinst = Nweinst_State{}; });

// Columns run by load duration from permanent to very short, as the labels in the timber section
// do. Classes 1 and 2 share this row.
constexpr double kKmodKlasse12[5] = {0.6, 0.7, 0.8, 0.9, 1.1};
constexpr double kKmodKlasse3[5] = {0.5, 0.55, 0.65, 0.7, 0.9};
constexpr double kKdef[3] = {0.6, 0.8, 2.0};

// The sheet's working copies of the settings and its own switches.
struct Nweinst_Kopie {
  Xnchw_Einstellungen s;
  int32_t auto_bits[4] = {};  // 0x1, 0x2, 0x4, 0x8
  int32_t hoehe = 0;          // 1 above NN + 1000 m
  int32_t nutzung = 0;
  int32_t para = 4;
  // Starts unticked on each opening, so existing concrete factors are shown as they are until the
  // box is ticked.
  int32_t beton_standard = 0;  // not stored
  int32_t gamma_m_standard = 1;
  int32_t kmod_standard = 1;
  int32_t grenz_standard = 1;
  int32_t kombityp = 1;
  int32_t aktiv = 1;
  // Activity flags for the number fields, kept as the opposite of the standard switches by
  // Nweinst_Apply_Standards.
  int32_t beton_frei = 1, gamma_m_frei = 0, kmod_frei = 0, grenz_frei = 0;
  int32_t fold = -1;  // a fold button clicked
};

// Overwrites the numbers of each group whose standard switch is set and clears the activity flag
// of its fields. Clearing a switch leaves the standard numbers in place as the starting point for
// typing; the user's earlier numbers are gone from the copy.
void Nweinst_Apply_Standards(Nweinst_Kopie& k) {
  Xnchw_Einstellungen& s = k.s;
  if (k.beton_standard) {
    s.gamma_c_grund = 1.5;
    s.gamma_s_grund = 1.15;
    s.gamma_c_ag = 1.3;
    s.gamma_s_ag = 1.0;
    s.gamma_c_ermued = 1.5;
    s.gamma_s_ermued = 1.15;
    s.gamma_c_erdbeben = 1.5;
    s.gamma_s_erdbeben = 1.15;
  }
  if (k.gamma_m_standard) {
    s.gamma_m = 1.3;
    s.gamma_m_2 = 1.3;
    s.gamma_m_ag = 1.0;
  }
  const int klasse = k.nutzung >= 0 && k.nutzung <= 2 ? k.nutzung : 0;
  if (k.kmod_standard) {
    // Index 2 is service class 3. It gives k_mod 0.65 for medium duration and k_def 2.0, while
    // class 2 gives 0.8 for both.
    for (int i = 0; i < 5; ++i) s.k_mod[i] = klasse == 2 ? kKmodKlasse3[i] : kKmodKlasse12[i];
    s.k_def = kKdef[klasse];
  }
  if (k.grenz_standard) {
    // Pairs of span and cantilever divisors: 300/150 and 200/100 for the rare situation, 200/100
    // for the quasi-permanent one. Nweinst_Fill relies on this order.
    const double limits[6] = {300, 150, 200, 100, 200, 100};
    for (int i = 0; i < 6; ++i) s.grenzwerte[i] = limits[i];
  }
  k.beton_frei = !k.beton_standard;
  k.gamma_m_frei = !k.gamma_m_standard;
  k.kmod_frei = !k.kmod_standard;
  k.grenz_frei = !k.grenz_standard;
}

// Fills the view area from the copies; y runs down the sections.
void Nweinst_Fill(int area, Nweinst_Kopie& k, int flags, int width) {
  const int blau = Nearest_RGB_Color(0, 128, 255);
  const int grau = Nearest_RGB_Color(100, 100, 100);
  static const View_Area_List_Entry kKlassen[3] = {
      {0, "Nutzungsklasse 1"}, {0, "Nutzungsklasse 2"}, {0, "Nutzungsklasse 3"}};
  Xnchw_Einstellungen& s = k.s;
  int y = 6;
  // Moves y on by one line, whereas number below leaves y alone so that two fields can stand in
  // one row; the caller then advances.
  auto text = [&](int x, const char* t, int colour) {
    View_Area_Add_Text(area, x, y + 14, t, 0x1000, colour, 0);
    y += 18;
  };
  auto number = [&](int x, double* value, int32_t* activity) {
    View_Area_Add_Number_Field(area, x, y + 14, value, "%5.2f", 0x1000, BLACK_CI, activity);
  };
  for (int sec = 0; sec < kSecCount; ++sec) {
    if (!(flags & kNweinstFlag[sec])) continue;
    View_Area_Add_Frame(area, 4, y, width - 8, y + 18, blau);
    View_Area_Add_Text(area, 24, y + 14, kNweinstTitle[sec], 0x11000, WHITE_CI, 0);
    // The button's value is the section number; it arrives in k.fold, which the loop in
    // Edit_Nachweis_Einstellungen turns into a fold or unfold.
    View_Area_Add_Button(area, 4, y, 22, y + 18, sec, &k.fold);
    View_Area_Add_Text(area, 8, y + 14, g_nweinst.offen[sec] ? "-" : "+", 0x11000, WHITE_CI, 0);
    y += 24;
    if (!g_nweinst.offen[sec]) continue;
    switch (sec) {
      case kSecEurocode: {
        text(10, "automatische Einrichtung von Extremalbildungs-", BLACK_CI);
        text(10, "vorschriften bei linearer Schnittgrößenermittlung:", BLACK_CI);
        struct Box {
          const char* label;
          const char* lines[3];
        } boxes[4] = {
            {"ständige und vorübergeh. Bemessungssituation",
             {"Standardnachweis, unverzichtbarer Normalfall,", "Sonderlasten bleiben unberücksichtigt", nullptr}},
            {"außergewöhnliche Bemessungssituation",
             {"nur relevant (dann aber unverzichtbar) wenn Lastfälle", "vom Typ Sonderlast definiert sind. Diese werden mit",
              "abgeminderten Sicherheitsfaktoren nachgewiesen."}},
            {"Sonderfall: Norddeutsche Tiefebene",
             {"außergewöhnliche Bemessungssituation für Orte der", "Norddeutschen Tiefebene mit 2,3-fachen Schneelasten",
              "und abgeminderten Sicherheitsfaktoren."}},
            {"Erdbeben", {"nur relevant (dann aber unverzichtbar) wenn Lastfälle", "vom Typ Erdbeben definiert sind.", nullptr}},
        };
        // Box b stands for bit 1 << b of auto_extr, so the order of the boxes is fixed by the
        // stored value.
        for (int b = 0; b < 4; ++b) {
          View_Area_Add_Check_Box(area, 10, y + 14, boxes[b].label, 0x1000, BLACK_CI, &k.auto_bits[b], &k.aktiv);
          y += 18;
          for (const char* line : boxes[b].lines)
            if (line) text(30, line, grau);
          y += 4;
        }
        break;
      }
      case kSecHoehe:
        text(10, "Zur Festlegung der Kombinationsbeiwerte für", grau);
        text(10, "Schneeeinwirkungen nach DIN 1055-100.", grau);
        text(10, "Das Bauwerk wird erstellt", BLACK_CI);
        // Both choices share k.hoehe, and the number passed with each is the value it stands for:
        // 1 above, 0 up to 1000 m.
        View_Area_Add_Choice_Field(area, 10, y + 14, "über NN + 1000m", 0x1000, BLACK_CI, 1, &k.hoehe, &k.aktiv);
        View_Area_Add_Choice_Field(area, 170, y + 14, "bis  NN + 1000m", 0x1000, BLACK_CI, 0, &k.hoehe, &k.aktiv);
        y += 24;
        break;
      case kSecNutzung:
        text(10, "Nutzungsklasse des Bauwerks:", BLACK_CI);
        View_Area_Add_List_Field(area, 10, y + 14, kKlassen, 0x1000, 18, 3, &k.nutzung, &k.aktiv);
        y += 26;
        break;
      case kSecStahl:
        text(10, "Bei Nachweisen nach DIN 18800 werden die", grau);
        text(10, "Schnittgrößen kombiniert nach den Regeln", grau);
        View_Area_Add_Choice_Field(area, 10, y + 14, "gemäß DIN 18800", 0x1000, BLACK_CI, 4, &k.para, &k.aktiv);
        y += 18;
        text(30, "Prinzip: Haupt- und Nebenkombinationen", grau);
        View_Area_Add_Choice_Field(area, 10, y + 14, "gemäß DIN 1055-100", 0x1000, BLACK_CI, 1, &k.para, &k.aktiv);
        y += 18;
        text(30, "Prinzip: führende und nichtführ. Einwirkungen", grau);
        break;
      case kSecBeton: {
        text(10, "Für Tragfähigkeitsnachweise nach DIN 1045-1", BLACK_CI);
        View_Area_Add_Check_Box(area, 10, y + 14, "standard", 0x1000, BLACK_CI, &k.beton_standard, &k.aktiv);
        y += 20;
        View_Area_Add_Text(area, 10, y + 14, "Bemessungssituation", 0x1000, blau, 0);
        View_Area_Add_Text(area, 200, y + 14, "└c", 0x1000, blau, 0);
        View_Area_Add_Text(area, 260, y + 14, "└s", 0x1000, blau, 0);
        y += 18;
        // Pointers into the copied settings let one loop serve all four rows; the fields write
        // straight to the copy.
        struct Row {
          const char* label;
          double* c;
          double* st;
        } rows[4] = {{"ständig u. vorübergehend", &s.gamma_c_grund, &s.gamma_s_grund},
                     {"Ermüdungsnachweis", &s.gamma_c_ermued, &s.gamma_s_ermued},
                     {"Erdbeben", &s.gamma_c_erdbeben, &s.gamma_s_erdbeben},
                     {"außergewöhnlich", &s.gamma_c_ag, &s.gamma_s_ag}};
        for (const Row& r : rows) {
          View_Area_Add_Text(area, 10, y + 14, r.label, 0x1000, BLACK_CI, 0);
          number(190, r.c, &k.beton_frei);
          number(250, r.st, &k.beton_frei);
          y += 18;
        }
        break;
      }
      case kSecHolz: {
        View_Area_Add_Text(area, 10, y + 14, "Materialsicherheitsbeiwerte:", 0x1000, blau, 0);
        View_Area_Add_Check_Box(area, 220, y + 14, "standard", 0x1000, BLACK_CI, &k.gamma_m_standard, &k.aktiv);
        y += 20;
        struct Row {
          const char* label;
          double* v;
        } gm[3] = {{"ständig u. vorübergehend", &s.gamma_m}, {"Erdbeben", &s.gamma_m_2}, {"außergewöhnlich", &s.gamma_m_ag}};
        for (const Row& r : gm) {
          View_Area_Add_Text(area, 10, y + 14, r.label, 0x1000, BLACK_CI, 0);
          number(220, r.v, &k.gamma_m_frei);
          y += 18;
        }
        View_Area_Add_Text(area, 10, y + 14, "Modifikationsbeiwerte:", 0x1000, blau, 0);
        View_Area_Add_Check_Box(area, 220, y + 14, "standard", 0x1000, BLACK_CI, &k.kmod_standard, &k.aktiv);
        y += 20;
        text(10, "Lasteinwirkungsdauer", BLACK_CI);
        const char* dauer[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};
        for (int i = 0; i < 5; ++i) {
          View_Area_Add_Text(area, 20, y + 14, dauer[i], 0x1000, BLACK_CI, 0);
          number(220, &s.k_mod[i], &k.kmod_frei);
          y += 18;
        }
        View_Area_Add_Text(area, 10, y + 14, "Verform.-beiwert:", 0x1000, BLACK_CI, 0);
        number(220, &s.k_def, &k.kmod_frei);
        y += 22;
        text(10, "Grenzwerte für Gebrauchstauglichkeitsnachweise:", blau);
        View_Area_Add_Check_Box(area, 10, y + 14, "nach Norm empfohlene Richtwerte verwenden", 0x1000, BLACK_CI,
                                &k.grenz_standard, &k.aktiv);
        y += 20;
        for (int part = 0; part < 2; ++part) {
          text(10, part == 0 ? "für seltene Bemessungssituation:" : "für quasiständige Bemessungssituation:", BLACK_CI);
          const int rows = part == 0 ? 2 : 1;
          for (int r = 0; r < rows; ++r) {
            // Part 0 uses the pairs at 0 and 2, part 1 the pair at 4; i + 1 is the cantilever's
            // divisor.
            const int i = part == 0 ? 2 * r : 4;
            View_Area_Add_Text(area, 20, y + 14, "l  /", 0x1000, BLACK_CI, 0);
            View_Area_Add_Number_Field(area, 50, y + 14, &s.grenzwerte[i], "%3.0f", 0x1000, BLACK_CI, &k.grenz_frei);
            View_Area_Add_Text(area, 120, y + 14, "Kragarm: l  /", 0x1000, BLACK_CI, 0);
            View_Area_Add_Number_Field(area, 220, y + 14, &s.grenzwerte[i + 1], "%3.0f", 0x1000, BLACK_CI,
                                       &k.grenz_frei);
            y += 18;
          }
        }
        break;
      }
      case kSecDin1055:
        text(10, "Teilsicherheitsbeiwerte └G", BLACK_CI);
        text(10, "für die Standardkombination nach DIN 1055-100", BLACK_CI);
        View_Area_Add_Choice_Field(area, 10, y + 14, "1.35 / 1.00", 0x1000, BLACK_CI, 1, &k.kombityp, &k.aktiv);
        View_Area_Add_Choice_Field(area, 110, y + 14, "1.10 / 0.90", 0x1000, BLACK_CI, 2, &k.kombityp, &k.aktiv);
        View_Area_Add_Choice_Field(area, 210, y + 14, "1.05 / 0.95", 0x1000, BLACK_CI, 3, &k.kombityp, &k.aktiv);
        y += 22;
        break;
      default:
        break;
    }
    y += 6;
  }
}

}  // namespace

// Blocks until the sheet is closed by OK or cancel. With no flags there would be no section to
// show, so it returns at once.
void Edit_Nachweis_Einstellungen() {
  (void)kNweinstRegistered;
  const int flags = Get_Xnchw_Flags();
  if (flags == 0) return;
  Xnchw_Einstellungen& settings = Xnchw_Settings();
  // Without verifications the Eurocode rules of the usual situations are set
  // up at once.
  if ((flags & 0x20) && Xnchw_Count_Nachweise() == 0) settings.auto_extr = 0x1 | 0x2 | 0x8;
  Nweinst_Kopie k;
  k.s = settings;
  for (int b = 0; b < 4; ++b) k.auto_bits[b] = (settings.auto_extr >> b) & 1;
  k.hoehe = settings.schnee_hoehe > 0 ? 1 : 0;
  // Values out of range fall back to the first class, since the list has entries 0 to 2.
  k.nutzung = settings.nutzungsklasse >= 0 && settings.nutzungsklasse <= 2 ? settings.nutzungsklasse : 0;
  k.para = settings.para_modus == 1 ? 1 : 4;
  k.gamma_m_standard = settings.holz_modus_1 ? 1 : 0;
  k.kmod_standard = settings.holz_modus_2 ? 1 : 0;
  k.grenz_standard = settings.grenzwerte_norm ? 1 : 0;
  k.kombityp = settings.standard_kombityp >= 1 && settings.standard_kombityp <= 3 ? settings.standard_kombityp : 1;

  if (!g_nweinst.centre_set) {
    g_nweinst.centre_set = true;
    g_nweinst.centre_x = NPIXEL_X / 2;
    g_nweinst.centre_y = NPIXEL_Y / 2;
  }
  // 360 by 500 pixels with both edges counted, around the remembered centre.
  int x1 = g_nweinst.centre_x - 180, x2 = g_nweinst.centre_x + 179;
  int y1 = g_nweinst.centre_y - 250, y2 = g_nweinst.centre_y + 249;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Allgemeine Nachweiseinstellungen", 11, 1);
  Add_Single_Button_to_PS(x2 - 40, y2 - 28, kNweinstOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 14, y2 - 28, kNweinstCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 10, y2 - 28, Xnchw_Switches_State()->help_key);
  Add_Escape_Area_to_PS(x1 + 9, y1 + 41, x2 - 9, y2 - 40, 1, kNweinstArea);
  Set_Windows_Break_Button(kNweinstCancel);
  const int area = Add_Scrollable_View_Area(x1 + 9, y1 + 41, x2 - 9, y2 - 40, 0, 1);
  Activate_Prop_Sheet();
  int id = 0;
  while (id != kNweinstOk && id != kNweinstCancel) {
    // A fold click is applied once and then reset to -1, or the next pass would toggle the section
    // back.
    if (k.fold >= 0 && k.fold < kSecCount) g_nweinst.offen[k.fold] = !g_nweinst.offen[k.fold];
    k.fold = -1;
    Nweinst_Apply_Standards(k);
    View_Area_Clear(area);
    // The area spans x1 + 9 to x2 - 9, hence 18 less, and the slider's width comes off as well.
    Nweinst_Fill(area, k, flags, x2 - x1 - 18 - kViewAreaSliderWidth);
    View_Area_Refresh(area);
    id = Edit_Prop_Sheet();
    if (id == kNweinstArea) View_Area_Edit(area);
  }
  int dx = 0, dy = 0;
  // Asked before the sheet is undefined and added for cancel too, so the sheet reopens where the
  // user left it.
  Prop_Sheet_Displacement(&dx, &dy);
  g_nweinst.centre_x += dx;
  g_nweinst.centre_y += dy;
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
  if (id != kNweinstOk) return;
  Nweinst_Apply_Standards(k);
  // The bits are gathered from zero, so any beyond the four boxes are dropped.
  k.s.auto_extr = 0;
  for (int b = 0; b < 4; ++b)
    if (k.auto_bits[b]) k.s.auto_extr |= 1 << b;
  k.s.schnee_hoehe = k.hoehe ? 1 : 0;
  k.s.para_modus = k.para == 1 ? 1 : 4;
  k.s.nutzungsklasse = k.nutzung;
  k.s.holz_modus_1 = k.gamma_m_standard;
  k.s.holz_modus_2 = k.kmod_standard;
  k.s.grenzwerte_norm = k.grenz_standard;
  k.s.standard_kombityp = k.kombityp;
  // The whole structure is replaced, so fields the sheet does not show keep the value from its
  // opening. The two calls below come after it so that they work with the new settings.
  settings = k.s;
  Update_All_Nachweise();
  Refresh_Current_Extremierung();
}

// Null pointers are skipped, so a caller can ask for a single factor. The values are those last
// stored, even with the standard switch set; nothing is recomputed here.
void Get_Holz_Gamma_M(double* gamma_m, double* gamma_m_2, double* gamma_m_ag) {
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  if (gamma_m) *gamma_m = s.gamma_m;
  if (gamma_m_2) *gamma_m_2 = s.gamma_m_2;
  if (gamma_m_ag) *gamma_m_ag = s.gamma_m_ag;
}
