// The beam engine's numerical kernel: the small linear algebra that the
// solver, the element library, the support conditions, the members and the
// loads share; the 7-point integration along an element with its tabulated
// shape functions; and the engine's out-of-memory stop.
//
// The kernel works in place on caller-owned arrays of doubles: it allocates
// nothing, keeps no state, prints nothing and reports no errors. Matrices are
// dense and row-major with an explicit row stride in doubles (element (i, j)
// at i * stride + j; square n x n matrices passed without a stride have
// stride n). Component vectors have the 11 components 0..10 of the engine:
// u/N, v/Vy, w/Vz, twist/Mx, rotation y/My, rotation z/Mz, warping/bimoment,
// and four that carry nothing in this program. Count arguments of 0 or less
// make every utility do nothing.
//
// Transformations of element ends
//   Build_Element_Transform  2n x 2n transform of eccentric, turned, inclined ends
//   Build_Node_Transform     n x n transform of one end
//   Build_Axis_Transform     n x n transform of the translations of the axis
// Vector moves and springs
//   Shift_Force_Vector, Shift_Displacement_Vector   move by lever arms
//   Add_Point_Spring_Matrix  spring with offsets and angle into a matrix
// Vector and matrix utilities
//   Clear/Fill/Copy/Add/Sub/Scale/Mul_Doubles, Scale_Matrix_Sym
//   Scatter_Add_Block(_Bounded), Scatter_Add_Vector(_Bounded), Set_Identity
//   Mat_T_Vec(_Square), Mat_Vec(_Square), Congruence_ABAt, Congruence_ADAt
//   Transpose_Copy, Mat_Mul, Mat_Mul_BT
//   Scale_Strided, Add_Strided, Axpy_Strided
//   Scale_Submatrix, Add_Submatrix, Axpy_Submatrix
//   Rotate_Pair, Rotate_Columns, Interpolate_Vector, Interpolate_Rows
//   Find_Extremes
// Integration along an element
//   FE_... tables            Gauss points, weights, shape functions, polynomials
//   Grb_Build_Integration    descriptors for the carried component groups
//   Grb_Interpolate_Fields   field values at an integration point
//   Grb_Integrate_Vector, Grb_Integrate_Matrix, Grb_Integrate_Matrix_Vector
//   Grb_Interpolate_At       field values at any point of an element
//   Grb_Polynom_Value, Grb_Polynom_Eval
// Process
//   Grb_Abort_No_Memory      out-of-memory box, process ends with status 255
//   Grb_Alloc, Grb_Calloc, Grb_Realloc, Grb_Free   the engine's counted blocks
//   Grb_Memory_Held, Grb_Memory_Peak, Grb_Reset_Memory_Peak
//   Get_Default_MemberOps, Set_Default_MemberOps
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Transformations of element ends

// Operation bits of OffsetTransform::flags.
inline constexpr uint32_t kOffsetIdentity = 0x1;        // start from the identity
inline constexpr uint32_t kOffsetRotateAxis = 0x2;      // about the member axis: (1,2), (4,5)
inline constexpr uint32_t kOffsetIncline = 0x4;         // inclination from end - start offsets
inline constexpr uint32_t kOffsetRigid = 0x8;           // rigid offsets of all components
inline constexpr uint32_t kOffsetRigidAxial = 0x10;     // rigid offsets of the axial component
inline constexpr uint32_t kOffsetRotateY = 0x20;        // about section axis y: (2,0), (5,3)
inline constexpr uint32_t kOffsetRotateZ = 0x40;        // about section axis z: (0,1), (3,4)
inline constexpr uint32_t kOffsetWarpingAxial = 0x80;   // warping ordinate on the axial comp.
inline constexpr uint32_t kOffsetNoWarpCoupling = 0x10000;  // no warping couplings with 0x8

// Input of the transformation builders.
struct OffsetTransform {
  uint32_t flags;
  double length;              // element length L (m)
  double start_offsets[4];    // axial, y, z offset, warping ordinate at the start
  double end_offsets[4];      // the same at the end
  double start_angle;         // radians
  double end_angle;
  const int* component_index; // position of components 0..6; outside 0..n-1 = absent
  int dimension;              // n
};

