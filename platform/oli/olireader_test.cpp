/*
 * Feeds output lists to the reader, taken from golden files, scratch files and strings built in
 * the tests, and compares the resulting document with expected values. Lint joins the reader's
 * warnings with those of the layout and Show turns them into text, so an empty string stands for a
 * list without warnings. The tests go from whole lists through broken ones to the parts: numbers,
 * paragraphs, tables, x-y diagrams, drawings, embedded bytes and includes. Many ASSERT_ checks
 * settle a container's size before its elements are indexed, so they must stay ahead of the lines
 * that use them.
 */
#include "platform/oli/olireader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/oli/olipage.h"
#include "platform/oli/olitesting.h"
#include "platform/testing/test_files.h"

namespace olireader_test {

using namespace testing_files;
using oli_testing::Golden;

std::vector<Oli_Warning> Lint(const Oli_Document& doc) {
  std::vector<Oli_Warning> all = doc.warnings;
  const Oli_Pages pages = Oli_Lay_Out(doc);
  // The reader's warnings stay in front of the layout's; the table of broken lists compares by
  // index and depends on this order.
  all.insert(all.end(), pages.warnings.begin(), pages.warnings.end());
  return all;
}

// Gives one line per warning and "" for none, so comparing with "" prints the unexpected warnings
// when a test fails.
std::string Show(const std::vector<Oli_Warning>& warnings) {
  std::string out;
  for (const Oli_Warning& w : warnings) out += Oli_Format_Warning(w) + "\n";
  return out;
}

TEST(OliLintTest, EveryGoldenListLintsClean) {
  for (const char* name : {"comb_table.oli", "dim_pile_loads.oli", "notat_filled.oli", "notat_table.oli",
                           "pict_commands.oli", "plot_diagram.oli", "plot_pile_section.oli", "tab_pile.oli",
                           "tab_records.oli", "tab_titles.oli", "text_block.oli", "text_para.oli"}) {
    // Golden builds the path from MORA_SOURCE_DIR, or from the working directory when that is
    // unset, so without the variable the tests must run from the source root.
    const Oli_Document doc = Oli_Read_File(Golden(name));
    // Without this check a list that reads as nothing would pass, as it has nothing to warn about.
    EXPECT_FALSE(doc.blocks.empty()) << name;
    EXPECT_EQ(Show(Lint(doc)), "") << name;
  }
}

// Lists that are cut or hostile: each gives exactly its warnings (line
// and a part of the text) and never more blocks than it holds.
TEST(OliLintTest, CutAndHostileListsWarnWithTheirLine) {
  struct Case {
    const char* name;
    std::string list;
    // Line number and a part of the text, in the order Lint returns them.
    std::vector<std::pair<int, std::string>> warnings;
  };
  const std::string para = "#SHOWPARA\n0x0\n7\n-1\n Text\n#END_OF_TEXT\n0x0\n-1\n";
  const Case cases[] = {
      {"unknown directive names its line",
       "#SETYPOS\n1 0.1\n#SETFLAGS\n 896\n\n\n#FOO\n1 2\n" + para, {{7, "unknown directive #FOO"}}},
      {"paragraph cut before its closing record", para.substr(0, para.find("0x0\n-1\n", 10)),
       {{6, "unbalanced #SHOWPARA"}}},
      {"paragraph cut inside its text", "#SHOWPARA\n0x0\n7\n-1\n Text\n", {{5, "unbalanced #SHOWPARA"}}},
      {"paragraph interrupted by a directive", "#SHOWPARA\n0x0\n7\n-1\n Text\n#SETYPOS\n1 1\n",
       {{6, "unbalanced #SHOWPARA"}}},
      {"stray end line", "#END_OF_TEXT\n", {{1, "unbalanced #END_OF_TEXT"}}},
      {"table without its end", "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile\n", {{4, "unbalanced #SHOWTABLE"}}},
      {"caption count out of range", "#SHOWTABLE\n 5000 0 0\n", {{2, "out of range"}, {2, "unbalanced"}}},
      {"drawing without its end", "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 1  0 0 1 1\n",
       {{6, "unbalanced #SHOWGRAFIC"}}},
      {"unknown graphic command", "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 77 1 2\n -1\n",
       {{6, "unknown graphic command 77"}}},
      {"polygon short of its points", "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 18 1000000 0 0 1 1\n -1\n",
       {{6, "polygon of 100000 points"}}},
      {"embedded bytes cut", "75 4096 0 0 \xAE.bmp\xAF\n{0001\n", {{2, "cut before their '}'"}}},
      {"embedded bytes not hexadecimal", "75 4096 0 0 \xAE.bmp\xAF\n{00zz1}\n", {{2, "not clean hexadecimal"}}},
      {"bad slot", "#STOREYPOS\n12\n", {{2, "slot"}}},
      {"missing value line", "#SETYPOS\n", {{1, "without its value line"}}},
      {"missing include", "#INCLUDE\nfehlt.oli\n", {{1, "missing include fehlt.oli"}}},
      {"text outside blocks", "Hallo\n", {{1, "text outside a block"}}},
      {"x-y diagram cut in its values", "#SHOWXYPLOT\n0 0 0\n0 0 0 3\n1 0 1\n65 0 66 1\n0x0 1\n0 0 0\n0x38 1\n0 1\n"
       "0 0 0\n0x0\n#SETYPOS\n1 1\n", {{12, "unbalanced #SHOWXYPLOT"}}},
      {"x-y diagram with a word among its numbers", "#SHOWXYPLOT\n0 0 0\n0 0 0 3\n1 0 1\nzwei 0 66 1\n",
       {{5, "x-y diagram line is no numbers"}}},
      {"x-y diagram with too many graphs", "#SHOWXYPLOT\n0 0 0\n0 0 0 3\n0 0 0\n0x0 65\n",
       {{5, "more than 64 graphs"}, {5, "unbalanced #SHOWXYPLOT"}}},
      {"table head with words", "#SHOWTABLE\n 0 0 0\n 1 0\n -1 0 0 x\n#END_OF_TEXT\n",
       {{3, "fewer than four numbers"}}},
      {"rows and texts may start with #",
       "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n #1 Zeile\n#END_OF_TEXT\n#SHOWPARA\n0x0\n7\n-1\n #2\n#END_OF_TEXT\n0x0\n-1\n",
       {}},
  };
  for (const Case& c : cases) {
    const std::vector<Oli_Warning> got = Lint(Oli_Read_Bytes(c.list, "L.OLI"));
    // The loop below indexes c.warnings by the position in got, so the sizes must agree first. A
    // mismatch ends the whole test and the cases after it do not run.
    ASSERT_EQ(got.size(), c.warnings.size()) << c.name << "\n" << Show(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].line, c.warnings[i].first) << c.name << ": " << Show(got);
      // A substring is enough, so the rest of a message may be reworded without touching the
      // table.
      EXPECT_NE(got[i].text.find(c.warnings[i].second), std::string::npos) << c.name << ": " << Show(got);
    }
  }
}

