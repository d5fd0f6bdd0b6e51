/*
 * Tests looking up a profile by name, from the search in the PROFIL file through the cache in
 * front of it to the registry of ids and the profile database that can take the file's place. The
 * expected record numbers come from reading the table's bytes directly, so the search is not
 * checked against itself. Find_Profil keeps its last answer between calls, which makes the order
 * of calls within a test part of what it checks. Tables made in memory cover sizes other than the
 * shipped one, and the database tests write their own small database with recognisable values.
 */
#include "tarvextr/profiles/profil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/testing/profil_testing.h"

namespace profil_test {

using namespace testing_files;

// Gives each test the shipped table in the directory `data`, where it may rename, cut or delete
// PROFIL. The helpers read the file anew on every call, so they show its present state and must be
// called before a test damages it if the full list is wanted.
class ProfilTable : public profil_testing::Shipped_Table_Test {
 protected:
  std::string Table() const { return Read_All(data.File("PROFIL")); }
  // The names of the shipped table in record order.
  std::vector<std::string> Names() const {
    const std::string t = Table();
    std::vector<std::string> names;
    for (size_t at = 0; at + kProfilRecordSize <= t.size(); at += kProfilRecordSize) {
      std::string n = t.substr(at, kProfilNameSize);
      names.push_back(n.substr(0, n.find(' ')));
    }
    return names;
  }
  // Counts from 1 and gives 0 for an unknown name, the same convention as Find_Profil, so results
  // compare directly.
  int Record_Of(const std::string& name) const {
    const auto names = Names();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i) + 1;
    return 0;
  }
};

TEST_F(ProfilTable, LookupCacheAndFailures) {
  float v[kProfilWerte];
  char code[5];
  const int ipe300 = Record_Of("IPE300");
  ASSERT_GT(ipe300, 0);
  EXPECT_EQ(Find_Profil("ipe300", v, code), ipe300) << "the search ignores case";
  EXPECT_STREQ(code, "   D");
  EXPECT_FLOAT_EQ(v[kProfilH], 30.0f);
  EXPECT_FLOAT_EQ(v[kProfilB], 15.0f);
  EXPECT_FLOAT_EQ(v[kProfilS], 0.71f);
  EXPECT_FLOAT_EQ(v[kProfilT], 1.07f);
  // A repeat is answered without the file.
  ASSERT_EQ(std::rename(data.File("PROFIL").c_str(), data.File("PROFIL.away").c_str()), 0);
  // Cleared so that the 30 expected below can only have been written by the next call.
  std::memset(v, 0, sizeof v);
  EXPECT_EQ(Find_Profil("  ipe300 ", v, code), ipe300) << "trimmed, from the cache";
  EXPECT_FLOAT_EQ(v[kProfilH], 30.0f);
  // The cache holds the name as it was asked for, "ipe300", not as the table spells it. The other
  // spelling therefore needs the file, which is away.
  EXPECT_EQ(Find_Profil("IPE300", v, code), 0) << "the cache compares exactly; no file";
  EXPECT_FLOAT_EQ(v[kProfilH], 30.0f) << "no file: outputs left alone";
  ASSERT_EQ(std::rename(data.File("PROFIL.away").c_str(), data.File("PROFIL").c_str()), 0);
  // An unknown name empties the cache.
  EXPECT_EQ(Find_Profil("XYZ", v, code), 0);
  EXPECT_STREQ(code, "ERR");
  for (float f : v) EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(Find_Profil("IPE300", v, code), ipe300);
  ASSERT_EQ(std::remove(data.File("PROFIL").c_str()), 0);
  EXPECT_EQ(Find_Profil("XYZ", v, code), 0);
  EXPECT_EQ(Find_Profil("ipe300", v, code), 0) << "the file is opened again";
  profil_testing::Write_Shipped_Table(data.path());
  // A name is searched up to its first blank; longer names never match.
  EXPECT_EQ(Find_Profil("IPE300 X", v, code), ipe300);
  EXPECT_EQ(Find_Profil("IPE300", v, code), ipe300) << "the cache holds the cut name";
  // This name has 16 characters, one more than a record can hold, and must fail instead of being
  // shortened to fit.
  EXPECT_EQ(Find_Profil("MSH400X400X20.0X", v, code), 0);
  EXPECT_EQ(Find_Profil("", v, code), 0);
  EXPECT_EQ(Find_Profil(nullptr, v, code), 0);
  EXPECT_STREQ(code, "ERR");
  EnvGuard no_data("DATA", nullptr);
  EXPECT_EQ(Find_Profil("HE300B", v, code), 0);
}

