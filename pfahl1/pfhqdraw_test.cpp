#include "pfahl1/pfhqdraw.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/numwords.h"
#include "pfahl1/pfhquer.h"
#include "platform/canvas.h"
#include "pfahl1/testing/pfh_section_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "tarvextr/testing/profil_testing.h"

namespace pfhqdraw_test {

using pfh_testing::Count;
using pfh_testing::Section;
using testing_files::Written;

TEST(PfahlQuerschnittZeichnung, SteelSectionRecord) {
  const PfhStahlProfil beam = Section(kPfhProfilI, 400, 300, 18, 10.5);
  const Querschnittsbeschreibung* r = Build_Pfahl_Stahlquerschnitt(&beam);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r->shape, kQfI);
  const double dims[6] = {400, 10.5, 300, 18, 300, 18};
  const double got[6] = {r->h, r->tw, r->bo, r->to, r->bu, r->tu};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], dims[i], 1e-9) << i;
  EXPECT_NEAR(Get_Querschnitt_Blechdicke(r), 18.0, 1e-9);
  EXPECT_EQ(r->material.index, 0);  // code 5: S235
  EXPECT_NEAR(r->material.fy, 235.0, 1e-9);
  EXPECT_EQ(Pfahl_Stahlquerschnitt_Check(), 0);
  // Welded without welds: flanges and the web between them.
  EXPECT_NEAR(r->A, 2 * 300 * 18 + 364 * 10.5, 1e-6);

  const PfhStahlProfil tube = Section(kPfhProfilRohr, 508, 0, 10, 0);
  r = Build_Pfahl_Stahlquerschnitt(&tube);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->shape, kQfRohr);
  EXPECT_NEAR(r->h, 508, 1e-9);
  EXPECT_NEAR(r->tw, 10, 1e-9);
  const PfhStahlProfil other = Section(3, 400, 300, 18, 10.5);
  EXPECT_EQ(Build_Pfahl_Stahlquerschnitt(&other), nullptr);

  struct Case {
    int code, index;
  } cases[] = {{5, 0}, {8, 4}, {13, 11}, {20, -1}, {32, 3}, {34, 10}, {4, -1}, {35, -1}};
  for (const Case& c : cases) EXPECT_EQ(Pfahl_Stahlguete_Index(c.code), c.index) << c.code;
}

// A typed profile takes its dimensions from the shipped table: HE300B
// (EN 10365: 300 × 300 × 11 × 19, r 27), shape from the pile's kind, the
// area with four root fillets: 11·262 + 2·300·19 + 2·27²·(1 − π/4)·2 =
// 14 907.78 mm². An unknown name leaves "???" and fails the check.
class PfahlQuerschnittTabelle : public profil_testing::Shipped_Table_Test {};

TEST_F(PfahlQuerschnittTabelle, TypedProfileFromTheTable) {
  PfhStahlProfil s{};
  Init_Pfh_Stahlprofil(&s);
  s.typed = 1;
  s.shape_kind = kPfhProfilI;
  s.grade_code = 5;
  std::snprintf(s.profile_name, sizeof s.profile_name, "HE300B");
  const Querschnittsbeschreibung* r = Build_Pfahl_Stahlquerschnitt(&s);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 1);
  EXPECT_EQ(r->shape, kQfI);
  const double want[7] = {300, 11, 300, 19, 300, 19, 27};
  const double got[7] = {r->h, r->tw, r->bo, r->to, r->bu, r->tu, r->r};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
  EXPECT_EQ(Pfahl_Stahlquerschnitt_Check(), 0);
  EXPECT_NEAR(r->material.fy, 235.0, 1e-9);
  EXPECT_NEAR(r->A, 14907.78, 0.01);
  // In the protocol: the rolled I outline with its four root fillets (44
  // points) is drawn.
  double scale = 0;
  const std::string out = Written([&](FILE* f) { scale = Print_Pfahl_Querschnitt(f, &s, 10.0, 10.0); });
  EXPECT_GT(scale, 0.0);
  EXPECT_NE(out.find(" 18 44 "), std::string::npos) << out;

  // On the screen: fitted into 200 × 200 pixels (0.67 px/mm); not turned,
  // the section is shown turned by a quarter about its centroid, as in the
  // protocol: the web runs across the middle, the flanges stand at the left
  // and right, and the room above the web stays undrawn.
  Vuk_Set_Screen_Size(300, 300);
  Draw_Querschnitt_Item(0, 0, 200, 200, &s);
  const int fill = Vuk_Colour_Rgb(Nearest_RGB_Color(125, 125, 255));
  EXPECT_EQ(Vuk_Screen_Pixel(100, 100), fill);
  EXPECT_EQ(Vuk_Screen_Pixel(5, 100), fill);  // a flange
  EXPECT_EQ(Vuk_Screen_Pixel(160, 100), fill);
  EXPECT_NE(Vuk_Screen_Pixel(100, 40), fill);
  s.turned = 1;
  Draw_Querschnitt_Item(0, 0, 200, 200, &s);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 5), fill);  // upright: the top flange

  std::snprintf(s.profile_name, sizeof s.profile_name, "HE300X");
  r = Build_Pfahl_Stahlquerschnitt(&s);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::string(r->name).substr(0, 4), "??? ");
  EXPECT_EQ(r->h, 0.0);
  EXPECT_EQ(Pfahl_Stahlquerschnitt_Check(), 1);
}

