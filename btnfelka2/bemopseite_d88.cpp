// The DIN 1045 (7.88) page.
#include <initializer_list>

#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseite_bau.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

using namespace bemopseite_intern;

namespace {

// The position in this list is the stored row: 0 to 3 belong to table 10, 4 and 5 to the table of
// Heft 400. kD88Umwelthinweis must keep the same order.
const Guete_Listeneintrag kD88Umwelt[] = {{0, " 1 "}, {0, " 2 "}, {0, " 3 "}, {0, " 4 "}, {0, "(4)"}, {0, "(5)"}};
const Guete_Listeneintrag kD88Verbund[] = {{0, "   gut  "}, {0, "schlecht"}};

// Up to three hint lines for each row of kD88Umwelt, found by the same position. A null pointer
// marks a line that is not drawn.
const char* const kD88Umwelthinweis[6][3] = {
    {"Bauteile in geschlossenen Räumen z.B. Wohnungen", "(einschl. Küche und Bad), Büroräume ...   ",
     "ständig trockene Bauteile, wcal = 0.40 mm"},
    {"Bauteile, zu denen die Außenluft häufig oder", "ständig Zugang hat; Bauteile unter Wasser oder",
     "im Boden, wcal = 0.25 mm"},
    {"Bauteile im Freien; Bauteile mit wechselnder", "Durchfeuchtung, wcal = 0.25 mm", nullptr},
    {"Bauteile mit besonders korrosionsfördernder", "Umgebung, wcal = 0.25 mm", nullptr},
    {"Heft 400, DAfStb, wcal=0.20 mm", nullptr, nullptr},
    {"Heft 400, DAfStb, wcal=0.15 mm", nullptr, nullptr}};

// The bar reaches 8 px above and below y, and the text sits 4 px under y. So y is the middle of
// the bar here and not the text line, as it is in Gruppenbalken.
void D88_Unterbalken(const Zeichner& z, int y, const char* text) {
  View_Area_Add_Frame(z.area, z.x0 - 5, y - 8, z.x0 + 300, y + 8, z.f.unterbalken);
  z.Text(z.x0, y + 4, text, kTitelFont);
}

}  // namespace

