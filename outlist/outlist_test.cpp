/*
 * Checks the output list mostly as whole text: expected lists are put together from the start,
 * system, include and end pieces below and compared with what the writers produce. Validity is
 * steered through a local state word handed over by address, and each test that sets it clears the
 * pointer again. The fixture places the component in a scratch folder, and tests that inspect
 * files set an identifier of their own. The later tests cover design lists, line counting and the
 * value cells.
 */
#include "outlist/outlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calcrun/res3d.h"
#include "calcrun/resgraph.h"
#include "itools/compfile.h"
#include "outlist/olisel.h"
#include "platform/testing/test_files.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace outlist_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;
using testing_files::Written;

// New page, margins and flags 640 before the list; the same with 960 after.
const std::string kStart = "#SETYPOS\n4 0\n#SETMARGINS\n1 0.000000 0.000000\n#SETFLAGS\n 640\n\n";
const std::string kEnd = "#SETYPOS\n4 0\n#SETMARGINS\n1 0.000000 0.000000\n#SETFLAGS\n 960\n\n";
// The system description with no print selection loaded: its mask and flags.
const std::string kSystem = "#LIBMASK\n%FONT%\\MASKEN.OLI\n#SETFLAGS\n 0\n#SETFLAGS\n 640\n\n#SETFLAGS\n 960\n\n";
// Holds while neither the remark nor the summary is selected; either would stand after the first
// include. Each bookmark directly follows the include it marks.
const std::string kIncludes =
    "\n#INCLUDE\n%PROJ%_ERG.OLI\n"
    "\n#INCLUDE\n%PROJ%_pfh.oli\n#SETBOOKMARK\n15 \n"
    "\n#INCLUDE\n%PROJ%NWLS.OLI\n#SETBOOKMARK\n14 \n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Writing the list also writes the 3D result file beside the component: keep
// it out of the working folder, which the test shards share.
class OutputListTest : public ::testing::Test {
 protected:
  // Suffixes are joined straight to the identifier, so the files land in the scratch folder under
  // names such as P0_ERG.OLI.
  void SetUp() override { Set_Component_Id((dir_.path() + "/P0").c_str()); }
  void TearDown() override { Set_Component_Id(""); }
  ScratchDir dir_;
};

TEST_F(OutputListTest, IncludesTheRunsListsOnlyWithValidResults) {
  struct Row {
    const char* name;
    bool word;
    int flags;
    bool valid;
  };
  // The rows separate the bit of value 1 from the rest of the word: 3 contains it and is stale, 2
  // doesn't and is valid.
  const Row rows[] = {
      {"no state word", false, 0, false},
      {"results stale", true, 1, false},
      {"stale and system changed", true, 3, false},
      {"valid results", true, 0, true},
      {"valid, system changed", true, 2, true},
  };
  for (const Row& r : rows) {
    // Lives for one pass; the next pass hands over a new address before it writes a list.
    int flags = r.flags;
    Set_Recalc_Flags(r.word ? &flags : nullptr);
    // Starts at a value the writer doesn't return, so a call that never ran would show.
    int result = -1;
    const std::string list = Written([&](FILE* f) { result = Write_Output_List(f); });
    EXPECT_EQ(result, 0) << r.name;
    EXPECT_EQ(Written([&](FILE* f) { Write_Output_List_View(f); }), list) << r.name;
    // rfind with position 0 can match at the very start only, which makes this a prefix test.
    ASSERT_EQ(list.rfind(kStart + kSystem, 0), 0u) << r.name;
    ASSERT_GE(list.size(), kEnd.size());
    EXPECT_EQ(list.substr(list.size() - kEnd.size()), kEnd) << r.name;
    if (r.valid) {
      EXPECT_EQ(list, kStart + kSystem + kIncludes + kEnd) << r.name;
    } else {
      // The pile's input protocol stands in place of the results.
      EXPECT_FALSE(Has(list, "#INCLUDE")) << r.name;
      EXPECT_FALSE(Has(list, "#SETBOOKMARK\n15 ")) << r.name;
      EXPECT_FALSE(Has(list, "#SETBOOKMARK\n14 ")) << r.name;
      // A longer list shows that the protocol wrote something, without fixing its wording here.
      EXPECT_GT(list.size(), (kStart + kSystem + kEnd).size()) << r.name;
    }
  }
  Set_Recalc_Flags(nullptr);
  EXPECT_EQ(Write_Output_List(nullptr), 1);
  EXPECT_EQ(Write_Output_List_View(nullptr), 1);
}

