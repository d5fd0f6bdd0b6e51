/*
 * Drives TableProps through its table writers and checks the text that comes out. Each test starts
 * from a fresh fixture: registered formats, a small view whose columns come from a callback, a
 * line table bound to that view, and a temporary file. A test passes a row to this table, or to
 * one it builds itself, and reads the file back with Written. Writes within a test share the file,
 * so their order matters.
 */
#include "viewer/tableprops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geom/geogroup.h"
#include "itools/compfile.h"
#include "platform/oliview.h"
#include "resview/tableformat.h"
#include "viewer/selectlist.h"
#include "viewer/testing/viewer_testing.h"

namespace tableout_test {

using viewer_testing::ValuedVertex;
using viewer_testing::Written;

// The format names end in a digit that the rows leave out: the rows say TAB and ELT, and the
// tables that write them have modes 0 and 3.
const char kFormats[] =
    "#TAB0\n"
    "0 0 0\n"
    "1 0\n"
    " x  Wert\n"
    "0 2\n"
    " Min\x03\x03 Min %.2f %.2f\n"
    " Max\x03\x03 Max %.2f %.2f\n"
    "0\n"
    "-1 0 1 0 0 0 0 2\n"
    " %3d %6.2f %6.2f\n"
    "     %6.2f %6.2f\n"
    "#ELT3\n"
    "0 0 0\n"
    "0 0\n"
    "0 2\n"
    " Min\x03\x03 Min %.1f\n"
    " Max\x03\x03 Max %.1f\n"
    "0\n"
    "-1 0 1 0 0 0 0 1\n"
    " %d %.1f\n";

// Column 1: component 7 (values); column 2: component 950 (none).
const int32_t kWithValues[1] = {7};
const int32_t kWithout[1] = {950};
const SelectorList kColumn1{kWithValues, 1}, kColumn2{kWithout, 1};
// The ids are the column numbers of the row records in the fixture: values_ has 1, none_ has 2.
// Other ids get null.
const SelectorList* Columns(int id) { return id == 1 ? &kColumn1 : id == 2 ? &kColumn2 : nullptr; }

class TableOutTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(viewer_testing::Register_Formats(kFormats));
    view_ = viewer_testing::Build_Beam_View({0, 1, 2}, {0, 10, 20});
    ASSERT_NE(view_, nullptr);
    view_->setSelectorListFunction(Columns);
    // The callbacks go in before update, which computes the clip rectangle at once with the filter
    // and box functions set here. Both are null, so nothing is filtered out.
    table_.setCallbacks(pointValueSource, noPointLocator, insertLineVertexIntoBoxes, nullptr, nullptr, nullptr, 0);
    table_.update(view_, &list_, nullptr);
    file_ = std::tmpfile();
    Set_Component_Id(dir_.File("BAUTEIL").c_str());
  }
  void TearDown() override {
    deleteBexa3DView(view_);
    std::fclose(file_);
  }

  testing_files::ScratchDir dir_;
  BEXA3DView* view_ = nullptr;
  // Declared before table_ and therefore destroyed after it: the table's destructor may still have
  // to free a tree made from this list.
  ViewSelectionList list_{"VANK", 0, 20, 100, 50};
  TableProps table_{"", 8, 0, 0};
  FILE* file_ = nullptr;
  TableRowData values_{0, 1, "TAB", 0, nullptr};
  TableRowData none_{0, 2, "TAB", 0, nullptr};
  ViewSelectionListRow valuesRow_{"uX", "Verschiebung", 0x8000, 1, nullptr, &values_};
  ViewSelectionListRow noneRow_{"uY", "nichts", 0x8001, 1, nullptr, &none_};
};

