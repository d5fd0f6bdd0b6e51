/*
 * Draws callouts, bold text, symbols and hatched strips into temporary files and compares the
 * written commands with coordinates worked out by hand. Begin opens a drawing at scale 1, a
 * drawing call follows, and Written returns the bytes, which Commands and helpers such as Texts,
 * Polygons and Has_Segment take apart. Where the side file matters, Written_With_Side_File records
 * both outputs of the same call. Calls placed after a figure show whether its group gave the
 * earlier attributes back.
 */
#include "itools/olicallout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "itools/oliplot_text.h"
#include "itools/testing/olifig_testing.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace olicallout_test {

using namespace olifig_testing;
using testing_files::Written;

// With both scales at 1, lengths in cm and drawing units agree, so a text height of 0.3 enters the
// expected coordinates unchanged. Exchanging the two y limits turns the y axis downwards.
void Begin(FILE* f, bool y_down = false) {
  if (y_down) {
    OliPlot_Begin_Plain(f, -20, 20, 20, -20, 1, 1);
  } else {
    OliPlot_Begin_Plain(f, -20, -20, 20, 20, 1, 1);
  }
}

// What fn writes into the drawing and into a side file opened beside it.
struct Both {
  std::string commands, side;
};
// The plain drawing must be open before the side file is begun. The position taken after
// VizeZado_Begin cuts off its opening records, and the bytes are read before VizeZado_End, so side
// holds just what fn wrote. Without a temporary file both texts stay empty and fn is not run.
template <typename Fn>
Both Written_With_Side_File(Fn fn) {
  Both both;
  FILE* vz = std::tmpfile();
  if (!vz) return both;
  both.commands = Commands(Written([&](FILE* f) {
    Begin(f);
    VizeZado_Begin(vz, -20, -20, 20, 20, 1, 0, "T");
    const long head = std::ftell(vz);
    fn();
    both.side = testing_files::Stream_Bytes(vz).substr(static_cast<size_t>(head));
    VizeZado_End();
  }));
  return both;
}

TEST(OliCalloutTest, CalloutLeaderShoulderAndText) {
  struct Case {
    const char* name;
    double x1, y1;
    bool y_down;
    const char* commands;
  };
  // Text "Textab" (6 characters, trailing blanks cut), h = 0.3: shoulder from
  // (2, 1) to 2 + 7 0.3 = 4.1. Text line 0.2 h = 0.06 above (below with y
  // down); codes (2, 3) = 225 at 2 + 0.6 h, or (2, 1) = 228 before the
  // shoulder's end when the leader runs to it.
  const Case cases[] = {
      {"target left", 0, 0, false,
       " 30\n 4 1\n 38 0   0\n"
       " 1  0.000000 0.000000 2.000000 1.000000\n"
       " 1  2.000000 1.000000 4.100000 1.000000\n"
       " 14 0.000000 0\n"
       " 10 2.180000 1.060000 2.180000 1.060000 225 «Textab»\n"
       " 31\n"},
      {"target right", 10, 1, false,
       " 30\n 4 1\n 38 0   0\n"
       " 1  10.000000 1.000000 4.100000 1.000000\n"
       " 1  2.000000 1.000000 4.100000 1.000000\n"
       " 14 0.000000 0\n"
       " 10 3.920000 1.060000 3.920000 1.060000 228 «Textab»\n"
       " 31\n"},
      {"y down", 0, 0, true,
       " 30\n 4 1\n 38 0   0\n"
       " 1  0.000000 0.000000 2.000000 1.000000\n"
       " 1  2.000000 1.000000 4.100000 1.000000\n"
       " 14 0.000000 0\n"
       " 10 2.180000 0.940000 2.180000 0.940000 225 «Textab»\n"
       " 31\n"},
  };
  // The leader takes the nearer shoulder end: from (10, 1) the far end at 4.1 is 5.9 away and the
  // start at 2 is 8 away, so it runs to 4.1 and the text is anchored at 4.1 - 0.18 = 3.92. From
  // (0, 0) the start is nearer.
  for (const Case& c : cases) {
    const std::string out = Written([&](FILE* f) {
      Begin(f, c.y_down);
      // The three blanks in the format must go before the length is counted: 9 characters would
      // stretch the shoulder to 2 + 10 * 0.3 = 5 instead of 4.1.
      OliPlot_Callout(c.x1, c.y1, 2, 1, 0.3, "%s   ", "Textab");
    });
    EXPECT_EQ(Commands(out), c.commands) << c.name;
  }
}

