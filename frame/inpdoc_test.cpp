#include "frame/inpdoc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/scales.h"
#include "bexalib/system0.h"
#include "btnfelka2/bemopseiten.h"
#include "frame/detailpt.h"
#include "frame/framestate.h"
#include "frame/globdat.h"
#include "frame/testing/frame_testing.h"
#include "itools/compfile.h"
#include "material/tprofil.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/tsbeiw.h"

namespace inpdoc_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Stream;
using testing_files::Write_All;
using testing_files::Written;

std::string Source(const std::string& name) {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  return std::string(dir ? dir : "..") + "/" + name;
}

std::string Defaults_Document() {
  return Written([](FILE* f) { EXPECT_EQ(Write_Input_Document(f), 0); });
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}


std::vector<std::string> Box_Lines() {
  std::vector<std::string> all;
  for (const auto& b : Shown_Message_Boxes())
    for (const auto& l : b.lines) all.push_back(l);
  return all;
}

// A new pile starts on the current codes the program offers, as the general
// settings and the axial resistance dialog would set them: EN 1992-1-1 with
// its partial factors, DIN EN 1997-1 with DIN 1054:2010, the empirical
// values of EA-Pfähle 2012, a shaft without foot enlargement, and the
// passive earth resistance of DIN 4085 on curved slip surfaces from
// φ' = 30° on for the bedding.
void Choose_Current_Codes() {
  PfhParam* q = Current_PfhParam();
  q->concrete_code = 4;
  q->earth_pressure_basis = 2;
  Init_Teilsicherheitsbeiwerte(4, &q->rc_factors);
  q->din1054_edition = 2;
  PfahlDaten* p = Current_Pfahl();
  p->resistance_options[1] = 2;
  p->enlarged_base = 0;
}

// The program writes the example from its defaults, and the bundled template
// from them with the pile's section (its length and the closing record) and
// the current codes, so that a new pile calculates; both read back to the
// same bytes.
TEST(InputDocumentTest, TemplateAndExampleAreTheDefaultsAndReadBackIdentically) {
  Started_Program program;
  const std::string defaults = Defaults_Document();
  EXPECT_EQ(Read_All(Source("examples/Pfahl1-.INP")), defaults);
  Stream in(defaults);
  ASSERT_EQ(Read_Input_Document(in.f), 0);
  EXPECT_EQ(Defaults_Document(), defaults);
  New_Abschnitt(New_Abschnitt(nullptr));
  Set_Pfahl_Abschnitt(First_Abschnitt());
  Set_Pfahl_Laenge(Current_Pfahl());
  Update_Abschnitt_Positions();
  Choose_Current_Codes();
  const std::string with_section = Defaults_Document();
  EXPECT_EQ(Read_All(Source("frame/mora.inp")), with_section);
  Free_Document_Data();
  Stream template_in(with_section);
  ASSERT_EQ(Read_Input_Document(template_in.f), 0);
  EXPECT_EQ(Defaults_Document(), with_section);

  // Rows 10 to 14 of the global data: exchange mode to division.
  const std::vector<std::string> lines = Lines(defaults);
  std::vector<std::string> rows;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("2 0.000000E+000", 0) == 0) rows.assign(lines.begin() + i - 1, lines.begin() + i + 4);
  const std::vector<std::string> expected = {
      "2", "2 0.000000E+000 0.000000E+000 1.000000E+000", "15",
      "50 1.000000E-007 1.000000E-007 1.000000E-007 1.000000E-004 1.000000E-004 1.000000E-004",
      "1 3 1.000000E+000 1.000000E+000 5.000000E-001 1.000000E+000 1.000000E-001"};
  EXPECT_EQ(rows, expected);
}

// A document with sections and detail points, as the program writes it,
// reads and writes the same bytes (also a seed of the document's fuzz target).
TEST(InputDocumentTest, DocumentWithSectionsReadsBackIdentically) {
  Started_Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 3.0;
  Abschnitt* b = New_Abschnitt(a);
  b->length = 1.5;
  New_Abschnitt(b);
  Update_Abschnitt_Positions();
  Detail_Member_Point p;
  p.member = 2;
  p.s = 0.5;
  Detail_Point_Tables().members.push_back(p);
  const std::string doc = Defaults_Document();
  EXPECT_EQ(Read_All(Source("fuzz/corpus/eingabedatei/sections.inp")), doc);
  Free_Document_Data();
  Free_Detail_Points();
  Stream in(doc);
  ASSERT_EQ(Read_Input_Document(in.f), 0) << testing::PrintToString(Box_Lines());
  EXPECT_EQ(Count_Abschnitt_Records(), 3);
  EXPECT_EQ(Count_Detail_Points_On_Sections(), 1);
  EXPECT_EQ(Defaults_Document(), doc);
}

// A pile with a load case that carries a head load and a line load along
// the shaft reads and writes the same bytes (also a seed of the document's
// fuzz target).
TEST(InputDocumentTest, DocumentWithLoadsReadsBackIdentically) {
  Started_Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 8.0;
  New_Abschnitt(a);
  Update_Abschnitt_Positions();
  Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseStaendig, 0, 1, 1, "Auflast", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(g, 1, 1, 1, "Kopflast", 0, nullptr, nullptr);
  auto* head = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
  head->aux->picture = 3;  // along the pile axis
  head->aux->load[0] = 1000.0;
  auto* shaft = static_cast<Linienlast*>(Add_New_Lastobjekt(lc, kLoadTypeLinienlast, nullptr)->data);
  shaft->start = 0;
  shaft->end = 1;
  shaft->aux->picture = 1;
  shaft->aux->start[0] = 2.5;
  shaft->aux->end[0] = 5.0;
  const std::string doc = Defaults_Document();
  EXPECT_EQ(Read_All(Source("fuzz/corpus/eingabedatei/loads.inp")), doc);
  Free_Document_Data();
  Stream in(doc);
  ASSERT_EQ(Read_Input_Document(in.f), 0) << testing::PrintToString(Box_Lines());
  const Lastfall* read = Get_Lastfall(Get_Einwirkung(Current_Einwirkungen(), 0), 0);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(Count_Lastobjekte(read), 2);
  const auto* h = static_cast<const Einzellast*>(Get_Lastobjekt(read, 0)->data);
  EXPECT_EQ(h->aux->picture, 3);
  EXPECT_DOUBLE_EQ(h->aux->load[0], 1000.0);
  const auto* l = static_cast<const Linienlast*>(Get_Lastobjekt(read, 1)->data);
  EXPECT_EQ(l->end, 1);
  EXPECT_DOUBLE_EQ(l->aux->end[0], 5.0);
  EXPECT_EQ(Defaults_Document(), doc);
}

