/*
 * Checks the container of actions with its nested lists: lookup by number, id and overall index,
 * the list operations, the walks, deletion, effective categories, providers and parameter blocks.
 * The tests fill a fresh container through the helpers and compare numbers, names or visited
 * positions. A walk callback answers 1 to go on, 0 to stop and -1 to remove the current item. The
 * active provider and the category hook are shared state outside the container, so a change to
 * either reaches what is done after it.
 */
#include "tarvextr/actions/loadcase.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tarvextr/testing/einw_testing.h"

namespace loadcase_test {

using einw_testing::Container;
using einw_testing::Numbers;
using einw_testing::Test_Load;

// Actions 1 (permanent) and 2 (variable) with load cases 1..7 and the
// imperfection action with imperfections 1 and 2.
struct Seven : Container {
  // Load cases 1 to 3 go to action 1 and 4 to 7 to action 2. Only number 5 is called "Wind links",
  // so a search by that name has one match. The flag, not the class or the type, makes the third
  // action the imperfection action.
  Seven() {
    Einwirkung* g = Action(0, kKlasseStaendig, 1, "G");
    Einwirkung* q = Action(1, kKlasseVeraenderlich, 2, "Q");
    Einwirkung* imp = Action(1, kKlasseStaendig, 3, "Imperfektionen");
    imp->flags |= kEinwirkungFlagImperfektion;
    for (int n = 1; n <= 7; ++n) Case(n <= 3 ? g : q, 1, n, n == 5 ? "Wind links" : "Lf");
    Case(imp, 1, Imperfektion_Number(1));
    Case(imp, 1, Imperfektion_Number(2));
  }
};

// Nine load cases are 7 plus 2 imperfections. The maxima leave the imperfections out: 7 although
// numbers 50001 and 50002 exist, and 0 for the action that holds nothing else.
TEST(Einwirkungen, NumbersIdsAndImperfections) {
  Seven s;
  EXPECT_EQ(Count_Lastfaelle(s.c), 9);
  EXPECT_EQ(Max_Lastfall_Number(s.c), 7);
  EXPECT_EQ(Max_Lastfall_Id(s.c), 7);
  EXPECT_EQ(Max_Einwirkung_Number(s.c), 2) << "the imperfection action does not count";
  EXPECT_EQ(Max_Lastfall_Number_Of_Einwirkung(Get_Einwirkung(s.c, 2)), 0);
  const Lastfall* i1 = Find_Lastfall_By_Number(s.c, 50001);
  const Lastfall* i2 = Find_Lastfall_By_Id(s.c, 50002);
  EXPECT_TRUE(Is_Imperfektion_Lastfall(i1));
  EXPECT_EQ(Imperfektion_Index_Of_Number(i1), 1);
  EXPECT_EQ(Imperfektion_Index_Of_Number(i2), 2);
  EXPECT_EQ(Imperfektion_Index_Of_Id(i2), 2);
  EXPECT_FALSE(Is_Imperfektion_Lastfall(Find_Lastfall_By_Number(s.c, 7)));
  // An ordinary load case has no imperfection index, which is told by -1.
  EXPECT_EQ(Imperfektion_Index_Of_Number(Find_Lastfall_By_Number(s.c, 7)), -1);
  // Overall indices run through the actions in order.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Overall_Index_Of_Lastfall(s.c, Get_Lastfall_By_Index(s.c, i)), i);
  EXPECT_EQ(Get_Lastfall_By_Index(s.c, 9), nullptr);
  EXPECT_EQ(Get_Lastfall_By_Index(s.c, -1), nullptr);
  // Index 4 passes the three load cases of action 1 and lands on the second of action 2, which is
  // number 5.
  EXPECT_EQ(Get_Lastfall_By_Index(s.c, 4)->head.number, 5);
}

TEST(Einwirkungen, EmptyAndNullContainers) {
  Container e;
  // The casts give the braced list one element type; a bare nullptr beside e.c would not let it be
  // deduced.
  for (const Einwirkungen* c : {static_cast<const Einwirkungen*>(e.c), static_cast<const Einwirkungen*>(nullptr)}) {
    EXPECT_EQ(Count_Lastfaelle(c), 0);
    EXPECT_EQ(Max_Lastfall_Number(c), 0);
    EXPECT_EQ(Max_Einwirkung_Id(c), 0);
    EXPECT_EQ(Find_Lastfall_By_Number(c, 1), nullptr);
    EXPECT_EQ(Get_Lastfall_By_Index(c, 0), nullptr);
  }
  int calls = 0;
  // The generic lambda fits the callback type of each walk. The comma counts the call first and
  // then answers 1.
  auto count = [](auto*, int*, void* user) { return ++*static_cast<int*>(user), 1; };
  EXPECT_EQ(For_Each_Einwirkung(e.c, count, &calls), 0);
  EXPECT_EQ(For_Each_Lastfall(e.c, count, &calls), 0);
  EXPECT_EQ(For_Each_Lastfallordner(nullptr, count, &calls), 0);
  // 15 sets the four flag bits together; with no load there is still nothing to visit, and the
  // walk answers 0.
  EXPECT_EQ(For_Each_Lastobjekt(e.c, count, &calls, 15), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Add_Einwirkung(nullptr, nullptr), 0);
  EXPECT_EQ(Index_Of_Lastfall(nullptr, nullptr), -1);
}

// Takes one list through insertion, swap, sort and removal. The order expected in a check builds
// on the steps before it, so they cannot be rearranged.
TEST(Einwirkungen, ListOperations) {
  Seven s;
  Einwirkung* q = Get_Einwirkung(s.c, 1);
  // Naming q as owner does not put the load case into q's list; until an insertion succeeds it
  // still belongs to the test.
  Lastfall* extra = Create_Lastfall(1, 9, 9, "Schnee", 0, nullptr, q, nullptr);
  EXPECT_EQ(Insert_Lastfall_At(q, 5, extra), 0) << "count + 1 fails";
  ASSERT_EQ(Insert_Lastfall_At(q, 4, extra), 1) << "count appends";
  EXPECT_EQ(Index_Of_Lastfall(q, extra), 4);
  EXPECT_EQ(Find_Lastfall_Of_Einwirkung_By_Name(q, "Schnee"), extra);
  EXPECT_EQ(Find_Lastfall_Of_Einwirkung_By_Name(q, "schnee"), nullptr) << "case-sensitive";
  EXPECT_EQ(Find_Lastfall_Of_Einwirkung_By_Name(q, "Wind links"), Get_Lastfall(q, 1));
  EXPECT_EQ(Swap_Lastfaelle(q, 0, 4), 1);
  EXPECT_EQ(Swap_Lastfaelle(q, 0, 5), 0);
  // The list was 4, 5, 6, 7, 9 before the swap of the first and the last entry.
  EXPECT_EQ(Numbers(q), (std::vector<int>{9, 5, 6, 7, 4}));
  // Put in front of the other 5, it has to be in front of it after sorting too, which only a
  // stable sort ensures.
  Lastfall* other = Create_Lastfall(1, 5, 55, "zweite 5", 0, nullptr, q, nullptr);
  ASSERT_EQ(Insert_Lastfall_At(q, 0, other), 1);
  Sort_Lastfaelle(q);
  EXPECT_EQ(Numbers(q), (std::vector<int>{4, 5, 5, 6, 7, 9}));
  EXPECT_EQ(Get_Lastfall(q, 1), other) << "equal numbers keep their order";
  EXPECT_EQ(Remove_Lastfall_At(q, 1), other);
  // Removal from the list hands the load case back without freeing it, so the test has to.
  Free_Lastfall(other);
  // A missing entry sorts last.
  PtrArr list{};
  // Both headers live on the stack and the list holds only pointers to them. The entries are 3,
  // null, 1 before sorting and 1, 3, null after it.
  VUKParam a{}, b{};
  a.number = 3;
  b.number = 1;
  List_Append(&list, &a);
  PtrArr_Set(&list, 1, nullptr);
  PtrArr_Set(&list, 2, &b);
  List_Sort_By_Number(&list);
  EXPECT_EQ(List_Get(&list, 0), &b);
  EXPECT_EQ(List_Get(&list, 1), &a);
  EXPECT_EQ(List_Get(&list, 2), nullptr);
  PtrArr_Clear(&list);
}

TEST(Einwirkungen, IterationRemovesAndStops) {
  Seven s;
  std::vector<std::tuple<int, int, int>> seen;
  // -1 for every load case empties every action and frees the load cases.
  EXPECT_EQ(For_Each_Lastfall(
                s.c,
                [](Lastfall* lf, int* pos, void* user) {
                  static_cast<std::vector<std::tuple<int, int, int>>*>(user)->emplace_back(pos[0], pos[1],
                                                                                            lf->head.number);
                  return -1;
                },
                &seen),
            -1);
  ASSERT_EQ(seen.size(), 9u);
  // The fifth visit: three load cases went from action index 0, then number 4 was removed from
  // index 0 of the next action and number 5 took its place.
  EXPECT_EQ(seen[4], std::make_tuple(1, 0, 5)) << "the next item moved into index 0";
  EXPECT_EQ(Count_Lastfaelle(s.c), 0);
  // Emptied actions stay in the container; a walk over load cases removes nothing above them.
  EXPECT_EQ(Count_Einwirkungen(s.c), 3);

  Seven t;
  int calls = 0;
  EXPECT_EQ(For_Each_Einwirkung(
                t.c, [](Einwirkung*, int*, void* user) { return ++*static_cast<int*>(user), 0; }, &calls),
            0);
  EXPECT_EQ(calls, 1) << "0 stops at once";
  // -1 on an action frees it with its load cases; later ones move down.
  std::vector<int> actions;
  EXPECT_EQ(For_Each_Einwirkung(
                t.c,
                [](Einwirkung* a, int* pos, void* user) {
                  // Packs index and number into one value: action 1 gives 0 * 10 + 1 = 1, action 2
                  // gives 12, and action 3, moved down to index 1, gives 13 instead of 23.
                  static_cast<std::vector<int>*>(user)->push_back(pos[0] * 10 + a->head.number);
                  return a->head.number == 2 ? -1 : 1;
                },
                &actions),
            1);
  EXPECT_EQ(actions, (std::vector<int>{1, 12, 13}));
  // Load cases 1 to 3 and the two imperfections remain; 4 to 7 went with action 2.
  EXPECT_EQ(Count_Lastfaelle(t.c), 5);
  // Items appended during the walk are not visited.
  calls = 0;
  For_Each_Lastfall(
      t.c,
      [](Lastfall* lf, int*, void* user) {
        ++*static_cast<int*>(user);
        // Adds one load case per visit to the action being walked, so five visits make ten load
        // cases. If new ones were visited too, the walk would not end.
        Add_New_Lastfall(lf->action, 1, 99, 99, "neu", 0, nullptr, nullptr);
        return 1;
      },
      &calls);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(Count_Lastfaelle(t.c), 10);
}

// The visits of For_Each_Lastobjekt as "action/case/load" or
// "action/case/nested case/nested load".
std::vector<std::string> Visits(Einwirkungen* c, int flags) {
  std::vector<std::string> out;
  For_Each_Lastobjekt(
      c,
      [](Lastobjekt*, int* p, void* user) {
        std::string v = std::to_string(p[0]) + "/" + std::to_string(p[1]) + "/";
        // A negative p[2] means that the load lies in the nested action; p[3] and p[4] then give
        // the nested load case and the load in it. A p[0] of -1 stands for the sum action.
        v += p[2] >= 0 ? std::to_string(p[2]) : std::to_string(p[3]) + "." + std::to_string(p[4]);
        static_cast<std::vector<std::string>*>(user)->push_back(v);
        return 1;
      },
      &out, flags);
  return out;
}

TEST(Einwirkungen, LoadObjectsByFlags) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* q = k.Action(1, kKlasseVeraenderlich, 2, "Q");
  Lastfall* g1 = k.Case(g, 1, 1);
  k.Load(g1, 1.0);
  Lastfall* q1 = k.Case(q, 0, 2);
  k.Load(q1, 2.0);
  k.Load(q1, 3.0);
  const std::vector<std::string> plain = {"0/0/0", "1/0/0", "1/0/1"};
  EXPECT_EQ(Visits(k.c, 0), plain);
  EXPECT_EQ(Visits(k.c, 8), plain) << "flag 8 without sum action changes nothing";
  // A nested action of per-section load cases on q1.
  q1->nested = Create_Einwirkung(1, kKlasseVeraenderlich, 1, 0, 0, nullptr, 0, nullptr);
  // Gives nested load cases 0 and 1 with one load each, so their visits end in 0.0 and 1.0.
  for (int section = 0; section < 2; ++section) {
    Lastfall* part = Add_New_Lastfall(q1->nested, kLastfallAbschnitt, 2, 0, "Abschnitt", 0, nullptr, nullptr);
    k.Load(part, 4.0);
  }
  // A sum action holding one load.
  k.c->sum = Create_Einwirkung(0, kKlasseStaendig, 1, 0, 0, "Summe", 0, nullptr);
  k.Load(Add_New_Lastfall(k.c->sum, kLastfallSumme, 0, 0, "S", 0, nullptr, nullptr), 1.0);
  // Flag 2 visits the nested loads instead of the own ones, and 1 adds the own ones after them; g1
  // has no nested action and is visited by its own load in either case. Flag 8 visits the sum
  // action instead of the permanent one, and 4 brings the permanent one back.
  struct Row {
    int flags;
    std::vector<std::string> visits;
  } rows[] = {
      {0, plain},
      {2, {"0/0/0", "1/0/0.0", "1/0/1.0"}},
      {3, {"0/0/0", "1/0/0.0", "1/0/1.0", "1/0/0", "1/0/1"}},
      {8, {"-1/0/0", "1/0/0", "1/0/1"}},
      {12, {"-1/0/0", "0/0/0", "1/0/0", "1/0/1"}},
      {10, {"-1/0/0", "1/0/0.0", "1/0/1.0"}},
      {15, {"-1/0/0", "0/0/0", "1/0/0.0", "1/0/1.0", "1/0/0", "1/0/1"}},
  };
  for (const Row& r : rows) EXPECT_EQ(Visits(k.c, r.flags), r.visits) << "flags " << r.flags;
  // Removal by key works on the nested lists too.
  EXPECT_EQ(Remove_Lastobjekte_Of_Einwirkung(k.c, q, 2), 1) << "nested loads belong to the nested action";
  EXPECT_EQ(Remove_Lastobjekte_Of_Lastfall(k.c, q1, 0), -1);
  EXPECT_EQ(Count_Lastobjekte(q1), 0);
  // Takes what is left: the load of the sum action, that of g1 and the two nested ones. The own
  // loads of q1 went in the step before.
  EXPECT_EQ(Remove_All_Lastobjekte(k.c, 15), -1);
  EXPECT_EQ(Visits(k.c, 15), std::vector<std::string>{});
  EXPECT_EQ(Remove_All_Lastobjekte(k.c, 15), 0) << "none examined";
}

