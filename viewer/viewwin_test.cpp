/*
 * Drives the viewer windows with scripted user input and checks what they leave behind: return
 * values, open sheets, message boxes, component files and the files printed to an outbox
 * directory. Each test starts from the fixture's scratch directories, queues a script with
 * Start_Script, calls the function that opens the window, and ends the script with Finish_Script
 * before looking at results. Script and call have to come in that order, because the call returns
 * only after the window has closed. State set in viewerGlobals is shared by all windows of a test.
 */
#include "viewer/viewwin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "feview/felayer.h"
#include "feview/fepart.h"
#include "geom/geogroup.h"
#include "geom/geometric.h"
#include "itools/compfile.h"
#include "platform/keyfile.h"
#include "platform/oliview.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "viewer/selectlist.h"
#include "viewer/tableprops.h"
#include "viewer/tableshow.h"
#include "viewer/viewerstate.h"

namespace viewwin_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

// The table comes from the source tree named by the environment variable, or from the parent
// directory when it is unset. An empty result means the file was not found, which SetUp turns into
// a failure.
std::string Pile_Table() {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/tab_pile.oli");
}

// Component files are created in one scratch directory under the name P1, and prints land in
// another. That is why the suffix "_PVW.TMP" shows up in the outbox as P1_PVW.TMP behind a running
// number.
struct Window : ::testing::Test {
  void SetUp() override {
    ASSERT_FALSE(Pile_Table().empty()) << "set MORA_SOURCE_DIR";
    Set_Component_Id((component.path() + "/P1").c_str());
    Init_Prop_Sheets();
  }
  // Events still queued by a script are taken out before the state is reset, so they cannot reach
  // the next test.
  void TearDown() override {
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Reset_All_State();
  }
  // The table file the table writers leave in "TAB.TMP".
  FILE* Table_File() {
    // Opened for reading too, since the stream is handed on to showTableFile, which reads the
    // table back from it.
    FILE* f = Open_Component_File("TAB.TMP", "w+");
    const std::string t = Pile_Table();
    std::fwrite(t.data(), 1, t.size(), f);
    return f;
  }
  bool Exists(const char* suffix) { return Component_File_Exists(suffix) != 0; }
  ScratchDir component, outbox;
  // Has to be declared after outbox, because its initialiser uses that directory's path and
  // members are built in order of declaration.
  EnvGuard box{"VUK_OUTBOX", outbox.path().c_str()};
};

// A part that writes the pile table as its description.
class Described : public GeoGroup {
 public:
  // Mode 1 is the printing mode, with a DumpRecord behind the pointer. Other modes go to
  // Geometric::dump directly, past GeoGroup, and there the information window is opened.
  bool dump(int mode, void* pointer) override {
    if (mode != 1) return Geometric::dump(mode, pointer);
    const std::string t = Pile_Table();
    return std::fwrite(t.data(), 1, t.size(), static_cast<DumpRecord*>(pointer)->file) == t.size();
  }
};

