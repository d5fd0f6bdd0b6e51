// The report of the axial resistance (written by Calc_Axialer_Widerstand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "platform/testing/test_files.h"

namespace pfh_wsl_oli_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;
using testing_files::Written;

using testing_files::Count;

TEST(PfhWslBericht, NoUsableLine) {
  // A layer below the tables' limits: neither base nor skin resistance.
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 5000}});
  Pfahl pile;
  Oli_Open_Message_List(2);
  int result = 0;
  const std::string out =
      Written([&](FILE* f) { result = Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_EQ(result, 1);
  const size_t at = out.find("Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar.");
  ASSERT_NE(at, std::string::npos) << out;
  // Flagged as a failed check, and named in message list 2.
  EXPECT_NE(out.find("╬b!!", at), std::string::npos) << out.substr(at);
  ASSERT_EQ(Oli_Message_Count(2), 1);
  EXPECT_STREQ(Oli_Get_Message(2, 0), "Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar");
  // The report ends there: no diagram, no notation list.
  EXPECT_EQ(out.find("#SHOWGRAFIC"), std::string::npos);
  EXPECT_EQ(out.find("Pfahlkopfsetzung╬r", at), std::string::npos);
}

TEST(PfhWslBericht, DiagramAndTables) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  pile.d.torsion = 1;
  const std::string out = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  // The diagram with its axes in MN and cm, the last point's resistance
  // 5654.87 kN labelled in MN.
  EXPECT_EQ(Count(out, "#SHOWGRAFIC"), 1);
  EXPECT_NE(out.find("R [MN]"), std::string::npos);
  EXPECT_NE(out.find("s [cm]"), std::string::npos);
  EXPECT_NE(out.find("5.655"), std::string::npos);
  // The compression table without its first row (s = 0); the torsion table.
  EXPECT_NE(out.find("  10.00  2356.19  3298.67  5654.87"), std::string::npos) << out;
  EXPECT_NE(out.find("╬bDruckwiderstand"), std::string::npos);
  EXPECT_NE(out.find("╬bTorsionswiderstand"), std::string::npos);
  // The limit settlement 2.15 cm against its 3 cm.
  EXPECT_NE(out.find("s╬\\sg╬r = 0.5╬/.╬rR╬\\s,k╬r[MN] + 0.5 = 2.15 < 3.00 cm"), std::string::npos) << out;
  EXPECT_NE(out.find("Ermittlung der Widerstands-Setzungs-Linie nach [1], Abschn.5.4.6:"), std::string::npos);

  // The tables stand beside the diagram when the page has room for them
  // (15 - 10 cm > 4.9 cm): back to the stored position, and back to the top
  // of the page afterwards. On a page of 14 cm they follow below it.
  EXPECT_NE(out.find("#RESTOREYPOS"), std::string::npos);
  EXPECT_NE(out.find("#SETYPOS\n4 -0.75"), std::string::npos);
  pile.param.page_width = 14;
  const std::string narrow = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_EQ(narrow.find("#RESTOREYPOS"), std::string::npos);
  EXPECT_EQ(narrow.find("#SETYPOS\n4 -0.75"), std::string::npos);

  // Under the global safety concept the axis reads Q; without the switch no
  // diagram.
  pile.param.din1054_edition = 0;
  std::string global = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_NE(global.find("Q [MN]"), std::string::npos);
  pile.param.print_rs_line = 0;
  global = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_EQ(global.find("#SHOWGRAFIC"), std::string::npos);
}

// The x of each resistance label above the diagram (a turned text of the
// form d.ddd), in the order written.
std::vector<double> Label_Xs(const std::string& out) {
  std::vector<double> xs;
  std::istringstream lines(out.substr(out.find("#SHOWGRAFIC")));
  for (std::string line; std::getline(lines, line);) {
    double x = 0, y = 0;
    int code = 0;
    char text[32] = {};
    if (std::sscanf(line.c_str(), " 10 %lf %lf %*f %*f %d \xAE%31[0-9.]\xAF", &x, &y, &code, text) == 4 &&
        std::strlen(text) > 4 && text[1] == '.')
      xs.push_back(x);
  }
  return xs;
}