TEST_F(ProfilTable, EveryShippedNameIsFoundAtItsRecord) {
  const auto names = Names();
  ASSERT_EQ(names.size(), 1528u);
  FILE* f = std::fopen(data.File("PROFIL").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    char name[36];
    std::strcpy(name, names[i].c_str());
    float v[kProfilWerte];
    char code[5];
    ASSERT_EQ(Search_Profil_File(name, f, static_cast<int>(names.size()), v, code), static_cast<int>(i) + 1)
        << names[i];
  }
  char unknown[] = "HE300X";
  float v[kProfilWerte];
  char code[5];
  // The sense is reversed here: 1 means the name is not in the table, where the search itself
  // returns 0.
  EXPECT_EQ(Profil_Missing(unknown, f, static_cast<int>(names.size()), v, code), 1);
  std::fclose(f);
}

TEST_F(ProfilTable, ATableCutShortLosesOnlyWhatIsMissing) {
  const std::string table = Table();
  const auto names = Names();
  const size_t keep = 1000;
  // Cut inside record 1001: that and every later record are gone.
  ASSERT_TRUE(Write_All(data.File("PROFIL"), table.substr(0, keep * kProfilRecordSize + 77)));
  float v[kProfilWerte];
  char code[5];
  // The first record, one in the middle, the last whole one (number 1000), the one cut after 77
  // bytes and the last of the full table. Only the first three can still be found.
  for (size_t i : {size_t{0}, keep / 2, keep - 1, keep, names.size() - 1}) {
    const int expected = i < keep ? static_cast<int>(i) + 1 : 0;
    EXPECT_EQ(Find_Profil(names[i].c_str(), v, code), expected) << names[i];
    if (!expected) {
      EXPECT_STREQ(code, "ERR");
    }
  }
}

// A table of n names "P00001" ... whose value 0 is the record number.
std::string Synthetic_Table(int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) {
    std::string record(kProfilRecordSize, '\0');
    // Pads the number to five digits, so 42 becomes "P00042" and byte order equals numeric order,
    // which the search depends on. This holds for n up to 99999.
    std::string name = "P" + std::string(5 - std::to_string(i).size(), '0') + std::to_string(i);
    name.resize(kProfilNameSize, ' ');
    record.replace(0, kProfilNameSize, name);
    const float f = static_cast<float>(i);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int k = 0; k < 4; ++k) record[static_cast<size_t>(kProfilNameSize + k)] = static_cast<char>(bits >> (8 * k));
    record.replace(kProfilCodeOffset, 4, "   D");
    t += record;
  }
  return t;
}

TEST(ProfilSearch, ElevenRoundsFindEveryNameOfTablesUpTo3000) {
  // The small sizes lie around powers of two, where halving goes wrong most easily. Eleven
  // halvings with one probe each can tell apart at most 2^11 - 1 = 2047 names, so 2364 and 3000 go
  // beyond a plain search of that depth.
  for (int n : {1, 2, 3, 4, 5, 7, 8, 100, 1000, 1528, 2364, 3000}) {
    Stream table(Synthetic_Table(n));
    for (int i = 1; i <= n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "p%05d", i);
      float v[kProfilWerte];
      char code[5];
      ASSERT_EQ(Search_Profil_File(name, table.f, n, v, code), i) << "table of " << n;
      // Value 0 is the record's own number, so this proves that the values were read from the
      // record that was reported.
      ASSERT_EQ(v[0], static_cast<float>(i));
    }
    // "A", "P" and "P00000" sort before the first name, "P99999" and "Q" after the last, so the
    // search must stop properly at both ends of the table.
    for (const char* missing : {"P00000", "P", "Q", "P99999", "A"}) {
      char name[16];
      std::strcpy(name, missing);
      float v[kProfilWerte];
      char code[5];
      EXPECT_EQ(Search_Profil_File(name, table.f, n, v, code), 0) << missing << " in " << n;
      EXPECT_STREQ(code, "ERR");
    }
  }
}

