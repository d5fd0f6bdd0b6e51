#include "pfahl1/pfh_systemgrafik.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bexalib/bexaplot.h"
#include "itools/oliplot_colour.h"
#include "geotech/boden.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_extrem.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace pfh_systemgrafik_test {

using testing_files::Written;

class PfhSystemgrafik : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = kBohrpfahl;
    p.enlarged_base = 0;
    p.casing = 0;
    p.shaft_diameter = 0.88;
    p.head[0] = p.head[1] = p.head[2] = 0.0;
    p.foot[0] = p.foot[1] = 0.0;
    p.foot[2] = 12.0;
    Init_BodenProfil(Current_Pfahl_Boden());
    Reset_Systemgrafik_Masse();
  }
  void TearDown() override { Init_Pfahl_Startwerte(); }
};

TEST_F(PfhSystemgrafik, ViewAngles) {
  struct Case {
    const char* name;
    double foot_x, foot_y;
    double angle;
  };
  // Plan direction head -> foot plus 90°, reduced into [0, 180).
  const Case cases[] = {{"vertical", 0, 0, 0.0}, {"towards +x +y", 1, 1, 135.0}, {"towards -x", -1, 0, 90.0}};
  Current_PfhParam()->display_option = 3;
  for (const Case& c : cases) {
    Current_Pfahl()->foot[0] = c.foot_x;
    Current_Pfahl()->foot[1] = c.foot_y;
    Current_Pfahl()->foot[2] = 10.0;
    EXPECT_NEAR(Get_View_Angle(), c.angle, 1e-9) << c.name;
  }
  Current_PfhParam()->display_option = 2;
  EXPECT_EQ(Get_View_Angle(), 90.0);

  // The axis's direction in a view, from straight down towards the view's
  // abscissa: a foot 1 m aside over 10 m leans by atan(0.1) = 5.7106°;
  // seen across that plane (the abscissa -Y) it runs straight down.
  struct Axis {
    const char* name;
    double foot_x, view, angle;
  };
  const Axis axes[] = {{"vertical", 0, 90, 0.0},
                       {"towards +x seen at 90°", 1, 90, 5.710593137499643},
                       {"towards -x seen at 90°", -1, 90, 360.0 - 5.710593137499643},
                       {"towards +x seen at 0°", 1, 0, 0.0}};
  for (const Axis& a : axes) {
    Current_Pfahl()->foot[0] = a.foot_x;
    Current_Pfahl()->foot[1] = 0.0;
    EXPECT_NEAR(Get_Pfahl_Neigungswinkel(a.view), a.angle, 1e-9) << a.name;
  }
}

TEST_F(PfhSystemgrafik, GivenScaleTooLargeForThePage) {
  PfhParam& q = *Current_PfhParam();
  q.graphic_size_mode = 0;
  q.graphic_scale = 0;  // 1:5
  const size_t before = Shown_Message_Boxes().size();
  // Depth range 3 + 12 + 3.5·0.88 = 18.08 m, at 1:5 361.6 cm: far over 23 cm.
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Print_Pfahl_System_Grafik(f), 1); }), "");
  ASSERT_EQ(Shown_Message_Boxes().size(), before + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0),
            "Benötigter Platz für Systemdarstellung in der Druckliste zu groß!");
}

TEST_F(PfhSystemgrafik, AutomaticScaleAlsoForAnIndexOutOfRange) {
  PfhParam& q = *Current_PfhParam();
  q.graphic_size_mode = 0;
  q.graphic_scale = 18;  // not in the table: the automatic scale
  q.graphic_width = 7.0;
  q.graphic_height = 12.0;
  // min(12 / 18.08, 7 / 6) = 0.664 cm per m; 1:150 would need 0.667, 1:175 fits.
  const std::string out = Written([](FILE* f) { EXPECT_EQ(Print_Pfahl_System_Grafik(f), 0); });
  EXPECT_NE(out.find("Maßstab 1:175"), std::string::npos) << out;
  EXPECT_EQ(Get_Systemgrafik_Masse().scale_index, 8);
}

TEST_F(PfhSystemgrafik, SlimPileWidenedToFiveCentimetres) {
  Current_Pfahl()->foot[2] = 4.0;
  // At 1:100 the range ±1 m is 2 cm: 3 cm more, 2 to the left and 1 to the
  // right, and the 1.5 cm margin on both sides.
  const std::string out = Written([](FILE* f) { Print_Pfahl_Ansicht(f, 0, 0, 4.0, Project_Pfahl(90.0), 5, 1); });
  EXPECT_NE(out.find("\n-4.500000 3.500000 "), std::string::npos) << out.substr(0, 200);
  EXPECT_DOUBLE_EQ(Get_Systemgrafik_Masse().width, 5.0);
  EXPECT_EQ(out.substr(out.size() - 4), " -1\n");
}

