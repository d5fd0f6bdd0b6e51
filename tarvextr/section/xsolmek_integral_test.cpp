#include "tarvextr/section/xsolmek_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "material/polysect.h"
#include "tarvextr/testing/solmek_fixtures.h"

namespace xsolmek_integral_test {

using namespace solmek_testing;
constexpr double kPi = std::numbers::pi;

Schnittgroessen Resultants(Querschnitt* q, Dehnungsebene p, double F = 1.0) {
  Schnittgroessen s{};
  EXPECT_EQ(Calc_Querschnitt_Schnittgroessen(q, &p, F, &s), 1);
  return s;
}

// The first n rows and columns of the tangent block at plane c against
// central differences of the resultants: columns are the strain at the
// origin, the coefficient of z, of −y and of +e (the strain has −ψ·e);
// rows N, −Mz, My and −T.
Schnittgroessen_Tangente Expect_Tangent_Matches_Differences(Querschnitt* q, Dehnungsebene_Kartesisch c, int n) {
  auto res = [&](Dehnungsebene_Kartesisch k) {
    Dehnungsebene p;
    Dehnungsebene_from_Kartesisch(&k, &p);
    return Resultants(q, p);
  };
  Dehnungsebene p;
  Dehnungsebene_from_Kartesisch(&c, &p);
  Schnittgroessen_Tangente t{};
  EXPECT_EQ(Calc_Querschnitt_Tangente(q, &p, 1.0, &t), 1);
  const double h = 1e-6;
  for (int j = 0; j < n; ++j) {
    Dehnungsebene_Kartesisch a = c, b = c;
    if (j == 0) a.eps += h, b.eps -= h;
    if (j == 1) a.kz += h, b.kz -= h;
    if (j == 2) a.ky -= h, b.ky += h;
    if (j == 3) a.psi -= h, b.psi += h;
    const Schnittgroessen sa = res(a), sb = res(b);
    const double d[4] = {(sa.N - sb.N) / (2 * h), (-sa.Mz + sb.Mz) / (2 * h), (sa.My - sb.My) / (2 * h),
                         (-sa.T + sb.T) / (2 * h)};
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(testing::Message() << "K(" << i << ", " << j << ")");
      EXPECT_NEAR(t.k[4 * i + j], d[i], 1e-4 * (1 + std::fabs(d[i])));
    }
  }
  return t;
}

void Expect_System(const Querschnitt* q, Bezugssystem want) {
  EXPECT_EQ(q->bezug.y0, want.y0);
  EXPECT_EQ(q->bezug.z0, want.z0);
  EXPECT_EQ(q->bezug.alpha, want.alpha);
}

// R's rectangle alone with σ = ε.
Querschnitt* Linear_Rectangle(bool clockwise = false) {
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 2, kLinear);
  if (clockwise) {
    Add_Polygon(q, l, {-0.15, -0.15, 0.15, 0.15}, {0, 0.5, 0.5, 0});
  } else {
    Add_Rechteck_R(q, l);
  }
  return q;
}

