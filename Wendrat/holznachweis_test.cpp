/*
 * Checks the timber section texts, the DIN 1052 (1988) stresses and the stress, deflection and
 * fire checks of the newer codes against results worked out by hand. A test sets up a section, in
 * most cases in the record shared with the application hook, calls a print or calculation function
 * and compares numbers, flag bits or the text written. Both output files are redirected to
 * temporary files for the length of a test, and the text is read back from there. Spacing, symbol
 * bytes and rounding in the expected strings must match the output exactly.
 */
#include "Wendrat/holznachweis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Wendrat/holzspannung.h"
#include "Wendrat/testing/holz_abschnitt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"

namespace holznachweis_test {

// The section the application hook hands over; hook_gibt 0: no records.
Holz_Deskriptor& g_desk = holz_testing::Aktueller_Abschnitt().desk;
Holz_Parameterblock& g_block = holz_testing::Aktueller_Abschnitt().block;
int& g_hook_gibt = holz_testing::Aktueller_Abschnitt().gibt;

// Returns the whole content since the file was opened, not just the newest text. The flush and
// rewind are needed because C allows no direct change from writing to reading on one stream. The
// loop stops at end of file, after which writing may go on, so a test can print, read and print
// again.
std::string Lies(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char puffer[4096];
  size_t n;
  while ((n = std::fread(puffer, 1, sizeof(puffer), f)) > 0) s.append(puffer, n);
  return s;
}

// Gives a test its own pair of empty output files and the hooked section. A test that swaps texte_
// must leave an open file in it, because TearDown closes whatever the member holds.
class HolzNachweis : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    texte_ = std::tmpfile();
    protokoll_ = std::tmpfile();
    Set_Holz_Ausgabedateien(texte_, protokoll_);
    holz_testing::Installiere_Abschnitt();
  }
  void TearDown() override {
    // The redirection is lifted before the files are closed, so that the output code keeps no
    // handle to a closed file.
    Set_Holz_Ausgabedateien(nullptr, nullptr);
    Reset_All_State();
    std::fclose(texte_);
    std::fclose(protokoll_);
  }
  std::string Texte() { return Lies(texte_); }
  std::string Protokoll() { return Lies(protokoll_); }
  static bool Hat(const std::string& s, const std::string& teil) {
    return s.find(teil) != std::string::npos;
  }
  void Rechteck(float b, float d) {
    g_desk.form = kHolzRechteck;
    g_block.d[0] = b;
    g_block.d[1] = d;
  }
  FILE* texte_ = nullptr;
  FILE* protokoll_ = nullptr;
};

// std::string copies of the symbol bytes: two plain character arrays cannot be joined with +, but
// a literal and a string can.
const std::string kEta = kHolzEta, kZeta = kHolzZeta, kSigma = kHolzSigma, kTau = kHolzTau;

// DIN 1052 (1988) Table 5 with the reduction of 5.1.7 for wet timber.
TEST_F(HolzNachweis, PermissibleStresses) {
  Holz_Zulaessig z;
  EXPECT_TRUE(Get_Zulaessige_Spannungen(3, 1, &z));  // MS7, allseitig bewittert
  EXPECT_NEAR(z.sigma_b, 7 / 1.2, 1e-12);             // 5.83
  EXPECT_NEAR(z.sigma_z, 4 / 1.2, 1e-12);             // 3.33
  EXPECT_EQ(z.m, 2);
  EXPECT_TRUE(Get_Zulaessige_Spannungen(13, 2, &z));  // LH C, dauernd durchfeuchtet
  EXPECT_EQ(z.sigma_d, 20);
  EXPECT_EQ(z.sigma_z, 15);
  EXPECT_EQ(z.sigma_b, 25);
  EXPECT_FALSE(Get_Zulaessige_Spannungen(15, 0, &z));
  // The failed lookup still fills the struct, with 0.001 instead of 0 and exponent 1, so a caller
  // has to look at the return value to notice the case.
  EXPECT_EQ(z.sigma_b, 0.001);
  EXPECT_EQ(z.m, 1);
}