TEST_F(Window, TableWindowLayoutIsTheViewerWindow) {
  const int* layout = tableWindowLayout();
  // The centre words are 319 and 239, the halves of 639 and 479 rounded down.
  const int want[13] = {512, 0, 0, 639, 479, 319, 239, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(layout[i], want[i]) << "word " << i;
}

TEST_F(Window, EndTableClosesTheWindowAndTheFileGoes) {
  OLITable* published = nullptr;
  Start_Script("sheet \"Tabelle\"\nexpect text \"-120.5\"\nclick \"Menü\"\nmenu \"Ende Tabelle\"\n");
  EXPECT_EQ(showTableFile("Tabelle", 0, Table_File(), tableMenuHooks(), &published), 1);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  // The pointer published while the window was open is null again once it has closed.
  EXPECT_EQ(published, nullptr);
  EXPECT_FALSE(Exists("TAB.TMP"));

  // A file without a table shows nothing and goes too.
  FILE* f = Open_Component_File("TAB.TMP", "w+");
  std::fputs("kein Inhalt\n", f);
  EXPECT_EQ(showTableFile("Tabelle", 0, f, tableMenuHooks(), &published), 0);
  EXPECT_FALSE(Exists("TAB.TMP"));
}

TEST_F(Window, TableMenuPrintsAndEditsOnlyWithShownProperties) {
  OLITable* published = nullptr;
  // Without shown properties "Ausdruck" prints nothing.
  Start_Script("click \"Menü\"\nmenu \"Ausdruck\"\nclick \"Menü\"\nmenu \"Ende Tabelle\"\n");
  // The table is published into the global that printShownTable reads. Here the missing properties
  // alone keep it from printing.
  showTableFile("Tabelle", 0, Table_File(), tableMenuHooks(), &viewerGlobals.shownOliTable);
  Finish_Script();
  EXPECT_FALSE(Transcript_Contains("PRINT:"));

  TableProps props("Linie", 0x8, 0, 0);
  setShownTableProperties(&props);
  Start_Script("click \"Menü\"\nmenu \"Ausdruck\"\nclick \"Menü\"\nmenu \"Ende Tabelle\"\n");
  showTableFile("Tabelle", 0, Table_File(), tableMenuHooks(), &viewerGlobals.shownOliTable);
  Finish_Script();
  // Shown tables and prints share one running number: the two windows took 1 and 2, so this print
  // is 3.
  EXPECT_TRUE(Transcript_Contains("PRINT: 0003_P1_PVW.TMP"));
  const std::string pile = Pile_Table();
  const size_t from = pile.find("#SHOWTABLE"), to = pile.find("#END_OF_TEXT\n");
  ASSERT_NE(to, std::string::npos);
  // "#END_OF_TEXT" and its line break are 13 characters, so the expected text includes the whole
  // closing line.
  EXPECT_EQ(Read_All(outbox.File("0003_P1_PVW.TMP")), pile.substr(from, to + 13 - from))
      << "the shown table block, byte for byte";
  EXPECT_FALSE(Exists("_PVW.TMP"));

  // "Eigenschaften" confirmed closes the window by itself.
  Start_Script("click \"Menü\"\nmenu \"Eigenschaften\"\nsheet \"Linientabelleneigenschaften\"\nclick OK\n");
  showTableFile("Tabelle", 0, Table_File(), tableMenuHooks(), &published);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  (void)published;
}

TEST_F(Window, InformationWindowPrintsThePartDescribed) {
  Described part;
  Start_Script("sheet \"Informationen\"\nexpect text \"-120.5\"\nclick \"Menü\"\nmenu \"Ausdruck\"\n"
               "click \"Menü\"\nmenu \"Ende Informationen\"\n");
  EXPECT_EQ(describeViewPart(&part), 1);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  // The part is restored to the value before the call, which was null.
  EXPECT_EQ(viewerGlobals.describedPart, nullptr) << "the part before is back";
  EXPECT_TRUE(Transcript_Contains("PRINT: 0002_P1_PVW.TMP"));
  EXPECT_EQ(Read_All(outbox.File("0002_P1_PVW.TMP")), Pile_Table());
  EXPECT_EQ(describeViewPart(nullptr), 0);
  EXPECT_EQ(describeCurrentView(), 0) << "no result view";

  // A part without a description of its own prints an empty list.
  GeoGroup plain;
  // Set directly, since the print command needs only the described part and no open window.
  viewerGlobals.describedPart = &plain;
  printDescribedPart();
  EXPECT_TRUE(Transcript_Contains("PRINT: 0003_P1_PVW.TMP"));
  EXPECT_EQ(Read_All(outbox.File("0003_P1_PVW.TMP")), "");

  // A print file that cannot be made gives the error box and no print.
  ASSERT_EQ(mkdir(Component_File_Name("_PVW.TMP"), 0700), 0);
  printDescribedPart();
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Es ist ein Fehler beim Erstellen", "der Druckdatei aufgetreten."}));
  EXPECT_FALSE(Transcript_Contains("PRINT: 0004"));
  viewerGlobals.describedPart = nullptr;
}

// Covers the three ways a request can end: the text is shown, the object is refused silently, or
// the error message appears. Type number 3 leads to archive entries under 103.
TEST_F(Window, ObjectInformationComesFromTheComponentsArchive) {
  FEViewLayerType type(nullptr, 3, "Lager");
  FEViewPart numbered, unnumbered, stray;
  numbered.id = 7;
  numbered.setName("Kopf");
  numbered.key = &type;
  unnumbered.setName("Fuß");
  unnumbered.key = &type;
  stray.id = 7;
  stray.setName("Kopf");
  stray.key = &numbered;  // an owner that is no layer type

  // The entry: type number + 100, the object's number in ten places.
  int archive = VUKKeyFileOpen(Component_File_Name("PVLB"));
  ASSERT_GE(archive, 0);
  ASSERT_EQ(VUKKeyFileNew(archive, 103, "         7"), 0);
  const std::string text = "Lager am Pfahlkopf\nzweite Zeile\n";
  VUKKeyFileWrite(archive, text.data(), static_cast<int>(text.size()));
  // The archive must be closed before showObjectInformation opens it on its own.
  ASSERT_EQ(VUKKeyFileClose(archive), 0);

  EXPECT_EQ(showObjectInformation(&numbered), 1);
  EXPECT_TRUE(Transcript_Contains("TABLE: 0001_TABLE.OLI Kopf"));
  EXPECT_NE(Read_All(outbox.File("0001_TABLE.OLI")).find("zweite Zeile"), std::string::npos);
  EXPECT_FALSE(Exists("PVLB.TMP"));

  // The count is kept so that a silent refusal can be told from one with a message.
  const size_t boxes = Shown_Message_Boxes().size();
  EXPECT_EQ(showObjectInformation(&stray), 0);
  EXPECT_EQ(Shown_Message_Boxes().size(), boxes) << "no layer type: no information, no message";

  // Without a number the type's name alone is the title; no entry: the
  // message with title and name.
  EXPECT_EQ(showObjectInformation(&unnumbered), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Fehler beim Lesen der Informationen:", "Lager", "Fuß"}));
  // No entry was written for number 8, so the same part now fails, and its title carries the
  // number and a colon.
  numbered.id = 8;
  EXPECT_EQ(showObjectInformation(&numbered), 0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Fehler beim Lesen der Informationen:", "Lager 8:", "Kopf"}));
  numbered.id = 7;
  viewerGlobals.currentViewPart = &numbered;
  EXPECT_EQ(showCurrentPartInformation(), 1);
  EXPECT_TRUE(Transcript_Contains("TABLE: 0002_TABLE.OLI Kopf"));
  // The part is a local object, so the global is cleared before it goes out of scope.
  viewerGlobals.currentViewPart = nullptr;
}

TEST_F(Window, EntriesOfTheExecutingViewListAreDescribed) {
  Described part;
  ViewSelectionList list("Ansichten", 0, 10, 100, 50);
  // Converted to Geometric before it becomes untyped row data, because the viewer casts that data
  // back to exactly this type. The second row carries nothing and stands for an entry without a
  // part.
  ViewSelectionListRow head(&list, "", "Pfahlkopf", -1, 1, nullptr, static_cast<Geometric*>(&part)),
      empty(&list, "", "Leer", -1, 1, nullptr, nullptr);
  // Nothing runs without an executing list.
  showViewTree();
  describeSelectedEntry();
  EXPECT_EQ(PS_Sheet_Count(), 0);

  setExecutingViewList(&list);
  // The chosen entry leads straight from the list's dialog to the information window of its part.
  Start_Script("sheet \"Ansichten\"\nselect #1 \"Pfahlkopf\"\nsheet \"Informationen\"\nexpect text \"-120.5\"\n"
               "click \"Menü\"\nmenu \"Ende Informationen\"\n");
  describeSelectedEntry();
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);

  // In the tree an entry with a part opens its information; one without
  // shows its path.
  Start_Script("sheet \"Ansichten\"\ntree activate \"Pfahlkopf\"\nsheet \"Informationen\"\n"
               "click \"Menü\"\nmenu \"Ende Informationen\"\nsheet \"Ansichten\"\ntree activate \"Leer\"\n"
               "expect message \"Ansichten / Leer\"\nclick OK\n");
  showViewTree();
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines, std::vector<std::string>{"Ansichten / Leer"});
  // The sheet record outlives the tree, so its flags can still be read after the sheet has closed.
  EXPECT_EQ(viewerGlobals.viewTreeRecord.flags, 0x3C20);
  // The list is local to the test and must not remain the executing one.
  setExecutingViewList(nullptr);
}

}  // namespace viewwin_test