// The tail of a global-data chapter after the result-table block, as the
// given version stored it.
struct Old_Chapter {
  const char* name;
  std::string text;
  int result;
};

TEST(GlobalDataTest, OlderVersionsReadOnlyTheirFields) {
  Started_Program program;
  Global_Data& g = Frame().global;
  g.program_mode = 2;
  g.second_mode = 5;
  g.design_standard = 3;
  // Version 3: orientation, then option bits 0, the iteration count 0, the
  // six tolerances (-1 keeps its default, 0 too), division mode 1 with count 7.
  Stream v3(
      "3\n1 0.0 1.0 0.0\n0\n0 -1 0 2e-7 0 0 3e-4\n1 7 2.0 2.0 0.3 2.0 0.2\n1 2 3 4 5 6 7 8 9\n9");
  ASSERT_EQ(Read_Global_Data(v3.f), 0);
  EXPECT_EQ(g.program_mode, 2);
  EXPECT_EQ(g.second_mode, 5);
  EXPECT_EQ(g.design_standard, 3);
  EXPECT_EQ(g.orientation, 1);
  EXPECT_DOUBLE_EQ(g.direction[1], 1.0);
  EXPECT_EQ(g.option_bits, 0xB);
  EXPECT_EQ(g.limits.max_iterations, 50);
  EXPECT_DOUBLE_EQ(g.limits.group_a[0], 1e-7);  // -1 kept the default
  EXPECT_DOUBLE_EQ(g.limits.group_a[2], 1e-7);
  EXPECT_DOUBLE_EQ(g.limits.group_a[6], 2e-7);
  EXPECT_DOUBLE_EQ(g.limits.group_b[6], 3e-4);
  EXPECT_EQ(g.division.mode, 1);
  EXPECT_EQ(g.division.count, 3);
  EXPECT_DOUBLE_EQ(g.division.d1, 1.0);
  EXPECT_DOUBLE_EQ(g.division.d5, 0.2);
  EXPECT_EQ(g.reserve[8], 9);

  // Division mode 0 takes the stored values; version 1 spreads its four
  // tolerances over the translations and rotations.
  Stream v2("2\n3\n60 1 2 3 4 5 6\n0 7 2.0 3.0 0.4 5.0 0.2\n0 0 0 0 0 0 0 0 0\n");
  ASSERT_EQ(Read_Global_Data(v2.f), 0);
  EXPECT_EQ(g.division.count, 7);
  EXPECT_DOUBLE_EQ(g.division.d1, 2.0);
  EXPECT_DOUBLE_EQ(g.division.d3, 3.0);
  EXPECT_DOUBLE_EQ(g.division.d4, 0.4);
  EXPECT_DOUBLE_EQ(g.division.d2, 5.0);
  EXPECT_EQ(g.option_bits, 0xB);
  EXPECT_EQ(g.limits.max_iterations, 60);
  Stream v1("1\n4 20 0.5 0.25 0.125 0.0625\n");
  ASSERT_EQ(Read_Global_Data(v1.f), 0);
  EXPECT_EQ(g.option_bits, 0xF);
  EXPECT_DOUBLE_EQ(g.limits.group_a[2], 0.5);
  EXPECT_DOUBLE_EQ(g.limits.group_a[5], 0.25);
  EXPECT_DOUBLE_EQ(g.limits.group_b[1], 0.125);
  EXPECT_DOUBLE_EQ(g.limits.group_a[6], 1e-7);
  Stream short_v2("2\n3\n60 1 2\n");
  EXPECT_EQ(Read_Global_Data(short_v2.f), 1);
}

// The chapter carries the creep-and-shrinkage switch of the design options:
// reading it hands it to them.
TEST(GlobalDataTest, CreepSwitchReachesTheDesignOptions) {
  Started_Program program;
  Global_Data& g = Frame().global;
  for (int stored : {0, 1}) {
    g.bemop_flag = stored;
    const std::string chapter = Written([](FILE* f) { EXPECT_EQ(Write_Global_Data(f), 0); });
    g.bemop_flag = 1 - stored;
    Set_Bemop_Global_Flag(1 - stored);
    Stream in(chapter);
    ASSERT_EQ(Read_Global_Data(in.f), 0) << stored;
    EXPECT_EQ(g.bemop_flag, stored);
    EXPECT_EQ(Get_Bemop_Global_Flag(), stored);
  }
}

TEST(GlobalDataTest, ImportedSectionsAreStoredAndMirroredInTheExchangeFile) {
  Started_Program program;
  QImport_Entry* used = New_QImport_Entry();
  used->kind = 3;
  std::snprintf(used->name, sizeof used->name, "%-24s", "Q1");
  Add_QImport_Refcount(used, 1);
  New_QImport_Entry()->kind = 3;  // nothing refers to it
  const std::string chapter = Written([](FILE* f) { ASSERT_EQ(Write_Global_Data(f), 0); });
  const std::string exchange = "\n#Q000001\n 3 0 /\n 'Q1                      ' /\n";
  EXPECT_EQ(Read_All(program.File("LIRO.EIN")), exchange);
  // Reading reloads the store and rewrites the exchange file.
  Free_All_QImport_Entries();
  Write_All(program.File("LIRO.EIN"), "alt\n");
  Stream doc(chapter);
  ASSERT_EQ(Read_Global_Data(doc.f), 0);
  EXPECT_EQ(Count_QImport_Entries(), 1);
  EXPECT_EQ(Read_All(program.File("LIRO.EIN")), exchange);
}

