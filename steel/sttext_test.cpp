/*
 * Checks the steel texts against exact strings and the plate resistances against values worked out
 * by hand. Reports are captured by giving testing_files::Written a function that prints to a
 * stream, then searched for single phrases, so the layout around them may change. Plain mode
 * outlasts the call that sets it, so the test that turns it on also has to turn it off.
 */
#include "steel/sttext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing/test_files.h"
#include "steel/stmaterial.h"

namespace sttext_test {

TEST(StahlTexte, NameHelpers) {
  char a[40] = "  HE 280 A  ";
  EXPECT_EQ(Trim_Text(a), 1);
  EXPECT_EQ(std::string(a), "HE 280 A");
  EXPECT_EQ(Compress_Text(a), 1);
  EXPECT_EQ(std::string(a), "HE280A");
  char b[20] = "S235";
  // The expected text has nine characters for n = 10, so n counts the terminating zero too.
  Pad_Text(b, 10);
  EXPECT_EQ(std::string(b), "S235     ");
  char c[20] = "~~";
  // A text of tildes alone still becomes blanks, but the result is 0 instead of 1.
  EXPECT_EQ(Tilde_To_Blank(c), 0);
  EXPECT_EQ(std::string(c), "  ");
  char d[20] = "HE~280~A";
  EXPECT_EQ(Tilde_To_Blank(d), 1);
  EXPECT_EQ(std::string(d), "HE 280 A");
  Blank_To_Tilde(d);
  EXPECT_EQ(std::string(d), "HE~280~A");
}

TEST(StahlTexte, MarkersAndSigns) {
  const std::string red = "╬{C 1 230 0 0}", off = "╬{C 768}";
  EXPECT_EQ(std::string(Get_Marke_Fehler()), red + "╬HFehler !!" + off);
  EXPECT_EQ(std::string(Get_Vergleich_Kleiner(1.0005, 1.0)), "=");
  EXPECT_EQ(std::string(Get_Vergleich_Kleiner(0.9, 1.0)), "<");
  EXPECT_EQ(std::string(Get_Vergleich_Kleiner(1.002, 1.0)), red + "╬H>╬r" + off);
  EXPECT_EQ(std::string(Get_Vergleich_Groesser(1.002, 1.0)), ">");
  // A text of 201 characters is not marked; the error marker comes back in its place.
  EXPECT_EQ(std::string(Mark_Text_Rot(std::string(201, 'x').c_str())), std::string(Get_Marke_Fehler()));
  int plain = 1;
  Set_Stahl_Klartext(&plain);
  EXPECT_EQ(std::string(Get_Marke_Ok()), "");
  EXPECT_EQ(std::string(Get_Marke_Fehler()), "");
  // The verdict line keeps its colour code even in plain mode.
  EXPECT_NE(std::string(Get_Nachweis_Erbracht()).find("╬{C 1 0 160 0}Nachweis erbracht"), std::string::npos);
  Set_Stahl_Klartext(nullptr);
}

// EN 1993-1-1 6.2.6 and 6.2.3 on a plate 100 × 10:
//   V_pl,Rd = 235·10·100/√3 = 135 677 N,  V_u,Rd = 360·1000/(1.25·√3) = 166 277 N
//   N_pl,Rd = 235 000 N,  N_u,Rd = 0.9·10·80·360/1.25 = 207 360 N
TEST(StahlTexte, PlateResistances) {
  EXPECT_NEAR(Calc_Blech_Schubtragfaehigkeit(235, 360, 10, 100, 100, 1.0, 1.25, nullptr, 0, nullptr), 135677, 1);
  // A partial factor of 0 drops its resistance, so the larger fracture value is left; with both
  // factors the smaller one counts.
  EXPECT_NEAR(Calc_Blech_Schubtragfaehigkeit(235, 360, 10, 100, 100, 0, 1.25, nullptr, 0, nullptr), 166277, 1);
  EXPECT_NEAR(Calc_Blech_Zugtragfaehigkeit(235, 360, 10, 100, 80, 1.0, 1.25, nullptr, 0), 207360, 1e-6);
  EXPECT_NEAR(Calc_Blech_Zugtragfaehigkeit(235, 360, 10, 100, 80, 1.0, 0, nullptr, 0), 235000, 1e-6);
  const std::string out = testing_files::Written(
      [](FILE* f) { Calc_Blech_Zugtragfaehigkeit(235, 360, 10, 100, 80, 1.0, 1.25, f, 2); });
  EXPECT_NE(out.find("N╬\\u,Rd╬r = (0.9╬/.╬rA╬\\net╬r╬/.╬rf╬\\u╬r) / └╬\\M2╬r = 207.36 kN"), std::string::npos) << out;
}

TEST(StahlTexte, MaterialText) {
  Stahlparameter m;
  Clear_Stahlparameter(&m);
  m.index = 2;
  Check_Stahlparameter(&m, 10, nullptr, 0, "");
  // Flags 6 = 2 + 4 ask for both optional lines.
  std::string out = testing_files::Written([&](FILE* f) { Write_Stahlparameter_Text(f, &m, 6, 1, ""); });
  EXPECT_NE(out.find("Stahlgüte S355, Rechenparameter:"), std::string::npos) << out;
  EXPECT_NE(out.find("char. Streckgrenze f╬\\y╬r = 355.0 N/mm²"), std::string::npos) << out;
  EXPECT_NE(out.find("Korrelationsbeiwert für Kehlnähte ╗╬\\w╬r = 0.90"), std::string::npos) << out;
  out = testing_files::Written([&](FILE* f) { Write_Stahlparameter_Text(f, &m, 6, 0, ""); });
  EXPECT_EQ(out.find("Streckgrenze"), std::string::npos) << out;
}

}  // namespace sttext_test
