/*
 * Builds small trees of actions, folders, load cases and load objects, runs one operation on them
 * (building the sum action, preparing, purging or copying) and reads the result back through the
 * list accessors. Loads carry a plain double, so a list of values tells which loads arrived and in
 * which order. New records take their types from the provider active at that moment, so the helper
 * container or a guard has to stand before the records are made; the copy test also checks that
 * the provider is put back.
 */
#include "tarvextr/actions/loadcase_prep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvextr/testing/einw_testing.h"

namespace loadcase_prep_test {

using einw_testing::Container;
using einw_testing::Numbers;
using einw_testing::Test_Load;
using einw_testing::Values;

// Load cases 1 and 2 (categories 1 and 0) put 1.0 and 2.0 into S. Case 3 keeps its category 37 in
// a copy, case 4 has category 1 but lies in an alternative folder and becomes 56, and case 5 is
// left out because its action is variable. That makes three load cases in the sum.
TEST(SumEinwirkung, PermanentLoadsGatherInS) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* q = k.Action(1, kKlasseVeraenderlich, 2, "Q");
  Lastfallordner* alt = Add_New_Lastfallordner(g, kOrdnerAlternativ, 0, 1, 1, "A", 0, nullptr, nullptr);
  k.Load(k.Case(g, 1, 1, "additiv"), 1.0);
  k.Load(k.Case(g, 0, 2, "geteilt"), 2.0);
  Lastfall* h = k.Case(g, 37, 3, "Gruppe H");
  k.Load(h, 3.0);
  k.Load(h, 4.0);
  k.Load(k.Case(g, 1, 4, "im Ordner", alt), 5.0);
  k.Load(k.Case(q, 1, 5, "veraenderlich"), 9.0);
  ASSERT_EQ(Build_Sum_Einwirkung(k.c), 1);
  const Einwirkung* sum = k.c->sum;
  ASSERT_NE(sum, nullptr);
  EXPECT_STREQ(sum->head.name, "Summe ständige Lasten");
  EXPECT_EQ(sum->head.type, 0);
  EXPECT_EQ(sum->action_class, 1);
  EXPECT_EQ(sum->subclass, 1);
  EXPECT_EQ(Count_Einwirkungen(k.c), 2) << "never in the list";
  ASSERT_EQ(Count_Lastfaelle_Of_Einwirkung(sum), 3);
  const Lastfall* s = Get_Lastfall(sum, 0);
  EXPECT_STREQ(s->head.name, "S");
  EXPECT_EQ(s->head.type, 98);
  EXPECT_EQ(s->head.number, 0);
  EXPECT_EQ(Values(s), (std::vector<double>{1.0, 2.0})) << "categories 1 and 0";
  const Lastfall* copy_h = Get_Lastfall(sum, 1);
  EXPECT_EQ(copy_h->head.type, 37);
  EXPECT_EQ(copy_h->head.number, 3);
  EXPECT_STREQ(copy_h->head.name, "Gruppe H");
  EXPECT_EQ(copy_h->folder, nullptr);
  EXPECT_EQ(copy_h->action, sum);
  EXPECT_EQ(Values(copy_h), (std::vector<double>{3.0, 4.0}));
  EXPECT_EQ(Get_Lastfall(sum, 2)->head.type, 56) << "in an alternative folder";
  EXPECT_EQ(Values(h), (std::vector<double>{3.0, 4.0})) << "the sources keep their loads";
  // Built again: the old one goes first.
  ASSERT_EQ(Build_Sum_Einwirkung(k.c), 1);
  // Three again and not six: a rebuild replaces the load cases instead of adding to them.
  EXPECT_EQ(Count_Lastfaelle_Of_Einwirkung(k.c->sum), 3);
  Free_Sum_Einwirkung(k.c);
  EXPECT_EQ(k.c->sum, nullptr);
}

