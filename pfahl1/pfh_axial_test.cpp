/*
 * Runs the axial checks on a worked pile example and compares printed text, returned utilisations
 * and the stored governing results with values calculated by hand. The fixture prepares the
 * program's global records, and its helper Table fills the design and characteristic load tables
 * that the checks then read. Further tests cover the automatic pile length, the silent mode, the
 * heading count and driven piles, where a check is not applicable or a pull is not allowed.
 */
#include "pfahl1/pfh_axial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "itools/compfile.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_laenge.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/oliview.h"

namespace pfh_axial_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;

// Case E: bored pile D 1.0 from 0 to 10 m in one non-cohesive layer 0-20 m
// (q_c 15000), EA-Pfähle 2012 with f = 0, weight 25 kN/m³; DIN 1054:2010.
struct AxialFixture : ::testing::Test {
  // The process id in the name keeps test processes running at the same time out of each other's
  // side files.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pfh_axial_test_" + std::to_string(::getpid()));
  FILE* file = nullptr;
  Boden soil{{{kNichtBindig, 20.0, 15000.0, 0.0, 30.0, 20.0, 20000.0}}};
  Pfahl pile{1.0};

  void SetUp() override {
    std::filesystem::create_directories(dir);
    // The component id serves as the path prefix of the side files, so they land in the temporary
    // directory and go with it in TearDown.
    Set_Component_Id((dir / "PFAHL").string().c_str());
    file = std::tmpfile();
    // Lists 1 and 3 are the ones the checks write their error and result messages to.
    Oli_Open_Message_List(1);
    Oli_Open_Message_List(3);
    Init_Pfahl_Startwerte();
    Reset_Pfh_Ausnutzung();
    Install_PfhLastfall_Ops();
    pile.d.specific_weight = 25.0;
    pile.d.reserve_values[2] = 0.02;
    pile.param.din1054_edition = 2;
    // LC 1 permanent with temporary id 1: the first permanent load case.
    pfh_testing::Add_Case_E_Lastfaelle();
    Reset_First_Permanent_Lastfall();
    For_Each_Lastfall(Current_Einwirkungen(), Init_Lastfall_Situations, nullptr);
    // Numbering starts from 0, which gives the first load case the id 1 and makes its factor the
    // first entry of a row's factors.
    int counter = 0;
    For_Each_Lastfall(Current_Einwirkungen(), Renumber_Lastfall_Ids, &counter);
  }
  void TearDown() override {
    std::fclose(file);
    std::filesystem::remove_all(dir);
  }
  // Table index of pfahl.h with one row per axial force, LC 1 with factor f1.
  Kopflast_Record* Table(int index, std::vector<double> N, double f1 = 1.0) {
    Kopflast_Record* t = Bemessungslasten_Tabelle(index);
    // The tables are global, so the rows of an earlier call are freed before new ones are
    // attached.
    Free_Bemessungslasten_Tabelle(t);
    const int n = static_cast<int>(N.size());
    t->rows = static_cast<Kopflast_Zeile*>(Tool_Realloc(nullptr, n * static_cast<long>(sizeof(Kopflast_Zeile)), 1));
    // The fresh rows are initialised first; the loop sets only the axial force and the factor
    // arrays.
    Init_Bemessungslasten_Eintraege(n, t->rows);
    for (int i = 0; i < n; ++i) {
      t->rows[i].loads[2] = N[i];
      t->rows[i].factors = static_cast<double*>(Tool_Realloc(nullptr, 2 * sizeof(double), 1));
      t->rows[i].factors_2 = static_cast<double*>(Tool_Realloc(nullptr, 2 * sizeof(double), 1));
      // Entry 0 belongs to load case 1, the permanent one, so f1 is also the factor the ultimate
      // check puts on the pile's weight.
      t->rows[i].factors[0] = f1;
    }
    t->count = n;
    return t;
  }
  std::string Run(int mode, double* uls, double* sls) {
    // Table 5 holds the design loads and table 7 the characteristic ones. Mode -1 goes without a
    // file, which makes both checks silent.
    Calc_Axialer_Nachweis(mode == -1 ? nullptr : file, 2, mode, &pile.param, &pile.d, &soil.p, Table(5, {1530.0}, 1.35),
                          Table(7, {1100.0}), uls, sls);
    std::string s;
    std::rewind(file);
    // Reading to the end leaves the position there, so a further run in the same test appends and
    // the text then holds both outputs.
    for (int c; (c = std::fgetc(file)) != EOF;) s += static_cast<char>(c);
    return s;
  }
};

