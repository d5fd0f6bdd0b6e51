/*
 * Checks the look-ups against one small fixture model whose ids, numbers and positions all differ,
 * so that a mix-up between them shows. SetUp resets the state and builds the model anew for each
 * fixture test, and TearDown clears it again, which lets the import test add and delete records
 * freely. The list test also opens a property sheet, because the fill functions write into a real
 * control. The palette test stands outside the fixture and needs no model records.
 */
#include "einwedit/einwlookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace einwlookup_test {

// Actions 1 "G" (class 1) and 2 "Q" (class 2, wind); load cases 1 and 2 of
// G, 3 in a bridge folder of Q (subtype 11), 4 without action (kind 2,
// group 3); imperfections with ids 7 and 9 and the numbers 1 and 2.
struct EinwlookupModel : ::testing::Test {
  void SetUp() override {
    // Resets before building, so records or texts left by an earlier test can't shift positions
    // and counts.
    Reset_All_State();
    g = Action("G", 1, 1, 1, 1);
    q = Action("Q", 2, 2, 2, 8);
    // Created before the bridge folder, which therefore has ordinal 2. No load case lies in it, so
    // kind code 1 counts one folder but no load cases.
    Einwirk_Model_Ordner* plain = New_Model_Ordner();
    plain->kind = 1;
    plain->action = q;
    bridge = New_Model_Ordner();
    bridge->kind = 2;
    bridge->subtype = 11;
    bridge->action = q;
    // Load case 1 has id 11 and position 0, and so on up to number 4, id 14 and position 3.
    Case("Eigengewicht", 1, 11, g, nullptr, 1, 1);
    Case("Ausbau", 2, 12, g, nullptr, 1, 1);
    Case("Wind links", 3, 13, q, bridge, 1, 1);
    Case("lose", 4, 14, nullptr, nullptr, 2, 3);
    Imperfection("Vorkrümmung", 1, 7, 1);
    Imperfection("Schiefstellung", 2, 9, 2);
  }
  void TearDown() override { Reset_All_State(); }
  // Writes room characters and the terminator, so target needs room + 1 bytes. A text longer than
  // room is cut.
  static void Pad(char* target, int room, const char* text) {
    std::string t = text;
    t.resize(static_cast<size_t>(room), ' ');
    std::memcpy(target, t.c_str(), static_cast<size_t>(room) + 1);
  }
  static Einwirk_Model_Einwirkung* Action(const char* name, int number, int id, int cls, int sub) {
    Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
    Pad(a->name, kModelNameSize - 1, name);
    a->number = number;
    a->id = id;
    a->action_class = cls;
    a->subclass = sub;
    return a;
  }
  static void Case(const char* name, int number, int id, Einwirk_Model_Einwirkung* a, Einwirk_Model_Ordner* f,
                   int kind, int group) {
    Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
    Pad(lc->name, kModelNameSize - 1, name);
    lc->number = number;
    lc->id = id;
    lc->action = a;
    lc->folder = f;
    lc->kind = kind;
    lc->group = group;
    // Set by hand because the records are filled in directly; it ends at 14, the base from which
    // New_Import_Lastfall takes the next id.
    Get_Einwirk_Model()->max_load_case_id = std::max(Get_Einwirk_Model()->max_load_case_id, id);
  }
  // The ids 7 and 9 leave a gap, so an id can't pass for a position or a number.
  static void Imperfection(const char* name, int number, int id, int kind) {
    Einwirk_Model_Imperfektion* imp = New_Model_Imperfektion();
    Pad(imp->name, kModelNameSize - 1, name);
    imp->number = number;
    imp->id = id;
    imp->kind = kind;
  }
  Einwirk_Model_Einwirkung* g = nullptr;
  Einwirk_Model_Einwirkung* q = nullptr;
  Einwirk_Model_Ordner* bridge = nullptr;
};

TEST_F(EinwlookupModel, TranslationsBetweenIdsNumbersAndPositions) {
  struct Row {
    int type, id, number, position;
  };
  // The same expectations run for both record types; for load cases id 13, number 3 and position 2
  // must lead to each other.
  for (const Row r : {Row{kModelLastfaelle, 13, 3, 2}, Row{kModelImperfektionen, 9, 2, 1}}) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(Model_Position_Of_Id(r.type, r.id), r.position);
    EXPECT_EQ(Model_Id_At_Position(r.type, r.position), r.id);
    EXPECT_EQ(Model_Id_Of_Number(r.type, r.number), r.id);
    EXPECT_EQ(Model_Number_Of_Id(r.type, r.id), r.number);
    EXPECT_NE(Model_Record_Of_Id(r.type, r.id), nullptr);
    // Absent ones: -1 for positions and ids at positions, 0 for ids and
    // numbers, none for records.
    EXPECT_EQ(Model_Position_Of_Id(r.type, 99), -1);
    // Position 5 lies past the end of both lists, which hold 4 and 2 records.
    EXPECT_EQ(Model_Id_At_Position(r.type, 5), -1);
    EXPECT_EQ(Model_Id_Of_Number(r.type, 99), 0);
    EXPECT_EQ(Model_Number_Of_Id(r.type, 99), 0);
    EXPECT_EQ(Model_Record_Of_Id(r.type, 99), nullptr);
  }
  EXPECT_EQ(Model_Count(kModelLastfaelle), 4);
  EXPECT_EQ(Model_Count(kModelImperfektionen), 2);
  EXPECT_EQ(Model_Count(3), 0) << "another type yields nothing";
  // Id 11 exists among the load cases, but type 0 selects no list, so it isn't found.
  EXPECT_EQ(Model_Position_Of_Id(0, 11), -1);
  int actions = 0, cases = 0, imperfections = 0;
  Model_Counts(&actions, &cases, &imperfections);
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(cases, 4);
  EXPECT_EQ(imperfections, 2);
}