// A line's numbers read as the C++ library reads each word, the sign of a
// zero included; the words that are no number end them.
TEST(OliReaderTest, NumbersReadAsTheLibraryReadsThem) {
  auto library = [](std::string_view word, double* v) {
    const std::from_chars_result r = std::from_chars(word.data(), word.data() + word.size(), *v);
    // The whole word must be used up; from_chars alone also succeeds on a numeric beginning, such
    // as the 1.2 of "1.2.3".
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
  };
  // Fixed words at the edges: leading zeros, a negative zero, and 15 or 16 digits with the point
  // at different places, where a shortcut in the conversion could round differently from the
  // library.
  std::vector<std::string> words = {"0",         "-0.000000",        "007.50",          "3.666667", "-0.176000",
                                    "0.1",       "999999999999999",  "1234567890123456", "0.000000000000001",
                                    "1.000000000000005", "123456.123456789", "-12345678901234.5"};
  // Random "%lf" values over many magnitudes.
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    // The upper 53 bits divided by 2^53 give a fraction from 0 up to but not including 1, which a
    // double holds exactly; the exponent runs from -20 to 39, so the values stay below 2^39.
    const double v = std::ldexp(double(random() >> 11) / double(1ull << 53), int(random() % 60) - 20);
    char text[64];
    // Odd rounds print six decimals, even ones a minus sign and nine decimals. The longest text
    // has 12 digits before the point and so fits easily into 64 bytes. Small values may print as
    // zero, also with the minus sign.
    std::snprintf(text, sizeof text, i % 2 ? "%lf" : "-%.9f", v);
    words.push_back(text);
  }
  for (const std::string& w : words) {
    double expected = 0;
    ASSERT_TRUE(library(w, &expected)) << w;
    // The blank in front and the 1 behind show that the word ends at its blank and that reading
    // goes on after it.
    const std::vector<double> n = Oli_Numbers(" " + w + " 1");
    ASSERT_EQ(n.size(), 2u) << w;
    // Compared exactly, not nearly: a result that is off in the last bit fails.
    EXPECT_EQ(n[0], expected) << w;
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign.
    EXPECT_EQ(std::signbit(n[0]), std::signbit(expected)) << w;
  }
  struct Case {
    const char* line;
    std::vector<double> numbers;
  };
  // Here the reader takes more than from_chars does: a leading plus and the 0x form are numbers
  // too, so "0x1F 2" gives 31 and 2. A word that is no number ends the list and hides what
  // follows: "7 x 2" gives just 7, and "1.2.3 2" gives nothing. A value too large for a double,
  // 1e999, counts as no number.
  const Case cases[] = {{"5. 2", {5, 2}},   {".5 2", {0.5, 2}},     {"+5 2", {5, 2}},  {"1e3 2", {1000, 2}},
                        {"0x1F 2", {31, 2}}, {"1.2.3 2", {}},       {"- 2", {}},       {"2-1 2", {}},
                        {"7 x 2", {7}},    {"-.5 1", {-0.5, 1}}, {"1e999 2", {}}};
  for (const Case& c : cases) EXPECT_EQ(Oli_Numbers(c.line), c.numbers) << c.line;
}

