/*
 * Checks the text that the kmod grouping and the run-record writers produce, character for
 * character. Actions fills the global action table, a Rule then refers to these actions by number,
 * and Written returns what a writer put into its file. The table must be filled before a rule is
 * written or grouped, because the kmod of an entry comes from its action. The last test goes
 * through the whole run section and makes the grouping fail on purpose.
 */
#include "nachweise/nwholz.h"

#include <gtest/gtest.h>

#include <string>

#include "nachweise/nwblock.h"
#include "nachweise/nwdef.h"
#include "nachweise/testing/nw_testing.h"
#include "platform/testing/test_files.h"

namespace nwholz_test {

using testing_files::Written;

// Actions of the load-duration classes permanent (1), medium-term (2),
// short-term (3) and very short-term accidental (4), earthquake (5).
void Actions() {
  Init_Tab_Einwirkungen(5);
  Add_Tab_Einwirkung(1, nullptr, "G", 1, 0, 0, 0, 0);
  Add_Tab_Einwirkung(2, nullptr, "Q", 2, 0, 0, 2, 0);
  Add_Tab_Einwirkung(3, nullptr, "W", 2, 7, 0, 3, 0);
  Add_Tab_Einwirkung(4, nullptr, "A", 99, 10, 0, 4, 0);
  Add_Tab_Einwirkung(5, nullptr, "E", 100, 10, 0, 4, 0);
  Finish_Tab_Ordner();
}

// A rule on actions with the given numbers, factors 1.0 0.7 1.35 1.0.
struct Rule {
  Xnchw_Extr_Eintrag entries[5];
  Xnchw_Extremierung e{};
  // Holds at most five numbers, the size of entries. The rule points into this object's own array,
  // so a copy of a Rule would still refer to the entries of the original.
  Rule(std::initializer_list<int> numbers) {
    int i = 0;
    for (int n : numbers) entries[i++] = {n, {1.0, 0.7, 1.35, 1.0}};
    e.nummer = 1;
    std::snprintf(e.name, sizeof e.name, "%s", "R");
    e.eintraege = entries;
    e.n_eintraege = i;
  }
};

TEST(NwHolzTest, KmodGroupsInTheOutputList) {
  Actions();
  Rule r({1, 2, 3});
  const std::string text = Written([&](FILE* f) { Write_Kmod_Gruppen_OLI(f, &r.e); });
  const char* row1 = "   1    1.00  0.70   1.35  1.00\n";
  const char* row2 = "   2    1.00  0.70   1.35  1.00\n";
  const char* row3 = "   3    1.00  0.70   1.35  1.00\n";
  // Each group repeats the entries of the groups below it, so row 1 appears three times, row 2
  // twice and row 3 once.
  EXPECT_EQ(text, std::string(" ╬{╬R0xf00} ╬bGruppe 1: kmod = 0.60╬r\n") + row1 +
                      " ╬{╬R0xf00} ╬bGruppe 2: kmod = 0.80╬r\n" + row1 + row2 +
                      " ╬{╬R0xf00} ╬bGruppe 3: kmod = 0.90╬r\n" + row1 + row2 + row3 + "#END_OF_TEXT\n\n");
  Rule none({});
  EXPECT_EQ(Written([&](FILE* f) { Write_Kmod_Gruppen_OLI(f, &none.e); }), "#END_OF_TEXT\n\n");
  // Two classes of the same kmod form one group.
  Xnchw_Settings().k_mod[2] = 0.9;
  // The medium-term action now has 0.90 like the short-term one, so three entries give two groups:
  // entry 1 alone at 0.60, then all three at 0.90.
  Kmod_Gruppen g;
  ASSERT_TRUE(Build_Kmod_Gruppen(&r.e, false, &g));
  EXPECT_EQ(g.kmod.size(), 2u);
  EXPECT_EQ(g.Count_In(2), 3);
}

TEST(NwHolzTest, RunRecordsOfType121) {
  Actions();
  // Entry 1 falls in the group of 0.60 and again in that of 0.90, which entry 3 joins. Behind the
  // #EOF mark each entry is listed once.
  Rule persistent({1, 3});
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Extr_121_Run(f, nullptr, &persistent.e, 1), 1); });
  EXPECT_EQ(text,
            "    1 1 2 'R' 2 /\n    2 / \n"
            "    1 1 1 'Fall 1 (kmod=0.60)' 1 /\n    0 2 0 1.300000 0.600000 \n"
            "   1    1.00  0.70   1.35  1.00\n"
            "    2 1 2 'Fall 2 (kmod=0.90)' 1 /\n    0 2 0 1.300000 0.900000 \n"
            "   1    1.00  0.70   1.35  1.00\n   3    1.00  0.70   1.35  1.00\n"
            " / #EOF\n"
            "        1 1.000000 0.700000 1.350000 1.000000 /\n"
            "        3 1.000000 0.700000 1.350000 1.000000 /\n");
  // Accidental and earthquake: the accidental values.
  Rule both({5, 4});
  const std::string acc = Written([&](FILE* f) { Write_Extr_121_Run(f, nullptr, &both.e, 257); });
  // Both actions have the same kmod, 1.1, so a single record without Fall lines is expected. The
  // rows behind the #EOF mark are cut off before comparing.
  EXPECT_EQ(acc.substr(0, acc.find(" / #EOF")), "    1 257 2 'R' 1 /\n    0 2 0 1.000000 1.100000 \n");
  // Type 123 multiplies only the partial factors by 1 + kdef.
  Rule deflection({2});
  // With kdef 0.6 the factor is 1.6: 1.35 becomes 2.16 and 1.0 becomes 1.6, while 1.0 and 0.7 in
  // front stay.
  EXPECT_EQ(Written([&](FILE* f) { Write_Extr_123_Run(f, nullptr, &deflection.e, 1); }),
            "    1 1 1 'R' /\n        2 1.000000 0.700000 2.160000 1.600000 /\n");
}

TEST(NwHolzTest, WithoutMemoryForTheGroupsTheRunSectionFails) {
  nw_testing::Definitionen d("«»\n121 4 1 1 1 1 7 1 1 1 1 «Holz» «» «» 0 0 0 -1 0 1.0\n#COLORS\n#STRUCTURE\n#\n");
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  Actions();
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  v->typ = Xnchw_Find_Typ(121);
  v->flags = 1;
  Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
  v->n_extremierungen = 1;
  e->n_eintraege = 1;
  e->eintraege = new Xnchw_Extr_Eintrag[1]{{1, {1, 1, 1.35, 1}}};
  // The run with memory comes first and must succeed, so that the 0 expected below can only come
  // from the switch.
  EXPECT_NE(Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Run_Default(f, 1, 0), 1); }).find("'Fall 1 (kmod=0.60)'"),
            std::string::npos);
  Set_Kmod_Gruppen_Ohne_Speicher(1);
  const std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Run_Default(f, 1, 0), 0); });
  EXPECT_EQ(text.find("Fall 1"), std::string::npos);
}

}  // namespace nwholz_test
