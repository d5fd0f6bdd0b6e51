/*
 * Drives the output selection panel with scripted clicks and checks which items stay switched on.
 * Program writes a small selection structure into scratch directories, points the environment at
 * them and loads it. Run_Panel puts the panel into a property sheet, plays a script against it and
 * takes it down again, and States reads the outcome straight from the selection. Within one test
 * the selection lives on from run to run, so later expectations build on earlier clicks.
 */
#include "resview/outpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "vuklib/viewarea.h"

namespace outpanel_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Write_All;

std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// One group: a gating heading "Kopf" (indenting one step) over "Tabelle"
// and "Grafik"; two rows "Zeile A" and "Zeile B".
std::string Structure() {
  // The items stand in the order Kopf, Tabelle, Grafik, which is also the order of the digits in
  // States.
  return Q("Druck") + " " + Q("Ausgabeauswahl") + "\n1\n2 10 0 3 0 " + Q("G") + " " + Q("Gruppe") + "\n" +
         "-1 100 0 0 " + Q("Kopf") + " " + Q("K") + " 0x100FFFF\n" +  //
         "3 1010 0 0 " + Q("Tabelle") + " " + Q("T") + "\n" +          //
         "3 1011 0 0 " + Q("Grafik") + " " + Q("G") + "\n" +           //
         "0\n"                                                          // aliases
         "2\n0 5 0 10 1 " + Q("Zeile A") + "\n0 6 0 10 2 " + Q("Zeile B") + "\n";
}

// Fixture built on the stack of each test. The members are set up before the constructor body, so
// both environment variables are in place when the selection is loaded; the files must be written
// before that load.
struct Program {
  Program() {
    Write_All(dir.File("OBJS0000.PSL"), Q("Ausgabe") + " " + Q("Pfahl") + "\n0\n0\n" + Q("OBJ.PSL") + "\n0\n");
    Write_All(dir.File("L0000000.PSL"), Structure());
    Write_All(dir.File("X0000000.PSL"), Structure());
    Set_Component_Id((component.path() + "/P1").c_str());
    Load_Output_Selection();
    readSelectionFiles(0);
    // The sheet base is computed from these two, here 892 by 692, so they are set first.
    NPIXEL_X = 900;
    NPIXEL_Y = 700;
    Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  }
  // Runs before the members go, so the state is reset while the directories and environment
  // settings still exist.
  ~Program() { Reset_All_State(); }
  // Must stay ahead of the guards: the initializer of path reads dir.path().
  ScratchDir dir, component;
  EnvGuard path{"VUK_CUROB_PROGRAMPATH", dir.path().c_str()};
  EnvGuard number{"VUK_CUROB_APPNUMBER", "0"};
};

// The item states of the destination's rows as digits, rows apart by "/".
std::string States(int destination) {
  // "001/000" means that only the third item of the first row is on. Needs a loaded selection.
  std::string s;
  for (const auto& row : outputSelection(destination)->rows) {
    if (!s.empty()) s += '/';
    // Adding to '0' gives a digit for states 0 to 9 only.
    for (const SelectionItemState& st : row->states) s += static_cast<char>('0' + st.state);
  }
  return s;
}

