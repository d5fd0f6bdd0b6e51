// Bending design of a layered section.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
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

// A record or working copy as kept designs hold it, shared by those that
// hold the same bytes: the rows of a point share their record.
using Schnitt_Bild = std::shared_ptr<const Schichtenquerschnitt>;

// The design state as a design leaves it, but for its working copy (a
// Schnitt_Bild), its design layers and the two-layer caches.
struct Zustand_Rest {
  int anzahl_bemessungslagen;
  double anteil_innenring;
  const Schichtenquerschnitt* ringe_fuer;
  double ringe_r_aussen, ringe_r_innen, ringe_z_schwerpunkt, ringe_anteil;
  int ringe_modus;
  int minimalsumme_suche;
};

// What the two-layer design leaves besides: its comparison without the
// existing bars, and the caches the working copy marks as built. The others
// hold nothing any step reads until a design builds them again (the working
// copy of every design starts without the bits), and no other mode writes
// them.
struct Zweilagig_Puffer {
  bool mit_vergleich;
  Bemessungsergebnis vergleich;
  Schichtenquerschnitt gespiegelt;
  Druckzonenquerschnitt dz_querschnitt;
  Lagengruppe dz_oben, dz_unten;
  Grenzdehnungen dz_grenzen;
};

// A design made: its inputs and what it gave, the section record and the
// design state as the design left them included.
struct Biegebemessung_Gemacht {
  Schnitt_Bild vorher, nachher, arbeitskopie;
  // The address of the record designed, only compared: a ring layout the
  // design left as that record's becomes the record's that takes it.
  const Schichtenquerschnitt* fuer;
  Bemessungsergebnis ergebnis;
  Zustand_Rest rest;
  // The design layers in use: a design writes none beyond their number.
  std::vector<Bemessungslage> lage;
  std::unique_ptr<Zweilagig_Puffer> zweilagig;
  int modus;
  int code;
};

// What a design is looked up by besides the record's bytes: not the
// record's address, so that a record made anew for each run (at whatever
// address the heap gives) finds the designs of its twin.
struct Biegebemessung_Schluessel {
  double N, M, gamma;
  int modus, minimalsumme;
  bool fremde_tiefen;  // see Ringe_Fremde_Tiefen
};

// The last designs made. A design is a function of these inputs alone (the
// design state's caches are checked or taken anew by every design; of the
// ring layout it keeps, only whether it keeps moved depths), and the rows
// of a point come again in the shear passes, in the same order: enough
// places for all rows of a point (several hundred with many generated
// collectives, each with its record's other limit strain; a point with more
// rows than places finds none of them again), found by a hash of the key,
// the one used longest ago given up first.
struct Biegebemessung_Gedaechtnis {
  static constexpr uint32_t kPlaetze = 1536;
  static constexpr uint32_t kKeiner = ~0u;
  static constexpr size_t kBilder = 8;
  std::vector<Biegebemessung_Schluessel> schluessel;
  std::vector<Biegebemessung_Gemacht> gemacht;
  std::vector<uint64_t> hash;
  // The places by hash: open addressing over kIndex slots, each 0 (free)
  // or the place + 1 under 16 bits of its hash; a look-up walks from the
  // slot of the hash to the next free one.
  static constexpr uint32_t kIndex = 4096;
  std::vector<uint32_t> index;
  // The places from the one used last to the one used longest ago.
  std::vector<uint32_t> vor, nach;
  uint32_t zuletzt = kKeiner, zuerst = kKeiner;
  // The records pictured last, the latest first.
  std::vector<Schnitt_Bild> bilder;
  void Reset() {
    std::vector<Biegebemessung_Schluessel>().swap(schluessel);
    std::vector<Biegebemessung_Gemacht>().swap(gemacht);
    std::vector<uint64_t>().swap(hash);
    std::vector<uint32_t>().swap(index);
    std::vector<uint32_t>().swap(vor);
    std::vector<uint32_t>().swap(nach);
    zuletzt = zuerst = kKeiner;
    std::vector<Schnitt_Bild>().swap(bilder);
  }
};
Biegebemessung_Gedaechtnis g_biegebem_gedaechtnis;
const int kBiegebemRegistered = Register_State_Reset([] { g_biegebem_gedaechtnis.Reset(); });


