/*
 * Prepares the geometry, section values and transforms that the beam element routines work from.
 * Set-up reads the member, interpolates its eccentricities and sections to both ends, derives the
 * rigid offsets and then composes matrices from small steps: turn, shift, incline. The result
 * stays in the interval's record until Grb_Init_Element marks it stale, so the record has to exist
 * before set-up can do anything. Deformed transforms of a load state are composed from the same
 * steps and kept under a flag of that state. Matrix sizes follow the current engine layout, which
 * therefore must not change between building a matrix and using it.
 */
#include "bexacalc/grbelem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbstate.h"
#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace {

constexpr double kAngleLimit = 1e-4;
// In metres, so offsets up to a thousandth of a millimetre count as none.
constexpr double kOffsetLimit = 1e-6;

// Reset assigns a fresh object, so a field added here needs a default initializer to be restored
// with the rest.
struct Elem_State {
  bool cache_growth_fails = false;
  void Reset() { *this = Elem_State{}; }
};
Elem_State g_elem;
// The initializer does the registering; the value itself is only touched in Grb_Init_Element.
const int kGrbelemRegistered = Register_State_Reset([] { g_elem.Reset(); });
// Counts the set-ups of elements; never reset, so that what others keep
// from a set-up (grbspring's bedding points) can tell it is still current.
unsigned g_setups = 0;
unsigned g_formations = 0;

BeamMember* Member_Of(const ClcBexa_Interval_Data* data) {
  return data ? static_cast<BeamMember*>(data->member) : nullptr;
}

// Fills what all steps share; offsets and angles stay zero until the caller sets them.
OffsetTransform Spec(uint32_t flags, double length) {
  const Grb_Layout* l = Grb_Get_Layout();
  OffsetTransform s{};
  s.flags = flags;
  s.length = length;
  s.component_index = l->component_index;
  s.dimension = l->n;
  return s;
}

// The 3 x 3 form used for the translations of loads and sections.
OffsetTransform Spec3(uint32_t flags, double length) {
  // Static because the returned spec keeps a pointer to it. Only the three translations have a
  // row; rotations and warping are marked absent.
  static const int kTranslations[7] = {0, 1, 2, kClcBexa_Absent, kClcBexa_Absent,
                                       kClcBexa_Absent, kClcBexa_Absent};
  OffsetTransform s{};
  s.flags = flags;
  s.length = length;
  s.component_index = kTranslations;
  s.dimension = 3;
  return s;
}

bool Angle_Counts(double a) { return std::fabs(a) > kAngleLimit; }

// The offsets of one end at member position s with that end's section.
void End_Offsets(const BeamMember* m, double s, const Grb_Section_Values& sv, bool warping,
                 double* o) {
  // The eccentricities run linearly along the member and are turned from centimetres into metres:
  // 10 at the start and 20 at the end give (0.75 * 10 + 0.25 * 20) * 0.01 = 0.125 at s = 0.25.
  for (int i = 0; i < 3; ++i)
    o[i] = ((1.0 - s) * m->eff_start_ecc[i] + s * m->eff_end_ecc[i]) * 0.01;
  o[1] += sv.ry;
  o[2] += sv.rz;
  // Uses o[1] and o[2] with the reference origin already added, so it has to come last. It
  // vanishes when centroid and reference origin coincide.
  o[3] = warping ? (sv.cz - sv.rz) * o[1] + (sv.ry - sv.cy) * o[2] : 0.0;
}

