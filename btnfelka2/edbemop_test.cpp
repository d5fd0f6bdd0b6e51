/*
 * Checks the grade lists by exact counts, positions and texts: concrete, steel and shear lists are
 * built per variant, and the getters, the separator skipping and the limiting must agree with
 * them. An entry added to a list shifts expected numbers in several tests. Application number,
 * registered verifications, cached positions and shown messages are shared state, so the order of
 * calls within a test matters.
 */
#include "btnfelka2/edbemop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "itools/ombu.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/xnchw.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace edbemop_test {

using stbemop_testing::AppGuard;


// Variant 12 lies outside 0..10: it builds the list of variant 4, 23 entries with " frei" at 22,
// yet the getter of the free position answers -1.
TEST(GradeLists, ConcreteListsAndFreePosition) {
  struct Row { int variant, count, frei; const char* last; } rows[] = {
      {0, 5, -1, " B55"},   {1, 35, 34, " frei"}, {2, 35, 34, " frei"}, {3, 28, 27, " frei"},
      {4, 23, 22, " frei"}, {5, 15, -1, " C100/115"}, {6, 17, 16, " frei"},
      {7, 33, -1, " LC60/66"}, {10, 46, 45, " frei"}, {12, 23, 22, " frei"}};
  for (const Row& r : rows) {
    int n = -1;
    const Guete_Listeneintrag* l = Build_Betonguete_Liste(r.variant, &n);
    EXPECT_EQ(n, r.count) << "variant " << r.variant;
    EXPECT_STREQ(l[n - 1].text, r.last) << "variant " << r.variant;
    // Variant 3 with 28 entries is built after variant 2 with 35, so slot 28 reads empty only if
    // the build clears what the longer list left.
    EXPECT_STREQ(l[n].text, " ???") << "variant " << r.variant;
    EXPECT_STREQ(l[kBetonListeSlots - 1].text, " ???");
    EXPECT_EQ(Get_Betonliste_Frei_Index(r.variant), r.variant > 10 ? -1 : r.frei) << r.variant;
  }
  EXPECT_EQ(Get_Betonguete_Frei_Index(1), 34);
}

// With the lattice flag two entries follow the free grade: variant 2 grows from 8 to 10 while "
// frei" stays at 7. The Austrian grades move it to 12.
TEST(GradeLists, SteelListsFollowTheAustrianListsAndTheLatticeFlag) {
  struct Row { int app, variant, gitter, count, frei; const char* last; } rows[] = {
      {0, 2, 0, 8, 7, " frei"},       {32, 2, 0, 13, 12, " frei"},
      {0, 2, 1, 10, 7, "Gitterträger "}, {0, 1, 0, 5, 4, " frei"},
      {56, 1, 0, 8, 7, " frei"},      {0, 3, 1, 6, 5, " frei"},   // never the lattice girder
      {0, 10, 0, 11, 10, " frei"},    {58, 10, 1, 18, 15, "Gitterträger "},
      {0, 0, 1, 3, -1, " BSt 500     "}, {0, 7, 0, 3, -1, " B500        "},
      {0, 6, 0, 3, 2, " frei"}};
  for (const Row& r : rows) {
    AppGuard app(r.app);
    int n = -1;
    const Guete_Listeneintrag* l = Build_Stahlguete_Liste(r.variant, &n, r.gitter);
    EXPECT_EQ(n, r.count) << r.app << "/" << r.variant;
    EXPECT_STREQ(l[n - 1].text, r.last) << r.app << "/" << r.variant;
  }
  AppGuard app(32);
  EXPECT_EQ(Get_Stahlliste_Frei_Index(2, 0), 12);
  EXPECT_EQ(Get_Stahlguete_Frei_Index(2), 12);
}

