/*
 * Builds minimum and maximum envelopes from result rows and can carry along a record of which load
 * cases produced them. An envelope point has two blocks of n rows by n values: row k holds the
 * complete state in which component k is extreme, so neighbouring values belong together. The
 * public functions are thin entries into a few kernels, which set, add or merge, with origins
 * taken from nowhere, from given templates or from the source's own record. Source points start at
 * row 0 and land at target row tr onward, while sc and tc shift the columns. The caller provides
 * target space for all source rows.
 */
#include "tarvextr/actions/extrmat.h"

#include <cstddef>
#include <cstring>

namespace {

// Init overwrites the target, Add superposes on it, and Merge replaces a row only where the new
// state is more extreme. Init therefore comes first for a target whose content is undefined.
enum class Op { Init, Add, Merge };
// How origins travel: not at all, from templates, from the source's record.
enum class Org { None, Tmpl, Info };

// Where origins come from and go to. The pointers are borrowed. first belongs to factor c and
// second to factor d; source and target are used when origins come from a record. Null members
// switch off the recording, not the arithmetic.
struct Origins {
  const ExtrOrigin* first = nullptr;
  const ExtrOrigin* second = nullptr;
  ExtrInfo* source = nullptr;
  ExtrInfo* target = nullptr;
};

// Uses memcpy, so source and target must not overlap.
inline void Copy(double* out, const double* p, int n) { std::memcpy(out, p, sizeof(double) * static_cast<size_t>(n)); }
inline void Scale(double* out, const double* p, double f, int n) {
  for (int j = 0; j < n; ++j) out[j] = f * p[j];
}
// unit says that the factor is 1, which lets the row be copied without multiplying.
inline void Extrmat_Put(double* out, const double* p, double f, int n, bool unit) {
  if (unit)
    Copy(out, p, n);
  else
    Scale(out, p, f, n);
}
inline void Add_Scaled(double* out, const double* p, double f, int n) {
  for (int j = 0; j < n; ++j) out[j] += f * p[j];
}

// The row is widened to ptrdiff_t before multiplying, so the offset of a large matrix is not
// computed in int. The result is the start of the point; the block offsets are added by the
// caller.
inline double* Point(const ExtremalMatrix* t, int row, int column) {
  return t->data + static_cast<ptrdiff_t>(row) * t->stride + column;
}
inline const double* Extrmat_Row(const ResultMatrix* s, int row, int column) {
  return s->data + static_cast<ptrdiff_t>(row) * s->stride + column;
}

// The callers test t before they evaluate t->data for this call. An unusable argument makes a
// kernel return with the target untouched.
bool Usable(const ResultMatrix* s, int n, const void* t_data) { return s && s->data && t_data && n > 0; }
bool Usable(const ExtremalMatrix* s, int n, const void* t_data) { return s && s->data && t_data && n > 0; }

// --- Single states into envelopes -------------------------------------------

template <Op op, Org org>
void Lf_To_Ex(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc, double c, double d,
              const Origins& o, bool single_factor_add) {
  // Each source row is weighed with two factors, c and d. For each component k the factor giving
  // the larger value goes to the maximum block and the other one to the minimum block, always for
  // the whole row.
  if (!t || !Usable(s, n, t->data)) return;
  // A template needs only a target record, while the record form needs source and target. If one
  // is missing, the numbers are still computed without origins.
  const bool origins = org == Org::Tmpl ? o.target != nullptr : org == Org::Info && o.source && o.target;
  // Both factors have to be 1, because either may end up on either side.
  const bool unit = c == 1.0 && d == 1.0;
  for (int i = 0; i < s->rows; ++i) {
    const double* p = Extrmat_Row(s, i, sc);
    double* base = Point(t, tr + i, tc);
    double* mn = base + t->min_offset;
    double* mx = base + t->max_offset;
    // A single state has one origin list per point, kept in the extra slot 0. It serves all
    // components, so it is looked up once per row.
    const ExtrSlot* src = org == Org::Info && origins ? Get_ExtrInfo_Extra_Slot(o.source, i, 0) : nullptr;
    for (int k = 0; k < n; ++k) {
      // Component k alone decides which factor goes where; the other n - 1 values follow with the
      // same factor.
      const double m = p[k];
      double* MX = mx + static_cast<ptrdiff_t>(k) * n;
      double* MN = mn + static_cast<ptrdiff_t>(k) * n;
      ExtrSlot* smax = origins ? Get_ExtrInfo_Slot(o.target, tr + i, tc + k, 1) : nullptr;
      ExtrSlot* smin = origins ? Get_ExtrInfo_Slot(o.target, tr + i, tc + k, 0) : nullptr;
      // With d = 0 only one side can change, so the zero addition is skipped. For c = 1.5 and m =
      // -2 the product is -3, and 1.5 * p goes to the minimum row only. The general path would
      // give the same sums but would also record an origin for the zero factor.
      if (op == Op::Add && single_factor_add && d == 0.0) {
        const bool lower = c * m < 0.0;
        Add_Scaled(lower ? MN : MX, p, c, n);
        if (org == Org::Tmpl && origins) Add_ExtrInfo_Origin(o.first, lower ? smin : smax);
        continue;
      }
      // For c = 1.35 and d = 1.0, m = 10 gives 13.5 against 10, so the maximum takes c. With m =
      // -10 it is -13.5 against -10, so the maximum takes d and the minimum takes c. On a tie the
      // maximum takes c and the minimum d.
      const bool d_high = d * m > c * m;
      const double fh = d_high ? d : c;
      const double fl = d_high ? c : d;
      // The templates must be swapped together with the factors, or the label would name a factor
      // that was not used.
      const ExtrOrigin* th = d_high ? o.second : o.first;
      const ExtrOrigin* tl = d_high ? o.first : o.second;
      if (op == Op::Init) {
        Extrmat_Put(MX, p, fh, n, unit);
        Extrmat_Put(MN, p, fl, n, unit);
        if (org == Org::Tmpl && origins) {
          // A template is stored as it is, without fh or fl, so the caller puts the matching
          // factor into it.
          Set_ExtrInfo_Origin(th, smax);
          Set_ExtrInfo_Origin(tl, smin);
        } else if (org == Org::Info && origins) {
          // Recorded entries know nothing of c and d yet, so they are scaled here by the factor
          // applied to the numbers.
          Copy_ExtrInfo_Slot(src, smax, fh);
          Copy_ExtrInfo_Slot(src, smin, fl);
        }
      } else if (op == Op::Add) {
        // The added row can lower a component other than k. That is intended: row k stays the sum
        // of states that belong together.
        Add_Scaled(MX, p, fh, n);
        Add_Scaled(MN, p, fl, n);
        if (org == Org::Tmpl && origins) {
          Add_ExtrInfo_Origin(th, smax);
          Add_ExtrInfo_Origin(tl, smin);
        }
      } else {
        // Only component k is compared, but the whole row is replaced. The test is strict, so on a
        // tie the earlier state and its origin stay. If MX[k] is 12, a candidate of 13.5 replaces
        // the row and one of 12 does not.
        if (fh * m > MX[k]) {
          Extrmat_Put(MX, p, fh, n, unit);
          if (org == Org::Tmpl && origins) Set_ExtrInfo_Origin(th, smax);
          if (org == Org::Info && origins) Copy_ExtrInfo_Slot(src, smax, fh);
        }
        // Tested separately from the maximum, since one state may widen both sides.
        if (fl * m < MN[k]) {
          Extrmat_Put(MN, p, fl, n, unit);
          if (org == Org::Tmpl && origins) Set_ExtrInfo_Origin(tl, smin);
          if (org == Org::Info && origins) Copy_ExtrInfo_Slot(src, smin, fl);
        }
      }
    }
  }
}

// --- Envelopes into envelopes -----------------------------------------------

template <Op op, Org org>
void Ex_To_Ex(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc, double c, double d,
              const Origins& o) {
  // Unlike a single state, the source offers two rows per component, its minimum and its maximum.
  // Each target side picks the better of the c and d candidates on its own, so both sides may end
  // up with the same factor.
  if (!t || !Usable(s, n, t->data)) return;
  // Envelope origins are taken only from a source record; templates have no branch here.
  const bool origins = org == Org::Info && o.source && o.target;
  const bool unit = c == 1.0 && d == 1.0;
  // The n rows of a block lie directly behind one another, so n * n values can be copied at once.
  const size_t block = static_cast<size_t>(n) * static_cast<size_t>(n);
  for (int i = 0; i < s->rows; ++i) {
    const double* sbase = s->data + static_cast<ptrdiff_t>(i) * s->stride + sc;
    const double* smn = sbase + s->min_offset;
    const double* smx = sbase + s->max_offset;
    double* base = Point(t, tr + i, tc);
    double* mn = base + t->min_offset;
    double* mx = base + t->max_offset;
    // With both factors 1 no choice is needed, as maximum goes to maximum and minimum to minimum.
    // The origins still have to be copied slot by slot, because they are linked lists.
    if (op == Op::Init && unit) {
      std::memcpy(mx, smx, sizeof(double) * block);
      std::memcpy(mn, smn, sizeof(double) * block);
      if (origins) {
        for (int k = 0; k < n; ++k) {
          Copy_ExtrInfo_Slot(Get_ExtrInfo_Slot(o.source, i, sc + k, 1), Get_ExtrInfo_Slot(o.target, tr + i, tc + k, 1),
                             1.0);
          Copy_ExtrInfo_Slot(Get_ExtrInfo_Slot(o.source, i, sc + k, 0), Get_ExtrInfo_Slot(o.target, tr + i, tc + k, 0),
                             1.0);
        }
      }
      continue;
    }
    for (int k = 0; k < n; ++k) {
      const double* rmax = smx + static_cast<ptrdiff_t>(k) * n;
      const double* rmin = smn + static_cast<ptrdiff_t>(k) * n;
      // Raising and lowering rows of c and d, and which source row each is.
      const double* rc = c >= 0.0 ? rmax : rmin;
      const double* rd = d >= 0.0 ? rmax : rmin;
      const double* lc = c >= 0.0 ? rmin : rmax;
      const double* ld = d >= 0.0 ? rmin : rmax;
      // For c = 1.35, d = 1.0, maximum 10 and minimum 4, the upper side compares 10 with 13.5 and
      // takes c. The lower side compares 5.4 with 4 and takes d. With minimum -4 it would be -5.4
      // against -4, and c would win there too.
      const bool h_d = d * rd[k] > c * rc[k];
      const double fh = h_d ? d : c;
      const double* ph = h_d ? rd : rc;
      // Strict as well, so on a tie the lower side uses d while the upper side uses c.
      const bool l_c = c * lc[k] < d * ld[k];
      const double fl = l_c ? c : d;
      const double* pl = l_c ? lc : ld;
      double* MX = mx + static_cast<ptrdiff_t>(k) * n;
      double* MN = mn + static_cast<ptrdiff_t>(k) * n;
      ExtrSlot* tmax = origins ? Get_ExtrInfo_Slot(o.target, tr + i, tc + k, 1) : nullptr;
      ExtrSlot* tmin = origins ? Get_ExtrInfo_Slot(o.target, tr + i, tc + k, 0) : nullptr;
      // Comparing the row pointers tells which source block was chosen, so the origin list comes
      // from the same side as the numbers, also after a negative factor has swapped them.
      const ExtrSlot* sh = origins ? Get_ExtrInfo_Slot(o.source, i, sc + k, ph == rmax ? 1 : 0) : nullptr;
      const ExtrSlot* sl = origins ? Get_ExtrInfo_Slot(o.source, i, sc + k, pl == rmax ? 1 : 0) : nullptr;
      if (op == Op::Init) {
        // unit is false whenever Init gets here, as the block copy above has dealt with that case,
        // so this scales.
        Extrmat_Put(MX, ph, fh, n, unit);
        Extrmat_Put(MN, pl, fl, n, unit);
        if (origins) {
          Copy_ExtrInfo_Slot(sh, tmax, fh);
          Copy_ExtrInfo_Slot(sl, tmin, fl);
        }
      } else if (op == Op::Add) {
        Add_Scaled(MX, ph, fh, n);
        Add_Scaled(MN, pl, fl, n);
        if (origins) {
          // Adding states means both sets of load cases now contribute, so the source entries go
          // behind those already in the target, where Init and Merge replace them.
          Append_ExtrInfo_Slot(sh, tmax, fh);
          Append_ExtrInfo_Slot(sl, tmin, fl);
        }
      } else {
        // The value compared is the scaled one, and ph already points to the row that gives the
        // largest product for component k.
        if (fh * ph[k] > MX[k]) {
          Extrmat_Put(MX, ph, fh, n, unit);
          if (origins) Copy_ExtrInfo_Slot(sh, tmax, fh);
        }
        if (fl * pl[k] < MN[k]) {
          Extrmat_Put(MN, pl, fl, n, unit);
          if (origins) Copy_ExtrInfo_Slot(sl, tmin, fl);
        }
      }
    }
  }
}

// --- Masked copies and merges -----------------------------------------------

// A single state unscaled into every row of both blocks, or merged.
void Lf_Row_Copy(const double* p, double* mn, double* mx, int n, ExtrInfo* si, int i, ExtrInfo* ti, int tp,
                 int tc) {
  // One state is its own minimum and maximum, so afterwards the 2 * n rows of the point are
  // identical and so are their origins. Later merges can widen the envelope from there.
  for (int k = 0; k < n; ++k) {
    Copy(mx + static_cast<ptrdiff_t>(k) * n, p, n);
    Copy(mn + static_cast<ptrdiff_t>(k) * n, p, n);
    if (si && ti) {
      const ExtrSlot* src = Get_ExtrInfo_Extra_Slot(si, i, 0);
      Copy_ExtrInfo_Slot(src, Get_ExtrInfo_Slot(ti, tp, tc + k, 1), 1.0);
      Copy_ExtrInfo_Slot(src, Get_ExtrInfo_Slot(ti, tp, tc + k, 0), 1.0);
    }
  }
}

void Lf_Row_Merge(const double* p, double* mn, double* mx, int n, ExtrInfo* si, int i, ExtrInfo* ti, int tp,
                  int tc) {
  for (int k = 0; k < n; ++k) {
    double* MX = mx + static_cast<ptrdiff_t>(k) * n;
    double* MN = mn + static_cast<ptrdiff_t>(k) * n;
    // Stays null unless both records are given, and then only the numbers are merged.
    const ExtrSlot* src = si && ti ? Get_ExtrInfo_Extra_Slot(si, i, 0) : nullptr;
    if (p[k] > MX[k]) {
      Copy(MX, p, n);
      if (src) Copy_ExtrInfo_Slot(src, Get_ExtrInfo_Slot(ti, tp, tc + k, 1), 1.0);
    }
    // Not an else branch: a target that starts with maximum -1e30 and minimum 1e30 takes the state
    // on both sides.
    if (p[k] < MN[k]) {
      Copy(MN, p, n);
      if (src) Copy_ExtrInfo_Slot(src, Get_ExtrInfo_Slot(ti, tp, tc + k, 0), 1.0);
    }
  }
}

void Lf_Rows(bool merge, const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
             const int32_t* mask, int32_t* flags, ExtrInfo* si, ExtrInfo* ti) {
  // Handles the points whose mask is nonzero and leaves the others alone, including their flags.
  // mask and flags are indexed by the source row i, not by the target row tr + i.
  if (!t || !mask || !Usable(s, n, t->data)) return;
  for (int i = 0; i < s->rows; ++i) {
    if (mask[i] == 0) continue;
    const double* p = Extrmat_Row(s, i, sc);
    double* base = Point(t, tr + i, tc);
    // A flag of 0 means that the target point holds nothing yet, so the first merge must copy
    // instead of comparing with undefined values. Without flags a merge compares every time, and
    // the target must already be filled.
    const bool copy = !merge || (flags && flags[i] == 0);
    if (copy)
      Lf_Row_Copy(p, base + t->min_offset, base + t->max_offset, n, si, i, ti, tr + i, tc);
    else
      Lf_Row_Merge(p, base + t->min_offset, base + t->max_offset, n, si, i, ti, tr + i, tc);
    // Has to follow the decision above, which reads the old flag. Starting from 0, mask 4 copies
    // and leaves 4; a later mask 2 merges and leaves 6.
    if (flags) flags[i] = merge ? (flags[i] | mask[i]) : mask[i];
  }
}

void Ex_Rows(bool merge, const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
             const int32_t* mask, int32_t* flags, ExtrInfo* si, ExtrInfo* ti) {
  if (!t || !mask || !Usable(s, n, t->data)) return;
  // Fills the kernels' parameter only. They are called with Org::None below and record nothing.
  const Origins o{nullptr, nullptr, si, ti};
  for (int i = 0; i < s->rows; ++i) {
    if (mask[i] == 0) continue;
    // One source point through the unscaled kernels.
    ExtremalMatrix one = *s;
    // The view is moved to point i and cut to one row, sharing the data, stride and block offsets
    // of s. In the kernel this point is row 0, so the target row is passed as tr + i.
    one.data = s->data + static_cast<ptrdiff_t>(i) * s->stride;
    one.rows = 1;
    const bool copy = !merge || (flags && flags[i] == 0);
    if (si && ti) {
      // Row by row, so the origins come from point i of the source record.
      for (int k = 0; k < n; ++k) {
        // 0 is the minimum side and 1 the maximum, the same numbering the slot lookup uses, so
        // values and origins are picked by one index.
        for (int which = 0; which < 2; ++which) {
          const ExtrSlot* src = Get_ExtrInfo_Slot(si, i, sc + k, which);
          ExtrSlot* dst = Get_ExtrInfo_Slot(ti, tr + i, tc + k, which);
          const double* srow = one.data + sc + (which ? s->max_offset : s->min_offset) + static_cast<ptrdiff_t>(k) * n;
          double* trow = Point(t, tr + i, tc) + (which ? t->max_offset : t->min_offset) + static_cast<ptrdiff_t>(k) * n;
          // Same rule as in the kernels: component k decides, strictly, and the row moves together
          // with its origin.
          const bool take = copy || (which ? srow[k] > trow[k] : srow[k] < trow[k]);
          if (take) {
            Copy(trow, srow, n);
            Copy_ExtrInfo_Slot(src, dst, 1.0);
          }
        }
      }
    } else if (copy) {
      // Init with both factors 1 takes the block copy in the kernel.
      Ex_To_Ex<Op::Init, Org::None>(&one, sc, n, t, tr + i, tc, 1.0, 1.0, o);
    } else {
      Ex_To_Ex<Op::Merge, Org::None>(&one, sc, n, t, tr + i, tc, 1.0, 1.0, o);
    }
    // As for single states, a merge collects mask bits, whereas a plain copy starts the flag
    // afresh from this mask.
    if (flags) flags[i] = merge ? (flags[i] | mask[i]) : mask[i];
  }
}

// --- Single states into single states ---------------------------------------

void Lf_To_Result(bool add, const ResultMatrix* s, int sc, int n, const ResultMatrix* t, int tr, int tc, double x,
                  const ExtrOrigin* origin, ExtrInfo* info) {
  // The target is one row per point and not a pair of blocks, so there is nothing to choose: x
  // applies to the whole row. This is how states are superposed before they enter an envelope.
  if (!t || !Usable(s, n, t->data)) return;
  const bool origins = origin && info;
  for (int i = 0; i < s->rows; ++i) {
    const double* p = Extrmat_Row(s, i, sc);
    double* out = t->data + static_cast<ptrdiff_t>(tr + i) * t->stride + tc;
    if (add)
      Add_Scaled(out, p, x, n);
    else
      Extrmat_Put(out, p, x, n, x == 1.0);
    // The origin goes to extra slot 0 of the target point, the place where the envelope kernels
    // later look for a single state's list. x is not applied to it, so the template must carry
    // that factor itself.
    if (origins) {
      ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(info, tr + i, 0);
      if (add)
        Add_ExtrInfo_Origin(origin, slot);
      else
        Set_ExtrInfo_Origin(origin, slot);
    }
  }
}

}  // namespace

