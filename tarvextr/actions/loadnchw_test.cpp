/*
 * Checks the verification tree through its public calls: creation with typed data, iteration with
 * removal, item counts and set paths, removal of references to a load case, sorting, point limits
 * and the choice of type provider. Tree sets the test provider and owns one tree per test, and
 * Counted adds a nested structure whose counts are worked out by hand. What typed records such as
 * groups do comes from the operations of the test provider. The provider is state outside the
 * tree, so a test that changes it has to put the default back before it ends.
 */
#include "tarvextr/actions/loadnchw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/nwparam.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"

namespace loadnchw_test {

using einw_testing::Container;
using nw_testing::Add_Group;
using nw_testing::Group_Data;

// A tree under the test provider, freed with the object.
struct Tree {
  // Members are built in this order and destroyed in reverse after the destructor body, so the
  // tree is both made and freed while the test provider is set. With the two members swapped,
  // New_Nachweise would ask the provider set before.
  Nw_Provider_Guard guard{nw_testing::Test_Provider()};
  Nachweise* t = New_Nachweise();
  ~Tree() { Free_Nachweise(t); }
  Nachweis* Add(int number, int kind = 41) { return Create_Nachweis_In(t, 0, number, number, "N", kind, nullptr); }
};

std::vector<int> Numbers(const Nachweise* tree) {
  std::vector<int> out;
  for (int i = 0; i < Count_Nachweise(tree); ++i) out.push_back(Get_Nachweis(tree, i)->head.number);
  return out;
}

TEST(Nachweise, CreationWithTypes) {
  Tree tree;
  ASSERT_NE(tree.t, nullptr);
  EXPECT_EQ(tree.t->param_ops, Get_Nw_Allgemein_Type()) << "getter 0 answers type 100";
  ASSERT_NE(tree.t->param, nullptr);
  EXPECT_EQ(static_cast<Nw_Allgemein_Param*>(tree.t->param)->steel_rule, 4);
  Nachweis* v = tree.Add(1, 47);
  EXPECT_EQ(v->head.type, kNachweis_Gruppen) << "set on every new verification";
  EXPECT_EQ(Get_Nachweis_Data_Kind(v), 47);
  LastkollektivGruppe* g = Add_Group(v, 3, 2);
  EXPECT_EQ(g->verification, v);
  ASSERT_NE(g->set, nullptr);
  EXPECT_EQ(g->set->head.type, kExtr_Gruppe);
  EXPECT_EQ(g->set->head.number, 3);
  Extremierung* set = Create_Extremierung_In(v, 2, 1, 1, "E");
  EXPECT_EQ(set->verification, v);
  EXPECT_EQ(set->params.n_ints, 10);
  EXPECT_EQ(set->params.n_doubles, 10);
  EXPECT_EQ(set->params.n_strings, 0);
  {
    // Without types (the default provider's getters 1 and 2) there is no data.
    Nw_Provider_Guard defaults(Nw_Default_Type_Provider());
    Nachweise* bare = New_Nachweise();
    Nachweis* plain = Create_Nachweis_In(bare, 0, 1, 1, nullptr, 41, nullptr);
    EXPECT_EQ(plain->nwdata, nullptr);
    EXPECT_EQ(Get_Nachweis_Data_Kind(plain), 0);
    Free_Nachweise(bare);
  }
  Clear_Nachweis(v);
  EXPECT_EQ(Count_Nachweis_Items(v, 7), 0);
}

TEST(Nachweise, ForEachRemovesAndGoesOnAtTheSameIndex) {
  Tree tree;
  for (int n = 1; n <= 3; ++n) tree.Add(n);
  struct Visit {
    std::vector<std::pair<int, int>> seen;  // number, index
  } visit;
  // The callback's answer steers the loop: 1 goes on, 0 stops, -1 removes the verification at the
  // index and goes on. The result is the last answer, here the 1 given for number 3.
  EXPECT_EQ(For_Each_Nachweis(
                tree.t,
                [](Nachweis* v, int* index, void* user) {
                  static_cast<Visit*>(user)->seen.emplace_back(v->head.number, *index);
                  return v->head.number == 2 ? -1 : 1;
                },
                &visit),
            1);
  // Number 3 is seen at index 1, not 2, since it moved up when number 2 was removed there.
  EXPECT_EQ(visit.seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(Numbers(tree.t), (std::vector<int>{1, 3}));
  int calls = 0;
  EXPECT_EQ(For_Each_Nachweis(tree.t, [](Nachweis*, int*, void* u) { return ++*static_cast<int*>(u), 0; }, &calls), 0);
  EXPECT_EQ(calls, 1);
  // The callback may move the index: here it removes the last one first.
  calls = 0;
  // Removal goes by the index after the call, not by the verification passed in: the callback gets
  // number 1 at index 0, moves the index to 1 and answers -1, so number 3 goes and number 1 stays.
  EXPECT_EQ(For_Each_Nachweis(
                tree.t,
                [](Nachweis*, int* index, void* u) {
                  ++*static_cast<int*>(u);
                  *index = 1;
                  return -1;
                },
                &calls),
            -1);
  EXPECT_EQ(Numbers(tree.t), (std::vector<int>{1}));
  EXPECT_EQ(For_Each_Nachweis(nullptr, [](Nachweis*, int*, void*) { return 1; }, nullptr), 0);
}

// A verification with a set of three sub-sets (numbered 2 under 3 under 1
// for the path), a set of one sub-set and two collectives.
struct Counted : Tree {
  Nachweis* v = Add(1);
  Extremierung* deep = nullptr;
  Counted() {
    Extremierung* one = Create_Extremierung_In(v, 2, 1, 1, nullptr);
    for (int n = 1; n <= 3; ++n) Add_Unterextremierung(one, Create_Extremierung(2, n, n, nullptr));
    deep = Create_Extremierung(2, 2, 2, nullptr);
    Add_Unterextremierung(Get_Unterextremierung(one, 2), deep);
    Extremierung* two = Create_Extremierung_In(v, 2, 2, 2, nullptr);
    Add_Unterextremierung(two, Create_Extremierung(2, 1, 1, nullptr));
    Create_Lastkollektiv_In(v, 2, 1, 1, nullptr);
    Create_Lastkollektiv_In(v, 2, 2, 2, nullptr);
  }
};

TEST(Nachweise, ItemCountsAndPaths) {
  Counted c;
  struct Row {
    int flags;
    int items;
  } rows[] = {{1, 2}, {2, 2}, {4, 0}, {7, 4}, {0x1000, 2}, {0x1007, 6}};
  // Bit 0x1000 adds the same 2 that Count_Nachweis_Subset_Items gives, so 0x1007 yields 4 + 2 = 6.
  // The tree holds just this one verification, so its count is 6 as well.
  for (const Row& r : rows) EXPECT_EQ(Count_Nachweis_Items(c.v, r.flags), r.items) << "flags " << r.flags;
  EXPECT_EQ(Count_Nachweis_Subset_Items(c.v), 2);
  EXPECT_EQ(Count_Nachweise_Items(c.t, 0x1007), 6);
  struct Path {
    int size;
    const char* text;
  } paths[] = {{16, "1/3/2"}, {6, "1/3/2"}, {5, "1/3"}, {4, "1/3"}, {3, "1"}, {2, "1"}, {1, ""}};
  // A path is cut at whole numbers and the size includes the closing zero: 1/3/2 has five
  // characters and needs size 6, so size 5 falls back to 1/3, which still fits size 4, and size 3
  // leaves 1.
  for (const Path& p : paths) {
    char buffer[20];
    // The fill makes a write past the size visible. The buffer is larger than the largest size
    // tried, 16, so buffer[p.size] exists in each row.
    std::memset(buffer, 'x', sizeof buffer);
    Format_Extremierung_Path(buffer, p.size, c.deep);
    EXPECT_STREQ(buffer, p.text) << "size " << p.size;
    EXPECT_EQ(buffer[p.size], 'x') << "nothing written past the size " << p.size;
  }
  char buffer[8] = "abc";
  EXPECT_EQ(Format_Extremierung_Path(buffer, 8, nullptr), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Format_Extremierung_Path(buffer, 0, c.deep), 0);
}

TEST(Nachweise, EntriesAndReferences) {
  // Declared before the tree so that the actions and cases outlive the entries that point at them.
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Lastfall* a = k.Case(g, 1, 1);
  Lastfall* b = k.Case(g, 1, 2);
  Tree tree;
  Nachweis* v = tree.Add(1);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 2, 1, 1, "K");
  // Case a stands twice, at index 0 and 2 with b between them, so that its removal must go through
  // the whole list and may not skip the entry that moves up.
  Add_Lastkollektiv_Entry(lk, 2, a, 1.35, 1.0);
  Add_Lastkollektiv_Entry(lk, 2, b, 1.5, 1.0);
  Add_Lastkollektiv_Entry(lk, 2, a, 1.0, 0.7);
  Add_Lastkollektiv_Entry(lk, 1, g, 1.0, 1.0);
  EXPECT_EQ(Add_Lastkollektiv_Entry(lk, 2, nullptr, 1.0, 1.0), 0) << "no entry without target";
  Extremierung* set = Create_Extremierung_In(v, 2, 1, 1, nullptr);
  Extremierung* sub = Create_Extremierung(2, 1, 1, nullptr);
  Add_Unterextremierung(set, sub);
  Add_Extremierung_Entry(sub, 2, a, 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, 2, a, 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(set, 2, b, 1.5, 0.0, 0.7, 1.0);
  LastkollektivGruppe* group = Add_Group(v, 1, 1);
  // A copy is deep and keeps the links.
  Lastkollektiv* copy = Copy_Lastkollektiv(lk);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->verification, v);
  EXPECT_EQ(Count_Lastkollektiv_Entries(copy), 4);
  EXPECT_NE(Get_Lastkollektiv_Entry(copy, 0), Get_Lastkollektiv_Entry(lk, 0));
  EXPECT_EQ(Get_Lastkollektiv_Entry(copy, 2)->f2, 0.7);

  Remove_Nachweis_References(tree.t, a);
  ASSERT_EQ(Count_Lastkollektiv_Entries(lk), 2) << "both entries of a gone";
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->target, b);
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 1)->target, g) << "the others keep their order";
  EXPECT_EQ(Count_Extremierung_Entries(sub), 0);
  EXPECT_EQ(Count_Extremierung_Entries(set), 1);
  EXPECT_EQ(static_cast<Group_Data*>(group->data)->dropped, std::vector<void*>{a});
  // Its verification link points at v all the same; the removal walks the lists down from the tree
  // and not the links back.
  EXPECT_EQ(Count_Lastkollektiv_Entries(copy), 4) << "the copy is in no list";

  // An entry without target fails a copy.
  List_Append(&copy->entries, new Lastkollektiv_Entry{2, nullptr, 1.0, 1.0, copy});
  EXPECT_EQ(Copy_Lastkollektiv(copy), nullptr);
  Free_Lastkollektiv(copy);

  Remove_Lastkollektiv_Entry(lk, Get_Lastkollektiv_Entry(lk, 0));
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->target, g);
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 5), nullptr);
  Remove_Unterextremierung(set, sub);
  EXPECT_EQ(Count_Unterextremierungen(set), 0);
}

