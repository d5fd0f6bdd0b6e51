#include "bexacalc/grbcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace grbcalc_test {

constexpr int kAbsent = 99999;
constexpr int kFull[11] = {0, 1, 2, 3, 4, 5, 6, kAbsent, kAbsent, kAbsent, kAbsent};

// ---------------------------------------------------------------------------
// Transformations of element ends

OffsetTransform Spec(uint32_t flags, const int* index, int n) {
  OffsetTransform s{};
  s.flags = flags;
  s.length = 4.0;
  s.component_index = index;
  s.dimension = n;
  return s;
}

TEST(GrbTransform, RotationAboutAxisIsOrthogonalAndSkipsAbsentComponents) {
  // Full layout: T T^T = I for any angle, and the start block is turned in
  // the pairs (1,2) and (4,5): row 1 of the identity becomes (c, -s).
  OffsetTransform s = Spec(kOffsetIdentity | kOffsetRotateAxis, kFull, 7);
  s.start_angle = 0.3;
  s.end_angle = -1.1;
  std::vector<double> m(14 * 14);
  Build_Element_Transform(&s, m.data(), nullptr);
  for (int i = 0; i < 14; ++i)
    for (int j = 0; j < 14; ++j) {
      double dot = 0.0;
      for (int k = 0; k < 14; ++k) dot += m[i * 14 + k] * m[j * 14 + k];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-14) << i << "," << j;
    }
  EXPECT_NEAR(m[1 * 14 + 1], std::cos(0.3), 1e-15);
  EXPECT_NEAR(m[1 * 14 + 2], -std::sin(0.3), 1e-15);
  EXPECT_NEAR(m[(7 + 4) * 14 + 7 + 5], -std::sin(-1.1), 1e-15);

  // Component 2 absent: the pair (1,2) stays, the pair (4,5) still turns.
  int index[11] = {0, 1, kAbsent, 2, 3, 4, 5, kAbsent, kAbsent, kAbsent, kAbsent};
  s = Spec(kOffsetIdentity | kOffsetRotateAxis, index, 6);
  s.start_angle = 0.3;
  std::vector<double> p(6 * 6);
  Build_Node_Transform(&s, p.data());
  EXPECT_EQ(p[1 * 6 + 1], 1.0);
  EXPECT_NEAR(p[3 * 6 + 3], std::cos(0.3), 1e-15);  // component 4 at position 3
  EXPECT_NEAR(p[3 * 6 + 4], -std::sin(0.3), 1e-15);
}

TEST(GrbTransform, InclinationLength) {
  // dz = 3 over L = 4 gives 5; then dy = 12 gives sqrt(25 + 144) = 13.
  struct Case {
    const char* name;
    double start_y, start_z, end_y, end_z, length;
  } cases[] = {
      {"equal offsets keep L", 0.5, 0.7, 0.5, 0.7, 4.0},
      {"z only", 0.0, 0.0, 0.0, 3.0, 5.0},
      {"z then y", 0.0, 0.0, 12.0, 3.0, 13.0},
      {"y only", 1.0, 0.0, 4.0, 0.0, 5.0},
  };
  for (const Case& c : cases) {
    OffsetTransform s = Spec(kOffsetIdentity | kOffsetIncline, kFull, 7);
    s.start_offsets[1] = c.start_y;
    s.start_offsets[2] = c.start_z;
    s.end_offsets[1] = c.end_y;
    s.end_offsets[2] = c.end_z;
    std::vector<double> m(14 * 14);
    double element = -1.0, axis = -1.0;
    Build_Element_Transform(&s, m.data(), &element);
    std::vector<double> a(7 * 7);
    Build_Axis_Transform(&s, a.data(), &axis);
    EXPECT_NEAR(element, c.length, 1e-12) << c.name;
    EXPECT_NEAR(axis, c.length, 1e-12) << c.name;
  }
  // The z inclination turns (0,2) by cos 0.8, sin 0.6 in both blocks; the
  // axis transform leaves the rotations alone.
  OffsetTransform s = Spec(kOffsetIdentity | kOffsetIncline, kFull, 7);
  s.end_offsets[2] = 3.0;
  std::vector<double> m(14 * 14), a(7 * 7);
  Build_Element_Transform(&s, m.data(), nullptr);
  Build_Axis_Transform(&s, a.data(), nullptr);
  EXPECT_NEAR(m[0 * 14 + 2], -0.6, 1e-15);
  EXPECT_NEAR(m[(7 + 3) * 14 + 7 + 5], -0.6, 1e-15);
  EXPECT_NEAR(a[0 * 7 + 2], -0.6, 1e-15);
  EXPECT_EQ(a[3 * 7 + 5], 0.0);
  EXPECT_EQ(a[3 * 7 + 3], 1.0);
}

TEST(GrbTransform, RigidOffsetsFollowRigidBodyKinematics) {
  // With d_end = T^T d_axis, a rigid link to the point r = (o0, o1, o2)
  // moves it by u + theta x r; the warping term adds o2 psi to theta_z,
  // o1 psi to theta_y and -o3 psi to u.
  const double o[4] = {0.2, -0.3, 0.5, 0.07};
  const double d[7] = {0.01, -0.02, 0.03, 0.004, -0.005, 0.006, 0.0007};
  struct Case {
    const char* name;
    uint32_t flags;
    bool warping;
  } cases[] = {{"with warping couplings", kOffsetIdentity | kOffsetRigid, true},
               {"warping couplings suppressed",
                kOffsetIdentity | kOffsetRigid | kOffsetNoWarpCoupling, false}};
  for (const Case& c : cases) {
    OffsetTransform s = Spec(c.flags, kFull, 7);
    for (int i = 0; i < 4; ++i) s.start_offsets[i] = o[i];
    std::vector<double> m(7 * 7);
    Build_Node_Transform(&s, m.data());
    double e[7];
    Mat_T_Vec_Square(m.data(), 7, d, e, 7);
    const double phi = d[3], ty = d[4], tz = d[5], psi = c.warping ? d[6] : 0.0;
    const double expect[7] = {d[0] + ty * o[2] - tz * o[1] - o[3] * psi,
                              d[1] + tz * o[0] - phi * o[2],
                              d[2] + phi * o[1] - ty * o[0],
                              d[3],
                              d[4] + o[1] * psi,
                              d[5] + o[2] * psi,
                              d[6]};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(e[i], expect[i], 1e-15) << c.name << " " << i;
  }
}

