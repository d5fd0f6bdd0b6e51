#include "tarvextr/results/nwsect.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/testing/run_testing.h"

namespace nwsect_test {

using run_testing::Driver;

constexpr int kEX = 0x10000000;  // pair number of the export list

// The design kernel's side of a collective: protocol lines for the points
// the verification selects (U 0.95 at point 0, 1.2 elsewhere).
int Kernel_Exit_Lastkollektiv(NachweisDaten* data, Nachweis* v, Lastkollektiv* k, Nw_Result* r, void* user,
                              int index) {
  for (int i = 0; i < Window_Point_Count(); ++i) {
    if (!Point_Passes_Filter(data, i)) continue;
    Print_Lastkollektiv_Header(i, k);
    Write_NW_Max_Ausnutzung(i, i == 0 ? 0.95 : 1.2);
  }
  return Pvw_Exit_Lastkollektiv(data, v, k, r, user, index);
}

const Nachweis_Kind* g_kind = nullptr;
const Nachweis_Kind* Kind_Of(int) { return g_kind; }

// Points 0 and 1 on member 2 (selected), point 2 on member 4 (not
// selected); NW numbers 3, 1, 2; one collective of G = 10.
struct Run_Fixture {
  Driver d;
  Nachweis_Ops ops = Pvw_Default_Ops;
  std::vector<int> member_map{0, 0, 1};
  std::vector<int> member_numbers{2, 4};
  std::vector<int> first_point{0, 2};

  Run_Fixture() {
    d.members = {2, 2, 4};
    d.positions = {1.5f, 3.0f, 0.5f};
    d.by_number = {{1, {10.0, 10.0, 10.0}}};
    ops.Exit_Lastkollektiv = Kernel_Exit_Lastkollektiv;
    d.kind.ops = &ops;
    d.kind.member_map = member_map.data();
    d.kind.member_count = 2;
    d.kind.member_numbers = member_numbers.data();
    d.kind.first_point = first_point.data();
    g_kind = &d.kind;
    NachweisDaten* data = New_NachweisDaten(1, 0, 0, Kind_Of);
    data->param = &d.kind;
    data->objects[0] = 1;
    Nachweis* v = Create_Nachweis_In(d.tree, 0, 1, 1, "B", 0, data);
    Einwirkung* g = d.c.Action(0, kKlasseStaendig, 1);
    Lastkollektiv* k = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, 1, 11, "LK");
    Add_Lastkollektiv_Entry(k, 2, d.c.Case(g, 1, 1), 1.0, 1.0);
  }
};

// A run whose list NWLS.OLI the disk cuts after 10 bytes: the box names the
// list once, the output is marked lost, and no cut list is left as whole.
void Run_With_The_List_Cut_Short(Run_Fixture& f) {
  Set_NW_List_File("NWLS.OLI");
  Vuk_Set_File_Fault({"K1NWLS.OLI", 10});
  ASSERT_EQ(f.d.Run(), 1);
  Vuk_Set_File_Fault({});
  const std::string name = Component_File_Name("NWLS.OLI");
  int named = 0;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    if (b.lines == std::vector<std::string>{"Die Druckliste wurde nicht geschrieben:",
                                            name + ": kein Platz mehr auf dem Datenträger"})
      ++named;
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(Vuk_Output_Lost());
  EXPECT_FALSE(Component_File_Exists("NWLS.OLI"));
  EXPECT_EQ(Cut_Component_Lists(), std::vector<std::string>{"NWLS.OLI"});
}

