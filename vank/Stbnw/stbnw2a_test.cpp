#include "vank/Stbnw/stbnw2a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/vukstate.h"
#include "vank/querschnitt.h"

namespace stbnw2a_test {

struct Conversion {
  std::unique_ptr<AbschnittQuerschnitt> q = std::make_unique<AbschnittQuerschnitt>();
  std::unique_ptr<VerificationOutline> o = std::make_unique<VerificationOutline>();
  std::unique_ptr<VerificationReinforcement> r = std::make_unique<VerificationReinforcement>();
  Conversion() {
    Reset_All_State();
    Init_Querschnitt(q.get());
  }
  int Run(int mode, double x = 0.5) { return Convert_Nachweisquerschnitt(q.get(), x, mode, o.get(), r.get()); }
};

TEST(Nachweisquerschnitt, CornersOfTheDefaultRectangle) {
  Conversion c;
  c.q->groups[0].area = 0.0016;
  ASSERT_EQ(c.Run(1), 0);
  EXPECT_EQ(c.o->kind, kNwRechteck);
  EXPECT_DOUBLE_EQ(c.o->side1, 0.3);
  EXPECT_DOUBLE_EQ(c.o->side2, 0.5);
  EXPECT_EQ(c.r->line_count, 0);
  ASSERT_EQ(c.r->bar_count, 4);
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  EXPECT_EQ(t.count, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(c.r->bars[k].count, 1);
    EXPECT_NEAR(std::fabs(c.r->bars[k].y[0]), 0.21, 1e-12);
    EXPECT_NEAR(std::fabs(c.r->bars[k].z[0]), 0.11, 1e-12);
    // The group's area (single precision) over its four bars and corners.
    EXPECT_NEAR(c.r->bars[k].area_per, 0.0004, 1e-10);
    EXPECT_NEAR(c.r->bars[k].area, 0.0004, 1e-10);
    EXPECT_EQ(t.entries[k].index, k);
    EXPECT_EQ(t.entries[k].line_a, 0);
    EXPECT_EQ(t.entries[k].share, 0.25);
  }
  EXPECT_NEAR(c.r->total_variable, 0.0016, 1e-10);
  for (double e : c.r->edge) EXPECT_EQ(e, 0.04);
  // The perimeter layout gives four line groups, the sides.
  c.q->layout = 1;
  ASSERT_EQ(c.Run(1), 0);
  EXPECT_EQ(c.o->layout_code, 1);
  ASSERT_EQ(c.r->line_count, 4);
  EXPECT_EQ(c.r->bar_count, 0);
  // Bottom side from y 0.21 to -0.21: 0.0016 / 0.42 per metre.
  EXPECT_NEAR(c.r->lines[0].area_per, 0.0016 / 0.42, 1e-9);
  EXPECT_EQ(Nw_Gruppentabelle()->entries[2].line_b, 1);
}

TEST(Nachweisquerschnitt, ThePilesCircleMerged) {
  Conversion c;
  c.q->kind = kQuerschnittKreis;
  c.q->start.dimension1 = 0.6;
  c.q->a = 0.06;
  ASSERT_EQ(c.Run(2), 0);
  EXPECT_EQ(c.o->kind, kNwKreis);
  EXPECT_EQ(c.o->count, 32);
  EXPECT_EQ(c.o->layout_code, 1);
  ASSERT_EQ(c.r->bar_count, 1);
  EXPECT_EQ(c.r->bars[0].count, 32);
  EXPECT_EQ(c.r->line_count, 0);
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.entries[0].index, 0);
  EXPECT_EQ(t.entries[0].share, 0.0) << "no area yet";
  const double edges[4] = {0, 0, 0, 0.06};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.r->edge[k], edges[k]) << k;
  c.q->groups[0].area = 0.003;
  ASSERT_EQ(c.Run(2), 0);
  EXPECT_DOUBLE_EQ(Nw_Gruppentabelle()->entries[0].share, 1.0);
  EXPECT_DOUBLE_EQ(c.r->bars[0].area_per, 0.003 / 32);
  // A ring: the inner axis distance on the third face.
  c.q->kind = kQuerschnittKreisring;
  c.q->start.dimension2 = 0.3;
  ASSERT_EQ(c.Run(0), 0);
  EXPECT_EQ(c.o->kind, kNwKreisring);
  EXPECT_EQ(c.o->opening_count, 1);
  EXPECT_EQ(c.r->edge[2], 0.02);
  EXPECT_EQ(c.r->edge[3], 0.06);
}

