/*
 * Checks the factor tables in three steps: the built-in Eurocode defaults, the overriding by a
 * partial-factor file, and the psi lookup for single action rows. The tables and settings are
 * shared by the whole module, so a test that changes a setting has to put it back.
 */
#include "nachweise/nwfaktor.h"

#include <gtest/gtest.h>

#include <string>

#include "nachweise/nwdef.h"
#include "nachweise/testing/nw_testing.h"

namespace nwfaktor_test {

using nw_testing::Definitionen;

TEST(NwFaktorTest, EurocodeDefaultsAreThoseOfEn1990) {
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  // EN 1990 Table A1.1 (ψ0, ψ1, ψ2) by category: A/B, C/D, E, F, G, H, snow
  // (sites up to 1000 m), wind, temperature.
  const double table_a11[9][3] = {{0.7, 0.5, 0.3}, {0.7, 0.7, 0.6}, {1.0, 0.9, 0.8}, {0.7, 0.7, 0.6}, {0.7, 0.5, 0.3},
                                  {0.0, 0.0, 0.0}, {0.5, 0.2, 0.0}, {0.6, 0.2, 0.0}, {0.6, 0.5, 0.0}};
  // Only the nine categories of the printed table are compared; columns 9 and 10 have no
  // counterpart in it.
  for (int c = 0; c < 9; ++c) {
    EXPECT_DOUBLE_EQ(t.Eurocode_psi_0[c], table_a11[c][0]) << "category " << c;
    EXPECT_DOUBLE_EQ(t.Eurocode_psi_1[c], table_a11[c][1]) << "category " << c;
    EXPECT_DOUBLE_EQ(t.Eurocode_psi_2[c], table_a11[c][2]) << "category " << c;
  }
  // EN 1990 Table A1.2(B): γG,sup 1.35, γG,inf 1.00, γQ 1.5 (0 when favourable).
  EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_norm[0], 1.35);
  EXPECT_DOUBLE_EQ(t.Eurocode_gamma_inf1_norm[0], 1.0);
  EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_norm[1], 1.5);
  EXPECT_DOUBLE_EQ(t.Eurocode_gamma_inf1_norm[1], 0.0);
}

// Each line of the file covers one parsing rule: a full line, one with ten numbers instead of
// eleven, one with a leading blank, a keyword that extends another, and one with a tab and
// trailing words. Only the short line may print a message.
TEST(NwFaktorTest, TheFileOverridesLineByLineAndNeverRestoresDefaults) {
  const std::string psi2 = "DIN1045_psi_2: 0.3 0.6 0.8 0.6 0.3 0 0 0 0 1 0.3\n";
  Definitionen d("«»\n#COLORS\n#STRUCTURE\n#\n",
                 psi2 + "DIN1045_psi_1: 1 2 3 4 5 6 7 8 9 10\n" + " Eurocode_psi_0: 9 9 9 9 9 9 9 9 9 9 9\n" +
                     "DIN1045_psi_0snow: 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1\n" +
                     "DIN18800_gamma_sup1_norm:\t1.4 1.6 1.6 1.6 1.3 0 und mehr\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Formatfehler in NACHWEIS.VAL bei Steuerwort DIN1045_psi_1:\n");
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  // The default in this column is 0.5, so 0.3 can only come from the file.
  EXPECT_DOUBLE_EQ(t.DIN1045_psi_2[10], 0.3);
  EXPECT_DOUBLE_EQ(t.DIN1045_psi_2[9], 1.0);
  EXPECT_DOUBLE_EQ(t.DIN1045_psi_1[0], 0.5) << "ten numbers: the table is kept";
  EXPECT_DOUBLE_EQ(t.Eurocode_psi_0[0], 0.7) << "a line beginning with a blank is ignored";
  EXPECT_DOUBLE_EQ(t.DIN1045_psi_0snow[0], 0.1);
  EXPECT_DOUBLE_EQ(t.DIN1045_psi_0[0], 0.7) << "the colon belongs to the keyword";
  EXPECT_DOUBLE_EQ(t.DIN18800_gamma_sup1_norm[4], 1.3);
  // Loaded again with a file that names nothing: the values stay.
  Xnchw_Free_Modul();
  // Loading does not go back to the defaults first, so 0.3 from the first file survives a second
  // file without keywords.
  testing_files::Write_All(d.dir().File("nachweis.val"), "nichts\n");
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  EXPECT_DOUBLE_EQ(Xnchw_Faktoren().DIN1045_psi_2[10], 0.3);
}

// The snow rows differ only in the altitude setting: DIN reads 0 from DIN1045_psi_2[6] or 0.2 from
// the snow table, Eurocode 0 both times. Category 11 lies one past the last index, 10, and must
// give 1.0.
TEST(NwFaktorTest, PsiOfAnActionRow) {
  struct Case {
    const char* name;
    int art, kategorie, site;
    double din, ec2;
  } cases[] = {
      {"snow up to 1000 m", 2, 6, 0, 0.0, 0.0},
      {"snow above 1000 m", 2, 6, 1, 0.2, 0.0},
      {"restraint below temperature", 4, 7, 0, 1.0, 1.0},
      {"restraint of temperature", 4, 8, 0, 0.0, 0.0},
      {"permanent", 1, 0, 0, 1.0, 1.0},
      {"category beyond the table", 2, 11, 0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    Xnchw_Tab_Einwirkung row{};
    row.art = c.art;
    row.kategorie = c.kategorie;
    Xnchw_Settings().schnee_hoehe = c.site;
    EXPECT_DOUBLE_EQ(Get_Psi2_DIN1055(&row), c.din) << c.name;
    EXPECT_DOUBLE_EQ(Get_Psi2_Eurocode(&row), c.ec2) << c.name;
  }
  EXPECT_DOUBLE_EQ(Get_Psi2_DIN1055(nullptr), 1.0);
  // The setting outlives the test, so it is put back to 0 for those that run later.
  Xnchw_Settings().schnee_hoehe = 0;
}

}  // namespace nwfaktor_test
