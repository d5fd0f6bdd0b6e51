/*
 * Checks the factor record shared by the 2010 and 2021 editions of DIN 1054: initialising,
 * storing, reading older, newer and damaged structures, comparing with the standard, restoring and
 * samples of the tables. Both editions use one record type, so the function that is called decides
 * whose values apply. Tests start from a standard record or stored text, change single cells and
 * compare the outcome. Factors are indexed by row first and design situation second, and two kinds
 * of visibility are kept apart: the flags, which are stored, and the row switches, which are not.
 */
#include "geotech/din1054.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "itools/typdata.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace din1054_test {

using testing_files::Stream;

// These are the column indices of the factor tables; loops over 0 to 3 run through the situations
// in this order.
constexpr int kP = 0, kT = 1, kA = 2, kE = 3;  // design situations

// Initialising also sets all row switches to 1, so a test that needs a hidden row has to clear its
// switch afterwards.
Teilsicherheiten_DIN1054_2010 Standard_2010(int flags = kDin1054PileFlags) {
  Teilsicherheiten_DIN1054_2010 r{};
  Init_Teilsicherheiten_DIN1054_2010(&r, 1, 1, flags);
  return r;
}

// Unlike the nested writer of the 2005 record, this function takes the file and also produces the
// data version line, so nothing has to be begun before it.
std::string Written_Record(const Teilsicherheiten_DIN1054_2010& r) {
  return testing_files::Written([&](FILE* f) { ASSERT_EQ(Write_Teilsicherheiten_DIN1054_2010_File(f, &r), 0); });
}

// Reads a structure that follows a data version line.
int Read_Record(const std::string& bytes, Teilsicherheiten_DIN1054_2010* r) {
  Stream s(bytes);
  return Read_Teilsicherheiten_DIN1054_2010_File(s.f, r);
}

// A version 1.0 structure: per design situation A0-A8, R0-R5, R8, R9 (17
// values), then the serviceability pair and the flags; every factor 2.0 so
// that the defaults stand out.
std::string Version_1_0_Structure() {
  std::string s = " 1.000000  # Datenversionsnummer\n 1.000000 # Strukturversionsnummer\n";
  for (int situation = 0; situation < 4; ++situation) {
    // The 17 values are nine actions and eight resistances. R6, R7 and R10 to R15 are absent, and
    // the reader has to supply them.
    for (int i = 0; i < 17; ++i) s += " 2.0 ";
    s += "\n";
  }
  // The flags are stored in decimal: 1044 is 0x414.
  return s + " 1.0 1.0 \n 1044 \n";
}

TEST(Din1054Record, InitWithAndWithoutParts) {
  Teilsicherheiten_DIN1054_2010 r{};
  // The value 9.0 is no standard factor, so it shows whether a cell was left alone or overwritten.
  r.actions[3][kP] = 9.0;
  r.resistances[4][kP] = 9.0;
  r.Zeilenschalter[21] = 0;
  // Actions are switched off and resistances on, so of the two marked cells just the resistance
  // may change.
  Init_Teilsicherheiten_DIN1054_2010(&r, 0, 1, 0x8);
  EXPECT_EQ(r.actions[3][kP], 9.0);  // actions untouched
  EXPECT_EQ(r.resistances[4][kP], 1.40);
  EXPECT_EQ(r.flags, 0x8);
  // The row switches are reset whichever parts are requested, including switch index 21 cleared
  // above.
  for (int k = 0; k < kDin1054RowSwitches; ++k) EXPECT_EQ(r.Zeilenschalter[k], 1) << "switch " << k + 1;

  // Now the parts are reversed and the edition is 2021; the action cell that kept its old values
  // through the first call is filled here.
  Init_Teilsicherheiten_DIN1054_2021(&r, 1, 0, kDin1054PileFlags);
  EXPECT_EQ(r.actions[3][kE], 1.10);
  EXPECT_EQ(r.gamma_G_SLS, 1.00);
  EXPECT_EQ(r.resistances[4][kP], 1.40);  // resistances untouched
}

