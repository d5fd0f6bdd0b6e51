#include "tarvextr/section/xsolmek_iter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "tarvextr/section/xsolmek_iter_internal.h"
#include "tarvextr/testing/solmek_fixtures.h"

namespace xsolmek_iter_test {

using namespace solmek_testing;
constexpr double kPi = std::numbers::pi;

// The rectangle 0.30 × 0.50 centred at the origin with σ = 30000·ε (E 30000
// MN/m² in kN/m² per per mille), σ linear up to ±100 ‰.
Querschnitt* Elastic_Section() {
  Querschnitt* q = New_Querschnitt(1, 0);
  const double w[10] = {3e6, 3e6, -100, 100, 100, 0, 1, 0, 0, 0};
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 2, w);
  Add_Polygon(q, l, {-0.15, 0.15, 0.15, -0.15}, {-0.25, -0.25, 0.25, 0.25});
  return q;
}

// Section R with both groups (concrete and bars) marked for design scaling.
Querschnitt* Make_Section_R_Scaled() {
  Querschnitt* q = Make_Section_R();
  for (int i = 1; i <= 2; ++i) {
    const Auswertungsart a{1, 0, 1.0};
    Set_Gruppe_Auswertungsart(nullptr, Get_Querschnittsgruppe(q, i), &a);
  }
  return q;
}

