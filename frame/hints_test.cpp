/*
 * Exercises the hint switches, their stored block, the settings page that turns them on again, and
 * the plausibility checks that open hint windows. A check is tested by building a small tree of
 * verifications, actions or chain records, making it current, and letting a scripted user read and
 * close the expected windows. Afterwards the test looks at return values, switches or changed
 * settings. The switches and the current trees are shared by the whole process, and several tests
 * rely on finding all 18 switches at 1 when they begin. A script has to be started before the
 * checks that open its windows.
 */
#include "frame/hints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/colimp.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "frame/testing/frame_testing.h"
#include "itools/message.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/tarvctx.h"
#include "platform/vukmsg.h"
#include "vank/vankbeam.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace hints_test {

using testing_files::Stream;
using testing_files::Written;

// Copies the plain array into a vector, so that one comparison covers all 18 switches and a
// failure prints both lists in full.
std::vector<int> Switches() {
  const int* s = Program_Hints().switches;
  return std::vector<int>(s, s + kProgramHintCount);
}

// Round trip: two switches off, written, reset, read, written again. The second text must equal
// the first byte for byte.
TEST(ProgramHints, BlockWrittenAndReadBack) {
  // One switch inside the row and the last one (17) are off, so a shifted or shortened row would
  // show in the text below.
  Program_Hints().switches[3] = 0;
  Program_Hints().switches[17] = 0;
  // The fatal assertion needs a function returning void, which this lambda is. A failure there
  // leaves only the lambda; the comparison of the text still runs.
  const std::string bytes = Written([](FILE* f) { ASSERT_EQ(Write_Program_Hints(f), 0); });
  EXPECT_EQ(bytes,
            " 2.500000  # Datenversionsnummer\n"
            " 1  1  1  0  1  1  1  1  1  1  1  1  1  1  1  1  1  0 \n");
  // Puts every switch back to 1, so that the two zeros found afterwards can only come from the
  // block.
  Init_Program_Hints();
  Stream in(bytes);
  ASSERT_EQ(Read_Program_Hints(in.f), 0);
  std::vector<int> expected(kProgramHintCount, 1);
  expected[3] = expected[17] = 0;
  EXPECT_EQ(Switches(), expected);
  EXPECT_EQ(Written([](FILE* f) { Write_Program_Hints(f); }), bytes);
}

TEST(ProgramHints, OlderBlocksDefaultTheLaterSwitches) {
  // Version 1.2 holds switches 6, 7, 8 and 9 (in switch order).
  Stream in(" 1.200000  # Datenversionsnummer\n 0 0 0 0\n");
  // The four zeros land in switches 6 to 9; the other 14 have no value in a block of version 1.2
  // and must read 1.
  ASSERT_EQ(Read_Program_Hints(in.f), 0);
  std::vector<int> expected(kProgramHintCount, 1);
  expected[6] = expected[7] = expected[8] = expected[9] = 0;
  EXPECT_EQ(Switches(), expected);
}

TEST(ProgramHints, NewerBlockIsRefusedAndLeavesTheSwitches) {
  // Switch 0 is off while the refused block holds only ones: had any of its values been taken over
  // in order, this switch would be back at 1.
  Program_Hints().switches[0] = 0;
  Stream in(" 2.600000  # Datenversionsnummer\n 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n");
  EXPECT_EQ(Read_Program_Hints(in.f), 1);
  // Fatal on purpose: back() on an empty list is undefined.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
  std::vector<int> expected(kProgramHintCount, 1);
  expected[0] = 0;
  EXPECT_EQ(Switches(), expected);
  // A block cut short leaves them too.
  Stream cut(" 2.500000  # Datenversionsnummer\n 0 0 0\n");
  // The version is accepted here, but only 3 of 18 values follow. Copying them as they are read
  // would turn switches 1 and 2 off as well, so the row may be taken over only once it is
  // complete.
  EXPECT_EQ(Read_Program_Hints(cut.f), 1);
  EXPECT_EQ(Switches(), expected);
}

}  // namespace

