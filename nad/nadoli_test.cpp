#include "nad/nadoli.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadoli_test {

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
  EXPECT_EQ(Write_NAD_Lastfaktoren_Oli(a.f), 0);
  const std::string lf = Contents(a.f);
  EXPECT_EQ(lf.find("#SETFLAGS"), 0u) << lf.substr(0, 80);
  EXPECT_NE(lf.find("#SHOWTABLE\n1 1 0\n Lastfaktoren (Hochbau) des nationalen Anhangs\n Deutschland\n0 0 -1 -1\n"),
            std::string::npos);
  EXPECT_NE(lf.find(" ständige Lasten                    1.35  1.00\n"), std::string::npos) << lf;
  EXPECT_NE(lf.find(" veränderliche Lasten               1.50  0.00\n"), std::string::npos);
  EXPECT_NE(lf.find(" außergewöhnliche Einwirkungen"), std::string::npos) << "the accidental table";
  EXPECT_NE(lf.find(" Wohn-, Büroräume" + std::string(14, ' ') + "   A, B     0.70  0.50  0.30"), std::string::npos);
  EXPECT_EQ(lf.find("Brückenbau"), std::string::npos);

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

}  // namespace nadoli_test
