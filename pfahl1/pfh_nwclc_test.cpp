#include "pfahl1/pfh_nwclc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_eingabeprotokoll.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfhquer.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "bexalib/testing/test_chain.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/profil_testing.h"
#include "vank/bewiter.h"
#include "vuklib/msgwindow.h"

namespace pfh_nwclc_test {

struct Program {
  Program() {
    Reset_All_State();
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.head[0] = p.head[1] = p.head[2] = 0.0;
    p.foot[0] = p.foot[1] = 0.0;
    p.foot[2] = 10.0;
    p.shaft_diameter = 0.5;
    p.enlarged_base = 0;
    // The start values choose older empirical values, whose hint would
    // stop every run here; it has its own test.
    Pfh_Hinweis_Flags()[12] = 0;
  }
  ~Program() { Reset_All_State(); }
  static bool Box_With(const char* line) {
    for (const Shown_Message_Box& b : Shown_Message_Boxes())
      for (const std::string& l : b.lines)
        if (l == line) return true;
    return false;
  }
};

// The window a driven pile's run shows on the empirical values it takes.
constexpr const char* kRammpfahlTabellen = "Axiale Pfahlwiderstände für Rammpfähle";
constexpr const char* kRammpfahlZeile = "Die Erfahrungswerte für den axialen Pfahlwiderstand in DIN 1054 Anhang C";

// Runs the call while the scripted user expects the hint window with the
// title and the line and confirms it (ticking "Diesen Hinweis nicht nochmal
// anzeigen" when asked); without a title no window may open.
void Expect_Hint_Window(const char* title, const char* line, const std::function<void()>& call, bool tick = false) {
  std::string script;
  if (title) {
    script = std::string("sheet \"") + title + "\"\nexpect text \"" + line + "\"\n";
    if (tick) script += "check \"Diesen Hinweis nicht nochmal anzeigen\" on\n";
    script += "click \"bestätigen\"\n";
  }
  Start_Script(script, "hint");
  call();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the click's release
  Finish_Script();
}

// The pile's section on a chain of its own with the springs the soil gives
// it (a run's section data is not built here).
void Section_With_Springs(test_chain::Chain& chain) {
  chain.Build({10.0});
  Set_Pfahl_Abschnitt(First_Abschnitt());
  Set_Pfahl_Laenge(Current_Pfahl());
  Build_Pfahl_Bettung(Current_Pfahl(), Current_Pfahl_Boden());
}

TEST(PileCheck, RockWithoutEmpiricalValuesRefuses) {
  struct Row {
    const char* name;
    int edition, kind;
    int expected;
  };
  const Row rows[] = {
      {"EA-Pfaehle 2007, bored", 1, kBohrpfahl, 0},
      {"EA-Pfaehle 2007, driven", 1, kRammpfahl, 0},
      {"DIN 1054:2005-01, driven", 0, kRammpfahl, 0},
      {"DIN 1054:2005-01, bored", 0, kBohrpfahl, 1},
  };
  for (const Row& r : rows) {
    Program program;
    Current_Pfahl()->resistance_mode = 0;
    Current_Pfahl()->resistance_options[1] = r.edition;
    Current_Pfahl()->pile_kind = r.kind;
    Current_Pfahl_Boden()->Schichten[0].Bodentyp = kFelsig;
    Current_Pfahl_Boden()->Schichten[0].Qu = 20000.0;
    EXPECT_EQ(Prepare_Pile_Calculation(), r.expected) << r.name;
    EXPECT_EQ(Program::Box_With("Berechnung nicht möglich!"), r.expected == 0) << r.name;
    if (r.expected == 0) {
      EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr) << r.name << ": nothing taken";
    }
  }
}

// A rolled profile the table does not hold (a hand-edited or imported
// document) has no section values: the run is refused with its name, not
// run into checks that fail for no reason the list could give.
TEST(PileCheck, ASteelProfileTheTableDoesNotHoldRefusesTheRunNamingIt) {
  testing_files::ScratchDir data;
  testing_files::EnvGuard data_dir("DATA", data.path().c_str());
  testing_files::EnvGuard no_exec("EXEC", nullptr);
  profil_testing::Write_Shipped_Table(data.path());
  const struct Row {
    const char* name;
    int expected;
  } rows[] = {{"HEB300", 0}, {"XYZ999", 0}, {"HE300B", 1}};
  for (const Row& r : rows) {
    Program program;
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = kRammpfahl;
    p.pile_subtype = 3;
    p.steel_profile = 1;
    p.steel_section.typed = 1;
    p.steel_section.shape_kind = kPfhProfilI;
    std::snprintf(p.steel_section.profile_name, sizeof p.steel_section.profile_name, "%s", r.name);
    // A driven pile's run first tells which empirical values it takes.
    Expect_Hint_Window(r.expected ? kRammpfahlTabellen : nullptr, kRammpfahlZeile,
                       [&] { EXPECT_EQ(Prepare_Pile_Calculation(), r.expected) << r.name; });
    const std::string named = std::string("Das Stahlprofil «") + r.name + "» ist in der";
    EXPECT_EQ(Program::Box_With(named.c_str()), r.expected == 0) << r.name;
    EXPECT_EQ(Program::Box_With("Profiltabelle nicht enthalten."), r.expected == 0) << r.name;
  }
}