namespace hints_test {

using HintsTabPage = viewarea_testing::SheetTest;

// Fills the page for several sets of switched-off hints and looks for the wording and the button
// among the area's items, then plays the click through the reactivate flag.
TEST_F(HintsTabPage, CountsTheSwitchedOffHintsOfEighteen) {
  // The width 407 handed to the page below is 527 - 120, the horizontal extent given here.
  const int area = Add_Scrollable_View_Area(120, 100, 527, 400, 0, 0);
  const struct {
    const char* name;
    std::vector<int> off;
    const char* first, *count, *button;
    // Expected value behind the button's activity pointer: 0 while no hint is off, as there is
    // nothing to reactivate.
    int active;
  } cases[] = {
      {"all shown", {}, "Von insgesamt 18 möglichen Programmhinweisen ist", "kein", "0 Hinweis wieder aktivieren", 0},
      {"two off", {4, 17}, "Von insgesamt 18 möglichen Programmhinweisen sind", "zwei", "2 Hinweise wieder aktivieren",
       1},
  };
  for (const auto& c : cases) {
    // Starts from all switches on, so the hints turned off by the previous case are not counted
    // again.
    Init_Program_Hints();
    for (int i : c.off) Program_Hints().switches[i] = 0;
    // Without clearing, the search below could find texts and the button left by the previous
    // filling.
    View_Area_Clear(area);
    Hints_Tab_Page(area, 407);
    std::vector<std::string> texts;
    const View_Area_Item* button = nullptr;
    // Walks the area's linked items; the texts are collected because their order on the page is
    // not part of the test, and the last image button found is the one examined.
    for (const View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next) {
      if (it->kind == kVaText) texts.push_back(it->text);
      if (it->kind == kVaImageButton) button = it;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.first), texts.end()) << c.name;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.count), texts.end()) << c.name;
    // Fatal, because the next lines dereference the button.
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(std::string(button->text2), c.button) << c.name;
    EXPECT_EQ(button->x1, 98) << c.name << ": (407 - 212) / 2 = 97.5 rounded away from zero";
    EXPECT_EQ(*button->activity, c.active) << c.name;
  }
  // A click on the button takes effect when the page is filled again.
  Program_Hints().reactivate = 1;
  // Switches 4 and 17 are still off from the last case. Filling the page has to see the flag, set
  // all switches to 1 and clear the flag again, otherwise every later filling would reactivate the
  // hints once more.
  View_Area_Clear(area);
  Hints_Tab_Page(area, 407);
  for (int i = 0; i < kProgramHintCount; ++i) EXPECT_EQ(Program_Hints().switches[i], 1) << i;
  EXPECT_EQ(Program_Hints().reactivate, 0);
}

// In the creation calls the first of the two neighbouring numbers is the one compared; the second
// differs, so 5, 5 and 5, 6 are two collectives that share the number 5.
TEST(PlausibilityChecks, DuplicateNumbersInEachVerification) {
  Nachweise* tree = New_Nachweise();
  // The checks take no argument and work on the current tree, so the test's tree is made current
  // and the former one kept for the end.
  Nachweise* previous = Set_Current_Nachweise(tree);
  // Holds a duplicate among its extreme sets (1) and another among its collectives (5). Only the
  // first may open a window, as the search stops at the first pair of a verification.
  Nachweis* a = Create_Nachweis_In(tree, 0, 1, 1, "Tragfähigkeit  ", 0, nullptr);
  Create_Extremierung_In(a, 0, 1, 1, "E1");
  Create_Extremierung_In(a, 0, 1, 2, "E2");
  Create_Lastkollektiv_In(a, 0, 5, 5, "L5");
  Create_Lastkollektiv_In(a, 0, 5, 6, "L5'");
  // Has no extreme sets, so the search must go on to the collectives to find the shared 3. Its own
  // number 1 repeats that of the verification before.
  Nachweis* b = Create_Nachweis_In(tree, 0, 1, 2, "Gebrauch", 0, nullptr);
  Create_Lastkollektiv_In(b, 0, 3, 3, "L3");
  Create_Lastkollektiv_In(b, 0, 3, 4, "L3'");
  Nachweis* c = Create_Nachweis_In(tree, 0, 2, 3, "Ohne", 0, nullptr);
  Create_Extremierung_In(c, 0, 0, 7, "E0");
  Create_Extremierung_In(c, 0, 0, 8, "E0'");
  // One window per verification, the first pair found (sets before
  // collectives); the number 0 counts but shows nothing.
  Start_Script(
      "sheet \"Doppelte Nummer im Nachweis\"\nexpect text \"Tragfähigkeit\"\nclick \"bestätigen\"\n"
      "sheet \"Doppelte Nummer im Nachweis\"\nexpect text \"Gebrauch\"\nclick \"bestätigen\"\n"
      // Verifications 1 and 1: the second check finds them.
      "sheet \"Nachweisnummer mehrfach vergeben\"\n"
      "expect text \"Bitte vergeben Sie die Nachweisnummern eindeutig.\"\nclick \"bestätigen\"\n");
  // A single script serves both checks, so they have to run in this order: two windows from the
  // first, one from the second.
  EXPECT_EQ(Check_Duplicate_Numbers(), 1);
  EXPECT_EQ(Check_Duplicate_Nachweis_Numbers(), 1);
  Finish_Script();
  // The window's hooks outlive the state reset: later tests get the plain
  // channel again.
  Set_Message_Window_Hooks(nullptr);
  // The former tree becomes current before this one is freed; otherwise the current pointer would
  // be left on freed memory.
  Set_Current_Nachweise(previous);
  Free_Nachweise(tree);
}

