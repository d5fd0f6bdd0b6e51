// The pile result list of the bundled example "Pfahl2" (a bored pile of
// D 0.88 m, 20 m in sand, DIN 1054:2010), written by the calculation run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bexalib/load_fenster.h"
#include "btnfelka2/stbemop.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "calcrun/nwarten.h"
#include "calcrun/nwtreiber.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "itools/compfile.h"
#include "outlist/outlist.h"
#include "outlist/zusammen.h"
#include "outlist/resultwin.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_liste.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/results/resnode.h"

namespace pfahl2_liste_test {

using frame_testing::Started_Program;
using testing_files::In_Order;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

std::string Example() { return Source_File("examples/Pfahl2-.INP"); }

// The example loaded as the component "Pfahl2" with the verification types
// beside the program; false when a step failed.
bool Load_Example(Started_Program& program) {
  return Write_All(program.dir.File("Pfahl2-.INP"), Example()) &&
         Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")) &&
         Set_Component_Id((program.dir.path() + "/Pfahl2").c_str()) != nullptr && Load_Input_Document() == 1;
}

// The program's set-up as the example has it: the verification types lie
// beside the program, so the verification management generates the
// collectives of the pile's rule groups (no writer stands in for it).
TEST(Pfahl2Liste, WrittenAfterTheRunWithItsChaptersInOrder) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program));
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  ASSERT_FALSE(list.empty());

  In_Order o{list};
  EXPECT_TRUE(o.Next("#SHOWTABLE\n 1 3 0\n Einzelpfahl, Typ: Bohrpfahl\n"));
  EXPECT_TRUE(o.Next(" Äußere Standsicherheit nach DIN EN 1997-1:2009-09 mit NA-Deutschland\n"));
  EXPECT_TRUE(o.Next(" Ergänzende Regeln nach DIN 1054:2010-12\n 0 0 -1 -1\n#END_OF_TEXT\n"));
  // A vertical pile: only the two levels before the section.
  EXPECT_EQ(list.find("x╬\\Kopf╬r"), std::string::npos);
  EXPECT_TRUE(o.Next("z╬\\Kopf╬r"));
  EXPECT_TRUE(o.Next("z╬\\Fuß╬r"));
  // The bedding moduli drawn beside the text (k_s = E_s/D = 10000/0.88 = 11.36 MN/m³).
  EXPECT_TRUE(o.Next("Bettungsansatz"));
  EXPECT_TRUE(o.Next("#SHOWGRAFIC"));
  EXPECT_TRUE(o.Next("Der Bettungsmodul wird in Abhängigkeit von"));
  EXPECT_TRUE(o.Next("11.36"));
  EXPECT_TRUE(o.Next("Charakteristischer Erdwiderstand"));
  EXPECT_TRUE(o.Next("Axialer Pfahlwiderstand aus Erfahrungswerten"));
  EXPECT_TRUE(o.Next("Stahlbetonbemessung - Nachweis der Tragfähigkeit"));
  EXPECT_TRUE(o.Next("Stahlrandabstand d╬\\s╬r = 5.0 cm"));
  // DIN 1045-1 generates four collectives of G = LF 1 (1000 kN) and Q =
  // LF 2 (200 kN, 100 kN across): G, 1.35 G, G + 1.5 Q, 1.35 G + 1.5 Q;
  // the last one's factorisation is written whole, and its design head
  // load is N_d = 1.35 x 1000 + 1.5 x 200 = 1650 kN, H_d = 1.5 x 100 = 150 kN.
  EXPECT_TRUE(o.Next("Faktorisierung der Lastfallkombinationen"));
  EXPECT_TRUE(o.Next("   4  ständig und vorübergehend  1.35╬/.╬rLf1+1.50╬/.╬rLf2"));
  EXPECT_TRUE(o.Next("Bemessungswerte Pfahlkopflast"));
  EXPECT_TRUE(o.Next("\n   4  1650.00  150.00"));
  EXPECT_TRUE(o.Next("Extremale Ergebnisse Biegebemessung"));
  // At the head N runs from -1650 kN (1.35 G + 1.5 Q) to -1000 kN (G): the
  // envelope over the four collectives, each found in its own row.
  EXPECT_TRUE(o.Next("\n   0.00 ╬u-1650.00╬r -1000.00 "));
  // At the foot G alone (LF 1, with the skin friction its axial force
  // mobilises) leaves the least compression: the pile's weight 25 x π/4 x
  // 0.88² x 20 = 304.11 kN adds to the 1000 kN; the shaft takes its share of
  // N = 1000 kN from the resistance-settlement line, s = 1.76 x 1000 /
  // 3246.58 = 0.542 cm, R_s = 2810.69 x 0.542 / 1.76 = 865.74 kN:
  // N = -1304.11 + 865.74 = -438.37 kN.
  EXPECT_TRUE(o.Next("\n  20.00  -632.07 ╬u -438.37╬r"));
  // The design options design for shear too, with the lever arm of the
  // bending design (the pile's design verification has option s2 = 0).
  EXPECT_TRUE(o.Next("Extremale Ergebnisse Schubbemessung"));
  EXPECT_TRUE(o.Next("Der innere Hebelarm z wird aus der Biegebemessung übernommen."));
  // Bored pile, D = 0.88 m: A_c = π/4 x 0.88² = 0.6082 m², within 0.5 to
  // 1.0 m², so A_sl,min = 25.00 cm² (more than 4 bars of 12 mm, 4.52 cm²).
  EXPECT_TRUE(o.Next("Mindestlängsbewehrung \n"));
  EXPECT_TRUE(o.Next("Der Nennquerschnitt des Pfahls beträgt A╬\\c╬r = 0.61 m╬/2╬r."));
  EXPECT_TRUE(o.Next("- bei 0.5 m╬/2╬r ¾ A╬\\c╬r ¾ 1.0 m╬/2╬r:  A╬\\sl,min╬r = 25.00 cm╬/2╬r"));
  EXPECT_TRUE(o.Next("- Einzulegen sind mindestens 4 î 12 = 4.52 cm╬/2╬r"));
  EXPECT_TRUE(o.Next("Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)"));
  // GEO-2, collective 4: E_d = 1.35 x (1000 + 25 x 0.6082 x 20) + 1.5 x
  // 200 = 2060.54 kN (the pile's own weight goes with G); R_d = (1256.97 +
  // 3962.60) / 1.4 = 3728.26 kN; μ = 0.55.
  EXPECT_TRUE(o.Next("Nachweis der axialen Tragfähigkeit im Grenzzustand GEO-2"));
  EXPECT_TRUE(o.Next("   4  5219.57  1.40  3728.26  2060.54"));
  EXPECT_TRUE(o.Next("Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (SLS)"));
  // Without bedding adaptation the sand near the head is loaded beyond its
  // characteristic earth resistance: at z = 0.05 m (at-rest coefficient
  // 1 - sin 32.5° = 0.463) e_ph,k = 19 x 0.05 x 0.463 = 0.44 kN/m², far
  // below the bedding stress there. That stress by hand (Hetényi, the pile
  // of C20/25 with Ecm 24 914 N/mm²: λ = 0.24163 1/m, y0 = 2Hλ/k =
  // 4.833 mm under H = 100 kN): k_s·y(0.05) = 11 363.64 x 4.833 mm x
  // e^(-0.01208)·cos 0.01208 = 54.26 kN/m².
  EXPECT_TRUE(o.Next("Ausnutzung des charakteristischen Erdwiderstandes"));
  // The design bedding modulus there is k_s = 11.36 MN/m³, as drawn.
  EXPECT_TRUE(o.Next("\n   0.05  11.36  11.36    0.00   54.27    0.44 ╬u 123.47╬r"));
  EXPECT_TRUE(o.Next("Pfahlkopfverschiebung (SLS)"));
  EXPECT_TRUE(o.Next("Zusammenfassung"));
  EXPECT_EQ(list.find("Auflagerreaktionen"), std::string::npos);
  // So the summary reports that failure and claims no success.
  EXPECT_TRUE(o.Next("Die charakt. Bettungsreaktion überschreitet den charakt. Erdwiderstand"));
  EXPECT_TRUE(o.Next("╬bNachweis bzw. Bemessung konnte ╬_nicht╬r╬b erfolgreich durchgeführt werden!"));
  EXPECT_EQ(list.find("Alle Nachweise konnten erfolgreich"), std::string::npos);
  // The calculation window's summary lists the axial checks with their
  // utilisations: GEO-2 μ = 2060.54 / 3728.26 = 0.55 (above).
  std::vector<std::string> rows;
  for (int r = 0; r < Count_Calc_Rows(1); ++r) rows.emplace_back(getInfoText(Calc_Text(1), r, nullptr));
  const auto row_with = [&rows](const std::string& label) {
    for (const std::string& r : rows)
      if (r.find(label) != std::string::npos) return r;
    return std::string();
  };
  EXPECT_EQ(row_with("Axiale Tragfähigkeit").rfind("    Axiale Tragfähigkeit       ã =  0.55  ", 0), 0u)
      << row_with("Axiale Tragfähigkeit");
  EXPECT_NE(row_with("Pfahlkopfsetzung           ã = "), "");
  EXPECT_NE(row_with("charakt. Erdwiderstand     ã = 99.90"), "") << "the failed earth resistance";

  // The diagrams label what the reader needs, not every point: "extr N"
  // (both envelopes, every value negative) shows the head value -1650.0 and
  // the foot value -632.1 of the table, and no value between.
  const size_t n_at = list.find("«extr N»"), m_at = list.find("«extr M»");
  ASSERT_LT(n_at, m_at);
  const std::string n_diagram = list.substr(n_at, m_at - n_at);
  EXPECT_EQ(testing_files::Count(n_diagram, "«-1650.0»"), 1);
  EXPECT_EQ(testing_files::Count(n_diagram, "«-632.1»"), 1);
  int values = 0;
  const auto digit = [&](size_t i) {
    return i < n_diagram.size() && std::isdigit(static_cast<unsigned char>(n_diagram[i]));
  };
  for (size_t p = n_diagram.find("«"); p != std::string::npos; p = n_diagram.find("«", p + 1))
    values += digit(p + 1) || (n_diagram[p + 1] == '-' && digit(p + 2)) ? 1 : 0;
  EXPECT_EQ(values, 2);

  // A rerun writes the same bytes.
  ASSERT_NE(Run_Calculation(), 0);
  EXPECT_EQ(Read_All(program.dir.File("Pfahl2_pfh.oli")), list);
}

