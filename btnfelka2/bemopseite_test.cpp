/*
 * Checks the design settings pages of several standards by building them into a view area and
 * reading back two things: the items on the page and the shared page values. Building a page also
 * normalises those values by clipping, deriving or switching them off, so a test sets a field,
 * calls the page function and then looks at the field again. The order is an AppGuard for the
 * program number, Load for fresh values, the settings under test, then the page. Where an entry or
 * a click matters, Run plays a script through a property sheet and rebuilds the page after
 * changes.
 */
#include "btnfelka2/bemopseite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "itools/screen.h"
#include "nad/normflag.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_layout.h"
#include "vuklib/viewarea_test_sheet.h"

namespace bemopseite_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Record;
using Page = void (*)(int, int);

// Follows the area's linked list in its stored order; an area without a record gives an empty
// vector. The pointers are the list's own nodes, not copies, so look items up again after a page
// has been rebuilt.
std::vector<const View_Area_Item*> Items(int area) {
  std::vector<const View_Area_Item*> out;
  const View_Area* a = View_Area_Record(area);
  for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next) out.push_back(it);
  return out;
}

// The text, check box or radio item with this text; null when none.
const View_Area_Item* Find(int area, const std::string& text) {
  // The whole text must match, so "Nachweise nach EC 2" does not find "Nachweise nach EC 2-2".
  // With several equal texts the first in the list wins.
  for (const View_Area_Item* it : Items(area))
    if ((it->kind == kVaText || it->kind == kVaCheckBox || it->kind == kVaRadio) && it->text && text == it->text)
      return it;
  return nullptr;
}
bool Has(int area, const std::string& text) { return Find(area, text) != nullptr; }

// The control bound to the variable; null when the page shows none.
const View_Area_Item* Control(int area, const void* variable) {
  // Items are recognised by the address they are bound to, not by content, so pass the address of
  // the page value itself. The checks for null keep unbound items from matching a null variable.
  for (const View_Area_Item* it : Items(area))
    if ((it->number && it->number == variable) || (it->value && it->value == variable)) return it;
  return nullptr;
}
// False has three causes: no control on the page, no activity pointer, or an activity of 0. A test
// that expects a locked but visible field therefore needs a separate check that Control finds it.
bool Editable(int area, const void* variable) {
  const View_Area_Item* it = Control(area, variable);
  return it && it->activity && *it->activity;
}
// The bound value of a string list is the index into its entries; it is used without a range
// check. A missing control or one of another kind gives an empty string.
std::string Shown_Entry(int area, const void* variable) {
  const View_Area_Item* it = Control(area, variable);
  if (!it || it->kind != kVaStringList) return "";
  return it->entries[*it->value].text;
}

// The program's start-up settings and a new record loaded for the page.
class Pages : public stbemop_testing::AreaTest {
 protected:
  // These settings are made through global setters, so they are put back to the same start before
  // every test. A test that needs other settings changes them after this.
  void SetUp() override {
    AreaTest::SetUp();
    Set_Bemop_Normstufe(2);
    Set_Bemop_Expositionsklassen(1);
    Set_Bemop_Optionsmaske(20);
  }
  // The record lives only for this call; afterwards the tests work on the page values reached
  // through p. Call it after the AppGuard and before setting fields.
  void Load(int kind = 3) {
    Record r;
    Load_Bemop_Seiten(r.r, kind);
  }
  // The page as a dialog runs it: every change in the area builds it
  // again. The area is scrolled down by scroll_y first.
  void Run(Page page, int kind, const std::string& script, int scroll_y = 0) {
    using namespace viewarea_testing;
    // A test may call Run several times, for instance once per table row, so the sheet is put up
    // on the first call and reused. The area gets id 100 and the OK button id 1, which the loop
    // below tells apart.
    if (!sheet_ready) {
      Add_Escape_Area_to_PS(kSheetX + 10, kSheetY + 40, kSheetX + 700, kSheetY + 500, 1, 100);
      Add_Single_Button_to_PS(kSheetX + 720, kSheetY + 560, 1, 1, 0, "OK", 0);
      Activate_Prop_Sheet();
      sheet_ready = true;
    }
    // The page has to stand before the script starts, because the script addresses fields and
    // boxes by their labels.
    page(area, kind);
    // The offset is written straight into the area record, so the refresh is needed to redraw the
    // items at their scrolled place.
    if (scroll_y > 0) {
      View_Area_Record(area)->scroll_y = scroll_y;
      View_Area_Refresh(area);
    }
    // The click on OK is appended to every script; it makes the sheet return 1 and ends the loop
    // below.
    Start_Script("sheet \"Testblatt\"\n" + script + "click \"OK\"\n", "seite");
    // The bound of 60 turns keeps a script that never reaches the button from hanging the test.
    // The page is rebuilt only when the area reports a change.
    for (int turns = 0; turns < 60; ++turns) {
      const int id = Edit_Prop_Sheet();
      if (id == 100 && View_Area_Edit(area)) page(area, kind);
      if (id == 1) break;
    }
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    // The queue is emptied first, so events left over from this script cannot leak into the next
    // Run of the same test.
    Finish_Script();
  }
  // A reference to the one shared set of page values: Load fills it, the page functions read and
  // rewrite it, and the tests compare it. It carries over between tests, so each test loads again.
  Bemop_Seitenwerte& p = Bemop_Seiten();
  bool sheet_ready = false;
};