TEST_F(HolzNachweis, MaterialAndNotchedSection) {
  Rechteck(12, 24);
  g_block.neue_normen = 1;
  // Position 1 is the top, so 4 cm are taken from the depth, 24 − 4 = 20, and the centre of the
  // remaining section moves by half the notch, printed as −2.00 cm.
  g_block.kerbe_pos = 1;
  g_block.kerbe_e = 4;
  // Equal class numbers for both codes give a single material line without a code name; the next
  // test uses two different numbers and expects a line for each code.
  g_block.klasse_2008 = 1005;
  g_block.klasse_en = 1005;
  Print_Holz_Material_Querschnitt(0, 0);
  const std::string t = Texte();
  EXPECT_TRUE(Hat(t, "   Material:  Holz Nadelholz C24 (S10)\n")) << t;
  EXPECT_FALSE(Hat(t, "DIN EN 1995"));
  EXPECT_TRUE(Hat(t, "   Einkerbung:  e = 4.0 cm (oben),  Exzentrizität der Normalkraft:  e╬\\" +
                         kZeta + "╬r = -2.00 cm\n"))
      << t;
  EXPECT_TRUE(Hat(t, "   Rechteck:  b = 12.0 cm,  d = 20.0 cm\n")) << t;
  // Net section 12 × 20: A = 240, W = 12·400/6 = 800.
  EXPECT_TRUE(Hat(t, "Kennwerte: A = 240.0 cm╬/2╬r,  W╬\\o╬r = 800.0 cm╬/3╬r,  W╬\\u╬r = 800.0 cm╬/3╬r"))
      << t;
}

TEST_F(HolzNachweis, MaterialLinesPerCode) {
  Rechteck(12, 24);
  g_block.neue_normen = 1;
  g_block.klasse_2008 = 1005;
  g_block.klasse_en = 7002;
  Print_Holz_Material_Querschnitt(0, 1);
  std::string t = Texte();
  EXPECT_TRUE(Hat(t, "Material (DIN 1052-2008):  Holz Nadelholz C24 (S10)\n"));
  EXPECT_TRUE(Hat(t, "Material (DIN EN 1995):  Holz Brettschichtholz GL24h\n"));
  EXPECT_TRUE(Hat(t, "W╬\\" + kEta + "-╬r/W╬\\" + kEta + "+╬r = -1152.0/1152.0 cm╬/3╬r")) << t;
  g_desk.klasse88 = 3;
  g_desk.feuchte = 1;
  g_block.neue_normen = 0;
  Print_Holz_Material_Querschnitt_1988(0, 0);
  EXPECT_TRUE(Hat(Texte(), "Material:  Holz NH MS7 allseitig bewittert\n"));
}

TEST_F(HolzNachweis, HookWithoutRecordsWritesNothing) {
  // Kind 21 and kind 221 are both tried; the empty text shows that not even a heading goes out
  // when no section is handed over.
  g_hook_gibt = 0;
  Holz_Nachweis nw{21, 1.0, 0};
  Print_Holz_Material_Querschnitt(0, 0);
  Print_Holz_Material_Querschnitt_1988(0, 0);
  Print_Holz_Bemessung(0, &nw, nullptr, 1);
  nw.art = 221;
  Print_Holz_Bemessung(0, &nw, nullptr, 1);
  Get_App_Hooks().App_Context = nullptr;
  Print_Holz_Nachweis(0, &nw, 1, kHolzEN);
  EXPECT_EQ(Texte(), "");
}

TEST_F(HolzNachweis, PermissibleStressParagraph) {
  Rechteck(10, 20);
  g_desk.klasse88 = 1;  // S10
  g_block.bem_zdb = 1;
  g_block.bem_schub = 1;
  g_block.omega_schalter = 1;
  g_block.omega = 0.8;
  // The factor 1.5 multiplies the stresses of S10 dry: tension 7 gives 10.5, compression 8.5 gives
  // 12.75, printed as 12.8, and bending 10 gives 15.0.
  Holz_Nachweis nw{21, 1.5, 0};
  Print_Holz_Bemessung(0, &nw, nullptr, 1);
  std::string t = Texte();
  EXPECT_TRUE(Hat(t, "Bemessung für Zug/Druck/Biegung/Querkraft/Torsion (m=2):  \xC0╬\\M╬r = 1.50\n")) << t;
  EXPECT_TRUE(Hat(t, "-Verfahren:  \xD0 = 1.00\n")) << "an omega of 0.8 counts as 1";
  EXPECT_TRUE(Hat(t, "zul " + kSigma + "╬\\Z╬r = 10.5, zul " + kSigma + "╬\\D╬r = 12.8, zul " + kSigma +
                         "╬\\B╬r = 15.0, zul " + kTau + "╬\\Q╬r = 1.4, zul " + kTau +
                         "╬\\T╬r = 1.5 MN/m╬/2╬r\n"))
      << t;
  // A general section has no shear area: bending alone, no slash.
  std::fclose(texte_);
  // A fresh file is needed because Texte returns everything since opening, and the first paragraph
  // already contains the word that the negative check below looks for.
  texte_ = std::tmpfile();
  Set_Holz_Ausgabedateien(texte_, protokoll_);
  g_desk.form = -1;
  g_block.d[0] = 0.02f;
  nw.art = 24;
  Print_Holz_Bemessung(0, &nw, nullptr, 1);
  t = Texte();
  EXPECT_TRUE(Hat(t, "Bemessung für Zug/Druck/Biegung:  ")) << t;
  EXPECT_FALSE(Hat(t, "Verfahren"));
  // Newer codes: no permissible-stress paragraph.
  g_block.neue_normen = 1;
  nw.art = 21;
  const auto vorher = Texte().size();
  Print_Holz_Bemessung(0, &nw, nullptr, 1);
  EXPECT_EQ(Texte().size(), vorher);
}

