#include "viewer/resultview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "feview/bexa3dfile.h"
#include "feview/festate.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "resview/tableformat.h"
#include "resview/testing/outsel_testing.h"
#include "viewer/selectlist.h"
#include "viewer/tableprops.h"
#include "viewer/xyplot.h"
#include "viewer/testing/viewer_testing.h"

namespace resultview_test {

using testing_files::Count;
using testing_files::Stream;

std::string Block() {
  Stream out;
  EXPECT_EQ(writeResultTablesBlock(out.f), 1);
  return out.Bytes();
}

TEST(ResultTablesBlock, TwoFreshTablesAndTheSharedDefault) {
  resetResultTable(0);
  resetResultTable(1);
  // The line table prints with option 0x40107 (steps by hand, lines); the
  // support table has no properties.
  const std::string fresh = "\n2\n1 0xa 0x0 0x401070\n0 0\n#\n0\n#\n";
  EXPECT_EQ(Block(), fresh);
  EXPECT_EQ(resultTable(0)->printOptions, 0x40107u);
  Stream def;
  writeTablePropsText(def.f, tableDefaultSettings(TableKind::kLine), TableKind::kLine);
  EXPECT_EQ(def.Bytes(), "0") << "the shared default is not table 0's record";
  EXPECT_NE(resultTableRecord(0), tableDefaultSettings(TableKind::kLine));

  Stream in(fresh + "7");
  EXPECT_EQ(readResultTablesBlock(in.f), 1);
  EXPECT_EQ(in.Rest(), "\n7");
  EXPECT_EQ(Block(), fresh) << "reads back unchanged";

  // A block of an older document: "0" reads the line table's default and
  // the print option bit is set again; limits written by hand are kept.
  Stream old("\n2\n1 0xa 0x0 0x1070\n5 0.25\n#\n0\n#\n");
  EXPECT_EQ(readResultTablesBlock(old.f), 1);
  EXPECT_EQ(resultTable(0)->printOptions, 0x40107u);
  EXPECT_FLOAT_EQ(resultTable(0)->limitPercent, 5);
  EXPECT_EQ(Block(), "\n2\n1 0xa 0x0 0x401070\n5 0.25\n#\n0\n#\n");

  struct Case {
    const char* name;
    const char* text;
    int result;
    const char* rest;
  };
  const Case cases[] = {
      {"count 0 leaves the tables", "\n0\n7\n", 1, "\n7\n"},
      {"negative count", " -3 7", 1, " 7"},
      {"three tables", "3\n0\n#\n0\n#\n0\n#\n", 0, nullptr},
      {"missing #", "1\n1 0xa 0x0 0x401070\n5 0.25\n", 0, nullptr},
      {"malformed properties", "1\n1 0xa\n#\n", 0, nullptr},
      {"no count", "x", 0, nullptr},
  };
  for (const Case& c : cases) {
    Stream s(c.text);
    EXPECT_EQ(readResultTablesBlock(s.f), c.result) << c.name;
    if (c.rest) {
      EXPECT_EQ(s.Rest(), c.rest) << c.name;
    }
  }
  EXPECT_EQ(Block(), "\n2\n1 0xa 0x0 0x401070\n5 0.25\n#\n0\n#\n") << "failed reads keep the tables";
  resetResultTable(0);
  EXPECT_EQ(Block(), fresh);
  EXPECT_EQ(resetResultTable(2), nullptr);
}

TEST(ResultTablesBlock, TheLineTableSheetEditsWhatTheDocumentKeeps) {
  resetResultTable(0);
  resetResultTable(1);
  Init_Prop_Sheets();
  Start_Script("sheet \"Linientabelleneigenschaften\"\n"
               "check \"Randwerte\" off\n"
               "click OK\n");
  EXPECT_EQ(editResultTableProperties(0), 1);
  Finish_Script();
  // Bit 0 of the print options off (0x40106), the rest as before.
  EXPECT_EQ(resultTable(0)->printOptions, 0x40106u);
  EXPECT_EQ(Block(), "\n2\n1 0xa 0x0 0x401060\n0 0\n#\n0\n#\n");
  Stream def;
  writeTablePropsText(def.f, tableDefaultSettings(TableKind::kLine), TableKind::kLine);
  EXPECT_EQ(def.Bytes(), "0");
  // Cancel changes nothing; the support table has no sheet.
  Start_Script("check \"Extremalwerte\" off\nclick \"abbrechen\"\n");
  EXPECT_EQ(editResultTableProperties(0), 0);
  Finish_Script();
  EXPECT_EQ(resultTable(0)->printOptions, 0x40106u);
  EXPECT_EQ(editResultTableProperties(1), 0);
}

TEST(ResultValues, BlocksCodesMasksAndPositions) {
  // Two elements of three components; component 1 shown only where the
  // element's flags have bit 4.
  const double values[] = {1, 2, 3, 4, 5, 6};
  const double positions[] = {0.5, 1.5};
  const uint32_t flags[] = {4, 1};
  const int32_t masks[] = {-1, 4, 0};
  ResultPrintRecord set;
  set.code = 2;
  ResultBlock& b = set.blocks[1];
  b = ResultBlock{flags, positions, values, masks, 1, 1, 3, 2, 3};
  int status = 0;
  EXPECT_EQ(resultValue(1, 0, &status, 1000), 0) << "no set being printed";
  EXPECT_EQ(status, 8);
  setCurrentResultSet(&set);
  struct Case {
    int block, element, code;
    int status;
    double value;
  };
  const Case cases[] = {
      {1, 1, 1000, 1, 4}, {1, 0, 1001, 1, 2}, {1, 1, 1001, 8, 0}, {1, 0, 1002, 8, 0},
      {1, 1, 100, 1, 1.5}, {1, 2, 1000, 8, 0}, {1, -1, 1000, 8, 0}, {2, 0, 1000, 8, 0},
      {0, 0, 2000, 8, 0},  {1, 0, 1003, 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<double>(resultValue(c.block, c.element, &status, c.code)), c.value)
        << c.block << " " << c.element << " " << c.code;
    EXPECT_EQ(status, c.status) << c.block << " " << c.element << " " << c.code;
  }
  setCurrentResultSet(nullptr);
}

TEST(ResultPages, PagesByKindAndTheirRows) {
  EXPECT_TRUE(resultPageRows(3, 0).empty());
  ASSERT_EQ(resultPageRows(2, 0).size(), 1u);
  const auto page = resultPageRows(2, 0)[0];
  ASSERT_EQ(page.size(), 22u);
  EXPECT_EQ(page[0].kind, 0);
  EXPECT_EQ(page[0].keys, (std::vector<int>{2701, 2702, 2703, 2704, 2705, 2706}));
  EXPECT_EQ(page[11].row->id, 32770);
  EXPECT_EQ(page[16].keys, std::vector<int>{-1}) << "the support row Ergebnisse is never printed";
  EXPECT_EQ(page[21].keys, std::vector<int>{2405});
  for (const auto& r : page) EXPECT_NE(r.row, nullptr);

  EXPECT_EQ(resultPageRows(15, 0)[0][11].row->id, 32842);
  EXPECT_EQ(resultPageRows(11, 0)[0][11].row->id, 32796);
  // Kind 11, verification type 31: main, Standard, Bemessung, supports.
  const auto pages = resultPageRows(11, 31);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[2][1].row->id, 32807);
  EXPECT_TRUE(pages[2][1].hasAlternatives);
  EXPECT_EQ(pages[2][1].alternatives[3]->id, 32811) << "the row without suffix";
  EXPECT_EQ(resultPageRows(7, 8).size(), 2u) << "no Zustand II page for kind 7 and type 8";
  EXPECT_EQ(resultPageRows(15, 33).size(), 4u);
  EXPECT_EQ(resultPageRows(21, 33).size(), 2u) << "fatigue only for kind 15";

