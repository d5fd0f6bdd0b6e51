/*
 * Runs the hand-over of output lists and table blocks against scratch directories and reads back
 * what arrived. The list tests call the view or print entry on files in a scratch directory and
 * compare the outbox's entries, bytes, transcript lines and message boxes with the expected ones.
 * The table tests go from a stream through the table model to printed bytes, drawn text and lines,
 * or a sheet driven by a script. Environment guards choose the outbox, the PDF and the companion
 * programs, so they must stand before the call under test. Hand-overs within a test share one
 * outbox, so their serials rise from call to call.
 */
#include "platform/oliview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/oli/olireader.h"
#include "platform/oli/olitesting.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace oliview_test {

using namespace testing_files;

// Gives each test its own source directory and its own empty outbox, so serials start at 0001. The
// order of the members matters: they are constructed as declared, and outbox takes its value from
// box.path(), so box must come first.
class OliViewTest : public testing::Test {
 protected:
  ScratchDir work;
  ScratchDir box;
  EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
};

// The two includes are numbered as they are met: the component file gets 0001-1, NWLS.OLI gets
// 0001-2. NWLS.OLI's own includes add nothing: one leads back to the list already being handed
// over, the other names a file that does not exist, and neither makes the call fail.
TEST_F(OliViewTest, ViewCopiesTheListAndEveryIncludeUnderOneSerial) {
  // The list includes a component file through %PROJ% and a file beside it
  // by bare name; that file includes the list again (a loop) and a missing
  // file. Bytes of code page 850 (format codes, umlauts) must survive.
  const std::string id = work.File("POS1");
  // The first include path ends with LF and the second with CR LF, so the CR must not become part
  // of the name looked up.
  const std::string list = "#SHOWPARA\n ╬bAü\n\n#INCLUDE\n%PROJ%_pfh.oli\n"
                           "\n#INCLUDE\nNWLS.OLI\r\n";
  ASSERT_TRUE(Write_All(work.File("VIEW.OLI"), list));
  ASSERT_TRUE(Write_All(id + "_pfh.oli", "pfahl\n"));
  ASSERT_TRUE(Write_All(work.File("NWLS.OLI"),
                        "\n#INCLUDE\n" + Backslashed(work.File("VIEW.OLI")) + "\n#INCLUDE\nfehlt.oli\n"));

  // This call passes its names through Backslashed, the print call below passes the same paths as
  // they are; both must reach the same files.
  ASSERT_EQ(Quick_OLI_View(Backslashed(id).c_str(), Backslashed(work.File("VIEW.OLI")).c_str()), 0);
  // The whole set is compared, so a second copy of VIEW.OLI from the loop would fail here too. The
  // component identifier is a full path, but only its last part shows in the copy's name.
  EXPECT_EQ(Entries(box.path()),
            (std::set<std::string>{"0001_VIEW.OLI", "0001-1_POS1_pfh.oli", "0001-2_NWLS.OLI",
                                   "0001_VIEW.pdf"}));
  EXPECT_EQ(Read_All(box.File("0001_VIEW.OLI")), list);
  EXPECT_EQ(Read_All(box.File("0001-1_POS1_pfh.oli")), "pfahl\n");
  EXPECT_TRUE(Transcript_Contains("VIEW: 0001_VIEW.OLI"));

  // The next hand-over takes the next serial and replaces nothing.
  ASSERT_EQ(Quick_OLI_Print(id.c_str(), work.File("VIEW.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(box.File("0002_VIEW.OLI")), list);
  EXPECT_TRUE(Transcript_Contains("PRINT: 0002_VIEW.OLI"));
}

// The serial is one above the highest present, not the first gap: with 0041 alone in the outbox
// the next is 0042, although 0001 to 0040 are free.
TEST_F(OliViewTest, SerialContinuesAfterTheHighestInTheOutbox) {
  ASSERT_TRUE(Write_All(box.File("0041_ALT.OLI"), "x"));
  ASSERT_TRUE(Write_All(work.File("L.OLI"), "neu\n"));
  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(box.File("0042_L.OLI")), "neu\n");
  EXPECT_EQ(Read_All(box.File("0041_ALT.OLI")), "x");
}

// The FIFO and the directory are passed over without using up a number, so teil.oli, the third
// include in the list, arrives as 0001-1.
TEST_F(OliViewTest, OnlyRegularFilesAreIncluded) {
  // Opening a FIFO would wait for a writer forever; a directory is no list.
  ASSERT_EQ(mkfifo(work.File("rohr.oli").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(work.File("ordner.oli").c_str(), 0700), 0);
  ASSERT_TRUE(Write_All(work.File("L.OLI"), "\n#INCLUDE\nrohr.oli\n#INCLUDE\n" +
                                                 work.File("ordner.oli") + "\n#INCLUDE\nteil.oli\n"));
  ASSERT_TRUE(Write_All(work.File("teil.oli"), "teil\n"));
  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  // The PDF is there too: the renderer passed the FIFO by as well.
  EXPECT_EQ(Entries(box.path()),
            (std::set<std::string>{"0001_L.OLI", "0001-1_teil.oli", "0001_L.pdf"}));
  EXPECT_EQ(Quick_OLI_View("", work.File("rohr.oli").c_str()), -1) << "a FIFO is no list either";
}

// Fillers of x and y place the directives so that the block ends fall inside the word. The offsets
// depend on the length of everything appended before, so a change to one piece moves the cuts.
TEST_F(OliViewTest, IncludesAreFoundAnywhereInALongList) {
  // The list is read in blocks of 64 KiB: an "#INCLUDE" line and a path cut
  // by a block's end are still found, and a line that only holds the word
  // inside a text is not.
  std::string list(65536 - 5, 'x');
  // The filler ends at offset 65530, then come the line end and two blanks, so "#I" takes offsets
  // 65534 and 65535 and "NCLUDE" opens the second block. Blanks around the word, a CR and blank
  // lines before the path must not hide the include.
  list += "\n  #INCLUDE \r\n\n   \nteil1.oli\n";  // the word cut at the block's end
  // Fills up to 131069 bytes. The line end follows at offset 131069 and "#I" at 131070 and 131071,
  // so the second block also ends inside the word.
  list.append(131072 - list.size() - 3, 'y');
  list += "\n#INCLUDE\nteil2.oli";  // cut again
  // The third directive stands behind other text on its line and does not count, so teil4.oli gets
  // number 3. Its path is ended by the end of the file instead of a line end.
  list += "\n kein #INCLUDE\nteil3.oli\n#INCLUDE\nteil4.oli";  // the last line without its end
  ASSERT_TRUE(Write_All(work.File("L.OLI"), list));
  // teil3.oli exists as well, so its absence from the outbox shows that the line was not taken as
  // a directive, not that the lookup failed.
  for (const char* name : {"teil1.oli", "teil2.oli", "teil3.oli", "teil4.oli"}) ASSERT_TRUE(Write_All(work.File(name), "teil\n"));
  EnvGuard no_pdf("VUK_OLI_PDF", "0");
  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  EXPECT_EQ(Entries(box.path()), (std::set<std::string>{"0001_L.OLI", "0001-1_teil1.oli", "0001-2_teil2.oli", "0001-3_teil4.oli"}));
}

// The lookup folds case: a list naming "TEIL.oli" and "teil.OLI" includes
// the one file teil.oli, which arrives once under its own name, and the copy
// in the outbox is what either spelling finds there.
TEST_F(OliViewTest, AnIncludeArrivesUnderItsOwnNameWhicheverSpellingNamesIt) {
  ASSERT_TRUE(Write_All(work.File("L.OLI"), "\n#INCLUDE\nTEIL.oli\n#INCLUDE\nteil.OLI\n"));
  ASSERT_TRUE(Write_All(work.File("teil.oli"), "teil\n"));
  EnvGuard no_pdf("VUK_OLI_PDF", "0");
  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  EXPECT_EQ(Entries(box.path()), (std::set<std::string>{"0001_L.OLI", "0001-1_teil.oli"}));
  // The outbox holds no plain teil.oli. Resolved from the copied list 0001_L.OLI, either spelling
  // must lead to the copy that carries the list's serial.
  for (const char* spelling : {"TEIL.oli", "teil.OLI"})
    EXPECT_EQ(Oli_Resolve_Include(spelling, "", box.File("0001_L.OLI")), box.File("0001-1_teil.oli")) << spelling;
}

// An include the outbox cannot take (a full disk) is named with its reason;
// the list arrived without it, and the end's status says output was lost.
TEST_F(OliViewTest, AFileTheOutboxCannotTakeIsNamedWithItsReason) {
  const std::string id = work.File("POS1");
  ASSERT_TRUE(Write_All(work.File("VIEW.OLI"), "#INCLUDE\n%PROJ%_pfh.oli\n"));
  ASSERT_TRUE(Write_All(id + "_pfh.oli", "pfahl\n"));
  // The fault is keyed to the prefix of the include's copy. The names 0001_VIEW.OLI and
  // 0001_VIEW.pdf do not contain it, so both are still written and the call still returns 0.
  Vuk_Set_File_Fault({"0001-1_", 0});
  EXPECT_EQ(Quick_OLI_View(id.c_str(), work.File("VIEW.OLI").c_str()), 0);
  // Lifted right after the call, so that the fault cannot reach writes of later tests.
  Vuk_Set_File_Fault({});
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Die Druckliste wurde nicht vollständig übergeben.", "Nicht geschrieben:",
                                      box.File("0001-1_POS1_pfh.oli") + ": kein Platz mehr auf dem Datenträger"}));
  EXPECT_EQ(Entries(box.path()), (std::set<std::string>{"0001_VIEW.OLI", "0001_VIEW.pdf"}));
  EXPECT_TRUE(Vuk_Output_Lost());
}