// Expects the two offset flags, the end offsets and both end sections to be in the record already;
// it adds the flags that tell which matrices differ from the identity.
void Build_Transforms(const BeamMember* m, Grb_Element* e) {
  const double am = m->angle;
  // Each angle counts on its own: a reference angle within the limit at one
  // end is no turn there, whatever the other end's angle.
  const double as = Angle_Counts(e->start.ref_angle) ? e->start.ref_angle : 0.0;
  const double ae = Angle_Counts(e->end.ref_angle) ? e->end.ref_angle : 0.0;
  const bool rotate_member = Angle_Counts(am);
  // Exact comparison is enough here, because angles within the limit were replaced by 0.0 above.
  const bool rotate_reference = as != 0.0 || ae != 0.0;
  const bool offsets = (e->flags & kGrbElemOffsets) != 0;
  const bool differ = (e->flags & kGrbElemOffsetsDiffer) != 0;

  // Element transform: member angle, offsets, inclination, reference angles.
  bool started = false;
  // The first step that really takes place starts from the identity and later ones build on its
  // result, so any step may be left out without a special case.
  auto first = [&started](uint32_t f) {
    if (!started) f |= kOffsetIdentity;
    started = true;
    return f;
  };
  if (rotate_member) {
    OffsetTransform s = Spec(first(kOffsetRotateAxis), e->length);
    s.start_angle = s.end_angle = am;
    Build_Element_Transform(&s, e->T, nullptr);
  }
  if (offsets) {
    OffsetTransform s = Spec(first(kOffsetRigid), e->length);
    std::memcpy(s.start_offsets, e->start_offset, sizeof s.start_offsets);
    std::memcpy(s.end_offsets, e->end_offset, sizeof s.end_offsets);
    Build_Element_Transform(&s, e->T, nullptr);
    // A separate call, because only the inclination reports the new element length. The other
    // builds pass null and leave that length alone.
    if (differ) {
      s.flags = kOffsetIncline;
      Build_Element_Transform(&s, e->T, &e->element_length);
    }
  }
  if (rotate_reference) {
    OffsetTransform s = Spec(first(kOffsetRotateAxis), e->length);
    s.start_angle = as;
    s.end_angle = ae;
    Build_Element_Transform(&s, e->T, nullptr);
  }
  const int n2 = 2 * Grb_Dimension();
  if (started)
    e->flags |= kGrbElemTransform;
  else
    Set_Identity(e->T, n2);

  // Inverse: the same steps in reverse order with negated values.
  started = false;
  // For a product A B the inverse is B inverse times A inverse, hence reference angles first and
  // member angle last. A step added to T needs its counterpart here at the mirrored place.
  if (rotate_reference) {
    OffsetTransform s = Spec(first(kOffsetRotateAxis), e->length);
    s.start_angle = -as;
    s.end_angle = -ae;
    Build_Element_Transform(&s, e->T_inv, nullptr);
  }
  if (offsets) {
    // Shift and inclination share one call here, since no length has to be reported back.
    OffsetTransform s = Spec(first(kOffsetRigid | (differ ? kOffsetIncline : 0u)), e->length);
    for (int i = 0; i < 4; ++i) {
      s.start_offsets[i] = -e->start_offset[i];
      s.end_offsets[i] = -e->end_offset[i];
    }
    Build_Element_Transform(&s, e->T_inv, nullptr);
  }
  if (rotate_member) {
    OffsetTransform s = Spec(first(kOffsetRotateAxis), e->length);
    s.start_angle = s.end_angle = -am;
    Build_Element_Transform(&s, e->T_inv, nullptr);
  }
  if (!started) Set_Identity(e->T_inv, n2);

  // Axis transform on the engine state: inclination by the negated offsets.
  const int n = Grb_Dimension();
  // Set even when the ends do not differ, so that the matrix is valid whether or not a reader
  // checks the flag.
  Set_Identity(e->axis_transform, n);
  if (differ) {
    OffsetTransform s = Spec(kOffsetIdentity | kOffsetIncline, e->length);
    for (int i = 0; i < 4; ++i) {
      s.start_offsets[i] = -e->start_offset[i];
      s.end_offsets[i] = -e->end_offset[i];
    }
    Build_Axis_Transform(&s, e->axis_transform, nullptr);
    e->flags |= kGrbElemAxisTransform;
  }

  // Axis matrix and inclination matrix of the translations (3 x 3).
  started = false;
  // Rigid offsets have no step of their own here: they couple translations with rotations, and
  // this form has no rotations.
  if (rotate_member) {
    OffsetTransform s = Spec3(first(kOffsetRotateAxis), e->length);
    s.start_angle = s.end_angle = am;
    Build_Axis_Transform(&s, e->axis_matrix, nullptr);
    e->flags |= kGrbElemAxisMatrix;
  }
  if (differ) {
    OffsetTransform s = Spec3(first(kOffsetIncline), e->length);
    std::memcpy(s.start_offsets, e->start_offset, sizeof s.start_offsets);
    std::memcpy(s.end_offsets, e->end_offset, sizeof s.end_offsets);
    Build_Axis_Transform(&s, e->axis_matrix, nullptr);
    e->flags |= kGrbElemAxisMatrix | kGrbElemInclination;
  }
  if (rotate_reference) {
    OffsetTransform s = Spec3(first(kOffsetRotateAxis), e->length);
    s.start_angle = as;
    s.end_angle = ae;
    Build_Axis_Transform(&s, e->axis_matrix, nullptr);
    e->flags |= kGrbElemAxisMatrix;
  }
  if (!started) Set_Identity(e->axis_matrix, 3);
  // The inclination alone, without member or reference angles; Grb_Turn_Section_Values works with
  // this matrix.
  Set_Identity(e->inclination, 3);
  if (differ) {
    OffsetTransform s = Spec3(kOffsetIdentity | kOffsetIncline, e->length);
    std::memcpy(s.start_offsets, e->start_offset, sizeof s.start_offsets);
    std::memcpy(s.end_offsets, e->end_offset, sizeof s.end_offsets);
    Build_Axis_Transform(&s, e->inclination, nullptr);
  }
}

}  // namespace

