// Complete beam calculations through the hand-over, checked against the
// closed forms of beam theory. Test section unless stated: E = 3.0e7 kN/m²,
// square 0.30 m: A = 0.09 m², I = 6.75e-4 m⁴, EI = 20250 kNm², EA = 2.7e6 kN.
// Sign conventions of the engine: w along +z, rotation about y = -w',
// My = -EI w'' (a tip load in +z gives a negative moment at a clamped base),
// N positive in tension; support results are the reactions on the beam.
#include "bexacalc/beamhand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <vector>

#include "bexacalc/clcbexax.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_test_model.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/nw_testing.h"

namespace beamhand_test {

using grb_test::Axis_At;
using grb_test::Components;
using grb_test::Model;

constexpr double kEI = 20250.0;
constexpr double kEA = 2.7e6;
constexpr int kU = 0, kW = 2, kPhiY = 4;
constexpr double kRigid = -1.0;

void Expect_Rel(double actual, double expected, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << what;
}

// ----------------------------------------------------------------------------
// The hand-over

// The spring items of the axis in order: (interval start, type, record).
struct Spring_Entry {
  double xa;
  int type;
  Grb_Spring* spring;
};
std::vector<Spring_Entry> Spring_Entries() {
  std::vector<Spring_Entry> out;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
    for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next)
      out.push_back({iv->data.xa, s->type, static_cast<Grb_Spring*>(s->spring)});
  return out;
}

TEST(GrbHandOver, SingleLoadFillsTheCarriedPositions) {
  // Bending in plane 1 only (n = 2): of eleven components only w (2) and the
  // rotation about y (4) reach the record.
  Model model(kGrbPlane1, 4.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  double values[11];
  for (int c = 0; c < 11; ++c) values[c] = c + 1.0;
  const double offset[3] = {0.1, 0.2, 0.3};
  ASSERT_EQ(Grb_Define_Einzellast(&lc, 2.0, 1, values, offset), 1);
  ClcBexa_Interval* iv = ClcBexa_NearestInterval(2.0);
  ASSERT_NE(iv->loads, nullptr);
  const auto* load = static_cast<const Grb_Load*>(iv->loads->load);
  EXPECT_EQ(load->kind, kGrbLoadSingle);
  EXPECT_EQ(load->start[0], 3.0);
  EXPECT_EQ(load->start[1], 5.0);
  EXPECT_EQ(load->end[1], 5.0);
  EXPECT_EQ(load->end_offset[2], 0.3);
  EXPECT_EQ(load->references, 1);
}

TEST(GrbHandOver, ShortDistributedLoadsBuildNothing) {
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  const double eps = Get_ClcBexa_Grid_Step();
  const auto q = Components(kW, 5.0);
  EXPECT_EQ(Grb_Define_Trapezlast(&lc, 1.0, 1.0 + 2 * eps, q.data(), nullptr, q.data(), nullptr), 0);
  EXPECT_EQ(Grb_Define_Eigengewicht(&lc, 1.0, 1.0 + 2 * eps, q.data()), 0);
  EXPECT_EQ(Grb_Define_Temperatur(&lc, 1.0, 1.0 + 3 * eps, q.data(), q.data()), 0);
  EXPECT_EQ(Grb_Define_Streckenlast(&lc, 1.0, 1.0 - 2 * eps, q.data(), nullptr, q.data(), nullptr), 0);
  int count = -1;
  void* const* loadcases = nullptr;
  Get_ClcBexa_Loadcases(&count, &loadcases);
  EXPECT_EQ(count, 0);  // the solver was not called
  EXPECT_EQ(ClcBexa_First_Interval()->loads, nullptr);
  EXPECT_EQ(ClcBexa_First_Interval()->next->next, nullptr);  // no axis point inserted
}

TEST(GrbHandOver, RefusedRecordsAreFreed) {
  // A load off the axis is refused by the solver; the record goes at once
  // (the leak checker of the test build watches).
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  const auto p = Components(kW, 5.0);
  EXPECT_EQ(Grb_Define_Einzellast(&lc, 9.0, 1, p.data(), nullptr), 0);
  EXPECT_EQ(Grb_Define_Trapezlast(&lc, 3.0, 9.0, p.data(), nullptr, p.data(), nullptr), 0);
  EXPECT_EQ(Get_ClcBexa_Refused_Definitions(), 2);
}

TEST(GrbHandOver, PointAndCouplingSpringTypes) {
  struct Row {
    const char* name;
    bool coupling;
    double position;
    int side;
    double xa;  // start of the interval that gets the entry
    int type;
    int kind;
  };
  const Row rows[] = {
      {"point spring at the end", false, 1.0, 0, 2.0, 3, kGrbSpringAtEnd},
      {"point spring at the start", false, 0.0, 0, 0.0, 2, kGrbSpringInside},
      {"point spring inside", false, 0.25, 0, 1.0, 2, kGrbSpringInside},
      {"coupling inside, side 1", true, 0.25, 1, 1.0, 4, kGrbSpringInside},
      {"coupling inside, side 0", true, 0.25, 0, 0.0, 5, kGrbSpringInside},
      {"coupling at the start, side 0", true, 0.0, 0, 0.0, 4, kGrbSpringInside},
      {"coupling at the end, side 1", true, 1.0, 1, 2.0, 5, kGrbSpringAtEnd},
  };
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1, 4.0);
    BeamMember* m = model.Member();
    Bond_Point_Group g{};
    g.value = 100.0;
    g.position = r.position;
    if (r.coupling)
      Add_BeamBond_Kopplungsfeder(m, 3, r.side, &g, nullptr);
    else
      Add_BeamBond_Punktfeder(m, 3, &g, nullptr);
    Grb_Define_Section(0.0, 4.0, m);
    ClcBexa_AddPoint(2.0);
    ASSERT_EQ(Grb_Define_Section_Springs(0.0, 4.0, m), 1) << r.name;
    const auto entries = Spring_Entries();
    ASSERT_EQ(entries.size(), 1u) << r.name;
    EXPECT_EQ(entries[0].xa, r.xa) << r.name;
    EXPECT_EQ(entries[0].type, r.type) << r.name;
    EXPECT_EQ(entries[0].spring->kind, r.kind) << r.name;
  }
}