// The list switches of "allgemeine Einstellungen" choose what the pile's
// list prints, never what is checked: with each one off in turn the example
// keeps its verdict, the bedding beyond the earth resistance below the head
// (μ = 123.47 at 5 cm, above), and claims no success.
TEST(Pfahl2Liste, EachListSwitchOffKeepsTheVerdict) {
  struct Switch {
    const char* name;
    int PfhParam::*field;
  };
  const Switch switches[] = {
      {"Parameter der nationalen Anwendungsdokumente", &PfhParam::print_nad_parameters},
      {"wenn nicht NA-Deutschland", &PfhParam::print_nad_if_foreign},
      {"Systemgrafik", &PfhParam::print_system_graphic},
      {"Füllmuster", &PfhParam::print_fill_patterns},
      {"Abschnittsnummerierung", &PfhParam::print_section_numbers},
      {"Faktorisierung der Lastkollektive", &PfhParam::print_collective_factors},
      {"Bemessungslasten", &PfhParam::print_design_loads},
      {"extremale Ergebnisse grafisch", &PfhParam::print_extreme_graphics},
      {"extremale Ergebnisse tabellarische", &PfhParam::print_extreme_tables},
      {"extremale Bettungsreaktionen und Verschiebungen", &PfhParam::print_bedding_extremes},
      {"Widerstandssetzungsline", &PfhParam::print_rs_line},
      {"Erläuterungen, Kommentare und Literaturverzeichnis", &PfhParam::print_explanations},
      {"Zusammenfassung", &PfhParam::print_summary},
  };
  const std::vector<std::string> failures = {"Die charakt. Bettungsreaktion überschreitet den charakt. Erdwiderstand"};
  for (const Switch& s : switches) {
    Started_Program program;
    ASSERT_TRUE(Load_Example(program)) << s.name;
    ASSERT_EQ(Current_PfhParam()->*s.field, 1) << s.name << ": on in the example";
    Current_PfhParam()->*s.field = 0;
    ASSERT_NE(Run_Calculation(), 0) << s.name;
    EXPECT_TRUE(Pfh_Liste_Fehlgeschlagen()) << s.name;
    EXPECT_EQ(Pfh_Liste_Fehlermeldungen(), failures) << s.name;
    const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
    EXPECT_EQ(list.find("Alle Nachweise konnten erfolgreich"), std::string::npos) << s.name;
  }
}

