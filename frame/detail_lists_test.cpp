// The lists of the detail points, "NWLS.OLI" (member points) and "NWLP.OLI"
// (the support point at a node point), written by a calculation of the
// bundled example: every output scope the detail-point dialog offers gives
// lists the reader takes without a warning and renders whole; a list the
// disk cuts short is named and never printed as if whole.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calcrun/clcrun.h"
#include "frame/detailpt.h"
#include "frame/inpdoc.h"
#include "frame/oliprops.h"
#include "frame/testing/frame_testing.h"
#include "platform/oli/olipage.h"
#include "platform/oli/olireader.h"
#include "platform/testing/test_files.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace detail_lists_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Write_All;
using testing_files::Written;

// The bars run when the mouse comes onto them from below.
constexpr const char* kCalculate =
    "mouse 290 300 move\nmouse 290 30 move\nmouse 290 25 move\nmouse 290 25 press\nmouse 290 25 release\n"
    "sheet \"Berechnung\"\nclick #200\n";
constexpr const char* kPrint =
    "mouse 555 300 move\nmouse 555 30 move\nmouse 555 25 move\nmouse 555 25 press\nmouse 555 25 release\n";
constexpr const char* kEnd =
    "mouse 625 300 move\nmouse 625 30 move\nmouse 625 25 move\nmouse 625 25 press\nmouse 625 25 release\n"
    "sheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n";

// The example's document with the detail points `points` in place of its
// empty tables, written by the program's own block writer.
std::string Example_With(const Detail_Points& points) {
  const std::string example = testing_files::Source_File("examples/Pfahl2-.INP");
  Detail_Point_Tables() = Detail_Points{};
  const std::string none = Written([](FILE* f) { Write_Detail_Points_Block(f); });
  Detail_Point_Tables() = points;
  const std::string block = Written([](FILE* f) { Write_Detail_Points_Block(f); });
  Free_Detail_Points();
  const size_t at = example.find(none);
  if (at == std::string::npos) {
    ADD_FAILURE() << "the example's detail points are not the empty tables";
    return example;
  }
  return example.substr(0, at) + block + example.substr(at + none.size());
}

// That document as the program's component, with the verification kinds
// and the result tables' formats beside the program; false when a file
// cannot be written.
bool Write_Example(const Started_Program& program, const Detail_Points& points) {
  return Write_All(program.File("-.INP"), Example_With(points)) &&
         Write_All(program.dir.File("MORA.def"), testing_files::Source_File("nachweise/data/nachweis-sample.def")) &&
         Write_All(program.dir.File("BEXATAB.DEF"), testing_files::Source_File("resview/data/BEXATAB.DEF"));
}

// An output scope as the detail-point table offers it.
struct Scope {
  std::string name;
  int kind = kScopeIndividual;
  Oli_Props settings{};
};

// "maximal", "standard", and "individuell" with every switch off, each of
// the 18 alone and all of them on.
std::vector<Scope> Dialog_Scopes() {
  std::vector<Scope> scopes{{"maximal", kScopeMaximal, {}}, {"standard", kScopeStandard, {}}};
  scopes.push_back({"individuell, alle aus", kScopeIndividual, {}});
  for (int n = 0; n < kOliPropsFields; ++n) {
    Scope s{"individuell, nur Schalter " + std::to_string(n), kScopeIndividual, {}};
    s.settings.v[n] = 1;
    scopes.push_back(s);
  }
  Scope all{"individuell, alle an", kScopeIndividual, {}};
  for (int& v : all.settings.v) v = 1;
  scopes.push_back(all);
  return scopes;
}

