#include "vank/Stbnw/stbnw2a_brand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "material/tprofil.h"
#include "platform/events.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/stbnwpkt.h"

namespace stbnw2a_brand_test {

using testing_files::ScratchDir;

struct Brandfall {
  std::unique_ptr<Stbemop, Stbemop* (*)(Stbemop*)> o{New_Stbemop(), &Delete_Stbemop};
  Stb_Nachweis nw{};
  std::vector<std::string> shown;
  static Brandfall* current;
  Brandfall() {
    Reset_All_State();
    Clear_Temperaturprofil_Speicher();
    current = this;
    Stb_Punkt_Umgebung_State().show = [](const char* t) { current->shown.emplace_back(t); };
    nw.code = 81;  // EC 2 fire design: the EC 2 page
    o->ec2_brandbemessung = 1;
    o->ec2_temperaturen_vorgegeben = 0;
    o->ec2_branddauer = 30;
    o->ec2_anzahl_zonen = 3;
    o->ec2_rechengenauigkeit = 0;
    o->ec2_brand_verfahren = 0;
    o->ec2_beflammte_seiten = 15;
  }
  ~Brandfall() {
    Clear_Temperaturprofil_Speicher();
    Reset_All_State();
  }
  int Run(int kind, double d1, double d2, double* red, int* count = nullptr, double* theta = nullptr) {
    const Temperaturpunkt* grid = nullptr;
    int rotation = 0, n = 0;
    double t = 0;
    const int r = Temperaturprofil_Nachweis(&nw, o.get(), kind, d1, d2, &n, &grid, &rotation, &t, red);
    if (count) *count = n;
    if (theta) *theta = t;
    return r;
  }
};
Brandfall* Brandfall::current = nullptr;

TEST(Temperaturprofil_Nachweis, ExcludedAndGivenAndMissingProfiles) {
  Brandfall f;
  double red[4] = {9, 9, 9, 9};
  // Option word 0 = 2 (fire tables) and option words 1 = 4/5 exclude the
  // hot method: -2, silently.
  for (int w : {0, 1}) {
    f.nw.settings[0] = f.nw.settings[1] = 0;
    f.nw.settings[w] = w == 0 ? 2 : 4;
    EXPECT_EQ(Calc_Temperaturprofil_Nachweis(&f.nw, f.o.get(), kNwRechteck, 0.3, 0.5, nullptr, nullptr,
                                             nullptr, nullptr, red),
              -2);
    EXPECT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red), 0);
  }
  EXPECT_TRUE(f.shown.empty());
  f.nw.settings[0] = f.nw.settings[1] = 0;
  // Given temperatures: the page's temperature and reduction, no grid.
  f.o->ec2_temperaturen_vorgegeben = 1;
  f.o->ec2_betontemperatur = 350;
  f.o->ec2_randzone_az = 2.5;
  int n = -1;
  double theta = 0;
  EXPECT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red, &n, &theta), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(theta, 350);
  for (double r : red) EXPECT_DOUBLE_EQ(r, 0.025);
  // Without fire design 20 °C and no reduction.
  f.o->ec2_brandbemessung = 0;
  EXPECT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red, &n, &theta), 1);
  EXPECT_EQ(theta, 20);
  for (double r : red) EXPECT_EQ(r, 0.0);
  // No profile (a zero-sized section): the run's message, result 0.
  f.o->ec2_brandbemessung = 1;
  f.o->ec2_temperaturen_vorgegeben = 0;
  EXPECT_EQ(f.Run(kNwRechteck, 0.0, 0.0, red), 0);
  ASSERT_EQ(f.shown.size(), 1u);
  EXPECT_EQ(f.shown[0], "Abbruch der Berechnung, Temperaturprofil kann nicht erstellt werden");
  // The bridge family has no hot method.
  f.nw.code = 91;
  EXPECT_EQ(Calc_Temperaturprofil_Nachweis(&f.nw, f.o.get(), kNwRechteck, 0.3, 0.5, nullptr, nullptr, nullptr,
                                           nullptr, red),
            0);
}

TEST(Temperaturprofil_Nachweis, FaceReductionsFollowTheExposedFaces) {
  Brandfall f;
  double red[4];
  int n = 0;
  // Only the face 0x4 exposed, with a given profile reduction of 2 cm.
  f.o->ec2_beflammte_seiten = 4;
  f.o->ec2_randzone_vorgabe = 2.0;
  ASSERT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red, &n), 1);
  EXPECT_GT(n, 0);
  EXPECT_EQ(Nw_Temperaturgitter().count, n);
  EXPECT_EQ(red[0], 0.0);
  EXPECT_EQ(red[1], 0.0);
  EXPECT_DOUBLE_EQ(red[2], 0.02);
  EXPECT_EQ(red[3], 0.0);
  // All four faces with the profile's own damaged depth: equal and positive.
  f.o->ec2_beflammte_seiten = 15;
  f.o->ec2_randzone_vorgabe = 0.0;
  ASSERT_EQ(f.Run(kNwRechteck, 0.3, 0.3, red), 1);
  EXPECT_GT(red[0], 0.0);
  for (double r : red) EXPECT_DOUBLE_EQ(r, red[0]);
}

