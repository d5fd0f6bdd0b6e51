/*
 * Exercises the wizard's member side without its sheet: what a start resets, the limits on count
 * and lengths, the written chapter and the table lookup. Each test begins with a Started object,
 * which brings the global state to a known point and clears it again at the end. Message boxes are
 * checked through the recorded list, and the chapter by reading it back.
 */
#include "vank/assistent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bexacalc/grbcalc.h"
#include "bexalib/bondutil.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "vank/editbeam.h"
#include "vank/vankbeam.h"

namespace assistent_test {

// The reset has to come first, since it would otherwise wipe the member operations and the norm
// level set after it. The destructor's reset also ends the wizard through its registered handler.
struct Started {
  Started() {
    Reset_All_State();
    // As the program sets them at start.
    Set_Default_MemberOps(&Vank_MemberOps);
    Set_Bemop_Normstufe(2);
    EXPECT_EQ(Begin_Assistent(), 1);
  }
  ~Started() { Reset_All_State(); }
};

TEST(Assistent, EveryStartResetsTheMemberPagesButKeepsTheOptions) {
  Started started;
  Assistent_State& s = Assistent();
  EXPECT_EQ(s.n, 1);
  // The last of the 25 lengths, which shows that the whole array is filled and not only the first
  // n.
  EXPECT_DOUBLE_EQ(s.lengths[24], 2.8);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(s.restraints[0][k], 1) << k;
  EXPECT_EQ(s.restraints[0][6], 0);
  EXPECT_EQ(s.restraints[1][0], 0);
  EXPECT_EQ(s.member.start_kinds[1], 3);
  EXPECT_EQ(s.member.end_kinds[0], 3);
  EXPECT_EQ(Get_Edit_Abschnitt(), &s.work) << "the cross-section tab edits the working copy";
  // The working copy is in cm.
  EXPECT_NEAR(s.work.a, s.member.data->querschnitt.a * 100.0, 1e-12);
  ASSERT_NE(s.member.data->bemop, nullptr);
  EXPECT_EQ(s.member.data->bemop->ec2_kriechen_schwinden, 1);

  // Changes two values that a start resets and two that it keeps. The reference `s` stays valid,
  // because a start works on the same state object.
  s.n = 4;
  s.lengths[0] = 5.0;
  s.standard = 1;
  s.rows[2].on = 1;
  ASSERT_EQ(Begin_Assistent(), 1);
  EXPECT_EQ(s.n, 1);
  EXPECT_DOUBLE_EQ(s.lengths[0], 2.8);
  EXPECT_EQ(s.standard, 1);
  EXPECT_EQ(s.rows[2].on, 1);
  End_Assistent();
  EXPECT_EQ(Get_Edit_Abschnitt(), nullptr);
}

TEST(Assistent, SectionCountIsHeldBetweenOneAndTwentyFive) {
  Started started;
  struct Case {
    double typed;
    int n;
    bool message;
  } cases[] = {{0.0, 1, true}, {-3.0, 1, true}, {30.0, 25, true}, {7.0, 7, false}, {25.0, 25, false}};
  // Covers both sides of the range and the upper limit itself: 25.0 must pass without a message,
  // while 30.0 is cut to 25 with one.
  for (const Case& c : cases) {
    // The list of boxes keeps growing over the cases, so each one is measured against the count
    // before it.
    const size_t before = Shown_Message_Boxes().size();
    double field = c.typed;
    Check_Abschnittsanzahl(&field);
    EXPECT_EQ(Assistent().n, c.n) << c.typed;
    EXPECT_DOUBLE_EQ(field, c.n) << c.typed;
    ASSERT_EQ(Shown_Message_Boxes().size(), before + (c.message ? 1 : 0)) << c.typed;
    if (c.message) {
      EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Bitte wählen Sie eine Zahl zwischen 1 und 25");
    }
  }
}

TEST(Assistent, LengthsMustBePositiveAmongTheFirstN) {
  Started started;
  Assistent_State& s = Assistent();
  s.n = 2;
  s.lengths[2] = 0.0;  // beyond n: not looked at
  EXPECT_TRUE(Assistent_Laengen_Gueltig());
  // Two untouched starting lengths of 2.8; the zero in the third entry adds nothing because it is
  // not reached.
  EXPECT_DOUBLE_EQ(Assistent_Gesamtlaenge(), 5.6);
  s.lengths[1] = 0.0;
  const size_t before = Shown_Message_Boxes().size();
  EXPECT_FALSE(Assistent_Laengen_Gueltig());
  ASSERT_EQ(Shown_Message_Boxes().size(), before + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Die Einzellängen müssen größer als 0 sein!");
}

// The chapter read back by the document's own readers.
TEST(Assistent, ChainHasTheSectionsAndAClosingElement) {
  Started started;
  Assistent_State& s = Assistent();
  for (int n : {1, 3}) {
    s.n = n;
    s.lengths[0] = 3.25;
    s.restraints[n][2] = 1;  // the top node held in Z
    // The writer takes the template member, so the working copy is committed first.
    ASSERT_TRUE(Commit_Assistent_Member());
    const std::string text = testing_files::Written([](FILE* f) { EXPECT_EQ(Write_Assistent_Abschnitte(f), 1); });
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // "4" and "3.250000" for n = 3.
    EXPECT_EQ(text.rfind(std::to_string(n + 1) + "\n3.250000\n", 0), 0u) << text;
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    int count = 0;
    ASSERT_EQ(std::fscanf(f, "%d", &count), 1);
    ASSERT_EQ(count, n + 1);
    for (int i = 0; i < count; ++i) {
      double length = -1.0;
      ASSERT_EQ(std::fscanf(f, "%lf", &length), 1) << n << " " << i;
      // For n = 3 the lengths are 3.25, 2.8, 2.8 and 0.0; for n = 1 only 3.25 and the closing 0.0.
      EXPECT_DOUBLE_EQ(length, i == 0 ? 3.25 : i < n ? 2.8 : 0.0) << n << " " << i;
      BeamMember m{};
      // Length, member and support are read in the order they were written. A reader that took too
      // much or too little would upset the next element.
      ASSERT_EQ(Read_BeamMember(f, &m, nullptr), 1) << n << " " << i;
      EXPECT_EQ(m.start_kinds[0], 3);
      BondCond support{};
      ASSERT_EQ(Read_BondCond(f, &support, nullptr), 1) << n << " " << i;
      EXPECT_EQ(support.type, 1);
      for (int k = 0; k < 7; ++k) {
        // The foot is held in its first six values and the top node only in Z. The seventh value
        // is 0 throughout.
        const bool held = (i == 0 && k < 6) || (i == n && k == 2);
        EXPECT_EQ(support.values[k], held ? -1.0 : 0.0) << n << " " << i << " " << k;
      }
      Free_BondCond(&support);
      Free_BeamMember(&m);
    }
    std::fclose(f);
    // Without this, node 1 would still be held in Z during the pass with n = 3, where it is an
    // inner node expected to be free.
    s.restraints[n][2] = 0;
  }
}

TEST(Assistent, VerificationRowsFollowTheChosenStandard) {
  Started started;
  Assistent().standard = 4;
  EXPECT_EQ(Assistent_Nachweis_Zeile_Of(0).code, 41);
  EXPECT_EQ(Assistent_Nachweis_Zeile_Of(8).code, 999);
  EXPECT_EQ(Assistent_Nachweis_Zeile_Of(9).code, 998);
  // Takes effect at once, because the lookup reads the chosen standard on each call.
  Assistent().standard = 1;
  EXPECT_EQ(Assistent_Nachweis_Zeile_Of(4).code, 37);
  EXPECT_EQ(Assistent_Nachweis_Zeile_Of(6).code, 71);
}

}  // namespace assistent_test
