// The bundled example "Pfahl2": a bored pile of D 0.88 m from 0 to 20 m in
// sand under a permanent and a variable head load, calculated from its input
// document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexalib/loadutil.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcprep.h"
#include "calcrun/clcrun.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/resfind.h"
#include "calcrun/stahltxt.h"
#include "frame/detailpt.h"
#include "btnfelka2/stbemop.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "frame/testing/one_verdict.h"
#include "geotech/boden.h"
#include "itools/compfile.h"
#include "nachweise/nwmanage.h"
#include "pfahl1/pfahl.h"
#include "vank/vankbeam.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_generierung.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfh_nwclc.h"
#include "outlist/outlist.h"
#include "tarvextr/actions/nchwdata.h"
#include "resview/resprint.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/oli/olireader.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/results/resnode.h"
#include "vank/querschnitt.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx.h"

namespace pfahl2_test {

using frame_testing::Error_Rows;
using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Write_All;
using testing_files::Written;

std::string Source(const std::string& name) {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  return std::string(dir ? dir : "..") + "/" + name;
}

using frame_testing::Head_Load;

// The example as the program writes it from its input (other head loads:
// the axial forces of LF 1 and LF 2 and LF 2's horizontal force).
std::string Pfahl2_Document(double n1 = 1000.0, double n2 = 200.0, double h2 = 100.0) {
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kBohrpfahl;
  p.head[0] = p.head[1] = p.head[2] = 0.0;
  p.foot[0] = p.foot[1] = 0.0;
  p.foot[2] = 20.0;
  p.shaft_diameter = 0.88;
  p.enlarged_base = 0;
  p.resistance_mode = 0;
  p.resistance_options[1] = 2;  // EA-Pfähle 2012
  p.bedding_from_soil = 1;
  p.transverse_loading = 1;
  PfhParam& param = *Current_PfhParam();
  param.din1054_edition = 2;  // DIN 1054:2010
  param.e_modulus = 3.0e7;    // 30000 N/mm²
  param.bedding_adaptation = 0;
  Abschnitt* pile = New_Abschnitt(nullptr);
  pile->length = 20.0;
  New_Abschnitt(pile);
  Update_Abschnitt_Positions();
  // "Stahlrandabstand" 5 cm, entered as the section editor does: the
  // reinforcement's positions follow it.
  AbschnittQuerschnitt& section = Get_Abschnitt_Data(pile)->querschnitt;
  section.a = 0.05;
  Update_Querschnitt_Geometrie(&section);
  // Subclass 1, as the program keeps a permanent action once it has
  // written the actions for the calculation.
  Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 1, 1, 1, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
  Head_Load(g, 1, "LF 1", n1, 0.0);
  Head_Load(q, 2, "LF 2", n2, h2);
  return Written([](FILE* f) { EXPECT_EQ(Write_Input_Document(f), 0); });
}

// The example written by a program of its own, every state reset after it.
std::string Fresh_Pfahl2_Document(double n1 = 1000.0, double n2 = 200.0, double h2 = 100.0) {
  // Without the actions a document loaded before.
  Reset_All_State();
  std::string doc;
  {
    Started_Program program;
    doc = Pfahl2_Document(n1, n2, h2);
  }
  Reset_All_State();
  return doc;
}

// The document loaded as the component "Pfahl2" of the started program.
bool Load_Pfahl2(const Started_Program& program, const std::string& doc) {
  if (!Write_All(program.dir.File("Pfahl2-.INP"), doc)) return false;
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  return Load_Input_Document() == 1;
}

const ResultNode* Find_Node(int kind, int number) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == kind && n->number == number) return n;
  return nullptr;
}

// The head values (point 0) of the collective row of a verification kind in
// the axis collective node: N and the transverse force of the engine's own
// state at the point (values 27, 25 and 26).
struct Head {
  bool found = false;
  double n = 0.0, q = 0.0;
};
Head Collective_Head(int kind) {
  Head h;
  const ResultNode* node = Find_Node(1, 3);
  if (!node) return h;
  for (int r = 0; r < node->rows; ++r) {
    const auto* c = static_cast<const Lastkollektiv*>(node->row_objects[r]);
    if (!c || !c->verification || c->verification->type_id != kind) continue;
    ResultMatrix head{};
    if (!Get_Result_Node_Cell(node, r, 0, &head) || !head.data) return h;
    const double* v = head.data;
    h.found = true;
    h.n = v[27];
    h.q = std::hypot(v[25], v[26]);
    return h;
  }
  return h;
}

// The envelope of the verification of a kind at the supports (point 0,
// MIN and MAX of the 14 values), found as the pile's output finds it (by
// the kind code), the verifications its nodes of that number are linked
// to, and the row of its collective in the supports' collective node.
struct Verification_Envelope {
  bool found = false;
  std::vector<const Nachweis*> linked;
  double max[14] = {}, min[14] = {}, collective[14] = {};
};
Verification_Envelope Support_Envelope(int kind) {
  Verification_Envelope e;
  ResultMatrix envelope{};
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 2 && n->number == 100 * kind + 15 && n->rows == 1)
      e.linked.push_back(static_cast<const Nachweis*>(n->row_objects[0]));
  const ResultNode* lk = Find_Node(2, 3);
  if (!Find_Result_Node_Matrix(kind, 2, &envelope, nullptr, nullptr) || !lk || envelope.columns != 28) return e;
  for (int r = 0; r < lk->rows; ++r) {
    const auto* c = static_cast<const Lastkollektiv*>(lk->row_objects[r]);
    if (!c || !c->verification || c->verification->type_id != kind) continue;
    for (int k = 0; k < 14; ++k) {
      e.min[k] = envelope.data[k];
      e.max[k] = envelope.data[14 + k];
      e.collective[k] = lk->row_values[static_cast<long>(r) * lk->row_stride + k];
    }
    e.found = true;
  }
  return e;
}

// The result-tree files of the component folder, sorted.
std::vector<std::string> Pvw_Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".PVW") == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The kind of the verification at this place of the current tree (0 none).
int Kind_Of(int verification) {
  const Nachweis* v = Get_Nachweis(Current_Nachweise(), verification);
  return v ? v->type_id : 0;
}

// The collective of both load cases, with their partial factors (GZ 1B) or
// with 1.0 (GZ 2).
int Both_Load_Cases(bool factored, FILE* f) {
  std::fputs(factored ? " 1 /\n1 0 2 'G+Q' /\n1 1.0 1.35 /\n2 1.0 1.50 /\n" : " 1 /\n1 0 2 'G+Q' /\n1 1.0 1.0 /\n2 1.0 1.0 /\n",
             f);
  return 1;
}

// The verification management's generation of the rule groups, in its
// place: the collective of both load cases, for GZ 1B (kind 452) with their
// partial factors, for GZ 2 (kind 472) with 1.0; the others get none.
int Generated_Collectives(int verification, int group, FILE* f) {
  if (group != 0) return 0;
  const int kind = Kind_Of(verification);
  return kind == 452 || kind == 472 ? Both_Load_Cases(kind == 452, f) : 0;
}