TEST(OliCalloutTest, CalloutSetsItsSideFileAttributesOnlyForItself) {
  const Both both = Written_With_Side_File([] {
    // A pen other than the callout's own 0 makes the restoring visible; the line and text drawn
    // after the callout serve as probes.
    VizeZado_Set_Pen(2);
    OliPlot_Callout(0, 0, 2, 1, 0.3, "abc");
    OliPlot_Line(0, 0, 1, 0);
    OliPlot_Text_Plain(0, 0, "x");
  });
  // Inside: pen 0, line type 0, the text in font 4 (anchor 7: hanging,
  // starting at the point). After the group the attributes from before are
  // back: pen 2, font 0.
  EXPECT_NE(both.side.find("-text / 1 4 4 2 1 7 "), std::string::npos) << both.side;
  EXPECT_NE(both.side.find("-text / 1 2 0 2 1 7 "), std::string::npos) << both.side;
  std::vector<std::string> line_records;
  for (const std::string& line : Lines(both.side))
    if (line.rfind("-line ", 0) == 0) line_records.push_back(line);
  // Leader, shoulder and the probe line, in that order, so index 2 is the one drawn outside the
  // group.
  ASSERT_EQ(line_records.size(), 3u);
  EXPECT_NE(line_records[0].find(" 0 0 1 0.0"), std::string::npos) << line_records[0];
  EXPECT_NE(line_records[2].find(" 2 0 1 0.0"), std::string::npos) << line_records[2];
}

TEST(OliCalloutTest, MarkedCallout) {
  struct Case {
    const char* name;
    int mark;
    int triangles;
  };
  const Case cases[] = {{"with triangle", 0, 1}, {"without", 1, 0}};
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Callout_Marked(0, 0, 2, 1, c.mark, 0.3, "Ab");
    }));
    // L = 2: shoulder to 2 + 0.82 0.3 4 = 2.984; text at 2 + 0.1 h = 2.03,
    // 0.06 above; triangle from 2 + 0.96 h L = 2.576, h wide and high.
    EXPECT_NE(cmds.find(" 13 0.300000\n"), std::string::npos) << c.name;
    EXPECT_TRUE(Has_Segment(cmds, {0, 0, 2, 1})) << c.name;
    EXPECT_TRUE(Has_Segment(cmds, {2, 1, 2.984, 1})) << c.name;
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_NEAR(texts[0].x, 2.03, 1e-9) << c.name;
    EXPECT_NEAR(texts[0].y, 1.06, 1e-9) << c.name;
    EXPECT_EQ(texts[0].code, 225) << c.name;
    const auto polygons = Polygons(cmds);
    ASSERT_EQ(static_cast<int>(polygons.size()), c.triangles) << c.name;
    if (c.triangles) {
      const std::vector<double> wanted = {2.576, 1.06, 2.876, 1.06, 2.576, 1.36};
      for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_NEAR(polygons[0][i], wanted[i], 1e-9) << c.name << " " << i;
      // The outline is drawn as separate lines after the filled area and does not depend on the
      // fill switch; the sloping side is checked here.
      EXPECT_TRUE(Has_Segment(cmds, {2.876, 1.06, 2.576, 1.36})) << c.name;
    }
  }
}

TEST(OliCalloutTest, BoldTextIsFourOffsetCopies) {
  const Both both = Written_With_Side_File([] { OliPlot_Text_Bold(1, 1, "B"); });
  EXPECT_EQ(both.commands,
            " 2 1.000000 1.000000 «B»\n"
            " 2 1.010000 1.000000 «B»\n"
            " 2 1.000000 1.010000 «B»\n"
            " 2 1.010000 1.010000 «B»\n");
  // A search from position 0 that returns 0 is a prefix test: the group must open before the first
  // copy, and the 12 characters of "-closegroup" with its line end must come last.
  EXPECT_EQ(both.side.rfind("-opengroup\n-text ", 0), 0u) << both.side;
  EXPECT_EQ(Count(both.side, "-text "), 4);
  EXPECT_EQ(both.side.substr(both.side.size() - 12), "-closegroup\n");
}