TEST(Din1054Record, WriteAndReadBack) {
  Teilsicherheiten_DIN1054_2010 src = Standard_2010(0x1E);
  // Distinct values for all 25 factors per design situation.
  for (int s = 0; s < 4; ++s) {
    // Within one situation the actions run from 1.00 to 1.08 and the resistances from 1.50 to
    // 1.65, and each further situation adds 0.25. For example, row 3 in BS-T is 1.28. A value
    // stored in the wrong place is therefore noticed.
    for (int i = 0; i < kDin1054ActionRows; ++i) src.actions[i][s] = 1.0 + 0.01 * i + 0.25 * s;
    for (int i = 0; i < kDin1054ResistanceRows; ++i) src.resistances[i][s] = 1.5 + 0.01 * i + 0.25 * s;
  }
  src.gamma_G_SLS = 1.05;
  src.gamma_Q_SLS = 1.15;
  const std::string bytes = Written_Record(src);
  // Searching backwards from position 0 can match at the very start alone, so this tests that the
  // text begins with both version lines.
  EXPECT_EQ(bytes.rfind(" 1.000000  # Datenversionsnummer\n 1.200000 # Strukturversionsnummer\n", 0), 0u) << bytes;

  Teilsicherheiten_DIN1054_2010 dst = Standard_2010();
  // The switch is cleared before reading, because a reader that reset the switches would otherwise
  // go unnoticed.
  dst.Zeilenschalter[22] = 0;
  ASSERT_EQ(Read_Record(bytes, &dst), 0);
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < kDin1054ActionRows; ++i) EXPECT_NEAR(dst.actions[i][s], src.actions[i][s], 1e-12) << i << "/" << s;
    for (int i = 0; i < kDin1054ResistanceRows; ++i)
      EXPECT_NEAR(dst.resistances[i][s], src.resistances[i][s], 1e-12) << i << "/" << s;
  }
  EXPECT_EQ(dst.gamma_G_SLS, 1.05);
  EXPECT_EQ(dst.gamma_Q_SLS, 1.15);
  EXPECT_EQ(dst.flags, 0x1E);
  EXPECT_EQ(dst.Zeilenschalter[22], 0);  // switches are not stored
  // Writing the record that was read must give identical text, which also covers the order of the
  // fields.
  EXPECT_EQ(Written_Record(dst), bytes);
}

TEST(Din1054Record, Version_1_0_TakesStandardValuesForLaterRows) {
  Teilsicherheiten_DIN1054_2010 r = Standard_2010();
  ASSERT_EQ(Read_Record(Version_1_0_Structure(), &r), 0);
  // R6 and R7 are missing from version 1.0 and take the 2010 standard values, with 1.00 in BS-E.
  // Any 2.0 here would mean that a stored value had slipped into the wrong row.
  const double r6[] = {1.10, 1.10, 1.10, 1.00};
  const double r7[] = {1.15, 1.15, 1.15, 1.00};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(r.resistances[6][s], r6[s]) << s;
    EXPECT_EQ(r.resistances[7][s], r7[s]) << s;
    EXPECT_EQ(r.resistances[8][s], 2.0) << s;  // R8 and R9 are stored in 1.0
    // R10 to R15 are absent as well, and are compared with the standard function instead of a
    // second list of numbers.
    for (int i = 10; i < 16; ++i) EXPECT_EQ(r.resistances[i][s], Standard_Widerstand_DIN1054_2010(i, s)) << i;
    EXPECT_EQ(r.actions[8][s], 2.0);
  }
  EXPECT_EQ(r.flags, 1044);

  // The 2021 reader fills the same rows with its own values: R7 in BS-E.
  Stream s(Version_1_0_Structure());
  // The record still holds 1.00 for R6 and R7 in BS-E from the 2010 reader, so the 1.10 expected
  // below can come from this call alone.
  ASSERT_EQ(Read_Teilsicherheiten_DIN1054_2021_File(s.f, &r), 0);
  EXPECT_EQ(r.resistances[7][kE], 1.10);
  EXPECT_EQ(r.resistances[6][kE], 1.10);
}

