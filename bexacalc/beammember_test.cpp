/*
 * Exercises beam members through their functions: writing and reading as text, effective
 * eccentricities, cutting to a range, copying, and section values delivered by the member's
 * function table. A typical test builds a Member, sets fields directly, runs an operation and
 * compares with numbers worked out by hand or with the state an inverse operation must restore.
 * The default function table is global state which the fixture sets on construction, and reading a
 * member with a type id depends on it. Records filled by reading or by the point initialiser
 * belong to no fixture, so those tests release them themselves.
 */
#include "bexacalc/beammember.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bexacalc/beambond.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/testing/test_member_ops.h"
#include "platform/testing/test_files.h"

namespace beammember_test {

using testing_files::Stream;
using testing_files::Written;

// A member with the default test table and an empty attachment of kind 0.
struct Member {
  BeamMember m{};
  // A null table makes Init_BeamMember take the default set on the line before, so that order
  // matters. For a member without a table the empty kNoCreate is passed instead, because null
  // would select the default; ops is cleared afterwards.
  explicit Member(bool with_ops = true) {
    Set_Default_MemberOps(&test_member_ops::kTable);
    Init_BeamMember(&m, with_ops ? nullptr : &kNoCreate, nullptr);
    if (!with_ops) m.ops = nullptr;
    Attach_BeamBond(New_BeamBond(&m, 0), &m);
  }
  ~Member() { Free_BeamMember(&m); }
  static constexpr MemberOps kNoCreate{};
};

// The member's own values when nothing has been changed: range, angle, then two lines each for
// kinds, eccentricities, releases and springs. Tests append what follows in the file: type id,
// design data if there is a table, and the attachment line. The text is 249 characters long.
const char kFreshMember[] =
    "0.000000 1.000000\n"
    "0.000000\n"
    "0 0\n"
    "0 0\n"
    " 0.000000 0.000000 0.000000\n"
    " 0.000000 0.000000 0.000000\n"
    " 0 0 0 0 0 0 0\n"
    " 0 0 0 0 0 0 0\n"
    " 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
    " 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n";

// ---------------------------------------------------------------- file lines

TEST(BeamMemberFile, FreshMemberWritesDefaultsTypeIdDataAndAttachment) {
  Member a;
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_BeamMember(f, &a.m), 1); });
  // Type id 1 announces a design data line, which starts with the test table's default width 50
  // and height 30.
  EXPECT_EQ(text, std::string(kFreshMember) + "1\n" +
                      "50.000000 30.000000 0.000000 0.000000\n" + "0 0 0\n");

  // Read back into another record: the same bytes again, data and
  // attachment restored, update ran.
  Stream in(text);
  BeamMember b{};
  ASSERT_EQ(Read_BeamMember(in.f, &b, &a), 1);
  EXPECT_EQ(b.ops, &test_member_ops::kTable);
  ASSERT_NE(b.data, nullptr);
  EXPECT_EQ(b.data->update_calls, 1);
  ASSERT_NE(b.attachment, nullptr);
  EXPECT_EQ(b.attachment->owner, &b);
  EXPECT_EQ(b.owner, &a);
  EXPECT_EQ(Written([&](FILE* f) { Write_BeamMember(f, &b); }), text);
  Free_BeamMember(&b);
}

// Type id -1 stands for a member without a table. No design data line follows it, so the
// attachment line comes next, and the reader leaves ops and data null although the fixture has set
// a default table.
TEST(BeamMemberFile, MemberWithoutTableWritesMinusOneAndReadsBackWithoutOne) {
  Member a(false);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_BeamMember(f, &a.m), 1); });
  EXPECT_EQ(text, std::string(kFreshMember) + "-1\n0 0 0\n");
  Stream in(text);
  BeamMember b{};
  ASSERT_EQ(Read_BeamMember(in.f, &b, nullptr), 1);
  EXPECT_EQ(b.ops, nullptr);
  EXPECT_EQ(b.data, nullptr);
  Free_BeamMember(&b);
}

