#include "tarvextr/actions/extrmat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tarvextr/testing/einw_testing.h"

namespace extrmat_test {

// An envelope of `points` points and n components in the layout of the
// extreme sets: stride 2n^2, MIN at 0, MAX at n^2.
struct Envelope {
  int n;
  std::vector<double> data;
  ExtremalMatrix view;
  Envelope(int points, int n_) : n(n_), data(static_cast<size_t>(points * 2 * n_ * n_), -777.0) {
    view = {data.data(), points, n, 2 * n * n, 0, n * n};
  }
  double& Max(int i, int k, int j) { return data[static_cast<size_t>(i * 2 * n * n + n * n + k * n + j)]; }
  double& Min(int i, int k, int j) { return data[static_cast<size_t>(i * 2 * n * n + k * n + j)]; }
  std::vector<double> Max_Row(int i, int k) { return {&Max(i, k, 0), &Max(i, k, 0) + n}; }
  std::vector<double> Min_Row(int i, int k) { return {&Min(i, k, 0), &Min(i, k, 0) + n}; }
};

// One single state per point.
struct States {
  std::vector<double> data;
  ResultMatrix view;
  States(std::vector<double> values, int n) : data(std::move(values)) {
    view = {data.data(), static_cast<int>(data.size()) / n, n, n};
  }
};

// Load cases Lf1, Lf2 to name in origins.
struct Names {
  einw_testing::Container c;
  Einwirkung* action = c.Action(1, kKlasseVeraenderlich, 1);
  Lastfall* lf1 = c.Case(action, 1, 1);
  Lastfall* lf2 = c.Case(action, 1, 2);
};

std::string Label(const ExtrSlot* slot) {
  char text[200];
  Format_ExtrInfo_Label_Text(text, sizeof text, slot, 0, nullptr);
  return text;
}

using Row = std::vector<double>;

TEST(Kernels, SingleStates) {
  // One point, one component: init with (1.35, 1.0).
  struct Case {
    const char* name;
    double p;
    double max, min;
  };
  for (const Case& c : {Case{"positive", 2.0, 2.7, 2.0}, Case{"negative", -2.0, -2.0, -2.7}}) {
    Envelope e(1, 1);
    States s({c.p}, 1);
    Init_Extremal_from_Lastfall(&s.view, 0, 1, &e.view, 0, 0, 1.35, 1.0);
    EXPECT_DOUBLE_EQ(e.Max(0, 0, 0), c.max) << c.name;
    EXPECT_DOUBLE_EQ(e.Min(0, 0, 0), c.min) << c.name;
  }

  // Add with (1.5, 0.0): the first factor alone into the extreme it
  // worsens; a leading value of 0 counts for MAX. The origin goes along.
  Names names;
  ExtrInfo* info = Create_ExtrInfo(1, 1, 0);
  const ExtrOrigin first{kOrigin_Lastfall, 1.5f, 1.0f, names.lf1, -1};
  const ExtrOrigin second{kOrigin_Lastfall, 0.0f, 1.0f, names.lf1, -1};
  Envelope e(1, 1);
  e.Max(0, 0, 0) = 10.0;
  e.Min(0, 0, 0) = 1.0;
  States minus({-2.0}, 1);
  Add_Lastfall_to_Extremal_Origin(&minus.view, 0, 1, &e.view, 0, 0, 1.5, 0.0, &first, &second, info);
  EXPECT_EQ(e.Max(0, 0, 0), 10.0);
  EXPECT_DOUBLE_EQ(e.Min(0, 0, 0), -2.0);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(info, 0, 0, 1)), "");
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(info, 0, 0, 0)), "1.5*Lf1");
  States zero({0.0}, 1);
  Add_Lastfall_to_Extremal_Origin(&zero.view, 0, 1, &e.view, 0, 0, 1.5, 0.0, &first, &second, info);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(info, 0, 0, 1)), "1.5*Lf1");
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(info, 0, 0, 0)), "1.5*Lf1");

  // Two components: whole rows move. p = (3, -1) with (0, 1.5) (a variable
  // load case): component 0 is raised by 1.5p, component 1 lowered by it.
  Envelope two(1, 2);
  States p({3.0, -1.0}, 2);
  Init_Extremal_from_Lastfall(&p.view, 0, 2, &two.view, 0, 0, 0.0, 1.5);
  EXPECT_EQ(two.Max_Row(0, 0), (Row{4.5, -1.5}));
  EXPECT_EQ(two.Min_Row(0, 0), (Row{0.0, -0.0}));
  EXPECT_EQ(two.Max_Row(0, 1), (Row{0.0, -0.0}));
  EXPECT_EQ(two.Min_Row(0, 1), (Row{4.5, -1.5}));
  // Adding (1, 1) adds the state to both rows.
  Add_Lastfall_to_Extremal(&p.view, 0, 2, &two.view, 0, 0, 1.0, 1.0);
  EXPECT_EQ(two.Max_Row(0, 0), (Row{7.5, -2.5}));
  EXPECT_EQ(two.Min_Row(0, 0), (Row{3.0, -1.0}));
  // Merging: only strictly better candidates replace a row; an equal one
  // leaves row and origin.
  ExtrInfo* two_info = Create_ExtrInfo(1, 2, 0);
  const ExtrOrigin kept{kOrigin_Lastfall, 1.0f, 1.0f, names.lf1, -1};
  Set_ExtrInfo_Origin(&kept, Get_ExtrInfo_Slot(two_info, 0, 0, 1));
  const ExtrOrigin other{kOrigin_Lastfall, 1.0f, 1.0f, names.lf2, -1};
  States equal({7.5, 100.0}, 2);
  Merge_Lastfall_into_Extremal_Origin(&equal.view, 0, 2, &two.view, 0, 0, 1.0, 1.0, &other, &other, two_info);
  EXPECT_EQ(two.Max_Row(0, 0), (Row{7.5, -2.5}));
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(two_info, 0, 0, 1)), "Lf1");
  EXPECT_EQ(two.Max_Row(0, 1), (Row{7.5, 100.0}));
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(two_info, 0, 1, 1)), "Lf2");
  // Scaled merge: (0.5, 2) on (-4, 1): MAX_0 candidate 0.5p = -2 is not
  // above 7.5; MIN_0 candidate 2p = -8 is below 0.
  States q({-4.0, 1.0}, 2);
  Merge_Lastfall_into_Extremal(&q.view, 0, 2, &two.view, 0, 0, 0.5, 2.0);
  EXPECT_EQ(two.Max_Row(0, 0), (Row{7.5, -2.5}));
  EXPECT_EQ(two.Min_Row(0, 0), (Row{-8.0, 2.0}));

  // Factors (1, 1) copy bit for bit; a count of 0 touches nothing.
  Envelope copy(1, 1);
  States odd({0.1 + 0.2}, 1);
  Init_Extremal_from_Lastfall(&odd.view, 0, 1, &copy.view, 0, 0, 1.0, 1.0);
  EXPECT_EQ(std::memcmp(&copy.Max(0, 0, 0), &odd.data[0], sizeof(double)), 0);
  Init_Extremal_from_Lastfall(&odd.view, 0, 0, &e.view, 0, 0, 1.0, 1.0);
  EXPECT_EQ(e.Max(0, 0, 0), 10.0);
  Free_ExtrInfo(info);
  Free_ExtrInfo(two_info);
}

