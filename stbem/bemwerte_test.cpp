#include "stbem/bemwerte.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

#include "btnfelka2/stbemop.h"

namespace bemwerte_test {

struct Options {
  Stbemop* o = New_Stbemop();
  ~Options() { Delete_Stbemop(o); }
};

TEST(Bemessungswerte, LookupByNorm) {
  std::vector<float> row(kBemessungswerteZeile, 0.0f);
  for (int i = 0; i < kBemessungswerteZeile; ++i) row[i] = static_cast<float>(i);
  // Density: fixed under DIN 1045, slot 152 under EC 2, slot 55 itself
  // under DIN 1045-1.
  EXPECT_EQ(Get_Bemessungswert(row.data(), 0, 55), 2200.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 4, 55), 152.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 21, 55), 152.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 1, 55), 55.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 0, 87), 1.0);
  // No DIN 1045 slot; a code only the new norms know; ÖNORM has none.
  EXPECT_EQ(Get_Bemessungswert(row.data(), 0, 23), 0.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 0, 104), 0.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 3, 35), 0.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 0, 35), 25.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 4, 209), 202.0);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 4, 118), 0.0) << "no EC 2 slot";
  EXPECT_EQ(Get_Bemessungswert(row.data(), 4, 5), 0.0) << "not in the table";
  // Code 39 under the EC 2 family without reading the row.
  EXPECT_FLOAT_EQ(Get_Bemessungswert(row.data(), 4, 39), -1.1);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 0, 39), 33.0);
}

TEST(Bemessungswerte, TransferEncodings) {
  Options a;
  a.o->ec2_schubbemessung = 1;
  a.o->ec2_schubbewehrung_mindest = 0;
  a.o->ec2_betonguete = 10;
  a.o->ec2_rohdichte = 2400.0;
  a.o->ec2_unbewehrt = 1;
  a.o->din_unbewehrt = 0;
  a.o->din_mindestbewehrung = 1;
  std::vector<float> row(kBemessungswerteZeile, -7.0f);
  ASSERT_EQ(Set_Bemessungswerte(row.data(), a.o, 4), 0);
  // An enabled gated option of value 0 is 1.1 and reads as 1.
  EXPECT_FLOAT_EQ(row[122], 1.1f);
  EXPECT_EQ(static_cast<int>(Get_Bemessungswert(row.data(), 4, 20)), 1);
  EXPECT_FLOAT_EQ(row[124], 0.1f) << "the option without its gate";
  EXPECT_EQ(static_cast<int>(Get_Bemessungswert(row.data(), 4, 35)), 10);
  EXPECT_EQ(Get_Bemessungswert(row.data(), 4, 55), 2400.0);
  EXPECT_LT(Get_Bemessungswert(row.data(), 4, 38), -0.1) << "unreinforced";
  EXPECT_EQ(row[137], -7.0f) << "code 136 is not written";
  // Disabled, it reads 0.
  a.o->ec2_schubbemessung = 0;
  Set_Bemessungswerte(row.data(), a.o, 4);
  EXPECT_EQ(static_cast<int>(Get_Bemessungswert(row.data(), 4, 20)), 0);
  // DIN 1045-1 writes the code's own slots and 39 as -1.1.
  std::vector<float> din(kBemessungswerteZeile, -7.0f);
  ASSERT_EQ(Set_Bemessungswerte(din.data(), a.o, 1), 0);
  EXPECT_FLOAT_EQ(din[39], -1.1f);
  EXPECT_EQ(static_cast<int>(Get_Bemessungswert(din.data(), 1, 38)), 1) << "minimum kind";
  EXPECT_EQ(Get_Bemessungswert(din.data(), 2, 55), 2200.0);
  EXPECT_EQ(din[136], -7.0f);
  // DIN 1045 writes only its slots.
  std::vector<float> d88(kBemessungswerteZeile, -7.0f);
  ASSERT_EQ(Set_Bemessungswerte(d88.data(), a.o, 0), 0);
  EXPECT_EQ(static_cast<int>(Get_Bemessungswert(d88.data(), 0, 35)), a.o->d88_betonguete);
  EXPECT_FLOAT_EQ(d88[53], 0.25f) << "crack width";
  EXPECT_EQ(d88[20], -7.0f);
  EXPECT_EQ(Set_Bemessungswerte(nullptr, a.o, 4), 1);
  EXPECT_EQ(Set_Bemessungswerte(d88.data(), nullptr, 4), 1);
}

