/*
 * Checks the block reader and the exchange file against exact expected text. Each test builds
 * entries with Entry, which puts them into the process-wide list, and the file tests write that
 * list into a scratch directory and compare the whole content. Installed_Modeller extends this
 * setup with dummy programs, so the output can be checked with and without the modeller. Because
 * the list is shared, tests that compare output empty it with Free_All_QImport_Entries once they
 * are done; entries left behind would show up in the next file written.
 */
#include "tarvextr/profiles/qimport_liro.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_text.h"

namespace qimport_liro_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

// Builds a list entry from plain strings, keeping the rules the code under test expects: a name of
// 24 characters padded with blanks, and a length that counts the terminator. A null text leaves
// length 0 and no text.
QImport_Entry* Entry(int kind, const char* name, const char* text) {
  QImport_Entry* e = New_QImport_Entry();
  e->kind = kind;
  std::snprintf(e->name, sizeof e->name, "%-24s", name);
  if (text) {
    e->text_length = static_cast<int>(std::strlen(text)) + 1;
    // The entry owns this memory; it is released when the list is emptied.
    e->text = static_cast<char*>(std::malloc(e->text_length));
    std::memcpy(e->text, text, e->text_length);
  }
  return e;
}

// A thin-walled T: three nodes, two walls, as the cross-section program
// writes it (lengths in cm).
const char kThinWalled[] =
    "\nOBJECT\n1 0 1\n\xAE" "T 20                    \xAF\n"
    "NODES 3\n1 -10.0 0.0\n2 10.0 0.0\n3 0.0 20.0\n"
    "LINES 2\n1 1 2 1.5\n2 1 3 1.0\n"
    "NEWLINES\n1 1 2 0 0 1.4 1.6 0.5 0 1 2 3 4 1 90 180 0\n2 1 3 0 0 1.0 1.0 0 0 0 0 0 0 1 0 0 0\n -1\n"
    "FEMVALUES\n10 1 2 3 4 5 6 7 8 9 10\n";