// "wie Längsbew." stands where the steel list has " frei", at 7 in variant 2. With the lattice
// flag two entries follow, giving 10; in variant 3 it stays last, at 5 of 6.
TEST(GradeLists, ShearListEndsWithTheLongitudinalGrade) {
  struct Row { int app, variant, count, laengs; } rows[] = {
      {0, 5, 5, 2}, {32, 5, 8, 5}, {0, 1, 7, 4}, {0, 2, 10, 7}, {56, 2, 15, 12},
      {0, 3, 6, 5}, {0, 10, 13, 10}, {0, 7, 7, 4}};
  for (const Row& r : rows) {
    AppGuard app(r.app);
    int n = -1;
    const Guete_Listeneintrag* l = Build_Schubstahl_Liste(r.variant, &n, 1);
    EXPECT_EQ(n, r.count) << r.app << "/" << r.variant;
    EXPECT_STREQ(l[r.laengs].text, "wie Längsbew.") << r.app << "/" << r.variant;
    EXPECT_EQ(Get_Schubstahlliste_Laengs_Index(r.variant, 1), r.laengs) << r.app << "/" << r.variant;
    Reset_All_State();  // the cache of special positions lives per process
  }
  int n = -1;
  Build_Schubstahl_Liste(0, &n, 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Get_Schubstahlliste_Laengs_Index(0, 0), -1);
  EXPECT_EQ(Get_Schubstahlliste_Laengs_Index(11, 0), -1);
}

TEST(GradeLists, TextsAndPositionsBeyondTheBuffers) {
  EXPECT_STREQ(Get_Betonguete_Text(10, 1), "   C30/37");
  EXPECT_STREQ(Get_Betonguete_Text(-1, 1), "");
  EXPECT_STREQ(Get_Betonguete_Text(40, 1), "   ???");
  // Beyond the 50 and 20 slots: an empty slot, not memory behind them.
  EXPECT_STREQ(Get_Betonguete_Text(50, 1), "   ???");
  EXPECT_STREQ(Get_Betonguete_Text(100000, 10), "   ???");
  EXPECT_STREQ(Get_Stahlguete_Text(20, 2, 1), "   ???");
  EXPECT_STREQ(Get_Schubstahl_Text(7, 2, 0), "  wie Längsbew.");
  EXPECT_STREQ(Get_Schubstahl_Text(2000, 2, 0), "   ???");
  // The start value 5 proves that -1 is written to art, while ecm must keep its own start value.
  int art = 5;
  double ecm = -1;
  Get_Betonkennwerte_Aus_Liste(3, 60, 2200.0, &art, &ecm, nullptr, nullptr);
  EXPECT_EQ(art, -1);
  EXPECT_EQ(ecm, -1);
}

// In variant 1 the separator at 33 moves to 32, and the free grade at 34 stays. In variant 4
// position 33 lies behind the 23 entries and is left alone.
TEST(GradeLists, SeparatorsMoveUp) {
  struct Row { int p, variant, expected; } rows[] = {
      {33, 1, 32}, {33, 2, 32}, {33, 10, 32}, {33, 4, 33}, {44, 10, 43}, {21, 7, 20},
      {15, 6, 14}, {15, 3, 15}, {34, 1, 34}};
  for (const Row& r : rows)
    EXPECT_EQ(Skip_Betonliste_Trenner(r.p, r.variant), r.expected) << r.p << "/" << r.variant;
  // These two checks need the lists without the Austrian grades, so they come before the guard;
  // with it the separator of variant 2 moves from 8 to 13.
  EXPECT_EQ(Skip_Stahlliste_Trenner(5, 1), 4);
  EXPECT_EQ(Skip_Stahlliste_Trenner(8, 2), 7);
  AppGuard app(56);
  EXPECT_EQ(Skip_Stahlliste_Trenner(5, 1), 5);  // " B600" with the Austrian grades
  EXPECT_EQ(Skip_Stahlliste_Trenner(13, 2), 12);
  EXPECT_EQ(Skip_Stahlliste_Trenner(16, 10), 15);
}