TEST(SolmekIntegral, LinearLawGivesAreaAndMoments) {
  // σ = 1: N = A = 0.15, My = ∫z dA = 0.15·0.25, Mz = −∫y dA = 0.
  // σ = z (plane θ = π/2, κ = 1): N = ∫z dA.
  struct Case {
    const char* name;
    bool clockwise;
    Dehnungsebene p;
    double N, My, Mz;
  } cases[] = {
      {"uniform", false, {0, 1, 0, 0}, 0.15, 0.0375, 0.0},
      {"uniform, clockwise edges", true, {0, 1, 0, 0}, -0.15, -0.0375, 0.0},
      // ∫z² dA = 0.3·0.5³/3 = 0.0125.
      {"gradient along z", false, {kPi / 2, 0, 1, 0}, 0.0375, 0.0125, 0.0},
      // σ = y: N = 0, Mz = −∫y² dA = −0.5·0.3³/12.
      {"gradient along y", false, {0, 0, 1, 0}, 0.0, 0.0, -0.001125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = Linear_Rectangle(c.clockwise);
    const Bezugssystem before = q->bezug;
    const Schnittgroessen s = Resultants(q, c.p);
    EXPECT_NEAR(s.N, c.N, 1e-12);
    EXPECT_NEAR(s.My, c.My, 1e-12);
    EXPECT_NEAR(s.Mz, c.Mz, 1e-12);
    Expect_System(q, before);
    Delete_Querschnitt(q);
  }
}

TEST(SolmekIntegral, AngleTurnsAreConsistent) {
  Querschnitt* q = Make_Section_R();
  Set_Querschnitt_Bezugssystem(q, 0.02, 0.1, 0.2, 0);
  const Bezugssystem before = q->bezug;
  const Schnittgroessen a = Resultants(q, {0.3, -1.0, 2.0, 0});
  const Schnittgroessen b = Resultants(q, {0.3 + 2 * kPi, -1.0, 2.0, 0});
  EXPECT_NEAR(a.N, b.N, 1e-9);
  EXPECT_NEAR(a.My, b.My, 1e-9);
  EXPECT_NEAR(a.Mz, b.Mz, 1e-9);
  Expect_System(q, before);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, HandValuesOfTheRectangle) {
  // Concrete of R alone, strain 0 at the top growing to −2 at the bottom
  // (θ = −π/2, e = −4z): σ = −17000·(4z − 4z²); N = b·∫σ dz = −1700,
  // My = b·∫σ·z dz = −531.25 (exact for the parabola with 3 Gauss points).
  Querschnitt* q = Make_Section_R(false);
  Schnittgroessen s = Resultants(q, {-kPi / 2, 0, 4, 0});
  EXPECT_NEAR(s.N, -1700.0, 1e-9);
  EXPECT_NEAR(s.My, -531.25, 1e-9);
  EXPECT_NEAR(s.Mz, 0.0, 1e-9);
  // EN 1992-1-1 3.1.7: −3.5 at the top, zero line at x = 0.30: force
  // 17/21·b·x·fcd at 99/238·x from the top. Tolerance 1e-9 relative.
  const double x = 0.30, F = 17.0 / 21.0 * 0.3 * x * 17000.0;
  s = Resultants(q, {kPi / 2, -3.5, 3.5 / x, 0});
  EXPECT_NEAR(s.N, -F, F * 1e-9);
  EXPECT_NEAR(s.My, -F * 99.0 / 238.0 * x, F * 1e-9);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, CircleKernel) {
  // Pile: uniform −2: concrete −17000·A with A by the 5-point rule in φ
  // (exact πR² = 0.502655 gives −8545.13), bars 12·3.1416e-4·−400000.
  Querschnitt* q = Make_Pile_Section();
  const Schnittgroessen s = Resultants(q, {0, -2, 0, 0});
  EXPECT_NEAR(s.N, -10053.36, 0.01);
  EXPECT_NEAR(s.N, -17000 * kPi * 0.16 - 12 * 3.1416e-4 * 400000, 0.3);
  EXPECT_NEAR(s.My, 0.0, 1e-9);
  EXPECT_NEAR(s.Mz, 0.0, 1e-9);

  // A hole of radius −R cancels the disc exactly; radius 0 adds nothing.
  Querschnitt* h = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(h, 1, 2, kLinear);
  Querschnittsknoten* m = New_Querschnittsknoten(1, 0.2, 0.1);
  Add_Querschnittsknoten(h, m);
  Add_Querschnittsgruppe(h, New_Kreisgruppe(1, l, m, 0.5));
  Add_Querschnittsgruppe(h, New_Kreisgruppe(2, l, m, -0.5));
  Add_Querschnittsgruppe(h, New_Kreisgruppe(3, l, m, 0.0));
  const Schnittgroessen z = Resultants(h, {0.4, 1, 3, 0});
  EXPECT_NEAR(z.N, 0.0, 1e-12);
  EXPECT_NEAR(z.My, 0.0, 1e-12);
  Delete_Querschnitt(h);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, LineGroupsAndReferenceLaws) {
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 2, kLinear);
  Querschnittsknoten* a = New_Querschnittsknoten(1, -1, 0.5);
  Querschnittsknoten* b = New_Querschnittsknoten(2, 1, 0.5);
  Querschnittsknoten* c = New_Querschnittsknoten(3, 1, 1.5);
  for (auto* k : {a, b, c}) Add_Querschnittsknoten(q, k);
  Querschnittskante* ab = New_Querschnittskante(1, a, b, 0);
  Querschnittskante* bc = New_Querschnittskante(2, b, c, 0.3);  // the rise is ignored
  Add_Querschnittskante(q, ab);
  Add_Querschnittskante(q, bc);
  Querschnittsgruppe* g = New_Liniengruppe(1, l);
  Add_Linie_to_Liniengruppe(g, ab, 0.01);
  Add_Linie_to_Liniengruppe(g, bc, 0.02);  // parallel to z: its full length counts
  Add_Querschnittsgruppe(q, g);
  // σ = 1: N = 2·0.01 + 1·0.02; My = 0.02·0.5 + 0.02·1.0; Mz = −(0 + 0.02·1).
  Schnittgroessen s = Resultants(q, {0, 1, 0, 0});
  EXPECT_NEAR(s.N, 0.04, 1e-12);
  EXPECT_NEAR(s.My, 0.03, 1e-12);
  EXPECT_NEAR(s.Mz, -0.02, 1e-12);
  // σ = y across the first strip: ∫y·0.01 dy over −1..1 = 0; Mz = −∫y² = −0.02/3.
  s = Resultants(q, {0, 0, 1, 0});
  EXPECT_NEAR(s.Mz, -0.01 * 2.0 / 3.0 - 0.02, 1e-12);

  // A law referring to itself counts once; a reference value 0 adds nothing;
  // a reference to another law adds its resultants times the value.
  Set_Spannungsdehnungslinie_Bezug(l, l, 1.0);
  EXPECT_NEAR(Resultants(q, {0, 1, 0, 0}).N, 0.04, 1e-12);
  Spannungsdehnungslinie* zwei = Add_Linie(q, 2, 2, kLinear);
  Reset_Querschnitt_Status(q, kQsLinien);  // a law added after the evaluation
  Set_Spannungsdehnungslinie_Bezug(l, zwei, 0.0);
  EXPECT_NEAR(Resultants(q, {0, 1, 0, 0}).N, 0.04, 1e-12);
  Set_Spannungsdehnungslinie_Bezug(l, zwei, 0.5);
  EXPECT_NEAR(Resultants(q, {0, 1, 0, 0}).N, 0.06, 1e-12);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, TangentMatchesDifferences) {
  // Every entry of the block against central differences of the resultants:
  // columns are the strain at the origin, the coefficient of z and of −y.
  Querschnitt* q = Make_Section_R();
  Set_Querschnitt_Bezugssystem(q, 0.01, 0.2, 0.0, 0);
  const Dehnungsebene_Kartesisch c{-1.0, 1.5, 3.0, 0};  // strain ε + ky·y + kz·z
  Expect_Tangent_Matches_Differences(q, c, 3);
  Dehnungsebene p;
  Dehnungsebene_from_Kartesisch(&c, &p);
  Schnittgroessen_Tangente t{};
  // Component factors: F1 = 0 switches My off and keeps K regular.
  const double f[4] = {1, 0, 1, 1};
  Set_Querschnitt_Materialfaktoren(f);
  Calc_Querschnitt_Tangente(q, &p, 1.0, &t);
  EXPECT_EQ(t.My, 0.0);
  EXPECT_EQ(t.k[8 + 1], 1e-6);
  Set_Querschnitt_Materialfaktoren(nullptr);
  EXPECT_EQ(Get_Querschnitt_Materialfaktoren(nullptr), nullptr);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, StrainFieldsAndPreStrain) {
  // σ = ε with a group field c0 = 1 and ψ = −1: the strain is 1 everywhere,
  // N = A and T = ∫σ·e dA = A.
  Querschnitt* q = Linear_Rectangle();
  const Auswertungsart mit_feldern{0x2000, 0, 0};
  Set_Querschnitt_Auswertungsart(q, &mit_feldern);
  const Gruppen_Dehnungsfeld feld{1.0, 0, 0, kDehnungsfeldAktiv, 0};
  Set_Querschnitt_Rechenoptionen(kDehnungsfeldAktiv);
  Set_Gruppe_Dehnungsfeld(Get_Querschnittsgruppe(q, 0), &feld);
  Update_Querschnitt(q, nullptr);
  EXPECT_EQ(Check_Querschnitt_Dehnungsfelder(q), 1);
  Schnittgroessen s = Resultants(q, {0, 0, 0, -1});
  EXPECT_NEAR(s.N, 0.15, 1e-12);
  EXPECT_NEAR(s.T, 0.15, 1e-12);
  Set_Querschnitt_Rechenoptionen(0);
  EXPECT_NEAR(Resultants(q, {0, 0, 0, -1}).N, 0.0, 1e-12);

  // A law pre-strain 0.5 adds to the plane, scaled by the module's scale.
  Spannungsdehnungslinie* l = Get_Spannungsdehnungslinie(q, 0);
  double w[10];
  Copy_Gruppe_Linienwerte(w, Get_Querschnittsgruppe(q, 0));
  w[kEpsV] = 0.5;
  Set_Spannungsdehnungslinie_Werte(q, l, w);
  EXPECT_NEAR(Resultants(q, {0, 1, 0, 0}).N, 1.5 * 0.15, 1e-12);
  Set_Vordehnungsskalierung(2.0);
  EXPECT_NEAR(Resultants(q, {0, 1, 0, 0}).N, 2.0 * 0.15, 1e-12);
  EXPECT_EQ(l->vordehnung.eps, 0.5);  // the law itself is untouched
  double e = 0, sigma = 0;
  Calc_Gruppe_Spannung(Get_Querschnittsgruppe(q, 0), nullptr, 0, 0, &e, &sigma);
  EXPECT_EQ(e, 1.0);
  EXPECT_EQ(sigma, 1.0);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, FieldColumnAndRowMatchDifferences) {
  // All sixteen entries of the block with group fields taking part, a law
  // pre-strain, a turned plane and a moved, turned reference system: the
  // field column is the derivative by the coefficient of +e (the strain has
  // −ψ·e), the field row that of −T.
  Querschnitt* q = Make_Section_R();
  Set_Querschnitt_Bezugssystem(q, 0.01, 0.2, 0.3, 0);
  const Auswertungsart mit_feldern{0x2000, 0, 0};
  Set_Querschnitt_Auswertungsart(q, &mit_feldern);
  const Gruppen_Dehnungsfeld feld{0.5, 1.0, -2.0, kDehnungsfeldAktiv, 0};
  Set_Querschnitt_Rechenoptionen(kDehnungsfeldAktiv);
  Set_Gruppe_Dehnungsfeld(Get_Querschnittsgruppe(q, 0), &feld);
  Set_Gruppe_Dehnungsfeld(Get_Querschnittsgruppe(q, 1), &feld);
  double w[10];
  Copy_Gruppe_Linienwerte(w, Get_Querschnittsgruppe(q, 1));
  w[kEpsV] = 0.3;
  Set_Spannungsdehnungslinie_Werte(q, Get_Spannungsdehnungslinie(q, 1), w);
  const Bezugssystem before = q->bezug;
  const Dehnungsebene_Kartesisch c{-1.0, 1.5, 3.0, 0.4};
  const Schnittgroessen_Tangente t = Expect_Tangent_Matches_Differences(q, c, 4);
  Dehnungsebene p;
  Dehnungsebene_from_Kartesisch(&c, &p);
  const Schnittgroessen s = Resultants(q, p);
  EXPECT_NE(s.T, 0.0);
  EXPECT_EQ(t.T, s.T);
  Expect_System(q, before);
  Set_Querschnitt_Rechenoptionen(0);
  Delete_Querschnitt(q);
}

