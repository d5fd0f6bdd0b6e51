/*
 * Plays scripted user input into the global options sheet and compares the frame's global data,
 * the hint switches, the section default flags and the recorded canvas calls with what the input
 * should give. The tests prepare that shared state, pass a script to Run_Sheet and look at the
 * state afterwards. A script ends with OK, for which the sheet returns 1, or with "Abbrechen", for
 * which it returns 0 and the settings must be as before. Field numbers such as #302 address the
 * sheet's controls, so renumbering a control means changing the scripts too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "btnfelka2/bemopseiten.h"
#include "frame/framestate.h"
#include "frame/hints.h"
#include "frame/sheets.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "tarvextr/section/xsolmek.h"

namespace globopts_test {

// Fixes the screen size before the sheet opens, because some scripts and canvas checks depend on
// pixel positions. A Script_Error passes straight through and skips the sheet count below, so a
// test that expects one must remove the sheets left open itself.
int Run_Sheet(const std::string& script) {
  NPIXEL_X = 900;
  NPIXEL_Y = 600;
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  Start_Script(script);
  const int result = Global_Options_Sheet();
  Finish_Script();
  // The sheet has to take down itself and its sub-sheets on both ways out. A sheet left on the
  // stack would otherwise still be there for the next script.
  EXPECT_EQ(PS_Sheet_Count(), 0);
  return result;
}

TEST(GlobalOptionsSheet, ToleranceOfZeroAndAutomaticDivisionKeepTheDefaults) {
  Global_Data& g = Frame().global;
  g.division.d1 = 2.5;
  // The start values differ from the default 1e-4, so the checks below can tell a field that was
  // reset from one that was not touched.
  g.limits.group_b[0] = g.limits.group_b[1] = g.limits.group_b[2] = 0.5;
  g.limits.group_a[0] = 1e-7;
  EXPECT_EQ(Run_Sheet("tab \"Iteration\"\n"
                      "expect value #302 0.0001\n"    // 1e-7 m shown in mm
                      "set #304 0\n"
                      "set #303 0.002\n"
                      "set #301 12.6\n"
                      "tab \"Teilung\"\n"
                      "expect value #402 2.5\n"
                      "click OK\n"),
            1);
  // Field #304 was set to 0 while 0.5 was stored: neither value survives, the default 1e-4
  // replaces them, and it reaches the third entry of the group too.
  EXPECT_EQ(g.limits.group_b[0], 1e-4) << "0 is not taken";
  EXPECT_EQ(g.limits.group_b[2], 1e-4);
  // 0.002 mrad divided by 1000 is 2e-6 rad.
  EXPECT_DOUBLE_EQ(g.limits.group_a[3], 2e-6) << "mrad in, rad stored";
  EXPECT_DOUBLE_EQ(g.limits.group_a[5], 2e-6) << "copied to the group's next two";
  EXPECT_EQ(g.limits.group_a[0], 1e-7);
  // 12.6 becomes 13, so the entry is rounded to the nearest whole number, not cut off to 12.
  EXPECT_EQ(g.limits.max_iterations, 13);
  EXPECT_EQ(g.division.mode, 1);
  // Field #402 still showed the stored 2.5 while the sheet was open, so the reset to 1.0 belongs
  // to closing with OK and not to opening.
  EXPECT_EQ(g.division.d1, 1.0) << "automatic division resets the element length";
}

// The automatic switch has to go off first in the script; with it on, the element length would go
// back to 1.0 as in the test above.
TEST(GlobalOptionsSheet, ManualDivisionTakesTheEnteredValues) {
  Global_Data& g = Frame().global;
  EXPECT_EQ(Run_Sheet("tab \"Teilung\"\n"
                      "check \"automatisch\" off\n"
                      "set #402 0.75\n"
                      "set #403 -1\n"
                      "set #405 4\n"
                      "set #406 0.05\n"
                      "click OK\n"),
            1);
  EXPECT_EQ(g.division.mode, 0);
  EXPECT_EQ(g.division.d1, 0.75);
  EXPECT_EQ(g.division.d4, 0.5) << "a negative factor is not taken";
  EXPECT_EQ(g.division.count, 4);
  EXPECT_EQ(g.division.d5, 0.05);
}

TEST(GlobalOptionsSheet, AxisVectorIsStoredAsUnitVector) {
  Global_Data& g = Frame().global;
  // Y-Richtung sets its vector at once and greys the fields.
  EXPECT_EQ(Run_Sheet("tab \"Orientierung\"\n"
                      "select #101 \"Y-Richtung\"\n"
                      "expect value #104 1\n"
                      "expect value #103 0\n"
                      "click OK\n"),
            1);
  EXPECT_EQ(g.orientation, 1);
  EXPECT_EQ(g.direction[1], 1.0);
  EXPECT_EQ(g.direction[2], 0.0);
  // Y-Richtung is stored from the run before, so the component fields are greyed as soon as the
  // sheet opens. The exception leaves the sheet open, hence the loop that follows.
  EXPECT_THROW(Run_Sheet("set #103 1\n"), Script_Error) << "the field is inactive";
  while (PS_Sheet_Count() > 0) Undefine_Prop_Sheet();

  // Lengths 2 and 0.5 both give the unit vector; a zero vector gives (0, 0, 1).
  const struct {
    double in[3];
    double out[3];
  } cases[] = {{{0, 2, 0}, {0, 1, 0}}, {{0, 0.5, 0}, {0, 1, 0}}, {{3, 0, 4}, {0.6, 0, 0.8}}, {{0, 0, 0}, {0, 0, 1}}};
  // Each pass selects "beliebig" first, which makes the three fields active. For (3, 0, 4) the
  // length is 5, giving (0.6, 0, 0.8).
  for (const auto& c : cases) {
    char script[256];
    std::snprintf(script, sizeof script,
                  "select #101 \"beliebig\"\nset #103 %g\nset #104 %g\nset #105 %g\nclick OK\n", c.in[0], c.in[1],
                  c.in[2]);
    EXPECT_EQ(Run_Sheet(script), 1);
    EXPECT_EQ(g.orientation, 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(g.direction[i], c.out[i], 1e-12) << script;
  }
}

TEST(GlobalOptionsSheet, VectorToolTurnsAboutTheYAxis) {
  Global_Data& g = Frame().global;
  // sin 30° = 0.5, cos 30° = 0.866025.
  EXPECT_EQ(Run_Sheet("tab \"Orientierung\"\n"
                      "select #101 \"beliebig\"\n"
                      "click #102\n"
                      "sheet \"Berechnung der Vektorkomponenten\"\n"
                      "set #1 30\n"
                      "expect text \"-0.50000\"\n"
                      "expect text \" 0.86603\"\n"
                      "click \"übernehmen\"\n"
                      "expect value #103 -0.5\n"
                      "click OK\n"),
            1);
  // The tool gives (-sin, 0, cos) of the angle, so 30 degrees leads to (-0.5, 0, 0.866025).
  EXPECT_NEAR(g.direction[0], -0.5, 1e-6);
  EXPECT_EQ(g.direction[1], 0.0);
  // The text shows 0.86603, which is about 5e-6 away from 0.866025. The tolerance of 1e-6
  // therefore also proves that the unrounded cosine is stored, not the number as displayed.
  EXPECT_NEAR(g.direction[2], 0.866025, 1e-6);
  // "abbrechen" leaves the vector; the angle is kept for the next time.
  EXPECT_EQ(Run_Sheet("click #102\nexpect value #1 30\nset #1 90\nclick \"abbrechen\"\nclick OK\n"), 1);
  // Had the abandoned 90 degrees been taken over, the first component would be -1.
  EXPECT_NEAR(g.direction[0], -0.5, 1e-6);
}

// The sub-sheet writes -sin and cos on boxes of light grey (211, 211, 211).
TEST(GlobalOptionsSheet, VectorToolShowsItsValuesOnLightGrey) {
  Clear_Px_Calls();
  // The two cancel buttons differ in case: "abbrechen" closes the sub-sheet and "Abbrechen" the
  // options sheet.
  EXPECT_EQ(Run_Sheet("tab \"Orientierung\"\nselect #101 \"beliebig\"\nclick #102\nset #1 45\n"
                      "click \"abbrechen\"\nclick \"Abbrechen\"\n"),
            0);
  int boxes = 0;
  for (const Px_Call& c : Px_Calls_Named("pxRect")) {
    // The boxes are recognised by their size alone, 76 by 16 between the corners. The argument
    // count is tested first because the differences read four entries.
    if (c.args.size() < 4 || c.args[2] - c.args[0] != 76 || c.args[3] - c.args[1] != 16) continue;
    ++boxes;
    EXPECT_EQ(Vuk_Colour_Rgb(c.colour), 0xD3D3D3) << "box at " << c.args[0] << ", " << c.args[1];
  }
  EXPECT_EQ(boxes, 4) << "both boxes on opening and after the angle";
}

// The tab "Orientierung" clears its page and shows the row of "CalcOps.bmp"
// that belongs to the orientation (rows 281 apart, 279 high), keyed on
// (196, 194, 196); a new choice in the list shows its row at once.
TEST(GlobalOptionsSheet, OrientationPictureFollowsTheList) {
  // Starting with 2 and choosing Y-Richtung, which is 1, makes the opening picture and the later
  // one come from different rows.
  Frame().global.orientation = 2;
  Clear_Px_Calls();
  EXPECT_EQ(Run_Sheet("tab \"Orientierung\"\nselect #101 \"Y-Richtung\"\nclick \"Abbrechen\"\n"), 0);
  std::vector<int> rows;
  const std::vector<Px_Call>& calls = Px_Calls();
  for (size_t i = 0; i < calls.size(); ++i) {
    const Px_Call& c = calls[i];
    if (c.op != "pxDrawPartialTransparentDIB" || c.text != "CalcOps.bmp") continue;
    // A fatal check, because the entries up to index 12 are read below.
    ASSERT_EQ(c.args.size(), 13u);
    rows.push_back(static_cast<int>(c.args[1]));
    EXPECT_EQ(c.args[0], 0);
    EXPECT_EQ(c.args[2], 409);
    // Both edges belong to the row, so a height of 279 gives a difference of 278.
    EXPECT_EQ(c.args[3] - c.args[1], 278);
    EXPECT_EQ(c.args[6] - c.args[4], 405) << "(36, 81) to (441, 357) of the sheet";
    EXPECT_EQ(c.args[7] - c.args[5], 276);
    EXPECT_EQ(c.args[10], 196);
    EXPECT_EQ(c.args[11], 194);
    EXPECT_EQ(c.args[12], 196);
    // The page under it is cleared with the desktop's background first.
    size_t k = i;
    while (k > 0 && calls[k - 1].op != "pxRect") --k;
    // k ends one past the nearest rectangle drawn before the picture, and is 0 if there was none;
    // k - 1 must not be formed then.
    ASSERT_GT(k, 0u);
    const Px_Call& clear = calls[k - 1];
    EXPECT_EQ(clear.colour, GetVUKColor(-1));
    EXPECT_EQ(clear.args, std::vector<double>(c.args.begin() + 4, c.args.begin() + 8));
  }
  ASSERT_GE(rows.size(), 2u);
  // Only the first and the last picture are compared, so further redraws in between do no harm.
  EXPECT_EQ(rows.front(), 2 * 281) << "Z-Richtung on opening";
  EXPECT_EQ(rows.back(), 281) << "Y-Richtung after the choice";
  EXPECT_EQ(Frame().global.orientation, 2) << "cancel";
}

// The switches of the tab "Berechnung" stand in a view area between its
// texts; the area scrolls to the last lines.
TEST(GlobalOptionsSheet, CalculationTabShowsItsTexts) {
  EXPECT_EQ(Run_Sheet("tab \"Berechnung\"\n"
                      "expect text \"Die Berechnung erfolgt unter Berücksichtigung folgender\"\n"
                      "expect text \"Systemeigenschaften:\"\n"
                      "mouse sheet 426 345 click\n"
                      "expect text \"Die in den Ergebnissen ausgewiesenen Verformungen \"\n"
                      "expect text \"enthalten die Imperfektionen.\"\n"
                      "click \"Abbrechen\"\n"),
            0);
}

TEST(GlobalOptionsSheet, SwitchesAndCancel) {
  Global_Data& g = Frame().global;
  // A value other than 0 is set beforehand to show that OK brings the mode back to 0.
  g.program_mode = 5;
  EXPECT_EQ(Run_Sheet("tab \"Berechnung\"\n"
                      "check \"Berechnung mit Torsion\" off\n"
                      "check \"Darstellung der Verformungen\" on\n"
                      "check \"Kriechen und Schwinden\" off\n"
                      "check \"TEST: Dump/Infos der Berechnung\" on\n"
                      "click \"TEST: Tangentensteifigkeit aus Verzerrungen\"\n"
                      "click OK\n"),
            1);
  // The whole word is compared, so a switch that also changed a neighbouring bit would be noticed.
  EXPECT_EQ(g.option_bits, 0xB | (1 << 29));
  EXPECT_EQ(g.bemop_flag, 0);
  EXPECT_EQ(Get_Bemop_Global_Flag(), 0) << "the design options learn it at once";
  EXPECT_EQ(Frame().tests.dump, 0xFFFFFF);
  EXPECT_EQ(Frame().tests.a, 0xA0000) << "tangent stiffness from strains";
  EXPECT_EQ(g.program_mode, 0);

  // Cancel keeps everything, the hint switches included.
  Program_Hints().switches[3] = 0;
  // Taken after the OK run above, so it holds the settings that the cancelled run has to keep.
  const Global_Data before = g;
  EXPECT_EQ(Run_Sheet("tab \"Iteration\"\nset #304 7\nclick \"Abbrechen\"\n"), 0);
  EXPECT_EQ(g.limits.group_b[0], before.limits.group_b[0]);
  EXPECT_EQ(Program_Hints().switches[3], 0);
}

TEST(GlobalOptionsSheet, MaterialSwitchesReachEveryNewSection) {
  // Another bit of the section model's word stays as it is.
  Set_Querschnitt_Default_Flags(kQsKoordinaten);
  struct Fall {
    const char* limits;
    const char* bond;
    uint32_t flags;
  } faelle[] = {{"on", "off", kQsKoordinaten | kQsOptHuelle},
                {"off", "on", kQsKoordinaten | kQsOptVordehnung},
                {"off", "off", kQsKoordinaten}};
  // The cases build on each other: the second must clear the flag the first one set, and the third
  // the flag of the second, while kQsKoordinaten stays throughout.
  for (const Fall& f : faelle) {
    const std::string script = std::string("tab \"Berechnung\"\ncheck \"TEST: Grenzdehnungen NEU\" ") + f.limits +
                               "\ncheck \"TEST: OHNE Verbund\" " + f.bond + "\nclick OK\n";
    EXPECT_EQ(Run_Sheet(script), 1) << f.limits << f.bond;
    // The flags are read from a newly created section, since the default word is what new sections
    // start with. It is deleted in every pass.
    Querschnitt* q = New_Querschnitt(0, 0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->flags, f.flags) << f.limits << f.bond;
    Delete_Querschnitt(q);
  }
  // The sheet shows the word's state, and cancel leaves it alone.
  Set_Querschnitt_Default_Flags(kQsOptVordehnung);
  EXPECT_EQ(Run_Sheet("tab \"Berechnung\"\nexpect value \"TEST: OHNE Verbund\" on\n"
                      "expect value \"TEST: Grenzdehnungen NEU\" off\n"
                      "check \"TEST: OHNE Verbund\" off\nclick \"Abbrechen\"\n"),
            0);
  EXPECT_EQ(Get_Querschnitt_Default_Flags(), kQsOptVordehnung);
  // The word outlives the sheet, so it is put back for whatever runs next.
  Set_Querschnitt_Default_Flags(0);
}

TEST(GlobalOptionsSheet, HintsTabReactivatesUntilCancel) {
  for (int i : {2, 9}) Program_Hints().switches[i] = 0;
  // Both runs use the same script up to the last click. The second run can expect "zwei" again
  // only because cancel has put the two switches back to 0.
  const char* script =
      "tab \"Hinweise\"\n"
      "expect text \"zwei\"\n"
      "click \"2 Hinweise wieder aktivieren\"\n"
      "expect text \"kein\"\n"
      "click %s\n";
  char text[256];
  std::snprintf(text, sizeof text, script, "\"Abbrechen\"");
  EXPECT_EQ(Run_Sheet(text), 0);
  EXPECT_EQ(Program_Hints().switches[2], 0) << "cancel restores the switches";
  EXPECT_EQ(Program_Hints().switches[9], 0);
  std::snprintf(text, sizeof text, script, "OK");
  EXPECT_EQ(Run_Sheet(text), 1);
  for (int i = 0; i < kProgramHintCount; ++i) EXPECT_EQ(Program_Hints().switches[i], 1) << i;
  // After OK the request to reactivate has been carried out and must not remain pending.
  EXPECT_EQ(Program_Hints().reactivate, 0);
}

}  // namespace globopts_test
