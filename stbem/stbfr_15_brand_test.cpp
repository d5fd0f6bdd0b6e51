#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "material/brandtab.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/stbfr_15.h"
#include "stbem/testing/states.h"

namespace stbfr_15_brand_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

// The pile's circle of radius r (cm), axis distance 4 cm, C30/37 and B500B
// on the EC 2 page with the German annex.
struct Pfahl {
  Stbemop* options = New_Stbemop();
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 6, 4};
  EC2_Params nad;
  Stb_Pfahlblock block{};
  Stb_Nachweis nw{41, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {0, 0, 0, 0, 0, 0, 0}, 5};
  std::string protocol;

  explicit Pfahl(double r = 30.0) {
    Reset_All_State();
    options->ec2_betonguete = 10;
    options->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 4), 0);
    row[0] = static_cast<float>(r);
    row[7] = 4.0f;
    row[16] = 1.1f;
    row[105] = 9.0f;
    EXPECT_EQ(Init_EC2_Params_By_Norm(1, &nad), 1);
    block.nad = &nad;
    block.layout_code = 12;
  }
  ~Pfahl() {
    Delete_Stbemop(options);
    Reset_All_State();
  }
  Pfahl(const Pfahl&) = delete;
  Pfahl& operator=(const Pfahl&) = delete;
  int Run(ResultStateList* list) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&buffer, &length);
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), &block, f, ""};
    p.section = 3, p.x = 1.25;
    const int r = Calc_Bemessung_Einachsig(&nw, &p, list, 0, nullptr);
    std::fclose(f);
    protocol.assign(buffer, length);
    std::free(buffer);
    return r;
  }
};

using Zustaende = stbem_testing::States;

TEST(Ausnutzung, ColdDesignOfThePileReportsItsUtilisation) {
  // The fire-check switch of the cold design asks for the utilisation: a
  // section designed just for its load carries it with nothing to spare.
  Pfahl p;
  p.block.fire_check = 1;
  Zustaende s({{-2000, 0, 0, 0, 300, 0}, {0, 0, 0, 0, 0, 0}});
  ASSERT_EQ(p.Run(&s.list), 0) << p.protocol;
  EXPECT_GT(s.At(0, 21), 1.0);
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbAusnutzung);
  EXPECT_GT(s.At(0, 13), 0.95);
  EXPECT_LT(s.At(0, 13), 1.01);
  // A state without forces: done, with the mark of the utilisation.
  EXPECT_EQ(s.flags[1].bits, kStbBiegung | kStbAusnutzung);
  EXPECT_NE(p.protocol.find("Ausnutzung:  U = "), std::string::npos) << p.protocol;
  // Without the switch neither bit nor slot.
  Pfahl q;
  Zustaende t({{-2000, 0, 0, 0, 300, 0}});
  ASSERT_EQ(q.Run(&t.list), 0);
  EXPECT_EQ(t.flags[0].bits, kStbBiegung);
  EXPECT_EQ(t.At(0, 13), -2.0);
}

TEST(Brandtabellen, ColumnFormulaOfAFireDesign) {
  // EC 2 fire design (81) by the column formula (s0 = 3): ring of 40 cm
  // with an opening of 10 cm, a = 4 cm outside and inside, l0,fi = 3.0 m,
  // required R 90.
  Pfahl p(20.0);
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  p.row[1] = 5.0f;
  p.row[9] = 4.0f;
  p.nw.code = 81;
  p.nw.settings[0] = 3;
  // Without the fire design switched on nothing is done.
  Zustaende none({{-600, 0, 0, 0, 40, 0}});
  EXPECT_EQ(p.Run(&none.list), 0);
  EXPECT_EQ(none.flags[0].bits, 0u);
  p.block.fire_int[1] = 1;
  p.block.fire_int[19] = 2;
  p.block.fire_real[18] = 3.0;
  Open_Bem_Oli(5, "Brandbemessung (tabellarisches Verfahren)");
  Zustaende s({{-600, 0, 0, 0, 40, 0}, {-300, 0, 0, 0, 20, 0}});
  ASSERT_EQ(p.Run(&s.list), 0) << p.protocol;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.flags[i].bits, kStbBiegung | kStbAusnutzung) << i;
    // Class R 90 or more reached; slot 13 is the utilisation over the
    // permitted 0.7 of the column formula.
    EXPECT_GE(s.At(i, 30), 2.1) << i;
    EXPECT_NEAR(s.At(i, 13) * 0.7, s.At(i, 32), 1e-12) << i;
    // Checked independently: (5.7) at the level U / 0.7 with the booked
    // reinforcement reaches 90 minutes.
    int klasse = -1;
    const double fcd = 0.85 * 30 / 1.5, fyd = 500 / 1.15;
    const double R = Calc_Feuerwiderstand_Stuetze(1, 40, 40, 4, 3.0, 12, s.At(i, 21) + s.At(i, 22), fyd, fcd, 0.85,
                                                  s.At(i, 32) / 0.7, &klasse, nullptr, nullptr);
    EXPECT_GE(R, 90.0) << i;
  }
  EXPECT_NE(p.protocol.find("tabellarischer Brandschutznachweis:  A╬\\s,fi,a╬r = "), std::string::npos)
      << p.protocol;
  EXPECT_NE(p.protocol.find("zul. Feuerwiderstandsdauer: zul R = 90 min\n"), std::string::npos) << p.protocol;
  // The design list holds one block, that of the more utilised state.
  Close_Bem_Oli();
  const std::string list = Read_All(Get_Bem_Oli_Name(5, 0));
  const size_t first = list.find("╬HAbschnitt 3 bei x = 1.25 m:\n");
  ASSERT_NE(first, std::string::npos) << list;
  EXPECT_EQ(list.find("╬HAbschnitt", first + 1), std::string::npos) << list;
  EXPECT_NE(list.find("Nachweis erfüllt !"), std::string::npos) << list;
  const double governing = std::max(s.At(0, 32), s.At(1, 32));
  char line[64];
  std::snprintf(line, sizeof line, "Bewehrung: A╬\\s,fi,a╬r = %.2lf cm²\n",
                s.At(0, 32) >= s.At(1, 32) ? s.At(0, 21) + s.At(0, 22) : s.At(1, 21) + s.At(1, 22));
  EXPECT_NE(list.find(line), std::string::npos) << list << governing;
}