// The list passes the lint, and every block holding text renders some of
// it (a block read but laid out as nothing is a blank page in the PDF).
void Expect_Whole_List(const std::string& bytes, const std::string& what) {
  const Oli_Document read = Oli_Read_Bytes(bytes, what);
  for (const Oli_Warning& w : read.warnings) ADD_FAILURE() << Oli_Format_Warning(w);
  const Oli_Pages pages = Oli_Lay_Out(read);
  std::vector<bool> rendered(read.blocks.size(), false);
  for (const Oli_Page& page : pages.pages)
    for (const Oli_Item& item : page.items)
      if (item.kind == Oli_Item::kText && item.block >= 0 && item.block < static_cast<int>(rendered.size()))
        rendered[static_cast<size_t>(item.block)] = true;
  for (size_t i = 0; i < read.blocks.size(); ++i) {
    const Oli_Block& b = read.blocks[i];
    if (b.kind != Oli_Block::kTable) continue;
    bool text = false;
    for (const Oli_Line& row : b.rows) text = text || row.text.find_first_not_of(' ') != std::string::npos;
    for (const std::vector<std::string>& group : b.captions)
      for (const std::string& line : group) text = text || line.find_first_not_of(' ') != std::string::npos;
    if (text && !rendered[i]) ADD_FAILURE() << what << ":" << b.line << ": a table with text renders nothing";
  }
}

// The lists of the example calculated with the detail points `points`
// (empty when the calculation failed).
struct Lists {
  std::string members;  // NWLS.OLI
  std::string support;  // NWLP.OLI
};
Lists Calculated(const Detail_Points& points) {
  Reset_All_State();
  Started_Program program;
  if (!Write_Example(program, points) || Load_Input_Document() != 1) {
    ADD_FAILURE() << "the example is not loaded";
    return {};
  }
  if (Run_Calculation() == 0) ADD_FAILURE() << "not calculated";
  return {Read_All(program.File("NWLS.OLI")), Read_All(program.File("NWLP.OLI"))};
}

// The sections of a list, each from a contents mark to the next: a point's
// text of one library run.
std::vector<std::string> Point_Sections(const std::string& list) {
  std::vector<std::string> sections;
  const std::string mark = "\n#CONTENTS\n";
  for (size_t at = list.find(mark); at != std::string::npos;) {
    const size_t next = list.find(mark, at + 1);
    sections.push_back(list.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return sections;
}

// Every scope at once, each on a member point of its own (0.5 m apart from
// 1 m below the head): each point's sections of the cross-section list
// pass the lint on their own, and so does the whole list. The design's
// lines per combination stand where the scope asks for the protocol
// "lastkombinationsweise", and only there.
TEST(DetailPointLists, EveryScopeOfAMemberPointGivesAListThatPassesTheLint) {
  const std::vector<Scope> scopes = Dialog_Scopes();
  Detail_Points points;
  std::vector<std::string> titles;
  for (size_t i = 0; i < scopes.size(); ++i) {
    const double s = 1.0 + 0.5 * static_cast<double>(i);
    points.members.push_back({1, 0, scopes[i].kind, s, scopes[i].settings});
    titles.push_back(Vuk_Format("\n#CONTENTS\n Detailnachweispunkt bei z = %.2f m\n", s));
  }
  const std::string list = Calculated(points).members;
  const std::vector<std::string> sections = Point_Sections(list);
  for (size_t i = 0; i < scopes.size(); ++i) {
    const Oli_Props& scope = *Effective_Member_Scope(points.members[i]);
    const bool per_combination = scope.v[10] && scope.v[11];
    int found = 0;
    bool design_lines = false;
    for (const std::string& section : sections) {
      if (section.rfind(titles[i], 0) != 0) continue;
      ++found;
      Expect_Whole_List(section, "NWLS.OLI, " + scopes[i].name);
      design_lines = design_lines || section.find("Bemessungsschnittgrößen:") != std::string::npos;
    }
    EXPECT_GT(found, 0) << scopes[i].name << ": the point is not listed";
    EXPECT_EQ(design_lines, per_combination) << scopes[i].name;
  }
  Expect_Whole_List(list, "NWLS.OLI");
}

// The node point at the foot gives its scope to the foot's support
// point: one calculation per scope.
TEST(DetailPointLists, EveryScopeOfANodePointGivesAListThatPassesTheLint) {
  for (const Scope& scope : Dialog_Scopes()) {
    Detail_Points points;
    points.nodes.push_back({2, scope.kind, scope.settings});
    const std::string list = Calculated(points).support;
    EXPECT_NE(list.find("\n#CONTENTS\n Auflager B bei x = 20.00 m\n"), std::string::npos) << scope.name;
    Expect_Whole_List(list, "NWLP.OLI, " + scope.name);
  }
}

// Member points with the section description alone (switch 0), with the
// verification summary alone (switch 10), and with the standard scope: the
// description of the pile's section (D = 0.88 m: r = 44.0 cm, its bars 5 cm
// inside the face) and the design's text under the heading of the
// verification stand in their tables, though the list's first run writes
// the description before any point was designed.
TEST(DetailPointLists, AMemberPointsTablesHoldTheirTexts) {
  const std::string description =
      " Querschnittsbeschreibung\n0 0 -1 -1\n   Kreis:  r = 44.0 cm\n"
      "   Achsabstände:  außen = 5.0 cm  (innen = 0.0 cm)\n#END_OF_TEXT\n";
  const std::string design = " DIN 1045-1 Bemessung\n0 0 -1 -1\n   DIN 1045-1 (8.08)\n   Material: C20/25, B500A";
  struct Case {
    const char* name;
    int kind;
    int only;  // the one switch on, -1 for none
    double s;
    bool description, design;
  } cases[] = {
      {"switch 0", kScopeIndividual, 0, 5.0, true, false},
      {"switch 10", kScopeIndividual, 10, 6.0, false, true},
      {"standard", kScopeStandard, -1, 7.0, true, true},
  };
  Detail_Points points;
  for (const Case& c : cases) {
    Oli_Props settings{};
    if (c.only >= 0) settings.v[c.only] = 1;
    points.members.push_back({1, 0, c.kind, c.s, settings});
  }
  const std::vector<std::string> sections = Point_Sections(Calculated(points).members);
  for (const Case& c : cases) {
    const std::string title = Vuk_Format("\n#CONTENTS\n Detailnachweispunkt bei z = %.2f m\n", c.s);
    std::string text;  // the point's sections of both library runs
    for (const std::string& section : sections)
      if (section.rfind(title, 0) == 0) text += section;
    ASSERT_FALSE(text.empty()) << c.name;
    EXPECT_EQ(text.find(description) != std::string::npos, c.description) << c.name << text;
    EXPECT_EQ(text.find(design) != std::string::npos, c.design) << c.name << text;
  }
}

// The visible text of an output-list line: a format code (0xCE and the
// byte after it) and a brace group from 0xCE '{' to its '}' take no column.
std::string Visible(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\xCE') {
      out += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '{') {
      i = line.find('}', i);
      if (i == std::string::npos) break;
    } else {
      ++i;
    }
  }
  return out;
}

