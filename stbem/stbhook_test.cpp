/*
 * Checks the result reporting declared in stbhook.h against literal texts and hand-calculated
 * numbers. Warnings are caught by a callback that appends to one shared list, and printed results
 * are caught in a memory stream and compared as bytes or searched for parts. The callback, the
 * output mode per dimension and the once-only warning live in global state, so tests that use them
 * call Reset_All_State first, then clear the list and register the callback again. Point values
 * lie in a flat array with value k at k × stride, and -1.0 marks a value that could not be
 * determined.
 */
#include "stbem/stbhook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <cstdio>
#include <cstdlib>

#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "stbnch/stblinien.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/section/xsolmek.h"

namespace stbhook_test {

// The list is a function-local static shared by the tests. Reset_All_State knows nothing of it, so
// each test that counts warnings clears it itself.
std::vector<std::pair<int, std::string>>& Issued() {
  static std::vector<std::pair<int, std::string>> v;
  return v;
}

// Has the signature of Stb_Meldungsausgabe. The text is copied into a std::string, so the entry
// stays valid even if the reporter formats into a temporary buffer.
int Collect(int number, const char* text) {
  Issued().emplace_back(number, text);
  return 1;
}

// Runs one report per reason code and compares the numbers in the order in which they were issued,
// not just as a set.
TEST(StbFehler, WarningsByReason) {
  struct Case {
    int reason;
    std::vector<int> numbers;
  };
  // Single reasons combine: 3 is maximum ratio plus shear and gives two numbers, 7 adds
  // serviceability and gives three. 0x13 & 0xF is 3, hence the same pair as for 3.
  const Case cases[] = {
      {0, {6105}},  {9, {6106}},        {8, {6109}},  {7, {6107, 6108, 6106}},
      {3, {6107, 6106}}, {12, {6103}}, {15, {6110, 6106}}, {0x13, {6107, 6106}},  // only the 4 bits count
  };
  for (const Case& c : cases) {
    // The reset also drops the registered callback, which the last block of this test relies on,
    // so the callback has to be set after it in every round.
    Reset_All_State();
    Issued().clear();
    Set_Stb_Meldungsausgabe(&Collect);
    EXPECT_EQ(Report_Stb_Fehler(3, 2.5, c.reason, 12, "Bemessung", 4), 1);
    ASSERT_EQ(Issued().size(), c.numbers.size()) << c.reason;
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      EXPECT_EQ(Issued()[i].first, c.numbers[i]) << c.reason;
      // The text is the same for each warning of a report: number 12, text, second number 4, point
      // 3, value 2.50. The warning's own number, such as 6107, is not part of it.
      EXPECT_EQ(Issued()[i].second, "12 Bemessung 4 3 2.50") << c.reason;
    }
  }
  // With the reset and no new registration there is no receiver. The report still returns 1, and
  // the list has to stay empty.
  Reset_All_State();
  Issued().clear();
  EXPECT_EQ(Report_Stb_Fehler(3, 2.5, 7, 12, "Bemessung", 4), 1) << "nowhere to go: still taken";
  EXPECT_TRUE(Issued().empty());
}