// Builds the 2n x 2n element transform M (stride 2n): rows/columns 0..n-1 the
// start, n..2n-1 the end. Writes the inclined length to *length_out when not
// null (L unchanged without inclination).
void Build_Element_Transform(const OffsetTransform* spec, double* m, double* length_out);
// Builds the n x n transform of the start end (start angle and offsets only;
// the inclination bit is ignored).
void Build_Node_Transform(const OffsetTransform* spec, double* m);
// Builds the n x n transform of the translations 0, 1, 2 by the mean angle and
// the inclination; offsets are ignored. Writes the inclined length like the
// element transform.
void Build_Axis_Transform(const OffsetTransform* spec, double* m, double* length_out);

// ---------------------------------------------------------------------------
// Vector moves and springs

// Moves the 11-component force vector v by the lever arms e = (ex, ey, ez)
// and the warping ordinate w: p (11, may be null) receives -v plus the moment
// terms, k (11 x 11 with row stride `stride`, may be null) the second-order
// terms.
void Shift_Force_Vector(const double* e, double w, const double* v, double* p, double* k,
                        int stride);
// Moves the 11-component displacement vector v by the same lever arms into
// r (r -= v plus the rigid-body terms); nothing when r is null.
void Shift_Displacement_Vector(const double* e, double w, const double* v, double* r);
// Adds a point spring with offsets ey = offsets[1], ez = offsets[2] and angle
// in the section plane. values[i] belongs to component indices[i] (indices
// null: values are the 11 components and count is ignored). Returns 0 (no
// argument, count < 1 with an index list, no non-zero value), 1 (added to the
// 11-vector diagonal: no offsets, no angle; negative values kept) or 2 (added
// to the 11 x 11 matrix m with row stride `stride`; negative values rigid).
int Add_Point_Spring_Matrix(const double* offsets, double angle, const double* values,
                            const int* indices, int count, double* diagonal, double* m,
                            int stride);

// ---------------------------------------------------------------------------
// Vector and matrix utilities

// Inline: most calls have a fixed small n and run per element and pass.
// p[i] = 0.
inline void Clear_Doubles(double* p, int n) {
  for (int i = 0; i < n; ++i) p[i] = 0.0;
}
// p[i] = x.
inline void Fill_Doubles(double* p, int n, double x) {
  for (int i = 0; i < n; ++i) p[i] = x;
}
// dst[i] = src[i].
inline void Copy_Doubles(const double* src, double* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[i];
}
// b[i] += a[i].
inline void Add_Doubles(const double* a, double* b, int n) {
  for (int i = 0; i < n; ++i) b[i] += a[i];
}
// b[i] -= a[i].
inline void Sub_Doubles(const double* a, double* b, int n) {
  for (int i = 0; i < n; ++i) b[i] -= a[i];
}
// p[i] *= x.
inline void Scale_Doubles(double x, double* p, int n) {
  for (int i = 0; i < n; ++i) p[i] *= x;
}
// b[i] *= a[i].
inline void Mul_Doubles(const double* a, double* b, int n) {
  for (int i = 0; i < n; ++i) b[i] *= a[i];
}
// M[i][j] *= d[i] * d[j] for the dense n x n matrix M.
void Scale_Matrix_Sym(const double* d, double* m, int n);
// M[idx[i]][idx[j]] += B[i][j] (B dense n x n, M row stride `stride`),
// skipping every i or j whose index lies outside 0..bound-1.
void Scatter_Add_Block_Bounded(int n, int ignored, const int* idx, const double* b, int bound,
                               int stride, double* m);
// t[idx[i]] += v[i], skipping indices outside 0..bound-1.
void Scatter_Add_Vector_Bounded(int n, const int* idx, const double* v, int bound, double* t);
// M[idx[i]][idx[j]] += B[i][j] without range check.
void Scatter_Add_Block(int n, int stride, const int* idx, const double* b, double* m);
// t[idx[i]] += v[i] without range check.
void Scatter_Add_Vector(int n, const int* idx, const double* v, double* t);
// M = identity (dense n x n).
void Set_Identity(double* m, int n);
// out[i] = sum over j < k of M[j][i] v[j], for i < m_count.
void Mat_T_Vec(const double* m, int stride, const double* v, int k, double* out, int m_count);
// out = transpose(M) v, M n x n. out must not alias v.
void Mat_T_Vec_Square(const double* m, int stride, const double* v, double* out, int n);
// out[i] = sum over j < k of M[i][j] v[j], for i < m_count.
void Mat_Vec(const double* m, int stride, const double* v, int k, double* out, int m_count);
// out = M v, M n x n. out must not alias v.
void Mat_Vec_Square(const double* m, int stride, const double* v, double* out, int n);
// R = A B transpose(A); A n x n with row stride, B and R dense n x n, work n
// doubles. R must not alias A or B.
void Congruence_ABAt(const double* a, int stride, const double* b, double* r, int n,
                     double* work);