TEST(SolmekIntegral, SegmentShapesAtABar) {
  // One segment σ = 10 + 100·g(t), t = (e − 1)·0.5, upper bound 3 (unless
  // given), read by a bar of 0.002 m² at (0.1, 0.2) with factor 3 and κ = 0:
  // N = 0.006·σ, My = 0.2·N, Mz = −0.1·N, K(0, 0) = 0.006·Et with
  // Et = 100·0.5·g'(t). Hand values from the shape formulas.
  struct Case {
    const char* name;
    int form;
    double n, e, bound, sigma, et;
  } cases[] = {
      {"constant", 0, 0, 2.0, 3, 10, 0},
      {"linear, t 0.5", 1, 0, 2.0, 3, 60, 50},
      {"linear at its upper bound", 1, 0, 2.0, 2.0, 60, 50},
      {"parabola, t 0.5: g 0.75, g' 1", 2, 0, 2.0, 3, 85, 50},
      {"parabola beyond t 1 is not limited: g 0.75, g' -1", 2, 0, 4.0, 5, 85, -50},
      {"power n 2, t 0.5: g 0.75, g' 1", 3, 2, 2.0, 3, 85, 50},
      {"power beyond t 1: g 1, g' 0", 3, 2, 4.0, 5, 110, 0},
      {"rational n 3, t 0.5: g 5/6, g' 7/9", 4, 3, 2.0, 3, 10 + 500.0 / 6, 50 * 7.0 / 9},
      {"cubic, t 0.5: g 12/17, g' 336/289", 5, 0, 2.0, 3, 10 + 1200.0 / 17, 50 * 336.0 / 289},
      {"circular, t 0.6: g 0.2, g' 0.75", 6, 0, 2.2, 3, 30, 37.5},
      {"unknown shape 7 is the power law", 7, 2, 2.0, 3, 85, 50},
      {"shape -1 carries nothing", -1, 0, 2.0, 3, 0, 0},
      {"beyond the last upper bound", 1, 0, 4.0, 3, 0, 0},
  };
  Querschnitt* q = New_Querschnitt(1, 0);
  Querschnittsknoten* k = New_Querschnittsknoten(1, 0.1, 0.2);
  Add_Querschnittsknoten(q, k);
  // The group's own law is not read: the kernel takes the law it is given.
  Querschnittsgruppe* g = New_Punktgruppe(1, Add_Linie(q, 1, 2, kLinear));
  Add_Punkt_to_Punktgruppe(g, k, 0.002);
  Add_Querschnittsgruppe(q, g);
  Update_Querschnitt(q, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spannungsdehnungslinie l{};
    l.anzahl = 1;
    Linienabschnitt& s = l.abschnitte[0];
    s.form = c.form, s.d0 = 1.0, s.d1 = c.bound, s.d4 = 10, s.d5 = 100, s.d6 = 0.5, s.d7 = c.n;
    const Dehnungsebene p{0, c.e, 0, 0};
    Schnittgroessen_Tangente t{};
    EXPECT_EQ(Calc_Punktgruppe_Integral(&l, &p, g->elemente, 3.0, &t,
                                        kIntegralKraefte | kIntegralTangente, nullptr),
              1);
    EXPECT_NEAR(t.N, 0.006 * c.sigma, 1e-12);
    EXPECT_NEAR(t.My, 0.2 * 0.006 * c.sigma, 1e-12);
    EXPECT_NEAR(t.Mz, -0.1 * 0.006 * c.sigma, 1e-12);
    EXPECT_NEAR(t.k[0], 0.006 * c.et, 1e-12);
  }
  Delete_Querschnitt(q);
}

