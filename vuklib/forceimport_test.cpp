/*
 * Checks the import of internal forces from the tool's result file through to the assignment of
 * sets to targets. Small scripts take the place of the external programs: they copy prepared
 * results into a scratch TEMP directory, and the arguments they were started with are then
 * compared. Dialogs are driven by text scripts that are started before the call under test and
 * finished after it. The tests share the global import state, the remembered component and the
 * remembered file name, so each one sets what it depends on before it imports.
 */
#include "vuklib/forceimport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "itools/message.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "vuklib/beamcut.h"
#include "vuklib/importopt.h"

namespace forceimport_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Stream;
using testing_files::Write_All;
using testing_files::Write_Companion_Script;

// A private environment for the external programs: EXEC and TEMP point to scratch directories for
// as long as the object lives. The directories are declared before the guards and paths that use
// them, because members are built in that order and destroyed in reverse.
struct Desktop {
  ScratchDir exec, temp;
  EnvGuard e{"EXEC", exec.path().c_str()};
  EnvGuard t{"TEMP", temp.path().c_str()};
  EnvGuard no_dirs{"VUK_SPAWN_DIRS", nullptr};
  EnvGuard no_wait{"COMPANION_WAIT", nullptr};
  std::string tool = exec.File("Tresnopa.exe");
  std::string selection = exec.File("Kelmoran.exe");
  // The tool copies `result` into TEMP (nothing for an empty one).
  void Tool_Writes(const std::string& result) {
    // The script still succeeds but writes nothing, which imitates a tool that was closed without
    // a result.
    if (result.empty()) {
      ASSERT_TRUE(Write_Companion_Script(tool, "true"));
      return;
    }
    // The prepared result waits beside the tool and reaches TEMP only when the script runs, so
    // finding it there means that the tool was started.
    ASSERT_TRUE(Write_All(tool + ".res", result));
    ASSERT_TRUE(Write_Companion_Script(tool, "cp \"$out.res\" \"$TEMP/Tresnopa.res\""));
  }
  void Selection_Answers(const std::string& answer) {
    // Works like the tool's result: the answer appears in TEMP only once the selection program has
    // been started.
    ASSERT_TRUE(Write_All(selection + ".tmp", answer));
    ASSERT_TRUE(Write_Companion_Script(selection, "cp \"$out.tmp\" \"$TEMP/Kelmoran.tmp\""));
  }
};

bool Exists(const std::string& p) { return std::filesystem::exists(p); }

bool Box_Has(const std::string& text) {
  // Searches line by line through all recorded boxes, so a text that is broken over two lines is
  // not found.
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    for (const std::string& l : b.lines)
      if (l.find(text) != std::string::npos) return true;
  return false;
}

// One record APr 1, APs 2, APt 3, AMr 4, AMs 5, AMt 6 (values as the tool
// returns them: only the requested ones).
std::string Result(const std::string& values, int k, const std::string& flags = "0",
                   const std::string& text2 = "«Lastfallergebnis»", const std::string& info5 = "«Stütze A»") {
  // The count k must match the number of values in the string. Result("1 3 5", 3) gives the header
  // "1 3" and then a record of three values, the flags, a real and two texts. The Info section
  // follows with five texts, of which only the last is filled.
  return "V:1\n1 " + std::to_string(k) + "\n" + values + " " + flags + " 0.0 «x» " + text2 + "\n1 Info\n«» «» «» «» " +
         info5 + "\n";
}

// An answer of the selection program, with the component's name Decke and the file base
// /daten/Decke, to which the import adds .EX2.
const char* kDecke = "1 242 «Decke» «» «» «/daten/Decke» «» «» 0";

std::vector<double> Row(int set) {
  SchnittgroessenImport& s = Forces_Import_State();
  // Copies value_count numbers out of the store, so the result can be compared as a whole and
  // stays valid through later imports.
  return std::vector<double>(s.Row(set), s.Row(set) + s.value_count);
}

// --- The result file of the selection tool ----------------------------------

