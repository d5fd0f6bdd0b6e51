/*
 * Runs the steel and aluminium section check against hand-calculated values, from the option words
 * up to complete checks of a table profile. Most tests fill the section record trio, put their
 * requests into the option slots of the values record, and compare the mask, result flags,
 * stresses and utilisations that come back. The first fixture works with plain numbers and general
 * sections, while the second takes HE300B from the profile table and catches the report text in a
 * temporary file. Switches, cached section and protocol stream are shared program state, so both
 * fixtures reset that state before a test. Within a test the order of calls matters wherever a
 * switch, an admission flag or the report position carries over to the next check.
 */
#include "tarvextr/steelcheck/stnachw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/cp850.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/steelcheck/plo_limit.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/testing/profil_testing.h"

namespace stnachw_test {

// An option slot holding the same 16-bit word in both halves.
float Slot(int word) { return static_cast<float>(word + 65536.0 * word + 0.1); }

// The three section records that the check takes together, zeroed and then given a name field of
// 39 blanks and header state 2. State 2 is one of the states for which the corner stresses are
// computed; SmallRoutines sets 3 to get the refusal.
struct Trio {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  Trio() {
    std::memset(name.text, ' ', 39);
    kopf.state = 2;
  }
  // Puts the profile name at offset 4 and copies no terminator, so the blanks behind it stay. A
  // name of more than 35 characters would run past the blanks written by the constructor.
  void Name(const char* n) { std::memcpy(name.text + 4, n, std::strlen(n)); }
};

Trio Parametric_I() {
  Trio t;
  t.kopf.shape_code = 1;
  t.werte.dim[0] = 30, t.werte.dim[1] = 15, t.werte.dim[2] = 0.71f, t.werte.dim[3] = 1.07f;
  return t;
}

Stahl_Nachweis_Optionen Opt(int32_t w0, int32_t w1 = 0) { return Stahl_Nachweis_Optionen{{w0, w1}}; }

// Reads the whole stream from its start and leaves it at the end. The character is kept as an int
// so that a CP850 byte 0xFF is not mistaken for EOF.
std::string Text_Of(FILE* f) {
  std::string out;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  return out;
}

// Resets the shared state before each test, because the switches, the kept handles and the section
// cache outlive a single check. The Switches test relies on it when it expects the defaults 1.2,
// 4096 and null.
class StnachwTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
};

// ---- Options and mask ----

TEST_F(StnachwTest, OptionsFromTheVerificationBlock) {
  // The middle integer is the one that yields 0x20000: with the count cut to 1 further down, kind
  // 211 drops from 0x20001 to 1.
  int ints[3] = {0, 1, 0};
  NachweisDaten d{};
  d.ints = ints;
  d.c = 3;
  struct Case {
    int kind, w0, w1;
  };
  // The kind alone decides the norm in the low bits, the 0x10000 bit of word 0 and the fire bit of
  // word 1. Kind 212 therefore gives 0x10000 + 0x20000 + 1 = 0x30001, and 214 adds 0x10000 in word
  // 1. Kind 263 leaves both words 0 although the same integers are present.
  const Case cases[] = {{211, 0x20001, 0}, {212, 0x30001, 0}, {214, 0x30001, 0x10000},
                        {261, 0x20002, 0}, {264, 0x30002, 0}, {263, 0, 0}};
  for (const Case& c : cases) {
    d.kind = c.kind;
    const Stahl_Nachweis_Optionen o = Get_Stahl_Nachweis_Optionen(&d);
    EXPECT_EQ(o.word[0], c.w0) << c.kind;
    EXPECT_EQ(o.word[1], c.w1) << c.kind;
  }
  // An integer beyond the count counts as 0; no array leaves the kind's bit.
  d.kind = 211, d.c = 1;
  EXPECT_EQ(Get_Stahl_Nachweis_Optionen(&d).word[0], 1);
  d.ints = nullptr, d.kind = 212;
  EXPECT_EQ(Get_Stahl_Nachweis_Optionen(&d).word[0], 0x10001);
  EXPECT_EQ(Get_Stahl_Nachweis_Optionen(nullptr).word[0], 0);
  EXPECT_EQ(Make_Stahlguete_Code(nullptr, 5), 0x10005);
  const Stahl_Nachweis_Optionen alu = Opt(2), din = Opt(0);
  // Aluminium passes the index through whole, while DIN 18800 keeps its low 16 bits, so 0x12345
  // becomes 0x2345.
  EXPECT_EQ(Make_Stahlguete_Code(&alu, 0x12345), 0x12345);
  EXPECT_EQ(Make_Stahlguete_Code(&din, 0x12345), 0x2345);
}