// Runs the checks under the script; the release of the last click is taken
// before the script ends.
template <typename Checks>
void Run_Checks(const char* script, Checks checks) {
  // An empty script is how the tests below state that the checks must open no window.
  Start_Script(script);
  checks();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
}

// A buckling verification (kind 7) with two groups and one plain load
// collective; one accidental and two earthquake load cases.
struct Buckling_Fixture {
  // Members are initialised in the order they are declared: each container exists before it is
  // made current, and both are in place when the constructor body adds to them.
  Einwirkungen* actions = New_Einwirkungen();
  Einwirkungen* previous_actions = Set_Current_Einwirkungen(actions);
  Nachweise* tree = New_Nachweise();
  Nachweise* previous_tree = Set_Current_Nachweise(tree);
  Buckling_Fixture() {
    Einwirkung* special = Create_Einwirkung(1, kKlasseAussergewoehnlich, 0, 1, 1, "Anprall", 0, nullptr);
    Add_Einwirkung(actions, special);
    Add_Lastfall(special, Create_Lastfall(1, 1, 1, "Anprall", 0, nullptr, special, nullptr));
    Einwirkung* quake = Create_Einwirkung(1, kKlasseErdbeben, 0, 2, 2, "Erdbeben", 0, nullptr);
    Add_Einwirkung(actions, quake);
    // Two load cases in one earthquake action: the hint has to count load cases (2), while the
    // number of groups asked for counts design situations.
    Add_Lastfall(quake, Create_Lastfall(1, 2, 2, "x", 0, nullptr, quake, nullptr));
    Add_Lastfall(quake, Create_Lastfall(1, 3, 3, "y", 0, nullptr, quake, nullptr));
  }
  // The plain collective covers the permanent situation, so the hint about that one stays away.
  // Permanent, accidental and earthquake make 3 situations; with the 2 groups made here a
  // verification is one short.
  Nachweis* Buckling(int number, const char* name) {
    Nachweis* v = Create_Nachweis_In(tree, 0, number, number, name, 0, nullptr);
    v->type_id = 7;
    Create_Lastkollektiv_In(v, 0, 1, 1, "ständig");
    Create_LastkollektivGruppe_In(v, 0, 1, 1, "G1", 0, nullptr);
    Create_LastkollektivGruppe_In(v, 0, 2, 2, "G2", 0, nullptr);
    return v;
  }
  // Restores the former containers as current before freeing these. The tree goes before the
  // actions, since a test may have entered load cases of the actions into its collectives.
  ~Buckling_Fixture() {
    Set_Message_Window_Hooks(nullptr);
    Set_Current_Nachweise(previous_tree);
    Free_Nachweise(tree);
    Set_Current_Einwirkungen(previous_actions);
    Free_Einwirkungen(actions);
  }
};

