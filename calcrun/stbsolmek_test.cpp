#include "calcrun/stbsolmek.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vukstate.h"
#include "tarvextr/xsolmek.h"
#include "vank/Stbnw/stbnw2a.h"

namespace stbsolmek_test {

// A 0.40 × 0.60 m rectangle from (0, 0) with a 0.10 m square opening at
// (0.05 … 0.15, 0.05 … 0.15): net centroid y = (0.24·0.2 − 0.01·0.1)/0.23 =
// 0.204348, z = (0.24·0.3 − 0.01·0.1)/0.23 = 0.308696. Four bars of
// 3.14 cm², a group with a negative area, a line group of two lines (one of
// length 0, one 0.30 m long with 5 cm²/m).
struct Section {
  VerificationOutline o{};
  VerificationReinforcement r{};
  Section() {
    Reset_All_State();
    Reset_VerificationOutline(&o);
    Reset_VerificationReinforcement(&r);
    o.kind = kNwRechteck;
    o.count = 4;
    const double y[4] = {0, 0.4, 0.4, 0}, z[4] = {0, 0, 0.6, 0.6};
    for (int i = 0; i < 4; ++i) o.y[i] = y[i], o.z[i] = z[i];
    o.opening_count = 1;
    o.opening_points[0] = 4;
    const double hy[4] = {0.05, 0.15, 0.15, 0.05}, hz[4] = {0.05, 0.05, 0.15, 0.15};
    for (int i = 0; i < 4; ++i) o.opening_y[i] = hy[i], o.opening_z[i] = hz[i];
    r.bar_count = 2;
    r.bars[0].count = 4;
    const double by[4] = {0.05, 0.35, 0.35, 0.05}, bz[4] = {0.55, 0.55, 0.05, 0.05};
    for (int i = 0; i < 4; ++i) r.bars[0].y[i] = by[i], r.bars[0].z[i] = bz[i];
    r.bars[0].area_per = 3.14e-4;
    r.bars[1].count = 2;
    r.bars[1].area_per = -1.0;
    r.line_count = 1;
    r.lines[0].count = 2;
    r.lines[0].ys[0] = r.lines[0].ye[0] = 0.2, r.lines[0].zs[0] = r.lines[0].ze[0] = 0.3;
    r.lines[0].ys[1] = 0.05, r.lines[0].ye[1] = 0.35, r.lines[0].zs[1] = r.lines[0].ze[1] = 0.3;
    r.lines[0].area_per = 5e-4;
  }
};

TEST(SolmekQuerschnitt, AreasOpeningsBarsAndLines) {
  Section s;
  for (int mode : {1, 0}) {
    Querschnitt* q = Build_Solmek_Querschnitt(&s.o, &s.r, nullptr, nullptr, mode);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(Count_Spannungsdehnungslinien(q), 3) << "the skipped group has no law";
    EXPECT_EQ(std::string(Get_Spannungsdehnungslinie(q, 0)->name), "BETON");
    EXPECT_EQ(std::string(Get_Spannungsdehnungslinie(q, 2)->name), "BETONSTAHL");
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 2)->kopf.nummer, 3);
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 0)->werte[kEpsU], Find_Spannungsdehnungslinie("B25")->werte[kEpsU]);
    ASSERT_EQ(Count_Querschnittsgruppen(q), 4);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 0)->art, kFlaechengruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 1)->art, kFlaechengruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 2)->art, kPunktgruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 3)->art, kLiniengruppe);
    EXPECT_EQ(Get_Querschnittsgruppe(q, 3)->kopf.nummer, 1) << "the first line group";
    EXPECT_EQ(Count_Querschnittsknoten(q), 4 + 4 + 4 + 2) << "no nodes for the line of length 0";
    EXPECT_EQ(Count_Querschnittskanten(q), 4 + 4 + 1);
    EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->y, -0.204348, 1e-6);
    EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->z, -0.308696, 1e-6);
    // The opening runs backwards: its first node is its last point.
    EXPECT_NEAR(Get_Querschnittsknoten(q, 4)->y, 0.05 - 0.204348, 1e-6);
    EXPECT_NEAR(Get_Querschnittsknoten(q, 4)->z, 0.15 - 0.308696, 1e-6);
    const Querschnittsgruppe* bars = Get_Querschnittsgruppe(q, 2);
    ASSERT_EQ(Count_Punktgruppe_Punkte(bars), 4);
    EXPECT_DOUBLE_EQ(Get_Punktgruppe_Punkt(bars, 0)->flaeche, mode == 1 ? 3.14e-4 : 1e-4);
    const Querschnittsgruppe* lines = Get_Querschnittsgruppe(q, 3);
    ASSERT_EQ(Count_Liniengruppe_Linien(lines), 1);
    EXPECT_NEAR(Get_Liniengruppe_Linie(lines, 0)->dicke, mode == 1 ? 5e-4 : 1e-4 / 0.3, 1e-12);
    Delete_Querschnitt(q);
  }
}

TEST(SolmekQuerschnitt, TinyOpeningKeepsTheOuterCentroid) {
  Section s;
  // An opening of 1e-7 m²: the centroid of the outer rectangle (0.2, 0.3).
  const double hy[4] = {0.1, 0.1 + 1e-3, 0.1 + 1e-3, 0.1}, hz[4] = {0.1, 0.1, 0.1 + 1e-4, 0.1 + 1e-4};
  for (int i = 0; i < 4; ++i) s.o.opening_y[i] = hy[i], s.o.opening_z[i] = hz[i];
  Querschnitt* q = Build_Solmek_Querschnitt(&s.o, &s.r, nullptr, nullptr, 1);
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->y, -0.2, 1e-12);
  EXPECT_NEAR(Get_Querschnittsknoten(q, 0)->z, -0.3, 1e-12);
  Delete_Querschnitt(q);
  EXPECT_EQ(Build_Solmek_Querschnitt(nullptr, &s.r, nullptr, nullptr, 1), nullptr);
}

}  // namespace stbsolmek_test