// A name without a file and a null name both give -1, and neither leaves a trace in the outbox or
// the transcript.
TEST_F(OliViewTest, AMissingListIsNotHandedOver) {
  EXPECT_EQ(Quick_OLI_View("", work.File("fehlt.oli").c_str()), -1);
  EXPECT_EQ(Quick_OLI_Print("", nullptr), -1);
  EXPECT_TRUE(Entries(box.path()).empty());
  EXPECT_FALSE(Transcript_Contains("VIEW"));
  EXPECT_FALSE(Transcript_Contains("PRINT"));
}

TEST_F(OliViewTest, EveryHandOverLeavesThePdfBesideTheList) {
  const std::string id = work.File("POS1");
  ASSERT_TRUE(Write_All(work.File("VIEW.OLI"), "#SETYPOS\n1 0.1\n\n#INCLUDE\n%PROJ%_pfh.oli\n"));
  ASSERT_TRUE(Write_All(id + "_pfh.oli", "\n#SHOWPARA\n0x0\n7\n-1\n Pfahlfuß\n#END_OF_TEXT\n0x0\n-1\n"));
  ASSERT_EQ(Quick_OLI_View(id.c_str(), work.File("VIEW.OLI").c_str()), 0);
  EXPECT_EQ(Entries(box.path()), (std::set<std::string>{"0001_VIEW.OLI", "0001-1_POS1_pfh.oli", "0001_VIEW.pdf"}));
  EXPECT_TRUE(Transcript_Contains("VIEW: 0001_VIEW.OLI"));
  // Warnings of the renderer would stand in the transcript as "OLI", so this shows that the list
  // and its include were rendered without one.
  EXPECT_FALSE(Transcript_Contains("OLI:"));
  // The word searched for stands only in the included file. Finding it in the text of the list's
  // PDF shows that the include was rendered in place.
  const std::string text = oli_testing::Run_Tool({"pdftotext", box.File("0001_VIEW.pdf"), "-"});
  EXPECT_NE(text.find(oli_testing::U8(u8"Pfahlfuß")), std::string::npos) << text;

  // From here on no PDF is made, but the list is still copied and takes serial 0002.
  EnvGuard no_pdf("VUK_OLI_PDF", "0");
  ASSERT_EQ(Quick_OLI_View(id.c_str(), work.File("VIEW.OLI").c_str()), 0);
  EXPECT_EQ(Entries(box.path()).count("0002_VIEW.pdf"), 0u);
  EXPECT_EQ(Entries(box.path()).count("0002_VIEW.OLI"), 1u);
}