// R = A diag(d) transpose(A), as Congruence_ABAt.
void Congruence_ADAt(const double* a, int stride, const double* d, double* r, int n,
                     double* work);
// D[j][i] = S[i][j] for i < m rows and j < k columns of S.
void Transpose_Copy(const double* s, int s_stride, int k, int m, double* d, int d_stride);
// R (m x a_cols) = B (m x k) A (k x a_cols). R must not alias A or B.
void Mat_Mul(const double* a, int a_stride, int a_cols, int k, const double* b, int b_stride,
             int m, double* r, int r_stride);
// R (m x a_rows) = B (m x k) transpose(A), A a_rows x k. R must not alias.
void Mat_Mul_BT(const double* a, int a_stride, int k, int a_rows, const double* b, int b_stride,
                int m, double* r, int r_stride);
// p[k s] *= x for k < n; nothing when x = 1.
void Scale_Strided(double x, double* p, int s, int n);
// dst[k s2] += src[k s1].
void Add_Strided(const double* src, int s1, double* dst, int s2, int n);
// dst[k s2] += x src[k s1]; nothing when x = 0.
void Axpy_Strided(const double* src, int s1, double x, double* dst, int s2, int n);
// Every element (r, c) at M[r row_step + c col_step] *= x; nothing when x = 1.
void Scale_Submatrix(double x, double* m, int col_step, int row_step, int cols, int rows);
// B += A over cols x rows strided elements.
void Add_Submatrix(const double* a, int a_col_step, int a_row_step, double* b, int b_col_step,
                   int b_row_step, int cols, int rows);
// B += x A; nothing when x = 0.
void Axpy_Submatrix(const double* a, int a_col_step, int a_row_step, double x, double* b,
                    int b_col_step, int b_row_step, int cols, int rows);
// (v[i], v[j]) = (c v[i] + s v[j], c v[j] - s v[i]).
void Rotate_Pair(double c, double s, int i, int j, double* v);
// The same rotation on columns i and j of every one of `rows` rows.
void Rotate_Columns(double c, double s, int i, int j, double* m, int stride, int rows);
// out = (1 - t) a + t b; nothing when out is null; out = 0 when a or b is null.
void Interpolate_Vector(double t, const double* a, const double* b, double* out, int n);
// Interpolate_Vector on `rows` rows of `cols` values, rows `stride` apart.
void Interpolate_Rows(double t, const double* a, const double* b, double* out, int cols,
                      int rows, int stride);
// Extremes of d_k = b[k s] - a[k s], k < n (one vector alone when the other
// is null): minimum, maximum and the larger absolute value, with positions
// k s (first occurrence; on a tie of |min| and |max| the smaller position).
// Every output may be null; all results 0 without data.
void Find_Extremes(const double* a, const double* b, int n, int s, double* min, double* max,
                   double* absmax, int* i_min, int* i_max, int* i_abs);

// ---------------------------------------------------------------------------
// Tables of the element integration

// A named constant table: row-major values, rows x columns. For polynomial
// tables dims[0] is the number of variables and dims[1] the degree; each row
// holds one function's (degree + 1)^variables coefficients, x^0 first.
struct Grb_Const_Table {
  const char* name;
  const double* values;
  int dims[4];
  int reserved;
  int rows;
  int columns;
};