// The verifications are gone through one after the other, each with its windows in the order
// accidental, earthquake, too few groups. A tick must take effect at once, within the same run of
// the check.
TEST(PlausibilityChecks, BucklingVerificationAsksForAGroupPerDesignSituation) {
  Buckling_Fixture f;
  f.Buckling(1, "Knicken 1  ");
  f.Buckling(2, "Knicken 2");
  Nachweis* off = f.Buckling(3, "aus");
  // Has the same shortcomings as the other two; no window in the script names it, so an inactive
  // verification must be skipped.
  Set_Nachweis_Active(off, 0);
  Run_Checks(
      "sheet \"Sonderlast nicht im Knicksichereheitsnachweis berücksichtigt\"\n"
      "expect text \"Es ist eine Einwirkung vom Typ 'Sonderlast' angelegt.\"\n"
      "check \"Diesen Hinweis nicht nochmal anzeigen\" on\n"
      "click \"bestätigen\"\n"
      "sheet \"Erdbebenlast nicht im Knicksichereheitsnachweis berücksichtigt\"\n"
      "expect text \"Es sind 2 Lastfälle vom Einwirkungstyp 'Erdbeben' angelegt.\"\n"
      "click \"bestätigen\"\n"
      "sheet \"Zuwenig Generierungsvorschriften für Knicksichereheitsnachweis\"\n"
      "expect text \"Es ist ein Sonderlastfall und sind 2 Erdbebenlaställe vorhanden.\"\n"
      "expect text \"Knicken 1\"\n"
      "expect text \"'ständig und vorübergehend' zu berücksichtigen ist, sollten also 3 Generierungsvorschriften angelegt werden.\"\n"
      "click \"bestätigen\"\n"
      // The second verification: the accidental hint is off now.
      "sheet \"Erdbebenlast nicht im Knicksichereheitsnachweis berücksichtigt\"\n"
      "click \"bestätigen\"\n"
      "sheet \"Zuwenig Generierungsvorschriften für Knicksichereheitsnachweis\"\n"
      "expect text \"Knicken 2\"\n"
      "click \"bestätigen\"\n", [] {
    Check_Buckling_Situations();
  });
  // The tick in the accidental window turns off switch 7 alone. The other two windows were closed
  // without a tick and keep theirs, which is why they open again for the second verification.
  EXPECT_EQ(Program_Hints().switches[7], 0) << "ticked";
  EXPECT_EQ(Program_Hints().switches[8], 1);
  EXPECT_EQ(Program_Hints().switches[9], 1);
}

TEST(PlausibilityChecks, BucklingWithoutPermanentSituationAndWithoutImperfections) {
  Buckling_Fixture f;
  Nachweis* v = Create_Nachweis_In(f.tree, 0, 4, 4, "Knicken", 0, nullptr);
  // A second kind that counts as buckling, besides the 7 that the fixture uses.
  v->type_id = 47;
  // The only collective is marked accidental, so the permanent situation is missing.
  Create_Lastkollektiv_In(v, kExtr_Accidental, 1, 1, "Anprall");
  // Silences the accidental, earthquake and group hints, which would also apply to this
  // verification, and leaves the hint under test as the only window of that check.
  for (int i : {7, 8, 9}) Program_Hints().switches[i] = 0;
  Run_Checks(
      "sheet \"Knicksichereheitsnachweis ohne Bemessungssituation 'ständig und veränderlich'\"\n"
      "expect text \"Generierungsvorschriften angelegt, mit denen die\"\n"
      "click \"bestätigen\"\n"
      "sheet \"Keine Imperfektionen berücksichtigt\"\n"
      "expect text \"Knicken\"\n"
      "click \"bestätigen\"\n", [] {
    Check_Buckling_Situations();
    Check_Missing_Imperfections();
  });

  // An imperfection in the collective: no hint.
  Einwirkung* imperfections = Create_Einwirkung(0, 1, 0, 9, 9, "Imperfektionen", 0, nullptr);
  imperfections->flags |= kEinwirkungFlagImperfektion;
  Add_Einwirkung(f.actions, imperfections);
  Lastfall* imperfection = Create_Lastfall(1, kImperfektionBase + 1, kImperfektionBase + 1, "Schiefstellung", 0,
                                           nullptr, imperfections, nullptr);
  Add_Lastfall(imperfections, imperfection);
  // Entering the load case into the collective is what ends the hint: the imperfection has to be
  // used by the verification, not merely exist among the actions.
  Add_Lastkollektiv_Entry(Get_Lastkollektiv(v, 0), kLastkollektiv_Lastfall, imperfection, 1.0, 1.0);
  Run_Checks("", [] {
    Check_Missing_Imperfections();
  });
  // The imperfection itself has no figure.
  Run_Checks(
      "sheet \"Kein Imperfektionsbild in einer Imperfektion\"\n"
      "expect text \"Schiefstellung\"\n"
      "click \"bestätigen\"\n", [] {
    Check_Imperfection_Figures();
  });
  // Given by its parameters (mode 2) it needs no figure: no hint.
  imperfection->param_kind = kLastfallParamsMode;
  Run_Checks("", [] {
    Check_Imperfection_Figures();
  });
}

