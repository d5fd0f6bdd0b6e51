#include "stbem/stbhook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/vukstate.h"

namespace stbhook_test {

std::vector<std::pair<int, std::string>>& Issued() {
  static std::vector<std::pair<int, std::string>> v;
  return v;
}

int Collect(int number, const char* text) {
  Issued().emplace_back(number, text);
  return 1;
}

TEST(StbFehler, WarningsByReason) {
  struct Case {
    int reason;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {0, {6105}},  {9, {6106}},        {8, {6109}},  {7, {6107, 6108, 6106}},
      {3, {6107, 6106}}, {12, {6103}}, {15, {6110, 6106}}, {0x13, {6107, 6106}},  // only the 4 bits count
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Issued().clear();
    Set_Stb_Meldungsausgabe(&Collect);
    EXPECT_EQ(Report_Stb_Fehler(3, 2.5, c.reason, 12, "Bemessung", 4), 1);
    ASSERT_EQ(Issued().size(), c.numbers.size()) << c.reason;
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      EXPECT_EQ(Issued()[i].first, c.numbers[i]) << c.reason;
      EXPECT_EQ(Issued()[i].second, "12 Bemessung 4 3 2.50") << c.reason;
    }
  }
  Reset_All_State();
  Issued().clear();
  EXPECT_EQ(Report_Stb_Fehler(3, 2.5, 7, 12, "Bemessung", 4), 1) << "nowhere to go: still taken";
  EXPECT_TRUE(Issued().empty());
}

}  // namespace stbhook_test