TEST(Kernels, Envelopes) {
  // Source envelope of two components: MAX rows (5, 1), (2, 4); MIN rows
  // (-3, 2), (0, -6).
  Envelope s(1, 2);
  s.Max(0, 0, 0) = 5, s.Max(0, 0, 1) = 1, s.Max(0, 1, 0) = 2, s.Max(0, 1, 1) = 4;
  s.Min(0, 0, 0) = -3, s.Min(0, 0, 1) = 2, s.Min(0, 1, 0) = 0, s.Min(0, 1, 1) = -6;

  // (-1, -1): MAX_k from -MIN_k and MIN_k from -MAX_k.
  Envelope t(1, 2);
  Init_Extremal_from_Extremal(&s.view, 0, 2, &t.view, 0, 0, -1.0, -1.0);
  EXPECT_EQ(t.Max_Row(0, 0), (Row{3, -2}));
  EXPECT_EQ(t.Min_Row(0, 0), (Row{-5, -1}));
  EXPECT_EQ(t.Max_Row(0, 1), (Row{-0.0, 6}));
  EXPECT_EQ(t.Min_Row(0, 1), (Row{-2, -4}));

  // (1, 1) copies the blocks bit for bit.
  Init_Extremal_from_Extremal(&s.view, 0, 2, &t.view, 0, 0, 1.0, 1.0);
  EXPECT_EQ(t.data, s.data);

  // (0, 1.5) - a variable action's envelope: MAX_k takes 1.5 MAX_k when
  // its component k is positive, else the zero row; likewise for MIN.
  Init_Extremal_from_Extremal(&s.view, 0, 2, &t.view, 0, 0, 0.0, 1.5);
  EXPECT_EQ(t.Max_Row(0, 0), (Row{7.5, 1.5}));
  EXPECT_EQ(t.Min_Row(0, 0), (Row{-4.5, 3.0}));
  EXPECT_EQ(t.Max_Row(0, 1), (Row{3.0, 6.0}));
  EXPECT_EQ(t.Min_Row(0, 1), (Row{0.0, -9.0}));
  // Adding (1, 1) adds MAX to MAX and MIN to MIN.
  Add_Extremal_to_Extremal(&s.view, 0, 2, &t.view, 0, 0, 1.0, 1.0);
  EXPECT_EQ(t.Max_Row(0, 0), (Row{12.5, 2.5}));
  EXPECT_EQ(t.Min_Row(0, 1), (Row{0.0, -15.0}));
  // Merging a source whose extremes equal the target's keeps the target.
  const std::vector<double> before = t.data;
  Merge_Extremal_into_Extremal(&t.view, 0, 2, &t.view, 0, 0, 1.0, 1.0);
  EXPECT_EQ(t.data, before);

  // Origins travel with the rows taken, scaled by the factor applied.
  Names names;
  ExtrInfo* si = Create_ExtrInfo(1, 2, 0);
  ExtrInfo* ti = Create_ExtrInfo(1, 2, 0);
  const ExtrOrigin at_max{kOrigin_Lastfall, 1.0f, 1.0f, names.lf1, -1};
  const ExtrOrigin at_min{kOrigin_Lastfall, 1.0f, 1.0f, names.lf2, -1};
  for (int k = 0; k < 2; ++k) {
    Set_ExtrInfo_Origin(&at_max, Get_ExtrInfo_Slot(si, 0, k, 1));
    Set_ExtrInfo_Origin(&at_min, Get_ExtrInfo_Slot(si, 0, k, 0));
  }
  Init_Extremal_from_Extremal_Info(&s.view, 0, 2, &t.view, 0, 0, -1.0, -1.0, si, ti);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(ti, 0, 0, 1)), "-1*Lf2");
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(ti, 0, 0, 0)), "-1*Lf1");
  Add_Extremal_to_Extremal_Info(&s.view, 0, 2, &t.view, 0, 0, 2.0, 2.0, si, ti);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(ti, 0, 0, 1)), "-1*Lf2+2*Lf1");
  Free_ExtrInfo(si);
  Free_ExtrInfo(ti);
}

