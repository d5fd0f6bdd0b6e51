#include "vank/vankbeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bexacalc/beambond.h"
#include "platform/testing/test_files.h"

namespace vankbeam_test {

using testing_files::Stream;
using testing_files::Written;

struct Member {
  BeamMember m{};
  Member() { Init_BeamMember(&m, &Vank_MemberOps, nullptr); }
  ~Member() { Free_BeamMember(&m); }
};

TEST(VankMember, DefaultRectangle) {
  // 50 x 30 cm: A = 1500 cm², Iyy = 50 * 30³ / 12 = 112500 cm⁴,
  // Izz = 30 * 50³ / 12 = 312500 cm⁴, It = 50 * 30³ (1/3 - 0.21 * 0.6 (1 - 0.6⁴ / 12)).
  Member a;
  ASSERT_NE(a.m.data, nullptr);
  EXPECT_EQ(a.m.ops, &Vank_MemberOps);
  MemberProps p{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.3, nullptr, &p), 1);
  EXPECT_DOUBLE_EQ(p.area, 1500.0);
  EXPECT_DOUBLE_EQ(p.iyy, 112500.0);
  EXPECT_DOUBLE_EQ(p.izz, 312500.0);
  EXPECT_DOUBLE_EQ(p.i1, 112500.0);
  EXPECT_DOUBLE_EQ(p.i2, 312500.0);
  EXPECT_NEAR(p.it, 50 * 27000 * (1.0 / 3 - 0.21 * 0.6 * (1 - std::pow(0.6, 4) / 12)), 1e-6);
  EXPECT_EQ(p.y_min, -25.0);
  EXPECT_EQ(p.z_max, 15.0);
  // A quarter turn of the placement turns the extents.
  const double turn[3] = {0.0, 0.0, M_PI / 2};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.3, turn, &p), 1);
  EXPECT_NEAR(p.y_min, -15.0, 1e-12);
  EXPECT_NEAR(p.z_max, 25.0, 1e-12);
}

TEST(VankMember, StiffnessDefaultsWithoutData) {
  MemberStiffness k{};
  BeamMember bare{};
  EXPECT_EQ(Get_Abschnitt_Stiffness(&bare, &k), 0);
  EXPECT_EQ(k.e_modulus, 2.1e8);
  EXPECT_EQ(k.divisor, 1.1);
  Member a;
  EXPECT_EQ(Get_Abschnitt_Stiffness(&a.m, &k), 1);
  EXPECT_EQ(k.e_modulus, 26662600.0);
  EXPECT_DOUBLE_EQ(k.g_modulus, 26662600.0 / 2.4);
  EXPECT_EQ(Get_Abschnitt_Stiffness(&a.m, nullptr), 0);
}

TEST(VankMember, DataBlockRoundTrip) {
  Member a;
  a.m.data->querschnitt.start.dimension1 = 0.8;
  Update_AbschnittData(&a.m);
  const std::string text = Written([&](FILE* f) { EXPECT_NE(Write_AbschnittData(f, &a.m), 0); });
  EXPECT_EQ(text, " 1.950000  # Datenversionsnummer\n 8.000000e-001  3.000000e-001 \n");
  Stream in(text);
  BeamMember b{};
  ASSERT_NE(Read_AbschnittData(in.f, &b), 0);
  EXPECT_EQ(b.ops, &Vank_MemberOps);
  EXPECT_EQ(b.data->querschnitt.start.dimension1, 0.8);
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(b.data, 0.5), 0.8 * 0.3, 1e-12);
  Free_BeamMember(&b);
  // A newer block is refused and leaves no data.
  Stream newer(" 2.0  # Datenversionsnummer\n 1 1\n");
  BeamMember c{};
  EXPECT_EQ(Read_AbschnittData(newer.f, &c), 0);
  EXPECT_EQ(c.data, nullptr);
  EXPECT_EQ(c.ops, &Vank_MemberOps);
}
}  // namespace