TEST(SolmekDehnungszustand, ElasticClosedForm) {
  // ε = N/EA, κy = −Mz/EIz, κz = My/EIy with EA = 4500, EIy = 93.75, EIz = 33.75.
  struct Case {
    const char* name;
    Schnittgroessen F;
    double eps, kappa, theta;
  } cases[] = {
      {"N and My", {-1000, 100, 0, 0}, -0.222222, 1.066667, kPi / 2},
      {"N, My and Mz", {-1000, 100, 50, 0}, -0.222222, 1.825531, 2.517570},
      {"pure N", {500, 0, 0, 0}, 0.111111, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = Elastic_Section();
    const Iterationsparameter par{1e-6, 100};
    Gleichgewichtsergebnis r{};
    ASSERT_EQ(Calc_Dehnungszustand_Iterativ(q, &c.F, 1.0, &par, &r, 0), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.ebene.eps, c.eps, 1e-6);
    EXPECT_NEAR(r.ebene.kappa, c.kappa, 1e-6);
    if (c.kappa > 0) {
      EXPECT_NEAR(r.ebene.theta, c.theta, 1e-6);
    }
    Delete_Querschnitt(q);
  }
}

// Section R with a strain field on its concrete that takes part (the
// section option 0x2000 and the analysis option 0x10000): four unknowns.
Querschnitt* Section_R_With_Field() {
  Querschnitt* q = Make_Section_R();
  const Auswertungsart mit_feldern{0x2000, 0, 0.0};
  Set_Querschnitt_Auswertungsart(q, &mit_feldern);
  const Gruppen_Dehnungsfeld feld{0.5, 1.0, -2.0, kDehnungsfeldAktiv, 0};
  // A field is kept only while the analysis option is on.
  const int alt = Get_Querschnitt_Rechenoptionen();
  Set_Querschnitt_Rechenoptionen(alt | kDehnungsfeldAktiv);
  Set_Gruppe_Dehnungsfeld(Get_Querschnittsgruppe(q, 0), &feld);
  Set_Querschnitt_Rechenoptionen(alt);
  return q;
}

TEST(SolmekDehnungszustand, JacobianColumnsAreTheDerivativesByTheUnknowns) {
  // The solves' unknowns x = (−ε, κ·cos θ, κ·sin θ, ψ): each column that
  // the Jacobians take from the tangent block against central differences
  // of the resultants (step 1e-6) with that unknown moved alone. The strain
  // carries −ψ·e, so the ψ column is the block's field column negated.
  Querschnitt* q = Section_R_With_Field();
  const int alt = Get_Querschnitt_Rechenoptionen();
  Set_Querschnitt_Rechenoptionen(kDehnungsfeldAktiv);
  Update_Querschnitt(q, nullptr);
  ASSERT_EQ(Check_Querschnitt_Dehnungsfelder(q), 1);
  struct Case {
    const char* name;
    double x[4];
  } cases[] = {
      {"compression with a small curvature", {1.0, 0.4, 1.5, 0.3}},
      {"tension on one side", {-0.5, -2.0, 4.0, -0.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schnittgroessen_Tangente t{};
    const Dehnungsebene p = xsolmek_iter_internal::Ebene_Aus_X(c.x, 4);
    ASSERT_EQ(Calc_Querschnitt_Tangente(q, &p, 1.0, &t), 1);
    const double h = 1e-6;
    const char* const kName[4] = {"N", "My", "Mz", "T"};
    for (int j = 0; j < 4; ++j) {
      double xa[4], xb[4];
      std::copy(c.x, c.x + 4, xa);
      std::copy(c.x, c.x + 4, xb);
      xa[j] += h;
      xb[j] -= h;
      const Dehnungsebene pa = xsolmek_iter_internal::Ebene_Aus_X(xa, 4);
      const Dehnungsebene pb = xsolmek_iter_internal::Ebene_Aus_X(xb, 4);
      Schnittgroessen sa{}, sb{};
      Calc_Querschnitt_Schnittgroessen(q, &pa, 1.0, &sa);
      Calc_Querschnitt_Schnittgroessen(q, &pb, 1.0, &sb);
      const double diff[4] = {(sa.N - sb.N) / (2 * h), (sa.My - sb.My) / (2 * h),
                              (sa.Mz - sb.Mz) / (2 * h), (sa.T - sb.T) / (2 * h)};
      double d[4];
      xsolmek_iter_internal::Ableitungen(t, j, d);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(d[i], diff[i], 1e-4 * (1 + std::fabs(diff[i])))
            << "d" << kName[i] << "/dx" << j;
      }
    }
  }
  Set_Querschnitt_Rechenoptionen(alt);
  Delete_Querschnitt(q);
}

TEST(SolmekDehnungszustand, ResultantsMatchTheForces) {
  // Metamorphic: the plane found for R under N and My gives back N and My.
  Querschnitt* q = Make_Section_R();
  const Schnittgroessen F{-800, 60, 10, 0};
  const Iterationsparameter par{1e-6, 100};
  Gleichgewichtsergebnis r{};
  ASSERT_EQ(Calc_Dehnungszustand_Iterativ(q, &F, 1.0, &par, &r, 0), 1);
  Schnittgroessen s{};
  Calc_Querschnitt_Schnittgroessen(q, &r.ebene, 1.0, &s);
  EXPECT_NEAR(s.N, F.N, 0.01);
  EXPECT_NEAR(s.My, F.My, 0.01);
  EXPECT_NEAR(s.Mz, F.Mz, 0.01);
  EXPECT_GE(r.ebene.theta, 0.0);
  EXPECT_LT(r.ebene.theta, 2 * kPi);
  // A start given in the record is used as it is (flags bit 0).
  Gleichgewichtsergebnis s2 = r;
  ASSERT_EQ(Calc_Gleichgewicht(q, &F, &par, 1.0, &s2, 1), 1);
  EXPECT_LE(s2.iterations, 2);
  // Far beyond the capacity no strain state exists.
  const Schnittgroessen zu_viel{-10000, 0, 0, 0};
  EXPECT_EQ(Calc_Dehnungszustand_Iterativ(q, &zu_viel, 1.0, &par, &r, 0), 0);
  EXPECT_NE(r.status, 0);
  Delete_Querschnitt(q);
}

// The records of the strain-state search and of the safety search on R and
// their return values, every field to the bit.
struct Suchlauf {
  int ok_dehnung = 0, ok_sicherheit = 0;
  Gleichgewichtsergebnis dehnung{};
  Grenzlastergebnis sicherheit{};
};

bool Gleich(const Suchlauf& a, const Suchlauf& b) {
  const Gleichgewichtsergebnis &d = a.dehnung, &e = b.dehnung;
  const Grenzlastergebnis &s = a.sicherheit, &t = b.sicherheit;
  auto bits = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return a.ok_dehnung == b.ok_dehnung && a.ok_sicherheit == b.ok_sicherheit && bits(d.ebene, e.ebene) &&
         bits(d.residual, e.residual) && d.iterations == e.iterations && d.status == e.status &&
         bits(s.ebene, t.ebene) && bits(s.R, t.R) && bits(s.residual, t.residual) &&
         s.iterations == t.iterations && bits(s.lambda, t.lambda) && bits(s.utilisation, t.utilisation) &&
         s.status == t.status;
}

Suchlauf Suchen(const Schnittgroessen& F, bool zaehlen, bool with_bars = true) {
  Querschnitt* q = Make_Section_R(with_bars);
  const Iterationsparameter par{1e-5, 200};
  const int alt = Set_Iterationszaehlung(zaehlen ? 1 : 0);
  Suchlauf l;
  l.ok_dehnung = Calc_Dehnungszustand_Iterativ(q, &F, 1.0, &par, &l.dehnung, 0);
  l.ok_sicherheit = Calc_Sicherheit(q, &F, 1.0, &par, &l.sicherheit, 0);
  Set_Iterationszaehlung(alt);
  Delete_Querschnitt(q);
  return l;
}

TEST(SolmekDehnungszustand, SearchesTakingSolvesAndPlanesMadeBeforeFindTheSame) {
  // Taken instead of made again: the equilibrium solve that has just failed,
  // which the safety search after it would run again at its first level
  // (scale 1, no start plane); the resultants and tangent at the start plane
  // that every level without a known point starts from. With the counters on
  // everything is made anew: both ways give the same records to the bit.
  // Tension on R is beyond the two bars' 869.57 kN, so those searches go
  // down the levels; the last rows succeed before the levels.
  struct Case {
    const char* name;
    Schnittgroessen F;
    int ok_dehnung;
  } cases[] = {
      {"tension beyond the bars", {2000, 0, 0, 0}, 0},
      {"tension and My", {500, 500, 0, 0}, 0},
      {"tension, My and Mz", {500, 100, 300, 0}, 0},
      {"tension and Mz", {2000, 0, 300, 0}, 0},
      {"compression and Mz", {-1000, 0, 300, 0}, 0},
      {"centric compression", {-1000, 0, 0, 0}, 1},
      {"tension the bars carry", {500, 100, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Suchlauf voll = Suchen(c.F, true);
    const Suchlauf kurz = Suchen(c.F, false);
    EXPECT_EQ(voll.ok_dehnung, c.ok_dehnung);
    EXPECT_TRUE(Gleich(kurz, voll)) << "iterations " << kurz.dehnung.iterations << " / " << voll.dehnung.iterations
                                    << ", " << kurz.sicherheit.iterations << " / " << voll.sicherheit.iterations
                                    << "; lambda " << kurz.sicherheit.lambda << " / " << voll.sicherheit.lambda;
  }
}

TEST(SolmekDehnungszustand, PlainConcreteEndsTheLevelsWhenNoLevelCanBalance) {
  // R without bars gives compression only: its resultant about the centroid
  // (0, 0.25) has N <= 0 and an eccentricity of at most the corner distance
  // hypot(0.15, 0.25) = 0.29 m. Forces outside that cone cannot be balanced
  // at any level of the load-factor search, which then ends at once: the
  // records are those of the search that runs every level (the counters
  // on), only with fewer iterations. Forces inside the cone are searched as
  // before, to the bit.
  struct Case {
    const char* name;
    Schnittgroessen F;
    bool aussen;
  } cases[] = {
      {"tension", {100, 0, 0, 0}, true},
      {"compression 0.5 m off in y", {-1000, -250, 500, 0}, true},
      {"compression 0.4 m off in z", {-1000, -650, 0, 0}, true},
      {"compression in the core", {-1000, -260, 5, 0}, false},
      {"centric compression beyond the capacity", {-5000, -1250, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Suchlauf voll = Suchen(c.F, true, false);
    const Suchlauf kurz = Suchen(c.F, false, false);
    if (!c.aussen) {
      EXPECT_TRUE(Gleich(kurz, voll));
      continue;
    }
    EXPECT_EQ(voll.ok_dehnung, 0);
    EXPECT_EQ(voll.ok_sicherheit, 0);
    EXPECT_LT(kurz.sicherheit.iterations, voll.sicherheit.iterations);
    Suchlauf gleich_gezaehlt = kurz;
    gleich_gezaehlt.dehnung.iterations = voll.dehnung.iterations;
    gleich_gezaehlt.sicherheit.iterations = voll.sicherheit.iterations;
    EXPECT_TRUE(Gleich(gleich_gezaehlt, voll)) << "lambda " << kurz.sicherheit.lambda << " / " << voll.sicherheit.lambda;
  }
}

TEST(SolmekDehnungszustand, NoLevelBalancesOutsideTheCompressionCone) {
  // R without bars: centroid (0, 0.25), corner distance hypot(0.15, 0.25) =
  // 0.2915 m; My about the origin, so N = -1000 at z = 0.25 gives My = -250.
  // With the two bars, or with a law that takes tension, any force can be
  // balanced at some level.
  struct Case {
    const char* name;
    Schnittgroessen F;
    bool bars, unerreichbar;
  } cases[] = {
      {"tension", {100, 0, 0, 0}, false, true},
      {"compression 0.31 m off in z", {-1000, -560, 0, 0}, false, true},
      {"compression 0.28 m off in z", {-1000, -530, 0, 0}, false, false},
      {"compression 0.5 m off in y", {-1000, -250, 500, 0}, false, true},
      {"compression 0.2 m off in y and z", {-1000, -450, 200, 0}, false, false},
      {"centric compression", {-5000, -1250, 0, 0}, false, false},
      {"no force", {0, 0, 0, 0}, false, false},
      {"tension with the bars", {100, 0, 0, 0}, true, false},
      {"compression 0.5 m off with the bars", {-1000, -250, 500, 0}, true, false},
  };
  const Iterationsparameter par{1e-5, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = Make_Section_R(c.bars);
    EXPECT_EQ(Gleichgewicht_Unerreichbar(q, c.F, 1.0, par), c.unerreichbar);
    Delete_Querschnitt(q);
  }
  // A law with tension (linear both ways) on the same rectangle.
  Querschnitt* q = New_Querschnitt(1, 0);
  Add_Rechteck_R(q, Add_Linie(q, 1, 2, kLinear));
  EXPECT_FALSE(Gleichgewicht_Unerreichbar(q, Schnittgroessen{100, 0, 0, 0}, 1.0, par));
  Delete_Querschnitt(q);
}

TEST(SolmekGrenzzustand, RectangleByHand) {
  Querschnitt* q = Make_Section_R();
  // p 0: uniform −2 ‰: −17000·0.15 − 2·0.001·400000 = −3350.
  // p 33: uniform 25 ‰: the two bars at fyd: 2·0.001·434782.6 = 869.57.
  Schnittgroessen s{};
  const Grenzdehnungsebene p0{0, 0}, p33{0, 33}, p_unter{0, -1};
  ASSERT_EQ(Calc_Grenzdehnungsebene_Schnittgroessen(q, &p0, 1.0, &s), 1);
  EXPECT_NEAR(s.N, -3350.0, 1e-6);
  Calc_Grenzdehnungsebene_Schnittgroessen(q, &p33, 1.0, &s);
  EXPECT_NEAR(s.N, 869.5652, 1e-3);
  Calc_Grenzdehnungsebene_Schnittgroessen(q, &p_unter, 1.0, &s);
  EXPECT_NEAR(s.N, -3350.0, 1e-6);  // p below 0 behaves as 0

  // −3.5 at the top, fyd/E = 2.173913 at the lower bar: κ = 5.673913/0.45,
  // concrete 17/21·b·x·fcd at 99/238·x, the bars ±fyd·As.
  const double in[3] = {kPi / 2, -3.5, 2.173913};
  Dehnungsebene e{};
  ASSERT_EQ(Calc_Dehnungsebene_Randdehnungen(q, in, 0, &e), 1);
  EXPECT_NEAR(e.eps, -3.5, 1e-9);
  EXPECT_NEAR(e.kappa, 12.6087, 1e-4);
  Calc_Querschnitt_Schnittgroessen(q, &e, 1.0, &s);
  const double x = 3.5 / e.kappa, C = 17.0 / 21 * 0.3 * x * 17000;
  EXPECT_NEAR(s.N, -C, 1e-6);
  EXPECT_NEAR(s.N, -1146.03, 0.01);
  EXPECT_NEAR(s.My, -C * 99.0 / 238 * x + 434.7826 * 0.4, 1e-3);
  EXPECT_NEAR(s.My, 41.58, 0.01);
  EXPECT_NEAR(s.My - 0.25 * s.N, 328.09, 0.01);
  // Equal strains: κ = 0, ε = s1.
  const double gleich[3] = {0.3, -1.0, -1.0};
  Calc_Dehnungsebene_Randdehnungen(q, gleich, 0, &e);
  EXPECT_NEAR(e.kappa, 0.0, 1e-12);
  EXPECT_NEAR(e.eps, -1.0, 1e-12);
  Delete_Querschnitt(q);
}

TEST(SolmekGrenzzustand, UtilisationAndPartialResultants) {
  Querschnitt* q = Make_Section_R();
  Ausnutzung a{};
  // Uniform −2: the concrete sits on its limit line (η = 1), the steel at 2/25.
  const Dehnungsebene p{0, -2, 0, 0};
  Calc_Querschnitt_Ausnutzung(q, &p, &a);
  EXPECT_NEAR(a.wert, 1.0, 1e-12);
  // −3.5 at the top, 0 at the bottom: on the limit (η = e_lo/εcu = 1).
  const Dehnungsebene p2{kPi / 2, -3.5, 7.0, 0};
  Calc_Querschnitt_Ausnutzung(q, &p2, &a);
  EXPECT_NEAR(a.wert, 1.0, 1e-12);
  const Dehnungsebene p3{0, -1.0, 0, 0};
  Calc_Querschnitt_Ausnutzung(q, &p3, &a);
  EXPECT_LT(a.wert, 1.0);
  // −3.5 to +20 ‰ over the depth: the concrete edge governs (3.5/3.5).
  const double in[3] = {kPi / 2, -3.5, 20.0};
  Dehnungsebene e{};
  Calc_Dehnungsebene_Randdehnungen(q, in, 0, &e);
  Calc_Querschnitt_Ausnutzung(q, &e, &a);
  EXPECT_NEAR(a.wert, 1.0, 1e-9);

  // Entirely compressed: no tension part, its point (0, 0).
  Teilresultierende t{};
  ASSERT_EQ(Calc_Querschnitt_Teilresultierende(q, &p, 1.0, &t), 1);
  EXPECT_EQ(t.Nz, 0.0);
  EXPECT_EQ(t.yz, 0.0);
  EXPECT_EQ(t.zz, 0.0);
  EXPECT_NEAR(t.Nd, -3350.0, 1e-6);
  // The laws are back in full afterwards.
  Schnittgroessen s{};
  const Dehnungsebene zug{0, 10, 0, 0};
  Calc_Querschnitt_Schnittgroessen(q, &zug, 1.0, &s);
  EXPECT_NEAR(s.N, 2 * 0.001 * 434782.6, 0.01);
  Delete_Querschnitt(q);
}

TEST(SolmekGrenzzustand, StartValuesAndZeroForces) {
  // The start's domain parameter from α = atan2(N, |M_r|)·30/π: a pure pull
  // gives α = 15 > 4, p0 = 20; a pure push α = −15, not below −15, so
  // p0 = 16 − 15 = 1. On R both limit planes point along their force
  // (cosine above 0.5), so the walk in p keeps them.
  Querschnitt* q = Make_Section_R();
  struct Case {
    const char* name;
    Schnittgroessen F;
    double p0;
  } cases[] = {
      {"pure tension", {100, 0, 0, 0}, 20.0},
      {"pure compression", {-100, 0, 0, 0}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grenzdehnungsebene g{-1, -1};
    ASSERT_EQ(Find_Grenzdehnung_Startwert(q, &c.F, &g, 1.0, 0.0, 0.0), 1);
    EXPECT_NEAR(g.p, c.p0, 1e-12);  // α·30/π rounds in the last bit
  }
  // F = 0: λ = (F·R)/(F·F) is capped at 1e10.
  const Schnittgroessen null{0, 0, 0, 0};
  Grenzlastergebnis r{};
  Calc_Grenzzustand_Richtung(q, &null, nullptr, 1.0, 0.0, 0.0, &r, 0, 1.0);
  EXPECT_EQ(r.lambda, 1e10);
  Delete_Querschnitt(q);
}

TEST(SolmekBemessung, DinRuleAndTheWindowAtTheUpperBound) {
  // DIN 1045 (7.88): b = ε_s·0.35/3; 1.75 above b = 0.35 (3 ‰), 2.1 below 0,
  // else 2.1 − b.
  struct Din {
    double es, gamma;
  } din[] = {{5.0, 1.75}, {3.1, 1.75}, {1.5, 2.1 - 1.5 * 0.35 / 3.0}, {0.0, 2.1}, {-0.5, 2.1}};
  for (const Din& d : din) {
    SCOPED_TRACE(d.es);
    EXPECT_NEAR(Sicherheitsbeiwert_DIN1045(d.es), d.gamma, 1e-12);
  }
  // A required safety equal to the safety at x_max: q = 1 lies in
  // [0.999, 1.001], so x_max is the factor without a search.
  Querschnitt* q = Make_Section_R_Scaled();
  const Schnittgroessen F{0, 100, 0, 0};
  const Iterationsparameter par{1e-6, 100};
  Grenzlastergebnis g{};
  ASSERT_EQ(Calc_Sicherheit(q, &F, 3.0, &par, &g, 0), 1);
  const Bewehrungsgrenzen gr{0.0, 3.0, 0.0, g.lambda};
  Bewehrungsergebnis r{};
  ASSERT_EQ(Calc_Bewehrungsfaktor(q, &F, &gr, &par, &r), 1);
  EXPECT_EQ(r.outcome, 0);
  EXPECT_EQ(r.factor, 3.0);
  EXPECT_EQ(r.grenz.iterations, g.iterations);  // the one safety search only
  Delete_Querschnitt(q);
}

TEST(SolmekSicherheit, RectangleInBending) {
  // My = 100 about the top edge: x from 4128.57x² + 265.22x − 35 = 0
  // (concrete 17/21·0.3·x·17000, upper bar elastic, lower bar at fyd);
  // x = 0.06540, lower bar 20.58 ‰, resisting moment 180.07: λ = 1.8007.
  Querschnitt* q = Make_Section_R();
  const Schnittgroessen F{0, 100, 0, 0};
  const Iterationsparameter par{1e-6, 100};
  Grenzlastergebnis r{};
  ASSERT_EQ(Calc_Sicherheit(q, &F, 1.0, &par, &r, 0), 1);
  EXPECT_NEAR(r.lambda, 1.8007, 2e-4);
  EXPECT_NEAR(r.ebene.theta, kPi / 2, 1e-6);
  const double x = (-265.22 + std::sqrt(265.22 * 265.22 + 4 * 4128.57 * 35)) / (2 * 4128.57);
  EXPECT_NEAR(-r.ebene.eps / r.ebene.kappa, x, 1e-4);
  Dehnungsbereich b{};
  Calc_Querschnitt_Dehnungsbereich(q, &r.ebene, &b);
  EXPECT_NEAR(b.stahl_max, 20.58, 0.01);
  EXPECT_NEAR(b.beton_min, -3.5, 1e-4);
  // Scaling the load scales λ inversely.
  const Schnittgroessen F2{0, 50, 0, 0};
  Grenzlastergebnis r2{};
  ASSERT_EQ(Calc_Sicherheit(q, &F2, 1.0, &par, &r2, 0), 1);
  EXPECT_NEAR(r2.lambda, 2 * r.lambda, 1e-3);
  // The DIN 1045 rule on that plane: steel above 3 ‰ gives 1.75.
  double g = 0;
  Calc_Sicherheitsbeiwert_DIN1045(q, &r.ebene, 0.0, &g, nullptr);
  EXPECT_EQ(g, 1.75);
  Calc_Sicherheitsbeiwert_DIN1045(q, &r.ebene, 1.5, &g, nullptr);
  EXPECT_EQ(g, 1.5);
  Delete_Querschnitt(q);
}

TEST(SolmekSicherheit, PileInBending) {
  // Circle R 0.40, 12 bars of 3.1416 cm² on r 0.33, My = 100: λ = 5.0264
  // (x 0.1605, steel 12.42 ‰), computed by hand with the 5-point rule.
  Querschnitt* q = Make_Pile_Section();
  const Schnittgroessen F{0, 100, 0, 0};
  const Iterationsparameter par{1e-6, 100};
  Grenzlastergebnis r{};
  ASSERT_EQ(Calc_Sicherheit(q, &F, 1.0, &par, &r, 0), 1);
  EXPECT_NEAR(r.lambda, 5.0264, 5.0264 * 1e-4);
  EXPECT_NEAR(0.40 - r.ebene.eps / r.ebene.kappa, 0.1605, 2e-4);
  Dehnungsbereich b{};
  Calc_Querschnitt_Dehnungsbereich(q, &r.ebene, &b);
  EXPECT_NEAR(b.stahl_max, 12.42, 0.01);
  Delete_Querschnitt(q);
}

TEST(SolmekSicherheit, CompressionAndTension) {
  // Centric compression (moments are about the top edge, the centroid lies
  // 0.25 below it): λ = 3350 / 1000 exactly (uniform −2 ‰).
  Querschnitt* q = Make_Section_R();
  const Iterationsparameter par{1e-6, 100};
  Grenzlastergebnis r{};
  const Schnittgroessen druck{-1000, -250, 0, 0};
  // The law is flat at −2 ‰, so a slightly tilted plane meets the residual
  // test as well: 3e-4 relative.
  ASSERT_EQ(Calc_Sicherheit(q, &druck, 1.0, &par, &r, 0), 1);
  EXPECT_NEAR(r.lambda, 3.35, 3.35 * 3e-4);
  // A tiny load is scaled up before the solves; λ stays right.
  const Schnittgroessen klein{-0.001, -0.00025, 0, 0};
  ASSERT_EQ(Calc_Sicherheit(q, &klein, 1.0, &par, &r, 0), 1);
  EXPECT_NEAR(r.lambda, 3.35e6, 3.35e6 * 3e-4);
  // Centric tension on the bars only: 869.57 / 100.
  const Schnittgroessen zug{100, 25, 0, 0};
  ASSERT_EQ(Calc_Sicherheit(q, &zug, 1.0, &par, &r, 0), 1);
  EXPECT_NEAR(r.lambda, 8.6957, 1e-3);
  // N at the top edge: the ultimate plane has −3.5 there and λ follows from
  // the concrete block alone: x = 3.5/κ, 17/21·b·x·fcd = 1000·λ with the bars
  // and the moment about the top in balance.
  const Schnittgroessen rand{-1000, 0, 0, 0};
  ASSERT_EQ(Calc_Sicherheit(q, &rand, 1.0, &par, &r, 0), 1);
  Schnittgroessen s{};
  Calc_Querschnitt_Schnittgroessen(q, &r.ebene, 1.0, &s);
  EXPECT_NEAR(s.My, 0.0, 1e-3);
  EXPECT_NEAR(s.N, -1000 * r.lambda, 1e-3);
  Ausnutzung a{};
  Calc_Querschnitt_Ausnutzung(q, &r.ebene, &a);
  EXPECT_NEAR(a.wert, 1.0, 1e-6);
  Delete_Querschnitt(q);
}

TEST(SolmekSicherheit, EveryLevelIsSearchedDownToTheLast) {
  // The rectangle 0.30 × 0.50 of concrete that carries a tensile strength t
  // up to 0.001 ‰ and nothing beyond, under a tension N through its
  // centroid: λ = t·A / N with A = 0.15 m², found at the level λ of the
  // load-factor search however small, below the load's resolution (1e-16)
  // as well.
  struct Case {
    const char* name;
    double t, N;
  } cases[] = {
      {"t 1e-12, N 100", 1e-12, 100.0},
      {"t 1e-14, N 100", 1e-14, 100.0},
      {"t 1e-18, N 1", 1e-18, 1.0},
  };
  const Iterationsparameter par{1e-5, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = New_Querschnitt(1, 0);
    double w[10];
    std::copy(kBetonR, kBetonR + 10, w);
    w[1] = c.t, w[3] = 0.001;
    Add_Rechteck_R(q, Add_Linie(q, 1, 1, w));
    const Schnittgroessen F{c.N, 0.25 * c.N, 0, 0};
    Grenzlastergebnis r{};
    EXPECT_EQ(Calc_Sicherheit(q, &F, 1.0, &par, &r, 0), 1);
    const double lambda = c.t * 0.15 / c.N;
    EXPECT_NEAR(r.lambda / lambda, 1.0, 0.01) << "lambda " << r.lambda;
    Delete_Querschnitt(q);
  }
}

TEST(SolmekBemessung, DesignFactorMeetsTheRequiredSafety) {
  // R with its bars marked for design scaling: the factor found gives the
  // required safety 1.5 for My = 100.
  Querschnitt* q = Make_Section_R_Scaled();
  const Schnittgroessen F{0, 100, 0, 0};
  const Iterationsparameter par{1e-6, 100};
  const Bewehrungsgrenzen gr{0.0, 10.0, 0.0, 1.5};
  Bewehrungsergebnis r{};
  ASSERT_EQ(Calc_Bewehrungsfaktor(q, &F, &gr, &par, &r), 1);
  EXPECT_EQ(r.outcome, 0);
  Grenzlastergebnis s{};
  ASSERT_EQ(Calc_Sicherheit(q, &F, r.factor, &par, &s, 0), 1);
  EXPECT_NEAR(s.lambda, 1.5, 0.005);
  EXPECT_LT(r.factor, 1.0);  // 180 kNm at factor 1: less steel will do

  // Even the upper bound is too weak: outcome 2 at x_max.
  const Bewehrungsgrenzen schwach{0.0, 0.5, 0.0, 5.0};
  Calc_Bewehrungsfaktor(q, &F, &schwach, &par, &r);
  EXPECT_EQ(r.outcome, 2);
  EXPECT_EQ(r.factor, 0.5);
  // x_min = x_max with a surplus: the lower bound governs.
  const Bewehrungsgrenzen fest{2.0, 2.0, 0.0, 1.0};
  Calc_Bewehrungsfaktor(q, &F, &fest, &par, &r);
  EXPECT_EQ(r.outcome, 1);
  EXPECT_EQ(r.factor, 2.0);
  Delete_Querschnitt(q);
}

// Sections whose cone the load-factor search relies on, far from the origin
// of their system as well: the L of legs 0.6 × 0.2 and 0.2 × 0.6 (area 0.24,
// centroid (0.2, 0.3) from its corner, farthest corner (0, 0.8) at
// hypot(0.2, 0.5) = 0.5385 m), counterclockwise or clockwise, and the circle
// of radius 0.4; concrete laws the area rule integrates exactly (the
// parabola of C30/37, the rational family with n = 2) and laws it does not
// (n = 1.2 as for high-strength concrete, the rational families with n =
// 1.2 and the third-degree one).
struct Kegelprobe {
  const char* name;
  uint32_t typ;
  double n;
  bool kreis, im_uhrzeigersinn;
  double abstand;  // of the corner / the centre from the origin, along (0.6, 0.8)
  bool exakt;      // the cone holds for the integrated resultants
};

Querschnitt* Kegel_Querschnitt(const Kegelprobe& p) {
  Querschnitt* q = New_Querschnitt(1, 0);
  double w[10];
  std::copy(kBetonR, kBetonR + 10, w);
  w[6] = p.n;
  Spannungsdehnungslinie* l = Add_Linie(q, 1, p.typ, w);
  const double y0 = 0.6 * p.abstand, z0 = 0.8 * p.abstand;
  if (p.kreis) {
    Querschnittsknoten* m = New_Querschnittsknoten(1, y0, z0);
    Add_Querschnittsknoten(q, m);
    Add_Querschnittsgruppe(q, New_Kreisgruppe(1, l, m, 0.4));
    return q;
  }
  std::vector<double> y = {0, 0.6, 0.6, 0.2, 0.2, 0}, z = {0, 0, 0.2, 0.2, 0.8, 0.8};
  for (double& v : y) v += y0;
  for (double& v : z) v += z0;
  if (p.im_uhrzeigersinn) {
    std::reverse(y.begin(), y.end());
    std::reverse(z.begin(), z.end());
    // A bar of the same law at the centroid outweighs the negative area, so
    // the section's area is positive.
    Add_Stab(q, l, y0 + 0.2, z0 + 0.3, 0.5);
  }
  Add_Polygon(q, l, y, z);
  return q;
}

// On 400 random planes the section's resultants lie in the cone of the
// centroid (ys, zs) and the reach rho: N <= 0 and |M| <= rho·|N|, both up to
// rounding (d: the section's distance from the origin).
void Im_Kegel(Querschnitt* q, double ys, double zs, double rho, double d, std::mt19937& zufall) {
  std::uniform_real_distribution<double> winkel(0.0, 2.0 * kPi), dehnung(-3.5, 1.0), kruemmung(0.0, 12.0);
  for (int i = 0; i < 400; ++i) {
    // The strain at the centroid and the curvature drawn; ε at the origin
    // follows (ε + κ·(y cos θ + z sin θ)).
    const double th = winkel(zufall), k = kruemmung(zufall), ec = dehnung(zufall);
    const Dehnungsebene e{th, ec - k * (ys * std::cos(th) + zs * std::sin(th)), k, 0.0};
    Schnittgroessen r{};
    ASSERT_EQ(Calc_Querschnitt_Schnittgroessen(q, &e, 1.0, &r), 1);
    const double M = std::hypot(r.My - zs * r.N, r.Mz + ys * r.N);
    const double spiel = 1e-9 * 17000.0 * 0.5;
    ASSERT_LE(r.N, spiel) << "plane " << i;
    ASSERT_LE(M, rho * -r.N + spiel * (1.0 + d)) << "plane " << i << ", N " << r.N;
  }
}

// The cone test of the load-factor search answers only where the cone holds
// for the resultants as they are integrated: on random planes, every
// section it accepts gives N <= 0 and |M| about the centroid at most the
// reach times |N|; it accepts the L with the laws the area rule integrates
// exactly, at any distance, and the circle with any law. Far from the
// origin the area rule's trapezoids do not cancel for the other laws, and a
// clockwise L counts its area negatively: there it does not answer.
TEST(SolmekDehnungszustand, CompressionConeHoldsWhereTheSearchEndsOnIt) {
  const Kegelprobe proben[] = {
      {"L, parabola, at the origin", 1, 2.0, false, false, 0.0, true},
      {"L, parabola, 5 m off", 1, 2.0, false, false, 5.0, true},
      {"L, parabola, 20 m off", 1, 2.0, false, false, 20.0, true},
      {"L, rational family n = 2, 20 m off", 0x01000001, 2.0, false, false, 20.0, true},
      {"L, power law n = 1.2, 5 m off", 1, 1.2, false, false, 5.0, false},
      {"L, power law n = 1.2, at the origin", 1, 1.2, false, false, 0.0, false},
      {"L, rational family n = 1.2, 20 m off", 0x01000001, 1.2, false, false, 20.0, false},
      {"L, third-degree family, 10 m off", 0x02000001, 2.0, false, false, 10.0, false},
      {"L clockwise with a bar, parabola", 1, 2.0, false, true, 0.0, false},
      {"circle, power law n = 1.2, 20 m off", 1, 1.2, true, false, 20.0, true},
  };
  const Iterationsparameter par{1e-5, 200};
  std::mt19937 zufall(106);
  for (const Kegelprobe& p : proben) {
    SCOPED_TRACE(p.name);
    Querschnitt* q = Kegel_Querschnitt(p);
    const double d = p.abstand;
    const double ys = 0.6 * d + (p.kreis ? 0.0 : 0.2), zs = 0.8 * d + (p.kreis ? 0.0 : 0.3);
    const double rho = p.kreis ? 0.4 : std::hypot(0.2, 0.5);
    EXPECT_EQ(Gleichgewicht_Unerreichbar(q, Schnittgroessen{100, 0, 0, 0}, 1.0, par), p.exakt);
    if (!p.exakt) {
      Delete_Querschnitt(q);
      continue;
    }
    Im_Kegel(q, ys, zs, rho, d, zufall);
    Delete_Querschnitt(q);
  }
}

// The probe that showed the gap: the L 20 m off with the rational family
// and n = 1.2 integrates, on some planes, to resultants outside the cone of
// the exact integrals. Where the full load-factor search finds a factor for
// them, the search with its shortcuts finds the same, to the bit.
TEST(SolmekDehnungszustand, ResultantsOutsideTheExactConeAreStillSearched) {
  const Kegelprobe p{"L, rational family n = 1.2, 20 m off", 0x01000001, 1.2, false, false, 20.0, false};
  const double ys = 12.0 + 0.2, zs = 16.0 + 0.3, rho = std::hypot(0.2, 0.5);
  const Iterationsparameter par{1e-5, 200};
  auto suchen = [&](const Schnittgroessen& F, bool zaehlen) {
    Querschnitt* s = Kegel_Querschnitt(p);
    const int alt = Set_Iterationszaehlung(zaehlen ? 1 : 0);
    Suchlauf l;
    l.ok_sicherheit = Calc_Sicherheit(s, &F, 1.0, &par, &l.sicherheit, 0);
    Set_Iterationszaehlung(alt);
    EXPECT_FALSE(Gleichgewicht_Unerreichbar(s, F, 1.0, par));
    Delete_Querschnitt(s);
    return l;
  };
  Querschnitt* q = Kegel_Querschnitt(p);
  std::mt19937 zufall(7);
  std::uniform_real_distribution<double> winkel(0.0, 2.0 * kPi), exponent(-3.0, 2.0), rand(-3.5, 0.0);
  const double ecken[6][2] = {{0, 0}, {0.6, 0}, {0.6, 0.2}, {0.2, 0.2}, {0.2, 0.8}, {0, 0.8}};
  int aussen = 0, gefunden = 0;
  for (int i = 0; i < 20000 && gefunden < 3; ++i) {
    // The strain at the most compressed corner between -3.5 per mille and
    // 0, the curvature from 0.001 to 100 per mille per metre.
    const double th = winkel(zufall), k = std::pow(10.0, exponent(zufall)), e_rand = rand(zufall);
    double tief = 1e300;
    for (const auto& c : ecken) tief = std::min(tief, (12.0 + c[0]) * std::cos(th) + (16.0 + c[1]) * std::sin(th));
    const Dehnungsebene e{th, e_rand - k * tief, k, 0.0};
    Schnittgroessen F{};
    Calc_Querschnitt_Schnittgroessen(q, &e, 1.0, &F);
    // Clearly outside: beyond 1.05 times the reach.
    if (!(F.N < 0.0 && std::hypot(F.My - zs * F.N, F.Mz + ys * F.N) > 1.05 * rho * -F.N)) continue;
    ++aussen;
    const Suchlauf voll = suchen(F, true);
    if (voll.ok_sicherheit != 1) continue;
    ++gefunden;
    SCOPED_TRACE(i);
    EXPECT_GE(voll.sicherheit.lambda, 1.0 - 1e-3);
    const Suchlauf kurz = suchen(F, false);
    EXPECT_TRUE(Gleich(kurz, voll)) << "lambda " << kurz.sicherheit.lambda << " / " << voll.sicherheit.lambda;
  }
  Delete_Querschnitt(q);
  if (gefunden == 0) GTEST_SKIP() << aussen << " planes outside the cone, none found by the full search";
}

// Sections around the origin of their system with laws the area rule does
// not integrate exactly: the cone test keeps only a regular polygon of eight
// corners or more about the origin with laws whose compressive stress is
// concave on every segment the rule does not take exactly, and then the
// resultants lie in the cone of its corners. Kept: the pile's cracked circle
// (a 32-gon of radius 0.4414 about its centroid, the rational family with
// n = 3.15 of its nonlinear concrete) and an octagon with the third-degree
// family. Not kept: a triangle (inradius 0.2 about the centroid) with the
// power law n = 1.2 moved 0.15 m off, still around the origin, a square 0.5
// wide and a hexagon (too few corners); a 12-gon with the power law n = 0.8
// (its stress convex); the 32-gon with the rational family n = 0.99, which
// turns to tension just beyond t = 0.99; the 32-gon 0.5 m off (the origin
// outside), clockwise, or an L around the origin.
TEST(SolmekDehnungszustand, RegularPolygonsAroundTheOriginKeepTheirConeForConcaveLaws) {
  struct Vieleck {
    const char* name;
    uint32_t typ;
    double n;
    std::vector<double> y, z;
    double ys, zs, rho;
    bool stab;   // a bar of the law at the centroid
    bool kegel;  // the test may end the search
  };
  auto regelmaessig = [](int ecken, double r, double y0, double phi0, bool links) {
    std::vector<double> y, z;
    for (int i = 0; i < ecken; ++i) {
      const double phi = phi0 + (links ? 1.0 : -1.0) * 2.0 * kPi * i / ecken;
      y.push_back(y0 + r * std::cos(phi));
      z.push_back(r * std::sin(phi));
    }
    return std::pair{y, z};
  };
  const double r32 = 0.44141771541930169;
  const auto kreis = regelmaessig(32, r32, 0.0, 0.0, true);
  const auto kreis_ab = regelmaessig(32, r32, 0.5, 0.0, true);
  const auto kreis_rechts = regelmaessig(32, r32, 0.0, 0.0, false);
  const auto dreieck = regelmaessig(3, 0.4, 0.15, 0.3, true);
  const auto sechseck = regelmaessig(6, 0.3, 0.0, 0.2, true);
  const auto achteck = regelmaessig(8, 0.3, 0.0, 0.2, true);
  const auto zwoelfeck = regelmaessig(12, 0.3, 0.0, 0.1, true);
  const Vieleck proben[] = {
      {"32-gon, rational family n = 3.15", 0x01000001, 3.1506, kreis.first, kreis.second, 0.0, 0.0, r32, false, true},
      {"octagon, third-degree family", 0x02000001, 2.0, achteck.first, achteck.second, 0.0, 0.0, 0.3, false, true},
      {"hexagon, third-degree family", 0x02000001, 2.0, sechseck.first, sechseck.second, 0.0, 0.0, 0.3, false, false},
      {"triangle 0.15 m off, power law n = 1.2", 1, 1.2, dreieck.first, dreieck.second, 0.15, 0.0, 0.4, false, false},
      {"square, third-degree family", 0x02000001, 2.0, {-0.25, 0.25, 0.25, -0.25}, {-0.25, -0.25, 0.25, 0.25},
       0.0, 0.0, std::hypot(0.25, 0.25), false, false},
      {"12-gon, power law n = 0.8", 1, 0.8, zwoelfeck.first, zwoelfeck.second, 0.0, 0.0, 0.3, false, false},
      {"32-gon, rational family n = 0.99", 0x01000001, 0.99, kreis.first, kreis.second, 0.0, 0.0, r32, false, false},
      {"32-gon 0.5 m off", 0x01000001, 3.1506, kreis_ab.first, kreis_ab.second, 0.5, 0.0, r32, false, false},
      {"32-gon clockwise with a bar", 0x01000001, 3.1506, kreis_rechts.first, kreis_rechts.second, 0.0, 0.0, r32,
       true, false},
      // Legs 0.6 × 0.2 and 0.2 × 0.6 with the origin in the corner square.
      {"L around the origin", 1, 1.2, {-0.1, 0.5, 0.5, 0.1, 0.1, -0.1}, {-0.1, -0.1, 0.1, 0.1, 0.5, 0.5}, 0.12,
       0.12, std::hypot(0.22, 0.38), false, false},
  };
  const Iterationsparameter par{1e-5, 200};
  std::mt19937 zufall(116);
  for (const Vieleck& p : proben) {
    SCOPED_TRACE(p.name);
    Querschnitt* q = New_Querschnitt(1, 0);
    double w[10];
    std::copy(kBetonR, kBetonR + 10, w);
    w[6] = p.n;
    Spannungsdehnungslinie* l = Add_Linie(q, 1, p.typ, w);
    // A bar at the centroid keeps the clockwise section's area positive.
    if (p.stab) Add_Stab(q, l, p.ys, p.zs, 1.0);
    Add_Polygon(q, l, p.y, p.z);
    EXPECT_EQ(Gleichgewicht_Unerreichbar(q, Schnittgroessen{100, 0, 0, 0}, 1.0, par), p.kegel);
    if (p.kegel) Im_Kegel(q, p.ys, p.zs, p.rho, 0.0, zufall);
    Delete_Querschnitt(q);
  }
}

}  // namespace

namespace xsolmek_iter_test {

// A section of one law (family typ, exponent n; families 5 and 6 with a
// tension branch of 2000) over the polygon (y, z), or over bars of 10 cm²
// at its corners.
Querschnitt* Probe_Querschnitt(uint32_t typ, double n, const std::vector<double>& y, const std::vector<double>& z,
                               bool staebe = false) {
  Querschnitt* q = New_Querschnitt(1, 0);
  double w[10];
  std::copy(kBetonR, kBetonR + 10, w);
  w[6] = n;
  if ((typ >> 24) >= 5) w[1] = 2000.0, w[3] = 0.1, w[4] = 3.5;
  Spannungsdehnungslinie* l = Add_Linie(q, 1, typ, w);
  if (!staebe) {
    Add_Polygon(q, l, y, z);
  } else {
    for (size_t i = 0; i < y.size(); ++i) Add_Stab(q, l, y[i], z[i], 0.001);
  }
  return q;
}

// The plane of direction th and curvature k whose strain at the corner
// farthest against (or, with oben, along) the direction is e.
Dehnungsebene Probe_Ebene(const std::vector<double>& y, const std::vector<double>& z, double th, double k, double e,
                          bool oben) {
  double tief = oben ? -1e300 : 1e300;
  for (size_t i = 0; i < y.size(); ++i) {
    const double p = y[i] * std::cos(th) + z[i] * std::sin(th);
    tief = oben ? std::max(tief, p) : std::min(tief, p);
  }
  return Dehnungsebene{th, e - k * tief, k, 0.0};
}

// The cone test of the load-factor search calls forces unreachable at every
// level, so the forces a plane integrates to must never be called so: with
// the plane as its start, the solve would take them at once. Checked on
// named sections, where a shortcut once called them so (a sliver pentagon
// with the origin near its edge and the rational family n = 3.15, whose
// rule's trapezoids carry the resultant of one plane 0.6 % beyond the reach
// of its corners; two bars of the rational family n = 0.99, whose law
// turns to tension between t = 0.99 and its pole at t = 1/1.01, with a
// uniform strain there), and on random ones: convex polygons of 3 to 8
// corners around the origin, up to 20 : 1 long with the origin near an
// edge, and regular polygons of 6 to 40 corners about it, with laws of
// every family (0 to 4 compressive only, 5 and 6 with tension; n from 0.5
// to 7 and the exact 1 and 2), on random planes each.
TEST(SolmekDehnungszustand, NoPlaneGivesForcesTheConeTestCallsUnreachable) {
  const Iterationsparameter par{1e-5, 200};
  auto nie_unerreichbar = [&](Querschnitt* q, const Dehnungsebene& e, const char* was) {
    Schnittgroessen r{};
    ASSERT_EQ(Calc_Querschnitt_Schnittgroessen(q, &e, 1.0, &r), 1);
    EXPECT_FALSE(Gleichgewicht_Unerreichbar(q, r, 1.0, par))
        << was << ": plane th " << e.theta << ", eps " << e.eps << ", kappa " << e.kappa << " gives N " << r.N
        << ", My " << r.My << ", Mz " << r.Mz;
  };
  struct Benannt {
    const char* name;
    uint32_t typ;
    double n;
    std::vector<double> y, z;
    bool staebe;
    Dehnungsebene ebene;
  } benannt[] = {
      {"sliver pentagon, rational family n = 3.15", 0x01000001, 3.1506,
       {-1.250183, -1.251537, -0.806111, -0.054687, 0.167079}, {2.464583, 2.460905, 0.904789, -0.196015, 0.488250},
       false, {4.328058, 179.0646, 99.6916, 0.0}},
      // t = ε / -2 halfway between 0.99 and 1/1.01.
      {"two bars, rational family n = 0.99", 0x01000001, 0.99, {0.0, 0.0}, {0.0, 0.3}, true,
       {0.0, -2.0 * (0.99 + 1.0 / 1.01) / 2.0, 0.0, 0.0}},
  };
  for (const Benannt& b : benannt) {
    Querschnitt* q = Probe_Querschnitt(b.typ, b.n, b.y, b.z, b.staebe);
    nie_unerreichbar(q, b.ebene, b.name);
    Delete_Querschnitt(q);
  }

  std::mt19937 zufall(121);
  std::uniform_real_distribution<double> eins(0.0, 1.0);
  const double exponenten[] = {1.0, 2.0, 0.5, 7.0};
  int gehalten_genau = 0, gehalten_regelmaessig = 0;
  for (int s = 0; s < 240; ++s) {
    const bool regel = s % 3 == 2;
    const int ecken = regel ? 6 + static_cast<int>(zufall() % 35) : 3 + static_cast<int>(zufall() % 6);
    std::vector<double> phi(ecken);
    for (int i = 0; i < ecken; ++i) phi[i] = regel ? 2.0 * kPi * i / ecken : 2.0 * kPi * eins(zufall);
    std::sort(phi.begin(), phi.end());
    const double lang = regel ? 1.0 : std::pow(20.0, eins(zufall)), dreh = 2.0 * kPi * eins(zufall);
    const double gross = 0.2 + 2.0 * eins(zufall);
    std::vector<double> y(ecken), z(ecken);
    for (int i = 0; i < ecken; ++i) {
      const double a = gross * lang * std::cos(phi[i]), b = gross * std::sin(phi[i]);
      y[i] = a * std::cos(dreh) - b * std::sin(dreh);
      z[i] = a * std::sin(dreh) + b * std::cos(dreh);
    }
    if (!regel) {
      // The origin between a point of an edge and the corners' mean, near
      // the edge.
      const int k = static_cast<int>(zufall() % ecken);
      const double t = eins(zufall), nah = std::pow(10.0, -3.0 * eins(zufall));
      double my = 0.0, mz = 0.0;
      for (int i = 0; i < ecken; ++i) my += y[i] / ecken, mz += z[i] / ecken;
      const double by = y[k] + t * (y[(k + 1) % ecken] - y[k]), bz = z[k] + t * (z[(k + 1) % ecken] - z[k]);
      const double oy = by + nah * (my - by), oz = bz + nah * (mz - bz);
      for (int i = 0; i < ecken; ++i) y[i] -= oy, z[i] -= oz;
    }
    const uint32_t familie = zufall() % 7;
    const int wahl = static_cast<int>(zufall() % 4);
    const double n = wahl < 2 ? exponenten[wahl] : exponenten[2] + (exponenten[3] - exponenten[2]) * eins(zufall);
    Querschnitt* q = Probe_Querschnitt(familie << 24 | 1, n, y, z);
    SCOPED_TRACE(testing::Message() << "section " << s << ": " << ecken << " corners, family " << familie << ", n "
                                    << n);
    if (Gleichgewicht_Unerreichbar(q, Schnittgroessen{0.0, 100.0, 0.0, 0.0}, 1.0, par)) {
      // Other than regular, only exact laws (n = 1 or 2) are kept.
      if (!regel) ++gehalten_genau;
      if (regel && wahl >= 2) ++gehalten_regelmaessig;
    }
    for (int i = 0; i < 100; ++i) {
      const double th = 2.0 * kPi * eins(zufall), k = std::pow(10.0, -1.0 + 5.0 * eins(zufall));
      const double e = -std::pow(10.0, -4.0 + 5.0 * eins(zufall));
      nie_unerreichbar(q, Probe_Ebene(y, z, th, k, e, eins(zufall) < 0.3), "random plane");
    }
    Delete_Querschnitt(q);
  }
  // Not vacuous: the cone test keeps polygons with exact laws and regular
  // ones with other laws.
  EXPECT_GT(gehalten_genau, 5);
  EXPECT_GT(gehalten_regelmaessig, 5);
}

// The angle residual over the ultimate planes vanishes where the projection
// solve ends (its resultant is parallel to F), grows off it, and solves the
// same problem from a start beside it.
TEST(SolmekGrenzdehnung, AngleResidualAgreesWithTheProjection) {
  namespace in = xsolmek_iter_internal;
  Querschnitt* q = Make_Section_R();
  const Schnittgroessen F{-300, 80, 20, 0};
  const Iterationsparameter par{1e-6, 100};
  Grenzdehnungsergebnis r{};
  ASSERT_EQ(Calc_Grenzdehnung_Richtung(q, &F, &par, 1.0, 0.0, 0.25, &r, 0), 1);
  ASSERT_GT(r.lambda, 0.0);

  in::Solve_Guard guard;
  in::Ziel_Um_Punkt(q, F, par, 1.0, 0.0, 0.25);
  double f[2];
  ASSERT_TRUE(in::Calc_Winkelresiduum(r.p, r.theta, f));
  EXPECT_NEAR(f[0], 0.0, 1e-4);
  EXPECT_NEAR(f[1], 0.0, 1e-4);
  // Turning the plane turns the moment vector; another domain changes the
  // ratio of N to M.
  ASSERT_TRUE(in::Calc_Winkelresiduum(r.p, r.theta + 0.3, f));
  EXPECT_GT(std::fabs(f[1]), 0.05);
  ASSERT_TRUE(in::Calc_Winkelresiduum(r.p + 3.0, r.theta, f));
  EXPECT_GT(std::fabs(f[0]), 0.01);

  double x[2] = {r.p + 1.5, r.theta - 0.2}, fvec[2];
  int its = 0;
  EXPECT_EQ(in::Solve(in::Fcn_Grenzdehnung_Winkel, 2, x, fvec, par.tol, par.max_iter, &its), -1);
  EXPECT_NEAR(x[0], r.p, 1e-3);
  EXPECT_NEAR(std::remainder(x[1] - r.theta, 2 * kPi), 0.0, 1e-3);

  // The step limit: near p 0 the half-axis in p is 0.5 (|p|/2 clamped).
  double p0[2] = {0.2, 0.0}, schritt[2] = {2.0, 0.0};
  int flag = 3;
  in::Fcn_Grenzdehnung_Winkel(nullptr, p0, schritt, nullptr, nullptr, &flag);
  EXPECT_NEAR(schritt[0], 0.5, 1e-12);
  Delete_Querschnitt(q);
}

}  // namespace xsolmek_iter_test