  const SelectorList* c = viewRowComponents(65548);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count, 13);
  EXPECT_EQ(c->selectors[0], 100);
  EXPECT_EQ(c->selectors[1], 1007);
  EXPECT_EQ(viewRowComponents(32773), nullptr);
  const SelectorList* raised = viewRowComponents(32848);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(raised->selectors[0], 2095) << "32811's 2053 raised by 42";
}

// A beam along x = 0, 1, 2 whose values come from the result set printed.
long double Printed_Value(int set, int index, int* status, int selector) {
  return resultValue(set, index, status, selector);
}

class PrintingTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    resview_testing::Load_Shipped_Output_Selection();
    ASSERT_NE(outputSelection(0), nullptr);
    // The beam's deformation table along the axis (cell 0 and the member
    // heading off), six components.
    ASSERT_TRUE(viewer_testing::Register_Formats(
        "#B_gDEFORM0\n0 0 1\n Verformungen\n0 0\n0 0\n0\n0 0 1 0 0 0 0 2 0x6000 0\n"
        " %3d %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f\n     %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f\n"));
    viewer_testing::g_beamSection.number = 1;
    viewer_testing::g_beamX = {0, 1, 2};
    Bexa3DViewProvider p;
    p.title = "Pfahl";
    p.valueFunction = Printed_Value;
    p.axisPointCount = 3;
    p.axisLocator = viewer_testing::Beam_Axis;
    p.sectionNumber = [](const Abschnitt* s) { return s ? s->number : -1; };
    p.mergeTolerance = 1e-6;
    view_ = buildBexa3DView(&p);
    ASSERT_NE(view_, nullptr);
    // Three points of 42 components: component k of point e is 10 e + k.
    for (int e = 0; e < 3; ++e)
      for (int k = 0; k < 42; ++k) values_.push_back(10.0 * e + k);
    set_.code = 2;
    set_.name = "Lastfall 1";
    set_.blocks[0] = ResultBlock{&all_, nullptr, values_.data(), nullptr, 0, 1, 42, 3, 42};
    initResultViewGlue();
  }
  void TearDown() override {
    deleteBexa3DView(view_);
    Reset_All_State();
  }
  std::string Pages() {
    Stream out;
    EXPECT_EQ(printResultPages(out.f, &set_), 1);
    return out.Bytes();
  }
  // The first diagram row of the load case's page, printed for the set.
  std::string First_Diagram_Row() {
    const auto page = resultPageRows(2, 0)[0];
    Stream out;
    setCurrentResultSet(&set_);
    EXPECT_EQ(printDiagramRow(out.f, page[0].row, &page[0].keys, feviewGlobals.currentBexa3DBeamGroup), 1);
    setCurrentResultSet(nullptr);
    return out.Bytes();
  }
  BEXA3DView* view_ = nullptr;
  std::vector<double> values_;
  uint32_t all_ = 0xFFFFFFFF;
  ResultPrintRecord set_;
};

