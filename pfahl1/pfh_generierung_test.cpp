#include "pfahl1/pfh_generierung.h"

#include <gtest/gtest.h>

#include "itools/compfile.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_nwclc.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"

namespace pfh_generierung_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;
using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

TEST(PfhGeneration, PreparationAndItsUndoing) {
  // The generation writes its exchange files beside the component.
  testing_files::ScratchDir dir;
  Set_Component_Id(dir.File("P1").c_str());
  PileChain c(1.0, kOrigin, kFoot10);
  Init_Pfahl_Startwerte();
  Install_PfhLastfall_Ops();
  c.pile.d.transverse_loading = 1;
  c.pile.d.eccentricity_mode = 1;
  c.pile.d.specific_weight = 25.0;
  c.pile.param.internal_stability = 0;
  c.pile.param.external_stability = 1;
  c.pile.param.din1054_edition = 2;
  c.Make_Current();
  const auto [g, q] = pfh_testing::Add_Case_E_Lastfaelle();
  g->head.id = 11;
  q->head.id = 12;
  Install_Pfh_Generierung();
  ASSERT_EQ(Pfh_Generierung_Hooks()->generate, &Pfh_Generierung_Ausfuehren);

  Pfh_Generierung_Hooks()->generate();
  Einwirkungen* con = Current_Einwirkungen();
  // With "qs,k" (no shaft resistance computed: no loads) and the two
  // eccentricity load cases.
  ASSERT_EQ(Count_Lastfaelle(con), 5);
  EXPECT_NE(Get_Pfh_Generiert()->mantelreibung, nullptr);
  EXPECT_EQ(Count_Lastobjekte(Get_Lastfall_By_Index(con, 0)), 2);  // head load and self weight
  EXPECT_EQ(Count_Nachweise(Current_Nachweise()), 2);
  // Temporary ids 1..n in container order while the calculation runs.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get_Lastfall_By_Index(con, i)->head.id, i + 1);
  double v[3];
  EXPECT_EQ(Get_Pfahl_Systemrichtung(v), 3);

  Pfh_Generierung_Hooks()->restore_values();
  Pfh_Generierung_Hooks()->remove();
  ASSERT_EQ(Count_Lastfaelle(con), 2);
  EXPECT_EQ(Find_Lastfall_By_Number(con, 1)->head.id, 11);
  EXPECT_EQ(Find_Lastfall_By_Number(con, 2)->head.id, 12);
  Set_Component_Id("");
}

}  // namespace
