/*
 * Exercises the beam section editor on two levels. The first tests call its check and calculation
 * functions directly and read the message boxes they raise. The later ones open the whole sheet on
 * a beam member while a script plays the user: the script is started first because the sheet runs
 * modally, and afterwards the member, the request and the recorded screen output are examined. The
 * fixture's member holds metres and radians, while the script types centimetres and degrees, so
 * many expectations are also checks of the conversion. Message boxes, help keys and drawing calls
 * are recorded globally, which is why tests note a starting point or look for specific texts.
 */
#include "vank/editbeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "itools/compfile.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/canvas.h"
#include "platform/vukmsg.h"
#include "vank/querschnitt.h"
#include "vank/testing/liro_stand_in.h"
#include "vank/vankbeam.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace editbeam_test {

// Every line of the boxes shown since the mark.
struct Boxes {
  // Taken at construction, so the object must exist before the call whose messages are wanted;
  // boxes of earlier tests lie below the mark.
  size_t mark = Shown_Message_Boxes().size();
  // Collects from the mark anew on each call and does not move it, so a later call still contains
  // the texts an earlier one returned.
  std::string Text() const {
    std::string all;
    const auto& b = Shown_Message_Boxes();
    for (size_t i = mark; i < b.size(); ++i)
      for (const std::string& l : b[i].lines) all += l + "\n";
    return all;
  }
};

// A working copy in cm: kind, dimensions and layout, the geometry rebuilt.
AbschnittQuerschnitt Querschnitt(int kind, double d1, double d2, int layout, double a) {
  // Start and end get the same dimensions, so the section is not tapered. The geometry is rebuilt
  // last because it depends on the fields set before it.
  AbschnittQuerschnitt q;
  Init_Querschnitt(&q);
  q.kind = kind;
  q.start.dimension1 = q.end.dimension1 = d1;
  q.start.dimension2 = q.end.dimension2 = d2;
  q.layout = layout;
  q.a = a;
  Update_Querschnitt_Geometrie(&q);
  return q;
}

// Builds a group of single bars whose end positions equal the start positions. The coordinates are
// stored as given, so the caller chooses the unit: centimetres for a working copy, metres for a
// member's own section.
Bewehrungsgruppe Punktgruppe(const char* name, std::vector<std::pair<double, double>> positions, int variable = 1) {
  Bewehrungsgruppe g;
  Init_Bewehrungsgruppe(&g);
  std::snprintf(g.name, sizeof g.name, "%s", name);
  g.kind = 0;
  g.variable = variable;
  g.count = static_cast<int>(positions.size());
  for (int i = 0; i < g.count; ++i) {
    g.y_start[i] = g.y_end[i] = positions[i].first;
    g.z_start[i] = g.z_end[i] = positions[i].second;
  }
  return g;
}

// Each case breaks one rule of the check, or none. A refusal must return 1 and name its reason; a
// pass must return 0 and stay silent.
TEST(AbschnittChecks, OkRefusesWhatTheSectionCannotHold) {
  struct Case {
    const char* name;
    AbschnittQuerschnitt q;
    const char* message;  // "" passes
  };
  std::vector<Case> cases;
  // 20 ≥ 2 (9 + 1), 20 < 2 (9.5 + 1).
  cases.push_back({"a 9 on 20 cm", Querschnitt(kQuerschnittRechteck, 20, 40, 1, 9.0), ""});
  cases.push_back({"a 9.5 on 20 cm", Querschnitt(kQuerschnittRechteck, 20, 40, 1, 9.5),
                   "Der Stahlachsabstand ist zu groß\n(maximal halbe Breite)"});
  // Layout 9 is the one with free groups, so the cases from here on are judged by their groups.
  // This group lies inside the section and fails only because it is not variable.
  AbschnittQuerschnitt fest = Querschnitt(kQuerschnittRechteck, 30, 30, 9, 4);
  fest.group_count = 1;
  fest.groups[0] = Punktgruppe("Gruppe", {{0, 0}}, 0);
  cases.push_back({"only group constant", fest,
                   "Mindestens eine Bewehrungsgruppe des Querschnittes muss zur Erhöhung freigebeben sein"});
  AbschnittQuerschnitt keine = Querschnitt(kQuerschnittRechteck, 30, 30, 9, 4);
  keine.group_count = 0;
  cases.push_back({"no group", keine, "Für den Querschnitt ist keine Bewehrungsposition angelegt"});
  AbschnittQuerschnitt rand = Querschnitt(kQuerschnittRechteck, 30, 30, 9, 4);
  rand.group_count = 1;
  rand.groups[0] = Punktgruppe("Rand", {{0, 0}, {15, 0}});  // the second on the edge y = b/2
  cases.push_back({"bar on the edge", rand, "Die Bewehrungsgruppe 'Rand' liegt nicht eindeutig innerhalb des Querschnittes"});
  AbschnittQuerschnitt linien = Querschnitt(kQuerschnittRechteck, 30, 30, 9, 4);
  linien.group_count = 1;
  // The count is set by hand on an empty position list. A line takes two positions, its two ends,
  // so 34 entries are reported as 17 lines.
  linien.groups[0] = Punktgruppe("L", {});
  linien.groups[0].kind = 1;
  linien.groups[0].count = 34;  // 17 lines at the origin
  cases.push_back({"34 line positions", linien, "Für den Querschnitt sind 17 Positionen für Linienbewehrungen definiert."});
  AbschnittQuerschnitt punkte = Querschnitt(kQuerschnittRechteck, 30, 30, 9, 4);
  // Neither 40 nor 30 exceeds the 64 positions allowed; only the sum of 70 does, so the check has
  // to add up the groups.
  punkte.group_count = 2;
  punkte.groups[0] = Punktgruppe("P1", std::vector<std::pair<double, double>>(40, {0.0, 0.0}));
  punkte.groups[1] = Punktgruppe("P2", std::vector<std::pair<double, double>>(30, {1.0, 1.0}));
  cases.push_back({"70 points in two groups", punkte,
                   "Für den Querschnitt sind 70 Positionen für Punktbewehrungen definiert.\n\nVom Programm können aber "
                   "nur 64 Positionen verarbeitet werden."});
  for (Case& c : cases) {
    Boxes boxes;
    EXPECT_EQ(Check_Abschnitt_Querschnitt(&c.q), *c.message ? 1 : 0) << c.name;
    // Searching for an empty text succeeds in whatever was shown, so this line proves nothing for
    // a passing case; the comparison below it demands that no box appeared.
    EXPECT_NE(boxes.Text().find(c.message), std::string::npos) << c.name << ": " << boxes.Text();
    if (!*c.message) {
      EXPECT_EQ(boxes.Text(), "") << c.name;
    }
  }
}