TEST(GlobalDataTest, TemperatureProfilesAreKeptBesideTheDocument) {
  Started_Program program;
  Clear_Temperaturprofil_Speicher();
  // Without profiles no "_HOT.EIN" stays, also not a stale one.
  Write_All(Component_File_Name("_HOT.EIN"), " 1\n");
  std::string chapter = Written([](FILE* f) { ASSERT_EQ(Write_Global_Data(f), 0); });
  EXPECT_EQ(Component_File_Exists("_HOT.EIN"), 0);
  // One stored profile is written with the chapter and read back with it.
  Temperaturprofil p{};
  p.branddauer = 90;
  p.breite = 30, p.hoehe = 50;
  Temperaturpunkt punkte[2];
  punkte[0].nummer = 1, punkte[1].nummer = 2;
  punkte[1].y = 1.0, punkte[1].temperatur = 500.0;
  p.gitter.art = 1, p.gitter.anzahl = 2, p.gitter.punkte = punkte;
  ASSERT_EQ(Store_Temperaturprofil(&p), 1);
  chapter = Written([](FILE* f) { ASSERT_EQ(Write_Global_Data(f), 0); });
  EXPECT_EQ(Component_File_Exists("_HOT.EIN"), 1);
  Clear_Temperaturprofil_Speicher();
  Stream doc(chapter);
  ASSERT_EQ(Read_Global_Data(doc.f), 0);
  EXPECT_EQ(Temperaturprofil_Anzahl(), 1);
  Clear_Temperaturprofil_Speicher();
}

TEST(InputDocumentTest, NewerGlobalDataIsRefusedAndEndsTheStart) {
  Started_Program program;
  std::string doc = Defaults_Document();
  const size_t at = doc.find("\n17\n");
  ASSERT_NE(at, std::string::npos);
  doc.replace(at, 4, "\n18\n");
  ASSERT_TRUE(Write_All(program.File("-.INP"), doc));
  EXPECT_EQ(Load_Input_Document(), 0);
  const std::vector<std::string> expected = {"Alte Programmversion -> kann Daten nicht lesen!",
                                             "Lesefehler [globale Daten] !!!", "Zeile 2", "Lesefehler !!!",
                                             program.File("-.INP")};
  EXPECT_EQ(Box_Lines(), expected);
}

// A document of a newer data version than this program writes (1) is
// refused: read as current and saved, it would carry the newer program's
// chapters with this one's version.
TEST(InputDocumentTest, ANewerDataVersionIsRefused) {
  Started_Program program;
  std::string doc = Defaults_Document();
  const size_t line_end = doc.find('\n');
  ASSERT_EQ(doc.substr(0, line_end), "0 1");
  // Newer, no whole number or negative: a read error of line 1.
  for (const char* version : {"0 2", "0 99", "0 1x", "0 -1", "x 1"}) {
    const bool newer = version[2] == '2' || version[2] == '9';
    const size_t shown = Box_Lines().size();
    ASSERT_TRUE(Write_All(program.File("-.INP"), version + doc.substr(line_end)));
    EXPECT_EQ(Load_Input_Document(), 0) << version;
    const std::vector<std::string> all = Box_Lines();
    const std::vector<std::string> lines(all.begin() + static_cast<long>(shown), all.end());
    ASSERT_EQ(lines.size(), newer ? 5u : 4u) << version;
    if (newer) EXPECT_EQ(lines[0], "Alte Programmversion -> kann Daten nicht lesen!") << version;
    EXPECT_EQ(lines[lines.size() - 4], "Lesefehler [Versionsnummer] !!!") << version;
    EXPECT_EQ(lines[lines.size() - 3], "Zeile 1") << version;
    EXPECT_EQ(lines[lines.size() - 2], "Lesefehler !!!") << version;
    EXPECT_EQ(lines.back(), program.File("-.INP")) << version;
  }
  ASSERT_TRUE(Write_All(program.File("-.INP"), doc));
  EXPECT_EQ(Load_Input_Document(), 1) << "its own version";
}

// A FIFO in place of the document would block the start until a writer
// came; it is refused at once with its name.
TEST(InputDocumentTest, WhatIsNoRegularFileIsRefused) {
  Started_Program program;
  ASSERT_EQ(::mkfifo(program.File("-.INP").c_str(), 0644), 0);
  EXPECT_EQ(Load_Input_Document(), 0);
  const std::vector<std::string> expected = {"Die Eingabedatei", program.File("-.INP"),
                                             "ist nicht lesbar (keine gewöhnliche Datei) !!!", "Lesefehler !!!"};
  EXPECT_EQ(Box_Lines(), expected);
}

TEST(InputDocumentTest, WithoutDocumentTheTemplateIsRead) {
  Started_Program program;
  EXPECT_EQ(Load_Input_Document(), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(1), program.dir.File("mora.inp").substr(0, 0) +
                                                      program.dir.path() + "\\mora.inp");
  std::string doc = Defaults_Document();
  doc.replace(0, 3, "7 1");
  ASSERT_TRUE(Write_All(program.dir.File("mora.inp"), doc));
  EXPECT_EQ(Load_Input_Document(), 1);
  EXPECT_EQ(Frame().document_version, 7);
}

