// Message boxes and questions with a person at the source (the live
// window): drawn as modal sheets that only their own buttons and keys
// answer; and the end of the process asked from outside.
#include "platform/vukmsg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/transcript.h"
#include "platform/vukstate.h"

namespace vukmsg_test {

// A person who does the steps in turn, one each time the program waits.
class Person : public Vuk_Event_Source {
 public:
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  bool Supply_Input(const Vuk_Wait&) override {
    if (next >= steps.size()) return false;
    steps[next++]();
    return true;
  }
  [[noreturn]] void Fail(const std::string& what) override { throw Vuk_Input_Error(what); }
  bool Person_Answers() const override { return true; }
};

// Clicks the control of the top sheet with this label.
void Click(const char* label) {
  for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet())) {
    if (c.label != label) continue;
    Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
    Vuk_Post_Mouse(c.click_x, c.click_y, 1, 0);
    Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
    return;
  }
  ADD_FAILURE() << "no control " << label << " on " << PS_Sheet_Title(PS_Top_Sheet());
}

class PersonBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Vuk_Set_Event_Source(&person_);
  }
  void TearDown() override { Vuk_Set_Event_Source(nullptr); }
  Person person_;
};

TEST_F(PersonBoxTest, AQuestionIsDrawnAndOnlyItsOwnButtonsOrKeysAnswerIt) {
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;  // after the unrelated input
    int default_yes;
    int answer;
  };
  const Case cases[] = {
      {"click nein", {[] { Click("nein"); }}, 1, 0},
      {"click ja", {[] { Click("ja"); }}, 0, 1},
      {"key n", {[] { Vuk_Post_Key('n'); }}, 1, 0},
      {"Enter takes the default", {[] { Vuk_Post_Key(VUK_KEY_ENTER); }}, 0, 0},
      {"Esc is nein", {[] { Vuk_Post_Key(VUK_KEY_ESC); }}, 1, 0},
  };
  for (const Case& c : cases) {
    person_.next = 0;
    std::string title_seen;
    bool text_seen = false;
    person_.steps = {// What a person does that is no answer: moves the mouse
                     // away, clicks beside the box, types another key.
                     [&] {
                       title_seen = PS_Sheet_Title(PS_Top_Sheet());
                       text_seen = Find_Screen_Text("Datensicherung?") != nullptr;
                       Vuk_Post_Mouse(3, 3, 0, 0);
                     },
                     [] {
                       Vuk_Post_Mouse(3, 3, 1, 0);
                       Vuk_Post_Mouse(3, 3, 0, 0);
                     },
                     [] { Vuk_Post_Key('x'); }};
    person_.steps.insert(person_.steps.end(), c.steps.begin(), c.steps.end());
    Init_Message();
    Fill_Message("Ende der Eingabe ohne vorherige Datensicherung?");
    EXPECT_EQ(Answer_is_Yes(c.default_yes), c.answer) << c.name;
    EXPECT_EQ(person_.next, person_.steps.size()) << c.name << ": answered before the person's answer";
    EXPECT_EQ(title_seen, "FRAGE") << c.name;
    EXPECT_TRUE(text_seen) << c.name;
    EXPECT_EQ(PS_Sheet_Count(), 0) << c.name << ": the box stays";
    ASSERT_FALSE(Shown_Message_Boxes().empty());
    EXPECT_TRUE(Shown_Message_Boxes().back().answered_by_person) << c.name;
  }
  EXPECT_TRUE(Transcript_Contains("Datensicherung? -> nein (Benutzer)"));
}

TEST_F(PersonBoxTest, AMessageWaitsForOk) {
  person_.steps = {[] { Vuk_Post_Key('x'); }, [] { Click("OK"); }};
  PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", "Bauteil-.INP");
  EXPECT_EQ(person_.next, 2u);
  EXPECT_EQ(PS_Sheet_Count(), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
}

TEST(MessageBoxes, ScriptAnswersAndDefaultsAreToldApartInTheTranscript) {
  Queue_Message_Answer(1);
  Init_Message();
  Fill_Message("Erste Frage");
  Answer_is_Yes(0);
  Init_Message();
  Fill_Message("Zweite Frage");
  Answer_is_Yes(0);
  EXPECT_TRUE(Transcript_Contains("Erste Frage -> ja (Skript)"));
  EXPECT_TRUE(Transcript_Contains("Zweite Frage -> nein (Vorgabe, keine Antwort)"));
}

int g_kept = 0;
int g_close_asked = 0;

TEST(Termination, NobodyToAnswerKeepsTheChangesAndEndsNonZero) {
  g_kept = 0;
  Vuk_Handle_Termination([] { ++g_kept; });
  EXPECT_EQ(hitkey(), -1);  // nothing marked: a poll goes on
  EXPECT_EQ(g_kept, 0);
  Vuk_Request_Termination();
  try {
    hitkey();
    FAIL() << "the process did not end";
  } catch (const VukProcessExit& e) {
    EXPECT_EQ(e.status, kVukTerminatedStatus);
  }
  EXPECT_EQ(g_kept, 1);
  EXPECT_FALSE(Vuk_Termination_Pending());
}

TEST(Termination, APersonIsAskedAsForTheCloseBox) {
  g_kept = 0;
  g_close_asked = 0;
  Vuk_Handle_Termination([] { ++g_kept; });
  VUKSetCloseFct([] {
    ++g_close_asked;
    return 0;  // refused: the program goes on
  });
  Person person;
  person.steps = {[] { Vuk_Post_Key('a'); }};
  Vuk_Set_Event_Source(&person);
  Vuk_Request_Termination();
  EXPECT_EQ(getkey(), 'a');
  Vuk_Set_Event_Source(nullptr);
  EXPECT_EQ(g_close_asked, 1);
  EXPECT_EQ(g_kept, 0);
  VUKSetCloseFct(nullptr);
}

}  // namespace vukmsg_test
