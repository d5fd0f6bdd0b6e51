#include "calcrun/brandfall.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/testing/test_chain.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/exchange/nwaux.h"

extern const MemberOps Vank_MemberOps;

namespace brandfall_test {

Brandfall_Lager Support(double x, double y) {
  Brandfall_Lager s;
  s.has_record = 1;
  s.values[0] = x;
  s.values[1] = y;
  s.values[2] = -1;
  return s;
}

TEST(FireVariants, SingleIntermediateSupportBuildsNone) {
  // Head fixed, one intermediate support, foot held only vertically.
  Brandfall_Varianten v;
  EXPECT_EQ(Build_Brandfall_Varianten({Support(-1, -1), Support(-1, -1), Support(0, 0)}, 0, &v), 0);
  EXPECT_TRUE(v.variants.empty());
  EXPECT_EQ(v.positions.size(), 1u);
}

TEST(FireVariants, AtMost26Positions) {
  std::vector<Brandfall_Lager> chain(40, Support(-1, 5000));
  Brandfall_Varianten v;
  EXPECT_EQ(Build_Brandfall_Varianten(chain, 0, &v), 26);
  EXPECT_EQ(v.positions.back(), 26);
}

TEST(FireVariants, ClampedUpperSupportPrinted) {
  Brandfall_Varianten v;
  ASSERT_EQ(Build_Brandfall_Varianten({Support(-1, -1), Support(-1, -1), Support(-1, -1)}, 0, &v), 2);
  FILE* f = std::tmpfile();
  Print_Brandfall_System(f, &v, 1);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(text,
            "Für die Berechnung im Brandfall wird ein wie folgt verändertes statisches System angenommen:\n"
            "╬/o╬r oben eine zusätzliche Momenteneinspannung um die Y- und Z-Achse\n");
}

TEST(FireVariants, NumbersDecodeForAnyCollectiveCount) {
  // 25 collectives over all fire verifications: a factor of 10 x digits
  // (20) would not hold index 25; the power of ten above the count does.
  const int total = 25, factor = Brandfall_Nummernfaktor(total);
  EXPECT_EQ(factor, 100);
  EXPECT_EQ(Brandfall_Nummernfaktor(0), 0);
  std::vector<int> numbers;
  for (int l = 1; l <= total; ++l)
    for (int m = 0; m < 2; ++m) numbers.push_back(Encode_Brandfall_Number(l, 100 + l, factor, m));
  numbers.push_back(Encode_Brandfall_Number(total + 1, 7, factor, 0));  // a group's copy
  Decode_Brandfall_Numbers(numbers, factor, total + 1);
  for (int l = 1; l <= total; ++l) {
    EXPECT_EQ(numbers[2 * (l - 1)], 100 + l) << l;
    EXPECT_EQ(numbers[2 * (l - 1) + 1], -1) << l;
  }
  EXPECT_EQ(numbers.back(), -2);
}



// A member of three 5 m sections and its closing element, each element after
// the first supported horizontally (three positions, three variants), with a
// fire verification (kind 72 under design standard 1) of two collectives.
class FireRun : public ::testing::Test {
 public:
  void Build(int supported, bool with_data = false) {
    Reset_All_State();
    chain_ = new test_chain::Chain;  // after the reset, which empties the hooks
    Set_Default_MemberOps(&Vank_MemberOps);
    chain_->Build({5.0, 5.0, 5.0, 0.0});
    int i = 0;
    for (Abschnitt* a = First_Abschnitt(); a; a = a->next, ++i) {
      if (i >= 1 && i <= supported) {
        a->member->support.type = 1;
        a->member->support.values[0] = a->member->support.values[1] = -1.0;
        a->member->support.values[2] = -1.0;
      }
    }
    for (int k = 0; k < 4; ++k) Set_Brandfall_Feueroption(k, 5);
    Set_Brandfall_Norm_Source([] { return 1; });
    Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    Lastfall* lc = Add_New_Lastfall(g, 1, 1, 1, "LF 1", 0, nullptr, nullptr);
    tree_ = New_Nachweise();
    Set_Current_Nachweise(tree_);
    Nachweis* v = Create_Nachweis_In(tree_, 0, 1, 1, "Brand", 72, nullptr);
    if (with_data) {
      // The data the pile's preparation gives its verifications: the tree
      // can then be copied for the variants.
      v->ops = Nw_Data_Type_Ops();
      v->nwdata = v->ops->create(v);
    }
    for (int k = 1; k <= 2; ++k) {
      Lastkollektiv* c = Create_Lastkollektiv_In(v, 0, k, 100 + k, "");
      Add_Lastkollektiv_Entry(c, kLastkollektiv_Lastfall, lc, 1.0, k);
    }
  }
  void TearDown() override {
    delete chain_;
    Reset_All_State();
  }
  static Abschnitt* Element(int i) {
    Abschnitt* a = First_Abschnitt();
    while (a && i-- > 0) a = a->next;
    return a;
  }
  static std::vector<int> Numbers(const Nachweise* tree) {
    std::vector<int> numbers;
    const Nachweis* v = Get_Nachweis(tree, 0);
    for (int k = 0; v && k < Count_Lastkollektive(v); ++k) numbers.push_back(Get_Lastkollektiv(v, k)->head.number);
    return numbers;
  }
  static int Fire_Option(int i) { return Brandfall_Feueroption(i); }
  test_chain::Chain* chain_ = nullptr;
  Nachweise* tree_ = nullptr;
};

void Variants_Round_Trip(FireRun* run, bool with_data) {
  run->Build(3, with_data);
  EXPECT_EQ(Brandfall_Nachweistyp(), 72);
  EXPECT_EQ(Begin_Brandfall_Varianten(), 0);
  ASSERT_EQ(Count_Brandfall_Varianten(), 3);
  // Collective l with number k becomes (l + k x 10) x 100 + variant, a copy
  // per further variant (factor 10: three collectives and the group index).
  EXPECT_EQ(FireRun::Numbers(Current_Nachweise()), (std::vector<int>{1000, 1001, 1002, 2100, 2101, 2102}));
  EXPECT_EQ(Current_Nachweise() != run->tree_, with_data) << "the program's tree set aside";
  if (with_data) EXPECT_EQ(FireRun::Numbers(run->tree_), (std::vector<int>{1, 2})) << "the program's tree unchanged";

  // Variant 1: the support at position 2 (element 2) clamps the rotations;
  // the sections from position 1 up to position 2 keep their fire option.
  const Nachweis* v = Get_Nachweis(Current_Nachweise(), 0);
  const Lastkollektiv* variant1 = Get_Lastkollektiv(v, 1);
  EXPECT_EQ(Set_Brandfall_Variante(variant1), 0);
  EXPECT_EQ(Is_Brandfall_Aktiv(), 1);
  EXPECT_EQ(FireRun::Element(2)->member->support.values[3], -1.0);
  EXPECT_EQ(FireRun::Element(2)->member->support.values[4], -1.0);
  EXPECT_EQ(FireRun::Element(1)->member->support.values[3], 0.0);
  const int options[] = {0, 5, 0, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FireRun::Fire_Option(i), options[i]) << "section " << i;
  // A collective of another verification installs nothing.
  Lastkollektiv other{};
  EXPECT_EQ(Set_Brandfall_Variante(&other), 0);

  EXPECT_EQ(End_Brandfall_Varianten(), 1);
  EXPECT_EQ(Is_Brandfall_Aktiv(), 0);
  EXPECT_EQ(Current_Nachweise(), run->tree_);
  EXPECT_EQ(FireRun::Numbers(run->tree_), (std::vector<int>{1, 2}));
  EXPECT_EQ(FireRun::Element(2)->member->support.values[3], 0.0) << "the support as it was";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FireRun::Fire_Option(i), 5) << "section " << i;
  EXPECT_EQ(Count_Brandfall_Varianten(), 0);
  EXPECT_EQ(End_Brandfall_Varianten(), 0) << "nothing begun";
  delete run->chain_;
  run->chain_ = nullptr;
}

