#include "tarvextr/section/xsolmek_bereich.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tarvextr/testing/solmek_fixtures.h"
#include "tarvextr/section/xsolmek_huelle.h"

namespace xsolmek_bereich_test {

using namespace solmek_testing;
constexpr double kPi = std::numbers::pi;

// R with the predefined "B25" and "BSt 500 S" (εcu −3.5, εc2 −2, εsu 5).
Querschnitt* Section_B25() {
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* b = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("B25"));
  Spannungsdehnungslinie* s = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("BSt 500 S"));
  Add_Spannungsdehnungslinie(q, b);
  Add_Spannungsdehnungslinie(q, s);
  Add_Rechteck_R(q, b);
  Add_Stab(q, s, 0.0, 0.05, 0.001);
  Add_Stab(q, s, 0.0, 0.45, 0.001);
  return q;
}

TEST(SolmekHuelle, RectangleWithBars) {
  // Seen along z (angle π/2): corners and bars bound −3.5 from below, the
  // pivot at 3/7 of the depth bounds −2; the bars bound +5 from above.
  Querschnitt* q = Section_B25();
  Set_Querschnitt_Bezugssystem(q, 0, 0, kPi / 2, 0);
  Update_Querschnitt(q, nullptr);
  ASSERT_EQ(Convex_Hull(q), 1);
  const Huellen_Cache* h = q->huelle;
  ASSERT_EQ(h->n_druck, 3);
  EXPECT_NEAR(h->druck[1].x, 0.5 * 3.0 / 7.0, 1e-12);
  EXPECT_EQ(h->druck[1].grenze, -2.0);
  EXPECT_EQ(h->druck[0].grenze, -3.5);
  ASSERT_EQ(h->n_zug, 2);
  EXPECT_EQ(h->zug[0].grenze, 5.0);
  EXPECT_TRUE(q->flags & kQsHuelle);

  struct Case {
    double d, f, e;
  } cases[] = {
      {0, -2.0, 0.0},            // flat at εc2
      {-3, -2.0, 0.0},           // below 0 as 0
      {16, -3.5, 8.5 / 0.45},    // −3.5 at the top, 5 at the lower bar
      {33, 5.0, 0.0},            // flat at εsu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const Huellen_Anfrage a{0.0, c.d};
    Dehnungsebene p{};
    ASSERT_EQ(Get_Huellen_Tangente(q, &a, &p), 1);
    EXPECT_NEAR(p.eps, c.f, 1e-9);
    EXPECT_NEAR(p.kappa, c.e, 1e-9);
  }
  // Rebuilding at the same angle keeps the block.
  const Huellen_Cache* before = q->huelle;
  Convex_Hull(q);
  EXPECT_EQ(q->huelle, before);
  Delete_Querschnitt(q);
}

// The area group's edges in one go give the same points as the construction
// inserting each edge's two nodes: the four corners once, each with its node.
TEST(SolmekHuelle, AreaGroupInOneGo) {
  Querschnitt* q = Section_B25();
  Update_Querschnitt(q, nullptr);
  ASSERT_EQ(Convex_Hull(q), 1);
  Huellen_Cache* h = q->huelle;
  const Querschnittsgruppe* flaeche = nullptr;
  for (int i = 0; i < Count_Querschnittsgruppen(q) && !flaeche; ++i) {
    const Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (g->art == kFlaechengruppe) flaeche = g;
  }
  ASSERT_NE(flaeche, nullptr);
  auto arbeit = [&] {
    Huellen_Arbeit w{};
    w.gruppe = flaeche, w.seiten = 1, w.s_c = -3.5, w.s_t = 3.4028234663852886e38;
    w.x_min = 3.4028234663852886e38, w.x_max = -3.4028234663852886e38;
    h->n_druck = h->n_zug = 0;
    return w;
  };
  Huellen_Arbeit w = arbeit();
  ASSERT_EQ(Add_Gruppe_to_Huelle(h, &w), 1);
  ASSERT_EQ(h->n_druck, 4);
  EXPECT_EQ(h->n_zug, 0);
  std::vector<Huellen_Punkt> einzeln(h->druck, h->druck + 4);
  Huellen_Arbeit v = arbeit();
  for (int m = 0; m < PtrArr_Count(flaeche->elemente); ++m) {
    auto* e = static_cast<const Querschnittskante*>(flaeche->elemente->items[m]);
    ASSERT_EQ(Add_Knoten_to_Huelle(h, &v, e->anf), 1);
    ASSERT_EQ(Add_Knoten_to_Huelle(h, &v, e->end), 1);
  }
  ASSERT_EQ(h->n_druck, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(einzeln[i].knoten, nullptr);
    EXPECT_EQ(einzeln[i].knoten, h->druck[i].knoten) << i;
    EXPECT_EQ(einzeln[i].x, h->druck[i].x) << i;
    EXPECT_EQ(einzeln[i].grenze, -3.5) << i;
  }
  EXPECT_EQ(w.x_min, v.x_min);
  EXPECT_EQ(w.x_max, v.x_max);
  // Only an area group's edges are taken.
  Huellen_Arbeit p = arbeit();
  p.gruppe = nullptr;
  EXPECT_EQ(Add_Gruppe_to_Huelle(h, &p), 0);
  Delete_Querschnitt(q);
}