// The crack options reach the codes under which the drivers and the
// design-method text read them: 40 the bond, 100 the first cracking's
// restraint (1 central, 2 bending, 3 none; 10 more when induced outside
// the member), 117 the limitation of the crack width from load, 138 the
// short-term load, 150 the slowly hardening concrete. Each row sets one
// option apart from a record with all of them at their other value, under
// DIN 1045-1 (norm 1) and EC 2 (norm 4).
TEST(Bemessungswerte, CrackOptionsUnderTheirCodes) {
  struct Case {
    const char* name;
    int verbund, zwang, ausserhalb, begrenzung, langsam, kurz;
    int c40, c100, c117, c138, c150;
  };
  const Case cases[] = {
      {"nothing set, central restraint", 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"poor bond", 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0},
      {"bending restraint", 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0},
      {"bending restraint induced outside", 0, 2, 1, 0, 0, 0, 0, 12, 0, 0, 0},
      {"no restraint", 0, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0},
      {"crack width from load limited", 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0},
      {"slowly hardening", 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1},
      {"short-term load", 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (const int norm : {1, 4}) {
      SCOPED_TRACE(std::string(c.name) + (norm == 1 ? " DIN 1045-1" : " EC 2"));
      Options a;
      Stbemop& o = *a.o;
      // The other set holds the opposite, so that a code read from the
      // wrong set shows.
      o.din_verbund = o.ec2_verbund = 1 - c.verbund;
      o.din_mindestbewehrung_zwang = o.ec2_mindestbewehrung_zwang = c.zwang == 1 ? 2 : 1;
      o.din_zwang_ausserhalb = o.ec2_zwang_ausserhalb = 1 - c.ausserhalb;
      o.din_rissbreitenbegrenzung = o.ec2_rissbreitenbegrenzung = 1 - c.begrenzung;
      o.din_langsam_erhaertend = o.ec2_langsam_erhaertend = 1 - c.langsam;
      o.din_kurzfristige_last = o.ec2_kurzfristige_last = 1 - c.kurz;
      if (norm == 1) {
        o.din_verbund = c.verbund, o.din_mindestbewehrung_zwang = c.zwang, o.din_zwang_ausserhalb = c.ausserhalb;
        o.din_rissbreitenbegrenzung = c.begrenzung, o.din_langsam_erhaertend = c.langsam;
        o.din_kurzfristige_last = c.kurz;
      } else {
        o.ec2_verbund = c.verbund, o.ec2_mindestbewehrung_zwang = c.zwang, o.ec2_zwang_ausserhalb = c.ausserhalb;
        o.ec2_rissbreitenbegrenzung = c.begrenzung, o.ec2_langsam_erhaertend = c.langsam;
        o.ec2_kurzfristige_last = c.kurz;
      }
      std::vector<float> row(kBemessungswerteZeile, -7.0f);
      ASSERT_EQ(Set_Bemessungswerte(row.data(), &o, norm), 0);
      const auto code = [&](int k) { return static_cast<int>(Get_Bemessungswert(row.data(), norm, k)); };
      EXPECT_EQ(code(40), c.c40);
      EXPECT_EQ(code(100), c.c100);
      EXPECT_EQ(code(117), c.c117);
      EXPECT_EQ(code(138), c.c138);
      EXPECT_EQ(code(150), c.c150);
    }
  }
}

// Code 148 says whether creep and shrinkage are asked for; the drivers then
// take their values from 212 and 213. The switch of the minimum shear
// resistance has nothing to do with it.
TEST(Bemessungswerte, CreepSwitchUnderItsCode) {
  struct Case {
    const char* name;
    int kriechen, min_vrdct;
    int c148;
  };
  const Case cases[] = {
      {"creep and shrinkage asked for", 1, 0, 1},
      {"only the minimum shear resistance", 0, 1, 0},
      {"neither", 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const int norm : {1, 4}) {
      SCOPED_TRACE(std::string(c.name) + (norm == 1 ? " DIN 1045-1" : " EC 2"));
      Options a;
      Stbemop& o = *a.o;
      o.din_kriechen_schwinden = o.ec2_kriechen_schwinden = c.kriechen;
      o.din_min_vrdct = o.ec2_min_vrdct = c.min_vrdct;
      o.din_kriechzahl = o.ec2_kriechzahl = 2.5;
      o.din_schwinddehnung = o.ec2_schwinddehnung = -0.4;
      std::vector<float> row(kBemessungswerteZeile, -7.0f);
      ASSERT_EQ(Set_Bemessungswerte(row.data(), &o, norm), 0);
      EXPECT_EQ(static_cast<int>(Get_Bemessungswert(row.data(), norm, 148)), c.c148);
      EXPECT_FLOAT_EQ(Get_Bemessungswert(row.data(), norm, 212), 2.5f);
      EXPECT_FLOAT_EQ(Get_Bemessungswert(row.data(), norm, 213), -0.4f);
    }
  }
}

// The split transfer puts every option where the split lookups read it,
// with the value the full row gives (integers without their encoding).
TEST(Bemessungswerte, SplitTransferMatchesTheFullRow) {
  Options a;
  a.o->ec2_schubbemessung = 1;
  a.o->ec2_betonguete = 10;
  a.o->d88_betonguete = 4;
  a.o->ec2_rohdichte = 2400.0;
  for (int norm : {0, 1, 4, 21}) {
    std::vector<float> row(kBemessungswerteZeile, 0.0f);
    ASSERT_EQ(Set_Bemessungswerte(row.data(), a.o, norm), 0);
    std::vector<int> ints(kBemessungswerteZeile, -7);
    std::vector<float> reals(kBemessungswerteZeile, -7.0f);
    ASSERT_EQ(Set_Bemessungswerte_Split(ints.data(), reals.data(), a.o, norm), 0);
    int compared = 0;
    for (int code = 0; code < 120; ++code) {
      const double full = Get_Bemessungswert(row.data(), norm, code);
      const int i = Get_Bemessungswert_Int(ints.data(), norm, code);
      if (i != 0 && i != -7 && !(code == 35 && norm != 0 && norm != 1)) {
        EXPECT_EQ(i, static_cast<int>(full)) << "norm " << norm << " code " << code;
        ++compared;
      }
      const double r = Get_Bemessungswert_Real2(reals.data(), norm, code);
      if (r != 0.0 && r != -7.0) {
        EXPECT_FLOAT_EQ(r, full) << "norm " << norm << " code " << code;
        ++compared;
      }
    }
    EXPECT_GT(compared, 3) << norm;
  }
  // The concrete grade (code 35) is an integer option: 10 + 0.1 reads 10.
  std::vector<int> ints(kBemessungswerteZeile, -7);
  std::vector<float> reals(kBemessungswerteZeile, -7.0f);
  Set_Bemessungswerte_Split(ints.data(), reals.data(), a.o, 0);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 0, 35), 4);
  Set_Bemessungswerte_Split(ints.data(), reals.data(), a.o, 1);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 1, 35), static_cast<int>(a.o->din_betonguete));
  EXPECT_EQ(Set_Bemessungswerte_Split(nullptr, reals.data(), a.o, 4), 1);
  EXPECT_EQ(Set_Bemessungswerte_Split(ints.data(), nullptr, a.o, 4), 1);
  EXPECT_EQ(Set_Bemessungswerte_Split(ints.data(), reals.data(), nullptr, 4), 1);
}