TEST(OliCalloutTest, HexagonSymbol) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Symbol(0, 2, 2, 10, 5, 0);
  }));
  // Circumradius H = 1 about (10, 5), corners at -30, -90, -150, 150, 90, 30
  // degrees (cos 30 = 0.866025); cross 0.8 s = 1.6 to either side.
  EXPECT_EQ(cmds,
            " 30\n 6 0.020000\n 20  43\n"
            " 18 6 10.866025 4.500000 10.000000 4.000000 9.133975 4.500000 9.133975 5.500000"
            " 10.000000 6.000000 10.866025 5.500000 \n"
            " 6 0.015000\n 38 0   0\n"
            " 1  8.400000 5.000000 11.600000 5.000000\n"
            " 1  10.000000 3.400000 10.000000 6.600000\n"
            " 31\n");
  // Kind 3 adds a second hexagon of half the radius, so its first corner is at 10 + 0.5 * 0.866025
  // = 10.433013.
  const std::string inner = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Symbol(0, 3, 2, 10, 5, 0);
  }));
  const auto polygons = Polygons(inner);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_NEAR(polygons[1][0], 10.433013, 1e-6);  // radius 0.5
  EXPECT_NE(inner.find(" 20  1\n 18 6"), std::string::npos);
  // An unknown kind still opens its group and sets the line width before the kind is looked at, so
  // these three commands remain.
  EXPECT_EQ(Commands(Written([](FILE* f) {
              Begin(f);
              OliPlot_Symbol(0, 9, 2, 10, 5, 0);
            })),
            " 30\n 6 0.020000\n 31\n");
}

TEST(OliCalloutTest, HooksFollowTheYAxis) {
  struct Case {
    const char* name;
    int kind;
    bool y_down;
    // The points follow from right = x + e + H = 4: the hook starts 0.25 s before it at 3.5, peaks
    // at (4, H) and ends at (4 + 0.12 s, 0.38 s) = (4.24, 0.76).
    std::vector<Segment> hook;
  };
  // s = 2 (H = 1), e = 3 at the origin. Kind 4: line from -1 to 4, hook from
  // (3.5, 0.5) to (4, 1) to (4.24, 0.76). Kind 6: hook (0, 0) to (0.852,
  // 0.852) to (1.092, 0.492). With y down the hook's y values change sign.
  const Case cases[] = {
      {"kind 4", 4, false, {{3.5, 0.5, 4, 1}, {4, 1, 4.24, 0.76}}},
      {"kind 4, y down", 4, true, {{3.5, -0.5, 4, -1}, {4, -1, 4.24, -0.76}}},
      {"kind 6", 6, false, {{0, 0, 0.852, 0.852}, {0.852, 0.852, 1.092, 0.492}}},
      {"kind 6, y down", 6, true, {{0, 0, 0.852, -0.852}, {0.852, -0.852, 1.092, -0.492}}},
  };
  for (const Case& c : cases) {
    auto draw = [&](int kind) {
      return Commands(Written([&](FILE* f) {
        Begin(f, c.y_down);
        OliPlot_Symbol(0, kind, 2, 0, 0, 3);
      }));
    };
    const std::string with_hook = draw(c.kind);
    // Kinds 5 and 7 are kinds 4 and 6 without the hook, so the next kind serves as the comparison
    // and must have exactly two line commands fewer.
    const std::string without = draw(c.kind + 1);
    for (const Segment& s : c.hook) {
      EXPECT_TRUE(Has_Segment(with_hook, s)) << c.name << "\n" << with_hook;
      EXPECT_FALSE(Has_Segment(without, s)) << c.name;
    }
    EXPECT_EQ(Count(with_hook, " 1  "), Count(without, " 1  ") + 2) << c.name;
    EXPECT_NE(with_hook.find(" 6 0.035000\n 38 0   0\n"), std::string::npos) << c.name;
  }
}

TEST(OliCalloutTest, WallEndBandsSwapWithTheYAxis) {
  struct Case {
    const char* name;
    bool y_down;
    const char* patterns;
  };
  // The first pattern belongs to the large wall block and does not change. The three bands follow
  // from small y to large y, so exchanging 19 and 1 when the axis turns keeps pattern 19 at the
  // bottom of the page either way.
  const Case cases[] = {
      {"y up", false, " 20  1\n 20  19\n 20  11\n 20  1\n"},
      {"y down", true, " 20  1\n 20  1\n 20  11\n 20  19\n"},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f, c.y_down);
      OliPlot_Symbol(0, 0, 2, 0, 0, 0);
    }));
    std::string patterns;
    for (const std::string& line : Lines(cmds))
      if (line.rfind(" 20 ", 0) == 0) patterns += line + "\n";
    EXPECT_EQ(patterns, c.patterns) << c.name;
    // The axis: dash-dot from x - 4 - H - s = -7 to x - 4 + s = -2.
    EXPECT_NE(cmds.find(" 38 4 0.28 0.05 0.04 0.05 0\n 1  -7.000000 0.000000 -2.000000 0.000000\n"),
              std::string::npos)
        << c.name;
  }
  // Side file: the bands' areas 4, 1, 3, 4, the axis with pen 1 and line type
  // 2; a line after the symbol is back to pen 0 and line type 0.
  const Both both = Written_With_Side_File([] {
    OliPlot_Symbol(0, 0, 2, 0, 0, 0);
    OliPlot_Line(0, 0, 1, 0);
  });
  EXPECT_EQ(Count(both.side, "-area / 0 4\n"), 2);
  EXPECT_EQ(Count(both.side, "-area / 0 1\n"), 1);
  EXPECT_EQ(Count(both.side, "-area / 0 3\n"), 1);
  const std::vector<std::string> lines = Lines(both.side);
  std::vector<std::string> line_records;
  for (const std::string& line : lines)
    if (line.rfind("-line ", 0) == 0) line_records.push_back(line);
  // The filled bands write area records and no lines, which leaves the axis and the line drawn
  // after the symbol.
  ASSERT_EQ(line_records.size(), 2u);
  EXPECT_NE(line_records[0].find(" 1 2 1 0.0"), std::string::npos) << line_records[0];
  EXPECT_NE(line_records[1].find(" 0 0 1 0.0"), std::string::npos) << line_records[1];
}