// The values fit in six decimals and are exact in binary, such as 0.25 and 1234.5, so exact
// comparison holds after the trip through text. Start and end arrays are marked at different
// indexes to expose swapped lines or columns.
TEST(BeamMemberFile, ValuesSurviveTheRoundTrip) {
  Member a;
  a.m.start = 0.25;
  a.m.angle = -0.5;
  a.m.start_kinds[0] = 3;
  a.m.end_kinds[1] = 4;
  a.m.start_ecc[1] = 5.5;
  a.m.end_ecc[2] = -2.0;
  a.m.start_releases[6] = 1;
  a.m.end_springs[3] = 1234.5;
  const std::string text = Written([&](FILE* f) { Write_BeamMember(f, &a.m); });
  Stream in(text);
  BeamMember b{};
  ASSERT_EQ(Read_BeamMember(in.f, &b, nullptr), 1);
  EXPECT_EQ(b.start, 0.25);
  EXPECT_EQ(b.angle, -0.5);
  EXPECT_EQ(b.start_kinds[0], 3);
  EXPECT_EQ(b.end_kinds[1], 4);
  EXPECT_EQ(b.start_ecc[1], 5.5);
  EXPECT_EQ(b.end_ecc[2], -2.0);
  EXPECT_EQ(b.start_releases[6], 1);
  EXPECT_EQ(b.end_springs[3], 1234.5);
  EXPECT_EQ(Written([&](FILE* f) { Write_BeamMember(f, &b); }), text);
  Free_BeamMember(&b);
}

TEST(BeamMemberFile, BrokenInputFails) {
  const std::string good = std::string(kFreshMember) + "1\n50 30 0 0\n0 0 0\n";
  // Each text fails at a different stage of reading. The cut at 200 characters falls in the second
  // line of springs, which begins after 185 characters, so everything up to the first spring line
  // is still complete.
  struct Case {
    const char* name;
    std::string text;
    bool with_default;
  } cases[] = {
      {"empty", "", true},
      {"cut in the springs", std::string(kFreshMember).substr(0, 200), true},
      {"no design data", std::string(kFreshMember) + "1\n", true},
      {"no attachment", std::string(kFreshMember) + "1\n50 30 0 0\n", true},
      {"no default table", good, false},
      {"letter in the kinds", "0 1\n0\nA 0\n", true},
  };
  for (const Case& c : cases) {
    // The default table is global, so each case sets it anew; otherwise the null of one case would
    // carry over into the next.
    Set_Default_MemberOps(c.with_default ? &test_member_ops::kTable : nullptr);
    Stream in(c.text);
    BeamMember b{};
    EXPECT_EQ(Read_BeamMember(in.f, &b, nullptr), 0) << c.name;
    Free_BeamMember(&b);  // whatever was read is released here
  }
}

// Freeing the attachment also clears the member's pointer to it. The write then returns 0, but the
// earlier parts are already in the file: the member lines, 2 characters of type id line and 38 of
// design data line.
TEST(BeamMemberFile, WriteWithoutAttachmentFails) {
  Member a;
  Free_BeamBond(a.m.attachment);
  EXPECT_EQ(a.m.attachment, nullptr);
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_BeamMember(f, &a.m), 0); }).size(),
            std::string(kFreshMember).size() + 2 + 38);
}

// ---------------------------------------------------------------- eccentricities

TEST(BeamMemberEccentricity, KindsMeasureFromTheirReferencePoint) {
  // Section 50 x 30 with its centroid at (2, -1): y from -23 to 27, z from
  // -16 to 14. Effective ey = ey - offset of the kind.
  struct Case {
    const char* name;
    // Kind index 0 governs y and index 1 governs z, while the eccentricities hold y and z at
    // indexes 1 and 2. For the minimum edges the offsets are -23 and -16, giving 5 + 23 = 28 and 5
    // + 16 = 21. A number outside the known kinds, here 7, counts as the origin with offset 0.
    int kind_y, kind_z;
    double ey, ez;
    double eff_y, eff_z;
  } cases[] = {
      {"origin", 0, 0, 5, 5, 5, 5},
      {"min edges", 1, 1, 5, 5, 5 + 23, 5 + 16},
      {"max edges", 2, 2, 5, 5, 5 - 27, 5 - 14},
      {"centroid", 3, 3, 5, 5, 3, 6},
      {"shear centre", 4, 0, 5, 5, 3, 5},
      {"unknown kind", 7, 3, 5, 5, 5, 6},
  };
  for (const Case& c : cases) {
    Member a;
    a.m.data->ys = 2.0;
    a.m.data->zs = -1.0;
    a.m.start_kinds[0] = a.m.end_kinds[0] = c.kind_y;
    a.m.start_kinds[1] = a.m.end_kinds[1] = c.kind_z;
    a.m.start_ecc[1] = a.m.end_ecc[1] = c.ey;
    a.m.start_ecc[2] = a.m.end_ecc[2] = c.ez;
    // The component along the member has no reference kind and must pass through unchanged.
    a.m.start_ecc[0] = 7.0;
    EXPECT_EQ(Update_BeamMember_Eccentricities(&a.m), 1);
    EXPECT_DOUBLE_EQ(a.m.eff_start_ecc[1], c.eff_y) << c.name;
    EXPECT_DOUBLE_EQ(a.m.eff_start_ecc[2], c.eff_z) << c.name;
    EXPECT_DOUBLE_EQ(a.m.eff_end_ecc[1], c.eff_y) << c.name;
    EXPECT_EQ(a.m.eff_start_ecc[0], 7.0) << c.name;
  }
  EXPECT_EQ(Update_BeamMember_Eccentricities(nullptr), 0);
}

