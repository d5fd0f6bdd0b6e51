// The standard shape of the uniaxial engine as a general cross-section: one
// concrete area (or circle, with a hole for a ring) and point groups for the
// reinforcement, optionally reduced on its faces by the zones lost to fire.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "stbnch/calc_15.h"
#include "tarvextr/section/xsolmek_bau.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"

namespace {

// Turns the cross-section data of a calculation, given in cm, into a section model in metres.
// Calc15_Build_Querschnitt checks the input, then adds the concrete first, through Umriss for
// straight-edged shapes or as circle groups, and after it the steel through Staebe. All groups
// draw their numbers from the one counter gruppen, so the order of calls fixes the numbering. The
// share of each steel group goes into the shared Calc15 module, outside the returned section.
struct Calc15Qs_Bau : Qs_Bau {
  // A closed outline of straight edges through the points, as area group.
  bool Umriss(Spannungsdehnungslinie* beton, int n, const double* y, const double* z) {
    Querschnittsgruppe* g = Gruppe(New_Flaechengruppe(++gruppen, beton));
    if (!g) return false;
    // Room for eight corners, just enough for the T outline, so n must not exceed 8.
    Querschnittsknoten* kn[8];
    for (int i = 0; i < n; ++i)
      if (!(kn[i] = Knoten(y[i], z[i]))) return false;
    for (int i = 0; i < n; ++i) {
      // The modulo leads the last edge back to the first point; neighbouring edges share their
      // node.
      Querschnittskante* e = Kante(kn[i], kn[(i + 1) % n]);
      if (!e) return false;
      if (!Add_Kante_to_Flaechengruppe(g, e)) {
        Fehler();
        return false;
      }
    }
    return true;
  }
  // A point group with its own steel law and one bar of 1 cm² per point.
  bool Staebe(const Stbmat& m, int eintrag, int fkt_stahl, int n, const double* y,
              const double* z) {
    if (!q) return false;
    const Stbmat_Bewehrung& s = m.bewehrung[eintrag];
    Spannungsdehnungslinie* l = Linie(New_Betonstahl_Spannungsdehnungslinie(
        m.neue_norm, s.art, s.fyd, s.ftd, s.eps_su, 0.0, s.es, fkt_stahl));
    if (!l) return false;
    Querschnittsgruppe* g = Gruppe(New_Punktgruppe(++gruppen, l));
    if (!g) return false;
    for (int i = 0; i < n; ++i) {
      Querschnittsknoten* k = Knoten(y[i], z[i]);
      if (!k) return false;
      if (!Add_Punkt_to_Punktgruppe(g, k, 1e-4)) {
        Fehler();
        return false;
      }
    }
    return true;
  }
};

}  // namespace

