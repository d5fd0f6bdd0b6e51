/*
 * Checks the stiffened section from stress points to report text, with values that can be worked
 * out by hand. Flat builds the plain bar that the cases start from, and each case then adds
 * stiffeners, openings or points, or changes the shape. Text output is caught through
 * testing_files::Written and searched for fragments, so wording around them may change without
 * breaking a test.
 */
#include "steel/ststeifq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/testing/test_files.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/stqtext.h"

namespace ststeifq_test {

// The description is initialised before the material and the shape are set, since the
// initialisation clears the whole record.
Steifenquerschnitt Flat(double h, double t) {
  Get_Profil_Datenbank_Status(nullptr);
  Steifenquerschnitt q;
  Init_Steifenquerschnitt(&q);
  Init_Stahlparameter(&q.description.material);
  q.description.shape = kQfFlach, q.description.h = h, q.description.tw = t;
  return q;
}

// A flat bar 200 × 10 with one flat-bar stiffener 50 × 10 at 100 mm: two
// walls meet at z = 100 and the stiffener adds one. Its area by hand:
// 2000 + 500 mm² (the stiffener starts at the plate's face).
TEST(Steifenquerschnitt, StiffenerAndPoints) {
  Steifenquerschnitt q = Flat(200, 10);
  q.stiffeners[0].count = 1;
  q.stiffeners[0].spacing[0] = 100;
  Init_Querschnittsbeschreibung(&q.stiffeners[0].profile);
  q.stiffeners[0].profile.shape = kQfFlach, q.stiffeners[0].profile.h = 50, q.stiffeners[0].profile.tw = 10;
  q.point_count = 2;
  // The points at 50 and 150 lie on either side of the stiffener at 100, so they must land on
  // different plate walls. The wall numbers are found by the calculation.
  q.points[0] = {1, kPunktSteg, 0, 0, 50, 0, 0, 0};
  q.points[1] = {2, kPunktSteg, 0, 0, 150, 0, 0, 0};
  ASSERT_EQ(Calc_Spannungspunkte(&q, nullptr, nullptr), 0);
  EXPECT_NEAR(q.description.A, 2000 + 500, 1.0);
  EXPECT_EQ(q.points[0].line, 1);
  EXPECT_EQ(q.points[1].line, 3);  // the stiffener wall is line 2
  Schnittgroessen_Punkte f;
  Clear_Schnittgroessen(&f);
  f.v[0] = 25000;  // N
  ASSERT_EQ(Calc_Spannungspunkte(&q, &f, nullptr), 0);
  // 25000 N over 2500 mm² gives 10 N/mm². The absolute value leaves the sign convention open.
  EXPECT_NEAR(std::fabs(q.points[0].sigma), 25000 / q.description.A, 0.05);
  // A normal force alone causes no shear stress, so σv equals the size of σ.
  EXPECT_NEAR(q.points[0].sigma_v, std::fabs(q.points[0].sigma), 1e-6);
  // Forces of zero leave the stresses.
  Clear_Schnittgroessen(&f);
  const double kept = q.points[0].sigma;
  EXPECT_EQ(Calc_Spannungspunkte(&q, &f, nullptr), 0);
  EXPECT_EQ(q.points[0].sigma, kept);
}

// A point in an opening lies on no wall; more stiffeners or points than
// the record holds are refused instead of overrunning it.
TEST(Steifenquerschnitt, RefusedInputs) {
  Steifenquerschnitt q = Flat(200, 10);
  // The opening is centred on the only point. The expected message shows that the section values
  // already fail, because the later loop over the points writes nothing.
  q.openings[0].width[0] = 20, q.openings[0].position[0] = 100;
  q.point_count = 1;
  q.points[0] = {1, kPunktSteg, 0, 0, 100, 0, 0, 0};
  const std::string out = testing_files::Written([&](FILE* f) { EXPECT_EQ(Calc_Spannungspunkte(&q, nullptr, f), 1); });
  EXPECT_NE(out.find("Querschnittswerte nicht ermittelbar"), std::string::npos) << out;

  Steifenquerschnitt r = Flat(200, 10);
  // point_count is still 0, so the result 1 can only come from the section values and not from a
  // point.
  r.stiffeners[0].count = 21;
  for (double& s : r.stiffeners[0].spacing) s = 5;
  r.stiffeners[0].profile.shape = kQfFlach, r.stiffeners[0].profile.h = 10, r.stiffeners[0].profile.tw = 2;
  EXPECT_EQ(Calc_Spannungspunkte(&r, nullptr, nullptr), 1);
  Steifenquerschnitt p = Flat(200, 10);
  // One more than the 50 allowed; the count is refused before the store is indexed.
  p.point_count = 51;
  EXPECT_EQ(Calc_Spannungspunkte(&p, nullptr, nullptr), 1);
}

TEST(Steifenquerschnitt, ValuesText) {
  Steifenquerschnitt q = Flat(200, 10);
  // A copy is passed because the call writes the computed values into the description.
  Querschnittsbeschreibung d = q.description;
  const std::string out = testing_files::Written([&](FILE* f) { EXPECT_EQ(Write_Querschnittswerte(&q, &d, f, 1, 1), 0); });
  // 200 · 10 = 2000 mm² is printed as 20.00 cm², and the centroid lies at half the height. Without
  // additions ys does not move, hence the shift 0.0 below.
  EXPECT_NE(out.find("Querschnittswerte: A = 20.00 cm²,  z╬\\s╬r = 100.0 mm"), std::string::npos) << out;
  EXPECT_NE(out.find("y╬\\s╬r = 0.0 mm"), std::string::npos) << out;
}

TEST(QuerschnittText, HeadingsAndLayouts) {
  Steifenquerschnitt q = Flat(200, 10);
  Querschnittsbeschreibung d = q.description;
  std::string out = testing_files::Written([&](FILE* f) { Write_Querschnitt_Text(&d, f, 1, 1, 1); });
  EXPECT_NE(out.find("Profilparameter (Flachstahl):"), std::string::npos) << out;
  EXPECT_NE(out.find("Höhe h = 200.0 mm,  Dicke t = 10.0 mm"), std::string::npos) << out;
  EXPECT_NE(out.find("Querschnittsfläche A = 20.00 cm²"), std::string::npos) << out;
  EXPECT_NE(out.find("Stahlgüte S235"), std::string::npos) << out;
  Querschnittsbeschreibung l = d;
  // Unequal thicknesses 10 and 8 first; once to is set to 10 as well, a single thickness line
  // "Schenkeldicke t" is expected.
  l.shape = kQfL, l.h = 100, l.tw = 10, l.bo = 80, l.to = 8, l.rolled = 0;
  out = testing_files::Written([&](FILE* f) { Write_Querschnitt_Text(&l, f, 1, 0, 0); });
  EXPECT_NE(out.find("Schenkellänge 2 l╬\\2╬r = 80.0 mm"), std::string::npos) << out;
  l.to = 10;
  out = testing_files::Written([&](FILE* f) { Write_Querschnitt_Text(&l, f, 1, 0, 0); });
  EXPECT_NE(out.find("Schenkeldicke t = 10.0 mm"), std::string::npos) << out;
  Querschnittsbeschreibung z = d;
  // Shape 0 must give a highlighted message in place of dimensions.
  z.shape = 0;
  out = testing_files::Written([&](FILE* f) { Write_Querschnitt_Text(&z, f, 1, 0, 0); });
  EXPECT_NE(out.find("╬HProfil nicht möglich"), std::string::npos) << out;
  Querschnittsbeschreibung t = d;
  // Kind 1 is named by its profile. Although h and tw are still set from the copy and the full
  // layout is asked for, no dimension may appear, which the missing "mm" proves.
  t.kind = 1;
  std::snprintf(t.name, sizeof t.name, "IPE300");
  out = testing_files::Written([&](FILE* f) { Write_Querschnitt_Text(&t, f, 1, 0, 0); });
  EXPECT_NE(out.find("Profil  IPE300"), std::string::npos) << out;
  EXPECT_EQ(out.find("mm"), std::string::npos) << out;
  // A description given by its values alone: no heading, no dimensions, its
  // stored values (A 5000 mm² = 50.00 cm², I_y 2·10⁸ mm⁴ = 20000.00 cm⁴).
  Querschnittsbeschreibung w = d;
  w.kind = 2;
  w.A = 5000, w.Iy = 2e8, w.Iz = 1e7, w.zs = 150;
  // Compact layout with values. Iz = 10⁷ mm⁴ must come out as 1000.00 cm⁴.
  out = testing_files::Written([&](FILE* f) { Write_Querschnitt_Text(&w, f, 0, 1, 0); });
  EXPECT_EQ(out.find("Profil"), std::string::npos) << out;
  EXPECT_NE(out.find("A = 50.00 cm²,  I╬\\y╬r = 20000.00 cm╬/4╬r,  I╬\\z╬r = 1000.00 cm╬/4╬r"), std::string::npos)
      << out;
  EXPECT_NE(out.find("z╬\\s╬r = 150.0 mm"), std::string::npos) << out;
}

}  // namespace ststeifq_test
