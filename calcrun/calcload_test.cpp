#include "calcrun/calcload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bexacalc/clcbexa.h"
#include "bexacalc/beamhand.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_test_model.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace calcload_test {

using grb_test::Axis_At;
using grb_test::Model;

constexpr int kU = 0, kV = 1, kW = 2, kPhiX = 3, kPhiY = 4, kPhiZ = 5;
constexpr double kRigid = -1.0;
// E = 3.0e7 kN/m2, 0.30 m square: I = 0.3^4 / 12 = 6.75e-4 m4.
constexpr double kEI = 3.0e7 * 6.75e-4;

// A 4 m cantilever fixed at x = 0 that carries u, w, v and both bending
// rotations; `load` defines the load case's loads.
template <class Fn, class Check>
void Solve_Cantilever(Fn load, Check check) {
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2, 4.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kV, kRigid}, {kW, kRigid}, {kPhiX, kRigid}, {kPhiY, kRigid},
                         {kPhiZ, kRigid}});
  load(&lc);
  ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);
  check();
}

// A single load of any picture converts into the pile's axes (X, Y, then Z
// along the pile) and is turned into the engine's (u along the pile, v for
// X, w for Y); a line load goes over as converted.
TEST(LoadDirections, EverySingleLoadIsTurnedIntoTheEnginesAxes) {
  // Tip load P = 10 kN: |w| = P L^3 / (3 EI) = 640 / 60750 = 10.535 mm.
  const double tip = 10.0 * 64.0 / (3.0 * kEI);
  // Along the axis: u = P L / EA = 40 / (3e7 * 0.09).
  const double axial = 40.0 / (3.0e7 * 0.09);
  // Uniform q = 2.5 kN/m: |w| = q L^4 / (8 EI) = 640 / 162000 = 3.951 mm.
  const double uniform = 2.5 * 256.0 / (8.0 * kEI);
  const double c30 = std::cos(std::numbers::pi / 6.0), s30 = 0.5;

  struct Case {
    const char* name;
    int picture;
    double angle;  // degrees
    int spatial;
    double u, v, w;  // expected at the tip, signed
  };
  // A tip displacement has the sign of the load component in its direction
  // (the load's work ½·P·δ is positive); no component couples to another.
  const Case cases[] = {
      // Picture 1 is the force along the pile (Z = +f·cos α, Y = +f·sin α).
      {"picture 1 along the pile", 1, 0.0, 1, axial, 0.0, 0.0},
      // Inclined by 30°: Z = 10 cos 30° along the pile, Y = 10 sin 30° across.
      {"picture 1 inclined, spatial", 1, 30.0, 1, c30 * axial, 0.0, s30 * tip},
      {"picture 1 inclined, plane", 1, 30.0, 0, c30 * axial, 0.0, 0.0},
      // Picture 3 is the force in X, converted as X = −f.
      {"picture 3 across in X", 3, 0.0, 1, 0.0, -tip, 0.0},
      // The pile module's general force, X = +10.
      {"picture 20 X", 20, 0.0, 1, 0.0, tip, 0.0},
  };
  for (const Case& c : cases) {
    Einzellast* s = Create_Einzellast_Object();
    s->global_x = 4.0;
    s->aux->picture = c.picture;
    s->aux->geometry[4] = c.angle;
    s->aux->load[0] = 10.0;
    Solve_Cantilever([&](Lastfall* lc) { ASSERT_EQ(Feed_Einzellast(s, lc, c.spatial), 1) << c.name; },
                     [&] {
                       EXPECT_NEAR(Axis_At(0, 4.0, kU, false), c.u, 1e-10) << c.name;
                       EXPECT_NEAR(Axis_At(0, 4.0, kV, false), c.v, 1e-8) << c.name;
                       EXPECT_NEAR(Axis_At(0, 4.0, kW, false), c.w, 1e-8) << c.name;
                     });
    Free_Einzellast_Payload(s, nullptr);
  }

  Linienlast* l = Create_Linienlast_Object();
  l->start_x = 0.0;
  l->length = 4.0;
  l->aux->picture = 1;
  l->aux->start[0] = l->aux->end[0] = 2.5;
  Solve_Cantilever([&](Lastfall* lc) { ASSERT_EQ(Feed_Linienlast(l, lc), 1); },
                   [&] {
                     // Converted as component 2 = +q: the engine's w.
                     EXPECT_NEAR(Axis_At(0, 4.0, kW, false), uniform, 1e-8) << "not turned";
                     EXPECT_NEAR(Axis_At(0, 4.0, kU, false), 0.0, 1e-12);
                   });
  Free_Linienlast_Payload(l, nullptr);
}

TEST(LoadDirections, PlaneCalculationDropsTheOutOfPlaneParts) {
  // Picture 20 with X, Y, Z = 1, 2, 3 and moments 4, 5, 6 in a plane
  // calculation: engine (u, v, w, phi x, y, z) = (3, 1, 0, 6, 0, 5).
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, 4.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  Einzellast* s = Create_Einzellast_Object();
  s->global_x = 2.0;
  s->aux->picture = 20;
  for (int i = 0; i < 6; ++i) s->aux->load[i] = i + 1.0;
  ASSERT_EQ(Feed_Einzellast(s, &lc, 0), 1);
  const auto* load = static_cast<const Grb_Load*>(ClcBexa_NearestInterval(2.0)->loads->load);
  const int* index = Grb_Component_Index();
  const double want[6] = {3, 1, 0, 6, 0, 5};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(load->start[index[c]], want[c]) << c;
  Free_Einzellast_Payload(s, nullptr);
  // A load that does not convert hands nothing over.
  Einzellast* empty = Create_Einzellast_Object();
  empty->aux->picture = 1;
  EXPECT_EQ(Feed_Einzellast(empty, &lc, 1), 0);
  Free_Einzellast_Payload(empty, nullptr);
}

TEST(LoadDirections, FeedingFollowsTheFilter) {
  Install_Load_Types();
  Install_Calc_Load_Feeders();
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  Grb_Define_Section(0.0, 4.0, model.Member());
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 0, 1, 1, "Q", 0, nullptr);
  Lastfall* a = Add_New_Lastfall(q, 1, 1, 1, "a", 0, nullptr, nullptr);
  Lastfall* b = Add_New_Lastfall(q, 1, 2, 2, "b", 0, nullptr, nullptr);
  for (Lastfall* lc : {a, b}) {
    auto* s = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
    s->global_x = 1.0;
    s->aux->picture = 1;
    s->aux->load[0] = 1.0;
  }
  Calc_Feed_Filter only_b{b};
  For_Each_Lastobjekt(Current_Einwirkungen(), Feed_Lastobjekt_To_Calc, &only_b, 10);
  int count = 0;
  void* const* cases = nullptr;
  Get_ClcBexa_Loadcases(&count, &cases);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(cases[0], b);
}

}  // namespace
