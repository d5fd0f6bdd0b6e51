// The pile's verification options dialog on a pile section with the member
// model's data: what it edits of the member reaches the input document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "itools/compfile.h"
#include "itools/ombu.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "pfahl1/testing/pfh_member_testing.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "vank/itereinst.h"
#include "vank/vankbeam.h"

namespace pfh_member_options_test {

class MemberOptionsTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override {
    Install_PfhLastfall_Ops();
    // The hints on confirming (bedding modulus, minimum reinforcement) have
    // their own tests.
    Pfh_Hinweis_Flags()[1] = Pfh_Hinweis_Flags()[19] = 0;
  }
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

using pfh_testing::Member_Section;

// The member's block as the input document holds it.
std::string Block(const Member_Section& section) {
  return testing_files::Written([&](FILE* f) { EXPECT_EQ(Write_AbschnittData(f, &section.m), 1); });
}

// Confirmed without a change, the dialog leaves the member (its basic
// reinforcement not marked as entered, the bars, the design options a
// round pile's pages do not show) and a stored modulus as they were, even
// when the pages were looked at.
TEST_F(MemberOptionsTest, AConfirmWithoutAChangeKeepsMemberModulusAndOptions) {
  Param().internal_stability = 1;
  Pile().transverse_loading = 1;
  Param().e_modulus = 3.0e7;  // not the grade's 2.666e7
  const char* const scripts[] = {
      "click \"bestätigen\"\n",
      "tab \"Nachweise\"\ntab \"Nachweis\"\ntab \"Bemessungssituation\"\ntab \"Allgemein\"\nclick \"bestätigen\"\n",
      "tab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\ntab \"Allgemein\"\nclick \"bestätigen\"\n",
  };
  // The design-options page scrolled through for every code: DIN 1045
  // (7.88), DIN 1045-1, DIN-Fb 102, EC 2.
  const struct {
    int code;
    const char* script;
  } runs[] = {{1, scripts[0]}, {1, scripts[1]}, {0, scripts[2]}, {1, scripts[2]}, {2, scripts[2]}, {4, scripts[2]}};
  for (const auto& [code, script] : runs) {
    SCOPED_TRACE(script + std::to_string(code));
    Param().concrete_code = code;
    Member_Section section;
    const std::string before = Block(section);
    const double rho = Current_Iteration_Settings()->rho_max;
    EXPECT_EQ(Run(script), 1);
    EXPECT_EQ(Block(section), before);
    EXPECT_EQ(Param().e_modulus, 3.0e7);
    EXPECT_EQ(Current_Iteration_Settings()->rho_max, rho);
  }
}

// What the user changes goes on: a new edge distance moves the bars, a new
// grade or choice gives the modulus of the grade. Ecm by DIN 1045-1 (Tab. 9
// rounds it): 9500 (fck + 8)^(1/3) · (0.8 + (fck + 8) / 440) N/mm², for
// C25/30 30471.58 · 0.875 = 26662.63, for C30/37 31938.77 · 0.88636 =
// 28309.36.
TEST_F(MemberOptionsTest, AChangeReachesMemberAndModulus) {
  Pile().transverse_loading = 1;
  struct Case {
    const char* name;
    int internal_stability, e_mode;
    const char* script;
    double e;  // kN/m²
    double a;  // m
  };
  const Case cases[] = {
      {"a new edge distance", 1, 1, "set \"Stahlrandabstand\" 6\n", 3.0e7, 0.06},
      {"a grade with the cross-section checks off", 0, 1, "select \"Betongüte\" \"C30/37\"\n", 28309.36e3, 0.04},
      {"the grade's modulus instead of the given one", 1, 0, "click \"Entsprechend Betongüte für Nachweise\"\n",
       26662.63e3, 0.04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().internal_stability = c.internal_stability;
    Param().e_modulus_mode = c.e_mode;
    Param().e_modulus_grade = 8;  // C25/30
    Param().e_modulus = 3.0e7;
    Member_Section section;
    ASSERT_DOUBLE_EQ(section.m.data->querschnitt.a, 0.04);
    EXPECT_EQ(Run(c.script + std::string("click \"bestätigen\"\n")), 1);
    EXPECT_NEAR(Param().e_modulus, c.e, 10.0);
    const AbschnittQuerschnitt& q = section.m.data->querschnitt;
    EXPECT_DOUBLE_EQ(q.a, c.a);
    // The member's 0.5 x 0.3 m rectangle has its bars in the corners, a from
    // the edges.
    EXPECT_NEAR(q.groups[0].y_start[0], 0.25 - c.a, 1e-12);
    EXPECT_NEAR(std::fabs(q.groups[0].z_start[0]), 0.15 - c.a, 1e-12);
  }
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

// One option changed on the design-options page of each code changes that
// option of the member and nothing else, but for what follows it: the pile
// keeps the DIN 1045-1 and EC 2 sets alike, and the second crack width
// follows the first.
TEST_F(MemberOptionsTest, OneChangedOptionChangesOnlyItself) {
  struct Case {
    int code;
    const char* edit;
    const char* changed;
  } cases[] = {
      {0, "set \"wk\" 0.3\n", "d88_rissbreite "},
      {0, "check \"Schubbemessung\" off\n", "d88_schubbemessung "},
      {1, "set \"wk\" 0.25\n", "din_wk_1 ec2_wk_1 din_wk_2 ec2_wk_2 "},
      {1, "check \"Rissnachweis\" off\n", "din_rissnachweis ec2_rissnachweis "},
      {4, "set \"wk\" 0.25\n", "din_wk_1 ec2_wk_1 din_wk_2 ec2_wk_2 "},
      {4, "check \"Rissnachweis\" off\n", "din_rissnachweis ec2_rissnachweis "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit + std::to_string(c.code));
    Param().internal_stability = 1;
    Param().concrete_code = c.code;
    Pile().transverse_loading = 1;
    Member_Section section;
    const Stbemop before = *section.m.data->bemop;
    EXPECT_EQ(Run(std::string("tab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\n") + c.edit +
                  "click \"bestätigen\"\n"),
              1);
    EXPECT_EQ(stbemop_testing::Differences(before, *section.m.data->bemop), c.changed);
  }
}

// Confirmed with the crack check on, the dialog points out what the
// member's own options choose: the minimum reinforcement against first
// cracking from central restraint (whatever minimum the pile's longitudinal
// bars take), and a limit diameter of the crack-distributing bars below the
// execution standard's 12 mm.
TEST_F(MemberOptionsTest, CrackHintsReadTheMembersOptions) {
  const std::string minimum = "sheet \"Mindestbewehrung gegen Erstrissbildung\"\nclick \"bestätigen\"\n";
  const std::string diameter = "sheet \"Grenzdurchmesser zu klein\"\nclick \"bestätigen\"\n";
  struct Case {
    const char* name;
    int code, crack, restraint;
    double ds;
    int pile_minimum;
    std::string hints;
  };
  const Case cases[] = {
      {"central restraint", 1, 1, 1, 16.0, 1, minimum},
      {"central restraint, no longitudinal minimum", 1, 1, 1, 16.0, 0, minimum},
      {"bending restraint", 1, 1, 2, 16.0, 1, ""},
      {"bars of 10 mm", 1, 1, 2, 10.0, 1, diameter},
      {"no crack check", 1, 0, 1, 10.0, 1, ""},
      {"EN 1992-1-1, central restraint, bars of 10 mm", 4, 1, 1, 10.0, 1, minimum + diameter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pfh_Hinweis_Flags()[16] = Pfh_Hinweis_Flags()[19] = 1;
    Param().internal_stability = 1;
    Param().concrete_code = c.code;
    Pile().transverse_loading = 1;
    Pile().min_reinforcement = c.pile_minimum;
    Member_Section section;
    Stbemop& o = section.Options();
    (c.code == 4 ? o.ec2_rissnachweis : o.din_rissnachweis) = c.crack;
    (c.code == 4 ? o.ec2_mindestbewehrung_zwang : o.din_mindestbewehrung_zwang) = c.restraint;
    (c.code == 4 ? o.ec2_ds_rissvert_ol : o.din_ds_rissvert_ol) = c.ds;
    EXPECT_EQ(Run("click \"bestätigen\"\n" + c.hints), 1);
  }
}

// A pile gets no fatigue verification, so its options page does not offer
// the check (the page refuses a click on it); other programs' pages still do.
TEST_F(MemberOptionsTest, TheFatigueCheckIsNotOffered) {
  Param().internal_stability = 1;
  Param().concrete_code = 4;
  Pile().transverse_loading = 1;
  Member_Section section;
  EXPECT_THROW(Run("tab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\nwheel 20\nexpect text \"Spannungsnachweis\"\n"
                   "check \"Ermüdungsnachweis\" off\n"),
               Script_Error);
  EXPECT_EQ(Get_Bemop_Ermuedung_Angeboten(), 1);
  EXPECT_EQ(section.m.data->bemop->ec2_ermuedungsnachweis, 1) << "the record keeps what it had";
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