TEST(BeamMemberEccentricity, PointToSystemAndBackIsTheIdentity) {
  struct Case {
    const char* name;
    double angle;
    int kind_y, kind_z;
    double x, y, z, a;
  } cases[] = {
      {"plain", 0.0, 0, 0, 0.0, 1.0, 2.0, 0.1},
      {"turned", 0.7, 3, 1, 0.3, -4.0, 2.5, -1.2},
      {"turned back", -2.1, 2, 4, 1.0, 10.0, -3.0, 3.0},
  };
  for (const Case& c : cases) {
    Member a;
    a.m.data->ys = 2.0;
    a.m.angle = c.angle;
    a.m.start_kinds[0] = 3;
    a.m.start_ecc[1] = 4.0;
    a.m.end_ecc[2] = -6.0;
    // Setting fields directly does not refresh the effective eccentricities, so this call comes
    // after the last of them.
    Update_BeamMember_Eccentricities(&a.m);
    double ys, zs, as, y, z, ang;
    ASSERT_EQ(BeamMember_Point_To_System(&a.m, c.x, c.kind_y, c.y, c.kind_z, c.z, c.a, &ys, &zs,
                                         &as),
              1);
    ASSERT_EQ(BeamMember_Point_From_System(&a.m, c.x, ys, zs, as, c.kind_y, &y, c.kind_z, &z,
                                           &ang),
              1);
    EXPECT_NEAR(y, c.y, 1e-12) << c.name;
    EXPECT_NEAR(z, c.z, 1e-12) << c.name;
    EXPECT_NEAR(ang, c.a, 1e-12) << c.name;
    EXPECT_NEAR(as, c.a + c.angle, 1e-12) << c.name;
  }
  EXPECT_EQ(BeamMember_Point_To_System(nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr), 0);
}

TEST(BeamMemberEccentricity, PointToSystemTurnsByTheMemberAngle) {
  // No eccentricity, angle 90 degrees: (1, 0) -> (0, 1).
  Member a;
  a.m.angle = M_PI / 2;
  double y, z;
  // The angle output is optional. The cosine of the rounded M_PI / 2 is about 6e-17 instead of
  // zero, hence the tolerance below.
  BeamMember_Point_To_System(&a.m, 0.5, 0, 1.0, 0, 0.0, 0.0, &y, &z, nullptr);
  EXPECT_NEAR(y, 0.0, 1e-15);
  EXPECT_NEAR(z, 1.0, 1e-15);
}

// ---------------------------------------------------------------- restrict and split

TEST(BeamMemberRestrict, WholeRangeChangesNothing) {
  Member a;
  a.m.start_releases[0] = 1;
  a.m.start_ecc[1] = 3.0;
  // The range 0 to 1 moves neither end, so releases and eccentricities survive and the table's
  // scale function is not called.
  EXPECT_EQ(Restrict_BeamMember(&a.m, 0.0, 1.0), 1);
  EXPECT_EQ(a.m.start_releases[0], 1);
  EXPECT_EQ(a.m.start_ecc[1], 3.0);
  EXPECT_EQ(a.m.data->scale_calls, 0);
}

