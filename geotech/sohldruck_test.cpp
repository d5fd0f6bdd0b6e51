/*
 * Checks the compression-only base pressure against hand-worked values: from loads to pressures,
 * from a given strain plane back to its resultants, and in the printed report. The first two tests
 * share one square base, so both directions can be followed on the same numbers. The report test
 * builds its own foundation for each case through Report, which returns the output as one string,
 * and looks for text that must or must not be in it. Each test first resets the program's global
 * state.
 */
#include "geotech/sohldruck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace sohldruck_test {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The square 2 × 2 m centred at the origin, corners counter-clockwise from
// the lower left.
const double kX[4] = {-1, 1, 1, -1};
// Corners 2 and 3 lie at y = 1, so a positive Mx loads those two; a positive My loads corners 1
// and 2. The expected pressures below follow this order.
const double kY[4] = {-1, -1, 1, 1};

// N 400 kN on 4 m²: centric N/A = 100; e = b/6 = 1/3 m (M 133.33): 2N/A =
// 200 and 0; e = 0.5 m (M 200) gapes: triangle over 3 (b/2 - e) = 1.5 m,
// edge pressure 2N/(3 · 2 · 0.5) = 266.67, at the centroid 266.67 · 0.5/1.5
// = 88.89.
TEST(Sohldruck, LinearPressureWithUplift) {
  Reset_All_State();
  struct Fall {
    const char* name;
    double Mx, My;
    double p[4];
    double centre;
  } cases[] = {
      {"centric", 0, 0, {100, 100, 100, 100}, 100},
      {"e = b/6 in y", 400.0 / 3.0, 0, {0, 0, 200, 200}, 100},
      {"e = 0.5 in y", 200, 0, {0, 0, 800.0 / 3.0, 800.0 / 3.0}, 800.0 / 9.0},
      {"e = 0.5 in x", 0, 200, {0, 800.0 / 3.0, 800.0 / 3.0, 0}, 800.0 / 9.0},
      {"e = 0.5 in -x", 0, -200, {800.0 / 3.0, 0, 0, 800.0 / 3.0}, 800.0 / 9.0},
  };
  for (const Fall& c : cases) {
    double p[4] = {};
    // An assertion, because without a plane every pressure is -1 and the comparisons after it
    // would say nothing more.
    ASSERT_EQ(Calc_Sohlspannung_Ecken(4, kX, kY, 400, c.Mx, c.My, p), 0) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.p[i], 0.01) << c.name << " corner " << i;
    EXPECT_NEAR(Calc_Sohlspannung_Punkt(4, kX, kY, 400, c.Mx, c.My, 0, 0), c.centre, 0.01) << c.name;
  }
  // The same load as the case "e = 0.5 in y", with the outline made from the side lengths.
  EXPECT_NEAR(Calc_Sohlspannung_Max_Rechteck(2, 2, 0, 0, 400, 200, 0), 800.0 / 3.0, 0.01);
  // A resultant outside the base has no plane.
  EXPECT_EQ(Calc_Sohlspannung_Max(4, kX, kY, 400, 0, 600), -1.0);
}

// Strains are negative in compression, while the resulting N is positive.
TEST(Sohldruck, ResultantsOfAGivenPlane) {
  Reset_All_State();
  // A uniform compression of 1 per mille on 4 m² with E_s 100: 0.1 · 1000 · 4.
  double N = 0, Mx = 0, My = 0;
  EXPECT_EQ(Calc_REZ_Querschnitt_Schnittgroessen(4, kX, kY, -1.0, 0.0, 0.0, 100.0, &N, &Mx, &My), 0);
  EXPECT_NEAR(N, 400.0, 1e-6);
  EXPECT_NEAR(Mx, 0.0, 1e-6);
  EXPECT_NEAR(My, 0.0, 1e-6);
  // ε = -1 - 0.5 x: σ = 100 (1 + 0.5 x), N 400 and My = 100 · 0.5 · I_y
  // with I_y = 2 · 2³/12, the resultant on the side of +x.
  EXPECT_EQ(Calc_REZ_Querschnitt_Schnittgroessen(4, kX, kY, -1.0, -0.5, 0.0, 100.0, &N, &Mx, &My), 0);
  // The slope cancels over the symmetric square. The strain runs from -0.5 to -1.5 per mille, so
  // no part is in tension and cut off.
  EXPECT_NEAR(N, 400.0, 1e-6);
  EXPECT_NEAR(Mx, 0.0, 1e-6);
  // 66.67 kNm, or e = 66.67/400 = 0.17 m, inside b/6 = 0.33 m.
  EXPECT_NEAR(My, 100.0 * 0.5 * 16.0 / 12.0, 1e-6);
  EXPECT_EQ(Calc_REZ_Querschnitt_Schnittgroessen(4, kX, kY, -1.0, 0.0, -0.5, 100.0, &N, &Mx, &My), 0);
  EXPECT_NEAR(Mx, 100.0 * 0.5 * 16.0 / 12.0, 1e-6);
  EXPECT_NEAR(My, 0.0, 1e-6);
}

