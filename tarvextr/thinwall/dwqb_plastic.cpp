#include "tarvextr/thinwall/dwqb_plastic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_internal.h"
#include "tarvextr/thinwall/dwqb_steps.h"

namespace {

struct Plastic_Fill {
  DWQB_Line_Element_List* list;
  int count;
  bool failed;
};

int Plastic_Count_Entry(DWQB_Shear_Entry* e, DWQB_Tree_Node*, void* user) {
  if (e && e->line) ++static_cast<Plastic_Fill*>(user)->count;
  return 1;
}

int Plastic_Fill_Entry(DWQB_Shear_Entry* e, DWQB_Tree_Node*, void* user) {
  auto* f = static_cast<Plastic_Fill*>(user);
  if (!e || !e->line) return 1;
  if (f->count >= f->list->capacity) return 0;
  if (!Build_DWQB_Line_Element_Of(e, &f->list->elements[f->count])) {
    f->failed = true;
    return 0;
  }
  ++f->count;
  return 1;
}

void Plastic_Add(DWQB_Line_Element_List* L, const DWQB_Line_Element& el) {
  const double dy = el.y - L->yM, dz = el.z - L->zM;
  for (int k = 0; k < 6; ++k) L->sum_res[k] += el.res[k];
  for (int k = 0; k < 3; ++k) L->sum_moment[k] += dy * el.res[2 * k + 1] - dz * el.res[2 * k];
  L->sum_torsion += el.torsion_share + dy * el.qT_sin - dz * el.qT_cos;
  L->sum_area += el.A;
}

// Totals over the elements, a split element by its pieces.
void Plastic_Sum(DWQB_Line_Element_List* L) {
  std::fill(std::begin(L->sum_res), std::end(L->sum_res), 0.0);
  std::fill(std::begin(L->sum_moment), std::end(L->sum_moment), 0.0);
  L->sum_torsion = L->sum_area = 0;
  for (int i = 0; i < L->count; ++i) {
    const DWQB_Line_Element& el = L->elements[i];
    if (el.pieces && el.n_pieces > 0)
      for (int k = 0; k < el.n_pieces; ++k) Plastic_Add(L, el.pieces[k]);
    else
      Plastic_Add(L, el);
  }
}

void Plastic_Correct(DWQB_Line_Element& el, const double d[4]) {
  for (int k = 0; k < 4; ++k) el.res[k] += d[k] * el.A;
}

}  // namespace

void Free_DWQB_Line_Elements(DWQB_Line_Element_List* list) {
  if (!list) return;
  for (int i = 0; i < list->count; ++i) Free_DWQB_Line_Element_Pieces(&list->elements[i]);
  std::free(list->elements);
  std::free(list);
}

int Build_DWQB_Line_Elements(DWQB_Line_Element_List** slot, int min_capacity) {
  if (!slot) return 0;
  Plastic_Fill counter{nullptr, 0, false};
  DWQB_Iterator it{};
  it.shear_entry = Plastic_Count_Entry;
  it.user = &counter;
  Iterate_Groups(&it);
  const int capacity = std::max(counter.count, min_capacity);
  DWQB_Line_Element_List* L = *slot;
  if (L) {
    for (int i = 0; i < L->count; ++i) Free_DWQB_Line_Element_Pieces(&L->elements[i]);
    L->count = 0;
  }
  if (!L || L->capacity < capacity) {
    Free_DWQB_Line_Elements(L);
    *slot = nullptr;
    L = static_cast<DWQB_Line_Element_List*>(std::calloc(1, sizeof(DWQB_Line_Element_List)));
    if (!L) return 0;
    L->elements = static_cast<DWQB_Line_Element*>(
        std::calloc(static_cast<size_t>(std::max(capacity, 1)), sizeof(DWQB_Line_Element)));
    if (!L->elements) {
      std::free(L);
      return 0;
    }
    L->capacity = capacity;
    *slot = L;
  }
  Plastic_Fill fill{L, 0, false};
  it.shear_entry = Plastic_Fill_Entry;
  it.user = &fill;
  Iterate_Groups(&it);
  L->count = fill.count;
  if (fill.failed) return 0;
  const DWQB_Record& r = DWQB();
  L->n_cells = r.n_cells;
  L->yM = r.values.yM, L->zM = r.values.zM;
  Plastic_Sum(L);
  const double* s = L->sum_res;
  const double dev[4] = {1 - s[0], -s[1], -s[2], 1 - s[3]};
  const bool off = std::fabs(dev[0]) > 1e-5 || std::fabs(dev[1]) > 1e-5 || std::fabs(dev[2]) > 1e-5 ||
                   std::fabs(dev[3]) > 1e-5;
  if (L->sum_area > 0 && off) {
    const double d[4] = {dev[0] / L->sum_area, dev[1] / L->sum_area, dev[2] / L->sum_area, dev[3] / L->sum_area};
    for (int i = 0; i < L->count; ++i) {
      DWQB_Line_Element& el = L->elements[i];
      Plastic_Correct(el, d);
      for (int k = 0; k < el.n_pieces && el.pieces; ++k) Plastic_Correct(el.pieces[k], d);
    }
    Plastic_Sum(L);
  }
  return 1;
}