// 7-point Gauss-Legendre rule on 0..1 (exact for polynomials of degree 13).
extern const Grb_Const_Table FE_INT_POINT_LINE7;      // 7 x 1 points
extern const Grb_Const_Table FE_INT_FACTOR_LINE7;     // 7 x 1 weights, sum 1
// Shape functions at the 7 points (rows: points, columns: functions).
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_HLINE2;    // cubic Hermite, 7 x 4
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_dHLINE2;   // first derivative
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_d2HLINE2;  // second derivative
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_LINE2;     // linear, 7 x 2
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_dLINE2;
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_LINE2P;    // quadratic, 7 x 4
extern const Grb_Const_Table FE_INT_FUNCT_LINE7_dLINE2P;
// Polynomials in xi (rows: functions, columns: coefficients of xi^0 first).
// HLINE2: 1-3x^2+2x^3, x-2x^2+x^3, 3x^2-2x^3, -x^2+x^3.
extern const Grb_Const_Table FE_POLYNOM_HLINE2;
extern const Grb_Const_Table FE_POLYNOM_dHLINE2;
extern const Grb_Const_Table FE_POLYNOM_d2HLINE2;
// LINE2: 1-x, x.
extern const Grb_Const_Table FE_POLYNOM_LINE2;
extern const Grb_Const_Table FE_POLYNOM_dLINE2;
// LINE2P: 1-x, 0.5x-0.5x^2, x, -0.5x+0.5x^2 (value, slope, value, slope).
extern const Grb_Const_Table FE_POLYNOM_LINE2P;
extern const Grb_Const_Table FE_POLYNOM_dLINE2P;

// ---------------------------------------------------------------------------
// Integration descriptors

inline constexpr int kGrbIntPoints = 7;       // points of the rule
inline constexpr int kGrbFieldValues = 21;    // 3 rows x 7 components per point
inline constexpr int kGrbOrders = 3;          // value, first, second derivative
inline constexpr int kGrbMaxItems = 7;        // field items (work areas sized for 7)
inline constexpr int kGrbEndStateValues = 28; // one end section state

// Field value rows (add the component 0..6): displacements with the
// rotations as slopes per unit of xi, section forces, derivatives along xi.
inline constexpr int kGrbFieldDisp = 0;
inline constexpr int kGrbFieldForce = 7;
inline constexpr int kGrbFieldDeriv = 14;

// Group codes of a field item (the engine flag of the group).
inline constexpr int kGrbGroupPlane1 = 0x1;    // w, rotation y: Hermite
inline constexpr int kGrbGroupPlane2 = 0x2;    // v, rotation z: Hermite
inline constexpr int kGrbGroupStVenant = 0x4;  // twist: linear
inline constexpr int kGrbGroupAxial = 0x8;     // u: linear
inline constexpr int kGrbGroupWarping = 0x10;  // twist, warping: Hermite

// One interpolated quantity: slot[o] of the field values receives, for each
// of `orders` orders, the sum over the functions j of
// nodal[source[j]] x table[o](j). Nodal values are the start's 28-value end
// section state followed by the end's.
struct Grb_Interp_Entry {
  int orders;                       // 1 or 2
  int functions;                    // 2 or 4
  int slot[2];
  int source[4];
  const Grb_Const_Table* table[2];  // point tables or polynomial tables
};

// One carried component group.
struct Grb_Field_Item {
  int group;                                 // kGrbGroup...
  int functions;                             // 4 Hermite, 2 linear
  int dofs[4];                               // element dofs of the functions
  const Grb_Const_Table* table[kGrbOrders];  // per order, null when none
  int entry_count;
  Grb_Interp_Entry entries[4];
};

// The element's integration descriptor.
struct Grb_Integration {
  int points;       // 7
  int values;       // 21
  int dimension;    // 2n
  int orders;       // 3
  int item_count;
  const double* weights;
  const double* xi;
  Grb_Field_Item items[kGrbMaxItems];
};

// The descriptor of the interpolation at arbitrary points (polynomial tables).
struct Grb_Interpolation {
  int values;       // 21
  int item_count;
  Grb_Field_Item items[kGrbMaxItems];
};

// Fills both descriptors for the groups that the component positions carry
// (component_index: 11 positions, outside 0..n-1 = absent), in the order
// axial, plane 1, plane 2, torsion (warping when 3 and 6 are carried, else
// St Venant). Either descriptor may be null. Returns the item count.
int Grb_Build_Integration(const int* component_index, int n, Grb_Integration* integration,
                          Grb_Interpolation* interpolation);
// Index of the item of a group in the descriptor, -1 when not carried.
int Grb_Integration_Item(const Grb_Integration* integration, int group);

// ---------------------------------------------------------------------------
// Integration

// Work areas of one integration point, filled by the point callback.
// matrix[m][o] is D over the field items (row stride kGrbMaxItems) for the
// derivative orders m and o; its flag word has bit 0x1 when filled and bit
// 0x1000 when D is diagonal. vector[k] is d over the field items for order
// k; its flag word has bit 0x1 when filled.
struct Grb_Point_Work {
  double field[kGrbFieldValues];
  double matrix[kGrbOrders][kGrbOrders][kGrbMaxItems * kGrbMaxItems];
  int matrix_flags[kGrbOrders][kGrbOrders];
  double vector[kGrbOrders][kGrbMaxItems];
  int vector_flags[kGrbOrders];
};