// EN 1995-1-2 4.2.2: the reduced cross-section adds d0 = 7 mm.
TEST_F(HolzNachweis, NotchAndCharringOfARectangle) {
  double d1, d2, e1, e2;
  int seiten;
  // Code 1 chars left, right and bottom by t = 2 cm and spares the top. The width loses 2·2 = 4
  // and the depth 2, and the centre moves by half the one-sided loss, e_2 = 2/2 = 1. The side mask
  // is 2 + 4 + 8 = 14.
  EXPECT_EQ(Calc_Holz_Kerbe_Brand(1, 0, 0, 1, 1, 2, 0, 0, 0, 0, &d1, &d2, &e1, &e2, &seiten), 1);
  EXPECT_DOUBLE_EQ(20 + d1, 16);
  EXPECT_DOUBLE_EQ(30 + d2, 28);
  EXPECT_DOUBLE_EQ(e2, 1.0);
  EXPECT_EQ(e1, 0);
  EXPECT_EQ(seiten, 14);
  // Method 2 works with 2 + 0.7 = 2.7 cm: both sides together give −5.4, and the bottom alone
  // shifts the centre by 2.7/2 = 1.35.
  Calc_Holz_Kerbe_Brand_2(1, 0, 0, 1, 2, 2, &d1, &d2, &e1, &e2);
  EXPECT_DOUBLE_EQ(d1, -5.4);
  EXPECT_DOUBLE_EQ(e2, 1.35);
  // A call that is switched off returns 0 and sets d_1 to 0, where −5.4 stood from the call
  // before, although a notch of 4 cm is passed.
  EXPECT_EQ(Calc_Holz_Kerbe_Brand(0, 1, 4, 0, 1, 2, 0, 0, 0, 0, &d1, &d2, &e1, &e2, &seiten), 0);
  EXPECT_EQ(d1, 0);
  // Charring per side: top 1, right 2 cm.
  Calc_Holz_Kerbe_Brand(1, 2, 3, 1000, 1, 0, 1, 0, 0, 2, &d1, &d2, &e1, &e2, &seiten);
  EXPECT_DOUBLE_EQ(d1, -5);   // notch 3 + right 2
  EXPECT_DOUBLE_EQ(e1, 0.5);  // +1.5 − 1
  EXPECT_DOUBLE_EQ(e2, -0.5);
  // 9 = 1 + 8, top and right: the left side has a notch but no charring and does not count as
  // exposed.
  EXPECT_EQ(seiten, 9);
}

TEST_F(HolzNachweis, VerificationTexts) {
  Rechteck(20, 30);
  g_block.neue_normen = 1;
  Holz_Nachweis nw{223, 1, 0};
  Print_Holz_Nachweis(0, &nw, 0, 0);
  EXPECT_EQ(Texte(), "") << "kind 223 writes nothing";
  nw.art = 124;
  Print_Holz_Nachweis(0, &nw, 0, kHolzBrand);
  EXPECT_EQ(Texte(), "   Nachweis der Tragfähigkeit (Brandschutz) wird nicht geführt\n");
  // Deformations of DIN EN 1995: equal comparison lengths, a divisor of 0.
  Holz_Normblock& n = g_block.norm[1];
  n.verf = 1;
  n.gamma_emod = 1;
  n.lv_m = n.lv_n = 4;
  // 4 m / 300 = 13.33 mm is printed as 13.3; the divisor 0 of the other direction yields a limit
  // of 0.0 mm instead of a division by zero.
  n.teil_m[0] = 300;
  n.teil_n[0] = 0;
  nw.art = 222;
  Print_Holz_Nachweis(0, &nw, 0, kHolzEN);
  const std::string t = Texte();
  EXPECT_TRUE(Hat(t, "  L╬\\v,m╬r = L╬\\v,n╬r = 4.000 m\n")) << t;
  EXPECT_TRUE(Hat(t, "w╬\\m,inst,req╬r = L╬\\v,m╬r/300 = 13.3 mm\n")) << t;
  EXPECT_TRUE(Hat(t, "w╬\\n,inst,req╬r = L╬\\v,n╬r/0 = 0.0 mm\n")) << t;
  EXPECT_TRUE(Hat(t, "Grenzwert Teil C in n-Richtung:")) << t;
}

