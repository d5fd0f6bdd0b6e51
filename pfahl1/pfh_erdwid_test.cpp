#include "pfahl1/pfh_erdwid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "geotech/boden.h"
#include "geotech/erddruck.h"
#include "itools/olinotat.h"
#include "platform/vukstate.h"

namespace pfh_erdwid_test {

constexpr double kPi = 3.14159265358979323846;

// The bundled bored pile's soil: sand 99 m, φ 32.5, γ 19/11, water at 100 m;
// the pile 0..20 m, D 0.88.
struct Pile {
  PfahlDaten pile{};
  PfhParam param{};
  BodenProfil profile{};
  Pile() {
    Reset_All_State();
    Init_Pfahl(1, &pile);
    pile.head[0] = pile.head[1] = pile.head[2] = 0.0;
    pile.foot[0] = pile.foot[1] = 0.0;
    pile.foot[2] = 20.0;
    pile.pile_kind = kBohrpfahl;
    pile.section_shape = 0;
    pile.shaft_diameter = 0.88;
    Init_BodenProfil(&profile);
    profile.Schichten[0].Kohaesion = 5.0;
  }
  ~Pile() {
    Free_Pfahl_Data(&pile);
    Free_BodenProfil_Schichten(&profile);
    Reset_All_State();
  }
};

TEST(Erdwiderstand, AtRestAlongThePileInEveryDirection) {
  Pile p;
  ASSERT_EQ(p.profile.Schichten[0].Reibungswinkel, 32.5);
  ASSERT_EQ(p.profile.Schichten[0].Wichte, 19.0);
  ASSERT_EQ(Fill_Erddruck_System(&p.param, &p.profile), 0);
  EXPECT_EQ(Erdwiderstand_System()->Schichten[0].Kohaesion, 0.0) << "cohesion off";
  EXPECT_EQ(Erdwiderstand_System()->Kohaesion_Faktor_passiv, 0.0);
  EXPECT_GT(Calc_Erdwiderstand_Verlauf(&p.profile, &p.pile), 0);
  // 19 · 10 · (1 - sin 32.5°) = 87.91 kN/m².
  for (double theta : {0.0, 0.7, kPi / 2}) {
    double above = 0, below = 0;
    Get_Erdwiderstand_Bei(10.0, theta, &above, &below);
    EXPECT_NEAR(above, 87.91, 0.005) << theta;
    EXPECT_NEAR(below, 87.91, 0.005) << theta;
  }
  // Over 0..20 m and the diameter, for θ = 0 (cos θ · E2) and θ = π/2
  // (sin θ · E1) alike: the ordinate at 20 m times the equivalent width of
  // the narrow pressure area there (DIN 4085, 0.3 z > b: 0.55 (1 + 2 tan φ)
  // √(b z) = 0.55 · 2.27421 · 4.19524 = 5.24731 m), a triangle over the one
  // layer: E = 20/2 · 19 · 20 · K_0 · 5.24731.
  const double k0 = 1 - std::sin(32.5 * kPi / 180);
  const double width = 5.2473051;
  const double expected = 20.0 / 2 * 19.0 * 20.0 * k0 * width;
  EXPECT_NEAR(Calc_Erdwiderstand_Resultierende(0.0, 20.0, 0.0, &p.pile), expected, 1e-3);
  EXPECT_NEAR(Calc_Erdwiderstand_Resultierende(0.0, 20.0, kPi / 2, &p.pile), expected, 1e-3);
}

TEST(Erdwiderstand, HeadBelowTheSoilTop) {
  // The soil starts 1 m above the pile head (z0 -1): a layer of 0.5 m lies
  // wholly above the head and leaves an empty segment of no height at 0
  // before the one that starts at the head. At the head the value from
  // below is that segment's top, at rest 19 · 1 · (1 - sin 32.5°) = 8.791
  // kN/m², and the value from above the empty segment's 0; at 5 m both are
  // 19 · 6 · (1 - sin 32.5°) = 52.746.
  Pile p;
  Free_BodenProfil_Schichten(&p.profile);
  New_BodenSchichten(2, &p.profile.Schichten);
  p.profile.Anzahl = 2;
  p.profile.z0 = -1.0;
  p.profile.Schichten[0].Schichtdicke = 0.5;
  p.profile.Schichten[1].Schichtdicke = 98.5;
  ASSERT_EQ(Fill_Erddruck_System(&p.param, &p.profile), 0);
  ASSERT_EQ(Calc_Erdwiderstand_Verlauf(&p.profile, &p.pile), 2);
  const double k0 = 1 - std::sin(32.5 * kPi / 180);
  struct Row {
    double z, above, below;
  };
  const Row rows[] = {{0.0, 0.0, 19.0 * k0}, {5.0, 19.0 * 6.0 * k0, 19.0 * 6.0 * k0}};
  for (const Row& r : rows) {
    double above = -1, below = -1;
    Get_Erdwiderstand_Bei(r.z, 0.0, &above, &below);
    EXPECT_NEAR(above, r.above, 1e-9) << "z " << r.z;
    EXPECT_NEAR(below, r.below, 1e-9) << "z " << r.z;
  }
}

TEST(Erdwiderstand, LayerOfNoThicknessAboveTheHead) {
  // The soil of HeadBelowTheSoilTop with a layer of no thickness (φ 20)
  // between the two, 0.5 m above the head: it lies wholly above the pile
  // and changes nothing. At the head from below 19 · 1 · (1 − sin 32.5°);
  // the resultant from the head to 5 m that of the profile without it.
  const auto run = [](bool empty_layer, double* below_head, double* resultant) {
    Pile p;
    Free_BodenProfil_Schichten(&p.profile);
    const int n = empty_layer ? 3 : 2;
    New_BodenSchichten(n, &p.profile.Schichten);
    p.profile.Anzahl = n;
    p.profile.z0 = -1.0;
    p.profile.Schichten[0].Schichtdicke = 0.5;
    if (empty_layer) {
      p.profile.Schichten[1].Schichtdicke = 0.0;
      p.profile.Schichten[1].Reibungswinkel = 20.0;
    }
    p.profile.Schichten[n - 1].Schichtdicke = 98.5;
    ASSERT_EQ(Fill_Erddruck_System(&p.param, &p.profile), 0);
    ASSERT_EQ(Calc_Erdwiderstand_Verlauf(&p.profile, &p.pile), n);
    double above = -1;
    Get_Erdwiderstand_Bei(0.0, 0.0, &above, below_head);
    *resultant = Calc_Erdwiderstand_Resultierende(0.0, 5.0, 0.0, &p.pile);
  };
  double below = 0, e = 0, below_plain = 0, e_plain = 0;
  run(true, &below, &e);
  run(false, &below_plain, &e_plain);
  EXPECT_NEAR(below, 19.0 * (1 - std::sin(32.5 * kPi / 180)), 1e-9);
  EXPECT_GT(e_plain, 0.0);
  EXPECT_NEAR(e, e_plain, 1e-9);
}

TEST(Erdwiderstand, ModesAndCohesion) {
  struct Row {
    const char* name;
    int mode, cohesion;
    double limit, cohesion_factor;
  };
  const Row rows[] = {
      {"at rest", 0, 0, 1000.0, 0.0},
      {"plane slip surfaces never curve", 1, 0, 1000.0, 0.0},
      {"curved from the given angle", 2, 1, 35.0, 0.5},
  };
  for (const Row& r : rows) {
    Pile p;
    p.param.earth_pressure_basis = r.mode;
    p.param.min_friction_angle = 35.0;
    p.param.cohesion_mode = r.cohesion;
    p.param.cohesion_reduction = 0.5;
    ASSERT_EQ(Fill_Erddruck_System(&p.param, &p.profile), 0);
    const Erddruck_Problem* s = Erdwiderstand_System();
    EXPECT_EQ(s->Anteil_Erddruck, r.mode != 0 ? 1.0 : 0.0) << r.name;
    EXPECT_EQ(s->Grenzwinkel_gekruemmt, r.limit) << r.name;
    EXPECT_EQ(s->Kohaesion_Faktor_passiv, r.cohesion_factor) << r.name;
    EXPECT_EQ(s->Gleitflaechen_Verfahren, 1) << r.name;
    EXPECT_EQ(s->Kohaesion_Verfahren, 1) << r.name;
    EXPECT_EQ(s->Raeumlich_Verfahren, 1) << r.name;
    EXPECT_EQ(s->Schichten[0].Kohaesion, r.cohesion ? 5.0 : 0.0) << r.name;
  }
}

TEST(Erdwiderstand, PassiveResistanceByMode) {
  // φ 32.5, γ 19, δp = 2/3 φ, 10 m deep: plane slip surfaces (Müller-Breslau)
  // K_pgh = 7.1518, curved ones (DIN 4085 Gl.(41)) 3.3191 · 1.2007^3.640 ·
  // cos 21.67° = 6.0044, at rest 1 - sin 32.5° = 0.46270; e = 190 · K.
  struct Row {
    const char* name;
    int mode;
    double limit, e;
  };
  const Row rows[] = {
      {"at rest", 0, 35.0, 87.91},
      {"plane", 1, 30.0, 1358.84},
      {"curved from 30", 2, 30.0, 1140.83},
      {"plane below 35", 2, 35.0, 1358.84},
  };
  for (const Row& r : rows) {
    Pile p;
    p.param.earth_pressure_basis = r.mode;
    p.param.min_friction_angle = r.limit;
    p.param.wall_friction_ratio = 2.0 / 3.0;
    ASSERT_EQ(Fill_Erddruck_System(&p.param, &p.profile), 0);
    ASSERT_GT(Calc_Erdwiderstand_Verlauf(&p.profile, &p.pile), 0);
    double above = 0, below = 0;
    Get_Erdwiderstand_Bei(10.0, 0.0, &above, &below);
    EXPECT_NEAR(above, r.e, 0.005) << r.name;
    EXPECT_NEAR(below, r.e, 0.005) << r.name;
  }
}

TEST(Erdwiderstand, LeaningInPlan) {
  Pile p;
  EXPECT_EQ(Is_Neigung_Nicht_Y(&p.pile), 0) << "vertical";
  const double r = 2.0;
  struct Row {
    double degrees;
    int expected;
  };
  for (Row row : {Row{90.5, 0}, Row{89.5, 1}, Row{270.5, 0}, Row{0.0, 1}}) {
    p.pile.foot[0] = r * std::cos(row.degrees * kPi / 180);
    p.pile.foot[1] = r * std::sin(row.degrees * kPi / 180);
    EXPECT_EQ(Is_Neigung_Nicht_Y(&p.pile), row.expected) << row.degrees;
  }
}

// The report written for the current records into a scratch file, as text.
std::string Bericht() {
  FILE* f = std::tmpfile();
  Print_Erddruckbeiwert_Bericht(f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

TEST(Erdwiderstand, CoefficientReport) {
  struct Row {
    const char* name;
    int mode;
    double factor;
    int foot_x;  // plan offset of the foot: a pile leaning along X gets two diagrams
    const char* present;
    const char* absent;
  };
  const Row rows[] = {
      {"at rest: no wall friction", 0, 2.0 / 3.0, 0, "wird für Erddruhedruck ermittelt.", "Wandreibungswinkel"},
      {"plane, 2/3", 1, 2.0 / 3.0, 0, "Der Wandreibungswinkel wird mit ¢╬\\p╬r = -2/3╬/.╬r┌ angenommen.",
       "gekrümmte"},
      {"plane, 1", 1, 1.0, 0, "mit ¢╬\\p╬r = -┌ angenommen.", "/3"},
      {"plane, 0.5 rounds 1.5 up", 1, 0.5, 0, "mit ¢╬\\p╬r = -2/3╬/.╬r┌ angenommen.", ",x"},
      {"plane, 0", 1, 0.0, 0, "mit ¢╬\\p╬r = 0° angenommen.", "vorgegeben"},
      {"curved from 35°", 2, 2.0 / 3.0, 0,
       "bei ┌ < 35° für ebene Gleitflächen, und bei ┌ ‗ 35° für gekrümmte Gleitflächen nach [1], Anhang C "
       "ermitttelt.",
       ",y"},
      {"leaning along X: both directions", 0, 0.0, 2, "E╬\\phg,y,k╬r", "wird mit"},
  };
  for (const Row& r : rows) {
    Reset_All_State();
    Init_Pfahl_Startwerte();
    PfahlDaten& pile = *Current_Pfahl();
    pile.head[0] = pile.head[1] = pile.head[2] = 0.0;
    pile.foot[0] = r.foot_x;
    pile.foot[1] = 0.0;
    pile.foot[2] = 20.0;
    PfhParam& param = *Current_PfhParam();
    param.earth_pressure_basis = r.mode;
    param.min_friction_angle = 35.0;
    param.wall_friction_ratio = r.factor;
    Oli_Clear_References();
    ASSERT_EQ(Fill_Erddruck_System(&param, Current_Pfahl_Boden()), 0);
    Calc_Erdwiderstand_Verlauf(Current_Pfahl_Boden(), &pile);
    const std::string text = Bericht();
    EXPECT_NE(text.find(r.present), std::string::npos) << r.name << "\n" << text;
    EXPECT_EQ(text.find(r.absent), std::string::npos) << r.name << "\n" << text;
  }
  Reset_All_State();
}

TEST(Erdwiderstand, ReportedResultantAtRest) {
  Reset_All_State();
  Init_Pfahl_Startwerte();
  PfahlDaten& pile = *Current_Pfahl();
  pile.head[0] = pile.head[1] = pile.head[2] = 0.0;
  pile.foot[0] = pile.foot[1] = 0.0;
  pile.foot[2] = 20.0;
  ASSERT_EQ(Current_Pfahl_Boden()->Schichten[0].Reibungswinkel, 32.5);
  ASSERT_EQ(Fill_Erddruck_System(Current_PfhParam(), Current_Pfahl_Boden()), 0);
  Calc_Erdwiderstand_Verlauf(Current_Pfahl_Boden(), &pile);
  // e = 19 z K0 with K0 = 1 - sin 32.5° = 0.46270: E = 19 · 20² / 2 · K0 =
  // 1758.26 kN/m at two thirds of the depth, 13.33 m.
  const std::string text = Bericht();
  EXPECT_NE(text.find("bei z╬\\s╬r = 13.33 m beträgt E╬\\phg,k╬r = 1758.26 kN/m."), std::string::npos) << text;
  // The coefficient table: K_0 = 0.463 and e_h(20) = 380 · K_0 = 175.83;
  // no vertical ordinate, no resultant block of its own.
  EXPECT_NE(text.find("K╬\\pgh╬r"), std::string::npos) << text;
  EXPECT_NE(text.find("0.463"), std::string::npos) << text;
  EXPECT_NE(text.find("175.83"), std::string::npos) << text;
  EXPECT_EQ(text.find("e╬\\pv╬r"), std::string::npos) << text;
  EXPECT_EQ(text.find("Erddruckkraft"), std::string::npos) << text;
  // The distribution drawn along the pile (e_ph,k from 0 at the head to
  // 175.8 at the foot) before the table, which stands beside it: back to
  // the diagram's top, the margin moved right; the resultant follows with
  // the margin back.
  const size_t picture = text.find("#SHOWGRAFIC");
  const size_t table = text.find("#SHOWTABLE");
  const size_t resultant = text.find("Der resultierende");
  ASSERT_NE(picture, std::string::npos) << text;
  ASSERT_LT(picture, table);
  ASSERT_LT(table, resultant);
  const std::string drawn = text.substr(picture, table - picture);
  for (const char* label : {"«e»", "«ph,k»", "«0.0»", "«175.8»", "«0.00 m»", "«20.00 m»"})
    EXPECT_NE(drawn.find(label), std::string::npos) << label << "\n" << drawn;
  EXPECT_NE(drawn.find("#RESTOREYPOS"), std::string::npos) << drawn;
  const size_t beside = drawn.rfind("#SETMARGINS\n1 ");
  ASSERT_NE(beside, std::string::npos) << drawn;
  EXPECT_GT(std::atof(drawn.c_str() + beside + 14), 4.0) << "right of a diagram at least 4 cm wide";
  EXPECT_NE(text.substr(table, resultant - table).find("#SETMARGINS\n1 0.000000"), std::string::npos);
  Reset_All_State();
}

// One diagram for a vertical pile, one per direction for a pile leaning in
// plan other than along Y, each labelled with its direction.
TEST(Erdwiderstand, CoefficientReportDrawsEachDirection) {
  struct Row {
    double foot_x, foot_y;
    std::vector<const char*> present, absent;
  };
  const Row rows[] = {
      {0.0, 0.0, {"«ph,k»"}, {"«ph,x,k»", "«ph,y,k»"}},
      {0.0, 2.0, {"«ph,k»"}, {"«ph,x,k»", "«ph,y,k»"}},
      {2.0, 0.0, {"«ph,x,k»", "«ph,y,k»"}, {"«ph,k»"}},
  };
  for (const Row& r : rows) {
    Reset_All_State();
    Init_Pfahl_Startwerte();
    PfahlDaten& pile = *Current_Pfahl();
    pile.head[0] = pile.head[1] = pile.head[2] = 0.0;
    pile.foot[0] = r.foot_x;
    pile.foot[1] = r.foot_y;
    pile.foot[2] = 20.0;
    ASSERT_EQ(Fill_Erddruck_System(Current_PfhParam(), Current_Pfahl_Boden()), 0);
    Calc_Erdwiderstand_Verlauf(Current_Pfahl_Boden(), &pile);
    const std::string text = Bericht();
    for (const char* label : r.present) EXPECT_NE(text.find(label), std::string::npos) << r.foot_x << " " << label;
    for (const char* label : r.absent) EXPECT_EQ(text.find(label), std::string::npos) << r.foot_x << " " << label;
  }
  Reset_All_State();
}

}  // namespace
