#include "stbnch/schnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/vukstate.h"
#include "stbnch/bemerg.h"
#include "stbnch/testing/schicht_fixtures.h"

namespace schnitt_test {

using stbnch_testing::Platte;

TEST(Schnittkraefte, ParabolaRectangleByHand) {
  // 1.0 × 0.2 m, edges −0.0035/+0.0035, neutral axis 0.1: plateau −17500
  // from 0 to 0.042857 (750 kN at 0.021429), parabola 2/3·17500·0.057143 =
  // 666.67 kN at 3/8 of its length from the vertex (0.064286). About 0.1:
  // M = 750·0.078571 + 666.67·0.035714 = 82.738. The 3-point rule integrates
  // the parabola exactly.
  const Schichtenquerschnitt q = Platte();
  double N, M;
  ASSERT_EQ(Calc_Schnittkraefte(&q, nullptr, nullptr, 0, -0.0035, 0.0035, 0, &N, &M), 1);
  EXPECT_NEAR(N, -1416.6667, 1e-4);
  EXPECT_NEAR(M, 82.7381, 1e-4);
  // Mirrored plane: same N, opposite M.
  Calc_Schnittkraefte(&q, nullptr, nullptr, 0, 0.0035, -0.0035, 0, &N, &M);
  EXPECT_NEAR(N, -1416.6667, 1e-4);
  EXPECT_NEAR(M, -82.7381, 1e-4);
  // Uniform −0.001: −13125·0.2.
  Calc_Schnittkraefte(&q, nullptr, nullptr, 0, -0.001, -0.001, 0, &N, &M);
  EXPECT_NEAR(N, -2625.0, 1e-9);
  EXPECT_NEAR(M, 0.0, 1e-9);
}

// N and first moment about z = 0 of the concrete by 50 000 midpoint strips per layer
// of the law itself: an integration independent of the pieces and rules.
void Schnitt_Test_Streifen(const Schichtenquerschnitt& q, double eps_oben, double eps_unten,
                           double* N, double* S) {
  *N = *S = 0.0;
  const int m = 50000;
  for (int i = 0; i < q.anzahl_schichten; ++i) {
    const double dz = (q.z_unten[i] - q.z_oben[i]) / m;
    for (int k = 0; k < m; ++k) {
      const double z = q.z_oben[i] + (k + 0.5) * dz;
      const double eps = eps_oben + (eps_unten - eps_oben) * z / q.hoehe;
      const double b = q.breite_achse[i] + q.breite_steigung[i] * z;
      const double dF = Get_Betonspannung(&q.beton, eps) * b * dz;
      *N += dF;
      *S += dF * z;
    }
  }
}

TEST(Schnittkraefte, CurvedPiecesOnWideningLayersAgainstFineStrips) {
  // The circle's trapezoidal layers (width varying with z) under planes that
  // put the parabola, the plateau and the tension curve on them, both ways
  // round; the midpoint rule's error is far below the tolerance.
  struct Fall {
    const char* name;
    double eps_oben, eps_unten;
    bool zug;
  };
  const Fall faelle[] = {
      {"compression on top", -0.0035, 0.002, false},
      {"compression below", 0.001, -0.003, false},
      {"all compressed, parabola to plateau", -0.001, -0.0025, false},
      {"small curvature on the parabola", -0.0012, -0.0009, false},
      {"tension curve on top", 0.0002, -0.0035, true},
      {"tension curve below", -0.002, 0.00012, true},
  };
  for (const Fall& f : faelle) {
    Schichtenquerschnitt q = Platte();
    Set_Kreisring_Schichten(&q, 0.5, 0.0);
    if (f.zug) q.beton.fct = 2000.0, q.beton.eps_ct1 = 0.0001, q.beton.eps_ctu = 0.00015;
    double N = 0.0, S = 0.0, N_ref, S_ref;
    Integrate_Betonkraefte(&q.beton, q.anzahl_schichten, q.z_oben, q.z_unten, q.breite_steigung,
                           q.breite_achse, f.eps_oben, f.eps_unten, 0.0, q.hoehe, &N, &S);
    Schnitt_Test_Streifen(q, f.eps_oben, f.eps_unten, &N_ref, &S_ref);
    EXPECT_NEAR(N, N_ref, 1e-6 * std::fabs(N_ref)) << f.name;
    EXPECT_NEAR(S, S_ref, 1e-6 * std::fabs(S_ref)) << f.name;
  }
}

TEST(Schnittkraefte, LayersChangedInPlaceBetweenPlanes) {
  // The same arrays integrated again after the caller changed them: the
  // forces follow the new layers. Doubling every width doubles every term
  // exactly; the circle turned into a ring (same count of layers) is
  // checked against fine strips.
  Schichtenquerschnitt q = Platte();
  Set_Kreisring_Schichten(&q, 0.5, 0.0);
  const double eo = -0.0035, eu = 0.004;  // plateau, parabola and the tension side
  auto kraefte = [&](double* N, double* S) {
    *N = *S = 0.0;
    Integrate_Betonkraefte(&q.beton, q.anzahl_schichten, q.z_oben, q.z_unten, q.breite_steigung,
                           q.breite_achse, eo, eu, 0.0, q.hoehe, N, S);
  };
  double N1, S1, N2, S2;
  kraefte(&N1, &S1);
  for (int i = 0; i < q.anzahl_schichten; ++i) q.breite_achse[i] *= 2.0, q.breite_steigung[i] *= 2.0;
  kraefte(&N2, &S2);
  EXPECT_EQ(N2, 2.0 * N1);
  EXPECT_EQ(S2, 2.0 * S1);

  Set_Kreisring_Schichten(&q, 0.5, 0.3);
  double N_ref, S_ref;
  kraefte(&N2, &S2);
  Schnitt_Test_Streifen(q, eo, eu, &N_ref, &S_ref);
  EXPECT_NEAR(N2, N_ref, 1e-6 * std::fabs(N_ref));
  EXPECT_NEAR(S2, S_ref, 1e-6 * std::fabs(S_ref));
}

TEST(Schnittkraefte, LayersInAnyOrder) {
  // The circle's layers listed bottom to top, and with one pair swapped:
  // every layer the plane reaches counts, wherever it stands in the list.
  const double ebenen[][2] = {{-0.0035, 0.004}, {0.004, -0.0035}, {-0.0035, -0.0005}};
  for (int art = 0; art < 2; ++art) {
    Schichtenquerschnitt q = Platte();
    Set_Kreisring_Schichten(&q, 0.5, 0.0);
    const Schichtenquerschnitt geordnet = q;
    const int n = q.anzahl_schichten;
    for (int i = 0; i < n; ++i) {
      const int j = art == 0 ? n - 1 - i : (i == 3 ? 40 : i == 40 ? 3 : i);
      q.z_oben[i] = geordnet.z_oben[j], q.z_unten[i] = geordnet.z_unten[j];
      q.breite_oben[i] = geordnet.breite_oben[j], q.breite_unten[i] = geordnet.breite_unten[j];
      q.breite_steigung[i] = geordnet.breite_steigung[j], q.breite_achse[i] = geordnet.breite_achse[j];
    }
    for (const auto& e : ebenen) {
      double N = 0.0, S = 0.0, N_ref, S_ref;
      Integrate_Betonkraefte(&q.beton, n, q.z_oben, q.z_unten, q.breite_steigung, q.breite_achse,
                             e[0], e[1], 0.0, q.hoehe, &N, &S);
      Schnitt_Test_Streifen(q, e[0], e[1], &N_ref, &S_ref);
      EXPECT_NEAR(N, N_ref, 1e-6 * std::fabs(N_ref)) << art << ": " << e[0] << " " << e[1];
      EXPECT_NEAR(S, S_ref, 1e-6 * std::fabs(S_ref)) << art << ": " << e[0] << " " << e[1];
    }
  }
}

TEST(Schnittkraefte, ParabolaPieceAgainstGaussRule) {
  // On the parabola (n = 2) the stress is quadratic in z, so the 5-point
  // Gauss rule written out here integrates stress × width (× z) exactly:
  // thin and thick pieces, widening and narrowing, deep below the top,
  // both signs of the curvature, the tension branch (f < 0).
  struct Fall {
    const char* name;
    double b0, b1, za, zb, e0, kappa, f, eps_ref;
  };
  const Fall faelle[] = {
      {"thin layer, widening", 0.3, 2.0, 0.10, 0.115, -2.0, 10.0, 17000.0, -2.0},
      {"whole curve, narrowing", 1.0, -1.5, 0.3, 0.4, -8.0, 20.0, 17000.0, -2.0},
      {"deep below the top", 0.5, 0.01, 9.80, 9.95, -100.0, 10.0, 17000.0, -2.0},
      {"curvature upwards", 0.4, 0.3, 0.05, 0.30, -0.2, -6.0, 17000.0, -2.0},
      {"tension branch", 0.3, 0.5, 0.30, 0.32, -1.5, 5.0, -2000.0, 0.1},
  };
  const double x[5] = {0.5 - 0.4530899229693319963, 0.5 - 0.2692346550528415455, 0.5,
                       0.5 + 0.2692346550528415455, 0.5 + 0.4530899229693319963};
  const double w[5] = {0.1184634425280945438, 0.2393143352496832340, 0.2844444444444444444,
                       0.2393143352496832340, 0.1184634425280945438};
  for (const Fall& c : faelle) {
    double N = 0.0, S = 0.0, N_ref = 0.0, S_ref = 0.0;
    Integrate_Betonstreifen_Gauss(0, &N, &S, c.b0, c.b1, c.za, c.zb, c.e0, c.kappa, c.f, c.eps_ref, 2.0);
    for (int i = 0; i < 5; ++i) {
      const double z = c.za + (c.zb - c.za) * x[i];
      const double eta = std::fabs((c.e0 + c.kappa * z) / c.eps_ref);
      ASSERT_LE(eta, 1.0) << c.name;  // the piece lies on the curve
      const double dF = -c.f * (2.0 * eta - eta * eta) * (c.b0 + c.b1 * z) * (c.zb - c.za) * w[i];
      N_ref += dF;
      S_ref += dF * z;
    }
    EXPECT_NEAR(N, N_ref, 1e-12 * std::fabs(N_ref)) << c.name;
    EXPECT_NEAR(S, S_ref, 1e-12 * std::fabs(S_ref)) << c.name;
  }
}

TEST(Schnittkraefte, LinearLawAgainstSectionValues) {
  // n = 1 makes the law linear up to εc2: σ = E·ε with E = fc/0.002, so
  // N = E·ε(centroid)·A and M = E·κ·I.
  Schichtenquerschnitt q = Platte();
  q.beton.n = 1.0;
  const double E = 17500.0 / 0.002;
  double N, M;
  Calc_Schnittkraefte(&q, nullptr, nullptr, 0, -0.002, 0.0, 0, &N, &M);
  EXPECT_NEAR(N, E * -0.001 * 0.2, 1e-9);
  EXPECT_NEAR(M, E * 0.01 * (0.2 * 0.2 * 0.2 / 12.0), 1e-9);

  // The circle's 128-gon of circumradius R': I = n R'^4/24 · sin(2π/n)(2 + cos(2π/n)).
  Set_Kreisring_Schichten(&q, 0.5, 0.0);
  const double r = q.z_schwerpunkt, h = q.hoehe;
  const double I = 128.0 * std::pow(r, 4) / 24.0 * std::sin(2.0 * std::numbers::pi / 128.0) *
                   (2.0 + std::cos(2.0 * std::numbers::pi / 128.0));
  Calc_Schnittkraefte(&q, nullptr, nullptr, 0, -0.002, 0.0, 0, &N, &M);
  EXPECT_NEAR(N, E * -0.001 * std::numbers::pi * 0.25, 1e-7);
  EXPECT_NEAR(M, E * (0.002 / h) * I, 1e-7);
}

TEST(Schnittkraefte, BarsAndLayers) {
  // Two bars of 0.001 m² at 0.03 and 0.17 at uniform 0.003: 500 kN each,
  // concrete 0, M = 500·(0.03 − 0.1) + 500·(0.17 − 0.1) = 0.
  Schichtenquerschnitt q = Platte();
  const double A[2] = {0.001, 0.001};
  const double z[2] = {0.03, 0.17}, z_rueck[2] = {0.17, 0.03};
  double N, M;
  Calc_Schnittkraefte(&q, A, z, 2, 0.003, 0.003, 0, &N, &M);
  EXPECT_NEAR(N, 1000.0, 1e-9);
  EXPECT_NEAR(M, 0.0, 1e-9);

  // Laws by depth: the shallower bar gets stahl_oben, whatever the order.
  q.stahl_oben.fy = q.stahl_oben.fy_d = 400000.0;
  for (const double* zz : {z, z_rueck}) {
    Calc_Schnittkraefte(&q, A, zz, 2, 0.003, 0.003, 0, &N, &M);
    EXPECT_NEAR(N, 900.0, 1e-9);
    EXPECT_NEAR(M, 400.0 * -0.07 + 500.0 * 0.07, 1e-9);
  }
  // alle_stab: every bar stahl_stab (500 MPa).
  Calc_Schnittkraefte(&q, A, z, 2, 0.003, 0.003, 1, &N, &M);
  EXPECT_NEAR(N, 1000.0, 1e-9);

  // The record's own layers count as well: 0.002 m² at 0.16 with the same
  // plane and no bars.
  q.anzahl_lagen = 1, q.as_lage[0] = 0.002, q.z_lage[0] = 0.16;
  Calc_Schnittkraefte(&q, nullptr, nullptr, 0, 0.003, 0.003, 0, &N, &M);
  EXPECT_NEAR(N, 1000.0, 1e-9);
  EXPECT_NEAR(M, 1000.0 * 0.06, 1e-9);
}

TEST(Schnittkraefte, CapacitiesRefused) {
  Schichtenquerschnitt q = Platte();
  std::vector<double> A(65, 0.0001), z(65, 0.1);
  double N = 7, M = 7;
  EXPECT_EQ(Calc_Schnittkraefte(&q, A.data(), z.data(), 65, -0.001, -0.001, 0, &N, &M), 0);
  EXPECT_EQ(N, 0.0);
  EXPECT_EQ(M, 0.0);
  EXPECT_EQ(Calc_Schnittkraefte(&q, A.data(), z.data(), 64, -0.001, -0.001, 0, &N, &M), 1);
  q.anzahl_lagen = 51;
  EXPECT_EQ(Calc_Schnittkraefte(&q, nullptr, nullptr, 0, -0.001, -0.001, 0, &N, &M), 0);
  q.anzahl_lagen = 0, q.anzahl_schichten = 65;
  EXPECT_EQ(Calc_Schnittkraefte(&q, nullptr, nullptr, 0, -0.001, -0.001, 0, &N, &M), 0);
}

TEST(Schnittkraefte, BarAreaForStrain) {
  Schichtenquerschnitt q = Platte();
  const Stahllinie laws[2] = {q.stahl_stab, q.stahl_stab};
  const double z[2] = {0.03, 0.17};
  double ss, ssz, sa, nb, mb, m, a;
  // Uniform −0.001 with a compressive target of −3045: the concrete takes
  // −2625, each bar −210000 kN/m², so A = (−3045 + 2625)/(−420000) = 0.001.
  double rest = Calc_Stabflaeche_Fuer_Dehnung(&q, laws, z, 2, -3045.0, -0.001, -0.001, &ss, &ssz,
                                              &sa, &nb, &mb, &m, &a);
  EXPECT_NEAR(rest, 0.0, 1e-9);
  EXPECT_NEAR(a, 0.001, 1e-12);
  EXPECT_NEAR(ss, -420000.0, 1e-9);
  EXPECT_NEAR(nb, -2625.0, 1e-9);
  EXPECT_NEAR(sa, 210000.0 * 0.07 * 2.0, 1e-6);
  // All bars compressed, tensile target: no area, the whole force is left.
  rest = Calc_Stabflaeche_Fuer_Dehnung(&q, laws, z, 2, 100.0, -0.001, -0.001, &ss, &ssz, &sa, &nb,
                                       &mb, &m, &a);
  EXPECT_EQ(a, 0.0);
  EXPECT_NEAR(rest, 100.0 - nb, 1e-9);
}

// The sums of a plane kept over a walk answer only for the section, laws
// and depths they were made on: whatever changed between two walks (a layer,
// the concrete, a bar's law or depth, the number of bars) is integrated
// afresh, and a walk within a walk on another section leaves the outer one
// with its own sums. Every result is byte for byte that of no table.
TEST(Schnittkraefte, BarAreaSumsKeptByPlaneAnswerOnlyTheirSection) {
  struct Ausgang {
    double rest, ss, ssz, sa, nb, mb, m, a;
  };
  const double N_soll = -3045.0;
  const double ebenen[][2] = {{-0.0035, 0.002}, {-0.001, -0.0025}, {0.0002, -0.0035}, {-0.001, -0.001}};
  auto rechnen = [&](const Schichtenquerschnitt& q, const Stahllinie* laws, const double* z, int n,
                     const double* e) {
    Ausgang r{};
    r.rest = Calc_Stabflaeche_Fuer_Dehnung(&q, laws, z, n, N_soll, e[0], e[1], &r.ss, &r.ssz, &r.sa,
                                           &r.nb, &r.mb, &r.m, &r.a);
    return r;
  };
  auto gleich = [](const Ausgang& x, const Ausgang& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  auto kreis = [] {
    Schichtenquerschnitt q = Platte();
    Set_Kreisring_Schichten(&q, 0.5, 0.0);
    q.anzahl_lagen = 1, q.as_lage[0] = 0.001, q.z_lage[0] = 0.9;
    return q;
  };
  struct Fall {
    const char* name;
    void (*aendern)(Schichtenquerschnitt& q, Stahllinie* laws, double* z, int* n);
  };
  const Fall faelle[] = {
      {"layer width", [](Schichtenquerschnitt& q, Stahllinie*, double*, int*) { q.breite_achse[20] *= 1.5; }},
      {"concrete strength", [](Schichtenquerschnitt& q, Stahllinie*, double*, int*) { q.beton.fc *= 1.2; }},
      {"own layer area", [](Schichtenquerschnitt& q, Stahllinie*, double*, int*) { q.as_lage[0] *= 2.0; }},
      {"bar law", [](Schichtenquerschnitt&, Stahllinie* laws, double*, int*) { laws[1].fy = laws[1].fy_d = 300000.0; }},
      {"bar depth", [](Schichtenquerschnitt&, Stahllinie*, double* z, int*) { z[0] = 0.3; }},
      {"one bar less", [](Schichtenquerschnitt&, Stahllinie*, double*, int* n) { *n = 2; }},
  };
  for (const Fall& f : faelle) {
    Reset_All_State();
    Schichtenquerschnitt q = kreis();
    Stahllinie laws[3] = {q.stahl_stab, q.stahl_stab, q.stahl_stab};
    double z[3] = {0.1, 0.5, 0.9};
    int n = 3;
    std::vector<Ausgang> vorher;
    for (const auto& e : ebenen) vorher.push_back(rechnen(q, laws, z, n, e));
    {
      const Stabflaeche_Ebenen_Fuer walk(&q, laws, z, n);
      for (size_t i = 0; i < vorher.size(); ++i) {
        EXPECT_TRUE(gleich(rechnen(q, laws, z, n, ebenen[i]), vorher[i])) << f.name << ", plane " << i;
        EXPECT_TRUE(gleich(rechnen(q, laws, z, n, ebenen[i]), vorher[i])) << f.name << ", plane " << i;
      }
    }
    f.aendern(q, laws, z, &n);
    std::vector<Ausgang> frei;
    bool anders = false;
    for (size_t i = 0; i < vorher.size(); ++i) {
      frei.push_back(rechnen(q, laws, z, n, ebenen[i]));
      anders = anders || !gleich(frei[i], vorher[i]);
    }
    ASSERT_TRUE(anders) << f.name << ": the change must show on some plane";
    {
      const Stabflaeche_Ebenen_Fuer walk(&q, laws, z, n);
      for (size_t i = 0; i < frei.size(); ++i)
        EXPECT_TRUE(gleich(rechnen(q, laws, z, n, ebenen[i]), frei[i])) << f.name << ", plane " << i;
      // A walk on another section within this one.
      {
        Schichtenquerschnitt p = Platte();
        const double zp[1] = {0.1};
        const Stabflaeche_Ebenen_Fuer inner(&p, laws, zp, 1);
        rechnen(p, laws, zp, 1, ebenen[0]);
      }
      for (size_t i = 0; i < frei.size(); ++i)
        EXPECT_TRUE(gleich(rechnen(q, laws, z, n, ebenen[i]), frei[i])) << f.name << ", after inner, plane " << i;
    }
  }
  // Ten sections in turn, more than the table keeps, then back again: each
  // gets its own sums, kept or integrated afresh.
  Reset_All_State();
  std::vector<Schichtenquerschnitt> schnitte;
  for (int k = 0; k < 10; ++k) {
    schnitte.push_back(kreis());
    schnitte.back().beton.fc = 17000.0 + 500.0 * k;
  }
  Schichtenquerschnitt q0 = kreis();
  const Stahllinie laws[2] = {q0.stahl_stab, q0.stahl_stab};
  const double z[2] = {0.1, 0.9};
  for (int runde = 0; runde < 2; ++runde)
    for (int k = 0; k < 10; ++k) {
      const Schichtenquerschnitt& q = schnitte[static_cast<size_t>(runde == 0 ? k : 9 - k)];
      const Ausgang frei = rechnen(q, laws, z, 2, ebenen[0]);
      const Stabflaeche_Ebenen_Fuer walk(&q, laws, z, 2);
      EXPECT_TRUE(gleich(rechnen(q, laws, z, 2, ebenen[0]), frei)) << "round " << runde << ", section " << k;
      EXPECT_TRUE(gleich(rechnen(q, laws, z, 2, ebenen[0]), frei)) << "round " << runde << ", section " << k;
    }
  Reset_All_State();
}

TEST(Schnittkraefte, TensileResultantDepth) {
  Bemessungszustand* b = Get_Bemessungszustand();
  Init_Schichtenquerschnitt(&b->q);
  const Schichtenquerschnitt q = b->q;
  b->lage[0] = {q.stahl_stab, 0.04, 0.001};
  b->lage[1] = {q.stahl_stab, 0.16, 0.002};
  // Top −0.0035, bottom 0.01: the top layer is compressed, only the bottom
  // one pulls, so the resultant is at 0.16.
  EXPECT_NEAR(Calc_Zugkraft_Lage(2, &q.beton, -0.0035, 0.01, 0.2), 0.16, 1e-12);
  // Both in tension at yield: (0.001·0.04 + 0.002·0.16)/0.003 = 0.12.
  EXPECT_NEAR(Calc_Zugkraft_Lage(2, &q.beton, 0.01, 0.01, 0.2), 0.12, 1e-12);
  EXPECT_EQ(Calc_Zugkraft_Lage(2, &q.beton, -0.001, -0.001, 0.2), -1.0);
  EXPECT_EQ(Calc_Zugkraft_Lage(0, &q.beton, 0.01, 0.01, 0.2), -1.0);

  // A circle set up elsewhere leaves this rectangle's depth alone; the
  // state's own circle subtracts its enlargement.
  Schichtenquerschnitt kreis = q;
  Set_Kreisring_Schichten(&kreis, 0.5, 0.0);
  EXPECT_NEAR(Calc_Zugkraft_Lage(2, &q.beton, 0.01, 0.01, 0.2), 0.12, 1e-12);
  b->q = kreis;
  EXPECT_NEAR(Calc_Zugkraft_Lage(2, &q.beton, 0.01, 0.01, 0.2), 0.12 - kreis.kreis_vergroesserung,
              1e-12);
}

}  // namespace
