// Piles loaded along their axis only, calculated whole from the bundled
// examples: the section keeps the design the engineer asked for (concrete
// under either code with the minimum of its execution standard, a micropile
// in tension, a steel tube), and the supports carry what the loads, the
// pile's weight and its skin friction leave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "frame/detailpt.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/resnode.h"
#include "vank/tsbeiw.h"
#include "vank/vankbeam.h"

namespace pfahl_axial_test {

using frame_testing::Started_Program;
using testing_files::In_Order;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

constexpr double kPi = 3.14159265358979323846;

// A bundled example loaded as its component, with the verification types
// beside the program and no hint window; false when a step failed.
bool Load_Example(Started_Program& program, const std::string& name) {
  if (!Write_All(program.dir.File(name + "-.INP"), Source_File("examples/" + name + "-.INP")) ||
      !Set_Component_Id((program.dir.path() + "/" + name).c_str()) || Load_Input_Document() != 1)
    return false;
  for (int i = 0; i < 21; ++i) Pfh_Hinweis_Flags()[i] = 0;
  return true;
}

// The head loads (kN) of the example's two load cases, nothing across.
void Head_Loads(double n1, double n2) {
  Einwirkungen* c = Current_Einwirkungen();
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    PfhLastfall* ext = Get_PfhLastfall(Get_Lastfall_By_Index(c, i));
    ASSERT_NE(ext, nullptr);
    for (double& v : ext->force) v = 0.0;
    for (double& v : ext->moment) v = 0.0;
    ext->force[2] = i == 0 ? n1 : n2;
  }
}

// The example "Pfahl2" made a bored pile of D 0.60 m and 10 m in its sand
// (q_c = 10 MN/m²), still entered as loaded across its axis, but with axial
// head loads only: the pre-check takes it along its axis.
void Bored_Pile(double g, double q) {
  PfahlDaten& p = *Current_Pfahl();
  p.shaft_diameter = 0.6;
  p.foot[2] = 10.0;
  Head_Loads(g, q);
}

// The example made a micropile of D 0.30 m pulled by 300 kN.
void Micropile_In_Tension() {
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kMikropfahl;
  p.pile_subtype_option = 1;
  p.transverse_loading = 0;
  p.shaft_diameter = 0.3;
  Head_Loads(-300.0, 0.0);
}

// Every line of the summary box (message list 3) as the pile's list holds it.
std::string Summary(const std::string& list) {
  const size_t at = list.find("Zusammenfassung\n");
  return at == std::string::npos ? std::string() : list.substr(at, list.find("Literatur", at) - at);
}