TEST_F(PrintingTest, PagesOfALoadCaseWithTheSelection) {
  const std::string all = Pages();
  EXPECT_EQ(all.rfind("\n#CONTENTS\n Lastfall 1\n\n#SHOWTABLE\n1 0 0\n Lastfall 1\n0 0 -1 -1\n#END_OF_TEXT\n#SHOWXYPLOT\n", 0),
            0u)
      << all.substr(0, 200);
  EXPECT_EQ(Count(all, "#CONTENTS"), 1);
  EXPECT_EQ(Count(all, "#SHOWXYPLOT"), 5) << "the five beam diagrams";
  EXPECT_EQ(Count(all, "#SHOWTABLE"), 2) << "the set's heading and the deformation table (the only format here)";
  // The table's first row: point 65 at x 0 with components 18 .. 23
  // (2018 to 2023 of the set), the last at x 2 with 38 .. 43.
  EXPECT_NE(all.find(" 65   0.00  18.00  19.00  20.00  21.00  22.00  23.00\n"), std::string::npos) << all;
  EXPECT_NE(all.find(" 66   2.00  38.00  39.00  40.00  41.00  42.00  43.00\n"), std::string::npos);

  // Diagram 1 off (its six curve keys) and the table off: neither is written.
  for (int key = 2701; key <= 2706; ++key) setSelectedForOutput(0, key, 0);
  setSelectedForOutput(0, 2230, 0);
  const std::string fewer = Pages();
  EXPECT_EQ(Count(fewer, "#SHOWXYPLOT"), 4);
  EXPECT_EQ(Count(fewer, "#SHOWTABLE"), 1) << "the heading";

  // A diagram row whose keys are all deselected writes nothing at all.
  const auto page = resultPageRows(2, 0)[0];
  Stream out;
  EXPECT_EQ(printDiagramRow(out.f, page[0].row, &page[0].keys, feviewGlobals.currentBexa3DBeamGroup), 1);
  EXPECT_EQ(out.Bytes(), "");

  // Nothing for a kind without pages, a missing set or file.
  set_.code = 3;
  Stream none;
  EXPECT_EQ(printResultPages(none.f, &set_), 0);
  EXPECT_EQ(none.Bytes(), "");
  EXPECT_EQ(printResultPages(nullptr, &set_), 0);
  EXPECT_EQ(printResultPages(none.f, nullptr), 0);
}

