/*
 * Checks the factor labels as text and the printed table as bytes. The label tests print without a
 * file and read label 0 back, while the table tests capture the written output and compare it with
 * a stored file or with the flag blocks at its start and end. Each set is initialised, changed in
 * place and freed again.
 */
#include "itools/olicomb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"

namespace olicomb_test {

using testing_files::Written;

// The data directory hangs below MORA_SOURCE_DIR; without that variable the parent of the working
// directory is used.
std::string Fixture(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return testing_files::Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/" + name);
}

// A set of m load cases and one combination with the given factors.
struct One_Combination {
  Oli_Combination_Set set;
  // An empty second leaves the combination factors at their start value 1.0. A second that is
  // given must be at least as long as first.
  One_Combination(std::vector<double> first, std::vector<double> second = {}) {
    const int m = static_cast<int>(first.size());
    Oli_Init_Combinations(m, 1, &set);
    for (int i = 0; i < m; ++i) {
      set.combinations[0].first[i] = first[i];
      if (!second.empty()) set.combinations[0].second[i] = second[i];
    }
  }
  ~One_Combination() { Oli_Free_Combinations(&set); }
  // With a null file the labels are built and kept, but no table is written, which is all these
  // cases need.
  std::string Label() {
    Oli_Print_Combination_Table(nullptr, &set);
    return Oli_Combination_Label(0);
  }
};

const char* Name_Of_Case(int i) { return i == 0 ? "G" : "Q"; }

TEST(OliCombinationTest, Labels) {
  struct Case {
    const char* name;
    std::vector<double> first, second;
    std::vector<int> numbers;  // empty: 1 .. m
    bool names;
    std::string want;
  } cases[] = {
      {"all factors 1.0", {1, 1}, {}, {}, false, "Lf1+Lf2"},
      {"equal factors grouped", {1.35, 1.35, 1.5}, {}, {}, false, "1.35╬/.╬r(Lf1+Lf2)+1.50╬/.╬rLf3"},
      {"zero factor left out", {1.35, 0, 1.35}, {}, {}, false, "1.35╬/.╬r(Lf1+Lf3)"},
      {"zero combination factor left out", {1, 1}, {0, 1}, {}, false, "Lf2"},
      {"number -1 left out", {1, 1, 1}, {}, {1, -1, 3}, false, "Lf1+Lf3"},
      {"both factors", {1.5, 1.5}, {1, 0.7}, {}, false, "1.50╬/.╬rLf1+1.50╬/.╬r0.70╬/.╬rLf2"},
      {"own numbers", {1, 1}, {}, {4, 7}, false, "Lf4+Lf7"},
      {"names", {1.35, 1.35}, {}, {}, true, "1.35╬/.╬r(G+Q)"},
      {"nothing takes part", {0, 0}, {}, {}, false, ""},
  };
  for (const Case& c : cases) {
    One_Combination one(c.first, c.second);
    // An empty numbers list runs no pass and keeps the start numbers 1 .. m.
    for (size_t i = 0; i < c.numbers.size(); ++i) one.set.load_case_numbers[i] = c.numbers[i];
    if (c.names) one.set.load_case_name = Name_Of_Case;
    EXPECT_EQ(one.Label(), c.want) << c.name;
  }
  // The labels outlive the freed sets. The last case kept a single label, so index 1 is just past
  // the end.
  EXPECT_STREQ(Oli_Combination_Label(1), "???");
  EXPECT_STREQ(Oli_Combination_Label(-1), "???");
}

TEST(OliCombinationTest, LongLabelsAreCutToTheWidth) {
  // 20 load cases with different factors: each group "1.01╬/.╬rLf1+" is
  // far over 74 characters in all. The label keeps 74 bytes, and a cut
  // must not leave a format byte without its code.
  std::vector<double> first;
  // The factors run from 1.01 to 1.20 without a repeat, so no two load cases share a group.
  for (int i = 0; i < 20; ++i) first.push_back(1.01 + 0.01 * i);
  One_Combination one(first);
  std::string label = one.Label();
  EXPECT_LE(label.size(), 74u);
  // 73 is allowed because one more byte goes when the cut would end on an open format byte.
  EXPECT_GE(label.size(), 73u);
  EXPECT_EQ(label.rfind("1.01╬/.╬rLf1+1.02╬/.╬rLf2+", 0), 0u) << label;
  EXPECT_NE(label.back(), '\xCE');
}

const char* Situation_Text(int s) { return s == 1 ? "ständig" : "außergew."; }

TEST(OliCombinationTest, TableGoldenFile) {
  // Widths: "Bezeichnung" 16 + 1 = 17, "Bemessungssit." its heading 14 + 1,
  // "Faktorisierung" the label width 31 + 1. The label's two raised points
  // hide 8 bytes, so 8 blanks follow it.
  Oli_Combination_Set set;
  Oli_Init_Combinations(3, 2, &set);
  set.hide_names = 0;
  set.situation_text = Situation_Text;
  set.combinations[0].name = "Grundkombination";
  set.combinations[0].situation = 1;
  set.combinations[0].first[0] = set.combinations[0].first[1] = 1.35;
  set.combinations[0].first[2] = 1.5;
  set.combinations[1].situation = 2;
  std::string out = Written([&](FILE* f) { EXPECT_EQ(Oli_Print_Combination_Table(f, &set), 0); });
  EXPECT_EQ(out, Fixture("comb_table.oli")) << out;
  EXPECT_STREQ(Oli_Combination_Label(1), "Lf1+Lf2+Lf3");
  Oli_Free_Combinations(&set);
  EXPECT_EQ(set.combinations, nullptr);
  EXPECT_EQ(set.load_case_count, 0);
}

TEST(OliCombinationTest, ManyCombinationsGetTheLongTableFlags) {
  Oli_Combination_Set set;
  // 11 is the smallest count above the limit of 10 at which flags 640 are set before the table.
  Oli_Init_Combinations(1, 11, &set);
  set.table_mode = 1;
  std::string out = Written([&](FILE* f) { Oli_Print_Combination_Table(f, &set); });
  Oli_Free_Combinations(&set);
  EXPECT_EQ(out.rfind("#SETFLAGS\n 640\n\n", 0), 0u) << out;
  // Mode 1: flags 9, the wide column line without unit line.
  EXPECT_NE(out.find(" 1 0 -1 -1 2 0 0 0 0 0 0 0 2\n"), std::string::npos) << out;
  // The closing block is 16 bytes long: 10 for the first line and 6 for the number with its blank
  // line.
  EXPECT_EQ(out.substr(out.size() - 16), "#SETFLAGS\n 896\n\n");
}

}  // namespace
