#include "vank/stbnwbrand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/stbfr_15.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_bau.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/itereinst.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"
#include "vank/testing/member_data.h"

namespace stbnwbrand_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

// Column of EN 1992-1-2 5.3.2 by formula (5.7): circle 40 cm, a = 4 cm,
// 8 Ø16 (16.08 cm²), l0,fi = 3.0 m, C30/37 (αcc 0.85, γc 1.5), B500 (γs
// 1.15), required R 120. Point 0 lies in section 2 at x = 0.5.
struct Stuetze {
  BeamMember member{};
  AbschnittData data{};
  Abschnitt section{};
  Stb_Nachweis nw{82, {}, {1, 5, 0, 0, 0, 0, 0}, 7};
  Querschnitt* design = nullptr;
  std::vector<std::string> warnings;
  ScratchDir dir;

  static Stuetze*& Current() {
    static Stuetze* s = nullptr;
    return s;
  }
  Stuetze() {
    Reset_All_State();
    Set_Component_Id((dir.path() + "/Pfahl").c_str());
    Current_Iteration_Settings()->calc_mode = 0;  // verify the chosen reinforcement
    vank_testing::Init_Data_With_Two_Messages(&data);
    AbschnittQuerschnitt& q = data.querschnitt;
    q.kind = kQuerschnittKreis;
    q.start.dimension1 = q.end.dimension1 = 0.40;
    q.a = 0.04;
    q.group_count = 1;
    q.groups[0].bar_count = 8;
    q.groups[0].direct_entry = 0;
    Stbemop& o = *data.bemop;
    o.ec2_fck = 30, o.ec2_fyk = 500;
    o.ec2_feuerwiderstand = 3;
    o.ec2_stuetzenlaenge_brand = 3.0;
    EC2_Params* e = Get_NAD_EC2();
    e->alpha_cc = 0.85, e->gamma_c[0] = 1.5, e->gamma_s[0] = 1.15;
    member.data = &data;
    section.member = &member;
    section.number = 2;
    Current() = this;
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.section_of_point = [](int k, double* local) -> Abschnitt* {
      *local = 0.5;
      return k == 0 ? &Current()->section : nullptr;
    };
    Stbnw_Setup& s = Stbnw_Setup_State();
    s.entry = 1;
    s.message = [](int, int, const char* t) { Current()->warnings.emplace_back(t); };
    // The design section: the concrete circle and the eight bars.
    Qs_Bau b;
    b.q = New_Querschnitt(1, 0);
    Spannungsdehnungslinie* beton = b.Linie(Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("B25")));
    Spannungsdehnungslinie* stahl = b.Linie(Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("BSt 500 S")));
    b.Gruppe(New_Kreisgruppe(1, beton, b.Knoten(0, 0), 0.2));
    Querschnittsgruppe* g = b.Gruppe(New_Punktgruppe(1, stahl));
    for (int i = 0; i < 8; ++i) {
      const double t = i * M_PI / 4.0;
      Add_Punkt_to_Punktgruppe(g, b.Knoten(0.16 * std::cos(t), 0.16 * std::sin(t)), 2.0106e-4);
    }
    design = b.q;
  }
  ~Stuetze() {
    Close_Bem_Oli();
    Delete_Querschnitt(design);
    Release_AbschnittData(&data);
    Current() = nullptr;
    Reset_All_State();
  }
  Stuetze(const Stuetze&) = delete;
  Stuetze& operator=(const Stuetze&) = delete;
  std::vector<double> Run(double U) {
    std::vector<double> v(28, -2.0);
    v[7] = v[8] = 16.08, v[9] = 0.0, v[10] = U;
    EXPECT_EQ(Calc_Stb_Brandschritt(&nw, 0, 11, 0, design, v.data(), "  "), 1);
    return v;
  }
  std::string Protokoll(const std::vector<double>& v) {
    const std::string name = dir.File("p.oli");
    FILE* f = std::fopen(name.c_str(), "w");
    Print_Stb_Brand_Protokoll(f, " ", &nw, 0, 0, v.data());
    std::fclose(f);
    return Read_All(name);
  }
};

