// Stress check of a steel plate strip: a plate of thickness t carrying plate
// forces per unit width is verified through its thickness. The stresses on
// both faces with their principal values and directions, the transverse
// shear stresses at the middle plane, and the largest von Mises comparison
// stress between the faces (which can lie inside the plate, the transverse
// shear being parabolic) make the stress record; the check adds the grade's
// design strengths and the utilisations.
//
//   Blech_Daten, Blech_Schnittgroessen
//   Calc_Blech_Spannungen       the stress record
//   Calc_Blech_Nachweis         stresses, design strengths, utilisations
//   Calc_Spannungs_Ausnutzung   utilisations of a given stress record
#pragma once

struct Blech_Daten {
  double reserved;
  double t;     // thickness, cm
  int mask;     // check mask: 0x104 compression, 0x204 tension, 0x8 shear, 0x10 comparison
  int grade;    // Stahlguete_Code
  double gamma; // partial factor
};

// n_x, n_y, n_xy, q_x, q_y (kN/m), m_x, m_y, m_xy (kNm/m).
struct Blech_Schnittgroessen {
  double n_x, n_y, n_xy, q_x, q_y, m_x, m_y, m_xy;
};

// Slots of the stress record (26 doubles, N/mm²).
enum Blech_Spannung {
  kBlechUnten = 0,      // face ζ = -1: σx, σy, τxy, σ1, σ2, τmax, direction (°)
  kBlechOben = 7,       // face ζ = +1: the same
  kBlechTauXz = 14,     // transverse shear at the middle plane
  kBlechTauYz = 15,
  kBlechSigmaMax = 16,  // largest principal stress, its face in slot 21
  kBlechSigmaMin = 17,  // smallest principal stress, its face in slot 22
  kBlechTauMax = 18,    // largest shear stress, its place in slot 23 (0 middle plane)
  kBlechSigmaV = 19,    // largest comparison stress, its ζ in slot 24
  kBlechStellen = 21,   // the places of 16 .. 19 follow at + 5
};
inline constexpr int kBlechSpannungen = 26;

// Slots of the utilisation record (7 doubles).
enum Blech_Ausnutzung {
  kBlechDruck, kBlechZug, kBlechSchub, kBlechVergleich, kBlechMaximum, kBlechNormal, kBlechMaxStelle
};
inline constexpr int kBlechAusnutzungen = 7;

// Fills the stress record; 0 for a null pointer, else 1. t 0 gives zeros.
int Calc_Blech_Spannungen(const Blech_Daten* plate, const Blech_Schnittgroessen* forces,
                          double out[kBlechSpannungen]);
// Stresses and the utilisations by the plate's mask with the design
// strengths of its grade at 10·t mm and γ; 0 for a null pointer, else 1.
int Calc_Blech_Nachweis(const Blech_Daten* plate, const Blech_Schnittgroessen* forces,
                        double stresses[kBlechSpannungen], double out[kBlechAusnutzungen]);
// The utilisations of a stress record by the mask with the design strengths
// (f_d in [0], τ_d in [2]); 0 for a null argument, else 1.
int Calc_Spannungs_Ausnutzung(int mask, const double strengths[4], const double stresses[kBlechSpannungen],
                              double out[kBlechAusnutzungen]);
