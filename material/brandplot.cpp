/*
 * Writes pictures and plots as text records into an output list: a temperature or strain field
 * over a section, the temperature along one row of nodes, a stress-strain curve, and a
 * cross-section with its point table. Each writer gathers its data and extents first and returns 0
 * before the first record if there is nothing to draw, so a refused picture leaves no half block
 * behind; 1 means a complete block. Laws and sections are reached through the callbacks of
 * Brand_Schnittquelle. The colour palette is shared static state, reloaded by every field picture,
 * and the plot library's colour switch is saved and restored around it.
 */
#include "material/brandplot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "itools/olidim.h"
#include "itools/oliplot.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "material/ctools.h"
#include "material/heiss.h"
#include "platform/olilayout.h"

namespace {

constexpr int kPalette = 30;
constexpr Oli_Rgb kPaletteStart[kPalette] = {
    {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},
    {125, 125, 255}, {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},
    {30, 150, 30},   {30, 80, 30},    {255, 255, 100}, {255, 255, 50},  {185, 80, 0},
    {80, 130, 80},   {100, 100, 255}, {50, 50, 255},   {128, 64, 0},    {128, 128, 0},
    {224, 224, 224}, {192, 192, 192}, {138, 138, 138}, {106, 106, 106}, {233, 233, 233},
    {109, 167, 231}, {55, 134, 221},  {28, 92, 164},   {160, 115, 0},   {252, 250, 236}};

// A negative component marks an entry as not loaded. This holds from construction until
// Init_Temperatur_Palette runs, and again after a reset.
struct Palette_State {
  Oli_Rgb farbe[kPalette];
  int name[kPalette];  // the named colour index of each entry
  Palette_State() {
    for (int i = 0; i < kPalette; ++i) {
      farbe[i] = {-1, -1, -1};
      name[i] = -1;
    }
  }
};
// The function-local static is built on first use, so the palette is ready even when called during
// the start-up of other static objects.
Palette_State& Palette() {
  static Palette_State s;
  return s;
}

constexpr double kTexthoehe = 0.35;  // page cm
// Classes run from 0 to 9. Temperatur_Klassenfarbe is tuned to this number: its steps of 28 use up
// the 0 to 255 range by the last class.
constexpr int kKlassen = 10;

// Named entries of the picture: outline, bar, bar text, legend frame.
constexpr int kFarbeUmriss = 0;
// These are positions in kPaletteStart. An index outside the table would go unnoticed, because
// Set_Palettenfarbe then keeps the colour set before.
constexpr int kFarbeStab = 18;
constexpr int kFarbeStabtext = 23;
constexpr int kFarbeLegende = 27;

// Rotates a node and converts its cm to the metres of the drawing. The caller passes cosine and
// sine of the negated angle: for a rotation of 90, c = 0 and s = -1, so the point y = 10, z = 0
// becomes x = 0, w = -0.10.
struct Gedreht {
  double c, s;
  void Turn(double y, double z, double* x, double* w) const {
    *x = (c * y - s * z) / 100.0;
    *w = (s * y + c * z) / 100.0;
  }
};

bool Aktiv(const Temperaturpunkt& p) { return p.status != 0; }

// Gives -1 for an index outside 0 to n - 1 as well as for an inactive neighbour, so callers need
// one test only. The index i itself is not checked and must be valid.
int Nachbar(int n, const Temperaturpunkt* punkte, int i, int richtung) {
  const int j = punkte[i].nachbar[richtung];
  return j >= 0 && j < n && Aktiv(punkte[j]) ? j : -1;
}

// Value of a node in the picture: °C, or the thermal strain in per mille.
double Feldwert(const Temperaturpunkt& p, int dehnungen) {
  // The factor 1000 turns a strain of 0.005 into 5 per mille, the unit in which Temperatur_Klasse
  // takes its half steps.
  return dehnungen ? Get_Beton_Waermedehnung(p.temperatur, 0) * 1000.0 : p.temperatur;
}

// Writes one triangle record by hand: three corners with their values, then the step. As the
// record bypasses the drawing functions, the corners are converted to page coordinates here, which
// requires that the plot has already been begun.
void Write_Dreieck(FILE* f, const double* x, const double* y, const double* v, double schritt) {
  std::fprintf(f, " 45 ");
  for (int k = 0; k < 3; ++k) {
    double px = 0, py = 0;
    OliPlot_Page_Point(x[k], y[k], &px, &py);
    std::fprintf(f, "%.2lf %.2lf %.0lf ", px, py, v[k]);
  }
  std::fprintf(f, "%.0lf\n", schritt);
}

}  // namespace

