/*
 * Drives the pile program's general settings dialog with scripted user sessions and checks what is
 * left in the pile record, the parameters and the hint flags. A test puts its starting values
 * straight into these records, runs a script, and reads the same records once the dialog has
 * closed. The result of a session tells the two ways out apart: 1 after "bestätigen", 0 after
 * "abbrechen". Several tests run more than one session, so what one confirms is where the next one
 * starts. Where the wording matters and not just the stored value, the recorded drawing calls or
 * message boxes are searched as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"

namespace pfh_allgemein_test {

// The button that ends the factors' dialog.
const char* g_button = "abbrechen";

// Fixes the dialog's title, key and entry function, so that a test supplies only the script. The
// pile, parameters and hint flags come from the base fixture.
class AllgemeinTest : public pfh_testing::PfhDialogTest {
 protected:
  int Run(const std::string& script) {
    return Run_Dialog("Allgemeine Einstellungen", "allgemein", [] { return Edit_Allgemeine_Einstellungen(); }, script);
  }
  // The colours a text was drawn in while the dialog was open.
  static std::set<int> Drawn_Rgb(const std::string& text) {
    // A set makes repaints harmless: a text drawn ten times in one colour gives one element, a
    // second colour gives a second one. A text that was not drawn gives an empty set.
    std::set<int> out;
    // The whole text must match, and the scan covers whatever is still recorded. A caller that
    // wants one session only has to call Clear_Px_Calls before it.
    for (const Px_Call& c : Px_Calls())
      if (c.text == text) out.insert(Vuk_Colour_Rgb(c.colour));
    return out;
  }
};

// The starting values set here are the opposite of what the micro pile requires, so each of those
// checks passes only if the dialog really wrote the field: spatial 1 becomes 0, external stability
// 0 becomes 1, the shaft 0.88 becomes 0.3 and section shape 1 becomes 0.
TEST_F(AllgemeinTest, MicroPileSwitchesLoadingAndAnalysisAndNarrowsTheShaftOnConfirm) {
  Pile().shaft_diameter = 0.88;
  Pile().section_shape = 1;
  Param().spatial = 1;
  Param().external_stability = 0;
  EXPECT_EQ(Run("click \"Mikropfahl\"\n"
                "expect text \"nur axiale Belastung\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Pile().pile_kind, kMikropfahl);
  EXPECT_EQ(Pile().transverse_loading, 0);
  EXPECT_EQ(Param().spatial, 0);
  EXPECT_EQ(Param().external_stability, 1);
  EXPECT_DOUBLE_EQ(Pile().shaft_diameter, 0.3);
  EXPECT_EQ(Pile().section_shape, 0) << "circle";
}

// Changes two pages before cancelling, because the cancel has to undo the pile choice and the hint
// flags alike. The button's count falling from 1 to 0 proves that the reactivation had taken
// effect inside the dialog, so the 0 found in flag 4 afterwards is a restored value and not an
// untouched one.
TEST_F(AllgemeinTest, CancelRestoresPileParametersAndHints) {
  Pile().shaft_diameter = 0.88;
  // 0 marks a hint as deactivated, 1 as active.
  Pfh_Hinweis_Flags()[4] = 0;
  EXPECT_EQ(Run("click \"Mikropfahl\"\n"
                "tab \"Hinweise\"\n"
                "click \"1 Hinweis wieder aktivieren\"\n"
                "expect text \"0 Hinweis wieder aktivieren\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Pile().pile_kind, kBohrpfahl);
  EXPECT_EQ(Pile().transverse_loading, 1);
  EXPECT_DOUBLE_EQ(Pile().shaft_diameter, 0.88);
  EXPECT_EQ(Pfh_Hinweis_Flags()[4], 0);
}

// A vertical pile stands on the z axis; an inclined driven pile keeps its
// axis.
TEST_F(AllgemeinTest, InclinedDrivenPileKeepsItsAxisVerticalOneGoesThroughTheOrigin) {
  struct Case {
    const char* name;
    const char* choice;
    double x;
  };
  const Case cases[] = {{"geneigt", "geneigt", 2.0}, {"senkrecht", "senkrecht", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous pass has confirmed a driven pile into this record, so each pass initialises it
    // again before setting the inclined axis from (1.0, 0.5) to (2.0, 1.5).
    Init_Pfahl(1, Current_Pfahl());
    Pile().head[0] = 1.0;
    Pile().head[1] = 0.5;
    Pile().foot[0] = 2.0;
    Pile().foot[1] = 1.5;
    EXPECT_EQ(Run("click \"Rammpfahl\"\n"
                  "click \"" +
                  std::string(c.choice) +
                  "\"\n"
                  "click \"bestätigen\"\n"),
              1);
    EXPECT_EQ(Pile().pile_kind, kRammpfahl);
    EXPECT_DOUBLE_EQ(Pile().foot[0], c.x);
    // One expression serves both cases. Inclined: 2.0 / 2 = 1.0, the head as entered. Vertical:
    // 0.0 / 2 = 0.0, the head moved onto the z axis.
    EXPECT_DOUBLE_EQ(Pile().head[0], c.x / 2.0);
    EXPECT_DOUBLE_EQ(Pile().foot[1], c.x == 0.0 ? 0.0 : 1.5);
    EXPECT_EQ(Pile().enlarged_base, 0);
    EXPECT_EQ(Pile().pile_subtype, 2) << "precast";
  }
}

// Cast in place: the "Simplexpfahl" option stores the record's Simplex code 1
// (empirical tables of Simplex piles), without it the Franki code 4, which has
// no empirical base resistance and so takes given resistances.
TEST_F(AllgemeinTest, CastInPlacePilesStoreTheRecordsCodes) {
  struct Case {
    const char* simplex;
    int subtype;
    int resistance_mode;
  } cases[] = {{"on", 1, 0}, {"off", 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.simplex);
    // Each pass goes back to a bored pile, so that the click on "Rammpfahl" is a real change of
    // kind. Subtype 2 differs from both expected codes, and mode 0 means that the 1 expected
    // without Simplex has to come from the dialog.
    Pile().pile_kind = kBohrpfahl;
    Pile().pile_subtype = 2;
    Pile().resistance_mode = 0;
    EXPECT_EQ(Run(std::string("click \"Rammpfahl\"\n"
                              "click \"Ortbeton\"\n"
                              "check \"Simplexpfahl\" ") +
                  c.simplex +
                  "\n"
                  "click \"bestätigen\"\n"),
              1);
    EXPECT_EQ(Pile().pile_subtype, c.subtype);
    EXPECT_EQ(Pile().resistance_mode, c.resistance_mode);
    // Opened again and confirmed unchanged, the code stays.
    EXPECT_EQ(Run("click \"bestätigen\"\n"), 1);
    EXPECT_EQ(Pile().pile_subtype, c.subtype);
  }
}

// A Franki pile starts with given resistances when it becomes one; the
// empirical source chosen for it afterwards on "Boden" (the tables give its
// skin friction) stays through a confirm of these settings.
TEST_F(AllgemeinTest, AFrankiPileKeepsTheResistanceSourceChosenForIt) {
  EXPECT_EQ(Run("click \"Rammpfahl\"\nclick \"Ortbeton\"\ncheck \"Simplexpfahl\" off\nclick \"bestätigen\"\n"), 1);
  ASSERT_EQ(Pile().pile_subtype, 4);
  ASSERT_EQ(Pile().resistance_mode, 1);
  // The soil dialog edits the same pile record, so its confirm changes the mode from 1 to 0
  // between two sessions of the general settings.
  EXPECT_EQ(Run_Dialog("Boden", "boden", [] { return Edit_Bodenkennwerte(); },
                       "tab \"axialer Widerstand\"\nclick \"Aus Erfahrungswerten\"\nclick \"bestätigen\"\n"),
            1);
  // An assertion that ends the test: if the mode were still 1 here, the checks below would say
  // nothing about whether a confirm keeps the choice.
  ASSERT_EQ(Pile().resistance_mode, 0);
  EXPECT_EQ(Run("click \"bestätigen\"\n"), 1);
  EXPECT_EQ(Pile().resistance_mode, 0) << "confirmed unchanged";
  EXPECT_EQ(Run("tab \"Bemessung\"\nclick \"bestätigen\"\n"), 1);
  EXPECT_EQ(Pile().resistance_mode, 0) << "another page looked at";
}

// The two verifications keep one on: switching one off switches the other
// on. A pile loaded along its axis only always has its external stability
// checked and offers its section design, under either concrete code.
TEST_F(AllgemeinTest, OneVerificationStaysOn) {
  // Each row gives the state before the session, the clicks, and the state wanted after the
  // confirm. In "both off" the switches go from 1/1 to 0/1 with the first click; the second would
  // give 0/0, so the inner one comes back on and the result is 1/0.
  const struct {
    const char* name;
    int transverse, internal, external;
    const char* script;
    int want_internal, want_external, want_code;
  } cases[] = {
      {"both off", 1, 1, 1, "check \"Innere Standsicherheit\" off\ncheck \"Äußere Standsicherheit\" off\n", 1, 0, 1},
      {"inner off", 1, 1, 0, "check \"Innere Standsicherheit\" off\n", 0, 1, 1},
      {"axial only, inner off", 0, 1, 1, "check \"Innere Standsicherheit\" off\n", 0, 1, 1},
      {"axial only, inner on to EC 2", 0, 0, 1,
       "check \"Innere Standsicherheit\" on\nclick \"DIN EN 1992-1-1:2011-01 (EC 2)\"\n", 1, 1, 4},
  };
  // The concrete code is not set again between passes. The row that changes it to 4 therefore has
  // to stay last, since a row behind it expecting 1 would start from 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pile().transverse_loading = c.transverse;
    Param().internal_stability = c.internal;
    Param().external_stability = c.external;
    EXPECT_EQ(Run("tab \"Bemessung\"\n" + std::string(c.script) + "click \"bestätigen\"\n"), 1);
    EXPECT_EQ(Param().internal_stability, c.want_internal);
    EXPECT_EQ(Param().external_stability, c.want_external);
    EXPECT_EQ(Param().concrete_code, c.want_code);
  }
}

// The reinforced-concrete partial factors in their own dialog: a confirm
// makes the next change of the concrete standard say, once, that the new
// standard sets them, before it resets them; a cancel arms nothing.
TEST_F(AllgemeinTest, ConcreteFactorsOwnDialogAndTheResetItAnnounces) {
  // Counts matching lines, not boxes, beginning at box number from. The list of boxes keeps
  // growing, so callers note its size before a session and pass that size to leave older messages
  // out.
  const auto shown = [](size_t from, const std::string& text) {
    int n = 0;
    const auto& boxes = Shown_Message_Boxes();
    for (size_t i = from; i < boxes.size(); ++i)
      for (const std::string& l : boxes[i].lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
  };
  // The script is put together anew at each call and reads g_button then, so assigning the global
  // beforehand decides whether this dialog is cancelled or confirmed.
  const auto factors = [] { return Run_Dialog("Sicherheitsbeiwerte DIN 1045-1:2008-08", "ps_bem",
                                               [] { return Edit_Sicherheitsbeiwerte_Stahlbeton(); },
                                               "expect text \"Teilsicherheitsbeiwerte Material\"\n"
                                               "click \"" + std::string(g_button) + "\"\n"); };
  Param().concrete_code = 1;
  // Set explicitly although it is also the initial value: the global outlives the test, which
  // leaves it at "bestätigen".
  g_button = "abbrechen";
  EXPECT_EQ(factors(), 0);
  const std::string announced = "Sicherheitsbeiwerte werden entsprechend DIN EN 1992-1-1:2011-01 gesetzt";
  size_t before = Shown_Message_Boxes().size();
  // After the cancelled factors dialog, the change of standard must stay silent. This session is
  // cancelled too, so the concrete code is still 1 for the second half.
  EXPECT_EQ(Run("tab \"Bemessung\"\nclick \"DIN EN 1992-1-1:2011-01 (EC 2)\"\nclick \"abbrechen\"\n"), 0);
  EXPECT_EQ(shown(before, "Sicherheitsbeiwerte werden entsprechend"), 0) << "nothing set, nothing said";
  g_button = "bestätigen";
  EXPECT_EQ(factors(), 1);
  // 1.6 differs from the standard's 1.5, which makes the reset visible below.
  Param().rc_factors.values[2] = 1.6;  // as set there
  before = Shown_Message_Boxes().size();
  // Changes the standard twice and ends where it began. The code alone would not show that
  // anything happened; the factor and the message do.
  EXPECT_EQ(Run("tab \"Bemessung\"\nclick \"DIN EN 1992-1-1:2011-01 (EC 2)\"\n"
                "click \"DIN 1045-1:2008-08\"\nclick \"bestätigen\"\n"),
            1);
  EXPECT_EQ(shown(before, announced), 1) << "said once, at the first change";
  // The shorter text matches the announcement for whichever standard. Still finding just one means
  // that the way back to DIN 1045-1 announced nothing.
  EXPECT_EQ(shown(before, "Sicherheitsbeiwerte werden entsprechend"), 1);
  EXPECT_EQ(Param().concrete_code, 1);
  EXPECT_DOUBLE_EQ(Param().rc_factors.values[2], 1.5) << "reset to the standard's factors";
}

TEST_F(AllgemeinTest, HintLineCountsTheDeactivatedHints) {
  for (int i : {2, 7, 11}) Pfh_Hinweis_Flags()[i] = 0;
  // Drops earlier drawing calls, so that the colour check for "drei" sees this session only.
  Clear_Px_Calls();
  // Three flags are off, so the line reads in the plural with "sind"; once the button has
  // reactivated them, it has to change to "ist".
  EXPECT_EQ(Run("tab \"Hinweise\"\n"
                "expect text \"Von insgesamt\"\n"
                "expect text \"21\"\n"
                "expect text \"möglichen Programmhinweisen\"\n"
                "expect text \"sind\"\n"
                "expect text \"deaktiviert.\"\n"
                "click \"3 Hinweise wieder aktivieren\"\n"
                "expect text \"ist\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Drawn_Rgb("drei"), std::set<int>{0x005F00});
  EXPECT_EQ(std::count(Pfh_Hinweis_Flags(), Pfh_Hinweis_Flags() + kPfhHinweise, 1), kPfhHinweise);
}

TEST_F(AllgemeinTest, LayerStylesAreClampedAndOneIsRequired) {
  EXPECT_EQ(Run("tab \"Systemdarst.\"\n"
                "set \"Zeile 1 Feld 1\" 300\n"
                "click \"bestätigen\"\n"),
            1);
  // The first field of a style row is the red part of its colour. The 300 typed there is stored as
  // 255, the top of the range.
  int r = 0, g = 0, b = 0;
  Pfahl_Farbe_Rgb(Param().colours[0], &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(Param().colour_count, 5);

  std::string delete_all;
  // Row 1 is deleted each time because the rows behind it move up; five clicks empty the table.
  for (int i = 0; i < 5; ++i) delete_all += "click \"Zeile löschen 1\"\n";
  // The refused confirm leaves the dialog open, so the script has to return to the sheet after the
  // message and cancel. That gives 0, and the five styles are still there.
  EXPECT_EQ(Run("tab \"Systemdarst.\"\n" + delete_all +
                "click \"bestätigen\"\n"
                "expect message \"Die Darstellungseigenschaften müßen für mindesten eine Schicht "
                "definiert sein\"\n"
                "sheet \"Allgemeine Einstellungen\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Param().colour_count, 5);
}

// Switching everything on and then one chapter off must also clear the master switch, while the
// other chapters stay on. The two set to 0 at the start show that the master switch really turned
// them on.
TEST_F(AllgemeinTest, EverythingSwitchesTheElevenChaptersOn) {
  Param().print_summary = 0;
  Param().print_fill_patterns = 0;
  EXPECT_EQ(Run("tab \"Druckliste\"\n"
                "check \"Alles eingeschaltet\" on\n"
                "check \"Bemessungslasten\" off\n"
                "expect value \"Alles eingeschaltet\" off\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Param().print_summary, 1);
  EXPECT_EQ(Param().print_fill_patterns, 1);
  EXPECT_EQ(Param().print_design_loads, 0);
}

// Asking for a scale without picking one falls back to size mode 1 with scale -1. Picking "1 :
// 50" gives mode 0, and the record then holds 3, not the denominator.
TEST_F(AllgemeinTest, ScaleWithoutChoiceKeepsTheAutomaticSize) {
  EXPECT_EQ(Run("tab \"Druckliste\"\n"
                "click \"Maßstab\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Param().graphic_size_mode, 1);
  EXPECT_EQ(Param().graphic_scale, -1);
  EXPECT_EQ(Run("tab \"Druckliste\"\n"
                "click \"Maßstab\"\n"
                "select \"Größe entsprechend\" \"1 :  50\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Param().graphic_size_mode, 0);
  EXPECT_EQ(Param().graphic_scale, 3);
}

TEST_F(AllgemeinTest, DetailPointAndSupportReactionSwitches) {
  Param().print_support_reactions[1] = 1;  // head switch opens on
  EXPECT_EQ(Run("tab \"Druckliste\"\n"
                "check \"Pfahlkopf\" off\n"
                "check \"Detailnachweispunkt\" on\n"
                "set \"bei z\" 4.5\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Param().print_support_reactions[1], 0);
  // The point is read only if one was stored. Switching the option off in the second session
  // brings the count back to 0.
  ASSERT_EQ(Param().detail_count, 1);
  EXPECT_DOUBLE_EQ(Param().detail_points[0][1], 4.5);
  EXPECT_EQ(Run("tab \"Druckliste\"\n"
                "check \"Detailnachweispunkt\" off\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Param().detail_count, 0);
}

// Head and foot offer the same two support reactions in the same words;
// switching the foot off clears both of its own.
TEST_F(AllgemeinTest, HeadAndFootOfferTheSameSupportReactions) {
  // Entries 0 and 1 belong to the head, 2 and 3 to the foot. All start on, so that clearing the
  // foot's pair can be told from clearing the head's.
  for (int i = 0; i < 4; ++i) Param().print_support_reactions[i] = 1;
  Clear_Px_Calls();
  EXPECT_EQ(Run("tab \"Druckliste\"\ncheck \"Pfahlfuß\" off\nclick \"bestätigen\"\n"), 1);
  for (const std::string text : {"charakteristische Werte der Lastfälle", "Bemessungswerte der Tragfähigkeit"}) {
    SCOPED_TRACE(text);
    int as_read = 0, other = 0;
    for (const Px_Call& call : Px_Calls_Named("pxText")) {
      as_read += call.text == text;
      other += call.text == text + " ";  // the words as written, nothing behind them
    }
    // At least two rather than exactly two, since a repaint records the same text again.
    EXPECT_GE(as_read, 2) << "head and foot";
    EXPECT_EQ(other, 0);
  }
  EXPECT_EQ(Param().print_support_reactions[0] + Param().print_support_reactions[1], 2);
  EXPECT_EQ(Param().print_support_reactions[2] + Param().print_support_reactions[3], 0);
}

// A detail point off the pile gave no detail results without a word, one
// at 1e200 no finite position (the save then refused "inf"): the field keeps
// the point between head (z 0) and foot (z 20) and says so.
TEST_F(AllgemeinTest, DetailPointOffThePileIsAnsweredAtTheField) {
  struct Case {
    const char* name;
    const char* typed;
    const char* message;
    double stored;
  };
  const Case cases[] = {
      {"beyond the foot", "50", "HINWEIS: Der Detailnachweispunkt darf den Wert 20.00 nicht überschreiten", 20.0},
      {"beyond any pile", "1e200", "HINWEIS: Der Detailnachweispunkt darf den Wert 20.00 nicht überschreiten", 20.0},
      {"above the head", "-5", "HINWEIS: Der Detailnachweispunkt darf den Wert 0.00 nicht unterschreiten", 0.0},
  };
  for (const Case& c : cases) {
    // Sets the pile's ends in each pass, because the limits quoted in the messages, 0.00 and
    // 20.00, are these two levels.
    Pile().head[2] = 0.0;
    Pile().foot[2] = 20.0;
    EXPECT_EQ(Run(std::string("tab \"Druckliste\"\n"
                              "check \"Detailnachweispunkt\" on\n"
                              "set \"bei z\" ") + c.typed + "\n" +
                  "expect message \"" + c.message + "\"\n"
                  "click \"bestätigen\"\n"),
              1)
        << c.name;
    ASSERT_EQ(Param().detail_count, 1) << c.name;
    EXPECT_DOUBLE_EQ(Param().detail_points[0][1], c.stored) << c.name;
    // The point's other value is checked too: an input of 1e200 must not leave an infinite number
    // anywhere in the stored point.
    EXPECT_TRUE(std::isfinite(Param().detail_points[0][0])) << c.name;
  }
}

}  // namespace pfh_allgemein_test