TEST_F(HolzNachweis, UltimateLimitStateText) {
  Rechteck(20, 30);
  g_block.neue_normen = 1;
  Holz_Normblock& n = g_block.norm[1];
  n.gzt = 1;
  n.knick_eta = n.knick_zeta = n.kippen = 1;
  n.kc_eta = 0.8f;
  n.kc_zeta = 0.5f;
  n.kcrit_eta = 0.9f;
  n.kcrit_zeta = 1;
  n.k_m = 0.7f;
  // Values that agree for both axes are printed once: one k_h stands for η and ζ, k_cr likewise,
  // and the bending strengths form one chain ending in 24.00.
  n.kh_eta = n.kh_zeta = n.kh_t = 1;
  n.kcr_eta = n.kcr_zeta = 0.67f;
  n.k_shape = 1.45f;
  n.fm_eta_k = n.fm_zeta_k = 24;
  n.ft0_k = 14.5f;
  n.fc0_k = 21;
  n.fv_k = 4;
  Holz_Nachweis nw{221, 1, 0};
  Print_Holz_Nachweis(0, &nw, 0, kHolzEN);
  const std::string t = Texte();
  EXPECT_TRUE(Hat(t, "   Nachweis der Tragfähigkeit:  mit Knicken um " + kEta + "/" + kZeta +
                         " und Kippen\n"))
      << t;
  EXPECT_TRUE(Hat(t, "Beiwerte für Stabilität:  k╬\\c," + kEta + "╬r = 0.800, k╬\\c," + kZeta +
                         "╬r = 0.500, k╬\\crit," + kEta + "╬r = 0.900, k╬\\crit," + kZeta + "╬r = 1.000\n"))
      << t;
  EXPECT_TRUE(Hat(t, "k╬\\m╬r = 0.700,  k╬\\h╬r = 1.000,  k╬\\h,t╬r = 1.000\n")) << t;
  EXPECT_TRUE(Hat(t, "k╬\\cr╬r = 0.670,  k╬\\shape╬r = 1.450\n")) << t;
  EXPECT_TRUE(Hat(t, "  f╬\\m," + kEta + ",k╬r = f╬\\m," + kZeta + ",k╬r = 24.00, f╬\\t,0,k╬r = 14.50")) << t;
}

// DIN 1052 (1988): the interaction a/W + (b/W)^m = 1 of torsion and shear.
TEST_F(HolzNachweis, ShearTorsionInteraction) {
  // For m = 2 the equation becomes W² − a·W − b² = 0, so W = (a + √(a² + 4b²))/2; with a = b = 0.5
  // that is (0.5 + √1.25)/2 = 0.809.
  EXPECT_NEAR(Holz_Interaktion_Schub_Torsion(0.5, 0.5, 2), (0.5 + std::sqrt(1.25)) / 2, 1e-12);
  EXPECT_NEAR(Holz_Interaktion_Schub_Torsion(0.5, 0.5, 2), 0.809, 5e-4);
  EXPECT_EQ(Holz_Interaktion_Schub_Torsion(0.5, 0.3, 1), 0.8);
  // With b this small the plain sum a + b comes back, 0.50001; the root of the quadratic would be
  // about 0.5000000002.
  EXPECT_EQ(Holz_Interaktion_Schub_Torsion(0.5, 0.00001, 2), 0.50001);
  // m = 3: the root satisfies the equation.
  const double w = Holz_Interaktion_Schub_Torsion(0.4, 0.5, 3);
  EXPECT_NEAR(0.4 / w + std::pow(0.5 / w, 3), 1, 1e-3);
}

