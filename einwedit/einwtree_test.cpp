/*
 * Google Test cases for the tree of actions, folders and load cases: renumbering, deleting,
 * moving, sorting, the name list and the sheet shown before a load case with pictures goes. Nested
 * or the New_Model functions put records into the one model that Get_Einwirk_Model returns, a test
 * points the model's current object at one of them, and the call under test works on that. Answers
 * and scripts are queued before the call, because the question is asked while it runs. The
 * expected list sizes count on a model that is empty when a test starts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "einwedit/einwsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace einwtree_test {

// Stored names are filled up with blanks to a fixed width, so the blanks have to go before a
// comparison with a plain literal.
std::string Trimmed(const char* name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Writes room + 1 bytes, the last one the terminator, so target needs that much space. "Wind" with
// room 24 becomes 4 letters, 20 blanks and a zero; a longer text is cut at room.
void Name(char* target, int room, const char* text) {
  std::string t = text;
  t.resize(static_cast<size_t>(room), ' ');
  std::memcpy(target, t.c_str(), static_cast<size_t>(room) + 1);
}

// Action A with folder F (load case a) holding sub-folder G (load case b),
// and load case c directly under A; the load cases are listed c, a, b.
struct Nested {
  Einwirk_Model_Einwirkung* action;
  Einwirk_Model_Ordner *f, *g;
  Einwirk_Model_Lastfall *a, *b, *c;
  Nested() {
    action = New_Model_Einwirkung();
    action->id = 1;
    action->number = 1;
    f = New_Model_Ordner();
    f->action = action;
    g = New_Model_Ordner();
    g->action = action;
    g->parent = f;
    const char* names[3] = {"c", "a", "b"};
    Einwirk_Model_Lastfall* lcs[3];
    // The ids run 1, 2, 3 for c, a, b and the numbers are all 7, so neither the list order nor the
    // old numbers can produce the expected tree order by accident.
    for (int i = 0; i < 3; ++i) {
      lcs[i] = New_Model_Lastfall();
      lcs[i]->id = i + 1;
      lcs[i]->number = 7;
      lcs[i]->action = action;
      Name(lcs[i]->name, 24, names[i]);
    }
    c = lcs[0];
    a = lcs[1];
    b = lcs[2];
    a->folder = f;
    b->folder = g;
  }
};

TEST(EinwirkTreeTest, RenumberingFollowsTheTreeSubFoldersFirst) {
  Nested n;
  Einwirk_Model_Lastfall* loose = New_Model_Lastfall();  // without action: last
  loose->number = 1;
  // Expected walk: G inside F gives b number 1, F itself gives a 2, then c directly under the
  // action 3. The loose load case falls from 1 to 4.
  Renumber_Einwirk_Model(0, 1, 0);
  EXPECT_EQ(n.b->number, 1);
  EXPECT_EQ(n.a->number, 2);
  EXPECT_EQ(n.c->number, 3);
  EXPECT_EQ(loose->number, 4);
  const auto& list = Get_Einwirk_Model()->load_cases;
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], n.b) << "the list is sorted by the new numbers";
  EXPECT_EQ(list[3], loose);
  EXPECT_EQ(n.action->number, 1) << "actions were not ticked";
}

TEST(EinwirkTreeTest, DeletingAnActionKeepsItsLoadCasesAndDeletesItsFolders) {
  Nested n;
  Einwirk_Model* m = Get_Einwirk_Model();
  m->current_action = n.action;
  Queue_Message_Answer(1);
  Delete_Current_Einwirk_Object();
  EXPECT_TRUE(m->actions.empty());
  EXPECT_TRUE(m->folders.empty());
  ASSERT_EQ(m->load_cases.size(), 3u);
  for (const auto* lc : m->load_cases) {
    EXPECT_EQ(lc->action, nullptr) << lc->name;
    EXPECT_EQ(lc->folder, nullptr) << lc->name;
  }
  EXPECT_EQ(Shown_Message_Boxes().back().lines.front(), "aktuelle Einwirkung löschen?");
}

TEST(EinwirkTreeTest, DeletingAFolderDeletesEverythingBelowIt) {
  Nested n;
  Einwirk_Model* m = Get_Einwirk_Model();
  // F takes G, a and b with it, so one of three load cases is left.
  m->current_folder = n.f;
  Queue_Message_Answer(1);
  Delete_Current_Einwirk_Object();
  ASSERT_EQ(m->load_cases.size(), 1u);
  EXPECT_EQ(Trimmed(m->load_cases[0]->name), "c");
  EXPECT_TRUE(m->folders.empty());
  EXPECT_EQ(m->current_action, n.action) << "the folder's action is shown next";

  // A no keeps everything.
  Nested again;
  m->current_folder = nullptr;
  m->current_load_case = again.a;
  Queue_Message_Answer(0);
  Delete_Current_Einwirk_Object();
  // Four is the c left over from the first half plus the three of the second Nested.
  EXPECT_EQ(m->load_cases.size(), 4u);
}

TEST(EinwirkTreeTest, MovingAFolderToAnotherActionTakesItsSubtree) {
  Nested n;
  Einwirk_Model_Einwirkung* other = New_Model_Einwirkung();
  // Only F is changed by hand; the call has to carry the new action on to G, a and b, while c lies
  // in no folder and stays.
  n.f->action = other;
  Set_Ordner_Einwirkung_Below(n.f);
  EXPECT_EQ(n.g->action, other);
  EXPECT_EQ(n.a->action, other);
  EXPECT_EQ(n.b->action, other);
  EXPECT_EQ(n.c->action, n.action);
}

TEST(EinwirkTreeTest, NewRecordsAndStableSorting) {
  Einwirk_Model_Einwirkung* first = New_Model_Einwirkung();
  Einwirk_Model_Einwirkung* second = New_Model_Einwirkung();
  EXPECT_EQ(first->kled, 0) << "the first action is permanent";
  EXPECT_EQ(second->kled, 2);
  EXPECT_EQ(first->ec2, 1);
  EXPECT_EQ(first->kled_auto, 1);
  EXPECT_EQ(std::string(first->name), std::string(24, ' '));
  // With the numbers 5, 5, 1 the third moves to the front and the tie between the other two shows
  // whether the sort is stable.
  first->number = 5;
  second->number = 5;
  Einwirk_Model_Einwirkung* third = New_Model_Einwirkung();
  third->number = 1;
  Sort_Model_Einwirkungen();
  const auto& list = Get_Einwirk_Model()->actions;
  EXPECT_EQ(list[0], third);
  EXPECT_EQ(list[1], first) << "equal numbers keep their order";
  EXPECT_EQ(list[2], second);
}

TEST(EinwirkTreeTest, NameListOfTheActionsForAStringList) {
  Reset_All_State();
  const char* names[2] = {"Eigengewicht", "Wind"};
  for (const char* n : names) Name(New_Model_Einwirkung()->name, 24, n);
  const Einwirkung_Namen plain = Einwirkung_Name_List(0);
  ASSERT_EQ(plain.entries.size(), 2u);
  EXPECT_STREQ(plain.entries[0].text, "Eigengewicht") << "no trailing blanks";
  EXPECT_EQ(plain.entries[1].colour, BLACK_CI);
  // Argument 1 appends one more entry behind the actions, so the indices of the real ones stay the
  // same.
  const Einwirkung_Namen with_none = Einwirkung_Name_List(1);
  ASSERT_EQ(with_none.entries.size(), 3u);
  EXPECT_STREQ(with_none.entries[2].text, "(keine Zuordnung)");
  EXPECT_EQ(with_none.entries[2].colour, Nearest_RGB_Color(200, 0, 0));
  EXPECT_STREQ(with_none.entries[1].text, "Wind");
  Reset_All_State();
}

// Returns 0 on purpose of the test below: the counts 1 and 3 that the sheet shows must then come
// from load_count.
int Einwtree_Test_Pictures(int) { return 0; }

// With the host's load-count hook, a load case that still carries load
// pictures is deleted only after the sheet "Warnung" that names their count
// in bold ("ist noch ein Lastbild" / "sind %d Lastbilder") says that they
// go with it; "entfernen" deletes, "abbrechen" keeps it.
TEST(EinwirkTreeTest, DeletingALoadCaseWithPicturesAsksInItsOwnSheet) {
  struct Row {
    int pictures;
    const char* count;
    const char* button;
    int answer;
  };
  for (const Row r : {Row{1, "ist noch ein Lastbild", "entfernen", 1}, Row{3, "sind 3 Lastbilder", "abbrechen", 0}}) {
    SCOPED_TRACE(r.count);
    Reset_All_State();
    Einwirk_Model* m = Get_Einwirk_Model();
    Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
    lc->load_count = r.pictures;
    m->current_load_case = lc;
    Set_Lastbild_Count_Hook(Einwtree_Test_Pictures);
    Init_Prop_Sheets();
    // The script has to be in place before Ask_Delete_Lastfall, which does not return until a
    // button has been clicked.
    Start_Script(std::string("sheet \"Warnung\"\nexpect text \"") + r.count +
                 "\"\nexpect text \"matisch mit gelöscht!\"\nclick \"" + r.button + "\"\n");
    EXPECT_EQ(Ask_Delete_Lastfall(), r.answer);
    Finish_Script();
    Exit_Prop_Sheets();
    int twice = 0;
    // Counts the draw calls that carry exactly the count text; bold shows up as two of them.
    for (const Px_Call& c : Px_Calls())
      if (c.text == r.count) ++twice;
    EXPECT_EQ(twice, 2) << "drawn a second time one pixel to the right";
    bool picture = false;
    for (const Px_Call& c : Px_Calls_Named("pxDrawTransparentDIB")) picture = picture || c.text == "del_lpic.bmp";
    EXPECT_TRUE(picture);
  }
  Reset_All_State();
}

}  // namespace einwtree_test
