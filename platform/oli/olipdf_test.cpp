#include "platform/oli/olipdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/canvas.h"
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

// Every byte the fonts draw as a symbol (the display table's own choice,
// pinned by the canvas's table test) reaches the PDF as that symbol, in the
// paragraphs' and in the tables' font.
TEST_F(OliPdfTest, EverySymbolByteReachesThePdfAsItsSymbol) {
  std::string bytes, want;
  for (int b = 0x80; b < 0x100; ++b) {
    const uint32_t cp = Vuk_Glyph_Of_Byte(static_cast<unsigned char>(b));
    std::string shown;
    Append_Utf8(shown, cp);
    if (Cp850_To_Utf8(std::string(1, char(b))) == shown || b == 0xCE) continue;
    bytes += char(b);
    Append_Utf8(want, cp);
  }
  ASSERT_GE(bytes.size(), 30u);
  ASSERT_TRUE(Write_All(dir.File("S.OLI"), "\n#SHOWPARA\n0x0\n7\n-1\n " + bytes + "\n#END_OF_TEXT\n0x0\n-1\n"
                                            "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n " + bytes + "\n#END_OF_TEXT\n"));
  const std::vector<std::string> lines = Lines(Text(Render(dir.File("S.OLI"))));
  int found = 0;
  for (const std::string& l : lines)
    if (l.find(want) != std::string::npos) ++found;
  EXPECT_EQ(found, 2) << want << "\n" << Text(Render(dir.File("S.OLI")));
}

// A diagram of the result views as the user sees it: its page as PNG
// beside the test program (for looking at), with the curve's extremes and
// the stations as text.
TEST_F(OliPdfTest, XYDiagramPageAsPng) {
  ASSERT_TRUE(Write_All(dir.File("X.OLI"),
                        "#SHOWXYPLOT\n 0 0 0\n0 0.00 0.00 3.00\n3 0 20\n65 0 0 5\n0 5 0 12\n0 12 66 20\n0x0 2\n"
                        " 0 1 0\n uX [mm]\n0x603d 2\n-0.5 7\n 0 0 2\n min uX = -0.48 mm\n max uX = 0.00 mm\n"
                        "0x134007f\n0 -0.48\n-0.48 -0.2\n-0.2 0\n 0 0 2\n min uX = 0.00 mm\n max uX = 6.92 mm\n"
                        "0x134007f\n6.92 2.5\n2.5 0.4\n0.4 0\n 0 0 0\n0x603c 1\n-1.6 0.1\n 0 0 2\n"
                        " min phiY = -1.60\n max phiY = 0.07\n0x134007f\n-1.6 -0.4\n-0.4 0.07\n0.07 0\n"));
  std::vector<Oli_Warning> warnings;
  const std::string pdf = Render(dir.File("X.OLI"), &warnings);
  EXPECT_TRUE(warnings.empty());
  const std::string text = Text(pdf);
  for (const char* t : {"uX [mm]", "max uX = 6.92 mm", "6.92", "-1.60", "10", "20"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  std::error_code ec;
  const std::string stem = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string() + "/olipdf_xyplot";
  Run_Tool({"pdftoppm", "-r", "60", "-png", "-singlefile", pdf, stem});
  EXPECT_EQ(Read_All(stem + ".png").substr(0, 4), "\x89PNG");
}

// Fills far beyond the page, with the densest dots and lines, are cut to
// the page: the PDF stays small.
TEST_F(OliPdfTest, FillsFarBeyondThePageAreCutToIt) {
  std::string list = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 10\n";
  for (int i = 0; i < 40; ++i)
    list += Vuk_Format(" 20 %d\n 24 %d -10000 10000 %d\n", i % 2 ? 25 : 1, -10000 + 37 * i, 5 + i);
  ASSERT_TRUE(Write_All(dir.File("F.OLI"), list + " -1\n"));
  const std::string pdf = Render(dir.File("F.OLI"));
  EXPECT_NE(Run_Tool({"pdfinfo", pdf}).find("Pages:           1\n"), std::string::npos);
  EXPECT_LT(Read_All(pdf).size(), 200000u);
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