// The first diagram of a load case (uX, uY, uZ, phiX, phiY, phiZ: set
// components 18 to 23) with its title and its curves' names.
bool Register_Deformation_Diagram() {
  std::string defs = "#XY_BEAM_gDeform\n1 1 0\n Deformationen\n Deformationen\x03\x03 Deformationen %s %s\n0 0\n0 0\n0\n"
                     "0 0 1 0 0 0 0 0\n";
  const char* curves[6][2] = {{"gUX", "uX"}, {"gUY", "uY"}, {"gUZ", "uZ"}, {"gVX", "phiX"}, {"gVY", "phiY"}, {"gVZ", "phiZ"}};
  for (const auto& c : curves)
    defs += std::string("#XY_BEAM_FRM_") + c[0] + "\n0 0 2\n min " + c[1] + "\x03\x03 min " + c[1] + " = %.2f\n max " +
            c[1] + "\x03\x03 max " + c[1] + " = %.2f\n0 0\n0 0\n0\n0 0 1 0 0 0 0 0\n";
  return viewer_testing::Register_Formats(defs);
}

TEST_F(PrintingTest, QuantitiesZeroAlongThePileGetALineInsteadOfAGraph) {
  ASSERT_TRUE(Register_Deformation_Diagram());
  auto print = [&] { return First_Diagram_Row(); };
  // uY, phiX and phiZ zero at every point: three graphs and one line.
  for (int e = 0; e < 3; ++e)
    for (int k : {19, 21, 23}) values_[static_cast<size_t>(42 * e + k)] = 0.0;
  const std::string some = print();
  EXPECT_EQ(Count(some, "#SHOWXYPLOT"), 1);
  EXPECT_NE(some.find("\n0x0 3\n"), std::string::npos) << "three graphs:\n" << some;
  EXPECT_EQ(some.find("min uY"), std::string::npos);
  EXPECT_NE(some.find(" Entlang des ganzen Pfahls null: uY, phiX, phiZ\n"), std::string::npos) << some;
  // A value of 0.01 is no zero; with all six zero the diagram is left out and
  // the line names it.
  values_[42 + 19] = 0.01;
  EXPECT_EQ(Count(print(), "#SHOWXYPLOT"), 1);
  EXPECT_NE(print().find("null: phiX, phiZ\n"), std::string::npos);
  for (int e = 0; e < 3; ++e)
    for (int k = 18; k <= 23; ++k) values_[static_cast<size_t>(42 * e + k)] = 0.0;
  const std::string none = print();
  EXPECT_EQ(Count(none, "#SHOWXYPLOT"), 0);
  EXPECT_NE(none.find(" Deformationen: entlang des ganzen Pfahls null: uX, uY, uZ, phiX, phiY, phiZ\n"),
            std::string::npos)
      << none;

  // The deformation table holds the same six quantities: one line instead
  // of its rows of zeros. One value left makes it a table again.
  const std::string pages = Pages();
  EXPECT_EQ(pages.find(" 65   0.00   0.00"), std::string::npos) << pages;
  EXPECT_NE(pages.find(" Verformungen der Trägerachse: entlang des ganzen Pfahls null\n"), std::string::npos) << pages;
  values_[42 + 20] = -0.01;
  const std::string table = Pages();
  EXPECT_NE(table.find(" 65   0.00   0.00   0.00   0.00   0.00   0.00   0.00\n"), std::string::npos) << table;
  EXPECT_EQ(table.find("entlang des ganzen Pfahls null\n"), std::string::npos);
}