// Regular division puts 3 points at 4 / (3 + 1) = 1 m spacing. Irregular division adds up the
// distances: 1.5, then the zero is skipped, then 3.0, and 5.0 is dropped because it lies beyond
// the 4 m.
TEST(AbschnittChecks, DivisionPoints) {
  struct Case {
    const char* name;
    int mode, points;
    std::vector<double> distances;
    // 1 measures from the start, 2 from the end. From the end the points are 4 - 1.5 = 2.5 and 4 -
    // 3 = 1.0, returned in ascending order all the same.
    int from;
    // The most points the caller can take. With room for 2 the first two are kept, with room for 0
    // the result is empty.
    int capacity;
    std::vector<double> expected;
  } cases[] = {
      {"3 regular on 4 m", 1, 3, {}, 1, 99, {1.0, 2.0, 3.0}},
      {"irregular from the start", 2, 0, {1.5, 0.0, 1.5, 2.0}, 1, 99, {1.5, 3.0}},
      {"irregular from the end", 2, 0, {1.5, 0.0, 1.5, 2.0}, 2, 99, {1.0, 2.5}},
      {"capacity", 1, 3, {}, 1, 2, {1.0, 2.0}},
      {"no room", 1, 3, {}, 1, 0, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = Compute_Abschnitt_Teilung(c.mode, c.points, c.distances, c.from, 4.0, c.capacity);
    // Stops here on a wrong size, since the loop below indexes the expected values by the size of
    // the result.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << c.name << " " << i;
  }
}

TEST(AbschnittChecks, SelectedAreaOfBars) {
  // 4 × 2 × π/4 × 2.0² cm² = 25.13 cm².
  EXPECT_NEAR(Bewehrung_As_Gew(4, 6, 2), 8 * std::numbers::pi, 1e-9);
  // The second argument is an index into the bar diameters: 0 is 6 mm, hence 0.6² = 0.36, and 6
  // above is 20 mm. The count 3.6 becomes 4 bars.
  EXPECT_NEAR(Bewehrung_As_Gew(3.6, 0, 1), 4 * std::numbers::pi / 4 * 0.36, 1e-9) << "the count rounded";
  // A negative count yields no area instead of a negative one.
  EXPECT_EQ(Bewehrung_As_Gew(-2, 5, 1), 0.0);
}

TEST(AbschnittChecks, AxisDistanceOfARing) {
  AbschnittQuerschnitt q = Querschnitt(kQuerschnittKreisring, 40, 30, 4, 3);
  // The checks work on this section through a pointer: the changes to q further down take effect
  // without setting it again.
  Set_Edit_Abschnitt(&q);
  Boxes boxes;
  double a = 4.5;
  Check_Achsabstand_Aussen(&a);
  EXPECT_DOUBLE_EQ(a, 4.0);  // t = 5 cm, a ≤ t - 1
  EXPECT_NE(boxes.Text().find("Die Bewehrung muss innerhalb des Kreisringes liegen"), std::string::npos);
  // With this layout the ring has inner bars too, so the outer limit also loses their distance: t
  // - ai - 1 = 5 - 2 - 1 = 2. Before, only the wall thickness counted.
  q.layout = 1;
  q.ai = 2.0;
  a = 3.0;
  Check_Achsabstand_Aussen(&a);
  EXPECT_DOUBLE_EQ(a, 2.0);  // t - ai - 1
  EXPECT_NE(boxes.Text().find("Die äußere Bewehrung darf nicht innerhalb der inneren Bewehrung liegen"),
            std::string::npos);
  // The same limit seen from the inside: t - a - 1 = 5 - 2 - 1 = 2, so 2.5 is cut back to 2.
  q.a = 2.0;
  double ai = 2.5;
  Check_Achsabstand_Innen(&ai);
  EXPECT_DOUBLE_EQ(ai, 2.0);
  // Even a slightly negative distance is raised to exactly zero.
  a = -0.001;
  Check_Achsabstand_Aussen(&a);
  EXPECT_EQ(a, 0.0);
  // q is a local variable, so the editor must let go of it before the test ends.
  Set_Edit_Abschnitt(nullptr);
}

TEST(OpticalControl, EventPositionsAndTheShiftText) {
  // Deliberately not in ascending order: the search must find the nearest spring in the given
  // direction, not the next one in the list.
  const std::vector<double> springs = {2.5, 1.0};
  EXPECT_DOUBLE_EQ(Movie_Event_Position(springs, 2.5, 4.0, -1), 1.0);
  // No spring lies above 2.5, so the travel goes on to the top at 4.0. The spring at the current
  // position does not count, or the movement would be stuck there.
  EXPECT_DOUBLE_EQ(Movie_Event_Position(springs, 2.5, 4.0, 1), 4.0);
  EXPECT_DOUBLE_EQ(Movie_Event_Position(springs, 1.0, 4.0, 1), 2.5);
  // Without springs only the two ends remain as stops, 0 and the height.
  EXPECT_DOUBLE_EQ(Movie_Event_Position({}, 2.0, 4.0, -1), 0.0);
  EXPECT_DOUBLE_EQ(Movie_Event_Position({}, 2.0, 4.0, 1), 4.0);
  EXPECT_DOUBLE_EQ(Movie_Event_Position({}, 0.5, 0.0, 1), 1.0) << "no height: 1";

  InfoText* info = newEmptyInfoText();
  // Kind 1 is the right edge in y. Kind 7 has no name, which must give the question marks instead
  // of a failure; its offset of 0 is left out of the text.
  const int kinds[2] = {1, 7};
  const double offsets[2] = {-2.5, 0.0}, shifts[2] = {3.0, 4.0};
  Add_Verschiebung_Info(info, "", kinds, offsets, shifts, std::numbers::pi / 2);
  ASSERT_EQ(nInfoTextRows(info), 4);
  EXPECT_STREQ(getInfoText(info, 1, nullptr), "y-Richtung:  rechter Rand - 2.50 cm  \210  \243y = 3.00 cm");
  EXPECT_STREQ(getInfoText(info, 2, nullptr), "z-Richtung:  ?????  \210  \243z = 4.00 cm");
  // 90°: X = Δy, Y = -Δz.
  EXPECT_STREQ(getInfoText(info, 3, nullptr), "XY-Richtung:  \332 = 90.00 °  \210  \243X = 3.00 cm, \243Y = -4.00 cm");
  // Emptied so that the next call starts at row 0 and the row count below can be compared with the
  // 4 rows above.
  truncateInfoTextRows(info, 0);
  Add_Verschiebung_Info(info, "", kinds, offsets, shifts, 0.0);
  EXPECT_EQ(nInfoTextRows(info), 3) << "no XY line at 0°";
  deleteInfoText(info);
}

// A hint line as the cross-section tab writes it, seen on the screen while
// the page is shown: an admitted kind's marker 20 pixels left of its bold
// name, a kind not admitted plain without a marker.
struct Hinweis_Seen {
  // Filled by the page's check callback and read after the dialog has closed. It is global because
  // the callbacks are lambdas without captures.
  std::vector<Screen_Text> admitted, plain, markers;
} g_hinweis;

TEST(HintBox, LabelsOfAdmittedAndRefusedKinds) {
  Init_Prop_Sheets();
  g_hinweis = Hinweis_Seen{};
  Wizard_Descriptor d;
  Wizard_Init(&d);
  std::snprintf(d.title, sizeof d.title, "%s", "Hinweis");
  Wizard_Page page;
  Wizard_Init_Pages(1, &page);
  page.paint = [](int area, int) {
    Hinweis_Label(area, 10, 30, 1, "Rissnachweis");
    Hinweis_Label(area, 10, 50, 0, "Spannungsnachweis");
  };
  // Runs on the confirming click, while the page is still on the screen; after the dialog returns
  // the texts could no longer be found there. Returning 0 lets the dialog close.
  page.check = [](int) {
    g_hinweis.admitted = Find_Screen_Texts("Rissnachweis");
    g_hinweis.plain = Find_Screen_Texts("Spannungsnachweis");
    g_hinweis.markers = Find_Screen_Texts("\006");
    return 0;
  };
  Start_Script("click \"bestätigen\"\n", "hinweis");
  EXPECT_EQ(Wizard_Dialog(&d, 1, &page), 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  Exit_Prop_Sheets();
  // Bold and the emphasised style are drawn twice, one pixel apart.
  ASSERT_EQ(g_hinweis.admitted.size(), 2u) << "bold";
  ASSERT_EQ(g_hinweis.plain.size(), 1u) << "plain";
  ASSERT_FALSE(g_hinweis.markers.empty());
  // The marker is drawn twice as well, so its distance to the first copy of the name is 20 pixels
  // for one copy and 19 for the other.
  for (const Screen_Text& m : g_hinweis.markers) {
    EXPECT_EQ(m.y, g_hinweis.admitted[0].y) << "the marker stands on the admitted kind's line";
    EXPECT_LE(g_hinweis.admitted[0].x - m.x, 20);
    EXPECT_GE(g_hinweis.admitted[0].x - m.x, 19);
  }
  // The names must line up with or without a marker; both labels were placed at x = 10, so both
  // names start at 30.
  EXPECT_EQ(g_hinweis.admitted[0].x, g_hinweis.plain[0].x) << "both 20 pixels right of x";
  // The editor's colours are looked up once: the same record every time.
  const Editor_Colours& c = Init_Editor_Colours();
  EXPECT_EQ(&c, &Init_Editor_Colours());
  EXPECT_EQ(c.blue, Nearest_RGB_Color(0, 127, 207));
}

// --- The sheet through the scripted user ------------------------------------------------------

class Sheet : public ::testing::Test {
 protected:
  // The member under edit, in metres and radians. Cancelling must leave it as it was, OK writes
  // the sheet's values into it.
  BeamMember m{};
  double points[99] = {};
  // Its division count works in both directions: on entry the room in the points array, after OK
  // the number of points written.
  AbschnittEditRequest request;
  void SetUp() override {
    Init_Prop_Sheets();
    ASSERT_EQ(Init_BeamMember(&m, &Vank_MemberOps, nullptr), 1);
    ASSERT_NE(m.data, nullptr);
    Attach_BeamBond(New_BeamBond(&m, 1), &m);
    // The common starting point of the sheet tests: a rectangle of 20 × 40 cm with an axis
    // distance of 4 cm, which passes the editor's checks. Tests needing another section change it
    // before they call Run.
    AbschnittQuerschnitt& q = m.data->querschnitt;
    q.kind = kQuerschnittRechteck;
    q.start.dimension1 = q.end.dimension1 = 0.20;
    q.start.dimension2 = q.end.dimension2 = 0.40;
    q.layout = 1;
    q.a = 0.04;
    Update_Querschnitt_Geometrie(&q);
    request.start = 2.0;
    request.length = 4.0;
    request.division = points;
    request.division_count = 99;
    request.number = 2;
    request.flags = 7;
  }
  void TearDown() override {
    // Comes first because a test can leave Run early through a script error, with its script still
    // active.
    Stop_Script();
    Free_BeamMember(&m);
    Exit_Prop_Sheets();
  }
  // Plays one complete session and returns the sheet's result, 1 for OK and 0 for cancel. The
  // script has to be started before the sheet opens, as the call returns only once the sheet is
  // closed. Queued events are drained so that a second Run in the same test starts with an empty
  // queue.
  int Run(const std::string& script) {
    Start_Script(script, "abschnitt");
    const int result = Edit_Abschnitt_Sheet("Abschnitt 2", &m, &request);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
};

TEST_F(Sheet, CancelRestoresTheOrientation) {
  m.angle = 0.1;
  EXPECT_EQ(Run("sheet \"Abschnitt 2\"\n"
                "tab \"Ausrichtung\"\n"
                "set \"dy Anfang\" 5\n"
                "select \"z-Bezug Anfang\" \"oben\"\n"
                "set \"Winkel\" 30\n"
                "click \"abbrechen\"\n"),
            0);
  // The script had entered 30 degrees, about 0.524 rad; the old value must come back exactly, not
  // just after a conversion there and back.
  EXPECT_DOUBLE_EQ(m.angle, 0.1);
  EXPECT_EQ(m.start_ecc[1], 0.0);
  EXPECT_EQ(m.start_kinds[1], 0);
}

TEST_F(Sheet, OkWritesTheWorkingCopyBackInMetres) {
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "set \"ds\" 9\n"
                "set \"Abmessung 2\" 50\n"
                "tab \"Ausrichtung\"\n"
                "set \"Winkel\" 90\n"
                "click \"OK\"\n"),
            1);
  // 9 cm is the largest distance the width of 20 cm allows, so OK goes through and stores 0.09 m.
  EXPECT_NEAR(m.data->querschnitt.a, 0.09, 1e-12);
  EXPECT_NEAR(m.data->querschnitt.start.dimension2, 0.50, 1e-12);
  EXPECT_NEAR(m.angle, std::numbers::pi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(request.length, 4.0);
  // The sheet was confirmed without a division, so the 99 given as room is replaced by 0 points.
  EXPECT_EQ(request.division_count, 0);
}

TEST_F(Sheet, AxisDistanceTooLargeKeepsTheSheetOpen) {
  Boxes boxes;
  // The steps after the message prove that the sheet stayed open: the field can still be corrected
  // to 9 and OK clicked again.
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "set \"ds\" 9.5\n"
                "click \"OK\"\n"
                "expect message \"Der Stahlachsabstand ist zu groß\"\n"
                "set \"ds\" 9\n"
                "click \"OK\"\n"),
            1);
  EXPECT_NEAR(m.data->querschnitt.a, 0.09, 1e-12);
}