TEST_F(StnachwTest, CheckMask) {
  const Stahl_Nachweis_Optionen din = Opt(0), en = Opt(1);
  struct Case {
    const char* what;
    const Stahl_Nachweis_Optionen* options;
    int shape, index, interaction, flags, spatial;
    int method, limits, stresses, extras;
    int32_t mask;
  };
  const Case cases[] = {
      {"general, stresses 4", nullptr, -1, 0, 0, 0, 0, 0, 0, 4, 0, 0x4},
      // The elastic set of DIN 18800 brings local plastification with it;
      // El. 750 stays for a rolled I profile only.
      {"method 1 spatial, DIN, table I", &din, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0x3FC},
      {"method 1 spatial, DIN, parametric", &din, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0x37C},
      {"method 1 spatial, DIN, tube", &din, 7, 0, 0, 0, 1, 1, 0, 0, 7, 0x37C},
      {"method 1 without options, tube", nullptr, 7, 0, 0, 0, 0, 1, 0, 0, 0, 0x37C},
      {"method 1 spatial, EN", &en, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0x10},
      {"method 1 plane keeps the interaction", &din, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0x1},
      // The plastic interaction clears local plastification with the
      // elastic set.
      {"method 1 plane, local plastification asked", &din, 1, 0, 1, 0, 0, 1, 0, 0, 7, 0x1},
      {"method 3, class 1, redistribution", &din, 1, 0, 0, 0x1000001, 0, 3, 0, 4, 0x1000, 0x300000},
      {"method 3, class 4, table I", &din, 0, 1, 0, 0x1000004, 0, 3, 0, 0, 0, 0x3FC},
      {"method 3, class 4, parametric", &din, 1, 0, 0, 0x1000004, 0, 3, 0, 0, 0, 0x37C},
      {"method 4 without admission", &en, 1, 0, 0, 0, 0, 4, 0, 0, 0, 0x10},
      {"El. 750 parametric", &din, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0x31C},
      {"El. 750 table form 1", &din, 0, 1, 0, 0, 0, 0, 0, 0, 4, 0x39C},
      {"limits on a flat bar", &din, 11, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"limits on an I", &din, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0x1000},
      {"EN buckling spatial", &en, 1, 0, 0, 0, 1, 0, 0, 0, 0x300, 0x30000},
      {"DIN has no buckling", &din, 1, 0, 0, 0, 1, 0, 0, 0, 0x700, 0},
  };
  for (const Case& c : cases) {
    Trio t = Parametric_I();
    t.kopf.shape_code = c.shape, t.kopf.profile_index = c.index, t.kopf.interaction = c.interaction;
    // Rows with a profile index also need the matching name; the others keep the blank name and
    // the parametric dimensions.
    if (c.index > 0) t.Name("HE300B");
    t.werte.flags = c.flags;
    // Slot repeats the word in both halves of the float: method 3 becomes 3 · 65536 + 3 + 0.1 =
    // 196611.1. The 0.1 keeps a truncating conversion from ending one below the intended integer.
    t.werte.optionen[0] = Slot(c.method), t.werte.optionen[1] = Slot(c.limits);
    t.werte.optionen[2] = Slot(c.stresses), t.werte.optionen[3] = Slot(c.extras);
    EXPECT_EQ(Get_Stahl_Nachweis_Mask(c.options, &t.kopf, &t.name, &t.werte, c.spatial), c.mask) << c.what;
  }
}

