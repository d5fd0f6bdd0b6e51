/*
 * Writes the report chapter on the passive resistance in front of a foundation body and draws the
 * soil profile beside such a body. The chapter takes its numbers from the module's current
 * foundation, where wall, problem and pressure diagram remain from the last resistance
 * computation; only the resultant is formed again from that diagram. The DIN 1054 edition in force
 * picks one of two wordings for the assumptions. The profile pictures work from their arguments
 * alone, and both variants share one drawing routine that differs only in a table of horizontal
 * positions and label sizes.
 */
#include "geotech/fundament_bericht.h"

#include <cmath>

#include "geotech/bodenfarbe.h"
#include "geotech/erddruck_bericht.h"
#include "geotech/erddruck_regel.h"
#include "geotech/erddruck_schichten.h"
#include "geotech/erddruckbild.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "itools/textfile.h"
#include "platform/olilayout.h"

namespace {

// The wall-friction factor as the text of the report.
const char* Bericht_Wandreibung_Text(double factor, char* buffer, int size) {
  // A factor counts as one of the named fractions when its distance rounds to 0 at three decimals:
  // 0.667 is 0.0003 off 2/3 and gives the fraction, 0.67 is 0.0033 off and is printed as a number.
  auto is = [factor](double v) { return Round_Value(std::fabs(factor - v), 3) == 0.0; };
  if (is(0.0)) return "0";
  if (is(1.0 / 3.0)) return "1/3╬/.╬r┌";
  if (is(2.0 / 3.0)) return "2/3╬/.╬r┌";
  if (is(1.0)) return "┌";
  // Only this branch fills the buffer. The result then points into it, so the buffer must live as
  // long as the text is used.
  std::snprintf(buffer, static_cast<size_t>(size), "%.2f╬/.╬r┌", factor);
  return buffer;
}

// Positions of the two variants of the soil profile picture.
struct Profil_Masse {
  double x_left, x_right;       // picture range
  double title_x;
  double layer_right;
  double arrow_x, arrow_size;
  double ground_left, ground_right;
  // Lines at the tops of the second and deeper layers; the first layer gets the ground line
  // instead.
  double level_left, level_right;
  double name_x;
  double body_left, body_right;
  double top_x, base_x, label_size;
  double base_left, base_right;
  double water_x, water_left, water_right, water_size;
};

// Depths serve directly as vertical coordinates and grow downwards, so z_max is the lower edge of
// the picture and the title stands at a negative depth, above the ground line at 0.
void Bericht_Bodenprofil(FILE* file, int n, const Fundament_Schicht* layers, double z_w, double T, double h,
                         double z_max, double H, bool schmal) {
  // The 1.5 added to the depth leaves room above the ground. With H 6 and z_max 5 the scale c is
  // 6/6.5 = 0.923 and d is 1.083. z_max has to stay above -1.5 for c to be positive.
  const double c = H / (z_max + 1.5);
  const double d = 1.0 / c;
  // Since d · c = 1, a position given as a multiple of d keeps its distance on paper at every
  // scale, while a plain number shrinks and grows with c. At c 0.923 a layer column ending at 0.5
  // d is 0.5 wide on paper, one ending at 0.5 is 0.46 wide.
  const Profil_Masse m =
      schmal ? Profil_Masse{.x_left = -2.5 * d, .x_right = 2.5 * d, .title_x = -2.5 * d, .layer_right = 0.5,
                            .arrow_x = -2.25 * d, .arrow_size = 1.0, .ground_left = -2.5 * d, .ground_right = 3.0 * d,
                            .level_left = -2.5 * d, .level_right = 0.5, .name_x = -2.45 * d, .body_left = 1.75,
                            .body_right = 3.0, .top_x = 2.0, .base_x = 0.75, .label_size = 1.0, .base_left = 0.5,
                            .base_right = 3.0, .water_x = -1.0, .water_left = -1.25, .water_right = 3.0,
                            .water_size = 1.0}
             : Profil_Masse{.x_left = -3.0 * d, .x_right = 2.0 * d, .title_x = -3.0 * d, .layer_right = 0.5 * d,
                            .arrow_x = -2.9 * d, .arrow_size = 0.9, .ground_left = -3.0 * d, .ground_right = 2.0 * d,
                            .level_left = -3.0 * d, .level_right = 0.5 * d, .name_x = -2.3 * d, .body_left = 1.25 * d,
                            .body_right = 1.9 * d, .top_x = 1.35 * d, .base_x = 0.7 * d, .label_size = 0.9,
                            .base_left = 0.5 * d, .base_right = 2.0 * d, .water_x = -0.2, .water_left = -0.2 - 0.2 * d,
                            .water_right = 2.0 * d, .water_size = 0.9};
  OliPlot_Begin_Uniform(file, m.x_left, z_max, m.x_right, -1.5 * d, c, 0.0, nullptr);
  Print_To_File(file, " 7 %d\n", 4);
  OliPlot_Text_Plain(m.title_x, -0.75 * d, "Bodenprofil");
  Print_To_File(file, " 8 %d\n", 6);
  Print_To_File(file, " 6 %lf\n", 0.02);
  if (z_max >= 0.0) {
    double top = 0.0;
    for (int i = 0; i < n; ++i) {
      const Fundament_Schicht& s = layers[i];
      double bottom = top + s.Dicke;
      // The last layer is stretched to the lower edge when the layers end above it: 3 m of soil
      // with z_max 5 is drawn down to 5. A thicker last layer keeps its own bottom.
      if (i == n - 1) bottom = std::max(bottom, z_max);
      OliPlot_Set_Colour(Get_Schicht_Farbe_OLI(s.Reibungswinkel, 0, s.Kohaesion));
      OliPlot_Set_Hatch(Get_Schicht_Muster(s.Reibungswinkel, 0, s.Kohaesion));
      OliPlot_Filled_Rectangle(0.0, top, m.layer_right, bottom);
      OliPlot_Set_Colour_Rgb(Oli_Rgb{0, 0, 0});
      char label[64];
      std::snprintf(label, sizeof label, "%s%.2f", std::fabs(top) < 0.00001 ? "±" : "", top);
      OliPlot_Arrow(m.arrow_x, top, label, 0, m.arrow_size);
      if (i == 0)
        OliPlot_Line(m.ground_left, 0.0, m.ground_right, 0.0);
      else
        OliPlot_Line(m.level_left, top, m.level_right, top);
      Print_To_File(file, " 13 %lf\n", 0.2);
      OliPlot_Text(m.name_x, top + 0.28 * d, s.Name);
      // The layer that passes z_max is the last one drawn. One that ends exactly at z_max does not
      // stop the loop.
      if (bottom > z_max) break;
      top = bottom;
    }
  }
  OliPlot_Set_Hatch(11);
  OliPlot_Set_Colour(Pack_Rgb(30, 255, 30));
  OliPlot_Filled_Rectangle(m.body_left, T - h, m.body_right, T);
  OliPlot_Set_Colour_Rgb(Oli_Rgb{0, 0, 0});
  OliPlot_Line(m.body_left, T - h, m.body_right, T - h);
  OliPlot_Line(m.body_left, T - h, m.body_left, T);
  OliPlot_Line(m.body_left, T, m.body_right, T);
  Print_To_File(file, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
  // The right edge gets its own line pattern and runs 0.3 past top and base, unlike the three
  // plain edges. The pattern is taken back right after it so that the base line below is not drawn
  // with it.
  OliPlot_Line(m.body_right, T - h - 0.3, m.body_right, T + 0.3);
  Print_To_File(file, " 38 %d %s %d\n", 0, " ", 0);
  char label[64];
  std::snprintf(label, sizeof label, "%.2f", T - h);
  OliPlot_Arrow(m.top_x, T - h, label, 1, m.label_size);
  // The base level has its own buffer because label is overwritten with the water level before
  // this text is used a second time.
  char base[64];
  std::snprintf(base, sizeof base, "%.2f", T);
  OliPlot_Arrow(m.base_x, T, base, 1, m.label_size);
  OliPlot_Line(m.base_left, T, m.base_right, T);
  // Water at or below the lower edge of the picture is left out.
  if (z_max > z_w) {
    OliPlot_Set_Colour(Pack_Rgb(0, 0, 150));
    std::snprintf(label, sizeof label, "%.2f", z_w);
    OliPlot_Arrow_Marked(m.water_x, z_w, label, m.water_size);
    Print_To_File(file, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
    OliPlot_Line(m.water_left, z_w, m.water_right, z_w);
    // A base below the water gets its arrow again while the water colour is still set, so it
    // replaces the black one at the same place.
    if (T > z_w) OliPlot_Arrow(m.base_x, T, base, 1, m.label_size);
    OliPlot_Set_Colour_Rgb(Oli_Rgb{0, 0, 0});
  }
  Print_To_File(file, " -1\n");
}

}  // namespace

int Print_Fundament_Erdwiderstand(FILE* file, int level, Fundament* fundament, int message_list) {
  Ensure_Fundament_Modul();
  // A record already marked as prepared is not made current again here, so the chapter describes
  // whichever foundation the module holds. Callers that switch between foundations have to make
  // theirs current first.
  if (!fundament->Vorbereitet) Set_Fundament_Aktuell(fundament, 0, message_list);
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  const Fundament& f = c.f;
  Oli_Print_Heading(file, level, "%s", f.Norm == 0 ? "Erdwiderstand" : "Charakteristischer Erdwiderstand");
  Oli_Advance_Lines(file, 0.2);
  const bool din2021 = Get_DIN1054_Ausgabe() > 2020;
  char side = 'p';
  if (!din2021) {
    char buffer[32];
    Oli_Print_Text(file, "Der Wandreibungswinkel wird, sofern nicht vorgegeben, mit ¢╬\\p╬r = %s angenommen.",
                   Bericht_Wandreibung_Text(f.Wandreibung_Faktor, buffer, sizeof buffer));
    if (f.Erdwiderstand_Art == 1) {
      Oli_Print_Text(file,
                     "Der Erdwiderstandsbeiwert K╬\\pgh╬r wird, sofern nicht vorgegeben, für ebene Gleitflächen "
                     "ermittelt.");
    } else if (f.Erdwiderstand_Art == 2) {
      Oli_Print_Text(file, "Der Erdwiderstandsbeiwert K╬\\pgh╬r wird, sofern nicht vorgegeben,");
      // The reference is registered before the sentence that cites it, because its number is
      // needed in the text.
      const int ref = Oli_Add_Reference("DIN 4085: Baugrund, Berechnung des Erddrucks, Mai 2011");
      Oli_Print_Text(file, "   bei ┌ ‗ %.0f° für gekrümmte Gleitflächen nach [%d], Angang C, ", f.Grenzwinkel_gekruemmt,
                     ref);
      Oli_Print_Text(file, "   bei ┌ < %.0f° für ebene Gleitflächen ermittelt.", f.Grenzwinkel_gekruemmt);
    } else if (f.Erdwiderstand_Art == 0) {
      Oli_Print_Text(file,
                     "Der Erdwiderstandsbeiwert wird, sofern nicht vorgegeben, für Erdruhedruck ermittelt "
                     "K╬\\pgh╬r = K╬\\pgh,0╬r.");
    }
    Oli_Print_Text(file, "Eventuell vorhandene Kohäsion wird vernachlässigt.");
    Oli_Advance_Lines(file, 0.5);
  } else {
    if (f.Erdwiderstand_Art == 1) {
      Oli_Print_Text(file, "Der Erdwiderstand wird für ebene Gleitflächen ermittelt.");
    } else if (f.Erdwiderstand_Art == 2) {
      Oli_Print_Text(file, "Der Erdwiderstand wird für gekrümte Gleitflächen ermittelt.");
    } else if (f.Erdwiderstand_Art == 0) {
      Oli_Print_Text(file, "Als Erdwiderstand wird der Erdruhedruck angesetzt.");
      // The side character goes into the table call and the symbol of the resultant. It changes
      // only in this branch; under the older editions it stays p even for the pressure at rest.
      side = '0';
    }
    if (f.Erdwiderstand_Art != 0) {
      Get_Wandreibung_Faktor(file, 1, f.Wandreibung_Art, f.Erdwiderstand_Art == 2, 0.0, nullptr, nullptr);
      if (f.Mit_Kohaesion && f.Kohaesion_Prozent > 0)
        Oli_Print_Text(file, "Die Kohäsion wird mit %d%%%% berücksichtigt.", f.Kohaesion_Prozent);
    }
  }

  Erddruck_Bild_Optionen options;
  Init_Erddruck_Bild_Optionen(&options);
  options.Hoehe = 3.0;
  options.Breite = 5.0;
  options.Ohne_Verkleinerung = 1;
  options.z_Oben = c.Wand.Oberkante;
  options.z_Unten = c.Wand.Unterkante;
  const double margin = Oli_Get_Left_Margin();
  // Space for the picture height plus 1 cm is reserved before the position is stored, so that
  // picture and table start from the same place.
  OLI_reserveSpaceCM(file, static_cast<float>(1.0 + options.Hoehe));
  const int slot = Oli_Store_Position(file);
  if (c.has_problem) Draw_Erddruck_Bild(file, options, &c.Problem, 1, &c.Ausgabe);
  Oli_Restore_Position(file, slot);
  // Back at the stored position, the table is set to the right of the picture: 5.0 for its width
  // and 1.5 as a gap. The old margin must return afterwards or the following text would stay
  // indented.
  Oli_Set_Left_Margin(file, margin + options.Breite + 1.5);
  if (c.has_problem)
    Print_Erddruck_Bericht(file, side, &c.Problem, &c.Wand, c.Ausgabe.Anzahl_1, c.Ausgabe.Verlauf_1, 0.0, 0, nullptr,
                           side == '0' ? 1 : 0, din2021 ? 0x62800000ull : 0x22800000ull);
  Oli_Set_Left_Margin(file, margin);
  OLI_setYPositionCM(file, 4, -0.5f);
  // Both start at 0 so that the sentence below has defined values even if the call leaves them
  // untouched.
  double E = 0.0, z = 0.0;
  Calc_Erddruck_Resultierende(&E, nullptr, nullptr, &z, c.Ausgabe.Anzahl_1, c.Ausgabe.Verlauf_1);
  if (din2021)
    Oli_Print_Text(file, "Der resultierende maximale Erdwiderstand ergibt sich zu E╬\\%chg╬r = %.2f kN/m,  bei z╬\\s╬r = %.2f m.",
                   side, E, z);
  else
    Oli_Print_Text(file, "Der resultierende maximale Erdwiderstand ergibt sich zu E╬\\phg╬r = %.2f kN/m,  bei z╬\\s╬r = %.2f m.",
                   E, z);
  Oli_Advance_Lines(file, 1.0);
  return 0;
}

void Print_Bodenprofil_Bild(FILE* file, int n, const Fundament_Schicht* layers, double z_w, double T, double h,
                            double z_max, double H) {
  Bericht_Bodenprofil(file, n, layers, z_w, T, h, z_max, H, false);
}

void Print_Bodenprofil_Bild_Schmal(FILE* file, int n, const Fundament_Schicht* layers, double z_w, double T,
                                   double h, double z_max, double H) {
  Bericht_Bodenprofil(file, n, layers, z_w, T, h, z_max, H, true);
}
