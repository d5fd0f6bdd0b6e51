/*
 * Compares the commands, bounds and side-file text of the further drawing operations with values
 * worked out by hand. Most tests draw into a file through Written and reduce the result with the
 * helpers Commands, Count and Texts. Side-file tests open a second stream with VizeZado_Begin and
 * read it back before VizeZado_End. The rest check the pattern sheet and its viewer call, the
 * choice of scale, and the comparators under qsort.
 */
#include "itools/oliplot_more.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "itools/compfile.h"
#include "itools/oliplot.h"
#include "itools/testing/olifig_testing.h"
#include "itools/vizezado.h"
#include "platform/oliview.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace oliplot_more_test {

using namespace olifig_testing;
using testing_files::Written;

TEST(OliPlotMoreTest, FilledSectorIsCentreArcGridAndEnd) {
  struct Case {
    const char* name;
    double rotation;
  };
  // Diameter 2, start 0, sweep 100: the centre, (1, 0), the grid points at
  // 11.25, 22.5, ... 90 degrees (cos 11.25 = 0.980785, sin = 0.195090; 22.5:
  // 0.923880, 0.382683; 33.75: 0.831470, 0.555570; 45: 0.707107) and the end
  // at 100 degrees (-0.173648, 0.984808): 11 points. The sector is not turned.
  const Case cases[] = {{"unturned", 0.0}, {"rotation 0.5", 0.5}};
  for (const Case& c : cases) {
    const std::string out = Written([&](FILE* f) {
      OliPlot_Begin(f, -5, -5, 5, 5, 1, 1, c.rotation, nullptr);
      OliPlot_Filled_Sector(0, 0, 2, 0, 100);
    });
    // Both cases share one expected text: a rotation of the drawing must leave the sector
    // unchanged.
    EXPECT_EQ(Commands(out),
              " 18 11 0.000000 0.000000 1.000000 0.000000 0.980785 0.195090 0.923880 0.382683"
              " 0.831470 0.555570 0.707107 0.707107 0.555570 0.831470 0.382683 0.923880"
              " 0.195090 0.980785 0.000000 1.000000 -0.173648 0.984808\n")
        << c.name;
  }
}

TEST(OliPlotMoreTest, FilledSectorWidensBoundsByTheDiameter) {
  double box[4];
  Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -5, -5, 5, 5, 1, 1);
    // Starts the bounds afresh, so that the box read below comes from the sector alone.
    OliPlot_Reset_Bounds();
    OliPlot_Filled_Sector(1, 2, 2, 0, 90);
    OliPlot_Get_Bounds(&box[0], &box[1], &box[2], &box[3]);
  });
  // Centre (1, 2) plus and minus the diameter 2 gives x -1 to 3 and y 0 to 4. The radius would
  // give only 0 to 2 and 1 to 3, so the test tells the two apart.
  EXPECT_DOUBLE_EQ(box[0], -1);
  EXPECT_DOUBLE_EQ(box[1], 0);
  EXPECT_DOUBLE_EQ(box[2], 3);
  EXPECT_DOUBLE_EQ(box[3], 4);
}

TEST(OliPlotMoreTest, RoundArcKeepsItsRadiusOnThePage) {
  // About the origin the y scale does not enter: the offsets are scaled by the
  // x scale on both axes.
  auto arc = [](double y_scale) {
    return Commands(Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, -5, -5, 5, 5, 1, y_scale);
      OliPlot_Round_Arc(0, 0, 2, 0, 90);
    }));
  };
  const std::string plain = arc(1);
  // The same arc at y scales 1 and 2 must give identical text; an ellipse would differ in its y
  // values.
  EXPECT_EQ(arc(2), plain);
  // 16 chords of pi/32, the first from (1, 0) to (cos, sin) of 5.625 degrees.
  EXPECT_EQ(Count(plain, " 1  "), 16);
  EXPECT_EQ(plain.substr(0, plain.find('\n')), " 1  1.000000 0.000000 0.995185 0.098017");

  // Away from the origin the centre is scaled per axis: (0, 1) lands at y 2.
  const std::string moved = Commands(Written([](FILE* f) {
    OliPlot_Begin_Plain(f, -5, -5, 5, 5, 1, 2);
    OliPlot_Round_Arc(0, 1, 2, 0, 90);
  }));
  // The centre's y becomes 1 x 2 = 2, while the offset 0.098017 keeps the x scale of 1, so the
  // chord ends at 2.098017 and not at 2.196034.
  EXPECT_EQ(moved.substr(0, moved.find('\n')), " 1  1.000000 2.000000 0.995185 2.098017");
}

