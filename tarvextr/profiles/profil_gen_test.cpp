/*
 * Holds the generated profile table against published section values, and pins the order of the
 * values, the bytes of the table file, the parser's error messages and the header of the animation
 * picture. The first three tests take their rows from Shipped_Rows, which parses the list in the
 * source tree, so MORA_SOURCE_DIR must be set in the environment. The parser test feeds its own
 * short texts, and the last test reads the written files back from a scratch directory.
 */
#include "tarvextr/profiles/profil_gen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/testing/profil_testing.h"

namespace profil_gen_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

std::string Csv_Text() {
  return Read_All(std::string(std::getenv("MORA_SOURCE_DIR")) + "/tarvextr/data/profil.csv");
}

// Every shipped row by name, with its computed values.
std::map<std::string, Profil_Nennmasse> Shipped_Rows() {
  std::vector<Profil_Nennmasse> rows;
  std::string error;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // has to return the map. After a parse error the map holds just the rows before the bad line.
  EXPECT_TRUE(Read_Profil_Nennmasse(Csv_Text(), &rows, &error)) << error;
  std::map<std::string, Profil_Nennmasse> by_name;
  for (const Profil_Nennmasse& r : rows) by_name[r.name] = r;
  return by_name;
}

TEST(ProfilTabelle, ShippedValuesAgainstThePublishedTables) {
  // Published values of EN 10365 / DIN 1025 (I and H sections) and
  // EN 10210-2 (hot-finished hollow sections), cm units. The table's values
  // are computed from the nominal dimensions alone; they must agree within
  // 0.3 % (the published values are rounded to 3 or 4 digits).
  enum { A = kProfilA, Iy = kProfilIy, Iz = kProfilIz, Wy = kProfilW1a, Wply = kProfilWply,
         Wplz = kProfilWplz, It = kProfilIt, Iw = kProfilIw };
  struct Case {
    const char* name;
    int value;
    double published;
  } cases[] = {
      {"HE300B", A, 149.08},    {"HE300B", Iy, 25166},   {"HE300B", Iz, 8563},    {"HE300B", Wy, 1677.7},
      {"HE300B", Wply, 1868.7}, {"HE300B", Wplz, 870.1}, {"HE300B", It, 185.0},   {"HE300B", Iw, 1.688e6},
      {"IPE300", A, 53.81},     {"IPE300", Iy, 8356},    {"IPE300", Iz, 603.8},   {"IPE300", Wply, 628.4},
      {"IPE300", It, 20.12},    {"IPE300", Iw, 1.259e5}, {"IPE80", A, 7.64},      {"IPE80", Iy, 80.14},
      {"IPE80", It, 0.698},     {"HE200A", A, 53.83},    {"HE200A", Iy, 3692},    {"HE200A", Wply, 429.5},
      {"HE200A", It, 20.98},    {"HE200A", Iw, 1.08e5},  {"HE100B", Iy, 449.5},   {"HE100B", It, 9.25},
      {"HE1000B", A, 400.0},    {"HE1000B", Iy, 644700}, {"HE1000B", Wply, 14860}, {"HE100M", A, 53.24},
      {"HE100M", Iy, 1143},     {"HE100M", It, 68.21},
      {"R114.3X5", A, 17.17},   {"R114.3X5", Iy, 256.9}, {"R114.3X5", Wply, 59.77}, {"R114.3X5", It, 513.8},
      {"MSH100X100X10.0", A, 34.9}, {"MSH100X100X10.0", Iy, 462}, {"MSH100X100X10.0", Wply, 116},
      {"MSH100X100X10.0", It, 761}, {"MSH200X100X8.0", A, 44.8}, {"MSH200X100X8.0", Iy, 2234},
      {"MSH200X100X8.0", Iz, 739},  {"MSH200X100X8.0", Wply, 282}, {"MSH200X100X8.0", It, 1804},
  };
  const auto rows = Shipped_Rows();
  for (const Case& c : cases) {
    ASSERT_EQ(rows.count(c.name), 1u) << c.name;
    double v[kProfilWerte];
    Calc_Profil_Nennwerte(rows.at(c.name), v);
    // The tolerance scales with the value. For HE300B the area is 2 * 30 * 1.9 = 114 for the
    // flanges, 26.2 * 1.1 = 28.82 for the web and 4 * 2.7² * (1 - π/4) = 6.26 for the fillets,
    // 149.08 cm² in all, with 0.45 allowed either way.
    EXPECT_NEAR(v[c.value], c.published, 0.003 * c.published) << c.name << " value " << c.value;
  }
}

TEST(ProfilTabelle, LayoutOfTheValues) {
  const auto rows = Shipped_Rows();
  double v[kProfilWerte];
  Calc_Profil_Nennwerte(rows.at("HE300B"), v);
  // h, b, s, t in cm; halves; the principal values repeat the axis values.
  const double expected[][2] = {{0, 30}, {1, 30}, {2, 1.1}, {3, 1.9}, {6, 15}, {7, 15}, {25, 2.7}, {26, 0}};
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(v[static_cast<int>(e[0])], e[1]) << e[0];
  EXPECT_EQ(v[kProfilI1], v[kProfilIy]);
  EXPECT_EQ(v[kProfilI2], v[kProfilIz]);
  EXPECT_EQ(v[kProfilW1a], v[kProfilW1b]);
  EXPECT_EQ(v[kProfilWpl1], v[kProfilWply]);
  EXPECT_EQ(v[kProfilWpl2], v[kProfilWplz]);
  EXPECT_DOUBLE_EQ(v[kProfilW2a], v[kProfilIz] / 15);
  for (int i : {5, 8, 11, 12, 27, 28, 29, 30, 31, 32, 33, 34}) EXPECT_EQ(v[i], 0.0) << i;
  // The array can be reused as it is, since each call zeroes it before filling; nothing of HE300B
  // remains.
  Calc_Profil_Nennwerte(rows.at("MSH200X100X8.0"), v);
  EXPECT_DOUBLE_EQ(v[kProfilS], 0.8);
  EXPECT_DOUBLE_EQ(v[kProfilT], 0.8);
  EXPECT_DOUBLE_EQ(v[kProfilR1], 1.2) << "outer corner 1.5 t";
  EXPECT_DOUBLE_EQ(v[kProfilR2], 0.8) << "inner corner t";
  Calc_Profil_Nennwerte(rows.at("R114.3X5"), v);
  EXPECT_DOUBLE_EQ(v[kProfilB], 11.43);
  // For a round tube It is the polar second moment, Iy + Iz, and the two are equal.
  EXPECT_DOUBLE_EQ(v[kProfilIt], 2 * v[kProfilIy]);
  EXPECT_EQ(v[kProfilIw], 0.0);
}

