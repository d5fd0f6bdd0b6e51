#include "outlist/sysdesc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bexacalc/beambond.h"
#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "nachweise/testing/nw_testing.h"
#include "outlist/testing/vank_chain.h"
#include "outlist/olisel.h"
#include "platform/testing/test_files.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/tarvctx.h"

namespace sysdesc_test {

using testing_files::Written;

const std::string kMask = "#LIBMASK\n%FONT%\\MASKEN.OLI\n#SETFLAGS\n 0\n#SETFLAGS\n 640\n\n";
const std::string kClose = "#SETFLAGS\n 960\n\n";

using testing_files::Count;
using testing_files::Has;

// Loads the print selection with only the given keys on.
void Select_Only(std::initializer_list<int> keys) {
  resview_testing::Load_Shipped_Output_Selection();
  for (int k = 1001; k <= 1011; ++k) Set_Output_Selected(k, 0);
  for (int k = 1101; k <= 1103; ++k) Set_Output_Selected(k, 0);
  for (int k = 1201; k <= 1208; ++k) Set_Output_Selected(k, 0);
  for (int k : keys) Set_Output_Selected(k, 1);
}

std::string Description() {
  return Written([](FILE* f) { Write_Systembeschreibung(f); });
}

TEST(SystemDescriptionTest, WithoutSelectionOnlyTheMaskAndTheFlags) {
  vank_chain::Chain chain;
  chain.Build({2.0, 0.0});
  First_Abschnitt()->member->support.values[0] = -1.0;
  EXPECT_EQ(Description(), kMask + kClose);
}

TEST(SystemDescriptionTest, ChapterEntryComesWithItsFirstWrittenPieceOnly) {
  vank_chain::Chain chain;
  chain.Build({2.0, 0.0});
  Select_Only({});
  EXPECT_EQ(Description(), kMask + kClose) << "nothing selected";
  First_Abschnitt()->member->support.values[0] = -1.0;
  Select_Only({1003, 1005, 1201, 1203});
  const std::string text = Description();
  EXPECT_EQ(Count(text, "#CONTENTS"), 1);
  EXPECT_EQ(text.find("#CONTENTS\n Systembeschreibung\n\n"), kMask.size());
  EXPECT_TRUE(Has(text, "Verzeichnis der Abschnitte"));
  EXPECT_TRUE(Has(text, "Punktlager an den Abschnittsenden"));
}

TEST(SystemDescriptionTest, GeneralInformationFollowsTheVerifications) {
  testing_files::ScratchDir exec;
  testing_files::EnvGuard env("EXEC", exec.path().c_str());
  Select_Only({1001});
  std::string text = Description();
  EXPECT_TRUE(Has(text, "KX-VANK Version: ???"));
  // With the version file the program ships.
  const char* source = std::getenv("MORA_SOURCE_DIR");
  std::filesystem::create_directory(exec.path() + "/KX-VANK");
  ASSERT_TRUE(testing_files::Write_All(exec.path() + "/KX-VANK/VERSION",
                                       testing_files::Read_All(std::string(source ? source : ".") +
                                                               "/outlist/data/KX-VANK/VERSION")));
  EXPECT_TRUE(Has(Description(), " KX-VANK Version: 1.00\n"));
  // The beam runs from the head down: x = 0 is the head, as in the sections
  // table ("von xu 0.00") and every result table.
  EXPECT_TRUE(Has(text, "Die lokale Stabachse x verläuft vom Stützenkopf (x = 0) nach unten in Richtung der "
                        "globalen Z-Achse."));
  EXPECT_FALSE(Has(text, "von unten nach oben"));
  EXPECT_TRUE(Has(text, "Die Eigengewichtslasten wirken in Richtung der Z-Achse."));
  EXPECT_TRUE(Has(text, "Die Schnittgrößen und Verformungen werden allein nach Theorie I.Ordnung ermittelt."));
  EXPECT_FALSE(Has(text, "Kriterium"));

  // One load collective of an iterated verification kind (31).
  Nachweise* tree = New_Nachweise();
  Nachweis* nw = Create_Nachweis_In(tree, 0, 1, 1, "NW 1", 31, nullptr);
  Create_Lastkollektiv_In(nw, 0, 1, 2, "LK 1");
  Set_Current_Nachweise(tree);
  Set_Oli_Global_Settings_Source([](Oli_Global_Settings* g) {
    g->weight_direction = 3;
    g->weight_vector[0] = 0.5;
    g->flags |= 1 << 29;
  });
  text = Description();
  EXPECT_TRUE(Has(text, "des Vektors G mit GX= 0.50000, GY= 0.00000 und GZ= 1.00000."));
  EXPECT_TRUE(Has(text, "Die Verformungen der Lastkollektive enthalten die Imperfektionen."));
  EXPECT_TRUE(Has(text, "maximal 50 Iterationen pro Lastkollektiv"));
  // Defaults 1e-7 m, 1e-7 rad, 1e-4 kN, 1e-4 kNm; lengths and angles per mille.
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 1\n 16.0\n Kriterium        Toleranz\n"
                        " Verschiebungen    0.00010 mm\n Verdrehungen      0.00010 \211\n"
                        " Schnittkräfte     0.00010 kN\n Momente           0.00010 kNm\n#END_OF_TEXT\n"));
  Set_Oli_Global_Settings_Source(nullptr);
  Free_Nachweise(Set_Current_Nachweise(nullptr));
}