// Each pile is designed as a column along its axis; what the pre-check
// switches off for it stays off (the buckling check entered for the first
// pile, entered as loaded along its axis; the bedding pass).
//  - Bored pile, DIN 1045-1, C20/25, N_Ed = 1.35·5000 + 1.5·1000 = 8250 kN
//    at the head: A_c = π/4·0.60² = 0.2827 m², f_cd = 0.85·20/1.5 = 11.33
//    N/mm² carries 3204.4 kN, the steel at f_yd = 500/1.15 = 434.8 N/mm² the
//    rest: A_s = 5045.6/43.48 = 116.05 cm². DIN EN 1536 asks 0.5 % of A_c =
//    14.14 cm² (A_c below 0.5 m²; four bars of 12 mm are 4.52 cm²).
//  - The same pile under EN 1992-1-1 with N_k = 800 kN: N_Ed = 1080 kN at
//    the head needs no steel (the concrete alone carries three times it),
//    so the minimum of 14.14 cm² governs, ρ_l = 0.500 %.
//  - Micropile of D 0.30 m pulled by N_k = 300 kN (permanent): N_Ed = 1.35·300
//    = 405 kN at the head, the steel at ε_su = 25 ‰ on DIN 1045-1's rising
//    branch f_tk,cal/γ_s = 525/1.15 = 456.5 N/mm²: A_s = 405/45.65 = 8.87 cm²,
//    ρ_l = 8.87/706.9 = 1.255 %. A micropile has no minimum of its own.
//  - The same micropile with the example member's crack and stress checks
//    on (DIN 1045-1, direct crack width, w_k = 0.3 mm, bars 16 mm at
//    d_1 = 5 cm, k_zt0 = 1, long-term k_t = 0.4). Quasi-permanent N = 300
//    kN pulls the whole section: A_c,eff = π·(15² − (15 − 2.5·5)²) =
//    687.22 cm², f_ct,eff = 0.3·20^(2/3) = 2.2104 N/mm², E_s/E_cm =
//    200000/24900. With σ_s = 3000/A_s and ρ = A_s/687.22, Δσ = σ_s −
//    0.4·2.2104·(1/ρ + 8.032) = 2392.38/A_s − 7.10 and the limit diameter
//    3.6·E_s·w_k·ρ/Δσ = 314.31·A_s²/(2392.38 − 7.10·A_s) reaches 16 mm at
//    A_s = 10.86 cm² (the check's raising steps stop just above it). Near
//    the foot, where the pile is pressed and the design needs nothing, the
//    minimum for central restraint (k_zt = 0.5, f_ct = 1.1052 N/mm², the
//    circle as its square of side √π·15 = 26.59 cm, halves of A_ct =
//    353.43 cm², k = 0.8, ds* = 16·3.0/1.1052 = 43.43 mm) is
//    2·0.8·1.1052·√(43.43/1080000)·353.43 = 3.96 cm². The checks start from
//    the bending design, 405/45.652 = 8.8715 cm² at every point (the pile
//    has one group), so the restraint minimum adds nothing anywhere and the
//    head's crack check adds 10.87 − 8.87 = 2.00 cm². The governing 10.87
//    is the head's; the head's design (8.87) plus the foot's minimum (3.96),
//    12.83, is no point's requirement. The stress check, rare combination
//    N = 300 kN pulling, finds σ_s = 3000/8.8715 = 338.16 N/mm² in the
//    design's bars, below 0.8·f_yk = 400 N/mm²: nothing to add.
//  - The steel example "Stahl1" (tube D 508 x 10 mm, S235, N_k 500 + 100 kN)
//    without bedding adaptation under EN 1993-1: N_Ed = 1.35·500 + 1.5·100 =
//    825 kN at the head, N_pl,Rd = π/4·(50.8² − 48.8²)·23.5 = 156.45·23.5 =
//    3676.6 kN, U = 0.224.
TEST(PfahlAxial, SectionDesignedAlongItsAxis) {
  const struct Case {
    const char* name;
    const char* example;
    void (*make)();
    double as;  // governing A_sl in cm² (-1: a steel pile)
    double u;   // steel utilisation (-1: a concrete pile)
    std::vector<std::string> texts;  // in the pile's list, in this order
  } cases[] = {
      {"bored pile, DIN 1045-1", "Pfahl2",
       [] {
         Bored_Pile(5000.0, 1000.0);
         Current_Pfahl()->transverse_loading = 0;
         Current_PfhParam()->buckling_check = 1;
       },
       116.05, -1.0,
       {"Stahlbetonbemessung - Nachweis der Tragfähigkeit\n", "Extremale Ergebnisse Biegebemessung",
        "╬bê erf A╬\\sl╬r╬b = 116.0", "Mindestlängsbewehrung ",
        "A╬\\sl,min╬r = 0.5%%╬/.╬rA╬\\c╬r = 14.14 cm╬/2╬r", "ê Die Mindestbewehrung ist nicht maßgebend.",
        "Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)"}},
      {"bored pile, EN 1992-1-1", "Pfahl2",
       [] {
         Bored_Pile(800.0, 0.0);
         PfhParam& q = *Current_PfhParam();
         q.concrete_code = 4;
         Init_Teilsicherheitsbeiwerte(4, &q.rc_factors);
       },
       14.14, -1.0,
       {"Stahlbetonbemessung - Nachweis der Tragfähigkeit\n", "Mindestlängsbewehrung ",
        "A╬\\sl,min╬r = 0.5%%╬/.╬rA╬\\c╬r = 14.14 cm╬/2╬r", "╬bê Die Mindestbewehrung ist maßgebend.",
        "Alle Nachweise konnten erfolgreich durchgeführt werden.",
        "╬berf A╬\\sl╬r╬b = 14.14 cm²  bzw.  erf ╦╬\\l╬r╬b = 0.500 %╬r  (aus Mindestbewehrung)"}},
      {"micropile in tension", "Pfahl2",
       [] {
         Micropile_In_Tension();
         // The example's member also asks for the crack check, whose
         // reinforcement would govern; this case is about the design.
         Stbemop* o = Get_Pfahl_Bemop();
         if (o) o->din_rissnachweis = o->din_spannungsnachweis = 0;
       },
       8.87, -1.0,
       {" Einzelpfahl, Typ: Mikropfahl, Ausgeführt in Stahlbeton\n", " Stahlbetonbemessung nach DIN 1045-1",
        "Stahlbetonbemessung - Nachweis der Tragfähigkeit\n", "╬bê erf A╬\\sl╬r╬b = 8.87 cm",
        "Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)"}},
      {"micropile in tension, crack and stress checks on", "Pfahl2",
       Micropile_In_Tension,
       10.87, -1.0,
       {"╬bê erf A╬\\sl╬r╬b = 8.87 cm", "Extremale Ergebnisse Rissnachweis",
        "\n   0.00   300.00 ╬u  300.00╬r ╬u    0.00╬r     0.00    3.96 ╬u   10.88╬r ╬u   2.00╬r\n",
        "zusätzliche Bewehrung von úA╬\\sl╬r╬b = 2.00 cm", "Extremale Ergebnisse Spannungsnachweis",
        "\n   0.00  300.00  300.00 ╬u   0.00╬r    0.00   0.00  338.16  338.16 ╬u    8.87╬r ╬u  0.00╬r\n",
        "Für den Spannungsnachweis ist ╬bkeine zusätzliche Bewehrung╬r erforderlich.",
        "(aus Rissnachweis)"}},
      {"steel tube, EN 1993-1", "Stahl1",
       [] {
         PfhParam& q = *Current_PfhParam();
         q.bedding_adaptation = 0;
         q.steel_code = 1;
       },
       -1.0, 0.224,
       {"Innere Standsicherheit - Nachweis der Tragfähigkeit", "U╬\\max╬r = 0.22 < 1.0  ╬bê Zulässige Ausnutzung wird eingehalten",
        "Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)",
        "╬bMaximale Ausnutzung der Stahltragfähigkeit                   22%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started_Program program;
    ASSERT_TRUE(Load_Example(program, c.example));
    c.make();
    ASSERT_NE(Run_Calculation(), 0);
    const std::string list = Read_All(program.dir.File(std::string(c.example) + "_pfh.oli"));
    In_Order o{list};
    for (const std::string& text : c.texts) EXPECT_TRUE(o.Next(text)) << text << "\n" << list;
    for (const char* off : {"Knicksicherheit", "Charakteristischer Erdwiderstand", "Bettungsreaktion"})
      EXPECT_EQ(list.find(off), std::string::npos) << off;
    if (c.as >= 0) EXPECT_NEAR(Pfh_Ausnutzung().erf_asl, c.as, 0.05);
    if (c.u >= 0) EXPECT_NEAR(Pfh_Ausnutzung().stahl, c.u, 0.0005);
    // The document keeps what was entered; the run worked on copies.
    EXPECT_EQ(Current_PfhParam()->internal_stability, 1);
  }
}

// A pile whose section is not designed names no reinforcement: the bored
// pile of 800 kN with "Innere Standsicherheit" off passes every check, and
// its summary says so without a base reinforcement of 0.00 cm².
TEST(PfahlAxial, NoDesignNoGoverningReinforcement) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program, "Pfahl2"));
  Bored_Pile(800.0, 0.0);
  Current_PfhParam()->internal_stability = 0;
  ASSERT_NE(Run_Calculation(), 0);
  const std::string summary = Summary(Read_All(program.dir.File("Pfahl2_pfh.oli")));
  EXPECT_NE(summary.find("Alle Nachweise konnten erfolgreich durchgeführt werden."), std::string::npos) << summary;
  EXPECT_NE(summary.find("Maximale Ausnutzung der axialen Tragfähigkeit"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("Maßgebende Bewehrung"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("erf A"), std::string::npos) << summary;
  EXPECT_LT(Pfh_Ausnutzung().erf_asl, 0.0);
}

const ResultNode* Find_Node(int kind, int number) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == kind && n->number == number) return n;
  return nullptr;
}

