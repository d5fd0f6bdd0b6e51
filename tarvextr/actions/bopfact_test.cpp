/*
 * Checks the factors per kind, their override by the component's text file and the handling of bad
 * pairs. Every test starts from reset library state with a component id inside its own scratch
 * directory, so a file written by one test cannot reach another.
 */
#include "tarvextr/actions/bopfact.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace bopfact_test {

using testing_files::ScratchDir;

class BopFactors : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/K1").c_str());
  }
  void TearDown() override { Reset_All_State(); }
  static void Write(const char* text) {
    FILE* f = Open_Component_File("_BOP.EIN", "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
  }
  static std::vector<double> Of(int kind) {
    // Prefilled with -1, a value no factor takes, so that an entry the call leaves unwritten fails
    // the comparison.
    std::vector<double> out(kBopFactors, -1.0);
    Get_BOP_Factors(kind, out.data());
    return out;
  }
  ScratchDir dir_;
};

TEST_F(BopFactors, BuiltInTableByKind) {
  EXPECT_EQ(Of(41), (std::vector<double>{1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}));
  EXPECT_EQ(Of(9), (std::vector<double>{0.0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Of(12), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(Calc_Messages().empty());
}

TEST_F(BopFactors, FileOverridesAndIsReadAgainWhenRewritten) {
  // V1: three pairs only, a fourth pair in the file is not read.
  Write("V1\n 1.6 1.2\n 1.4 1.1 1.7\n 1.25 2.0 2.0\n");
  // Line breaks do not separate pairs: the third one is 1.7 from the second line and 1.25 from the
  // next.
  EXPECT_EQ(Of(41), (std::vector<double>{1.0, 1.0, 1.6, 1.2, 1.4, 1.1, 1.7, 1.25, 1.5, 1.15}));
  // Kind 9 ignores the file.
  EXPECT_EQ(Of(9)[2], 1.0);
  Write("V2 1.5 1.15 1.3 1.0 1.5 1.15 2.0 1.8\n");
  EXPECT_EQ(Of(41), (std::vector<double>{1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 2.0, 1.8}));
  EXPECT_TRUE(Calc_Messages().empty());
  Remove_Component_File("_BOP.EIN");
  EXPECT_EQ(Of(41)[8], 1.5) << "without the file the built-in values again";
}

TEST_F(BopFactors, PairOutOfRangeOrUnreadableKeepsBuiltInsWithWarning) {
  Write("V2\n0.5 0.5\n1.4 1.1\n1.6 x\n");
  // The first pair is out of range but readable, so 1.4 and 1.1 still count; the x ends parsing,
  // so the absent fourth pair adds no third warning.
  EXPECT_EQ(Of(41), (std::vector<double>{1.0, 1.0, 1.5, 1.15, 1.4, 1.1, 1.5, 1.15, 1.5, 1.15}));
  ASSERT_EQ(Calc_Messages().size(), 2u);
  EXPECT_EQ(Calc_Messages()[0].kind, kCalcWarnung);
  EXPECT_NE(Calc_Messages()[0].text.find("1 und 2"), std::string::npos);
  EXPECT_NE(Calc_Messages()[1].text.find("5 und 6"), std::string::npos);
}

}  // namespace