TEST(GrbHandOver, Beddings) {
  struct Row {
    const char* name;
    double start, end;  // distance of the start from the section start, of the end from its end
    int entries;
    double xa;
  };
  const Row rows[] = {
      {"whole section", 0.0, 0.0, 2, 0.0},
      {"second half", 0.5, 0.0, 1, 2.0},
      {"nothing left", 0.5, 0.5, 0, 0.0},
      {"stored end first", 0.75, 0.5, 1, 2.0},
  };
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1, 4.0);
    BeamMember* m = model.Member();
    Bond_Point_Group a{}, b{};
    a.value = b.value = 1000.0;
    a.position = r.start;
    b.position = r.end;
    Add_BeamBond_Bettung(m, 3, &a, &b, nullptr);
    Grb_Define_Section(0.0, 4.0, m);
    ClcBexa_AddPoint(2.0);
    Grb_Define_Section_Springs(0.0, 4.0, m);
    const auto entries = Spring_Entries();
    ASSERT_EQ(static_cast<int>(entries.size()), r.entries) << r.name;
    if (r.entries) {
      EXPECT_EQ(entries[0].xa, r.xa) << r.name;
      EXPECT_EQ(entries[0].type, 1) << r.name;
      EXPECT_EQ(entries[0].spring->kind, kGrbSpringDistributed) << r.name;
      EXPECT_EQ(entries[0].spring->references, r.entries) << r.name;
    }
  }
}

// ----------------------------------------------------------------------------
// Linear theory

TEST(BeamTheory, CantileverTipLoad) {
  // Cantilever L = 4 m, P = 10 kN at the tip (Gere, Mechanics of Materials,
  // table of deflections): w = P L³ / (3 EI) = 10.535 mm, rotation
  // P L² / (2 EI) = 3.9506e-3 rad, base moment P L = 40 kNm. Relative 1e-6.
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  const auto p = Components(kW, 10.0);
  ASSERT_EQ(Grb_Define_Einzellast(&lc, 4.0, 1, p.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);

  Expect_Rel(Axis_At(0, 4.0, kW, false), 10.0 * 64.0 / (3.0 * kEI), 1e-6, "tip deflection");
  Expect_Rel(Axis_At(0, 4.0, kPhiY, false), -10.0 * 16.0 / (2.0 * kEI), 1e-6, "tip rotation");
  Expect_Rel(Axis_At(0, 0.0, kPhiY, true), -40.0, 1e-6, "base moment");
  Expect_Rel(Axis_At(0, 2.0, kPhiY, true), -20.0, 1e-6, "moment at mid length");
  Expect_Rel(Axis_At(0, 2.0, kW, true), 10.0, 1e-6, "shear force");
  // The reactions hold the load: -P and -(r x P)_y = -(-4 m x 10 kN) = +40.
  Expect_Rel(grb_test::Support_At(0, 0.0, kW, true), -10.0, 1e-6, "support force");
  Expect_Rel(grb_test::Support_At(0, 0.0, kPhiY, true), 40.0, 1e-6, "support moment");
}

TEST(BeamTheory, SimplySupportedUniformLoad) {
  // Simply supported L = 6 m, q = 5 kN/m: mid deflection 5 q L⁴ / (384 EI)
  // = 4.1667 mm, mid moment q L² / 8 = 22.5 kNm, reactions q L / 2 = 15 kN
  // (Gere, table of deflections). Relative 1e-6: the cubic element is exact
  // at its nodes and the piece boundaries fall on mid span.
  Model model(kGrbAxial | kGrbPlane1, 6.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 6.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}});
  model.Support_At(6.0, {{kW, kRigid}});
  const auto q = Components(kW, 5.0);
  ASSERT_EQ(Grb_Define_Trapezlast(&lc, 0.0, 6.0, q.data(), nullptr, q.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);

  Expect_Rel(Axis_At(0, 3.0, kW, false), 5.0 * 5.0 * 1296.0 / (384.0 * kEI), 1e-6, "mid deflection");
  Expect_Rel(Axis_At(0, 3.0, kPhiY, true), 22.5, 1e-6, "mid moment");
  // The moment is the parabola q x (L - x) / 2 between the nodes as well.
  Expect_Rel(Axis_At(0, 1.5, kPhiY, true), 5.0 * 1.5 * 4.5 / 2.0, 1e-6, "moment at 1.5 m");
  Expect_Rel(grb_test::Support_At(0, 0.0, kW, true), -15.0, 1e-6, "reaction A");
  Expect_Rel(grb_test::Support_At(0, 6.0, kW, true), -15.0, 1e-6, "reaction B");
}

