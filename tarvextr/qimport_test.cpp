/*
 * Checks the list of imported sections and the store file it is written to and read from. The
 * helper makes entries that join the one shared list, whose positions count from 1. The first test
 * follows references through merging and clean-up; the second compares a store with its round trip
 * and then reads damaged, cut and absent stores.
 */
#include "tarvextr/qimport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"

namespace qimport_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

// Pads the name with blanks to 24 characters, the only length the reader takes. The text length
// includes the terminator.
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
  // The duplicate's two references move to the first equal entry, and the list shrinks from 3 to
  // 2.
  EXPECT_EQ(Merge_QImport_Duplicate(c), a);
  EXPECT_EQ(a->refcount, 2);
  EXPECT_EQ(Count_QImport_Entries(), 2);
  // Only b goes, as nothing refers to it.
  Free_Unused_QImport_Sections();
  EXPECT_EQ(Count_QImport_Entries(), 1);
  EXPECT_EQ(Get_QImport_Entry(1), a);
  QImport_Entry* copy = Copy_QImport_Entry(a);
  EXPECT_EQ(copy->refcount, 0);
  // Equal although the counts are 2 and 0, so references do not take part in the comparison.
  EXPECT_EQ(Compare_QImport_Entries(a, copy), 0);
}

TEST(QImportTest, StoreRoundTripAndDamagedStores) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/B1").c_str());
  const std::string store = dir.File("B1.GRQ");
  // An old store has to exist, or its removal could not be seen.
  Write_All(store, "old");
  EXPECT_EQ(Write_QImport_GRQ_File(-1), 0);  // empty list: the store goes
  EXPECT_FALSE(std::filesystem::exists(store));
  Entry(1, "Profil 1", "\nLINES 1\n");
  Entry(2, "Profil 2", nullptr);
  Entry(2, "Profil 3", "\nPOLYS\n");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  const std::string text = Read_All(store);
  // In "1 10" the 1 is the kind and 10 the text length: nine bytes of "\nLINES 1\n" plus the
  // terminator. Finding the text at position 0 means the store begins with it.
  EXPECT_EQ(text.rfind("FELKA-LIRO-ConversionFile V.1\n@SYNC1@\n1 10 «Profil 1                »\nLINES 1\n\n\n@SYNC2@\n", 0),
            0u)
      << text;
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  // Still 3 and not 6: reading replaces the list.
  EXPECT_EQ(Count_QImport_Entries(), 3);
  EXPECT_STREQ(Get_QImport_Entry(3)->text, "\nPOLYS\n");
  ASSERT_EQ(Write_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Read_All(store), text);

  // A name that is not 24 characters ends the reading; a text cut by the
  // end of the file ends there.
  Write_All(store, "X\n@SYNC1@\n1 3 «" + std::string(24, 'n') + "»\nab\n@SYNC2@\n1 3 «kurz»\nab");
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Count_QImport_Entries(), 1);
  Write_All(store, "X\n@SYNC1@\n1 2000000000 «" + std::string(24, 'n') + "»\nab");
  ASSERT_EQ(Read_QImport_GRQ_File(-1), 0);
  ASSERT_EQ(Count_QImport_Entries(), 1);
  // The stated length is far beyond the file, so it shrinks to the three bytes present plus the
  // terminator.
  EXPECT_EQ(Get_QImport_Entry(1)->text_length, 4);
  EXPECT_STREQ(Get_QImport_Entry(1)->text, "\nab");
  std::filesystem::remove(store);
  // An absent store is no error and leaves an empty list.
  EXPECT_EQ(Read_QImport_GRQ_File(-1), 0);
  EXPECT_EQ(Count_QImport_Entries(), 0);
}

}  // namespace
