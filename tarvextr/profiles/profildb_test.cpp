/*
 * Checks the database lookups against a small file of eight records, written anew for each fixture
 * test into a scratch directory. The fixture points DATA and EXEC at such directories, and a test
 * changes the outcome by rewriting, cutting or deleting the file or by installing the manager.
 * List, switch and presence answer are global, so tests that look at them count on starting from
 * the reset state. The entry reader's length limits and the shear areas are tested without the
 * fixture, on records built in the test itself.
 */
#include "tarvextr/profiles/profildb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/testing/profil_testing.h"

namespace profildb_test {

using namespace testing_files;
using profil_testing::Db_Record;

// d0 goes into D0 as a mark by which a test can tell which record a lookup returned.
Db_Record Record(int type, const std::string& key, const std::string& designation, float d0 = 0) {
  Db_Record r;
  r.type = type, r.key = key, r.designation = designation;
  r.values[0] = d0;
  return r;
}

class ProfilDb : public testing::Test {
 protected:
  // The directories must be declared before the two guards, since members are initialized in this
  // order and the guards take their paths.
  ScratchDir data, exec;
  EnvGuard data_dir{"DATA", data.path().c_str()};
  EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  // Sorted by key name without regard to case; the designations are not.
  std::vector<Db_Record> records = {
      Record(0, "HEA100", "HE 100 A", 1), Record(0, "HEA200", "HE 200 A", 2), Record(0, "heb100", "", 3),
      Record(0, "HEB200", "HE 200 B", 4), Record(3, "L50X5", "L 50x5", 5),   Record(5, "RO100X5", "Rohr", 6),
      Record(6, "Z100", "Z 100", 7),      Record(12, "ZZ", "Sonder", 8),
  };
  void SetUp() override {
    // This is the Z profile; D1 and D2 are the two values its read adjustment combines.
    records[6].values[1] = 5.0f;
    records[6].values[2] = 0.7f;
    // D12 and D13 are given in mm here and expected as 3.0 and 4.5 after the read.
    records[1].values[12] = 30.0f;
    records[1].values[13] = 45.0f;
    records[1].series = 200;
    records[1].flags = 0xDA;  // 1 1 011 010
    profil_testing::Write_Database(data.File("Vestrano.bin"), records);
  }
  void Manager_Installed() { profil_testing::Write_Manager(exec.File("Tilvorn.exe")); }
};

TEST_F(ProfilDb, SwitchAndPresenceAreTestedOnce) {
  Manager_Installed();
  // The manager is already installed, so the 0 can only come from the switch.
  EXPECT_EQ(Profile_Database_In_Use(), 0) << "switched off: no test";
  Enable_Profile_Database();
  EXPECT_EQ(dwqb_extended, 1);
  EXPECT_EQ(Profile_Database_In_Use(), 1);
  std::remove(exec.File("Tilvorn.exe").c_str());
  EXPECT_EQ(Profile_Database_In_Use(), 1) << "kept for the run";
  // The direct test looks at the directory again and replaces the kept answer, which the next line
  // then sees.
  EXPECT_EQ(Test_Profile_Manager_Present(), 0);
  EXPECT_EQ(Profile_Database_In_Use(), 0);
  Manager_Installed();
  EXPECT_EQ(Profile_Database_In_Use(), 0) << "installed during the run: no effect";
  // The program file is back in place, so the 0 below comes from the missing EXEC alone.
  EnvGuard no_exec("EXEC", nullptr);
  EXPECT_EQ(Test_Profile_Manager_Present(), 0);
}

// The names go through each step of the search: HEA100 is the first record, zz the last, l50x5 is
// met by bisection at indices 3, 5, 4, and "he 200 b", Rohr and Sonder are found only by their
// designations. The empty name finds nothing, although heb100 has an empty designation, because
// that is kept as null.
TEST_F(ProfilDb, RecordsByKeyNameAndDesignation) {
  struct Case {
    const char* name;
    float d0;  // 0: not found
  } cases[] = {
      {"HEA100", 1}, {"zz", 8},        {"Hea200", 2},  {"HEB100", 3}, {"Heb200", 4}, {"l50x5", 5},
      {"Z100", 7},   {"he 200 b", 4},  {"Rohr", 6},    {"HEA150", 0}, {"", 0},      {"Sonder", 8},
  };
  for (const Case& c : cases) {
    Profil_DB_Record* r = Read_Profil_DB_Record(c.name);
    if (c.d0 == 0) {
      EXPECT_EQ(r, nullptr) << c.name;
    } else {
      ASSERT_NE(r, nullptr) << c.name;
      EXPECT_EQ(r->values[0], c.d0) << c.name;
    }
    // Runs for the misses as well: Free_Profil_DB_Record accepts null.
    Free_Profil_DB_Record(r);
  }
  Profil_DB_Record* r = Read_Profil_DB_Record("HEA200");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->key, "HEA200");
  EXPECT_STREQ(r->designation, "HE 200 A");
  EXPECT_EQ(r->letter, 'D');
  EXPECT_EQ(r->series, 200);
  EXPECT_EQ(r->flag7, 1);
  EXPECT_EQ(r->flag6, 1);
  EXPECT_EQ(r->flags3to5, 3);
  EXPECT_EQ(r->flags0to2, 2);
  EXPECT_FLOAT_EQ(r->values[12], 3.0f) << "mm in the file";
  EXPECT_FLOAT_EQ(r->values[13], 4.5f);
  Free_Profil_DB_Record(r);
  r = Read_Profil_DB_Record("Z100");
  EXPECT_FLOAT_EQ(r->values[1], 9.3f) << "2 * 5.0 - 0.7";
  Free_Profil_DB_Record(r);
  r = Read_Profil_DB_Record("zz");
  EXPECT_EQ(r->letter, 0) << "type index 12 has no letter";
  Free_Profil_DB_Record(r);
  r = Read_Profil_DB_Record("HEB100");
  EXPECT_EQ(r->designation, nullptr);
  Free_Profil_DB_Record(r);
}

