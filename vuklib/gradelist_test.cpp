/*
 * Checks the content of the grade lists, the lookups in both directions, and the two free
 * definition dialogs. The list tests build a list, compare positions, ids, flags and colours, and
 * free it again. The dialog tests share a fixture that sets up the property sheets and a Run
 * helper that plays a script against the dialog and returns its result. They show that confirming
 * keeps the edited values, while cancelling leaves the record byte for byte as it was.
 */
#include "vuklib/gradelist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "material/guete.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea.h"

namespace gradelist_test {

// The entry texts (an entry that fills its length has no terminator).
std::vector<std::string> Texts(const Grade_List* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count; ++i) {
    const char* t = list->texts + static_cast<long>(i) * list->entry_length;
    out.emplace_back(t, strnlen(t, static_cast<size_t>(list->entry_length)));
  }
  return out;
}

// Each flag adds a group with its own separator: free only gives 15 + 1 + 1 = 17 entries,
// lightweight only 15 + 1 + 11 = 27. The short case passes the same flags 7 as the first one to
// show that mode 0 ignores the lightweight and free bits.
TEST(GradeList, ConcreteListsByFlags) {
  struct Case {
    const char* name;
    int mode, flags;
    int count;
    const char* first;
    const char* last;
    int option;
  } cases[] = {
      // 5 old + separator + 15 classes + separator and 11 lightweight +
      // separator and the free grade.
      {"long, all groups", 1, 7, 35, "B15", "frei", 0},
      {"long, free only", 1, 4, 17, "C12/15", "frei", 0},
      {"long, classes only", 1, 0, 15, "C12/15", "C100/115", 0},
      {"long, lightweight and the alpha row", 1, 2 | 8, 27, "C12/15", "LC60/66", 1},
      {"short with old grades", 0, 7, 5, "B15", "B55", 0},
  };
  for (const Case& c : cases) {
    Grade_List* list = Concrete_Grade_List_Create(c.mode, c.flags);
    const std::vector<std::string> texts = Texts(list);
    // A fatal check, because front and back below need a list that is not empty.
    ASSERT_EQ(list->count, c.count) << c.name;
    EXPECT_EQ(texts.front(), c.first) << c.name;
    EXPECT_EQ(texts.back(), c.last) << c.name;
    EXPECT_EQ(list->entry_length, kConcreteEntryLength) << c.name;
    EXPECT_EQ(list->option, c.option) << c.name;
    Grade_List_Free(list);
  }
  // Mode 0 without the old grades gives a valid list with no entries. Find still answers 0 there,
  // although position 0 does not exist.
  Grade_List* empty = Concrete_Grade_List_Create(0, 0);
  EXPECT_EQ(empty->count, 0);
  EXPECT_EQ(Grade_List_Find(empty, 5, 0), 0);
  Grade_List_Free(empty);
  Grade_List_Free(nullptr);
}

// With flags 7 the old grades take positions 0 to 4, a separator 5, the classes 6 to 20, a
// separator 21, the lightweight grades 22 to 32, a separator 33 and the free grade 34. C25/30 is
// class index 3, hence position 6 + 3 = 9 and id 5 + 3 = 8.
TEST(GradeList, ConcreteEntriesCarryIdsFlagsAndColours) {
  Grade_List* list = Concrete_Grade_List_Create(1, 7);
  struct Row {
    int position;
    const char* text;
    int flags;
    int id;
    int colour;
  } rows[] = {
      {0, "B15", kGradeOld, 0, Nearest_Color_Index(0, 164, 0)},
      {5, "-------", kGradeSeparator, -1, Nearest_Color_Index(234, 164, 0)},
      {9, "C25/30", 0, 8, BLACK_CI},
      {21, "-------", kGradeSeparator, -1, Nearest_Color_Index(234, 164, 0)},
      {22, "LC12/13", kGradeLightweight, 5, Nearest_Color_Index(155, 126, 66)},
      {32, "LC60/66", kGradeLightweight, 15, Nearest_Color_Index(155, 126, 66)},
      {34, "frei", kGradeFree, kFreeConcreteId, Nearest_Color_Index(0, 0, 255)},
  };
  const std::vector<std::string> texts = Texts(list);
  for (const Row& r : rows) {
    EXPECT_EQ(texts[r.position], r.text) << r.position;
    EXPECT_EQ(list->flags[r.position], r.flags) << r.text;
    EXPECT_EQ(list->ids[r.position], r.id) << r.text;
    EXPECT_EQ(list->colours[r.position], r.colour) << r.text;
  }
  // The same id stands for C12/15 and LC12/13: the mask tells them apart.
  EXPECT_EQ(Grade_List_Find(list, 5, 0), 6);
  EXPECT_EQ(Grade_List_Find(list, 5, kGradeLightweight), 22);
  EXPECT_EQ(Grade_List_Find(list, kFreeConcreteId, 0), 34);
  EXPECT_EQ(Grade_List_Find(list, 99, 0), 0) << "not found is the first entry";
  Grade_List_Free(list);
}