int Sort_DWQB_Line_Elements(DWQB_Line_Element_List* list) {
  if (!list) return 0;
  std::stable_sort(list->elements, list->elements + list->count,
                   [](const DWQB_Line_Element& a, const DWQB_Line_Element& b) { return a.number < b.number; });
  return list->count;
}

namespace {

constexpr double kDwqbPlasticPi = 3.141592653589793;

struct OutlinePolygons {
  std::vector<std::vector<std::pair<double, double>>> polys;
  std::vector<std::pair<double, double>>* current = nullptr;
};

int Plastic_Chord(double y1, double z1, double y2, double z2, double, double, void* context) {
  auto* k = static_cast<OutlinePolygons*>(context);
  auto& p = *k->current;
  auto same = [](const std::pair<double, double>& a, double y, double z) {
    return std::fabs(a.first - y) < 1e-9 && std::fabs(a.second - z) < 1e-9;
  };
  if (p.empty() || !same(p.back(), y1, z1)) p.emplace_back(y1, z1);
  if (!same(p.back(), y2, z2)) p.emplace_back(y2, z2);
  return 1;
}

// Area and ∫v dA of the polygon's part with v ≥ c, v = −s·y + co·z
// (signed by the polygon's orientation): the clipped polygon's shoelace
// sums, accumulated edge by edge without storing it.
void Clipped_Moments(const std::vector<std::pair<double, double>>& poly, double s, double co, double c, double* A,
                     double* S) {
  double area = 0, sy = 0, sz = 0;
  bool have_first = false, have_last = false;
  double fy = 0, fz = 0, ly = 0, lz = 0;
  auto emit = [&](double y, double z) {
    if (!have_first) {
      fy = y, fz = z, have_first = true;
    } else {
      const double cr = ly * z - y * lz;
      area += cr, sy += (ly + y) * cr, sz += (lz + z) * cr;
    }
    ly = y, lz = z, have_last = true;
  };
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % n];
    const double va = -s * a.first + co * a.second - c, vb = -s * b.first + co * b.second - c;
    if (va >= 0) emit(a.first, a.second);
    if ((va >= 0) != (vb >= 0)) {
      const double f = va / (va - vb);
      emit(a.first + f * (b.first - a.first), a.second + f * (b.second - a.second));
    }
  }
  if (have_first && have_last) {
    const double cr = ly * fz - fy * lz;
    area += cr, sy += (ly + fy) * cr, sz += (lz + fz) * cr;
  }
  area /= 2, sy /= 6, sz /= 6;
  *A = area;
  *S = -s * sy + co * sz;
}

}  // namespace

