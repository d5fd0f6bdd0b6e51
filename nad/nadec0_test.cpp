/*
 * Checks the defaults and the three block layouts the reader knows: the current version 5, version
 * 3 without footbridges, and the old record without a version number. The blocks pass through
 * temporary streams, either written by Write_EC0_Params or put together line by line. Each read
 * starts from an initialised set, so values a block lacks show up as defaults.
 */
#include "nad/nadec0.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"

namespace nadec0_test {

using testing_files::Stream;
using testing_files::Written;

EC0_Params Defaults() {
  EC0_Params s;
  Init_EC0_Params(&s);
  return s;
}

// EN 1990 Table A1.2(B) and A1.1.
TEST(NadEc0, Defaults) {
  const EC0_Params s = Defaults();
  EXPECT_EQ(s.version, 0);
  EXPECT_DOUBLE_EQ(s.building_gamma[kEc0Persistent][0][kSup], 1.35);
  EXPECT_DOUBLE_EQ(s.building_gamma[kEc0Persistent][1][kSup], 1.5);
  EXPECT_DOUBLE_EQ(s.building_gamma[kEc0Persistent][1][kInf], 0.0);
  EXPECT_DOUBLE_EQ(s.building_gamma[kEc0Accidental][kEc0KindAccidental][kSup], 1.0);
  // The accidental kind is 1.0 in its own situation only; here it must still be 0.
  EXPECT_DOUBLE_EQ(s.building_gamma[kEc0Seismic][kEc0KindAccidental][kSup], 0.0);
  EXPECT_DOUBLE_EQ(s.building_psi[2][0], 1.0);  // storage
  EXPECT_DOUBLE_EQ(s.building_psi[kEc0SnowHigh][2], 0.2);
  EXPECT_DOUBLE_EQ(s.building_psi[kEc0SnowLow][3], 0.5);
  EXPECT_DOUBLE_EQ(s.rail_psi[8][1], -0.2) << "the marker of the alpha factor";
  EXPECT_DOUBLE_EQ(s.alpha[2], 0.6);
}

TEST(NadEc0, WriteAndRead) {
  const EC0_Params d = Defaults();
  const std::string block = Written([&d](FILE* f) { Write_EC0_Params(f, &d); });
  // 28 pair lines, 12 triples, the version, 60 pairs, 52 triples, α and ψ2,E.
  EXPECT_EQ(block.substr(0, 12), " 1.35 1.00\n ");
  // The factors are printed with two decimals, so a line holding a bare 5 can only be the version.
  EXPECT_NE(block.find("\n 5\n"), std::string::npos);
  EXPECT_EQ(block.substr(block.size() - 10), " 1.00 0.50") << "psi2,E without a line end";
  Stream f(block);
  EC0_Params r;
  Init_EC0_Params(&r);
  Read_EC0_Params(f.f, &r, 1);
  EXPECT_EQ(r.version, 5);
  EXPECT_EQ(Compare_EC0_Params(&r, &d), 0);

  EC0_Params odd = d;
  // 1.333 is written as 1.33. The difference of about 0.003 exceeds the tolerance of 0.0001, so
  // the set read back no longer compares equal until the factors are copied directly.
  odd.road_psi[3][1] = 1.333;
  Stream g(Written([&odd](FILE* out) { Write_EC0_Params(out, &odd); }));
  Init_EC0_Params(&r);
  Read_EC0_Params(g.f, &r, 1);
  EXPECT_DOUBLE_EQ(r.road_psi[3][1], 1.33);
  EXPECT_EQ(Compare_EC0_Params(&r, &odd), 1);
  Copy_EC0_Params(&r, &odd);
  EXPECT_EQ(r.version, 5);
  EXPECT_EQ(Compare_EC0_Params(&r, &odd), 0);
}

// Blocks up to version 3 had no footbridge kind: it takes road traffic's.
TEST(NadEc0, Version3Block) {
  std::string text;
  for (int i = 0; i < 28; ++i) text += " 1 1\n";
  for (int i = 0; i < 12; ++i) text += " 0.1 0.1 0.1\n";
  text += " 3\n";
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 14; ++k) text += k == 6 ? " 1.7 0.3\n" : " 1.1 0.0\n";
  // 52 triples for road, foot and rail (14 + 7 + 31), and one more for alpha.
  for (int i = 0; i < 53; ++i) text += " 0.5 0.5 0.5\n";
  Stream f(text);
  EC0_Params r = Defaults();
  Read_EC0_Params(f.f, &r, 1);
  EXPECT_EQ(r.version, 3);
  for (int s = 0; s < 4; ++s) {
    EXPECT_DOUBLE_EQ(r.bridge_gamma[s][7][kSup], 1.7) << s;
    EXPECT_DOUBLE_EQ(r.bridge_gamma[s][7][kInf], 0.3) << s;
    EXPECT_DOUBLE_EQ(r.bridge_gamma[s][8][kSup], 1.1) << s;
  }
  EXPECT_DOUBLE_EQ(r.alpha[0], 0.5);
  EXPECT_DOUBLE_EQ(r.building_psi[kEc0SnowLow][3], 0.5) << "psi2,E keeps its value";
}

// An old record " Lastfaktoren 0": the persistent pairs and the triples.
TEST(NadEc0, OldRecord) {
  std::string text = "#NAD\n EC2\n Lastfaktoren 0\n";
  for (int i = 0; i < 7; ++i) text += " 1.4 0.9\n";
  for (int i = 0; i < 12; ++i) text += " 0.1 0.2 0.3\n";
  text += "#NAD\n";
  Stream f(text);
  char line[20];
  // Steps over the record's own "#NAD" line, since the search for " Lastfaktoren" ends at the next
  // one.
  std::fgets(line, sizeof line, f.f);
  EC0_Params r = Defaults();
  Read_EC0_Params(f.f, &r, 0);
  // The number after the triples fails to read at "#NAD", which leaves the preset 2.
  EXPECT_EQ(r.version, 2);
  EXPECT_DOUBLE_EQ(r.building_gamma[kEc0Persistent][6][kSup], 1.4);
  // The 0 behind " Lastfaktoren" means persistent pairs only, so this is the default and not 1.4.
  EXPECT_DOUBLE_EQ(r.building_gamma[kEc0Accidental][0][kSup], 1.0);
  EXPECT_DOUBLE_EQ(r.building_psi[11][2], 0.3);
  EXPECT_DOUBLE_EQ(r.bridge_gamma[0][0][kSup], 1.35);

  // Here " Lastfaktoren" belongs to the following record, so the search must not find it and has
  // to restore the position.
  Stream none("#NAD\n EC2\n#NAD\n Lastfaktoren\n");
  std::fgets(line, sizeof line, none.f);
  const long at = std::ftell(none.f);
  r = Defaults();
  Read_EC0_Params(none.f, &r, 0);
  EXPECT_EQ(std::ftell(none.f), at);
  EXPECT_EQ(r.version, 0);
}

}  // namespace