TEST(Einwirkungen, DeletionByIdentity) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Lastfallordner* f = Add_New_Lastfallordner(g, kOrdnerAlternativ, 0, 1, 1, "F", 0, nullptr, nullptr);
  Lastfall* lf = k.Case(g, 1, 1);
  Lastobjekt* load = k.Load(lf, 1.0);
  Lastobjekt stray{};
  // A load object without owner is left alone; this one lies on the stack and must not be freed.
  Remove_Lastobjekt(&stray);
  Remove_Lastobjekt(load);
  EXPECT_EQ(Count_Lastobjekte(lf), 0);
  EXPECT_EQ(Delete_Lastfallordner(k.c, f), 1);
  EXPECT_EQ(Count_Lastfallordner(g), 0);
  EXPECT_EQ(Delete_Lastfall(k.c, lf), 1);
  // The load case is already freed, so the search may only compare the address and must not read
  // through it.
  EXPECT_EQ(Delete_Lastfall(k.c, lf), 0) << "gone";
  EXPECT_EQ(Delete_Einwirkung(k.c, g), 1);
  EXPECT_EQ(Count_Einwirkungen(k.c), 0);
}

TEST(Einwirkungen, Categories) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Lastfallordner* alt = Add_New_Lastfallordner(g, kOrdnerAlternativ, 0, 1, 1, "A", 0, nullptr, nullptr);
  Lastfallordner* div = Add_New_Lastfallordner(g, kOrdnerGeteilt, 0, 2, 2, "D", 0, nullptr, nullptr);
  Lastfallordner* add = Add_New_Lastfallordner(g, kOrdnerAdditiv, 0, 3, 3, "B", 0, nullptr, alt);
  // The folder directly above decides: category 37 in the additive folder becomes 1, although that
  // folder itself lies in an alternative one. The own category counts only without a folder.
  struct Row {
    const char* name;
    int category;
    Lastfallordner* folder;
    int effective;
  } rows[] = {
      {"group H", 37, nullptr, 37},
      {"additive in an alternative folder", 1, alt, 56},
      {"additive in a divided folder", 1, div, 0},
      {"alternative in an additive folder", 37, add, 1},
      {"divided without folder", 0, nullptr, 0},
  };
  for (const Row& r : rows) {
    Lastfall* lf = Add_New_Lastfall(g, r.category, 1, 1, nullptr, 0, nullptr, r.folder);
    EXPECT_EQ(Lastfall_Category(lf), r.effective) << r.name;
    EXPECT_EQ(Lastfall_Category_For(lf, nullptr), r.effective) << r.name;
  }
  EXPECT_EQ(Lastfall_Category(nullptr), 1);
  // The alternative folder itself answers 30, while a load case in it or a folder below it gets
  // 56. Without a parent the answer is 1.
  EXPECT_EQ(Lastfallordner_Category(alt, 0), 30);
  EXPECT_EQ(Lastfallordner_Category(add, 0), 1);
  EXPECT_EQ(Lastfallordner_Parent_Category(add), 56);
  EXPECT_EQ(Lastfallordner_Parent_Category(alt), 1);
  // A classification hook stands in for the folder kinds.
  EXPECT_EQ(Set_Ordner_Category_Hook([](const Lastfallordner* f, int key) { return f->head.number == 3 ? key : 0; }),
            nullptr);
  // From here on the hook answers the key for folder number 3, which is add, and 0 for other
  // folders.
  const int key = 30;
  Lastfall* in_add = Add_New_Lastfall(g, 1, 1, 1, nullptr, 0, nullptr, add);
  // The hook returns the key 30, which becomes 56 for the load case, just as an alternative folder
  // would give. Asked for the folder itself, the number is not changed.
  EXPECT_EQ(Lastfall_Category_For(in_add, &key), 56);
  EXPECT_EQ(Lastfallordner_Category(add, 7), 7) << "the hook's answer unchanged";
  EXPECT_EQ(Lastfallordner_Parent_Category(add), 0) << "the hook answers 0 for the parent";
  EXPECT_NE(Get_Ordner_Category_Hook(), nullptr);
}

