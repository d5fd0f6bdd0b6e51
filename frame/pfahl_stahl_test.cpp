// A steel pile calculated end to end: a driven tube, its input document as
// the program writes it, the run with the shipped verification definitions
// and the result list with the steel chapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bexacalc/clcbexax.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "frame/detailpt.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "itools/compfile.h"
#include "bexalib/system0.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfhquer.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/vankbeam.h"

namespace pfahl_stahl_test {

using frame_testing::Started_Program;
using testing_files::In_Order;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;
using testing_files::Written;


void Axial_Head_Load(Einwirkung* action, int number, const char* name, double n) {
  Lastfall* lc = Add_New_Lastfall(action, 1, number, number, name, 0, nullptr, nullptr);
  PfhLastfall* head = Get_PfhLastfall(lc);
  ASSERT_NE(head, nullptr);
  head->force[2] = n;
}

// From the pile's defaults: a driven pile of a welded tube D 508 x 10 mm,
// S235, 0 to 15 m in the default sand, G 500 kN and Q 100 kN on its head.
std::string Steel_Pile_Document() {
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kRammpfahl;
  p.pile_subtype = 3;  // steel profile
  p.steel_profile = 1;
  p.steel_section.typed = 0;
  p.steel_section.shape_kind = kPfhProfilRohr;
  p.steel_section.dimensions[0] = 508.0;
  p.steel_section.dimensions[5] = 10.0;
  p.steel_section.closed_foot = 1;
  // As the dialogs set a driven pile: no widened foot, the empirical values
  // of EA-Pfähle 2012.
  p.enlarged_base = 0;
  p.resistance_options[1] = 2;
  p.head[0] = p.head[1] = p.head[2] = 0.0;
  p.foot[0] = p.foot[1] = 0.0;
  p.foot[2] = 15.0;
  Current_PfhParam()->din1054_edition = 2;  // DIN 1054:2010
  Abschnitt* pile = New_Abschnitt(nullptr);
  pile->length = 15.0;
  New_Abschnitt(pile);
  Update_Abschnitt_Positions();
  // Subclass 1, as the program keeps a permanent action once it has
  // written the actions for the calculation.
  Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 1, 1, 1, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
  Axial_Head_Load(g, 1, "LF 1", 500.0);
  Axial_Head_Load(q, 2, "LF 2", 100.0);
  return Written([](FILE* f) { EXPECT_EQ(Write_Input_Document(f), 0); });
}

TEST(PfahlStahl, CalculatedFromItsDocumentWithTheSteelChapters) {
  std::string doc;
  {
    Started_Program program;
    doc = Steel_Pile_Document();
  }
  Reset_All_State();
  EXPECT_EQ(Source_File("examples/Stahl1-.INP"), doc) << "the example is what the program writes";
  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("Stahl1-.INP"), doc));
  ASSERT_TRUE(Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")));
  Set_Component_Id((program.dir.path() + "/Stahl1").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  EXPECT_EQ(Written([](FILE* f) { Write_Input_Document(f); }), doc) << "nothing of the steel pile lost";
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Stahl1_pfh.oli"));
  ASSERT_FALSE(list.empty());

  In_Order o{list};
  EXPECT_TRUE(o.Next(" Einzelpfahl, Typ: gerammter Verdrängungspfahl aus Stahl\n"));
  EXPECT_TRUE(o.Next(" Stahlnachweise nach DIN 18800-1:2008-11\n"));
  // The input protocol draws the tube beside the narrow system graphic,
  // within 5 cm: 5 / 0.508 m = 9.8, so 1:25 is the first scale whose
  // 100 / M stays below it (1:10 would need 10).
  EXPECT_TRUE(o.Next("Querschnitt, Maßstab 1:25"));
  EXPECT_TRUE(o.Next("╬bTypisiertes R-Profil╬r, Stahlgüte ╬bS235"));
  EXPECT_TRUE(o.Next("  am Fuß ╬bgeschlossen╬r"));
  EXPECT_TRUE(o.Next("Durchmesser 508 mm"));
  EXPECT_TRUE(o.Next("R-Profil"));  // the pile data below the drawing
  // The pile weighs as steel.
  EXPECT_TRUE(o.Next("Das Gewicht des Pfahls wird mit 78.50 kN/m╬/3╬r im Lastfall 1 berücksichtigt."));
  EXPECT_TRUE(o.Next("Innere Standsicherheit - Nachweis der Tragfähigkeit"));
  // The steel description list of the check, included: the elastic check
  // of DIN 18800-1 with γ_M = 1.1.
  EXPECT_TRUE(o.Next("#INCLUDE\n" + program.dir.File("Stahl1_stp.oli") + "\n"));
  const std::string steel_list = Read_All(program.dir.File("Stahl1_stp.oli"));
  EXPECT_NE(steel_list.find(" Elastischer Nachweis (El. 747):  └╬\\M╬r = 1.10,"), std::string::npos);
  // 1.35 x 500 + 1.5 x 100 = 825 kN on the free head (no moment there): with
  // A = π/4 (50.8² - 48.8²) = 156.45 cm² and S235 to DIN 18800-1 (f_y,k =
  // 240 N/mm² for t <= 40 mm, γ_M = 1.1) U = 825 / 156.45 / 21.82 = 0.24.
  EXPECT_TRUE(o.Next("Extremale Ergebnisse Stahltragfähigkeit"));
  EXPECT_TRUE(o.Next("\n   0.00 -825.00 -500.00 "));
  EXPECT_TRUE(o.Next("U╬\\max╬r = 0.24 < 1.0  ╬bê Zulässige Ausnutzung wird eingehalten"));
  EXPECT_TRUE(o.Next("Äußere Standsicherheit - Nachweis der Tragfähigkeit (ULS)"));
  EXPECT_TRUE(o.Next("Äußere Standsicherheit - Nachweis der Gebrauchstauglichkeit (SLS)"));
  EXPECT_TRUE(o.Next("Zusammenfassung"));
  EXPECT_TRUE(o.Next("Alle Nachweise konnten erfolgreich durchgeführt werden."));
  for (const char* concrete : {"Stahlbetonbemessung", "Mindestlängsbewehrung"})
    EXPECT_EQ(list.find(concrete), std::string::npos) << concrete;

  // The beam engine computed the tube, not a concrete shaft: its section
  // values (I = π/64 (50.8⁴ - 48.8⁴) = 48 520 cm⁴, It = 2 I) and steel's
  // stiffness.
  const BeamMember* member = First_Abschnitt()->member;
  MemberProps props{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(member, 0.5, nullptr, &props), 1);
  EXPECT_NEAR(props.area, 156.45, 0.01);
  EXPECT_NEAR(props.i1, 48520.2, 48.5);
  EXPECT_NEAR(props.i2, 48520.2, 48.5);
  EXPECT_NEAR(props.it, 97040.5, 97.0);
  // They come from the section values of the output list's thin-walled
  // analysis, which also give the squared polar radius of gyration about the
  // shear centre (the tube's centre): (I1 + I2) / A = 97 040 / 156.45 =
  // 620.3 cm², and put the reference system into the shear centre.
  EXPECT_NEAR(props.further[0], 620.3, 1.0);
  EXPECT_NEAR(props.y0, 0.0, 1e-9);
  EXPECT_NEAR(props.z0, 0.0, 1e-9);
  MemberStiffness stiffness{};
  ASSERT_EQ(Get_Abschnitt_Stiffness(member, &stiffness), 1);
  EXPECT_EQ(stiffness.e_modulus, 2.1e8);
  EXPECT_NEAR(stiffness.g_modulus, 2.1e8 / 2.6, 1e-6);
  EXPECT_EQ(stiffness.varies, 0);

  // A rerun writes the same bytes.
  ASSERT_NE(Run_Calculation(), 0);
  EXPECT_EQ(Read_All(program.dir.File("Stahl1_pfh.oli")), list);
}

// A detail point 5 m below the head of the steel pile, listing everything:
// the steel check's protocol heads the lines of each collective, and the
// summary of all verifications names the collective of the kept
// utilisation.
TEST(PfahlStahl, DetailPointListsTheCollectivesOfTheSteelCheck) {
  std::string doc;
  {
    Started_Program program;
    doc = Steel_Pile_Document();
  }
  Reset_All_State();
  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("Stahl1-.INP"), doc));
  ASSERT_TRUE(Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")));
  Set_Component_Id((program.dir.path() + "/Stahl1").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  Add_Member_Detail_Point(1, 0, 5.0);
  Detail_Point_Tables().members.back().kind = kScopeMaximal;
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Stahl1NWLS.OLI"));
  // G+Q of the generated group, collective 1 the first: each check's lines
  // under the collective's heading.
  In_Order o{list};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(o.Next("  ╬bLastkollektiv " + std::to_string(k) +
                       ", Lastkollektivgruppe 1:╬r standard\n   Schnittgrößen:  N = "))
        << k;
  }
  // Each collective's lines in the protocol end with its utilisation.
  for (int k = 1; k <= 4; ++k) {
    const size_t head = list.find("  ╬bLastkollektiv " + std::to_string(k) + ", Lastkollektivgruppe 1:╬r");
    ASSERT_NE(head, std::string::npos) << k;
    const size_t end = std::min(list.find("╬bLastkollektiv ", head + 3), list.find("Lastkombination Ausnutzung", head));
    EXPECT_LT(list.find("   Max. Ausnutzung:  U = ", head), end) << k;
  }
  // The largest utilisation is collective 4's N = -625.60 kN: σ = 625.60 /
  // 156.45 cm² = 39.99 MN/m², U = 39.99 / 218.2 = 0.183 (218.2 = 240/1.1).
  EXPECT_NE(list.find("   Lastkombination Ausnutzung: Lk4:\n   Max. Ausnutzung:  U = 0.183"), std::string::npos);
}