// This test does not use the fixture because it needs an outbox whose name a shell would split.
TEST(OliViewCommandTest, PrintHandsThePdfPathAsTheOnlyArgumentWithoutAShell) {
  // The outbox path holds blanks and a shell's separators: through a shell
  // the stand-in would get more than one argument.
  ScratchDir work;
  const std::string box = work.File("box; touch GEFAHR");
  EnvGuard outbox("VUK_OUTBOX", box.c_str());
  const std::string stand_in = work.File("print.sh");
  // The script writes the number of its arguments and then each argument on its own line into
  // args.txt beside itself. One unsplit path therefore reads as "1" followed by that path.
  ASSERT_TRUE(Write_All(stand_in, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"));
  ASSERT_EQ(chmod(stand_in.c_str(), 0700), 0);
  EnvGuard dirs("VUK_SPAWN_DIRS", work.path().c_str());
  EnvGuard print("VUK_PRINT_CMD", stand_in.c_str());
  // The viewer command is set as well, so a viewer started by mistake would leave an args.txt
  // behind.
  EnvGuard view("VUK_VIEW_CMD", stand_in.c_str());
  ASSERT_TRUE(Write_All(work.File("L.OLI"), "\n#SHOWPARA\n0x0\n7\n-1\n Text\n#END_OF_TEXT\n0x0\n-1\n"));

  // Viewing headless runs no viewer.
  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(work.File("args.txt")), "");

  ASSERT_EQ(Quick_OLI_Print("", work.File("L.OLI").c_str()), 0);
  // The file can be read at once because the print command is waited for. The PDF carries 0002
  // since the view before it took 0001.
  EXPECT_EQ(Read_All(work.File("args.txt")), "1\n" + box + "/0002_L.pdf\n");
}

// A person at the window who presses OK on whatever box shows.
class Person_Pressing_Ok : public Vuk_Event_Source {
 public:
  int boxes = 0;
  // Looks for an OK button on the topmost sheet, clicks it and returns true. Without one it
  // returns false, as nothing was supplied. Each click adds one to boxes, so the test can compare
  // the clicks with the boxes recorded.
  bool Supply_Input(const Vuk_Wait&) override {
    for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet())) {
      if (c.label != "OK") continue;
      ++boxes;
      // A click is three events at the same point: no button, button down, button up.
      Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
      Vuk_Post_Mouse(c.click_x, c.click_y, 1, 0);
      Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
      return true;
    }
    return false;
  }
  // Must not return, so it throws; an input that cannot be supplied ends the test instead of
  // leaving it waiting.
  [[noreturn]] void Fail(const std::string& what) override { throw Vuk_Input_Error(what); }
  // Makes the hand-over treat the run as one with a person at the window, which is the condition
  // for the boxes this test expects.
  bool Person_Answers() const override { return true; }
};