TEST_F(Sheet, ConfirmedDivisionFinishesTheEditor) {
  // The script never clicks OK on the sheet itself; confirming the division must be enough to
  // close both dialogs with result 1.
  EXPECT_EQ(Run("tab \"Höhe\"\n"
                "click \"teilen\"\n"
                "sheet \"Abschnitt unterteilen\"\n"
                "set \"Zwischenpunkte\" 3\n"
                "click \"bestätigen\"\n"),
            1);
  ASSERT_EQ(request.division_count, 3);
  // The points count from the section's own start: 4 m in 4 parts gives 1, 2 and 3, although the
  // section begins at 2 m.
  EXPECT_DOUBLE_EQ(points[0], 1.0);
  EXPECT_DOUBLE_EQ(points[1], 2.0);
  EXPECT_DOUBLE_EQ(points[2], 3.0);
}

// The grade lists of the design tab show their entries in the list colours:
// the user-defined grade " frei" blue.
TEST_F(Sheet, DesignTabGradeListsShowTheirColours) {
  ASSERT_NE(m.data->bemop, nullptr);
  // Set for both standards, so the entry is the chosen one whichever of the two lists the tab
  // shows.
  m.data->bemop->din_betonguete = m.data->bemop->ec2_betonguete = 34;  // " frei" of the standard list
  EXPECT_EQ(Run("sheet \"Abschnitt 2\"\n"
                "tab \"Bemessung\"\n"
                "expect text \"Betongüte\"\n"
                "click \"abbrechen\"\n"),
            0);
  // Comparing with a set of one colour demands two things at once: the entry was drawn at least
  // once, and in no other colour.
  std::set<int> drawn;
  for (const Px_Call& call : Px_Calls())
    if (call.text == " frei") drawn.insert(Vuk_Colour_Rgb(call.colour));
  EXPECT_EQ(drawn, std::set<int>{0x0000FF});
}