TEST(NachweisSections, ResultListOfDetailPoints) {
  Run_Fixture f;
  f.d.pairs = {{0, 3}, {1, 1}, {2, 2}};
  App_Hooks& h = Get_App_Hooks();
  // The section opens a table that the point's result ends.
  h.Point_Section_NW = [](int point, NachweisDaten*, Nachweis*, int, int) {
    Begin_Block_Table(Current_NWDP_File());
    return std::fprintf(Current_NWDP_File(), "1 0 0\n Abschnitt %d\n0 0 -1 -1\n", point);
  };
  h.Point_Filter_NW = [](int point) { return point == 1 ? 0 : 0xFFFF; };
  ASSERT_EQ(f.d.Run(), 1);
  const std::string flags_reset = "#SETFLAGS\n 0\n\n", end = "#END_OF_TEXT\n" + flags_reset;
  EXPECT_EQ(f.d.File("NWLB.OLI"),
            // NW 1: title, section, end of its table; the filter stops its
            // protocol lines, so its empty protocol ends no table.
            "\n#CONTENTS\n Detailnachweispunkt 1:  Stab 2 bei s = 3.00 m\n\n"
            "\n#SHOWTABLE\n1 0 0\n Abschnitt 1\n0 0 -1 -1\n#END_OF_TEXT\n" +
                flags_reset +
                // NW 2: member not selected, only the title.
                "\n#CONTENTS\n Detailnachweispunkt 2:  Stab 4 bei s = 0.50 m\n\n"
                // NW 3: the protocol lines follow its result, in a text
                // block of their own.
                "\n#CONTENTS\n Detailnachweispunkt 3:  Stab 2 bei s = 1.50 m\n\n"
                "\n#SHOWTABLE\n1 0 0\n Abschnitt 0\n0 0 -1 -1\n#END_OF_TEXT\n"
                "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
                "  ╬bLastkollektiv 1:╬r LK\n"
                "   Max. Ausnutzung:  U = 0.950  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n" +
                end);
  EXPECT_FALSE(Component_File_Exists("NWND.TMP"));
  EXPECT_FALSE(Component_File_Exists("NWDP.TMP"));
}

// A full disk cuts the result list short: a box names it, it is removed,
// and a later run of the same calculation adds nothing to it (that part
// would stand as the whole list) until the list is begun afresh.
TEST(NachweisSections, AResultListCutShortStaysLostUntilBegunAgain) {
  Run_Fixture f;
  f.d.pairs = {{0, 3}, {1, 1}};
  ASSERT_NO_FATAL_FAILURE(Run_With_The_List_Cut_Short(f));
  // The next run of the calculation, with room on the disk.
  Set_NW_List_File("NWLS.OLI");
  ASSERT_EQ(f.d.Run(), 1);
  EXPECT_FALSE(Component_File_Exists("NWLS.OLI"));
  EXPECT_EQ(Cut_Component_Lists(), std::vector<std::string>{"NWLS.OLI"});
  // Begun afresh (the first run of a calculation does so), the list is
  // whole again.
  EXPECT_TRUE(Close_Component_List(Open_Component_File("NWLS.OLI", "w"), "NWLS.OLI"));
  Set_NW_List_File("NWLS.OLI");
  ASSERT_EQ(f.d.Run(), 1);
  EXPECT_NE(f.d.File("NWLS.OLI").find("Detailnachweispunkt 3:"), std::string::npos);
  EXPECT_TRUE(Cut_Component_Lists().empty());
}