// A layer coloured from its soil (no given colours) is filled in its colour
// and its top line drawn in black: the black (" 50 0 0 0") comes between
// the band's polygon (" 18 4 ...") and its line (" 1 ...").
TEST_F(PfhSystemgrafik, LayerTopLineInBlack) {
  Current_PfhParam()->layer_display_mode = 0;
  OliPlot_Set_Colour_Output(1);
  const std::string out = Written([](FILE* f) { Print_Pfahl_Ansicht(f, 0, 0, 12.0, Project_Pfahl(90.0), 5, 0); });
  OliPlot_Set_Colour_Output(0);
  const size_t band = out.find("\n 18 4 ");
  ASSERT_NE(band, std::string::npos) << out;
  const size_t next = out.find('\n', band + 1) + 1;
  EXPECT_EQ(out.compare(next, 9, "50 0 0 0\n"), 0) << out.substr(band, 200);
  EXPECT_EQ(out.compare(next + 9, 3, " 1 "), 0) << out.substr(band, 200);
}

// The foot is drawn 1.4 m wide only for a bored pile with its enlargement;
// a driven concrete or steel pile whose document still carries the switch
// keeps its shaft width of 0.88 m down to the foot.
TEST_F(PfhSystemgrafik, OnlyABoredPileIsDrawnWithAnEnlargedFoot) {
  struct Case {
    int kind, steel, enlarged;
    double foot;
  };
  PfahlDaten& p = *Current_Pfahl();
  p.base_diameter = 1.4;
  for (const Case c : {Case{kBohrpfahl, 0, 1, 1.4}, Case{kBohrpfahl, 0, 0, 0.88}, Case{kRammpfahl, 1, 1, 0.88},
                       Case{kRammpfahl, 0, 1, 0.88}}) {
    p.pile_kind = c.kind;
    p.steel_profile = c.steel;
    p.enlarged_base = c.enlarged;
    const Pfh_Projektion r = Project_Pfahl(90.0);
    EXPECT_NEAR(r.wf, c.steel ? r.w : c.foot, 1e-9) << c.kind << " " << c.steel << " " << c.enlarged;
  }
}

// In the printed view as on the screen the layer's name is written after the
// pile's outline, over it, not hidden under the pile.
TEST_F(PfhSystemgrafik, PrintedLayerNameStandsOverThePile) {
  BodenProfil& soil = *Current_Pfahl_Boden();
  ASSERT_GE(soil.Anzahl, 1);
  std::snprintf(soil.Schichten[0].Bezeichnung, sizeof soil.Schichten[0].Bezeichnung, "Sand-Tongemisch");
  const std::string out = Written([](FILE* f) { Print_Pfahl_Ansicht(f, 0, 0, 12.0, Project_Pfahl(90.0), 8, 1); });
  const size_t label = out.find("\256Sand-Tongemisch\257");
  const size_t pile = out.find(" 18 6 ");  // the pile's outline, filled: six points
  ASSERT_NE(label, std::string::npos) << out;
  ASSERT_NE(pile, std::string::npos) << out;
  EXPECT_GT(label, pile);
}

TEST_F(PfhSystemgrafik, SystemPane) {
  // Range x ±3 m, z -3 .. 15.08 m: 33.19 px per m from the pane's top, the
  // axis in the pane's middle (x 200); the head at y 99.6.
  Draw_Pfahl_System(0, 0, 400, 600);
  EXPECT_EQ(Vuk_Screen_Pixel(200, 300), 0xC6C6C6) << "the pile";
  // The result plots beside it put the head at y 99.6 and the foot 12 m
  // below at 99.6 + 12 · 33.19 = 497.8.
  int head = 0, foot = 0;
  ASSERT_EQ(Get_Result_Axis_Pixels(&head, &foot), 1);
  EXPECT_EQ(head, 100);
  EXPECT_EQ(foot, 498);
  EXPECT_EQ(Vuk_Screen_Pixel(20, 50), 0xECFFFF) << "above the soil";
  EXPECT_EQ(Vuk_Screen_Pixel(60, 300), Vuk_Colour_Rgb(Pfahl_Farbe_Index(Current_PfhParam()->colours[0]))) << "the layer";
  // A steel profile is filled blue.
  Current_Pfahl()->steel_profile = 1;
  Clear_Px_Calls();
  Draw_Pfahl_System(0, 0, 400, 600);
  bool blue = false;
  for (const Px_Call& c : Px_Calls_Named("pxFill")) blue = blue || Vuk_Colour_Rgb(c.colour) == 0x60A0C0;
  EXPECT_TRUE(blue);
}