// A tube of 1 m in a 10 x 10 cm space: r = 10, and 1:10 gives exactly 10,
// so the scale is 1:25.
TEST(PfahlQuerschnittZeichnung, PrintScale) {
  const PfhStahlProfil tube = Section(kPfhProfilRohr, 1000, 0, 20, 0);
  double result = 0;
  const std::string out = Written([&](FILE* f) { result = Print_Pfahl_Querschnitt(f, &tube, 10.0, 10.0); });
  EXPECT_NEAR(result, 25.0, 1e-9);
  EXPECT_EQ(Count(out, "Querschnitt, Maßstab 1:25"), 1) << out;
  EXPECT_EQ(out.substr(out.size() - 4), " -1\n");

  PfhStahlProfil turned = Section(kPfhProfilMSH, 400, 200, 10, 8);
  turned.turned = 1;
  Written([&](FILE* f) { result = Print_Pfahl_Querschnitt(f, &turned, 12.0, 12.0); });
  EXPECT_NEAR(result, 0.2 * 5, 1e-9);  // r = 30: 1:5, b·M
}

TEST(PfahlQuerschnittZeichnung, NoScaleFitsDrawsNothing) {
  const PfhStahlProfil tube = Section(kPfhProfilRohr, 1000, 0, 20, 0);
  double result = -1;
  const std::string out = Written([&](FILE* f) { result = Print_Pfahl_Querschnitt(f, &tube, 0.05, 10.0); });
  EXPECT_EQ(result, 0.0);
  EXPECT_EQ(out, "");
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Benötigter Maßstab für Darstellung in der Druckliste zu klein!");
  // A section without size has no scale either (no division by zero).
  const PfhStahlProfil empty = Section(kPfhProfilI, 0, 0, 0, 0);
  EXPECT_EQ(Written([&](FILE* f) { result = Print_Pfahl_Querschnitt(f, &empty, 10, 10); }), "");
  EXPECT_EQ(result, 0.0);
}

TEST(PfahlQuerschnittZeichnung, Description) {
  PfhStahlProfil rolled{};
  Init_Pfh_Stahlprofil(&rolled);  // IPE300, S235
  PfhStahlProfil rolled_box = rolled;
  rolled_box.shape_kind = kPfhProfilMSH;
  struct Case {
    const char* name;
    PfhStahlProfil s;
    std::vector<std::string> lines;
  } cases[] = {
      {"rolled I", rolled, {"Profil ╬bIPE300╬r, Stahlgüte ╬bS235 ╬r"}},
      {"rolled hollow", rolled_box, {"Profil ╬bIPE300╬r", "  am Fuß ╬boffen╬r"}},
      {"parametric I",
       Section(kPfhProfilI, 400, 300, 18, 10.5),
       {"╬bTypisiertes I-Profil╬r", "Höhe          400 mm", "Breite        300 mm", "Flanschdicke   18 mm",
        "Stegdicke      10 mm"}},  // printf rounds 10.5 to even
      {"parametric MSH closed",
       Section(kPfhProfilMSH, 400, 200, 10, 8, 1),
       {"╬bTypisiertes MSH-Profil╬r", "  am Fuß ╬bgeschlossen╬r", "Abmessungen 400/200 mm", "Blechdicken 10/8 mm"}},
      {"parametric tube", Section(kPfhProfilRohr, 508, 0, 10, 0), {"Durchmesser 508 mm", "Blechdicke  10 mm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = Written([&](FILE* f) { Print_Pfahl_Querschnitt_Text(f, &c.s); });
    for (const std::string& line : c.lines) EXPECT_EQ(Count(out, line), 1) << line << "\n" << out;
  }
  EXPECT_EQ(Count(Written([&](FILE* f) { Print_Pfahl_Querschnitt_Text(f, &rolled); }), "mm"), 0);
  const PfhStahlProfil other = Section(3, 400, 300, 18, 10.5);
  EXPECT_EQ(Written([&](FILE* f) { Print_Pfahl_Querschnitt_Text(f, &other); }), "");
}

// A tube fitted into a 200 x 200 box: 0.39 pixels per mm, the ring 4
// pixels wide; a closed foot fills the opening 20 % lighter.
TEST(PfahlQuerschnittZeichnung, ItemOnTheScreen) {
  Vuk_Set_Screen_Size(300, 300);
  const int fill = Nearest_RGB_Color(125, 125, 255);
  PfhStahlProfil tube = Section(kPfhProfilRohr, 508, 0, 10, 0, 0);
  Draw_Querschnitt_Item(0, 0, 200, 200, &tube);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 100), Vuk_Colour_Rgb(GetVUKColor(-21))) << "the open foot: background";
  EXPECT_EQ(Vuk_Screen_Pixel(100, 198), Vuk_Colour_Rgb(fill));
  tube.closed_foot = 1;
  Draw_Querschnitt_Item(0, 0, 200, 200, &tube);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 100), Vuk_Colour_Rgb(Change_Colour_Lightness(fill, 20)));
  // A section below 0.05 m is not drawn.
  Vuk_Set_Screen_Size(300, 300);
  const PfhStahlProfil tiny = Section(kPfhProfilRohr, 40, 0, 5, 0);
  PfhStahlProfil tiny_copy = tiny;
  Draw_Querschnitt_Item(0, 0, 200, 200, &tiny_copy);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 2), Vuk_Screen_Pixel(299, 299));
  double b = -1, h = -1;
  Get_Pfahl_Querschnitt_Abmessungen(&tube, &b, &h);
  EXPECT_NEAR(b, 0.508, 1e-12);
  EXPECT_NEAR(h, 0.508, 1e-12);
}

}  // namespace