// The picture of q: one of the last made when it holds the same bytes.
Schnitt_Bild Bild_Von(Biegebemessung_Gedaechtnis& g, const Schichtenquerschnitt& q) {
  for (size_t i = 0; i < g.bilder.size(); ++i)
    if (Biegebem_Gleich(*g.bilder[i], q)) {
      Schnitt_Bild b = g.bilder[i];
      for (size_t j = i; j > 0; --j) g.bilder[j] = g.bilder[j - 1];
      g.bilder[0] = b;
      return b;
    }
  Schnitt_Bild b = std::make_shared<const Schichtenquerschnitt>(q);
  if (g.bilder.size() < Biegebemessung_Gedaechtnis::kBilder) g.bilder.emplace_back();
  for (size_t j = g.bilder.size() - 1; j > 0; --j) g.bilder[j] = g.bilder[j - 1];
  g.bilder[0] = b;
  return b;
}

uint64_t Schluessel_Hash(const Biegebemessung_Schluessel& k) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  auto mischen = [&](uint64_t x) {
    h ^= x + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h *= 0xC2B2AE3D27D4EB4Full;
  };
  mischen(std::bit_cast<uint64_t>(k.N));
  mischen(std::bit_cast<uint64_t>(k.M));
  mischen(std::bit_cast<uint64_t>(k.gamma));
  mischen(static_cast<uint64_t>(static_cast<uint32_t>(k.modus)) << 32 |
          static_cast<uint32_t>(k.minimalsumme));
  mischen(k.fremde_tiefen ? 1u : 0u);
  return h ^ (h >> 29);
}

bool Schluessel_Gleich(const Biegebemessung_Schluessel& a, const Biegebemessung_Schluessel& b) {
  return Biegebem_Gleich(a.N, b.N) && Biegebem_Gleich(a.M, b.M) && Biegebem_Gleich(a.gamma, b.gamma) &&
         a.modus == b.modus && a.minimalsumme == b.minimalsumme &&
         a.fremde_tiefen == b.fremde_tiefen;
}

uint32_t Index_Heim(uint64_t h) {
  return static_cast<uint32_t>(h) & (Biegebemessung_Gedaechtnis::kIndex - 1);
}
uint32_t Index_Eintrag(uint64_t h, uint32_t platz) {
  return static_cast<uint32_t>(h >> 48) << 16 | (platz + 1);
}
// Whether the slot's entry may be a place of hash h (the place's key decides).
bool Index_Passt(uint32_t eintrag, uint64_t h) { return eintrag >> 16 == static_cast<uint32_t>(h >> 48); }
uint32_t Index_Platz(uint32_t eintrag) { return (eintrag & 0xFFFFu) - 1; }

void Index_Einfuegen(Biegebemessung_Gedaechtnis& g, uint64_t h, uint32_t platz) {
  constexpr uint32_t maske = Biegebemessung_Gedaechtnis::kIndex - 1;
  uint32_t i = Index_Heim(h);
  while (g.index[i] != 0) i = (i + 1) & maske;
  g.index[i] = Index_Eintrag(h, platz);
}

// Takes the place (kept under hash h) out, moving the entries after it
// back so that every entry stays reachable from its home slot.
void Index_Entfernen(Biegebemessung_Gedaechtnis& g, uint64_t h, uint32_t platz) {
  constexpr uint32_t maske = Biegebemessung_Gedaechtnis::kIndex - 1;
  const uint32_t gesucht = Index_Eintrag(h, platz);
  uint32_t loch = Index_Heim(h);
  while (g.index[loch] != gesucht) {
    if (g.index[loch] == 0) return;
    loch = (loch + 1) & maske;
  }
  for (uint32_t k = (loch + 1) & maske; g.index[k] != 0; k = (k + 1) & maske) {
    const uint32_t heim = Index_Heim(g.hash[Index_Platz(g.index[k])]);
    if (((k - heim) & maske) >= ((k - loch) & maske)) {
      g.index[loch] = g.index[k];
      loch = k;
    }
  }
  g.index[loch] = 0;
}