// A later run of the calculation adds its text under the points' headings
// of the list, written beside the earlier list and put in its place when
// whole. Killed while writing it (the file-size limit's signal), the run
// leaves the earlier list whole; rewritten in place, it left a torn one. A
// full disk during that writing is named in a box and leaves neither (the
// earlier list lacks this run's text) and nothing beside it.
TEST(NachweisSections, ALaterRunCutShortLeavesNoTornList) {
  Run_Fixture f;
  f.d.pairs = {{0, 3}, {1, 1}};
  for (int run = 0; run < 2; ++run) {
    Set_NW_List_File("NWLS.OLI");
    ASSERT_EQ(f.d.Run(), 1);
    // Later runs leave the points untitled, as the calculation's do.
    Get_App_Hooks().Point_Title = [](char* text, int, int, int, int, const float*) {
      text[0] = '\0';
      return 1;
    };
  }
  const std::string earlier = f.d.File("NWLS.OLI");
  // The second run went under the headings of the first.
  size_t headings = 0;
  for (size_t at = earlier.find("#CONTENTS"); at != std::string::npos; at = earlier.find("#CONTENTS", at + 1))
    ++headings;
  ASSERT_EQ(headings, 2u);
  auto Hidden_Files = [&f] {
    std::vector<std::string> hidden;
    for (const auto& entry : std::filesystem::directory_iterator(f.d.dir.path()))
      if (entry.path().filename().string()[0] == '.') hidden.push_back(entry.path().filename().string());
    return hidden;
  };

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No file of the run grows past the list's earlier size by much.
    const rlimit limit{static_cast<rlim_t>(earlier.size() + 16), static_cast<rlim_t>(earlier.size() + 16)};
    std::signal(SIGXFSZ, SIG_DFL);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    Set_NW_List_File("NWLS.OLI");
    f.d.Run();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(f.d.File("NWLS.OLI"), earlier);
  for (const std::string& name : Hidden_Files()) std::remove((f.d.dir.path() + "/" + name).c_str());

  ASSERT_NO_FATAL_FAILURE(Run_With_The_List_Cut_Short(f));
  EXPECT_EQ(Hidden_Files(), std::vector<std::string>{});
}

TEST(NachweisSections, MaxAusnutzung) {
  struct Case {
    double u;
    const char* line;
  } cases[] = {
      {0.95, "Max. Ausnutzung:  U = 0.950  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n"},
      {1.0004, "Max. Ausnutzung:  U = 1.000  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n"},
      {1.0005, "Max. Ausnutzung:  U = 1.000  >  1   \x88   ╬bNachweis nicht erfüllt╬r\n"},
      {1.2, "Max. Ausnutzung:  U = 1.200  >  1   \x88   ╬bNachweis nicht erfüllt╬r\n"},
  };
  for (const Case& c : cases) {
    int n = 0;
    EXPECT_EQ(testing_files::Written([&](FILE* f) { n = Write_Max_Ausnutzung(f, nullptr, c.u); }), c.line) << c.u;
    EXPECT_EQ(n, static_cast<int>(std::string(c.line).size())) << c.u;
  }
  EXPECT_EQ(Write_Max_Ausnutzung(nullptr, "   ", 0.5), 0);
  EXPECT_EQ(Write_NW_Max_Ausnutzung(0, 0.5), 0) << "no protocol file";
}