// --- Accessors --------------------------------------------------------------

double* Get_Result_Row(const ResultMatrix* matrix, int i) {
  // Row i counts from 0. A missing matrix, missing data or a row outside the range gives nullptr,
  // which callers have to test.
  if (!matrix || !matrix->data || i < 0 || i >= matrix->rows) return nullptr;
  // Points into the matrix itself at column 0, so writing through it changes the matrix.
  return matrix->data + static_cast<ptrdiff_t>(i) * matrix->stride;
}
double* Get_Extremal_Min_Rows(const ExtremalMatrix* matrix, int i) {
  if (!matrix || !matrix->data || i < 0 || i >= matrix->rows) return nullptr;
  // Start of the minimum block of point i. In a block for n components placed at column 0, the row
  // for component k begins k * n values further on.
  return matrix->data + static_cast<ptrdiff_t>(i) * matrix->stride + matrix->min_offset;
}
double* Get_Extremal_Max_Rows(const ExtremalMatrix* matrix, int i) {
  if (!matrix || !matrix->data || i < 0 || i >= matrix->rows) return nullptr;
  return matrix->data + static_cast<ptrdiff_t>(i) * matrix->stride + matrix->max_offset;
}

// --- Single states into single states ---------------------------------------

void Init_Result_from_Lastfall(const ResultMatrix* s, int sc, int n, const ResultMatrix* t, int tr, int tc, double x) {
  // Without a template and a record the kernel leaves origins alone.
  Lf_To_Result(false, s, sc, n, t, tr, tc, x, nullptr, nullptr);
}
void Add_Lastfall_to_Result(const ResultMatrix* s, int sc, int n, const ResultMatrix* t, int tr, int tc, double x) {
  Lf_To_Result(true, s, sc, n, t, tr, tc, x, nullptr, nullptr);
}
void Init_Result_from_Lastfall_Origin(const ResultMatrix* s, int sc, int n, const ResultMatrix* t, int tr, int tc,
                                      double x, const ExtrOrigin* origin, ExtrInfo* info) {
  Lf_To_Result(false, s, sc, n, t, tr, tc, x, origin, info);
}
void Add_Lastfall_to_Result_Origin(const ResultMatrix* s, int sc, int n, const ResultMatrix* t, int tr, int tc,
                                   double x, const ExtrOrigin* origin, ExtrInfo* info) {
  Lf_To_Result(true, s, sc, n, t, tr, tc, x, origin, info);
}