// The shear extremes follow the bending extremes only when the design
// options design for shear: the example's DIN 1045-1 page does, so its
// list has them (above); with the switch off they are left out.
TEST(Pfahl2Liste, ShearExtremesOnlyWithTheShearDesign) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program));
  ASSERT_NE(Get_Pfahl_Bemop(), nullptr);
  ASSERT_NE(Get_Pfahl_Bemop()->din_schubbemessung, 0);
  Get_Pfahl_Bemop()->din_schubbemessung = 0;
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  EXPECT_NE(list.find("Extremale Ergebnisse Biegebemessung"), std::string::npos);
  EXPECT_EQ(list.find("Extremale Ergebnisse Schubbemessung"), std::string::npos);
}

// The example run as tools/run-example makes it: the scripted user of
// examples/mora.script starts the calculation from the main window's input
// bar, prints the output list and ends without saving.
TEST(Pfahl2Liste, TheExampleScriptCalculatesThroughTheMainWindow) {
  Started_Program program;
  const std::string document = Example();
  ASSERT_TRUE(Write_All(program.File("-.INP"), document));
  ASSERT_TRUE(Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")));
  EXPECT_EQ(frame_testing::Run_Program(program, Source_File("examples/mora.script")), 0);
  const std::string list = Read_All(program.File("_pfh.oli"));
  In_Order o{list};
  EXPECT_TRUE(o.Next("Stahlbetonbemessung - Nachweis der Tragfähigkeit"));
  EXPECT_TRUE(o.Next("Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (SLS)"));
  EXPECT_TRUE(o.Next("Zusammenfassung"));
  EXPECT_EQ(Read_All(program.File("-.INP")), document) << "ended without saving";
  // The printed output list and its includes: the pile's earth-resistance
  // check failed, so no part of it calls all checks successful, and its
  // conclusion names that check.
  std::string printed;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().extension() == ".OLI") printed += Read_All(e.path().string());
  ASSERT_NE(printed.find("Abschnittsweise Zusammenstellung"), std::string::npos);
  for (const char* success : {"Alle Nachweise konnten", "Alle geführten Nachweise waren erfolgreich"})
    EXPECT_EQ(printed.find(success), std::string::npos) << success;
  // The example's options say "OHNE Mindestbewehrung" (the word set, as its
  // design-option page shows the box ticked): the options' table of page 2
  // reads it so, and the pile's design parameters, which show the minimum
  // its shear design applies, say that the option does not act on a pile.
  ASSERT_NE(Get_Pfahl_Bemop(), nullptr);
  EXPECT_EQ(Get_Pfahl_Bemop()->din_schubbewehrung_mindest, 1);
  EXPECT_NE(printed.find("\n    1   C20/25    B500    ja    ja   ohne  B500"), std::string::npos);
  EXPECT_EQ(printed.find("   mit  B500"), std::string::npos);
  In_Order shear{list};
  EXPECT_TRUE(shear.Next("Nachweisparameter Biege- und Schubbemessung"));
  EXPECT_TRUE(shear.Next(" mit Schubmindestbewehrung\n"));
  EXPECT_TRUE(shear.Next("Die Option \"OHNE Mindestbewehrung\" gilt nicht für Pfähle: ihre Schubbemessung "
                         "berücksichtigt stets die Schubmindestbewehrung."));
  In_Order fazit{printed};
  EXPECT_TRUE(fazit.Next("Fazit"));
  EXPECT_TRUE(fazit.Next("alle Nachweise konnten erfolgreich geführt werden!"));
  EXPECT_TRUE(fazit.Next("╬/o╬r Die charakt. Bettungsreaktion überschreitet den charakt. Erdwiderstand"));
}

