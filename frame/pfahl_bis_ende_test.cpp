// Piles of every kind the program is given run to their end by the
// documented script (calculated through the main window, printed, ended):
// both bundled examples, a new pile saved and opened again, and the example
// made a square driven pile. Where the code offers the crack and stress
// checks they are on and print; every list the run leaves passes the lint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frame/testing/frame_testing.h"
#include "frame/testing/lint_lists.h"
#include "frame/testing/one_verdict.h"
#include "platform/oli/olipage.h"
#include "platform/oli/olireader.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"

namespace pfahl_bis_ende_test {

using frame_testing::Bar_Button;
using frame_testing::Lint_Lists_In;
using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

constexpr int kEinwirkungen = 130, kBelastung = 166, kNachweise = 202, kEnde = 625;

// A new pile from the installed template: the load-structuring assistant's
// two load cases with N_G = 800, N_Q = 200 and H_Q = 100 kN on the head,
// then "Ende" saving.
std::string New_Pile_Saved() {
  return Bar_Button(kEinwirkungen) +
         "sheet \"Assistent zur Laststrukturierung\"\nclick \"weiter\"\nset \"ständige Lasten\" 1\n"
         "set \"Wohn-, Büroräume\" 1\nclick \"fertig\"\nsheet \"Verwaltung der Einwirkungen\"\nclick \"schließen\"\n" +
         Bar_Button(kBelastung) +
         "sheet \"Belastung\"\nset \"Normalkraft 1\" 800\nset \"Normalkraft 2\" 200\nset \"Querkraft 2\" 100\n"
         "click \"bestätigen\"\n" +
         Bar_Button(kEnde) + "sheet \"BEARBEITUNG BEENDEN\"\nclick OK\n";
}

// Both serviceability checks ticked on the options' page (the crack check
// confirmed with its hint on the minimum reinforcement against first
// cracking).
std::string Checks_On() {
  return Bar_Button(kNachweise) +
         "sheet \"Nachweisoptionen\"\ntab \"Nachweise\"\nmouse sheet 300 300 move\nwheel 10\n"
         "check \"Rissnachweis\" on\nmouse sheet 300 300 move\nwheel -20\ncheck \"Spannungsnachweis\" on\n"
         "click \"bestätigen\"\nsheet \"Mindestbewehrung gegen Erstrissbildung\"\nclick \"bestätigen\"\n";
}

// The example made a square driven pile of 0.40 m (pile kind and section
// shape as its dialogs write them); empty when a line is not as expected.
std::string Square_Driven_Pile() {
  std::string doc = Source_File("examples/Pfahl2-.INP");
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{" 2.100000e+001  0  0  2  0 \n", " 2.100000e+001  1  0  2  0 \n"},
        {"\n 0  8.800000e-001  0  0 ", "\n 1  4.000000e-001  0  0 "}}) {
    const size_t at = doc.find(from);
    if (at == std::string::npos) return {};
    doc.replace(at, from.size(), to);
  }
  return doc;
}

// Every list in the folder and in the outbox read and laid out as `oli2pdf
// --lint` does: each warning fails. The number of lists read.
int Lint_All(const Started_Program& program) {
  Oli_Read_Options options;
  options.component_id = program.dir.path() + "/Bauteil";
  int lists = 0;
  for (const std::string& folder : {program.dir.path(), program.dir.path() + "/outbox"})
    lists += Lint_Lists_In(folder, options);
  return lists;
}

struct Bis_Ende_Fall {
  const char* name;
  std::string (*document)();  // nullptr: the new pile, made and saved first
  std::string (*before)();    // what the engineer does before the documented script
  const char* crack;          // the crack check's verification, nullptr for a steel pile
  const char* stress;
  const char* heading;        // the pile's type in its list
};

void PrintTo(const Bis_Ende_Fall& c, std::ostream* out) { *out << c.name; }

std::string Pfahl2() { return Source_File("examples/Pfahl2-.INP"); }
std::string Stahl1() { return Source_File("examples/Stahl1-.INP"); }
std::string Nothing() { return {}; }

class PfahlBisEnde : public testing::TestWithParam<Bis_Ende_Fall> {};

TEST_P(PfahlBisEnde, RunsToItsEndByTheScript) {
  const Bis_Ende_Fall& c = GetParam();
  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("BEXATAB.DEF"), Source_File("resview/data/BEXATAB.DEF")));
  if (!c.document) {
    const char* source = std::getenv("MORA_SOURCE_DIR");
    std::filesystem::copy_file(std::string(source ? source : "..") + "/frame/mora.inp", program.dir.File("mora.inp"));
    ASSERT_TRUE(Load_Input_Document());
    std::filesystem::remove(program.dir.File("mora.inp"));
    ASSERT_EQ(frame_testing::Run_Program(program, New_Pile_Saved()), 0);
    ASSERT_TRUE(std::filesystem::exists(program.File("-.INP"))) << "saved";
  } else {
    const std::string document = c.document();
    ASSERT_FALSE(document.empty());
    ASSERT_TRUE(Write_All(program.File("-.INP"), document));
  }
  ASSERT_EQ(frame_testing::Run_Program(program, c.before() + Source_File("examples/mora.script")), 0);
  EXPECT_FALSE(Transcript_Contains("Aktuell existiert kein gültiges Berechnungsergebnis."));
  const std::string pile = Read_All(program.File("_pfh.oli"));
  EXPECT_NE(pile.find(c.heading), std::string::npos);
  std::string printed;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().extension() == ".OLI") printed += Read_All(e.path().string());
  // The verifications with their chapters where the code offers them.
  for (const char* name : {c.crack, c.stress})
    if (name) EXPECT_NE(printed.find(std::string(": ") + name + "\n"), std::string::npos) << name;
  EXPECT_EQ(pile.find("Extremale Ergebnisse Rissnachweis") != std::string::npos, c.crack != nullptr);
  EXPECT_EQ(pile.find("Extremale Ergebnisse Spannungsnachweis") != std::string::npos, c.stress != nullptr);
  frame_testing::Expect_One_Verdict(c.name, pile, printed);
  EXPECT_GE(Lint_All(program), 4) << "the pile's list, the result lists and the printed list";
}

// One case per test, so that the shards share them out.
INSTANTIATE_TEST_SUITE_P(
    Faelle, PfahlBisEnde,
    testing::Values(Bis_Ende_Fall{"example Pfahl2", &Pfahl2, &Nothing, "DIN 1045-1 Rissnachweis",
                                  "DIN 1045-1 Spannungsnachweis", " Einzelpfahl, Typ: Bohrpfahl"},
                    Bis_Ende_Fall{"example Stahl1", &Stahl1, &Nothing, nullptr, nullptr,
                                  " Einzelpfahl, Typ: gerammter Verdrängungspfahl aus Stahl"},
                    Bis_Ende_Fall{"new pile, saved", nullptr, &Checks_On, "EC 2 Rissnachweis", "EC 2 Spannungsnachweis",
                                  " Einzelpfahl, Typ: Bohrpfahl"},
                    Bis_Ende_Fall{"square driven pile", &Square_Driven_Pile, &Nothing, "DIN 1045-1 Rissnachweis",
                                  "DIN 1045-1 Spannungsnachweis", " Einzelpfahl, Typ: gerammt"}));

}  // namespace pfahl_bis_ende_test
