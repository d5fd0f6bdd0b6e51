/*
 * Runs the material check, the grade lookups and maps, and the plate checks against fixed numbers.
 * Most cases build a cleared record that carries little more than a grade list and an index, run
 * Check_Stahlparameter for one thickness and read back what it wrote into that record. Two things
 * live outside the record and outlast a case: the log of shown message boxes, which is compared by
 * its growth, and the national parameters, which are changed in place and have to be put back.
 */
#include "steel/stmaterial.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadec3.h"
#include "platform/vukmsg.h"
#include "tarvextr/profiles/stguete.h"

namespace stmaterial_test {

Stahlparameter Grade(int kind, int index) {
  Stahlparameter m;
  Clear_Stahlparameter(&m);
  m.kind = kind, m.index = index;
  return m;
}

// The library's Eurocode list (EN 10025-2/-3/-4/-6 values of fy, fu).
TEST(Stahlparameter, ListGradesByThickness) {
  // 40.0005 mm still takes the column up to 40 mm, 41 mm the next one. Index 22 at 50 mm ends with
  // both strengths 0, and the check returns 0 even then.
  struct Case {
    const char* name;
    int index;
    double t, fy, fu;
  } cases[] = {
      {"S355 at 40", 2, 40, 355, 490},        {"S355 just above 40", 2, 40.0005, 355, 490},
      {"S355 at 41", 2, 41, 335, 470},        {"S275 MH/MLH at 50", 22, 50, 0, 0},
      {"S460 N/NL at 100", 7, 100, 430, 540}, {"S235 at 10", 0, 10, 235, 360},
  };
  for (const Case& c : cases) {
    Stahlparameter m = Grade(0, c.index);
    EXPECT_EQ(Check_Stahlparameter(&m, c.t, nullptr, 0, ""), 0) << c.name;
    EXPECT_EQ(m.fy, c.fy) << c.name;
    EXPECT_EQ(m.fu, c.fu) << c.name;
    EXPECT_EQ(m.index2, c.index) << c.name;
    EXPECT_EQ(m.E, 210000) << c.name;
    // G = E/(2·(1 + 0.3)), about 80769 N/mm²; the quotient is not a whole number, hence the
    // tolerance.
    EXPECT_NEAR(m.G, 210000 / 2.6, 1e-6) << c.name;
  }
  Stahlparameter m = Grade(0, 2);
  Check_Stahlparameter(&m, 41, nullptr, 0, "");
  EXPECT_EQ(m.fy_80, 335);
  EXPECT_EQ(m.fy_over80, 335);
  // Above 80 mm with boxes: a hint, no error.
  const size_t boxes = Shown_Message_Boxes().size();
  m = Grade(0, 7);
  EXPECT_EQ(Check_Stahlparameter(&m, 100, nullptr, 1, "P: "), 0);
  // Earlier checks may have left boxes in the log, so only the growth counts; the ASSERT keeps
  // back() from reading an empty log.
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0],
            "P: Stahldicke t = 100.0 mm > 80 mm: Materialparameter überprüfen (ggf. vorgeben)");
}

TEST(Stahlparameter, NationalWeldFactors) {
  EC3_Params* nad = Get_NAD_EC3();
  ASSERT_NE(nad, nullptr);
  // The variant is written through a shared pointer, so it must be restored for later tests. The
  // loop uses EXPECT only, which does not leave the function before that.
  const int saved = nad->variant;
  struct Case {
    int flag, index;
    double beta_w;
  } cases[] = {{1, 7, 0.85}, {1, 6, 0.88}, {1, 2, 0.9}, {0, 7, 1.0}, {0, 6, 1.0}};
  for (const Case& c : cases) {
    nad->variant = c.flag;
    Stahlparameter m = Grade(0, c.index);
    Check_Stahlparameter(&m, 10, nullptr, 0, "");
    EXPECT_EQ(m.beta_w, c.beta_w) << c.flag << " " << c.index;
  }
  nad->variant = saved;
}