// A sheet around the panel as the display option sheets have it: OK,
// cancel, the archive button. 1 after OK.
int Run_Panel(int destination, const std::string& script) {
  enum { kList = 1, kOk = 8, kCancel = 9, kArchive = 20 };
  Init_Prop_Sheets();
  Start_Script(script, "outpanel");
  Define_Prop_Sheet(50, 20, 650, 680, 1, 1, "Auswahl", 20, 1);
  Add_Single_Button_to_PS(64, 650, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(610, 650, kOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(300, 650, kArchive, 1, 0, SYMBOLIC_COPY_RASTER, 0);
  // Lies over the view area, 20 narrower, so that a click into the list makes Edit_Prop_Sheet
  // return kList and the loop can hand it to the panel.
  Add_Escape_Area_to_PS(60, 62, 620, 612, 1, kList);
  const int area = Add_Scrollable_View_Area(60, 62, 640, 612, 0, 1);
  selectionPanelInit(area, destination, 10, 10);
  // Taken before any click: this is the state that selectionPanelRestore brings back after a
  // cancel.
  selectionPanelSave();
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  int id;
  while ((id = Edit_Prop_Sheet()) != kOk && id != kCancel && id != 0) {
    if (id == kList) selectionPanelClick(area);
    if (id == kArchive) {
      // 1 is expected even when the archive sheet itself is left by cancel. A load may have
      // changed the states, hence the refresh after it.
      EXPECT_EQ(openSelectionArchive(destination), 1);
      selectionPanelRefresh(area);
    }
  }
  View_Area_Delete(area);
  // An id of 0 ends the loop too and counts as cancel. The restore has to come before the panel is
  // freed.
  if (id != kOk) selectionPanelRestore();
  selectionPanelFree();
  // Events still queued once the sheet is gone are taken off before the script is finished, so
  // that they do not run into the next Run_Panel.
  Undefine_Prop_Sheet();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  return id == kOk;
}

bool Message_Shown(const std::string& line) {
  // Compares the whole first line only; a box without lines is skipped, since front() needs one.
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    if (!box.lines.empty() && box.lines.front() == line) return true;
  return false;
}

TEST(SelectionPanel, RowButtonsHeadingsAndCancel) {
  Program program;
  ASSERT_EQ(States(0), "000/000");
  // "ALLES ANZEIGEN" shows both rows: "Kopf" twice. A row's button shows
  // that row alone; its heading reveals and enables the items behind it.
  EXPECT_THROW(Run_Panel(0, "check \"Kopf\" on\n"), Script_Error);
  // The exception leaves Run_Panel before its own cleanup, so script, sheets and panel are closed
  // here before the next run.
  Stop_Script();
  Exit_Prop_Sheets();
  selectionPanelFree();
  // Just before the cancel the states are 000/111: "Tabelle" keeps its 1 while "Kopf" is off and
  // shows it again when "Kopf" comes back.
  EXPECT_EQ(Run_Panel(0, "expect text \"ALLES ANZEIGEN\"\n"
                         "click \"Zeile B\"\n"
                         "check \"Kopf\" on\n"
                         "check \"Tabelle\" on\n"
                         "check \"Kopf\" off\n"
                         "check \"Kopf\" on\n"
                         "expect value \"Tabelle\" on\n"
                         "check \"Grafik\" on\n"
                         "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(States(0), "000/000") << "cancel restores every item state";
  EXPECT_EQ(Run_Panel(0, "click \"Zeile A\"\n"
                         "check \"Kopf\" on\n"
                         "check \"Grafik\" on\n"
                         "check \"Kopf\" off\n"
                         "click OK\n"),
            1);
  // The hidden item keeps its state; the heading gates it for output.
  EXPECT_EQ(States(0), "001/000");
  EXPECT_EQ(States(1), "000/000") << "the screen has its own selection";
}

TEST(SelectionPanel, ArchiveSheetStoresAndLoadsByNameAndKey) {
  Program program;
  ScratchDir zavi;
  // The desktop-global archive MORA is looked for in this directory further down.
  EnvGuard env{"ZAVI", zavi.path().c_str()};
  // Desktop-global: the row button pressed stays pressed around the sheet.
  EXPECT_EQ(Run_Panel(0, "click \"Zeile A\"\n"
                         "check \"Kopf\" on\n"
                         "click \"kopieren\"\n"
                         "sheet \"SPEICHERN / LADEN\"\n"
                         "check \"schreibtisch-global\" on\n"
                         "click \"kopieren\"\n"
                         "copyaction store \"Wahl\"\n"
                         "check \"Tabelle\" on\n"
                         "click OK\n"),
            1);
  EXPECT_EQ(selectionArchiveMode(), 2);
  // The store took 100; "Tabelle" was switched on only afterwards, which makes 110. The load below
  // has to bring back 100.
  EXPECT_EQ(States(0), "110/000");
  // The first "kopieren" is the archive button of the panel's sheet, the second belongs to the
  // archive sheet. The mode is still 2 from the run before, so the screen's entry joins the
  // printer's under the same name.
  EXPECT_EQ(Run_Panel(1, "click \"kopieren\"\n"
                         "click \"kopieren\"\n"
                         "copyaction store \"Wahl\"\n"
                         "click OK\n"),
            1);
  // Print and screen entries differ in their key by 65536.
  const int archive = VUKKeyFileOpen((zavi.path() + "/MORA").c_str());
  // Stops the test here on failure, as the searches need a valid handle.
  ASSERT_GE(archive, 0);
  EXPECT_EQ(VUKKeyFileSearch(archive, 0, "Wahl"), 0);
  EXPECT_EQ(VUKKeyFileSearch(archive, 65536, "Wahl"), 0);
  VUKKeyFileClose(archive);

  // Loading puts back what was stored.
  EXPECT_EQ(Run_Panel(0, "click \"kopieren\"\n"
                         "click \"kopieren\"\n"
                         "copyaction load \"Wahl\"\n"
                         "click OK\n"),
            1);
  EXPECT_EQ(States(0), "100/000");

  // Component-specific, into the component's DATA; cancel keeps the mode.
  EXPECT_EQ(Run_Panel(0, "click \"kopieren\"\n"
                         "check \"bauteil-spezifisch\" on\n"
                         "click \"abbrechen\"\n"
                         "click OK\n"),
            1);
  // OK on the outer sheet does not matter here: the archive sheet was cancelled, so its choice of
  // mode is dropped.
  EXPECT_EQ(selectionArchiveMode(), 2);
  EXPECT_EQ(Run_Panel(0, "click \"kopieren\"\n"
                         "check \"bauteil-spezifisch\" on\n"
                         "click \"kopieren\"\n"
                         "copyaction store \"Eigen\"\n"
                         "click OK\n"),
            1);
  EXPECT_EQ(selectionArchiveMode(), 1);
  EXPECT_TRUE(Component_File_Exists("DATA"));
}

TEST(SelectionPanel, DesktopModeWithoutZaviAndNoSelection) {
  Program program;
  EnvGuard env{"ZAVI", nullptr};
  // The failed store shows a message but leaves the panel usable, so OK still gives 1.
  EXPECT_EQ(Run_Panel(0, "click \"kopieren\"\n"
                         "check \"schreibtisch-global\" on\n"
                         "click \"kopieren\"\n"
                         "copyaction store \"Wahl\"\n"
                         "click OK\n"),
            1);
  EXPECT_TRUE(Message_Shown("Fehler beim Speichern !!!"));
  Unload_Output_Selection();
  // No script is running any more, so the 0 has to come back without user input.
  EXPECT_EQ(openSelectionArchive(0), 0);
}

}  // namespace outpanel_test