// Prints two collectives of N 400, the first centric, the second with Mx = M, and returns the
// text.
std::string Report(int form, int corners, double M, bool column) {
  Fundament f;
  Init_Fundament(&f);
  f.Norm = 2;
  f.Form = form;
  if (form >= 3) {
    f.X_Werte = static_cast<double*>(Tool_Realloc(f.X_Werte, corners * sizeof(double), 1));
    f.Y_Werte = static_cast<double*>(Tool_Realloc(f.Y_Werte, corners * sizeof(double), 1));
    for (int i = 0; i < corners; ++i) {
      // A regular polygon of radius 1, counter-clockwise from (1, 0).
      f.X_Werte[i] = std::cos(2 * M_PI * i / corners);
      f.Y_Werte[i] = std::sin(2 * M_PI * i / corners);
    }
  } else {
    f.X_Werte[0] = f.Y_Werte[0] = 2.0;
  }
  Fundament_Last l[2];
  Init_Fundament_Last(&l[0]);
  l[0].N = 400;
  Init_Fundament_Last(&l[1]);
  l[1].N = 400;
  l[1].Mx = M;
  Sohldruck_Optionen o;
  Init_Sohldruck_Optionen(&o);
  // 9999 switches the column off; the ST entry is then absent.
  if (!column) o.Stuetze_x = 9999;
  std::FILE* file = std::tmpfile();
  Print_Sohldruck(file, 2, &f, 2, l, &o, -1);
  // The stream changes from writing to reading, which needs a repositioning in between.
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  std::fclose(file);
  Free_Fundament(&f);
  return text;
}

TEST(Sohldruck, ReportOfTheBasePressure) {
  Reset_All_State();
  const std::string r = Report(2, 4, 200, false);
  EXPECT_TRUE(Has(r, "Sohldruck"));
  EXPECT_TRUE(Has(r, "Ermittlung der Sohldrücke unter Annahme linearer Bodenspannungen und Zugausfall"));
  EXPECT_TRUE(Has(r, "SetzungsPos.ocm"));
  EXPECT_TRUE(Has(r, "╠╬\\5╬r"));
  EXPECT_FALSE(Has(r, "╠╬\\ST╬r"));
  // 100.00 comes from the centric collective; the other three come from the one with e = 200/400 =
  // 0.5 m.
  for (const char* cell : {"100.00", "266.67", "88.89", "0.00"}) EXPECT_TRUE(Has(r, cell)) << cell << "\n" << r;

  const std::string mit = Report(2, 4, 0, true);
  EXPECT_TRUE(Has(mit, "Spannung im Schwerpunkt der Stütze: ╠╬\\ST╬r"));

  const std::string kreis = Report(0, 1, 0, false);  // a circle writes nothing
  EXPECT_FALSE(Has(kreis, "Sohldruck"));
  EXPECT_FALSE(Has(kreis, "#SHOWTABLE"));

  // With nine corners the report gives Min and SP instead of an entry for each corner.
  const std::string kurz = Report(9, 9, 0, false);
  EXPECT_TRUE(Has(kurz, "╠╬\\Min╬r"));
  EXPECT_TRUE(Has(kurz, "╠╬\\SP╬r"));
  EXPECT_FALSE(Has(kurz, "╠╬\\1╬r"));
}

}  // namespace sohldruck_test