TEST(BeamTheory, ProppedCantileverUniformLoad) {
  // Fixed at x = 0, propped at x = 6 m, q = 5 kN/m: fixed-end moment
  // q L² / 8 = 22.5 kNm (hogging), prop reaction 3 q L / 8 = 11.25 kN.
  Model model(kGrbAxial | kGrbPlane1, 6.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 6.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  model.Support_At(6.0, {{kW, kRigid}});
  const auto q = Components(kW, 5.0);
  ASSERT_EQ(Grb_Define_Trapezlast(&lc, 0.0, 6.0, q.data(), nullptr, q.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);

  Expect_Rel(Axis_At(0, 0.0, kPhiY, true), -22.5, 1e-6, "fixed-end moment");
  Expect_Rel(grb_test::Support_At(0, 6.0, kW, true), -11.25, 1e-6, "prop reaction");
  Expect_Rel(grb_test::Support_At(0, 0.0, kW, true), -18.75, 1e-6, "fixed-end reaction 5 q L / 8");
}

TEST(BeamTheory, AxialBar) {
  // Bar L = 10 m, fixed at x = 0, 100 kN tension at x = 10:
  // u = N L / (E A) = 0.37037 mm, N = 100 kN throughout.
  Model model(kGrbAxial | kGrbPlane1, 10.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 10.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  const auto n = Components(kU, 100.0);
  ASSERT_EQ(Grb_Define_Einzellast(&lc, 10.0, 1, n.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(0, 1.0), 1);

  Expect_Rel(Axis_At(0, 10.0, kU, false), 100.0 * 10.0 / kEA, 1e-6, "end displacement");
  Expect_Rel(Axis_At(0, 5.0, kU, false), 100.0 * 5.0 / kEA, 1e-6, "displacement at 5 m");
  Expect_Rel(Axis_At(0, 3.0, kU, true), 100.0, 1e-6, "normal force");
  Expect_Rel(grb_test::Support_At(0, 0.0, kU, true), -100.0, 1e-6, "reaction");
}

TEST(BeamTheory, RestrainedTemperature) {
  // Fixed at both ends, L = 6 m, alpha T = 1e-5. A difference of 20 K over
  // the depth 0.30 m (value 4 = dT / h = 66.67 K/m) gives the constant moment
  // EI alpha dT / h = 13.5 kNm and no displacement; a uniform 10 K gives the
  // normal force -E A alpha T = -270 kN (compression).
  struct Row {
    const char* name;
    int component;
    double value;
    int result;
    double expected;
  };
  const Row rows[] = {
      {"gradient", kPhiY, 20.0 / 0.3, kPhiY, -13.5},
      {"uniform", kU, 10.0, kU, -270.0},
  };
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1, 6.0);
    Lastfall lc;
    Grb_Define_Section(0.0, 6.0, model.Member());
    model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
    model.Support_At(6.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
    const auto t = Components(r.component, r.value);
    ASSERT_EQ(Grb_Define_Temperatur(&lc, 0.0, 6.0, t.data(), t.data()), 1) << r.name;
    ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1) << r.name;
    for (double x : {0.0, 1.5, 3.0, 6.0}) {
      EXPECT_NEAR(Axis_At(0, x, r.result, true), r.expected, 1e-6 * std::fabs(r.expected))
          << r.name << " at x = " << x;
      EXPECT_NEAR(Axis_At(0, x, kW, false), 0.0, 1e-12) << r.name << " at x = " << x;
    }
  }
}

TEST(BeamTheory, FreeBeamOnElasticFoundation) {
  // Free beam L = 20 m on bedding k = 10000 kN/m², P = 100 kN at x = 0.
  // lambda = (k / (4 EI))^(1/4) = 0.59276 1/m, lambda L = 11.9: the beam acts
  // as semi-infinite (Hetényi, Beams on Elastic Foundation, 1946):
  // w(0) = 2 P lambda / k = 11.855 mm, rotation 2 P lambda² / k = 7.027e-3,
  // |M|max = P / lambda e^(-pi/4) sin(pi/4) = 54.39 kNm at pi / (4 lambda)
  // = 1.325 m. Tolerance 0.5 %.
  Model model(kGrbPlane1, 20.0);
  Lastfall lc;
  BeamMember* m = model.Member();
  Bond_Point_Group g{};
  g.value = 10000.0;
  ASSERT_EQ(Add_BeamBond_Bettung(m, 3, &g, &g, nullptr), 1);
  Grb_Define_Section(0.0, 20.0, m);
  ASSERT_EQ(Grb_Define_Section_Springs(0.0, 20.0, m), 1);
  const auto p = Components(kW, 100.0);
  ASSERT_EQ(Grb_Define_Einzellast(&lc, 0.0, 1, p.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(0, 0.025), 1);
  ClcBexa_Status status{};
  Get_ClcBexa_Options(&status);
  EXPECT_EQ(status.flags, 0);

  const double lambda = std::pow(10000.0 / (4.0 * kEI), 0.25);
  Expect_Rel(Axis_At(0, 0.0, kW, false), 2.0 * 100.0 * lambda / 10000.0, 0.005, "end deflection");
  Expect_Rel(std::fabs(Axis_At(0, 0.0, kPhiY, false)), 2.0 * 100.0 * lambda * lambda / 10000.0,
             0.005, "end rotation");
  double* xs = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
  double largest = 0.0, at = -1.0;
  for (int k = 0; k < count; ++k) {
    const double moment = std::fabs(grb_test::Axis_Value(0, k, kPhiY, true));
    if (moment > largest) {
      largest = moment;
      at = xs[k];
    }
  }
  Expect_Rel(largest, 100.0 / lambda * std::exp(-M_PI / 4) * std::sin(M_PI / 4), 0.005,
             "largest moment");
  EXPECT_NEAR(at, M_PI / (4.0 * lambda), 0.005 * 20.0);
}

TEST(BeamTheory, SettlementOfAProp) {
  // Propped cantilever L = 6 m whose prop settles by 10 mm: prop force
  // 3 EI d / L³ = 2.8125 kN and fixed-end moment 3 EI d / L² = 16.875 kNm
  // (Gere, table of fixed-end actions).
  Model model(kGrbAxial | kGrbPlane1, 6.0);
  Lastfall lc;
  Grb_Define_Section(0.0, 6.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  model.Support_At(6.0, {{kW, kRigid}});
  const auto d = Components(kW, 10.0);  // mm
  ASSERT_EQ(Grb_Define_Stuev(&lc, 6.0, d.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);
  Expect_Rel(grb_test::Support_At(0, 6.0, kW, true), 3.0 * kEI * 0.01 / 216.0, 1e-6, "prop force");
  Expect_Rel(grb_test::Support_At(0, 6.0, kW, false), 0.01, 1e-9, "settlement at the prop");
  Expect_Rel(Axis_At(0, 6.0, kW, false), 0.01, 1e-9, "deflection at the prop");
  Expect_Rel(std::fabs(Axis_At(0, 0.0, kPhiY, true)), 3.0 * kEI * 0.01 / 36.0, 1e-6,
             "fixed-end moment");
}

TEST(BeamTheory, PointSprings) {
  // A spring k under the load point: w = P / (k + k_beam) with the beam's
  // own stiffness 3 EI / L³ at a cantilever tip (L = 4 m) and 48 EI / L³ at
  // mid span of a simply supported beam (L = 4 m).
  struct Row {
    const char* name;
    double position;  // of the spring in the section
    bool cantilever;
    double beam_stiffness;
  };
  const Row rows[] = {
      {"at the tip, end of the section", 1.0, true, 3.0 * kEI / 64.0},
      {"at mid span, inside the section", 0.5, false, 48.0 * kEI / 64.0},
  };
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1, 4.0);
    Lastfall lc;
    BeamMember* m = model.Member();
    Bond_Point_Group g{};
    g.value = 1000.0;
    g.position = r.position;
    ASSERT_EQ(Add_BeamBond_Punktfeder(m, 3, &g, nullptr), 1);
    Grb_Define_Section(0.0, 4.0, m);
    if (r.cantilever) {
      model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
    } else {
      model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}});
      model.Support_At(4.0, {{kW, kRigid}});
    }
    ASSERT_EQ(Grb_Define_Section_Springs(0.0, 4.0, m), 1) << r.name;
    const double x = 4.0 * r.position;
    const auto p = Components(kW, 10.0);
    Grb_Define_Einzellast(&lc, x, 1, p.data(), nullptr);
    ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);
    const double w = 10.0 / (1000.0 + r.beam_stiffness);
    Expect_Rel(Axis_At(0, x, kW, false), w, 1e-6, r.name);
    // The spring's point is a support point; its force is the spring's
    // reaction on the beam, -k w.
    Expect_Rel(grb_test::Support_At(0, x, kW, true), -1000.0 * w, 1e-6, r.name);
  }
}

