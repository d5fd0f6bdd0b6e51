/*
 * Checks the grade lookup against built-in rows, codes that name nothing, and the life of user
 * rows. The first test only reads; the second stores, replaces, deletes and clears rows in the
 * store that the lookups share. It clears that store at its end, so no user row outlives it.
 */
#include "tarvextr/profiles/alguete.h"

#include <gtest/gtest.h>

namespace alguete_test {

// Code 0x1002B is 0x10000 + 43 and has to answer exactly as row 43; 97 is the first number past
// the table.
TEST(Aluguete, BuiltInRowsAndTheFallback) {
  struct Case {
    const char* name;
    int code;
    const char* grade;
    double t_min, t_max, f0, fu;
    int class_b;
  } cases[] = {
      {"row 43", 43, "6082 T6/T651 > 6", 6.001, 12.5, 255, 300, 0},
      {"upper half ignored", 0x1002B, "6082 T6/T651 > 6", 6.001, 12.5, 255, 300, 0},
      {"row 0 is class B", 0, "3004 H14", 0, 6, 180, 220, 1},
      {"row 34 is class A", 34, "5083 H14", 0, 25, 280, 340, 0},
      {"last row", 96, "6082 T6 (T)", 0, 100, 250, 290, 0},
      {"row 30 with the sign 0xF3", 30, "5083 O/H111 \xF3 50", 0, 50, 125, 275, 1},
      {"beyond the table", 97, "?????", 0, 10, 180, 220, 0},
      {"user code without users", 0x8001, "?????", 0, 10, 180, 220, 0},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Get_Aluguete_Name(c.code), c.grade) << c.name;
    EXPECT_EQ(Get_Aluguete_Tmin(c.code), c.t_min) << c.name;
    EXPECT_EQ(Get_Aluguete_Tmax(c.code), c.t_max) << c.name;
    EXPECT_EQ(Get_Aluguete_F0(c.code), c.f0) << c.name;
    EXPECT_EQ(Get_Aluguete_Fu(c.code), c.fu) << c.name;
    EXPECT_EQ(Is_Aluguete_Klasse_B(c.code), c.class_b) << c.name;
  }
  EXPECT_STREQ(Get_Aluguete_Legierung(75), "6000A");
  EXPECT_STREQ(Get_Aluguete_Zustand(92), "H112, l\x84ngs");
  EXPECT_STREQ(Get_Aluguete_Zustand(97), "?????");
  double g = 0;
  EXPECT_EQ(Get_Aluguete_E_G(97, &g), 70000.0);
  EXPECT_EQ(g, 27000.0);
  // These five rows hold 0 for all three values, so a caller has to expect 0 here as well as a
  // real factor.
  for (int code = 92; code <= 96; ++code) {
    const Aluguete* row = Get_Aluguete_Record(code);
    EXPECT_EQ(row->rho_o_haz, 0.0) << code;
    EXPECT_EQ(row->rho_u_haz, 0.0) << code;
    EXPECT_EQ(row->n_p, 0.0) << code;
  }
  EXPECT_EQ(Get_Aluguete_Record(500), Get_Fallback_Aluguete());
  EXPECT_EQ(Get_Fallback_Aluguete()->id, 97);
}

TEST(Aluguete, UserRows) {
  // A copy of a built-in row, so the user rows below keep its f0 of 255 for the later lookup by
  // 0x8004.
  Aluguete row = *Get_Aluguete_Record(43);
  struct Case {
    const char* klasse;
    int class_b;
  } cases[] = {{"b", 1}, {"B", 1}, {"A", 0}, {nullptr, 0}, {"Bx", 0}};
  int id = 1;
  for (const Case& c : cases) {
    row.id = id;
    row.klasse = c.klasse;
    row.name = "Eigen";
    const int code = Put_User_Aluguete(&row);
    ASSERT_EQ(code, id | 0x8000);
    EXPECT_EQ(Is_Aluguete_Klasse_B(code), c.class_b) << (c.klasse ? c.klasse : "null");
    ++id;
  }
  // Id 2 exists already, so the count stays at 5.
  row.id = 2, row.name = nullptr, row.alloy = nullptr, row.temper = "T9";
  EXPECT_EQ(Put_User_Aluguete(&row), 0x8002) << "replaces id 2";
  EXPECT_EQ(Count_User_Alugueten(), 5);
  EXPECT_STREQ(Get_Aluguete_Name(0x8002), "?????");
  EXPECT_STREQ(Get_Aluguete_Legierung(0x8002), "?????");
  EXPECT_STREQ(Get_Aluguete_Zustand(0x8002), "T9");
  // The argument is the stored row itself (index 2 is id 3), so its texts must be copied before
  // the old ones are released.
  EXPECT_EQ(Put_User_Aluguete(Get_User_Aluguete(2)), 0x8003) << "a stored row put again";
  EXPECT_STREQ(Get_Aluguete_Name(0x8003), "Eigen");
  EXPECT_EQ(Delete_User_Aluguete(0x8001), 1);
  // With id 1 gone the later rows move up, and index 0 is id 2.
  EXPECT_EQ(Get_User_Aluguete(0)->id, 0x8002);
  EXPECT_EQ(Get_Aluguete_F0(0x8004), 255.0);
  EXPECT_EQ(Delete_User_Aluguete(0x8001), 0);
  EXPECT_EQ(Get_User_Aluguete(9), Get_Fallback_Aluguete());
  Clear_User_Alugueten();
  EXPECT_EQ(Count_User_Alugueten(), 0);
  EXPECT_EQ(Get_Aluguete_F0(0x8004), 180.0);
  EXPECT_EQ(Put_User_Aluguete(nullptr), 0);
}

}  // namespace
