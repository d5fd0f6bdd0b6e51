// A whole pile picture drawn with the figures (dimensions, symbols, loads,
// callouts) and its VizeZado side file, compared byte for byte (code page
// 850) with the fixtures in testdata/oli/. The numbers are checked piece by
// piece in the figures' unit tests; this holds the order of the commands and
// of the side-file entities, and that every figure gives the side-file
// attributes back. A drawing that differs is written beside the test's
// temporary files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "itools/olicallout.h"
#include "itools/olidim.h"
#include "itools/oliload.h"
#include "itools/oliplot.h"
#include "itools/olisym.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace olifig_golden_test {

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

// A pile 6 m long from the head at depth 0, at 1:100 (1 cm per m), depth
// downwards: the shaft, the level of the head, the support at the foot, the
// head loads, a skin-friction load along the shaft, a section cut, the
// length dimensioned and a callout.
void Draw_Pile(FILE* oli, FILE* vz) {
  OliPlot_Begin_Plain(oli, -4, 7, 4, -1, 1, 1);
  VizeZado_Begin(vz, -4, 7, 4, -1, 1, 0, "Pfahl");
  VizeZado_Set_Pen(2);
  OliPlot_Line(-0.3, 0, -0.3, 6);
  OliPlot_Line(0.3, 0, 0.3, 6);
  OliPlot_Level_Line(-0.3, 0, 3, "±0.00", "GOK", 64, 1);
  OliPlot_Hinged_Support(0, 6, 180, 0, 1, 1, 1);
  OliPlot_Vertical_Load(0, 0, 1, "V = 800 kN");
  OliPlot_Horizontal_Load(-0.3, 0.5, 1, "H");
  OliPlot_Linear_Line_Load(0.3, 1, 1.3, 1, 0.5, 1, 0.2, "q");
  OliPlot_Section_Cut(-1, 3, 1, 3, 0.3, "A", "A");
  OliPlot_Set_Flag(8);
  OliPlot_Dimension(-1.5, 0, -1.5, 6, 0.15);
  OliPlot_Set_Flag(0);
  OliPlot_Dimension(-0.3, 6.5, 0.3, 6.5, 0.15);
  OliPlot_Callout(0, 4, 1, 4.5, 0.25, "Bohrpfahl D = %.0f cm", 60.0);
  OliPlot_Line(-1, 7, 1, 7);
  std::fprintf(oli, " -1\n");
}

TEST(OliFigGoldenTest, PileWithLoadsAndDimensions) {
  testing_files::ScratchDir dir;
  const std::string vz_name = dir.File("pfahl.vz");
  FILE* vz = std::fopen(vz_name.c_str(), "wb");
  ASSERT_NE(vz, nullptr);
  const std::string oli = testing_files::Written([&](FILE* f) {
    Draw_Pile(f, vz);
    VizeZado_End();
  });
  Expect_Fixture("dim_pile_loads.oli", oli);
  Expect_Fixture("dim_pile_loads.vz", testing_files::Read_All(vz_name));
}

}  // namespace