TEST(BeamTheory, CombinationOfPlaneBendingLoads) {
  // Plane bending alone (n = 2), simply supported L = 6 m, short pieces,
  // solved by first-order theory as the collective 1.35 x (q = 5 kN/m) +
  // 1.5 x (P = 10 kN at a = 4.5 m, b = 1.5 m). A point spring sits on the
  // held end x = 6, so the last piece takes its springs apart from its
  // stiffness and adds nothing. Gere, table of deflections, at x = a:
  // w = 1.35 * q a (L³ - 2 L a² + a³) / (24 EI) + 1.5 * P a² b² / (3 L EI)
  // = 1.35 * 2.96875 mm + 1.5 * 1.25 mm; M = 1.35 * q a b / 2 + 1.5 * P a b /
  // L = 22.78125 + 16.875 kNm; reactions 1.35 * 15 + 1.5 * P b / L = 24 kN
  // and 20.25 + 1.5 * P a / L = 31.5 kN.
  double saved[kGrbSubdivisionFactors];
  Grb_Get_Subdivision_Factors(saved);
  const double factors[kGrbSubdivisionFactors] = {0.5, 1.0, 1.0, 0.5, 1.0};
  Grb_Set_Subdivision_Factors(factors);
  {
    Model model(kGrbPlane1, 6.0);
    Lastfall distributed, point;
    BeamMember* m = model.Member();
    Bond_Point_Group g{};
    g.value = 1000.0;
    g.position = 1.0;
    ASSERT_EQ(Add_BeamBond_Punktfeder(m, 3, &g, nullptr), 1);
    Grb_Define_Section(0.0, 6.0, m);
    model.Support_At(0.0, {{kW, kRigid}});
    model.Support_At(6.0, {{kW, kRigid}});
    ASSERT_EQ(Grb_Define_Section_Springs(0.0, 6.0, m), 1);
    const auto q = Components(kW, 5.0);
    ASSERT_EQ(Grb_Define_Trapezlast(&distributed, 0.0, 6.0, q.data(), nullptr, q.data(), nullptr), 1);
    const auto p = Components(kW, 10.0);
    Grb_Define_Einzellast(&point, 4.5, 1, p.data(), nullptr);
    ASSERT_EQ(Check_System_and_Loadcases(0), 1);
    ASSERT_EQ(Get_ClcBexa_Dimension(), 2);
    ASSERT_EQ(ClcBexa_Prepare_Combinations(0.5), 1);
    ClcBexa_Set_Default_Iteration_Parameter(0);
    nw_testing::Collective combination(
        {{kLastkollektiv_Lastfall, &distributed, 1.35, 1.0}, {kLastkollektiv_Lastfall, &point, 1.5, 1.0}});
    // The second solve takes the kept element matrices.
    for (int solve = 0; solve < 2; ++solve) {
      ASSERT_EQ(Solve_ClcBexa_Loadcase(combination.lk), 1);
      Expect_Rel(Axis_At(0, 4.5, kW, false),
                 1.35 * 5.0 * 4.5 * 64.125 / (24.0 * kEI) + 1.5 * 10.0 * 20.25 * 2.25 / (18.0 * kEI), 1e-6,
                 "deflection under the point load");
      Expect_Rel(Axis_At(0, 4.5, kPhiY, true), 22.78125 + 16.875, 1e-6, "moment under the point load");
      Expect_Rel(grb_test::Support_At(0, 0.0, kW, true), -24.0, 1e-6, "reaction A");
      Expect_Rel(Axis_At(0, 6.0, kW, true), -31.5, 1e-6, "shear force at B");
    }
  }
  ClcBexa_Set_Default_Iteration_Parameter(3);  // the solver's own default
  Grb_Set_Subdivision_Factors(saved);
}