TEST(SolmekQuerschnittswerte, RectangleAgainstPolygonFormulas) {
  // R moved to y 0 … 0.30: A = bh, centroid (b/2, h/2), about the origin
  // Iyy0 = bh³/3, Izz0 = hb³/3, Iyz0 = b²h²/4; principal bh³/12, hb³/12.
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 1, kBetonR);
  Add_Rechteck_R(q, l, 0.15);
  Querschnittswerte w{};
  ASSERT_EQ(Calc_Querschnittswerte(q, kQwBeton, 1000, &w), 1);
  const double ys[4] = {0, 0.3, 0.3, 0}, zs[4] = {0, 0, 0.5, 0.5};
  EXPECT_NEAR(w.A, Polygon_Area(4, ys, zs), 1e-15);
  EXPECT_NEAR(w.ys, 0.15, 1e-15);
  EXPECT_NEAR(w.zs, 0.25, 1e-15);
  EXPECT_NEAR(w.Iyy0, Polygon_Inertia_About_X(4, ys, zs), 1e-15);
  EXPECT_NEAR(w.Izz0, Polygon_Inertia_About_Y(4, ys, zs), 1e-15);
  EXPECT_NEAR(w.Iyz0, Polygon_Product_Of_Inertia(4, ys, zs), 1e-15);
  EXPECT_NEAR(w.Iyy0, 0.0125, 1e-15);
  EXPECT_NEAR(w.Izz0, 0.0045, 1e-15);
  EXPECT_NEAR(w.Iyz0, 0.005625, 1e-15);
  EXPECT_NEAR(w.I1, 0.003125, 1e-15);
  EXPECT_NEAR(w.I2, 0.001125, 1e-15);
  EXPECT_EQ(w.phi, 0.0);
  // Level 1 stops after the centroid; the steel mask finds nothing here.
  Calc_Querschnittswerte(q, kQwBeton, 1, &w);
  EXPECT_EQ(w.Iyy0, 0.0);
  Calc_Querschnittswerte(q, kQwStahl, 0, &w);
  EXPECT_EQ(w.A, 0.0);
  Delete_Querschnitt(q);
}