TEST(OliReaderTest, ParagraphRecordsGiveFontTabsIndentsAndSpaces) {
  // A record starts with its flags and ends at -1, and the texts up to #END_OF_TEXT belong to it.
  // After that end line comes either a separator with the next record or the closing record. In
  // the first record 0x70 is followed by font 3, "2 0.5" for the space before, "2 0.3 2 0.1" for
  // the two indents, and "0x0 2" announcing two tab lines.
  const std::string list =
      "\n#SHOWPARA\n0x70\n3\n2 0.5\n2 0.3 2 0.1\n0x0 2\n2 5\n2 10\n-1\n A\n#END_OF_TEXT\n"
      "0x1004\n2 0.25\n0x40\n4\n0x2\n1 2.5\n-1\n B\n C\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
      // A record with lines of its own writer before the font.
      "\n#SHOWPARA\n0x11\nmein Schreiber\n9\n2 0.2\n-1\n D\n#END_OF_TEXT\n0x0\n-1\n";
  const Oli_Document doc = Oli_Read_Bytes(list, "P.OLI");
  EXPECT_EQ(Show(doc.warnings), "");
  ASSERT_EQ(doc.blocks.size(), 2u);
  const auto& p = doc.blocks[0].paragraphs;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].format.font, 3);
  // The distance is the second number of its pair: "2 0.5" gives 0.5.
  EXPECT_DOUBLE_EQ(p[0].format.space_before, 0.5);
  EXPECT_DOUBLE_EQ(p[0].format.indent, 0.3);
  EXPECT_DOUBLE_EQ(p[0].format.indent2, 0.1);
  EXPECT_EQ(p[0].format.tabs, (std::vector<double>{5, 10}));
  // The blank in front of the text in the list is not part of it.
  EXPECT_EQ(p[0].lines[0].text, "A");
  EXPECT_EQ(p[1].format.font, 4);
  EXPECT_DOUBLE_EQ(p[1].format.space_before, 0.25);  // from the separator
  EXPECT_DOUBLE_EQ(p[1].format.tab_spacing, 2.5);
  ASSERT_EQ(p[1].lines.size(), 2u);
  EXPECT_EQ(p[1].lines[1].line, 21);
  // The closing record "0x1000", "2 0.1", "-1" holds no text; its distance goes to the block and
  // not to a paragraph.
  EXPECT_DOUBLE_EQ(doc.blocks[0].space_after, 0.1);
  EXPECT_EQ(doc.blocks[1].paragraphs[0].format.font, 9);
  EXPECT_DOUBLE_EQ(doc.blocks[1].paragraphs[0].format.space_before, 0.2);
}