TEST(SystemDescriptionTest, SectionsTableListsOffsetsWithTheirReferences) {
  vank_chain::Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  BeamMember* m = First_Abschnitt()->member;
  m->start_ecc[1] = -1.5;
  m->start_kinds[0] = 1;
  m->end_ecc[2] = 2.25;
  m->end_kinds[1] = 2;
  m->angle = 0.5 * 3.14159265358979;
  Select_Only({1003});
  const std::string text = Description();
  EXPECT_TRUE(Has(text, "#SHOWTABLE\n1 0 0\n Verzeichnis der Abschnitte\n 1 1 -1 -1 5\n"));
  EXPECT_TRUE(Has(text, "     1        0.00    2.00    2.00   (R) -  1.50   (N) +  0.00   (N) +  0.00   (U) +  2.25   90.00\n"
                        "     2        2.00    5.00    3.00   (N) +  0.00   (N) +  0.00   (N) +  0.00   (N) +  0.00    0.00\n"
                        "#END_OF_TEXT\n"));
}

TEST(SystemDescriptionTest, SupportsShowRigidFreeAndSpringValues) {
  vank_chain::Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  Select_Only({1005});
  // Below the thresholds everywhere: no table, not even its title.
  Abschnitt* b = First_Abschnitt()->next;
  b->member->support.values[0] = 0.5;
  b->member->support.values[6] = 0.009;
  EXPECT_FALSE(Has(Description(), "Punktlager"));
  b->member->support.values[0] = -1.0;
  b->member->support.values[4] = 12345.4;
  b->member->support.geometry[0] = 0.1;
  const std::string text = Description();
  const std::string free = "    ----  ";
  EXPECT_TRUE(Has(text, "   B     2.00     fest  " + free + free + free + "     12345" + free +
                            "  10.00     0.00    0.00\n#END_OF_TEXT\n"));
  EXPECT_EQ(Count(text, "   A "), 0) << "the head has no support";
}

TEST(SystemDescriptionTest, SpringTablesNameThePositionInTheSection) {
  vank_chain::Chain chain;
  chain.Build({2.0, 4.0, 0.0});
  BeamMember* m = First_Abschnitt()->next->member;
  Bond_Point_Group p{};
  p.value = 5000.0;
  p.position = 0.25;
  p.z = -3.0;
  p.kind_z = 3;
  ASSERT_EQ(Add_BeamBond_Punktfeder(m, 2, &p, nullptr), 1);
  Bond_Point_Group s{}, e{};
  s.value = 800.0;
  s.position = 0.5;
  e.value = 800.0;
  e.position = 0.25;  // a distance from the end: the spring ends at 3 m
  ASSERT_EQ(Add_BeamBond_Bettung(m, 1, &s, &e, nullptr), 1);
  Select_Only({1006});
  const std::string text = Description();
  EXPECT_TRUE(Has(text, "     2/B          1.00  (N) +  0.00  (S) -  3.00   y-Feder" + std::string(9, ' ') + "5000 kN/m     0.00\n"));
  EXPECT_TRUE(Has(text, "     2         x-Feder       am Anfang:    2.00  (N) +  0.00  (N) +  0.00     0.00\n"
                        "                 800 kN/m\316/2\316r     am Ende:    3.00  (N) +  0.00  (N) +  0.00\n"));
  EXPECT_FALSE(Has(text, "vgl. Skizze")) << "no sections graphic";
}