TEST(Stahlparameter, GradeTablesAndAluminium) {
  Stahlparameter m = Grade(1, 3);  // S450 is taken as S355
  Check_Stahlparameter(&m, 10, nullptr, 0, "");
  EXPECT_EQ(m.index, 2);
  EXPECT_EQ(m.fy, Get_Stahlguete_Fy(7, 10));
  EXPECT_EQ(m.fu, Get_Stahlguete_Record(7)->fu);
  EXPECT_EQ(m.alpha_T, 0.000012);
  m = Grade(2, 0);
  Check_Stahlparameter(&m, 10, nullptr, 0, "");
  EXPECT_EQ(m.E, 70000);
  EXPECT_EQ(m.alpha_T, 18.0);
  EXPECT_EQ(m.beta_w, 0.0);
}

TEST(Stahlparameter, EnteredValues) {
  Stahlparameter m = Grade(0, 0);
  m.user = 1, m.E = 210000;
  // fu lies 0.0005 below fy, which is accepted and lifted to fy; 290 against 300 further down is
  // an error.
  m.fy_40 = 300, m.fu_40 = 299.9995;
  EXPECT_EQ(Check_Stahlparameter(&m, 10, nullptr, 0, ""), 0);
  EXPECT_EQ(m.fu, 300);
  m.fu_40 = 290;
  EXPECT_EQ(Check_Stahlparameter(&m, 10, nullptr, 0, ""), 1);
  m = Grade(2, 0);
  m.user = 1, m.E = 70000, m.fy_40 = 200, m.fu_40 = 199.5;
  EXPECT_EQ(Check_Stahlparameter(&m, 10, nullptr, 0, ""), 0);
  EXPECT_EQ(m.fu, 200);
  m.fu_40 = 150;
  EXPECT_EQ(Check_Stahlparameter(&m, 10, nullptr, 0, ""), 1);
  m = Grade(0, 0);
  m.user = 1, m.fy_40 = 235, m.fu_40 = 360, m.E = 0.5;
  EXPECT_EQ(Check_Stahlparameter(&m, 10, nullptr, 0, ""), 1);
}

TEST(Stahlparameter, ListNamesAndMaps) {
  EXPECT_EQ(std::string(Get_EC_Stahlguete_Name(14)), "S460 Q/QL/QL1");
  EXPECT_EQ(std::string(Get_EC_Stahlguete_Name(26)), "");
  EXPECT_EQ(Get_EC_Stahlguete_Fy(30, 7, 10), 7);
  for (int index = 0; index < 12; ++index) EXPECT_EQ(Map_Stahlguete_Code_EC(Map_EC_Stahlguete_Code(index)), index);
  EXPECT_EQ(Map_EC_Stahlguete_Code(19), 7);   // S355 NH/NLH by family
  EXPECT_EQ(Map_EC_Stahlguete_Code(26), -1);  // stainless
  EXPECT_EQ(Is_EC_S460(3), 1);
  EXPECT_EQ(Is_EC_Wetterfest(13), 1);
  EXPECT_EQ(std::string(Get_DIN_Stahlguete_Name(3)), "---");
  EXPECT_NEAR(Calc_Schubfestigkeit(235, 1.0), 135.677, 1e-3);
}

TEST(Blech, ThicknessAndChecks) {
  Blech p;
  Init_Blech(&p);
  p.t = 80.05;
  EXPECT_EQ(Check_Blech_Dicke(&p, "", 0), 0);
  EXPECT_EQ(p.t, 80);
  p.t = 85;
  EXPECT_EQ(Check_Blech_Dicke(&p, "", 0), 1);
  EXPECT_EQ(p.material.user, 1);
  // Starts afresh because the 85 mm check has set material.user to 1.
  Init_Blech(&p);
  Init_Stahlparameter(&p.material);
  p.t = 10, p.b = 0.5, p.l = 100;
  // 0x70 is 0x40 + 0x20 + 0x10 and so includes the width, where 0.5 mm fails; 0x50 leaves the
  // width out and passes.
  EXPECT_EQ(Check_Blech(&p, nullptr, 0, 0x70, ""), 1);
  EXPECT_EQ(Check_Blech(&p, nullptr, 0, 0x50, ""), 0);
}

}  // namespace stmaterial_test