TEST(Brandschritt, ColumnMethodHandCheck) {
  Stuetze s;
  // Rηfi 41.5, Ra 16, Rl 19.2, Rb 36, Rn 12: R = 120 (124.7/120)^1.8 =
  // 128.6 min, class R 120 reached. R 120 holds while 83 (1 - μfi) + 83.2
  // >= 120, so up to μfi = 0.5566: the admissible utilisation in steps of
  // 0.001 is 0.556.
  std::vector<double> v = s.Run(0.50);
  EXPECT_NEAR(v[21], 3.1, 1e-12);
  EXPECT_NEAR(v[22], 0.556, 1e-12);
  EXPECT_EQ(v[18], -2.0);
  EXPECT_NEAR(v[0], 16.08, 1e-12);
  EXPECT_NEAR(v[1], 16.08, 1e-12);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_NEAR(v[3], 16.08 * 100.0 / (M_PI * 400.0), 1e-6);  // Ac 1256.6 cm²
  std::string text = s.Protokoll(v);
  EXPECT_NE(text.find(" zul. Ausnutzungsfaktor (Brandschutz): zul \272\316\\1\316r = 0.56\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" maximale Feuerwiderstandsklasse:  R 120  \363  R 120 \n"), std::string::npos) << text;
  EXPECT_NE(text.find(" vorh. Ausnutzungsfaktor (Brandschutz): vorh \272\316\\1\316r = 0.500  \363  zul "
                      "\272\316\\1\316r = 0.56  \210  Nachweis erfüllt !\n"),
            std::string::npos)
      << text;
  // U = 0.70: R = 99 min, only R 90; the admissible 0.556 is below U.
  v = s.Run(0.70);
  EXPECT_NEAR(v[21], -1.1, 1e-12);
  EXPECT_NEAR(v[18], 16.08 + 0.1, 1e-12);
  EXPECT_NEAR(v[22], 0.556, 1e-12);
  text = s.Protokoll(v);
  EXPECT_NE(text.find("vorh \272\316\\1\316r = 0.700  >  zul \272\316\\1\316r = 0.56  \210  \316HNachweis nicht "
                      "erfüllt !"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" maximale Feuerwiderstandsklasse:  R 90   <  R 120 \n"), std::string::npos) << text;
  // The reinforcement falls short: the section message, and the warning in
  // the mode that verifies the chosen reinforcement.
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_EQ(s.warnings[0], "Nachweis 7, Abschnitt 2: Bewehrung reicht nicht aus.");
  EXPECT_NE(std::string(s.data.messages[1].messages[0]).find("Bewehrung reicht nicht aus"), std::string::npos);
}

TEST(Brandschritt, DesignListKeepsTheWorstState) {
  Stuetze s;
  Open_Bem_Oli(7, "Brandbemessung (tabellarisches Verfahren)");
  const std::string name = Get_Bem_Oli_Name(7, 0);
  auto content = [&] {
    std::fflush(Get_Bem_Oli_Stream().file);
    return Read_All(name);
  };
  s.Run(0.50);
  const std::string first = content();
  EXPECT_NE(first.find("  \316HAbschnitt 2 bei x = 0.50 m:\n"), std::string::npos) << first;
  EXPECT_NE(first.find("  zul. Feuerwiderstandsdauer: zul R = 120 min\n"), std::string::npos) << first;
  EXPECT_NE(first.find("  vorh. Feuerwiderstandsdauer: vorh R = 129 min  \362  zul R = 120.00 min  \210  Nachweis "
                       "erfüllt !\n"),
            std::string::npos)
      << first;
  // A later state with a lower ratio leaves the block.
  s.Run(0.45);
  EXPECT_EQ(content(), first);
  // A missed class replaces it, completely.
  s.Run(0.70);
  const std::string missed = content();
  EXPECT_NE(missed, first);
  EXPECT_EQ(missed.find("zul R = 120 min"), std::string::npos) << missed;
  EXPECT_NE(missed.find("vorh R = 99 min\n"), std::string::npos) << missed;
  EXPECT_EQ(Get_Bem_Oli_Stream().governing[0], -1.1);
  // A reached class after a missed one never replaces it.
  s.Run(0.55);
  EXPECT_EQ(content(), missed);
}

TEST(Brandschritt, NoAdmissibleUtilisationAndNames) {
  Stuetze s;
  // l0,fi beyond 6 m: formula (5.7) does not apply.
  s.data.bemop->ec2_stuetzenlaenge_brand = 7.0;
  std::vector<double> v = s.Run(0.5);
  EXPECT_NEAR(v[21], -1.1, 1e-12);
  ASSERT_FALSE(s.warnings.empty());
  EXPECT_EQ(s.warnings[0],
            "NW 7, LK 11, Abschnitt 2, x = 0.500: Fehler bei der Berechnung des Feuerwiderstands (Voraussetzungen).");
  // The class table has no name for "none".
  EXPECT_STREQ(Get_Brand_Klassenname(-1), "");
  EXPECT_STREQ(Get_Brand_Klassenname(3), " R 120 ");
  EXPECT_STREQ(Get_Brand_Klassenname(10), "");
  // A point in no section: nothing.
  std::vector<double> w(28, -2.0);
  EXPECT_EQ(Calc_Stb_Brandschritt(&s.nw, 1, 11, 0, s.design, w.data(), ""), 0);
  EXPECT_EQ(w[21], -2.0);
}

TEST(Brandschritt, WallTableOfDin4102WritesOnlyTheHeading) {
  // Type 72 reads the DIN 1045-1 page (lcol, class) and table 31; whatever
  // it finds, its block in the design list is the heading alone.
  Stuetze s;
  s.nw.code = 72;
  s.nw.settings[1] = 4;
  s.data.bemop->din_feuerwiderstand = 2;
  s.data.bemop->din_stuetzenlaenge_brand = 3.0;
  Open_Bem_Oli(7, "Brandbemessung (tabellarisches Verfahren)");
  const std::string name = Get_Bem_Oli_Name(7, 0);
  s.Run(0.5);
  Close_Bem_Oli();
  const std::string list = Read_All(name);
  EXPECT_EQ(list,
            "#SHOWTABLE\n 1 0 0\n Brandbemessung (tabellarisches Verfahren)\n 0 0 -1 -1\n  \316HAbschnitt 2 bei x = 0.50 "
            "m:\n#END_OF_TEXT\n");
}

}  // namespace stbnwbrand_test