int Calc_DWQB_Plastic_Capacities(double block[88]) {
  for (int i = 0; i < 88; ++i) block[i] = 0.0;
  block[3] = -1.0;
  if (!(dwqb_extended || (DWQB().options & kDwqbWinged))) return 0;
  OutlinePolygons k;
  for (DWQB_Line* l = First_DWQB_Line(); l; l = l->next) {
    k.polys.emplace_back();
    k.current = &k.polys.back();
    for (const DWQB_Outline_Segment& seg : l->segments) {
      if (!(seg.flags & kSegSet) || (seg.flags & kSegNotSet)) continue;
      For_Each_Segment_Chord(&seg, -1, Plastic_Chord, &k);
    }
    if (k.current->size() < 3) k.polys.pop_back();
  }
  if (k.polys.empty()) return 0;
  // Orientation of each polygon: its whole signed area.
  std::vector<double> sign;
  double total = 0;
  for (const auto& p : k.polys) {
    double a, s;
    Clipped_Moments(p, 0, 1, -1e30, &a, &s);
    sign.push_back(a < 0 ? -1.0 : 1.0);
    total += std::fabs(a);
  }
  if (total <= 0) return 0;
  const DWQB_Values& v = DWQB().values;
  const double angles[4] = {0.0, kDwqbPlasticPi / 2, v.alpha, v.alpha + kDwqbPlasticPi / 2};
  for (int r = 0; r < 4; ++r) {
    const double th = angles[r], s = std::sin(th), co = std::cos(th);
    double W = 0, c = 0;
    if (r >= 2 && std::fabs(std::sin(2 * th)) < 1e-12) {
      // Principal axes along y and z: the same two results.
      const double* same = block + 11 * (std::fabs(s) < 0.5 ? 0 : 1);
      W = same[3], c = std::fabs(s) < 0.5 ? same[5] / co : -same[4] / s;
    } else {
      auto above = [&](double cc, double* A, double* S) {
        *A = *S = 0;
        for (size_t i = 0; i < k.polys.size(); ++i) {
          double a, m;
          Clipped_Moments(k.polys[i], s, co, cc, &a, &m);
          *A += sign[i] * a, *S += sign[i] * m;
        }
      };
      double lo = 1e30, hi = -1e30;
      for (const auto& p : k.polys)
        for (const auto& q : p) {
          const double x = -s * q.first + co * q.second;
          lo = std::min(lo, x), hi = std::max(hi, x);
        }
      double Aall, Sall;
      above(lo - 1.0, &Aall, &Sall);
      // Equal areas: the area above falls monotonically from Aall to 0;
      // regula falsi (Illinois) on it.
      double flo = Aall / 2, fhi = -Aall / 2;
      int side = 0;
      c = (lo + hi) / 2;
      for (int it = 0; it < 100 && hi - lo > 1e-12 * (1 + std::fabs(hi) + std::fabs(lo)); ++it) {
        c = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(c > lo && c < hi)) c = (lo + hi) / 2;
        double A, S;
        above(c, &A, &S);
        const double f = A - Aall / 2;
        if (std::fabs(f) <= 1e-13 * Aall) break;
        if (f > 0) {
          lo = c, flo = f;
          if (side == 1) fhi /= 2;
          side = 1;
        } else {
          hi = c, fhi = f;
          if (side == -1) flo /= 2;
          side = -1;
        }
      }
      double Aa, Sa;
      above(c, &Aa, &Sa);
      const double Ab = Aall - Aa, Sb = Sall - Sa;
      W = (Sa - c * Aa) - (Sb - c * Ab);
    }
    for (int pass = 0; pass < 2; ++pass) {
      double* res = block + 11 * (r + 4 * pass);
      res[0] = v.ys, res[1] = v.zs, res[2] = th, res[3] = W;
      res[4] = -s * c, res[5] = co * c, res[6] = th;
    }
  }
  return 1;
}

void* Get_DWQB_External_Handle(double key) {
  dwqb_internal::Context& c = dwqb_internal::Dwqb_Ctx();
  if (!(dwqb_extended || (DWQB().options & kDwqbWinged)) || !c.ext_ops) return nullptr;
  if (c.ext_flag && std::fabs(key - c.ext_key) > 1e-8) {
    if (c.ext_handle && c.ext_release) c.ext_release(c.ext_handle, c.ext_context);
    c.ext_handle = nullptr;
    c.ext_flag = 0;
  }
  if (c.ext_flag) return c.ext_handle;
  c.ext_flag = 1;
  c.ext_key = key;
  c.ext_release = c.ext_ops->release;
  c.ext_context = c.ext_ops->context;
  c.ext_handle = c.ext_ops->create ? c.ext_ops->create(key, c.ext_ops->context) : nullptr;
  return c.ext_handle;
}

double Call_DWQB_External(void* handle, double p, double q, double r, double s, double t) {
  const DWQB_External_Ops* ops = dwqb_internal::Dwqb_Ctx().ext_ops;
  if (!ops || !ops->evaluate) return 0;
  return ops->evaluate(handle, p, q, r, s, t, ops->context);
}

const DWQB_External_Ops* Set_DWQB_External_Ops(const DWQB_External_Ops* ops) {
  dwqb_internal::Context& c = dwqb_internal::Dwqb_Ctx();
  const DWQB_External_Ops* before = c.ext_ops;
  c.ext_ops = ops;
  return before;
}

const DWQB_External_Ops* Get_DWQB_External_Ops() { return dwqb_internal::Dwqb_Ctx().ext_ops; }