// The bedding of a layer comes as one item per element: items of one type,
// constant and offsets that continue one another print as one spring; a
// change of the constant starts a new one.
TEST(SystemDescriptionTest, LineSpringsThatContinueOneAnotherPrintAsOne) {
  vank_chain::Chain chain;
  chain.Build({2.0, 4.0, 0.0});
  BeamMember* m = First_Abschnitt()->next->member;
  // y and z springs on the quarters of the 4 m section, interleaved as the
  // bedding makes them; the z spring's constant changes at 2 m.
  const struct {
    int type;
    double from, to, value;
  } items[] = {{2, 0.0, 0.25, 10000.0}, {3, 0.0, 0.25, 10000.0}, {2, 0.25, 0.5, 10000.0}, {3, 0.25, 0.5, 10000.0},
               {2, 0.5, 1.0, 10000.0},  {3, 0.5, 1.0, 20000.0}};
  for (const auto& it : items) {
    Bond_Point_Group s{}, e{};
    s.value = e.value = it.value;
    s.position = it.from;
    e.position = 1.0 - it.to;
    ASSERT_EQ(Add_BeamBond_Bettung(m, it.type, &s, &e, nullptr), 1);
  }
  Select_Only({1006});
  const std::string text = Description();
  EXPECT_EQ(Count(text, "am Anfang:"), 3) << text;
  EXPECT_TRUE(Has(text, "     2         y-Feder       am Anfang:    0.00  (N) +  0.00  (N) +  0.00     0.00\n"
                        "               10000 kN/m\316/2\316r     am Ende:    4.00  (N) +  0.00  (N) +  0.00\n"))
      << text;
  EXPECT_TRUE(Has(text, "     2         z-Feder       am Anfang:    0.00  (N) +  0.00  (N) +  0.00     0.00\n"
                        "               10000 kN/m\316/2\316r     am Ende:    2.00  (N) +  0.00  (N) +  0.00\n"));
  EXPECT_TRUE(Has(text, "     2         z-Feder       am Anfang:    2.00  (N) +  0.00  (N) +  0.00     0.00\n"
                        "               20000 kN/m\316/2\316r     am Ende:    4.00  (N) +  0.00  (N) +  0.00\n"));
}

TEST(SystemDescriptionTest, AnnexChapterOnlyWithEurocodesAndBothKeys) {
  struct Row {
    int standard;
    std::initializer_list<int> keys;
    bool annex;
  };
  const Row rows[] = {{4, {1009, 1010}, true}, {1, {1009, 1010}, false}, {4, {1009}, false}, {4, {1010}, false}};
  static int standard = 4;
  Set_Oli_Global_Settings_Source([](Oli_Global_Settings* g) { g->design_standard = standard; });
  for (const Row& r : rows) {
    standard = r.standard;
    Select_Only(r.keys);
    EXPECT_EQ(Has(Description(), "#CONTENTS\n Nationale Anhänge zu den Eurocodes\n\n"), r.annex) << r.standard;
  }
  Set_Oli_Global_Settings_Source(nullptr);
}