TEST(GradeLists, ConcreteValuesOfAPosition) {
  int art = 9;
  double ecm = 0, nu = 0, faktor = 0;
  // LC12/13 under EC 2 at 1800 kg/m³: Ecm = 22000 (20/10)^0.3 (1800/2200)^2
  // (EN 1992-1-1 table 3.1 and 11.3.2, fcm = fck + 8 = 20).
  Get_Betonkennwerte_Aus_Liste(4, 22, 1800.0, &art, &ecm, &nu, &faktor);
  EXPECT_EQ(art, 1);
  EXPECT_NEAR(ecm, 22000.0 * std::pow(2.0, 0.3) * std::pow(1800.0 / 2200.0, 2), 0.5);
  EXPECT_DOUBLE_EQ(nu, 0.2);
  EXPECT_DOUBLE_EQ(faktor, 0.8);

  // The marker -5 must survive both calls: the free grade at 34 sets art 2, the separator at 33
  // sets art -1, and neither writes ecm.
  ecm = -5;
  Get_Betonkennwerte_Aus_Liste(1, 34, 2200.0, &art, &ecm, &nu, &faktor);
  EXPECT_EQ(art, 2);
  EXPECT_EQ(ecm, -5);
  Get_Betonkennwerte_Aus_Liste(1, 33, 2200.0, &art, &ecm, &nu, &faktor);
  EXPECT_EQ(art, -1);
  EXPECT_EQ(ecm, -5);

  // DIN 1045 (7.88): B55 is read as B25, E = 30000 (DIN 1045 table 11).
  for (int call = 0; call < 2; ++call) {
    Get_Betonkennwerte_Aus_Liste(0, 4, 2200.0, &art, &ecm, &nu, &faktor);
    EXPECT_EQ(art, 0);
    EXPECT_DOUBLE_EQ(ecm, 30000.0);
  }

  // The concrete strength comes back negative, for the free grade too, where 42 becomes -42; the
  // steel strength keeps its sign.
  EXPECT_DOUBLE_EQ(Get_Betonguete_fck(10, 99.0, 1), -30.0);  // C30/37
  EXPECT_DOUBLE_EQ(Get_Betonguete_fck(34, 42.0, 1), -42.0);  // free
  EXPECT_DOUBLE_EQ(Get_Stahlguete_fyk(2, 1.0, 1), 500.0);     // B500
  EXPECT_DOUBLE_EQ(Get_Stahlguete_fyk(4, 640.0, 1), 640.0);   // free
}

TEST(GradeLists, CodeFamilyOfTheVerifications) {
  EXPECT_EQ(Get_Nachweisnorm(1), -1);
  nw_testing::Nachweis_Der_Art(41, 1);  // EC 2 design
  nw_testing::Nachweis_Der_Art(33, 1);  // DIN 1045-1 crack width: not looked at in the first pass
  EXPECT_EQ(Get_Nachweisnorm(1), 4);
  EXPECT_TRUE(Shown_Message_Boxes().empty());
  nw_testing::Nachweis_Der_Art(31, 1);  // DIN 1045-1 design
  // DIN 1045-1 design joins EC 2 here: the result stays 4, and two calls with the warning on leave
  // a single message box.
  EXPECT_EQ(Get_Nachweisnorm(1), 4);
  EXPECT_EQ(Get_Nachweisnorm(1), 4);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].title, "Stahlbetonbauteile *** E-Modul");
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.size(), 6u);
  EXPECT_STREQ(Get_Betonguete_Text_Nachweisnorm(10), "   C30/37");
}

TEST(GradeLists, LimitToTheVerificationsList) {
  nw_testing::Nachweis_Der_Art(2, 1);  // DIN 1045 (7.88) only: the old list
  EXPECT_EQ(Limit_Betonguete_Index(4), 1);
  // Without this reset the DIN 1045 verification would still select the old list. Afterwards 40
  // comes down to 34, the last of 35 entries.
  Reset_All_State();
  EXPECT_EQ(Limit_Betonguete_Index(40), 34);
  EXPECT_EQ(Limit_Betonguete_Index(30), 30);
}

TEST(GradeLists, CenterAndStrip) {
  // Six characters in 9 leave three blanks, two in front and one behind; a text longer than n is
  // cut to n.
  struct Row { const char* text; int n; const char* expected; } rows[] = {
      {"C30/37", 8, " C30/37 "}, {"C30/37", 9, "  C30/37 "}, {"0123456789", 8, "01234567"}, {"", 3, "   "}};
  for (const Row& r : rows) {
    char* c = Center_Text(r.text, r.n);
    EXPECT_STREQ(c, r.expected) << r.text << "/" << r.n;
    Mem_Free(__FILE__, __LINE__, "null", c);
  }
  char* s = Strip_Blanks(" B500A  x ");
  EXPECT_STREQ(s, "B500Ax");
  Mem_Free(__FILE__, __LINE__, "null", s);
}

}  // namespace edbemop_test
