// Areas of the top and bottom reinforcement layers.
#include <cmath>

#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"

namespace {

// The working copy upside down.
void Spiegeln(const Schichtenquerschnitt& q, Schichtenquerschnitt* s) {
  // Each depth z becomes h − z and the layers run in reverse order, so they still go from top to
  // bottom. With h = 50, a layer from 0 to 20 becomes one from 30 to 50.
  const double h = q.hoehe;
  *s = q;
  s->z_schwerpunkt = h - q.z_schwerpunkt;
  const int n = q.anzahl_schichten;
  for (int k = 0; k < n; ++k) {
    const int i = n - 1 - k;
    s->z_oben[k] = h - q.z_unten[i];
    s->z_unten[k] = h - q.z_oben[i];
    s->breite_oben[k] = q.breite_unten[i];
    s->breite_unten[k] = q.breite_oben[i];
    const double d = s->z_unten[k] - s->z_oben[k];
    if (d != 0.0) {
      s->breite_steigung[k] = (s->breite_unten[k] - s->breite_oben[k]) / d;
      // Width extrapolated to z = 0; at depth z the layer is breite_achse + z · breite_steigung
      // wide.
      s->breite_achse[k] = s->breite_oben[k] - s->z_oben[k] * s->breite_steigung[k];
    } else {
      s->breite_steigung[k] = 0.0;
      // A layer without height has no slope; 1e100 marks one whose two widths differ, since no
      // single value fits both.
      s->breite_achse[k] = s->breite_oben[k] == s->breite_unten[k] ? s->breite_oben[k] : 1e100;
    }
  }
  s->stahl_oben = q.stahl_unten;
  s->stahl_unten = q.stahl_oben;
  s->z_bewehrung_oben = h - q.z_bewehrung_unten;
  s->z_bewehrung_unten = h - q.z_bewehrung_oben;
  for (int i = 0; i < q.anzahl_lagen && i < kMaxLagen; ++i) s->z_lage[i] = h - q.z_lage[i];
  s->bemessung_flags = 0;
}

// Packs one steel line as a group with a single layer at depth z. The compression zone route
// counts strains in per mille, so the moduli are divided by 1000: 200000 · 0.002 = 200 · 2 = 400.
void Gruppe_Aus(const Stahllinie& s, double z, Lagengruppe* g) {
  *g = Lagengruppe{};
  g->anzahl = 1;
  g->fy = s.fy;
  g->es = s.es * 0.001;
  g->k = s.k;
  g->fy_d = s.fy_d;
  g->es_d = s.es_d * 0.001;
  g->k_d = s.k_d;
  g->kennung = 1000000000;
  g->beiwert = 0.1;
  g->z_lage[0] = z;
  g->as_max[0] = 7853980.0;
}

// Translates the section into the records that Calc_Dehnungsebene_Druckzone takes, with strain
// limits in per mille. For M ≥ 0 the bottom layer supplies the tension limits, otherwise the top
// layer.
void Druckzone_Aufbauen(Bemessungszustand* zs, double M) {
  const Schichtenquerschnitt& q = zs->q;
  Druckzonenquerschnitt& d = zs->dz_querschnitt;
  d = Druckzonenquerschnitt{};
  d.anzahl_schichten = q.anzahl_schichten;
  d.hoehe = q.hoehe;
  d.fc = q.beton.fc, d.fct = q.beton.fct;
  d.z_schwerpunkt = q.z_schwerpunkt;
  for (int i = 0; i < q.anzahl_schichten && i < kMaxSchichten; ++i) {
    d.z_oben[i] = q.z_oben[i], d.z_unten[i] = q.z_unten[i];
    d.breite_oben[i] = q.breite_oben[i], d.breite_unten[i] = q.breite_unten[i];
    d.breite_steigung[i] = q.breite_steigung[i], d.breite_achse[i] = q.breite_achse[i];
  }
  Gruppe_Aus(q.stahl_oben, q.z_bewehrung_oben, &zs->dz_oben);
  Gruppe_Aus(q.stahl_unten, q.z_bewehrung_unten, &zs->dz_unten);
  Grenzdehnungen& g = zs->dz_grenzen;
  g.eps_ctu = q.beton.eps_ctu * 1000.0, g.eps_ct1 = q.beton.eps_ct1 * 1000.0;
  g.eps_cu = q.beton.eps_cu * 1000.0, g.eps_c2 = q.beton.eps_c2 * 1000.0;
  const Stahllinie& zug = M >= 0.0 ? q.stahl_unten : q.stahl_oben;
  const Stahllinie& druck = M >= 0.0 ? q.stahl_oben : q.stahl_unten;
  g.eps_su = zug.eps_su * 1000.0;
  g.eps_su_d = druck.eps_su_d * 1000.0;
  g.eps_grenz = zug.eps_grenz * 1000.0;
  g.n = q.beton.n;
  zs->q.bemessung_flags |= kFlagDruckzone;
}

}  // namespace

