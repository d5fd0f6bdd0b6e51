// The bundled example changed as a checking engineer changed it, run to
// its printed list by the documented script: a bored pile of D 1.20 m under
// head moments only, whose axial-force envelopes lie wholly beyond their
// diagrams' axes, and the example with an accidental and an earthquake
// action. Every list the run leaves passes the lint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/testing/frame_testing.h"
#include "frame/testing/lint_lists.h"
#include "platform/oli/olireader.h"
#include "platform/testing/test_files.h"

namespace pfahl_varianten_test {

using frame_testing::Lint_Lists_In;
using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

// The example with each text replaced once; empty when one is missing.
std::string Changed_Example(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string doc = Source_File("examples/Pfahl2-.INP");
  for (const auto& [from, to] : changes) {
    const size_t at = doc.find(from);
    if (at == std::string::npos) return {};
    doc.replace(at, from.size(), to);
  }
  return doc;
}

// The document run by the documented script (calculated through the main
// window, printed, ended without saving): the printed pile list, "" when
// the run failed. The lists it leaves are linted.
std::string Printed_Pile_List(Started_Program& program, const std::string& document) {
  if (document.empty() || !Write_All(program.File("-.INP"), document) ||
      !Write_All(program.dir.File("BEXATAB.DEF"), Source_File("resview/data/BEXATAB.DEF")))
    return {};
  if (frame_testing::Run_Program(program, Source_File("examples/mora.script")) != 0) return {};
  Oli_Read_Options options;
  options.component_id = program.dir.path() + "/Bauteil";
  int lists = 0;
  for (const std::string& folder : {program.dir.path(), program.dir.path() + "/outbox"})
    lists += Lint_Lists_In(folder, options);
  EXPECT_GE(lists, 4);
  std::string pile;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().filename().string().ends_with("_Bauteil_pfh.oli")) pile = Read_All(e.path().string());
  return pile;
}

// The values written in each diagram of a picture with the symbol, in
// order: the texts holding a digit from the symbol to the next diagram's
// symbol or the picture's end.
std::vector<std::vector<std::string>> Diagram_Values(const std::string& list, const std::string& symbol) {
  std::vector<std::vector<std::string>> diagrams;
  const std::string mark = " 201 «" + symbol + "»\n";
  for (size_t at = list.find(mark); at != std::string::npos; at = list.find(mark, at + 1)) {
    std::vector<std::string> values;
    for (size_t line = list.find('\n', at) + 1; line < list.size();) {
      const size_t end = list.find('\n', line);
      const std::string text = list.substr(line, end - line);
      line = end + 1;
      if (text == " -1" || (text.rfind(" 9 ", 0) == 0 && text.find(" 201 «") != std::string::npos &&
                            text.find("«»") == std::string::npos))
        break;
      const size_t open = text.find("«"), close = text.rfind("»");
      if (text.rfind(" 10 ", 0) != 0 || open == std::string::npos || close <= open) continue;
      const std::string value = text.substr(open + 1, close - open - 1);
      if (value.find_first_of("0123456789") != std::string::npos) values.push_back(value);
    }
    diagrams.push_back(values);
  }
  return diagrams;
}

// A bored pile of D 1.20 m with only head moments, M_G = M_Q = 300 kNm: its
// axial force is nothing at the head and grows with its own weight, so
// every axial-force envelope lies beyond its diagram's axis, with residues
// of the summation of a few 1e-12 kN on the drawn side. Each such diagram
// is labelled as its mirror image would be: the head's 0.0 and the
// largest value, the one the table beside it marks, not a pair of values
// at every result point (about 200 before).
TEST(PfahlVarianten, AnAxialForceBeyondTheAxisIsLabelledWithItsLargestValue) {
  Started_Program program;
  const std::string list = Printed_Pile_List(
      program, Changed_Example({{"\n 0  8.800000e-001  0  0 ", "\n 0  1.200000e+000  0  0 "},
                                {" 0.000000e+000  0.000000e+000  1.000000e+003  0.000000e+000  0.000000e+000 ",
                                 " 0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  3.000000e+002 "},
                                {" 1.000000e+002  0.000000e+000  2.000000e+002  0.000000e+000  0.000000e+000 ",
                                 " 0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  3.000000e+002 "}}));
  ASSERT_FALSE(list.empty());
  const std::vector<std::vector<std::string>> diagrams = Diagram_Values(list, "extr N");
  // The bending design, the crack and the stress check.
  ASSERT_EQ(diagrams.size(), 3u);
  for (size_t d = 0; d < diagrams.size(); ++d) {
    const std::vector<std::string>& values = diagrams[d];
    std::string all;
    for (const std::string& v : values) all += " " + v;
    EXPECT_LE(values.size(), 4u) << "diagram " << d << ":" << all;
    EXPECT_EQ(std::count(values.begin(), values.end(), "0.0"), 1) << "diagram " << d << ":" << all;
    ASSERT_FALSE(values.empty()) << d;
    const std::string largest = *std::max_element(values.begin(), values.end(), [](const auto& a, const auto& b) {
      return std::fabs(std::atof(a.c_str())) < std::fabs(std::atof(b.c_str()));
    });
    EXPECT_LT(std::atof(largest.c_str()), -100.0) << "diagram " << d << ":" << all;
    // The table beside it marks its extreme, printed with two decimals
    // (the diagram's one decimal rounds it).
    bool marked = false;
    for (size_t at = list.find("╬u"); at != std::string::npos && !marked; at = list.find("╬u", at + 1))
      marked = std::fabs(std::atof(list.c_str() + at + std::string("╬u").size()) - std::atof(largest.c_str())) <= 0.05;
    EXPECT_TRUE(marked) << "diagram " << d << ": " << largest;
  }
}