// Without a viewer or a printer a person is told where the list went; a
// printer that takes the list needs no box.
TEST_F(OliViewTest, APersonIsToldWhereAListWentThatNoProgramTook) {
  Init_Prop_Sheets();
  Person_Pressing_Ok person;
  Vuk_Set_Event_Source(&person);
  // The event source is a pointer to the local person. reset is declared after it and so destroyed
  // first, which clears the pointer before person goes, also when an ASSERT leaves the test early.
  struct Reset_Source {
    ~Reset_Source() { Vuk_Set_Event_Source(nullptr); }
  } reset;
  EnvGuard no_view("VUK_VIEW_CMD", nullptr);
  EnvGuard no_print("VUK_PRINT_CMD", nullptr);
  ASSERT_TRUE(Write_All(work.File("L.OLI"), "\n#SHOWPARA\n0x0\n7\n-1\n Text\n#END_OF_TEXT\n0x0\n-1\n"));

  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  ASSERT_EQ(Quick_OLI_Print("", work.File("L.OLI").c_str()), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 2u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines, (std::vector<std::string>{"Die Druckliste steht in",
                                                                      box.File("0001_L.pdf")}));
  EXPECT_EQ(Shown_Message_Boxes()[1].lines,
            (std::vector<std::string>{"Kein Drucker eingerichtet (VUK_PRINT_CMD): die Druckliste",
                                      "steht statt dessen in", box.File("0002_L.pdf")}));
  EXPECT_EQ(person.boxes, 2);

  const std::string stand_in = work.File("print.sh");
  ASSERT_TRUE(Write_All(stand_in, "#!/bin/sh\nexit 0\n"));
  ASSERT_EQ(chmod(stand_in.c_str(), 0700), 0);
  EnvGuard dirs("VUK_SPAWN_DIRS", work.path().c_str());
  EnvGuard print("VUK_PRINT_CMD", stand_in.c_str());
  ASSERT_EQ(Quick_OLI_Print("", work.File("L.OLI").c_str()), 0);
  EXPECT_EQ(Shown_Message_Boxes().size(), 2u);
}

