// Tests and benchmarks of the calculation run: a bored pile of D 0.88 m from
// 0 to 20 m in the program's default sand, as the pile's section and its
// foot record of the section chain, with one permanent load case carrying a
// head load of the pile's general picture (X, Y, Z, then the moments).
// Everything is reset when the object goes.
#pragma once

#include "bexacalc/beammember.h"
#include "bexacalc/grbcalc.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/sload.h"
#include "bexalib/testing/test_chain.h"
#include "calcrun/calcload.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

extern const MemberOps Vank_MemberOps;

namespace calcrun_testing {

struct Pile_Model {
  test_chain::Chain* chain = nullptr;
  Einzellast* head_load = nullptr;
  // The head load: X (across) and Z (along the axis) in kN.
  Pile_Model(double x, double z) {
    Reset_All_State();
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.head[0] = p.head[1] = p.head[2] = 0.0;
    p.foot[0] = p.foot[1] = 0.0;
    p.foot[2] = 20.0;
    p.pile_kind = kBohrpfahl;
    p.shaft_diameter = 0.88;
    p.enlarged_base = 0;
    chain = new test_chain::Chain;  // after the reset, which empties the hooks
    Set_Default_MemberOps(&Vank_MemberOps);
    chain->Build({20.0, 0.0});
    Set_Pfahl_Abschnitt(First_Abschnitt());
    Install_Load_Types();
    Install_Calc_Load_Feeders();
    Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    Lastfall* lc = Add_New_Lastfall(g, 1, 1, 1, "LF 1", 0, nullptr, nullptr);
    head_load = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
    head_load->global_x = 0.0;
    head_load->aux->picture = 20;
    head_load->aux->load[0] = x;
    head_load->aux->load[2] = z;
  }
  ~Pile_Model() {
    delete chain;
    Reset_All_State();
  }
  Pile_Model(const Pile_Model&) = delete;
  Pile_Model& operator=(const Pile_Model&) = delete;
};

}  // namespace calcrun_testing
