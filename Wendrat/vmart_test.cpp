/*
 * Pins down the kind tests, selection mappings, connector partners, approval texts and pictures of
 * the fastener library with tables of expected values. The kind tests share one checker, which
 * compares a function with the full set of kinds it should accept over a range wider than the
 * valid codes. The mapping tests go from group to kind and back. The approval test switches the
 * globally active EC5 parameter set, and the picture tests need the property sheets and a view
 * area that their fixture opens and closes.
 */
#include "Wendrat/vmart.h"

#include <gtest/gtest.h>

#include <set>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"
#include "platform/propsheet.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace vmart_test {

// Every kind in [from, to] is tested against the set that the rule names.
struct Mengenfall {
  // Appears only in failure messages, to tell the rules of one table apart.
  const char* name;
  int (*test)(int);
  // The complete set of accepted kinds; a kind missing here is expected to give 0.
  std::set<int> kinds;
};

// Both ends are included, so Bereich(2, 10) holds nine kinds; lo above hi gives the empty set.
std::set<int> Bereich(int lo, int hi) {
  std::set<int> s;
  for (int k = lo; k <= hi; ++k) s.insert(k);
  return s;
}

// Overlapping parts do no harm, since a set keeps a kind once.
std::set<int> Vereint(std::initializer_list<std::set<int>> teile) {
  std::set<int> s;
  for (const auto& t : teile) s.insert(t.begin(), t.end());
  return s;
}

// The result is compared with exactly 1 or 0, so a test that answers yes with another non-zero
// value fails. The extra kind -999 lies far outside the scanned range.
void Pruefe_Mengen(const std::vector<Mengenfall>& faelle, int from, int to) {
  for (const Mengenfall& f : faelle) {
    for (int k = from; k <= to; ++k)
      EXPECT_EQ(f.test(k), f.kinds.count(k) ? 1 : 0) << f.name << " kind " << k;
    EXPECT_EQ(f.test(-999), 0) << f.name;
  }
}

TEST(VmArt, MaterialKindGroups) {
  // Scanning -20 to 25 covers both outer edges of the material codes and the gaps between them,
  // such as 13 to 15.
  Pruefe_Mengen({{"Vollholz", Is_Vollholz_Material, {0, 1, -10}},
                 {"Brettschicht", Is_Brettschicht_Material, {2, 3, 17}},
                 {"Holz", Is_Holz_Material, {-10, 0, 1, 2, 3, 17}},
                 {"Blech", Is_Blech_Material, {12, 16}},
                 {"Holzwerkstoff", Is_Holzwerkstoff_Material,
                  Vereint({Bereich(-13, -10), Bereich(4, 11), {18, 19}})},
                 {"Plattenwerkstoff", Is_Plattenwerkstoff_Material, {4, 5, 7, 8, 9}},
                 {"Stegtraeger", Is_Stegtraeger_Material, {-13, -12}}},
                -20, 25);
}

TEST(VmArt, MaterialGroupDependsOnKindAndRange) {
  struct Fall {
    int kind;
    double x;
    int gruppe;
  } faelle[] = {{2, 0.5, 6}, {2, 1.0, 7}, {2, -1.0, 7}, {-10, 0, -1}, {0, -0.99, 6},
                {17, 3, 7},  {4, 0.0, 2}, {6, 1.0, 3},  {-11, 0, 5},  {9, 7, 5},
                {19, 0, 5},  {12, 0, -1}, {14, 0, -1},  {-12, 0, -1}};
  // The interval is open at both ends: timber gives 6 at -0.99 but 7 at exactly -1.0 and 1.0. Kind
  // -10 has no group here although it passes as solid timber elsewhere.
  for (const Fall& f : faelle)
    EXPECT_EQ(Get_Material_Gruppe(f.kind, f.x), f.gruppe) << f.kind << " " << f.x;
}

TEST(VmArt, FastenerKindFamilies) {
  // The sets build on each other: special nails, then nails, then nails with screws. The staple,
  // kind 1, is what separates Nagelartig from Nagel_Oder_Schraube.
  const std::set<int> sondernaegel = Vereint({Bereich(16, 24), Bereich(34, 42), {45, 46}});
  const std::set<int> naegel = Vereint({{0}, sondernaegel});
  const std::set<int> naegel_schrauben = Vereint({naegel, Bereich(2, 15), {43, 44}});
  Pruefe_Mengen({{"Schraube", Is_Schraube, Bereich(2, 10)},
                 {"Zulassungsschraube", Is_Zulassungsschraube, {11, 12, 13, 44}},
                 {"Vollgewindeschraube", Is_Vollgewindeschraube, {14, 15, 43}},
                 {"Sondernagel", Is_Sondernagel, sondernaegel},
                 {"Nagel", Is_Nagel, naegel},
                 {"Nagel_Oder_Schraube", Is_Nagel_Oder_Schraube, naegel_schrauben},
                 {"Nagelartig", Is_Nagelartig, Vereint({naegel_schrauben, {1}})},
                 {"Nagelartig_2", Is_Nagelartig_2, Vereint({naegel_schrauben, {1}})},
                 {"Duebel", Is_Duebel_Besonderer_Bauart, {25, 26, 27, 28, 31, 32, 33}},
                 {"Stiftfoermig", Is_Stiftfoermig, Vereint({Bereich(0, 24), Bereich(34, 46)})}},
                -5, 50);
}

