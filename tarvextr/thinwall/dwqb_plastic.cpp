#include "tarvextr/thinwall/dwqb_plastic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_internal.h"
#include "tarvextr/thinwall/dwqb_steps.h"
#include "tarvextr/thinwall/dwqb_solmek.h"
#include "tarvextr/profiles/stguete.h"
#include "tarvextr/section/xsolmek_bereich.h"
#include "tarvextr/section/xsolmek_iter.h"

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
// Grade of the capacities' law (S235 of the DIN table) and its partial factor.
constexpr int kPlasticGrade = 5;
constexpr double kPlasticGammaM = 1.1;
// The modulus of the rigid-plastic law in multiples of the grade's.
constexpr double kPlasticStiff = 1000;

// The law of the capacities: f_yd = f_y of the grade at the thickest wall
// over γ_M, rigid–perfectly plastic up to 150 ‰ (the grade's modulus and a
// hardening ramp would leave an elastic core and a rising branch that make
// the capacities fall short of W_pl·f_yd). {f_yd, E (kN/cm²), ultimate
// strain, hardening ratio, 0}.
void Plastic_Material(double material[5]) {
  material[0] = Get_Stahlguete_Fy(kPlasticGrade, 10 * DWQB().values.t_max) / kPlasticGammaM / 10;
  material[1] = Get_Stahlguete_E_G(kPlasticGrade, nullptr) / 10 * kPlasticStiff;
  material[2] = 150;
  material[3] = 0;
  material[4] = 0;
}

// Puts the section's evaluation setting, the law factors and the analysis
// options back as they were.
class Limit_Settings {
 public:
  explicit Limit_Settings(Querschnitt* q) : q_(q), options_(Get_Querschnitt_Rechenoptionen()) {
    Get_Querschnitt_Auswertungsart(q, &keep_);
    had_factors_ = Get_Querschnitt_Materialfaktoren(factors_) != nullptr;
  }
  ~Limit_Settings() {
    Set_Querschnitt_Rechenoptionen(options_);
    Set_Querschnitt_Auswertungsart(q_, &keep_);
    Set_Querschnitt_Materialfaktoren(had_factors_ ? factors_ : nullptr);
  }
  // The solve: warping strain fields off, the given law factors.
  void Solve(const double factors[4]) {
    Auswertungsart a = keep_;
    a.optionen &= ~0x2000;
    Set_Querschnitt_Auswertungsart(q_, &a);
    Set_Querschnitt_Materialfaktoren(factors);
    Set_Querschnitt_Rechenoptionen(options_ & ~kDehnungsfeldAktiv);
  }
  // The resultants: the whole law, the strain fields on.
  void Integrate() {
    Auswertungsart a = keep_;
    a.optionen |= 0x2000;
    Set_Querschnitt_Auswertungsart(q_, &a);
    Set_Querschnitt_Materialfaktoren(nullptr);
    Set_Querschnitt_Rechenoptionen(options_ | kDehnungsfeldAktiv);
  }

 private:
  Querschnitt* q_;
  int options_;
  Auswertungsart keep_{};
  double factors_[4] = {1, 1, 1, 1};
  bool had_factors_ = false;
};