TEST(Nachweise, ListsStateAndGroups) {
  Tree tree;
  Nachweis* v1 = tree.Add(3);
  Nachweis* v2 = tree.Add(1);
  tree.Add(2);
  // Number 1 gets the id 9, so that the two orders differ: by number 1, 2, 3, and by id 2, 3, 9,
  // which are the numbers 2, 3, 1.
  Find_Nachweis_By_Number(tree.t, 1)->head.id = 9;
  Sort_Nachweise(tree.t);
  EXPECT_EQ(Numbers(tree.t), (std::vector<int>{1, 2, 3}));
  Sort_Nachweise_By_Id(tree.t);
  EXPECT_EQ(Numbers(tree.t), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Find_Nachweis_By_Id(tree.t, 9), v2);
  EXPECT_EQ(Index_Of_Nachweis(tree.t, v1), 1);
  EXPECT_EQ(Index_Of_Nachweis(nullptr, v1), -1);
  EXPECT_EQ(Find_Nachweis_By_Name(tree.t, "n"), nullptr);

  EXPECT_EQ(Set_Nachweis_Active(v1, 0), 1);
  EXPECT_EQ(Is_Nachweis_Active(v1), 0);
  EXPECT_EQ(v1->head.type & kNachweis_Inactive, kNachweis_Inactive);
  EXPECT_EQ(Set_Nachweis_Active(v1, 1), 0);
  EXPECT_EQ(Is_Nachweis_Active(nullptr), 0);
  Extremierung* accidental = Create_Extremierung_In(v1, 2 | kExtr_Accidental, 1, 1, nullptr);
  EXPECT_NE(Extremierung_Is_Accidental(accidental), 0);
  EXPECT_EQ(Extremierung_Is_Earthquake(accidental), 0);
  Lastkollektiv* quake = Create_Lastkollektiv_In(v1, 2 | kExtr_Earthquake, 1, 1, nullptr);
  EXPECT_NE(Lastkollektiv_Is_Earthquake(quake), 0);
  Remove_Lastkollektiv(v1, quake);
  Remove_Extremierung(v1, accidental);
  EXPECT_EQ(Count_Nachweis_Items(v1, 3), 0);

  // Groups of the test type yield their collectives.
  LastkollektivGruppe* g = Add_Group(v1, 1, 3);
  Add_Group(v2, 1, 2);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(g), 3);
  EXPECT_EQ(Get_Gruppe_Lastkollektiv(g, -1), nullptr);
  EXPECT_EQ(Find_Gruppe_Lastkollektiv_By_Number(g, 2), Get_Gruppe_Lastkollektiv(g, 1));
  EXPECT_EQ(Get_Gruppe_Flags(g), 0x10000001);
  EXPECT_EQ(Count_Nachweise_Gruppen_Lastkollektive(tree.t), 5);
  // Points into 2147483640 bytes, c doubles and one int each: a = 2, b = 1
  // with 3 collectives c = 2*2*2 + 1*1*2 + 3*3 = 19, 2147483640 / 156 =
  // 13765920; the tree takes the smaller of the groups (2 collectives: c =
  // 16, 2147483640 / 132 = 16268815).
  EXPECT_EQ(Max_Points_Gruppe(g, 2, 1), 13765920);
  EXPECT_EQ(Max_Points_Nachweise(tree.t, 2, 1), 13765920);
  // A point takes 8 bytes for each of the c doubles and 4 for the int: 19 * 8 + 4 = 156 for the
  // group with three collectives, 16 * 8 + 4 = 132 here. More collectives leave room for fewer
  // points.
  EXPECT_EQ(Max_Points_Nachweis(v2, 2, 1), 16268815);
  // Without flag bit 0: c = 8 + 2 + (2 + 1) * 2 * 2 = 22, 2147483640 / 180.
  LastkollektivGruppe* untyped = Create_LastkollektivGruppe(0, 1, 1, nullptr, 99, nullptr);
  EXPECT_EQ(untyped->ops, nullptr);
  EXPECT_EQ(Max_Points_Gruppe(untyped, 2, 1), 11930464);
  Free_LastkollektivGruppe(untyped);
  EXPECT_EQ(Max_Points_Nachweis(nullptr, 2, 1), 2147483640);
  Remove_LastkollektivGruppe(v1, g);
  EXPECT_EQ(Count_LastkollektivGruppen(v1), 0);
}

