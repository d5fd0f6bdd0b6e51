/*
 * Drives the walk over the verification tree, the mark and match helpers, the editor buttons, the
 * index lists, the folder link and the narrowing of a matrix view on small data built in memory.
 * The walk and the iterators share a callback protocol: 1 goes on, 0 stops and becomes the result
 * of the whole run, and -1 from an iterator callback removes the object. Callbacks keep no state
 * of their own but reach it through the user pointer. The button test works on installed hooks, so
 * the order of its calls matters.
 */
#include "tarvextr/actions/nwwalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nad/nadedit.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"

namespace nwwalk_test {

using einw_testing::Container;

struct Log {
  std::vector<std::string> calls;
  std::string stop_at;
};

Log& L(void* user) { return *static_cast<Log*>(user); }
// The label is logged before the answer is chosen, so the call that stops the walk is itself in
// the log: with stop_at "K2" the list ends in "K2".
int Record(void* user, const std::string& what) {
  L(user).calls.push_back(what);
  return what == L(user).stop_at ? 0 : 1;
}

// The lambdas capture nothing and find the log through user, so the log must outlive each walk.
// Capital K marks a collective of the verification itself, small g one reached through a group.
Nw_Visitor Visitor(Log* log) {
  Nw_Visitor v{};
  v.begin_nachweis = [](Nachweise*, Nachweis* n, void* u) { return Record(u, "N" + std::to_string(n->head.number)); };
  v.extremierung = [](Nachweise*, Nachweis*, Extremierung* e, void* u) {
    return Record(u, "E" + std::to_string(e->head.number));
  };
  v.lastkollektiv = [](Nachweise*, Nachweis*, Lastkollektiv* k, void* u) {
    return Record(u, "K" + std::to_string(k->head.number));
  };
  v.begin_gruppe = [](Nachweise*, Nachweis*, LastkollektivGruppe* g, void* u) {
    return Record(u, "G" + std::to_string(g->head.number));
  };
  v.gruppe_lastkollektiv = [](Nachweise*, Nachweis*, Lastkollektiv* k, void* u) {
    return Record(u, "g" + std::to_string(k->head.number));
  };
  v.end_nachweis = [](Nachweise*, Nachweis* n, void* u) { return Record(u, "/N" + std::to_string(n->head.number)); };
  v.user = log;
  return v;
}

TEST(NwWalk, VisitsInOrderAndStops) {
  Nw_Provider_Guard guard(nw_testing::Test_Provider());
  Nachweise* tree = New_Nachweise();
  for (int n = 1; n <= 2; ++n) {
    Nachweis* v = Create_Nachweis_In(tree, 0, n, n, nullptr, 41 + n, nullptr);
    Create_Extremierung_In(v, 2, 1, 1, nullptr);
    Create_Lastkollektiv_In(v, 2, 1, 1, nullptr);
    Create_Lastkollektiv_In(v, 2, 2, 2, nullptr);
    nw_testing::Add_Group(v, 1, 2);
  }
  Log all;
  Nw_Visitor visitor = Visitor(&all);
  EXPECT_EQ(Walk_Nachweise(tree, &visitor, nullptr, nullptr), 1);
  // Within a verification the extremes come first, then its own collectives, then each group
  // followed by its members, and the closing call last.
  const std::vector<std::string> one = {"N1", "E1", "K1", "K2", "G1", "g1", "g2", "/N1"};
  std::vector<std::string> both = one;
  for (const char* s : {"N2", "E1", "K1", "K2", "G1", "g1", "g2", "/N2"}) both.push_back(s);
  EXPECT_EQ(all.calls, both) << "end-group left empty is skipped";
  Log filtered;
  visitor = Visitor(&filtered);
  // The filter answers 1 for number 2 only. Verification 1 is passed over without even its begin
  // call, yet the result stays 1, because skipping is not stopping.
  EXPECT_EQ(Walk_Nachweise(
                tree, &visitor, [](Nachweis* v, void*) { return v->head.number == 2 ? 1 : 0; }, nullptr),
            1);
  EXPECT_EQ(filtered.calls.front(), "N2");
  Log stopped;
  stopped.stop_at = "K2";
  visitor = Visitor(&stopped);
  // A 0 ends the whole walk, not just the current level: neither the group nor "/N1" follows, so
  // cleanup placed in end_nachweis does not run after a stop.
  EXPECT_EQ(Walk_Nachweise(tree, &visitor, nullptr, nullptr), 0);
  EXPECT_EQ(stopped.calls, (std::vector<std::string>{"N1", "E1", "K1", "K2"})) << "nothing after the 0";
  // A missing tree answers 0 as well, so the result alone does not tell it from a stopped walk.
  EXPECT_EQ(Walk_Nachweise(nullptr, &visitor, nullptr, nullptr), 0);
  Free_Nachweise(tree);
}

TEST(NwWalk, MarksAndMatches) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Lastfall* l1 = k.Case(g, 1, 4);
  // An imperfection is stored as a load case whose number is encoded; the search for -2 further
  // down finds this one.
  Lastfall* imp = k.Case(g, 1, Imperfektion_Number(2));
  Nachweise* tree = New_Nachweise();
  // The context holds the tree from here on and its Reset frees it, so freeing it here too while
  // it is current would release it twice.
  Set_Current_Nachweise(tree);
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 41, nullptr);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 2, 1, 1, nullptr);
  Add_Lastkollektiv_Entry(lk, 2, l1, 1.0, 1.0);
  Add_Lastkollektiv_Entry(lk, 2, imp, 1.0, 1.0);

  EXPECT_EQ(Is_Marked(l1), 1) << "unmarked: an iterator keeps it";
  EXPECT_EQ(Remove_Marked_Object(l1), 1);
  EXPECT_EQ(Mark_Object(l1), 1);
  // The mark is a bit added to the type, so the stored type no longer compares equal to plain 1
  // while it is set.
  EXPECT_EQ(l1->head.type, 1 | kEinwMark);
  EXPECT_EQ(Is_Marked(l1), -1);
  // As an iterator answer the marked load case goes, with its references.
  EXPECT_EQ(For_Each_Lastfall(k.c, [](Lastfall* lf, int*, void*) { return Remove_Marked_Object(lf); }, nullptr), 1);
  EXPECT_EQ(Count_Lastfaelle_Of_Einwirkung(g), 1);
  // The entry of the removed load case went with it, and the one for the imperfection moved up to
  // index 0.
  ASSERT_EQ(Count_Lastkollektiv_Entries(lk), 1);
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->target, imp);
  int word = 5;
  // The same bit also works on a bare int and on the kind of a collective's entry.
  Mark_Word(&word);
  EXPECT_EQ(word, 5 | kEinwMark);
  Mark_Entry(Get_Lastkollektiv_Entry(lk, 0));
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->kind, 2 | kEinwMark);
  EXPECT_EQ(Remove_Marked_Word(&word), -1);

  // Matches stop the walk and name where they found it.
  Nw_Match m{-2, 0, {0, 0, 0}, nullptr, nullptr};
  EXPECT_EQ(For_Each_Lastfall(
                k.c,
                [](Lastfall* lf, int* pos, void* match) {
                  return Match_By_Number_Or_Imperfektion(lf, pos, static_cast<Nw_Match*>(match));
                },
                &m),
            0);
  EXPECT_EQ(m.found, 1);
  EXPECT_EQ(m.object, imp);
  EXPECT_EQ(m.action, g);
  // index holds one position per level: index[0] for the action, index[1] for the load case within
  // it. The imperfection was second and is now at 0 because the first load case was removed.
  EXPECT_EQ(m.index[1], 0);
  Nw_Match by_id{1, 0, {0, 0, 0}, nullptr, nullptr};
  EXPECT_EQ(For_Each_Einwirkung(
                k.c, [](Einwirkung* a, int* pos, void* match) { return Match_By_Id(a, pos, static_cast<Nw_Match*>(match)); },
                &by_id),
            0);
  EXPECT_EQ(by_id.object, g);
  EXPECT_EQ(by_id.index[0], 0);
  // Nothing carries number 77, so the iteration runs to its end and answers 1, and found keeps its
  // 0.
  Nw_Match none{77, 0, {0, 0, 0}, nullptr, nullptr};
  EXPECT_EQ(For_Each_Einwirkung(
                k.c,
                [](Einwirkung* a, int* pos, void* match) { return Match_By_Number(a, pos, static_cast<Nw_Match*>(match)); },
                &none),
            1);
  EXPECT_EQ(none.found, 0);
}