// The bored pile of D 0.60 m and 10 m under G = 5000 kN (LF 1) and Q =
// 1000 kN (LF 2): its weight W = 25·π/4·0.60²·10 = 70.69 kN goes with G, and
// every collective presses it beyond the whole skin friction (the line
// reaches R_s,k + R_b = 1350.88 + 584.34 kN at 6 cm), so the shaft carries
// R_s,k = q_s,k·π·D·L = 71.67·π·0.60·10 = 1350.88 kN (EA-Pfähle 2012, q_c =
// 10 MN/m² between 7.5 and 15 MN/m²: 55 + 50·2.5/7.5 = 71.67 kN/m²). The
// foot of every collective of every verification takes
//   N_foot = Σ γ·N_k + γ_G·W − R_s,k,
// the free head nothing. The design collectives, as the list prints them:
// G 3719.80, 1.35 G 5494.54, G + 1.5 Q 5219.80, 1.35 G + 1.5 Q 6994.54 kN;
// the load cases alone: G + W = 5070.69 kN, Q = 1000 kN.
TEST(PfahlAxial, SupportReactionsCloseTheEquilibrium) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program, "Pfahl2"));
  Bored_Pile(5000.0, 1000.0);
  for (int& on : Current_PfhParam()->print_support_reactions) on = 1;
  // Taken before the run, which adds its generated load cases.
  std::vector<const Lastfall*> entered;
  for (int i = 0; i < Count_Lastfaelle(Current_Einwirkungen()); ++i)
    entered.push_back(Get_Lastfall_By_Index(Current_Einwirkungen(), i));
  ASSERT_EQ(entered.size(), 2u);
  ASSERT_NE(Run_Calculation(), 0);
  const double weight = 25.0 * kPi / 4 * 0.6 * 0.6 * 10.0;
  const double friction = (55.0 + 50.0 * 2.5 / 7.5) * kPi * 0.6 * 10.0;
  const ResultNode* supports = Find_Node(2, 3);
  ASSERT_NE(supports, nullptr);
  ASSERT_EQ(supports->components, 2) << "the head and the foot";
  int checked = 0;
  for (int row = 0; row < supports->rows; ++row) {
    const auto* lk = static_cast<const Lastkollektiv*>(supports->row_objects[row]);
    if (!lk) continue;
    double head = 0.0, weight_factor = 0.0, shaft = 0.0;
    for (int i = 0; i < Count_Lastkollektiv_Entries(lk); ++i) {
      const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(lk, i);
      const double f = e->f1 * e->f2;
      if (e->target == entered[0]) {
        head += f * 5000.0;
        weight_factor = f;
      } else if (e->target == entered[1]) {
        head += f * 1000.0;
      } else {
        shaft += e->f1 * 10.0;  // the skin friction's line load over the pile
      }
    }
    EXPECT_NEAR(shaft, friction, 0.01) << "row " << row;
    ResultMatrix r{};
    ASSERT_TRUE(Get_Result_Node_Row(supports, row, &r) && r.data);
    EXPECT_NEAR(r.data[9], 0.0, 1e-6) << "the free head, row " << row;
    EXPECT_NEAR(r.data[r.stride + 9], head + weight_factor * weight - friction, 0.01) << "row " << row;
    ++checked;
  }
  EXPECT_GE(checked, 10) << "design, GEO-2 and SLS collectives";
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  // Per load case as entered, numbered as entered: LF 1 brings its 5000 kN
  // and the weight, LF 2 its 1000 kN (compression negative, as the load
  // cases' reactions are kept); the skin friction is the collectives'.
  const size_t at = list.find("Charakteristische Lagerreaktionen der Lastfälle am Pfahlfuß");
  ASSERT_NE(at, std::string::npos);
  const std::string table = list.substr(at, list.find("#END_OF_TEXT", list.find("#SHOWTABLE", at)) - at);
  EXPECT_NE(table.find("\n   1 -5070.69 "), std::string::npos) << table;
  EXPECT_NE(table.find("\n   2 -1000.00 "), std::string::npos) << table;
  EXPECT_EQ(table.find("\n   3 "), std::string::npos) << table;
  In_Order o{list};
  EXPECT_TRUE(o.Next("Bemessungswerte der Lagerreaktionen (Innere Standsicherheit) am Pfahlfuß"));
  for (const char* row : {"\n   1  3719.80 ", "\n   2  5494.54 ", "\n   3  5219.80 ", "\n   4  6994.54 "})
    EXPECT_TRUE(o.Next(row)) << row;
}