TEST_F(ProfilDb, BadFilesGiveNothing) {
  // Eight records make 1600 bytes. Less 50, the division gives 6 as the last index, so Z100 takes
  // the place of the last record.
  const std::string whole = Read_All(data.File("Vestrano.bin"));
  // Cut inside the last record: it is no record; the others are found.
  ASSERT_TRUE(Write_All(data.File("Vestrano.bin"), whole.substr(0, whole.size() - 50)));
  // One name for each way of being found: first record, bisection, last record, designation scan.
  for (const char* name : {"HEA100", "HEB200", "Z100", "Rohr"}) {
    Profil_DB_Record* r = Read_Profil_DB_Record(name);
    EXPECT_NE(r, nullptr) << name;
    Free_Profil_DB_Record(r);
  }
  EXPECT_EQ(Read_Profil_DB_Record("ZZ"), nullptr);
  // Cut inside the values of the first record.
  ASSERT_TRUE(Write_All(data.File("Vestrano.bin"), whole.substr(0, 120)));
  EXPECT_EQ(Read_Profil_DB_Record("HEA100"), nullptr);
  // Of the 120 bytes the first 44 are read whole, but only 76 of the 156 value bytes follow, so
  // the second read of the entry fails.
  Stream cut(whole.substr(0, 120));
  Profil_DB_Record r{};
  EXPECT_EQ(Read_Profil_DB_Entry(cut.f, &r), 0);
  ASSERT_TRUE(Write_All(data.File("Vestrano.bin"), ""));
  EXPECT_EQ(Read_Profil_DB_Record("HEA100"), nullptr);
  ASSERT_EQ(std::remove(data.File("Vestrano.bin").c_str()), 0);
  EXPECT_EQ(Read_Profil_DB_Record("HEA100"), nullptr);
  // From here on it is the path that is missing, and then the name itself.
  EnvGuard no_data("DATA", nullptr);
  EXPECT_EQ(Read_Profil_DB_Record("HEA100"), nullptr);
  EXPECT_EQ(Read_Profil_DB_Record(nullptr), nullptr);
}

TEST(ProfilDbEntry, TextLengthsStayInsideTheTextArea) {
  Db_Record long_texts = Record(0, std::string(30, 'K'), std::string(30, 'D'));
  // The first length takes the whole area, so the key name runs on into the nine D's that fit and
  // nothing is left for the designation.
  long_texts.l1 = 200;  // the stored lengths claim more than the 39 bytes
  long_texts.l2 = 250;
  Db_Record second = Record(0, std::string(25, 'K'), std::string(30, 'D'));
  second.l2 = 30;
  Stream file(profil_testing::Db_Bytes(long_texts) + profil_testing::Db_Bytes(second));
  Profil_DB_Record r{};
  ASSERT_EQ(Read_Profil_DB_Entry(file.f, &r), 1);
  EXPECT_EQ(std::string(r.key), std::string(30, 'K') + std::string(9, 'D'));
  EXPECT_EQ(r.designation, nullptr);
  // r is used again, and the next read overwrites its text pointers without freeing them.
  std::free(r.key);
  ASSERT_EQ(Read_Profil_DB_Entry(file.f, &r), 1);
  EXPECT_EQ(std::strlen(r.key), 25u);
  EXPECT_EQ(std::strlen(r.designation), 14u) << "39 - 25";
  std::free(r.key);
  std::free(r.designation);
  EXPECT_EQ(Read_Profil_DB_Entry(file.f, &r), 0) << "end of file";
}

TEST_F(ProfilDb, TheListReadsAProfileOnce) {
  Profil_DB_Record* r = Get_Profil_DB_Record("Rohr");
  ASSERT_NE(r, nullptr);
  // With the file deleted, any later hit must come from the list, and a name not read before must
  // fail.
  ASSERT_EQ(std::remove(data.File("Vestrano.bin").c_str()), 0);
  EXPECT_EQ(Get_Profil_DB_Record("rohr"), r) << "by designation, from the list";
  EXPECT_EQ(Get_Profil_DB_Record("RO100X5"), r) << "by key name";
  EXPECT_EQ(Get_Profil_DB_Record("HEA100"), nullptr) << "the file is gone";
}

