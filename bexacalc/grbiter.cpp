#include "bexacalc/grbiter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcbexax.h"

namespace {

// The interpolation of the field values at one point as weights of the
// nodal values (those Grb_Interpolate_At applies), evaluated once for all
// load cases of a linear solve.
struct Point_Weights {
  struct Term {
    int slot;
    int functions;
    int source[4];
    double w[4];
  };
  int count = 0;
  Term terms[kGrbMaxItems * 8];

  Point_Weights(const Grb_Interpolation* interp, double t) {
    for (int f = 0; f < interp->item_count; ++f) {
      const Grb_Field_Item& item = interp->items[f];
      for (int e = 0; e < item.entry_count; ++e) {
        const Grb_Interp_Entry& entry = item.entries[e];
        for (int o = 0; o < entry.orders && count < kGrbMaxItems * 8; ++o) {
          Term& term = terms[count++];
          term.slot = entry.slot[o];
          term.functions = entry.functions;
          for (int j = 0; j < entry.functions; ++j) {
            term.source[j] = entry.source[j];
            term.w[j] = Grb_Polynom_Value(entry.table[o], j, 1, &t);
          }
        }
      }
    }
  }
};

double Carried(const double* v, const Grb_Layout* l, int c) {
  const int p = l->component_index[c];
  return (p >= 0 && p < l->n) ? v[p] : 0.0;
}

}  // namespace

// ---------------------------------------------------------------- slots of the iteration

int Grb_Set_Iteration_Mode(int mode) {
  Grb_Begin_Solve();
  Grb_Run& run = Grb_Run_Values();
  run.flags = 0;
  run.exclude_predeformation = 0;
  if (!(mode & 3)) return 1;
  if (mode & 1) run.flags |= kGrbRunSecondOrder;
  if (mode & 2) run.flags |= kGrbRunNonlinear;
  run.exclude_predeformation = (Grb_Get_Flags() & kGrbKeepPredeformation) ? 0 : 1;
  return Grb_Iteration_Options_In_Force().max_iterations;
}

int Grb_Begin_Iteration(int iteration, int load_cases) {
  Grb_Run& run = Grb_Run_Values();
  run.iteration = iteration;
  run.load_cases = load_cases;
  return 1;
}

int Grb_Prepare_Iteration(ClcBexa_Interval_Data* data) {
  if (!data) return 0;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e) return 1;
  const Grb_Run& run = Grb_Run_Values();
  if (run.iteration <= 0) Grb_Layout_States(e, run.load_cases, run.flags);
  if (e->springs) Grb_Owe_Spring_Clear(e->springs);
  return 1;
}

void Grb_Mark_State(Grb_Iteration_State* s, uint32_t flag) {
  if (!s || (s->flags & flag)) return;
  const int n = Grb_Dimension();
  auto clear = [n](double* v) {
    if (v) std::fill(v, v + n, 0.0);
  };
  auto clear_matrix = [n](double* m) {
    if (m) std::fill(m, m + n * n, 0.0);
  };
  switch (flag) {
    case kGrbStateDist:
      clear(s->v[kGrbDistStart]);
      clear(s->v[kGrbDistEnd]);
      clear_matrix(s->m[0]);
      clear_matrix(s->m[1]);
      break;
    case kGrbStatePoint:
      clear(s->v[kGrbPointStart]);
      clear(s->v[kGrbPointEnd]);
      clear_matrix(s->m[2]);
      clear_matrix(s->m[3]);
      break;
    case kGrbStateImposed:
      clear(s->v[kGrbImposedStart]);
      clear(s->v[kGrbImposedEnd]);
      break;
    case kGrbStateTemp:
      clear(s->v[kGrbTempStart]);
      clear(s->v[kGrbTempEnd]);
      break;
    case kGrbStatePredef:
      clear(s->v[kGrbPredefStart]);
      clear(s->v[kGrbPredefEnd]);
      break;
    default: break;
  }
  s->flags |= flag;
}

bool Grb_Convergence_Trivial() {
  return !(Grb_Run_Values().flags & (kGrbRunSecondOrder | kGrbRunNonlinear));
}

int Grb_Check_Convergence(ClcBexa_Interval_Data* data, ClcBexa_Convergence* record) {
  const Grb_Run& run = Grb_Run_Values();
  if (!(run.flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) || !data) return 1;
  Grb_Iteration_State* s = Grb_Find_State(Grb_Element_Of(data), 0);
  if (!s || !s->u_prev || !s->f_prev) return 1;
  const int n = Grb_Dimension();
  const Grb_Iteration_Options& o = Grb_Iteration_Options_In_Force();

  struct Worst {
    double ratio = 0.0, deviation = 0.0, reference = 0.0;
    int position = 0;
    bool at_end = false;
  };
  auto scan = [&](const double* now, const double* before, const double* tolerance) {
    Worst w;
    for (int i = 0; i < n; ++i) {
      const int k = Get_ClcBexa_Component_Of_Dof(i);
      if (k < 0 || k > 10) continue;
      const double t = tolerance[k];
      const double ds = std::fabs(now[i] - before[i]);
      const double de = std::fabs(now[n + i] - before[n + i]);
      const double d = std::max(ds, de);
      if (d > w.ratio * t) {
        w.position = i;
        w.deviation = d;
        w.reference = t;
        w.at_end = de > ds;
        if (t > 0.0) w.ratio = d / t;
      }
    }
    return w;
  };
  const Worst du = scan(s->u, s->u_prev, o.tol_displacement);
  const Worst df = scan(s->f, s->f_prev, o.tol_force);

  char du_name[kClcBexa_Name_Size];
  char df_name[kClcBexa_Name_Size];
  Get_ClcBexa_Equation_Name(du.position, du_name);
  Get_ClcBexa_Equation_Force_Name(df.position, df_name);
  ClcBexa_Protocol(kClcBexa_Protocol_Detail, 8, run.iteration, data->xa, data->xe,
                   static_cast<const char*>(du_name), du.ratio, static_cast<const char*>(df_name),
                   df.ratio);
  if (record) {
    record->def_ratio = du.ratio;
    record->def_deviation = du.deviation;
    record->def_reference = du.reference;
    record->def_x = du.at_end ? data->xe : data->xa;
    std::memcpy(record->def_component, du_name, kClcBexa_Name_Size);
    record->force_ratio = df.ratio;
    record->force_deviation = df.deviation;
    record->force_reference = df.reference;
    record->force_x = df.at_end ? data->xe : data->xa;
    std::memcpy(record->force_component, df_name, kClcBexa_Name_Size);
  }
  if (run.iteration >= o.max_iterations) return 1;
  return du.ratio <= 1.0 && df.ratio <= 1.0 ? 1 : 0;
}

// ---------------------------------------------------------------- end forces