TEST(BeamCut, ResultFileWithAndWithoutInfo) {
  // Two records of three values, each followed by flags, a real and two texts, with no Info
  // section. The 1048576 in the second record is the 0x100000 expected below.
  Stream two("V:1\n2 3\n1 2 3 4 0.5 «a» «»\n4 5 6 1048576 0 «b» «Lastfallergebnis»\n");
  EXPECT_EQ(Read_BeamCut_Result_File(two.f), 2);
  float v[3] = {};
  ASSERT_EQ(Get_BeamCutResult_Values(1, v), 1);
  EXPECT_EQ(v[2], 6.0f);
  EXPECT_EQ(Get_BeamCutResult_Flags(1), 0x100000);
  EXPECT_EQ(Get_BeamCutResult_Real(0), 0.5f);
  EXPECT_STREQ(Get_BeamCutResult_Text1(0), "a");
  EXPECT_EQ(Get_BeamCutResult_Text2(0), nullptr) << "«» is absent";
  EXPECT_EQ(Get_BeamCutResult_Info5(0), nullptr) << "no Info section";
  // The indices just before the first and just after the last of the two records must give 0 or
  // null instead of reading outside the results.
  for (int bad : {-1, 2}) {
    EXPECT_EQ(Get_BeamCutResult_Values(bad, v), 0);
    EXPECT_EQ(Get_BeamCutResult_Flags(bad), 0);
    EXPECT_EQ(Get_BeamCutResult_Text1(bad), nullptr);
  }
  // Each file breaks the format in one place. In "a value missing", for example, three values are
  // announced but a text stands where the third number should be.
  struct Case {
    const char* name;
    const char* file;
  } broken[] = {
      {"no version", "2 3\n"},
      {"no records", "V:1\n0 3\n"},
      {"no values", "V:1\n1 0\n"},
      {"a value missing", "V:1\n1 3\n1 2 «a» «b»\n"},
      {"no text", "V:1\n1 1\n1 0 0\n"},
      {"fewer records than counted", "V:1\n2 1\n1 0 0 «a» «b»\n"},
  };
  for (const Case& c : broken) {
    Stream s(c.file);
    EXPECT_EQ(Read_BeamCut_Result_File(s.f), 0) << c.name;
    // A failed read must also drop what an earlier file delivered, so record 0 is no longer
    // available.
    EXPECT_EQ(Get_BeamCutResult_Values(0, v), 0) << c.name << ": not valid";
  }
  // A count far beyond the records allocates nothing up front.
  Stream huge("V:1\n2000000000 2000000000\n1 2\n");
  EXPECT_EQ(Read_BeamCut_Result_File(huge.f), 0);
}

