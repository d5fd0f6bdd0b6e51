// The pile result list of the bundled example "Pfahl2" (a bored pile of
// D 0.88 m, 20 m in sand, DIN 1054:2010), written by the calculation run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calcrun/clcrun.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"

namespace pfahl2_liste_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Write_All;

std::string Example() {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  return Read_All(std::string(dir ? dir : "..") + "/examples/Pfahl2-.INP");
}

// Position of text in list, npos when missing; each search starts behind the
// last found text so the order is checked too.
struct In_Order {
  const std::string& list;
  size_t at = 0;
  bool Next(const std::string& text) {
    const size_t p = list.find(text, at);
    if (p == std::string::npos) return false;
    at = p + text.size();
    return true;
  }
};

TEST(Pfahl2Liste, WrittenAfterTheRunWithItsChaptersInOrder) {
  Started_Program program;
  ASSERT_TRUE(Write_All(program.dir.File("Pfahl2-.INP"), Example()));
  Set_Component_Id((program.dir.path() + "/Pfahl2").c_str());
  ASSERT_EQ(Load_Input_Document(), 1);
  ASSERT_NE(Run_Calculation(), 0);
  const std::string list = Read_All(program.dir.File("Pfahl2_pfh.oli"));
  ASSERT_FALSE(list.empty());

  In_Order o{list};
  EXPECT_TRUE(o.Next("#SHOWTABLE\n 1 3 0\n Einzelpfahl, Typ: Bohrpfahl\n"));
  EXPECT_TRUE(o.Next(" Äußere Standsicherheit nach DIN EN 1997-1:2009-09 mit NA-Deutschland\n"));
  EXPECT_TRUE(o.Next(" Ergänzende Regeln nach DIN 1054:2010-12\n 0 0 -1 -1\n#END_OF_TEXT\n"));
  // A vertical pile: only the two levels before the section.
  EXPECT_EQ(list.find("x╬\\Kopf╬r"), std::string::npos);
  EXPECT_TRUE(o.Next("z╬\\Kopf╬r"));
  EXPECT_TRUE(o.Next("z╬\\Fuß╬r"));
  // The bedding moduli drawn beside the text (k_s = E_s/D = 10000/0.88 = 11.36 MN/m³).
  EXPECT_TRUE(o.Next("Bettungsansatz"));
  EXPECT_TRUE(o.Next("#SHOWGRAFIC"));
  EXPECT_TRUE(o.Next("Der Bettungsmodul wird in Abhängigkeit von"));
  EXPECT_TRUE(o.Next("11.36"));
  EXPECT_TRUE(o.Next("Charakteristischer Erdwiderstand"));
  EXPECT_TRUE(o.Next("Axialer Pfahlwiderstand aus Erfahrungswerten"));
  // The design chapters follow once the run forms the collectives of the
  // verification sets; the list's frame writes them from hand-made sets
  // (pfahl1/pfh_liste_test.cpp).
  EXPECT_TRUE(o.Next("Zusammenfassung"));
  EXPECT_EQ(list.find("Auflagerreaktionen"), std::string::npos);

  // A rerun writes the same bytes.
  ASSERT_NE(Run_Calculation(), 0);
  EXPECT_EQ(Read_All(program.dir.File("Pfahl2_pfh.oli")), list);
}

}  // namespace pfahl2_liste_test
