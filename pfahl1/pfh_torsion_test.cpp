#include "pfahl1/pfh_torsion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "itools/compfile.h"
#include "itools/olimsg.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "platform/oliview.h"

namespace pfh_torsion_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;

struct TorsionFixture : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pfh_torsion_test_" + std::to_string(::getpid()));
  FILE* file = nullptr;
  Boden soil{{{kNichtBindig, 20.0, 15000.0}}};
  Pfahl pile{1.0};
  Kopflast_Zeile rows[3] = {};

  void SetUp() override {
    std::filesystem::create_directories(dir);
    Set_Component_Id((dir / "PFAHL").string().c_str());
    file = std::tmpfile();
    Oli_Open_Message_List(1);
    Oli_Open_Message_List(3);
    pile.param.din1054_edition = 2;
    const double moments[3] = {20.0, -20.0, 0.0};
    for (int i = 0; i < 3; ++i) rows[i].loads[5] = moments[i];
  }
  void TearDown() override {
    std::fclose(file);
    std::filesystem::remove_all(dir);
  }
  // The rotation-torque line of the pile.
  void Line() {
    pile.d.torsion = 1;
    Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  }
  std::string Text() {
    std::string s;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) s += static_cast<char>(c);
    return s;
  }
};

TEST_F(TorsionFixture, NegativeAndZeroMomentsUnderDin2010) {
  Line();
  const PfhWiderstandsLinie& line = Pfh_Axial_Widerstand()->torsion;
  ASSERT_GT(line.count, 0);
  const double t_g = line.r[line.count - 1];
  ASSERT_GT(t_g / 1.4, 20.0);
  Nachweis_Torsion(file, 2, &pile.param, 3, rows);
  // R_d = T_g / γ_P (1.4, empirical compression piles); the governing
  // utilisation is E_d / R_d = 20·1.4 / T_g for +20 and -20 alike; the row
  // without a moment has the ratio 99.9 and does not govern.
  EXPECT_NEAR(Pfh_Ausnutzung().torsion, 20.0 * 1.4 / t_g, 1e-9);
  const std::string text = Text();
  EXPECT_NE(text.find("Nachweis der Torsionstragfähigkeit im Grenzzustand GEO-2"), std::string::npos);
  EXPECT_NE(text.find("Torsionswiderstand ausreichend"), std::string::npos);
  // The caption is the formula of the utilisation the table prints, E over R.
  EXPECT_NE(text.find("ã = E╬\\T,ULS,d╬r/R╬\\T,ULS,d╬r"), std::string::npos) << text;
  EXPECT_EQ(text.find("R╬\\T,ULS,d╬r/E"), std::string::npos) << text;
  EXPECT_EQ(text.find("überschritten"), std::string::npos);
  ASSERT_NE(Pfh_Torsion_Tabelle(), nullptr);
  EXPECT_EQ(Pfh_Torsion_Tabelle()->rows.size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(dir / "PFAHL_screen_tab.oli"));
  EXPECT_EQ(Oli_Message_Count(1), 0);
}

TEST_F(TorsionFixture, EmptyLineGivesNoResistance) {
  // No axial computation yet: the store holds no line.
  ASSERT_EQ(Pfh_Axial_Widerstand()->torsion.count, 0);
  Nachweis_Torsion(file, 2, &pile.param, 2, rows);
  EXPECT_DOUBLE_EQ(Pfh_Ausnutzung().torsion, 99.9);
  EXPECT_NE(Text().find("Torsionswiderstand überschritten"), std::string::npos);
  ASSERT_EQ(Oli_Message_Count(1), 1);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Torsionswiderstand überschritten");
}

TEST_F(TorsionFixture, HeadRotationKeepsTheMomentsMagnitude) {
  Line();
  const PfhWiderstandsLinie& line = Pfh_Axial_Widerstand()->torsion;
  // φ_zul at the second point of the line: T_zul is that point's moment.
  const double phi_zul = line.s[1], t_zul = line.r[1];
  ASSERT_GT(t_zul, 0.0);
  rows[0].loads[5] = rows[1].loads[5] = -0.5 * t_zul;
  rows[1].loads[5] = 0.5 * t_zul;
  Nachweis_Pfahlkopfdrehung(file, 2, 2, phi_zul, 3, rows);
  // Each row: R/E = 2, utilisation 0.5; the zero row has ratio 99.9.
  EXPECT_NEAR(Pfh_Ausnutzung().kopfverdrehung, 0.5, 1e-9);
  const std::string text = Text();
  EXPECT_NE(text.find("Pfahlkopfdrehung (SLS)"), std::string::npos);
  // The caption gives the utilisation shown, E over R; the verdict names
  // its largest value.
  EXPECT_NE(text.find("ã = E╬\\T,SLS,d╬r/R╬\\T,SLS,d╬r"), std::string::npos) << text;
  EXPECT_NE(text.find("ã╬\\max╬r = 0.50 < 1.0  ╬bê Zulässige Pfahlkopfdrehung wird eingehalten"), std::string::npos)
      << text;
  ASSERT_NE(Pfh_Kopfdrehung_Tabelle(), nullptr);
  EXPECT_EQ(Pfh_Kopfdrehung_Tabelle()->rows.size(), 3u);

  // Over the compatible rotation's moment the check fails, whatever the sign.
  rows[0].loads[5] = -2.0 * t_zul;
  Nachweis_Pfahlkopfdrehung(file, 2, 1, phi_zul, 3, rows);
  EXPECT_NEAR(Pfh_Ausnutzung().kopfverdrehung, 2.0, 1e-9);
  EXPECT_NE(Text().find("wird nicht eingehalten"), std::string::npos);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Zulässige Pfahlkopfdrehung wird nicht eingehalten");
}

}  // namespace
