/*
 * Drives the dialog for adding a verification and the type tree with scripted user input. A
 * fixture loads small definitions, with or without the structure chapters, and opens a sheet that
 * carries the panels, because the dialog ends by showing the new verification. Each script is
 * started before the dialog call, which consumes it, and is checked afterwards with Finish_Script.
 * The results are read from the shared model: numbers, names, types, first rules and the state of
 * the tree nodes.
 */
#include "nachweise/nwneuer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "nachweise/nwdef.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwtree.h"
#include "nachweise/testing/nw_testing.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace nwneuer_test {

// The small definitions without the structure chapters: the plain list.
std::string Ohne_Struktur() {
  std::string def = nw_testing::Kleine_Definitionen();
  // Cuts at the first structure chapter. If the marker were absent, find would return npos and the
  // text would stay whole.
  return def.substr(0, def.find("#COLORS"));
}

// A group "Beton" (collapsed) holding 31 and 77 (no such type), then 41.
std::string Mit_Struktur() {
  return Ohne_Struktur() +
         "#COLORS\n#STRUCTURE\n"
         "* «Beton» ( 1 0 0 0 0 ) { + 31 ( 0 0 0 0 0 ) + 77 ( 0 0 0 0 0 ) } + 41 ( 0 0 0 0 0 ) #\n";
}

// Names are stored padded with blanks, so expected values need the same width. The buffer allows
// widths up to 63.
std::string Padded(const char* text, int width) {
  char out[64];
  std::snprintf(out, sizeof out, "%-*s", width, text);
  return out;
}

// Start must be called by each test itself, because the definitions differ from test to test.
class NwNeuerTest : public ::testing::Test {
 protected:
  // The order matters: state is reset before the definitions are put in place, and the host sheet
  // is defined before the panels are added to it. A failing ASSERT leaves only this function, not
  // the calling test.
  void Start(const std::string& def) {
    Reset_All_State();
    defs_ = std::make_unique<nw_testing::Definitionen>(def);
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    Init_Prop_Sheets();
    Define_Prop_Sheet(10, 10, 710, 450, 1, 1, "Testblatt", 120, 1);
    Xnchw_Panels_Define(10, 10);
    Activate_Prop_Sheet();
    Xnchw_Tree().aktiv = 1;
  }
  // Also runs after a failed test, so it stops a script that may still be active. The definitions
  // go last, after the state has been reset.
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
    Reset_All_State();
    defs_.reset();
  }
  // A verification of type 41, added without the dialog, to give the number proposal something to
  // count from.
  Xnchw_Nachweis* Nachweis(int nummer) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(41);
    v->nummer = nummer;
    v->flags = 1;
    std::snprintf(v->name, sizeof v->name, "N%d", nummer);
    return v;
  }
  std::unique_ptr<nw_testing::Definitionen> defs_;
};

TEST_F(NwNeuerTest, TheNewVerificationTakesTheProposalsAndOneStandardRule) {
  Start(Ohne_Struktur());
  Nachweis(5);
  Nachweis(2);
  // Field #3 is the number. The existing 5 and 2 give the proposal 6, whatever their order.
  Start_Script("sheet \"einen neuen Nachweis hinzufügen\"\nexpect value #3 6\nclick OK\n", "proposals");
  EXPECT_EQ(Add_Nachweis_Dialog(), 1);
  Finish_Script();
  ASSERT_EQ(Xnchw_Count_Nachweise(), 3);
  const Xnchw_Nachweis* v = Xnchw().tail;
  EXPECT_EQ(v->nummer, 6) << "the highest number plus 1, sorted last";
  EXPECT_EQ(v->typ, Xnchw_Find_Typ(31)) << "the first type of the list";
  EXPECT_EQ(std::string(v->name), Padded("DIN 1045-1 Bemessung", 50)) << "blank name: the type's";
  EXPECT_EQ(v->flags, 1);
  EXPECT_EQ(v->tree_state, 2);
  // Copied from the type when the verification is made.
  EXPECT_EQ(v->objekt_modus[0], 2) << "the type's object mode";
  // No Eurocode flag: one standard rule.
  ASSERT_EQ(v->n_extremierungen, 1);
  ASSERT_NE(v->extr_head, nullptr);
  EXPECT_EQ(v->extr_head, v->extr_tail);
  EXPECT_EQ(std::string(v->extr_head->name), Padded("Standardkombination", 30));
  EXPECT_EQ(v->extr_head->nummer, 1);
  EXPECT_EQ(v->extr_head->art, 1);
  EXPECT_EQ(Xnchw().akt_nachweis, v) << "its panel is shown";
}