bool Has(const std::string& text, const char* needle) { return text.find(needle) != std::string::npos; }

TEST_F(AxialFixture, CaseEUltimateLimitState) {
  // G = 25·π/4·1.0²·10 = 196.35 kN; E_d = 1530 + 1.35·G = 1795.07 kN;
  // R_d = 5654.87/1.40 = 4039.19 kN; utilisation 1795.07/4039.19 = 0.44.
  double uls = 0, sls = 0;
  const std::string text = Run(1, &uls, &sls);
  EXPECT_TRUE(Has(text, "Nachweis der axialen Tragfähigkeit im Grenzzustand GEO-2")) << text;
  EXPECT_TRUE(Has(text, "5654.87"));
  EXPECT_TRUE(Has(text, "1.40"));
  EXPECT_TRUE(Has(text, "4039.19"));
  EXPECT_TRUE(Has(text, "1795.07"));
  EXPECT_TRUE(Has(text, "ã╬\\max╬r = 0.44 < 1.0  ╬bê Axialer Pfahlwiderstand ausreichend"));
  // The formula is that of the utilisation shown, E over R.
  EXPECT_TRUE(Has(text, "ã = E╬\\ULS,d╬r/R╬\\ULS,d╬r")) << text;
  // The expected value is built from figures rounded to two decimals, hence the wider tolerance
  // than in the comparison with the stored result.
  EXPECT_NEAR(uls, 1795.07 / 4039.19, 1e-3);
  EXPECT_NEAR(Pfh_Ausnutzung().axial, uls, 1e-12) << "the calculation window's summary reads it";
  EXPECT_EQ(Pfh_Ausnutzung().kopfsetzung, -1.0);  // written only in mode 2
  EXPECT_NE(Pfh_Axial_Tabelle_ULS(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir / "PFAHL_screen_tab.oli"));
}

TEST_F(AxialFixture, AutomaticLengthLengthensUntilTheChecksHold) {
  // E_d = 6000 + 1.35 G against R_d = 4039.19 kN at 10 m: about 1.55, so the
  // pile must grow, in 0.05 m steps, to a length at which the silent checks
  // hold near full utilisation.
  Table(5, {6000.0}, 1.35);
  Table(7, {1100.0});
  // The length check receives only the pile, so parameters, soil and both load tables have to be
  // in the program's current records beforehand.
  Copy_PfhParam(Current_PfhParam(), &pile.param);
  Copy_BodenProfil(Current_Pfahl_Boden(), &soil.p);
  ASSERT_GT(Pfh_Axial_Laengen_Ausnutzung(&pile.d), 1.5);
  PfahlDaten p;
  Init_Pfahl(-1, &p);
  // The adaptation moves the foot of the pile it is given, so it works on a copy.
  Copy_Pfahl(&p, &pile.d);
  ASSERT_EQ(Adapt_Pfahllaenge(&p, nullptr, Pfahllaenge_Check()), 1);
  EXPECT_GT(p.foot[2], 10.0);
  const double u = Pfh_Axial_Laengen_Ausnutzung(&p);
  // The same two-decimal rule as the verdicts: 1.004 still counts as holding.
  EXPECT_LE(Round_Value(u - 1.0, 2), 0.0) << p.foot[2];
  // The lower bound catches a pile lengthened far beyond what the checks need.
  EXPECT_GT(u, 0.9) << p.foot[2];
  const double steps = (p.foot[2] - 10.0) / 0.05;
  // The added length must be a whole number of 0.05 m steps; the tolerance absorbs the error of
  // the division.
  EXPECT_NEAR(steps, std::round(steps), 1e-6) << p.foot[2];
  EXPECT_EQ(Pfh_Ausnutzung().axial, -1.0) << "silent: the run's utilisations untouched";
  Free_Pfahl_Data(&p);
}

