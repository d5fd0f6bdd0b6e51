/*
 * Checks the text of the steel report literally, by printing into a temporary file and reading it
 * back. A hook set by the fixture supplies every point with the same global records, which each
 * test fills before printing. Tests that print several times rewind the file without shortening
 * it, so they compare the beginning or search for passages instead of the whole text. Failure
 * messages convert the text from code page 850 to make it readable.
 */
#include "tarvextr/steelcheck/stbericht.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp850.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/testing/profil_testing.h"

namespace stbericht_test {

// Holds the three records by value, zeroed, so a test sets just the fields its case needs.
struct Trio {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
};
// Global because the hook hands out addresses of its members; they have to stay valid while the
// print functions work with them.
Trio g_trio;

// The first two parameters arrive as plain void pointers but point to record pointers, which is
// why they are cast before writing. The point number is ignored.
int Hook(int, void* kopf, void* werte, void** name) {
  *static_cast<Querschnitt_Kopf**>(kopf) = &g_trio.kopf;
  *static_cast<Querschnitt_Werte**>(werte) = &g_trio.werte;
  *name = &g_trio.name;
  return 1;
}

class StberichtTest : public profil_testing::Shipped_Table_Test {
 protected:
  void SetUp() override {
    // The reset comes first and the stream is set last, because resetting the report's state puts
    // its stream back to null.
    Reset_All_State();
    Shipped_Table_Test::SetUp();
    Get_App_Hooks().App_Context = Hook;
    g_trio = Trio{};
    // Blanks make the name an ordinary padded record: the first character is not the minus sign of
    // a turned profile, and the padding is trimmed when printed.
    std::memset(g_trio.name.text, ' ', 39);
    out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Set_Nachweis_Ausgabe(out);
  }
  void TearDown() override {
    // The report gives up the stream before it is closed, so no later print can write to a closed
    // file.
    Set_Nachweis_Ausgabe(nullptr);
    std::fclose(out);
  }
  // Returns everything in the file from its start. The read leaves the position at the end, so a
  // test that wants to print over the old text has to rewind first.
  std::string Text() {
    std::string s;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) s += static_cast<char>(c);
    return s;
  }
  FILE* out = nullptr;
};

TEST_F(StberichtTest, MaterialAndTableProfile) {
  float v[kProfilWerte];
  char code[5];
  // The index must be above 0, since the report recognises a table profile by that; hence the
  // assertion before it is used.
  g_trio.kopf.profile_index = Find_Profil("HE300B", v, code);
  ASSERT_GT(g_trio.kopf.profile_index, 0);
  g_trio.kopf.material = 5;
  // The report reads the profile name from offset 4 of the record, after the characters that hold
  // the turning mark.
  std::memcpy(g_trio.name.text + 4, "HE300B", 6);
  const Stahl_Nachweis_Optionen en{{1, 0}};
  Print_Stahl_Material(&en, 0, 0);
  // Comparing the whole text also shows that a table profile ends after its name line, without
  // dimensions or section values. The 19 mm is the greatest thickness of the built section,
  // converted from cm.
  EXPECT_EQ(Text(),
            "   Material (EN 1993):  Stahl S235,  t╬\\max╬r = 19 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n"
            "   Profil HE300B, Biegung um die y-Achse\n")
      << Cp850_To_Utf8(Text());
}

TEST_F(StberichtTest, ParametricRoundBarAndGeneralSection) {
  g_trio.kopf.shape_code = 12;
  g_trio.werte.dim[0] = 4;
  // The same round bar is printed spatially and in plane, because shape 12 has the number S13 in
  // one numbering and 10 in the other.
  Print_Stahl_Querschnitt(nullptr, &g_trio.kopf, &g_trio.werte, &g_trio.name, 1);
  EXPECT_EQ(Text().substr(0, 40), "   Querschnitts-Typ S13:  Rundstahl\n   Q");
  // The next output overwrites the first from the beginning but does not remove what lies beyond
  // it, so only a leading piece is compared.
  std::rewind(out);
  Print_Stahl_Querschnitt(nullptr, &g_trio.kopf, &g_trio.werte, &g_trio.name, 0);
  EXPECT_EQ(Text().substr(0, 39), "   Querschnitts-Typ 10:  Rundstahl\n   Q");

  Trio general;
  general.kopf.shape_code = -1;
  // Metres in the record, cm in the text; the negative modulus checks that the magnitude is
  // printed.
  general.werte.A = 0.01, general.werte.W_o = -0.001, general.werte.W_u = 0.002;
  std::rewind(out);
  Print_Stahl_Querschnitt(nullptr, &general.kopf, &general.werte, &general.name, 0);
  // Cut after the first line break, because remains of the longer texts printed before still
  // follow this single line.
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "   Allgemeiner Querschnitt:  A = 100.0 cm╬/2╬r,  W╬\\o╬r = 1000.0 cm╬/3╬r,  W╬\\u╬r = 2000.0 cm╬/3╬r\n");
}