// Confirming the division is the OK of that moment only: once refused, a
// later click on the height tab must not close the sheet behind the user's
// back.
TEST_F(Sheet, RefusedDivisionOkIsNotRepeatedByTheNextHeightEdit) {
  // The distance of 9.5 makes the confirmed division fail. Once it is corrected to 9, a remembered
  // OK would succeed at the next click on the height tab, so the script clicks there and must
  // still be able to cancel.
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "set \"ds\" 9.5\n"
                "tab \"Höhe\"\n"
                "click \"teilen\"\n"
                "sheet \"Abschnitt unterteilen\"\n"
                "set \"Zwischenpunkte\" 3\n"
                "click \"bestätigen\"\n"
                "expect message \"Der Stahlachsabstand ist zu groß\"\n"
                "tab \"Querschnitt\"\n"
                "set \"ds\" 9\n"
                "tab \"Höhe\"\n"
                "mouse sheet 600 500 click\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_NEAR(m.data->querschnitt.a, 0.04, 1e-12) << "cancelled: the member as before";
  EXPECT_EQ(request.division_count, 99) << "cancelled: the request is untouched";
}

// The design tab's pages take this sheet's width and the grade lists' colours
// when the sheet opens, whatever another dialog set before; closing runs the
// installed tidy-up whichever way the sheet closes.
int g_sheet_closes = 0;
TEST_F(Sheet, OpeningSetsTheDesignPagesAndClosingTidiesUp) {
  // Any width other than the 650 expected below would do; it shows that opening the sheet sets the
  // value anew.
  Set_Bemop_Seitenbreite(660);  // as the pile's option dialog leaves it
  // The handler stays installed after this test. It touches only a global counter, so it remains
  // valid for sheets opened later.
  Set_Abschnitt_Editor_Close([] { ++g_sheet_closes; });
  g_sheet_closes = 0;
  EXPECT_EQ(Run("click \"abbrechen\"\n"), 0);
  EXPECT_EQ(Bemop_Layout().breite, 650);
  int n = 0;
  const Guete_Listeneintrag* alt = Build_Betonguete_Liste(0, &n);
  ASSERT_GT(n, 0);
  EXPECT_EQ(alt[0].colour, Nearest_RGB_Color(0, 164, 0)) << "older grades in green";
  EXPECT_EQ(g_sheet_closes, 1);
  // The second session closes by OK instead of cancel and must raise the counter by one as well.
  EXPECT_EQ(Run("click \"OK\"\n"), 1);
  EXPECT_EQ(g_sheet_closes, 2);
}

}  // namespace editbeam_test

