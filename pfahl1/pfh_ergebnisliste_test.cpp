#include "pfahl1/pfh_ergebnisliste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "itools/olimsg.h"
#include "itools/message.h"
#include "itools/olinotat.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "platform/testing/test_files.h"

namespace pfh_ergebnisliste_test {

using testing_files::Written;

struct Pile {
  PfahlDaten p{};
  Pile() { Init_Pfahl(1, &p); }
  ~Pile() { Free_Pfahl_Data(&p); }
};

bool Has(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }

// The writer stores "²" as a raised 2 ("╬/2╬r").
TEST(PfhMindestbewehrung, BoredPileBands) {
  struct Case {
    const char* name;
    double d;
    const char* area;
    const char* band;
    double minimum;
  };
  // A_c = π/4·D²: 0.88 -> 0.6082 (25 cm² band); 0.79 -> 0.4902, 0.5 % = 24.51 cm²;
  // 1.13 -> 1.0029, 0.25 % = 25.07 cm². Four bars of 12 mm: 4·1.131 = 4.52 cm².
  const Case cases[] = {
      {"D 0.88", 0.88, "A╬\\c╬r = 0.61 m╬/2╬r.", "- bei 0.5 m╬/2╬r ¾ A╬\\c╬r ¾ 1.0 m╬/2╬r:  A╬\\sl,min╬r = 25.00 cm╬/2╬r", 25.0},
      {"D 0.79", 0.79, "A╬\\c╬r = 0.49 m╬/2╬r.",
       "- bei A╬\\c╬r ¾ 0.5 m╬/2╬r:   A╬\\sl,min╬r = 0.5%%╬/.╬rA╬\\c╬r = 24.51 cm╬/2╬r", 24.51},
      {"D 1.13", 1.13, "A╬\\c╬r = 1.00 m╬/2╬r.",
       "- bei A╬\\c╬r ‗ 1.0 m╬/2╬r:  A╬\\sl,min╬r = 0.25%%╬/.╬rA╬\\c╬r = 25.07 cm╬/2╬r", 25.07},
  };
  for (const Case& c : cases) {
    Pile pile;
    pile.p.pile_kind = kBohrpfahl;
    pile.p.min_reinforcement = 1;
    pile.p.shaft_diameter = c.d;
    Reset_Pfh_Ausgabestand(0.0012, 0.6);  // 12.00 cm² from the base reinforcement
    Oli_Open_Message_List(3);
    const std::string out = Written([&](FILE* f) { Pfh_Write_Mindestbewehrung(f, &pile.p, true); });
    EXPECT_TRUE(Has(out, "Mindestlängsbewehrung ")) << c.name;
    EXPECT_TRUE(Has(out, std::string("Der Nennquerschnitt des Pfahls beträgt ") + c.area)) << c.name;
    EXPECT_TRUE(Has(out, c.band)) << c.name << "\n" << out;
    EXPECT_TRUE(Has(out, "- Einzulegen sind mindestens 4 î 12 = 4.52 cm╬/2╬r")) << c.name;
    EXPECT_TRUE(Has(out, "(aus Grundbewehrung ) beträgt:")) << c.name;
    char line[128];
    std::snprintf(line, sizeof line, "   erf A╬\\sl╬r = ╬b12.00 < %.2f cm╬/2╬r", c.minimum);
    EXPECT_TRUE(Has(out, line)) << c.name << "\n" << out;
    EXPECT_TRUE(Has(out, "╬bê Die Mindestbewehrung ist maßgebend.")) << c.name;
    EXPECT_NEAR(Get_Pfh_Ausgabestand().erf_Asl, c.minimum, 0.005) << c.name;
    EXPECT_STREQ(Get_Pfh_Ausgabestand().Asl_Herkunft, "Mindestbewehrung") << c.name;
    EXPECT_NEAR(Pfh_Ausnutzung().erf_asl, c.minimum, 0.005) << c.name;
    ASSERT_EQ(Oli_Message_Count(3), 3) << c.name;
    EXPECT_TRUE(Has(Oli_Get_Message(3, 1), "(aus Mindestbewehrung)")) << c.name;
  }
  Oli_Clear_References();
}

TEST(PfhMindestbewehrung, OtherModesAndPiles) {
  // Given 1 % of A_c = 0.6082 m²: 60.82 cm² against 70 cm² required: not governing.
  {
    Pile pile;
    pile.p.min_reinforcement = 2;
    pile.p.min_reinforcement_given = 1.0;
    pile.p.shaft_diameter = 0.88;
    Reset_Pfh_Ausgabestand(0.007, 0.6082);
    Oli_Open_Message_List(3);
    const std::string out = Written([&](FILE* f) { Pfh_Write_Mindestbewehrung(f, &pile.p, true); });
    // "%%" reaches the list as it is; the viewer shows one "%".
    EXPECT_TRUE(Has(out, "- mindestens 1.00%% des Pfahlquerschnittes:  A╬\\sl,min╬r = 1.00%%╬/.╬rA╬\\c╬r = 60.82 cm╬/2╬r"))
        << out;
    EXPECT_TRUE(Has(out, "   erf A╬\\sl╬r = 70.00 > 60.82 cm╬/2╬r")) << out;
    EXPECT_TRUE(Has(out, "ê Die Mindestbewehrung ist nicht maßgebend."));
    EXPECT_EQ(Get_Pfh_Ausgabestand().erf_Asl, 70.0);
    EXPECT_STREQ(Get_Pfh_Ausgabestand().Asl_Herkunft, "Grundbewehrung");
    // erf ρ_l = 70 / 6082 · 100 = 1.151 %.
    EXPECT_NEAR(Get_Pfh_Ausgabestand().erf_rho_l, 1.151, 0.0005);
  }
  // A driven pile's nominal section is the circle of its shaft diameter: D
  // of a round shaft, 1.13·a of a square one (the D_eq of its resistance).
  // 0.5 % of it governs against no base reinforcement:
  //   round D = 0.88:  π/4·0.88² = 0.6082 m², 30.41 cm², four bars
  //   square a = 0.88: π/4·(1.13·0.88)² = π/4·0.9944² = 0.7766 m², 38.83 cm², five bars
  //   square a = 0.5642, precast: π/4·0.6375² = 0.3192 m², 15.96 cm², five bars (5.65 cm²)
  {
    struct Case {
      const char* name;
      int subtype, shape;
      double a;
      const char* section;
      const char* paragraph;
      int bars;
      double minimum;
    };
    const Case cases[] = {
        {"round", 4, 0, 0.88, "A╬\\c╬r = 0.61 m╬/2╬r.", "Abschnitt A 7.8.2.9", 4, 30.41},
        {"square", 4, 1, 0.88, "A╬\\c╬r = 0.78 m╬/2╬r.", "Abschnitt A 7.8.2.9", 5, 38.83},
        {"square precast", 2, 1, 0.5642, "A╬\\c╬r = 0.32 m╬/2╬r.", "Abschnitt A 7.8.8.2", 5, 15.96},
    };
    for (const Case& c : cases) {
      Pile pile;
      pile.p.pile_kind = kRammpfahl;
      pile.p.pile_subtype = c.subtype;
      pile.p.section_shape = c.shape;
      pile.p.min_reinforcement = 1;
      pile.p.shaft_diameter = c.a;
      Reset_Pfh_Ausgabestand(0.0, 0.25);
      Oli_Open_Message_List(3);
      const std::string out = Written([&](FILE* f) { Pfh_Write_Mindestbewehrung(f, &pile.p, true); });
      EXPECT_TRUE(Has(out, std::string("Der Nennquerschnitt des Pfahls beträgt ") + c.section)) << c.name << "\n" << out;
      EXPECT_TRUE(Has(out, c.paragraph)) << c.name;
      char line[160];
      std::snprintf(line, sizeof line, "A╬\\sl,min╬r = 0.5%%%%╬/.╬rA╬\\c╬r = %.2f cm╬/2╬r", c.minimum);
      EXPECT_TRUE(Has(out, line)) << c.name << "\n" << out;
      EXPECT_TRUE(Has(out, std::string("- Einzulegen sind mindestens ") + std::to_string(c.bars) + " î 12"))
          << c.name;
      EXPECT_NEAR(Get_Pfh_Ausgabestand().erf_Asl, c.minimum, 0.005) << c.name;
    }
  }
  // A steel profile gets neither the chapter nor the governing lines.
  {
    Pile pile;
    pile.p.steel_profile = 1;
    pile.p.min_reinforcement = 1;
    Reset_Pfh_Ausgabestand(0.001, 0.5);
    Oli_Open_Message_List(3);
    EXPECT_EQ(Written([&](FILE* f) { Pfh_Write_Mindestbewehrung(f, &pile.p, true); }), "");
    EXPECT_EQ(Oli_Message_Count(3), 0);
  }
  // A section that was not designed (its design set has no collective)
  // names no governing reinforcement: the base reinforcement alone is no
  // result, 0.00 cm² least of all.
  for (double as0 : {0.0, 0.001}) {
    Pile pile;
    pile.p.pile_kind = kBohrpfahl;
    pile.p.min_reinforcement = 1;
    Reset_Pfh_Ausnutzung();
    Reset_Pfh_Ausgabestand(as0, 0.5);
    Oli_Open_Message_List(3);
    EXPECT_EQ(Written([&](FILE* f) { Pfh_Write_Mindestbewehrung(f, &pile.p, false); }), "") << as0;
    EXPECT_EQ(Oli_Message_Count(3), 0) << as0;
    EXPECT_EQ(Pfh_Ausnutzung().erf_asl, -1.0) << as0;
  }
  // A micropile writes the chapter's head but compares nothing: the text
  // ends with the half line below the section (0.5 x 0.38 cm), not the
  // line that closes a comparison.
  {
    Pile pile;
    pile.p.pile_kind = kMikropfahl;
    pile.p.min_reinforcement = 1;
    pile.p.shaft_diameter = 0.3;
    Reset_Pfh_Ausgabestand(0.001, 0.07);
    const std::string out = Written([&](FILE* f) { Pfh_Write_Mindestbewehrung(f, &pile.p, true); });
    EXPECT_TRUE(Has(out, "Der Nennquerschnitt"));
    EXPECT_FALSE(Has(out, "erf A"));
    const std::string end = "#SETYPOS\n1 0.19\n";
    EXPECT_EQ(out.rfind(end), out.size() - end.size()) << out;
  }
  Oli_Clear_References();
}

}  // namespace

