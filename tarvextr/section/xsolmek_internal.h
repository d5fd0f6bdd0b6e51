// Helpers shared by the files of the general cross-section model; no other
// folder includes this.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "itools/ombu.h"
#include "tarvextr/section/xsolmek.h"

namespace solmek_internal {

inline void* Calloc(const char* file, int line, size_t count, size_t size) {
  return Mem_Calloc(file, line, "null", count, size);
}
inline void Free(const char* file, int line, void* block) { Mem_Free(file, line, "null", block); }

#define SOLMEK_CALLOC(count, size) solmek_internal::Calloc(__FILE__, __LINE__, (count), (size))
#define SOLMEK_FREE(block) solmek_internal::Free(__FILE__, __LINE__, (block))

// Turns the section by an additional angle and brings its coordinates up to date.
inline void Turn_Querschnitt(Querschnitt* q, double winkel) {
  Set_Querschnitt_Bezugssystem(q, q->bezug.y0, q->bezug.z0, q->bezug.alpha + winkel, 0);
  Update_Querschnitt(q, nullptr);
}

// Brings the section's cached data up to date except its nodes' y', z'.
int Update_Querschnitt_Daten(Querschnitt* q);

// Where the nodes lie in the section's current reference system: their
// stored y', z' when they were transformed into it, else computed here from
// the input coordinates exactly as Transform_Querschnittsknoten computes
// them. An integration in a turned system then needs no pass over all nodes
// and none back afterwards.
struct Knoten_Lage {
  bool gerechnet = false;
  double y0 = 0.0, z0 = 0.0, c = 1.0, s = 0.0;
  double winkel = 0.0;  // whose cosine and sine c and s are

  explicit Knoten_Lage(const Querschnitt* q = nullptr) {
    if (!q || ((q->flags & kQsKoordinaten) &&
               std::memcmp(&q->bezug, &q->bezug_transformiert, sizeof(Bezugssystem)) == 0)) {
      return;
    }
    gerechnet = true;
    winkel = q->bezug.alpha;
    c = std::cos(winkel);
    s = std::sin(winkel);
    y0 = q->bezug.y0;
    z0 = q->bezug.z0;
  }
  void Punkt(const Querschnittsknoten* k, double* y, double* z) const {
    if (!gerechnet) {
      *y = k->yt;
      *z = k->zt;
      return;
    }
    const double dy = k->y - y0, dz = k->z - z0;
    *y = dy * c + dz * s;
    *z = dz * c - dy * s;
  }
};

// Stress of a law segment at strain e and, when asked for, its tangent:
// the body of Linienabschnitt_Spannung, inline for the integration kernels,
// which ask for the tangent only when they build the tangent block. A kernel
// that evaluates one segment at several points names its shape as kForm, so
// that the shape is chosen once instead of at every point (-2: the
// segment's own).
template <int kForm = -2>
inline double Spannung(const Linienabschnitt* s, double e, double* tangente) {
  double g = 0.0, dg = 0.0;
  const double t = (e - s->d0) * s->d6;
  const double n = s->d7;
  switch (kForm == -2 ? s->form : kForm) {
    case -1:
      if (tangente) *tangente = 0.0;
      return 0.0;
    case 0:
      break;
    case 1:
      g = t, dg = 1.0;
      break;
    case 2:
      g = (2.0 - t) * t;
      if (tangente) dg = 2.0 * (1.0 - t);
      break;
    case 4:
      if (t < 1.0) {
        const double d = 1.0 + (n - 2.0) * t;
        g = (n - t) * t / d;
        if (tangente) dg = (n - (t * (n - 2.0) + 2.0) * t) / (d * d);
      } else {
        g = 1.0;
      }
      break;
    case 5:
      if (t < 1.0) {
        const double t3 = t * t * t, d = t3 + 2.0;
        g = 3.0 * t / d;
        if (tangente) dg = 6.0 * (1.0 - t3) / (d * d);
      } else {
        g = 1.0;
      }
      break;
    case 6:
      if (t < 1.0) {
        const double r = std::sqrt(1.0 - t * t);
        g = 1.0 - r;
        if (tangente) dg = t / r;
      } else {
        g = 1.0;
      }
      break;
    default:  // 3 and anything else: power law
      if (t < 1.0) {
        g = 1.0 - std::pow(1.0 - t, n);
        if (tangente) dg = n * std::pow(1.0 - t, n - 1.0);
      } else {
        g = 1.0;
      }
      break;
  }
  if (tangente) *tangente = s->d5 * s->d6 * dg;
  return s->d4 + s->d5 * g;
}

// The segments Calc_Linie_Spannung evaluates a law with (a copy of it, its
// segments built without evaluation settings), made once for many strains;
// false, the stress 0 at every strain, without a law or when it fails.
inline bool Linie_Fuer_Spannungen(const Spannungsdehnungslinie* l, Spannungsdehnungslinie* kopie) {
  if (!l) return false;
  *kopie = *l;
  return Calc_Spannungsdehnungslinie_Safe(kopie, nullptr) != 0;
}

// The stress at a strain of a law made by Linie_Fuer_Spannungen.
inline double Spannung_Der_Linie(const Spannungsdehnungslinie& kopie, double dehnung) {
  for (int k = 0; k < kopie.anzahl; ++k) {
    if (dehnung <= kopie.abschnitte[k].d1) return Spannung(&kopie.abschnitte[k], dehnung, nullptr);
  }
  return 0.0;
}

// Law kind: 1 one-sided, 2 two-sided, other values as stored.
inline int Linien_Typ(const Spannungsdehnungslinie* l) { return static_cast<int>(l->typ & 0x7fff); }

}  // namespace solmek_internal