// Of three verifications only the active one of kind 998 may open a window; the one of kind 988 is
// inactive and the last is an ordinary buckling verification.
TEST(PlausibilityChecks, SecondOrderVerificationsTakeNoCracking) {
  Buckling_Fixture f;
  Nachweis* v = Create_Nachweis_In(f.tree, 0, 5, 5, "Theorie II. Ordnung  ", 0, nullptr);
  v->type_id = 998;
  Nachweis* off = Create_Nachweis_In(f.tree, 0, 6, 6, "aus", 0, nullptr);
  off->type_id = 988;
  Set_Nachweis_Active(off, 0);
  Create_Nachweis_In(f.tree, 0, 7, 7, "anders", 0, nullptr)->type_id = 7;
  Run_Checks(
      "sheet \"Theorie II. Ordnung\"\n"
      "expect text \"(z.B. Einzelfundament), ist dieser Nachweis deshalb nicht geeignet.\"\n"
      "click \"bestätigen\"\n",
      [] { Check_Second_Order_Verifications(); });
}

// Sets the supports of a chain of three records by hand and asks the same questions of a
// cantilever and of a chain held at both ends.
TEST(PlausibilityChecks, SupportsOfTheChain) {
  frame_testing::Started_Program program;
  // Three records: A, B, C; A restrains Z and the turn about Z.
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 5.0;
  Abschnitt* b = New_Abschnitt(a);
  b->length = 2.0;
  Abschnitt* c = New_Abschnitt(b);
  // Runs after the lengths are set, since the positions along the chain follow from them.
  Update_Abschnitt_Positions();
  for (Abschnitt* r : {a, b, c}) {
    // Clears whatever support a new record starts with, so that the restraints set below are the
    // only ones.
    r->member->support.type = 0;
    for (double& v : r->member->support.values) v = 0.0;
  }
  a->member->support.type = 1;
  // Index 2 is the displacement in Z and index 5 the turn about Z. The value -1.0 is a restraint
  // just as the positive spring value used further down is, so a test for values above 0 alone
  // would miss it.
  a->member->support.values[2] = -1.0;
  a->member->support.values[5] = -1.0;
  // A is the first record, and its support does not count against a cantilever.
  EXPECT_EQ(Is_Cantilever_System(), 1);
  Run_Checks("", [] {
    Check_Vertical_Supports();
    Check_Torsion_Support();
  });

  // A spring in Z at C: two vertical supports; no restraint of the turn.
  c->member->support.type = 1;
  // With -1.0 at A and 1000.0 at C there are two vertical supports. The one at C also ends the
  // cantilever, because C comes after the first record.
  c->member->support.values[2] = 1000.0;
  // Removes the only restraint of the turn about Z, which calls up the torsion hint.
  a->member->support.values[5] = 0.0;
  EXPECT_EQ(Is_Cantilever_System(), 0);
  Run_Checks(
      "sheet \"Mehrere vertikale Auflager\"\nclick \"bestätigen\"\n"
      "sheet \"Kein Torsionslager\"\nexpect text \"Die Stüze ist somit um ihre Achse frei drehbar.\"\n"
      "click \"bestätigen\"\n", [] {
    Check_Vertical_Supports();
    Check_Torsion_Support();
  });
  Set_Message_Window_Hooks(nullptr);
}