TEST(BeamTheory, RotationalCouplingSpring) {
  // Cantilever of two 4 m sections joined at x = 4 by a rotational spring
  // kr = 5000 kNm (rigid couplings for u and w), P = 10 kN at x = 8:
  // w = P L³ / (3 EI) + P a² / kr with a = 4 m = 84.280 + 32.000 mm.
  struct Row {
    const char* name;
    int section;      // 0: at the end of the first section, 1: start of the second
    double position;
  };
  const Row rows[] = {{"end of the first section", 0, 1.0}, {"start of the second", 1, 0.0}};
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1, 8.0);
    Lastfall lc;
    BeamMember* m[2] = {model.Member(), model.Member()};
    Bond_Point_Group g{};
    g.position = r.position;
    for (const auto& [type, value] : {std::pair{1, -1.0}, {3, -1.0}, {5, 5000.0}}) {
      g.value = value;
      ASSERT_EQ(Add_BeamBond_Kopplungsfeder(m[r.section], type, 1, &g, nullptr), 1);
    }
    Grb_Define_Section(0.0, 4.0, m[0]);
    Grb_Define_Section(4.0, 8.0, m[1]);
    model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
    ASSERT_EQ(Grb_Define_Section_Springs(4.0 * r.section, 4.0 * r.section + 4.0, m[r.section]), 3);
    const auto p = Components(kW, 10.0);
    Grb_Define_Einzellast(&lc, 8.0, 1, p.data(), nullptr);
    ASSERT_EQ(Check_System_and_Solve(0, 0.5), 1);
    ClcBexa_Status status{};
    Get_ClcBexa_Options(&status);
    EXPECT_EQ(status.flags, 0) << r.name;
    Expect_Rel(Axis_At(0, 8.0, kW, false), 10.0 * 512.0 / (3.0 * kEI) + 10.0 * 16.0 / 5000.0, 1e-6,
               r.name);
  }
}

