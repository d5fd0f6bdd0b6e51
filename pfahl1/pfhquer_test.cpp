/*
 * Checks the section values of steel piles against results worked out by hand, and the formula
 * lines written to the output list against their exact text. Each test builds a section record
 * with dimensions in mm, passes it to the query functions and compares lengths in cm or m and
 * areas in cm² or m². Where text matters, the calls run inside a callback given to Written, and
 * Count then looks for the expected line in what they wrote. Some tests depend on process-wide
 * settings, namely the installed section analysis, the axis switch, the reference list and the
 * environment, so they set these before the calls that rely on them.
 */
#include "pfahl1/pfhquer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bexacalc/beammember.h"
#include "itools/olinotat.h"
#include "pfahl1/pfh_nwclc.h"
#include "pfahl1/testing/pfh_section_testing.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "tarvextr/testing/profil_testing.h"

namespace pfhquer_test {

using pfh_testing::Count;
using pfh_testing::Section;
using testing_files::Written;

// One record of each supported shape is compared in cm. A tube has no width or web of its own, so
// its diameter is expected for both h and b and its wall for both thicknesses. Kind 3 has valid
// dimensions but is no known shape, and must give zeros throughout.
TEST(PfahlQuerschnitt, SectionValuesOfTheThreeShapes) {
  struct Case {
    const char* name;
    PfhStahlProfil s;
    double h, b, t_f, t_w, area_cm2;
  } cases[] = {
      // I: 2 · 30 · 1.8 + (40 − 3.6) · 1.05
      {"I 400/300", Section(kPfhProfilI, 400, 300, 18, 10.5), 40, 30, 1.8, 1.05, 108 + 36.4 * 1.05},
      // MSH: 2 · 20 · 1.0 + 2 · (40 − 2) · 0.8
      {"MSH 400/200", Section(kPfhProfilMSH, 400, 200, 10, 8), 40, 20, 1.0, 0.8, 40 + 60.8},
      // tube: π/4 · (50.8² − 48.8²)
      {"tube 508/10", Section(kPfhProfilRohr, 508, 0, 10, 0), 50.8, 50.8, 1.0, 1.0, M_PI / 4 * (50.8 * 50.8 - 48.8 * 48.8)},
      {"another kind", Section(3, 400, 300, 18, 10.5), 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pfh_Querschnittswerte v = Get_Pfh_Querschnittswerte(&c.s);
    EXPECT_NEAR(v.h, c.h, 1e-12);
    EXPECT_NEAR(v.b, c.b, 1e-12);
    EXPECT_NEAR(v.t_f, c.t_f, 1e-12);
    EXPECT_NEAR(v.t_w, c.t_w, 1e-12);
    // The expected area is kept in cm² while the function answers in m², hence the factor 1e-4:
    // the I-profile's 146.22 cm² become 0.014622 m².
    EXPECT_NEAR(Get_Pfahl_Stahlflaeche(&c.s), c.area_cm2 * 1e-4, 1e-12);
  }
  EXPECT_EQ(Get_Profil_Mode(), 122910);
}

// The base area is that of the full outline, not of the steel: the 400/200 box gives 0.4 · 0.2 =
// 0.08 m². Its equivalent diameter is 1.13 · 0.4 · √(0.2/0.4) = 0.320 m, whereas a tube simply
// keeps its outer diameter.
TEST(PfahlQuerschnitt, EquivalentDiameterBaseAreaPerimeter) {
  const PfhStahlProfil square = Section(kPfhProfilMSH, 300, 300, 10, 10);
  const PfhStahlProfil box = Section(kPfhProfilMSH, 400, 200, 10, 8);
  const PfhStahlProfil tube = Section(kPfhProfilRohr, 508, 0, 10, 0);
  const PfhStahlProfil beam = Section(kPfhProfilI, 400, 300, 18, 10.5);
  std::string out = Written([&](FILE* f) {
    EXPECT_NEAR(Get_Pfahl_Deq(f, &square), 1.13 * 0.3, 1e-12);
    EXPECT_NEAR(Get_Pfahl_Deq(f, &box), 1.13 * 0.4 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(Get_Pfahl_Deq(f, &tube), 0.508, 1e-12);
    EXPECT_NEAR(Get_Pfahl_Ab(f, &tube), M_PI / 4 * 0.508 * 0.508, 1e-12);
    EXPECT_NEAR(Get_Pfahl_Ab(f, &box), 0.08, 1e-12);
    EXPECT_NEAR(Get_Pfahl_Umfang(f, &box), 1.2, 1e-12);
    // With h = 0.4, b = 0.3 and t_w = 0.0105 this is 1.979 m; the web thickness comes off twice
    // because the web covers that strip on the inner face of both flanges.
    EXPECT_NEAR(Get_Pfahl_Umfang(f, &beam), 0.8 + 1.2 - 0.021, 1e-12);  // 2h + 4b − 2t_w
    EXPECT_NEAR(Get_Pfahl_Umfang(f, &tube), M_PI * 0.508, 1e-12);
  });
  EXPECT_EQ(Count(out, "D╬\\eq╬r = 1.13╬/.╬r0.300 = 0.339 m"), 1) << out;
  EXPECT_EQ(Count(out, "D╬\\eq╬r = 1.13╬/.╬r0.400╬/.╬r(0.200/0.400)╬/0.5╬r = 0.320 m"), 1) << out;
  // A tube's base area and perimeter: π/4 · 0.508² = 0.203 m², π · 0.508 = 1.596 m.
  EXPECT_EQ(Count(out, "A╬\\b╬r = (0.508/2)╬/2╬r╬/.╬rÒ = 0.203 m╬/2╬r"), 1) << out;
  EXPECT_EQ(Count(out, "Umfang U = 0.508╬/.╬rÒ = 1.596 m"), 1) << out;
  EXPECT_EQ(Count(out, "Umfang U = 2╬/.╬r(0.400+0.200) = 1.200 m"), 1) << out;
  // The list's symbol font shows the factor of both as π, not φ.
  for (const char* line : {"A╬\\b╬r = (0.508/2)", "Umfang U = 0.508"}) {
    // The byte wanted is the one right after the first multiplication sign that follows the start
    // of the line. It is cast to unsigned char because a plain char may be signed, which would
    // make a code above 127 negative.
    const size_t at = out.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    const size_t factor = out.find("╬/.╬r", at) + std::strlen("╬/.╬r");
    EXPECT_EQ(Vuk_Glyph_Of_Byte(static_cast<unsigned char>(out[factor])), 0x3C0u) << line;
  }
}

// A profile without size has no equivalent diameter: no 0/0.
TEST(PfahlQuerschnitt, EmptyProfileGivesZeroNotNan) {
  const PfhStahlProfil empty = Section(kPfhProfilI, 0, 0, 0, 0);
  std::string out = Written([&](FILE* f) {
    EXPECT_EQ(Get_Pfahl_Deq(f, &empty), 0.0);
    EXPECT_EQ(Get_Pfahl_Ab(f, &empty), 0.0);
    EXPECT_EQ(Get_Pfahl_Umfang(f, &empty), 0.0);
  });
  // Three calls but two remarks: only the base area and the perimeter mark an invalid profile, the
  // equivalent diameter does not.
  EXPECT_EQ(Count(out, "(kein gültiges Profil!)"), 2) << out;
  // Rolled profiles wait for the profile database.
  PfhStahlProfil rolled{};
  Init_Pfh_Stahlprofil(&rolled);
  EXPECT_EQ(Get_Pfahl_Deq(nullptr, &rolled), 0.0);
}

// The two ranges are separate answers: an I-profile 0.6 m high still has empirical values but no
// model factors, while at 0.4 m it has both. The sixth argument of Section marks a tube as closed,
// which alone takes the 0.9 m tube out of both ranges. The hollow section of 0.3 m shows that the
// lower limit itself counts as inside.
TEST(PfahlQuerschnitt, RangesOfTheEmpiricalValuesAndModelFactors) {
  struct Case {
    const char* name;
    PfhStahlProfil s;
    int empirical, model;
  } cases[] = {
      {"I h 0.6", Section(kPfhProfilI, 600, 300, 20, 12), 1, 0},
      {"I h 0.4", Section(kPfhProfilI, 400, 300, 20, 12), 1, 1},
      {"I b 0.2", Section(kPfhProfilI, 400, 200, 20, 12), 0, 0},
      {"tube closed 0.9", Section(kPfhProfilRohr, 900, 0, 12, 0, 1), 0, 0},
      {"tube open 0.9", Section(kPfhProfilRohr, 900, 0, 12, 0, 0), 1, 1},
      {"MSH 1.7", Section(kPfhProfilMSH, 1700, 300, 12, 12), 0, 0},
      {"MSH 0.3 at the limit", Section(kPfhProfilMSH, 300, 200, 12, 12), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Stahlpfahl_Erfahrungswerte_Anwendbar(&c.s), c.empirical);
    EXPECT_EQ(Stahlpfahl_Modellfaktoren_Anwendbar(&c.s), c.model);
  }
}

// I-profile h 0.4, b 0.3: η1 = 0.61 − 0.3·4/3 = 0.21, η2 = 0.78 − 0.4 = 0.38,
// linear in s/D between 0.035 and 0.10.
TEST(PfahlQuerschnitt, BaseFactorOfAnIProfile) {
  const PfhStahlProfil beam = Section(kPfhProfilI, 400, 300, 18, 10.5);
  struct Case {
    const char* name;
    double s_rel;
    double eta;
    int lines;
  } cases[] = {
      {"s = 0.035 D", 0.035, 0.21, 1},
      {"s = 0.10 D", 0.1, 0.38, 1},
      {"between", 0.05, 0.21 + 0.015 / 0.065 * 0.17, 3},
      {"beyond", 0.2, 0.38, 3},
  };
  // At 0.05 the factor is 0.21 + 0.015/0.065 · 0.17 ≈ 0.249. Beyond 0.10 it stays at 0.38 and is
  // not extrapolated. The symbol appears once in the output when s/D meets an end point exactly,
  // and three times otherwise.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double eta = 0;
    const std::string out = Written([&](FILE* f) { eta = Get_Eta_B(f, &beam, 2, c.s_rel); });
    EXPECT_NEAR(eta, c.eta, 1e-12);
    EXPECT_EQ(Count(out, "┴╬\\b╬r"), c.lines) << out;
  }
  // h/b above 1.5 outside the 2007 edition: the factors of h/b = 1.5.
  const PfhStahlProfil slender = Section(kPfhProfilI, 500, 300, 18, 10.5);
  // Here h/b = 500/300 = 1.67 is held at 1.5, giving 0.61 − 0.45 = 0.16 and 0.78 − 0.45 = 0.33.
  EXPECT_NEAR(Get_Eta_B(nullptr, &slender, 2, 0.035), 0.16, 1e-12);
  EXPECT_NEAR(Get_Eta_B(nullptr, &slender, 2, 0.1), 0.33, 1e-12);
  std::string out = Written([&](FILE* f) { Get_Eta_B(f, &slender, 2, 0.1); });
  // The printed formula must show the limited ratio 1.500, not 1.667, so that the line agrees with
  // its result.
  EXPECT_EQ(Count(out, "0.78-0.3╬/.╬r1.500 = 0.33"), 1) << out;
  // Outside the model factors' range: 0, no line.
  const PfhStahlProfil tall = Section(kPfhProfilI, 600, 300, 18, 10.5);
  out = Written([&](FILE* f) { EXPECT_EQ(Get_Eta_B(f, &tall, 2, 0.1), 0.0); });
  EXPECT_EQ(Count(out, "┴"), 0);
}

// For the 0.5 m box, edition 2 uses a decaying exponential of the size in metres (about 0.521 for
// the base and 0.803 for the skin), while edition 1 uses the constants 0.65 and 0.8. A closed tube
// has constants in edition 2 as well.
TEST(PfahlQuerschnitt, HollowAndSkinFactors) {
  const PfhStahlProfil box = Section(kPfhProfilMSH, 500, 300, 12, 12);
  EXPECT_NEAR(Get_Eta_B(nullptr, &box, 2, 0.1), 0.95 * std::exp(-1.2 * 0.5), 1e-12);
  EXPECT_EQ(Get_Eta_B(nullptr, &box, 1, 0.1), 0.65);
  EXPECT_NEAR(Get_Eta_S(nullptr, &box, 2), 1.1 * std::exp(-0.63 * 0.5), 1e-12);
  EXPECT_EQ(Get_Eta_S(nullptr, &box, 1), 0.8);
  const PfhStahlProfil closed = Section(kPfhProfilRohr, 600, 0, 12, 0, 1);
  EXPECT_EQ(Get_Eta_B(nullptr, &closed, 2, 0.1), 0.8);
  EXPECT_EQ(Get_Eta_S(nullptr, &closed, 2), 0.6);
  const PfhStahlProfil slender = Section(kPfhProfilI, 500, 300, 18, 10.5);
  // The expected line cites [1], so the reference list is emptied first; entries left by earlier
  // calls could shift that number.
  Oli_Clear_References();
  // The same 500/300 profile gets a base factor with its ratio limited, but no skin factor. The
  // zero comes with a line giving the reason.
  const std::string out = Written([&](FILE* f) { EXPECT_EQ(Get_Eta_S(f, &slender, 2), 0.0); });
  EXPECT_EQ(Count(out, "┴╬\\s╬r = 0.00 (kein gültiges Profil nach [1] Tabelle 5.5!)"), 1) << out;
}

TEST(PfahlQuerschnitt, NamesAndWidth) {
  EXPECT_STREQ(Get_Profil_Bezeichnung(1, "HEB 300   ", 0, nullptr), "HEB 300");
  EXPECT_STREQ(Get_Profil_Bezeichnung(0, "", 1, nullptr), "MSH-Profil");
  EXPECT_STREQ(Get_Profil_Bezeichnung(0, "", 6, nullptr), "R-Profil");
  EXPECT_STREQ(Get_Profil_Bezeichnung(0, "", -1, nullptr), "?????");
  QImport_Entry imported{};
  std::strcpy(imported.name, "QS 1");
  EXPECT_STREQ(Get_Profil_Bezeichnung(0, "", -1, &imported), "QS 1");
  // The cut before "(St" leaves the blank in front of it, hence the trailing blank in some names.
  // "(USt37-2)" does not match that pattern and the whole name has 18 characters, so it stays
  // uncut.
  EXPECT_STREQ(Get_Stahlguete_Kurzname(5), "S235 ");
  EXPECT_STREQ(Get_Stahlguete_Kurzname(5 | 0x10000), "S235");
  EXPECT_STREQ(Get_Stahlguete_Kurzname(0), "S235JR ");
  EXPECT_STREQ(Get_Stahlguete_Kurzname(1), "S235JRG1 (USt37-2)");
  EXPECT_STREQ(Get_Stahlguete_Kurzname(60), "?????");

  PfahlDaten p{};
  Init_Pfahl(1, &p);
  EXPECT_EQ(Get_Pfahl_Breite(&p, 'x'), 0.88);
  p.pile_kind = kRammpfahl;
  p.steel_profile = 1;
  p.steel_section = Section(kPfhProfilI, 400, 300, 18, 10.5);
  // With the switch off, X gives the flange width b and Y the height h; setting the switch
  // exchanges the two.
  EXPECT_NEAR(Get_Pfahl_Breite(&p, 'X'), 0.3, 1e-12);
  EXPECT_NEAR(Get_Pfahl_Breite(&p, 'y'), 0.4, 1e-12);
  Set_Profil_Achsen_Getauscht(1);
  EXPECT_NEAR(Get_Pfahl_Breite(&p, 'X'), 0.4, 1e-12);
  EXPECT_NEAR(Get_Pfahl_Breite(&p, 'Y'), 0.3, 1e-12);

  // Both results start at −1 so that an angle the function failed to write would not pass as 0.
  // The expected x-z angle is atan2(1, 10), about 0.0997 rad.
  double xz = -1, yz = -1;
  p.foot[0] = 1.0;
  p.foot[2] = 10.0;
  Get_Pfahl_Neigungswinkel(&p, &xz, &yz);
  EXPECT_NEAR(xz, std::atan2(1.0, 10.0), 1e-12);
  EXPECT_NEAR(yz, 0.0, 1e-12);
}


TEST(PfahlQuerschnitt, RolledProfileFromTheProfileTable) {
  testing_files::ScratchDir data;
  // The guards are declared after the scratch directory and so are destroyed before it, which ends
  // the DATA setting while the directory still exists.
  testing_files::EnvGuard data_dir("DATA", data.path().c_str());
  testing_files::EnvGuard no_exec("EXEC", nullptr);
  profil_testing::Write_Shipped_Table(data.path());
  // All dimensions are left at zero, so the values below can only come from the table by way of
  // the name.
  PfhStahlProfil s = Section(kPfhProfilI, 0, 0, 0, 0);
  s.typed = 1;
  s.grade_code = 5;
  std::strcpy(s.profile_name, "HE300B");
  // HE300B: h = b = 300 mm, web 11 mm, A = 149.08 cm² (EN 10365).
  const Pfh_Querschnittswerte v = Get_Pfh_Querschnittswerte(&s);
  EXPECT_NEAR(v.h, 30.0, 1e-6);
  EXPECT_NEAR(v.b, 30.0, 1e-6);
  EXPECT_NEAR(v.t_f, 1.9, 1e-6);
  EXPECT_NEAR(v.t_w, 1.1, 1e-6);
  EXPECT_NEAR(Get_Pfahl_Stahlflaeche(&s), 0.014908, 1e-6);
  EXPECT_EQ(Stahlpfahl_Erfahrungswerte_Anwendbar(&s), 1);
  EXPECT_EQ(Stahlpfahl_Modellfaktoren_Anwendbar(&s), 1);
  std::string out = Written([&](FILE* f) {
    EXPECT_NEAR(Get_Pfahl_Deq(f, &s), 0.339, 5e-4);
    EXPECT_NEAR(Get_Pfahl_Ab(f, &s), 0.09, 1e-9);
    EXPECT_NEAR(Get_Pfahl_Umfang(f, &s), 1.778, 1e-6);  // 2 · 0.3 + 4 · 0.3 − 2 · 0.011
    // EA-Pfähle 2012, h/b = 1: η_b = 0.61 − 0.3 = 0.31 at s = 0.035 D_eq, η_s = 0.6.
    EXPECT_NEAR(Get_Eta_B(f, &s, 2, 0.035), 0.31, 1e-9);
    EXPECT_NEAR(Get_Eta_S(f, &s, 2), 0.6, 1e-12);
  });
  EXPECT_EQ(Count(out, "D╬\\eq╬r = 1.13╬/.╬r0.300 = 0.339 m"), 1) << out;
  EXPECT_EQ(Count(out, "A╬\\b╬r = 0.300╬/.╬r0.300 = 0.090 m╬/2╬r"), 1) << out;
  EXPECT_EQ(Count(out, "Umfang U = 2╬/.╬r0.300 + 4╬/.╬r0.300 - 2╬/.╬r0.011 = 1.778 m"), 1) << out;

  // A name the table does not know is no section, not the default 20 x 10 cm.
  std::strcpy(s.profile_name, "HE300X");
  // The record that has just given valid values is used again with one letter changed, so a failed
  // lookup must not fall back on the previous section either.
  out = Written([&](FILE* f) {
    EXPECT_EQ(Get_Pfahl_Ab(f, &s), 0.0);
    EXPECT_EQ(Get_Pfahl_Umfang(f, &s), 0.0);
  });
  EXPECT_EQ(Count(out, "A╬\\b╬r = 0.000 m╬/2╬r (kein gültiges Profil!)"), 1) << out;
  EXPECT_EQ(Get_Pfahl_Stahlflaeche(&s), 0.0);
  EXPECT_EQ(Get_Pfahl_Deq(nullptr, &s), 0.0);
}

// The steel area is the section value "A" of the installed section
// analysis (in cm²); without one, the profile's own main value.
int Pfhquer_Fake_Values(const Querschnitt_Descriptor*, double, const double*, MemberProps* out) {
  // The 123 cm² differ clearly from the profile's own 146.22 cm², so the result shows which source
  // was used.
  out->area = 123.0;
  return 1;
}
TEST(PfahlQuerschnitt, SteelAreaComesFromTheInstalledSectionValues) {
  const PfhStahlProfil s = Section(kPfhProfilI, 400, 300, 18, 10.5);
  Set_Pfh_Section_Values_At(Pfhquer_Fake_Values);
  EXPECT_NEAR(Get_Pfahl_Stahlflaeche(&s), 0.0123, 1e-12);
  Set_Pfh_Section_Values_At(nullptr);
  EXPECT_NEAR(Get_Pfahl_Stahlflaeche(&s), (108 + 36.4 * 1.05) * 1e-4, 1e-12);
  // A profile without values stays without, whatever the analysis says.
  Set_Pfh_Section_Values_At(Pfhquer_Fake_Values);
  // This confirms that the fake is in effect, so the zero for kind 3 below comes from the missing
  // section and not from a missing analysis.
  EXPECT_EQ(Get_Pfahl_Stahlflaeche(&s) > 0.0, true);
  const PfhStahlProfil none = Section(3, 400, 300, 18, 10.5);
  EXPECT_EQ(Get_Pfahl_Stahlflaeche(&none), 0.0);
  // The installed function outlives the test; left in place, it would replace the steel areas
  // expected by tests that run later in the same process.
  Set_Pfh_Section_Values_At(nullptr);
}

}  // namespace
