// Small rules that the capacity routines of a connection share: angles,
// member groups, design values and the guard that turns a capacity that
// cannot be determined into 0 with message 157. Only the files of this folder
// include it.
#pragma once

#include <algorithm>
#include <cmath>

#include "Wendrat/verbindung.h"
#include "Wendrat/vmart.h"

namespace vm_intern {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kGrad = kPi / 180;
// Message code of a capacity that cannot be determined.
inline constexpr int kNichtErmittelbar = 157;

inline bool Blech(int kind) { return Is_Blech_Material(kind) != 0; }
inline bool Alu(int kind) { return kind == 16; }
// Members of wood-based products (panels and veneer products).
inline bool Platte(int kind) { return Is_Holzwerkstoff_Material(kind) != 0; }
// Timber and its like: -10, 0 to 3, 17.
inline bool Holzart(int kind) { return Is_Holz_Material(kind) != 0; }

inline bool Zwischen(int x, int a, int b) { return x >= a && x <= b; }
inline bool Sondernagel(int art) { return Is_Sondernagel(art) != 0; }
// Nails: 0 and the special nails.
inline bool Nagel(int art) { return Is_Nagel(art) != 0; }
// Every screw: 2 to 15, 43, 44.
inline bool Schraube(int art) { return Zwischen(art, 2, 15) || art == 43 || art == 44; }
inline bool Ring_Oder_Scheibe(int art) { return Is_Duebel_Besonderer_Bauart(art) != 0; }
// Toothed plates: connectors that carry through their bolt.
inline bool Scheibenduebel(int art) { return Zwischen(art, 26, 28) || art == 32 || art == 33; }

inline double Sin_Grad(double winkel) { return std::sin(winkel * kGrad); }
// True when the sine is too small to divide a length by.
inline bool Sinus_Null(double s) { return std::fabs(s) < 1e-9; }

inline void Setze(double* ziel, double wert) {
  if (ziel) *ziel = wert;
}
inline void Setze(int* ziel, int wert) {
  if (ziel) *ziel = wert;
}

// sqrt(k_mod,1 k_mod,2) R / max(γ_M,1, γ_M,2); 0 without a partial factor.
inline double Bemessungswert(double r, double kmod1, double kmod2, double g1, double g2) {
  const double g = std::max(g1, g2);
  return g > 0 ? std::sqrt(kmod1 * kmod2) * r / g : 0;
}

// ρ_k of a member (0 when the material knows none).
inline double Rohdichte(int kind, int klasse, double t, const Holz_Materialsatz& material) {
  double rho = 0;
  Get_Holz_Rohdichte(kind, klasse, t, &rho, &material);
  return rho;
}

// The capacity when it is a finite number; otherwise 0 with message 157.
inline double Ermittelbar(double r, Connection_Result* res) {
  if (std::isfinite(r)) return r;
  if (res) res->code = kNichtErmittelbar;
  return 0;
}

}  // namespace vm_intern

namespace vm_intern {

// f_u,k of the steel of a bolt or dowel: the grade's tensile strength, or
// fuk for a negative grade code.
double Stahl_fu(int stahlguete, double fuk);
// f_u of the aluminium grade of a plate.
double Alu_fu(int aluguete);

}  // namespace vm_intern
