// Records of the bending design of a layered section: the result that every
// step of the design fills, the one design state that the design and its
// steps share (it is not reentrant), and the variable safety factor of a
// steel strain.
//
//   Bemessungsergebnis, Set_Bemessungsergebnis_Fehler   result, failure pattern
//   Bemessungslage, Bemessungszustand                    the shared state
//   Get_Bemessungszustand                                the program's one state
//   Gamma_Variabel, Gamma_Variabel_Ausreichend           γ_v(ε_s) and its test
#pragma once

#include "stbnch/druckzone.h"
#include "stbnch/schicht.h"

inline constexpr int kMaxBemessungslagen = 64;
inline constexpr int kMaxErgebnisStaebe = 50;

struct Bemessungsergebnis {
  double eps_oben;
  double eps_unten;
  double eps_lage_oben;
  double eps_lage_unten;
  double z_betondruck;
  double z_zugkraft;
  double as_oben;
  double as_unten;
  double as_gesamt;
  double gamma;
  double anteil_innenring;
  int anzahl_staebe;
  double as_stab[kMaxErgebnisStaebe];
  double z_stab[kMaxErgebnisStaebe];
  int status;  // 1 minimum reinforcement governs, 2 symmetric route of mode 1
};

inline constexpr int kStatusMindestbewehrung = 1;
inline constexpr int kStatusSymmetrisch = 2;

// The failure pattern: strains 0, depths -1, gamma 0, areas -1.
void Set_Bemessungsergebnis_Fehler(Bemessungsergebnis* e);

struct Bemessungslage {
  Stahllinie stahl;
  double z;
  double as;
};

struct Bemessungszustand {
  Schichtenquerschnitt q;  // working copy of the caller's record
  int anzahl_bemessungslagen;
  Bemessungslage lage[kMaxBemessungslagen];
  double anteil_innenring;
  Bemessungsergebnis vergleich;
  // The ring layout: built for this record with these radii, this centroid
  // and this inner-ring share and mode; null when the design layers hold
  // another layout.
  const Schichtenquerschnitt* ringe_fuer;
  double ringe_r_aussen, ringe_r_innen, ringe_z_schwerpunkt, ringe_anteil;
  int ringe_modus;
  // Caches of the two-layer case, valid while the working copy's
  // bemessung_flags carry bit 1 (mirrored section) and bit 2 (the input of
  // the compression-zone design).
  Schichtenquerschnitt gespiegelt;
  Druckzonenquerschnitt dz_querschnitt;
  Lagengruppe dz_oben, dz_unten;
  Grenzdehnungen dz_grenzen;
  int minimalsumme_suche;  // two-layer strategy by minimum total area; off
};

// The program's one design state (reset with the process-wide state).
Bemessungszustand* Get_Bemessungszustand();

// γ_v(ε_s): 1.75 from 0.003, 2.1 below 0, linear in between.
double Gamma_Variabel(double eps_s);
// Whether a reached factor suffices: gamma ≥ γ_v(ε_s) − 0.005.
int Gamma_Variabel_Ausreichend(double gamma, double eps_s);