TEST(Bemessungswerte, SplitRowsAndErrorFile) {
  std::vector<int> ints(kBemessungswerteZeile);
  std::vector<float> reals(kBemessungswerteZeile);
  for (int i = 0; i < kBemessungswerteZeile; ++i) ints[i] = i, reals[i] = static_cast<float>(i);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 1, 40), 40);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 0, 40), 20);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 4, 40), 57);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 0, 84), 0) << "beyond the DIN 1045 rows";
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 21, 67), 68);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 4, 35), -1);
  EXPECT_EQ(Get_Bemessungswert_Int(ints.data(), 0, 33), 0) << "slot -1";
  EXPECT_EQ(Get_Bemessungswert_Real2(reals.data(), 0, 28), 26.0);
  EXPECT_EQ(Get_Bemessungswert_Real2(reals.data(), 0, 27), 0.0) << "beyond the DIN 1045 rows";
  EXPECT_EQ(Get_Bemessungswert_Real2(reals.data(), 4, 48), 79.0);
  EXPECT_EQ(Get_Bemessungswert_Real2(reals.data(), 4, 88), 89.0);
  EXPECT_EQ(Get_Bemessungswert_Real2(reals.data(), 0, 36), 0.0);
  EXPECT_EQ(Get_Bemessungswert_Real2(reals.data(), 3, 54), 0.0);

  testing_files::ScratchDir dir;
  Reset_All_State();
  Set_Component_Id((dir.path() + "/Pfahl2").c_str());
  FILE* first = Open_Bemessung_Fehlerdatei(nullptr, 7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Open_Bemessung_Fehlerdatei(first, 7), first) << "the same number keeps the stream";
  FILE* second = Open_Bemessung_Fehlerdatei(first, 12);
  ASSERT_NE(second, nullptr);
  std::fclose(second);
  EXPECT_TRUE(Component_File_Exists("_007.ERR"));
  EXPECT_TRUE(Component_File_Exists("_012.ERR"));
}

}  // namespace bemwerte_test
