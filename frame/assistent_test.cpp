#include "frame/assistent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bexalib/editors.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "einwedit/einwmodel.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/exchange/einwxchg.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/assistent.h"
#include "vank/vankbeam.h"

namespace assistent_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Write_All;

// The actions editor as a user who looks and cancels.
int g_editor_calls = 0;
// The count is how the tests see when page 4 called the editor; the result 0 stands for the
// cancel, so the actions made by Wizard_Program stay as they are.
int Cancelled_Editor(Einwirk_Editor_Request*) {
  ++g_editor_calls;
  return 0;
}

// A started program with the template and the verification definitions
// beside it and actions G (load case 1), Q (2) and an imperfection (50001).
struct Wizard_Program : Started_Program {
  // With `variable` false the action Q and its load case 2 are left out, which gives a wizard
  // without a variable action.
  Wizard_Program(bool variable = true) {
    const char* source = std::getenv("MORA_SOURCE_DIR");
    const std::string root = source ? source : "..";
    // The sample definitions with the two internal-force types of the
    // column program, which the installed file holds.
    std::string def = Read_All(root + "/nachweise/data/nachweis-sample.def");
    // Cuts out one whole record, from its number up to and including the blank line that ends it.
    // substr(2) below drops the leading "47", so "47 1 0x1..." becomes "999 1 0x1..." and "998 1
    // 0x1...". Without the record in the sample, `at` is npos and substr throws, so the test stops
    // here.
    const size_t at = def.find("47 1 0x1");
    const std::string record = def.substr(at, def.find("\n\n", at) + 2 - at);
    const size_t colours = def.find("#COLORS");
    def.insert(colours, "999" + record.substr(2) + "998" + record.substr(2));
    // The extended definitions have to be on disk before Load_Nachweis_Definitions_Once is called.
    Write_All(dir.File("MORA.def"), def);
    std::filesystem::copy_file(root + "/frame/" + kAssistentVorlage, dir.File(kAssistentVorlage));
    Load_Nachweis_Definitions_Once();
    // The counter is a global, so it starts at zero for each program and not with the calls of an
    // earlier test.
    g_editor_calls = 0;
    previous = Set_Einwirkungen_Sheet_Entry(Cancelled_Editor);
    Einwirkungen* c = Current_Einwirkungen();
    Einwirkung* g = Add_New_Einwirkung(c, 0, 1, 1, 1, 1, "G", 0, nullptr);
    Add_New_Lastfall(g, 1, 1, 1, "Eigenlast", 0, nullptr, nullptr);
    if (variable) {
      Einwirkung* q = Add_New_Einwirkung(c, 1, 2, 1, 2, 2, "Q", 0, nullptr);
      Add_New_Lastfall(q, 1, 2, 2, "Nutzlast", 0, nullptr, nullptr);
    }
    Einwirkung* imp = Add_New_Einwirkung(c, 0, 1, 1, 3, 3, "Imp", 0, nullptr);
    Add_New_Lastfall(imp, 1, 50001, 50001, "Schiefstellung", 0, nullptr, nullptr);
  }
  // A Script_Error can leave Run before Finish_Script, so the script is stopped here as well. The
  // editor entry is put back because it outlives this object.
  ~Wizard_Program() {
    Stop_Script();
    Set_Einwirkungen_Sheet_Entry(previous);
  }
  // Can be called more than once on the same program; actions and files from the earlier run are
  // then still there.
  int Run(const std::string& script) {
    Start_Script(script, "assistent");
    const int result = Run_Bauteil_Assistent();
    Finish_Script();
    return result;
  }
  Einwirkungen_Sheet_Fn previous = nullptr;
};

// Each click ends with its own newline, so the pieces can be joined freely with other script
// lines. From page 1, Weiter(8) leads to page 9.
std::string Weiter(int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "click \"weiter  >>\"\n";
  return s;
}