TEST(SolmekHuelle, AgreesWithTheDomainTable) {
  // The hull method and the strain table give the same ultimate planes where
  // both are defined by the same fibres (p 0, 16, 33).
  Querschnitt* q = Section_B25();
  for (double p : {0.0, 16.0, 33.0}) {
    SCOPED_TRACE(p);
    const Grenzdehnungsebene g{kPi / 2, p};
    Schnittgroessen a{}, b{};
    Set_Querschnitt_Huellenverfahren(q, 0);
    Calc_Grenzdehnungsebene_Schnittgroessen(q, &g, 1.0, &a);
    Set_Querschnitt_Huellenverfahren(q, 1);
    Calc_Grenzdehnungsebene_Schnittgroessen(q, &g, 1.0, &b);
    EXPECT_NEAR(a.N, b.N, 1e-6);
    EXPECT_NEAR(a.My, b.My, 1e-6);
  }
  EXPECT_EQ(q->bezug.alpha, 0.0);
  Delete_Querschnitt(q);
}

TEST(SolmekHuelle, DegenerateSections) {
  // Concrete only: no tension chain; planes beyond 16 find no vertex (f = 0)
  // and the diagonal takes the flat start slope, so planes up to 16 stay flat.
  Querschnitt* q = Make_Section_R(false);
  Set_Querschnitt_Huellenverfahren(q, 1);
  Update_Querschnitt(q, nullptr);
  ASSERT_EQ(Convex_Hull(q), 1);
  EXPECT_EQ(q->huelle->n_zug, 0);
  EXPECT_EQ(q->huelle->s_diag, 0.0);
  Dehnungsebene p{};
  const Huellen_Anfrage mitte{0.0, 8.0}, oben{0.0, 20.0};
  Get_Huellen_Tangente(q, &mitte, &p);
  EXPECT_EQ(p.eps, -2.0);
  EXPECT_EQ(p.kappa, 0.0);
  Get_Huellen_Tangente(q, &oben, &p);
  EXPECT_EQ(p.eps, 0.0);
  Delete_Querschnitt(q);

  // Circles only: no points at all.
  q = Make_Pile_Section();
  Delete_Querschnittsgruppe(Remove_Querschnittsgruppe(q, 1));  // the caller owns it
  Update_Querschnitt(q, nullptr);
  ASSERT_EQ(Convex_Hull(q), 1);
  EXPECT_EQ(q->huelle->n_druck, 0);
  EXPECT_EQ(q->huelle->n_zug, 0);
  Delete_Querschnitt(q);
}

