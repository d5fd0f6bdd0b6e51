#include "resview/tableformat.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

namespace tableformat_test {

// Everything a stream received, as text.
std::string Written(FILE* f) {
  std::fflush(f);
  long n = std::ftell(f);
  std::rewind(f);
  std::string s(static_cast<size_t>(n), '\0');
  size_t got = std::fread(s.data(), 1, s.size(), f);
  s.resize(got);
  return s;
}

// Title section 0: a fixed line and a line with a format part; section 1 a
// line continued by a backslash; section 2 one line. References 13 and 11.
const char kDefinition[] =
    "#DEMO extra words\n"
    " 2 1 1 13 11\n"
    " Tabelle\n"
    " Objekt\x03\x03 Objekt %s (%d)\n"
    " erste\\\n"
    "zweite\n"
    "kein Blank: nicht gedruckt\n"
    "1 1\n"
    " Kopf\n"
    " Einheit\n"
    "1 0\n"
    " Summe\n"
    "2 1.5 3.25\n"
    "-1 2 3 4 5 6 7 2 0x10 9\n"
    " %8.3f %s\n"
    " %d\n"
    "\n"
    "#NOROWS\n"
    "0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0 0\n"
    "#ONEROW\n"
    "0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0\n"
    " %d\n";

class TableFormatTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("TAB.DEF");
    ASSERT_TRUE(Write_All(path_, kDefinition));
    ASSERT_EQ(TableFormat::addTableFormatFromFILE(path_.c_str()), 1);
  }
  ScratchDir dir_;
  std::string path_;
};

TEST_F(TableFormatTest, DefinitionReadIntoItsFields) {
  TableFormat* f = findTableFormat("DEMO");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->titleLines[0].size(), 2u);
  EXPECT_EQ(f->titleLines[1][0].text, " erste\nzweite");
  EXPECT_EQ(f->titleLines[0][1].format, " Objekt %s (%d)");
  EXPECT_EQ(f->layout[1], -1);
  EXPECT_EQ(f->layout[7], 7);
  EXPECT_EQ(f->formatFlags, 0x10);
  EXPECT_EQ(f->layout[8], 9);
  EXPECT_EQ(f->rowFormats.size(), 2u);
  // The continued line counts twice; the line without a blank not at all.
  EXPECT_EQ(f->printedTitleLineCount(1), 2);
  EXPECT_EQ(f->printedTitleLineCount(2), 0);

  TableFormat* none = findTableFormat("NOROWS");
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none->rowFormatText(0), "");
  testing_files::Stream s;
  EXPECT_FALSE(none->writeRow(s.f, 0, 1));
  TableFormat* one = findTableFormat("ONEROW");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->rowFormats.size(), 1u);
  EXPECT_EQ(one->formatFlags, 0);
  EXPECT_EQ(findNumberedTableFormat("DEMO", 1), nullptr);
}

TEST_F(TableFormatTest, HeadRowsAndEndByteForByte) {
  TableFormat* f = findTableFormat("DEMO");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->formatTitleLine(0, 1, "Stab", 3));
  testing_files::Stream s;
  ASSERT_TRUE(f->writeTableHead(s.f, false));
  ASSERT_TRUE(f->writeRow(s.f, 0, 2.5, "kN"));
  ASSERT_TRUE(f->writeTableEnd(s.f));
  EXPECT_EQ(Written(s.f),
            "\n#SHOWTABLE\n"
            " 2 2 0\n"
            " Tabelle\n Objekt Stab (3)\n erste\nzweite\n"
            " 1 1\n -1 2 2 3 4 5 6 7 1 0 9\n"
            " 1.500000 3.250000\n"
            " Kopf\n Einheit\n"
            "    2.500 kN\n"
            " Summe\n#END_OF_TEXT\n");

  // A cleared line is no longer counted or written; no end marker for a
  // layout value 1 of 0 or more.
  f->clearTitleLine(0, 1);
  f->layout[1] = 0;
  testing_files::Stream t;
  ASSERT_TRUE(f->writeTableHead(t.f, true));
  ASSERT_TRUE(f->writeTableEnd(t.f));
  std::string out = Written(t.f);
  EXPECT_EQ(out.rfind(" 1 2 0\n Tabelle\n erste", 0), 0u) << out;
  EXPECT_EQ(out.find("#END_OF_TEXT"), std::string::npos);
}

