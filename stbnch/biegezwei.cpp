// Two-layer bending design with existing bars.
#include <cmath>

#include "material/ctools.h"
#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"

using bemess_internal::Ergebnis_Leeren;
using bemess_internal::Hebel_Betondruck;

namespace {

// Accepts a one-sided result: neither area below −1e-6 and at least one practically zero. Areas of
// 0 and 7 pass, 3 and 4 do not.
bool Zulaessig(const Bemessungsergebnis& e) {
  return e.as_oben >= -1e-6 && e.as_unten >= -1e-6 && (e.as_oben <= 1e-6 || e.as_unten <= 1e-6);
}

// Neither solver is handed the section, so the state must hold the working copy and both layers
// before this is called.
int Zweilagig(Bemessungszustand* zs, Bemessungsergebnis* e, double N, double M, double gamma) {
  return zs->minimalsumme_suche ? Calc_Bewehrung_Minimalsumme(e, N, M, gamma)
                                : Calc_Bewehrung_Zweilagig(e, N, M, gamma);
}

}  // namespace

int Calc_Biegebemessung_Zweilagig(const Schichtenquerschnitt* querschnitt,
                                  Bemessungsergebnis* ergebnis, double N, double M,
                                  double gamma_vorgabe) {
  Ergebnis_Leeren(ergebnis);
  // The counts are checked before the working copy is taken; a section beyond the limits gives an
  // error result and 1.
  if (querschnitt->anzahl_schichten > kMaxSchichten || querschnitt->anzahl_lagen > kMaxLagen ||
      querschnitt->anzahl_lagen < 0) {
    Set_Bemessungsergebnis_Fehler(ergebnis);
    return 1;
  }
  Bemessungszustand* zs = Get_Bemessungszustand();
  bemess_internal::Arbeitskopie_Nehmen(zs, querschnitt);
  // A reference into the working copy: the bar count and flags changed below leave the caller's
  // section as it was.
  Schichtenquerschnitt& q = zs->q;
  zs->anzahl_bemessungslagen = 2;
  zs->ringe_fuer = nullptr;
  zs->lage[0] = {q.stahl_oben, q.z_bewehrung_oben, 0.0};
  zs->lage[1] = {q.stahl_unten, q.z_bewehrung_unten, 0.0};

  int r = Zweilagig(zs, ergebnis, N, M, gamma_vorgabe);

  if (r <= 0 && (ergebnis->as_oben < -1e-6 || ergebnis->as_unten < -1e-6)) {
    // A negative area: the positive difference alone, redesigned with the
    // factor it reaches.
    double A[2];
    // Areas of −2 above and 5 below become 0 and 7; 3 above and −1 below become 4 and 0.
    if (ergebnis->as_unten > ergebnis->as_oben) A[0] = 0.0, A[1] = ergebnis->as_unten - ergebnis->as_oben;
    else A[0] = ergebnis->as_oben - ergebnis->as_unten, A[1] = 0.0;
    const double z[2] = {q.z_bewehrung_oben, q.z_bewehrung_unten};
    double lambda, eo, eu;
    Calc_Traglastfaktor(&q, A, z, 2, N, M, 0, &lambda, &eo, &eu);
    r = 0;
    // If the single layer falls short of the factor already found, there is no redesign: the
    // negative area stays and the next test turns it into an error.
    if (ergebnis->gamma <= lambda) r = Zweilagig(zs, ergebnis, N, M, lambda);
    if (r <= 0 && !Zulaessig(*ergebnis)) {
      Set_Bemessungsergebnis_Fehler(ergebnis);
      return 1;
    }
    // A given factor near 0 means one that varies with the strain of the lower layer. The 0.005 is
    // a tolerance: for 1.75 a result of 1.746 passes, 1.74 gives code 3.
    const double g_req = std::fabs(gamma_vorgabe) >= 1e-5
                             ? gamma_vorgabe - 0.005
                             : Gamma_Variabel(ergebnis->eps_lage_unten) - 0.005;
    if (g_req > ergebnis->gamma) {
      r = 3;
      if (q.anzahl_lagen <= 0) {
        ergebnis->z_betondruck = Hebel_Betondruck(&q, ergebnis->eps_oben, ergebnis->eps_unten);
        return 3;
      }
      // With existing bars the design without them may still do.
    }
  }

  if (q.anzahl_lagen > 0) {
    // The same design without the existing bars, for comparison.
    const int n_staebe = q.anzahl_lagen;
    q.anzahl_lagen = 0;
    q.bemessung_flags &= ~kFlagGespiegelt;  // the mirrored copy holds the bars
    Bemessungsergebnis& v = zs->vergleich;
    Ergebnis_Leeren(&v);
    const int r2 = Zweilagig(zs, &v, N, M, gamma_vorgabe);
    ergebnis->anzahl_staebe = n_staebe;
    // The design with bars stays if the one without fails, or if it succeeded itself and needs no
    // more area. At 12 against 10 the variant without bars wins.
    if (r2 > 0 || (ergebnis->as_gesamt <= v.as_gesamt && r <= 0)) {
      q.anzahl_lagen = n_staebe;
      q.bemessung_flags &= ~kFlagGespiegelt;
      for (int i = 0; i < n_staebe; ++i) {
        ergebnis->as_stab[i] = querschnitt->as_lage[i];
        ergebnis->z_stab[i] = querschnitt->z_lage[i];
      }
    } else {
      const int status = ergebnis->status;
      *ergebnis = v;
      ergebnis->status |= status;
      // A nonzero code of the comparison comes first; −3 tells that the design with bars had
      // failed, 0 that this one merely needs less.
      r = r2 != 0 ? r2 : (r > 0 ? -3 : 0);
      ergebnis->anzahl_staebe = n_staebe;
      for (int i = 0; i < n_staebe; ++i) {
        // The bars are reported with no area. q also keeps its count of 0, so the minimum check
        // and the lever arms below leave them out too.
        ergebnis->as_stab[i] = 0.0;
        ergebnis->z_stab[i] = querschnitt->z_lage[i];
      }
    }
  }

  // Code 3 keeps the areas and strains found, other positive codes replace them with the error
  // result. Negative codes go on as usable results.
  if (r >= 1) {
    if (r == 3) {
      ergebnis->z_betondruck = Hebel_Betondruck(&q, ergebnis->eps_oben, ergebnis->eps_unten);
      return 3;
    }
    Set_Bemessungsergebnis_Fehler(ergebnis);
    return r;
  }

  const double hebel = Hebel_Betondruck(&q, ergebnis->eps_oben, ergebnis->eps_unten);
  if (Round_Value(hebel, 5) > 0.0 && Round_Value(q.mindestbewehrung_prozent, 6) > 0.0 &&
      (std::fabs(N) >= 1e-5 || std::fabs(M) >= 1e-5)) {
    double A[2] = {ergebnis->as_oben, ergebnis->as_unten};
    const double z[2] = {zs->lage[0].z, zs->lage[1].z};
    // The areas are copied back even when the check reports a problem; −4 then replaces an earlier
    // −3.
    if (Check_Mindestbewehrung(&q, A, z, 0, 1, 2, N, M, kModusZweilagig, gamma_vorgabe, ergebnis) != 0)
      r = -4;
    ergebnis->as_oben = A[0], ergebnis->as_unten = A[1];
    ergebnis->as_gesamt = A[0] + A[1];
  }
  zs->lage[0].as = ergebnis->as_oben;
  zs->lage[1].as = ergebnis->as_unten;
  ergebnis->z_zugkraft =
      Calc_Zugkraft_Lage(2, &q.beton, ergebnis->eps_oben, ergebnis->eps_unten, q.hoehe);
  // Computed again because the minimum check was handed the result and may have changed the edge
  // strains.
  ergebnis->z_betondruck = Hebel_Betondruck(&q, ergebnis->eps_oben, ergebnis->eps_unten);
  return r;
}
