/*
 * Runs the sliding check on small foundations worked out by hand and compares the safety ratios,
 * the printed text and the messages with those figures. The fixture Gleitfall sets up one standard
 * case; a test changes fields, adds load collectives with Add and calls Run, which prints into a
 * temporary file and reads it back into text. The ratio in results is resistance over load, while
 * the text and the summary line give its inverse μ for Norm 2. Message list 9 collects the summary
 * lines, list 1 the failure messages.
 */
#include "geotech/gleiten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "platform/vukstate.h"
#include "platform/testing/test_files.h"

namespace gleiten_test {

using testing_files::Count;
using testing_files::Has;

// The foundation of the hand calculations: rectangle 2 × 2 m, T 2 m, body
// 1 m, one layer φ 30°, γ 20 (at rest in front: E_ph = 15 kN/m at z_E =
// 1.556 m), partial factors of DIN 1054:2010, rough base (δ_s = 30°).
struct Gleitfall {
  Fundament f{};
  Gleit_Optionen o{};
  std::vector<Fundament_Last> D, K;
  std::vector<Fundament_Beiwerte> F;
  std::vector<double> gamma_Re, gamma_Rh, results;
  std::string text;
  // Puts the process-wide state back first, so that messages and the decisive collective of an
  // earlier test cannot leak in, then opens the two message lists the tests read: 9 for summaries,
  // 1 as the list Run passes by default.
  Gleitfall() {
    Reset_All_State();
    Oli_Open_Message_List(9);
    Oli_Open_Message_List(1);
    Init_Fundament(&f);
    f.Norm = 2;
    f.Form = 2;
    // With Form 2 these are the two side lengths; with Form 0 the tests put the radius into
    // X_Werte[0].
    f.X_Werte[0] = f.Y_Werte[0] = 2.0;
    f.Gruendungstiefe = 2.0;
    f.Hoehe = 1.0;
    f.Mit_Boden = 1;
    f.Schichten[0].Reibungswinkel = 30.0;
    Init_Gleit_Optionen(&o);
    // Rough base: δ_s = min(φ, 35), so φ = 30° is used unreduced.
    o.Sohlreibung_Art = 1;
  }
  ~Gleitfall() { Free_Fundament(&f); }
  // Appends one collective. The same load goes in as design and as characteristic load, so the
  // hand figures need no load factors. The parallel vectors must grow together, because Run takes
  // the count from D alone.
  void Add(double N, double Hx, double Hy = 0.0, double Mx = 0.0, double My = 0.0) {
    Fundament_Last l;
    Init_Fundament_Last(&l);
    l.N = N;
    l.Hx = Hx;
    l.Hy = Hy;
    l.Mx = Mx;
    l.My = My;
    D.push_back(l);
    K.push_back(l);
    Fundament_Beiwerte b;
    F.push_back(*Init_Fundament_Beiwerte(&b));
    gamma_Re.push_back(1.4);
    gamma_Rh.push_back(1.1);
  }
  // Runs the check over the added collectives and keeps its output. Results are preset to 0, so a
  // 0 read afterwards may also be an entry the check did not write.
  void Run(int message_list = 1) {
    const int n = static_cast<int>(D.size());
    results.assign(static_cast<size_t>(n), 0.0);
    std::FILE* file = std::tmpfile();
    // The check returns 0 whatever its verdict; a failed check shows only in results, text and
    // messages.
    EXPECT_EQ(Nachweis_Gleitsicherheit(file, 2, &f, n, D.data(), K.data(), F.data(), gamma_Re.data(),
                                       gamma_Rh.data(), &o, message_list, results.data()),
              0);
    // A stream that was written must be repositioned before it is read.
    std::rewind(file);
    text.clear();
    // The character stays an int until after the comparison, so that EOF cannot be confused with a
    // byte 0xFF, which the text may contain.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
  }
};

// By hand: R_x = -min(1.0 · 2 · 15, 300) = -30, dM_y = 30 (2 - 1.556) = 13.33,
// a' = 2 - 2 · 13.33/500 = 1.947; e_p = 15 · 2 = 30, E_p,d = 30/1.4 = 21.43;
// R_t,k = 500 tan 30° = 288.68, R_t,d = 262.43; μ = 300/(262.43 + 21.43) = 1.057.
TEST(Gleiten, SlidingOfARectangleByHand) {
  Gleitfall g;
  g.Add(500, 300);
  g.Run();
  // (262.43 + 21.43)/300 = 0.946; the text shows the inverse, 1/0.946 = 1.06. The effective width
  // a' does not enter here, since friction depends on N and not on the area.
  EXPECT_NEAR(g.results[0], (288.675 / 1.1 + 30.0 / 1.4) / 300.0, 1e-4);
  EXPECT_NEAR(g.results[0], 0.946, 5e-4);
  EXPECT_EQ(Get_Massgebendes_Kollektiv(), 0);
  EXPECT_TRUE(Has(g.text, "Nachweis der Gleitsicherheit")) << g.text;
  EXPECT_TRUE(Has(g.text, "R╬\\t,d╬r = R╬\\t,k╬r/└╬\\R,h╬r"));
  EXPECT_TRUE(Has(g.text, "E╬\\p,d╬r = E╬\\p,k,mob╬r/└╬\\R,e╬r"));
  EXPECT_TRUE(Has(g.text, "Sohlreibungswinkel (für raue Sohlfläche) ¢╬\\s╬r = 30.0°"));
  for (const char* cell : {"288.68", "262.43", "21.43", "1.40", "1.10", "1.06"}) EXPECT_TRUE(Has(g.text, cell)) << cell;
  EXPECT_TRUE(Has(g.text, "ã╬\\max╬r = ╬b1.06 > 1.0  ╬bê Gleitwiderstand überschritten")) << g.text;
  EXPECT_TRUE(Has(g.text, "!!"));
  EXPECT_EQ(Count(g.text, "└╬\\R,e"), 2);  // formula and column
  // ASSERT instead of EXPECT, because the next line reads entry 0 and needs it to exist.
  ASSERT_EQ(Oli_Message_Count(9), 1);
  EXPECT_STREQ(Oli_Get_Message(9, 0), "╬bGleiten          ã╬\\max╬r╬b = 1.06");
  ASSERT_EQ(Oli_Message_Count(1), 1);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Der Gleitwiderstand ist überschritten.");
}

// Without earth resistance μ = H/262.43: 263.5 → 1.0041 passes (1.00 = 1.0),
// 264.0 → 1.0060 fails (1.01 > 1.0).
TEST(Gleiten, RoundingAtTheLimit) {
  struct Fall {
    double H;
    const char* verdict;
    bool failed;
  } cases[] = {
      {263.5, "ã╬\\max╬r = 1.00 = 1.0  ╬bê Gleitwiderstand ausreichend", false},
      {264.0, "ã╬\\max╬r = ╬b1.01 > 1.0  ╬bê Gleitwiderstand überschritten", true},
  };
  // A new fixture per case, since Add appends and the message lists fill up.
  for (const Fall& c : cases) {
    Gleitfall g;
    // Factor 0 switches the earth resistance off, which also removes its columns from the table.
    g.o.Erdwiderstand_Faktor = 0.0;
    g.Add(500, c.H);
    g.Run();
    EXPECT_TRUE(Has(g.text, c.verdict)) << c.H << "\n" << g.text;
    // The verdict follows μ rounded to two decimals: 1.0041 counts as 1.00 and passes although it
    // is above 1, 1.0060 becomes 1.01 and gets the mark.
    EXPECT_EQ(Has(g.text, "!!"), c.failed) << c.H;
    // γ_R,e and E_p,d only in the formula lines, no columns.
    EXPECT_EQ(Count(g.text, "└╬\\R,e"), 1) << c.H;
    EXPECT_EQ(Count(g.text, "E╬\\p,d╬r"), 2) << c.H;
    EXPECT_NEAR(1.0 / g.results[0], c.H / (500 * std::tan(M_PI / 6) / 1.1), 1e-9);
  }
}

// Undrained round foot D 0.88 (radius 0.44): A' = π 0.44² = 0.6082 m²,
// R_t,k = 100 · 0.6082 = 60.82 kN.
TEST(Gleiten, UndrainedCircleUsesTheEffectiveArea) {
  Gleitfall g;
  g.f.Form = 0;
  g.f.X_Werte[0] = 0.44;
  // φ = 0 together with a cohesion makes the layer undrained, so the resistance is c_u times the
  // effective area instead of N tan δ_s.
  g.f.Schichten[0].Reibungswinkel = 0.0;
  g.f.Schichten[0].Kohaesion = 100.0;
  g.o.Erdwiderstand_Faktor = 0.0;
  g.Add(500, 50);
  g.Run();
  EXPECT_TRUE(Has(g.text, "R╬\\t,k╬r = A'╬/.╬rc╬\\u╬r"));
  EXPECT_TRUE(Has(g.text, "(┌ = 0)."));
  EXPECT_TRUE(Has(g.text, "c╬\\u╬r = 100.0 kN/m╬/2╬r"));
  EXPECT_TRUE(Has(g.text, "60.82"));
  EXPECT_TRUE(Has(g.text, "0.608"));
  // The load is central, so the whole circle is effective: 60.82/1.1/50 = 1.106.
  EXPECT_NEAR(g.results[0], 100 * M_PI * 0.44 * 0.44 / 1.1 / 50.0, 1e-9);
  // Without normal force the effective width vanishes.
  Gleitfall z;
  z.f.Form = 0;
  z.f.X_Werte[0] = 0.44;
  z.f.Schichten[0].Reibungswinkel = 0.0;
  z.f.Schichten[0].Kohaesion = 100.0;
  z.o.Erdwiderstand_Faktor = 0.0;
  // N = 0 leaves no effective area to carry the horizontal load. The constructor of z has reset
  // the state, so the message counts below belong to this run alone.
  z.Add(0, 50);
  z.Run();
  EXPECT_TRUE(Has(z.text, "╬bDie Erstzbreite im Lastkollektiv 1 wird Null!"));
  EXPECT_TRUE(Has(z.text, "╬bê Nachweis kann nicht geführt werden."));
  EXPECT_STREQ(Oli_Get_Message(9, 0), "╬bGleiten          ã╬\\max╬r╬b = 999.00");
  EXPECT_EQ(Oli_Message_Count(9), 1);  // no substitute joint for a circle
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Nachweis gegen Gleiten konnte nicht geführt werden.");
  // A check that cannot be carried out gives 0, distinct from the -2e100 of a collective without
  // horizontal load.
  EXPECT_EQ(z.results[0], 0.0);
}

// When no collective has a horizontal load the check is dropped: no table rows, -2e100 for each
// collective. The summary still appears and depends on the standard: Norm 0 reports a safety, so
// "no risk" is 999.00; Norm 2 reports a utilisation, so it is 0.00.
TEST(Gleiten, NoHorizontalLoad) {
  struct Fall {
    int norm;
    const char* summary;
  } cases[] = {{0, "╬bGleiten          ┴╬\\min╬r╬b = 999.00"}, {2, "╬bGleiten          ã╬\\max╬r╬b = 0.00"}};
  for (const Fall& c : cases) {
    Gleitfall g;
    g.f.Norm = c.norm;
    g.Add(500, 0);
    g.Add(300, 0);
    g.Run();
    EXPECT_TRUE(Has(g.text, "Es sind keine Horizontlasten vorhanden ╬bê Der Nachweis entfällt.")) << c.norm;
    EXPECT_FALSE(Has(g.text, "#SHOWTABLE\n 1")) << c.norm;
    EXPECT_EQ(g.results[0], -2e100);
    EXPECT_EQ(g.results[1], -2e100);
    EXPECT_STREQ(Oli_Get_Message(9, 0), c.summary) << c.norm;
  }
}

// All three rules for φ = 37.5°: smooth gives 2/3 · 37.5 = 25, rough is capped from 37.5 to 35,
// and a given angle ignores φ. The 20° of the last case is the default of Init_Gleit_Optionen, as
// the test sets no angle itself.
TEST(Gleiten, BaseFrictionAngle) {
  struct Fall {
    int art;
    double delta;
    const char* line;
  } cases[] = {
      {0, 25.0, "Sohlreibungswinkel (für glatte Sohlfläche) ¢╬\\s╬r = 2/3╬/.╬r37.5 = 25.0°"},
      {1, 35.0, "Sohlreibungswinkel (für raue Sohlfläche) ¢╬\\s╬r = 37.5 > 35 ê ¢╬\\s╬r = 35°"},
      {2, 20.0, "Sohlreibungswinkel ¢╬\\s╬r = 20.0°"},
  };
  for (const Fall& c : cases) {
    // No fixture is used here, so the state is reset by hand for each case.
    Reset_All_State();
    Gleit_Optionen o;
    Init_Gleit_Optionen(&o);
    o.Sohlreibung_Art = c.art;
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(Get_Sohlreibungswinkel(file, &o, 37.5), c.delta);
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
    std::fclose(file);
    EXPECT_TRUE(Has(text, c.line)) << c.art << "\n" << text;
  }
}

// The largest μ decides, the first of equal ones; an undrained strip gets
// the moment and effective-width columns.
TEST(Gleiten, DecisiveCollectiveAndDisplacementCheck) {
  Gleitfall g;
  g.o.Erdwiderstand_Faktor = 0.0;
  g.Add(500, 100);
  g.Add(500, 200);
  g.Add(500, 200);
  g.Run();
  // The index counts from 0: μ is 100/262.43 = 0.38 for collective 0 and 0.76 for both 1 and 2, so
  // the earlier of the two is kept.
  EXPECT_EQ(Get_Massgebendes_Kollektiv(), 1);

  // Displacement in the base: no earth-resistance line, μ = R_t,d/H.
  Gleitfall v;
  // Only the foundation, loads and factors of v are used. Its sliding options are not passed on,
  // so the base roughness has to be set again in vo.
  v.Add(500, 300);
  Verschiebung_Optionen vo;
  Init_Verschiebung_Optionen(&vo);
  vo.Sohlreibung_Art = 1;
  std::FILE* file = std::tmpfile();
  double result = 0;
  Nachweis_Verschiebung_Sohlflaeche(file, 2, &v.f, 1, v.D.data(), v.K.data(), v.F.data(), v.gamma_Rh.data(), &vo,
                                    1, &result);
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  std::fclose(file);
  EXPECT_TRUE(Has(text, "Nachweis gegen Verschiebung in der Sohlfläche"));
  EXPECT_FALSE(Has(text, "mobilisierten Erdwiderstandes"));
  EXPECT_TRUE(Has(text, "ã = R╬\\t,d╬r/H╬\\Res,d╬r"));
  // 262.43/300 = 0.875, whose inverse is the 1.14 of the summary line. Earth resistance would have
  // raised the ratio to 0.946.
  EXPECT_NEAR(result, 500 * std::tan(M_PI / 6) / 1.1 / 300, 1e-9);
  EXPECT_TRUE(Has(text, "Nachweis gegen Verschiebung in der Sohlfläche nicht erfüllt"));
  EXPECT_STREQ(Oli_Get_Message(9, 0), "╬bVerschiebung in der Sohlfläche          ã╬\\max╬r╬b = 1.14");
}

// Strip b 2 m with a base inclined by 10°, H_y -100 kN (α_eff = +10°), no
// earth resistance, N 500 kN: R_t,k = (cos 10° · 500 + sin 10° · 100) tan 30°
// = 294.31, R_t,d = 267.56, h_d* = cos 10° · 100 - sin 10° · 500 = 11.66;
// substitute joint R_E,d = 500 tan 30°/1.1 = 262.43 over H 100: μ_E 0.38.
TEST(Gleiten, InclinedStripWithSubstituteJoint) {
  Gleitfall g;
  g.f.Form = 1;
  g.f.Gruendungstiefe = 1.0;
  g.o.Erdwiderstand_Faktor = 0.0;
  g.o.Sohlneigung = 10.0;
  g.Add(500, 0, -100);
  g.Run();
  const double a = M_PI / 18;
  // Resistance over load in the inclined joint: 267.56/11.66, about 22.9. The inclination raises
  // the resistance and takes most of the load out of the joint.
  const double eta = (std::cos(a) * 500 + std::sin(a) * 100) * std::tan(M_PI / 6) / 1.1 /
                     (std::cos(a) * 100 - std::sin(a) * 500);
  const double eta_E = 500 * std::tan(M_PI / 6) / 1.1 / 100;
  EXPECT_GT(eta, eta_E);
  // The smaller ratio of the two joints is returned: 2.62 in the horizontal substitute joint
  // against 22.9 in the inclined base.
  EXPECT_NEAR(g.results[0], eta_E, 1e-9);
  EXPECT_TRUE(Has(g.text, "Gleiten in der schrägen Sohlfuge"));
  EXPECT_TRUE(Has(g.text, "Sohlneigungswinkel ╗ = 10.00 °"));
  EXPECT_TRUE(Has(g.text, "h╬\\d╬r╬/*╬r"));
  EXPECT_TRUE(Has(g.text, "11.66")) << g.text;
  EXPECT_TRUE(Has(g.text, "Gleiten in der horizontalen Ersatzscherfuge"));
  EXPECT_TRUE(Has(g.text, "Sohlreibungswinkel ¢╬\\s╬r = ┌ = 30.0 °"));
  // An inclined strip writes two summary lines, the base joint first and the substitute joint
  // second.
  ASSERT_EQ(Oli_Message_Count(9), 2);
  EXPECT_STREQ(Oli_Get_Message(9, 1), "╬bGleiten in der Ersatzscherfuge         ã╬\\max╬r╬b = 0.38");
}

// Global safety (DIN 1054:1976): η = 500 tan 30°/100 = 2.887 against the
// required 1.5 gives the ratio 1.92.
TEST(Gleiten, GlobalSafety) {
  Gleitfall g;
  g.f.Norm = 0;
  g.o.Erdwiderstand_Faktor = 0.0;
  g.Add(500, 100);
  // Werte[3] holds the required safety. It can be set only after Add, which creates F[0].
  g.F[0].Werte[3] = 1.5;
  // Add has entered 1.4 and 1.1; with global safety the resistances must stay unreduced, so both
  // factors go back to 1.
  g.gamma_Re[0] = g.gamma_Rh[0] = 1.0;
  g.Run();
  EXPECT_NEAR(g.results[0], 500 * std::tan(M_PI / 6) / 100 / 1.5, 1e-9);
  EXPECT_TRUE(Has(g.text, "┴╬\\vorh╬r = (S+E╬\\pr╬r)/H╬\\Res╬r."));
  EXPECT_TRUE(Has(g.text, "(┴╬\\vorh╬r/┴╬\\erf╬r)╬\\min╬r = 1.92 > 1.0  ╬bê Sicherheit gegen Gleiten ausreichend"))
      << g.text;
  // The figure is the available safety divided by the required one, 2.887/1.5, so the limit is 1
  // here too.
  EXPECT_STREQ(Oli_Get_Message(9, 0), "╬bGleiten          ┴╬\\min╬r╬b = 1.92");
}

}  // namespace gleiten_test
