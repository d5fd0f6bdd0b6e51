/*
 * Searches for the strains at the top and bottom edge at which Calc_Schnittkraefte returns the
 * given N and M. Get_Eps_Kappa hands the problem to a nonlinear equation solver through the global
 * g_kontext, retries from better starts, falls back on the raster search and then tests the limit
 * strains. The other searches do without the context, count their evaluations in an Auswerter and
 * stop at a budget. GetEps1A rotates through the searches from call to call, so its result depends
 * on how often it ran before. Strains are plain ratios with compression negative.
 */
#include "stbnch/epskappa.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "material/ctools.h"
#include "material/polysect.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"
#include "tarvextr/section/gleichsys.h"

namespace {

constexpr double kRestToleranz = 6.25e-6;  // sum of squares: a norm of 0.0025
constexpr double kKraftToleranz = 0.0025;

// The solver context of Get_Eps_Kappa and the dispatch counter of GetEps1A.
struct Kontext {
  // The pointers are borrowed from the caller and are meant only for the Get_Eps_Kappa call that
  // set them.
  const Schichtenquerschnitt* q = nullptr;
  const double* A = nullptr;
  const double* z = nullptr;
  int n = 0;
  int alle_stab = 0;
  double N = 0.0, M = 0.0;
  // Starts at 2, so the first GetEps1A call after a reset runs the raster search.
  int getEps1A_zaehler = 2;
};

// The solver's callback has no parameter for user data, hence a global. Two Get_Eps_Kappa calls
// must not overlap, since the later one would replace the section and target forces of the
// earlier.
Kontext g_kontext;
const int kEpskappaRegistered = Register_State_Reset([] { g_kontext = Kontext{}; });

// Without the common steel of alle_stab the larger limit of the two groups counts, so the search
// ranges built on it cover both.
double Eps_Lim(const Schichtenquerschnitt* q, int alle_stab) {
  return alle_stab ? q->stahl_stab.eps_su : std::fmax(q->stahl_oben.eps_su, q->stahl_unten.eps_su);
}

// Section forces with a count of evaluations.
struct Auswerter {
  const Schichtenquerschnitt* q;
  const double* A;
  const double* z;
  int n;
  int alle_stab;
  double N, M;
  // Counts evaluations over the whole search, not per phase; the searches compare it with their
  // budgets.
  long zaehler = 0;
  double nr = 0.0, mr = 0.0;

  void operator()(double eo, double eu) {
    ++zaehler;
    Calc_Schnittkraefte(q, A, z, n, eo, eu, alle_stab, &nr, &mr);
  }
  // The residuals belong to the plane of the latest operator() call, so evaluate again after
  // changing a strain and before reading them.
  double dN() const { return nr - N; }
  double dM() const { return mr - M; }
  bool Gefunden() const {
    return std::fabs(nr - N) < kKraftToleranz && std::fabs(mr - M) < kKraftToleranz;
  }
};

// Ultimate-limit test of a found state (code 2 beyond it).
int Grenzen_Pruefen(const Schichtenquerschnitt* q, const double z[], int n, double eo,
                    double eu) {
  const Betonlinie& b = q->beton;
  const double h = q->hoehe;
  // Equal edge strains count as bottom in compression.
  const bool unten_zug = eu > eo;
  const double z_s = unten_zug ? (n > 0 ? z[Index_Of_Extreme(n, z, 1)] : q->z_bewehrung_unten)
                               : (n > 0 ? z[Index_Of_Extreme(n, z, 0)] : q->z_bewehrung_oben);
  const double z_d = unten_zug ? 0.0 : h, z_t = unten_zug ? h : 0.0;
  // Distance from the compressed edge of the point where eps_c2 is the limit. With eps_cu =
  // -0.0035 and eps_c2 = -0.002 it is (1 - 0.5714)·h, about 0.43·h.
  const double abstand_c = (1.0 - b.eps_c2 / b.eps_cu) * h;
  const double z_c = unten_zug ? abstand_c : h - abstand_c;
  const double eps_d = unten_zug ? eo : eu, eps_t = unten_zug ? eu : eo;
  if (eps_t > b.eps_c2) {
    if (eps_d < 1.001 * b.eps_cu) return 2;
  } else {
    double grenze;
    // With z_c on the far edge the line would have no length to extrapolate from, so the bound is
    // set directly. Otherwise it is the line through the far edge and the eps_c2 point: with eps_t
    // = eps_c2 = -0.002 the line is level and the bound, with its 0.1 % allowance, is -0.002002.
    if (z_c == z_t) grenze = eps_t == b.eps_c2 ? b.eps_c2 * 1.001 : (z_d >= 0.0 ? 1.001e100 : -1.001e100);
    else grenze = 1.001 * Dehnung_Auf_Linie(z_t, eps_t, z_c, b.eps_c2, z_d);
    if (eps_d < grenze) return 2;
  }
  if (Dehnung_Auf_Linie(0.0, eo, h, eu, z_s) > 1.001 * q->stahl_oben.eps_su) return 2;
  return 0;
}

// Start-value scaling of a retry: x·target/force, or ±1e100 for a zero force.
double Skaliert(double x, double soll, double ist) {
  if (ist != 0.0) return x * soll / ist;
  // A zero start stays zero, so a vanishing b0 for M = 0 is not thrown to ±1e100.
  if (x == 0.0) return 0.0;
  return soll >= 0.0 ? 1e100 : -1e100;
}

}  // namespace

