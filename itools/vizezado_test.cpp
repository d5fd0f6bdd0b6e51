/*
 * Checks the side file by its exact text: each test opens one, draws through the OliPlot calls and
 * compares the head, the entity records or record counts. Side_File runs the drawing and returns
 * the finished file, and Entities cuts out the part between head and end mark. Tests that compare
 * coordinates first call OliPlot_Begin_Plain with a null output, which sets the orientation that
 * the side file's y values depend on. The setters act on shared state, which each begin resets.
 */
#include "itools/vizezado.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "itools/oliplot.h"
#include "itools/oliplot_text.h"
#include "platform/testing/test_files.h"

namespace vizezado_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

// What the side file holds after begin (by fn) ... VizeZado_End.
std::string Side_File(const std::function<void(FILE*)>& fn) {
  ScratchDir dir;
  const std::string name = dir.File("plot.vz");
  FILE* f = std::fopen(name.c_str(), "wb");
  fn(f);
  // Closes the stream, so the text is complete on disk before it is read back. For that fn must
  // have begun a side file on f.
  VizeZado_End();
  return Read_All(name);
}

// The entity records: the text after "-setlayer 0\n" of the head and before
// "*EOI".
std::string Entities(const std::string& file) {
  const std::string start = "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n";
  // Both marks must be in the file; the end mark is searched from the back so that the last one
  // counts.
  const size_t from = file.find(start) + start.size();
  return file.substr(from, file.rfind("*EOI\n\n") - from);
}

using testing_files::Count;

TEST(VizeZadoTest, ColourHeadOfAWindowAtScaleTwo) {
  const std::string file =
      Side_File([](FILE* f) { VizeZado_Begin(f, 0, 0, 10, 5, 2, 0, "%s", "T"); });
  // Size 2 x (10 - 0) by 2 x (5 - 0); 100 / 2 = 1:50; offsets -0 x 2.
  EXPECT_EQ(file.rfind("tarv-VizeZado (1.0)A\nT\n20.000000 10.000000\n0\n\n*TABLES\n-colors 5\n", 0), 0u);
  // The offset is the negated minimum, and printf keeps the sign of a negative zero, hence
  // -0.000000.
  EXPECT_NE(file.find("-coordinates 1\n 0 «1:50» 50 0 -0.000000 -0.000000 0 0.0 0.0 0 0.0 0.0\n"),
            std::string::npos);
  EXPECT_NE(file.find("-pens 42\n 0  0.180000 0\n"), std::string::npos);
  EXPECT_NE(file.find("\n 41  0.020000 5\n-linetypes 4\n"), std::string::npos);
  // The last filling is 3 x 5 + 2 = 17 with pen 7 x 5 = 35.
  EXPECT_NE(file.find("\n 17 0.000000 1   0 0.010000 35 0\n-coordinates"), std::string::npos);
  // With nothing drawn, the end mark follows the entity head directly.
  const std::string tail = "*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n*EOI\n\n";
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
}

TEST(VizeZadoTest, HeadsMatchFixtures) {
  // The turned window (rotation 0.5, see the window test of the writer) spans
  // x 0 .. 11.172953 and y -4.794255 .. 4.387913: size x 2, offsets -0 and
  // +4.794255 x 2 = 9.588511.
  struct Case {
    const char* fixture;
    // Both begin functions have this signature, so one loop covers both heads.
    void (*begin)(FILE*, double, double, double, double, double, double, const char*, ...);
  };
  const Case cases[] = {{"vz_colour_head.vz", VizeZado_Begin}, {"vz_grey_head.vz", VizeZado_Begin_Grey}};
  for (const Case& c : cases) {
    const std::string file = Side_File([&](FILE* f) { c.begin(f, 0, 0, 10, 5, 2, 0.5, "Pfahl %d", 3); });
    // Without the variable the fixtures are looked up from the parent of the working directory.
    const char* root = std::getenv("MORA_SOURCE_DIR");
    const std::string expected =
        Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/" + c.fixture);
    if (file == expected) continue;
    // Written beside the test's temporary files for a diff.
    const std::string actual = ::testing::TempDir() + c.fixture;
    testing_files::Write_All(actual, file);
    // Does not end the test, so the second head is still compared when the first differs. An empty
    // fixture text is reported as missing.
    ADD_FAILURE() << c.fixture << (expected.empty() ? " missing" : " differs") << "; written file in "
                  << actual;
  }
}