// In a narrow pane the pile's length stands left of its dimension line, not
// cut by the pane's edge; a layer's name too long for the room left of the
// pile stands clear of the pile and its dimensions.
TEST_F(PfhSystemgrafik, NarrowPaneKeepsTheLengthInsideAndTheLayerNameClearOfThePile) {
  BodenProfil& soil = *Current_Pfahl_Boden();
  ASSERT_GE(soil.Anzahl, 1);
  std::snprintf(soil.Schichten[0].Bezeichnung, sizeof soil.Schichten[0].Bezeichnung, "Sand-Tongemisch");
  soil.Anzahl = 1;
  Draw_Pfahl_System(0, 0, 150, 600);
  const Screen_Text* length = Find_Screen_Text("12.00");
  ASSERT_NE(length, nullptr);
  EXPECT_LE(length->right, 150);
  // Range x ±3 m, z -3 .. 15.08 m: min(600 / 18.08, 150 / 6) = 25 px per m;
  // the pile 0.88 m wide about x 75 (64 to 86), from the head at y 75 to
  // the foot at y 375.
  const Screen_Text* name = Find_Screen_Text("Sand-Tongemisch");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->right < 64 || name->left > 86 || name->top > 375 || name->bottom < 75)
      << "the name (" << name->left << ", " << name->top << ") - (" << name->right << ", " << name->bottom
      << ") lies on the pile";
  EXPECT_LE(name->right, 150);
  EXPECT_GE(name->left, 0);
  // The foot's horizontal dimension runs 40 pixels below it, at y 415.
  EXPECT_TRUE(name->bottom < 410 || name->top > 420) << "on the foot's dimension";
}

// The layers' names stand over the pile, white on a dark band and dark grey
// on a light one.
TEST_F(PfhSystemgrafik, LayerNamesReadOnTheirBands) {
  BodenProfil& soil = *Current_Pfahl_Boden();
  ASSERT_GE(soil.Anzahl, 1);
  std::snprintf(soil.Schichten[0].Bezeichnung, sizeof soil.Schichten[0].Bezeichnung, "Sand-Tongemisch");
  PfhParam& q = *Current_PfhParam();
  q.layer_display_mode = 1;
  const struct {
    const char* name;
    int r, g, b;
    uint32_t text;
  } cases[] = {{"dark red band", 144, 0, 0, 0xFFFFFF}, {"light sand band", 230, 210, 180, 0x3C3C3C}};
  for (const auto& c : cases) {
    q.colours[0] = Nearest_RGB_Color(c.r, c.g, c.b);
    Clear_Px_Calls();
    Draw_Pfahl_System(0, 0, 400, 600);
    const std::vector<Px_Call> calls = Px_Calls();
    size_t pile = 0, label = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].op == "pxFill" && Vuk_Colour_Rgb(calls[i].colour) == 0xC6C6C6) pile = i;
      if (calls[i].op == "pxText" && calls[i].text == "Sand-Tongemisch") label = i;
    }
    ASSERT_GT(label, 0u) << c.name;
    EXPECT_GT(label, pile) << c.name << ": over the pile";
    EXPECT_EQ(Vuk_Colour_Rgb(calls[label].colour), c.text) << c.name;
  }
}

// The main window's default system pane (180 wide less its strip gaps of
// 6: x 12 to 180) with the example's 20 m pile: the length beside its
// dimension line stays inside the pane and off the pile.
TEST_F(PfhSystemgrafik, DefaultPaneKeepsTheLengthOffThePile) {
  // Range x ±5 m (a quarter of the length), z -5 .. 20 + max(4, 5.2 D);
  // 168 / 10 = 16.8 px per m governs (the height allows 905 / 29.6 = 30.6).
  // The axis at x 96, the head at y 45 + 5 · 16.8 = 129, the foot at 465;
  // the line 40 px right of the shaft, the pile's right edge at
  // 96 + 16.8 D / 2.
  struct Case {
    double diameter;
    double right_edge;
  };
  for (const Case c : {Case{0.88, 103.4}, Case{1.2, 106.1}, Case{1.5, 108.6}}) {
    SCOPED_TRACE(c.diameter);
    Current_Pfahl()->foot[2] = 20.0;
    Current_Pfahl()->shaft_diameter = c.diameter;
    Draw_Pfahl_System(12, 45, 180, 950);
    EXPECT_EQ(Vuk_Screen_Pixel(static_cast<int>(c.right_edge) - 1, 300), 0xC6C6C6) << "the pile";
    const Screen_Text* length = Find_Screen_Text("20.00");
    ASSERT_NE(length, nullptr);
    EXPECT_GT(length->left, c.right_edge + 1) << "on the pile";
    EXPECT_LE(length->right, 180);
    EXPECT_GT(length->top, 129);
    EXPECT_LT(length->bottom, 465) << "beside the pile, not above or below it";
  }
}

}  // namespace pfh_systemgrafik_test
