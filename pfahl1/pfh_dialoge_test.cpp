// The pile's input dialogs together: on every page, in the settings that
// change what a page shows, no text or control lies over another or is cut
// at the sheet's right edge; and the bedding they derive follows a change
// of the input, not each confirm.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "bexacalc/beambond.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfhquer.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "tarvextr/actions/loadcase.h"

namespace pfh_dialoge_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;

class PfhDialogeTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override { Install_PfhLastfall_Ops(); }
};

// A dialog as the tests drive it: the title of its sheet, which the helpers take to find it, and a
// function without captures that opens it, so that it fits a plain function pointer.
struct Dialog {
  const char* sheet;
  int (*edit)();
};
const Dialog kAllgemein{"Allgemeine Einstellungen", [] { return Edit_Allgemeine_Einstellungen(); }};
const Dialog kBoden{"Boden", [] { return Edit_Bodenkennwerte(); }};
const Dialog kGeometrie{"Pfahlgeometrie", [] { return Edit_Pfahlgeometrie(); }};
// The call without arguments picks the overload on the current records; the one with variants is
// not tested here.
const Dialog kNachweise{"Nachweisoptionen", [] { return Edit_Nachweisoptionen(); }};
const Dialog kBelastung{"Belastung", [] { return Edit_Pfahlbelastung(); }};
// The title has two blanks between its second and third word. The size test looks its result up
// under the same text, so both must change together.
const Dialog kWiderstandslinie{"Kraft-Setzungs-Beziehung  vorgeben", [] { return Edit_Widerstandslinie(); }};

// Every tab in turn, then cancel.
std::string Tabs(std::initializer_list<const char*> tabs) {
  // One script line for each tab and a closing cancel: for the single tab Schaft the script is a
  // tab line with "Schaft", then a click on "abbrechen". The cancel ends the dialog without a
  // confirmed edit.
  std::string script;
  for (const char* t : tabs) script += std::string("tab \"") + t + "\"\n";
  return script + "click \"abbrechen\"\n";
}