// Builds the page from top to bottom out of the current working copy. The switches read here
// decide which rows exist, so a changed switch shows its rows at the next build. Down to the first
// shear rows the distances from y0 are fixed; below them yc carries the line of the crack bar and
// yf that of the stress range bar, both moved down by the rows opened above them.
void Define_Bemop_Seite_DIN1045(int area, int querschnittsart) {
  Bemop_Seitenwerte& p = Bemop_Seiten();
  const int a = Seiten_Anwendung(CurOb_Application_Number());
  auto A = [a](std::initializer_list<int> l) {
    for (int x : l)
      if (a == x) return true;
    return false;
  };
  const int stufe = Get_Bemop_Normstufe();
  // False for application 242 below level 2 alone; the crack block then ends without the restraint
  // rows.
  const bool zwang = !(stufe < 2 && a == 242);
  // Application 80 shows the material lists but keeps them closed for input.
  int32_t* guete_aktiv = Aktiv_Wenn(a != 80);
  const Bemop_Layout_Werte& l = Bemop_Layout();
  Zeichner z;
  z.area = area;
  z.x0 = l.x0;
  z.y0 = l.y0;
  z.w = l.breite;
  z.h = l.hinweis;
  z.f = Farben_Berechnen();
  const int x0 = z.x0, y0 = z.y0;

  // Clearing comes before the test, so a page without design is left empty and does not keep the
  // rows of the last build.
  View_Area_Clear(area);
  if (!p.bemessen) return;
  View_Area_Add_Frame(area, x0 - 5, y0 - 12, x0 + z.w, y0 + 4, z.f.titel);
  z.Text(x0, y0, "Nachweise nach DIN 1045 (7.88)", kTitelFont, WHITE_CI);

  int n_beton = 0, n_stahl = 0;
  const Guete_Listeneintrag* beton = Build_Betonguete_Liste(0, &n_beton);
  const Guete_Listeneintrag* stahl = Build_Stahlguete_Liste(0, &n_stahl, 0);
  // Both positions are corrected before the lists get pointers to them. The shear steel goes
  // through the same step further down, when its list is shown.
  p.d88_betonguete = Skip_Betonliste_Trenner(p.d88_betonguete, 0);
  p.d88_stahlguete_laengs = Skip_Stahlliste_Trenner(p.d88_stahlguete_laengs, 0);

  z.Text(x0, y0 + 25, "Betongüte", kTitelFont);
  z.Liste(x0 + 90, y0 + 25, beton, 10, 5, &p.d88_betonguete, guete_aktiv, "Betongüte");
  z.Text(x0, y0 + 44, "Längs-", kTitelFont);
  z.Text(x0, y0 + 56, "bewehrung", kTitelFont);
  z.Liste(x0 + 90, y0 + 50, stahl, 10, n_stahl, &p.d88_stahlguete_laengs, guete_aktiv, "Längsbewehrung");

  // Bending.
  z.Gruppenbalken(y0 + 83);
  z.Text(x0, y0 + 83, "Biegebemessung", kTitelFont);
  z.Text(x0, y0 + 108, "Mindest-");
  z.Text(x0, y0 + 120, "bewehrung");
  z.Radio(x0 + 105, y0 + 108, "Biegeglied", 1, &p.d88_mindestbewehrung_art);
  z.Radio(x0 + 105, y0 + 125, "Druckglied", 2, &p.d88_mindestbewehrung_art);
  // The same bounds Hinweisbox would give for y0 + 108 and y0 + 125: 108 - 13 = 95 and 108 + 5 =
  // 113. The two boxes overlap by one pixel and so close up without a gap.
  View_Area_Add_Frame(area, x0 + z.h - 5, y0 + 95, x0 + z.w, y0 + 113, z.f.hinweis);
  View_Area_Add_Frame(area, x0 + z.h - 5, y0 + 112, x0 + z.w, y0 + 130, z.f.hinweis);
  z.Text(x0 + z.h, y0 + 108, "(min ã=0)");
  z.Text(x0 + z.h, y0 + 125, "(min ã         =0.8%)");
  // The index goes into the run of blanks left in the text before it, so a change to that text has
  // to keep the gap in place.
  z.Text(x0 + z.h + 40, y0 + 127, "st.erf.", kIndexFont);

  // Shear.
  z.Gruppenbalken(y0 + 158);
  z.Check(x0 + 20, y0 + 158, "Schubbemessung", &p.d88_schubbemessung, Aktiv(), kTitelFont);
  // With shear design off the crack bar follows 25 px below the shear bar: 158 + 25 = 183.
  int yc = y0 + 183;
  if (p.d88_schubbemessung) {
    p.d88_stahlguete_schub = Skip_Stahlliste_Trenner(p.d88_stahlguete_schub, 0);
    z.Text(x0, y0 + 177, "Schub-", kTitelFont);
    z.Text(x0, y0 + 189, "bewehrung", kTitelFont);
    z.Liste(x0 + 90, y0 + 183, stahl, 10, n_stahl, &p.d88_stahlguete_schub, guete_aktiv, "Schubbewehrung");
    z.Check(x0 + 20, y0 + 208, "volle Schubdeckung", &p.d88_volle_schubdeckung_ein);
    // The last row drawn so far: y0 + 208, or y0 + 242 once the two choices are open. The rows
    // below count from it.
    int y = y0 + 208;
    if (p.d88_volle_schubdeckung_ein) {
      int32_t* aktiv = Aktiv_Wenn(p.d88_volle_schubdeckung_ein != 0);
      z.Radio(x0 + 40, y0 + 225, "Schubbereich 2", 1, &p.d88_volle_schubdeckung_bereich, aktiv);
      z.Radio(x0 + 40, y0 + 242, "alle Schubbereiche", 2, &p.d88_volle_schubdeckung_bereich, aktiv);
      y = y0 + 242;
    }
    z.Check(x0 + 20, y + 19, "Fertigteil mit Ortbetonergänzung", &p.d88_fertigteil_ortbeton);
    // y2 ends as the last row of the block. With y = y0 + 208 and no strip row, y2 is y0 + 246 and
    // yc becomes y0 + 261. With the strip opened, y2 is y0 + 297 + 17 = y0 + 314 and yc is y0 +
    // 329.
    int y2 = y + 38;
    if (a == 220 && querschnittsart == 3) {
      z.Check(x0 + 20, y2, "als Plattenstreifen", &p.d88_plattenstreifen);
      if (p.d88_plattenstreifen) {
        int32_t* aktiv = Aktiv_Wenn(p.d88_plattenstreifen != 0);
        z.Check(x0 + 40, y + 55, "gestaffelte Bewehrung", &p.d88_gestaffelte_bewehrung, aktiv);
        z.Radio(x0 + 40, y + 72, "Í  > k  Í    ", 1, &p.d88_schubbereich_grenze, aktiv);
        // The visible text is made of symbols with gaps for the indices, so the item gets a
        // readable label of its own.
        View_Area_Set_Label(area, "Schubbereich k1");
        z.Text(x0 + 48, y + 74, "0       1", kIndexFont);
        z.Text(x0 + 91, y + 74, "011", kIndexFont);
        z.Radio(x0 + 40, y + 89, "Í  > k  Í    ", 2, &p.d88_schubbereich_grenze, aktiv);
        View_Area_Set_Label(area, "Schubbereich k2");
        z.Text(x0 + 48, y + 91, "0       2", kIndexFont);
        z.Text(x0 + 91, y + 91, "011", kIndexFont);
        y2 = y + 89;
      }
      y2 += 17;
    }
    yc = y2 + 15;
  }

  // Cracks.
  z.Gruppenbalken(yc);
  z.Check(x0 + 20, yc, "Rissnachweis", &p.d88_rissnachweis, Aktiv(), kTitelFont);
  int yf = yc + 25;
  if (p.d88_rissnachweis) {
    int y = yc + 25;
    // Applications 56 and 58 choose the method. The stored values are 0, 2 and 3; 1 is not offered
    // on this page.
    if (A({56, 58})) {
      z.Text(x0, yc + 41, "Nachweis-");
      z.Text(x0, yc + 54, "verfahren");
      z.Radio(x0 + 103, yc + 25, "DIN", 0, &p.d88_rissverfahren_wahl);
      z.Radio(x0 + 103, yc + 40, "P. Schießl", 2, &p.d88_rissverfahren_wahl);
      z.Radio(x0 + 103, yc + 55, "P. Noakowski", 3, &p.d88_rissverfahren_wahl);
      y = yc + 80;
    }
    z.Text(x0, y, "î der rissverteilenden Längsbewehrung:");
    // Order in the two by two table: 0 top left, 1 top right, 2 bottom left, 3 bottom right. The
    // shorter layouts use 0 alone or 0 and 2 and leave the others as they are.
    double* ds[4] = {&p.d88_ds_rissvert_1, &p.d88_ds_rissvert_2, &p.d88_ds_rissvert_3, &p.d88_ds_rissvert_4};
    auto feld = [&](int x, int yy, int i, bool aktiv, const char* label) {
      z.Zahl(x, yy, ds[i], "%3.0f", Aktiv_Wenn(aktiv), label);
    };
    if (querschnittsart == 4 || querschnittsart == 5) {
      z.Text(x0 + 40, y + 20, "außen");
      feld(x0 + 90, y + 20, 0, true, "ds außen");
      z.Text(x0 + 130, y + 20, "mm");
      y += 41;
    } else if ((a == 56 && p.wendel_oder_querbewehrung) || A({33, 84, 105, 242})) {
      const bool wand = a == 56;
      bool aktiv[4] = {true, true, true, true};
      if (!wand) {
        // The arrangement ties diameters together; the tied ones are overwritten here and their
        // fields closed. From 12, 16, 20, 25 case 0 makes 12 four times, case 1 makes 12, 12, 20,
        // 20 and case 2 makes 12, 16, 12, 16. Another value leaves four free fields, and walls
        // skip the step.
        switch (p.bewehrungsanordnung) {
          case 0:
            *ds[1] = *ds[2] = *ds[3] = *ds[0];
            aktiv[1] = aktiv[2] = aktiv[3] = false;
            break;
          case 1:
            *ds[1] = *ds[0];
            *ds[3] = *ds[2];
            aktiv[1] = aktiv[3] = false;
            break;
          case 2:
            *ds[2] = *ds[0];
            *ds[3] = *ds[1];
            aktiv[2] = aktiv[3] = false;
            break;
          default: break;
        }
      }
      z.Text(x0 + (wand ? 80 : 90), y + 18, wand ? "vertikal horizontal" : "links   rechts");
      z.Text(x0 + 20, y + 36, wand ? "außen" : "oben");
      z.Text(x0 + 20, y + 57, wand ? "innen" : "unten");
      feld(x0 + 90, y + 36, 0, aktiv[0], "ds 1");
      feld(x0 + 133, y + 36, 1, aktiv[1], "ds 2");
      feld(x0 + 90, y + 57, 2, aktiv[2], "ds 3");
      feld(x0 + 133, y + 57, 3, aktiv[3], "ds 4");
      z.Text(x0 + 172, y + 36, "mm");
      z.Text(x0 + 172, y + 57, "mm");
      y += 78;
    } else {
      const bool wand = a == 56;
      z.Text(x0 + 40, y + 20, wand ? "außen" : "oben");
      feld(x0 + 90, y + 20, 0, true, wand ? "ds außen" : "ds oben");
      z.Text(x0 + 130, y + 20, "mm");
      z.Text(x0 + 40, y + 41, wand ? "innen" : "unten");
      feld(x0 + 90, y + 41, 2, true, wand ? "ds innen" : "ds unten");
      z.Text(x0 + 130, y + 41, "mm");
      y += 62;
    }
    // DIN rules.
    D88_Unterbalken(z, y, "nur für Nachweise nach 'DIN':");
    z.Text(x0, y + 24,
           p.d88_umweltzeile < 4 ? "Umweltbedingung nach Tabelle 10" : "Umweltbedingung nach Heft 400, Tabelle 17.6-1");
    z.Text(x0 + 40, y + 44, "Zeile");
    z.Liste(x0 + 90, y + 44, kD88Umwelt, 4, 6, &p.d88_umweltzeile, Aktiv(), "Zeile");
    View_Area_Add_Frame(area, x0 + z.h - 5, y + 28, x0 + z.w, y + 68, z.f.hinweis);
    // A position outside 0 to 5 would index past the table, so it falls back to the first hint.
    // The stored value is not changed.
    const int zeile = p.d88_umweltzeile >= 0 && p.d88_umweltzeile < 6 ? p.d88_umweltzeile : 0;
    for (int i = 0; i < 3; ++i)
      if (kD88Umwelthinweis[zeile][i]) z.Text(x0 + z.h, y + 40 + 12 * i, kD88Umwelthinweis[zeile][i], kIndexFont);
    // Schießl and Noakowski.
    D88_Unterbalken(z, y + 86, "nur für Nachweise nach 'Schießl' und 'Noakowski':");
    z.Text(x0, y + 109, "Rissbreite w");
    z.Text(x0 + 72, y + 111, "k", kIndexFont);
    z.Zahl(x0 + 90, y + 109, &p.d88_rissbreite, "%5.2f", Aktiv(), "wk", Clip_To_Tenth_Or_One);
    z.Text(x0 + 146, y + 109, "mm");
    z.Text(x0, y + 130, "Verbund");
    z.Liste(x0 + 90, y + 130, kD88Verbund, 6, 2, &p.d88_verbund, Aktiv(), "Verbund");
    z.Hinweis2(y + 130, "zur Berücksichtigung der Verbund-", "eigenschaften der Bewehrung");
    z.Text(x0, y + 155, "Beiwert");
    z.Text(x0 + 60, y + 155, "k");
    z.Text(x0 + 66, y + 157, "zt", kIndexFont);
    z.Zahl(x0 + 90, y + 155, &p.d88_k_zt, "%6.2f", Aktiv(), "kzt");
    View_Area_Add_Frame(area, x0 + z.h - 5, y + 139, x0 + z.w, y + 175, z.f.hinweis);
    z.Text(x0 + z.h, y + 147, "zur Berücksichtigung des Betonalters", kIndexFont);
    z.Text(x0 + z.h, y + 159, "(=0.5: frühes Betonalter)", kIndexFont);
    // The last line depends on the switch further down: without the minimum reinforcement kzt is
    // shown as a matter of crack width, in red.
    if (p.d88_mindestbewehrung_zwang_ein)
      z.Text(x0 + z.h, y + 171, "nur bei Berechnung der Mindestbewehrung", kIndexFont);
    else
      z.Text(x0 + z.h, y + 171, "bei Begrenzung der Rissbreite", kIndexFont, RED_CI);
    // Minimum reinforcement for restraint.
    if (zwang) {
      // From yz the stress range bar lands at yz + 35 or, with the two choices open, at yz + 71.
      // From level 2 on one more row adds 21, so the lowest place is y + 190 + 21 + 71 = y + 282.
      int yz = y + 190;
      if (stufe >= 2) {
        z.Check(x0 + 20, yz, "Regeln für die statisch erforderliche Bewehrung", &p.d88_regeln_statisch_erforderlich);
        yz += 21;
      }
      z.Check(x0 + 20, yz, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)",
              &p.d88_mindestbewehrung_zwang_ein);
      yf = yz + 35;
      if (p.d88_mindestbewehrung_zwang_ein) {
        z.Text(x0 + 20, yz + 21, "Erstriss-");
        z.Text(x0 + 20, yz + 33, "bildung");
        z.Radio(x0 + 105, yz + 21, "unter zentr. Zwang", 1, &p.d88_mindestbewehrung_zwang_wahl);
        z.Radio(x0 + 105, yz + 36, "unter Biegezwang", 2, &p.d88_mindestbewehrung_zwang_wahl);
        yf = yz + 71;
      }
    } else {
      yf = y + 190;
    }
  }

  // Stress range.
  z.Gruppenbalken(yf);
  z.Check(x0 + 20, yf, "Schwingbreitennachweis", &p.d88_schwingbreitennachweis, Aktiv(), kTitelFont);
  if (p.d88_schwingbreitennachweis) {
    // The field stands in the blanks of the label, before its unit (at
    // x0 + 96, not 90: this label font's "Schwingbreite" reaches into the
    // frame a field at 90 draws).
    z.Text(x0, yf + 25, "Schwingbreite                N/mm²");
    z.Zahl(x0 + 96, yf + 25, &p.d88_schwingbreite, "%5.1f", Aktiv(), "Schwingbreite");
  }
  View_Area_Refresh(area);
}
