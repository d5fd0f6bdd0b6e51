#include "vank/bewahl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "itools/message.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "vank/testing/sections.h"
#include "vuklib/wizard.h"

namespace bewahl_test {

constexpr double kPi = 3.14159265358979323846;
double Bars(int n, int k, double d) { return n * kPi / 4.0 * k * d * d; }

// One page shown in a step dialog while the script plays the user: the
// dialog's result. draw paints the page into its slot.
int (*g_bewahl_test_draw)(int slot) = nullptr;
int Page_Under_Script(const char* title, int width, int height, int (*draw)(int slot), const char* script,
                      const char* name) {
  Init_Prop_Sheets();
  Wizard_Descriptor d;
  Wizard_Init(&d);
  std::snprintf(d.title, sizeof d.title, "%s", title);
  d.width = width, d.height = height;
  Wizard_Page page;
  Wizard_Init_Pages(1, &page);
  g_bewahl_test_draw = draw;
  page.paint = [](int, int slot) { g_bewahl_test_draw(slot); };
  Start_Script(script, name);
  const int result = Wizard_Dialog(&d, 1, &page);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  Exit_Prop_Sheets();
  return result;
}

// Required areas turned into bars, each checked against n·π/4·k·d².
TEST(BarFitting, DiameterCountAndBundles) {
  struct Row {
    const char* name;
    int section_kind, group_kind, positions, bar_count, dia, bundles, direct;
    double required;  // m²
    int result, dia_after, count_after, bundle_after;
    double chosen;
  };
  const double f = 1e-4;
  const Row rows[] = {
      // 4 positions need 10 cm²: Ø10 .. Ø16 fall short (8.04), Ø20 gives 12.57.
      {"four positions, 10 cm²", kQuerschnittRechteck, 0, 4, 4, 2, 0, 0, 10 * f, 0, 6, 4, 1, Bars(4, 1, 0.020)},
      // 8 Ø16 = 16.08 cm², 9 = 18.10, 10 = 20.11 reach 20 cm².
      {"circle grows by bars", kQuerschnittKreis, 0, 8, 8, 5, 0, 0, 20 * f, 0, 5, 10, 1, Bars(10, 1, 0.016)},
      // Nothing required: the positions with the smallest allowed diameter.
      {"nothing required", kQuerschnittRechteck, 0, 4, 4, 0, 0, 0, 0.0, 0, 2, 4, 1, Bars(4, 1, 0.010)},
      // Two Ø32 fall short of 40 cm² (16.08); bundles of three reach 48.25.
      {"bundles of three", kQuerschnittRechteck, 0, 2, 2, 9, 1, 0, 40 * f, 0, 9, 2, 3, Bars(2, 3, 0.032)},
      {"bars cannot reach", kQuerschnittRechteck, 0, 2, 2, 9, 0, 0, 40 * f, 1, 9, 2, 1, Bars(2, 1, 0.032)},
      // Direct entry takes the requirement itself.
      {"direct entry", kQuerschnittRechteck, 0, 4, 4, 2, 0, 1, 7.77 * f, 0, 5, 4, 1, 7.77 * f},
      // An index from blocks before 1.1 starts at the smallest diameter.
      {"index -1", kQuerschnittRechteck, 0, 4, 4, -1, 0, 0, 3 * f, 0, 2, 4, 1, Bars(4, 1, 0.010)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Reset_All_State();
    IterationSettings& s = *Current_Iteration_Settings();
    s.dia_min = 2, s.dia_max = 9, s.bundles = r.bundles;
    Bewehrungsgruppe g{};
    g.kind = r.group_kind, g.count = r.positions, g.bar_count = r.bar_count, g.diameter_index = r.dia;
    g.direct_entry = r.direct;
    EXPECT_EQ(Fit_Group_Bars(r.section_kind, &g, r.required), r.result);
    EXPECT_EQ(g.diameter_index, r.dia_after);
    EXPECT_EQ(g.bar_count, r.count_after);
    EXPECT_EQ(g.bundle, r.bundle_after);
    EXPECT_NEAR(g.selected_area, r.chosen, 1e-12);
  }
  Reset_All_State();
}

// Two lines of 0.40 m (L = 0.80 m) with a required area of 5 cm²: four Ø10
// (3.14 cm²) leave 0.80/3 - 0.01 = 0.257 m clear, so two more are added (six:
// 4.71, clear 0.15 m; eight: 6.28 ≥ 5). With lines of 0.03 m (L = 0.06 m)
// four bars leave 0.02 - 0.01 = 0.01 m, not above 2 cm nor the diameter: Ø12
// next at once (4.52, clear 0.008 m), then Ø14 (6.16 ≥ 5).
TEST(BarFitting, LineReinforcementSpacing) {
  Reset_All_State();
  Current_Iteration_Settings()->dia_min = 2;
  Current_Iteration_Settings()->dia_max = 9;
  for (double length : {0.40, 0.03}) {
    SCOPED_TRACE(length);
    Bewehrungsgruppe g{};
    g.kind = 1;
    g.count = 4;
    g.diameter_index = 2;
    for (int i : {0, 2}) {
      g.y_start[i] = g.y_end[i] = 0.0, g.y_start[i + 1] = g.y_end[i + 1] = length;
      g.z_start[i] = g.z_end[i] = g.z_start[i + 1] = g.z_end[i + 1] = i * 0.1;
    }
    EXPECT_EQ(Fit_Group_Bars(kQuerschnittRechteck, &g, 5e-4), 0);
    if (length > 0.1) {
      EXPECT_EQ(g.diameter_index, 2);
      EXPECT_EQ(g.bar_count, 8) << "counts grow by the number of lines";
      EXPECT_NEAR(g.selected_area, Bars(8, 1, 0.010), 1e-12);
    } else {
      EXPECT_EQ(g.diameter_index, 4);
      EXPECT_EQ(g.bar_count, 4);
    }
  }
  Reset_All_State();
}

TEST(BarFitting, RefusedRequirements) {
  Reset_All_State();
  Bewehrungsgruppe g{};
  g.kind = 0, g.count = 8, g.bar_count = 8, g.diameter_index = 5, g.selected_area = 1.0;
  EXPECT_EQ(Fit_Group_Bars(kQuerschnittKreis, &g, -1e-4), 0);
  EXPECT_EQ(g.selected_area, 1.0) << "unchanged";
  // A circle's bar loop would never reach these.
  EXPECT_EQ(Fit_Group_Bars(kQuerschnittKreis, &g, std::numeric_limits<double>::infinity()), 1);
  EXPECT_EQ(Fit_Group_Bars(kQuerschnittKreis, &g, std::nan("")), 1);
  EXPECT_EQ(g.selected_area, 1.0);
  EXPECT_EQ(g.bar_count, 8);
}

TEST(SettingsPage, UnitsAndRounding) {
  vank_testing::Section_Chain chain({2.0});
  IterationSettings& s = *Current_Iteration_Settings();
  Init_Iteration_Settings(&s);
  Init_Settings_Page(0);
  Settings_Page& p = Current_Settings_Page();
  EXPECT_NEAR(p.copy.bound_abs_min, 2.0, 1e-12) << "cm²";
  EXPECT_NEAR(p.copy.rho_max, 9.0, 1e-12) << "percent";
  EXPECT_EQ(p.max_steps, 25.0);
  for (auto [page_value, steps] : {std::pair{12.5, 13}, {12.4, 12}, {0.5, 1}}) {
    p.max_steps = page_value;
    p.copy.rho_max = 4.0;
    EXPECT_EQ(Accept_Settings_Page(), 0);
    EXPECT_EQ(s.max_steps, steps) << page_value;
    EXPECT_NEAR(s.rho_max, 0.04, 1e-15);
    EXPECT_NEAR(s.bound_abs_min, 0.0002, 1e-15);
  }
  // Raising the smallest diameter above the largest raises the largest, and back.
  p.copy.dia_min = 7, p.copy.dia_max = 5;
  Clamp_Max_Diameter();
  EXPECT_EQ(p.copy.dia_max, 7);
  p.copy.dia_max = 3;
  Clamp_Min_Diameter();
  EXPECT_EQ(p.copy.dia_min, 3);
  // 2 % of the circle D 0.60 (0.2827 m²).
  Update_Max_Reinforcement(2.0);
  EXPECT_NEAR(chain.Data().zustand.as_maxmue, 0.02 * kPi * 0.09, 1e-12);
}

// The page drawn into a step dialog as a person edits it: the iterative
// mode opens the step limit, 2 % of the circle D 0.60 becomes the section's
// maximum, and raising the smallest diameter above the largest raises it.
TEST(SettingsPage, DrawnAndEditedThroughItsControls) {
  vank_testing::Section_Chain chain({2.0});
  Init_Iteration_Settings(Current_Iteration_Settings());
  Init_Settings_Page(0);
  Settings_Page& p = Current_Settings_Page();
  p.copy.calc_mode = 0;
  p.copy.dia_min = 2, p.copy.dia_max = 6;
  EXPECT_EQ(Page_Under_Script("Einstellungen", 540, 360, Draw_Settings_Page,
                              "expect text \"Berechnungsmodus\"\n"
               "expect text \"Vorgaben für die Bewehrungswahl\"\n"
               "click \"Iterative Ermittlung eines Bewehrungsvorschlages\"\n"
               "set \"Maximale Anzahl an Erhöhungsschritten\" 12\n"
               "check \"gewählte Bewehrung automatisch anpassen\" on\n"
               "set \"Maximaler Bewehrungsgrad\" 2\n"
               "check \"Bewehrungsbündel zugelassen\" on\n"
               "expect value \"Minimaler Stabdurchmesser\" \"10\"\n"
               "expect value \"Maximaler Stabdurchmesser\" \"20\"\n"
               "click \"bestätigen\"\n",
                              "einstellungen"),
            1);
  EXPECT_EQ(p.copy.calc_mode, 1);
  EXPECT_EQ(p.max_steps, 12.0);
  EXPECT_EQ(p.copy.auto_adapt, 1);
  EXPECT_NEAR(p.copy.rho_max, 2.0, 1e-12);
  EXPECT_NEAR(chain.Data().zustand.as_maxmue, 0.02 * kPi * 0.09, 1e-12) << "2 % of 0.2827 m²";
  EXPECT_EQ(p.copy.bundles, 1);
  EXPECT_EQ(p.copy.dia_min, 2);
  EXPECT_EQ(p.copy.dia_max, 6);
}

TEST(ChoicePage, WriteBackAndTheMaximumRatio) {
  vank_testing::Section_Chain chain({2.0, 3.0});
  // Section 1 has only a constant group: the only mode is verification.
  chain.Group(1, 0).variable = 0;
  Init_Settings_Page(0);
  Init_Choice_Page(1);
  Choice_Page& page = Current_Choice_Page();
  ASSERT_EQ(page.wk_count.size(), 2u);
  EXPECT_EQ(page.wk_konst[1], 1);
  EXPECT_NEAR(page.wk_as_gew[0], Bars(8, 1, 0.016) * 1e4, 1e-9) << "bars of the group";
  Current_Settings_Page().copy.calc_mode = 1;
  Draw_Choice_Page(1);
  EXPECT_EQ(Current_Settings_Page().copy.calc_mode, 0);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  const size_t hints = Shown_Message_Boxes().size();
  Draw_Choice_Page(1);
  EXPECT_EQ(Shown_Message_Boxes().size(), hints) << "the hint once while it holds";

  // 60 cm² chosen in section 2 against 1 % of 0.2827 m² (28.27 cm²).
  chain.Data(0).zustand.as_maxmue = chain.Data(1).zustand.as_maxmue = 0.01 * kPi * 0.09;
  page.wk_as_gew[1] = 60.0;
  page.wk_konst[1] = 0;
  EXPECT_EQ(Check_Choice_Page(1), 1);
  EXPECT_NEAR(chain.Group(1, 0).selected_area, 60e-4, 1e-15);
  EXPECT_EQ(chain.Group(1, 0).variable, 1);
  // The list goes to the message window.
  bool listed = false;
  for (const std::string& line : Message_Window_Lines())
    listed = listed || line.rfind("Abschnitt 2: \262As,gew = 60.00 cm² > 28.27 cm² = As,max (\313,gew = 2.12 % > 1.00 % = \313,max)", 0) == 0;
  EXPECT_TRUE(listed) << ::testing::PrintToString(Message_Window_Lines());
  page.wk_as_gew[1] = 20.0;
  EXPECT_EQ(Check_Choice_Page(1), 0);
}

// The page drawn into a step dialog: the group's bars give its chosen area,
// more bars a larger one, and "Gewählte Bewehrung anpassen" fits the bars
// to the proposal: 30 cm² of 16 mm bars (2.0106 cm² each) on the circle
// need 15 of them.
TEST(ChoicePage, DrawnWithItsBarsAndTheAdaptation) {
  vank_testing::Section_Chain chain({2.0});
  Init_Iteration_Settings(Current_Iteration_Settings());
  Init_Settings_Page(0);
  Init_Choice_Page(1);
  Bewehrungsgruppe& g = chain.Group(0, 0);
  g.result[0] = 30e-4;  // the proposal As,nxt
  g.direct_entry = 0;
  char script[600];
  std::snprintf(script, sizeof script,
                "expect text \"Abschnitt 1\"\n"
                "expect text \"Bewehrungsgruppe\"\n"
                "expect value \"Anzahl 1\" 8\n"
                "expect value \"As,gew 1\" %.2f\n"
                "expect text \"30.00\"\n"
                "set \"Anzahl 1\" 10\n"
                "expect value \"As,gew 1\" %.2f\n"
                "click \"Gewählte Bewehrung anpassen\"\n"
                "expect value \"Anzahl 1\" 15\n"
                "click \"bestätigen\"\n",
                Bars(8, 1, 0.016) * 1e4, Bars(10, 1, 0.016) * 1e4);
  EXPECT_EQ(Page_Under_Script("Bewehrungswahl", 600, 300, Draw_Choice_Page, script, "bewehrungswahl"), 1);
  EXPECT_EQ(g.bar_count, 15);
  EXPECT_NEAR(Current_Choice_Page().wk_as_gew[0], Bars(15, 1, 0.016) * 1e4, 1e-9);
}

TEST(RequiredPage, MarkersOfValuesNotComputed) {
  vank_testing::Section_Chain chain({2.0});
  Bewehrungsgruppe& g = chain.Group(0, 0);
  std::snprintf(g.name, sizeof g.name, "G1");
  g.area = 10e-4;
  for (double& r : g.result) r = -2.0;
  std::vector<std::string> rows = Required_Page_Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "Abschnitt 1");
  EXPECT_EQ(rows[1], "G1  10.00    -        -        -        -                 -    ");
  g.result[3] = 12e-4, g.result[0] = 12e-4, g.result[4] = -1.0;
  rows = Required_Page_Rows();
  EXPECT_EQ(rows[1], "G1  10.00   ???       -        -        -       2.00  12.00");
  EXPECT_EQ(rows[2], "\262  10.00   2.00");
}

// The page drawn into a step dialog: the section's headline, the column
// titles and the group's row.
TEST(RequiredPage, DrawnWithItsColumnTitles) {
  vank_testing::Section_Chain chain({2.0});
  std::snprintf(chain.Group(0, 0).name, sizeof chain.Group(0, 0).name, "%s", "Ecken");
  EXPECT_EQ(Page_Under_Script("erf. Bewehrung", 640, 200, Draw_Required_Page,
                              "expect text \"Abschnitt 1\"\n"
               "expect text \"Bewehrungsgruppe\"\n"
               "expect text \"s,cal\"\n"
               "expect text \"s,erf\"\n"
               "expect text \"s,nxt\"\n"
               "expect text \"Ecken\"\n"
               "click \"abbrechen\"\n",
                              "erforderlich"),
            0);
}

}  // namespace bewahl_test