TEST(PileCheck, SoilBelowTheFoot) {
  // A 0.5 m pile to 10 m: the profile must reach max(5 x 0.5, 5) = 5 m
  // below the foot unless its last layer's modulus is constant.
  struct Row {
    const char* name;
    double es_bottom, thickness;
    int layers;
    double last_thickness;
  };
  const Row rows[] = {
      {"3 m below the foot: a layer appended", 20000.0, 13.0, 2, 1000.0},
      {"6 m below: unchanged", 20000.0, 16.0, 1, 16.0},
      {"equal moduli: lengthened", 10000.0, 13.0, 1, 1000.0},
  };
  for (const Row& r : rows) {
    Program program;
    Current_PfhParam()->layer_constant = 0;
    BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
    layer.Es_Oben = layer.Em_Oben = 10000.0;
    layer.Es_Unten = layer.Em_Unten = r.es_bottom;
    layer.Schichtdicke = r.thickness;
    ASSERT_EQ(Prepare_Pile_Calculation(), 1) << r.name;
    const BodenProfil& soil = *Current_Pfahl_Boden();
    ASSERT_EQ(soil.Anzahl, r.layers) << r.name;
    EXPECT_EQ(soil.Schichten[r.layers - 1].Schichtdicke, r.last_thickness) << r.name;
    if (r.layers == 2) {
      EXPECT_EQ(soil.Schichten[1].Em_Unten, 10000.0) << r.name;
    }
    // The run's clean-up gives the profile back.
    Offer_Detail_Point();
    EXPECT_EQ(Current_Pfahl_Boden()->Anzahl, 1) << r.name;
    EXPECT_EQ(Current_Pfahl_Boden()->Schichten[0].Schichtdicke, r.thickness) << r.name;
  }
}

// The list a run writes prints the soil as entered. One layer of 99 m whose
// E_s is constant but whose E_m is not (10 and 20 MN/m², as a document may
// hold them): the run's copy makes it 1000 m thick for the settlement below
// the foot, and because E_m varies the table gives its thickness, which
// must be the user's 99.00 m.
TEST(PileCheck, ListShowsTheSoilAsEntered) {
  Program program;
  Current_PfhParam()->layer_constant = 0;
  BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
  layer.Schichtdicke = 99.0;
  layer.Es_Oben = layer.Es_Unten = layer.Em_Oben = 10000.0;
  layer.Em_Unten = 20000.0;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  ASSERT_EQ(Current_Pfahl_Boden()->Schichten[0].Schichtdicke, 1000.0) << "the run's copy";
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  Offer_Detail_Point();
  const size_t table = list.find("Scherbeiwerte");
  ASSERT_NE(table, std::string::npos) << list;
  EXPECT_NE(list.find(" 99.00 ", table), std::string::npos) << list.substr(table, 1500);
  EXPECT_EQ(list.find("1000.00"), std::string::npos);
}

// A fill chosen without its height and a fluctuating water level without
// its range, which the soil dialog keeps as chosen, are calculated as no
// fill and a constant level: the input list is the one of a pile without
// them, and the input is back after the run.
TEST(PileCheck, AFillAndAVaryingLevelWithoutHeightAreCalculatedAsNone) {
  const auto input_list = [](int chosen) {
    Program program;
    BodenProfil& soil = *Current_Pfahl_Boden();
    soil.Aufschuettung = chosen;
    soil.Aufschuettung_Hoehe = 0.0;
    soil.Grundwasser_Variabel = soil.Grundwasser_Schwankung = chosen;
    soil.Grundwasser_Tiefe = soil.Grundwasser_Tiefe_Unten = 4.0;
    EXPECT_EQ(Prepare_Pile_Calculation(), 1);
    const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
    Offer_Detail_Point();
    EXPECT_EQ(soil.Aufschuettung, chosen) << "the input is back";
    EXPECT_EQ(soil.Grundwasser_Variabel, chosen);
    return list;
  };
  const std::string chosen = input_list(1), none = input_list(0);
  EXPECT_NE(chosen.find("liegt konstant"), std::string::npos);
  const size_t differs = static_cast<size_t>(std::mismatch(chosen.begin(), chosen.end(), none.begin(), none.end()).first -
                                             chosen.begin());
  EXPECT_TRUE(chosen == none) << "from: " << chosen.substr(differs, 120);
}

// A square driven pile's bedding: a = 0.40 m in a layer of E_s = 20 MN/m²
// takes k_s = E_s/a = 50.00 MN/m³ in its springs (PfahlBettungTest.
// SquareDrivenPileDividesByItsSide); the protocol prints that modulus, not
// E_s/(1.13·a) = 44.25.
TEST(PileCheck, SquarePilePrintsTheBeddingModulusItsSpringsTake) {
  Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kRammpfahl;
  p.section_shape = 1;
  p.steel_profile = 0;
  p.shaft_diameter = 0.4;
  p.transverse_loading = 1;
  p.bedding_from_soil = 1;
  Current_PfhParam()->layer_constant = 1;
  Current_PfhParam()->din1054_edition = 2;
  BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
  layer.Es_Oben = layer.Es_Unten = 20000.0;
  // On the tables of EA-Pfähle 2012, which a driven pile takes; the hints
  // (the head displacement) have their own tests.
  p.resistance_options[1] = 2;
  for (int i = 0; i < kPfhHinweise; ++i) Pfh_Hinweis_Flags()[i] = 0;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  test_chain::Chain chain;
  Section_With_Springs(chain);
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  Offer_Detail_Point();
  const size_t at = list.find("Steifemodul und Pfahldurchmesser ermittelt:");
  ASSERT_NE(at, std::string::npos) << list;
  const std::string table = list.substr(at, 1200);
  EXPECT_NE(table.find(" 50.00"), std::string::npos) << table;
  EXPECT_EQ(table.find("44.25"), std::string::npos) << table;
}

