/*
 * Checks the working copy by loading a test record, editing the page values and storing them back,
 * then comparing page and record. The fixture sets the options level, exposure switch and options
 * mask before each of its tests, since these decide which fields take part. Further tests send the
 * copy through a file, a scripted dialog and the transfers between codes. The plain tests at the
 * end cover layout, clipping and initial settings without the fixture.
 */
#include "btnfelka2/bemopseiten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "btnfelka2/stbemop.h"
#include "itools/ombu.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "btnfelka2/testing/stbemop_testing.h"

namespace bemopseiten_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Differences;
using stbemop_testing::Record;



// The settings the program's start-up gives the pages.
class WorkingCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Bemop_Normstufe(2);
    Set_Bemop_Expositionsklassen(1);
    // Mask 20 is 4 + 16, so DIN 1045-1 and EC 2 are stored and the DIN 1045 (7.88) fields are not.
    Set_Bemop_Optionsmaske(20);
  }
  // Bound to the process-wide copy, so the loads and transfers under test change it directly and
  // no test has to fetch it again.
  Bemop_Seitenwerte& p = Bemop_Seiten();
};

TEST_F(WorkingCopy, WholeDaysAndMinutesAreRoundedOnStore) {
  // The rows pin where rounding starts: 89.85 still falls to 89, which rounding to nearest would
  // not do, while 29.9 and 89.95 go up.
  struct Row { double page; int stored; } rows[] = {{89.95, 90}, {89.85, 89}, {90.0, 90}, {29.9, 30}};
  for (const Row& row : rows) {
    Record r;
    Load_Bemop_Seiten(r.r, 3);
    EXPECT_DOUBLE_EQ(p.din_branddauer, 90.0);
    p.din_branddauer = row.page;
    p.ec2_erstbelastung_t0 = row.page;
    Store_Bemop_Seiten(r.r, 3);
    EXPECT_EQ(r->din_branddauer, row.stored) << row.page;
    EXPECT_EQ(r->ec2_erstbelastung_t0, row.stored) << row.page;
  }
}

TEST_F(WorkingCopy, ExposureClasses) {
  Record r;
  // Zero in the record means no class, whereas the page lists count from 0.
  r->din_expo_xc = r->din_expo_xf = r->din_expo_w = 0;
  Load_Bemop_Seiten(r.r, 3);
  EXPECT_EQ(p.din_expositionsklassen, 0);
  // Index 0 is the first real class of this list, so the page alone cannot express "none" here;
  // the separate switch does.
  EXPECT_EQ(p.din_expo_xc, 0);
  EXPECT_EQ(p.din_expo_xf, 10);  // "none"
  EXPECT_EQ(p.din_expo_w, 4);    // "none"
  Store_Bemop_Seiten(r.r, 3);
  // With the switch off, zeros are stored although page index 0 would otherwise mean the first
  // class.
  EXPECT_EQ(r->din_expo_xc, 0);
  EXPECT_EQ(r->din_expo_xf, 0);
  EXPECT_EQ(r->din_expo_w, 0);

  // Switched on: XC3, XF1, none.
  p.din_expositionsklassen = 1;
  // Page index 2 is stored as 3 and index 0 as 1, one higher each time; the "none" entry 4 of the
  // last list is stored as 0.
  p.din_expo_xc = 2;
  p.din_expo_xf = 0;
  p.din_expo_w = 4;
  Store_Bemop_Seiten(r.r, 3);
  EXPECT_EQ(r->din_expo_xc, 3);
  EXPECT_EQ(r->din_expo_xf, 1);
  EXPECT_EQ(r->din_expo_w, 0);
}

