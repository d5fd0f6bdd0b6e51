/*
 * Checks the numbering, group lists, result offsets, option records and host hook of the beam
 * set-up against values worked out by hand. The layout tests run Grb_Init, compare what the
 * getters and the solver report, and free the solver problem again. Engine state is global and
 * carries over from test to test. The option test therefore relies on untouched defaults when it
 * starts, and the hook test begins and ends with a full reset.
 */
#include "bexacalc/grbinit.h"

#include <gtest/gtest.h>

#include <vector>

#include "bexacalc/clcbexa.h"
#include "platform/vukstate.h"

namespace grbinit_test {

constexpr int kAbsent = kClcBexa_Absent;

TEST(GrbInit, LayoutOfTheCarriedComponents) {
  struct Row {
    const char* name;
    int flags;
    int stored_flags;
    int n;
    std::vector<int> index;  // positions of components 0..6
    int extra;
  };
  // The rows cover a full set, a single group with gaps in the component numbers, the St Venant
  // flag giving way to warping, and twist without warping. In the third row components 3 and 6
  // become positions 0 and 1.
  const Row rows[] = {
      {"all seven", kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping,
       kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping, 7, {0, 1, 2, 3, 4, 5, 6}, 4},
      {"plane 1 alone", kGrbPlane1, kGrbPlane1, 2,
       {kAbsent, kAbsent, 0, kAbsent, 1, kAbsent, kAbsent}, 0},
      {"St Venant dropped with warping", kGrbStVenant | kGrbWarping, kGrbWarping, 2,
       {kAbsent, kAbsent, kAbsent, 0, kAbsent, kAbsent, 1}, 4},
      {"axial and St Venant", kGrbAxial | kGrbStVenant, kGrbAxial | kGrbStVenant, 2,
       {0, kAbsent, kAbsent, 1, kAbsent, kAbsent, kAbsent}, 4},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Grb_Init(r.flags, 10.0, nullptr), r.n) << r.name;
    EXPECT_EQ(Grb_Get_Flags(), r.stored_flags) << r.name;
    EXPECT_EQ(Grb_Dimension(), r.n) << r.name;
    EXPECT_EQ(Get_ClcBexa_Dimension(), r.n) << r.name;  // the solver problem has it too
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Grb_Component_Index()[c], r.index[c]) << r.name << " " << c;
    for (int c = 7; c < 11; ++c) EXPECT_EQ(Grb_Component_Index()[c], kAbsent) << r.name;
    EXPECT_EQ(Grb_Get_Layout()->extra, r.extra) << r.name;
    // The solver's map from dof to component must agree with the layout: with plane 1 alone, dof 0
    // is component 2 and dof 1 is component 4.
    for (int p = 0; p < r.n; ++p) EXPECT_EQ(Get_ClcBexa_Component_Of_Dof(p), Grb_Get_Layout()->position[p]);
    // Frees this row's problem before the next row defines another one.
    ClcBexa_FreeProblem();
  }
}

TEST(GrbInit, DofListsOfTheGroups) {
  // With all seven components carried, position and component number coincide, so the indices 4, 5
  // and 6 below can be read as components.
  Grb_Init(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping, 10.0, nullptr);
  const Grb_Layout* l = Grb_Get_Layout();
  // The end node repeats the start positions shifted by n = 7: 2 and 4 become 9 and 11.
  EXPECT_EQ(std::vector<int>(l->plane1, l->plane1 + 4), (std::vector<int>{2, 4, 9, 11}));
  EXPECT_EQ(std::vector<int>(l->plane2, l->plane2 + 4), (std::vector<int>{1, 5, 8, 12}));
  EXPECT_EQ(std::vector<int>(l->warping, l->warping + 4), (std::vector<int>{3, 6, 10, 13}));
  EXPECT_EQ(std::vector<int>(l->axial, l->axial + 2), (std::vector<int>{0, 7}));
  EXPECT_EQ(std::vector<int>(l->torsion, l->torsion + 2), (std::vector<int>{3, 10}));
  // Rotations about y and the warping value are negated slopes.
  EXPECT_EQ(l->order_of[4], 1);
  EXPECT_EQ(l->sign_of[4], -1.0);
  EXPECT_EQ(l->sign_of[5], 1.0);
  EXPECT_EQ(l->sign_of[6], -1.0);
  EXPECT_EQ(Grb_Reference_Length(), 10.0);
  ClcBexa_FreeProblem();
}

