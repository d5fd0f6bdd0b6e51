/*
 * Checks the message lists and their framed boxes by comparing the records written to an output
 * file with expected text. A typical test opens a list, adds lines, prints it through Written and
 * then looks at both the text and the state left behind. The lists, the position slots and the
 * table-line switch are state shared by the calls, so what one call leaves open, closed or taken
 * shapes the next. Printing closes a list, hence a list is opened afresh before more lines are
 * added. The last tests turn to the ten position slots that a box borrows while it draws its
 * frame.
 */
#include "itools/olimsg.h"

#include <gtest/gtest.h>

#include "platform/testing/test_files.h"

#include <cstdio>
#include <functional>
#include <string>

namespace olimsg_test {

using testing_files::Written;


TEST(OliMsgTest, ListsTakeLinesOnlyWhileOpenAndUpToHundred) {
  // No test here opens list 3, so it stands for a list still in its initial, closed state.
  EXPECT_EQ(Oli_Add_Message(3, "nie geöffnet"), 0);
  EXPECT_EQ(Oli_Message_Count(3), 0);
  // Opening returns 0 for good and bad indices alike; only the refused add that follows shows that
  // index 11 has no list.
  EXPECT_EQ(Oli_Open_Message_List(11), 0);
  EXPECT_EQ(Oli_Add_Message(11, "x"), 0);
  EXPECT_EQ(Oli_Add_Message(-1, "x"), 0);

  Oli_Open_Message_List(10);
  // The widest visible length: the bold code counts nothing.
  const std::string bold = "╬bLänge";
  EXPECT_EQ(Oli_Add_Message(10, "%s", bold.c_str()), 5);
  // The result is the running maximum, not the width of the new line: "7" is one character wide,
  // yet 5 from the line before is returned.
  EXPECT_EQ(Oli_Add_Message(10, "%d", 7), 5);
  // Two lines are already stored, so counting from 2 makes the number in each text equal its index
  // and fills the list to exactly 100.
  for (int i = 2; i < 100; ++i) Oli_Add_Message(10, "Zeile %d", i);
  EXPECT_EQ(Oli_Message_Count(10), 100);
  // Here 1 means "full" and is no width: the widest line by now is "Zeile 10" with 8 characters.
  EXPECT_EQ(Oli_Add_Message(10, "die 101."), 1);
  EXPECT_EQ(Oli_Message_Count(10), 100);
  EXPECT_STREQ(Oli_Get_Message(10, 99), "Zeile 99");
  EXPECT_STREQ(Oli_Get_Message(10, 100), "?????");
  EXPECT_STREQ(Oli_Get_Message(12, 0), "?????");

  // Reopening a list that is full and was never printed drops its lines, so adding works again.
  Oli_Open_Message_List(10);
  EXPECT_EQ(Oli_Message_Count(10), 0);
  // The line is cut before it is measured, so the returned width is 299 and not 400.
  EXPECT_EQ(Oli_Add_Message(10, "%s", std::string(400, 'a').c_str()), 299);
  EXPECT_EQ(std::string(Oli_Get_Message(10, 0)).size(), 299u);
}

TEST(OliMsgTest, BoxOfThreeLinesWritesFrameAndIndentedBlock) {
  Oli_Open_Message_List(4);
  const std::string first = "╬bEins";
  Oli_Add_Message(4, "%s", first.c_str());
  Oli_Add_Message(4, "+Gruppe");  // widest: 7 characters with the '+'
  // A blank line still counts towards the height of the box, which gives the 3 in the height
  // below, though it prints as an empty line.
  Oli_Add_Message(4, "   ");
  // Height (3 + 0.8) x 0.38 = 1.444 cm, space 1.944 cm; width 7 x 0.18 = 1.26 cm.
  const std::string expected =
      "#RESERVESPACE\n1.944\n"
      "#STOREYPOS\n0\n"
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n"
      "0.000000 1.260000 0.000000 1.444000\n"
      " 1  0.000000 0.000000 0.000000 1.444000\n"
      " 1  0.000000 1.444000 1.260000 1.444000\n"
      " 1  1.260000 1.444000 1.260000 0.000000\n"
      " 1  1.260000 0.000000 0.000000 0.000000\n"
      " -1\n"
      "#RESTOREYPOS\n0\n"
      "#SETYPOS\n1 0.19\n"
      "#SETMARGINS\n1 0.300000 0.000000\n"
      "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n"
      " ╬bEins\n"
      " Gruppe\n"
      " \n"
      "#END_OF_TEXT\n"
      "#SETMARGINS\n1 0.000000 0.000000\n";
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Message_Box(f, 4, -1); }), expected);

  // Printed lists are closed but stay readable; the slot is free again.
  EXPECT_EQ(Oli_Add_Message(4, "zu spät"), 0);
  // The '+' stays in the stored line; it is skipped only while printing.
  EXPECT_STREQ(Oli_Get_Message(4, 1), "+Gruppe");
  // Restoring the position gave slot 0 back, so the next store receives it again.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Store_Position(f), 0); }), "#STOREYPOS\n0\n");
}

