#include "tarvextr/profiles/dwqb_dbout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace dwqb_dbout_test {

struct Outline_Deleter {
  void operator()(Profil_Outline* o) const { Free_Profil_Outline(o); }
};
using Outline_Ptr = std::unique_ptr<Profil_Outline, Outline_Deleter>;

Profil_DB_Record Record(int letter, double h, double b, double s, double t, double r = 0) {
  Profil_DB_Record rec{};
  rec.letter = letter;
  rec.values[0] = static_cast<float>(h), rec.values[1] = static_cast<float>(b);
  rec.values[2] = static_cast<float>(s), rec.values[3] = static_cast<float>(t);
  rec.values[26] = static_cast<float>(r);
  return rec;
}

TEST(DwqbDbout, IpeLikeRecord) {
  const Profil_DB_Record rec = Record('D', 30, 15, 0.71, 1.07, 1.5);
  Outline_Ptr o(Build_Profil_DB_Outline(&rec));
  ASSERT_TRUE(o);
  ASSERT_EQ(o->point_count, 6);
  ASSERT_EQ(o->segment_count, 5);
  EXPECT_NEAR(o->points[1].z, 0.535, 1e-6);
  EXPECT_NEAR(o->points[4].z, 29.465, 1e-5);
  EXPECT_EQ(o->points[1].kind, 3);
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(o->segments[j].rise, 0);
    EXPECT_EQ(o->segments[j].cut_start, 0);
  }
  const Outline_Segment& web = o->segments[2];
  EXPECT_FLOAT_EQ(web.f1_start, 1.5f);
  EXPECT_FLOAT_EQ(web.f1_end, 1.5f);
  EXPECT_FLOAT_EQ(web.f2_start, 1.5f);
  EXPECT_FLOAT_EQ(web.f2_end, 1.5f);
}

TEST(DwqbDbout, InclinedFlangesAndChannels) {
  Profil_DB_Record rec = Record('D', 20, 10, 0.7, 1.1);
  rec.values[37] = 14;
  Outline_Ptr o(Build_Profil_DB_Outline(&rec));
  ASSERT_TRUE(o);
  const double a = 0.5 * std::atan(0.14);
  EXPECT_NEAR(o->segments[0].cut_start, a * 180 / 3.14159265358979323846, 1e-9);
  EXPECT_LT(o->segments[0].t_start, o->segments[0].t_end) << "thinner at the tip";
  // Channel flange thickness given at b/2 from the tip (series 15, h 30) or
  // at half the flange length (series 16): the tip is thinner by
  // 2·w·tan α·L / cos α against the mean, w = (b/2)/L resp. 1/2.
  for (int series : {15, 16}) {
    Profil_DB_Record u = Record('U', 30, 10, 1, 1.6);
    u.series = series;
    u.values[37] = 8;
    Outline_Ptr c(Build_Profil_DB_Outline(&u));
    ASSERT_TRUE(c);
    const double al = 0.5 * std::atan(0.08), L = 10 - 0.5;
    const double w = series == 16 ? 0.5 : 5 / L;
    EXPECT_NEAR(c->points[0].z, 0.8 - w * std::tan(al) * L, 1e-6) << series;
  }
}

TEST(DwqbDbout, ZAngleTubesAndUnknown) {
  Profil_DB_Record z = Record('Z', 20, 15, 1, 1.2, 0.8);
  Outline_Ptr o(Build_Profil_DB_Outline(&z));
  ASSERT_TRUE(o);
  // The web's fillet: side two at its start, side one at its end.
  EXPECT_FLOAT_EQ(o->segments[1].f2_start, 0.8f);
  EXPECT_EQ(o->segments[1].f1_start, 0);
  EXPECT_FLOAT_EQ(o->segments[1].f1_end, 0.8f);
  EXPECT_EQ(o->segments[1].f2_end, 0);
  Profil_DB_Record k = Record('K', 20, 20, 1, 0);
  o.reset(Build_Profil_DB_Outline(&k));
  ASSERT_TRUE(o);
  EXPECT_EQ(o->segments[0].rise, -9.5);
  Profil_DB_Record bar = Record('O', 20, 20, 0, 0);
  EXPECT_EQ(Build_Profil_DB_Outline(&bar), nullptr);
  EXPECT_EQ(Build_Profil_DB_Outline(nullptr), nullptr);
}

TEST(DwqbDbout, EllipseArcs) {
  double x, zr, bx, az;
  // A circle: both first evaluations are 0 and x stays at 0.7 B.
  Solve_Ellipse_Arcs(5, 5, &x, &zr, &bx, &az);
  EXPECT_DOUBLE_EQ(x, 3.5);
  EXPECT_NEAR(zr, std::sqrt(25 - 3.5 * 3.5), 1e-12);
  EXPECT_DOUBLE_EQ(bx, 1.5);
  // An ellipse: the point lies on it and the two arcs meet tangentially,
  // i.e. the centres (x_c, 0), (0, z_c) and (x, zr) are on one line.
  const double A = 4, B = 8;
  Solve_Ellipse_Arcs(A, B, &x, &zr, &bx, &az);
  EXPECT_NEAR(zr, A / B * std::sqrt(B * B - x * x), 1e-9);
  const double R1 = ((B - x) * (B - x) + zr * zr) / (2 * (B - x));
  const double R2 = ((A - zr) * (A - zr) + x * x) / (2 * (A - zr));
  EXPECT_NEAR((R1 - (B - x)) * (R2 - (A - zr)), x * zr, 1e-6 * x * zr);
  EXPECT_DOUBLE_EQ(az, A - zr);
}

}  // namespace dwqb_dbout_test