// The number after `before`, searched from `from` on; NaN when absent.
double Number_After(const std::string& text, const std::string& before, size_t from = 0) {
  const size_t at = text.find(before, from);
  return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + before.size(), nullptr);
}

struct Knick_Fall {
  const char* name;
  void (*make)();
  double n_ed;        // kN at the free head, where M = 0
  double concrete;    // A_c·f_cd in kN
  const char* code;   // the design law's line in the point's heading
  const char* start;  // the source of the buckling chapter's start
  const char* governs;  // the check whose requirement the pile's summary names
};

void PrintTo(const Knick_Fall& c, std::ostream* out) { *out << c.name; }

class KnickAxial : public testing::TestWithParam<Knick_Fall> {};

// A pile pressed along its axis, entered as loaded across it, with the
// buckling check: the check's design section takes the page's strains
// (ε_c2 = -2.0 ‰, ε_c2u = -3.5 ‰), so fully compressed it carries
// A_c·f_cd + A_s·E_s·ε_c2 = A_c·f_cd + A_s·40 kN/cm² (400 N/mm² < f_yd =
// 434.8 N/mm²). The head needs A_s = (N_Ed - A_c·f_cd)/40.
//  - Bored pile D 0.60 m, DIN 1045-1, C20/25: A_c = π/4·0.60² = 2827.4 cm²,
//    f_cd = 0.85·20/1.5 = 11.33 N/mm², A_c·f_cd = 3204.4 kN; N_Ed = 1.35·5000
//    + 1.5·1000 = 8250 kN: A_s = (8250 - 3204.4)/40 = 126.14 cm² (4.5 %).
//    The bending design's 116.06 cm² (f_yd) does not suffice; the iteration
//    raises it to 126.14 cm², from which the chapter starts, needing nothing
//    more: the pile needs 126.14 cm², for its buckling check. The verification section (α_cc = 1, ε_c1 = -2.1 ‰) needs only
//    (8250 - 3769.9)/42 = 106.7 cm². With the peak strain taken as f_cd/E
//    = 11.33/16600 = 0.68 ‰ the bars stopped near 137 N/mm²: about
//    5045.6/13.7 = 369 cm², 13 % > 9 %, "Maximaler Bewehrungsgrad
//    überschritten!" and no list.
//  - Micropile D 0.17 m, EN 1992-1-1, C20/25, bars 3 cm from the edge:
//    A_c = π/4·17² = 226.98 cm², A_c·f_cd = 257.24 kN; N_Ed = 1.35·400 +
//    1.5·100 = 690 kN: A_s = (690 - 257.24)/40 = 10.82 cm², less than the
//    bending design's (the minimum eccentricity's moment), from which the
//    check starts: U_B = 690/(257.24 + 40·A_s). With the peak at f_cd/E =
//    11.33/19975 = 0.57 ‰ (bars near 113 N/mm²) 9 % = 20.43 cm² carried
//    less than 600 kN, and the run ended as the bored pile's.
TEST_P(KnickAxial, DesignSectionFullyCompressedAtTheCodesStrain) {
  const Knick_Fall& c = GetParam();
  Started_Program program;
  ASSERT_TRUE(Load_Example(program, "Pfahl2"));
  c.make();
  Current_Pfahl()->transverse_loading = 1;
  Current_PfhParam()->buckling_check = 1;
  Add_Member_Detail_Point(1, 0, 0.0);  // the head's cross-section list
  ASSERT_NE(Run_Calculation(), 0) << "the run ends with its design";
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  const std::string bending = "Extremale Ergebnisse Biegebemessung";
  const double designed = Number_After(list, "erf A╬\\sl╬r╬b = ", list.find(bending));
  ASSERT_GT(designed, 0.0) << list;
  const double as = std::max(designed, (c.n_ed - c.concrete) / 40.0);
  const size_t chapter = list.find("Knicksicherheit - Nachweis der Tragfähigkeit nach Th.II.O im Zustand 2");
  ASSERT_NE(chapter, std::string::npos) << list;
  const std::string start = "Anfangsbewehrung A╬\\s0l╬r = ";
  EXPECT_NEAR(Number_After(list, start, chapter), as, 0.011);
  In_Order o{list, chapter};
  EXPECT_TRUE(o.Next(start));
  EXPECT_TRUE(o.Next(std::string(" cm╬/2╬r  ") + c.start + "\n"));
  EXPECT_TRUE(o.Next("Extremale Ergebnisse Knicknachweis"));
  EXPECT_TRUE(o.Next("Für den Knicknachweis ist ╬bkeine zusätzliche Bewehrung╬r erforderlich."));
  // The head's state of 1.35 G + 1.5 Q in the cross-section list.
  const std::string point = Read_All(program.dir.File("Pfahl2NWLS.OLI"));
  const size_t check = point.find(" Knicksicherheit Z2\n");
  ASSERT_NE(check, std::string::npos) << point;
  EXPECT_NE(point.find(c.code, check), std::string::npos) << point.substr(check, 2000);
  const size_t state = point.find(Vuk_Format("N╬\\Ed╬r = %.2f kN,  M╬\\", -c.n_ed), check);
  ASSERT_NE(state, std::string::npos) << point.substr(check);
  EXPECT_NEAR(Number_After(point, "U╬\\B╬r = ", state), c.n_ed / (c.concrete + 40.0 * as), 0.0015);
  EXPECT_NEAR(Number_After(point, "A╬\\sbl╬r = ", state), (c.n_ed - c.concrete) / 40.0, 0.006);
  // The pile's required reinforcement is the larger of the two, with the
  // check it comes from: the list's state (which its summary prints), the
  // minimum's comparison and the window's summary. Its ratio is A_s over A_c = A_c·f_cd / f_cd
  // (bored pile: 126.14 / 2827.4 = 4.461 %). A micropile has no minimum.
  const double ratio = as * 100.0 / (c.concrete * 10.0 / (0.85 * 20.0 / 1.5));
  const Pfh_Ausgabestand& governing = Get_Pfh_Ausgabestand();
  EXPECT_NEAR(governing.erf_Asl, as, 0.011);
  EXPECT_NEAR(governing.erf_rho_l, ratio, 0.002);
  EXPECT_STREQ(governing.Asl_Herkunft, c.governs);
  const std::string compared = std::string("erforderliche Bewehrung (aus ") + c.governs + " ) beträgt:";
  if (Current_Pfahl()->pile_kind != kMikropfahl) {
    const size_t at = list.find(compared);
    EXPECT_NE(at, std::string::npos) << list.substr(list.find("Mindestlängsbewehrung"));
    if (at != std::string::npos) EXPECT_NEAR(Number_After(list, "erf A╬\\sl╬r = ", at), as, 0.011);
  }
  EXPECT_NEAR(Pfh_Ausnutzung().erf_asl, as, 0.011);
  std::string window;
  for (int r = 0; r < Count_Calc_Rows(1); ++r) {
    const char* row = getInfoText(Calc_Text(1), r, nullptr);
    if (row && std::string(row).find("Längsbewehrung  erf Asl = ") != std::string::npos) window = row;
  }
  EXPECT_NEAR(Number_After(window, "erf Asl = "), as, 0.011) << window;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KnickAxial,
    testing::Values(
        Knick_Fall{"bored pile, DIN 1045-1", [] { Bored_Pile(5000.0, 1000.0); }, 8250.0,
                   0.85 * 20.0 / 1.5 * kPi / 4 * 60.0 * 60.0 / 10.0,
                   "für den Beton nach DIN 1045-1, 9.1.6 mit n = 1.00:\n"
                   "     f╬\\c╬r = 11.33 MN/m╬/2╬r  ¥╬\\c╬r = -2.00ë  ¥╬\\cu╬r = -3.50ë",
                   "(aus Grundbewehrung)", "Knicknachweis"},
        Knick_Fall{"micropile, EN 1992-1-1",
                   [] {
                     PfahlDaten& p = *Current_Pfahl();
                     p.pile_kind = kMikropfahl;
                     p.pile_subtype_option = 1;
                     p.shaft_diameter = 0.17;
                     Get_Abschnitt_Data(Get_Pfahl_Abschnitt())->querschnitt.a = 0.03;
                     Head_Loads(400.0, 100.0);
                     PfhParam& q = *Current_PfhParam();
                     q.concrete_code = 4;
                     Init_Teilsicherheitsbeiwerte(4, &q.rc_factors);
                   },
                   690.0, 0.85 * 20.0 / 1.5 * kPi / 4 * 17.0 * 17.0 / 10.0,
                   "für den Beton nach EC2, 3.1.7 mit n = 1.00:\n"
                   "     f╬\\c╬r = 11.33 MN/m╬/2╬r  ¥╬\\c╬r = -2.00ë  ¥╬\\cu╬r = -3.50ë",
                   "(aus Biegebemessung)", "Biegebemessung"}));

}  // namespace pfahl_axial_test