// A text routine's output as bytes.
template <typename F>
std::string Text(F write) {
  // open_memstream sets buffer and length reliably only after a flush or close, so the string is
  // built after fclose. The buffer belongs to the caller and is released with free.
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
  // Writes row 0 of value k, so k = 16 lands at index 16 × 36 = 576. The other 35 rows stay 0.
  auto put = [&](int k, double x) { v[static_cast<size_t>(k) * kStbExtremZeilen] = x; };
  put(0, 1.0), put(1, 2.0), put(2, 3.0), put(3, 4.0), put(4, 0.63);
  put(15, 0.5), put(16, 6.25), put(17, 1.5), put(18, 2.0), put(30, 40.0);
  // The second number is the member type and the third the shape: types 1 and 4 on ordinary
  // sections, then type 6 on shape 4, the circle.
  const SectionHeader column{3, 1, 1}, beam{3, 4, 1}, circle{3, 6, 4};
  // Column-like member: top = slots 2 + 3, bottom = slots 0 + 1.
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "  ", &column, 0, v.data(), kStbExtremZeilen); }),
            "  Gesamtbewehrung:  A╬\\so╬r = 7.00 cm╬/2╬r,  A╬\\su╬r = 3.00 cm╬/2╬r\n"
            "  Bewehrungsgrad:   ╦╬\\s╬r = 0.63%\n");
  // For the circle slots 0 and 1 are the outer and inner face. The 3.0 and 4.0 still standing in
  // slots 2 and 3 must not appear.
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &circle, 0, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung:  A╬\\sa╬r = 1.00 cm╬/2╬r,  A╬\\si╬r = 2.00 cm╬/2╬r\n"
            "Bewehrungsgrad:   ╦╬\\s╬r = 0.63%\n");
  // Member type 4 lists the four areas singly, and bits 0x3 add the shear line. Its order is not
  // the slot order: 16, 17, 15, then the angle from 30 and the zone from 18.
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x3, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung:  A╬\\s1╬r = 1.00 cm╬/2╬r,  A╬\\s2╬r = 2.00 cm╬/2╬r,  A╬\\s3╬r = 3.00 cm╬/2╬r,  "
            "A╬\\s4╬r = 4.00 cm╬/2╬r\n"
            "Schubbewehrung:   a╬\\sbQ╬r = 6.25 cm╬/2╬r/m,  a╬\\sbT╬r = 1.50 cm╬/2╬r/m,  A╬\\sT╬r = 0.50 cm╬/2╬r,  "
            "╩ = 40.0°,  AB 2\n"
            "Bewehrungsgrad:   ╦╬\\s╬r = 0.63%\n");
  // One undeterminable shear value, here the torsion stirrups, is enough to bring up the message
  // for the shear reinforcement.
  put(17, -1.0);
  EXPECT_NE(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x3, v.data(), kStbExtremZeilen); })
                .find("Schubbewehrung nicht ermittelbar !\n"),
            std::string::npos);
  // A single -1.0 among As1..As4 makes the whole total undeterminable. The reason stands in bits
  // 24 to 27: 0x11000080 gives 1, which names the maximum ratio, and 0x12000080 gives 2, which
  // does not.
  put(2, -1.0);
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x11000080, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung nicht ermittelbar (max. Bewehrungsgrad erreicht) !\n");
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "", &beam, 0x12000080, v.data(), kStbExtremZeilen); }),
            "Gesamtbewehrung nicht ermittelbar !\n");
  // As2 is -1.0, so the message is the complete output: neither a shear line, despite bits 0x3,
  // nor the ratio follows.
  const double summary[8] = {1.0, -1.0, 3.0, 4.0, 0.5, 0.0, 0.0, 0.0};
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Gesamtergebnis_2(f, "", 0x3, summary); }),
            "Gesamtbewehrung nicht ermittelbar !\n");
}

