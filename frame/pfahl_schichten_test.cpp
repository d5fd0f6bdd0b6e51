// Piles unlike the example, calculated whole: the example's bored pile of
// D 0.88 m and 20 m in layered sand, with a free or a fixed head, under one
// or two actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calcrun/clcrun.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "frame/testing/lint_lists.h"
#include "geotech/boden.h"
#include "outlist/outlist.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/oli/olipage.h"
#include "platform/oli/olireader.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_util.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/resnode.h"

namespace pfahl_schichten_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

constexpr double kPi = 3.14159265358979323846;
constexpr double kD = 0.88, kL = 20.0, kGamma = 25.0;
constexpr double kU = kPi * kD, kA = kPi / 4 * kD * kD;  // 2.7646 m, 0.6082 m²

// EA-Pfähle 2012, bored piles in non-cohesive soil, lower values by the
// cone resistance q_c (kN/m²): skin friction q_s,k (Table 5.14, kN/m²) and
// base resistance q_b,k at s/D = 0.02 (Table 5.12, kN/m²).
double Table_Qs(double qc) { return qc >= 25000 ? 130.0 : qc >= 15000 ? 105.0 : 55.0; }
constexpr double kQb_7500 = 550.0, kQb_15000 = 1050.0;

struct Layer {
  double t, qc;  // thickness (m), q_c (kN/m²)
};

// The friction q_s·U summed over the layers from the head down to z.
double Friction_Above(const std::vector<Layer>& layers, double z) {
  double sum = 0.0, top = 0.0;
  for (const Layer& l : layers) {
    sum += Table_Qs(l.qc) * kU * std::clamp(z - top, 0.0, l.t);
    top += l.t;
  }
  return sum;
}

// The shaft's share of a head load N below the line's first point: the
// resistance-settlement line runs straight from the origin to s = 0.02·D,
// where the shaft carries R_s,k·s/s_sg (s_sg = 0.5·R_s,k[MN] + 0.5 cm, at
// most 3 cm) and the base q_b·A, so the shaft takes N·R_s/(R_s + R_b).
double Mobilised_Friction(const std::vector<Layer>& layers, double qb, double N) {
  const double r_sk = Friction_Above(layers, kL);
  const double s_sg = std::min(0.5 * r_sk / 1000.0 + 0.5, 3.0), s = 0.02 * kD * 100.0;
  const double r_s = r_sk * s / s_sg, r_b = qb * kA;
  return N * r_s / (r_s + r_b);
}

// The example made this pile: its soil replaced by the layers (the last
// reaching far below the foot), its head held against rotation or not, and
// only its permanent action (LF 1, N = 1000 kN) or also the variable one
// (LF 2, N = 200 kN, H = 100 kN).
void Make_Pile(const std::vector<Layer>& layers, bool fixed_head, bool variable) {
  BodenProfil* soil = Current_Pfahl_Boden();
  BodenSchicht base;
  Copy_BodenSchicht(&base, &soil->Schichten[0]);
  Free_BodenProfil_Schichten(soil);
  New_BodenSchichten(static_cast<int>(layers.size()), &soil->Schichten);
  soil->Anzahl = static_cast<int>(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    BodenSchicht& s = soil->Schichten[i];
    Copy_BodenSchicht(&s, &base);
    s.Bodentyp = kNichtBindig;
    s.Schichtdicke = layers[i].t;
    s.Qc = layers[i].qc;
  }
  PfahlDaten* pile = Current_Pfahl();
  pile->head_support[2] = pile->head_support[3] = fixed_head ? -1 : 0;
  if (!variable) {
    Einwirkungen* c = Current_Einwirkungen();
    for (int i = Count_Einwirkungen(c) - 1; i >= 0; --i)
      if (Get_Einwirkung(c, i)->head.type != 0) Remove_Einwirkung_From_Current(Get_Einwirkung(c, i));
  }
}

