/*
 * Tests the pile's load-case record in two ways: as a text block written to and read from a
 * stream, and as the state the passes leave in the load cases of a current actions container. The
 * block tests call the read and write functions directly, reading with a null load case. The
 * fixture tests install the extension table first, so every load case they add gets its record
 * through the host type. One shared accumulator carries the situations from the collecting pass to
 * the propagating pass.
 */
#include "pfahl1/pfh_lfstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/load.h"
#include "itools/typdata.h"
#include "pfahl1/pfahl.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/tarvctx.h"

namespace pfh_lfstr_test {

using testing_files::Stream;
using testing_files::Written;

// The text begins with the data version line from Begin_Write_Data, so it can be read back as it
// stands. The assertions sit in the lambda because ASSERT_EQ needs a function returning void; a
// failure ends the lambda, not the calling test.
std::string Write_Block(const PfhLastfall& r) {
  return Written([&](FILE* f) {
    ASSERT_EQ(Begin_Write_Data(f, 1.0), 0);
    ASSERT_EQ(Write_PfhLastfall(f, &r, &PfhLastfall_Ops), 1);
  });
}

// The body starts at the structure version line; the data version line is put in front because
// Begin_Read_Data consumes it first. A record that is returned belongs to the caller.
PfhLastfall* Read_Block(const std::string& body) {
  Stream s(" 1.000000  # Datenversionsnummer\n" + body);
  if (Begin_Read_Data(s.f, 1.0) != 0) return nullptr;
  return Read_PfhLastfall(s.f, nullptr);
}

TEST(PfhLastfallBlock, WrittenAndReadBack) {
  PfhLastfall r{};
  // The two bit fields hold combinations: 5 = 1 | 4 is ordinary plus earthquake, 12 = 4 | 8 is
  // BS-T plus BS-A.
  r = {3, 5, 12, 7, 4, {1.5, -2.25, 300.0}, {10.0, -20.5, 0.125}};
  const std::string bytes = Write_Block(r);
  // Pins the exact layout, including the three-digit exponent, where plain printf would write 300
  // as 3.000000e+02.
  EXPECT_EQ(bytes,
            " 1.000000  # Datenversionsnummer\n"
            " 1.300000 # Strukturversionsnummer\n"
            " 3  5  12  7  4 \n"
            " 1.500000e+000  -2.250000e+000  3.000000e+002  1.000000e+001  -2.050000e+001  1.250000e-001 \n");
  Stream s(bytes);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  PfhLastfall* back = Read_PfhLastfall(s.f, nullptr);
  ASSERT_NE(back, nullptr);
  // Writing the record again compares all eleven fields at once; the values have few enough digits
  // to survive the six decimals unchanged.
  EXPECT_EQ(Write_Block(*back), bytes);
  Free_PfhLastfall(back, &PfhLastfall_Ops);
}

// The block grew by version: 1.0 has four integers, 1.1 adds row_choice, 1.2 adds the six doubles.
// Fields an older block lacks must keep the defaults of a new record, row_choice 1 and zero loads.
TEST(PfhLastfallBlock, OlderVersionsTakeDefaults) {
  struct Case {
    const char* name;
    const char* body;
    int row_choice;
    double force0;
  } cases[] = {
      {"1.0", " 1.000000 # Strukturversionsnummer\n 3  5  12  7 \n", 1, 0.0},
      {"1.1", " 1.100000 # Strukturversionsnummer\n 3  5  12  7  9 \n", 9, 0.0},
      {"1.2", " 1.200000 # Strukturversionsnummer\n 3  5  12  7  9 \n 2.0 0 0 0 0 0\n", 9, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PfhLastfall* r = Read_Block(c.body);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->situations, 12);
    EXPECT_EQ(r->word3, 7);
    EXPECT_EQ(r->row_choice, c.row_choice);
    EXPECT_EQ(r->force[0], c.force0);
    for (int i = 1; i < 3; ++i) EXPECT_EQ(r->force[i], 0.0);
    for (double m : r->moment) EXPECT_EQ(m, 0.0);
    Free_PfhLastfall(r, &PfhLastfall_Ops);
  }
}

// The second block breaks off at its third integer, the third after two of six doubles: a partly
// read record must not reach the caller.
TEST(PfhLastfallBlock, DamagedOrNewerBlockGivesNull) {
  EXPECT_EQ(Read_Block(" 1.400000 # Strukturversionsnummer\n 3  5  12  7  9 \n"), nullptr);
  EXPECT_EQ(Read_Block(" 1.300000 # Strukturversionsnummer\n 3  5  x"), nullptr);
  EXPECT_EQ(Read_Block(" 1.300000 # Strukturversionsnummer\n 3  5  12  7  9 \n 1.0 2.0"), nullptr);
  PfhLastfall r{};
  EXPECT_EQ(Write_PfhLastfall(nullptr, &r, &PfhLastfall_Ops), 0);
  EXPECT_EQ(Free_PfhLastfall(nullptr, &PfhLastfall_Ops), nullptr);
}

// A container with its extension table installed and one action per kind.
class PfhLastfallPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Pfahl_Startwerte();
    Install_PfhLastfall_Ops();
  }
  // Load cases of one class share one action. Its type word is 100 + class, so class 1 gives the
  // 101 that a test later expects in action_type.
  Lastfall* Add(int action_class, int category, int id, const char* name) {
    Einwirkungen* c = Current_Einwirkungen();
    Einwirkung* action = nullptr;
    for (int i = 0; i < Count_Einwirkungen(c); ++i)
      if (Get_Einwirkung(c, i)->action_class == action_class) action = Get_Einwirkung(c, i);
    if (!action)
      action = Add_New_Einwirkung(c, 100 + action_class, action_class, 0, action_class, action_class, "E", 0, nullptr);
    return Add_New_Lastfall(action, category, id, id, name, 0, nullptr, nullptr);
  }
  // Propagation needs the totals over all load cases, so collecting must finish first, on an
  // accumulator that starts at zero. Likewise all used categories are marked before new ones are
  // assigned.
  void Prepare() {
    Reset_First_Permanent_Lastfall();
    For_Each_Lastfall(Current_Einwirkungen(), Init_Lastfall_Situations, nullptr);
    Pfh_Situation_Sammlung acc{};
    For_Each_Lastfall(Current_Einwirkungen(), Collect_Situations, &acc);
    For_Each_Lastfall(Current_Einwirkungen(), Propagate_Situations, &acc);
    Reset_Category_Flags();
    For_Each_Lastfall(Current_Einwirkungen(), Mark_Used_Categories, nullptr);
    For_Each_Lastfall(Current_Einwirkungen(), Assign_Accidental_Categories, nullptr);
  }
};

