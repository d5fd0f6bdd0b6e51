/*
 * Checks that the host's type provider is the active one at start and gives the same answer for
 * different ids, and that steel grade codes map to their names, with question marks for codes it
 * does not know.
 */
#include "tarvextr/actions/einwirk.h"

#include <gtest/gtest.h>

#include "tarvextr/profiles/stguete.h"

namespace einwirk_test {

TEST(HostTypes, ProviderAnswersTheHostTables) {
  const Einw_Type_Provider* p = Host_Einw_Type_Provider();
  EXPECT_EQ(Get_Einw_Type_Provider(), p) << "active at start";
  for (int id : {0, 1, 77}) {
    EXPECT_EQ(p->einwirkung(id)->type_id, 0) << id;
    EXPECT_EQ(p->ordner(id)->type_id, 0) << id;
    EXPECT_EQ(p->ordner(id)->create, nullptr) << id;
    EXPECT_EQ(p->lastfall(id), Host_Lastfall_Type()) << id;
    EXPECT_EQ(p->lastfall(id)->create, nullptr) << "no load-case data before the program's types: " << id;
    EXPECT_EQ(p->lastobjekt(id), nullptr) << "no load types yet: " << id;
  }
}

TEST(Stahlguete, Names) {
  EXPECT_STREQ(Get_Stahlguete_Name(5), "S235 (St37)");
  // Adding 0x10000 to the code drops the bracketed part of the name.
  EXPECT_STREQ(Get_Stahlguete_Name(5 | 0x10000), "S235");
  EXPECT_STREQ(Get_Stahlguete_Name(43), "S550GD");
  EXPECT_STREQ(Get_Stahlguete_Name(44), "?????");
  EXPECT_STREQ(Get_Stahlguete_Name(0x8001), "?????");
}

}  // namespace
