#include "frame/loadlink.h"

#include <gtest/gtest.h>

#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/activies.h"
#include "bexalib/framelink.h"
#include "bexalib/lload.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "frame/testing/frame_testing.h"
#include "platform/scripted_user.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/editbeam.h"
#include "vank/vankbeam.h"

namespace loadlink_test {

TEST(FrameLoadLink, EditsMarkTheModelAndRequestRedraws) {
  EXPECT_EQ(Get_Load_Convention(), 1) << "beam convention until the frame starts";
  Install_Frame_Load_Link();
  EXPECT_EQ(Get_Load_Convention(), 2);
  *Model_State_Word() = 0;
  Mark_Model_Changed();
  EXPECT_EQ(Frame().stale, kStale_Results | kStale_System);
  EXPECT_EQ(*Redraw_Request_Parts(), 11) << "both panes and the tree";
  *Redraw_Request_Parts() = 0;
  Request_Redraw(0);
  EXPECT_EQ(*Redraw_Request_Parts(), 1);
  // Without a record a sheet answers "nothing changed".
  EXPECT_EQ(Frame_Edit_Linienlast(nullptr, 1), 0);
  EXPECT_EQ(Frame_Edit_Abschnitt(1, nullptr), 0);
}

// What the support sheet was asked to show.
struct Shown_Support_Sheet {
  std::string title;
  BondCond* support = nullptr;
  Punktlager_Options options{};
  int answer = 1;
};
Shown_Support_Sheet g_shown;

int Record_Support_Sheet(const char* title, BondCond* support, const Punktlager_Options* options) {
  g_shown.title = title;
  g_shown.support = support;
  g_shown.options = *options;
  return g_shown.answer;
}

TEST(FrameLoadLink, SupportSheetIsTitledByTheSupportLetter) {
  frame_testing::Started_Program program;
  Abschnitt* record = nullptr;
  for (int i = 0; i < 28; ++i) {
    record = New_Abschnitt(record);
    record->length = 0.5;
  }
  Update_Abschnitt_Positions();
  Abschnitt* third = Get_Abschnitt_By_Index(2);
  // Without a sheet nothing changes.
  Set_Point_Support_Sheet(nullptr);
  EXPECT_EQ(Frame_Edit_Auflager(0, third), 0);

  Set_Point_Support_Sheet(Record_Support_Sheet);
  g_shown = Shown_Support_Sheet{};
  EXPECT_EQ(Frame_Edit_Auflager(0, third), 1);
  EXPECT_EQ(g_shown.title, "Auflager C");
  EXPECT_EQ(g_shown.support, &third->member->support);
  EXPECT_EQ(g_shown.options.number, 3);
  EXPECT_DOUBLE_EQ(g_shown.options.reference, 1.0);
  EXPECT_EQ(g_shown.options.flags, 0x40001u);
  // The 27th support is "AA", not the character after "Z".
  EXPECT_EQ(Frame_Edit_Auflager(0, Get_Abschnitt_By_Index(26)), 1);
  EXPECT_EQ(g_shown.title, "Auflager AA");
  // Unified: the number of selected supports, support number 0; the sheet's
  // answer comes back.
  Selection_Counters()->supports = 4;
  g_shown.answer = -1;
  EXPECT_EQ(Frame_Edit_Auflager(1, third), -1);
  EXPECT_EQ(g_shown.title, "4 Auflager vereinheitlichen");
  EXPECT_EQ(g_shown.options.number, 0);
  Selection_Counters()->supports = 0;
}

// The section sheet is the member's own edit operation (the editor of its
// design data), run through the member record with the title of the command;
// after a change the member's update and eccentricities follow.
struct Shown_Section_Sheet {
  int runs = 0;
  std::string title;
  int number = 0;
};
Shown_Section_Sheet g_section_sheet;

int Record_Section_Edit(const char* title, BeamMember* member, void* request) {
  ++g_section_sheet.runs;
  g_section_sheet.title = title;
  g_section_sheet.number = static_cast<AbschnittEditRequest*>(request)->number;
  static_cast<AbschnittEditRequest*>(request)->division_count = 0;
  // Eccentricity 5 cm from the origin: effective only after the update.
  member->start_kinds[0] = 0;
  member->start_ecc[1] = 5.0;
  return 1;
}

TEST(FrameLoadLink, SectionSheetIsTheMembersEditOperation) {
  frame_testing::Started_Program program;
  Abschnitt* first = New_Abschnitt(nullptr);
  first->length = 2.0;
  New_Abschnitt(first);
  Update_Abschnitt_Positions();
  static MemberOps ops = Vank_MemberOps;
  ops.edit = Record_Section_Edit;
  first->member->ops = &ops;
  g_section_sheet = Shown_Section_Sheet{};
  EXPECT_EQ(Edit_Section(1, first), 1);
  EXPECT_EQ(g_section_sheet.runs, 1);
  EXPECT_EQ(g_section_sheet.title, "Abschnitt 1");
  EXPECT_EQ(g_section_sheet.number, 1);
  EXPECT_DOUBLE_EQ(first->member->eff_start_ecc[1], 5.0);
  EXPECT_EQ(Edit_Section(3, first), 1);
  EXPECT_EQ(g_section_sheet.title, "3 Abschnitte vereinheitlichen");
}

TEST(FrameLoadLink, InstalledSheetsAreTheBeamLibrarys) {
  frame_testing::Started_Program program;
  Install_Frame_Load_Link();
  Abschnitt* first = New_Abschnitt(nullptr);
  first->length = 3.0;
  New_Abschnitt(first);
  Update_Abschnitt_Positions();
  Start_Script(
      "sheet \"Auflager A\"\nclick abbrechen\nsheet \"Neue Linienlast erzeugen\"\nclick abbrechen\n"
      "sheet \"Neues Imperfektionsbild erzeugen\"\nclick abbrechen\n");
  EXPECT_EQ(Frame_Edit_Auflager(0, first), 0);
  Linienlast* line = Create_Linienlast_Object();
  EXPECT_EQ(Frame_Edit_Linienlast(line, 1), 0);
  EXPECT_EQ(Frame_Edit_Linienlast(line, 2), 0) << "the command \"Imperfektion erzeugen\"";
  Finish_Script();
  // A figure of an imperfection load case opens the figure sheet; its tool
  // offers the DIN 1045-1 and EN 1992-1-1 methods.
  Einwirkung* imperfections =
      Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 99, 99, "Imp", 0, nullptr);
  imperfections->flags |= kEinwirkungFlagImperfektion;
  line->load_case = Add_New_Lastfall(imperfections, 1, 50001, 50001, "Schiefstellung", 0, nullptr, nullptr);
  line->action = imperfections;
  line->start = 0, line->end = 1;
  line->aux->picture = 54;  // plane 0, "wc, w0, phi0", mm and %
  Start_Script(
      "sheet \"individuelle Bearbeitung eines Imperfektionsbildes\"\nclick berechnen\n"
      "sheet \"Imperfektion berechnen\"\nexpect text \"Vorkrümmung nach EC2, Kapitel 5.2\"\nclick abbrechen\n"
      "click abbrechen\n");
  EXPECT_EQ(Frame_Edit_Linienlast(line, 0), 0);
  Finish_Script();
  Destroy_Linienlast_Object(line);
}

}  // namespace