// A document cut anywhere in its verification chapter (in the detail
// points) is a read error, never a document that loads with what was cut
// away at its defaults. The settings chapter behind it only holds how the
// panes look: a cut there opens the document.
TEST(InputDocumentTest, ADocumentCutInItsVerificationChapterIsARefusedRead) {
  Started_Program program;
  const std::string doc = Read_All(Source("examples/Pfahl2-.INP"));
  const size_t points = doc.find("\n#SPECIALPOINTS");
  const size_t settings = doc.rfind("\n180 0 0 0 0 0\n");
  ASSERT_NE(points, std::string::npos);
  ASSERT_NE(settings, std::string::npos);
  for (size_t cut = points; cut < doc.size(); ++cut) {
    const size_t shown = Shown_Message_Boxes().size();
    Stream in(doc.substr(0, cut));
    if (cut >= settings) {
      EXPECT_EQ(Read_Input_Document(in.f), 0) << "cut after " << cut << " of " << doc.size() << " bytes";
      EXPECT_EQ(Shown_Message_Boxes().size(), shown) << cut;
      continue;
    }
    EXPECT_EQ(Read_Input_Document(in.f), kReadError) << "cut after " << cut << " of " << doc.size() << " bytes";
    ASSERT_GT(Shown_Message_Boxes().size(), shown) << cut;
    const std::vector<std::string>& box = Shown_Message_Boxes()[shown].lines;
    ASSERT_EQ(box.size(), 2u) << cut;
    EXPECT_EQ(box[0], "Lesefehler [Nachweise] !!!") << cut;
    EXPECT_EQ(box[1].rfind("Die Datei endet in Zeile ", 0), 0u) << cut << ": " << box[1];
  }
  Stream whole(doc);
  EXPECT_EQ(Read_Input_Document(whole.f), 0);
}

// The box names the line, and the field where the reader knows it.
TEST(InputDocumentTest, AReadErrorNamesLineAndField) {
  Started_Program program;
  const std::string doc = Read_All(Source("examples/Pfahl2-.INP"));
  struct Case {
    const char* name;
    const char* from;  // replaced once; what follows `to` is cut away when `cut`
    const char* to;
    bool cut;
    std::vector<std::string> box;
    const char* also_from = nullptr;  // a second place replaced once
    const char* also_to = nullptr;
  } cases[] = {
      {"decimal comma in the global data", " 0  3.000000e+001  6.666667e-001", " 0  3.000000e+001  6,666667e-001",
       false, {"Lesefehler [globale Daten, PFH_PARAM] !!!", "Zeile 10"}},
      {"decimal comma in the pile's diameter", " 0  8.800000e-001  0  0", " 0  8,800000e-001  0  0", false,
       {"Lesefehler [globale Daten, PFAHL] !!!", "Zeile 57"}},
      // The dialog offers a bored pile no square shaft.
      {"square shaft of a bored pile", " 0  8.800000e-001  0  0", " 1  8.800000e-001  0  0", false,
       {"Lesefehler [globale Daten, PFAHL] !!!", "Zeile 57"}},
      // States no dialog writes and no reading as the dialogs set them
      // without changing the design.
      {"steel flag on a bored pile", " 2.100000e+001  0  0  2  0 \n", " 2.100000e+001  0  1  2  0 \n", false,
       {"Lesefehler [globale Daten, PFAHL] !!!", "Zeile 52"}},
      {"micropile loaded transversely", " 2.100000e+001  0  0  2  0 \n", " 2.100000e+001  2  0  2  0 \n", false,
       {"Lesefehler [globale Daten, PFAHL] !!!", "Zeile 53"}},
      {"steel grade beyond the list", " 0  1  IPE300  5 \n", " 0  1  IPE300  65541 \n", false,
       {"Lesefehler [globale Daten, PFH_STAHL_PROFIL] !!!", "Zeile 62"}},
      {"ground water above the ground", " 0  1.000000e+002  1.000000e+002  1 \n",
       " 0  -2.000000e+000  -2.000000e+000  1 \n", false, {"Lesefehler [globale Daten, BODEN_PROFIL] !!!", "Zeile 74"}},
      {"lowest ground water above the highest", " 0  1.000000e+002  1.000000e+002  1 \n",
       " 1  1.000000e+002  5.000000e+001  1 \n", false, {"Lesefehler [globale Daten, BODEN_PROFIL] !!!", "Zeile 74"}},
      {"pile loaded along its axis without its external stability", "\n 1  0 \n 0  0.000000e+000 \n",
       "\n 0  0 \n 0  0.000000e+000 \n", false, {"Lesefehler [globale Daten, PFAHL] !!!", "Zeile 53"},
       "\n 1  1  1  0  2  1  8  3.000000e+007  0  0 \n", "\n 1  0  1  0  2  1  8  3.000000e+007  0  0 \n"},
      {"torsion on a steel pile", " 2.100000e+001  0  0  2  0 \n 1  0 \n", " 2.100000e+001  1  1  3  0 \n 1  1 \n",
       false, {"Lesefehler [globale Daten, PFAHL] !!!", "Zeile 53"}, "\n 1  1  1  0  2  1  8  3.000000e+007  0  0 \n",
       "\n 1  1  1  0  2  1  8  3.000000e+007  1  0 \n"},
      {"letter in a detail point's distance", "#SPECIALPOINTS 2\n0 0\n",
       "#SPECIALPOINTS 2\n0 1\n    1     0.5O0 0 2    1 1 0 1 1 1 0 1 1 2 1 0 1 2 1 0 0 0\n", false,
       {"Lesefehler [Nachweise] !!!", "Zeile 336, Feld «Abstand»"}},
      // The actions editor's exchange block could not carry the id: every
      // confirm of the editor would be refused.
      {"action id above a million", "\n0x1 2 «Q» 2 0\n", "\n0x1 2 «Q» 3333336 0\n", false,
       {"Lesefehler [Einwirkungen] !!!", "Zeile 314"}},
      // The result tables' block skips to its end mark behind each record.
      {"number no integer in the result tables' block", "\n#\n0\n#\n", "\n#\n1e999\n#\n", false,
       {"Lesefehler [globale Daten] !!!", "Zeile 93"}},
      {"word in the result tables' block", "\n#\n0\n#\n", "\n#\nabc\n#\n", false,
       {"Lesefehler [globale Daten] !!!", "Zeile 93"}},
  };
  for (const Case& c : cases) {
    std::string text = doc;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, std::strlen(c.from), c.to);
    if (c.cut) text.resize(at + std::strlen(c.to));
    if (c.also_from) {
      const size_t also = text.find(c.also_from);
      ASSERT_NE(also, std::string::npos) << c.name;
      text.replace(also, std::strlen(c.also_from), c.also_to);
    }
    const size_t shown = Shown_Message_Boxes().size();
    Stream in(text);
    EXPECT_EQ(Read_Input_Document(in.f), kReadError) << c.name;
    ASSERT_GT(Shown_Message_Boxes().size(), shown) << c.name;
    EXPECT_EQ(Shown_Message_Boxes()[shown].lines, c.box) << c.name;
  }
}