TEST(BeamMemberRestrict, CutStartClearsStartValuesAndInterpolates) {
  Member a;
  for (int i = 0; i < 7; ++i) {
    a.m.start_releases[i] = a.m.end_releases[i] = 1;
    a.m.start_springs[i] = a.m.end_springs[i] = 100.0;
  }
  a.m.start_ecc[0] = a.m.end_ecc[0] = 9.0;
  a.m.start_ecc[1] = 2.0;
  a.m.end_ecc[1] = 6.0;
  EXPECT_EQ(Restrict_BeamMember(&a.m, 0.5, 1.0), 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(a.m.start_releases[i], 0);
    EXPECT_EQ(a.m.start_springs[i], 0.0);
    EXPECT_EQ(a.m.end_releases[i], 1);
    EXPECT_EQ(a.m.end_springs[i], 100.0);
  }
  // Component 0 is not interpolated: it is cleared at the new cut and kept at the end that stays.
  EXPECT_EQ(a.m.start_ecc[0], 0.0);
  EXPECT_EQ(a.m.end_ecc[0], 9.0);
  EXPECT_DOUBLE_EQ(a.m.start_ecc[1], 4.0);  // the mid value of 2 .. 6
  EXPECT_DOUBLE_EQ(a.m.end_ecc[1], 6.0);
  EXPECT_EQ(a.m.data->scale_calls, 1);
  EXPECT_DOUBLE_EQ(a.m.data->scale_a, 0.5);
  EXPECT_DOUBLE_EQ(a.m.data->scale_b, 1.0);
}

TEST(BeamMemberRestrict, DifferentKindsFallBackToTheOrigin) {
  // ey at the start from the centroid (ys = 2), at the end from the origin:
  // both ends become kind 0 with their effective values, then interpolate.
  Member a;
  a.m.data->ys = 2.0;
  a.m.start_kinds[0] = 3;
  a.m.start_ecc[1] = 6.0;   // effective 4
  a.m.end_ecc[1] = 8.0;     // effective 8
  // Brings the effective values to 6 - 2 = 4 and 8 - 0 = 8. Restricting to the first half keeps 4
  // at the start and puts 4 + 0.5 * (8 - 4) = 6 at the end.
  Update_BeamMember_Eccentricities(&a.m);
  EXPECT_EQ(Restrict_BeamMember(&a.m, 0.0, 0.5), 1);
  EXPECT_EQ(a.m.start_kinds[0], 0);
  EXPECT_DOUBLE_EQ(a.m.start_ecc[1], 4.0);
  EXPECT_DOUBLE_EQ(a.m.end_ecc[1], 6.0);
  EXPECT_DOUBLE_EQ(a.m.eff_end_ecc[1], 6.0);
}

TEST(BeamMemberSplit, EccentricitiesFollowTheCut) {
  // ey 0 -> 40 split at 0.25: 0 -> 10 and 10 -> 40; attachment divided.
  Member src, second;
  src.m.end_ecc[1] = 40.0;
  src.m.start_releases[2] = 1;
  src.m.end_releases[2] = 1;
  src.m.attachment->kind = 1;
  Bond_Point_Group g{};
  g.position = 0.5;
  g.value = 5.0;
  Add_BeamBond_Punktfeder(&src.m, 2, &g, nullptr);
  Update_BeamMember_Eccentricities(&src.m);
  // The source is also the first piece, so its old end values must reach the second piece before
  // they are overwritten.
  ASSERT_EQ(Split_BeamMember(&src.m, &src.m, &second.m, 0.25), 1);
  EXPECT_DOUBLE_EQ(src.m.start_ecc[1], 0.0);
  EXPECT_DOUBLE_EQ(src.m.end_ecc[1], 10.0);
  EXPECT_DOUBLE_EQ(second.m.start_ecc[1], 10.0);
  EXPECT_DOUBLE_EQ(second.m.end_ecc[1], 40.0);
  // The outer ends keep their releases, while the two sides of the cut get none.
  EXPECT_EQ(src.m.start_releases[2], 1);
  EXPECT_EQ(src.m.end_releases[2], 0);
  EXPECT_EQ(second.m.start_releases[2], 0);
  EXPECT_EQ(second.m.end_releases[2], 1);
  // The entry at 0.5 lies beyond the cut at 0.25, so it passes to the second piece. There its
  // position is measured over the remaining length 0.75, giving one third.
  EXPECT_EQ(Get_BeamBond_Punktfeder_Count(&src.m), 0);
  ASSERT_EQ(Get_BeamBond_Punktfeder_Count(&second.m), 1);
  EXPECT_DOUBLE_EQ(Get_BeamBond_Punktfeder(&second.m, 0)->group.position, (0.5 - 0.25) / 0.75);
  // Design data copied into the second piece and restricted in both.
  ASSERT_NE(second.m.data, nullptr);
  EXPECT_DOUBLE_EQ(src.m.data->scale_b, 0.25);
  EXPECT_DOUBLE_EQ(second.m.data->scale_a, 0.25);
  EXPECT_EQ(Split_BeamMember(&src.m, &src.m, nullptr, 0.5), 0);
}

