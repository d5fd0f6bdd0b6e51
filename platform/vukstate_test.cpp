/*
 * Checks the end of the process, the virtual clock, the state reset and the message boxes. The
 * tests rely on test mode being on, since VUK_Exit must throw and sleeping must not take real
 * time.
 */
#include "platform/vukstate.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/transcript.h"
#include "platform/vukmsg.h"

namespace vukstate_test {

TEST(ProcessExit, ThrowsUnderTestsAndIsTranscribed) {
  try {
    VUK_Exit(7);
    FAIL();
  } catch (const VukProcessExit& e) {
    EXPECT_EQ(e.status, 7);
  }
  ASSERT_FALSE(Transcript_Lines().empty());
  EXPECT_EQ(Transcript_Lines().back(), "exit: 7");
}

std::string g_closed;

TEST(ProcessExit, ClosersRunOnceLastRegisteredFirst) {
  // Clears closers left by earlier tests, which VUK_Exit would otherwise run as well.
  Reset_All_State();
  VUK_At_Exit([] { g_closed += "a"; });
  VUK_At_Exit([] { g_closed += "b"; });
  VUK_At_Exit([] { g_closed += "b"; });  // another function, same text
  try {
    VUK_Exit(0);
  } catch (const VukProcessExit&) {
  }
  // The two closers adding "b" are different functions, so both are kept; running from the back
  // gives b, b, a.
  EXPECT_EQ(g_closed, "bba");
  VUK_Run_At_Exit();
  EXPECT_EQ(g_closed, "bba") << "each closer runs once";
}

TEST(Clock, SleepingAdvancesTheVirtualClockOnly) {
  int64_t t0 = VUK_Clock_Ms();
  VUKSleep(300);
  Wait_Seconds(1.5);
  VUKSleep(-4);
  // 300 ms and 1.5 s add up to 1800, while the negative sleep returns before touching the clock.
  EXPECT_EQ(VUK_Clock_Ms() - t0, 1800);
}

int g_counter = 0;
const int kCounterRegistered = Register_State_Reset([] { g_counter = 0; });

TEST(StateReset, RegisteredGroupsGoBackToStart) {
  (void)kCounterRegistered;
  // The counter must differ from its start value, or the check would pass without the reset
  // function running.
  g_counter = 5;
  Reset_All_State();
  EXPECT_EQ(g_counter, 0);
}

TEST(MessageBoxes, QuestionsTakeQueuedAnswersElseTheirDefault) {
  Queue_Message_Answer(0);
  Init_Message();
  Fill_Message("Soll die Berechnung abgebrochen werden ?");
  EXPECT_EQ(Answer_is_Yes(1), 0);  // queued answer wins over the default
  Init_Message();
  Fill_Message("Speichern?");
  EXPECT_EQ(Answer_is_Yes(1), 1);  // nothing queued: the default
  // Counting exactly two boxes needs an empty list of shown boxes when the test starts.
  ASSERT_EQ(Shown_Message_Boxes().size(), 2u);
  EXPECT_FALSE(Shown_Message_Boxes()[0].answer_was_default);
  EXPECT_TRUE(Shown_Message_Boxes()[1].answer_was_default);
  EXPECT_TRUE(Transcript_Contains("Speichern? -> ja (Vorgabe, keine Antwort)"));
}

TEST(MessageBoxes, PrintMessageSplitsLinesAndTranscriptIsUtf8) {
  PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", "Bauteil-.INP");
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const auto& b = Shown_Message_Boxes()[0];
  // The two line breaks of the format give three lines, the middle one filled from the argument.
  ASSERT_EQ(b.lines.size(), 3u);
  EXPECT_EQ(b.lines[1], "Bauteil-.INP");
  Init_Message();
  Set_Message_Title("Größe");
  Fill_Message("ä");
  Show_Message();
  EXPECT_TRUE(Message_Is_Shown());
  Quit_Message();
  EXPECT_FALSE(Message_Is_Shown());
  // The cast lets the u8 literal be used as plain char text where its type is char8_t.
  const std::string utf8 = reinterpret_cast<const char*>(u8"message shown: [Größe] ä");
  EXPECT_TRUE(Transcript_Contains(utf8));
}

}  // namespace