TEST_F(ProfilDb, SteelRecords) {
  Steel_Profil_Record out;
  EXPECT_EQ(Copy_DB_To_Steel_Record("HEB100", &out), 1);
  // This record has no designation, so the fixed substitute text is used, its three trailing
  // blanks included.
  EXPECT_STREQ(out.name, "neues Profil   ");
  EXPECT_EQ(out.letter, 'D');
  records[0].designation = "Eine sehr lange Bezeichnung";
  records[0].values[9] = 9;
  records[0].values[10] = 10;
  records[0].values[27] = 27;
  // HEA100 has not been looked up before this point. Had it been, the list would answer with the
  // old record and the rewritten file would go unread.
  profil_testing::Write_Database(data.File("Vestrano.bin"), records);
  EXPECT_EQ(Copy_DB_To_Steel_Record("HEA100", &out), 1);
  EXPECT_STREQ(out.name, "Eine sehr lange Be") << "18 characters";
  EXPECT_EQ(out.values[9], 10.0f) << "D9 skipped";
  EXPECT_EQ(out.values[26], 27.0f);
  EXPECT_EQ(Copy_DB_To_Steel_Record("XYZ", &out), 0);

  // Database in use: only the database answers.
  Manager_Installed();
  Enable_Profile_Database();
  Steel_Profil_Record* s = Get_Steel_Profil_Values("L50X5");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->letter, 'L');
  // A miss stays a miss while the database is in use; the profile table does not step in.
  EXPECT_EQ(Get_Steel_Profil_Values("IPE300"), nullptr);
  EXPECT_EQ(Get_Steel_Profil_Values(nullptr), nullptr);
}

// The switch stays off here, so the lookups go to the profile table in DATA.
TEST_F(ProfilDb, SteelRecordsFromTheTableByPrefix) {
  profil_testing::Write_Shipped_Table(data.path());
  struct Case {
    const char* name;
    const char* found;  // its h in the table identifies it
    float h;
  } cases[] = {
      {"IPE3", "IPE3           ", 30.0f},  // IPE300 sorts first of IPE3..
      {" ipe300 ", "IPE300         ", 30.0f},
      {"HE1", "HE1            ", 9.6f},    // HE1000A < HE1000B < ... < HE100A
      {"R114.3X5", "R114.3X5       ", 11.43f},
  };
  for (const Case& c : cases) {
    Steel_Profil_Record* s = Get_Steel_Profil_Values(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_STREQ(s->name, c.found) << c.name;
    // HE1 meets HE1000A first, whose h is 99.0; the other cases are compared with their own h.
    EXPECT_FLOAT_EQ(s->values[0], c.name[0] == 'H' ? 99.0f : c.h) << c.name;
  }
  EXPECT_EQ(Get_Steel_Profil_Values("XYZ"), nullptr);
  // Only blanks leave an empty search text, which must not match the first record of the table.
  EXPECT_EQ(Get_Steel_Profil_Values("   "), nullptr);
}

TEST(ProfilDbShear, AreasBySeries) {
  Profil_DB_Record r{};
  // h 30, b 30, s 1.1, t 1.9, A 149.08, r 2.7
  r.values[0] = 30, r.values[1] = 30, r.values[2] = 1.1f, r.values[3] = 1.9f, r.values[4] = 149.08f,
  r.values[26] = 2.7f;
  // Taken back from the stored floats, so that the expected areas carry the same rounding as the
  // computed ones.
  const double A = r.values[4], h = 30, b = 30, s = r.values[2], t = r.values[3], rr = r.values[26];
  // One series for each branch of the formulas, 57 being known but without areas; 61 and 0 belong
  // to no branch.
  struct Case {
    int series;
    double web, flange, shear;
    int known;
  } cases[] = {
      {1, s * (h - 2 * t), 2 * b * t, A - 2 * b * t + (s + 2 * rr) * t, 1},
      {16, s * (h - 2 * t), 2 * b * t, A - 2 * b * t + (s + rr) * t, 1},
      {27, 0, A * b / (b + h), A * h / (b + h), 1},
      {44, 0, 2 * A / M_PI, 2 * A / M_PI, 1},
      {57, 0, 0, 0, 1},
      {49, s * (h - t), b * t, A - b * t + (s + 2 * rr) * t / 2, 1},
      {60, 0, t * b, t * h, 1},
      {61, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    r.series = c.series;
    // Starting at -1 shows that all three outputs are written, even for an unknown series.
    double web = -1, flange = -1, shear = -1;
    EXPECT_EQ(Get_Profil_Shear_Areas(&r, &web, &flange, &shear), c.known) << c.series;
    EXPECT_NEAR(web, c.web, 1e-4) << c.series;
    EXPECT_NEAR(flange, c.flange, 1e-4) << c.series;
    EXPECT_NEAR(shear, c.shear, 1e-4) << c.series;
  }
}

}  // namespace