TEST_F(EinwlookupModel, FoldersByKindCodeAndOrdinals) {
  // Kind codes: 0 and 1 as they are, any other kind 101 + subtype.
  EXPECT_EQ(Count_Ordner_Of_Kind(1), 1);
  // The bridge folder has kind 2 and subtype 11: 101 + 11 = 112. Its plain kind 2 is no code and
  // counts nothing.
  EXPECT_EQ(Count_Ordner_Of_Kind(112), 1);
  EXPECT_EQ(Count_Ordner_Of_Kind(2), 0);
  EXPECT_EQ(Count_Lastfaelle_Of_Ordnertyp(112), 1);
  EXPECT_EQ(Count_Lastfaelle_Of_Ordnertyp(1), 0);
  EXPECT_EQ(Ordner_Ordinal(bridge), 2);
  EXPECT_EQ(Ordner_By_Ordinal(2), bridge);
  // With two folders, 3 is the first ordinal past the end and 0 lies just before the first.
  EXPECT_EQ(Ordner_By_Ordinal(3), nullptr);
  EXPECT_EQ(Ordner_By_Ordinal(0), nullptr);
}

TEST_F(EinwlookupModel, PropertiesAndLabelsOfLoadCasesAndImperfections) {
  // Set before the properties are read, as the class texts compared below are expected under this
  // view.
  Set_Code_View(0);
  // Reused for several load cases. Its text pointers lead into storage shared by the calls, so
  // each set is compared before the next call.
  Model_Lastfall_Info info;
  ASSERT_EQ(Model_Lastfall_Props(11, &info), 1);
  EXPECT_STREQ(info.name, "Eigengewicht");
  EXPECT_EQ(info.kind, 1);
  EXPECT_EQ(info.group, 1);
  EXPECT_EQ(info.action_number, 1);
  EXPECT_STREQ(info.action_name, "G");
  EXPECT_STREQ(info.class_text, "ständige Lasten");
  // In a folder: the folder's kind + 1 and 99.
  ASSERT_EQ(Model_Lastfall_Props(13, &info), 1);
  // The bridge folder has kind 2, so 2 + 1 = 3, although the load case itself was made with kind
  // 1.
  EXPECT_EQ(info.kind, 3);
  EXPECT_EQ(info.group, 99);
  EXPECT_STREQ(info.class_text, "veränderliche Windlasten");
  ASSERT_EQ(Model_Lastfall_Props(14, &info), 1);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(info.group, 3);
  EXPECT_STREQ(info.action_name, "keine Zuordnung");
  EXPECT_STREQ(info.class_text, "wird bei den Nachweisen nicht berücksichtigt");
  EXPECT_EQ(Model_Lastfall_Props(99, &info), 0);

  int number = 0, a = 0, b = 0;
  EXPECT_STREQ(Model_Lastfall_Label(13, &number, &a, &b), "3: Wind links");
  EXPECT_EQ(number, 3);
  EXPECT_EQ(a, 2) << "the folder's kind";
  EXPECT_EQ(b, 11) << "its subtype";
  EXPECT_STREQ(Model_Lastfall_Label(14, &number, &a, &b), "4: lose");
  // Again 2, but this time it is the load case's own kind, as it lies in no folder; b is then its
  // group.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(Model_Lastfall_Label(99, &number, &a, &b), nullptr);
  int kind = 0;
  EXPECT_STREQ(Model_Imperfektion_Label(9, &number, &kind), "2: Schiefstellung");
  EXPECT_EQ(number, 2);
  EXPECT_EQ(kind, 2);
  EXPECT_STREQ(Model_Imperfektion_Label(99, &number, &kind), " ??? ");
  // number and kind still held 2 from the call before, so the zeros prove that both are written
  // for an absent id.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(Model_Lastfall_Payload(11), nullptr);
  EXPECT_EQ(Model_Imperfektion_Payload(7), nullptr);
}