// ---------------------------------------------------------------- record life

int Grb_Init_Element(ClcBexa_Interval_Data* data) {
  (void)kGrbelemRegistered;
  if (!data) return 1;
  if (BeamMember* m = Member_Of(data)) data->subdivision = BeamMember_Stiffness_Flag(m);
  auto* e = static_cast<Grb_Element*>(data->element);
  if (e) {
    // Only the mark changes. The section cache, springs and state records keep their memory for
    // the next set-up.
    e->state = 0;
    return 1;
  }
  e = static_cast<Grb_Element*>(Grb_Calloc(1, sizeof(Grb_Element)));
  if (!e) {
    Grb_Abort_No_Memory();
  }
  e->state = 0;
  e->varies = 1;
  data->element = e;
  return 1;
}

// The parts go before the record that points to them. The spring block comes from Mem_Calloc and
// so returns through Mem_Free, unlike the cache and the record. Clearing data->element makes a
// second call harmless.
int Grb_Free_Element(ClcBexa_Interval_Data* data) {
  if (!data || !data->element) return 1;
  auto* e = static_cast<Grb_Element*>(data->element);
  Grb_Free_States(e);
  Mem_Free("bexacalc/grbcalc", __LINE__, "null", e->springs);
  Grb_Free(e->cache);
  Grb_Free(e);
  data->element = nullptr;
  return 1;
}

Grb_Spring_Block* Grb_New_Spring_Block(int n) {
  n = std::clamp(n, 1, kGrbMaxN);
  // Two n x n matrices and one 2n x 2n matrix make 6 n n doubles. For n = 2 that is 24, with m[0]
  // at 0, m[1] at 4 and k at 8.
  const size_t values = 6 * static_cast<size_t>(n) * n;
  auto* b = static_cast<Grb_Spring_Block*>(
      Mem_Calloc("bexacalc/grbcalc", __LINE__, "null", 1, sizeof(Grb_Spring_Block) + values * sizeof(double)));
  if (!b) return nullptr;
  // The values start right behind the head in the same allocation, so one free releases everything
  // and the inline clear can run over all three matrices from m[0].
  auto* v = reinterpret_cast<double*>(b + 1);
  b->n = n;
  b->m[0] = v;
  b->m[1] = v + n * n;
  b->k = v + 2 * n * n;
  return b;
}

Grb_Element* Grb_Element_Of(const ClcBexa_Interval_Data* data) {
  return data ? static_cast<Grb_Element*>(data->element) : nullptr;
}

unsigned Grb_Setup_Count() { return g_setups; }
unsigned Grb_Formation_Count() { return g_formations; }
void Grb_Count_Formation() { ++g_formations; }

