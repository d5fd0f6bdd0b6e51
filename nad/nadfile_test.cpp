#include "nad/nadfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "nad/normflag.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"

namespace nadfile_test {

using testing_files::Read_All;
using testing_files::Stream;
using testing_files::Write_All;
using testing_files::Written;

// The built-in annex "EC-Standardparameter": the recommended values.
NadRecord Standard_Record() {
  NadRecord r;
  Init_NAD_Record_Sets(&r);
  r.flag = 19;
  r.variant = 0;
  std::snprintf(r.name, sizeof r.name, "EC-Standardparameter");
  return r;
}

// The built-in annex "Deutschland": EN 1990 as recommended (Table A1.1 and
// A1.2(B) are the German values), EN 1992 DIN EN 1992-1-1/NA and
// DIN EN 1992-2/NA in their current editions, EN 1993 DIN EN 1993-1-1/NA,
// EN 1995 the recommended values with the German rules switched on,
// EN 1996 γM 1.3 accidental and 1.2 seismic, EN 1999 the recommended values.
NadRecord Germany_Record() {
  NadRecord r = Standard_Record();
  r.flag = 18;
  r.variant = 1;
  std::snprintf(r.name, sizeof r.name, "Deutschland");
  const int edition = Get_Norm_Edition_Flag();
  Set_Norm_Edition_Flag(0);
  Init_EC2_Params_By_Norm(1, &r.ec2);
  Set_Norm_Edition_Flag(edition);
  r.ec2.variant = 1;
  Init_EC3_Params_Variant1(&r.ec3);
  r.ec5.variant = 1;
  r.ec5.crack_rule = 2;
  r.ec5.kshape_factor = 0.05;
  r.ec5.kshape_max = 1.3;
  r.ec5.na20 = 1;
  r.ec5.na21 = 1;
  r.ec5.na_tension_connections = 1;
  r.ec5.na7 = 1;
  Init_EC6_Params_Variant1(&r.ec6);
  Init_EC9_Params_Variant1(&r.ec9);
  return r;
}

// The shipped built-in files are what Write_NAD_File makes of the two
// records. NAD_WRITE_SHIPPED=1 writes them anew.
TEST(NadFile, ShippedBuiltInFilesAreTheWrittenRecords) {
  struct Case {
    const char* base;
    NadRecord (*make)();
  } cases[] = {{"Standard", Standard_Record}, {"Deutschland", Germany_Record}};
  for (const Case& c : cases) {
    const NadRecord r = c.make();
    const std::string bytes = Written([&r](FILE* f) { Write_NAD_File(f, &r); });
    const std::string path = nad_testing::Shipped_Data_Dir() + "/NAD/" + c.base + ".NAD";
    const char* regenerate = std::getenv("NAD_WRITE_SHIPPED");
    if (regenerate && std::string(regenerate) == "1") ASSERT_TRUE(Write_All(path, bytes)) << path;
    EXPECT_EQ(Read_All(path), bytes) << c.base << ": run with NAD_WRITE_SHIPPED=1 to write it";
  }
}

// Writing and reading back gives the header and every set.
TEST(NadFile, WriteReadGivesTheRecord) {
  const NadRecord written = Germany_Record();
  Stream s(Written([&written](FILE* f) { Write_NAD_File(f, &written); }));
  NadRecord read;
  Init_NAD_Record_Sets(&read);
  ASSERT_EQ(Read_NAD_File(s.f, &read), 1);
  EXPECT_EQ(read.flag, 18);
  EXPECT_EQ(read.variant, 1);
  EXPECT_STREQ(read.name, "Deutschland");
  EXPECT_EQ(Compare_EC0_Params(&read.ec0, &written.ec0), 0);
  EXPECT_EQ(read.ec2.version, kEc2BlockVersion);
  EXPECT_EQ(Compare_EC2_Params(&read.ec2, &written.ec2), 0);
  EXPECT_EQ(read.ec3.ec3_1.version, 4);
  EXPECT_EQ(Compare_EC3_Params(&read.ec3, &written.ec3), 1) << "the header's variant is not in the block";
  Set_EC3_Params_Variant(&read.ec3, 1);
  EXPECT_EQ(Compare_EC3_Params(&read.ec3, &written.ec3), 0);
  EXPECT_EQ(Compare_EC5_Params(&read.ec5, &written.ec5), 0);
  // Write, read, write gives the same bytes.
  EXPECT_EQ(Written([&read](FILE* f) { Write_NAD_File(f, &read); }), s.Bytes());
}

// The sections are found by their keywords, in any order.
TEST(NadFile, SectionsInAnyOrder) {
  NadRecord written = Germany_Record();
  written.ec0.building_gamma[0][0][0] = 1.4;
  written.ec2.alpha_cc = 0.9;
  written.ec3.ec3_1.gamma_m0 = 1.05;
  written.ec5.gamma_m_solid = 1.4;
  const std::string bytes = Written([&written](FILE* f) { Write_NAD_File(f, &written); });
  // Cut into header and sections and put the sections in reverse order.
  std::vector<std::string> parts;
  size_t at = bytes.find("\n\n#EC");
  const std::string header = bytes.substr(0, at);
  while (at != std::string::npos) {
    const size_t next = bytes.find("\n\n#EC", at + 1);
    parts.push_back(bytes.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  ASSERT_EQ(parts.size(), 6u);
  std::string reversed = header;
  for (auto p = parts.rbegin(); p != parts.rend(); ++p) reversed += *p;
  ASSERT_EQ(reversed.find("#EC9"), header.size() + 2);

  Stream s(reversed);
  NadRecord read;
  Init_NAD_Record_Sets(&read);
  ASSERT_EQ(Read_NAD_File(s.f, &read), 1);
  EXPECT_DOUBLE_EQ(read.ec0.building_gamma[0][0][0], 1.4);
  EXPECT_DOUBLE_EQ(read.ec2.alpha_cc, 0.9);
  EXPECT_DOUBLE_EQ(read.ec3.ec3_1.gamma_m0, 1.05);
  EXPECT_DOUBLE_EQ(read.ec5.gamma_m_solid, 1.4);
  EXPECT_EQ(Compare_EC2_Params(&read.ec2, &written.ec2), 0);
}

// Only a file that is no annex file fails; a header field that does not
// read keeps the record's value (a name that does not read is empty), and a
// section the file lacks keeps its set.
TEST(NadFile, HeadersThatLoadAndHeadersThatFail) {
  struct Case {
    const char* name;
    const char* bytes;
    int result;
    int flag;
    const char* annex;
    int variant;
  } cases[] = {
      {"version not tested, sections empty",
       "NAD/Version 7\n\n 5 \xAEIrland\xAF 2\n#EC0\n#EC2\n#EC3\n#EC5\n#EC6\n#EC9\n", 1, 5, "Irland", 2},
      {"name cut to 27 characters",
       "NAD/Version 1\n 6 \xAE" "abcdefghijklmnopqrstuvwxyz0123\xAF 0\n#EC9\n#EC6\n#EC5\n#EC3\n#EC2\n#EC0\n", 1, 6,
       "abcdefghijklmnopqrstuvwxyz0", 0},
      {"no sections", "NAD/Version 7\n\n 5 \xAEIrland\xAF 2\n", 1, 5, "Irland", 2},
      {"cut before the last section", "NAD/Version 1\n 5 \xAEIrland\xAF 2\n#EC0\n#EC2\n#EC3\n#EC5\n#EC6\n", 1, 5,
       "Irland", 2},
      {"not an annex file", "NAD/Versoin 1\n 5 \xAEIrland\xAF 2\n", 0, -1, "", -3},
      {"no flag", "NAD/Version 1\n \xAEIrland\xAF 2\n", 1, -1, "Irland", 2},
      {"no name", "NAD/Version 1\n 5 Irland 2\n", 1, 5, "", -3},
      {"no variant", "NAD/Version 1\n 5 \xAEIrland\xAF\n#EC0\n", 1, 5, "Irland", -3},
      {"name not closed", "NAD/Version 1\n 5 \xAEIrland 2\n", 1, 5, "", -3},
      {"name over two lines", "NAD/Version 1\n 5 \xAEIr\nland\xAF 2\n", 1, 5, "", -3},
      {"nothing behind the version", "NAD/Version 1\n", 1, -1, "", -3},
  };
  for (const Case& c : cases) {
    Stream s(c.bytes);
    NadRecord r;
    Init_NAD_Record_Sets(&r);
    r.variant = -3;
    EXPECT_EQ(Read_NAD_File(s.f, &r), c.result) << c.name;
    EXPECT_EQ(r.flag, c.flag) << c.name;
    EXPECT_STREQ(r.name, c.annex) << c.name;
    EXPECT_EQ(r.variant, c.variant) << c.name;
    EC2_Params defaults;
    Init_EC2_Params(&defaults);
    EXPECT_EQ(Compare_EC2_Params(&r.ec2, &defaults), 0) << c.name << ": the sets keep their defaults";
  }
}

TEST(NadFile, LoadSetsTheUserFlagAndHandsTheVariantOn) {
  nad_testing::Nad_Files files;
  files.Add_User_Annex(1, "Schweden", 12, 3);
  NadRecord r;
  Init_NAD_Record_Sets(&r);
  ASSERT_EQ(Load_NAD(1, nullptr, &r), 1);
  EXPECT_EQ(r.user, 1);
  EXPECT_EQ(r.flag, 12);
  EXPECT_EQ(r.ec2.variant, 3);
  EXPECT_EQ(r.ec3.variant, 3);
  EXPECT_EQ(r.ec5.variant, 3);
  EXPECT_EQ(r.ec1.variant_selector, 2) << "a variant other than 0 selects the second tables";
  ASSERT_EQ(Load_NAD(0, "Standard", &r), 1);
  EXPECT_EQ(r.user, 0);
  EXPECT_EQ(r.ec1.variant_selector, 1);
  std::string why;
  EXPECT_EQ(Load_NAD(2, nullptr, &r, &why), 0);
  EXPECT_NE(why.find("2.NAD"), std::string::npos) << why;
}

// Where line line_after behind a section's keyword line starts in text, and
// the line's number (from 1); npos when the section is missing.
size_t Line_Behind(const std::string& text, const char* section, int line_after, int* line) {
  size_t at = text.find(std::string("\n") + section + "\n");
  if (at == std::string::npos) return at;
  for (int i = 0; i <= line_after; ++i) at = text.find('\n', at) + 1;
  *line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  return at;
}

// Load_NAD of the built-in "Deutschland" whose file is text, into a record
// of defaults.
int Load_Germany_From(const std::string& text, NadRecord* r, std::string* why) {
  testing_files::ScratchDir data;
  std::filesystem::create_directory(data.File("NAD"));
  if (!Write_All(data.File("NAD/Deutschland.NAD"), text)) return -1;
  testing_files::EnvGuard env("DATA", data.path().c_str());
  Init_NAD_Record_Sets(r);
  return Load_NAD(0, "Deutschland", r, why);
}

// The German annex without its EN 1992 section: the other sections are
// the German ones, EN 1992 keeps what the record held (the recommended
// αcc 1.0 and γc 1.2 accidental, not DIN EN 1992-1-1/NA's 0.85 and 1.3).
TEST(NadFile, ASectionTheFileLacksKeepsItsSet) {
  const NadRecord written = Germany_Record();
  const std::string bytes = Written([&written](FILE* f) { Write_NAD_File(f, &written); });
  const size_t from = bytes.find("\n\n#EC2\n");
  const size_t to = bytes.find("\n\n#EC3\n");
  ASSERT_LT(from, to);
  NadRecord r;
  std::string why;
  ASSERT_EQ(Load_Germany_From(bytes.substr(0, from) + bytes.substr(to), &r, &why), 1) << why;
  EXPECT_TRUE(why.empty()) << why;
  EXPECT_STREQ(r.name, "Deutschland");
  EXPECT_EQ(r.flag, 18);
  EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(r.ec2.gamma_c[kEc2Accidental], 1.2);
  EXPECT_EQ(r.ec2.variant, 1) << "the header's variant reaches the set all the same";
  EXPECT_EQ(Compare_EC0_Params(&r.ec0, &written.ec0), 0);
  EXPECT_EQ(Compare_EC3_Params(&r.ec3, &written.ec3), 0);
  EXPECT_EQ(Compare_EC5_Params(&r.ec5, &written.ec5), 0);
}

// One letter inside a section of the German annex: the field does not read
// as its number. Read as far as it went, the file would design with the
// recommended αcc 1.0 and γc 1.2 in place of DIN EN 1992-1-1/NA's 0.85 and
// 1.3 without a word; instead it is a read error naming file, section and
// line, and the record keeps what it held. The whole files read.
TEST(NadFile, AFieldThatDoesNotReadIsAReadErrorWithSectionAndLine) {
  const std::string shipped = Read_All(nad_testing::Shipped_Data_Dir() + "/NAD/Deutschland.NAD");
  ASSERT_FALSE(shipped.empty());
  // A word that reads as a number no annex can give (not finite, negative,
  // far beyond any cover or factor, an α above 1 or 0) is the same read
  // error: αcc = 5 would design with five times the concrete's strength.
  struct Case {
    const char* name;
    const char* section;
    int line_after;            // the damaged line, counted from the keyword line
    const char* word = nullptr;  // in place of its first word; null: a letter in it
  } cases[] = {{"EN 1990, first line", "#EC0", 1},     {"EN 1992, first line", "#EC2", 1},
               {"EN 1992, alpha_cc", "#EC2", 13},            {"EN 1992, last line", "#EC2", 30},
               {"EN 1993, after its title", "#EC3", 2}, {"EN 1995", "#EC5", 3},
               {"EN 1996", "#EC6", 1},                  {"EN 1999, the last section", "#EC9", 2},
               {"nan", "#EC2", 2, "nan"},               {"inf", "#EC2", 3, "inf"},
               {"negative", "#EC2", 2, "-0.5"},         {"1e300", "#EC2", 3, "1e300"},
               {"alpha_cc 5", "#EC2", 13, "5.0"},       {"alpha_cc above 1", "#EC2", 13, "1.000001"},
               {"alpha_cc 0", "#EC2", 13, "0"}};
  for (const Case& c : cases) {
    int line = 0;
    const size_t at = Line_Behind(shipped, c.section, c.line_after, &line);
    ASSERT_NE(at, std::string::npos) << c.name;
    // The last character of the line's first word becomes a letter.
    const size_t word = shipped.find_first_not_of(' ', at);
    const size_t end = shipped.find_first_of(" \n", word);
    ASSERT_LT(word, end) << c.name;
    std::string damaged = shipped;
    if (c.word) damaged.replace(word, end - word, c.word);
    else damaged[end - 1] = 'a';

    NadRecord r;
    std::string why;
    EXPECT_EQ(Load_Germany_From(damaged, &r, &why), 0) << c.name;
    const std::string place = std::string("Deutschland.NAD, Abschnitt ") + c.section + ", Zeile " + std::to_string(line);
    EXPECT_EQ(why.rfind("Lesefehler in ", 0), 0u) << c.name << ": " << why;
    EXPECT_NE(why.find(place), std::string::npos) << c.name << ": " << why << " (expected " << place << ")";
    EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, 1.0) << c.name << ": the record keeps what it held";
    EXPECT_EQ(r.flag, -1) << c.name;
  }
  nad_testing::Nad_Files files;
  for (const char* base : {"Deutschland", "Standard"}) {
    NadRecord r;
    Init_NAD_Record_Sets(&r);
    std::string why;
    EXPECT_EQ(Load_NAD(0, base, &r, &why), 1) << base << ": " << why;
    EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, std::string(base) == "Deutschland" ? 0.85 : 1.0) << base;
  }
}

// A material partial factor divides a strength: below 1 it would raise it,
// and γc = 0 would design with no safety at all. Each one below 1 is a read
// error with its line; load factors keep their own range (γG,inf 0.9 of
// EN 1990 A1.2(B) reads).
TEST(NadFile, AMaterialFactorBelowOneIsAReadErrorWithSectionAndLine) {
  const std::string shipped = Read_All(nad_testing::Shipped_Data_Dir() + "/NAD/Deutschland.NAD");
  ASSERT_FALSE(shipped.empty());
  struct Case {
    const char* name;
    const char* section;
    int line_after;  // the line, counted from the keyword line
    int word;        // the word of the line, from 0
    const char* value;
    bool reads;
  } cases[] = {
      {"EN 1992 gamma_c persistent 0", "#EC2", 16, 0, "0", false},
      {"EN 1992 gamma_c persistent", "#EC2", 16, 0, "0.99", false},
      {"EN 1992 gamma_s persistent", "#EC2", 16, 1, "0.99", false},
      {"EN 1992 gamma_c accidental", "#EC2", 16, 6, "0.99", false},
      {"EN 1992 gamma_s accidental", "#EC2", 16, 7, "0.99", false},
      {"EN 1992 gamma_s accidental 1", "#EC2", 16, 7, "1.0", true},
      {"EN 1992 gamma_c serviceability", "#EC2", 15, 4, "0.99", false},
      {"EN 1992 gamma_s serviceability", "#EC2", 15, 5, "0.99", false},
      {"EN 1992 gamma_cE", "#EC2", 21, 0, "0.99", false},
      {"EN 1992-2 gamma_c", "#EC2", 28, 0, "0.99", false},
      {"EN 1992-2 gamma_s accidental", "#EC2", 28, 7, "0.99", false},
      {"EN 1993 gamma_M0", "#EC3", 2, 1, "0.99", false},
      {"EN 1993 gamma_M1", "#EC3", 2, 2, "0.99", false},
      {"EN 1993 gamma_M2", "#EC3", 2, 3, "0.99", false},
      {"EN 1993 gamma_M0 accidental", "#EC3", 2, 4, "0.99", false},
      {"EN 1993 gamma_M2 accidental", "#EC3", 2, 6, "0.99", false},
      {"EN 1993-1-2 gamma_M,fi", "#EC3", 2, 8, "0.99", false},
      {"EN 1993-1-8 gamma_M3", "#EC3", 5, 1, "0.99", false},
      {"EN 1993-1-8 gamma_M3,ser", "#EC3", 5, 6, "0.99", false},
      {"EN 1993-1-9 gamma_Mf", "#EC3", 7, 0, "0.99", false},
      {"EN 1993-6 gamma_M,ser", "#EC3", 8, 0, "0.99", false},
      {"EN 1995 gamma_M LVL", "#EC5", 6, 2, "0.99", false},
      {"EN 1995 gamma_M nail plates", "#EC5", 7, 3, "0.99", false},
      {"EN 1995 gamma_M steel", "#EC5", 8, 0, "0.99", false},
      {"EN 1995 gamma_M solid timber", "#EC5", 13, 1, "0.99", false},
      {"EN 1995 gamma_M accidental", "#EC5", 13, 3, "0.99", false},
      {"EN 1995 gamma_M fire", "#EC5", 18, 11, "0.99", false},
      {"EN 1995 gamma_M CLT", "#EC5", 24, 0, "0.99", false},
      {"EN 1996 gamma_M persistent", "#EC6", 3, 0, "0.99", false},
      {"EN 1996 gamma_M serviceability", "#EC6", 3, 3, "0.99", false},
      {"EN 1999 gamma_M1", "#EC9", 3, 0, "0.99", false},
      {"EN 1999 gamma_Mp,ser", "#EC9", 3, 7, "0.99", false},
      {"EN 1990 gamma_G,inf", "#EC0", 1, 1, "0.90", true},
  };
  for (const Case& c : cases) {
    int line = 0;
    const size_t at = Line_Behind(shipped, c.section, c.line_after, &line);
    ASSERT_NE(at, std::string::npos) << c.name;
    size_t word = shipped.find_first_not_of(' ', at);
    for (int i = 0; i < c.word; ++i) word = shipped.find_first_not_of(' ', shipped.find(' ', word));
    const size_t end = shipped.find_first_of(" \n", word);
    ASSERT_LT(end, shipped.find('\n', at) + 1) << c.name << ": the line has no word " << c.word;
    std::string damaged = shipped;
    damaged.replace(word, end - word, c.value);

    NadRecord r;
    std::string why;
    EXPECT_EQ(Load_Germany_From(damaged, &r, &why), c.reads ? 1 : 0) << c.name << ": " << why;
    if (c.reads) continue;
    const std::string place = std::string("Deutschland.NAD, Abschnitt ") + c.section + ", Zeile " + std::to_string(line);
    EXPECT_NE(why.find(place), std::string::npos) << c.name << ": " << why << " (expected " << place << ")";
  }
}

// The reals of EN 1993-1-1 behind the material factors (λLT,0, βLT, f,
// kc) and η of EN 1993-1-8 are refused when not finite, as every real of
// the annex: the file is a read error with its section and line.
TEST(NadFile, ANumberThatIsNotFiniteInTheSteelSectionIsAReadError) {
  const std::string shipped = Read_All(nad_testing::Shipped_Data_Dir() + "/NAD/Deutschland.NAD");
  ASSERT_FALSE(shipped.empty());
  struct Case {
    int line_after;  // the line, counted from the keyword line
    int word;        // the word of the line, from 0
    const char* value;
  } cases[] = {{3, 0, "inf"}, {3, 1, "nan"}, {3, 3, "-inf"}, {3, 5, "1e999"}, {6, 1, "inf"}};
  for (const Case& c : cases) {
    int line = 0;
    const size_t at = Line_Behind(shipped, "#EC3", c.line_after, &line);
    ASSERT_NE(at, std::string::npos) << c.value;
    size_t word = shipped.find_first_not_of(' ', at);
    for (int i = 0; i < c.word; ++i) word = shipped.find_first_not_of(' ', shipped.find(' ', word));
    const size_t end = shipped.find_first_of(" \n", word);
    ASSERT_LT(end, shipped.find('\n', at) + 1) << c.value;
    std::string damaged = shipped;
    damaged.replace(word, end - word, c.value);
    NadRecord r;
    std::string why;
    EXPECT_EQ(Load_Germany_From(damaged, &r, &why), 0) << c.value << " at " << line << ": " << why;
    const std::string place = "Deutschland.NAD, Abschnitt #EC3, Zeile " + std::to_string(line);
    EXPECT_NE(why.find(place), std::string::npos) << c.value << ": " << why << " (expected " << place << ")";
  }
}

// What is no regular file is not waited on (a FIFO would block the start)
// and is not reported as missing.
TEST(NadFile, AnAnnexThatIsNoRegularFileIsRefusedAtOnce) {
  testing_files::ScratchDir data;
  std::filesystem::create_directories(data.File("NAD/Standard.NAD"));
  ASSERT_EQ(::mkfifo(data.File("NAD/Deutschland.NAD").c_str(), 0644), 0);
  testing_files::EnvGuard env("DATA", data.path().c_str());
  for (const char* base : {"Deutschland", "Standard"}) {
    NadRecord r;
    std::string why;
    EXPECT_EQ(Load_NAD(0, base, &r, &why), 0) << base;
    EXPECT_NE(why.find(std::string(base) + ".NAD ist nicht lesbar: keine gewöhnliche Datei"), std::string::npos)
        << base << ": " << why;
  }
}

// Saving writes beside the old file: a write that cannot be made keeps it.
TEST(NadFile, SaveUserAnnexReplacesOrKeepsTheOldFile) {
  nad_testing::Nad_Files files;
  NadRecord r = Standard_Record();
  std::snprintf(r.name, sizeof r.name, "Polen");
  EXPECT_EQ(Save_User_NAD(1, &r), 0);
  const std::string first = Read_All(files.User_File(1));
  EXPECT_EQ(first.rfind("NAD/Version 1\n\n 19 \xAEPolen\xAF 0\n", 0), 0u) << first.substr(0, 40);

  // A write that fails half way keeps the old file and leaves no other.
  const bool replaced = Replace_NAD_Text_File(files.User_File(1).c_str(), [](FILE* f) {
    std::fputs("NAD/Version 1\n", f);
    return false;
  });
  EXPECT_FALSE(replaced);
  EXPECT_EQ(Read_All(files.User_File(1)), first);
  EXPECT_EQ(testing_files::Entries(files.Zavi() + "/NADS"), std::set<std::string>{"1.NAD"});

  EXPECT_EQ(Save_User_NAD(1, nullptr), 0) << "deleted";
  EXPECT_EQ(Save_User_NAD(1, nullptr), -1) << "nothing left to delete";
  testing_files::EnvGuard no_zavi("ZAVI", nullptr);
  EXPECT_EQ(Save_User_NAD(1, &r), 0);
}

TEST(NadFile, SeekHeaderStopsAtTheNextRecord) {
  Stream s("#NAD 1\n EC3 Parameter 1\n 1.0\n#NAD 2\n EC5 Parameter 7\n");
  char line[20];
  std::fgets(line, sizeof line, s.f);
  const long start = std::ftell(s.f);
  int value = -1;
  EXPECT_EQ(Seek_NAD_Header(s.f, " EC5 Parameter", "#NAD", &value), 2);
  EXPECT_EQ(std::ftell(s.f), start) << "the position is put back";
  EXPECT_EQ(value, -1);
  EXPECT_EQ(Seek_NAD_Header(s.f, " EC3 Parameter", "#NAD", &value), 1);
  EXPECT_EQ(value, 1);
  const long behind = std::ftell(s.f);
  EXPECT_EQ(Seek_NAD_Header(s.f, " EC9 Parameter", nullptr, nullptr), 0);
  EXPECT_EQ(std::ftell(s.f), behind);
  EXPECT_EQ(s.Rest(), " 1.0\n#NAD 2\n EC5 Parameter 7\n");
}

// The older single definition file becomes numbered user files, once.
TEST(NadFile, OldDefinitionsAreConvertedOnce) {
  testing_files::ScratchDir zavi;
  testing_files::EnvGuard env("ZAVI", zavi.path().c_str());
  EC2_Params ec2;
  Init_EC2_Params(&ec2);
  ec2.alpha_cc = 0.95;
  std::string old = "Benutzerdefinierte NAD\n";
  const char* names[] = {"Finnland", "Norwegen", "Island"};
  for (int i = 0; i < 3; ++i) {
    old += "#NAD\n " + std::to_string(20 + i) + " \xAE" + names[i] + "\xAF\n";
    old += Written([&ec2](FILE* f) { Write_EC2_Params(f, &ec2); });
    // EN 1993 in the older form: the variant behind " EC3 Parameter".
    old += " EC3 Parameter\n 1\n EC3-1 Parameter\n 4 1.05 1.1 1.25 1 1 1.15 1 1\n 0.4 0.75 0 1 1 1\n";
    old += " Lastfaktoren 1\n";
    for (int k = 0; k < 28; ++k) old += " 1.2 0.9\n";
    for (int k = 0; k < 12; ++k) old += " 0.5 0.4 0.3\n";
  }
  ASSERT_TRUE(Write_All(zavi.File("NADs-EC2.DEF"), old));

  testing::internal::CaptureStdout();
  Safeguard_Proper_Version();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (int n = 1; n <= 3; ++n) {
    NadRecord r;
    Init_NAD_Record_Sets(&r);
    FILE* f = std::fopen(zavi.File("NADS/" + std::to_string(n) + ".NAD").c_str(), "r");
    ASSERT_NE(f, nullptr) << n;
    ASSERT_EQ(Read_NAD_File(f, &r), 1);
    std::fclose(f);
    EXPECT_STREQ(r.name, names[n - 1]);
    EXPECT_EQ(r.flag, 19 + n);
    EXPECT_EQ(r.variant, 0);
    EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, 0.95);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_m0, 1.05);
    EXPECT_DOUBLE_EQ(r.ec0.building_gamma[3][6][0], 1.2);
    EXPECT_DOUBLE_EQ(r.ec0.building_psi[11][2], 0.3);
    EC9_Params ec9;
    Init_EC9_Params(&ec9);
    EXPECT_DOUBLE_EQ(r.ec9.gamma_m1, ec9.gamma_m1);
  }
  EXPECT_FALSE(std::filesystem::exists(zavi.File("NADS/4.NAD")));

  // The folder is the mark: a second run converts nothing.
  std::filesystem::remove(zavi.File("NADS/2.NAD"));
  Safeguard_Proper_Version();
  EXPECT_FALSE(std::filesystem::exists(zavi.File("NADS/2.NAD")));
}

TEST(NadFile, ConversionWithoutZaviSaysSo) {
  testing_files::EnvGuard env("ZAVI", nullptr);
  testing::internal::CaptureStdout();
  Safeguard_Proper_Version();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Safeguard_Proper_Version: ERROR 1\n");
}

}  // namespace
