// The example pulled out of the ground and checked by second-order theory in
// state II: run by the documented script, it ends with its design and its
// printed list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "frame/testing/frame_testing.h"
#include "frame/testing/one_verdict.h"
#include "frame/testing/state2_pile.h"
#include "nachweise/nwmanage.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"

namespace pfahl_zug_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

// The example's document with LF 1 pulling (N = -300 kN, line 312), LF 2
// without axial force (line 323; its H = 100 kN stays), "Imperfektionen"
// on (the second-order check, line 12) and the pile's imperfection choice
// (line 59: 0 none, 1 from the effective-length factor). Empty when a line
// is not as expected.
std::string Tension_Document(int imperfection) {
  std::istringstream in(Source_File("examples/Pfahl2-.INP"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 323) return {};
  auto replace = [&](size_t number, const std::string& from, const std::string& to) {
    std::string& line = lines[number - 1];
    const size_t at = line.find(from);
    if (at == std::string::npos) return false;
    line.replace(at, from.size(), to);
    return true;
  };
  if (!replace(12, " 0  0  10 ", " 1  0  10 ") ||
      !replace(59, " 1  2.000000e+000", Vuk_Format(" %d  2.000000e+000", imperfection)) ||
      !replace(312, "1.000000e+003", "-3.000000e+002") || !replace(323, "2.000000e+002", "0.000000e+000"))
    return {};
  std::string doc;
  for (const std::string& line : lines) doc += line + "\n";
  return doc;
}

std::string Input_Bar(int x) {
  return Vuk_Format("mouse %d 300 move\nmouse %d 30 move\nmouse %d 25 move\nmouse %d 25 press\nmouse %d 25 release\n",
                    x, x, x, x, x);
}

// The printed lists in the outbox, joined.
std::string Printed(const Started_Program& program) {
  std::string text;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().extension() == ".OLI") text += Read_All(e.path().string());
  return text;
}

// The last number of the first row of a table after `heading` that starts
// with `first`.
std::string Row_End(const std::string& list, const std::string& heading, const std::string& first) {
  const size_t table = list.find(heading);
  if (table == std::string::npos) return {};
  const size_t row = list.find("\n" + first, table);
  if (row == std::string::npos) return {};
  const std::string line = list.substr(row + 1, list.find('\n', row + 1) - row - 1);
  return line.substr(line.find_last_of(' ') + 1);
}

// The text between `before` and the end of its line, after `heading`.
std::string After(const std::string& list, const std::string& heading, const std::string& before) {
  const size_t table = list.find(heading);
  const size_t at = table == std::string::npos ? std::string::npos : list.find(before, table);
  if (at == std::string::npos) return {};
  const size_t from = at + before.size();
  return list.substr(from, list.find('\n', from) - from);
}

struct Zug_Fall {
  const char* name;
  int imperfection;
  bool eurocode;
};

void PrintTo(const Zug_Fall& c, std::ostream* out) { *out << c.name; }

class ZugpfahlTheorieIIOrdnung : public testing::TestWithParam<Zug_Fall> {};