// ----------------------------------------------------------------------------
// Second-order theory

struct Protocol_Log {
  std::vector<int> codes;
};
Protocol_Log g_log;

int Log_Protocol(int, int code, va_list*) {
  g_log.codes.push_back(code);
  return 1;
}

// Solves the cantilever (L = 4 m, fixed at x = 0) with an axial load and a
// lateral load at its tip as one combination by second-order theory.
ClcBexa_Status Solve_Column(Model& model, double compression, double lateral) {
  static Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  std::vector<double> p(11, 0.0);
  p[kU] = -compression;
  p[kW] = lateral;
  Grb_Define_Einzellast(&lc, 4.0, 1, p.data(), nullptr);
  ClcBexa_Set_Default_Iteration_Parameter(1);
  Check_System_and_Loadcases(0);
  ClcBexa_Prepare_Combinations(0.5);
  nw_testing::Collective combination({{kLastkollektiv_Lastfall, &lc, 1.0, 1.0}});
  g_log.codes.clear();
  ClcBexa_Set_Protocol_Callback(Log_Protocol);
  Solve_ClcBexa_Loadcase(combination.lk);
  ClcBexa_Set_Protocol_Callback(nullptr);
  ClcBexa_Status status{};
  Get_ClcBexa_Options(&status);
  return status;
}