TEST_F(FireRun, VariantsInstalledAndTakenBack) {
  for (const bool with_data : {false, true}) {
    SCOPED_TRACE(with_data ? "on a copy of the tree" : "on the program's tree");
    Variants_Round_Trip(this, with_data);
  }
}

TEST_F(FireRun, OneIntermediateSupportOrDisabledBuildsNone) {
  struct Case {
    const char* name;
    int supported, disabled;
  };
  for (const Case& c : {Case{"one intermediate support", 1, 0}, Case{"disabled", 3, 1}}) {
    Build(c.supported);
    Set_Brandfall_Gesperrt(c.disabled);
    EXPECT_EQ(Begin_Brandfall_Varianten(), 0) << c.name;
    EXPECT_EQ(Count_Brandfall_Varianten(), 0) << c.name;
    EXPECT_EQ(Numbers(Current_Nachweise()), (std::vector<int>{1, 2})) << c.name << ": numbers kept";
    EXPECT_EQ(Set_Brandfall_Variante(Get_Lastkollektiv(Get_Nachweis(Current_Nachweise(), 0), 0)), 1) << c.name;
    EXPECT_EQ(Is_Brandfall_Aktiv(), 0) << c.name;
    EXPECT_EQ(End_Brandfall_Varianten(), 1) << c.name;
    EXPECT_EQ(Current_Nachweise(), tree_) << c.name;
    delete chain_;
    chain_ = nullptr;
  }
}

// The chain's supports saved and put back; the variants' own snapshot
// ends an installed variant.
TEST_F(FireRun, SupportSnapshots) {
  Build(3);
  std::vector<Brandfall_Lager> saved;
  ASSERT_EQ(Save_All_Lager(&saved), 4);
  EXPECT_EQ(saved[0].values[0], 0.0) << "the first element held nowhere";
  EXPECT_EQ(saved[2].has_record, 1);
  EXPECT_EQ(saved[2].values[1], -1.0);
  EXPECT_EQ(Save_Brandfall_Lager(), 4);
  Element(2)->member->support.values[0] = 0.0;
  Restore_All_Lager(4, saved);
  EXPECT_EQ(Element(2)->member->support.values[0], -1.0);
  Element(3)->member->support.values[1] = 7.0;
  Restore_Brandfall_Lager();
  EXPECT_EQ(Element(3)->member->support.values[1], -1.0);
  EXPECT_EQ(Is_Brandfall_Aktiv(), 0);
}

}  // namespace
