/*
 * Supplies the numerical groundwork of a beam solver: column transforms for member ends, shifts of
 * force and displacement vectors, point springs, small dense matrix kernels, numerical integration
 * along an element, and counted memory. The transforms reduce to column rotations and scaled
 * column additions on row-major blocks. Shape functions are tabulated at compile time, once at the
 * integration points and once as polynomials; descriptors built from a component table select
 * them, and the integrator asks a callback for the terms of each point and scatters them into
 * element matrices and vectors. The memory counts, the general-path switch and the default member
 * operations are process-wide state.
 */
#include "bexacalc/grbcalc.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "itools/ombu.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

// ===========================================================================
// Transformations of element ends

namespace {

// Position of component c in the transform's layout, or -1 when the component is
// absent (no table, or a position outside 0..n-1 such as 99999).
int Component_Position(const OffsetTransform* transform, int c) {
  if (transform->component_index == nullptr) return -1;
  const int p = transform->component_index[c];
  return (p >= 0 && p < transform->dimension) ? p : -1;
}

// Plane rotation of the columns of components ci and cj in the block that
// starts at column `base`; a no-op when either component is absent.
void Rotate_Component_Pair(const OffsetTransform* transform, int ci, int cj, double c, double s,
                           int base, double* m, int stride, int rows) {
  // Both positions are looked up before anything is changed, so a pair with one absent component
  // leaves the matrix as it was instead of being half rotated.
  const int pi = Component_Position(transform, ci);
  const int pj = Component_Position(transform, cj);
  if (pi < 0 || pj < 0) return;
  Rotate_Columns(c, s, base + pi, base + pj, m, stride, rows);
}

// Column of component `target` += x * column of component `source` in the
// block at `base`; a no-op for x = 0 or an absent component.
void Update_Component_Column(const OffsetTransform* transform, int target, int source, double x,
                             int base, double* m, int stride, int rows) {
  if (x == 0.0) return;
  const int pt = Component_Position(transform, target);
  const int ps = Component_Position(transform, source);
  if (pt < 0 || ps < 0) return;
  // Starting at a column's first entry and stepping by the row length walks down that column.
  // Adding one column to another multiplies m from the right by an elementary matrix, so the order
  // of the calls is the order of the factors.
  Axpy_Strided(m + base + ps, stride, x, m + base + pt, stride, rows);
}

// The rotations of bits 0x2, 0x20, 0x40 by `angle` on all six pairs of one
// block (element and node transforms).
void Rotate_Block(const OffsetTransform* transform, double angle, int base, double* m, int stride,
                  int rows) {
  if (angle == 0.0) return;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Several bits may be set together; the rotations then follow one another as 0x2, 0x20, 0x40,
  // and since they do not commute this order is part of the result. The pairs run cyclically
  // (1,2), (2,0), (0,1), which keeps the sense of rotation alike about the three axes; writing
  // (0,2) for (2,0) would reverse it.
  if (transform->flags & kOffsetRotateAxis) {
    Rotate_Component_Pair(transform, 1, 2, c, s, base, m, stride, rows);
    Rotate_Component_Pair(transform, 4, 5, c, s, base, m, stride, rows);
  }
  if (transform->flags & kOffsetRotateY) {
    Rotate_Component_Pair(transform, 2, 0, c, s, base, m, stride, rows);
    Rotate_Component_Pair(transform, 5, 3, c, s, base, m, stride, rows);
  }
  if (transform->flags & kOffsetRotateZ) {
    Rotate_Component_Pair(transform, 0, 1, c, s, base, m, stride, rows);
    Rotate_Component_Pair(transform, 3, 4, c, s, base, m, stride, rows);
  }
}

// Inclination from the difference of end and start offsets (bit 0x4) on the
// blocks at `bases`; with_rotations adds the rotation pairs (element
// transform). Returns the inclined length.
double Incline_Blocks(const OffsetTransform* transform, const int* bases, int block_count,
                      bool with_rotations, double* m, int stride, int rows) {
  // The two inclinations are chained: the second starts from the length the first one produced.
  // With length 4, dz 3 and dy 12 the first gives l1 = 5 with c = 0.8 and s = 0.6, the second l2 =
  // 13 with c = 5/13 and s = 12/13. A difference of zero skips its step and keeps the length.
  double length = transform->length;
  const double dz = transform->end_offsets[2] - transform->start_offsets[2];
  if (dz != 0.0) {
    const double l1 = std::sqrt(length * length + dz * dz);
    const double c = length / l1;
    const double s = dz / l1;
    for (int b = 0; b < block_count; ++b) {
      Rotate_Component_Pair(transform, 0, 2, c, s, bases[b], m, stride, rows);
      if (with_rotations) Rotate_Component_Pair(transform, 3, 5, c, s, bases[b], m, stride, rows);
    }
    length = l1;
  }
  const double dy = transform->end_offsets[1] - transform->start_offsets[1];
  if (dy != 0.0) {
    const double l2 = std::sqrt(length * length + dy * dy);
    const double c = length / l2;
    const double s = dy / l2;
    for (int b = 0; b < block_count; ++b) {
      Rotate_Component_Pair(transform, 0, 1, c, s, bases[b], m, stride, rows);
      if (with_rotations) Rotate_Component_Pair(transform, 3, 4, c, s, bases[b], m, stride, rows);
    }
    length = l2;
  }
  return length;
}

// Rigid offsets (bits 0x8, 0x10, 0x80) of one block with its offsets o.
void Offset_Block(const OffsetTransform* transform, const double* o, int base, double* m, int stride,
                  int rows) {
  const uint32_t f = transform->flags;
  // The full rigid coupling takes precedence: if both bits are set, the axial branch is not
  // entered. These six updates read columns 3, 4 and 5 and write columns 0, 1 and 2, so their
  // order among themselves does not matter.
  if (f & kOffsetRigid) {
    Update_Component_Column(transform, 2, 4, -o[0], base, m, stride, rows);
    Update_Component_Column(transform, 0, 4, o[2], base, m, stride, rows);
    Update_Component_Column(transform, 0, 5, -o[1], base, m, stride, rows);
    Update_Component_Column(transform, 1, 5, o[0], base, m, stride, rows);
    Update_Component_Column(transform, 1, 3, -o[2], base, m, stride, rows);
    Update_Component_Column(transform, 2, 3, o[1], base, m, stride, rows);
    if (!(f & kOffsetNoWarpCoupling)) {
      // Columns 5 and 4 change here after they have served as sources above. Moved further up, the
      // warping column would also reach columns 1 and 2, with products such as o[0] o[2], which
      // this order keeps out.
      Update_Component_Column(transform, 5, 6, o[2], base, m, stride, rows);
      Update_Component_Column(transform, 4, 6, o[1], base, m, stride, rows);
      Update_Component_Column(transform, 0, 6, -o[3], base, m, stride, rows);
    }
  } else if (f & kOffsetRigidAxial) {
    Update_Component_Column(transform, 0, 4, o[2], base, m, stride, rows);
    Update_Component_Column(transform, 0, 5, -o[1], base, m, stride, rows);
    Update_Component_Column(transform, 0, 6, -o[3], base, m, stride, rows);
  }
  // Tested apart from the two branches above and with the opposite sign of their o[3] term: where
  // a branch has already subtracted o[3] times column 6, this bit cancels that term, otherwise it
  // stands alone.
  if (f & kOffsetWarpingAxial) Update_Component_Column(transform, 0, 6, o[3], base, m, stride, rows);
}

}  // namespace

// Works on a 2n x 2n row-major matrix whose first n columns belong to the start and the last n to
// the end. The order is rotation by each end's own angle, then the common inclination, then each
// end's rigid offsets. With n of zero or less m stays untouched and the plain length is reported.
void Build_Element_Transform(const OffsetTransform* transform, double* m, double* length_out) {
  assert(transform != nullptr && m != nullptr);
  const int n = transform->dimension;
  if (n <= 0) {
    if (length_out) *length_out = transform->length;
    return;
  }
  const int size = 2 * n;
  // Without the identity bit the steps multiply onto whatever m already holds, so a caller can
  // chain transforms; m must then be filled beforehand.
  if (transform->flags & kOffsetIdentity) Set_Identity(m, size);
  Rotate_Block(transform, transform->start_angle, 0, m, size, size);
  Rotate_Block(transform, transform->end_angle, n, m, size, size);
  double length = transform->length;
  if (transform->flags & kOffsetIncline) {
    const int bases[2] = {0, n};
    length = Incline_Blocks(transform, bases, 2, true, m, size, size);
  }
  Offset_Block(transform, transform->start_offsets, 0, m, size, size);
  Offset_Block(transform, transform->end_offsets, n, m, size, size);
  if (length_out) *length_out = length;
}

