#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/stbnwpkt.h"
#include "vank/testing/sections.h"
#include "vank/vankbeam.h"

namespace vankcalc_test {

// What the fake section analysis saw: sections built and deleted, the
// strain states and forces handed to it, the warnings of the run.
struct Analysis_Log {
  int built = 0, deleted = 0;
  std::vector<int> type_words;  // of the sections built
  std::vector<std::vector<double>> strains;
  std::vector<std::vector<double>> forces;
  std::vector<std::string> warnings;
  double safety = 2.0;
  bool resultants_fail = false;
  static Analysis_Log& Get() {
    static Analysis_Log log;
    return log;
  }
};

// A section analysis that knows only one section: the unreinforced
// rectangle b 0.50 × h 0.30 m with a linear law of the member's modulus E.
// Per ‰ of strain and ‰/m of curvature it resists E·A·1e-3 and E·I·1e-3,
// A = 0.15 m², I about the axis along b (z²) 0.50·0.30³/12, about the axis
// along h (y²) 0.30·0.50³/12. Its resultants are those of the strain state
// (no pre-strain), so the initial forces are zero.
constexpr double kE = kDefaultConcreteModulus;  // the member's, kN/m²
void Install_Analysis() {
  Analysis_Log::Get() = Analysis_Log{};
  Zustand2_Dienste& d = Zustand2_Dienste_State();
  d.build = [](const void*, const VerificationOutline*, const VerificationReinforcement*, const Stbemop*, int,
               int type_word, double) {
    ++Analysis_Log::Get().built;
    Analysis_Log::Get().type_words.push_back(type_word);
    return reinterpret_cast<Querschnitt*>(new int(1));
  };
  d.strain = [](Querschnitt*, const double* f, double* strain) {
    Analysis_Log::Get().forces.push_back({f[0], f[1], f[2]});
    strain[0] = strain[1] = strain[2] = 0.0;
    return 1;
  };
  d.safety = [](Querschnitt*, const double*, double* s) {
    *s = Analysis_Log::Get().safety;
    return 1;
  };
  d.resultants = [](Querschnitt*, const double* strain, double* r) {
    Analysis_Log::Get().strains.push_back({strain[0], strain[1], strain[2]});
    if (Analysis_Log::Get().resultants_fail) return 0;
    const double EA = kE * 0.15e-3, EIzz = kE * 0.30 * 0.125 / 12.0 * 1e-3, EIyy = kE * 0.5 * 0.027 / 12.0 * 1e-3;
    for (int i = 0; i < 20; ++i) r[i] = 0.0;
    double* K = r + 4;
    K[0] = EA;              // K[0][0]
    K[4 + 2] = -EIzz;       // K[1][2]
    K[8 + 1] = EIyy;        // K[2][1]
    return 1;
  };
  Stbnw_Setup& s = Stbnw_Setup_State();
  s.delete_solmek = [](Querschnitt* q) {
    ++Analysis_Log::Get().deleted;
    delete reinterpret_cast<int*>(q);
  };
  s.message = [](int, int, const char* text) { Analysis_Log::Get().warnings.push_back(text); };
}

struct Member_Point {
  vank_testing::Section_Chain chain{{2.0}};
  MemberStiffness stiffness{0, 0, kE, kE / 2.4, 1e-5, 1.0};
  MemberProps props{};
  double initial[7] = {}, copy[7] = {};
  double strain[3] = {0.0, 0.0, 0.0};
  double forces[7] = {-100.0, 0, 0, 0, 0, 0, 0};
  Zustand2_Kollektiv lk;
  Member_Point() {
    Install_Analysis();
    lk.number = 3, lk.verification = 2, lk.kind = 47;
    Set_Zustand2_Kollektiv(&lk);
    chain.Data().message_count = 0;
  }
  BeamMember* Member() { return chain.sections[0]->member; }
  int Calc() {
    return Calc_Abschnitt_Design(Member(), 0.5, nullptr, 1, strain, forces, 0xffff, &stiffness, &props, initial,
                                 copy);
  }
};

// The cracked-section values of the linear rectangle come out as its gross
// values: area 1500 cm², Iyy 0.50·0.30³/12 = 112 500 cm⁴, Izz 0.30·0.50³/12
// = 312 500 cm⁴, and no initial forces.
TEST(StateTwoStiffness, LinearRectangleByHand) {
  Member_Point p;
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_NEAR(p.props.area, 1500.0, 1500.0 * 1e-3);
  EXPECT_NEAR(p.props.iyy, 112500.0, 112500.0 * 1e-3);
  EXPECT_NEAR(p.props.izz, 312500.0, 312500.0 * 1e-3);
  EXPECT_NEAR(p.props.ys, 0.0, 1e-12);
  for (int i : {0, 4, 5}) EXPECT_NEAR(p.initial[i], 0.0, 1e-9) << i;
  // N lowered by 0.01 only for the sub-number 0; forces below 0.001 count as 0.
  ASSERT_EQ(Analysis_Log::Get().forces.size(), 1u);
  EXPECT_EQ(Analysis_Log::Get().forces[0][0], -100.0);
  p.forces[0] = 0.0005;
  p.forces[4] = -0.0009;
  ASSERT_EQ(Calc_Abschnitt_Design(p.Member(), 0.5, nullptr, 0, p.strain, p.forces, 0xffff, &p.stiffness, &p.props,
                                  p.initial, p.copy),
            1);
  EXPECT_EQ(Analysis_Log::Get().forces.back(), (std::vector<double>{-0.0095, 0.0, 0.0}));
}

// The safety check (option bit 16 without bit 0) warns below 1 at three
// decimals: 0.9995 rounds to 1.000.
TEST(StateTwoStiffness, SafetyBelowOne) {
  for (auto [safety, warned] : {std::pair{0.9995, false}, {0.9994, true}}) {
    Member_Point p;
    Zustand2_Dienste_State().option_word = 1 << 16;
    Analysis_Log::Get().safety = safety;
    ASSERT_EQ(p.Calc(), 1);
    bool seen = false;
    for (const std::string& w : Analysis_Log::Get().warnings)
      seen = seen || w.find("ist unterschritten: 0.999 < 1.0.") != std::string::npos;
    EXPECT_EQ(seen, warned) << safety;
  }
}

// The calculation section is kept for the next call while run, pass,
// section, verification, the collective's design situation and the
// reinforcement factor (4 decimals) stay; a tapered section is built anew
// every time.
TEST(StateTwoStiffness, KeptSectionAndItsKey) {
  Member_Point p;
  ASSERT_EQ(p.Calc(), 1);
  p.lk.reinforcement_factor = 1.00004;
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().built, 1) << "a change of 0.00004 keeps it";
  p.lk.reinforcement_factor = 1.0001;
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().built, 2);
  EXPECT_EQ(Analysis_Log::Get().deleted, 1) << "the kept one goes";
  // An accidental collective of the same verification has laws of its own.
  p.lk.type_word = 0x100000;
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().built, 3);
  EXPECT_EQ(Analysis_Log::Get().type_words.back(), 0x100000);
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().built, 3) << "and keeps it for the next accidental one";
  p.chain.Data().querschnitt.tapered = 1;
  ASSERT_EQ(p.Calc(), 1);
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().built, 5);
  // Without the reuse switch each call builds and deletes its own.
  p.chain.Data().querschnitt.tapered = 0;
  Stb_Punkt_Umgebung_State().reuse = 0;
  const int deleted = Analysis_Log::Get().deleted;
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().deleted, deleted + 1) << "its own";
}