namespace {

using grbstate_internal::Load;
using grbstate_internal::Pair;
using grbstate_internal::Pair_Matrix;
using grbstate_internal::Pair_Product;
using grbstate_internal::Store;

// f := T f on 2n rows (row stride `stride`, an even number of columns) for
// `count` load cases, two at a time.
template <int N2>
void Turn_Rows(const double* T, double* f, long stride, int count) {
  const Pair_Matrix<N2> a(T, N2, false);
  for (int k = 0; k < count; k += 2) {
    Pair x[N2], y[N2];
    for (int j = 0; j < N2; ++j) x[j] = Load(f + j * stride + k);
    Pair_Product<N2>(a, x, y);
    for (int i = 0; i < N2; ++i) Store(f + i * stride + k, y[i]);
  }
}

void Turn_Rows(const double* T, int n2, double* f, long stride, int count) {
  switch (n2) {
    case 2: Turn_Rows<2>(T, f, stride, count); break;
    case 4: Turn_Rows<4>(T, f, stride, count); break;
    case 6: Turn_Rows<6>(T, f, stride, count); break;
    case 8: Turn_Rows<8>(T, f, stride, count); break;
    case 10: Turn_Rows<10>(T, f, stride, count); break;
    case 12: Turn_Rows<12>(T, f, stride, count); break;
    case 14: Turn_Rows<14>(T, f, stride, count); break;
    default: break;
  }
}

int End_Forces(ClcBexa_Interval_Data* data, int count, double* start, double* end,
               int component_stride, int case_step) {
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !e->records || e->state_count <= 0) return 0;
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  const bool second = (Grb_Run_Values().flags & kGrbRunSecondOrder) != 0;
  const int last = std::min(count, e->state_count);
  auto add = [&](int k, const double* f, long step) {
    for (int i = 0; i < n; ++i) {
      start[static_cast<long>(k) * case_step + static_cast<long>(i) * component_stride] += f[i * step];
      end[static_cast<long>(k) * case_step + static_cast<long>(i) * component_stride] += f[(n + i) * step];
    }
  };
  if (e->compact) {
    if (last <= 0) return 1;
    // Every load case at once: the forces of the ends, less the point-load
    // terms of the load cases that have them, turned to the member axis.
    int stride = 0;
    double* f = Grb_Derive_Forces(data, e, last, &stride);
    Grb_For_Each_Record(e, [&](int k, Grb_Iteration_State* s) {
      if (k >= last || !(s->flags & kGrbStatePoint)) return;
      for (int i = 0; i < n; ++i) {
        f[static_cast<long>(i) * stride + k] -= s->v[kGrbPointStart][i];
        f[static_cast<long>(n + i) * stride + k] -= s->v[kGrbPointEnd][i];
      }
    });
    if (e->flags & kGrbElemTransform) Turn_Rows(e->T, n2, f, stride, last);
    if (case_step == 1) {
      for (int i = 0; i < n; ++i) {
        double* si = start + static_cast<long>(i) * component_stride;
        double* ei = end + static_cast<long>(i) * component_stride;
        const double* fs = f + static_cast<long>(i) * stride;
        const double* fe = f + static_cast<long>(n + i) * stride;
        for (int k = 0; k < last; ++k) {
          si[k] += fs[k];
          ei[k] += fe[k];
        }
      }
    } else {
      for (int k = 0; k < last; ++k) add(k, f + k, stride);
    }
    return 1;
  }
  double f[kGrbMax2N], g[kGrbMax2N], l[kGrbMax2N], w[kGrbMaxN];
  for (int k = 0; k < last; ++k) {
    Grb_Iteration_State* s = Grb_Find_State(e, k);
    if (!s) continue;
    Copy_Doubles(s->f, f, 2 * n);
    if (s->flags & kGrbStatePoint) {
      Copy_Doubles(s->v[kGrbPointStart], l, n);
      Copy_Doubles(s->v[kGrbPointEnd], l + n, n);
      if (second && s->m[2]) {
        Mat_T_Vec_Square(s->m[2], n, s->u, w, n);
        Sub_Doubles(w, l, n);
        Mat_T_Vec_Square(s->m[3], n, s->u + n, w, n);
        Sub_Doubles(w, l + n, n);
      }
      Sub_Doubles(l, f, 2 * n);
    }
    if (second && Grb_Refresh_Deformed(s, e->element_length)) {
      Mat_Vec_Square(s->td, 2 * n, f, g, 2 * n);
      Copy_Doubles(g, f, 2 * n);
    }
    if (e->flags & kGrbElemTransform) {
      Mat_Vec_Square(e->T, 2 * n, f, g, 2 * n);
      Copy_Doubles(g, f, 2 * n);
    }
    add(k, f, 1);
  }
  return 1;
}

}  // namespace

bool Grb_End_Forces_Sums_Only() { return Grb_Fixed_Paths() && Grb_Convergence_Trivial(); }

int Grb_Element_End_Forces(ClcBexa_Interval_Data* data, int count, double* start, double* end,
                           int stride) {
  if (!start || !end) return 0;
  return End_Forces(data, count, start, end, stride, 1);
}

int Grb_Add_End_Forces(ClcBexa_Interval_Data* data, int count, double* start, double* end,
                       int count2, int stride) {
  if (!start || !end) return 0;
  // Components of one load case lie count2 apart, load cases `stride` apart;
  // the solver's node rows hold the load cases side by side.
  if (stride <= 1) return Grb_Element_End_Forces(data, count, start, end, count2);
  return End_Forces(data, count, start, end, count2, stride);
}

int Grb_Copy_End_States(ClcBexa_Interval_Data* data, int count, const double* p, int p_step,
                        int p_next, const double* q, int q_step, int q_next, double* r,
                        int r_step, int r_next) {
  if (!data || !p || !q || !r) return 0;
  const int n = Grb_Dimension();
  for (int c = 0; c < count; ++c) {
    for (int k = 0; k < n; ++k) {
      r[static_cast<long>(k) * r_step] = p[static_cast<long>(k) * p_step];
      r[static_cast<long>(n + k) * r_step] = q[static_cast<long>(k) * q_step];
    }
    p += p_next;
    q += q_next;
    r += r_next;
  }
  return 1;
}

// ---------------------------------------------------------------- interpolation and results

void Grb_Interpolate_State(const double* s, const double* e, double* o, double L, double t) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  Clear_Doubles(o, n);
  const double H1 = 1 - 3 * t * t + 2 * t * t * t;
  const double H2 = L * t * (1 - t) * (1 - t);
  const double H3 = t * t * (3 - 2 * t);
  const double H4 = L * t * t * (t - 1);
  const double inv = L != 0.0 ? 1.0 / L : 0.0;
  const double G1 = 6 * t * (t - 1) * inv;
  const double G2 = 1 - 4 * t + 3 * t * t;
  const double G3 = 6 * t * (1 - t) * inv;
  const double G4 = t * (3 * t - 2);
  auto pos = [&](int c) {
    const int p = l->component_index[c];
    return (p >= 0 && p < n) ? p : -1;
  };
  if (const int p = pos(0); p >= 0) o[p] = (1 - t) * s[p] + t * e[p];
  if (const int v = pos(1), z = pos(5); v >= 0 && z >= 0) {
    o[v] = H1 * s[v] + H3 * e[v] + H2 * s[z] + H4 * e[z];
    o[z] = G1 * s[v] + G3 * e[v] + G2 * s[z] + G4 * e[z];
  }
  if (const int w = pos(2), y = pos(4); w >= 0 && y >= 0) {
    o[w] = H1 * s[w] + H3 * e[w] - H2 * s[y] - H4 * e[y];
    o[y] = -(G1 * s[w] + G3 * e[w]) + G2 * s[y] + G4 * e[y];
  }
  const int f = pos(3), w6 = pos(6);
  if (f >= 0 && w6 >= 0 && (l->flags & kGrbWarping)) {
    o[f] = H1 * s[f] + H3 * e[f] - H2 * s[w6] - H4 * e[w6];
    o[w6] = -(G1 * s[f] + G3 * e[f]) + G2 * s[w6] + G4 * e[w6];
  } else if (f >= 0) {
    o[f] = (1 - t) * s[f] + t * e[f];
    if (w6 >= 0) o[w6] = (s[f] - e[f]) * inv;
  }
}