// --- EC 2: frame and materials ------------------------------------------------------------------

TEST_F(Pages, Ec2PageOfANewRecordShowsItsGroupsInOrder) {
  AppGuard app(0);
  Load();
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_TRUE(Has(area, "Nachweise nach EC 2"));
  EXPECT_EQ(Shown_Entry(area, &p.ec2_betonguete).find("C20/25") != std::string::npos, true)
      << Shown_Entry(area, &p.ec2_betonguete);
  EXPECT_NE(Shown_Entry(area, &p.ec2_stahlguete_laengs).find("B500"), std::string::npos);
  const char* order[] = {"Kriechen und Schwinden", "Expositionsklasse", "Biegebemessung", "Schubbemessung",
                         "Rissnachweis", "Ermüdungsnachweis", "Spannungsnachweis"};
  // Starts below any valid position, so the first group passes too; after that each heading must
  // lie strictly lower than the one before.
  int last = -1;
  for (const char* g : order) {
    const View_Area_Item* it = Find(area, g);
    ASSERT_NE(it, nullptr) << g;
    EXPECT_GT(it->y1, last) << g;
    last = it->y1;
  }
  EXPECT_FALSE(Has(area, "Brandbemessung"));
  EXPECT_FALSE(Has(area, "Verformungsnachweis"));
  // Design switched off: the area stays empty.
  p.bemessen = 0;
  // The area still holds the items of the first build, so this also shows that the page clears the
  // area before it gives up.
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_TRUE(Items(area).empty());
}

// A program whose members get no fatigue verification (the pile) does not
// offer the check on the DIN 1045-1 and EC 2 pages: the box is gone and its
// page variable off; the other checks stay.
TEST_F(Pages, FatigueCheckOnlyWhereOffered) {
  AppGuard app(0);
  for (const bool din : {false, true}) {
    SCOPED_TRACE(din ? "DIN 1045-1" : "EC 2");
    for (const int offered : {1, 0}) {
      Load();
      // Comes after Load and before the build, because the build is what drops the box and clears
      // the variable. With 1 the new record's check stays on, with 0 it ends as 0.
      Set_Bemop_Ermuedung_Angeboten(offered);
      if (din)
        Define_Bemop_Seite_DIN1045_1(area, 4);
      else
        Define_Bemop_Seite_EC2(area, 4);
      // The flag is global and outlives this pass, so it is set back to 1 straight after the
      // build, before anything is checked.
      Set_Bemop_Ermuedung_Angeboten(1);
      EXPECT_EQ(Has(area, "Ermüdungsnachweis"), offered == 1);
      EXPECT_EQ(din ? p.din_ermuedungsnachweis : p.ec2_ermuedungsnachweis, offered);
      EXPECT_TRUE(Has(area, "Rissnachweis"));
      EXPECT_TRUE(Has(area, "Spannungsnachweis"));
    }
  }
}

TEST_F(Pages, BridgeProgramsShowEc22AndTheB500BHint) {
  AppGuard app(114);
  Load();
  // Entry 2 of the steel list is the one that brings up the "= B500B" hint in this program.
  p.ec2_stahlguete_laengs = 2;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_TRUE(Has(area, "Nachweise nach EC 2-2"));
  EXPECT_TRUE(Has(area, "= B500B"));
}