namespace editbeam_test {

// Two free point groups on the 20 × 40 rectangle.
void Free_Groups(AbschnittQuerschnitt& q) {
  // Written straight into the member's section, so the coordinates are in metres: 0.15 is 15 cm,
  // inside the half height of 20 cm.
  q.layout = 9;
  q.group_count = 2;
  q.groups[0] = Punktgruppe("oben", {{0.0, 0.15}, {0.05, 0.15}});
  q.groups[1] = Punktgruppe("unten", {{0.0, -0.15}});
  // Leaves \"oben\" as the only variable group, the fewest with which the section can still be
  // confirmed.
  q.groups[1].variable = 0;
}

TEST_F(Sheet, GroupRowsComputeTheAreaAndDeleteOnYes) {
  Free_Groups(m.data->querschnitt);
  Bewehrungsgruppe& g = m.data->querschnitt.groups[0];
  g.kind = 1;  // a line group's bar count is editable
  g.diameter_index = 6;  // 20 mm
  g.bundle = 2;
  // Typing 4 bars in bundles of 2 at 20 mm must update the area at once. After the deletion the
  // second group moves up, so row 1 now shows \"unten\".
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "expect value \"Durchmesser 1\" \"20\"\n"
                "expect value \"Bündel 1\" \"2\"\n"
                "set \"Stabanzahl 1\" 4\n"
                "expect value \"Fläche 1\" 25.13\n"
                "click \"löschen 1\"\n"
                "answer yes\n"
                "expect value \"Gruppenname 1\" \"unten\"\n"
                "click \"abbrechen\"\n"),
            0);
}

