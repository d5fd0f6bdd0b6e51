#include "calcrun/kalkpar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calcrun/lkpass.h"
#include "calcrun/nwstab.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"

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
  Kalk_Kontext k;
  k.kind = kind;
  k.gamma_c = gc;
  k.gamma_s = gs;
  return testing_files::Written([&](FILE* f) { Write_Kalkulationsparameter(f, 0, &k, nullptr, 0, 0); });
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
  Kalk_Kontext k;
  k.kind = 8;
  const std::string text =
      testing_files::Written([&](FILE* f) { Write_Kalkulationsparameter_Table(f, 0, &k, nullptr, 0, 0); });
  EXPECT_EQ(text.rfind("\n#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n   Spannungsdehnungslinienparameter:\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 13), "#END_OF_TEXT\n");
}

// A fire verification's field: a 40 x 60 rectangle, one line group of two
// lines and nine bars, the third bar at 0 °C (not listed); the hot laws
// record the factor they were built with.
Kalk_Brand fire_field;
double hot_factor = -1;
int hot_bar = -1;  // the bar's number, 0 for none
int Fire(int, const Kalk_Kontext*, const Nachweis*, Kalk_Brand* out) {
  *out = fire_field;
  return 1;
}
int Hot(int, const Kalk_Kontext*, const Nachweis*, double factor, const Kalk_Stahlpunkt* bar, Sdl_Werte* c,
        Sdl_Werte* s) {
  hot_factor = factor;
  hot_bar = bar ? bar->number : 0;
  Laws(0, nullptr, nullptr, 1, c, s);
  c->typ = 1;
  c->pre_strain = -1.5;
  c->curvature = 0.004;
  c->angle = 0.5 * 3.141592653589793;
  s->pre_strain = -2.25;
  return 1;
}
int Option_Word = 0;
int Options_Word() { return Option_Word; }

std::string Written_Fire(int kind, int method, int env) {
  Kalk_Kontext k;
  k.kind = kind;
  k.method = method;
  k.env = env;
  return testing_files::Written([&](FILE* f) { Write_Kalkulationsparameter(f, 0, &k, nullptr, 0, 0); });
}

class FireParameters : public CalculationParameters {
 protected:
  void SetUp() override {
    CalculationParameters::SetUp();
    Get_Kalk_Laws().fire = Fire;
    Get_Kalk_Laws().hot = Hot;
    Set_Global_Option_Word_Source(Options_Word);
    Option_Word = 0;
    Set_Lk_Factors(1.0, 1.35);
    fire_field = Kalk_Brand{};
    fire_field.theta_c = 245.04;
    fire_field.reductions[0] = 0.01, fire_field.reductions[1] = 0.02;
    fire_field.reductions[2] = 0.03, fire_field.reductions[3] = 0.0425;
    for (int t = 0; t < 10; ++t) fire_field.steel.push_back({1, 0, 0, 400.0 + t, 1});
    for (int t = 0; t < 10; ++t) fire_field.steel.push_back({2, 0, 0, 300.0 + t, 1});
    for (int n = 3; n <= 11; ++n) fire_field.steel.push_back({n, 0, 0, n == 5 ? 0.0 : 500.0 + n, 0});
  }
};

// The method line, the reduced-section switch (no pre-strain, the laws
// scaled by the collective's load factor) and the mean pre-strain of
// method 3, by method and global option bit 0x40000.
TEST_F(FireParameters, MethodLineAndReducedSection) {
  struct Case {
    int method, option;
    const char* source;  // null: no method line
    bool reduced, mean;
  };
  const Case cases[] = {
      {0, 0, nullptr, false, false},
      {0, 0x40000, nullptr, true, false},
      {1, 0, nullptr, true, false},
      {2, 0, "Beton- und Stahlbetonbau, 12.09", true, false},
      {3, 0, "Bauingenieur, 06.10", false, true},
      {3, 0x40000, "Bauingenieur, 06.10", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " option " << c.option);
    Option_Word = c.option;
    const std::string text = Written_Fire(72, c.method, 0);
    const size_t line = text.find("  Verfahren nach ");
    if (c.source)
      EXPECT_EQ(text.rfind(std::string("   Verfahren nach ") + c.source + "\n", 0), 0u) << text;
    else
      EXPECT_EQ(line, std::string::npos) << text;
    EXPECT_EQ(Kalk_Brand_Reduziert(c.method, c.option), c.reduced ? 1 : 0);
    EXPECT_DOUBLE_EQ(hot_factor, c.reduced ? 1.35 : 1.0);
    EXPECT_EQ(text.find("Vordehnung") == std::string::npos, c.reduced) << text;
    EXPECT_EQ(text.find("     mittlere Vordehnung") != std::string::npos, c.mean) << text;
  }
  // The tabular methods write nothing.
  EXPECT_EQ(Written_Fire(82, 4, 0), "");
  EXPECT_EQ(Written_Fire(72, 5, 0), "");
}

// The whole block of a rectangle with computed temperatures: the hottest
// bar is number 11 at 511 °C; a line group's ten points share a line.
TEST_F(FireParameters, BlockWithTemperaturesLawsAndReductions) {
  const std::string text = Written_Fire(72, 0, 0);
  const std::string expected =
      "   Temperatur im Beton:  ░╬\\c╬r = 245.0°C\n"
      "   Spannungsdehnungslinienparameter für den Beton nach EC 2-1-2, 4.2.4.2:\n"
      "     f╬\\c╬r = 17.00 MN/m╬/2╬r  ¥╬\\c╬r = -2.00ë  ¥╬\\cu╬r = -3.50ë  E╬\\c╬r = 28300.0 MN/m╬/2╬r\n"
      "     Vordehnung ¥╬\\cV╬r = 1.50ë  Vorkrümmung ı╬\\V╬r = 4.00ë/m  ║╬\\V╬r = 90.00°\n"
      "   Temperaturen in der Bewehrung:\n"
      "     ░╬\\1 ╬r = 400.0°  401.0°  402.0°  403.0°  404.0°  405.0°  406.0°  407.0°  408.0°  409.0°  \n"
      "     ░╬\\2 ╬r = 300.0°  301.0°  302.0°  303.0°  304.0°  305.0°  306.0°  307.0°  308.0°  309.0°  \n"
      "     ░╬\\3 ╬r = 503.0°  ░╬\\4 ╬r = 504.0°  ░╬\\6 ╬r = 506.0°  ░╬\\7 ╬r = 507.0°  ░╬\\8 ╬r = 508.0°  "
      "░╬\\9 ╬r = 509.0°  ░╬\\10╬r = 510.0°  \n"
      "     ░╬\\11╬r = 511.0°  \n"
      "   Spannungsdehnungslinienparameter für den heißesten Stahl nach EC 2-1-2, 4.2.4.3 (░╬\\s╬r = 511.0°):\n"
      "     f╬\\y╬r = 500.00 MN/m╬/2╬r  ¥╬\\s╬r = 2.50ë  f╬\\t╬r = 525.00 MN/m╬/2╬r  ¥╬\\su╬r = 25.00ë  "
      "E╬\\s╬r = 200000.0 MN/m╬/2╬r\n"
      "   Vordehnung   ¥╬\\sV╬r = 2.25ë\n"
      "   Maß der Querschnittsreduktion (Stütze):  a╬\\zl╬r = 1.00,  a╬\\zr╬r = 2.00,  a╬\\zo╬r = 3.00,  "
      "a╬\\zu╬r = 4.25 cm\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(hot_bar, 11);
  // Given temperatures: neither the concrete's nor the bars' list; the
  // steel law at the given temperature; the ENV clauses; a circle's a_z.
  fire_field.given = 1;
  fire_field.theta_s = 350.0;
  fire_field.section_type = 1;
  const std::string given = Written_Fire(82, 0, 1);
  EXPECT_EQ(given.find("Temperatur"), std::string::npos) << given;
  EXPECT_EQ(hot_bar, 0);
  EXPECT_NE(given.find(" für den Beton nach EC 2-1-2, ENV, 3.2:\n"), std::string::npos) << given;
  EXPECT_NE(given.find(" für den heißesten Stahl nach EC 2-1-2, ENV, 3.3 (░╬\\s╬r = 350.0°):\n"), std::string::npos);
  EXPECT_EQ(given.substr(given.find("   Maß")), "   Maß der Querschnittsreduktion (Stütze):  a╬\\z╬r = 1.00 cm\n");
}

// The summary of a timber point (or of a kind without texts of its own):
// one line by kind, timber kinds followed by the verdict on U of row 0.
TEST(UtilisationLines, ByKind) {
  Get_Nws_Achs_Run().selection = [](int, Nwl_Auswahl* a) {
    for (int& v : a->s) v = 1;
    a->s[17] = 0;  // no summary table
    return 1;
  };
  // Two values per row: row r at index 2r; row 0 (the timber kinds' U) 0.9.
  double u[34] = {};
  for (int r = 0; r < 17; ++r) u[2 * r] = r / 10.0;
  u[0] = 0.9;
  const std::string met = "   Max. Ausnutzung:  U = 0.900";
  struct Row {
    int kind, flags;
    std::string text;
  } rows[] = {
      {121, 0, "   Ausnutzungen:  U╬\\Õ,c╬r = 0.600,  U╬\\Õ,t╬r = 0.700,  U╬\\þ╬r = 0.800\n" + met},
      {122, 0, "   Ausnutzungen:  U╬\\m╬r = 0.900,  U╬\\n╬r = 1.000\n" + met},
      {123, 0, "   Ausnutzungen:  U╬\\m╬r = 0.700,  U╬\\n╬r = 0.800\n" + met},
      {222, 0, "   Ausnutzungen:  U╬\\m╬r = 1.500,  U╬\\n╬r = 1.600\n" + met},
      {31, 0, "   Spannungen:  ╠╬\\Z╬r = 0.50 MN/m╬/2╬r,  ╠╬\\D╬r = 0.40 MN/m╬/2╬r\n"},
      {31, 0x200000, "   Spannungen:  ╠╬\\Z╬r = 0.50 MN/m╬/2╬r,  ╠╬\\D╬r = 0.40 MN/m╬/2╬r,  Í = 0.20 MN/m╬/2╬r\n"},
  };
  for (const Row& r : rows) {
    const std::string text = testing_files::Written(
        [&](FILE* f) { Write_Utilisation_Lines(f, 0, r.kind, r.flags, u, 2, 2, nullptr); });
    EXPECT_EQ(text.substr(0, r.text.size()), r.text) << r.kind << "\n" << text;
    EXPECT_EQ(text.find("Max. Ausnutzung") != std::string::npos, r.kind != 31) << r.kind;
  }
  EXPECT_EQ(testing_files::Written([&](FILE*) { Write_Utilisation_Lines(nullptr, 0, 121, 0, u, 2, 2, nullptr); }), "")
      << "nothing without the summary file";
  Get_Nws_Achs_Run().selection = nullptr;
}

// With the point's summary flag the values go into the table of
// utilisations instead: the kind's rows and U, each with its origin; the
// shear stress only with its flag.
TEST(UtilisationLines, TableWithThePointsSummaryFlag) {
  Get_Nws_Achs_Run().selection = [](int, Nwl_Auswahl* a) {
    for (int& v : a->s) v = 1;
    return 1;
  };
  double u[34] = {};
  for (int r = 0; r < 17; ++r) u[2 * r] = r / 10.0;
  ExtrInfo* origins = Create_ExtrInfo(1, 17, 17);
  struct Row {
    int kind, flags;
    std::vector<std::string> shown, absent;
  } rows[] = {
      {121, 0, {"U╬\\Õ,c╬r = 0.600", "U╬\\Õ,t╬r = 0.700", "U╬\\þ╬r = 0.800", "U = 0.000", "Max. Ausnutzung:  U = 0.000"},
       {"Ausnutzungen:"}},
      {222, 0, {"U╬\\m╬r = 1.500", "U╬\\n╬r = 1.600", "U = 0.000"}, {"U╬\\Õ,c╬r"}},
      {31, 0, {"Õ╬\\Z╬r = 0.50 MN/m╬/2╬r", "Õ╬\\D╬r = 0.40 MN/m╬/2╬r", "U = 0.600"}, {"þ =", "Max. Ausnutzung", "Spannungen:"}},
      {31, 0x200000, {"þ = 0.20 MN/m╬/2╬r"}, {}},
  };
  for (const Row& r : rows) {
    const std::string text = testing_files::Written(
        [&](FILE* f) { Write_Utilisation_Lines(f, 0, r.kind, r.flags, u, 2, 2, origins); });
    for (const std::string& s : r.shown) EXPECT_NE(text.find(s), std::string::npos) << r.kind << ": " << s << "\n" << text;
    for (const std::string& s : r.absent) EXPECT_EQ(text.find(s), std::string::npos) << r.kind << ": " << s << "\n" << text;
  }
  // Without values the lines stand in for the table.
  const std::string lines =
      testing_files::Written([&](FILE* f) { Write_Utilisation_Lines(f, 0, 31, 0, u, 2, 0, origins); });
  EXPECT_EQ(lines.rfind("   Spannungen:", 0), 0u) << lines;
  Free_ExtrInfo(origins);
  Get_Nws_Achs_Run().selection = nullptr;
}

}  // namespace