TEST_F(Pages, LightweightDensityIsKeptWithinItsRange) {
  AppGuard app(0);
  Load();
  // The first lightweight grade of the list.
  int count = 0;
  Build_Betonguete_Liste(1, &count);
  int leicht = -1;
  // Stops at the first entry whose kind comes back as 1. The index is searched for rather than
  // fixed, so the test survives a change in the order of the list.
  for (int i = 0; i < count && leicht < 0; ++i) {
    int art = -1;
    double e = 0, q = 0, f = 0;
    Get_Betonkennwerte_Aus_Liste(4, i, 1800.0, &art, &e, &q, &f);
    if (art == 1) leicht = i;
  }
  // With no such grade the index would still be -1 and the rows below would test nothing sensible.
  ASSERT_GE(leicht, 0);
  // The range is 800 to 2000: 2400 comes down to 2000, 500 goes up to 800 and 1600 stays as it is.
  struct Row { double stored, shown; } rows[] = {{2400, 2000}, {500, 800}, {1600, 1600}};
  for (const Row& r : rows) {
    p.ec2_betonguete = leicht;
    p.ec2_rohdichte = r.stored;
    Define_Bemop_Seite_EC2(area, 3);
    EXPECT_DOUBLE_EQ(p.ec2_rohdichte, r.shown) << r.stored;
    EXPECT_TRUE(Editable(area, &p.ec2_rohdichte));
  }
  p.ec2_betonguete = 8;  // C20/25: normal concrete
  p.ec2_rohdichte = 1500;
  Define_Bemop_Seite_EC2(area, 3);
  // For normal concrete the density is not clipped but replaced: the stored 1500 becomes 2200, and
  // the field is not shown at all.
  EXPECT_DOUBLE_EQ(p.ec2_rohdichte, 2200.0);
  EXPECT_EQ(Control(area, &p.ec2_rohdichte), nullptr);
}

TEST_F(Pages, ComputeButtonOfAFreeGradeSetsEcm) {
  AppGuard app(0);
  Load();
  int count = 0;
  Build_Betonguete_Liste(1, &count);
  // The free entry of the list takes its strength from the user, which is why the fck field must
  // be open for input.
  p.ec2_betonguete = Get_Betonliste_Frei_Index(1);
  p.ec2_fck = 30.0;
  p.ec2_rohdichte = 2200.0;
  // Starts at zero so that the value compared at the end must have been computed.
  p.ec2_ecm = 0.0;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_TRUE(Editable(area, &p.ec2_fck));
  // EN 1992-1-1 table 3.1: Ecm = 22 (fcm/10)^0.3 GPa, fcm 38: 32837 MN/m².
  Run(Define_Bemop_Seite_EC2, 3, "click \"Ecm berechnen\"\n");
  EXPECT_NEAR(p.ec2_ecm, 32837.0, 1.0);
}

// --- Creep, shrinkage ---------------------------------------------------------------------------

TEST_F(Pages, CreepAndShrinkageValuesAreClippedOnEntry) {
  AppGuard app(0);
  Load();
  p.ec2_kriechen_schwinden = 1;
  // Negative creep and positive shrinkage strain are both cut to 0. The last row proves that a
  // valid entry really arrives: the row before it leaves 0 in the same variable, and -0.4 must
  // replace it.
  struct Row {
    const char* label;
    double entered, stored;
    double* v;
  } rows[] = {{"phi", -0.5, 0.0, &p.ec2_kriechzahl},
              {"eps_cs", 0.3, 0.0, &p.ec2_schwinddehnung},
              {"eps_cs", -0.4, -0.4, &p.ec2_schwinddehnung}};
  for (const Row& r : rows) {
    Run(Define_Bemop_Seite_EC2, 3, "set \"" + std::string(r.label) + "\" " + std::to_string(r.entered) + "\n");
    EXPECT_DOUBLE_EQ(*r.v, r.stored) << r.label << " " << r.entered;
  }
}

TEST_F(Pages, CreepCalculatorTakesOverThePhiField) {
  AppGuard app(0);
  Load();
  p.ec2_kriechen_schwinden = 1;
  p.ec2_kriechzahl_berechnen = 1;
  Define_Bemop_Seite_EC2(area, 3);
  // With the calculator on, the field for phi stays visible but is locked, since the build writes
  // the computed value into it. The calculator's rows are placed between phi and eps_cs.
  EXPECT_FALSE(Editable(area, &p.ec2_kriechzahl));
  const View_Area_Item* phi = Control(area, &p.ec2_kriechzahl);
  const View_Area_Item* rechner = Find(area, "Zementfestigkeitsklasse");
  ASSERT_NE(rechner, nullptr);
  EXPECT_GT(rechner->y1, phi->y1);
  EXPECT_LT(rechner->y1, Control(area, &p.ec2_schwinddehnung)->y1);
  // C20/25, 42.5 N, RH 50 %, h0 150 mm, t0 28 d: Annex B gives about 2.7.
  EXPECT_GT(p.ec2_kriechzahl, 2.0);
  EXPECT_LT(p.ec2_kriechzahl, 3.5);
}