void Clear_Bewehrungspunkte(int n, Bewehrungspunkt* staebe) {
  for (int i = 0; staebe && i < n; ++i) staebe[i] = Bewehrungspunkt{};
}

// Returns 0 when there is nothing to copy or no target. Elements are assigned in ascending order,
// so overlapping ranges work only if the target starts before the source.
int Copy_Bewehrungspunkte(Bewehrungspunkt* ziel, const Bewehrungspunkt* quelle, int n) {
  if (!quelle || n == 0 || !ziel) return 0;
  for (int i = 0; i < n; ++i) ziel[i] = quelle[i];
  return 1;
}

// Runs at the top of the field picture even if that then returns 0, so Temperatur_Palette_Farbe
// has valid colours after any such call.
void Init_Temperatur_Palette() {
  for (int i = 0; i < kPalette; ++i) {
    Palette().farbe[i] = kPaletteStart[i];
    Palette().name[i] = i;
  }
}

// An index out of range gives the same -1 triple as an entry not yet loaded, so a caller can test
// for both at once.
Oli_Rgb Temperatur_Palette_Farbe(int index) {
  if (index < 0 || index >= kPalette) return {-1, -1, -1};
  return Palette().farbe[index];
}

// Leaves the current plot colour as it is for a bad index or an entry not loaded; what follows is
// then drawn in the colour set before.
void Set_Palettenfarbe(int index) {
  if (index < 0 || index >= kPalette) return;
  const Oli_Rgb c = Palette().farbe[index];
  if (c.r < 0 || c.g < 0 || c.b < 0) return;
  OliPlot_Set_Colour_Rgb(c);
}

// Runs from blue to red in steps of 28: class 0 is 0/0/250, class 8 is 224/0/26. For class 9 the
// formula would give a blue of -2, hence the fixed colour.
Oli_Rgb Temperatur_Klassenfarbe(int klasse) {
  klasse = std::clamp(klasse, 0, kKlassen - 1);
  if (klasse == kKlassen - 1) return {252, 0, 0};
  return {28 * klasse, 0, 250 - 28 * klasse};
}

int Temperatur_Klasse(double wert, int dehnungen) {
  const double k = dehnungen ? std::round(2.0 * wert) : std::round(0.01 * std::round(wert));
  return static_cast<int>(std::clamp(k, 0.0, kKlassen - 1.0));
}

void Reset_Brandplot_State() { Palette() = Palette_State{}; }