TEST_F(HolzNachweis, Stresses1988) {
  // S10 dry, rectangle 10/20: A 200 cm², W 666.67 cm³; zul σ_D 8.5, σ_B 10.
  Rechteck(10, 20);
  g_desk.klasse88 = 1;
  g_block.bem_zdb = 1;
  g_block.bem_schub = 1;
  g_block.omega_schalter = 1;
  g_block.omega = 0.8f;
  double so, su, tq, sd, sz, tt, u;
  // Forces are in kN and moments in kNm: −100/200 = −0.5 kN/cm² = −5 MN/m², and 500/666.67 = 0.75
  // kN/cm² = 7.5 MN/m².
  int fl = Calc_Holz_Spannungen_1988(-100, 0, 10, 0, 5, 0, &g_desk, &g_block, 1.0, &so, &su, &tq,
                                     &sd, &sz, &tt, &u, 0, 0);
  // σ_N = −5, bending ±7.5 scaled by 8.5/10: σ_D = 5 + 6.375 = 11.375.
  EXPECT_NEAR(so, -5 - 7.5, 1e-9);
  EXPECT_NEAR(su, -5 + 7.5, 1e-9);
  EXPECT_NEAR(sd, 11.375, 1e-9);
  EXPECT_EQ(sz, 0) << "a compression member gets no tension check";
  EXPECT_NEAR(tq, 10 * 10 / (200.0 * 2 / 3), 1e-9);
  EXPECT_NEAR(u, 11.375 / 8.5, 1e-9);
  EXPECT_TRUE(fl & kHolz88Normal);
  EXPECT_TRUE(fl & kHolz88Schub);
  EXPECT_FALSE(fl & kHolz88Torsion);
  EXPECT_TRUE(Hat(Protokoll(), ",  N * \xD0 = -100.00 kN")) << "omega 0.8 counts as 1";
  // A tension member: the ω method is off, only the tension check runs.
  fl = Calc_Holz_Spannungen_1988(100, 0, 0, 0, 0, 0, &g_desk, &g_block, 1.0, &so, &su, &tq, &sd,
                                 &sz, &tt, &u, 0, 0);
  EXPECT_EQ(sd, 0);
  EXPECT_NEAR(sz, 5, 1e-9);
  EXPECT_NEAR(u, 5.0 / 7, 1e-9);
}

TEST_F(HolzNachweis, Stresses1988WithoutShearArea) {
  g_desk.form = -1;
  g_desk.klasse88 = 1;
  g_block.d[0] = 0.02f;  // A 200 cm²
  g_block.d[2] = 0.0005f;
  g_block.d[3] = 0.0005f;
  g_block.bem_zdb = 1;
  g_block.bem_schub = 1;
  double so, su, tq, sd, sz, tt, u;
  const int fl = Calc_Holz_Spannungen_1988(0, 0, 10, 0, 1, 0, &g_desk, &g_block, 1.0, &so, &su,
                                           &tq, &sd, &sz, &tt, &u, 0, 0);
  // The shear force of 10 kN and the shear switch are both present, yet without a shear area the
  // stress stays 0, the shear bit is not set and the log names no permissible shear stress.
  EXPECT_EQ(tq, 0);
  EXPECT_FALSE(fl & kHolz88Schub);
  EXPECT_FALSE(Hat(Protokoll(), "zul " + kTau));
  EXPECT_EQ(Calc_Holz_Spannungen_1988(0, 0, 0, 0, 0, 0, nullptr, &g_block, 1, &so, &su, &tq, &sd,
                                      &sz, &tt, &u, 0, 0),
            0);
}

// EN 1995-1-1 6.1.6: σ_m,d / f_m,d with W = 10·20²/6 = 666.67 cm³,
// σ_m,d = 900 kNcm / 666.67 cm³ = 13.50 MN/m², f_m,d = 24·0.8/1.3 = 14.77.
TEST_F(HolzNachweis, BendingCheckByHand) {
  Holz_Bemessungsdaten d;
  d.flags = kHolzNormEN;
  d.fm_eta_k = d.fm_zeta_k = 24;
  d.k_mod = 0.8;
  d.gamma_m = 1.3;
  const double kraefte[6] = {0, 0, 0, 0, 9, 0};
  const float dims[6] = {10, 20};
  Holz_Spannungsergebnis r;
  ASSERT_EQ(Calc_Holz_Spannungsnachweis(kraefte, &d, nullptr, kHolzRechteck, dims, &r), 1);
  EXPECT_NEAR(r.sigma_eta_plus, 13.5, 1e-9);
  EXPECT_NEAR(r.fm_eta_d, 24 * 0.8 / 1.3, 1e-12);
  EXPECT_NEAR(r.u_t, 13.5 / (24 * 0.8 / 1.3), 1e-9);  // 0.914
  EXPECT_NEAR(r.u, r.u_t, 1e-12);
  EXPECT_TRUE(r.code & kHolzCodeZug);
  EXPECT_TRUE(r.code & kHolzCodeEta);
  EXPECT_EQ(Calc_Holz_Spannungsnachweis(kraefte, &d, nullptr, kHolzRechteck, dims, nullptr), 0);
}

