/*
 * Checks the exchange file byte by byte and the entries read back from it, using a small T-shaped
 * section served by callbacks or by a wall record. Each test works in its own scratch directory,
 * where the component identifier fixes the name of the exchange file. The editing tests replace
 * the external program by a shell script that notes its arguments and may put a prepared section
 * in place. Entries live in a list shared by the whole process, so the fixture empties it at the
 * end of each test and the counts start from zero.
 */
#include "tarvextr/profiles/qimport_xprt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_liro.h"

namespace qimport_xprt_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

// The directory is a member and so exists before the constructor body builds the identifier from
// it. With the default id the exchange file is Pfahl1XPRT.TMP in that directory.
struct Component {
  ScratchDir dir;
  explicit Component(const char* id = "Pfahl1") { Set_Component_Id((dir.path() + "/" + id).c_str()); }
  ~Component() { Free_All_QImport_Entries(); }
};

// A T of three nodes and two lines (cm).
const QImport_XPRT_Node kNodes[] = {{1, -10, 0}, {2, 10, 0}, {3, 0, 20}};
// Wall 1 has distinct numbers in nearly all its fields, so a swapped column shows up in the
// expected text; wall 2 covers the zeros.
const QImport_XPRT_Wall kWalls[] = {{1, 1, 2, 7, 1.4, 1.6, 0.5, 90, 180, {1, 2, 3, 4}},
                                    {2, 1, 3, 0, 1.0, 1.0, 0, 0, 0, {0, 0, 0, 0}}};

int Node_Of_T(void*, int i, QImport_XPRT_Node* n) {
  if (i > 2) return 0;
  *n = kNodes[i];
  return 1;
}
// The user pointer, when not null, names the line index at which the callback fails. Only t1 is
// used as thickness, so the first line carries 1.4 here and not the mean of 1.5 that the wall
// writer gives.
int Line_Of_T(void* fail_at, int i, QImport_XPRT_Line* l) {
  if (fail_at && *static_cast<int*>(fail_at) == i) return 0;
  *l = {kWalls[i].number, kWalls[i].start, kWalls[i].end, kWalls[i].t1};
  return 1;
}

TEST(QImportXprtTest, LinesAreWrittenAndReadBackAsANewEntry) {
  Component c;
  QImport_XPRT_Lines s{"Steg und Flansch", 0, 3, 2, Node_Of_T, Line_Of_T, nullptr};
  QImport_Entry* e = Write_QImport_XPRT_Lines(&s);
  ASSERT_NE(e, nullptr);
  // Section number 0 or less: the numbers 1, 1000, 1001.
  const std::string expected =
      "\nOBJECT\n1 1000 1001\n«Steg und Flansch        »\n"
      "\nNODES 3\n1 -10 0\n2 10 0\n3 0 20\n"
      "\nLINES 2\n1 1 2 1.4\n2 1 3 1\n";
  EXPECT_EQ(Read_All(c.dir.File("Pfahl1XPRT.TMP")), expected);
  EXPECT_EQ(e->kind, 1);
  EXPECT_STREQ(e->name, "Steg und Flansch        ");
  EXPECT_EQ(e->text, expected);
  EXPECT_EQ(e->text_length, static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(Count_QImport_Entries(), 1);

  // A name of 30 characters is cut to 24; number 5 gives 4 and 5.
  s.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  s.number = 5;
  ASSERT_NE(Write_QImport_XPRT_Lines(&s), nullptr);
  // 41 bytes are the 14 up to the opening quote, 24 for the name, two quotes and the line break;
  // the count holds with one byte per quote.
  EXPECT_EQ(Read_All(c.dir.File("Pfahl1XPRT.TMP")).substr(0, 41), "\nOBJECT\n1 4 5\n«ABCDEFGHIJKLMNOPQRSTUVWX»\n");

  // Refused before writing, or a failing callback: null, no entry appended.
  int fail_at = 1;
  // The first two are turned down before the file is opened: no nodes, then no line callback. The
  // third fails at its second line, after the head, the nodes and one line have gone out, and
  // still must not leave an entry behind.
  const QImport_XPRT_Lines refused[] = {{"x", 1, 0, 2, Node_Of_T, Line_Of_T, nullptr},
                                        {"x", 1, 3, 2, Node_Of_T, nullptr, nullptr},
                                        {"x", 1, 3, 2, Node_Of_T, Line_Of_T, &fail_at}};
  for (const QImport_XPRT_Lines& r : refused) EXPECT_EQ(Write_QImport_XPRT_Lines(&r), nullptr);
  EXPECT_EQ(Write_QImport_XPRT_Lines(nullptr), nullptr);
  EXPECT_EQ(Count_QImport_Entries(), 2);
}

TEST(QImportXprtTest, WallRecordWritesItsWallLinesAndValues) {
  Component c;
  QImport_Wall_Record r;
  r.name = "T";
  r.number = 3;
  r.node_count = 3;
  r.line_count = 2;
  r.nodes = kNodes;
  r.walls = kWalls;
  r.value_count = 12;  // only ten values travel
  for (int i = 0; i < 10; ++i) r.values[i] = i + 1;
  QImport_Entry* e = Import_QImport_Wall_Record(&r);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->text),
            "\nOBJECT\n1 2 3\n«T                       »\n"
            "\nNODES 3\n1 -10 0\n2 10 0\n3 0 20\n"
            // mean thickness (1.4 + 1.6) / 2
            "\nLINES 2\n1 1 2 1.5\n2 1 3 1\n"
            "\nNEWLINES\n1 1 2 0 0 1.4 1.6 0.5 7 1 2 3 4 1 90 180 0\n2 1 3 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n -1\n"
            "12 1 2 3 4 5 6 7 8 9 10\n");
  // Without values no values line; the LIRO.EIN writer reads the walls back
  // in radians.
  r.value_count = 0;
  e = Import_QImport_Wall_Record(&r);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(std::string(e->text).find("0 0 0 0 1 0 0 0\n -1\n"), std::string::npos);
  // Nothing may follow the -1 line, so the line break after it is the last character.
  EXPECT_EQ(std::string(e->text).back(), '\n');
  EXPECT_EQ(std::string(e->text).find("12 1 2"), std::string::npos);

  QImport_XPRT_Node n;
  QImport_XPRT_Wall w;
  QImport_XPRT_Values v;
  // Index 3 is the first one outside three nodes; the next call tries the other end with -1.
  EXPECT_EQ(Get_Wall_Record_Node(&r, 3, &n), 0);
  EXPECT_EQ(Get_Wall_Record_Line(&r, -1, &w), 0);
  EXPECT_EQ(Get_Wall_Record_Values(&r, 0, &v), 0);  // no values
  r.value_count = 2;
  // The values form a single record, so index 1 fails although two numbers are stored.
  EXPECT_EQ(Get_Wall_Record_Values(&r, 1, &v), 0);
  EXPECT_EQ(Get_Wall_Record_Values(&r, 0, &v), 1);
  EXPECT_EQ(v.count, 2);
}