TEST_F(Pages, EffectiveCreepOfTheBucklingChecks) {
  AppGuard app(94);
  Load();
  p.ec2_kriechen_schwinden = 1;
  p.ec2_kriechzahl = 2.5;
  p.ec2_m1perm_m1ed = 0.6;
  Define_Bemop_Seite_EC2(area, 3);
  // The effective value is a plain text with three decimals, not a bound field, so it is looked up
  // by its exact spelling.
  EXPECT_TRUE(Has(area, "1.500"));  // 2.5 * 0.6
  EXPECT_FALSE(Has(area, "Nachweise nach EC 2"));
  // With the flag at 0 a rebuild drops both the effective value and the field for the creep
  // coefficient.
  Set_Bemop_Global_Flag(0);
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_FALSE(Has(area, "1.500"));
  EXPECT_EQ(Control(area, &p.ec2_kriechzahl), nullptr);
}

// --- Bending, shear -----------------------------------------------------------------------------

TEST_F(Pages, MinimumReinforcementHintsFollowTheApplication) {
  struct Row {
    int app, value;
    const char* hint;
  } rows[] = {{104, 3, "gemäß EC 2, 9.2.1.1"}, {80, 3, "gemäß EC 2, 9.6.2"}, {0, 1, "gemäß EC 2, 9.2.1.1 und 9.5.2"}};
  for (const Row& r : rows) {
    AppGuard app(r.app);
    Load();
    p.ec2_mindestbewehrung = r.value;
    Define_Bemop_Seite_EC2(area, 3);
    EXPECT_TRUE(Has(area, r.hint)) << r.app;
  }
  // This program has no bending group, and the build also resets the stored choice from 1 to 0, so
  // a hidden setting cannot stay in force.
  AppGuard app(84);
  Load();
  p.ec2_mindestbewehrung = 1;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_FALSE(Has(area, "Biegebemessung"));
  EXPECT_EQ(p.ec2_mindestbewehrung, 0);
}

TEST_F(Pages, ShearPage) {
  {
    AppGuard app(33);
    Load();
    p.ec2_grundbewehrung_aus_stab = 1;
    // The diameter is a list index, the spacing is in cm. A spacing of zero must give an area of 0
    // instead of a division by zero.
    struct Row { int ds; double s, as; } rows[] = {
        {4, 15.0, 10.47},  // 10 mm at 15 cm, two legs: 2 * 0.785 / 0.15
        {4, 0.0, 0.0}};
    for (const Row& r : rows) {
      p.ec2_grundbewehrung_ds = r.ds;
      p.ec2_grundbewehrung_s = r.s;
      Define_Bemop_Seite_EC2(area, 3);
      EXPECT_NEAR(p.ec2_grundbewehrung_as, r.as, 0.005) << r.s;
    }
    // With the area derived from bar and spacing, the result is locked and its inputs stay open.
    EXPECT_FALSE(Editable(area, &p.ec2_grundbewehrung_as));
    EXPECT_TRUE(Editable(area, &p.ec2_grundbewehrung_s));
  }
  {
    AppGuard app(104);
    Load();
    p.ec2_c_vd = 0.0;
    Define_Bemop_Seite_EC2(area, 3);
    // A stored 0 is replaced by 3.0 during the build in this program.
    EXPECT_DOUBLE_EQ(p.ec2_c_vd, 3.0);
  }
  {
    AppGuard app(80);
    Load();
    Define_Bemop_Seite_EC2(area, 3);
    EXPECT_TRUE(Has(area, "Schubbewehrung vermeiden"));
    // Editable is also false for a missing control, so the field's presence is asserted before it
    // is checked for being locked.
    ASSERT_NE(Control(area, &p.ec2_stahlguete_quer), nullptr);
    EXPECT_FALSE(Editable(area, &p.ec2_stahlguete_quer));
  }
  {
    AppGuard app(56);
    Load();
    // The lever arm choice decides whether c_vd can be entered: 0 locks the field, 1 opens it.
    p.ec2_hebelarm = 0;
    Define_Bemop_Seite_EC2(area, 3);
    EXPECT_FALSE(Editable(area, &p.ec2_c_vd));
    p.ec2_hebelarm = 1;
    Define_Bemop_Seite_EC2(area, 3);
    EXPECT_TRUE(Editable(area, &p.ec2_c_vd));
  }
}