// A pile of two sections (A-B, B-C) with fire verifications. A holds the
// pile in Z; a horizontal support at C makes it supported on both ends.
struct Fire_Fixture {
  // Declared first, so the program is started before the tree and the chain are built, and it is
  // still there while the destructor's body runs.
  frame_testing::Started_Program program;
  Nachweise* tree = New_Nachweise();
  Nachweise* previous_tree = Set_Current_Nachweise(tree);
  Abschnitt* a = New_Abschnitt(nullptr);
  Abschnitt* b = New_Abschnitt(a);
  Abschnitt* c = New_Abschnitt(b);
  // Verifications whose data the destructor has to free itself.
  std::vector<Nachweis*> made;
  Fire_Fixture() {
    a->length = 4.0;
    b->length = 3.0;
    Update_Abschnitt_Positions();
    for (Abschnitt* r : {a, b, c}) {
      r->member->support.type = 0;
      for (double& v : r->member->support.values) v = 0.0;
    }
    a->member->support.type = 1;
    a->member->support.values[2] = -1.0;
  }
  // Ends the cantilever: C comes after the first record, so any support there is enough. Tests
  // that need the limits on effective lengths call this before running the check.
  void Support_At_C() {
    c->member->support.type = 1;
    c->member->support.values[0] = -1.0;
  }
  AbschnittData* Data(Abschnitt* r) { return Get_Abschnitt_Data(r); }
  // Settings s0 (mode) and s1 (method of the hot design); settings < 0:
  // the data holds none.
  Nachweis* Fire(int kind, int number, int mode, int method = 0, int settings = 7) {
    // A negative count becomes 0, which gives data without settings. The two conditions below keep
    // the writes inside the array: with one setting only s0 is written, with none neither.
    NachweisDaten* data = New_NachweisDaten(kind, 10, settings < 0 ? 0 : settings, nullptr);
    if (settings > 0) data->ints[0] = mode;
    if (settings > 1) data->ints[1] = method;
    Nachweis* v = Create_Nachweis_In(tree, 0, number, number, "Brand", 0, data);
    v->type_id = kind;
    made.push_back(v);
    return v;
  }
  ~Fire_Fixture() {
    Set_Message_Window_Hooks(nullptr);
    // The data is the test's: the tree's default type may not own it.
    for (Nachweis* v : made) {
      // Frees the data and clears the pointer before the tree is freed, so Free_Nachweise finds
      // nothing here to free a second time.
      Free_NachweisDaten(Get_Nachweis_Data(v));
      v->nwdata = nullptr;
    }
    Set_Current_Nachweise(previous_tree);
    Free_Nachweise(tree);
  }
};

TEST(PlausibilityChecks, FireTablesOnACantileverAndTheModeOfTheTables) {
  Fire_Fixture f;
  ASSERT_NE(f.Data(f.a), nullptr);
  // Mode 0 is below 2, so this verification opens two windows in turn: the one about the mode,
  // which also sets it to 2, and then the one about tables on a cantilever.
  Nachweis* old_mode = f.Fire(71, 1, 0);
  Nachweis* off = f.Fire(71, 2, 1);
  Set_Nachweis_Active(off, 0);
  // Its mode is already 2, and on a cantilever the limits of the effective length are not applied
  // to kind 81, so it stays silent even with 9.0 m.
  Nachweis* ec2 = f.Fire(81, 3, 2);
  f.Data(f.b)->bemop->ec2_stuetzenlaenge_brand = 9.0;  // beyond every limit, but a cantilever
  f.Fire(81, 4, 0, 0, -1);                             // no settings: not examined
  Run_Checks(
      "sheet \"Brandschutz Bemessung\"\n"
      "expect text \"Der Nachweis Brandschutz-Bemessung untstützt nur noch den Rechenmodus des "
      "Tabellenverfahrens.\"\n"
      "click \"bestätigen\"\n"
      "sheet \"Brandschutz Bemessung\"\n"
      "expect text \"Nachweis 'Brandschutz-Knicksicherheit Z2'.\"\n"
      "check \"Diesen Hinweis nicht nochmal anzeigen\" on\n"
      "click \"bestätigen\"\n",
      [] { Check_Fire_Design_Tables(); });
  EXPECT_EQ(Get_Nachweis_Data(old_mode)->ints[0], 2);
  EXPECT_EQ(Get_Nachweis_Data(off)->ints[0], 1) << "inactive: left alone";
  EXPECT_EQ(Get_Nachweis_Data(ec2)->ints[0], 2);
  // The cantilever hint's switch. The window about the mode has no such switch; it stays away in
  // the second run only because the mode was corrected in the first.
  EXPECT_EQ(Program_Hints().switches[11], 0);
  // Switched off, and the mode is the tables' now: nothing more.
  Run_Checks("", [] { Check_Fire_Design_Tables(); });
}

