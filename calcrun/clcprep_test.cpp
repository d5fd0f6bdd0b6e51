#include "calcrun/clcprep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "nachweise/nwmodel.h"
#include "nachweise/xnchw.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/nchwdata.h"

namespace clcprep_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

class RunFactors : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    // A long identifier: the file must be found under the whole of it.
    Set_Component_Id((dir_.path() + "/Pfahl2").c_str());
  }
  void TearDown() override { Reset_All_State(); }
  static std::vector<double> Of(int kind) {
    std::vector<double> f(10, -1.0);
    Get_Nachweis_Material_Factors(kind, f.data());
    return f;
  }
  ScratchDir dir_;
};

TEST_F(RunFactors, BuiltInWithoutAFileNeverZero) {
  EXPECT_EQ(Of(31), (std::vector<double>{1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}));
  EXPECT_EQ(Of(2), std::vector<double>(10, 1.0));
  EXPECT_EQ(Of(5), std::vector<double>(10, 0.0));
  double f[10];
  EXPECT_EQ(Get_Nachweis_Material_Factors(5, f), nullptr);
}

// Boxes that say the factor file could not be written.
int Write_Failures() {
  int n = 0;
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    for (const std::string& line : box.lines) n += line == "konnte nicht geschrieben werden!";
  return n;
}

