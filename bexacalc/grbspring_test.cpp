#include "bexacalc/grbspring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bexacalc/grbiter.h"
#include "itools/ombu.h"
#include "bexacalc/testing/grb_test_model.h"

namespace grbspring_test {

using grb_test::Model;

constexpr int kU = 0, kV = 1, kW = 2, kPhiY = 4;

int Pos(int c) { return Grb_Component_Index()[c]; }

ClcBexa_Spring_Item* First_Spring() {
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
    if (iv->springs) return iv->springs;
  return nullptr;
}

double At(const double* m, int a, int b) { return m[Pos(a) * Grb_Dimension() + Pos(b)]; }

class GrbSpring : public ::testing::Test {
 protected:
  // One 2 m section with the flags, and its member.
  BeamMember* Section(int flags) {
    model_ = std::make_unique<Model>(flags, 2.0);
    member_ = model_->Member();
    Grb_Define_Section(0.0, 2.0, member_);
    return member_;
  }
  void Point(int type, double value, double z_cm = 0.0, double angle = 0.0) {
    Bond_Point_Group g{};
    g.value = value;
    g.position = 0.5;
    g.z = z_cm;
    g.angle = angle;
    Add_BeamBond_Punktfeder(member_, type, &g, nullptr);
  }
  void Bedding(int type, double value, double z_cm = 0.0, double angle = 0.0) {
    Bond_Point_Group g{};
    g.value = value;
    g.z = z_cm;
    g.angle = angle;
    Add_BeamBond_Bettung(member_, type, &g, &g, nullptr);
  }
  std::unique_ptr<Model> model_;
  BeamMember* member_ = nullptr;
};

TEST_F(GrbSpring, PointSpringOnItsComponent) {
  Section(kGrbAxial | kGrbPlane1);
  Point(3, 500.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  ClcBexa_Spring_Item* item = First_Spring();
  ASSERT_NE(item, nullptr);
  Grb_Spring* w = Grb_Setup_Spring(item);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->state, 1);
  EXPECT_EQ(At(w->start_matrix, kW, kW), 500.0);
  EXPECT_EQ(At(w->start_matrix, kU, kU), 0.0);
  EXPECT_EQ(At(w->start_matrix, kW, kPhiY), 0.0);
  double k[9];
  ASSERT_EQ(Grb_Point_Spring_Stiffness(item, k), 1);
  EXPECT_EQ(At(k, kW, kW), 500.0);
  // Prepared once; slot 18 asks for it again.
  EXPECT_EQ(Grb_Reset_Spring(item), 1);
  EXPECT_EQ(w->state, 2);
  // The record and the work copy share the references.
  EXPECT_EQ(static_cast<Grb_Spring*>(item->spring)->references, 1);
  EXPECT_EQ(w->references, 1);
}

TEST_F(GrbSpring, AxialSpringAboveTheAxis) {
  // k = 1000 at z = 0.1 m: k, 0.1 k, 0.01 k on (u, u), (u, rot y), (rot y, rot y).
  Section(kGrbAxial | kGrbPlane1);
  Point(1, 1000.0, 10.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  Grb_Spring* w = Grb_Setup_Spring(First_Spring());
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(At(w->start_matrix, kU, kU), 1000.0, 1e-9);
  EXPECT_NEAR(At(w->start_matrix, kU, kPhiY), 100.0, 1e-9);
  EXPECT_NEAR(At(w->start_matrix, kPhiY, kU), 100.0, 1e-9);
  EXPECT_NEAR(At(w->start_matrix, kPhiY, kPhiY), 10.0, 1e-9);
}

TEST_F(GrbSpring, RigidSpring) {
  Section(kGrbAxial | kGrbPlane1);
  Point(3, -1.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  EXPECT_EQ(At(Grb_Setup_Spring(First_Spring())->start_matrix, kW, kW), 1e12);
}

TEST_F(GrbSpring, ConsistentBeddingMatrix) {
  // Bedding k = 1000 on an element of L = 2 m: the consistent matrix of the
  // cubic element (Przemieniecki, Theory of Matrix Structural Analysis):
  // 13 k L / 35 on w, k L³ / 105 on the rotation, 11 k L² / 210 between w
  // and the slope (the rotation about y is minus the slope).
  Section(kGrbPlane1);
  Bedding(3, 1000.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  ClcBexa_Spring_Item* item = First_Spring();
  ASSERT_EQ(item->type, 1);
  int first = 1;
  ASSERT_EQ(Grb_Prepare_Spring(item, &first), 1);
  EXPECT_EQ(first, 0);
  Grb_Element* e = Grb_Element_Of(item->interval);
  ASSERT_NE(e->springs, nullptr);
  EXPECT_EQ(e->springs->flags, 4);
  double k[16];
  ASSERT_EQ(Grb_Distributed_Spring_Stiffness(item, k), 1);
  EXPECT_NEAR(k[0], 13.0 * 1000.0 * 2.0 / 35.0, 1e-9);
  EXPECT_NEAR(k[1 * 4 + 1], 1000.0 * 8.0 / 105.0, 1e-9);
  EXPECT_NEAR(k[0 * 4 + 1], -11.0 * 1000.0 * 4.0 / 210.0, 1e-9);
  EXPECT_NEAR(k[0 * 4 + 2], 9.0 * 1000.0 * 2.0 / 70.0, 1e-9);
  // The element's spring block collects the bedding.
  EXPECT_NEAR(e->springs->k[0], k[0], 1e-9);
  EXPECT_EQ(e->springs->m[0][0], 1000.0);
  // Without a block, a later spring of the interval is not prepared.
  Grb_Element* saved = e;
  Mem_Free("test", 0, "null", saved->springs);
  saved->springs = nullptr;
  EXPECT_EQ(Grb_Prepare_Spring(item, &first), 0);
}

TEST_F(GrbSpring, OneEndsValueChangedReachesTheIntegral) {
  // k = 1000 on L = 2 m, then the start's value alone raised to 2000: with
  // N1 = 1 - 3x² + 2x³, the integral of N1² (1 - x) is 10/35 and of N1² x
  // is 3/35 (N2 at the end mirrored), so w at the start takes
  // L (2000·10 + 1000·3) / 35 and w at the end L (2000·3 + 1000·10) / 35.
  Section(kGrbPlane1);
  Bedding(3, 1000.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  ClcBexa_Spring_Item* item = First_Spring();
  ASSERT_EQ(item->type, 1);
  double k[16];
  int first = 1;
  ASSERT_EQ(Grb_Prepare_Spring(item, &first), 1);
  ASSERT_EQ(Grb_Distributed_Spring_Stiffness(item, k), 1);
  EXPECT_NEAR(k[0], 2.0 * 13000.0 / 35.0, 1e-9);
  Get_BeamBond_Bettung(member_, 0)->start.value = 2000.0;
  Grb_Reset_Spring(item);
  first = 1;
  ASSERT_EQ(Grb_Prepare_Spring(item, &first), 1);
  ASSERT_EQ(Grb_Distributed_Spring_Stiffness(item, k), 1);
  EXPECT_NEAR(k[0], 2.0 * 23000.0 / 35.0, 1e-9);
  EXPECT_NEAR(k[2 * 4 + 2], 2.0 * 16000.0 / 35.0, 1e-9);
  // Then the end's value alone: 3000.
  Get_BeamBond_Bettung(member_, 0)->end.value = 3000.0;
  Grb_Reset_Spring(item);
  first = 1;
  ASSERT_EQ(Grb_Prepare_Spring(item, &first), 1);
  ASSERT_EQ(Grb_Distributed_Spring_Stiffness(item, k), 1);
  EXPECT_NEAR(k[0], 2.0 * 29000.0 / 35.0, 1e-9);
  EXPECT_NEAR(k[2 * 4 + 2], 2.0 * 36000.0 / 35.0, 1e-9);
}

TEST_F(GrbSpring, BeddingSummary) {
  // k_y = k_z = 1000 at 0.1 m above the shear centre: torsion term
  // k_y dz² = 10; a turn of 5e-6 rad is below the summary's threshold.
  Section(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant);
  Bedding(2, 1000.0, 10.0, 5e-6);
  Bedding(3, 1000.0, 10.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  Grb_Element* e = Grb_Setup_Element(&ClcBexa_First_Interval()->data);
  double sums[9] = {};
  Grb_Bedding_Sum sum{0, sums, &e->start};
  for (ClcBexa_Spring_Item* s = First_Spring(); s; s = s->next) Grb_Bedding_Summary(s, &sum);
  EXPECT_EQ(sum.flag, 1);
  EXPECT_DOUBLE_EQ(sums[1], 1000.0);
  EXPECT_DOUBLE_EQ(sums[2], 1000.0);
  EXPECT_EQ(sums[3], 0.0);
  EXPECT_NEAR(sums[4], 10.0, 1e-12);
  // The stiffness itself is turned by any angle: v couples with w.
  Grb_Spring* w = Grb_Setup_Spring(First_Spring());
  EXPECT_NE(At(w->start_matrix, kV, kW), 0.0);
  EXPECT_NEAR(At(w->start_matrix, kV, kW), 1000.0 * 5e-6, 1e-9);
}

// An axial bedding of 1000 at the top edge (10 cm) of a custom section:
// k on (u, u) and k z on (u, rot y) at each end, as a point spring above
// the axis.
MemberOps Top_Edge_Ops() {
  grb_test::g_custom = grb_test::Custom_Section{};
  grb_test::g_custom.props.z_max = 10.0;
  return grb_test::Custom_Ops();
}

class GrbSpringPrepared : public ::testing::Test {
 protected:
  void SetUp() override {
    Grb_Define_Section(0.0, 2.0, member_);
    Bond_Point_Group a{}, b{};
    a.value = b.value = 1000.0;
    a.kind_z = b.kind_z = 2;
    Add_BeamBond_Bettung(member_, 1, &a, &b, nullptr);
    Grb_Define_Section_Springs(0.0, 2.0, member_);
    item_ = First_Spring();
    ASSERT_NE(item_, nullptr);
    ASSERT_EQ(item_->type, 1);
    bedding_ = Get_BeamBond_Bettung(member_, 0);
    ASSERT_NE(bedding_, nullptr);
  }

  const MemberOps ops_ = Top_Edge_Ops();
  Model model_{kGrbAxial | kGrbPlane1, 2.0};
  BeamMember* member_ = model_.Member(30.0, 30.0, &ops_);
  ClcBexa_Spring_Item* item_ = nullptr;
  Bettung_Item* bedding_ = nullptr;
};

TEST_F(GrbSpringPrepared, FollowsItsPointsAndTheMembersSection) {
  // A bedding prepared again keeps what it formed only while its points
  // and the member's section are as they were.
  auto prepare = [&] {
    Grb_Reset_Spring(item_);
    return Grb_Setup_Spring(item_);
  };
  const struct {
    const char* step;
    double start, end, z_cm;
  } steps[] = {
      {"first", 1000.0, 1000.0, 10.0},
      {"again", 1000.0, 1000.0, 10.0},
      {"start point's value", 2000.0, 1000.0, 10.0},
      {"end point's value", 2000.0, 3000.0, 10.0},
      {"top edge moved, section defined anew", 2000.0, 3000.0, 20.0},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.step);
    bedding_->start.value = st.start;
    bedding_->end.value = st.end;
    if (grb_test::g_custom.props.z_max != st.z_cm) {
      grb_test::g_custom.props.z_max = st.z_cm;
      Grb_Define_Section(0.0, 2.0, member_);
    }
    Grb_Spring* w = prepare();
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(At(w->start_matrix, kU, kU), st.start, 1e-9);
    EXPECT_NEAR(At(w->end_matrix, kU, kU), st.end, 1e-9);
    EXPECT_NEAR(At(w->start_matrix, kU, kPhiY), st.start * st.z_cm / 100.0, 1e-9);
    EXPECT_NEAR(At(w->end_matrix, kU, kPhiY), st.end * st.z_cm / 100.0, 1e-9);
  }
}

TEST_F(GrbSpringPrepared, ValuesChangedWithTheirPointsOrRigid) {
  // z is the edge plus the point's own offset. A preparation whose points
  // changed only in their values keeps the geometry; one whose offset
  // changed with the value must not, and a negative value stands for a
  // rigid bedding.
  const double rigid = kClcBexa_Rigid_Stiffness;
  const struct {
    const char* step;
    double start, end;          // values
    double start_dz, end_dz;    // the points' offsets from the edge (cm)
    double k_start, k_end;      // expected stiffness
  } steps[] = {
      {"first", 1000.0, 1000.0, 0.0, 0.0, 1000.0, 1000.0},
      {"start value with its point 5 cm up", 2000.0, 1000.0, 5.0, 0.0, 2000.0, 1000.0},
      {"values alone", 3000.0, 4000.0, 5.0, 0.0, 3000.0, 4000.0},
      {"end value with its point 4 cm down", 3000.0, 500.0, 5.0, -4.0, 3000.0, 500.0},
      {"start rigid", -1.0, 500.0, 5.0, -4.0, rigid, 500.0},
      {"end rigid, start back", 3000.0, -2.0, 5.0, -4.0, 3000.0, rigid},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.step);
    bedding_->start.value = st.start;
    bedding_->end.value = st.end;
    bedding_->start.z = st.start_dz;
    bedding_->end.z = st.end_dz;
    Grb_Reset_Spring(item_);
    Grb_Spring* w = Grb_Setup_Spring(item_);
    ASSERT_NE(w, nullptr);
    const double z0 = (10.0 + st.start_dz) / 100.0, z1 = (10.0 + st.end_dz) / 100.0;
    EXPECT_NEAR(At(w->start_matrix, kU, kU), st.k_start, 1e-9 * st.k_start);
    EXPECT_NEAR(At(w->end_matrix, kU, kU), st.k_end, 1e-9 * st.k_end);
    EXPECT_NEAR(At(w->start_matrix, kU, kPhiY), st.k_start * z0, 1e-9 * st.k_start);
    EXPECT_NEAR(At(w->end_matrix, kU, kPhiY), st.k_end * z1, 1e-9 * st.k_end);
  }
}

TEST(GrbSpringIntegral, SameAsTheGeneralIntegrationToTheBit) {
  // The element's bedding stiffness is integrated directly; it must be the
  // integral of the point routine by the general integration, term for
  // term.
  struct Row {
    const char* name;
    int flags;
    int types[3];
    double start, end;   // values along the bedding
    double z, angle;     // point of action (cm) and turn
    double ecc_end;      // end eccentricity z (cm): the element inclines
  };
  const Row rows[] = {
      {"plane 1", kGrbPlane1, {3, 0, 0}, 1000.0, 1000.0, 0.0, 0.0, 0.0},
      {"two planes, eccentric, turned", kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, {2, 3, 1},
       800.0, 1200.0, 10.0, 0.3, 0.0},
      {"warping, rotational, inclined", kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping, {5, 4, 3},
       500.0, 2500.0, -6.0, 0.0, 12.0},
  };
  for (const Row& r : rows) {
    Model model(r.flags, 2.0);
    BeamMember* m = model.Member();
    m->end_ecc[2] = r.ecc_end;
    Update_BeamMember_Eccentricities(m);
    for (int type : r.types) {
      if (!type) continue;
      Bond_Point_Group a{}, b{};
      a.value = r.start;
      b.value = r.end;
      a.z = b.z = r.z;
      a.angle = b.angle = r.angle;
      Add_BeamBond_Bettung(m, type, &a, &b, nullptr);
    }
    Grb_Define_Section(0.0, 2.0, m);
    ClcBexa_AddPoint(0.7);
    Grb_Define_Section_Springs(0.0, 2.0, m);
    int checked = 0;
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
      for (ClcBexa_Spring_Item* item = iv->springs; item; item = item->next) {
        double direct[196], general[196];
        ASSERT_EQ(Grb_Distributed_Spring_Stiffness(item, direct), 1) << r.name;
        Grb_Spring_Source src{static_cast<Grb_Spring*>(item->work)};
        Grb_Slope_Scale_Matrix(Grb_Element_Of(item->interval), Grb_Point_Spring_Matrix, &src, nullptr, general);
        const Grb_Element* e = Grb_Element_Of(item->interval);
        const int n2 = 2 * Grb_Dimension();
        if (e->flags & kGrbElemTransform) {
          // The slot's matrix is turned to the member axis; the integral is the work copy's.
          Copy_Doubles(static_cast<Grb_Spring*>(item->work)->element_stiffness, direct, n2 * n2);
        }
        for (int i = 0; i < n2 * n2; ++i)
          ASSERT_EQ(direct[i], general[i]) << r.name << " entry " << i << " at x = " << iv->data.xa;
        ++checked;
      }
    EXPECT_GT(checked, 1) << r.name;
  }
}

// A point spring acts at the node where it sits: one at the end of its
// interval turns with the end block of the element transform, one at the
// start with the start block. The kind of the record does not decide it: a
// coupling spring inside the section on side 0 is a record of kind 1 acting
// at the end of the interval before it. The eccentricity runs from 10 cm
// to 40 cm, so the rigid offsets of the two blocks differ.
TEST_F(GrbSpring, PointSpringTurnsWithTheBlockOfTheNodeItActsAt) {
  struct Row {
    const char* name;
    bool coupling;
    double position;
    int side;
    int type;     // the solver's entry type
    bool at_end;  // acts at the end of its interval
  };
  const Row rows[] = {
      {"point spring at the section's start", false, 0.0, 0, 2, false},
      {"point spring at the section's end", false, 1.0, 0, 3, true},
      {"coupling spring inside, side 1", true, 0.5, 1, 4, false},
      {"coupling spring inside, side 0", true, 0.5, 0, 5, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    model_.reset();
    model_ = std::make_unique<Model>(kGrbAxial | kGrbPlane1, 2.0);
    member_ = model_->Member();
    member_->start_ecc[2] = 10.0;
    member_->end_ecc[2] = 40.0;
    Update_BeamMember_Eccentricities(member_);
    Grb_Define_Section(0.0, 2.0, member_);
    Bond_Point_Group g{};
    g.value = 1000.0;
    g.position = r.position;
    if (r.coupling)
      Add_BeamBond_Kopplungsfeder(member_, 1, r.side, &g, nullptr);
    else
      Add_BeamBond_Punktfeder(member_, 1, &g, nullptr);
    Grb_Define_Section_Springs(0.0, 2.0, member_);
    ClcBexa_Spring_Item* item = First_Spring();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, r.type);
    const int n = Grb_Dimension(), n2 = 2 * n;
    double k[kGrbMaxN * kGrbMaxN];
    ASSERT_EQ(Grb_Point_Spring_Stiffness(item, k), 1);
    const Grb_Element* e = Grb_Element_Of(item->interval);
    ASSERT_NE(e->flags & kGrbElemTransform, 0u);
    const double* prepared = Grb_Setup_Spring(item)->start_matrix;
    // B K B^T with the n x n diagonal block of T at either end.
    double turned[2][kGrbMaxN * kGrbMaxN] = {};
    for (int b = 0; b < 2; ++b)
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q)
              turned[b][i * n + j] +=
                  e->T[(b * n + i) * n2 + b * n + p] * prepared[p * n + q] * e->T[(b * n + j) * n2 + b * n + q];
    const double* expected = turned[r.at_end ? 1 : 0];
    const double* other = turned[r.at_end ? 0 : 1];
    double apart = 0.0;
    for (int i = 0; i < n * n; ++i) {
      EXPECT_NEAR(k[i], expected[i], 1e-9 * 1000.0) << "entry " << i;
      apart = std::max(apart, std::fabs(expected[i] - other[i]));
    }
    EXPECT_GT(apart, 1.0) << "the two blocks must tell the ends apart";
  }
  model_.reset();
}

TEST_F(GrbSpring, ReleaseDropsBothReferences) {
  Section(kGrbAxial | kGrbPlane1);
  Point(3, 500.0);
  Grb_Define_Section_Springs(0.0, 2.0, member_);
  ClcBexa_Spring_Item* item = First_Spring();
  auto* record = static_cast<Grb_Spring*>(item->spring);
  ++record->references;  // held by the test as well
  EXPECT_EQ(Grb_Release_Spring(item), 1);
  EXPECT_EQ(record->references, 1);
  item->work = nullptr;  // the work copy is gone
  Grb_Unref_Spring(record);
  item->spring = nullptr;
  EXPECT_EQ(Grb_Release_Spring(nullptr), 1);
  EXPECT_EQ(Grb_Point_Spring_Stiffness(item, nullptr), 0);
}

}  // namespace