// The lines of the boxes shown while the program loads text as its
// document, which it must refuse.
std::vector<std::string> Boxes_Of_Loading(const Started_Program& program, const std::string& text) {
  EXPECT_TRUE(Write_All(program.File("-.INP"), text));
  const size_t shown = Box_Lines().size();
  EXPECT_EQ(Load_Input_Document(), 0);
  const std::vector<std::string> all = Box_Lines();
  return std::vector<std::string>(all.begin() + static_cast<long>(shown), all.end());
}

// The boxes of a read error in the chapter at the place.
std::vector<std::string> Read_Error_Boxes(const Started_Program& program, const std::string& chapter,
                                          const std::string& place) {
  return {"Lesefehler [" + chapter + "] !!!", place, "Lesefehler !!!", program.File("-.INP")};
}

// A number that is not finite is no value of any record: wherever the
// document holds one, the start ends with the chapter, the line and the
// document's name, also where the reader would take a record it cannot
// read as absent (the verification parameters).
TEST(InputDocumentTest, ANumberThatIsNotFiniteIsAReadErrorWithFileAndLine) {
  Started_Program program;
  const std::string doc = Read_All(Source("examples/Pfahl2-.INP"));
  struct Case {
    const char* name;
    const char* before;  // the number stands first in it
    const char* chapter;
    const char* line;
  } cases[] = {
      {"the pile's foot", "2.000000e+001  2.500000e+001  7.850000e+001", "globale Daten, PFAHL", "Zeile 50"},
      {"a soil layer's unit weight", "1.900000e+001  1.100000e+001  3.250000e+001", "globale Daten, BODEN_PROFIL",
       "Zeile 73"},
      {"an annex value", "5.000000e-002  1.000000e-001  2.000000e-004", "globale Daten", "Zeile 87"},
      {"the section's length", "20.000000\n", "Abschnitte", "Zeile 102"},
      {"a head load", "1.000000e+003  0.000000e+000", "Einwirkungen", "Zeile 312"},
      {"a verification parameter", "1.500 1.150 1.300", "Nachweise", "Zeile 330"},
  };
  for (const Case& c : cases) {
    const size_t at = doc.find(c.before);
    ASSERT_NE(at, std::string::npos) << c.name;
    ASSERT_EQ(doc.find(c.before, at + 1), std::string::npos) << c.name;
    const size_t length = std::strcspn(c.before, " \n");
    for (const char* number : {"inf", "-nan", "1e999"}) {
      std::string text = doc;
      text.replace(at, length, number);
      EXPECT_EQ(Boxes_Of_Loading(program, text), Read_Error_Boxes(program, c.chapter, c.line))
          << c.name << ", " << number;
    }
  }
}

// The same for the integers of the document: an id, a class, a flag or a
// count that reads "inf" or "nan" is no number of an older document and no
// record left out, but a read error at its line.
TEST(InputDocumentTest, AnIntegerThatIsNotFiniteIsAReadErrorWithFileAndLine) {
  Started_Program program;
  const std::string doc = Read_All(Source("examples/Pfahl2-.INP"));
  struct Case {
    const char* name;
    int line;  // of the example
    int word;  // the number's place in the line's words, from 1
    const char* chapter;
  } cases[] = {
      {"a result table's limit", 91, 1, "globale Daten"},
      {"an action's id", 303, 4, "Einwirkungen"},
      {"an action's class", 315, 2, "Einwirkungen"},
      {"the verification tree's parameter type", 326, 2, "Nachweise"},
      {"a verification setting", 331, 1, "Nachweise"},
  };
  for (const Case& c : cases) {
    size_t start = 0;
    for (int l = 1; l < c.line; ++l) start = doc.find('\n', start) + 1;
    size_t at = start;
    for (int w = 1;; ++w) {
      at = doc.find_first_not_of(" ", at);
      if (w == c.word) break;
      at = doc.find(' ', at);
    }
    const size_t length = doc.find_first_of(" \n", at) - at;
    for (const char* number : {"inf", "-nan"}) {
      std::string text = doc;
      text.replace(at, length, number);
      const std::string place = "Zeile " + std::to_string(c.line);
      EXPECT_EQ(Boxes_Of_Loading(program, text), Read_Error_Boxes(program, c.chapter, place))
          << c.name << ", " << number << ": " << text.substr(start, 40);
    }
  }
}

