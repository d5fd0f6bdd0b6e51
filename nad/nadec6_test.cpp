/*
 * Exercises the masonry and aluminium parameter sets at two levels. The plain tests write, read,
 * compare and copy the sets through temporary streams, with short, damaged and older bodies among
 * the input. The fixture tests print the chapters of the active annex for a simulated application,
 * whose number and profile text decide which rows appear. Expected rows are matched with their
 * exact blanks, so a change to a column width or a label in the chapter writers shows up here.
 */
#include "nad/nadec6.h"
#include "nad/nadec9.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "nad/nadactive.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace nadec6_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Stream;
using testing_files::Write_All;

// Starts from a set whose first factor is already spoiled, so a body that ends early shows whether
// the reader resets the set before it parses.
EC6_Params Read_Ec6(const std::string& body) {
  Stream s(body);
  EC6_Params p;
  p.gamma_m_persistent = -1;  // the reader must not keep what was there
  Read_EC6_Params(s.f, &p);
  return p;
}

TEST(NadEc6, RoundTripAndDamagedBodies) {
  EC6_Params german;
  Init_EC6_Params_Variant1(&german);
  Stream s;
  Write_EC6_Params(s.f, &german);
  // Write and read share one stream: without going back to the start the reader would begin at the
  // end, and C requires a repositioning between output and input anyway.
  std::rewind(s.f);
  EC6_Params back;
  Read_EC6_Params(s.f, &back);
  EXPECT_EQ(Equal_EC6_Params(&back, &german), 1);
  EXPECT_DOUBLE_EQ(back.gamma_m_seismic, 1.2);

  // A damaged or short body keeps the recommended factors for what it
  // lacks: none of them may be 0 (every masonry resistance divides by γM).
  const struct {
    const char* body;
    int variant;
    double persistent, accidental, seismic, sls;
  } cases[] = {
      {"", 0, 1.5, 1.5, 1.5, 1.0},
      {" 0\n 1\n 2.0 2.0 2.0 2.0\n", 1, 1.5, 1.5, 1.5, 1.0},
      {" 1\n 1\n 1.4 1.3\n", 1, 1.4, 1.3, 1.5, 1.0},
      {" 4\n 0\n 1.4 1.3 1.2 1.1\n", 0, 1.4, 1.3, 1.2, 1.1},
      {" 1\n x\n", 0, 1.5, 1.5, 1.5, 1.0},
  };
  // Traced for the third body: version 1 and variant 1 are read, 1.4 and 1.3 replace the first two
  // factors, and the missing ones stay at 1.5 and 1.0. The second body shows that version 0 still
  // delivers its variant while its factors of 2.0 are ignored.
  for (const auto& c : cases) {
    const EC6_Params p = Read_Ec6(c.body);
    EXPECT_EQ(p.variant, c.variant) << c.body;
    EXPECT_DOUBLE_EQ(p.gamma_m_persistent, c.persistent) << c.body;
    EXPECT_DOUBLE_EQ(p.gamma_m_accidental, c.accidental) << c.body;
    EXPECT_DOUBLE_EQ(p.gamma_m_seismic, c.seismic) << c.body;
    EXPECT_DOUBLE_EQ(p.gamma_m_sls, c.sls) << c.body;
  }
}

TEST(NadEc6, CompareWithinTheTolerance) {
  EC6_Params a, b;
  // A difference of 0.00005 lies inside the tolerance of 0.0001, the 0.0002 further down lies
  // outside.
  b.gamma_m_persistent = 1.50005;
  EXPECT_EQ(Equal_EC6_Params(&a, &b), 1);
  b.gamma_m_persistent = 1.5002;
  EXPECT_EQ(Equal_EC6_Params(&a, &b), 0);
  b = a;
  // With equal factors, the variant alone must make the sets unequal.
  b.variant = 1;
  EXPECT_EQ(Equal_EC6_Params(&a, &b), 0);
  EXPECT_EQ(Equal_EC6_Params(&a, nullptr), 0);
  Copy_EC6_Params(&a, &b);
  EXPECT_EQ(a.variant, 1);
}

// Returns everything written to the stream so far. The character is held as int, since a char
// could not tell EOF from a byte of 0xFF.
std::string Contents(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string out;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) out += static_cast<char>(c);
  return out;
}

