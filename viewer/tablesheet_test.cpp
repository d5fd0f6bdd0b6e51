/*
 * Drives the table property sheets with scripted input and checks what ends up in the table: typed
 * values after OK, the old settings after a cancel, a message box for refused input. The
 * TableProps tests go through Run_Sheet, which opens the sheet with editProperties and hands back
 * its result, 1 after OK and 0 after a cancel. A step the sheet does not allow surfaces as
 * Script_Error. The last test works on a bare settings record instead and opens the sheet through
 * the edit operation of the value type.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "viewer/tableprops.h"

namespace tablesheet_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;

// The script must be running before editProperties opens the sheet, since it supplies the input.
// Events still queued when the sheet closes are read off, so that they cannot spill into a later
// call. A Script_Error thrown out of the sheet skips this loop and Finish_Script; the calling test
// then has to run Stop_Script and Exit_Prop_Sheets itself.
int Run_Sheet(TableProps& table, const std::string& script) {
  Init_Prop_Sheets();
  Start_Script(script, "tablesheet");
  const int result = table.editProperties();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  return result;
}

// The name is compared on its own because a cancelled sheet can bring back the settings and still
// leave another name, as the fetch test shows.
bool Same(const TableProps& a, const TableProps& b) {
  TableSettings x, y;
  a.getSettings(&x);
  b.getSettings(&y);
  return std::memcmp(&x, &y, sizeof x) == 0 && a.name == b.name;
}

// A box matches with exactly these lines in this order; its place among the recorded boxes does
// not matter.
bool Message_Shown(const std::vector<std::string>& lines) {
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    if (box.lines == lines) return true;
  return false;
}

// A grid table in mode 1, steps and clip set by hand.
TableProps Grid_Table() {
  TableProps t("Raster", 1, 1, 0);
  t.flags |= kTableStepsByHand;
  t.stepX = 2, t.stepY = 3, t.originX = 0.5f, t.originY = 0.25f;
  t.clipRect = FloatRect(0, 0, 10, 8);
  return t;
}

TEST(TableSheet, GridSpacingClipAndCancel) {
  TableProps t = Grid_Table();
  const TableProps before = t;
  // A spacing of 0 is refused and shown as before; typed values go into
  // the table while the sheet is open; cancel puts everything back.
  EXPECT_EQ(Run_Sheet(t, "sheet \"Tabelleneigenschaften\"\n"
                         "set #18 0\n"
                         "expect value #18 2\n"
                         "set #14 -1\n"
                         "expect value #14 -1\n"
                         "check \"Gitterabstand automatisch\" on\n"
                         "select #23 \"in den Knoten\"\n"
                         "expect text \"Grenze im Ausdruck\"\n"
                         "click \"abbrechen\"\n"),
            0);
  // Raised by the 0 typed into #18. The sheet stayed open afterwards, as the later steps of the
  // script ran to the cancel.
  EXPECT_TRUE(Message_Shown({"Der Differenzwert muß", "größer als 0 sein."}));
  EXPECT_TRUE(Same(t, before));
  EXPECT_EQ(t.clipRect.x0, 0);

  // Confirmed: a typed clip value switches "Ausschnitt automatisch" off; a
  // new spacing taken with an origin switches the automatic spacing off.
  t.flags &= ~(kTableClipByHand | kTableStepsByHand);
  EXPECT_EQ(Run_Sheet(t, "expect value \"Ausschnitt automatisch\" on\n"
                         "expect value \"Gitterabstand automatisch\" on\n"
                         "set #16 -2\n"
                         "expect value \"Ausschnitt automatisch\" off\n"
                         "check \"Gitterabstand automatisch\" off\n"
                         "set #17 0.5\n"
                         "set #20 1.5\n"
                         "click OK\n"),
            1);
  EXPECT_TRUE(t.flags & kTableClipByHand);
  EXPECT_TRUE(t.flags & kTableStepsByHand);
  EXPECT_EQ(t.clipRect.y0, -2);
  // Typing one edge keeps the opposite one: y0 went from 0 to -2, while y1 still has the 8 from
  // Grid_Table although the clip was automatic when the sheet opened.
  EXPECT_EQ(t.clipRect.y1, 8);
  EXPECT_EQ(t.stepY, 0.5f);
  EXPECT_EQ(t.originX, 1.5f);
}

TEST(TableSheet, StoreFetchByNameAndCancelAfterTheFetch) {
  ScratchDir dir;
  // Declared after the scratch directory and therefore destroyed before it, so the variable does
  // not outlive the directory it points to.
  EnvGuard zavi{"ZAVI", dir.path().c_str()};
  TableProps stored = Grid_Table();
  stored.limitPercent = 5;
  stored.mode = 0;
  EXPECT_EQ(Run_Sheet(stored, "click \"kopieren\"\n"
                              "copyaction store \"Vorlage\"\n"
                              "click OK\n"),
            1);
  EXPECT_EQ(stored.name, "Vorlage");

  // Starts in mode 2 while the stored settings have mode 0, so the entry "in den Knoten" shown
  // after the fetch must come from the archive.
  TableProps t("Raster", 1, 2, 0);
  const TableProps before = t;
  EXPECT_EQ(Run_Sheet(t, "expect value #23 \"als Min/Max-Raster\"\n"
                         "click \"kopieren\"\n"
                         "copyaction load \"Vorlage\"\n"
                         "sheet \"Tabelleneigenschaften\"\n"
                         "expect value #23 \"in den Knoten\"\n"
                         "expect value #18 5\n"
                         "click \"abbrechen\"\n"),
            0);
  // The settings are back; the name stays the fetched one.
  TableSettings a, b;
  // Same would fail here because it also compares the name, which is now "Vorlage" and no longer
  // "Raster".
  t.getSettings(&a);
  before.getSettings(&b);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

  // A name the archive does not hold: the message, the table unchanged.
  EXPECT_EQ(Run_Sheet(t, "click \"kopieren\"\n"
                         "copyaction load \"fehlt\"\n"
                         "click OK\n"),
            1);
  EXPECT_TRUE(Message_Shown({"Fehler", "beim Lesen", "der Tabelleneigenschaften"}));
  // b still holds the settings from before the fetch. OK returns 1 even though the load failed, so
  // the result alone does not tell whether a fetch worked.
  t.getSettings(&a);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(TableSheet, PartTablesListTheirModeButCannotChangeIt) {
  TableProps t("Teile", kTableParts, 3, 0);
  const std::string script =
      "expect value #23 \"der Bauteile\"\n"
      "expect text \"Grenze im Ausdruck\"\n"
      "click OK\n";
  EXPECT_EQ(Run_Sheet(t, script), 1);
  EXPECT_THROW(Run_Sheet(t, "select #23 \"in den Knoten\"\n"), Script_Error);
  Stop_Script();
  Exit_Prop_Sheets();
}

TEST(LineTableSheet, ActivitiesFollowTheChoiceAndOkTakesTheValues) {
  TableProps t("", kTableLines, 0, 0);
  t.printOptions = (t.printOptions & ~0xF00u) | 0x200u;  // stored choice 2
  // Choice 2: spacing and origin editable while "Zwischenwerte" is on.
  EXPECT_EQ(Run_Sheet(t, "sheet \"Linientabelleneigenschaften\"\n"
                         "set \"Abstand\" 0.25\n"
                         "set \"Ursprung\" 1\n"
                         "check \"Extremalwerte\" off\n"
                         "select #25 \"alle           \"\n"
                         "click OK\n"),
            1);
  EXPECT_EQ(t.stepX, 0.25f);
  EXPECT_EQ(t.originX, 1);
  // The mask keeps the choice in bits 8 to 11 and the three low bits. The choice went from 2 to 0
  // with "alle"; the low bits read 101, bit 1 being clear with "Extremalwerte" off.
  EXPECT_EQ(t.printOptions & 0xF07u, 0x005u);
  // Choice 0 ("alle"): neither spacing nor deviations can be typed;
  // without "Zwischenwerte" the list is inactive too.
  EXPECT_THROW(Run_Sheet(t, "set \"Abstand\" 2\n"), Script_Error);
  Stop_Script();
  Exit_Prop_Sheets();
  // List entries are matched with their padding, here 15 characters, so the trailing blanks belong
  // to the name.
  EXPECT_THROW(Run_Sheet(t, "check \"Zwischenwerte\" off\n"
                            "select #25 \"optimiert      \"\n"),
               Script_Error);
  Stop_Script();
  Exit_Prop_Sheets();
  EXPECT_EQ(t.stepX, 0.25f);
}

TEST(LineTableSheet, ValueTypeEditMakesARecordForTheSharedDefault) {
  const ValueTypeOps* ops = tableValueTypeOps(TableKind::kLine);
  ASSERT_NE(ops->edit, nullptr);
  // A kind without an editor has a null edit entry, so edit must be tested before it is called.
  EXPECT_EQ(tableValueTypeOps(TableKind::kKind10)->edit, nullptr);
  EXPECT_EQ(ops->edit(nullptr), nullptr);
  TableSettings* def = tableDefaultSettings(TableKind::kLine);
  const TableSettings saved = *def;
  Init_Prop_Sheets();
  Start_Script("check \"Randwerte\" off\nclick OK\n");
  auto* made = static_cast<TableSettings*>(ops->edit(def));
  Finish_Script();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, def);
  // Bits 4 to 6 read 110: "Randwerte" is the lowest of the three and was switched off, the other
  // two stay set.
  EXPECT_EQ(made->packed >> 4 & 0x7u, 0x6u);
  EXPECT_EQ(std::memcmp(def, &saved, sizeof saved), 0);
  // Cancel: null, the record untouched.
  TableSettings copy = *made;
  Start_Script("check \"Randwerte\" on\nclick \"abbrechen\"\n");
  EXPECT_EQ(ops->edit(made), nullptr);
  Finish_Script();
  EXPECT_EQ(std::memcmp(made, &copy, sizeof copy), 0);
  // The cancelled edit returned null and left made with the test, which therefore still has to
  // release it, once.
  ops->release(made);
}

}  // namespace tablesheet_test