TEST_F(Sheet, TheLastVariableGroupCannotBeFixed) {
  Free_Groups(m.data->querschnitt);
  // One variable group: its box is inactive, the constant one's is free.
  EXPECT_THROW(Run("tab \"Querschnitt\"\ncheck \"Konstant 1\" on\n"), Script_Error);
  // The order matters: group 2 is released first, which makes the box of group 1 active. The other
  // way round the script would meet the inactive box as above.
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "check \"Konstant 2\" off\n"
                "check \"Konstant 1\" on\n"
                "click \"OK\"\n"),
            1);
  EXPECT_EQ(m.data->querschnitt.groups[0].variable, 0);
  EXPECT_EQ(m.data->querschnitt.groups[1].variable, 1);
}

// Looks at the sheet whenever it waits for the user, then lets the script
// act: what a user sees while the mouse rests somewhere.
class Look_Before_Input : public Vuk_Event_Source {
 public:
  // Must be created after the script has started, so that the source found here is the script's.
  // It is remembered before this object takes its place, and all input is then forwarded to it.
  explicit Look_Before_Input(std::function<void()> look)
      : inner_(Vuk_Current_Event_Source()), look_(std::move(look)) {
    Vuk_Set_Event_Source(this);
  }
  ~Look_Before_Input() override { Vuk_Set_Event_Source(inner_); }
  // A copy would put the inner source back when destroyed, while the first object is still meant
  // to be in use.
  Look_Before_Input(const Look_Before_Input&) = delete;
  Look_Before_Input& operator=(const Look_Before_Input&) = delete;
  // Called at each wait for input, so the look function runs many times and has to cope with
  // seeing the same controls again.
  bool Supply_Input(const Vuk_Wait& wait) override {
    look_();
    return inner_->Supply_Input(wait);
  }
  void Poll_Keys() override { inner_->Poll_Keys(); }
  [[noreturn]] void Fail(const std::string& what) override {
    inner_->Fail(what);
    std::abort();  // the script's Fail does not return
  }
  bool Person_Answers() const override { return inner_->Person_Answers(); }

 private:
  // Not owned; it has to outlive this object, which hands the input back to it at the end.
  Vuk_Event_Source* inner_;
  std::function<void()> look_;
};

// A comment shown over a view-area control, with the place it covers.
struct Hover_Comment {
  // A copy of the text, because it is compared after the sheet and its view areas are closed.
  std::string text;
  int x1, y1, x2, y2;
};

TEST_F(Sheet, ButtonsAndControlsShowTheirComments) {
  Free_Groups(m.data->querschnitt);
  std::set<std::string> button_comments;
  std::vector<Hover_Comment> hovers;
  int box_x = 0, box_y = 0;
  // Gathers what is on the screen at each wait. The set removes repeated button comments; the
  // hover list keeps duplicates, which does no harm as the search below takes the first match.
  const auto look = [&] {
    for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet()))
      button_comments.insert(c.names.begin(), c.names.end());
    for (int slot = 0; slot < kViewAreaSlots; ++slot) {
      // A slot may be empty and then gives a null record, which ends the item loop before it
      // starts.
      const View_Area* a = View_Area_Record(slot);
      for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next) {
        if (it->kind == kVaButton && it->text) hovers.push_back({it->text, it->x1, it->y1, it->x2, it->y2});
        if (it->kind == kVaCheckBox && it->label && std::string(it->label) == "Konstant 1")
          box_x = it->x1, box_y = it->y1;
      }
    }
  };
  // Run cannot be used here: the observer has to be put in between the start of the script and the
  // opening of the sheet.
  Start_Script("tab \"Höhe\"\ntab \"Querschnitt\"\nclick \"abbrechen\"\n", "abschnitt");
  {
    // The inner block removes the observer before the queue is drained and the script finished.
    Look_Before_Input peek(look);
    EXPECT_EQ(Edit_Abschnitt_Sheet("Abschnitt 2", &m, &request), 0);
  }
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  // The data-set button's comment, as one line.
  EXPECT_EQ(button_comments.count("Bemessungsoptionen sichern/laden"), 1u);
  const auto hover = [&](const std::string& text) -> const Hover_Comment* {
    for (const Hover_Comment& h : hovers)
      if (h.text == text) return &h;
    return nullptr;
  };
  EXPECT_NE(hover("Abschnittshöhe"), nullptr) << "the height field";
  EXPECT_NE(hover("auf gewählte Bewehrung\ndirekt vorgeben umschalten"), nullptr) << "the direct-entry switch";
  const Hover_Comment* konstant = hover("Festlegen ob Querschnitt\nder Bewehrungsgruppe\nkonstant bleiben soll");
  ASSERT_NE(konstant, nullptr);
  // It lies on the box, which is drawn left of the item's point.
  ASSERT_NE(box_x, 0);
  // Together the four checks say that the point 12 pixels left of the item's x, with y smaller by
  // 4, lies inside the comment's area.
  EXPECT_LE(konstant->x1, box_x - 12);
  EXPECT_GE(konstant->x2, box_x - 12);
  EXPECT_LE(konstant->y1, box_y - 4);
  EXPECT_GE(konstant->y2, box_y - 4);
}

