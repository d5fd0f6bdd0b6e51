#include "calcrun/kalkpar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/vukstate.h"

namespace kalkpar_test {

Kalk_Optionen options;

// C30/37 parabola-rectangle (n = 2) and BSt 500 with hardening to
// ft = 525 MN/m² at 25 per mille: (525000 - 500000) / (25 - 2.5) kN/m² per mille.
int Laws(int, const Kalk_Kontext*, const Nachweis*, int, Sdl_Werte* c, Sdl_Werte* s) {
  c->typ = 0;
  c->param = 2.0;
  c->fc = 17000;
  c->eps_c = -2.0;
  c->eps_cu = -3.5;
  c->Ec = 28300;
  s->typ = 0;
  s->fy = 500000;
  s->eps_sy = 2.5;
  s->eps_su = 25;
  s->hardening = 25000.0 / 22.5;
  return 1;
}
const Kalk_Optionen* Options(int) { return &options; }

std::string Written(int kind, double gc, double gs) {
  FILE* f = std::tmpfile();
  Kalk_Kontext k;
  k.kind = kind;
  k.gamma_c = gc;
  k.gamma_s = gs;
  Write_Kalkulationsparameter(f, 0, &k, nullptr, 0, 0);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

class CalculationParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    options = Kalk_Optionen{};
    Get_Kalk_Laws().build = Laws;
    Get_Kalk_Laws().options = Options;
  }
};

TEST_F(CalculationParameters, MaterialFactorsByKind) {
  const char line[] = "   Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15\n";
  EXPECT_NE(Written(7, 1.5, 1.15).find(line), std::string::npos) << Written(7, 1.5, 1.15);
  EXPECT_NE(Written(7, 0.0, 1.15).find("└╬\\c╬r = 1.00,  └╬\\s╬r = 1.00\n"), std::string::npos);
  EXPECT_EQ(Written(8, 1.5, 1.15).find("Materialsicherheitsbeiwerte"), std::string::npos);
  EXPECT_EQ(Written(8, 1.5, 1.15).rfind("   Spannungsdehnungslinienparameter:\n", 0), 0u);
  EXPECT_EQ(Written(31, 1.5, 1.15), "") << "no parameters of its own";
  EXPECT_EQ(Written(72, 1.5, 1.15), "") << "fire: no temperature field, no text";
  // A high-strength DIN concrete raises γc by 1 / (1.1 - fck / 500):
  // C60 gives 1.5 / 0.98 = 1.53; γs stays.
  options.fck_din = 60.0;
  EXPECT_NE(Written(37, 1.5, 1.15).find("└╬\\c╬r = 1.53,  └╬\\s╬r = 1.15\n"), std::string::npos)
      << Written(37, 1.5, 1.15);
}

TEST_F(CalculationParameters, LawLinesWithClauseAndCreepOnlyForTheInternalForces) {
  options.creep = 1;
  options.phi = 2.0;
  options.phi_factor = 0.5;
  const std::string text = Written(37, 1.5, 1.15);
  const std::string concrete = "   für den Beton nach DIN 1045-1, 9.1.6 mit n = 2.00";
  const size_t first = text.find(concrete + ", ┌╬\\eff╬r = 1.00:\n");
  ASSERT_NE(first, std::string::npos) << text;
  const size_t resistance = text.find("   Querschnittssicherheit:\n");
  ASSERT_NE(resistance, std::string::npos);
  EXPECT_GT(resistance, first);
  EXPECT_NE(text.find(concrete + ":\n", resistance), std::string::npos) << "no creep value for the resistance";
  EXPECT_NE(text.find("     f╬\\c╬r = 17.00 MN/m╬/2╬r  ¥╬\\c╬r = -2.00ë  ¥╬\\cu╬r = -3.50ë  E╬\\c╬r = 28300.0 MN/m╬/2╬r\n"),
            std::string::npos);
  EXPECT_NE(text.find("   für die Bewehrung nach DIN 1045-1, 9.2.3:\n     f╬\\y╬r = 500.00 MN/m╬/2╬r  ¥╬\\s╬r = 2.50ë  "
                      "f╬\\t╬r = 525.00 MN/m╬/2╬r  ¥╬\\su╬r = 25.00ë  E╬\\s╬r = 200000.0 MN/m╬/2╬r\n"),
            std::string::npos)
      << text;
  // Kind 7 never shows φeff, whatever the creep switch.
  EXPECT_EQ(Written(7, 1.5, 1.15).find("eff"), std::string::npos);
}

TEST_F(CalculationParameters, TableOfItsOwn) {
  FILE* f = std::tmpfile();
  Kalk_Kontext k;
  k.kind = 8;
  Write_Kalkulationsparameter_Table(f, 0, &k, nullptr, 0, 0);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(text.rfind("\n#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n   Spannungsdehnungslinienparameter:\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 13), "#END_OF_TEXT\n");
}

TEST(UtilisationLines, ByKind) {
  // Two values per row: row r at index 2r.
  double u[34] = {};
  for (int r = 0; r < 17; ++r) u[2 * r] = r / 10.0;
  struct Row {
    int kind, flags;
    const char* line;
  } rows[] = {
      {121, 0, "   Ausnutzungen:  U╬\\Õ,c╬r = 0.600,  U╬\\Õ,t╬r = 0.700,  U╬\\þ╬r = 0.800\n"},
      {122, 0, "   Ausnutzungen:  U╬\\m╬r = 0.900,  U╬\\n╬r = 1.000\n"},
      {123, 0, "   Ausnutzungen:  U╬\\m╬r = 0.700,  U╬\\n╬r = 0.800\n"},
      {222, 0, "   Ausnutzungen:  U╬\\m╬r = 1.500,  U╬\\n╬r = 1.600\n"},
      {31, 0, "   Spannungen:  ╠╬\\Z╬r = 0.50 MN/m╬/2╬r,  ╠╬\\D╬r = 0.40 MN/m╬/2╬r\n"},
      {31, 0x200000, "   Spannungen:  ╠╬\\Z╬r = 0.50 MN/m╬/2╬r,  ╠╬\\D╬r = 0.40 MN/m╬/2╬r,  Í = 0.20 MN/m╬/2╬r\n"},
  };
  for (const Row& r : rows) {
    FILE* f = std::tmpfile();
    Write_Utilisation_Lines(f, r.kind, r.flags, u, 2);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(text, r.line) << r.kind;
  }
}

}  // namespace
