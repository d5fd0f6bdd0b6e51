// Bending design of a layered section.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "material/ctools.h"
#include "platform/vukstate.h"
#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/schnitt.h"

using bemess_internal::Ergebnis_Leeren;
using bemess_internal::Hebel_Betondruck;

namespace {

// The design layers of modes 2 and 3: an inner ring of m bars (m/32 the
// share) and the outer ring of 32; writes the layer depths and bit 4 into
// the record.
void Ringe_Aufbauen(Bemessungszustand* zs, Schichtenquerschnitt* q, int modus, double anteil) {
  if (q->r_bewehrung_aussen < q->r_bewehrung_innen) {
    const double t = q->r_bewehrung_aussen;
    q->r_bewehrung_aussen = q->r_bewehrung_innen;
    q->r_bewehrung_innen = t;
  }
  int m = 0;
  if (modus == kModusZweiRinge && anteil > 0.0) {
    m = static_cast<int>(std::floor(32.0 * anteil + 0.5));
    if (m > 32) m = 32;
  }
  const double zs_ = q->z_schwerpunkt;
  for (int k = 0; k < m; ++k)
    zs->lage[k] = {q->stahl_oben, zs_ + q->r_bewehrung_innen * std::sin(2.0 * std::numbers::pi * k / m), 0.0};
  for (int k = 0; k < 32; ++k)
    zs->lage[m + k] = {q->stahl_unten, zs_ + q->r_bewehrung_aussen * std::sin(k * std::numbers::pi / 16.0), 0.0};
  zs->anzahl_bemessungslagen = m + 32;
  zs->anteil_innenring = m / 32.0;
  q->bemessung_flags |= kFlagRinge;
  q->z_bewehrung_oben = zs_ - q->r_bewehrung_aussen;
  q->z_bewehrung_unten = zs_ + q->r_bewehrung_aussen;
  zs->ringe_fuer = q;
  zs->ringe_r_aussen = q->r_bewehrung_aussen;
  zs->ringe_r_innen = q->r_bewehrung_innen;
  zs->ringe_z_schwerpunkt = q->z_schwerpunkt;
  zs->ringe_anteil = anteil;
  zs->ringe_modus = modus;
}

// Whether the layout of an earlier call still serves this record.
bool Ringe_Gueltig(const Bemessungszustand* zs, const Schichtenquerschnitt* q, int modus,
                   double anteil) {
  return (q->bemessung_flags & kFlagRinge) && zs->ringe_fuer == q &&
         zs->ringe_r_aussen == q->r_bewehrung_aussen && zs->ringe_r_innen == q->r_bewehrung_innen &&
         zs->ringe_z_schwerpunkt == q->z_schwerpunkt && zs->ringe_anteil == anteil && zs->ringe_modus == modus;
}

// Whether a design keeps the layout of an earlier call over depths that the
// record itself does not carry (the caller moved them with bit 4 set): then
// its outcome depends on the layout held in the state, not on the record
// alone. A layout built anew writes the depths it keeps, so when the record
// carries those the two ways give the same design.
bool Ringe_Fremde_Tiefen(const Bemessungszustand* zs, const Schichtenquerschnitt* q, int modus) {
  if (modus != kModusRing && modus != kModusZweiRinge) return false;
  if (!Ringe_Gueltig(zs, q, modus, q->anteil_innenring)) return false;
  return !(q->r_bewehrung_aussen >= q->r_bewehrung_innen &&
           q->z_bewehrung_oben == q->z_schwerpunkt - q->r_bewehrung_aussen &&
           q->z_bewehrung_unten == q->z_schwerpunkt + q->r_bewehrung_aussen);
}

}  // namespace