// --- Single states into envelopes -------------------------------------------

void Init_Extremal_from_Lastfall(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                 double c, double d) {
  // The empty Origins is never read for recording, since Org::None rules that out.
  Lf_To_Ex<Op::Init, Org::None>(s, sc, n, t, tr, tc, c, d, {}, false);
}
void Add_Lastfall_to_Extremal(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc, double c,
                              double d) {
  // The final true permits the short path for d = 0, where only the side being raised or lowered
  // is touched. The form with origins passes it too, so both add the same numbers.
  Lf_To_Ex<Op::Add, Org::None>(s, sc, n, t, tr, tc, c, d, {}, true);
}
void Merge_Lastfall_into_Extremal(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                  double c, double d) {
  // Both ways lead to the same kernel, which checks for unit factors itself, so calling the scaled
  // form with 1.0 and 1.0 gives the same result.
  if (c == 1.0 && d == 1.0)
    Merge_Lastfall_into_Extremal_Plain(s, sc, n, t, tr, tc);
  else
    Merge_Lastfall_into_Extremal_Scaled(s, sc, n, t, tr, tc, c, d);
}
void Merge_Lastfall_into_Extremal_Plain(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                        int tc) {
  Lf_To_Ex<Op::Merge, Org::None>(s, sc, n, t, tr, tc, 1.0, 1.0, {}, false);
}
void Merge_Lastfall_into_Extremal_Scaled(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                         int tc, double c, double d) {
  Lf_To_Ex<Op::Merge, Org::None>(s, sc, n, t, tr, tc, c, d, {}, false);
}
void Init_Extremal_from_Lastfall_Origin(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                        double c, double d, const ExtrOrigin* first, const ExtrOrigin* second,
                                        ExtrInfo* info) {
  // first must describe the state with factor c and second the state with factor d; the kernel
  // sorts them to maximum and minimum per component.
  Lf_To_Ex<Op::Init, Org::Tmpl>(s, sc, n, t, tr, tc, c, d, {first, second, nullptr, info}, false);
}
void Add_Lastfall_to_Extremal_Origin(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                     double c, double d, const ExtrOrigin* first, const ExtrOrigin* second,
                                     ExtrInfo* info) {
  Lf_To_Ex<Op::Add, Org::Tmpl>(s, sc, n, t, tr, tc, c, d, {first, second, nullptr, info}, true);
}
void Merge_Lastfall_into_Extremal_Origin(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                         int tc, double c, double d, const ExtrOrigin* first,
                                         const ExtrOrigin* second, ExtrInfo* info) {
  Lf_To_Ex<Op::Merge, Org::Tmpl>(s, sc, n, t, tr, tc, c, d, {first, second, nullptr, info}, false);
}
void Init_Extremal_from_Lastfall_Info(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                      double c, double d, ExtrInfo* si, ExtrInfo* ti) {
  // si supplies extra slot 0 of each source point, as filled by the Origin functions for single
  // states, and ti receives the lists scaled by the factor chosen.
  Lf_To_Ex<Op::Init, Org::Info>(s, sc, n, t, tr, tc, c, d, {nullptr, nullptr, si, ti}, false);
}
void Merge_Lastfall_into_Extremal_Info(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                       double c, double d, ExtrInfo* si, ExtrInfo* ti) {
  Lf_To_Ex<Op::Merge, Org::Info>(s, sc, n, t, tr, tc, c, d, {nullptr, nullptr, si, ti}, false);
}