// The load objects of the load case as (picture, value) pairs.
std::vector<std::pair<int, double>> Loads(int number) {
  std::vector<std::pair<int, double>> out;
  const Lastfall* lc = Find_Lastfall_By_Number(Current_Einwirkungen(), number);
  // A load case that does not exist gives an empty list, as the condition tests `lc` before it
  // counts.
  for (int i = 0; lc && i < Count_Lastobjekte(lc); ++i) {
    const Lastobjekt* o = Get_Lastobjekt(lc, i);
    // The data pointer carries no type, so type_id decides the cast; whatever is not a point load
    // is read as a line load.
    if (o->ops && o->ops->type_id == kLoadTypeEinzellast) {
      const auto* r = static_cast<const Einzellast*>(o->data);
      out.push_back({r->aux->picture, r->aux->load[0]});
    } else {
      const auto* r = static_cast<const Linienlast*>(o->data);
      out.push_back({r->aux->picture, r->aux->start[0]});
    }
  }
  return out;
}

// The clicks add up to the last page: 3 + 1 + 1 + 2 + 1 = 8 steps from page 1 to page 9. Entries
// must stand between the right clicks, since a script line acts on the page that is open.
TEST(BauteilAssistent, WritesAWholeDocumentThatReadsBack) {
  Wizard_Program program;
  const std::string script =
      "sheet \"Bauteil einrichten\"\n"
      "expect text \"Seite 1 von 9\"\n" +
      Weiter(3) +
      "expect text \"Einwirkungsstruktur\"\n" + Weiter(1) +
      "check \"ständige Lasten\" on\n"
      "set \"ständig: Eigengewicht\" 25\n"
      "set \"ständig: Kopflast Z\" 500\n"
      "set \"ständig: Kopflast X\" 0.0004\n"
      "check \"veränderliche Lasten\" on\n"
      "set \"veränderlich: Kopflast Y\" 20\n"
      "set \"veränderlich: Exzentrizität Y\" 5\n" +
      Weiter(1) + "check \"Imperfektion in X-Richtung\" on\n" + Weiter(2) +
      "check \"Schnittgrößenermittlung (Th.I.Ord.)\" on\n"
      "check \"Schnittgrößenermittlung (Th.II.Ord.)\" on\n" +
      Weiter(1) + "expect text \"Seite 9 von 9\"\n" + "click \"fertig !\"\n";
  ASSERT_EQ(program.Run(script), 1);
  EXPECT_EQ(g_editor_calls, 1) << "the actions editor on the first opening of page 4";
  // No box is expected on this path, so each one shown fails the test with its lines in the
  // failure text.
  for (const auto& box : Shown_Message_Boxes()) { std::string t; for (const auto& l : box.lines) t += l + "/"; ADD_FAILURE() << "box: " << t; }
  EXPECT_EQ(Get_Design_Standard(), 4);
  EXPECT_EQ(Frame().global.option_bits & (1 << 2), 1 << 2);
  EXPECT_EQ(Frame().global.option_bits & (1 << 29), 0);

  // In memory: the loads, 0.0004 kN counting as none; the verifications.
  using Loadlist = std::vector<std::pair<int, double>>;
  EXPECT_EQ(Loads(1), (Loadlist{{42, 25.0}, {9, 500.0}}));
  // The eccentricity of 5 entered beside the 20 makes no load object of its own in this list.
  EXPECT_EQ(Loads(2), (Loadlist{{8, 20.0}}));
  ASSERT_EQ(Loads(50001).size(), 1u);
  EXPECT_EQ(Loads(50001)[0].first, 48);
  const Nachweise* tree = Current_Nachweise();
  ASSERT_EQ(Count_Nachweise(tree), 4);
  // The kinds in tree order; 999 and 998 are the two records that Wizard_Program added to the
  // definitions.
  const int kinds[4] = {41, 47, 999, 998};
  for (int i = 0; i < 4; ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    EXPECT_EQ(Get_Nachweis_Data_Kind(v), kinds[i]) << i;
    EXPECT_EQ(v->head.number, i + 1);
    ASSERT_EQ(Count_Extremierungen(v), 1) << i;
    EXPECT_STREQ(Get_Extremierung(v, 0)->head.name, "Standardextremierung");
  }
  // Design codes without material factors get 1.0 first.
  EXPECT_DOUBLE_EQ(Get_Nachweis_Data(Get_Nachweis(tree, 2))->values[0], 1.0);

  // The document as the program reads it.
  const std::string doc = Read_All(program.File("-.INP"));
  ASSERT_FALSE(doc.empty());
  // Setting null hands back the old tree, which is then freed here. With both trees gone, the
  // loads and verifications checked below can only come from the document.
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  Free_Einwirkungen(Set_Current_Einwirkungen(nullptr));
  FILE* f = std::fopen(program.File("-.INP").c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Read_Input_Document(f), 0);
  std::fclose(f);
  ASSERT_EQ(Count_Abschnitt_Records(), 2) << "n = 1: the section and the closing element";
  EXPECT_DOUBLE_EQ(Get_Abschnitt_By_Index(0)->length, 2.8);
  EXPECT_DOUBLE_EQ(Get_Abschnitt_By_Index(1)->length, 0.0);
  EXPECT_EQ(Get_Abschnitt_By_Index(0)->member->support.values[0], -1.0);
  EXPECT_EQ(Get_Abschnitt_By_Index(1)->member->support.values[0], 0.0);
  EXPECT_EQ(Loads(1), (Loadlist{{42, 25.0}, {9, 500.0}}));
  EXPECT_EQ(Count_Nachweise(Current_Nachweise()), 4);
}