TEST(BeamTheory, SecondOrderCantilever) {
  // Cantilever L = 4 m with the compression P = 1500 kN and H = 10 kN at the
  // tip (Timoshenko & Gere, Theory of Elastic Stability, 1.11): with
  // k = sqrt(P / EI), w = H / P (tan(kL) / k - L) = 20.14 mm and the base
  // moment H L + P w = 70.21 kNm. Tolerance 0.5 %.
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  ClcBexa_Set_Host_Axis_Values(9);  // keep the local and spring blocks of a point too
  const ClcBexa_Status status = Solve_Column(model, 1500.0, 10.0);
  EXPECT_EQ(status.flags, 0);
  EXPECT_LT(status.iterations, 50);
  const double k = std::sqrt(1500.0 / kEI);
  const double w = 10.0 / 1500.0 * (std::tan(4.0 * k) / k - 4.0);
  const double tip = Axis_At(0, 4.0, kW, false);
  Expect_Rel(tip, w, 0.005, "tip deflection");
  Expect_Rel(std::fabs(Axis_At(0, 0.0, kPhiY, true)), 40.0 + 1500.0 * w, 0.005, "base moment");
  Expect_Rel(Axis_At(0, 2.0, kU, true), -1500.0, 1e-6, "normal force");
  // At the free tip the axis forces keep the load directions (H, P), while
  // the forces in the deformed position are the tip loads turned by the
  // tip rotation theta = w'(L) = H / P (1 / cos kL - 1): the shear normal to
  // the deformed axis H + P theta = H / cos kL = 21.57 kN, the normal force
  // P - H theta = 1499.92 kN (equilibrium of the deformed tip, no
  // interpolation error).
  const double theta = 10.0 / 1500.0 * (1.0 / std::cos(4.0 * k) - 1.0);
  const int at_tip = grb_test::Point_At(4.0);
  ASSERT_GE(at_tip, 0);
  auto local_force = [&](int c) {
    double* xs = nullptr;
    double* values = nullptr;
    int count = 0, rhs = 0, per = 0;
    Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
    return values[static_cast<long>(at_tip) * per + Grb_Result_Offset(c, 3)];
  };
  Expect_Rel(std::fabs(Axis_At(0, 4.0, kW, true)), 10.0, 1e-6, "tip shear, load direction");
  Expect_Rel(std::fabs(Axis_At(0, 4.0, kU, true)), 1500.0, 1e-6, "tip normal force, load direction");
  Expect_Rel(std::fabs(local_force(kW)), 10.0 / std::cos(4.0 * k), 0.005, "tip shear, deformed position");
  Expect_Rel(std::fabs(local_force(kU)), 1500.0 - 10.0 * theta, 1e-5, "tip normal force, deformed position");
  // Every pass reports its convergence check as message 8.
  int checks = 0;
  for (int code : g_log.codes) checks += code == 8;
  EXPECT_GT(checks, 0);
  // A second solve of the same collective starts again from the linear pass.
  nw_testing::Collective again({{kLastkollektiv_Lastfall, Get_ClcBexa_Loadcase(0), 1.0, 1.0}});
  Solve_ClcBexa_Loadcase(again.lk);
  ClcBexa_Status repeated{};
  Get_ClcBexa_Options(&repeated);
  EXPECT_EQ(repeated.iterations, status.iterations);
  EXPECT_EQ(Axis_At(0, 4.0, kW, false), tip);
}

// A load standing on a rigid post of height a above the tip of a column is
// the load at the tip with the axial offset a. By second-order theory the
// post turns with the tip, so the compression P on it adds the moment
// P a theta (its point moves aside by a theta) and softens the column. The
// column with the offset load must deflect as the same column carrying the
// post as a member of its own, 1 m square (EI 123 times the column's).
double Tip_Under_A_Post(bool post_as_member, double a) {
  Model model(kGrbAxial | kGrbPlane1, post_as_member ? 4.0 + a : 4.0);
  static Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member());
  if (post_as_member) Grb_Define_Section(4.0, 4.0 + a, model.Member(100.0, 100.0));
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  std::vector<double> p(11, 0.0);
  p[kU] = -1500.0;
  p[kW] = 10.0;
  const double offset[3] = {a, 0.0, 0.0};
  if (post_as_member)
    Grb_Define_Einzellast(&lc, 4.0 + a, 1, p.data(), nullptr);
  else
    Grb_Define_Einzellast(&lc, 4.0, 1, p.data(), offset);
  ClcBexa_Set_Default_Iteration_Parameter(1);
  Check_System_and_Loadcases(0);
  ClcBexa_Prepare_Combinations(0.5);
  nw_testing::Collective combination({{kLastkollektiv_Lastfall, &lc, 1.0, 1.0}});
  Solve_ClcBexa_Loadcase(combination.lk);
  ClcBexa_Set_Default_Iteration_Parameter(3);
  ClcBexa_Status status{};
  Get_ClcBexa_Options(&status);
  EXPECT_EQ(status.flags, 0) << (post_as_member ? "post as member" : "offset load");
  return Axis_At(0, 4.0, kW, false);
}

TEST(BeamTheory, SecondOrderLoadOnARigidPost) {
  const double a = 0.5;
  const double plain = Tip_Under_A_Post(false, 0.0);
  const double as_member = Tip_Under_A_Post(true, a);
  const double with_offset = Tip_Under_A_Post(false, a);
  // The post's P a theta takes the tip well beyond the plain column's
  // 20.14 mm; a companion of the wrong sense holds it below (19.66 mm).
  EXPECT_GT(std::fabs(as_member), 1.1 * std::fabs(plain));
  Expect_Rel(with_offset, as_member, 0.005, "tip deflection, load on the post");
}

TEST(BeamTheory, SecondOrderAboveBucklingLoad) {
  // Above the Euler load of the cantilever, pi² EI / (4 L²) = 3122.8 kN, the
  // second-order stiffness is no longer positive: negative pivot, status
  // flag 2 and protocol message 5.
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  const ClcBexa_Status status = Solve_Column(model, 3200.0, 10.0);
  EXPECT_TRUE(status.flags & 2);
  EXPECT_NE(std::find(g_log.codes.begin(), g_log.codes.end(), 5), g_log.codes.end());
  // Below it the system stays stable.
  Model below(kGrbAxial | kGrbPlane1, 4.0);
  EXPECT_FALSE(Solve_Column(below, 3000.0, 10.0).flags & 2);
}

