// The general page of the member sheet: design switch, reinforcement ratio
// and arrangement, axis distances, base reinforcement, plate width, spiral.
#include <algorithm>
#include <cstdio>

#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseite_bau.h"
#include "btnfelka2/bemopseiten.h"
#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

using namespace bemopseite_intern;

namespace {

const Guete_Listeneintrag kAllgAnordnung[] = {{0, "symmetr. Bewehrung"}, {0, "Zugbewehrung      "}};
const Guete_Listeneintrag kAllgAnordnungRing[] = {{0, "symmetr. Bewehrung"}, {0, "Außenbewehrung    "}};

// The base values that follow grundbewehrung_ol (and _ul, _or) by the
// arrangement; returns which of ol, or, ul, ur stay editable.
void Allg_Grundbewehrung_Folgen(Bemop_Seitenwerte& p, bool aktiv[4]) {
  // The flags stand in the order ol, or, ul, ur; the number fields of the two-axis layout read
  // them by these indices.
  aktiv[0] = aktiv[1] = aktiv[2] = aktiv[3] = true;
  switch (p.bewehrungsanordnung) {
    case 0:
      // One value rules all four: ol = 2.5 makes the other three 2.5. The copies overwrite the
      // page values, so changing the arrangement later starts from these and not from what was
      // typed before.
      p.grundbewehrung_or = p.grundbewehrung_ul = p.grundbewehrung_ur = p.grundbewehrung_ol;
      aktiv[1] = aktiv[2] = aktiv[3] = false;
      break;
    case 1:
      // Left and right are equal in each row: ol = 3 and ul = 5 give or = 3 and ur = 5.
      p.grundbewehrung_or = p.grundbewehrung_ol;
      p.grundbewehrung_ur = p.grundbewehrung_ul;
      aktiv[1] = aktiv[3] = false;
      break;
    case 2:
      // Top and bottom are equal on each side: ol = 3 and or = 5 give ul = 3 and ur = 5.
      p.grundbewehrung_ul = p.grundbewehrung_ol;
      p.grundbewehrung_ur = p.grundbewehrung_or;
      aktiv[2] = aktiv[3] = false;
      break;
    default: break;
  }
}

}  // namespace