// The bedding approach is input: a run extends the soil below the foot, but
// the protocol's table has the layers as entered. A 0.5 m pile to 10 m in
// one layer of 13 m, E_s = 10 to 20 MN/m²: the run appends a layer (the
// layer's foot is only 3 m below the pile's); the table keeps one row,
// k_s = E_s/D = 20 and 40 MN/m³.
TEST(PileCheck, BeddingApproachHasTheLayersAsEntered) {
  Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.transverse_loading = 1;
  p.bedding_from_soil = 1;
  Current_PfhParam()->layer_constant = 0;
  BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
  layer.Es_Oben = layer.Em_Oben = 10000.0;
  layer.Es_Unten = layer.Em_Unten = 20000.0;
  layer.Schichtdicke = 13.0;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  ASSERT_EQ(Current_Pfahl_Boden()->Anzahl, 2) << "the run's copy";
  test_chain::Chain chain;
  Section_With_Springs(chain);
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  Offer_Detail_Point();
  const size_t table = list.find("Steifemodul und Pfahldurchmesser ermittelt:");
  ASSERT_NE(table, std::string::npos) << list;
  const std::string rows = list.substr(table, list.find("Belastung", table) - table);
  const size_t row = rows.find("\n  Sand-Tongemisch  20.00  40.00\n");
  ASSERT_NE(row, std::string::npos) << rows;
  EXPECT_EQ(rows.find("Sand-Tongemisch", row + 20), std::string::npos) << "one row: " << rows;
}

// The diagram of the bedding approach shows the springs the soil gives the
// section, not the working copy a run's bedding check lowers: the same
// pile, E_s = 10 MN/m² constant, k_s = 20 MN/m³, the copy lowered to half.
TEST(PileCheck, BeddingDiagramShowsTheSectionsSprings) {
  Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.transverse_loading = 1;
  p.bedding_from_soil = 1;
  BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
  layer.Es_Oben = layer.Es_Unten = 10000.0;
  test_chain::Chain chain;
  Section_With_Springs(chain);
  Save_Bettung();
  ASSERT_GT(Get_Bettung_Kopie_Count(), 0);
  for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) {
    Get_Bettung_Kopie(i)->start.value *= 0.5;
    Get_Bettung_Kopie(i)->end.value *= 0.5;
  }
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  const size_t chapter = list.find("Bettungsansatz");
  ASSERT_NE(chapter, std::string::npos) << list;
  const std::string approach = list.substr(chapter, list.find("Der Bettungsmodul", chapter) - chapter);
  EXPECT_NE(approach.find("«20.0»"), std::string::npos) << approach;
  EXPECT_EQ(approach.find("«10.0»"), std::string::npos) << "the lowered springs";
}

// The protocol's page moves: below the system graphic and the pile data
// (0.5 cm below the lower of the two), then a new page; after the support
// table a new page for the soil.
TEST(PileCheck, ProtocolPagesAfterThePileDataAndTheSupports) {
  Program program;
  Current_Pfahl()->head_support[0] = -1;
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  testing_files::In_Order o{list};
  EXPECT_TRUE(o.Next("z╬\\Fuß╬r"));
  EXPECT_TRUE(o.Next("#SETYPOS\n4 0.5\n#SETYPOS\n4 0\n")) << list;
  EXPECT_TRUE(o.Next("╬bLagersituation an Kopf- und Fußende des Pfahls"));
  EXPECT_TRUE(o.Next("#END_OF_TEXT\n"));
  EXPECT_TRUE(o.Next("#SETYPOS\n4 0\n"));
  EXPECT_TRUE(o.Next("Bezeichnung und Kennwerte der Bodenschichten"));
}

// A steel pile's protocol names its profile and grade beside its section
// drawing whether the system graphic is printed or not; the pile data
// follow below.
TEST(PileCheck, SteelPileProtocolShowsItsSectionWithOrWithoutTheSystemGraphic) {
  for (const int graphic : {1, 0}) {
    SCOPED_TRACE(graphic ? "with system graphic" : "without system graphic");
    Program program;
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = kRammpfahl;
    p.pile_subtype = 3;
    p.steel_profile = 1;
    Init_Pfh_Stahlprofil(&p.steel_section);  // IPE300, S235
    Current_PfhParam()->print_system_graphic = graphic;
    const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
    testing_files::In_Order o{list};
    EXPECT_TRUE(o.Next("Profil ╬bIPE300╬r, Stahlgüte ╬bS235 ╬r")) << list;
    EXPECT_TRUE(o.Next("z╬\\Kopf╬r")) << list;
  }
}

// An inclined bored pile with a sleeve: head at 0, foot 6 m aside at z = 8
// (10 m along the axis), sleeve from z = 1 to 3. Its distance from the head
// and its length are along the axis, 1 x 10/8 = 1.25 and 2 x 10/8 = 2.50 m;
// its levels 1.00 and 3.00.
TEST(PileCheck, InclinedPileGivesItsSleeveAlongTheAxis) {
  Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kBohrpfahl;
  p.inclined = 1;
  p.foot[0] = 6.0;
  p.foot[2] = 8.0;
  p.casing = 1;
  p.casing_top_z = 1.0;
  p.casing_bottom_z = 3.0;
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  testing_files::In_Order o{list};
  EXPECT_TRUE(o.Next("a╬\\Hülse╬r"));
  EXPECT_TRUE(o.Next("    1.25    2.50     1.00     3.00\n")) << list;
}

