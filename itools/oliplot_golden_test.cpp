// Whole drawings of the graphics writer with their VizeZado side files,
// compared byte for byte (code page 850) with the fixtures in testdata/oli/.
// The numbers in them are checked piece by piece in the writer's unit tests;
// here the order of the commands and of the side-file entities is held: the
// side file must list the entities in the order of the drawing's commands.
// A drawing that differs is written beside the test's temporary files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/olimsg.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_diagram.h"
#include "itools/oliplot_marks.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace oliplot_golden_test {

std::string Fixture_Path(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : "..") + "/itools/testdata/oli/" + name;
}

void Expect_Fixture(const char* name, const std::string& written) {
  const std::string expected = testing_files::Read_All(Fixture_Path(name));
  if (!expected.empty() && written == expected) return;
  const std::string actual = ::testing::TempDir() + name;
  testing_files::Write_All(actual, written);
  ADD_FAILURE() << name << (expected.empty() ? " missing" : " differs") << "; written file in " << actual;
}

// A pile in its soil at 1:50 (scale 2 cm per m), depth downwards: soil
// layers as hatched rectangles, the pile as a grey band, level and water
// markers, a numbered bubble, the axis cross, a base circle and an arc.
void Draw_Pile_Section(FILE* oli, FILE* vz) {
  OliPlot_Caption caption{};
  std::snprintf(caption.text[0], kOliCaptionChars, "Pfahlschnitt");
  std::snprintf(caption.text[4], kOliCaptionChars, "M 1:50");
  OliPlot_Begin(oli, -3, 8, 3, 0, 2, 2, 0, &caption);
  VizeZado_Begin(vz, -3, 8, 3, 0, 2, 0, "Pfahl %d", 1);
  OliPlot_Set_Colour_Output(1);

  VizeZado_Set_Layer(3);
  VizeZado_Set_Area_Attribute(4);
  OliPlot_Set_Colour(Pack_Rgb(200, 100, 50));
  OliPlot_Set_Hatch(12);
  OliPlot_Filled_Rectangle(-3, 0, 3, 3.5);
  OliPlot_Set_Lightness(20);
  OliPlot_Set_Hatch(31);
  OliPlot_Filled_Rectangle(-3, 3.5, 3, 8);

  VizeZado_Set_Layer(0);
  VizeZado_Set_Pen(2);
  OliPlot_Set_Colour(Pack_Rgb(128, 128, 128));
  OliPlot_Band(0, 0.5, 0, 7, 0.6, 1);
  OliPlot_Filled_Circle(0, 7, 0.9);
  OliPlot_Arc(0, 7, 1.2, 180, 180);

  VizeZado_Set_Layer(4);
  OliPlot_Arrow(-2, 0, "±0.00", 0, 0.5);
  OliPlot_Arrow_Marked(2, 2.2, "GW", 0.5);
  OliPlot_Number_Bubble(1.5, 5, 0.25, 1, 1);
  OliPlot_Arrow_Labelled(-2.5, 7.5, "x", "z", 0.8, 0);
  OliPlot_Label_Before(-0.4, 3.5, "-3.50");
  OliPlot_Boxed_Label(1.5, 1.0, 0.25, "Sand");
  std::fputs(" -1\n", oli);  // the drawing's owner closes it
  VizeZado_End();
}

TEST(OliPlotGoldenTest, PileSectionWithSideFile) {
  testing_files::ScratchDir dir;
  const std::string vz_name = dir.File("pfahl.vz");
  const std::string oli = testing_files::Written([&](FILE* f) {
    Draw_Pile_Section(f, std::fopen(vz_name.c_str(), "wb"));
  });
  Expect_Fixture("plot_pile_section.oli", oli);
  Expect_Fixture("vz_pile_section.vz", testing_files::Read_All(vz_name));
}

// The resistance-settlement diagram of a pile report with a message box.
void Write_Diagram_List(FILE* f) {
  OliPlot_XY_Diagram d;
  OliPlot_XY_Diagram_Init(&d);
  d.width = 12;
  d.height = 8;
  d.margin_x_start = 1.0;
  d.margin_x_end = 1.5;
  d.x_max = 3000;
  d.y_max = 4;
  d.y_orientation = 2;
  d.x_step = 500;
  d.y_step = 1;
  d.grid = 1;
  std::strcpy(d.x_label, "R [kN]");
  std::strcpy(d.y_label, "s [cm]");
  if (OliPlot_XY_Diagram_Begin(f, &d) == 0) {
    const double xs[4] = {0, 1200, 2100, 2650};
    const double ys[4] = {0, 0.5, 2.0, 3.5};
    OliPlot_Polyline(-4, xs, ys);
    OliPlot_XY_Diagram_End();
  }
  Oli_Open_Message_List(4);
  Oli_Add_Message(4, "+Hinweise");
  Oli_Add_Message(4, "Grenzsetzung s╬\\ult╬r = %.1f cm", 3.5);
  Oli_Print_Message_Box(f, 4, -1);
}

TEST(OliPlotGoldenTest, DiagramAndMessageBox) {
  Expect_Fixture("plot_diagram.oli", testing_files::Written(Write_Diagram_List));
}

}  // namespace