// The limit state of the section (reference system already set) for the
// reference moment about the y′ axis; the third law factor weighs the
// moment about z′ (0: the neutral axis stays parallel to y′, 1: it turns
// so that no moment about z′ arises). res gets the factor of the reference
// moment ×1e6, the neutral axis (its point on the reference line and its
// angle, model axes, cm), N·1e6/s, M·1e8/s (MN, MNm, s in N/mm²) and the
// plane's ε (‰) and κ (‰/m). 1 when the state was found.
int Calc_Plastic_Limit_State(Querschnitt* q, double M_ref, double factor3, const Dehnungsebene* start, int mode,
                             double s, double res[11]) {
  Limit_Settings settings(q);
  const double factors[4] = {1, 1, factor3, 0};
  settings.Solve(factors);
  const Iterationsparameter par{1e-6, 100};
  const Schnittgroessen F{0, M_ref, 0, 0};
  Grenzlastergebnis r{};
  if (start) r.ebene = *start;
  if (!Calc_Grenzlastfaktor(q, &F, 1.0, &par, &r, mode, 1.0)) return 0;
  res[3] = r.lambda * 1e6;
  Nulllinie nl{};
  Calc_Nulllinie(q, &r.ebene, &nl);
  // From the turned reference system to the model's axes (cm).
  const double y0 = res[0], z0 = res[1], a = res[2], ca = std::cos(a), sa = std::sin(a);
  const double fy = y0 + 100 * (nl.y * ca - nl.z * sa), fz = z0 + 100 * (nl.y * sa + nl.z * ca);
  const double g = r.ebene.theta + a, gc = std::cos(g), gs = std::sin(g);
  if (std::fabs(gc) > std::fabs(gs))
    res[4] = fy - (z0 - fz) * gs / gc, res[5] = z0;
  else
    res[4] = y0, res[5] = fz - (y0 - fy) * gc / gs;
  double w = nl.winkel + a;
  while (w > kDwqbPlasticPi / 2) w -= kDwqbPlasticPi;
  while (w <= -kDwqbPlasticPi / 2) w += kDwqbPlasticPi;
  res[6] = w;
  settings.Integrate();
  Schnittgroessen R{};
  Calc_Querschnitt_Schnittgroessen(q, &r.ebene, 1.0, &R);
  res[7] = R.N * 1e-3 * 1e6 / s;
  res[8] = R.My * 1e-3 * 1e8 / s;
  res[9] = r.ebene.eps;
  res[10] = r.ebene.kappa;
  return 1;
}

// The pair of limit states about the axis at angle a through (y, z) (cm):
// the neutral axis held parallel to the axis, then free. 1 when the first
// was found.
int Calc_Plastic_Limit_Pair(Querschnitt* q, double y, double z, double a, double M_ref, double s, double res0[11],
                            double res1[11]) {
  const Bezugssystem saved = q->bezug;
  Set_Querschnitt_Bezugssystem(q, y * 0.01, z * 0.01, a, 0);
  for (double* res : {res0, res1}) res[0] = y, res[1] = z, res[2] = a;
  const Dehnungsebene start{kDwqbPlasticPi / 2, 0, 0.01, 0};
  const int ok = Calc_Plastic_Limit_State(q, M_ref, 0, &start, 1, s, res0);
  Calc_Plastic_Limit_State(q, M_ref, 1, nullptr, 0, s, res1);
  Set_Querschnitt_Bezugssystem_Record(q, &saved, 0);
  return ok;
}

}  // namespace

int Calc_DWQB_Plastic_Capacities(double block[88]) {
  for (int i = 0; i < 88; ++i) block[i] = 0.0;
  block[3] = -1.0;
  if (!(dwqb_extended || (DWQB().options & kDwqbWinged))) return 0;
  double material[5];
  Plastic_Material(material);
  Querschnitt* q = Build_DWQB_Solmek_Section(material);
  if (!q) return 0;
  // The reference strength s = (a − b)·c + d: a = f_y of the grade, b = 0,
  // c = 1/γ_M, d = 0, the law's f_yd in N/mm². The reference moment is
  // f_yd·1 m³ (kNm, the law in kN/m²), so that its factor at the limit
  // state is the plastic modulus in m³.
  const double s = material[0] * 10;
  const double M_ref = s * 1000;
  const DWQB_Values& v = DWQB().values;
  const double angles[4] = {0.0, kDwqbPlasticPi / 2, v.alpha, v.alpha + kDwqbPlasticPi / 2};
  int ok = 1;
  for (int r = 0; r < 4; ++r) {
    const int found = Calc_Plastic_Limit_Pair(q, v.ys, v.zs, angles[r], M_ref, s, block + 11 * r, block + 11 * (r + 4));
    // The moduli about the reference axes are what the steel library takes.
    if (r < 2 && !found) ok = 0;
  }
  return ok;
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