// --- Envelopes into envelopes -----------------------------------------------

void Init_Extremal_from_Extremal(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                 double c, double d) {
  // Either factor may be negative; the kernel then takes the opposite source side.
  Ex_To_Ex<Op::Init, Org::None>(s, sc, n, t, tr, tc, c, d, {});
}
void Add_Extremal_to_Extremal(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                              double c, double d) {
  Ex_To_Ex<Op::Add, Org::None>(s, sc, n, t, tr, tc, c, d, {});
}
void Merge_Extremal_into_Extremal(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                  double c, double d) {
  Ex_To_Ex<Op::Merge, Org::None>(s, sc, n, t, tr, tc, c, d, {});
}
void Init_Extremal_from_Extremal_Info(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                      double c, double d, ExtrInfo* si, ExtrInfo* ti) {
  Ex_To_Ex<Op::Init, Org::Info>(s, sc, n, t, tr, tc, c, d, {nullptr, nullptr, si, ti});
}
void Add_Extremal_to_Extremal_Info(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                   double c, double d, ExtrInfo* si, ExtrInfo* ti) {
  // Entries are appended, so the target slots must hold valid lists from an earlier Init,
  // otherwise the labels would miss the earlier part of the sum.
  Ex_To_Ex<Op::Add, Org::Info>(s, sc, n, t, tr, tc, c, d, {nullptr, nullptr, si, ti});
}
void Merge_Extremal_into_Extremal_Info(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                       int tc, double c, double d, ExtrInfo* si, ExtrInfo* ti) {
  Ex_To_Ex<Op::Merge, Org::Info>(s, sc, n, t, tr, tc, c, d, {nullptr, nullptr, si, ti});
}

