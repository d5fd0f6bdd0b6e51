#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "steel/stbeschr.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/stwerte.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/qimport_liro.h"

namespace stcheck_test {

constexpr double kPi = 3.141592653589793;

// The winged-edge analysis, as the program's start-up switches it on.
struct Extended : testing::Test {
  void SetUp() override { Get_Profil_Datenbank_Status(nullptr); }
};

Querschnittsbeschreibung Parametric(uint32_t shape, double h, double tw, double bo = 0, double to = 0) {
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  Init_Stahlparameter(&d.material);
  d.shape = shape, d.h = h, d.tw = tw, d.bo = d.bu = bo, d.to = d.tu = to;
  return d;
}

using CheckTest = Extended;

// Closed forms of a compact flat bar 40 × 10 and a round bar d 40.
TEST_F(CheckTest, FlatAndRoundBars) {
  Querschnittsbeschreibung d = Parametric(kQfFlach, 40, 10);
  ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  EXPECT_NEAR(d.A, 400, 1e-9);
  EXPECT_NEAR(d.zs, 20, 1e-9);
  EXPECT_NEAR(d.ys, -5, 1e-9);
  EXPECT_NEAR(d.Iy, 10 * 40 * 40 * 40 / 12.0, 1e-6);  // 53 333.3
  EXPECT_NEAR(d.Iz, 40 * 1000 / 12.0, 1e-6);          // 3 333.3
  EXPECT_NEAR(d.Wply, 40 * 40 * 10 / 4.0, 1e-6);      // 4 000
  EXPECT_NEAR(d.Wplz, 40 * 100 / 4.0, 1e-6);          // 1 000
  EXPECT_NEAR(d.IT, 0.281 * 1000 * 40, 1e-6);         // α 0.281 at n = 4
  EXPECT_EQ(d.Iw, 0.0);
  EXPECT_EQ(d.rolled, 1);

  d = Parametric(kQfRund, 40, 0);
  ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  EXPECT_NEAR(d.A, kPi * 400, 1e-6);  // 1 256.64
  EXPECT_NEAR(d.ys, -20, 1e-9);
  EXPECT_NEAR(d.zs, 20, 1e-9);
  EXPECT_NEAR(d.Iy, kPi * 160000 / 4, 1e-4);  // 125 663.7
  EXPECT_NEAR(d.Iz, d.Iy, 1e-9);
  EXPECT_NEAR(d.IT, kPi * 160000 / 2, 1e-4);  // 251 327.4
  EXPECT_NEAR(d.Wply, 4 * 8000 / 3.0, 1e-6);  // 10 666.7
  EXPECT_NEAR(d.Avy, d.A, 1e-9);

  // A slender flat bar 200 × 10 comes from the model: its plastic moduli
  // over the real outline are the rectangle's h²t/4 and ht²/4.
  d = Parametric(kQfFlach, 200, 10);
  ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  EXPECT_NEAR(d.ys, -5, 1e-6);
  EXPECT_NEAR(d.Wply, 200 * 200 * 10 / 4.0, 1e-6 * 1e5);
  EXPECT_NEAR(d.Wplz, 200 * 100 / 4.0, 1e-6 * 5e3);
}

// The sample flat bar 100 × 10 (h/t = 10, taken from the model; the check
// then sets the closed-form values).
TEST_F(CheckTest, SampleFlatBar) {
  Querschnittsbeschreibung d;
  ASSERT_EQ(Init_Beispiel_Flachstahl(&d), 0);
  EXPECT_NEAR(d.A, 1000, 1e-9);
  EXPECT_NEAR(d.Avy, 1000, 1e-9);
  EXPECT_NEAR(d.Avz, 1000, 1e-9);
  EXPECT_NEAR(d.Iy, 10 * 1e6 / 12, 1e-6);
  EXPECT_NEAR(d.Iz, 100 * 1000 / 12.0, 1e-6);
  EXPECT_NEAR(d.ys, -5, 1e-6);
  EXPECT_EQ(d.symmetric, 1);
  EXPECT_EQ(Get_Querschnitt_Blechdicke(&d), 10);
}

// A welded I 400 × 10 with flanges 200 × 20 (no fillets): closed forms.
//   A  = 2·200·20 + 360·10 = 11 600
//   Iy = 10·360³/12 + 2·(200·20³/12 + 4000·190²) = 327 946 666.7
//   Wpl,y = ½·10·(180² + 180²) + 2·190·4000 = 1 844 000
TEST_F(CheckTest, WeldedISectionAndItsWelds) {
  Querschnittsbeschreibung d = Parametric(kQfI, 400, 10, 200, 20);
  d.rolled = 0;
  d.ao = d.au = 2;
  int result = -1;
  const std::string out = testing_files::Written([&](FILE* f) { result = Check_Querschnittsbeschreibung(&d, f, 0, ""); });
  ASSERT_EQ(result, 0);
  EXPECT_EQ(d.ao, 3.0);
  EXPECT_EQ(d.au, 3.0);
  EXPECT_NE(out.find("wirksame Nahtdicke a╬\\o╬r < 3.0 mm, wird auf a╬\\o╬r = 3.0 mm gesetzt."), std::string::npos)
      << out;
  EXPECT_NEAR(d.A, 11600, 1e-9);
  EXPECT_NEAR(d.Iy, 327946666.7, 0.1);
  EXPECT_NEAR(d.Iz, 2 * 20 * 8e6 / 12 + 360 * 1000 / 12.0, 1e-3);
  EXPECT_NEAR(d.Wply, 1844000, 1e-6);
  EXPECT_NEAR(d.Avz, 10 * 360, 1e-9);
  EXPECT_NEAR(d.zs, 200, 1e-9);
  EXPECT_EQ(d.Iyz, 0.0);
  // Thin-walled values stay: the shear centre of a symmetric I is its centroid.
  EXPECT_EQ(d.yM, 0.0);
  EXPECT_EQ(d.zM, 0.0);
  EXPECT_GT(d.Wplz, 0.0);

  d.ao = 0.005;  // no weld: stays
  d.through_u = 1;
  ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  EXPECT_EQ(d.ao, 0.005);
  EXPECT_EQ(d.au, 5.0);  // through: tw/2
  double top, bottom;
  Get_Querschnitt_Ausrundungen(&d, &top, &bottom, nullptr);
  EXPECT_EQ(bottom, 0.0);
}

// Wpl,y of a welded I section with unequal flanges about the axis that
// halves its area (EN 1993-1-1 6.2.5(2)), not about the elastic centroid:
// - h 400, web 10, top 240 × 16, bottom 160 × 12: A = 3840 + 3720 + 1920 =
//   9480 mm², the axis in the web at 16 + (4740 − 3840)/10 = 106 mm;
//   Wpl = 3840·98 + 10/2·(90² + 282²) + 1920·288 = 1 367 400 mm³ (about the
//   centroid at 162.3 mm the old sum gave 1 399 101, 2.3 % more);
// - top 300 × 20, bottom 150 × 15: A = 11 900, the axis in the top flange at
//   5950/300 = 19.833 mm; Wpl = 300/2·(19.833² + 0.167²) + 3650·182.667 +
//   2250·372.667 = 1 564 241.7 mm³.
TEST_F(CheckTest, PlasticModulusOfUnequalFlangesAboutTheEqualAreaAxis) {
  struct Case {
    double bo, to, bu, tu, wpl;
  } cases[] = {{240, 16, 160, 12, 1367400.0}, {300, 20, 150, 15, 1564241.667}};
  for (const Case& c : cases) {
    Querschnittsbeschreibung d = Parametric(kQfI, 400, 10, c.bo, c.to);
    d.bu = c.bu, d.tu = c.tu;
    d.rolled = 0;
    ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0) << c.bo;
    EXPECT_NEAR(d.Wply, c.wpl, 0.001) << c.bo;
  }
}