// The order matters: sections give the reference origins, these give the offsets, the offsets give
// the flags, and the flags steer the transforms. The state becomes 1 only at the end.
Grb_Element* Grb_Setup_Element_Now(ClcBexa_Interval_Data* data) {
  Grb_Element* e = Grb_Element_Of(data);
  if (!e) return nullptr;
  const BeamMember* m = Member_Of(data);
  if (e->state == 1 || !m) return e;
  ++g_setups;

  MemberStiffness st{};
  Get_BeamMember_Stiffness(m, &st);
  // A divisor of zero or less counts as 1, which leaves the moduli undivided.
  const double divisor = st.divisor > 0.0 ? st.divisor : 1.0;
  e->varies = st.varies;
  e->E = st.e_modulus / divisor;
  e->G = st.g_modulus / divisor;
  e->alpha_t = st.alpha_t;
  // Both lengths start equal; Build_Transforms replaces element_length when the end offsets
  // incline the element.
  e->length = e->element_length = data->xe - data->xa;
  // The interval may have been cut since the cache was filled.
  e->cache_count = 0;
  // The kept stiffness belongs to the previous set-up and must be formed again.
  e->stiffness_linear = 0;

  // With a constant section the end is a plain copy of the start, its position value t = 0
  // included.
  Grb_Section_Values_At(data, &e->start, 0.0);
  if (e->varies)
    Grb_Section_Values_At(data, &e->end, 1.0);
  else
    e->end = e->start;

  const bool warping = (Grb_Get_Flags() & kGrbWarping) != 0;
  End_Offsets(m, data->local_a, e->start, warping, e->start_offset);
  End_Offsets(m, data->local_e, e->end, warping, e->end_offset);
  e->flags = 0;
  // Entry 0, the offset along the axis, is left out of the test; entry 3 counts only with warping.
  const int last = warping ? 3 : 2;
  for (int i = 1; i <= last; ++i) {
    if (std::fabs(e->start_offset[i]) > kOffsetLimit || std::fabs(e->end_offset[i]) > kOffsetLimit)
      e->flags |= kGrbElemOffsets;
    // Equal offsets of 0.1 at both ends only shift the element and set the first flag; 0.1 and 0.2
    // also incline it and set both.
    if (std::fabs(e->start_offset[i] - e->end_offset[i]) > kOffsetLimit)
      e->flags |= kGrbElemOffsetsDiffer;
  }
  Build_Transforms(m, e);
  e->state = 1;
  return e;
}

// ---------------------------------------------------------------- section values

void Grb_Default_Section_Values(double t, Grb_Section_Values* out) {
  *out = Grb_Section_Values{};
  // Fields not listed stay zero, so centroid, shear centre and reference origin coincide and the
  // section adds nothing to the end offsets.
  out->t = t;
  out->area = 0.01;
  out->it = 1.22e-7;
  out->iw = 1e-7;
  out->iyy = 2e-5;
  out->izz = 1e-5;
  out->i_omega = 1e-7;
}