TEST(Pfahl2, CalculatedFromItsDocument) {
  std::string doc = Fresh_Pfahl2_Document();
  EXPECT_EQ(Read_All(Source("examples/Pfahl2-.INP")), doc) << "the example is what the program writes";

  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  ASSERT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 2);
  ASSERT_EQ(Current_Pfahl()->foot[2], 20.0);
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives);

  ASSERT_NE(Run_Calculation(), 0);
  EXPECT_EQ(Read_All(program.dir.File("Pfahl2_BOP.EIN")).rfind("V2\n", 0), 0u) << "the factor file";
  // No red row but the checks that the pile's list names as failed.
  EXPECT_EQ(Error_Rows(), Pfh_Liste_Fehlermeldungen());
  // Values per point: axis 42, its envelope 39 MAX and 39 MIN; supports 14
  // and 28; one row per load case (LF 1, LF 2 and the generated skin
  // friction "qs,k"), one per action (G, Q) of the envelopes.
  const struct {
    int kind, number, values, rows;
  } nodes[] = {{1, 2, 42, 3}, {1, 6, 78, 2}, {2, 2, 14, 3}, {2, 6, 28, 2}};
  for (const auto& row : nodes) {
    const ResultNode* node = Find_Node(row.kind, row.number);
    ASSERT_NE(node, nullptr) << row.kind << "," << row.number;
    EXPECT_EQ(node->layers, row.values) << row.kind << "," << row.number;
    EXPECT_EQ(node->rows, row.rows) << row.kind << "," << row.number;
  }
  // GZ 1B (kind 452): 1.35 x 1000 + 1.50 x 200 = 1650 kN, 1.50 x 100 = 150
  // kN; GZ 2 (kind 472), characteristic: 1200 kN and 100 kN.
  const struct {
    int kind;
    double n, q;
  } heads[] = {{452, 1650.0, 150.0}, {472, 1200.0, 100.0}};
  for (const auto& row : heads) {
    const Head h = Collective_Head(row.kind);
    ASSERT_TRUE(h.found) << row.kind;
    EXPECT_NEAR(std::fabs(h.n), row.n, 0.005) << row.kind;
    EXPECT_NEAR(h.q, row.q, 0.005) << row.kind;
  }
  // The axis envelope of GZ 1B covers the pile from head to foot, each
  // point with its abscissa (as the pile output reads a point's level): the
  // smallest compression is the head's 1650 kN at x = 0, the largest is at
  // the foot, x = 20 m, where the pile's own weight has been added (this
  // collective holds no skin friction): 1650 + 1.35 x 25 x π/4 x 0.88² x 20
  // = 1650 + 1.35 x 304.11 = 2060.54 kN.
  {
    ResultMatrix env{};
    double* abscissae = nullptr;
    int rows = 0;
    ASSERT_EQ(Find_Result_Node_Matrix(452, 1, &env, &abscissae, &rows), 1);
    EXPECT_EQ(env.rows, Get_ClcBexa_NumPoints());
    ASSERT_EQ(rows, 1);
    ASSERT_NE(abscissae, nullptr);
    const struct {
      int (*search)(int, int, double*, int*, int**);
      double x;
    } extremes[] = {{&Find_Result_Minimum_Points, 20.0}, {&Find_Result_Maximum_Points, 0.0}};
    for (const auto& e : extremes) {
      double n = 0.0;
      int count = 0;
      int* points = nullptr;
      ASSERT_EQ(e.search(452, 7, &n, &count, &points), 0);
      ASSERT_EQ(count, 1);
      EXPECT_DOUBLE_EQ(abscissae[points[0]], e.x);
      EXPECT_NEAR(n, e.x == 0.0 ? -1650.0 : -2060.54, 0.01);
      std::free(points);
    }
  }
  EXPECT_EQ(Current_Pfahl_Boden()->Anzahl, 1);
  EXPECT_EQ(Current_Pfahl_Boden()->Schichten[0].Schichtdicke, 99.0) << "the soil as entered again";
  // The verification library ran over the supports and the axis: the foot
  // support (the only support point, fixed along the axis and about it) has
  // its list with its support conditions, the load cases with their
  // reactions and the verifications' combinations; the axis list is there,
  // empty without detail points. LF 1's foot reaction is the head load and
  // the pile's weight: 1000 + 25 x π/4 x 0.88² x 20 = 1304.11 kN.
  const std::string support_list = Read_All(program.dir.File("Pfahl2NWLP.OLI"));
  for (const char* text : {"#CONTENTS\n Auflager B bei x = 20.00 m\n",
                           " Lagerangaben\n0 0 -1 -1\n   r-Verschiebung: ----,  s-Verschiebung: ----,  "
                           "t-Verschiebung: fest\n   r-Verdrehung: ----,  s-Verdrehung: ----,  t-Verdrehung: fest\n",
                           " Lastfallergebnisse\n", " -1304.11 ",
                           " Nachweis 4:  DIN 1054:2010 Grundbruch ULS GEO-2\n", "Lastkollektivgruppe 1: BS-P"})
    EXPECT_NE(support_list.find(text), std::string::npos) << text;
  EXPECT_TRUE(Component_File_Exists("NWLS.OLI"));
  const std::vector<std::string> result_trees = Pvw_Files(program.dir.path());
  EXPECT_FALSE(result_trees.empty());
  // Each verification has one collective (its group's G+Q), so its envelope
  // at the foot is that collective's row of the collective node, MAX and
  // MIN alike; the node is linked to the program's verification.
  // GZ 1B and GZ 2 have kinds the library numbers alike (452, 472): each
  // envelope is found by its own kind and linked to its own verification
  // only, so neither is taken for the other.
  for (int kind : {452, 472}) {
    const Verification_Envelope e = Support_Envelope(kind);
    ASSERT_TRUE(e.found) << kind;
    ASSERT_EQ(e.linked.size(), 1u) << kind;
    ASSERT_NE(e.linked[0], nullptr) << kind;
    EXPECT_EQ(e.linked[0]->type_id, kind);
    for (int k = 0; k < 14; ++k) {
      EXPECT_NEAR(e.max[k], e.collective[k], 1e-9) << kind << " " << k;
      EXPECT_NEAR(e.min[k], e.collective[k], 1e-9) << kind << " " << k;
    }
  }
  for (const char* run_file : {"Pfahl2NWIN.TMP", "Pfahl2sys2.xtr", "Pfahl2sys4.xtr", "Pfahl2NMSG.OLI"})
    EXPECT_TRUE(Read_All(program.dir.File(run_file)).empty()) << run_file;

  // A second run on the same input gives the same results.
  double* x = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  const std::vector<double> first(values, values + static_cast<long>(count) * rhs * per);
  ASSERT_NE(Run_Calculation(), 0);
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  EXPECT_EQ(std::vector<double>(values, values + static_cast<long>(count) * rhs * per), first);
  EXPECT_EQ(Read_All(program.dir.File("Pfahl2NWLP.OLI")), support_list) << "written afresh, not added to";
  EXPECT_EQ(Pvw_Files(program.dir.path()), result_trees) << "the result trees under the same names again";
}

// One verdict in every place (Expect_One_Verdict), for the example, the
// example with LF 2's horizontal force raised to 400 kN and a tension pile
// (LF 1 and LF 2 pull), each with its reinforcement designed and its crack
// and stress checked: the design is given the collective of GZ 1B too, the
// serviceability checks that of GZ 2.
int Generated_Collectives_With_Design(int verification, int group, FILE* f) {
  const int kind = Kind_Of(verification);
  if (group != 0 || (kind != 31 && kind != 32 && kind != 34)) return Generated_Collectives(verification, group, f);
  return Both_Load_Cases(kind == 31, f);
}

TEST(Pfahl2, OneVerdictInEveryPlace) {
  struct Case {
    const char* name;
    double n1, n2, h2;
    const char* governs;  // the check whose reinforcement governs
  } cases[] = {
      {"example", 1000.0, 200.0, 100.0, "Rissnachweis"},
      {"H = 400 kN", 1000.0, 200.0, 400.0, "Spannungsnachweis"},
      // The serviceability checks start from the bending design, so they
      // find their strain plane where the rare combination cracks the
      // section (here pulling, or N 400 kN with M up to 533 kNm) and add
      // what they need beyond the design.
      {"tension pile", -1000.0, -200.0, 100.0, "Rissnachweis"},
      {"stress check adds bars", 300.0, 100.0, 400.0, "Spannungsnachweis"},
  };
  for (const Case& c : cases) {
    const std::string doc = Fresh_Pfahl2_Document(c.n1, c.n2, c.h2);
    Started_Program program;
    ASSERT_TRUE(Load_Pfahl2(program, doc)) << c.name;
    Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives_With_Design);
    // Two permanent load cases, empirical values for a tension pile: the
    // hints have their own tests.
    Pfh_Hinweis_Flags()[20] = Pfh_Hinweis_Flags()[13] = 0;
    ASSERT_NE(Run_Calculation(), 0) << c.name;
    const std::string pile = Read_All(program.dir.File("Pfahl2_pfh.oli"));
    ASSERT_NE(pile.find("Extremale Ergebnisse Biegebemessung"), std::string::npos) << c.name << ": designed";
    Frame().stale &= ~kStale_Results;
    std::filesystem::copy_file(Source("resview/data/BEXATAB.DEF"), program.dir.File("BEXATAB.DEF"));
    FILE* f = std::fopen(program.dir.File("Pfahl2XTMP.OLI").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Write_Output_List(f);
    std::fclose(f);
    const std::string list = Read_All(program.dir.File("Pfahl2XTMP.OLI"));
    // The pile's shear design applies the minimum stirrups, and its list
    // says so.
    const size_t options = pile.find("Nachweisparameter");
    ASSERT_NE(options, std::string::npos) << c.name;
    EXPECT_NE(pile.find(" mit Schubmindestbewehrung", options), std::string::npos) << c.name;
    EXPECT_EQ(pile.find("ohne Schubmindestbewehrung"), std::string::npos) << c.name;
    // In sand the bedding below the head exceeds the characteristic earth
    // resistance in each of them (see the example's README).
    EXPECT_GE(Pfh_Liste_Fehlermeldungen().size(), 1u) << c.name;
    EXPECT_NE(pile.find(std::string("Die maximal statische erforderliche Bewehrung (aus ") + c.governs + " ) beträgt:"),
              std::string::npos)
        << c.name;
    frame_testing::Expect_One_Verdict(c.name, pile, list);
  }
}

// ESC and "yes" at the first verification's row: the run ends without
// results and leaves none of its files, the program's actions in place.
TEST(Pfahl2, AbortInTheVerificationStepLeavesNoRunFiles) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives);
  Einwirkungen* actions = Current_Einwirkungen();
  Press_Key_When_Row_Written("Nachweis 1:", VUK_KEY_ESC);
  Queue_Message_Answer(1);
  EXPECT_EQ(Run_Calculation(), 0);
  EXPECT_EQ(Current_Einwirkungen(), actions);
  EXPECT_EQ(Count_Lastfaelle(actions), 2);
  for (const char* run_file : {"Pfahl2NWIN.TMP", "Pfahl2sys2.xtr", "Pfahl2sys4.xtr", "Pfahl2NWLP.OLI",
                               "Pfahl2NWLS.OLI", "Pfahl2NWDP.TMP"})
    EXPECT_FALSE(Component_File_Exists(run_file + 6)) << run_file;
}