// Every integer of the example's chapters "Einwirkungen" and "Nachweise"
// (the settings chapter behind them never fails), outside names, replaced
// by a word that is no integer ("abc") or by one that reads as a number but
// as no integer ("1e999"): the document does not open as if it held a value
// there (a save would then drop what the reader skipped, as the load case
// behind a class word), but is a read error at the line. Integers missing
// at the end of a shorter line of an older document still read as 0.
TEST(InputDocumentTest, AWordWhereAnIntegerStandsIsAReadError) {
  Started_Program program;
  const std::string doc = Read_All(Source("examples/Pfahl2-.INP"));
  // The detail points behind the tree read a word they cannot read as 0,
  // and the settings chapter never fails: the sweep ends before both.
  const size_t settings = doc.find("\n#SPECIALPOINTS") + 1;
  // The actions chapter: the count of actions before the first header.
  const size_t first_header = doc.find("\n0x") + 1;
  const size_t actions = doc.rfind('\n', first_header - 2) + 1;
  std::vector<std::string> taken;
  int words = 0;
  int line = 1 + static_cast<int>(std::count(doc.begin(), doc.begin() + static_cast<long>(actions), '\n'));
  bool quoted = false;
  for (size_t i = actions; i < settings;) {
    const char c = doc[i];
    if (c == '\n') ++line;
    if (c == '\xAE' || c == '\xAF') quoted = c == '\xAE';
    if (quoted || std::isspace(static_cast<unsigned char>(c)) || c == '\xAF') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < doc.size() && !std::isspace(static_cast<unsigned char>(doc[end]))) ++end;
    const std::string word = doc.substr(i, end - i);
    const bool integer = (word.find_first_not_of("-0123456789") == std::string::npos &&
                          word.find_first_of("0123456789") != std::string::npos) ||
                         (word.size() > 2 && word.rfind("0x", 0) == 0);
    // Comment lines ("# PFAHL", "#SPECIALPOINTS 2") hold no value.
    const size_t line_start = doc.rfind('\n', i) == std::string::npos ? 0 : doc.rfind('\n', i) + 1;
    if (integer && doc[line_start] != '#') {
      ++words;
      for (const char* replacement : {"abc", "1e999"}) {
        std::string text = doc;
        text.replace(i, word.size(), replacement);
        ASSERT_TRUE(Write_All(program.File("-.INP"), text));
        if (Load_Input_Document() != 0)
          taken.push_back("line " + std::to_string(line) + ": " + word + " as " + replacement);
      }
    }
    i = end;
  }
  EXPECT_GT(words, 60);
  std::string listed;
  for (const std::string& t : taken) listed += t + "\n";
  EXPECT_TRUE(taken.empty()) << words << " integers, taken:\n" << listed;

  // The box names the chapter and the line: "abc" as the class of the
  // action Q (line 315), and as the parameter type of the verification tree
  // (line 326).
  for (const auto& [from, to, line, chapter] :
       {std::tuple{"\n0 2 1 1 0\n", "\n0 abc 1 1 0\n", 315, "Einwirkungen"},
        std::tuple{"\n0 0\n0x0 0", "\n0 abc\n0x0 0", 326, "Nachweise"}}) {
    std::string text = doc;
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), std::strlen(from), to);
    ASSERT_TRUE(Write_All(program.File("-.INP"), text));
    const size_t shown = Box_Lines().size();
    EXPECT_EQ(Load_Input_Document(), 0);
    const std::vector<std::string> all = Box_Lines();
    ASSERT_GE(all.size(), shown + 2);
    EXPECT_EQ(all[shown], std::string("Lesefehler [") + chapter + "] !!!");
    EXPECT_EQ(all[shown + 1], "Zeile " + std::to_string(line));
  }

  // The class line of the action Q (line 315: type id, class, subclass,
  // flags, code word) as an older document holds it, without code word.
  std::string older = doc;
  const size_t q = older.find("\n0 2 1 1 0\n") + 1;
  ASSERT_NE(q, 0u);
  older.replace(q, 9, "0 2 1 1");
  ASSERT_TRUE(Write_All(program.File("-.INP"), older));
  EXPECT_EQ(Load_Input_Document(), 1);
}

TEST(InputDocumentTest, SettingsChapterKeepsWhatItDoesNotHold) {
  Started_Program program;
  Frame_Values& fr = Frame();
  fr.tree_pane_width = 33;
  Stream two(" -5 1\n");
  EXPECT_EQ(Read_Settings_Chapter(two.f), 0);
  EXPECT_EQ(fr.system_pane_width, -1);
  EXPECT_EQ(fr.auto_calc, 1);
  EXPECT_EQ(fr.tree_pane_width, 33);
  Stream six("200 0 40 2 100 7\n5 0 1 1 1 1 1\n");
  EXPECT_EQ(Read_Settings_Chapter(six.f), 0);
  EXPECT_EQ(fr.system_pane_width, 200);
  EXPECT_EQ(fr.auto_calc, 0);
  EXPECT_EQ(fr.current_result_window, 2);
  EXPECT_EQ(fr.result_scroll, 7);
}

