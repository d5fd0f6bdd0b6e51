#include "geotech/erddruck_figuren.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vukstate.h"

namespace erddruck_figuren_test {

// One layer 0–4 m, φ 30°, γ 19, γ' 10, water at 2 m: active K_agh 0.27938
// (e_h 0, 10.616, 16.204), at rest K_0 0.5 (e_h 0, 19, 29).
struct Beispiel {
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  explicit Beispiel(double lambda) {
    Reset_All_State();
    Init_Erddruck_Problem(&problem, 0, 0, 1, nullptr);
    problem.Schichten[0].Dicke = 4.0;
    problem.Schichten[0].Wichte = 19.0;
    problem.Grundwasser = 2.0;
    problem.Anteil_Erddruck = lambda;
    Init_Erddruck_Wand(&range, nullptr);
    range.Unterkante = 4.0;
  }
  ~Beispiel() {
    Free_Erddruck_Problem(&problem);
    Reset_All_State();
  }
};

TEST(ErddruckFiguren, ActiveSharesOfActiveAndAtRest) {
  Beispiel b(0.6);
  Erddruck_Ordinate* result = nullptr;
  const int n = Calc_Erddruck_Figuren(1, 0, &b.problem, &b.range, nullptr, nullptr, &result);
  ASSERT_EQ(n, 2);
  // 0.6 · 16.204 + 0.4 · 29 = 21.32; K_cal = 0.4 · 0.5 + 0.6 · 0.27938.
  EXPECT_NEAR(result[1].eh_unten, 21.32, 0.005);
  EXPECT_NEAR(result[1].K_cal, 0.3676, 5e-5);
  Erddruck_Ordinate* l = nullptr;
  ASSERT_EQ(Get_Erddruck_Figur_Verlauf(1, 4, &l), 2);
  EXPECT_NEAR(l[1].eh_unten, 0.6 * 16.204, 0.005);
  ASSERT_EQ(Get_Erddruck_Figur_Verlauf(1, 5, &l), 2);
  EXPECT_NEAR(l[1].eh_unten, 0.4 * 29.0, 1e-9);
  EXPECT_STREQ(Get_Erddruck_Figur(4)->Index_2, "agh,60%%");
  EXPECT_STREQ(Get_Erddruck_Figur(5)->Index_2, "0gh,40%%");
  EXPECT_STREQ(Get_Erddruck_Figur(9)->Text_2, "resultierender horiz. Erddruck");
  EXPECT_EQ(Get_Erddruck_Figur(7), nullptr) << "no redistribution without options";
  EXPECT_EQ(Get_Erddruck_Figur_Verlauf(1, 10, &l), 0);
  EXPECT_EQ(Get_Erddruck_Figur_Verlauf(1, -1, &l), 0);
}

TEST(ErddruckFiguren, FullActiveAndAtRestOnly) {
  {
    Beispiel b(1.0);
    Erddruck_Ordinate* result = nullptr;
    ASSERT_EQ(Calc_Erddruck_Figuren(1, 0, &b.problem, &b.range, nullptr, nullptr, &result), 2);
    EXPECT_EQ(Get_Erddruck_Figur(3), nullptr);
    EXPECT_EQ(Get_Erddruck_Figur(5), nullptr);
    EXPECT_STREQ(Get_Erddruck_Figur(4)->Index_2, "agh,100%%");
    EXPECT_NEAR(result[1].eh_unten, 16.204, 0.005);
  }
  {
    // At rest only: no active figure, no redistribution even with options.
    Beispiel b(0.0);
    Umlagerung_Optionen u;
    Init_Umlagerung_Optionen(&u);
    Erddruck_Ordinate* result = nullptr;
    ASSERT_EQ(Calc_Erddruck_Figuren(1, 0, &b.problem, &b.range, nullptr, &u, &result), 2);
    EXPECT_EQ(Get_Erddruck_Figur(0), nullptr);
    EXPECT_EQ(Get_Erddruck_Figur(4), nullptr);
    EXPECT_EQ(Get_Erddruck_Figur(7), nullptr);
    EXPECT_NEAR(result[1].eh_unten, 29.0, 1e-9);
  }
}

TEST(ErddruckFiguren, PassiveRedistribution) {
  Beispiel b(1.0);
  Umlagerung_Optionen u;
  Init_Umlagerung_Optionen(&u);
  u.Art = 3;
  Erddruck_Ordinate* result = nullptr;
  EXPECT_EQ(Calc_Erddruck_Figuren(0, 0, &b.problem, &b.range, nullptr, &u, &result), 0);
  EXPECT_EQ(result, nullptr) << "address unwritten";
  EXPECT_EQ(Get_Erddruck_Figur(7), nullptr);
  // Art 1: the resultant of the resistance as a triangle.
  u.Art = 1;
  const int n = Calc_Erddruck_Figuren(0, 0, &b.problem, &b.range, nullptr, &u, &result);
  ASSERT_GT(n, 0);
  Erddruck_Ordinate* r0 = nullptr;
  const int n0 = Get_Erddruck_Figur_Verlauf(0, 0, &r0);
  EXPECT_NEAR(Calc_Erddruck_Eh(n, result), Calc_Erddruck_Eh(n0, r0), 1e-9);
  EXPECT_STREQ(Get_Erddruck_Figur(9)->Text_1, "resultierender horiz. Erdwiderstand");
}

TEST(ErddruckUmlagerung, FiguresOfTheSameResultant) {
  // A triangle 0..30 over 3 m: E_h 45.
  Erddruck_Ordinate t[1];
  Init_Erddruck_Ordinaten(1, t);
  t[0].z_unten = 3.0;
  t[0].eh_unten = 30.0;
  Erddruck_Ordinate* r = nullptr;
  ASSERT_EQ(Calc_Umlagerung(1, 2, 1, t, &r), 1);
  EXPECT_DOUBLE_EQ(r[0].eh_oben, 15.0);
  EXPECT_DOUBLE_EQ(r[0].eh_unten, 15.0);
  Free_Erddruck_Ordinaten(1, &r);
  // Active Art 1: a triangle over the upper half, a rectangle below; the
  // area 0.75 H carries 45: ordinate 45 / 2.25 = 20.
  ASSERT_EQ(Calc_Umlagerung(1, 1, 1, t, &r), 2);
  EXPECT_DOUBLE_EQ(r[0].z_unten, 1.5);
  EXPECT_DOUBLE_EQ(r[1].eh_oben, 20.0);
  EXPECT_DOUBLE_EQ(r[1].eh_unten, 20.0);
  EXPECT_NEAR(Calc_Erddruck_Eh(2, r), 45.0, 1e-9);
  Free_Erddruck_Ordinaten(2, &r);
  // Passive Art 2: the curve 0 : 1 : 2.55 : 4.9525 at eleven depths, share 0.
  ASSERT_EQ(Calc_Umlagerung_Figur(0, 2, 1, t, 1.0, &r), 10);
  EXPECT_DOUBLE_EQ(r[0].eh_oben, 0.0);
  EXPECT_NEAR(r[1].eh_oben / r[0].eh_unten, 1.0, 1e-12);
  EXPECT_NEAR(r[1].eh_unten / r[0].eh_unten, 2.55, 1e-12);
  EXPECT_NEAR(r[2].eh_unten / r[0].eh_unten, 4.9525, 1e-12);
  Free_Erddruck_Ordinaten(10, &r);
  ASSERT_EQ(Calc_Umlagerung(0, 2, 1, t, &r), 10);
  EXPECT_EQ(Calc_Erddruck_Eh(10, r), 0.0);
  Free_Erddruck_Ordinaten(10, &r);
  EXPECT_EQ(Calc_Umlagerung(0, 3, 1, t, &r), 0);
  EXPECT_EQ(r, nullptr);
}

TEST(ErddruckFiguren, MinimumAndCompaction) {
  // The minimum pressure as active pressure with φ 40 and no cohesion.
  Beispiel b(1.0);
  b.problem.Schichten[0].Kohaesion = 10.0;
  Erddruck_Ordinate* m = nullptr;
  const int n = Calc_Mindesterddruck_40(&b.problem, &b.range, &m);
  ASSERT_EQ(n, 2);
  // K_min: Coulomb at φ 40 with δ 2/3 · 40: 0.17860 (hand value of the list test).
  EXPECT_NEAR(m[1].K_min, 0.1786, 5e-5);
  EXPECT_NEAR(m[1].eh_unten, 58 * 0.1786, 0.005);
  Free_Erddruck_Ordinaten(n, &m);
  // With compaction the result holds the governing figure's segments
  // followed by the compaction increase.
  Verdichtung_Optionen v;
  Init_Verdichtung_Optionen(&v);
  Erddruck_Ordinate* result = nullptr;
  const int r = Calc_Erddruck_Figuren(1, 1, &b.problem, &b.range, &v, nullptr, &result);
  Erddruck_Ordinate* l8 = nullptr;
  const int n8 = Get_Erddruck_Figur_Verlauf(1, 8, &l8);
  Erddruck_Ordinate* l6 = nullptr;
  const int n6 = Get_Erddruck_Figur_Verlauf(1, 6, &l6);
  EXPECT_GT(n8, 0);
  EXPECT_EQ(r, n6 + n8);
  EXPECT_STREQ(Get_Erddruck_Figur(8)->Symbol_2, "úe");
}

// The mark "minimum earth pressure governs" (the report's footnote, the
// picture's "M") belongs to segments of the minimum figure only: not to the
// active pressure cut at zero below a cohesive top, nor to the increase by
// compaction. c 10 on φ 30 (δ 20): e_a = 19 z · 0.27938 − 10 · 0.92163,
// zero at z = 9.2163 / (19 · 0.27938) = 1.7362 m.
TEST(ErddruckFiguren, MinimumMarksOnlyWhereTheMinimumGoverns) {
  const auto marked = [](int index) {
    Erddruck_Ordinate* l = nullptr;
    const int n = Get_Erddruck_Figur_Verlauf(1, index, &l);
    int m = 0;
    for (int i = 0; i < n; ++i) m += l[i].Mindesterddruck != 0;
    return m;
  };
  {
    // Without the minimum pressure: cut at zero, split where it reaches 0.
    Beispiel b(1.0);
    b.problem.Schichten[0].Kohaesion = 10.0;
    Verdichtung_Optionen v;
    Init_Verdichtung_Optionen(&v);
    Erddruck_Ordinate* result = nullptr;
    Calc_Erddruck_Figuren(1, 0, &b.problem, &b.range, &v, nullptr, &result);
    Erddruck_Ordinate* l = nullptr;
    const int n = Get_Erddruck_Figur_Verlauf(1, 0, &l);
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(l[0].z_unten, 1.7362, 5e-4);
    for (int i = 0; i < n; ++i) {
      EXPECT_GE(l[i].eh_oben, -1e-9) << i;
      EXPECT_GE(l[i].eh_unten, -1e-9) << i;
    }
    EXPECT_EQ(Get_Erddruck_Figur(0)->Art, 7);
    EXPECT_EQ(marked(0), 0) << "the cut at zero is no minimum pressure";
    ASSERT_GT(Get_Erddruck_Figur_Verlauf(1, 8, &l), 0);
    EXPECT_EQ(marked(8), 0) << "the increase by compaction is no minimum pressure";
    EXPECT_EQ(marked(9), 0);
  }
  {
    // With the minimum pressure over 0–4 m the minimum figure governs the
    // layer (K_min 0.1786: 23.9 kN/m against 8.6 of the cut figure) and
    // its segments carry the mark.
    Beispiel b(1.0);
    b.problem.Schichten[0].Kohaesion = 10.0;
    Erddruck_Ordinate* result = nullptr;
    Calc_Erddruck_Figuren(1, 1, &b.problem, &b.range, nullptr, nullptr, &result);
    Erddruck_Ordinate* l = nullptr;
    const int n = Get_Erddruck_Figur_Verlauf(1, 0, &l);
    ASSERT_GT(n, 0);
    EXPECT_EQ(marked(0), n);
    EXPECT_NEAR(l[n - 1].eh_unten, 58 * 0.1786, 0.005);
  }
  {
    // Over 0–10 m without water the cut active figure governs (about 181
    // against 170 kN/m): no segment is marked, and K_min still shows the
    // minimum figure's coefficient.
    Beispiel b(1.0);
    b.problem.Schichten[0].Kohaesion = 10.0;
    b.problem.Schichten[0].Dicke = 10.0;
    b.problem.Grundwasser = 100.0;
    b.range.Unterkante = 10.0;
    Erddruck_Ordinate* result = nullptr;
    Calc_Erddruck_Figuren(1, 1, &b.problem, &b.range, nullptr, nullptr, &result);
    Erddruck_Ordinate* l = nullptr;
    const int n = Get_Erddruck_Figur_Verlauf(1, 0, &l);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(l[0].z_unten, 1.7362, 5e-4);
    EXPECT_NEAR(l[0].eh_oben, 0.0, 1e-9);
    EXPECT_NEAR(l[0].K_min, 0.1786, 5e-5);
    EXPECT_EQ(marked(0), 0);
  }
  {
    // A cohesive layer whose active cohesion factor is 0: no cohesion
    // figures, record 0 plain.
    Beispiel b(1.0);
    b.problem.Schichten[0].Kohaesion = 10.0;
    b.problem.Kohaesion_Faktor_aktiv = 0.0;
    Erddruck_Ordinate* result = nullptr;
    Calc_Erddruck_Figuren(1, 0, &b.problem, &b.range, nullptr, nullptr, &result);
    EXPECT_EQ(Get_Erddruck_Figur(1), nullptr);
    EXPECT_EQ(Get_Erddruck_Figur(2), nullptr);
    EXPECT_EQ(Get_Erddruck_Figur(0)->Art, 1);
    EXPECT_STREQ(Get_Erddruck_Figur(0)->Text_2, "horiz. aktiver Erddruck infolge Bodengewicht");
  }
}

}  // namespace erddruck_figuren_test