// The bedding approach needs springs across the pile in both directions on
// the section: none, or only those in x, give no chapter. With both, a given
// graphics height of 12 cm reserves 13 cm before the heading.
TEST(PileCheck, BeddingApproachOnlyWithSpringsInBothDirections) {
  for (const std::vector<int>& directions : {std::vector<int>{}, {2}, {2, 3}}) {
    Program program;
    test_chain::Chain chain;
    chain.Build({10.0});
    Set_Pfahl_Abschnitt(First_Abschnitt());
    PfahlDaten& p = *Current_Pfahl();
    p.transverse_loading = 1;
    Set_Pfahl_Laenge(&p);
    for (int d : directions) Define_Bettung_Intervall(d, 0.0, 10.0, 20000.0, 20000.0, 10.0);
    Current_PfhParam()->graphics_height_auto = 0;
    Current_PfhParam()->graphics_height = 12.0;
    const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
    if (directions.size() < 2) {
      EXPECT_EQ(list.find("Bettungsansatz"), std::string::npos) << directions.size() << " direction(s)";
      continue;
    }
    // The reserve right before the heading (the system graphic has one of
    // its own of the same height).
    testing_files::In_Order o{list};
    EXPECT_TRUE(o.Next("#RESERVESPACE\n13\n#SETBOOKMARK")) << list;
    EXPECT_TRUE(o.Next("Bettungsansatz"));
  }
}

TEST(PileCheck, ImperfectionAndIteration) {
  // β = 2.0, L = 16 m: 0.5 · 2.0 · 0.01 · √16 = 0.04 m.
  Program program;
  PfahlDaten& p = *Current_Pfahl();
  p.foot[2] = 16.0;
  p.imperfection_mode = 1;
  p.effective_length_factor = 2.0;
  Current_PfhParam()->buckling_check = 1;
  Current_PfhParam()->buckling_steps = 10;
  const double before = p.head_deflection;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  EXPECT_NEAR(Current_Pfahl()->head_deflection, 0.04, 1e-12);
  EXPECT_EQ(Bewiter_Settings().calc_mode, 1);
  EXPECT_EQ(Bewiter_Settings().auto_adapt, 0);
  EXPECT_EQ(Bewiter_Settings().bound_mode, 1);
  EXPECT_EQ(Bewiter_Settings().max_steps, 9);
  EXPECT_EQ(Bewiter_Settings().bound_abs_min, 0.0001);
  EXPECT_EQ(Pfh_Ausnutzung().axial, -1.0);
  EXPECT_EQ(Pfh_Ausnutzung().zuschlag, 0.0);
  Offer_Detail_Point();
  EXPECT_EQ(Current_Pfahl()->head_deflection, before) << "the entered value is back";
  EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr);
}