// ---------------------------------------------------------------------------
// Vector moves and springs

TEST(GrbShift, ForceAndDisplacementMovesAreCrossProducts) {
  // Moment terms: p = -v + (0, 0, 0, e x F, ey My + ez Mz + w N);
  // displacements: r = -v + (theta x e, 0, ey psi, ez psi) + w psi on u.
  const double e[3] = {0.4, -0.7, 1.3};
  const double w = 0.25;
  const double v[11] = {10, -4, 6, 1, 2, -3, 0.5, 0, 0, 0, 0};
  double p[11] = {};
  double k[11 * 11] = {};
  Shift_Force_Vector(e, w, v, p, k, 11);
  const double exf[3] = {e[1] * v[2] - e[2] * v[1], e[2] * v[0] - e[0] * v[2],
                         e[0] * v[1] - e[1] * v[0]};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], -v[i], 1e-14);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[3 + i] + v[3 + i], exf[i], 1e-14) << i;
  EXPECT_NEAR(p[6] + v[6], e[1] * v[4] + e[2] * v[5] + w * v[0], 1e-14);
  // Second-order terms: symmetric, K33 = ey Vy + ez Vz.
  EXPECT_NEAR(k[3 * 11 + 3], e[1] * v[1] + e[2] * v[2], 1e-14);
  EXPECT_EQ(k[4 * 11 + 5], k[5 * 11 + 4]);
  EXPECT_EQ(k[3 * 11 + 4], k[4 * 11 + 3]);

  const double d[11] = {0.01, -0.02, 0.03, 0.004, -0.005, 0.006, 0.0007, 0, 0, 0, 0};
  double r[11] = {};
  Shift_Displacement_Vector(e, w, d, r);
  const double txe[3] = {d[4] * e[2] - d[5] * e[1], d[5] * e[0] - d[3] * e[2],
                         d[3] * e[1] - d[4] * e[0]};
  EXPECT_NEAR(r[0] + d[0], txe[0] + w * d[6], 1e-15);
  EXPECT_NEAR(r[1] + d[1], txe[1], 1e-15);
  EXPECT_NEAR(r[2] + d[2], txe[2], 1e-15);
  EXPECT_NEAR(r[4] + d[4], e[1] * d[6], 1e-15);
  EXPECT_NEAR(r[5] + d[5], e[2] * d[6], 1e-15);

  // Null outputs are skipped.
  Shift_Force_Vector(e, w, v, nullptr, nullptr, 11);
  Shift_Displacement_Vector(e, w, d, nullptr);
}

// Strain energy of a point spring of stiffnesses c (spring axes) at the
// offsets (ey, ez) of the section, turned by angle a, for the section
// displacement d: the displacement is turned into the spring axes, then
// u_s = u - ey' tz' + ez' ty', v_s = v' - ez' phi, w_s = w' + ey' phi,
// ty_s = ty' + ey' psi, tz_s = tz' + ez' psi.
double Spring_Energy(const double* c, double ey, double ez, double a, const double* d) {
  const double ca = std::cos(a), sa = std::sin(a);
  const double ey1 = ey * ca - ez * sa, ez1 = ez * ca + ey * sa;
  const double v1 = ca * d[1] - sa * d[2], w1 = sa * d[1] + ca * d[2];
  const double ty1 = ca * d[4] - sa * d[5], tz1 = sa * d[4] + ca * d[5];
  const double phi = d[3], psi = d[6];
  const double us = d[0] - ey1 * tz1 + ez1 * ty1;
  const double vs = v1 - ez1 * phi, ws = w1 + ey1 * phi;
  const double tys = ty1 + ey1 * psi, tzs = tz1 + ez1 * psi;
  return c[0] * us * us + c[1] * vs * vs + c[2] * ws * ws + c[3] * phi * phi +
         c[4] * tys * tys + c[5] * tzs * tzs + c[6] * psi * psi;
}

TEST(GrbPointSpring, MatrixMatchesSpringEnergy) {
  const double c[11] = {300, 200, 500, 40, 70, 90, 11, 0, 0, 0, 0};
  const double d[11] = {0.3, -0.2, 0.5, 0.11, -0.7, 0.4, 0.9, 0, 0, 0, 0};
  struct Case {
    const char* name;
    double ey, ez, angle;
  } cases[] = {
      {"offset y", 0.4, 0.0, 0.0},
      {"offset z", 0.0, -0.6, 0.0},
      {"both offsets", 0.4, -0.6, 0.0},
      {"angle only", 0.0, 0.0, 0.5},
      {"offsets and angle", 0.4, -0.6, 0.5},
  };
  for (const Case& k : cases) {
    const double offsets[3] = {0.0, k.ey, k.ez};
    double diagonal[11] = {};
    // m already holds another spring; it must come back unchanged plus this
    // spring's matrix, not turned with it.
    double m[11 * 11] = {};
    m[1 * 11 + 1] = 1000.0;
    m[4 * 11 + 0] = m[0 * 11 + 4] = 55.0;
    ASSERT_EQ(Add_Point_Spring_Matrix(offsets, k.angle, c, nullptr, 11, diagonal, m, 11), 2)
        << k.name;
    m[1 * 11 + 1] -= 1000.0;
    m[4 * 11 + 0] -= 55.0;
    m[0 * 11 + 4] -= 55.0;
    double energy = 0.0;
    for (int i = 0; i < 11; ++i)
      for (int j = 0; j < 11; ++j) energy += d[i] * m[i * 11 + j] * d[j];
    EXPECT_NEAR(energy, Spring_Energy(c, k.ey, k.ez, k.angle, d), 1e-9) << k.name;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(diagonal[i], 0.0) << k.name;
  }
}