// The place to the front of the order of use.
void Nach_Vorn(Biegebemessung_Gedaechtnis& g, uint32_t i) {
  constexpr uint32_t kKeiner = Biegebemessung_Gedaechtnis::kKeiner;
  if (g.zuletzt == i) return;
  if (g.vor[i] != kKeiner || g.nach[i] != kKeiner || g.zuerst == i) {  // in the order: take it out
    if (g.vor[i] != kKeiner) g.nach[g.vor[i]] = g.nach[i];
    if (g.nach[i] != kKeiner) g.vor[g.nach[i]] = g.vor[i];
    if (g.zuerst == i) g.zuerst = g.vor[i];
  }
  g.vor[i] = kKeiner;
  g.nach[i] = g.zuletzt;
  if (g.zuletzt != kKeiner) g.vor[g.zuletzt] = i;
  g.zuletzt = i;
  if (g.zuerst == kKeiner) g.zuerst = i;
}

bool Zweilagig_Modus(int modus) {
  return modus != kModusSymmetrisch && modus != kModusRing && modus != kModusZweiRinge;
}

void Zustand_Geben(Bemessungszustand* z, const Biegebemessung_Gemacht& d) {
  static_assert(sizeof(Bemessungszustand) == 21224, "a field added to the state is kept here too");
  const Zustand_Rest& r = d.rest;
  z->q = *d.arbeitskopie;
  z->anzahl_bemessungslagen = r.anzahl_bemessungslagen;
  if (!d.lage.empty()) std::memcpy(z->lage, d.lage.data(), d.lage.size() * sizeof d.lage[0]);
  z->anteil_innenring = r.anteil_innenring;
  z->ringe_fuer = r.ringe_fuer;
  z->ringe_r_aussen = r.ringe_r_aussen;
  z->ringe_r_innen = r.ringe_r_innen;
  z->ringe_z_schwerpunkt = r.ringe_z_schwerpunkt;
  z->ringe_anteil = r.ringe_anteil;
  z->ringe_modus = r.ringe_modus;
  z->minimalsumme_suche = r.minimalsumme_suche;
  if (!d.zweilagig) return;
  const Zweilagig_Puffer& p = *d.zweilagig;
  if (p.mit_vergleich) z->vergleich = p.vergleich;
  if (z->q.bemessung_flags & kFlagGespiegelt) z->gespiegelt = p.gespiegelt;
  if (z->q.bemessung_flags & kFlagDruckzone) {
    z->dz_querschnitt = p.dz_querschnitt;
    z->dz_oben = p.dz_oben;
    z->dz_unten = p.dz_unten;
    z->dz_grenzen = p.dz_grenzen;
  }
}

void Zustand_Nehmen(Biegebemessung_Gedaechtnis& g, const Bemessungszustand& z,
                    Biegebemessung_Gemacht* d) {
  Zustand_Rest& r = d->rest;
  d->arbeitskopie = Biegebem_Gleich(*d->nachher, z.q) ? d->nachher : Bild_Von(g, z.q);
  r.anzahl_bemessungslagen = z.anzahl_bemessungslagen;
  const int n = z.anzahl_bemessungslagen < 0 ? 0
                : z.anzahl_bemessungslagen > kMaxBemessungslagen ? kMaxBemessungslagen
                                                                 : z.anzahl_bemessungslagen;
  d->lage.assign(z.lage, z.lage + n);
  r.anteil_innenring = z.anteil_innenring;
  r.ringe_fuer = z.ringe_fuer;
  r.ringe_r_aussen = z.ringe_r_aussen;
  r.ringe_r_innen = z.ringe_r_innen;
  r.ringe_z_schwerpunkt = z.ringe_z_schwerpunkt;
  r.ringe_anteil = z.ringe_anteil;
  r.ringe_modus = z.ringe_modus;
  r.minimalsumme_suche = z.minimalsumme_suche;
  const bool zweilagig = Zweilagig_Modus(d->modus);
  if (!zweilagig && !(z.q.bemessung_flags & (kFlagGespiegelt | kFlagDruckzone))) {
    d->zweilagig.reset();
    return;
  }
  if (!d->zweilagig) d->zweilagig = std::make_unique<Zweilagig_Puffer>();
  Zweilagig_Puffer& p = *d->zweilagig;
  p.mit_vergleich = zweilagig;
  if (zweilagig) p.vergleich = z.vergleich;
  if (z.q.bemessung_flags & kFlagGespiegelt) p.gespiegelt = z.gespiegelt;
  if (z.q.bemessung_flags & kFlagDruckzone) {
    p.dz_querschnitt = z.dz_querschnitt;
    p.dz_oben = z.dz_oben;
    p.dz_unten = z.dz_unten;
    p.dz_grenzen = z.dz_grenzen;
  }
}

}  // namespace