// Sides 0 and 2 coincide on the level line, where the sine is 0 and both give an offset of (0,
// -1). The upright line tells them apart: its cosine is 0, and side 0 gives (-1, 0) while side 2
// gives (1, 0).
TEST(OliCalloutTest, HatchedStripSides) {
  struct Case {
    const char* name;
    double x2, y2;
    int side;
    std::vector<double> polygon;
  };
  // w = 1; level line to (4, 0), upright line to (0, 4).
  const Case cases[] = {
      {"level, side 0 below", 4, 0, 0, {0, 0, 4, 0, 4, -1, 0, -1}},
      {"level, side 1 above", 4, 0, 1, {0, 0, 4, 0, 4, 1, 0, 1}},
      {"level, side 2 right", 4, 0, 2, {0, 0, 4, 0, 4, -1, 0, -1}},
      {"upright, side 0 left", 0, 4, 0, {0, 0, 0, 4, -1, 4, -1, 0}},
      {"upright, side 2 right", 0, 4, 2, {0, 0, 0, 4, 1, 4, 1, 0}},
      {"upright, side 3 left", 0, 4, 3, {0, 0, 0, 4, -1, 4, -1, 0}},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Hatched_Strip(0, 0, c.x2, c.y2, 1, c.side);
    }));
    EXPECT_EQ(cmds.rfind(" 30\n 6 0.000000\n 38 2 0.01 0.55 0\n 20  45\n 18 4 ", 0), 0u) << c.name;
    const auto polygons = Polygons(cmds);
    ASSERT_EQ(polygons.size(), 1u) << c.name;
    for (size_t i = 0; i < c.polygon.size(); ++i)
      EXPECT_NEAR(polygons[0][i], c.polygon[i], 1e-9) << c.name << " " << i;
    EXPECT_EQ(Count(cmds, " 1  "), 0) << c.name;
  }
  // An unknown side returns before the group is opened, so not even the group commands appear,
  // unlike an unknown symbol kind.
  EXPECT_EQ(Commands(Written([](FILE* f) {
              Begin(f);
              OliPlot_Hatched_Strip(0, 0, 4, 0, 1, 5);
            })),
            "");
}

TEST(OliCalloutTest, HatchedStripSideFileGetsLinesInsteadOfTheArea) {
  const Both both = Written_With_Side_File([] { OliPlot_Hatched_Strip(0, 0, 4, 0, 1, 0); });
  // Lines 1 apart along the strip, each from the line to the far edge at 45
  // degrees (1.41 long): from (0, 0), (1, 0), (2, 0), (3, 0).
  EXPECT_EQ(Count(both.side, "-area"), 0);
  // The last index is floor((4 - 1) / 1 + 1e-9) = 3, which gives four lines for k = 0 to 3. The
  // last runs from (3, 0) to (4, -1) and ends at the strip's corner; one more would leave the
  // strip.
  EXPECT_EQ(Count(both.side, "-line "), 4);
  EXPECT_NE(both.side.find("-line @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0\n"
                           "-point @2 1.000000 -1.000000\n"),
            std::string::npos)
      << both.side;
  // Each line takes two point numbers, so the fourth starts at 2 * 3 + 1 = 7.
  EXPECT_NE(both.side.find("( @7 3.000000 0.000000 )"), std::string::npos);
  // The area still reaches the drawing, since the side file is set aside just while the polygon is
  // written.
  EXPECT_EQ(Polygons(both.commands).size(), 1u);
}

}  // namespace