// Each factor is a power of 0.01 matching the unit: lengths 1e-2, areas 1e-4, static moments 1e-6,
// moments of inertia 1e-8, sectorial moment of inertia 1e-12. An iyy of 2000 becomes 2e-5.
void Grb_Props_To_Section_Values(const MemberProps* p, double t, Grb_Section_Values* out) {
  Grb_Section_Values& s = *out;
  s.t = t;
  s.alpha = p->alpha;
  s.cy = p->ys * 0.01;
  s.cz = p->zs * 0.01;
  s.my = p->ym * 0.01;
  s.mz = p->zm * 0.01;
  s.area = p->area * 1e-4;
  s.it = p->it * 1e-8;
  s.iw = p->iw * 1e-12;
  s.ref_angle = p->alpha0;
  s.ry = p->y0 * 0.01;
  s.rz = p->z0 * 0.01;
  s.sy = p->sy * 1e-6;
  s.sz = p->sz * 1e-6;
  s.iyy = p->iyy * 1e-8;
  s.izz = p->izz * 1e-8;
  s.iyz = p->iyz * 1e-8;
  s.v17 = p->zero * 1e-4;
  s.s_omega = p->s_omega * 1e-8;
  s.s_omega_y = p->s_omega_y * 1e-10;
  s.s_omega_z = p->s_omega_z * 1e-10;
  s.i_omega = p->i_omega * 1e-12;
  s.v25 = p->further[3];
  // The further values 15 and 16, turned from the principal axes into the
  // reference axes and moved from the centroid to the reference origin.
  const double d = p->alpha - p->alpha0;
  const double pp = p->further[1] * 0.01;
  const double qq = p->further[2] * 0.01;
  double p1 = pp, q1 = qq;
  // Plain rotation by the angle between the two systems: a quarter turn gives p1 = -qq and q1 =
  // pp. Equal angles skip the trigonometry and keep the values exact.
  if (d != 0.0) {
    p1 = pp * std::cos(d) - qq * std::sin(d);
    q1 = qq * std::cos(d) + pp * std::sin(d);
  }
  // The vector from centroid to reference origin. When it is zero, v23 and v24 are just p1 and q1,
  // and v22 is the scaled first further value.
  const double dy = s.ry - s.cy;
  const double dz = s.rz - s.cz;
  s.v22 = dy * p1 + dz * q1 + 1e-4 * p->further[0];
  s.v23 = p1 - dz * s.v25;
  s.v24 = q1 + dy * s.v25;
}

int Grb_Section_Values_At(ClcBexa_Interval_Data* data, Grb_Section_Values* out, double t) {
  const BeamMember* m = Member_Of(data);
  if (!Grb_Element_Of(data) || !m || !out) return 0;
  // Maps the element position to the member: with local_a 0.2 and local_e 0.6, t = 0.5 reads the
  // section at 0.4.
  const double s = t * data->local_e + (1.0 - t) * data->local_a;
  MemberProps p{};
  if (Get_BeamMember_Properties_At(m, s, nullptr, &p))
    Grb_Props_To_Section_Values(&p, t, out);
  else
    Grb_Default_Section_Values(t, out);
  return 1;
}

// Does not set the element up itself, so the stored end sections are only as current as the last
// set-up.
int Grb_Get_Section_Values(ClcBexa_Interval_Data* data, Grb_Section_Values* out, double t,
                           int keep) {
  Grb_Element* e = Grb_Element_Of(data);
  if (!e || !out) return 0;
  // A constant section answers every position with the start values, whose t stays 0 whatever was
  // asked.
  if (!e->varies || std::fabs(t) <= 1e-6) {
    *out = e->start;
    return 1;
  }
  if (std::fabs(t - 1.0) <= 1e-6) {
    *out = e->end;
    return 1;
  }
  for (int i = 0; i < e->cache_count; ++i) {
    if (std::fabs(e->cache[i].t - t) <= 1e-6) {
      *out = e->cache[i];
      return 1;
    }
  }
  if (!Grb_Section_Values_At(data, out, t)) Grb_Default_Section_Values(t, out);
  if (!keep) return 1;
  if (e->cache_count >= e->cache_capacity) {
    // Grows in steps of ten. The new pointer and capacity are stored only after success, so a
    // failed growth leaves the old cache usable.
    const int capacity = e->cache_capacity + 10;
    void* grown = g_elem.cache_growth_fails
                      ? nullptr
                      : Grb_Realloc(e->cache, sizeof(Grb_Section_Values) * capacity);
    if (!grown) return 1;  // the values still serve, uncached
    e->cache = static_cast<Grb_Section_Values*>(grown);
    e->cache_capacity = capacity;
  }
  e->cache[e->cache_count++] = *out;
  return 1;
}