TEST_F(WorkingCopy, CodedChoices) {
  Record r;
  // The two sets get different codes, so a mix-up between din_ and ec2_ in the shared text would
  // show.
  r->din_rissverfahren = 4;
  r->ec2_rissverfahren = 1;
  r->din_mindestbewehrung_zwang = 3;
  r->d88_volle_schubdeckung = 2;
  // An angle of 0 in the record is the code for the minimised strut angle and switches that option
  // on.
  r->din_druckstrebenwinkel = 0.0;
  r->din_beflammte_seiten = 5;
  Load_Bemop_Seiten(r.r, 3);
  EXPECT_EQ(p.din_rissverfahren, 1);
  EXPECT_EQ(p.ec2_rissverfahren, 0);
  EXPECT_EQ(p.din_mindestbewehrung_zwang, 2);
  EXPECT_EQ(p.din_mindestbewehrung_zwang_aktiv, 0);
  EXPECT_EQ(p.d88_volle_schubdeckung_ein, 1);
  EXPECT_EQ(p.d88_volle_schubdeckung_bereich, 1);
  EXPECT_EQ(p.din_druckstrebe_minimiert, 1);
  // Rebuilds the record's bit mask from the four page flags: left 1, right 2, top 4, bottom 8. The
  // code 5 is left plus top.
  EXPECT_EQ(p.din_beflammt_links + 2 * p.din_beflammt_rechts + 4 * p.din_beflammt_oben +
                8 * p.din_beflammt_unten,
            5);
  EXPECT_DOUBLE_EQ(p.din_eps_c2, 2.0);  // shown positive
  p.din_mindestbewehrung_zwang_aktiv = 1;
  p.din_mindestbewehrung_zwang = 1;
  p.din_rissverfahren = 0;
  p.din_druckstrebe_minimiert = 0;
  p.din_druckstrebenwinkel = 40.0;
  // Clearing the left side takes 1 from 5, so 4 must come back.
  p.din_beflammt_links = 0;
  Store_Bemop_Seiten(r.r, 3);
  EXPECT_EQ(r->din_rissverfahren, 1);
  // This page value was not touched; it checks that page 0 returns as record 1, as it was before
  // the load.
  EXPECT_EQ(r->ec2_rissverfahren, 1);
  EXPECT_EQ(r->din_mindestbewehrung_zwang, 1);
  EXPECT_DOUBLE_EQ(r->din_druckstrebenwinkel, 40.0);
  EXPECT_EQ(r->din_beflammte_seiten, 4);
}

TEST_F(WorkingCopy, StressLimitsAsFactors) {
  Record r;
  // C20/25 (position 8): 0.6 fck = -12 (EN 1992-1-1 7.2(2)); 0.8 fyk = 400.
  Load_Bemop_Seiten(r.r, 3);
  EXPECT_DOUBLE_EQ(p.din_zul_sigma_c, -12.0);
  EXPECT_DOUBLE_EQ(p.din_zul_sigma_s, 400.0);

  // Given as values: the factors follow from fck and fyk.
  r->ec2_spannungsgrenzen_faktor = 0;
  r->ec2_zul_sigma_c = -9.0;
  Load_Bemop_Seiten(r.r, 3);
  // The factor is the amount of the limit over the strength: 9 / 20 = 0.45.
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_c, 0.45);

  // A free grade without strength keeps its factors, never infinite ones.
  r->ec2_betonguete = 34;
  r->ec2_fck = 0.0;
  r->ec2_stahlguete_laengs = 4;
  r->ec2_fyk = 0.0;
  // The record still gives its limits as values, so deriving the factors would divide by a
  // strength of 0. Distinct numbers show that each factor keeps its own value.
  r->ec2_faktor_sigma_c = 0.55;
  r->ec2_faktor_sigma_s = 0.7;
  Load_Bemop_Seiten(r.r, 3);
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_c, 0.55);
  EXPECT_DOUBLE_EQ(p.ec2_faktor_sigma_s, 0.7);
  EXPECT_TRUE(std::isfinite(p.ec2_faktor_sigma_c));
}

TEST_F(WorkingCopy, MaterialValuesOfFreeAndTableGrades) {
  Record r;
  Load_Bemop_Seiten(r.r, 3);
  p.din_eps_c2 = 2.2;  // a table grade: the record keeps its value
  Store_Bemop_Seiten(r.r, 3);
  // The page value 2.2 is ignored for a table grade. Page and record differ in sign, so -2.0 is
  // the unchanged value.
  EXPECT_DOUBLE_EQ(r->din_eps_c2, -2.0);
  p.din_betonguete = 34;  // " frei"
  p.din_eps_c2 = 2.2;
  // With the free grade the typed values count, and the strain gets its negative sign back on the
  // way to the record.
  p.din_fck = 41.0;
  Store_Bemop_Seiten(r.r, 3);
  EXPECT_DOUBLE_EQ(r->din_eps_c2, -2.2);
  EXPECT_DOUBLE_EQ(r->din_fck, 41.0);
}