TEST_F(PfhDialogeTest, NoTextOrControlOverAnotherOrPastTheEdge) {
  const std::string allgemein = Tabs({"Pfahltyp", "Bemessung", "Systemdarst.", "Hinweise", "Druckliste"});
  const std::string boden =
      Tabs({"OK Boden / GW", "Allgemein", "axialer Widerstand", "E-Modul und Bettung", "Erdwiderstand"});
  const std::string geometrie = Tabs({"Schaft", "Kopfeinspannung", "Fußhalterung"});
  const std::string nachweise = Tabs({"Allgemein", "Nachweise", "Nachweis", "Bemessungssituation"});
  // One setting to check: set_up writes on the start values of pile and parameters before the
  // dialog opens, and script walks through the pages that this setting shows.
  struct Case {
    const char* name;
    Dialog dialog;
    std::function<void(PfahlDaten&, PfhParam&)> set_up;
    std::string script;
  };
  const Case cases[] = {
      {"general settings of a bored pile, its graphics sized and every chapter on", kAllgemein,
       [](PfahlDaten&, PfhParam& q) {
         // The modes are covered from both sides: 1 here, and 0 with a scale of 5 in the third
         // case of the general settings.
         q.graphic_size_mode = 1;
         q.print_extreme_graphics = q.print_rs_line = q.print_collective_factors = 1;
         q.concrete_code = 4;
       },
       allgemein},
      {"general settings of a driven pile, every hint switched off", kAllgemein,
       [](PfahlDaten& p, PfhParam&) {
         p.pile_kind = kRammpfahl;
         // The flags are an array outside the two records, reached through its own accessor, so
         // the loop clears all kPfhHinweise entries by index.
         for (int i = 0; i < kPfhHinweise; ++i) Pfh_Hinweis_Flags()[i] = 0;
       },
       allgemein},
      {"general settings, the graphics to scale, an inclined driven pile", kAllgemein,
       [](PfahlDaten& p, PfhParam& q) {
         p.pile_kind = kRammpfahl;
         p.inclined = 1;
         q.graphic_size_mode = 0;
         q.graphic_scale = 5;
       },
       allgemein},
      {"soil with empirical resistances interpolated", kBoden,
       [](PfahlDaten& p, PfhParam&) {
         // The soil cases split by the source of the resistances: mode 0 here, and mode 1 in the
         // next two cases with base_values_mode 2 and 1.
         p.resistance_mode = 0;
         p.resistance_options[1] = 2;
         p.interpolation_factor = 0.25;
       },
       boden},
      {"soil with given resistances at absolute settlements and negative skin friction", kBoden,
       [](PfahlDaten& p, PfhParam&) {
         p.resistance_mode = 1;
         p.base_values_mode = 2;
         p.negative_skin_friction = 1;
       },
       boden},
      {"soil with given resistances at relative settlements", kBoden,
       [](PfahlDaten& p, PfhParam&) {
         p.resistance_mode = 1;
         p.base_values_mode = 1;
       },
       boden},
      {"geometry of a bored pile with casing, widened foot and fixed foot", kGeometrie,
       [](PfahlDaten& p, PfhParam&) {
         // Casing, widened foot and fixed foot are switched on together, so that their fields
         // stand on the pages at the same time and can collide.
         p.casing = 1;
         p.enlarged_base = 1;
         p.base_diameter = 1.4;
         p.foot_fixed = 1;
         p.base_friction_mode = 2;
       },
       geometrie},
      {"geometry of a driven pile, spatial", kGeometrie,
       [](PfahlDaten& p, PfhParam& q) {
         p.pile_kind = kRammpfahl;
         p.pile_subtype = 2;
         q.spatial = 1;
       },
       geometrie},
      {"geometry of a steel pile", kGeometrie,
       [](PfahlDaten& p, PfhParam&) {
         p.pile_kind = kRammpfahl;
         p.pile_subtype = 3;
         // The two steel cases of the geometry dialog walk through two tabs only; "Fußhalterung"
         // is not in their scripts, unlike those of the other geometry cases.
         p.steel_profile = 1;
       },
       Tabs({"Schaft", "Kopfeinspannung"})},
      {"geometry of a steel pile, a tube of its own dimensions", kGeometrie,
       [](PfahlDaten& p, PfhParam&) {
         p.pile_kind = kRammpfahl;
         p.pile_subtype = 3;
         p.steel_profile = 1;
         // With typed 0 the section is described by its shape and dimensions; the steel case
         // before this one leaves both fields at their start values.
         p.steel_section.typed = 0;
         p.steel_section.shape_kind = kPfhProfilRohr;
       },
       Tabs({"Schaft", "Kopfeinspannung"})},
      {"verification options of a steel pile to DIN 18800", kNachweise,
       [](PfahlDaten& p, PfhParam&) {
         p.pile_kind = kRammpfahl;
         p.steel_profile = 1;
         // The tab of a steel pile is titled with the standard itself, so this option and the
         // first tab of the script belong together.
         p.steel_design.options[0] = 1;
       },
       Tabs({"DIN 18800-1:2008-11", "Nachweis", "Bemessungssituation"})},
      {"verification options with buckling and a given minimum reinforcement", kNachweise,
       [](PfahlDaten& p, PfhParam& q) {
         q.buckling_check = 1;
         q.e_modulus_mode = 0;
         p.min_reinforcement = 2;
         p.imperfection_mode = 2;
         p.torsion = 1;
       },
       nachweise},
      {"verification options of a pile loaded along its axis only", kNachweise,
       [](PfahlDaten& p, PfhParam&) { p.transverse_loading = 0; }, nachweise},
      {"verification options to DIN 1045:1988", kNachweise, [](PfahlDaten&, PfhParam& q) { q.concrete_code = 0; },
       nachweise},
      {"verification options to EN 1992-1-1", kNachweise, [](PfahlDaten&, PfhParam& q) { q.concrete_code = 4; },
       nachweise},
      {"verification options without the cross-section checks, situations by hand to DIN 1054:2005", kNachweise,
       [](PfahlDaten&, PfhParam& q) {
         q.internal_stability = 0;
         q.din1054_edition = 1;
         // The situation options are a record of their own and reach the lambda through neither
         // parameter, hence the accessor.
         Current_Situation_Optionen()->situation_auto = 0;
       },
       nachweise},
      {"soil, the bedding's start value given along a parabola", kBoden, [](PfahlDaten&, PfhParam&) {},
       "tab \"E-Modul und Bettung\"\nclick \"direkt vorgeben\"\nsheet \"Startwert der Bettung vorgeben\"\n"
       "click \"parabelförmig\"\nclick \"abbrechen\"\nsheet \"Boden\"\nclick \"abbrechen\"\n"},
      {"soil, the bedding's start value given freely", kBoden, [](PfahlDaten&, PfhParam&) {},
       "tab \"E-Modul und Bettung\"\nclick \"direkt vorgeben\"\nsheet \"Startwert der Bettung vorgeben\"\n"
       "click \"frei\"\nclick \"neue Zeile anfügen\"\nclick \"abbrechen\"\nsheet \"Boden\"\nclick \"abbrechen\"\n"},
      {"a given resistance-settlement line", kWiderstandslinie, [](PfahlDaten&, PfhParam&) {},
       "click \"neue Zeile anfügen\"\nclick \"abbrechen\"\n"},
      {"loads", kBelastung,
       [](PfahlDaten&, PfhParam&) {
         // Two load cases of different classes, one permanent and one variable, give the load page
         // more than one row to lay out.
         Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "Eigengewicht");
         Add_Lastfall_Mit_Kopflast(kKlasseVeraenderlich, 2, "Verkehr");
       },
       "click \"abbrechen\"\n"},
  };
  for (const Case& c : cases) {
    // The name goes with each failure reported in this pass, as the fault texts alone do not tell
    // which setting was on.
    SCOPED_TRACE(c.name);
    // Pile and parameters begin each case from the start values. The order matters: the
    // initialisation comes before set_up, so that it cannot overwrite what the case has set.
    Init_Pfahl_Startwerte();
    Init_Pfahl(1, Current_Pfahl());
    // Set ahead of set_up so that a case can take it back, as the pile loaded along its axis only
    // does with 0.
    Pile().transverse_loading = 1;
    c.set_up(Pile(), Param());
    // The faults come as a set, so the same text found on several pages is reported once.
    const std::set<std::string> faults = Layout_Faults(c.dialog.sheet, "layout", c.dialog.edit, c.script);
    // ADD_FAILURE does not leave the test, so one run lists the faults of all cases.
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
}