TEST(OliPlotMoreTest, RoundArcWritesOnlyGroupBracketsToTheSideFile) {
  FILE* vz = std::tmpfile();
  ASSERT_NE(vz, nullptr);
  std::string side;
  Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -5, -5, 5, 5, 1, 1);
    VizeZado_Begin(vz, -5, -5, 5, 5, 1, 0, "T");
    // Remembers where the opening text of the side file ends, so that only what the arc adds is
    // compared.
    const long head = std::ftell(vz);
    OliPlot_Round_Arc(0, 0, 2, 0, 90);
    // Read before VizeZado_End, so nothing written on closing can get into the comparison.
    side = testing_files::Stream_Bytes(vz).substr(static_cast<size_t>(head));
    VizeZado_End();
  });
  EXPECT_EQ(side, "-opengroup\n-closegroup\n");
}

TEST(OliPlotMoreTest, CentredRectangles) {
  // The outline goes round as four lines, while the filled version is a single command with two
  // opposite corners, the larger y first.
  const std::string cmds = Commands(Written([](FILE* f) {
    OliPlot_Begin_Plain(f, -5, -5, 5, 5, 1, 1);
    OliPlot_Centred_Rectangle(1, 1, 2, 4);
    OliPlot_Filled_Centred_Rectangle(1, 1, 2, 4);
  }));
  // Corners x 0 .. 2, y -1 .. 3.
  EXPECT_EQ(cmds,
            " 1  0.000000 -1.000000 0.000000 3.000000\n"
            " 1  0.000000 3.000000 2.000000 3.000000\n"
            " 1  2.000000 3.000000 2.000000 -1.000000\n"
            " 1  2.000000 -1.000000 0.000000 -1.000000\n"
            " 24  0.000000 3.000000 2.000000 -1.000000\n");
}

TEST(OliPlotMoreTest, RectangleOpeningOnlyWhenStrictlyInside) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;  // window
    double ox1, oy1, ox2, oy2;
    const char* commands;
    const char* area_head;
  };
  // The first case gives the opening's corners in reverse, (2, 2) to (1, 1), and expects them
  // sorted. In the second the opening shares x 0 with the outer rectangle, so it is dropped, yet
  // pattern 0 is still written.
  const Case cases[] = {
      {"inside", 0, 0, 10, 10, 2, 2, 1, 1,
       " 24  0.000000 3.000000 4.000000 0.000000\n 20  0\n"
       " 24  1.000000 2.000000 2.000000 1.000000\n",
       "-area / 1 0\n 4"},
      {"touching the edge", 0, 0, 10, 10, 0, 1, 2, 2,
       " 24  0.000000 3.000000 4.000000 0.000000\n 20  0\n", "-area / 0 0\n 4"},
      // x runs against the page: the outer corners are written from x 4 to 0,
      // and the opening is still inside.
      {"reversed x axis", 10, 0, 0, 10, 1, 1, 2, 2,
       " 24  4.000000 3.000000 0.000000 0.000000\n 20  0\n"
       " 24  1.000000 2.000000 2.000000 1.000000\n",
       "-area / 1 0\n 4"},
  };
  for (const Case& c : cases) {
    FILE* vz = std::tmpfile();
    ASSERT_NE(vz, nullptr);
    std::string side;
    const std::string out = Written([&](FILE* f) {
      // The window decides which way the axes run: 10 to 0 in x gives the reversed axis of the
      // third case.
      OliPlot_Begin_Plain(f, c.x1, c.y1, c.x2, c.y2, 1, 1);
      VizeZado_Begin(vz, c.x1, c.y1, c.x2, c.y2, 1, 0, "T");
      OliPlot_Filled_Rectangle_Opening(0, 0, 4, 3, c.ox1, c.oy1, c.ox2, c.oy2);
      side = testing_files::Stream_Bytes(vz);
      VizeZado_End();
    });
    EXPECT_EQ(Commands(out), c.commands) << c.name;
    // The first number after the slash is 1 with an opening and 0 without; the second is the area
    // attribute, and the 4 counts the outer corners.
    EXPECT_NE(side.find(c.area_head), std::string::npos) << c.name << "\n" << side;
  }
}