// A rectangle with a free layout of the given point groups.
void Free_Groups(Conversion& c, std::initializer_list<int> counts) {
  c.q->layout = 9;
  c.q->group_count = static_cast<int>(counts.size());
  int i = 0;
  for (int n : counts) {
    Bewehrungsgruppe& g = c.q->groups[i++];
    Init_Bewehrungsgruppe(&g);
    g.count = n;
    for (int j = 0; j < n; ++j) g.y_start[j] = g.y_end[j] = 0.01 * j;
  }
}

TEST(Nachweisquerschnitt, VariablePointGroupsMergeAndConstantOnesStayApart) {
  Conversion c;
  Free_Groups(c, {4, 8, 2});
  c.q->groups[0].area = 0.001;
  c.q->groups[1].area = 0.003;
  c.q->groups[2].area = 0.0005;
  c.q->groups[2].variable = 0;
  ASSERT_EQ(c.Run(2), 0);
  EXPECT_EQ(c.o->layout_code, 9);
  EXPECT_EQ(c.o->arrangement, 14);
  ASSERT_EQ(c.r->bar_count, 2);
  EXPECT_EQ(c.r->bars[0].count, 12);
  EXPECT_DOUBLE_EQ(c.r->bars[0].area, 0.004);
  EXPECT_DOUBLE_EQ(c.r->bars[0].area_per, 0.004 / 12);
  EXPECT_EQ(c.r->bars[0].variable, 1);
  EXPECT_EQ(c.r->bars[1].count, 2);
  EXPECT_EQ(c.r->bars[1].variable, 0);
  // Only the variable groups count.
  EXPECT_DOUBLE_EQ(c.r->total_variable, 0.004);
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  EXPECT_EQ(t.count, 3);
  EXPECT_NEAR(t.entries[0].share, 0.004 / 0.0045, 1e-12);
  EXPECT_NEAR(t.entries[1].share, 0.0005 / 0.0045, 1e-12);
  EXPECT_EQ(t.entries[2].index, -1);
  // Directly entered areas: no free arrangement.
  c.q->groups[1].direct_entry = 1;
  c.Run(2);
  EXPECT_EQ(c.o->layout_code, 0);
}

TEST(Nachweisquerschnitt, SingleLinesAndBarsUpToTheLimits) {
  Conversion c;
  Free_Groups(c, {32});
  c.q->groups[0].kind = 1;  // 16 lines
  c.q->groups[0].area = 0.0016;
  ASSERT_EQ(c.Run(3), 0);
  EXPECT_EQ(c.r->line_count, 16);
  EXPECT_DOUBLE_EQ(c.r->lines[15].area, 0.0001);
  EXPECT_EQ(Nw_Gruppentabelle()->entries[3].index, 0);
  // A 17th line cannot be converted: refused, the program goes on.
  c.q->groups[0].count = 34;
  EXPECT_EQ(c.Run(3), 1);
  // 64 bars are 64 bar groups; a 65th is refused.
  Free_Groups(c, {64});
  ASSERT_EQ(c.Run(3), 0);
  EXPECT_EQ(c.r->bar_count, 64);
  Free_Groups(c, {64, 1});
  EXPECT_EQ(c.Run(3), 1);
}

}  // namespace stbnw2a_test