// EN 1995-1-1 (6.23): σ_c/(k_c f_c) + σ_m,y/f_m,y + k_m σ_m,z/f_m,z.
TEST_F(HolzNachweis, CompressionWithBucklingNamesTheCase) {
  Rechteck(10, 20);
  g_block.neue_normen = 1;
  Holz_Normblock& n = g_block.norm[1];
  n.gzt = 1;
  n.knick_eta = 1;
  n.kc_eta = 0.5f;
  n.fm_eta_k = n.fm_zeta_k = 24;
  n.fc0_k = 21;
  n.ft0_k = 14.5f;
  n.fv_k = 4;
  n.k_m = 0.7f;
  // Index 0 holds N, 2 the shear force and 4 the bending moment, as the expected line of internal
  // forces below shows.
  const double kraefte[6] = {-100, 0, 10, 0, 3, 0};
  double smax, smin, td, tt, uc, ut, uv, u;
  const int code = Print_Holz_Spannungen_EC(kraefte, &g_desk, &g_block, 1.3, 0.8, &smax, &smin, &td,
                                            &tt, &uc, &ut, &uv, &u, 0, kHolzEN, 0);
  const double fc = 21 * 0.8 / 1.3, fm = 24 * 0.8 / 1.3;
  // σ_N = −5; σ_m = 300/666.67 = 4.5 at the top (negative edge) as −4.5.
  EXPECT_NEAR(uc, 5 / (0.5 * fc) + 4.5 / fm, 1e-9);
  // With f_c,d = 12.92 and f_m,d = 14.77 the ratio is 5/6.46 + 4.5/14.77 = 0.774 + 0.305 = 1.079.
  EXPECT_TRUE(code & (1 << 20));
  EXPECT_TRUE(code & kHolzCodeKnick);
  EXPECT_TRUE(code & kHolzCodeOben);
  const std::string t = Protokoll();
  EXPECT_TRUE(Hat(t, "   Schnittgrößen:  N = -100.00 kN,  V = 10.00 kN,  M = 3.00 kNm\n")) << t;
  EXPECT_TRUE(Hat(t, "Biegung und Druck (um " + kEta + "-Achse, Knicken, oben, links):  U╬\\" + kSigma))
      << t;
  // τ_d = 10·10/(2/3·200·0.67)... k_cr 1.0 here: 0.75 MN/m²; U_v = τ_d/f_v,d.
  EXPECT_NEAR(td, 0.75, 1e-9);
  EXPECT_NEAR(uv, 0.75 / (4 * 0.8 / 1.3), 1e-9);
  // Without the ultimate-limit-state switch: nothing.
  n.gzt = 0;
  EXPECT_EQ(Print_Holz_Spannungen_EC(kraefte, &g_desk, &g_block, 1.3, 0.8, &smax, &smin, &td, &tt,
                                     &uc, &ut, &uv, &u, 0, kHolzEN, 0),
            0);
}

TEST_F(HolzNachweis, LateralBucklingSecondPassKeepsOneAxisLinear) {
  Holz_Bemessungsdaten d;
  d.flags = kHolzNormEN | kHolzKipp;
  d.fm_eta_k = d.fm_zeta_k = 24;
  // The halved strength gives 9/12 = 0.75; a squared term would give 0.5625, which the expected
  // value rules out.
  d.kcrit_eta = 0.5;
  d.k_m = 0.7;
  const double kraefte[6] = {0, 0, 0, 0, 6, 0};
  const float dims[6] = {10, 20};
  Holz_Spannungsergebnis r;
  Calc_Holz_Spannungsnachweis(kraefte, &d, nullptr, kHolzRechteck, dims, &r);
  // σ_m = 9 MN/m², f_m,d = 24: (9/(0.5·24)) = 0.75 stays linear.
  EXPECT_NEAR(r.u_t, 0.75, 1e-9);
  EXPECT_TRUE(r.code & kHolzCodeKipp);
}

