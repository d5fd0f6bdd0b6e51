#include "nachweise/nwverw.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/nwtab.h"

namespace nwverw_test {

using testing_files::Written;

TEST(NwVerwaltungTest, TheForwardersFillTheManagementsTables) {
  Begin_Nw_Einwirkungen(2);
  EXPECT_EQ(Add_Nw_Einwirkung(1, nullptr, "Eigengewicht", 1, 0, 0, 0, 1), 1);
  EXPECT_EQ(Add_Nw_Einwirkung(2, nullptr, "Wind auf die lange Seite des Gebäudes", 2, 7, 0, 3, 1), 1);
  EXPECT_EQ(Add_Nw_Einwirkung(3, nullptr, "zu viel", 99, 0, 0, 4, 0), 0);
  Begin_Nw_Ordner(3);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "oben", 0, -1, 1, 0), 1);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "unten", 0, 0, 0, 1), 1);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "fremd", 5, -1, 1, 2), 0) << "action position outside";
  Begin_Nw_Lastfaelle(3);
  EXPECT_EQ(Add_Nw_Lastfall(1, nullptr, "g", 0, -2), 1);
  EXPECT_EQ(Add_Nw_Lastfall(2, nullptr, "w", 1, 3), 1);
  EXPECT_EQ(Add_Nw_Lastfall(3, nullptr, "x", 2, 0), 0);
  Begin_Nw_Imperfektionen(1);
  EXPECT_EQ(Add_Nw_Imperfektion(2, nullptr, "Vorkrümmung"), 1);
  EXPECT_EQ(Add_Nw_Imperfektion(3, nullptr, "mehr"), 0);
  EXPECT_EQ(End_Nw_Einwirk_Tables(), 1);

  const Xnchw_Tabellen& t = Xnchw_Tabs();
  ASSERT_EQ(t.n_einwirkungen, 2);
  EXPECT_EQ(t.n_veraenderliche, 1);
  EXPECT_STREQ(t.einwirkungen[1].text, "2: Wind auf die lange Seite de") << "cut to 30 characters";
  ASSERT_EQ(t.n_ordner, 2);
  EXPECT_EQ(t.ordner[1].eltern, &t.ordner[0]);
  EXPECT_EQ(t.ordner[1].alternative, 11) << "inside the first group";
  EXPECT_EQ(t.n_lastfaelle, 2);
  EXPECT_EQ(t.lastfaelle[0].ordner, &t.ordner[1]);
  EXPECT_EQ(t.lastfaelle[1].alternative, 3);
  ASSERT_EQ(t.n_imperfektionen, 1);
  EXPECT_STREQ(t.imperfektionen[0].text, "-2: Vorkrümmung");
}

TEST(NwVerwaltungTest, ParametersGoByTheOptionsOfTheType) {
  nw_testing::Definitionen d(nw_testing::Kleine_Definitionen());
  // Type 31: options 1 (id 1), 2 and 3 (radio pair, id 2), 4 (id 3).
  const int ints[3] = {7, 5, 3};
  int out[20];
  ASSERT_EQ(Pack_Nachweis_Params(31, ints, 3, out, 20), 4);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(out[2], 0) << "the second radio button of an id takes nothing";
  EXPECT_EQ(out[3], 3);
  int back[10];
  Unpack_Nachweis_Params(4, 31, out, back, 10);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(back[1], 5);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(back[3], 0);
  // An unknown type clears the target and answers 0.
  EXPECT_EQ(Pack_Nachweis_Params(77, ints, 3, out, 20), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(Xnchw_Optionen_To_Ids(77, ints, 3, back, 10), 0);
  EXPECT_EQ(back[0], 0);
}

TEST(NwVerwaltungTest, ArgsAndStateBlocks) {
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Nw_Args_Block(f, nullptr), 1); }),
            "\nNACHWEISE-ARGS 0\n0\n-1 -1 -1 -1\n-1 -1 -1 -1\n");
  Nw_State state;
  ASSERT_EQ(Get_Nw_State(&state), 1);
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Nw_State_Block(f, &state), 1); }),
            "\nNACHWEISE-STATE 0\n31\n3000 3000 2000 100\n0\n0 0 0 1 1\n0\n«nachweis.def»\n«nachweis.val»\n1\n"
            "«XNCHW_GLOBAL»\n-1\n«»\n");
}

TEST(NwVerwaltungTest, TheSheetAnswersConfirmOrCancel) {
  Init_Prop_Sheets();
  Nw_Editor_Request request = Default_Nw_Request();
  Start_Script("sheet \"Verwaltung der Nachweise\"\nclick #12\n", "confirm");
  EXPECT_EQ(Edit_Nachweise_Sheet(&request), 1);
  Finish_Script();
  Start_Script("key ESC\n", "cancel");
  EXPECT_EQ(Edit_Nachweise_Sheet(&request), 0);
  Finish_Script();
  Exit_Prop_Sheets();

  for (int i = 0; i < 6; ++i) Add_Nw_Extra_Button("dtlnchwb.bmp", "Kontrollpunkte\nbearbeiten", nullptr);
  EXPECT_EQ(Count_Nw_Extra_Buttons(), 4);
}

}  // namespace nwverw_test