TEST(OliMsgTest, BoxOfBadIndexOrWithoutFile) {
  // Index outside 0..10: height 0.8 x 0.38 = 0.304 cm, space 0.804 cm, no block.
  const std::string expected =
      "#RESERVESPACE\n0.804\n"
      "#STOREYPOS\n0\n"
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n"
      "0.000000 2.000000 0.000000 0.304000\n"
      " 1  0.000000 0.000000 0.000000 0.304000\n"
      " 1  0.000000 0.304000 2.000000 0.304000\n"
      " 1  2.000000 0.304000 2.000000 0.000000\n"
      " 1  2.000000 0.000000 0.000000 0.000000\n"
      " -1\n"
      "#RESTOREYPOS\n0\n"
      "#SETYPOS\n1 0.19\n"
      "#SETMARGINS\n1 0.300000 0.000000\n"
      "#SETMARGINS\n1 0.000000 0.000000\n";
  // The count of a bad index is 0, which leaves only the 0.8 line of padding. The list printer
  // returns at once, so the two margin records stand next to each other.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Message_Box(f, 11, 2.0); }), expected);

  Oli_Open_Message_List(2);
  Oli_Add_Message(2, "a");
  Oli_Print_Message_Box(nullptr, 2, -1);
  EXPECT_EQ(Oli_Add_Message(2, "b"), 0) << "the list is closed without a file too";
}

// A list with a group line, two messages and a blank line between them.
void Fill_List(int index) {
  Oli_Open_Message_List(index);
  Oli_Add_Message(index, "+Gruppe");
  Oli_Add_Message(index, "erste");
  // The empty line is stored and counted like the others, which is why "zweite" carries number 3
  // in the numbered style.
  Oli_Add_Message(index, "%s", "");
  Oli_Add_Message(index, "zweite");
}

TEST(OliMsgTest, ListKindsWriteTheirLineStyles) {
  struct Case {
    const char* name;
    int kind;
    std::string lines;
  };
  const std::string bullet = "╬/o╬r";
  const Case cases[] = {
      {"plain", kOliMessagePlain, " Gruppe\n erste\n \n zweite\n"},
      {"unknown kind", 7, " Gruppe\n erste\n \n zweite\n"},
      {"bullets", kOliMessageBullets, "   Gruppe\n " + bullet + " erste\n \n " + bullet + " zweite\n"},
      // Numbered from 0 over all lines, the group line included.
      {"numbered", kOliMessageNumbered, "    Gruppe\n  1 erste\n \n  3 zweite\n"},
      {"alerts", kOliMessageAlerts, "     Gruppe !\n >>> erste !\n \n >>> zweite !\n"},
  };
  for (const Case& c : cases) {
    // Refilled for each kind because printing closes the list; opening also empties it, so the
    // count stays 4 instead of growing.
    Fill_List(5);
    EXPECT_EQ(Oli_Message_List_Open(5), 1);
    const std::string out = Written([&](FILE* f) { Oli_Print_Message_List(5, c.kind, f); });
    EXPECT_EQ(out, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n" + c.lines + "#END_OF_TEXT\n") << c.name;
    EXPECT_EQ(Oli_Message_List_Open(5), 0) << c.name;
    EXPECT_EQ(Oli_Message_Count(5), 4) << c.name << ": lines stay readable";
  }
  EXPECT_EQ(Oli_Message_List_Open(11), 0);
  EXPECT_EQ(Oli_Message_List_Open(-1), 0);
}

TEST(OliMsgTest, TableKindWritesTableLinesWithoutGroups) {
  Fill_List(6);
  const std::string out = Written([](FILE* f) { Oli_Print_Message_List(6, kOliMessageTable, f); });
  // The same as the table lines of the writer; the blank message as a blank
  // table line, the group line left out.
  const std::string expected = Written([](FILE* f) {
    // The expected text comes from the table-line writer itself, so this test fixes which lines
    // are passed on and not how such a record looks.
    Oli_Print_Table_Line(f, "erste");
    Oli_Print_Table_Line(f, " ");
    Oli_Print_Table_Line(f, "zweite");
  });
  EXPECT_EQ(out, expected);
  EXPECT_EQ(out.find("Gruppe"), std::string::npos);

  // Empty lists: no block for kind 4, an empty block for the others.
  Oli_Open_Message_List(6);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Message_List(6, kOliMessageTable, f); }), "");
  // The print before has already closed the list; printing does not ask whether it is open.
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Message_List(6, kOliMessagePlain, f); }),
            "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n#END_OF_TEXT\n");
  // Without a file the list is only closed.
  Fill_List(6);
  Oli_Print_Message_List(6, kOliMessagePlain, nullptr);
  EXPECT_EQ(Oli_Message_List_Open(6), 0);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Message_List(12, kOliMessagePlain, f); }), "");
}

