/*
 * Checks the load chapter and the two head load queries on a pile built by the fixture. SetUp
 * makes a pile with transverse loading current, Protocol returns the written chapter as text, and
 * the tests search it for headings, values, picture names and margins. The load cases sit in
 * global state, so the tests that loop over rows delete theirs at the end of each row.
 */
#include "pfahl1/pfh_belastung.h"

#include <gtest/gtest.h>

#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/testing/test_files.h"

namespace pfh_belastung_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;
using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
// Levels grow downwards, so this is the foot of a vertical pile of 10 m with its head at level 0.
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

bool Has(const std::string& text, const char* needle) { return text.find(needle) != std::string::npos; }

class PfhLoadProtocol : public ::testing::Test {
 protected:
  PfhLoadProtocol() : c(1.0, kOrigin, kFoot10) {}
  void SetUp() override {
    Init_Pfahl_Startwerte();
    Install_PfhLastfall_Ops();
    c.pile.d.transverse_loading = 1;
    c.pile.d.eccentricity_mode = 1;
    // Switches the situation table on; edition 2 below gives it the columns BS-P and BS-T instead
    // of LF 1 and LF 2.
    c.pile.param.external_stability = 1;
    c.pile.param.din1054_edition = 2;
    c.Make_Current();
  }
  void Case_E_Loads() {
    pfh_testing::Add_Case_E_Lastfaelle("Eigengewicht Überbau", "Verkehr");
    Create_Kopflasten();
    // Adds generated load cases, so that CaseEChapter can see that the chapter leaves them out.
    Create_Exzentrizitaet_Lastfaelle();
  }
  std::string Protocol() {
    return testing_files::Written([](FILE* f) { Write_Belastung_Protokoll(f, 2); });
  }
  PileChain c;
};

TEST_F(PfhLoadProtocol, CaseEChapter) {
  Case_E_Loads();
  const std::string text = Protocol();
  EXPECT_TRUE(Has(text, "Belastung")) << text;
  EXPECT_TRUE(Has(text, "Einwirkungsstruktur"));
  EXPECT_TRUE(Has(text, "Bemessungssituation der Lastfälle für äußere Standsicherheit"));
  EXPECT_TRUE(Has(text, "BS-P"));
  EXPECT_TRUE(Has(text, "BS-T"));
  EXPECT_FALSE(Has(text, "BS-A"));  // no accidental or earthquake action
  EXPECT_TRUE(Has(text, "Eigengewicht Überbau"));
  EXPECT_TRUE(Has(text, "lasttyp_d2_senkrecht.ocm"));
  EXPECT_TRUE(Has(text, "Charakteristische Pfahlkopflast"));
  EXPECT_TRUE(Has(text, "800.00"));
  EXPECT_TRUE(Has(text, "Q╬\\k"));
  // Generated load cases are not listed.
  EXPECT_FALSE(Has(text, "Exzentr."));
  // The eccentricity of 0.1 m in centimetres. The citation checked next comes from the branch for
  // bored piles, so it also pins the kind of pile the fixture uses.
  EXPECT_TRUE(Has(text, "Die Kopflast wird mit einer Exzentrizität von e = 10.0 cm in der ungünstigsten Richtung"));
  EXPECT_TRUE(Has(text, "Abschn. 8.1"));
}

TEST_F(PfhLoadProtocol, WithoutLoadCasesOnlyHeadingsAndTree) {
  // External stability stays on from SetUp, so the situation table is missing here because there
  // is no load case, not because it is switched off.
  Current_Pfahl()->eccentricity_mode = 0;
  const std::string text = Protocol();
  EXPECT_TRUE(Has(text, "Einwirkungsstruktur"));
  EXPECT_FALSE(Has(text, "Bemessungssituation"));
  EXPECT_FALSE(Has(text, "Charakteristische Pfahlkopflast"));
}

TEST_F(PfhLoadProtocol, PictureByModeAndCount) {
  struct Case {
    const char* name;
    int transverse, spatial, torsion, cases;
    const char* picture;
    // Text margin plus shift: 1.14 + 13 = 14.14, 1.14 + 8 = 9.14 and 1.14 + 11.5 = 12.64.
    const char* margin;
  } cases[] = {
      // The picture stands right of the text margin of 1.14 cm.
      {"plane, 6 load cases", 1, 0, 0, 6, "lasttyp_d2_senkrecht.ocm", "1 14.140000"},
      {"plane, 2 load cases", 1, 0, 0, 2, "lasttyp_d2_senkrecht.ocm", "1 9.140000"},
      {"spatial with torsion", 1, 1, 1, 2, "lasttyp_d3_senkrecht_torsion.ocm", "1 12.640000"},
      {"axial, vertical", 0, 0, 0, 2, "lasttyp_d2v_senkrecht.ocm", "1 9.140000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Current_Pfahl()->transverse_loading = k.transverse;
    Current_Pfahl()->torsion = k.torsion;
    Current_PfhParam()->spatial = k.spatial;
    for (int i = 0; i < k.cases; ++i) Add_Lastfall_Mit_Kopflast(kKlasseStaendig, i + 1, "L");
    const std::string text = Protocol();
    EXPECT_TRUE(Has(text, k.picture));
    EXPECT_TRUE(Has(text, k.margin)) << text;
    // Without this the six cases of the first row would add to the two of the second, and more
    // than five would move its picture to 14.14.
    while (Count_Lastfaelle(Current_Einwirkungen()) > 0)
      Delete_Lastfall(Current_Einwirkungen(), Get_Lastfall_By_Index(Current_Einwirkungen(), 0));
  }
}

TEST_F(PfhLoadProtocol, HeadLoadTests) {
  struct Case {
    const char* name;
    int spatial, torsion;
    // Force x, force y, axial force, moment x, moment y, torsion.
    double head[6];
    int transverse_load, torsion_load;
  } cases[] = {
      {"axial only", 1, 1, {0, 0, 500, 0, 0, 0}, 0, 0},
      {"H_x", 0, 1, {0.01, 0, 0, 0, 0, 0}, 1, 0},
      {"H_y plane", 0, 1, {0, 5, 0, 0, 0, 0}, 0, 0},
      {"H_y spatial", 1, 1, {0, 5, 0, 0, 0, 0}, 1, 0},
      {"below 0.005", 1, 1, {0.004, 0, 0, 0.004, 0, 0.004}, 0, 0},
      {"torsion", 1, 1, {0, 0, 0, 0, 0, 2}, 0, 1},
      {"torsion off", 1, 0, {0, 0, 0, 0, 0, 2}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Current_PfhParam()->spatial = k.spatial;
    Current_Pfahl()->torsion = k.torsion;
    Lastfall* lf = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "L", k.head);
    EXPECT_EQ(Has_Transverse_Head_Load(), k.transverse_load);
    EXPECT_EQ(Has_Torsion_Head_Load(Current_Pfahl()), k.torsion_load);
    // Both queries search all load cases, so one left over would answer for the next row.
    Delete_Lastfall(Current_Einwirkungen(), lf);
  }
}

}  // namespace