TEST(Nachweise, Providers) {
  // Holds only if the tests run before this one have put the default back, as the guard in Tree
  // does.
  EXPECT_EQ(Get_Nw_Type_Provider(), Nw_Default_Type_Provider());
  const Nw_Type_Provider* previous = Set_Nw_Type_Provider(nw_testing::Test_Provider());
  EXPECT_EQ(previous, Nw_Default_Type_Provider());
  // The test provider has no parameter getter, as the saved triple shows below, so the lookup
  // falls back to the default one.
  EXPECT_EQ(Nw_Parameter_Type(5), Get_Nw_Allgemein_Type()) << "a missing getter counts as the default one";
  EXPECT_EQ(Nw_Gruppe_Type(7)->type_id, 7);
  Set_Nw_Type_Provider(Nw_Export_Type_Provider());
  EXPECT_EQ(Nw_Parameter_Type(100), nullptr);
  EXPECT_EQ(Nw_Nachweis_Type(41), nullptr);
  // Null stands for the default provider; without this step later tests would start under the
  // export provider.
  Set_Nw_Type_Provider(nullptr);
  EXPECT_EQ(Get_Nw_Type_Provider(), Nw_Default_Type_Provider());
  // The settable triple.
  Nw_Type_Provider saved{};
  Save_Nw_Type_Defaults(&saved);
  EXPECT_EQ(saved.parameter(0), Get_Nw_Allgemein_Type());
  Set_Nw_Type_Defaults(nw_testing::Test_Provider());
  Save_Nw_Type_Defaults(&saved);
  EXPECT_EQ(saved.parameter, nullptr);
  // Null restores the built-in triple, which has to be done before the test ends since the
  // defaults outlive it.
  Set_Nw_Type_Defaults(nullptr);
  Save_Nw_Type_Defaults(&saved);
  EXPECT_NE(saved.parameter, nullptr);
}

}  // namespace