TEST(GrbPointSpring, ResultsAndEdgeCases) {
  const double none[3] = {0.0, 0.0, 0.0};
  const double off[3] = {0.0, 0.2, 0.0};
  double diagonal[11] = {};
  double m[11 * 11] = {};
  const double zeros[11] = {};
  EXPECT_EQ(Add_Point_Spring_Matrix(off, 0.3, zeros, nullptr, 11, diagonal, m, 11), 0);
  EXPECT_EQ(Add_Point_Spring_Matrix(nullptr, 0.0, zeros, nullptr, 11, diagonal, m, 11), 0);

  // A negative value without offsets or angle lands unchanged on the diagonal.
  const double fixed[1] = {-1.0};
  const int comp2[1] = {2};
  EXPECT_EQ(Add_Point_Spring_Matrix(none, 0.0, fixed, comp2, 1, diagonal, m, 11), 1);
  EXPECT_EQ(diagonal[2], -1.0);
  // With an offset it becomes rigid (1e12) in the matrix.
  EXPECT_EQ(Add_Point_Spring_Matrix(off, 0.0, fixed, comp2, 1, diagonal, m, 11), 2);
  EXPECT_EQ(m[2 * 11 + 2], 1e12);
  // An index list needs a count; components outside 0..10 are skipped.
  EXPECT_EQ(Add_Point_Spring_Matrix(none, 0.0, fixed, comp2, 0, diagonal, m, 11), 0);
  const int bad[2] = {11, -1};
  const double two[2] = {5.0, 6.0};
  EXPECT_EQ(Add_Point_Spring_Matrix(none, 0.0, two, bad, 2, diagonal, m, 11), 0);
  for (int i = 0; i < 121; ++i) {
    if (i == 2 * 11 + 2) continue;
    EXPECT_EQ(m[i], 0.0) << i;
  }
}

// ---------------------------------------------------------------------------
// Vector and matrix utilities

TEST(GrbUtilities, ProductsAgainstHandResults) {
  // A = [1 2; 3 4], B = diag(2, 1): A B A^T = [6 14; 14 34].
  const double a[4] = {1, 2, 3, 4};
  const double b[4] = {2, 0, 0, 1};
  const double d[2] = {2, 1};
  double r[4], work[2];
  Congruence_ABAt(a, 2, b, r, 2, work);
  EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{6, 14, 14, 34}));
  Congruence_ADAt(a, 2, d, r, 2, work);
  EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{6, 14, 14, 34}));

  // B (2 x 3) = [1 0 2; 0 1 1], A (3 x 2) = [1 2; 3 4; 5 6]: B A = [11 14; 8 10].
  const double bm[6] = {1, 0, 2, 0, 1, 1};
  const double am[6] = {1, 2, 3, 4, 5, 6};
  double rm[4] = {};
  Mat_Mul(am, 2, 2, 3, bm, 3, 2, rm, 2);
  EXPECT_EQ(std::vector<double>(rm, rm + 4), (std::vector<double>{11, 14, 8, 10}));
  // B (2 x 2) times transpose of A (3 x 2): [1 2; 0 1] [1 3 5; 2 4 6].
  const double b2[4] = {1, 2, 0, 1};
  double rt[6] = {};
  Mat_Mul_BT(am, 2, 2, 3, b2, 2, 2, rt, 3);
  EXPECT_EQ(std::vector<double>(rt, rt + 6), (std::vector<double>{5, 11, 17, 2, 4, 6}));
  double tr[6] = {};
  Transpose_Copy(am, 2, 2, 3, tr, 3);
  EXPECT_EQ(std::vector<double>(tr, tr + 6), (std::vector<double>{1, 3, 5, 2, 4, 6}));

  // M = [1 2 3; 4 5 6], v = (1, 1, 1): M v = (6, 15); M^T (1, 2) = (9, 12, 15).
  const double mm[6] = {1, 2, 3, 4, 5, 6};
  const double ones[3] = {1, 1, 1};
  const double v2[2] = {1, 2};
  double out[3] = {};
  Mat_Vec(mm, 3, ones, 3, out, 2);
  EXPECT_EQ(out[0], 6.0);
  EXPECT_EQ(out[1], 15.0);
  Mat_T_Vec(mm, 3, v2, 2, out, 3);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{9, 12, 15}));

  double sym[4] = {1, 1, 1, 1};
  Scale_Matrix_Sym(d, sym, 2);
  EXPECT_EQ(std::vector<double>(sym, sym + 4), (std::vector<double>{4, 2, 2, 1}));

  double pair[2] = {1, 0};
  Rotate_Pair(0.6, 0.8, 0, 1, pair);
  EXPECT_EQ(pair[0], 0.6);
  EXPECT_EQ(pair[1], -0.8);
}

