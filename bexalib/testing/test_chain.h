// Tests only: the host hooks of the section chain as the frame installs
// them, with the constant-section member table of the engine's tests, and a
// guard that frees the chain when a test ends.
#pragma once

#include <initializer_list>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/testing/test_member_ops.h"
#include "bexalib/bondutil.h"
#include "bexalib/system0.h"
#include "itools/ombu.h"

namespace test_chain {

inline BeamMember* New_Member(Abschnitt*) {
  return static_cast<BeamMember*>(Mem_Calloc("test", 0, "null", 1, sizeof(BeamMember)));
}

inline void Init_Member(Abschnitt* r) {
  Init_BeamMember(r->member, nullptr, r);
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

inline void Copy_Member(const Abschnitt* from, Abschnitt* to) {
  Copy_BeamMember(to->member, from->member, kCopyMemberAll);
  Update_BeamMember(to->member);
}

inline void Split_Member(Abschnitt* r, Abschnitt* next) {
  const double sum = r->length + next->length;
  Split_BeamMember(r->member, r->member, next->member, sum != 0.0 ? r->length / sum : sum);
  Free_BondCond(&next->member->support);
  Init_BondCond(&next->member->support, next, 1);
}

inline void Copy_Auflager(const Abschnitt* from, Abschnitt* to) {
  if (from == to) return;
  Free_BondCond(&to->member->support);
  Copy_BondCond(&from->member->support, &to->member->support, to);
  to->member->support.extra = nullptr;
}

inline void Free_Auflager(Abschnitt* r) { Free_BondCond(&r->member->support); }

inline constexpr Abschnitt_Hooks kHooks = {New_Member,    Init_Member,  Update_Member,
                                           Free_Member,   Init_Auflager, Copy_Member,
                                           Split_Member,  Copy_Auflager, Free_Auflager};

// Installs the hooks and the member table; frees the chain at the end.
struct Chain {
  Chain() {
    Set_Default_MemberOps(&test_member_ops::kTable);
    Set_Abschnitt_Hooks(&kHooks);
  }
  ~Chain() { Free_All_Abschnitte(); }
  // Appends input records with these lengths and renumbers.
  void Build(std::initializer_list<double> lengths) {
    for (double l : lengths) New_Abschnitt(Last_Abschnitt())->length = l;
    Update_Abschnitt_Positions();
  }
};

}  // namespace test_chain