// A bundled example loaded as its component, with the verification types
// beside the program; false when a step failed.
bool Load_Example(Started_Program& program, const std::string& name = "Pfahl2") {
  return Write_All(program.dir.File(name + "-.INP"), Source_File("examples/" + name + "-.INP")) &&
         Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")) &&
         Set_Component_Id((program.dir.path() + "/" + name).c_str()) != nullptr && Load_Input_Document() == 1;
}

// The output list printed after the run (as the print manager has it
// written, with the result tables' formats beside the program), then every
// list in the component's folder read and laid out as `oli2pdf --lint`
// does: each warning fails.
void Print_And_Lint(Started_Program& program, const std::string& name) {
  Frame().stale &= ~kStale_Results;
  ASSERT_TRUE(Write_All(program.dir.File("BEXATAB.DEF"), Source_File("resview/data/BEXATAB.DEF")));
  FILE* f = std::fopen(program.dir.File(name + "XTMP.OLI").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  Write_Output_List(f);
  std::fclose(f);
  Oli_Read_Options options;
  options.component_id = program.dir.path() + "/" + name;
  const int lists = frame_testing::Lint_Lists_In(program.dir.path(), options);
  EXPECT_GE(lists, 3) << "the pile's list, the result list and the output list";
}

const ResultNode* Find_Node(int kind, int number) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == kind && n->number == number) return n;
  return nullptr;
}

// The entered load cases: their axial head load (kN) and whether they carry
// the pile's weight (the first permanent one does). Taken before the run,
// which removes the generated load cases again when it ends.
struct Entered_Case {
  const Lastfall* lf;
  double n;
  bool weight;
};
std::vector<Entered_Case> Entered_Cases() {
  std::vector<Entered_Case> cases;
  Einwirkungen* c = Current_Einwirkungen();
  bool weight = true;
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    const PfhLastfall* ext = Get_PfhLastfall(lf);
    const bool permanent = lf->action && lf->action->head.type == 0;
    cases.push_back({lf, ext ? ext->force[2] : 0.0, permanent && weight});
    weight = weight && !permanent;
  }
  return cases;
}

// A collective's head load N (kN, compression positive), the factor of the
// load case that carries the pile's weight, and whether the skin friction
// (the one generated load case here) enters it.
struct Collective_Loads {
  double n = 0.0, weight_factor = 0.0;
  bool friction = false;
};
Collective_Loads Loads_Of(const Lastkollektiv* c, const std::vector<Entered_Case>& entered) {
  Collective_Loads loads;
  for (int i = 0; i < Count_Lastkollektiv_Entries(c); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(c, i);
    EXPECT_EQ(e->kind, 2) << "load cases only";
    const auto it = std::find_if(entered.begin(), entered.end(),
                                 [e](const Entered_Case& k) { return k.lf == e->target; });
    if (it == entered.end()) {
      loads.friction = loads.friction || e->f1 != 0.0;
      continue;
    }
    loads.n += e->f1 * e->f2 * it->n;
    if (it->weight) loads.weight_factor = e->f1 * e->f2;
  }
  return loads;
}

// The foot's row of every support-reaction table of the result list: it
// is there, and its axial reactions (Fz,min and Fz,max) are foot forces of
// the collectives.
void Expect_Foot_Reaction_Rows(const std::string& result_list, const std::vector<double>& foot_forces) {
  int tables = 0;
  for (size_t at = result_list.find(" Lager: Lagerreaktionen\n"); at != std::string::npos;
       at = result_list.find(" Lager: Lagerreaktionen\n", at + 1)) {
    ++tables;
    const size_t end = result_list.find("#END_OF_TEXT", at);
    const std::string table = result_list.substr(at, end - at);
    const size_t row = table.find("   20.000 ");
    ASSERT_NE(row, std::string::npos) << table;
    const std::string line = table.substr(row, table.find('\n', row) - row);
    EXPECT_EQ(line.find("-----"), std::string::npos) << line;
    std::vector<double> v;
    char* next = nullptr;
    for (const char* p = line.c_str(); *p; p = next) {
      const double x = std::strtod(p, &next);
      if (next == p) break;
      v.push_back(x);
    }
    ASSERT_EQ(v.size(), 13u) << line;  // z, six minima, six maxima
    for (double fz : {v[3], v[9]}) {
      const bool found = std::any_of(foot_forces.begin(), foot_forces.end(),
                                     [fz](double n) { return std::fabs(n - fz) < 0.006; });
      EXPECT_TRUE(found) << fz << " in " << line;
    }
  }
  EXPECT_GT(tables, 0);
}