// Callback of the solver: x[0] is the mean strain and x[1] half the difference, bottom minus top.
// Setting abbruch to -1 stops the solver as soon as the forces balance; Get_Eps_Kappa takes only
// this value as success.
void Residuum_Dehnungszustand(int* anzahl, double* x, double* f, int* abbruch) {
  (void)anzahl;
  const Kontext& k = g_kontext;
  double nr, mr;
  Calc_Schnittkraefte(k.q, k.A, k.z, k.n, x[0] - x[1], x[0] + x[1], k.alle_stab, &nr, &mr);
  f[0] = nr - k.N;
  f[1] = mr - k.M;
  if (f[0] * f[0] + f[1] * f[1] <= kRestToleranz) *abbruch = -1;
}

// Returns 0 for a balanced plane within the limit strains, 2 for one beyond them and 1 when no
// plane was found or the section does not pass the capacity check.
int Get_Eps_Kappa(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                  double N, double M, int alle_stab, double* eps_oben, double* eps_unten) {
  (void)kEpskappaRegistered;
  *eps_oben = *eps_unten = 0.0;
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return 1;
  const double eps_cu = q->beton.eps_cu;
  // Starts at 1 % of the limit strain: compression in general, steel tension for a pure tensile
  // force.
  double a0 = 0.01 * eps_cu;
  if (N > 0.0 && M == 0.0) a0 = 0.01 * Eps_Lim(q, alle_stab);
  // As eps_cu is negative, M > 0 gives a positive b0 and so more strain at the bottom. With eps_cu
  // = -0.0035, a0 = -3.5e-5 and b0 = 7e-5 start at -1.05e-4 on top and 3.5e-5 at the bottom.
  double b0 = M > 0.0 ? -0.02 * eps_cu : (M < 0.0 ? 0.02 * eps_cu : 0.0);

  Kontext& k = g_kontext;
  k.q = q, k.A = A, k.z = z, k.n = n, k.alle_stab = alle_stab, k.N = N, k.M = M;
  double skalierung = 1.0;
  int code = -1;
  for (int wiederholung = 0;; ++wiederholung) {
    double x[2] = {a0, b0}, f[2];
    int dim = 2, maxfev = 1000, info = 0, nfev = 0;
    // Grows only from the fourth attempt on: the six possible attempts use the scale 1, 1, 1, 10,
    // 100 and 1000, thus at most 0.1 here.
    double xtol = 2.5e-6, epsfcn = 0.0001 * skalierung;
    double work[Gleichungssystem_Arbeitslaenge_Differenzen(2)];
    int lwork = Gleichungssystem_Arbeitslaenge_Differenzen(2);
    Solve_Nichtlinear_Hybrid(Residuum_Dehnungszustand, &dim, x, f, &xtol, &maxfev, &epsfcn, &info,
                             work, &lwork, &nfev);
    if (info == -1) {
      *eps_oben = x[0] - x[1];
      *eps_unten = x[0] + x[1];
      code = 0;
      break;
    }
    // Only info 4 earns another start. Any other failure, or a sixth attempt, leaves code at -1
    // and so leads to the raster search.
    if (info != 4 || wiederholung >= 5) break;
    if (wiederholung == 0) {
      double n0, m0;
      Calc_Schnittkraefte(q, A, z, n, a0 - b0, a0 + b0, alle_stab, &n0, &m0);
      // Assumes forces proportional to strain: if the start gives N = -250 and -1000 is wanted, a0
      // is multiplied by 4.
      a0 = Skaliert(a0, N, n0);
      b0 = Skaliert(b0, M, m0);
    } else if (wiederholung == 1) {
      double faktor, eo, eu;
      Calc_Traglastfaktor(q, A, z, n, N, M, alle_stab, &faktor, &eo, &eu);
      // Must come before the divisions by faktor below; without a positive load factor the raster
      // search takes over.
      if (faktor <= 0.0) break;
      a0 = (eo + eu) / (2.0 * faktor);
      b0 = (eu - eo) / faktor;
    } else {
      skalierung *= 10.0;
    }
  }
  if (code < 0) {
    const int r = Get_Eps_Kappa_Raster(q, A, z, n, N, M, alle_stab, eps_oben, eps_unten);
    // Codes 1 to 3 all become 1, although the strains may then hold the ultimate plane. Code -1, a
    // load within 0.5 % of the ultimate one, is accepted and its plane goes on to the limit test.
    if (r > 0) return 1;
  }
  return Grenzen_Pruefen(q, z, n, *eps_oben, *eps_unten);
}