// Every generated collective of a rule group shows its row "Lastkollektiv
// %d von %d" while the verification combines it: ESC and "yes" at the
// design's one collective end the run there.
TEST(Pfahl2, GeneratedCollectiveShowsItsProgressRow) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives_With_Design);
  Press_Key_When_Row_Written("Lastkollektiv 1 von 1", VUK_KEY_ESC);
  Queue_Message_Answer(1);
  EXPECT_EQ(Run_Calculation(), 0);
}

// ESC and "yes" at the second verification's row, after the first wrote
// its result trees: the trees go with the other run files, each by its
// name; a neighbour whose identifier begins with this one keeps its own.
TEST(Pfahl2, AbortRemovesTheResultTreesByName) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("Pfahl2-.INP"), doc));
  ASSERT_TRUE(Write_All(program.dir.File("Pfahl22X000.PVW"), "neighbour"));
  ASSERT_TRUE(Write_All(program.dir.File("Pfahl22BEMS.PVW"), "neighbour"));
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives);
  Press_Key_When_Row_Written("Nachweis 2:", VUK_KEY_ESC);
  Queue_Message_Answer(1);
  EXPECT_EQ(Run_Calculation(), 0);
  EXPECT_EQ(Pvw_Files(program.dir.path()), (std::vector<std::string>{"Pfahl22BEMS.PVW", "Pfahl22X000.PVW"}));
  for (const char* run_file : {"Pfahl2NWIN.TMP", "Pfahl2NWLP.OLI", "Pfahl2NWLS.OLI", "Pfahl2_PVW.OLI"})
    EXPECT_FALSE(Component_File_Exists(run_file + 6)) << run_file;
}

int Stale_Steel_Section(const Nachweis*, Stp_Daten* d) {
  d->gamma_m = 1.1;
  return 1;
}

// A detail point 5 m below the head whose output scope lists everything
// (the pile's own point leaves the section and the load cases out).
void Add_Listed_Detail_Point() {
  Add_Member_Detail_Point(1, 0, 5.0);
  Detail_Point_Tables().members.back().kind = kScopeMaximal;
}

// A detail point 5 m below the head gets its list in the axis run: its
// name, the load cases and the rows of the verifications' combinations.
TEST(Pfahl2, DetailPointListedInTheAxisRun) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives);
  Add_Listed_Detail_Point();
  // A steel list an earlier run wrote: this run has no steel verification,
  // so the result list must not include it.
  Get_Stp_Quelle().build = &Stale_Steel_Section;
  {
    Nachweise* steel = Create_Nachweise(0, 0, 0, nullptr, 0, nullptr);
    Create_Nachweis_In(steel, 0, 1, 1, "Stahl", 12, nullptr);
    Nachweise* pile = Set_Current_Nachweise(steel);
    ASSERT_EQ(Create_Stp_Oli(), 1);
    Set_Current_Nachweise(pile);
    Free_Nachweise(steel);
  }
  ASSERT_NE(Run_Calculation(), 0);
  FILE* include = std::tmpfile();
  EXPECT_EQ(Include_Stp_Oli(include), 0);
  EXPECT_EQ(std::ftell(include), 0L);
  std::fclose(include);
  EXPECT_FALSE(Component_File_Exists("_stp.oli"));
  const std::string list = Read_All(program.dir.File("Pfahl2NWLS.OLI"));
  for (const char* text : {"#CONTENTS\n Detailnachweispunkt bei z = 5.00 m\n", " Lastfallergebnisse\n",
                           "Lastkollektivgruppe 1: BS-P"})
    EXPECT_NE(list.find(text), std::string::npos) << text;
  // GZ 1B's collective at the point from its load cases' rows in the same
  // list (LF 1 with the pile's weight above: N = -(1000 + 25 x π/4 x 0.88²
  // x 5) = -1076.0, M 0; LF 2: N -200.0, M 115.48 kNm, by hand (Hetényi,
  // λ = 0.24163 1/m of the pile's C20/25) 100/λ·e^(-5λ)·sin 5λ = 115.6):
  // N = 1.35 x -1076.0 + 1.50 x -200.0 = -1752.6 kN, M = 1.50 x 115.48 =
  // 173.22 kNm, with its origin.
  const size_t row = list.find("max N  ");  // the name stands left in its two columns
  ASSERT_NE(row, std::string::npos);
  const std::string line = list.substr(row, list.find('\n', row) - row);
  for (const char* text : {" -1752.6 ", " 173.22 ", "1.35*Lf1+1.5*Lf2"})
    EXPECT_NE(line.find(text), std::string::npos) << text << " in " << line;
  // The reinforced-concrete verifications (design, crack and stress check)
  // are bound to the column verification's driver: the summary opens after
  // the combination table, once for each of them, before the geotechnical
  // verifications (which have none); that driver designs nothing yet, so no
  // summary rows follow.
  const size_t rc = list.find(" DIN 1045-1 Bemessung\n");
  const size_t opening = list.find(
      "#SETFLAGS\n 256\n\n\n#SHOWTABLE\n0 1 1\n ╬b╬_Nachweis der Lastkombinationen╬r\n \n0 0 -1 -1\n");
  ASSERT_NE(rc, std::string::npos) << list;
  ASSERT_NE(opening, std::string::npos) << list;
  EXPECT_GT(opening, rc);
  EXPECT_LT(opening, list.find("Grundbruch ULS GEO-2"));
  EXPECT_EQ(frame_testing::Count_Of(list, "Nachweis der Lastkombinationen"), 3u);
  EXPECT_LT(list.rfind("Nachweis der Lastkombinationen"), list.find("Grundbruch ULS GEO-2"));
  EXPECT_EQ(list.find("Zusammenfassung"), std::string::npos);
  // Both lists read as the output list includes them: the load cases'
  // table ends before the point's next title, so no later block is taken
  // for its rows. The verification's empty protocol block adds an end line
  // of its own after each combination table; the reader skips it.
  for (const char* name : {"Pfahl2NWLS.OLI", "Pfahl2NWLP.OLI"}) {
    const Oli_Document read = Oli_Read_Bytes(Read_All(program.dir.File(name)), name);
    for (const Oli_Warning& w : read.warnings)
      if (w.text != "unbalanced #END_OF_TEXT outside a block") ADD_FAILURE() << Oli_Format_Warning(w);
    int tables = 0, cases = 0;
    for (const Oli_Block& b : read.blocks) {
      if (b.kind != Oli_Block::kTable) continue;
      ++tables;
      for (const std::string& t : b.captions[0])
        if (t.find("Lastfallergebnisse") != std::string::npos) ++cases;
      for (const Oli_Line& l : b.rows)
        if (l.text.find("#CONTENTS") != std::string::npos || l.text.find("#SHOWTABLE") != std::string::npos)
          ADD_FAILURE() << name << ":" << l.line << ": a block read as a row";
    }
    EXPECT_GE(tables, 3) << name << ": load cases and the verifications' tables";
    // The support list has the free head's point and the foot.
    EXPECT_EQ(cases, std::string(name) == "Pfahl2NWLP.OLI" ? 2 : 1) << name;
  }
}

// The example calculated afresh (no point of a run before in the
// document) with the points `add` gives it: the list of that name.
std::string List_Of_Run(const std::function<void()>& add, const char* name) {
  Reset_All_State();
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  if (!Load_Pfahl2(program, doc)) {
    ADD_FAILURE() << "not loaded";
    return "";
  }
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives);
  add();
  if (Run_Calculation() == 0) ADD_FAILURE() << "not calculated";
  return Read_All(program.dir.File(name));
}

// The output scope of a detail point selects what its list holds: the
// maximal scope everything, a scope with every switch off only the point's
// name and its verification headings' frames, the pile's own point (the
// scope the pile gives its point: no section description, no load-case
// table) the combination rows without the tables before them.
TEST(Pfahl2, ThreeScopesOfADetailPointGiveThreeLists) {
  struct Scope {
    const char* name;
    int kind;  // kScopeMaximal, or kScopeIndividual with `settings`
    bool all_off;
    bool description, load_cases, combinations;
  };
  const Scope scopes[] = {
      {"maximal", kScopeMaximal, false, true, true, true},
      {"every switch off", kScopeIndividual, true, false, false, false},
      {"the pile's point", kScopeIndividual, false, false, false, true},
  };
  std::vector<std::string> lists;
  for (const Scope& c : scopes) {
    const std::string list = List_Of_Run(
        [&] {
          Add_Member_Detail_Point(1, 0, 5.0);
          Detail_Member_Point& point = Detail_Point_Tables().members.back();
          point.kind = c.kind;
          if (c.all_off) point.settings = Oli_Props{};
        },
        "Pfahl2NWLS.OLI");
    EXPECT_NE(list.find("Detailnachweispunkt bei z = 5.00 m"), std::string::npos) << c.name;
    EXPECT_EQ(list.find(" Querschnittsbeschreibung\n") != std::string::npos, c.description) << c.name;
    EXPECT_EQ(list.find(" Lastfallergebnisse\n") != std::string::npos, c.load_cases) << c.name;
    EXPECT_EQ(list.find("max N ") != std::string::npos, c.combinations) << c.name;
    lists.push_back(list);
  }
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_NE(lists[0], lists[1]);
  EXPECT_NE(lists[0], lists[2]);
  EXPECT_NE(lists[1], lists[2]);
}