TEST(GrbUtilities, ScatterSkipsOutOfRangeIndices) {
  const int idx[3] = {2, kAbsent, 0};
  const double b[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  double m[9] = {};
  Scatter_Add_Block_Bounded(3, 0, idx, b, 3, 3, m);
  // Rows/columns of entry 1 dropped: M[2][2]=1, M[2][0]=3, M[0][2]=7, M[0][0]=9.
  EXPECT_EQ(std::vector<double>(m, m + 9), (std::vector<double>{9, 0, 7, 0, 0, 0, 3, 0, 1}));
  const double v[3] = {1, 2, 3};
  double t[3] = {};
  const int neg[3] = {2, -1, 0};
  Scatter_Add_Vector_Bounded(3, neg, v, 3, t);
  EXPECT_EQ(std::vector<double>(t, t + 3), (std::vector<double>{3, 0, 1}));
  const int ok[2] = {1, 0};
  double m2[4] = {};
  Scatter_Add_Block(2, 2, ok, b, m2);
  EXPECT_EQ(std::vector<double>(m2, m2 + 4), (std::vector<double>{4, 3, 2, 1}));
}

TEST(GrbUtilities, StridedAndSubmatrixOperations) {
  double m[6] = {1, 2, 3, 4, 5, 6};  // 2 rows x 3
  Scale_Submatrix(2.0, m, 2, 3, 2, 2);  // columns 0 and 2 of both rows
  EXPECT_EQ(std::vector<double>(m, m + 6), (std::vector<double>{2, 2, 6, 8, 5, 12}));
  const double a[4] = {1, 1, 1, 1};
  double b[6] = {};
  Axpy_Submatrix(a, 1, 2, 3.0, b, 1, 3, 2, 2);
  EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{3, 3, 0, 3, 3, 0}));
  Add_Submatrix(a, 1, 2, b, 1, 3, 1, 2);
  EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{4, 3, 0, 4, 3, 0}));
  double s[4] = {1, 1, 1, 1};
  Axpy_Strided(a, 1, 0.5, s, 2, 2);
  Add_Strided(a, 2, s, 2, 1);
  EXPECT_EQ(std::vector<double>(s, s + 4), (std::vector<double>{2.5, 1, 1.5, 1}));
}

TEST(GrbUtilities, NonPositiveCountsChangeNothing) {
  double p[2] = {7, 7};
  const double q[2] = {1, 1};
  const int idx[2] = {0, 1};
  Clear_Doubles(p, 0);
  Fill_Doubles(p, -1, 3.0);
  Copy_Doubles(q, p, 0);
  Add_Doubles(q, p, 0);
  Scale_Doubles(2.0, p, 0);
  Scatter_Add_Vector(0, idx, q, p);
  Axpy_Strided(q, 1, 2.0, p, 1, 0);
  Interpolate_Vector(0.5, nullptr, q, p, 0);
  Mat_Mul(q, 1, 1, 0, q, 1, 1, p, 1);
  EXPECT_EQ(p[0], 7.0);
  EXPECT_EQ(p[1], 7.0);
}

TEST(GrbUtilities, InterpolateVectorAndRows) {
  const double a[4] = {0, 10, 20, 30};
  const double b[4] = {10, 10, 0, 0};
  double out[4] = {-1, -1, -1, -1};
  Interpolate_Vector(0.25, a, b, out, 2);
  EXPECT_EQ(out[0], 2.5);
  EXPECT_EQ(out[1], 10.0);
  Interpolate_Vector(0.25, a, nullptr, out, 2);  // a missing input writes zeros
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  Interpolate_Vector(0.25, a, b, nullptr, 2);  // no output: nothing happens
  double rows[4] = {-1, -1, -1, -1};
  Interpolate_Rows(0.5, a, b, rows, 1, 2, 2);  // column 0 of two rows, stride 2
  EXPECT_EQ(rows[0], 5.0);
  EXPECT_EQ(rows[2], 10.0);
  EXPECT_EQ(rows[1], -1.0);
}