// The foot's values of every verification set in a printed result list,
// by the verification's number: its support reactions Fz (the table whose
// columns hold "Fz,min") and the axial force FZ at the foot from the axis
// table (columns "FZ,min"). A value row is read from its right end, as a
// row without a point number has one word less.
struct Foot_Values {
  bool support = false, axis = false;
  double fz_min = 0.0, fz_max = 0.0, n_min = 0.0, n_max = 0.0;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::map<int, Foot_Values> Foot_Of_Verification_Sets(const std::string& list) {
  std::map<int, Foot_Values> feet;
  const std::regex set_title(R"(Nachweis (\d+):)");
  size_t at = list.find("#CONTENTS\n");
  while (at != std::string::npos) {
    const size_t next = list.find("#CONTENTS\n", at + 1);
    const std::string block = list.substr(at, next == std::string::npos ? std::string::npos : next - at);
    at = next;
    std::smatch m;
    const std::string title = block.substr(10, block.find('\n', 10) - 10);
    if (!std::regex_search(title, m, set_title)) continue;
    Foot_Values& foot = feet[std::stoi(m[1])];
    std::istringstream lines(block);
    std::vector<std::string> head;
    bool support = false;
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> w = Words(line);
      if (line.rfind("#END_OF_TEXT", 0) == 0) head.clear();
      for (const char* name : {"Fz,min", "FZ,min"})
        if (std::find(w.begin(), w.end(), name) != w.end()) head = w, support = name[1] == 'z';
      if (head.size() < 3 || w.size() < 2 || w.size() > head.size() || w[0] == "Min" || w[0] == "Max") continue;
      const size_t shift = head.size() - w.size();
      if (shift > 1 || w[1 - shift] != "20.000") continue;
      const auto value = [&](const char* name) -> double {
        const size_t c = static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
        if (c >= head.size() || c < shift) return NAN;
        // A value the set lacks prints as "-----".
        char* end = nullptr;
        const double v = std::strtod(w[c - shift].c_str(), &end);
        return *end ? NAN : v;
      };
      if (support) {
        foot.support = true, foot.fz_min = value("Fz,min"), foot.fz_max = value("Fz,max");
      } else {
        foot.axis = true, foot.n_min = value("FZ,min"), foot.n_max = value("FZ,max");
      }
    }
  }
  return feet;
}