TEST_F(WorkingCopy, OnlyTheOfferedCodesAreStored) {
  Record r;
  Load_Bemop_Seiten(r.r, 3);
  // These edits must not reach the record. They include plain fields as well as coded ones, which
  // are stored by separate steps.
  p.d88_betonguete = 3;
  p.d88_rissbreite = 0.4;
  p.d88_rissverfahren_wahl = 3;
  // The one edit in an offered set; it shows that the store did run.
  p.din_rissnachweis = 0;
  p.d88_volle_schubdeckung_ein = 1;
  p.d88_mindestbewehrung_zwang_ein = 0;
  // Copied after the load, because the load itself adjusts the record and would otherwise add
  // differences of its own.
  const Stbemop before = *r.r;
  Store_Bemop_Seiten(r.r, 3);  // features 20: DIN 1045-1 and EC 2
  EXPECT_EQ(Differences(before, *r.r).find("d88_"), std::string::npos) << Differences(before, *r.r);
  EXPECT_EQ(r->d88_betonguete, 1);
  EXPECT_DOUBLE_EQ(r->d88_rissbreite, 0.25);
  EXPECT_EQ(r->d88_rissverfahren, 1);
  EXPECT_EQ(r->din_rissnachweis, 0);

  // The mask of the member sheet stores only its groups.
  r->auswahlmaske = 0x8;
  p.achsabstand_oben = 7.0;
  // Base reinforcement belongs to group 0x10, which the mask 0x8 leaves out, so the record stays
  // at 0.
  p.grundbewehrung_or = 3.0;
  p.din_rissnachweis = 1;
  Store_Bemop_Seiten(r.r, 3);
  EXPECT_DOUBLE_EQ(r->achsabstand_oben, 7.0);
  EXPECT_DOUBLE_EQ(r->grundbewehrung_or, 0.0);
  EXPECT_EQ(r->din_rissnachweis, 0);
}

TEST_F(WorkingCopy, CircularMemberKeepsOneEdge) {
  Record r;
  // Gives the record lower-edge values that a circular member does not use, to see them cleared.
  r->achsabstand_unten = 6.0;
  r->grundbewehrung_ur = 2.0;
  Load_Bemop_Seiten(r.r, 4);
  EXPECT_EQ(p.bewehrungsanordnung, 1);
  EXPECT_DOUBLE_EQ(p.achsabstand_unten, 0.0);
  p.achsabstand_oben = 4.0;
  // Set on the page although the kind has no lower edge; the store must write 0 to the record
  // instead.
  p.din_ds_rissvert_ur = 20.0;
  Store_Bemop_Seiten(r.r, 4);
  EXPECT_DOUBLE_EQ(r->achsabstand_oben, 4.0);
  EXPECT_DOUBLE_EQ(r->achsabstand_unten, 0.0);
  EXPECT_DOUBLE_EQ(r->din_ds_rissvert_ur, 0.0);
  // The kind comes from the load; a store does not change it.
  EXPECT_EQ(Bemop_Seiten_Art(), 4);
}

TEST_F(WorkingCopy, OptionSetThroughAFile) {
  int art = 3;
  Record r;
  Load_Bemop_Seiten(r.r, art);
  p.ec2_kriechzahl = 1.7;
  p.achsabstand_oben = 6.5;
  FILE* f = std::tmpfile();
  Save_Stbem_Data(f, &art);
  // Loading a second record overwrites the page, so the values expected later can only come from
  // the file.
  Record other;
  Load_Bemop_Seiten(other.r, art);
  EXPECT_DOUBLE_EQ(p.ec2_kriechzahl, 2.5);
  // The stream has just been written; C requires a repositioning before the same stream is read,
  // and the block is at its start.
  std::rewind(f);
  Load_Stbem_Data(f, &art);
  EXPECT_DOUBLE_EQ(p.ec2_kriechzahl, 1.7);
  EXPECT_DOUBLE_EQ(p.achsabstand_oben, 6.5);
  // A file without a block leaves the page alone.
  FILE* leer = std::tmpfile();
  Load_Stbem_Data(leer, &art);
  EXPECT_DOUBLE_EQ(p.ec2_kriechzahl, 1.7);
  std::fclose(f);
  std::fclose(leer);
}