TEST_F(OutputListTest, RemarkAndSummaryStandBetweenTheResultFileAndThePileList) {
  resview_testing::Load_Shipped_Output_Selection();
  // The remark's key 5260 is not among these, and the check that finds its text needs it selected.
  for (int key : {1001, 1003, 1005, 1006, 1004, 1002, 1101, 1103, 1007, 1008, 1102, 1009}) Set_Output_Selected(key, 0);
  int flags = 0;
  Set_Recalc_Flags(&flags);
  const std::string list = Written([](FILE* f) { Write_Output_List(f); });
  const size_t erg = list.find("%PROJ%_ERG.OLI"), remark = list.find("Bemerkung zur Zusammenfassung ..."),
               pile = list.find("%PROJ%_pfh.oli");
  ASSERT_NE(remark, std::string::npos);
  EXPECT_LT(erg, remark);
  EXPECT_LT(remark, pile);
  // Nothing but the remark's key changes here, so the missing text can be put down to it.
  Set_Output_Selected(5260, 0);
  EXPECT_FALSE(Has(Written([](FILE* f) { Write_Output_List(f); }), "Bemerkung"));
  Set_Recalc_Flags(nullptr);
}

int Graphics(FILE* f) { return std::fputs("<diagrams>\n", f) >= 0; }

TEST_F(OutputListTest, ResultDiagramsFollowTheVerificationListWithValidResults) {
  Set_Result_Graphics_Writer(&Graphics);
  int flags = 0;
  Set_Recalc_Flags(&flags);
  EXPECT_EQ(Written([](FILE* f) { Write_Output_List(f); }), kStart + kSystem + kIncludes + "<diagrams>\n" + kEnd);
  // The list reads the word through the stored address, so changing the local variable is enough
  // to turn the results stale.
  flags = 1;
  EXPECT_FALSE(Has(Written([](FILE* f) { Write_Output_List(f); }), "<diagrams>")) << "stale results";
  Set_Recalc_Flags(nullptr);
  Set_Result_Graphics_Writer(nullptr);
}

TEST_F(OutputListTest, DesktopCopyIncludesOnlyTheListsItCopied) {
  ScratchDir dir;
  // A component whose identifier extends this one keeps its copies.
  Write_All(dir.File("ABC5VUK.OLI"), "ABC\n");
  Write_All(dir.File("ABC_VUK.OLI"), "ABC\n");
  Set_Component_Id((dir.path() + "/AB").c_str());
  int flags = 0;
  Set_Recalc_Flags(&flags);
  // The verification list is the one source list present. Without ABNWLS.OLI's counterpart for the
  // pile, that copy fails and its include is missing from the expected text.
  Write_All(dir.File("ABNWLS.OLI"), "Nachweise\n");
  // Left from an earlier copy, when the run had a pile list.
  Write_All(dir.File("AB11VUK.OLI"), "alt\n");
  EXPECT_EQ(Write_Desktop_Output_List(), 0);
  const std::string copy = Read_All(dir.File("AB_VUK.OLI"));
  EXPECT_EQ(copy, kStart + kSystem + "\n#INCLUDE\n%PROJ%5VUK.OLI\n\n#INCLUDE\n%PROJ%3VUK.OLI\n" + kEnd);
  EXPECT_FALSE(Has(copy, "#SETBOOKMARK"));
  EXPECT_EQ(Read_All(dir.File("AB3VUK.OLI")), "Nachweise\n");
  // The old copy was removed before the list was written, and with no pile list to copy nothing
  // put it back.
  EXPECT_FALSE(std::filesystem::exists(dir.File("AB11VUK.OLI")));
  EXPECT_EQ(Read_All(dir.File("ABC5VUK.OLI")), "ABC\n");
  EXPECT_EQ(Read_All(dir.File("ABC_VUK.OLI")), "ABC\n");

  // Stale results: the copy holds no include, and the old copies are gone.
  flags = 1;
  EXPECT_EQ(Write_Desktop_Output_List(), 0);
  EXPECT_FALSE(Has(Read_All(dir.File("AB_VUK.OLI")), "#INCLUDE"));
  // Its source ABNWLS.OLI still exists, but stale results skip the copying after the old copies
  // were removed.
  EXPECT_FALSE(std::filesystem::exists(dir.File("AB3VUK.OLI")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("ABC5VUK.OLI")));
  Set_Recalc_Flags(nullptr);
}