// Each verification set's foot reactions are its own collectives': Fz runs
// over the negated axial force at the foot (the support pushes back on a
// pile in compression). "Bemessung" (1) and GEO-2 (4) hold 1.35 G + 1.5 Q
// and G alone, -632.07 ... -438.37 kN at the foot (see the pile's list
// above), the stress check (3) and SLS (5) G + Q, -465.22 kN, the crack
// check (2) G + 0.3 Q: Q's 200 kN bring 465.22 - 438.37 = 26.85 kN to the
// foot, 0.3 of them 8.06 kN, -446.42 kN; no set takes LF 1's characteristic
// reaction (-1304.11 kN), a load case's and no collective's.
TEST(Pfahl2Liste, FootReactionsOfEveryVerificationSetAreItsAxialForce) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program));
  ASSERT_NE(Run_Calculation(), 0);
  Frame().stale &= ~kStale_Results;
  ASSERT_TRUE(Write_All(program.dir.File("BEXATAB.DEF"), Source_File("resview/data/BEXATAB.DEF")));
  FILE* f = std::fopen(program.dir.File("Pfahl2XTMP.OLI").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  Write_Output_List(f);
  std::fclose(f);
  const std::map<int, Foot_Values> feet = Foot_Of_Verification_Sets(Read_All(program.dir.File("Pfahl2_ERG.OLI")));
  const struct {
    int verification;
    double n_min, n_max;
  } expected[] = {{1, -632.07, -438.37}, {2, -446.42, -438.37}, {3, -465.22, -438.37},
                  {4, -632.07, -438.37}, {5, -465.22, -438.37}};
  ASSERT_EQ(feet.size(), std::size(expected));
  for (const auto& e : expected) {
    const Foot_Values& foot = feet.at(e.verification);
    ASSERT_TRUE(foot.support && foot.axis) << e.verification;
    EXPECT_DOUBLE_EQ(foot.n_min, e.n_min) << e.verification;
    EXPECT_DOUBLE_EQ(foot.n_max, e.n_max) << e.verification;
    EXPECT_DOUBLE_EQ(foot.fz_min, -foot.n_max) << e.verification;
    EXPECT_DOUBLE_EQ(foot.fz_max, -foot.n_min) << e.verification;
  }
}