// A temperature computation the user cancels with ESC ends the run: the
// request is cleared before the computation and set when it was cancelled,
// so the next line the run writes aborts it; a computation that ends
// leaves it clear.
TEST(Temperaturprofil_Nachweis, ACancelledComputationRequestsTheRunsAbort) {
  static std::vector<int> requests;
  struct Case {
    const char* name;
    bool cancel;
    std::vector<int> want;
    int result;
  };
  const Case cases[] = {
      {"ends", false, {0}, 1},
      {"cancelled", true, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    Brandfall f;
    Stb_Punkt_Umgebung_State().request_abort = [](int on) { requests.push_back(on); };
    requests.clear();
    Vuk_Clear_Events();
    if (c.cancel) {
      Vuk_Post_Key(VUK_KEY_ESC);
      Queue_Message_Answer(1);
    }
    double red[4];
    EXPECT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red), c.result) << c.name;
    EXPECT_EQ(requests, c.want) << c.name;
  }
}

TEST(HOT_Datei, StoreRoundTripEmptyStoreAndDamagedFile) {
  Brandfall f;
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/Pfahl").c_str());
  // An empty store leaves no file.
  EXPECT_EQ(Write_HOT_Datei(), 0);
  EXPECT_EQ(Component_File_Exists("_HOT.EIN"), 0);
  EXPECT_EQ(Read_HOT_Datei(), 0);
  double red[4];
  ASSERT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red), 1);
  const int n = Nw_Temperaturgitter().count;
  ASSERT_EQ(Temperaturprofil_Anzahl(), 1);
  ASSERT_EQ(Write_HOT_Datei(), 1);
  EXPECT_EQ(Read_HOT_Zahl(), 1);
  Clear_Temperaturprofil_Speicher();
  ASSERT_EQ(Read_HOT_Datei(), 1);
  EXPECT_EQ(Temperaturprofil_Anzahl(), 1);
  // The profile now comes from the store, the same grid.
  int n2 = 0;
  ASSERT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red, &n2), 1);
  EXPECT_EQ(n2, n);
  EXPECT_EQ(Temperaturprofil_Anzahl(), 1);
  // A damaged file is read as a failure and deleted.
  FILE* bad = Open_Component_File("_HOT.EIN", "w");
  ASSERT_NE(bad, nullptr);
  std::fputs(" 1\n#TEMP_1\n x\n", bad);
  std::fclose(bad);
  EXPECT_EQ(Read_HOT_Datei(), 0);
  EXPECT_EQ(Component_File_Exists("_HOT.EIN"), 0);
  EXPECT_EQ(Read_HOT_Zahl(), 0);
  // The count is the file's first integer; one beyond int is none.
  for (const auto& [text, count] : {std::pair<const char*, int>{" 4294967297\n", 0}, {" 2147483647\n", 2147483647},
                                    {" -3\n", -3}, {"x 1\n", 0}}) {
    FILE* head = Open_Component_File("_HOT.EIN", "w");
    ASSERT_NE(head, nullptr);
    std::fputs(text, head);
    std::fclose(head);
    EXPECT_EQ(Read_HOT_Zahl(), count) << text;
  }
}