// Changes the values in place, so a second call would turn them twice. While the end offsets do
// not differ, the inclination is the identity and nothing changes.
void Grb_Turn_Section_Values(const Grb_Element* e, Grb_Section_Values* v) {
  const double* I = e->inclination;
  const double l = I[0];
  const double m = I[4], r = I[5], vv = I[7], w = I[8];
  v->area *= l;
  v->it *= l;
  v->iw *= l;
  v->s_omega *= l;
  v->i_omega *= l;
  v->v22 *= l;
  v->v25 *= l;
  // Both old values are copied first, since the second result still needs the first one unturned.
  auto pair = [&](double& a, double& b) {
    const double a0 = a, b0 = b;
    a = l * (m * a0 + r * b0);
    b = l * (vv * a0 + w * b0);
  };
  pair(v->sy, v->sz);
  pair(v->s_omega_y, v->s_omega_z);
  pair(v->v23, v->v24);
  // Copies again, as each new moment mixes all three old ones. They turn as squares and products
  // of the coordinates: with y' = m y + r z, izz takes m m izz + 2 m r iyz + r r iyy.
  const double iyy = v->iyy, izz = v->izz, iyz = v->iyz;
  v->izz = l * (m * m * izz + 2 * m * r * iyz + r * r * iyy);
  v->iyy = l * (vv * vv * izz + 2 * vv * w * iyz + w * w * iyy);
  v->iyz = l * (m * vv * izz + r * w * iyy + (m * w + r * vv) * iyz);
  const double E = v->ry, H = v->rz;
  // Points turn about the reference origin, which itself stays where it is.
  auto point = [&](double& y, double& z) {
    const double y0 = y - E, z0 = z - H;
    y = E + m * y0 + r * z0;
    z = H + vv * y0 + w * z0;
  };
  point(v->cy, v->cz);
  point(v->my, v->mz);
}

// ---------------------------------------------------------------- deformed position

void Grb_Deformed_Transforms(const Grb_Iteration_State* st, double* td, double* td_inv,
                             double length, int parts) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  // A missing vector or a component the engine does not carry reads as zero, so plane engines need
  // no branch of their own.
  auto value = [&](const double* v, int c) {
    const int p = l->component_index[c];
    return (v && p >= 0 && p < n) ? v[p] : 0.0;
  };
  const double* ps = st->v[kGrbPredefStart];
  const double* pe = st->v[kGrbPredefEnd];
  double so[4] = {0.0, value(ps, 1), value(ps, 2), 0.0};
  double eo[4] = {0.0, value(pe, 1), value(pe, 2), 0.0};
  // One twist serves the whole element: 0.02 at the start and 0.04 at the end turn it by 0.03.
  const double twist = 0.5 * (value(ps, 3) + value(pe, 3));

  bool started = false;
  auto first = [&started](uint32_t f) {
    if (!started) f |= kOffsetIdentity;
    started = true;
    return f;
  };
  // Either output may be null. Both lists of steps must stay mirror images, so that td_inv undoes
  // td for the same parts.
  if (td) {
    started = false;
    OffsetTransform s = Spec(0, length);
    std::memcpy(s.start_offsets, so, sizeof so);
    std::memcpy(s.end_offsets, eo, sizeof eo);
    if (parts & 1) {
      s.flags = first(kOffsetRigid);
      Build_Element_Transform(&s, td, nullptr);
    }
    if (parts & 2) {
      s.flags = first(kOffsetIncline);
      Build_Element_Transform(&s, td, nullptr);
    }
    if ((parts & 4) && twist != 0.0) {
      OffsetTransform r = Spec(first(kOffsetRotateAxis), length);
      r.start_angle = r.end_angle = twist;
      Build_Element_Transform(&r, td, nullptr);
    }
    if (!started) Set_Identity(td, 2 * n);
  }
  if (td_inv) {
    started = false;
    // The twist was the last step of td and is therefore undone first.
    if ((parts & 4) && twist != 0.0) {
      OffsetTransform r = Spec(first(kOffsetRotateAxis), length);
      r.start_angle = r.end_angle = -twist;
      Build_Element_Transform(&r, td_inv, nullptr);
    }
    if (parts & 3) {
      uint32_t f = 0;
      if (parts & 2) f |= kOffsetIncline;
      if (parts & 1) f |= kOffsetRigid;
      OffsetTransform s = Spec(first(f), length);
      for (int i = 0; i < 4; ++i) {
        s.start_offsets[i] = -so[i];
        s.end_offsets[i] = -eo[i];
      }
      Build_Element_Transform(&s, td_inv, nullptr);
    }
    if (!started) Set_Identity(td_inv, 2 * n);
  }
}