// A pile 7.14 m long in that sand: base and shaft resistance nearly equal
// (2356 and 2355 kN, q_b 3000 kN/m² on 0.785 m², q_s 105 kN/m² on 22.4 m²).
// Their labels stand apart, the larger one moved right by about a text's
// height, so that neither is printed over the other.
TEST(PfhWslBericht, CloseResistancesAreLabelledApart) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile(1.0, 0.0, 7.14);
  const std::string out = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  std::vector<double> xs = Label_Xs(out);
  ASSERT_EQ(xs.size(), 3u) << "total, base and shaft:\n" << out;
  std::sort(xs.begin(), xs.end());
  // About a text's height (0.2 cm) of the 10 cm wide diagram, whose axis
  // runs to 1.05 times the largest value.
  const double text = 0.2 / pile.param.rs_width * 1.05 * xs.back();
  EXPECT_GT(xs[1] - xs[0], text) << xs[0] << " " << xs[1];
  EXPECT_GT(xs[2] - xs[1], text) << xs[1] << " " << xs[2];
}

TEST(PfhWslBericht, InterpolationTextAndFactorAboveOne) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  const struct {
    const char* name;
    double f;
    const char* text;
  } cases[] = {
      {"mean", 0.5, "entsprechen dem Mittelwert aus oberem"},
      {"upper", 1.0, "entsprechen den oberen Tabellenwerten."},
      // The tables clamp f to 1, and so does the text.
      {"above one", 1.7, "entsprechen den oberen Tabellenwerten."},
      {"between", 0.3, "q╬\\cal╬r = q╬\\min╬r + 0.30╬/.╬r(q╬\\max╬r - q╬\\min╬r)"},
  };
  for (const auto& c : cases) {
    pile.d.interpolation_factor = c.f;
    const std::string out = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
    EXPECT_NE(out.find(c.text), std::string::npos) << c.name;
  }
}

// The inclination is the angle between the axis and the vertical, the α of
// the skin-friction lengths: a foot 1 m aside over 10 m depth is atan(0.1) =
// 5.71°. A vertical pile prints no inclination line.
TEST(PfhWslBericht, InclinationLineOnlyForAnInclinedPile) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  std::string out = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_EQ(out.find("Pfahlneigung"), std::string::npos) << out;
  pile.d.foot[0] = 1.0;
  out = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_NE(out.find("Pfahlneigung ║ = 5.71°"), std::string::npos) << out;
}

// The soil-settlement report states the groundwater lowering the settlement
// applies: 8 - 5 = 3 m for a lowering, none for a level held constant even
// when the document still carries an older lowest level, no line for a
// fluctuation.
TEST(PfhWslBericht, GroundWaterLoweringAsApplied) {
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  soil.p.Grundwasser_Tiefe = 5;
  soil.p.Grundwasser_Tiefe_Unten = 8;
  Pfahl pile;
  pile.d.negative_skin_friction = 1;
  const struct {
    const char* name;
    int varies, fluctuates;
    const char* line;
  } cases[] = {
      {"lowering", 1, 0, "Grundwasserabsenkung  úz╬\\w╬r = 3.00 m"},
      {"constant", 0, 0, "Grundwasserabsenkung  úz╬\\w╬r = 0.00 m"},
      {"fluctuation", 1, 1, nullptr},
  };
  for (const auto& c : cases) {
    soil.p.Grundwasser_Variabel = c.varies;
    soil.p.Grundwasser_Schwankung = c.fluctuates;
    const std::string out = Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
    ASSERT_NE(out.find("Setzungen aus Auflast und Grundwasserabsenkung je Schicht"), std::string::npos) << c.name;
    if (c.line)
      EXPECT_NE(out.find(c.line), std::string::npos) << c.name << "\n" << out;
    else
      EXPECT_EQ(out.find("Grundwasserabsenkung  "), std::string::npos) << c.name;
  }
}

TEST(PfhWslBericht, WithoutFileNothingIsWrittenButTheCaptionNotation) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  Oli_Open_Message_List(2);
  EXPECT_EQ(Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p), 0);
  EXPECT_EQ(Oli_Message_Count(2), 0);
  const std::string notation = Written([](FILE* f) { Oli_Print_Notation(f); });
  EXPECT_NE(notation.find("Pfahlkopfsetzung"), std::string::npos) << notation;
}

}  // namespace
