#include "tarvextr/steelcheck/tsv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsv_test {

constexpr double kFy = 23.5;  // S235, kN/cm²

// Welded I 300 x 150 x 8 x 12 mm idealised: flanges 15 x 1.2 at z = -/+14.4,
// web 27.6 x 0.8 between them.
TSV_Querschnitt Welded_I() {
  TSV_Querschnitt q;
  q.klasse = kTsvClassI;
  q.zo = -14.4, q.bo = 15, q.to = 1.2;
  q.zu = 14.4, q.bu = 15, q.tu = 1.2;
  q.hs = 27.6, q.ts = 0.8;
  return q;
}

TSV_Ergebnis Eval(const TSV_Schnittgroessen& f, const TSV_Querschnitt& q, int* search = nullptr) {
  const TSV_Parameter p{0, kFy};
  TSV_Ergebnis r;
  EXPECT_EQ(Eval_TSV(&f, &p, &q, &r, search), 1);
  return r;
}

constexpr int kPlates = kTsvUpperFlange | kTsvLowerFlange | kTsvWeb;
constexpr int kComplete =
    kTsvShearPassed | kTsvFlangesPassed | kTsvNormalPassed | kTsvMomentChecked | kTsvApplied | kTsvUtilisation;

TEST(TsvTest, IUnderMajorMomentReachesThePlasticMoment) {
  TSV_Schnittgroessen f;
  f.My = 10000;
  int search = -1;
  const TSV_Ergebnis r = Eval(f, Welded_I(), &search);
  // Wpl,y = 2*150*12*144 + 8*276²/4 = 670 752 mm³ (EN 1993-1-1 6.2.5), Mpl = Wpl*fy.
  const double mpl = 670.752 * kFy;
  EXPECT_NEAR(r.Mmax, mpl, 1e-6);
  EXPECT_NEAR(r.Mmin, -mpl, 1e-6);
  EXPECT_NEAR(r.U, 10000 / mpl, 1e-9);
  EXPECT_DOUBLE_EQ(r.U, r.U_My);
  EXPECT_EQ(r.Vo, 0);
  EXPECT_EQ(r.Vu, 0);
  EXPECT_EQ(r.MSa_o, 0);
  EXPECT_EQ(r.MSa_u, 0);
  EXPECT_EQ(r.rho_o, 1);
  EXPECT_EQ(r.rho_s, 1);
  EXPECT_DOUBLE_EQ(r.Nmin, -r.Nmax);
  EXPECT_EQ(r.status, kComplete | kPlates);
  EXPECT_EQ(search, 1);
}

TEST(TsvTest, WebShearReducesTheWebByItsUtilisation) {
  TSV_Schnittgroessen f;
  f.My = 10000;
  f.Vz = 200;
  const TSV_Ergebnis r = Eval(f, Welded_I());
  // V_pl,Rd = A_v fy/sqrt(3) with A_v = h_w t_w = 27.6*0.8 (6.2.6).
  const double u_tau = 200 / (27.6 * 0.8 * kFy / std::sqrt(3.0));
  EXPECT_NEAR(r.U_tau_s, u_tau, 1e-9);
  EXPECT_NEAR(r.U_tau, 0.668, 5e-4);
  const double rho = std::sqrt(1 - u_tau * u_tau);
  EXPECT_NEAR(r.rho_s, rho, 1e-9);
  EXPECT_NEAR(r.rho_s, 0.745, 5e-4);
  // Flanges full, the web's plastic moment reduced by rho.
  const double m = 2 * 15 * 1.2 * kFy * 14.4 + rho * 0.8 * 27.6 * 27.6 / 4 * kFy;
  EXPECT_NEAR(r.Mmax, m, 1e-6);
  EXPECT_NEAR(r.U, 10000 / m, 1e-9);
  EXPECT_NEAR(r.U, 0.673, 5e-4);
}