TEST(QImportXprtTest, AFileWithoutObjectNumbersOrFullNameEmptiesTheEntry) {
  Component c;
  const std::string file = c.dir.File("Pfahl1XPRT.TMP");
  // In order: no OBJECT line, two numbers where the scan stops at the quote, and a name of 4
  // characters in place of 24.
  const char* bad[] = {"\nNODES 1\n1 0 0\n", "\nOBJECT\n1 2\n«T                       »\n",
                       "\nOBJECT\n1 2 3\n«kurz»\n"};
  for (const char* text : bad) {
    QImport_Entry* e = New_QImport_Entry();
    // Kind and name are filled beforehand, so the zeros found later prove that the reader cleared
    // them and not that they were never set.
    e->kind = 2;
    std::strcpy(e->name, "alt                     ");
    ASSERT_TRUE(Write_All(file, text));
    Read_QImport_XPRT_File(e);
    EXPECT_EQ(e->kind, 0) << text;
    EXPECT_STREQ(e->name, "") << text;
    EXPECT_EQ(e->text, nullptr) << text;
    EXPECT_EQ(e->text_length, 0) << text;
  }
  std::filesystem::remove(file);
  // With the file gone the open itself fails, and the entry must be emptied all the same.
  QImport_Entry* e = New_QImport_Entry();
  e->kind = 1;
  Read_QImport_XPRT_File(e);
  EXPECT_EQ(e->kind, 0);
}

TEST(QImportXprtTest, TwoComponentsOfOneDirectoryKeepTheirExchangesApart) {
  Component c("Pfahl1");
  QImport_XPRT_Lines s{"eins", 1, 3, 2, Node_Of_T, Line_Of_T, nullptr};
  ASSERT_NE(Write_QImport_XPRT_Lines(&s), nullptr);
  // Both identifiers share their first characters, so a shortened file name would make the second
  // write replace the first file.
  Set_Component_Id(c.dir.File("Pfahl2").c_str());
  s.name = "zwei";
  ASSERT_NE(Write_QImport_XPRT_Lines(&s), nullptr);
  EXPECT_NE(Read_All(c.dir.File("Pfahl1XPRT.TMP")).find("«eins"), std::string::npos);
  EXPECT_NE(Read_All(c.dir.File("Pfahl2XPRT.TMP")).find("«zwei"), std::string::npos);
}