TEST(OliReaderTest, TableFormsAndTheirParts) {
  const Oli_Document pile = Oli_Read_File(Golden("tab_pile.oli"));
  const Oli_Block* table = nullptr;
  // Takes the first table; the !table test keeps later ones from replacing it.
  for (const Oli_Block& b : pile.blocks)
    if (b.kind == Oli_Block::kTable && !table) table = &b;
  ASSERT_NE(table, nullptr);
  // The repeated 10 is kept: boundaries are neither sorted nor made unique.
  EXPECT_EQ(table->boundaries, (std::vector<double>{4, 10, 10}));
  EXPECT_EQ(table->heading_rows, 3);
  EXPECT_FALSE(table->text_only);
  EXPECT_EQ(table->rows.size(), 7u);

  // In the first table the line "0 0 0 0" has 0 as its third number, so no end line follows and
  // the next #SHOWTABLE starts a new block. The second has -1 there and needs its #END_OF_TEXT.
  // Its caption counts "0 1 2" put one line into the second group and two into the third.
  const Oli_Document forms = Oli_Read_Bytes(
      "#SHOWTABLE\n 1 0 0\n Titel\n 0 0 0 0\n"              // title, no end line
      "#SHOWTABLE\n 0 1 2\n Literatur:\n [1] A\n [2] B\n0 0 -1 -1\n#END_OF_TEXT\n"
      "#SHOWTEXT\n Bemerkung\n#END_OF_TEXT\n",
      "T.OLI");
  EXPECT_EQ(Show(forms.warnings), "");
  ASSERT_EQ(forms.blocks.size(), 3u);
  EXPECT_TRUE(forms.blocks[0].one_line);
  EXPECT_EQ(forms.blocks[0].captions[0], (std::vector<std::string>{"Titel"}));
  EXPECT_EQ(forms.blocks[1].captions[2].size(), 2u);
  EXPECT_TRUE(forms.blocks[1].text_only);
  EXPECT_EQ(forms.blocks[2].name, "#SHOWTEXT");
  EXPECT_EQ(forms.blocks[2].rows[0].text, "Bemerkung");
}

