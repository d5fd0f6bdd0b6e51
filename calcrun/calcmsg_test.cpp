/*
 * Checks the collection of calculation messages and the two text lists a run writes: 1 for
 * progress, 2 for messages. A case builds a Lists object, writes rows through the show and print
 * calls, and compares what Rows reads back with literal German texts. Keys and message-box answers
 * are queued beforehand, because writing a row is also the moment when a typed key is looked at
 * and the abort question opens. The state is shared by the whole process, so Lists clears it on
 * both sides of a case; the last case does without Lists, since it ends a process.
 */
#include "calcrun/calcmsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calcrun/clcrun.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "vank/bewiter.h"

namespace calcmsg_test {

struct Lists {
  Lists() {
    // The reset comes first, so that the new texts start from a cleared state.
    Reset_All_State();
    New_Calc_Texts();
  }
  // Runs even when an ASSERT leaves a test early, so queued keys and remembered rows do not reach
  // the next case.
  ~Lists() { Reset_All_State(); }
  // Needs the texts a live Lists object has made. Styles are appended to the caller's vector, not
  // replaced, so it should be empty beforehand; a style of -1 means the call set none.
  static std::vector<std::string> Rows(int which, std::vector<int>* styles = nullptr) {
    std::vector<std::string> rows;
    for (int r = 0; r < Count_Calc_Rows(which); ++r) {
      int style = -1;
      rows.push_back(getInfoText(Calc_Text(which), r, &style));
      if (styles) styles->push_back(style);
    }
    return rows;
  }
};

TEST(CalcMessages, EachTextOnceWithTheStateOfItsKind) {
  Lists l;
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Schreiben der Nachweis-Eingabedatei !!!");
  // The number differs (7 instead of 0), yet the equal text makes this a duplicate: it returns 0
  // and adds no entry.
  EXPECT_EQ(Add_Calc_Message(7, kCalcFehler, "Fehler beim Schreiben der Nachweis-Eingabedatei !!!"), 0);
  Add_Calc_Message(6999, kCalcWarnung, "%d %s %d", 1, "Stab", 2);
  ASSERT_EQ(Calc_Messages().size(), 2u);
  EXPECT_EQ(Calc_Messages()[1].text, "1 Stab 2") << "the number is not part of the text";
  EXPECT_EQ(Calc_Message_State(), kCalcStateFehler | kCalcStateWarnung);
  // An error goes into both lists in red, a warning into the messages in blue.
  std::vector<int> styles;
  EXPECT_EQ(Lists::Rows(1), std::vector<std::string>{"Fehler beim Schreiben der Nachweis-Eingabedatei !!!"});
  EXPECT_EQ(Lists::Rows(2, &styles).size(), 2u);
  EXPECT_EQ(styles, (std::vector<int>{2, 3}));
  Add_Calc_Message(0, kCalcMeldung, "Hinweis");
  // The mask is needed because the error and warning bits of the earlier messages are still set.
  EXPECT_EQ(Calc_Message_State() & kCalcStateMeldung, kCalcStateMeldung);
  // The collection outlives a run's start; its state bits do not.
  Begin_Calc_Messages();
  End_Calc_Messages();
  EXPECT_EQ(Calc_Message_State(), 0);
  // Three entries: the error, the warning and the hint; the repeated error was not collected.
  EXPECT_EQ(Calc_Messages().size(), 3u);
  EXPECT_EQ(Count_Calc_Rows(2), 0) << "the message list starts empty";
  Clear_Calc_Message_List();
  EXPECT_TRUE(Calc_Messages().empty());
}

TEST(CalcMessages, LongTextsAreBoundedAndKeep200Characters) {
  Lists l;
  const std::string long_text(600, 'x');
  Add_Calc_Message(0, kCalcWarnung, "%s", long_text.c_str());
  ASSERT_EQ(Calc_Messages().size(), 1u);
  EXPECT_EQ(Calc_Messages()[0].text, std::string(200, 'x'));
  // Another text equal in its first 200 characters counts as the same.
  EXPECT_EQ(Add_Calc_Message(0, kCalcWarnung, "%sy", long_text.c_str()), 0);
  // The 1200 characters exceed the limit for a shown text, which is separate from the 200
  // characters kept in the collection.
  EXPECT_EQ(Print_Calc_Message(kCalcMessageList, 0, "%s", std::string(1200, 'z').c_str()), -1)
      << "a text over 999 characters is not shown";
}

TEST(CalcMessages, RowsOf101CharactersAndKindStyles) {
  Lists l;
  Show_Calc_Rows(std::string(150, 'a').c_str(), kCalcMessageList, 0);
  Show_Calc_Rows(std::string(101, 'b').c_str(), kCalcMessageList, 0);
  Show_Calc_Rows("eins\n\nzwei\n", kCalcMessageList, 0);
  const std::vector<std::string> rows = Lists::Rows(2);
  // 150 characters make rows of 101 and 49, exactly 101 make a single row with no empty one after
  // it, and the last text makes four, since its closing newline starts an empty row: 2 + 1 + 4 =
  // 7.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].size(), 101u);
  EXPECT_EQ(rows[1].size(), 49u);
  EXPECT_EQ(rows[2].size(), 101u);
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.end()),
            (std::vector<std::string>{"eins", "", "zwei", ""}));
  // Kinds 0..5 give the styles 1, 2, 3, 4, 0, 0.
  std::vector<int> styles;
  // The progress list is still empty here, so its styles belong to these six rows alone.
  for (int kind = 0; kind <= 5; ++kind) Show_Calc_Message(kCalcProgressList, kind, "row");
  Lists::Rows(1, &styles);
  EXPECT_EQ(styles, (std::vector<int>{1, 2, 3, 4, 0, 0}));
}

