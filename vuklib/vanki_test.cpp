/*
 * Checks the column record by writing it to bytes, reading the bytes back and comparing the
 * fields, the text or both. The block tests go through the one global record, so a value set by
 * hand before Read_VankiData shows whether the read overwrites or keeps it. That record lives as
 * long as the process, and some tests expect its defaults at their start, so they need a process
 * in which no earlier test has changed it. The section and return information tests work on local
 * records.
 */
#include "vuklib/vanki.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "itools/ombu.h"
#include "itools/typdata.h"
#include "nad/nadactive.h"
#include "platform/testing/test_files.h"

namespace vanki_test {

using testing_files::EnvGuard;
using testing_files::Has;
using testing_files::ScratchDir;
using testing_files::Stream;
using testing_files::Write_All;
using testing_files::Written;

// ASSERT_EQ may stand only in a function returning void, hence the lambda; if it fails, it leaves
// the lambda and not the calling test.
std::string Write_Block() {
  return Written([](FILE* f) { ASSERT_EQ(Write_VankiData(f), 0); });
}

// Hands back the code of Read_VankiData unchanged, so that callers can also expect a failure.
int Read_Block(const std::string& bytes) {
  Stream s(bytes);
  return Read_VankiData(s.f);
}

// Changes the first match only. A missing text is recorded as a failure and the input returned as
// it was, because replace at npos would throw.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

TEST(VankiData, DefaultsRoundTrip) {
  // The selection code 0 of the defaults reads back as 5 (see below).
  Global_VankiData().nwHolz.selectionCode = 5;
  const std::string bytes = Write_Block();
  // With position 0, rfind can match only at the very start, so the result 0 means "begins with".
  EXPECT_EQ(bytes.rfind(" 2.060000  # Datenversionsnummer\n# VANKI START\n# VANKI_SYS\n 1 \n 2  0.000000e+000", 0), 0u)
      << bytes.substr(0, 120);
  EXPECT_TRUE(Has(bytes, "ACTIV_NADNAME"));
  // The end line has 13 characters with its newline; the size test keeps the unsigned subtraction
  // from wrapping.
  EXPECT_TRUE(bytes.size() > 13 && bytes.substr(bytes.size() - 13) == "# VANKI ENDE\n");
  EXPECT_TRUE(Has(bytes, " 18 Fundamentbemessung\n\n# VANKI_NW_HOLZ\n")) << "the counted text and its empty line";
  EXPECT_TRUE(Has(bytes, " ??? \n")) << "no VERSION file: \"???\"";
  // Change every kind of value, read the defaults back over them.
  VankiData& v = Global_VankiData();
  v.columnLength = 7.5;
  v.qBeton.group[1].diameterIndex = 9;
  v.qHolz.gradeIndex = 2;
  v.nwBeton[8] = 4.0;
  v.nwHolz.creep = 0;
  v.material = 1;
  std::strcpy(v.text3, "Liste");
  v.oli[9] = 2.0;
  // The loads are released here, so the read has to build the actions checked below anew.
  Free_QLast(&v.loads);
  ASSERT_EQ(Read_Block(bytes), 0);
  EXPECT_EQ(v.columnLength, 3.0);
  EXPECT_EQ(v.qBeton.group[1].diameterIndex, 2);
  EXPECT_EQ(v.qHolz.gradeIndex, 5);
  EXPECT_EQ(v.nwBeton[8], 1.0);
  EXPECT_EQ(v.nwHolz.creep, 1);
  EXPECT_EQ(v.material, 0);
  EXPECT_STREQ(v.text3, "");
  EXPECT_EQ(v.oli[9], 10.0);
  EXPECT_STREQ(v.foundationText, "Fundamentbemessung");
  EXPECT_STREQ(v.versionText, "???") << "read back as stored";
  ASSERT_EQ(v.loads.actionCount, 12);
  EXPECT_EQ(v.loads.actions[0].loadCases[0].pointLoads[0].N, 20.0);
  EXPECT_EQ(v.loads.actions[0].loadCases[0].pointLoads[0].height, 3.0);
  EXPECT_EQ(v.nwHolz.selectionCode, 5);
  // Writing again must give identical bytes, which also covers written fields without a check of
  // their own.
  EXPECT_EQ(Write_Block(), bytes);

  // A copy owns its loads, text and reals.
  v.realCount = 0;
  VankiData copy{};
  Init_VankiData(&copy);
  Copy_VankiData(&copy, &v);
  EXPECT_NE(copy.foundationText, v.foundationText);
  EXPECT_NE(copy.loads.actions, v.loads.actions);
  // The owner pointer has to be set anew in the copy; taken over as it is, it would point into the
  // loads of v.
  EXPECT_EQ(copy.loads.actions[0].loadCases[0].owner, &copy.loads.actions[0]);
  Free_VankiData(&copy);
}

TEST(VankiData, RealsAndCountBounds) {
  VankiData& v = Global_VankiData();
  v.reals = static_cast<double*>(Tool_Realloc(nullptr, 2 * sizeof(double), 0));
  v.realCount = 2;
  v.reals[0] = 1.5, v.reals[1] = -2.0;
  const std::string bytes = Write_Block();
  EXPECT_TRUE(Has(bytes, " 2 \n 1.500000e+000  -2.000000e+000 \n"));
  // Array and count are cleared together, so both must come back from the block.
  Tool_Free(&v.reals);
  v.realCount = 0;
  ASSERT_EQ(Read_Block(bytes), 0);
  ASSERT_EQ(v.realCount, 2);
  EXPECT_EQ(v.reals[1], -2.0);
  // The pattern includes the first real, so that the count of the reals is hit and not some other
  // 2. -1 lies below the permitted range and 10001 above it.
  for (const char* bad : {" -1 \n", " 10001 \n"})
    EXPECT_EQ(Read_Block(Replace(bytes, " 2 \n 1.500000e+000", std::string(bad) + " 1.500000e+000")), 1) << bad;
}

TEST(VankiData, SelectionCodeBecomesTheSwitches) {
  struct Case {
    int code;
    int switches[4];
  } cases[] = {{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 1}}, {2, {1, 1, 1, 0}},
               {3, {1, 1, 0, 1}}, {4, {1, 0, 1, 1}}, {5, {0, 1, 0, 1}}};
  for (const Case& c : cases) {
    VankiData& v = Global_VankiData();
    v.nwHolz.selectionCode = c.code;
    // This pattern differs from the expected switches of codes 0 to 4, so a read that ignored the
    // code would fail; only code 5 lets it through.
    const int stored[4] = {0, 1, 0, 1};
    std::memcpy(v.nwHolz.switches, stored, sizeof stored);
    const std::string bytes = Write_Block();
    ASSERT_EQ(Read_Block(bytes), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(v.nwHolz.switches[k], c.switches[k]) << c.code << " switch " << k;
    EXPECT_EQ(v.nwHolz.selectionCode, 5);
  }
}

// A block of data version 1.6: no group codes and no timber options; the
// timber section without structure lines.
TEST(VankiData, OlderBlockKeepsWhatItLacks) {
  QLast q{};
  Init_QLast(&q);
  std::string loads = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.6);
    Write_QLast(&q);
  });
  Free_QLast(&q);
  // Drops the first line, since the block put together below begins with its own version line.
  loads = loads.substr(loads.find('\n') + 1);
  const std::string old = " 1.600000  # Datenversionsnummer\n# VANKI START\n 1\n 0 0 -1\n 0 0 -1\n 4.5\n"
                          " 0 0.3 0.5\n 4 0\n 0\n 0.04 0.03 2\n 4 3 1 0 0 1\n 8 2 1 0 0 1\n 0.09\n"
                          " 1 0.25 0.25\n" +
                          loads +
                          " 0 2.5 1 1 0 0 1 0 1.0 0 0.3 0\n 0\n"
                          " 0 0 0\n 1\n 0\n Text1 Text2\n"
                          " Text3\n 2 6.0\n 3\n 0 0\n 1 1\n 1 1 1.0 10.0 1\n 1 1\n 1 1\n 0\n V16\n";
  VankiData& v = Global_VankiData();
  // Values unlike the defaults tell the cases apart: the 3 must survive because the block has no
  // timber options, while the 7s must turn into 2 although the block has no group codes.
  v.nwHolz.serviceClass = 3;
  v.groupCode[0] = v.groupCode[1] = 7;
  std::strcpy(v.versionText, "vorher");
  ASSERT_EQ(Read_Block(old), 0);
  EXPECT_EQ(v.nwHolz.serviceClass, 3) << "timber options unchanged";
  EXPECT_EQ(v.groupCode[0], 2);
  EXPECT_EQ(v.groupCode[1], 2);
  EXPECT_STREQ(v.versionText, "V16");
  EXPECT_EQ(v.columnLength, 4.5);
  EXPECT_EQ(v.qHolz.shape, 1);
  EXPECT_EQ(v.qHolz.b, 0.25);
  EXPECT_EQ(v.qHolz.gradeIndex, 5);
  EXPECT_EQ(v.material, 1);
  EXPECT_STREQ(v.text1, "Text1");
  EXPECT_STREQ(v.text3, "Text3");
  EXPECT_STREQ(v.foundationText, "Fundamentbemessung");
  EXPECT_EQ(v.nwBeton[5], 0.0);
  EXPECT_EQ(v.nwBeton[12], 1.0) << "since 2.02: its default";
  EXPECT_EQ(v.oli[0], 2.0);
  EXPECT_EQ(v.oli[1], 6.0);
  EXPECT_EQ(v.oli[2], 3.0);
  EXPECT_EQ(v.oli[3], 0.0) << "since 2.01: its default";
}