// The welded boxes name their own dimensions from the slots the conversion
// fills (the web slot holds both webs).
TEST_F(StberichtTest, WeldedBoxesNameTheirDimensions) {
  // The eight dimensions are in slot order, not in the order of the text, so a mix-up of slots
  // shows as a wrong number.
  struct Case {
    int shape;
    float dim[8];
    const char* geometry;
  };
  // Slot 6 is printed as half its value: 2.4 gives 1.2, 2 gives 1.0 and 1.6 gives 0.8 cm. Nearly
  // all other dimensions within a case differ, which tells the slots apart.
  const Case cases[] = {
      {8, {40, 2, 5, 0, 40, 2, 2.4f, 60},
       "h = 60.0 cm,  s = 1.2 cm,  b = 40.0 cm,  b╬\\ü╬r = 5.0 cm,  t = 2.0 cm\n"},
      {9, {12, 1.6f, 6, 4, 50, 2.2f, 2, 70},
       "h = 70.0 cm,  s = 1.0 cm,  b╬\\o╬r = 50.0 cm,  b╬\\oü╬r = 6.0 cm,  t╬\\o╬r = 2.2 cm\n"
       "       b╬\\u╬r = 12.0 cm,  b╬\\uü╬r = 4.0 cm,  t╬\\u╬r = 1.6 cm\n"},
      {10, {45, 1.4f, 5.5f, 3, 45, 2.5f, 1.6f, 55},
       "h = 55.0 cm,  s = 0.8 cm,  b╬\\o╬r = 45.0 cm,  b╬\\oü╬r = 5.5 cm,  t╬\\o╬r = 2.5 cm\n"
       "       t╬\\uü╬r = 3.0 cm,  t╬\\u╬r = 1.4 cm\n"},
  };
  for (const Case& c : cases) {
    Trio t;
    t.kopf.shape_code = c.shape;
    std::memcpy(t.werte.dim, c.dim, sizeof c.dim);
    std::memset(t.name.text, ' ', 39);
    std::rewind(out);
    Print_Stahl_Querschnitt(nullptr, &t.kopf, &t.werte, &t.name, 0);
    const std::string text = Text();
    const std::string heading = "   Querschnittsgeometrie:  ";
    const size_t at = text.find(heading);
    ASSERT_NE(at, std::string::npos) << Cp850_To_Utf8(text);
    // Compares just the geometry, starting after its heading; the section values computed by the
    // builder may follow with any numbers.
    EXPECT_EQ(text.compare(at + heading.size(), std::strlen(c.geometry), c.geometry), 0)
        << c.shape << "\n" << Cp850_To_Utf8(text);
  }
}