// ---------------------------------------------------------------- copies and point members

TEST(BeamMemberCopy, FlagsChooseTheParts) {
  Member a, b;
  a.m.angle = 1.5;
  a.m.data->width = 80.0;
  a.m.attachment->kind = 1;
  Add_BeamBond_Punktfeder(&a.m, 1, nullptr, nullptr);
  AbschnittData* b_data = b.m.data;
  BeamBond* b_bond = b.m.attachment;

  ASSERT_EQ(Copy_BeamMember_Parts(&b.m, &a.m, kCopyMemberValues), 1);
  EXPECT_EQ(b.m.angle, 1.5);
  EXPECT_EQ(b.m.data, b_data);
  EXPECT_EQ(b.m.attachment, b_bond);

  ASSERT_EQ(Copy_BeamMember_Parts(&b.m, &a.m, kCopyMemberData), 1);
  ASSERT_NE(b.m.data, nullptr);
  // The copy must own a block of its own, since both fixtures free their data on destruction.
  EXPECT_NE(b.m.data, a.m.data);
  EXPECT_EQ(b.m.data->width, 80.0);

  ASSERT_EQ(Copy_BeamMember(&b.m, &a.m, kCopyMemberAttachment), 1);
  EXPECT_EQ(Get_BeamBond_Punktfeder_Count(&b.m), 1);
  EXPECT_NE(b.m.attachment, a.m.attachment);
  EXPECT_EQ(b.m.attachment->owner, &b.m);
  EXPECT_EQ(Copy_BeamMember(nullptr, &a.m, kCopyMemberAll), 0);
  // A member copied onto itself keeps its data.
  EXPECT_EQ(Copy_BeamMember(&a.m, &a.m, kCopyMemberAll), 1);
  // Source and target are one record here, so releasing the target's data before reading the
  // source would lose the width of 80.
  EXPECT_EQ(a.m.data->width, 80.0);
}

TEST(BeamMemberCopy, PointMemberTakesTheStateAtX) {
  Member src;
  src.m.start_kinds[0] = src.m.end_kinds[0] = 0;
  src.m.end_ecc[1] = 40.0;
  src.m.start_ecc[0] = 3.0;
  src.m.start_releases[1] = 1;
  Update_BeamMember_Eccentricities(&src.m);
  BeamMember p{};
  ASSERT_EQ(Init_BeamMember_At(&p, &src.m, 0.25, kCopyMemberValues | kCopyMemberData), 1);
  // At 0.25 the value between 0 and 40 is 10, and both ends take it because the point member has
  // no extent.
  EXPECT_DOUBLE_EQ(p.start_ecc[1], 10.0);
  EXPECT_DOUBLE_EQ(p.end_ecc[1], 10.0);
  EXPECT_DOUBLE_EQ(p.eff_start_ecc[1], 10.0);
  // The component along the member and the releases apply at the source's ends; 0.25 lies inside,
  // so they are cleared.
  EXPECT_EQ(p.start_ecc[0], 0.0);
  EXPECT_EQ(p.start_releases[1], 0);
  ASSERT_NE(p.data, nullptr);
  EXPECT_DOUBLE_EQ(p.data->interpolated_at, 0.25);
  EXPECT_EQ(p.owner, nullptr);
  Free_BeamMember(&p);
}

// ---------------------------------------------------------------- section values

