// Tests only: a section chain whose members carry the member model's design
// data, with the host hooks as the frame installs them; the chain is freed
// when the test ends.
#pragma once

#include <initializer_list>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/grbcalc.h"
#include "bexalib/bondutil.h"
#include "bexalib/system0.h"
#include "itools/ombu.h"
#include "vank/vankbeam.h"

namespace vank_chain {

inline BeamMember* New_Member(Abschnitt*) {
  return static_cast<BeamMember*>(Mem_Calloc("test", 0, "null", 1, sizeof(BeamMember)));
}

inline void Init_Member(Abschnitt* r) {
  Init_BeamMember(r->member, &Vank_MemberOps, r);
  Attach_BeamBond(New_BeamBond(r->member, 1), r->member);
  Update_BeamMember(r->member);
}

inline int Update_Member(Abschnitt* r) { return r && r->member ? Update_BeamMember(r->member) : 0; }

inline void Free_Member(Abschnitt* r) {
  Free_BondCond(&r->member->support);
  Free_BeamMember(r->member);
  Mem_Free("test", 0, "null", r->member);
  r->member = nullptr;
}

inline void Init_Auflager(Abschnitt* r) { Init_BondCond(&r->member->support, r, 1); }
inline void Free_Auflager(Abschnitt* r) { Free_BondCond(&r->member->support); }

inline constexpr Abschnitt_Hooks kHooks = {New_Member, Init_Member,   Update_Member, Free_Member, Init_Auflager,
                                           nullptr,    nullptr,       nullptr,       Free_Auflager};

struct Chain {
  Chain() {
    Set_Default_MemberOps(&Vank_MemberOps);
    Set_Abschnitt_Hooks(&kHooks);
  }
  ~Chain() { Free_All_Abschnitte(); }
  // Appends input records with these lengths and renumbers.
  void Build(std::initializer_list<double> lengths) {
    for (double l : lengths) New_Abschnitt(Last_Abschnitt())->length = l;
    Update_Abschnitt_Positions();
  }
  AbschnittData* Data(int i) { return Get_Abschnitt_Data(Get_Abschnitt_By_Index(i)); }
  AbschnittQuerschnitt& Q(int i) { return Data(i)->querschnitt; }
};

}  // namespace vank_chain