// Runs without the fixture, which would set VUK_OUTBOX. The directory outbox does not exist
// beforehand; the hand-over has to make it under TEMP.
TEST(OliViewOutboxTest, DefaultsToOutboxInTemp) {
  ScratchDir temp;
  EnvGuard no_box("VUK_OUTBOX", nullptr);
  EnvGuard temp_dir("TEMP", temp.path().c_str());
  ASSERT_TRUE(Write_All(temp.File("A.OLI"), "a\n"));
  ASSERT_EQ(Quick_OLI_View("", temp.File("A.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(temp.File("outbox/0001_A.OLI")), "a\n");
}

// Lines stand before and after the block in the stream. The reader must skip the first ones and
// stop at the end line, so that printing gives the block alone.
TEST_F(OliViewTest, TableIsReadFromTheFirstBlockAndShownThroughTheOutbox) {
  const std::string block = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile\n#END_OF_TEXT\n";
  Stream table_file("#SETYPOS\n1 0.1\n" + block + "#SETYPOS\n1 -0.4\n");
  OLITable* table = readOLITableFromFILE(table_file.f);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Written([&](FILE* f) { printOLITable(f, table); }), block);
  ASSERT_EQ(OLITablePropSheet("Nachweis", 0, table, nullptr), 0);
  deleteOLITable(table);
  EXPECT_EQ(Read_All(box.File("0001_TABLE.OLI")), block);
  EXPECT_TRUE(Transcript_Contains("TABLE: 0001_TABLE.OLI Nachweis"));

  Stream no_table("#SHOWPARA\n0x0\n4\n-1\n text\n");
  EXPECT_EQ(readOLITableFromFILE(no_table.f), nullptr);
  EXPECT_EQ(readOLITableFromFILE(nullptr), nullptr);
  EXPECT_EQ(OLITablePropSheet("x", 0, nullptr, nullptr), -1);
}

// Reads the sample table below MORA_SOURCE_DIR, or below the parent of the working directory when
// that is unset.
std::string Pile_Table() {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/tab_pile.oli");
}

TEST_F(OliViewTest, TableModelOfTheWritersBlockPrintsBackByteForByte) {
  const std::string file = Pile_Table();
  ASSERT_FALSE(file.empty()) << "set MORA_SOURCE_DIR";
  Stream in(file);
  OLITable* table = readOLITableFromFILE(in.f);
  ASSERT_NE(table, nullptr);
  // Three boundaries separate four columns.
  EXPECT_EQ(table->columns, 4);
  EXPECT_EQ(table->boundaries, (std::vector<double>{4, 10, 10}));
  EXPECT_EQ(table->headings.size(), 3u);
  ASSERT_EQ(table->rows.size(), 4u);
  EXPECT_EQ(table->rows[0].text, "   1  0.00   -120.5   12.00");
  // The row mark is kept apart with its leading blank, so the cells end at "12.00" and printing
  // has to join text, mark and line end again.
  EXPECT_EQ(table->rows[0].mark, " \xCE{\xCEL 0 -1 -1 1.000000 1.000000 }");
  EXPECT_EQ(table->rows[1].mark, "");
  OLITableInfo info;
  ASSERT_EQ(getOLITableInfo(table, nullptr, &info), 1);
  EXPECT_EQ(info.columns, 4);
  EXPECT_EQ(info.heading_lines, 3);
  EXPECT_EQ(info.body_lines, 4);
  const size_t start = file.find("#SHOWTABLE");
  // The 13 is the length of "#END_OF_TEXT" with its line end, which puts end just behind the
  // block.
  const size_t end = file.find("#END_OF_TEXT\n") + 13;
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(printOLITable(f, table), 1); }),
            file.substr(start, end - start));
  EXPECT_EQ(printOLITable(nullptr, table), 0);
  deleteOLITable(table);
}

