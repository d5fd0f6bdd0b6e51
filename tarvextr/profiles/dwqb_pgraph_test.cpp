#include "tarvextr/profiles/dwqb_pgraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/lineal.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"

namespace dwqb_pgraph_test {

struct Outline_Deleter {
  void operator()(Profil_Outline* o) const { Free_Profil_Outline(o); }
};
using Outline_Ptr = std::unique_ptr<Profil_Outline, Outline_Deleter>;

class Pgraph : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;  // real outlines, as the program's set-up has it
  }
};

std::vector<std::string> Lines_Of(FILE* f) {
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Shoelace area of a segment's polygon.
double Polygon_Area(const Outline_Segment& s) {
  double a = 0;
  for (int k = 0; k < s.polygon_count; ++k) {
    const int n = (k + 1) % s.polygon_count;
    a += s.polygon_y[k] * s.polygon_z[n] - s.polygon_y[n] * s.polygon_z[k];
  }
  return std::fabs(a) / 2;
}

TEST_F(Pgraph, RecordsRefuseWhatIsOutside) {
  Outline_Ptr o(New_Profil_Outline(2, 1));
  ASSERT_TRUE(o);
  EXPECT_EQ(Set_Outline_Point(nullptr, 0, 1, 1), 0);
  EXPECT_EQ(Set_Outline_Point(o.get(), 2, 1, 1), 0);
  EXPECT_EQ(Set_Outline_Point(o.get(), 1, 1, 1), 1);
  EXPECT_EQ(Set_Outline_Segment(o.get(), 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0) << "segment index";
  EXPECT_EQ(Set_Outline_Segment(o.get(), 0, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0) << "end point";
  EXPECT_EQ(o->points[0].kind, 0);
  EXPECT_EQ(Set_Outline_Segment(o.get(), 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(o->points[0].kind, 1);
  EXPECT_EQ(o->points[1].kind, 1);
  EXPECT_EQ(Build_Outline_Polygons(nullptr), 0);
}

// A flat bar 10 × 1 is one wall polygon: the rectangle from (0, 0) to
// (1, 10), area 10; written into a box 10 wide and 100 high at the scale
// min(10/1, 100/10) = 10, every edge of it edged (no seams).
TEST_F(Pgraph, FlatBarIsOnePolygonWithAllItsEdges) {
  Outline_Ptr o(New_Outline_Flat(10, 1));
  ASSERT_TRUE(o);
  ASSERT_EQ(Build_Outline_Polygons(o.get()), 1);
  const Outline_Segment& s = o->segments[0];
  ASSERT_GE(s.polygon_count, 4);
  EXPECT_NEAR(Polygon_Area(s), 10.0, 1e-9);
  EXPECT_NEAR(o->y_min, 0, 1e-9);
  EXPECT_NEAR(o->y_max, 1, 1e-9);
  EXPECT_NEAR(o->z_min, 0, 1e-9);
  EXPECT_NEAR(o->z_max, 10, 1e-9);

  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  Write_Profil_Outline_OLI(f, o.get(), 0, 0, 10, 100);
  const std::vector<std::string> lines = Lines_Of(f);
  std::fclose(f);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "  4 2");
  EXPECT_EQ(lines[1], " 20 0");
  EXPECT_EQ(lines[2], " 61");
  EXPECT_EQ(lines[3], " 50 79 133 162");
  EXPECT_EQ(lines[4], " 59");
  EXPECT_EQ(lines[5], " 20 33");
  EXPECT_EQ(lines[6], " 60");
  EXPECT_EQ(lines[7], " 18 " + std::to_string(s.polygon_count));
  int edges = 0;
  for (const std::string& l : lines) edges += l.rfind("1 ", 0) == 0;
  EXPECT_EQ(edges, s.polygon_count);
  // The corner (y 0, z 0) lies at x = (1 − 0)·10, y = (10 − 0)·10.
  bool corner = false;
  for (const std::string& l : lines) corner |= l == " 10.000000 100.000000";
  EXPECT_TRUE(corner);
}

// An I: the seams where the web meets the flanges are not edged, the outer
// contour is; colours set back to 0x40000000 are the defaults again.
TEST_F(Pgraph, SeamsOfAnIAreNotEdged) {
  Outline_Ptr o(New_Outline_I(30, 15, 15, 1.07, 1.07, 0.71));
  ASSERT_TRUE(o);
  EXPECT_EQ(o->points[1].kind, 3);
  EXPECT_EQ(o->points[0].kind, 1);
  Set_Outline_Colors(5, 6, 0, 7, 8);
  Set_Outline_Colors(0x40000000, 0x40000000, 1, 0x40000000, 0x40000000);
  Vuk_Set_Screen_Size(400, 400);
  Clear_Px_Calls();
  Draw_Profil_Outline(o.get(), 10, 10, 310, 310);
  int edges = 0, seams = 0;
  for (int j = 0; j < 5; ++j) {
    const Outline_Segment& s = o->segments[j];
    ASSERT_GT(s.polygon_count, 1) << j;
    edges += s.polygon_count;
    for (int k = 0; k < s.polygon_count; ++k) {
      const int n = (k + 1) % s.polygon_count;
      for (int p : {1, 4})
        if ((s.polygon_y[k] == o->points[p].y && s.polygon_z[k] == o->points[p].z) ||
            (s.polygon_y[n] == o->points[p].y && s.polygon_z[n] == o->points[p].z)) {
          ++seams;
          break;
        }
    }
  }
  EXPECT_GT(seams, 0) << "the walls' contours run to the junctions";
  const std::vector<Px_Call> fills = Px_Calls_Named("pxFill");
  std::vector<Px_Call> lines;
  for (const Px_Call& c : Px_Calls_Named("pxLine"))
    if (c.colour == 0) lines.push_back(c);
  EXPECT_EQ(fills.size(), 5u);
  EXPECT_EQ(static_cast<int>(lines.size()), edges - seams);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].colour, Nearest_RGB_Color(129, 157, 186));
  // The ruler: the I is 15 wide and 30 high in the 300-pixel box, scale 10;
  // its viewport is the picture (10, 10)-(160, 310) with 20 pixels around,
  // all four edges, in the default ruler colours.
  EXPECT_EQ(Px_Calls_Named("pxRect").size(), 4u);
  const Lineal_State& r = Current_Lineal();
  EXPECT_EQ(r.type, 15);
  EXPECT_EQ(r.viewport_id, 17);
  EXPECT_EQ(r.x1, -10);
  EXPECT_EQ(r.y1, -10);
  EXPECT_EQ(r.x2, 180);
  EXPECT_EQ(r.y2, 330);
  EXPECT_EQ(r.colour[0], Nearest_RGB_Color(237, 228, 203));
  EXPECT_EQ(r.colour[1], Nearest_RGB_Color(168, 137, 57));
  EXPECT_DOUBLE_EQ(Ruler_Model_To_X(o->y_max), 10) << "y runs leftwards from the box's left edge";
  EXPECT_DOUBLE_EQ(Ruler_Model_To_Y(o->z_min + 3), 40);
  EXPECT_DOUBLE_EQ(Ruler_X_To_Model(Ruler_Model_To_X(4.25)), 4.25);
  EXPECT_DOUBLE_EQ(Ruler_Y_To_Model(Ruler_Model_To_Y(17.5)), 17.5);
  // Rulers off: nothing but the polygons.
  Set_Outline_Colors(0x40000000, 0x40000000, 0, 0x40000000, 0x40000000);
  Clear_Px_Calls();
  Draw_Profil_Outline(o.get(), 10, 10, 310, 310);
  EXPECT_TRUE(Px_Calls_Named("pxRect").empty());
  EXPECT_EQ(static_cast<int>(Px_Calls_Named("pxLine").size()), edges - seams);
  EXPECT_EQ(Px_Calls_Named("pxFill").size(), 5u);
}

TEST_F(Pgraph, ParametricShapes) {
  Outline_Ptr t(New_Outline_Tube(20, 20, 1));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->segment_count, 2);
  EXPECT_EQ(t->segments[0].rise, -9.5) << "mid-line radius (20 - 1)/2";
  t.reset(New_Outline_Tube(20, 10, 1));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->segment_count, 4) << "an ellipse of four arcs";
  Outline_Ptr a(New_Outline_Angle(10, 8, 1, 2));
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->points[0].y, 7);  // b − tv/2
  EXPECT_DOUBLE_EQ(a->points[1].z, 9.5);  // h − th/2
  EXPECT_DOUBLE_EQ(a->segments[0].t_start, 2);
  EXPECT_EQ(a->points[1].kind, 2);
  Outline_Ptr c(New_Outline_Channel(20, 8, 1.1, 0.7));
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->points[1].y, 8 - 0.35, 1e-6) << "web at b - s/2";
  Outline_Ptr i(New_Outline_I(30, 10, 20, 1, 2, 1));
  ASSERT_TRUE(i);
  EXPECT_DOUBLE_EQ(i->points[1].y, 10) << "web on the wider flange's axis";
  EXPECT_DOUBLE_EQ(i->points[4].z, 29);
  // A hollow rectangle 20 × 10: its contours span the whole section.
  Outline_Ptr r(New_Outline_Hollow_Rect(20, 10, 1, 1));
  ASSERT_TRUE(r);
  ASSERT_EQ(Build_Outline_Polygons(r.get()), 1);
  EXPECT_NEAR(r->y_max - r->y_min, 10, 1e-9);
  EXPECT_NEAR(r->z_max - r->z_min, 20, 1e-9);
}

