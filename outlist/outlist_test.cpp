#include "outlist/outlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"

namespace outlist_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;
using testing_files::Written;

// New page, margins and flags 640 before the list; the same with 960 after.
const std::string kStart = "#SETYPOS\n4 0\n#SETMARGINS\n1 0.000000 0.000000\n#SETFLAGS\n 640\n\n";
const std::string kEnd = "#SETYPOS\n4 0\n#SETMARGINS\n1 0.000000 0.000000\n#SETFLAGS\n 960\n\n";

TEST(OutputListTest, IncludesTheRunsListsOnlyWithValidResults) {
  struct Row {
    const char* name;
    bool word;
    int flags;
    std::string body;
  };
  const Row rows[] = {
      {"no state word", false, 0, ""},
      {"results stale", true, 1, ""},
      {"stale and system changed", true, 3, ""},
      {"valid results", true, 0,
       "\n#INCLUDE\n%PROJ%_pfh.oli\n#SETBOOKMARK\n15 \n\n#INCLUDE\n%PROJ%NWLS.OLI\n#SETBOOKMARK\n14 \n"},
      {"valid, system changed", true, 2,
       "\n#INCLUDE\n%PROJ%_pfh.oli\n#SETBOOKMARK\n15 \n\n#INCLUDE\n%PROJ%NWLS.OLI\n#SETBOOKMARK\n14 \n"},
  };
  for (const Row& r : rows) {
    int flags = r.flags;
    Set_Recalc_Flags(r.word ? &flags : nullptr);
    int result = -1;
    EXPECT_EQ(Written([&](FILE* f) { result = Write_Output_List(f); }), kStart + r.body + kEnd) << r.name;
    EXPECT_EQ(result, 0) << r.name;
    EXPECT_EQ(Written([&](FILE* f) { Write_Output_List_View(f); }), kStart + r.body + kEnd) << r.name;
  }
  Set_Recalc_Flags(nullptr);
  EXPECT_EQ(Write_Output_List(nullptr), 1);
  EXPECT_EQ(Write_Output_List_View(nullptr), 1);
}

int Graphics(FILE* f) { return std::fputs("<diagrams>\n", f) >= 0; }

TEST(OutputListTest, ResultDiagramsFollowTheVerificationListWithValidResults) {
  Set_Result_Graphics_Writer(&Graphics);
  int flags = 0;
  Set_Recalc_Flags(&flags);
  EXPECT_EQ(Written([](FILE* f) { Write_Output_List(f); }),
            kStart + "\n#INCLUDE\n%PROJ%_pfh.oli\n#SETBOOKMARK\n15 \n\n#INCLUDE\n%PROJ%NWLS.OLI\n#SETBOOKMARK\n14 \n" +
                "<diagrams>\n" + kEnd);
  flags = 1;
  EXPECT_EQ(Written([](FILE* f) { Write_Output_List(f); }), kStart + kEnd) << "stale results";
  Set_Recalc_Flags(nullptr);
  Set_Result_Graphics_Writer(nullptr);
}

TEST(OutputListTest, DesktopCopyIncludesOnlyTheListsItCopied) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  int flags = 0;
  Set_Recalc_Flags(&flags);
  Write_All(dir.File("P1_pfh.oli"), "Pfahl\n");
  // Left from an earlier copy, when the run had a verification list.
  Write_All(dir.File("P13VUK.OLI"), "alt\n");
  EXPECT_EQ(Write_Desktop_Output_List(), 0);
  EXPECT_EQ(Read_All(dir.File("P1_VUK.OLI")), kStart + "\n#INCLUDE\n%PROJ%11VUK.OLI\n" + kEnd);
  EXPECT_EQ(Read_All(dir.File("P111VUK.OLI")), "Pfahl\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("P13VUK.OLI")));

  // Stale results: the copy holds no include, and the old copies are gone.
  flags = 1;
  EXPECT_EQ(Write_Desktop_Output_List(), 0);
  EXPECT_EQ(Read_All(dir.File("P1_VUK.OLI")), kStart + kEnd);
  EXPECT_FALSE(std::filesystem::exists(dir.File("P111VUK.OLI")));
  Set_Recalc_Flags(nullptr);
}

TEST(OutputListTest, DesktopCopyThatCannotBeOpenedWritesNothing) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  std::filesystem::create_directory(dir.File("P1_VUK.OLI"));
  EXPECT_EQ(Write_Desktop_Output_List(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("P1_VUK.OLI")));
}

}  // namespace
