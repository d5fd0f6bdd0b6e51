// Sections shared by the tests of the layered-section analysis.
#pragma once

#include "stbnch/schicht.h"

namespace stbnch_testing {

// The default slab: 1.0 × 0.2 m, fc 17500, steel 500000 with εsu 0.005.
inline Schichtenquerschnitt Platte() {
  Schichtenquerschnitt q;
  Init_Schichtenquerschnitt(&q);
  return q;
}

// Two bars of 0.001 m² at 0.03 and 0.17, symmetric about the slab's axis.
inline constexpr double kZweiStaebeA[2] = {0.001, 0.001};
inline constexpr double kZweiStaebeZ[2] = {0.03, 0.17};

// 0.30 × 0.50 m, C30/37 to EN 1992-1-1 (fcd = 0.85·30/1.5 = 17 MPa), B500
// (fyd = 434.783 MPa, Es 200000, k 1, εud 25 ‰, εgrenz 3 ‰), layers at
// 0.05 and 0.45.
inline Schichtenquerschnitt Balken() {
  Schichtenquerschnitt q = Platte();
  q.hoehe = 0.5;
  q.z_unten[0] = 0.5;
  q.breite_oben[0] = q.breite_unten[0] = q.breite_achse[0] = 0.3;
  q.z_schwerpunkt = 0.25;
  q.z_bewehrung_oben = 0.05;
  q.z_bewehrung_unten = 0.45;
  q.beton.fc = 17000.0;
  for (Stahllinie* s : {&q.stahl_oben, &q.stahl_unten, &q.stahl_stab, &q.stahl_lage}) {
    s->fy = s->fy_d = 434783.0;
    s->es = s->es_d = 2e8;
    s->k = s->k_d = 1.0;
    s->eps_su = s->eps_su_d = 0.025;
    s->eps_grenz = 0.003;
  }
  return q;
}

}  // namespace stbnch_testing