namespace {

// Byte for byte: -0.0 and 0.0 differ, as they may in a design.
template <typename T>
bool Biegebem_Gleich(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

int Biegebemessung_Rechnen(Schichtenquerschnitt* querschnitt, double N, double M,
                           double gamma_vorgabe, int modus, Bemessungsergebnis* ergebnis) {
  Ergebnis_Leeren(ergebnis);
  if (modus != kModusSymmetrisch && modus != kModusRing && modus != kModusZweiRinge)
    return Calc_Biegebemessung_Zweilagig(querschnitt, ergebnis, N, M, gamma_vorgabe);
  if (querschnitt->anzahl_schichten > kMaxSchichten || querschnitt->anzahl_lagen > kMaxLagen ||
      querschnitt->anzahl_lagen < 0) {
    Set_Bemessungsergebnis_Fehler(ergebnis);
    return 1;
  }
  Bemessungszustand* zs = Get_Bemessungszustand();
  int code;
  int n;

  if (modus == kModusSymmetrisch) {
    n = 2;
    bemess_internal::Arbeitskopie_Nehmen(zs, querschnitt);
    zs->q.anzahl_lagen = 0;
    zs->ringe_fuer = nullptr;
    zs->anzahl_bemessungslagen = 2;
    zs->lage[0] = {zs->q.stahl_stab, zs->q.z_bewehrung_oben, 0.0};
    zs->lage[1] = {zs->q.stahl_stab, zs->q.z_bewehrung_unten, 0.0};
    code = Calc_Bemessung_Stabflaeche(2, ergebnis, N, M, gamma_vorgabe);
    if (code != 0) {
      Bemessungsergebnis a{}, b{};
      const int ra = Calc_Bemessung_Stabflaeche(2, &a, 0.99 * N, 0.99 * M, gamma_vorgabe);
      const int rb = Calc_Bemessung_Stabflaeche(2, &b, 1.01 * N, 1.01 * M, gamma_vorgabe);
      if (ra == 0 && rb == 0) {
        // The ten values from eps_oben to gamma: means of the two.
        for (double Bemessungsergebnis::*f :
             {&Bemessungsergebnis::eps_oben, &Bemessungsergebnis::eps_unten,
              &Bemessungsergebnis::eps_lage_oben, &Bemessungsergebnis::eps_lage_unten,
              &Bemessungsergebnis::z_betondruck, &Bemessungsergebnis::z_zugkraft,
              &Bemessungsergebnis::as_oben, &Bemessungsergebnis::as_unten,
              &Bemessungsergebnis::as_gesamt, &Bemessungsergebnis::gamma})
          ergebnis->*f = (a.*f + b.*f) / 2.0;
        code = 0;
      }
    }
    if (code != 0) {
      const int r = Calc_Symmetrische_Bewehrung(2, ergebnis, N, M, gamma_vorgabe);
      code = r;
      if (r != 0) {
        const Bemessungsergebnis symmetrisch = *ergebnis;
        const double a_sym = ergebnis->as_gesamt;
        Schichtenquerschnitt ohne = zs->q;
        ohne.mindestbewehrung_prozent = 0.0;
        const int r2 = Calc_Biegebemessung_Zweilagig(&ohne, ergebnis, N, M, gamma_vorgabe);
        ergebnis->as_gesamt = ergebnis->as_oben + ergebnis->as_unten;
        ergebnis->status |= kStatusSymmetrisch;
        if (r < 0 && ergebnis->as_gesamt > a_sym) {
          *ergebnis = symmetrisch;
          code = r;
        } else {
          code = r2 <= 0 ? -1 : r2;
        }
        // The finish works on the caller's section (its minimum ratio),
        // without existing bars, as the symmetric design did.
        bemess_internal::Arbeitskopie_Nehmen(zs, querschnitt);
        zs->q.anzahl_lagen = 0;
        zs->anzahl_bemessungslagen = 2;
        zs->lage[0] = {zs->q.stahl_stab, zs->q.z_bewehrung_oben, 0.0};
        zs->lage[1] = {zs->q.stahl_stab, zs->q.z_bewehrung_unten, 0.0};
      }
    }
  } else {
    double anteil = querschnitt->anteil_innenring;
    for (;;) {
      if (!Ringe_Gueltig(zs, querschnitt, modus, anteil)) Ringe_Aufbauen(zs, querschnitt, modus, anteil);
      for (int k = 0; k < zs->anzahl_bemessungslagen; ++k)
        zs->lage[k].stahl = k < zs->anzahl_bemessungslagen - 32 ? querschnitt->stahl_oben
                                                                : querschnitt->stahl_unten;
      n = zs->anzahl_bemessungslagen;
      ergebnis->anteil_innenring = zs->anteil_innenring;
      bemess_internal::Arbeitskopie_Nehmen(zs, querschnitt);
      zs->q.anzahl_lagen = 0;
      zs->q.anteil_innenring = anteil;
      code = Calc_Bemessung_Stabflaeche(n, ergebnis, N, M, gamma_vorgabe);
      const double s = zs->anteil_innenring;
      const double a_innen = s > 0.0 ? ergebnis->as_gesamt / (1.0 / s + 1.0) : 0.0;
      const double a_aussen = ergebnis->as_gesamt - a_innen;
      const double a_max = zs->q.as_max_aussenring;
      if (modus == kModusZweiRinge && a_aussen > a_max && a_max > 0.0 && anteil <= 1.0) {
        anteil = std::fmax(ergebnis->as_gesamt / a_max - 1.0, anteil + 0.005);
        querschnitt->bemessung_flags &= ~kFlagRinge;
        if (anteil > 1.0) {
          Set_Bemessungsergebnis_Fehler(ergebnis);
          return 2;
        }
        continue;
      }
      break;
    }
    ergebnis->as_oben = ergebnis->as_unten = 0.0;
  }

  if (code >= 1 && code != 3) {
    Set_Bemessungsergebnis_Fehler(ergebnis);
    return code;
  }
  const Schichtenquerschnitt& q = zs->q;
  n = zs->anzahl_bemessungslagen;
  const bool ring = modus != kModusSymmetrisch;
  // The lever of the design plane, taken again at the end unless the
  // minimum reinforcement moved the plane.
  bool hebel_da = false;
  double hebel = 0.0, hebel_oben = 0.0, hebel_unten = 0.0;
  if (code < 1) {
    hebel_oben = ergebnis->eps_oben, hebel_unten = ergebnis->eps_unten;
    hebel = Hebel_Betondruck(&q, hebel_oben, hebel_unten);
    hebel_da = true;
    if (Round_Value(hebel, 5) > 0.0 && Round_Value(q.mindestbewehrung_prozent, 6) > 0.0 &&
        (std::fabs(N) >= 1e-5 || std::fabs(M) >= 1e-5)) {
      double A[kMaxBemessungslagen], z[kMaxBemessungslagen];
      for (int k = 0; k < n; ++k) {
        z[k] = zs->lage[k].z;
        A[k] = ring ? ergebnis->as_gesamt / n : (k == 0 ? ergebnis->as_oben : ergebnis->as_unten);
      }
      if (Check_Mindestbewehrung(&q, A, z, 0, 1, n, N, M, modus, gamma_vorgabe, ergebnis) != 0)
        code = -4;
      if (ring) {
        double summe = 0.0;
        for (int k = 0; k < n; ++k) summe += A[k];
        ergebnis->as_gesamt = summe;
      } else {
        ergebnis->as_oben = A[0], ergebnis->as_unten = A[1];
        ergebnis->as_gesamt = A[0] + A[1];
      }
    }
    for (int k = 0; k < n; ++k)
      zs->lage[k].as = ring ? ergebnis->as_gesamt / n : (k == 0 ? ergebnis->as_oben : ergebnis->as_unten);
    ergebnis->z_zugkraft =
        Calc_Zugkraft_Lage(n, &q.beton, ergebnis->eps_oben, ergebnis->eps_unten, q.hoehe);
  }
  ergebnis->z_betondruck = hebel_da && Biegebem_Gleich(hebel_oben, ergebnis->eps_oben) &&
                                   Biegebem_Gleich(hebel_unten, ergebnis->eps_unten)
                               ? hebel
                               : Hebel_Betondruck(&q, ergebnis->eps_oben, ergebnis->eps_unten);
  return code;
}

// A design made: its inputs and what it gave, the section record and the
// design state as the design left them included.
struct Biegebemessung_Gemacht {
  Schichtenquerschnitt vorher, nachher;
  Bemessungsergebnis ergebnis;
  Bemessungszustand zustand;
  int code;
};

// What a design is looked up by, kept apart from the designs so that a
// search reads a few cache lines instead of one per design.
struct Biegebemessung_Schluessel {
  const Schichtenquerschnitt* fuer;
  double N, M, gamma;
  int modus, minimalsumme;
  bool fremde_tiefen;  // see Ringe_Fremde_Tiefen
  uint64_t benutzt;  // when last made or taken
};

// The last designs made. A design is a function of these inputs alone (the
// design state's caches are checked or taken anew by every design; of the
// ring layout it keeps, only whether it keeps moved depths), and
// the rows of a point come again in the shear pass: enough places for all
// rows of a point (a few hundred with many generated collectives), the one
// used longest ago given up first.
struct Biegebemessung_Gedaechtnis {
  static constexpr size_t kPlaetze = 256;
  std::vector<Biegebemessung_Schluessel> schluessel;
  std::vector<Biegebemessung_Gemacht> gemacht;
  uint64_t uhr = 0;
  void Reset() {
    schluessel.clear();
    schluessel.shrink_to_fit();
    gemacht.clear();
    gemacht.shrink_to_fit();
    uhr = 0;
  }
};
Biegebemessung_Gedaechtnis g_biegebem_gedaechtnis;
const int kBiegebemRegistered = Register_State_Reset([] { g_biegebem_gedaechtnis.Reset(); });

// The design state as a design leaves it, without the two-layer caches
// whose bits the working copy does not carry: those hold nothing any step
// reads until a design builds them again (the working copy of every design
// starts without the bits).
void Zustand_Kopieren(Bemessungszustand* ziel, const Bemessungszustand& quelle) {
  static_assert(sizeof(Bemessungszustand) == 21224, "a field added to the state is copied here too");
  ziel->q = quelle.q;
  ziel->anzahl_bemessungslagen = quelle.anzahl_bemessungslagen;
  std::memcpy(ziel->lage, quelle.lage, sizeof quelle.lage);
  ziel->anteil_innenring = quelle.anteil_innenring;
  ziel->vergleich = quelle.vergleich;
  ziel->ringe_fuer = quelle.ringe_fuer;
  ziel->ringe_r_aussen = quelle.ringe_r_aussen;
  ziel->ringe_r_innen = quelle.ringe_r_innen;
  ziel->ringe_z_schwerpunkt = quelle.ringe_z_schwerpunkt;
  ziel->ringe_anteil = quelle.ringe_anteil;
  ziel->ringe_modus = quelle.ringe_modus;
  if (quelle.q.bemessung_flags & kFlagGespiegelt) ziel->gespiegelt = quelle.gespiegelt;
  if (quelle.q.bemessung_flags & kFlagDruckzone) {
    ziel->dz_querschnitt = quelle.dz_querschnitt;
    ziel->dz_oben = quelle.dz_oben;
    ziel->dz_unten = quelle.dz_unten;
    ziel->dz_grenzen = quelle.dz_grenzen;
  }
  ziel->minimalsumme_suche = quelle.minimalsumme_suche;
}

}  // namespace

int Calc_Biegebemessung(Schichtenquerschnitt* querschnitt, double N, double M,
                        double gamma_vorgabe, int modus, Bemessungsergebnis* ergebnis) {
  (void)kBiegebemRegistered;
  Biegebemessung_Gedaechtnis& g = g_biegebem_gedaechtnis;
  const int minimalsumme = Get_Bemessungszustand()->minimalsumme_suche;
  const bool fremde_tiefen = Ringe_Fremde_Tiefen(Get_Bemessungszustand(), querschnitt, modus);
  for (size_t i = 0; i < g.schluessel.size(); ++i) {
    Biegebemessung_Schluessel& k = g.schluessel[i];
    if (Biegebem_Gleich(k.N, N) && Biegebem_Gleich(k.M, M) && Biegebem_Gleich(k.gamma, gamma_vorgabe) &&
        k.modus == modus && k.minimalsumme == minimalsumme && k.fuer == querschnitt &&
        k.fremde_tiefen == fremde_tiefen && Biegebem_Gleich(g.gemacht[i].vorher, *querschnitt)) {
      const Biegebemessung_Gemacht& d = g.gemacht[i];
      k.benutzt = ++g.uhr;
      *querschnitt = d.nachher;
      *ergebnis = d.ergebnis;
      Zustand_Kopieren(Get_Bemessungszustand(), d.zustand);
      return d.code;
    }
  }
  // Kept in a free place or the one used longest ago; the design calls no
  // other, and the place answers no look-up until the design is complete.
  size_t platz = 0;
  if (g.schluessel.size() < Biegebemessung_Gedaechtnis::kPlaetze) {
    // The places are reserved at once: a moved design would be copied whole.
    if (g.gemacht.capacity() < Biegebemessung_Gedaechtnis::kPlaetze) {
      g.gemacht.reserve(Biegebemessung_Gedaechtnis::kPlaetze);
      g.schluessel.reserve(Biegebemessung_Gedaechtnis::kPlaetze);
    }
    platz = g.schluessel.size();
    g.schluessel.emplace_back();
    g.gemacht.emplace_back();
  } else {
    for (size_t i = 1; i < g.schluessel.size(); ++i)
      if (g.schluessel[i].benutzt < g.schluessel[platz].benutzt) platz = i;
  }
  g.schluessel[platz].fuer = nullptr;
  Biegebemessung_Gemacht& d = g.gemacht[platz];
  d.vorher = *querschnitt;
  const int code = Biegebemessung_Rechnen(querschnitt, N, M, gamma_vorgabe, modus, ergebnis);
  g.schluessel[platz] = {querschnitt, N, M, gamma_vorgabe, modus, minimalsumme, fremde_tiefen, ++g.uhr};
  d.code = code;
  d.nachher = *querschnitt;
  d.ergebnis = *ergebnis;
  Zustand_Kopieren(&d.zustand, *Get_Bemessungszustand());
  return code;
}