// The calculation's switches of the global options reach the run: with
// "TEST: Dump/Infos der Berechnung" the engine's protocol shows every
// category (the solve's progress lines among them), and "TEST:
// Materialgesetz stabilisieren" (on at start) is bit 0x20000 of the run's
// analysis word.
TEST(PfahlStahl, TheCalculationsTestSwitchesReachTheRun) {
  std::string doc;
  {
    Started_Program program;
    doc = Steel_Pile_Document();
  }
  for (const bool on : {false, true}) {
    Reset_All_State();
    Started_Program program;
    ASSERT_TRUE(Write_All(program.dir.File("Stahl1-.INP"), doc));
    Set_Component_Id((program.dir.path() + "/Stahl1").c_str());
    ASSERT_EQ(Load_Input_Document(), 1);
    Frame().tests.dump = on ? 0xFFFFFF : 6;
    Frame().tests.a = on ? 0xA0001 : 0xA0001 & ~0x20000;
    ASSERT_NE(Run_Calculation(), 0) << on;
    EXPECT_EQ((ClcBexa_Protocol_Written() & kClcBexa_Protocol_Progress) != 0, on) << on;
    EXPECT_EQ((Calc_Analysis_Options() & 0x20000) != 0, on) << on;
  }
}

// The example calculated in space with H_x = H_y = 50 kN on its variable
// load case: M_x,min = -M_y,max at every point (397.04 kNm at 6 m in the
// table). "extr M" is one curve of that magnitude, labelled at its head,
// its peak and its foot, not a curve whose sign flips from point to point
// with a value at every point piled above the diagram.
TEST(PfahlStahl, SpatialPileLoadedAlikeInXAndYDrawsOneMomentCurve) {
  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("Stahl1-.INP"), Source_File("examples/Stahl1-.INP")));
  ASSERT_TRUE(Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")));
  Set_Component_Id((program.dir.path() + "/Stahl1").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  Current_PfhParam()->spatial = 1;
  PfhLastfall* q = Get_PfhLastfall(Find_Lastfall_By_Number(Current_Einwirkungen(), 2));
  ASSERT_NE(q, nullptr);
  q->force[0] = q->force[1] = 50.0;
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Stahl1_pfh.oli"));
  In_Order o{list};
  ASSERT_TRUE(o.Next("Extremale Ergebnisse Stahltragfähigkeit"));
  EXPECT_TRUE(o.Next("-396.91"));
  EXPECT_TRUE(o.Next("396.91"));
  const size_t from = list.find("«extr M»"), to = list.find("«U»", from);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string diagram = list.substr(from, to - from);
  std::vector<std::string> values;
  for (size_t p = diagram.find("«"); p != std::string::npos; p = diagram.find("«", p + 1)) {
    const std::string text = diagram.substr(p + 1, diagram.find("»", p) - p - 1);
    if (text.find_first_of("0123456789") != std::string::npos) values.push_back(text);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"0.0", "0.0", "397.0"})) << diagram;
}

}  // namespace pfahl_stahl_test