// The single-end counterpart of the element transform on an n x n matrix. It reads the start angle
// and start offsets and ignores the inclination bit, as one node has no length to incline.
void Build_Node_Transform(const OffsetTransform* transform, double* m) {
  assert(transform != nullptr && m != nullptr);
  const int n = transform->dimension;
  if (n <= 0) return;
  if (transform->flags & kOffsetIdentity) Set_Identity(m, n);
  Rotate_Block(transform, transform->start_angle, 0, m, n, n);
  Offset_Block(transform, transform->start_offsets, 0, m, n, n);
}

// Transform for the member axis between the ends, n x n. It turns and inclines the translation
// pairs but not the rotation pairs 4/5, 5/3 and 3/4, and it applies no rigid offsets. The length
// still comes back inclined when that bit is set and n is positive.
void Build_Axis_Transform(const OffsetTransform* transform, double* m, double* length_out) {
  assert(transform != nullptr && m != nullptr);
  const int n = transform->dimension;
  double length = transform->length;
  if (n > 0) {
    if (transform->flags & kOffsetIdentity) Set_Identity(m, n);
    // One angle stands for the whole member, the mean of both ends: 0.2 and 0.4 give 0.3, and
    // equal and opposite end angles give no rotation.
    const double angle = 0.5 * (transform->start_angle + transform->end_angle);
    if (angle != 0.0) {
      const double c = std::cos(angle);
      const double s = std::sin(angle);
      if (transform->flags & kOffsetRotateAxis) Rotate_Component_Pair(transform, 1, 2, c, s, 0, m, n, n);
      if (transform->flags & kOffsetRotateY) Rotate_Component_Pair(transform, 2, 0, c, s, 0, m, n, n);
      if (transform->flags & kOffsetRotateZ) Rotate_Component_Pair(transform, 0, 1, c, s, 0, m, n, n);
    }
    if (transform->flags & kOffsetIncline) {
      const int base = 0;
      length = Incline_Blocks(transform, &base, 1, false, m, n, n);
    }
  }
  if (length_out) *length_out = length;
}

// ===========================================================================
// Vector moves and springs

void Shift_Force_Vector(const double* e, double w, const double* v, double* p, double* k,
                        int stride) {
  // The shifted vector is subtracted from p, and the terms added to k are products of an offset
  // and a force, so k depends on the current force state. Either target may be null. With e = (0,
  // 0, 0.5) and n = 100, p[0] falls by 100, p[4] rises by 50, and the entries (5,3) and (3,5) of k
  // fall by 50.
  if (v == nullptr) return;
  const double ex = e ? e[0] : 0.0;
  const double ey = e ? e[1] : 0.0;
  const double ez = e ? e[2] : 0.0;
  const double n = v[0], vy = v[1], vz = v[2], my = v[4], mz = v[5];
  auto kk = [&](int i, int j) -> double& { return k[i * stride + j]; };
  if (p) {
    for (int i = 0; i < 11; ++i) p[i] -= v[i];
  }
  if (ex != 0.0) {
    if (p) {
      p[4] -= ex * vz;
      p[5] += ex * vy;
    }
    if (k) {
      kk(4, 4) += ex * n;
      kk(5, 5) += ex * n;
    }
  }
  if (ey != 0.0) {
    if (p) {
      p[6] += ey * my;
      p[5] -= ey * n;
      p[3] += ey * vz;
    }
    if (k) {
      kk(3, 3) += ey * vy;
      kk(5, 5) += ey * vy;
      // The coupling of the two bending rotations is split into equal halves on both sides of the
      // diagonal, which keeps the contribution to k symmetric. The ez block does the same with vy.
      kk(4, 5) += -0.5 * ey * vz;
      kk(5, 4) += -0.5 * ey * vz;
      kk(4, 3) -= ey * n;
      kk(3, 4) -= ey * n;
    }
  }
  if (ez != 0.0) {
    if (p) {
      p[6] += ez * mz;
      p[3] -= ez * vy;
      p[4] += ez * n;
    }
    if (k) {
      kk(3, 3) += ez * vz;
      kk(4, 4) += ez * vz;
      kk(5, 3) -= ez * n;
      kk(3, 5) -= ez * n;
      kk(5, 4) += -0.5 * ez * vy;
      kk(4, 5) += -0.5 * ez * vy;
    }
  }
  if (w != 0.0 && p) p[6] += w * n;
}

// The transpose of the shift applied to forces: where a force n adds ez n to component 4 there, a
// rotation theta_y adds ez theta_y to component 0 here. The signs of both functions belong
// together; changing one alone would break the equality of work between forces and displacements.
void Shift_Displacement_Vector(const double* e, double w, const double* v, double* r) {
  if (r == nullptr || v == nullptr) return;
  const double ex = e ? e[0] : 0.0;
  const double ey = e ? e[1] : 0.0;
  const double ez = e ? e[2] : 0.0;
  const double phi = v[3], theta_y = v[4], theta_z = v[5], psi = v[6];
  for (int i = 0; i < 11; ++i) r[i] -= v[i];
  if (ex != 0.0) {
    r[2] -= ex * theta_y;
    r[1] += ex * theta_z;
  }
  if (ey != 0.0) {
    r[4] += ey * psi;
    r[0] -= ey * theta_z;
    r[2] += ey * phi;
  }
  if (ez != 0.0) {
    r[5] += ez * psi;
    r[1] -= ez * phi;
    r[0] += ez * theta_y;
  }
  if (w != 0.0) r[0] += w * psi;
}