// Alternates scans of the mean strain (for N) and of half the edge difference (for M), then
// corrects in small steps. Returns 0 when balanced within the limits, 1 when not balanced or out
// of budget, 2 when a scan met no sign change, 3 when a limit strain is exceeded and -1 when the
// load is practically the ultimate one. For any code but 0 the strains are those of the ultimate
// plane, or zero if that fails too.
int Get_Eps_Kappa_Raster(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                         double N, double M, int optionen, double* eps_oben, double* eps_unten) {
  // optionen carries the scan flag along with alle_stab; the flag must be masked out, or it alone
  // would switch on the common steel.
  const int alle_stab = optionen & ~kRasterLetzterWechsel;
  *eps_oben = *eps_unten = 0.0;
  if (n < 0 || n > kMaxStaebe) return 1;
  const Betonlinie& b = q->beton;
  const double h = q->hoehe;
  const double eps_lim = Eps_Lim(q, alle_stab);
  const double d = std::fmax(h - q->z_bewehrung_unten, h - q->z_bewehrung_oben);
  // Both ends are ten times the strains of the limit plane. With eps_cu = -0.0035, eps_lim = 0.025
  // and h/d = 1.25 the range runs from -0.035 to 10·(-0.0035 + 0.035625) = 0.32125.
  const double a_min = 10.0 * b.eps_cu;
  double a_max;
  if (d == 0.0) a_max = eps_lim == b.eps_cu ? a_min : (h >= 0.0 ? 1e101 : -1e101);
  else a_max = 10.0 * (b.eps_cu + (eps_lim - b.eps_cu) * h / d);
  double summe = 0.0;
  for (int j = 0; j < n; ++j) summe += A[j];
  const bool ohne_flaeche = Round_Value(std::fabs(summe), 7) == 0.0;
  // Chooses the last sign change of a pass instead of the first; ignored for a section without bar
  // area.
  const bool letzter = (optionen & kRasterLetzterWechsel) && !ohne_flaeche;
  const int teile = ohne_flaeche ? 100 : 10;

  Auswerter f{q, A, z, n, alle_stab, N, M};
  constexpr long kMaxAuswertungen = 100000;
  // Here eps_oben = a + b and eps_unten = a − b.
  double a = 0.0, bb = 0.0;
  int ergebnis = 0;
  bool gefunden = false;

  // A plane without section forces (a section without bars in tension).
  auto kraftfrei = [&]() {
    return Round_Value(std::fabs(f.nr), 5) == 0.0 && Round_Value(std::fabs(f.mr), 5) == 0.0;
  };
  // Scans x from x0 to x1 (residual r of the forces at a point), refines the
  // bracket until fertig(); false without a sign change.
  auto scan = [&](double x0, double x1, auto&& setze, auto&& rest, auto&& fertig) {
    // Each pass divides the bracket of the one before, so with 10 parts its width falls to a tenth
    // each time.
    for (;;) {
      double x_vor = x0, r_vor = 0.0, br_a = 0.0, br_b = 0.0;
      bool hat = false;
      for (int i = 0; i <= teile; ++i) {
        const double x = x0 + (x1 - x0) * i / teile;
        setze(x);
        // The false returned here looks like a missing sign change, so callers must look at the
        // counter before they read the result.
        if (f.zaehler > kMaxAuswertungen) return false;
        const double r = rest();
        if (fertig()) return true;
        if (i > 0) {
          // Without bar area a point free of forces closes the bracket too, even where the
          // residual keeps its sign.
          const bool wechsel = (r_vor < 0.0) != (r < 0.0) || (ohne_flaeche && kraftfrei());
          if (wechsel) {
            br_a = x_vor, br_b = x, hat = true;
            if (!letzter) break;
          }
        }
        x_vor = x, r_vor = r;
      }
      if (!hat) return false;
      // Reached when rounding leaves no value between the ends. True then does not mean that
      // fertig() held, which is why the callers test Gefunden() themselves.
      if (br_a == x0 && br_b == x1) return true;  // no finer bracket to be had
      x0 = br_a, x1 = br_b;
    }
  };

  // With bars two rounds suffice as a start for the correction phase. Without bars the real bound
  // is the 50000 evaluations below, which leaves half the budget for that phase.
  const int runden = ohne_flaeche ? 1000000 : 2;
  for (int runde = 0; runde < runden && !gefunden; ++runde) {
    if (ohne_flaeche && f.zaehler >= 50000) break;
    // a-scan with b fixed.
    const bool ok_a = scan(
        a_min + bb, a_max - bb, [&](double x) { a = x; f(a + bb, a - bb); }, [&] { return f.dN(); },
        [&] { return std::fabs(f.dN()) < std::fmax(0.005 * std::fabs(f.dM()), kKraftToleranz); });
    // Tested before ok_a so that a spent budget ends as code 1, not as 2.
    if (f.zaehler > kMaxAuswertungen) break;
    if (!ok_a) {
      ergebnis = 2;
      break;
    }
    if (f.Gefunden()) {
      gefunden = true;
      break;
    }
    // b-scan with a fixed.
    const double w = std::fmin(a - a_min, a_max - a);
    // While a lies within its range, w keeps both edge strains a ± b inside a_min and a_max. The
    // scan starts with the top edge compressed for M >= 0 and with the bottom edge compressed for
    // M < 0.
    const double b0 = M < 0.0 ? w : -w, b1 = M < 0.0 ? -w : w;
    const bool ok_b = scan(
        b0, b1, [&](double x) { bb = x; f(a + bb, a - bb); }, [&] { return f.dM(); },
        [&] { return std::fabs(f.dM()) < std::fmax(0.005 * std::fabs(f.dN()), kKraftToleranz); });
    if (f.zaehler > kMaxAuswertungen) break;
    if (!ok_b) {
      ergebnis = 2;
      break;
    }
    if (f.Gefunden()) gefunden = true;
  }

  double eo = a + bb, eu = a - bb;
  if (!gefunden && ergebnis == 0 && f.zaehler <= kMaxAuswertungen) {
    // Correction phase from the last plane of the scans.
    f(eo, eu);
    while (!f.Gefunden() && f.zaehler <= kMaxAuswertungen) {
      // The step follows the residual up to a cap: 10 gives 4e-4, while 100 would give 4e-3 and is
      // cut to 0.0015.
      double r = f.dN(), s = std::fmin(4e-5 * std::fabs(r), 0.0015);
      while (std::fabs(r) > kKraftToleranz && f.zaehler <= kMaxAuswertungen) {
        // Shifts both edges alike: a normal force below N needs more strain, one above it less.
        const double delta = r <= 0.0 ? s : -s;
        eo += delta, eu += delta;
        f(eo, eu);
        const double r_neu = f.dN();
        // Past the root: the step shrinks to the secant's share.
        if ((r_neu < 0.0) != (r < 0.0)) s *= std::fabs(r_neu) / (std::fabs(r) + std::fabs(r_neu));
        r = r_neu;
      }
      r = f.dM(), s = std::fmin(4e-5 * std::fabs(r), 0.0015);
      while (std::fabs(r) > kKraftToleranz && f.zaehler <= kMaxAuswertungen) {
        const double richtung = r > 0.0 ? 1.0 : -1.0;
        // Turns the plane about z_schwerpunkt: the two shares add up to s and the strain at that
        // depth stays as it is, so the moment is corrected without changing the mean level found
        // for N there.
        eo += richtung * q->z_schwerpunkt / h * s;
        eu -= richtung * (h - q->z_schwerpunkt) / h * s;
        f(eo, eu);
        const double r_neu = f.dM();
        // A residual going from -3 to 1 cuts the step to 1/(3 + 1), a quarter.
        if ((r_neu < 0.0) != (r < 0.0)) s *= std::fabs(r_neu) / (std::fabs(r) + std::fabs(r_neu));
        r = r_neu;
      }
    }
    gefunden = f.Gefunden();
  }
  // A spent budget overrides any code set by the scans.
  if (f.zaehler > kMaxAuswertungen) ergebnis = 1;
  else if (!gefunden && ergebnis == 0) ergebnis = 1;

  if (ergebnis == 0) {
    const double eps_lim_o = alle_stab ? q->stahl_stab.eps_su : q->stahl_oben.eps_su;
    const double eps_lim_u = alle_stab ? q->stahl_stab.eps_su : q->stahl_unten.eps_su;
    auto dehnung = [&](double zz) { return Dehnung_Auf_Linie(0.0, eo, h, eu, zz); };
    // Rounding to eight places keeps numerical noise from counting as a violation: an excess of
    // 4e-9 is none.
    auto positiv = [](double x) { return Round_Value(x, 8) > 0.0; };
    auto negativ = [](double x) { return Round_Value(x, 8) < 0.0; };
    bool verletzt = positiv(dehnung(q->z_bewehrung_oben) - eps_lim_o) ||
                    positiv(dehnung(q->z_bewehrung_unten) - eps_lim_u);
    const bool unten_druck = dehnung(q->z_bewehrung_unten) <= dehnung(q->z_bewehrung_oben);
    const double r = b.eps_c2 / b.eps_cu;
    const double z_d = unten_druck ? h : 0.0, z_a = unten_druck ? 0.0 : h;
    // Same eps_c2 point as in Grenzen_Pruefen, measured from the top edge in both cases.
    const double z_c = unten_druck ? r * h : (1.0 - r) * h;
    verletzt = verletzt || negativ(dehnung(z_d) - b.eps_cu) || negativ(dehnung(z_c) - b.eps_c2) ||
               negativ(dehnung(z_a) - b.eps_c2);
    if (verletzt) ergebnis = 3;
  }
  if (ergebnis != 0) {
    double faktor, fo, fu;
    if (Calc_Traglastfaktor(q, A, z, n, N, M, alle_stab, &faktor, &fo, &fu) == 0) {
      eo = fo, eu = fu;
      // Replaces whichever code led here, so -1 covers a failed search as well as exceeded limits.
      if (0.995 < faktor && faktor < 1.005) ergebnis = -1;
    } else {
      eo = eu = 0.0;
    }
  }
  *eps_oben = Round_Value(eo, 10);
  *eps_unten = Round_Value(eu, 10);
  return ergebnis;
}

