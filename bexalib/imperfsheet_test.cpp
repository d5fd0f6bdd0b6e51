#include "bexalib/imperfsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/imperf.h"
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

namespace imperfsheet_test {

using sheet_watch::Watch_Sheets;

constexpr int kMethods[4] = {0, 1, 2, 3};
constexpr Imperfektion_Tool_Context kContext = {kMethods, 4};

// Points A, B, C, D at 0, 2, 6 and 8 m; the imperfection action with
// imperfection 1 (load case 50001) and an ordinary action.
struct Figure_Fixture {
  test_chain::Chain chain;
  sheet_watch::Sheet_Pictures pictures;
  Einwirkung* imperfections = nullptr;
  Lastfall* first = nullptr;
  Figure_Fixture() {
    Install_Load_Types();
    Set_Load_Convention(2);
    chain.Build({2.0, 4.0, 2.0, 0.0});
    Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);
    imperfections = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 99, 99, "Imp", 0, nullptr);
    imperfections->flags |= kEinwirkungFlagImperfektion;
    first = Add_New_Lastfall(imperfections, 1, 50001, 50001, "Schiefstellung", 0, nullptr, nullptr);
  }
};

int Run_Figure_Sheet(const std::string& script, Linienlast* record, int mode) {
  Start_Script(script);
  const int result = Imperfektion_Figure_Sheet(record, mode, &kContext);
  Finish_Script();
  return result;
}

TEST(ImperfektionSheet, NewFigureSpansTheChainAndStoresItsEndValues) {
  Figure_Fixture fx;
  Linienlast* r = Create_Linienlast_Object();
  Watch_Sheets watch;
  // Kind 56 at start: plane 0, "wc, w0, Ñ0", length-related. A bow of l/400
  // over A..D (8 m) is 20 mm at mid-length: the end slopes are +-4 w0 / L =
  // 1/100 rad, stored length-related as 1/100 -> 100.
  EXPECT_EQ(Run_Figure_Sheet("sheet \"Neues Imperfektionsbild erzeugen\"\n"
                             "expect value #12 \" D \"\nexpect value #14 8\n"
                             "set \"w0\" 400\nsnapshot \"imperfektion\"\nclick OK\n",
                             r, 1),
            1);
  EXPECT_EQ(r->start, 0);
  EXPECT_EQ(r->end, 3);
  EXPECT_DOUBLE_EQ(r->length, 8.0);
  EXPECT_EQ(r->aux->picture, 56);
  EXPECT_EQ(r->load_case, fx.first);
  EXPECT_EQ(r->action, fx.imperfections);
  EXPECT_DOUBLE_EQ(r->aux->start[0], 0.0) << "wa";
  EXPECT_DOUBLE_EQ(r->aux->end[0], 0.0) << "we";
  EXPECT_NEAR(r->aux->start[3], 100.0, 1e-9) << "phia = 1/100";
  EXPECT_NEAR(r->aux->end[3], -100.0, 1e-9) << "phie = -1/100";
  const auto& first = watch.first();
  EXPECT_EQ(first.activity(50), -1) << "a new figure cannot be deleted";
  EXPECT_EQ(first.activity(17), -1) << "the length is derived";
  EXPECT_EQ(first.activity(14), -1);
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));

  // OK on a new figure whose values are all zero creates nothing.
  Linienlast* empty = Create_Linienlast_Object();
  EXPECT_EQ(Run_Figure_Sheet("click OK\n", empty, 1), 0);
  EXPECT_EQ(empty->aux->picture, 0);
  Destroy_Linienlast_Object(empty);
  Destroy_Linienlast_Object(r);
}

TEST(ImperfektionSheet, PlanesUnitsAndDescriptions) {
  Figure_Fixture fx;
  Linienlast* r = Create_Linienlast_Object();
  Watch_Sheets watch;
  // 20 mm over 6 m (A..C) is l/300 when switched to length-related.
  EXPECT_EQ(Run_Figure_Sheet("select #12 \" C \"\nselect #4 \"mm, %\"\nset \"w0\" 20\n"
                             "select #4 \"längenbezogen\"\nexpect value \"w0\" 300\n"
                             "select #1 \"um die Z-Achse \"\nexpect value #4 \"mm, %\"\n"
                             "set \"░u\" 2\nclick OK\n",
                             r, 1),
            1);
  EXPECT_EQ(r->aux->picture, 62) << "twist, mm and %";
  EXPECT_DOUBLE_EQ(r->aux->start[1], 2.0);
  const sheet_watch::Look& twist = watch.last();
  EXPECT_EQ(twist.activity(2), -1) << "class list";
  EXPECT_EQ(twist.activity(4), -1) << "unit list";
  EXPECT_EQ(twist.at(215, 388)->activity, -1) << "angle";
  ASSERT_EQ(twist.controls.at(3).entries.size(), 1u);
  EXPECT_EQ(twist.controls.at(3).entries[0], "░u, ░o");
  Destroy_Linienlast_Object(r);
}