TEST(TsvTest, LateralMomentAndBimomentGoIntoTheFlanges) {
  struct Case {
    double mz, b, msa_o, msa_u;
  };
  const double a = 28.8;
  for (const Case& c : {Case{2000, 0, 1000, 1000}, Case{0, 1440, -1440 / a, 1440 / a}}) {
    TSV_Schnittgroessen f;
    f.Mz = c.mz;
    f.B = c.b;
    const TSV_Ergebnis r = Eval(f, Welded_I());
    EXPECT_NEAR(r.MSa_o, c.msa_o, 1e-9);
    EXPECT_NEAR(r.MSa_u, c.msa_u, 1e-9);
  }
  // A flange's own plastic moment b²t/4 fy = 1586.25 kNcm: 1000 uses 0.6304,
  // and its normal force range follows M/Mpl + (N/Npl)² = 1.
  TSV_Schnittgroessen f;
  f.Mz = 2000;
  const TSV_Ergebnis r = Eval(f, Welded_I());
  const double m = 1000 / (15 * 15 * 1.2 / 4 * kFy);
  EXPECT_NEAR(r.U_MS_o, m, 1e-12);
  EXPECT_NEAR(r.U_MS, m, 1e-12);
  EXPECT_NEAR(r.No_max, std::sqrt(1 - m) * 15 * 1.2 * kFy, 1e-9);
  EXPECT_NEAR(r.Nu_min, -std::sqrt(1 - m) * 15 * 1.2 * kFy, 1e-9);
}

TEST(TsvTest, MissingUpperFlangeLoadsTheLowerOne) {
  TSV_Querschnitt q = Welded_I();
  q.klasse = kTsvClassT;
  q.to = 0;
  TSV_Schnittgroessen f;
  f.Vy = 100;
  f.Mz = 500;
  const TSV_Ergebnis r = Eval(f, q);
  EXPECT_EQ(r.Vo, 0);
  EXPECT_EQ(r.MSa_o, 0);
  EXPECT_DOUBLE_EQ(r.Vu, 100);
  EXPECT_NEAR(r.MSa_u, 500, 1e-9);  // the idealised centroid moves, N is 0
  EXPECT_EQ(r.status & kPlates, kTsvLowerFlange | kTsvWeb);
  EXPECT_EQ(r.U_MS_o, 0);
}

TEST(TsvTest, EvaluationStopsWhereACheckFails) {
  TSV_Schnittgroessen shear;
  shear.Vz = 400;  // U_tau 1.335
  const TSV_Ergebnis s = Eval(shear, Welded_I());
  EXPECT_EQ(s.status, kTsvApplied | kPlates);
  EXPECT_GT(s.U_tau, 1);
  EXPECT_EQ(s.U_MS, -1.0);
  EXPECT_EQ(s.U_N, -1.0);
  EXPECT_EQ(s.U_My, -1.0);
  EXPECT_EQ(s.U, 0);

  TSV_Schnittgroessen normal;
  normal.N = 3000;  // Npl = (2*18 + 22.08)*23.5 = 1364.88
  const TSV_Ergebnis n = Eval(normal, Welded_I());
  EXPECT_EQ(n.status, kTsvShearPassed | kTsvFlangesPassed | kTsvApplied | kPlates);
  EXPECT_NEAR(n.Nmax, (2 * 18 + 22.08) * kFy, 1e-9);
  EXPECT_NEAR(n.U_N, 3000 / n.Nmax, 1e-12);
  EXPECT_EQ(n.U_My, -1.0);

  // Plates missing: only the presence bits.
  TSV_Querschnitt web_only = Welded_I();
  web_only.bo = web_only.bu = 0;
  TSV_Querschnitt no_web = Welded_I();
  no_web.ts = 0;
  EXPECT_EQ(Eval(normal, web_only).status, kTsvWeb);
  EXPECT_EQ(Eval(normal, no_web).status, kTsvUpperFlange | kTsvLowerFlange);
  EXPECT_EQ(Eval(normal, no_web).U, 0);
  TSV_Querschnitt unknown = Welded_I();
  unknown.klasse = 7;
  EXPECT_EQ(Eval(normal, unknown).status, 0);

  TSV_Ergebnis untouched;
  int search = 0;
  const TSV_Parameter p{0, kFy};
  const TSV_Querschnitt q = Welded_I();
  EXPECT_EQ(Eval_TSV(&normal, &p, &q, nullptr, &search), 0);
  EXPECT_EQ(search, 1);
  untouched.status = 99;
  EXPECT_EQ(Eval_TSV(&normal, nullptr, &q, &untouched, nullptr), 1);
  EXPECT_EQ(untouched.status, 0);
  EXPECT_EQ(untouched.rho_s, -1.0);
}