TEST_F(StnachwTest, CheckMaskWordsAndSlots) {
  Trio t = Parametric_I();
  t.kopf.shape_code = -1;
  t.werte.optionen[2] = Slot(4);
  // Bit 0x20000 switches off the cross-section checks, so the stress request in slot 2 has no
  // effect and the mask is empty.
  const Stahl_Nachweis_Optionen none = Opt(0x20001);
  EXPECT_EQ(Get_Stahl_Nachweis_Mask(&none, &t.kopf, &t.name, &t.werte, 0), 0);
  // EN buckling bits 8 and 9, spatial: word 0 = 0x10001 none, 1 both.
  t = Parametric_I();
  t.werte.optionen[3] = Slot(0x300);
  const Stahl_Nachweis_Optionen handled = Opt(0x10001), own = Opt(1);
  EXPECT_EQ(Get_Stahl_Nachweis_Mask(&handled, &t.kopf, &t.name, &t.werte, 1), 0);
  EXPECT_EQ(Get_Stahl_Nachweis_Mask(&own, &t.kopf, &t.name, &t.werte, 1), 0x30000);
  // A slot that is no number, or beyond 32 bits, reads as 0.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e12f}) {
    t.werte.optionen[3] = bad;
    EXPECT_EQ(Get_Stahl_Nachweis_Mask(&own, &t.kopf, &t.name, &t.werte, 1), 0) << bad;
  }
}

TEST_F(StnachwTest, Switches) {
  // Zero is not stored as a limit but replaced by 1.2. The setter hands back the previous value,
  // which is also 1.2 after the reset.
  EXPECT_EQ(Set_Alu_Interaktion_C(0), 1.2);
  EXPECT_EQ(Get_Alu_Interaktion_C(), 1.2);
  EXPECT_EQ(Get_DWQB_Mode_For_Check(12, 1), 7);
  EXPECT_EQ(Get_DWQB_Mode_For_Check(1, 1), 1);
  EXPECT_EQ(Get_DWQB_Mode_For_Check(12, 0), 4);
  // The automatic choices above have to be tested first. From here on the explicit mode 2 wins
  // over the shape, so the round bar in space no longer gets 7.
  EXPECT_EQ(Set_DWQB_Check_Mode(2), 4096);
  EXPECT_EQ(Get_DWQB_Mode_For_Check(12, 1), 2);
  EXPECT_EQ(Get_Kept_Plastic_Results(), nullptr);
  Set_Keep_Plastic_Results(7);
  EXPECT_EQ(Get_Keep_Plastic_Results(), 1);
  EXPECT_NE(Get_Kept_Plastic_Results(), nullptr);
}

// ---- General section ----

TEST_F(StnachwTest, GeneralSectionStresses) {
  Trio t;
  t.kopf.shape_code = -1;
  t.kopf.material = 5;
  // A general section has no plates, and its stresses come from area and section moduli alone.
  // With A in m² and W in m³, −100 kN / 0.01 m² = −10 000 kN/m² = −10 MN/m².
  t.werte.A = 0.01, t.werte.W_o = t.werte.W_u = 0.001;
  t.werte.optionen[2] = Slot(1);
  const Stahl_Nachweis_Optionen en = Opt(1);
  double so, su, tau, sv, sg, mgr, ui, uo, U;
  // N −100 kN, My 10 kNm: σ_N = −10 MN/m², ±10 from the moment.
  const int32_t flags = Calc_Stahl_Nachweis(&en, -100, 0, 0, 0, 10, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.1, &so,
                                            &su, &tau, &sv, &sg, &mgr, &ui, &uo, &U, 0, 0, nullptr, nullptr);
  EXPECT_EQ(flags, 0x2900);
  EXPECT_NEAR(so, -20, 1e-9);
  EXPECT_NEAR(su, 0, 1e-9);
  EXPECT_NEAR(sg, 20, 1e-9);
  EXPECT_NEAR(U, 20 / (235 / 1.1), 1e-9);  // 0.094
}

TEST_F(StnachwTest, PartialFactorNotPositiveFailsWithZeros) {
  Trio t;
  t.kopf.shape_code = -1;
  t.werte.A = 0.01, t.werte.W_o = t.werte.W_u = 0.001;
  t.werte.optionen[2] = Slot(1);
  const Stahl_Nachweis_Optionen en = Opt(1);
  // NaN belongs in this list because it compares false with everything: a test for "factor ≤ 0"
  // would let it through, a test for "not greater than 0" stops it.
  for (double g0 : {0.0, -1.0, std::nan("")}) {
    double o[10];
    // A non-zero filling shows that the failing call really writes its zeros and does not merely
    // leave the outputs alone.
    for (double& x : o) x = 7;
    const int32_t flags =
        Run_Stahl_Nachweis(&en, -100, 0, 0, 0, 10, 0, 0, 0, &t.kopf, &t.name, &t.werte, g0, &o[0], &o[1], &o[2], &o[3],
                           &o[4], &o[5], &o[6], &o[7], &o[8], 1.0, &o[9], 0, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(flags, kStahlFehlerQuerschnitt) << g0;
    for (double x : o) EXPECT_EQ(x, 0) << g0;
  }
  double o[10];
  // The second factor is checked as well, even though slot 3 is empty and no buckling check was
  // requested.
  EXPECT_EQ(Run_Stahl_Nachweis(&en, -100, 0, 0, 0, 10, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &o[0], &o[1], &o[2],
                               &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], 0.0, &o[9], 0, 0, nullptr, nullptr, nullptr),
            kStahlFehlerQuerschnitt);
}