int Calc_Biegebemessung(Schichtenquerschnitt* querschnitt, double N, double M,
                        double gamma_vorgabe, int modus, Bemessungsergebnis* ergebnis) {
  (void)kBiegebemRegistered;
  using G = Biegebemessung_Gedaechtnis;
  G& g = g_biegebem_gedaechtnis;
  const Biegebemessung_Schluessel schluessel{N,
                                             M,
                                             gamma_vorgabe,
                                             modus,
                                             Get_Bemessungszustand()->minimalsumme_suche,
                                             Ringe_Fremde_Tiefen(Get_Bemessungszustand(), querschnitt, modus)};
  const uint64_t h = Schluessel_Hash(schluessel);
  const Schnitt_Bild bild = Bild_Von(g, *querschnitt);
  if (g.index.empty()) g.index.assign(G::kIndex, 0);
  for (uint32_t k = Index_Heim(h); g.index[k] != 0; k = (k + 1) & (G::kIndex - 1)) {
    if (!Index_Passt(g.index[k], h)) continue;
    const uint32_t i = Index_Platz(g.index[k]);
    const Biegebemessung_Gemacht& d = g.gemacht[i];
    if (!Schluessel_Gleich(g.schluessel[i], schluessel) ||
        (d.vorher != bild && !Biegebem_Gleich(*d.vorher, *querschnitt)))
      continue;
    Nach_Vorn(g, i);
    if (d.nachher != bild) *querschnitt = *d.nachher;
    *ergebnis = d.ergebnis;
    Bemessungszustand* zs = Get_Bemessungszustand();
    Zustand_Geben(zs, d);
    // A ring design leaves the layout as its own record's, as it would this one's.
    if (!Zweilagig_Modus(d.modus) && d.modus != kModusSymmetrisch && zs->ringe_fuer == d.fuer)
      zs->ringe_fuer = querschnitt;
    return d.code;
  }
  // Kept in a free place or the one used longest ago; the design calls no
  // other, and the place answers no look-up until the design is complete.
  uint32_t platz;
  if (g.schluessel.size() < G::kPlaetze) {
    // The places are reserved at once: a moved design would be copied whole.
    if (g.gemacht.capacity() < G::kPlaetze) {
      g.gemacht.reserve(G::kPlaetze);
      g.schluessel.reserve(G::kPlaetze);
      g.hash.reserve(G::kPlaetze);
      g.vor.reserve(G::kPlaetze);
      g.nach.reserve(G::kPlaetze);
    }
    platz = static_cast<uint32_t>(g.schluessel.size());
    g.schluessel.emplace_back();
    g.gemacht.emplace_back();
    g.hash.push_back(0);
    g.vor.push_back(G::kKeiner);
    g.nach.push_back(G::kKeiner);
  } else {
    platz = g.zuerst;
    Index_Entfernen(g, g.hash[platz], platz);
  }
  Biegebemessung_Gemacht& d = g.gemacht[platz];
  d.vorher = bild;
  d.fuer = querschnitt;
  const int code = Biegebemessung_Rechnen(querschnitt, N, M, gamma_vorgabe, modus, ergebnis);
  d.code = code;
  d.nachher = Biegebem_Gleich(*querschnitt, *bild) ? bild : Bild_Von(g, *querschnitt);
  d.ergebnis = *ergebnis;
  d.modus = modus;
  Zustand_Nehmen(g, *Get_Bemessungszustand(), &d);
  g.schluessel[platz] = schluessel;
  g.hash[platz] = h;
  Index_Einfuegen(g, h, platz);
  Nach_Vorn(g, platz);
  return code;
}
