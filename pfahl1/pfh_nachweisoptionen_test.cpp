#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "tarvextr/actions/loadcase.h"

namespace pfh_nachweisoptionen_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;

class NachweisoptionenTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override {
    Install_PfhLastfall_Ops();
    // The hints on confirming (bedding modulus, minimum reinforcement) have
    // their own tests.
    Pfh_Hinweis_Flags()[1] = Pfh_Hinweis_Flags()[19] = 0;
  }
  int Run(const std::string& script) {
    return Run_Dialog("Nachweisoptionen", "nachweisoptionen", [] { return Edit_Nachweisoptionen(); }, script);
  }
};

TEST_F(NachweisoptionenTest, GivenModulusIsStoredInKiloNewtonPerSquareMetre) {
  Param().e_modulus_mode = 0;
  EXPECT_EQ(Run("set \"Mod\" 30000\nclick \"abbrechen\"\n"), 0);
  EXPECT_DOUBLE_EQ(Param().e_modulus, 26662600.0) << "cancel";
  EXPECT_EQ(Run("set \"Mod\" 30000\nclick \"bestätigen\"\n"), 1);
  EXPECT_DOUBLE_EQ(Param().e_modulus, 30000000.0);
}

TEST_F(NachweisoptionenTest, SteelPileOpensOnItsStandard) {
  Pile().pile_kind = kRammpfahl;
  Pile().steel_profile = 1;
  EXPECT_EQ(Run("tab \"DIN 18800-1:2008-11\"\n"
                "click \"plastischer Querschnittsnachweis\"\n"
                "tab \"Bemessungssituation\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Pile().steel_design.options[0], 0) << "plastic";
}

// The line of El. 747 reads σ/σR,d ≤ 0.5 oder τ/τR,d ≤ 0.5: the two
// resistances stand as symbols with their index in the blanks the text
// leaves after each slash, bold with the line while it is ticked (that
// nothing overlaps is the layout test's).
TEST_F(NachweisoptionenTest, LocalPlasticityLineShowsTheResistancesInItsGaps) {
  Pile().pile_kind = kRammpfahl;
  Pile().steel_profile = 1;
  Param().steel_code = 0;
  const std::string text = "╠/       ¾ 0.5  oder  Í/       ¾ 0.5  (El. 747)";
  for (int ticked : {1, 0}) {
    SCOPED_TRACE(ticked);
    Pile().steel_design.options[5] = ticked;
    Clear_Px_Calls();
    EXPECT_EQ(Run("tab \"DIN 18800-1:2008-11\"\nclick \"abbrechen\"\n"), 0);
    const std::vector<Px_Call> texts = Px_Calls_Named("pxText");
    const auto line = std::min_element(texts.begin(), texts.end(), [&](const Px_Call& a, const Px_Call& b) {
      return (a.text == text ? a.args[0] : 1e9) < (b.text == text ? b.args[0] : 1e9);
    });
    ASSERT_TRUE(line != texts.end() && line->text == text);
    const double x0 = line->args[0], y0 = line->args[1];
    // Bold is the text struck twice, one pixel apart.
    const auto bold = [&](const std::string& t, double x, double y) {
      return std::any_of(texts.begin(), texts.end(), [&](const Px_Call& c) {
        return c.text == t && std::fabs(c.args[0] - x) == 1.0 && c.args[1] == y;
      });
    };
    EXPECT_EQ(bold(text, x0, y0), ticked == 1);
    // The gaps: from each slash to the next word.
    const struct {
      const char* symbol;
      std::string before, through;
    } gaps[] = {{"╠", "╠/", "╠/       "}, {"Í", "╠/       ¾ 0.5  oder  Í/", "╠/       ¾ 0.5  oder  Í/       "}};
    for (const auto& gap : gaps) {
      SCOPED_TRACE(gap.symbol);
      const double from = x0 + Text_Width_In_Font(gap.before.c_str(), line->font);
      const double to = x0 + Text_Width_In_Font(gap.through.c_str(), line->font);
      bool symbol = false, index = false;
      for (const Px_Call& c : texts) {
        if (c.text == gap.symbol && c.args[1] == y0 && c.args[0] >= from && c.args[0] < to) symbol = true;
        if (c.text == "R,d" && c.args[1] == y0 + 1 && c.args[0] > from && c.args[0] < to) {
          index = true;
          EXPECT_EQ(bold("R,d", c.args[0], c.args[1]), ticked == 1) << "bold as the line";
        }
      }
      EXPECT_TRUE(symbol);
      EXPECT_TRUE(index);
    }
  }
}

// The ticks of a load case go into its bits: BS-P 2 + BS-E 16.
TEST_F(NachweisoptionenTest, TickedSituationsAreStoredAsBits) {
  Param().din1054_edition = 2;
  Current_Situation_Optionen()->situation_auto = 0;
  Lastfall* g = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "G");
  Lastfall* e = Add_Lastfall_Mit_Kopflast(kKlasseErdbeben, 2, "E");
  EXPECT_EQ(Run("tab \"Bemessungssituation\"\n"
                "check \"BS-E 1\" on\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Get_PfhLastfall(g)->situations, 18);
  EXPECT_EQ(Get_PfhLastfall(e)->situations, 16) << "an earthquake case in BS-E";
}

// Pages that do not apply are greyed and cannot be chosen: a click on their
// tab leaves the page shown as it was. A pile loaded along its axis only has
// its section designed as well: its design pages apply with the design.
TEST_F(NachweisoptionenTest, PagesThatDoNotApplyAreGreyed) {
  struct Case {
    const char* name;
    int transverse, internal, external;
    const char* tab;
    const char* shown;  // a text of the page shown afterwards
  };
  const Case cases[] = {
      {"no external stability", 1, 1, 0, "Nachweis", "Grundbewehrung"},
      {"axial only, no design: no design options", 0, 0, 1, "Nachweise", "Pfahlkopfsetzung"},
      {"axial only, no design: no reinforcement", 0, 0, 1, "Allgemein", "Pfahlkopfsetzung"},
      {"axial only with its design", 0, 1, 1, "Nachweise", "Nachweise nach DIN 1045-1"},
      {"both", 1, 1, 1, "Nachweise", "Nachweise nach DIN 1045-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile().transverse_loading = c.transverse;
    Param().internal_stability = c.internal;
    Param().external_stability = c.external;
    EXPECT_EQ(Run("tab \"" + std::string(c.tab) + "\"\nexpect text \"" + c.shown + "\"\nclick \"abbrechen\"\n"), 0);
  }
}

// A pile loaded along its axis only keeps its reinforcement settings, but is
// offered no buckling check: its calculation has no imperfection.
TEST_F(NachweisoptionenTest, AxialOnlyPileHasNoBucklingCheck) {
  for (int transverse : {0, 1}) {
    SCOPED_TRACE(transverse);
    Pile().transverse_loading = transverse;
    Clear_Px_Calls();
    EXPECT_EQ(Run("tab \"Allgemein\"\nexpect text \"Grundbewehrung\"\nclick \"abbrechen\"\n"), 0);
    bool buckling = false;
    for (const Px_Call& call : Px_Calls()) buckling = buckling || call.text == "Knickuntersuchung";
    EXPECT_EQ(buckling, transverse == 1);
  }
}

// Variants: the dialog edits the chosen one, not the current records, and
// choosing another in the head list keeps the edits and hands back its index.
TEST_F(NachweisoptionenTest, VariantsAreEditedInPlaceAndAnotherCanBeChosen) {
  PfhVariante* variants[2] = {New_PfhVariante(), New_PfhVariante()};
  std::snprintf(variants[0]->pile.name, sizeof variants[0]->pile.name, "%s", "P1");
  variants[0]->pile.pile_kind = kBohrpfahl;
  variants[0]->pile.shaft_diameter = 0.9;
  variants[0]->param.e_modulus_mode = 0;
  std::snprintf(variants[1]->pile.name, sizeof variants[1]->pile.name, "%s", "P2");
  variants[1]->pile.pile_kind = kRammpfahl;
  variants[1]->pile.pile_subtype = 2;
  variants[1]->pile.section_shape = 1;
  variants[1]->pile.shaft_diameter = 0.35;
  const double current_e = Param().e_modulus;
  struct Case {
    const char* name;
    const char* script;
    int result, selected;
    double e;
  };
  const Case cases[] = {
      {"cancel", "set \"Mod\" 30000\nclick \"abbrechen\"\n", 0, 0, 26662600.0},
      {"confirm", "set \"Mod\" 30000\nclick \"bestätigen\"\n", 1, 0, 30000000.0},
      {"other variant",
       "set \"Mod\" 25000\nselect \"Pfahltyp\" \"P2 (Betonfertigteil, Quadrat mit a = 0.35 m)\"\n", -1, 1,
       25000000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int selected = 0;
    Start_Script(std::string("sheet \"Nachweisoptionen\"\n") + c.script, "varianten");
    EXPECT_EQ(Edit_Nachweisoptionen(Current_Pfahl(), 2, variants, &selected), c.result);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    EXPECT_EQ(selected, c.selected);
    EXPECT_DOUBLE_EQ(variants[0]->param.e_modulus, c.e);
    EXPECT_DOUBLE_EQ(Param().e_modulus, current_e) << "the current records stay";
  }
  // The single mode afterwards works on the current records again.
  Param().e_modulus_mode = 0;
  EXPECT_EQ(Run("set \"Mod\" 30000\nclick \"bestätigen\"\n"), 1);
  EXPECT_DOUBLE_EQ(Param().e_modulus, 30000000.0);
  EXPECT_DOUBLE_EQ(variants[0]->param.e_modulus, 25000000.0);
  for (PfhVariante* v : variants) Free_PfhVariante(v);
}

// Confirming with the crack check on warns of a limit bar diameter below
// the 12 mm that DIN EN 1536 asks of a bored pile, under either concrete
// standard; 12 mm, or the crack check switched off, give no hint.
TEST_F(NachweisoptionenTest, ALimitDiameterBelowTwelveMillimetresIsHinted) {
  Pile().transverse_loading = 1;
  Pfh_Hinweis_Flags()[16] = 1;
  struct Case {
    const char* name;
    int code;
    std::string edit;
    bool hint;
  };
  const Case cases[] = {
      {"DIN 1045-1, 10 mm", 1, "set \"ds außen\" 10\n", true},
      {"EN 1992-1-1, 11 mm", 4, "set \"ds außen\" 11\n", true},
      {"12 mm", 1, "set \"ds außen\" 12\n", false},
      {"crack check off", 1, "set \"ds außen\" 10\ncheck \"Rissnachweis\" off\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Param().concrete_code = c.code;
    const std::string hint = c.hint ? "sheet \"Grenzdurchmesser zu klein\"\n"
                                      "expect text \"DIN EN 1536, Abschnitt 7.5.2.4\"\n"
                                      "click \"bestätigen\"\n"
                                    : "";
    EXPECT_EQ(Run("tab \"Nachweise\"\n" + c.edit + "click \"bestätigen\"\n" + hint), 1);
  }
}

// The grade lists of the design options page show their entries in the list
// colours: the user-defined grade " frei" blue, an old-code grade green (the
// open list marks the chosen entry in its own colour).
TEST_F(NachweisoptionenTest, GradeListsShowTheirColours) {
  Pile().transverse_loading = 1;
  Param().external_stability = 1;
  struct Case {
    const char* entry;
    int rgb;
  };
  const Case cases[] = {{" frei", 0x0000FF}, {" B25", 0x00A400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Run("tab \"Nachweise\"\nselect \"Betongüte\" \"" + std::string(c.entry) +
                  "\"\nclick \"abbrechen\"\n"),
              0);
    std::set<int> drawn;
    for (const Px_Call& call : Px_Calls())
      if (call.text == c.entry) drawn.insert(Vuk_Colour_Rgb(call.colour));
    EXPECT_EQ(drawn.count(c.rgb), 1u);
    EXPECT_EQ(drawn.count(0x000000), 0u) << "drawn black";
  }
}

}  // namespace pfh_nachweisoptionen_test
