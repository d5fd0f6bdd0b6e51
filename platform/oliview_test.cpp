#include "platform/oliview.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/testing/test_files.h"
#include "platform/transcript.h"

namespace {

using namespace testing_files;

class OliViewTest : public testing::Test {
 protected:
  ScratchDir work;
  ScratchDir box;
  EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
};

TEST_F(OliViewTest, ViewCopiesTheListAndEveryIncludeUnderOneSerial) {
  // The list includes a component file through %PROJ% and a file beside it
  // by bare name; that file includes the list again (a loop) and a missing
  // file. Bytes of code page 850 (format codes, umlauts) must survive.
  const std::string id = work.File("POS1");
  const std::string list = "#SHOWPARA\n ╬bAü\n\n#INCLUDE\n%PROJ%_pfh.oli\n"
                           "\n#INCLUDE\nNWLS.OLI\r\n";
  ASSERT_TRUE(Write_All(work.File("VIEW.OLI"), list));
  ASSERT_TRUE(Write_All(id + "_pfh.oli", "pfahl\n"));
  ASSERT_TRUE(Write_All(work.File("NWLS.OLI"),
                        "\n#INCLUDE\n" + Backslashed(work.File("VIEW.OLI")) + "\n#INCLUDE\nfehlt.oli\n"));

  ASSERT_EQ(Quick_OLI_View(Backslashed(id).c_str(), Backslashed(work.File("VIEW.OLI")).c_str()), 0);
  EXPECT_EQ(Entries(box.path()),
            (std::set<std::string>{"0001_VIEW.OLI", "0001-1_POS1_pfh.oli", "0001-2_NWLS.OLI"}));
  EXPECT_EQ(Read_All(box.File("0001_VIEW.OLI")), list);
  EXPECT_EQ(Read_All(box.File("0001-1_POS1_pfh.oli")), "pfahl\n");
  EXPECT_TRUE(Transcript_Contains("VIEW: 0001_VIEW.OLI"));

  // The next hand-over takes the next serial and replaces nothing.
  ASSERT_EQ(Quick_OLI_Print(id.c_str(), work.File("VIEW.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(box.File("0002_VIEW.OLI")), list);
  EXPECT_TRUE(Transcript_Contains("PRINT: 0002_VIEW.OLI"));
}

TEST_F(OliViewTest, SerialContinuesAfterTheHighestInTheOutbox) {
  ASSERT_TRUE(Write_All(box.File("0041_ALT.OLI"), "x"));
  ASSERT_TRUE(Write_All(work.File("L.OLI"), "neu\n"));
  ASSERT_EQ(Quick_OLI_View("", work.File("L.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(box.File("0042_L.OLI")), "neu\n");
  EXPECT_EQ(Read_All(box.File("0041_ALT.OLI")), "x");
}

TEST_F(OliViewTest, AMissingListIsNotHandedOver) {
  EXPECT_EQ(Quick_OLI_View("", work.File("fehlt.oli").c_str()), -1);
  EXPECT_EQ(Quick_OLI_Print("", nullptr), -1);
  EXPECT_TRUE(Entries(box.path()).empty());
  EXPECT_FALSE(Transcript_Contains("VIEW"));
  EXPECT_FALSE(Transcript_Contains("PRINT"));
}

TEST(OliViewOutboxTest, DefaultsToOutboxInTemp) {
  ScratchDir temp;
  EnvGuard no_box("VUK_OUTBOX", nullptr);
  EnvGuard temp_dir("TEMP", temp.path().c_str());
  ASSERT_TRUE(Write_All(temp.File("A.OLI"), "a\n"));
  ASSERT_EQ(Quick_OLI_View("", temp.File("A.OLI").c_str()), 0);
  EXPECT_EQ(Read_All(temp.File("outbox/0001_A.OLI")), "a\n");
}

TEST_F(OliViewTest, TableIsReadFromTheFirstBlockAndShownThroughTheOutbox) {
  const std::string block = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile\n#END_OF_TEXT\n";
  Stream table_file("#SETYPOS\n1 0.1\n" + block + "#SETYPOS\n1 -0.4\n");
  OLITable* table = readOLITableFromFILE(table_file.f);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text, block);
  ASSERT_EQ(OLITablePropSheet("Nachweis", 0, table, nullptr), 0);
  deleteOLITable(table);
  EXPECT_EQ(Read_All(box.File("0001_TABLE.OLI")), block);
  EXPECT_TRUE(Transcript_Contains("TABLE: 0001_TABLE.OLI Nachweis"));

  Stream no_table("#SHOWPARA\n0x0\n4\n-1\n text\n");
  EXPECT_EQ(readOLITableFromFILE(no_table.f), nullptr);
  EXPECT_EQ(readOLITableFromFILE(nullptr), nullptr);
  EXPECT_EQ(OLITablePropSheet("x", 0, nullptr, nullptr), -1);
}

}  // namespace