TEST_F(OutputListTest, DesktopCopyThatCannotBeOpenedWritesNothing) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  // A folder with the list's name makes opening it for writing fail.
  std::filesystem::create_directory(dir.File("P1_VUK.OLI"));
  EXPECT_EQ(Write_Desktop_Output_List(), 0);
  // Still a folder: neither the removal of old copies nor the failed open has replaced it.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("P1_VUK.OLI")));
}

TEST_F(OutputListTest, DesignListIsIncludedFromSevenLines) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  // Include_Bem_File asks for the name with 0 as second argument and takes a null answer as no
  // list.
  const std::string name = Get_Bem_Oli_Name(3, 1);
  EXPECT_EQ(Written([](FILE* f) { Include_Bem_File(f, 3); }), "") << "no file yet";
  Write_All(name, "1\n2\n3\n4\n5\n6\n");
  EXPECT_EQ(Written([](FILE* f) { Include_Bem_File(f, 3); }), "");
  Write_All(name, "1\n2\n3\n4\n5\n6\n7\n");
  EXPECT_EQ(Written([](FILE* f) { Include_Bem_File(f, 3); }), "\n#INCLUDE\n" + name + "\n");
  EXPECT_EQ(Written([](FILE* f) { Include_Bem_File(f, 4); }), "") << "a slot without file";
}

// A fire verification keeps its summary table in a design list of its own;
// the result pages take it in after the tables of the verification's node,
// and only there: the diagrams of the list itself don't repeat it.
TEST_F(OutputListTest, ResultPagesIncludeAVerificationsDesignList) {
  Reset_All_State();
  Set_Component_Id((dir_.path() + "/P0").c_str());
  // The result pages reach the design list through this pointer, so Include_Bem_File runs inside
  // Write_3D_Result_Tables.
  Get_Result_Graphics_Settings().design_list = &Include_Bem_File;
  Nachweis* fire = Create_Nachweis(0, 3, 3, "Brand", 72, nullptr);
  Nachweis* bending = Create_Nachweis(0, 4, 4, "Biegung", 31, nullptr);
  struct Node_Case {
    int number;
    Nachweis* verification;
  };
  // The numbers work out to 7215, 7211 and 3115. The first two share the fire verification, yet
  // its list may appear just once.
  for (const Node_Case& c : {Node_Case{72 * 100 + 15, fire}, Node_Case{72 * 100 + 11, fire},
                             Node_Case{31 * 100 + 15, bending}}) {
    ResultNode* node = Create_Result_Node(1, c.number, 5, 1, 0, 42, 1);
    node->row_objects[0] = c.verification;
  }
  const std::string name = Get_Bem_Oli_Name(3, 1);
  // Seven lines, the least that Include_Bem_File accepts.
  Write_All(name, "#SHOWTABLE\n1\n2\n3\n4\n5\n#END_OF_TEXT\n");
  const std::string pages = Written([](FILE* f) { Write_3D_Result_Tables(f, 0); });
  const std::string include = "\n#INCLUDE\n" + name + "\n";
  ASSERT_TRUE(Has(pages, include)) << pages;
  // The first and the last match at the same position mean a single occurrence.
  EXPECT_EQ(pages.find(include), pages.rfind(include)) << "once, for the verification's own node";
  EXPECT_FALSE(Has(Written([](FILE* f) { Print_Result_Graphics(f); }), "#INCLUDE"));
  Free_Nachweis(fire);
  Free_Nachweis(bending);
  Reset_All_State();
}

TEST_F(OutputListTest, CountsLinesByReadsOfTheLineBuffer) {
  ScratchDir dir;
  EXPECT_EQ(Count_File_Lines(dir.File("none").c_str()), 0);
  // A read takes at most 198 bytes: 197 characters and the line feed are
  // one read, 198 characters and the line feed two.
  Write_All(dir.File("a"), std::string(197, 'x') + "\n" + std::string(198, 'y') + "\nz");
  // One read for the x line, two for the y line and one for the z without a line feed: 1 + 2 + 1 =
  // 4.
  EXPECT_EQ(Count_File_Lines(dir.File("a").c_str()), 4);
}

TEST_F(OutputListTest, RegistersItsFourValueCells) {
  EXPECT_EQ(Register_Output_Value_Cells(), 0);
  double** cells = Output_Value_Cell_Pointers();
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(cells[i], nullptr);
    EXPECT_EQ(*cells[i], 0.0);
    // Comparing each cell with those before it shows four separate addresses.
    for (int j = 0; j < i; ++j) EXPECT_NE(cells[i], cells[j]);
  }
}

}  // namespace outlist_test