// Separates an empty sum from none: a single variable load case is enough for a sum action with an
// empty S, while an action without load cases gives 0 and no sum.
TEST(SumEinwirkung, NothingToSumOrNoAddCopy) {
  {
    Container k;
    k.Load(k.Case(k.Action(1, kKlasseVeraenderlich, 1, "Q"), 1, 1), 1.0);
    ASSERT_EQ(Build_Sum_Einwirkung(k.c), 1) << "only variable load cases";
    EXPECT_EQ(Count_Lastobjekte(Get_Lastfall(k.c->sum, 0)), 0) << "S stays empty";
  }
  {
    Container k;
    k.Action(0, kKlasseStaendig, 1, "G");
    EXPECT_EQ(Build_Sum_Einwirkung(k.c), 0) << "no load case at all";
    EXPECT_EQ(k.c->sum, nullptr);
  }
  {
    // The host's action type has no add-copy yet: no sum action.
    Einwirkungen* c = New_Einwirkungen();
    // Made without the helper container, so the host's provider supplies the types here.
    Add_New_Lastfall(Add_New_Einwirkung(c, 0, 1, 0, 1, 1, "G", 0, nullptr), 1, 1, 1, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(Build_Sum_Einwirkung(c), 0);
    EXPECT_EQ(c->sum, nullptr);
    Free_Einwirkungen(c);
  }
}

// Counts the calls of the prepare operation. It is global because the lambda below must convert to
// a plain function pointer and so cannot capture a local.
int g_prepared = 0;

TEST(SumEinwirkung, PreparationOnlyForDividedLoadCases) {
  // Static, so that the provider's captureless lambda can hand out its address. Only the last
  // slot, prepare, is filled.
  static const Einw_Type_Ops preparing = {0, nullptr, nullptr, nullptr, nullptr, nullptr, [](Lastfall* lf) {
                                            ++g_prepared;
                                            lf->nested = Create_Einwirkung(1, 2, 1, 0, 0, nullptr, 0, nullptr);
                                            // Finding 7 in the rows below shows that
                                            // Prepare_Lastfall passes the type's answer through;
                                            // its own answer would be 1.
                                            return 7;
                                          }};
  const Einw_Type_Provider provider{nullptr, Host_Einw_Type_Provider()->ordner, [](int) { return &preparing; },
                                    nullptr};
  // Has to stand before the records are made: a load case gets its ops from the provider active at
  // its creation.
  Einw_Provider_Guard guard(&provider);
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* a = Add_New_Einwirkung(c, 1, 2, 1, 1, 1, nullptr, 0, nullptr);
  Lastfallordner* divided = Add_New_Lastfallordner(a, kOrdnerGeteilt, 0, 1, 1, nullptr, 0, nullptr, nullptr);
  Lastfallordner* additive = Add_New_Lastfallordner(a, kOrdnerAdditiv, 0, 2, 2, nullptr, 0, nullptr, nullptr);
  // The folder kind wins over the category in both directions: category 1 in the divided folder is
  // prepared, category 0 in the additive folder is not. The category decides only without a
  // folder.
  struct Row {
    const char* name;
    int category;
    Lastfallordner* folder;
    int result;
    bool prepared;
  } rows[] = {
      {"category 1 without folder", 1, nullptr, 1, false},
      {"category 0", 0, nullptr, 7, true},
      {"category 1 in a folder of kind 0", 1, divided, 7, true},
      {"category 0 in an additive folder", 0, additive, 1, false},
  };
  for (const Row& r : rows) {
    g_prepared = 0;
    Lastfall* lf = Add_New_Lastfall(a, r.category, 1, 1, nullptr, 0, nullptr, r.folder);
    // With an old nested action in place first, a null afterwards proves that it was dropped even
    // where no preparation follows.
    lf->nested = Create_Einwirkung(1, 2, 1, 0, 0, "alt", 0, nullptr);
    EXPECT_EQ(Prepare_Lastfall(lf), r.result) << r.name;
    EXPECT_EQ(g_prepared, r.prepared ? 1 : 0) << r.name;
    EXPECT_EQ(lf->nested != nullptr, r.prepared) << r.name << ": the old nested action is freed";
  }
  EXPECT_EQ(Prepare_Lastfall(nullptr), 0);
  Free_Einwirkungen(c);
}

// Action 5 holds only load objects without record, action 1 one such and one real load. Flags 3
// drop upwards: the empty loads go, then load cases 2 and 1, then action 5, which leaves one
// action and one load case. Flags 2 keep the emptied action, and flags 0 keep the emptied load
// cases as well.
TEST(Purge, EmptyRecordsGo) {
  struct Row {
    int flags;
    int actions, cases, loads;
  } rows[] = {{3, 1, 1, 1}, {2, 2, 1, 1}, {0, 2, 3, 1}};
  for (const Row& r : rows) {
    Container k;
    Einwirkung* empty = k.Action(1, kKlasseVeraenderlich, 5, "nur leere");
    // Load case 2 is added before 1, and action 5 before action 1, so the sorting shows in the
    // checks below.
    Add_New_Lastobjekt(k.Case(empty, 1, 2), 3, nullptr);
    Add_New_Lastobjekt(k.Case(empty, 1, 1), 3, nullptr);
    Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
    Lastfall* full = k.Case(g, 1, 9);
    Add_New_Lastobjekt(full, 3, nullptr);
    k.Load(full, 1.0);
    // With the owner pointer cleared, the check further down holds only if the purge sets it
    // again.
    full->action = nullptr;
    EXPECT_EQ(Purge_Einwirkungen(k.c, r.flags), r.actions) << "flags " << r.flags;
    EXPECT_EQ(Count_Lastfaelle(k.c), r.cases) << "flags " << r.flags;
    EXPECT_EQ(Get_Einwirkung(k.c, 0), g) << "sorted by number";
    EXPECT_EQ(Values(full), std::vector<double>{1.0}) << "the empty load object goes";
    EXPECT_EQ(full->action, g) << "owner relinked";
    // Flags 3 have freed this action by now, so the pointer may be read only in a row that keeps
    // it.
    if (r.flags == 0) {
      EXPECT_EQ(Numbers(empty), (std::vector<int>{1, 2})) << "load cases sorted";
    }
  }
  EXPECT_EQ(Purge_Einwirkungen(nullptr, 3), -1);
  EXPECT_EQ(Purge_Lastfall(nullptr), -1);
  // As an iterator callback.
  Container k;
  Lastfall* lf = k.Case(k.Action(0, 1, 1), 1, 1);
  Add_New_Lastobjekt(lf, 3, nullptr);
  k.Load(lf, 2.0);
  // The empty load answers -1 and is removed, the load of 2.0 answers 1, and the walk ends with 1.
  EXPECT_EQ(For_Each_Lastobjekt(k.c, Lastobjekt_Has_Record, nullptr, 0), 1);
  EXPECT_EQ(Values(lf), std::vector<double>{2.0});
}

// Converters of test loads: the same value, or marked with +100.
void* Same(void* data, const Einw_Type_Ops*, const Einw_Type_Ops* to) {
  return to ? new Test_Load{static_cast<Test_Load*>(data)->value} : nullptr;
}
// A null target type leaves the copy without a type for the data, so none is made. Otherwise the
// result is a new object, because source and copy are freed separately.
void* Plus_Hundred(void* data, const Einw_Type_Ops*, const Einw_Type_Ops* to) {
  return to ? new Test_Load{static_cast<Test_Load*>(data)->value + 100} : nullptr;
}

// Load case 2 is the one followed through the copies: it sits in folder 20 inside folder 10, has
// one load of its own (2.0), a nested action with 20.0 and 21.0, and a parameter block.
TEST(CopyEinwirkungen, Flags) {
  Container k;
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* q = k.Action(1, kKlasseVeraenderlich, 2, "Q");
  Einwirkung* imp = k.Action(1, kKlasseStaendig, 3, "Imperfektionen");
  imp->flags |= kEinwirkungFlagImperfektion;
  k.Case(imp, 1, Imperfektion_Number(1));
  k.Load(k.Case(g, 1, 1), 1.0);
  Lastfallordner* outer = Add_New_Lastfallordner(q, kOrdnerAlternativ, 0, 1, 10, "o", 0, nullptr, nullptr);
  Lastfallordner* inner = Add_New_Lastfallordner(q, kOrdnerAdditiv, 0, 2, 20, "i", 0, nullptr, outer);
  Lastfall* qf = k.Case(q, 0, 2, "Q", inner);
  k.Load(qf, 2.0);
  qf->nested = Create_Einwirkung(1, 2, 1, 0, 0, nullptr, 0, nullptr);
  k.Load(Add_New_Lastfall(qf->nested, 99, 2, 0, "1", 0, nullptr, nullptr), 20.0);
  k.Load(Add_New_Lastfall(qf->nested, 99, 2, 0, "2", 0, nullptr, nullptr), 21.0);
  {
    VUKParamBlock block{};
    Resize_VUKParamBlock(&block, 1, 0, 0);
    block.ints[0] = 6;
    Set_Lastfall_Params(qf, 2, &block);
    Free_VUKParamBlock(&block);
  }
  // Needed before the copies: the rows with 0x80 expect the sum action among the copied ones.
  ASSERT_EQ(Build_Sum_Einwirkung(k.c), 1);

  // The flags combine: 0x30 is 0x20 with 0x10 and gives the nested loads first, then the own one;
  // 0xC0 is 0x80 with 0x40 and keeps action 1 beside the sum. Imperfection action 3 is of the
  // permanent class too, yet 0x80 leaves it in.
  struct Row {
    const char* name;
    int flags;
    std::vector<int> actions;      // numbers; 0 the sum action's copy
    std::vector<double> q_loads;   // of the copy of load case 2
  } rows[] = {
      {"everything", 0, {1, 2, 3}, {2.0}},
      {"no actions", 1, {}, {}},
      {"nested loads", 0x20, {1, 2, 3}, {20.0, 21.0}},
      {"nested and own", 0x30, {1, 2, 3}, {20.0, 21.0, 2.0}},
      {"no loads", 0x8, {1, 2, 3}, {}},
      {"sum instead of the permanent", 0x80, {0, 2, 3}, {2.0}},
      {"sum and the permanent", 0xC0, {0, 1, 2, 3}, {2.0}},
      {"no imperfections", 0x100, {1, 2}, {2.0}},
  };
  for (const Row& r : rows) {
    const Einw_Type_Converters same{nullptr, nullptr, nullptr, Same};
    Einwirkungen* copy = Copy_Einwirkungen(k.c, nullptr, &same, r.flags);
    ASSERT_NE(copy, nullptr) << r.name;
    std::vector<int> actions;
    // The sum action hangs beside the list, so its copy is noted separately, as 0.
    if (copy->sum) actions.push_back(0);
    for (int i = 0; i < Count_Einwirkungen(copy); ++i) actions.push_back(Get_Einwirkung(copy, i)->head.number);
    EXPECT_EQ(actions, r.actions) << r.name;
    // With flag 1 there are no actions and the lookup finds nothing, so that row skips these
    // checks.
    if (const Lastfall* c2 = Find_Lastfall_By_Number(copy, 2)) {
      EXPECT_EQ(Values(c2), r.q_loads) << r.name;
      EXPECT_NE(c2, qf);
      EXPECT_EQ(c2->nested, nullptr) << r.name << ": nested actions are not copied";
      ASSERT_NE(c2->folder, nullptr) << r.name;
      EXPECT_EQ(c2->folder->head.id, 20) << r.name;
      // The parent has to be folder 10 of the copy; a pointer to the source's folder would dangle
      // once the source is freed.
      EXPECT_EQ(c2->folder->parent, Find_Lastfallordner_By_Id(c2->action, 10)) << r.name;
      EXPECT_EQ(c2->params->ints[0], 6) << r.name;
      EXPECT_EQ(c2->action, Find_Einwirkung_By_Number(copy, 2)) << r.name;
    }
    Free_Einwirkungen(copy);
  }
  // Without folders and load cases; with converters and the null provider.
  Einwirkungen* bare = Copy_Einwirkungen(k.c, nullptr, nullptr, 0x2);
  // Position 1 is Q, the action that has two folders in the source.
  EXPECT_EQ(Count_Lastfallordner(Get_Einwirkung(bare, 1)), 0);
  EXPECT_EQ(Find_Lastfall_By_Number(bare, 2)->folder, nullptr);
  Free_Einwirkungen(bare);
  Einwirkungen* no_cases = Copy_Einwirkungen(k.c, nullptr, nullptr, 0x4);
  EXPECT_EQ(Count_Lastfaelle(no_cases), 0);
  EXPECT_EQ(Count_Lastfallordner(Get_Einwirkung(no_cases, 1)), 2);
  Free_Einwirkungen(no_cases);
  const Einw_Type_Converters plus{nullptr, nullptr, nullptr, Plus_Hundred};
  Einwirkungen* converted = Copy_Einwirkungen(k.c, nullptr, &plus, 0);
  EXPECT_EQ(Values(Find_Lastfall_By_Number(converted, 2)), std::vector<double>{102.0});
  Free_Einwirkungen(converted);
  Einwirkungen* fresh = Copy_Einwirkungen(k.c, nullptr, nullptr, 0);
  EXPECT_EQ(Values(Find_Lastfall_By_Number(fresh, 2)), std::vector<double>{0.0}) << "without converter: created anew";
  Free_Einwirkungen(fresh);
  // Without types and converters the records are still copied, load objects included, but with
  // null ops and data.
  Einwirkungen* untyped = Copy_Einwirkungen(k.c, Einw_Null_Type_Provider(), Einw_Null_Converters(), 0);
  const Lastfall* u2 = Find_Lastfall_By_Number(untyped, 2);
  EXPECT_EQ(u2->ops, nullptr);
  EXPECT_EQ(u2->data, nullptr);
  ASSERT_EQ(Count_Lastobjekte(u2), 1);
  EXPECT_EQ(Get_Lastobjekt(u2, 0)->ops, nullptr);
  Free_Einwirkungen(untyped);
  // One copy above ran under the null provider; left active, it would deprive later records of
  // their types.
  EXPECT_EQ(Get_Einw_Type_Provider(), einw_testing::Test_Provider()) << "the provider restored";
}

}  // namespace