// A quantity the set does not hold (its code masked off, as the result
// graphics do for content the model lacks) is neither drawn nor named: the
// diagram of the others, all zero, is still named by its title.
TEST_F(PrintingTest, QuantitiesWithoutValuesAreLeftOutOfTheZeroLine) {
  ASSERT_TRUE(Register_Deformation_Diagram());
  for (int e = 0; e < 3; ++e)
    for (int k = 18; k <= 23; ++k) values_[static_cast<size_t>(42 * e + k)] = 0.0;
  std::vector<int32_t> masks(42, -1);
  masks[19] = 0;  // uY
  set_.blocks[0].codeMasks = masks.data();
  const std::string none = First_Diagram_Row();
  EXPECT_EQ(Count(none, "#SHOWXYPLOT"), 0);
  EXPECT_NE(none.find(" Deformationen: entlang des ganzen Pfahls null: uX, uZ, phiX, phiY, phiZ\n"), std::string::npos)
      << none;
  // With values elsewhere the masked quantity is no graph either.
  values_[42 + 20] = 1.0;
  const std::string some = First_Diagram_Row();
  EXPECT_NE(some.find("\n0x0 1\n"), std::string::npos) << "one graph:\n" << some;
  EXPECT_NE(some.find(" Entlang des ganzen Pfahls null: uX, phiX, phiY, phiZ\n"), std::string::npos) << some;
  set_.blocks[0].codeMasks = nullptr;
}

// Quantities equal at every point to one drawn before them (uZ and phiY the
// same as uX) get no graph of their own: one line names them with it. A
// value that differs at one point by 0.1 (of a largest value of 38) makes a
// graph again; by 0.001, far below a line's width, it does not.
TEST_F(PrintingTest, QuantitiesEqualAlongThePileAreDrawnOnce) {
  ASSERT_TRUE(Register_Deformation_Diagram());
  auto print = [&] { return First_Diagram_Row(); };
  for (int e = 0; e < 3; ++e)
    for (int k : {20, 22}) values_[static_cast<size_t>(42 * e + k)] = values_[static_cast<size_t>(42 * e + 18)];
  const std::string once = print();
  EXPECT_NE(once.find("\n0x0 4\n"), std::string::npos) << "four graphs:\n" << once;
  EXPECT_EQ(once.find("min uZ"), std::string::npos) << once;
  EXPECT_NE(once.find(" Entlang des ganzen Pfahls gleich uX: uZ, phiY\n"), std::string::npos) << once;
  values_[42 + 22] += 0.1;
  const std::string apart = print();
  EXPECT_NE(apart.find("\n0x0 5\n"), std::string::npos) << apart;
  EXPECT_NE(apart.find(" Entlang des ganzen Pfahls gleich uX: uZ\n"), std::string::npos) << apart;
  values_[42 + 22] -= 0.099;
  EXPECT_NE(print().find(" Entlang des ganzen Pfahls gleich uX: uZ, phiY\n"), std::string::npos);
}

TEST_F(PrintingTest, ResultViewOfTheResultListsReachesThePages) {
  // The result list's node at one point: its values as block 0.
  Result_View v;
  v.number = 2;
  v.points = 3;
  v.row = values_.data();
  v.components = 42;
  v.stride = 42;
  v.title = "Lastfall 2";
  std::vector<int> selection(42, -1);
  v.selection = selection.data();
  Stream out;
  EXPECT_EQ(Print_Result_View(out.f, &v), 1);
  EXPECT_EQ(out.Bytes().rfind("\n#CONTENTS\n Lastfall 2\n", 0), 0u);
  EXPECT_EQ(Count(out.Bytes(), "#SHOWTABLE"), 2);
  // A component hidden by the selection has no values: component 18 is
  // written as placeholders.
  selection[18] = 0;
  Stream hidden;
  Print_Result_View(hidden.f, &v);
  EXPECT_EQ(hidden.Bytes().find(" 65   0.00  18.00"), std::string::npos);
  ASSERT_EQ(Printed_Result_Views().size(), 2u);
}

}  // namespace resultview_test