// Draws the field in layers, so that later ones lie on top: cells, outline, bars, dimensions,
// legend. A positive massstab fixes the scale at 1 : massstab; otherwise one is selected to fit
// breite and hoehe. Node and bar coordinates are in cm, the drawing is in metres, and sizes that
// must look alike at every scale are given in page cm and divided by skala.
int Write_Temperaturprofil_Grafik(FILE* f, double massstab, double breite, double hoehe, int n,
                                  const Temperaturpunkt* punkte, int drehung, int dehnungen,
                                  int n_staebe, const Bewehrungspunkt* staebe) {
  Init_Temperatur_Palette();
  if (!f || n < 1 || !punkte) return 0;
  const double winkel = -drehung * std::numbers::pi / 180.0;
  const Gedreht rot{std::cos(winkel), std::sin(winkel)};

  // The extent is taken after the rotation and over all nodes, inactive ones included.
  double x_min = 1e100, x_max = -1e100, y_min = 1e100, y_max = -1e100;
  for (int i = 0; i < n; ++i) {
    double x, y;
    rot.Turn(punkte[i].y, punkte[i].z, &x, &y);
    x_min = std::min(x_min, x);
    x_max = std::max(x_max, x);
    y_min = std::min(y_min, y);
    y_max = std::max(y_max, y);
  }
  const double b = x_max - x_min, h = y_max - y_min;
  // A field without extent has no scale.
  if (!(b > 1e-9) || !(h > 1e-9)) return 0;
  // skala is page cm per metre: 1 : 50 gives 100 / 50 = 2. When the scale is selected, three text
  // heights, 1.05 cm, are held back for the dimension and the size text under the field.
  const double skala = massstab > 0 ? 100.0 / massstab
                                    : Select_Drawing_Scale(b, h, breite, hoehe - 3 * kTexthoehe, 0);
  // 100 page cm per metre is full size; an enlargement is refused. The small addend keeps rounding
  // from rejecting 1 : 1.
  if (!(skala > 0) || skala > 100.0 + 1e-9) return 0;

  if (massstab > 0) {
    std::fprintf(f, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
    std::fprintf(f, "  ╬HMaßstab 1 : %.0f\n", massstab);
    std::fprintf(f, "#END_OF_TEXT\n");
    OLI_setYPositionCM(f, 1, -0.5f);
  }

  // At skala 2 this is 0.35 / 2 = 0.175 m. Margins and legend are multiples of it and so keep
  // their size on paper.
  const double t = kTexthoehe / skala;  // a text height in drawing units
  const double legende = 8 * t;
  // The caller's setting is kept and put back at the end. There is no return in between; a new
  // early exit would have to restore it too.
  const int farbig = OliPlot_Colour_Output();
  OliPlot_Set_Colour_Output(1);
  // The margins match what is drawn in them: below, the dimension at t and the size text at 2.5 t;
  // on the right, legend boxes from 2 t to 3.5 t with text from 4 t.
  OliPlot_Begin_Uniform(f, x_min - 2 * t, y_min - 3 * t, x_max + legende, y_max + t, skala, 0.0,
                        nullptr);
  const double schritt = dehnungen ? 0.5 : 100.0;

  // The field, cell by cell: four triangles about the centre.
  for (int i = 0; i < n; ++i) {
    if (!Aktiv(punkte[i])) continue;
    // A cell is found from its corner i: neighbour 1 is j, neighbour 2 is k, and the fourth corner
    // is neighbour 2 of j. If one of them is missing or inactive, the cell stays empty, which
    // leaves openings in the section free.
    const int j = Nachbar(n, punkte, i, 1);
    const int k = Nachbar(n, punkte, i, 2);
    if (j < 0 || k < 0) continue;
    const int d = Nachbar(n, punkte, j, 2);
    if (d < 0) continue;
    // The order runs round the cell, so that consecutive corners share an edge. With d and k
    // swapped, the triangles would span the diagonals.
    const int ecke[4] = {i, j, d, k};
    double x[4], y[4], v[4], mitte_v = 0, mitte_x = 0, mitte_y = 0;
    for (int e = 0; e < 4; ++e) {
      rot.Turn(punkte[ecke[e]].y, punkte[ecke[e]].z, &x[e], &y[e]);
      v[e] = Feldwert(punkte[ecke[e]], dehnungen);
      mitte_v += v[e] / 4;
      mitte_x += x[e] / 4;
      mitte_y += y[e] / 4;
    }
    // One colour per cell, from the mean of its corners: 300, 300, 400 and 500 give 375 and class
    // 4. The triangles carry the single values as well.
    OliPlot_Set_Colour_Rgb(Temperatur_Klassenfarbe(Temperatur_Klasse(mitte_v, dehnungen)));
    for (int e = 0; e < 4; ++e) {
      // Closes the ring: after corner 3 comes corner 0.
      const int g = (e + 1) % 4;
      const double tx[3] = {x[e], x[g], mitte_x}, ty[3] = {y[e], y[g], mitte_y};
      const double tv[3] = {v[e], v[g], mitte_v};
      Write_Dreieck(f, tx, ty, tv, schritt);
    }
  }

  // Outline: the cell edges between two boundary nodes.
  Set_Palettenfarbe(kFarbeUmriss);
  for (int i = 0; i < n; ++i) {
    if (!Aktiv(punkte[i]) || punkte[i].rand == 0) continue;
    // The two directions that also span the cells. An edge is looked up from one of its ends,
    // without following the opposite directions too.
    for (int r : {1, 2}) {
      const int j = Nachbar(n, punkte, i, r);
      if (j < 0 || punkte[j].rand == 0) continue;
      double x1, y1, x2, y2;
      rot.Turn(punkte[i].y, punkte[i].z, &x1, &y1);
      rot.Turn(punkte[j].y, punkte[j].z, &x2, &y2);
      OliPlot_Line(x1, y1, x2, y2);
    }
  }

  // Bars: filled circles of 2 mm with their numbers.
  for (int s = 0; staebe && s < n_staebe; ++s) {
    double x, y;
    rot.Turn(staebe[s].y, staebe[s].z, &x, &y);
    // Set again for every bar, because the number of the previous one changed the colour.
    Set_Palettenfarbe(kFarbeStab);
    // 0.2 page cm, whatever the scale and the real diameter; at skala 2 this is 0.1 m in the
    // drawing.
    OliPlot_Filled_Circle(x, y, 0.2 / skala);
    Set_Palettenfarbe(kFarbeStabtext);
    OliPlot_Printf_Aligned(x + 0.15 / skala, y, 4, 0, "%d", staebe[s].nummer);
  }

  // Dimensions under and beside the field, and the size as text.
  Set_Palettenfarbe(kFarbeUmriss);
  OliPlot_Dimension(x_min, y_min - t, x_max, y_min - t, 0.1);
  OliPlot_Printf_Aligned((x_min + x_max) / 2, y_min - 2.5 * t, 4, 4, "%.0f cm / %.0f cm", b * 100,
                         h * 100);

  // Legend: one box per class with its lower bound.
  const double lx = x_max + 2 * t;
  // Ten boxes together are never taller than the field; in a tall field each stops at 1.5 text
  // heights, and the stack then ends below the top.
  const double lh = std::min(h / kKlassen, 1.5 * t);
  for (int c = 0; c < kKlassen; ++c) {
    const double y0 = y_min + c * lh;
    // Filled first and framed afterwards, so the fill doesn't cover the frame.
    OliPlot_Set_Colour_Rgb(Temperatur_Klassenfarbe(c));
    OliPlot_Filled_Rectangle(lx, y0, lx + 1.5 * t, y0 + lh);
    Set_Palettenfarbe(kFarbeLegende);
    OliPlot_Rectangle(lx, y0, lx + 1.5 * t, y0 + lh);
    OliPlot_Printf_Aligned(lx + 2 * t, y0 + lh / 2, 4, 0, "%.0f°", c * schritt);
  }

  std::fprintf(f, " 4 %d\n", 1);
  OliPlot_Set_Line_Type(0);
  std::fprintf(f, " 4 0\n 20 0\n 21 0\n 23 0 0\n 7 7\n");
  std::fprintf(f, "#END_OF_TEXT\n");
  // Comes after the last drawing call, so the whole picture was made with colour on.
  OliPlot_Set_Colour_Output(farbig);
  return 1;
}

// Fixes the strain switch at 0, so this form draws temperatures.
int Write_Temperaturprofil_Grafik_mit_Bewehrung(FILE* f, double massstab, double breite,
                                                double hoehe, int n,
                                                const Temperaturpunkt* punkte, int drehung,
                                                int n_staebe, const Bewehrungspunkt* staebe) {
  return Write_Temperaturprofil_Grafik(f, massstab, breite, hoehe, n, punkte, drehung, 0,
                                       n_staebe, staebe);
}

int Write_Temperaturprofil_Grafik_ohne_Bewehrung(FILE* f, double massstab, double breite,
                                                 double hoehe, int n,
                                                 const Temperaturpunkt* punkte, int drehung) {
  return Write_Temperaturprofil_Grafik(f, massstab, breite, hoehe, n, punkte, drehung, 0, 0,
                                       nullptr);
}

// Plots the nodes whose z lies within 0.001 of the given one. They are joined in array order
// without sorting, so the array must list them in the order of y. The axis length comes from all
// nodes, not just from this row.
int Write_Temperaturverlauf_Plot(FILE* f, double breite, int n, const Temperaturpunkt* punkte,
                                 double z) {
  if (!f || n < 1 || !punkte) return 0;
  double y_min = punkte[0].y, y_max = punkte[0].y;
  for (int i = 1; i < n; ++i) {
    y_min = std::min(y_min, punkte[i].y);
    y_max = std::max(y_max, punkte[i].y);
  }
  const double ausdehnung = y_max - y_min;
  std::vector<int> reihe;
  // Start values outside the expected range; they give correct limits as long as the temperatures
  // lie between -2000 and 2000.
  double t_min = 2000, t_max = -2000;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(punkte[i].z - z) >= 0.001) continue;
    reihe.push_back(i);
    t_min = std::min(t_min, punkte[i].temperatur);
    t_max = std::max(t_max, punkte[i].temperatur);
  }
  if (reihe.empty()) return 0;
  // Number of intervals, one less than the nodes. A single node gives 0: the block is still
  // written, with its limits but without a curve.
  const int k = static_cast<int>(reihe.size()) - 1;

  std::fprintf(f, "#SHOWXYPLOT\n0 0 0\n");
  std::fprintf(f, "0 %.2f %.2f 0\n%d 0 %lf\n", 2.5, breite, k, ausdehnung);
  // Each interval is written with start and end, so inner nodes appear twice. The value loops
  // below use the same pairs and must keep the same count and order.
  for (int s = 0; s < k; ++s) {
    std::fprintf(f, "-1 %lf", punkte[reihe[s]].y);
    std::fprintf(f, " -1 %lf\n", punkte[reihe[s + 1]].y);
  }
  std::fprintf(f, "%d %d\n", 64, 1);
  std::fprintf(f, "0 1 1\n ╬HTemperatur\n in °C\n");
  std::fprintf(f, "%d %d %lf %lf\n", 58, 2, t_min, t_max);
  std::fprintf(f, "0 0 2\n Max: %.2f°C\n Min: %.2f°C\n0\n", t_max, t_min);
  for (int s = 0; s < k; ++s)
    std::fprintf(f, "%lf %lf\n", punkte[reihe[s]].temperatur, punkte[reihe[s + 1]].temperatur);
  std::fprintf(f, "0 0 0\n0\n");
  // A second curve of zeros over the same intervals.
  for (int s = 0; s < k; ++s) std::fprintf(f, "%lf %lf\n", 0.0, 0.0);
  std::fprintf(f, "#END_OF_TEXT\n");
  return 1;
}