TEST(VankiData, ApplicationCodeAndProgramVersion) {
  ScratchDir exec;
  EnvGuard e("EXEC", exec.path().c_str());
  EnvGuard app("VUK_CUROB_APPNUMBER", "36");  // '$': the timber column program
  // Taken before the application code is applied, so it must hold material 0 and unit weight 25
  // for the checks after the read.
  const std::string plain = Write_Block();
  Global_VankiData().material = 0;
  Prepare_Global_VankiData();
  EXPECT_EQ(Global_VankiData().material, 1);
  EXPECT_EQ(Global_VankiData().loads.unitWeight, 7.0);
  ASSERT_EQ(Read_Block(plain), 0);
  EXPECT_EQ(Global_VankiData().material, 0) << "the block's own values win";
  EXPECT_EQ(Global_VankiData().loads.unitWeight, 25.0);
  std::filesystem::create_directories(exec.File("kx-quim"));
  // The earlier write found no such file, so the version must be looked up again on a later write.
  // The write also stores it in the global record, without the newline.
  ASSERT_TRUE(Write_All(exec.File("kx-quim/VERSION"), "2.4.1\n"));
  EXPECT_TRUE(Has(Write_Block(), " 2.4.1 \n"));
  EXPECT_STREQ(Global_VankiData().versionText, "2.4.1");
}