TEST(VizeZadoTest, LinesNumberEntitiesAndPoints) {
  const std::string file = Side_File([](FILE* f) {
    OliPlot_Begin_Plain(nullptr, 0, 0, 10, 5, 1, 1);
    VizeZado_Begin(f, 0, 0, 10, 5, 1, 0, "L");
    // Set after the begin, which puts pen and line type back to 0; they show up as the fields "3
    // 2" of both lines.
    VizeZado_Set_Pen(3);
    VizeZado_Set_Line_Type(2);
    OliPlot_Line(0, 0, 1, 2);
    OliPlot_Line(3, 4, 5, 6);
  });
  EXPECT_EQ(Entities(file),
            "-line @1 ( @1 0.000000 0.000000 ) #2 3 2 1 0.0\n-point @2 1.000000 2.000000\n"
            "-line @2 ( @3 3.000000 4.000000 ) #4 3 2 1 0.0\n-point @4 5.000000 6.000000\n");
}

TEST(VizeZadoTest, TurnedAndMirroredButNotScaled) {
  const std::string file = Side_File([](FILE* f) {
    // y runs downwards: mirror reference 0 + 8 = 8, side-file y = 8 - y.
    OliPlot_Begin_Plain(nullptr, 0, 8, 10, 0, 3, 3);
    // The plot scale 3 must not show in the entities: the line (1, 1)-(2, 3) comes out as (1,
    // 7)-(2, 5).
    VizeZado_Begin(f, 0, 8, 10, 0, 3, 0, "M");
    OliPlot_Line(1, 1, 2, 3);
    // The line used entity 1 and points 1 and 2, so the rectangle starts at entity 2 and point 3,
    // and its last corner points back to #3.
    OliPlot_Filled_Rectangle(0, 0, 2, 1);
  });
  // Rectangle: y orientation 2 orders the page corners y1 = 1, y2 = 0, mirrored
  // 7 and 8; contour (0, 7), (0, 8), (2, 8), (2, 7), the last one in %.4f.
  EXPECT_EQ(Entities(file),
            "-line @1 ( @1 1.000000 7.000000 ) #2 0 0 1 0.0\n-point @2 2.000000 5.000000\n"
            "-area / 0 0\n 4 0 ( @2 ( @3 0.000000 7.000000 ) #4 0 0 0 0.0 )\n"
            " 0 ( @3 ( @4 0.000000 8.000000 ) #5 0 0 0 0.0 )\n"
            " 0 ( @4 ( @5 2.000000 8.000000 ) #6 0 0 0 0.0 )\n"
            " 0 ( @5 ( @6 2.0000 7.0000 ) #3 0 0 0 0.0 )\n");
}

TEST(VizeZadoTest, AttributesAreClamped) {
  struct Case {
    const char* name;
    void (*set)(int);
    int value;
    const char* record;  // the line's pen and line type fields
  };
  // Colour count 5: pens 0 .. 41, line types 0 .. 3.
  const Case cases[] = {
      {"pen above", VizeZado_Set_Pen, 50, " 41 0 1 0.0"},
      {"pen below", VizeZado_Set_Pen, -3, " 0 0 1 0.0"},
      {"line type above", VizeZado_Set_Line_Type, 7, " 0 3 1 0.0"},
      {"line type below", VizeZado_Set_Line_Type, -1, " 0 0 1 0.0"},
  };
  for (const Case& c : cases) {
    const std::string file = Side_File([&](FILE* f) {
      VizeZado_Begin(f, 0, 0, 1, 1, 1, 0, "A");
      // Called after the begin, which would otherwise overwrite the value with 0.
      c.set(c.value);
      OliPlot_Line(0, 0, 1, 1);
    });
    EXPECT_NE(Entities(file).find(c.record), std::string::npos) << c.name;
  }
  // The setters work on the state without an open file: 3 x 5 + 2 = 17 is the upper limit.
  EXPECT_EQ(VizeZado_Set_Area_Attribute(40), 17);
  // The return value keeps the -5 although -1 is stored; the next begin sets the attribute to 0
  // again.
  EXPECT_EQ(VizeZado_Set_Area_Attribute(-5), -5);
}

