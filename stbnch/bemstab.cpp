// Equal-area bar design on the ultimate strain boundary.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "material/ctools.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/brent.h"
#include "stbnch/dehnebene.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"

namespace {

struct Schritt_Daten {
  double eps_d, eps_z;
  int seite;
  double z_d, z_s, z_z, z_c;
  const Schichtenquerschnitt* q;
  const Stahllinie* stahl;
  const double* z;
  int n;
  double gamma_vorgabe, N, M;
};

struct Bewertung {
  double gamma, r_N, r_M, A, N_c, M_c, eps_oben, eps_unten;
  double summe_sigma, summe_sigma_z;  // of the layers' stresses (and their lever)
};

Bewertung Bewerten(const Schritt_Daten& p, double eps_d, double eps_z) {
  const Schichtenquerschnitt* q = p.q;
  Bewertung b;
  b.eps_oben = p.seite == 1 ? eps_d : eps_z;
  b.eps_unten = p.seite == 1 ? eps_z : eps_d;
  b.gamma = std::fabs(p.gamma_vorgabe) < 1e-5
                ? Gamma_Variabel(Dehnung_Auf_Linie(p.z_d, eps_d, p.z_z, eps_z, p.z_s))
                : p.gamma_vorgabe;
  double sa, M_R;
  b.r_N = Calc_Stabflaeche_Fuer_Dehnung(q, p.stahl, p.z, p.n, b.gamma * p.N, b.eps_oben,
                                        b.eps_unten, &b.summe_sigma, &b.summe_sigma_z, &sa, &b.N_c,
                                        &b.M_c, &M_R, &b.A);
  b.r_M = M_R - b.gamma * p.M;
  return b;
}

// What the band search of a bracket looks for (see Band_Suchen).
enum class Band_Wert { kNRest, kSummeSigma, kMomentMalSumme };

struct Band_Daten {
  const Schritt_Daten* p;
  Band_Wert wert;
};

// The axial force the layers have to carry, the sum of their stresses, and
// the moment residual of the unclipped area times that sum: all three run
// on without a jump where the clipped area leaps from 0 into the band.
double Band_Residuum(double t, void* parameter) {
  const Band_Daten& d = *static_cast<const Band_Daten*>(parameter);
  const Schritt_Daten& p = *d.p;
  const Betonlinie& c = p.q->beton;
  double eps_d = p.eps_d, eps_z = p.eps_z;
  Step_Dehnungsebene(&eps_d, &eps_z, p.z_d, p.z_s, p.z_z, p.z_c, p.q->stahl_stab.eps_su, c.eps_c2,
                     c.eps_cu, t);
  const Bewertung b = Bewerten(p, eps_d, eps_z);
  const double n_rest = b.r_N + b.A * b.summe_sigma;  // N the layers carry, whatever A is
  switch (d.wert) {
    case Band_Wert::kNRest: return n_rest;
    case Band_Wert::kSummeSigma: return b.summe_sigma;
    case Band_Wert::kMomentMalSumme: break;
  }
  // r_M with the area n_rest / Σσ, multiplied by Σσ.
  return (b.r_M - b.A * b.summe_sigma_z) * b.summe_sigma + n_rest * b.summe_sigma_z;
}

// A step over which r_N changes sign holds the planes at which the layers
// balance N (area n_rest / Σσ > 0) between the zero of n_rest and the zero
// of Σσ, and a band that narrow can lie wholly between two planes of any
// walk. The design plane within it is the zero of the moment residual times
// Σσ, which has no pole there. p holds the step's start plane, a and b the
// planes at 0 and weite. True with the design plane in *ergebnis.
bool Band_Suchen(const Schritt_Daten& p, const Bewertung& a, const Bewertung& b, double weite,
                 double tol_N, double tol_M, Bewertung* ergebnis) {
  if ((a.summe_sigma < 0.0) == (b.summe_sigma < 0.0)) return false;
  Band_Daten d{&p, Band_Wert::kNRest};
  auto nullstelle = [&](double von, double f_von, double bis, double f_bis, double* t) {
    int status = 0;
    *t = Brent_Nullstelle_Werte(von, f_von, bis, f_bis, Band_Residuum, 1000, 1e-20, 0.0, &d,
                                &status);
    return status > 0 || status == -1;
  };
  double t_n, t_s;
  if (!nullstelle(0.0, a.r_N + a.A * a.summe_sigma, weite, b.r_N + b.A * b.summe_sigma, &t_n))
    return false;
  d.wert = Band_Wert::kSummeSigma;
  if (!nullstelle(0.0, a.summe_sigma, weite, b.summe_sigma, &t_s)) return false;
  d.wert = Band_Wert::kMomentMalSumme;
  const double h_n = Band_Residuum(t_n, &d), h_s = Band_Residuum(t_s, &d);
  double t;
  if (h_n == 0.0) t = t_n;
  else if (h_s == 0.0 || (h_n < 0.0) == (h_s < 0.0) || !nullstelle(t_n, h_n, t_s, h_s, &t))
    return false;
  const Betonlinie& c = p.q->beton;
  double eps_d = p.eps_d, eps_z = p.eps_z;
  Step_Dehnungsebene(&eps_d, &eps_z, p.z_d, p.z_s, p.z_z, p.z_c, p.q->stahl_stab.eps_su, c.eps_c2,
                     c.eps_cu, t);
  *ergebnis = Bewerten(p, eps_d, eps_z);
  return std::fabs(ergebnis->r_N) < tol_N && std::fabs(ergebnis->r_M) < tol_M;
}

// Bit for bit: a plane with −0.0 is evaluated apart from one with 0.0.
bool Bemstab_Gleich(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

void Ergebnis_Schreiben(const Schichtenquerschnitt* q, int n, const Bewertung& b, double A,
                        double gamma, Bemessungsergebnis* e) {
  bemess_internal::Ebene_Setzen(q, b.eps_oben, b.eps_unten, e);
  e->z_zugkraft = -1.0;
  e->as_oben = e->as_unten = A;
  e->as_gesamt = n * A;
  e->gamma = gamma;
}

}  // namespace

double Residuum_Bemessung_Schritt(double t, void* parameter) {
  const Schritt_Daten& p = *static_cast<const Schritt_Daten*>(parameter);
  const Betonlinie& c = p.q->beton;
  double eps_d = p.eps_d, eps_z = p.eps_z;
  Step_Dehnungsebene(&eps_d, &eps_z, p.z_d, p.z_s, p.z_z, p.z_c, p.q->stahl_stab.eps_su, c.eps_c2,
                     c.eps_cu, t);
  return Bewerten(p, eps_d, eps_z).r_M;
}

namespace {

// The search of Calc_Bemessung_Stabflaeche on the design state's working
// copy q with the n laws and depths.
int Stabflaeche_Suchen(const Schichtenquerschnitt* q, const Stahllinie stahl[], const double z[],
                       int n, Bemessungsergebnis* ergebnis, double N, double M,
                       double gamma_vorgabe) {
  const Betonlinie& c = q->beton;
  const double h = q->hoehe;
  const double tol_N = std::fmax(0.003, std::fmin(0.005 * h, 0.001 * N));
  const double tol_M = std::fmax(0.003, std::fmin(0.024999999999999998 * h * h, 0.001 * M));
  int seite = M >= 0.0 ? 1 : 0;
  const double e = N != 0.0 ? M / N + q->z_schwerpunkt : 1e100;
  const bool innen = 0.0 < e && e < h;
  const bool automatisch = std::fabs(gamma_vorgabe) < 1e-5;
  const double eps_lim = q->stahl_stab.eps_su;

  Schritt_Daten p{};
  p.q = q, p.stahl = stahl, p.z = z, p.n = n, p.gamma_vorgabe = gamma_vorgabe, p.N = N, p.M = M;
  Bewertung letzte{};
  int wechsel = 0;

  for (;;) {  // one side
    p.seite = seite;
    p.z_d = seite == 1 ? 0.0 : h;
    p.z_z = seite == 1 ? h : 0.0;
    p.z_s = seite == 1 ? q->z_bewehrung_unten : q->z_bewehrung_oben;
    p.z_c = seite == 1 ? (1.0 - c.eps_c2 / c.eps_cu) * h : c.eps_c2 / c.eps_cu * h;
    double e_fern2;
    if (p.z_s == p.z_d) e_fern2 = eps_lim == c.eps_cu ? 2.0 * c.eps_cu : (p.z_z >= 0.0 ? 2e100 : -2e100);
    else e_fern2 = 2.0 * Dehnung_Auf_Linie(p.z_d, c.eps_cu, p.z_s, eps_lim, p.z_z);
    double L = (c.eps_c2 + c.eps_cu - e_fern2) * 1.1;
    double teilung = wechsel == 2 ? 100.0 : 5.0;
    int ebenen = 0;
    bool hat_klammer = false;
    double klammer_d = 0.0, klammer_z = 0.0, klammer_schritt = 0.0;
    double start_d = eps_lim, start_z = eps_lim;
    bool suche_gescheitert = false;

    while (ebenen <= 5000) {  // one walk
      double eps_d = start_d, eps_z = start_z;
      const double schritt = L / teilung;
      double summe = 0.0;
      Bewertung vor = Bewerten(p, eps_d, eps_z);
      ++ebenen;
      letzte = vor;
      if (std::fabs(vor.r_N) < tol_N && std::fabs(vor.r_M) < tol_M) {
        Ergebnis_Schreiben(q, n, vor, vor.A, vor.gamma, ergebnis);
        return 0;
      }
      // The last plane whose axial force the layers could not balance, and
      // the steps walked since: where both the layers' and the concrete's
      // share of N change sign within a step, the planes at which the layers
      // balance N form a narrow band, and a plane that falls into it must
      // not hide the change of r_N across the band.
      Bewertung n_vor = vor;
      double n_d = eps_d, n_z = eps_z, n_weg = 0.0;
      bool n_hat = std::fabs(vor.r_N) >= 1e-5;
      bool ende = false;
      while (!ende && ebenen <= 5000) {
        // A walk may be long: an end asked from outside is taken here.
        Vuk_Take_Up_Termination();
        const double vor_d = eps_d, vor_z = eps_z;
        const int r = Step_Dehnungsebene(&eps_d, &eps_z, p.z_d, p.z_s, p.z_z, p.z_c, eps_lim,
                                         c.eps_c2, c.eps_cu, schritt);
        summe += schritt;
        const Bewertung jetzt = Bewerten(p, eps_d, eps_z);
        ++ebenen;
        letzte = jetzt;
        if (std::fabs(jetzt.r_N) < tol_N && std::fabs(jetzt.r_M) < tol_M) {
          Ergebnis_Schreiben(q, n, jetzt, jetzt.A, jetzt.gamma, ergebnis);
          return 0;
        }
        const bool klein_vor = std::fabs(vor.r_N) < 1e-5, klein_jetzt = std::fabs(jetzt.r_N) < 1e-5;
        const bool m_wechsel = (vor.r_M < 0.0) != (jetzt.r_M < 0.0);
        const bool n_wechsel = (vor.r_N < 0.0) != (jetzt.r_N < 0.0);
        // r_N changed sign across planes inside the band: the bracket
        // reaches back to the last plane before the band.
        const bool ueber_band =
            klein_vor && !klein_jetzt && n_hat && (n_vor.r_N < 0.0) != (jetzt.r_N < 0.0);
        if ((m_wechsel && (klein_vor || klein_jetzt)) || (n_wechsel && !klein_vor && !klein_jetzt) ||
            ueber_band) {
          const double a_d = ueber_band ? n_d : vor_d, a_z = ueber_band ? n_z : vor_z;
          const double weite = ueber_band ? n_weg + schritt : schritt;
          const Bewertung& a = ueber_band ? n_vor : vor;
          p.eps_d = a_d, p.eps_z = a_z;
          // The bracket's ends are planes already evaluated: the step's end
          // is the current plane, its start the previous one whenever a step
          // of 0 leaves that plane as it is.
          double d0 = a_d, z0 = a_z;
          Step_Dehnungsebene(&d0, &z0, p.z_d, p.z_s, p.z_z, p.z_c, eps_lim, c.eps_c2, c.eps_cu,
                             0.0);
          const double f0 = Bemstab_Gleich(d0, a_d) && Bemstab_Gleich(z0, a_z)
                                ? a.r_M
                                : Residuum_Bemessung_Schritt(0.0, &p);
          int status = 0;
          const double t = Brent_Nullstelle_Werte(0.0, f0, weite, jetzt.r_M,
                                                  Residuum_Bemessung_Schritt, 1000, 1e-20,
                                                  0.1 * tol_M, &p, &status);
          Bewertung band;
          const bool n_klammer = ueber_band || (n_wechsel && !klein_vor && !klein_jetzt);
          if (n_klammer && status <= 0 && Band_Suchen(p, a, jetzt, weite, tol_N, tol_M, &band)) {
            Ergebnis_Schreiben(q, n, band, band.A, band.gamma, ergebnis);
            return 0;
          }
          if (status > 0) {
            double d = a_d, zz = a_z;
            Step_Dehnungsebene(&d, &zz, p.z_d, p.z_s, p.z_z, p.z_c, eps_lim, c.eps_c2, c.eps_cu, t);
            const Bewertung b = Bewerten(p, d, zz);
            ++ebenen;
            if (std::fabs(b.r_N) < tol_N && std::fabs(b.r_M) < tol_M) {
              Ergebnis_Schreiben(q, n, b, b.A, b.gamma, ergebnis);
              return 0;
            }
          }
          hat_klammer = true;
          klammer_d = a_d, klammer_z = a_z, klammer_schritt = weite;
        }
        if (klein_jetzt) {
          n_weg += schritt;
        } else {
          n_vor = jetzt, n_d = eps_d, n_z = eps_z, n_weg = 0.0, n_hat = true;
        }
        // Small areas, when the concrete nearly carries the action alone.
        const double gN = jetzt.gamma * N, gM = jetzt.gamma * M;
        // The angle between action and concrete forces last: most planes
        // fail the plain comparisons.
        auto winkel_klein = [&] {
          const double w1 = std::atan2(gM, gN), w2 = std::atan2(jetzt.M_c, jetzt.N_c);
          double winkel = std::fabs(w1 - w2);
          if (winkel > M_PI) winkel = 2.0 * M_PI - winkel;
          return winkel < 15.0 * M_PI / 180.0;
        };
        const bool bedingung = innen && gN < 1e-5 && jetzt.N_c < 1e-5 &&
                               std::fabs(0.95 * gN) <= std::fabs(jetzt.N_c) &&
                               std::fabs(0.95 * gM) <= std::fabs(jetzt.M_c) && winkel_klein();
        if (!bedingung) {
          suche_gescheitert = false;
        } else if (!suche_gescheitert) {
          double A[kMaxBemessungslagen];
          for (int k = 0; k <= 100; ++k) {
            const double a = k * 5e-7 / n;
            for (int j = 0; j < n; ++j) A[j] = a;
            double f, eo, eu;
            const int rt = Calc_Traglastfaktor(q, A, z, k == 0 ? 0 : n, N, M, 1, &f, &eo, &eu);
            if (rt != 0) continue;
            const double g = automatisch
                                 ? Gamma_Variabel(Dehnung_Auf_Linie(0.0, eo, h, eu, p.z_s))
                                 : gamma_vorgabe;
            if (Round_Value(f - g, 2) >= 0.0) {
              Bewertung b = jetzt;
              b.eps_oben = eo, b.eps_unten = eu;
              Ergebnis_Schreiben(q, n, b, a, g, ergebnis);
              return 0;
            }
          }
          suche_gescheitert = true;
        }
        vor = jetzt;
        if (r == -2 || std::fabs(summe) >= std::fabs(L)) ende = true;
      }
      // A finer walk from the remembered bracket (or again from pure tension).
      if (hat_klammer) {
        start_d = klammer_d, start_z = klammer_z, L = klammer_schritt;
        hat_klammer = false;
      } else {
        start_d = start_z = eps_lim;
      }
      teilung *= 10.0;
    }
    if (wechsel < 2 && q->anzahl_schichten >= 2) {
      ++wechsel;
      seite = 1 - seite;
      continue;
    }
    Ergebnis_Schreiben(q, n, letzte, letzte.A, letzte.gamma, ergebnis);
    return 1;
  }
}

// The designs made last, by the number of the working copy with its laws
// and depths (Stabflaeche_Ebenen_Fuer::Kennung) and the action: a point's
// rows design the same action on byte-equal working copies of records that
// differ elsewhere (their own bars). A design writes the same fields of the
// result on every way out; those are kept.
struct Stabflaeche_Gemerkt {
  uint64_t kennung = 0, N = 0, M = 0, gamma_vorgabe = 0;  // kennung 0: the place is free
  int code = 0;
  double eps_oben, eps_unten, eps_lage_oben, eps_lage_unten, z_zugkraft, as_oben, as_unten,
      as_gesamt, gamma;
};
struct Stabflaeche_Gedaechtnis {
  static constexpr size_t kPlaetze = 4096;
  std::vector<Stabflaeche_Gemerkt> plaetze;
  void Reset() { std::vector<Stabflaeche_Gemerkt>().swap(plaetze); }
};
Stabflaeche_Gedaechtnis g_stabflaeche_gedaechtnis;
const int kStabflaecheRegistered = Register_State_Reset([] { g_stabflaeche_gedaechtnis.Reset(); });

Stabflaeche_Gemerkt& Platz_Fuer(uint64_t kennung, uint64_t N, uint64_t M, uint64_t gamma) {
  Stabflaeche_Gedaechtnis& g = g_stabflaeche_gedaechtnis;
  if (g.plaetze.empty()) g.plaetze.resize(Stabflaeche_Gedaechtnis::kPlaetze);
  uint64_t h = kennung * 0x9E3779B97F4A7C15ull;
  for (uint64_t x : {N, M, gamma}) h = (h ^ x) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return g.plaetze[h & (Stabflaeche_Gedaechtnis::kPlaetze - 1)];
}

}  // namespace

int Calc_Bemessung_Stabflaeche(int n, Bemessungsergebnis* ergebnis, double N, double M,
                               double gamma_vorgabe) {
  (void)kStabflaecheRegistered;
  Bemessungszustand* zs = Get_Bemessungszustand();
  const Schichtenquerschnitt* q = &zs->q;
  if (n < 1 || n > kMaxBemessungslagen || q->anzahl_schichten > kMaxSchichten ||
      q->anzahl_lagen > kMaxLagen) {
    Set_Bemessungsergebnis_Fehler(ergebnis);
    return 1;
  }
  Stahllinie stahl[kMaxBemessungslagen];
  double z[kMaxBemessungslagen];
  for (int k = 0; k < n; ++k) {
    zs->lage[k].stahl = q->stahl_stab;
    stahl[k] = q->stahl_stab;
    z[k] = zs->lage[k].z;
  }
  const Stabflaeche_Ebenen_Fuer ebenen(q, stahl, z, n);
  const uint64_t kennung = ebenen.Kennung();
  const uint64_t n_bits = std::bit_cast<uint64_t>(N), m_bits = std::bit_cast<uint64_t>(M),
                 g_bits = std::bit_cast<uint64_t>(gamma_vorgabe);
  if (kennung == 0) return Stabflaeche_Suchen(q, stahl, z, n, ergebnis, N, M, gamma_vorgabe);
  Stabflaeche_Gemerkt& platz = Platz_Fuer(kennung, n_bits, m_bits, g_bits);
  if (platz.kennung == kennung && platz.N == n_bits && platz.M == m_bits &&
      platz.gamma_vorgabe == g_bits) {
    const Stabflaeche_Gemerkt& w = platz;
    Bemessungsergebnis& e = *ergebnis;
    e.eps_oben = w.eps_oben, e.eps_unten = w.eps_unten;
    e.eps_lage_oben = w.eps_lage_oben, e.eps_lage_unten = w.eps_lage_unten;
    e.z_zugkraft = w.z_zugkraft;
    e.as_oben = w.as_oben, e.as_unten = w.as_unten, e.as_gesamt = w.as_gesamt;
    e.gamma = w.gamma;
    return w.code;
  }
  const int code = Stabflaeche_Suchen(q, stahl, z, n, ergebnis, N, M, gamma_vorgabe);
  const Bemessungsergebnis& e = *ergebnis;
  Stabflaeche_Gemerkt& w = Platz_Fuer(kennung, n_bits, m_bits, g_bits);
  w.kennung = kennung, w.N = n_bits, w.M = m_bits, w.gamma_vorgabe = g_bits;
  w.code = code;
  w.eps_oben = e.eps_oben, w.eps_unten = e.eps_unten;
  w.eps_lage_oben = e.eps_lage_oben, w.eps_lage_unten = e.eps_lage_unten;
  w.z_zugkraft = e.z_zugkraft;
  w.as_oben = e.as_oben, w.as_unten = e.as_unten, w.as_gesamt = e.as_gesamt;
  w.gamma = e.gamma;
  return code;
}