TEST(NadEc9, BodiesOfEveryVersion) {
  EC9_Params defaults;
  Stream s;
  EXPECT_EQ(Write_EC9_Params(s.f, &defaults), 0);
  // Pins the layout older files depend on: version, variant, eight reals on one line and the
  // constant C on a line of its own.
  EXPECT_EQ(Contents(s.f),
            " 3\n 0\n 1.100000 1.250000 1.250000 1.250000 1.100000 1.250000 3.000000 1.000000\n"
            " 1.200000\n");

  // The three 9s are bait: a reader that took more than three reals from version 1 would store the
  // first of them in gamma_mw.
  Stream v1(" 1\n 1\n 1.2 1.3 1.4 9 9 9\n");
  EC9_Params p;
  Read_EC9_Params(v1.f, &p);
  EXPECT_EQ(p.version, 1);
  EXPECT_EQ(p.variant, 1);
  EXPECT_DOUBLE_EQ(p.gamma_m1, 1.2);
  EXPECT_DOUBLE_EQ(p.gamma_m2, 1.3);
  EXPECT_DOUBLE_EQ(p.gamma_mp, 1.4);
  EXPECT_DOUBLE_EQ(p.gamma_mw, 1.25) << "version 1 ends after three reals";
  EXPECT_DOUBLE_EQ(p.c_const, 1.2);

  Stream v0(" 0\n 1\n 2 2 2\n");
  // The set is reused on purpose. It still holds 1.2 from the version 1 body, so reading 1.1
  // proves that the reader restored the defaults and skipped the 2s.
  Read_EC9_Params(v0.f, &p);
  EXPECT_EQ(p.version, 0);
  EXPECT_DOUBLE_EQ(p.gamma_m1, 1.1);

  EC9_Params a, b;
  b.version = 1;
  EXPECT_EQ(Equal_EC9_Params(&a, &b), 1) << "the version does not count";
  b.c_const = 1.2002;
  EXPECT_EQ(Equal_EC9_Params(&a, &b), 0);
  b = a;
  b.variant = 1;
  EXPECT_EQ(Equal_EC9_Params(&a, &b), 0);
  // The source now has version 2 and the target version 3. After the copy the target has the new
  // variant but still its own version.
  b.version = 2;
  Copy_EC9_Params(&a, &b);
  EXPECT_EQ(a.variant, 1);
  EXPECT_EQ(a.version, 3);
}

// The chapters of the active annex ("Deutschland"), cut by the profile of
// the running application.
class NadChapters : public ::testing::Test {
 protected:
  void Run_As(int application, const char* nads) {
    std::filesystem::create_directories(exec_.File("A"));
    Write_All(exec_.File("A/APP" + std::to_string(application) + ".DEF"), std::string("#NADS ") + nads);
    app_.emplace("VUK_CUROB_APPNUMBER", std::to_string(application).c_str());
  }
  // Takes the chapter writer as a function pointer, so the masonry and the aluminium chapter are
  // captured in the same way.
  std::string Chapter(void (*write)(FILE*)) {
    Stream s;
    write(s.f);
    return Contents(s.f);
  }
  nad_testing::Nad_Files files_;
  ScratchDir exec_;
  // Must stay declared after exec_: members are initialised in the order of declaration, and this
  // one needs the path of the finished folder.
  EnvGuard exec_env_{"EXEC", exec_.path().c_str()};
  std::optional<EnvGuard> app_;
};

TEST_F(NadChapters, MasonryRowsByApplication) {
  const char* const accidental = "- außergewöhnliche Bemessungssituation";
  for (int application : {100, 94, 95}) {
    // The loop plays three applications in one process, so state kept from the previous one is
    // dropped before the next profile is written.
    Reset_All_State();
    Run_As(application, "623\n");
    const std::string text = Chapter(Write_NAD_EC6_Oli);
    EXPECT_NE(text.find(" Deutschland\n"), std::string::npos);
    EXPECT_NE(text.find("              └╬\\M╬r = 1.50                     - ständige und vorübergehende "
                        "Bemessungssituation\n"),
              std::string::npos);
    EXPECT_NE(text.find(" 2.4.4        └╬\\M╬r = 1.00                     im Grenzzustand der "
                        "Gebrauchstauglichkeit\n"),
              std::string::npos);
    // The profile text is the same for all three numbers; the accidental row is expected for 100
    // and 94 and must be missing for 95.
    EXPECT_EQ(text.find(accidental) != std::string::npos, application != 95) << application;
    if (application != 95) EXPECT_NE(text.find("└╬\\M╬r = 1.30 "), std::string::npos);
  }
}

TEST_F(NadChapters, MasonryRuleZeroHiddenLeavesTheColumnHead) {
  // The masonry entry is "01": rule 0 hidden, rule 1 shown. Hiding rule 0 must be enough to empty
  // the table down to its column head.
  Run_As(5, "-1\n0 0 0 0 0 0 01 0 0 0\n");
  const std::string text = Chapter(Write_NAD_EC6_Oli);
  EXPECT_NE(text.find(" Kapitel      Wert                          Bedeutung\n#END_OF_TEXT\n"),
            std::string::npos)
      << text;
}

TEST_F(NadChapters, AluminiumRulesAndTitle) {
  // The last entry, "101", belongs to the aluminium chapter: rule 0 shows the M1 row, rule 1 hides
  // the M2 row and rule 2 shows the connection block.
  Run_As(5, "-1\n0 0 0 0 0 0 0 0 0 101\n");
  const std::string text = Chapter(Write_NAD_EC9_Oli);
  EXPECT_EQ(text.find("Deutschland"), std::string::npos) << "the title names no annex";
  EXPECT_EQ(text.find("└╬\\M2╬r"), std::string::npos);
  EXPECT_NE(text.find("              └╬\\M1╬r     = 1.10                Querschnittsversagen"),
            std::string::npos);
  EXPECT_NE(text.find("              └╬\\Ms,ser╬r = 1.10                Gleitwiderstand im GZ d. "
                      "Gebrauchst.    \n"),
            std::string::npos);
  EXPECT_NE(text.find("              C       = 1.20                Konstante, ANMERKUNG 2"),
            std::string::npos);
}

}  // namespace