TEST_F(TableFormatTest, ConversionsMustFitTheArguments) {
  TableFormat* f = findTableFormat("DEMO");
  ASSERT_NE(f, nullptr);
  testing_files::Stream s;
  struct Case {
    const char* name;
    const char* format;
    bool ok;
  };
  const Case cases[] = {
      {"text for a double", " %s %s", false}, {"count written", " %n", false},
      {"star width", " %*f %s", false},       {"long int", " %ld %s", false},
      {"too few args", " %f %s %d", false},   {"double as lf", " %8.2lf%s", true},
      {"percent sign", " %f%% %s", true},
  };
  for (const Case& c : cases) {
    f->rowFormats[0].text = c.format;
    EXPECT_EQ(f->writeRow(s.f, 0, 1.0, "x"), c.ok) << c.name;
  }
  // A negative value below the last digit prints as zero; %g as it is.
  f->rowFormats[0].text = " %6.2f %.3g%s";
  EXPECT_TRUE(f->writeRow(s.f, 0, -1e-17, -1e-17, ""));
  EXPECT_TRUE(f->writeRow(s.f, 0, -0.006, -0.5, ""));
  EXPECT_TRUE(f->writeRow(s.f, 0, -0.0, 0.0, ""));
  EXPECT_EQ(Written(s.f), "     1.00x\n 1.000000% x\n   0.00 -1e-17\n  -0.01 -0.5\n   0.00 0\n");
  // A title format that does not fit leaves the line as it was.
  EXPECT_FALSE(f->formatTitleLine(0, 1, 1.0, 2));
  EXPECT_EQ(f->titleLines[0][1].text, " Objekt");
}

TEST_F(TableFormatTest, LineReferencesAndEditing) {
  TableFormat* f = findTableFormat("DEMO");
  ASSERT_NE(f, nullptr);
  int section = 0, line = 0;
  // 13: line 1 of section 2, which has one line only.
  EXPECT_FALSE(f->resolveLineRef(0, &section, &line));
  EXPECT_EQ(section, 2);
  EXPECT_EQ(line, 1);
  section = 0;
  line = 1;
  section = 2;
  line = 0;
  EXPECT_TRUE(f->resolveLineRef(1, &section, &line));  // 11: line 1 of section 0
  EXPECT_EQ(section, 0);
  EXPECT_EQ(line, 1);
  EXPECT_TRUE(f->resolveLineRef(2, &section, &line));  // 0 keeps the defaults
  EXPECT_EQ(line, 1);
  EXPECT_FALSE(f->resolveLineRef(4, &section, &line));

  EXPECT_STREQ(f->nthPrintedTitleLine(0, 1), " Objekt");
  EXPECT_STREQ(f->nthPrintedTitleLine(2, 0), " ");
  EXPECT_EQ(f->resizeTitleSection(0, 1), 1);
  EXPECT_EQ(f->resizeTitleSection(5, 1), -1);
  EXPECT_FALSE(f->setTitleLineText(0, 1, "x"));
  EXPECT_TRUE(f->parseHeadingLine(0, 0, " neu\x03\x03 %d Stk"));
  EXPECT_TRUE(f->formatHeadingLine(0, 0, 4));
  EXPECT_EQ(f->headingLines[0][0].text, " 4 Stk");
}

