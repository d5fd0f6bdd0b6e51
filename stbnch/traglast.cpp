/*
 * Searches the ultimate strain boundary for the plane whose forces are a positive multiple of the
 * action. Calc_Traglastfaktor walks the boundary in coarse steps and passes every plane to
 * Calc_Kraftwinkel, which compares it with the plane before and keeps sign changes of the angle as
 * candidates in g_suche. Brent then refines each candidate through Kraftwinkel_Nach_Schritt, and
 * the smallest valid factor wins. Actions with N or M near zero branch off to
 * Calc_Traglastfaktor_Sonderfall. The candidates and the table of section forces are file-wide
 * state, so two searches must not run at the same time.
 */
#include "stbnch/traglast.h"

#include <cmath>
#include <optional>

#include "material/ctools.h"
#include "material/polysect.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "stbnch/brent.h"
#include "stbnch/dehnebene.h"
#include "stbnch/ebenen_tabelle.h"
#include "stbnch/schnitt.h"

namespace {

// Crossings kept per search; when more occur, those starting farthest from angle zero drop out.
constexpr int kKandidaten = 5;

// The state of one search of Calc_Traglastfaktor.
struct Suche {
  // 1e100 marks an empty or discarded slot; it sorts behind every real angle.
  double kandidat_winkel[kKandidaten];
  double kandidat_faktor[kKandidaten];
  double kandidat_eps_oben[kKandidaten], kandidat_eps_unten[kKandidaten];
  double kandidat_schritt[kKandidaten];
  // Counts recorded crossings, not filled slots, so it can exceed kKandidaten and has to be capped
  // before it is used as an index bound.
  int anzahl_kandidaten;
  // Nonzero makes the next Calc_Kraftwinkel call store its plane without comparing; set before
  // each walk so that the jump from one walk's end to the next one's start is not taken for a
  // crossing.
  double erster_aufruf;
  double winkel_vorher, faktor_vorher;
  double eps_oben_vorher, eps_unten_vorher;

  void Reset() {
    for (int i = 0; i < kKandidaten; ++i) {
      kandidat_winkel[i] = 1e100;
      kandidat_faktor[i] = kandidat_eps_oben[i] = kandidat_eps_unten[i] = kandidat_schritt[i] = 0.0;
    }
    anzahl_kandidaten = 0;
    erster_aufruf = 1.0;
    winkel_vorher = 1e100;
    faktor_vorher = eps_oben_vorher = eps_unten_vorher = 0.0;
  }
};

// Starts through Reset because zero-filled angles would look like perfect hits and push real
// candidates out.
Suche g_suche = [] {
  Suche s;
  s.Reset();
  return s;
}();
const int kTraglastRegistered = Register_State_Reset([] { g_suche.Reset(); });

// Absolute bound, used alike for forces, moments and the dimensionless factor.
bool Klein(double x) { return -1e-5 < x && x < 1e-5; }

// Section forces without bars by plane, for the few sections the searches
// alternate between: the searches of the concrete's own capacity walk the
// same planes for every action on a section and differ only in where they
// stop.
struct Traglast_Kraefte {
  double N, M;
};
struct Traglast_Ebenen {
  ebenen_internal::Ebenen_Tabelle<Traglast_Kraefte> tabelle;
  // The section of the running search; the table serves no other.
  const Schichtenquerschnitt* aktiv = nullptr;
  void Reset() {
    tabelle.Reset();
    aktiv = nullptr;
  }
};
Traglast_Ebenen g_traglast_ebenen;
const int kTraglastEbenenRegistered = Register_State_Reset([] { g_traglast_ebenen.Reset(); });

// Serves q from the table while a search without bars runs on it.
class Traglast_Ebenen_Fuer {
 public:
  // The previous section and table generation are read before Waehlen changes the selection, so
  // the destructor can restore them. The selection happens once per search, so the section must
  // stay unchanged while this object lives.
  explicit Traglast_Ebenen_Fuer(const Schichtenquerschnitt* q)
      : vorher_(g_traglast_ebenen.aktiv), generation_(g_traglast_ebenen.tabelle.Aktiv()) {
    (void)kTraglastEbenenRegistered;
    g_traglast_ebenen.tabelle.Waehlen({{q, sizeof *q}});
    g_traglast_ebenen.aktiv = q;
  }
  ~Traglast_Ebenen_Fuer() {
    // The outer search's section, unless a search within gave it up.
    g_traglast_ebenen.tabelle.Bedienen(generation_);
    g_traglast_ebenen.aktiv = vorher_;
  }
  // A copy would restore the outer search's state a second time.
  Traglast_Ebenen_Fuer(const Traglast_Ebenen_Fuer&) = delete;
  Traglast_Ebenen_Fuer& operator=(const Traglast_Ebenen_Fuer&) = delete;