// A node point's output scope selects the support list of its node: at the
// foot (after the free head's point) every switch off leaves out the
// load cases' reactions and the combination tables that the support
// default lists, the maximal scope keeps them and adds the origin labels
// (the column "Faktorisierung").
TEST(Pfahl2, NodePointScopeSelectsTheSupportList) {
  struct Scope {
    const char* name;
    int kind;  // -1 no node point
    bool all_off;
    bool load_cases, origins;
  };
  const Scope scopes[] = {
      {"no node point", -1, false, true, false},
      {"every switch off", kScopeIndividual, true, false, false},
      {"maximal", kScopeMaximal, false, true, true},
  };
  std::vector<std::string> lists;
  for (const Scope& c : scopes) {
    const std::string list = List_Of_Run(
        [&] {
          if (c.kind < 0) return;
          const Abschnitt* foot = First_Abschnitt();
          while (foot && foot->next) foot = foot->next;
          ASSERT_NE(foot, nullptr);
          Detail_Node_Point point;
          point.node = foot->number;
          point.kind = c.kind;
          if (c.all_off) point.settings = Oli_Props{};
          Detail_Point_Tables().nodes.push_back(point);
        },
        "Pfahl2NWLP.OLI");
    // The foot's part of the list; the free head before it keeps the default.
    const size_t at = list.find("Auflager B bei x = 20.00 m");
    ASSERT_NE(at, std::string::npos) << c.name;
    const std::string foot_part = list.substr(at);
    EXPECT_EQ(foot_part.find(" Lastfallergebnisse\n") != std::string::npos, c.load_cases) << c.name;
    EXPECT_EQ(foot_part.find(" -1304.11 ") != std::string::npos, c.load_cases) << c.name;
    EXPECT_EQ(foot_part.find("   Faktorisierung\n") != std::string::npos, c.origins) << c.name;
    lists.push_back(list);
  }
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_NE(lists[0], lists[1]);
  EXPECT_NE(lists[0], lists[2]);
}

// A design driver's node operations for GZ 1B in place of a real one: one
// node value per point, the collective's N, flagged at every point.
int Node_N(NachweisDaten*, int, const double* row, double* node_row, Lastkollektiv*, const ExtrSlot*) {
  node_row[0] = row[7];
  return 1;
}

// A kind with node operations gets the summaries of its detail point in the
// axis list: "Zusammenfassung:" in its protocol, after its combinations (no
// "Nachweis der Lastkombinationen" ahead of it: a geotechnical kind), and
// the summary of all verifications with the group result. (Without node
// operations there are none: DetailPointListedInTheAxisRun.)
TEST(Pfahl2, SummariesOfTheDetailPointForAKindWithNodeOperations) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Set_Gruppe_Lastkollektive_Writer(&Generated_Collectives);
  Add_Listed_Detail_Point();
  Node_Ops ops{};
  ops.n_nw = 1;
  ops.Lastkollektiv_Node = &Node_N;
  Set_Nachweisart_Node_Ops(452, &ops);
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2NWLS.OLI"));
  const size_t gz1b = list.find("Grundbruch ULS GEO-2");
  const size_t gz2 = list.find("Setzungen SLS");
  const size_t summary = list.find("  ╬bZusammenfassung:╬r\n");
  const size_t all = list.find(" Zusammenfassung aller Nachweise\n");
  ASSERT_NE(gz1b, std::string::npos) << list;
  ASSERT_NE(summary, std::string::npos) << list;
  EXPECT_GT(summary, list.find("1.35*Lf1+1.5*Lf2", gz1b)) << "after GZ 1B's combinations";
  EXPECT_LT(summary, gz2) << "before GZ 2, which has none";
  EXPECT_EQ(list.find("  ╬bZusammenfassung:╬r\n", summary + 1), std::string::npos);
  EXPECT_EQ(list.find("Nachweis der Lastkombinationen", gz1b), std::string::npos) << "geotechnical kinds";
  ASSERT_NE(all, std::string::npos) << list;
  EXPECT_GT(all, gz2);
  EXPECT_EQ(list.find(" Zusammenfassung aller Nachweise\n", all + 1), std::string::npos) << "once for the point";
}

// The result list reads the run's own results: the foot reactions of the
// collectives for the sliding check and the support tables, the head
// displacement of the serviceability collective, and the collectives'
// eccentricities. Pfahl2 has a free head, so the run has a support point at
// the foot only; its collectives come from the rule groups.
struct Listed_Run {
  std::string list;
  std::string result_file;  // the 3D result file of the output list, when asked for
  double head_u_mm = 0.0;  // of the GZ 2 collective at x = 0
  double peak_m = 0.0, peak_x = 0.0;  // largest moment of GZ 1B (kNm) and where (m)
};
Listed_Run Run_Listed(bool spatial, bool with_result_file = false,
                      Gruppe_Lastkollektive_Writer collectives = &Generated_Collectives) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  EXPECT_TRUE(Write_All(program.dir.File("Pfahl2-.INP"), doc));
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  EXPECT_EQ(Load_Input_Document(), 1);
  Set_Gruppe_Lastkollektive_Writer(collectives);
  Current_Pfahl()->foot_fixed = 1;  // "Nachweis der Gleitsicherheit"
  Current_Pfahl()->eccentricity_mode = spatial ? 1 : 0;
  Current_PfhParam()->spatial = spatial ? 1 : 0;
  int* reactions = Current_PfhParam()->print_support_reactions;
  std::fill(reactions, reactions + 4, 1);
  Listed_Run r;
  EXPECT_NE(Run_Calculation(), 0);
  r.list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  if (with_result_file) {
    // The frame's calculation command marks its results current; the
    // table formats lie beside the program.
    Frame().stale &= ~kStale_Results;
    std::filesystem::copy_file(Source("resview/data/BEXATAB.DEF"), program.dir.File("BEXATAB.DEF"));
    const std::string list_file = program.dir.File("Pfahl2XTMP.OLI");
    FILE* f = std::fopen(list_file.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
      Write_Output_List(f);
      std::fclose(f);
    }
    r.result_file = Read_All(program.dir.File("Pfahl2_ERG.OLI"));
  }
  const ResultNode* node = Find_Node(1, 3);
  if (node)
    for (int row = 0; row < node->rows; ++row) {
      const auto* c = static_cast<const Lastkollektiv*>(node->row_objects[row]);
      const int kind = c && c->verification ? c->verification->type_id : 0;
      if (kind != 472 && kind != 452) continue;
      ResultMatrix values{};
      if (!Get_Result_Node_Row(node, row, &values) || !values.data) continue;
      for (int p = 0; p < node->components; ++p) {
        const double* v = values.data + static_cast<long>(p) * values.stride;
        if (kind == 472 && node->extra_values[p] == 0.0) r.head_u_mm = std::hypot(v[1], v[2]);
        if (kind == 452 && std::hypot(v[11], v[12]) > r.peak_m)
          r.peak_m = std::hypot(v[11], v[12]), r.peak_x = node->extra_values[p];
      }
    }
  return r;
}

// The number printed after the first occurrence of a text.
double Number_After(const std::string& list, const std::string& text, size_t skip_fields = 0) {
  size_t at = list.find(text);
  if (at == std::string::npos) return -1e100;
  const char* p = list.c_str() + at + text.size();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  for (size_t k = 0; k < skip_fields; ++k) {
    p = end;
    v = std::strtod(p, &end);
  }
  return v;
}