TEST(BauteilAssistent, AFailedWriteKeepsThePreviousDocument) {
  Wizard_Program program;
  // Written before the limit applies; "alt\n" is exactly the 4 bytes that the limit still allows.
  Write_All(program.File("-.INP"), "alt\n");
  // The disk is full: nothing longer than the old document can be written.
  testing_files::FileSizeLimit full(4);
  EXPECT_EQ(program.Run(Weiter(8) + "click \"fertig !\"\nexpect message \"Schreibfehler !!!\"\n"), 0);
  EXPECT_EQ(Read_All(program.File("-.INP")), "alt\n");
}

// The wizard prepares the exchange with the actions editor first, so that
// what the editor of page 4 creates gets the program's records.
TEST(BauteilAssistent, InstallsTheExchangeHooksBeforeItsPages) {
  Wizard_Program program;
  // Emptied first, so that the hooks found afterwards were set by the wizard run. ESC on the first
  // page is enough, which shows that they do not depend on reaching page 4.
  Set_Einw_Exchange_Hooks(Einw_Exchange_Hooks{});
  EXPECT_EQ(program.Run("key ESC\n"), 0);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Lastfall_Hook, &Exchange_Create_Lastfall);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Create_Einwirkung_Hook, &Exchange_Create_Einwirkung);
  EXPECT_EQ(Get_Einw_Exchange_Hooks().Relink_Lastobjekt_Hook, &Link_Load_To_Action);
}

TEST(BauteilAssistent, PagesRefuseWhatCannotBeBuilt) {
  Wizard_Program program(false);
  Write_All(program.File("-.INP"), "alt\n");
  // 30 is refused and held at the upper bound 25. A length of 0 keeps page 2 open, and once 3.5 is
  // entered, three clicks lead to page 5.
  EXPECT_EQ(program.Run("click \"Hilfe\"\n"
                        "set \"n\" 30\n"
                        "expect message \"Bitte wählen Sie eine Zahl zwischen 1 und 25\"\n"
                        "expect value \"n\" 25\n"
                        "set \"n\" 2\n" +
                        Weiter(1) +
                        "expect text \"Seite 2 von 9\"\n"
                        "set \"Abschnittslänge 2\" 0\n" +
                        Weiter(1) +
                        "expect message \"Die Einzellängen müssen größer als 0 sein!\"\n"
                        "expect text \"Seite 2 von 9\"\n"
                        "set \"Abschnittslänge 2\" 3.5\n" +
                        Weiter(3) +
                        "expect text \"Seite 5 von 9\"\n"
                        "key ESC\n"),
            0);
  EXPECT_EQ(Shown_Help_Keys(), std::vector<std::string>{"BEXAS_ASSISTENT"});
  EXPECT_EQ(Assistent().n, 2);
  // The lengths count from 0, so index 1 is the field "Abschnittslänge 2".
  EXPECT_DOUBLE_EQ(Assistent().lengths[1], 3.5);
  EXPECT_EQ(Read_All(program.File("-.INP")), "alt\n") << "closing writes nothing";
  // Without a variable action its block stays inactive.
  EXPECT_THROW(program.Run(Weiter(4) + "check \"veränderliche Lasten\" on\n"), Script_Error);
}