 private:
  const Schichtenquerschnitt* vorher_;
  unsigned generation_;
};

// Calc_Schnittkraefte, from the table for a section without bars.
void Traglast_Schnittkraefte(const Schichtenquerschnitt* q, const double A[], const double z[],
                             int n, double eps_oben, double eps_unten, int alle_stab, double* N,
                             double* M) {
  Traglast_Ebenen& g = g_traglast_ebenen;
  // The key holds only the two edge strains. Forces that depend on a bar list, or that belong to a
  // section other than the selected one, therefore bypass the table.
  if (n != 0 || g.aktiv != q || g.tabelle.Aktiv() == 0) {
    Calc_Schnittkraefte(q, A, z, n, eps_oben, eps_unten, alle_stab, N, M);
    return;
  }
  if (const Traglast_Kraefte* k = g.tabelle.Finden(eps_oben, eps_unten)) {
    *N = k->N, *M = k->M;
    return;
  }
  Traglast_Kraefte k;
  Calc_Schnittkraefte(q, A, z, n, eps_oben, eps_unten, alle_stab, &k.N, &k.M);
  g.tabelle.Merken(eps_oben, eps_unten, k);
  *N = k.N, *M = k.M;
}

// Walk geometry of one side (1: bottom in tension).
struct Seite {
  // Depths from the top: compressed edge, tension edge, governing steel and the pivot for planes
  // compressed throughout; eps_lim is the steel's strain limit.
  double z_d, z_z, z_s, z_c, eps_lim;
};

Seite Geometrie(const Schichtenquerschnitt* q, const double z[], int n, int alle_stab, int seite) {
  const Betonlinie& b = q->beton;
  Seite g;
  if (seite == 1) {
    g.z_d = 0.0, g.z_z = q->hoehe;
    g.z_s = n > 0 ? z[Index_Of_Extreme(n, z, 1)] : q->z_bewehrung_unten;
    // Depth where the line from εcu at the compressed edge to zero at the opposite edge passes
    // εc2. With −2 ‰, −3.5 ‰ and a height of 0.2 this is (1 − 0.5714)·0.2 = 0.0857; the other side
    // mirrors it to 0.1143.
    g.z_c = (1.0 - b.eps_c2 / b.eps_cu) * q->hoehe;
    g.eps_lim = alle_stab ? q->stahl_stab.eps_su : q->stahl_unten.eps_su;
  } else {
    g.z_d = q->hoehe, g.z_z = 0.0;
    g.z_s = n > 0 ? z[Index_Of_Extreme(n, z, 0)] : q->z_bewehrung_oben;
    g.z_c = b.eps_c2 / b.eps_cu * q->hoehe;
    g.eps_lim = alle_stab ? q->stahl_stab.eps_su : q->stahl_oben.eps_su;
  }
  return g;
}

void Zu_Kanten(int seite, double eps_d, double eps_z, double* eps_oben, double* eps_unten) {
  *eps_oben = seite == 1 ? eps_d : eps_z;
  *eps_unten = seite == 1 ? eps_z : eps_d;
}

// Zeroes the outputs and passes the code through, so failures can be returned in one statement.
int Fehlschlag(int ergebnis, double* faktor, double* eps_oben, double* eps_unten) {
  *faktor = *eps_oben = *eps_unten = 0.0;
  return ergebnis;
}

}  // namespace

