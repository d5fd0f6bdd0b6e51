#include "stbem/stbhook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <cstdio>
#include <cstdlib>

#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"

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

// A text routine's output as bytes.
template <typename F>
std::string Text(F write) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  write(f);
  std::fclose(f);
  std::string t(buffer, length);
  std::free(buffer);
  return t;
}

TEST(StbErgebnis2, PointLinesBySectionKind) {
  // Values at k × 36 (one row of the 36 extreme rows).
  std::vector<double> v(40 * kStbExtremZeilen, 0.0);
  auto put = [&](int k, double x) { v[static_cast<size_t>(k) * kStbExtremZeilen] = x; };
  put(0, 1.0), put(1, 2.0), put(2, 3.0), put(3, 4.0), put(4, 0.63);
  put(15, 0.5), put(16, 6.25), put(17, 1.5), put(18, 2.0), put(30, 40.0);
  const SectionHeader column{3, 1, 1}, beam{3, 4, 1}, circle{3, 6, 4};
  // Column-like member: top = slots 2 + 3, bottom = slots 0 + 1.
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "  ", &column, 0, v.data(), kStbExtremZeilen); }),
            "  Gesamtbewehrung:  A╬\\so╬r = 7.00 cm╬/2╬r,  A╬\\su╬r = 3.00 cm╬/2╬r\n"
            "  Bewehrungsgrad:   ╦╬\\s╬r = 0.63%\n");
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &circle, 0, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung:  A╬\\sa╬r = 1.00 cm╬/2╬r,  A╬\\si╬r = 2.00 cm╬/2╬r\n"
            "Bewehrungsgrad:   ╦╬\\s╬r = 0.63%\n");
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x3, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung:  A╬\\s1╬r = 1.00 cm╬/2╬r,  A╬\\s2╬r = 2.00 cm╬/2╬r,  A╬\\s3╬r = 3.00 cm╬/2╬r,  "
            "A╬\\s4╬r = 4.00 cm╬/2╬r\n"
            "Schubbewehrung:   a╬\\sbQ╬r = 6.25 cm╬/2╬r/m,  a╬\\sbT╬r = 1.50 cm╬/2╬r/m,  A╬\\sT╬r = 0.50 cm╬/2╬r,  "
            "╩ = 40.0°,  AB 2\n"
            "Bewehrungsgrad:   ╦╬\\s╬r = 0.63%\n");
  put(17, -1.0);
  EXPECT_NE(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x3, v.data(), kStbExtremZeilen); })
                .find("Schubbewehrung nicht ermittelbar !\n"),
            std::string::npos);
  put(2, -1.0);
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x11000080, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung nicht ermittelbar (max. Bewehrungsgrad erreicht) !\n");
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x12000080, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung nicht ermittelbar !\n");
  const double summary[8] = {1.0, -1.0, 3.0, 4.0, 0.5, 0.0, 0.0, 0.0};
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Gesamtergebnis_2(f, "", 0x3, summary); }),
            "Gesamtbewehrung nicht ermittelbar !\n");
}

TEST(StbErgebnis2, FailedStatesAndTheCompressionWarning) {
  struct Case {
    uint32_t bits;
    std::vector<int> invalid, kept;
  };
  const Case cases[] = {
      {0x10000080, {0, 4, 8, 21, 28}, {14, 29}},        // reason 0: bending
      {0x11000080, {0, 8}, {16, 20}},                   // maximum ratio: bending
      {0x12000080, {16, 20, 29, 35}, {0, 21}},          // bit 2: shear
      {0x14000080, {14, 18, 28}, {0, 29}},              // bit 4: serviceability
      {0x12000000, {}, {0, 16}},                        // not failed
  };
  for (const Case& c : cases) {
    Reset_All_State();
    std::vector<double> v(40, 5.0);
    EXPECT_EQ(Eval_Stb_Zustandsflags_2(31, c.bits, v.data(), 1, 0, 0.0), 1);
    for (int k : c.invalid) EXPECT_EQ(v[k], -1.0) << std::hex << c.bits << " slot " << std::dec << k;
    for (int k : c.kept) EXPECT_EQ(v[k], 5.0) << std::hex << c.bits << " slot " << std::dec << k;
  }
  Reset_All_State();
  Issued().clear();
  Set_Stb_Meldungsausgabe(&Collect);
  std::vector<double> v(40, 0.0);
  Eval_Stb_Zustandsflags_2(39, 0x40, v.data(), 1, 7, 1.25);
  Eval_Stb_Zustandsflags_2(1, 0x40, v.data(), 1, 8, 2.0);
  ASSERT_EQ(Issued().size(), 1u) << "once per process";
  EXPECT_EQ(Issued()[0].first, 6122);
  EXPECT_EQ(Issued()[0].second, "Biegebemessung_(Th.2.Ord.) 7 1.25");
  Reset_All_State();
  Issued().clear();
  Set_Stb_Meldungsausgabe(&Collect);
  Eval_Stb_Zustandsflags_2(1, 0x40, v.data(), 1, 8, 2.0);
  ASSERT_EQ(Issued().size(), 1u);
  EXPECT_EQ(Issued()[0], std::make_pair(6123, std::string("Biegebemessung 8 2.00")));
}

TEST(StbErgebnis2, ExtremeRowsRatioAndSharedShear) {
  constexpr int n = kStbExtremZeilen;
  std::vector<double> v(40 * n, 0.0);
  auto at = [&](int k, int j) -> double& { return v[static_cast<size_t>(k * n + j)]; };
  // Rows 0 and 1 with the same stirrups, row 2 with others.
  for (int j = 0; j < 3; ++j) at(0, j) = 10.0, at(15, j) = 2.0;
  at(16, 0) = 4.0, at(29, 0) = 100.0, at(19, 0) = 50.0, at(20, 0) = 400.0;
  at(16, 1) = 4.0005, at(29, 1) = 150.0, at(19, 1) = 55.0, at(20, 1) = 410.0;
  at(16, 2) = 6.0, at(29, 2) = 300.0, at(19, 2) = 60.0, at(20, 2) = 420.0;
  at(1, 2) = -1.0;
  EXPECT_EQ(Finish_Stb_Extremwerte_2(31, 0x3, v.data(), 0.16), 1);
  // (10 + 2) cm² over 0.16 m²: 12 × 0.01 / 0.16 = 0.75 %.
  EXPECT_NEAR(at(4, 0), 0.75, 1e-12);
  EXPECT_EQ(at(4, 2), -1.0);
  EXPECT_EQ(at(29, 0), 150.0);
  EXPECT_EQ(at(19, 0), 55.0);
  EXPECT_EQ(at(20, 0), 410.0);
  EXPECT_EQ(at(29, 2), 300.0) << "other stirrups keep their own";
  // Bending only: A_sT is not counted.
  EXPECT_EQ(Finish_Stb_Extremwerte_2(31, 0x1, v.data(), 0.16), 1);
  EXPECT_NEAR(at(4, 0), 0.625, 1e-12);
  // The strut failed somewhere: the companions of every row are -1.
  at(32, 5) = 1.2;
  EXPECT_EQ(Finish_Stb_Extremwerte_2(31, 0x4000003, v.data(), 0.16), 1);
  for (int j : {0, 2, 35}) EXPECT_EQ(at(29, j), -1.0) << j;
  EXPECT_EQ(Finish_Stb_Extremwerte_2(31, 0x3, v.data(), 0.0), 0);
}

}  // namespace stbhook_test
