// The factor search of a state II collective on a member whose section lies
// turned against the member's axes. Apart from lkcalc_test: the run's pile
// model brings the test member operations' section record, so the section is
// set through the editor's commit rather than through the member model.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbinit.h"
#include "calcrun/achslager.h"
#include "calcrun/clcrun.h"
#include "calcrun/lkcalc.h"
#include "calcrun/testing/pile_run_testing.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/results/resnode.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/editbeam.h"
#include "vank/querschnitt.h"

namespace lkcalc_zustand2_test {

// The pile of the run tests under 100 kN across and 1000 kN along its axis,
// with one state II collective (kind 37) of the load case. After the pile's
// preparation (which gives it its round section) its section becomes a
// rectangle 0.9 x 0.5 m turned by `degrees` about the member's axis. The
// engine gets one iteration, so the collective never holds and the factor
// search runs all its steps. Returns the collective's stored axis values,
// point by point.
std::vector<double> Stored_State_Two_Row(double degrees, bool repeat) {
  testing_files::ScratchDir dir;
  calcrun_testing::Pile_Model model(100.0, 1000.0);
  Pfh_Hinweis_Flags()[12] = 0;
  Set_Component_Id((dir.path() + "/P001").c_str());
  Set_Current_Nachweise(New_Nachweise());
  Nachweis* v = Create_Nachweis_In(Current_Nachweise(), 0, 2, 2, "Knicken", 37, nullptr);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 0, 1, 201, "");
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, Get_Lastfall_By_Index(Current_Einwirkungen(), 0), 1.0, 1.0);
  EXPECT_EQ(Prepare_Pile_Calculation(), 1);

  AbschnittQuerschnitt q{};  // cm, as the editor commits it
  Init_Querschnitt(&q);
  const double a = degrees * std::numbers::pi / 180.0;
  const double y[4] = {-45.0, 45.0, 45.0, -45.0}, z[4] = {-25.0, -25.0, 25.0, 25.0};
  q.kind = kQuerschnittPolygon;
  q.outline_count = 4;
  q.opening_count = 0;
  for (QuerschnittEnde* e : {&q.start, &q.end})
    for (int i = 0; i < 4; ++i) {
      e->y[i] = y[i] * std::cos(a) - z[i] * std::sin(a);
      e->z[i] = y[i] * std::sin(a) + z[i] * std::cos(a);
    }
  EXPECT_TRUE(Commit_Abschnitt_Edit(First_Abschnitt()->member, nullptr, nullptr, &q, 0.0, 0.0));
  Release_Querschnitt(&q);
  MemberProps props{};
  EXPECT_EQ(Get_BeamMember_Properties_At(First_Abschnitt()->member, 0.5, nullptr, &props), 1);
  // The principal axes of a rectangle are its sides: α is the turn modulo
  // a quarter turn.
  EXPECT_NEAR(std::fabs(props.alpha), std::fabs(std::remainder(a, std::numbers::pi / 2)), 1e-9);

  // The program's set-up keeps the internal forces in the engine's rows.
  ClcBexa_Set_Host_Axis_Values(21);
  Set_Bewiter_Switch(kIterationBewFaktor, 1);
  Set_Lk_Zustand2_Repeat(repeat);
  Grb_Iteration_Options o{};
  Grb_Get_Iteration_Options(&o);
  o.max_iterations = 1;
  Grb_Set_Iteration_Options(&o);
  EXPECT_EQ(Start_Calc_Run(0, 0), 1);
  const auto& entries = Bewiter_State().entries;
  EXPECT_EQ(entries.size(), 1u);
  if (entries.size() == 1) {
    EXPECT_EQ(entries[0].steps_exceeded, 1) << "the collective never holds";
  }
  EXPECT_FALSE(Bewehrungsfaktor_Wirksam()) << "no factor reaches a section";
  std::vector<double> stored;
  for (const ResultNode* n = First_Result_Node(); n; n = n->next) {
    if (n->kind != 1 || n->number != 3) continue;
    for (int point = 0; point < n->components; ++point) {
      ResultMatrix cell{};
      EXPECT_TRUE(Get_Result_Node_Cell(n, 0, point, &cell) && cell.data && cell.columns == kAchsWerte);
      if (cell.data)
        for (int value = 0; value < cell.columns; ++value) stored.push_back(cell.data[value]);
    }
  }
  return stored;  // the model's reset puts the switches back
}

// Without variable reinforcement the steps after the first take the first
// solve's outcome instead of solving again. What the collective stores must
// be what solving at every step stores, also where the engine's results are
// turned into the section's principal axes on their way to the store: a
// second turn of the same results would show.
TEST(LkCalcZustand2, AStepTakenFromTheFirstSolveStoresWhatItsSolveWould) {
  struct Case {
    const char* name;
    double degrees;  // the rectangle's turn against the member's axes
  };
  const Case cases[] = {
      {"axis-parallel", 0.0},
      {"turned 30 degrees", 30.0},
      {"turned -55 degrees", -55.0},
      {"turned 80 degrees", 80.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> once = Stored_State_Two_Row(c.degrees, true);
    const std::vector<double> every = Stored_State_Two_Row(c.degrees, false);
    ASSERT_FALSE(every.empty());
    ASSERT_EQ(once.size(), every.size());
    size_t differing = 0, first = 0;
    for (size_t i = once.size(); i-- > 0;)
      if (once[i] != every[i]) ++differing, first = i;
    EXPECT_EQ(differing, 0u) << "first at point " << first / kAchsWerte << ", value " << first % kAchsWerte << ": "
                             << once[first] << " instead of " << every[first];
  }
}

}  // namespace lkcalc_zustand2_test