TEST(Pfahl2, ResultListReadsTheRunsFootAndHead) {
  const Listed_Run r = Run_Listed(false);
  const std::string& list = r.list;
  // Characteristic reactions at the foot: LF 1 and LF 2 under their own
  // numbers (the generated skin friction "qs,k" is no load case of the
  // engineer's); GZ 1B's design values are 1.35 LF 1 + 1.50 LF 2 (the skin
  // friction enters with 0).
  EXPECT_EQ(list.find("Lastfälle am Pfahlkopf"), std::string::npos) << "a free head has no tables";
  const size_t chr = list.find("Charakteristische Lagerreaktionen der Lastfälle am Pfahlfuß");
  const size_t bem = list.find("Bemessungswerte der Lagerreaktionen (äußere Standsicherheit) am Pfahlfuß");
  ASSERT_NE(chr, std::string::npos) << list;
  ASSERT_NE(bem, std::string::npos);
  const std::string chr_table = list.substr(chr, bem - chr), bem_table = list.substr(bem);
  const double n1 = Number_After(chr_table, "\n   1 "), n2 = Number_After(chr_table, "\n   2 ");
  const double q2 = Number_After(chr_table, "\n   2 ", 1);
  EXPECT_EQ(chr_table.find("\n   3 "), std::string::npos) << chr_table;
  const double n_ed = Number_After(bem_table, "\n   1 "), q_ed = Number_After(bem_table, "\n   1 ", 1);
  ASSERT_GT(std::fabs(n1), 500.0);
  ASSERT_GT(std::fabs(q2), 0.5);
  EXPECT_NEAR(std::fabs(n_ed), 1.35 * std::fabs(n1) + 1.5 * std::fabs(n2), 0.02);
  EXPECT_NEAR(q_ed, 1.5 * q2, 0.02);
  // The sliding check takes the same foot: H_Res,d = |Q_Ed|.
  const size_t gleit = list.find("Nachweis der Gleitsicherheit");
  ASSERT_NE(gleit, std::string::npos);
  const std::string gleit_table = list.substr(gleit, chr - gleit);
  EXPECT_NEAR(Number_After(gleit_table, "\n   1 ", 4), std::fabs(q_ed), 0.011) << gleit_table;
  EXPECT_NE(gleit_table.find("Gleitwiderstand ausreichend"), std::string::npos);
  // The head displacement of GZ 2 is the collective's at the head (mm in
  // the node, cm in the table) against u_zul = 2 cm.
  ASSERT_GT(r.head_u_mm, 1.0);
  const size_t kopf = list.find("Pfahlkopfverschiebung (SLS)");
  ASSERT_NE(kopf, std::string::npos);
  const std::string kopf_part = list.substr(kopf, chr - kopf);
  EXPECT_NEAR(Number_After(kopf_part, "\n   1 "), r.head_u_mm / 10.0, 0.006) << kopf_part;
  char mu[16];
  std::snprintf(mu, sizeof mu, "%.2f╬r", r.head_u_mm / 20.0);
  EXPECT_NE(kopf_part.find(mu), std::string::npos) << mu;
  EXPECT_NE(kopf_part.find("Zulässige Pfahlkopfverschiebung wird eingehalten"), std::string::npos);
  // The input protocol names the self-weight load case: the pile's 25 kN/m³
  // go into the first permanent load case, LF 1.
  const size_t eg = list.find("Eigengewicht des Pfahls");
  ASSERT_NE(eg, std::string::npos);
  EXPECT_LT(eg, list.find("Charakteristischer Erdwiderstand"));
  EXPECT_NE(list.find("Das Gewicht des Pfahls wird mit 25.00 kN/m╬/3╬r im Lastfall 1 berücksichtigt."), std::string::npos);
}

// The example's pile by hand (Hetényi, a long pile with a free head on the
// constant bedding k = Es = 10 000 kN/m² of its sand): with "Innere
// Standsicherheit" and "Entsprechend Betongüte für Nachweise" its stiffness
// is that of its design concrete C20/25 under the DIN 1045-1 it cites
// (9.1.3, Table 9: Ecm = 0.86364·9500·28^⅓ = 24 914 N/mm², the table's
// 24 900), not the 30 000 N/mm² of the parameters: EI = 24 914 000 ·
// π·0.88⁴/64 = 733 398 kNm², λ = (k/4EI)^¼ = 0.24163 1/m (λL = 4.8: long).
// GZ 2, H = 100 kN: y0 = 2Hλ/k = 4.833 mm (with 30 000: 4.61). GZ 1B,
// H = 1.50·100 = 150 kN: max M = H/λ·e^(−π/4)·sin(π/4) = 200.2 kNm at
// x = π/(4λ) = 3.25 m (with 30 000: 209.7 kNm at 3.40 m).
TEST(Pfahl2, HeadDisplacementAndPeakMomentByHetenyi) {
  const Listed_Run r = Run_Listed(false);
  const double k = 10000.0, ei = 24914.5e3 * M_PI * std::pow(0.88, 4) / 64.0;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  EXPECT_NEAR(r.head_u_mm, 2.0 * 100.0 * lambda / k * 1000.0, 0.01 * 4.833);
  EXPECT_NEAR(r.peak_m, 150.0 / lambda * std::exp(-M_PI / 4) * std::sin(M_PI / 4), 0.01 * 200.2);
  EXPECT_NEAR(r.peak_x, M_PI / (4.0 * lambda), 0.25) << "points every 0.25 m";
}

// Where a table of a title begins in a result file at or after from: its
// title line, alone or followed by the axes its values are given in.
size_t Find_Title(const std::string& file, const std::string& title, size_t from) {
  for (size_t at = file.find(" " + title, from); at != std::string::npos; at = file.find(" " + title, at + 1)) {
    const size_t after = at + 1 + title.size();
    if (after < file.size() && (file[after] == '\n' || file.compare(after, 2, " (") == 0)) return at;
  }
  return std::string::npos;
}

// The head row (x = 0) of every table of a title in a result file: its
// column heads against its values, one map per table.
std::vector<std::map<std::string, double>> Head_Rows(const std::string& file, const std::string& title) {
  std::vector<std::map<std::string, double>> rows;
  for (size_t at = Find_Title(file, title, 0); at != std::string::npos; at = Find_Title(file, title, at + 1)) {
    const size_t head = file.find("\n  Pkt ", at);
    if (head == std::string::npos) break;
    const size_t units = file.find('\n', head + 1), first = file.find('\n', units + 1);
    const size_t end = file.find('\n', first + 1);
    std::istringstream names(file.substr(head + 1, units - head - 1));
    std::istringstream values(file.substr(first + 1, end - first - 1));
    std::string name, skip;
    names >> skip >> skip;  // "Pkt", "x"
    double number = 0, x = -1;
    values >> number >> x;
    if (x != 0.0) continue;
    std::map<std::string, double> row;
    double v = 0;
    while (names >> name && values >> v) row[name] = v;
    rows.push_back(row);
  }
  return rows;
}

// The smallest value of the head rows in a column named name or name,min.
double Least_At_Head(const std::vector<std::map<std::string, double>>& rows, const std::string& name) {
  double least = 1e100;
  for (const auto& row : rows)
    for (const std::string& n : {name, name + ",min"})
      if (auto it = row.find(n); it != row.end()) least = std::min(least, it->second);
  return least;
}

// The section-force tables of the result file name their columns by what
// they hold. At the head of the example's pile, by hand: GZ 1B's axial force
// N = -(1.35·1000 + 1.50·200) = -1650 kN, its shear -1.50·100 = -150 kN (the
// load pushes in X); the vertical pile's axis is the global Z, so in the
// table along the axis the axial force is FZ and the shear FX. The
// principal-axes table repeats them in the member's axes and is shown on
// screen only: the printed list gives each result once.
TEST(Pfahl2, SectionForceTablesNameTheirColumnsByWhatTheyHold) {
  const Listed_Run r = Run_Listed(false, true);
  ASSERT_FALSE(r.result_file.empty());
  const auto global = Head_Rows(r.result_file, "Schnittgrößen der Trägerachse");
  ASSERT_FALSE(global.empty()) << r.result_file.substr(0, 2000);
  EXPECT_EQ(Find_Title(r.result_file, "Schnittgrößen im Hauptachsensystem", 0), std::string::npos);
  EXPECT_NEAR(Least_At_Head(global, "FZ"), -1650.0, 0.01);
  EXPECT_NEAR(Least_At_Head(global, "FX"), -150.0, 0.01);
  // Shear in X bends about Y: the moment about Y carries GZ 1B's peak
  // (Hetényi, above: 200.2 kNm at 3.25 m), the other moments none.
  const double mmax = r.peak_m;
  ASSERT_GT(mmax, 150.0);
  const auto largest = [&](const std::string& title, const std::string& name) {
    double m = 0;
    const std::string& text = r.result_file;
    for (size_t at = Find_Title(text, title, 0); at != std::string::npos; at = Find_Title(text, title, at + 1)) {
      const size_t head = text.find("\n  Pkt ", at), table_end = text.find("#END_OF_TEXT", at);
      std::istringstream names(text.substr(head + 1, text.find('\n', head + 1) - head - 1));
      std::vector<std::string> cols;
      for (std::string n; names >> n;) cols.push_back(n);
      std::istringstream rows(text.substr(head + 1, table_end - head - 1));
      for (std::string line; std::getline(rows, line);) {
        std::istringstream cells(line);
        std::vector<double> v;
        for (double d; cells >> d;) v.push_back(d);
        // Rows with a point number hold Pkt, x, values; the others x, values.
        const size_t shift = v.size() + 1 == cols.size() ? 1 : 0;
        for (size_t k = 2; k < cols.size(); ++k)
          if ((cols[k] == name || cols[k] == name + ",max" || cols[k] == name + ",min") && k - shift < v.size())
            m = std::max(m, std::fabs(v[k - shift]));
      }
    }
    return m;
  };
  EXPECT_NEAR(largest("Schnittgrößen der Trägerachse", "MY"), mmax, 0.01);
  EXPECT_EQ(largest("Schnittgrößen der Trägerachse", "MX"), 0.0);
}

// The design's group with two collectives, G alone first, then G + Q. At
// the head both need the same minimum stirrups (no moment there: the whole
// width counts), and the shear-design table of the result file shows the
// shear those stirrups were designed for, LF 2's head force as G + Q
// carries it: 1.50 x 100 = 150.00 kN, not the 0 kN of G alone that the
// group's envelope keeps first.
int Design_Collectives_G_First(int verification, int group, FILE* f) {
  if (Kind_Of(verification) != 31 || group != 0) return Generated_Collectives(verification, group, f);
  std::fputs(" 2 /\n1 0 1 'G' /\n1 1.0 1.0 /\n2 0 2 'G+Q' /\n1 1.0 1.35 /\n2 1.0 1.50 /\n", f);
  return 1;
}