namespace resultview_test {

// The shipped table formats hold every format the result pages name: beam
// tables as line tables ("0"), support tables as element tables ("3").
TEST(ResultPages, ShippedFormatsCoverEveryTableRow) {
  const char* source = std::getenv("MORA_SOURCE_DIR");
  const std::string path = std::string(source ? source : ".") + "/resview/data/BEXATAB.DEF";
  testing::internal::CaptureStdout();
  ASSERT_EQ(TableFormat::addTableFormatFromFILE(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "every definition reads";
  int rows = 0;
  for (int n = 1; n <= 11; ++n) {
    ViewSelectionList* list = resultViewList(n);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->used; ++i) {
      const ViewSelectionListRow* row = list->row(i);
      if (row->id == -1) continue;
      const auto* data = static_cast<const TableRowData*>(row->data);
      ASSERT_NE(data, nullptr);
      EXPECT_NE(findNumberedTableFormat(data->formatName, data->first == 0 ? 0 : 3), nullptr) << data->formatName;
      ++rows;
    }
  }
  // Family 2: 11 beam, 6 support rows; 11: 11 + 19 concrete, 6; X: 12 + 26
  // concrete, 6; the total reinforcement: 5.
  EXPECT_EQ(rows, 17 + 36 + 44 + 5);
}

// Every column of the shipped tables has a name of its value (no stand-in
// "K<number>"), and every diagram has its title format and every graph of
// the beam diagrams the format of its title.
TEST(ResultPages, ShippedFormatsNameEveryColumnAndDiagram) {
  const char* source = std::getenv("MORA_SOURCE_DIR");
  const std::string path = std::string(source ? source : ".") + "/resview/data/BEXATAB.DEF";
  testing::internal::CaptureStdout();
  ASSERT_EQ(TableFormat::addTableFormatFromFILE(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  auto unnamed = [](const std::string& heading) {
    for (size_t at = heading.find(" K"); at != std::string::npos; at = heading.find(" K", at + 1))
      if (at + 2 < heading.size() && std::isdigit(static_cast<unsigned char>(heading[at + 2]))) return true;
    return false;
  };
  for (int n = 1; n <= 11; ++n) {
    ViewSelectionList* list = resultViewList(n);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->used; ++i) {
      const ViewSelectionListRow* row = list->row(i);
      if (row->id != -1) {
        const auto* data = static_cast<const TableRowData*>(row->data);
        const TableFormat* f = findNumberedTableFormat(data->formatName, data->first == 0 ? 0 : 3);
        ASSERT_NE(f, nullptr) << data->formatName;
        for (const auto& section : f->headingLines)
          for (const TableFormatLine& line : section) EXPECT_FALSE(unnamed(line.text)) << data->formatName << line.text;
        continue;
      }
      const auto* d = static_cast<const XYDiagram*>(row->data);
      const TableFormat* title = findTableFormat(d->tableFormatName);
      ASSERT_NE(title, nullptr) << d->tableFormatName;
      EXPECT_EQ(title->printedTitleLineCount(0), 1) << d->tableFormatName << ": its title is printed";
      // A graph's title line takes its value through one conversion; a
      // unit's "%" written single made the line no format, and the graph
      // went without its title.
      for (int g = 0; g < d->graphCount; ++g) {
        const TableFormat* f = d->graphs[g]->tableFormatName ? findTableFormat(d->graphs[g]->tableFormatName) : nullptr;
        if (!f) continue;
        for (const TableFormatLine& line : f->titleLines[2]) {
          if (!line.hasFormat) continue;
          std::string rest = line.format;
          for (size_t at = rest.find("%%"); at != std::string::npos; at = rest.find("%%")) rest.erase(at, 2);
          EXPECT_EQ(std::count(rest.begin(), rest.end(), '%'), 1) << d->graphs[g]->tableFormatName << ": " << line.format;
        }
      }
      if (std::string(d->tableFormatName).find("Beton") != std::string::npos) continue;
      for (int g = 0; g < d->graphCount; ++g) {
        EXPECT_NE(findTableFormat(d->graphs[g]->tableFormatName), nullptr) << d->graphs[g]->tableFormatName;
        for (int c = 0; c < d->graphs[g]->curveCount && d->graphs[g]->curves; ++c)
          EXPECT_NE(findTableFormat(d->graphs[g]->curves[c]->tableFormatName), nullptr);
      }
    }
  }
}

}  // namespace resultview_test
