#include "platform/oli/olipage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/oli/olitesting.h"
#include "platform/oli/olitext.h"
#include "platform/testing/test_files.h"
#include "platform/vukfmt.h"

namespace olipage_test {

using namespace testing_files;
using oli_testing::Golden;

constexpr const char* kGoldenLists[] = {
    "comb_table.oli",   "dim_pile_loads.oli", "notat_filled.oli", "notat_table.oli",
    "pict_commands.oli", "plot_diagram.oli",  "plot_pile_section.oli", "tab_pile.oli",
    "tab_records.oli",  "tab_titles.oli",     "text_block.oli",   "text_para.oli"};

Oli_Pages Pages_Of(const std::string& list) { return Oli_Lay_Out(Oli_Read_Bytes(list, "L.OLI")); }
Oli_Pages Pages_Of_File(const std::string& path) { return Oli_Lay_Out(Oli_Read_File(path)); }

std::vector<const Oli_Item*> Items(const Oli_Pages& pages, Oli_Item::Kind kind, int page = -1) {
  std::vector<const Oli_Item*> out;
  for (size_t p = 0; p < pages.pages.size(); ++p)
    if (page < 0 || int(p) == page)
      for (const Oli_Item& it : pages.pages[p].items)
        if (it.kind == kind) out.push_back(&it);
  return out;
}

const Oli_Item* First_Text(const Oli_Pages& pages, const std::string& text, int* page = nullptr) {
  for (size_t p = 0; p < pages.pages.size(); ++p)
    for (const Oli_Item& it : pages.pages[p].items)
      if (it.kind == Oli_Item::kText && it.text.find(text) != std::string::npos) {
        if (page) *page = int(p);
        return &it;
      }
  return nullptr;
}

std::string Para(const std::string& text, int font = 7) {
  return Vuk_Format("\n#SHOWPARA\n0x0\n%d\n-1\n %s\n#END_OF_TEXT\n0x0\n-1\n", font, text.c_str());
}

// The lists' texts are printf formats that the viewer formats once more:
// "%%" shows as one percent sign, a single one stays.
TEST(OliPageTest, DoubledPercentSignsShowOnce) {
  const struct {
    const char* list;
    const char* shown;
  } cases[] = {{"rho = 9.00 %%", "rho = 9.00 %"}, {"0.5%%%%", "0.5%%"}, {"5 % mehr", "5 % mehr"}, {"%%%", "%%"}};
  for (const auto& c : cases) EXPECT_EQ(Oli_Plain_Text(c.list), c.shown) << c.list;
}

TEST(OliPageTest, DrawingWindowPlacesTheCommands) {
  // plot_diagram: window x -1..11, y 7.5 (bottom) .. -0.5 (top): 12 x 8 cm;
  // its first line runs from (0, 0) to (9.5, 0): 1 cm right of the left
  // edge, 0.5 cm below the top.
  const Oli_Pages diagram = Pages_Of_File(Golden("plot_diagram.oli"));
  ASSERT_EQ(diagram.drawings.size(), 2u);
  const Oli_Drawing& d = diagram.drawings[0];
  EXPECT_NEAR(d.width, 12.0, 1e-9);
  EXPECT_NEAR(d.height, 8.0, 1e-9);
  const Oli_Item* line = Items(diagram, Oli_Item::kLine)[0];
  EXPECT_NEAR(line->points[0] - d.left, 1.0, 1e-9);
  EXPECT_NEAR(line->points[1] - d.top, 0.5, 1e-9);
  EXPECT_NEAR(line->points[2] - line->points[0], 9.5, 1e-9);
  EXPECT_NEAR(line->points[3], line->points[1], 1e-9);

  // plot_pile_section: window -6..6, 16..0; the first filled rectangle
  // (y 0..7 of the soil) covers the drawing's top 7 cm over its width.
  const Oli_Pages section = Pages_Of_File(Golden("plot_pile_section.oli"));
  const Oli_Drawing& s = section.drawings.back();
  EXPECT_NEAR(s.width, 12.0, 1e-9);
  EXPECT_NEAR(s.height, 16.0, 1e-9);
  const Oli_Item* fill = nullptr;
  for (const Oli_Item* it : Items(section, Oli_Item::kFill))
    if (it->drawing == int(section.drawings.size()) - 1 && !fill) fill = it;
  ASSERT_NE(fill, nullptr);
  double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
  for (size_t i = 0; i + 1 < fill->points.size(); i += 2) {
    x1 = std::min(x1, fill->points[i]), x2 = std::max(x2, fill->points[i]);
    y1 = std::min(y1, fill->points[i + 1]), y2 = std::max(y2, fill->points[i + 1]);
  }
  EXPECT_NEAR(x1, s.left, 1e-9);
  EXPECT_NEAR(x2, s.left + 12.0, 1e-9);
  EXPECT_NEAR(y1, s.top, 1e-9);
  EXPECT_NEAR(y2, s.top + 7.0, 1e-9);
  EXPECT_EQ(fill->pattern, 12);
  EXPECT_EQ(fill->rgb, 0xC86432u);  // colour 200 100 50
}

// One x-y diagram of the result views: two segments over the stations 0 to
// 2, one graph of range 0 .. 4 with its curve 0, 3 | 3, 4, filled to zero
// (style bit 0x4).
const char kXYList[] =
    "#SHOWXYPLOT\n 0 0 0\n0 0.00 0.00 3.00\n2 0 2\n65 0 0 1\n0 1 66 2\n0x0 1\n"
    " 0 0 0\n0x3c 1\n0 4\n 0 0 2\n min uZ = 0.00 mm\n max uZ = 4.00 mm\n0x134007f\n0 3\n3 4\n";

TEST(OliPageTest, XYDiagramDrawsFrameScalesAndTheCurve) {
  const Oli_Pages pages = Pages_Of(kXYList);
  EXPECT_TRUE(pages.warnings.empty());
  ASSERT_EQ(pages.drawings.size(), 1u);
  // The graph is 3 cm high; the value scale takes 1.7 cm left of it, the
  // frame reaches the right margin.
  const Oli_Drawing& d = pages.drawings[0];
  EXPECT_NEAR(d.height, 3.0, 1e-9);
  const double left = kOliLeft + 1.7, right = kOliLeft + kOliTextWidth, top = d.top, bottom = d.top + 3.0;
  // The curve: one polyline through the values at the stations.
  std::vector<const Oli_Item*> curves;
  for (const Oli_Item* it : Items(pages, Oli_Item::kLine))
    if (it->points.size() > 4) curves.push_back(it);
  ASSERT_EQ(curves.size(), 1u);
  const std::vector<double> want = {left, bottom, (left + right) / 2, bottom - 2.25, right, top};
  ASSERT_EQ(curves[0]->points.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(curves[0]->points[i], want[i], 1e-9) << i;
  // Its fill down to the zero line (the frame's bottom), the frame's four
  // edges and the stations' ticks under it.
  const std::vector<const Oli_Item*> fills = Items(pages, Oli_Item::kFill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_NEAR(fills[0]->points.back(), bottom, 1e-9);
  int edges = 0, ticks = 0;
  for (const Oli_Item* it : Items(pages, Oli_Item::kLine)) {
    if (it->points.size() != 4) continue;
    const bool on_frame = std::fabs(it->points[0] - left) < 1e-9 || std::fabs(it->points[0] - right) < 1e-9;
    if (std::fabs(it->points[1] - bottom) < 1e-9 && std::fabs(it->points[3] - bottom + 0.1) < 1e-9) ++ticks;
    else if (on_frame && (it->points[1] == top || it->points[1] == bottom)) ++edges;
  }
  EXPECT_EQ(edges, 4);
  EXPECT_EQ(ticks, 5) << "every 0.5 from 0 to 2";
  // The scale's lower end at the frame's corner; the upper end is the
  // curve's largest value, labelled at its point (the right end) and not
  // again on the scale; the stations below with their title, the captions
  // above.
  for (const char* t : {"0.0", "0.5", "2", "x [m]", "min uZ = 0.00 mm", "max uZ = 4.00 mm"})
    EXPECT_NE(First_Text(pages, t), nullptr) << t;
  EXPECT_LT(First_Text(pages, "0.0")->points[0], left);
  int fours = 0;
  for (const Oli_Item* t : Items(pages, Oli_Item::kText)) {
    if (t->text.rfind("4.0", 0) != 0) continue;
    ++fours;
    EXPECT_EQ(t->text, "4.00");
    EXPECT_GT(t->points[0], (left + right) / 2) << "at the peak";
  }
  EXPECT_EQ(fours, 1) << "the peak's value once";
  EXPECT_GT(First_Text(pages, "0.5")->points[1], bottom);
  EXPECT_LT(First_Text(pages, "x [m]")->points[0], left);
  EXPECT_LT(First_Text(pages, "min uZ")->points[1], top);
}

// "#SETMARGINSCHAR" with mode bit 0x80000 puts a table beside the widest
// text since "#RESETMAXMARGIN" (the reinforcement table beside the
// concrete table); without it the left margin is its centimetres.
TEST(OliPageTest, CharacterMarginsBesideTheWidestText) {
  const std::string table = "#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n %s\n#END_OF_TEXT\n";
  const Oli_Pages pages = Pages_Of("#SETMARGINSCHAR\n1 0 0 0 0\n#RESETMAXMARGIN\n#STOREYPOS\n8\n" +
                                   Vuk_Format(table.c_str(), "Beton C30/37") + "#RESTOREYPOS\n8\n" +
                                   "#SETMARGINSCHAR\n524289 1.5 7 0 7\n" + Vuk_Format(table.c_str(), "Stahl") +
                                   "#SETMARGINSCHAR\n1 0.5 0 0 0\n" + Vuk_Format(table.c_str(), "Ende"));
  EXPECT_TRUE(pages.warnings.empty());
  const Oli_Item* beton = First_Text(pages, "Beton");
  const Oli_Item* stahl = First_Text(pages, "Stahl");
  const Oli_Item* ende = First_Text(pages, "Ende");
  ASSERT_TRUE(beton && stahl && ende);
  EXPECT_NEAR(stahl->points[0], beton->box[2] + 1.5, 1e-9);
  EXPECT_NEAR(stahl->points[1], beton->points[1], 1e-9);
  EXPECT_NEAR(ende->points[0], kOliLeft + 0.5, 1e-9);
}

TEST(OliPageTest, DrawingTextsAreAlignedByTheirCode) {
  // One point, the codes of the writers: horizontal start / centre / end,
  // vertical above / centred / hanging; 466 is 210 turned by 90 degrees.
  const std::string head = "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 4\n 13 0.3\n";
  struct Case {
    int code;
    double du, dv;  // start of the text from the point, along and up, in widths / caps
    double angle;
  };
  const Case cases[] = {{201, 0, 0, 0},    {202, -0.5, 0, 0},  {204, -1, 0, 0},  {210, -0.5, -0.5, 0},
                        {212, -1, -0.5, 0}, {225, 0, -1, 0},   {226, -0.5, -1, 0}, {466, -0.5, -0.5, 90}};
  for (const Case& c : cases) {
    const Oli_Pages pages = Pages_Of(head + Vuk_Format(" 9 5 2 5 2 %d \xAEWort\xAF\n -1\n", c.code));
    const Oli_Item* t = First_Text(pages, "Wort");
    ASSERT_NE(t, nullptr) << c.code;
    const Oli_Drawing& d = pages.drawings[0];
    const double px = d.left + 5, py = d.top + 2;  // y 2 of 0..4 runs up
    const double w = Oli_Text_Width("Wort", t->font), cap = 0.3;
    const double a = c.angle * std::numbers::pi / 180;
    const double u = c.du * w, v = c.dv * cap;
    EXPECT_NEAR(t->points[0], px + u * std::cos(a) - v * std::sin(a), 1e-6) << c.code;
    EXPECT_NEAR(t->points[1], py - u * std::sin(a) - v * std::cos(a), 1e-6) << c.code;
    EXPECT_NEAR(t->angle, c.angle, 1e-9) << c.code;
  }
}

TEST(OliPageTest, NewPagesComeFromMovesReservesAndFullPages) {
  const std::string text_para = Read_All(Golden("text_para.oli"));
  EXPECT_EQ(Pages_Of(text_para).pages.size(), 1u);
  // A new page after the first paragraph.
  const size_t after = text_para.find("#END_OF_TEXT\n0x1000\n2 0.1\n-1\n") + 29;
  std::string two = text_para;
  two.insert(after, "#SETYPOS\n4 0\n");
  EXPECT_EQ(Pages_Of(two).pages.size(), 2u);

  // 300 one-line paragraphs at 0.38 cm on 25.7 cm: 67 lines a page.
  std::string many;
  for (int i = 0; i < 300; ++i) many += Para(Vuk_Format("Zeile %d", i));
  const Oli_Pages pages = Pages_Of(many);
  EXPECT_EQ(pages.pages.size(), 5u);
  for (const Oli_Item* t : Items(pages, Oli_Item::kText))
    EXPECT_LE(t->box[3], kOliBottom + 1e-9) << t->text;

  // Reserved space that is not left breaks the page; a fresh page does not
  // break again.
  const Oli_Pages reserved = Pages_Of("#SETYPOS\n1 20\n#RESERVESPACE\n6\n" + Para("unten") +
                                      "#SETYPOS\n4 0\n" + Para("zwei"));
  int page = -1;
  ASSERT_NE(First_Text(reserved, "unten", &page), nullptr);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(reserved.pages.size(), 3u);

  // "#NEWPAGE" (the output lists start with it) breaks like "#SETYPOS 4",
  // not at the start of the list, and without a warning.
  const Oli_Pages newpage = Pages_Of("#NEWPAGE\n" + Para("eins") + "#NEWPAGE\n" + Para("zwei"));
  EXPECT_EQ(newpage.pages.size(), 2u);
  ASSERT_NE(First_Text(newpage, "zwei", &page), nullptr);
  EXPECT_EQ(page, 1);
  EXPECT_TRUE(Oli_Read_Bytes("#NEWPAGE\n" + Para("eins"), "N.OLI").warnings.empty());

  // A break with nothing after it (an output list ends with one) leaves no
  // blank page; what follows a break, even a margin set first, is on the new page.
  EXPECT_EQ(Pages_Of(Para("eins") + "#SETYPOS\n4 0\n#SETMARGINS\n1 0 0\n#SETFLAGS\n 960\n").pages.size(), 1u);
  EXPECT_EQ(Pages_Of(Para("eins") + "#NEWPAGE\n").pages.size(), 1u);
  const Oli_Pages after_margins = Pages_Of(Para("eins") + "#SETYPOS\n4 0\n#SETMARGINS\n1 0 0\n" + Para("zwei"));
  EXPECT_EQ(after_margins.pages.size(), 2u);
  ASSERT_NE(First_Text(after_margins, "zwei", &page), nullptr);
  EXPECT_EQ(page, 1);
}

// Pages handed over one by one are the pages of the whole layout, in
// their order, each once; the result keeps the outline and page count.
TEST(OliPageTest, PagesHandedOverOneByOneAreTheWholeLayoutsPages) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += Para(Vuk_Format("Zeile %d", i));
  std::vector<std::string> lists = {many, "#NEWPAGE\n" + Para("eins") + "#NEWPAGE\n#SETBOOKMARK\n0 zwei\n" + Para("zwei"), ""};
  for (const char* name : kGoldenLists) lists.push_back(Read_All(Golden(name)));
  for (const std::string& list : lists) {
    const Oli_Document doc = Oli_Read_Bytes(list, "L.OLI");
    const Oli_Pages whole = Oli_Lay_Out(doc);
    std::vector<Oli_Page> handed;
    const Oli_Pages rest = Oli_Lay_Out(doc, [&](int page, Oli_Page& p) {
      EXPECT_EQ(page, int(handed.size()));
      handed.push_back(p);
    });
    ASSERT_EQ(handed.size(), whole.pages.size()) << list.substr(0, 60);
    EXPECT_EQ(rest.pages.size(), whole.pages.size());
    EXPECT_EQ(rest.outline.size(), whole.outline.size());
    for (size_t p = 0; p < handed.size(); ++p) {
      EXPECT_TRUE(rest.pages[p].items.empty());
      ASSERT_EQ(handed[p].items.size(), whole.pages[p].items.size()) << "page " << p;
      for (size_t i = 0; i < handed[p].items.size(); ++i) {
        EXPECT_EQ(handed[p].items[i].points, whole.pages[p].items[i].points) << "page " << p << " item " << i;
        EXPECT_EQ(handed[p].items[i].text, whole.pages[p].items[i].text) << "page " << p << " item " << i;
      }
    }
  }
}

TEST(OliPageTest, NoTwoTextLinesOfDifferentBlocksOverlap) {
  for (const char* name : kGoldenLists) {
    const Oli_Pages pages = Pages_Of_File(Golden(name));
    for (size_t p = 0; p < pages.pages.size(); ++p) {
      const auto texts = Items(pages, Oli_Item::kText, int(p));
      for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
          const Oli_Item &a = *texts[i], &b = *texts[j];
          if (a.block == b.block) continue;
          const bool overlap = a.box[0] < b.box[2] - 1e-6 && b.box[0] < a.box[2] - 1e-6 &&
                               a.box[1] < b.box[3] - 1e-6 && b.box[1] < a.box[3] - 1e-6;
          EXPECT_FALSE(overlap) << name << ": \"" << a.text << "\" and \"" << b.text << "\"";
        }
    }
  }
}

TEST(OliPageTest, TheFailedCheckMarkStandsOnItsLineBeyondTheMargin) {
  const Oli_Pages pages = Pages_Of_File(Golden("text_para.oli"));
  const Oli_Item* line = First_Text(pages, "zu gro");
  const Oli_Item* mark = First_Text(pages, "!!");
  ASSERT_NE(line, nullptr);
  ASSERT_NE(mark, nullptr);
  EXPECT_NEAR(mark->points[1], line->points[1], 1e-9);
  EXPECT_NEAR(mark->points[0], kOliLeft + 17.0, 1e-9);
  EXPECT_TRUE(mark->font.bold);
  // Old block form: the same with the text block's moves.
  const Oli_Pages blocks = Pages_Of_File(Golden("text_block.oli"));
  EXPECT_NEAR(First_Text(blocks, "!!")->points[1], First_Text(blocks, "nicht erf")->points[1], 1e-6);
}

TEST(OliPageTest, LongLinesWrapAtTheRightMarginWithinTheirParagraph) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "Pfahlwiderstand ";
  const Oli_Pages pages = Pages_Of("#SETMARGINS\n1 3.0 2.0\n" + Para(words));
  const auto texts = Items(pages, Oli_Item::kText);
  ASSERT_GT(texts.size(), 3u);
  for (const Oli_Item* t : texts) {
    EXPECT_GE(t->points[0], kOliLeft + 3.0 - 1e-9);
    EXPECT_LE(t->box[2], kOliLeft + 15.0 + 1e-6);
  }
  EXPECT_NEAR(texts[1]->points[1] - texts[0]->points[1], 0.38, 1e-9);
}