// The combination tables of a member point, calculated through the
// program: every "max"/"min" row, of the combinations' table and of their
// extremes, ends its six displacements at column 57 and its six forces at
// column 111, the blocks the table's head bounds (8.5 | 57 | 111.5: a lead
// of 9 columns, "   Typ   " in the head, then 6 x 8 and 6 x 9). Names with
// a subscript ("u╬\\x╬r") and without ("N", "T") alike.
TEST(DetailPointLists, ACombinationRowsValuesStandInTheirColumns) {
  Started_Program program;
  Detail_Points points;
  points.members.push_back({1, 0, kScopeMaximal, 5.0, {}});
  ASSERT_TRUE(Write_Example(program, points));
  ASSERT_EQ(frame_testing::Run_Program(program, std::string(kCalculate) + kEnd), 0);
  const std::string list = Read_All(program.File("NWLS.OLI"));
  const size_t head = list.find(" ╬b╬_Ergebnisse der Lastkombinationen╬r\n1 1 -1 -1 3 0 0 0 0 0 0 0 2\n 8.50 57.00 111.50\n");
  ASSERT_NE(head, std::string::npos) << list;
  const size_t end = list.find("#END_OF_TEXT", head);
  ASSERT_NE(list.find("Extremierung der Lastkombinationen", head), std::string::npos);
  ASSERT_LT(list.find("Extremierung der Lastkombinationen", head), end);
  std::set<std::string> names;
  size_t at = list.find('\n', head);
  while (at < end) {
    const size_t next = list.find('\n', at + 1);
    const std::string row = Visible(list.substr(at + 1, next - at - 1));
    at = next;
    if (row.rfind("  max ", 0) != 0 && row.rfind("  min ", 0) != 0) continue;
    // "max", the name, then the values: the ends of the 6th and the 12th.
    std::vector<size_t> ends;
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != ' ' && (i + 1 == row.size() || row[i + 1] == ' ')) ends.push_back(i + 1);
    ASSERT_GE(ends.size(), 14u) << row;
    names.insert(row.substr(6, ends[1] - 6));
    EXPECT_EQ(ends[7], 57u) << row;
    EXPECT_EQ(ends[13], 111u) << row;
  }
  // u, φ, N, Q, T and M: every component of the 12 has its rows.
  EXPECT_EQ(names.size(), 12u);
}