// A dimension whose results are written as tables: the point's values as
// the extreme-value table with their origin labels, the columns by section
// kind, result bits and the dimension's column choice.
TEST(StbErgebnis2, TableFormWhenTheDimensionAsksForTables) {
  Reset_All_State();
  std::vector<double> v(40 * kStbExtremZeilen, 0.0);
  auto put = [&](int k, double x) { v[static_cast<size_t>(k) * kStbExtremZeilen] = x; };
  put(0, 1.0), put(1, 2.0), put(2, 3.0), put(3, 4.0), put(4, 0.63);
  put(15, 0.5), put(16, 6.25), put(17, 1.5), put(18, 2.0), put(30, 40.0);
  const SectionHeader beam{3, 4, 1}, circle{3, 6, 4};
  ExtrInfo* origins = Create_ExtrInfo(1, 40, 8);
  ASSERT_NE(origins, nullptr);
  // As1 comes from a collective (a header without its record is numbered 0).
  const ExtrOrigin lk{kOrigin_Lk_Header, 0.0f, -1.0f, nullptr, -1};
  // The same origin goes into the slot that the point's table reads and into the extra slot that
  // the summary table reads, so both tables can be searched for "Lk0".
  ASSERT_EQ(Add_ExtrInfo_Origin(&lk, Get_ExtrInfo_Slot(origins, 0, 0, 1)), 1);
  ASSERT_EQ(Add_ExtrInfo_Origin(&lk, Get_ExtrInfo_Extra_Slot(origins, 0, 0)), 1);
  const auto point = [&](const SectionHeader& h, uint32_t bits, int dimension) {
    return Text([&](FILE* f) { Print_Stb_Punktergebnis_2(f, "  ", &h, bits, v.data(), kStbExtremZeilen, dimension, 0, origins); });
  };
  const auto has = [](const std::string& t, const char* part) { return t.find(part) != std::string::npos; };
  // Not refreshed, or refreshed as lines: the lines.
  EXPECT_EQ(point(beam, 0x3, 2).rfind("  Gesamtbewehrung:  A╬\\s1╬r", 0), 0u);
  // Dimension 2 is switched to tables and dimension 3 explicitly to lines. Id 64 is the first one
  // past the valid range 0 to 63 and is refused.
  ASSERT_EQ(Refresh_Ergebnis_Ausgabemodus(2, 1, 0), 1);
  ASSERT_EQ(Refresh_Ergebnis_Ausgabemodus(3, 0, 0), 1);
  EXPECT_EQ(Refresh_Ergebnis_Ausgabemodus(64, 1, 0), 0);
  EXPECT_EQ(point(beam, 0x3, 3).rfind("  Gesamtbewehrung:", 0), 0u);
  const std::string table = point(beam, 0x203, 2);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(table.rfind("\n#SHOWTABLE\n", 0), 0u) << table;
  for (const char* column : {"  A╬\\s1╬r = 1.00 cm╬/2╬r", "A╬\\s4╬r = 4.00 cm╬/2╬r", "a╬\\sbQ╬r = 6.25 cm╬/2╬r/m",
                             "a╬\\sbT╬r = 1.50 cm╬/2╬r/m", "A╬\\sT╬r = 0.50 cm╬/2╬r", "╩ = 40.0°"})
    EXPECT_TRUE(has(table, column)) << column << "\n" << table;
  EXPECT_TRUE(has(table, "Lk0")) << "the origin of As1\n" << table;
  EXPECT_FALSE(has(table, "Gesamtbewehrung")) << table;
  // The end mark is 12 characters plus the line feed, 13 in all, so nothing may follow it when all
  // values are determinable.
  EXPECT_EQ(table.substr(table.size() - 13), "#END_OF_TEXT\n");
  // The strut angle only with bit 0x200; no shear columns without bits 0x3.
  EXPECT_FALSE(has(point(beam, 0x3, 2), "╩"));
  // Bit 0x1 alone stands for bending without shear, so the shear columns need the second bit as
  // well.
  EXPECT_FALSE(has(point(beam, 0x1, 2), "sbQ"));
  // A circle: outer and inner face.
  const std::string ring = point(circle, 0, 2);
  EXPECT_TRUE(has(ring, "A╬\\sa╬r = 1.00") && has(ring, "A╬\\si╬r = 2.00") && !has(ring, "s3╬r")) << ring;
  // The dimension's columns: only the shear.
  ASSERT_EQ(Refresh_Ergebnis_Ausgabemodus(2, 1, kStbSpaltenSchub), 1);
  const std::string shear = point(beam, 0x3, 2);
  EXPECT_TRUE(has(shear, "sbQ") && !has(shear, "s1╬r")) << shear;
  // A shear value not determinable: the message after the table.
  ASSERT_EQ(Refresh_Ergebnis_Ausgabemodus(2, 1, 0), 1);
  // A failed torsion value removes the whole group of shear columns, including the valid a_sbQ,
  // and the message comes after the table's end mark with the caller's prefix.
  put(17, -1.0);
  const std::string missing = point(beam, 0x3, 2);
  EXPECT_TRUE(has(missing, "#END_OF_TEXT\n  Schubbewehrung nicht ermittelbar !\n") && !has(missing, "sbQ")) << missing;
  // The summary record: the origins in its extra slots.
  const double summary[8] = {1.0, 2.0, 3.0, 4.0, 0.5, 0.5, 6.25, 1.5};
  const std::string total =
      Text([&](FILE* f) { Print_Stb_Gesamtergebnis_2(f, "  ", 0x3, summary, 2, 0, origins); });
  // The summary holds A_sT, a_sbQ and a_sbT at positions 5 to 7, not at 15 to 17 as in the point's
  // values. The expected numbers would be swapped if the two layouts were mixed up.
  for (const char* column : {"A╬\\s1╬r = 1.00 cm╬/2╬r", "a╬\\sbQ╬r = 6.25 cm╬/2╬r/m", "A╬\\sT╬r = 0.50", "Lk0"})
    EXPECT_TRUE(has(total, column)) << column << "\n" << total;
  const double failed[8] = {1.0, -1.0, 3.0, 4.0, 0.5, 0.5, 6.25, 1.5};
  EXPECT_EQ(Text([&](FILE* f) { Print_Stb_Ergebnis_Tabelle_2(f, "", 0, 0x3, failed, origins, 0); }),
            "Gesamtbewehrung nicht ermittelbar !\n");
  Free_ExtrInfo(origins);
  Reset_All_State();
  EXPECT_EQ(Get_Ergebnis_Ausgabemodus(2).tabelle, 0) << "the cache starts empty again";
}