namespace pfh_ergebnisliste_test {

TEST(PfhErdwiderlager, VerdictAndLargestUtilisation) {
  Init_Pfahl_Startwerte();
  Current_PfhParam()->din1054_edition = 2;
  Current_Pfahl()->foot[2] = 20.0;
  // B_h,d / E_ph,d: 85.7/100 = 0.857, 123.4/100 = 1.234; a record of another
  // kind (0.5) is not this chapter's.
  // A tension pile's collective (kind 435) bears nothing on the soil: its
  // ratio is a round-off, 9.2e-23, and reads as 0.
  const Pfh_Erdwiderlager both[] = {{452, 1, 1, 5.0, 100.0, 85.7}, {452, 2, 2, 6.0, 100.0, 123.4},
                                    {436, 3, 3, 6.0, 100.0, 50.0}, {435, 4, 4, 6.0, 100.0, 9.2e-21}};
  struct Case {
    const char* name;
    int count;
    int kind;
    const char* verdict;  // nullptr: none
    double largest;
    bool failure;
  };
  const Case cases[] = {
      {"holds", 1, 452, "ã╬\\max╬r = 0.86 < 1.0  ╬bê Nachweis gegen Versagen des Erdwiderlagers eingehalten",
       0.857, false},
      {"fails", 3, 452, "ã╬\\max╬r = ╬b1.2 > 1.0  ╬bê Nachweis gegen Versagen des Erdwiderlagers nicht eingehalten",
       1.234, true},
      {"no record of the kind", 2, 472, nullptr, -1, false},
      {"round-off", 4, 435, "ã╬\\max╬r = 0 < 1.0  ╬bê Nachweis gegen Versagen des Erdwiderlagers eingehalten", 0.0,
       false},
  };
  for (const Case& c : cases) {
    Reset_Pfh_Ausgabestand(0, 1);
    Reset_Pfh_Ausnutzung();
    Oli_Open_Message_List(1);
    const std::string out = Written([&](FILE* f) { Print_Erdwiderlager(f, c.kind, c.count, both); });
    EXPECT_TRUE(Has(out, "Nachweis des Erdwiderlagers")) << c.name;
    if (c.verdict)
      EXPECT_TRUE(Has(out, c.verdict)) << c.name << "\n" << out;
    else
      EXPECT_FALSE(Has(out, "eingehalten")) << c.name;
    EXPECT_NEAR(Get_Pfh_Ausgabestand().max_mu_Erdwiderlager, c.largest, 1e-12) << c.name;
    EXPECT_NEAR(Pfh_Ausnutzung().erdwiderlager, c.largest, 1e-12) << c.name;
    EXPECT_EQ(Oli_Message_Count(1), c.failure ? 1 : 0) << c.name;
  }
  // The 1976 edition has no such check.
  Current_PfhParam()->din1054_edition = 0;
  EXPECT_EQ(Written([&](FILE* f) { Print_Erdwiderlager(f, 452, 3, both); }), "");
  Oli_Clear_Notation();
  Init_Pfahl_Startwerte();
}

}  // namespace