TEST(TsvTest, NormalForceShiftsTheMomentRange) {
  // With N the web takes N - 0 and keeps (Nspl² - N²) hs/(4 Nspl) of bending:
  // the classic I interaction for N within the web.
  TSV_Schnittgroessen f;
  f.N = 200;
  const TSV_Ergebnis r = Eval(f, Welded_I());
  const double nspl = 27.6 * 0.8 * kFy;
  const double m = 2 * 18 * kFy * 14.4 + (nspl * nspl - 200.0 * 200.0) * 27.6 / 4 / nspl;
  EXPECT_NEAR(r.Mmax, m, 1e-6);
  EXPECT_NEAR(r.Mmin, -m, 1e-6);
  EXPECT_NEAR(r.U_N, 200 / r.Nmax, 1e-12);
  EXPECT_EQ(r.U, r.U_N);
}

TEST(TsvTest, TubeAgainstClosedForms) {
  TSV_Querschnitt q;
  q.klasse = kTsvClassTube;
  q.hs = 20, q.ts = 1;
  const double a = 3.14159265358979 * (100 - 81);  // 59.69 cm²
  const double mpl = (8000.0 - 5832.0) / 6 * kFy;    // Wpl = (D³ - d³)/6
  TSV_Schnittgroessen f;
  f.My = 3000;
  f.Mz = 4000;  // resultant 5000
  f.Vz = 300;
  const TSV_Ergebnis r = Eval(f, q);
  // Tube V_pl = (2A/pi) fy/sqrt(3).
  const double u_tau = 300 / (2 * a / 3.14159265358979 * kFy / std::sqrt(3.0));
  EXPECT_NEAR(r.U_tau, u_tau, 1e-9);
  const double rho = std::sqrt(1 - u_tau * u_tau);
  EXPECT_NEAR(r.Nmax, a * kFy * rho, 1e-6);
  EXPECT_NEAR(r.Mmax, mpl * rho, 1e-6);
  EXPECT_NEAR(r.U_My, 5000 / (mpl * rho), 1e-9);
  EXPECT_EQ(r.status, kComplete | kTsvWeb | kTsvTube);

  TSV_Querschnitt thick = q;
  thick.ts = 20;
  EXPECT_EQ(Eval(f, thick).status, 0);  // wall not below the diameter
  TSV_Querschnitt bar = q;
  bar.klasse = kTsvClassBar;
  bar.ts = 10;  // solid: r = 0, Mpl = D³/6 fy
  TSV_Schnittgroessen m;
  m.My = 1000;
  EXPECT_NEAR(Eval(m, bar).U_My, 1000 / (8000.0 / 6 * kFy), 1e-9);
}

TEST(TsvTest, SolidRectangleUprightAndFlat) {
  TSV_Querschnitt q;
  q.klasse = kTsvClassRectangle;
  q.hs = 20, q.ts = 4;
  TSV_Schnittgroessen f;
  f.My = 4700;  // strong axis: Mpl = 20²*4/4*23.5 = 9400
  int search = -1;
  TSV_Ergebnis r = Eval(f, q, &search);
  EXPECT_NEAR(r.U_My, 0.5, 1e-12);
  EXPECT_NEAR(r.U_MS, 0.5, 1e-12);
  EXPECT_NEAR(r.U, 0.5, 1e-12);
  EXPECT_EQ(search, 0);
  EXPECT_EQ(r.status, kComplete | kTsvRectangle | kTsvWeb);
  std::swap(q.hs, q.ts);  // flat: My is the weak axis, Mpl = 4²*20/4*23.5 = 1880
  r = Eval(f, q);
  EXPECT_NEAR(r.U_My, 2.5, 1e-12);
  EXPECT_NEAR(r.U_MS, 0, 1e-12);
  TSV_Schnittgroessen n;
  n.N = 940;  // Npl = 80*23.5 = 1880
  EXPECT_NEAR(Eval(n, q).U, 0.5, 1e-12);
}

