// The pile's verification options dialog on a pile section with the member
// model's data: what it edits of the member reaches the input document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "itools/ombu.h"
#include "pfahl1/pfh_liste.h"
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
  EXPECT_EQ(Run("set \"s0\" 12.5\ntab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\n"
                "check \"Rissnachweis\" off\nclick \"bestätigen\"\n"),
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

// A concrete pile on EC 2: the crack width set on the design options page
// reaches the pile section's options on confirmation, not on cancel.
TEST_F(MemberOptionsTest, CrackWidthOfTheEc2Page) {
  Param().internal_stability = 1;
  Param().concrete_code = 4;
  Pile().transverse_loading = 1;
  BeamMember m{};
  Init_BeamMember(&m, &Vank_MemberOps, nullptr);
  Abschnitt a{};
  a.member = &m;
  Set_Pfahl_Abschnitt(&a);
  const double before = m.data->bemop->ec2_wk_1;
  ASSERT_NE(before, 0.25);
  const std::string edit = "tab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\nset \"wk\" 0.25\n";
  EXPECT_EQ(Run(edit + "click \"abbrechen\"\n"), 0);
  EXPECT_DOUBLE_EQ(m.data->bemop->ec2_wk_1, before) << "cancel";
  EXPECT_EQ(Run(edit + "click \"bestätigen\"\n"), 1);
  EXPECT_DOUBLE_EQ(m.data->bemop->ec2_wk_1, 0.25);
  Set_Pfahl_Abschnitt(nullptr);
  Free_BeamMember(&m);
}

// The result list shows the member's design options under "Nachweisparameter"
// (the pile's section kind set first) and the material values only for a
// grade of the user's own.
TEST(PfhListeOptionen, DesignOptionsAndMaterialData) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl2").c_str());
  Init_Pfahl_Startwerte();
  Current_PfhParam()->concrete_code = 4;
  BeamMember m{};
  Init_BeamMember(&m, &Vank_MemberOps, nullptr);
  Abschnitt a{};
  a.member = &m;
  Set_Pfahl_Abschnitt(&a);
  Kopflast_Record* r = Bemessungslasten_Tabelle(0);
  r->count = 1;
  r->rows = static_cast<Kopflast_Zeile*>(Tool_Alloc_Cleared(sizeof(Kopflast_Zeile)));
  Stbemop* bemop = m.data->bemop;
  bemop->querschnittsart = -1;
  ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
  std::string list = testing_files::Read_All(dir.File("Pfahl2_pfh.oli"));
  const size_t at = list.find("Nachweisparameter Biege- und Schubbemessung");
  ASSERT_NE(at, std::string::npos) << list;
  EXPECT_NE(list.find("C20/25", at), std::string::npos) << "the start-up grade of EC 2";
  EXPECT_EQ(bemop->querschnittsart, 4) << "a round pile";
  EXPECT_EQ(list.find("Materialdaten"), std::string::npos);
  bemop->ec2_betonguete = Get_Betonliste_Frei_Index(Get_Bemop_Listenvariante());
  bemop->ec2_fck = 33.0;
  ASSERT_EQ(Pfh_Write_Ergebnisliste(), 0);
  list = testing_files::Read_All(dir.File("Pfahl2_pfh.oli"));
  const size_t m_at = list.find("Materialdaten");
  ASSERT_NE(m_at, std::string::npos);
  EXPECT_NE(list.find("f╬\\ck╬r = 33.0 MN/m²", m_at), std::string::npos);
  Set_Pfahl_Abschnitt(nullptr);
  Free_Bemessungslasten_Tabellen();
  Free_BeamMember(&m);
}

}  // namespace pfh_member_options_test