TEST_F(OliViewTest, BlockFormsAndCutBlocksReadWithoutLosingBytes) {
  // rows and has_end are the expected model. A block whose column line is " 0 0 0 0" stops there
  // with no rows and no end line; a block cut in its body keeps the last line as a row even
  // without a line end, which gives the two rows " a" and " b".
  struct Case {
    const char* name;
    std::string bytes;
    size_t rows;
    bool has_end;
  } cases[] = {
      {"text block, CR LF", "#SHOWTABLE\r\n 0 0 0\r\n 0 0 -1 -1\r\n Zeile\r\n#END_OF_TEXT\r\n", 1,
       true},
      {"one-line caption block", "#SHOWTABLE\n 0 0 1\n Titel\n 0 0 0 0\n", 0, false},
      {"cut in the body", "#SHOWTABLE\n 1 0 0\n Kopf\n 0 0 -1 -1\n a\n b", 2, false},
      {"cut in the captions", "#SHOWTABLE\n 3 0 0\n nur eine\n", 0, false},
      {"captions in three groups", "#SHOWTABLE\n 1 1 1\n a\n b\n c\n 1 0 -1 -1 1\n 4.0\n k\n x\n"
                                   "#END_OF_TEXT\n", 1, true},
  };
  for (const Case& c : cases) {
    // The name steers the test: a case whose name begins with "cut" ends with the stream, the
    // others get further lines behind them that must not be read into the table.
    const bool cut = std::string(c.name).rfind("cut", 0) == 0;
    Stream in(cut ? c.bytes : c.bytes + "#SETYPOS\n1 0.1\n");
    OLITable* t = readOLITableFromFILE(in.f);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->rows.size(), c.rows) << c.name;
    EXPECT_EQ(t->has_end, c.has_end) << c.name;
    const std::string printed = Written([&](FILE* f) { printOLITable(f, t); });
    // substr stops at the end of the case's bytes, so output that ran on into the added lines
    // would differ.
    EXPECT_EQ(printed, c.bytes.substr(0, printed.size())) << c.name;
    deleteOLITable(t);
  }
  Stream none("#SHOWPARA\n0x0\n");
  EXPECT_EQ(readOLITableFromFILE(none.f), nullptr);
}

