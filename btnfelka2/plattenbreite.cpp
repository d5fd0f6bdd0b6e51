/*
 * Checks a beam's effective plate width against its web and plate thickness, and writes a table of
 * partial safety factors to an output list. The two functions share no state. The check adds one
 * line per kind of finding, however many ends it concerns, and moves the caller's *y along.
 */
#include "btnfelka2/plattenbreite.h"

#include "btnfelka2/stbemop.h"
#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "vuklib/viewarea_items.h"

namespace {

// Format codes of the output list: regular type, heading, subscript, and
// the letter gamma of its character set.
#define OLI_R "\xCE" "r"
#define OLI_H "\xCE" "H"
#define OLI_TIEF "\xCE" "\\"
#define OLI_GAMMA "\xC0"

}  // namespace

int Check_Plattenbreite(int linie, const Stbemop* r, const Platten_Werte* v, int area, int* y) {
  if (!r || !v) return 0;
  double b0 = v->b_anfang, b1 = v->b_ende;
  const int a = CurOb_Application_Number();
  // The options store the end width as an increment: 50 with -30 gives 20 at the end.
  if (a == 105 || a == 115) {
    b0 = r->plattenbreite_anfang;
    b1 = r->plattenbreite_anfang + r->plattenbreite_zuwachs;
  }
  // A width up to 0.01 counts as not given and is not reported; the 0.001 keeps rounding noise
  // from turning equal widths into a finding.
  auto schmal = [](double b, double w) { return b > 0.01 && b < w - 0.001; };
  // With t = 20 and w = 30 the limit is 90, so 90.0 passes and 90.1 is listed.
  auto breit = [](double b, double t, double w) { return b > 3.0 * t + w + 0.001; };
  int result = 0;
  if (schmal(b0, v->w_anfang) || schmal(b1, v->w_ende)) {
    View_Area_Add_Text(area, 10, *y,
                       Vuk_Format("Linie %d: (Stab) effektive Plattenbreite < Stegbreite", linie).c_str(),
                       0x11000, BLACK_CI, 0);
    *y += 15;
    result = 1;
  }
  if (breit(b0, v->t_anfang, v->w_anfang) || breit(b1, v->t_ende, v->w_ende)) {
    View_Area_Add_Text(
        area, 10, *y,
        Vuk_Format("Linie %d: (Stab) eff. Plattenbreite > Stegbreite+3*Plattendicke", linie).c_str(),
        0x1002, BLACK_CI, 0);
    *y += 15;
  }
  return result;
}

int Write_Sicherheitsbeiwerte_Tabelle(FILE* f, const double gc[4], const double gs[4]) {
  const char* const kGammaC = OLI_GAMMA OLI_TIEF "c" OLI_R;
  const char* const kGammaS = OLI_GAMMA OLI_TIEF "s" OLI_R;
  Vuk_Fprintf(f, "#SHOWTABLE\n");
  Vuk_Fprintf(f, " 1 0 %d\n", 2);
  Vuk_Fprintf(f, " Materialsicherheitsbeiwerte für Stahlbetonbauteile\n");
  Vuk_Fprintf(f, " \n");
  Vuk_Fprintf(f, " " OLI_H "Erläuterungen" OLI_R ": %s: Sicherheitsbeiwert für den Beton;  %s: "
                 "Sicherheitsbeiwert für die Bewehrung\n",
              kGammaC, kGammaS);
  Vuk_Fprintf(f, " 2 0 -1 -1 %d 0 0 0 0 0 0 0 %d\n", 3, 1);
  Vuk_Fprintf(f, " 20.5 35.5 52.5\n");
  Vuk_Fprintf(f, " ständig+veränderlich   Ermüdung         Erdbeben     außergewöhnlich\n");
  // Each symbol carries format codes that take bytes but no width, so this line is longer in the
  // file than the number line it heads.
  Vuk_Fprintf(f, "       %s    %s         %s    %s         %s    %s         %s    %s\n", kGammaC,
              kGammaS, kGammaC, kGammaS, kGammaC, kGammaS, kGammaC, kGammaS);
  Vuk_Fprintf(f, "     %5.2lf %5.2lf      %5.2lf %5.2lf      %5.2lf %5.2lf      %5.2lf %5.2lf  \n",
              gc[0], gs[0], gc[1], gs[1], gc[2], gs[2], gc[3], gs[3]);
  return Vuk_Fprintf(f, "#END_OF_TEXT\n");
}