// The return value tells where the spring went: 0 nowhere, 1 into the diagonal only, 2 into the
// full matrix m. A caller has to look at both targets. Without an index list, values must hold 11
// entries; with one, it holds count entries named by the list.
int Add_Point_Spring_Matrix(const double* offsets, double angle, const double* values,
                            const int* indices, int count, double* diagonal, double* m,
                            int stride) {
  if (offsets == nullptr || values == nullptr || diagonal == nullptr || m == nullptr) return 0;
  if (indices != nullptr && count < 1) return 0;
  const int value_count = indices ? count : 11;

  double c[11] = {};
  bool twist_listed = false;
  bool warping_listed = false;
  bool any = false;
  for (int i = 0; i < value_count; ++i) {
    const int k = indices ? indices[i] : i;
    // Positions outside 0..10 are skipped. For a component listed twice the later non-zero value
    // wins, while a zero neither sets nor erases one. The two listed flags are raised even by a
    // zero value, because they decide about the offset couplings below and not about a stiffness.
    if (k < 0 || k >= 11) continue;
    if (k == 3) twist_listed = true;
    if (k == 6) warping_listed = true;
    if (values[i] != 0.0) {
      c[k] = values[i];
      any = true;
    }
  }
  if (!any) return 0;

  const double ey = offsets[1];
  const double ez = offsets[2];
  // Without offset and angle nothing couples, so the values go to the diagonal as they are. A
  // negative value, which marks a rigid direction, keeps its sign on this path and is left for the
  // reader of the diagonal to interpret.
  if (ey == 0.0 && ez == 0.0 && angle == 0.0) {
    for (int k = 0; k < 11; ++k) diagonal[k] += c[k];
    return 1;
  }

  // The spring is built in a matrix of its own and then added, so that the
  // turning by the angle touches this spring only and not what m holds.
  constexpr double kRigid = 1e12;
  double s[11][11] = {};
  for (int k = 0; k < 11; ++k) {
    // In the full matrix a rigid direction needs a finite number, since the couplings multiply it
    // with offsets. The replacement comes before the tests for c > 0 below, so rigid directions
    // take part in the couplings too.
    if (c[k] < 0.0) c[k] = kRigid;
    s[k][k] = c[k];
  }
  double ca = 1.0, sa = 0.0;
  double ey1 = ey, ez1 = ez;
  if (angle != 0.0) {
    ca = std::cos(angle);
    sa = std::sin(angle);
    // The offset is expressed in the turned directions of the spring, where the couplings are
    // simplest. For a quarter turn (ca = 0, sa = 1) this gives ey1 = -ez and ez1 = ey.
    ey1 = ey * ca - ez * sa;
    ez1 = ez * ca + ey * sa;
  }
  if (c[0] > 0.0) {
    if (ey1 != 0.0) {
      // These entries are the stiffness of a spring acting on u - ey1 theta_z + ez1 theta_y. For
      // c[0] = 100 and ey1 = 0.5, the entries (5,0) and (0,5) become -50 and (5,5) gains 25. With
      // both offsets present the product term between components 4 and 5 follows.
      s[5][0] -= ey1 * c[0];
      s[0][5] -= ey1 * c[0];
      s[5][5] += ey1 * ey1 * c[0];
    }
    if (ez1 != 0.0) {
      s[4][0] += ez1 * c[0];
      s[0][4] += ez1 * c[0];
      s[4][4] += ez1 * ez1 * c[0];
    }
    if (ey1 != 0.0 && ez1 != 0.0) {
      s[5][4] -= ey1 * ez1 * c[0];
      s[4][5] -= ey1 * ez1 * c[0];
    }
  }
  // An eccentric lateral spring also resists twist, through v2 + ey1 phi and v1 - ez1 phi. The
  // coupling is made only if component 3 is in the list; listing it with value 0 asks for the
  // coupling without a twist spring of its own.
  if (twist_listed) {
    if (ey1 != 0.0 && c[2] > 0.0) {
      s[3][2] += ey1 * c[2];
      s[2][3] += ey1 * c[2];
      s[3][3] += ey1 * ey1 * c[2];
    }
    if (ez1 != 0.0 && c[1] > 0.0) {
      s[3][1] -= ez1 * c[1];
      s[1][3] -= ez1 * c[1];
      s[3][3] += ez1 * ez1 * c[1];
    }
  }
  // The same scheme for the rotational springs and component 6, with theta_z + ez1 psi and theta_y
  // + ey1 psi, again bound to the component being listed.
  if (warping_listed) {
    if (ez1 != 0.0 && c[5] > 0.0) {
      s[6][5] += ez1 * c[5];
      s[5][6] += ez1 * c[5];
      s[6][6] += ez1 * ez1 * c[5];
    }
    if (ey1 != 0.0 && c[4] > 0.0) {
      s[6][4] += ey1 * c[4];
      s[4][6] += ey1 * c[4];
      s[6][6] += ey1 * ey1 * c[4];
    }
  }
  if (angle != 0.0) {
    const double c2 = ca * ca, s2 = sa * sa, sc = sa * ca;
    // The 2 x 2 blocks of the section directions: translations and rotations.
    for (int a = 1; a <= 4; a += 3) {
      const int b = a + 1;
      // The three old entries are copied first because each new one needs all of them. A quarter
      // turn swaps the two diagonal entries and changes the sign of the coupling.
      const double maa = s[a][a], mbb = s[b][b], mab = s[a][b];
      s[a][a] = s2 * mbb + c2 * maa + 2.0 * sc * mab;
      s[b][b] = s2 * maa + c2 * mbb - 2.0 * sc * mab;
      s[a][b] = s[b][a] = (c2 - s2) * mab + sc * (mbb - maa);
    }
    // Couplings of a scalar component with a pair of section directions.
    const int pairs[3][3] = {{0, 4, 5}, {3, 1, 2}, {6, 4, 5}};
    for (const auto& q : pairs) {
      const int k = q[0], a = q[1], b = q[2];
      // The pairs name the scalar component and the two directions it couples with. Turning back
      // undoes the turned offset: for the spring c[0] the coupling (5,0) becomes ca (-ey1 c[0]) -
      // sa (ez1 c[0]) = -ey c[0], the value without an angle. Without this step the offsets would
      // stay in the spring's directions.
      const double ma = s[a][k], mb = s[b][k];
      s[a][k] = s[k][a] = sa * mb + ca * ma;
      s[b][k] = s[k][b] = ca * mb - sa * ma;
    }
  }
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) m[i * stride + j] += s[i][j];
  return 2;
}

// ===========================================================================
// Vector and matrix utilities

namespace {

// Scale_Matrix_Sym for an even N known to the compiler (runs per element
// and pass), two entries of a row at a time; each entry gets the scalar
// m * (d[i] * d[j]).
typedef double Scale_Pair __attribute__((vector_size(2 * sizeof(double))));
template <int N>
void Scale_Matrix_Sym_Fixed(const double* d, double* m) {
  static_assert(N % 2 == 0);
  for (int i = 0; i < N; ++i) {
    const Scale_Pair di = {d[i], d[i]};
    for (int j = 0; j < N; j += 2) {
      Scale_Pair dj, x;
      // Copying through memcpy lets d and m lie at addresses that are not aligned for the vector
      // type.
      __builtin_memcpy(&dj, d + j, sizeof dj);
      __builtin_memcpy(&x, m + i * N + j, sizeof x);
      // The two factors are multiplied with each other first and then with the entry, as the
      // scalar loop does; another grouping could round differently.
      x *= di * dj;
      __builtin_memcpy(m + i * N + j, &x, sizeof x);
    }
  }
}

}  // namespace

// Replaces M by D M D with D the diagonal of d. The rows of m must be packed with length n.
// Switching the fixed paths off turns the selector to 0, so every size takes the general loop.
void Scale_Matrix_Sym(const double* d, double* m, int n) {
  switch (Grb_Fixed_Paths() ? n : 0) {
    case 2: Scale_Matrix_Sym_Fixed<2>(d, m); return;
    case 4: Scale_Matrix_Sym_Fixed<4>(d, m); return;
    case 6: Scale_Matrix_Sym_Fixed<6>(d, m); return;
    default: break;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i * n + j] *= d[i] * d[j];
}

// Rows and columns whose index lies outside 0..bound-1 are dropped, so an index such as -1 leaves
// a component out of the assembly. Repeated indices add up in the same target entry.
void Scatter_Add_Block_Bounded(int n, int /*ignored*/, const int* idx, const double* b,
                               int bound, int stride, double* m) {
  for (int i = 0; i < n; ++i) {
    const int r = idx[i];
    if (r < 0 || r >= bound) continue;
    for (int j = 0; j < n; ++j) {
      const int c = idx[j];
      if (c < 0 || c >= bound) continue;
      m[r * stride + c] += b[i * n + j];
    }
  }
}

void Scatter_Add_Vector_Bounded(int n, const int* idx, const double* v, int bound, double* t) {
  for (int i = 0; i < n; ++i) {
    if (idx[i] >= 0 && idx[i] < bound) t[idx[i]] += v[i];
  }
}

// Unlike the bounded form this one does not test the indices: each must already be a valid row and
// column of m, and a marker such as -1 would write outside it.
void Scatter_Add_Block(int n, int stride, const int* idx, const double* b, double* m) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[idx[i] * stride + idx[j]] += b[i * n + j];
}

void Scatter_Add_Vector(int n, const int* idx, const double* v, double* t) {
  for (int i = 0; i < n; ++i) t[idx[i]] += v[i];
}

void Set_Identity(double* m, int n) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i * n + j] = (i == j) ? 1.0 : 0.0;
}

namespace {

// m^T v for an N x N block, N known to the compiler: the loops unroll and
// need no library copy. Each sum adds its terms j = 0, 1, ... in turn, as
// the general loop does, so the result is the same to the bit. The sums go
// to a local buffer: out may be v.
template <int N>
void Mat_T_Vec_Fixed(const double* m, int stride, const double* v, double* out) {
  double sum[N];
  for (int i = 0; i < N; ++i) sum[i] = 0.0;
  for (int j = 0; j < N; ++j) {
    const double* row = m + static_cast<long>(j) * stride;
    const double vj = v[j];
    for (int i = 0; i < N; ++i) sum[i] += row[i] * vj;
  }
  for (int i = 0; i < N; ++i) out[i] = sum[i];
}

// m v for an N x N block, the same way; each row's sum in the order of j.
template <int N>
void Mat_Vec_Fixed(const double* m, int stride, const double* v, double* out) {
  double sum[N];
  for (int i = 0; i < N; ++i) {
    const double* row = m + static_cast<long>(i) * stride;
    double s = 0.0;
    for (int j = 0; j < N; ++j) s += row[j] * v[j];
    sum[i] = s;
  }
  for (int i = 0; i < N; ++i) out[i] = sum[i];
}

// The square products for the element sizes (n and 2n); false for others.
bool Square_Product(bool transpose, const double* m, int stride, const double* v, double* out, int n) {
  // Sizes without a case, such as 9, 11 and 13, return false and leave out unwritten, so the
  // caller goes on to its general loop.
  switch (n) {
#define GRB_SQUARE_CASE(N)                                                      \
  case N:                                                                       \
    if (transpose) Mat_T_Vec_Fixed<N>(m, stride, v, out);                       \
    else Mat_Vec_Fixed<N>(m, stride, v, out);                                   \
    return true;
    GRB_SQUARE_CASE(1) GRB_SQUARE_CASE(2) GRB_SQUARE_CASE(3) GRB_SQUARE_CASE(4)
    GRB_SQUARE_CASE(5) GRB_SQUARE_CASE(6) GRB_SQUARE_CASE(7) GRB_SQUARE_CASE(8)
    GRB_SQUARE_CASE(10) GRB_SQUARE_CASE(12) GRB_SQUARE_CASE(14)
#undef GRB_SQUARE_CASE
    default: return false;
  }
}

}  // namespace

