/*
 * Checks the contour levels, the statistics behind them, the call to the drawing and the text form
 * of the settings. The layout tests set the value and clip bounds by hand and call computeLevels,
 * which needs no bound part; the beam test goes through update with a real view and list. The
 * expected numbers assume the built-in default palette of six colours. Steps within a test build
 * on each other, since flags, alignment and records carry over.
 */
#include "viewer/contour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feview/festate.h"
#include "platform/canvas.h"
#include "viewer/selectlist.h"
#include "viewer/testing/viewer_testing.h"

namespace contour_test {

using viewer_testing::Written;

// The expectation inside makes each use check the result 1 as well as the text.
std::string Text_Of(const ContourSettings* r) {
  FILE* f = std::tmpfile();
  EXPECT_EQ(writeContourPropsText(f, r), 1);
  std::string s = Written(f);
  std::fclose(f);
  return s;
}

// The rewind is required between writing and reading the same stream.
ContourSettings* Read_Text(const std::string& text, ContourSettings* record) {
  FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  ContourSettings* r = readContourPropsText(f, record);
  std::fclose(f);
  return r;
}

TEST(ContourProps, LevelsOfAnEmptyColumnAndOfAnEvenLayout) {
  // Six colours without subdivision: five levels.
  ContourProps c("", defaultPalette(), 0, 0, 7);
  EXPECT_EQ(c.levelCount, 5);
  EXPECT_EQ(c.flags, kContourEven) << "every constructor adds the even fill";
  // All bounds are still 0, so this takes the branch for an empty column.
  c.computeLevels();
  EXPECT_FLOAT_EQ(c.step, 1);
  const float empty[] = {-2, -1, 0, 1, 2};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(c.levels[k], empty[k]);
  EXPECT_FLOAT_EQ(c.reference, -2);

  // Range 0 .. 10 over five bands: step 2, each level in the middle of its band.
  c.valueMin = c.clipMin = 0;
  // Set by hand because computeLevels does not run the statistics; the clip bounds would count
  // only with the cut flag.
  c.valueMax = c.clipMax = 10;
  c.computeLevels();
  const float even[] = {1, 3, 5, 7, 9};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(c.levels[k], even[k]);
  EXPECT_STREQ(c.formatText, "% 7.1f") << "three digits at 10 in a width of 7";
  c.alignment = 1;
  c.computeLevels();
  // First level 1 plus half of the four steps of 2: 1 + 2 x 4 / 2 = 5.
  EXPECT_FLOAT_EQ(c.reference, 5) << "centred reference";

  // By hand: the block around the reference; explicit levels are only sorted.
  c.flags |= kContourByHand;
  c.reference = 0;
  c.step = 0.5f;
  // Alignment is still 1, so the block starts at 0 - 4 x 0.5 / 2 = -1.
  c.computeLevels();
  EXPECT_FLOAT_EQ(c.levels[0], -1);
  EXPECT_FLOAT_EQ(c.levels[4], 1);
  // The by-hand flag stays set as well; the explicit mode takes precedence.
  c.flags |= kContourExplicit;
  const float given[] = {4, -1, 3, 0, 2};
  std::copy(given, given + 5, c.levels);
  c.computeLevels();
  const float sorted[] = {-1, 0, 2, 3, 4};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(c.levels[k], sorted[k]);

  // One colour interval and one more level: a single band gets step 0 at
  // the lower bound.
  const int two[] = {1, 2};
  PaletteProps narrow(2, two, 0);
  ContourProps one("", &narrow, 0, 0, 7);
  // (2 - 1) x (0 + 1) = 1 level.
  EXPECT_EQ(one.levelCount, 1);
  one.valueMin = one.clipMin = 3;
  one.valueMax = one.clipMax = 8;
  one.computeLevels();
  EXPECT_FLOAT_EQ(one.step, 0);
  EXPECT_FLOAT_EQ(one.levels[0], 3);
}

TEST(ContourProps, PalettesBeyondTwentyLevelsAreLimited) {
  std::vector<int> colours(30, 1);
  PaletteProps wide(30, colours.data(), 0);
  ContourProps c("", &wide, 0, 0, 7);
  // 29 intervals would give 29 levels.
  EXPECT_EQ(c.levelCount, 20);
  PaletteProps subdivided(6, colours.data(), 9);  // 5 x 10 levels
  ContourProps d("", &subdivided, 0, kContourExtraLevel, 7);
  EXPECT_EQ(d.levelCount, 20);
  d.valueMin = d.clipMin = 0;
  d.valueMax = d.clipMax = 20;
  d.computeLevels();
  // Step 20 / 20 = 1 and first level 0.5, so the last is 0.5 + 19.
  EXPECT_FLOAT_EQ(d.levels[19], 19.5f);
}

TEST(ContourProps, StatisticsOfABeamColumnAndTheDrawing) {
  // Values 0 .. 10 evenly along the beam.
  std::vector<double> xs;
  std::vector<float> values;
  for (int i = 0; i <= 10; ++i) xs.push_back(i), values.push_back(static_cast<float>(i));
  BEXA3DView* view = viewer_testing::Build_Beam_View(xs, values);
  ASSERT_NE(view, nullptr);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  ViewSelectionListRow row(&list, "N", "Normalkraft", 3, 1, nullptr, nullptr);
  list.setCurrent(0);
  ContourProps c("", defaultPalette(), 4, 0, 7);
  // Binds both and forces the statistics, so no separate recompute is needed.
  c.update(feviewGlobals.currentBexa3DBeamGroup, &list);
  EXPECT_FLOAT_EQ(c.valueMin, 0);
  EXPECT_FLOAT_EQ(c.valueMax, 10);
  EXPECT_GT(c.valueWeight, 0);
  EXPECT_NEAR(c.valueMean, 5, 1e-4) << "symmetric values";
  // The cut flag is off: the levels span the full range whatever the clip bounds are.
  const float even[] = {1, 3, 5, 7, 9};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(c.levels[k], even[k]);

  Clear_Px_Calls();
  EXPECT_EQ(c.applyToDrawing(), 1);
  auto calls = Px_Calls_Named("pxSCnt");
  ASSERT_EQ(calls.size(), 1u);
  // Slot, level count, colour count and subdivisions 0 with bit 8. The code passes first level 1
  // and step 2; the recorded call lists the five levels that follow from them.
  const std::vector<double> expected = {4, 5, 6, 0x100, 1, 3, 5, 7, 9};
  EXPECT_EQ(calls[0].args, expected);

  // A row without a component clears the statistics.
  list.row(0)->id = -1;
  // Called directly, so only the statistics change and the levels stay.
  c.computeStatistics();
  EXPECT_FLOAT_EQ(c.valueMax, 0);
  deleteBexa3DView(view);
}

TEST(ContourSettings, TextFormAndSettingsRoundTrip) {
  ContourSettings* def = contourDefaultSettings();
  EXPECT_EQ(def->flags, kContourCutPeaks);
  EXPECT_EQ(Text_Of(def), "0");
  EXPECT_EQ(Text_Of(nullptr), "0");

  // Without explicit levels the record gets the even fill and is written in
  // full, though its values equal the default.
  ContourSettings* r = Read_Text("1 0x4 0x0\n0 1", def);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r, def);
  EXPECT_EQ(r->flags, kContourCutPeaks | kContourEven);
  // The even fill, 0x20, makes the record differ from the default but is masked out of the text.
  EXPECT_EQ(Text_Of(r), "1 0x4 0x0\n0 1");

