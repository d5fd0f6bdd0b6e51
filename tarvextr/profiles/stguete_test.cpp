/*
 * Checks the steel grade lookups on the built-in rows of both tables, the design strengths, the
 * user grades and the grade lists of a property sheet. User grades live in one array for the whole
 * process. The first test expects code 0x8003 to name nothing and the user test counts from an
 * empty array, so both need to run before any other code stores grades. The user test leaves its
 * last 25 grades in place, and the list test after it uses built-in codes only.
 */
#include "tarvextr/profiles/stguete.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"

namespace stguete_test {

TEST(Stahlguete, NamesAndYieldStrengthsOfBothTables) {
  // The field name only labels a failure, while grade and fy are the expected answers for code and
  // thickness t in mm.
  struct Case {
    const char* name;
    int code;
    double t;
    const char* grade;
    double fy;
  } cases[] = {
      {"DIN row 5 up to the limit", 5, 40.0, "S235 (St37)", 240},
      {"DIN row 5 beyond it", 5, 41.0, "S235 (St37)", 215},
      {"EC row 5", 0x10005, 10.0, "S235", 235},
      {"EC row 7", 0x10007, 16.0, "S355", 355},
      {"DIN row 7", 7, 16.0, "S355 (St52)", 360},
      {"bolt class keeps its value to 80 mm", 28, 100.0, "FK 10.9", 900},
      {"bolt class up to 80", 22, 80.0, "FK 3.6", 180},
      {"EC fallback", 0x1002C, 10.0, "?????", 235},
      {"EC fallback above the limit", 0x1002C, 44.0, "?????", 215},
      {"DIN fallback", 44, 10.0, "?????", 240},
      {"other upper half reads DIN", 0x20004, 10.0, "S355J0 (St52-3)", 360},
      {"user grade without users", 0x8003, 10.0, "?????", 240},
  };
  // 0x1002C has 1 in its upper half and 44 in its lower, one past the last row 43, so it answers
  // the Eurocode fallback. 0x20004 has 2 in its upper half and reads row 4 of the DIN table.
  for (const Case& c : cases) {
    EXPECT_STREQ(Get_Stahlguete_Name(c.code), c.grade) << c.name;
    EXPECT_EQ(Get_Stahlguete_Fy(c.code, c.t), c.fy) << c.name;
  }
  double g = 0;
  EXPECT_EQ(Get_Stahlguete_E_G(12, &g), 210000.0);
  EXPECT_EQ(g, 81000.0);
  // Index 99 has no row, so E comes from the DIN fallback; a null g has to be accepted.
  EXPECT_EQ(Get_Stahlguete_E_G(99, nullptr), 210000.0);
  const Stahlguete* row = Get_Stahlguete_Record(0x10007);
  EXPECT_EQ(row->fu, 490.0);
  EXPECT_EQ(row->alpha_w, 0.8);
  EXPECT_EQ(row->t_max, 80.0);
  // These compare addresses, so a lookup has to hand out the fallback row itself and not a copy.
  EXPECT_EQ(Get_Stahlguete_Record(0x1002C), Get_Fallback_Stahlguete(1));
  EXPECT_EQ(Get_Stahlguete_Record(1000), Get_Fallback_Stahlguete(0));
  EXPECT_EQ(Get_Fallback_Stahlguete(1)->id, 44);
}

TEST(Stahlguete, DesignStrengths) {
  // Starting at -1 makes a value that was not written show up.
  double out[4] = {-1, -1, -1, -1};
  // 240 / 1.1 = 218.1818; shear 218.1818 / √3 = 125.9673
  EXPECT_EQ(Get_Stahlguete_Bemessungswerte(5, 10, 1.1, out), 1);
  EXPECT_NEAR(out[0], 218.1818, 1e-4);
  EXPECT_NEAR(out[1], 218.1818, 1e-4);
  EXPECT_NEAR(out[2], 125.9673, 1e-4);
  EXPECT_NEAR(out[3], 218.1818, 1e-4);
  // A zero γ counts as success: the values of the call before have to be overwritten with 0.
  EXPECT_EQ(Get_Stahlguete_Bemessungswerte(5, 10, 0.0, out), 1);
  for (double v : out) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(Get_Stahlguete_Bemessungswerte(44, 10, 1.0, out), 0) << "no built-in row";
  EXPECT_EQ(out[0], 240.0) << "the fallback row still answers";
  EXPECT_EQ(Get_Stahlguete_Bemessungswerte(0x8009, 10, 1.0, out), 1) << "user codes count, found or not";
  EXPECT_EQ(Get_Stahlguete_Bemessungswerte(5, 10, 1.0, nullptr), 0);
}

TEST(Stahlguete, UserGrades) {
  // A copy of the Eurocode S355 row serves as template; only name, id and fy_1 change between the
  // grades.
  Stahlguete row = *Get_Stahlguete_Record(0x10007);
  row.name = "Eigene 1";
  row.fy_1 = 300;
  row.id = 1;
  EXPECT_EQ(Put_User_Stahlguete(&row), 0x8001);
  row.id = 2, row.name = "Eigene 2", row.fy_1 = 310;
  EXPECT_EQ(Put_User_Stahlguete(&row), 0x8002);
  // This id already carries the user bit: 0x8003 & 0x7FFF is 3, and the returned code is 0x8003
  // again.
  row.id = 0x8003, row.name = nullptr, row.fy_1 = 320;
  EXPECT_EQ(Put_User_Stahlguete(&row), 0x8003);
  EXPECT_EQ(Count_User_Stahlgueten(), 3);
  EXPECT_STREQ(Get_Stahlguete_Name(0x8003), "?????") << "a null name is stored as ?????";
  EXPECT_EQ(Get_Stahlguete_Fy(0x10000 | 0x8002, 10), 310.0) << "the upper half does not matter when found";

  // Putting an existing id replaces the row, also from the stored row itself.
  const Stahlguete* stored = Get_User_Stahlguete(1);
  // The row passed in owns the very name that is being replaced, so the new copy has to be made
  // before the old name is released.
  EXPECT_EQ(Put_User_Stahlguete(stored), 0x8002);
  EXPECT_STREQ(Get_Stahlguete_Name(0x8002), "Eigene 2");
  EXPECT_EQ(Count_User_Stahlgueten(), 3);

  EXPECT_EQ(Delete_User_Stahlguete(0x8001), 1);
  EXPECT_EQ(Count_User_Stahlgueten(), 2);
  EXPECT_STREQ(Get_User_Stahlguete(0)->name, "Eigene 2") << "the others move forward";
  EXPECT_EQ(Get_Stahlguete_Fy(0x8002, 10), 310.0);
  EXPECT_EQ(Delete_User_Stahlguete(0x8001), 0);
  // A deleted grade falls back to the row of its table variant.
  EXPECT_EQ(Get_Stahlguete_Record(0x18001), Get_Fallback_Stahlguete(1));
  // The upper half is 0 here, so the deleted grade reads 240 from the DIN fallback, not 235.
  EXPECT_EQ(Get_Stahlguete_Fy(0x8001, 10), 240.0);
  EXPECT_EQ(Get_User_Stahlguete(5), Get_Fallback_Stahlguete(1));
  Clear_User_Stahlgueten();
  EXPECT_EQ(Count_User_Stahlgueten(), 0);
  EXPECT_STREQ(Get_Stahlguete_Name(0x8002), "?????");
  // Many rows: the array grows in steps.
  for (int id = 1; id <= 25; ++id) {
    row.id = id, row.name = "X";
    ASSERT_EQ(Put_User_Stahlguete(&row), id | 0x8000);
  }
  EXPECT_EQ(Count_User_Stahlgueten(), 25);
}

TEST(Stahlguete, GradeLists) {
  Init_Prop_Sheets();
  Define_Prop_Sheet(0, 0, 400, 300, 0, 0, "Stahlgüte", 4, 1);
  int index = 0;
  const int list = Add_Stringlist_to_PS(10, 10, 0, 100, 20, 5, 5, &index);
  const int codes[] = {5, 6, 7, 6};
  // Key 6 stands at positions 1 and 3, and the later one wins.
  EXPECT_EQ(Fill_Stahlguete_List(list, codes, 4, 6), 3) << "the last position of the key";
  // An absent key answers 0, the same as a key at position 0.
  EXPECT_EQ(Fill_Stahlguete_List(list, codes, 4, 99), 0);
  EXPECT_EQ(Fill_Stahlguete_List(list, nullptr, 4, 5), 0);
  // The two calls with codes appended four names each, even with the key absent, and the null call
  // none, so this entry is the ninth.
  EXPECT_EQ(Fill_Stringlist_of_PS(list, 0, "x"), 9) << "four names each time";
  EXPECT_EQ(Get_Stahlguete_Code_At(2, codes, 4), 7);
  EXPECT_EQ(Get_Stahlguete_Code_At(-1, codes, 4), 5);
  EXPECT_EQ(Get_Stahlguete_Code_At(4, codes, 4), 5);
  Exit_Prop_Sheets();
}

}  // namespace