// The example with an accidental action A (LF 3: H 200 kN, N 500 kN) and an
// earthquake action AE (LF 4: H 150 kN). The load cases' table ticks LF 3
// under BS-A and LF 4 under BS-E; the combinations of the external
// stability carry the same labels.
TEST(PfahlVarianten, EarthquakeCombinationsAreLabelledAsTheLoadCasesAreTicked) {
  const auto action = [](int number, const char* name, int kind, const char* loads) {
    const std::string n = std::to_string(number);
    return "0x1 " + n + " «" + name + "» " + n + " 0\n0 " + std::to_string(kind) + " 1 1 0\n0\n1\n0x1 " + n +
           " «LF " + n + "» " + n + " 0\n-1\n0\n 1.300000 # Strukturversionsnummer\n 0  1  2  0  1 \n" + loads +
           "\n0\n";
  };
  const std::string last_load =
      " 1.000000e+002  0.000000e+000  2.000000e+002  0.000000e+000  0.000000e+000  0.000000e+000 \n0\n";
  Started_Program program;
  const std::string list = Printed_Pile_List(
      program,
      Changed_Example(
          {{"\n2\n0x0 1 «G»", "\n4\n0x0 1 «G»"},
           {last_load,
            last_load +
                action(3, "A", 6,
                       " 2.000000e+002  0.000000e+000  5.000000e+002  0.000000e+000  0.000000e+000  0.000000e+000 ") +
                action(4, "AE", 7,
                       " 1.500000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000 ")}}));
  ASSERT_FALSE(list.empty());
  // The load cases' table: LF 4's tick stands right of LF 3's, under BS-E.
  const size_t table = list.find("Bemessungssituation der Lastfälle für äußere Standsicherheit");
  ASSERT_NE(table, std::string::npos);
  ASSERT_NE(list.find("BS-A  ╬rBS-E", table), std::string::npos);
  const auto tick = [&](const char* row) {
    const size_t at = list.find(row, table);
    return at == std::string::npos ? std::string::npos : list.find('x', at) - at;
  };
  ASSERT_NE(tick("   3  LF 3 "), std::string::npos);
  ASSERT_NE(tick("   4  LF 4 "), std::string::npos);
  EXPECT_GT(tick("   4  LF 4 "), tick("   3  LF 3 "));
  // Every factorised combination of the external stability (the rows
  // labelled by a situation of DIN 1054) with LF 4 is an earthquake one,
  // every one with LF 3 an accidental one.
  int earthquake = 0, accidental = 0;
  for (size_t line = 0; line < list.size();) {
    const size_t next = std::min(list.find('\n', line), list.size());
    const std::string row = list.substr(line, next - line);
    line = next + 1;
    if (row.find("  BS-") == std::string::npos || row.find("Lf1") == std::string::npos) continue;
    if (row.find("Lf4") != std::string::npos) {
      ++earthquake;
      EXPECT_NE(row.find("  BS-E  "), std::string::npos) << row;
    }
    if (row.find("Lf3") != std::string::npos) {
      ++accidental;
      EXPECT_NE(row.find("  BS-A  "), std::string::npos) << row;
    }
  }
  EXPECT_GE(earthquake, 1);
  EXPECT_GE(accidental, 1);
}

}  // namespace pfahl_varianten_test
