/*
 * Runs the fire plot writers on small hand-made grids, laws and sections and compares the text
 * they write with expected blocks. Written passes a writer the FILE* and gives back the text, so
 * return codes are checked inside the lambda and the output outside it. Knoten and Zelle build the
 * grids; kSchnitt and the two Gesetz functions take the place of a section walk and a law. Palette
 * and colour switch outlive a test, so the palette test resets the one and turns the other off
 * again.
 */
#include "material/brandplot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "itools/oliplot_colour.h"
#include "platform/testing/test_files.h"

namespace brandplot_test {

using testing_files::Written;

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

Temperaturpunkt Knoten(double y, double z, double t) {
  Temperaturpunkt p;
  p.status = 1;
  p.y = y;
  p.z = z;
  p.temperatur = t;
  return p;
}

// One square cell of 10 cm with every corner at t: its centre is t.
std::vector<Temperaturpunkt> Zelle(double t) {
  std::vector<Temperaturpunkt> g = {Knoten(0, 0, t), Knoten(10, 0, t), Knoten(0, 10, t),
                                    Knoten(10, 10, t)};
  // Neighbour slots: 0 towards smaller y, 1 towards larger y, 2 towards larger z, 3 towards
  // smaller z. Node 0 at the origin thus gets slots 1 and 2.
  g[0].nachbar[1] = 1, g[0].nachbar[2] = 2;
  g[1].nachbar[0] = 0, g[1].nachbar[2] = 3;
  g[2].nachbar[1] = 3, g[2].nachbar[3] = 0;
  g[3].nachbar[0] = 2, g[3].nachbar[3] = 1;
  for (auto& p : g) p.rand = 1;
  return g;
}

// The length axis spans the whole grid, 0 to 30, while Max and Min come from the row alone: the 20
// °C of the other row must not show up as the minimum.
TEST(Brandplot, TemperatureRowOfTheGrid) {
  // Row z = 5: y 0, 10, 20 cm with 800, 400, 200 °C; the extent is taken
  // over all nodes (y up to 30 in the other row).
  const std::vector<Temperaturpunkt> g = {Knoten(0, 5, 800), Knoten(10, 5, 400),
                                          Knoten(20, 5, 200), Knoten(30, 15, 20)};
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Temperaturverlauf_Plot(f, 16, 4, g.data(), 7.0), 0); }),
            "")
      << "no node at z 7";
  const std::string text = Written([&](FILE* f) { Write_Temperaturverlauf_Plot(f, 16, 4, g.data(), 5.0); });
  EXPECT_EQ(text,
            "#SHOWXYPLOT\n0 0 0\n0 2.50 16.00 0\n2 0 30.000000\n"
            "-1 0.000000 -1 10.000000\n-1 10.000000 -1 20.000000\n64 1\n"
            "0 1 1\n ╬HTemperatur\n in °C\n58 2 200.000000 800.000000\n"
            "0 0 2\n Max: 800.00°C\n Min: 200.00°C\n0\n"
            "800.000000 400.000000\n400.000000 200.000000\n0 0 0\n0\n"
            "0.000000 0.000000\n0.000000 0.000000\n#END_OF_TEXT\n");
  // One node in the row: no segment, the frame only.
  const std::string single = Written([&](FILE* f) { Write_Temperaturverlauf_Plot(f, 16, 4, g.data(), 15.0); });
  EXPECT_NE(single.find("0 0 0\n0\n#END_OF_TEXT\n"), std::string::npos) << single;
  EXPECT_NE(single.find("0 2.50 16.00 0\n0 0 30.000000\n64 1\n"), std::string::npos) << single;
}

// The unset palette has to be checked before Init_Temperatur_Palette fills it, hence the reset
// first: an earlier test in the same process may have filled it already.
TEST(Brandplot, PaletteAndClassColours) {
  Reset_Brandplot_State();
  OliPlot_Set_Colour_Output(1);
  EXPECT_EQ(Written([](FILE*) { Set_Palettenfarbe(4); }), "") << "palette not set yet";
  Init_Temperatur_Palette();
  for (int bad : {-1, 30, 31}) EXPECT_EQ(Written([bad](FILE*) { Set_Palettenfarbe(bad); }), "");
  struct Fall {
    int index, r, g, b;
  };
  for (const Fall c : {Fall{0, 0, 0, 0}, Fall{14, 185, 80, 0}, Fall{29, 252, 250, 236}}) {
    const Oli_Rgb rgb = Temperatur_Palette_Farbe(c.index);
    EXPECT_EQ(rgb.r, c.r) << c.index;
    EXPECT_EQ(rgb.g, c.g) << c.index;
    EXPECT_EQ(rgb.b, c.b) << c.index;
  }
  // Off again, because the switch is shared and the cell test below expects to find it at 0.
  OliPlot_Set_Colour_Output(0);
  // Class = nearest integer of t/100 (clamped to 0..9); strain mode twice
  // the per-mille value.
  struct Klasse {
    double wert;
    int dehnungen, klasse;
  };
  // 640 gives 6.4 and so class 6; 950 gives 9.5, which would round to 10 and is held at 9; a
  // strain of 1.3 ‰ gives 2.6 and so class 3.
  for (const Klasse k : {Klasse{20, 0, 0}, Klasse{149, 0, 1}, Klasse{640, 0, 6}, Klasse{950, 0, 9},
                         Klasse{1200, 0, 9}, Klasse{-5, 0, 0}, Klasse{1.3, 1, 3}})
    EXPECT_EQ(Temperatur_Klasse(k.wert, k.dehnungen), k.klasse) << k.wert;
}

