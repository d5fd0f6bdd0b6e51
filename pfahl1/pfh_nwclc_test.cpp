#include "pfahl1/pfh_nwclc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_hinweis.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vank/bewiter.h"

namespace {

struct Program {
  Program() {
    Reset_All_State();
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.head[0] = p.head[1] = p.head[2] = 0.0;
    p.foot[0] = p.foot[1] = 0.0;
    p.foot[2] = 10.0;
    p.shaft_diameter = 0.5;
    p.enlarged_base = 0;
  }
  ~Program() { Reset_All_State(); }
  static bool Box_With(const char* line) {
    for (const Shown_Message_Box& b : Shown_Message_Boxes())
      for (const std::string& l : b.lines)
        if (l == line) return true;
    return false;
  }
};

TEST(PileCheck, RockWithoutEmpiricalValuesRefuses) {
  struct Row {
    const char* name;
    int edition, kind;
    int expected;
  };
  const Row rows[] = {
      {"EA-Pfaehle 2007, bored", 1, kBohrpfahl, 0},
      {"EA-Pfaehle 2007, driven", 1, kRammpfahl, 0},
      {"DIN 1054:2005-01, driven", 0, kRammpfahl, 0},
      {"DIN 1054:2005-01, bored", 0, kBohrpfahl, 1},
  };
  for (const Row& r : rows) {
    Program program;
    Current_Pfahl()->resistance_mode = 0;
    Current_Pfahl()->resistance_options[1] = r.edition;
    Current_Pfahl()->pile_kind = r.kind;
    Current_Pfahl_Boden()->Schichten[0].Bodentyp = kFelsig;
    Current_Pfahl_Boden()->Schichten[0].Qu = 20000.0;
    EXPECT_EQ(Prepare_Pile_Calculation(), r.expected) << r.name;
    EXPECT_EQ(Program::Box_With("Berechnung nicht möglich!"), r.expected == 0) << r.name;
    if (r.expected == 0) EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr) << r.name << ": nothing taken";
  }
}

TEST(PileCheck, SoilBelowTheFoot) {
  // A 0.5 m pile to 10 m: the profile must reach max(5 x 0.5, 5) = 5 m
  // below the foot unless its last layer's modulus is constant.
  struct Row {
    const char* name;
    double es_bottom, thickness;
    int layers;
    double last_thickness;
  };
  const Row rows[] = {
      {"3 m below the foot: a layer appended", 20000.0, 13.0, 2, 1000.0},
      {"6 m below: unchanged", 20000.0, 16.0, 1, 16.0},
      {"equal moduli: lengthened", 10000.0, 13.0, 1, 1000.0},
  };
  for (const Row& r : rows) {
    Program program;
    Current_PfhParam()->layer_constant = 0;
    BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
    layer.Es_Oben = layer.Em_Oben = 10000.0;
    layer.Es_Unten = layer.Em_Unten = r.es_bottom;
    layer.Schichtdicke = r.thickness;
    ASSERT_EQ(Prepare_Pile_Calculation(), 1) << r.name;
    const BodenProfil& soil = *Current_Pfahl_Boden();
    ASSERT_EQ(soil.Anzahl, r.layers) << r.name;
    EXPECT_EQ(soil.Schichten[r.layers - 1].Schichtdicke, r.last_thickness) << r.name;
    if (r.layers == 2) EXPECT_EQ(soil.Schichten[1].Em_Unten, 10000.0) << r.name;
    // The run's clean-up gives the profile back.
    Offer_Detail_Point();
    EXPECT_EQ(Current_Pfahl_Boden()->Anzahl, 1) << r.name;
    EXPECT_EQ(Current_Pfahl_Boden()->Schichten[0].Schichtdicke, r.thickness) << r.name;
  }
}

TEST(PileCheck, ImperfectionAndIteration) {
  // β = 2.0, L = 16 m: 0.5 · 2.0 · 0.01 · √16 = 0.04 m.
  Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.foot[2] = 16.0;
  p.imperfection_mode = 1;
  p.effective_length_factor = 2.0;
  Current_PfhParam()->buckling_check = 1;
  Current_PfhParam()->buckling_steps = 10;
  const double before = p.head_deflection;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  EXPECT_NEAR(Current_Pfahl()->head_deflection, 0.04, 1e-12);
  EXPECT_EQ(Bewiter_Settings().mode, 1);
  EXPECT_EQ(Bewiter_Settings().step_limit, 9);
  EXPECT_EQ(Bewiter_Settings().tolerance, 0.0001);
  EXPECT_EQ(Pfh_Ausnutzung().axial, -1.0);
  EXPECT_EQ(Pfh_Ausnutzung().zuschlag, 0.0);
  Offer_Detail_Point();
  EXPECT_EQ(Current_Pfahl()->head_deflection, before) << "the entered value is back";
  EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr);
}