// --- Fire ---------------------------------------------------------------------------------------

TEST_F(Pages, ExposedSidesOfABeam) {
  AppGuard app(32);
  Load(1);
  p.ec2_brandbemessung = 1;
  p.ec2_profil_ermitteln = 1;
  // The upper flag stays 0 throughout, so the lower one decides: 1 sets left and right to 1, and 0
  // clears them again. The user gets no choice of these sides, so the build has to fill them in.
  p.ec2_beflammt_oben = 0;
  p.ec2_beflammt_unten = 1;
  Define_Bemop_Seite_EC2(area, 1);
  EXPECT_FALSE(Has(area, "links/rechts"));
  EXPECT_EQ(p.ec2_beflammt_links, 1);
  EXPECT_EQ(p.ec2_beflammt_rechts, 1);
  p.ec2_beflammt_unten = 0;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_FALSE(Has(area, "links/rechts"));
  EXPECT_EQ(p.ec2_beflammt_links, 0);
  EXPECT_EQ(p.ec2_beflammt_rechts, 0);
  // A circle has no sides to choose; its flags stay.
  p.ec2_beflammt_links = 1;
  Define_Bemop_Seite_EC2(area, 4);
  EXPECT_FALSE(Has(area, "Brandseiten"));
  EXPECT_EQ(p.ec2_beflammt_links, 1);
}

// --- Crack width --------------------------------------------------------------------------------

TEST_F(Pages, CrackWidthIsKeptBetweenATenthAndOne) {
  AppGuard app(0);
  Load();
  // The limits are 0.1 and 1.0: 0.05 is raised, 1.5 is lowered, and 0.25 lies between them and is
  // kept.
  struct Row { double entered, stored; } rows[] = {{0.05, 0.1}, {1.5, 1.0}, {0.25, 0.25}};
  for (const Row& r : rows) {
    Run(Define_Bemop_Seite_EC2, 3, "set \"wk\" " + std::to_string(r.entered) + "\n", 300);
    EXPECT_DOUBLE_EQ(p.ec2_wk_1, r.stored) << r.entered;
  }
}

TEST_F(Pages, AgeFactorOfLoadsIsAtLeastThatOfRestraint) {
  AppGuard app(0);
  Load();
  p.ec2_rissbreitenbegrenzung = 1;
  p.ec2_mindestbewehrung_zwang_aktiv = 1;
  p.ec2_k_zt = 0.65;
  // Lower than the factor for restraint on purpose; the build lifts it from 0.5 to 0.65.
  p.ec2_k_zt0 = 0.5;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_k_zt0, 0.65);
  // Columns of program 94: no row, 1.0.
  AppGuard app94(94);
  // Set back to 0.5 so that the fixed 1.0 cannot be confused with the value left by the first
  // half.
  p.ec2_k_zt0 = 0.5;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_k_zt0, 1.0);
}

TEST_F(Pages, BarDiametersFollowTheArrangement) {
  AppGuard app(33);
  Load();
  p.bewehrungsanordnung = 1;
  p.ec2_ds_rissvert_ol = 16;
  p.ec2_ds_rissvert_ul = 20;
  // Both start at 8 so that the copy is visible: in this arrangement _or takes the 16 of _ol and
  // _ur the 20 of _ul, and the two copies are locked.
  p.ec2_ds_rissvert_or = p.ec2_ds_rissvert_ur = 8;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_ds_rissvert_or, 16.0);
  EXPECT_DOUBLE_EQ(p.ec2_ds_rissvert_ur, 20.0);
  EXPECT_TRUE(Editable(area, &p.ec2_ds_rissvert_ol));
  EXPECT_TRUE(Editable(area, &p.ec2_ds_rissvert_ul));
  EXPECT_FALSE(Editable(area, &p.ec2_ds_rissvert_or));
  EXPECT_FALSE(Editable(area, &p.ec2_ds_rissvert_ur));
}

// --- Stresses, deflection -----------------------------------------------------------------------