TEST(Kernels, MaskedRowsAndResultTargets) {
  // Two points; point 0 masked out. The first merge into a row whose flag
  // is 0 copies whatever the target held.
  Envelope t(2, 1);
  t.Max(1, 0, 0) = 100.0;
  t.Min(1, 0, 0) = -100.0;
  States s({1.0, 2.0}, 1);
  const int32_t mask[2] = {0, 4};
  int32_t flags[2] = {0, 0};
  Merge_Lastfall_into_Extremal_Rows(&s.view, 0, 1, &t.view, 0, 0, mask, flags);
  EXPECT_EQ(t.Max(1, 0, 0), 2.0);
  EXPECT_EQ(t.Min(1, 0, 0), 2.0);
  EXPECT_EQ(t.Max(0, 0, 0), -777.0);
  EXPECT_EQ(flags[1], 4);
  EXPECT_EQ(flags[0], 0);
  // Now it merges.
  States lower({0.0, -3.0}, 1);
  const int32_t mask2[2] = {1, 1};
  Merge_Lastfall_into_Extremal_Rows(&lower.view, 0, 1, &t.view, 0, 0, mask2, flags);
  EXPECT_EQ(t.Max(1, 0, 0), 2.0);
  EXPECT_EQ(t.Min(1, 0, 0), -3.0);
  EXPECT_EQ(flags[1], 5);
  EXPECT_EQ(t.Max(0, 0, 0), 0.0);

  // Result targets: x times the row into the columns from the offset; the
  // template into extra slot 0 of the target row.
  Names names;
  std::vector<double> out(6, 0.0);
  ResultMatrix target{out.data(), 2, 3, 3};
  ExtrInfo* info = Create_ExtrInfo(2, 0, 1);
  const ExtrOrigin lf1{kOrigin_Lastfall, 1.35f, 0.7f, names.lf1, -1};
  Init_Result_from_Lastfall_Origin(&s.view, 0, 1, &target, 0, 1, 0.945, &lf1, info);
  Add_Lastfall_to_Result_Origin(&s.view, 0, 1, &target, 0, 1, 2.0, &lf1, info);
  EXPECT_EQ(out, (Row{0, 0.945 * 1 + 2, 0, 0, 0.945 * 2 + 4, 0}));
  EXPECT_EQ(Label(Get_ExtrInfo_Extra_Slot(info, 1, 0)), "0.7*1.35*(Lf1+Lf1)");
  Free_ExtrInfo(info);
}


