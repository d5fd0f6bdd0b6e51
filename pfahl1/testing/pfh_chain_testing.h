// Test helpers of the pile as a beam: a chain of the pile section and its
// foot record with the pile made current, and the pile's load-case
// extension installed on a fresh current actions container.
#pragma once

#include <utility>

#include "bexalib/framelink.h"
#include "bexalib/testing/test_chain.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "tarvextr/actions/tarvctx.h"

namespace pfh_testing {

// A chain of the pile section and its foot record, the pile made current.
struct PileChain {
  test_chain::Chain chain;
  Pfahl pile;
  PileChain(double D, const double head[3], const double foot[3]) : pile(D, head[2], foot[2]) {
    for (int i = 0; i < 3; ++i) {
      pile.d.head[i] = head[i];
      pile.d.foot[i] = foot[i];
    }
    chain.Build({1.0, 0.0});
    Set_Pfahl_Abschnitt(First_Abschnitt());
    Make_Current();
    Set_Pfahl_Laenge(&pile.d);
  }
  void Make_Current() {
    Copy_Pfahl(Current_Pfahl(), &pile.d);
    Copy_PfhParam(Current_PfhParam(), &pile.param);
  }
  BeamMember* member() { return First_Abschnitt()->member; }
  void Build(const Boden& soil) {
    Make_Current();
    Build_Pfahl_Bettung(Current_Pfahl(), &soil.p);
    Save_Bettung();
  }
};

// A load case of a new or existing action of the class in the current
// container, with its head values {H_x, H_y, N, M_x, M_y, T}.
inline Lastfall* Add_Lastfall_Mit_Kopflast(int action_class, int number, const char* name,
                                           const double head[6] = nullptr) {
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* action = nullptr;
  for (int i = 0; i < Count_Einwirkungen(c); ++i)
    if (Get_Einwirkung(c, i)->action_class == action_class) action = Get_Einwirkung(c, i);
  if (!action) {
    const int type = action_class == kKlasseStaendig ? 0 : 1;
    action = Add_New_Einwirkung(c, type, action_class, 0, action_class, action_class, "E", 0, nullptr);
  }
  Lastfall* lf = Add_New_Lastfall(action, kLastfallAdditiv, number, number, name, 0, nullptr, nullptr);
  if (PfhLastfall* ext = Get_PfhLastfall(lf); ext && head) {
    for (int i = 0; i < 3; ++i) {
      ext->force[i] = head[i];
      ext->moment[i] = head[3 + i];
    }
  }
  return lf;
}

// Case E's load cases: LC 1 permanent N 800, H 40 kN; LC 2 variable N 300,
// H 20 kN.
inline std::pair<Lastfall*, Lastfall*> Add_Case_E_Lastfaelle(const char* name_1 = "g", const char* name_2 = "q") {
  const double lc1[6] = {40.0, 0.0, 800.0, 0.0, 0.0, 0.0};
  const double lc2[6] = {20.0, 0.0, 300.0, 0.0, 0.0, 0.0};
  return {Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, name_1, lc1),
          Add_Lastfall_Mit_Kopflast(kKlasseVeraenderlich, 2, name_2, lc2)};
}

}  // namespace pfh_testing
