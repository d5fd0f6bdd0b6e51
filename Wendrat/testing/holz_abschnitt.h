// Test helper: the timber section that the application hook hands over for
// every point, as the verification run asks for it (holznachweis.h).
#pragma once

#include <cstring>

#include "Wendrat/holznachweis.h"
#include "tarvextr/actions/apphooks.h"

namespace holz_testing {

struct Abschnitt {
  Holz_Deskriptor desk;
  Holz_Parameterblock block;
  int gibt = 1;  // 0: the hook yields no records
};

inline Abschnitt& Aktueller_Abschnitt() {
  static Abschnitt a;
  return a;
}

inline int Abschnitt_Hook(int, void* out1, void* out2, void**) {
  const Abschnitt& a = Aktueller_Abschnitt();
  if (!a.gibt) return 0;
  *static_cast<Holz_Deskriptor*>(out1) = a.desk;
  *static_cast<Holz_Parameterblock*>(out2) = a.block;
  return 1;
}

// A cleared section (record kind 1, rectangle) behind the hook.
inline Abschnitt& Installiere_Abschnitt() {
  Abschnitt& a = Aktueller_Abschnitt();
  a.desk = Holz_Deskriptor{};
  std::memset(&a.block, 0, sizeof(a.block));
  a.gibt = 1;
  Get_App_Hooks().App_Context = Abschnitt_Hook;
  return a;
}

// Rectangle b/d in cm.
inline void Rechteck(Abschnitt* a, float b, float d) {
  a->desk.form = kHolzRechteck;
  a->block.d[0] = b;
  a->block.d[1] = d;
}

// C24 by DIN 1052:2008 (f_m,k 24, f_t,0,k 14, f_c,0,k 21, f_v,k 2 MN/m²)
// with the ultimate-limit-state check on.
inline void C24_2008(Abschnitt* a) {
  a->block.neue_normen = 1;
  Holz_Normblock& n = a->block.norm[0];
  n.gzt = 1;
  n.fm_eta_k = n.fm_zeta_k = 24, n.ft0_k = 14, n.fc0_k = 21, n.fv_k = 2;
}

}  // namespace holz_testing