// examples/berechnen.script, the script the README gives for a pile of
// one's own: it calculates, prints and ends saving, so the document on
// disk is rewritten and reads back.
TEST(Pfahl2Liste, TheOwnPileScriptCalculatesPrintsAndSaves) {
  Started_Program program;
  const std::string document = Example();
  ASSERT_TRUE(Write_All(program.File("-.INP"), document));
  ASSERT_TRUE(Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")));
  EXPECT_EQ(frame_testing::Run_Program(program, Source_File("examples/berechnen.script")), 0);
  EXPECT_NE(Read_All(program.File("_pfh.oli")).find("Zusammenfassung"), std::string::npos);
  bool printed = false;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    printed |= e.path().filename().string().ends_with("XTMP.OLI");
  EXPECT_TRUE(printed);
  const std::string saved = Read_All(program.File("-.INP"));
  EXPECT_NE(saved, document) << "ended saving";
  Free_All_Abschnitte();
  Started_Program again;
  ASSERT_TRUE(Write_All(again.File("-.INP"), saved));
  Set_Component_Id((again.dir.path() + "/Bauteil").c_str());
  EXPECT_EQ(Load_Input_Document(), 1);
}

// Without the verification types nothing can be generated: no chapter
// reports, and the summary says that nothing was verified instead of
// claiming success. The list's head carries the version text of the
// program's folder.
TEST(Pfahl2Liste, NothingVerifiedIsNoSuccess) {
  Started_Program program;
  std::filesystem::remove(program.dir.File("MORA.def"));  // the types are missing
  ASSERT_TRUE(Write_All(program.dir.File("Pfahl2-.INP"), Example()));
  std::filesystem::create_directory(program.dir.path() + "/KX-MORA");
  ASSERT_TRUE(Write_All(program.dir.path() + "/KX-MORA/VERSION", "7.35\n"));
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  In_Order o{list};
  EXPECT_TRUE(o.Next(" KX-MORA Version: 7.35\n"));
  EXPECT_TRUE(o.Next("Axialer Pfahlwiderstand aus Erfahrungswerten"));
  EXPECT_TRUE(o.Next("Zusammenfassung"));
  EXPECT_TRUE(o.Next("Es wurde kein Nachweis geführt"));
  EXPECT_TRUE(o.Next("╬bNachweis bzw. Bemessung konnte ╬_nicht╬r╬b erfolgreich durchgeführt werden!"));
  EXPECT_EQ(list.find("Alle Nachweise konnten"), std::string::npos);
  EXPECT_EQ(list.find("Stahlbetonbemessung - Nachweis"), std::string::npos);
}

// The result pane after the run shows the reinforced-concrete design's
// views of the verification "Bemessung" by the result bits its design set
// on the pile's points: bending (0x1) and shear (0x2) designed, so the
// reinforcement, design and shear views show; the utilisation view (0x4000)
// stays hidden, as the pile's design sets no such bit. A design driver that
// designs nothing leaves the same set without any of them; the envelopes
// show either way. The views of the point share and of line reinforcement
// need line groups (content bits 1 and 2): the pile's bars around the shaft
// have none, so they stay hidden in both runs.
struct Design_Set {
  bool listed = false;
  int flags = -1;  // of the element in the axis node
  std::set<int> codes;  // visible views
};
Design_Set Design_Set_Views(bool designed) {
  Started_Program program;
  EXPECT_TRUE(Load_Example(program));
  Node_Ops idle = *Nachweisart_Descriptor(Objekt_Result_Type_Filter(31));
  idle.Node_Data = nullptr;
  if (!designed) Set_Nachweisart_Node_Ops(31, &idle);
  EXPECT_NE(Run_Calculation(), 0);
  Set_Nachweisart_Node_Ops(31, nullptr);
  Design_Set set;
  for (int i = 0; i < Count_Ergebnisfenster(); ++i) {
    if (Ergebnisfenster_Kind(i) != kFensterErgebnis || std::string(Ergebnisfenster_Short_Text(i)) != "Bemessung")
      continue;
    Frame().current_result_window = i;  // selected in the result list
    Pane_Object* list = Current_Ergebnisfenster_Window();
    EXPECT_EQ(list, Result_Group_List(15, Result_Group::Design));
    if (!list || !list->before_draw) return set;
    set.listed = true;
    const ResultSetOrigin* o = Result_Set_Origin_Of(static_cast<const Result_Set_Record*>(Ergebnisfenster_Object(i)));
    if (o && o->first_node) set.flags = o->first_node->combined_flags[0];
    list->before_draw(list, 0, nullptr);
    const std::vector<ResultViewFilter>& filters = Result_Group_Filters(15, Result_Group::Design);
    for (int k = 0; k < list->count; ++k)
      if (list->strips[k].key) set.codes.insert(filters[static_cast<size_t>(k)].key % 1000);
  }
  return set;
}

TEST(Pfahl2Liste, ResultPaneShowsTheDesignViewsByTheRunsResultFlags) {
  const int masked[] = {751, 754, 755, 758,  // reinforcement
                        801, 807,            // design
                        808, 809, 810, 811}; // shear design
  const int line_groups[] = {752, 753, 756, 757, 759, 760, 802, 803};
  const Design_Set designed = Design_Set_Views(true);
  ASSERT_TRUE(designed.listed) << "the verification's set is listed after the run";
  EXPECT_EQ(designed.flags, 0x3);
  for (int code : masked) EXPECT_TRUE(designed.codes.count(code)) << code;
  for (int code : line_groups) EXPECT_FALSE(designed.codes.count(code)) << code << ": no line group";
  EXPECT_FALSE(designed.codes.count(818)) << "no utilisation bit";
  EXPECT_TRUE(designed.codes.count(732)) << "extr N";

  const Design_Set idle = Design_Set_Views(false);
  ASSERT_TRUE(idle.listed);
  EXPECT_EQ(idle.flags, 0);
  for (int code : masked) EXPECT_FALSE(idle.codes.count(code)) << code;
  for (int code : line_groups) EXPECT_FALSE(idle.codes.count(code)) << code;
  EXPECT_TRUE(idle.codes.count(732));
}

// The example with its axial resistance given as a line without values: the
// run stops before the external stability. The summary of the sections
// counts its two checks as not performed, never as passed.
TEST(Pfahl2Liste, AStoppedRunCountsItsAxialChecksNotPerformed) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program));
  Current_Pfahl()->resistance_mode = 2;
  // The aborted list shows its design-process error in the message window;
  // then the calculation window is closed.
  Start_Script(
      "sheet \"Fehler im Bemessungsprozeß\"\n"
      "expect text \"Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar!\"\n"
      "click \"bestätigen\"\n"
      "sheet \"Berechnung\"\n"
      "click #200\n",
      "abort");
  Run_Calculation();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the click's release
  Finish_Script();
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  ASSERT_NE(list.find("Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar"), std::string::npos) << list;
  const std::string summary = testing_files::Written([](FILE* f) { Write_Abschnitt_Zusammenstellung(f); });
  for (const char* check : {"Grundbruch ULS GEO-2", "Setzungen SLS"}) {
    const size_t at = summary.find(check);
    ASSERT_NE(at, std::string::npos) << check << "\n" << summary;
    const std::string row = summary.substr(at, summary.find('\n', at) - at);
    EXPECT_NE(row.find(" \316bnein"), std::string::npos) << row;
    EXPECT_NE(row.find("  ---"), std::string::npos) << row;
  }
  EXPECT_NE(summary.find("Nicht an allen Abschnitten konnten alle Nachweise geführt werden."), std::string::npos)
      << summary;
}

}  // namespace pfahl2_liste_test