// Takes k rows and m_count columns of m. Square sizes with a fixed case collect their sums in a
// buffer first, so out may be v there; the general loop writes out[i] while v is still needed, so
// for other shapes the two must not overlap.
void Mat_T_Vec(const double* m, int stride, const double* v, int k, double* out, int m_count) {
  if (k == m_count && Square_Product(true, m, stride, v, out, k)) return;
  for (int i = 0; i < m_count; ++i) {
    double sum = 0.0;
    for (int j = 0; j < k; ++j) sum += m[j * stride + i] * v[j];
    out[i] = sum;
  }
}

void Mat_T_Vec_Square(const double* m, int stride, const double* v, double* out, int n) {
  Mat_T_Vec(m, stride, v, n, out, n);
}

// Here m_count is the number of rows and k the number of columns, the reverse of the transposed
// product. The same rule for overlapping v and out applies.
void Mat_Vec(const double* m, int stride, const double* v, int k, double* out, int m_count) {
  if (k == m_count && Square_Product(false, m, stride, v, out, k)) return;
  for (int i = 0; i < m_count; ++i) {
    double sum = 0.0;
    for (int j = 0; j < k; ++j) sum += m[i * stride + j] * v[j];
    out[i] = sum;
  }
}

void Mat_Vec_Square(const double* m, int stride, const double* v, double* out, int n) {
  Mat_Vec(m, stride, v, n, out, n);
}

// Forms R = A B A^T one row at a time: work takes row i of A B and is then multiplied with each
// row of A. It needs n doubles. Rows of b and r are packed while a has its own stride, and r must
// not overlap a or b, which are read again for later rows.
void Congruence_ABAt(const double* a, int stride, const double* b, double* r, int n,
                     double* work) {
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += a[i * stride + j] * b[j * n + k];
      work[k] = sum;
    }
    for (int l = 0; l < n; ++l) {
      double sum = 0.0;
      for (int k = 0; k < n; ++k) sum += work[k] * a[l * stride + k];
      r[i * n + l] = sum;
    }
  }
}

namespace {

// Congruence_ADAt for N known to the compiler: the same products and sums
// in the same order, so the same to the bit.
template <int N>
void Congruence_ADAt_Fixed(const double* a, int stride, const double* d, double* r) {
  for (int i = 0; i < N; ++i) {
    double work[N];
    for (int k = 0; k < N; ++k) work[k] = a[i * stride + k] * d[k];
    for (int l = 0; l < N; ++l) {
      double sum = 0.0;
      for (int k = 0; k < N; ++k) sum += work[k] * a[l * stride + k];
      r[i * N + l] = sum;
    }
  }
}

}  // namespace

// Forms R = A D A^T with only the diagonal of D in d. The fixed sizes keep their intermediate row
// on the stack and do not touch work, but a caller still has to pass n doubles for the general
// loop. The result must not overlap a or d.
void Congruence_ADAt(const double* a, int stride, const double* d, double* r, int n,
                     double* work) {
  switch (Grb_Fixed_Paths() ? n : 0) {
    case 1: Congruence_ADAt_Fixed<1>(a, stride, d, r); return;
    case 2: Congruence_ADAt_Fixed<2>(a, stride, d, r); return;
    case 3: Congruence_ADAt_Fixed<3>(a, stride, d, r); return;
    case 4: Congruence_ADAt_Fixed<4>(a, stride, d, r); return;
    default: break;
  }
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) work[k] = a[i * stride + k] * d[k];
    for (int l = 0; l < n; ++l) {
      double sum = 0.0;
      for (int k = 0; k < n; ++k) sum += work[k] * a[l * stride + k];
      r[i * n + l] = sum;
    }
  }
}

void Transpose_Copy(const double* s, int s_stride, int k, int m, double* d, int d_stride) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < k; ++j) d[j * d_stride + i] = s[i * s_stride + j];
}

// The product is R = B A with b as the left factor, although a comes first in the argument list: b
// has m rows and k columns, a has k rows and a_cols columns. An empty dimension returns without
// clearing r.
void Mat_Mul(const double* a, int a_stride, int a_cols, int k, const double* b, int b_stride,
             int m, double* r, int r_stride) {
  if (a_cols <= 0 || k <= 0 || m <= 0) return;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < a_cols; ++j) {
      double sum = 0.0;
      for (int l = 0; l < k; ++l) sum += b[i * b_stride + l] * a[l * a_stride + j];
      r[i * r_stride + j] = sum;
    }
}

// The product is R = B A^T: both factors are read along their rows, k entries each, and r gets m
// rows and a_rows columns.
void Mat_Mul_BT(const double* a, int a_stride, int k, int a_rows, const double* b, int b_stride,
                int m, double* r, int r_stride) {
  if (a_rows <= 0 || k <= 0 || m <= 0) return;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < a_rows; ++j) {
      double sum = 0.0;
      for (int l = 0; l < k; ++l) sum += b[i * b_stride + l] * a[j * a_stride + l];
      r[i * r_stride + j] = sum;
    }
}

void Scale_Strided(double x, double* p, int s, int n) {
  if (x == 1.0) return;
  for (int k = 0; k < n; ++k) p[k * s] *= x;
}

void Add_Strided(const double* src, int s1, double* dst, int s2, int n) {
  for (int k = 0; k < n; ++k) dst[k * s2] += src[k * s1];
}

void Axpy_Strided(const double* src, int s1, double x, double* dst, int s2, int n) {
  // A zero factor skips the source altogether, so its entries are not even read.
  if (x == 0.0) return;
  for (int k = 0; k < n; ++k) dst[k * s2] += x * src[k * s1];
}

// The steps between neighbouring columns and between rows are given separately; a transposed block
// can be addressed by exchanging the two. The other submatrix functions use the same convention.
void Scale_Submatrix(double x, double* m, int col_step, int row_step, int cols, int rows) {
  if (x == 1.0 || cols <= 0) return;
  for (int r = 0; r < rows; ++r) Scale_Strided(x, m + r * row_step, col_step, cols);
}

void Add_Submatrix(const double* a, int a_col_step, int a_row_step, double* b, int b_col_step,
                   int b_row_step, int cols, int rows) {
  if (cols <= 0) return;
  for (int r = 0; r < rows; ++r)
    Add_Strided(a + r * a_row_step, a_col_step, b + r * b_row_step, b_col_step, cols);
}

void Axpy_Submatrix(const double* a, int a_col_step, int a_row_step, double x, double* b,
                    int b_col_step, int b_row_step, int cols, int rows) {
  if (x == 0.0 || cols <= 0) return;
  for (int r = 0; r < rows; ++r)
    Axpy_Strided(a + r * a_row_step, a_col_step, x, b + r * b_row_step, b_col_step, cols);
}

// Both old values are held before the first write, since the second line needs the old v[i]. With
// c = 0 and s = 1 the pair (3, 7) becomes (7, -3).
void Rotate_Pair(double c, double s, int i, int j, double* v) {
  const double vi = v[i];
  const double vj = v[j];
  v[i] = c * vi + s * vj;
  v[j] = c * vj - s * vi;
}

void Rotate_Columns(double c, double s, int i, int j, double* m, int stride, int rows) {
  for (int r = 0; r < rows; ++r) Rotate_Pair(c, s, i, j, m + r * stride);
}

