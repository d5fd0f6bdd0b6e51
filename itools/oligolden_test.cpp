// Whole small output lists written through the text writer, compared byte
// for byte (code page 850) with the fixtures in testdata/oli/. A list that
// differs is written beside the test's temporary files for a diff.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/olicols.h"
#include "itools/oliheads.h"
#include "itools/olipara.h"
#include "platform/testing/test_files.h"

namespace oligolden_test {

std::string Fixture_Path(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : "..") + "/itools/testdata/oli/" + name;
}

void Expect_Fixture(const char* name, const std::string& written) {
  const std::string expected = testing_files::Read_All(Fixture_Path(name));
  ASSERT_FALSE(expected.empty()) << "fixture " << name << " missing";
  if (written == expected) return;
  const std::string actual = ::testing::TempDir() + name;
  testing_files::Write_All(actual, written);
  ADD_FAILURE() << name << " differs; written list in " << actual;
}

// A chapter of a pile report at the program's format level.
void Write_Paragraph_List(FILE* f) {
  Oli_Init_Headings(3, 1, 0);
  Oli_Print_Heading(f, 1, "Axialer Pfahlwiderstand");
  Oli_Print_Heading(f, 2, "Eingangswerte");
  Oli_Set_Trim_Zeros(1);
  Oli_Print_Text(f, "Pfahlfußfläche A = %.3f m², Umfang U = %.2f m", 0.7854, 3.0);
  Oli_Set_Trim_Zeros(0);
  Oli_Set_Column_Font(3);
  Oli_Set_Columns_2(0, 2.5);
  Oli_Print_Column_Cell(f, "%s", "D");
  Oli_Print_Column_Cell(f, "%s", "Pfahldurchmesser");
  Oli_Print_Column_Cell(f, "%s", "L");
  Oli_Print_Column_Cell(f, "%s", "Pfahllänge");
  Oli_End_Columns(f);
  Oli_Print_Heading(f, 2, "Nachweise");
  Oli_Print_Check(f, "R╬\\c,d╬r", 1250.0, ">=", 980.4, 1, "", "erfüllt", "nicht erfüllt");
  Oli_Print_Check(f, "s", 2.345, "<=", 2.0, 2, "cm", "", "zu groß");
  Oli_Print_Table_Line(f, "Tabelle %d", 1);
  Oli_Print_Heading(f, 1, "Setzungen");
  Oli_Close_Bookmarks(f);
}

// The same kinds of lines in the older block form.
void Write_Block_List(FILE* f) {
  Oli_Set_Format_Level(334);
  Oli_Init_Headings(2, 1, 0);
  Oli_Print_Heading(f, 1, "Eingabe");
  Oli_Print_Title_Line(f, "Bodenschichten");
  Oli_Print_Text(f, "Wichte ╬_╬\\k╬r = %.1f kN/m\xFA", 19.0);
  Oli_Print_Table_Line(f, "Schicht %d: %s", 1, "Sand");
  Oli_Set_Symbol_Folder("pfahl\\");
  Oli_Print_Symbol_Picture(f, 4.0, 2.5, "BOHRPFAHL.OCM");
  Oli_Print_Heading(f, 2, "Lasten");
  Oli_Print_Check(f, "V", 3.0, "<", 2.5, 1, "ist", "erfüllt", "nicht erfüllt");
}

TEST(OliGoldenTest, ParagraphList) {
  Expect_Fixture("text_para.oli", testing_files::Written(Write_Paragraph_List));
}

TEST(OliGoldenTest, BlockList) { Expect_Fixture("text_block.oli", testing_files::Written(Write_Block_List)); }

}  // namespace
