// The bundled example "Pfahl2": a bored pile of D 0.88 m from 0 to 20 m in
// sand under a permanent and a variable head load, calculated from its input
// document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexalib/loadutil.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "geotech/boden.h"
#include "pfahl1/pfahl.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/tarvctx.h"

namespace pfahl2_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Write_All;
using testing_files::Written;

std::string Source(const std::string& name) {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  return std::string(dir ? dir : "..") + "/" + name;
}

void Head_Load(Einwirkung* action, int number, const char* name, double n, double q) {
  Lastfall* lc = Add_New_Lastfall(action, 1, number, number, name, 0, nullptr, nullptr);
  auto* s = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
  s->global_x = 0.0;
  s->aux->picture = 20;  // the pile's general force: X, Y, Z
  s->aux->load[0] = q;
  s->aux->load[2] = n;
}

// The example as the program writes it from its input.
std::string Pfahl2_Document() {
  PfahlDaten& p = *Current_Pfahl();
  p.pile_kind = kBohrpfahl;
  p.head[0] = p.head[1] = p.head[2] = 0.0;
  p.foot[0] = p.foot[1] = 0.0;
  p.foot[2] = 20.0;
  p.shaft_diameter = 0.88;
  p.enlarged_base = 0;
  p.resistance_mode = 0;
  p.resistance_options[1] = 2;  // EA-Pfähle 2012
  p.bedding_from_soil = 1;
  PfhParam& param = *Current_PfhParam();
  param.din1054_edition = 2;  // DIN 1054:2010
  param.e_modulus = 3.0e7;    // 30000 N/mm²
  param.bedding_adaptation = 0;
  Abschnitt* pile = New_Abschnitt(nullptr);
  pile->length = 20.0;
  New_Abschnitt(pile);
  Update_Abschnitt_Positions();
  Einwirkung* g = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
  Head_Load(g, 1, "LF 1", 1000.0, 0.0);
  Head_Load(q, 2, "LF 2", 200.0, 100.0);
  return Written([](FILE* f) { EXPECT_EQ(Write_Input_Document(f), 0); });
}

// No row of the message list in red (style 2).
bool No_Error_Row() {
  InfoText* list = Calc_Text(2);
  for (int r = 0; r < nInfoTextRows(list); ++r) {
    int style = -1;
    getInfoText(list, r, &style);
    if (style == 2) return false;
  }
  return true;
}

TEST(Pfahl2, CalculatedFromItsDocument) {
  std::string doc;
  {
    Started_Program program;
    doc = Pfahl2_Document();
  }
  Reset_All_State();
  EXPECT_EQ(Read_All(Source("examples/Pfahl2-.INP")), doc) << "the example is what the program writes";

  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("Pfahl2-.INP"), doc));
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  ASSERT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 2);
  ASSERT_EQ(Current_Pfahl()->foot[2], 20.0);

  ASSERT_NE(Run_Calculation(), 0);
  EXPECT_EQ(Read_All(program.dir.File("Pfahl2_BOP.EIN")).rfind("V2\n", 0), 0u) << "the factor file";
  EXPECT_TRUE(No_Error_Row());
  EXPECT_EQ(Get_ClcBexa_NumLoadcases(), 2);
  EXPECT_EQ(Current_Pfahl_Boden()->Anzahl, 1);
  EXPECT_EQ(Current_Pfahl_Boden()->Schichten[0].Schichtdicke, 99.0) << "the soil as entered again";
  for (const char* run_file : {"Pfahl2NWIN.TMP", "Pfahl2sys2.xtr", "Pfahl2sys4.xtr", "Pfahl2NMSG.OLI"})
    EXPECT_TRUE(Read_All(program.dir.File(run_file)).empty()) << run_file;

  // A second run on the same input gives the same results.
  double* x = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  const std::vector<double> first(values, values + static_cast<long>(count) * rhs * per);
  ASSERT_NE(Run_Calculation(), 0);
  Get_ClcBexa_Results(&x, &values, &count, &rhs, &per);
  EXPECT_EQ(std::vector<double>(values, values + static_cast<long>(count) * rhs * per), first);
}

}  // namespace