// At t = 0 the result is a, at t = 1 it is b, and values outside 0..1 extrapolate. If either end
// is missing the result is zero rather than the end that is there.
void Interpolate_Vector(double t, const double* a, const double* b, double* out, int n) {
  if (out == nullptr) return;
  if (a == nullptr || b == nullptr) {
    Clear_Doubles(out, n);
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = (1.0 - t) * a[i] + t * b[i];
}

void Interpolate_Rows(double t, const double* a, const double* b, double* out, int cols,
                      int rows, int stride) {
  if (out == nullptr) return;
  for (int r = 0; r < rows; ++r) {
    // A null matrix is passed on as null for each row instead of being advanced by the stride, so
    // that the vector function recognises it and clears the row.
    Interpolate_Vector(t, a ? a + r * stride : nullptr, b ? b + r * stride : nullptr,
                       out + r * stride, cols);
  }
}

// Searches b - a, or the one array that is given, over n values s apart. With no values or no
// array all results are 0, so an index of 0 does not prove that a value was found. Each output
// pointer may be null.
void Find_Extremes(const double* a, const double* b, int n, int s, double* min, double* max,
                   double* absmax, int* i_min, int* i_max, int* i_abs) {
  double lo = 0.0, hi = 0.0, big = 0.0;
  int k_lo = 0, k_hi = 0, k_big = 0;
  if (n >= 1 && (a != nullptr || b != nullptr)) {
    auto value = [&](int k) {
      if (a == nullptr) return b[k * s];
      if (b == nullptr) return a[k * s];
      return b[k * s] - a[k * s];
    };
    lo = hi = value(0);
    for (int k = 1; k < n; ++k) {
      const double d = value(k);
      // The strict comparisons keep the first position among equal values, for the minimum as for
      // the maximum.
      if (d < lo) {
        lo = d;
        k_lo = k;
      }
      if (d > hi) {
        hi = d;
        k_hi = k;
      }
    }
    if (std::fabs(lo) > std::fabs(hi)) {
      big = std::fabs(lo);
      k_big = k_lo;
    } else if (std::fabs(hi) > std::fabs(lo)) {
      big = std::fabs(hi);
      k_big = k_hi;
    } else {
      // When the two magnitudes are equal the earlier position is reported. The values 3, -5, 5
      // give minimum -5 at 1, maximum 5 at 2 and magnitude 5 at 1.
      big = std::fabs(hi);
      k_big = k_lo < k_hi ? k_lo : k_hi;
    }
    // The positions become offsets into the arrays: with s = 3, the value number 2 is reported as
    // index 6.
    k_lo *= s;
    k_hi *= s;
    k_big *= s;
  }
  if (min) *min = lo;
  if (max) *max = hi;
  if (absmax) *absmax = big;
  if (i_min) *i_min = k_lo;
  if (i_max) *i_max = k_hi;
  if (i_abs) *i_abs = k_big;
}

// ===========================================================================
// Tables of the element integration

namespace {

// Gauss-Legendre nodes and weights of 7 points on -1..1 (ascending).
constexpr double kGaussNode[7] = {-0.9491079123427585245261897, -0.7415311855993944398638648,
                                  -0.4058451513773971669066064, 0.0,
                                  0.4058451513773971669066064,  0.7415311855993944398638648,
                                  0.9491079123427585245261897};
constexpr double kGaussWeight[7] = {0.1294849661688696932706114, 0.2797053914892766679014678,
                                    0.3818300505051189449503698, 0.4179591836734693877551020,
                                    0.3818300505051189449503698, 0.2797053914892766679014678,
                                    0.1294849661688696932706114};

// Moves the nodes from -1..1 to 0..1, where the shape functions are defined; the middle node 0
// becomes 0.5. The weights are halved to match, so they add up to 1 and the element length alone
// scales an integral. Being constexpr, the tables exist before any dynamic initialization runs.
constexpr std::array<double, 7> Map_Nodes() {
  std::array<double, 7> out{};
  for (int i = 0; i < 7; ++i) out[i] = 0.5 + 0.5 * kGaussNode[i];
  return out;
}
constexpr std::array<double, 7> Map_Weights() {
  std::array<double, 7> out{};
  for (int i = 0; i < 7; ++i) out[i] = 0.5 * kGaussWeight[i];
  return out;
}
constexpr std::array<double, 7> kPoints = Map_Nodes();
constexpr std::array<double, 7> kWeights = Map_Weights();

// Polynomial coefficients, x^0 first.
constexpr double kHLine2[4][4] = {{1, 0, -3, 2}, {0, 1, -2, 1}, {0, 0, 3, -2}, {0, 0, -1, 1}};
// The derivatives are taken with respect to xi, not to the real length. They are padded with zeros
// to four coefficients, so the tables share one shape and one degree with the functions they come
// from.
constexpr double kDHLine2[4][4] = {{0, -6, 6, 0}, {1, -4, 3, 0}, {0, 6, -6, 0}, {0, -2, 3, 0}};
constexpr double kD2HLine2[4][4] = {{-6, 12, 0, 0}, {-4, 6, 0, 0}, {6, -12, 0, 0}, {-2, 6, 0, 0}};
constexpr double kLine2[2][2] = {{1, -1}, {0, 1}};
constexpr double kDLine2[2][2] = {{-1, 0}, {1, 0}};
constexpr double kLine2P[4][3] = {{1, -1, 0}, {0, 0.5, -0.5}, {0, 1, 0}, {0, -0.5, 0.5}};
constexpr double kDLine2P[4][3] = {{-1, 0, 0}, {0.5, -1, 0}, {1, 0, 0}, {-0.5, 1, 0}};

// The functions of a polynomial table at the 7 points: rows points,
// columns functions.
template <int R, int C>
constexpr std::array<double, 7 * R> At_Points(const double (&coef)[R][C]) {
  std::array<double, 7 * R> out{};
  for (int i = 0; i < 7; ++i)
    for (int f = 0; f < R; ++f) {
      double v = 0.0;
      // Horner's scheme from the highest coefficient down. The first Hermite function 1, 0, -3, 2
      // at 0.5 runs through 2, -2, -1 to 0.5.
      for (int c = C - 1; c >= 0; --c) v = v * kPoints[i] + coef[f][c];
      out[i * R + f] = v;
    }
  return out;
}

constexpr auto kAtHLine2 = At_Points(kHLine2);
constexpr auto kAtDHLine2 = At_Points(kDHLine2);
constexpr auto kAtD2HLine2 = At_Points(kD2HLine2);
constexpr auto kAtLine2 = At_Points(kLine2);
constexpr auto kAtDLine2 = At_Points(kDLine2);
constexpr auto kAtLine2P = At_Points(kLine2P);
constexpr auto kAtDLine2P = At_Points(kDLine2P);

}  // namespace

// In the tables at the points a row is an integration point and a column a function. The last two
// numbers are these row and column counts, by which the readers step through the values; they must
// match the array behind them.
const Grb_Const_Table FE_INT_POINT_LINE7 = {"FE_INT_POINT_LINE7", kPoints.data(), {1, 0, 0, 0}, 0, 7, 1};
const Grb_Const_Table FE_INT_FACTOR_LINE7 = {"FE_INT_FACTOR_LINE7", kWeights.data(), {1, 0, 0, 0}, 0, 7, 1};
const Grb_Const_Table FE_INT_FUNCT_LINE7_HLINE2 = {"FE_INT_FUNCT_LINE7_HLINE2", kAtHLine2.data(), {1, 3, 0, 0}, 0, 7, 4};
const Grb_Const_Table FE_INT_FUNCT_LINE7_dHLINE2 = {"FE_INT_FUNCT_LINE7_dHLINE2", kAtDHLine2.data(), {1, 3, 0, 0}, 0, 7, 4};
const Grb_Const_Table FE_INT_FUNCT_LINE7_d2HLINE2 = {"FE_INT_FUNCT_LINE7_d2HLINE2", kAtD2HLine2.data(), {1, 3, 0, 0}, 0, 7, 4};
const Grb_Const_Table FE_INT_FUNCT_LINE7_LINE2 = {"FE_INT_FUNCT_LINE7_LINE2", kAtLine2.data(), {1, 1, 0, 0}, 0, 7, 2};
const Grb_Const_Table FE_INT_FUNCT_LINE7_dLINE2 = {"FE_INT_FUNCT_LINE7_dLINE2", kAtDLine2.data(), {1, 1, 0, 0}, 0, 7, 2};
const Grb_Const_Table FE_INT_FUNCT_LINE7_LINE2P = {"FE_INT_FUNCT_LINE7_LINE2P", kAtLine2P.data(), {1, 2, 0, 0}, 0, 7, 4};
const Grb_Const_Table FE_INT_FUNCT_LINE7_dLINE2P = {"FE_INT_FUNCT_LINE7_dLINE2P", kAtDLine2P.data(), {1, 2, 0, 0}, 0, 7, 4};
// In the polynomial tables a row is a function and a column a power of x. The dims hold the number
// of variables and the degree, and evaluation takes the degree from there, so columns must be the
// degree plus one.
const Grb_Const_Table FE_POLYNOM_HLINE2 = {"FE_POLYNOM_HLINE2", &kHLine2[0][0], {1, 3, 0, 0}, 0, 4, 4};
const Grb_Const_Table FE_POLYNOM_dHLINE2 = {"FE_POLYNOM_dHLINE2", &kDHLine2[0][0], {1, 3, 0, 0}, 0, 4, 4};
const Grb_Const_Table FE_POLYNOM_d2HLINE2 = {"FE_POLYNOM_d2HLINE2", &kD2HLine2[0][0], {1, 3, 0, 0}, 0, 4, 4};
const Grb_Const_Table FE_POLYNOM_LINE2 = {"FE_POLYNOM_LINE2", &kLine2[0][0], {1, 1, 0, 0}, 0, 2, 2};
const Grb_Const_Table FE_POLYNOM_dLINE2 = {"FE_POLYNOM_dLINE2", &kDLine2[0][0], {1, 1, 0, 0}, 0, 2, 2};
const Grb_Const_Table FE_POLYNOM_LINE2P = {"FE_POLYNOM_LINE2P", &kLine2P[0][0], {1, 2, 0, 0}, 0, 4, 3};
const Grb_Const_Table FE_POLYNOM_dLINE2P = {"FE_POLYNOM_dLINE2P", &kDLine2P[0][0], {1, 2, 0, 0}, 0, 4, 3};

// ===========================================================================
// Integration descriptors

namespace {

// The table sets of one interpolation family: at the points or polynomials.
struct Table_Set {
  const Grb_Const_Table* h;
  const Grb_Const_Table* dh;
  const Grb_Const_Table* d2h;
  const Grb_Const_Table* l;
  const Grb_Const_Table* dl;
  const Grb_Const_Table* lp;
};

// Both sets list matching tables in the same places. The same item builder therefore yields fields
// at the integration points and at a free position from the same nodal values and the same
// functions.
const Table_Set kPointTables = {&FE_INT_FUNCT_LINE7_HLINE2, &FE_INT_FUNCT_LINE7_dHLINE2,
                                &FE_INT_FUNCT_LINE7_d2HLINE2, &FE_INT_FUNCT_LINE7_LINE2,
                                &FE_INT_FUNCT_LINE7_dLINE2, &FE_INT_FUNCT_LINE7_LINE2P};
const Table_Set kPolynomTables = {&FE_POLYNOM_HLINE2, &FE_POLYNOM_dHLINE2, &FE_POLYNOM_d2HLINE2,
                                  &FE_POLYNOM_LINE2, &FE_POLYNOM_dLINE2, &FE_POLYNOM_LINE2P};

// Index of a value in the nodal array: end 0 (start) or 1, group 1..4 of
// the end section state, component 0..6.
constexpr int Nodal(int end, int group, int component) {
  // Group 2, component 4 of the end lies at kGrbEndStateValues + 7 + 4, since each group takes 7
  // places and the groups count from 1.
  return end * kGrbEndStateValues + (group - 1) * 7 + component;
}

Grb_Interp_Entry Entry(int orders, int functions, int slot0, int slot1, const int* source,
                       const Grb_Const_Table* t0, const Grb_Const_Table* t1) {
  Grb_Interp_Entry e{};
  e.orders = orders;
  e.functions = functions;
  e.slot[0] = slot0;
  e.slot[1] = slot1;
  for (int j = 0; j < functions; ++j) e.source[j] = source[j];
  e.table[0] = t0;
  e.table[1] = t1;
  return e;
}

// A Hermite group of displacement a and slope b at positions pa, pb.
Grb_Field_Item Hermite_Item(int group, int a, int b, int pa, int pb, int n, const Table_Set& t) {
  Grb_Field_Item item{};
  item.group = group;
  item.functions = 4;
  // The order start displacement, start slope, end displacement, end slope follows the rows of the
  // Hermite table. Function j belongs to dofs[j], so neither may be reordered alone.
  item.dofs[0] = pa;
  item.dofs[1] = pb;
  item.dofs[2] = n + pa;
  item.dofs[3] = n + pb;
  item.table[0] = t.h;
  item.table[1] = t.dh;
  item.table[2] = t.d2h;
  // Displacement and its slope from the displacements and slopes of both ends.
  const int disp[4] = {Nodal(0, 1, a), Nodal(0, 1, b), Nodal(1, 1, a), Nodal(1, 1, b)};
  item.entries[0] = Entry(2, 4, kGrbFieldDisp + a, kGrbFieldDisp + b, disp, t.h, t.dh);
  // First and second derivative along xi from the copies in group 3.
  const int deriv[4] = {Nodal(0, 3, a), Nodal(0, 3, b), Nodal(1, 3, a), Nodal(1, 3, b)};
  item.entries[1] = Entry(2, 4, kGrbFieldDeriv + a, kGrbFieldDeriv + b, deriv, t.dh, t.d2h);
  // Moment: cubic from the end moments and their slopes (the shear forces).
  const int moment[4] = {Nodal(0, 2, b), Nodal(0, 4, b), Nodal(1, 2, b), Nodal(1, 4, b)};
  item.entries[2] = Entry(1, 4, kGrbFieldForce + b, 0, moment, t.h, nullptr);
  // Shear force: quadratic from the end values and their slopes (the load).
  const int shear[4] = {Nodal(0, 2, a), Nodal(0, 4, a), Nodal(1, 2, a), Nodal(1, 4, a)};
  item.entries[3] = Entry(1, 4, kGrbFieldForce + a, 0, shear, t.lp, nullptr);
  item.entry_count = 4;
  return item;
}

// A linear group of component a at position pa.
Grb_Field_Item Linear_Item(int group, int a, int pa, int n, const Table_Set& t) {
  Grb_Field_Item item{};
  item.group = group;
  item.functions = 2;
  item.dofs[0] = pa;
  item.dofs[1] = n + pa;
  item.table[0] = t.l;
  item.table[1] = t.dl;
  // A linear function has no second derivative to offer; the null table makes the integration pass
  // over this order for the group.
  item.table[2] = nullptr;
  const int disp[2] = {Nodal(0, 1, a), Nodal(1, 1, a)};
  item.entries[0] = Entry(1, 2, kGrbFieldDisp + a, 0, disp, t.l, nullptr);
  const int deriv[2] = {Nodal(0, 3, a), Nodal(1, 3, a)};
  item.entries[1] = Entry(1, 2, kGrbFieldDeriv + a, 0, deriv, t.dl, nullptr);
  const int force[4] = {Nodal(0, 2, a), Nodal(0, 4, a), Nodal(1, 2, a), Nodal(1, 4, a)};
  // The force entry uses four functions although the item itself has two: the item's count governs
  // the matrix and vector terms, each entry's own count the interpolation.
  item.entries[2] = Entry(1, 4, kGrbFieldForce + a, 0, force, t.lp, nullptr);
  item.entry_count = 3;
  return item;
}

// Fills items[] for the carried groups with one table set; returns the count.
int Build_Items(const int* index, int n, const Table_Set& t, Grb_Field_Item* items) {
  auto pos = [&](int c) { return (index[c] >= 0 && index[c] < n) ? index[c] : -1; };
  int count = 0;
  if (pos(0) >= 0) items[count++] = Linear_Item(kGrbGroupAxial, 0, pos(0), n, t);
  // A bending plane needs both its displacement and its rotation; with one of them absent the
  // plane is left out entirely, because the Hermite functions need both at each end.
  if (pos(2) >= 0 && pos(4) >= 0)
    items[count++] = Hermite_Item(kGrbGroupPlane1, 2, 4, pos(2), pos(4), n, t);
  if (pos(1) >= 0 && pos(5) >= 0)
    items[count++] = Hermite_Item(kGrbGroupPlane2, 1, 5, pos(1), pos(5), n, t);
  // Torsion takes the cubic form when components 3 and 6 are both carried and the linear form with
  // 3 alone; component 6 without 3 makes no group. At most four items can arise, as the two
  // torsion forms exclude each other.
  if (pos(3) >= 0 && pos(6) >= 0)
    items[count++] = Hermite_Item(kGrbGroupWarping, 3, 6, pos(3), pos(6), n, t);
  else if (pos(3) >= 0)
    items[count++] = Linear_Item(kGrbGroupStVenant, 3, pos(3), n, t);
  return count;
}

}  // namespace

// Either target may be null. Both are reset before filling, so a missing component table or n
// below 1 leaves a descriptor without items and the count 0. The two builds use the same component
// table, so their item order and count agree.
int Grb_Build_Integration(const int* component_index, int n, Grb_Integration* integration,
                          Grb_Interpolation* interpolation) {
  int count = 0;
  if (integration) {
    *integration = Grb_Integration{};
    integration->points = kGrbIntPoints;
    integration->values = kGrbFieldValues;
    integration->dimension = n > 0 ? 2 * n : 0;
    integration->orders = kGrbOrders;
    integration->weights = FE_INT_FACTOR_LINE7.values;
    integration->xi = FE_INT_POINT_LINE7.values;
    if (component_index && n > 0)
      count = Build_Items(component_index, n, kPointTables, integration->items);
    integration->item_count = count;
  }
  if (interpolation) {
    *interpolation = Grb_Interpolation{};
    interpolation->values = kGrbFieldValues;
    if (component_index && n > 0)
      count = Build_Items(component_index, n, kPolynomTables, interpolation->items);
    interpolation->item_count = count;
  }
  return count;
}

// The position returned is the one that indexes the item's entries in the matrices and vectors of
// a point. It depends on which groups are carried, so it has to be looked up and not assumed.
int Grb_Integration_Item(const Grb_Integration* integration, int group) {
  if (integration == nullptr) return -1;
  for (int f = 0; f < integration->item_count; ++f)
    if (integration->items[f].group == group) return f;
  return -1;
}

// ===========================================================================
// Integration

void Grb_Interpolate_Fields(const Grb_Field_Item* items, int count, const double* nodal,
                            int point, double* field) {
  if (items == nullptr || nodal == nullptr || field == nullptr) return;
  for (int f = 0; f < count; ++f) {
    const Grb_Field_Item& item = items[f];
    for (int e = 0; e < item.entry_count; ++e) {
      const Grb_Interp_Entry& entry = item.entries[e];
      for (int o = 0; o < entry.orders; ++o) {
        const Grb_Const_Table* t = entry.table[o];
        // A missing table or a point outside it leaves the slot as it was. Slots of groups not
        // carried are not written either, so the caller must clear the field values first.
        if (t == nullptr || point < 0 || point >= t->rows) continue;
        assert(entry.functions <= t->columns);
        const double* row = t->values + point * t->columns;
        double v = 0.0;
        for (int j = 0; j < entry.functions; ++j) v += nodal[entry.source[j]] * row[j];
        field[entry.slot[o]] = v;
      }
    }
  }
}

namespace {

enum class Integrate_Mode { kVector, kMatrix, kBoth };

// Matrix terms of one point: K += factor(m, o) D(f, g) N(m, f) N(o, g).
void Add_Matrix_Terms(const Grb_Integration* g, const Grb_Point_Work& work, int result,
                      int point, const double* factor, double* k) {
  if (result <= 0) return;
  // The result combines a count of derivative orders with the kGrbDiagonal bit, which limits the
  // sum to equal orders on both sides. The count is cut to what the descriptor holds, since the
  // work area is cleared only that far.
  const bool equal_only = (result & kGrbDiagonal) != 0;
  int orders = result & ~kGrbDiagonal;
  if (orders > g->orders) orders = g->orders;
  const int dim = g->dimension;
  for (int m = 0; m < orders; ++m) {
    for (int o = 0; o < orders; ++o) {
      if (equal_only && m != o) continue;
      const int flags = work.matrix_flags[m][o];
      if (!(flags & 0x1)) continue;
      const bool diagonal = (flags & kGrbDiagonal) != 0;
      // Every derivative order on either side brings a factor 1/L and dx brings L. For two second
      // derivatives and L = 2 the power is L^-3 = 0.125, times the weight of the point.
      const double fac = factor[m + o];
      const double* d = work.matrix[m][o];
      for (int fi = 0; fi < g->item_count; ++fi) {
        const Grb_Field_Item& f = g->items[fi];
        const Grb_Const_Table* nf = f.table[m];
        if (nf == nullptr) continue;
        const double* rf = nf->values + point * nf->columns;
        for (int gi = 0; gi < g->item_count; ++gi) {
          // The flag on a single pair of orders says that items do not couple there. Without it
          // the off-diagonal entries are read; no symmetry is added, so a callback that couples
          // items has to fill both (f, g) and (g, f).
          if (diagonal && gi != fi) continue;
          const double dfg = d[fi * kGrbMaxItems + gi];
          if (dfg == 0.0) continue;
          const Grb_Field_Item& h = g->items[gi];
          const Grb_Const_Table* ng = h.table[o];
          if (ng == nullptr) continue;
          const double* rg = ng->values + point * ng->columns;
          for (int j = 0; j < f.functions; ++j) {
            const double a = fac * dfg * rf[j];
            double* row = k + f.dofs[j] * dim;
            for (int l = 0; l < h.functions; ++l) row[h.dofs[l]] += a * rg[l];
          }
        }
      }
    }
  }
}

// Vector terms of one point: R += factor(k) d(f) N(k, f).
void Add_Vector_Terms(const Grb_Integration* g, const Grb_Point_Work& work, int result,
                      int point, const double* factor, double* r) {
  if (result <= 0) return;
  int orders = result & ~kGrbDiagonal;
  if (orders > g->orders) orders = g->orders;
  for (int k = 0; k < orders; ++k) {
    if (!(work.vector_flags[k] & 0x1)) continue;
    for (int fi = 0; fi < g->item_count; ++fi) {
      const double d = work.vector[k][fi];
      if (d == 0.0) continue;
      const Grb_Field_Item& f = g->items[fi];
      const Grb_Const_Table* nf = f.table[k];
      if (nf == nullptr) continue;
      const double* rf = nf->values + point * nf->columns;
      for (int j = 0; j < f.functions; ++j) r[f.dofs[j]] += factor[k] * d * rf[j];
    }
  }
}

void Integrate(const Grb_Integration* g, Grb_Point_Callback callback, void* context,
               double length, const double* nodal, double* k, double* r, Integrate_Mode mode) {
  if (g == nullptr) return;
  const int dim = g->dimension;
  // The outputs are cleared before the callback is tested, so a missing callback gives zeros. A
  // missing descriptor returns earlier and leaves them alone, because their size is not known
  // then.
  if (k) Clear_Doubles(k, dim * dim);
  if (r) Clear_Doubles(r, dim);
  if (callback == nullptr) return;
  assert(g->orders <= kGrbOrders && g->item_count <= kGrbMaxItems);

  // L^(1 - s) for the order sums s = 0..4; 1/L is taken as 0 for L = 0.
  const double inverse = length != 0.0 ? 1.0 / length : 0.0;
  const double power[2 * kGrbOrders - 1] = {length, 1.0, inverse, inverse * inverse,
                                             inverse * inverse * inverse};
  // One work area for all points; each point clears what the callbacks
  // fill and the terms read: the field values and, for the orders and items
  // of the descriptor, the matrices, vectors and their flag words.
  Grb_Point_Work work;
  std::memset(work.matrix_flags, 0, sizeof work.matrix_flags);
  std::memset(work.vector_flags, 0, sizeof work.vector_flags);
  const int orders = std::min(g->orders, kGrbOrders);
  const int items = std::min(g->item_count, kGrbMaxItems);
  // A vector integration reads no matrix: its matrices are not cleared (the
  // element load vectors of every collective come this way).
  const bool matrices = mode != Integrate_Mode::kVector;
  for (int i = 0; i < g->points; ++i) {
    // The interpolation writes only the slots of the carried groups, so without this the callback
    // would see values left from the previous point or undefined ones at the first.
    for (double& x : work.field) x = 0.0;
    for (int m = 0; m < kGrbOrders; ++m) {
      for (int o = 0; o < kGrbOrders; ++o) {
        work.matrix_flags[m][o] = 0;
        if (!matrices || m >= orders || o >= orders) continue;
        // Whole rows of kGrbMaxItems: fixed lengths the compiler writes in place.
        for (int f = 0; f < items; ++f) {
          double* row = work.matrix[m][o] + f * kGrbMaxItems;
          for (int x = 0; x < kGrbMaxItems; ++x) row[x] = 0.0;
        }
      }
      work.vector_flags[m] = 0;
      for (double& x : work.vector[m]) x = 0.0;
    }
    if (nodal) Grb_Interpolate_Fields(g->items, g->item_count, nodal, i, work.field);
    int matrix_orders = 0;
    int vector_orders = 0;
    const bool both = mode == Integrate_Mode::kBoth;
    // The meaning of the return value depends on the mode. For a single target it is the order
    // count of that target and both pointers are null; for both targets the counts come through
    // the pointers and the return value only says whether the point contributes.
    const int result = callback(i, g->xi[i], context, &work, g->orders,
                                both ? &matrix_orders : nullptr,
                                both ? &vector_orders : nullptr);
    if (mode == Integrate_Mode::kVector) vector_orders = result;
    if (mode == Integrate_Mode::kMatrix) matrix_orders = result;
    if (both && result == 0) continue;
    double factor[2 * kGrbOrders - 1];
    for (int s = 0; s < 2 * kGrbOrders - 1; ++s) factor[s] = g->weights[i] * power[s];
    if (k) Add_Matrix_Terms(g, work, matrix_orders, i, factor, k);
    if (r) Add_Vector_Terms(g, work, vector_orders, i, factor, r);
  }
}

}  // namespace

void Grb_Integrate_Vector(const Grb_Integration* integration, Grb_Point_Callback callback,
                          void* context, double length, const double* nodal, double* out) {
  Integrate(integration, callback, context, length, nodal, nullptr, out,
            Integrate_Mode::kVector);
}

void Grb_Integrate_Matrix(const Grb_Integration* integration, Grb_Point_Callback callback,
                          void* context, double length, const double* nodal, double* k) {
  Integrate(integration, callback, context, length, nodal, k, nullptr,
            Integrate_Mode::kMatrix);
}

void Grb_Integrate_Matrix_Vector(const Grb_Integration* integration,
                                 Grb_Point_Callback callback, void* context, double length,
                                 const double* nodal, double* k, double* out) {
  Integrate(integration, callback, context, length, nodal, k, out, Integrate_Mode::kBoth);
}

void Grb_Interpolate_At(const Grb_Interpolation* interpolation, double xi, const double* nodal,
                        double* out) {
  if (interpolation == nullptr || out == nullptr) return;
  // The whole field is cleared first, so components of groups not carried, and all of them when
  // there are no nodal values, read as zero. The position xi is not limited to 0..1.
  Clear_Doubles(out, interpolation->values);
  if (nodal == nullptr) return;
  for (int f = 0; f < interpolation->item_count; ++f) {
    const Grb_Field_Item& item = interpolation->items[f];
    for (int e = 0; e < item.entry_count; ++e) {
      const Grb_Interp_Entry& entry = item.entries[e];
      for (int o = 0; o < entry.orders; ++o) {
        double v = 0.0;
        for (int j = 0; j < entry.functions; ++j)
          v += nodal[entry.source[j]] * Grb_Polynom_Value(entry.table[o], j, 1, &xi);
        out[entry.slot[o]] = v;
      }
    }
  }
}

// Nested Horner: the last variable runs outside, and its coefficients are blocks of (degree +
// 1)^(variables - 1) values, polynomials in the remaining variables. For degree 1 and coefficients
// 1, 2, 3, 4 at the point (2, 3), the blocks give 11 and 5, and 11 * 3 + 5 = 38.
double Grb_Polynom_Eval(const double* coefficients, int degree, int variables,
                        const double* point) {
  if (coefficients == nullptr || point == nullptr || variables < 1 || degree < 0) return 0.0;
  const double x = point[variables - 1];
  if (variables == 1) {
    double v = 0.0;
    for (int i = degree; i >= 0; --i) v = v * x + coefficients[i];
    return v;
  }
  int block = 1;
  for (int i = 0; i < variables - 1; ++i) block *= degree + 1;
  double v = 0.0;
  for (int i = degree; i >= 0; --i)
    v = v * x + Grb_Polynom_Eval(coefficients + i * block, degree, variables - 1, point);
  return v;
}

double Grb_Polynom_Value(const Grb_Const_Table* table, int function, int variables,
                         const double* point) {
  if (table == nullptr || function < 0 || function >= table->rows) return 0.0;
  // The table's own number of variables governs the evaluation. A caller may offer more
  // coordinates, of which the leading ones are used; offering fewer gives 0.
  const int own = table->dims[0];
  if (variables < 1 || own < 1 || variables < own) return 0.0;
  return Grb_Polynom_Eval(table->values + function * table->columns, table->dims[1], own, point);
}

// ===========================================================================
// Process

bool g_grb_general_paths = false;

namespace {

struct Grb_Process_State {
  const MemberOps* default_member_ops = nullptr;
  void Reset() {
    *this = Grb_Process_State{};
    // The switch is a global outside this struct, so assigning a fresh state does not reach it and
    // it has to be cleared separately.
    g_grb_general_paths = false;
  }
};
Grb_Process_State g_process;
// Initializing this constant registers the reset, so a general state reset also clears what is
// held here.
const int kGrbcalcRegistered = Register_State_Reset([] { g_process.Reset(); });

}  // namespace

namespace {

// Every counted block starts with its size; the head keeps the alignment of
// the block that follows. The counts are not part of the resettable state:
// blocks outlive a reset until their owners free them.
struct Block_Head {
  alignas(std::max_align_t) size_t bytes;
};
size_t g_memory_held = 0;
size_t g_memory_peak = 0;

// The counts cover the bytes asked for, without the head. A failed allocation passes through as
// null and changes no count; otherwise the caller gets the address just behind the head, which is
// the one the release and resize functions expect back.
void* Counted(Block_Head* head, size_t bytes) {
  if (!head) return nullptr;
  head->bytes = bytes;
  g_memory_held += bytes;
  g_memory_peak = std::max(g_memory_peak, g_memory_held);
  return head + 1;
}

// A pile's blocks are freed when it goes and made again by the next pile's
// first solve. The allocator is asked once to keep freed memory rather than
// hand it back to the system, so that first solve does not fault every page
// in anew (on a virtual machine that cost as much as three warm solves).
void Keep_Freed_Memory() {
#if defined(__GLIBC__)
  // The initializer of a function-local static runs once, so later allocations pay only for the
  // check.
  static const bool done = [] {
    constexpr int kKeep = 32 << 20;  // the largest mmap threshold glibc takes
    // Both limits are needed: the first keeps freed memory at the top of the heap, the second
    // makes blocks below 32 MiB come from the heap at all, as a mapped block goes back to the
    // system when freed.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, kKeep);
    return true;
  }();
  (void)done;
#endif
}

}  // namespace

void* Grb_Alloc(size_t bytes) {
  Keep_Freed_Memory();
  return Counted(static_cast<Block_Head*>(Mem_Alloc("bexacalc/grbcalc", __LINE__, "null", sizeof(Block_Head) + bytes)),
                 bytes);
}

void* Grb_Calloc(size_t count, size_t size) {
  // Tests the product by division, because the multiplication itself could wrap around and yield a
  // block that is too small. The head is taken off the limit since it is added later, and a size
  // of 0 is excluded before dividing.
  if (size && count > (SIZE_MAX - sizeof(Block_Head)) / size) return nullptr;
  void* p = Grb_Alloc(count * size);
  if (p) std::memset(p, 0, count * size);
  return p;
}

void* Grb_Realloc(void* block, size_t bytes) {
  if (!block) return Grb_Alloc(bytes);
  Block_Head* head = static_cast<Block_Head*>(block) - 1;
  // The old size must be read before the call, which may move the block and give its former place
  // away.
  const size_t old = head->bytes;
  auto* grown =
      static_cast<Block_Head*>(Mem_Realloc("bexacalc/grbcalc", __LINE__, "null", head, sizeof(Block_Head) + bytes));
  if (!grown) return nullptr;
  // The count is lowered only after success, so a failed resize leaves it unchanged. Growing from
  // 100 to 150 bytes takes off 100 and adds 150; the peak sees the net 50 and not both blocks at
  // once.
  g_memory_held -= old;
  return Counted(grown, bytes);
}

// Accepts null and blocks from the functions above. Any other address would have no head in front
// of it, and the count and the address passed on would both be wrong.
void Grb_Free(void* block) {
  if (!block) return;
  Block_Head* head = static_cast<Block_Head*>(block) - 1;
  g_memory_held -= head->bytes;
  Mem_Free("bexacalc/grbcalc", __LINE__, "null", head);
}

size_t Grb_Memory_Held() { return g_memory_held; }

size_t Grb_Memory_Peak() { return g_memory_peak; }

// The new peak starts from what is still held, not from 0, so that it is never below the current
// amount.
void Grb_Reset_Memory_Peak() { g_memory_peak = g_memory_held; }

// The box has to come first, because VUK_Exit ends the session and does not return here.
void Grb_Abort_No_Memory() {
  Show_Session_No_Memory_Box();
  VUK_Exit(kGrbExitNoMemory);
}

namespace grb_internal {
void Set_General_Paths(bool general) { g_grb_general_paths = general; }
}  // namespace grb_internal

// Null until a table has been set, and again after a state reset, so callers must be ready for
// both. The pointer is handed out as stored, and the table behind it has to outlive its use.
const MemberOps* Get_Default_MemberOps() {
  (void)kGrbcalcRegistered;
  return g_process.default_member_ops;
}

void Set_Default_MemberOps(const MemberOps* ops) { g_process.default_member_ops = ops; }