void Grb_Deformed_Node_Transform(const Grb_Iteration_State* st, double* m, int side) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  // Written before the checks, so each early return already leaves a valid matrix.
  Set_Identity(m, n);
  if (!st || !(st->flags & kGrbStatePredef)) return;
  const double* v = st->v[side <= 0 ? kGrbPredefStart : kGrbPredefEnd];
  auto value = [&](int c) {
    const int p = l->component_index[c];
    return (p >= 0 && p < n) ? v[p] : 0.0;
  };
  // Length 0 will do, since a single node is only shifted and never inclined.
  OffsetTransform s = Spec(kOffsetIdentity | kOffsetRigid, 0.0);
  s.start_offsets[1] = value(1);
  s.start_offsets[2] = value(2);
  Build_Node_Transform(&s, m);
}

bool Grb_Refresh_Deformed(Grb_Iteration_State* st, double length) {
  if (!st || !st->td || !st->td_inv || !(st->flags & kGrbStatePredef)) return false;
  // Whoever changes the pre-deformation has to clear this flag, or the old transforms go on being
  // used. A different length alone does not cause a rebuild either.
  if (!(st->flags & kGrbStateDeformedCurrent)) {
    Grb_Deformed_Transforms(st, st->td, st->td_inv, length, 7);
    st->flags |= kGrbStateDeformedCurrent;
  }
  return true;
}

// ---------------------------------------------------------------- slope scaling

namespace {

// Diagonal of the slope scaling: 1, with -L, +L, -L at the rotation about y,
// the rotation about z and the warping value of both ends.
void Slope_Diagonal(double length, double* d) {
  const Grb_Layout* l = Grb_Get_Layout();
  const int n = l->n;
  Fill_Doubles(d, 2 * n, 1.0);
  // Writes the entry for both ends, p and n + p, and skips components without a row in this
  // engine.
  auto set = [&](int c, double x) {
    const int p = l->component_index[c];
    if (p < 0 || p >= n) return;
    d[p] = x;
    d[n + p] = x;
  };
  // With a length of 4 the entries become -4 about y, +4 about z and -4 for warping; all others
  // stay 1.
  if (l->flags & kGrbPlane1) set(4, -length);
  if (l->flags & kGrbPlane2) set(5, length);
  if (l->flags & kGrbWarping) set(6, -length);
}

}  // namespace

void Grb_Slope_Diagonal(double length, double* d) { Slope_Diagonal(length, d); }

void Grb_Slope_Scale_Apply_Vector(double length, double* v) {
  // Sized for the largest engine, so no allocation is needed; only the first 2n entries are used.
  double d[kGrbMax2N];
  Slope_Diagonal(length, d);
  Mul_Doubles(d, v, 2 * Grb_Dimension());
}

void Grb_Slope_Scale_Apply_Matrix(double length, double* m) {
  double d[kGrbMax2N];
  Slope_Diagonal(length, d);
  Scale_Matrix_Sym(d, m, 2 * Grb_Dimension());
}

void Grb_Slope_Scale_Vector(const Grb_Element* e, Grb_Point_Callback callback, void* context,
                            const double* nodal, double* v) {
  // Integration and scaling must use the same length, here the one after inclination rather than
  // xe - xa.
  Grb_Integrate_Vector(Grb_Get_Integration(), callback, context, e->element_length, nodal, v);
  Grb_Slope_Scale_Apply_Vector(e->element_length, v);
}

void Grb_Slope_Scale_Matrix(const Grb_Element* e, Grb_Point_Callback callback, void* context,
                            const double* nodal, double* m) {
  Grb_Integrate_Matrix(Grb_Get_Integration(), callback, context, e->element_length, nodal, m);
  Grb_Slope_Scale_Apply_Matrix(e->element_length, m);
}

namespace grbelem_internal {
// Stays in force until it is switched back or the registered state reset runs.
void Set_Cache_Growth_Fails(bool fails) { g_elem.cache_growth_fails = fails; }
}  // namespace grbelem_internal