// The user saves the page as a named option set, changes the page and
// loads the set again.
TEST_F(WorkingCopy, NamedOptionSets) {
  // The option sets go into a scratch directory through ZAVI, and the program string "mora" gives
  // the file its name, mora.PSC.
  testing_files::ScratchDir dir;
  testing_files::EnvGuard zavi{"ZAVI", dir.path().c_str()};
  testing_files::EnvGuard program{"VUK_CUROB_PROGRAMSTRING", "mora"};
  Init_Prop_Sheets();
  int art = 3;
  Record r;
  Load_Bemop_Seiten(r.r, art);
  p.din_kriechzahl = 1.9;
  // The script has to be started before the dialog opens, since the call returns only with the
  // dialog's result. The remaining events are drained so that the next run starts with an empty
  // queue.
  auto run = [&](const std::string& script) {
    Start_Script(script, "option sets");
    const int result = Register_Stbem_Data(&art);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  };
  EXPECT_EQ(run("set #5 \"Pfahl C30\"\nclick #11\n"), 0);
  const std::string file = testing_files::Read_All(dir.File("mora.PSC"));
  EXPECT_NE(file.find("##### STBEM_DATA\r\n~~~~~ Pfahl C30\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\n0 58\r\n"), std::string::npos);
  // Moves the page away from the saved 1.9, so that the second run has something to restore.
  p.din_kriechzahl = 3.0;
  // The result is 1 after loading a set, whereas the run above that only saved one returned 0.
  EXPECT_EQ(run("click #10002\nclick \"Pfahl C30\"\nclick #21\n"), 1);
  EXPECT_DOUBLE_EQ(p.din_kriechzahl, 1.9);
  Stop_Script();
  Exit_Prop_Sheets();
}

TEST_F(WorkingCopy, MaterialTransfer) {
  Record r;
  Load_Bemop_Seiten(r.r, 3);
  p.din_fck = 31.0;
  p.din_betonguete = 34;
  // A marker value: as long as it reads 12 the target set has not been written.
  p.ec2_fck = 12.0;
  EXPECT_EQ(Transfer_Bemop_Baustoffe(1, 1), 1);
  EXPECT_DOUBLE_EQ(p.ec2_fck, 12.0);
  EXPECT_EQ(Transfer_Bemop_Baustoffe(1, 2), 0);
  EXPECT_DOUBLE_EQ(p.ec2_fck, 12.0);
  // Without memory for the record in between nothing is carried over.
  Mem_Fail_Allocations(1);
  EXPECT_EQ(Transfer_Bemop_Baustoffe(1, 4), 0);
  // Allocation is allowed again before the same transfer is repeated, now with success.
  Mem_Fail_Allocations(0);
  EXPECT_DOUBLE_EQ(p.ec2_fck, 12.0);
  EXPECT_EQ(Transfer_Bemop_Baustoffe(1, 4), 1);
  EXPECT_DOUBLE_EQ(p.ec2_fck, 31.0);
  EXPECT_EQ(p.ec2_betonguete, 34);
  // The way from DIN to EC 2 leaves alpha alone; only the opposite direction clears it.
  EXPECT_DOUBLE_EQ(p.din_alpha, 0.85);
  EXPECT_EQ(Transfer_Bemop_Baustoffe(4, 1), 1);
  EXPECT_DOUBLE_EQ(p.din_alpha, 0.0);  // the next store's adjustment puts 0.85 back
  Store_Bemop_Seiten(r.r, 3);
  EXPECT_DOUBLE_EQ(r->din_alpha, 0.85);
}

TEST_F(WorkingCopy, TransferBetweenCodes) {
  Record r;
  // The record gets codes whose page form differs, so the transfer must hand over converted
  // choices rather than raw codes.
  r->ec2_stuetzenlaenge_brand = 3.0;
  r->ec2_mindestbewehrung_zwang = 3;
  r->ec2_rissverfahren = 4;
  r->ec2_expo_xc = 2;
  r->ec2_expo_xf = 1;
  Load_Bemop_Seiten(r.r, 3);
  const Bemop_Seitenwerte before = p;
  // Equal codes return before the internal store, so the whole copy, saved switches included, must
  // stay the same byte for byte.
  EXPECT_EQ(Transfer_Bemop_Norm(4, 4, 3), 1);
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
  EXPECT_EQ(Transfer_Bemop_Norm(0, 4, 3), 0);

  EXPECT_EQ(Transfer_Bemop_Norm(4, 1, 3), 1);
  // The DIN set holds twice the EC 2 length: 2 * 3.0.
  EXPECT_DOUBLE_EQ(p.din_stuetzenlaenge_brand, 6.0);
  // Code 3 means no restraint, so the target shows choice 2 with its switch off, just as a load
  // would.
  EXPECT_EQ(p.din_mindestbewehrung_zwang, 2);
  EXPECT_EQ(p.din_mindestbewehrung_zwang_aktiv, 0);
  EXPECT_EQ(p.din_rissverfahren, 1);
  EXPECT_EQ(p.din_expositionsklassen, 1);
  // The record's class 2 is index 1 on the page.
  EXPECT_EQ(p.din_expo_xc, 1);
  EXPECT_EQ(p.din_expo_xf, 0);  // XF1, as the EC 2 page showed it
  EXPECT_EQ(p.din_expo_xf, p.ec2_expo_xf);
  EXPECT_DOUBLE_EQ(p.din_bewehrungswinkel, 90.0);

  p.din_stuetzenlaenge_brand = 6.0;
  // A wrong start value, so that the 3.0 expected below must come from halving 6.0.
  p.ec2_stuetzenlaenge_brand = 1.0;
  EXPECT_EQ(Transfer_Bemop_Norm(1, 4, 3), 1);
  EXPECT_DOUBLE_EQ(p.ec2_stuetzenlaenge_brand, 3.0);

  // In application 84 the fatigue check is not carried over: it is on in the source set and must
  // be off in the target.
  AppGuard app(84);
  p.din_ermuedungsnachweis = 1;
  EXPECT_EQ(Transfer_Bemop_Norm(1, 4, 3), 1);
  EXPECT_EQ(p.ec2_ermuedungsnachweis, 0);
  // Takes the kind from the load at the start of this test, which was 3.
  EXPECT_EQ(Align_Bemop_Seiten(4, 1), 1);
}