double Calc_Kraftwinkel(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double N, double M, int alle_stab, double eps_oben, double eps_unten,
                        double schritt) {
  (void)kTraglastRegistered;
  Suche& s = g_suche;
  const double a_alt = s.erster_aufruf != 0.0 ? 0.0 : s.winkel_vorher;
  double nr, mr;
  Traglast_Schnittkraefte(q, A, z, n, eps_oben, eps_unten, alle_stab, &nr, &mr);
  // Dot and cross product of action and resistance give the signed angle between them through
  // atan2. For a resistance of exactly twice the action the cross product is 0, the angle 0 and
  // the factor below 2.
  const double dot = N * nr + M * mr, cross = N * mr - M * nr;
  const double winkel = std::atan2(cross, dot);
  s.winkel_vorher = winkel;
  // Projection of the resistance on the action; negative when the two point in opposite
  // directions. The action must not be zero here.
  const double faktor = dot / (N * N + M * M);
  if (s.erster_aufruf != 0.0) {
    s.eps_oben_vorher = eps_oben, s.eps_unten_vorher = eps_unten, s.faktor_vorher = faktor;
    s.erster_aufruf = 0.0;
    return winkel;
  }
  bool kreuzung = false;
  // Zero counts as the positive side, so a plane lying exactly on the direction is not counted
  // twice. A force-free plane also yields angle 0, but with factor 0, and is no crossing.
  if (a_alt >= 0.0 && winkel < 0.0) kreuzung = !(a_alt == 0.0 && s.faktor_vorher == 0.0);
  else if (a_alt < 0.0 && winkel >= 0.0) kreuzung = !(winkel == 0.0 && faktor == 0.0);
  // The angle also changes sign at ±π, where the resistance opposes the action; there the factors
  // are negative and the change is ignored.
  if (kreuzung && faktor >= 0.0 && s.faktor_vorher >= 0.0) {
    // The previous plane joins the five kept, ordered by |angle|.
    double w[kKandidaten + 1], f[kKandidaten + 1], eo[kKandidaten + 1], eu[kKandidaten + 1],
        st[kKandidaten + 1], betrag[kKandidaten + 1];
    int index[kKandidaten + 1];
    for (int i = 0; i < kKandidaten; ++i) {
      w[i] = s.kandidat_winkel[i], f[i] = s.kandidat_faktor[i];
      eo[i] = s.kandidat_eps_oben[i], eu[i] = s.kandidat_eps_unten[i];
      st[i] = s.kandidat_schritt[i];
    }
    // The plane before the crossing is stored with the step that led across it, so the root lies
    // between step 0 and that step.
    w[kKandidaten] = a_alt, f[kKandidaten] = s.faktor_vorher;
    eo[kKandidaten] = s.eps_oben_vorher, eu[kKandidaten] = s.eps_unten_vorher;
    st[kKandidaten] = schritt;
    for (int i = 0; i <= kKandidaten; ++i) betrag[i] = std::fabs(w[i]);
    Sort_Index_By_Value(betrag, index, kKandidaten + 1);
    for (int i = 0; i < kKandidaten; ++i) {
      const int k = index[i];
      s.kandidat_winkel[i] = w[k], s.kandidat_faktor[i] = f[k];
      s.kandidat_eps_oben[i] = eo[k], s.kandidat_eps_unten[i] = eu[k];
      s.kandidat_schritt[i] = st[k];
    }
    ++s.anzahl_kandidaten;
  }
  s.eps_oben_vorher = eps_oben, s.eps_unten_vorher = eps_unten, s.faktor_vorher = faktor;
  return winkel;
}

// Steps local copies of the strains, so each trial t starts from the same candidate plane. The
// angle must be formed as in Calc_Kraftwinkel, otherwise the signs at the bracket's ends would not
// match.
double Kraftwinkel_Nach_Schritt(double t, void* parameter) {
  const Kraftwinkel_Parameter& p = *static_cast<const Kraftwinkel_Parameter*>(parameter);
  double eps_d = p.seite == 1 ? p.eps_oben : p.eps_unten;
  double eps_z = p.seite == 1 ? p.eps_unten : p.eps_oben;
  Step_Dehnungsebene(&eps_d, &eps_z, p.z_d, p.z_s, p.z_z, p.z_c, p.eps_lim, p.eps_c2, p.eps_cu, t);
  double eo, eu, nr, mr;
  Zu_Kanten(p.seite, eps_d, eps_z, &eo, &eu);
  Traglast_Schnittkraefte(p.q, p.A, p.z, p.n, eo, eu, p.alle_stab, &nr, &mr);
  return std::atan2(p.N * mr - p.M * nr, p.N * nr + p.M * mr);
}