TEST_F(OliViewTest, ActivatedTableIsDrawnIntoItsRectangle) {
  Stream in(Pile_Table());
  OLITable* table = readOLITableFromFILE(in.f);
  ASSERT_NE(table, nullptr);
  // Words 1 to 4 give the rectangle from (10, 10) to (500, 200), the range in which the row found
  // below has to lie.
  const int layout[13] = {512, 10, 10, 500, 200, 255, 105, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(activateOLITable(table, layout), 1);
  deactivateOLITable(table);
  const Screen_Text* row = Find_Screen_Text("-120.5");
  ASSERT_NE(row, nullptr);
  EXPECT_GE(row->top, 10);
  EXPECT_LE(row->bottom, 200);
  EXPECT_EQ(Find_Screen_Text("\xCE{"), nullptr) << "format codes and row marks are not shown";
  // Here x0 and x1 are both 10, so the rectangle has no width and the call must refuse it.
  const int empty[13] = {512, 10, 10, 10, 200};
  EXPECT_EQ(activateOLITable(table, empty), 0);
  deleteOLITable(table);
}

// The column lines run through the blank that leads each column, never
// through a digit: over the pile's resistance table the rounded character
// cell fell a pixel a column behind the text, and the lines cut "3728.2│6".
TEST_F(OliViewTest, ColumnLinesCutNoCharacter) {
  // The boundaries count characters from the left edge. In the first body row 3728.26 fills
  // positions 21 to 27, and boundary 28 falls on the blank after it; a line drawn slightly too far
  // left would cut the 6.
  Stream in(
      "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 5\n 4.000000 13.000000 19.000000 28.000000 37.000000\n"
      "   LK   RULS,k    gt   RULS,d   EULS,d       mu\n"
      "           kN     -       kN       kN        -\n"
      "   1  5219.57  1.40  3728.26  1304.11    0.35\n"
      "   4  5219.57  1.40  3728.26  2060.54    0.55\n#END_OF_TEXT\n");
  OLITable* table = readOLITableFromFILE(in.f);
  ASSERT_NE(table, nullptr);
  const int layout[13] = {512, 10, 10, 600, 200, 255, 105, 0, 0, 1, 0, 0, 0};
  // Drops the calls recorded so far, so that the count at the end covers this drawing alone.
  Clear_Px_Calls();
  ASSERT_EQ(activateOLITable(table, layout), 1);
  deactivateOLITable(table);
  const Screen_Text* row = Find_Screen_Text("1304.11");
  ASSERT_NE(row, nullptr);
  const std::string& text = row->text;
  // The row's box is the text's true width: its characters' advance.
  const double cell = static_cast<double>(row->right - row->left) / static_cast<double>(text.size());
  int lines = 0;
  for (const Px_Call& c : Px_Calls_Named("pxLine")) {
    // Equal x at both ends marks a vertical line; other lines are not column boundaries.
    if (c.args.size() < 4 || c.args[0] != c.args[2]) continue;
    ++lines;
    // The distance from the row's start divided by the width of one character, cut to a whole
    // number, is the index of the character the line crosses.
    const int k = static_cast<int>((c.args[0] - row->x) / cell);
    ASSERT_TRUE(k >= 0 && k < static_cast<int>(text.size())) << c.args[0];
    EXPECT_EQ(text[static_cast<size_t>(k)], ' ') << "a line at x " << c.args[0] << " through \"" << text << "\"";
  }
  // One line for each of the five boundaries. Without this count the loop would also pass if no
  // line had been drawn.
  EXPECT_EQ(lines, 5);
  OLITableInfo info;
  ASSERT_EQ(getOLITableInfo(table, layout, &info), 1);
  EXPECT_GE(info.width, row->right - row->left) << "the table's width holds its widest line";
  deleteOLITable(table);
}

// Links the menu to the end of the sheet: the entry's function sets it, Table_Done reports it, and
// Table_Menu clears it.
int g_menu_chosen = 0;
void Choose_End() { g_menu_chosen = 1; }
// The menu and its parts are static because the sheet uses them through the returned pointer after
// this function has ended. The choice is cleared here, as a leftover 1 would end a new sheet at
// its first event.
MEN_HEAD_t* Table_Menu() {
  static char text[] = "Ende Tabelle";
  static MEN_TEXT_t entries[] = {{text, 1, nullptr, nullptr, 0, Choose_End}};
  static MEN_HEAD_t menu{1, 12, 0, 0, 0, entries};
  g_menu_chosen = 0;
  return &menu;
}
int Table_Done() { return g_menu_chosen; }

TEST_F(OliViewTest, TableSheetShowsTheTableUntilClosed) {
  Stream in(Pile_Table());
  OLITable* table = readOLITableFromFILE(in.f);
  ASSERT_NE(table, nullptr);
  // Closed by the window's close, then through its menu's hooks.
  Start_Script("sheet \"Informationen\"\nexpect text \"-120.5\"\nclose\n");
  EXPECT_EQ(OLITablePropSheetEx("Informationen", 0, table, nullptr, nullptr), 0);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_TRUE(Transcript_Contains("TABLE: 0001_TABLE.OLI Informationen"));
  const OLITableHooks hooks{Table_Menu, Table_Done, nullptr};
  // The script contains no close: choosing the entry runs Choose_End, and the next question to
  // Table_Done ends the sheet. The end hook is null here and must not be called.
  Start_Script("click \"Menü\"\nmenu \"Ende Tabelle\"\n");
  EXPECT_EQ(OLITablePropSheetEx("Tabelle", 0, table, nullptr, &hooks), 0);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  // VUKSetCloseFct returns the handler set before, so null shows that neither sheet left its own
  // behind.
  EXPECT_EQ(VUKSetCloseFct(nullptr), nullptr) << "the window's close handler is put back";
  deleteOLITable(table);
}

}  // namespace
