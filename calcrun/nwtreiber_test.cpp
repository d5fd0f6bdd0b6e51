#include "calcrun/nwtreiber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/results/nwdetail.h"
#include "tarvextr/results/resnode.h"

namespace nwtreiber_test {

// Turning the axis values into the axes of an exchanged profile: Q┴' = -QË,
// QË' = Q┴, M┴' = -MË, MË' = M┴; in an envelope the negated value's MAX is
// minus the old MIN (the bounds swap, so MAX ≥ MIN still holds).
// The support points' block: without it nothing is read; with it every
// point without an entry of its own takes the support default (switch 14
// "2": the support list's output kind), not the axis default.
TEST(LagerDetailpoints, BlockReadWithTheSupportDefault) {
  EXPECT_EQ(Read_Lager_Detailpoints(nullptr), 0);
  struct Row {
    const char* name;
    const char* text;
  };
  const Row rows[] = {
      {"no block", "\nSPECIALPOINTS\n 0 /\n 0 /\n"},
      {"nodes and no points", "\n4DETAILPOINTS\n1 /\n    7    15 1 1 1 1 1 1 1 1 0 2 1 1 1 2 1 /\n0 /\n"},
  };
  for (const Row& r : rows) {
    // Back to the library's own defaults (switch 14 is 1 there).
    const Detail_Record builtin = Default_Detailpoint_Record();
    FILE* empty = std::tmpfile();
    ASSERT_NE(empty, nullptr);
    Read_Detailpoints(empty, nullptr, &builtin, nullptr);
    std::fclose(empty);
    ASSERT_EQ(Get_Detailpoint_Record(0)->options[13], 1);
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(r.text, f);
    std::rewind(f);
    EXPECT_NE(Read_Lager_Detailpoints(f), 0) << r.name;
    const Detail_Record* d = Get_Detailpoint_Record(0);
    ASSERT_NE(d, nullptr) << r.name;
    EXPECT_EQ(d->options[13], 2) << r.name;
    EXPECT_EQ(d->options[8], 0) << r.name;
    std::fclose(f);
  }
  Clear_Detail_Records();
}

TEST(AxisSwap, ExchangesTheShearsAndMomentsOfTheProfile) {
  std::vector<double> single(42);
  for (int k = 0; k < 42; ++k) single[static_cast<size_t>(k)] = k;
  Turn_Achs_Werte(single.data(), 42, 0);
  for (int k = 0; k < 42; ++k) {
    const double expected = k == 8 ? -9 : k == 9 ? 8 : k == 11 ? -12 : k == 12 ? 11 : k;
    EXPECT_EQ(single[static_cast<size_t>(k)], expected) << k;
  }

  // MIN block, then MAX block: Q┴ in [-2, 5], QË in [-3, 7], M┴ in [-20,
  // 40], MË in [-10, 30].
  std::vector<double> env(84, 0.0);
  double* min = env.data();
  double* max = env.data() + 42;
  max[8] = 5, min[8] = -2, max[9] = 7, min[9] = -3;
  max[11] = 40, min[11] = -20, max[12] = 30, min[12] = -10;
  max[7] = 100, min[7] = -50;
  Turn_Achs_Werte(env.data(), 42, 1);
  EXPECT_EQ(max[8], 3);
  EXPECT_EQ(min[8], -7);
  EXPECT_EQ(max[9], 5);
  EXPECT_EQ(min[9], -2);
  EXPECT_EQ(max[11], 10);
  EXPECT_EQ(min[11], -30);
  EXPECT_EQ(max[12], 40);
  EXPECT_EQ(min[12], -20);
  EXPECT_EQ(max[7], 100) << "N stays";
  EXPECT_EQ(min[7], -50);
  for (int k = 0; k < 42; ++k) EXPECT_GE(max[k], min[k]) << k;
}

ResultNode* Kept() {
  for (ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 1 && n->number == 5) return n;
  return nullptr;
}

void Fill(Nw_Result* g, double base) {
  const ResultMatrix m = Nw_Result_Rows(g);
  for (int i = 0; i < m.rows; ++i) {
    for (int k = 0; k < m.columns; ++k) m.data[i * m.stride + k] = base + 100 * i + k;
    g->flags[i] = 0x10000 + i;
  }
  g->holds_values = 1;
}

// The group result of the first axis run reaches the group of the second
// (its summary of all verifications covers both, its points' result bits
// ORed for the summary set's views); a group that already
// holds values keeps them. The kept node goes at the next start.
TEST(GroupResult, KeptFromOneRunToTheNext) {
  Reset_All_State();
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/P001").c_str());
  Nw_Result* first = Create_NachweisGruppe_Result(3, 15);
  Fill(first, 0.5);
  EXPECT_EQ(Restore_Group_Result(first), 1) << "nothing kept yet";
  Keep_Group_Result(first);
  ResultNode* kept = Kept();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->components, 3);
  EXPECT_EQ(kept->layers, 15);
  EXPECT_EQ(kept->row_values[2 * kept->layer_stride + 14], 0.5 + 200 + 14);
  // The summary set's views go by the points' bits ORed: 0x10000 | 1 | 2.
  EXPECT_EQ(kept->combined_flags[0], 0x10003);
  Free_NachweisGruppe_Result(first);