// A round bar record (no outline) is drawn as a polygon of 60 points,
// every edge of it.
TEST_F(Pgraph, RoundBarIsASixtyPointPolygon) {
  Profil_DB_Record bar{};
  bar.letter = 'O';
  bar.values[0] = 4;
  Vuk_Set_Screen_Size(200, 200);
  Clear_Px_Calls();
  Draw_Profil_DB_Bar(&bar, 0, 0, 100, 100);
  const std::vector<Px_Call> fills = Px_Calls_Named("pxFill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].args[0], 60);
  int edges = 0;
  for (const Px_Call& c : Px_Calls_Named("pxLine")) edges += c.colour == 0;
  EXPECT_EQ(edges, 60);
  EXPECT_EQ(Px_Calls_Named("pxRect").size(), 4u) << "with its ruler";
}

double Total_Area(Profil_Outline* o) {
  double a = 0;
  for (int j = 0; j < o->segment_count; ++j) a += Polygon_Area(o->segments[j]);
  return a;
}

// Boxes: the walls' contours tile the section without gaps or overlaps, so
// their areas add up to the plates' areas by hand.
TEST_F(Pgraph, BoxOutlinesCloseAndTileTheSection) {
  struct Case {
    const char* name;
    Outline_Ptr o;
    int points, segments;
    double area, width;
  };
  Case cases[] = {
      // Webs at e 4 from the edges: 2·20·1 + 2·0.8·(30 − 2) = 84.8.
      {"overhanging", Outline_Ptr(New_Outline_Box(30, 20, 1, 0.8, 4)), 8, 8, 84.8, 20},
      // e ≤ s/2: flush webs, the hollow rectangle 20·30 − 18.4·28 = 84.8.
      {"flush", Outline_Ptr(New_Outline_Box(30, 20, 1, 0.8, 0.2)), 4, 4, 84.8, 20},
      // Top flange 2 thick overhanging 5 on both sides, bottom overhang 0.4
      // not above half of 1: (20 + 10)·2 + 20·1 + 2·1·(30 − 3) = 134.
      {"own flanges", Outline_Ptr(New_Outline_Box_Flanges(30, 20, 1, 2, 1, 0.4, 5)), 6, 6, 134, 30},
      // Both overhanging by 3: 26·1 + 26·1 + 2·1·28 = 108.
      {"variant", Outline_Ptr(New_Outline_Box_Variants(30, 20, 20, 1, 1, 1, 3, 3)), 8, 8, 108, 26},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.o);
    EXPECT_EQ(c.o->point_count, c.points);
    EXPECT_EQ(c.o->segment_count, c.segments);
    for (int i = 0; i < c.o->point_count; ++i) EXPECT_GE(c.o->points[i].kind, 1) << "point " << i << " unused";
    ASSERT_EQ(Build_Outline_Polygons(c.o.get()), 1);
    EXPECT_NEAR(Total_Area(c.o.get()), c.area, 1e-9);
    EXPECT_NEAR(c.o->y_max - c.o->y_min, c.width, 1e-9);
    EXPECT_NEAR(c.o->z_max - c.o->z_min, 30, 1e-9);
  }
  // An open trough with inclined webs: four points, three walls, the web
  // tops at the upper edge with nothing between them.
  Outline_Ptr trough(New_Outline_Box_Variants(20, 20, 10, 1, 0, 1, 0, 0));
  ASSERT_TRUE(trough);
  EXPECT_EQ(trough->point_count, 4);
  EXPECT_EQ(trough->segment_count, 3);
  EXPECT_EQ(trough->points[0].z, 0);
  EXPECT_EQ(trough->points[0].kind, 1);
  EXPECT_NEAR(trough->points[0].y - trough->points[1].y, 19, 1e-12) << "web centres (20 - 1) apart";
  EXPECT_FALSE(Outline_Ptr(New_Outline_Box_Variants(20, 20, 10, 1, 0, 0, 0, 0))) << "no flange at all";
  EXPECT_FALSE(Outline_Ptr(New_Outline_Box(2, 20, 1, 0.8, 4))) << "flanges fill the height";
  EXPECT_FALSE(Outline_Ptr(New_Outline_Box(30, 20, 1, 0.8, 10))) << "webs on the axis";
}

}  // namespace dwqb_pgraph_test
