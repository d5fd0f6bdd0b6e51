// The example's serviceability checks, crack control and stresses, as the
// pile's design options on "Nachweisoptionen", page "Stahlbeton Nachweise",
// ask for them: ticked they are verified and printed, unticked through the
// dialog they are gone; under DIN 1045-1 and, switched on "Bemessung" of
// the general settings, under EN 1992-1-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/testing/frame_testing.h"
#include "frame/testing/one_verdict.h"
#include "platform/testing/test_files.h"

namespace pfahl2_gebrauch_test {

using frame_testing::Bar_Button;
using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

constexpr int kAllgemein = 22, kNachweise = 202, kBerechnung = 290, kDruckmanager = 555, kEnde = 625;

// The general settings switched to EN 1992-1-1.
std::string To_En1992() {
  return Bar_Button(kAllgemein) +
         "sheet \"Allgemeine Einstellungen\"\ntab \"Bemessung\"\nclick \"DIN EN 1992-1-1:2011-01 (EC 2)\"\n"
         "click \"bestätigen\"\n";
}

// Both checks ticked or unticked on the options' page; a crack check left
// on shows the hint on the minimum reinforcement against first cracking.
std::string Checks(bool on) {
  const char* state = on ? "on" : "off";
  return Bar_Button(kNachweise) + "sheet \"Nachweisoptionen\"\ntab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\n" +
         "check \"Rissnachweis\" " + state + "\nmouse sheet 300 300 move\nwheel -20\ncheck \"Spannungsnachweis\" " +
         state +
         "\nclick \"bestätigen\"\n" +
         (on ? "sheet \"Mindestbewehrung gegen Erstrissbildung\"\nclick \"bestätigen\"\n" : "");
}

std::string Calculated_Printed_Ended() {
  return Bar_Button(kBerechnung) + "sheet \"Berechnung\"\nclick #200\n" + Bar_Button(kDruckmanager) +
         Bar_Button(kEnde) + "sheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n";
}

// The lists of a run of the example by the script: the pile's list and the
// printed output list with its includes.
struct Lists {
  std::string pile, printed;
};

Lists Run_Example(const std::string& script, const std::string& input = Source_File("examples/Pfahl2-.INP")) {
  Started_Program program;
  Lists out;
  EXPECT_TRUE(Write_All(program.File("-.INP"), input));
  EXPECT_TRUE(Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")));
  // The formats of the result tables the printed list includes.
  EXPECT_TRUE(Write_All(program.dir.File("BEXATAB.DEF"), Source_File("resview/data/BEXATAB.DEF")));
  EXPECT_EQ(frame_testing::Run_Program(program, script + Calculated_Printed_Ended()), 0);
  out.pile = Read_All(program.File("_pfh.oli"));
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().extension() == ".OLI") out.printed += Read_All(e.path().string());
  return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Pfahl2Gebrauch, TheTicksOfTheOptionsGiveTheVerifications) {
  struct Case {
    const char* name;
    std::string script;
    bool checks;
    const char* crack;   // the verifications' names
    const char* stress;
  };
  const Case cases[] = {
      {"DIN 1045-1 as the example has it", "", true, "DIN 1045-1 Rissnachweis", "DIN 1045-1 Spannungsnachweis"},
      {"DIN 1045-1 unticked", Checks(false), false, "DIN 1045-1 Rissnachweis", "DIN 1045-1 Spannungsnachweis"},
      {"DIN 1045-1 unticked, calculated, ticked again", Checks(false) + Bar_Button(kBerechnung) +
           "sheet \"Berechnung\"\nclick #200\n" + Checks(true), true, "DIN 1045-1 Rissnachweis",
       "DIN 1045-1 Spannungsnachweis"},
      {"EN 1992-1-1", To_En1992(), true, "EC 2 Rissnachweis", "EC 2 Spannungsnachweis"},
      {"EN 1992-1-1 unticked", To_En1992() + Checks(false), false, "EC 2 Rissnachweis", "EC 2 Spannungsnachweis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lists l = Run_Example(c.script);
    ASSERT_NE(l.pile.find("Zusammenfassung"), std::string::npos);
    // The verifications with their sets and results, the pile's chapters,
    // and the rows of the component's summary.
    for (const char* name : {c.crack, c.stress}) {
      EXPECT_EQ(Has(l.printed, std::string(": ") + name + "\n"), c.checks) << name;
      EXPECT_EQ(Has(l.printed, std::string(" ") + name + " "), c.checks) << name;
    }
    EXPECT_EQ(Has(l.pile, "Stahlbetonbemessung - Nachweis der Gebrauchstauglichkeit"), c.checks);
    EXPECT_EQ(Has(l.pile, "Extremale Ergebnisse Rissnachweis"), c.checks);
    EXPECT_EQ(Has(l.pile, "Extremale Ergebnisse Spannungsnachweis"), c.checks);
    // No fatigue verification: the pile's options do not offer it.
    EXPECT_FALSE(Has(l.printed, "1045-1 Ermüdungsnachweis"));
    EXPECT_FALSE(Has(l.printed, "EC 2 Ermüdungsnachweis"));
    // The note on the shear minimum stands under the design's parameters
    // alone: the serviceability checks' parameters hold no shear.
    EXPECT_EQ(frame_testing::Count_Of(l.pile, "Die Option \"OHNE Mindestbewehrung\" gilt nicht für Pfähle"), 1u);
  }
}

// The rows of numbers of the table that starts at `begin` in a list, each
// with its values in order (the format codes of marked values taken out).
std::vector<std::vector<double>> Table_Rows(const std::string& list, size_t begin) {
  std::vector<std::vector<double>> rows;
  const size_t end = list.find("#END_OF_TEXT", begin);
  if (begin == std::string::npos || end == std::string::npos) return rows;
  std::istringstream lines(std::regex_replace(list.substr(begin, end - begin), std::regex("╬[ur]"), " "));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<double> row;
    std::string word;
    // Values as the tables print them: a point's number or two or three
    // decimals (the column widths above them have six).
    const std::regex value("-?[0-9]+(\\.[0-9]{2,3})?");
    bool all = true, decimals = false;
    while (words >> word && (all = std::regex_match(word, value))) {
      row.push_back(std::stod(word));
      decimals = decimals || word.find('.') != std::string::npos;
    }
    if (all && decimals && row.size() >= 6) rows.push_back(row);
  }
  return rows;
}

// The example's checks by hand (D 0.88 m, C20/25, fctm = 0.3·20^(2/3) =
// 2.2104 MN/m², bars 16 mm at 5 cm from the edge, wk 0.3 mm, k_zt 0.5 for
// the restraint, nothing given as basic reinforcement).
//
// The quasi-permanent combination Lf1 + 0.3·Lf2 compresses the whole
// section where its moment is largest (DIN 1045-1: z = 3.25 m, N = −960.29
// kN, M = 40.01 kNm): N/A ± M/W = −960.29/6082.12 ± 4001/66903 kN/cm² =
// −2.18 and −0.98 MN/m² at the edges. No bar is in tension, so no crack
// width arises: the limit diameter is the bars' own 16 mm, and the check
// requires the minimum reinforcement for central restraint from within
// the member, at every point alike. The circle counts as the square of its
// area, side √π·44 = 77.99 cm, in two halves of A_ct = 3041.06 cm², with
// fct,eff = 0.5·2.2104 = 1.1052 MN/m²:
// - DIN 1045-1 in its edition of 2008, as the titles name it: k = 0.8 −
//   0.006·(77.99 − 30) = 0.5121, ds* = 16·3.0/1.1052 = 43.43 mm, As =
//   k·fct·√(ds*/(18·Es·wk))·A_ct = 0.5121·1.1052·√(43.43/1080000)·3041.06
//   = 10.91 cm² per half, bounded for central restraint by the larger of
//   fct·A_c,eff/√(18·Es·wk·fct/(3.0·ds)) = 1.1052·1388.09/157.69 = 9.73
//   and k·fct·A_ct/fyk = 0.5121·1.1052·3041.06/500 = 3.44 (A_c,eff as
//   below), 19.46 cm² in all;
// - EN 1992-1-1 with the German annex: k = 0.8·(1 − 0.007·(77.99 − 30)) =
//   0.5313, ds* = 16·2.9/1.1052 = 41.98 mm, σs = √(0.174·Es·30/ds*) =
//   157.69 MN/m², k·fct/σs·A_ct = 11.32 cm², bounded by fct·A_c,eff/σs(ds)
//   = 1.1052·1388.09/157.69 = 9.73 cm² (A_c,eff = (2.5 + (2·77.99/5 −
//   10)·0.05)·5·77.99), 19.46 cm² in all.
// The design's shear at the head (DIN 1045-1 of 2008: VEd = 150 kN, NEd =
// −1300 kN, no longitudinal bars needed, the section's width and depth
// 880 mm as its design takes them): k = 1 + √(200/880) = 1.4767, d > 800
// mm so κ1 = 0.0375, v_min = κ1/γc·√(k³·fck) = 0.0375/1.5·√(3.2205·20) =
// 0.20064 MN/m², σcd = −1300/6082.12 kN/cm² = −2.1374 MN/m², VRd,ct = (v_min
// + 0.12·2.1374)·880·880 = 354.00 kN (the edition of 2001 would give
// v_min = k^1.5·√fck·0.0525/γc = 0.28089 and 416.15 kN).
// The stress check under the rare combination Lf1 + Lf2: at the head the
// section takes N = −1200 kN alone, σc = −1200/6082.12 kN/cm² = −1.97
// MN/m² whatever the law; the limit 0.6·fck = 12.0 MN/m². Where the moment
// is largest (DIN 1045-1: z = 3.05 m, N = −1087.95 kN, M = 133.04 kNm) the
// design asks for no bars and none are given, so the concrete alone
// carries the forces, on the section the check integrates: the 32-gon of
// the circle's area, circumradius R' = 0.44·√(π/(16·sin(π/16))) = 0.44142
// m, a vertex at either extreme fibre. Its law is that of 9.1.5 with mean
// values (γc 1): fc = fcm = 28 MN/m², εc1 = −2.1 ‰, Ec0m = 9500·28^(1/3)
// = 28847.6 MN/m², k = Ec0m·|εc1|/fcm = 2.1636, σc = −fc·(kη − η²)/(1 +
// (k − 2)·η) with η = εc/εc1, no tensile strength. Equilibrium (integrated
// below): the neutral axis 0.830 m below the compressed vertex, the edge
// strain −0.1357 ‰, σc = −3.757, printed −3.76 MN/m² (the uncracked
// elastic value N/A − M·R'/I would be −1.789 − 1.995 = −3.78). No steel
// is stretched: σs 0.
//
// The edge stress [MN/m²] of that section and law under N [kN] and M [kNm]
// by strips across the depth and Newton's method on the strain plane.
double Edge_Stress_By_Hand(double N, double M) {
  const double pi = 3.14159265358979323846, R = 0.44 * std::sqrt(pi / (16.0 * std::sin(pi / 16.0)));
  const double fc = 28000.0, eps_c1 = -0.0021, k = 9500.0 * std::cbrt(28.0) * 0.0021 / 28.0;
  const auto sigma = [&](double eps) {  // kN/m²
    if (eps >= 0.0) return 0.0;
    if (eps <= eps_c1) return -fc;
    const double eta = eps / eps_c1;
    return -fc * (k * eta - eta * eta) / (1.0 + (k - 2.0) * eta);
  };
  // The 32-gon's width at the height z (m) from its centre.
  const auto width = [&](double z) {
    double lo = 1e9, hi = -1e9;
    for (int j = 0; j < 32; ++j) {
      const double a1 = 2.0 * pi * j / 32, a2 = 2.0 * pi * (j + 1) / 32;
      const double z1 = R * std::sin(a1), z2 = R * std::sin(a2);
      if ((z1 - z) * (z2 - z) > 0.0 || z1 == z2) continue;
      const double y = R * std::cos(a1) + (z - z1) / (z2 - z1) * (R * std::cos(a2) - R * std::cos(a1));
      lo = std::min(lo, y), hi = std::max(hi, y);
    }
    return hi > lo ? hi - lo : 0.0;
  };
  const int strips = 4000;
  const double h = 2.0 * R / strips;
  std::vector<double> z(strips), w(strips);
  for (int i = 0; i < strips; ++i) z[i] = -R + (i + 0.5) * h, w[i] = width(z[i]) * h;
  // Forces of the plane ε(z) = e0 + kappa·z, z towards the compressed edge.
  const auto forces = [&](double e0, double kappa, double* n, double* m) {
    *n = *m = 0.0;
    for (int i = 0; i < strips; ++i) {
      const double f = sigma(e0 + kappa * z[i]) * w[i];
      *n += f, *m += f * z[i];
    }
  };
  double e0 = -0.0002, kappa = -0.0002;
  for (int it = 0; it < 50; ++it) {
    double n, m, n1, m1, n2, m2;
    forces(e0, kappa, &n, &m);
    if (std::fabs(n - N) < 1e-9 && std::fabs(m + M) < 1e-9) break;
    const double d = 1e-9;
    forces(e0 + d, kappa, &n1, &m1);
    forces(e0, kappa + d, &n2, &m2);
    const double a = (n1 - n) / d, b = (n2 - n) / d, c = (m1 - m) / d, e = (m2 - m) / d, det = a * e - b * c;
    e0 -= (e * (n - N) - b * (m + M)) / det;
    kappa -= (a * (m + M) - c * (n - N)) / det;
  }
  return 0.001 * sigma(e0 + kappa * R);
}

TEST(Pfahl2Gebrauch, TheExamplesChecksByHand) {
  struct Case {
    const char* name;
    std::string script;
    double minimum;
    bool din;
  };
  const Case cases[] = {{"DIN 1045-1", "", 19.46, true}, {"EN 1992-1-1", To_En1992(), 19.46, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lists l = Run_Example(c.script);
    // z, N min/max, M min/max, A_sl,min, erf A_sl, ΔA_sl.
    const size_t crack = l.pile.find("Extremale Ergebnisse Rissnachweis");
    ASSERT_NE(crack, std::string::npos);
    const std::vector<std::vector<double>> cracks = Table_Rows(l.pile, l.pile.find("#SHOWTABLE", crack));
    ASSERT_GE(cracks.size(), 2u);
    for (const std::vector<double>& r : cracks) {
      ASSERT_EQ(r.size(), 8u);
      for (size_t k = 5; k < 8; ++k) EXPECT_DOUBLE_EQ(r[k], c.minimum) << "z " << r[0] << ", column " << k;
    }
    char text[120];
    std::snprintf(text, sizeof text, "zusätzliche Bewehrung von úA╬\\sl╬r╬b = %.2f cm", c.minimum);
    EXPECT_TRUE(Has(l.pile, text));
    // The limit diameter in the results of the verification: the bars' own.
    const size_t table = l.printed.find(" RissD\n");
    ASSERT_NE(table, std::string::npos);
    const std::vector<std::vector<double>> limits = Table_Rows(l.printed, l.printed.rfind("#SHOWTABLE", table));
    ASSERT_FALSE(limits.empty());
    for (const std::vector<double>& r : limits) {
      // (point,) x, A_sl, zul ds, A_sl,min, ΔA_sl, ratio
      ASSERT_GE(r.size(), 6u);
      EXPECT_DOUBLE_EQ(r[r.size() - 4], 16.0);
      EXPECT_DOUBLE_EQ(r[r.size() - 3], c.minimum);
    }
    // Stresses: z, N min/max, M min/max, σc min, σs min/max, erf A, ΔA.
    const size_t stress = l.pile.find("Extremale Ergebnisse Spannungsnachweis");
    ASSERT_NE(stress, std::string::npos);
    EXPECT_TRUE(Has(l.pile, "zul ╠╬\\c╬r = fak╬\\╠c╬r╬/.╬rf╬\\ck╬r = 0.600╬/.╬rf╬\\ck╬r = 12.0 N/mm²"));
    const std::vector<std::vector<double>> stresses = Table_Rows(l.pile, l.pile.find("#SHOWTABLE", stress));
    ASSERT_GE(stresses.size(), 2u);
    EXPECT_DOUBLE_EQ(stresses[0][0], 0.0);
    EXPECT_DOUBLE_EQ(stresses[0][1], -1200.0);
    EXPECT_DOUBLE_EQ(stresses[0][5], -1.97);
    for (const std::vector<double>& r : stresses) {
      ASSERT_EQ(r.size(), 10u);
      EXPECT_GT(r[5], -12.0) << "z " << r[0];
      EXPECT_EQ(r[6], 0.0);
      EXPECT_EQ(r[7], 0.0);
      EXPECT_EQ(r[9], 0.0) << "no increase";
      if (c.din && r[0] == 3.05) {
        EXPECT_DOUBLE_EQ(r[1], -1087.95);
        EXPECT_DOUBLE_EQ(r[4], 133.04);
        const double hand = Edge_Stress_By_Hand(-1087.95, 133.04);
        EXPECT_NEAR(hand, -3.757, 0.0005);
        EXPECT_DOUBLE_EQ(r[5], std::round(hand * 100.0) / 100.0);
      }
    }
    EXPECT_TRUE(Has(l.pile, "Für den Spannungsnachweis ist ╬bkeine zusätzliche Bewehrung╬r erforderlich."));
    if (c.din) {
      // Pkt, x, VEd, VRdct, VRdmax, ...: the head's point first.
      const std::vector<std::vector<double>> shear = Table_Rows(l.printed, l.printed.find("\n Schub\n"));
      ASSERT_FALSE(shear.empty());
      ASSERT_GE(shear[0].size(), 5u);
      EXPECT_DOUBLE_EQ(shear[0][1], 0.0);
      EXPECT_DOUBLE_EQ(shear[0][2], 150.0);
      EXPECT_DOUBLE_EQ(shear[0][3], 354.00);
    }
    // The restraint's minimum stays below the execution standard's 25 cm²,
    // which governs.
    EXPECT_TRUE(Has(l.pile, "Die maximal statische erforderliche Bewehrung (aus Rissnachweis ) beträgt:"));
    std::snprintf(text, sizeof text, "erf A╬\\sl╬r = ╬b%.2f < 25.00 cm", c.minimum);
    EXPECT_TRUE(Has(l.pile, text));
  }
}

// The example with the live load's horizontal force raised from 100 to
// 500 kN: the bending design reinforces the pile (its governing erf A_sl),
// nothing is provided. The serviceability checks test the pile with that
// reinforcement, the one the list names as their initial reinforcement,
// and add only what they need beyond it. Where the moment is largest (z =
// 3.25 m, N = −1080.60 kN, M = 666.78 kNm under the rare combination) the
// resultant lies e = 666.78/1080.60 = 0.617 m from the axis, outside the
// section (the 32-gon of the circle's area reaches 0.441 m): concrete alone
// has no strain plane there, so a check starting from nothing cannot run.
// With the design's bars (53.91 cm², 32 bars at 0.391 m) the nonlinear law
// of the check (fcm = 28 MN/m², εc1 = −2.1 ‰, k = 2.16, no tension) gives
// the edge stress about −17.4 MN/m², beyond 0.6·fck = 12: the stress check
// adds reinforcement there. The crack check's minimum for restraint, 19.46
// cm² in all (see above), stays below the design's bars: nothing to add.
TEST(Pfahl2Gebrauch, ChecksStartFromTheDesignsReinforcement) {
  std::string input = Source_File("examples/Pfahl2-.INP");
  const std::string live = " 1.000000e+002  0.000000e+000  2.000000e+002";
  ASSERT_EQ(frame_testing::Count_Of(input, live), 1u);
  input.replace(input.find(live), live.size(), " 5.000000e+002  0.000000e+000  2.000000e+002");
  const Lists l = Run_Example("", input);
  // The bending design's governing reinforcement.
  const size_t bending = l.pile.find("Extremale Ergebnisse Biegebemessung");
  ASSERT_NE(bending, std::string::npos);
  const std::string mark = "╬bê erf A╬\\sl╬r╬b = ";
  const size_t at = l.pile.find(mark, bending);
  ASSERT_NE(at, std::string::npos);
  const double design = std::stod(l.pile.substr(at + mark.size()));
  EXPECT_GT(design, 19.46);
  char text[120];
  std::snprintf(text, sizeof text, "Anfangsbewehrung A╬\\s0l╬r = %.2f cm╬/2╬r  (aus Biegebemessung)", design);
  EXPECT_EQ(frame_testing::Count_Of(l.pile, text), 2u) << "crack and stress check";
  EXPECT_TRUE(Has(l.pile, "Für den Rissnachweises ist ╬bkeine zusätzliche Bewehrung╬r erforderlich."));
  // Stresses at every point: z, N min/max, M min/max, σc min, σs min/max,
  // erf A, ΔA; the required reinforcement is the design's plus the increase.
  EXPECT_FALSE(Has(l.pile, "Spannungsnachweis nicht in allen Bemessungspunkten möglich"));
  const size_t stress = l.pile.find("Extremale Ergebnisse Spannungsnachweis");
  ASSERT_NE(stress, std::string::npos);
  const std::vector<std::vector<double>> rows = Table_Rows(l.pile, l.pile.find("#SHOWTABLE", stress));
  ASSERT_GE(rows.size(), 2u);
  bool governing = false;
  for (const std::vector<double>& r : rows) {
    ASSERT_EQ(r.size(), 10u);
    EXPECT_GE(r[9], 0.0) << "z " << r[0];
    EXPECT_NEAR(r[8] - r[9], design, 0.011) << "z " << r[0];
    EXPECT_GE(r[5], -12.0 - 0.005) << "z " << r[0];
    if (r[0] == 3.25) {
      governing = true;
      EXPECT_DOUBLE_EQ(r[1], -1080.60);
      EXPECT_DOUBLE_EQ(r[4], 666.78);
      EXPECT_GT(r[9], 0.0);
    }
  }
  EXPECT_TRUE(governing);
  EXPECT_TRUE(Has(l.pile, "Für den Spannungsnachweis ist eine ╬bzusätzliche Bewehrung von úA╬\\sl╬r╬b = "));
}

}  // namespace pfahl2_gebrauch_test