TEST_F(Pages, PermittedStressesAsFactorsOrValues) {
  AppGuard app(0);
  Load();
  p.ec2_spannungsnachweis = 1;
  p.ec2_betonguete = 10;  // C30/37
  p.ec2_stahlguete_laengs = 2;
  // EN 1992-1-1 7.2: sigma_c = k1 fck, sigma_s = k3 fyk.
  p.ec2_spannungsgrenzen_faktor = 1;
  // Mode 1 enters factors and derives stresses: 0.6 * 30 = 18, stored as -18 because compression
  // is negative.
  p.ec2_faktor_sigma_c = 0.6;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_zul_sigma_c, -18.0);
  EXPECT_TRUE(Editable(area, &p.ec2_faktor_sigma_c));
  EXPECT_FALSE(Editable(area, &p.ec2_zul_sigma_c));
  // Mode 2 turns the direction round: the stresses are entered and the factors derived, -15
  // against a strength of 30 giving a positive 0.5.
  p.ec2_spannungsgrenzen_faktor = 2;
  p.ec2_zul_sigma_c = -15.0;
  p.ec2_zul_sigma_s = 400.0;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_c, 0.5);
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_s, 0.8);  // 400 / 500
  EXPECT_TRUE(Editable(area, &p.ec2_zul_sigma_c));
}

// A free grade of zero strength has no factor: the stored ones stay.
TEST_F(Pages, StressesOfAFreeGradeWithoutStrengthKeepTheFactors) {
  AppGuard app(0);
  Load();
  int count = 0;
  Build_Betonguete_Liste(1, &count);
  p.ec2_spannungsnachweis = 1;
  // In this mode the factor is stress over strength, so zero strengths of both free grades would
  // mean dividing by zero.
  p.ec2_spannungsgrenzen_faktor = 2;
  p.ec2_betonguete = Get_Betonliste_Frei_Index(1);
  p.ec2_fck = 0.0;
  p.ec2_stahlguete_laengs = Get_Stahlliste_Frei_Index(1, 0);
  p.ec2_fyk = 0.0;
  p.ec2_faktor_sigma_c = 0.6;
  p.ec2_faktor_sigma_s = 0.8;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_c, 0.6);
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_s, 0.8);
}

TEST_F(Pages, ChecksTheApplicationDoesNotOfferAreSwitchedOff) {
  // Both checks are switched on before the build, and the flags say which may survive it. The
  // stored values are compared, not just the items, because a hidden check that stayed on would
  // still count.
  struct Row { int app; bool fatigue, stress; } rows[] = {{56, false, true}, {58, false, true}, {84, false, true}, {94, false, false}};
  for (const Row& r : rows) {
    AppGuard app(r.app);
    Load();
    p.ec2_ermuedungsnachweis = p.ec2_spannungsnachweis = 1;
    Define_Bemop_Seite_EC2(area, 3);
    EXPECT_EQ(p.ec2_ermuedungsnachweis != 0, r.fatigue) << r.app;
    EXPECT_EQ(p.ec2_spannungsnachweis != 0, r.stress) << r.app;
  }
}

TEST_F(Pages, DeflectionFractionsAreClippedToOne) {
  AppGuard app(32);
  Load();
  p.ec2_verformungsnachweis = 1;
  Define_Bemop_Seite_EC2(area, 3);
  const View_Area_Item* it = Control(area, &p.ec2_verformung_faktor_2);
  ASSERT_NE(it, nullptr);
  ASSERT_NE(it->change_number, nullptr);
  // Set after the build and passed to the control's own change function, so it is this function
  // that does the clipping, not the build. No scripted entry is needed for that.
  p.ec2_verformung_faktor_2 = 1.2;
  it->change_number(it->number);
  EXPECT_DOUBLE_EQ(p.ec2_verformung_faktor_2, 1.0);
}

// --- Closing copy -------------------------------------------------------------------------------

TEST_F(Pages, ColumnProgramsKeepBothSetsAlike) {
  // In this program each page ends by copying its values to the other set. The EC 2 page hands
  // over grade 10 and 0.25, then the DIN page sends 0.2 back; whichever page was built last wins.
  AppGuard app(33);
  Load();
  p.ec2_betonguete = 10;
  p.ec2_wk_1 = 0.25;
  p.din_alpha = 0.0005;
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_EQ(p.din_betonguete, 10);
  EXPECT_DOUBLE_EQ(p.din_wk_1, 0.25);
  EXPECT_DOUBLE_EQ(p.din_alpha, 0.0005) << "alpha is not among the EC 2 page's values";
  p.din_wk_1 = 0.2;
  Define_Bemop_Seite_DIN1045_1(area, 3);
  EXPECT_DOUBLE_EQ(p.ec2_wk_1, 0.2);
}

// --- DIN 1045-1 / DIN-Fb 102 --------------------------------------------------------------------

