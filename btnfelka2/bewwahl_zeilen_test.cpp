/*
 * Paints heading and rows into a real view area and reads the results back from the row records,
 * then drives the comment sheet with scripted input. The fixture resets the selection state before
 * and after a test, because ring and template are global.
 */
#include "btnfelka2/bewwahl_zeilen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_test_sheet.h"

namespace bewwahl_zeilen_test {

class WahlZeilen : public viewarea_testing::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Reset_Bewehrungswahl_State();
    slot = Add_Scrollable_View_Area(120, 100, 900, 400, 0, 0);
    ASSERT_GE(slot, 0);
    Form_Begin(slot);
  }
  // Undone in reverse order: the form lets go of the view area before the base class takes down
  // the sheet.
  void TearDown() override {
    Form_Begin(-1);
    Reset_Bewehrungswahl_State();
    SheetTest::TearDown();
  }
  int slot = -1;
};

TEST_F(WahlZeilen, RowsJoinTheRingAndTheHeadingEmptiesIt) {
  Bewehrungswahl rows[2];
  Init_Bewehrungswahl_Liste(2, rows);
  Zeige_Bewehrungswahl_Kopf(10, 20, 0, 0);
  // Automatic count: 8 cm² of 12 mm bars in one leg = ceil(8/1.131) = 8;
  // with the even rounding 7.3 cm² needs 7 → 8.
  rows[0].as_erf = 8e-4;
  rows[1].as_erf = 7.3e-4;
  Zeige_Bewehrungswahl_Zeile(10, 40, &rows[0], 0, 0);
  Zeige_Bewehrungswahl_Zeile(10, 60, &rows[1], kWahlGerade, 0);
  EXPECT_EQ(rows[0].anzahl, 8);
  EXPECT_EQ(rows[1].anzahl, 8);
  // The narrow tolerance pins the tabulated bar area of 1.13 cm²; with 1.131 the sum would be off
  // by 8e-7.
  EXPECT_NEAR(rows[0].as_vorh, 8 * 1.13e-4, 1e-12);
  EXPECT_EQ(Bewehrungswahl_Ring_Anzahl(), 2);
  // A legs choice of "2" reaches the row through the callback.
  rows[1].schnitte_index = 1;
  Schnitte_Aus_Index();
  EXPECT_EQ(rows[1].schnitte, 2);
  // A second paint starts on a cleared area with the form begun anew.
  View_Area_Clear(slot);
  Form_Begin(slot);
  Zeige_Bewehrungswahl_Kopf(10, 20, kWahlAbstand, 0);
  EXPECT_EQ(Bewehrungswahl_Ring_Anzahl(), 0) << "no stale rows after the heading";

  // The template's diameter and legs go to a row drawn with flag 2.
  Bewehrungswahl vorlage;
  Init_Bewehrungswahl(&vorlage);
  vorlage.durchmesser = 6;
  vorlage.schnitte_index = 1;
  Setze_Vorlage(&vorlage);
  Zeige_Bewehrungswahl_Zeile(10, 40, &rows[0], kWahlVorlage, 0);
  EXPECT_EQ(rows[0].durchmesser, 6);
  EXPECT_EQ(rows[0].schnitte, 2);
}

TEST_F(WahlZeilen, CommentSheetCopiesBackOnlyWhenConfirmed) {
  Bewehrungswahl r;
  Init_Bewehrungswahl(&r);
  // The name goes into the sheet title, which the script waits for.
  std::snprintf(r.name, sizeof r.name, "Stütze");
  Start_Script(
      "sheet \"Kommentar für: 'Stütze'\"\n"
      "set #10 \"zwei Lagen\"\n"
      "click OK\n");
  EXPECT_EQ(Bewehrungswahl_Kommentar_Dialog(&r), 1);
  Finish_Script();
  // The blanks that pad the field to 50 characters must be gone.
  EXPECT_STREQ(r.kommentar, "zwei Lagen");
  // The new text is typed into the field but cancelled, so the earlier comment has to survive.
  Start_Script("set #10 \"anders\"\nclick abbrechen\n");
  EXPECT_EQ(Bewehrungswahl_Kommentar_Dialog(&r), 0);
  Finish_Script();
  EXPECT_STREQ(r.kommentar, "zwei Lagen");
}

}  // namespace bewwahl_zeilen_test