void Grb_Local_Results(int flags, double L, double g, double* d, double* deriv, double* f,
                       double* torsion, const Grb_Section_Values* sv, const double* c) {
  const double inv = L != 0.0 ? 1.0 / L : 0.0;
  // Fixed sizes, so that the compiler writes these in place: this runs for
  // every result point and load case.
  std::fill_n(d, 7, 0.0);
  std::fill_n(f, 7, 0.0);
  if (deriv) std::fill_n(deriv, 7, 0.0);
  double der[7] = {};
  if (flags & kGrbAxial) {
    d[0] = c[0];
    f[0] = c[7];
    der[0] = c[14] * inv;
  }
  if (flags & kGrbPlane1) {
    d[2] = c[2];
    d[4] = -c[4] * inv;
    f[2] = c[9];
    f[4] = c[11];
    der[2] = c[16] * inv;
    der[4] = -c[18] * inv * inv;
  }
  if (flags & kGrbPlane2) {
    d[1] = c[1];
    d[5] = c[5] * inv;
    f[1] = c[8];
    f[5] = c[12];
    der[1] = c[15] * inv;
    der[5] = c[19] * inv * inv;
  }
  if (flags & kGrbStVenant) {
    d[3] = c[3];
    f[3] = c[10];
    der[3] = c[17] * inv;
  }
  if (flags & kGrbWarping) {
    d[3] = c[3];
    d[6] = -c[6] * inv;
    f[3] = c[10];
    f[6] = c[13];
    der[3] = c[17] * inv;
    der[6] = -c[20] * inv * inv;
  }
  if (deriv) std::copy_n(der, 7, deriv);
  if (!torsion) return;
  std::fill_n(torsion, 4, 0.0);
  double w = 0.0, second = 0.0;
  if ((flags & kGrbTorsionCoupling) && (Grb_Run_Values().flags & kGrbRunSecondOrder)) {
    if (flags & kGrbWarping) w += f[6] * sv->v25;
    if (flags & kGrbAxial) w += f[0] * sv->v22;
    if (flags & (kGrbPlane1 | kGrbPlane2)) w += f[4] * sv->v24 - sv->v23 * f[5];
    second = c[6] * inv * w;
  }
  torsion[2] = second;
  torsion[3] = w;
  if (flags & kGrbWarping) {
    // The St Venant part follows from the rate of twist; the rest of the
    // torque is carried by warping.
    torsion[0] = g * sv->it * der[3];
    torsion[1] = f[3] - torsion[0] - second;
  } else if (flags & kGrbStVenant) {
    torsion[0] = f[3] - second;
    torsion[1] = 0.0;
  }
}