TEST(Einwirkungen, ProvidersAndParameterBlocks) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  {
    // The inner braces end the guard's life, so the null provider covers only this one load case.
    Einw_Provider_Guard guard(Einw_Null_Type_Provider());
    Lastfall* bare = Add_New_Lastfall(g, 1, 1, 1, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(bare->ops, nullptr);
    EXPECT_EQ(bare->data, nullptr);
  }
  EXPECT_NE(Add_New_Lastfall(g, 1, 2, 2, nullptr, 0, nullptr, nullptr)->ops, nullptr) << "guard restored";
  // A load type id the load getter does not know gives an empty load object.
  Lastobjekt* empty = Add_New_Lastobjekt(Get_Lastfall(g, 0), 3, nullptr);
  EXPECT_EQ(empty->ops, nullptr);
  EXPECT_EQ(empty->data, nullptr);
  // The settable defaults: copied out, replaced, restored.
  Einw_Type_Provider d{};
  Get_Einw_Type_Defaults(&d);
  EXPECT_EQ(d.lastfall, Host_Einw_Type_Provider()->lastfall) << "the host's four at start";
  Set_Einw_Type_Defaults(Einw_Null_Type_Provider());
  Get_Einw_Type_Defaults(&d);
  // The null provider's getters are real functions that answer null, so they can be called without
  // a check.
  EXPECT_EQ(d.einwirkung(0), nullptr);
  Set_Einw_Type_Defaults(nullptr);
  Get_Einw_Type_Defaults(&d);
  EXPECT_NE(d.einwirkung(0), nullptr);
  // Parameter blocks are copies.
  Lastfall* lf = Get_Lastfall(g, 1);
  VUKParamBlock block{};
  Resize_VUKParamBlock(&block, 1, 0, 0);
  block.ints[0] = 5;
  EXPECT_EQ(Set_Lastfall_Params(lf, 2, &block), 1);
  // The source block is freed before the check, so the 5 read below can only come from the load
  // case's own copy.
  Free_VUKParamBlock(&block);
  ASSERT_NE(lf->params, nullptr);
  EXPECT_EQ(lf->params->ints[0], 5);
  // Setting kind 1 without a block drops the old block and still records the kind.
  EXPECT_EQ(Set_Lastfall_Params(lf, 1, nullptr), 1);
  EXPECT_EQ(lf->params, nullptr);
  EXPECT_EQ(lf->param_kind, 1);
  EXPECT_EQ(Set_Lastfall_Params(nullptr, 2, nullptr), 1);
}

}  // namespace