int Calc_Traglastfaktor(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double N, double M, int alle_stab, double* faktor, double* eps_oben,
                        double* eps_unten) {
  // Tested before the capacity check, so an absent action succeeds even with too many bars, and
  // the division by N² + M² further down is never reached with zero.
  if (Klein(N) && Klein(M)) {
    *faktor = 1e100;
    *eps_oben = *eps_unten = 0.0;
    return 0;
  }
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return Fehlschlag(1, faktor, eps_oben, eps_unten);
  // Lives until the function returns, so the special case called below uses the table too.
  std::optional<Traglast_Ebenen_Fuer> ebenen;
  if (n == 0) ebenen.emplace(q);
  double summe = 0.0;
  for (int j = 0; j < n; ++j) summe += A[j];
  // Also true without a bar list, even if the record has its own layers. It loosens the angle
  // tolerance, permits finer steps and shrinks the step after every side instead of after both.
  const bool ohne_flaeche = Round_Value(std::fabs(summe), 7) == 0.0;
  const double tol_winkel = ohne_flaeche ? 0.0004 : 0.0001;
  const double tol_schritt = ohne_flaeche ? 1e-7 : 1e-6;
  if (Klein(N) || Klein(M))
    return Calc_Traglastfaktor_Sonderfall(q, A, z, n, N, M, alle_stab, faktor, eps_oben, eps_unten);

  const Betonlinie& b = q->beton;
  Suche& s = g_suche;
  s.Reset();
  int seite = M >= 0.0 ? 1 : 0;
  const double eps_lim_alle =
      alle_stab ? q->stahl_stab.eps_su : std::fmin(q->stahl_oben.eps_su, q->stahl_unten.eps_su);
  // Half the strain range, negative because the walk runs from tension to compression. With εsu
  // 0.005 and εcu −0.0035 the first step is −0.00425.
  double schritt = -(eps_lim_alle - b.eps_cu) / 2.0;
  bool gewechselt = false;
  const double inv = 1.0 / (N * N + M * M);

  for (;;) {
    const Seite g = Geometrie(q, z, n, alle_stab, seite);
    s.anzahl_kandidaten = 0;
    s.erster_aufruf = 1.0;
    double eps_d = g.eps_lim, eps_z = g.eps_lim, eo, eu;
    if (n == 0) {
      // Without bars the pure-tension plane carries nothing: start from a
      // plane whose angle has settled.
      double d = std::fmax(std::fabs(0.01 * schritt), 1e-7);
      if (schritt < 0.0) d = -d;
      eps_d = d;
      auto auswerten = [&](double sch) {
        eps_z = Dehnung_Auf_Linie(g.z_d, eps_d, g.z_s, g.eps_lim, g.z_z);
        Zu_Kanten(seite, eps_d, eps_z, &eo, &eu);
        return Calc_Kraftwinkel(q, A, z, n, N, M, alle_stab, eo, eu, sch);
      };
      auswerten(d);
      double a_ref = auswerten(d);
      bool ruhig = false;
      for (int k = 2; k <= 1000 && !ruhig; ++k) {
        d /= 2.0;
        eps_d -= d;
        const double w = auswerten(d);
        // Settled means within 5 % of the last angle. The second range is the same test for
        // negative angles, whose bounds swap; equality covers an angle of zero.
        ruhig = (0.95 * a_ref < w && w < 1.05 * a_ref) || (1.05 * a_ref < w && w < 0.95 * a_ref) ||
                w == a_ref;
        if (!ruhig) a_ref = w;
      }
      if (!ruhig) return Fehlschlag(1, faktor, eps_oben, eps_unten);
    }
    Zu_Kanten(seite, eps_d, eps_z, &eo, &eu);
    // Seeds the plane that the first step of the walk is compared with.
    Calc_Kraftwinkel(q, A, z, n, N, M, alle_stab, eo, eu, schritt);
    // A walk from pure tension to uniform compression takes few steps; the
    // bound only guards a stepper that does not move.
    for (int k = 0; k < 1000000; ++k) {
      // An end asked from outside is taken within the walk.
      Vuk_Take_Up_Termination();
      const int r = Step_Dehnungsebene(&eps_d, &eps_z, g.z_d, g.z_s, g.z_z, g.z_c, g.eps_lim,
                                       b.eps_c2, b.eps_cu, schritt);
      Zu_Kanten(seite, eps_d, eps_z, &eo, &eu);
      // Evaluated before the end test, so a crossing in the last step still counts.
      Calc_Kraftwinkel(q, A, z, n, N, M, alle_stab, eo, eu, schritt);
      if (r == -2 || r == 1) break;
    }

    if (s.anzahl_kandidaten > 0) {
      const int m = s.anzahl_kandidaten < kKandidaten ? s.anzahl_kandidaten : kKandidaten;
      for (int i = 0; i < m; ++i) {
        // Angles already within tolerance need no refinement and enter the selection with their
        // recorded plane and factor.
        if (s.kandidat_winkel[i] >= 1e100 || std::fabs(s.kandidat_winkel[i]) <= tol_winkel) continue;
        // The side follows from the candidate's own strains: the edge with the larger strain is
        // the tension edge.
        const int seite_i = s.kandidat_eps_unten[i] > s.kandidat_eps_oben[i] ? 1 : 0;
        const Seite gi = Geometrie(q, z, n, alle_stab, seite_i);
        Kraftwinkel_Parameter p{s.kandidat_eps_oben[i], s.kandidat_eps_unten[i], seite_i, gi.z_d,
                                gi.z_s, gi.z_z, gi.z_c, gi.eps_lim, b.eps_c2, b.eps_cu, q, A, z, n,
                                N, M, alle_stab};
        int status = 0;
        const double t = Brent_Nullstelle(0.0, s.kandidat_schritt[i], Kraftwinkel_Nach_Schritt,
                                          1000, 1e-15, tol_winkel, &p, &status);
        if (status <= 0) {
          s.kandidat_winkel[i] = 1e100;
          continue;
        }
        double ed = seite_i == 1 ? p.eps_oben : p.eps_unten;
        double ez = seite_i == 1 ? p.eps_unten : p.eps_oben;
        Step_Dehnungsebene(&ed, &ez, gi.z_d, gi.z_s, gi.z_z, gi.z_c, gi.eps_lim, b.eps_c2,
                           b.eps_cu, t);
        Zu_Kanten(seite_i, ed, ez, &s.kandidat_eps_oben[i], &s.kandidat_eps_unten[i]);
        double nr, mr;
        Traglast_Schnittkraefte(q, A, z, n, s.kandidat_eps_oben[i], s.kandidat_eps_unten[i],
                                alle_stab, &nr, &mr);
        s.kandidat_faktor[i] = (N * nr + M * mr) * inv;
        s.kandidat_winkel[i] = std::atan2(N * mr - M * nr, N * nr + M * mr);
        // A nearly force-free plane has no meaningful direction, so it is discarded whatever its
        // angle.
        if (Klein(s.kandidat_faktor[i])) s.kandidat_winkel[i] = 1e100;
      }
      int best = -1;
      for (int i = 0; i < m; ++i) {
        // A sign change can come from a jump instead of a zero, so the refined angle must itself
        // pass the tolerance. Among the valid planes the smallest factor governs.
        if (!(std::fabs(s.kandidat_winkel[i]) < tol_winkel && s.kandidat_faktor[i] < 1e100)) continue;
        if (best < 0 || s.kandidat_faktor[i] < s.kandidat_faktor[best]) best = i;
      }
      if (best >= 0) {
        *faktor = s.kandidat_faktor[best];
        *eps_oben = s.kandidat_eps_oben[best];
        *eps_unten = s.kandidat_eps_unten[best];
        return 0;
      }
      s.anzahl_kandidaten = 0;
    }
    seite = 1 - seite;
    // With bar area, both sides are walked before the step shrinks tenfold. From 0.00425 that
    // gives 4.25e-3, 4.25e-4, 4.25e-5 and 4.25e-6; the next value is below 1e-6 and ends the
    // search.
    if (gewechselt || ohne_flaeche) {
      schritt *= 0.1;
      if (std::fabs(schritt) < tol_schritt) return Fehlschlag(2, faktor, eps_oben, eps_unten);
      gewechselt = false;
    } else {
      gewechselt = true;
    }
  }
}

