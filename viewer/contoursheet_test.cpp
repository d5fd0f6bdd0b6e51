/*
 * Drives the contour sheet with scripts of user input and checks what is left in the ContourProps
 * or settings record. Most cases start from one fixture with known clip limits, so that steps and
 * levels can be worked out by hand. They cover the switch from automatic to typed values, levels
 * edited in the table, storing and fetching through an archive, and the edit of a bare record.
 * Scripts also try inactive fields, which must make the run throw; the sheet left open then has to
 * be removed before the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "viewer/contour.h"

namespace contoursheet_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;

// Returns what the sheet returns: true for OK, false for cancel. Events still queued are drained
// before the script is finished, so that they do not reach the next run.
bool Run_Sheet(ContourProps& c, const std::string& script) {
  Init_Prop_Sheets();
  Start_Script(script, "contoursheet");
  const bool result = c.editProperties();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  return result;
}

// Fails the script part way; the sheet is then taken away.
void Expect_Refused(ContourProps& c, const std::string& script) {
  // The exception leaves Run between two inputs, past its own Undefine_Prop_Sheet and past
  // Finish_Script, so both script and sheet are ended here.
  EXPECT_THROW(Run_Sheet(c, script), Script_Error) << script;
  Stop_Script();
  Exit_Prop_Sheets();
}

// One box must match in full; the same lines spread over several boxes do not count.
bool Message_Shown(const std::vector<std::string>& lines) {
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    if (box.lines == lines) return true;
  return false;
}

// Two pointers cannot form a list of floats, so the braces pick the iterator range constructor.
std::vector<float> Levels(const ContourProps& c) { return {c.levels, c.levels + c.levelCount}; }

// Five levels over values 0 .. 10 whose tails are cut at 1 and 9.
ContourProps Fixture() {
  ContourProps c("Kontur", defaultPalette(), 0, kContourCutPeaks, 7);
  c.valueMax = 10;
  c.clipMin = 1;
  c.clipMax = 9;
  return c;
}

// The zero step must be refused without ending the automatic: 1.6 is shown again afterwards. Only
// the reference typed next turns it off.
TEST(ContourSheet, TypedValuesSwitchTheAutomaticLayoutOff) {
  ContourProps c = Fixture();
  // Cut at 1 and 9: step 8 / 5 = 1.6 from 1.8 on.
  EXPECT_TRUE(Run_Sheet(c, "sheet \"Konturflächen\"\n"
                           "expect value #11 1.6\n"
                           "expect value #8 1.8\n"
                           "set #11 0\n"
                           "expect message \"Der Differenzwert muß\"\n"
                           "expect value #11 1.6\n"
                           "set #8 2\n"
                           "expect value \"automatisch\" off\n"
                           "click OK\n"));
  EXPECT_TRUE(c.flags & kContourByHand);
  // Around the reference by hand, same step: 2, 3.6, 5.2, 6.8, 8.4.
  const std::vector<float> want = {2, 3.6f, 5.2f, 6.8f, 8.4f};
  ASSERT_EQ(Levels(c).size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(c.levels[k], want[k], 1e-5) << k;
  // "runden" and "Spitzen abschneiden" follow "automatisch".
  Expect_Refused(c, "check \"runden\" on\n");
  Expect_Refused(c, "check \"Spitzen abschneiden\" off\n");
  // Without the cut the range is 0 .. 10 again, hence the step 10 / 5 = 2.
  EXPECT_FALSE(Run_Sheet(c, "check \"automatisch\" on\n"
                            "check \"Spitzen abschneiden\" off\n"
                            "expect value #11 2\n"
                            "click \"abbrechen\"\n"));
  // The first level of the layout by hand is back, although the cancelled run had laid out anew.
  EXPECT_NEAR(c.levels[0], 2, 1e-6);
}

TEST(ContourSheet, LevelsByHandInTheTable) {
  ContourProps c = Fixture();
  const int stamp = c.stamp;
  // Not even: only the table takes input; the first level becomes 0.5.
  EXPECT_TRUE(Run_Sheet(c, "check \"äquidistant\" off\n"
                           "mouse sheet 175 106 click\n"
                           "edit 0.5\n"
                           "click OK\n"));
  EXPECT_TRUE(c.flags & kContourExplicit);
  EXPECT_FLOAT_EQ(c.levels[0], 0.5f);
  // The untouched second level keeps its laid out value, 1.8 + 1.6.
  EXPECT_FLOAT_EQ(c.levels[1], 3.4f);
  EXPECT_NE(c.stamp, stamp);
  // The reference field is inactive while the levels are explicit, so the script cannot set it.
  Expect_Refused(c, "set #8 1\n");
  // Even again: laid out anew, step and reference shown.
  EXPECT_TRUE(Run_Sheet(c, "check \"äquidistant\" on\n"
                           "expect value #11 1.6\n"
                           "click OK\n"));
  EXPECT_FALSE(c.flags & kContourExplicit);
  // The 0.5 typed by hand is gone: switching back to even spacing replaces the table's values.
  EXPECT_NEAR(c.levels[0], 1.8f, 1e-6);
}

TEST(ContourSheet, StoreFetchAndCancelAfterTheFetch) {
  ScratchDir dir;
  // Set before the first sheet opens the archive.
  EnvGuard zavi{"ZAVI", dir.path().c_str()};
  ContourProps stored = Fixture();
  EXPECT_TRUE(Run_Sheet(stored, "select #9 \"oben\"\n"
                                "set #11 2\n"
                                "click \"kopieren\"\n"
                                "copyaction store \"Zwei\"\n"
                                "click OK\n"));
  EXPECT_EQ(stored.name, "Zwei");

  ContourProps c = Fixture();
  // The sheet computes the levels before it takes its backup, so the same is done here to make the
  // copy comparable after the cancel.
  c.computeLevels();
  const ContourProps before = c;
  EXPECT_FALSE(Run_Sheet(c, "click \"kopieren\"\n"
                            "copyaction load \"Zwei\"\n"
                            "sheet \"Konturflächen\"\n"
                            "expect value #11 2\n"
                            "expect value #9 \"oben\"\n"
                            "click \"abbrechen\"\n"));
  EXPECT_EQ(c.name, "Kontur");
  EXPECT_EQ(c.flags, before.flags);
  EXPECT_EQ(c.alignment, 0);
  EXPECT_EQ(Levels(c), Levels(before));

  // An entry of another size is not a contour record.
  const int archive = openPropsArchive();
  ASSERT_GE(archive, 0);
  ASSERT_EQ(VUKKeyFileNew(archive, kContourArchiveKey, "kurz"), 0);
  const char bytes[56] = {};
  ASSERT_EQ(VUKKeyFileWrite(archive, bytes, sizeof bytes), 56);
  // The failed fetch leaves the sheet open, so OK still ends it with true.
  EXPECT_TRUE(Run_Sheet(c, "click \"kopieren\"\n"
                           "copyaction load \"kurz\"\n"
                           "click OK\n"));
  EXPECT_TRUE(Message_Shown({"Fehler", "beim Lesen", "der Kontureigenschaften"}));
  EXPECT_EQ(c.name, "Kontur");
  EXPECT_EQ(c.alignment, 0);
}

TEST(ContourSheet, ValueTypeEditMakesARecordForTheSharedDefault) {
  const ValueTypeOps* ops = contourValueTypeOps();
  ASSERT_NE(ops->edit, nullptr);
  EXPECT_EQ(ops->edit(nullptr), nullptr);
  ContourSettings* def = contourDefaultSettings();
  // A copy of the bytes, to prove at the end that the shared default was not written to.
  const ContourSettings saved = *def;
  Init_Prop_Sheets();
  // Unbound, no values: step 1 around -2 .. 2; alignment "zentr." by hand.
  Start_Script("expect value #11 1\n"
               "set #8 10\n"
               "select #9 \"zentr.\"\n"
               "click OK\n");
  auto* made = static_cast<ContourSettings*>(ops->edit(def));
  Finish_Script();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made, def);
  EXPECT_EQ(made->alignment, 1);
  EXPECT_FLOAT_EQ(made->reference, 10);
  // Centred on 10 with step 1: 8 .. 12.
  EXPECT_FLOAT_EQ(made->levels[0], 8);
  EXPECT_FLOAT_EQ(made->levels[4], 12);
  // The stale and even bits given to the temporary object do not show up in the record.
  EXPECT_EQ(made->flags, kContourByHand | kContourCutPeaks);
  EXPECT_EQ(std::memcmp(def, &saved, sizeof saved), 0);
  Start_Script("click \"abbrechen\"\n");
  // A cancelled edit returns null but leaves the record with its owner, so it is still released
  // below.
  EXPECT_EQ(ops->edit(made), nullptr);
  Finish_Script();
  ops->release(made);
}

}  // namespace contoursheet_test
