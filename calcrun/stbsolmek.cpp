#include "calcrun/stbsolmek.h"

#include <algorithm>
#include <cmath>

#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_bau.h"
#include "vank/Stbnw/stbnw2a.h"

namespace {

// The section builder with copies of laws and closed polygons.
struct Stbsolmek_Bau : Qs_Bau {
  int linien = 0;

  // A copy of the law under its new name (never predefined).
  Spannungsdehnungslinie* Linie(const Spannungsdehnungslinie* vorlage, const char* name) {
    if (!q) return nullptr;
    Spannungsdehnungslinie* l =
        New_Spannungsdehnungslinie(++linien, vorlage->typ & ~kLinieVordefiniert, name, vorlage->werte);
    if (!l || !Add_Spannungsdehnungslinie(q, l)) {
      if (l) Delete_Spannungsdehnungslinie(l);
      Fehler();
      return nullptr;
    }
    return l;
  }
  // A closed polygon of area group g, its points from first to last or back.
  void Polygon(Querschnittsgruppe* g, const double* y, const double* z, int n, bool rueckwaerts) {
    Querschnittsknoten* erster = nullptr;
    Querschnittsknoten* vorher = nullptr;
    for (int i = 0; i < n && q; ++i) {
      const int j = rueckwaerts ? n - 1 - i : i;
      Querschnittsknoten* k = Knoten(y[j], z[j]);
      if (!erster) erster = k;
      if (vorher && !Add_Kante_to_Flaechengruppe(g, Kante(vorher, k))) Fehler();
      vorher = k;
    }
    if (q && n > 1 && !Add_Kante_to_Flaechengruppe(g, Kante(vorher, erster))) Fehler();
  }
};

// Signed area and first moments of a polygon (shoelace).
void Stbsolmek_Flaeche(const double* y, const double* z, int n, double* a, double* sy, double* sz) {
  *a = *sy = *sz = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double c = y[i] * z[j] - y[j] * z[i];
    *a += c / 2.0;
    *sy += (y[i] + y[j]) * c / 6.0;
    *sz += (z[i] + z[j]) * c / 6.0;
  }
}

}  // namespace

Querschnitt* Build_Solmek_Querschnitt(const VerificationOutline* o, const VerificationReinforcement* r,
                                      const Spannungsdehnungslinie* beton, const Spannungsdehnungslinie* stahl,
                                      int mode) {
  if (!o || !r || o->count < 3) return nullptr;
  if (!beton) beton = Find_Spannungsdehnungslinie("B25");
  if (!stahl) stahl = Find_Spannungsdehnungslinie("BSt 500 S");
  if (!beton || !stahl) return nullptr;
  Stbsolmek_Bau b;
  b.q = New_Querschnitt(1, 0);
  if (!b.q) return nullptr;
  // Net centroid: the outer polygon less its openings when they have an area.
  const int n = std::min(o->count, kNwMostOutlinePoints);
  double a, sy, sz;
  Stbsolmek_Flaeche(o->y, o->z, n, &a, &sy, &sz);
  const double sign = a < 0.0 ? -1.0 : 1.0;
  double A = std::fabs(a), Sy = sign * sy, Sz = sign * sz;
  const double outer_y = A > 0.0 ? Sy / A : 0.0, outer_z = A > 0.0 ? Sz / A : 0.0;
  double holes = 0.0, hy = 0.0, hz = 0.0;
  const int openings = std::min(o->opening_count, kNwMostOpenings);
  for (int k = 0, at = 0; k < openings; at += o->opening_points[k], ++k) {
    Stbsolmek_Flaeche(o->opening_y + at, o->opening_z + at, o->opening_points[k], &a, &sy, &sz);
    const double s = a < 0.0 ? -1.0 : 1.0;
    holes += std::fabs(a), hy += s * sy, hz += s * sz;
  }
  if (holes > 1e-6 && A - holes > 0.0) {
    b.y0 = (Sy - hy) / (A - holes), b.z0 = (Sz - hz) / (A - holes);
  } else {
    b.y0 = outer_y, b.z0 = outer_z;
  }
  Spannungsdehnungslinie* law = b.Linie(beton, "BETON");
  int flaechen = 0, punkte = 0, linien = 0;
  Querschnittsgruppe* g = law ? b.Gruppe(New_Flaechengruppe(++flaechen, law)) : nullptr;
  if (g) b.Polygon(g, o->y, o->z, n, false);
  for (int k = 0, at = 0; k < openings && b.q; at += o->opening_points[k], ++k) {
    Querschnittsgruppe* h = b.Gruppe(New_Flaechengruppe(++flaechen, law));
    if (h) b.Polygon(h, o->opening_y + at, o->opening_z + at, o->opening_points[k], true);
  }
  for (int i = 0; i < std::min(r->bar_count, kNwMostBarGroups) && b.q; ++i) {
    const NwStabGruppe& s = r->bars[i];
    if (s.area_per < 0.0) continue;
    Spannungsdehnungslinie* l = b.Linie(stahl, "BETONSTAHL");
    Querschnittsgruppe* p = l ? b.Gruppe(New_Punktgruppe(++punkte, l)) : nullptr;
    for (int j = 0; p && b.q && j < std::min(s.count, kNwMostBars); ++j) {
      Querschnittsknoten* k = b.Knoten(s.y[j], s.z[j]);
      if (k && !Add_Punkt_to_Punktgruppe(p, k, mode == 1 ? s.area_per : 0.0001)) b.Fehler();
    }
  }
  for (int i = 0; i < std::min(r->line_count, kNwMostLineGroups) && b.q; ++i) {
    const NwLinienGruppe& s = r->lines[i];
    if (s.area_per < 0.0) continue;
    Spannungsdehnungslinie* l = b.Linie(stahl, "BETONSTAHL");
    Querschnittsgruppe* p = l ? b.Gruppe(New_Liniengruppe(++linien, l)) : nullptr;
    for (int j = 0; p && b.q && j < std::min(s.count, kNwMostLines); ++j) {
      const double dy = s.ye[j] - s.ys[j], dz = s.ze[j] - s.zs[j];
      const double l2 = dy * dy + dz * dz;
      if (l2 <= 1e-10) continue;
      Querschnittsknoten* k1 = b.Knoten(s.ys[j], s.zs[j]);
      Querschnittsknoten* k2 = b.Knoten(s.ye[j], s.ze[j]);
      Querschnittskante* e = b.Kante(k1, k2);
      if (e && !Add_Linie_to_Liniengruppe(p, e, mode == 1 ? s.area_per : 0.0001 / std::sqrt(l2))) b.Fehler();
    }
  }
  return b.q;
}

Querschnitt* Build_Solmek_Querschnitt_Default(const VerificationOutline* outline,
                                              const VerificationReinforcement* bars) {
  return Build_Solmek_Querschnitt(outline, bars, nullptr, nullptr, 0);
}
