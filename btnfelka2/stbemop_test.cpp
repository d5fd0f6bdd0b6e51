/*
 * Checks the life of a design-options record: creation with defaults, selective and full copy,
 * duplication and deletion. Change_All moves the fields of a source record off their defaults, so
 * that Differences can name exactly what a copy carried over. The selection mask in the source
 * steers a selective copy and is cleared by a full one. Defaults depend on the application number
 * at the moment the shared default record is first made, so that number has to be set before
 * New_Stbemop.
 */
#include "btnfelka2/stbemop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "btnfelka2/testing/stbemop_testing.h"
#include "platform/vukstate.h"

namespace stbemop_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Differences;
using stbemop_testing::Record;



// Every field moved away from its default, reserved ones and the mask too.
void Change_All(Stbemop* r) {
// The field list is expanded with one statement per field: integers gain 7, reals 0.5. The mask
// changes as well, from 0 to 7, so callers set the mask they want afterwards.
#define I(name, def, groups) r->name = r->name + 7;
#define J(name, def, groups) I(name, def, groups)
#define D(name, def, groups) r->name = r->name + 0.5;
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
}

TEST(Stbemop, NewRecordsHoldTheDefaults) {
  Stbemop* a = New_Stbemop();
  Stbemop* b = New_Stbemop();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Differences(*a, *b), "");
  // Values of the default table.
  EXPECT_EQ(a->querschnittsart, -1);
  EXPECT_EQ(a->auswahlmaske, 0);
  EXPECT_EQ(a->din_reserve_184, -1);
  EXPECT_EQ(a->reserve_int_10, 0);
  EXPECT_EQ(a->reserve_real_23, 0.0);
  EXPECT_EQ(a->din_betonguete, 8);
  EXPECT_EQ(a->d88_rissverfahren, 1);
  EXPECT_EQ(a->din_branddauer, 90);
  EXPECT_DOUBLE_EQ(a->din_ecm, 24900.0);
  EXPECT_DOUBLE_EQ(a->ec2_stuetzenlaenge_brand, 2.1);
  EXPECT_DOUBLE_EQ(a->din_stuetzenlaenge_brand, 4.2);
  EXPECT_DOUBLE_EQ(a->din_rohdichte_stahlbeton, 2300.0);
  EXPECT_DOUBLE_EQ(a->ec2_wk_2, 0.3);
  EXPECT_DOUBLE_EQ(a->din_dsigma_rsk, 175.0);
  EXPECT_DOUBLE_EQ(a->ec2_faktor_sigma_s, 0.8);
  Delete_Stbemop(a);
  // Delete returns null, so a caller can clear its pointer in the same statement.
  EXPECT_EQ(Delete_Stbemop(b), nullptr);
}

TEST(Stbemop, ApplicationDefaults) {
  {
    AppGuard app(35);
    Stbemop* r = New_Stbemop();
    EXPECT_DOUBLE_EQ(r->din_rohdichte_stahlbeton, 2400.0);
    EXPECT_DOUBLE_EQ(r->ec2_rohdichte_stahlbeton, 2400.0);
    Delete_Stbemop(r);
  }
  // The default record is made once per process, with the application of
  // that moment.
  Reset_All_State();
  AppGuard app(115);
  // First record after the reset, so the defaults are made anew for 115: crack widths 0.2 instead
  // of 0.3 and 125 instead of 175.
  Stbemop* r = New_Stbemop();
  for (double wk : {r->din_wk_1, r->din_wk_2, r->ec2_wk_1, r->ec2_wk_2}) EXPECT_DOUBLE_EQ(wk, 0.2);
  EXPECT_DOUBLE_EQ(r->din_dsigma_rsk, 125.0);
  EXPECT_DOUBLE_EQ(r->ec2_dsigma_rsk, 125.0);
  Delete_Stbemop(r);
}

TEST(Stbemop, SelectiveCopyTakesOnlyTheChosenGroups) {
  Stbemop* source = New_Stbemop();
  Stbemop* target = New_Stbemop();
  Change_All(source);
  source->auswahlmaske = kBemopAchsabstaende | kBemopGrundbewehrung;
  const Stbemop before = *target;
  Copy_Stbemop(source, target, 1);
  // Two groups were chosen, with four and five fields; querschnittsart comes along without
  // belonging to the names of either.
  EXPECT_EQ(Differences(before, *target),
            "querschnittsart achsabstand_oben achsabstand_links achsabstand_unten achsabstand_rechts "
            "grundbewehrung_or grundbewehrung_ol grundbewehrung_ur grundbewehrung_ul "
            "grundbewehrung_buegel ");
  // The two group bits together are 0x18. A selective copy leaves them in the source and does not
  // pass them to the target.
  EXPECT_EQ(source->auswahlmaske, 0x18);
  EXPECT_EQ(target->auswahlmaske, 0);

  // A field of two groups goes with either.
  for (int32_t mask : {0x1000, 0x4000}) {
    // Back to defaults, so that a value copied under the first mask cannot satisfy the check for
    // the second.
    Reset_Stbemop(target);
    source->auswahlmaske = mask;
    Copy_Stbemop(source, target, 1);
    EXPECT_EQ(target->din_zug_senkrecht_fuge, source->din_zug_senkrecht_fuge) << mask;
    // The source's value is no longer 0 after Change_All, so 0 here proves that the EC 2 twin
    // stayed behind.
    EXPECT_EQ(target->ec2_zug_senkrecht_fuge, 0) << mask;
  }
  Delete_Stbemop(source);
  Delete_Stbemop(target);
}

TEST(Stbemop, FullCopyIgnoresTheMask) {
  Stbemop* source = New_Stbemop();
  Stbemop* target = New_Stbemop();
  Change_All(source);
  source->auswahlmaske = 0x20000;
  Copy_Stbemop(source, target, 0);
  EXPECT_EQ(source->auswahlmaske, 0);
  EXPECT_EQ(target->auswahlmaske, 0);
  // Equal but for the reserved fields, which the target keeps at 0.
  std::string d = Differences(*source, *target);
  // This prefix also covers din_reserve_184, which is copied despite its name.
  EXPECT_EQ(d.find("din_"), std::string::npos) << d;
  EXPECT_EQ(d.find("ec2_"), std::string::npos) << d;
  // The trailing blank keeps reserve_int_10 and its like from matching.
  EXPECT_NE(d.find("reserve_int_1 "), std::string::npos) << d;
  EXPECT_EQ(target->reserve_real_7, 0.0);
  Delete_Stbemop(source);
  Delete_Stbemop(target);
}

TEST(Stbemop, Duplicate) {
  Stbemop* source = New_Stbemop();
  source->din_fck = 35.0;
  source->auswahlmaske = 0x8;
  Stbemop* copy = Duplicate_Stbemop(source, nullptr);
  ASSERT_NE(copy, nullptr);
  // The mask is among the compared fields and is 0 in the copy, so duplicating has cleared the 0x8
  // in the source too.
  EXPECT_EQ(Differences(*source, *copy), "");
  EXPECT_EQ(copy->auswahlmaske, 0);
  EXPECT_EQ(Duplicate_Stbemop(nullptr, copy), nullptr);  // frees copy
  EXPECT_EQ(Set_Stbemop_Bemessen(source, 0), source);
  EXPECT_EQ(source->bemessen, 0);
  EXPECT_EQ(Set_Stbemop_Bemessen(nullptr, 1), nullptr);
  // Only source is left to free; copy went with the call on a null source.
  Delete_Stbemop(source);
}

}  // namespace stbemop_test
