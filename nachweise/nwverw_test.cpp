#include "nachweise/nwverw.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"

namespace nwverw_test {

using testing_files::Stream;
using testing_files::Written;

TEST(NwVerwaltungTest, KeepsTheBlockAndWritesItBackUnchanged) {
  EXPECT_EQ(Count_Managed_Nachweise(), 0);
  // Nothing kept: an empty block of version 5 with the site switch.
  Set_Nw_Site_Altitude(1);
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_2003(f), 1); }), "\nNACHWEISE-2003 0\n5\nSnow: 1\n");

  const std::string block = "\nNACHWEISE-2003 2\n5\n 1 31 1 0 0 0 0 0 0 «a»\n 0 0 0\n0\nTXB0\nSnow: 0\n";
  Stream in("other lines\n" + block);
  ASSERT_EQ(Read_Nachweise_2003(nullptr, in.f, nullptr), 1);
  EXPECT_EQ(Count_Managed_Nachweise(), 2);
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_2003(f); }), block);

  // A file without the block keeps what was kept.
  Stream none("NACHWEISE-2001 1\n");
  EXPECT_EQ(Read_Nachweise_2003(nullptr, none.f, nullptr), 0);
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_2003(f); }), block);
}

TEST(NwVerwaltungTest, TablesIgnoreEntriesBeyondTheirCountsAndPositionsOutside) {
  Begin_Nw_Einwirkungen(2);
  EXPECT_EQ(Add_Nw_Einwirkung(1, nullptr, "Eigengewicht", 1, 0, 0, 0, 1), 1);
  EXPECT_EQ(Add_Nw_Einwirkung(2, nullptr, "Wind auf die lange Seite des Gebäudes", 2, 7, 0, 3, 1), 1);
  EXPECT_EQ(Add_Nw_Einwirkung(3, nullptr, "zu viel", 99, 0, 0, 4, 0), 0);
  Begin_Nw_Ordner(3);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "oben", 0, -1, 1, 0), 1);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "unten", 0, 0, 0, 1), 1);
  EXPECT_EQ(Add_Nw_Ordner(nullptr, "fremd", 5, -1, 1, 2), 0) << "action position outside";
  Begin_Nw_Lastfaelle(3);
  EXPECT_EQ(Add_Nw_Lastfall(1, nullptr, 0, -2), 1);
  EXPECT_EQ(Add_Nw_Lastfall(2, nullptr, 1, 3), 1);
  EXPECT_EQ(Add_Nw_Lastfall(3, nullptr, 2, 0), 0);
  Begin_Nw_Imperfektionen(1);
  EXPECT_EQ(Add_Nw_Imperfektion(2, nullptr, "Vorkrümmung"), 1);
  EXPECT_EQ(Add_Nw_Imperfektion(3, nullptr, "mehr"), 0);
  EXPECT_EQ(End_Nw_Einwirk_Tables(), 1);

  const Nw_Einwirk_Tabellen* t = Nw_Einwirk_Tables();
  ASSERT_EQ(t->actions.size(), 2u);
  EXPECT_EQ(t->variable_actions, 1);
  EXPECT_EQ(t->actions[1].label, "2: Wind auf die lange Seite de") << "cut to 30 characters";
  EXPECT_EQ(t->actions[1].label.size(), 30u);
  ASSERT_EQ(t->folders.size(), 2u);
  EXPECT_EQ(t->folders[0].alt_number, 1);
  EXPECT_EQ(t->folders[1].alt_number, 0);
  EXPECT_EQ(t->folders[1].parent_entry, 0);
  EXPECT_EQ(t->load_cases.size(), 2u);
  ASSERT_EQ(t->imperfections.size(), 1u);
  EXPECT_EQ(t->imperfections[0].label, "-2: Vorkrümmung");
}

TEST(NwVerwaltungTest, ParametersKeepTheirPlacesWithoutDefinitions) {
  const int ints[3] = {7, 0, 3};
  int out[20];
  ASSERT_EQ(Pack_Nachweis_Params(31, ints, 3, out, 20), 3);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[3], 0);
  int back[10] = {};
  Unpack_Nachweis_Params(3, 31, out, back, 10);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(back[2], 3);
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
