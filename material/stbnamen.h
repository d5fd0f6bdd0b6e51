// The names under which the section engines, checks and design drivers call
// the material and fire services: each forwards to the one implementation.
//
//   Clear_Temperaturprofile      Clear_Temperaturprofil_Speicher
//   Calc_Gamma_c_Hochfest        Calc_Gamma_c_Unbewehrt
//   Set_Stbmat_Benutzerwerte     Set_Stbmat_Werte
//   Copy_Stahlsorte              Copy_Stbmat_Bewehrung
//   Get_Mindestzugfestigkeit,
//   Min_Zugfestigkeit_Riss       Get_Betonbeiwert_k
//   Calc_Tau_Rd                  Get_Tau_d
//   Betonklassen_EN1992[i]       names of the classes C12/15 … C100/115
#pragma once

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "material/tprofil.h"

inline void Clear_Temperaturprofile() { Clear_Temperaturprofil_Speicher(); }

inline double Calc_Gamma_c_Hochfest(int situation, double fck, double gamma_c) {
  return Calc_Gamma_c_Unbewehrt(situation, fck, gamma_c);
}

inline void Set_Stbmat_Benutzerwerte(Stbmat* record, int what, int index, double a, double b,
                                     double c, double d, double e, double f, double g) {
  Set_Stbmat_Werte(record, what, index, a, b, c, d, e, f, g);
}

inline void Copy_Stahlsorte(const Stbmat_Bewehrung* source, Stbmat_Bewehrung* target) {
  Copy_Stbmat_Bewehrung(source, target);
}

// Minimum tensile strength of concrete for crack control and minimum
// reinforcement (MN/m²).
inline double Get_Mindestzugfestigkeit(int neue_norm, int leichtbeton) {
  return Get_Betonbeiwert_k(neue_norm, leichtbeton);
}
inline double Min_Zugfestigkeit_Riss(int neue_norm, int leichtbeton) {
  return Get_Betonbeiwert_k(neue_norm, leichtbeton);
}

inline double Calc_Tau_Rd(int guete, double fck) { return Get_Tau_d(guete, fck); }

// The class names of EN 1992-1-1 by index 0 ("C12/15") to 14 ("C100/115");
// "" outside.
struct Betonklassen_EN1992_Namen {
  const char* operator[](int i) const {
    return i >= 0 && i < 15 ? Get_Beton_Name(N_BETON_ALT + i) + 1 : "";
  }
};
inline constexpr Betonklassen_EN1992_Namen Betonklassen_EN1992{};
