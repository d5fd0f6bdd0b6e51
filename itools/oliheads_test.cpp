#include "itools/oliheads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olipara.h"
#include "platform/testing/test_files.h"

namespace oliheads_test {

using testing_files::Written;

// The bookmark directives of an output list, one "code text" per bookmark.
std::vector<std::string> Bookmarks(const std::string& out) {
  std::vector<std::string> marks;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line != "#SETBOOKMARK") continue;
    std::getline(in, line);
    marks.push_back(line);
  }
  return marks;
}

TEST(OliHeadingsTest, ChapterAndSectionParagraphs) {
  Oli_Init_Headings(3, 1, 0);
  // Hanging width 3 x 0.28 + 0.30 = 1.14 cm; the tab kind 17 has the code 1.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Oli_Print_Heading(f, 1, "Eins %d", 1), 1); }),
            "#SETMARGINS\n1 0.000000 0.000000\n#SETYPOS\n1 0.254\n#RESERVESPACE\n3\n"
            "#SETBOOKMARK\n16 ╬@1. Eins 1\n"
            "\n#SHOWPARA\n0x40\n5\n0x0 1\n1 1.14\n-1\n ╬@1.╬tEins 1\n"
            "#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
            "#SETYPOS\n1 0.1\n#SETMARGINS\n1 1.140000 0.000000\n#SETYPOS\n1 -0.19\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Heading(f, 2, "Zwei"); }),
            "#SETMARGINS\n1 0.000000 0.000000\n#SETYPOS\n1 0.254\n#RESERVESPACE\n3\n"
            "#SETBOOKMARK\n0 ╬@1.1. Zwei\n"
            "\n#SHOWPARA\n0x40\n4\n0x0 1\n1 1.14\n-1\n ╬H╬@1.1.╬tZwei╬r\n"
            "#END_OF_TEXT\n0x0\n-1\n"
            "#SETMARGINS\n1 1.140000 0.000000\n");
}

TEST(OliHeadingsTest, NumbersAndHangingIndent) {
  Oli_Init_Headings(3, 1, 0);
  struct Step {
    int level;
    const char* number;
    double margin;  // left margin after the heading, cm
  } steps[] = {
      {1, "1.", 1.14},
      {2, "1.1.", 1.14},
      {2, "1.2.", 1.14},
      {1, "2.", 1.14},
      {2, "2.1.", 1.14},
      // A level-4 heading sizes the indent for four levels: 4 x 0.28 + 0.20.
      {4, "2.1.0.1.", 1.32},
      // Level 8 counts as 6: 6 x 0.28 + 0.35.
      {8, "2.1.0.1.0.1.", 2.03},
      {3, "2.1.1.", 2.03},
  };
  for (const Step& s : steps) {
    Written([&](FILE* f) { Oli_Print_Heading(f, s.level, "H"); });
    EXPECT_STREQ(Oli_Last_Heading_Number(), s.number) << "level " << s.level;
    EXPECT_NEAR(Oli_Get_Left_Margin(), s.margin, 1e-6) << s.number;
  }
  EXPECT_EQ(Oli_Get_Heading_Counter(0), 2);  // clamped to level 1
  EXPECT_EQ(Oli_Get_Heading_Counter(9), 0);  // level 6 was reset by the level-3 heading
  Oli_Set_Heading_Counter(2, 7);
  Oli_Increment_Heading_Counter(2);
  Written([](FILE* f) { Oli_Print_Heading(f, 2, "H"); });
  EXPECT_STREQ(Oli_Last_Heading_Number(), "2.9.");

  // Wide number style: 0.48 cm per level.
  Oli_Init_Headings(2, 2, 0);
  Written([](FILE* f) { Oli_Print_Heading(f, 2, "H"); });
  EXPECT_NEAR(Oli_Get_Left_Margin(), 2 * 0.48 + 0.35, 1e-6);
  const int styles[] = {1, 2};
  Oli_Set_Number_Styles(styles);
  Written([](FILE* f) { Oli_Print_Heading(f, 2, "H"); });
  EXPECT_NEAR(Oli_Get_Left_Margin(), 0.28 + 0.48 + 0.35, 1e-6);
}

TEST(OliHeadingsTest, BookmarkGroups) {
  // Defaults: depth 2, nesting 3: level 1 opens groups, level 2 is a plain
  // bookmark, level 3 has none.
  std::string out = Written([](FILE* f) {
    Oli_Print_Heading(f, 1, "A");
    Oli_Print_Heading(f, 1, "B");
    Oli_Print_Heading(f, 2, "C");
    Oli_Print_Heading(f, 3, "D");
    Oli_Print_Heading_No_Bookmark(f, 2, "E");
    Oli_Print_Heading_Code(f, 2, 5, "F");
    Oli_Close_Bookmarks(f);
  });
  EXPECT_EQ(Bookmarks(out),
            (std::vector<std::string>{"16 ╬@1. A", "17", "16 ╬@2. B", "0 ╬@2.1. C", "5 ╬@2.3. F", "17"}));

  Oli_Init_Headings(3, 1, 0);
  Oli_Set_Bookmark_Depth(4);
  out = Written([](FILE* f) {
    Oli_Print_Heading(f, 1, "A");
    Oli_Print_Heading(f, 2, "B");
    Oli_Print_Heading(f, 3, "C");
    Oli_Print_Heading(f, 2, "D");  // closes the groups of levels 3 and 2
    Oli_Print_Heading(f, 4, "E");
    Oli_Close_Bookmarks(f);
  });
  EXPECT_EQ(Bookmarks(out), (std::vector<std::string>{"16 ╬@1. A", "16 ╬@1.1. B", "16 ╬@1.1.1. C", "17", "17",
                                                      "16 ╬@1.2. D", "0 ╬@1.2.0.1. E", "17", "17"}));
}