TEST(SolmekQuerschnittswerte, TurnedSquareAndCircle) {
  // A square turned by 30°: equal principal values, φ = 0.
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 1, kBetonR);
  std::vector<double> y, z;
  for (int k = 0; k < 4; ++k) {
    const double a = kPi / 6 + k * kPi / 2;
    y.push_back(std::cos(a));
    z.push_back(std::sin(a));
  }
  Add_Polygon(q, l, y, z);
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwAlle, 0, &w);
  EXPECT_NEAR(w.I1, w.I2, 1e-12);
  EXPECT_EQ(w.phi, 0.0);
  Delete_Querschnitt(q);

  // Circle R = 1 at the origin: A = π from the closed form of the constant
  // law, the second moments by the 5-point rule in φ, 1.67 % below π/4.
  q = New_Querschnitt(1, 0);
  l = Add_Linie(q, 1, 1, kBetonR);
  Querschnittsknoten* m = New_Querschnittsknoten(1, 0, 0);
  Add_Querschnittsknoten(q, m);
  Add_Querschnittsgruppe(q, New_Kreisgruppe(1, l, m, 1.0));
  Calc_Querschnittswerte(q, kQwAlle, 0, &w);
  EXPECT_EQ(w.A, kPi);
  EXPECT_NEAR(w.Iyy0, 0.772306, 1e-6);
  EXPECT_NEAR(w.Izz0, 0.772306, 1e-6);
  EXPECT_NEAR(w.Iyy0 / (kPi / 4), 1 - 0.0167, 0.0005);
  Delete_Querschnitt(q);
}