TEST_F(HolzNachweis, FireRecord) {
  Holz_Bemessungsdaten d;
  d.flags = kHolzNormEN;
  d.brand_code = 0;
  d.brand_t = 2;
  d.brand_methode = 2;
  d.fm_eta_k = 24;
  d.fc0_k = 21;
  d.ft0_k = 14;
  const float dims[6] = {20, 30};
  Holz_Branddaten_Ec b;
  // The 0 as second argument turns the fire case off: the record then holds its preset 16, which
  // does not come from the 24 entered above.
  EXPECT_EQ(Calc_Holz_Brandwerte(&d, 0, dims, &b), 0);
  EXPECT_EQ(b.fm_eta_d, 16) << "defaults kept";
  ASSERT_EQ(Calc_Holz_Brandwerte(&d, 1, dims, &b), 1);
  // Both sides lose t plus 0.7 cm, 2.7 each: 20 − 5.4 = 14.6 cm. The strengths rise by the factor
  // 1.25, from 24 to 30 and from 14 to 17.5.
  EXPECT_DOUBLE_EQ(b.dims[0], 20 - 2 * 2.7);
  EXPECT_DOUBLE_EQ(b.fm_eta_d, 24 * 1.25);
  EXPECT_DOUBLE_EQ(b.ft0_d, 14 * 1.25);
  d.brand_t = 12;  // nothing left of the section
  EXPECT_EQ(Calc_Holz_Brandwerte(&d, 1, dims, &b), 0);
}

// A deflection with a precamber of code 1 (w0,n = −10·0.5 = −5 mm) against
// L_v,n/200 = 20 mm: |12.40 − (−5.00)|/20.00 = 0.87.
TEST_F(HolzNachweis, DeflectionCheck) {
  Holz_Normblock& n = g_block.norm[1];
  n.verf = 1;
  n.gamma_emod = 1;
  n.lv_n = 4;
  n.ueberh_code = 1;
  n.ueberh_v = 0.5f;
  const double u[6] = {0, 0, 12.4, 0, 0, 0};
  Holz_Durchbiegungswerte w;
  int zeile = 0;
  EXPECT_EQ(Calc_Holz_Durchbiegung_EN(u, &g_desk, &g_block, 222, 3, kHolzTeilC, &w, 0, &zeile),
            0x102000);
  EXPECT_EQ(zeile, 0x4002);
  EXPECT_NEAR(w.verh_n, 0.87, 1e-12);
  EXPECT_EQ(w.verh_m, 0);
  EXPECT_TRUE(Hat(Protokoll(), "   |w╬\\n╬r-w╬\\0,n╬r|/w╬\\n,req╬r = |12.40-(-5.00)|/20.00 = 0.87\n"))
      << Protokoll();
  EXPECT_EQ(Calc_Holz_Durchbiegung_EN(u, &g_desk, &g_block, 222, 3, kHolzTeilA, &w, 0, &zeile), 0);
  // γ_M,EMod 0 leaves the deflections unchanged; DIN 1052:2008 rare part 1.
  Holz_Normblock& a = g_block.norm[0];
  a.verf_selten = 1;
  // 3 m / 300 = 10 mm is the limit in this case, so 9 mm in n give 0.9 and exceed the 6 mm in m.
  a.lv_m = a.lv_n = 3;
  const double u2[6] = {0, 6, 9, 0, 0, 0};
  EXPECT_EQ(Calc_Holz_Durchbiegung_2008(u2, &g_desk, &g_block, 122, 1, &w, 1), 0x100400);
  EXPECT_EQ(w.w_m, 6);
  EXPECT_DOUBLE_EQ(w.verh_n, 9 / 10.0);
  EXPECT_DOUBLE_EQ(w.max, 0.9);
  EXPECT_EQ(Calc_Holz_Durchbiegung_2008(u2, &g_desk, &g_block, 123, 1, &w, 1), 0);
  Holz_Durchbiegungsdaten dd;
  dd.flags = kHolzTeilC | (1 << 25);
  dd.lv_n = 4;
  // This function takes the precamber already signed, −0.5 cm, where the block holds +0.5 with
  // direction code 1; both ways end in the ratio 0.87 and the line code 0x4002.
  dd.ueberh_n = -0.5;
  Holz_Durchbiegungsergebnis r;
  EXPECT_EQ(Calc_Holz_Durchbiegungsnachweis(0, 12.4, &dd, &r), 0x2000);
  EXPECT_NEAR(r.w.verh_n, 0.87, 1e-12);
  EXPECT_EQ(r.code, kHolzTeilC + (1 << 24) + (1 << 25));
  EXPECT_EQ(r.zeilencode, 0x4002);
}