TEST(PlausibilityChecks, FireTablesLimitTheEffectiveLengthInFire) {
  Fire_Fixture f;
  // The limits are examined only for a pile that is no cantilever, so without this support none of
  // the windows below would open.
  f.Support_At_C();
  ASSERT_EQ(Is_Cantilever_System(), 0);
  Nachweis* v = f.Fire(81, 5, 2);
  f.Fire(71, 6, 2);  // the old code's tables know no effective length here
  // The end record C is no section: its value never counts.
  f.Data(f.c)->bemop->ec2_stuetzenlaenge_brand = 20.0;
  // The part that all windows about the tables share: both limits are quoted whatever the shape,
  // and a case adds the line naming the section and its length.
  const char* kTables =
      "sheet \"Brandschutz Bemessung\"\n"
      "expect text \"Die tabellarische Brandschutz-Bemessung darf i.A. nur für beidseitig gelagerte Stützen mit "
      "Ersatzlängen im\"\n"
      "expect text \"l0,fi <= 3.00 m (Rechteckquerschnitt)\"\n"
      "expect text \"l0,fi <= 2.50 m (Kreisquerschnitt)\"\n";
  // Lengths equal to a limit pass: 3.0 m for a rectangle and 6.0 m for equation (5.7) open no
  // window, 3.2 m and 6.5 m do. The ring has no limit in the tables, yet equation (5.7) limits it
  // like any other shape.
  const struct {
    const char* name;
    int mode, shape;
    double l1, l2;  // l0,fi of sections 1 and 2, m
    std::string script;
  } cases[] = {
      {"rectangle within 3.0 m", 2, kQuerschnittRechteck, 2.0, 3.0, ""},
      {"rectangle beyond", 2, kQuerschnittRechteck, 2.0, 3.2,
       std::string(kTables) +
           "expect text \"Für den Abschnitt 2 (Rechteckquerschnitt) ist jedoch eine Ersatzlänge mit l0,fi = 3.20 m "
           "vorgegeben.\"\nclick \"bestätigen\"\n"},
      {"equal lengths: the first section", 2, kQuerschnittRechteck, 3.5, 3.5,
       std::string(kTables) +
           "expect text \"Für den Abschnitt 1 (Rechteckquerschnitt) ist jedoch eine Ersatzlänge mit l0,fi = 3.50 m "
           "vorgegeben.\"\nclick \"bestätigen\"\n"},
      {"circle beyond 2.5 m", 2, kQuerschnittKreis, 2.6, 1.0,
       std::string(kTables) +
           "expect text \"Für den Abschnitt 1 (Kreisquerschnitt) ist jedoch eine Ersatzlänge mit l0,fi = 2.60 m "
           "vorgegeben.\"\nclick \"bestätigen\"\n"},
      {"ring: no limit of the tables", 2, kQuerschnittKreisring, 5.0, 5.0, ""},
      {"equation (5.7) within 6 m", 3, kQuerschnittRechteck, 6.0, 1.0, ""},
      {"equation (5.7) beyond", 3, kQuerschnittKreisring, 1.0, 6.5,
       "sheet \"Brandschutz Bemessung\"\n"
       "expect text \"Die Brandschutz-Bemessung nach Gleichung (5.7) darf nur für beidseitig gelagerte Stützen mit "
       "einer\"\n"
       "expect text \"l0,fi <= 6.00 m\"\n"
       "expect text \"Für den Abschnitt 2 ist jedoch eine Ersatzlänge mit l0,fi = 6.50 m vorgegeben.\"\n"
       "click \"bestätigen\"\n"},
  };
  // One verification serves all cases, so its mode, both shapes and both lengths are set anew. The
  // section that must not be chosen gets a different kind: with 2.6 m and 1.0 m the second section
  // loses its circle, and a window speaking of a circle can only have read the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Get_Nachweis_Data(v)->ints[0] = c.mode;
    for (Abschnitt* r : {f.a, f.b}) {
      AbschnittQuerschnitt& q = f.Data(r)->querschnitt;
      if (c.shape == kQuerschnittKreis) Set_Kreis_Querschnitt(&q, 0.5, 0.5);
      else if (c.shape == kQuerschnittKreisring) Set_Kreisring_Querschnitt(&q, 0.6, 0.4, 0.6, 0.4);
      else Set_Rechteck_Querschnitt(&q, 0.5, 0.3, 0.5, 0.3);
    }
    // The shape is the one of the section with the largest length.
    f.Data(c.l1 >= c.l2 ? f.b : f.a)->querschnitt.kind = kQuerschnittRechteck + kQuerschnittPolygon;
    f.Data(f.a)->bemop->ec2_stuetzenlaenge_brand = c.l1;
    f.Data(f.b)->bemop->ec2_stuetzenlaenge_brand = c.l2;
    // No case ticks the box in its window, so the hint's switch stays on for the next one.
    Run_Checks(c.script.c_str(), [] { Check_Fire_Design_Tables(); });
  }
}

