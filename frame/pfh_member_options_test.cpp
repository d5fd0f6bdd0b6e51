// The pile's verification options dialog on a pile section with the member
// model's data: what it edits of the member reaches the input document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "platform/testing/test_files.h"
#include "vank/vankbeam.h"

namespace pfh_member_options_test {

class MemberOptionsTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override { Install_PfhLastfall_Ops(); }
  int Run(const std::string& script) {
    return Run_Dialog("Nachweisoptionen", "nachweisoptionen", [] { return Edit_Nachweisoptionen(); }, script);
  }
};

// A_s0 (group 1's directly entered As,gew), d_s (the outer steel axis
// distance) and the design options go into the pile section's member data,
// are stored with its block and shown again from what was read.
TEST_F(MemberOptionsTest, MemberValuesSurviveTheDocument) {
  Param().internal_stability = 1;
  Pile().transverse_loading = 1;
  struct Section {
    BeamMember m{};
    Abschnitt a{};
    Section() {
      Init_BeamMember(&m, &Vank_MemberOps, nullptr);
      a.member = &m;
    }
    ~Section() { Free_BeamMember(&m); }
  } first, second;
  Set_Pfahl_Abschnitt(&first.a);
  // d_s is shown from the member and written back (the dialog's own start
  // value is 5 cm).
  first.m.data->querschnitt.a = 0.06;
  EXPECT_EQ(Run("set \"s0\" 12.5\ntab \"Nachweise\"\n"
                "check \"Nachweis der Rissbreite\" off\nclick \"bestätigen\"\n"),
            1);
  const auto crack = [](const AbschnittData* d) {
    return Current_PfhParam()->concrete_code == 4 ? d->bemop->ec2_rissnachweis : d->bemop->din_rissnachweis;
  };
  const std::string block =
      testing_files::Written([&](FILE* f) { EXPECT_EQ(Write_AbschnittData(f, &first.m), 1); });
  testing_files::Stream in(block);
  Free_AbschnittData(&second.m);
  ASSERT_EQ(Read_AbschnittData(in.f, &second.m), 1);
  const AbschnittData* d = second.m.data;
  EXPECT_DOUBLE_EQ(d->querschnitt.groups[0].selected_area, 0.00125);
  EXPECT_EQ(d->querschnitt.groups[0].direct_entry, 1);
  EXPECT_DOUBLE_EQ(d->querschnitt.a, 0.06);
  EXPECT_EQ(crack(d), 0);
  Set_Pfahl_Abschnitt(&second.a);
  EXPECT_EQ(Run("tab \"Nachweise\"\ntab \"Allgemein\"\nexpect value \"s0\" 12.5\nclick \"abbrechen\"\n"), 0);
  Set_Pfahl_Abschnitt(nullptr);
}

}  // namespace pfh_member_options_test