TEST_F(HolzNachweis, CornerStresses) {
  Rechteck(10, 20);  // A 200 cm², W 666.67 cm³ both ways about η, 333.33 about ζ
  double s1, s2, s3, s4;
  // The moment of 1 kNm about ζ gives 100/333.33 = 0.3 kN/cm² = 3 MN/m². The corners take the
  // signs of the η and ζ parts in the order +−, ++, −+, −−.
  ASSERT_EQ(Calc_Holz_Eckspannungen(-100, 5, 1, &g_desk, &g_block, &s1, &s2, &s3, &s4), 1);
  // σ_N = −5, M_η: ±7.5, M_ζ: ±3.
  EXPECT_NEAR(s1, -5 + 7.5 - 3, 1e-9);
  EXPECT_NEAR(s2, -5 + 7.5 + 3, 1e-9);
  EXPECT_NEAR(s3, -5 + 3 - 7.5, 1e-9);
  EXPECT_NEAR(s4, -5 - 7.5 - 3, 1e-9);
  g_desk.satzart = 2;
  EXPECT_EQ(Calc_Holz_Eckspannungen(-100, 5, 1, &g_desk, &g_block, &s1, &s2, &s3, &s4), 0);
  EXPECT_EQ(s1, 0);
}

// EN 1995-1-2: the residual section of 20/30 cm charred 2 cm with the top
// protected, and the fire text of the stored fire results.
TEST_F(HolzNachweis, FireTexts) {
  Rechteck(20, 30);
  g_block.neue_normen = 1;
  Holz_Normblock& n = g_block.norm[1];
  n.gzt = n.brand = 1;
  // Code 1 leaves the top uncharred: 20 − 2·2 = 16 and 30 − 2 = 28 cm remain, and the centre moves
  // by 2/2 = 1 cm.
  n.brand_code = 1;
  n.brand_t = 2;
  Holz_Nachweis nw{224, 1, 0};
  Print_Holz_Bemessung(0, &nw, nullptr, 0);
  std::string t = Texte();
  EXPECT_TRUE(Hat(t, "Brandschutznachweis:  Methode mit reduzierten Eigenschaften\n")) << t;
  EXPECT_TRUE(Hat(t, "Brandbeanspruchung:  t = 2.0 cm (oben geschützt),  Exzentrizität der Normalkraft:  e╬\\" +
                         kZeta + "╬r = 1.00 cm\n"))
      << t;
  EXPECT_TRUE(Hat(t, "Rechteck:  b = 16.0 cm,  d = 28.0 cm\n")) << t;
  // Layout code 1: the fire section of the method's stored results.
  std::fclose(texte_);
  texte_ = std::tmpfile();
  Set_Holz_Ausgabedateien(texte_, protokoll_);
  n.brand_layout = 1;
  // Index 1 belongs to method 2, which text_art 2 selects below. The printed section is this
  // stored one, and the top notch set further down does not reduce its depth of 24.6.
  Holz_Brandmethode& m = n.brand_methode[1];
  m.tiefe = 24.6f;
  m.breite = 14.6f;
  m.fm_eta_d = m.fm_zeta_d = 30;
  m.ft0_d = 18;
  m.fc0_d = 26;
  nw.text_art = 2;
  g_block.kerbe_pos = 1;
  g_block.kerbe_e = 2;
  Print_Holz_Bemessung(0, &nw, nullptr, 0);
  t = Texte();
  EXPECT_TRUE(Hat(t, "Methode mit reduziertem Querschnitt\n")) << t;
  EXPECT_TRUE(Hat(t, "Kerben werden beim Brandnachweis nicht berücksichtigt.\n")) << t;
  EXPECT_TRUE(Hat(t, "Rechteck:  b = 14.6 cm,  d = 24.6 cm\n")) << t;
  EXPECT_TRUE(Hat(t, "f╬\\m," + kEta + ",d╬r = f╬\\m," + kZeta + ",d╬r = 30.00, f╬\\t,0,d╬r = 18.00")) << t;
  EXPECT_TRUE(Hat(t, "Eine Schubbeanspruchung darf vernachlässigt werden. \n")) << t;
  // The stress check takes the same fire results: bending 6 kNm on
  // W = 14.6·24.6²/6 = 1472.6 cm³ against f_m,d,fi 30, no shear.
  const double kraefte[6] = {0, 0, 5, 0, 6, 0};
  double smax, smin, td, tt, uc, ut, uv, u;
  const int code = Print_Holz_Spannungen_EC(kraefte, &g_desk, &g_block, 1, 1, &smax, &smin, &td, &tt,
                                            &uc, &ut, &uv, &u, 0, kHolzEN | kHolzBrand | kHolzReduzierterQuerschnitt, 1);
  // 6 kNm on 1472.6 cm³ are 4.07 MN/m², and divided by 30 this is 0.136. The section sizes are
  // stored as float, hence the wider tolerance of 1e-4.
  EXPECT_NEAR(ut, 6000 / (14.6 * 24.6 * 24.6 / 6) / 30, 1e-4);
  EXPECT_FALSE(code & kHolzCodeSchub) << "no shear strength in fire";
}

}  // namespace holznachweis_test
