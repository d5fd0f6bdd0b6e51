#include "tarvextr/steelcheck/tsv_bericht.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tarvextr/steelcheck/plastik.h"

namespace tsv_bericht_test {

// The source is UTF-8 and literals become code page 850: "╬" is 0xCE, "ö"
// 0x94, "ä" 0x84. The symbols are single bytes of the output list: τ \326,
// σ \314, η \301, ≤ \363, → \210.
std::string Report(const TSV_Ergebnis& r, const char* prefix) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  EXPECT_EQ(Print_TSV_Ergebnis(f, 7, prefix, &r), 1);
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(TsvBericht, MissingFileOrResult) {
  TSV_Ergebnis r;
  r.status = kTsvApplied | kTsvUtilisation;
  EXPECT_EQ(Print_TSV_Ergebnis(nullptr, 0, "", &r), 0);
  FILE* f = std::tmpfile();
  EXPECT_EQ(Print_TSV_Ergebnis(f, 0, "", nullptr), 0);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
}

TEST(TsvBericht, NotAppliedWritesAtMostTheClosingLine) {
  TSV_Ergebnis r;
  r.status = kTsvWeb | kTsvShearPassed;
  EXPECT_EQ(Report(r, "  "), "");
  r.status |= kTsvUtilisation;
  r.U = 1.5;
  EXPECT_EQ(Report(r, "  "), "  Ausnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\╠,pl╬r = 1.500\n");
}

// Lower flange and web without upper flange, stopped at the shear check: the
// first item has no comma; moments in kNcm print in kNm; the closing line.
TEST(TsvBericht, PlatesStoppedAtShear) {
  TSV_Ergebnis r;
  r.status = kTsvApplied | kTsvLowerFlange | kTsvWeb | kTsvUtilisation;
  r.Vu = 10;
  r.Mxp_u = 250;
  r.MSa_u = -1234;
  r.Vs = 120.25;
  r.Mxp_s = 100;
  r.N = -300;
  r.My_s = 15000;
  r.U_tau_u = 0.1;
  r.U_tau_s = 1.25;
  r.U_tau = 1.25;
  r.U = 1.3;
  EXPECT_EQ(Report(r, nullptr),
            "Teilschnittgrößen Gurt unten:  V╬\\u╬r = 10.00 kN,  M╬\\xp,u╬r = 2.50 kNm,  M╬\\Sa,u╬r = -12.34 kNm\n"
            "Teilschnittgrößen Steg:  V╬\\s╬r = 120.25 kN,  M╬\\xp,s╬r = 1.00 kNm\n"
            "Teilschnittgrößen Hauptbiegung (Schwerpunkt):  N = -300.00 kN,  M╬\\y,s╬r = 150.00 kNm\n"
            "Ausnutzung aus Schub:  U╬\\Í,u╬r = 0.100,  U╬\\Í,s╬r = 1.250  ê  U╬\\Í╬r = 1.250\n"
            "Ausnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\╠,pl╬r = 1.300\n");
}

// All three plates, every check passed, no load increase: no closing line.
TEST(TsvBericht, PlatesComplete) {
  TSV_Ergebnis r;
  r.status = kTsvApplied | 0xF | kTsvUpperFlange | kTsvLowerFlange | kTsvWeb;
  r.Vo = 1, r.Vu = 2, r.Vs = 3;
  r.Mxp_o = 100, r.Mxp_u = 200, r.Mxp_s = 300;
  r.MSa_o = 400, r.MSa_u = 500;
  r.N = 4, r.My_s = 600;
  r.U_tau_o = 0.1, r.U_tau_u = 0.2, r.U_tau_s = 0.3, r.U_tau = 0.3;
  r.rho_o = 1, r.rho_u = 0.99, r.rho_s = 0.95;
  r.U_MS_o = 0.4, r.U_MS_u = 0.5, r.U_MS = 0.5;
  r.No_min = -10, r.No_max = 10, r.Nu_min = -20, r.Nu_max = 20, r.Ns_min = -30, r.Ns_max = 30;
  r.Nmin = -60, r.Nmax = 60, r.U_N = 0.0667;
  r.My_s_min = -1000, r.My_s_max = 1000, r.U_My = 0.6;
  EXPECT_EQ(Report(r, "> "),
            "> Teilschnittgrößen Gurt oben:  V╬\\o╬r = 1.00 kN,  M╬\\xp,o╬r = 1.00 kNm,  M╬\\Sa,o╬r = 4.00 kNm\n"
            "> Teilschnittgrößen Gurt unten:  V╬\\u╬r = 2.00 kN,  M╬\\xp,u╬r = 2.00 kNm,  M╬\\Sa,u╬r = 5.00 kNm\n"
            "> Teilschnittgrößen Steg:  V╬\\s╬r = 3.00 kN,  M╬\\xp,s╬r = 3.00 kNm\n"
            "> Teilschnittgrößen Hauptbiegung (Schwerpunkt):  N = 4.00 kN,  M╬\\y,s╬r = 6.00 kNm\n"
            "> Ausnutzung aus Schub:  U╬\\Í,o╬r = 0.100,  U╬\\Í,u╬r = 0.200,  U╬\\Í,s╬r = 0.300  ê  "
            "U╬\\Í╬r = 0.300\n"
            "> Reduktionsfaktoren der Streckgrenzen:   ┴╬\\y,Í,o╬r = 1.000,  ┴╬\\y,Í,u╬r = 0.990,  "
            "┴╬\\y,Í,s╬r = 0.950\n"
            "> Ausnutzung aus Gurtbiegung M╬\\Sa╬r:   U╬\\MS,o╬r = 0.400,  U╬\\MS,u╬r = 0.500  ê  U╬\\MS╬r = 0.500\n"
            "> Grenznormalkräfte Gurt oben:  -10.00 kN ¾ N╬\\o╬r ¾ 10.00 kN\n"
            "> Grenznormalkräfte Gurt unten:  -20.00 kN ¾ N╬\\u╬r ¾ 20.00 kN\n"
            "> Grenznormalkräfte Steg:  -30.00 kN ¾ N╬\\s╬r ¾ 30.00 kN\n"
            "> Ausnutzung Normalkraft:  -60.00 kN ¾ N ¾ 60.00 kN  ê  U╬\\N╬r = 0.067\n"
            "> Ausnutzung y-Moment (Schwerpunkt):  -10.00 kNm ¾ M╬\\y,s╬r ¾ 10.00 kNm  ê  U╬\\My╬r = 0.600\n");
}

// A completed tube writes the method's utilisation and then the closing
// line with the same U; a tube stopped at the shear check only its first line.
TEST(TsvBericht, Tube) {
  TSV_Ergebnis r;
  r.status = kTsvApplied | 0xF | kTsvTube | kTsvUtilisation;
  r.Vs = 50, r.Mxp_s = 1000, r.U_tau = 0.25, r.rho_s = 0.98;
  r.Nmin = -800, r.Nmax = 800, r.N = -100, r.U_N = 0.125;
  r.Mmin = -5000, r.Mmax = 5000, r.My_c = 2500, r.U_My = 0.5;
  r.U = 0.512;
  const std::string shear = "Ausnutzung aus Schub:  V = 50.00 kN,  M╬\\xp╬r = 10.00 kNm  ê  U╬\\Í╬r = 0.250\n";
  EXPECT_EQ(Report(r, ""),
            shear +
                "Reduktionsfaktor der Streckgrenze:  ┴╬\\y,Í╬r = 0.980\n"
                "Ausnutzung Normalkraft:  -800.00 kN ¾ N ¾ 800.00 kN,  N = -100.00 kN  ê  U╬\\N╬r = 0.125\n"
                "Ausnutzung Moment:  -50.00 kNm ¾ M ¾ 50.00 kNm,  M = 25.00 kNm  ê  U╬\\My╬r = 0.500\n"
                "Ausnutzung aus Teilschnittgrößenverfahren:  U╬\\╠╬r = 0.512\n"
                "Ausnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\╠,pl╬r = 0.512\n");
  r.status = kTsvApplied | kTsvTube;
  EXPECT_EQ(Report(r, ""), shear);
}

// The solid rectangle: four lines, never the closing line; Mz is kept in
// MSa_u. The driver's report entry forwards here.
TEST(TsvBericht, RectangleAndDriverEntry) {
  TSV_Ergebnis r;
  r.status = kTsvApplied | kTsvRectangle | kTsvUtilisation;
  r.Vs = 5, r.Mxp_s = 0, r.U_tau = 0.05;
  r.N = 20, r.My_c = 3000, r.U_My = 0.4;
  r.MSa_u = -700, r.U_MS = 0.45, r.U = 0.47;
  const std::string expected =
      "  Ausnutzung aus Schub:  V = 5.00 kN,  M╬\\xp╬r = 0.00 kNm  ê  U╬\\Í╬r = 0.050\n"
      "  Ausnutzung aus y-Biegung:  N = 20.00 kN,  M╬\\y╬r = 30.00 kNm  ê  U╬\\My╬r = 0.400\n"
      "  Ausnutzung aus y/z-Biegung:  M╬\\z╬r = -7.00 kNm,  U╬\\My╬r = 0.400  ê  U╬\\Myz╬r = 0.450\n"
      "  Ausnutzung aus Schub und Biegung:  U╬\\╠╬r = 0.470\n";
  EXPECT_EQ(Report(r, "  "), expected);
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  EXPECT_EQ(Print_TSV_Result(f, 0, "  ", &r), 1);
  std::fclose(f);
  EXPECT_EQ(std::string(buffer, size), expected);
  std::free(buffer);
}

}  // namespace tsv_bericht_test