// ---- Limit ratios ----

TEST_F(StnachwTest, LimitRatiosOfOnePart) {
  struct Case {
    const char* what;
    int options, flags, kind;
    double fy, E, s1, s2, factor;
    double limits[3];
  };
  // With flag 4 the factor scales all three limits: 72, 83 and 123.5 become 61.2, 70.6 and 105.0.
  const double fire = 0.85;
  // Compression is negative, and s1 is the compressed edge in these rows. The edge stress of 235
  // equals f_y,d, so the modified epsilon stays 1 and the table values appear unscaled. For
  // bending ψ = −1, and class 3 gives 42/(0.67 − 0.33) = 123.5. The row with s2 = 500 has ψ =
  // −2.13 and expects the same limits as ψ = −1.
  const Case cases[] = {
      // EN 1993-1-1 Table 5.2, ε = 1, σ1 ≥ f_y,d.
      {"EN web in bending", 1, 1, 2, 235, 210000, -235, 235, 1, {72, 83, 42 / 0.34}},
      {"EN outstand compressed", 1, 1, 0, 235, 210000, -235, -235, 1, {9, 10, 21 * std::sqrt(0.43)}},
      {"EN psi below -1", 1, 1, 2, 235, 210000, -235, 500, 1, {72, 83, 42 / 0.34}},
      {"EN fire", 1, 5, 2, 235, 210000, -235, 235, fire, {72 * fire, 83 * fire, 42 * fire / 0.34}},
      // EN 1999-1-1 Table 6.2, class A, welded, ψ = 1: η = 1, ε = √(250/250).
      {"EN 1999 internal welded", 2, 0x2001, 2, 250, 70000, -250, -250, 1, {9, 13, 18}},
  };
  for (const Case& c : cases) {
    Grenz_ct_Teil_Eingabe in{c.options, c.flags, c.kind, c.fy, c.E, c.fy, c.s1, c.s2, c.factor};
    Grenz_ct_Teil_Ergebnis r{};
    ASSERT_EQ(Calc_Grenz_ct_Teil(&in, &r), 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.limit[k], c.limits[k], 1e-3) << c.what << " class " << k + 1;
  }
  // A part in tension on both edges has no limits.
  Grenz_ct_Teil_Eingabe in{1, 1, 2, 235, 210000, 235, 100, 50, 1};
  Grenz_ct_Teil_Ergebnis r{};
  Calc_Grenz_ct_Teil(&in, &r);
  // The value −1000 marks a part without compression. Its limits are 0, so a caller must not
  // divide by them.
  EXPECT_EQ(r.psi, -1000);
  EXPECT_EQ(r.limit[2], 0);
  EXPECT_EQ(Calc_Grenz_ct_Teil(nullptr, &r), 0);
}