TEST_F(NwNeuerTest, NumberZeroBecomesOneAndApostrophesTurnGrave) {
  Start(Ohne_Struktur());
  // Zero is corrected after OK, with a message. The name goes into field #4, and its apostrophes
  // are replaced on the way into the model.
  Start_Script("expect value #3 1\nset #3 0\nset #4 \"Pfahl 'oben'\"\nclick OK\n", "number 0");
  EXPECT_EQ(Add_Nachweis_Dialog(), 1);
  Finish_Script();
  const Xnchw_Nachweis* v = Xnchw().head;
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->nummer, 1);
  EXPECT_EQ(std::string(v->name).substr(0, 12), "Pfahl `oben`");
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines, (std::vector<std::string>{"Nachweisnummer muß", "größer als 0 sein!"}));

  // Cancel adds nothing; a filter that rejects every kind offers nothing to add.
  Start_Script("click #12\n", "cancel");
  // Control 12 is the cancel button of the plain list.
  EXPECT_EQ(Add_Nachweis_Dialog(), 0);
  Finish_Script();
  Xnchw().typ_filter = [](int) { return 0; };
  Start_Script("click OK\n", "nothing offered");
  // OK is pressed, but the empty list yields no type, so the result is the same as for a cancel.
  EXPECT_EQ(Add_Nachweis_Dialog(), 0);
  Finish_Script();
  EXPECT_EQ(Xnchw_Count_Nachweise(), 1);
}

// Rows of the tree on the sheet: baselines 43, 57, ... in the area at y 39;
// a click at the row's middle.
constexpr const char* kZeile[4] = {"mouse sheet 100 79 click\n", "mouse sheet 100 93 click\n",
                                   "mouse sheet 100 107 click\n", "mouse sheet 100 121 click\n"};

TEST_F(NwNeuerTest, TheTreeOpensGroupsAndSelectsTypes) {
  Start(Mit_Struktur());
  // The root node is only a container; its first child is the group.
  Xnchw_Strukturknoten* gruppe = Xnchw().struktur->child;
  ASSERT_EQ(std::string(gruppe->titel), "Beton");
  // A group click opens it and selects no type: OK stays inactive.
  Start_Script(std::string(kZeile[0]) + "click OK\n", "group");
  try {
    Select_Nachweistyp();
    ADD_FAILURE() << "OK was taken";
  } catch (const Script_Error& e) {
    // The script engine throws when told to click an inactive button, and the message is how the
    // test recognises that case.
    EXPECT_NE(std::string(e.what()).find("inactive"), std::string::npos) << e.what();
  }
  // The exception left the selection sheet open, so the script and the sheet system are set up
  // afresh before the next call.
  Stop_Script();
  Exit_Prop_Sheets();
  Init_Prop_Sheets();
  // Expansion and selection live in the model, not in the sheet, and so survive the restart.
  EXPECT_EQ(gruppe->expanded, 1);
  EXPECT_EQ(Xnchw().struktur_auswahl, gruppe);

  // Open: Beton, 31, ????????, 41. The unknown type can be selected, OK gives nothing.
  Start_Script(std::string(kZeile[2]) + "click OK\n", "unknown");
  EXPECT_EQ(Select_Nachweistyp(), nullptr);
  Finish_Script();
  // With the group open, row 0 is Beton, row 1 is 31, row 2 is 77 and row 3 is 41; the click hit
  // row 2.
  EXPECT_EQ(Xnchw().struktur_auswahl->definition, 77);
  EXPECT_EQ(std::string(Xnchw().struktur_auswahl->titel), "????????");

  Start_Script(std::string(kZeile[1]) + "expect text \"interne Nummer = 31\"\nexpect text \"Stahlbeton\"\nclick OK\n",
               "type 31");
  EXPECT_EQ(Select_Nachweistyp(), Xnchw_Find_Typ(31));
  Finish_Script();
  // OK at once: the type chosen last time.
  Start_Script("click OK\n", "again");
  EXPECT_EQ(Select_Nachweistyp(), Xnchw_Find_Typ(31));
  Finish_Script();
  // A second group click closes it again.
  Start_Script(std::string(kZeile[0]) + "click #2\n", "close");
  // Control 2 cancels the tree sheet. The group stays closed all the same, because a cancel does
  // not undo expansion.
  EXPECT_EQ(Select_Nachweistyp(), nullptr);
  Finish_Script();
  EXPECT_EQ(gruppe->expanded, 0);
}

TEST_F(NwNeuerTest, WithTheStructureTheNewVerificationComesFromTheTree) {
  Start(Mit_Struktur());
  Nachweis(3);
  // The group is still collapsed here, so its children take no rows and row 1 is type 41, not 31.
  Start_Script(std::string("sheet \"einen neuen Nachweis hinzufügen\"\n") + kZeile[1] + "click OK\n", "type 41");
  EXPECT_EQ(Add_Nachweis_Dialog(), 1);
  Finish_Script();
  const Xnchw_Nachweis* v = Xnchw().tail;
  EXPECT_EQ(v->typ, Xnchw_Find_Typ(41));
  // The tree path asks for no number, so the proposal 3 + 1 is used directly.
  EXPECT_EQ(v->nummer, 4);
  EXPECT_EQ(std::string(v->name), Padded("EC 2 Bemessung", 50));
  Start_Script("click #2\n", "cancel");
  EXPECT_EQ(Add_Nachweis_Dialog(), 0);
  Finish_Script();
  EXPECT_EQ(Xnchw_Count_Nachweise(), 2);
}

}  // namespace nwneuer_test