TEST(VizeZadoTest, FontAndLayer) {
  const std::string file = Side_File([](FILE* f) {
    OliPlot_Begin_Plain(nullptr, 0, 0, 1, 1, 1, 1);
    VizeZado_Begin(f, 0, 0, 1, 1, 1, 0, "A");
    // Font 20 becomes 11 and shows in the text record, while layer 9 becomes 4 and is written at
    // once as a record of its own before the text.
    VizeZado_Set_Font(20);
    VizeZado_Set_Layer(9);
    OliPlot_Text_Plain(0.5, 0.25, "ab");
  });
  EXPECT_EQ(Entities(file),
            "-setlayer 4\n-text / 1 3 11 2 1 7 0.500000 0.250000 0. 1.2 0. 0.\n    «ab»\n");
}

TEST(VizeZadoTest, NegativeAreaAttributeDropsAreasNotLines) {
  const std::string file = Side_File([](FILE* f) {
    VizeZado_Begin(f, 0, 0, 1, 1, 1, 0, "A");
    VizeZado_Set_Area_Attribute(-1);
    OliPlot_Filled_Rectangle(0, 0, 1, 1);
    const double xs[3] = {0, 1, 0};
    const double ys[3] = {0, 0, 1};
    OliPlot_Write_Polygon(3, xs, ys);
    OliPlot_Line(0, 0, 1, 1);
  });
  EXPECT_EQ(Count(Entities(file), "-area"), 0);
  // The line still gets number 1, so suppressed areas use up no entity numbers.
  EXPECT_EQ(Count(Entities(file), "-line @1 "), 1);
}

TEST(VizeZadoTest, GreyHeadKeepsTheLimits) {
  const std::string file = Side_File([](FILE* f) {
    VizeZado_Begin_Grey(f, 0, 0, 1, 1, 1, 0, "G");
    // Pen 42 is in the grey pen table, but the limit is 7 x 5 + 6 = 41.
    VizeZado_Set_Pen(42);
    OliPlot_Line(0, 0, 1, 1);
  });
  EXPECT_NE(file.find("-pens 43\n"), std::string::npos);
  EXPECT_NE(file.find(" 42  0.0001 5\n\n-linetypes 5\n"), std::string::npos);
  EXPECT_NE(file.find("-fillings 8\n"), std::string::npos);
  EXPECT_NE(Entities(file).find(" #2 41 0 1 0.0\n"), std::string::npos) << "pen 42 clamps to 41";
  EXPECT_EQ(VizeZado_Set_Area_Attribute(18), 17);
}

TEST(VizeZadoTest, GroupsRestoreAttributesOnlyWhileOpen) {
  const std::string file = Side_File([](FILE* f) {
    VizeZado_Begin(f, 0, 0, 1, 1, 1, 0, "A");
    VizeZado_Set_Pen(5);
    OliPlot_Begin_Group();
    // The end of the group brings back pen 5, which the line after it must use.
    VizeZado_Set_Pen(9);
    OliPlot_End_Group();
    OliPlot_Line(0, 0, 1, 1);
  });
  EXPECT_NE(Entities(file).find(" #2 5 0 1 0.0\n"), std::string::npos);
}

TEST(VizeZadoTest, WithoutStreamNothingIsWritten) {
  // A null stream leaves the side file closed, so the line drawn below must leave no "-line"
  // record in the output list.
  VizeZado_Begin(nullptr, 0, 0, 1, 1, 4, 0, "A");
  VizeZado_End();  // nothing open: nothing happens
  const std::string out = testing_files::Written([](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 1, 1, 1, 1);
    OliPlot_Line(0, 0, 1, 1);
  });
  EXPECT_EQ(Count(out, "-line"), 0);
}

TEST(VizeZadoTest, LongTitleIsCut) {
  const std::string title(300, 'x');
  const std::string file = Side_File([&](FILE* f) { VizeZado_Begin(f, 0, 0, 1, 1, 1, 0, "%s", title.c_str()); });
  // The 300 characters are cut to 255; the next check, that no run of 256 exists, proves the limit
  // from above.
  EXPECT_NE(file.find("\n" + std::string(255, 'x') + "\n"), std::string::npos);
  EXPECT_EQ(file.find(std::string(256, 'x')), std::string::npos);
}

}  // namespace