namespace {

// The weights of the field values at t, kept for the last few positions
// asked for (most result points lie at the start of their interval): they
// depend only on t and the integration tables of the engine's set-up.
const Point_Weights& Weights_At(double t) {
  struct Entry {
    int generation = -1;
    double t = 0.0;
    alignas(Point_Weights) unsigned char weights[sizeof(Point_Weights)];
  };
  static Entry cache[8];
  static int next = 0;
  const int generation = Grb_Layout_Generation();
  for (Entry& c : cache)
    if (c.generation == generation && c.t == t) return *reinterpret_cast<const Point_Weights*>(c.weights);
  Entry& c = cache[next];
  next = (next + 1) % 8;
  new (c.weights) Point_Weights(Grb_Get_Interpolation(), t);
  c.generation = generation;
  c.t = t;
  return *reinterpret_cast<const Point_Weights*>(c.weights);
}

// What every load case at one axis point shares.
struct Point_Frame {
  const Grb_Layout* l;
  const Grb_Element* e;
  bool second;
  int exclude_predeformation;
  double t, Liv, Lel;
  Grb_Section_Values sv;
  bool springs;
  int blocks, extra_at, cs;
  const Point_Weights* weights;
};

// The results of one load case at the point from its end section states
// (and its record, null for a load case without one) into out.
void One_Point(const Point_Frame& pf, const double* nodal, Grb_Iteration_State* s, double* out) {
  const Grb_Layout* l = pf.l;
  const Grb_Element* e = pf.e;
  const int n = l->n;
  const bool second = pf.second;
  const double t = pf.t, Liv = pf.Liv, Lel = pf.Lel;
  double c[kGrbFieldValues];
  Grb_Interpolate_At(Grb_Get_Interpolation(), t, nodal, c);
  double d7[7], f7[7], tors[4];
  Grb_Local_Results(l->flags, Lel, e->G, d7, nullptr, f7, tors, &pf.sv, c);
  double D[kGrbMaxN], F[kGrbMaxN];
  for (int p = 0; p < n; ++p) {
    D[p] = d7[l->position[p]];
    F[p] = f7[l->position[p]];
  }
  double pre[kGrbMaxN] = {};
  const bool predef = s && (s->flags & kGrbStatePredef) != 0;
  if (predef) Grb_Interpolate_State(s->v[kGrbPredefStart], s->v[kGrbPredefEnd], pre, Lel, t);

  double sp1[kGrbMaxN] = {}, sp2[kGrbMaxN] = {};
  if (pf.springs) {
    double Dp[kGrbMaxN];
    const double scale = Liv > 0.0 ? Lel / Liv : 1.0;
    for (int i = 0; i < n; ++i) Dp[i] = Liv > 0.0 ? D[i] * scale : D[i];
    Mat_T_Vec_Square(e->springs->m[0], n, Dp, sp1, n);
    Mat_T_Vec_Square(e->springs->m[1], n, Dp, sp2, n);
  }
  if (second && predef && Grb_Refresh_Deformed(s, Liv)) {
    double B[kGrbMaxN * kGrbMaxN], tmp[kGrbMaxN];
    const int n2 = 2 * n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        B[i * n + j] = (1 - t) * s->td_inv[i * n2 + j] + t * s->td_inv[(n + i) * n2 + n + j];
    Mat_T_Vec_Square(B, n, D, tmp, n);
    Copy_Doubles(tmp, D, n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        B[i * n + j] = (1 - t) * s->td[i * n2 + j] + t * s->td[(n + i) * n2 + n + j];
    Mat_Vec_Square(B, n, F, tmp, n);
    Copy_Doubles(tmp, F, n);
  }
  if (!pf.exclude_predeformation && predef) Add_Doubles(pre, D, n);

  // LD, LF, DD and FF are copies of D and F that only some runs change;
  // the others read D and F themselves.
  const bool axis_turn = (e->flags & kGrbElemAxisTransform) != 0;
  double LD[kGrbMaxN], LF[kGrbMaxN];
  if (axis_turn) std::copy_n(D, n, LD);
  if (second || axis_turn) std::copy_n(F, n, LF);
  const double* ld = axis_turn ? LD : D;
  const double* lf = second || axis_turn ? LF : F;
  if (second) {
    auto at = [&](const double* v, int comp) { return Carried(v, l, comp); };
    const double N = at(F, 0), Vy = at(F, 1), Vz = at(F, 2), Mt = at(F, 3), My = at(F, 4),
                 Mz = at(F, 5), Mw = at(F, 6);
    const double phi = at(D, 3), ty = at(D, 4), tz = at(D, 5);
    const double vp = at(pre, 1), wp = at(pre, 2);
    const double Mt1 = Mt + Vy * wp - Vz * vp;
    const double My1 = My - N * wp;
    const double Mz1 = Mz + N * vp;
    const double Mw1 = Mw - (vp * My + wp * Mz);
    const double out7[7] = {N + tz * Vy - ty * Vz,
                            Vy + phi * Vz - tz * N,
                            Vz + ty * N - phi * Vy,
                            Mt1,
                            My1 + phi * Mz1 - tz * Mt1,
                            Mz1 + ty * Mt1 - phi * My1,
                            Mw1};
    for (int p = 0; p < n; ++p) LF[p] = out7[l->position[p]];
    if (l->flags & kGrbWarping) tors[1] = Mt1 - tors[0] - tors[2];
  }
  if (axis_turn) {
    double tmp[kGrbMaxN];
    for (double* v : {LD, LF, sp1, sp2}) {
      Mat_T_Vec_Square(e->axis_transform, n, v, tmp, n);
      Copy_Doubles(tmp, v, n);
    }
  }
  double DD[kGrbMax2N], FF[kGrbMax2N];
  const double *ds = D, *de = D, *fs = F, *fe = F;
  if (e->flags & kGrbElemTransform) {
    std::copy_n(D, n, DD);
    std::copy_n(D, n, DD + n);
    std::copy_n(F, n, FF);
    std::copy_n(F, n, FF + n);
    double tmp[kGrbMax2N];
    Mat_T_Vec_Square(e->T_inv, 2 * n, DD, tmp, 2 * n);
    Copy_Doubles(tmp, DD, 2 * n);
    Mat_Vec_Square(e->T, 2 * n, FF, tmp, 2 * n);
    Copy_Doubles(tmp, FF, 2 * n);
    ds = DD;
    de = DD + n;
    fs = FF;
    fe = FF + n;
  }
  double block[5][kGrbMaxN];
  for (int i = 0; i < n; ++i) {
    block[0][i] = (1 - t) * ds[i] + t * de[i];
    block[1][i] = (1 - t) * fs[i] + t * fe[i];
    block[2][i] = ld[i];
    block[3][i] = lf[i];
    block[4][i] = (1 - t) * sp1[i] + t * sp2[i];
  }
  const long cs = pf.cs;
  for (int b = 0; b < pf.blocks; ++b)
    for (int i = 0; i < n; ++i) out[static_cast<long>(b * n + i) * cs] = block[b][i];
  if (l->extra > 0 && pf.extra_at >= 0)
    for (int j = 0; j < std::min(l->extra, 4); ++j) out[static_cast<long>(pf.extra_at + j) * cs] = tors[j];
}

// The load cases [k0, k0 + b) of a linear solve at the point, two at a
// time: the arithmetic of One_Point for a load case without
// pre-deformation term by term and in the same order (sums from 0.0), so
// that the values agree to the bit.

// Matrix<K> is Pair_Matrix<K> or, for a single pair of load cases,
// Pair_View<K>.
// P: the entries of the bedding matrices read (grbstate_internal::Full_Pattern
// or, where they fit it, Pile_Pattern).
template <int N, template <int> class Matrix, class P = grbstate_internal::Full_Pattern>
void Block_Point(const Point_Frame& pf, const Grb_End_State_Rows& es, int k0, int b, double* results, long ls) {
  using grbstate_internal::Pattern_Product;
  constexpr int N2 = 2 * N;
  const Grb_Layout* l = pf.l;
  const Grb_Element* e = pf.e;
  const double t = pf.t, Liv = pf.Liv, Lel = pf.Lel;
  const double inv = Lel != 0.0 ? 1.0 / Lel : 0.0;
  const bool warping = (l->flags & kGrbWarping) != 0;

  // The terms of the field values read below, with their rows and weights.
  struct Term {
    int slot, functions;
    const double* row[4];
    Pair w[4];
  };
  Term terms[kGrbMaxItems * 8];
  int count = 0;
  // A single pair reads the weights where they are.
  const bool direct = b <= 2;
  // The pile's terms come as four functions each, the missing ones a row of
  // zeros with weight 0 (a zero product added to a sum leaves it the same
  // to the bit), and one term per slot, the last that writes it: loops of a
  // fixed length.
  constexpr bool kPadded = !P::kFull;
  int term_of[kGrbFieldValues];
  if (kPadded) std::fill_n(term_of, kGrbFieldValues, -1);
  for (int i = 0; i < pf.weights->count && !direct; ++i) {
    const Point_Weights::Term& from = pf.weights->terms[i];
    if (from.slot >= kGrbFieldDeriv && !(warping && from.slot == kGrbFieldDeriv + 3)) continue;
    int at = count;
    if (kPadded) {
      if (term_of[from.slot] < 0) term_of[from.slot] = count++;
      at = term_of[from.slot];
    } else {
      ++count;
    }
    Term& to = terms[at];
    to.slot = from.slot;
    to.functions = kPadded ? 4 : from.functions;
    for (int j = 0; j < to.functions; ++j) {
      const bool taken = j < from.functions;
      const int row = taken ? es.row_of[from.source[j]] : es.zero_row;
      to.row[j] = es.rows + static_cast<long>(row) * es.stride + k0;
      to.w[j] = taken ? Pair{from.w[j], from.w[j]} : Pair{0.0, 0.0};
    }
  }
  int comp[N];
  for (int p = 0; p < N; ++p) comp[p] = l->position[p];
  const bool extras = l->extra > 0 && pf.extra_at >= 0;
  const int extra_count = extras ? std::min(l->extra, 4) : 0;
  const bool st_venant = (l->flags & kGrbStVenant) != 0;
  const double git = e->G * pf.sv.it;
  const bool springs = pf.springs;
  const bool scaled = Liv > 0.0;
  const double scale = scaled ? Lel / Liv : 1.0;
  Matrix<N> m0, m1, A;
  Matrix<N2> Ti, T;
  if (springs) {
    m0.Set(e->springs->m[0], N, true);
    m1.Set(e->springs->m[1], N, true);
  }
  const bool axis_turn = (e->flags & kGrbElemAxisTransform) != 0;
  if (axis_turn) A.Set(e->axis_transform, N, true);
  const bool transform = (e->flags & kGrbElemTransform) != 0;
  if (transform) {
    Ti.Set(e->T_inv, N2, true);
    T.Set(e->T, N2, false);
  }
  const double s = 1 - t;
  const long cs = pf.cs;
  const int blocks = pf.blocks;
  const Pair zero = {0.0, 0.0};

  for (int k = 0; k < b; k += 2) {
    Pair c[kGrbFieldValues];
    for (int i = 0; i < count; ++i) {
      const Term& term = terms[i];
      Pair v = zero;
      const int functions = kPadded ? 4 : term.functions;
      for (int j = 0; j < functions; ++j) v += Load(term.row[j] + k) * term.w[j];
      c[term.slot] = v;
    }
    if (direct)
      for (int i = 0; i < pf.weights->count; ++i) {
        const Point_Weights::Term& from = pf.weights->terms[i];
        if (from.slot >= kGrbFieldDeriv && !(warping && from.slot == kGrbFieldDeriv + 3)) continue;
        Pair v = zero;
        for (int j = 0; j < from.functions; ++j) {
          const double* row = es.rows + static_cast<long>(es.row_of[from.source[j]]) * es.stride + k0 + k;
          v += Load(row) * Pair{from.w[j], from.w[j]};
        }
        c[from.slot] = v;
      }
    // Local displacements and forces at the engine positions (Grb_Local_Results).
    Pair D[N], F[N];
    for (int p = 0; p < N; ++p) {
      F[p] = c[kGrbFieldForce + comp[p]];
      const Pair cd = c[kGrbFieldDisp + comp[p]];
      D[p] = comp[p] == 4 || comp[p] == 6 ? -cd * inv : comp[p] == 5 ? cd * inv : cd;
    }
    // The torsion split of linear theory.
    Pair tors[2] = {zero, zero};
    if (extras) {
      const Pair f3 = c[kGrbFieldForce + 3];
      if (warping) {
        tors[0] = git * (c[kGrbFieldDeriv + 3] * inv);
        tors[1] = f3 - tors[0];
      } else if (st_venant) {
        tors[0] = f3;
      }
    }
    Pair sp1[N], sp2[N];
    if (springs) {
      Pair Dp[N];
      for (int i = 0; i < N; ++i) Dp[i] = scaled ? D[i] * scale : D[i];
      Pattern_Product<P, N>(m0, Dp, sp1);
      Pattern_Product<P, N>(m1, Dp, sp2);
    } else {
      for (int i = 0; i < N; ++i) sp1[i] = sp2[i] = zero;
    }
    Pair LD[N], LF[N];
    const Pair* ld = D;
    const Pair* lf = F;
    if (axis_turn) {
      Pair tmp[N];
      Pair_Product<N>(A, D, LD);
      Pair_Product<N>(A, F, LF);
      Pair_Product<N>(A, sp1, tmp);
      for (int i = 0; i < N; ++i) sp1[i] = tmp[i];
      Pair_Product<N>(A, sp2, tmp);
      for (int i = 0; i < N; ++i) sp2[i] = tmp[i];
      ld = LD;
      lf = LF;
    }
    Pair DD[N2], FF[N2];
    const Pair *ds = D, *de = D, *fs = F, *fe = F;
    if (transform) {
      Pair_Product<N2, N>(Ti, D, DD);
      Pair_Product<N2, N>(T, F, FF);
      ds = DD;
      de = DD + N;
      fs = FF;
      fe = FF + N;
    }
    Pair v[5][N];
    for (int i = 0; i < N; ++i) {
      v[0][i] = s * ds[i] + t * de[i];
      v[1][i] = s * fs[i] + t * fe[i];
      v[2][i] = ld[i];
      v[3][i] = lf[i];
      v[4][i] = s * sp1[i] + t * sp2[i];
    }
    // Both lanes to their load cases' rows (the second only inside the block).
    const int lanes = std::min(2, b - k);
    for (int lane = 0; lane < lanes; ++lane) {
      double* out = results + static_cast<long>(k0 + k + lane) * ls;
      for (int blk = 0; blk < blocks; ++blk)
        for (int i = 0; i < N; ++i) out[static_cast<long>(blk * N + i) * cs] = v[blk][i][lane];
      for (int j = 0; j < extra_count; ++j) out[static_cast<long>(pf.extra_at + j) * cs] = j < 2 ? tors[j][lane] : 0.0;
    }
  }
}

// Whether the point's bedding fits the pile's pattern (its layout being
// the pile's).
bool Pile_Point(const Point_Frame& pf) {
  using grbstate_internal::Fits_Pile_Pattern;
  if (pf.l->n != 6 || !Grb_Fixed_Paths() || !grbstate_internal::Pile_Layout(pf.l)) return false;
  return !pf.springs || (Fits_Pile_Pattern(pf.e->springs->m[0], 6) && Fits_Pile_Pattern(pf.e->springs->m[1], 6));
}

template <template <int> class Matrix>
void Block_Point_Of(const Point_Frame& pf, const Grb_End_State_Rows& es, int k0, int b, double* results,
                    long ls) {
  if (Pile_Point(pf)) {
    Block_Point<6, Matrix, grbstate_internal::Pile_Pattern>(pf, es, k0, b, results, ls);
    return;
  }
  switch (pf.l->n) {
    case 1: Block_Point<1, Matrix>(pf, es, k0, b, results, ls); break;
    case 2: Block_Point<2, Matrix>(pf, es, k0, b, results, ls); break;
    case 3: Block_Point<3, Matrix>(pf, es, k0, b, results, ls); break;
    case 4: Block_Point<4, Matrix>(pf, es, k0, b, results, ls); break;
    case 5: Block_Point<5, Matrix>(pf, es, k0, b, results, ls); break;
    case 6: Block_Point<6, Matrix>(pf, es, k0, b, results, ls); break;
    case 7: Block_Point<7, Matrix>(pf, es, k0, b, results, ls); break;
    default: break;
  }
}

void Block_Point_Any(const Point_Frame& pf, const Grb_End_State_Rows& es, int k0, int b, double* results,
                     long ls) {
  if (b <= 2)
    Block_Point_Of<grbstate_internal::Pair_View>(pf, es, k0, b, results, ls);
  else
    Block_Point_Of<Pair_Matrix>(pf, es, k0, b, results, ls);
}

}  // namespace

int Grb_Axis_Results(ClcBexa_Interval_Data* data, double x, double* results, int count,
                     int cs, int ls) {
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !results) return 0;
  Point_Frame pf{};
  pf.l = Grb_Get_Layout();
  pf.e = e;
  const Grb_Run& run = Grb_Run_Values();
  pf.second = (run.flags & kGrbRunSecondOrder) != 0;
  pf.exclude_predeformation = run.exclude_predeformation;
  pf.Liv = data->xe - data->xa;
  double t = pf.Liv > 0.0 ? (x - data->xa) / pf.Liv : 0.0;
  pf.t = std::clamp(t, 0.0, 1.0);
  pf.Lel = e->element_length;
  Grb_Get_Section_Values(data, &pf.sv, pf.t, 1);
  if (e->flags & kGrbElemInclination) Grb_Turn_Section_Values(e, &pf.sv);

