/*
 * Checks the action model through its text blocks: a block is read from a stream, the records or
 * published tables are inspected, and written output is compared or read again. The request block,
 * the global state block and the management sheet get the same kind of test. The model is
 * process-wide, so each model test begins by reading a block of its own. The sheet test drives the
 * dialog with a script instead of a user.
 */
#include "einwedit/einwmodel.h"

#include <gtest/gtest.h>

#include <string>

#include "einwedit/einwset.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwverw.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace einwmodel_test {

using testing_files::Stream;
using testing_files::Written;

// Longer than the 24 characters of an action name; doubled to 60 it also exceeds the 31 of a
// folder name.
const std::string k30 = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters

// Two actions, two folders (the second inside the first), three load cases,
// one imperfection with a pair, group names A and C, a text.
std::string Block7() {
  // The count line says 2 actions, 3 load cases, 1 imperfection and 2 folders, each of the first
  // three followed by its highest number, and code view 1. The second folder has parent 1, which
  // is 1-based and means the first folder. Group index 12 lies past the ten slots, and group 2 has
  // an empty name.
  return "\nEINWIRK-2003 7\n"
         " 2 2 3 3 1 1 2 1\n"
         " 1 1 1 1 0 0 1 2 «Eigengewicht»\n"
         " 2 2 6 11 0 0 1 2 «" + k30 + "»\n"
         " -1\n"
         " 1 0 0 0 0 1 2 «" + k30 + k30 + "»\n"
         " 0 0 0 0 1 1 2 «unten»\n"
         " -1\n"
         " 1 1 1 1 0 0 «G»\n"
         " 2 2 2 3 1 0 «Wind»\n"
         " 3 3 1 1 1 2 «im Ordner»\n"
         " -1\n"
         " 1 1 2 1 1 3 0.100000 2.500000 «Vorkrümmung»\n"
         "     1 1.000000\n"
         " -1\n"
         " 0 «Wind»\n"
         " 2 «»\n"
         " 12 «zu weit»\n"
         " -1\n"
         " 3 1 TXB4\n«eine»\n"
         " -1\n";
}