TEST(ProfilForm, ShapeClassByName) {
  struct Case {
    const char* name;
    int form;
  } cases[] = {
      {"IPE300", kFormI},  {"HE200B", kFormI},           {"DIL300", kFormI},     {"1/2I300", kFormT},
      {"T100", kFormT},    {"L120X10", kFormL},          {"MSH100X100X10.0", kFormRechteckrohr},
      {"F20/10", kFormFlach}, {"Q22", kFormUnbekannt},   {"QR100", kFormRechteckrohr},
      {"RR100", kFormRechteckrohr}, {"R114.3X5", kFormRohr}, {"u100", kFormU}, {"C150X51X12.2", kFormU},
      {"Z100", kFormZ},    {"\xAB" "IPE300", kFormT},    {"W130X130X23.8", kFormI}, {"", kFormUnbekannt},
      {" IPE300", kFormUnbekannt},
  };
  // Several cases differ only in what follows the first letter: "R114.3X5" is a round tube but
  // "RR100" a rectangular one, and "QR100" is known while "Q22" is not. A leading blank is not
  // skipped here.
  for (const Case& c : cases) EXPECT_EQ(Get_Profil_Form(c.name), c.form) << c.name;
  EXPECT_EQ(Get_Profil_Form(nullptr), kFormUnbekannt);
}

TEST_F(ProfilTable, Registry) {
  const int first = Register_Profil("  HE300B ");
  // Ids run on from 0x20001 in the order of registration, so this expects a registry that is still
  // empty.
  EXPECT_EQ(first, 0x20001);
  EXPECT_EQ(Register_Profil("HE300B"), first) << "the same name twice";
  EXPECT_EQ(Register_Profil("XYZ"), 0);
  // More than the first ten entries: the registry grows.
  int next = first + 1;
  // The twelve names get first + 1 to first + 12, which also shows that the repeated HE300B and
  // the unknown XYZ used up no id.
  for (const char* n : {"IPE80", "IPE100", "IPE120", "IPE140", "IPE160", "IPE180", "IPE200", "IPE220", "IPE240",
                        "IPE270", "IPE330", "IPE360"})
    EXPECT_EQ(Register_Profil(n), next++) << n;
  float v[40];
  int form = -1;
  EXPECT_EQ(Get_Registered_Profil("HE300B", v, 40, &form), first);
  EXPECT_NEAR(v[kProfilA], 149.08f, 0.01f);
  EXPECT_EQ(v[37], 0.0f) << "values beyond 35 are 0";
  EXPECT_EQ(form, kFormI);
  EXPECT_EQ(Get_Registered_Profil("HE300A", v, 40, &form), 0);
  char name[5];
  EXPECT_EQ(Get_Registered_Profil_By_Id(first, name, sizeof name, nullptr, 0, nullptr), first);
  EXPECT_STREQ(name, "HE30") << "cut to size - 1";
  EXPECT_EQ(Get_Registered_Profil_By_Id(0x20099, name, sizeof name, v, 3, &form), 0);

  // By reference: names come with their length.
  int id = -1;
  Register_Profil_Ref(&id, "IPE300xx", 6);
  EXPECT_GT(id, first);
  int count = 5, out_id = 0;
  Get_Registered_Profil_Ref(&out_id, v, &count, &form, "IPE300", 6);
  EXPECT_EQ(out_id, id);
  EXPECT_FLOAT_EQ(v[kProfilH], 30.0f);
  char padded[10];
  Get_Registered_Profil_By_Id_Ref(&out_id, &id, v, &count, &form, padded, 10);
  // The name is filled up with blanks to the given length and all ten characters belong to it, so
  // the string is built with an explicit length.
  EXPECT_EQ(std::string(padded, 10), "IPE300    ");
  int result = 0;
  Find_Profil_Ref(&result, v, "HE300B", 6);
  EXPECT_EQ(result, -1) << "only with the profile database";
}