TEST_F(EinwlookupModel, ListsOfNumbersAndLabels) {
  Init_Prop_Sheets();
  // The list control needs a defined sheet to belong to, so this comes before
  // Add_Stringlist_to_PS.
  Define_Prop_Sheet(0, 0, 300, 200, 1, 1, "Liste", 4, 1);
  int index = 0;
  const int list = Add_Stringlist_to_PS(10, 40, 0, 3, 20, 5, 10, &index);
  // Reads the control afresh on each use, because a copy taken earlier would not show a later
  // fill.
  auto entries = [&] {
    PS_Control_Info info;
    EXPECT_TRUE(PS_Control(list, &info));
    return std::make_pair(info.entries, info.activity);
  };
  // Four records are reported though five entries stand in the list; "neu" is extra.
  EXPECT_EQ(Fill_Model_Number_List(kModelLastfaelle, list, 1, 1), 4);
  EXPECT_EQ(entries().first, (std::vector<std::string>{"  1", "  2", "  3", "  4", "neu"}));
  // Fills the same control again: the two labels alone must remain, which shows that the five
  // former entries were removed.
  EXPECT_EQ(Fill_Model_Label_List(kModelImperfektionen, list, -1), 2);
  EXPECT_EQ(entries().first, (std::vector<std::string>{"1: Vorkrümmung", "2: Schiefstellung"}));
  EXPECT_EQ(entries().second, -1);
  Undefine_Prop_Sheet();
  Exit_Prop_Sheets();
}

TEST_F(EinwlookupModel, ImportedLoadCasesAreMarkedKeptOrDropped) {
  // Position 1 is 0-based and means the second action, Q.
  const int id = New_Import_Lastfall(1, "Import", 3);
  ASSERT_EQ(id, 15) << "one above the largest id";
  // A pointer into the model's own record, so the changes made by the calls below can be seen
  // through it. It must not be used after the dropping call.
  const auto* lc = static_cast<const Einwirk_Model_Lastfall*>(Model_Record_Of_Id(kModelLastfaelle, id));
  ASSERT_NE(lc, nullptr);
  EXPECT_EQ(lc->number, 5);
  EXPECT_EQ(lc->action, q);
  EXPECT_EQ(lc->folder, nullptr);
  EXPECT_EQ(lc->kind, 1);
  EXPECT_EQ(lc->load_count, 3);
  EXPECT_EQ(lc->import_mark, 1);
  // "Import" has 6 characters and is filled up with 18 blanks to 24.
  EXPECT_EQ(std::string(lc->name), "Import                  ");
  EXPECT_EQ(Drop_Import_Lastfall(id, 1), 1);
  EXPECT_EQ(lc->import_mark, 0) << "kept";
  EXPECT_EQ(Mark_Import_Lastfall(id), 1);
  // Made the current load case on purpose, to see that dropping it also clears the selection.
  Get_Einwirk_Model()->current_load_case = const_cast<Einwirk_Model_Lastfall*>(lc);
  EXPECT_EQ(Drop_Import_Lastfall(id, 0), 1);
  // From here on the record is freed, so the checks go by id and no longer through lc.
  EXPECT_EQ(Model_Record_Of_Id(kModelLastfaelle, id), nullptr);
  EXPECT_EQ(Get_Einwirk_Model()->current_load_case, nullptr);
  // A second drop of the same id finds no record and gives 0.
  EXPECT_EQ(Drop_Import_Lastfall(id, 0), 0);
  // The model has two actions, so position 7 lies outside the list; the load case is still made,
  // without an action.
  EXPECT_EQ(static_cast<const Einwirk_Model_Lastfall*>(Model_Record_Of_Id(kModelLastfaelle, New_Import_Lastfall(7, "x", 0)))
                ->action,
            nullptr)
      << "no action at a position past the list";
}

TEST(EinwlookupPalettes, TheTreePalettesAreMadeOnFirstUse) {
  // Clears the state first, so that the palettes are requested from a fresh start.
  Reset_All_State();
  const int* first = Model_Tree_Palette(0);
  ASSERT_NE(first, nullptr);
  // Palette 1: black, white, ... and -1 at the eleventh place.
  EXPECT_EQ(first[0], Nearest_Color_Index(0, 0, 0));
  EXPECT_EQ(first[1], Nearest_Color_Index(255, 255, 255));
  EXPECT_EQ(first[10], -1);
  // Palette 6 holds its -1 in the fourth place.
  EXPECT_EQ(Model_Tree_Palette_Table()[5][3], -1);
  // The existing comments count palettes from 1, the table from 0: palette 6 is row 5.
  EXPECT_EQ(Model_Tree_Palette_Table()[5][5], Nearest_Color_Index(255, 0, 0));
  // 10 is the first image past the valid range 0 to 9.
  EXPECT_EQ(Model_Tree_Palette(10), nullptr);
}

}  // namespace einwlookup_test
