#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "nad/nadec2_rules.h"
#include "nad/nadoli.h"
#include "nad/nadprofile.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadec2_oli_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Stream;

std::string Chapter() {
  Stream s;
  Write_NAD_EC2_Oli(s.f);
  std::fflush(s.f);
  std::rewind(s.f);
  std::string out;
  for (int c = std::fgetc(s.f); c != EOF; c = std::fgetc(s.f)) out += static_cast<char>(c);
  return out;
}

// The body lines of the table that follows the k-th column head (0-based).
int Body_Lines(const std::string& text, int k) {
  const std::string head = " Kapitel      Wert                          Bedeutung\n";
  size_t at = 0;
  for (int i = 0; i <= k; ++i) {
    at = text.find(head, at);
    if (at == std::string::npos) return -1;
    at += head.size();
  }
  const size_t end = text.find("#END_OF_TEXT\n", at);
  int lines = 0;
  for (size_t i = at; i < end; ++i) lines += text[i] == '\n';
  return lines;
}

class Ec2Chapter : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Set_Active_NAD(kNadStandard);
  }
  // EXEC with one profile for the application given; it runs as that one.
  void Profile(int application, const std::string& nads) {
    std::filesystem::create_directories(exec_.File("APP"));
    testing_files::Write_All(exec_.File("APP/APP" + std::to_string(application) + ".DEF"), "#NADS " + nads + "\n");
    app_.emplace("VUK_CUROB_APPNUMBER", std::to_string(application).c_str());
    Read_Application_Profiles();
  }
  nad_testing::Nad_Files files_;
  ScratchDir exec_;
  EnvGuard exec_env_{"EXEC", exec_.path().c_str()};
  std::optional<EnvGuard> app_;
};

// Every rule shown (no profile), the recommended values of EN 1992-1-1,
// EN 1992-1-2 and EN 1992-2: the line counts are those of the three tables
// written out row by row (EN 1992-1-1: 2.4.2.4 6, 5.10.9 3, 3.1.6 2, cover
// 16, 5.2 1, 5.5 6, 5.8 3, shear 6.2.2-6.2.5 and 6.3.2 14, fatigue 3, 7.3.4
// 4, 7.4.2 5, 8.2 2, 9.x 11, chapters 11 and 12 15).
TEST_F(Ec2Chapter, EveryRuleWithTheRecommendedValues) {
  const std::string text = Chapter();
  EXPECT_EQ(text.find("#SETFLAGS"), 0u);
  EXPECT_NE(text.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n EC-Standardparameter\n"),
            std::string::npos);
  EXPECT_EQ(Body_Lines(text, 0), 91);
  EXPECT_EQ(Body_Lines(text, 1), 9);
  EXPECT_EQ(Body_Lines(text, 2), 20);
  EXPECT_EQ(Body_Lines(text, 3), -1) << "three tables";
  // θ0 = 1/200 (EN 1992-1-1 5.2(5)); v_min = 0.035/γc = 0.0525/1.5 in the
  // function form.
  EXPECT_NE(text.find(" 5.2(6)       ░╬\\0╬r = 1/200                    Imperfektion"), std::string::npos) << text;
  EXPECT_NE(text.find("Ã╬\\min╬r = 0.0525/└╬\\c╬r k╬/3/2╬r"), std::string::npos);
  // Indented joints c 0.50, μ 0.9 (6.2.5(2)), ν = 0.6(1 - fck/250).
  // γc 1.2, γs 1.0 accidental (Table 2.1N); C_Rd,c 0.18/γc.
  EXPECT_NE(text.find("└╬\\c╬r = 1.20   └╬\\s╬r = 1.00         außergewöhnliche"), std::string::npos);
  EXPECT_NE(text.find(" 6.2.2(1)     C╬\\Rd,c╬r =  0.18 / └╬\\c╬r "), std::string::npos);
  EXPECT_NE(text.find(" 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r\n                     ‗ 0.002 A╬\\c╬r     "
                      "        Mindestbewehrung für Stützen [cm²]\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 3.2.3(5)     Klasse N (Tabelle 3.2a)       Betonstahl"), std::string::npos);
  EXPECT_NE(text.find(" 6.2.5(1)     c = 0.50, ã = 0.90, Ã = 0.60  Fugen: Rauhigkeitsbeiwerte für verzahnte Fugen\n"),
            std::string::npos);
}

// Modes, the German variant's "s. NA-DE" and a column minimum without its
// lower bound.
TEST_F(Ec2Chapter, ModesAndTheGermanVariant) {
  EC2_Params* set = Get_NAD_EC2();
  set->mode_v_min = 1;
  set->as_min_col_low = 0;
  std::string text = Chapter();
  EXPECT_NE(text.find("Ã╬\\min╬r = 0.052                  \n"), std::string::npos) << "%-5.3lf in mode 1";
  EXPECT_NE(text.find(" 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r        Mindestbewehrung für Stützen [cm²]\n"),
            std::string::npos);
  EXPECT_EQ(text.find("s. NA-DE"), std::string::npos);

  set->variant = 1;
  text = Chapter();
  for (const char* row : {" 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE ", " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE ",
                          " 9.2.2(5)     ╦╬\\w,min╬r s. NA-DE ", " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE ",
                          " 12.6.3(2)    k╬\\p╬r s. NA-DE "})
    EXPECT_NE(text.find(row), std::string::npos) << row;
  // In mode 1 the value is printed under any variant; k_p never. λ_lim =
  // 20·A·B·C with A 0.7, B 1.1, C 0.7 (5.8.3.1(1)); ρ_w,min 0.08 (9.5N).
  set->mode_lambda_lim = 1;
  set->mode_rho_w_min = 1;
  text = Chapter();
  EXPECT_NE(text.find(" 5.8.3.1(1)   ┼╬\\lim╬r = 10.78 "), std::string::npos);
  EXPECT_NE(text.find(" 9.2.2(5)     ╦╬\\w,min╬r = 0.080 "), std::string::npos);
  EXPECT_NE(text.find(" 12.6.3(2)    k╬\\p╬r s. NA-DE "), std::string::npos);
}