TEST(Heisse_Linien, ConcreteAndSteelAtGivenTemperatures) {
  Brandfall f;
  f.o->ec2_fck = 30;
  f.o->ec2_fyk = 500;
  f.o->ec2_es = 200000;
  // Concrete of siliceous aggregate at 500 °C (EN 1992-1-2 Table 3.1):
  // kc = 0.60, εc1 = 15 ‰, εcu1 = 32.5 ‰; value kc² · Ecm.
  double value = 0;
  std::unique_ptr<Spannungsdehnungslinie, void (*)(Spannungsdehnungslinie*)> c(
      Build_Heiss_Betonlinie(&f.nw, f.o.get(), 500.0, 0, nullptr, 0, &value, 1.0), &Delete_Spannungsdehnungslinie);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->werte[kBetaD], 1000.0 * 0.6 * 30, 1e-6);
  EXPECT_NEAR(c->werte[kEpsD], -15.0, 1e-9);
  EXPECT_NEAR(c->werte[kEpsU], -32.5, 1e-9);
  EXPECT_NEAR(value, 0.36 * f.o->ec2_ecm, 1e-9);
  // Without a grid and with option word 2 off the free thermal strain
  // enters negated (EN 1992-1-2 (3.3): 500 °C siliceous 7.20 ‰).
  EXPECT_NEAR(c->werte[kEpsV], -(9e-6 * 500 + 2.3e-11 * 500 * 500 * 500 - 1.8e-4) * 1000.0, 1e-6);
  // Steel at 500 °C, hot rolled (Table 3.2a): ks = 0.78, kEs = 0.60,
  // kp = 0.36; given by the page (option 2 on).
  f.o->ec2_temperaturen_vorgegeben = 1;
  f.o->ec2_stahltemperatur = 500;
  f.nw.settings[3] = 1;  // bilinear law
  std::unique_ptr<Spannungsdehnungslinie, void (*)(Spannungsdehnungslinie*)> s(
      Build_Heiss_Stahllinie(&f.nw, f.o.get(), 0.3, 0.5, 0.1, 0.2, 0, nullptr, 0, 0, 1.0),
      &Delete_Spannungsdehnungslinie);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->werte[kBetaD], 1000.0 * 0.78 * 500, 1e-6);
  EXPECT_NEAR(s->werte[kBetaZ], 1000.0 * 0.78 * 500, 1e-6);
  f.nw.settings[3] = 0;  // the hot law of its own kind
  s.reset(Build_Heiss_Stahllinie(&f.nw, f.o.get(), 0.3, 0.5, 0.1, 0.2, 0, nullptr, 0, 0, 1.0));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->typ >> 24, 5u);
  EXPECT_NEAR(s->werte[kBetaD], 1000.0 * 0.78 * 500, 1e-6);
  EXPECT_NEAR(s->werte[kBetaZ], 1000.0 * 0.36 * 500, 1e-6);
  EXPECT_NEAR(s->werte[kSteigung], 0.6 * 200000, 1e-6);
  f.nw.settings[3] = 7;
  EXPECT_EQ(Build_Heiss_Stahllinie(&f.nw, f.o.get(), 0.3, 0.5, 0.1, 0.2, 0, nullptr, 0, 0, 1.0), nullptr);
  f.nw.code = 61;
  EXPECT_EQ(Build_Heiss_Betonlinie(&f.nw, f.o.get(), 500.0, 0, nullptr, 0, &value, 1.0), nullptr);
}

TEST(Heisser_Querschnitt, ReducedRectangleCircleAndSplitLines) {
  Brandfall f;
  f.o->ec2_temperaturen_vorgegeben = 1;
  f.o->ec2_randzone_az = 2.0;
  f.nw.settings[3] = 1;
  auto o = std::make_unique<VerificationOutline>();
  auto r = std::make_unique<VerificationReinforcement>();
  Reset_VerificationOutline(o.get());
  Reset_VerificationReinforcement(r.get());
  o->kind = kNwRechteck;
  o->count = 4;
  const double y[4] = {-0.15, 0.15, 0.15, -0.15}, z[4] = {-0.25, -0.25, 0.25, 0.25};
  for (int i = 0; i < 4; ++i) o->y[i] = y[i], o->z[i] = z[i];
  o->side1 = 0.3, o->side2 = 0.5;
  r->bar_count = 1;
  r->bars[0].count = 4;
  r->bars[0].area_per = 3.14e-4;
  for (int i = 0; i < 4; ++i) r->bars[0].y[i] = 0.1 * (i % 2 ? 1 : -1), r->bars[0].z[i] = 0.2 * (i < 2 ? 1 : -1);
  Querschnitt* q = Build_Heiss_Querschnitt(&f.nw, o.get(), r.get(), f.o.get(), 1, 1.0);
  ASSERT_NE(q, nullptr);
  Querschnittswerte w{};
  ASSERT_EQ(Calc_Querschnittswerte(q, kQwBeton, 1, &w), 1);
  EXPECT_NEAR(w.A, 0.26 * 0.46, 1e-9);  // 2 cm off every face
  ASSERT_EQ(Calc_Querschnittswerte(q, kQwStahl | kQwStahlBemessen, 1, &w), 1);
  EXPECT_NEAR(w.A, 4 * 3.14e-4, 1e-12);
  EXPECT_EQ(Count_Querschnittsgruppen(q), 2);
  Delete_Querschnitt(q);
  // One line group of two chained lines (0.2 m and 0.4 m): ten bars per
  // line, each a group of its own, or one line group.
  r->bar_count = 0;
  r->line_count = 1;
  NwLinienGruppe& l = r->lines[0];
  l.count = 2;
  l.area_per = 5e-4;  // m² per m
  l.ys[0] = -0.1, l.ye[0] = 0.1, l.zs[0] = l.ze[0] = -0.2;
  l.ys[1] = l.ye[1] = 0.1, l.zs[1] = -0.2, l.ze[1] = 0.2;
  q = Build_Heiss_Querschnitt(&f.nw, o.get(), r.get(), f.o.get(), 1, 1.0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Count_Querschnittsgruppen(q), 21);
  ASSERT_EQ(Calc_Querschnittswerte(q, kQwStahl | kQwStahlBemessen, 1, &w), 1);
  EXPECT_NEAR(w.A, 0.6 * 5e-4, 1e-12);
  Delete_Querschnitt(q);
  Heiss_Linien_Teilen() = 0;
  q = Build_Heiss_Querschnitt(&f.nw, o.get(), r.get(), f.o.get(), 1, 1.0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Count_Querschnittsgruppen(q), 2);
  ASSERT_EQ(Calc_Querschnittswerte(q, kQwStahl | kQwStahlBemessen, 1, &w), 1);
  EXPECT_NEAR(w.A, 0.6 * 5e-4, 1e-12);
  Delete_Querschnitt(q);
  // A circle of 0.4 m: the outer radius less the reduction.
  r->line_count = 0;
  o->kind = kNwKreis;
  o->side1 = 0.0, o->side2 = 0.4;
  q = Build_Heiss_Querschnitt(&f.nw, o.get(), r.get(), f.o.get(), 1, 1.0);
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(Calc_Querschnittswerte(q, kQwBeton, 1, &w), 1);
  EXPECT_NEAR(w.A, M_PI * 0.18 * 0.18, 1e-6);
  Delete_Querschnitt(q);
  o->kind = kNwPolygon;
  EXPECT_EQ(Build_Heiss_Querschnitt(&f.nw, o.get(), r.get(), f.o.get(), 1, 1.0), nullptr);
}