  // The row holds 2n state values and the host's values before the extras;
  // blocks beyond it are not written.
  const int n = pf.l->n;
  const int room = Get_ClcBexa_ValuesPerPoint() - pf.l->extra;
  pf.blocks = n > 0 ? std::clamp(room / n, 0, 5) : 0;
  pf.extra_at = Get_ClcBexa_Extra_Offset(0);
  pf.cs = cs;
  pf.weights = &Weights_At(pf.t);
  pf.springs = Grb_Bedding_Sums(e) != nullptr;

  if (!e->compact) {
    for (int k = 0; k < count; ++k)
      if (Grb_Iteration_State* s = Grb_Find_State(e, k))
        One_Point(pf, s->end_states, s, results + static_cast<long>(k) * ls);
    return 1;
  }
  // A linear solve: every load case from the derived end section states,
  // then those with a pre-deformation one by one.
  const int m = std::min(count, e->state_count);
  if (m <= 0) return 1;
  const Grb_End_State_Rows& es = *Grb_Derived_End_States(data, e);
  Block_Point_Any(pf, es, 0, m, results, ls);
  Grb_For_Each_Record(e, [&](int k, Grb_Iteration_State* s) {
    if (k >= m || !(s->flags & kGrbStatePredef)) return;
    double nodal[kGrbEndStates] = {};
    for (int i = 0; i < 2 * kGrbEndStateValues; ++i) nodal[i] = es.rows[static_cast<long>(es.row_of[i]) * es.stride + k];
    One_Point(pf, nodal, s, results + static_cast<long>(k) * ls);
  });
  return 1;
}