TEST(PileCheck, InclinedBoredPileCalculatedVertical) {
  Program program;
  Current_Pfahl()->pile_kind = kBohrpfahl;
  Current_Pfahl()->inclined = 1;
  Current_Pfahl()->foot[0] = 2.0;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  EXPECT_EQ(Current_Pfahl()->foot[0], 0.0);
  EXPECT_EQ(Pfh_Snapshot_Pfahl()->foot[0], 2.0);
  Offer_Detail_Point();
  EXPECT_EQ(Current_Pfahl()->foot[0], 2.0) << "the snapshot is back";
}

TEST(PileCheck, DetailPointOfferedWhereTheDesignFailed) {
  Program program;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  Pfh_Design_Error_X() = 4.0;
  Queue_Message_Answer(1);
  Offer_Detail_Point();
  EXPECT_EQ(Pfh_Repeat_Calc(), 1);
  ASSERT_EQ(Current_PfhParam()->detail_count, 1);
  EXPECT_EQ(Current_PfhParam()->detail_points[0][0], 4.0);
  // A failure at that point asks nothing.
  const size_t boxes = Shown_Message_Boxes().size();
  Offer_Detail_Point();
  EXPECT_EQ(Pfh_Repeat_Calc(), 0);
  EXPECT_EQ(Shown_Message_Boxes().size(), boxes);
}

TEST(PileHints, RockEmbedment) {
  // Compression pile, foot 1.0 m into rock of q_u = 2750 kN/m²:
  // t_req = 2.5 + (0.5 - 2.5) · 2250 / 4500 = 1.5 m: the hint; 1.5 m: none.
  for (double embedment : {1.0, 1.5}) {
    Program program;
    BodenProfil& soil = *Current_Pfahl_Boden();
    soil.Schichten[0].Schichtdicke = 10.0 - embedment;
    BodenSchicht rock = soil.Schichten[0];
    rock.Bodentyp = kFelsig;
    rock.Qu = 2750.0;
    rock.Schichtdicke = 20.0;
    BodenSchicht* layers = nullptr;
    New_BodenSchichten(2, &layers);
    layers[0] = soil.Schichten[0];
    layers[1] = rock;
    Free_BodenProfil_Schichten(&soil);
    soil.Schichten = layers;
    soil.Anzahl = 2;
    const int enough = Pfh_Hinweis_Fels(1, nullptr, 1, &soil, Current_Pfahl());
    EXPECT_EQ(enough, embedment == 1.5 ? 1 : 0) << embedment;
    EXPECT_EQ(Program::Box_With("Die Mindesteinbindetiefe in den Fels bei einer einaxialen Druckfestigkeit von"),
              embedment == 1.0)
        << embedment;
  }
}

TEST(PileHints, HeadLoadAgainstTheMoment) {
  struct Row {
    const char* name;
    double qx, qy, mx, my;
    const char* first;  // null: no hint
  };
  const Row rows[] = {
      {"Qx and My alike", 10, 0, 0, 20,
       "Im Lastfall 'LF 1' erzeugt die Horizontallast in X-Richtung unterhalb des Pfahlkopfes"},
      {"Qx and My opposite", 10, 0, 0, -20, nullptr},
      {"Qy and Mx opposite", 0, 10, -20, 0,
       "Im Lastfall 'LF 1' erzeugt die Horizontallast in Y-Richtung unterhalb des Pfahlkopfes"},
  };
  for (const Row& r : rows) {
    Program program;
    Current_Pfahl()->transverse_loading = 1;
    Pfh_Hinweis_Horizontallast(Current_Pfahl(), "LF 1   ", r.qx, r.qy, r.mx, r.my);
    if (r.first)
      EXPECT_TRUE(Program::Box_With(r.first)) << r.name;
    else
      EXPECT_TRUE(Shown_Message_Boxes().empty()) << r.name;
  }
}

TEST(PileHints, ResetSwitchesAllOn) {
  Program program;
  for (int i = 0; i < 21; ++i) Pfh_Hinweis_Flags()[i] = 0;
  EXPECT_EQ(Pfh_Hinweise_Reset(), 0);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(Pfh_Hinweis_Flags()[i], 1) << i;
}

}  // namespace