TEST(BeamMemberProps, StiffnessAndPropertiesThroughTheTable) {
  Member a;
  MemberStiffness k{};
  EXPECT_EQ(Get_BeamMember_Stiffness(&a.m, &k), 1);
  EXPECT_EQ(k.e_modulus, 3.0e7);
  EXPECT_EQ(BeamMember_Stiffness_Flag(&a.m), 1);
  Member none(false);
  EXPECT_EQ(BeamMember_Stiffness_Flag(&none.m), 0);
  MemberProps p{};
  EXPECT_EQ(Get_BeamMember_Properties_At(&none.m, 0.5, nullptr, &p), 0);
  ASSERT_EQ(Get_BeamMember_Properties_At(&a.m, 0.5, nullptr, &p), 1);
  // 50 x 30 cm: A = 1500, Iyy = 50 * 30^3 / 12 = 112500, Izz = 30 * 50^3 / 12 = 312500.
  EXPECT_DOUBLE_EQ(p.area, 1500.0);
  EXPECT_DOUBLE_EQ(p.iyy, 112500.0);
  EXPECT_DOUBLE_EQ(p.izz, 312500.0);
}

TEST(QuerschnittTransforms, PrincipalAxesOfASectionWithoutProduct) {
  // Centroidal product zero: alpha = alpha0, I1 = Iyy - A dz², I2 = Izz - A dy².
  MemberProps p{};
  p.area = 10.0;
  p.ys = 1.0;
  p.zs = 2.0;
  // Adds the area terms for a centroid at (1, 2), giving 140, 60 and 20. The call has to take them
  // off again, which leaves a centroidal product of 20 - 20 = 0.
  p.iyy = 100.0 + 10.0 * 4.0;
  p.izz = 50.0 + 10.0 * 1.0;
  p.iyz = 10.0 * 1.0 * 2.0;
  p.alpha0 = 0.3;
  Calc_Querschnitt_Hauptachsen(&p);
  EXPECT_DOUBLE_EQ(p.alpha, 0.3);
  EXPECT_DOUBLE_EQ(p.i1, 100.0);
  EXPECT_DOUBLE_EQ(p.i2, 50.0);
}

TEST(QuerschnittTransforms, TurnedRectangle) {
  // A rectangle with principal values I1 = 300, I2 = 100 turned by 30°:
  // Iyy = c²I1 + s²I2 = 250, Izz = s²I1 + c²I2 = 150, Iyz = sc(I2 - I1) = -86.6.
  const double t = M_PI / 6, c = std::cos(t), s = std::sin(t);
  MemberProps p{};
  p.area = 12.0;
  p.iyy = c * c * 300 + s * s * 100;
  p.izz = s * s * 300 + c * c * 100;
  p.iyz = s * c * (100 - 300);
  Calc_Querschnitt_Hauptachsen(&p);
  EXPECT_NEAR(p.i1, 300.0, 1e-12);
  EXPECT_NEAR(p.i2, 100.0, 1e-12);
  EXPECT_NEAR(p.alpha, t, 1e-14);
  // And back.
  Calc_Querschnitt_Bezugswerte(&p);
  EXPECT_NEAR(p.iyy, 250.0, 1e-12);
  EXPECT_NEAR(p.izz, 150.0, 1e-12);
  EXPECT_NEAR(p.iyz, -100.0 * std::sqrt(3.0) / 2.0, 1e-12);
}

TEST(QuerschnittTransforms, ReferenceValuesRoundTripThroughPrincipalAxes) {
  // Metamorphic: Hauptachsen then Bezugswerte gives back the reference-axis
  // values for any product sign and any reference origin.
  struct Case {
    const char* name;
    double iyy, izz, iyz, ys, zs, y0, z0, alpha0;
  } cases[] = {
      {"positive product", 500, 300, 120, 1, 2, 0, 0, 0},
      {"negative product", 500, 300, -120, -1, 3, 0.5, -1, 0.2},
      {"nearly equal", 400, 400, 10, 0, 0, 0, 0, 0},
      {"strong product", 200, 100, 90, 0, 0, 0, 0, -1.0},
  };
  for (const Case& c : cases) {
    MemberProps p{};
    p.area = 20.0;
    p.ys = c.ys;
    p.zs = c.zs;
    // With the shear centre in the centroid, the case data varies only the area moments, the
    // origin and the angle.
    p.ym = c.ys;
    p.zm = c.zs;
    p.y0 = c.y0;
    p.z0 = c.z0;
    p.alpha0 = c.alpha0;
    // Distances from the reference origin to the centroid. In the first case dy = 1 and dz = 2, so
    // the moments become 500 + 20 * 4 = 580 and 300 + 20 = 320, and the product 120 + 40 = 160.
    const double dy = c.ys - c.y0, dz = c.zs - c.z0;
    p.iyy = c.iyy + p.area * dz * dz;
    p.izz = c.izz + p.area * dy * dy;
    p.iyz = c.iyz + p.area * dy * dz;
    const MemberProps in = p;
    Calc_Querschnitt_Hauptachsen(&p);
    // The principal angle stays within 45 degrees of alpha0, so the two axes are not exchanged.
    // The third case sits on that limit: equal moments with a product of 10 turn by 45 degrees,
    // and the small margin absorbs rounding.
    EXPECT_LE(std::fabs(p.alpha - c.alpha0), M_PI / 4 + 1e-12) << c.name;
    Calc_Querschnitt_Bezugswerte(&p);
    EXPECT_NEAR(p.iyy, in.iyy, 1e-9) << c.name;
    EXPECT_NEAR(p.izz, in.izz, 1e-9) << c.name;
    EXPECT_NEAR(p.iyz, in.iyz, 1e-9) << c.name;
  }
}