// The settings chapter holds how the panes and the drawings looked: the
// document opens whatever the chapter lacks or holds damaged, and what
// cannot be read, or is not finite, keeps its start value (the panes 180
// wide, result window 0, scrolled to 0; every display scale 1.0).
TEST(InputDocumentTest, ADamagedSettingsChapterOpensWithItsStartValues) {
  const std::string example = Read_All(Source("examples/Pfahl2-.INP"));
  const size_t settings = example.rfind("\n180 0 0 0 0 0\n");
  ASSERT_NE(settings, std::string::npos);
  const std::string chapters = example.substr(0, settings + 1);
  struct Case {
    const char* name;
    const char* settings;  // the document's last lines
    int width, window, scroll;
    double scale[5];
  } cases[] = {
      {"as written", "240 0 0 2 100 7\n5 0\n 0.5 0.4 0.6 0.7 0.8\n", 240, 2, 100, {0.5, 0.4, 0.6, 0.7, 0.8}},
      {"six scales stored", "240 0 0 2 100 7\n6 0\n 0.5 0.4 0.6 0.7 0.8\n", 240, 2, 100, {1, 1, 1, 1, 1}},
      {"one of five scales missing", "240 0 0 2 100 7\n5 0\n 0.5 0.4 0.6 0.7\n", 240, 2, 100, {0.5, 0.4, 0.6, 0.7, 1}},
      {"a scale inf", "240 0 0 2 100 7\n5 0\n 0.5 0.4 inf 0.7 0.8\n", 240, 2, 100, {0.5, 0.4, 1, 1, 1}},
      {"a scale -nan", "240 0 0 2 100 7\n5 0\n 0.5 0.4 -nan 0.7 0.8\n", 240, 2, 100, {0.5, 0.4, 1, 1, 1}},
      {"a scale 1e999", "240 0 0 2 100 7\n5 0\n 0.5 0.4 1e999 0.7 0.8\n", 240, 2, 100, {0.5, 0.4, 1, 1, 1}},
      {"cut in the scales", "240 0 0 2 100 7\n5 0\n 0.5 0.4", 240, 2, 100, {0.5, 0.4, 1, 1, 1}},
      {"no display scales", "240 0 0 2 100 7\n", 240, 2, 100, {1, 1, 1, 1, 1}},
      {"the width inf", "inf 0 0 2 100 7\n5 0\n 0.5 0.4 0.6 0.7 0.8\n", 180, 0, 0, {1, 1, 1, 1, 1}},
      // The line of numbers stops at the word: the rest reads as 0.
      {"a scroll position -nan", "240 0 0 2 -nan 7\n5 0\n 0.5 0.4 0.6 0.7 0.8\n", 240, 2, 0, {0.5, 0.4, 0.6, 0.7, 0.8}},
      {"no settings chapter", "", 180, 0, 0, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Started_Program program;
    ASSERT_TRUE(Write_All(program.File("-.INP"), chapters + c.settings));
    EXPECT_EQ(Load_Input_Document(), 1) << c.name;
    EXPECT_EQ(Box_Lines(), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(Frame().system_pane_width, c.width) << c.name;
    EXPECT_EQ(Frame().current_result_window, c.window) << c.name;
    EXPECT_EQ(Frame().system_scroll, c.scroll) << c.name;
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(Get_Display_Scale(i), c.scale[i]) << c.name << ", scale " << i;
  }
}

TEST(InputDocumentTest, OldDocumentsReadTheirVerificationsFromTheIniFile) {
  Started_Program program;
  std::string doc = Defaults_Document();
  doc.replace(0, 3, "0 0");
  ASSERT_TRUE(Write_All(program.File("-.INP"), doc));
  EXPECT_EQ(Load_Input_Document(), 0);
  // The chapter whose ".ini" file is missing begins in line 102.
  const std::vector<std::string> expected = {"Lesefehler [Nachweise] !!!", "Zeile 102", "Lesefehler !!!",
                                             program.File("-.INP")};
  EXPECT_EQ(Box_Lines(), expected);
}

TEST(InputDocumentTest, StoredFlagsWithoutTheChapterBitKeepTheDataVersionRead) {
  Started_Program program;
  std::string doc = Defaults_Document();
  const size_t at = doc.find("\n27\n");
  ASSERT_NE(at, std::string::npos);
  doc.replace(at, 4, "\n26\n");
  // An older data version than the program's 1 (a newer one is refused),
  // read from the document itself: the program's flags without bit 2.
  doc.replace(0, 3, "0 0");
  Frame().nw_flags &= ~kNwFlag_Ini;
  Stream in(doc);
  ASSERT_EQ(Read_Input_Document(in.f), 0);
  EXPECT_EQ(Frame().nw_flags, 26);
  const std::string again = Defaults_Document();
  EXPECT_EQ(again.substr(0, 4), "0 0\n");
  // Without bit 1 the chapter is no longer written.
  EXPECT_EQ(again.find("#SPECIALPOINTS"), std::string::npos);
}


NachweisDaten* Data_Of(const Nachweis* v) { return static_cast<NachweisDaten*>(v->nwdata); }

// The verifications' data and the editors' rows are written with the
// document and read back; the flags word says so without the program's
// flags changing.
TEST(InputDocumentTest, VerificationDataAndEditorRowsTravelWithTheDocument) {
  Started_Program program;
  Nachweise* tree = New_Nachweise();
  Free_Nachweise(Set_Current_Nachweise(tree));
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "DIN 1045-1 Bemessung", 31, nullptr);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->ops, Nw_Data_Type_Ops()) << "the host's type for every verification";
  // DIN 1045-1 partial factors of the persistent situation: gamma_c 1.5,
  // gamma_s 1.15.
  Data_Of(v)->values[2] = 1.5;
  Data_Of(v)->values[3] = 1.15;
  Data_Of(v)->ints[1] = 2;
  ASSERT_NE(Create_Lastkollektiv_In(v, 2, 1, 1000001, "LK 1"), nullptr);
  Nw_Aux_Table* t = Nw_Aux_Table_Of(v);
  ASSERT_NE(t, nullptr);
  int* row = Nw_Aux_Row(t, 0);  // the collective's row
  row[0] = 1;
  row[2] = 42;
  int* pairs = Nw_Aux_Pairs(t, 0, 2);
  pairs[0] = 7;
  pairs[3] = 0;
  ASSERT_NE(Create_Nachweis_In(tree, 0, 2, 2, "GZ 2", 472, nullptr), nullptr);

  const std::string doc = Defaults_Document();
  EXPECT_NE(doc.find("\n283\n2 "), std::string::npos) << "flags 27 with the data bit";
  // The second verification as the default type writes it: ten integers,
  // ten doubles, no rows of 12, no pairs.
  EXPECT_NE(doc.find("«GZ 2» 2 0\n472\n10 0 0 0 0 0 0 0 0 0 0\n10 0.000000 0.000000 0.000000 0.000000 0.000000 "
                     "0.000000 0.000000 0.000000 0.000000 0.000000\n0 12\n0 2\n0\n0\n0\n"),
            std::string::npos)
      << doc;

  Stream in(doc);
  ASSERT_EQ(Read_Input_Document(in.f), 0) << testing::PrintToString(Box_Lines());
  EXPECT_EQ(Frame().nw_flags, 27);
  const Nachweise* back = Current_Nachweise();
  ASSERT_EQ(Count_Nachweise(back), 2);
  const Nachweis* r = Get_Nachweis(back, 0);
  EXPECT_EQ(r->ops, Nw_Data_Type_Ops());
  EXPECT_DOUBLE_EQ(Data_Of(r)->values[2], 1.5);
  EXPECT_DOUBLE_EQ(Data_Of(r)->values[3], 1.15);
  EXPECT_EQ(Data_Of(r)->ints[1], 2);
  EXPECT_EQ(Count_Lastkollektive(r), 1);
  const Nw_Aux_Table* rt = Nw_Aux_Table_Of(r);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(Get_Nw_Aux_Row(rt, 0)[0], 1);
  EXPECT_EQ(Get_Nw_Aux_Row(rt, 0)[2], 42);
  ASSERT_NE(Get_Nw_Aux_Pairs(rt, 0), nullptr);
  EXPECT_EQ(Get_Nw_Aux_Pairs(rt, 0)[0], 7);
  EXPECT_EQ(Get_Nw_Aux_Pairs(rt, 0)[3], 0);
  EXPECT_EQ(Get_Nachweis(back, 1)->type_id, 472);
  // Read, the tree is brought in line with the actions: the verification is
  // marked as holding a collective, which is numbered from 1. The rows and
  // pairs stay as written, also the pairs of the collective without entries.
  std::string in_line = doc;
  const size_t marked = in_line.find("0x10000000 1 «DIN");
  const size_t numbered = in_line.find("«LK 1» 1000001 0\n");
  ASSERT_NE(marked, std::string::npos);
  ASSERT_NE(numbered, std::string::npos);
  in_line.replace(numbered, 17, "«LK 1» 1 0\n");
  in_line.replace(marked, 10, "0x10000002");
  EXPECT_EQ(Defaults_Document(), in_line);
  Stream again(in_line);
  ASSERT_EQ(Read_Input_Document(again.f), 0) << testing::PrintToString(Box_Lines());
  EXPECT_EQ(Defaults_Document(), in_line);
}