// Samples the law between the two strains and writes the curve by intervals. Strains are in per
// mille, as the axis text says. The range callback is optional; the stress callback, the law and
// the source are required.
int Write_Spannungsdehnungslinie_Plot(FILE* f, double breite, double hoehe,
                                      const Brand_Schnittquelle* quelle, const void* gesetz,
                                      const char* name, double eps_von, double eps_bis) {
  if (!f || !quelle || !quelle->spannung || !gesetz) return 0;
  if (quelle->gesetz_bereich) {
    double unten = 0, oben = 0, offset = 0;
    quelle->gesetz_bereich(gesetz, &unten, &oben, &offset);
    // Cuts the wanted range to the one the law covers, shifted by its offset: -10 to 10 with
    // limits -3.5 and 5 and an offset of 1 leaves -2.5 to 6.
    eps_von = std::max(eps_von, offset + unten);
    eps_bis = std::min(eps_bis, offset + oben);
  }
  const double bereich = eps_bis - eps_von;
  // Written as a negation so that NaN is refused along with an empty or reversed range.
  if (!(bereich > 0)) return 0;
  // One hundredth of the range within limits: 8.5 gives 0.085, while 100 would give 1 and is held
  // at 0.5, hence 200 steps.
  const double schritt = std::clamp(bereich * 0.01, 0.001, 0.5);

  std::vector<double> eps, sig;
  // The small deduction keeps a quotient such as 100.00000000000001 from adding a step of almost
  // no length.
  const int schritte = static_cast<int>(std::ceil(bereich / schritt - 1e-9));
  for (int i = 0; i <= schritte; ++i) {
    // The last point is set to the end itself, as the sum of steps could miss it or pass the limit
    // of the law.
    const double e = i == schritte ? eps_bis : eps_von + i * schritt;
    eps.push_back(e);
    sig.push_back(quelle->spannung(gesetz, e));
  }
  // Runs of equal stress keep their ends only.
  std::vector<double> pe, ps;
  for (size_t i = 0; i < eps.size(); ++i) {
    // Only points with an exactly equal stress on both sides are dropped: five equal values in a
    // row keep the first and the last. The two ends of the curve always stay, so the lists below
    // are never empty.
    const bool innen = i > 0 && i + 1 < eps.size() && sig[i] == sig[i - 1] && sig[i] == sig[i + 1];
    if (innen) continue;
    pe.push_back(eps[i]);
    // Brings the stress to the MN/m² named in the axis text.
    ps.push_back(sig[i] * 0.001);
  }
  const int intervalle = static_cast<int>(pe.size()) - 1;
  const double s_min = *std::min_element(ps.begin(), ps.end());
  const double s_max = *std::max_element(ps.begin(), ps.end());

  std::fprintf(f, "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie %s\n", name ? name : "");
  std::fprintf(f, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, breite, hoehe, intervalle, pe.front(),
               pe.back());
  for (int i = 0; i < intervalle; ++i) {
    std::fprintf(f, "-1 %lf", pe[i]);
    std::fprintf(f, " -1 %lf\n", pe[i + 1]);
  }
  std::fprintf(f, "%d %d\n", 64, 1);
  std::fprintf(f, "0 2 2\n ╬HSpannung\n in MN/m╬/2╬r\n ╬HDehnung\n in ë\n");
  std::fprintf(f, " min: %.2f\n max: %.2f\n", s_min, s_max);
  std::fprintf(f, "%d %d %lf %lf\n", 61, 1, s_min, s_max);
  std::fprintf(f, "0 0 0\n0\n");
  for (int i = 0; i < intervalle; ++i) {
    std::fprintf(f, "%lf", ps[i]);
    std::fprintf(f, " %lf\n", ps[i + 1]);
  }
  std::fprintf(f, "#END_OF_TEXT\n");
  return 1;
}

