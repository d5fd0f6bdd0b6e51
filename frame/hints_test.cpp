#include "frame/hints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "frame/testing/frame_testing.h"
#include "itools/message.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/tarvctx.h"
#include "platform/vukmsg.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace hints_test {

using testing_files::Stream;
using testing_files::Written;

std::vector<int> Switches() {
  const int* s = Program_Hints().switches;
  return std::vector<int>(s, s + kProgramHintCount);
}

TEST(ProgramHints, BlockWrittenAndReadBack) {
  Program_Hints().switches[3] = 0;
  Program_Hints().switches[17] = 0;
  const std::string bytes = Written([](FILE* f) { ASSERT_EQ(Write_Program_Hints(f), 0); });
  EXPECT_EQ(bytes,
            " 2.500000  # Datenversionsnummer\n"
            " 1  1  1  0  1  1  1  1  1  1  1  1  1  1  1  1  1  0 \n");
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
  ASSERT_EQ(Read_Program_Hints(in.f), 0);
  std::vector<int> expected(kProgramHintCount, 1);
  expected[6] = expected[7] = expected[8] = expected[9] = 0;
  EXPECT_EQ(Switches(), expected);
}

TEST(ProgramHints, NewerBlockIsRefusedAndLeavesTheSwitches) {
  Program_Hints().switches[0] = 0;
  Stream in(" 2.600000  # Datenversionsnummer\n 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n");
  EXPECT_EQ(Read_Program_Hints(in.f), 1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
  std::vector<int> expected(kProgramHintCount, 1);
  expected[0] = 0;
  EXPECT_EQ(Switches(), expected);
  // A block cut short leaves them too.
  Stream cut(" 2.500000  # Datenversionsnummer\n 0 0 0\n");
  EXPECT_EQ(Read_Program_Hints(cut.f), 1);
  EXPECT_EQ(Switches(), expected);
}

}  // namespace

namespace hints_test {

using HintsTabPage = viewarea_testing::SheetTest;

TEST_F(HintsTabPage, CountsTheSwitchedOffHintsOfEighteen) {
  const int area = Add_Scrollable_View_Area(120, 100, 527, 400, 0, 0);
  const struct {
    const char* name;
    std::vector<int> off;
    const char* first, *count, *button;
    int active;
  } cases[] = {
      {"all shown", {}, "Von insgesamt 18 möglichen Programmhinweisen ist", "kein", "0 Hinweis wieder aktivieren", 0},
      {"two off", {4, 17}, "Von insgesamt 18 möglichen Programmhinweisen sind", "zwei", "2 Hinweise wieder aktivieren",
       1},
  };
  for (const auto& c : cases) {
    Init_Program_Hints();
    for (int i : c.off) Program_Hints().switches[i] = 0;
    View_Area_Clear(area);
    Hints_Tab_Page(area, 407);
    std::vector<std::string> texts;
    const View_Area_Item* button = nullptr;
    for (const View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next) {
      if (it->kind == kVaText) texts.push_back(it->text);
      if (it->kind == kVaImageButton) button = it;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.first), texts.end()) << c.name;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.count), texts.end()) << c.name;
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(std::string(button->text2), c.button) << c.name;
    EXPECT_EQ(button->x1, 98) << c.name << ": (407 - 212) / 2 = 97.5 rounded away from zero";
    EXPECT_EQ(*button->activity, c.active) << c.name;
  }
  // A click on the button takes effect when the page is filled again.
  Program_Hints().reactivate = 1;
  View_Area_Clear(area);
  Hints_Tab_Page(area, 407);
  for (int i = 0; i < kProgramHintCount; ++i) EXPECT_EQ(Program_Hints().switches[i], 1) << i;
  EXPECT_EQ(Program_Hints().reactivate, 0);
}

