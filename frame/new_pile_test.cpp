// A new pile made from an empty component through the program's own path:
// the template document, the load-structuring assistant of the actions
// editor, the loads, the geometry and the soil dialog, the calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "calcrun/calcmsg.h"
#include "frame/testing/frame_testing.h"
#include "frame/testing/one_verdict.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_liste.h"
#include "platform/cp850.h"
#include "platform/vukmsg.h"

namespace new_pile_test {

using frame_testing::Bar_Button;
constexpr int kBoden = 58, kGeometrie = 94, kEinwirkungen = 130, kBelastung = 166, kBerechnung = 290, kDruckmanager = 555,
              kEnde = 625;

// "Einwirkungen bearbeiten" on a new component: the assistant runs first
// (one permanent and one variable load case), the editor is ended by its
// close box, which keeps what the assistant made.
std::string Actions_By_Assistant() {
  return Bar_Button(kEinwirkungen) +
         "sheet \"Assistent zur Laststrukturierung\"\n"
         "click \"weiter\"\n"
         "set \"ständige Lasten\" 1\n"
         "set \"Wohn-, Büroräume\" 1\n"
         "click \"fertig\"\n"
         "sheet \"Verwaltung der Einwirkungen\"\n"
         "click \"schließen\"\n";
}

// The actions by the assistant, their head loads by "Belastung" (permanent
// and variable axial force, variable transverse force, kN), then the
// calculation, confirmed.
std::string Loaded_And_Calculated(int n_permanent, int n_variable, int h_variable) {
  return Actions_By_Assistant() + Bar_Button(kBelastung) + "sheet \"Belastung\"\n" +
         "set \"Normalkraft 1\" " + std::to_string(n_permanent) + "\n" + "set \"Normalkraft 2\" " +
         std::to_string(n_variable) + "\n" + "set \"Querkraft 2\" " + std::to_string(h_variable) + "\n" +
         "click \"bestätigen\"\n" + Bar_Button(kBerechnung) + "sheet \"Berechnung\"\nclick #200\n";
}

// "Ende" without saving.
std::string End_Without_Saving() { return Bar_Button(kEnde) + "sheet \"BEARBEITUNG BEENDEN\"\nclick \"ja\"\nclick OK\n"; }

// The program's folder as installed: the template document beside the
// verification type definitions.
void Install_Program_Files(const frame_testing::Started_Program& program) {
  const std::string source = std::getenv("MORA_SOURCE_DIR") ? std::getenv("MORA_SOURCE_DIR") : "..";
  std::filesystem::copy_file(source + "/frame/mora.inp", program.dir.File("mora.inp"));
}

std::string Read_Cp850_As_Utf8(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Cp850_To_Utf8(text.str());
}

// The largest head displacement u_vorh (cm) of the table of the chapter
// "Pfahlkopfverschiebung (SLS)" (DIN 1054:2010): rows "LK u_vorh ratio"; -1
// without it.
double Largest_Head_Displacement_Cm(const std::string& list) {
  size_t at = list.find("Pfahlkopfverschiebung (SLS)");
  if (at == std::string::npos || (at = list.find("#SHOWTABLE", at)) == std::string::npos) return -1.0;
  const size_t end = list.find("#END_OF_TEXT", at);
  std::istringstream table(list.substr(at, end - at));
  std::string line;
  double largest = -1.0;
  // The rows of the collectives: a number, then u_vorh with two decimals.
  while (std::getline(table, line)) {
    int lk = 0, consumed = 0;
    if (std::sscanf(line.c_str(), " %d %n", &lk, &consumed) < 1 || line.find('.') == std::string::npos) continue;
    const char* u_text = line.c_str() + consumed;
    char* u_end = nullptr;
    const double u = std::strtod(u_text, &u_end);
    if (u_end != u_text && line.find('.') > static_cast<size_t>(consumed)) largest = std::max(largest, u);
  }
  return largest;
}

TEST(NewPile, IsMadeFromAnEmptyComponentAndItsHeadDisplacementIsHetenyis) {
  frame_testing::Started_Program program;
  // The installation's template (ours, beside the program) as the desktop
  // gives it; the calculation parameters ask for a given concrete modulus.
  Install_Program_Files(program);
  ASSERT_TRUE(Load_Input_Document());
  Current_PfhParam()->e_modulus_mode = 0;  // "vorgeben"
  Current_PfhParam()->e_modulus = 26662600.0;
  std::filesystem::remove(program.dir.File("mora.inp"));
  ASSERT_FALSE(std::filesystem::exists(program.File("-.INP"))) << "the component is empty";

  const std::string script =
      Actions_By_Assistant() +
      // Loads: 800 kN permanent, 200 kN variable on the head, and the
      // variable horizontal head load Q = 80 kN.
      Bar_Button(kBelastung) +
      "sheet \"Belastung\"\n"
      "set \"Normalkraft 1\" 800\n"
      "set \"Normalkraft 2\" 200\n"
      "set \"Querkraft 2\" 80\n"
      "click \"bestätigen\"\n" +
      // A long pile: its foot at 25 m below the head.
      Bar_Button(kGeometrie) +
      "sheet \"Pfahlgeometrie\"\n"
      "mouse 633 461 press\nmouse 633 461 release\n"
      "type \"25\"\nkey ENTER\n"
      "click \"bestätigen\"\n" +
      // The soil layer (E_s = 10 MN/m² over 99 m) with its bedding kept
      // linear: the reduction to the earth resistance is switched off.
      Bar_Button(kBoden) +
      "sheet \"Boden\"\n"
      "tab \"Allgemein\"\n"
      "tab \"Erdwiderstand\"\n"
      "mouse 301 402 press\nmouse 301 402 release\n"
      "click \"bestätigen\"\n" +
      Bar_Button(kBerechnung) +
      "sheet \"Berechnung\"\n"
      "click #200\n" +
      End_Without_Saving();
  ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
  // The template's codes are the current ones: DIN EN 1997-1 with DIN
  // 1054:2010, EN 1992-1-1, EA-Pfähle 2012, no foot enlargement; the
  // calculation asks nothing about them.
  const PfhParam* param = Current_PfhParam();
  EXPECT_EQ(param->din1054_edition, 2);
  EXPECT_EQ(param->concrete_code, 4);
  EXPECT_EQ(Current_Pfahl()->resistance_options[1], 2);
  EXPECT_EQ(Current_Pfahl()->enlarged_base, 0);
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    for (const std::string& line : box.lines)
      EXPECT_TRUE(line.find("Auflage") == std::string::npos && line.find("Stand der Technik") == std::string::npos)
          << "a hint about the template's codes: " << line;

  const PfahlDaten* pile = Current_Pfahl();
  ASSERT_NEAR(pile->foot[2] - pile->head[2], 25.0, 1e-9);
  EXPECT_DOUBLE_EQ(pile->shaft_diameter, 0.88);
  const std::string list = Read_Cp850_As_Utf8(program.File("_pfh.oli"));
  const double u_cm = Largest_Head_Displacement_Cm(list);
  ASSERT_GT(u_cm, 0.0) << "no head displacement in the result list";

  // Hetényi, long beam on elastic springs with a free end under the
  // transverse force H: y0 = 2 H beta / k, beta = (k / (4 E I))^(1/4).
  // k = E_s = 10 000 kN/m² (the list's k_s = E_s / D times D); E = 26 662.6
  // N/mm² as the parameters give it; I = pi D^4 / 64 = 0.029437 m^4 for
  // D = 0.88 m; H = 80 kN (variable, characteristic in GZ 2).
  // beta = 0.23757 1/m, beta L = 5.9 (long), y0 = 0.380 cm.
  const double E = 26662600.0, D = 0.88, k = 10000.0, H = 80.0;
  const double I = M_PI * std::pow(D, 4) / 64.0;
  const double beta = std::pow(k / (4.0 * E * I), 0.25);
  const double y0_cm = 2.0 * H * beta / k * 100.0;
  EXPECT_NEAR(y0_cm, 0.380, 0.001);
  EXPECT_NEAR(u_cm, y0_cm, 0.03 * y0_cm) << "head displacement " << u_cm << " cm";
}

// An ordinary new pile as the template gives it, under N_G = 800, N_Q = 200
// and H_Q = 100 kN: its bedding is held to the passive earth resistance of
// DIN 4085, not to the pressure at rest (K_0 = 1 - sin 32.5° = 0.463, which
// let the head swing out to 3.7 cm), and the head stays within the 2 cm
// the template allows.
TEST(NewPile, TheTemplatesPileKeepsItsHeadWithinTwoCentimetres) {
  frame_testing::Started_Program program;
  Install_Program_Files(program);
  ASSERT_TRUE(Load_Input_Document());
  std::filesystem::remove(program.dir.File("mora.inp"));
  const std::string script = Loaded_And_Calculated(800, 200, 100) + End_Without_Saving();
  ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
  EXPECT_DOUBLE_EQ(Current_Pfahl()->permissible_head_displacement, 0.02);
  const std::string list = Read_Cp850_As_Utf8(program.File("_pfh.oli"));
  EXPECT_NE(testing_files::Read_All(program.File("_pfh.oli")).find("für gekrümmte Gleitflächen nach ["),
            std::string::npos);
  // Hetényi's elastic head displacement is the least it can be (the
  // bedding is only ever reduced): 2 H β / k with H = 100 kN, k = 10 000
  // kN/m², β = 0.23757 1/m (as in the test above) gives 0.475 cm.
  const double u_cm = Largest_Head_Displacement_Cm(list);
  EXPECT_GE(u_cm, 0.47);
  EXPECT_LE(u_cm, 2.0);
  for (const std::string& failure : Pfh_Liste_Fehlermeldungen())
    EXPECT_EQ(failure.find("Pfahlkopfverschiebung"), std::string::npos) << failure;
}

// A component whose document lacks the pile's section (as the sample
// template had): the run has nothing to compute and says why.
TEST(NewPile, ACalculationWithoutThePilesSectionSaysWhatIsMissing) {
  frame_testing::Started_Program program;
  Install_Program_Files(program);
  ASSERT_TRUE(Load_Input_Document());
  Free_All_Abschnitte();
  Set_Pfahl_Abschnitt(nullptr);
  const std::string script = Actions_By_Assistant() + Bar_Button(kBelastung) +
                             "sheet \"Belastung\"\n"
                             "set \"Normalkraft 1\" 800\n"
                             "click \"bestätigen\"\n" +
                             Bar_Button(kBerechnung) +
                             "sheet \"Berechnung\"\n"
                             "expect text \"Keine Berechnung: das System hat keine Länge (kein Pfahlabschnitt).\"\n"
                             "click #200\n"
                             "answer yes\n" +
                             End_Without_Saving();
  ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
  bool said = false;
  for (const Calc_Message& m : Calc_Messages())
    said = said || (m.kind == kCalcFehler && m.text.find("keine Länge") != std::string::npos);
  EXPECT_TRUE(said);
}

// A new pile whose bending needs steel beyond the minimum (the horizontal
// head load of the variable case raised to 400 kN, hardly any axial load):
// the designed pile is no failed one, and its verdict is one in the pile's
// list, the component's summary and conclusion of the printed list and the
// calculation window. The template's sand near the head yields: the
// earth-resistance checks fail.
TEST(NewPile, DesignedReinforcementAndOneVerdictInEveryPlace) {
  frame_testing::Started_Program program;
  Install_Program_Files(program);
  ASSERT_TRUE(Load_Input_Document());
  std::filesystem::remove(program.dir.File("mora.inp"));
  const std::string script =
      Loaded_And_Calculated(300, 100, 400) + Bar_Button(kDruckmanager) + End_Without_Saving();
  ASSERT_EQ(frame_testing::Run_Program(program, script), 0);
  const std::string pile = testing_files::Read_All(program.File("_pfh.oli"));
  // Bending needs more than the minimum of 25 cm² (A_c = π/4 x 0.88² =
  // 0.61 m², between 0.5 and 1.0 m²); the serviceability checks start from
  // that design.
  const size_t start = pile.find("Anfangsbewehrung A╬\\s0l╬r = ");
  ASSERT_NE(start, std::string::npos);
  double bending = 0.0;
  ASSERT_EQ(std::sscanf(pile.c_str() + start, "Anfangsbewehrung A╬\\s0l╬r = %lf", &bending), 1);
  EXPECT_NE(pile.find("(aus Biegebemessung)", start), std::string::npos);
  EXPECT_GT(bending, 25.0);
  // Under the rare combination where the moment is largest (z = 3.45 m, N =
  // −346.20 kN, M = 849.31 kNm) the design's bars leave the concrete's edge
  // near −18.5 MN/m² (the section integrated by hand with the check's law,
  // fcm = 28 MN/m², εc1 = −2.1 ‰, k = 2.16, the bars on a circle of 0.391
  // m), beyond 0.6·fck = 12: the stress check adds bars and governs.
  const size_t governing = pile.find("Die maximal statische erforderliche Bewehrung (aus Spannungsnachweis ) beträgt:");
  ASSERT_NE(governing, std::string::npos);
  double asl = 0.0;
  ASSERT_EQ(std::sscanf(pile.c_str() + pile.find("A╬\\sl╬r = ", governing), "A╬\\sl╬r = %lf", &asl), 1);
  EXPECT_GT(asl, bending);
  std::string list;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().filename().string().ends_with("XTMP.OLI")) list = testing_files::Read_All(e.path().string());
  EXPECT_FALSE(Pfh_Liste_Fehlermeldungen().empty());
  frame_testing::Expect_One_Verdict("new pile", pile, list);
}

}  // namespace new_pile_test