TEST(QuerschnittTransforms, SectorialValuesByHand) {
  // A = 10, centroid (1, 2), shear centre (3, -1), origin (0, 0), I1 = 100,
  // I2 = 50, alpha = alpha0 = 0, Iw = 7: w = mz dy - my dz = -7,
  // Sy = 10, Sz = 20, Iyy = 140, Izz = 60, Iyz = 20,
  // [27] = A w + my Sz - mz Sy = -70 + 60 + 10 = 0,
  // [28] = my Iyz - mz Izz + w Sy = 60 + 60 - 70 = 50,
  // [29] = w Sz - mz Iyz + my Iyy = -140 + 20 + 420 = 300,
  // [30] = w [27] + Iw + my [29] - mz [28] = 0 + 7 + 900 + 50 = 957.
  MemberProps p{};
  p.area = 10;
  p.ys = 1;
  p.zs = 2;
  p.ym = 3;
  p.zm = -1;
  p.i1 = 100;
  p.i2 = 50;
  p.iw = 7;
  // A leftover value shows that the call writes this field instead of leaving it as it was.
  p.zero = 99;
  Calc_Querschnitt_Bezugswerte(&p);
  EXPECT_DOUBLE_EQ(p.sy, 10);
  EXPECT_DOUBLE_EQ(p.sz, 20);
  EXPECT_DOUBLE_EQ(p.iyy, 140);
  EXPECT_DOUBLE_EQ(p.izz, 60);
  EXPECT_DOUBLE_EQ(p.iyz, 20);
  EXPECT_DOUBLE_EQ(p.zero, 0);
  EXPECT_DOUBLE_EQ(p.s_omega, 0);
  EXPECT_DOUBLE_EQ(p.s_omega_y, 50);
  EXPECT_DOUBLE_EQ(p.s_omega_z, 300);
  EXPECT_DOUBLE_EQ(p.i_omega, 957);
}

TEST(QuerschnittTransforms, MovingTheReferenceSystem) {
  // A quarter turn swaps the moments about the reference axes; a shift
  // moves centroid and origin alike, so the values stay.
  Member a;
  MemberProps p{};
  // The three numbers are the shift in y, the shift in z and the turn in radians.
  const double turn[3] = {0.0, 0.0, M_PI / 2};
  ASSERT_EQ(Get_BeamMember_Properties_At(&a.m, 0.0, turn, &p), 1);
  EXPECT_NEAR(p.iyy, 312500.0, 1e-6);
  EXPECT_NEAR(p.izz, 112500.0, 1e-6);
  EXPECT_NEAR(p.iyz, 0.0, 1e-6);
  EXPECT_NEAR(p.alpha0, M_PI / 2, 1e-15);
  // The section itself does not turn with the reference axes, so only alpha0 changes.
  EXPECT_NEAR(p.alpha, 0.0, 1e-15);
  const double shift[3] = {5.0, -3.0, 0.0};
  ASSERT_EQ(Get_BeamMember_Properties_At(&a.m, 0.0, shift, &p), 1);
  EXPECT_DOUBLE_EQ(p.ys, 5.0);
  EXPECT_DOUBLE_EQ(p.z0, -3.0);
  EXPECT_NEAR(p.iyy, 112500.0, 1e-6);
  Transform_Querschnitt_Bezugssystem(nullptr, nullptr);
}

}  // namespace