TEST(ImperfektionSheet, AnchorsLocationAndEditing) {
  Figure_Fixture fx;
  Linienlast* r = Create_Linienlast_Object();
  r->start = 1;
  r->end = 2;
  r->aux->picture = 54;  // plane 0, "wc, w0, Ñ0", mm and %
  r->aux->start[0] = 10.0;
  r->aux->end[0] = 10.0;
  r->load_case = fx.first;
  // Equal anchors: the message, then the start one back; both at A: A and B.
  EXPECT_EQ(Run_Figure_Sheet("sheet \"individuelle Bearbeitung eines Imperfektionsbildes\"\n"
                             "expect value \"wc\" 10\n"
                             "select #11 \" C \"\nexpect message \"Die Anker der Imperfektion sind unzulässig!\"\n"
                             "expect value #11 \" B \"\n"
                             "select #12 \" A \"\nexpect value #11 \" A \"\nexpect value #12 \" B \"\n"
                             "select #12 \" C \"\n"
                             // b derived: a longer length moves the end.
                             "check #18 off\nset #14 5\nexpect value #15 1\nclick OK\n",
                             r, 0),
            1);
  EXPECT_EQ(r->start, 0);
  EXPECT_EQ(r->end, 2);
  EXPECT_DOUBLE_EQ(r->b, 1.0);
  EXPECT_DOUBLE_EQ(r->start_x, 0.0);
  EXPECT_DOUBLE_EQ(r->length, 5.0);
  EXPECT_DOUBLE_EQ(r->aux->start[0], 10.0);
  // Zeroed values of an edited figure: asked whether to delete it.
  EXPECT_EQ(Run_Figure_Sheet("set \"wc\" 0\nclick OK\nanswer yes\n", r, 0), -1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.back(), "Soll das Imperfektionsbild gelöscht werden?");

  // Three figures unified: the location cannot be edited.
  Selection_Counters()->imperfections = 3;
  Watch_Sheets watch;
  EXPECT_EQ(Run_Figure_Sheet("sheet \"3 Imperfektionsbilder vereinheitlichen\"\nclick abbrechen\n", r, -1), 0);
  Selection_Counters()->imperfections = 0;
  for (int id : {11, 12, 13, 15, 16, 18}) EXPECT_EQ(watch.first().activity(id), -1) << id;
  EXPECT_EQ(watch.first().activity(50), 1) << "delete";
  Destroy_Linienlast_Object(r);
}

// "berechnen" with the frame's methods: the DIN 1045-1 bow (beta 1) over
// B..C (4 m) gives e_a = 0.005 * 4 / 2 = 10 mm = l/400, shown length-related.
TEST(ImperfektionSheet, ComputedFigureInTheSheetsUnits) {
  Figure_Fixture fx;
  Linienlast* r = Create_Linienlast_Object();
  EXPECT_EQ(Run_Figure_Sheet("select #11 \" B \"\nselect #12 \" C \"\nexpect value #14 4\n"
                             "select #4 \"längenbezogen\"\nclick berechnen\nsheet \"Imperfektion berechnen\"\n"
                             "click \"Vorkrümmung nach DIN 1045-1, Kapitel 8.6.4\"\nexpect value \"╗\" 1\n"
                             "click OK\nsheet \"Neues Imperfektionsbild erzeugen\"\nexpect value \"w0\" 400\n"
                             "click OK\n",
                             r, 1),
            1);
  EXPECT_EQ(r->aux->picture, 56);
  EXPECT_EQ(r->start, 1);
  EXPECT_EQ(r->end, 2);
  // End slopes of the parabola: 4 * 10 mm / 4 m = 1/100, stored as 100.
  EXPECT_NEAR(r->aux->start[3], 100.0, 1e-6);
  EXPECT_NEAR(r->aux->end[3], -100.0, 1e-6);
  Destroy_Linienlast_Object(r);
}

}  // namespace imperfsheet_test