TEST(QImportXprtTest, RenameOverwritesTheQuotedFieldInPlace) {
  Component c;
  QImport_XPRT_Lines s{"HEB 200 geschweisst", 1, 3, 2, Node_Of_T, Line_Of_T, nullptr};
  QImport_Entry* e = Write_QImport_XPRT_Lines(&s);
  ASSERT_NE(e, nullptr);
  const int length = e->text_length;
  EXPECT_EQ(Rename_QImport_Entry(e, "Stütze"), 1);
  EXPECT_STREQ(e->name, "Stütze                  ");
  // 47 characters reach from the start into the NODES line, which shows that the closing quote and
  // the text behind it have not moved. The old name was longer than the new one, so blanks must
  // cover its rest.
  EXPECT_EQ(std::string(e->text).substr(0, 47), "\nOBJECT\n1 0 1\n«Stütze                  »\n\nNODES");
  EXPECT_EQ(e->text_length, length);

  QImport_Entry* no_field = New_QImport_Entry();
  no_field->text_length = 17;
  no_field->text = static_cast<char*>(std::malloc(17));
  // 17 bytes with the terminator. The quotes enclose nothing, so there is no field to overwrite,
  // yet the entry's own name still changes.
  std::memcpy(no_field->text, "\nOBJECT\n1 0 1\n«»", 17);
  EXPECT_EQ(Rename_QImport_Entry(no_field, "x"), 0);
  EXPECT_STREQ(no_field->name, "x                       ");
  EXPECT_EQ(Rename_QImport_Entry(New_QImport_Entry(), "x"), 0);
}

// EXEC with a stand-in cross-section program that writes a canned section
// into the exchange file named by its second argument.
struct Installed : Component {
  // Component is the base and is built first, so dir can be used in these initialisers.
  EnvGuard exec{"EXEC", dir.path().c_str()};
  EnvGuard dirs{"VUK_SPAWN_DIRS", dir.File("KX-LIRO").c_str()};
  Installed() {
    std::filesystem::create_directory(dir.File("KX-LIRO"));
    // Kind 2 and another name set the answer apart from the sections the tests send, which have
    // kind 1.
    Write_All(dir.File("canned"), "\nOBJECT\n2 0 1\n«Rohr                    »\nPOLYS 0\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n");
  }
  // The fragment runs as a shell script in which $1 is the mode and $2 the exchange file.
  void Program(const std::string& then) {
    ASSERT_TRUE(testing_files::Write_Companion_Script(dir.File("KX-LIRO/L.EXE"), then));
  }
  std::string Arguments() { return Read_All(dir.File("KX-LIRO/L.EXE.args")); }
};

TEST(QImportXprtTest, EditHandsTheSectionToTheCrossSectionProgramAndReadsItBack) {
  Installed in;
  QImport_XPRT_Lines s{"T", 1, 3, 2, Node_Of_T, Line_Of_T, nullptr};
  QImport_Entry* e = Write_QImport_XPRT_Lines(&s);
  ASSERT_NE(e, nullptr);
  const std::string sent = e->text;
  // Keeps a copy of what arrived, then puts the prepared section in its place as the answer.
  in.Program("cp \"$2\" \"$2.seen\"; cp \"" + in.dir.File("canned") + "\" \"$2\"");
  EXPECT_EQ(Edit_QImport_Section(1, e), e);
  const std::string xprt = in.dir.File("Pfahl1XPRT.TMP");
  EXPECT_EQ(Read_All(xprt + ".seen"), sent) << "the entry's text went out";
  // One argument per line without the program name: mode, file, caller tag and the modeller
  // switch, here off.
  EXPECT_EQ(in.Arguments(), "1\n" + xprt + "\nKX-DENO\n0\n");
  EXPECT_EQ(e->kind, 2);
  EXPECT_STREQ(e->name, "Rohr                    ");
  // The waiting box was shown and taken away.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(1), "    KX-LIRO");
  EXPECT_FALSE(Message_Is_Shown());

  // No entry given: a new one is appended. A kind without a bit of the mode
  // is not sent.
  const int count = Count_QImport_Entries();
  QImport_Entry* fresh = Edit_QImport_Section(2, nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Count_QImport_Entries(), count + 1);
  // Leaves a mark only if a file was sent, and creates no answer. The entry has kind 2 and the
  // mode is 1, so nothing goes out; the closing colon lets the script end with success.
  in.Program("test -f \"$2\" && touch \"$2.sent\"; :");
  EXPECT_EQ(Edit_QImport_Section(1, fresh), fresh) << "nothing came back: unchanged";
  EXPECT_FALSE(std::filesystem::exists(xprt + ".sent"));
  EXPECT_EQ(fresh->kind, 2);
  // Nothing given and nothing returned: the result is null, and here it does not mean a missing
  // program.
  EXPECT_EQ(Edit_QImport_Section(1, nullptr), nullptr);
}

TEST(QImportXprtTest, EditWithoutTheCrossSectionProgramShowsTheInstallationBox) {
  Component c;
  // EXEC is set, but no KX-LIRO directory lies below it, so the access check is what fails.
  EnvGuard exec{"EXEC", c.dir.path().c_str()};
  QImport_Entry* e = New_QImport_Entry();
  EXPECT_EQ(Edit_QImport_Section(1, e), nullptr);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  // The bar is compared as 21 single bytes 0xDF, one for each block character of the message.
  EXPECT_EQ(Shown_Message_Boxes()[0].lines,
            (std::vector<std::string>{"INSTALLATIONSFEHLER ?", std::string(21, '\xDF'), "Das Programm KX-LIRO",
                                      "ist nicht verfügbar."}));
  EnvGuard no_exec{"EXEC", nullptr};
  EXPECT_EQ(Edit_QImport_Section(1, e), nullptr);
}

}  // namespace qimport_xprt_test