TEST(Brandplot, CellsFillWithTheirClassColour) {
  // Colour i = (28 i, 0, 250 - 28 i), class 9 red.
  struct Fall {
    double t;
    const char* farbe;
  };
  // Class 6 gives 28 · 6 = 168 and 250 - 168 = 82. For class 9 the blue part would be -2 and comes
  // out as 0.
  for (const Fall c : {Fall{20, "50 0 0 250\n"}, Fall{640, "50 168 0 82\n"}, Fall{950, "50 252 0 0\n"}}) {
    const std::vector<Temperaturpunkt> g = Zelle(c.t);
    const std::string text = Written([&](FILE* f) {
      EXPECT_EQ(Write_Temperaturprofil_Grafik_ohne_Bewehrung(f, 0, 16, 12, 4, g.data(), 0), 1);
    });
    EXPECT_NE(text.find(c.farbe), std::string::npos) << c.t << "\n" << text;
    EXPECT_EQ(Count(text, " 45 "), 4) << "four triangles of one cell";
    EXPECT_EQ(text.rfind("#END_OF_TEXT\n"), text.size() - 13);
  }
  EXPECT_EQ(OliPlot_Colour_Output(), 0) << "colour switch given back";
}

TEST(Brandplot, PictureScaleAndDegenerateFields) {
  const std::vector<Temperaturpunkt> g = Zelle(300);
  // 10 cm at a fixed 1:5: the scale block first.
  const std::string fixed = Written([&](FILE* f) { Write_Temperaturprofil_Grafik_ohne_Bewehrung(f, 5, 16, 12, 4, g.data(), 90); });
  EXPECT_EQ(fixed.rfind("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n  ╬HMaßstab 1 : 5\n#END_OF_TEXT\n", 0), 0u) << fixed;
  // Larger than 1:1 is not drawn.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Temperaturprofil_Grafik_ohne_Bewehrung(f, 0.5, 16, 12, 4, g.data(), 0), 0); }), "");
  // No points, or all on one line (no extent): no picture.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Temperaturprofil_Grafik_ohne_Bewehrung(f, 0, 16, 12, 0, g.data(), 0), 0); }), "");
  const std::vector<Temperaturpunkt> line = {Knoten(0, 0, 20), Knoten(10, 0, 30)};
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Temperaturprofil_Grafik_ohne_Bewehrung(f, 0, 16, 12, 2, line.data(), 0), 0); }), "");
  // Bars are drawn with their numbers.
  Bewehrungspunkt staebe[2];
  Clear_Bewehrungspunkte(2, staebe);
  staebe[0].nummer = 101, staebe[1].nummer = 102;
  const std::string bars = Written([&](FILE* f) { Write_Temperaturprofil_Grafik_mit_Bewehrung(f, 0, 16, 12, 4, g.data(), 0, 2, staebe); });
  EXPECT_NE(bars.find("«101»"), std::string::npos) << bars;
  EXPECT_NE(bars.find("«102»"), std::string::npos);
}

TEST(Brandplot, CopyOfBars) {
  Bewehrungspunkt a[2], b[2];
  // Different members in different elements, so that a copy of the first bar alone or of single
  // members would be noticed.
  a[0].nummer = 101, a[1].temperatur = 500;
  EXPECT_EQ(Copy_Bewehrungspunkte(b, a, 2), 1);
  EXPECT_EQ(b[0].nummer, 101);
  EXPECT_EQ(b[1].temperatur, 500);
  // A negative count reports success although there is nothing to copy, while 0 reports failure; a
  // result of 1 is therefore no proof of copied bars.
  EXPECT_EQ(Copy_Bewehrungspunkte(b, a, -1), 1);
  EXPECT_EQ(Copy_Bewehrungspunkte(b, a, 0), 0);
  EXPECT_EQ(Copy_Bewehrungspunkte(b, nullptr, 2), 0);
  EXPECT_EQ(Copy_Bewehrungspunkte(nullptr, a, 2), 0);
}