// --- Masked copies and merges -----------------------------------------------

void Init_Extremal_from_Lastfall_Rows(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                      const int32_t* mask, int32_t* flags) {
  // Copies the chosen points unscaled and sets their flags to the mask, which prepares them for
  // the merge below.
  Lf_Rows(false, s, sc, n, t, tr, tc, mask, flags, nullptr, nullptr);
}
void Merge_Lastfall_into_Extremal_Rows(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                       const int32_t* mask, int32_t* flags) {
  // With flags cleared to 0 beforehand, this can be called repeatedly without a separate Init: the
  // first call for a point copies, later ones compare.
  Lf_Rows(true, s, sc, n, t, tr, tc, mask, flags, nullptr, nullptr);
}
void Init_Extremal_from_Extremal_Rows(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr, int tc,
                                      const int32_t* mask, int32_t* flags) {
  Ex_Rows(false, s, sc, n, t, tr, tc, mask, flags, nullptr, nullptr);
}
void Merge_Extremal_into_Extremal_Rows(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                       int tc, const int32_t* mask, int32_t* flags) {
  Ex_Rows(true, s, sc, n, t, tr, tc, mask, flags, nullptr, nullptr);
}
void Init_Extremal_from_Lastfall_Rows_Info(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                           int tc, const int32_t* mask, int32_t* flags, ExtrInfo* si,
                                           ExtrInfo* ti) {
  Lf_Rows(false, s, sc, n, t, tr, tc, mask, flags, si, ti);
}
void Merge_Lastfall_into_Extremal_Rows_Info(const ResultMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                            int tc, const int32_t* mask, int32_t* flags, ExtrInfo* si,
                                            ExtrInfo* ti) {
  Lf_Rows(true, s, sc, n, t, tr, tc, mask, flags, si, ti);
}
void Init_Extremal_from_Extremal_Rows_Info(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                           int tc, const int32_t* mask, int32_t* flags, ExtrInfo* si,
                                           ExtrInfo* ti) {
  // With both records given, rows and origins are moved one at a time; with either missing, the
  // points go through the unscaled kernels.
  Ex_Rows(false, s, sc, n, t, tr, tc, mask, flags, si, ti);
}
void Merge_Extremal_into_Extremal_Rows_Info(const ExtremalMatrix* s, int sc, int n, const ExtremalMatrix* t, int tr,
                                            int tc, const int32_t* mask, int32_t* flags, ExtrInfo* si,
                                            ExtrInfo* ti) {
  // The flags play the same part as without records, so the first merge into a point also replaces
  // any origins left in its slots.
  Ex_Rows(true, s, sc, n, t, tr, tc, mask, flags, si, ti);
}