// Every row of the table whose title starts at `at`: its values under their
// column heads, "x" the abscissa (the closing Min and Max rows are left
// out). A row with a point number holds it first.
std::vector<std::map<std::string, double>> Table_Rows(const std::string& file, size_t at) {
  std::vector<std::map<std::string, double>> rows;
  const size_t head = file.find("\n  Pkt ", at), end = file.find("#END_OF_TEXT", at);
  if (head == std::string::npos || end < head) return rows;
  std::istringstream names(file.substr(head + 1, file.find('\n', head + 1) - head - 1));
  std::vector<std::string> cols;
  for (std::string n; names >> n;) cols.push_back(n);  // "Pkt", "x", ...
  const size_t first = file.find('\n', file.find('\n', head + 1) + 1) + 1;
  std::istringstream lines(file.substr(first, end - first));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(" Min", 0) == 0 || line.rfind(" Max", 0) == 0) continue;
    std::istringstream cells(line);
    std::vector<double> v;
    for (double d; cells >> d;) v.push_back(d);
    const size_t shift = line.find_first_not_of(' ') < 6 ? 1 : 0;
    std::map<std::string, double> row;
    for (size_t k = 1; k < cols.size() && k - 1 + shift < v.size(); ++k) row[cols[k]] = v[k - 1 + shift];
    if (row.count("x")) rows.push_back(row);
  }
  return rows;
}

// The result file of the document given, calculated with the collectives
// given (after an edit of the loaded data, when given) and listed.
std::string Result_File(const std::string& doc, Gruppe_Lastkollektive_Writer collectives,
                        void (*edit)() = nullptr) {
  Started_Program program;
  EXPECT_TRUE(Load_Pfahl2(program, doc));
  if (edit) edit();
  Set_Gruppe_Lastkollektive_Writer(collectives);
  EXPECT_NE(Run_Calculation(), 0);
  Frame().stale &= ~kStale_Results;
  std::filesystem::copy_file(Source("resview/data/BEXATAB.DEF"), program.dir.File("BEXATAB.DEF"));
  FILE* f = std::fopen(program.dir.File("Pfahl2XTMP.OLI").c_str(), "wb");
  EXPECT_NE(f, nullptr);
  if (!f) return {};
  Write_Output_List(f);
  std::fclose(f);
  return Read_All(program.dir.File("Pfahl2_ERG.OLI"));
}

TEST(Pfahl2, ShearDesignTableShowsTheShearOfTheGoverningStirrups) {
  const Listed_Run r = Run_Listed(false, true, &Design_Collectives_G_First);
  const auto head = Head_Rows(r.result_file, "Schub");
  ASSERT_EQ(head.size(), 1u) << r.result_file.substr(0, 2000);
  ASSERT_EQ(head[0].count("VEd"), 1u);
  EXPECT_NEAR(head[0].at("VEd"), 150.0, 0.005);
  EXPECT_NEAR(head[0].at("asw"), 6.22, 0.005);
}

// Down the pile the minimum stirrups of G alone, which carries no shear,
// govern by a hair (G + Q needs up to 0.008 cm²/m less); beside them stands
// the shear of the set, G + Q's, as the section forces of the set give it:
// where both tables have a row, |V_Ed| is the larger |FX|; between the head
// and π/(4λ) = 3.25 m (Hetényi, above) the shear falls steadily from 150 kN
// to 0, so a row of the shear table lies between the FX rows around it
// (not at 0 kN as G's row would have it).
TEST(Pfahl2, ShearTableShowsTheShearOfTheSetBesideTheMinimumStirrups) {
  const std::string result = Result_File(Fresh_Pfahl2_Document(), &Design_Collectives_G_First);
  const size_t schub = Find_Title(result, "Schub", 0);
  size_t forces = std::string::npos;
  for (size_t at = Find_Title(result, "Schnittgrößen der Trägerachse", 0); at < schub;
       at = Find_Title(result, "Schnittgrößen der Trägerachse", at + 1))
    forces = at;
  ASSERT_NE(forces, std::string::npos) << result.substr(0, 3000);
  const auto shear = Table_Rows(result, schub), fx = Table_Rows(result, forces);
  const auto magnitude = [](const std::map<std::string, double>& f) {
    return std::max(std::fabs(f.at("FX,min")), std::fabs(f.at("FX,max")));
  };
  int inside = 0;
  for (const auto& v : shear) {
    const double x = v.at("x"), ved = std::fabs(v.at("VEd"));
    const std::map<std::string, double>* before = nullptr;
    const std::map<std::string, double>* after = nullptr;
    for (const auto& f : fx) {
      if (f.at("x") <= x + 0.0005) before = &f;
      if (!after && f.at("x") >= x - 0.0005) after = &f;
    }
    ASSERT_TRUE(before && after) << "x = " << x;
    if (std::fabs(before->at("x") - x) < 0.0005) EXPECT_NEAR(ved, magnitude(*before), 0.011) << "x = " << x;
    if (x <= 0.0 || x >= 3.0) continue;
    EXPECT_GE(ved, std::min(magnitude(*before), magnitude(*after)) - 0.011) << "x = " << x;
    EXPECT_LE(ved, std::max(magnitude(*before), magnitude(*after)) + 0.011) << "x = " << x;
    ++inside;
  }
  EXPECT_GE(inside, 2) << result.substr(schub, 3000);
}

// The design's group as the pile's verification management makes it: G
// alone and G + Q, each with the generated skin friction (load case 3,
// "qs,k", whose factor the run takes from the settlement under the head
// load).
int Design_Collectives_With_Skin_Friction(int verification, int group, FILE* f) {
  if (Kind_Of(verification) != 31 || group != 0) return Generated_Collectives(verification, group, f);
  std::fputs(" 2 /\n1 0 2 'G' /\n1 1.0 1.0 /\n3 1.0 1.0 /\n"
             "2 0 3 'G+Q' /\n1 1.0 1.35 /\n2 1.0 1.50 /\n3 1.0 1.0 /\n",
             f);
  return 1;
}

// A length changed by hand where docs/input-document.md tells: only the foot's
// z, the 7th number of line 50, from 20 to 10 m. The first calculation
// designs the 10 m pile. By hand (EA-Pfähle 2012, lower values at q_c = 10
// MN/m²: q_s,k = 71.67, q_b,k(0.02 D) = 716.67 kN/m²): R_s,k = 71.67 · 10 ·
// π · 0.88 = 1981.30 kN, s_sg = 0.5 · 1.9813 + 0.5 = 1.4906 cm, R_b(1.76 cm)
// = 716.67 · π/4 · 0.88² = 435.89 kN; below both settlements the line rises
// by 1981.30 / 1.4906 + 435.89 / 1.76 = 1576.8 kN/cm. The pile weighs 25 ·
// 0.60821 · 10 = 152.05 kN. G alone: N = 1000 kN settles 0.6342 cm, the
// shaft carries 842.93 kN, the foot N = -(1000 + 152.05 - 842.93) =
// -309.12 kN; G + Q: 1650 kN, 1.0464 cm, 1390.84 kN, the foot -(1650 +
// 1.35 · 152.05 - 1390.84) = -464.43 kN. All in compression with at most
// 200 kNm: no longitudinal steel is required (erf Asl = 0 along the pile).
// A pile whose foot changed after loading (as a run's automatic length gives
// the entered pile back) is calculated alike.
TEST(Pfahl2, LengthEditedOnlyInThePileRecordIsCalculated) {
  const std::string example = Fresh_Pfahl2_Document();
  std::vector<std::string> lines;
  {
    std::istringstream in(example);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 102u);
  ASSERT_EQ(lines[46], "# PFAHL");
  std::string& pile = lines[49];
  const size_t foot = pile.find("2.000000e+001");
  ASSERT_NE(foot, std::string::npos) << pile;
  pile.replace(foot, 13, "1.000000e+001");
  ASSERT_EQ(lines[101], "20.000000") << "the section's length stays as it was";
  std::string edited;
  for (const std::string& line : lines) edited += line + "\n";

  {
    Started_Program program;
    ASSERT_TRUE(Load_Pfahl2(program, edited));
    EXPECT_DOUBLE_EQ(Get_Pfahl_Abschnitt()->length, 10.0) << "the section follows when read";
  }
  Reset_All_State();
  const struct {
    const char* name;
    const std::string& doc;
    void (*edit)();
  } cases[] = {
      {"line 50 edited", edited, nullptr},
      {"foot changed after loading", example, [] { Current_Pfahl()->foot[2] = 10.0; }},
  };
  for (const auto& c : cases) {
    const std::string result = Result_File(c.doc, &Design_Collectives_With_Skin_Friction, c.edit);
    Reset_All_State();
    const auto rows = Table_Rows(result, Find_Title(result, "Schnittgrößen der Trägerachse", 0));
    ASSERT_FALSE(rows.empty()) << c.name << result.substr(0, 3000);
    EXPECT_NEAR(rows.front().at("FZ,min"), -1650.0, 0.005) << c.name;
    EXPECT_DOUBLE_EQ(rows.back().at("x"), 10.0) << c.name;
    EXPECT_NEAR(rows.back().at("FZ,min"), -464.43, 0.01) << c.name;
    EXPECT_NEAR(rows.back().at("FZ,max"), -309.12, 0.01) << c.name;
    EXPECT_NE(result.find("Beton Bemessung Standard: entlang des ganzen Pfahls null: Asl,"), std::string::npos)
        << c.name;
  }
}