// A law of σ = 1000 ε kN/m² up to |ε| = 2.1 ‰, constant beyond, defined
// from -10 to 10 ‰ about 0.
double Gesetz_Spannung(const void*, double e) { return 1000.0 * std::clamp(e, -2.1, 2.1); }
void Gesetz_Bereich(const void*, double* u, double* o, double* off) { *u = -10, *o = 10, *off = 0; }

TEST(Brandplot, StressStrainLawCollapsesItsPlateaus) {
  Brand_Schnittquelle q{};
  q.spannung = Gesetz_Spannung;
  q.gesetz_bereich = Gesetz_Bereich;
  const int gesetz = 0;
  // -50..50 limited to -10..10, step 0.2: -10, -2.2 (end of the plateau),
  // 21 points from -2.0 to 2.0, 2.2 and 10: 25 points, 24 intervals.
  const std::string text = Written([&](FILE* f) {
    EXPECT_EQ(Write_Spannungsdehnungslinie_Plot(f, 16, 8, &q, &gesetz, "Beton", -50, 50), 1);
  });
  // The first interval covers the lower plateau in one go, from -10 to -2.2, instead of 39 steps
  // of 0.2.
  EXPECT_EQ(text.rfind("#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie Beton\n0 2.00 16.00 8.00\n"
                       "24 -10.000000 10.000000\n-1 -10.000000 -1 -2.200000\n",
                       0),
            0u)
      << text;
  // Stress range in MN/m²: 1000 · 2.1 = 2100 kN/m² is plotted as 2.1.
  EXPECT_NE(text.find("61 1 -2.100000 2.100000\n"), std::string::npos);
  // An interval line holds the mark -1 twice. The blank in the pattern keeps numbers such as
  // -10.000000 out of the count.
  EXPECT_EQ(Count(text, "-1 "), 2 * 24);
  // Stresses at both ends of the first two intervals: constant on the plateau, then from the
  // capped -2.1 at -2.2 ‰ to -2.0 at -2.0 ‰.
  EXPECT_NE(text.find("\n-2.100000 -2.100000\n-2.100000 -2.000000\n"), std::string::npos);
  q.spannung = nullptr;
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Spannungsdehnungslinie_Plot(f, 16, 8, &q, &gesetz, "Stahl", -50, 50), 0); }), "");
}

// A rectangle 30 × 50 cm (points 1 to 4) with two bars of 20 mm.
struct Schnitt {
  double y[4] = {0, 0.3, 0.3, 0}, z[4] = {0, 0, 0.5, 0.5};
};
// Filled by position, so the order must follow Brand_Schnittquelle: the four functions of the bar
// walk, points, bar data, then circle, stress and strain range as null. Group 0 is the outline,
// group 1 the bars.
const Brand_Schnittquelle kSchnitt = {
    {[](const void*) { return 2; }, [](const void*, int g) { return g == 0 ? kBrandGruppeFlaeche : kBrandGruppeStaebe; },
     [](const void*, int g) { return g == 0 ? 4 : 2; },
     [](const void*, int, int i, double* y, double* z) {
       *y = i == 0 ? 0.05 : 0.25;
       *z = 0.05;
     }},
    [](const void* q, int, int i, int* nr, double* y, double* z) {
      *nr = i + 1;
      *y = static_cast<const Schnitt*>(q)->y[i];
      *z = static_cast<const Schnitt*>(q)->z[i];
    },
    [](const void*, int, int i, int* nr, double* d) {
      *nr = 101 + i;
      *d = 2.0;
    },
    nullptr, nullptr, nullptr};

// Metres turn into centimetres, so the extent reads 30 by 50. A bar of 2 cm diameter at (5, 5)
// fills the box from 4 to 6 in both directions, and its area is shown rounded to 3.1; corners have
// dashes in that column.
TEST(Brandplot, SectionOutlineAndPointTable) {
  const Schnitt s;
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Querschnitt_Grafik(f, &s, &kSchnitt, 6), 1); });
  EXPECT_NE(text.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n 10\n 0.0 30.0 0.0 50.0\n 6 0.02\n 20 20\n 21 1\n 18 4 0.0 0.0\n"),
            std::string::npos)
      << text;
  // Bar area π/4 · 2² = 3.14 cm².
  for (const char* row : {"#SHOWTABLE\n0 0 0\n1 1 -1 -1 2\n3.5 24.5\n Pkt     y      z   A\n",
                          "   3   30.0   50.0   ---- B\n", " 101    5.0    5.0   3.1  P\n",
                          " 102   25.0    5.0   3.1  P\n#END_OF_TEXT\n", " 24 4.0 4.0 6.0 6.0»\n"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  EXPECT_EQ(Write_Querschnitt_Grafik(nullptr, &s, &kSchnitt, 6), 0);
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Querschnitt_Grafik(f, nullptr, &kSchnitt, 6), 0); }), "");
}

}  // namespace brandplot_test