// The heads of the result tables: heading counts on a line of their own,
// then the layout values with the column count third; integer boundaries;
// without -1 as the first layout value no end line.
TEST(OliReaderTest, ResultTableHeadsAsTheTableFormatsWriteThem) {
  struct Case {
    const char* name;
    std::string list;
    // The numbers of the heading count line and of the layout line joined, whether the list has
    // them on one line or on two.
    std::vector<double> column_line;
    std::vector<double> boundaries;
    int heading_rows;
    // Heading lines count as rows too: the first case has two heading lines and three result
    // lines, which makes 5.
    size_t rows;
  };
  // The fifth number of the joined line tells how many boundaries follow: 3 in the first case, for
  // 15, 24 and 33. In the last case the third number is 0 instead of -1: the table then ends at
  // the next directive, the blank line before it is no row, and heading_rows is 0 although the
  // count line begins with 1.
  const Case cases[] = {
      {"two heading lines, boundaries, end line",
       "#SHOWTABLE\n 1 0 0\n Verformungen\n 2 0\n -1 0 3 1 0 0 0 0 0 2 0\n 15.000000 24.000000 33.000000\n"
       "  Pkt        x       uX\n           [m]     [mm]\n    65    0.000     6.92\n Min    0.000     0.00\n"
       " Max   20.000     6.92\n#END_OF_TEXT\n",
       {2, 0, -1, 0, 3, 1, 0, 0, 0, 0, 0, 2, 0}, {15, 24, 33}, 2, 5},
      {"boundaries without a point", "#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 2\n12 42\n Kopf\n Zeile\n#END_OF_TEXT\n",
       {1, 0, -1, -1, 2}, {12, 42}, 1, 2},
      {"the writers' one-line form with layout values appended",
       "#SHOWTABLE\n 0 0 0\n 2 0 -1 -1 3 0 0 0 0 0 0 0 2\n 6.0 18.5 30.0\n A\n B\n 1\n#END_OF_TEXT\n",
       {2, 0, -1, -1, 3, 0, 0, 0, 0, 0, 0, 0, 2}, {6, 18.5, 30}, 2, 3},
      {"no end line: the next directive ends the table",
       "#SHOWTABLE\n 0 0 0\n 1 0\n 0 0 1 1 0 0 0 0 0 1 0\n 9.0\n Kopf\n 1.5\n\n#SETYPOS\n1 0.1\n",
       {1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0}, {9}, 0, 2},
  };
  for (const Case& c : cases) {
    const Oli_Document doc = Oli_Read_Bytes(c.list, "T.OLI");
    EXPECT_EQ(Show(Lint(doc)), "") << c.name;
    // At least one, not exactly one, as the last list also holds a #SETYPOS.
    ASSERT_GE(doc.blocks.size(), 1u) << c.name;
    const Oli_Block& t = doc.blocks[0];
    EXPECT_EQ(t.column_line, c.column_line) << c.name;
    EXPECT_EQ(t.boundaries, c.boundaries) << c.name;
    EXPECT_FALSE(t.text_only) << c.name;
    EXPECT_EQ(t.heading_rows, c.heading_rows) << c.name;
    EXPECT_EQ(t.rows.size(), c.rows) << c.name;
  }
}

