// Section forces of a layered section under a linear strain distribution:
// the concrete layers cut at the law's break points (plateaus and the
// parabola in closed form, other curves by Gauss-Legendre), the section's
// own reinforcement layers and a caller's list of bars. N in kN (tension positive); M in kNm about
// z_schwerpunkt, positive when the fibres below it are in tension.
//
//   Integrate_Betonkraefte, Calc_Betonkraefte   concrete N and first moment
//   Integrate_Betonstreifen_Gauss               one curved piece
//   Calc_Schnittkraefte                         N and M of a strain plane
//   Calc_Stabflaeche_Fuer_Dehnung               one bar area for a target N
//   Stabflaeche_Ebenen_Fuer                     its sums by plane, kept over a walk
//   Calc_Zugkraft_Lage                          depth of the tensile bar forces
//   Stahllinie_Fuer_Stab                        the law a bar of a list gets
#pragma once

#include <cstdint>

#include "stbnch/schicht.h"

inline constexpr int kMaxStaebe = 64;

// Adds the concrete resultant to N and its first moment about z = 0 to S;
// the strain line runs through (z1, eps1) and (z2, eps2).
void Integrate_Betonkraefte(const Betonlinie* beton, int anzahl_schichten, const double z_oben[],
                            const double z_unten[], const double breite_steigung[],
                            const double breite_achse[], double eps1, double eps2, double z1,
                            double z2, double* N, double* S);
// N = S = 0, then Integrate_Betonkraefte when z2 > 0.
void Calc_Betonkraefte(const Betonlinie* beton, int anzahl_schichten, const double z_oben[],
                       const double z_unten[], const double breite_steigung[],
                       const double breite_achse[], double eps1, double eps2, double z1,
                       double z2, double* N, double* S);
// Adds the integral of curve(−f, n, |(e0 + kappa z)/eps_ref|)·(b0 + b1 z)
// over za..zb to N and its first moment to S (strains in per mille); the
// piece lies on one side of the neutral axis. The parabola (n = 2) in closed
// form, which the 3- and 5-point rules match up to rounding.
void Integrate_Betonstreifen_Gauss(int art, double* N, double* S, double b0, double b1, double za,
                                   double zb, double e0, double kappa, double f, double eps_ref,
                                   double n);

// The law of bar j of a list of n: with two bars and alle_stab clear, the
// shallower gets stahl_oben and the other stahl_unten (equal depths: the
// first stahl_unten); otherwise stahl_stab.
const Stahllinie* Stahllinie_Fuer_Stab(const Schichtenquerschnitt* q, const double z[], int n,
                                       int j, int alle_stab);

// Whether the record's layer counts and a list of n bars lie within the
// capacities (64 layers, 50 own layers, 64 bars).
bool Schnitt_Innerhalb_Kapazitaet(const Schichtenquerschnitt* q, int n);

// N and M of concrete, the record's layers and the n bars (A, z) under the
// edge strains. 1; 0 (N = M = 0) beyond the capacities (64 layers, 50 own
// layers, 64 bars).
int Calc_Schnittkraefte(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double eps_oben, double eps_unten, int alle_stab, double* N, double* M);

// The one area of every bar (each with its law stahl[j]) that balances
// N_soll under the edge strains, with the sums it is built from. Returns the
// force no non-negative area balances (0 when balanced); 0 with every output
// 0 beyond the capacities.
double Calc_Stabflaeche_Fuer_Dehnung(const Schichtenquerschnitt* q, const Stahllinie stahl[],
                                     const double z[], int n, double N_soll, double eps_oben,
                                     double eps_unten, double* summe_sigma,
                                     double* summe_sigma_z, double* summe_abs, double* N_beton,
                                     double* M_beton, double* M, double* A_stab);

// While one lives, Calc_Stabflaeche_Fuer_Dehnung on exactly these q, stahl,
// z and n takes the sums of a plane met before on a byte-equal section with
// the same laws and depths (here or in one of the last walks) from a table
// instead of integrating again: a design walks the same planes for every
// action on a section. The caller keeps the four unchanged while it lives.
class Stabflaeche_Ebenen_Fuer {
 public:
  Stabflaeche_Ebenen_Fuer(const Schichtenquerschnitt* q, const Stahllinie stahl[], const double z[],
                          int n);
  ~Stabflaeche_Ebenen_Fuer();
  // A number for the bytes of q, stahl, z and n that no other bytes get in
  // this process; 0 for n beyond the capacity.
  uint64_t Kennung() const { return kennung_; }
  Stabflaeche_Ebenen_Fuer(const Stabflaeche_Ebenen_Fuer&) = delete;
  Stabflaeche_Ebenen_Fuer& operator=(const Stabflaeche_Ebenen_Fuer&) = delete;

 private:
  const Schichtenquerschnitt* q_;
  const Stahllinie* stahl_;
  const double* z_;
  int n_;
  unsigned generation_;
  uint64_t kennung_ = 0;
};

// Depth of the resultant of the tensile forces of the first n design layers
// of the design state, less the circle enlargement of its section; -1
// without tensile force.
double Calc_Zugkraft_Lage(int n, const Betonlinie* beton, double eps_oben, double eps_unten,
                          double hoehe);