TEST(StbErgebnis2, FailedStatesAndTheCompressionWarning) {
  struct Case {
    uint32_t bits;
    std::vector<int> invalid, kept;
  };
  // Bits 24 to 27 hold the reason and bit 0x80 the failure. 0x12000000 carries the shear reason
  // without 0x80, so its values must stay as they are.
  const Case cases[] = {
      {0x10000080, {0, 4, 8, 21, 28}, {14, 29}},        // reason 0: bending
      {0x11000080, {0, 8}, {16, 20}},                   // maximum ratio: bending
      {0x12000080, {16, 20, 29, 35}, {0, 21}},          // bit 2: shear
      {0x14000080, {14, 18, 28}, {0, 29}},              // bit 4: serviceability
      {0x12000000, {}, {0, 16}},                        // not failed
  };
  for (const Case& c : cases) {
    Reset_All_State();
    // Every slot starts at 5.0 with stride 1, so the slot number is the index and any slot touched
    // by mistake shows up.
    std::vector<double> v(40, 5.0);
    EXPECT_EQ(Eval_Stb_Zustandsflags_2(31, c.bits, v.data(), 1, 0, 0.0), 1);
    for (int k : c.invalid) EXPECT_EQ(v[k], -1.0) << std::hex << c.bits << " slot " << std::dec << k;
    for (int k : c.kept) EXPECT_EQ(v[k], 5.0) << std::hex << c.bits << " slot " << std::dec << k;
  }
  Reset_All_State();
  Issued().clear();
  Set_Stb_Meldungsausgabe(&Collect);
  std::vector<double> v(40, 0.0);
  // Code 39 is above 30 and gives 6122. The second call would give 6123, yet it stays silent
  // because both numbers share the once-per-process mark.
  Eval_Stb_Zustandsflags_2(39, 0x40, v.data(), 1, 7, 1.25);
  Eval_Stb_Zustandsflags_2(1, 0x40, v.data(), 1, 8, 2.0);
  ASSERT_EQ(Issued().size(), 1u) << "once per process";
  EXPECT_EQ(Issued()[0].first, 6122);
  EXPECT_EQ(Issued()[0].second, "Biegebemessung_(Th.2.Ord.) 7 1.25");
  // The reset re-arms the warning, so the call that was suppressed above now comes through with
  // its own number.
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
  // Value k of extreme row j. It returns a reference, so the same helper fills the input and reads
  // the result.
  auto at = [&](int k, int j) -> double& { return v[static_cast<size_t>(k * n + j)]; };
  // Rows 0 and 1 with the same stirrups, row 2 with others.
  for (int j = 0; j < 3; ++j) at(0, j) = 10.0, at(15, j) = 2.0;
  // The stirrups of rows 0 and 1 differ by 0.0005 and count as the same, so row 0 must take over
  // the larger companions of row 1: 150, 55 and 410.
  at(16, 0) = 4.0, at(29, 0) = 100.0, at(19, 0) = 50.0, at(20, 0) = 400.0;
  at(16, 1) = 4.0005, at(29, 1) = 150.0, at(19, 1) = 55.0, at(20, 1) = 410.0;
  at(16, 2) = 6.0, at(29, 2) = 300.0, at(19, 2) = 60.0, at(20, 2) = 420.0;
  // One undeterminable area in row 2 must give -1.0 as that row's ratio instead of a sum that
  // includes the marker.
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
  // Without A_sT the sum is 10 cm²: 10 × 0.01 / 0.16 = 0.625 %.
  EXPECT_NEAR(at(4, 0), 0.625, 1e-12);
  // The strut failed somewhere: the companions of every row are -1.
  at(32, 5) = 1.2;
  EXPECT_EQ(Finish_Stb_Extremwerte_2(31, 0x4000003, v.data(), 0.16), 1);
  for (int j : {0, 2, 35}) EXPECT_EQ(at(29, j), -1.0) << j;
  // The ratio divides by the area, so an area of 0 is refused with 0.
  EXPECT_EQ(Finish_Stb_Extremwerte_2(31, 0x3, v.data(), 0.0), 0);
}

