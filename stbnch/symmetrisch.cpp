// Symmetric design by strain domains: one area in every design layer, found
// by walking the strain planes of domains 1 to 5 until the remaining force
// and the relative moment error are small.
#include <cmath>

#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"

namespace {

// Finds equal reinforcement for N and M by trial strain planes. Sym holds the load, the section
// limits and the orientation, which maps the compression and tension edges to top and bottom.
// Calc_Symmetrische_Bewehrung treats pure axial force directly, otherwise picks an order of three
// start planes and refines each one through Symmetrisch_Bewerten, first removing the remaining
// force R and then the moment error. If plain concrete may suffice, it asks for the load factor
// without bars before going on. The section and layer positions come from the shared design state,
// which must be set up beforehand.
struct Sym {
  const Schichtenquerschnitt* q;
  int n;
  const Stahllinie* stahl;
  const double* z;
  double N, M, gamma;
  double h, zs, z1, z2, eps_cu, eps_c2, eps_su, eps_y;
  bool unten;  // orientation: bottom in tension

  double z_d() const { return unten ? 0.0 : h; }
  double z_t() const { return unten ? h : 0.0; }
  double z_zug() const { return unten ? z2 : z1; }
  // Depth at which the strain stays eps_c2 while the whole section is compressed. With eps_c2 =
  // -2, eps_cu = -3.5 and h = 50 it lies 21.4 from the compression edge in either orientation.
  double K() const { return unten ? (1.0 - eps_c2 / eps_cu) * h : eps_c2 / eps_cu * h; }
  void Kanten(double ec, double et, double* eo, double* eu) const {
    *eo = unten ? ec : et;
    *eu = unten ? et : ec;
  }
  double Stahldehnung(double ec, double et) const {
    return Dehnung_Auf_Linie(z_d(), ec, z_t(), et, z_zug());
  }
  // ε_t of the plane through (compression edge, ec) and (tension layer, ε_su).
  double Folge(double ec) const { return Dehnung_Auf_Linie(z_d(), ec, z_zug(), eps_su, z_t()); }
  // A gamma of practically zero asks for the safety factor that depends on the strain of the
  // tension layer, so it changes with each plane.
  double Gamma(double eps_s) const { return std::fabs(gamma) >= 1e-5 ? gamma : Gamma_Variabel(eps_s); }
};

// R is the force left unbalanced and q_fehler the relative moment error. The search ends when both
// are small or when beton_stopp is set.
struct Punkt {
  double gamma, R, A, M_s, q_fehler, N_c, M_c, summe_sigma, summe_abs;
  bool beton_stopp;
};

Punkt Symmetrisch_Bewerten(const Sym& s, double ec, double et, double m_strich_faktor, bool schlicht_gescheitert) {
  Punkt p{};
  double eo, eu;
  s.Kanten(ec, et, &eo, &eu);
  p.gamma = s.Gamma(s.Stahldehnung(ec, et));
  const double Ns = p.gamma * s.N, Ms = p.gamma * s.M * m_strich_faktor;
  double ssz;
  p.R = Calc_Stabflaeche_Fuer_Dehnung(s.q, s.stahl, s.z, s.n, Ns, eo, eu, &p.summe_sigma, &ssz,
                                      &p.summe_abs, &p.N_c, &p.M_c, &p.M_s, &p.A);
  // Without a target moment a relative error is undefined, so the value is either 0 or so large
  // that the search continues.
  if (Ms == 0.0) p.q_fehler = std::fabs(p.M_s) < 1e-5 ? 0.0 : 1e100;
  else p.q_fehler = std::fabs((Ms - p.M_s) / Ms);
  const double e = s.N != 0.0 ? s.zs + s.M * m_strich_faktor / s.N : 1e100;
  // Plain concrete is a candidate only for compression with the resultant inside the section, when
  // the concrete's force and moment have the signs of the load and are at least as large.
  if (Ns < 1e-5 && 0.0 < e && e < s.h && !schlicht_gescheitert && (p.N_c < 0.0) == (Ns < 0.0) &&
      std::fabs(Ns) <= std::fabs(p.N_c) && (p.M_c < 0.0) == (Ms < 0.0) &&
      std::fabs(Ms) <= std::fabs(p.M_c)) {
    double w = std::fabs(std::atan2(Ms, Ns) - std::atan2(p.M_c, p.N_c));
    // Angles jump at ±180°, so 170° and -170° differ by 340° at first and by 20° after this step.
    if (w > M_PI) w = 2.0 * M_PI - w;
    p.beton_stopp = w < 15.0 * M_PI / 180.0;
  }
  return p;
}

void Schreiben(const Sym& s, double ec, double et, double gamma, double A, Bemessungsergebnis* e) {
  double eo, eu;
  s.Kanten(ec, et, &eo, &eu);
  bemess_internal::Ebene_Setzen(s.q, eo, eu, e);
  e->z_zugkraft = 0.0;
  e->gamma = gamma;
  e->as_oben = e->as_unten = A;
  e->as_gesamt = s.n * A;
}

}  // namespace