TEST_F(CheckTest, DimensionsRejectedWithTheirMessage) {
  struct Case {
    const char* name;
    Querschnittsbeschreibung d;
  } cases[] = {
      {"flanges thicker than the height", Parametric(kQfI, 30, 10, 200, 20)},
      {"tube wall above the radius", Parametric(kQfRohr, 30, 20)},
      {"shape 0 of kind 0 is left alone", Parametric(kQfDefault, 30, 20)},
  };
  Querschnittsbeschreibung box = Parametric(kQfHohlkasten, 400, 10, 300, 20);
  box.ueo = 200;
  Querschnittsbeschreibung wide = Parametric(kQfHohlkasten, 100, 10, 300, 20);
  wide.bu = 200;
  const size_t boxes = Shown_Message_Boxes().size();
  for (Case& c : cases) {
    const int want = c.d.shape == 0 ? 0 : 1;
    EXPECT_EQ(Check_Querschnittsbeschreibung(&c.d, nullptr, 1, "Q: "), want) << c.name;
  }
  EXPECT_EQ(Check_Querschnittsbeschreibung(&box, nullptr, 0, ""), 1);
  EXPECT_EQ(Check_Querschnittsbeschreibung(&wide, nullptr, 0, ""), 1);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 2);
  EXPECT_EQ(Shown_Message_Boxes()[boxes].lines[0], "Q: Fehler bei Querschnittsbeschreibung");

  // A missing flange thickness takes the other one.
  Querschnittsbeschreibung d = Parametric(kQfI, 300, 10, 200, 0);
  d.tu = 12;
  EXPECT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  EXPECT_EQ(d.to, 12);
  // A tube's shear areas: 2A/π.
  d = Parametric(kQfRohr, 200, 10);
  ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  EXPECT_NEAR(d.A, kPi * 10 * 190, 1e-9);
  EXPECT_NEAR(d.Avz, 2 * d.A / kPi, 1e-9);
  EXPECT_NEAR(d.Avy, d.Avz, 1e-9);
  EXPECT_NEAR(d.Iy, kPi * (std::pow(100.0, 4) - std::pow(90.0, 4)) / 4, 1e-3);
}