TEST(CalcMessages, MissingResultsHeldBackWhileCollectivesAreIncomplete) {
  Lists l;
  // One collective entry whose set flag is still 0: this is the incomplete state that holds the
  // message back.
  Init_LK2INFO(1);
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", 3);
  EXPECT_EQ(Count_Calc_Rows(2), 0);
  EXPECT_EQ(Calc_Messages().size(), 1u) << "counted in the collection all the same";
  Bewiter_State().entries[0].set = 1;
  Print_Calc_Error("Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", 4);
  // Just the row for LF 4: completing the entry does not bring back the one held back for LF 3.
  EXPECT_EQ(Count_Calc_Rows(2), 1);
}

TEST(CalcMessages, ProgressRowsOverwriteOnlyTheirOwnLastRow) {
  Lists l;
  Show_Lk_Count(2);
  Show_Lk_Row(0, 1, 3, "LK");
  Show_Lk_Step(4);
  EXPECT_EQ(Lists::Rows(1), (std::vector<std::string>{"Nichtlineare Berechnung von 2 Lastkollektiven",
                                                      "1. Nachweis 1: Lastkollektiv 3: LK [4]"}));
  // A foreign row now follows the collective's row, so the next step may not overwrite in place: 2
  // rows + 1 + a new one = 4.
  Print_Calc_Progress("dazwischen");
  Show_Lk_Step(5);
  EXPECT_EQ(Count_Calc_Rows(1), 4) << "no longer the last row: appended";
  // The run's step callback of the beam engine writes the same row.
  EXPECT_EQ(Calc_Progress_Callback(7, 2), 1) << "the engine's own callback's answer";
  EXPECT_EQ(Lists::Rows(1).back(), "1. Nachweis 1: Lastkollektiv 3: LK [7]");
  EXPECT_EQ(Count_Calc_Rows(1), 4) << "its own last row overwritten";
  Forget_Lk_Row();
  Show_Lk_Step(6);
  EXPECT_EQ(Count_Calc_Rows(1), 4) << "no collective remembered";
  // Forgetting the collective stops further steps but does not prevent the removal: the count
  // falls from 4 to 3.
  Remove_Lk_Row();
  EXPECT_EQ(Count_Calc_Rows(1), 3);
  // The index counts from 0 and the text from 1, so i = 2 reads "3 von 3". The three calls share
  // one row, and one removal brings the list back to 3 rows.
  for (int i = 0; i < 3; ++i) Show_Nachweispunkt_Row(i, 3);
  EXPECT_EQ(Lists::Rows(1).back(), "Nachweispunkt 3 von 3");
  EXPECT_EQ(Remove_Nachweispunkt_Row(2, 3), 2);
  EXPECT_EQ(Count_Calc_Rows(1), 3);
}

