#include "tarvextr/profiles/qimport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace qimport_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

QImport_Entry* Entry(int kind, const char* name, const char* text) {
  QImport_Entry* e = New_QImport_Entry();
  e->kind = kind;
  std::snprintf(e->name, sizeof e->name, "%-24s", name);
  if (text) {
    e->text_length = static_cast<int>(std::strlen(text)) + 1;
    e->text = static_cast<char*>(std::malloc(e->text_length));
    std::memcpy(e->text, text, e->text_length);
  }
  return e;
}

TEST(QImportTest, ListPositionsReferencesAndMerging) {
  QImport_Entry* a = Entry(1, "A", "\nx\n");
  QImport_Entry* b = Entry(2, "B", nullptr);
  QImport_Entry* c = Entry(1, "A", "\nx\n");
  EXPECT_EQ(Count_QImport_Entries(), 3);
  EXPECT_EQ(Get_QImport_Index(b), 2);
  EXPECT_EQ(Get_QImport_Entry(3), c);
  EXPECT_EQ(Get_QImport_Entry(4), nullptr);
  EXPECT_EQ(Get_QImport_Entry(0), nullptr);
  EXPECT_EQ(Compare_QImport_Entries(a, c), 0);
  EXPECT_EQ(Compare_QImport_Entries(a, b), 1);
  Add_QImport_Refcount(c, 2);
  EXPECT_EQ(Merge_QImport_Duplicate(c), a);
  EXPECT_EQ(a->refcount, 2);
  EXPECT_EQ(Count_QImport_Entries(), 2);
  Free_Unused_QImport_Sections();
  EXPECT_EQ(Count_QImport_Entries(), 1);
  EXPECT_EQ(Get_QImport_Entry(1), a);
  QImport_Entry* copy = Copy_QImport_Entry(a);
  EXPECT_EQ(copy->refcount, 0);
  EXPECT_EQ(Compare_QImport_Entries(a, copy), 0);
}

TEST(QImportTest, StoreRoundTripAndDamagedStores) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/B1").c_str());
  const std::string store = dir.File("B1.GRQ");
  Write_All(store, "old");
  EXPECT_EQ(Write_QImport_GRQ_File(-1), 0);  // empty list: the store goes
  EXPECT_FALSE(std::filesystem::exists(store));
  Entry(1, "Profil 1", "\nLINES 1\n");
  Entry(2, "Profil 2", nullptr);
  Entry(2, "Profil 3", "\nPOLYS\n");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  const std::string text = Read_All(store);
  EXPECT_EQ(text.rfind("FELKA-LIRO-ConversionFile V.1\n@SYNC1@\n1 10 «Profil 1                »\nLINES 1\n\n\n@SYNC2@\n", 0),
            0u)
      << text;
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Count_QImport_Entries(), 3);
  EXPECT_STREQ(Get_QImport_Entry(3)->text, "\nPOLYS\n");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Read_All(store), text);

  // A name that is not 24 characters ends the reading; a text cut by the
  // end of the file ends there.
  Write_All(store, "X\n@SYNC1@\n1 3 «" + std::string(24, 'n') + "»\nab\n@SYNC2@\n1 3 «kurz»\nab");
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Count_QImport_Entries(), 1);
  // A length beyond the rest of the file: the text ends with the file and
  // the entry keeps it, sized by what was there. A length below 1 is an
  // entry without text, 1 an empty text.
  const std::string name24(24, 'n');
  Write_All(store, "X\n@SYNC1@\n1 0 «" + name24 + "»\n@SYNC2@\n1 -7 «" + name24 + "»\n@SYNC3@\n2 1 «" + name24 +
                       "»\n@SYNC4@\n1 2000000000 «" + name24 + "»\nab");
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  ASSERT_EQ(Count_QImport_Entries(), 4);
  EXPECT_EQ(Get_QImport_Entry(4)->text_length, 4);
  EXPECT_STREQ(Get_QImport_Entry(4)->text, "\nab");
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(Get_QImport_Entry(i)->text_length, 0);
    EXPECT_EQ(Get_QImport_Entry(i)->text, nullptr);
  }
  EXPECT_EQ(Get_QImport_Entry(3)->text_length, 1);
  ASSERT_NE(Get_QImport_Entry(3)->text, nullptr);
  EXPECT_STREQ(Get_QImport_Entry(3)->text, "");
  // The last entry announces 100 bytes and 10 follow: it is kept with those
  // 10, after the complete one before it; storing it again writes 11.
  Write_All(store, "X\n@SYNC1@\n1 4 «" + name24 + "»\nab\n@SYNC2@\n2 100 «" + name24 + "»\nPOLYS 1\nx");
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  ASSERT_EQ(Count_QImport_Entries(), 2);
  EXPECT_STREQ(Get_QImport_Entry(1)->text, "\nab");
  EXPECT_EQ(Get_QImport_Entry(2)->kind, 2);
  EXPECT_EQ(Get_QImport_Entry(2)->text_length, 11);
  EXPECT_STREQ(Get_QImport_Entry(2)->text, "\nPOLYS 1\nx");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  EXPECT_NE(Read_All(store).find("\n@SYNC2@\n2 11 «" + name24 + "»\nPOLYS 1\nx\n"), std::string::npos);
  std::filesystem::remove(store);
  EXPECT_EQ(Read_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Count_QImport_Entries(), 0);
}

TEST(QImportTest, ComponentsOfOneDirectoryKeepTheirStoresApart) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl1").c_str());
  Entry(1, "Eins", "\nA\n");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  Free_All_QImport_Entries();
  Set_Component_Id((dir.path() + "/Pfahl2").c_str());
  Entry(2, "Zwei", "\nB\n");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("Pfahl1.GRQ")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("Pfahl2.GRQ")));
  Set_Component_Id((dir.path() + "/Pfahl1").c_str());
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  ASSERT_EQ(Count_QImport_Entries(), 1);
  EXPECT_EQ(std::string(Get_QImport_Name(Get_QImport_Entry(1))).substr(0, 4), "Eins");

  // Only the store of the older four-character name: it is read, not removed.
  std::filesystem::rename(dir.File("Pfahl1.GRQ"), dir.File("Pfah.GRQ"));
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  ASSERT_EQ(Count_QImport_Entries(), 1);
  EXPECT_STREQ(Get_QImport_Entry(1)->text, "\nA\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("Pfah.GRQ")));
  // The whole name wins once it exists.
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  Free_All_QImport_Entries();
  Write_All(dir.File("Pfah.GRQ"), "X\n");
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Count_QImport_Entries(), 1);
}

TEST(QImportTest, FailedStoreKeepsTheOldOneAndSaysSo) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  const std::string store = dir.File("P1.GRQ");
  Write_All(store, "old");
  // The work file beside the store cannot be made: a directory stands there.
  std::filesystem::create_directory(store + "$");
  Entry(1, "Eins", "\nA\n");
  EXPECT_NE(Write_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Read_All(store), "old");
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const std::vector<std::string>& lines = Shown_Message_Boxes()[0].lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Dateier\xF6" "ffnungsfehler:");
  EXPECT_EQ(lines[2], "Querschnitte k\xF6" "nnen nicht");
  EXPECT_EQ(Count_QImport_Entries(), 1);
}

}  // namespace qimport_test