TEST_F(PfhLastfallPasses, ExtensionIsCreatedWithDefaults) {
  Lastfall* lf = Add(3, 0, 1, "Wind");
  const PfhLastfall* r = Get_PfhLastfall(lf);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->action_kinds, 1);
  EXPECT_EQ(r->situations, 2);
  EXPECT_EQ(r->row_choice, 1);
}

TEST_F(PfhLastfallPasses, SituationsAndCategories) {
  Current_Situation_Optionen()->situation_default = 1;
  Lastfall* g = Add(kKlasseStaendig, 30, 11, "G");
  Lastfall* q = Add(3, 31, 12, "Q");
  Lastfall* a = Add(kKlasseAussergewoehnlich, 5, 13, "A");
  Lastfall* e = Add(kKlasseErdbeben, 5, 14, "E");
  struct Case {
    const char* name;
    int edition;
    int earthquake_situations;
  } cases[] = {{"DIN 1054:2005", 1, 8}, {"DIN 1054:2010", 2, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Edition 1 counts an earthquake as BS-A, so Q gets 4 | 8 | 8 = 12; edition 2 uses BS-E and
    // gives 4 | 8 | 16 = 28. Both rounds use the same load cases, so the second must replace the
    // first one's bits.
    Current_PfhParam()->din1054_edition = c.edition;
    Prepare();
    EXPECT_EQ(Get_First_Permanent_Lastfall(), g);
    EXPECT_EQ(Get_PfhLastfall(g)->action_type, 101);
    // BS-T by default, then every situation that occurs.
    EXPECT_EQ(Get_PfhLastfall(q)->situations, 4 | 8 | c.earthquake_situations);
    EXPECT_EQ(Get_PfhLastfall(q)->action_kinds, 1 | 2 | 4);
    EXPECT_EQ(Get_PfhLastfall(a)->situations, 8);
    EXPECT_EQ(Get_PfhLastfall(a)->action_kinds, 2);
    EXPECT_EQ(Get_PfhLastfall(e)->situations, c.earthquake_situations);
    // A and E both start with category 5. As G and Q occupy 30 and 31, they are expected to move
    // to 32 and 33, and to get the same numbers again in the second round.
    EXPECT_EQ(a->head.type, 32);
    EXPECT_EQ(e->head.type, 33);
  }
}

TEST_F(PfhLastfallPasses, UserSituationsKeptWithoutAutomatic) {
  Current_Situation_Optionen()->situation_auto = 0;
  Lastfall* q1 = Add(3, 0, 1, "Q1");
  Lastfall* q2 = Add(3, 0, 2, "Q2");
  Get_PfhLastfall(q1)->situations = 4;
  Get_PfhLastfall(q2)->situations = 16;
  Prepare();
  EXPECT_EQ(Get_PfhLastfall(q1)->situations, 4);
  // BS-T alone stays as the user set it, but a record holding only BS-E gains BS-P: 16 | 2 = 18.
  EXPECT_EQ(Get_PfhLastfall(q2)->situations, 16 | 2);
}

TEST_F(PfhLastfallPasses, IdsRenumberedAndRestored) {
  Add(1, 0, 40, "G");
  Add(3, 0, 7, "Q");
  Add(3, 0, 9, "S");
  // Ids come back by position, so both passes must visit the load cases in the same order. The
  // second round shows that saving and restoring start afresh. The unsorted 40, 7, 9 prove that
  // numbering follows the container, not the old ids.
  for (int pass = 0; pass < 2; ++pass) {
    int counter = 0;
    For_Each_Lastfall(Current_Einwirkungen(), Renumber_Lastfall_Ids, &counter);
    EXPECT_EQ(counter, 3);
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(Get_Lastfall_By_Index(Current_Einwirkungen(), i)->head.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    For_Each_Lastfall(Current_Einwirkungen(), Restore_Lastfall_Id, nullptr);
    ids.clear();
    for (int i = 0; i < 3; ++i) ids.push_back(Get_Lastfall_By_Index(Current_Einwirkungen(), i)->head.id);
    EXPECT_EQ(ids, (std::vector<int>{40, 7, 9}));
  }
}

TEST_F(PfhLastfallPasses, NameTable) {
  Add(1, 0, 1, "Eigengewicht");
  Add(3, 0, 2, "Wind");
  Build_Lastfall_Name_Table(6);
  EXPECT_STREQ(Get_Lastfall_Name_Entry(0), "Eigeng");
  EXPECT_STREQ(Get_Lastfall_Name_Entry(1), "Wind  ");
  EXPECT_STREQ(Get_Lastfall_Name_Entry(-1), "?????");
  EXPECT_STREQ(Get_Lastfall_Name_Entry(2), "?????");
  Build_Lastfall_Name_Table(0);
  EXPECT_STREQ(Get_Lastfall_Name_Entry(1), "");
  Free_Lastfall_Name_Table();
  EXPECT_STREQ(Get_Lastfall_Name_Entry(0), "?????");
}

TEST_F(PfhLastfallPasses, ExtensionGoesThroughTheLoadCaseType) {
  Lastfall* lf = Add(3, 0, 1, "Q");
  Get_PfhLastfall(lf)->force[2] = 450.0;
  const std::string bytes = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Lastfall_Type_Ops.write(f, Get_Lastfall_Data(lf), &Lastfall_Type_Ops), 1);
  });
  Stream s(bytes);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  Lastfall* other = Add(3, 0, 2, "R");
  auto* back = static_cast<Lastfall_Data*>(Lastfall_Type_Ops.read(s.f, other));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->load_case, other);
  EXPECT_EQ(static_cast<PfhLastfall*>(back->extension)->force[2], 450.0);
  // The block read is separate from the data that the load case got when it was added, so the test
  // has to free it.
  Lastfall_Type_Ops.free(back, &Lastfall_Type_Ops);
}