TEST(TsvTest, PrincipalAxesTurnTheForces) {
  // Turned by 90 degrees, Mz acts as the major moment.
  TSV_Querschnitt q = Welded_I();
  q.alpha = 3.14159265358979323846 / 2;
  TSV_Schnittgroessen f;
  f.Mz = -10000;
  const TSV_Ergebnis r = Eval(f, q);
  EXPECT_NEAR(r.My_s, 10000, 1e-9);
  EXPECT_NEAR(r.U, 10000 / (670.752 * kFy), 1e-9);
}

TEST(TsvTest, LoadIncreaseCombinesTheLimitFactor) {
  const double mpl = 670.752 * kFy;
  const TSV_Parameter p{0, kFy};
  const TSV_Querschnitt q = Welded_I();
  struct Case {
    double my, vz;
    double lo, hi;  // the accepted factor c gives U within [0.995, 1]: 1/c within U0*[1, 1/0.995]
  };
  const double v_pl = 27.6 * 0.8 * kFy / std::sqrt(3.0);
  for (const Case& c : {Case{10000, 0, 10000 / mpl, 10000 / mpl / 0.995},   // increased from 0.634
                        Case{2 * mpl, 0, 2.0, 2.0 / 0.995},                  // decreased from 2
                        Case{0, 1.25 * v_pl, 1.25, 1.25 / 0.995}}) {         // shear fails unscaled
    TSV_Schnittgroessen f;
    f.My = c.my;
    f.Vz = c.vz;
    TSV_Ergebnis r;
    ASSERT_EQ(Calc_TSV(&f, &p, &q, &r), 1);
    EXPECT_GE(r.U, c.lo - 1e-12) << c.my << " " << c.vz;
    EXPECT_LE(r.U, c.hi + 1e-12) << c.my << " " << c.vz;
    EXPECT_TRUE(r.status & kTsvUtilisation);
    EXPECT_EQ(r.My_s, c.my);  // the record describes the unscaled forces
  }
  // The shear failure of the unscaled forces stays visible in the bits.
  TSV_Schnittgroessen shear;
  shear.Vz = 1.25 * v_pl;
  TSV_Ergebnis r;
  Calc_TSV(&shear, &p, &q, &r);
  EXPECT_EQ(r.status & kTsvShearPassed, 0);

  // No search: below 0.005, within the band, the solid rectangle.
  for (const double u0 : {0.004, 0.997}) {
    TSV_Schnittgroessen f;
    f.My = u0 * mpl;
    Calc_TSV(&f, &p, &q, &r);
    EXPECT_NEAR(r.U, u0, 1e-12);
  }
  TSV_Querschnitt rect;
  rect.klasse = kTsvClassRectangle;
  rect.hs = 20, rect.ts = 4;
  TSV_Schnittgroessen f;
  f.My = 4700;
  Calc_TSV(&f, &p, &rect, &r);
  EXPECT_NEAR(r.U, 0.5, 1e-12);
  EXPECT_EQ(Calc_TSV(&f, &p, &q, nullptr), 0);
}

TEST(TsvTest, ResiduumMeasuresScaledForcesAgainstTheTarget) {
  const TSV_Parameter p{0, kFy};
  const TSV_Querschnitt q = Welded_I();
  TSV_Schnittgroessen f;
  f.My = 10000;
  TSV_Ergebnis r;
  TSV_Laststeigerung ctx{&f, &p, &q, &r, 0.9975};
  int error = 7;
  EXPECT_NEAR(TSV_Laststeigerung_Residuum(&ctx, &error, 1.5), 15000 / (670.752 * kFy) - 0.9975, 1e-12);
  EXPECT_EQ(error, 0);
  f.Vz = 1000;  // shear fails: incomplete
  EXPECT_EQ(TSV_Laststeigerung_Residuum(&ctx, &error, 1), 10.0);
  EXPECT_EQ(error, 1);
}

}  // namespace tsv_test