// Curvatures (ky, kz) become (φ, ε‰, κ‰/m) with φ = atan2(kz, ky); φ = 0
// without curvature. With bit 0 off the strain state given is used.
TEST(StateTwoStiffness, StrainOfTheMember) {
  Member_Point p;
  Zustand2_Dienste_State().option_word = 0;
  p.strain[0] = -0.0002, p.strain[1] = 0.0, p.strain[2] = 0.0;
  ASSERT_EQ(p.Calc(), 1);
  EXPECT_EQ(Analysis_Log::Get().strains.back(), (std::vector<double>{0.0, -0.2, 0.0}));
  p.strain[1] = 0.0003, p.strain[2] = 0.0004;
  ASSERT_EQ(p.Calc(), 1);
  const std::vector<double>& s = Analysis_Log::Get().strains.back();
  EXPECT_NEAR(s[0], std::atan2(4.0, 3.0), 1e-12);
  EXPECT_NEAR(s[2], 0.5, 1e-12);
}

// A failing stiffness reports once per text: the warning of the slot and
// the section's bold message.
TEST(StateTwoStiffness, FailureReportedOnce) {
  Member_Point p;
  Punktmeldungen entry[1];
  Init_Punktmeldungen(&entry[0]);
  entry[0].valid = 1;
  AbschnittData source{};
  source.messages = source.saved_messages = entry;
  source.message_count = 1;
  Assign_AbschnittData(&p.chain.Data(), &source);
  Stbnw_Setup_State().entry = 0;
  Analysis_Log::Get().resultants_fail = true;
  EXPECT_EQ(p.Calc(), 0);
  EXPECT_EQ(p.Calc(), 0);
  const Punktmeldungen& m = p.chain.Data().messages[0];
  EXPECT_EQ(m.valid, 0);
  int slot = 0;
  for (int i = 0; i < m.count; ++i)
    if (std::string(m.messages[i]) == "\xCE" "bFehler beim Ermitteln der nichtlinearen Steifigkeiten.") ++slot;
  EXPECT_EQ(slot, 1);
  int warnings = 0;
  for (const std::string& w : Analysis_Log::Get().warnings)
    if (w == "Nachweis 2, Lastkollektiv 3: Abschnitt 1 s/l = 0.500: Fehler beim Ermitteln der nichtlinearen "
             "Steifigkeiten.")
      ++warnings;
  EXPECT_EQ(warnings, 2) << "the run's message list keeps each text once itself; "
                         << ::testing::PrintToString(Analysis_Log::Get().warnings);
}

}  // namespace vankcalc_test
