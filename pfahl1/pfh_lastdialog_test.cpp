/*
 * Drives the pile's load dialog with scripted user input and then checks what reached the load
 * cases. A test builds its load cases with Add_Lastfall_Mit_Kopflast, passes a script to Run, and
 * compares the dialog's result and the PfhLastfall records behind the rows. The scripts name most
 * buttons and fields by their German labels, so a changed label in the dialog breaks them. The
 * page size functions are checked directly, without opening the dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace pfh_lastdialog_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;

class LastdialogTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override { Install_PfhLastfall_Ops(); }
  int Run(const std::string& script) {
    // The result is the one Edit_Pfahlbelastung gives: the scripts below see 1 after a confirmed
    // dialog and 0 after a cancelled one.
    return Run_Dialog("Belastung", "belastung", [] { return Edit_Pfahlbelastung(); }, script);
  }
  // A load object on the load case (a single load of the beam system).
  static void Add_Object(Lastfall* lf) { Add_New_Lastobjekt(lf, 1, nullptr); }
  static int Objects() {
    // The callback counts through the user pointer, and the comma makes it return 1, so that the
    // walk goes on whatever the count has reached.
    int n = 0;
    For_Each_Lastobjekt(
        Current_Einwirkungen(), [](Lastobjekt*, int*, void* user) { return ++*static_cast<int*>(user), 1; }, &n,
        kLastobjektOwnToo | kLastobjektNested | kLastobjektPermanentToo | kLastobjektSumFirst);
    return n;
  }
};

// 250 px and 20 px per load case, at most 485, and 15 px for the buttons;
// small tables keep 315.
TEST_F(LastdialogTest, PageGrowsWithTheLoadCases) {
  // Three load cases give 250 + 3 * 20 + 15 = 325. Two would give 305 and are raised to 315;
  // twenty reach 650, are cut to 485 and end at 500 with the buttons.
  struct Case {
    int load_cases, height;
  } cases[] = {{0, 315}, {2, 315}, {3, 325}, {10, 465}, {20, 500}};
  for (const Case& c : cases) EXPECT_EQ(Pfahlbelastung_Seitenhoehe(c.load_cases), c.height) << c.load_cases;
  PfahlDaten p{};
  EXPECT_EQ(Pfahlbelastung_Seitenbreite(&p, 1), 400) << "axial only";
  p.transverse_loading = 1;
  EXPECT_EQ(Pfahlbelastung_Seitenbreite(&p, 0), 532);
  p.torsion = 1;
  EXPECT_EQ(Pfahlbelastung_Seitenbreite(&p, 1), 756);
}

TEST_F(LastdialogTest, ConfirmWritesEveryRowAndRemovesTheLoadObjects) {
  // Order of the six values: three forces, then three moments. Index 2 is the axial force found
  // again in force[2], index 4 the moment in moment[1].
  const double g[6] = {40.0, 0.0, 800.0, 0.0, 10.0, 0.0};
  const double q[6] = {20.0, 0.0, 300.0, 0.0, 0.0, 0.0};
  Lastfall* lf1 = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", g);
  Lastfall* lf2 = Add_Lastfall_Mit_Kopflast(kKlasseVeraenderlich, 2, "q", q);
  Add_Object(lf1);
  Add_Object(lf2);
  ASSERT_EQ(Objects(), 2);
  // The same edits run twice, first cancelled and then confirmed. After the cancelled run the
  // stored 800 and both load objects must still be there, so edits may not take effect before the
  // confirmation.
  EXPECT_EQ(Run("set \"Normalkraft 1\" 900\n"
                "set \"Normalkraft 2\" 0\n"
                "set \"Querkraft 2\" 0\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(Objects(), 2) << "cancel keeps the load objects";
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[2], 800.0);

  // Only 'g' brings up the hint: its H_x of 40 and M_y of 10 are both positive, while the
  // horizontal force of 'q' has just been set to 0. The hint needs its own confirmation before the
  // dialog returns 1.
  EXPECT_EQ(Run("set \"Normalkraft 1\" 900\n"
                "set \"Normalkraft 2\" 0\n"
                "set \"Querkraft 2\" 0\n"
                "click \"bestätigen\"\n"
                // H_x and M_y of the same sign: the hint on the load case.
                "sheet \"Horizontallast wirkt Moment entgegen\"\n"
                "expect text \"Im Lastfall 'g' erzeugt die Horizontallast in X-Richtung unterhalb des Pfahlkopfes\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Objects(), 0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[2], 900.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->moment[1], 10.0) << "M edits My in a plane analysis";
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf2)->force[2], 0.0) << "a row cleared to zeros is written";
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf2)->force[0], 0.0);
}

TEST_F(LastdialogTest, AxialLoadingShowsOnlyTheAxialForceAndImperfectionsHaveNoRow) {
  Pile().transverse_loading = 0;
  const double g[6] = {0.0, 0.0, 800.0, 0.0, 0.0, 0.0};
  Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", g);
  // This case has the same class and loads as 'g'; its number 50001 and its name set it apart.
  // Were it given a row, the field 'Normalkraft 2' would exist and the last script would not
  // throw.
  Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 50001, "Imperfektion", g);
  EXPECT_EQ(Run("expect text \"Lastfall\"\n"
                "expect text \"Normalkraft\"\n"
                "set \"Normalkraft 1\" 700\n"
                "click \"bestätigen\"\n"),
            1);
  // Only one row: a second one would have been the imperfection's.
  EXPECT_THROW(Run("set \"Normalkraft 2\" 1\nclick \"bestätigen\"\n"), Script_Error);
}

TEST_F(LastdialogTest, PileSpacingIsLimited) {
  // The entry of 12 is limited, not refused: the message appears, the dialog can still be
  // confirmed with result 1, and the pile stores the limit of 10.
  EXPECT_EQ(Run("tab \"Mantelreibung\"\n"
                "check \"negative Mantelreibung berücksichtigen\" on\n"
                "click \"Pfahl gehört zu einer Gruppe\"\n"
                "set \"Pfahlabstand in x-Richtung\" 12\n"
                "expect message \"Pfahlabstand darf den Wert 10.00 nicht überschreiten\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Pile().negative_skin_friction, 1);
  EXPECT_EQ(Pile().pile_group, 1);
  EXPECT_DOUBLE_EQ(Pile().spacing_x, 10.0);
}

// Head loads from a text file of N, Q, M per line: assigned in their order
// to the load cases, they land in the rows and, confirmed, in the load
// cases (Q into Qx and M into My in the plane).
TEST_F(LastdialogTest, HeadLoadsImportedFromATextFile) {
  const double zero[6] = {};
  Lastfall* lf1 = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", zero);
  Lastfall* lf2 = Add_Lastfall_Mit_Kopflast(kKlasseVeraenderlich, 2, "q", zero);
  testing_files::ScratchDir dir;
  const std::string file = dir.File("kopflasten.txt");
  // The reader has to cope with a heading line, with blanks or semicolons between the numbers and
  // with words after the third number. The first line of numbers belongs to 'g', the second to
  // 'q'.
  testing_files::Write_All(file, "#LASTFAELLE\n850 30 12 Stütze A\n400; 10; 5\n");
  EXPECT_EQ(Run("click \"Lastfälle aus Textdatei importieren\"\n"
                "sheet \"Lastfälle aus Textdatei importieren\"\n"
                "set #101 \"" + file + "\"\n"
                "click \"Import starten\"\n"
                "sheet \"Zuordnung der importierten Schnittgrößen\"\n"
                "click \"bestätigen\"\n"
                "sheet \"Belastung\"\n"
                "expect value \"Normalkraft 1\" 850\n"
                "expect value \"Querkraft 2\" 10\n"
                "click \"bestätigen\"\n"
                // Both imported rows give H_x and M_y of the same sign.
                "sheet \"Horizontallast wirkt Moment entgegen\"\n"
                "expect text \"Im Lastfall 'g' erzeugt die Horizontallast in X-Richtung unterhalb des Pfahlkopfes\"\n"
                "click \"bestätigen\"\n"
                "sheet \"Horizontallast wirkt Moment entgegen\"\n"
                "expect text \"Im Lastfall 'q' erzeugt die Horizontallast in X-Richtung unterhalb des Pfahlkopfes\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[2], 850.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[0], 30.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->moment[1], 12.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf2)->force[2], 400.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf2)->moment[1], 5.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf2)->force[1], 0.0) << "no Qy in the plane";
}

// With axial loading only the axial force is taken; the transverse values
// of the file stay out of the hidden columns.
TEST_F(LastdialogTest, AxialLoadingImportsOnlyTheAxialForce) {
  Pile().transverse_loading = 0;
  const double zero[6] = {};
  Lastfall* lf1 = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", zero);
  testing_files::ScratchDir dir;
  const std::string file = dir.File("kopflasten.txt");
  // The 5 and 6 must be dropped on import: with their columns hidden, the user could neither see
  // nor clear them. The script meets no hint sheet either, as no horizontal force is left.
  testing_files::Write_All(file, "700 5 6\n");
  EXPECT_EQ(Run("click \"Lastfälle aus Textdatei importieren\"\n"
                "set #101 \"" + file + "\"\n"
                "click \"Import starten\"\n"
                "click \"bestätigen\"\n"
                "sheet \"Belastung\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[2], 700.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[0], 0.0);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->moment[1], 0.0);
}

// Cancelling the assignment leaves the rows as they were.
TEST_F(LastdialogTest, CancelledImportChangesNoRow) {
  const double g[6] = {0.0, 0.0, 800.0, 0.0, 0.0, 0.0};
  Lastfall* lf1 = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", g);
  testing_files::ScratchDir dir;
  const std::string file = dir.File("kopflasten.txt");
  testing_files::Write_All(file, "850 30 12\n");
  // The cancel button belongs to the assignment; the load dialog stays open. Its row must still
  // show 800, not the 850 of the file, and confirming writes that back.
  EXPECT_EQ(Run("click \"Lastfälle aus Textdatei importieren\"\n"
                "set #101 \"" + file + "\"\n"
                "click \"Import starten\"\n"
                "click \"abbrechen\"\n"
                "sheet \"Belastung\"\n"
                "expect value \"Normalkraft 1\" 800\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(Get_PfhLastfall(lf1)->force[2], 800.0);
}

}  // namespace pfh_lastdialog_test