TEST_F(TableOutTest, AColumnWithoutValuesWritesNothingAndSucceeds) {
  EXPECT_EQ(table_.countShown(&noneRow_, nullptr), 0);
  // The row without values goes first. Both rows write to the same file, so the check for empty
  // text holds only until the second one has written.
  EXPECT_EQ(table_.writeTable(file_, &noneRow_), 1);
  EXPECT_EQ(Written(file_), "");
  EXPECT_EQ(table_.countShown(&valuesRow_, nullptr), 1);
  EXPECT_EQ(table_.writeTable(file_, &valuesRow_), 1);
  EXPECT_NE(Written(file_).find("#SHOWTABLE"), std::string::npos);
  // No row, or a row without data: nothing.
  EXPECT_EQ(table_.writeTable(file_, nullptr), 0);
}

TEST_F(TableOutTest, PrintOptionBitsSwitchTheFormatFlags) {
  TableFormat* format = findTableFormat("TAB0");
  table_.printOptions |= (1u << 16) | (1u << 18);
  ASSERT_EQ(table_.writeTable(file_, &valuesRow_), 1);
  // Print option bits 16 to 18 appear four places lower: 16 and 18 give 0x5000, and 17 alone gives
  // 0x2000. The second write also shows that bits set earlier are cleared again.
  EXPECT_EQ(format->formatFlags & 0x7000, 0x5000);
  table_.printOptions &= ~((1u << 16) | (1u << 18));
  table_.printOptions |= 1u << 17;
  ASSERT_EQ(table_.writeTable(file_, &valuesRow_), 1);
  EXPECT_EQ(format->formatFlags & 0x7000, 0x2000);
}

TEST_F(TableOutTest, MakeOliTableLeavesNoFileBehind) {
  OLITable* table = table_.makeOliTable(&valuesRow_);
  ASSERT_NE(table, nullptr);
  EXPECT_FALSE(table->rows.empty());
  deleteOLITable(table);
  EXPECT_EQ(Component_File_Exists("TAB.TMP"), 0);
  // A writer that fails (no value source): null, and no file either.
  table_.valueSource = nullptr;
  // The member was set directly because setCallbacks would replace a null value source with the
  // default one.
  EXPECT_EQ(table_.makeOliTable(&valuesRow_), nullptr);
  EXPECT_EQ(Component_File_Exists("TAB.TMP"), 0);
}

// A part that answers the component list of its columns.
struct ColumnGroup : GeoGroup {
  const SelectorList* selectorList(int id) const override { return id == 1 ? &list : nullptr; }
  const int32_t component[1] = {1};
  SelectorList list{component, 1};
};

// A filter returns true for the elements to keep, so this one leaves element 2 and Not_Two leaves
// element 1.
bool Not_One(Geometric* g, void*) { return g->number() != 1; }
bool Not_Two(Geometric* g, void*) { return g->number() != 2; }

TEST_F(TableOutTest, ElementTableRowWithItsOwnFilter) {
  ValuedVertex e1(1, 0, 0, {5}), e2(2, 0, 0, {100});
  ColumnGroup part;
  part.add(&e1);
  part.add(&e2);
  TableProps elements("", 1, 3, 0);
  elements.setCallbacks(nullptr, nullptr, nullptr, Not_One, nullptr, nullptr, 0);
  elements.update(&part, &list_, nullptr);
  TableRowData own{0, 1, "ELT", kRowOwnFilter, Not_Two};
  ViewSelectionListRow row("e", "Elemente", 1, 1, nullptr, &own);
  ASSERT_EQ(elements.writeTable(file_, &row), 1);
  std::string text = Written(file_);
  // The Min line directly after the row of element 1 proves that element 2 was left out of both
  // the rows and the minimum.
  EXPECT_NE(text.find("\n 1 5.0\n Min 5.0\n"), std::string::npos) << text;
  // Without the flag the table's filter holds.
  own.rowFlags = 0;
  std::fclose(file_);
  file_ = std::tmpfile();
  ASSERT_EQ(elements.writeTable(file_, &row), 1);
  text = Written(file_);
  EXPECT_NE(text.find("\n 2 100.0\n Min 100.0\n"), std::string::npos) << text;
}

}  // namespace tableout_test