// The calculation runs the verification library twice (the load-case
// results, then the verifications), and both write a point's text: its
// heading stands once, at the head of all of it, in either list. The point
// at 6 m lists only its verifications (switch 10): the second run's text
// alone, which stays under its own heading, not the last point's.
TEST(DetailPointLists, APointsHeadingStandsOnce) {
  Detail_Points points;
  Oli_Props verifications{};
  verifications.v[10] = 1;
  points.members.push_back({1, 0, kScopeStandard, 5.0, {}});
  points.members.push_back({1, 0, kScopeIndividual, 6.0, verifications});
  points.members.push_back({1, 0, kScopeStandard, 7.0, {}});
  points.nodes.push_back({2, kScopeStandard, {}});
  const Lists lists = Calculated(points);
  struct Case {
    const std::string& list;
    const char* heading;
    const char* first;  // the first run's text, "" for none
    const char* second;  // the second run's
  } cases[] = {
      {lists.members, "\n#CONTENTS\n Detailnachweispunkt bei z = 5.00 m\n", " Lastfallergebnisse\n", " DIN 1045-1 Bemessung\n"},
      {lists.members, "\n#CONTENTS\n Detailnachweispunkt bei z = 6.00 m\n", "", " DIN 1045-1 Bemessung\n"},
      {lists.members, "\n#CONTENTS\n Detailnachweispunkt bei z = 7.00 m\n", " Lastfallergebnisse\n", " DIN 1045-1 Bemessung\n"},
      {lists.support, "\n#CONTENTS\n Auflager B bei x = 20.00 m\n", " Lastfallergebnisse\n", "DIN 1045-1 Bemessung\n"},
  };
  EXPECT_EQ(Point_Sections(lists.members).size(), 3u);
  // The free head's point and the foot.
  EXPECT_EQ(Point_Sections(lists.support).size(), 2u);
  for (const Case& c : cases) {
    std::string section;
    int found = 0;
    for (const std::string& s : Point_Sections(c.list))
      if (s.rfind(c.heading, 0) == 0) section = s, ++found;
    ASSERT_EQ(found, 1) << c.heading;
    const size_t first = section.find(c.first);
    EXPECT_NE(first, std::string::npos) << section;
    EXPECT_NE(section.find(c.second, first), std::string::npos) << section;
    if (!*c.first) EXPECT_EQ(section.find("Lastfallergebnisse"), std::string::npos) << section;
  }
}

// A full disk cuts one of the calculation's files short: a box names the
// file and the reason, the cut file does not stay, and the end's status
// says output was lost. A cut detail-point list keeps the output list from
// the printer (it would include the list, or stand beside it, as whole); a
// cut result-tree file is no part of it, so the list is printed whole.
TEST(DetailPointLists, AFileCutShortIsNamedAndNeverPrintedAsWhole) {
  struct Case {
    const char* suffix;
    long bytes;  // the disk takes these of the file
    bool printed;
  } cases[] = {{"NWLS.OLI", 10000, false}, {"NWLP.OLI", 5000, false}, {"BEMS.PVW", 1000, true}};
  for (const Case& c : cases) {
    Started_Program program;
    // The cross-section list holds what its detail point lists.
    Detail_Points points;
    if (std::string(c.suffix) == "NWLS.OLI") points.members.push_back({1, 0, kScopeMaximal, 5.0, {}});
    ASSERT_TRUE(Write_Example(program, points)) << c.suffix;
    testing_files::ScratchDir box;
    testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
    static Vuk_File_Fault g_fault;
    g_fault = {std::string("Bauteil") + c.suffix, c.bytes};
    const int status = frame_testing::Run_Program(program, std::string(kCalculate) + kPrint + kEnd, nullptr,
                                                  [] { Vuk_Set_File_Fault(g_fault); });
    Vuk_Set_File_Fault({});
    EXPECT_EQ(status, kVukOutputLostStatus) << c.suffix;
    bool named = false;
    for (const Shown_Message_Box& b : Shown_Message_Boxes())
      named = named || b.lines == std::vector<std::string>{"Die Druckliste wurde nicht geschrieben:",
                                                           program.File(c.suffix) +
                                                               ": kein Platz mehr auf dem Datenträger"};
    EXPECT_TRUE(named) << c.suffix;
    EXPECT_FALSE(std::filesystem::exists(program.File(c.suffix))) << c.suffix << ": no cut file stays";
    int lists = 0;
    for (const std::string& name : testing_files::Entries(box.path())) {
      std::string extension = std::filesystem::path(name).extension().string();
      for (char& ch : extension) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (extension != ".OLI") continue;
      ++lists;
      EXPECT_EQ(name.find(c.suffix), std::string::npos) << c.suffix << ": " << name;
      Expect_Whole_List(Read_All(box.File(name)), box.File(name));
    }
    EXPECT_EQ(lists > 0, c.printed) << c.suffix;
  }
}