// A stripe drawing's captions as long as the example's keep to the right
// margin; an underlined word ("╬_") is ruled.
TEST(OliPageTest, StripeCaptionsKeepToTheMarginAndUnderlinesAreRuled) {
  std::string line = " Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und Lastfaelle "
                     "zueinander in einer Baumstruktur dargestellt. Auf der";
  const Oli_Pages pages =
      Pages_Of("#STRIPEGRAFIC\n0 0 2\n" + line + "\n" + line + "\n0 0 0\n-2\n0 2000 0 85\n 1 0 15 2000 15\n0\n-1\n");
  const auto texts = Items(pages, Oli_Item::kText);
  ASSERT_GE(texts.size(), 2u);
  for (const Oli_Item* t : texts) EXPECT_LE(t->box[2], kOliLeft + kOliTextWidth + 1e-6) << t->text;

  const Oli_Pages marked = Pages_Of(Para("konnte \xCE_nicht\xCEr erfolgreich"));
  const Oli_Item* word = First_Text(marked, "nicht");
  ASSERT_NE(word, nullptr);
  EXPECT_TRUE(word->underline);
  EXPECT_FALSE(First_Text(marked, "erfolgreich")->underline);
}

// A symbol (command 27) shows at the size its file asks for (pixels per
// metre of a BMP), narrowed to the room right of it: the example's 760 x 168
// section strip at 3780 /m is 20.1 x 4.44 cm, in a 19 cm window from
// 0.1 cm 18.9 x 4.18 cm; a 24 pixel tree symbol 0.635 cm.
TEST(OliPageTest, SymbolsShowAtTheirOwnSize) {
  ScratchDir dir;
  const auto bmp = [](int w, int h) {
    std::string b = "BM";
    auto le32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    const uint32_t row = uint32_t((3 * w + 3) / 4 * 4);
    le32(54 + row * h), le32(0), le32(54), le32(40), le32(w), le32(h);
    b += std::string("\x01\x00\x18\x00", 4);
    le32(0), le32(row * h), le32(3780), le32(3780), le32(0), le32(0);
    b += std::string(row * h, '\xFF');
    return b;
  };
  ASSERT_TRUE(Write_All(dir.File("STRIP.OCM"), bmp(760, 168)));
  ASSERT_TRUE(Write_All(dir.File("ICON.OCM"), bmp(24, 24)));
  const Oli_Pages pages = Pages_Of("#SHOWGRAFIC\n1 0 0\n Verzeichnis der Abschnitte\n0 0 0\n-1\n0 19.0 4.2 0\n27 0.1 0.1 " +
                                   dir.File("STRIP.OCM") + "\n27 5 2 " + dir.File("ICON.OCM") + "\n -1\n");
  const auto pictures = Items(pages, Oli_Item::kPicture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_NEAR(pictures[0]->points[2], 18.9, 1e-6);
  EXPECT_NEAR(pictures[0]->points[3], 18.9 * 168 / 760, 1e-6);
  EXPECT_NEAR(pictures[1]->points[2], 0.635, 1e-3);
  EXPECT_NEAR(pictures[1]->points[3], 0.635, 1e-3);
}

TEST(OliPageTest, KeptMarginsComeBackInTheirOrder) {
  // Kept 1/0, then 2/0 kept; the first pop gives 2 cm, the second 1 cm,
  // a third finds nothing kept and leaves them.
  const std::string list = "#SETMARGINS\n1 1.0 0.0\n#PUSHMARGINS\n#SETMARGINS\n1 2.0 0.0\n#PUSHMARGINS\n"
                           "#SETMARGINS\n1 5.0 0.0\n" + Para("fuenf") + "#POPMARGINS\n1048576\n" + Para("zwei") +
                           "#POPMARGINS\n0\n#POPMARGINS\n0\n" + Para("eins");
  EXPECT_TRUE(Oli_Read_Bytes(list, "L.OLI").warnings.empty());
  const Oli_Pages pages = Pages_Of(list);
  ASSERT_NE(First_Text(pages, "fuenf"), nullptr);
  EXPECT_NEAR(First_Text(pages, "fuenf")->points[0], kOliLeft + 5.0, 1e-9);
  EXPECT_NEAR(First_Text(pages, "zwei")->points[0], kOliLeft + 2.0, 1e-9);
  EXPECT_NEAR(First_Text(pages, "eins")->points[0], kOliLeft + 1.0, 1e-9);
}

TEST(OliPageTest, TablesBreakBetweenRowsAndRepeatTheirHeading) {
  std::string table = "#SETYPOS\n1 0.1\n#SHOWTABLE\n 0 0 0\n 2 1 -1 -1 1\n 5.000000\n  Nr  Wert\n Kopf2\n    m\n";
  for (int i = 1; i <= 120; ++i) table += Vuk_Format("  %3d  %4.1f\n", i, i * 0.5);
  table += "#END_OF_TEXT\n";
  const Oli_Pages pages = Pages_Of(table);
  ASSERT_EQ(pages.pages.size(), 2u);
  const auto second = Items(pages, Oli_Item::kText, 1);
  ASSERT_GE(second.size(), 4u);
  EXPECT_EQ(second[0]->text, "Nr  Wert");
  EXPECT_EQ(second[1]->text, "Kopf2");
  EXPECT_EQ(second[2]->text, "m");
  EXPECT_NEAR(second[0]->points[1] - kOliTop, 0.75 * 0.286, 1e-9);
  // Rows stay whole and in order across the break.
  int row_on_first = 0;
  for (const Oli_Item* t : Items(pages, Oli_Item::kText, 0)) row_on_first += t->text.find('.') != std::string::npos;
  EXPECT_EQ(second[3]->text.rfind(Vuk_Format("%d ", row_on_first + 1), 0), 0u) << second[3]->text;
}

// A table's three heading lines (0.286 cm each) would fit above the page's
// foot, its rows not: the heading goes to the next page with its rows
// instead of standing alone. With room for the heading and two rows
// (5 x 0.286 = 1.43 cm) the table starts where it is.
TEST(OliPageTest, ATableHeadingStaysWithItsFirstRows) {
  struct Case {
    const char* name;
    double left;  // cm left above the page's foot
    int page;
  };
  const Case cases[] = {{"room for the heading only", 1.1, 1}, {"room for two rows under it", 1.5, 0}};
  for (const Case& c : cases) {
    std::string list = Vuk_Format("#SETYPOS\n1 %f\n", kOliBottom - kOliTop - c.left);
    list += "#SHOWTABLE\n 0 0 0\n 2 1 -1 -1 1\n 5.000000\n  Nr  Wert\n Kopf2\n    m\n";
    for (int i = 1; i <= 2; ++i) list += Vuk_Format("  %3d  %4.1f\n", i, i * 0.5);
    list += "#END_OF_TEXT\n";
    const Oli_Pages pages = Pages_Of(list);
    int heading = -1, first_row = -1;
    ASSERT_NE(First_Text(pages, "Nr  Wert", &heading), nullptr) << c.name;
    ASSERT_NE(First_Text(pages, "1   0.5", &first_row), nullptr) << c.name;
    EXPECT_EQ(heading, c.page) << c.name;
    EXPECT_EQ(first_row, c.page) << c.name;
    int headings = 0;
    for (const Oli_Item* t : Items(pages, Oli_Item::kText)) headings += t->text == "Nr  Wert";
    EXPECT_EQ(headings, 1) << c.name << ": the heading is not repeated";
  }
}

TEST(OliPageTest, ADrawingThatDoesNotFitMovesWhole) {
  const Oli_Pages pages =
      Pages_Of("#SETYPOS\n1 22\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n 1  0 0 10 5\n -1\n");
  ASSERT_EQ(pages.drawings.size(), 1u);
  EXPECT_EQ(pages.drawings[0].page, 1);
  EXPECT_NEAR(pages.drawings[0].top, kOliTop, 1e-9);
}

// A picture with a short text beside it (position stored before the
// picture and restored after it): a move of mode 4 by -0.5 goes on below
// the picture, on the same page; by 0 it is a new page.
TEST(OliPageTest, ModeFourMovesBelowTheLowerColumn) {
  const std::string picture_and_text = "#STOREYPOS\n0\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n 1  0 0 10 5\n -1\n"
                                       "#RESTOREYPOS\n0\n" + Para("daneben");
  const Oli_Pages pages = Pages_Of(picture_and_text + "#SETYPOS\n4 -0.5\n" + Para("darunter"));
  ASSERT_EQ(pages.drawings.size(), 1u);
  const Oli_Drawing& d = pages.drawings[0];
  int beside_page = -1, below_page = -1;
  const Oli_Item* beside = First_Text(pages, "daneben", &beside_page);
  const Oli_Item* below = First_Text(pages, "darunter", &below_page);
  ASSERT_NE(beside, nullptr);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(below_page, 0);
  EXPECT_LT(beside->box[1], d.top + d.height);  // beside the picture
  EXPECT_GE(below->box[1], d.top + d.height - 0.5 - 1e-9);

  const Oli_Pages broken = Pages_Of(picture_and_text + "#SETYPOS\n4 0\n" + Para("darunter"));
  ASSERT_NE(First_Text(broken, "darunter", &below_page), nullptr);
  EXPECT_EQ(below_page, 1);

  // Two tables side by side (the annex chapters' load-factor pairs): the
  // right one in margins of a column beside (mode 65537); a move of mode 4
  // by 0 then ends the columns below the longer one, on the same page, and
  // the next pair follows there. Once the margins are plain again it breaks.
  const std::string left = Para("links 1") + Para("links 2") + Para("links 3");
  const std::string pair = "#STOREYPOS\n4\n" + left + "#RESTOREYPOS\n4\n#SETMARGINS\n65537 9.5 0\n" +
                           Para("rechts") + "#SETYPOS\n4 0\n#SETMARGINS\n1 0 0\n";
  const Oli_Pages columns = Pages_Of(pair + Para("darunter") + "#SETYPOS\n4 0\n" + Para("neu"));
  int right_page = -1, new_page = -1;
  const Oli_Item* right = First_Text(columns, "rechts", &right_page);
  const Oli_Item* third = First_Text(columns, "links 3", nullptr);
  const Oli_Item* under = First_Text(columns, "darunter", &below_page);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(third, nullptr);
  ASSERT_NE(under, nullptr);
  ASSERT_NE(First_Text(columns, "neu", &new_page), nullptr);
  EXPECT_EQ(right_page, 0);
  EXPECT_EQ(below_page, 0);
  EXPECT_LT(right->box[1], third->box[1]) << "beside the left column";
  EXPECT_GE(under->box[1], third->box[3] - 1e-9) << "below the longer column";
  EXPECT_EQ(new_page, 1) << "plain margins: a new page";
}

TEST(OliPageTest, BookmarksAndContentsMakeTheOutline) {
  const Oli_Pages pages = Pages_Of_File(Golden("text_para.oli"));
  std::vector<std::pair<std::string, int>> got;
  for (const Oli_Outline_Entry& e : pages.outline) got.emplace_back(e.title, e.parent);
  const std::vector<std::pair<std::string, int>> want = {
      {"1. Axialer Pfahlwiderstand", -1}, {"1.1. Eingangswerte", 0}, {"1.2. Nachweise", 0}, {"2. Setzungen", -1}};
  EXPECT_EQ(got, want);
  const Oli_Pages contents = Pages_Of("#CONTENTS\n Struktur der Belastung\n\n#SETBOOKMARK\n16 A\n"
                                      "#CONTENTS\n Zweites\n\n#SETBOOKMARK\n17\n#SETBOOKMARK\n17\n");
  ASSERT_EQ(contents.outline.size(), 3u);
  EXPECT_EQ(contents.outline[0].title, "Struktur der Belastung");
  EXPECT_EQ(contents.outline[2].parent, -1);
}

TEST(OliPageTest, PicturesAndLibrarySymbolsShowAsPicturesOrPlaceholders) {
  const Oli_Pages pict = Pages_Of_File(Golden("pict_commands.oli"));
  const auto pictures = Items(pict, Oli_Item::kPicture);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]->text, "a.bmp");
  EXPECT_TRUE(pictures[0]->bytes.empty());
  EXPECT_EQ(pictures[2]->bytes.size(), 65u);  // embedded, not a picture: a placeholder

  const Oli_Pages symbols = Pages_Of(
      "#LIBMASK\n%FONT%\\LagerMask.oli\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n"
      "34 1.0 1.0 Okay_Box\n35 2.0 2.0 0.4 0 P-Feder\n#UNLIBMACRO\n -1\n");
  EXPECT_TRUE(symbols.warnings.empty());
  EXPECT_NE(First_Text(symbols, "Okay_Box"), nullptr);
  EXPECT_NE(First_Text(symbols, "P-Feder"), nullptr);
  EXPECT_EQ(Items(symbols, Oli_Item::kLine).size(), 8u);
}

TEST(OliPageTest, HostileCountsStayBounded) {
  std::string pages;
  for (int i = 0; i < kOliMaxPages + 50; ++i) pages += "#SETYPOS\n4 0\n" + Para("x");
  const Oli_Pages many = Pages_Of(pages);
  EXPECT_EQ(many.pages.size(), size_t(kOliMaxPages));
  ASSERT_EQ(many.warnings.size(), 1u);
  EXPECT_NE(many.warnings[0].text.find("pages"), std::string::npos);

  // Far-away coordinates and huge sizes are cut, not followed.
  const Oli_Pages far = Pages_Of(
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1e300 0 -1e300\n 1  1e300 -1e300 0 0\n 13 1e9\n 2 0 0 \xAEx\xAF\n -1\n"
      "#SETYPOS\n1 1e12\n#SETMARGINS\n1 -1e9 1e9\n" + Para("danach"));
  EXPECT_LE(far.drawings[0].height, 100.0);
  for (const Oli_Item* l : Items(far, Oli_Item::kLine))
    for (double v : l->points) EXPECT_LT(std::fabs(v), 1e6);
  EXPECT_NE(First_Text(far, "danach"), nullptr);
}

}  // namespace