// The element rows of a verification share one row: an extreme set, a
// generation rule and a combination overwrite each other while theirs is
// the last row; a rule's collectives count against the rule's number.
TEST(CalcMessages, ElementRowsOfAVerificationAndTheirRemoval) {
  Lists l;
  Show_Nachweis_Row(2, "Biegung");
  Show_Nachweis_Ex_Row(2, 7, "Grund");
  EXPECT_EQ(Lists::Rows(1), (std::vector<std::string>{"Nachweis 2: Biegung", "Nachweis 2: Extremierung 7: Grund"}));
  Remove_Nachweis_Element_Row();
  EXPECT_EQ(Lists::Rows(1), (std::vector<std::string>{"Nachweis 2: Biegung"}));
  Show_Nachweis_Gen_Row(2, 3, "Regel", 4);
  Show_Gen_Lk_Row(1);
  Show_Gen_Lk_Row(2);
  EXPECT_EQ(Lists::Rows(1), (std::vector<std::string>{"Nachweis 2: Biegung", "Nachweis 2: Generierungsvorschrift 3: Regel",
                                                      "Lastkollektiv 2 von 4"}));
  // The inner row goes first: a row is removed only while it is the last, and the rule's row
  // becomes the last once the collective's is gone.
  Remove_Gen_Lk_Row();
  Remove_Nachweis_Element_Row();
  EXPECT_EQ(Lists::Rows(1), (std::vector<std::string>{"Nachweis 2: Biegung"}));
  // A row that is no longer the last stays.
  Show_Nachweis_Lk_Row(2, 5, "LK");
  Print_Calc_Progress("dazwischen");
  // Nothing is deleted, because "dazwischen" is the last row, but the remembered row is dropped;
  // the next element row is therefore appended.
  Remove_Nachweis_Element_Row();
  EXPECT_EQ(Count_Calc_Rows(1), 3);
  Show_Nachweis_Ex_Row(2, 8, "");
  EXPECT_EQ(Lists::Rows(1).back(), "Nachweis 2: Extremierung 8: ");
  EXPECT_EQ(Count_Calc_Rows(1), 4) << "appended, its marker was forgotten";
}

TEST(CalcMessages, EscapeAndYesAbortTheRunAfterTheAbortRow) {
  Lists l;
  Set_Calc_Run_Active(1);
  Press_Key_When_Row_Written("Nachweis 1:", VUK_KEY_ESC);
  // The answer (1 is yes) must be queued before the row that opens the question, as nobody is
  // there to click.
  Queue_Message_Answer(1);
  Show_Nachweis_Row(1, "Biegung");  // the key is typed after this row
  bool aborted = false;
  try {
    // This next row finds the ESC, asks, writes the abort row into both lists and throws.
    Show_Calc_Message(kCalcProgressList, 0, "weiter");
  } catch (const Calc_Abort& a) {
    aborted = a.code == 999;
  }
  EXPECT_TRUE(aborted);
  const char* kAbort = "**** Abbruch der Berechnung durch den Anwender ****";
  EXPECT_EQ(Lists::Rows(1).back(), kAbort);
  EXPECT_EQ(Lists::Rows(2).back(), kAbort);
  // An ASSERT, because back() on an empty list would be undefined.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Soll die Berechnung abgebrochen werden ?");
  // "no" and other keys go on.
  Press_Key_When_Row_Written("a", 'x');
  Show_Calc_Message(kCalcProgressList, 0, "a");
  Press_Key_When_Row_Written("b", VUK_KEY_ESC);
  Queue_Message_Answer(0);
  // ESC arrives once "b" is written, so the question and its "no" belong to the following row "c".
  Show_Calc_Message(kCalcProgressList, 0, "b");
  EXPECT_NO_THROW(Show_Calc_Message(kCalcProgressList, 0, "c"));
  // A pending request aborts at the next row.
  Request_Calc_Abort(1);
  // No key is waiting here, so the throw comes from the request; it works through the message list
  // as well as the progress list.
  EXPECT_THROW(Show_Calc_Message(kCalcMessageList, 0, "d"), Calc_Abort);
  EXPECT_NO_THROW(Show_Calc_Message(kCalcMessageList, 0, "e")) << "the request is used up";
}