// A circle's four bars, alike deep (5 cm under the surface of D = 40 cm,
// R 90 from all sides), are alike hot: their steel laws share the reduced
// proportional limit and modulus, below the cold ones.
TEST(Heisser_Querschnitt, BarsOfACircleAlikeDeepAlikeHot) {
  Brandfall f;
  f.o->ec2_branddauer = 90;
  auto o = std::make_unique<VerificationOutline>();
  auto r = std::make_unique<VerificationReinforcement>();
  Reset_VerificationOutline(o.get());
  Reset_VerificationReinforcement(r.get());
  o->kind = kNwKreis;
  o->side1 = 0.0, o->side2 = 0.4;
  r->bar_count = 4;
  const double y[4] = {0.15, -0.15, 0.0, 0.0}, z[4] = {0.0, 0.0, 0.15, -0.15};
  for (int i = 0; i < 4; ++i) {
    r->bars[i].count = 1;
    r->bars[i].area_per = 3.14e-4;
    r->bars[i].y[0] = y[i], r->bars[i].z[0] = z[i];
  }
  Querschnitt* q = Build_Heiss_Querschnitt(&f.nw, o.get(), r.get(), f.o.get(), 1, 1.0);
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(Count_Querschnittsgruppen(q), 5);
  const double* first = Get_Querschnittsgruppe(q, 1)->linie->werte;
  EXPECT_LT(first[kBetaZ], 0.9 * 1000.0 * f.o->ec2_fyk);
  for (int i = 2; i < 5; ++i) {
    const double* w = Get_Querschnittsgruppe(q, i)->linie->werte;
    EXPECT_NEAR(w[kBetaZ], first[kBetaZ], 0.02 * first[kBetaZ]) << "bar " << i;
    EXPECT_NEAR(w[kSteigung], first[kSteigung], 0.02 * first[kSteigung]) << "bar " << i;
  }
  Delete_Querschnitt(q);
}

TEST(Temperaturprofil_Ausgabe, EmptyGridWritesNothing) {
  Brandfall f;
  ScratchDir dir;
  const std::string name = dir.File("p.oli");
  FILE* out = std::fopen(name.c_str(), "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Print_Temperaturprofil(out, "", 0, nullptr, 0, 0, nullptr), 0);
  std::fclose(out);
  EXPECT_TRUE(testing_files::Read_All(name).empty());
  double red[4];
  ASSERT_EQ(f.Run(kNwRechteck, 0.3, 0.5, red), 1);
  out = std::fopen(name.c_str(), "w");
  EXPECT_EQ(Print_Temperaturprofil(out, "  ", Nw_Temperaturgitter().count, Nw_Temperaturgitter().points, 0, 0,
                                   nullptr),
            1);
  std::fclose(out);
  const std::string text = testing_files::Read_All(name);
  EXPECT_NE(text.find("   Temperaturprofil (um 0\xF8 gedreht):\n"), std::string::npos);
  EXPECT_NE(text.find("   Horizontalschnitt durch das Temperaturprofil:\n\n"), std::string::npos);
}

}  // namespace stbnw2a_brand_test
