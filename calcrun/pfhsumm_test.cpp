/*
 * Checks the summary by reading the finished rows back from the window's texts: text 1 is the
 * progress list, text 2 the message list. Each test starts from a Window, which resets the global
 * calculation state, then sets the few results it needs. Rows are compared whole, with indentation
 * and bar, so a changed blank fails too. The style read back is one above the kind written: kind 2
 * returns as 3, kind 1 as 2.
 */
#include "calcrun/pfhsumm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "platform/infotext.h"
#include "platform/vukstate.h"

namespace pfhsumm_test {

// Puts the shared state into a known start: both stabilities on, no steel profile, and
// utilisations that yield no row until a test sets them. Tests change the globals only after
// constructing it, since the constructor would wipe earlier values.
struct Window {
  Window() {
    Reset_All_State();
    New_Calc_Texts();
    Reset_Pfh_Ausnutzung();
    Current_PfhParam()->internal_stability = 1;
    Current_PfhParam()->external_stability = 1;
    Current_Pfahl()->steel_profile = 0;
  }
  // Resets again so that later tests do not inherit the pile or its results.
  ~Window() { Reset_All_State(); }
  // The rows after the four heading rows, with their styles.
  static std::vector<std::pair<std::string, int>> Rows() {
    std::vector<std::pair<std::string, int>> rows;
    // Starts at 4 because the summary heading writes four rows, two of them blank; a changed
    // heading needs a new start here.
    for (int r = 4; r < Count_Calc_Rows(1); ++r) {
      int style = -1;
      rows.emplace_back(getInfoText(Calc_Text(1), r, &style), style);
    }
    return rows;
  }
};

TEST(PfahlSummary, UtilisationLines) {
  struct Row {
    const char* name;
    double u, allowance;
    const char* line;
    int style;  // 3 satisfied, 2 exceeded
  };
  // The cases sit at the rounding edges. For 1.006 the excess 0.006 rounds to 0.01 and the row
  // counts as exceeded, while the bar, round(10.06) = 10 stars, looks the same as for 1.00.
  const Row rows[] = {
      {"0.85", 0.85, 0.0, "    Gleitwiderstand            ã =  0.85  *********.", 3},
      {"zero", 0.0, 0.0, "    Gleitwiderstand            ã =  0.00  ..........", 3},
      {"1.004 rounds to 1.00", 1.004, 0.0, "    Gleitwiderstand            ã =  1.00  **********", 3},
      {"1.006 exceeds", 1.006, 0.0, "    Gleitwiderstand            ã =  1.01  **********", 2},
      {"1.5", 1.5, 0.0, "    Gleitwiderstand            ã =  1.50  ***************", 2},
      {"250 capped, broken bar", 250.0, 0.0,
       "    Gleitwiderstand            ã = 99.90  ********************...**", 2},
      {"allowance 0.024", 1.02, 0.024, "    Gleitwiderstand            ã =  1.02  **********", 3},
  };
  for (const Row& r : rows) {
    // A fresh window for each case keeps the row at index 0 and the count at 1.
    Window w;
    Show_Utilisation_Line("Gleitwiderstand            ã = %5.2f", r.u, r.allowance);
    ASSERT_EQ(Count_Calc_Rows(1), 1) << r.name;
    int style = -1;
    EXPECT_EQ(std::string(getInfoText(Calc_Text(1), 0, &style)), r.line) << r.name;
    EXPECT_EQ(style, r.style) << r.name;
  }
}

TEST(PfahlSummary, OnlyDeterminedValues) {
  Window w;
  // Every result not set here must leave no row, so the exact list below also proves that the
  // undetermined ones are skipped.
  Pfh_Ausnutzung().erf_asl = 12.5;
  Pfh_Ausnutzung().axial = 0.5;
  Pfh_Ausnutzung().erdwiderstand = 1.02;
  Pfh_Ausnutzung().zuschlag = 0.024;
  Show_Pfahl_Summary();
  const auto rows = Window::Rows();
  std::vector<std::string> texts;
  for (const auto& r : rows) texts.push_back(r.first);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "    Erforderliche Bewehrung", "    ------------------------------------",
                       "    Längsbewehrung  erf Asl = 12.50 cm²", "     ",
                       "    äussere Standsicherheit", "    ------------------------------------",
                       "    Axiale Tragfähigkeit       ã =  0.50  *****.....",
                       "    charakt. Erdwiderstand     ã =  1.02  **********"}));
  // Index 2 is the reinforcement, after its title and underline.
  EXPECT_EQ(rows[2].second, 3);
  EXPECT_EQ(rows.back().second, 3) << "within the allowance";
}

TEST(PfahlSummary, InternalStabilityOnlyEndsWithTheEarthSupport) {
  Window w;
  Current_PfhParam()->external_stability = 0;
  // Selects the steel branch, so no reinforcement section appears.
  Current_Pfahl()->steel_profile = 1;
  Pfh_Ausnutzung().stahl = 0.3;
  Pfh_Ausnutzung().axial = 0.5;  // not shown without the external stability
  Pfh_Ausnutzung().erdwiderlager = 0.2;
  Show_Pfahl_Summary();
  std::vector<std::string> texts;
  for (const auto& r : Window::Rows()) texts.push_back(r.first);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "    Stahltragfähigkeit", "    ------------------------------------",
                       "    Querschnittsausnutzung     u =  0.30  ***.......", "     ",
                       "    Erdwiderlager              ã =  0.20  **........"}));
}

// Every failed check of the pile's list is one red row of the window's
// message list ("Fehler und Warnungen"), without format codes and once;
// the progress list gets nothing; no failure, no row.
TEST(PfahlSummary, FailedChecksInTheMessageList) {
  Window w;
  Show_Failed_Checks({});
  EXPECT_EQ(Count_Calc_Rows(2), 0);
  // The third text repeats the first, and the second carries two format codes: three failures give
  // two rows.
  Show_Failed_Checks({"Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten",
                      "╬bZulässige Pfahlkopfverschiebung╬r wird nicht eingehalten",
                      "Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten"});
  ASSERT_EQ(Count_Calc_Rows(2), 2);
  EXPECT_EQ(Count_Calc_Rows(1), 0);
  const char* rows[] = {"Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten",
                        "Zulässige Pfahlkopfverschiebung wird nicht eingehalten"};
  // The rows keep the order in which the failures first appeared.
  for (int r = 0; r < 2; ++r) {
    int style = -1;
    EXPECT_EQ(std::string(getInfoText(Calc_Text(2), r, &style)), rows[r]) << r;
    EXPECT_EQ(style, 2) << r;
  }
}

}  // namespace
