#include "pfahl1/pfh_gleiten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geotech/boden.h"
#include "itools/olimsg.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_wsl.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace pfh_gleiten_test {

using testing_files::Written;

bool Has(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }

// A bored pile D 0.88 m, head at 0, foot at 10 m, in one layer of 20 m;
// DIN 1054:2010 with γ_R,e 1.4 and γ_R,h 1.1 in BS-P; one collective in
// BS-P with the design foot reactions V 700 kN and H_x 70 kN
// (characteristic 500 and 50 by the factor 1.4).
struct Pfahlfuss {
  Kopflast_Zeile row{};
  Kopflast_Record set{};
  explicit Pfahlfuss(double phi, double c) {
    Reset_All_State();
    for (int list : {1, 3, 9}) Oli_Open_Message_List(list);
    PfahlDaten* p = Current_Pfahl();
    p->pile_kind = kBohrpfahl;
    p->steel_profile = 0;
    p->section_shape = 0;
    p->shaft_diameter = 0.88;
    p->enlarged_base = 0;
    p->head[2] = 0.0;
    p->foot[2] = 10.0;
    p->foot_fixed = 1;
    p->base_friction_mode = 1;
    PfhParam* q = Current_PfhParam();
    q->din1054_edition = 2;
    q->factors_2010.resistances[4][0] = 1.4;
    q->factors_2010.resistances[5][0] = 1.1;
    BodenProfil* soil = Current_Pfahl_Boden();
    Init_BodenProfil(soil);
    soil->z0 = 0.0;
    soil->Grundwasser_Tiefe = 100.0;
    soil->Schichten[0].Schichtdicke = 20.0;
    soil->Schichten[0].Reibungswinkel = phi;
    soil->Schichten[0].Kohaesion = c;
    row.situation = 0;
    set.count = 1;
    set.rows = &row;
  }
  std::string Run(double* mu) {
    return Written([&](FILE* f) {
      *mu = Pfh_Write_Gleitsicherheit(f, &set, [](int, double v[13]) {
        v[7] = 70.0;
        v[9] = 700.0;
        return true;
      });
    });
  }
};

// Undrained: the round foot is a circle of radius D/2, A' = π 0.44² =
// 0.6082 m², R_t,k = 100 · 0.6082 = 60.82 kN (the diameter as radius would
// give 243.28), μ = 70/(60.82/1.1) = 1.266.
TEST(PfhGleitsicherheit, UndrainedRoundFootFails) {
  Pfahlfuss fuss(0.0, 100.0);
  ASSERT_GT(Current_Pfahl_Boden()->Anzahl, 0);
  double mu = 0;
  const std::string out = fuss.Run(&mu);
  EXPECT_TRUE(Has(out, "Nachweis der Gleitsicherheit")) << out;
  EXPECT_TRUE(Has(out, "R╬\\t,k╬r = A'╬/.╬rc╬\\u╬r"));
  EXPECT_TRUE(Has(out, "60.82")) << out;
  EXPECT_FALSE(Has(out, "243.28"));
  EXPECT_TRUE(Has(out, "0.608"));
  EXPECT_TRUE(Has(out, "wird die Aussnutzung des Gleitwiderstandes im Grenzzustand der Tragfähigkeit"));  // the hint
  const double expected = 70.0 / (100.0 * M_PI * 0.44 * 0.44 / 1.1);
  EXPECT_NEAR(mu, expected, 1e-9);
  EXPECT_NEAR(Pfh_Ausnutzung().gleiten, expected, 1e-9);
  ASSERT_EQ(Oli_Message_Count(1), 1);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Gleitwiderstand des Pfahlfusses überschritten, horiz. Lagerung nicht gewährleistet");
  EXPECT_EQ(Oli_Message_Count(3), 0);
}

// Frictional, rough base: δ_s = 30°, R_t,d = 500 tan 30°/1.1 = 262.43,
// μ = 70/262.43 = 0.27 into the summary.
TEST(PfhGleitsicherheit, FrictionalFootPassesIntoTheSummary) {
  Pfahlfuss fuss(30.0, 0.0);
  double mu = 0;
  const std::string out = fuss.Run(&mu);
  EXPECT_NEAR(mu, 70.0 / (500.0 * std::tan(M_PI / 6) / 1.1), 1e-9);
  EXPECT_TRUE(Has(out, "Gleitwiderstand ausreichend")) << out;
  ASSERT_EQ(Oli_Message_Count(3), 1);
  EXPECT_STREQ(Oli_Get_Message(3, 0), "╬bMaximale Ausnutzung des Gleitwiderst. am Pfahlfuß (GEO-2):   ã╬\\max╬r = ╬b0.27");
  EXPECT_EQ(Oli_Message_Count(1), 0);
}

// A collective without its foot reactions: nothing about sliding.
TEST(PfhGleitsicherheit, MissingReactionsWriteNothing) {
  Pfahlfuss fuss(30.0, 0.0);
  double mu = 0;
  const std::string out = Written([&](FILE* f) {
    mu = Pfh_Write_Gleitsicherheit(f, &fuss.set, [](int, double*) { return false; });
  });
  EXPECT_EQ(mu, -1.0);
  EXPECT_FALSE(Has(out, "Gleit"));
  EXPECT_EQ(Oli_Message_Count(3) + Oli_Message_Count(1), 0);
}

// Without the skin reaction in the beam model the shaft of the last axial
// calculation carries its part of V = 700 kN before the foot.
TEST(PfhGleitsicherheit, ShaftShareOfTheVerticalForce) {
  for (int skin : {1, 0}) {
    Pfahlfuss fuss(30.0, 0.0);
    BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
    layer.Bodentyp = kNichtBindig;
    layer.Qc = 15000;
    Current_Pfahl()->skin_reaction = skin;
    ASSERT_EQ(Calc_Axialer_Widerstand(nullptr, -1, Current_PfhParam(), Current_Pfahl(), Current_Pfahl_Boden()), 0);
    const double shaft = Get_Mantelreibung_Axiallast(700.0);
    ASSERT_GT(shaft, 0.0);
    ASSERT_LT(shaft, 700.0);
    double mu = 0;
    fuss.Run(&mu);
    const double V = skin ? 700.0 : 700.0 - shaft;
    EXPECT_NEAR(mu, 70.0 / (V / 1.4 * std::tan(M_PI / 6) / 1.1), 1e-9) << skin;
  }
}

// A combination of the earthquake situation (3, labelled BS-E) is checked
// with the accidental situation's factors, as one of BS-A: the mean action
// factor 1.1 gives V_k = 700/1.1 = 636.36 kN, R_t,d = 636.36 tan 30°/1.1 =
// 334.0 kN and μ = 70/334.0 = 0.2096 (with BS-E's own factors 1.0 it would
// be 70/(700 tan 30°) = 0.1732).
TEST(PfhGleitsicherheit, AnEarthquakeCombinationTakesTheAccidentalFactors) {
  for (int situation : {2, 3}) {
    Pfahlfuss fuss(30.0, 0.0);
    PfhParam* q = Current_PfhParam();
    q->factors_2010.resistances[4][2] = 1.2;
    q->factors_2010.resistances[5][2] = 1.1;
    q->factors_2010.resistances[4][3] = 1.0;
    q->factors_2010.resistances[5][3] = 1.0;
    fuss.row.situation = situation;
    double mu = 0;
    fuss.Run(&mu);
    EXPECT_NEAR(mu, 70.0 / (700.0 / 1.1 * std::tan(M_PI / 6) / 1.1), 1e-9) << situation;
  }
}

}  // namespace pfh_gleiten_test