// The file of the generated load collectives, written and read back during
// the run, refused by a full disk from its first byte: a box names it with
// the reason, the run fails (its window asks before it is left without
// results), nothing is printed, and the end's status says output was lost.
// Read back empty, the design of the generated collectives went missing
// from the list without a word.
TEST(DetailPointLists, TheGeneratedCollectivesRefusedByTheDiskFailTheRun) {
  Started_Program program;
  ASSERT_TRUE(Write_Example(program, Detail_Points{}));
  testing_files::ScratchDir box;
  testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
  const int status =
      frame_testing::Run_Program(program, std::string(kCalculate) + "answer yes\n" + kPrint + kEnd, nullptr,
                                 [] { Vuk_Set_File_Fault({"BauteilLGRP.TMP", 0}); });
  Vuk_Set_File_Fault({});
  EXPECT_EQ(status, kVukOutputLostStatus);
  bool named = false;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    named = named || b.lines == std::vector<std::string>{"Eine Hilfsdatei wurde nicht geschrieben:",
                                                         program.File("LGRP.TMP") +
                                                             ": kein Platz mehr auf dem Datenträger"};
  EXPECT_TRUE(named);
  EXPECT_TRUE(testing_files::Entries(box.path()).empty()) << "nothing printed";
  for (const char* list : {"_pfh.oli", "_ERG.OLI", "LGRP.TMP"})
    EXPECT_FALSE(std::filesystem::exists(program.File(list))) << list;
}

// The other files the run writes and reads back, refused by a full disk
// from their first byte, end the run the same way: the verifications' input
// (its refusal was a calculation message only, the pile list printed
// without its design chapters and status 0), the axis points' exchange file
// (read back as damaged, the same) and the file through which the
// collectives of the rule groups are generated (the design of those
// collectives missing without a word).
TEST(DetailPointLists, TheRunsWorkFilesRefusedByTheDiskFailTheRun) {
  for (const char* file : {"NWIN.TMP", "sys2.xtr", "FLKA.TMP"}) {
    SCOPED_TRACE(file);
    Started_Program program;
    ASSERT_TRUE(Write_Example(program, Detail_Points{}));
    testing_files::ScratchDir box;
    testing_files::EnvGuard outbox{"VUK_OUTBOX", box.path().c_str()};
    static std::string faulted;
    faulted = std::string("Bauteil") + file;
    const int status =
        frame_testing::Run_Program(program, std::string(kCalculate) + "answer yes\n" + kPrint + kEnd, nullptr,
                                   [] { Vuk_Set_File_Fault({faulted, 0}); });
    Vuk_Set_File_Fault({});
    EXPECT_EQ(status, kVukOutputLostStatus);
    int named = 0;
    for (const Shown_Message_Box& b : Shown_Message_Boxes())
      if (b.lines == std::vector<std::string>{"Eine Hilfsdatei wurde nicht geschrieben:",
                                              program.File(file) + ": kein Platz mehr auf dem Datenträger"})
        ++named;
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(testing_files::Entries(box.path()).empty()) << "nothing printed";
    for (const std::string list : {std::string("_pfh.oli"), std::string("_ERG.OLI"), std::string(file)})
      EXPECT_FALSE(std::filesystem::exists(program.File(list))) << list;
  }
}

}  // namespace detail_lists_test
