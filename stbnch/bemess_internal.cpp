/*
 * Prepares what the design steps share: an emptied result, the lever of the concrete compression,
 * the strains of a plane, and a working copy whose caches count as unbuilt.
 */
#include "stbnch/bemess_internal.h"

#include <cmath>

#include "stbnch/bemess.h"
#include "stbnch/schnitt.h"

namespace bemess_internal {

// as_stab and z_stab keep old contents; the count of 0 marks them as unused.
void Ergebnis_Leeren(Bemessungsergebnis* e) {
  e->anzahl_staebe = 0;
  e->status = 0;
  e->eps_oben = e->eps_unten = e->eps_lage_oben = e->eps_lage_unten = 0.0;
  e->z_betondruck = e->z_zugkraft = 0.0;
  e->as_oben = e->as_unten = e->as_gesamt = 0.0;
  e->gamma = e->anteil_innenring = 0.0;
}

double Hebel_Betondruck(const Schichtenquerschnitt* q, double eo, double eu) {
  // Written as a negation, the test also turns away a NaN height.
  if (!(q->hoehe > 0.0)) return 0.0;
  // Tension is switched off in a copy, so the caller's record keeps its values.
  Betonlinie b = q->beton;
  b.fct = b.eps_ctu = b.eps_ct1 = 0.0;
  double n = 0.0, s = 0.0;
  Integrate_Betonkraefte(&b, q->anzahl_schichten, q->z_oben, q->z_unten, q->breite_steigung,
                         q->breite_achse, eo, eu, 0.0, q->hoehe, &n, &s);
  return std::fabs(n) >= 1e-5 ? s / n : 0.0;
}

void Ebene_Setzen(const Schichtenquerschnitt* q, double eps_oben, double eps_unten,
                  Bemessungsergebnis* e) {
  e->eps_oben = eps_oben;
  e->eps_unten = eps_unten;
  // With −0.0035 at the top and 0.0035 at depth 0.5, a layer at 0.45 gets 0.0028.
  e->eps_lage_oben = Dehnung_Auf_Linie(0.0, eps_oben, q->hoehe, eps_unten, q->z_bewehrung_oben);
  e->eps_lage_unten = Dehnung_Auf_Linie(0.0, eps_oben, q->hoehe, eps_unten, q->z_bewehrung_unten);
}

void Arbeitskopie_Nehmen(Bemessungszustand* z, const Schichtenquerschnitt* q) {
  z->q = *q;
  // Cleared in the copy only; kFlagRinge survives, so flags 7 become 4.
  z->q.bemessung_flags &= ~(kFlagGespiegelt | kFlagDruckzone);
}

}  // namespace bemess_internal