TEST_F(StberichtTest, MethodsOfAFireVerification) {
  g_trio.kopf.shape_code = 1;
  g_trio.kopf.material = 5;
  g_trio.werte.dim[0] = 30, g_trio.werte.dim[1] = 15, g_trio.werte.dim[2] = 0.71f, g_trio.werte.dim[3] = 1.07f;
  // The same bit goes into the lower and upper half, 0x20002000 in all. A float holds this
  // exactly, and the added 0.1 is lost in rounding.
  const float both = static_cast<float>(0x2000 + 65536.0 * 0x2000 + 0.1);
  g_trio.werte.optionen[3] = both;
  // Here the 0.1 survives as far as float precision allows: about 65537.1, whose whole part has 1
  // in both halves.
  g_trio.werte.optionen[2] = static_cast<float>(1 + 65536.0 + 0.1);
  g_trio.werte.k_y_fi = 0.5, g_trio.werte.T_fi = 600;
  // The first and third factor differ so that the output shows which one was taken.
  double values[3] = {1.0, 0, 1.1};
  NachweisDaten block{};
  block.kind = 214;
  block.n = 3;
  block.values = values;
  Print_Stahl_Nachweisverfahren(0, &block, nullptr, nullptr, nullptr, 0);
  const std::string text = Text();
  // A reverse search limited to position 0 succeeds only if the text begins with this passage, so
  // the fire line must come first.
  EXPECT_EQ(text.rfind("   Brandfall:  T╬\\fi╬r = 600.00 °C", 0), 0u) << Cp850_To_Utf8(text);
  // γ_M is the third value for kind 214.
  EXPECT_NE(text.find("   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);
  EXPECT_NE(text.find("   keine Grenzwerte grenz (c/t)\n"), std::string::npos);
}

// A tube to DIN 18800 whose plastic interaction cannot run falls back to the
// elastic set, local plastification included; El. 750 is for rolled I
// profiles only and is not named.
TEST_F(StberichtTest, ElasticFallbackOfATubeNamesNoEl750) {
  g_trio.kopf.shape_code = 7;
  g_trio.kopf.material = 5;
  g_trio.werte.dim[0] = 50.8f, g_trio.werte.dim[2] = 1.0f;
  g_trio.werte.optionen[0] = static_cast<float>(1 + 65536.0 + 0.1);  // method 1, no interaction number
  double values[1] = {1.1};
  NachweisDaten block{};
  // A kind outside 211 to 214; the expected heading names El. 747 instead of a Eurocode clause.
  block.kind = 12;
  block.n = 1;
  block.values = values;
  Print_Stahl_Nachweisverfahren(0, &block, nullptr, nullptr, nullptr, 1);
  const std::string text = Text();
  EXPECT_NE(text.find("   Elastischer Nachweis (El. 747):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠, Í, ╠╬\\v╬r\n"
                      "   Örtlich begrenzte Plastizierung nach El. 747, El. 749\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);
}

// The strain iteration names the tolerance of the record's plastic values
// (the third; the first two are the moment-limitation factors).
TEST_F(StberichtTest, StrainIterationNamesItsTolerance) {
  g_trio.kopf.shape_code = 1;
  g_trio.kopf.material = 5;
  g_trio.werte.dim[0] = 30, g_trio.werte.dim[1] = 15, g_trio.werte.dim[2] = 0.71f, g_trio.werte.dim[3] = 1.07f;
  g_trio.werte.optionen[0] = static_cast<float>(4 + 65536.0 * 4 + 0.1);  // method 4
  // Bit 0x2 is clear here, so the report must mention the iteration of the shear utilisation with
  // its tolerance rather than its absence.
  g_trio.werte.flags = 0x1000000;
  const float plastic[6] = {1, 1, 0.005f, 150, 0.001f, 1};
  std::memcpy(g_trio.werte.zusatz, plastic, sizeof plastic);
  double values[1] = {1.0};
  NachweisDaten block{};
  block.kind = 211;
  block.n = 1;
  block.values = values;
  Print_Stahl_Nachweisverfahren(0, &block, nullptr, nullptr, nullptr, 0);
  const std::string text = Text();
  EXPECT_NE(text.find("Plastischer Querschnittsnachweis: Dehnungsiteration, Iteration der Schubausnutzung (tol = "
                      "0.005):\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);
}

// The partial internal forces method of plate sections (EN, γ_M 1.0, S235:
// f_y,d 235, τ_R,d = 235/√3 = 135.68 MN/m²) reports the moment limitation
// and the plastic limit forces of its parts.
TEST_F(StberichtTest, PlateSectionMethodWithItsLimitForces) {
  g_trio.kopf.shape_code = 1;
  g_trio.kopf.material = 5;
  g_trio.werte.dim[0] = 30, g_trio.werte.dim[1] = 15, g_trio.werte.dim[2] = 0.71f, g_trio.werte.dim[3] = 1.07f;
  g_trio.werte.optionen[0] = static_cast<float>(3 + 65536.0 * 3 + 0.1);  // method 3
  // Points into the global record, so the assignments below change what the hook delivers to the
  // next run.
  float* z = g_trio.werte.zusatz;
  double values[1] = {1.0};
  NachweisDaten block{};
  block.kind = 211;
  block.n = 1;
  block.values = values;
  // Prints again from the start of the file with the record's current contents. Older text can
  // remain behind a shorter one, so the checks search for passages.
  auto run = [&] {
    std::rewind(out);
    Print_Stahl_Nachweisverfahren(0, &block, nullptr, nullptr, nullptr, 0);
    return Text();
  };

  // Tube d 20 cm, t 1 cm: r_a 0.10, r_i 0.09 m; V_pl = 2·0.0019·135.68e3 =
  // 515.6 kN, M_pl,xp = 2π/3·0.000271·135.68e3 = 77.01 kNm, N_pl =
  // π·0.0019·235e3 = 1402.7 kN, M_pl = (0.2³ − 0.18³)/6·235e3 = 84.91 kNm.
  // α_pl,y 1.3 limits M_y by 0.8·1.3 = 1.04; α_pl,z 1.0 does not.
  g_trio.werte.flags = 0x1000000 | 1;
  z[10] = 20, z[11] = 1, z[14] = 1.3f, z[15] = 1.0f;
  std::string text = run();
  EXPECT_NE(text.find("Teilschnittgrößenverfahren ohne Umlagerung:\n"), std::string::npos) << Cp850_To_Utf8(text);
  EXPECT_NE(text.find("    Faktoren der Biegemomente wegen der Begrenzung nach El. 755:  ║╬\\M┴╬r = 1.040,  "
                      "║╬\\MË╬r = 1.000\n"
                      "    V╬\\pl╬r = 515.6 kN,  M╬\\pl,xp╬r = 77.01 kNm,  N╬\\pl╬r = 1402.7 kN,  M╬\\pl╬r = 84.91 kNm\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);

  // Two plates: flange 20 × 2 cm at the reference point, web 25 × 1 cm.
  // Flange: V 0.004·135.68e3 = 542.7, M_xp 135.68e3·0.02²·(0.4 − 0.02)/4 =
  // 5.16, N 940.0, M 940·0.2/4 = 47.00, I_T share 1.6e-6/1.85e-6 = 0.86,
  // 2e/b 0; web: 339.2, 135.68e3·0.01²·0.49/4 = 1.66, 587.5, 36.72, 0.14.
  // With redistribution the moments are not limited.
  g_trio.werte.flags = 0x1000000 | 2;
  g_trio.werte.optionen[3] = static_cast<float>(0x1000 + 65536.0 * 0x1000 + 0.1);
  // Clears the tube's values, above all the shape factors. It also leaves the lower flange without
  // size, so that it is skipped, and the upper flange without offset.
  for (int i = 0; i < 16; ++i) z[i] = 0;
  z[8] = 20, z[9] = 2, z[10] = 25, z[11] = 1;
  text = run();
  EXPECT_NE(text.find("Teilschnittgrößenverfahren mit Umlagerung:\n"), std::string::npos) << Cp850_To_Utf8(text);
  EXPECT_NE(text.find("    Keine Begrenzung der Grenzbiegemomente.\n"
                      "    plastische Grenzschnittgrößen der Querschnittsteile in KN,m:\n"
                      "     V╬\\pl,o╬r = 542.7,  M╬\\pl,xp,o╬r = 5.16,  N╬\\pl,o╬r = 940.0,  M╬\\pl,o╬r = 47.00,  "
                      "I╬\\T,o╬r/I╬\\T╬r = 0.86,  ¢╬\\o╬r = 0.00\n"
                      "     V╬\\pl,s╬r = 339.2,  M╬\\pl,xp,s╬r = 1.66,  N╬\\pl,s╬r = 587.5,  M╬\\pl,s╬r = 36.72,  "
                      "I╬\\T,s╬r/I╬\\T╬r = 0.14\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);
}

}  // namespace stbericht_test