namespace {

// What the points of plane bending read of the two end section states: of
// each end the displacement, the rotation times the length, the end forces
// and the two load terms, formed as Block_Derive forms them (group 3 of an
// end state repeats group 1, the other entries stay zero). Plane 1 carries
// w and phi_y, plane 2 v and phi_z; kNodalZero is the index of a zero.
inline constexpr int kNodalPerEnd = 6;
inline constexpr int kNodalZero = 2 * kNodalPerEnd;
struct Nodal_Plan {
  int generation = -1;
  int plane = 0;  // 1 or 2; 0: another layout, which goes through the slots
  int pa = 0, pb = 0;  // engine positions of the displacement and the rotation
  int compact_of[2 * kGrbEndStateValues];
  int slots[4];
};

// The field values a point reads (displacement and force of each engine
// position in turn): per slot, the last interpolation term that writes it,
// its sources mapped to the compact entries; entries that are always zero
// read the zero with weight 0 (a zero product added to a sum started at
// 0.0 leaves it the same to the bit).
// Term j of slot s at [j][s]: slots 0, 1 and 2, 3 are summed as pairs.
struct Point_Plan {
  int source[4][4];
  alignas(16) double w[4][4];
};

const Nodal_Plan& Nodal_Plan_For(const Grb_Layout* l, int generation, const int* position_of) {
  static Nodal_Plan plan;
  if (plan.generation == generation) return plan;
  plan = Nodal_Plan{};
  plan.generation = generation;
  const int flags = l->flags & (kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant | kGrbWarping);
  int carried = 0;
  for (int c = 0; c < 7; ++c)
    if (position_of[c] >= 0) carried |= 1 << c;
  int a = 0, b = 0;
  if (flags == kGrbPlane1 && carried == ((1 << 2) | (1 << 4))) {
    plan.plane = 1;
    a = 2;
    b = 4;
  } else if (flags == kGrbPlane2 && carried == ((1 << 1) | (1 << 5))) {
    plan.plane = 2;
    a = 1;
    b = 5;
  } else {
    return plan;
  }
  plan.pa = position_of[a];
  plan.pb = position_of[b];
  for (int i = 0; i < 2 * kGrbEndStateValues; ++i) {
    const int end = i / kGrbEndStateValues, j = i % kGrbEndStateValues;
    int k = -1;
    if (j == a || j == 14 + a) k = 0;
    else if (j == b || j == 14 + b) k = 1;
    else if (j == 7 + a) k = 2;
    else if (j == 7 + b) k = 3;
    else if (j == 21 + a) k = 4;
    else if (j == 21 + b) k = 5;
    plan.compact_of[i] = k < 0 ? kNodalZero : end * kNodalPerEnd + k;
  }
  for (int p = 0; p < 2; ++p) {
    plan.slots[2 * p] = kGrbFieldDisp + l->position[p];
    plan.slots[2 * p + 1] = kGrbFieldForce + l->position[p];
  }
  return plan;
}

// The plan of the points at t, kept for the last few positions asked for.
const Point_Plan& Point_Plan_At(const Nodal_Plan& np, int generation, double t) {
  struct Entry {
    int generation = -1;
    double t = 0.0;
    Point_Plan plan;
  };
  static Entry cache[8];
  static int last = 0;
  if (cache[last].generation == generation && cache[last].t == t) return cache[last].plan;
  for (int i = 0; i < 8; ++i)
    if (cache[i].generation == generation && cache[i].t == t) {
      last = i;
      return cache[i].plan;
    }
  last = (last + 1) % 8;
  Entry& c = cache[last];
  const Point_Weights& weights = Weights_At(t);
  for (int s = 0; s < 4; ++s) {
    int count = 0;
    for (int i = 0; i < weights.count; ++i) {
      const Point_Weights::Term& term = weights.terms[i];
      if (term.slot != np.slots[s]) continue;
      count = 0;
      for (int j = 0; j < term.functions; ++j) {
        const int k = np.compact_of[term.source[j]];
        if (k == kNodalZero) continue;
        c.plan.source[count][s] = k;
        c.plan.w[count++][s] = term.w[j];
      }
    }
    for (; count < 4; ++count) {
      c.plan.source[count][s] = kNodalZero;
      c.plan.w[count][s] = 0.0;
    }
  }
  c.generation = generation;
  c.t = t;
  return c.plan;
}

// The entries of the end section states that the points read, for one load
// case (V double) or two in the lanes of a Pair: u, f the end displacements
// and end forces, q the bedding terms of each end.
template <typename V>
void Fill_Nodal(const Nodal_Plan& np, double L, const V* u, const V* f, const V (*q)[2], V* nodal) {
  constexpr int N = 2;
  for (int end = 0; end < 2; ++end) {
    const V* ue = u + end * N;
    const V* fe = f + end * N;
    const V* qe = q[end];
    const double sign = end ? 1.0 : -1.0;
    V* oe = nodal + end * kNodalPerEnd;
    oe[0] = ue[np.pa];
    oe[2] = sign * fe[np.pa];
    oe[3] = sign * fe[np.pb];
    oe[4] = -qe[np.pa] * L;
    if (np.plane == 1) {
      oe[1] = -L * ue[np.pb];
      oe[5] = (oe[2] - qe[np.pb]) * L;
    } else {
      oe[1] = L * ue[np.pb];
      oe[5] = -(oe[2] + qe[np.pb]) * L;
    }
  }
  nodal[kNodalZero] = V{};
}

}  // namespace