// Imperfection load cases act only in the buckling checks (kinds 37, 47).
TEST_F(PfhLastfallPasses, FactorHook) {
  struct Case {
    const char* name;
    int kind;
    int category;
    int result;
    double f;
  } cases[] = {
      {"imperfection, buckling 37", 37, -1, 1, 1.0},
      {"imperfection, buckling 47", 47, -1, 1, 1.0},
      {"imperfection, kind 48", 48, -1, 1, 0.0},
      {"imperfection, kind 31", 31, -1, 1, 0.0},
      {"403 variable action", 403, 3, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lastfall_Beiwert_Anfrage q{};
    q.kind = c.kind;
    q.category = c.category;
    // Starting at 9 exposes a factor the hook leaves unwritten, since the cases expect 0 or 1.
    double f[4] = {9, 9, 9, 9};
    EXPECT_EQ(Pfh_Lastfall_Beiwerte_Hook(&q, &f[0], &f[1], &f[2], &f[3]), c.result);
    for (double v : f) EXPECT_EQ(v, c.f);
  }
  // Through the installed hook, 2005 factors come from the parameters.
  Current_PfhParam()->factors_2005.actions[0][0] = 1.37;
  Lastfall_Beiwert_Anfrage q{};
  q.kind = 431;
  q.category = 1;
  double hooked[4], direct[4];
  // SetUp installed the hook, so the library's lookup must give the same four factors as the
  // direct call.
  Lastfall_Beiwerte_With_Hook(&q, &hooked[0], &hooked[1], &hooked[2], &hooked[3]);
  Pfh_Lastfall_Beiwerte_Hook(&q, &direct[0], &direct[1], &direct[2], &direct[3]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hooked[i], direct[i]) << i;
}

}  // namespace
