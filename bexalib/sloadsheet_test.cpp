/*
 * Drives the point load sheet with scripted user input and checks the return code, the values
 * stored in the record and the activity of the controls. The fixture builds a short chain with one
 * action and one load case, which a new load takes without being told. The sheet returns 1 after
 * OK, 0 when it is left without storing and -1 when the load is to be deleted. Mode 1 creates a
 * load, 0 edits one and -1 unifies a selection.
 */
#include "bexalib/sloadsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/sload.h"
#include "bexalib/testing/sheet_watch.h"
#include "bexalib/testing/test_chain.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace sloadsheet_test {

using sheet_watch::Watch_Sheets;

// Points A, B, C at 0, 2 and 6 m; one action with one load case.
struct Point_Fixture {
  test_chain::Chain chain;
  sheet_watch::Sheet_Pictures pictures;
  // Borrowed pointers to what the constructor adds; the fixture has no destructor that frees them.
  Einwirkung* action = nullptr;
  Lastfall* load_case = nullptr;
  Point_Fixture() {
    Install_Load_Types();
    Set_Load_Convention(2);
    chain.Build({2.0, 4.0, 0.0});
    action = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    load_case = Add_New_Lastfall(action, 1, 7, 7, "g", 0, nullptr, nullptr);
  }
};

// The script must be in place before the sheet opens, because the sheet reads its input while
// Edit_Einzellast_Sheet runs. The result is held until Finish_Script has closed the script.
int Run_Point_Sheet(const std::string& script, Einzellast* record, int mode) {
  Start_Script(script);
  const int result = Edit_Einzellast_Sheet(record, mode);
  Finish_Script();
  return result;
}

// Loads and deformations keep separate values. The first switch to a deformation starts úuZ from
// the 5 given for FZ, but changing it to 3 leaves FZ at 5, and the next deformation kind shows the
// 3 again. The distance typed as 1.5 reads 0 after the switch, so local_x ends at 0.
TEST(EinzellastSheet, KindsSwitchBetweenLoadAndDeformationValues) {
  Point_Fixture fx;
  Einzellast* r = Create_Einzellast_Object();
  Watch_Sheets watch;
  EXPECT_EQ(Run_Point_Sheet("sheet \"Punktlast neu erzeugen\"\n"
                            "select #1 \"Lasten FZ, MZ\"\nexpect value \"FZ\" 5\nset \"u\" 1.5\nset \"MZ\" 2\n"
                            "select #1 \"Zwangsverformung úuZ, ú┌Z\"\n"
                            "expect value \"u\" 0\nexpect value \"úuZ\" 5\nexpect value \"ú┌Z\" 0\n"
                            "set \"úuZ\" 3\n"
                            "select #1 \"Lasten FZ, MZ\"\nexpect value \"FZ\" 5\nexpect value \"MZ\" 2\n"
                            "expect value \"u\" 0\n"
                            "select #1 \"Verformungssprung úuZ, ú┌Z\"\nexpect value \"úuZ\" 3\n"
                            "select #1 \"Lasten FX, MY\"\nselect \"Seite\" \"rechts\"\nsnapshot \"punktlast\"\n"
                            "click OK\n",
                            r, 1),
            1);
  EXPECT_EQ(r->aux->picture, 7);
  EXPECT_EQ(r->aux->side, 0) << "the second side picture";
  // The 5 and 2 were typed for FZ and MZ, yet the final kind is FX, MY: the numbers stay in their
  // slots when the load kind changes.
  EXPECT_DOUBLE_EQ(r->aux->load[0], 5.0);
  EXPECT_DOUBLE_EQ(r->aux->load[3], 2.0);
  EXPECT_DOUBLE_EQ(r->value1, 5.0);
  EXPECT_DOUBLE_EQ(r->local_x, 0.0);
  EXPECT_EQ(r->load_case, fx.load_case);
  // The angle is inactive for the kinds along and about Z.
  struct Angle {
    const char* kind;
    int activity;
  } angles[] = {{"Lasten FZ, MZ", -1}, {"Zwangsverformung úuZ, ú┌Z", -1}, {"Verformungssprung úuZ, ú┌Z", -1},
                {"Lasten FX, MY", 1}};
  const auto& looks = sheet_watch::Looks();
  for (const Angle& a : angles) {
    // Without this flag a kind that was not captured would pass unnoticed, since the inner loop
    // would check nothing.
    bool seen = false;
    for (const auto& l : looks) {
      if (l.value(1) != a.kind) continue;
      seen = true;
      ASSERT_NE(l.at(476, 167), nullptr);
      EXPECT_EQ(l.at(476, 167)->activity, a.activity) << a.kind;
    }
    EXPECT_TRUE(seen) << a.kind;
  }
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));
  Destroy_Einzellast_Object(r);
}

