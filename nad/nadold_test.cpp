/*
 * Checks how the old list is filled, how its current entry is chosen and what a document's local
 * block does to it. Local_Block supplies the text of one record's sets, used both behind "#NAD" in
 * a definition file and behind "ACTIV_NAD_EC2" in a document. The expected load factors follow
 * from the index order of the flat array.
 */
#include "nad/nadold.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadactive.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"

namespace nadold_test {

using testing_files::Stream;
using testing_files::Written;

// The local definitions of an older document: the three sets, then the
// load factors.
std::string Local_Block(const EC2_Params& ec2, const char* lastfaktoren) {
  std::string block = Written([&ec2](FILE* f) { Write_EC2_Params(f, &ec2); });
  block += " EC3 Parameter\n 0\n EC3-1 Parameter\n 4 1 1 1.25 1 1 1.25 0 1\n 0.4 0.75 0 1 1 1\n";
  block += " EC3-8 Parameter\n 4 1.25 1 1 1 1.1 1.1\n 3 1.2\n 1 1.15 1.15 1.35\n 1\n";
  block += lastfaktoren;
  return block;
}

TEST(NadOld, WithoutADefinitionFileTheBuiltInEntryIsCurrent) {
  testing_files::EnvGuard zavi("ZAVI", nullptr);
  EXPECT_EQ(Build_NadDefinition_List(), nullptr);
  ASSERT_NE(Current_NadDefinition(), nullptr);
  EXPECT_STREQ(Current_NadDefinition()->name, "EC-Standardparameter");
  EXPECT_EQ(Current_NadDefinition()->origin, 0);
}

TEST(NadOld, TheDefinitionFile) {
  testing_files::ScratchDir zavi;
  testing_files::EnvGuard env("ZAVI", zavi.path().c_str());
  EC2_Params ec2;
  Init_EC2_Params(&ec2);
  // The literal is split after \xAE because the following letters a to f would otherwise be read
  // as further hex digits. The name has 30 characters, so the cut falls after "y".
  std::string file = "#NAD\n 5 \xAE" "abcdefghijklmnopqrstuvwxyz0123\xAF\n" + Local_Block(ec2, "");
  file += "#NAD\n 18 \xAE" "Deutschland\xAF\n" + Local_Block(ec2, "Lastfaktoren 0\n");
  // Seven pairs are all that version 0 reads; the twelve triples follow at once.
  for (int i = 0; i < 7; ++i) file += " 1.4 0.9\n";
  for (int i = 0; i < 12; ++i) file += " 0.1 0.2 0.3\n";
  ASSERT_TRUE(testing_files::Write_All(zavi.File("NADs-EC2.DEF"), file));
  const NadDefinition* germany = Build_NadDefinition_List();
  // The built-in entry and two records: the second is found only if the first one's reader puts
  // "#NAD" back.
  ASSERT_EQ(NadDefinition_Count(), 3);
  EXPECT_EQ(germany, NadDefinition_At(2));
  EXPECT_EQ(Current_NadDefinition(), germany);
  EXPECT_STREQ(NadDefinition_At(1)->name, "abcdefghijklmnopqrstuvwxy") << "cut to 25";
  EXPECT_DOUBLE_EQ(germany->load_factors[12], 1.4);
  EXPECT_DOUBLE_EQ(germany->load_factors[14], 1.0) << "version 0: accidental keeps its default";
  EXPECT_DOUBLE_EQ(germany->load_factors[56 + 35], 0.3);
  EXPECT_DOUBLE_EQ(NadDefinition_At(1)->load_factors[0], 1.35);
}

// Local definitions equal to the defaults select "EC-Standardparameter";
// differing ones stay "lokale Definitionen", which selects "Deutschland".
TEST(NadOld, LocalDefinitionsSelectTheMatchingAnnex) {
  nad_testing::Nad_Files files;
  EC2_Params ec2;
  Init_EC2_Params(&ec2);
  {
    std::string factors = "ACTIV_NAD_EC2\n" + Local_Block(ec2, "");
    Stream doc(factors);
    EXPECT_EQ(Read_Active_NAD_Blocks(doc.f), 0);
    EXPECT_STREQ(Get_Active_NAD_Name(), "EC-Standardparameter");
    // The local entry was appended, matched the built-in one and was removed again.
    EXPECT_EQ(NadDefinition_Count(), 1) << "the list stays as it was";
  }
  // One differing value is enough to prevent a match, so the local entry stays at index 1.
  ec2.alpha_cc = 0.7;
  Stream doc("ACTIV_NAD_EC2\n" + Local_Block(ec2, ""));
  EXPECT_EQ(Read_Active_NAD_Blocks(doc.f), 1);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  ASSERT_EQ(NadDefinition_Count(), 2);
  EXPECT_EQ(Current_NadDefinition(), NadDefinition_At(1));
  EXPECT_EQ(Current_NadDefinition()->origin, 2);
  EXPECT_STREQ(Get_Old_NAD_Name(), "lokale Definitionen");
}

}  // namespace