  ContourSettings explicitLevels;
  explicitLevels.flags = kContourExplicit | kContourRound;
  explicitLevels.alignment = 2;
  explicitLevels.levels[0] = 1.5f;
  explicitLevels.reference = 3;
  explicitLevels.step = 0.25f;
  const std::string text = Text_Of(&explicitLevels);
  EXPECT_EQ(text.substr(0, 18), "1 0x50 0x2\n1.5\n0\n0");
  ContourSettings back;
  ASSERT_EQ(Read_Text(text, &back), &back);
  // Bitwise equality holds because 1.5, 3 and 0.25 survive six digits exactly and explicit levels
  // get no even fill.
  EXPECT_EQ(std::memcmp(&back, &explicitLevels, sizeof back), 0);

  // The third level is missing, so reading stops there and the record stays as it was.
  EXPECT_EQ(Read_Text("1 0x10 0x0\n1 2", &back), nullptr) << "twenty levels are needed";
  EXPECT_EQ(Read_Text("1 0x4", &back), nullptr);
  EXPECT_EQ(Read_Text("1 0x4 0 1 2", nullptr), def) << "null record: the values are dropped";
  EXPECT_EQ(Read_Text("0", &back), &back);
  EXPECT_EQ(std::memcmp(&back, def, sizeof back), 0);

  // Loading keeps the unstored flags and adds the even fill.
  ContourProps c("", defaultPalette(), 0, kContourStale | kContourExtraLevel, 7);
  explicitLevels.flags |= 0x1;  // not stored
  c.setSettings(&explicitLevels);
  // The object is unbound, so no statistics run and the stale mark remains.
  EXPECT_EQ(c.flags, kContourStale | kContourExtraLevel | kContourEven | kContourExplicit | kContourRound);
  // Five levels from the palette plus one for the object's own extra-level flag.
  EXPECT_EQ(c.levelCount, 6);
  ContourSettings out;
  c.getSettings(&out);
  EXPECT_EQ(out.flags, kContourExplicit | kContourRound);
  // Reading into the shared default allocated this record, so the test has to free it.
  delete r;

  const ValueTypeOps* ops = contourValueTypeOps();
  // Assigning to the shared default must give a separate record. Reset then fills it with the
  // default's values without making it the default, and release frees it.
  void* made = ops->assign(def, &explicitLevels);
  ASSERT_NE(made, def);
  ops->reset(made);
  EXPECT_EQ(std::memcmp(made, def, sizeof(ContourSettings)), 0);
  EXPECT_EQ(ops->release(made), def);
}

}  // namespace contour_test