TEST(GrbInit, ResultOffsets) {
  ClcBexa_Set_Host_Axis_Values(21);
  Grb_Init(kGrbAxial | kGrbPlane1 | kGrbStVenant, 10.0, nullptr);  // u 0, w 1, twist 2, rot y 3
  struct Row {
    int component, quantity, offset;
  };
  // Here n = 4, so a state takes 8 values. A force adds 4 to the position (1 + 4 = 5) and a local
  // block adds 8 (8 + 3 = 11 for rotation y). Extra 0 follows at 8 + 21 = 29. Extra 1 is refused
  // for lack of warping, and extra 4 is outside 0 to 3.
  const Row rows[] = {
      {2, 0, 1},   {2, 1, 5},   {4, 2, 11},  {0, 3, 12},  // displacements, forces, local blocks
      {6, 0, -1},  {3, 0, 2},   {1, 0, -1},               // warping absent; v absent
      {0, 5, 29},  {1, 5, -1},  {4, 5, -1},               // extras after 2n + 21 host values
  };
  for (const Row& r : rows)
    EXPECT_EQ(Grb_Result_Offset(r.component, r.quantity), r.offset)
        << "component " << r.component << " quantity " << r.quantity;
  ClcBexa_FreeProblem();
}

TEST(GrbInit, OptionRecords) {
  Grb_Iteration_Options o{};
  ASSERT_EQ(Grb_Get_Iteration_Options(&o), 1);
  EXPECT_EQ(o.max_iterations, 50);
  EXPECT_EQ(o.tol_displacement[6], 1e-7);
  EXPECT_EQ(o.tol_displacement[7], 0.0);
  EXPECT_EQ(o.tol_force[0], 1e-4);
  o.max_iterations = 7;
  EXPECT_EQ(Grb_Set_Iteration_Options(&o), 1);
  // Reads through the reference the element routines use, which shows that the setter changed the
  // stored record and not just a copy.
  EXPECT_EQ(Grb_Iteration_Options_In_Force().max_iterations, 7);
  EXPECT_EQ(Grb_Set_Iteration_Options(nullptr), 0);
  EXPECT_EQ(Grb_Get_Iteration_Options(nullptr), 0);

  double f[kGrbSubdivisionFactors];
  ASSERT_EQ(Grb_Get_Subdivision_Factors(f), 1);
  EXPECT_EQ(std::vector<double>(f, f + 5), (std::vector<double>{1.0, 1.0, 1.0, 0.5, 1.0}));
  const double g[kGrbSubdivisionFactors] = {0.2, 2.0, 3.0, 4.0, 5.0};
  EXPECT_EQ(Grb_Set_Subdivision_Factors(g), 1);
  Grb_Get_Subdivision_Factors(f);
  EXPECT_EQ(f[0], 0.2);
  EXPECT_EQ(Grb_Set_Subdivision_Factors(nullptr), 0);
}

// Without a hooked host the further value is 0; a hooked one answers.
TEST(GrbInit, ExtraHookPassesOnOrGivesZero) {
  // Makes sure no function is hooked in, and drops the options an earlier test may have changed.
  Reset_All_State();
  double out = 7.0;
  EXPECT_EQ(Grb_Extra_Hook(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &out), 1);
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(Grb_Extra_Hook(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  static int seen = 0;
  // The hook is a plain function pointer, so the lambda cannot capture and reports through the
  // static variable. Adding the first and seventh arguments, 1 + 6 = 7, shows that both ends of
  // the argument list arrive in place.
  grbinit_internal::Set_Extra_Function([](void* a1, void*, void*, void*, void*, void*, void* a7, double* o) {
    seen = *static_cast<int*>(a1) + *static_cast<int*>(a7);
    *o = 2.5;
    return 3;
  });
  int one = 1, six = 6;
  // A 3 instead of the default 1 proves that the host's own return value comes through.
  EXPECT_EQ(Grb_Extra_Hook(&one, nullptr, nullptr, nullptr, nullptr, nullptr, &six, &out), 3);
  EXPECT_EQ(out, 2.5);
  EXPECT_EQ(seen, 7);
  Reset_All_State();
  EXPECT_EQ(Grb_Extra_Hook(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &out), 1);
  EXPECT_EQ(out, 0.0) << "a reset unhooks the host";
}

}  // namespace