// Solves equilibrium for the two layer areas at a given strain plane. The forces of the fixed
// layers and the concrete are taken off first; moments about one layer then give the other's area.
// z1 and z2 must differ, as their distance divides. Returns as_1 / as_2, or 1e10 when as_2 is
// zero.
double Calc_Lagenflaechen_Aus_Dehnung(const Schichtenquerschnitt* q, double M_soll, double N_soll,
                                      double eps_1, double eps_2, double* N_c, double* M_c,
                                      double* as_1, double* as_2) {
  const double z1 = q->z_bewehrung_oben, z2 = q->z_bewehrung_unten, zs = q->z_schwerpunkt;
  double F = 0.0, S = 0.0;
  for (int i = 0; i < q->anzahl_lagen && i < kMaxLagen; ++i) {
    const double e = Dehnung_Auf_Linie(z1, eps_1, z2, eps_2, q->z_lage[i]);
    const double Fi = Get_Stahlspannung(&q->stahl_lage, &q->beton, e) * q->as_lage[i];
    F += Fi;
    S += Fi * (q->z_lage[i] - zs);
  }
  const double M_r = M_soll - S, N_r = N_soll - F;
  double s1 = Get_Stahlspannung(&q->stahl_oben, &q->beton, eps_1);
  double s2 = Get_Stahlspannung(&q->stahl_unten, &q->beton, eps_2);
  // The stresses are divisors below; a layer on the zero line gets a tiny one instead of dividing
  // by zero.
  if (s1 == 0.0) s1 = 1e-10;
  if (s2 == 0.0) s2 = 1e-10;
  double erstes = 0.0, a = 0.0;
  *N_c = 0.0;
  if (z2 > 0.0) {
    Integrate_Betonkraefte(&q->beton, q->anzahl_schichten, q->z_oben, q->z_unten,
                           q->breite_steigung, q->breite_achse, eps_1, eps_2, z1, z2, N_c, &erstes);
    // Depth of the concrete resultant from z = 0. Its value is irrelevant when N_c is zero, as it
    // enters only multiplied by N_c.
    a = *N_c != 0.0 ? erstes / *N_c : 0.0;
  }
  // Lever arms from the centroid: d_o reaches to the bottom layer, d_u to the top layer.
  const double d_o = z2 - zs, d_u = zs - z1;
  *as_1 = (d_o * N_r - M_r - *N_c * (d_o + zs - a)) / ((d_u + d_o) * s1);
  *as_2 = (d_u * N_r + M_r - *N_c * (d_u + a - zs)) / ((d_u + d_o) * s2);
  *M_c = erstes - zs * *N_c;
  return *as_2 != 0.0 ? *as_1 / *as_2 : 1e10;
}

