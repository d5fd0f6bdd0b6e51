/*
 * Plays scripted user input against the sheet and checks the point tables and the node standard
 * afterwards. A test sets up the tables, passes a script to Run_Table, which opens the sheet and
 * ends with no sheet left, and then reads the tables again. The first two tests count on tables
 * that are empty when they start.
 */
#include "frame/detailtab.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/detailpt.h"
#include "frame/oliprops.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace detailtab_test {

// The screen size is fixed because the sheet lies around the screen's centre and the scripts click
// at fixed pixels.
void Run_Table(const std::string& script) {
  NPIXEL_X = 900;
  NPIXEL_Y = 600;
  Init_Prop_Sheets();
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  Start_Script(script);
  // The result is 1 after "abbrechen" as well as after OK, so it does not tell whether the rows
  // were taken.
  EXPECT_EQ(Open_Detail_Points_Table(), 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

bool Same(const Oli_Props& a, const Oli_Props& b) {
  for (int i = 0; i < kOliPropsFields; ++i)
    if (a.v[i] != b.v[i]) return false;
  return true;
}

// The sheet's corner is (450 - 237, 300 - 155); rows of the tables start at
// y 121 of the sheet, 14 pixels each; the node numbers at x 41.
constexpr const char* kNewNodeRow0 = "tab \"Knoten\"\nmouse sheet 50 126 click\nedit 4\n";
// Row 1 lies one row height lower, 126 + 14 = 140. The tab must already be shown, so this follows
// kNewNodeRow0.
constexpr const char* kNewNodeRow1 = "mouse sheet 50 140 click\nedit 7\n";
constexpr const char* kStandardsForNodes =
    "click #3\nmenu \"für Knoten\"\nsheet \"Umfangseinstellungen für Knoten\"\ncheck \"Bezeichnungen\" off\nclick OK\n";

TEST(DetailPointTable, NewRowsTakeTheStandardOfTheOpening) {
  // A copy, because the script changes the standard behind the pointer.
  const Oli_Props at_opening = *Oli_Props_Node_Standard();
  Run_Table(std::string(kNewNodeRow0) + kStandardsForNodes + kNewNodeRow1 + "click OK\n");
  const Detail_Points& p = Detail_Point_Tables();
  ASSERT_EQ(p.nodes.size(), 2u);
  EXPECT_TRUE(p.members.empty());
  EXPECT_EQ(p.nodes[0].node, 4);
  EXPECT_EQ(p.nodes[1].node, 7);
  for (const Detail_Node_Point& n : p.nodes) {
    EXPECT_EQ(n.kind, kScopeStandard);
    EXPECT_TRUE(Same(n.settings, at_opening)) << "node " << n.node << ": the standard when the sheet opened";
  }
  EXPECT_EQ(Oli_Props_Node_Standard()->v[4], 0) << "the standard itself changed at once";
}

TEST(DetailPointTable, CancelDropsTheRowsButKeepsTheStandards) {
  // The script types 4 into row 0, where this point stands; after the cancel it must still be node
  // 2.
  Detail_Point_Tables().nodes.push_back(Detail_Node_Point{2, kScopeMaximal, *Oli_Props_Maximal()});
  Run_Table(std::string(kNewNodeRow0) + kStandardsForNodes + "click \"abbrechen\"\n");
  ASSERT_EQ(Detail_Point_Tables().nodes.size(), 1u);
  EXPECT_EQ(Detail_Point_Tables().nodes[0].node, 2);
  EXPECT_EQ(Detail_Point_Tables().nodes[0].kind, kScopeMaximal);
  EXPECT_EQ(Oli_Props_Node_Standard()->v[4], 0);

  // OK with empty tables leaves no points.
  Free_Detail_Points();
  Run_Table("click OK\n");
  EXPECT_TRUE(Detail_Point_Tables().nodes.empty());
  EXPECT_TRUE(Detail_Point_Tables().members.empty());
}

TEST(DetailPointTable, EditButtonsFollowTheScopeOfTheirRows) {
  Detail_Member_Point end_point;
  end_point.member = 2;
  end_point.from_end = 1;
  end_point.s = 0.25;
  end_point.kind = kScopeIndividual;
  end_point.settings = *Oli_Props_Maximal();
  // Scope and from_end stay at their defaults, which the test takes as "standard" and measured
  // from the start node.
  Detail_Member_Point standard_point;
  standard_point.member = 3;
  standard_point.s = 1.5;
  Detail_Point_Tables().members = {end_point, standard_point};

  // Row 0 ("individuell") opens its scope; row 1 ("standard") cannot, until
  // its scope is switched; the buttons below the rows are hidden.
  EXPECT_THROW(Run_Table("click #202\n"), Script_Error) << "a standard row's button is inactive";
  while (PS_Sheet_Count() > 0) Undefine_Prop_Sheet();
  // The buttons count from 201 for row 0, so 203 would be a third row. A throw leaves Run_Table
  // with the sheet still open, hence the loops that remove it before the next run.
  EXPECT_THROW(Run_Table("click #203\n"), Script_Error) << "no row there";
  while (PS_Sheet_Count() > 0) Undefine_Prop_Sheet();

  Run_Table(
      "click #201\n"
      "sheet \"Umfangseinstellungen für Stabpunkte\"\n"
      "expect text \"Stab 2 [0.250m vom Endknoten gemessen]\"\n"
      "check \"Bezeichnungen\" off\n"
      "click OK\n"
      "mouse sheet 300 140 click\n"
      "menu \"individuell\"\n"
      "click #202\n"
      "expect text \"Stab 3 [1.500m vom Anf.-knoten gemessen]\"\n"
      "click \"abbrechen\"\n"
      "click OK\n");
  const Detail_Points& p = Detail_Point_Tables();
  ASSERT_EQ(p.members.size(), 2u);
  EXPECT_EQ(p.members[0].member, 2);
  EXPECT_EQ(p.members[0].from_end, 1);
  EXPECT_EQ(p.members[0].s, 0.25);
  EXPECT_EQ(p.members[0].kind, kScopeIndividual);
  // Field 4 was switched off in the row's own scope; field 1 keeps the 1 of the maximal scope.
  EXPECT_EQ(p.members[0].settings.v[4], 0);
  EXPECT_EQ(p.members[0].settings.v[1], 1);
  EXPECT_EQ(p.members[1].kind, kScopeIndividual);
  EXPECT_EQ(p.members[1].from_end, 0);
}

}  // namespace detailtab_test