// Runs the same verifications on a cantilever and then on a pile supported at C as well; only the
// answer to the cantilever question changes between the two runs.
TEST(PlausibilityChecks, HotDesignMethodByTheSystem) {
  Fire_Fixture f;
  // The last argument is the method under test. The mode before it is 0 throughout, which opens no
  // window here because this check goes by the method.
  f.Fire(82, 7, 0, 1);
  f.Fire(72, 8, 0, 2);
  f.Fire(82, 9, 0, 3);
  f.Fire(72, 10, 0, 0);  // the zone method: no hint
  Set_Nachweis_Active(f.Fire(82, 11, 0, 1), 0);
  f.Fire(81, 12, 0, 1);  // not a fire-buckling verification
  // A cantilever: only the isotherm method is told.
  const char* kIsotherm =
      "sheet \"Rechenmethode für Heißbemessung\"\n"
      "expect text \"Für den Brandschutznachweis ist die Isothermenmethode in Deutschland nicht zugelassen.\"\n"
      "click \"bestätigen\"\n";
  // Methods 2 and 3 suit a cantilever and stay silent. The window is closed without a tick, so the
  // isotherm hint appears again in the second run.
  Run_Checks(kIsotherm, [] { Check_Hot_Design_Method(); });
  // Supported at C as well: the two methods made for cantilevers are told.
  f.Support_At_C();
  // The joined string is a temporary, but it lives until the whole call has ended, so the pointer
  // from c_str() holds while the script runs.
  Run_Checks((std::string(kIsotherm) +
              "sheet \"Rechenmethode für Heißbemessung\"\n"
              "expect text \"Bei den Optionen des Nachweis 8 wurde das Verfahren nach Cyllok/Aachenbach gewählt.\"\n"
              "expect text \"Nur das Zonenverfahren unterliegt keinen Einschränkungen bezüglich des Systems.\"\n"
              "check \"Diesen Hinweis nicht nochmal anzeigen\" on\n"
              "click \"bestätigen\"\n"
              "sheet \"Rechenmethode für Heißbemessung\"\n"
              "expect text \"Bei den Optionen des Nachweis 9 wurde das Verfahren nach Zilch/Müller/Reitmayer "
              "gewählt.\"\n"
              "expect text \"U.E. kann es jedoch auch zur Heißbemessung von allgemeinen Stützensystemen verwendet "
              "werden.\"\n"
              "click \"bestätigen\"\n")
                 .c_str(),
             [] { Check_Hot_Design_Method(); });
  // The tick was given in the window for method 2. The window for method 3 still opened after it,
  // so the two methods have separate switches.
  EXPECT_EQ(Program_Hints().switches[16], 0);
  EXPECT_EQ(Program_Hints().switches[10], 1);
  EXPECT_EQ(Program_Hints().switches[17], 1);
}

}  // namespace
