#include "btnfelka2/bemoptab.h"

#include <gtest/gtest.h>

#include <string>

#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace bemoptab_test {

using testing_files::Written;

TEST(Bemoptab, OptionTableOfAKind) {
  Reset_All_State();
  Stbemop* o = New_Stbemop();
  ASSERT_NE(o, nullptr);
  // The start-up grade of the EC 2 set is C20/25.
  const std::string bending = Written([o](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o, 41); });
  for (const char* text : {"Betongüte", "C20/25", "Betonstahl (Längsbewehrung)", "Schubbemessung", "Mindestbewehrung"})
    EXPECT_NE(bending.find(text), std::string::npos) << text << "\n" << bending;
  const std::string crack = Written([o](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o, 42); });
  EXPECT_NE(crack.find("Rissnachweis"), std::string::npos);
  EXPECT_EQ(crack.find("Schubbemessung"), std::string::npos);
  EXPECT_EQ(Written([o](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o, 12); }), "") << "a steel kind";
  Delete_Stbemop(o);
}

TEST(Bemoptab, FreeGradeAndItsValues) {
  Reset_All_State();
  Stbemop* o = New_Stbemop();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Bemop_Freie_Guete(o, 1), 0);
  o->ec2_betonguete = Get_Betonliste_Frei_Index(Get_Bemop_Listenvariante());
  o->ec2_fck = 33.0;
  EXPECT_EQ(Bemop_Freie_Guete(o, 1), 1);
  EXPECT_EQ(Bemop_Freie_Guete(o, 0), 0) << "the DIN 1045-1 set keeps its grade";
  const std::string text = Written([o](FILE* f) { Write_Materialdaten_EC2(f, o); });
  EXPECT_NE(text.find("33.00"), std::string::npos) << text;
  EXPECT_NE(text.find("f╬\\ck╬r"), std::string::npos);
  Delete_Stbemop(o);
}

}  // namespace bemoptab_test
