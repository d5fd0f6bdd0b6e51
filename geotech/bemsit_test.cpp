/*
 * Builds the page in a real view area and inspects the rows and drawn items afterwards. The
 * fixture creates sheet, area and table slot; Load fills them from a list of rows, and Build draws
 * head and rows and returns the texts. Each test lays out the columns itself, and those with rows
 * do so before loading them. User clicks are imitated by writing the flag and calling the matching
 * callback.
 */
#include "geotech/bemsit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "vuklib/factorlist.h"
#include "vuklib/form.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace bemsit_test {

class BemsitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 900, 780, 0, 0, "Testblatt", 40, 1);
    area = Add_Scrollable_View_Area(110, 90, 890, 770, 0, 1);
    ASSERT_GE(area, 0);
    // The slot stores rows of exactly this size, which is what allows the casts to Bemsit_Zeile
    // below.
    slot = Table_Slot_Create(area, 140, 20, 700, 24, sizeof(Bemsit_Zeile), nullptr);
    ASSERT_GE(slot, 0);
  }
  // Taken down in the reverse order of SetUp: the slot first, then the areas, then the sheets.
  void TearDown() override {
    Table_Slot_Free(slot);
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  // An accidental row gets bs_a ticked and state 0, the form that drawing leaves untouched; other
  // rows start editable with state 1.
  static Bemsit_Zeile Row(const char* name, int p, int t, int accidental = 0) {
    Bemsit_Zeile r{};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.bs_p = p;
    r.bs_t = t;
    r.accidental = accidental;
    r.bs_a = accidental;
    r.state = accidental ? 0 : 1;
    return r;
  }
  // The settings borrow the vector's memory for the call only. The pointer is cleared at the end
  // because the vector dies with this function.
  void Load(Bemessungssituationen& s, std::vector<Bemsit_Zeile> rows) {
    s.rows = static_cast<int>(rows.size());
    s.row_array = rows.data();
    // Bemsit_Laden appends, so rows of an earlier load have to go first.
    Table_Slot_Clear_Rows(slot);
    Bemsit_Laden(slot, &s);
    s.row_array = nullptr;
  }
  // The page built as the dialog builds it; the texts drawn.
  std::vector<std::string> Build() {
    // The area is emptied first, so the walk over the items below sees this build alone. The head
    // comes before the rows because it makes the hint pending.
    View_Area_Clear(area);
    Form_Begin(area);
    Bemsit_Kopf(area);
    int y = 140;
    for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot), y += 24)
      Bemsit_Zeile_Zeichnen(area, 20, y, static_cast<Bemsit_Zeile*>(p));
    std::vector<std::string> texts;
    for (View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next)
      if (it->kind == kVaText && it->text) texts.push_back(it->text);
    return texts;
  }
  // The pointers lead to the rows in the slot itself, so a test can change a row and see what the
  // next Build makes of it.
  std::vector<Bemsit_Zeile*> Rows() {
    std::vector<Bemsit_Zeile*> out;
    for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot))
      out.push_back(static_cast<Bemsit_Zeile*>(p));
    return out;
  }
  int area = -1, slot = -1;
};

// 18 + 211 + 20 + 4 × 50 + 3 × 10 + 95 = 574; 18 + 211 + 20 + 3 × (50 + 10) = 429.
TEST_F(BemsitTest, HeadWidthFollowsTheEdition) {
  EXPECT_EQ(Bemsit_Tabellenkopf(2, 20, 140, 500), 574);
  EXPECT_EQ(Bemsit_Spalte(4), 429);
  EXPECT_EQ(Bemsit_Tabellenkopf(1, 20, 140, 500), 429);
  // The older edition has three situations, so asking for the fourth column gives -1 and not a
  // position left over from the first layout.
  EXPECT_EQ(Bemsit_Spalte(4), -1);
}

// The head is the toolkit's pick list of columns: its width is the list's,
// its column positions those the rows are drawn at.
TEST_F(BemsitTest, HeadIsAPickListOfColumns) {
  // Both editions run through the same global head, so the second case also shows that the longer
  // layout before it leaves no column behind.
  struct Case {
    const char* name;
    int edition;
    std::vector<std::string> titles;
  } cases[] = {{"DIN 1054:2010", 2, {"Lastfall", "BS-P", "BS-T", "BS-A", "BS-E"}},
               {"DIN 1054:2005", 1, {"Lastfall", "LF 1", "LF 2", "LF 3"}}};
  for (const Case& c : cases) {
    const int width = Bemsit_Tabellenkopf(c.edition, 20, 140, 500);
    const Factor_List* head = Bemsit_Kopfliste();
    ASSERT_NE(head, nullptr) << c.name;
    ASSERT_EQ(head->count, static_cast<int>(c.titles.size())) << c.name;
    EXPECT_EQ(Factor_List_Width(head), width) << c.name;
    for (int i = 0; i < head->count; ++i) {
      EXPECT_EQ(head->columns[i].heading, c.titles[static_cast<size_t>(i)]) << c.name << " " << i;
      EXPECT_EQ(head->columns[i].x, Bemsit_Spalte(i)) << c.name << " " << i;
    }
  }
}