  Nw_Result* second = Create_NachweisGruppe_Result(3, 15);
  ASSERT_EQ(second->holds_values, 0);
  Restore_Group_Result(second);
  EXPECT_EQ(Kept(), nullptr) << "freed by the next start";
  EXPECT_EQ(second->holds_values, 1);
  const ResultMatrix m = Nw_Result_Rows(second);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(second->flags[i], 0x10000 + i);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(m.data[i * m.stride + k], 0.5 + 100 * i + k) << i << " " << k;
  }
  Keep_Group_Result(second);
  Free_NachweisGruppe_Result(second);

  // A group with values of its own keeps them; an empty one is not kept.
  Nw_Result* own = Create_NachweisGruppe_Result(3, 15);
  Fill(own, 7.0);
  Restore_Group_Result(own);
  EXPECT_EQ(Nw_Result_Rows(own).data[0], 7.0);
  EXPECT_EQ(Kept(), nullptr);
  Free_NachweisGruppe_Result(own);
  Nw_Result* empty = Create_NachweisGruppe_Result(3, 15);
  Keep_Group_Result(empty);
  EXPECT_EQ(Kept(), nullptr);
  Free_NachweisGruppe_Result(empty);
  Free_All_Result_Nodes();
}

struct Handled {
  int calls = 0, section = 0, kind_bits = 0, a = 0, b = 0;
  double value = 0;
  std::string text;
  int answer = 1;
};
Handled g_handled;
int Handler(int section, double value, int kind_bits, int a, const char* text, int b) {
  g_handled.calls++;
  g_handled.section = section, g_handled.value = value, g_handled.kind_bits = kind_bits;
  g_handled.a = a, g_handled.b = b, g_handled.text = text;
  return g_handled.answer;
}

// Design errors of the axis points go to the design driver when it takes
// them; everything else becomes calculation message 6998 (verification,
// kind text, object, section, x, bits 24..27 of the flags).
TEST(NachweisErrors, DesignErrorsToTheDriverOthersToTheMessages) {
  Reset_All_State();
  g_handled = Handled{};
  auto last = [] { return Calc_Messages().empty() ? std::string() : Calc_Messages().back().text; };
  struct Case {
    const char* what;
    bool handler;
    int answer, flags;
    bool support;
    bool message;
  } cases[] = {
      {"no handler", false, 1, 0x03000080, false, true},
      {"the driver takes it", true, 1, 0x03000080, false, false},
      {"the driver declines", true, 0, 0x03000080, false, true},
      {"not a design error", true, 1, 0x03800000, false, true},
      {"supports never ask", true, 1, 0x03000080, true, true},
  };
  for (const Case& c : cases) {
    Clear_Calc_Message_List();
    g_handled.calls = 0;
    g_handled.answer = c.answer;
    Set_Nachweis_Design_Error_Handler(c.handler ? &Handler : nullptr);
    const int r = c.support ? Report_Lager_Nachweis_Error(-2, 3.5, c.flags, 12, "Bemessung", 4)
                            : Report_Objekt_Nachweis_Error(-2, 3.5, c.flags, 12, "Bemessung", 4);
    EXPECT_EQ(r, 1) << c.what;
    EXPECT_EQ(last(), c.message ? "12 Bemessung 4 2 3.50 3" : "") << c.what;
    if (c.message) {
      EXPECT_EQ(Calc_Messages().back().number, 6998) << c.what;
      EXPECT_EQ(Calc_Messages().back().kind, kCalcWarnung) << c.what;
    }
  }
  Clear_Calc_Message_List();
  g_handled.answer = 1;
  Set_Nachweis_Design_Error_Handler(&Handler);
  Report_Objekt_Nachweis_Error(-2, 3.5, 0x05000080, 12, "Bemessung", 4);
  EXPECT_EQ(g_handled.section, 2);
  EXPECT_EQ(g_handled.value, 3.5);
  EXPECT_EQ(g_handled.kind_bits, 5);
  EXPECT_EQ(g_handled.a, 12);
  EXPECT_EQ(g_handled.text, "Bemessung");
  EXPECT_EQ(g_handled.b, 4);
  Set_Nachweis_Design_Error_Handler(nullptr);
}

}  // namespace nwtreiber_test