// An equal angle 100 × 10 (welded, no fillets): the product moment of its
// legs about the centroid. Legs 10 × 90 at (−5, 45) and 100 × 10 at (−50, 95):
// A = 1900, zs = (900·45 + 1000·95)/1900, ys = −(900·5 + 1000·50)/1900.
TEST_F(CheckTest, AngleProductMoment) {
  Querschnittsbeschreibung d = Parametric(kQfL, 100, 10, 100, 10);
  d.rolled = 0;
  ASSERT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  const double zs = (900 * 45 + 1000 * 95) / 1900.0, ys = -(900 * 5 + 1000 * 50) / 1900.0;
  EXPECT_NEAR(d.A, 1900, 1e-9);
  EXPECT_NEAR(d.zs, zs, 1e-9);
  EXPECT_NEAR(d.ys, ys, 1e-9);
  const double Iyz = 900 * (45 - zs) * (-5 - ys) + 1000 * (95 - zs) * (-50 - ys);
  EXPECT_NEAR(d.Iyz, Iyz, 1e-6);
  EXPECT_GT(std::fabs(d.alpha), 1.0);
}

// The trough and the box girder build and analyse.
TEST_F(CheckTest, TroughAndBoxGirder) {
  Querschnittsbeschreibung t = Parametric(kQfTrapez, 100, 5, 100, 5);
  t.bu = 160;
  ASSERT_EQ(Check_Querschnittsbeschreibung(&t, nullptr, 0, ""), 0);
  EXPECT_GT(t.A, 0);
  EXPECT_NEAR(t.ys, -80, 1e-9);
  EXPECT_NEAR(t.Avz, 2 * 5 * 95, 1e-9);
  Querschnittsbeschreibung b = Parametric(kQfHohlkasten, 400, 10, 300, 20);
  b.ueo = b.ueu = 20;
  ASSERT_EQ(Check_Querschnittsbeschreibung(&b, nullptr, 0, ""), 0);
  EXPECT_NEAR(b.A, 340 * 20 * 2 + 2 * 10 * 360, 1e-9);
  EXPECT_NEAR(b.zs, 200, 1e-9);
  EXPECT_GT(b.IT, 0);
}

// Starting the profile database switches the modeller of imported sections
// on: with KX-LIRO and its modeller installed, LIRO.EIN carries the wall
// lines for it.
TEST(ProfileDatabaseStart, SwitchesTheModellerOfImportedSectionsOn) {
  Reset_All_State();
  testing_files::ScratchDir dir;
  testing_files::EnvGuard exec{"EXEC", dir.path().c_str()};
  std::filesystem::create_directory(dir.File("KX-LIRO"));
  for (const char* program : {"L.EXE", "Trapzel.exe"}) {
    testing_files::Write_All(dir.File(std::string("KX-LIRO/") + program), "#!/bin/sh\n");
    ::chmod(dir.File(std::string("KX-LIRO/") + program).c_str(), 0755);
  }
  EXPECT_EQ(Use_QImport_Modeller(), 0) << "before the start";
  Get_Profil_Datenbank_Status(nullptr);
  EXPECT_EQ(Use_QImport_Modeller(), 1);
  Reset_All_State();
}

}  // namespace stcheck_test
