#include "bexalib/lloadsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/testing/sheet_watch.h"
#include "bexalib/testing/test_chain.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace lloadsheet_test {

using sheet_watch::Watch_Sheets;

// Points A, B, C at 0, 2 and 6 m; one action with one load case.
struct Line_Fixture {
  test_chain::Chain chain;
  sheet_watch::Sheet_Pictures pictures;
  Einwirkung* action = nullptr;
  Lastfall* load_case = nullptr;
  Line_Fixture() {
    Install_Load_Types();
    Set_Load_Convention(2);
    chain.Build({2.0, 4.0, 0.0});
    action = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    load_case = Add_New_Lastfall(action, 1, 7, 7, "g", 0, nullptr, nullptr);
  }
  // A load of the load case as the document holds it.
  Linienlast* Edited(int picture, double q1, double q2) {
    Lastobjekt* lo = Add_New_Lastobjekt(load_case, kLoadTypeLinienlast, nullptr);
    auto* r = static_cast<Linienlast*>(lo->data);
    r->start = 0;
    r->end = 2;
    r->aux->picture = picture;
    r->aux->start[0] = q1;
    r->aux->end[0] = q2;
    return r;
  }
};

int Run_Line_Sheet(const std::string& script, Linienlast* record, int mode) {
  Start_Script(script);
  const int result = Edit_Linienlast_Sheet(record, mode);
  Finish_Script();
  return result;
}

// The form strip's cells, from the sheet's corner.
std::string Form_Click(int form) {
  return "mouse sheet " + std::to_string(18 + 6 + 41 * form + 20) + " 115 click\n";
}

TEST(LinienlastSheet, NewLoadOfEveryKindStoresItsPicture) {
  Line_Fixture fx;
  struct Case {
    const char* name;
    std::string script;
    int picture;
    int kind_word;
    double q1, q2;
  } cases[] = {
      // The first new load: entry 2, form 0, 10.0 uniform from A to B.
      {"defaults", "sheet \"Neue Linienlast erzeugen\"\nclick OK\n", 23, 5, 10.0, 10.0},
      {"self weight", "select #1 \"Eigengewicht\"\nexpect value \"└\" 25\nclick OK\n", 42, 5, 25.0, 25.0},
      {"spread along X", "select #1 \"Streckenlasten in X-Richtung\"\n" + Form_Click(4) + "click OK\n", 27, 4,
       10.0, 10.0},
      {"spread along Y", "select #1 \"Streckenlasten in Y-Richtung\"\n" + Form_Click(4) + "click OK\n", 36, 4,
       10.0, 10.0},
      {"partial along Z", "select #1 \"Streckenlasten in Z-Richtung\"\nclick OK\n", 41, 5, 10.0, 10.0},
      {"torsion", "select #1 \"Drillmoment um die Z-Achse\"\nclick OK\n", 45, 5, 10.0, 10.0},
  };
  for (const Case& c : cases) {
    Linienlast* r = Create_Linienlast_Object();
    Watch_Sheets watch;
    EXPECT_EQ(Run_Line_Sheet(c.script, r, 1), 1) << c.name;
    EXPECT_EQ(r->aux->picture, c.picture) << c.name;
    EXPECT_EQ(r->kind, c.kind_word) << c.name;
    EXPECT_DOUBLE_EQ(r->aux->start[0], c.q1) << c.name;
    EXPECT_DOUBLE_EQ(r->aux->end[0], c.q2) << c.name;
    EXPECT_EQ(r->load_case, fx.load_case) << c.name;
    EXPECT_EQ(r->action, fx.action) << c.name;
    if (std::string(c.name) == "self weight") {
      // No eccentricity, angle or distances for self weight.
      const auto& l = watch.last();
      for (int id : {13, 14, 15}) EXPECT_EQ(l.activity(id), -1) << id;
      EXPECT_DOUBLE_EQ(r->aux->start[6], 0.0);
      EXPECT_DOUBLE_EQ(r->aux->start[10], 0.0);
    }
    // The new load starts where the last one ended: the self weight, then
    // a spread load, and so on.
    Destroy_Linienlast_Object(r);
  }
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));
}

TEST(LinienlastSheet, RefusedInputKeepsTheSheetOpen) {
  Line_Fixture fx;
  Linienlast* r = Create_Linienlast_Object();
  // The end anchor on the start anchor: no length.
  EXPECT_EQ(Run_Line_Sheet("select #12 \" A \"\nclick OK\nexpect message \"Die Länge der Lastausbreitung\"\n"
                           "click abbrechen\n",
                           r, 1),
            0);
  // A trapezoid with ordinates of both signs; the upper field is the end.
  EXPECT_EQ(Run_Line_Sheet("select #12 \" B \"\n" + Form_Click(1) +
                               "set \"qXo\" 3\nset \"qXu\" -2\nclick OK\n"
                               "expect message \"das gleiche Vorzeichen haben!\"\n"
                               "set \"qXu\" 2\nclick OK\n",
                           r, 1),
            1);
  EXPECT_DOUBLE_EQ(r->aux->start[0], 2.0) << "start ordinate from the lower field";
  EXPECT_DOUBLE_EQ(r->aux->end[0], 3.0);
  EXPECT_EQ(r->aux->picture, 24);
  const auto& boxes = Shown_Message_Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].lines, (std::vector<std::string>{"Die Länge der Lastausbreitung", "muss größer als 0 sein!"}));
  EXPECT_EQ(boxes[1].lines, (std::vector<std::string>{"Bei Linienlasten müssen", "die beiden Lastordinaten",
                                                      "das gleiche Vorzeichen haben!"}));
  Destroy_Linienlast_Object(r);
  // Without an auxiliary record the sheet does not open.
  Linienlast* bare = Copy_Linienlast_Object(nullptr);
  EXPECT_EQ(Edit_Linienlast_Sheet(bare, 0), -1);
  EXPECT_TRUE(Transcript_Contains("Fehler in der Laststruktur !!!"));
  Destroy_Linienlast_Object(bare);
  EXPECT_EQ(Edit_Linienlast_Sheet(nullptr, 1), 0);
}