TEST(BauteilAssistent, PageEditsReachTheDocument) {
  Wizard_Program program;
  ASSERT_EQ(program.Run("click \"DIN 1045-1\"\n" + Weiter(2) +
                        "expect text \"Seite 3 von 9\"\n"
                        "set \"ds\" 5\n" +
                        Weiter(1) +
                        // The edit request runs the actions editor again.
                        "check \"Einwirkungen bearbeiten\" on\n"
                        "click \"<<  zurück\"\n"
                        "expect text \"Seite 3 von 9\"\n"
                        "expect value \"ds\" 5\n" +
                        Weiter(6) + "click \"fertig !\"\n"),
            1);
  // One call for the first opening of page 4 and one for the edit request; coming back to page 4
  // after "zurück" adds none.
  EXPECT_EQ(g_editor_calls, 2);
  EXPECT_EQ(Get_Design_Standard(), 1);
  const Nachweise* tree = Current_Nachweise();
  ASSERT_EQ(Count_Nachweise(tree), 2);
  EXPECT_EQ(Get_Nachweis_Data_Kind(Get_Nachweis(tree, 0)), 31);
  EXPECT_EQ(Get_Nachweis_Data_Kind(Get_Nachweis(tree, 1)), 37);
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  FILE* f = std::fopen(program.File("-.INP").c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Read_Input_Document(f), 0);
  std::fclose(f);
  ASSERT_EQ(Count_Abschnitt_Records(), 2);
  const auto* data = static_cast<const AbschnittData*>(Get_Abschnitt_By_Index(0)->member->data);
  ASSERT_NE(data, nullptr);
  // The 5 entered on page 3 comes back as 0.05, a factor of 100 between the field and the stored
  // value.
  EXPECT_NEAR(data->querschnitt.a, 0.05, 1e-12) << "the axis distance in m";
}

// EN 1992-1-1 5.2: θi = 0.005 αh αm with αh = 2/√2.8 held at 1 and αm = 1;
// the sway e = θi l0 / 2 with l0 = 2 L = 5.6 m is 14 mm at the head: the
// inclination 14 mm / 2.8 m = 1/200, the shift of the chord at mid-length
// 7 mm = l/400, no bow. Kind 48 gives them length-related.
TEST(BauteilAssistent, ImperfectionDefaultsFollowTheStandard) {
  Wizard_Program program;
  // Calc_Assistent_Imperfektion gets no length as an argument, so the wizard's state with its
  // default column must be set up first; End_Assistent closes it again.
  ASSERT_EQ(Begin_Assistent(), 1);
  double wc = 0.0, w0 = 0.0, phi0 = 0.0;
  Calc_Assistent_Imperfektion(48, &wc, &w0, &phi0);
  // The results are divisors of the length, so a larger number means a smaller imperfection: 2.8 /
  // 0.014 = 200 and 2.8 / 0.007 = 400. No bow has no such divisor and is given as 0.
  EXPECT_NEAR(phi0, 200.0, 1e-6);
  EXPECT_NEAR(wc, 400.0, 1e-6);
  EXPECT_NEAR(w0, 0.0, 1e-9);
  End_Assistent();
}

}  // namespace assistent_test