// Corrects mean strain c and curvature kappa side by side, each from its own residual. Code 0 says
// only that the forces balance; no limit strain is tested.
int Get_Eps_Kappa_Koordinaten(const Schichtenquerschnitt* q, const double A[], const double z[],
                              int n, double N, double M, int alle_stab, double* eps_oben,
                              double* eps_unten) {
  *eps_oben = *eps_unten = 0.0;
  if (n < 0 || n > kMaxStaebe) return 1;
  const Betonlinie& b = q->beton;
  const double h = q->hoehe;
  const double eps_lim = Eps_Lim(q, alle_stab);
  const double r = 0.001 * (eps_lim - b.eps_cu);
  Auswerter f{q, A, z, n, alle_stab, N, M};

  double c = -r;
  if (N <= -1e-5) {
    // Example: if uniform eps_cu gives -4000 and N is -1000, c starts at a quarter of the mean of
    // eps_cu and eps_c2, i.e. -0.00275/4 = -6.9e-4.
    f(b.eps_cu, b.eps_cu);
    // Scaled from the uniform ultimate compression (compressive, as N).
    c = f.nr != 0.0 ? N * (b.eps_cu + b.eps_c2) / 2.0 / f.nr : -r;
  } else if (N >= 1e-5) {
    f(eps_lim, eps_lim);
    c = f.nr > 0.0 ? N * eps_lim / f.nr : r;
  }
  double kappa = -2.0 * r / h;
  if (M >= 1e-5 || M <= -1e-5) {
    double eo, eu;
    // The reference plane has the compressed edge at eps_cu and the outermost bar on the other
    // side at eps_lim; its curvature is then scaled by M over its moment.
    if (M > 0.0) {
      const double zs = n > 0 ? z[Index_Of_Extreme(n, z, 1)] : q->z_bewehrung_unten;
      eo = b.eps_cu;
      eu = Dehnung_Auf_Linie(0.0, b.eps_cu, zs, eps_lim, h);
    } else {
      const double zs = n > 0 ? z[Index_Of_Extreme(n, z, 0)] : q->z_bewehrung_oben;
      eu = b.eps_cu;
      eo = Dehnung_Auf_Linie(h, b.eps_cu, zs, eps_lim, 0.0);
    }
    f(eo, eu);
    kappa = f.mr != 0.0 ? (eu - eo) / h * M / f.mr : (eu - eo) / h;
  }

  // Secant through the last two points, or, when the residual did not
  // shrink, the step reversed and halved from the older point; the newer
  // point then becomes the older one, so a worse point is not kept for ever
  // (the other coordinate changes the residuals meanwhile).
  struct Koordinate {
    double x_alt = 0.0, r_alt = 0.0;
    bool hat_alt = false;
    // The first call has no older point and steps by start against the sign of r. Later, x_alt = 1
    // with r 8 and x = 2 with r 4 give the secant value 3; had r grown instead, the result would
    // be 1 - 0.5 = 0.5.
    double Schritt(double x, double r, double start) {
      double x_neu;
      if (!hat_alt) x_neu = x + (r < 0.0 ? start : -start);
      else if (std::fabs(r) >= std::fabs(r_alt)) x_neu = x_alt - (x - x_alt) / 2.0;
      else x_neu = r != r_alt ? x - r * (x - x_alt) / (r - r_alt) : x;
      x_alt = x, r_alt = r, hat_alt = true;
      return x_neu;
    }
  } kc, kk;

  double eo = c - kappa * h / 2.0, eu = c + kappa * h / 2.0;
  for (;;) {
    eo = c - kappa * h / 2.0, eu = c + kappa * h / 2.0;
    // Unlike the early return above, this failure hands out the last plane tried.
    if (f.zaehler >= 10001) {
      f(eo, eu);
      *eps_oben = eo, *eps_unten = eu;
      return 1;
    }
    f(eo, eu);
    if (f.Gefunden()) break;
    // Both corrections use the forces of the same evaluation; the new c takes effect on kappa's
    // residual only in the next pass.
    if (std::fabs(f.dN()) > kKraftToleranz) c = kc.Schritt(c, f.dN(), std::fabs(r));
    if (std::fabs(f.dM()) > kKraftToleranz) {
      // Scaling by M over the moment reached needs both to be nonzero; otherwise kappa takes
      // secant steps like c.
      if (M != 0.0 && f.mr != 0.0) kappa *= M / f.mr;
      else kappa = kk.Schritt(kappa, f.dM(), std::fabs(2.0 * r / h));
    }
  }
  *eps_oben = eo, *eps_unten = eu;
  return 0;
}