namespace tsv_bericht_test {

// Welded I 300 x 150 x 8 x 12 mm, S235, under My = 100 kNm alone: the limits
// are ±Wpl,y·fy = ±670.752 cm³ · 23.5 kN/cm² = ±157.63 kNm (EN 1993-1-1
// 6.2.5) and U = 100 / 157.63 = 0.634.
TEST(TsvBericht, MomentLineOfTheWeldedI) {
  TSV_Querschnitt q;
  q.klasse = kTsvClassI;
  q.zo = -14.4, q.bo = 15, q.to = 1.2;
  q.zu = 14.4, q.bu = 15, q.tu = 1.2;
  q.hs = 27.6, q.ts = 0.8;
  TSV_Schnittgroessen f;
  f.My = 10000;
  const TSV_Parameter p{0, 23.5};
  TSV_Ergebnis r;
  ASSERT_EQ(Eval_TSV(&f, &p, &q, &r, nullptr), 1);
  EXPECT_NE(Report(r, "").find("Ausnutzung y-Moment (Schwerpunkt):  -157.63 kNm ¾ M╬\\y,s╬r ¾ 157.63 kNm  ê  "
                               "U╬\\My╬r = 0.634\n"),
            std::string::npos)
      << Report(r, "");
}

}  // namespace tsv_bericht_test