int Calc_Traglastfaktor_Ohne_Stabliste(const Schichtenquerschnitt* q, double N, double M,
                                       int alle_stab, double* faktor, double* eps_oben,
                                       double* eps_unten) {
  // Passing no bars also makes the search eligible for the table of section forces.
  return Calc_Traglastfaktor(q, nullptr, nullptr, 0, N, M, alle_stab, faktor, eps_oben, eps_unten);
}

int Calc_Traglastfaktor_Sonderfall(const Schichtenquerschnitt* q, const double A[],
                                   const double z[], int n, double N, double M, int alle_stab,
                                   double* faktor, double* eps_oben, double* eps_unten) {
  if (!Schnitt_Innerhalb_Kapazitaet(q, n)) return Fehlschlag(1, faktor, eps_oben, eps_unten);
  const Betonlinie& b = q->beton;
  const bool biegung = Klein(N);  // else pure axial force
  int seite = M >= 0.0 ? 1 : 0;
  // Depth at which the axial force acts, from the top. Bending alone gets 1e100, which counts as
  // outside the section and selects the first starting plane below.
  const double e = biegung ? 1e100 : M / N + q->z_schwerpunkt;
  const int letzte = q->anzahl_schichten > 0 ? q->anzahl_schichten - 1 : 0;
  const bool e_aussen = e < q->z_oben[0] || e > q->z_unten[letzte];
  int ergebnis = 1;

  // The passes alternate between the sides; the first is a coarse attempt with few steps, the
  // later ones start finer and may run longer.
  for (int durchgang = 1; durchgang <= 4; ++durchgang) {
    const int max_schritte = durchgang == 1 ? 2000 : 20000;
    double t = durchgang == 1 ? 1e-4 : 1e-5;
    // Geometry of this side; the reinforcement layers stand for the steel.
    Seite g = Geometrie(q, nullptr, 0, alle_stab, seite);
    const Stahllinie& zug =
        alle_stab ? q->stahl_stab : (seite == 1 ? q->stahl_unten : q->stahl_oben);
    const Stahllinie& andere =
        alle_stab ? q->stahl_stab : (seite == 1 ? q->stahl_oben : q->stahl_unten);
    const double eps_y = zug.fy / zug.es;
    const double z_o = seite == 1 ? q->z_bewehrung_oben : q->z_bewehrung_unten;

    double eps_d, eps_z;
    if (e_aussen || (durchgang == 3 && N > 0.0 && Klein(M))) {
      eps_d = b.eps_cu / 2.0;
      eps_z = Dehnung_Auf_Linie(g.z_d, eps_d, g.z_s, g.eps_lim, g.z_z);
    } else if (N <= 0.0) {
      const double r = std::fabs(M / N);
      if (Klein(M)) {
        // For a symmetric section this uniform plane is already the answer: in the test slab, 3500
        // + 840 = 4340 kN against 1000 gives 4.34 at the first evaluation.
        eps_d = eps_z = b.eps_c2;
      } else if (r >= 0.001 && (r >= 1.0 || durchgang == 3)) {
        eps_d = b.eps_cu;
        eps_z = Dehnung_Auf_Linie(g.z_d, b.eps_cu, g.z_s, eps_y, g.z_z);
      } else if (durchgang <= 2 && r < 0.001) {
        eps_d = eps_z = b.eps_c2;
      } else {
        eps_d = b.eps_cu, eps_z = 0.0;
      }
    } else {
      // Line through both layers at their strain limits; with equal limits it is uniform tension.
      eps_d = Dehnung_Auf_Linie(z_o, andere.eps_su, g.z_s, g.eps_lim, g.z_d);
      eps_z = Dehnung_Auf_Linie(z_o, andere.eps_su, g.z_s, g.eps_lim, g.z_z);
    }
    // Negative steps move towards compression. For bending the sign is chosen anew at each step
    // instead.
    if (!biegung) t = N < 0.0 ? -t : t;

    double lambda_vorher = 0.0, aenderung_vorher = 0.0, n_vorher = 0.0, rest_vorher = 0.0;
    bool erster = true, abgelehnt = false, gefunden = false;
    double lambda = 0.0, eo = 0.0, eu = 0.0;
    for (int k = 0; k < max_schritte; ++k) {
      Vuk_Take_Up_Termination();
      Zu_Kanten(seite, eps_d, eps_z, &eo, &eu);
      double nr, mr;
      Traglast_Schnittkraefte(q, A, z, n, eo, eu, alle_stab, &nr, &mr);
      double rest;
      bool taugt;
      if (biegung) {
        lambda = mr / M;
        // Two conditions must hold together: N_R is practically zero and the factor has stopped
        // changing. The 1e100 in the first round keeps a single plane from being accepted.
        rest = erster ? 1e100 : lambda - lambda_vorher;
        taugt = Klein(nr);
        // Bisection on the equilibrium N_R = 0 along the boundary.
        if (!erster && ((nr > 0.0) != (n_vorher > 0.0))) t /= 2.0;
        if (!erster && rest * aenderung_vorher < 0.0) t /= 2.0;
        aenderung_vorher = rest;
        lambda_vorher = lambda;
        n_vorher = nr;
      } else {
        lambda = nr / N;
        rest = Klein(mr) ? 0.0 : mr;
        taugt = true;
        // A sign change of M_R means the balanced plane was passed, so the walk reverses with half
        // the step.
        if (!erster && rest * rest_vorher < 0.0) t = -0.5 * t;
        rest_vorher = rest;
      }
      erster = false;
      if (taugt && lambda >= -1e-4 && std::fabs(rest) <= 1e-4) {
        // The force-free plane balances trivially with factor 0; it ends this pass, and the next
        // one tries the other side.
        if (Klein(lambda)) abgelehnt = true;
        else gefunden = true;
        break;
      }
      double schritt = t;
      if (biegung) {
        // Excess tension moves the plane towards compression, excess compression towards tension.
        if (!Klein(nr)) schritt = nr > 0.0 ? -std::fabs(t) : std::fabs(t);
      }
      const int r = Step_Dehnungsebene(&eps_d, &eps_z, g.z_d, g.z_s, g.z_z, g.z_c, g.eps_lim,
                                       b.eps_c2, b.eps_cu, schritt);
      if (r == 1) break;
      // At an end of the boundary the walk turns back.
      if (r == -1 || r == -2) t = -t;
    }
    if (gefunden) {
      *faktor = Round_Value(lambda, 5);
      *eps_oben = Round_Value(eo, 10);
      *eps_unten = Round_Value(eu, 10);
      return 0;
    }
    // Each pass overwrites this, so the last one decides. A result of 0 may therefore come with
    // factor 0, which callers have to check.
    ergebnis = abgelehnt ? 0 : 1;
    seite = 1 - seite;
  }
  return Fehlschlag(ergebnis, faktor, eps_oben, eps_unten);
}

void Calc_Schnittkraefte_Zwei_Lagen(const Schichtenquerschnitt* q, double A_oben, double A_unten,
                                    double eps_oben, double eps_unten, int alle_stab, double* N,
                                    double* M) {
  // With two entries in the bar list, these forces are computed directly and never come from the
  // table.
  const double A[2] = {A_oben, A_unten};
  const double z[2] = {q->z_bewehrung_oben, q->z_bewehrung_unten};
  Calc_Schnittkraefte(q, A, z, 2, eps_oben, eps_unten, alle_stab, N, M);
}
