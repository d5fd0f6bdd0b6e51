#include "frame/objsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/activies.h"
#include "bexalib/editors.h"
#include "bexalib/system0.h"
#include "frame/hosthooks.h"
#include "frame/mainwin.h"
#include "frame/testing/frame_testing.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace objsheet_test {

using frame_testing::Started_Program;

// The activity of buttons 1 and 3 before each wait of the sheet.
std::vector<std::string> g_seen;
void Note_Activity() {
  if (PS_Sheet_Title(PS_Top_Sheet()) != "Objekte bearbeiten") return;
  std::string row;
  for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet()))
    if (c.id == 1 || c.id == 3) row += std::to_string(c.id) + ":" + std::to_string(c.activity) + " ";
  if (g_seen.empty() || g_seen.back() != row) g_seen.push_back(row);
}

void Run_Sheet(const std::string& script) {
  Start_Script(script);
  Edit_Objects_Sheet();
  Finish_Script();
}

// The script's quotes take a doubled backslash for one.
const char kSection[] = "1: von x\xCE\\\\u\xCEr = 0.00 m bis x\xCE\\\\o\xCEr = 5.00 m";

TEST(ObjectsSheet, TicksEnableTheButtonsAndTheOnlySectionStays) {
  Started_Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 5.0;
  New_Abschnitt(a);
  Update_Abschnitt_Positions();
  g_seen.clear();
  Set_CallSometimesFunc_to_PS(Note_Activity);
  Run_Sheet(std::string("sheet \"Objekte bearbeiten\"\ntree tick \"") + kSection +
            "\"\nclick #3\nanswer yes\nclick #4\nexpect message \"Noch zu implementieren !!!\"\n"
            "select #7 \"klein\"\nclick #6\n");
  Set_CallSometimesFunc_to_PS(nullptr);
  ASSERT_GE(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0], "1:-1 3:-1 ") << "nothing selected";
  EXPECT_EQ(g_seen[1], "1:1 3:1 ") << "a section ticked";
  // The only section is kept; the tick went with the deletion.
  EXPECT_EQ(First_Abschnitt(), a);
  ASSERT_NE(a->next, nullptr);
  EXPECT_EQ(a->next->next, nullptr);
  EXPECT_DOUBLE_EQ(a->length, 5.0);
  EXPECT_EQ(a->section_activity, nullptr) << "not selected again at the end";
  EXPECT_EQ(Selection_Counters()->sections, 0);
  EXPECT_TRUE(*Tree_State_Flags() & kTreeReselect) << "the main tree re-reads the selection";
  EXPECT_TRUE(Objects_Sheet_Descriptor().style & kSmallTreeFont);

  // Reopened: still small, the list shows "klein"; the first support is
  // only reset (the chain keeps its two records).
  Run_Sheet("sheet \"Objekte bearbeiten\"\nexpect value #7 \"klein\"\ntree tick \"A: bei x = 0.00 m\"\n"
            "click #3\nanswer yes\nclick #6\n");
  ASSERT_NE(First_Abschnitt()->next, nullptr);
  EXPECT_EQ(First_Abschnitt()->next->next, nullptr);
  EXPECT_EQ(Selection_Counters()->supports, 0);
  EXPECT_EQ(First_Abschnitt()->support_activity, nullptr);
}

}  // namespace

namespace objsheet_test {

TEST(ObjectsSheet, TickedLoadCasesAndActionsAreDeleted) {
  Started_Program program;
  Einwirkungen* actions = Current_Einwirkungen();
  ASSERT_NE(actions, nullptr);
  Einwirkung* g = Exchange_Create_Einwirkung(0, 0, 0, 1, 1, "G");
  ASSERT_NE(g, nullptr);
  ASSERT_NE(Add_Einwirkung(actions, g), 0);
  Lastfall* lf1 = Exchange_Create_Lastfall(1, 1, 1, "Eigenlast", g, nullptr);
  Lastfall* lf2 = Exchange_Create_Lastfall(1, 2, 2, "Ausbau", g, nullptr);
  ASSERT_NE(Add_Lastfall(g, lf1), 0);
  ASSERT_NE(Add_Lastfall(g, lf2), 0);
  // The root reports a selection through the ticks of its leaves: the only
  // section is ticked as well (and stays).
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 5.0;
  New_Abschnitt(a);
  Update_Abschnitt_Positions();
  const std::string tick_section = std::string("tree tick \"") + kSection + "\"\n";
  // The first load case goes, its action and the other load case stay.
  Run_Sheet(tick_section + "tree select \"1: Additiver Lastfall: Eigenlast\"\nclick #3\nanswer yes\nclick #6\n");
  ASSERT_EQ(Count_Einwirkungen(actions), 1);
  ASSERT_EQ(Count_Lastfaelle_Of_Einwirkung(g), 1);
  EXPECT_EQ(Get_Lastfall(g, 0), lf2);
  EXPECT_TRUE(*Tree_State_Flags() & kTreeReselect);
  // The action ticked (its load case with it): both go.
  Run_Sheet(tick_section + "tree select \"1: Ständige Einwirkung: G\"\nclick #3\nanswer yes\nclick #6\n");
  EXPECT_EQ(Count_Einwirkungen(actions), 0);
}

TEST(ObjectsSheet, TickedVerificationObjectsAreDeleted) {
  Started_Program program;
  Set_Tree_Module_Ops(Object_Tree_Module_Ops());
  Frame().nw_flags = 27;
  Einwirkungen* actions = Current_Einwirkungen();
  Einwirkung* g = Exchange_Create_Einwirkung(0, 0, 0, 1, 1, "G");
  ASSERT_NE(Add_Einwirkung(actions, g), 0);
  Nachweise* tree = New_Nachweise();
  Nachweise* previous = Set_Current_Nachweise(tree);
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "Knicken", 0, nullptr);
  Extremierung* set = Create_Extremierung_In(v, 0, 3, 3, "Max");
  Add_Extremierung_Entry(set, kLastkollektiv_Einwirkung, g, 1.0, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, kLastkollektiv_Einwirkung, g, 1.0, 1.5, 1.0, 1.0);
  Lastkollektiv* collective = Create_Lastkollektiv_In(v, 0, 4, 4, "LK");
  Add_Lastkollektiv_Entry(collective, kLastkollektiv_Einwirkung, g, 1.0, 1.0);
  Add_Lastkollektiv_Entry(collective, kLastkollektiv_Einwirkung, g, 1.35, 1.0);
  // The set with its entries (a tick reaches every node below), and one
  // entry of the collective.
  Run_Sheet(
      "tree tick \"Extremierung 3: Max\"\n"
      "tree toggle \"Lastkollektiv 4: LK\"\n"
      "tree tick \"2: Einwirkung 1: G: └F = 1.35\"\n"
      "click #3\nanswer yes\nclick #6\n");
  EXPECT_EQ(Count_Extremierungen(v), 0);
  ASSERT_EQ(Count_Lastkollektive(v), 1);
  ASSERT_EQ(Count_Lastkollektiv_Entries(collective), 1);
  EXPECT_EQ(Get_Lastkollektiv_Entry(collective, 0)->f1, 1.0);
  EXPECT_EQ(Count_Nachweise(tree), 1) << "a verification is not deleted through its node";
  Set_Tree_Module_Ops(nullptr);
  Set_Current_Nachweise(previous);
  Free_Nachweise(tree);
}

}  // namespace
