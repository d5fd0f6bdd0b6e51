// Tests only: a member operations table with a constant rectangular section,
// so that member records can be made, filed and split without the member
// model. The design data are the rectangle (width along y, height along z,
// centimetres), its centroid, and counters of the slots that ran.
//
// The data block in the input document is one line "%lf %lf %lf %lf\n"
// (width, height, ys, zs).
#pragma once

#include <cstdio>
#include <cstdlib>

#include "bexacalc/beammember.h"

struct AbschnittData {
  double width = 50.0;
  double height = 30.0;
  double ys = 0.0;
  double zs = 0.0;
  int scale_calls = 0;
  double scale_a = -1.0;
  double scale_b = -1.0;
  int update_calls = 0;
  double interpolated_at = -1.0;
};

namespace test_member_ops {

inline int Create(BeamMember* m) {
  if (!m) return 0;
  m->data = new AbschnittData();
  return 1;
}

inline int Copy(BeamMember* d, const BeamMember* s) {
  if (!d || !s) return 0;
  if (d->data && s->data) *d->data = *s->data;
  return 1;
}

inline void Free(BeamMember* m) {
  if (!m) return;
  delete m->data;
  m->data = nullptr;
}

inline int Read(FILE* f, BeamMember* m) {
  AbschnittData d;
  if (std::fscanf(f, " %lf%lf%lf%lf", &d.width, &d.height, &d.ys, &d.zs) != 4) return 0;
  delete m->data;
  m->data = new AbschnittData(d);
  return 1;
}

inline int Write(FILE* f, const BeamMember* m) {
  if (!m->data) return 0;
  return std::fprintf(f, "%lf %lf %lf %lf\n", m->data->width, m->data->height, m->data->ys,
                      m->data->zs) > 0;
}

inline int Update(BeamMember* m) {
  if (m && m->data) ++m->data->update_calls;
  return m ? 1 : 0;
}

inline int Scale(BeamMember* m, double a, double b) {
  if (!m || !m->data) return 0;
  ++m->data->scale_calls;
  m->data->scale_a = a;
  m->data->scale_b = b;
  return 1;
}

inline int Interpolate(BeamMember* d, const BeamMember* s, double x) {
  if (!d || !s || !d->data || !s->data) return 0;
  *d->data = *s->data;
  d->data->interpolated_at = x;
  return 1;
}

inline int Stiffness(const BeamMember* m, MemberStiffness* out) {
  if (!out) return 0;
  *out = MemberStiffness{1, 0, 3.0e7, 1.25e7, 1e-5, 1.0};
  return m && m->data ? 1 : 0;
}

// A rectangle about its centroid, then the member model's order of the
// transforms.
inline int Properties(const BeamMember* m, double, const double* offset, MemberProps* out) {
  if (!m || !m->data || !out) return 0;
  const AbschnittData& d = *m->data;
  *out = MemberProps{};
  out->y_min = d.ys - d.width / 2;
  out->y_max = d.ys + d.width / 2;
  out->z_min = d.zs - d.height / 2;
  out->z_max = d.zs + d.height / 2;
  out->ys = out->ym = d.ys;
  out->zs = out->zm = d.zs;
  out->area = d.width * d.height;
  out->iyy = d.width * d.height * d.height * d.height / 12 + out->area * d.zs * d.zs;
  out->izz = d.height * d.width * d.width * d.width / 12 + out->area * d.ys * d.ys;
  out->iyz = out->area * d.ys * d.zs;
  Calc_Querschnitt_Hauptachsen(out);
  out->y0 = out->ys;
  out->z0 = out->zs;
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
  return 1;
}

inline constexpr MemberOps kTable = {
    1,       Create,  Copy,      Free,    Read,    Write,   Update, Scale,
    Interpolate, Stiffness, Properties, nullptr, nullptr, nullptr, nullptr};

}  // namespace test_member_ops