TEST_F(BemsitTest, WithoutAccidentalCasesTheHintStandsOnce) {
  Bemsit_Tabellenkopf(2, 20, 140, 500);
  Bemessungssituationen s;
  s.edition = 2;
  s.automatic = 0;
  Load(s, {Row("G", 1, 0), Row("Q", 1, 0)});
  const std::vector<std::string> texts = Build();
  int hints = 0;
  // The comparison adds 1 for each match; two rows are drawn, and only the first may print the
  // hint.
  for (const std::string& t : texts) hints += t == "BS-A/E nur nach Einrichtung von Sonder-";
  EXPECT_EQ(hints, 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "oder Erdbebenlasten aktivierbar"), texts.end());
}

TEST_F(BemsitTest, ARowKeepsOneOfPermanentAndTransient) {
  Bemsit_Tabellenkopf(2, 20, 140, 500);
  Bemessungssituationen s;
  s.edition = 2;
  s.automatic = 0;
  Load(s, {Row("G", 1, 0)});
  Build();
  Bemsit_Zeile* r = Rows()[0];
  // This leaves the row with neither box ticked. The rule is applied while drawing, so the flag
  // comes back only with the next Build.
  r->bs_p = 0;  // the user unticks BS-P
  Bemsit_Klick_P(0);
  Build();
  EXPECT_EQ(r->bs_p, 1);
  // BS-T is already ticked when BS-P goes, so one of the two remains and the rule restores
  // nothing, although BS-P was clicked last.
  r->bs_t = 1;  // ticks BS-T, then unticks BS-P
  Bemsit_Klick_T(1);
  r->bs_p = 0;
  Bemsit_Klick_P(0);
  Build();
  EXPECT_EQ(r->bs_p, 0);
  EXPECT_EQ(r->bs_t, 1);
}

TEST_F(BemsitTest, AutomaticSetsOrdinaryRowsAndKeepsAccidentalOnes) {
  Bemsit_Tabellenkopf(2, 20, 140, 500);
  Bemessungssituationen s;
  s.edition = 2;
  s.automatic = 1;
  // Choice 1 stands for BS-T, so the ordinary row must lose the BS-P it was loaded with.
  s.auto_choice = 1;
  Load(s, {Row("G", 1, 0), Row("A", 0, 0, 1)});
  Build();
  const std::vector<Bemsit_Zeile*> rows = Rows();
  EXPECT_EQ(rows[0]->bs_p, 0);
  EXPECT_EQ(rows[0]->bs_t, 1);
  EXPECT_EQ(rows[0]->bs_a, 1) << "some load case is accidental";
  EXPECT_EQ(rows[0]->state, -1);
  EXPECT_EQ(rows[1]->bs_a, 1);
  // The automatic choice is BS-T, but the accidental row keeps the 0 it was loaded with.
  EXPECT_EQ(rows[1]->bs_t, 0);
  EXPECT_EQ(rows[1]->state, 0);
}

TEST_F(BemsitTest, StoringTheDefaultsKeepsOtherBits) {
  Bemsit_Tabellenkopf(2, 20, 140, 500);
  Bemessungssituationen s;
  s.edition = 2;
  // Bits 1 and 64 belong to none of the four situations and have to come back unchanged.
  s.defaults = kBemsitBsP | kBemsitBsT | 1 | 64;
  s.automatic = 0;
  Load(s, {Row("G", 1, 0)});
  // A separate target with an empty row array shows that storing allocates the rows itself; it
  // gets the same defaults because storing keeps the foreign bits of the target, not of the
  // source.
  Bemessungssituationen out;
  out.defaults = s.defaults;
  Build();
  // The user unticks BS-P among the defaults.
  for (View_Area_Item* it = View_Area_Record(area)->first_item; it; it = it->next)
    if (it->kind == kVaCheckBox && it->text && std::string(it->text) == "BS-P") *it->value = 0;
  // The defaults go from 71 to 69: BS-P with value 2 is gone, the rest stays.
  Bemsit_Speichern(slot, &out);
  EXPECT_EQ(out.defaults & kBemsitBsP, 0);
  EXPECT_EQ(out.defaults & (1 | 64), 1 | 64);
  EXPECT_NE(out.defaults & kBemsitBsT, 0);
  ASSERT_EQ(out.rows, 1);
  EXPECT_STREQ(out.row_array[0].name, "G");
  // The settings have no destructor, so the array allocated while storing is released by hand.
  std::free(out.row_array);
}

}  // namespace bemsit_test