// The pile's bedding is derived from the input: a dialog confirmed after a
// change builds it anew, one confirmed without a change leaves it, so that
// the document keeps its bytes. (The geometry dialog needs the member
// model's section: the frame's tests take it.)
TEST_F(PfhDialogeTest, TheBeddingIsBuiltAnewAfterAChangeOnly) {
  // built tells whether the confirmed script must leave bedding springs on the member; the script
  // holds the edit only, and the confirming click is appended in the loop.
  struct Case {
    const char* name;
    Dialog dialog;
    const char* script;
    bool built;
  };
  const Case cases[] = {
      {"general settings unchanged", kAllgemein, "", false},
      {"general settings, spatial", kAllgemein, "click \"räumlich\"\n", true},
      {"soil unchanged", kBoden, "", false},
      {"soil, ground water 2 m deep", kBoden, "set \"GW\" 2\n", true},
  };
  // A vertical pile 10 m long, with z growing from the head to the foot.
  const double head[3] = {0.0, 0.0, 0.0}, foot[3] = {0.0, 0.0, 10.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new chain for each case, so that springs built by one case are not counted in the next.
    pfh_testing::PileChain chain(1.0, head, foot);
    Pile().transverse_loading = 1;
    // The count after the dialog says something only if it starts at 0; otherwise the test stops
    // here.
    ASSERT_EQ(Get_BeamBond_Bettung_Count(chain.member()), 0);
    // The expected result is 1 for the unchanged cases too, so only the spring count below tells a
    // rebuild from a plain confirm.
    EXPECT_EQ(Run_Dialog(c.dialog.sheet, "bettung", c.dialog.edit, c.script + std::string("click \"bestätigen\"\n")), 1);
    EXPECT_EQ(Get_BeamBond_Bettung_Count(chain.member()) > 0, c.built);
  }
}

// The two sub-dialogs of the soil have page areas of their own size
// (width x height): the bedding's start value 405 x 250, a given
// resistance-settlement line 300 x 250. A one-page step dialog is its page
// with margins of 8 around it, the title row of 33 above and the button
// row of 27 below: 16 wider and 76 higher. The free bedding course shows
// its columns' titles; the soil's table pages carry their group caption
// "Bodenkennwerte" over their tabs.
TEST_F(PfhDialogeTest, SubDialogsOfTheSoilInTheirSizes) {
  Pile().transverse_loading = 1;
  // The sub-dialog opens from within the soil sheet. The script names its sheet before acting on
  // it, cancels it, and names the soil sheet again before cancelling that one, so no edit is
  // confirmed.
  auto sizes = Sheet_Sizes(kBoden.sheet, "sheets", kBoden.edit,
                           "expect text \"Bodenkennwerte\"\n"
                           "tab \"E-Modul und Bettung\"\nclick \"direkt vorgeben\"\n"
                           "sheet \"Startwert der Bettung vorgeben\"\nclick \"frei\"\n"
                           "expect text \"Tiefe ab OK gewachsener Boden\"\nexpect text \"Bettungsmodul von t\"\n"
                           "click \"abbrechen\"\nsheet \"Boden\"\nclick \"abbrechen\"\n");
  // The pair is width, then height: 421 x 326. The 76 are 8 + 8 for the margins, 33 for the title
  // row and 27 for the button row.
  EXPECT_EQ(sizes["Startwert der Bettung vorgeben"], std::make_pair(405 + 16, 250 + 76));
  sizes = Sheet_Sizes(kWiderstandslinie.sheet, "sheets", kWiderstandslinie.edit, "click \"abbrechen\"\n");
  // By the same margins and rows, 316 x 326.
  EXPECT_EQ(sizes["Kraft-Setzungs-Beziehung  vorgeben"], std::make_pair(300 + 16, 250 + 76));
}

}  // namespace pfh_dialoge_test