// Walks one text through several searches to show that each search sets the reading position anew,
// and what a failed search leaves behind.
TEST(QImportTextTest, BlocksAreFoundAfterALineBreakAndHandOutTheirLines) {
  QImport_Entry* e = Entry(1, "T", kThinWalled);
  int count = -1;
  ASSERT_EQ(Find_QImport_Block(e, "LINES", &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(Next_QImport_Line(), "1 1 2 1.5");
  EXPECT_STREQ(Next_QImport_Line(), "2 1 3 1.0");
  // NEWLINES is a block of its own, not LINES.
  ASSERT_EQ(Find_QImport_Block(e, "NEWLINES", nullptr), 1);
  EXPECT_STREQ(Next_QImport_Line(), "1 1 2 0 0 1.4 1.6 0.5 0 1 2 3 4 1 90 180 0");
  // A failed search returns 0, leaves no line to hand out and does not touch count, which still
  // holds the 2 from LINES.
  EXPECT_EQ(Find_QImport_Block(e, "POLYS", &count), 0);
  EXPECT_EQ(Next_QImport_Line(), nullptr);
  EXPECT_EQ(count, 2);
  // The last line: found, no line after it.
  ASSERT_EQ(Find_QImport_Block(e, "FEMVALUES", nullptr), 1);
  EXPECT_STREQ(Next_QImport_Line(), "10 1 2 3 4 5 6 7 8 9 10");
  EXPECT_EQ(Next_QImport_Line(), nullptr);

  // The first line is never a block line; a word without number keeps the value.
  QImport_Entry* f = Entry(2, "P", "POLYS 1\nx\nPOLYS\n");
  // A value that the text does not contain: had the first line matched, count would be 1, so the 7
  // proves that the bare POLYS in the third line was found.
  count = 7;
  EXPECT_EQ(Find_QImport_Block(f, "POLYS", &count), 1);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(Next_QImport_Line(), nullptr);
  // An entry without text is searched without harm and simply has no blocks.
  EXPECT_EQ(Find_QImport_Block(Entry(2, "Q", nullptr), "POLYS", &count), 0);
  Free_All_QImport_Entries();
}

// Sets the component identifier to P1 inside the scratch directory, so the default suffix makes
// the exchange file P1LIRO.EIN there.
struct Component {
  ScratchDir dir;
  Component() { Set_Component_Id((dir.path() + "/P1").c_str()); }
  std::string Exchange() const { return Read_All(dir.File("P1LIRO.EIN")); }
};

// Covers the ways an entry can end without the modeller: no NODES gives -1 and nothing more, a
// thin-walled section stops after its walls although its text has NEWLINES and FEMVALUES, and kind
// 3 has only its head.
TEST(QImportLiroTest, ExchangeFileHoldsEveryEntryWithoutTheModeller) {
  Component c;
  Entry(1, "ohne Knoten", "\nOBJECT\n1 0 1\n");
  Entry(1, "T 20", kThinWalled);
  // The outline (polygon 0) and one hole.
  Entry(2, "Rohr", "\nOBJECT\n2 0 1\nPOLYS 1\n3\n1 0 0 0\n2 10 0 0.5\n3 0 10 0\n1\n1 2 2 0\n");
  Entry(3, "andere", "\nOBJECT\n3 0 1\n");
  EXPECT_EQ(Write_Querschnittsdatei(), 0);
  EXPECT_EQ(c.Exchange(),
            "\n#Q000001\n 1 0 /\n 'ohne Knoten             ' /\n -1\n"
            "\n#Q000002\n 1 0 /\n 'T 20                    ' /\n"
            " 3 /\n 1 -10.000000 0.000000 /\n 2 10.000000 0.000000 /\n 3 0.000000 20.000000 /\n"
            " 2 /\n 1 1 2 1.500000 /\n 2 1 3 1.000000 /\n"
            "\n#Q000003\n 2 0 /\n 'Rohr                    ' /\n"
            " 1 /\n 3 /\n 1 0.000000 0.000000 0.000000 /\n 2 10.000000 0.000000 0.500000 /\n"
            " 3 0.000000 10.000000 0.000000 /\n 1 /\n 1 2.000000 2.000000 0.000000 /\n"
            "\n#Q000004\n 3 0 /\n 'andere                  ' /\n");
  Free_All_QImport_Entries();
  // An empty list still creates the file, with nothing in it, so the earlier content is gone.
  EXPECT_EQ(Write_Querschnittsdatei(), 0);
  EXPECT_EQ(c.Exchange(), "");
}

// EXEC with the cross-section program and its modeller, executable.
struct Installed_Modeller : Component {
  // Initialised after the base class, whose dir supplies the path.
  EnvGuard exec{"EXEC", dir.path().c_str()};
  Installed_Modeller() {
    std::filesystem::create_directory(dir.File("KX-LIRO"));
    for (const char* program : {"L.EXE", "Trapzel.exe"}) {
      // The content does not matter, since the installation test only asks for execute permission.
      Write_All(dir.File(std::string("KX-LIRO/") + program), "#!/bin/sh\n");
      ::chmod(dir.File(std::string("KX-LIRO/") + program).c_str(), 0755);
    }
  }
};

// Compares the complete modeller output: the wall count repeated, the NEWLINES records, and one
// values line for each of the four forms.
TEST(QImportLiroTest, ModellerAddsWallLinesAndCalculationValues) {
  Installed_Modeller m;
  Entry(1, "T 20", kThinWalled);
  // The count and up to ten values decide the flag of the values line.
  Entry(1, "zwei Werte", "\nNODES 0\nLINES 0\nFEMVALUES\n2 1.5 2.5\n");
  // One value reads two numbers, the count and 1.5, which selects flag 4; the entry after it has
  // no FEMVALUES and gets flag 0.
  Entry(1, "ein Wert", "\nNODES 0\nLINES 0\nFEMVALUES\n1 1.5\n");
  Entry(1, "keine Werte", "\nNODES 0\nLINES 0\n");
  Enable_QImport_Modeller();
  EXPECT_EQ(Write_Querschnittsdatei(), 0);
  // The six values that the short records share: with the two written before them they make the
  // eight values of every record.
  const std::string zeros = " 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000";
  EXPECT_EQ(m.Exchange(),
            "\n#Q000001\n 1 1 /\n 'T 20                    ' /\n"
            " 3 /\n 1 -10.000000 0.000000 /\n 2 10.000000 0.000000 /\n 3 0.000000 20.000000 /\n"
            " 2 /\n 1 1 2 1.500000 /\n 2 1 3 1.000000 /\n"
            // code, number, nodes, thicknesses, third value, four values,
            // angles 90 and 180 degrees in radians.
            " 2 /\n 0 1 1 2 1.400000 1.600000 0.500000 1.000000 2.000000 3.000000 4.000000 1.570796 3.141593 /\n"
            " 0 2 1 3 1.000000 1.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /\n"
            // all eleven numbers: w1, w2, w5 ... w10.
            " 44 1.000000 2.000000 5.000000 6.000000 7.000000 8.000000 9.000000 10.000000 /\n"
            "\n#Q000002\n 1 1 /\n 'zwei Werte              ' /\n 0 /\n 0 /\n 0 /\n -1\n"
            " 12 1.500000 2.500000" + zeros + " /\n"
            "\n#Q000003\n 1 1 /\n 'ein Wert                ' /\n 0 /\n 0 /\n 0 /\n -1\n"
            " 4 1.500000 0.000000" + zeros + " /\n"
            "\n#Q000004\n 1 1 /\n 'keine Werte             ' /\n 0 /\n 0 /\n 0 /\n -1\n"
            " 0 0.000000 0.000000" + zeros + " /\n");
  Free_All_QImport_Entries();
}

// Separates the direct test, which looks at the files on each call, from Use_QImport_Modeller,
// which remembers its first answer.
TEST(QImportLiroTest, ModellerIsUsedOnlyWhenSwitchedOnAndInstalled) {
  {
    Installed_Modeller m;
    EXPECT_EQ(Is_QImport_Modeller_Installed(), 1);
    // The installation is complete, so this 0 comes from the switch alone. Nothing is remembered
    // yet, and the call after Enable_QImport_Modeller can still return 1.
    EXPECT_EQ(Use_QImport_Modeller(), 0);  // switch off
    Enable_QImport_Modeller();
    EXPECT_EQ(Use_QImport_Modeller(), 1);
    // Tested once: a removed modeller still counts.
    std::filesystem::remove(m.dir.File("KX-LIRO/Trapzel.exe"));
    EXPECT_EQ(Is_QImport_Modeller_Installed(), 0);
    EXPECT_EQ(Use_QImport_Modeller(), 1);
  }
  // A second, complete installation, in which only the execute permission of one program is then
  // taken away.
  Installed_Modeller m;
  ::chmod(m.dir.File("KX-LIRO/L.EXE").c_str(), 0644);
  // Asks the direct test, because Use_QImport_Modeller would still answer with the remembered 1.
  EXPECT_EQ(Is_QImport_Modeller_Installed(), 0);
  EnvGuard no_exec{"EXEC", nullptr};
  EXPECT_EQ(Is_QImport_Modeller_Installed(), 0);
}

TEST(QImportLiroTest, CountsTheTextDoesNotBackAndAFileThatCannotBeMade) {
  Component c;
  Entry(1, "kurz", "\nNODES 2000000000\n1 1 2\nLINES 1\n");
  // Two points are announced and one is there, so writing ends inside the first polygon.
  Entry(2, "kurz", "\nPOLYS 2000000000\n2\n1 0 0 0\n");
  EXPECT_EQ(Write_Querschnittsdatei(), 0);
  EXPECT_EQ(c.Exchange(),
            "\n#Q000001\n 1 0 /\n 'kurz                    ' /\n 2000000000 /\n 1 1.000000 2.000000 /\n"
            // The block line after it is taken as a node, then the text ends.
            " 0 0.000000 0.000000 /\n 1 /\n"
            "\n#Q000002\n 2 0 /\n 'kurz                    ' /\n 2000000000 /\n 2 /\n"
            " 1 0.000000 0.000000 0.000000 /\n");
  Free_All_QImport_Entries();

  // The suffix is joined to the identifier, so the path leads through a directory P1/fehlt that
  // does not exist, and opening for writing fails.
  Set_Querschnittsdatei_Name("/fehlt/LIRO.EIN");
  Write_Querschnittsdatei();
  // Exactly one box: the successful write above showed none.
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0), "Dateieröffnungsfehler:");
  // Index 3 is the fourth line of the box, as the blank second line counts too.
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(3), "nicht erzeugt werden!");
}

}  // namespace
