/*
 * Checks the protocol through its public functions: the text of the messages, mask and heading
 * rules, cutting to the buffer size, the callback path and the contents of the protocol file.
 * Small variadic helpers build the va_list that the formatter and the writer expect. The protocol
 * state is global and outlives a single test, so the tests that format or write start with a reset
 * or an open, which also makes the next message carry a heading again.
 */
#include "bexacalc/clcbexax.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "bexacalc/clcbexa_texts.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"

namespace clcbexax_test {

// Formats one message through a va_list, as the protocol callback receives it.
int Format(char* buffer, int size, int category, int code, ...) {
  // The list is built here and ended here; the function under test sees only its address, as it
  // would inside a callback.
  va_list ap;
  va_start(ap, code);
  const int r = ClcBexa_Format_Protocol(buffer, size, category, code, &ap);
  va_end(ap);
  return r;
}

// Returns the text alone and drops the result code. A masked-out message gives an empty string,
// since the formatter terminates the buffer before it looks at the mask.
std::string Format_Text(int category, int code, ...) {
  char buffer[200];
  va_list ap;
  va_start(ap, code);
  ClcBexa_Format_Protocol(buffer, sizeof buffer, category, code, &ap);
  va_end(ap);
  return buffer;
}

int Write(int category, int code, ...) {
  va_list ap;
  va_start(ap, code);
  const int r = ClcBexa_Write_Protocol(category, code, &ap);
  va_end(ap);
  return r;
}

// This is the heading for a null current load-case object, so the comparisons hold only while no
// combination is being solved.
const std::string kHeading = "╬_Berechnung der Lastfälle\n";

TEST(ClcBexaProtocol, MessagesAndTheirTexts) {
  struct Row {
    const char* name;
    std::string text;
    std::string expected;
  };
  ClcBexa_Reset_Protocol(4 | 8 | 16);
  // Code 3 has an empty text, so this call uses up the heading and adds nothing to the rows below.
  Format_Text(8, 3);  // takes the heading
  // A braced list is evaluated from left to right, so the messages are formatted in the order of
  // the rows, all of them after the heading is gone.
  const Row rows[] = {
      {"code 1 names the load cases", Format_Text(8, 1, 0.5, 12), "Ergebnisse für 12 Lastfälle initialisieren ..."},
      {"code 2 names the right-hand sides", Format_Text(8, 2, 50, 3), "Gleichungssystem mit 3 rechten Seiten lösen ..."},
      {"code 3 is the prefix alone", Format_Text(8, 3), ""},
      {"code 4 at x = 2.5", Format_Text(4, 4, 2.5, "uZ", 1e-6),
       "Gleichungssystem singulär bei x = 2.50 [uZ]: Diagonalelement < 1.00E-006"},
      {"code 6 with the iterations", Format_Text(4, 6, 7, 50), "Keine ausreichende Konvergenz nach 7 Schritten"},
      {"code 7 deformations in millimetres", Format_Text(4, 7, 1, 0.0021, 0.001, 3.0, "uX"),
       "Max. Abweichung in den Verformungen bei x = 3.00: úuX = 2.10E+000 > 1.00E+000"},
      {"code 7 forces unscaled", Format_Text(4, 7, 2, 0.0021, 0.001, 3.0, "FX"),
       "Max. Abweichung in den Schnittgrössen bei x = 3.00: úFX = 2.10E-003 > 1.00E-003"},
      {"code 7 of another kind", Format_Text(4, 7, 3, 1.0, 0.5, 0.0, "FX"),
       "Max. Abweichung in den ??? bei x = 0.00: úFX = 1.00E+000 > 5.00E-001"},
      {"code 8 counts from 1", Format_Text(16, 8, 0, 1.0, 2.0, "uX", 0.5, "FX", 0.25),
       "Iteration 1: xa = 1.00, xe = 2.00: relerr uX = 5.00E-001, relerr FX = 2.50E-001"},
      {"code 9", Format_Text(16, 9, 0.0, 4.0, 6), "Teilen: xa = 0.00, xe = 4.00: 6"},
      {"code 10 with the local letter", Format_Text(16, 10, 0, 0.0, 1.0, 0.0, 0.25, 1),
       "Abschnitt 1: xa = 0.00, xe = 1.00, Ða = 0.00, Ðe = 0.25, type = 0x1"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.text, r.expected) << r.name;
  // The local letter is the byte 0xD1 and the difference sign 0xA3.
  EXPECT_EQ(static_cast<unsigned char>(clcbexa_texts::kProtocolLocalLetter[0]), 0xD1);
  // The sign stands directly before the name in the format string, hence the byte one before the
  // place where "%s =" is found.
  EXPECT_EQ(static_cast<unsigned char>(clcbexa_texts::kProtocolDeviation[std::string(clcbexa_texts::kProtocolDeviation).find("%s =") - 1]), 0xA3);
  EXPECT_EQ(ClcBexa_Protocol_Written(), 4 | 8 | 16);
}

TEST(ClcBexaProtocol, MaskHeadingAndBadArguments) {
  char buffer[200];
  ClcBexa_Reset_Protocol(8);
  EXPECT_EQ(Format(buffer, sizeof buffer, 4, 4, 2.5, "uZ", 1e-6), 1);
  EXPECT_STREQ(buffer, "") << "category 4 is not in the mask";
  EXPECT_EQ(ClcBexa_Protocol_Written(), 0);
  // The masked-out message before this one did not take the heading, so it appears here.
  EXPECT_EQ(Format(buffer, sizeof buffer, 8, 2, 1, 4), 1);
  EXPECT_EQ(buffer, kHeading + "Gleichungssystem mit 4 rechten Seiten lösen ...");
  EXPECT_EQ(Format(buffer, sizeof buffer, 8, 3), 1);
  EXPECT_STREQ(buffer, "") << "one heading per combination";
  // Category 8 is in the mask, so the 0 comes from the code check: 11 and 0 lie just outside the
  // range 1 to 10.
  EXPECT_EQ(Format(buffer, sizeof buffer, 8, 11), 0);
  EXPECT_EQ(Format(buffer, sizeof buffer, 8, 0), 0);
  EXPECT_EQ(Format(nullptr, 200, 8, 3), 0);
  EXPECT_EQ(Format(buffer, 0, 8, 3), 0);
  EXPECT_EQ(ClcBexa_Protocol_Written(), 8);
}

TEST(ClcBexaProtocol, SmallBufferHoldsWhatFitsAndNoMore) {
  ClcBexa_Reset_Protocol(4);
  // Guard bytes behind the buffer show an overrun; ASan would too.
  char buffer[40];
  std::memset(buffer, 'x', sizeof buffer);
  // The size given is 35 of the 40 bytes: 34 bytes of text and the terminator at index 34, which
  // leaves indexes 35 to 39 to the guard.
  EXPECT_EQ(Format(buffer, 35, 4, 4, 2.5, "uZ", 1e-6), 1);
  EXPECT_EQ(std::string(buffer), (kHeading + "Gleichungssystem singulär").substr(0, 34));
  for (int i = 35; i < 40; ++i) EXPECT_EQ(buffer[i], 'x') << "byte " << i;
  // A buffer the heading fills: the category still counts as written.
  ClcBexa_Reset_Protocol(4);
  // Size 10 leaves 9 bytes of text, fewer than the heading needs, so the formatter returns before
  // it reaches the message.
  EXPECT_EQ(Format(buffer, 10, 4, 6, 1, 2), 1);
  EXPECT_EQ(std::string(buffer), kHeading.substr(0, 9));
  EXPECT_EQ(ClcBexa_Protocol_Written(), 4);
}

TEST(ClcBexaProtocol, CallbackReceivesTheArguments) {
  EXPECT_EQ(ClcBexa_Protocol(8, 3), 0) << "no callback";
  // The line must be static: a lambda converts to a plain function pointer only without captures,
  // and it can still reach a static variable.
  static std::string s_line;
  ClcBexa_Set_Protocol_Callback([](int category, int code, va_list* args) {
    char buffer[200];
    ClcBexa_Format_Protocol(buffer, sizeof buffer, category, code, args);
    s_line = buffer;
    return 5;
  });
  ClcBexa_Reset_Protocol(16);
  // The 5 is the callback's own answer, passed back unchanged. The detail sender supplies category
  // 16, which the mask set above lets through.
  EXPECT_EQ(ClcBexa_Protocol_Detail(9, 1.0, 2.0, 4), 5);
  EXPECT_EQ(s_line, kHeading + "Teilen: xa = 1.00, xe = 2.00: 4");
  // The callback is global too, and left in place it would receive the messages of later tests.
  ClcBexa_Set_Protocol_Callback(nullptr);
}

TEST(ClcBexaProtocol, FileHasTableStartHeadingLinesAndEnd) {
  testing_files::ScratchDir dir;
  const std::string path = dir.File("protocol.oli");
  ASSERT_EQ(ClcBexa_Open_Protocol(4 | 8, path.c_str()), 1);
  EXPECT_EQ(Write(8, 1, 0.5, 2), 1);
  EXPECT_EQ(Write(8, 3), 1);
  EXPECT_EQ(Write(16, 9, 0.0, 1.0, 2), 1) << "not in the mask: nothing, but no failure";
  EXPECT_EQ(Write(8, 12), 0);
  // Closing flushes the buffered output, so the file is read only afterwards. This 0 is the
  // success value of fclose.
  EXPECT_EQ(ClcBexa_Close_Protocol(), 0);
  EXPECT_EQ(testing_files::Read_All(path),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " ╬_Berechnung der Lastfälle\n"
            " Ergebnisse für 2 Lastfälle initialisieren ...\n"
            " \n"
            "#END_OF_TEXT\n");
  EXPECT_EQ(ClcBexa_Close_Protocol(), 0) << "none open";
  EXPECT_EQ(Write(8, 3), 0) << "no file";
}

TEST(ClcBexaProtocol, ShownOnlyWhenAShownCategoryWroteALine) {
  testing_files::ScratchDir dir;
  testing_files::EnvGuard outbox("VUK_OUTBOX", dir.File("outbox").c_str());
  const std::string path = dir.File("protocol.oli");
  ASSERT_EQ(ClcBexa_Open_Protocol(8, path.c_str()), 1);
  EXPECT_EQ(Write(8, 3), 1);
  ClcBexa_Close_Protocol();
  // The written categories are still known after the close. The request without a match has to
  // come first, because the transcript is checked for the absence of the table before the second
  // call produces it.
  EXPECT_EQ(ClcBexa_Show_Protocol(4, path.c_str(), "Protokoll"), 1);
  EXPECT_FALSE(Transcript_Contains("TABLE:")) << "category 4 wrote nothing";
  EXPECT_EQ(ClcBexa_Show_Protocol(4 | 8, path.c_str(), "Protokoll"), 1);
  EXPECT_TRUE(Transcript_Contains("TABLE:"));
  EXPECT_EQ(ClcBexa_Show_Protocol(8, nullptr, "Protokoll"), 0);
}

TEST(ClcBexaProtocol, ResetEndsAnOpenFileAndAFailedOpenSwitchesOff) {
  testing_files::ScratchDir dir;
  const std::string path = dir.File("p.oli");
  ASSERT_EQ(ClcBexa_Open_Protocol(8, path.c_str()), 1);
  ClcBexa_Reset_Protocol(8);
  EXPECT_EQ(testing_files::Read_All(path), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n");
  // The directory does not exist, so fopen fails and the mask drops to 0.
  EXPECT_EQ(ClcBexa_Open_Protocol(8, (dir.path() + "/missing/p.oli").c_str()), 0);
  EXPECT_EQ(Format_Text(8, 3), "") << "mask 0 after a failed open";
  EXPECT_EQ(ClcBexa_Open_Protocol(8, nullptr), 0);
}

}  // namespace
