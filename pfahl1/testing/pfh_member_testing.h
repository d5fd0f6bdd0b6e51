// Tests only: a pile section whose member carries the member model's design
// data (the test chain's members carry none), the pile's section while it
// lives. Written without the member model's header, so that a test of the
// test chain can use it too.
//   Member_Section   the section, its member and its design options
#pragma once

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "pfahl1/pfh_abschnitt.h"

extern const MemberOps Vank_MemberOps;

namespace pfh_testing {

struct Member_Section {
  BeamMember m{};
  Abschnitt a{};
  explicit Member_Section(double length = 0.0) {
    Init_BeamMember(&m, &Vank_MemberOps, nullptr);
    a.member = &m;
    a.length = length;
    Set_Pfahl_Abschnitt(&a);
  }
  ~Member_Section() {
    Set_Pfahl_Abschnitt(nullptr);
    Free_BeamMember(&m);
  }
  Member_Section(const Member_Section&) = delete;
  Member_Section& operator=(const Member_Section&) = delete;
  // The design options of the member (while it is the pile's section).
  Stbemop& Options() { return *Get_Pfahl_Bemop(); }
};

}  // namespace pfh_testing
