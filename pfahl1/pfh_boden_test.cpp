/*
 * Plays scripted user input against the soil dialog and checks what the records hold after it
 * closes. Tests put values into the current soil profile, the pile or the parameters, hand a
 * script to Run, and then read the same records back. The dialog and the tests share these
 * records, so a test that runs the dialog more than once has to set its starting values again
 * before each run. Script lines act in order: a page is opened by its tab before its fields are
 * used, and a second sheet is named before it is answered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geotech/boden.h"
#include "geotech/bodentab.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"

namespace pfh_boden_test {

class BodenDialogTest : public pfh_testing::PfhDialogTest {
 protected:
  // Returns the dialog's own result: the tests expect 1 after "bestätigen" and 0 after
  // "abbrechen".
  int Run(const std::string& script) {
    return Run_Dialog("Boden", "boden", [] { return Edit_Bodenkennwerte(); }, script);
  }
  // Looks the profile up on each call, so a check after Run reads the profile that is current
  // then.
  static BodenProfil& Soil() { return *Current_Pfahl_Boden(); }
  // Replaces the profile's layers by one per thickness given. The old layers are freed first,
  // because the allocation is handed the same pointer and their address would be lost. Anzahl has
  // to match the new array's length. Only the thickness is set here, so a test that needs other
  // layer values must assign them itself.
  static void Layers(const std::vector<double>& d) {
    BodenProfil& b = Soil();
    Free_BodenProfil_Schichten(&b);
    New_BodenSchichten(static_cast<int>(d.size()), &b.Schichten);
    b.Anzahl = static_cast<int>(d.size());
    for (size_t k = 0; k < d.size(); ++k) b.Schichten[k].Schichtdicke = d[k];
  }
};

// Leaving the first page, a fill whose height rounds to 0 cm is switched
// off and a fluctuation or lowering whose range rounds to 0 cm becomes a
// constant level, whatever was chosen; from 1 cm on both are kept.
TEST_F(BodenDialogTest, AFillWithoutHeightIsNoneAndALevelWithoutRangeIsConstant) {
  struct Case {
    const char* name;
    const char* edit;
    int fill, varies;
    // The expected lower water level: 4.0 plus the range that is kept. 0.004 m is 0.4 cm and
    // rounds to 0, leaving 4.0; 0.01 m is 1 cm and gives 4.01.
    double lowest;
  } cases[] = {
      {"chosen, no heights", "click \"mit Aufschüttung\"\nclick \"Schwankung\"\n", 0, 0, 4.0},
      {"heights below half a centimetre",
       "click \"mit Aufschüttung\"\nset \"Höhe der Aufschüttung\" 0.004\nclick \"Absenkung\"\nset \"h\" 0.004\n", 0, 0,
       4.0},
      {"heights of 1 cm",
       "click \"mit Aufschüttung\"\nset \"Höhe der Aufschüttung\" 0.01\nclick \"Absenkung\"\nset \"h\" 0.01\n", 1, 1,
       4.01},
  };
  for (const Case& c : cases) {
    // A confirmed run writes into this profile, so every case starts from a constant level at 4.0
    // and no fill.
    Soil().z0 = 1.0;
    Soil().Grundwasser_Variabel = 0;
    Soil().Grundwasser_Tiefe = 4.0;
    Soil().Grundwasser_Tiefe_Unten = 4.0;
    Soil().Aufschuettung = 0;
    Soil().Aufschuettung_Hoehe = 0.0;
    EXPECT_EQ(Run(std::string(c.edit) + "click \"bestätigen\"\n"), 1) << c.name;
    EXPECT_EQ(Soil().Aufschuettung, c.fill) << c.name;
    EXPECT_EQ(Soil().Grundwasser_Variabel, c.varies) << c.name;
    EXPECT_DOUBLE_EQ(Soil().Grundwasser_Tiefe, 4.0) << c.name;
    EXPECT_DOUBLE_EQ(Soil().Grundwasser_Tiefe_Unten, c.lowest) << c.name;
  }
}

// The depth counts from z0 and the range from the upper level. With z0 = 1, a depth of -1 is taken
// as 0, so the upper level is 1.0 and the lower one 1.0 + 1.5 = 2.5. The range is typed before the
// depth, so the lower level has to move along when the upper one changes.
TEST_F(BodenDialogTest, GroundWaterLevelsFollowDepthAndRange) {
  Soil().z0 = 1.0;
  Soil().Grundwasser_Tiefe = 3.0;
  Soil().Grundwasser_Tiefe_Unten = 3.0;
  EXPECT_EQ(Run("click \"Absenkung\"\n"
                "set \"h\" 1.5\n"
                "set \"GW\" -1\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Soil().Grundwasser_Variabel, 1);
  EXPECT_EQ(Soil().Grundwasser_Schwankung, 0) << "lowering";
  EXPECT_DOUBLE_EQ(Soil().Grundwasser_Tiefe, 1.0) << "a negative depth puts the water at z0";
  EXPECT_DOUBLE_EQ(Soil().Grundwasser_Tiefe_Unten, 2.5);
}

// Changes a switch on the first page and the layer list on another, so cancelling has to undo
// both.
TEST_F(BodenDialogTest, CancelRestoresSoilParametersAndPile) {
  Layers({1.0, 2.0, 3.0});
  EXPECT_EQ(Run("click \"mit Aufschüttung\"\n"
                "tab \"Allgemein\"\n"
                "click \"Zeile löschen 2\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Soil().Aufschuettung, 0);
  EXPECT_EQ(Soil().Anzahl, 3);
}

TEST_F(BodenDialogTest, DeletingALayerKeepsTheOthers) {
  Soil().z0 = 2.0;
  Layers({1.0, 2.0, 3.0});
  EXPECT_EQ(Run("tab \"Allgemein\"\n"
                "click \"Zeile löschen 2\"\n"
                "click \"bestätigen\"\n"),
            1);
  // Stops the test on a wrong count, as the next lines index the layers. The former third layer,
  // 3.0 thick, has moved up to index 1.
  ASSERT_EQ(Soil().Anzahl, 2);
  EXPECT_DOUBLE_EQ(Soil().Schichten[0].Schichtdicke, 1.0);
  EXPECT_DOUBLE_EQ(Soil().Schichten[1].Schichtdicke, 3.0);
}

// A new row proposes a layer 100 m thick: its field takes it without a
// word, and the layer is stored so.
TEST_F(BodenDialogTest, ANewLayerKeepsTheThicknessItProposes) {
  Layers({1.0});
  EXPECT_EQ(Run("tab \"Allgemein\"\n"
                "click \"neue Zeile anfügen\"\n"
                "expect value \"m 2\" 100\n"
                "click \"bestätigen\"\n"),
            1);
  // Looks through the lines of every box shown during the run, since a complaint about the
  // thickness would name the field.
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    for (const std::string& line : box.lines) EXPECT_EQ(line.find("Schichtdicke"), std::string::npos) << line;
  ASSERT_EQ(Soil().Anzahl, 2);
  EXPECT_DOUBLE_EQ(Soil().Schichten[1].Schichtdicke, 100.0);
}

// After the first deletion the second layer becomes row 1, so the same click twice empties the
// table. Confirming is then refused and the sheet stays open; cancelling brings both layers back.
TEST_F(BodenDialogTest, AnEmptyLayerTableKeepsTheDialogOpen) {
  Layers({1.0, 2.0});
  EXPECT_EQ(Run("tab \"Allgemein\"\n"
                "click \"Zeile löschen 1\"\n"
                "click \"Zeile löschen 1\"\n"
                "click \"bestätigen\"\n"
                "expect message \"Es muß mindestens eine Schicht beschrieben werden\"\n"
                "sheet \"Boden\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Soil().Anzahl, 2);
}

TEST_F(BodenDialogTest, TableValueChoiceFollowsTheFactor) {
  struct Case {
    const char* name;
    double factor;
    const char* choice;
  };
  const Case cases[] = {{"mean", 0.5, "mittlere"}, {"between", 0.25, "interpoliern"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile().resistance_options[1] = 1;
    Pile().interpolation_factor = c.factor;
    EXPECT_EQ(Run("tab \"axialer Widerstand\"\n"
                  "expect value \"" +
                  std::string(c.choice) +
                  "\" on\n"
                  "click \"bestätigen\"\n"
                  // Above the lowest values the engineer is told so.
                  "sheet \"Axialer Widerstand nach EA-Pfähle\"\n"
                  "click \"bestätigen\"\n"),
              1);
    // Confirming without touching the choice must not round the factor: 0.25 stays 0.25.
    EXPECT_DOUBLE_EQ(Pile().interpolation_factor, c.factor);
  }
}

// The page shows the tables the calculation takes for a driven pile.
TEST_F(BodenDialogTest, DrivenPileCannotKeepTheOldTables) {
  Pile().pile_kind = kRammpfahl;
  // The script never picks a table, so the change from 0 to 2 comes from the dialog itself.
  Pile().resistance_options[1] = 0;
  EXPECT_EQ(Run("tab \"axialer Widerstand\"\nexpect text \"EA-Pfähle 2012\"\nclick \"bestätigen\"\n"), 1);
  EXPECT_EQ(Pile().resistance_options[1], 2) << "EA-Pfähle 2012";
}

TEST_F(BodenDialogTest, WallFrictionIsOneOfFourFactors) {
  // 0.5 is not kept: the page shows 1/3 instead, and confirming stores that.
  Param().wall_friction_ratio = 0.5;
  EXPECT_EQ(Run("tab \"Erdwiderstand\"\n"
                "expect text \"1/3 ┌\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(Param().wall_friction_ratio, 1.0 / 3.0);
}

// The smallest friction angle for curved slip surfaces stood beside its
// choice, past the page's right edge, where no one could click it.
TEST_F(BodenDialogTest, TheSmallestFrictionAngleCanBeReachedOnThePage) {
  // Both settings are made before the dialog opens, because the script types into the field
  // without choosing anything on the page first.
  Param().earth_support_check = 1;
  Param().earth_pressure_basis = 2;
  EXPECT_EQ(Run("tab \"Erdwiderstand\"\n"
                "set \"ab ┌ ‗\" 25\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(Param().min_friction_angle, 25.0);
}

TEST_F(BodenDialogTest, FreeBeddingCourseNeedsARowAndSeparatesEqualDepths) {
  EXPECT_EQ(Run("tab \"E-Modul und Bettung\"\n"
                "click \"direkt vorgeben\"\n"
                "sheet \"Startwert der Bettung vorgeben\"\n"
                "click \"frei\"\n"
                "click \"bestätigen\"\n"
                "expect message \"Es muß mindestens ein Wert zum Bettungsverlauf angegeben werden\"\n"
                "sheet \"Startwert der Bettung vorgeben\"\n"
                "click \"neue Zeile anfügen\"\n"
                "click \"neue Zeile anfügen\"\n"
                "set \"[m] 1\" 2\n"
                "set \"[m] 2\" 2\n"
                "set \"[MN/m³] 2\" 30\n"
                "click \"bestätigen\"\n"
                "sheet \"Boden\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Pile().bedding_from_soil, 0);
  EXPECT_EQ(Pile().bedding_table, 1);
  ASSERT_EQ(Pile().bedding_count, 2);
  EXPECT_DOUBLE_EQ(Pile().bedding_depths[0], 2.0);
  // Of two equal depths the second is moved down by 0.0001 m, so 2 and 2 become 2 and 2.0001. The
  // tolerance allows for rounding in that sum.
  EXPECT_NEAR(Pile().bedding_depths[1], 2.0001, 1e-12);
  EXPECT_DOUBLE_EQ(Pile().bedding_values[1], 30000.0) << "MN/m³ stored as kN/m³";
}

// "E-Modul und Bettung" with E_s entered (the first choice): the page
// derives E_m = E_s / κ for the top and the bottom of the layer and keeps
// both. By hand with κ = 2: E_s,o = 20, E_s,u = 30 MN/m² give E_m,o = 10
// and E_m,u = 15 MN/m², stored as 10 000 and 15 000 kN/m².
TEST_F(BodenDialogTest, ModulusPageKeepsEveryDerivedModulus) {
  BodenSchicht& layer = Soil().Schichten[0];
  layer.Kappa = 2.0;
  layer.Es_Oben = 20000.0;
  layer.Es_Unten = 30000.0;
  // The lower modulus starts at 10 000, which does not fit E_s,u / κ, so finding 15 000 afterwards
  // shows that it was derived anew.
  layer.Em_Oben = layer.Em_Unten = 10000.0;
  EXPECT_EQ(Run("tab \"E-Modul und Bettung\"\n"
                "click \"bestätigen\"\n"),
            1);
  // Read through Soil() again, because the reference taken above would dangle if the dialog had
  // replaced the layer array.
  EXPECT_DOUBLE_EQ(Soil().Schichten[0].Es_Unten, 30000.0);
  EXPECT_DOUBLE_EQ(Soil().Schichten[0].Em_Oben, 10000.0);
  EXPECT_DOUBLE_EQ(Soil().Schichten[0].Em_Unten, 15000.0);
}

}  // namespace pfh_boden_test