TEST(StbErgebnis2, CornerStressesOfTheGrossSection) {
  // σ = N/A + My z/Iy − Mz y/Iz, corners from the top left (z downwards).
  struct Fall {
    const char* what;
    int shape;
    std::vector<float> row;  // cm
    double N, My, Mz;
    double sigma[4];
  };
  const Fall faelle[] = {
      // 40 × 60: A 0.24 m², Iy 0.4 · 0.6³/12 = 0.0072 m⁴; 0.1/0.24 ∓ 0.03 · 0.3/0.0072 = −0.833 / 1.667.
      {"rectangle, N and My", 1, {40, 60}, 100, 30, 0, {-0.83333, -0.83333, 1.66667, 1.66667}},
      // Iz 0.6 · 0.4³/12 = 0.0032 m⁴: 0.02 · 0.2/0.0032 = 1.25, compression on +y.
      {"rectangle, Mz", 1, {40, 60}, 0, 0, 20, {1.25, -1.25, -1.25, 1.25}},
      // Flange 100 × 20 over a web 30 × 50: A 3500 cm², zs 25 cm, Iy = 66 667 + 2000 · 15² + 312 500 +
      // 1500 · 20² = 1 429 167 cm⁴: 0.1 · 0.25 / 0.0142917 = 1.749 on top, 0.1 · 0.45 / 0.0142917 = 3.149 below.
      {"T, My", 2, {100, 70, 30, 20}, 0, 100, 0, {-1.74927, -1.74927, 3.14869, 3.14869}},
      // R 30 cm: Iz = π 0.3⁴/4 = 0.0063617 m⁴; 0.01 · 0.3 / 0.0063617 = 0.4716.
      {"circle, Mz", 4, {30, 0}, 0, 0, 10, {0.47157, -0.47157, -0.47157, 0.47157}},
  };
  for (const Fall& c : faelle) {
    SectionHeader h{3, 2, c.shape};
    std::vector<float> row = c.row;
    // The rows list just the leading dimensions and are padded with zeros to eight values, so
    // reading further along the row stays inside the vector.
    row.resize(8, 0.0f);
    double sigma[4];
    ASSERT_EQ(Calc_Eckspannungen_2(&h, row.data(), nullptr, c.N, c.My, c.Mz, sigma), 1) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(sigma[i], c.sigma[i], 1e-4) << c.what << " " << i;
  }
  // The general section in its own axes: a 0.40 m square, N 160 kN, My 30 kNm:
  // 1.0 ± 0.03 · 0.2 / (0.4⁴/12) = 1.0 ± 2.8125.
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* beton = New_Beton_Spannungsdehnungslinie(1, 9, 17.0, -2, -3.5, 0, 2, 0, 0, 0);
  Add_Spannungsdehnungslinie(q, beton);
  Querschnittsgruppe* area = New_Flaechengruppe(1, beton);
  // The origin lies at a corner and the centroid at (0.2, 0.2). The expected stresses therefore
  // come out only if the moments are taken about the centroid.
  const double y[4] = {0.0, 0.4, 0.4, 0.0}, z[4] = {0.0, 0.0, 0.4, 0.4};
  Querschnittsknoten* k[4];
  for (int i = 0; i < 4; ++i) Add_Querschnittsknoten(q, k[i] = New_Querschnittsknoten(i + 1, y[i], z[i]));
  for (int i = 0; i < 4; ++i) {
    // The index modulo 4 joins the last node to the first and closes the outline.
    Querschnittskante* e = New_Querschnittskante(i + 1, k[i], k[(i + 1) % 4], 0.0);
    Add_Querschnittskante(q, e);
    Add_Kante_to_Flaechengruppe(area, e);
  }
  Add_Querschnittsgruppe(q, area);
  SectionHeader general{3, 6, 5};
  double sigma[4];
  ASSERT_EQ(Calc_Eckspannungen_2(&general, nullptr, q, 160, 30, 0, sigma), 1);
  const double expected[4] = {-1.8125, -1.8125, 3.8125, 3.8125};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(sigma[i], expected[i], 1e-9) << i;
  // No forces: 1 and zeros; a section without extent or a shape without values: 0.
  EXPECT_EQ(Calc_Eckspannungen_2(&general, nullptr, q, 0, 0, 0, sigma), 1);
  // The previous call left 3.8125 here, so a 0.0 shows that the array is written even without
  // forces.
  EXPECT_EQ(sigma[2], 0.0);
  Delete_Querschnitt(q);
  SectionHeader rect{3, 2, 1};
  const float empty[8] = {};
  // A row of zeros has no area, so the call fails although a force is given. The general shape
  // fails in the same way without a section to take its values from.
  EXPECT_EQ(Calc_Eckspannungen_2(&rect, empty, nullptr, 100, 0, 0, sigma), 0);
  EXPECT_EQ(Calc_Eckspannungen_2(&general, nullptr, nullptr, 100, 0, 0, sigma), 0);
}

}  // namespace stbhook_test