TEST_F(AxialFixture, CaseEServiceabilityAndSilentMode) {
  // R(2 cm) = R_b + R_s = 824.67 + 3069.48 = 3894.15 kN; E = 1100 + G =
  // 1296.35 kN; utilisation 0.33.
  double uls = 0, sls = 0;
  const std::string text = Run(2, &uls, &sls);
  EXPECT_TRUE(Has(text, "R╬\\SLS,d╬r(2.00 cm)╬r = R╬\\b,k╬r(2.00 cm)╬r + R╬\\s,k╬r(2.00 cm)╬r = 824.67 kN + "
                        "3069.48 kN = 3894.15 kN"))
      << text;
  EXPECT_TRUE(Has(text, "1296.35"));
  EXPECT_TRUE(Has(text, "ã╬\\max╬r = 0.33 < 1.0  ╬bê Zulässige Pfahlkopfsetzung wird eingehalten")) << text;
  EXPECT_TRUE(Has(text, "ã = E╬\\SLS,d╬r/R╬\\SLS,d╬r")) << text;
  EXPECT_FALSE(Has(text, "GEO-2"));
  EXPECT_NEAR(sls, 1296.35 / 3894.15, 1e-3);
  EXPECT_NEAR(Pfh_Ausnutzung().kopfsetzung, sls, 1e-12);
  EXPECT_EQ(Pfh_Ausnutzung().axial, -1.0);  // written only in mode 1
  EXPECT_NE(Pfh_Axial_Tabelle_SLS(), nullptr);

  // The record and the side file of the reported run are removed first, so that the checks below
  // show what the silent run itself leaves behind.
  Reset_Pfh_Ausnutzung();
  std::filesystem::remove(dir / "PFAHL_screen_tab.oli");
  double u1 = 0, u2 = 0;
  Calc_Axialer_Nachweis(nullptr, 2, -1, &pile.param, &pile.d, &soil.p, Bemessungslasten_Tabelle(5),
                        Bemessungslasten_Tabelle(7), &u1, &u2);
  // Mode affects output only: both utilisations must equal those of the reported run.
  EXPECT_NEAR(u1, uls, 1e-9);
  EXPECT_NEAR(u2, sls, 1e-9);
  EXPECT_EQ(Pfh_Ausnutzung().axial, -1.0);
  EXPECT_EQ(Pfh_Ausnutzung().kopfsetzung, -1.0);
  EXPECT_FALSE(std::filesystem::exists(dir / "PFAHL_screen_tab.oli"));
}

// The check that runs silently writes no heading and counts none: the
// list's next heading follows on without a gap. Each mode writes one level-2
// heading (x.1), the silent run none.
TEST_F(AxialFixture, OnlyTheReportedCheckCountsItsHeading) {
  struct Row {
    int mode;
    int headings;
  };
  for (const Row r : {Row{1, 1}, Row{2, 1}, Row{-1, 0}}) {
    // The counters are set up anew for each mode, so each count comes from a single run.
    Oli_Init_Headings(3, 1, 0);
    double uls = 0, sls = 0;
    Run(r.mode, &uls, &sls);
    EXPECT_EQ(Oli_Get_Heading_Counter(2), r.headings) << "mode " << r.mode;
  }
}

TEST_F(AxialFixture, DrivenPileWithDinValuesInCohesiveSoil) {
  pile.d.pile_kind = kRammpfahl;
  // With this option at 0 a driven pile takes the branch that looks at the kind of soil first; the
  // clay then replaces both checks by a text.
  pile.d.resistance_options[1] = 0;
  Boden clay{{{kBindig, 20.0, 0.0, 100.0, 25.0, 20.0, 10000.0}}};
  double uls = 0, sls = 0;
  Calc_Axialer_Nachweis(file, 2, 1, &pile.param, &pile.d, &clay.p, Table(5, {1530.0}, 1.35), Table(7, {1100.0}),
                        &uls, &sls);
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  EXPECT_TRUE(Has(text, "Der Nachweis ist nur für nichtbindige Böden notwendig.")) << text;
  // No check was made, so both ratios kept their start value -1, which is given as 99.9.
  EXPECT_EQ(uls, 99.9);
  EXPECT_EQ(sls, 99.9);
  EXPECT_TRUE(std::filesystem::exists(dir / "PFAHL_vertikal.oli"));
}

TEST_F(AxialFixture, PulledDrivenPileUnder2005) {
  pile.d.pile_kind = kRammpfahl;
  // A value other than 0 bypasses the soil question, so both checks run although the pile is
  // driven.
  pile.d.resistance_options[1] = 2;
  pile.param.din1054_edition = 1;
  double uls = 0, sls = 0;
  Table(5, {-800.0});
  // The pull exceeds the weight: -600 + 196.35 = -403.65 kN, so the row is a tension row with zero
  // resistance and no heave to show.
  Table(7, {-600.0});
  Calc_Axialer_Nachweis(file, 2, 2, &pile.param, &pile.d, &soil.p, Bemessungslasten_Tabelle(5),
                        Bemessungslasten_Tabelle(7), &uls, &sls);
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  EXPECT_TRUE(Has(text, "╬bEine Zugbelastung ist für Rammpfähle nicht zulässig!")) << text;
  EXPECT_TRUE(Has(text, "n.e."));
  EXPECT_EQ(uls, 99.9);  // no tension resistance
}

}  // namespace