// A pile loaded along its axis only gets no analysis across it: no bedding
// pass, no torsion and, while its axial resistance is checked, no
// imperfection; its section keeps the design asked for (a micropile too). A
// pile entered as loaded across its axis keeps that while anything bends it.
TEST(PileCheck, AxialOnlyPileKeepsItsDesign) {
  struct Case {
    const char* what;
    int kind, transverse, external, imperfection, adaptation, eccentricity;
    double head[6];  // H_x, H_y, N, M_x, M_y, T of the one load case
    int want_transverse, want_imperfection, want_adaptation;
    int spatial = 1;
  } cases[] = {
      {"axial only, axial checks on", kBohrpfahl, 0, 1, 1, 1, 0, {0, 0, 800, 0, 0, 0}, 0, 0, 0},
      {"axial only, section design alone", kBohrpfahl, 0, 0, 1, 1, 0, {0, 0, 800, 0, 0, 0}, 0, 1, 0},
      {"micropile in tension", kMikropfahl, 0, 1, 1, 1, 0, {0, 0, -300, 0, 0, 0}, 0, 0, 0},
      {"across, but nothing acts across", kBohrpfahl, 1, 1, 0, 0, 0, {0, 0, 800, 0, 0, 0}, 0, 0, 0},
      {"across, a transverse force", kBohrpfahl, 1, 1, 0, 0, 0, {10, 0, 800, 0, 0, 0}, 1, 0, 0},
      {"across, a head moment", kBohrpfahl, 1, 1, 0, 0, 0, {0, 0, 800, 0, 5, 0}, 1, 0, 0},
      {"across, an imperfection", kBohrpfahl, 1, 1, 1, 0, 0, {0, 0, 800, 0, 0, 0}, 1, 1, 0},
      {"across, the bedding adaptation", kBohrpfahl, 1, 1, 0, 1, 0, {0, 0, 800, 0, 0, 0}, 1, 0, 1},
      {"across, an eccentric axial force", kBohrpfahl, 1, 1, 0, 0, 1, {0, 0, 800, 0, 0, 0}, 1, 0, 0},
      // A plane calculation bends the pile in x-z only: H_y and M_x act on
      // nothing it analyses.
      {"plane, loads out of the plane only", kBohrpfahl, 1, 1, 0, 0, 0, {0, 10, 800, 5, 0, 0}, 0, 0, 0, 0},
      {"plane, a head moment in the plane", kBohrpfahl, 1, 1, 0, 0, 0, {0, 0, 800, 0, 5, 0}, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Program program;
    Install_PfhLastfall_Ops();
    pfh_testing::Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", c.head);
    PfahlDaten& p = *Current_Pfahl();
    PfhParam& q = *Current_PfhParam();
    p.pile_kind = c.kind;
    p.transverse_loading = c.transverse;
    p.torsion = 1;
    p.eccentricity_mode = c.eccentricity;
    q.spatial = c.spatial;
    q.internal_stability = 1;
    q.external_stability = c.external;
    q.buckling_check = c.imperfection;
    q.bedding_adaptation = c.adaptation;
    ASSERT_EQ(Prepare_Pile_Calculation(), 1) << c.what;
    EXPECT_EQ(p.transverse_loading, c.want_transverse) << c.what;
    EXPECT_EQ(p.torsion, c.want_transverse && c.spatial ? 1 : 0) << c.what;
    EXPECT_EQ(q.internal_stability, 1) << c.what;
    EXPECT_EQ(q.buckling_check, c.want_imperfection) << c.what;
    EXPECT_EQ(q.bedding_adaptation, c.want_adaptation) << c.what;
    EXPECT_EQ(Bewiter_Settings().calc_mode, c.want_imperfection) << c.what;
    // The run works on copies: the document keeps what was entered.
    EXPECT_EQ(Pfh_Snapshot_Param()->buckling_check, c.imperfection) << c.what;
    EXPECT_EQ(Pfh_Snapshot_Pfahl()->transverse_loading, c.transverse) << c.what;
  }
}

TEST(PileCheck, InclinedBoredPileCalculatedVertical) {
  Program program;
  Current_Pfahl()->pile_kind = kBohrpfahl;
  Current_Pfahl()->inclined = 1;
  Current_Pfahl()->foot[0] = 2.0;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  EXPECT_EQ(Current_Pfahl()->foot[0], 0.0);
  EXPECT_EQ(Pfh_Snapshot_Pfahl()->foot[0], 2.0);
  Offer_Detail_Point();
  EXPECT_EQ(Current_Pfahl()->foot[0], 2.0) << "the snapshot is back";
}

// A driven steel profile that is not turned has its axes exchanged for the
// run; every pre-check decides afresh.
TEST(PileCheck, SteelProfileOrientation) {
  struct Case {
    const char* what;
    int kind, steel, shape, turned, swapped;
  } cases[] = {
      {"I profile, not turned", kRammpfahl, 1, kPfhProfilI, 0, 1},
      {"I profile, turned by 90 degrees", kRammpfahl, 1, kPfhProfilI, 1, 0},
      {"hollow rectangle, not turned", kRammpfahl, 1, kPfhProfilMSH, 0, 1},
      {"tube: no orientation", kRammpfahl, 1, kPfhProfilRohr, 0, 0},
      {"driven concrete pile", kRammpfahl, 0, kPfhProfilI, 0, 0},
      {"bored pile", kBohrpfahl, 0, kPfhProfilI, 0, 0},
  };
  for (const Case& c : cases) {
    Program program;
    Set_Profil_Achsen_Getauscht(1);
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = c.kind;
    p.steel_profile = c.steel;
    p.steel_section.shape_kind = c.shape;
    p.steel_section.turned = c.turned;
    Expect_Hint_Window(c.kind == kRammpfahl ? kRammpfahlTabellen : nullptr, kRammpfahlZeile,
                       [&] { ASSERT_EQ(Prepare_Pile_Calculation(), 1) << c.what; });
    EXPECT_EQ(Profil_Achsen_Getauscht(), c.swapped) << c.what;
  }
}

// A steel profile weighs as steel and has no widening or held foot; the
// square concrete pile keeps its concrete weight and its widening (before,
// the square pile got the steel's 78.5 kN/m³ and the steel pile 25).
TEST(PileCheck, SteelProfileWeighsAsSteel) {
  struct Case {
    const char* what;
    int kind, steel, shape;
    double weight;
    int widening;
  } cases[] = {
      {"driven steel tube", kRammpfahl, 1, 0, 78.5, 0},
      {"square bored pile", kBohrpfahl, 0, 1, 25.0, 1},
  };
  for (const Case& c : cases) {
    Program program;
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = c.kind;
    p.steel_profile = c.steel;
    p.steel_section.shape_kind = kPfhProfilRohr;
    p.section_shape = c.shape;
    p.enlarged_base = 1;
    p.base_diameter = 0.8;
    Expect_Hint_Window(c.kind == kRammpfahl ? kRammpfahlTabellen : nullptr, kRammpfahlZeile,
                       [&] { ASSERT_EQ(Prepare_Pile_Calculation(), 1) << c.what; });
    EXPECT_EQ(Current_Pfahl()->specific_weight, c.weight) << c.what;
    EXPECT_EQ(Current_Pfahl()->enlarged_base, c.widening) << c.what;
    EXPECT_EQ(Current_Pfahl()->base_diameter, c.widening ? 0.8 : -1.0) << c.what;
  }
}

TEST(PileCheck, DetailPointOfferedWhereTheDesignFailed) {
  Program program;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  Pfh_Design_Error_X() = 4.0;
  Queue_Message_Answer(1);
  Offer_Detail_Point();
  EXPECT_EQ(Pfh_Repeat_Calc(), 1);
  ASSERT_EQ(Current_PfhParam()->detail_count, 1);
  EXPECT_EQ(Current_PfhParam()->detail_points[0][0], 4.0);
  // A failure at that point asks nothing.
  const size_t boxes = Shown_Message_Boxes().size();
  Offer_Detail_Point();
  EXPECT_EQ(Pfh_Repeat_Calc(), 0);
  EXPECT_EQ(Shown_Message_Boxes().size(), boxes);
}

TEST(PileCheck, DetailPointOfferNobodyAnswers) {
  // A run nobody answers (a script without an answer line, or no script and
  // no person at all) declines the offer: no detail point is set, the run is
  // not repeated and ends with its list; the transcript says nobody
  // answered.
  for (const char* script : {"key ESC\n", static_cast<const char*>(nullptr)}) {
    Program program;
    ASSERT_EQ(Prepare_Pile_Calculation(), 1);
    Pfh_Design_Error_X() = 4.0;
    if (script) Start_Script(script);
    Offer_Detail_Point();
    if (script) Stop_Script();
    EXPECT_EQ(Pfh_Repeat_Calc(), 0) << (script ? "script" : "nobody");
    EXPECT_EQ(Current_PfhParam()->detail_count, 0) << (script ? "script" : "nobody");
    EXPECT_TRUE(Transcript_Contains("wiederholt werden ? -> nein (keine Antwort)")) << (script ? "script" : "nobody");
  }
}

TEST(PileHints, RockEmbedment) {
  // Compression pile, foot 1.0 m into rock of q_u = 2750 kN/m²:
  // t_req = 2.5 + (0.5 - 2.5) · 2250 / 4500 = 1.5 m: the hint; 1.5 m: none.
  // The head's level does not change the embedment of the foot.
  for (double head : {0.0, 2.0})
  for (double embedment : {1.0, 1.5}) {
    Program program;
    Current_Pfahl()->head[2] = head;
    BodenProfil& soil = *Current_Pfahl_Boden();
    soil.Schichten[0].Schichtdicke = 10.0 - embedment;
    BodenSchicht rock = soil.Schichten[0];
    rock.Bodentyp = kFelsig;
    rock.Qu = 2750.0;
    rock.Schichtdicke = 20.0;
    BodenSchicht* layers = nullptr;
    New_BodenSchichten(2, &layers);
    layers[0] = soil.Schichten[0];
    layers[1] = rock;
    Free_BodenProfil_Schichten(&soil);
    soil.Schichten = layers;
    soil.Anzahl = 2;
    int enough = -1;
    Expect_Hint_Window(embedment == 1.0 ? "Fehlende Anwendungsvoraussetzungen" : nullptr,
                       "Die Mindesteinbindetiefe in den Fels bei einer einaxialen Druckfestigkeit von",
                       [&] { enough = Pfh_Hinweis_Fels(1, nullptr, 1, &soil, Current_Pfahl()); });
    EXPECT_EQ(enough, embedment == 1.5 ? 1 : 0) << embedment << " head " << head;
  }
}

// The profile of the hints of the empirical values: a weak sand (q_c 5000
// kN/m²) down to the given level, then the given layer down to 40 m.
void Two_Layers(double level, const BodenSchicht& lower) {
  BodenProfil& soil = *Current_Pfahl_Boden();
  BodenSchicht weak = soil.Schichten[0];
  weak.Bodentyp = kNichtBindig;
  weak.Qc = 5000.0;
  weak.Schichtdicke = level - soil.z0;
  BodenSchicht below = lower;
  below.Schichtdicke = 40.0 - level;
  BodenSchicht* layers = nullptr;
  New_BodenSchichten(2, &layers);
  layers[0] = weak;
  layers[1] = below;
  Free_BodenProfil_Schichten(&soil);
  soil.Schichten = layers;
  soil.Anzahl = 2;
}

std::string Read_All(FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(PileHints, EmpiricalValuesPreconditions) {
  struct Row {
    const char* name;
    int kind;
    double foot_x;  // inclined pile: the foot moved sideways
    double bearing_from;  // level where the strong layer starts
    int bodentyp;
    double qc, cu;
    const char* line;  // the hint's line, null: none
  };
  const Row rows[] = {
      // Strong sand from 8.5 m, foot at 10 m: 1.5 m < 2.5 m.
      {"short embedment", kBohrpfahl, 0.0, 8.5, kNichtBindig, 10000.0, 0.0,
       "Die Einbindung in tragfähige Schichten ist mit 1.50 m zu gering."},
      {"micro pile never", kMikropfahl, 0.0, 8.5, kNichtBindig, 10000.0, 0.0, nullptr},
      // From 8 m: 2.0 m of depth; with the foot 6 m aside the axis is
      // sqrt(6² + 10²) = 11.66 m for 10 m of depth: 2.0 x 1.166 = 2.33 m.
      {"inclined counts along the axis", kBohrpfahl, 6.0, 8.0, kNichtBindig, 10000.0, 0.0,
       "Die Einbindung in tragfähige Schichten ist mit 2.33 m zu gering."},
      {"enough in stiff clay", kBohrpfahl, 0.0, 7.5, kBindig, 0.0, 100.0, nullptr},
      {"soft clay does not bear", kBohrpfahl, 0.0, 2.0, kBindig, 0.0, 99.0,
       "Die Einbindung in tragfähige Schichten ist mit 0.00 m zu gering."},
  };
  for (const Row& r : rows) {
    Program program;
    Current_PfhParam()->external_stability = 1;
    Current_Pfahl()->resistance_mode = 0;
    Current_Pfahl()->pile_kind = r.kind;
    Current_Pfahl()->foot[0] = r.foot_x;
    BodenSchicht lower = Current_Pfahl_Boden()->Schichten[0];
    lower.Bodentyp = r.bodentyp;
    lower.Qc = r.qc;
    lower.Cu = r.cu;
    Two_Layers(r.bearing_from, lower);
    SCOPED_TRACE(r.name);
    Expect_Hint_Window(r.line ? "Fehlende Anwendungsvoraussetzungen" : nullptr, r.line, [] {
      Pfh_Hinweis_Einbindung(nullptr, Current_PfhParam(), Current_Pfahl_Boden(), Current_Pfahl());
    });
  }
}

TEST(PileHints, FootLayerAndPunchingCopiesWithoutTheWindow) {
  struct Row {
    const char* name;
    int bodentyp;
    double qc, cu;
    const char* line;  // null: no hint
  };
  const Row rows[] = {
      {"loose sand", kNichtBindig, 5000.0, 0.0,
       "ein mittlerer Spitzenwiderstand der Drucksonde von 7.5 MN/m² nachgewiesen sein."},
      {"dense sand", kNichtBindig, 7500.0, 0.0, nullptr},
      {"soft clay", kBindig, 0.0, 99.99,
       "undränierte Scherfestigkeit von 100 kN/m² nachgewiesen sein."},
      {"stiff clay", kBindig, 0.0, 100.0, nullptr},
  };
  for (const Row& r : rows)
    for (int flag : {1, 0}) {
      Program program;
      Current_PfhParam()->external_stability = 1;
      Current_Pfahl()->resistance_mode = 0;
      Pfh_Hinweis_Flags()[9] = Pfh_Hinweis_Flags()[10] = flag;
      BodenSchicht lower = Current_Pfahl_Boden()->Schichten[0];
      lower.Bodentyp = r.bodentyp;
      lower.Qc = r.qc;
      lower.Cu = r.cu;
      Two_Layers(5.0, lower);
      FILE* file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      SCOPED_TRACE(std::string(r.name) + " flag " + std::to_string(flag) + ": the window follows the flag");
      Expect_Hint_Window(r.line && flag == 1 ? "Fehlende Anwendungsvoraussetzungen" : nullptr, r.line, [&] {
        Pfh_Hinweis_Pfahlfussschicht(file, 1, Current_PfhParam(), Current_Pfahl_Boden(), Current_Pfahl());
      });
      const std::string copy = Read_All(file);
      std::fclose(file);
      EXPECT_EQ(copy.find("Hinweis:") != std::string::npos, r.line != nullptr) << r.name << " flag " << flag;
      if (r.line) {
        EXPECT_NE(copy.find(r.line), std::string::npos) << r.name;
      }
    }

  // Punching: foot at 10 m, the layer ends at 11 m: t = 1.0 m below
  // 1.5 m and 3 D = 1.5 m (bored, D 0.5 m).
  Program program;
  Pfh_Hinweis_Flags()[8] = 0;
  Two_Layers(11.0, Current_Pfahl_Boden()->Schichten[0]);
  std::swap(Current_Pfahl_Boden()->Schichten[0].Qc, Current_Pfahl_Boden()->Schichten[1].Qc);
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Expect_Hint_Window(nullptr, nullptr, [&] {  // flag 8 off: no window
    EXPECT_EQ(Pfh_Hinweis_Durchstanzen(file, Current_Pfahl_Boden(), Current_Pfahl()), 1);
  });
  const std::string copy = Read_All(file);
  std::fclose(file);
  EXPECT_NE(copy.find("Die Mächtigkeit der Schicht unterhalb der Pfahlfußfläche beträgt nur t = 1.00 m."),
            std::string::npos);
  EXPECT_NE(copy.find("als 3 Pfahlfußdurchmesser (=1.50m) "), std::string::npos);
  EXPECT_NE(copy.find("╬bê Der Durchstanzfall ist zu untersuchen!"), std::string::npos);
  EXPECT_EQ(Pfh_Hinweis_Durchstanzen(nullptr, Current_Pfahl_Boden(), Current_Pfahl()), 0);
}

TEST(PileHints, DrivenPileDiameter) {
  // Precast driven piles: the empirical values hold for 0.25 m <= Ds <= 0.5 m.
  for (double ds : {0.2, 0.25, 0.5, 0.6}) {
    Program program;
    Current_PfhParam()->external_stability = 1;
    Current_Pfahl()->resistance_mode = 0;
    Current_Pfahl()->pile_kind = kRammpfahl;
    Current_Pfahl()->pile_subtype = 2;
    Current_Pfahl()->shaft_diameter = ds;
    SCOPED_TRACE(ds);
    Expect_Hint_Window(ds < 0.25 || ds > 0.5 ? "Fehlende Anwendungsvoraussetzungen" : nullptr,
                       "Der Rammpfahl erfüllt nicht die Vorraussetzungen zur Anwendung der Erfahrungswerte", [] {
                         Pfh_Hinweis_Rammpfahl(nullptr, Current_PfhParam(), Current_Pfahl_Boden(), Current_Pfahl());
                       });
  }
}

TEST(PileHints, HeadLoadAgainstTheMoment) {
  struct Row {
    const char* name;
    double qx, qy, mx, my;
    const char* first;  // null: no hint
  };
  const Row rows[] = {
      {"Qx and My alike", 10, 0, 0, 20,
       "Im Lastfall 'LF 1' erzeugt die Horizontallast in X-Richtung unterhalb des Pfahlkopfes"},
      {"Qx and My opposite", 10, 0, 0, -20, nullptr},
      {"Qy and Mx opposite", 0, 10, -20, 0,
       "Im Lastfall 'LF 1' erzeugt die Horizontallast in Y-Richtung unterhalb des Pfahlkopfes"},
  };
  for (const Row& r : rows) {
    Program program;
    Current_Pfahl()->transverse_loading = 1;
    SCOPED_TRACE(r.name);
    Expect_Hint_Window(r.first ? "Horizontallast wirkt Moment entgegen" : nullptr, r.first, [&] {
      Pfh_Hinweis_Horizontallast(Current_Pfahl(), "LF 1   ", r.qx, r.qy, r.mx, r.my);
    });
  }
}

// A hint shows its title in its colour, yellow, the minimum reinforcement's
// cyan; ticking "Diesen Hinweis nicht nochmal anzeigen" switches it off for
// good, so the next run shows it no more.
TEST(PileHints, WindowWithTitleColourAndSwitchOff) {
  struct Row {
    const char* name;
    int flag;
    const char* title;
    const char* line;
    int red, green, blue;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"older empirical values, in the pre-check", 12, "Axialer Widerstand aus Erfahrungswerten",
       "stellt die 2.Auflage EA-PFahle (2012) den Stand der Technik dar.", 255, 255, 120,
       [] {
         Current_Pfahl()->resistance_options[1] = 1;  // EA-Pfähle 2007
         ASSERT_EQ(Prepare_Pile_Calculation(), 1);
       }},
      {"minimum reinforcement", 19, "Mindestbewehrung gegen Erstrissbildung",
       "Eine Mindestbewehrung gegen Erstrissbildung ist nur in Ausnahmefällen notwendig.", 128, 255, 255,
       [] { Pfh_Hinweis_Mindestbewehrung(kBohrpfahl, 1); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Program program;
    Pfh_Hinweis_Flags()[12] = 1;
    Expect_Hint_Window(r.title, r.line, r.call);
    EXPECT_EQ(Message_Window_Colour(), Nearest_Color_Index(r.red, r.green, r.blue));
    EXPECT_EQ(Pfh_Hinweis_Flags()[r.flag], 1) << "confirmed only";
    Expect_Hint_Window(r.title, r.line, r.call, true);
    EXPECT_EQ(Pfh_Hinweis_Flags()[r.flag], 0) << "ticked";
    EXPECT_LT(Get_Message_Colour(), 0) << "other windows keep their colour";
    Expect_Hint_Window(nullptr, nullptr, r.call);
  }
}

// Several permanent load cases: every load case of a permanent action
// counts, an alternative one too (the hint says where the self weight goes
// among them); the load cases of the program's special actions do not.
TEST(PileHints, SeveralPermanentLoadCasesCountEveryOneOfThem) {
  struct Row {
    const char* name;
    std::vector<int> categories;  // of the permanent action's load cases
    int special_cases;            // load cases of a permanent special action
    const char* line;
  };
  const Row rows[] = {
      {"two additive", {1, 1}, 0, "Es sind zwei Lastfälle der Einwirkungsart 'ständig' angelegt."},
      {"three, one divided by sections", {1, 0, 1}, 0, "Es sind drei Lastfälle der Einwirkungsart 'ständig' angelegt."},
      {"one additive, one alternative", {1, kLastfallAlternativA}, 0,
       "Es sind zwei Lastfälle der Einwirkungsart 'ständig' angelegt."},
      {"two alternatives of group B", {kLastfallAlternativA + 1, kLastfallAlternativA + 1}, 0,
       "Es sind zwei Lastfälle der Einwirkungsart 'ständig' angelegt."},
      {"one alternative alone", {kLastfallAlternativA}, 0, nullptr},
      {"one additive beside a special action", {1}, 2, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Program program;
    Pfh_Hinweis_Flags()[20] = 1;
    Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 1, 1, 1, "G", 0, nullptr);
    ASSERT_NE(g, nullptr);
    int number = 0;
    for (int category : r.categories) {
      ++number;
      ASSERT_NE(Add_New_Lastfall(g, category, number, number, "LF", 0, nullptr, nullptr), nullptr);
    }
    if (r.special_cases > 0) {
      Einwirkung* special = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 1000000, 2, 2, "S", 0, nullptr);
      ASSERT_NE(special, nullptr);
      for (int i = 0; i < r.special_cases; ++i, ++number)
        ASSERT_NE(Add_New_Lastfall(special, 1, number + 1, number + 1, "S", 0, nullptr, nullptr), nullptr);
    }
    Expect_Hint_Window(r.line ? "Mehrere ständige Lastfälle" : nullptr, r.line, [] { Pfh_Hinweis_Staendige_Lastfaelle(); });
  }
}

TEST(PileHints, ResetSwitchesAllOn) {
  Program program;
  for (int i = 0; i < 21; ++i) Pfh_Hinweis_Flags()[i] = 0;
  EXPECT_EQ(Pfh_Hinweise_Reset(), 0);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(Pfh_Hinweis_Flags()[i], 1) << i;
}

}  // namespace
