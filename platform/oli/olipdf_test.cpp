#include "platform/oli/olipdf.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/cp850.h"
#include "platform/oli/olitesting.h"
#include "platform/testing/test_files.h"

namespace olipdf_test {

using namespace testing_files;
using oli_testing::Golden;
using oli_testing::Lines;
using oli_testing::Run_Tool;
using oli_testing::U8;

class OliPdfTest : public testing::Test {
 protected:
  // The PDF of the list (a golden list's name or a file) as pdftotext
  // -layout reads it.
  std::string Render(const std::string& list, std::vector<Oli_Warning>* warnings = nullptr) {
    const std::string pdf = dir.File("out.pdf");
    std::string error;
    EXPECT_TRUE(Oli_List_To_Pdf(list, pdf, "", warnings, &error)) << error;
    return pdf;
  }
  std::string Text(const std::string& pdf) { return Run_Tool({"pdftotext", "-layout", pdf, "-"}); }

  // The first line from index at on that matches, its index; -1 for none.
  static int Find_Line(const std::vector<std::string>& lines, const std::string& pattern, int at = 0) {
    const std::regex re(pattern);
    for (int i = at; i < int(lines.size()); ++i)
      if (std::regex_search(lines[i], re)) return i;
    return -1;
  }

  ScratchDir dir;
};

TEST_F(OliPdfTest, ParagraphListGivesHeadingsCheckMarkAndOutline) {
  const std::string pdf = Render(Golden("text_para.oli"));
  const std::string info = Run_Tool({"pdfinfo", pdf});
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;

  const std::vector<std::string> lines = Lines(Text(pdf));
  EXPECT_GE(Find_Line(lines, R"(^\s*1\.\s+Axialer Pfahlwiderstand)"), 0);
  EXPECT_GE(Find_Line(lines, R"(^\s*1\.1\.\s+Eingangswerte)"), 0);
  EXPECT_GE(Find_Line(lines, U8(u8R"(s 2\.35 > 2\.00 cm zu groß\s+!!\s*$)")), 0);

  const std::string xml = Run_Tool({"pdftohtml", "-xml", "-i", "-q", "-stdout", pdf});
  const size_t outline = xml.find("<outline>");
  ASSERT_NE(outline, std::string::npos) << xml;
  const std::string want =
      "<outline>\n<item page=\"1\">1. Axialer Pfahlwiderstand</item>\n<outline>\n"
      "<item page=\"1\">1.1. Eingangswerte</item>\n<item page=\"1\">1.2. Nachweise</item>\n"
      "</outline>\n<item page=\"1\">2. Setzungen</item>\n</outline>";
  EXPECT_EQ(xml.substr(outline, want.size()), want);
}

std::string Sigma() {
  std::string s;
  Append_Utf8(s, 0x3A3);
  return s;
}

TEST_F(OliPdfTest, TableRowsKeepTheirColumnsInOrder) {
  const std::vector<std::string> lines = Lines(Text(Render(Golden("tab_pile.oli"))));
  int at = Find_Line(lines, U8(u8"Schnittgrößen"));
  ASSERT_GE(at, 0);
  for (const std::string& pattern :
       {std::string(R"(Nr\s+z\s+N\s+M)"), std::string(R"(m\s+kN\s+kNm)"),
        std::string(R"(^\s*1\s+0\.00\s+-120\.5\s+12\.00\s*$)"), Sigma() + R"(\s+-293\.9)",
        std::string("Vorzeichen: Druck negativ")}) {
    const int next = Find_Line(lines, pattern, at + 1);
    EXPECT_GT(next, at) << pattern;
    if (next > at) at = next;
  }
}

TEST_F(OliPdfTest, DrawingTextsAndSymbolBytesReachThePdf) {
  const std::string text = Text(Render(Golden("plot_diagram.oli")));
  for (const char* t : {"R [kN]", "500", "s [cm]"}) EXPECT_NE(text.find(t), std::string::npos) << t;
}

TEST_F(OliPdfTest, SymbolBytesShowAsTheirCharacters) {
  // Bytes 0xC0, 0xBE and 0x89 of the program's fonts: gamma, epsilon, per mille.
  ASSERT_TRUE(Write_All(dir.File("G.OLI"), "\n#SHOWPARA\n0x0\n7\n-1\n Fußfläche └ = 1.40 ¥ = 2.00ë\n"
                                            "#END_OF_TEXT\n0x0\n-1\n"));
  const std::string text = Text(Render(dir.File("G.OLI")));
  std::string want = U8(u8"Fußfläche ");
  Append_Utf8(want, 0x3B3);
  want += " = 1.40 ";
  Append_Utf8(want, 0x3B5);
  want += " = 2.00";
  Append_Utf8(want, 0x2030);
  EXPECT_NE(text.find(want), std::string::npos) << text;
}

TEST_F(OliPdfTest, EveryGoldenListRendersAndPicturesAreDrawn) {
  // A 2 x 1 BMP embedded in the list, 24 bits: red and blue.
  std::string bmp = "BM";
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += char((v >> (8 * i)) & 0xFF);
  };
  le32(62), le32(0), le32(54), le32(40), le32(2), le32(1);
  bmp += std::string("\x01\x00\x18\x00", 4);
  le32(0), le32(8), le32(2835), le32(2835), le32(0), le32(0);
  bmp += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
  std::string hex;
  for (unsigned char c : bmp) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
  ASSERT_TRUE(Write_All(dir.File("P.OLI"), "75 4096 0 0 \xAE.bmp\xAF\n{" + hex + "}\n"));
  std::vector<Oli_Warning> warnings;
  const std::string pdf = Render(dir.File("P.OLI"), &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_NE(Run_Tool({"pdfimages", "-list", pdf}).find("    2     1  rgb"), std::string::npos);

  for (const char* name : {"dim_pile_loads.oli", "plot_pile_section.oli", "text_block.oli", "comb_table.oli",
                           "pict_commands.oli", "tab_titles.oli"}) {
    const std::string out = Render(Golden(name));
    EXPECT_NE(Run_Tool({"pdfinfo", out}).find("Pages:"), std::string::npos) << name;
  }
}

TEST_F(OliPdfTest, AnUnwritablePdfFailsWithItsReason) {
  std::string error;
  EXPECT_FALSE(Oli_List_To_Pdf(Golden("tab_pile.oli"), dir.File("fehlt/out.pdf"), "", nullptr, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_TRUE(Entries(dir.path()).empty());
}

}  // namespace

namespace olipdf_test {

// Every golden list cut after each of its lines, and in the middle of
// lines, goes the whole way without reading past its end (the sanitizers
// watch); so does a list with bytes flipped at fixed places.
TEST(OliFuzzSeedTest, CutAndFlippedGoldenListsRenderWhatTheyCan) {
  for (const char* name : {"comb_table.oli", "dim_pile_loads.oli", "notat_filled.oli", "notat_table.oli",
                           "pict_commands.oli", "plot_diagram.oli", "plot_pile_section.oli", "tab_pile.oli",
                           "tab_records.oli", "tab_titles.oli", "text_block.oli", "text_para.oli"}) {
    const std::string bytes = Read_All(Golden(name));
    ASSERT_FALSE(bytes.empty()) << name;
    // Reading and layout for every cut; painting (the slow part) for
    // every fiftieth.
    int count = 0;
    for (size_t cut = 0; cut < bytes.size(); cut = bytes.find('\n', cut + 1)) {
      for (size_t at : {cut, cut + 3}) {
        const size_t n = std::min(at, bytes.size());
        if (count++ % 50 == 0) {
          Oli_Fuzz_Input(reinterpret_cast<const uint8_t*>(bytes.data()), n);
        } else {
          Oli_Read_Options options;
          options.follow_includes = false;
          Oli_Lay_Out(Oli_Read_Bytes(std::string_view(bytes).substr(0, n), "CUT.OLI", options));
        }
      }
      if (cut == std::string::npos) break;
    }
    std::string flipped = bytes;
    for (size_t i = 5; i < flipped.size(); i += 37) flipped[i] = char(flipped[i] ^ 0x5A);
    Oli_Fuzz_Input(reinterpret_cast<const uint8_t*>(flipped.data()), flipped.size());
  }
}

}  // namespace