TEST_F(Sheet, CoordinatesMakePositionsAndAskBeforeTheLayoutChanges) {
  AbschnittQuerschnitt& q = m.data->querschnitt;
  Free_Groups(q);
  // As a line group the two positions of \"oben\" become the two ends of one line, so the dialog
  // opens with a single row.
  q.groups[0].kind = 1;
  // The appended row makes 2 rows. Choosing another layout while groups are free brings up a
  // question, and answering no must leave the layout at \"frei\".
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "click \"Koordinaten 1\"\n"
                "sheet \"Koordinaten der Längsbewährung\"\n"
                "click \"neue Zeile anfügen\"\n"
                "click \"bestätigen\"\n"
                "sheet \"Abschnitt 2\"\n"
                "expect value \"Positionszahl 1\" 2\n"
                "click \"Umlaufbewehrung\"\n"
                "answer no\n"
                "expect value \"frei\" on\n"
                "click \"OK\"\n"),
            1);
  EXPECT_EQ(q.layout, 9);
  EXPECT_EQ(q.groups[0].count, 4) << "a line group: two positions per row, 2 rows";
}

TEST_F(Sheet, CoordinatesDialogHasHelpAndTakesTheRowsOnConfirm) {
  AbschnittQuerschnitt& q = m.data->querschnitt;
  Free_Groups(q);
  // The list of help keys grows over the whole test program, so only the increase is compared.
  const size_t helps = Shown_Help_Keys().size();
  // The dialog is opened twice: the first time its rows are confirmed, the second time a further
  // row is appended and cancelled. The -0.15 m of the group appears as -15 cm.
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "click \"Koordinaten 2\"\n"
                "sheet \"Koordinaten der Längsbewährung\"\n"
                "expect value \"z1\" -15\n"
                "click \"Hilfe\"\n"
                "set \"y1\" 5\n"
                "click \"neue Zeile anfügen\"\n"
                "click \"bestätigen\"\n"
                "sheet \"Abschnitt 2\"\n"
                "expect value \"Positionszahl 2\" 2\n"
                "click \"Koordinaten 2\"\n"
                "click \"neue Zeile anfügen\"\n"
                "click \"abbrechen\"\n"
                "sheet \"Abschnitt 2\"\n"
                "expect value \"Positionszahl 2\" 2\n"
                "click \"OK\"\n"),
            1);
  ASSERT_EQ(Shown_Help_Keys().size(), helps + 1);
  EXPECT_EQ(Shown_Help_Keys().back(), "FELKA_MATERIAL_2") << "the cross-section tab's help";
  const Bewehrungsgruppe& g = q.groups[1];
  EXPECT_EQ(g.count, 2) << "the filled row and the appended one; the cancelled row is dropped";
  EXPECT_EQ(g.spare, 1);
  EXPECT_NEAR(g.y_start[0], 0.05, 1e-12);
  EXPECT_NEAR(g.z_start[0], -0.15, 1e-12);
  EXPECT_NEAR(g.y_end[0], 0.05, 1e-12) << "not tapered: the end follows the start";
}

TEST_F(Sheet, CircleTakesTheLayoutsOfItsKind) {
  AbschnittQuerschnitt& q = m.data->querschnitt;
  // A layout and a corner setting that the rectangle may have but that do not survive the change
  // to a circle: the expected result is layout 1 and no strengthened corners.
  q.layout = 2;
  q.strengthened_corners = 1;
  Update_Querschnitt_Geometrie(&q);
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "click \"Kreis\"\n"
                "expect value \"Umlaufbewehrung\" on\n"
                "set \"Abmessung 1\" 40\n"
                "click \"OK\"\n"),
            1);
  EXPECT_EQ(q.kind, kQuerschnittKreis);
  EXPECT_EQ(q.layout, 1);
  EXPECT_EQ(q.strengthened_corners, 0);
  EXPECT_NEAR(q.start.dimension1, 0.40, 1e-12);
}