TEST(VmArt, ScrewCatalogueChoices) {
  struct Fall {
    int kind, a, b, gewinde_unter_kopf;
  } gewinde[] = {{13, 0, 0, 1}, {14, 0, 0, 1}, {15, 0, 0, 1}, {43, 1, 0, 1},
                 {43, 3, 0, 1}, {43, 0, 2, 0}, {43, 4, 0, 0}, {44, 0, 1, 1},
                 {44, 0, 2, 1}, {44, 3, 0, 0}, {11, 1, 1, 0}, {0, 1, 1, 0}};
  // Kind 43 heeds only the first choice and kind 44 only the second: (43, 0, 2) and (44, 3, 0)
  // both give 0.
  for (const Fall& f : gewinde)
    EXPECT_EQ(Has_Gewinde_Unter_Kopf(f.kind, f.a, f.b), f.gewinde_unter_kopf) << f.kind;
  struct Kopf {
    int kind, kopf, senk;
  } koepfe[] = {{11, 9, 1}, {13, 0, 1}, {15, 5, 1},  {12, 0, 0}, {14, 0, 0}, {43, 0, 1},
                {43, 3, 1}, {43, 4, 0}, {43, -1, 0}, {44, 2, 1}, {44, 4, 1}, {44, 3, 0}};
  // Kinds 11, 13 and 15 ignore the head choice, hence the odd values 9 and 5 beside them.
  for (const Kopf& k : koepfe) EXPECT_EQ(Has_Senkkopf(k.kind, k.kopf), k.senk) << k.kind << k.kopf;
  struct Winkel {
    int kind;
    double d, grad;
  } winkel[] = {{14, 6.0, 0}, {14, 8, 30}, {14, 6.0015, 30}, {2, 8, 30},
                {44, 10, 30}, {30, 16, 0}, {0, 8, 0}};
  // The limit is slightly above 6 mm: 6.0 still needs no angle, 6.0015 does. Thick bolts and nails
  // stay at 0.
  for (const Winkel& w : winkel)
    EXPECT_EQ(Get_Mindest_Einschraubwinkel(w.kind, w.d), w.grad) << w.kind << " " << w.d;
}

TEST(VmArt, GroupAndSubChoicesMapToTheKind) {
  // The first argument indexes this list, it is not the group itself: index 0 means group 10. With
  // a = 1, b = 4 that gives 34 + 3 * 0 + 1 = 35. The entry 43 is no group and must give -1.
  const int gruppen[] = {10, 4, 43, 0, 1, 19};
  struct Fall {
    int index, a, b, kind;
  } faelle[] = {{0, 0, 0, 16}, {0, 1, 4, 35}, {0, 0, 3, -1}, {0, 3, 5, 42},
                {0, 2, 2, 24}, {1, 2, 1, 9},  {1, 3, 0, -1}, {2, 0, 0, -1},
                {3, 5, 5, -2}, {4, 0, 0, -1}, {5, 0, 0, 33}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Get_VM_Art(f.index, f.a, f.b, gruppen), f.kind) << f.index << " " << f.a << f.b;

  // The value 7 is no valid sub-choice, so it shows whether the call wrote to a and b.
  int a = 7, b = 7;
  EXPECT_EQ(Get_VM_Gruppe(4, &a, &b), 4);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  a = b = 7;
  EXPECT_EQ(Get_VM_Gruppe(43, &a, &b), -1);
  EXPECT_EQ(Get_VM_Gruppe(30, &a, &b), 16);
  EXPECT_EQ(a, 7) << "kinds without sub-choices leave them alone";
  EXPECT_EQ(Get_VM_Gruppe(-3, &a, &b), -1);
}