TEST(PlausibilityChecks, DuplicateNumbersInEachVerification) {
  Nachweise* tree = New_Nachweise();
  Nachweise* previous = Set_Current_Nachweise(tree);
  Nachweis* a = Create_Nachweis_In(tree, 0, 1, 1, "Tragfähigkeit  ", 0, nullptr);
  Create_Extremierung_In(a, 0, 1, 1, "E1");
  Create_Extremierung_In(a, 0, 1, 2, "E2");
  Create_Lastkollektiv_In(a, 0, 5, 5, "L5");
  Create_Lastkollektiv_In(a, 0, 5, 6, "L5'");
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
  EXPECT_EQ(Check_Duplicate_Numbers(), 1);
  EXPECT_EQ(Check_Duplicate_Nachweis_Numbers(), 1);
  Finish_Script();
  // The window's hooks outlive the state reset: later tests get the plain
  // channel again.
  Set_Message_Window_Hooks(nullptr);
  Set_Current_Nachweise(previous);
  Free_Nachweise(tree);
}

// Runs the checks under the script; the release of the last click is taken
// before the script ends.
template <typename Checks>
void Run_Checks(const char* script, Checks checks) {
  Start_Script(script);
  checks();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
}

// A buckling verification (kind 7) with two groups and one plain load
// collective; one accidental and two earthquake load cases.
struct Buckling_Fixture {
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
    Add_Lastfall(quake, Create_Lastfall(1, 2, 2, "x", 0, nullptr, quake, nullptr));
    Add_Lastfall(quake, Create_Lastfall(1, 3, 3, "y", 0, nullptr, quake, nullptr));
  }
  Nachweis* Buckling(int number, const char* name) {
    Nachweis* v = Create_Nachweis_In(tree, 0, number, number, name, 0, nullptr);
    v->type_id = 7;
    Create_Lastkollektiv_In(v, 0, 1, 1, "ständig");
    Create_LastkollektivGruppe_In(v, 0, 1, 1, "G1", 0, nullptr);
    Create_LastkollektivGruppe_In(v, 0, 2, 2, "G2", 0, nullptr);
    return v;
  }
  ~Buckling_Fixture() {
    Set_Message_Window_Hooks(nullptr);
    Set_Current_Nachweise(previous_tree);
    Free_Nachweise(tree);
    Set_Current_Einwirkungen(previous_actions);
    Free_Einwirkungen(actions);
  }
};

TEST(PlausibilityChecks, BucklingVerificationAsksForAGroupPerDesignSituation) {
  Buckling_Fixture f;
  f.Buckling(1, "Knicken 1  ");
  f.Buckling(2, "Knicken 2");
  Nachweis* off = f.Buckling(3, "aus");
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
  EXPECT_EQ(Program_Hints().switches[7], 0) << "ticked";
  EXPECT_EQ(Program_Hints().switches[8], 1);
  EXPECT_EQ(Program_Hints().switches[9], 1);
}

TEST(PlausibilityChecks, BucklingWithoutPermanentSituationAndWithoutImperfections) {
  Buckling_Fixture f;
  Nachweis* v = Create_Nachweis_In(f.tree, 0, 4, 4, "Knicken", 0, nullptr);
  v->type_id = 47;
  Create_Lastkollektiv_In(v, kExtr_Accidental, 1, 1, "Anprall");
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
}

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

TEST(PlausibilityChecks, SupportsOfTheChain) {
  frame_testing::Started_Program program;
  // Three records: A, B, C; A restrains Z and the turn about Z.
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 5.0;
  Abschnitt* b = New_Abschnitt(a);
  b->length = 2.0;
  Abschnitt* c = New_Abschnitt(b);
  Update_Abschnitt_Positions();
  for (Abschnitt* r : {a, b, c}) {
    r->member->support.type = 0;
    for (double& v : r->member->support.values) v = 0.0;
  }
  a->member->support.type = 1;
  a->member->support.values[2] = -1.0;
  a->member->support.values[5] = -1.0;
  EXPECT_EQ(Is_Cantilever_System(), 1);
  Run_Checks("", [] {
    Check_Vertical_Supports();
    Check_Torsion_Support();
  });

  // A spring in Z at C: two vertical supports; no restraint of the turn.
  c->member->support.type = 1;
  c->member->support.values[2] = 1000.0;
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

}  // namespace
