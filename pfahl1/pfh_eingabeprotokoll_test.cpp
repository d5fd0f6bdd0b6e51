#include "pfahl1/pfh_eingabeprotokoll.h"

#include <gtest/gtest.h>

#include <string>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace pfh_eingabeprotokoll_test {

// The list a run writes prints the soil as entered. One layer of 99 m whose
// E_s is constant but whose E_m is not (10 and 20 MN/m², as a document may
// hold them): the run's copy makes it 1000 m thick for the settlement below
// the foot, and because E_m varies the table gives its thickness, which
// must be the user's 99.00 m.
TEST(InputProtocol, SoilTableShowsTheThicknessEntered) {
  Reset_All_State();
  Init_Pfahl_Startwerte();
  PfahlDaten& p = *Current_Pfahl();
  p.head[0] = p.head[1] = p.head[2] = 0.0;
  p.foot[0] = p.foot[1] = 0.0;
  p.foot[2] = 10.0;
  p.shaft_diameter = 0.5;
  p.enlarged_base = 0;
  Current_PfhParam()->layer_constant = 0;
  BodenSchicht& layer = Current_Pfahl_Boden()->Schichten[0];
  layer.Schichtdicke = 99.0;
  layer.Es_Oben = layer.Es_Unten = layer.Em_Oben = 10000.0;
  layer.Em_Unten = 20000.0;
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  ASSERT_EQ(Current_Pfahl_Boden()->Schichten[0].Schichtdicke, 1000.0) << "the run's copy";
  const std::string list = testing_files::Written([](FILE* f) { Pfh_Write_Eingabeprotokoll(f); });
  Offer_Detail_Point();
  const size_t table = list.find("Scherbeiwerte");
  ASSERT_NE(table, std::string::npos) << list;
  EXPECT_NE(list.find(" 99.00 ", table), std::string::npos) << list.substr(table, 1500);
  EXPECT_EQ(list.find("1000.00"), std::string::npos);
  Reset_All_State();
}

}  // namespace pfh_eingabeprotokoll_test