TEST(TableFormatFile, BadDefinitionsStopTheReadingAndKeepTheFirst) {
  ScratchDir dir;
  std::string path = dir.File("BAD.DEF");
  const char* text =
      "#ONE\n0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0 1\n %d\n"
      "#ONE\n0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0 1\n %s\n"
      "#TWO\n0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0 1\n %d\n";
  ASSERT_TRUE(Write_All(path, text));
  testing::internal::CaptureStdout();
  EXPECT_EQ(TableFormat::addTableFormatFromFILE(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fehler bei TableFormat::addTableFormatFromFILE: \"#ONE\"\n");
  ASSERT_NE(findTableFormat("ONE"), nullptr);
  EXPECT_EQ(findTableFormat("ONE")->rowFormats[0].text, " %d");
  EXPECT_EQ(findTableFormat("TWO"), nullptr);

  // A last line without newline fails its definition.
  ASSERT_TRUE(Write_All(path, "#THREE\n0 0 0\n0 0\n0 0\n0\n0 0 1 0 0 0 0 1\n %d"));
  testing::internal::CaptureStdout();
  EXPECT_EQ(TableFormat::addTableFormatFromFILE(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fehler bei TableFormat::addTableFormatFromFILE: \"#THREE\"\n");
  EXPECT_EQ(findTableFormat("THREE"), nullptr);

  // A stray line; a missing file answers 0 without a message.
  ASSERT_TRUE(Write_All(path, "Unsinn\n"));
  testing::internal::CaptureStdout();
  TableFormat::addTableFormatFromFILE(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fehler bei TableFormat::addTableFormatFromFILE: \"Unsinn\"\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(TableFormat::addTableFormatFromFILE(dir.File("NONE.DEF").c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(TableFormatFile, ShippedFileHoldsTheViewFormats) {
  const char* src = std::getenv("MORA_SOURCE_DIR");
  std::string path = std::string(src ? src : "..") + "/resview/data/BEXATAB.DEF";
  testing::internal::CaptureStdout();
  ASSERT_EQ(TableFormat::addTableFormatFromFILE(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (const char* name : {"FEViewNode3DInfo", "FEViewNode2DInfo", "XY_CUT_DESC"})
    EXPECT_NE(findTableFormat(name), nullptr) << name;
  TableFormat* node = findTableFormat("FEViewNode3DInfo");
  ASSERT_NE(node, nullptr);
  testing_files::Stream s;
  EXPECT_TRUE(node->formatTitleLine(0, 0, "Feder 32"));
  EXPECT_TRUE(node->writeRow(s.f, 0, 1.0, 0.0, 0.0));
  EXPECT_TRUE(node->writeRow(s.f, 1));
  EXPECT_TRUE(node->writeRow(s.f, 2, 7, "Stab 1"));
  EXPECT_TRUE(findTableFormat("XY_CUT_DESC")->writeRow(s.f, 3, "a", "b", "c", "d", 0.0, 0.0, 1.0, 1.0, 1.4));
}

// The run divides the bedding across the pile's axis by the pile's width:
// a stress σ (the fonts' byte 0xE5, "Õ" in code page 850) in kN/m², 106.09
// kN/m² on the example's 0.88 m being 93.36 kN/m; the axial bedding stays
// a force per length. Table heads and curve titles name the unit of the
// numbers.
TEST(TableFormatFile, BeddingAcrossThePileIsAStress) {
  const char* src = std::getenv("MORA_SOURCE_DIR");
  const std::string def = testing_files::Read_All(std::string(src ? src : "..") + "/resview/data/BEXATAB.DEF");
  for (const char* part : {"      bfx      Õby      Õbz      bmx\n            [m]   [kN/m]  [kN/m²]  [kN/m²]  [kNm/m]",
                           " min Õby = %.2f kN/m²", " Õbz [kN/m²]"})
    EXPECT_NE(def.find(part), std::string::npos) << part;
  for (const char* gone : {"bfy", "bfz"}) EXPECT_EQ(def.find(gone), std::string::npos) << gone;
}

}  // namespace