// The protocol services between the start and the end of a verification.
TEST(NachweisSections, ProtocolServices) {
  Driver d;
  d.members = {1, 1};
  d.pairs = {{0, 4}};  // point 1 has no NW number
  Nachweis* v = d.Verification(1);
  Extremierung* top = Create_Extremierung_In(v, kLastkollektiv_Lastfall, 1, 1, "E");
  Extremierung* sub = Create_Extremierung(kLastkollektiv_Lastfall, 3, 3, "S");
  sub->parent = top;
  Extremierung group_set{};
  group_set.head.type = kExtr_Gruppe;
  group_set.head.number = 5;
  d.Load();
  ASSERT_NE(Open_NWDP(nullptr), nullptr);
  Build_Run_Number_Lists();
  Begin_Nachweis_Sections(Get_Nachweis_Data(v), v, 0, 0);
  App_Hooks& h = Get_App_Hooks();
  EXPECT_EQ(Print_Extremierung_Header(0, 2, 1, top), 0) << "no component name hook";
  EXPECT_EQ(NW_Protocol_Target(), nullptr);
  h.Component_Name_NW = [](int key, int, void*) { return key == 2 ? "My" : nullptr; };
  EXPECT_GT(Print_Extremierung_Header(0, 2, 1, top), 0);
  EXPECT_NE(NW_Protocol_Target(), nullptr);
  Print_Extremierung_Header(0, 2, 0, sub);
  Print_Extremierung_Header(0, 2, 1, &group_set);
  EXPECT_EQ(Print_Extremierung_Header(0, 1, 1, top), 0) << "the hook names no component 1";
  Print_Protocol_Heading(0, "Biegung");
  EXPECT_EQ(Print_Protocol_Heading(1, "ohne Nummer"), 0);
  EXPECT_EQ(Print_Protocol_Heading(0, nullptr), 0);
  EXPECT_EQ(NW_Point_Filter(0), 0xFFFF);
  EXPECT_EQ(NW_Point_Filter(1), 0);
  h.Point_Filter_NW = [](int) { return 0x5; };
  EXPECT_EQ(Print_Protocol_Heading(0, "gefiltert"), 0x5) << "bit 1 clear stops the line";
  EXPECT_EQ(NW_Protocol_Target(), nullptr);
  EXPECT_EQ(Begin_NW_Protocol_Masked(0, 0x4), 0x4);
  EXPECT_NE(NW_Protocol_Target(), nullptr);
  EXPECT_EQ(Begin_NW_Protocol_Masked(0, 0x2), 0);
  EXPECT_EQ(NW_Protocol_Target(), nullptr);
  End_Nachweis_Sections(Get_Nachweis_Data(v), v, nullptr, nullptr, 0, 0);
  testing_files::Stream out;
  ASSERT_EQ(Copy_NWDP_Block(out.f, 4, 0, kNwdpDetailPoint), 1);
  // No table was opened in the point's block, so none is ended there; the
  // protocol, appended at the end, stands in a text block.
  EXPECT_EQ(testing_files::Stream_Bytes(out.f),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            "  ╬bExtremierung 1:╬r max My\n"
            "  ╬bExtremierung 1/3:╬r min My\n"
            "  ╬bLastkollektivgruppe 5:╬r max My\n"
            "  ╬bBiegung╬r\n"
            "#END_OF_TEXT\n#SETFLAGS\n 0\n\n");
  // No NW lists were built: nothing is written, NWDP.TMP is still closed.
  EXPECT_EQ(Assemble_NW_Result_List(), 0);
  EXPECT_EQ(Current_NWDP_File(), nullptr);
  EXPECT_FALSE(Component_File_Exists("NWLB.OLI"));
  Free_Extremierung(sub);
  Free_VUKParam(&group_set.head);
}