// Both mappings are exact inverses on the kinds -2 to 42.
TEST(VmArt, GroupMappingRoundTrips) {
  int gruppen[20];
  // Group g stands at index g, so the group found can be passed straight back as the index.
  for (int g = 0; g < 20; ++g) gruppen[g] = g;
  for (int kind = -2; kind <= 42; ++kind) {
    // Reset for each kind, because kinds without sub-choices do not write them.
    int a = 0, b = 0;
    const int g = Get_VM_Gruppe(kind, &a, &b);
    // Stops the test here, as a negative group would index in front of the array below.
    ASSERT_GE(g, 0) << kind;
    EXPECT_EQ(Get_VM_Art(g, a, b, gruppen), kind) << "group " << g;
  }
}

TEST(VmArt, ConnectorPartners) {
  struct Fall {
    int kind, einseitig, zweiseitig;
  } faelle[] = {{25, 31, 25}, {26, 32, 26}, {28, 33, 28}, {27, 27, 27},
                {31, 31, 25}, {32, 32, 26}, {33, 33, 28}, {0, 0, 0}};
  // Both directions leave a kind alone that is already on the wanted side; 27 has no partner and
  // maps to itself.
  for (const Fall& f : faelle) {
    EXPECT_EQ(Get_Einseitiger_Duebel(f.kind), f.einseitig) << f.kind;
    EXPECT_EQ(Get_Zweiseitiger_Duebel(f.kind), f.zweiseitig) << f.kind;
  }
}

TEST(VmArt, ApprovalSuffixFollowsTheCodeMode) {
  struct Fall {
    int kind;
    const char* din;
    const char* ec5;
  } faelle[] = {{11, ", ABZ-9.1-449", ", ABZ-9.1-449"},
                {12, ", ABZ-9.1-449", ", ABZ-9.1-449"},
                {13, ", ABZ-9.1-519", ", ETA-12/0114"},
                {14, ", Z-9.1-614", ", ETA-11/0190"},
                {15, ", Z-9.1-614", ", ETA-11/0190"},
                {45, "", ", ETA-04/0013"},
                {46, "", ", ETA-04/0013"},
                {0, "", ""},
                {44, "", ""}};
  EC5_Params nad;
  for (const Fall& f : faelle) {
    // No active set selects the DIN texts, an active one the EC5 texts. Each text is compared at
    // once because the next call overwrites it.
    Set_Aktiver_EC5_Parametersatz(nullptr);
    EXPECT_STREQ(Get_Zulassung_Text(f.kind), f.din) << f.kind;
    Set_Aktiver_EC5_Parametersatz(&nad);
    EXPECT_STREQ(Get_Zulassung_Text(f.kind), f.ec5) << f.kind;
  }
}

class VmBild : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 900, 680, 0, 0, "Testblatt", 40, 1);
    slot = Add_Scrollable_View_Area(120, 100, 420, 300, 1, 1);
  }
  void TearDown() override {
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  // Filled anew by SetUp for each test, so a test starts with an empty area.
  int slot = -1;
};

TEST_F(VmBild, PictureOfTheKindSpansItsRectangle) {
  struct Fall {
    int kind;
    const char* bild;
  } faelle[] = {{0, "Nagel.bmp"},
                {5, "Schraube.bmp"},
                {11, "SPAX_Teil_Senk.bmp"},
                {12, "SPAX_Teil_Teller.bmp"},
                {15, "SPAX_Voll.bmp"},
                {38, "SonderNagel.bmp"},
                {46, "SonderNagel.bmp"},
                {29, "Stabduebel_G10.bmp"},
                {31, "Scheibenduebel_B1.bmp"}};
  for (const Fall& f : faelle) {
    // Must stop on failure, since last_item is dereferenced next.
    ASSERT_EQ(Add_VM_Bild(f.kind, slot, 10, 20, 3), 1) << f.kind;
    const View_Area_Item* item = View_Area_Record(slot)->last_item;
    EXPECT_EQ(item->kind, kVaBitmap);
    EXPECT_STREQ(item->text, f.bild) << f.kind;
    EXPECT_EQ(item->x1, 10);
    EXPECT_EQ(item->y1, 20);
    EXPECT_EQ(item->x2, 163);
    EXPECT_EQ(item->y2, 120);
  }
}

TEST_F(VmBild, KindsWithoutPictureAddNothing) {
  for (int kind : {1, 43, 44, 47, -1}) {
    EXPECT_EQ(Add_VM_Bild(kind, slot, 0, 0, 0), 0) << kind;
    // Nothing was added for the earlier kinds either, so the list has to stay empty through the
    // whole loop.
    EXPECT_EQ(View_Area_Record(slot)->first_item, nullptr) << kind;
  }
  // Kind 0 does have a picture, so the 0 can only come from the area.
  EXPECT_EQ(Add_VM_Bild(0, 19, 0, 0, 0), 0) << "an area that is not open";
}

}  // namespace
