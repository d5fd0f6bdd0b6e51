// Two-layer design by minimum total area (switched off in the design; the
// state's minimalsumme_suche chooses it).
#include <cmath>

#include "material/ctools.h"
#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/brent.h"
#include "stbnch/dehnebene.h"
#include "stbnch/traglast.h"

namespace {

// What the minimiser needs to rebuild any plane of the walk from a single number.
struct Summe_Daten {
  double eps_d, eps_z;  // start of the walk
  const Schichtenquerschnitt* q;
  double gamma, N, M;
  int unten;  // bottom in tension
};

// Depths of the compression edge, the tension edge, the tension layer and the pivot of the planes
// in full compression. They depend on which side is in tension, so they are fetched again after a
// swap of sides.
struct Geometrie {
  double z_d, z_z, z_s, z_c;
};

Geometrie Geo(const Schichtenquerschnitt* q, int unten) {
  // For strains of −2 and −3.5 ‰, r = 0.571, so the pivot lies 0.429 h from the compression edge,
  // on whichever side that is.
  const double h = q->hoehe, r = q->beton.eps_c2 / q->beton.eps_cu;
  if (unten) return {0.0, h, q->z_bewehrung_unten, (1.0 - r) * h};
  return {h, 0.0, q->z_bewehrung_oben, r * h};
}

struct Flaechen {
  double A1, A2, gamma, eo, eu, e1, e2, N_c, M_c;
};

// Steel areas of both layers that balance the forces, times the safety factor, on a given plane.
// Compression and tension edge are first mapped to top and bottom. An area may come out negative:
// such a plane is no design, and the callers have to test for it.
Flaechen Auf_Ebene(const Summe_Daten& d, double eps_d, double eps_z) {
  const Schichtenquerschnitt* q = d.q;
  const Geometrie g = Geo(q, d.unten);
  Flaechen f;
  f.eo = d.unten ? eps_d : eps_z;
  f.eu = d.unten ? eps_z : eps_d;
  const double es = Dehnung_Auf_Linie(g.z_d, eps_d, g.z_z, eps_z, g.z_s);
  f.gamma = std::fabs(d.gamma) >= 1e-5 ? d.gamma : Gamma_Variabel(es);
  f.e1 = Dehnung_Auf_Linie(0.0, f.eo, q->hoehe, f.eu, q->z_bewehrung_oben);
  f.e2 = Dehnung_Auf_Linie(0.0, f.eo, q->hoehe, f.eu, q->z_bewehrung_unten);
  Calc_Lagenflaechen_Aus_Dehnung(q, f.gamma * d.M, f.gamma * d.N, f.e1, f.e2, &f.N_c, &f.M_c, &f.A1,
                                 &f.A2);
  return f;
}

// Always steps from the stored start, so t is the whole distance and not an increment; the result
// for a given t does not depend on earlier calls.
void Schritt(const Summe_Daten& d, double t, double* eps_d, double* eps_z) {
  const Geometrie g = Geo(d.q, d.unten);
  *eps_d = d.eps_d, *eps_z = d.eps_z;
  Step_Dehnungsebene(eps_d, eps_z, g.z_d, g.z_s, g.z_z, g.z_c, d.q->stahl_stab.eps_su,
                     d.q->beton.eps_c2, d.q->beton.eps_cu, t);
}

}  // namespace

// Has the signature the minimiser expects, with the data behind a void pointer. Absolute values
// keep a negative area from making the sum look smaller.
double Bewehrungssumme_Fuer_Dehnung(double t, void* daten) {
  const Summe_Daten& d = *static_cast<const Summe_Daten*>(daten);
  double ed, ez;
  Schritt(d, t, &ed, &ez);
  const Flaechen f = Auf_Ebene(d, ed, ez);
  return std::fabs(f.A1) + std::fabs(f.A2);
}