TEST(SolmekQuerschnittswerte, RotatedRectanglePrincipalAxes) {
  // A 2 × 1 rectangle turned by 20° about its centre: I1 = 2·1³/12 about the
  // long axis, I2 = 1·2³/12, φ = 20°.
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 1, kBetonR);
  const double a = 20 * kPi / 180, c = std::cos(a), s = std::sin(a);
  std::vector<double> y, z;
  const double py[4] = {-1, 1, 1, -1}, pz[4] = {-0.5, -0.5, 0.5, 0.5};
  for (int k = 0; k < 4; ++k) {
    y.push_back(3 + c * py[k] - s * pz[k]);
    z.push_back(1 + s * py[k] + c * pz[k]);
  }
  Add_Polygon(q, l, y, z);
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwAlle, 0, &w);
  EXPECT_NEAR(w.A, 2.0, 1e-12);
  EXPECT_NEAR(w.I1, 2.0 / 12, 1e-12);
  EXPECT_NEAR(w.I2, 8.0 / 12, 1e-12);
  EXPECT_NEAR(std::fabs(w.phi), a, 1e-12);
  Delete_Querschnitt(q);
}

TEST(SolmekQuerschnittswerte, FieldValueAndKindMasks) {
  // Ie = ∫e² dA over y ±0.15, z 0 … 0.5 (b 0.3, h 0.5), whatever the
  // reference system: e = 1 + 2z: b·(h + 2h² + 4h³/3) = 0.35;
  // e = 1 + y + z: b·((1 + h)³ − 1)/3 + h·2·0.15³/3 = 0.238625.
  struct Case {
    const char* name;
    Gruppen_Dehnungsfeld feld;
    Bezugssystem system;
    double Ie;
  } cases[] = {
      {"field along z", {1, 0, 2, kDehnungsfeldAktiv, 0}, {0, 0, 0}, 0.35},
      {"field along z, moved system", {1, 0, 2, kDehnungsfeldAktiv, 0}, {0.1, 0.2, 0.3}, 0.35},
      {"oblique field", {1, 1, 1, kDehnungsfeldAktiv, 0}, {0, 0, 0}, 0.238625},
      {"oblique field, moved system", {1, 1, 1, kDehnungsfeldAktiv, 0}, {0.1, 0.2, 0.3}, 0.238625},
      {"field not active", {1, 1, 1, 0, 0}, {0, 0, 0}, 0.0},
  };
  Set_Querschnitt_Rechenoptionen(kDehnungsfeldAktiv);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = New_Querschnitt(1, 0);
    Querschnittsgruppe* g = Add_Rechteck_R(q, Add_Linie(q, 1, 1, kBetonR));
    Set_Gruppe_Dehnungsfeld(g, &c.feld);
    Set_Querschnitt_Bezugssystem_Record(q, &c.system, 0);
    Querschnittswerte w{};
    ASSERT_EQ(Calc_Querschnittswerte(q, kQwAlle, 0, &w), 1);
    EXPECT_NEAR(w.Ie, c.Ie, 1e-12);
    EXPECT_NEAR(w.A, 0.15, 1e-12);
    // Level 2 stops before the field value.
    Calc_Querschnittswerte(q, kQwAlle, 2, &w);
    EXPECT_EQ(w.Ie, 0.0);
    EXPECT_EQ(q->bezug.alpha, c.system.alpha);
    Delete_Querschnitt(q);
  }
  // Without the option bit no field takes part; a circle adds nothing to Ie.
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* l = Add_Linie(q, 1, 1, kBetonR);
  Querschnittsgruppe* g = Add_Rechteck_R(q, l);
  Set_Gruppe_Dehnungsfeld(g, &cases[0].feld);
  Querschnittsknoten* m = New_Querschnittsknoten(50, 0, 1);
  Add_Querschnittsknoten(q, m);
  Querschnittsgruppe* kreis = New_Kreisgruppe(3, l, m, 0.1);
  Add_Querschnittsgruppe(q, kreis);
  Set_Gruppe_Dehnungsfeld(kreis, &cases[0].feld);
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwAlle, 0, &w);
  EXPECT_NEAR(w.Ie, 0.35, 1e-12);
  Set_Querschnitt_Rechenoptionen(0);
  Calc_Querschnittswerte(q, kQwAlle, 0, &w);
  EXPECT_EQ(w.Ie, 0.0);
  Delete_Querschnitt(q);

  // Mask 0x2 takes the steel groups whose option word is set (the upper bar
  // at z 0.05 here), 0x4 the others (the lower bar at z 0.45).
  q = Make_Section_R();
  Auswertungsart alt{}, bemessen{1, 0, 1.0};
  Set_Gruppe_Auswertungsart(&alt, Get_Querschnittsgruppe(q, 1), &bemessen);
  Calc_Querschnittswerte(q, kQwStahlBemessen, 1, &w);
  EXPECT_NEAR(w.A, 0.001, 1e-15);
  EXPECT_NEAR(w.zs, 0.05, 1e-12);
  Calc_Querschnittswerte(q, kQwStahl, 1, &w);
  EXPECT_NEAR(w.A, 0.001, 1e-15);
  EXPECT_NEAR(w.zs, 0.45, 1e-12);
  Calc_Querschnittswerte(q, kQwBeton | kQwStahl | kQwStahlBemessen, 1, &w);
  EXPECT_NEAR(w.A, 0.152, 1e-12);
  Delete_Querschnitt(q);
}

}  // namespace