TEST_F(StnachwTest, LimitRatiosOverThePlates) {
  // Two plates: an internal web in bending (c/t 36) and an outstand in tension.
  DWQB_Platten pl{};
  // A plate names its two edge points by index into the common stress array, here 0 and 30 for the
  // web, 33 and 63 for the outstand. These stresses are in kN/cm², so −23.5 stands against an
  // f_y,d of 235 MN/m² and epsilon comes out as 1.
  pl.plate_count = 2;
  pl.plate_type[0] = 2, pl.plate_ct[0] = 36;
  pl.plate_points[0][0] = 0, pl.plate_points[0][1] = 30;
  pl.sigma[0] = -23.5, pl.sigma[30] = 23.5;
  // The c/t of 50 is chosen large on purpose: if this plate were counted, it would exceed the
  // outstand limits by far and also spoil the maximum over all parts in v[6].
  pl.plate_type[1] = 0, pl.plate_ct[1] = 50;
  pl.plate_points[1][0] = 33, pl.plate_points[1][1] = 63;
  pl.sigma[33] = 10, pl.sigma[63] = 10;
  Grenz_ct_Eingabe in{1, 1, 235, 210000, 235, 1, &pl};
  Grenz_ct_Ergebnis r{};
  ASSERT_EQ(Calc_Grenz_ct_Ausnutzung(&in, &r), 1);
  EXPECT_NEAR(r.v[3], 36.0 / 72, 1e-9);
  EXPECT_NEAR(r.v[4], 36.0 / 83, 1e-9);
  EXPECT_NEAR(r.v[5], 36.0 / (42 / 0.34), 1e-9);
  EXPECT_EQ(r.v[0], 0) << "the outstand in tension adds nothing";
  EXPECT_NEAR(r.v[6], 0.5, 1e-9);
  EXPECT_EQ(r.v[12], 1.0);
}

