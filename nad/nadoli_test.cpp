#include "nad/nadoli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad/nadprofile.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadoli_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Stream;

std::string Contents(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string out;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) out += static_cast<char>(c);
  return out;
}

class NadOli : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
  nad_testing::Nad_Files files_;
};

// The German annex's values by hand from DIN EN 1990/NA and DIN EN
// 1992-1-1/NA: γ_G 1.35/1.00, γ_Q 1.50/0 persistent; ψ of category A 0.7,
// 0.5, 0.3; γ_C 1.5 and γ_S 1.15 persistent, 1.3 and 1.0 accidental; α_cc
// 0.85.
TEST_F(NadOli, GermanLoadFactorsAndConcreteParameters) {
  Stream a;
  EXPECT_EQ(Write_NAD_Lastfaktoren_Oli(a.f), 1) << "every rule shown: building and bridges";
  const std::string lf = Contents(a.f);
  EXPECT_EQ(lf.find("#SETFLAGS"), 0u) << lf.substr(0, 80);
  EXPECT_NE(lf.find("#SHOWTABLE\n1 1 0\n Lastfaktoren (Hochbau) des nationalen Anhangs\n Deutschland\n0 0 -1 -1\n"),
            std::string::npos);
  EXPECT_NE(lf.find(" ständige Lasten                    1.35  1.00\n"), std::string::npos) << lf;
  EXPECT_NE(lf.find(" veränderliche Lasten               1.50  0.00\n"), std::string::npos);
  EXPECT_NE(lf.find(" außergewöhnliche Einwirkungen"), std::string::npos) << "the accidental table";
  EXPECT_NE(lf.find(" Wohn-, Büroräume" + std::string(14, ' ') + "   A, B     0.70  0.50  0.30"), std::string::npos);

  // Bridges (EN 1990 Annex A2): γ_G 1.35/1.00; ψ of the tandem system 0.75,
  // 0.75, 0 (Table A2.1), of gr1 on footbridges 0.40, 0.40, 0 (Table A2.2);
  // LM 71 ψ0 0.80, ψ2 0 with ψ1 by the loaded tracks 0.80, 0.70, 0.60
  // (Table A2.3).
  const size_t bridge = lf.find(" Lastfaktoren (Brückenbau) des nationalen Anhangs\n Deutschland\n");
  ASSERT_NE(bridge, std::string::npos);
  EXPECT_GT(bridge, lf.find(" Wohn-, Büroräume")) << "after the building chapter";
  const std::string br = lf.substr(bridge);
  EXPECT_NE(br.find("1 0 -1 -1 2\n 38 44\n"), std::string::npos);
  EXPECT_NE(br.find("\n ständige Lasten" + std::string(22, ' ') + "  1.35  1.00\n"), std::string::npos);
  EXPECT_NE(br.find(" gr1a Doppelachse" + std::string(17, ' ') + "  0.75  0.75  0.00\n"), std::string::npos);
  EXPECT_NE(br.find(" gr1╬\\ ╬r" + std::string(29, ' ') + "  0.40  0.40  0.00\n"), std::string::npos);
  EXPECT_NE(br.find(" LM 71" + std::string(29, ' ') + "  0.80   a    0.00\n"), std::string::npos);
  EXPECT_NE(br.find(" Horizontaler Erddruck infolge      "), std::string::npos);
  EXPECT_NE(br.find("\n Überschreitung der Verkehrslasten \n"), std::string::npos);
  EXPECT_NE(br.find(" ╬Ha ╬r 0.80 wenn nur 1 Gleis belastet wird\n    0.70 wenn 2 Gleise gleichzeitg"), std::string::npos);
  EXPECT_NE(br.find("    0.60 wenn 3 oder mehrere Gleise gleichzeitig\n"), std::string::npos);
  // Four γ tables of twelve kinds each; execution, accidental actions and
  // earthquake never have a row.
  EXPECT_EQ(testing_files::Count(br, "\n Temperatur" + std::string(27, ' ')), 4);
  for (const char* kind : {"\n Bauausführung ", "\n außergwöhnliche", "\n Erdbeben "})
    EXPECT_EQ(br.find(kind), std::string::npos) << kind;
  EXPECT_NE(br.find("#RESETMAXMARGIN"), std::string::npos);

  Stream b;
  Write_NAD_EC2_Oli(b.f);
  const std::string ec2 = Contents(b.f);
  EXPECT_NE(ec2.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"), std::string::npos);
  EXPECT_NE(ec2.find(", NA Deutschland\n"), std::string::npos);
  EXPECT_NE(ec2.find("└╬\\c╬r = 1.50   └╬\\s╬r = 1.15         ständige und vorübergehende"), std::string::npos) << ec2;
  EXPECT_NE(ec2.find("└╬\\c╬r = 1.30   └╬\\s╬r = 1.00         außergewöhnliche"), std::string::npos);
  EXPECT_NE(ec2.find("Ó╬\\cc╬r = 0.85 "), std::string::npos);
  Write_NAD_EC2_Oli(nullptr);  // nothing, no crash
}

// The program's own application definition, as shipped beside it, under a
// desktop that reports no application number: the annex chapters of a pile
// keep the building load factors and the concrete rules a pile is checked by,
// and leave out the bridges (road, footbridge and railway tables), fire and
// lightweight concrete.
TEST_F(NadOli, TheProgramsProfileLeavesOutWhatAPileDoesNotUse) {
  const std::string definition = testing_files::Source_File("frame/APP1.DEF");
  ASSERT_FALSE(definition.empty()) << "frame/APP1.DEF";
  ScratchDir exec;
  std::filesystem::create_directories(exec.File("KX-MORA"));
  ASSERT_TRUE(testing_files::Write_All(exec.File("KX-MORA/APP1.DEF"), definition));
  EnvGuard exec_env("EXEC", exec.path().c_str());
  EnvGuard number("VUK_CUROB_APPNUMBER", "0");
  EnvGuard program("VUK_CUROB_PROGRAMNAME", "Mora");
  Read_Application_Profiles();
  ASSERT_EQ(NAD_Show_All_Rules(), 0) << "the program's profile is selected";

  Stream a;
  EXPECT_EQ(Write_NAD_Lastfaktoren_Oli(a.f), 0) << "only the building chapter";
  const std::string lf = Contents(a.f);
  EXPECT_NE(lf.find(" Lastfaktoren (Hochbau) des nationalen Anhangs\n"), std::string::npos);
  EXPECT_NE(lf.find(" ständige Lasten                    1.35  1.00\n"), std::string::npos);
  for (const char* gone : {"Brückenbau", "Straßenbrücken", "Fußgängerbrücken", "Eisenbahnbrücken", "Gleis"})
    EXPECT_EQ(lf.find(gone), std::string::npos) << gone;

  Stream b;
  Write_NAD_EC2_Oli(b.f);
  const std::string ec2 = Contents(b.f);
  // Kept: partial factors, α_cc, shear and its minimum reinforcement, column
  // minimum reinforcement, crack spacing.
  for (const char* kept : {" 2.4.2.4(1) ", " 3.1.6(1)P ", " 6.2.2(1) ", " 6.2.3(2) ", " 9.2.2(5) ", " 9.5.2(2) ",
                           " 7.3.4(3) ", " 6.3.2(4) "})
    EXPECT_NE(ec2.find(kept), std::string::npos) << kept;
  // Left out: bridges, fire, lightweight and plain concrete, slabs and walls,
  // joints, redistribution, cover.
  for (const char* gone : {"Betonbrücken", "Brandfall", " 11.3.5(1) ", " 12.3.1(1) ", " 9.6.2(1) ", " 6.2.5(1) ",
                           " 5.5(4) ", " 4.4.1.2(5) ", " 7.4.2(2) "})
    EXPECT_EQ(ec2.find(gone), std::string::npos) << gone;
}

}  // namespace nadoli_test