TEST(SolmekHuelle, PreStrainBeyondTheTensileBound) {
  // A concrete pre-strain of −10 ‰ moves its bounds above the steel's +5:
  // the construction says so on the console and goes on.
  Querschnitt* q = Section_B25();
  q->flags |= kQsOptVordehnung;
  double w[10];
  Copy_Gruppe_Linienwerte(w, Get_Querschnittsgruppe(q, 0));
  w[kEpsV] = -10.0;
  Set_Spannungsdehnungslinie_Werte(q, Get_Spannungsdehnungslinie(q, 0), w);
  Update_Querschnitt(q, nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Convex_Hull(q), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Convex_Hull: Druck > Zug !!!\n"), std::string::npos);
  Delete_Querschnitt(q);
}

TEST(SolmekPunkte, NeutralAxisAndExtent) {
  struct Case {
    const char* name;
    Dehnungsebene p;
    double winkel, y, z;
  } cases[] = {
      {"zero line at y = 0.5", {0, -1, 2, 0}, kPi / 2, 0.5, 0.0},
      {"steep negative angle", {-2, 0, 1, 0}, -2 + 5 * kPi / 2, 0.0, 0.0},
      {"no curvature", {0, 5, 0, 0}, kPi / 2, 1e10, 0.0},
      {"no strain at all", {kPi / 2, 0, 0, 0}, kPi, 0.0, 1e10},
  };
  Querschnitt* q = New_Querschnitt(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nulllinie n{};
    ASSERT_EQ(Calc_Nulllinie(q, &c.p, &n), 1);
    EXPECT_NEAR(n.winkel, c.winkel, 1e-12);
    EXPECT_NEAR(n.y, c.y, 1e-6);
    EXPECT_NEAR(n.z, c.z, 1e-6);
  }
  Querschnitt_Ausdehnung a{9, 9, 9, 9};
  Get_Querschnitt_Ausdehnung(q, &a, 0);
  EXPECT_EQ(a.y_min, 9.0);  // no nodes: unchanged
  Add_Querschnittsknoten(q, New_Querschnittsknoten(1, 0.3, -0.2));
  Get_Querschnitt_Ausdehnung(q, &a, 0);
  EXPECT_EQ(a.y_min, a.y_max);
  EXPECT_EQ(a.z_min, -0.2);
  Delete_Querschnitt(q);
  double s = 1;
  EXPECT_EQ(Calc_Linie_Spannung(Find_Spannungsdehnungslinie("C30/37"), 0.5, &s), 1);
  EXPECT_EQ(s, 0.0);
}

TEST(SolmekPunkte, ReferenceSystemTransformsAreConsistent) {
  // Resultants of a section in a moved and turned reference system equal the
  // transformed resultants of the base system for the transformed plane.
  Querschnitt* q = Make_Section_R();
  const Dehnungsebene p{0.7, -1.0, 4.0, 0.0};
  Schnittgroessen base{};
  Calc_Querschnitt_Schnittgroessen(q, &p, 1.0, &base);
  const Bezugssystem s{0.05, 0.2, 0.4};
  Dehnungsebene ps{};
  Transform_Dehnungsebene_Polar_Record(&p, &s, &ps, 0);
  Set_Querschnitt_Bezugssystem_Record(q, &s, 0);
  Schnittgroessen moved{};
  Calc_Querschnitt_Schnittgroessen(q, &ps, 1.0, &moved);
  Schnittgroessen expect{};
  Transform_Schnittgroessen_Record(&base, &s, &expect, 0);
  EXPECT_NEAR(moved.N, expect.N, 1e-6);
  EXPECT_NEAR(moved.My, expect.My, 1e-6);
  EXPECT_NEAR(moved.Mz, expect.Mz, 1e-6);
  Schnittgroessen back{};
  Untransform_Schnittgroessen_Record(&expect, &s, &back, 0);
  EXPECT_NEAR(back.My, base.My, 1e-9);
  EXPECT_NEAR(back.Mz, base.Mz, 1e-9);
  Delete_Querschnitt(q);
}

TEST(SolmekPunkte, InvertedSystemUndoesTheTransform) {
  // Into the inverted system is out of the system, for the three-value and
  // the record forms; a plane moved into a system and then into its inverse
  // is the plane again. The origin-only system inverts its angle alone.
  struct Case {
    const char* name;
    Bezugssystem s;
  } cases[] = {
      {"moved and turned", {0.05, -0.2, 0.4}},
      {"turned about the origin", {0.0, 0.0, -1.1}},
      {"moved only", {0.3, 0.1, 0.0}},
  };
  const Schnittgroessen in{-120.0, 35.0, -8.0, 2.5};
  const Dehnungsebene p{0.7, -1.0, 4.0, 0.3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bezugssystem& s = c.s;
    Schnittgroessen out{}, inv{}, inv_werte{};
    ASSERT_EQ(Untransform_Schnittgroessen_Record(&in, &s, &out, 0), 1);
    ASSERT_EQ(Transform_Schnittgroessen_Record(&in, &s, &inv, 1), 1);
    ASSERT_EQ(Transform_Schnittgroessen(&in, s.y0, s.z0, s.alpha, &inv_werte, 1), 1);
    for (const Schnittgroessen& r : {inv, inv_werte}) {
      EXPECT_NEAR(r.N, out.N, 1e-12);
      EXPECT_NEAR(r.My, out.My, 1e-12);
      EXPECT_NEAR(r.Mz, out.Mz, 1e-12);
      EXPECT_EQ(r.T, in.T);
    }
    // And back: out of the inverted system is into the system.
    Schnittgroessen zurueck{};
    Untransform_Schnittgroessen(&out, s.y0, s.z0, s.alpha, &zurueck, 1);
    EXPECT_NEAR(zurueck.My, in.My, 1e-12);
    EXPECT_NEAR(zurueck.Mz, in.Mz, 1e-12);
    // In place, as the records may be the same.
    Dehnungsebene e = p;
    ASSERT_EQ(Transform_Dehnungsebene_Polar_Record(&e, &s, &e, 0), 1);
    ASSERT_EQ(Transform_Dehnungsebene_Polar(&e, s.y0, s.z0, s.alpha, &e, 1), 1);
    EXPECT_NEAR(e.theta, p.theta, 1e-12);
    EXPECT_NEAR(e.eps, p.eps, 1e-12);
    EXPECT_EQ(e.kappa, p.kappa);
    EXPECT_EQ(e.psi, p.psi);
  }
  Schnittgroessen r{};
  EXPECT_EQ(Transform_Schnittgroessen_Record(nullptr, &cases[0].s, &r, 0), 0);
  EXPECT_EQ(Untransform_Schnittgroessen(&in, 0, 0, 0, nullptr, 1), 0);
}

TEST(SolmekPunkte, ConcreteOnlyRanges) {
  // Without steel the steel entries copy the concrete ones and p > 6 uses the
  // highest concrete fibre: p 16 is −3.5 at the top and 0 … εsu = −2 (the
  // concrete pair) at the bottom.
  Querschnitt* q = Make_Section_R(false);
  Dehnungsbereich b{};
  const Dehnungsebene p{kPi / 2, 0, 1, 0};
  Calc_Querschnitt_Dehnungsbereich(q, &p, &b);
  EXPECT_EQ(b.stahl_min, b.beton_min);
  EXPECT_EQ(b.stahl_max, b.beton_max);
  EXPECT_NEAR(b.beton_max, 0.5, 1e-12);
  Delete_Querschnitt(q);
}

TEST(SolmekGrenzebene, DomainTableOfR) {
  // R seen along z (θ = π/2): concrete 0 … 0.5, bars at 0.05 and 0.45;
  // εcu −3.5, εc2 −2, εsu 25. ε is the strain s_a at the top (y_a = 0) and
  // κ = (s_b − s_a)/y_b. Concrete only: the top of the steel is the bottom
  // of the concrete and εsu is the concrete's −2.
  struct Case {
    bool bars;
    double p, eps, kappa;
  } cases[] = {
      {true, -1, -2.0, 0.0},                       // as p = 0
      {true, 0, -2.0, 0.0},                        // uniform εc2
      {true, 3, -2.9, (-0.8 + 2.9) / 0.5},         // −2 − 0.6·1.5 … 0.4·−2
      {true, 5, -3.5, 3.5 / 0.5},                  // 0 at the bottom
      {true, 5.5, -3.5, 3.5 / 0.475},              // 0 half way to the bar
      {true, 10, -3.5, (10 + 3.5) / 0.45},         // 0.4·εsu at the bar
      {true, 16, -3.5, (25 + 3.5) / 0.45},         // εcu and εsu
      {true, 20, -3.5 + 4 * 28.5 / 17, (25 + 3.5 - 4 * 28.5 / 17) / 0.45},
      {true, 33, 25.0, 0.0},                       // uniform εsu
      {true, 40, 25.0, 0.0},                       // as p = 33
      {false, 16, -3.5, (-2 + 3.5) / 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << (c.bars ? " with bars" : " concrete only"));
    Querschnitt* q = Make_Section_R(c.bars);
    Set_Querschnitt_Huellenverfahren(q, 0);
    const Grenzdehnungsebene g{kPi / 2, c.p};
    Dehnungsebene e{};
    ASSERT_EQ(Calc_Grenzdehnungsebene(q, &g, &e), 1);
    EXPECT_EQ(e.theta, kPi / 2);
    EXPECT_NEAR(e.eps, c.eps, 1e-9);
    EXPECT_NEAR(e.kappa, c.kappa, 1e-9);
    EXPECT_EQ(e.psi, 0.0);
    Delete_Querschnitt(q);
  }
}

TEST(SolmekGrenzebene, UtilisationRules) {
  // Along z over R's depth 0.5 (e_lo at the top): concrete εcu −3.5, εc2 −2.
  // Wholly compressed with c = m·(εcu − εc2)/εc2 = 0.75·m:
  //   −2.5 … −1: c = −0.75, D = 12.25 − 7.5, η = (√4.75 − 3.5)/(−1.5);
  //   −3 … −1.6: D = 12.25 − 14.4 < 0, η = −3/−2;
  //   −1.75 … 0: m = 0, η = −1.75/−3.5.
  // Partly in tension: ratios e/εcu, +0.5 and −0.5. With the bars (εsu 25)
  // uniform +10: steel 10/25, concrete 10/−3.5 as the most negative ratio.
  struct Case {
    const char* name;
    bool bars;
    double top, bottom, min, max;
  } cases[] = {
      {"quadratic rule", false, -2.5, -1.0, 0.0, (std::sqrt(4.75) - 3.5) / -1.5},
      {"no real root", false, -3.0, -1.6, 0.0, 1.5},
      {"zero at the bottom", false, -1.75, 0.0, 0.0, 0.5},
      {"partly in tension", false, -1.75, 1.75, -0.5, 0.5},
      {"uniform tension", true, 10.0, 10.0, 10.0 / -3.5, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = Make_Section_R(c.bars);
    const Dehnungsebene p{kPi / 2, c.top, (c.bottom - c.top) / 0.5, 0};
    Ausnutzung a{};
    ASSERT_EQ(Calc_Querschnitt_Ausnutzung(q, &p, &a), 1);
    EXPECT_NEAR(a.min, c.min, 1e-12);
    EXPECT_NEAR(a.max, c.max, 1e-12);
    EXPECT_EQ(a.wert, a.max);
    EXPECT_EQ(q->bezug.alpha, 0.0);
    Delete_Querschnitt(q);
  }
  EXPECT_EQ(Calc_Querschnitt_Ausnutzung(nullptr, nullptr, nullptr), 0);
}

TEST(SolmekGrenzebene, FibresAndPartialResultants) {
  // Low fibre the upper bar (0.05), high fibre the bottom of the concrete
  // (0.5): −1 and +2 there give κ = 3/0.45, ε = −1 − 0.05·κ.
  Querschnitt* q = Make_Section_R();
  const double in[3] = {kPi / 2, -1.0, 2.0};
  Dehnungsebene e{};
  ASSERT_EQ(Calc_Dehnungsebene_Randdehnungen(q, in, kRandStahlUnten | kRandBetonOben, &e), 1);
  EXPECT_NEAR(e.kappa, 3.0 / 0.45, 1e-12);
  EXPECT_NEAR(e.eps, -1.0 - 0.05 * 3.0 / 0.45, 1e-12);

  // −3.5 at the top, fyd/E at the lower bar: the tension part is that bar at
  // fyd, acting at (0, 0.45); the compression part the concrete block
  // 17/21·b·x·fcd at 99/238·x and the upper bar at −fyd (−2.87 ‰).
  const double bis_fliessen[3] = {kPi / 2, -3.5, 2.173913};
  ASSERT_EQ(Calc_Dehnungsebene_Randdehnungen(q, bis_fliessen, 0, &e), 1);
  Teilresultierende t{};
  ASSERT_EQ(Calc_Querschnitt_Teilresultierende(q, &e, 1.0, &t), 1);
  const double fyd = 434.7826 * 0.001 * 1000;
  EXPECT_NEAR(t.Nz, fyd, 1e-3);
  EXPECT_NEAR(t.yz, 0.0, 1e-12);
  EXPECT_NEAR(t.zz, 0.45, 1e-9);
  const double x = 3.5 / e.kappa, C = 17.0 / 21 * 0.3 * x * 17000;
  EXPECT_NEAR(t.Nd, -C - fyd, 1e-3);
  EXPECT_NEAR(t.zd, (C * 99.0 / 238 * x + fyd * 0.05) / (C + fyd), 1e-6);
  EXPECT_EQ(Calc_Querschnitt_Teilresultierende(q, nullptr, 1.0, &t), 0);
  Delete_Querschnitt(q);
}

}  // namespace