// The line before the block shows that the keyword is searched for, not expected at the start.
// "Eigengewicht" has 12 characters, so 12 blanks fill it up to 24.
TEST(EinwirkModelTest, ReadsNamesCutAndPaddedAndWritesTheSameBlock) {
  Stream in("other\n" + Block7());
  ASSERT_EQ(Read_Einwirk_Block(in.f), 1);
  const Einwirk_Model* m = Get_Einwirk_Model();
  ASSERT_EQ(m->actions.size(), 2u);
  EXPECT_EQ(std::string(m->actions[0]->name), "Eigengewicht" + std::string(12, ' '));
  EXPECT_EQ(std::string(m->actions[1]->name), k30.substr(0, 24));
  ASSERT_EQ(m->folders.size(), 2u);
  EXPECT_EQ(std::string(m->folders[0]->name), (k30 + k30).substr(0, 31));
  EXPECT_EQ(m->folders[1]->parent, m->folders[0]);
  ASSERT_EQ(m->load_cases.size(), 3u);
  EXPECT_EQ(m->load_cases[2]->folder, m->folders[1]);
  // The text entry "3 1" means load case list, position 1, so it belongs to the second load case.
  EXPECT_STREQ(m->load_cases[1]->text, "eine");
  // The block stores 0 here, but the auto flag is set and class 6 gives 4.
  EXPECT_EQ(m->actions[1]->kled, 4) << "accidental, auto flag: very short";
  ASSERT_EQ(m->imperfections.size(), 1u);
  EXPECT_EQ(m->imperfections[0]->pairs.size(), 1u);
  EXPECT_STREQ(m->group_names[0], "A: Wind");
  EXPECT_STREQ(m->group_names[2], "C: ");
  EXPECT_EQ(Code_View(), 1);

  const std::string written = Written([](FILE* f) { EXPECT_EQ(Write_Einwirk_Block(f), 1); });
  // The names come out padded; the empty group C and the index 12 are gone.
  EXPECT_NE(written.find(" 1 1 1 1 0 0 1 2 «Eigengewicht            »\n"), std::string::npos) << written;
  EXPECT_NE(written.find(" -1\n 0 «Wind»\n -1\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("zu weit"), std::string::npos);
  // The first output has its names already padded and cut, so a second round trip must reproduce
  // it exactly.
  Stream again(written);
  ASSERT_EQ(Read_Einwirk_Block(again.f), 1);
  EXPECT_EQ(Written([](FILE* f) { Write_Einwirk_Block(f); }), written);
}

TEST(EinwirkModelTest, OldVersionsGetTheirMissingValues) {
  // Version 3 lines have five numbers, the last being the tree state. The four end marks close
  // actions, folders, load cases and imperfections; a body of this version has nothing after them.
  Stream v3("EINWIRK-2003 3\n 3 3 0 0 0 0 0 0\n"
            " 1 1 1 1 2 «a»\n 2 2 2 1 2 «b»\n 3 3 2 8 2 «c»\n -1\n -1\n -1\n -1\n");
  ASSERT_EQ(Read_Einwirk_Block(v3.f), 1);
  const Einwirk_Model* m = Get_Einwirk_Model();
  ASSERT_EQ(m->actions.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m->actions[i]->kled_auto, 0) << i;
  EXPECT_EQ(m->actions[0]->kled, 0);
  EXPECT_EQ(m->actions[1]->kled, 2);
  // Class 2 with subclass 8 would be 3 by the default table. It stays 2 because old versions leave
  // the auto flag at 0.
  EXPECT_EQ(m->actions[2]->kled, 2);

  // A version above 7 warns and is read as 7.
  std::string eight = Block7();
  // Only the version number changes, so the body is still a valid version 7 one and must read
  // completely after the warning.
  eight.replace(eight.find("2003 7"), 6, "2003 8");
  Stream in8(eight);
  ASSERT_EQ(Read_Einwirk_Block(in8.f), 1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  const Shown_Message_Box& box = Shown_Message_Boxes().back();
  EXPECT_EQ(box.title, "Warnung");
  ASSERT_EQ(box.lines.size(), 4u);
  EXPECT_EQ(box.lines[1], "einer jüngeren Version des Eingabemoduls erzeugt.");
  EXPECT_EQ(box.lines[3], "Lastfällen einzulesen, kann hierbei fehlschlagen!");
  EXPECT_EQ(Get_Einwirk_Model()->load_cases.size(), 3u);

  // A file with another keyword only must be reported as having no block.
  Stream none("EINWIRK-STATE 0\n");
  EXPECT_EQ(Read_Einwirk_Block(none.f), 0);
}

TEST(EinwirkModelTest, CommitHandsClassesFoldersAndGroupsToTheManagement) {
  // Classes 6 and 7; a load case in the second folder; one without action.
  Stream in("EINWIRK-2003 7\n 2 2 3 3 0 0 2 0\n"
            " 1 1 6 1 0 0 0 2 «Anprall»\n 2 2 7 1 0 0 0 2 «Beben»\n -1\n"
            " 0 0 0 0 0 0 2 «erster»\n 1 0 0 0 0 1 2 «zweiter»\n -1\n"
            " 1 1 1 1 0 2 «im zweiten»\n 2 2 2 3 1 0 «Gruppe C»\n 3 3 1 1 -1 0 «ohne»\n -1\n -1\n -1\n -1\n");
  // Load case 1 lies in folder 2 and is handed over as -2, load case 2 is in lettered group 3.
  // Load case 3 has action -1, which reads as none.
  ASSERT_EQ(Read_Einwirk_Block(in.f), 1);
  ASSERT_EQ(Commit_Einwirk_Model(0), 1);
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  ASSERT_EQ(t.n_einwirkungen, 2);
  EXPECT_EQ(t.einwirkungen[0].art, 99);
  EXPECT_EQ(t.einwirkungen[1].art, 100);
  // Subclass 1 in the model is category 0 in the table.
  EXPECT_EQ(t.einwirkungen[0].kategorie, 0);
  ASSERT_EQ(t.n_ordner, 2);
  EXPECT_EQ(t.ordner[1].art, 1);
  EXPECT_EQ(t.ordner[1].einwirkung, &t.einwirkungen[1]);
  ASSERT_EQ(t.n_lastfaelle, 2) << "the load case without action is left out";
  EXPECT_EQ(t.lastfaelle[0].ordner, &t.ordner[1]) << "the second folder";
  // The folder is of the alternative kind and gets a number of its own, apart from the lettered
  // group, whose 3 arrives unchanged below.
  EXPECT_EQ(t.lastfaelle[0].alternative, 11) << "the first folder forming a group";
  EXPECT_STREQ(t.lastfaelle[0].text, "1: im zweiten");
  EXPECT_EQ(t.lastfaelle[1].alternative, 3);
}

// Each row gives class, subclass, site altitude setting and expected result. The two rows for
// class 2 with subclass 7 differ only in the site and expect 3 and 2. The last row uses class 0 to
// reach the fallback.
TEST(EinwirkModelTest, LoadDurationDefaultsFollowClassSubclassAndSite) {
  struct Row {
    int action_class, subclass, site, kled;
  } rows[] = {{1, 5, 0, 0}, {2, 3, 0, 1}, {2, 8, 0, 3}, {2, 7, 0, 3}, {2, 7, 1, 2}, {2, 10, 0, 0},
              {2, 1, 0, 2}, {4, 10, 0, 0}, {4, 9, 0, 2}, {6, 1, 0, 4}, {7, 1, 0, 4}, {0, 1, 0, 2}};
  for (const Row& r : rows) {
    Set_Nw_Site_Altitude(r.site);
    EXPECT_EQ(Default_KLED_Class(r.action_class, r.subclass), r.kled)
        << "class " << r.action_class << " subclass " << r.subclass << " site " << r.site;
  }
}

TEST(EinwirkArgsTest, RoundTripAndMissingNumbers) {
  int norms[2] = {0, 1}, kinds[2] = {1, 2}, folders[2] = {0, 1};
  Einwirk_Editor_Request r = {0xbe0, {4, 7, -1}, {4, 7, -1}, 2, norms, 2, kinds, 2, folders};
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Einwirk_Args(f, &r), 1); });
  // 3040 is 0xbe0 in decimal. The three counts come first, and the six list elements follow one
  // per line at the end.
  EXPECT_EQ(text, "\nEINWIRK-ARGS 7\n2 2 2\n3040\n4 7 -1\n4 7 -1\n0\n1\n1\n2\n0\n1\n");
  Stream in(text);
  Einwirk_Editor_Request* back = Read_Einwirk_Args(in.f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->flags, 0xbe0);
  EXPECT_EQ(back->ids[1], 7);
  ASSERT_EQ(back->n_load_case_kinds, 2);
  EXPECT_EQ(back->load_case_kinds[1], 2);
  EXPECT_EQ(back->folder_kinds[1], 1);
  Free_Einwirk_Args(back);

  // The counts promise six elements but only three follow, so the whole request is refused instead
  // of returned half filled.
  Stream cut("\nEINWIRK-ARGS 7\n2 2 2\n3040\n4 7 -1\n4 7 -1\n0\n1\n1\n");
  EXPECT_EQ(Read_Einwirk_Args(cut.f), nullptr);
}