// The x-y diagrams of the three writers: the result views' (graphs of one
// curve, or groups of two with their range on a line of its own), the
// temperature profile's (range on the style line, closed by an end line)
// and the stress-strain line's without segments (count -1).
TEST(OliReaderTest, XYDiagramsOfEveryWriter) {
  // The first diagram has two segments, so a curve has two points, and nothing but these counts
  // tells where it ends. Its range stands below the style line ("0x38 1", then "-3 -0"), while the
  // second diagram has it on the style line ("58 2 200.000000 800.000000"). Captions are bytes,
  // not UTF-8; "\xF8" "C" is split because C is a hexadecimal digit and would otherwise join the
  // escape.
  const std::string list =
      "#SHOWXYPLOT\n 0 0 0\n0 0.00 0.00 3.00\n2 0 2\n65 0 0 1\n0 1 66 2\n0x0 2\n"
      " 0 0 0\n0x38 1\n-3 -0\n 0 0 2\n min uX = -3.00 mm\n max uX = 0.00 mm\n0x1000\n3 -1\n-1 -0.5\n"
      " 0 1 0\n uX [mm]\n0x603d 2\n-0.5 7\n 0 0 0\n0x134007f\n0 -0.5\n-0.5 0\n 0 0 0\n0x134007f\n7 3\n3 0\n"
      "\n#SHOWXYPLOT\n0 0 0\n0 2.50 16.00 0\n2 0 30.000000\n-1 0.000000 -1 10.000000\n-1 10.000000 -1 20.000000\n"
      "64 1\n0 1 1\n \xCEHTemperatur\n in \xF8" "C\n58 2 200.000000 800.000000\n0 0 2\n Max: 800.00\xF8" "C\n"
      " Min: 200.00\xF8" "C\n0\n800.000000 400.000000\n400.000000 200.000000\n0 0 0\n0\n0.000000 0.000000\n"
      "0.000000 0.000000\n#END_OF_TEXT\n"
      "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie C30/37\n0 2.00 10.00 6.00\n-1 1.000000 0.000000\n64 1\n"
      "0 2 2\n \xCC in MN/m\xCE/2\xCEr\n \xBE in \x89\n min \xCC = 0.0\n max \xCC = 0.0\n61 1 0.000000 0.000000\n"
      "0 0 0\n0\n#SETYPOS\n1 0.5\n";
  const Oli_Document doc = Oli_Read_Bytes(list, "X.OLI");
  EXPECT_EQ(Show(Lint(doc)), "");
  ASSERT_EQ(doc.blocks.size(), 4u);
  // The directive behind the last diagram is still found, so the diagrams took neither too few nor
  // too many lines.
  EXPECT_EQ(doc.blocks[3].name, "#SETYPOS");

  const Oli_XY_Plot& r = doc.blocks[0].plot;
  EXPECT_EQ(doc.blocks[0].kind, Oli_Block::kXYPlot);
  EXPECT_EQ(r.frame, (std::array<double, 4>{0, 0, 0, 3}));
  EXPECT_EQ(r.last, 2);
  ASSERT_EQ(r.segments.size(), 2u);
  EXPECT_EQ(r.segments[0].start_number, 65);
  // The segment line "0 1 66 2" holds start number, start, end number and end, in this order.
  EXPECT_EQ(r.segments[1].end_number, 66);
  EXPECT_EQ(r.segments[1].start, 1);
  ASSERT_EQ(r.graphs.size(), 2u);
  EXPECT_EQ(r.graphs[0].style, 0x38u);
  EXPECT_EQ(r.graphs[0].low, -3);
  ASSERT_EQ(r.graphs[0].curves.size(), 1u);
  EXPECT_EQ(r.graphs[0].curves[0].captions[2].size(), 2u);
  EXPECT_EQ(r.graphs[0].curves[0].flags, 0x1000u);
  EXPECT_EQ(r.graphs[0].curves[0].values, (std::vector<std::array<double, 2>>{{3, -1}, {-1, -0.5}}));
  EXPECT_EQ(r.graphs[1].captions[1], (std::vector<std::string>{"uX [mm]"}));
  EXPECT_EQ(r.graphs[1].style, 0x603Du);
  ASSERT_EQ(r.graphs[1].curves.size(), 2u);
  EXPECT_EQ(r.graphs[1].high, 7);
  EXPECT_EQ(r.graphs[1].curves[1].values[1][0], 3);

  const Oli_XY_Plot& t = doc.blocks[1].plot;
  EXPECT_EQ(t.frame, (std::array<double, 4>{0, 2.5, 16, 0}));
  ASSERT_EQ(t.graphs.size(), 1u);
  // The style may be written in decimal as here or in hexadecimal as 0x38 above; both are read by
  // their value.
  EXPECT_EQ(t.graphs[0].style, 58u);
  EXPECT_EQ(t.graphs[0].high, 800);
  ASSERT_EQ(t.graphs[0].curves.size(), 2u);
  EXPECT_EQ(t.graphs[0].curves[0].values[1][1], 200);

  const Oli_XY_Plot& s = doc.blocks[2].plot;
  // A segment count of -1 means none, so the curve below has no value lines after its flags.
  EXPECT_TRUE(s.segments.empty());
  EXPECT_EQ(s.captions[1].size(), 1u);
  ASSERT_EQ(s.graphs.size(), 1u);
  EXPECT_EQ(s.graphs[0].captions[2].size(), 2u);
  EXPECT_TRUE(s.graphs[0].curves.at(0).values.empty());
}