TEST(LinienlastSheet, KindsKeepTheirValuesAndFormsTheirRules) {
  Line_Fixture fx;
  Linienlast* r = Create_Linienlast_Object();
  Watch_Sheets watch;
  EXPECT_EQ(Run_Line_Sheet("select #1 \"Temperatur in X-Richtung\"\n"
                           "expect value \"t0\" 5\nexpect value \"út\" 10\nexpect value \"hu\" 100\n"
                           "expect value \"ho\" 100\n"
                           "set \"t0\" 7\n"
                           "select #1 \"Streckenlasten in X-Richtung\"\nexpect value \"qX\" 10\n"
                           "select #1 \"Temperatur in X-Richtung\"\nexpect value \"t0\" 7\n"
                           "expect value \"út\" 10\nexpect value \"hu\" 100\n"
                           // t+ / t- shows t0 +- út/2 and stores t0 and út again.
                           "click \"t+ / t-\"\nexpect value \"t+\" 12\nexpect value \"t-\" 2\n"
                           "set \"t-\" 4\nsnapshot \"linienlast\"\nclick OK\n",
                           r, 1),
            1);
  EXPECT_EQ(r->aux->picture, 43);
  EXPECT_DOUBLE_EQ(r->aux->start[0], 8.0);
  EXPECT_DOUBLE_EQ(r->aux->end[0], 8.0);
  EXPECT_DOUBLE_EQ(r->aux->start[6], 1.0) << "section depth in m";

  // Form 3 (falling to 0): the upper field is the end ordinate, 0 and
  // inactive; the lower one the start.
  EXPECT_EQ(Run_Line_Sheet("select #1 \"Streckenlasten in X-Richtung\"\n" + Form_Click(3) +
                               "expect value \"qXo\" 0\nexpect value \"qXu\" 10\nclick OK\n",
                           r, 1),
            1);
  const sheet_watch::Look& falling = watch.last();
  ASSERT_NE(falling.at(324, 221), nullptr);
  EXPECT_EQ(falling.at(324, 221)->activity, -1) << "upper ordinate";
  EXPECT_EQ(falling.at(324, 249)->activity, 1) << "lower ordinate";
  EXPECT_EQ(r->aux->picture, 26);
  EXPECT_DOUBLE_EQ(r->aux->start[0], 10.0);
  EXPECT_DOUBLE_EQ(r->aux->end[0], 0.0);

  // Partial form with u and o given: moving the end anchor changes the
  // length only (A..C is 6 m).
  EXPECT_EQ(Run_Line_Sheet(Form_Click(5) + "set #13 0.5\nset #15 0.25\nselect #12 \" C \"\n"
                               "expect value #14 5.25\nexpect value #13 0.5\nexpect value #15 0.25\n"
                               // Clearing o makes it follow the length.
                               "check \"o[m]\" off\nset #14 3\nexpect value #15 2.5\nclick OK\n",
                           r, 1),
            1);
  EXPECT_EQ(r->start, 0);
  EXPECT_EQ(r->end, 2);
  EXPECT_DOUBLE_EQ(r->a, 0.5);
  EXPECT_DOUBLE_EQ(r->b, 2.5);
  EXPECT_DOUBLE_EQ(r->start_x, 0.5);
  EXPECT_DOUBLE_EQ(r->length, 3.0);
  EXPECT_EQ(r->kind, 5);
  Destroy_Linienlast_Object(r);
}

TEST(LinienlastSheet, EditedLoadsAndUnifying) {
  Line_Fixture fx;
  Linienlast* r = fx.Edited(25, 0.0, 4.0);  // rising triangle along X
  r->aux->start[6] = 0.125;
  Watch_Sheets watch;
  // Both ordinates zeroed: asked whether to delete; no keeps the load.
  EXPECT_EQ(Run_Line_Sheet("sheet \"individuelle Bearbeitung einer Linienlast\"\n"
                           "expect value \"úX\" 12.5\nexpect value \"qXo\" 4\nset \"qXo\" 0\nclick OK\nanswer no\n",
                           r, 0),
            0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.back(), "Soll die Linienlast gelöscht werden?");
  EXPECT_DOUBLE_EQ(r->aux->end[0], 4.0) << "nothing stored";
  EXPECT_EQ(Run_Line_Sheet("set \"qXo\" 0\nclick OK\nanswer yes\n", r, 0), -1);
  EXPECT_EQ(Run_Line_Sheet("click #31\nanswer yes\n", r, 0), -1);
  EXPECT_EQ(watch.last().activity(31), 1);

  Selection_Counters()->line_loads = 2;
  EXPECT_EQ(Run_Line_Sheet("sheet \"2 Linienlasten vereinheitlichen\"\nclick OK\n", r, -1), 1);
  const sheet_watch::Look* unify = watch.titled("2 Linienlasten vereinheitlichen");
  ASSERT_NE(unify, nullptr);
  for (int id : {11, 12, 16, 18, 31}) EXPECT_EQ(unify->activity(id), -1) << id;
  Selection_Counters()->line_loads = 0;
  EXPECT_EQ(r->aux->picture, 25);
  EXPECT_DOUBLE_EQ(r->aux->start[6], 0.125);
}

}  // namespace lloadsheet_test