TEST_F(RunFactors, OneFileNameOnBothSides) {
  Xnchw_Settings().gamma_c_grund = 1.6;
  Read_Bop_Faktoren();
  EXPECT_EQ(Read_All(dir_.File("Pfahl2_BOP.EIN")),
            "V2\n 1.60  1.15  1.30  1.00  1.50  1.15  1.50  1.15\n");
  EXPECT_EQ(Of(33)[2], 1.6);
  EXPECT_EQ(Write_Failures(), 0);
  // Not written: the user's file with three numbers replaces three factors.
  Reset_All_State();
  Set_Component_Id((dir_.path() + "/Pfahl2").c_str());
  Set_Xnchw_Flags(0x2b);
  FILE* f = Open_Component_File("_BOP.EIN", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("V2 1.40 1.10 1.20\n", f);
  std::fclose(f);
  Read_Bop_Faktoren();
  EXPECT_EQ(Of(31), (std::vector<double>{1, 1, 1.4, 1.1, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}));
  // A missing file keeps the factors of the previous run.
  std::remove(dir_.File("Pfahl2_BOP.EIN").c_str());
  Read_Bop_Faktoren();
  EXPECT_EQ(Of(31)[2], 1.4);
  EXPECT_EQ(Write_Failures(), 0);
}

TEST_F(RunFactors, ADamagedFactorStopsTheReadingWithAWarning) {
  Set_Xnchw_Flags(0x2b);  // the user's file is not written over
  const struct {
    const char* file;
    std::vector<double> factors;  // f1 ... f8 afterwards
    bool warned;
  } cases[] = {
      {"V2 1.40 1.1x5 1.20\n", {1.4, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, true},
      {"V2 1.40 0.50\n", {1.4, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, true},
      {"V2 nan\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, true},
      {"V2 3.0 1.0 3.5\n", {3.0, 1.0, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, true},
      {"V2\n 1.6 1.2\n1.4 1.1 1.7 1.3 1.8 1.25 9\n", {1.6, 1.2, 1.4, 1.1, 1.7, 1.3, 1.8, 1.25}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Reset_Calc_Prep();
    Clear_Calc_Message_List();
    FILE* f = Open_Component_File("_BOP.EIN", "w");
    ASSERT_NE(f, nullptr);
    std::fputs(c.file, f);
    std::fclose(f);
    Read_Bop_Faktoren();
    EXPECT_EQ(std::vector<double>(Bop_Faktoren(), Bop_Faktoren() + 8), c.factors);
    EXPECT_EQ(!Calc_Messages().empty(), c.warned);
  }
}

TEST_F(RunFactors, AFactorFileThatCannotBeWrittenIsReported) {
  Set_Component_Id((dir_.path() + "/fehlt/Pfahl2").c_str());
  Read_Bop_Faktoren();
  ASSERT_EQ(Write_Failures(), 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Die Datei " + dir_.path() + "/fehlt/Pfahl2_BOP.EIN",
                                      "konnte nicht geschrieben werden!"}));
  EXPECT_EQ(Of(31)[2], 1.5) << "the built-in factors";
}

TEST_F(RunFactors, AnnexFactorsOfTheEnKinds) {
  const EC2_Params* ec2 = Get_NAD_EC2();
  ASSERT_NE(ec2, nullptr);
  const std::vector<double> f = Of(41);
  EXPECT_EQ(f[2], ec2->gamma_c[0]);
  EXPECT_EQ(f[3], ec2->gamma_s[0]);
  EXPECT_EQ(f[4], ec2->gamma_c[3]);
  EXPECT_EQ(f[9], ec2->gamma_s[2]);
  double s[10];
  Get_Stahl_Material_Factors(11, s);
  EXPECT_EQ(s[0], 1.1);
  EXPECT_EQ(s[1], 0.0);
  int c[10];
  Get_Nachweis_Checks(32, c);
  EXPECT_EQ(std::vector<int>(c, c + 6), (std::vector<int>{4, 1, 1, 1, 1, 2}));
}

// A verification's record is filled at its start by its kind; only its
// first factor for timber and every kind outside the concrete and steel
// lists.
TEST_F(RunFactors, MaterialRecordOfAVerificationByKind) {
  struct Case {
    int kind;
    std::vector<double> first;  // the leading values after the fill
  } cases[] = {
      {31, {1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},  // the run's factors
      {2, std::vector<double>(10, 1.0)},
      {12, {1.1, 0, 0}},         // DIN 18800: γM
      {121, {1.3, 7, 7}},        // timber: γM of solid timber, the rest untouched
      {225, {1.3, 7}},
      {122, {1.0, 7}},           // the other timber kinds
      {224, {1.0, 7}},
      {452, {1.0, 7}},           // outside the lists
  };
  for (const Case& c : cases) {
    NachweisDaten* d = New_NachweisDaten(c.kind, 10, 0, nullptr);
    for (int i = 0; i < 10; ++i) d->values[i] = 7;
    Fill_Nachweis_Material_Record(d);
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(d->values[i], c.first[i]) << c.kind << " [" << i << "]";
    Free_NachweisDaten(d);
  }
  // Fewer entries: only those; none: nothing.
  NachweisDaten* d = New_NachweisDaten(31, 3, 0, nullptr);
  Fill_Nachweis_Material_Record(d);
  EXPECT_EQ(d->values[2], 1.5);
  Free_NachweisDaten(d);
  d = New_NachweisDaten(31, 0, 0, nullptr);
  Fill_Nachweis_Material_Record(d);
  Free_NachweisDaten(d);
  Fill_Nachweis_Material_Record(nullptr);
}

TEST(ResultNodeNumbers, ByKindAndType) {
  struct Row {
    int type, kind, number;
  };
  const Row rows[] = {
      {3, 31, 310515}, {1, 31, 310507}, {4, 31, 310507}, {2, 2, 20111},  {3, 225, 1250015},
      {2, 221, 1210511}, {3, 998, 9980015}, {3, 5, 9990015}, {0, 31, 5}, {5, 31, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Result_Node_Number(r.type, r.kind), r.number) << r.type << " " << r.kind;
  EXPECT_EQ(Normalize_Nachweistyp(5), 999);
  EXPECT_EQ(Normalize_Nachweistyp(224), 124);
  EXPECT_EQ(Normalize_Nachweistyp(123), 123);
}

}  // namespace

namespace clcprep_test {

TEST(LibraryRun, WhichVerificationsTakePart) {
  struct Row {
    int active, kind, flags, variant, expected;
  };
  const Row rows[] = {
      {0, 31, 0x2, 6, 0},  // inactive never
      {1, 31, 0x0, 6, 1},  // no pass bits: the active state
      {1, 31, 0x20001, 6, 0}, {1, 31, 0x2, 6, 1}, {1, 37, 0x2, 7, 1},  // the pile: not in the linear pass
      {1, 31, 0x1, 1, 1},  {1, 31, 0x2, 1, 0},  // per load case: the linear pass
      {1, 37, 0x1, 1, 0},  {1, 37, 0x2, 1, 1},  // per collective: the verification step
  };
  for (const Row& r : rows)
    EXPECT_EQ(Is_Nachweis_In_Run(r.active, r.kind, r.flags, r.variant), r.expected)
        << r.kind << " " << r.flags << " " << r.variant;
}

}  // namespace