// Under the German rules the shear design takes v_min's κ1 by the depth
// (0.0525 up to d = 600 mm, 0.0375 from 800 mm), so the rows of v_min name
// the annex instead of a coefficient the design does not apply; a constant
// v_min (mode 1) is applied and printed under any rules.
TEST_F(Ec2Chapter, VMinUnderTheGermanRulesNamesTheAnnex) {
  EC2_Params* set = Get_NAD_EC2();
  set->variant = 1;
  std::string text = Chapter();
  EXPECT_NE(text.find("              Ã╬\\min╬r s. NA-DE                 \n              k╬\\1╬r"),
            std::string::npos)
      << "buildings";
  EXPECT_NE(text.find(" 6.2.2(101)   C╬\\Rd,c╬r =  0.18 / └╬\\c╬r            Beiwerte zur Ermittlung des "
                      "Querkraftwiderstandes\n              Ã╬\\min╬r s. NA-DE "),
            std::string::npos)
      << "bridges";
  EXPECT_NE(text.find("              Ã╬\\l,min╬r s. NA-DE                            \n"), std::string::npos)
      << "lightweight";
  EXPECT_EQ(text.find("Ã╬\\min╬r = "), std::string::npos);
  set->mode_v_min = set->mode_v_min_br = set->mode_v_lmin = 1;
  text = Chapter();
  EXPECT_NE(text.find("Ã╬\\min╬r = 0.052                  \n"), std::string::npos);
  EXPECT_NE(text.find("Ã╬\\l,min╬r = 0.042                "), std::string::npos);
  EXPECT_EQ(text.find("Ã╬\\min╬r s. NA-DE"), std::string::npos);
  EXPECT_EQ(text.find("Ã╬\\l,min╬r s. NA-DE"), std::string::npos);
}

// Application 114 (bridges) without rule strings: no building forms, the
// bridge factors in 2.4.2.4(1), the EN 1992-2 table.
TEST_F(Ec2Chapter, BridgeApplicationWithoutRuleStrings) {
  EC2_Params* set = Get_NAD_EC2();
  set->gamma_c_br[0] = 1.45;  // tells the bridge factor from the building one
  Profile(114, "623");
  Set_EC2_Rule_Flags();
  EXPECT_EQ(EC2_Rule_Flag(kEc2RuleBuildings), 0);
  EXPECT_EQ(EC2_Rule_Flag(kEc2RuleBridges), 1);
  EXPECT_EQ(EC2_Rule_Flag(kEc2RuleFire), 0);
  const std::string text = Chapter();
  EXPECT_NE(text.find("└╬\\c╬r = 1.45   └╬\\s╬r = 1.15         ständige"), std::string::npos) << text;
  for (const char* row : {" 3.1.6(1)P", " 3.1.6(2)P", " 6.2.2(1) ", " 6.2.3(3) ", " 6.8.7(1) ", " 9.5.2(2) "})
    EXPECT_EQ(text.find(row), std::string::npos) << row;
  EXPECT_NE(text.find(" 3.1.6(102)P"), std::string::npos);
  EXPECT_NE(text.find(" 6.2.2(101)"), std::string::npos);
  EXPECT_NE(text.find(" 6.8.4(1) "), std::string::npos) << "flag 17 alone";
  EXPECT_EQ(Body_Lines(text, 2), -1) << "EN 1992-1-1 and EN 1992-2 only";
}

// Rule strings: the flags are the positions of the EN 1992 string; without
// 30 and 31 the building forms are shown.
TEST_F(Ec2Chapter, RuleFlagsFromTheRuleString) {
  Profile(7, "-1\n1 1 " + std::string("1000001") + " 0 0 0 0 0 0 0");
  Set_EC2_Rule_Flags();
  for (int k = 0; k < kEc2RuleFlags; ++k)
    EXPECT_EQ(EC2_Rule_Flag(k), k == 0 || k == 6 || k == kEc2RuleBuildings) << k;
  Reset_All_State();  // the profiles are read once per process
  Profile(8, "-1\n1 1 " + std::string(31, '0') + "1 0 0 0 0 0 0 0");
  Set_EC2_Rule_Flags();
  EXPECT_EQ(EC2_Rule_Flag(kEc2RuleBuildings), 0) << "bridges alone";
  EXPECT_EQ(EC2_Rule_Flag(kEc2RuleBridges), 1);
  EXPECT_EQ(EC2_Rule_Flag(33), 0);
}

}  // namespace nadec2_oli_test