// The count of a long generation keeps to its own row and reads no key: an
// ESC typed meanwhile is asked about at the next row after the generation.
TEST(CalcMessages, TheGenerationsCountKeepsItsRowAndLeavesEscForTheNextRow) {
  Lists l;
  Set_Calc_Run_Active(1);
  Show_Nachweis_Row(1, "Biegung");
  Vuk_Post_Key(VUK_KEY_ESC);
  Show_Lkom_Gen_Count(0, 250);
  // Overwrites the count of the first call, leaving one count row below the heading.
  Show_Lkom_Gen_Count(1, 5001);
  EXPECT_EQ(Lists::Rows(1), (std::vector<std::string>{
                                "Nachweis 1: Biegung",
                                "1 Millionen Fälle untersucht / 5001 Kollektive gefunden / abbrechen mit [Esc]"}));
  EXPECT_TRUE(Shown_Message_Boxes().empty());
  // The key must still be there after this call, since the abort at the next row depends on it.
  EXPECT_EQ(hitkey(), VUK_KEY_ESC) << "left for the calculation";
  Queue_Message_Answer(1);
  EXPECT_THROW(Print_Calc_Progress("weiter"), Calc_Abort);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Soll die Berechnung abgebrochen werden ?");
}

// Two verifications' collectives numbered 4 each: the entry is the second
// one's by its place in the table, the text names its number.
TEST(CalcMessages, AnalysisMessageOfACollective) {
  Lists l;
  Lastkollektiv first, second, other;
  first.head.number = second.head.number = other.head.number = 4;
  // Static, so that the lambda below can use it without a capture.
  static const Lastkollektiv* table[2];
  table[0] = &first;
  table[1] = &second;
  Bewiter_Dienste d;
  // The place is found by address, as all three collectives carry the number 4; -1 stands for a
  // collective outside the table.
  d.collective_index = [](const Lastkollektiv* c) { return c == table[0] ? 0 : c == table[1] ? 1 : -1; };
  Set_Bewiter_Dienste(d);
  Init_LK2INFO(2);
  Bewiter_State().entries[0].collective = 4;
  Bewiter_State().entries[1].collective = 4;
  Bewiter_State().entries[1].error = 7;
  // Its own entry has no error although the other collective numbered 4 has one: a lookup by
  // number could confuse the two.
  EXPECT_EQ(Report_Lk_Law_Error(&first), 0) << "no error code";
  EXPECT_LT(Report_Lk_Law_Error(&other), 0) << "not in the table";
  Report_Lk_Law_Error(&second);
  Set_Calc_Analysis_Options(0x1);
  // The same error 7 gives another text once option bit 0x1 is set, so the two calls leave two
  // different rows.
  Report_Lk_Law_Error(&second);
  EXPECT_EQ(Lists::Rows(2), (std::vector<std::string>{"Lastkollektiv 4: Stoffgesetz musste stabilisiert werden.",
                                                      "Lastkollektiv 4: Dehnungszustand nicht ermittelbar"}));
  EXPECT_EQ(Count_Calc_Rows(1), 2) << "into both lists";
}

// Without an active run there is no one to catch an abort, so the process ends. EXPECT_EXIT runs
// the call in a child process, and an exit status keeps the low 8 bits: 999 & 0xFF = 231.
TEST(CalcMessagesDeathTest, AbortOutsideARunEndsWithStatus999) {
  Reset_All_State();
  EXPECT_EXIT(Abort_Calc(), testing::ExitedWithCode(999 & 0xFF), "");
}

}  // namespace
