// Material records shared by the tests of the checks and the shear design.
#pragma once

#include "material/stbmat.h"
#include "nad/nadec2.h"

namespace stbnch_testing {

// One concrete layer and two reinforcement entries, values set by hand (no
// Calc_Stbmat_Werte): C30/37 with fck 30, fcd 20, fctm 2.9, η1 1, Ecm 33000,
// parabola-rectangle law (εc2 -2 ‰, εcu2 -3.5 ‰), B500B with fyk 500, fyd
// 500/1.15, Es 200000, εud 25 ‰; γc 1.5, γs 1.15. The code is
// chosen by the flags; the parameter set starts recommended.
struct Material {
  Stbmat m{};
  Material() {
    New_Stbmat(&m, 1, 2);
    Init_EC2_Params(m.nad_ec2);
    m.neue_norm = 1;
    m.gamma_c = 1.5;
    m.gamma_s = 1.15;
    Stbmat_Beton& b = m.beton[0];
    b.guete = 9;
    b.fck = 30, b.fcd = 20, b.fctm = 2.9, b.eta1 = 1, b.ecm = 33000;
    b.eps_c2 = -2, b.eps_cu2 = -3.5, b.n_exponent = 2;
    for (int i = 0; i < 2; ++i) {
      Stbmat_Bewehrung& s = m.bewehrung[i];
      s.art = kStahlB500B;
      s.fyk = s.fyk2 = 500, s.fyd = 500 / 1.15, s.es = 200000, s.ftk = 525, s.ftd = 525 / 1.15;
      s.eps_su = s.eps_s_grenz = 25;
    }
  }
  ~Material() { Free_Stbmat(&m); }
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  // EN 1992-1-1 with the recommended values (rules 0) or the German ones.
  Material& En(int deutsch = 0) {
    m.ec2 = 1;
    if (deutsch) {
      Init_EC2_Params_By_Norm(1, m.nad_ec2);
      Set_EC2_Params_Variant(m.nad_ec2, 1);
    }
    return *this;
  }
  // ÖNORM B 4700.
  Material& Oenorm() {
    m.ec2 = 0;
    m.oenorm = 1;
    return *this;
  }
  // DIN 1045 (1988), grade B 25.
  Material& Din88() {
    m.neue_norm = 0;
    m.ec2 = 0;
    m.beton[0].guete = 1;
    m.beton[0].fck = 25;
    return *this;
  }
  // DIN 1045-1 (the German set).
  Material& Din() {
    m.ec2 = 0;
    Init_EC2_Params_By_Norm(1, m.nad_ec2);
    Set_EC2_Params_Variant(m.nad_ec2, 1);
    return *this;
  }
};

}  // namespace stbnch_testing
