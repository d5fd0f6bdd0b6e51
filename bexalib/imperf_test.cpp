/*
 * Checks the kind coding, the conversion between descriptions, the failure path, the hand-over of
 * a figure to Linienlast_To_Calc_Load and the bare 4 x 4 solver. The figure tests work through the
 * shared current figure, storing inputs, computing and copying the result out. The cases in the
 * description test each start from a cleared record, so values of the case before cannot carry
 * over.
 */
#include "bexalib/imperf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "platform/canvas.h"

namespace imperf_test {

TEST(ImperfectionKinds, EveryKindEncodesToItself) {
  for (int kind = 46; kind <= 63; ++kind) {
    int plane, a, b, c;
    ASSERT_EQ(Decode_Imperfektion_Kind(kind, &plane, &a, &b, &c), 1) << kind;
    EXPECT_EQ(Encode_Imperfektion_Kind(plane, a, b, c), kind) << kind;
  }
  int plane, a, b, c;
  EXPECT_EQ(Decode_Imperfektion_Kind(56, &plane, &a, &b, &c), 1);
  EXPECT_EQ(plane, 0);
  EXPECT_EQ(c, 0);
  // 64 lies just past the last kind. The outputs still get usable defaults, so a caller must look
  // at the result to notice.
  EXPECT_EQ(Decode_Imperfektion_Kind(64, &plane, &a, &b, &c), 0);
  EXPECT_EQ(plane, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(Encode_Imperfektion_Kind(0, 2, 0, 1), 46) << "impossible combination";
  // 46 is a regular kind as well as the error answer, so the return value alone cannot show a bad
  // combination.
  EXPECT_EQ(Encode_Imperfektion_Kind(1, 0, 0, 1), 46) << "also a valid code";
}

TEST(ImperfectionFigure, Descriptions) {
  // A bow w0 = 5 mm over 4 m: w = 4 w0 x (L - x) / L^2, slopes +-4 w0 / L =
  // +-0.005 = +-0.5 %.
  Imperfektion_Figure f{};
  f.w0 = 5.0;
  Set_Imperfektion_Figure(&f);
  double k[4];
  ASSERT_EQ(Compute_Imperfektion_Figure(0, 0, 0, 1, 4.0, k), 1);
  Get_Imperfektion_Figure(&f);
  EXPECT_NEAR(f.phia, 0.5, 1e-12);
  EXPECT_NEAR(f.phie, -0.5, 1e-12);
  EXPECT_NEAR(f.wm, 5.0, 1e-12);
  EXPECT_NEAR(f.w[1], 4.0 * 5.0 * (4.0 / 3.0) * (8.0 / 3.0) / 16.0, 1e-12) << "w(L/3) = 8/9 w0";
  EXPECT_EQ(f.kind, 54);
  // k[1] is c2 = -4 w0 / L^2 with w0 in metres: -4 * 0.005 / 16 = -0.00125.
  EXPECT_NEAR(k[1], -4.0 * 0.005 / 16.0, 1e-15);

  // A constant shift of 10 mm.
  f = Imperfektion_Figure{};
  f.wc = 10.0;
  Set_Imperfektion_Figure(&f);
  ASSERT_EQ(Compute_Imperfektion_Figure(1, 0, 0, 1, 3.0, nullptr), 1);
  Get_Imperfektion_Figure(&f);
  for (double w : {f.wa, f.wm, f.we, f.w[0], f.w[3]}) EXPECT_NEAR(w, 10.0, 1e-12);
  EXPECT_EQ(f.phia, 0.0);

  // Length-related: w0 = l / 300 over 6 m is 20 mm.
  f = Imperfektion_Figure{};
  f.w0 = 300.0;
  Set_Imperfektion_Figure(&f);
  ASSERT_EQ(Compute_Imperfektion_Figure(0, 0, 0, 0, 6.0, nullptr), 1);
  // The computation has rewritten w0 in the form l / n, so it is converted with the same length: 6
  // / 300 * 1000 = 20.
  Convert_Imperfektion_Units(1, 6.0);
  Get_Imperfektion_Figure(&f);
  EXPECT_NEAR(f.w0, 20.0, 1e-9);

  // The zero figure: all derived values 0, abscissae reset.
  f = Imperfektion_Figure{};
  Set_Imperfektion_Figure(&f);
  ASSERT_EQ(Compute_Imperfektion_Figure(0, 0, 0, 0, 5.0, nullptr), 1);
  Get_Imperfektion_Figure(&f);
  EXPECT_EQ(f.wa, 0.0);
  // All four abscissae were 0 and hence equal, so the computation replaced them by the thirds.
  EXPECT_DOUBLE_EQ(f.x[2], 2.0 / 3.0);
}

TEST(ImperfectionFigure, UndeterminedFiguresLeaveTheFigureAlone) {
  Imperfektion_Figure f{};
  // The doubled 0.5 gives two identical rows, and the elimination meets a zero pivot.
  f.x[0] = 0.0, f.x[1] = 0.5, f.x[2] = 0.5, f.x[3] = 1.0;
  f.w[1] = 3.0;
  f.kind = 52;
  Set_Imperfektion_Figure(&f);
  Vuk_Set_Screen_Size(800, 600);
  EXPECT_EQ(Draw_Imperfektion_Figure(0, 1, 1, 1, 10, 10, 300, 200, 4.0), -1);
  EXPECT_NE(Find_Screen_Text("Die Verformungsfigur kann nicht ermittelt werden."), nullptr);
  // A length of 0 is turned down before the figure is even read.
  EXPECT_EQ(Compute_Imperfektion_Figure(0, 0, 0, 1, 0.0, nullptr), -1);
  Imperfektion_Figure after{};
  Get_Imperfektion_Figure(&after);
  EXPECT_EQ(after.kind, 52);
  EXPECT_EQ(after.w[1], 3.0);
}

TEST(ImperfectionFigure, PileImperfectionReachesTheEngine) {
  // Length-related shift l / 2000 = 5 mm and sway 1 / -1000 over 10 m:
  // wa = 5 + 5 = 10 mm (l / 1000), we = 0, phia = phie = -1/1000.
  double wa, phia, we, phie;
  Calc_Imperfektion_Figure(0, 10.0, 2000.0, 0.0, -1000.0, &wa, &phia, &we, &phie);
  EXPECT_NEAR(wa, 1000.0, 1e-9);
  EXPECT_NEAR(phia, -1000.0, 1e-9);
  // The comparison can be exact although the cubic may leave a rounding residue at the end,
  // because displacements up to 0.00001 m are written as 0.
  EXPECT_EQ(we, 0.0);
  EXPECT_NEAR(phie, -1000.0, 1e-9);

  // Stored with kind 56 (across Y, length-related) it is picture 75: v =
  // 10 mm and the rotation about z -1 per mille at the start, 0 and -1 at the end.
  Linienlast* r = Create_Linienlast_Object();
  r->start_x = 0.0;
  r->length = 10.0;
  r->aux->picture = 56;
  r->aux->start[0] = wa;
  r->aux->start[3] = phia;
  r->aux->end[0] = we;
  r->aux->end[3] = phie;
  int code;
  double xa, xe, o1[3], o2[3], v1[11], v2[11];
  ASSERT_EQ(Linienlast_To_Calc_Load(r, &code, &xa, o1, v1, &xe, o2, v2, 0), 1);
  EXPECT_EQ(code, kCalcLoadPredeformation);
  EXPECT_NEAR(v1[1], 10.0, 1e-9);
  EXPECT_NEAR(v1[5], -1.0, 1e-12);
  EXPECT_EQ(v2[1], 0.0);
  EXPECT_NEAR(v2[5], -1.0, 1e-12);
  Free_Linienlast_Payload(r, nullptr);

  // Back from the end values: the norm values again.
  double wc, w0, phi0;
  Calc_Imperfektion_Norm_Values(0, 10.0, wa, phia, we, phie, &wc, &w0, &phi0);
  EXPECT_NEAR(wc, 2000.0, 1e-6);
  EXPECT_EQ(w0, 0.0);
  EXPECT_NEAR(phi0, -1000.0, 1e-9);
}

TEST(ImperfectionFigure, SolverWithoutRowExchange) {
  double m[16] = {2, 1, 0, 0, 4, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 5};
  double r[4] = {3, 7, 2, 10};  // x = (1, 1, 2, 2)
  ASSERT_EQ(Solve_Figure_System(m, r), 1);
  EXPECT_DOUBLE_EQ(r[0], 1.0);
  EXPECT_DOUBLE_EQ(r[1], 1.0);
  EXPECT_DOUBLE_EQ(r[3], 2.0);
  // The first pivot is 0. Swapping the first two rows would make the system solvable, but the
  // solver does not try; this is why the figure code orders its rows beforehand.
  double z[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double q[4] = {1, 1, 1, 1};
  EXPECT_EQ(Solve_Figure_System(z, q), 0);
}

}  // namespace