// Documents written before the data travelled hold the verification records
// without data lines: they read as before (the verifications get the data
// of a new one) and are written back in the new form.
TEST(InputDocumentTest, DocumentsWithoutVerificationDataStillRead) {
  Started_Program program;
  std::string doc = Defaults_Document();
  const size_t chapter = doc.find("\n27\n0 0\n");
  ASSERT_NE(chapter, std::string::npos);
  doc.replace(chapter, 8, "\n27\n2 0\n");
  const size_t points = doc.find("\n#SPECIALPOINTS");
  ASSERT_NE(points, std::string::npos);
  doc.insert(points,
             "0x10000007 1 «DIN 1045-1 Bemessung» 1 0\n31\n0\n1\n0x2 1 «LK 1» 1000001 0\n0\n0\n"
             "0x10000007 2 «GZ 2» 2 0\n472\n0\n0\n0\n");
  Stream in(doc);
  ASSERT_EQ(Read_Input_Document(in.f), 0) << testing::PrintToString(Box_Lines());
  EXPECT_EQ(Frame().nw_flags, 27);
  const Nachweise* back = Current_Nachweise();
  ASSERT_EQ(Count_Nachweise(back), 2);
  const Nachweis* v = Get_Nachweis(back, 0);
  EXPECT_STREQ(v->head.name, "DIN 1045-1 Bemessung");
  EXPECT_EQ(v->type_id, 31);
  ASSERT_EQ(Count_Lastkollektive(v), 1);
  EXPECT_STREQ(Get_Lastkollektiv(v, 0)->head.name, "LK 1");
  EXPECT_EQ(Get_Nachweis(back, 1)->type_id, 472);
  for (int i = 0; i < 2; ++i) {
    const Nachweis* w = Get_Nachweis(back, i);
    EXPECT_EQ(w->ops, Nw_Data_Type_Ops());
    ASSERT_NE(Nw_Aux_Table_Of(w), nullptr);
    EXPECT_DOUBLE_EQ(Data_Of(w)->values[0], 0.0);
  }
  const std::string again = Defaults_Document();
  EXPECT_NE(again.find("\n283\n2 "), std::string::npos);
  Stream in_again(again);
  ASSERT_EQ(Read_Input_Document(in_again.f), 0) << testing::PrintToString(Box_Lines());
  EXPECT_EQ(Count_Nachweise(Current_Nachweise()), 2);
  EXPECT_EQ(Defaults_Document(), again);
}

// A verification of another type would be written in a form the reader
// cannot take: the chapter fails instead.
TEST(InputDocumentTest, VerificationOfAnotherTypeFailsTheChapter) {
  Started_Program program;
  Nachweise* tree = New_Nachweise();
  Free_Nachweise(Set_Current_Nachweise(tree));
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "V", 31, nullptr);
  ASSERT_NE(v, nullptr);
  static const Nw_Type_Ops kOther = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  Free_Nw_Data(v->nwdata, v->ops);
  v->nwdata = nullptr;
  v->ops = &kOther;
  Written([](FILE* f) { EXPECT_EQ(Write_Input_Document(f), kWriteError); });
  EXPECT_EQ(Box_Lines(), std::vector<std::string>{"Schreibfehler [Nachweise] !!!"});
}

}  // namespace
