/*
 * Drives the design-options sheet and the sheets for user-defined material laws with scripted
 * input, then checks the return value, the edited data and, for one button, the drawing calls. The
 * two script fixtures initialise the property sheets in SetUp and shut them down in TearDown;
 * their Run starts a script, opens the sheet on it and drains the event queue before finishing the
 * script. The options sheet returns 0 for cancel, 1 for OK or a selective confirmation and 2 for
 * the material button. The last test needs no script: it builds the law's fields in a view area
 * and inspects the items.
 */
#include "btnfelka2/stbemop_sheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/kennlinie.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace stbemop_sheet_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Differences;
using stbemop_testing::Record;
using testing_files::EnvGuard;
using testing_files::ScratchDir;

class Sheets : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Set_Bemop_Normstufe(2);
    Set_Bemop_Expositionsklassen(1);
    // 20 is bits 2 and 4 and gives the sheet two tabs; 23 adds bits 0 and 1 and with them a third
    // tab.
    Set_Bemop_Optionsmaske(20);
    // The member sheet works on an adjusted record.
    Set_Stbemop_Normwerte(r.r);
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  int Run(const std::string& script) {
    Start_Script(script, "stbemop");
    // The script has to be started before this call, since the sheet takes its input from it.
    // Events still queued when the sheet has closed are consumed below, so they cannot reach the
    // next Run of the same test.
    const int result = Edit_Stbemop_Sheet(r.r, 3);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
  // Must stay ahead of r: New_Stbemop picks defaults by application number, so the number has to
  // be in the environment first.
  AppGuard app{0};
  Record r;
  ScratchDir dir;
  // Needs dir declared before it, because its path initialises this guard.
  EnvGuard zavi{"ZAVI", dir.path().c_str()};
  EnvGuard program{"VUK_CUROB_PROGRAMSTRING", "mora"};
};

TEST_F(Sheets, TabsFollowTheMaskAndOkTakesEveryGroup) {
  Set_Bemop_Optionsmaske(23);
  // Stands for a choice left by an earlier selective confirmation; plain OK drops it and leaves 0.
  r->auswahlmaske = 0x3E1;
  EXPECT_EQ(Run("sheet \"Stabbezogene Bemessungsoptionen\"\n"
                "tab \"DIN 1045-1\"\n"
                "expect text \"Nachweise nach DIN 1045-1\"\n"
                "click \"OK\"\n"),
            1);
  EXPECT_EQ(r->auswahlmaske, 0);
  // Two tabs now: the remembered third becomes the first.
  Set_Bemop_Optionsmaske(20);
  EXPECT_EQ(Run("expect text \"Eurocode 2\"\n"
                "expect text \"Nachweise nach DIN 1045-1\"\n"
                "tab \"Eurocode 2\"\n"
                "expect text \"Nachweise nach EC 2\"\n"
                "click \"abbrechen\"\n"),
            0);
}

TEST_F(Sheets, SelectiveConfirmationTakesOnlyTheChosenGroups) {
  const Stbemop before = *r.r;
  EXPECT_EQ(Run("tab \"Eurocode 2\"\n"
                "check \"Expositionsklasse\" on\n"
                "click \"selektiv\"\n"
                "sheet \"Auswahl\"\n"
                "check \"Allgemeines\" off\n"
                "check \"DIN 1045-1\" off\n"
                "check \"EC 2\" off\n"
                "click \"OK\"\n"),
            1);
  EXPECT_EQ(r->auswahlmaske, 0x3E1);  // bits 0 and 5 to 9
  // The exposure class was switched on, but the box of its group was cleared. The mask is
  // therefore the one field that moved, although the sheet returned 1.
  EXPECT_EQ(Differences(before, *r.r), "auswahlmaske ") << "the EC 2 edit is not taken";
}

TEST_F(Sheets, SelectiveConfirmationWithEveryBox) {
  EXPECT_EQ(Run("click \"selektiv\"\nsheet \"Auswahl\"\nclick \"OK\"\n"), 1);
  // Bits 0 to 25, that is 0x3FFFFFF.
  EXPECT_EQ(r->auswahlmaske, (1 << 26) - 1);
  // A group without its sub-boxes stands for all of them.
  r->auswahlmaske = 1 | (1 << 5);
  // The record goes in with 0x21, bits 0 and 5. The selection fills in bits 6 to 9, so confirming
  // it untouched gives 0x3E1.
  EXPECT_EQ(Run("click \"selektiv\"\nsheet \"Auswahl\"\nexpect value \"Schwingnachweis\" on\nclick \"OK\"\n"), 1);
  EXPECT_EQ(r->auswahlmaske, 0x3E1);
}