TEST(ProfilTabelle, TheFileIsSortedWithCodes) {
  const auto by_name = Shipped_Rows();
  std::vector<Profil_Nennmasse> rows;
  for (const auto& [name, row] : by_name) rows.push_back(row);
  // The map hands out its rows in ascending order; reversing them makes sure the table's own sort
  // is tested.
  std::reverse(rows.begin(), rows.end());
  const std::string table = Profil_Table_Bytes(rows);
  ASSERT_EQ(table.size(), rows.size() * kProfilRecordSize);
  EXPECT_LE(rows.size(), static_cast<size_t>(kProfilMaxRecords));
  int tubes = 0;
  std::string previous;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string record = table.substr(i * kProfilRecordSize, kProfilRecordSize);
    std::string name = record.substr(0, kProfilNameSize);
    // The erase below relies on this: without a blank, find gives npos and erase throws.
    ASSERT_EQ(name.back(), ' ') << "a blank ends every name";
    name.erase(name.find(' '));
    // Strictly less, so a repeated name would fail here as well as a wrong order.
    EXPECT_LT(previous, name);
    previous = name;
    const char letter = by_name.at(name).letter;
    EXPECT_EQ(record.substr(kProfilCodeOffset), std::string("   ") + letter) << name;
    tubes += letter == 'K';
  }
  // Tied to the list: adding or dropping a 'K' row in profil.csv means changing this number.
  EXPECT_EQ(tubes, 1237) << "every tube of the tube lists";
  rows.push_back(rows.front());
  EXPECT_TRUE(Profil_Table_Bytes(rows).empty()) << "names must be unique";
}

TEST(ProfilTabelle, BadListsAreRefused) {
  const std::string head = "# comment\nname,letter,h,b,s,t,r,standard,table\n";
  struct Case {
    const char* name;
    std::string text;
    const char* line;
  } cases[] = {
      {"no heading", "IPE80,D,80,46,3.8,5.2,5,x,y\n", "line 1"},
      {"columns", head + "IPE80,D,80,46,3.8,5.2,5,x\n", "line 3"},
      {"letter", head + "IPE80,I,80,46,3.8,5.2,5,x,y\n", "line 3"},
      {"number", head + "IPE80,D,80,4x6,3.8,5.2,5,x,y\n", "line 3"},
      {"lower case", head + "ipe80,D,80,46,3.8,5.2,5,x,y\n", "line 3"},
      {"long name", head + "IPE8000000000000,D,80,46,3.8,5.2,5,x,y\n", "line 3"},
      {"flanges do not fit", head + "IPE80,D,80,46,3.8,40,5,x,y\n", "line 3"},
      {"corner radius", head + "MSH40X40X4.0,R,40,40,4,4,3,x,y\n", "line 3"},
      {"no standard", head + "IPE80,D,80,46,3.8,5.2,5,,y\n", "line 3"},
  };
  // The flange case sits exactly on its limit: 2 * 40 = 80 is not less than h = 80. The corner
  // case has an outer radius of 3, which is not above the wall of 4.
  for (const Case& c : cases) {
    std::vector<Profil_Nennmasse> rows;
    std::string error;
    EXPECT_FALSE(Read_Profil_Nennmasse(c.text, &rows, &error)) << c.name;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.name << ": " << error;
  }
  std::vector<Profil_Nennmasse> rows;
  std::string error;
  EXPECT_TRUE(Read_Profil_Nennmasse(head + "IPE80,D,80,46,3.8,5.2,5,x,y\r\n\n", &rows, &error)) << error;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].table, "y") << "CR LF lines";
}

TEST(ProfilTabelle, FilesOfTheBuild) {
  ScratchDir dir;
  profil_testing::Write_Shipped_Table(dir.path());
  const std::string table = Read_All(dir.File("PROFIL"));
  EXPECT_EQ(table.size() % kProfilRecordSize, 0u);
  const std::string bmp = Read_All(dir.File("Anima1.bmp"));
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // bytes already gathered.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bmp[at + static_cast<size_t>(i)]);
    return v;
  };
  EXPECT_EQ(le32(18), 18u * 63) << "18 frames at a pitch of 63";
  EXPECT_EQ(le32(22), 63u);
  // One row is 18 * 63 * 3 = 3402 bytes, padded to 3404; 63 rows and the 54 header bytes make
  // 214506.
  EXPECT_EQ(le32(2), bmp.size());
  std::string error;
  // The CSV is read before anything is written, so this call fails without touching the two files.
  EXPECT_FALSE(Write_Profil_Data_Files(dir.File("missing.csv"), dir.path(), &error));
  EXPECT_NE(error.find("missing.csv"), std::string::npos);
}

}  // namespace