// The merge runs its plain form for factors 1.0 and its scaled form else;
// both forms agree at 1.0, and the merge equals the form it chose.
TEST(ExtrmatMerge, PlainAndScaledForms) {
  States first({2.0, -1.0, -3.0, 4.0}, 2);
  States second({5.0, 1.0, -6.0, -2.0}, 2);
  struct Case {
    const char* name;
    double c, d;
  };
  const Case cases[] = {{"unit", 1.0, 1.0}, {"factor pair", 1.35, 1.0}, {"negative", -1.0, 0.5}};
  for (const Case& k : cases) {
    Envelope merged(2, 2), chosen(2, 2);
    for (Envelope* e : {&merged, &chosen}) Init_Extremal_from_Lastfall(&first.view, 0, 2, &e->view, 0, 0, 1.0, 1.0);
    Merge_Lastfall_into_Extremal(&second.view, 0, 2, &merged.view, 0, 0, k.c, k.d);
    if (k.c == 1.0 && k.d == 1.0) {
      Merge_Lastfall_into_Extremal_Plain(&second.view, 0, 2, &chosen.view, 0, 0);
      Envelope scaled(2, 2);
      Init_Extremal_from_Lastfall(&first.view, 0, 2, &scaled.view, 0, 0, 1.0, 1.0);
      Merge_Lastfall_into_Extremal_Scaled(&second.view, 0, 2, &scaled.view, 0, 0, 1.0, 1.0);
      EXPECT_EQ(scaled.data, chosen.data) << "plain and scaled agree at 1.0";
    } else {
      Merge_Lastfall_into_Extremal_Scaled(&second.view, 0, 2, &chosen.view, 0, 0, k.c, k.d);
    }
    EXPECT_EQ(merged.data, chosen.data) << k.name;
  }
  // Point 0, component 0: 5 > 2 replaces the MAX row with (5, 1) at 1.0.
  Envelope e(2, 2);
  Init_Extremal_from_Lastfall(&first.view, 0, 2, &e.view, 0, 0, 1.0, 1.0);
  Merge_Lastfall_into_Extremal_Plain(&second.view, 0, 2, &e.view, 0, 0);
  EXPECT_EQ(e.Max_Row(0, 0), (std::vector<double>{5.0, 1.0}));
  EXPECT_EQ(e.Min_Row(0, 0), (std::vector<double>{2.0, -1.0}));
}

}  // namespace