// Returns 0 for a solution and 1 for an invalid layer count or no usable plane. -1 means the areas
// come from the two-layer design, -2 that the remembered fallback was written. Codes of the called
// routines are passed on.
int Calc_Symmetrische_Bewehrung(int n, Bemessungsergebnis* ergebnis, double N, double M,
                                double gamma) {
  Bemessungszustand* zs = Get_Bemessungszustand();
  const Schichtenquerschnitt* q = &zs->q;
  if (n < 1 || n > kMaxBemessungslagen) return 1;
  Stahllinie stahl[kMaxBemessungslagen];
  double z[kMaxBemessungslagen];
  for (int k = 0; k < n; ++k) stahl[k] = q->stahl_stab, z[k] = zs->lage[k].z;
  Sym s{q, n, stahl, z, N, M, gamma, q->hoehe, q->z_schwerpunkt, q->z_bewehrung_oben,
        q->z_bewehrung_unten, q->beton.eps_cu, q->beton.eps_c2, q->stahl_stab.eps_su,
        q->stahl_stab.fy / q->stahl_stab.es, M >= 0.0};
  const bool gegeben = std::fabs(gamma) >= 1e-5;
  double m_faktor = 1.0;  // 0 once a pure axial force left a moment

  // Pure axial force strains the section uniformly, so one evaluation gives the area. The plane is
  // accepted only if the bars produce no moment; otherwise the search below runs with a target
  // moment of zero.
  if (std::fabs(M) < 1e-5) {
    double ec, g, A = 0.0, R, ss, ssz, sa, nc, mc, ms;
    int code;
    if (N > 0.0) {
      ec = s.eps_su, g = gegeben ? gamma : 1.75;
      R = Calc_Stabflaeche_Fuer_Dehnung(q, stahl, z, n, g * N, ec, ec, &ss, &ssz, &sa, &nc, &mc, &ms, &A);
      code = std::fabs(R) >= 1e-5 ? 1 : 0;
    } else if (N < 0.0) {
      ec = s.eps_c2, g = gegeben ? gamma : 2.1;
      R = Calc_Stabflaeche_Fuer_Dehnung(q, stahl, z, n, g * N, ec, ec, &ss, &ssz, &sa, &nc, &mc, &ms, &A);
      if (std::fabs(R) < 1e-5) {
        code = 0;
      } else if (nc <= g * N) {
        // The concrete alone carries more than required, so the reached safety is reported: nc =
        // -2000 and N = -800 give 2.5.
        A = 0.0, g = nc / N, code = 0;
      } else {
        code = 1;
      }
    } else {
      Schreiben(s, 0.0, 0.0, 1e100, 0.0, ergebnis);
      return 0;
    }
    if (std::fabs(ms) < 1e-5) {
      Schreiben(s, ec, ec, g, A, ergebnis);
      return code;
    }
    m_faktor = 0.0;
  }

  // Attempt order, fixed once.
  const double m_eff = M * m_faktor;
  // Depth of the resultant from the top. Pure bending has none, and the huge value sends it to the
  // branch for a resultant outside the section.
  const double e = N != 0.0 ? s.zs + m_eff / N : 1e100;
  const int letzte = q->anzahl_schichten > 0 ? q->anzahl_schichten - 1 : 0;
  int folge[3];
  auto setze = [&](int a, int b, int c) { folge[0] = a, folge[1] = b, folge[2] = c; };
  if (e < q->z_oben[0] || e > q->z_unten[letzte]) {
    setze(3, 2, 4);
  } else if (N <= 0.0) {
    if (m_faktor == 0.0) {
      setze(5, 4, 3);
    } else if (std::fabs(M / N) < 0.05) {
      setze(3, 5, 4);
    } else {
      double ss, ssz, sa, nc, mc, ms, A;
      const double g = gegeben ? gamma : 2.1;
      const double R = Calc_Stabflaeche_Fuer_Dehnung(q, stahl, z, n, g * N, s.eps_c2, s.eps_c2, &ss,
                                                     &ssz, &sa, &nc, &mc, &ms, &A);
      if (R == 0.0 && ms >= 1e-5) setze(3, 5, 4);
      else setze(4, 3, 5);
    }
  } else {
    const double e_d = std::fabs(e - s.z_d()), e_t = std::fabs(e - s.z_t());
    if (std::fabs(M / (N * s.h)) > 0.01) {
      if (std::fmin(e_d, e_t) / s.h <= 0.3) setze(2, 1, 3);
      else setze(1, 0, 2);
    } else {
      setze(0, 1, 2);
    }
  }
  const bool start_unten = s.unten;

  double relax = 0.1;
  double beste_R = 1e100;
  bool hat_beste = false;
  double beste_ec = 0.0, beste_et = 0.0, beste_g = 0.0, beste_A = 0.0;
  bool beste_unten = true;
  bool schlicht_gescheitert = false;

  for (int versuch = 0; versuch < 6; ++versuch) {
    // The first three attempts use the orientation given by the sign of M, the next three repeat
    // the same start planes with the edges exchanged.
    s.unten = versuch < 3 ? start_unten : !start_unten;
    const int fall = folge[versuch % 3];
    double ec, et;
    int bereich;
    switch (fall) {
      case 0: ec = et = s.eps_su, bereich = 1; break;
      case 1: ec = 0.0, et = s.Folge(0.0), bereich = 1; break;
      case 2: ec = 0.5 * s.eps_cu, et = s.Folge(ec), bereich = 2; break;
      case 3: ec = s.eps_cu, et = 0.0, bereich = 4; break;
      case 4: ec = s.eps_cu, et = Dehnung_Auf_Linie(s.z_d(), s.eps_cu, s.z_zug(), s.eps_y, s.z_t()), bereich = 4; break;
      default: ec = et = s.eps_c2, bereich = 5; break;
    }
    // Kept so that the jump to wiederholen can restart from the untouched start plane.
    const double ec0 = ec, et0 = et;
    const int bereich0 = bereich;
  wiederholen:
    ec = ec0, et = et0, bereich = bereich0;
    double s_N = 1e-4, s_M = 1e-4, d = 1.0;
    Punkt p = Symmetrisch_Bewerten(s, ec, et, m_faktor, schlicht_gescheitert);
    int zahl = 1;
    double R_vor = p.R, fehler_vor = p.gamma * M * m_faktor - p.M_s;
    bool beton_stopp = p.beton_stopp;
    auto annehmen_oder_merken = [&](Punkt& pk, double pec, double pet) {
      // When the bar stresses cancel, the force balance cannot determine an area, so it is taken
      // from the missing moment: an error of 40 over summe_abs = 8000 gives 0.005. With |R| below
      // 0.5 the plane counts as solved; otherwise it may be kept as the fallback.
      if (std::fabs(pk.A) < 1e-5 && pk.q_fehler != 0.0 &&
          std::fabs(pk.summe_sigma) < 0.001 * q->stahl_stab.fy && std::fabs(pk.summe_abs) >= 1e-5) {
        pk.A = std::fabs(pk.gamma * M * m_faktor - pk.M_s) / pk.summe_abs;
        if (std::fabs(pk.R) < 0.5) {
          pk.q_fehler = 0.0, pk.R = 0.0;
        } else if (pk.R < beste_R) {
          beste_R = pk.R, hat_beste = true;
          beste_ec = pec, beste_et = pet, beste_g = pk.gamma, beste_A = pk.A, beste_unten = s.unten;
        }
      }
    };
    annehmen_oder_merken(p, ec, et);
    while ((p.q_fehler > 0.0025 || std::fabs(p.R) > 0.0025) && zahl < 1000 && !beton_stopp) {
      const double Ms = p.gamma * M * m_faktor;
      const double fehler = Ms - p.M_s;
      if (p.R != 0.0) {
        // The step is halved when R changes sign, meaning the balance was passed, or when the
        // previous step was correcting the moment.
        if ((p.R < 0.0) != (R_vor < 0.0) || std::fabs(R_vor) < 1e-5) s_N /= 2.0;
        const double schritt = p.R > 0.0 ? s_N : -s_N;
        // In domains 1 and 2 the plane turns about the tension layer at eps_su, so et must follow
        // ec. In the higher domains et moves instead.
        if (bereich <= 2) ec += schritt, et = s.Folge(ec);
        else et += schritt;
      } else {
        // With two layers the search can stall in domain 1. After 500 evaluations the two-layer
        // design takes over, and the larger of its areas is used for both layers.
        if (bereich == 1 && n == 2 && zahl > 500 && std::fabs(fehler - fehler_vor) < 1e-5) {
          const int r = Calc_Biegebemessung_Zweilagig(q, ergebnis, N, M, gamma);
          if (r != 0) return r;
          const double a = std::fmax(ergebnis->as_oben, ergebnis->as_unten);
          ergebnis->as_oben = ergebnis->as_unten = a;
          ergebnis->as_gesamt = 2.0 * a;
          return -1;
        }
        if ((fehler < 0.0) != (fehler_vor < 0.0) || std::fabs(R_vor) >= 1e-5) s_M /= 2.0, relax /= 2.0;
        double richtung, schritt;
        if (Ms == 0.0) {
          schritt = std::fabs(p.M_s) < 1e-5 ? 0.0 : s_M;
          richtung = p.M_s > 0.0 ? 1.0 : (p.M_s < 0.0 ? -1.0 : 0.0);
        } else if (std::fabs(p.M_s) < 1e-5) {
          schritt = s_M;
          richtung = fehler > 0.0 ? 1.0 : (fehler < 0.0 ? -1.0 : 0.0);
        } else {
          // The step grows with the moment ratio and the curvature but stays between 0.1 s_M and
          // s_M. Ms = 120, M_s = 100, et - ec = 0.0085 and relax = 0.1 give 0.00017, which is cut
          // to s_M = 0.0001.
          const double t = (Ms / p.M_s - 1.0) * ((et - ec) / s.h) * relax;
          schritt = std::fmin(std::fmax(std::fabs(t * s.h), 0.1 * s_M), s_M);
          richtung = t > 0.0 ? 1.0 : (t < 0.0 ? -1.0 : 0.0);
        }
        const bool schlechter = Ms == 0.0 ? std::fabs(fehler) >= std::fabs(fehler_vor)
                                          : std::fabs(fehler) > std::fabs(fehler_vor);
        // If the last move increased the error, the direction is reversed and the step shortened.
        if (schlechter && zahl > 1) d = -d, s_M *= 0.75;
        const double u = richtung * d;
        if (u > 0.0) {
          if (bereich >= 3) et += schritt;
          else ec -= schritt, et = s.Folge(ec);
        } else if (u < 0.0) {
          if (bereich >= 3) et -= schritt;
          else ec += schritt, et = s.Folge(ec);
        } else if (et < 0.0) {
          if (bereich >= 3) et += schritt;
          else ec -= schritt, et = s.Folge(ec);
        } else {
          if (bereich >= 3) et -= schritt;
          else ec += schritt, et = s.Folge(ec);
        }
        fehler_vor = fehler;
      }
      R_vor = p.R;
      // Domain update.
      double grenze = s.eps_cu;
      if (et < 0.0) {
        // Once the tension edge is compressed too, the limit at the other edge moves from eps_cu
        // towards eps_c2. With limits -3.5 and -2, et = -1 gives -2.75.
        grenze = Dehnung_Auf_Linie(s.K(), s.eps_c2, s.z_t(), std::fmax(et, s.eps_c2), s.z_d());
        if (grenze < s.eps_cu) grenze = s.eps_cu;
      }
      if (bereich <= 2) {
        if (ec > s.eps_su) {
          ec = s.eps_su, et = s.Folge(ec), bereich = 1;
        } else if (ec < 0.0) {
          if (ec >= grenze) bereich = 2;
          else ec = grenze, bereich = 3;
        } else {
          bereich = 1;
        }
      } else {
        // The strain of the tension layer classifies the plane: beyond eps_su it goes back to
        // domain 2, from yield upwards it is domain 3, and below that the sign of et separates 4
        // from 5.
        const double es = s.Stahldehnung(ec, et);
        if (es > s.eps_su) {
          et = s.Folge(ec), bereich = 2;
        } else if (es >= s.eps_y) {
          bereich = 3;
        } else if (et < 0.0) {
          et = std::fmax(et, s.eps_c2), ec = grenze, bereich = 5;
        } else {
          bereich = 4;
        }
      }
      p = Symmetrisch_Bewerten(s, ec, et, m_faktor, schlicht_gescheitert);
      ++zahl;
      // Halfway through, steps that have become tiny are enlarged again. The cap then shrinks
      // steadily, from 0.00005 at 500 to 0.00001 at 900, which damps oscillation.
      if (zahl == 500) s_N = std::fmax(s_N, 1e-4), s_M = std::fmax(s_M, 1e-4);
      if (zahl >= 500) {
        const double grenze_schritt = (1000 - zahl) * 1e-7;
        s_N = std::fmin(s_N, grenze_schritt), s_M = std::fmin(s_M, grenze_schritt);
      }
      annehmen_oder_merken(p, ec, et);
      beton_stopp = p.beton_stopp;
    }
    const bool konvergiert = !(p.q_fehler > 0.0025 || std::fabs(p.R) > 0.0025);
    if (beton_stopp) {
      double f, eo, eu;
      const int r = Calc_Traglastfaktor_Ohne_Stabliste(q, N, M, 1, &f, &eo, &eu);
      if (r != 0) {
        Schreiben(s, ec, et, p.gamma, 0.0, ergebnis);
        return r;
      }
      const double ec2 = s.unten ? eo : eu, et2 = s.unten ? eu : eo;
      // The plain section suffices if its load factor reaches the safety required at that plane.
      // If not, the flag blocks further concrete stops, so this restart happens at most once per
      // call.
      if (s.Gamma(s.Stahldehnung(ec2, et2)) <= f) {
        Schreiben(s, ec2, et2, f, 0.0, ergebnis);
        return 0;
      }
      schlicht_gescheitert = true;
      goto wiederholen;
    }
    if (konvergiert) {
      Schreiben(s, ec, et, p.gamma, p.A, ergebnis);
      return 0;
    }
    // Sections with a single concrete layer get only the first three attempts, without the
    // exchanged orientation.
    if (versuch < 5 && (q->anzahl_schichten > 1 || versuch < 2)) continue;
    break;
  }
  if (!hat_beste) return 1;
  // The edge strains were stored relative to their orientation, so it must be restored before
  // Schreiben maps them to top and bottom.
  s.unten = beste_unten;
  Schreiben(s, beste_ec, beste_et, beste_g, beste_A, ergebnis);
  return -2;
}