TEST(GrbUtilities, FindExtremes) {
  struct Case {
    const char* name;
    std::vector<double> a, b;
    int n, s;
    double min, max, absmax;
    int i_min, i_max, i_abs;
  } cases[] = {
      {"difference b - a", {1, 1, 1, 1}, {3, -4, 0, 2}, 4, 1, -5, 2, 5, 1, 0, 1},
      {"a missing: b alone", {}, {3, -4, 0, 5}, 4, 1, -4, 5, 5, 1, 3, 3},
      {"b missing: a alone", {2, 9, -1}, {}, 3, 1, -1, 9, 9, 2, 1, 1},
      {"stride 2, positions as offsets", {}, {0, 99, -3, 99, 7, 99}, 3, 2, -3, 7, 7, 2, 4, 4},
      {"tie of |min| and |max|: smaller position", {}, {1, 4, -4}, 3, 1, -4, 4, 4, 2, 1, 1},
      {"tie the other way", {}, {-4, 1, 4}, 3, 1, -4, 4, 4, 0, 2, 0},
      {"first occurrence kept", {}, {2, 2, 1, 1}, 4, 1, 1, 2, 2, 2, 0, 0},
      {"both missing", {}, {}, 3, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double mn = -9, mx = -9, ab = -9;
    int imn = -9, imx = -9, iab = -9;
    Find_Extremes(c.a.empty() ? nullptr : c.a.data(), c.b.empty() ? nullptr : c.b.data(), c.n,
                  c.s, &mn, &mx, &ab, &imn, &imx, &iab);
    EXPECT_EQ(mn, c.min) << c.name;
    EXPECT_EQ(mx, c.max) << c.name;
    EXPECT_EQ(ab, c.absmax) << c.name;
    EXPECT_EQ(imn, c.i_min) << c.name;
    EXPECT_EQ(imx, c.i_max) << c.name;
    EXPECT_EQ(iab, c.i_abs) << c.name;
  }
  Find_Extremes(nullptr, nullptr, 3, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Tables and integration

TEST(GrbTables, GaussRuleIsTheSevenPointLegendreRule) {
  // Points are the roots of P7(x) = (429x^7 - 693x^5 + 315x^3 - 35x)/16 on
  // -1..1 mapped to 0..1; weights sum to 1; the rule integrates x^d on 0..1
  // to 1/(d + 1) for d <= 13 (2 * 7 - 1) and no longer for d = 14.
  ASSERT_EQ(FE_INT_POINT_LINE7.rows, 7);
  ASSERT_EQ(FE_INT_FACTOR_LINE7.rows, 7);
  double sum = 0.0;
  for (int i = 0; i < 7; ++i) {
    const double x = 2.0 * FE_INT_POINT_LINE7.values[i] - 1.0;
    const double p7 = (429 * std::pow(x, 7) - 693 * std::pow(x, 5) + 315 * std::pow(x, 3) - 35 * x) / 16;
    EXPECT_NEAR(p7, 0.0, 1e-14) << "point " << i;
    sum += FE_INT_FACTOR_LINE7.values[i];
  }
  EXPECT_NEAR(sum, 1.0, 1e-15);
  for (int d = 0; d <= 14; ++d) {
    double q = 0.0;
    for (int i = 0; i < 7; ++i)
      q += FE_INT_FACTOR_LINE7.values[i] * std::pow(FE_INT_POINT_LINE7.values[i], d);
    if (d <= 13)
      EXPECT_NEAR(q, 1.0 / (d + 1), 1e-15) << "degree " << d;
    else
      EXPECT_GT(std::fabs(q - 1.0 / (d + 1)), 1e-9) << "degree " << d;
  }
  // The published 10-digit values.
  EXPECT_NEAR(FE_INT_POINT_LINE7.values[0], 0.0254460438, 1e-10);
  EXPECT_NEAR(FE_INT_FACTOR_LINE7.values[3], 0.2089795918, 1e-10);
}

// Closed forms of the shape functions and their derivatives.
double Hermite(int order, int j, double x) {
  const double h[3][4] = {
      {1 - 3 * x * x + 2 * x * x * x, x - 2 * x * x + x * x * x, 3 * x * x - 2 * x * x * x,
       -x * x + x * x * x},
      {-6 * x + 6 * x * x, 1 - 4 * x + 3 * x * x, 6 * x - 6 * x * x, -2 * x + 3 * x * x},
      {-6 + 12 * x, -4 + 6 * x, 6 - 12 * x, -2 + 6 * x}};
  return h[order][j];
}

TEST(GrbTables, ShapeFunctionTablesMatchClosedForms) {
  const Grb_Const_Table* at[3] = {&FE_INT_FUNCT_LINE7_HLINE2, &FE_INT_FUNCT_LINE7_dHLINE2,
                                  &FE_INT_FUNCT_LINE7_d2HLINE2};
  const Grb_Const_Table* poly[3] = {&FE_POLYNOM_HLINE2, &FE_POLYNOM_dHLINE2, &FE_POLYNOM_d2HLINE2};
  for (int o = 0; o < 3; ++o)
    for (int i = 0; i < 7; ++i) {
      const double x = FE_INT_POINT_LINE7.values[i];
      for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(at[o]->values[i * 4 + j], Hermite(o, j, x), 1e-14) << at[o]->name;
        EXPECT_NEAR(Grb_Polynom_Value(poly[o], j, 1, &x), Hermite(o, j, x), 1e-14) << poly[o]->name;
      }
    }
  for (int i = 0; i < 7; ++i) {
    const double x = FE_INT_POINT_LINE7.values[i];
    const double* l = FE_INT_FUNCT_LINE7_LINE2.values + 2 * i;
    const double* lp = FE_INT_FUNCT_LINE7_LINE2P.values + 4 * i;
    const double* dlp = FE_INT_FUNCT_LINE7_dLINE2P.values + 4 * i;
    EXPECT_NEAR(l[0], 1 - x, 1e-15);
    EXPECT_NEAR(l[1], x, 1e-15);
    EXPECT_EQ(FE_INT_FUNCT_LINE7_dLINE2.values[2 * i], -1.0);
    EXPECT_NEAR(lp[1], 0.5 * x - 0.5 * x * x, 1e-15);
    EXPECT_NEAR(lp[3], -0.5 * x + 0.5 * x * x, 1e-15);
    EXPECT_NEAR(dlp[1], 0.5 - x, 1e-15);
  }
  EXPECT_EQ(std::string(FE_INT_FUNCT_LINE7_HLINE2.name), "FE_INT_FUNCT_LINE7_HLINE2");
}

TEST(GrbTables, PolynomialEvaluation) {
  // 1 + 2x + 3y + 4xy as a degree-1 tensor in two variables, x innermost.
  const double c[4] = {1, 2, 3, 4};
  const double pt[2] = {0.5, -2.0};
  EXPECT_DOUBLE_EQ(Grb_Polynom_Eval(c, 1, 2, pt), 1 + 1 - 6 - 4);
  EXPECT_EQ(Grb_Polynom_Eval(c, 1, 0, pt), 0.0);
  const double x = 0.3;
  EXPECT_EQ(Grb_Polynom_Value(&FE_POLYNOM_LINE2, 2, 1, &x), 0.0);   // beyond the table
  EXPECT_EQ(Grb_Polynom_Value(&FE_POLYNOM_LINE2, 1, 0, &x), 0.0);   // no variables
  EXPECT_DOUBLE_EQ(Grb_Polynom_Value(&FE_POLYNOM_LINE2, 0, 1, &x), 0.7);
}

TEST(GrbIntegration, DescriptorLayoutPerFlags) {
  // u, v, w, twist, ty, tz, warping at positions 0..6: plane 1 dofs 2, 4, 9, 11.
  Grb_Integration g;
  Grb_Interpolation ip;
  ASSERT_EQ(Grb_Build_Integration(kFull, 7, &g, &ip), 4);
  EXPECT_EQ(g.dimension, 14);
  EXPECT_EQ(g.points, 7);
  EXPECT_EQ(g.values, 21);
  const int p1 = Grb_Integration_Item(&g, kGrbGroupPlane1);
  ASSERT_GE(p1, 0);
  EXPECT_EQ(std::vector<int>(g.items[p1].dofs, g.items[p1].dofs + 4),
            (std::vector<int>{2, 4, 9, 11}));
  const int p2 = Grb_Integration_Item(&g, kGrbGroupPlane2);
  EXPECT_EQ(std::vector<int>(g.items[p2].dofs, g.items[p2].dofs + 4),
            (std::vector<int>{1, 5, 8, 12}));
  const int wp = Grb_Integration_Item(&g, kGrbGroupWarping);
  EXPECT_EQ(std::vector<int>(g.items[wp].dofs, g.items[wp].dofs + 4),
            (std::vector<int>{3, 6, 10, 13}));
  EXPECT_EQ(Grb_Integration_Item(&g, kGrbGroupStVenant), -1);
  EXPECT_EQ(ip.item_count, 4);
  EXPECT_EQ(ip.items[p1].table[0], &FE_POLYNOM_HLINE2);
  EXPECT_EQ(g.items[p1].table[2], &FE_INT_FUNCT_LINE7_d2HLINE2);

  // Axial and St Venant torsion only: u at 0, twist at 1, both linear.
  const int index[11] = {0, kAbsent, kAbsent, 1, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent,
                         kAbsent, kAbsent};
  ASSERT_EQ(Grb_Build_Integration(index, 2, &g, nullptr), 2);
  const int sv = Grb_Integration_Item(&g, kGrbGroupStVenant);
  ASSERT_GE(sv, 0);
  EXPECT_EQ(g.items[sv].functions, 2);
  EXPECT_EQ(g.items[sv].dofs[0], 1);
  EXPECT_EQ(g.items[sv].dofs[1], 3);
  EXPECT_EQ(g.items[sv].table[2], nullptr);
}

// A point callback driven by a small script: constant D and d values for
// chosen order pairs, an optional point that answers 0.
struct Script {
  int item_a = 0, item_b = 0;
  int m = 0, o = 0;
  double value = 0.0;
  int matrix_flags = 0x1;
  int result = 3;
  int vector_order = -1;
  int skip_point = -1;
  std::vector<double> xi_seen;
};

int Scripted(int point, double xi, void* context, Grb_Point_Work* work, int orders,
             int* matrix_orders, int* vector_orders) {
  Script* s = static_cast<Script*>(context);
  s->xi_seen.push_back(xi);
  EXPECT_EQ(orders, 3);
  if (point == s->skip_point) return 0;
  work->matrix[s->m][s->o][s->item_a * kGrbMaxItems + s->item_b] = s->value;
  work->matrix_flags[s->m][s->o] = s->matrix_flags;
  if (s->vector_order >= 0) {
    work->vector[s->vector_order][s->item_a] = s->value;
    work->vector_flags[s->vector_order] = 0x1;
  }
  if (matrix_orders) *matrix_orders = s->result;
  if (vector_orders) *vector_orders = s->result;
  return s->result;
}

// Layout u, w, ty at positions 0, 1, 2 (n = 3): axial dofs 0, 3; plane 1
// dofs 1, 2, 4, 5.
const int kBeam3[11] = {0, kAbsent, 1, kAbsent, 2, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent,
                        kAbsent};

TEST(GrbIntegration, ConstantOneOverLengthGivesLength) {
  Grb_Integration g;
  ASSERT_EQ(Grb_Build_Integration(kBeam3, 3, &g, nullptr), 2);
  const int axial = Grb_Integration_Item(&g, kGrbGroupAxial);
  Script s;
  s.item_a = axial;
  s.vector_order = 0;
  s.value = 1.0;
  s.result = 1;
  // Integral of (1 - xi) and xi over L = 2.5: L/2 each, together L.
  double r[6];
  Grb_Integrate_Vector(&g, Scripted, &s, 2.5, nullptr, r);
  EXPECT_NEAR(r[0], 1.25, 1e-14);
  EXPECT_NEAR(r[3], 1.25, 1e-14);
  EXPECT_EQ(r[1], 0.0);
  ASSERT_EQ(s.xi_seen.size(), 7u);
  EXPECT_EQ(s.xi_seen[3], 0.5);

  // A point that answers 0 adds nothing: the sum loses w3 L.
  s.skip_point = 3;
  Grb_Integrate_Vector(&g, Scripted, &s, 2.5, nullptr, r);
  EXPECT_NEAR(r[0] + r[3], 2.5 * (1.0 - FE_INT_FACTOR_LINE7.values[3]), 1e-14);
}

TEST(GrbIntegration, MatrixTermsGiveTheClassicalBeamMatrices) {
  // On xi with slopes per unit xi: bending EI (second x second) gives
  // EI/L^3 [12 6 -12 6; 6 4 -6 2; -12 -6 12 -6; 6 2 -6 4]; axial EA (first x
  // first) gives EA/L [1 -1; -1 1]; the geometric term N (first x first)
  // gives N/(30 L) [36 3 -36 3; 3 4 -3 -1; ...]. L = 2.
  Grb_Integration g;
  Grb_Build_Integration(kBeam3, 3, &g, nullptr);
  const int axial = Grb_Integration_Item(&g, kGrbGroupAxial);
  const int plane = Grb_Integration_Item(&g, kGrbGroupPlane1);
  const double L = 2.0;
  const int w_dofs[4] = {1, 2, 4, 5};
  struct Case {
    const char* name;
    int item, m;
    double value;
    double k[4][4];
    double scale;
  } cases[] = {
      {"bending", plane, 2, 7.0, {{12, 6, -12, 6}, {6, 4, -6, 2}, {-12, -6, 12, -6}, {6, 2, -6, 4}}, 7.0 / (L * L * L)},
      {"geometric", plane, 1, 3.0, {{36, 3, -36, 3}, {3, 4, -3, -1}, {-36, -3, 36, -3}, {3, -1, -3, 4}}, 3.0 / (30 * L)},
  };
  for (const Case& c : cases) {
    Script s;
    s.item_a = s.item_b = c.item;
    s.m = s.o = c.m;
    s.value = c.value;
    s.matrix_flags = 0x1;
    double k[36];
    Grb_Integrate_Matrix(&g, Scripted, &s, L, nullptr, k);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(k[w_dofs[i] * 6 + w_dofs[j]], c.scale * c.k[i][j], 1e-12)
            << c.name << " " << i << "," << j;
    EXPECT_EQ(k[0], 0.0) << c.name;
  }
  Script s;
  s.item_a = s.item_b = axial;
  s.m = s.o = 1;
  s.value = 5.0;
  double k[36];
  Grb_Integrate_Matrix(&g, Scripted, &s, L, nullptr, k);
  EXPECT_NEAR(k[0 * 6 + 0], 2.5, 1e-14);
  EXPECT_NEAR(k[0 * 6 + 3], -2.5, 1e-14);
  EXPECT_NEAR(k[3 * 6 + 3], 2.5, 1e-14);
}

TEST(GrbIntegration, MixedOrdersAndFlagBits) {
  // Axial first derivative (-1, 1) against the plane-1 second derivatives:
  // the integral of H_j'' over 0..1 is H_j'(1) - H_j'(0) = (0, -1, 0, 1);
  // factor w / L^2. So K[u_a][slope_a] = D/L^2, K[u_a][slope_e] = -D/L^2.
  Grb_Integration g;
  Grb_Build_Integration(kBeam3, 3, &g, nullptr);
  const int axial = Grb_Integration_Item(&g, kGrbGroupAxial);
  const int plane = Grb_Integration_Item(&g, kGrbGroupPlane1);
  const double L = 2.0;
  Script s;
  s.item_a = axial;
  s.item_b = plane;
  s.m = 1;
  s.o = 2;
  s.value = 8.0;
  double k[36];
  Grb_Integrate_Matrix(&g, Scripted, &s, L, nullptr, k);
  EXPECT_NEAR(k[0 * 6 + 2], 2.0, 1e-13);
  EXPECT_NEAR(k[0 * 6 + 5], -2.0, 1e-13);
  EXPECT_NEAR(k[3 * 6 + 2], -2.0, 1e-13);
  EXPECT_NEAR(k[0 * 6 + 1], 0.0, 1e-13);
  EXPECT_EQ(k[2 * 6 + 0], 0.0);  // only the pair that was filled

  struct Case {
    const char* name;
    int result, flags;
  } nothing[] = {{"equal orders only", 3 | kGrbDiagonal, 0x1},
                 {"diagonal over the items", 3, 0x1 | kGrbDiagonal},
                 {"unfilled flag word", 3, 0},
                 {"too few orders", 2, 0x1},
                 {"negative answer", -1, 0x1}};
  for (const Case& c : nothing) {
    s.result = c.result;
    s.matrix_flags = c.flags;
    Grb_Integrate_Matrix(&g, Scripted, &s, L, nullptr, k);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(k[i], 0.0) << c.name << " " << i;
  }
}

TEST(GrbIntegration, ZeroLengthDropsNegativePowers) {
  // With L = 0, 1/L is taken as 0: second x second (w / L^3) and the value
  // term (w L) vanish, first x value (w L^0) stays: integral of (-1) (1-xi)
  // = -1/2 at K[0][0].
  Grb_Integration g;
  Grb_Build_Integration(kBeam3, 3, &g, nullptr);
  const int axial = Grb_Integration_Item(&g, kGrbGroupAxial);
  const int plane = Grb_Integration_Item(&g, kGrbGroupPlane1);
  struct Case {
    const char* name;
    int item, m, o;
    double expect00;
  } cases[] = {{"bending", plane, 2, 2, 0.0}, {"value x value", axial, 0, 0, 0.0},
               {"first x value", axial, 1, 0, -0.5}};
  for (const Case& c : cases) {
    Script s;
    s.item_a = s.item_b = c.item;
    s.m = c.m;
    s.o = c.o;
    s.value = 1.0;
    double k[36];
    Grb_Integrate_Matrix(&g, Scripted, &s, 0.0, nullptr, k);
    double sum = 0.0;
    for (double x : k) sum += std::fabs(x);
    if (c.expect00 == 0.0)
      EXPECT_EQ(sum, 0.0) << c.name;
    else
      EXPECT_NEAR(k[0], c.expect00, 1e-14) << c.name;
    for (double x : k) EXPECT_TRUE(std::isfinite(x)) << c.name;
  }
}

TEST(GrbIntegration, MatrixAndVectorTogether) {
  Grb_Integration g;
  Grb_Build_Integration(kBeam3, 3, &g, nullptr);
  const int axial = Grb_Integration_Item(&g, kGrbGroupAxial);
  Script s;
  s.item_a = s.item_b = axial;
  s.m = s.o = 1;
  s.value = 4.0;
  s.vector_order = 1;
  s.result = 2;
  double k[36], r[6];
  // EA/L [1 -1; -1 1] with EA = 4, L = 2; vector: integral of 4 N' / ... =
  // factor w (L^0): (-4, 4).
  Grb_Integrate_Matrix_Vector(&g, Scripted, &s, 2.0, nullptr, k, r);
  EXPECT_NEAR(k[0], 2.0, 1e-14);
  EXPECT_NEAR(k[3], -2.0, 1e-14);
  EXPECT_NEAR(r[0], -4.0, 1e-14);
  EXPECT_NEAR(r[3], 4.0, 1e-14);
  s.result = 0;  // answers "nothing filled"
  Grb_Integrate_Matrix_Vector(&g, Scripted, &s, 2.0, nullptr, k, r);
  EXPECT_EQ(k[0], 0.0);
  EXPECT_EQ(r[0], 0.0);
}

// End states of plane 1 (w, ty at components 2, 4) for closed-form fields
// on xi: w(x) = x^3 - 2x^2 + 0.5x + 1 (slope w' per unit xi in group 1 and
// 3), moment My(x) = 2x^3 + x - 3 (with L My' in group 4), shear
// Vz(x) = 3x^2 - x + 2 (with L Vz' in group 4).
double W(double x) { return x * x * x - 2 * x * x + 0.5 * x + 1; }
double W1(double x) { return 3 * x * x - 4 * x + 0.5; }
double W2(double x) { return 6 * x - 4; }
double My(double x) { return 2 * x * x * x + x - 3; }
double My1(double x) { return 6 * x * x + 1; }
double Vz(double x) { return 3 * x * x - x + 2; }
double Vz1(double x) { return 6 * x - 1; }

std::vector<double> Plane1_End_States() {
  std::vector<double> nodal(2 * kGrbEndStateValues, 0.0);
  for (int e = 0; e < 2; ++e) {
    const double x = e;
    double* s = nodal.data() + e * kGrbEndStateValues;
    s[2] = s[14 + 2] = W(x);
    s[4] = s[14 + 4] = W1(x);
    s[7 + 4] = My(x);
    s[21 + 4] = My1(x);
    s[7 + 2] = Vz(x);
    s[21 + 2] = Vz1(x);
  }
  return nodal;
}

TEST(GrbIntegration, FieldInterpolationReproducesCubicAndQuadraticFields) {
  Grb_Integration g;
  Grb_Interpolation ip;
  Grb_Build_Integration(kBeam3, 3, &g, &ip);
  const std::vector<double> nodal = Plane1_End_States();
  auto check = [&](const double* f, double x, const std::string& where) {
    EXPECT_NEAR(f[kGrbFieldDisp + 2], W(x), 1e-13) << where;
    EXPECT_NEAR(f[kGrbFieldDisp + 4], W1(x), 1e-13) << where;
    EXPECT_NEAR(f[kGrbFieldDeriv + 2], W1(x), 1e-13) << where;
    EXPECT_NEAR(f[kGrbFieldDeriv + 4], W2(x), 1e-13) << where;
    EXPECT_NEAR(f[kGrbFieldForce + 4], My(x), 1e-13) << where;
    EXPECT_NEAR(f[kGrbFieldForce + 2], Vz(x), 1e-13) << where;
    EXPECT_EQ(f[kGrbFieldDisp + 0], 0.0) << where;  // u of zero end states
  };
  for (int i = 0; i < 7; ++i) {
    double f[kGrbFieldValues] = {};
    Grb_Interpolate_Fields(g.items, g.item_count, nodal.data(), i, f);
    check(f, FE_INT_POINT_LINE7.values[i], "point " + std::to_string(i));
  }
  for (double x : {0.0, 0.3, 0.77, 1.0}) {
    double f[kGrbFieldValues];
    Fill_Doubles(f, kGrbFieldValues, 99.0);
    Grb_Interpolate_At(&ip, x, nodal.data(), f);
    check(f, x, "xi " + std::to_string(x));
    EXPECT_EQ(f[kGrbFieldForce + 6], 0.0);  // cleared slots not interpolated
  }

  // The integrators hand the interpolated fields to the callback.
  struct Seen {
    double w[7];
  } seen{};
  auto cb = [](int point, double, void* ctx, Grb_Point_Work* work, int, int*, int*) {
    static_cast<Seen*>(ctx)->w[point] = work->field[kGrbFieldDisp + 2];
    return 0;
  };
  double r[6];
  Grb_Integrate_Vector(&g, cb, &seen, 1.0, nodal.data(), r);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(seen.w[i], W(FE_INT_POINT_LINE7.values[i]), 1e-13);
}

// ---------------------------------------------------------------------------
// Process

TEST(GrbProcess, OutOfMemoryShowsTheBoxAndEndsWith255) {
  const std::string lines[3] = {"Die Aktion erfordert eine Speicherkapazität, die",
                                "vom Rechner zur Zeit nicht zur Verfügung gestellt",
                                "wird. Die Sitzung muß leider abgebrochen werden."};
  int status = -1;
  try {
    Grb_Abort_No_Memory();
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 255);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const auto& shown = Shown_Message_Boxes()[0].lines;
  ASSERT_EQ(shown.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i], lines[i]) << "line " << i;
}

TEST(GrbProcess, DefaultMemberOpsRegistered) {
  EXPECT_EQ(Get_Default_MemberOps(), nullptr);
  static const int dummy = 0;
  const MemberOps* ops = reinterpret_cast<const MemberOps*>(&dummy);
  Set_Default_MemberOps(ops);
  EXPECT_EQ(Get_Default_MemberOps(), ops);
}

}  // namespace
