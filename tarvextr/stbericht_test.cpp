/*
 * Checks the German text that the steel report printers write, byte for byte, including code page
 * 850 characters and the ╬ and ╠ marks. The fixture directs the output into a temporary file and
 * installs a hook that hands out one shared section record. A test fills that record, calls a
 * printer and reads the file back. Printers called without section pointers depend on the hook for
 * their data.
 */
#include "tarvextr/stbericht.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp850.h"
#include "platform/vukstate.h"
#include "tarvextr/apphooks.h"
#include "tarvextr/nchwdata.h"
#include "tarvextr/profil.h"
#include "tarvextr/testing/profil_testing.h"

namespace stbericht_test {

struct Trio {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
};
Trio g_trio;

// Hands out pointers into g_trio, not copies, so values a test sets after SetUp still reach the
// printers.
int Hook(int, void* kopf, void* werte, void** name) {
  *static_cast<Querschnitt_Kopf**>(kopf) = &g_trio.kopf;
  *static_cast<Querschnitt_Werte**>(werte) = &g_trio.werte;
  *name = &g_trio.name;
  return 1;
}

class StberichtTest : public profil_testing::Shipped_Table_Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Shipped_Table_Test::SetUp();
    Get_App_Hooks().App_Context = Hook;
    // Starts every test from an empty record, since g_trio outlives the fixture.
    g_trio = Trio{};
    std::memset(g_trio.name.text, ' ', 39);
    out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Set_Nachweis_Ausgabe(out);
  }
  void TearDown() override {
    // Detach before closing, or the printers would keep a closed stream.
    Set_Nachweis_Ausgabe(nullptr);
    std::fclose(out);
  }
  std::string Text() {
    std::string s;
    std::rewind(out);
    // c is an int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(out)) != EOF;) s += static_cast<char>(c);
    return s;
  }
  FILE* out = nullptr;
};

TEST_F(StberichtTest, MaterialAndTableProfile) {
  float v[kProfilWerte];
  char code[5];
  g_trio.kopf.profile_index = Find_Profil("HE300B", v, code);
  ASSERT_GT(g_trio.kopf.profile_index, 0);
  g_trio.kopf.material = 5;
  std::memcpy(g_trio.name.text + 4, "HE300B", 6);
  const Stahl_Nachweis_Optionen en{{1, 0}};
  Print_Stahl_Material(&en, 0, 0);
  EXPECT_EQ(Text(),
            "   Material (EN 1993):  Stahl S235,  t╬\\max╬r = 19 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n"
            "   Profil HE300B, Biegung um die y-Achse\n")
      << Cp850_To_Utf8(Text());
}

TEST_F(StberichtTest, ParametricRoundBarAndGeneralSection) {
  g_trio.kopf.shape_code = 12;
  g_trio.werte.dim[0] = 4;
  Print_Stahl_Querschnitt(nullptr, &g_trio.kopf, &g_trio.werte, &g_trio.name, 1);
  EXPECT_EQ(Text().substr(0, 40), "   Querschnitts-Typ S13:  Rundstahl\n   Q");
  // Text() left the position at the end; going back makes the next report overwrite the first. The
  // file is not shortened, so a longer earlier text leaves its tail behind and only the beginning
  // is compared.
  std::rewind(out);
  Print_Stahl_Querschnitt(nullptr, &g_trio.kopf, &g_trio.werte, &g_trio.name, 0);
  EXPECT_EQ(Text().substr(0, 39), "   Querschnitts-Typ 10:  Rundstahl\n   Q");

  Trio general;
  general.kopf.shape_code = -1;
  // Input is in metres: 0.01 m² prints as 100.0 cm², and W_o = -0.001 m³ as 1000.0 cm³, without
  // its sign.
  general.werte.A = 0.01, general.werte.W_o = -0.001, general.werte.W_u = 0.002;
  std::rewind(out);
  Print_Stahl_Querschnitt(nullptr, &general.kopf, &general.werte, &general.name, 0);
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "   Allgemeiner Querschnitt:  A = 100.0 cm╬/2╬r,  W╬\\o╬r = 1000.0 cm╬/3╬r,  W╬\\u╬r = 2000.0 cm╬/3╬r\n");
}

TEST_F(StberichtTest, MethodsOfAFireVerification) {
  g_trio.kopf.shape_code = 1;
  g_trio.kopf.material = 5;
  g_trio.werte.dim[0] = 30, g_trio.werte.dim[1] = 15, g_trio.werte.dim[2] = 0.71f, g_trio.werte.dim[3] = 1.07f;
  // Puts 0x2000 into both the low and the high 16 bits of one number. The sum 536879104 is exact
  // in a float; the 0.1 is lost in rounding.
  const float both = static_cast<float>(0x2000 + 65536.0 * 0x2000 + 0.1);
  g_trio.werte.optionen[3] = both;
  g_trio.werte.optionen[2] = static_cast<float>(1 + 65536.0 + 0.1);
  g_trio.werte.k_y_fi = 0.5, g_trio.werte.T_fi = 600;
  double values[3] = {1.0, 0, 1.1};
  NachweisDaten block{};
  block.kind = 214;
  block.n = 3;
  block.values = values;
  Print_Stahl_Nachweisverfahren(0, &block, nullptr, nullptr, nullptr, 0);
  const std::string text = Text();
  EXPECT_EQ(text.rfind("   Brandfall:  T╬\\fi╬r = 600.00 °C", 0), 0u) << Cp850_To_Utf8(text);
  // γ_M is the third value for kind 214.
  EXPECT_NE(text.find("   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);
  EXPECT_NE(text.find("   keine Grenzwerte grenz (c/t)\n"), std::string::npos);
}

}  // namespace stbericht_test
