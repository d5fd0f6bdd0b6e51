#include "stbnch/dehnebene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/testing/test_files.h"
#include "stbnch/brent.h"
#include "stbnch/sdlplot.h"

namespace dehnebene_test {

// Top compressed: z_d 0, z_z 0.2, steel at 0.16, εcu −0.0035, εc2 −0.002,
// pivot z_c = 0.2·(1 − 0.002/0.0035) = 0.085714, εsu 0.025.
constexpr double kZc = 0.2 * (1.0 - 0.002 / 0.0035);

int Schritt(double* d, double* z, double t) {
  return Step_Dehnungsebene(d, z, 0.0, 0.16, 0.2, kZc, 0.025, -0.002, -0.0035, t);
}

TEST(Dehnungsebene, StepsAlongTheBoundary) {
  struct Fall {
    const char* name;
    double d, z, t;
    int r;
    double d_nach, z_nach;
  } faelle[] = {
      // Domain B, rotation about the compressed edge.
      {"B towards tension", -0.0035, 0.0, 0.001, 0, -0.0035, 0.001},
      // B into C: εz = (0.2 − 0.085714)/0.2·(−0.001) = −0.00057143, εd on
      // the line through it and (z_c, −0.002): −0.0030714.
      {"B into C", -0.0035, 0.0, -0.001, 0, -0.0030714286, -0.00057142857},
      {"C to uniform compression", -0.002, -0.002, -0.001, -2, -0.002, -0.002},
      {"on no branch", -0.001, -0.001, 0.001, 1, -0.001, -0.001},
      // Domain A: rotation about the steel; pure tension at the end.
      {"A to pure tension", 0.02, 0.02625, 0.1, -1, 0.025, 0.025},
      // C back into B once εz turns positive: εd jumps to εcu.
      {"C into B", -0.0030714286, -0.00057142857, 0.002, 0, -0.0035, 0.00057142857},
  };
  for (const Fall& f : faelle) {
    double d = f.d, z = f.z;
    EXPECT_EQ(Schritt(&d, &z, f.t), f.r) << f.name;
    EXPECT_NEAR(d, f.d_nach, 1e-9) << f.name;
    EXPECT_NEAR(z, f.z_nach, 1e-9) << f.name;
  }

  // B across εsu lands on A: from (−0.0035, 0.03) (steel 0.0233) a step of
  // 0.005 overshoots the corner (−0.0035, 0.032125) by u = 0.002875, taken
  // as a rotation about the steel: εd = −0.0035 + 0.8u, εz = 0.032125 − 0.2u.
  double d = -0.0035, z = 0.03;
  EXPECT_EQ(Schritt(&d, &z, 0.005), 0);
  EXPECT_NEAR(d, -0.0012, 1e-12);
  EXPECT_NEAR(z, 0.03155, 1e-12);
  EXPECT_NEAR(d + (z - d) * 0.16 / 0.2, 0.025, 1e-12);
  // From there the walk goes on in A (it would report a plane on no branch
  // had the steel left εsu).
  EXPECT_EQ(Schritt(&d, &z, 0.001), 0);
}

double Quadrat(double x, void*) { return (x - 1.0) * (x - 1.0) + 2.0; }
double Kosinus(double x, void*) { return std::cos(x); }
double Linear(double x, void*) { return x; }
double Positiv(double x, void*) { return 1.0 + x * x; }

TEST(Brent, MinimumAndRoot) {
  double x, fx, breite;
  int schritte, status;
  EXPECT_EQ(Brent_Minimum(Quadrat, nullptr, 3.0, -2.0, 1e-9, 100, &x, &fx, &breite, &schritte,
                          &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(x, 1.0, 1e-6);
  EXPECT_NEAR(fx, 2.0, 1e-12);
  // No function: the midpoint with status 1; no steps allowed: status 2.
  EXPECT_EQ(Brent_Minimum(nullptr, nullptr, 0.0, 4.0, 0.0, 100, &x, &fx, &breite, nullptr,
                          &status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(fx, 0.0);
  EXPECT_EQ(breite, 4.0);
  EXPECT_EQ(Brent_Minimum(Quadrat, nullptr, 0.0, 4.0, 0.0, 0, nullptr, nullptr, nullptr, nullptr,
                          &status), 0);
  EXPECT_EQ(status, 2);

  // cos has its root π/2 in [1, 2].
  double r = Brent_Nullstelle(1.0, 2.0, Kosinus, 100, 1e-15, 1e-14, nullptr, &status);
  EXPECT_GE(status, 1);
  EXPECT_NEAR(r, std::acos(0.0), 1e-12);
  // An end value of 0 is that end, at the first iteration.
  r = Brent_Nullstelle(0.0, 5.0, Linear, 100, 1e-12, 0.0, nullptr, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(r, 0.0);
  // One strict sign at both ends.
  EXPECT_EQ(Brent_Nullstelle(-1.0, 2.0, Positiv, 100, 1e-12, 1e-12, nullptr, &status), 0.0);
  EXPECT_EQ(status, -3);
  // Too few iterations: 0 with status −2; a bracket tolerance reached first: −1.
  EXPECT_EQ(Brent_Nullstelle(1.0, 2.0, Kosinus, 2, 1e-15, 0.0, nullptr, &status), 0.0);
  EXPECT_EQ(status, -2);
  r = Brent_Nullstelle(1.0, 2.0, Kosinus, 100, 1e-3, 0.0, nullptr, &status);
  EXPECT_EQ(status, -1);
  EXPECT_NEAR(r, std::acos(0.0), 1e-3);
}

std::string Plot(const Betonlinie* b, const Stahllinie* s, double von, double bis) {
  testing_files::Stream st;
  Write_Spannungsdehnungslinien_Plot(st.f, 10.0, 6.0, b, s, "C30/37", von, bis);
  return st.Bytes();
}

TEST(Spannungsdehnungslinie, PlotBlock) {
  Schichtenquerschnitt q;
  Init_Schichtenquerschnitt(&q);
  // Default concrete from −3.5 ‰ to 0: step 0.035 ‰, min −17.5 MN/m², max 0.
  const std::string p = Plot(&q.beton, nullptr, -0.0035, 0.0);
  EXPECT_EQ(p.rfind("#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie C30/37\n0 2.00 10.00 6.00\n", 0), 0u);
  EXPECT_NE(p.find("\n-1 -3.500000 -1 -3.465000\n"), std::string::npos);
  EXPECT_NE(p.find("\n64 1\n0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n min ╠ = -17.5\n max ╠ = 0.0\n"
                   "61 1 -17.500000 0.000000\n0 0 0\n0\n-17.500000 -17.500000\n"),
            std::string::npos);
  // ╠ is byte 0xCC of code page 850.
  EXPECT_NE(p.find("\xCC in MN/m"), std::string::npos);
  // 99 or 100 segments (the last one may end a rounding beyond 0): each a
  // strain line and a stress line.
  int zeilen = 0;
  for (char c : p) zeilen += c == '\n';
  const int n = std::stoi(p.substr(p.find("6.00\n") + 5));
  EXPECT_GE(n, 99);
  EXPECT_EQ(zeilen, 5 + n + 9 + n);

  // Steel from −1 % to 1 %: symmetric ±500 MN/m².
  const std::string s = Plot(nullptr, &q.stahl_stab, -0.01, 0.01);
  EXPECT_NE(s.find(" min ╠ = -500.0\n max ╠ = 500.0\n"), std::string::npos);

  // eps_von > eps_bis: only the empty frame, n −1.
  EXPECT_EQ(Plot(&q.beton, nullptr, 0.001, 0.0),
            "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie C30/37\n0 2.00 10.00 6.00\n"
            "-1 1.000000 0.000000\n64 1\n0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n min ╠ = 0.0\n"
            " max ╠ = 0.0\n61 1 0.000000 0.000000\n0 0 0\n0\n");
  // No file: nothing, no crash.
  Write_Spannungsdehnungslinien_Plot(nullptr, 1, 1, &q.beton, nullptr, "x", -0.0035, 0.0);
}

}  // namespace