TEST(BeamCut, MultiImportRefusesMoreThanTenCuts) {
  Desktop d;
  d.Tool_Writes("MULTICUT\n");
  ComponentSelection c{};
  // The component has a file base, so the refusal comes from the eleven cuts and not from a
  // missing component.
  std::strcpy(c.file_base, "/daten/X");
  const char* texts[11] = {};
  testing::internal::CaptureStdout();
  EXPECT_EQ(Import_BeamCutMultiResults0(&c, 1, 2, 3, 4, 11, texts), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Import_BeamCutMultiResults0: n=11 ? to much :-(\n");
  // The script records its arguments in this file when it runs, so its absence proves that the
  // tool was not started.
  EXPECT_FALSE(Exists(d.tool + ".args")) << "the tool is not started";
  Stream none("MULTICUT\n0\nRESULTS\n");
  EXPECT_EQ(Read_BeamCut_Multi_Result_File(none.f, 0), 0) << "0 cuts are never valid";
}

TEST(BeamCut, ComponentInAnArchiveWhoseExtractionFails) {
  Desktop d;
  d.Tool_Writes(Result("1 2 3 4 5 6", 6));
  // The unpacking program ends with an error and leaves no file, so the import has to stop before
  // the tool.
  ASSERT_TRUE(Write_Companion_Script(d.exec.File("7za"), "exit 2"));
  ComponentSelection c{};
  c.archive_flag = 1;
  const std::string archive = d.temp.File("P.7z");
  ASSERT_TRUE(Write_All(archive, "7z"));
  std::strcpy(c.archive_path, archive.c_str());
  EXPECT_EQ(Import_BeamCutResults(&c, 1000, 63, 2, 255), 0);
  EXPECT_FALSE(Exists(d.tool + ".args")) << "no tool on a stale exchange file";
  // Now the unpacking leaves the expected file in TEMP, and the otherwise unchanged call succeeds
  // with one record.
  ASSERT_TRUE(Write_Companion_Script(d.exec.File("7za"), "touch \"$TEMP/AAAA.EX2\""));
  EXPECT_EQ(Import_BeamCutResults(&c, 1000, 63, 2, 255), 1);
  // The tool gets the extracted file instead of the archive, followed by the four numbers of the
  // call, one to a line.
  EXPECT_EQ(Read_All(d.tool + ".args"), d.temp.path() + "\\AAAA.EX2\n1000\n63\n2\n255\n");
  EXPECT_FALSE(Exists(d.temp.File("AAAA.EX2"))) << "the extracted file is deleted";
}

// --- The import from another component --------------------------------------

TEST(ForcesFromComponent, SixAndThreeValuesWithTheDefaultRules) {
  Desktop d;
  d.Selection_Answers(kDecke);
  d.Tool_Writes(Result("1 2 3 4 5 6", 6));
  // No component is remembered yet, so the rule dialog opens first and must be confirmed before
  // the selection runs.
  Start_Script("sheet \"Konvertierung der zu importierenden Schnittgrößen\"\nclick \"bestätigen\"\n");
  EXPECT_EQ(Import_Forces_From_Component(0, 6), 1);
  Finish_Script();
  // 32831 is 0x8000 for load cases plus 63 for all six reactions.
  EXPECT_EQ(Forces_Component_Mask(), 32831);
  EXPECT_EQ(Read_All(d.tool + ".args"), "/daten/Decke.EX2\n1000\n32831\n2\n255\n");
  // The default rules take N from -APt, so the tool's third value, 3, comes first as -3. The
  // remaining values are reordered and reversed in the same way.
  EXPECT_EQ(Row(0), (std::vector<double>{-3, -1, -2, -4, -5, -6}));
  EXPECT_STREQ(Forces_Import_State().Designation(0), "Stütze A");
  EXPECT_EQ(Read_All(d.selection + ".args"), "3\n");
  ASSERT_NE(Get_Forces_Import_Component(), nullptr);
  EXPECT_STREQ(Get_Forces_Import_Component()->name, "Decke");

  // Second import: the remembered component, only the tool.
  std::filesystem::remove(d.selection + ".args");
  // With three values the default rules request only APr, APt and AMs, so the tool delivers just
  // 1, 3 and 5.
  d.Tool_Writes(Result("1 3 5", 3));
  EXPECT_EQ(Import_Forces_From_Component(0, 3), 1);
  EXPECT_FALSE(Exists(d.selection + ".args"));
  // 32768 plus 1, 4 and 16 for the three requested reactions.
  EXPECT_EQ(Forces_Component_Mask(), 32789);
  EXPECT_EQ(Read_All(d.tool + ".args"), "/daten/Decke.EX2\n1000\n32789\n2\n255\n");
  // APt is now the second delivered value, not the third, and still has to end up in N.
  EXPECT_EQ(Row(0), (std::vector<double>{-3, -1, -5}));
  EXPECT_TRUE(Forces_Import_State().situations.empty()) << "no situations for load cases";
  EXPECT_FALSE(Box_Has("Lastfallergbnisse")) << "no warning in the load-case kind";
}

TEST(ForcesFromComponent, RulesPickAxisAndSign) {
  Desktop d;
  // Forgets any earlier component and then remembers a new one. With a component remembered the
  // rule dialog stays closed, so its preset mode cannot overwrite the rules set below.
  Remember_Forces_Import_Component(nullptr);
  ComponentSelection c{};
  std::strcpy(c.file_base, "/daten/X");
  Remember_Forces_Import_Component(&c);
  // N from +APr, Q from -APs, M from +AMt: APr, APs and AMt requested.
  int* r = Get_Import_Optionen();
  // As forces, rule 1 is +APr and rule 2 is -APs; as a moment, rule 5 is +AMt because 5 / 2 + 3 =
  // 5.
  r[kRuleN] = 1, r[kRuleQx] = 2, r[kRuleMy] = 5;
  // These differ from the rules in use, so any influence of theirs would show in the mask as a bit
  // other than 1, 2 and 32.
  r[kRuleQy] = 5, r[kRuleMx] = 1, r[kRuleT] = 0;  // not used with three values
  d.Tool_Writes(Result("10 20 60", 3));
  EXPECT_EQ(Import_Forces_From_Component(0, 3), 1);
  EXPECT_EQ(Forces_Component_Mask(), 0x8000 | 1 | 2 | 32);
  // The sign comes from the rule alone: the 20 delivered for APs turns into -20 while the other
  // two keep their sign.
  EXPECT_EQ(Row(0), (std::vector<double>{10, -20, 60}));
}

TEST(ForcesFromComponent, StaleOrMismatchedResultsGiveNoSets) {
  Desktop d;
  ComponentSelection c{};
  std::strcpy(c.file_base, "/daten/X");
  Remember_Forces_Import_Component(&c);
  // Mend: a result file of an earlier run lies in TEMP, the tool writes none.
  ASSERT_TRUE(Write_All(d.temp.File("Tresnopa.res"), Result("1 2 3 4 5 6", 6)));
  // The tool runs but leaves no result, so anything imported here could only come from the old
  // file.
  d.Tool_Writes("");
  EXPECT_EQ(Import_Forces_From_Component(0, 6), 0);
  EXPECT_EQ(Forces_Import_State().set_count, 0);
  // The old file must be gone after the import, or a later run could take it for its own result.
  EXPECT_FALSE(Exists(d.temp.File("Tresnopa.res")));
  // Mend: more (or fewer) values than the three requested ones.
  d.Tool_Writes(Result("1 2 3 4 5 6", 6));
  // Six values for three requested reactions would be assigned to the wrong ones, so the whole
  // import is rejected rather than cut down.
  EXPECT_EQ(Import_Forces_From_Component(0, 3), 0);
  d.Tool_Writes(Result("1 2", 2));
  // With too few values, converting the last reaction would read past the record.
  EXPECT_EQ(Import_Forces_From_Component(0, 3), 0);
  EXPECT_EQ(Get_BeamCutResult_Count(), 0) << "the tool's results are cleared";
}

TEST(ForcesFromComponent, CollectivesTakeTheSituationAndWarnOfLoadCaseResults) {
  Desktop d;
  ComponentSelection c{};
  std::strcpy(c.file_base, "/daten/X");
  Remember_Forces_Import_Component(&c);
  // 3145728 is 0x300000, which sets the accidental and the earthquake flag together.
  d.Tool_Writes(Result("1 3 5", 3, "3145728", "«Lastfallergebnis LF 1»", "«»"));
  EXPECT_EQ(Import_Forces_From_Component(1, 3), 1);
  // The same three reactions as for load cases, but with the bit 0x1000 for collectives.
  EXPECT_EQ(Forces_Component_Mask(), 0x1000 | 4 | 1 | 16);
  ASSERT_EQ(Forces_Import_State().situations.size(), 1u);
  EXPECT_EQ(Forces_Import_State().situations[0], 1) << "accidental wins";
  EXPECT_STREQ(Forces_Import_State().Designation(0), "") << "no info 5";
  // The set is imported all the same; the box only warns that load case results are among the
  // collectives.
  EXPECT_TRUE(Box_Has("Lastfallergbnisse (charkteristisch)"));
}

TEST(ForcesFromComponent, CancellingTheRuleDialogRestoresTheRules) {
  Desktop d;
  d.Selection_Answers(kDecke);
  // The rule lists accept a choice only in mode 2.
  Forces_Import_State().rule_mode = 2;
  // The choice changes the shared rule at once. ESC closes the list that opens next, so that the
  // cancel button can be reached.
  Start_Script("select \"N\" \"+APr\"\nkey ESC\nclick \"abbrechen\"\n");
  EXPECT_EQ(Import_Forces_From_Component(0, 3), 0);
  Finish_Script();
  // Rule 4 (-APt) is back, although +APr had already been written into the state.
  EXPECT_EQ(Get_Import_Optionen()[kRuleN], 4);
  EXPECT_FALSE(Exists(d.selection + ".args")) << "no component selection";
  EXPECT_EQ(Get_Forces_Import_Component(), nullptr);
  // The preset mode puts back rules read from a document.
  Forces_Import_State().rule_mode = 0;
  // With mode 0 set, painting the dialog must replace this rule by the default, which is 4 for N.
  Get_Import_Optionen()[kRuleN] = 1;
  d.Tool_Writes(Result("1 2 3", 3));
  // The dialog opens again because the cancelled import left no component remembered; the
  // selection then answers with the one prepared at the top.
  Start_Script("click \"bestätigen\"\n");
  EXPECT_EQ(Import_Forces_From_Component(0, 3), 1);
  Finish_Script();
  EXPECT_EQ(Get_Import_Optionen()[kRuleN], 4);
}

// --- The import from a text file --------------------------------------------

int Read_Text(const std::string& text, int collectives, int selector = 3, const char* keyword = "#LASTFAELLE") {
  Init_Forces_Import(collectives, selector, 20);
  // Set after the initialisation, so that the reader works with the keyword of the test. An empty
  // keyword argument is not used here; the default is the load case heading.
  std::snprintf(Forces_Import_State().keyword, 16, "%s", keyword);
  Stream s(text);
  return Read_Forces_Text_File(s.f, Forces_Import_State().value_count, 20);
}

TEST(ForcesFromText, LinesValuesSituationsAndDesignations) {
  // The lines cover the separators, units behind a number and exponents. A single letter a, e or
  // p, in either case, is a situation only for collectives; in "ab" it belongs to the designation.
  // A missing designation becomes "Import", and a name length of 20 keeps 19 characters.
  struct Case {
    const char* line;
    int collectives;
    std::vector<double> values;
    int situation;
    const char* designation;
  } cases[] = {
      {"1,2;3 Eigengewicht", 0, {1, 2, 3}, 0, "Eigengewicht"},
      {"1\t2 3 P Eigengewicht", 0, {1, 2, 3}, 0, "P Eigengewicht"},
      {"1 2 3 a Unfall", 1, {1, 2, 3}, 1, "Unfall"},
      {"1 2 3 E Beben", 1, {1, 2, 3}, 2, "Beben"},
      {"1 2 3 p x", 1, {1, 2, 3}, 0, "x"},
      {"1 2 3 ab", 1, {1, 2, 3}, 0, "ab"},
      {"12kN 1.2345e2 .5", 0, {12, 123.45, 0.5}, 0, "Import"},
      {"1 2 3 eine sehr lange Bezeichnung", 0, {1, 2, 3}, 0, "eine sehr lange Bez"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Read_Text(std::string(c.line) + "\n", c.collectives), 1);
    EXPECT_EQ(Row(0), c.values);
    // Load cases have no situations, so reading element 0 there would go outside an empty vector.
    if (c.collectives) EXPECT_EQ(Forces_Import_State().situations[0], c.situation);
    EXPECT_STREQ(Forces_Import_State().Designation(0), c.designation);
  }
}

TEST(ForcesFromText, SectionsCommentsAndErrors) {
  // Without the keyword the whole file, blank lines included.
  EXPECT_EQ(Read_Text("# Kommentar\n1 2 3 a\n\n4 5 6 b\n", 0), 2);
  // With it: from the line after it to the first blank line after data.
  EXPECT_EQ(Read_Text("9 9 9 davor\n#LASTFAELLE\n\n1 2 3 a\n#x\n4 5 6 b\n\n7 8 9 c\n", 0), 2);
  EXPECT_STREQ(Forces_Import_State().Designation(1), "b");
  EXPECT_EQ(Read_Text("#LASTFAELLE\n1 2 3 a\nx\n4 5 6 b\n", 0), 1) << "one character ends the section";
  EXPECT_EQ(Read_Text("", 0), 0);
  EXPECT_EQ(Read_Text("#LASTFAELLE\n\n\n", 0), 0);
  // An empty file or an empty section gives no sets but is not a format error, so no message may
  // have appeared so far.
  EXPECT_TRUE(Shown_Message_Boxes().empty());
  // The error message quotes the remembered file name, while the data itself comes from the
  // stream.
  Set_Forces_Import_File("lasten.txt");
  struct Bad {
    const char* name;
    std::string text;
  } bad[] = {{"letter", "1 2 3 a\nx 2 3 b\n"},
             {"line ends early", "1 2 3 a\n1 2\n"},
             {"token of 50", "1 2 " + std::string(50, '3') + "\n"},
             // strtod reads these as numbers; no load is one.
             {"beyond the doubles", "1 2 3 a\n1 1e999 3 b\n"},
             {"not a number", "1 2 3 a\n1 2 nan b\n"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(Read_Text(b.text, 0), 0);
    // Several of the files start with a good line, and that set must not remain after the error
    // either.
    EXPECT_EQ(Forces_Import_State().set_count, 0) << "sets before the bad line are dropped";
    EXPECT_TRUE(Box_Has("Falsches Datenformat in der Datei 'lasten.txt'"));
  }
}

TEST(ForcesFromText, TheStoreGrowsBeyondAHundredSets) {
  std::string text;
  // 101 sets are one more than a hundred; the last one is checked for both its value and its
  // designation.
  for (int i = 1; i <= 101; ++i) text += std::to_string(i) + " 0 0 LF" + std::to_string(i) + "\n";
  ASSERT_EQ(Read_Text(text, 0), 101);
  EXPECT_EQ(Row(100)[0], 101.0);
  EXPECT_STREQ(Forces_Import_State().Designation(100), "LF101");
}

TEST(ForcesFromText, DialogOpensTheNamedFile) {
  ScratchDir dir;
  const std::string file = dir.File("lasten.txt");
  ASSERT_TRUE(Write_All(file, "#LASTFAELLE\n1 2 3 G\n4 5 6 Q\n"));
  // An old name is remembered first, to show that cancelling leaves it alone.
  Set_Forces_Import_File("alt.txt");
  Start_Script("sheet \"Lastfälle aus Textdatei importieren\"\nclick \"abbrechen\"\n");
  // Cancelling gives -1, which sets it apart from a file without sets, where the result is 0.
  EXPECT_EQ(Import_Forces_From_Text_File(0, 3, 20), -1);
  Finish_Script();
  EXPECT_STREQ(Get_Forces_Import_File(), "alt.txt") << "cancel keeps the name";
  // The first start brings the request for a file name and leaves the dialog open; the second,
  // with the full path in field 101, reads the file.
  Start_Script("set #101 x\nclick \"Import starten\"\nset #101 \"" + file + "\"\nclick \"Import starten\"\n");
  EXPECT_EQ(Import_Forces_From_Text_File(0, 3, 20), 2);
  Finish_Script();
  EXPECT_TRUE(Box_Has("Bitte geben Sie einen Dateiname an"));
  EXPECT_EQ(Get_Forces_Import_File(), file);
  EXPECT_STREQ(Forces_Import_State().Designation(1), "Q");
  // A file that cannot be opened.
  Start_Script("set #101 \"" + dir.File("fehlt.txt") + "\"\nclick \"Import starten\"\n");
  // The file was not created in the scratch directory, so opening it fails and gives the same -1
  // as cancelling.
  EXPECT_EQ(Import_Forces_From_Text_File(1, 3, 20), -1);
  Finish_Script();
  EXPECT_TRUE(Box_Has("kann nicht geöffnet werden"));
}

// What the import dialog showed before each wait: the browse button (id 99),
// whether the field's label stood on the screen at the first wait, and
// whether the chosen file's name did at any.
struct Browse_Seen {
  int waits = 0;
  bool button = false;
  PS_Control_Info info;
  bool label_shown = false;
  std::string name;  // the file name looked for
  bool name_shown = false;
};
// Global because the callback takes no arguments; the test clears it before each use.
Browse_Seen g_browse;
void Note_Browse_Button() {
  // Other windows, such as the file selection, are passed over and do not count as waits.
  if (PS_Sheet_Title(PS_Top_Sheet()) != "Lastfälle aus Textdatei importieren") return;
  for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet()))
    if (c.id == 99) g_browse.button = true, g_browse.info = c;
  // Only the first wait counts for the label, because it comes before any input of the script.
  if (g_browse.waits++ == 0)
    g_browse.label_shown = !Find_Screen_Texts("Bitte geben Sie den Dateinamen mit dem gesamten Pfad ein:").empty();
  // Once set, the flag stays set, so the name may be seen at any wait. An empty name is skipped
  // because it would be found in every text.
  for (const Screen_Text& t : Screen_Texts())
    if (!g_browse.name.empty() && t.text.find(g_browse.name) != std::string::npos) g_browse.name_shown = true;
}

TEST(ForcesFromText, BrowseButtonShowsItsPictureAndTheChosenName) {
  ScratchDir dir;
  const std::string file = dir.File("wahl.txt");
  ASSERT_TRUE(Write_All(file, "1 2 3 G\n"));
  Set_Forces_Import_File("");
  g_browse = Browse_Seen{};
  g_browse.name = "wahl.txt";
  // Earlier drawing calls are dropped, so the count of pictures below covers this dialog alone.
  Clear_Px_Calls();
  Set_CallSometimesFunc_to_PS(Note_Browse_Button);
  // Button 99 opens the file selection, which the script answers with the path; no name is typed
  // into the field.
  Start_Script("click #99\nfile \"" + file + "\"\nclick \"Import starten\"\n");
  const int sets = Import_Forces_From_Text_File(0, 3, 20);
  Finish_Script();
  // The callback is removed before the checks, so later tests run without it.
  Set_CallSometimesFunc_to_PS(nullptr);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(Get_Forces_Import_File(), file);
  EXPECT_TRUE(g_browse.label_shown) << "the field's label above it from the start";
  EXPECT_TRUE(g_browse.name_shown) << "the field shows the chosen name at once";
  // A picture button, its face the folder picture drawn inside its frame.
  ASSERT_TRUE(g_browse.button);
  const PS_Control_Info& b = g_browse.info;
  EXPECT_EQ(b.kind, PS_BUTTON);
  EXPECT_NE(b.label, "...");
  std::vector<Px_Call> pictures;
  for (const Px_Call& c : Px_Calls_Named("pxDrawTransparentDIB"))
    if (c.text == "expl_but.bmp") pictures.push_back(c);
  ASSERT_EQ(pictures.size(), 1u);
  const std::vector<double>& a = pictures[0].args;
  // The first four arguments are the corners of the picture, which must lie strictly inside the
  // button's frame on all sides.
  EXPECT_GT(a[0], b.x1);
  EXPECT_GT(a[1], b.y1);
  EXPECT_LT(a[2], b.x2);
  EXPECT_LT(a[3], b.y2);
  // Both corners belong to the picture, hence the + 1 for a width of 24.
  EXPECT_EQ(a[2] - a[0] + 1, 24) << "drawn at the picture's size";
  EXPECT_EQ(a[3] - a[1] + 1, 24);
}

// --- The assignment ---------------------------------------------------------
// (After a choice by keys the next list of the page opens: ESC closes it.)

// n sets of three values, set i holding i+1, i+2, i+3.
void Import_Sets(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += std::to_string(i + 1) + " " + std::to_string(i + 2) + " " + std::to_string(i + 3) + " Satz" +
            std::to_string(i + 1) + "\n";
  ASSERT_EQ(Read_Text(text, 0), n);
}

std::vector<char> Targets(int n) {
  // The names lie 25 bytes apart in one zero-filled block, the stride passed to the assignment.
  // The vector has to live until that call returns.
  std::vector<char> names(static_cast<size_t>(n) * 25, '\0');
  for (int i = 0; i < n; ++i) std::snprintf(&names[static_cast<size_t>(i) * 25], 25, "LF %d", i + 1);
  return names;
}

TEST(ForcesAssignment, SetsStartOnTheirOwnTargets) {
  Import_Sets(3);
  const std::vector<char> names = Targets(5);
  // Three sets start on the first three of five targets, so the dialog must report the 2 that are
  // left without a set.
  Start_Script("sheet \"Zuordnung der importierten Schnittgrößen\"\nexpect text \" 2\"\n"
               "expect text \"Lastfälle sind keinem importierten Datensatz zugeordnet.\"\nclick \"bestätigen\"\n");
  EXPECT_NE(Assign_Imported_Forces(5, names.data(), 25), 0);
  Finish_Script();
  double v[3];
  // The 20 bytes match the name length of the import, which is how much may be written here.
  char designation[20];
  for (int t = 0; t < 3; ++t) {
    ASSERT_EQ(Get_Imported_Forces(t, v, nullptr, designation), 1) << t;
    EXPECT_EQ(v[0], t + 1.0);
    EXPECT_EQ(std::string(designation), "Satz" + std::to_string(t + 1));
  }
  // A marker that no set contains, to show that a target without a set leaves the output
  // untouched.
  v[0] = -7;
  EXPECT_EQ(Get_Imported_Forces(3, v, nullptr, nullptr), 0);
  EXPECT_EQ(v[0], -7) << "nothing copied";
  EXPECT_EQ(PS_Top_Sheet(), 0) << "every set is used: no message window";
}

TEST(ForcesAssignment, ChoosingATargetTakesItFromTheOtherSet) {
  Import_Sets(3);
  const std::vector<char> names = Targets(3);
  // Set 1 is moved to LF 2, the target of set 2. One set is then unused, so a message follows the
  // dialog and needs a confirmation of its own.
  Start_Script("select \"1\" \"LF 2\"\nkey ESC\nclick \"bestätigen\"\nexpect text \"1 Datensätze nicht verwendet\"\nclick \"bestätigen\"\n");
  EXPECT_NE(Assign_Imported_Forces(3, names.data(), 25), 0);
  Finish_Script();
  double v[3];
  // Targets are counted from 0 here, so index 1 is LF 2.
  ASSERT_EQ(Get_Imported_Forces(1, v, nullptr, nullptr), 1);
  EXPECT_EQ(v[0], 1.0) << "set 1 on target 2";
  EXPECT_EQ(Get_Imported_Forces(0, v, nullptr, nullptr), 0) << "set 2 lost its target";
}

TEST(ForcesAssignment, UnusedSetsAreReported) {
  // Three targets can take only three of the five sets, which leaves two to be reported.
  Import_Sets(5);
  const std::vector<char> names = Targets(3);
  Start_Script("click \"bestätigen\"\nsheet \"Nicht alle Importierten Schnittgrößen verwendet\"\n"
               "expect text \"2 Datensätze nicht verwendet\"\nclick \"bestätigen\"\n");
  EXPECT_NE(Assign_Imported_Forces(3, names.data(), 25), 0);
  Finish_Script();

  Import_Sets(3);
  // Set 1 gives up its target and no other set moves up, so the second click confirms the message
  // about the unused set.
  Start_Script("select \"1\" \"KEINE ZUORDNUNG\"\nkey ESC\nclick \"bestätigen\"\nclick \"bestätigen\"\n");
  EXPECT_NE(Assign_Imported_Forces(3, names.data(), 25), 0);
  Finish_Script();
  // The outputs may be null when only the question whether a target has a set matters.
  EXPECT_EQ(Get_Imported_Forces(0, nullptr, nullptr, nullptr), 0);
  Import_Sets(1);
  Start_Script("expect text \"ein Datensätze\"\nclick \"abbrechen\"\n");
  EXPECT_EQ(Assign_Imported_Forces(3, names.data(), 25), 0);
  Finish_Script();
  // Starting a new import leaves no sets, so the call must return without a dialog; no script is
  // running that could answer one.
  Init_Forces_Import(0, 3, 20);
  EXPECT_EQ(Assign_Imported_Forces(3, names.data(), 25), 0) << "nothing imported: no dialog";
}

}  // namespace forceimport_test