// Three old steels and a separator come first, so the two newer steels sit at positions 4 and 5,
// and the free steel follows the second separator at 7. Modes 1 and 2 differ in the names at 4 and
// 5.
TEST(GradeList, SteelLists) {
  Grade_List* newer = Steel_Grade_List_Create(2);
  const std::vector<std::string> texts = Texts(newer);
  ASSERT_EQ(newer->count, 8);
  EXPECT_EQ(texts[4], "B500A");
  EXPECT_EQ(texts[5], "B500B");
  EXPECT_EQ(texts[7], "frei");
  EXPECT_EQ(newer->ids[7], kFreeSteelId);
  EXPECT_EQ(newer->flags[7], kGradeFreeSteel);
  EXPECT_EQ(newer->flags[0], kGradeOldSteel);
  Grade_List* named = Steel_Grade_List_Create(1);
  EXPECT_EQ(Texts(named)[4], "BSt 500 (A)");
  Grade_List* shorter = Steel_Grade_List_Create(0);
  EXPECT_EQ(shorter->count, 3);
  EXPECT_EQ(Texts(shorter)[1], "BSt 420 S");
  Grade_List_Free(newer);
  Grade_List_Free(named);
  Grade_List_Free(shorter);
}

// For a position inside the list the result is the id, not the position: 7 gives 5. Outside it,
// the position comes back unchanged and the id is -1, so 8 gives 8 and callers have to look at the
// id to notice.
TEST(GradeList, GetStepsBackOverSeparators) {
  Grade_List* steel = Steel_Grade_List_Create(2);
  struct Case {
    const char* name;
    int position;
    int result, id, flags;
  } cases[] = {
      {"first entry", 0, 0, 0, kGradeOldSteel},
      {"separator: the entry before it", 3, 2, 2, kGradeOldSteel},
      {"second separator", 6, 4, 4, 0},
      {"free steel", 7, kFreeSteelId, kFreeSteelId, kGradeFreeSteel},
      {"beyond the list", 8, 8, -1, 0},
      {"negative", -1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    // The start value 77 occurs in no expected row, so an output that Get failed to write would
    // show.
    int id = 77, flags = 77;
    EXPECT_EQ(Grade_List_Get(steel, c.position, &id, &flags), c.result) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  int id = 0;
  EXPECT_EQ(Grade_List_Get(steel, 5, &id, nullptr), 4) << "flags may be null";
  Grade_List_Free(steel);

  // A list starting with a separator does not step below its first entry.
  Grade_List* odd = Concrete_Grade_List_Create(1, 0);
  // The create functions put a grade first, so the leading separator has to be made by hand. The
  // -1 expected below is the id of that entry, not an outside position handed back.
  odd->flags[0] = kGradeSeparator;
  odd->ids[0] = -1;
  EXPECT_EQ(Grade_List_Get(odd, 0, &id, nullptr), -1);
  Grade_List_Free(odd);
}

TEST(GradeList, LinkModeSwitch) {
  // The mode is process-wide, so this expects that nothing has set it before in the same run.
  EXPECT_EQ(Get_Free_Grade_Link_Mode(), 0);
  Set_Free_Grade_Link_Mode(1);
  EXPECT_EQ(Get_Free_Grade_Link_Mode(), 1);
}

// The free definition dialogs, driven by the scripted user.
class FreeDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override { Init_Prop_Sheets(); }
  // Runs after a failed assertion too, so a script left unfinished is stopped before the property
  // sheets go away.
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // Record is deduced from the dialog function and the record pointer, so one helper serves both
  // concrete and steel.
  template <typename Record>
  int Run(const char* script, int (*dialog)(Record*), Record* record) {
    // The script must be running before the dialog opens, because the dialog call returns only
    // once the script has closed it. Events still queued afterwards are then consumed, so they
    // cannot reach a later dialog.
    Start_Script(script, "free definition test");
    const int result = dialog(record);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
};

TEST_F(FreeDefinitionTest, ConcreteConfirmedKeepsTheEdit) {
  Betonguete_Satz c;
  // Starting from another class makes the name check below meaningful: C25/30 can only come from
  // the dialog's own start values.
  Init_Betonguete(&c, 9, 0, 2200.0);  // C55/67
  const int result =
      Run("sheet \"Freie Definition des Betons\"\n"
          "expect text \"E-Modul automatisch ermitteln\"\n"
          "expect value \"ck\" 25.00\n"
          "set \"ck\" 40\n"
          "snapshot \"freie-definition-beton\"\n"
          "click \"bestätigen\"\n",
          Free_Concrete_Definition, &c);
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(c.name, "C25/30") << "the definition starts from C25/30";
  // The field shows 40 and the record stores 40000, a factor of 1000.
  EXPECT_DOUBLE_EQ(c.fck, 40000.0);
  EXPECT_DOUBLE_EQ(c.eps_c2, -0.002) << "shown as 2.000 per mille, stored as a ratio";
  // The modulus follows fck while the automatic flag is set: DIN 1045-1
  // with fcm = 48, αi = 0.8 + 48/440.
  EXPECT_NEAR(c.ecm, Calc_Ecm_DIN1045_1(40000.0), 0.5);
  // The pointer to the record is cleared when the dialog ends, so no page code can reach this
  // local variable afterwards.
  EXPECT_EQ(Free_Concrete_Record(), nullptr);
  EXPECT_EQ(Step_Dialog_Depth(), 0);
}

TEST_F(FreeDefinitionTest, CancelPutsTheRecordBackAsItWas) {
  // A concrete the user defined before: cancelling a new edit must not
  // turn it into C25/30.
  Betonguete_Satz c;
  Init_Betonguete(&c, 3, 0, 2200.0);
  std::strcpy(c.name, "mein Beton");
  c.fck = 33000.0;
  c.ecm = 31000000.0;
  c.kennung = 0;
  const Betonguete_Satz before = c;
  const int result =
      Run("sheet \"Freie Definition des Betons\"\n"
          "set \"ck\" 40\n"
          "click \"abbrechen\"\n",
          Free_Concrete_Definition, &c);
  EXPECT_EQ(result, 0);
  // Comparing the bytes also covers fields that the test does not name, such as those the start
  // values overwrite.
  EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0) << c.name << " " << c.fck;

  // The same for steel. The script enters 600 where the record holds 550000, so either a kept edit
  // or leftover start values would change the bytes.
  Betonstahl_Satz s;
  std::strcpy(s.name, "mein Stahl");
  s.fyk = 550000.0;
  s.ftk = 580000.0;
  s.eps_uk = 0.05;
  s.es = 205000000.0;
  const Betonstahl_Satz steel_before = s;
  EXPECT_EQ(Run("sheet \"Freie Definition des Stahls\"\n"
                "set \"yk\" 600\n"
                "click \"abbrechen\"\n",
                Free_Steel_Definition, &s),
            0);
  EXPECT_EQ(std::memcmp(&s, &steel_before, sizeof s), 0) << s.name << " " << s.fyk;
  EXPECT_EQ(Free_Steel_Record(), nullptr);
}

TEST_F(FreeDefinitionTest, SteelConfirmed) {
  // No values are set here: the 500.00 and 25.000 the script expects come from the dialog's start
  // values.
  Betonstahl_Satz s;
  const int result =
      Run("sheet \"Freie Definition des Stahls\"\n"
          "expect value \"yk\" 500.00\n"
          "expect value \"su\" 25.000\n"
          "set \"yk\" 550\n"
          "snapshot \"freie-definition-stahl\"\n"
          "click \"bestätigen\"\n",
          Free_Steel_Definition, &s);
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(s.name, "BSt 500 (A)");
  EXPECT_DOUBLE_EQ(s.fyk, 550000.0);
  // The field shows 25.000 per mille, stored as the ratio 25 / 1000.
  EXPECT_DOUBLE_EQ(s.eps_uk, 0.025);
}

}  // namespace