// The pile's concrete modulus by its two switches, "Innere Standsicherheit"
// and "Entsprechend Betongüte für Nachweise": both on give Ecm of the design
// grade C20/25 of its design options, by DIN 1045-1 (Table 9: 24 914 N/mm²)
// or, for design code 4, by EN 1992-1-1 (Table 3.1: 22 000·2.8^0.3 =
// 29 962 N/mm²); every other combination keeps the parameters' 30 000.
TEST(Pfahl2, ConcreteModulusByTheTwoSwitches) {
  const std::string doc = Fresh_Pfahl2_Document();
  struct Case {
    int inner, by_grade, code;
    double e;
  } cases[] = {
      {1, 1, 1, 24914.5e3}, {1, 1, 4, 29962.0e3}, {1, 0, 1, 3.0e7}, {0, 1, 1, 3.0e7}, {0, 0, 4, 3.0e7},
  };
  for (const Case& c : cases) {
    Started_Program program;
    ASSERT_TRUE(Load_Pfahl2(program, doc));
    PfhParam& param = *Current_PfhParam();
    param.internal_stability = c.inner;
    param.e_modulus_mode = c.by_grade;
    param.concrete_code = c.code;
    ASSERT_EQ(Prepare_Pile_Calculation(), 1);
    MemberStiffness k{};
    ASSERT_EQ(Get_Abschnitt_Stiffness(Get_Pfahl_Abschnitt()->member, &k), 1);
    EXPECT_NEAR(k.e_modulus, c.e, 0.0005 * c.e) << c.inner << c.by_grade << " code " << c.code;
  }
}

// Spatial with an eccentric head load: each external chapter lists the
// eccentricity of its own collective.
TEST(Pfahl2, EccentricitiesOfTheRunsCollectives) {
  const std::string list = Run_Listed(true).list;
  size_t at = 0;
  for (const char* chapter : {"Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)", "Exzentrizität der Lasteinleitung",
                              "Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (SLS)",
                              "Exzentrizität der Lasteinleitung"}) {
    at = list.find(chapter, at);
    ASSERT_NE(at, std::string::npos) << chapter;
    ++at;
  }
  const size_t start = list.find("#SHOWTABLE", at);
  const std::string table = list.substr(start, list.find("#END_OF_TEXT", start) - start);
  EXPECT_NE(table.find("\n   1 "), std::string::npos) << table;
  EXPECT_EQ(table.find("\n   2 "), std::string::npos) << "one collective of the kind";
}

}  // namespace

namespace pfahl2_test {

// With the buckling check: the state II verification (kind 37) gets the
// collective of GZ 1B too.
int Buckling_Collectives(int verification, int group, FILE* f) {
  if (group != 0 || Kind_Of(verification) != 37) return Generated_Collectives(verification, group, f);
  return Both_Load_Cases(true, f);
}

// The buckling check's heading in the axis list names the laws its state II
// verification computes with (the pile's C20/25 and BSt 500 S, DIN 1045-1,
// persistent situation γc 1.5, γs 1.15): for the internal forces the
// nonlinear law at αcc 1.0, fc = 20 / 1.5 = 13.33 MN/m², εc1 = -2.1 ‰ (DIN
// 1045-1 Table 9), εc1u = -3.5 ‰; for the section resistance the linear law
// at αcc 0.85: fc = 0.85 x 20 / 1.5 = 11.33 MN/m²; the steel in both
// fyd = 500 / 1.15 = 434.78, εyd = 434.78 / 200000 = 2.17 ‰,
// ftd = 525 / 1.15 = 456.52 MN/m².
TEST(Pfahl2, BucklingHeadingListsItsLaws) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Current_PfhParam()->buckling_check = 1;
  Set_Gruppe_Lastkollektive_Writer(&Buckling_Collectives);
  Add_Member_Detail_Point(1, 0, 5.0);
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2NWLS.OLI"));
  const size_t heading = list.find(" DIN 1045-1 Knicksicherheit Z2\n0 0 -1 -1\n");
  ASSERT_NE(heading, std::string::npos) << list;
  const std::string block = list.substr(heading, list.find("#END_OF_TEXT", heading) - heading);
  const std::string steel =
      "   für die Bewehrung nach DIN 1045-1, 9.2.3:\n     f╬\\y╬r = 434.78 MN/m╬/2╬r  ¥╬\\s╬r = 2.17ë  "
      "f╬\\t╬r = 456.52 MN/m╬/2╬r  ¥╬\\su╬r = 25.00ë  E╬\\s╬r = 200000.0 MN/m╬/2╬r\n";
  const char* const in_order[] = {
      "   Spannungsdehnungslinienparameter für die ständige/vorübergehende Bemessungssituation:\n",
      "   Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15\n",
      "   Schnittgrößenermittlung:\n   für den Beton nach DIN 1045-1, 9.1.5 mit k = ",
      "     f╬\\c╬r = 13.33 MN/m╬/2╬r  ¥╬\\c╬r = -2.10ë  ¥╬\\cu╬r = -3.50ë  E╬\\c╬r = ",
      steel.c_str(),
      "   Querschnittssicherheit:\n   für den Beton nach DIN 1045-1, 9.1.6 mit n = 1.00:\n"
      "     f╬\\c╬r = 11.33 MN/m╬/2╬r",
      steel.c_str()};
  size_t at = 0;
  for (const char* text : in_order) {
    at = block.find(text, at);
    ASSERT_NE(at, std::string::npos) << text << "\nin\n" << block;
    ++at;
  }
}

// The pile's buckling check turned into a fire verification of the same
// collectives (kind 72, hot materials): the pile itself never builds one.
void Generation_With_Fire() {
  Pfh_Generierung_Ausfuehren();
  // R 90 from all sides, the profile computed (no given temperatures).
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    AbschnittData* d = Get_Abschnitt_Data(a);
    if (!d || !d->bemop) continue;
    d->bemop->din_brandbemessung = 1;
    d->bemop->din_temperaturen_vorgegeben = 0;
    d->bemop->din_branddauer = 90;
    d->bemop->din_beflammte_seiten = 15;
  }
  Nachweise* tree = Current_Nachweise();
  for (int k = 0; tree && k < tree->items.count; ++k) {
    auto* v = static_cast<Nachweis*>(PtrArr_Get(&tree->items, k));
    NachweisDaten* data = Get_Nachweis_Data(v);
    if (!data || data->kind != 37) continue;
    data->kind = 72;
    v->type_id = 72;
    if (data->c >= 2) data->ints[0] = 1, data->ints[1] = 0;
  }
}

// A fire verification's result diagrams in the output list are followed by
// the temperature profile its run computed: the pile's circle of D = 88 cm
// after 90 minutes of fire from all sides, unrotated. Its horizontal cut
// through the centre runs from the hot surface, below the ISO 834 gas
// temperature of 20 + 345 log10(8 x 90 + 1) = 1006.0 °C, to the core, which
// keeps its 20 °C: heat penetrates about sqrt(a t) = sqrt(5.7e-7 m²/s x
// 5400 s) = 5.5 cm, far less than the radius of 44 cm.
TEST(Pfahl2, FireVerificationsProfileFollowsItsDiagrams) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Current_PfhParam()->buckling_check = 1;
  Set_Gruppe_Lastkollektive_Writer(&Buckling_Collectives);
  Pfh_Generierung_Hooks()->generate = &Generation_With_Fire;
  ASSERT_NE(Run_Calculation(), 0);
  Frame().stale &= ~kStale_Results;  // as the calculate command leaves it
  const std::string list = Written([](FILE* f) { Write_Output_List(f); });
  bool diagrams = false;
  for (const Printed_Result_View& v : Printed_Result_Views())
    diagrams = diagrams || (v.number == 7215 && v.title.rfind("Zusammenfassung ", 0) == 0);
  EXPECT_TRUE(diagrams) << "the verification's summary diagrams";
  const size_t profile = list.find(" Temperaturprofil (um 0° gedreht):\n");
  ASSERT_NE(profile, std::string::npos) << list.substr(list.size() > 3000 ? list.size() - 3000 : 0);
  EXPECT_EQ(list.find(" Temperaturprofil (um", profile + 1), std::string::npos) << "once";
  EXPECT_GT(profile, list.find("#INCLUDE\n%PROJ%NWLS.OLI\n")) << "after the verification list";
  EXPECT_NE(list.find("#SHOWGRAFIC\n", profile), std::string::npos) << "the picture";
  const size_t cut = list.find("   Horizontalschnitt durch das Temperaturprofil:\n", profile);
  ASSERT_NE(cut, std::string::npos);
  const double hottest = Number_After(list.substr(cut), " Max: ");
  const double coolest = Number_After(list.substr(cut), " Min: ");
  EXPECT_GT(hottest, 900.0);
  EXPECT_LT(hottest, 1006.0);
  EXPECT_GE(coolest, 20.0);
  EXPECT_LT(coolest, 21.0);
}