TEST(Din1054Record, PfhParamBeforeVersion_4_6_HasNoStructure) {
  struct Case {
    const char* name;
    double version;
    int present;
  } cases[] = {{"4.5", 4.5, 0}, {"4.54 rounds to 4.5", 4.54, 0}, {"4.56 rounds to 4.6", 4.56, 1},
               {"4.6", 4.6, 1}, {"8.02", 8.02, 1}};
  // The version is rounded to one decimal before it is compared with 4.6, so 4.54 counts as 4.5
  // and has no structure, while 4.56 counts as 4.6 and has one.
  for (const Case& c : cases) EXPECT_EQ(PfhParam_Has_DIN1054_2010(c.version), c.present) << c.name;
}

TEST(Din1054Record, NewerStructureIsRefused) {
  Teilsicherheiten_DIN1054_2010 r = Standard_2010();
  // The writer's structure version is 1.2, so 1.3 is newer and gives 2, a different result from
  // the 1 of a bad factor.
  EXPECT_EQ(Read_Record(" 1.0 # Datenversionsnummer\n 1.3 # Strukturversionsnummer\n 1.5 ", &r), 2);
  // The check must stop the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Alte Programmversion -> kann Daten nicht lesen!");
  // The 1.5 that follows the version lines must not be taken over; A0 keeps its standard value.
  EXPECT_EQ(r.actions[0][kP], 1.10);
}