TEST(OliReaderTest, DrawingHeadsOfBothWritersAndTheStripeForm) {
  // The first drawing has its window right after -1 and closes with -1. The second has -999 with
  // two more numbers, which brings a line "9 9 9 9" before the window and "0.5" after it, and
  // closes with 0. In the stripe, two rows follow the first group of commands; a row is a line of
  // two numbers, its commands and a closing 0.
  const Oli_Document doc = Oli_Read_Bytes(
      "#SHOWGRAFIC\n 1 0 0\n Bild\n 0 0 0\n-1\n-1.0 11.0 7.5 -0.5\n 1  0 0 1 1\n -1\n"
      "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-999 65536 3\n9 9 9 9\n0 10 0 5\n0.5\n 1  0 0 1 1\n0\n\n"
      "#STRIPEGRAFIC\n0 0 0\n0 0 0\n-2\n0 2000 0 85\n7 4\n 2 0 46 \xAEL\xAF\n0\n"
      "58 58\n 1 25 0 25 58\n0\n65 260\n 1 0 0 1 1\n0\n"
      // The load-structure writer closes its stripe with an end line.
      "#END_OF_TEXT\n#SETYPOS\n1 -0.38\n",
      "G.OLI");
  EXPECT_EQ(Show(doc.warnings), "");
  ASSERT_EQ(doc.blocks.size(), 4u);
  EXPECT_EQ(doc.blocks[3].name, "#SETYPOS");
  EXPECT_EQ(doc.blocks[0].graphic.captions[0], (std::vector<std::string>{"Bild"}));
  // The four values stay in written order, so 7.5 may stand before the smaller -0.5.
  EXPECT_EQ(doc.blocks[0].graphic.window, (std::array<double, 4>{-1, 11, 7.5, -0.5}));
  EXPECT_EQ(doc.blocks[1].graphic.window, (std::array<double, 4>{0, 10, 0, 5}));
  EXPECT_EQ(doc.blocks[1].graphic.commands.size(), 1u);
  EXPECT_EQ(doc.blocks[2].kind, Oli_Block::kStripe);
  EXPECT_EQ(doc.blocks[2].graphic.commands.size(), 2u);
  ASSERT_EQ(doc.blocks[2].stripe_rows.size(), 2u);
  EXPECT_EQ(doc.blocks[2].stripe_rows[1].window[0], 65);
}

TEST(OliReaderTest, EmbeddedPictureBytesAreDecoded) {
  const Oli_Document doc = Oli_Read_File(Golden("pict_commands.oli"));
  ASSERT_EQ(doc.blocks.size(), 3u);
  const std::string& data = doc.blocks[2].command.data;
  // The bytes are 0 to 64, so the very first is a zero; the full size shows that it does not cut
  // the string.
  ASSERT_EQ(data.size(), 65u);
  for (int i = 0; i < 65; ++i) EXPECT_EQ(static_cast<unsigned char>(data[i]), i);
}

