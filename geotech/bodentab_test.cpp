#include "geotech/bodentab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/message.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace bodentab_test {

class BodentabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 900, 780, 0, 0, "Testblatt", 40, 1);
    area = Add_Scrollable_View_Area(110, 90, 890, 770, 1, 1);
    ASSERT_GE(area, 0);
    slot = Table_Slot_Create(area, 300, 30, 700, 24, sizeof(Schichtzeile), Schichtzeile_Callback);
    ASSERT_GE(slot, 0);
    Init_BodenProfil(&profile);
    for (int& s : profile.Spaltenschalter) s = 1;
    Set_Schichttabelle_Typbreite(100);
  }
  void TearDown() override {
    Table_Slot_Free(slot);
    Free_BodenProfil_Schichten(&profile);
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  void Layers(const std::vector<double>& d) {
    Free_BodenProfil_Schichten(&profile);
    New_BodenSchichten(static_cast<int>(d.size()), &profile.Schichten);
    profile.Anzahl = static_cast<int>(d.size());
    for (size_t k = 0; k < d.size(); ++k) profile.Schichten[k].Schichtdicke = d[k];
  }
  std::vector<Schichtzeile*> Rows() {
    std::vector<Schichtzeile*> out;
    for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot))
      out.push_back(static_cast<Schichtzeile*>(p));
    return out;
  }
  // Builds every row's controls, as the table does on every paint.
  void Edit_Rows() {
    View_Area_Clear(area);
    int y = 0;
    for (Schichtzeile* r : Rows()) Edit_Schichtzeile(area, 30, y += 24, r);
  }
  BodenProfil profile;
  int area = -1;
  int slot = -1;
};

// With every column and a soil-type list of 100 pixels the columns stand
// where the layout rules put them (worked through by hand: names 0 and 170,
// the type 222, then W + 18 per column, 2 more at a group's end, offsets 13
// and 15 before the modulus choices and the "autom." switches).
TEST_F(BodentabTest, EveryColumnShownLaysOutTheWholeTable) {
  int all[kSchichtparameter];
  for (int& s : all) s = 1;
  EXPECT_EQ(Layout_Schichttabelle(all), 2323);
  EXPECT_EQ(Get_Schichttabelle_Breite(all), 2367);
  const int expected[] = {327,  385,  443,  503,  561,  621,  673,  739,  807,  875,
                          943,  1017, 1091, 1167, 1233, 1314, 1380, 1447, 1511, 1577,
                          1645, 1703, 1778, 1836, 1909, 1967, 2042, 2115, 2190, 2263};
  for (int i = 3; i < kSchichtparameter; ++i) {
    int x = 0;
    Schichttabelle_Spalte(i, &x, nullptr);
    EXPECT_EQ(x, expected[i - 3]) << "column " << i;
  }
  int x = 0, w = 0;
  Schichttabelle_Spalte(0, &x, &w);
  EXPECT_EQ(x, 222);
  EXPECT_EQ(w, 100);
  Schichttabelle_Spalte(2, &x, nullptr);
  EXPECT_EQ(x, 170);
  all[4] = 0;
  Layout_Schichttabelle(all);
  Schichttabelle_Spalte(4, &x, nullptr);
  EXPECT_EQ(x, -1000) << "a hidden column";
}

TEST_F(BodentabTest, LevelsFollowTheThicknessesFromTheTop) {
  profile.z0 = 2.0;
  Layers({1.0, 2.0, 3.0});
  Fill_BodenProfil_Table(slot, 1, &profile);
  Prepare_Schichttabelle(area, slot, &profile, nullptr);
  const std::vector<Schichtzeile*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  const double tops[] = {2, 3, 5}, bottoms[] = {3, 5, 8};
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(rows[k]->z_top, tops[k]);
    EXPECT_DOUBLE_EQ(rows[k]->z_bottom, bottoms[k]);
    EXPECT_EQ(rows[k]->row, k);
  }
}