TEST_F(Pages, DinPageTitlesAndHints) {
  {
    AppGuard app(114);
    Load();
    p.din_schubbewehrung_mindest = 0;
    Define_Bemop_Seite_DIN1045_1(area, 3);
    EXPECT_TRUE(Has(area, "Nachweise nach DIN-Fb 102"));
    EXPECT_TRUE(Has(area, "gemäß DIN-Fb 102, 5.4.2.2(3)*P"));
    EXPECT_TRUE(Has(area, "Ó")) << "alpha row";
  }
  {
    AppGuard app(58);
    Load();
    // The edition flag alone switches the reference for the same program and the same values: 1
    // cites DIN-Fb 102, 0 cites DIN 1045-1. It is global, and the second half leaves it at 0.
    Set_Norm_Edition_Flag(1);
    p.din_ohne_min_vrdct = 0;
    Define_Bemop_Seite_DIN1045_1(area, 3);
    EXPECT_TRUE(Has(area, "gemäß DIN-Fb 102, 4.3.2.3 (1)*P"));
    Set_Norm_Edition_Flag(0);
    Define_Bemop_Seite_DIN1045_1(area, 3);
    EXPECT_TRUE(Has(area, "gemäß DIN 1045-1, 10.3.3(1)"));
  }
  {
    AppGuard app(0);
    Load();
    Define_Bemop_Seite_DIN1045_1(area, 3);
    EXPECT_TRUE(Has(area, "Nachweise nach DIN 1045-1"));
  }
}

TEST_F(Pages, DinFireListOffersFiveClasses) {
  AppGuard app(33);
  Load();
  p.din_brandbemessung = 1;
  // One past the last index, as five entries run from 0 to 4; the build falls back to entry 0. The
  // entry count is read from the item's extra field.
  p.din_feuerwiderstand = 5;
  Define_Bemop_Seite_DIN1045_1(area, 3);
  const View_Area_Item* it = Control(area, &p.din_feuerwiderstand);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(it->extra, 5);
  EXPECT_STREQ(it->entries[0].text, "F 30 ");
  EXPECT_STREQ(it->entries[4].text, "F 180");
  EXPECT_EQ(p.din_feuerwiderstand, 0);
}

TEST_F(Pages, DinWallsHaveTheirFireGroup) {
  AppGuard app(56);
  Load();
  Define_Bemop_Seite_DIN1045_1(area, 3);
  // The wall group belongs to the DIN page: the EC 2 page of the same program, built into the same
  // area, must not show it.
  EXPECT_TRUE(Has(area, "Brandschutz für Stahlbetonwände (DIN 4102, Teil 4)"));
  Define_Bemop_Seite_EC2(area, 3);
  EXPECT_FALSE(Has(area, "Brandschutz für Stahlbetonwände (DIN 4102, Teil 4)"));
}

// --- DIN 1045 (7.88) ------------------------------------------------------------------------------

TEST_F(Pages, Din88Page) {
  AppGuard app(0);
  Load(4);
  Define_Bemop_Seite_DIN1045(area, 4);
  EXPECT_TRUE(Has(area, "Nachweise nach DIN 1045 (7.88)"));
  // For this kind of section the labels speak of outside instead of bottom.
  EXPECT_TRUE(Has(area, "außen"));
  EXPECT_FALSE(Has(area, "unten"));
  // Row 3 refers to table 10, while 4 and 5 share one label, so the rows cover both sides of the
  // switch.
  struct Row { int zeile; const char* label; } rows[] = {
      {3, "Umweltbedingung nach Tabelle 10"},
      {4, "Umweltbedingung nach Heft 400, Tabelle 17.6-1"},
      {5, "Umweltbedingung nach Heft 400, Tabelle 17.6-1"}};
  for (const Row& r : rows) {
    p.d88_umweltzeile = r.zeile;
    Define_Bemop_Seite_DIN1045(area, 4);
    EXPECT_TRUE(Has(area, r.label)) << r.zeile;
  }
  // Without shear design the crack group moves up to its place.
  p.d88_schubbemessung = 0;
  Define_Bemop_Seite_DIN1045(area, 3);
  EXPECT_FALSE(Has(area, "volle Schubdeckung"));
  // The heading for shear stays even with the check off and serves as the reference: the next
  // group starts 25 units below it.
  EXPECT_EQ(Find(area, "Rissnachweis")->y1, Find(area, "Schubbemessung")->y1 + 25);
}