TEST(OliReaderTest, IncludesAreReadInPlaceAndLoopsStop) {
  ScratchDir dir;
  // The chain is A.OLI, POS_pfh.oli, B.OLI and back to A.OLI. %PROJ% stands for the component_id
  // set below, which makes "%PROJ%_pfh.oli" the file POS_pfh.oli in the scratch folder.
  ASSERT_TRUE(Write_All(dir.File("POS_pfh.oli"), "#INCLUDE\nB.OLI\n"));
  ASSERT_TRUE(Write_All(dir.File("B.OLI"), "#SETYPOS\n1 1\n#INCLUDE\n" + Backslashed(dir.File("A.OLI")) + "\n"));
  ASSERT_TRUE(Write_All(dir.File("A.OLI"), "#INCLUDE\n%PROJ%_pfh.oli\n"));
  Oli_Read_Options options;
  options.component_id = Backslashed(dir.File("POS"));
  const Oli_Document doc = Oli_Read_File(dir.File("A.OLI"), options);
  ASSERT_EQ(doc.blocks.size(), 1u);
  ASSERT_EQ(doc.blocks[0].included.size(), 1u);
  // Two levels down: the include in A.OLI holds the include of POS_pfh.oli, and that one holds the
  // blocks of B.OLI.
  const Oli_Block& b = doc.blocks[0].included[0].included.at(0);
  EXPECT_EQ(b.name, "#SETYPOS");
  ASSERT_EQ(doc.warnings.size(), 1u) << Show(doc.warnings);
  EXPECT_NE(doc.warnings[0].text.find("include loop"), std::string::npos);
  // The line counts within B.OLI, the list whose include closes the loop: its #INCLUDE is the
  // third line.
  EXPECT_EQ(doc.warnings[0].line, 3);
}

// A list copied into the outbox names its includes as the component wrote
// them ("%PROJ%_ERG.OLI"); the copies beside it are numbered.
TEST(OliReaderTest, OutboxCopiesFindTheirNumberedIncludes) {
  ScratchDir dir;
  // No component_id is given in this test, so the includes must be found by the number 0003 of the
  // list itself: "%PROJ%_ERG.OLI" leads to 0003-1_Pos_ERG.OLI.
  ASSERT_TRUE(Write_All(dir.File("0003_PosXTMP.OLI"), "#INCLUDE\n%PROJ%_ERG.OLI\n#INCLUDE\n%PROJ%NWLS.OLI\n"
                                                        "#INCLUDE\n%PROJ%_pfh.oli\n"));
  ASSERT_TRUE(Write_All(dir.File("0003-1_Pos_ERG.OLI"), "#SETYPOS\n1 1\n"));
  // A copy of another hand-over with the same name is not taken.
  ASSERT_TRUE(Write_All(dir.File("0002-2_PosNWLS.OLI"), "#NEWPAGE\n"));
  ASSERT_TRUE(Write_All(dir.File("0003-2_Pos_pfh.oli"), "#INCLUDE\nNWLP.OLI\n"));
  // Asked for by a copy that is itself an include, so the search by number must also work one
  // level down.
  ASSERT_TRUE(Write_All(dir.File("0003-3_NWLP.OLI"), "#SETYPOS\n1 2\n"));
  const Oli_Document doc = Oli_Read_File(dir.File("0003_PosXTMP.OLI"));
  ASSERT_EQ(doc.blocks.size(), 3u);
  EXPECT_EQ(doc.blocks[0].included.size(), 1u);
  // The block of a missing include stays in the document, with nothing in it, so the blocks after
  // it keep their places.
  EXPECT_TRUE(doc.blocks[1].included.empty());
  ASSERT_EQ(doc.blocks[2].included.size(), 1u);
  ASSERT_EQ(doc.blocks[2].included[0].included.size(), 1u);
  EXPECT_EQ(doc.blocks[2].included[0].included[0].values[0], "1 2");
  ASSERT_EQ(doc.warnings.size(), 1u) << Show(doc.warnings);
  // The warning shows the name as the list has it, with %PROJ% not replaced.
  EXPECT_EQ(doc.warnings[0].text, "missing include %PROJ%NWLS.OLI");
  // A list that is no outbox copy does not look for numbered names.
  ASSERT_TRUE(Write_All(dir.File("PosXTMP.OLI"), "#INCLUDE\n%PROJ%_ERG.OLI\n"));
  // 0003-1_Pos_ERG.OLI still lies in the same folder, yet the include counts as missing.
  EXPECT_EQ(Oli_Read_File(dir.File("PosXTMP.OLI")).warnings.size(), 1u);
}

}  // namespace