// Shipped values of the profile manager's database in the table's layout.
class ProfilDatabase : public ProfilTable {
 protected:
  ScratchDir exec;
  // Must stay below `exec`: members are initialised in the order of declaration, and this one uses
  // the path of the other.
  EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  void SetUp() override {
    Shipped_Table_Test::SetUp();
    profil_testing::Write_Manager(exec.File("Tilvorn.exe"));
    profil_testing::Db_Record a;
    a.type = 0, a.key = "HEB300", a.designation = "HE 300 B";
    // Each value carries its own index, 100 + i, so a test can tell from a result which database
    // field it came from.
    for (int i = 0; i < 39; ++i) a.values[static_cast<size_t>(i)] = static_cast<float>(100 + i);
    a.values[24] = -5.0f;  // D24 -> value 23
    a.values[25] = -1.0f;  // D25 -> value 24, a negative warping constant
    a.values[9] = -7.0f;   // D9 is not used
    // A tube under a name whose first letter would say "unknown".
    profil_testing::Db_Record b;
    b.type = 5, b.key = "XROHR";
    profil_testing::Write_Database(data.File("Vestrano.bin"), {a, b});
    Enable_Profile_Database();
  }
};

TEST_F(ProfilDatabase, TheDatabaseAloneAnswers) {
  float v[kProfilWerte];
  char code[5];
  EXPECT_EQ(Find_Profil("heb300", v, code), kProfilAusDatenbank);
  EXPECT_STREQ(code, "0   ");
  // Value 8 comes from D8, but value 9 from D10 and value 26 from D27: leaving out D9 shifts the
  // fields by one. Leaving out D28 as well makes value 27 come from D29 = 129.
  EXPECT_EQ(v[8], 108.0f);
  EXPECT_EQ(v[9], 110.0f) << "D9 is skipped";
  EXPECT_EQ(v[23], -5.0f) << "only values 24 to 33 are kept from below 0";
  EXPECT_EQ(v[24], 0.0f);
  EXPECT_EQ(v[26], 127.0f);
  EXPECT_EQ(v[27], 129.0f) << "D28 is not used";
  EXPECT_EQ(v[28], 0.0f);
  EXPECT_EQ(v[33], 134.0f);
  EXPECT_EQ(v[34], 0.0f);
  EXPECT_EQ(Find_Profil(" HE 300 B ", v, code), kProfilAusDatenbank) << "by its designation, blanks inside";
  EXPECT_EQ(Find_Profil("HE300B", v, code), 0) << "PROFIL holds it, but the database is asked alone";
  EXPECT_STREQ(code, "ERR");
  EXPECT_EQ(Get_Profil_Form("HEB300"), kFormI);
  EXPECT_EQ(Get_Profil_Form(" xrohr"), kFormRohr) << "by the database's type letter";
  EXPECT_EQ(Get_Profil_Form("XYZ"), kFormUnbekannt) << "not in the database: by its first letter";
  int result = 0;
  Find_Profil_Ref(&result, v, "HEB300  ", 8);
  EXPECT_EQ(result, kProfilAusDatenbank);
}

TEST_F(ProfilTable, TheCacheSurvivesTheDatabaseSwitch) {
  ScratchDir exec;
  EnvGuard exec_dir("EXEC", exec.path().c_str());
  profil_testing::Write_Manager(exec.File("Tilvorn.exe"));
  float v[kProfilWerte];
  char code[5];
  // Asked before the switch so that the answer is in the cache; the same call afterwards would
  // otherwise go to the database.
  const int record = Find_Profil("HE300B", v, code);
  ASSERT_GT(record, 0);
  Enable_Profile_Database();
  EXPECT_EQ(Find_Profil("HE300B", v, code), record) << "answered from the cache";
  // A name that is not cached goes to the database, and there is no falling back to PROFIL,
  // although that file is still in place.
  EXPECT_EQ(Find_Profil("HE300A", v, code), 0) << "the database has no file";
}

}  // namespace