// Returns null for a shape other than rectangle, T or circle, or unless there is exactly one
// concrete and at least one steel entry. The caller releases the result with Delete_Querschnitt.
Querschnitt* Calc15_Build_Querschnitt(const Calc15_Daten* d, const Stbmat* m, int fkt_beton,
                                      double red_oben, double red_unten, double red_seite,
                                      int fkt_stahl, int* anz_gruppen, int zeichnen) {
  (void)zeichnen;  // no section-graphic writer in this program
  if (!d || !m || m->n_beton != 1 || m->n_bewehrung < 1) return nullptr;
  if (d->typ != kC15Rechteck && d->typ != kC15T && d->typ != kC15Kreis) return nullptr;
  Calc15_Modul* mod = Get_Calc15_Modul();
  const double t_o = red_oben * 0.01, t_u = red_unten * 0.01, t_s = red_seite * 0.01;
  const double h = d->h * 0.01, b = d->b * 0.01, hf_o = d->hf_o * 0.01, b_o = d->b_o * 0.01;
  const double d_u = d->d_u * 0.01, d_o = d->d_o * 0.01, d_s = d->d_seite * 0.01;

  Calc15Qs_Bau bau;
  bau.q = New_Querschnitt(1, 0);
  if (!bau.q) return nullptr;
  const Stbmat_Beton& c = m->beton[0];
  Spannungsdehnungslinie* beton =
      bau.Linie(New_Beton_Spannungsdehnungslinie(m->neue_norm, c.guete, c.fcd, c.eps_c2, c.eps_cu2,
                                                 0.0, c.n_exponent, c.wert_j, c.wert_k, fkt_beton));
  if (!beton) return nullptr;
  // The second layer takes the second steel entry, or shares the first if there is only one.
  const int e2 = m->n_bewehrung > 1 ? 1 : 0;
  int n_gruppen = 2;

  if (d->typ != kC15Kreis) {
    double y1, z1, y2, z2;
    if (d->typ == kC15Rechteck) {
      const double y[4] = {b / 2 - t_s, t_s - b / 2, t_s - b / 2, b / 2 - t_s};
      const double z[4] = {h / 2 - t_u, h / 2 - t_u, t_o - h / 2, t_o - h / 2};
      if (!bau.Umriss(beton, 4, y, z)) return nullptr;
      // Bar positions come from the unreduced faces, so a fire reduction moves the outline but not
      // the steel.
      z1 = h / 2 - d_u, z2 = d_o - h / 2;
      y1 = b / 2 - d_s, y2 = d_s - b / 2;
    } else {
      const double y[8] = {b_o / 2,     b_o / 2,     b / 2 - t_s, b / 2 - t_s,
                           t_s - b / 2, t_s - b / 2, -b_o / 2,    -b_o / 2};
      // Here z runs down from the top edge, whereas the rectangle has its origin at mid-height.
      // t_o trims the upper part on both faces: hf_o 15 and red_oben 2 leave it from 0.02 to 0.13.
      const double z[8] = {t_o,     hf_o - t_o, hf_o - t_o, h - t_u,
                           h - t_u, hf_o - t_o, hf_o - t_o, t_o};
      if (!bau.Umriss(beton, 8, y, z)) return nullptr;
      // The narrower part sets the bar position in both layers: b 30, b_o 20 and d_seite 4 give y
      // = ±0.06.
      const double cc = std::min(b / 2, b_o / 2);
      z1 = h - d_u, z2 = d_o;
      y1 = cc - d_s, y2 = d_s - cc;
    }
    // With a top or bottom face lost, each layer gets its mirrored bar too.
    const int n = red_oben > 0.001 || red_unten > 0.001 ? 2 : 1;
    const double ya[2] = {y1, -y1}, za[2] = {z1, z1};
    const double yb[2] = {y2, -y2}, zb[2] = {z2, z2};
    if (!bau.Staebe(*m, 0, fkt_stahl, n, ya, za) || !bau.Staebe(*m, e2, fkt_stahl, n, yb, zb))
      return nullptr;
    mod->stab_anteil[0] = mod->stab_anteil[1] = 1.0;
  } else {
    // For a circle h is the outer radius and hf_o the inner one; only red_unten reduces it, and
    // only outside.
    const double r = h, ri = hf_o;
    Querschnittsknoten* mitte = bau.Knoten(0.0, 0.0);
    if (!mitte || !bau.Gruppe(New_Kreisgruppe(++bau.gruppen, beton, mitte, r - t_u)))
      return nullptr;
    // A negative radius marks the hole.
    if (ri > 0.0 && !bau.Gruppe(New_Kreisgruppe(++bau.gruppen, beton, mitte, -ri)))
      return nullptr;
    const int n_bew = m->n_bewehrung;
    // The limit is in metres, so a hole of up to 0.1 cm radius is still cut but gets no inner
    // bars.
    n_gruppen = ri > 0.001 ? 64 : 32;
    for (int k = 0; k < n_gruppen; ++k) {
      const bool aussen = k < 32;
      const double rho = aussen ? r - d_u : ri + d_o;
      const double phi = (k % 32) * 2.0 * std::numbers::pi / 32.0;
      // With 64 or more entries each bar has its own; with 32 to 63 the inner bars all use entry
      // 31; below 32 the outer ring uses entry 0 and the inner ring e2.
      int eintrag;
      if (aussen) eintrag = n_bew >= 32 ? k : 0;
      else eintrag = n_bew >= 64 ? k : n_bew < 32 ? e2 : 31;
      const double y = rho * std::cos(phi), z = rho * std::sin(phi);
      if (!bau.Staebe(*m, eintrag, fkt_stahl, 1, &y, &z)) return nullptr;
      mod->stab_anteil[k] = 1.0 / 32.0;
    }
  }
  // Counts steel groups only: a full circle reports 32 though the section holds 33 groups.
  if (anz_gruppen) *anz_gruppen = n_gruppen;
  return bau.q;
}