// The export: sections, records of the points, then their blocks in the
// sorted order, or in the order the key list recorded them.
TEST(NachweisSections, ExportFile) {
  struct Case {
    const char* name;
    bool key_list;
    bool plain_writer;  // the run keeps NWEP.TMP; Write_EX_File writes the file
    const char* params;
  } cases[] = {
      {"sorted", false, false, "\n#VXP_PARAM\nP5\nP7\n"},
      {"key list", true, false, "\n#VXP_PARAM\nP7\nP5\n"},
      {"plain writer", false, true, "\n#VXP_PARAM\nP5\nP7\n"},
  };
  for (const Case& c : cases) {
    Driver d;
    d.members = {2, 3};
    d.positions = {1.5f, 0.25f};
    d.pairs = {{0, kEX + 7}, {1, kEX + 5}};
    d.Verification(1, "B");
    Reset_Key_List(c.key_list ? 1 : 0);
    Get_App_Hooks().Point_Block_EX = [](int point) {
      return std::fprintf(Get_Nwep_File(), "P%d\n", Get_Point_EX_Number(point));
    };
    Set_EX_Switches(c.plain_writer ? 2 : 0);
    ASSERT_EQ(d.Run(), 1) << c.name;
    if (c.plain_writer) {
      EXPECT_NE(Get_Nwep_File(), nullptr) << "kept open by the run";
      EXPECT_EQ(Write_EX_File(), 1);
      EXPECT_EQ(Write_EX_File(), 0) << "nothing left to assemble";
    }
    const std::string ex2 = d.File(".EX2");
    const std::string zeros15 = [] {
      std::string s;
      for (int i = 0; i < 15; ++i) s += " 0.000000e+000";
      return s;
    }();
    const std::string objects = "\n#VXP_OBJECTS\n"
                                "\n0x3 1 «Punkt 7: Stab 2 bei s = 1.50 m» 7 0\n1\n3 16 0\n 2 0 0\n 1.500000e+000" +
                                zeros15 +
                                "\n0\n\n#VXP_OBJECT_EOD\n"
                                "\n0x3 2 «Punkt 5: Stab 3 bei s = 0.25 m» 5 0\n1\n3 16 0\n 3 0 0\n 2.500000e-001" +
                                zeros15 +
                                "\n0\n\n#VXP_OBJECT_EOD\n"
                                "\n0x1 3 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n";
    EXPECT_EQ(ex2.rfind("\n#VXP_HEADER\n\n0x2 1 «VUKExportObject_Header» 0 0\n0\n3 0 6\n", 0), 0u) << c.name;
    const size_t einw = ex2.find("\n0x1 1 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n\n#VXP_EINWNCHW\n");
    const size_t at = ex2.find("\n0x1 2 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n" + objects + c.params);
    EXPECT_NE(einw, std::string::npos) << c.name << ex2;
    EXPECT_NE(at, std::string::npos) << c.name << ex2;
    EXPECT_LT(einw, at) << c.name;
    EXPECT_EQ(ex2.substr(ex2.size() - std::string(c.params).size()), c.params) << c.name;
    EXPECT_FALSE(Component_File_Exists("NWEP.TMP")) << c.name;
  }
}

// A node with NW 4 and EX 9 at (1, 2.5, -0.5); a coordinate count of 5 is
// taken as 3 in the title and in the export record.
TEST(NachweisSections, NodeTitleAndRecord) {
  Driver d;
  std::string bytes;
  const auto word = [&](int32_t w) { bytes.append(reinterpret_cast<const char*>(&w), 4); };
  const auto real = [&](float v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
  word(1);  // members
  word(0);  // points
  word(1);  // node numbers
  word(1);  // nodes
  word(0);  // point pairs
  word(12);
  real(1.0f);
  real(2.5f);
  real(-0.5f);
  word(2);
  word(0);
  word(4);
  word(0);
  word(kEX + 9);
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  Set_Node_Value_Count(3);
  ASSERT_EQ(Load_Detail_Points(f), 1);
  std::fclose(f);
  Set_Node_Coordinates(5);
  ASSERT_NE(Open_NWDP(nullptr), nullptr);
  ASSERT_NE(Open_Nwep_File(nullptr), nullptr);
  Write_NW_Node_Text(0);
  EXPECT_EQ(Write_EX_Node_Record(0), 1);
  EXPECT_EQ(Write_EX_Node_Record(1), 0) << "outside the window";
  testing_files::Stream list, records;
  ASSERT_EQ(Copy_NWDP_Block(list.f, 4, 0, kNwdpDetailNode), 1);
  ASSERT_EQ(Copy_Nwep_Block_Current(records.f, -3, 0, kNwdpDetailNode), 1);
  EXPECT_EQ(testing_files::Stream_Bytes(list.f),
            "\n#CONTENTS\n Detailnachweisknoten 12 bei x = 1.00 m, y = 2.50 m, z = -0.50 m\n");
  std::string zeros9;
  for (int i = 0; i < 9; ++i) zeros9 += " 0.000000e+000";
  EXPECT_EQ(testing_files::Stream_Bytes(records.f),
            "\n0x4 1 «Knoten 12 bei x = 1.00 m, y = 2.50 m, z = -0.50 m» 9 0\n0\n3 12 0\n 12 3 0\n"
            " 1.000000e+000 2.500000e+000 -5.000000e-001" +
                zeros9 + "\n");
  Close_NWDP();
  Close_Nwep_File();
}

}  // namespace nwsect_test