// Pattern search on the mean strain a and half the edge difference b, needing no derivatives or
// sign changes. As in Get_Eps_Kappa_Koordinaten, limit strains are not tested.
int Get_Eps_Kappa_Mustersuche(const Schichtenquerschnitt* q, const double A[], const double z[],
                              int n, double N, double M, int alle_stab, double* eps_oben,
                              double* eps_unten) {
  *eps_oben = *eps_unten = 0.0;
  if (n < 0 || n > kMaxStaebe) return 1;
  const double R = Eps_Lim(q, alle_stab) - q->beton.eps_cu;
  double s_a = 0.01 * R, s_b = 0.02 * R;
  Auswerter f{q, A, z, n, alle_stab, N, M};
  double a = 0.0, b = 0.0;
  // Taken as the residual of the unstrained plane without evaluating it; for N = M = 0 the loop is
  // skipped and both strains stay zero.
  double best = std::sqrt(N * N + M * M);
  const double zuege[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  while (best > kKraftToleranz) {
    int wahl = -1;
    double wahl_norm = best;
    // All four neighbours are tried from the same centre and the best one wins, so a and b must
    // not change inside this loop.
    for (int i = 0; i < 4; ++i) {
      const double ta = a + zuege[i][0] * s_a, tb = b + zuege[i][1] * s_b;
      f(ta - tb, ta + tb);
      // The only way out without balance; the strains returned are those of the trial just
      // evaluated, not of the best plane.
      if (f.zaehler > 100001) {
        *eps_oben = ta - tb, *eps_unten = ta + tb;
        return 1;
      }
      const double norm = std::hypot(f.dN(), f.dM());
      if (norm < wahl_norm) wahl = i, wahl_norm = norm;
    }
    if (wahl >= 0) {
      a += zuege[wahl][0] * s_a, b += zuege[wahl][1] * s_b;
      best = wahl_norm;
    } else {
      // No neighbour was better, so the centre stays and the mesh is halved in both directions.
      s_a /= 2.0, s_b /= 2.0;
    }
  }
  *eps_oben = a - b, *eps_unten = a + b;
  return 0;
}

// Successive calls run the raster, coordinate and pattern searches and then Get_Eps_Kappa. The
// meaning of the code returned changes with the search: -1 and 3, for instance, come only from the
// raster search.
int GetEps1A(const Schichtenquerschnitt* q, const double A[], const double z[], int n, double N,
             double M, int alle_stab, double* eps_oben, double* eps_unten) {
  int& v = g_kontext.getEps1A_zaehler;
  std::printf("GetEps1A, v = %d\n", v);
  std::fflush(stdout);
  int r;
  if (v == 3) r = Get_Eps_Kappa_Koordinaten(q, A, z, n, N, M, alle_stab, eps_oben, eps_unten);
  else if (v == 4) r = Get_Eps_Kappa_Mustersuche(q, A, z, n, N, M, alle_stab, eps_oben, eps_unten);
  else if (v == 2) r = Get_Eps_Kappa_Raster(q, A, z, n, N, M, alle_stab, eps_oben, eps_unten);
  else r = Get_Eps_Kappa(q, A, z, n, N, M, alle_stab, eps_oben, eps_unten);
  // After 5 the cycle returns to 2: 5 + 1 = 6 exceeds 5.
  v = v + 1 > 5 ? 2 : v + 1;
  return r;
}

// Writes the residual norm on a grid of 101 × 101 planes to two files in the TEMP directory, in
// per mille: one by mean strain and edge difference, the other by the two edge strains. Without
// TEMP or an open file it returns silently.
void Dump_Dehnungsraster(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                         double N, double M, int alle_stab) {
  const char* temp = VUKGetEnv("TEMP");
  if (!temp) return;
  const std::string dir = temp;
  FILE* f1 = std::fopen(Vuk_Join_Path(dir, "f2.dat").c_str(), "w");
  if (!f1) return;
  FILE* f2 = std::fopen(Vuk_Join_Path(dir, "f2b.dat").c_str(), "w");
  if (!f2) {
    std::fclose(f1);
    return;
  }
  const Betonlinie& b = q->beton;
  const double h = q->hoehe, eps_lim = Eps_Lim(q, alle_stab);
  const double z_tief = n > 0 ? z[Index_Of_Extreme(n, z, 1)] : q->z_bewehrung_unten;
  const double z_hoch = n > 0 ? z[Index_Of_Extreme(n, z, 0)] : q->z_bewehrung_oben;
  // Each edge from eps_cu up to its strain on the plane that puts the
  // farthest bar at eps_lim while the other edge is at eps_cu.
  const double oben_bis = Dehnung_Auf_Linie(h, b.eps_cu, z_hoch, eps_lim, 0.0);
  const double unten_bis = Dehnung_Auf_Linie(0.0, b.eps_cu, z_tief, eps_lim, h);
  // Minimum and maximum start reversed so that the first grid point sets both.
  double em[2] = {1e100, -1e100}, ka[2] = {1e100, -1e100}, fm[2] = {1e100, -1e100};
  for (int i = 0; i <= 100; ++i) {
    const double eo = b.eps_cu + (oben_bis - b.eps_cu) * i / 100.0;
    for (int j = 0; j <= 100; ++j) {
      const double eu = b.eps_cu + (unten_bis - b.eps_cu) * j / 100.0;
      double nr, mr;
      Calc_Schnittkraefte(q, A, z, n, eo, eu, alle_stab, &nr, &mr);
      const double f = std::sqrt((N - nr) * (N - nr) + (M - mr) * (M - mr));
      const double epsm = (eo + eu) / 2.0 * 1000.0, diff = (eu - eo) * 1000.0;
      std::fprintf(f1, "%f %f %f\n", epsm, diff, f);
      std::fprintf(f2, "%f %f %f\n", eo * 1000.0, eu * 1000.0, f);
      em[0] = std::fmin(em[0], epsm), em[1] = std::fmax(em[1], epsm);
      ka[0] = std::fmin(ka[0], diff), ka[1] = std::fmax(ka[1], diff);
      fm[0] = std::fmin(fm[0], f), fm[1] = std::fmax(fm[1], f);
    }
  }
  std::fclose(f1);
  std::fclose(f2);
  std::printf("epsm (min/max)    %f   %f\n", em[0], em[1]);
  std::printf("kappa (min/max)   %f   %f\n", ka[0], ka[1]);
  std::printf("f2 (min/max)      %f   %f\n", fm[0], fm[1]);
}