// The block announces 25 switches, of which 20 are kept. The comments and the help key after them
// must still read correctly, which shows that the other five are consumed. Switch 19 is 1 because
// odd positions were written as 1.
TEST(EinwirkStateTest, SwitchesBeyondTwentyAndShortBlocks) {
  std::string block = "\nEINWIRK-STATE 0\n1 3\n2 25\n";
  for (int i = 0; i < 25; ++i) block += std::to_string(i % 2) + "\n";
  block += "1 0 1 0\n1\n0\n«" + std::string(60, 'k') + "»\n-1\n«MORA»\n";
  Stream in(block);
  Einwirk_Global_State s{};
  ASSERT_EQ(Read_Einwirk_State_Block(in.f, &s), 1);
  EXPECT_EQ(s.n, 20);
  EXPECT_EQ(s.switches[19], 1);
  EXPECT_EQ(s.comments[0], 1);
  EXPECT_EQ(s.comments[2], 1);
  EXPECT_EQ(s.ec2, 1);
  // The 60 characters written are cut to 49.
  EXPECT_EQ(std::string(s.help_key), std::string(49, 'k'));
  EXPECT_STREQ(s.program_name, "MORA");

  // Ends before the help key, so the read must report failure.
  Stream shortened("\nEINWIRK-STATE 0\n0 3\n0 0\n0 0 0 0\n1\n0\n");
  EXPECT_EQ(Read_Einwirk_State_Block(shortened.f, &s), 0);

  // What Get_Einwirk_Global fills reads back from its block.
  Set_Einwirk_Help_Key(std::string(60, 'h').c_str());
  Einwirk_Global_State g{};
  ASSERT_EQ(Get_Einwirk_Global(&g), 1);
  EXPECT_EQ(std::string(g.help_key).size(), 49u);
  Stream out(Written([&](FILE* f) { EXPECT_EQ(Write_Einwirk_State_Block(f, &g), 1); }));
  Einwirk_Global_State back{};
  ASSERT_EQ(Read_Einwirk_State_Block(out.f, &back), 1);
  EXPECT_EQ(back.n, 10);
  EXPECT_STREQ(back.help_key, g.help_key);
}

// No entry has been registered here, so the real sheet runs, and it has to cope with a null
// request.
TEST(EinwirkSheetTest, EndsWithConfirmOrCancel) {
  Init_Prop_Sheets();
  // Control 12 is kEinwSheetConfirm; the ESC script below takes the cancel path and must give 0.
  Start_Script("sheet \"Verwaltung der Einwirkungen\"\nclick #12\n", "confirm");
  EXPECT_EQ(Edit_Einwirkungen_Sheet(nullptr), 1);
  Finish_Script();
  Start_Script("key ESC\n", "cancel");
  EXPECT_EQ(Edit_Einwirkungen_Sheet(nullptr), 0);
  Finish_Script();
  Exit_Prop_Sheets();
}

}  // namespace einwmodel_test