// Tension acting between the layers is solved directly. For other loads there are two routes,
// Calc_Bewehrung_Druckstufen (A) and the compression zone design (B); the second one runs only
// when the first gives no result.
int Calc_Bewehrung_Zweilagig(Bemessungsergebnis* ergebnis, double N, double M, double gamma) {
  Bemessungszustand* zs = Get_Bemessungszustand();
  Schichtenquerschnitt& q = zs->q;
  const double z1 = q.z_bewehrung_oben, z2 = q.z_bewehrung_unten, z_s = q.z_schwerpunkt;
  const double h = q.hoehe;
  // Depth of the line of action of N from the top edge. A pure moment counts as a force infinitely
  // far below (M ≥ 0) or above the section.
  const double e = N != 0.0 ? z_s + M / N : (M >= 0.0 ? 1e100 : -1e100);
  const double g_d = std::fabs(gamma) >= 1e-5 ? gamma : 1.75;

  if (N > 0.0 && z1 <= e && e <= z2) {
    // Lever rule: both layers at their limit strains.
    ergebnis->gamma = g_d;
    const double e1 = q.stahl_oben.eps_su, e2 = q.stahl_unten.eps_su;
    ergebnis->eps_oben = ergebnis->eps_lage_oben = e1;
    ergebnis->eps_unten = ergebnis->eps_lage_unten = e2;
    const double s1 = Get_Stahlspannung(&q.stahl_oben, &q.beton, e1);
    const double s2 = Get_Stahlspannung(&q.stahl_unten, &q.beton, e2);
    double n_s = g_d * N, f = 0.0, fz = 0.0;
    for (int i = 0; i < q.anzahl_lagen && i < kMaxLagen; ++i) {
      const double Fi =
          Get_Stahlspannung(&q.stahl_lage, &q.beton, q.stahl_lage.eps_su) * q.as_lage[i];
      f += Fi;
      fz += Fi * (q.z_lage[i] - z_s);
    }
    n_s -= f;
    const double e_s = n_s == 0.0 ? 99999999.0 : (g_d * M - fz) / n_s + z_s;
    // Each layer's share follows from the distance to the other one: with z1 = 5, z2 = 45 and e_s
    // = 15 the top layer carries 30/40 of n_s and the bottom layer 10/40.
    ergebnis->as_oben = (z2 - e_s) * (n_s / s1) / (z2 - z1);
    ergebnis->as_unten = (n_s / s2) * (e_s - z1) / (z2 - z1);
    ergebnis->as_gesamt = ergebnis->as_oben + ergebnis->as_unten;
    return 0;
  }

  // Compression acting between the layers starts with route A, other loads with route B; the flip
  // after the first pass brings the other route.
  bool route_a = N < 0.0 && z1 <= e && e <= z2;
  int code_a = 0;
  for (int pass = 1; pass <= 2; ++pass, route_a = !route_a) {
    if (route_a) {
      int r;
      if (M >= 0.0) {
        r = Calc_Bewehrung_Druckstufen(&q, N, M, gamma, ergebnis);
      } else {
        // Route A gets only moments ≥ 0, so a negative one is solved on the mirrored section with
        // −M and the results change sides on the way back.
        if (!(q.bemessung_flags & kFlagGespiegelt)) {
          Spiegeln(q, &zs->gespiegelt);
          q.bemessung_flags |= kFlagGespiegelt;
        }
        Bemessungsergebnis s{};
        r = Calc_Bewehrung_Druckstufen(&zs->gespiegelt, N, -M, gamma, &s);
        if (r <= 0) {
          ergebnis->gamma = s.gamma;
          ergebnis->eps_oben = s.eps_unten, ergebnis->eps_unten = s.eps_oben;
          ergebnis->eps_lage_oben = s.eps_lage_unten, ergebnis->eps_lage_unten = s.eps_lage_oben;
          ergebnis->as_oben = s.as_unten, ergebnis->as_unten = s.as_oben;
          ergebnis->as_gesamt = s.as_gesamt;
        }
      }
      if (r <= 0) return r;
      code_a = r;
      if (pass == 2) return r;
      continue;
    }

    // Route B, the general design by the compression zone.
    if (!(q.bemessung_flags & kFlagDruckzone)) Druckzone_Aufbauen(zs, M);
    ergebnis->gamma = g_d;
    Druckzonenergebnis dz;
    const int r = Calc_Dehnungsebene_Druckzone(
        &zs->dz_querschnitt, &zs->dz_oben, &zs->dz_unten, &zs->dz_grenzen, &q.beton, &q.stahl_oben,
        &q.stahl_unten, z1 < e ? 1 : 0, N, M, g_d, q.anzahl_lagen, q.as_lage, q.z_lage, &dz);
    if (r == 0) {
      if (pass == 2) return 1;
      continue;
    }
    double A1 = dz.as_oben[0], A2 = dz.as_unten[0];
    if (A1 >= -1e-6 && A1 < 0.0) A1 = 0.0;
    if (A2 >= -1e-6 && A2 < 0.0) A2 = 0.0;
    // The negative area outweighs the other one, so no steel is needed in sum: −3 and 1 end here,
    // −1 and 3 go on.
    if ((A2 < -1e-6 && -A2 > A1) || (A1 < -1e-6 && -A1 > A2)) {
      // No reinforcement needed: the plane of the plain section.
      double f, eo, eu;
      // A positive code means failure; the second try gives each layer at least 1e-6 of area.
      if (Calc_Traglastfaktor_Ohne_Stabliste(&q, N, M, 0, &f, &eo, &eu) > 0) {
        const double A[2] = {std::fmax(A1, 1e-6), std::fmax(A2, 1e-6)};
        const double z[2] = {z1, z2};
        if (Calc_Traglastfaktor(&q, A, z, 2, N, M, 0, &f, &eo, &eu) > 0) return 1;
      }
      bemess_internal::Ebene_Setzen(&q, eo, eu, ergebnis);
      ergebnis->as_oben = ergebnis->as_unten = ergebnis->as_gesamt = 0.0;
      return code_a;
    }
    // eps_rand belongs to the top edge for M > 0, otherwise to the bottom edge, and eps_stahl to
    // the layer on the far side. The other strains lie on the line through these two.
    if (M > 0.0) {
      ergebnis->eps_oben = dz.eps_rand * 0.001;
      ergebnis->eps_lage_unten = dz.eps_stahl * 0.001;
      ergebnis->eps_lage_oben = Dehnung_Auf_Linie(0.0, ergebnis->eps_oben, z2, ergebnis->eps_lage_unten, z1);
      ergebnis->eps_unten = Dehnung_Auf_Linie(0.0, ergebnis->eps_oben, z2, ergebnis->eps_lage_unten, h);
    } else {
      ergebnis->eps_unten = dz.eps_rand * 0.001;
      ergebnis->eps_lage_oben = dz.eps_stahl * 0.001;
      ergebnis->eps_lage_unten = Dehnung_Auf_Linie(h, ergebnis->eps_unten, z1, ergebnis->eps_lage_oben, z2);
      ergebnis->eps_oben = Dehnung_Auf_Linie(h, ergebnis->eps_unten, z1, ergebnis->eps_lage_oben, 0.0);
    }
    ergebnis->as_oben = A1, ergebnis->as_unten = A2, ergebnis->as_gesamt = A1 + A2;
    return 0;
  }
  return 1;
}