// Flag bit of matrix flag words and callback results: only equal orders
// (matrix results) or a matrix diagonal over the items (flag words).
inline constexpr int kGrbDiagonal = 0x1000;

// Point callback. Gets the point number, xi, the context and the work areas
// (field values interpolated when nodal values were given) and the order
// count. Vector and matrix integration: returns the number of orders it
// filled (0 or less: nothing; matrix: bit 0x1000 only equal orders), the two
// count pointers are null; a vector integration's matrices are not cleared
// (a vector callback leaves them alone). Matrix-and-vector integration: stores the matrix
// order count (with bit 0x1000) and the vector order count and returns 0
// when nothing was filled.
using Grb_Point_Callback = int (*)(int point, double xi, void* context, Grb_Point_Work* work,
                                   int orders, int* matrix_orders, int* vector_orders);

// Field values at integration point `point` from the nodal values (two end
// states, 56 doubles) into field (21 values); slots not interpolated keep
// their value.
void Grb_Interpolate_Fields(const Grb_Field_Item* items, int count, const double* nodal,
                            int point, double* field);
// out (2n) = sum over points of the callback's vector terms times w L^(1-k).
void Grb_Integrate_Vector(const Grb_Integration* integration, Grb_Point_Callback callback,
                          void* context, double length, const double* nodal, double* out);
// k (2n x 2n) = sum over points of the matrix terms times w L^(1-m-o).
// A length of 0 gives 0 for the terms with negative powers of L.
void Grb_Integrate_Matrix(const Grb_Integration* integration, Grb_Point_Callback callback,
                          void* context, double length, const double* nodal, double* k);
// Both at once.
void Grb_Integrate_Matrix_Vector(const Grb_Integration* integration,
                                 Grb_Point_Callback callback, void* context, double length,
                                 const double* nodal, double* k, double* out);
// Clears out (values of the descriptor) and interpolates every entry at xi
// from the nodal values (two end states) with its polynomial tables.
void Grb_Interpolate_At(const Grb_Interpolation* interpolation, double xi, const double* nodal,
                        double* out);

// Value of polynomial `function` of a polynomial table at point (variables
// coordinates); 0 for a function beyond the table, no variables, or fewer
// coordinates than the table has variables.
double Grb_Polynom_Value(const Grb_Const_Table* table, int function, int variables,
                         const double* point);
// Value of a tensor of (degree + 1)^variables coefficients at point (nested
// Horner, first variable innermost); 0 for no variables or negative degree.
double Grb_Polynom_Eval(const double* coefficients, int degree, int variables,
                        const double* point);

// ---------------------------------------------------------------------------
// Process

// The process status of the engine's out-of-memory stop.
inline constexpr int kGrbExitNoMemory = 255;

// Shows the three-line box that the session must end and ends the process
// with status 255. Called by the solver and the element library when an
// allocation fails.
[[noreturn]] void Grb_Abort_No_Memory();

// Heap blocks of the solver and the element library, counted so that the
// engine can tell what it holds: the bytes held now and the most held since
// the peak was last set back. The allocators answer null when memory runs
// out (the caller decides); Grb_Free takes null. A block of these must be
// freed by Grb_Free and by nothing else.
void* Grb_Alloc(size_t bytes);
void* Grb_Calloc(size_t count, size_t size);
void* Grb_Realloc(void* block, size_t bytes);
void Grb_Free(void* block);
size_t Grb_Memory_Held();
size_t Grb_Memory_Peak();
// Sets the peak back to the bytes held now.
void Grb_Reset_Memory_Peak();

// Tests only: true makes the engine take its general loops where it has
// fixed-size ones for the common dimensions (which give the same values to
// the bit), so that a test can compare both. Reset: false.
namespace grb_internal {
void Set_General_Paths(bool general);
}  // namespace grb_internal
extern bool g_grb_general_paths;
// Whether the fixed-size paths may be taken.
inline bool Grb_Fixed_Paths() { return !g_grb_general_paths; }

struct MemberOps;
// The program's default member operations, null until registered.
const MemberOps* Get_Default_MemberOps();
// Registers the default member operations (once, at program start).
void Set_Default_MemberOps(const MemberOps* ops);