// Cancelling returns 0 and leaves the record alone, but the typed values come back as defaults for
// the next new load, so the second script merely confirms them.
TEST(EinzellastSheet, ACancelledLoadStillPrefillsTheNext) {
  Point_Fixture fx;
  Einzellast* r = Create_Einzellast_Object();
  EXPECT_EQ(Run_Point_Sheet("select #1 \"Lasten FY, MX\"\nset \"FY\" 7\nselect \"Anker\" \" B \"\nset \"u\" 0.5\n"
                            "set \"úX\" 12.5\nclick abbrechen\n",
                            r, 1),
            0);
  EXPECT_DOUBLE_EQ(r->aux->load[0], 0.0) << "nothing stored";
  EXPECT_EQ(Run_Point_Sheet("expect value #1 \"Lasten FY, MX\"\nexpect value \"FY\" 7\nexpect value \"u\" 0.5\n"
                            "expect value \"úX\" 12.5\nclick OK\n",
                            r, 1),
            1);
  EXPECT_EQ(r->aux->picture, 8);
  EXPECT_EQ(r->section, 1);
  // Anchor B lies at 2 m and the distance is 0.5 m, which gives 2.5 m. The eccentricity typed as
  // 12.5 cm is stored as 0.125 m.
  EXPECT_DOUBLE_EQ(r->global_x, 2.5);
  EXPECT_DOUBLE_EQ(r->aux->geometry[0], 0.125);
  EXPECT_EQ(r->aux->side, 1) << "the first side picture";
  // Edited again, the eccentricity shows as 12.5 cm.
  EXPECT_EQ(Run_Point_Sheet("sheet \"Individuelle Bearbeitung einer Punktlast\"\nexpect value \"úX\" 12.5\n"
                            "click OK\n",
                            r, 0),
            1);
  EXPECT_DOUBLE_EQ(r->aux->geometry[0], 0.125);
  Destroy_Einzellast_Object(r);
}

TEST(EinzellastSheet, ZeroValuesDeletionAndUnifying) {
  Point_Fixture fx;
  Einzellast* r = Create_Einzellast_Object();
  r->aux->picture = 9;
  r->aux->load[0] = 4.0;
  r->load_case = fx.load_case;
  EXPECT_EQ(Run_Point_Sheet("set \"FZ\" 0\nclick OK\nanswer no\n", r, 0), 0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Sie haben die Lastordinaten", "auf den Wert 0 gesetzt!", " ",
                                      "Soll die Punktlast gelöscht werden?"}));
  EXPECT_DOUBLE_EQ(r->aux->load[0], 4.0);
  // Answering no goes back to the open sheet, so the second click can still confirm the deletion
  // and end with -1.
  EXPECT_EQ(Run_Point_Sheet("click #10\nanswer no\nclick #10\nanswer yes\n", r, 0), -1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines[1], "       Einzellast soll ");

  // The counter supplies the 2 in the sheet title. It is shared state, so it goes back to 0 after
  // the run.
  Selection_Counters()->single_loads = 2;
  Watch_Sheets watch;
  EXPECT_EQ(Run_Point_Sheet("sheet \"2 Punktlasten vereinheitlichen\"\nset \"MZ\" 3\nclick OK\n", r, -1), 1);
  Selection_Counters()->single_loads = 0;
  EXPECT_DOUBLE_EQ(r->aux->load[3], 3.0);
  const auto& l = watch.first();
  for (int id : {2, 3}) EXPECT_EQ(l.activity(id), -1) << id;
  EXPECT_EQ(l.at(305, 73)->activity, -1) << "anchor";
  EXPECT_EQ(l.at(273, 102)->activity, -1) << "distance";
  EXPECT_EQ(l.activity(101), 1) << "the chooser stays";
  Destroy_Einzellast_Object(r);

  // A record copied from null cannot be edited: the call returns -1 with a message and needs no
  // script.
  Einzellast* bare = Copy_Einzellast_Object(nullptr);
  EXPECT_EQ(Edit_Einzellast_Sheet(bare, 1), -1);
  EXPECT_TRUE(Transcript_Contains("Die Punktlast wird gel"));
  Destroy_Einzellast_Object(bare);
}

}  // namespace sloadsheet_test
