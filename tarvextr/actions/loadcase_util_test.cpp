/*
 * Checks the container utilities on small hand-built containers against literal results. Several
 * tests use a local Container, while CurrentContainerCounts fills the process-wide current
 * container, because the counting functions it calls take no container argument. The id recording,
 * the last collection and the component id also live outside the containers, so the order of calls
 * inside a test matters: later expectations build on the state left by earlier calls.
 */
#include "tarvextr/actions/loadcase_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"

namespace loadcase_util_test {

using einw_testing::Container;

// Reads the ids by overall index across all actions, the order in which ids are renumbered and
// restored, so an expected list can be compared position by position.
std::vector<int> Ids(Einwirkungen* c) {
  std::vector<int> out;
  for (int i = 0; i < Count_Lastfaelle(c); ++i) out.push_back(Get_Lastfall_By_Index(c, i)->head.id);
  return out;
}

TEST(EinwirkungenUtil, DuplicatesAndRenumbering) {
  Container k;
  Einwirkung* a1 = k.Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* a2 = k.Action(1, kKlasseVeraenderlich, 2, "Q");
  k.Case(a1, 1, 1);
  k.Case(a2, 1, 2);
  EXPECT_EQ(Has_Duplicate_Numbers(k.c), 0) << "actions and load cases are compared apart";
  // This load case of a2 repeats the number of the one in a1. Load-case numbers are compared over
  // all actions together, so a different owner does not prevent the duplicate.
  k.Case(a2, 1, 1);
  EXPECT_EQ(Has_Duplicate_Numbers(k.c), 1);
  Container d;
  for (int n : {1, 2, 2}) d.Action(1, 2, n);
  EXPECT_EQ(Has_Duplicate_Numbers(d.c), 1);

  // Ids out of sequence show that renumbering numbers leaves ids alone: the numbers 1, 2, 1 become
  // 1, 2, 3 while the ids stay 1, 40, 7.
  Get_Lastfall(a2, 0)->head.id = 40;
  Get_Lastfall(a2, 1)->head.id = 7;
  EXPECT_EQ(Renumber_Einwirkungen_And_Lastfaelle(k.c), 1);
  EXPECT_EQ(Get_Einwirkung(k.c, 1)->head.number, 2);
  EXPECT_EQ(Get_Lastfall(a2, 1)->head.number, 3);
  EXPECT_EQ(Ids(k.c), (std::vector<int>{1, 40, 7}));
  Renumber_Lastfall_Ids(k.c);
  EXPECT_EQ(Ids(k.c), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Recorded_Lastfall_Number(2), 3);
  EXPECT_EQ(Recorded_Lastfall_Number(3), -1) << "beyond the recording";
  Renumber_Lastfall_Ids(k.c);  // again before restoring: the first recording stays
  // Had the second call recorded afresh, the recording would now hold 1, 2, 3 and the ids 40 and 7
  // could not come back.
  Restore_Lastfall_Ids(k.c);
  EXPECT_EQ(Ids(k.c), (std::vector<int>{1, 40, 7}));
  EXPECT_EQ(Recorded_Lastfall_Number(0), -1) << "the recording dropped";
  EXPECT_EQ(Find_Einwirkung_With_Id(k.c, 2), a2);
}

TEST(EinwirkungenUtil, CurrentContainerCounts) {
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  EXPECT_EQ(First_Permanent_Lastfall_Number(), -1);
  Add_New_Lastfall(g, 30, 1, 5, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(First_Permanent_Lastfall_Number(), -1) << "only category 30";
  // Category 1, number 2, id 6: the first one below category 30, so the number query answers 2 and
  // the id query 6 - 1 = 5.
  Add_New_Lastfall(g, 1, 2, 6, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(First_Permanent_Lastfall_Number(), 2);
  EXPECT_EQ(First_Permanent_Lastfall_Id(), 5) << "the id - 1";
  Einwirkung* special = Add_New_Einwirkung(c, 0, kKlasseStaendig, 1000003, 2, 2, "S", 0, nullptr);
  Add_New_Lastfall(special, 1, 3, 7, nullptr, 0, nullptr, nullptr);
  Einwirkung* last = Add_New_Einwirkung(c, 1, 2, 1000005, 3, 3, "T", 0, nullptr);
  Add_New_Lastfall(last, 1, 4, 8, nullptr, 0, nullptr, nullptr);
  // Both load cases of g count; the one of the special action does not, although its class is
  // permanent. The grouped count then drops category 30 and leaves 1.
  EXPECT_EQ(Count_Permanent_Lastfaelle(), 2);
  EXPECT_EQ(Count_Permanent_Lastfaelle_Grouped(), 1);
  EXPECT_EQ(Count_Special_Lastfaelle(), 2);
  EXPECT_EQ(Is_Special_Einwirkung_Low(special), 1);
  EXPECT_EQ(Is_Special_Einwirkung_Last(special), 0);
  EXPECT_EQ(Is_Special_Einwirkung_Last(last), 1);
  EXPECT_EQ(Is_Special_Code(999999), 0);
  EXPECT_EQ(Remove_Lastfall_From_Current(Get_Lastfall(last, 0)), -1) << "the last one examined was removed";
  // Another action follows the removed one in the list, so the iteration ends on 1 and not on -1.
  EXPECT_EQ(Remove_Einwirkung_From_Current(special), 1);
  EXPECT_EQ(Count_Einwirkungen(c), 2);
  EXPECT_EQ(Count_Special_Lastfaelle(), 0);
}

TEST(EinwirkungenUtil, Collections) {
  Container k;
  Einwirkung* a = k.Action(1, kKlasseAussergewoehnlich, 1, "A");
  Einwirkung* snow = k.Action(1, kKlasseVeraenderlich, 2, "S");
  snow->subclass = 7;
  k.Case(a, 1, 4);
  k.Case(snow, 1, 5);
  k.Case(a, 1, 6);
  EXPECT_EQ(Collect_Accidental_Lastfaelle(k.c), 2);
  // The collected list is shared and replaced by the next collection, so it is copied at once. The
  // numbers come action by action: 6 follows 4 although 5 was created in between.
  EXPECT_EQ(std::vector<int>(Collected_Lastfall_Numbers(), Collected_Lastfall_Numbers() + Collected_Lastfall_Count()),
            (std::vector<int>{4, 6}));
  // A Has_ query runs a collection too, which is why the count is 0 afterwards.
  EXPECT_EQ(Has_Earthquake_Lastfaelle(k.c), 0);
  EXPECT_EQ(Collected_Lastfall_Count(), 0);
  EXPECT_EQ(Collect_Variable_Lastfaelle_Of_Subclass(k.c, 7), 1);
  EXPECT_EQ(Collected_Lastfall_Numbers()[0], 5);
  EXPECT_EQ(Has_Lastfaelle_Of_Class(k.c, kKlasseVeraenderlich), 1);
  EXPECT_EQ(Collect_Lastfaelle_Of_Class(nullptr, 1), 0);
}

TEST(EinwirkungenUtil, CombinationEstimate) {
  Container k;
  // One permanent action with two load cases: 2^2 = 4. One variable action
  // with one additive load case and two in group A: 2^1 * (2 + 1) = 6.
  // One variable action: 1 * 4 * 6 = 24.
  Einwirkung* g = k.Action(0, kKlasseStaendig, 1, "G");
  k.Case(g, 1, 1);
  // Category 30 is additive here because the action is permanent; for q below, the same category
  // forms group A.
  k.Case(g, 30, 2);
  EXPECT_EQ(Combination_Count_Estimate(k.c), 0.0) << "no variable action";
  Einwirkung* q = k.Action(1, kKlasseVeraenderlich, 2, "Q");
  k.Case(q, 1, 3);
  k.Case(q, 30, 4);
  k.Case(q, 30, 5);
  EXPECT_EQ(Combination_Count_Estimate(k.c), 24.0);
  // A second variable action with a load case in group B and one of
  // category 0 (not counted): v = 2, factor 2: 2 * 4 * 6 * 2 = 96.
  Einwirkung* w = k.Action(1, 4, 3, "W");
  k.Case(w, 31, 6);
  k.Case(w, 0, 7);
  EXPECT_EQ(Combination_Count_Estimate(k.c), 96.0);
  k.Action(1, kKlasseAussergewoehnlich, 4, "A");  // class 6 takes no part
  EXPECT_EQ(Combination_Count_Estimate(k.c), 96.0);
}

TEST(EinwirkungenUtil, RoundtripThroughAFile) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/B1").c_str());
  Container k;
  k.Load(k.Case(k.Action(0, 1, 1, "G"), 1, 1), 2.0);
  EXPECT_EQ(Roundtrip_Einwirkungen_Via_File(k.c), 0);
  EXPECT_FALSE(Component_File_Exists("_EINWCPY.TMP")) << "removed";
  // The folder "fehlt" is not created, so opening the file for writing fails.
  Set_Component_Id((dir.path() + "/fehlt/B1").c_str());
  EXPECT_EQ(Roundtrip_Einwirkungen_Via_File(k.c), 1) << "cannot be opened";
  Set_Component_Id((dir.path() + "/B1").c_str());
  // A text the writer stops half way is refused by the reader.
  Lastfall* lf = Get_Lastfall_By_Index(k.c, 0);
  lf->param_kind = 2;  // without block
  EXPECT_EQ(Roundtrip_Einwirkungen_Via_File(k.c), 2);
  EXPECT_TRUE(Component_File_Exists("_EINWCPY.TMP")) << "the file stays";
  lf->param_kind = 0;
}

}  // namespace