// The fire verification of a pile whose profile method is none of the
// four the temperature field knows: no profile can be built for it, and
// the run says so in the calculation window when it writes the fire block
// of a detail point's heading.
void Generation_With_Fire_No_Method() {
  Generation_With_Fire();
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (AbschnittData* d = Get_Abschnitt_Data(a); d && d->bemop) d->bemop->din_brand_verfahren = 7;
}

TEST(Pfahl2, FireVerificationWithoutAProfileSaysSoInTheCalculationWindow) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Current_PfhParam()->buckling_check = 1;
  Set_Gruppe_Lastkollektive_Writer(&Buckling_Collectives);
  Pfh_Generierung_Hooks()->generate = &Generation_With_Fire_No_Method;
  Add_Member_Detail_Point(1, 0, 5.0);  // the point's heading with the fire block
  Run_Calculation();
  std::vector<std::string> rows;
  for (int which : {1, 2})
    if (InfoText* list = Calc_Text(which))
      for (int i = 0; i < nInfoTextRows(list); ++i)
        if (const char* text = getInfoText(list, i, nullptr)) rows.emplace_back(text);
  const auto shown = std::find(rows.begin(), rows.end(),
                               std::string("Abbruch der Berechnung, Temperaturprofil kann nicht erstellt werden"));
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  EXPECT_NE(shown, rows.end()) << all;
}

// The same fire verification by EN 1992-1-2 (the ENV switch off).
void Generation_With_Fire_EN() {
  Generation_With_Fire();
  Nachweise* tree = Current_Nachweise();
  for (int k = 0; tree && k < tree->items.count; ++k) {
    NachweisDaten* data = Get_Nachweis_Data(static_cast<Nachweis*>(PtrArr_Get(&tree->items, k)));
    if (data && data->kind == 72 && data->c >= 1) data->ints[0] = 0;
  }
}

// Linear interpolation in a table of (θ, value) rows.
double Table_At(std::initializer_list<std::pair<double, double>> rows, double theta) {
  const std::pair<double, double>* prev = nullptr;
  for (const auto& r : rows) {
    if (prev && theta <= r.first)
      return prev->second + (r.second - prev->second) * (theta - prev->first) / (r.first - prev->first);
    prev = &r;
  }
  return prev ? prev->second : 0.0;
}

// The fire verification's heading in the axis list: the temperatures of
// the profile, the hot laws and the section reduction. Checked against
// EN 1992-1-2: siliceous concrete (Table 3.1) kc(θ), εc1,θ, εcu1,θ at the
// concrete temperature, fck 20 MN/m²; hot-rolled steel (Table 3.2a) at the
// hottest bar's temperature: fsy = ks(θ) 500, fsp = kp(θ) 500, Es = kE(θ)
// 200000 MN/m², and its thermal strain (3.4)
// 1e3 (-2.416e-4 + 1.2e-5 θ + 0.4e-8 θ²) per mille as pre-strain. The
// 32 bars on their circle lie alike deep: their temperatures differ only by
// the field's square grid. A column's reduction by the zone method lies
// deeper than the 500 °C isotherm, which R 90 puts at 35 mm (Annex B,
// Table B.1).
TEST(Pfahl2, FireHeadingListsTemperaturesAndHotLaws) {
  std::string doc = Fresh_Pfahl2_Document();
  Started_Program program;
  ASSERT_TRUE(Load_Pfahl2(program, doc));
  Current_PfhParam()->buckling_check = 1;
  Set_Gruppe_Lastkollektive_Writer(&Buckling_Collectives);
  Pfh_Generierung_Hooks()->generate = &Generation_With_Fire_EN;
  Add_Member_Detail_Point(1, 0, 5.0);
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2NWLS.OLI"));
  // Under the heading the design method's text, then the fire block.
  const size_t title = list.find(" DIN 1045-1 Knicksicherheit Z2\n0 0 -1 -1\n   Material: ");
  ASSERT_NE(title, std::string::npos) << list.substr(0, 4000);
  const size_t heading = list.find("   Temperatur im Beton:  ░╬\\c╬r = ", title);
  ASSERT_LT(heading, list.find("#END_OF_TEXT", title)) << list.substr(title, 4000);
  const std::string block = list.substr(heading, list.find("#END_OF_TEXT", heading) - heading);
  SCOPED_TRACE(block);
  EXPECT_EQ(block.find("Verfahren nach"), std::string::npos) << "method 0";

  const double tc = Number_After(block, "Temperatur im Beton:  ░╬\\c╬r = ");
  ASSERT_GT(tc, 20.0);
  const size_t concrete = block.find("   Spannungsdehnungslinienparameter für den Beton nach EC 2-1-2, 3.2.2:\n");
  ASSERT_NE(concrete, std::string::npos);
  const std::string c = block.substr(concrete);
  const double kc = Table_At({{20, 1.0}, {100, 1.0}, {200, 0.95}, {300, 0.85}, {400, 0.75}, {500, 0.60}, {600, 0.45},
                              {700, 0.30}, {800, 0.15}, {900, 0.08}, {1000, 0.04}, {1100, 0.01}, {1200, 0.0}},
                             tc);
  EXPECT_NEAR(Number_After(c, "f╬\\c╬r = "), kc * 20.0, 0.015);
  EXPECT_NEAR(Number_After(c, "¥╬\\c╬r = "),
              -Table_At({{20, 2.5}, {100, 4.0}, {200, 5.5}, {300, 7.0}, {400, 10.0}, {500, 15.0}, {600, 25.0}}, tc),
              0.015);
  EXPECT_NEAR(Number_After(c, "¥╬\\cu╬r = "),
              -Table_At({{20, 20.0}, {100, 22.5}, {200, 25.0}, {300, 27.5}, {400, 30.0}, {500, 32.5}, {600, 35.0}}, tc),
              0.015);
  EXPECT_NE(c.find("\n     Vordehnung ¥╬\\cV╬r = "), std::string::npos) << "the full hot section: its pre-strain";

  // The bars' temperatures, numbered 1 to 32, and the hottest of them.
  const std::string key = "░╬\\";
  const size_t temps = block.find("   Temperaturen in der Bewehrung:\n");
  ASSERT_NE(temps, std::string::npos);
  const size_t steel = block.find("   Spannungsdehnungslinienparameter für den heißesten Stahl", temps);
  ASSERT_NE(steel, std::string::npos);
  double hottest = 0, coolest = 1e9;
  int bars = 0;
  for (size_t at = block.find(key, temps); at < steel; at = block.find(key, at + 1)) {
    char* end = nullptr;
    EXPECT_EQ(std::strtol(block.c_str() + at + key.size(), &end, 10), ++bars);
    const double t = Number_After(block.substr(at), "╬r = ");
    hottest = std::max(hottest, t), coolest = std::min(coolest, t);
  }
  EXPECT_EQ(bars, 32);
  EXPECT_LT(hottest - coolest, 0.1 * hottest);
  const std::string s = block.substr(steel);
  EXPECT_EQ(s.rfind(Vuk_Format("   Spannungsdehnungslinienparameter für den heißesten Stahl nach EC 2-1-2, 3.2.3 "
                               "(░╬\\s╬r = %.1f°):\n",
                               hottest),
                    0),
            0u);
  const double ks = Table_At({{20, 1.0}, {400, 1.0}, {500, 0.78}, {600, 0.47}, {700, 0.23}, {800, 0.11}}, hottest);
  const double kp = Table_At({{20, 1.0}, {100, 1.0}, {200, 0.81}, {300, 0.61}, {400, 0.42}, {500, 0.36}, {600, 0.18}},
                             hottest);
  const double kE = Table_At({{20, 1.0}, {100, 1.0}, {200, 0.90}, {300, 0.80}, {400, 0.70}, {500, 0.60}, {600, 0.31}},
                             hottest);
  EXPECT_NEAR(Number_After(s, "f╬\\y╬r = "), ks * 500.0, 0.15);
  EXPECT_NEAR(Number_After(s, "f╬\\p╬r = "), kp * 500.0, 0.15);
  EXPECT_NEAR(Number_After(s, "E╬\\s╬r = "), kE * 200000.0, 15.0);
  const double strain = 1e3 * (-2.416e-4 + 1.2e-5 * hottest + 0.4e-8 * hottest * hottest);
  EXPECT_NEAR(Number_After(s, "¥╬\\sV╬r = "), strain, 0.015);

  const size_t reduction = block.find("   Maß der Querschnittsreduktion (Stütze):  a╬\\z╬r = ");
  ASSERT_NE(reduction, std::string::npos);
  const double az = Number_After(block.substr(reduction), "a╬\\z╬r = ");
  EXPECT_GT(az, 3.5);
  EXPECT_LT(az, 8.0);
  EXPECT_EQ(block.substr(block.find(" cm", reduction)), " cm\n");
}

}  // namespace pfahl2_test