// ----------------------------------------------------------------------------
// Physically nonlinear mode

// A bilinear moment-curvature law for the calc slot: M = EI kappa up to
// My = 20 kNm, beyond it the tangent EI / 4 with the initial moment
// M0 = sign(kappa) (My - EI/4 kappa_y). The branch follows the curvature of
// the previous pass that the engine passes in.
struct Calc_Log {
  int calls = 0;
  int last_iteration = -1;
  double largest_position = -1.0;
};
Calc_Log g_calc;

int Bilinear_Calc(BeamMember* member, double x, const double*, int iteration, const double* strain,
                  const double*, int option, MemberStiffness* moduli, MemberProps* props,
                  double* resultants, double* forces) {
  ++g_calc.calls;
  g_calc.last_iteration = iteration;
  g_calc.largest_position = std::max(g_calc.largest_position, x);
  EXPECT_EQ(option, 0xffff);
  const double ky = 20.0 / kEI;
  const double kappa = strain[2];
  test_member_ops::Properties(member, x, nullptr, props);
  *moduli = MemberStiffness{0, 0, 3.0e7, 1.25e7, 1e-5, 1.0};
  if (std::fabs(kappa) > ky) {
    moduli->e_modulus = 3.0e7 / 4.0;
    resultants[4] = std::copysign(20.0 - kEI / 4.0 * ky, kappa);
  }
  (void)forces;
  return 1;
}

MemberOps Bilinear_Ops() {
  MemberOps ops = test_member_ops::kTable;
  ops.calc = Bilinear_Calc;
  return ops;
}

// The cantilever of CantileverTipLoad as one combination in the given
// iteration mode; the tip deflection.
double Nonlinear_Tip(const MemberOps* ops, int mode, ClcBexa_Status* status) {
  Model model(kGrbAxial | kGrbPlane1, 4.0);
  static Lastfall lc;
  Grb_Define_Section(0.0, 4.0, model.Member(30.0, 30.0, ops));
  model.Support_At(0.0, {{kU, kRigid}, {kW, kRigid}, {kPhiY, kRigid}});
  const auto p = Components(kW, 10.0);
  Grb_Define_Einzellast(&lc, 4.0, 1, p.data(), nullptr);
  ClcBexa_Set_Default_Iteration_Parameter(mode);
  Check_System_and_Loadcases(0);
  ClcBexa_Prepare_Combinations(0.5);
  nw_testing::Collective combination({{kLastkollektiv_Lastfall, &lc, 1.0, 1.0}});
  Solve_ClcBexa_Loadcase(combination.lk);
  Get_ClcBexa_Options(status);
  // The base moment is that of statics whatever the section does.
  EXPECT_NEAR(Axis_At(0, 0.0, kPhiY, true), -40.0, 1e-6) << "mode " << mode;
  return Axis_At(0, 4.0, kW, false);
}

TEST(BeamTheory, NonlinearBilinearSection) {
  // With the moment M(s) = 10 s (s from the tip), the curvature of the law
  // gives w = integral of kappa(s) s ds = (26.667 + 386.667) / EI
  // = 20.412 mm; the pieces meet at the yield point x = 2 m, so the cubic
  // element is exact at its nodes (1e-6).
  const MemberOps ops = Bilinear_Ops();
  ClcBexa_Status status{};
  const double w = Nonlinear_Tip(&ops, 2, &status);
  EXPECT_NEAR(w, 413.3333333 / kEI, 1e-6 * w);
  EXPECT_EQ(status.flags, 0);
  EXPECT_GE(status.iterations, 1);
  EXPECT_GT(g_calc.calls, 0);
  EXPECT_GE(g_calc.last_iteration, 1);
  EXPECT_NEAR(g_calc.largest_position, 1.0, 0.05);  // member positions 0..1
  // Together with second-order theory (mode 3) and no axial force: the same.
  EXPECT_NEAR(Nonlinear_Tip(&ops, 3, &status), w, 1e-6 * w);
}

TEST(BeamTheory, NonlinearWithoutCalcSlotIsLinear) {
  // A member without calc slot keeps its elastic section: P L³ / (3 EI).
  ClcBexa_Status status{};
  const double w = Nonlinear_Tip(&test_member_ops::kTable, 2, &status);
  EXPECT_NEAR(w, 10.0 * 64.0 / (3.0 * kEI), 1e-9);
  EXPECT_EQ(status.flags, 0);
}

}  // namespace