TEST_F(StnachwTest, BucklingCurves) {
  struct Case {
    const char* what;
    int axis, code, form;
    double hb, t;
    int index, curve;
  };
  // The curve index counts a0, a, b, c, d from 0, so 2 is b and 3 is c. A profile index above 0
  // selects the rolled rows and 0 the welded ones. The thickness limits show in pairs: at t = 120
  // mm a rolled section with h/b = 1.5 has no row and gives −1, whereas h/b = 1 gives d.
  const Case cases[] = {
      {"HE h/b 1 y", 0, 0x10005, 1, 1.0, 19, 1, 2},
      {"HE h/b 1 z", 1, 0x10005, 1, 1.0, 19, 1, 3},
      {"HE S460 N", 1, 0x1000C, 1, 1.0, 19, 1, 1},
      {"IPE h/b 2 y", 0, 0x10005, 1, 2.0, 10, 1, 1},
      {"rolled h/b 1.5, t 120", 0, 0x10005, 1, 1.5, 120, 1, -1},
      {"rolled h/b 1, t 120", 0, 0x10005, 1, 1.0, 120, 1, 4},
      {"welded t 50 y", 0, 0x10005, 1, 1.0, 50, 0, 3},
      {"welded t 50 z", 1, 0x10005, 1, 1.0, 50, 0, 4},
      {"angle", 0, 0x10005, 5, 1.0, 10, 0, 2},
      {"tube", 0, 0x10005, 7, 1.0, 10, 1, 3},
      {"Z welded", 0, 0x10005, 6, 1.0, 10, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Select_Knickspannungslinie(c.axis, c.code, c.form, c.hb, c.t, c.index), c.curve) << c.what;
}

// ---- Thin-walled sections from the profile table ----

class StnachwTable : public profil_testing::Shipped_Table_Test {
 protected:
  // Sends the report to a temporary file, so that the tests can search the text the check would
  // otherwise write into the verification protocol.
  void SetUp() override {
    Reset_All_State();
    Shipped_Table_Test::SetUp();
    report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    stnachw_internal::Set_Protocol_Stream(report);
  }
  // The protocol is switched back before the file is closed; in the other order the check would
  // still hold a closed stream.
  void TearDown() override {
    stnachw_internal::Set_Protocol_Stream(nullptr);
    std::fclose(report);
  }
  // Takes HE300B by its table index and name. The dimensions in the values record stay 0, so the
  // geometry has to come from the profile table.
  Trio HE300B() {
    Trio t;
    float v[kProfilWerte];
    char code[5];
    t.kopf.profile_index = Find_Profil("HE300B", v, code);
    t.kopf.material = 5;
    t.Name("HE300B");
    return t;
  }
  FILE* report = nullptr;
};

TEST_F(StnachwTable, ElasticCheckOfHE300B) {
  Trio t = HE300B();
  ASSERT_GT(t.kopf.profile_index, 0);
  t.werte.optionen[2] = Slot(4);  // comparison stress only
  const Stahl_Nachweis_Optionen en = Opt(1);
  EXPECT_EQ(Get_Stahl_Nachweis_Mask(&en, &t.kopf, &t.name, &t.werte, 0), 0x10);
  double so, su, tau, sv, sg, mgr, ui, uo, U;
  const int32_t flags = Calc_Stahl_Nachweis(&en, -1000, 0, 0, 0, 100, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &so,
                                            &su, &tau, &sv, &sg, &mgr, &ui, &uo, &U, 0, 0, nullptr, nullptr);
  EXPECT_EQ(flags, 0x700 | 0x800 | 0x2000);
  // The table's A 149.08 cm² and W_y 1677.7 cm³:
  // |σ| = 10·(1000/149.08 + 10 000/1677.7) = 126.68 MN/m² at the flange faces.
  EXPECT_NEAR(sv, 126.68, 0.3);
  EXPECT_NEAR(so, -126.68, 0.3) << "compressed top flange";
  EXPECT_NEAR(U, 126.68 / 235, 0.002);
  // The governing stress is the utilisation turned back into a stress, U · f_y,d, here with a
  // partial factor of 1.
  EXPECT_NEAR(sg, U * 235, 1e-9);
  // The last argument but two, spatial, was 0 in the check, so the automatic choice took mode 4
  // for plane forces.
  EXPECT_EQ(DWQB_Plates().mode, 4);

  // The strain iteration does not run yet: the elastic checks stand in.
  t.werte.optionen[0] = Slot(4);
  // Method 4 needs this admission bit. Without it the mask falls back to the elastic checks at
  // once, as the CheckMask row "method 4 without admission" shows, and the strain iteration would
  // not even be tried.
  t.werte.flags = 0x1000000;
  Invalidate_DWQB_Profile_Cache();
  // Rewinding overwrites the earlier report but does not shorten the file, so the end of a longer
  // first report may remain. Searching for text that must be present still works; searching for
  // text that must be absent would not.
  std::rewind(report);
  const int32_t f2 = Calc_Stahl_Nachweis(&en, -1000, 0, 0, 0, 100, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &so, &su,
                                         &tau, &sv, &sg, &mgr, &ui, &uo, &U, 0, 0, nullptr, nullptr);
  // All error bits of the plastic method are set, yet U is the elastic 0.539 again: the failure is
  // reported while the result stays usable.
  EXPECT_EQ(f2 & kStahlFehlerPlastisch, kStahlFehlerPlastisch);
  EXPECT_EQ(f2 & 0x800, 0x800);
  EXPECT_NEAR(U, 126.68 / 235, 0.002);
  const std::string text = Text_Of(report);
  EXPECT_NE(text.find("   ╬bUnbekannter Fehler╬r im Verfahren der Dehnungsiteration !!!\n"),
            std::string::npos)
      << Cp850_To_Utf8(text);
}

// With the extended thin-walled analysis the strain iteration runs: the
// plastic limit load of N −1000 kN with M_y 100 kNm on the thin-walled
// HE300B (walls without root fillets: h 300, b 300, s 11, t 19 mm). By
// hand, the fully plastic I under proportional N and M (neutral axis found
// by bisection, stress blocks ±f_y): λ = 1.98786, U = 1/λ = 0.50305; the
// analysis ends on the safe side. EN 1993-1-1 6.2.9.1 (with fillets) gives
// 0.486. The elastic check gave 0.539.
TEST_F(StnachwTable, StrainIterationOfHE300B) {
  Trio t = HE300B();
  ASSERT_GT(t.kopf.profile_index, 0);
  // Must be set before the check. Without it the same request ends with the error bits and the
  // elastic values, as in ElasticCheckOfHE300B.
  dwqb_extended = 1;
  const Stahl_Nachweis_Optionen en = Opt(1);
  t.werte.optionen[0] = Slot(4);
  // Has to run before the check, since it writes the admission bit into the flags and the 0.001
  // into the extra block. The return value 4 is the method it has settled on.
  ASSERT_EQ(Init_Stahl_PLO_Options(nullptr, nullptr, &t.kopf, &t.werte, &t.name), 4);
  EXPECT_EQ(t.werte.flags, 0x1000000);
  EXPECT_EQ(t.werte.zusatz[2], 0.001f);
  double so, su, tau, sv, sg, mgr, ui, uo, U;
  std::rewind(report);
  const int32_t f = Calc_Stahl_Nachweis(&en, -1000, 0, 0, 0, 100, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &so, &su,
                                        &tau, &sv, &sg, &mgr, &ui, &uo, &U, 0, 0, nullptr, nullptr);
  EXPECT_EQ(f & kStahlFehlerPlastisch, 0);
  EXPECT_EQ(f & 0x4800, 0x4800);
  EXPECT_NEAR(U, 0.50305, 0.001);
  // The tolerance is one-sided here: the iteration may end slightly above the exact utilisation,
  // but below it by no more than 1e-4, because a smaller U would overstate the capacity.
  EXPECT_GE(U, 0.50305 - 1e-4);
  // Forces grow in proportion, so the limit moment is the applied one divided by U: 100/0.503 ≈
  // 199 kNm.
  EXPECT_NEAR(mgr, 100 / U, 0.5) << "the limit state's moment, kNm";
  const std::string text = Text_Of(report);
  EXPECT_NE(text.find("Grenzspannungen der Linien des Querschnitts (plast.)"), std::string::npos)
      << Cp850_To_Utf8(text);
  EXPECT_NE(text.find("Ausnutzung"), std::string::npos);
  // Flat bars are left to the other methods.
  Trio flat;
  flat.kopf.shape_code = 11;
  flat.kopf.profile_index = 0;
  EXPECT_EQ(Init_Stahl_PLO_Options(nullptr, nullptr, &flat.kopf, &flat.werte, &flat.name), 2);
  EXPECT_EQ(flat.werte.zusatz[2], 0.0f);
}

TEST_F(StnachwTable, FlexuralBucklingOfHE300B) {
  Trio t = HE300B();
  // Bit 0x200 asks for buckling about z, and it is accepted for plane forces too. The buckling
  // length is beta2 · L2 = 5 m, the 500 cm of the hand calculation below.
  t.werte.optionen[3] = Slot(0x200);  // about z, out of the plane
  t.werte.beta2 = 1.0, t.werte.L2 = 5.0;
  const Stahl_Nachweis_Optionen en = Opt(1);
  EXPECT_EQ(Get_Stahl_Nachweis_Mask(&en, &t.kopf, &t.name, &t.werte, 0), 0x20000);
  double o[10];
  // The full entry is called directly because Calc_Stahl_Nachweis has no output for the buckling
  // utilisation, which arrives here in o[9].
  int32_t flags = Run_Stahl_Nachweis(&en, -1000, 0, 0, 0, 0, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &o[0], &o[1],
                                     &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], 1.0, &o[9], 0, 0, nullptr,
                                     nullptr, nullptr);
  EXPECT_EQ(flags & 0x20000, 0x20000);
  // EN 1993-1-1 6.3.1 by hand: curve c (α 0.49), λ̄ = 500/(7.579·93.91) = 0.702,
  // Φ = 0.870, χ = 0.723, N_b,Rd = 0.723·3503.3 = 2533.4 kN, U = 1000/2533.4.
  EXPECT_NEAR(o[9], 0.395, 0.003);
  std::string text = Cp850_To_Utf8(Text_Of(report));
  EXPECT_NE(text.find("Knicken aus der Ebene heraus"), std::string::npos) << text;
  EXPECT_NE(text.find("[c] = 0.49"), std::string::npos) << text;

  std::rewind(report);
  // Under tension the buckling bit is still returned, so the flag says that the check was handled,
  // not that a utilisation was computed; o[9] is 0 and the report gives the reason.
  flags = Run_Stahl_Nachweis(&en, 50, 0, 0, 0, 0, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &o[0], &o[1], &o[2], &o[3],
                             &o[4], &o[5], &o[6], &o[7], &o[8], 1.0, &o[9], 0, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(flags & 0x20000, 0x20000);
  EXPECT_EQ(o[9], 0);
  text = Text_Of(report);
  EXPECT_NE(text.find("   Knicken:  N = 50.00 kN > 0,  Nachweis nicht erforderlich !!!\n"), std::string::npos);
}

TEST_F(StnachwTable, LimitRatiosOfHE300B) {
  Trio t = HE300B();
  t.werte.optionen[1] = Slot(1);
  // The stress check is requested along with the limit ratios.
  t.werte.optionen[2] = Slot(1);
  const Stahl_Nachweis_Optionen en = Opt(1);
  double so, su, tau, sv, sg, mgr, ui, uo, U;
  // Pure compression: everything in class 1 or better for HE300B in S235.
  const int32_t flags = Calc_Stahl_Nachweis(&en, -1000, 0, 0, 0, 0, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &so,
                                            &su, &tau, &sv, &sg, &mgr, &ui, &uo, &U, 0, 0, nullptr, nullptr);
  EXPECT_EQ(flags & 0x1000, 0x1000);
  // Class 3 reported (level 0): the flange outstand (150 − 5.5 − 27)/19 = 6.18
  // against 21·ε'·√0.43 with ε' = √(f_y,d/σ); the web 208/11 = 18.9 against 42·ε'.
  EXPECT_GT(uo, 0);
  EXPECT_LT(uo, 0.5);
  EXPECT_GT(ui, 0);
  EXPECT_LT(ui, 0.5);
  const std::string text = Text_Of(report);
  EXPECT_NE(text.find("EN 1993-1-1, Tab. 5.2, cl3"), std::string::npos) << Cp850_To_Utf8(text);
}

// ---- Section values and small routines ----

TEST_F(StnachwTest, SmallRoutines) {
  double r[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Scaling works in place and returns the record it was given; factor 0 is a valid way to clear
  // it.
  EXPECT_EQ(Scale_Schnittgroessen(r, 0), r);
  for (double x : r) EXPECT_EQ(x, 0);
  EXPECT_EQ(Scale_Schnittgroessen(nullptr, 2), nullptr);

  Teil_Spannung p{};
  p.number = 3;
  // c[0], c[5] and c[6] are c1, c6 and c7. Distinct forces and factors make each product
  // recognisable: 4 · 1 = 4, 3 · 2 = 6 and 2 · 0.5 = 1.
  p.c[0] = 1, p.c[5] = 2, p.c[6] = 0.5;
  p.s_sigma = 1, p.s_tau = 1, p.w = 0;
  const double f[8] = {0, 4, 0, 2, 0, 0, 3, 0};  // a = 4, d = 2, c = 3
  double out[9];
  ASSERT_EQ(Calc_Teil_Ausnutzung(f, &p, 0, out), 1);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[4], 4);   // a·c1
  EXPECT_EQ(out[5], 6);   // c·c6
  EXPECT_EQ(out[6], 1);   // d·c7
  EXPECT_NEAR(out[7], std::sqrt(16 + 36), 1e-12);
  EXPECT_EQ(out[8], 0) << "x = 0 leaves the utilisation";
  Calc_Teil_Ausnutzung(f, &p, 2, out);
  EXPECT_NEAR(out[8], std::sqrt(52.0) * std::sqrt(3.0) / 2, 1e-12);

  Trio t;
  t.kopf.shape_code = -1;
  // State 3 is not among the states with corner stresses. The call returns 0 and still clears the
  // four values, which were preset to 9.
  t.kopf.state = 3;
  t.werte.A = 0.01, t.werte.W_o = t.werte.W_u = 0.001;
  double s[4] = {9, 9, 9, 9};
  EXPECT_EQ(Calc_Stahl_Randspannungen(nullptr, -100, 10, 0, &t.kopf, &t.name, &t.werte, s, 0, nullptr, nullptr), 0);
  for (double x : s) EXPECT_EQ(x, 0);
  t.kopf.state = 2;
  ASSERT_EQ(Calc_Stahl_Randspannungen(nullptr, -100, 10, 0, &t.kopf, &t.name, &t.werte, s, 0, nullptr, nullptr), 1);
  EXPECT_NEAR(s[0], 0, 1e-12);   // −10 + 10
  EXPECT_NEAR(s[2], -20, 1e-12);  // −10 − 10

  t.werte.flags = 0x1000003;
  EXPECT_EQ(Get_Querschnitt_Flags(&t.kopf, &t.werte), 0x1000003);
  // The setter replaces the whole word, so the admission bit 0x1000000 is gone afterwards. Reading
  // through the part function gives the same 5, since both views share one field and the owner may
  // be null.
  Set_Querschnitt_Flags_Wert(&t.kopf, &t.werte, 5);
  EXPECT_EQ(Get_Teil_Flags(nullptr, &t.werte), 5);
  EXPECT_EQ(Get_Profil_Zusatzblock(&t.kopf, &t.werte), t.werte.zusatz);
}

}  // namespace stnachw_test