Grb_Results_One_Pass Grb_Results_One_Begin() {
  constexpr int N = 2;
  Grb_Results_One_Pass pass;
  if (!Grb_Fixed_Paths()) return pass;
  const Grb_Layout* l = Grb_Get_Layout();
  if (l->n != N || (l->flags & kGrbWarping)) return pass;
  if (Grb_Run_Values().flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) return pass;

  // The engine position of each component (-1 when not carried), once per
  // layout.
  static int position_generation = -1;
  static int position_of[7];
  const int generation = Grb_Layout_Generation();
  if (position_generation != generation) {
    for (int c = 0; c < 7; ++c) {
      const int p = l->component_index[c];
      position_of[c] = (p >= 0 && p < N) ? p : -1;
    }
    position_generation = generation;
  }
  const Nodal_Plan& np = Nodal_Plan_For(l, generation, position_of);
  if (!np.plane) return pass;
  pass.plan = &np;
  pass.generation = generation;
  const int room = Get_ClcBexa_ValuesPerPoint() - l->extra;
  pass.blocks = std::clamp(room / N, 0, 5);
  pass.extra_at = Get_ClcBexa_Extra_Offset(0);
  pass.extra_count = l->extra > 0 && pass.extra_at >= 0 ? std::min(l->extra, 4) : 0;
  for (int p = 0; p < N; ++p) pass.component[p] = l->position[p];
  return pass;
}

int Grb_Element_Results_One(const Grb_Results_One_Pass& pass, ClcBexa_Interval_Data* data, double* force_start,
                            double* force_end, const double* x, int points, double* results, int per_point) {
  constexpr int N = 2;
  constexpr int N2 = 2 * N;
  if (!pass.plan || !data) return 0;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !e->records || !e->compact || e->state_count != 1 || grbstate_internal::Record_Count(e) != 0 ||
      (e->flags & (kGrbElemTransform | kGrbElemAxisTransform)) || !Grb_Node_Values_Current(e))
    return 0;

  // The derivation of Block_Derive (grbstate) for one load case without a
  // record: end forces and the entries of the end section states that the
  // points read (six per end, see Nodal_Plan).
  const Nodal_Plan& np = *static_cast<const Nodal_Plan*>(pass.plan);
  const int generation = pass.generation;
  const double L = e->element_length;
  double u[N2];
  for (int i = 0; i < N2; ++i) u[i] = e->node_rows[i][0];
  double f[N2];
  for (int i = 0; i < N2; ++i) {
    double acc = 0.0;
    for (int j = 0; j < N2; ++j) acc += e->stiffness[i * N2 + j] * u[j];
    f[i] = acc;
  }
  double q[2][N] = {};
  const bool springs = Grb_Bedding_Sums(e) != nullptr;
  if (springs) {
    const double* ks = e->springs->k;
    const double* m0 = e->springs->m[0];
    const double* m1 = e->springs->m[1];
    for (int i = 0; i < N2; ++i) {
      double acc = 0.0;
      for (int j = 0; j < N2; ++j) acc += ks[j * N2 + i] * u[j];
      f[i] += acc;
    }
    for (int i = 0; i < N; ++i) {
      double a0 = 0.0, a1 = 0.0;
      for (int j = 0; j < N; ++j) {
        a0 += m0[j * N + i] * u[j];
        a1 += m1[j * N + i] * u[N + j];
      }
      q[0][i] -= a0;
      q[1][i] -= a1;
    }
  }
  if (force_start && force_end)
    for (int i = 0; i < N; ++i) {
      force_start[i] += f[i];
      force_end[i] += f[N + i];
    }
  if (points <= 0) return 1;

  // The entries of the end section states that the points read.
  double nodal[kNodalZero + 1];
  Fill_Nodal(np, L, u, f, q, nodal);

  // The points (Block_Point for one load case).
  const int blocks = pass.blocks;
  const int extra_at = pass.extra_at;
  const int extra_count = pass.extra_count;
  const int* comp = pass.component;
  const double Liv = data->xe - data->xa;
  const double Lel = e->element_length;
  const double inv = Lel != 0.0 ? 1.0 / Lel : 0.0;
  const bool scaled = Liv > 0.0;
  const double scale = scaled ? Lel / Liv : 1.0;
  for (int k = 0; k < points; ++k) {
    const double t = std::clamp(Liv > 0.0 ? (x[k] - data->xa) / Liv : 0.0, 0.0, 1.0);
    const double s = 1 - t;
    const Point_Plan& plan = Point_Plan_At(np, generation, t);
    // Each lane the scalar sum from 0.0 in term order.
    using grbstate_internal::Pair;
    Pair c01 = {0.0, 0.0}, c23 = {0.0, 0.0};
    for (int j = 0; j < 4; ++j) {
      const int* src = plan.source[j];
      const Pair x01 = {nodal[src[0]], nodal[src[1]]};
      const Pair x23 = {nodal[src[2]], nodal[src[3]]};
      c01 += x01 * grbstate_internal::Load(plan.w[j]);
      c23 += x23 * grbstate_internal::Load(plan.w[j] + 2);
    }
    const double c[4] = {c01[0], c01[1], c23[0], c23[1]};
    // c holds displacement and force of each engine position in turn.
    double D[N], F[N];
    for (int p = 0; p < N; ++p) {
      F[p] = c[2 * p + 1];
      const double cd = c[2 * p];
      D[p] = comp[p] == 4 || comp[p] == 6 ? -cd * inv : comp[p] == 5 ? cd * inv : cd;
    }
    double sp1[N] = {}, sp2[N] = {};
    if (springs) {
      double Dp[N];
      for (int i = 0; i < N; ++i) Dp[i] = scaled ? D[i] * scale : D[i];
      for (int i = 0; i < N; ++i) {
        double a0 = 0.0, a1 = 0.0;
        for (int j = 0; j < N; ++j) {
          a0 += e->springs->m[0][j * N + i] * Dp[j];
          a1 += e->springs->m[1][j * N + i] * Dp[j];
        }
        sp1[i] = a0;
        sp2[i] = a1;
      }
    }
    double v[5][N];
    for (int i = 0; i < N; ++i) {
      v[0][i] = s * D[i] + t * D[i];
      v[1][i] = s * F[i] + t * F[i];
      v[2][i] = D[i];
      v[3][i] = F[i];
      v[4][i] = s * sp1[i] + t * sp2[i];
    }
    double* out = results + static_cast<long>(k) * per_point;
    for (int b = 0; b < blocks; ++b)
      for (int i = 0; i < N; ++i) out[b * N + i] = v[b][i];
    for (int j = 0; j < extra_count; ++j) out[extra_at + j] = 0.0;
  }
  return 1;
}

namespace {

// What every load case at a result point of plane bending shares: its
// position and a copy of its plan (the kept plans may be replaced while the
// points are taken).
struct Plane_Point {
  double t, s;
  Point_Plan plan;
};

// An element's matrices with each entry in both lanes, read as
// Block_Derive and Block_Point read them.
struct Plane_Terms {
  static constexpr int N = 2;
  static constexpr int N2 = 2 * N;
  grbstate_internal::Pair K[N2][N2] = {}, ks[N2][N2] = {}, m0[N][N] = {}, m1[N][N] = {};
  bool springs = false;
  double L = 0.0;