// Along the pile N(z) = N_head + f_G·γ·A·z − F·S(z)/S(L): the weight of
// the pile above z with its load case's factor, less the friction F that
// the head load mobilises, spread over the layers as their q_s·U (S(z) the
// friction from the head down to z); checked at every result point of
// every collective. Every support's reaction is its node's force: the
// foot's axial reaction the foot's N, a fixed head's restraining moment the
// head's M; the result list prints both supports' rows. The two-layer pile
// under G alone carries at the foot 1000 + 25·0.6082·20 − 899.7 = 1000 +
// 304.1 − 899.7 = 404.4 kN (s_sg = 3 cm, R_s(1.76 cm) = 5114.5·1.76/3 =
// 3000.5 kN, R_b = 550·0.6082 = 334.5 kN, F = 1000·3000.5/3335.0 = 899.7
// kN). The pile whose foot layer ends 1 m below the foot above weak sand
// (q_c 5 MN/m²) has no base resistance (punching governs, EA-Pfähle), so
// its shaft takes the whole head load, and its list carries the punching
// hint. Every list the runs write passes the lint.
TEST(PfahlSchichten, AxialForceFollowsTheFrictionOfEachLayer) {
  const std::vector<Layer> two = {{10.0, 25000.0}, {99.0, 7500.0}};
  const std::vector<Layer> three = {{4.0, 7500.0}, {8.0, 25000.0}, {99.0, 15000.0}};
  const std::vector<Layer> punching = {{12.0, 25000.0}, {9.0, 15000.0}, {99.0, 5000.0}};
  const struct Case {
    const char* name;
    std::vector<Layer> layers;
    double qb;  // base resistance at s/D = 0.02 (kN/m²)
    bool fixed_head, variable;
    double foot_g;  // N at the foot under G alone by hand, 0: not given
  } cases[] = {
      {"two layers, free head, G", two, kQb_7500, false, false, 404.4},
      {"two layers, fixed head, G + Q", two, kQb_7500, true, true, 404.4},
      {"three layers, free head, G + Q", three, kQb_15000, false, true, 0.0},
      {"three layers, fixed head, G", three, kQb_15000, true, false, 0.0},
      {"foot layer above weak sand, free head, G + Q", punching, 0.0, false, true, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Started_Program program;
    ASSERT_TRUE(Load_Example(program));
    Make_Pile(k.layers, k.fixed_head, k.variable);
    // The windows of the empirical values' hints; their list copies stay.
    for (int hint : {5, 8, 9, 10, 11}) Pfh_Hinweis_Flags()[hint] = 0;
    const std::vector<Entered_Case> entered = Entered_Cases();
    ASSERT_NE(Run_Calculation(), 0);
    const ResultNode* axis = Find_Node(1, 3);
    const ResultNode* supports = Find_Node(2, 3);
    ASSERT_NE(axis, nullptr);
    ASSERT_NE(supports, nullptr);
    ASSERT_EQ(supports->rows, axis->rows);
    // Every section's support point is handed over: the head, held or free,
    // and the foot.
    ASSERT_EQ(supports->components, 2) << "the head and the foot";
    const double r_sk = Friction_Above(k.layers, kL);
    std::vector<double> foot_forces;
    int foot_g_checked = 0;
    for (int row = 0; row < axis->rows; ++row) {
      const auto* c = static_cast<const Lastkollektiv*>(axis->row_objects[row]);
      if (!c) continue;
      const Collective_Loads loads = Loads_Of(c, entered);
      const double F = loads.friction ? Mobilised_Friction(k.layers, k.qb, loads.n) : 0.0;
      ResultMatrix values{};
      ASSERT_TRUE(Get_Result_Node_Row(axis, row, &values) && values.data);
      const auto value = [&values](int p, int i) { return values.data[static_cast<long>(p) * values.stride + i]; };
      int foot = -1;
      for (int p = 0; p < axis->components; ++p) {
        const double z = axis->extra_values[p];
        const double expected = loads.n + loads.weight_factor * kGamma * kA * z - F * Friction_Above(k.layers, z) / r_sk;
        EXPECT_NEAR(-value(p, 7), expected, 0.005 * loads.n) << "row " << row << " z = " << z;
        if (z == kL) foot = p;
      }
      ASSERT_GE(foot, 0);
      foot_forces.push_back(-value(foot, 7));
      if (k.foot_g > 0.0 && loads.n == 1000.0 && loads.weight_factor == 1.0 && loads.friction) {
        EXPECT_NEAR(-value(foot, 7), k.foot_g, 0.005 * k.foot_g);
        ++foot_g_checked;
      }
      ResultMatrix reactions{};
      ASSERT_TRUE(Get_Result_Node_Row(supports, row, &reactions) && reactions.data);
      const auto reaction = [&reactions](int s, int i) {
        return reactions.data[static_cast<long>(s) * reactions.stride + i];
      };
      EXPECT_NEAR(reaction(supports->components - 1, 9), -value(foot, 7), 0.01) << "row " << row;
      if (k.fixed_head)
        EXPECT_NEAR(std::fabs(reaction(0, 11)), std::hypot(value(0, 11), value(0, 12)), 0.01) << "row " << row;
      else
        EXPECT_NEAR(reaction(0, 9), 0.0, 1e-6) << "a free head carries nothing, row " << row;
    }
    EXPECT_FALSE(foot_forces.empty());
    if (k.foot_g > 0.0) EXPECT_GT(foot_g_checked, 0);
    Print_And_Lint(program, "Pfahl2");
    Expect_Foot_Reaction_Rows(Read_All(program.dir.File("Pfahl2_ERG.OLI")), foot_forces);
    const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
    if (k.qb == 0.0) {
      EXPECT_NE(list.find("╬bHinweis:╬r"), std::string::npos);
      EXPECT_NE(list.find("╬bê Der Durchstanzfall ist zu untersuchen!"), std::string::npos);
    }
    // Without a horizontal load (and without imperfections or the bedding
    // adaptation) the pile is analysed along its axis only, with its axial
    // checks, and its section is still designed: the minimum reinforcement
    // governs, erf ρ_l = 25.00 cm² / (π/4·88² cm²) = 25.00 / 6082.12 = 0.411 %.
    if (!k.variable) {
      EXPECT_NE(list.find("Stahlbetonbemessung - Nachweis der Tragfähigkeit"), std::string::npos);
      EXPECT_NE(list.find("Nachweis der axialen Tragfähigkeit"), std::string::npos);
      EXPECT_NE(list.find("╬berf A╬\\sl╬r╬b = 25.00 cm²  bzw.  erf ╦╬\\l╬r╬b = 0.411 %╬r  (aus Mindestbewehrung)"),
                std::string::npos);
    }
  }
}

// The bundled examples' lists pass the lint.
TEST(PfahlSchichten, ExampleListsPassTheLint) {
  for (const char* name : {"Pfahl2", "Stahl1"}) {
    SCOPED_TRACE(name);
    Started_Program program;
    ASSERT_TRUE(Load_Example(program, name));
    ASSERT_NE(Run_Calculation(), 0);
    Print_And_Lint(program, name);
  }
}

}  // namespace pfahl_schichten_test