// Collects all groups through the callbacks, then writes the picture and a table of the points.
// Group count and kind are required; each other callback may be null, and its values then stay 0.
// Coordinates arrive in metres and are kept in cm.
int Write_Querschnitt_Grafik(FILE* f, const void* q, const Brand_Schnittquelle* quelle,
                             double breite) {
  if (!f || !q || !quelle || !quelle->gruppen.gruppen || !quelle->gruppen.art) return 0;
  const Brand_Stabquelle& g = quelle->gruppen;
  struct Punkt {
    int nummer, gruppe;
    double y, z, d;
    char art;
  };
  struct Kreis {
    double y, z, ra, ri;
  };
  // Holds one entry per group, empty for circles too, so that its index agrees with arten. alle
  // holds the same points in one sequence for bars, numbers and table.
  std::vector<std::vector<Punkt>> gruppen;
  std::vector<Kreis> kreise;
  std::vector<Punkt> alle;
  double y_min = 1e100, y_max = -1e100, z_min = 1e100, z_max = -1e100;
  // Widens the extent by a radius, so that circles and bars fit in whole and not just their
  // centres.
  auto weite = [&](double y, double z, double r) {
    y_min = std::min(y_min, y - r);
    y_max = std::max(y_max, y + r);
    z_min = std::min(z_min, z - r);
    z_max = std::max(z_max, z + r);
  };
  const int n_gruppen = g.gruppen(q);
  std::vector<int> arten;
  for (int gr = 0; gr < n_gruppen; ++gr) {
    const int art = g.art(q, gr);
    arten.push_back(art);
    gruppen.emplace_back();
    if (art == kBrandGruppeKreis) {
      Kreis k{0, 0, 0, 0};
      if (quelle->kreis) quelle->kreis(q, gr, &k.y, &k.z, &k.ra, &k.ri);
      k = {k.y * 100, k.z * 100, k.ra * 100, k.ri * 100};
      weite(k.y, k.z, k.ra);
      kreise.push_back(k);
      continue;
    }
    const int m = g.staebe ? g.staebe(q, gr) : 0;
    for (int i = 0; i < m; ++i) {
      // The group number is stored from 1 because it is printed in the table.
      Punkt p{0, gr + 1, 0, 0, 0, 'B'};
      if (art == kBrandGruppeStaebe) {
        if (g.stab) g.stab(q, gr, i, &p.y, &p.z);
        if (quelle->stab_daten) quelle->stab_daten(q, gr, i, &p.nummer, &p.d);
        p.art = 'P';
      } else {
        if (quelle->punkt) quelle->punkt(q, gr, i, &p.nummer, &p.y, &p.z);
        p.art = art == kBrandGruppeLinie ? 'L' : art == kBrandGruppeKante ? 'E' : 'B';
      }
      // Only the coordinates are converted. The diameter is used as cm from here on, so stab_daten
      // must deliver it in that unit.
      p.y *= 100;
      p.z *= 100;
      weite(p.y, p.z, p.d / 2);
      gruppen.back().push_back(p);
      alle.push_back(p);
    }
  }
  if (alle.empty() && kreise.empty()) return 0;
  const double b = y_max - y_min, h = z_max - z_min;
  // Keeps the proportions: a section of 30 by 60 cm at a width of 8 gets a height of 16. Without
  // any width the picture becomes square.
  const double hoehe = b > 0 ? breite * h / b : breite;

  OLI_setFlags(f, 0x380);
  std::fprintf(f, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n %d\n %.1f %.1f %.1f %.1f\n",
               static_cast<int>(std::ceil(hoehe)), y_min, y_max, z_min, z_max);
  std::fprintf(f, " 6 0.02\n 20 20\n 21 1\n");
  // Areas and circles go first, then lines, bars and numbers, so that the fills don't hide them.
  for (int gr = 0; gr < n_gruppen; ++gr) {
    if (arten[gr] != kBrandGruppeFlaeche || gruppen[gr].empty()) continue;
    std::fprintf(f, " 18 %d", static_cast<int>(gruppen[gr].size()));
    for (const Punkt& p : gruppen[gr]) std::fprintf(f, " %.1f %.1f\n", p.y, p.z);
  }
  for (const Kreis& k : kreise)
    std::fprintf(f, " 19 %.1f %.1f %.1f %.1f %.1f\n", k.y, k.z, k.ra, k.ri, 360.0);
  std::fprintf(f, " 6 0.03\n 20 0\n 21 1\n");
  for (int gr = 0; gr < n_gruppen; ++gr) {
    if (arten[gr] != kBrandGruppeLinie && arten[gr] != kBrandGruppeKante) continue;
    const std::vector<Punkt>& ps = gruppen[gr];
    // Starting at 1 gives an open chain: the last point isn't joined to the first, and a single
    // point draws no line.
    for (size_t i = 1; i < ps.size(); ++i)
      std::fprintf(f, " 1 %.1f %.1f %.1f %.1f\n", ps[i - 1].y, ps[i - 1].z, ps[i].y, ps[i].z);
  }
  std::fprintf(f, " 6 0.05\n20 0\n 21 1\n");
  for (const Punkt& p : alle) {
    if (p.art != 'P') continue;
    // At least 0.1 cm, so a bar without a diameter stays visible. The table still uses the real
    // one.
    const double r = std::max(p.d / 2, 0.1);
    std::fprintf(f, " 24 %.1f %.1f %.1f %.1f»\n", p.y - r, p.z - r, p.y + r, p.z + r);
  }
  std::fprintf(f, " 7 2\n4 1\n20 0\n21 1\n23 1 20\n");
  for (const Punkt& p : alle)
    std::fprintf(f, " 9 %.1f %.1f %.1f %.1f %d «%d»\n", p.y, p.z, 0.0, 0.0, 202, p.nummer);
  std::fprintf(f, "-1\n");

  std::fprintf(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 2\n3.5 24.5\n");
  std::fprintf(f, " Pkt     y      z   A\n");
  std::fprintf(f, "        cm     cm  cm²\n");
  for (const Punkt& p : alle) {
    switch (p.art) {
      case 'B':
        std::fprintf(f, " %3d %6.1f %6.1f   ---- B\n", p.nummer, p.y, p.z);
        break;
      case 'E':
        std::fprintf(f, " %3d %6.1f %6.1f %4d   E\n", p.nummer, p.y, p.z, p.gruppe);
        break;
      case 'L':
        std::fprintf(f, " %3d %6.1f %6.1f %4d   L\n", p.nummer, p.y, p.z, p.gruppe);
        break;
      // Bars, with their area in cm² from the diameter in cm: d = 2 gives 3.1.
      default:
        std::fprintf(f, " %3d %6.1f %6.1f %5.1f  P\n", p.nummer, p.y, p.z,
                     std::numbers::pi / 4 * p.d * p.d);
    }
  }
  std::fprintf(f, "#END_OF_TEXT\n");
  return 1;
}
