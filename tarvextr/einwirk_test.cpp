#include "tarvextr/einwirk.h"

#include <gtest/gtest.h>

#include <vector>

#include "tarvextr/stguete.h"

namespace {

int g_created = 0;
int g_freed = 0;
int g_payload = 42;
void* Create(Lastfall*) { return ++g_created, &g_payload; }
void* Free(void*, const Einw_Type_Ops*) { return ++g_freed, nullptr; }
const Einw_Type_Ops kOps = {7, Create, Free, nullptr, nullptr};

Einwirkungen* Two_Actions() {
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* g = Create_Einwirkung(1, kEinwirkungStaendig, 0, 1, 1, "G");
  Einwirkung* q = Create_Einwirkung(2, 3, 0, 2, 2, "Q");
  Add_Einwirkung(c, g);
  Add_Einwirkung(c, q);
  Add_Lastfall(g, Create_Lastfall(0, 1, 1, "g1", g));
  Add_Lastfall(q, Create_Lastfall(0, 2, 2, "q1", q));
  Add_Lastfall(q, Create_Lastfall(0, 3, 3, "q2", q));
  return c;
}

TEST(Einwirkungen, WalkRemovesAndStops) {
  g_created = g_freed = 0;
  Set_Lastfall_Ext_Ops(&kOps);
  Einwirkungen* c = Two_Actions();
  EXPECT_EQ(g_created, 3);
  EXPECT_EQ(Get_Lastfall_Host_Data(Get_Lastfall_By_Index(c, 2))->extension, &g_payload);
  EXPECT_EQ(Get_Lastfall_By_Index(c, 3), nullptr);
  // Remove the second load case, keep the others.
  std::vector<int> seen;
  For_Each_Lastfall(
      c,
      [](Lastfall* lf, int, void* user) {
        static_cast<std::vector<int>*>(user)->push_back(As_Lastfall_Record(lf)->number);
        return As_Lastfall_Record(lf)->number == 2 ? -1 : 1;
      },
      &seen);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(g_freed, 1);
  ASSERT_EQ(Count_Lastfaelle(c), 2);
  EXPECT_STREQ(Get_Lastfall_By_Index(c, 1)->name, "q2");
  EXPECT_EQ(For_Each_Lastfall(c, [](Lastfall*, int, void*) { return 0; }, nullptr), 0);
  Set_Lastfall_Ext_Ops(nullptr);
}

TEST(Einwirkungen, HookedFactorsArePaired) {
  Set_Lastfall_Beiwerte_Hook([](const Lastfall_Beiwert_Anfrage* q, double* f1, double* f2, double* f3, double* f4) {
    *f1 = *f2 = q->kind == 1 ? 0.0 : 0.7;
    *f3 = *f4 = 1.35;
    return 1;
  });
  double f[4];
  Lastfall_Beiwert_Anfrage q{};
  q.kind = 1;
  EXPECT_EQ(Get_Lastfall_Beiwerte_Hooked(&q, &f[0], &f[1], &f[2], &f[3]), 0);
  EXPECT_EQ(f[3], 0.0);  // no combination factors: no partial factors either
  q.kind = 2;
  EXPECT_EQ(Get_Lastfall_Beiwerte_Hooked(&q, &f[0], &f[1], &f[2], &f[3]), 1);
  EXPECT_EQ(f[0], 0.7);
  EXPECT_EQ(f[2], 1.35);
}

TEST(Stahlguete, Names) {
  EXPECT_STREQ(Get_Stahlguete_Name(5), "S235 (St37)");
  EXPECT_STREQ(Get_Stahlguete_Name(5 | 0x10000), "S235");
  EXPECT_STREQ(Get_Stahlguete_Name(43), "S550GD");
  EXPECT_STREQ(Get_Stahlguete_Name(44), "?????");
  EXPECT_STREQ(Get_Stahlguete_Name(0x8001), "?????");
}

}  // namespace