TEST(NwWalk, EditorButtonsAndIndexLists) {
  // Static, because lambdas without captures can reach no ordinary local. It is set to 0 again
  // below so that a repeated run in the same process starts afresh.
  static int opened = 0;
  opened = 0;
  // The answer is 6 plus the number of openings, so the 7 below shows both that the sheet's result
  // is passed on and that it was opened once.
  Install_NAD_Parameter_Sheet([] { return ++opened + 6; });
  EXPECT_EQ(Edit_NAD_Button(), 0);
  EXPECT_EQ(opened, 0) << "no hook: the sheet is not opened";
  Set_NAD_Available_Hook([] { return 1; });
  EXPECT_EQ(Edit_NAD_Button(), 7) << "the sheet's answer";
  EXPECT_EQ(opened, 1);
  Install_NAD_Parameter_Sheet(nullptr);
  EXPECT_EQ(Edit_NAD_Button(), 0) << "no sheet installed";
  EXPECT_EQ(Edit_Detailpoints_Button(), nullptr);
  static int edited = 0;
  Set_Detailpunkte_Editor_Hook([]() -> void* { return &edited; });
  EXPECT_EQ(Edit_Detailpoints_Button(), &edited);

  int* list = Make_Index_List(3);
  ASSERT_NE(list, nullptr);
  // This list counts from 1, whereas the second of the three lists below counts from 0.
  EXPECT_EQ(std::vector<int>(list, list + 3), (std::vector<int>{1, 2, 3}));
  Free_Index_List(list);
  // Length 0 gives NULL, not an empty list.
  EXPECT_EQ(Make_Index_List(0), nullptr);
  int *a, *b, *c;
  // The first length applies to b and the second to c, which is filled with zeros.
  ASSERT_EQ(Make_Index_Lists(3, 2, &a, &b, &c), 1);
  EXPECT_EQ(std::vector<int>(b, b + 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(std::vector<int>(c, c + 2), (std::vector<int>{0, 0}));
  Free_Index_Lists(a, b, c);
  // The pointers still hold the freed lists here; the failing call has to overwrite a with NULL.
  EXPECT_EQ(Make_Index_Lists(0, 2, &a, &b, &c), 0);
  EXPECT_EQ(a, nullptr);
}


// A load case joins the folder whose id its column of the row holds; a
// value of 0 or less, or a load case without action, changes nothing.
TEST(LinkLastfallFolder, FolderOfTheIdInTheLoadCasesColumn) {
  Container c;
  Einwirkung* a = c.Action(0, 1, 1);
  Lastfallordner* f7 = Add_New_Lastfallordner(a, 0, 0, 1, 7, "Wind", 0, nullptr, nullptr);
  Lastfallordner* f9 = Add_New_Lastfallordner(a, 0, 0, 2, 9, "Schnee", 0, nullptr, nullptr);
  ASSERT_NE(f7, nullptr);
  ASSERT_NE(f9, nullptr);
  Lastfall* lc = c.Case(a, 1, 1);
  // Columns count from 1, so column 2 reads row[1], which is 7.
  const int row[] = {9, 7, 0, 42};
  struct Case {
    const char* name;
    int column;
    Lastfallordner* folder;
  };
  // The order of the cases matters: column 3 holds 0 and must keep f9 from the case before it,
  // while the unknown id 42 in column 4 clears the link.
  const Case cases[] = {{"column 2: id 7", 2, f7}, {"column 1: id 9", 1, f9}, {"column 3: 0 keeps", 3, f9},
                        {"column 4: no such folder", 4, nullptr}};
  for (const Case& k : cases) {
    EXPECT_EQ(Link_Lastfall_Folder(lc, k.column, row), 1) << k.name;
    EXPECT_EQ(lc->folder, k.folder) << k.name;
  }
  Lastfall alone{};
  EXPECT_EQ(Link_Lastfall_Folder(&alone, 1, row), 1);
  EXPECT_EQ(alone.folder, nullptr) << "no action";
}

// Three rows of two values; the view is cut to one of them.
double g_rows[3][2] = {{1, 2}, {3, 4}, {5, 6}};
// Accepts only 11 and 12 in this order, which proves that the narrowing passes both keys through
// unchanged. On refusal it leaves the view untouched, so any clearing is the caller's work.
int Three_Rows(void* user, int a, int b, ResultMatrix* view) {
  if (user || a != 11 || b != 12) return 0;
  *view = ResultMatrix{&g_rows[0][0], 3, 2, 2};
  return 1;
}

TEST(NarrowToRow, OneRowOfTheViewOrACleared) {
  struct Case {
    int row;
    double first;  // 0: cleared
  };
  // Rows count from 0: row 2 is {5, 6}, so 5 is expected first and 6 after it. Row 3 is one past
  // the end. No row starts with 0, which leaves 0 free to mean a cleared view.
  const Case cases[] = {{0, 1}, {2, 5}, {3, 0}, {-1, 0}};
  for (auto narrow : {&Narrow_To_Row, &Narrow_To_Row_Checked})
    for (const Case& k : cases) {
      ResultMatrix view{};
      const int ok = narrow(&Three_Rows, nullptr, 11, k.row, 12, &view);
      EXPECT_EQ(ok, k.first != 0 ? 1 : 0) << k.row;
      if (k.first == 0) {
        EXPECT_EQ(view.data, nullptr) << k.row;
        continue;
      }
      ASSERT_NE(view.data, nullptr);
      EXPECT_EQ(view.rows, 1);
      EXPECT_EQ(view.columns, 2);
      EXPECT_EQ(view.data[0], k.first) << k.row;
      EXPECT_EQ(view.data[1], k.first + 1) << k.row;
    }
  // The view is filled beforehand so that a stale pointer left behind by a failing call would
  // show.
  ResultMatrix view{&g_rows[0][0], 3, 2, 2};
  EXPECT_EQ(Narrow_To_Row(nullptr, nullptr, 11, 0, 12, &view), 0);
  EXPECT_EQ(view.data, nullptr) << "no get";
  view = ResultMatrix{&g_rows[0][0], 3, 2, 2};
  EXPECT_EQ(Narrow_To_Row_Checked(&Three_Rows, nullptr, 0, 0, 12, &view), 0);
  EXPECT_EQ(view.data, nullptr) << "get fails";
}

}  // namespace