// Builds the page from top to bottom with a running height. r is the first row under the title, y
// the place after ratio and arrangement, g the start of the base reinforcement, e its last row and
// n the next free place below. A block that is left out does not advance the height, so the later
// ones move up. The section picture comes last because its lower edge depends on n. The page
// variables are changed while building, where one value has to follow another.
void Define_Bemop_Seite_Allgemein(int area, int k) {
  const int gemeldet = CurOb_Application_Number();
  // 114 and 115 lay out like 104 and 105, so the comparisons below use a and not the reported
  // number.
  const int a = gemeldet == 114 ? 104 : gemeldet == 115 ? 105 : gemeldet;
  if (a == 84 || a == 33 || a == 35) return;
  Bemop_Seitenwerte& p = Bemop_Seiten();
  const Bemop_Layout_Werte& l = Bemop_Layout();
  Zeichner z;
  z.area = area;
  z.x0 = l.x0;
  z.y0 = l.y0;
  z.w = l.breite;
  // Used on this page as a horizontal offset, not as a height: the picture column starts at x0 +
  // z.h + 5, to the right of the fields.
  z.h = l.hinweis;
  z.f = Farben_Berechnen();
  const int x0 = z.x0, y0 = z.y0;
  // Application 58 keeps what the area already holds and adds its items to it.
  if (a != 58) View_Area_Clear(area);

  int r = y0 + 25;
  int y = 0;
  const bool zeilen_4_5 = a != 58;
  if (a == 58) {
    // There is no design switch on this page, so the word is forced to 1; a 0 in the record could
    // not be changed back by the user here.
    p.bemessen = 1;
  } else if (a == 56) {
    p.bemessen = 1;
    // Without a title bar the first row moves up to y0 itself.
    r = y0;
  } else if (a == 80) {
    p.bemessen = 1;
    z.Gruppenbalken(y0);
    z.Text(x0, y0, "Die Position soll bemessen werden", kTitelFont);
  } else {
    z.Gruppenbalken(y0);
    z.Check(x0 + 20, y0, "Der Stab soll bemessen werden", &p.bemessen, Aktiv(), kTitelFont);
    if (!p.bemessen) {
      // The area was cleared above, so it has to be refreshed before this early return too; the
      // switch is then the only item left to turn the design on again.
      View_Area_Refresh(area);
      return;
    }
  }
  bool basis_aktiv[4] = {true, true, true, true};
  if (zeilen_4_5) {
    char text[80];
    std::snprintf(text, sizeof text, "maximaler Bewehrungsgrad: max %s", "╦");
    z.Text(x0, r, text);
    z.Zahl(x0 + 210, r, &p.max_bewehrungsgrad, "%5.1f", Aktiv(), "maximaler Bewehrungsgrad");
    z.Text(x0 + 265, r, "%");
    y = r + 21;
    if ((a == 105 || a == 242) && k != 4 && k != 5) {
      // Has to run before the reinforcement fields are added: it copies the dependent values into
      // the page variables and sets the flags that lock their fields. A circle or ring never gets
      // here and keeps four true flags.
      Allg_Grundbewehrung_Folgen(p, basis_aktiv);
      z.Text(x0, y, "Bewehrungsanordnung");
      View_Area_Add_Picture_List(area, x0, r + 29, "tools\\stbemop_sym.bmp", 119, 39, k == 3 ? 4 : 2, 0,
                                 &p.bewehrungsanordnung, Aktiv());
      View_Area_Set_Label(area, "Bewehrungsanordnung");
      y = r + 94;
    } else if (k != 4) {
      z.Text(x0, y, "Bewehrungsanordnung");
      z.Liste(x0 + 8, r + 42, k == 5 ? kAllgAnordnungRing : kAllgAnordnung, 15, 2, &p.bewehrungsanordnung, Aktiv(),
              "Bewehrungsanordnung");
      y = r + 67;
    }
    if (a == 56) {
      // The same page variable means horizontal reinforcement for application 56 and the spiral of
      // a circular section further down, which is why the spiral block leaves 56 out.
      z.Check(x0 + 20, y, "Querbewehrung (horizontal)", &p.wendel_oder_querbewehrung);
      if (p.wendel_oder_querbewehrung) {
        z.Text(x0 + 20, y + 21, "A   =");
        z.Text(x0 + 30, y + 23, "sh", kIndexFont);
        z.Zahl(x0 + 60, y + 21, &p.querbewehrung_verhaeltnis, "%5.2f", Aktiv_Wenn(p.wendel_oder_querbewehrung != 0),
               "Ash");
        z.Text(x0 + 117, y + 21, "* A");
        z.Text(x0 + 137, y + 23, "sv", kIndexFont);
        y += 21;
      }
      // With r = y0 and the arrangement list shown, y is y0 + 67; the ratio row adds 21 and this
      // step 25, so the axis distances start at y0 + 113, or at y0 + 92 without that row.
      y += 25;
    }
  } else {
    y = y0 + 20;
  }
  const bool wand_quer = a == 56 && p.wendel_oder_querbewehrung;
  // Axis distances.
  int g = 0;
  if (k == 4) {
    z.Text(x0, y, "Achsabstand in cm");
    z.Text(x0, y + 20, "ra");
    z.Zahl(x0 + 65, y + 20, &p.achsabstand_oben, "%5.1f", Aktiv(), "ra");
    // Each branch sets g to its last field row plus 25: here 20 + 25 = 45, with two rows 41 + 25 =
    // 66.
    g = y + 45;
  } else if (k == 5 || (a == 56 && !wand_quer)) {
    z.Text(x0, y, "Achsabstände in cm", kTitelFont);
    z.Text(x0, y + 20, "außen");
    z.Text(x0 + 43, y + 20, "ra");
    z.Zahl(x0 + 70, y + 20, &p.achsabstand_oben, "%5.1f", Aktiv(), "ra");
    z.Text(x0, y + 41, "innen");
    z.Text(x0 + 43, y + 41, "ri");
    z.Zahl(x0 + 70, y + 41, &p.achsabstand_unten, "%5.1f", Aktiv(), "ri");
    g = y + 66;
  } else if (wand_quer) {
    z.Text(x0, y, "Achsabstände in cm", kTitelFont);
    z.Text(x0 + 50, y + 18, "vertikal  horizontal");
    z.Text(x0, y + 39, "außen");
    z.Text(x0, y + 60, "innen");
    // In the wall layout the four distances change their meaning: oben and unten hold the vertical
    // bars outside and inside, links and rechts the horizontal ones.
    z.Zahl(x0 + 50, y + 39, &p.achsabstand_oben, "%5.2f", Aktiv(), "r außen vertikal");
    z.Zahl(x0 + 50, y + 60, &p.achsabstand_unten, "%5.2f", Aktiv(), "r innen vertikal");
    z.Zahl(x0 + 107, y + 39, &p.achsabstand_links, "%5.2f", Aktiv(), "r außen horizontal");
    z.Zahl(x0 + 107, y + 60, &p.achsabstand_rechts, "%5.2f", Aktiv(), "r innen horizontal");
    g = y + 85;
  } else if (a == 105 || a == 242) {
    z.Text(x0, y, "Achsabstände in cm", kTitelFont);
    z.Text(x0 + 65, y + 16, "ro");
    z.Zahl(x0 + 50, y + 34, &p.achsabstand_oben, "%5.1f", Aktiv(), "ro");
    z.Text(x0 + 23, y + 41, "rl");
    z.Text(x0 + 108, y + 41, "rr");
    z.Zahl(x0 + 7, y + 59, &p.achsabstand_links, "%5.1f", Aktiv(), "rl");
    z.Zahl(x0 + 93, y + 59, &p.achsabstand_rechts, "%5.1f", Aktiv(), "rr");
    z.Text(x0 + 65, y + 66, "ru");
    z.Zahl(x0 + 50, y + 84, &p.achsabstand_unten, "%5.1f", Aktiv(), "ru");
    g = y + 109;
  } else {
    z.Text(x0, y, "Achsabstände in cm", kTitelFont);
    z.Text(x0, y + 20, "oben");
    z.Text(x0 + 43, y + 20, "ro");
    z.Zahl(x0 + 70, y + 20, &p.achsabstand_oben, "%5.1f", Aktiv(), "ro");
    z.Text(x0, y + 41, "unten");
    z.Text(x0 + 43, y + 41, "ru");
    z.Zahl(x0 + 70, y + 41, &p.achsabstand_unten, "%5.1f", Aktiv(), "ru");
    g = y + 66;
  }
  // Base reinforcement.
  z.Text(x0, g, a == 56 || a == 58 ? "Grundbewehrung in cm²/m" : "Grundbewehrung in cm²",
         k == 4 ? kTextFont : kTitelFont);
  int e = 0;
  if (wand_quer) {
    z.Text(x0 + 50, g + 18, "vertikal  horizontal");
    z.Text(x0, g + 39, "außen");
    z.Text(x0, g + 60, "innen");
    // The wall keeps its vertical steel in or and ur and the horizontal steel in ol and ul,
    // outside first.
    z.Zahl(x0 + 50, g + 39, &p.grundbewehrung_or, "%5.2f", Aktiv(), "As außen vertikal");
    z.Zahl(x0 + 50, g + 60, &p.grundbewehrung_ur, "%5.2f", Aktiv(), "As innen vertikal");
    z.Zahl(x0 + 107, g + 39, &p.grundbewehrung_ol, "%5.2f", Aktiv(), "As außen horizontal");
    z.Zahl(x0 + 107, g + 60, &p.grundbewehrung_ul, "%5.2f", Aktiv(), "As innen horizontal");
    e = g + 60;
  } else if (k == 4) {
    z.Text(x0, g + 20, "vorh. A");
    z.Text(x0 + 40, g + 22, "s", kIndexFont);
    z.Zahl(x0 + 65, g + 20, &p.grundbewehrung_or, "%5.2f", Aktiv(), "vorh. As");
    e = g + 20;
  } else if (k == 5 || a == 56) {
    z.Text(x0, g + 20, "außen");
    z.Zahl(x0 + 70, g + 20, &p.grundbewehrung_or, "%5.2f", Aktiv(), "As außen");
    z.Text(x0, g + 41, "innen");
    z.Zahl(x0 + 70, g + 41, &p.grundbewehrung_ur, "%5.2f", Aktiv(), "As innen");
    e = g + 41;
  } else if (a == 105 || a == 242) {
    z.Text(x0 + 55, g + 18, "links        rechts");
    z.Text(x0, g + 39, "oben");
    z.Text(x0, g + 60, "unten");
    z.Zahl(x0 + 50, g + 39, &p.grundbewehrung_ol, "%5.2f", Aktiv_Wenn(basis_aktiv[0]), "As ol");
    z.Zahl(x0 + 107, g + 39, &p.grundbewehrung_or, "%5.2f", Aktiv_Wenn(basis_aktiv[1]), "As or");
    z.Zahl(x0 + 50, g + 60, &p.grundbewehrung_ul, "%5.2f", Aktiv_Wenn(basis_aktiv[2]), "As ul");
    z.Zahl(x0 + 107, g + 60, &p.grundbewehrung_ur, "%5.2f", Aktiv_Wenn(basis_aktiv[3]), "As ur");
    e = g + 60;
  } else {
    z.Text(x0, g + 20, "oben");
    // With one value per side the upper steel is kept in or and the lower in ur; ol and ul have no
    // field in this layout.
    z.Zahl(x0 + 70, g + 20, &p.grundbewehrung_or, "%5.2f", Aktiv(), "As oben");
    z.Text(x0, g + 41, "unten");
    z.Zahl(x0 + 70, g + 41, &p.grundbewehrung_ur, "%5.2f", Aktiv(), "As unten");
    e = g + 41;
  }
  if (Get_Bemop_Kontext() && (a == 104 || a == 105)) {
    z.Text(x0, e + 26, "Bügelbewehrung");
    z.Text(x0 + 100, e + 26, "nicht DIN 1045 (7.88)", kIndexFont, BLUE_CI);
    z.Text(x0, e + 47, "a");
    z.Text(x0 + 8, e + 49, "sq0", kIndexFont);
    z.Zahl(x0 + 40, e + 47, &p.grundbewehrung_buegel, "%5.2f", Aktiv(), "asq0", Clip_Negative_To_Zero);
    z.Text(x0 + 95, e + 47, "cm²/m");
    e += 47;
  }
  int n = e + 25;
  if (a == 105 && (k == 1 || k == 2)) {
    z.Text(x0, n, "mitwirkende Plattenbreite", kTitelFont);
    z.Text(x0, n + 13, "(hier: nur für Bemessung)", kIndexFont);
    z.Check(x0 + 20, n + 32, "gevoutet", &p.plattenbreite_veraenderlich);
    if (!p.plattenbreite_veraenderlich) {
      z.Text(x0, n + 51, "b                      cm");
      z.Text(x0 + 8, n + 53, "eff", kIndexFont);
      z.Zahl(x0 + 40, n + 51, &p.plattenbreite_anfang, "%5.1f", Aktiv(), "beff");
      // Without a haunch the end width follows the start width at each build, so 120 typed above
      // gives 120 at both ends. Switching the haunch on then begins with two equal widths.
      p.plattenbreite_ende = p.plattenbreite_anfang;
      n += 76;
    } else {
      z.Text(x0, n + 51, "b                                   cm");
      z.Text(x0 + 8, n + 53, "eff, Stabanfang", kIndexFont);
      z.Zahl(x0 + 92, n + 51, &p.plattenbreite_anfang, "%5.1f", Aktiv(), "beff Stabanfang");
      z.Text(x0, n + 72, "b                                   cm");
      z.Text(x0 + 8, n + 74, "eff, Stabende", kIndexFont);
      z.Zahl(x0 + 92, n + 72, &p.plattenbreite_ende, "%5.1f", Aktiv(), "beff Stabende");
      n += 118;
    }
  }
  const bool wendel = k == 4 && a != 56 && a != 58;
  if (wendel) {
    const int w = n;
    z.Check(x0 + 20, w, "Wendelbewehrung", &p.wendel_oder_querbewehrung);
    z.Text(x0 + 15, w + 16, "(nur wirksam bei der Biege-");
    z.Text(x0 + 15, w + 32, " bemessung nach DIN 1045 (7.88))");
    if (p.wendel_oder_querbewehrung) {
      struct Zeile {
        const char* symbol;
        double* v;
        const char* einheit;
      } zeilen[] = {{"dw", &p.wendel_dw, "cm"}, {"dsw", &p.wendel_dsw, "mm"}, {"sw", &p.wendel_sw, "cm"},
                    {"sk", &p.wendel_sk, "m"}};
      // The four rows stand 21 apart at w + 57, 78, 99 and 120, which ends above the w + 145 where
      // the page goes on.
      int yy = w + 57;
      for (const Zeile& zl : zeilen) {
        z.Text(x0, yy, zl.symbol);
        z.Zahl(x0 + 65, yy, zl.v, "%5.1f", Aktiv(), zl.symbol);
        z.Text(x0 + 120, yy, zl.einheit);
        yy += 21;
      }
      n = w + 145;
    } else {
      n = w + 82;
    }
  }
  // Picture of the section.
  const int bx1 = x0 + z.h + 5, bx2 = x0 + z.w - 5;
  if (a == 58) {
    View_Area_Add_Bitmap(area, "tools\\stbemop_Treppe.bmp", bx1, y0 - 18, bx2, y0 + 162, WHITE_CI);
  } else if (a == 80) {
    View_Area_Add_Bitmap(area, "tools\\stbemop_Winkl.bmp", bx1, 80, bx2, 240, WHITE_CI);
  } else if (a == 56) {
    View_Area_Add_Bitmap(area, p.wendel_oder_querbewehrung ? "tools\\stbemop_Wand2.bmp" : "tools\\stbemop_Wand.bmp",
                         bx1, 40, bx2, 220, WHITE_CI);
  } else {
    // The picture is stretched down with the fields: its lower edge is n - 5, for example 395 for
    // n = 400, but at least 342 on a short page.
    const int b = std::max(n, 347);
    // Stays null for a section kind without a picture, such as 7 or 99, and the bitmap is then
    // left out.
    const char* bild = nullptr;
    int top = 90;
    switch (k) {
      case 1:
        bild = a == 242 ? "tools\\stbemop_PBu2x.bmp" : a == 105 ? "tools\\stbemop_PBuFW.bmp" : "tools\\stbemop_PBu1x.bmp";
        break;
      case 2: bild = a == 105 ? "tools\\stbemop_PBoFW.bmp" : "tools\\stbemop_PBo1x.bmp"; break;
      case 3: bild = a == 105 || a == 242 ? "tools\\stbemop_R2x.bmp" : "tools\\stbemop_R1x.bmp"; break;
      case 4:
        top = p.wendel_oder_querbewehrung ? 75 : 80;
        bild = p.wendel_oder_querbewehrung ? "tools\\stbemop_Kw.bmp" : "tools\\stbemop_Kv.bmp";
        break;
      case 5:
        top = 80;
        bild = "tools\\stbemop_Kr.bmp";
        break;
      case 6: bild = a == 242 ? "tools\\stbemop_DT2x.bmp" : "tools\\stbemop_DT1x.bmp"; break;
      default: break;
    }
    if (bild) View_Area_Add_Bitmap(area, bild, bx1, top, bx2, b - 5, WHITE_CI);
  }
  View_Area_Refresh(area);
}
