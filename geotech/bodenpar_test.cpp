/*
 * Checks that paired catalogue entries gain and lose their qualifiers with the partner's switch,
 * and that setters cut long texts and ignore foreign indices. The catalogue is shared between the
 * tests, so each one fills it before reading.
 */
#include "geotech/bodenpar.h"

#include <gtest/gtest.h>

#include <string>

namespace bodenpar_test {

TEST(SchichtparameterKatalog, PairedEntriesFollowTheirPartners) {
  int switches[kSchichtparameter] = {};
  switches[18] = switches[19] = 1;
  Set_Schichtparameter_Texte(switches);
  EXPECT_STREQ(Get_Schichtparameter(18)->label, "Steifemodul (oben)");
  EXPECT_STREQ(Get_Schichtparameter(19)->label, "Steifemodul (unten)");
  EXPECT_STREQ(Get_Schichtparameter(18)->subscript, "so");

  // Only the partner goes off; entry 18 itself stays on and still loses its qualifier.
  switches[19] = 0;
  Set_Schichtparameter_Texte(switches);
  EXPECT_STREQ(Get_Schichtparameter(18)->label, "Steifemodul");
  EXPECT_STREQ(Get_Schichtparameter(18)->subscript, "s");

  // With everything off, entry 4 loses its "o", while 5 and 24 keep their subscripts because no
  // pair row changes them.
  int none[kSchichtparameter] = {};
  Set_Schichtparameter_Texte(none);
  EXPECT_STREQ(Get_Schichtparameter(4)->subscript, "");
  EXPECT_STREQ(Get_Schichtparameter(5)->subscript, "u");
  EXPECT_STREQ(Get_Schichtparameter(25)->label, "Wandreibungswinkel");
  EXPECT_STREQ(Get_Schichtparameter(27)->label, "Wandreibungswinkel");
  EXPECT_STREQ(Get_Schichtparameter(24)->subscript, "su");
  EXPECT_EQ(std::string(Get_Schichtparameter(13)->label), Get_Schichtparameter(15)->label);
  EXPECT_EQ(Get_Schichtparameter(33), nullptr);
}

TEST(SchichtparameterKatalog, SettersCutToCapacity) {
  Set_Schichtparameter_Texte(nullptr);
  // The subscript holds 14 characters, so the cut falls just after "und" and its blank.
  Set_Schichtparameter_Index(14, "bk, 0.035 und noch viel mehr");
  EXPECT_STREQ(Get_Schichtparameter(14)->subscript, "bk, 0.035 und ");
  Set_Schichtparameter_Text(14, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.035");
  EXPECT_STREQ(Get_Schichtparameter(14)->label, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.035");
  // Index 40 lies outside the catalogue and must be ignored.
  Set_Schichtparameter_Text(40, "nothing");
  Reset_Schichtparameter_Breiten();
  EXPECT_EQ(Get_Schichtparameter_Breite(0), 13);
  EXPECT_EQ(Get_Schichtparameter_Breite(13), 7);
  EXPECT_EQ(Get_Schichtparameter_Breite(32), 5);
  EXPECT_STREQ(Bodentyp_Text(0), "nicht bindig");
  EXPECT_STREQ(Bodentyp_Text(3), "");
}

}  // namespace