// Under the Eurocodes' superposition the load factors and the EN 1992
// parameters of the annex are always printed, EN 1992 once also beside an
// EC 2 verification (41, 47); the parameters of EN 1993 only beside an
// active verification of its kinds (212), after EN 1992. The kinds are
// those of the shipped definitions.
TEST(SystemDescriptionTest, AnnexParametersOfAPartOnlyBesideItsActiveVerifications) {
  const std::string sample = testing_files::Source_File("nachweise/data/nachweis-sample.def");
  ASSERT_FALSE(sample.empty());
  nw_testing::Definitionen defs(sample);
  testing_files::Write_All(defs.dir().File("MORA.def"), sample);
  Set_Component_Id(defs.dir().File("P1").c_str());
  Set_Oli_Global_Settings_Source([](Oli_Global_Settings* g) { g->design_standard = 4; });
  struct Row {
    int kind;
    bool active;
    bool ec2_parameters, ec3_parameters;
  };
  for (const Row r : {Row{31, true, true, false}, Row{212, true, true, true}, Row{41, true, true, false},
                      Row{47, true, true, false}, Row{41, false, true, false}}) {
    Nachweise* tree = New_Nachweise();
    Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "Pfahl", r.kind, nullptr);
    Set_Nachweis_Active(v, r.active ? 1 : 0);
    Set_Current_Nachweise(tree);
    Select_Only({1009, 1010});
    const std::string text = Description();
    EXPECT_TRUE(Has(text, "Lastfaktoren (Hochbau) des nationalen Anhangs")) << r.kind;
    const std::string ec2 = " DIN EN 1992-1-1 (EC 2, Hochbau), NA Deutschland\n";
    const std::string ec3 = " DIN EN 1993-1-1 (EC 3, Hochbau), NA Deutschland\n";
    EXPECT_EQ(Count(text, ec2), r.ec2_parameters ? 1 : 0) << r.kind << r.active;
    EXPECT_EQ(Has(text, ec3), r.ec3_parameters) << r.kind << r.active;
    if (r.ec3_parameters) {
      EXPECT_LT(text.find(ec2), text.find(ec3)) << "EN 1992 first";
    }
    Free_Nachweise(Set_Current_Nachweise(nullptr));
  }
  Select_Only({});
  Set_Oli_Global_Settings_Source(nullptr);
  Set_Component_Id("");
}

// Application 104 (two-sided members): the member table lists the
// rectangular sections; the first active concrete verification is of the
// EC 2 family, so only the EC 2 material tables follow; one options table
// per verification, the buckling kind 47 only with key 1206.
TEST(SystemDescriptionTest, DesignPropertiesAndOptionsPerVerification) {
  testing_files::EnvGuard app("VUK_CUROB_APPNUMBER", "104");
  vank_chain::Chain chain;
  chain.Build({2.0, 3.0, 0.0});
  for (int i = 0; i < 2; ++i) chain.Data(i)->bemop->bemessen = 1;
  chain.Q(1).kind = kQuerschnittPolygon;
  // The management counts the verifications of a family for the material tables.
  nw_testing::Nachweis_Der_Art(41);
  NachweisDaten* ec2 = New_NachweisDaten(41, 0, 1, nullptr);
  NachweisDaten* knicken = New_NachweisDaten(47, 0, 1, nullptr);
  NachweisDaten* riss = New_NachweisDaten(32, 0, 1, nullptr);
  Nachweise* tree = New_Nachweise();
  Create_Nachweis_In(tree, 0, 1, 1, "EC 2", 0, ec2);
  Create_Nachweis_In(tree, 0, 2, 2, "Knicken", 0, knicken);
  Set_Nachweis_Active(Create_Nachweis_In(tree, 0, 3, 3, "Riss", 0, riss), 0);
  // Without parameter data: the heading only, by the tree's type code.
  Create_Nachweis_In(tree, 0, 4, 4, "ohne Daten", 34, nullptr);
  Set_Current_Nachweise(tree);

  Select_Only({1002});
  std::string text = Description();
  EXPECT_EQ(Count(text, "#CONTENTS"), 1);
  EXPECT_EQ(Count(text, " Bemessungseigenschaften der Stäbe\n"), 1) << text;
  const size_t members = text.find(" Bemessungseigenschaften der Stäbe\n");
  const std::string table = text.substr(members, text.find("#END_OF_TEXT", members) - members);
  EXPECT_TRUE(Has(table, "%  \n     1 ")) << "the rectangle's row";
  EXPECT_FALSE(Has(table, "\n     2 ")) << "the polygon has no row";
  EXPECT_TRUE(Has(text, " Materialeigenschaften der Stäbe für Nachweise nach EC 2\n"));
  EXPECT_FALSE(Has(text, "Nachweise nach DIN"));
  EXPECT_TRUE(Has(text, "#RESERVESPACE\n4\n#SHOWTABLE\n 1 0 0\n Bemessungsoptionen für Nachweis 1: EC 2\n"
                        " 0 0 -1 -1\n#END_OF_TEXT\n#SETYPOS\n1 -0.5\n"));
  EXPECT_FALSE(Has(text, "Nachweis 2: Knicken"));
  EXPECT_TRUE(Has(text, " Bemessungsoptionen für Nachweis 4: ohne Daten\n 0 0 -1 -1\n#END_OF_TEXT\n#SETYPOS\n1 -0.5\n"
                        "#SETFLAGS"))
      << "no options table follows";
  EXPECT_FALSE(Has(text, "Riss")) << "inactive";

  Select_Only({1002, 1206});
  text = Description();
  EXPECT_TRUE(Has(text, " Bemessungsoptionen für Nachweis 2: Knicken\n"));
  EXPECT_TRUE(Has(text, "Erläuterungen")) << "explanation lines with key 1206";
  Select_Only({});
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  for (NachweisDaten* d : {ec2, knicken, riss}) Free_NachweisDaten(d);
  Xnchw_Free_Modul();
}