TEST(OliHeadingsTest, UnnumberedInlineAndCountedHeadings) {
  Oli_Init_Headings(3, 1, 2);  // unnumbered
  std::string out = Written([](FILE* f) { Oli_Print_Heading(f, 2, "Text"); });
  EXPECT_EQ(Bookmarks(out), std::vector<std::string>{"0 Text"});
  EXPECT_NE(out.find("\n#SHOWPARA\n0x0\n4\n-1\n ╬HText╬r\n"), std::string::npos);
  EXPECT_EQ(Oli_Get_Left_Margin(), 0.0);
  EXPECT_STREQ(Oli_Last_Heading_Number(), "???");

  Oli_Init_Headings(3, 1, 1);  // number and text separated by a blank
  out = Written([](FILE* f) { Oli_Print_Heading(f, 1, "Kapitel"); });
  EXPECT_NE(out.find("\n#SHOWPARA\n0x0\n5\n-1\n ╬@1. Kapitel\n"), std::string::npos);
  EXPECT_EQ(Oli_Get_Left_Margin(), 0.0);

  // Counted: numbered and bookmarked, nothing else written but the chapter's
  // closing move.
  Oli_Init_Headings(3, 1, 0);
  EXPECT_EQ(Written([](FILE* f) { Oli_Count_Heading(f, 1, "Still"); }),
            "#SETBOOKMARK\n16 ╬@1. Still\n#SETYPOS\n1 -0.19\n");
  EXPECT_EQ(Written([](FILE* f) { Oli_Count_Heading(f, 2, "Leise"); }), "#SETBOOKMARK\n0 ╬@1.1. Leise\n");
  // Without a file the heading is still counted.
  EXPECT_EQ(Oli_Print_Heading(nullptr, 2, "x"), 0);
  EXPECT_EQ(Oli_Get_Heading_Counter(2), 2);
  EXPECT_EQ(Oli_Print_Heading(nullptr, -1, "x"), 0);
}

TEST(OliHeadingsTest, UnnumberedHeadingParagraphOfLevelZero) {
  Oli_Para_Set_Font(7);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Heading(f, 0, "Hinweis"); }),
            "#SETYPOS\n1 0.114\n\n#SHOWPARA\n0x0\n4\n-1\n ╬HHinweis╬r\n#END_OF_TEXT\n0x0\n-1\n");
  EXPECT_EQ(Oli_Para_Get_Font(), 7);
  EXPECT_EQ(Oli_Get_Heading_Counter(1), 0);
}

TEST(OliHeadingsTest, OlderGraphicBlock) {
  Oli_Set_Format_Level(334);
  Oli_Init_Headings(3, 1, 0);
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Heading(f, 1, "Eins"); }),
            "#SETMARGINS\n1 0.000000 0.000000\n#RESERVESPACE\n3\n"
            "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.800000\n 7 5\n"
            " 2 0.000000 0.200000 «1.»\n 2 1.140000 0.200000 «Eins»\n -1\n"
            "#SETBOOKMARK\n16 Eins\n#SETBOOKMARK\n15 \n"
            "#SETYPOS\n1 -0.6\n#SETMARGINS\n1 1.140000 0.000000\n#SETYPOS\n1 -0.19\n");
  // Level 2 overprints each text four times; the number of level i + 1
  // stands at i x its width.
  std::string texts;
  for (auto [x, text] : {std::pair{0.0, "1."}, std::pair{0.28, "1."}, std::pair{1.14, "Zwei"}}) {
    for (auto [dx, dy] :
         {std::pair{0.0, 0.0}, std::pair{0.01, 0.0}, std::pair{0.0, 0.01}, std::pair{0.01, 0.01}}) {
      char line[80];
      std::snprintf(line, sizeof line, " 2 %lf %lf «%s»\n", x + dx, 0.1 + dy, text);
      texts += line;
    }
  }
  EXPECT_EQ(Written([](FILE* f) { Oli_Print_Heading(f, 2, "Zwei"); }),
            "#SETMARGINS\n1 0.000000 0.000000\n#RESERVESPACE\n3\n"
            "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.700000\n 7 4\n" +
                texts + " -1\n#SETBOOKMARK\n0 Zwei\n#SETBOOKMARK\n15 \n" +
                "#SETYPOS\n1 -0.6\n#SETMARGINS\n1 1.140000 0.000000\n");
  // The hanging form keeps no number text; the inline form does.
  EXPECT_STREQ(Oli_Last_Heading_Number(), "???");
  Oli_Init_Headings(3, 1, 1);
  std::string out = Written([](FILE* f) { Oli_Print_Heading(f, 3, "Drei"); });
  EXPECT_NE(out.find(" 2 0.000000 0.100000 «0.0.1. Drei»\n"), std::string::npos);
  EXPECT_STREQ(Oli_Last_Heading_Number(), "0.0.1.");
}

}  // namespace