TEST(Din1054Record, FactorsThatCannotDivideAreReadErrors) {
  // R4 divides the passive earth resistance: 0, a negative value or a value
  // that is not a number must not reach the record.
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {{"zero", "0.0"}, {"negative", "-1.4"}, {"not a number", "nan"}, {"infinite", "inf"}};
  for (const Case& c : cases) {
    // Lines: data version, structure version, A0-A8, R0-R3, then R4-R15
    // of BS-P: R4 opens the fifth line.
    std::string bytes = Written_Record(Standard_2010());
    size_t line = 0;
    // Each pass moves to the character after the next line break, so four passes reach the start
    // of the fifth line.
    for (int i = 0; i < 4; ++i) line = bytes.find('\n', line) + 1;
    // Confirms that the position really holds R4 before it is overwritten: one blank and the 13
    // characters of 1.400000e+000. If the layout of the text changes, the test stops here instead
    // of damaging another factor.
    ASSERT_EQ(bytes.compare(line, 14, " 1.400000e+000"), 0) << bytes;
    bytes.replace(line + 1, 13, c.value);
    Teilsicherheiten_DIN1054_2010 r = Standard_2010();
    EXPECT_EQ(Read_Record(bytes, &r), 1) << c.name;
    // A refused factor leaves the previous value in place.
    EXPECT_EQ(r.resistances[4][kP], 1.40) << c.name;
  }
  // Small positive factors are valid; the limit is 0 and not 1.
  EXPECT_EQ(Teilsicherheit_Gueltig(0.01), 1);
  EXPECT_EQ(Teilsicherheit_Gueltig(0.0), 0);
  EXPECT_EQ(Teilsicherheit_Gueltig(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Din1054Record, StandardTests) {
  // Each case changes one factor and states the expected answer of both tests. The flags matter:
  // 0x2 brings in the EQU rows, 0x8 the GEO-3 rows, and 0x200 takes out the pile rows. A deviation
  // outside the chosen groups is ignored, unlike in the 2005 record, where hidden rows count too.
  struct Case {
    const char* name;
    int flags;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(Teilsicherheiten_DIN1054_2010*);
    int actions_standard;
    int resistances_standard;
  } cases[] = {
      {"1.351 rounds to 1.35", 0x414, [](Teilsicherheiten_DIN1054_2010* r) { r->actions[3][kP] = 1.351; }, 1, 1},
      {"GEO-2 action changed", 0x414, [](Teilsicherheiten_DIN1054_2010* r) { r->actions[3][kT] = 1.25; }, 0, 1},
      {"EQU row outside the flags", 0x414, [](Teilsicherheiten_DIN1054_2010* r) { r->actions[0][kP] = 2.0; }, 1, 1},
      {"EQU row inside the flags", 0x416, [](Teilsicherheiten_DIN1054_2010* r) { r->actions[0][kP] = 2.0; }, 0, 1},
      {"SLS pair", 0x414, [](Teilsicherheiten_DIN1054_2010* r) { r->gamma_Q_SLS = 1.1; }, 0, 1},
      {"GEO-3 resistance without GEO-3", 0x414, [](Teilsicherheiten_DIN1054_2010* r) { r->resistances[2][kP] = 2; }, 1, 1},
      {"GEO-3 resistance with GEO-3", 0x40C, [](Teilsicherheiten_DIN1054_2010* r) { r->resistances[13][kA] = 2; }, 1, 0},
      {"pile row", 0x414, [](Teilsicherheiten_DIN1054_2010* r) { r->resistances[8][kE] = 1.2; }, 1, 0},
      {"pile row hidden by 0x200", 0x614, [](Teilsicherheiten_DIN1054_2010* r) { r->resistances[8][kE] = 1.2; }, 1, 1},
      {"hidden pull-out row still tested", 0x414,
       [](Teilsicherheiten_DIN1054_2010* r) {
         // A row hidden by its switch is still compared, so the changed pull-out factor makes the
         // resistances non-standard. Only the flags exclude rows from the comparison.
         r->Zeilenschalter[21] = 0;
         r->resistances[10][kP] = 1.5;
       },
       1, 0},
  };
  for (const Case& c : cases) {
    Teilsicherheiten_DIN1054_2010 r = Standard_2010(c.flags);
    c.change(&r);
    EXPECT_EQ(Is_Standard_Einwirkung_DIN1054_2010(&r), c.actions_standard) << c.name;
    EXPECT_EQ(Is_Standard_Widerstand_DIN1054_2010(&r), c.resistances_standard) << c.name;
  }
}

TEST(Din1054Record, EditionsDifferInBsE) {
  // The flags 0x41E contain the bits 0x2, 0x4, 0x8 and 0x10 together, so a difference between the
  // editions is not masked by an excluded group.
  Teilsicherheiten_DIN1054_2010 r = Standard_2010(0x41E);
  EXPECT_EQ(Is_Standard_Einwirkung_DIN1054_2021(&r), 0);
  EXPECT_EQ(Is_Standard_Widerstand_DIN1054_2021(&r), 0);
  Init_Teilsicherheiten_DIN1054_2021(&r, 1, 1, 0x41E);
  EXPECT_EQ(Is_Standard_Einwirkung_DIN1054_2021(&r), 1);
  EXPECT_EQ(Is_Standard_Widerstand_DIN1054_2021(&r), 1);
  // The mismatch holds in both directions: a 2021 record is not standard for 2010, so the test
  // function must belong to the same edition as the values.
  EXPECT_EQ(Is_Standard_Einwirkung_DIN1054_2010(&r), 0);
}

TEST(Din1054Record, RestoreButtons) {
  Teilsicherheiten_DIN1054_2010 r = Standard_2010(0x41C);
  // One action, one serviceability factor, one resistance and one row switch are changed, to see
  // which of them each restore function touches.
  r.actions[6][kP] = 1.7;
  r.gamma_G_SLS = 1.2;
  r.resistances[4][kT] = 1.5;
  r.Zeilenschalter[24] = 0;
  Restore_Einwirkung_DIN1054_2010(&r);
  EXPECT_EQ(r.actions[6][kP], 1.50);
  EXPECT_EQ(r.gamma_G_SLS, 1.00);
  EXPECT_EQ(r.resistances[4][kT], 1.5);  // the other page's values stay
  EXPECT_EQ(r.Zeilenschalter[24], 1);    // hidden pull-out rows come back
  EXPECT_EQ(r.flags, 0x41C);

  // The action is changed again so that the resistance restore can be shown to leave it alone.
  r.actions[6][kP] = 1.7;
  Restore_Widerstand_DIN1054_2021(&r);
  EXPECT_EQ(r.resistances[4][kT], 1.30);
  // R7 in BS-E tells the editions apart: 1.10 from the 2021 restore, where the 2010 values have
  // 1.00.
  EXPECT_EQ(r.resistances[7][kE], 1.10);
  EXPECT_EQ(r.actions[6][kP], 1.7);
  EXPECT_EQ(r.flags, 0x41C);
}

TEST(Din1054Record, SampleOfPublishedValues) {
  // DIN 1054:2010-12, Tabelle A 2.1 (actions), A 2.2 (resistances) and
  // A 2.3 (soil parameters), columns BS-P, BS-T, BS-A. DIN 1054:2021-04
  // keeps these values in BS-P, BS-T and BS-A.
  struct Published {
    const char* name;
    bool action;
    int row;
    // BS-E has no column here because the editions differ in it; the loop below therefore stops at
    // situation index 2.
    double p, t, a;
  } published[] = {
      {"A 2.1 EQU gamma G,dst", true, 0, 1.10, 1.05, 1.00},
      {"A 2.1 EQU gamma G,stb", true, 1, 0.90, 0.90, 0.95},
      {"A 2.1 EQU gamma Q,dst", true, 2, 1.50, 1.25, 1.00},
      {"A 2.1 GEO-2 gamma G", true, 3, 1.35, 1.20, 1.10},
      {"A 2.1 GEO-2 gamma E0g", true, 5, 1.20, 1.10, 1.00},
      {"A 2.1 GEO-2 gamma Q", true, 6, 1.50, 1.30, 1.10},
      {"A 2.1 GEO-3 gamma G", true, 7, 1.00, 1.00, 1.00},
      {"A 2.1 GEO-3 gamma Q", true, 8, 1.30, 1.20, 1.00},
      {"A 2.3 GEO-2 gamma phi'", false, 0, 1.00, 1.00, 1.00},
      {"A 2.3 GEO-3 gamma phi'", false, 2, 1.25, 1.15, 1.10},
      {"A 2.3 GEO-3 gamma c', gamma cu", false, 3, 1.25, 1.15, 1.10},
      {"A 2.2 gamma R,e and gamma R,v", false, 4, 1.40, 1.30, 1.20},
      {"A 2.2 gamma R,h", false, 5, 1.10, 1.10, 1.10},
      {"A 2.2 piles, load tests, gamma b = gamma s = gamma t", false, 6, 1.10, 1.10, 1.10},
      {"A 2.2 piles, load tests, gamma s,t", false, 7, 1.15, 1.15, 1.15},
      {"A 2.2 piles, empirical values, gamma b = gamma s = gamma t", false, 8, 1.40, 1.40, 1.40},
      {"A 2.2 piles, empirical values, gamma s,t", false, 9, 1.50, 1.50, 1.50},
      {"A 2.2 grouted anchors gamma a", false, 11, 1.10, 1.10, 1.10},
  };
  for (const Published& v : published) {
    const double want[] = {v.p, v.t, v.a};
    for (int s = 0; s < 3; ++s) {
      // Each row is looked up in both editions against the same expected numbers, so a change made
      // for one edition that leaks into the shared situations is caught. The action field picks
      // the table, since row 0 exists in both.
      const double got_2010 = v.action ? Standard_Einwirkung_DIN1054_2010(v.row, s)
                                       : Standard_Widerstand_DIN1054_2010(v.row, s);
      const double got_2021 = v.action ? Standard_Einwirkung_DIN1054_2021(v.row, s)
                                       : Standard_Widerstand_DIN1054_2021(v.row, s);
      EXPECT_DOUBLE_EQ(got_2010, want[s]) << "DIN 1054:2010 " << v.name << " column " << s;
      EXPECT_DOUBLE_EQ(got_2021, want[s]) << "DIN 1054:2021 " << v.name << " column " << s;
    }
  }
  // Serviceability: gamma G = gamma Q = 1.00 (Tabelle A 2.1, SLS).
  EXPECT_EQ(Standard_SLS_DIN1054(0), 1.00);
  EXPECT_EQ(Standard_SLS_DIN1054(1), 1.00);
}

}  // namespace