TEST(PageLayout, WidthAndTitle) {
  Set_Bemop_Seitenbreite(400);
  EXPECT_EQ(Bemop_Layout().breite, 450);
  // The width 400 is too small to be taken, yet the hint column follows it: 400 / 2 = 200, and the
  // box sits 5 px further left.
  EXPECT_EQ(Bemop_Layout().hinweis, 200);
  EXPECT_EQ(Bemop_Layout().hinweis_box, 195);
  Set_Bemop_Seitenhoehe(650);
  EXPECT_EQ(Bemop_Layout().breite, 650);
  EXPECT_EQ(Bemop_Layout().hinweis, 325);
  Set_Bemop_Ursprung(15, 30);
  EXPECT_EQ(Bemop_Layout().x0, 15);
  EXPECT_EQ(Bemop_Layout().y0, 30);

  EXPECT_STREQ(Bemop_Layout().sheet_titel, "Stabbezogene Bemessungsoptionen");
  // Eighty characters would need 81 bytes with the terminating zero, so the old title must remain.
  Set_Stbemop_Sheet_Titel(std::string(80, 'x').c_str());
  EXPECT_STREQ(Bemop_Layout().sheet_titel, "Stabbezogene Bemessungsoptionen");
  const std::string t79(79, 'y');
  // The longest title that fits, 79 characters plus the zero.
  Set_Stbemop_Sheet_Titel(t79.c_str());
  EXPECT_EQ(Bemop_Layout().sheet_titel, t79);
}

TEST(PageCallbacks, Clipping) {
  // Each function gets a value outside its range and, except for the unit range, one inside that
  // must come back unchanged.
  struct Row { void (*fn)(double*); double in, out; } rows[] = {
      {Clip_Negative_To_Zero, -2.0, 0.0}, {Clip_Negative_To_Zero, 2.0, 2.0},
      {Clip_Positive_To_Zero, 2.0, 0.0},  {Clip_Positive_To_Zero, -2.0, -2.0},
      {Clip_To_Unit_Range, 1.5, 1.0},     {Clip_To_Unit_Range, -0.5, 0.0},
      {Clip_To_Tenth_Or_One, 0.05, 0.1},  {Clip_To_Tenth_Or_One, 3.0, 1.0},
      {Clip_To_Tenth_Or_One, 0.5, 0.5}};
  for (const Row& r : rows) {
    double v = r.in;
    r.fn(&v);
    EXPECT_DOUBLE_EQ(v, r.out) << r.in;
  }
}

TEST(PageSettings, InitialValuesAndSetters) {
  // Holds only on a fresh or reset state, because the fixture above sets other values for the
  // level, the exposure switch and the mask in the same process-wide object.
  EXPECT_EQ(Get_Bemop_Normstufe(), 0);
  EXPECT_EQ(Get_Bemop_Global_Flag(), 1);
  EXPECT_EQ(Get_Bemop_Expositionsklassen(), 0);
  EXPECT_EQ(Get_Bemop_Optionsmaske(), 23);
  EXPECT_EQ(Get_Bemop_Kontext(), nullptr);
  EXPECT_EQ(Set_Bemop_Optionsmaske(20), 20);
  EXPECT_EQ(Get_Bemop_Optionsmaske(), 20);
}

}  // namespace bemopseiten_test