TEST(OliMsgTest, SmallBoxUsesSmallLinesAndForcesTableLines) {
  Fill_List(7);
  // Switched off first, so that the lines can appear only if the box turns the switch on itself.
  Oli_Switches().table_line = 0;
  const std::string out = Written([](FILE* f) { Oli_Print_Message_Box_Small(f, 7, 2.0); });
  // (4 + 0.8) x 0.286 = 1.3728 cm high, 1.8728 cm reserved.
  const std::string head =
      "#RESERVESPACE\n1.8728\n#STOREYPOS\n0\n"
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 2.000000 0.000000 1.372800\n"
      " 1  0.000000 0.000000 0.000000 1.372800\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  EXPECT_NE(out.find("erste"), std::string::npos) << "written although the switch is off";
  EXPECT_EQ(Oli_Switches().table_line, 0) << "and the switch is off again";

  // Index outside 0..10: 0.8 x 0.286 = 0.2288 cm, 0.7288 cm reserved.
  const std::string bad = Written([](FILE* f) { Oli_Print_Message_Box_Small(f, -2, 1.0); });
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // output begins with the record.
  EXPECT_EQ(bad.rfind("#RESERVESPACE\n0.7288\n", 0), 0u);
  EXPECT_NE(bad.find("0.000000 1.000000 0.000000 0.228800\n"), std::string::npos);
}

TEST(OliMsgTest, PositionSlots) {
  // Without a file no slot is used up: the loop below still starts at 0.
  EXPECT_EQ(Oli_Store_Position(nullptr), -1);
  std::string out = Written([](FILE* f) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Oli_Store_Position(f), i);
    // The eleventh store reports the shortage on standard output, so the capture begins just
    // before it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Oli_Store_Position(f), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n");
  });
  EXPECT_EQ(out.find("#STOREYPOS\n10"), std::string::npos);

  // Restoring slot 3 twice moves once; a slot outside 0..9 is ignored.
  EXPECT_EQ(Written([](FILE* f) {
              // The slots taken above are still held although that output is finished. The first
              // restore frees slot 3, and the second finds it free and writes nothing.
              Oli_Restore_Position(f, 3);
              Oli_Restore_Position(f, 3);
              Oli_Restore_Position(f, -1);
              Oli_Restore_Position(f, 10);
            }),
            "#RESTOREYPOS\n3\n");
  // Slot 3 is the lowest free one now.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Store_Position(f), 3); }), "#STOREYPOS\n3\n");
}

TEST(OliMsgTest, BoxWithoutFreeSlotStillDrawsTheFrame) {
  std::string out = Written([](FILE* f) {
    for (int i = 0; i < 10; ++i) Oli_Store_Position(f);
    // The box's own attempt to store a position fails and prints the error message; capturing
    // keeps it out of the test log.
    testing::internal::CaptureStdout();
    Oli_Open_Message_List(0);
    Oli_Add_Message(0, "x");
    Oli_Print_Message_Box(f, 0, 1.0);
    testing::internal::GetCapturedStdout();
  });
  EXPECT_NE(out.find("#SHOWGRAFIC"), std::string::npos);
  // The box passes on slot -1, for which no restore record is written, while frame and text still
  // follow.
  EXPECT_EQ(out.find("#RESTOREYPOS"), std::string::npos);
  EXPECT_NE(out.find(" x\n#END_OF_TEXT\n"), std::string::npos);
}

}  // namespace