TEST_F(Sheet, OpticalControlTravelsBetweenTheSprings) {
  Bond_Point_Group g{};
  // Spring positions are fractions of the section's length. The upper one is added first, so the
  // travel cannot rely on the order of creation.
  g.position = 0.625;  // 2.5 m of 4 m
  ASSERT_EQ(Add_BeamBond_Punktfeder(&m, 2, &g, nullptr), 1);
  g.position = 0.25;  // 1.0 m
  ASSERT_EQ(Add_BeamBond_Punktfeder(&m, 2, &g, nullptr), 1);
  // Steps go 2.5, 1.0, 2.5 and then to the top at 4.0, where a start has no way left to go. From
  // the beginning 50 ticks lead to 2.0 m, that is 0.04 m per tick.
  EXPECT_EQ(Run("tab \"optische Kontrolle\"\n"
                "set #501 2.5\n"
                "click \"zurück\"\n"
                "expect value #501 1.0\n"
                "click \"vor\"\n"
                "expect value #501 2.5\n"
                "click \"vor\"\n"
                "expect value #501 4.0\n"
                "click \"Start\"\n"
                "expect value #501 4.0\n"
                "click \"Anfang\"\n"
                "click \"Start\"\n"
                "ticks 50\n"
                "click \"Stop\"\n"
                "expect value #501 2.0\n"
                "click \"abbrechen\"\n"),
            0);
}

}  // namespace editbeam_test

namespace editbeam_test {

TEST_F(Sheet, IrregularDivisionShowsTheRestAndFlagsAnOverrun) {
  // The rest is the length less the sum so far: 4 - 3 = 1.000 after two rows, 4 - 4.5 = -0.500
  // after the third, which also brings up the question marks.
  EXPECT_EQ(Run("tab \"Höhe\"\n"
                "click \"teilen\"\n"
                "sheet \"Abschnitt unterteilen\"\n"
                "click \"unregelmäßig\"\n"
                "click \"neue Zeile anfügen\"\n"
                "set \"Abstände in m 1\" 1.5\n"
                "click \"neue Zeile anfügen\"\n"
                "set \"Abstände in m 2\" 1.5\n"
                "expect text \"  1.000\"\n"
                "click \"neue Zeile anfügen\"\n"
                "set \"Abstände in m 3\" 1.5\n"
                "expect text \" -0.500\"\n"
                "expect text \"??\"\n"
                "click \"abbrechen\"\n"
                "sheet \"Abschnitt 2\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(request.division_count, 99) << "cancelled: the request is untouched";
}

class LiroSheet : public Sheet {
 protected:
  // Declared before the guards and the path below, which are built from it. Members are destroyed
  // in reverse order, so the guards go before the directories they refer to.
  testing_files::ScratchDir exec, work;
  testing_files::EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  std::string liro_dir = exec.path() + "/KX-LIRO";
  testing_files::EnvGuard dirs{"VUK_SPAWN_DIRS", liro_dir.c_str()};
  testing_files::EnvGuard no_wait{"COMPANION_WAIT", nullptr};
  void SetUp() override {
    Sheet::SetUp();
    ASSERT_TRUE(vank_testing::Write_Liro_Stand_In(exec.path()));
    Set_Component_Id(work.File("B1").c_str());
  }
  void Answer(const std::string& text) { ASSERT_TRUE(testing_files::Write_All(liro_dir + "/L.EXE.answer", text)); }
};

// A square of 40 cm drawn clockwise, or with 33 points.
std::string Liro_Square(int extra_points) {
  // The line after POLYS carries the number of points, so it has to grow with the extra ones.
  std::string s = "\nOBJECT\n2 7 8\n\xAEQ\xAF\n\nPOLYS 0\n" + std::to_string(4 + extra_points) + "\n";
  s += "1 -20 20 0\n2 20 20 0\n3 20 -20 0\n4 -20 -20 0\n";
  // The extra points repeat the last corner: the shape stays the same square and only the count
  // changes, for instance 4 + 29 = 33.
  for (int i = 0; i < extra_points; ++i) s += std::to_string(5 + i) + " -20 -20 0\n";
  return s;
}

TEST_F(LiroSheet, PolygonIsTakenOverAndARefusedAnswerChangesNothing) {
  // One point more than the 32 that can be taken over, so the refusal is tested right at its
  // limit.
  Answer(Liro_Square(29));  // 33 points
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "click \"KX-Liro\"\n"
                "click \"KX-Liro aufrufen\"\n"
                "expect message \"Querschnitte mit mehr als 32 Koordinaten können nicht von kx-Liro importiert werden\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(m.data->querschnitt.kind, kQuerschnittRechteck);
  Answer(Liro_Square(0));
  EXPECT_EQ(Run("tab \"Querschnitt\"\n"
                "click \"KX-Liro\"\n"
                "click \"KX-Liro aufrufen\"\n"
                "click \"OK\"\n"),
            1);
  const AbschnittQuerschnitt& q = m.data->querschnitt;
  EXPECT_EQ(q.kind, kQuerschnittPolygon);
  ASSERT_EQ(q.outline_count, 4);
  // The drawn corners run from -20 to 20 cm, which gives a width of 40 cm, stored as 0.40 m.
  EXPECT_NEAR(q.start.dimension1, 0.40, 1e-12);
  // Matches the middle number of the line \"2 7 8\" in the answer.
  EXPECT_EQ(q.exchange[0], 7);
}

}  // namespace editbeam_test