TEST(VankiData, SectionValues) {
  VankiQBeton b;
  Init_VankiQBeton(&b);
  // cover 0.03 + stirrup (index 2) 0.010 + half the bar (index 3) 0.012 / 2
  EXPECT_NEAR(VankiQBeton_Axis_Distance(&b), 0.046, 1e-15);
  // Cover and stirrup without the bar: 0.03 + 0.010.
  EXPECT_NEAR(VankiQBeton_Clear_Distance(&b), 0.040, 1e-15);
  // With both groups in use the larger distance counts: 0.056 from group 1 against 0.046 from
  // group 0.
  b.layout = 2;
  b.group[1].diameterIndex = 9;  // 0.032: 0.03 + 0.01 + 0.016
  EXPECT_NEAR(VankiQBeton_Axis_Distance(&b), 0.056, 1e-15);
  EXPECT_NEAR(VankiQBeton_Clear_Distance(&b), 0.040, 1e-15);
  b.group[1].doubling = 2;  // the whole bar: 0.03 + 0.01 + 0.032
  EXPECT_NEAR(VankiQBeton_Axis_Distance(&b), 0.072, 1e-15);
  // The given distance of group 0 now replaces the computed 0.072, although layout 2 still
  // includes group 1.
  b.group[0].direct = 1;
  EXPECT_EQ(VankiQBeton_Axis_Distance(&b), 0.04);
  EXPECT_EQ(VankiQBeton_Clear_Distance(&b), 0.03);
  b.shape = 1;
  b.b = 0.4;
  EXPECT_NEAR(VankiQBeton_Area(&b), 0.125663706143592, 1e-15);  // π 0.4² / 4
  VankiQHolz h;
  Init_VankiQHolz(&h);
  EXPECT_DOUBLE_EQ(VankiQHolz_Area(&h), 0.04);
  // A shape that is neither 0 nor 1 yields area 0 and is not treated as a rectangle.
  h.shape = 3;
  EXPECT_EQ(VankiQHolz_Area(&h), 0.0);
}

TEST(VankRetinfo, RoundTripAndNoData) {
  VankRetinfo r;
  Init_VankRetinfo(&r);
  EXPECT_STREQ(r.field5, "???");
  r.field1 = 3, r.field10 = 4, r.field12 = 0.5;
  std::strcpy(r.field5, "Stütze 1");
  const std::string bytes = Written([&](FILE* f) { ASSERT_EQ(Write_VankRetinfo(f, &r), 0); });
  EXPECT_EQ(bytes.rfind("# VANKI_VANK_RETINFO\n 1.400000  # Datenversionsnummer\n 3 \n", 0), 0u) << bytes;
  VankRetinfo back;
  Init_VankRetinfo(&back);
  Stream s(bytes);
  ASSERT_EQ(Read_VankRetinfo(s.f, &back), 0);
  // Compares padding and the bytes behind the end of field5 too, so Init_VankRetinfo and the read
  // must leave those equal as well.
  EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
  // Version -1 stands for no data, which gives 1 here, whereas Read_VankiData reports it as 0.
  Stream none(" -1.000000  # Datenversionsnummer\n");
  EXPECT_EQ(Read_VankRetinfo(none.f, &back), 1) << "no data";
}

}  // namespace vanki_test