  explicit Plane_Terms(const Grb_Element* e) : springs(Grb_Bedding_Sums(e) != nullptr), L(e->element_length) {
    using grbstate_internal::Pair;
    for (int i = 0; i < N2; ++i)
      for (int j = 0; j < N2; ++j) {
        const double a = e->stiffness[i * N2 + j];
        K[i][j] = Pair{a, a};
      }
    if (!springs) return;
    for (int i = 0; i < N2; ++i)
      for (int j = 0; j < N2; ++j) {
        const double a = e->springs->k[j * N2 + i];
        ks[i][j] = Pair{a, a};
      }
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        const double a = e->springs->m[0][j * N + i], b = e->springs->m[1][j * N + i];
        m0[i][j] = Pair{a, a};
        m1[i][j] = Pair{b, b};
      }
  }
};

// Every load case of the element at `group` points: the derivation of
// Block_Derive two load cases at a time (an odd last one alone, as the
// solver's rows hold exactly `count` columns), kept in registers for the
// arithmetic of Block_Point at each point.
void Results_Plane_Group(const Grb_Element* e, const Plane_Terms& pt, const Nodal_Plan& np,
                         const Grb_Results_One_Pass& pass, int count, const Plane_Point* at, int group,
                         double* results, int per_point, long case_stride, double Liv) {
  constexpr int N = Plane_Terms::N;
  constexpr int N2 = Plane_Terms::N2;
  using grbstate_internal::Pair;
  const double L = pt.L;
  const bool springs = pt.springs;
  const int blocks = pass.blocks;
  const int extra_at = pass.extra_at;
  const int extra_count = pass.extra_count;
  const int* comp = pass.component;
  const double inv = L != 0.0 ? 1.0 / L : 0.0;
  const bool scaled = Liv > 0.0;
  const double scale = scaled ? L / Liv : 1.0;
  const Pair zero = {0.0, 0.0};
  const double* rows[N2];
  for (int j = 0; j < N2; ++j) rows[j] = e->node_rows[j];

  for (int k = 0; k < count; k += 2) {
    Pair u[N2];
    if (k + 1 < count)
      for (int j = 0; j < N2; ++j) u[j] = grbstate_internal::Load(rows[j] + k);
    else
      for (int j = 0; j < N2; ++j) u[j] = Pair{rows[j][k], 0.0};
    Pair f[N2], q[2][N];
    for (int i = 0; i < N2; ++i) {
      Pair acc = zero;
      for (int j = 0; j < N2; ++j) acc += pt.K[i][j] * u[j];
      f[i] = acc;
    }
    for (int i = 0; i < N; ++i) q[0][i] = q[1][i] = zero;
    if (springs) {
      for (int i = 0; i < N2; ++i) {
        Pair acc = zero;
        for (int j = 0; j < N2; ++j) acc += pt.ks[i][j] * u[j];
        f[i] += acc;
      }
      for (int i = 0; i < N; ++i) {
        Pair a0 = zero, a1 = zero;
        for (int j = 0; j < N; ++j) {
          a0 += pt.m0[i][j] * u[j];
          a1 += pt.m1[i][j] * u[N + j];
        }
        q[0][i] -= a0;
        q[1][i] -= a1;
      }
    }
    // The entries of the end section states that the points read.
    Pair nodal[kNodalZero + 1];
    Fill_Nodal(np, L, u, f, q, nodal);

    const int lanes = std::min(2, count - k);
    for (int p = 0; p < group; ++p) {
      const Point_Plan& plan = at[p].plan;
      const double t = at[p].t, s = at[p].s;
      Pair c[4];
      for (int slot = 0; slot < 4; ++slot) {
        Pair v = zero;
        for (int j = 0; j < 4; ++j) v += nodal[plan.source[j][slot]] * Pair{plan.w[j][slot], plan.w[j][slot]};
        c[slot] = v;
      }
      Pair D[N], F[N];
      for (int i = 0; i < N; ++i) {
        F[i] = c[2 * i + 1];
        const Pair cd = c[2 * i];
        D[i] = comp[i] == 4 || comp[i] == 6 ? -cd * inv : comp[i] == 5 ? cd * inv : cd;
      }
      Pair sp1[N], sp2[N];
      if (springs) {
        Pair Dp[N];
        for (int i = 0; i < N; ++i) Dp[i] = scaled ? D[i] * scale : D[i];
        for (int i = 0; i < N; ++i) {
          Pair a0 = zero, a1 = zero;
          for (int j = 0; j < N; ++j) {
            a0 += pt.m0[i][j] * Dp[j];
            a1 += pt.m1[i][j] * Dp[j];
          }
          sp1[i] = a0;
          sp2[i] = a1;
        }
      } else {
        for (int i = 0; i < N; ++i) sp1[i] = sp2[i] = zero;
      }
      Pair v[5][N];
      for (int i = 0; i < N; ++i) {
        v[0][i] = s * D[i] + t * D[i];
        v[1][i] = s * F[i] + t * F[i];
        v[2][i] = D[i];
        v[3][i] = F[i];
        v[4][i] = s * sp1[i] + t * sp2[i];
      }
      for (int lane = 0; lane < lanes; ++lane) {
        double* out = results + (k + lane) * case_stride + static_cast<long>(p) * per_point;
        for (int b = 0; b < blocks; ++b)
          for (int i = 0; i < N; ++i) out[b * N + i] = v[b][i][lane];
        for (int j = 0; j < extra_count; ++j) out[extra_at + j] = 0.0;
      }
    }
  }
}

}  // namespace

bool Grb_Results_Whole_Rows(const Grb_Results_One_Pass& pass, int per_point) {
  if (!pass.plan) return false;
  const int written = 2 * pass.blocks;
  if (pass.extra_count == 0) return written == per_point;
  return pass.extra_at == written && written + pass.extra_count == per_point;
}

int Grb_Element_Results_Plane(const Grb_Results_One_Pass& pass, ClcBexa_Interval_Data* data, int count,
                              const double* x, int points, double* results, int per_point, long case_stride) {
  if (!pass.plan || !data || count < 1) return 0;
  Grb_Element* e = Grb_Setup_Element(data);
  if (!e || !e->records || !e->compact || e->state_count != count || grbstate_internal::Record_Count(e) != 0 ||
      (e->flags & (kGrbElemTransform | kGrbElemAxisTransform)) || !Grb_Node_Values_Current(e))
    return 0;
  if (points <= 0) return 1;
  const Nodal_Plan& np = *static_cast<const Nodal_Plan*>(pass.plan);
  const Plane_Terms pt(e);
  // The points in groups of a few, each group with every load case.
  constexpr int kFewPoints = 16;
  Plane_Point at[kFewPoints];
  const double Liv = data->xe - data->xa;
  for (int p0 = 0; p0 < points; p0 += kFewPoints) {
    const int group = std::min(kFewPoints, points - p0);
    for (int p = 0; p < group; ++p) {
      const double t = std::clamp(Liv > 0.0 ? (x[p0 + p] - data->xa) / Liv : 0.0, 0.0, 1.0);
      at[p].t = t;
      at[p].s = 1 - t;
      at[p].plan = Point_Plan_At(np, pass.generation, t);
    }
    Results_Plane_Group(e, pt, np, pass, count, at, group, results + static_cast<long>(p0) * per_point, per_point,
                        case_stride, Liv);
  }
  return 1;
}