TEST_F(BodentabTest, ResistancesAtSmallerSettlementsAreCapped) {
  struct Case {
    const char* name;
    double qbk[3], qsk_bruch, qsk_grenz;
    double qbk_after[3], qsk_after;
    const char* title;  // "" when nothing is corrected
  };
  const Case cases[] = {
      {"base", {300, 200, 400}, 50, 60, {200, 200, 400}, 50, "Hinweis zu Spitzenwiderstand"},
      {"base and skin", {300, 200, 400}, 80, 60, {200, 200, 400}, 60, "Hinweis zu Mantelwiderstand"},
      {"in order", {100, 200, 400}, 50, 60, {100, 200, 400}, 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layers({1.0});
    Table_Slot_Clear_Rows(slot);
    Fill_BodenProfil_Table(slot, 0, &profile);
    Prepare_Schichttabelle(area, slot, &profile, nullptr);
    Schichtzeile* r = Rows()[0];
    for (int k = 0; k < 3; ++k) r->qbk[k] = c.qbk[k];
    r->qsk_bruch = c.qsk_bruch;
    r->qsk_grenz = c.qsk_grenz;
    // The hint window waits for the user; without a hint the script stays unused.
    Start_Script(*c.title ? "sheet \"" + std::string(c.title) +
                                "\"\n"
                                "expect text \"              >>> Der Wert bei kleinerer Setzung wird entsprechend "
                                "angepasst! <<<\"\n"
                                "click OK\n"
                          : std::string(),
                 "hint");
    Edit_Rows();
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(r->qbk[k], c.qbk_after[k]) << k;
    EXPECT_DOUBLE_EQ(r->qsk_bruch, c.qsk_after);
  }
}

TEST_F(BodentabTest, ModuliFollowTheEnteredOnesThroughKappa) {
  Layers({1.0});
  Fill_BodenProfil_Table(slot, 0, &profile);
  Prepare_Schichttabelle(area, slot, &profile, nullptr);
  Schichtzeile* r = Rows()[0];
  r->kappa = 2.0;
  r->es_top = 20.0;
  Edit_Rows();
  EXPECT_DOUBLE_EQ(r->em_top, 10.0);
  EXPECT_EQ(r->em_active, 0);
  r->modul_eingabe = 2;
  r->em_top = 5.0;
  Edit_Rows();
  EXPECT_DOUBLE_EQ(r->es_top, 10.0);
  EXPECT_EQ(r->es_active, 0);
}

// The modulus choices stand in the 13 pixels left of the Es and Em fields
// (the circle is drawn from the control's x over 11 pixels): neither covers
// a field of the row, as the Em choice once covered κ.
TEST_F(BodentabTest, ModulusChoicesCoverNoField) {
  Layers({1.0});
  Fill_BodenProfil_Table(slot, 0, &profile);
  Prepare_Schichttabelle(area, slot, &profile, nullptr);
  Edit_Rows();
  constexpr int kX = 30;  // the row's x in Edit_Rows
  int radios = 0;
  for (const View_Area_Item* item = View_Area_Record(area)->first_item; item; item = item->next) {
    if (item->kind != kVaRadio) continue;
    ++radios;
    const int left = item->x1 - 20, right = item->x1 - 9;
    for (int i = 3; i < 33; ++i) {
      int x = 0, width = 0;
      Schichttabelle_Spalte(i, &x, &width);
      const int field_left = kX + 45 + x, field_right = field_left + width;
      EXPECT_TRUE(right <= field_left || left >= field_right)
          << "choice at " << left << ".." << right << " over column " << i << " at " << field_left << ".."
          << field_right;
    }
  }
  EXPECT_EQ(radios, 2);
}

TEST_F(BodentabTest, SoilTypeDecidesWhichStrengthsAreEditable) {
  Layers({1.0});
  profile.Schichten[0].Bodentyp = kBindig;
  Fill_BodenProfil_Table(slot, 0, &profile);
  Prepare_Schichttabelle(area, slot, &profile, nullptr);
  Schichtzeile* r = Rows()[0];
  Edit_Rows();
  EXPECT_EQ(r->cohesive, 1);
  EXPECT_EQ(r->non_cohesive, 0);
  EXPECT_EQ(r->rock, 0);
  r->soil_type = kFelsig;
  Edit_Rows();
  EXPECT_EQ(r->cohesive, 0);
  EXPECT_EQ(r->rock, 1);
}

// Filled and read back unchanged, the stored values come back (moduli
// through MN/m² and back); a page without q_c leaves the layers' q_c alone.
TEST_F(BodentabTest, ReadBackKeepsStoredValuesAndColumnsNotShown) {
  Layers({1.5, 2.5});
  profile.Schichten[0].Es_Oben = 12345.0;
  profile.Schichten[1].Qc = 7000.0;
  profile.Schichten[1].Ks_Unten = 25000.0;
  Fill_BodenProfil_Table(slot, 0, &profile);
  Rows()[1]->qc = 1.0;  // edited on a page that does not show q_c
  int page[kSchichtparameter] = {};
  page[0] = page[1] = page[3] = 1;
  ASSERT_EQ(Read_BodenProfil_Table(slot, 0, &profile, page), 0);
  EXPECT_DOUBLE_EQ(profile.Schichten[1].Qc, 7000.0);
  ASSERT_EQ(Read_BodenProfil_Table(slot, 0, &profile, nullptr), 0);
  EXPECT_DOUBLE_EQ(profile.Schichten[0].Es_Oben, 12345.0);
  EXPECT_DOUBLE_EQ(profile.Schichten[1].Ks_Unten, 25000.0);
  EXPECT_DOUBLE_EQ(profile.Schichten[1].Qc, 1000.0);
  EXPECT_DOUBLE_EQ(profile.Schichten[0].Schichtdicke, 1.5);
}

// Layers made anew keep the values of the columns the profile does not show
// (the soil dialog rebuilds them on every drawing of its first table page).
TEST_F(BodentabTest, RebuiltLayersKeepColumnsNotShown) {
  for (int i = 0; i < kSchichtparameter; ++i) profile.Spaltenschalter[i] = i < 22 ? 1 : 0;
  Layers({1.5, 2.5});
  profile.Schichten[1].Ks_Oben = 30000.0;
  profile.Schichten[1].Kpgh = 1.25;
  profile.Schichten[1].Kpgh_Eingabe = 1;
  Fill_BodenProfil_Table(slot, 1, &profile);
  ASSERT_EQ(Read_BodenProfil_Table(slot, 1, &profile, nullptr), 0);
  ASSERT_EQ(profile.Anzahl, 2);
  EXPECT_DOUBLE_EQ(profile.Schichten[1].Ks_Oben, 30000.0);
  EXPECT_DOUBLE_EQ(profile.Schichten[1].Kpgh, 1.25);
  EXPECT_EQ(profile.Schichten[1].Kpgh_Eingabe, 1);
  EXPECT_DOUBLE_EQ(profile.Schichten[1].Schichtdicke, 2.5);
}

TEST_F(BodentabTest, AnEmptyTableIsRefused) {
  Layers({1.0, 2.0});
  ASSERT_EQ(Read_BodenProfil_Table(slot, 1, &profile, nullptr), 1);
  EXPECT_EQ(profile.Anzahl, 2);
}

TEST_F(BodentabTest, PagesShareColumnsByRowNumber) {
  Layers({1.0, 2.0});
  const int other = Table_Slot_Create(area, 300, 30, 700, 24, sizeof(Schichtzeile), Schichtzeile_Callback);
  Fill_BodenProfil_Table(slot, 0, &profile);
  Fill_BodenProfil_Table(other, 0, &profile);
  Prepare_Schichttabelle(area, slot, &profile, nullptr);
  Prepare_Schichttabelle(area, other, &profile, nullptr);
  std::vector<Schichtzeile*> source;
  for (void* p = Table_Slot_First_Row(other); p; p = Table_Slot_Next_Row(other))
    source.push_back(static_cast<Schichtzeile*>(p));
  source[1]->phi = 40.0;
  source[1]->gamma = 21.0;
  int page[kSchichtparameter] = {};
  page[0] = page[1] = -1;
  page[8] = 1;
  Copy_Schichttabelle_Seite(slot, other, page);
  EXPECT_DOUBLE_EQ(Rows()[1]->phi, 40.0);
  EXPECT_NE(Rows()[1]->gamma, 21.0) << "a column the page does not carry";
  Table_Slot_Free(other);
}

}  // namespace bodentab_test