// Walks the strain plane along the limit states in coarse steps, remembers the best step, and
// minimises the total area within it. If no usable plane results, the walk is repeated with steps
// ten times finer. Returns 0 with the result filled in, 1 when the search gives up.
int Calc_Bewehrung_Minimalsumme(Bemessungsergebnis* ergebnis, double N, double M, double gamma) {
  Bemessungszustand* zs = Get_Bemessungszustand();
  const Schichtenquerschnitt* q = &zs->q;
  const double z1 = q->z_bewehrung_oben, z2 = q->z_bewehrung_unten, h = q->hoehe;
  // Depth at which the force acts; pure bending puts it at infinity on the side given by the
  // moment's sign.
  const double e = N != 0.0 ? q->z_schwerpunkt + M / N : (M >= 0.0 ? 1e100 : -1e100);
  // A tensile force between the two layers is left to the direct two-layer design.
  if (N > 0.0 && z1 <= e && e <= z2) return Calc_Bewehrung_Zweilagig(ergebnis, N, M, gamma);

  const Betonlinie& b = q->beton;
  const double eps_su = q->stahl_stab.eps_su;
  Summe_Daten d{0.0, 0.0, q, gamma, N, M, M >= 0.0 ? 1 : 0};
  bool getauscht = false;
  bool beton_getestet = false;
  for (double k = 5.0;; k *= 10.0) {
    const Geometrie g = Geo(q, d.unten);
    // Start: the tension layer at εsu, the compression edge at εctu.
    const double start_d = b.eps_ctu;
    // The tension layer lies inside the edge, so the edge strain is found by extending the line
    // beyond eps_su.
    const double start_z = Dehnung_Auf_Linie(g.z_d, start_d, g.z_s, eps_su, g.z_z);
    // The whole boundary to uniform compression, whatever the sign of N: a
    // scan over εcu − εctu alone ends in domain A, short of the planes of
    // bending with a normal force in tension or none (there every plane
    // needs compression steel).
    const double bereich = (b.eps_c2 + b.eps_cu - b.eps_ctu - start_z) * 1.11;
    const double schritt = bereich / k;
    double ed = start_d, ez = start_z;
    double best = 1e100, best_d = 0.0, best_z = 0.0;
    bool kandidat = false;
    Flaechen vor{};
    bool hat_vor = false;
    long schritte = 0;
    bool ende = false;
    for (double summe = 0.0; std::fabs(summe) <= std::fabs(bereich) && !ende; summe += schritt) {
      const Flaechen f = Auf_Ebene(d, ed, ez);
      // Each area has to be positive on at least one of two neighbouring planes, not both on the
      // same plane; a solution lying between two coarse planes would be missed otherwise.
      if (hat_vor && (f.A1 > 0.0 || vor.A1 > 0.0) && (f.A2 > 0.0 || vor.A2 > 0.0)) {
        const double wert = 0.5 * (std::fabs(f.A1) + std::fabs(f.A2) + std::fabs(vor.A1) + std::fabs(vor.A2));
        if (wert < best) best = wert, best_d = ed, best_z = ez, kandidat = true;
      }
      // Tries once per call whether the concrete carries the load alone. The costly capacity run
      // is made only if the force acts within the depth, both forces are compressive, the concrete
      // forces of this plane are at least as large, and their directions differ by less than 15°.
      if (!beton_getestet && 0.0 < e && e < h) {
        const double Ns = f.gamma * N, Ms = f.gamma * M;
        double w = std::fabs(std::atan2(Ms, Ns) - std::atan2(f.M_c, f.N_c));
        // Differences over 180° are taken the other way round: 350° counts as 10°.
        if (w > M_PI) w = 2.0 * M_PI - w;
        if (Ns < 0.0 && f.N_c < 0.0 && std::fabs(Ns) <= std::fabs(f.N_c) &&
            std::fabs(Ms) <= std::fabs(f.M_c) && w < 15.0 * M_PI / 180.0) {
          beton_getestet = true;
          double lambda, eo, eu;
          if (Calc_Traglastfaktor_Ohne_Stabliste(q, N, M, 0, &lambda, &eo, &eu) == 0) {
            const double e_s = Dehnung_Auf_Linie(0.0, eo, h, eu, g.z_s);
            const double g_r = std::fabs(gamma) >= 1e-5 ? gamma : Gamma_Variabel(e_s);
            if (Round_Value(lambda - g_r, 2) >= 0.0) {
              bemess_internal::Ebene_Setzen(q, eo, eu, ergebnis);
              ergebnis->gamma = lambda;
              ergebnis->as_oben = ergebnis->as_unten = ergebnis->as_gesamt = 0.0;
              return 0;
            }
          }
        }
      }
      vor = f, hat_vor = true;
      const int r = Step_Dehnungsebene(&ed, &ez, g.z_d, g.z_s, g.z_z, g.z_c, eps_su, b.eps_c2,
                                       b.eps_cu, schritt);
      if (r == -2 || r == 1) ende = true;
      // Too many steps: a section of several layers gets one more search with the tension side
      // swapped, and any candidate of this pass is dropped. The second time, or with one layer,
      // the search fails.
      if (++schritte > 1500000) {
        if (!getauscht && q->anzahl_schichten > 1) {
          getauscht = true;
          d.unten = 1 - d.unten;
          k = 0.5;  // the next pass starts again with 5 subdivisions
          kandidat = false;
        } else {
          return 1;
        }
        break;
      }
    }
    if (kandidat) {
      // The candidate is the plane after the best step: minimise from it
      // backwards over one step.
      d.eps_d = best_d, d.eps_z = best_z;
      double t = 0.0;
      // The step is negative, so the interval from -schritt to 0 leads back to the previous plane.
      // The tolerance shrinks along with the step width.
      Brent_Minimum(Bewehrungssumme_Fuer_Dehnung, &d, -schritt, 0.0, 1e-10 / k, 1000, &t, nullptr,
                    nullptr, nullptr, nullptr);
      double ed2, ez2;
      Schritt(d, t, &ed2, &ez2);
      const Flaechen f = Auf_Ebene(d, ed2, ez2);
      // The minimum may still lie where one layer is negative; then nothing is stored and the
      // next, finer pass decides.
      if (f.A1 > -1e-6 && f.A2 > -1e-6) {
        ergebnis->eps_oben = f.eo, ergebnis->eps_unten = f.eu;
        ergebnis->eps_lage_oben = f.e1, ergebnis->eps_lage_unten = f.e2;
        ergebnis->gamma = f.gamma;
        ergebnis->as_oben = f.A1, ergebnis->as_unten = f.A2;
        ergebnis->as_gesamt = f.A1 + f.A2;
        return 0;
      }
    }
    if (k > 1e9) return 1;
  }
}