// Key 1009: the management's models are loaded from the current actions and
// verifications before the chapter of the required verifications.
TEST(SystemDescriptionTest, RequiredVerificationsFromTheCurrentVerifications) {
  // The program's definitions file (the management is pointed at it).
  nw_testing::Definitionen defs(nw_testing::Kleine_Definitionen());
  testing_files::Write_All(defs.dir().File("MORA.def"), nw_testing::Kleine_Definitionen());
  // Loading the models writes the actions' exchange file beside the component.
  Set_Component_Id(defs.dir().File("P1").c_str());
  Nachweise* tree = New_Nachweise();
  Create_Nachweis_In(tree, 0, 4, 1, "Biegung", 31, nullptr);
  Set_Current_Nachweise(tree);
  Select_Only({1009});
  std::string text = Description();
  EXPECT_TRUE(Has(text, "\n#CONTENTS\n Beschreibung der geforderten Nachweise\n#SHOWTABLE\n 1 2 0\n Nachweis 4: Biegung"))
      << text;
  EXPECT_TRUE(Has(text, " der Nachweis wird nicht geführt"));
  EXPECT_FALSE(Has(text, "Im Nachfolgenden bedeuten")) << "no explanations without key 1208";
  Select_Only({1009, 1208});
  EXPECT_TRUE(Has(Description(), "Im Nachfolgenden bedeuten"));
  // Without verifications no chapter, whatever the management still holds.
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  EXPECT_FALSE(Has(Description(), "geforderten Nachweise"));
  Select_Only({});
  Set_Component_Id("");
}

TEST(ContentsEntryTest, WrittenOncePerTitleAndClearedByANullFile) {
  resview_testing::Load_Shipped_Output_Selection();
  Oli_Set_Contents_Title("Kapitel");
  EXPECT_EQ(Written([](FILE* f) {
              Is_Output_Selected(f, 1001);
              Is_Output_Selected(f, 1002);
              Oli_Ensure_Contents_Entry(f);
            }),
            "#CONTENTS\n Kapitel\n\n");
  Oli_Ensure_Contents_Entry(nullptr);
  EXPECT_EQ(Oli_Contents_Written(), 0);
  Set_Output_Selected(1001, 0);
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Is_Output_Selected(f, 1001), 0); }), "");
  Oli_Set_Contents_Title(nullptr);
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Is_Output_Selected(f, 1002), 1); }), "") << "no title";
  Unload_Output_Selection();
  EXPECT_EQ(Is_Output_Selected(nullptr, 4711), 0) << "no selection loaded";
}

}  // namespace sysdesc_test