namespace pfh_ergebnisliste_test {

int Table_Columns(const std::string& out) {
  // The table's second head line ends with its number of tab stops, one
  // fewer than its columns.
  const size_t at = out.find("#SHOWTABLE\n");
  if (at == std::string::npos) return 0;
  const size_t line = out.find('\n', out.find('\n', at + 11) + 1);
  const size_t last = out.rfind(' ', line);
  return std::atoi(out.c_str() + last + 1) + 1;
}

TEST(PfhKopfverschiebung, AgainstThePermissibleDisplacement) {
  // u_zul = 0.02 m, u = 25 mm (15 and 20 mm): ratio 0.02/0.025 = 0.80,
  // utilisation 1/0.8 = 1.25.
  auto moved = [](int, double* x, double* y) { return *x = 15.0, *y = 20.0, true; };
  struct Case {
    const char* name;
    int edition, spatial;
    const char* verdict;
    int columns;
  };
  const Case cases[] = {
      {"1976, plane", 0, 0, "u╬\\zul╬r/u╬\\vorh╬r = ╬b0.80 < 1.0  ╬bê Zulässige Pfahlkopfverschiebung wird nicht eingehalten", 3},
      {"2010, spatial", 2, 1, "ã╬\\max╬r = ╬b1.25 > 1.0  ╬bê Zulässige Pfahlkopfverschiebung wird nicht eingehalten", 5},
  };
  for (const Case& c : cases) {
    Init_Pfahl_Startwerte();
    Current_PfhParam()->din1054_edition = c.edition;
    Current_PfhParam()->spatial = c.spatial;
    Current_Pfahl()->permissible_head_displacement = 0.02;
    Oli_Open_Message_List(1);
    int result = -1;
    const std::string out = Written([&](FILE* f) { result = Print_Pfahlkopfverschiebung(f, 1, moved); });
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_TRUE(Has(out, c.verdict)) << c.name << "\n" << out;
    EXPECT_TRUE(Has(out, "!!")) << c.name;
    EXPECT_EQ(Table_Columns(out), c.columns) << c.name << "\n" << out;
    ASSERT_EQ(Oli_Message_Count(1), 1) << c.name;
    EXPECT_STREQ(Oli_Get_Message(1, 0), "Zulässige Pfahlkopfverschiebung wird nicht eingehalten") << c.name;
    EXPECT_NEAR(Pfh_Ausnutzung().kopfverschiebung, 1.25, 1e-12) << c.name;
  }
  // No moved head: nothing to check.
  Init_Pfahl_Startwerte();
  auto still = [](int, double* x, double* y) { return *x = 0.0, *y = 0.0, true; };
  const std::string out = Written([&](FILE* f) { Print_Pfahlkopfverschiebung(f, 2, still); });
  EXPECT_TRUE(Has(out, "Es sind keine Horizontallasten vorhanden. ê Der Nachweis entfällt.")) << out;
  // Missing results stop the section.
  auto missing = [](int, double*, double*) { return false; };
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Print_Pfahlkopfverschiebung(f, 2, missing), 1); }).find("Verträgliche"),
            std::string::npos);
  Init_Pfahl_Startwerte();
}

}  // namespace

namespace pfh_ergebnisliste_test {

TEST(PfhGleitsicherheitHint, FiveLinesInAFrame) {
  const std::string out = Written([](FILE* f) { Write_Gleitsicherheit_Hint(f); });
  EXPECT_TRUE(Has(out, "╬bHinweis╬r"));
  EXPECT_TRUE(Has(out, "Zur Sicherstellung der Annahme eines horizontal unverschieblichen Pfahlfußes"));
  EXPECT_TRUE(Has(out, "wird kein Nachweis geführt, da dann keine horizontale Lagerung angenommen wird."));
  EXPECT_TRUE(Has(out, "#SHOWGRAFIC")) << out;  // the frame
  // The list is given back: the next one opened is the same slot, empty.
  const int list = Open_Message_List();
  EXPECT_EQ(Count_Message_List_At(list), 0);
  Close_Message_List(list);
}

}  // namespace