// Each verification takes the collective 1.35 G + 1.50 Q of its rule group
// (one state II collective keeps the sanitized run short). Under DIN 1045-1
// and, chosen in "allgemeine Einstellungen", EN 1992-1-1, without and with
// the imperfection, the pile is designed and its buckling check starts
// from the design's reinforcement; before, the state II section without
// reinforcement could not carry the pull, the system came out displaceable
// and the calculation window had no result to keep.
//
// By hand, at the head, where the pull is largest and the free head takes
// no moment: N_Ed = 1.35 x 300 = 405 kN pulls the whole section, every bar
// reaches the limit strain 25 per mille of the rising branch of B500
// (DIN 1045-1 and the German annex of EN 1992-1-1 alike), so
// sigma_sd = f_tk,cal / gamma_s = 525 / 1.15 = 456.5 N/mm² and
// A_s = 405 kN / 45.65 kN/cm² = 8.87 cm².
TEST_P(ZugpfahlTheorieIIOrdnung, EndsWithItsDesignAndItsList) {
  const Zug_Fall& c = GetParam();
  const std::string doc = Tension_Document(c.imperfection);
  ASSERT_FALSE(doc.empty());
  std::string script = Source_File("examples/mora.script");
  // The pull shows the hint on the empirical values for tension piles,
  // which the engineer confirms before the calculation window opens.
  const std::string window = "sheet \"Berechnung\"\n";
  const size_t at = script.find(window);
  ASSERT_NE(at, std::string::npos);
  script.insert(at, "sheet \"Anwendung der Erfahrungswerte auf Zugpfähle\"\nclick #200\n");
  if (c.eurocode)
    script = Input_Bar(22) +
             "sheet \"Allgemeine Einstellungen\"\ntab \"Bemessung\"\n"
             "click \"DIN EN 1992-1-1:2011-01 (EC 2)\"\nclick \"bestätigen\"\n" +
             script;
  Started_Program program;
  ASSERT_TRUE(Write_All(program.File("-.INP"), doc));
  ASSERT_EQ(frame_testing::Run_Program(
                program, script, nullptr,
                [] { Set_Gruppe_Lastkollektive_Writer(&frame_testing::State2_Pile_Collectives); }),
            0);
  EXPECT_FALSE(Transcript_Contains("Aktuell existiert kein gültiges Berechnungsergebnis."));
  const std::string pile = Read_All(program.File("_pfh.oli"));
  // Designed to the code chosen, and only to it.
  EXPECT_NE(pile.find(c.eurocode ? "DIN EN 1992-1-1" : "DIN 1045-1:"), std::string::npos);
  EXPECT_EQ(pile.find(c.eurocode ? "DIN 1045-1:" : "DIN EN 1992-1-1"), std::string::npos);
  const std::string bending = "Extremale Ergebnisse Biegebemessung";
  EXPECT_EQ(Row_End(pile, bending, "   0.00 "), "8.87");
  // The buckling check starts from the design's governing reinforcement
  // and is carried out: no failure report.
  const std::string governing = After(pile, bending, "erf A╬\\sl╬r╬b = ");
  ASSERT_FALSE(governing.empty());
  EXPECT_EQ(After(pile, "Knicksicherheit - Nachweis", "Anfangsbewehrung A╬\\s0l╬r = "),
            governing.substr(0, governing.find(' ')) + " cm╬/2╬r  (aus Biegebemessung)");
  // The protocol says the chosen reinforcement (none) did not suffice and
  // shows the pile's start, the governing requirement.
  std::vector<std::string> protocol;
  InfoText* rows = Calc_Text(1);
  for (int i = 0; i < nInfoTextRows(rows); ++i) {
    const char* text = getInfoText(rows, i, nullptr);
    protocol.emplace_back(text ? text : "");
  }
  auto shown = [&](const std::string& row) {
    return std::find(protocol.begin(), protocol.end(), row) != protocol.end();
  };
  EXPECT_TRUE(shown("Gewählte Bewehrung reicht nicht aus!"));
  EXPECT_TRUE(shown("1.Rechengang: neue Berechnung mit erhöhter Bewehrung"));
  const double start = std::atof(governing.c_str());
  EXPECT_TRUE(shown(Vuk_Format("    1   %8.2f  %8.2f", start, start))) << governing;
  EXPECT_FALSE(shown("Das System ist verschieblich!"));
  EXPECT_NE(pile.find("Extremale Ergebnisse Knicknachweis"), std::string::npos);
  EXPECT_NE(pile.find("Für den Knicknachweis ist"), std::string::npos);
  EXPECT_EQ(pile.find("Nachweis der Knicksichereit konnte nicht erbracht"), std::string::npos);
  const std::string printed = Printed(program);
  ASSERT_NE(printed.find("Abschnittsweise Zusammenstellung"), std::string::npos) << "no printed list";
  frame_testing::Expect_One_Verdict(c.name, pile, printed);
}

// One case per test, so that the shards share them out.
INSTANTIATE_TEST_SUITE_P(Faelle, ZugpfahlTheorieIIOrdnung,
                         testing::Values(Zug_Fall{"DIN 1045-1, no imperfection", 0, false},
                                         Zug_Fall{"DIN 1045-1, imperfection", 1, false},
                                         Zug_Fall{"EN 1992-1-1, no imperfection", 0, true},
                                         Zug_Fall{"EN 1992-1-1, imperfection", 1, true}));

}  // namespace pfahl_zug_test
