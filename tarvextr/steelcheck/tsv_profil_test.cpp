/*
 * Idealises section records built in the tests and compares the stored plates, flags and shape
 * factors with values worked out by hand. A test fills a Trio and calls the set-up, which writes
 * the extension block and flags word of the same record; the assertions then read them back. The
 * last test hands such a record on to the steel check, so the set-up has to run before it.
 */
#include "tarvextr/steelcheck/tsv_profil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/steelcheck/stnachw.h"
#include "tarvextr/testing/profil_testing.h"

namespace tsv_profil_test {

// Value-initialised, so whatever a test leaves unset is zero; only the name is filled with 39
// blanks.
struct Trio {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  Trio() { std::memset(name.text, ' ', 39); }
};

// Height 30, width 15, web 0.8 and flange 1.2 cm.
Trio Parametric_I() {
  Trio t;
  t.kopf.shape_code = 1;
  t.kopf.material = 5;
  t.werte.dim[0] = 30, t.werte.dim[1] = 15, t.werte.dim[2] = 0.8f, t.werte.dim[3] = 1.2f;
  return t;
}

class TsvProfil : public profil_testing::Shipped_Table_Test {
 protected:
  void SetUp() override {
    // The reset runs before the base set-up, so it cannot undo what that establishes.
    Reset_All_State();
    Shipped_Table_Test::SetUp();
  }
};

TEST_F(TsvProfil, ParametricIAndItsShapeFactor) {
  Trio t = Parametric_I();
  ASSERT_EQ(Calc_TSV_Querschnitt(1, &t.kopf, &t.werte, &t.name), 3);
  const float* z = t.werte.zusatz;
  // Flange centres lie half a thickness inside the edge: 30/2 - 1.2/2 = 14.4, the upper one
  // negative. The web fills the clear height, 30 - 2·1.2 = 27.6.
  EXPECT_FLOAT_EQ(z[7], 14.4f);   // zu
  EXPECT_FLOAT_EQ(z[3], -14.4f);  // zo
  EXPECT_FLOAT_EQ(z[8], 15.0f);   // bo
  EXPECT_FLOAT_EQ(z[9], 1.2f);    // to
  EXPECT_FLOAT_EQ(z[10], 27.6f);  // hs
  EXPECT_FLOAT_EQ(z[11], 0.8f);   // ts
  // Bit 24, tag 1 shifted to 1·16, and class 3 in the low bits.
  EXPECT_EQ(t.werte.flags, 0x1000000 | 16 | 3);
  // Plastic modulus of the idealisation: 2·15·1.2·14.4 + 0.8·27.6²/4 =
  // 670.75 cm³; the elastic-limit run gives alpha_pl,y = W_pl / W_el of the model.
  const DWQB_Values& v = DWQB().values;
  // The moduli come from the model the set-up left in the shared state, so no other section may be
  // calculated in between.
  const double Wel = std::min(std::fabs(v.W1_pos), std::fabs(v.W1_neg));
  EXPECT_NEAR(z[14], 670.752 / Wel, 0.01);
  // A plain rectangle has b²t/4 over b²t/6 = 1.5; the thin web changes this little.
  EXPECT_GT(z[15], 1.4) << "flanges bent about their weak axis";
  // The record reads the block in the order the steel check relies on.
  const TSV_Idealisierung i = Get_TSV_Idealisierung(&t.werte);
  EXPECT_EQ(i.zo, z[3]);
  EXPECT_EQ(i.zu, z[7]);
  EXPECT_EQ(i.hs, z[10]);
  EXPECT_EQ(i.alpha_pl_y, z[14]);
  EXPECT_EQ(i.alpha_pl_z, z[15]);
}

TEST_F(TsvProfil, TableProfilesAndExclusions) {
  Trio t;
  float v[kProfilWerte];
  char code[5];
  t.kopf.profile_index = Find_Profil("IPE300", v, code);
  ASSERT_GT(t.kopf.profile_index, 0);
  t.kopf.material = 5;
  std::memcpy(t.name.text + 4, "IPE300", 6);
  ASSERT_EQ(Calc_TSV_Querschnitt(1, &t.kopf, &t.werte, &t.name), 3);
  EXPECT_NEAR(t.werte.zusatz[10], v[0] - v[3], 1e-5) << "web height h - t";
  // Another source than the one recorded is not idealised.
  t.kopf.profile_index += 1;
  // The record still holds the first call's idealisation, so the zeros below show that a refusal
  // clears it.
  EXPECT_EQ(Calc_TSV_Querschnitt(1, &t.kopf, &t.werte, &t.name), 2);
  EXPECT_EQ(t.werte.flags, 0);
  EXPECT_EQ(t.werte.zusatz[10], 0);
  Trio lir;
  lir.kopf.shape_code = kShapeImport;
  EXPECT_EQ(Calc_TSV_Querschnitt(1, &lir.kopf, &lir.werte, &lir.name), 2);
  EXPECT_EQ(Is_TSV_Querschnitt(&lir.kopf, &lir.werte, &lir.name, 0), 0);
  // A box needs the weak direction.
  Trio box = Parametric_I();
  box.kopf.shape_code = 4;
  // Only the shape code differs from the I; option 0 is refused, while option 1 sets the weak
  // direction bit.
  EXPECT_EQ(Calc_TSV_Querschnitt_Ex(1, &box.kopf, &box.werte, &box.name, 0), 2);
  EXPECT_EQ(Is_TSV_Querschnitt(&box.kopf, &box.werte, &box.name, 1), 1);
  EXPECT_EQ(Is_TSV_Querschnitt_Standard(&box.kopf, &box.werte, &box.name), 0);
  EXPECT_EQ(Calc_TSV_Querschnitt_Ex(1, nullptr, &box.werte, &box.name, 0), 2);
}

TEST_F(TsvProfil, SteelCheckRunsThePlateMethod) {
  Trio t = Parametric_I();
  ASSERT_EQ(Calc_TSV_Querschnitt(1, &t.kopf, &t.werte, &t.name), 3);
  // Puts 3 into both 16-bit halves: 3 + 196608 = 196611. The 0.1 keeps the value above the
  // integer, and a float still resolves it at this size, in steps of 1/64.
  t.werte.optionen[0] = static_cast<float>(3 + 65536.0 * 3 + 0.1);
  const Stahl_Nachweis_Optionen en{{1, 0}};
  ASSERT_EQ(Get_Stahl_Nachweis_Mask(&en, &t.kopf, &t.name, &t.werte, 0), 0x100000);
  // Half the plastic moment of the idealisation: M_pl = 23.5·670.75 kNcm.
  const double My = 0.5 * 23.5 * 670.752 / 100;
  double so, su, tau, sv, sg, mgr, ui, uo, U;
  const int32_t flags = Calc_Stahl_Nachweis(&en, 0, 0, 0, 0, My, 0, 0, 0, &t.kopf, &t.name, &t.werte, 1.0, &so, &su,
                                            &tau, &sv, &sg, &mgr, &ui, &uo, &U, 0, 0, nullptr, nullptr);
  EXPECT_EQ(flags & 0x4800, 0x4800);
  EXPECT_EQ(flags & kStahlFehlerPlastisch, 0);
  // Calc_TSV accepts load factors that give 0.995 to 1, so up to 0.5 / 0.995 = 0.5025 can come
  // back.
  EXPECT_NEAR(U, 0.5, 0.01);
}

}  // namespace tsv_profil_test