TEST(OliPlotMoreTest, HatchSampleSheet) {
  const std::string out = Written([](FILE* f) { Write_Hatch_Samples(f); });
  const std::string heading = "Auswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:";
  EXPECT_NE(out.find(heading), std::string::npos);
  const size_t grafic = out.find("#SHOWGRAFIC\n");
  ASSERT_NE(grafic, std::string::npos);
  // Window (0, 26)-(15, 0) at scale 1.
  EXPECT_NE(out.find("-1\n0.000000 15.000000 26.000000 0.000000\n", grafic), std::string::npos);
  // Texts are collected from the graphic onwards, so the heading above it is not counted among the
  // 65 numbers.
  const std::vector<Text> labels = Texts(out.substr(grafic));
  ASSERT_EQ(labels.size(), 65u);
  // Six samples of 2.5 x 2 a row: pattern 6 starts the second row at (0, 2),
  // pattern 64 is the fifth of row 10 at (10, 20); the number sits at the
  // sample's centre (+1.25, +1).
  EXPECT_EQ(labels[6].text, "6");
  EXPECT_DOUBLE_EQ(labels[6].x, 1.25);
  EXPECT_DOUBLE_EQ(labels[6].y, 3.0);
  EXPECT_EQ(labels[64].text, "64");
  EXPECT_DOUBLE_EQ(labels[64].x, 11.25);
  EXPECT_DOUBLE_EQ(labels[64].y, 21.0);
  EXPECT_NE(out.find(" 20  64\n"), std::string::npos);
  // The four characters are the closing -1 line; nothing may follow it.
  EXPECT_EQ(out.substr(out.size() - 4), " -1\n");
}

TEST(OliPlotMoreTest, ShowHatchSamplesHandsTheSheetToTheViewer) {
  testing_files::ScratchDir dir;
  // Points the viewer's outbox into the scratch folder, where the file handed over can be read
  // back.
  testing_files::EnvGuard outbox("VUK_OUTBOX", dir.File("outbox").c_str());
  Set_Component_Id(dir.File("Bauteil").c_str());
  // The viewer's own result here is 0, the same value as for a file that cannot be created. The
  // copy in the outbox is therefore what proves that the sheet was shown.
  EXPECT_EQ(Show_Hatch_Samples(), 0);
  const std::string shown = testing_files::Read_All(dir.File("outbox/0001_Bauteil.TMP"));
  // A sheet written afresh serves as the expected text, so the contents themselves are left to the
  // test above.
  EXPECT_EQ(shown, Written([](FILE* f) { Write_Hatch_Samples(f); }));

  // No file can be made in a folder that does not exist.
  Set_Component_Id(dir.File("fehlt/Bauteil").c_str());
  EXPECT_EQ(Show_Hatch_Samples(), 0);
}

// The cases cover both ends of the scale table, the exact limit and the failure. At m = 0.01 the
// scale 1:100 with index 5 is refused because the comparison is strict, and 1:125 with index 6 is
// taken.
TEST(OliPlotMoreTest, ChooseScale) {
  struct Case {
    const char* name;
    double a, b, c, d;
    int index;
  };
  // m = min(a / 100 c, b / 100 d); the first N with m > 1/N.
  const Case cases[] = {
      {"m = 0.05 fits 1:25", 15, 20, 3, 2, 2},
      {"m = 0.34 fits 1:5", 17, 25, 0.5, 0.5, 0},
      {"m = 0.01 exactly is not above 1/100", 10, 10, 10, 10, 6},
      {"m = 0.001 fits 1:1500", 10, 10, 100, 100, 17},
      {"m = 0.0001 fits none", 10, 10, 1000, 1000, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OliPlot_Choose_Scale(c.a, c.b, c.c, c.d), c.index) << c.name;
  }
  // Only the last of the five cases may raise a message; a scale that fits stays silent.
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const std::string expected = "Benötigter Maßstab für Darstellung in der Druckliste zu klein!";
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), expected);
}

TEST(OliPlotMoreTest, Comparators) {
  double values[] = {2, -1, 5, 0};
  std::qsort(values, 4, sizeof(double), Cmp_Double_Ascending);
  EXPECT_EQ(values[0], -1);
  EXPECT_EQ(values[3], 5);
  // Sorts the array left ascending by the call above, so the comparator has to reverse it
  // completely.
  std::qsort(values, 4, sizeof(double), Cmp_Double_Descending);
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[3], -1);

  struct Pair {
    double first, second;
  };
  // The first values only identify the records. By their second values 1, 2, 3 the ascending order
  // is 2, 3, 1, which differs from the order by first value, so comparing the wrong double would
  // show.
  Pair pairs[] = {{1, 3}, {2, 1}, {3, 2}};
  std::qsort(pairs, 3, sizeof(Pair), Cmp_Second_Double_Ascending);
  EXPECT_EQ(pairs[0].first, 2);
  EXPECT_EQ(pairs[2].first, 1);
  std::qsort(pairs, 3, sizeof(Pair), Cmp_Second_Double_Descending);
  EXPECT_EQ(pairs[0].first, 1);
  // Two separate variables of equal value: the result 0 must come from the values, not from the
  // addresses.
  const double a = 1, b = 1;
  EXPECT_EQ(Cmp_Double_Ascending(&a, &b), 0);
}

}  // namespace