// The beam and column programs offer the way on to the material properties:
// a button on its picture that confirms the sheet like OK and asks for the
// material sheet. The other programs have neither.
TEST_F(Sheets, MaterialButtonOnItsPicture) {
  struct Case {
    int app;
    bool offered;
  } cases[] = {{105, true}, {115, true}, {220, true}, {0, false}, {80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app);
    // Hides the fixture's guard. Its destructor unsets the variable instead of restoring 0, so
    // each case sets its own number.
    AppGuard app(c.app);
    Set_Stbemop_Normwerte(r.r);
    // The call log keeps growing over the cases; only entries from this index on belong to the
    // current one.
    const size_t drawn = Px_Calls_Named("pxDrawTransparentDIB").size();
    const auto picture = [&] {
      const std::vector<Px_Call> calls = Px_Calls_Named("pxDrawTransparentDIB");
      for (size_t i = drawn; i < calls.size(); ++i)
        if (calls[i].text == "gtoamatr2.bmp") return true;
      return false;
    };
    if (!c.offered) {
      EXPECT_EQ(Run("click \"abbrechen\"\n"), 0);
      EXPECT_FALSE(picture());
      continue;
    }
    r->auswahlmaske = 0x8;
    EXPECT_EQ(Run("click \"Material\"\n"), 2);
    EXPECT_TRUE(picture());
    EXPECT_EQ(r->auswahlmaske, 0) << "confirmed like OK";
  }
}

TEST_F(Sheets, CancelLeavesTheRecordAsItWas) {
  Stbemop before;
  std::memcpy(&before, r.r, sizeof before);
  // The class is on when "Satz" is entered and off before the data sets are opened again. Finding
  // it on afterwards shows that the value came back from the set, and cancel must discard even
  // that.
  EXPECT_EQ(Run("tab \"Eurocode 2\"\n"
                "check \"Expositionsklasse\" on\n"
                "click \"Datensätze\"\n"
                "set #5 \"Satz\"\n"
                "click #11\n"
                "check \"Expositionsklasse\" off\n"
                "click \"Datensätze\"\n"
                "click #10002\n"
                "click \"Satz\"\n"
                "click #21\n"
                "expect value \"Expositionsklasse\" on\n"
                "click \"abbrechen\"\n"),
            0);
  // Compares raw bytes, which is stricter than the field list; Differences only names the culprits
  // on failure.
  EXPECT_EQ(std::memcmp(&before, r.r, sizeof before), 0) << Differences(before, *r.r);
}

// --- User-defined material laws -----------------------------------------------------------------

class Laws : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Set_Bemop_Normstufe(2);
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // The sheet edits values in place: the tests pass 4 entries for kind 0 and 7 for kind 1.
  int Run(int kind, int code, double* values, const std::string& script) {
    Start_Script(script, "kennlinie");
    const int result = Edit_Kennlinie_Sheet(kind, code, values);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
};

TEST_F(Laws, SteelLawNegativeEntriesBecomeZeroAndCancelKeepsTheValues) {
  double v[4] = {500.0, 525.0, 25.0, 200000.0};
  EXPECT_EQ(Run(0, 4, v,
                "sheet \"frei definiert: zugfestes Material (Betonstahl)\"\n"
                "set \"fyk\" 450\nclick \"abbrechen\"\n"),
            0);
  EXPECT_DOUBLE_EQ(v[0], 500.0);
  // The field itself already shows 0 after -5 is entered, before OK writes it back to v[0].
  EXPECT_EQ(Run(0, 4, v, "set \"fyk\" -5\nexpect value \"fyk\" 0\nset \"ftk\" 540\nclick \"OK\"\n"), 1);
  EXPECT_DOUBLE_EQ(v[0], 0.0);
  EXPECT_DOUBLE_EQ(v[1], 540.0);
  EXPECT_DOUBLE_EQ(v[3], 200000.0);
}

TEST_F(Laws, ConcreteLawComputesEcmFromTheLoadedDensity) {
  AppGuard app(0);
  // v[0] is the strength: 30 + 8 gives the 38 in the formula below. With v[6] = 2000 as density
  // the modulus in v[4] comes to about 27136; without the density factor it would be about 32835.
  double v[7] = {30.0, -2.0, -3.5, 2.0, 0.0, 0.0, 2000.0};
  EXPECT_EQ(Run(1, 4, v,
                "sheet \"frei definiert: nicht zugfestes Material (Beton)\"\n"
                "expect value \"eps_c2\" 2\n"
                "click \"Ecm berechnen\"\nclick \"OK\"\n"),
            1);
  // EN 1992-1-1 table 3.1 and 11.3.2: 22000 (38/10)^0.3 (2000/2200)^2.
  EXPECT_NEAR(v[4], 22000.0 * 1.4925 * 0.826446, 5.0);
  EXPECT_DOUBLE_EQ(v[1], -2.0) << "strains come back with their sign";
  EXPECT_DOUBLE_EQ(v[6], 2000.0);
}

using LawBlocks = stbemop_testing::AreaTest;

TEST_F(LawBlocks, DensityIsShownOnlyAndTheFieldsFollowEditable) {
  AppGuard app(0);
  Set_Bemop_Normstufe(2);
  Kennlinie().rohdichte = 2000.0;
  for (int editable : {1, 0}) {
    // Empties the area so that the count of 7 holds for each pass and not for both together.
    View_Area_Clear(area);
    int y = 20;
    Define_Beton_Kennlinie(area, 450, 12, &y, editable);
    int fields = 0;
    const View_Area* a = View_Area_Record(area);
    for (const View_Area_Item* it = a->first_item; it; it = it->next) {
      if (it->kind != kVaNumber) continue;
      ++fields;
      const bool active = *it->activity != 0;
      // Items are recognised by the address of the number they edit. With editable 1 six of the
      // seven are active and the density is not; with 0 none is.
      EXPECT_EQ(active, it->number != &Kennlinie().rohdichte && editable) << editable;
    }
    EXPECT_EQ(fields, 7);
  }
}

}  // namespace stbemop_sheet_test