TEST_F(Pages, Din88StressRangeFieldStandsInItsLabel) {
  // One label with blanks between the word and the unit; the field stands
  // in the blanks, clear of both words.
  AppGuard app(0);
  Load(4);
  p.d88_schwingbreitennachweis = 1;
  Define_Bemop_Seite_DIN1045(area, 4);
  const View_Area_Item* label = Find(area, "Schwingbreite                N/mm²");
  const View_Area_Item* field = Control(area, &p.d88_schwingbreite);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->y1, label->y1);
  // Widths are measured in the label's own font: the field must start after the word and before
  // the end of the blanks that follow it.
  EXPECT_GT(field->x1, label->x1 + Text_Width_In_Font("Schwingbreite", label->font));
  EXPECT_LT(field->x1, label->x1 + Text_Width_In_Font("Schwingbreite                ", label->font));
  EXPECT_FALSE(Has(area, "N/mm²")) << "the unit is part of the label";
  // Each layout fault is reported as a failure of its own, so one run names them all.
  for (const std::string& fault : View_Area_Layout_Faults(area)) ADD_FAILURE() << fault;
}

TEST_F(Pages, Din88CrackWidthIsClipped) {
  AppGuard app(0);
  Load();
  Run(Define_Bemop_Seite_DIN1045, 3, "set \"wk\" 0.05\n", 200);
  EXPECT_DOUBLE_EQ(p.d88_rissbreite, 0.1);
}

// --- General page -------------------------------------------------------------------------------

TEST_F(Pages, GeneralPageBaseReinforcementFollowsTheArrangement) {
  AppGuard app(105);
  Load();
  // Arrangement 0 makes the four values equal: the 5.0 of _ol overwrites the other three, which
  // are locked.
  p.bewehrungsanordnung = 0;
  p.grundbewehrung_ol = 5.0;
  p.grundbewehrung_or = p.grundbewehrung_ul = p.grundbewehrung_ur = 1.0;
  Define_Bemop_Seite_Allgemein(area, 3);
  EXPECT_DOUBLE_EQ(p.grundbewehrung_or, 5.0);
  EXPECT_DOUBLE_EQ(p.grundbewehrung_ul, 5.0);
  EXPECT_DOUBLE_EQ(p.grundbewehrung_ur, 5.0);
  EXPECT_TRUE(Editable(area, &p.grundbewehrung_ol));
  EXPECT_FALSE(Editable(area, &p.grundbewehrung_or));
  EXPECT_FALSE(Editable(area, &p.grundbewehrung_ul));
  EXPECT_FALSE(Editable(area, &p.grundbewehrung_ur));
  // In arrangement 3 the _ur value stands on its own: the 2.0 survives the build and its field is
  // open.
  p.bewehrungsanordnung = 3;
  p.grundbewehrung_ur = 2.0;
  Define_Bemop_Seite_Allgemein(area, 3);
  EXPECT_DOUBLE_EQ(p.grundbewehrung_ur, 2.0);
  EXPECT_TRUE(Editable(area, &p.grundbewehrung_ur));
}

TEST_F(Pages, GeneralPageLeavesColumnProgramsAlone) {
  for (int a : {84, 33, 35}) {
    AppGuard app(a);
    Load();
    View_Area_Clear(area);
    // A marker: the page function must return for these programs without clearing or adding
    // anything, so exactly this one item is left. The area is cleared first, as it is reused from
    // pass to pass.
    View_Area_Add_Text(area, 10, 10, "vorher", 0x1000, 0, 0);
    Define_Bemop_Seite_Allgemein(area, 3);
    ASSERT_EQ(Items(area).size(), 1u) << a;
  }
  AppGuard app(80);
  Load();
  // This program does not let the user switch design off: the build turns a stored 0 back into 1.
  p.bemessen = 0;
  Define_Bemop_Seite_Allgemein(area, 3);
  EXPECT_EQ(p.bemessen, 1);
  EXPECT_TRUE(Has(area, "Die Position soll bemessen werden"));
}

TEST_F(Pages, GeneralPageHaunchedPlateWidth) {
  AppGuard app(105);
  Load(1);
  // With a constant width the end value follows the start value, so 80 becomes 120.
  p.plattenbreite_veraenderlich = 0;
  p.plattenbreite_anfang = 120.0;
  p.plattenbreite_ende = 80.0;
  Define_Bemop_Seite_Allgemein(area, 1);
  EXPECT_DOUBLE_EQ(p.plattenbreite_ende, 120.0);
  // Clearing the box sets the value to 0, and the rebuild that Run makes after the change then
  // leaves out the rest of the page.
  Run(Define_Bemop_Seite_Allgemein, 1, "check \"Der Stab soll bemessen werden\" off\n");
  EXPECT_EQ(p.bemessen, 0);
  EXPECT_EQ(Items(area).size(), 2u) << "only the bar and the check box";
}

}  // namespace bemopseite_test