TEST(Brandtabellen, UndeterminedUtilisationReachesNoClass) {
  // A solid circle: the engine's table check takes the inner axis distance
  // of 0 and cannot rate the state (utilisation -1). At a negative level
  // the column formula would give R 240; the state must fail instead.
  Pfahl p(20.0);
  p.nw.code = 81;
  p.nw.settings[0] = 3;
  p.block.fire_int[1] = 1;
  p.block.fire_int[19] = 2;
  p.block.fire_real[18] = 3.0;
  Zustaende s({{-600, 0, 0, 0, 40, 0}});
  ASSERT_EQ(p.Run(&s.list), 0) << p.protocol;
  ASSERT_LT(s.At(0, 32), 0.0);
  EXPECT_EQ(s.At(0, 30), -1.0);
  EXPECT_EQ(s.At(0, 32), s.At(0, 13));
}

}  // namespace stbfr_15_brand_test
namespace stbfr_15_brand_test {

// The wall tables (EC 2, s0 = 2: table 5.2a) in the uniaxial driver's form:
// the utilisation level U/0.7 stands first, the permitted one is compared
// after the class and the minimum dimensions, both as "vorh.", in the
// protocol and in the design list file alike.
TEST(Brandtabellen, WallTablesWriteTheUtilisationFirst) {
  Pfahl p(20.0);
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  p.row[1] = 5.0f;
  p.row[9] = 4.0f;
  p.nw.code = 81;
  p.nw.settings[0] = 2;
  p.block.fire_int[1] = 1;
  p.block.fire_int[19] = 2;
  p.block.fire_real[18] = 3.0;
  Open_Bem_Oli(5, "Brandbemessung (tabellarisches Verfahren)");
  Zustaende s({{-600, 0, 0, 0, 40, 0}, {-300, 0, 0, 0, 20, 0}});
  ASSERT_EQ(p.Run(&s.list), 0) << p.protocol;
  Close_Bem_Oli();
  const std::string list = Read_All(Get_Bem_Oli_Name(5, 0));
  for (int i = 0; i < 2; ++i) {
    ASSERT_GE(s.At(i, 30), 0.0) << i << p.protocol;
    char level[64];
    std::snprintf(level, sizeof level, "vorh. Ausnutzungsfaktor: vorh ã╬\\fi╬r = %.2f", s.At(i, 32) / 0.7);
    const std::string first = std::string(level) + "\nmaximale Feuerwiderstandsklasse:";
    const std::string last = "\n" + std::string(level) + "  ";
    EXPECT_NE(p.protocol.find(first), std::string::npos) << i << p.protocol;
    EXPECT_NE(p.protocol.find(last), std::string::npos) << i << p.protocol;
    // The governing (first, more utilised) state's block in the list.
    if (i == 0) {
      EXPECT_NE(list.find(first), std::string::npos) << list;
      EXPECT_NE(list.find(last), std::string::npos) << list;
    }
  }
  EXPECT_EQ(list.find("\nAusnutzungsfaktor: vorh"), std::string::npos) << list;
}

}  // namespace stbfr_15_brand_test
