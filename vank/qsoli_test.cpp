#include "vank/qsoli.h"

#include <gtest/gtest.h>

#include <string>

#include "bexacalc/beammember.h"
#include "itools/drawing.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "vank/vankbeam.h"

namespace qsoli_test {

using testing_files::Stream;

struct Data {
  AbschnittData d;
  Data() { EXPECT_EQ(Init_AbschnittData(&d), 1); }
  ~Data() { Release_AbschnittData(&d); }
  AbschnittQuerschnitt& q() { return d.querschnitt; }
};

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// A rectangle through the editor's path: dimensions, then the geometry.
void Rechteck(AbschnittQuerschnitt& q, double b, double h, double b_end, double h_end) {
  q.kind = kQuerschnittRechteck;
  q.start.dimension1 = b;
  q.start.dimension2 = h;
  q.end.dimension1 = b_end;
  q.end.dimension2 = h_end;
  q.tapered = b != b_end || h != h_end;
  Update_Querschnitt_Geometrie(&q);
}

// What follows the marker up to the next pen change.
std::string Block(const std::string& s, const std::string& marker) {
  const size_t p = s.find(marker);
  if (p == std::string::npos) return "";
  const size_t e = s.find(" 4 ", p + marker.size());
  return s.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

std::string Plot(const AbschnittData& d, double t) {
  Stream out;
  Plot_Querschnitt_OLI(out.f, 10.0, &d, t, 0.0, 1);
  return out.Bytes();
}

TEST(QuerschnittDrawing, PositionsOutsideTheSectionDrawItsEnds) {
  // 0.4 × 0.6 m at the start narrowing to 0.2 × 0.3 m; 100 pixels per m,
  // the origin at pixel (200, 200), z upwards.
  Data a;
  Rechteck(a.q(), 0.4, 0.6, 0.2, 0.3);
  a.q().group_count = 0;
  const int concrete = 0xC6C6C6;  // the screen's RGB of 198, 198, 198
  // (y, z) = (0.15, 0.25) lies inside the start only.
  auto Inside_Drawn = [&](double t) {
    pxFgc(WHITE_CI);
    pxRect(0, 0, 400, 400);
    Set_Drawing_Transform(-2.0, 2.0, 0.0, 100.0, -100.0);
    Draw_Querschnitt_At(&a.d, t);
    return Vuk_Screen_Pixel(215, 175) == concrete;
  };
  EXPECT_TRUE(Inside_Drawn(0.0));
  EXPECT_TRUE(Inside_Drawn(-0.5)) << "below 0: the start";
  EXPECT_FALSE(Inside_Drawn(1.0));
  EXPECT_FALSE(Inside_Drawn(1.5)) << "above 1: the end";
}

TEST(QuerschnittDrawing, DrawOperationPutsTheSectionWhereTheViewMapsIt) {
  Data a;
  Rechteck(a.q(), 0.4, 0.6, 0.4, 0.6);
  BeamMember m{};
  m.data = &a.d;
  // The view: 200 pixels per m, section origin at (300, 300), z upwards.
  static const auto to = [](double y, double z, int* sx, int* sy) {
    *sx = static_cast<int>(300 + 200 * y);
    *sy = static_cast<int>(300 - 200 * z);
  };
  static const auto from = [](int sx, int sy, double* y, double* z) {
    *y = (sx - 300) / 200.0;
    *z = (300 - sy) / 200.0;
  };
  void (*t1)(double, double, int*, int*) = to;
  void (*t2)(int, int, double*, double*) = from;
  pxFgc(WHITE_CI);
  pxRect(0, 0, 700, 700);
  Draw_Abschnitt_Section(&m, 0.0, 100.0, reinterpret_cast<const void*>(t1), reinterpret_cast<const void*>(t2));
  const int concrete = 0xC6C6C6;
  // (0.15, 0.25) is inside at pixel (330, 250); (0.25, 0.35) outside at (350, 230).
  EXPECT_EQ(Vuk_Screen_Pixel(330, 250), concrete);
  EXPECT_NE(Vuk_Screen_Pixel(350, 230), concrete);
  // Nothing without data.
  m.data = nullptr;
  pxFgc(WHITE_CI);
  pxRect(0, 0, 700, 700);
  Draw_Abschnitt_Section(&m, 0.0, 100.0, reinterpret_cast<const void*>(t1), reinterpret_cast<const void*>(t2));
  EXPECT_EQ(Vuk_Screen_Pixel(330, 250), 0xFFFFFF);
}

TEST(QuerschnittDrawing, OutputListDrawsBarsArcsAndDimensions) {
  Data a;
  Set_Kreis_Querschnitt(&a.q(), 0.5, 0.5);
  Update_Querschnitt_Geometrie(&a.q());
  Bewehrungsgruppe& g = a.q().groups[0];
  a.q().group_count = 1;
  g.kind = 0;
  g.count = 4;
  g.second_area = 4 * 3.14159e-4;
  for (int i = 0; i < 4; ++i) g.y_start[i] = g.y_end[i] = g.z_start[i] = g.z_end[i] = 0.1 * (i - 2);
  const std::string circle = Plot(a.d, 0.0);
  EXPECT_EQ(Count(Block(circle, " 4 3\n"), " 18 32 "), 4) << "one filled circle per bar";
  EXPECT_EQ(circle.substr(circle.size() - 4), " -1\n");
  g.count = 0;
  EXPECT_EQ(Count(Block(Plot(a.d, 0.0), " 4 3\n"), " 18 32 "), 0) << "a group without positions draws nothing";
  // The outline of the circle: the full arc, 32 chords of 11.25° (the
  // writer's step for sweeps above 180°).
  EXPECT_EQ(Count(Block(circle, " 4 1\n"), "\n 1 "), 32);
  // Dimensions: the circle only its diameter, vertical; the rectangle
  // width and height; the ring outer and inner diameter.
  EXPECT_EQ(Count(circle, "210 \xAE"), 2 + 1) << "y and z of the axes, then D";
  EXPECT_NE(circle.find("\xAE" "50\xAF"), std::string::npos);
  Data r;
  Rechteck(r.q(), 0.3, 0.5, 0.3, 0.5);
  r.q().group_count = 0;
  const std::string rectangle = Plot(r.d, 0.0);
  EXPECT_NE(rectangle.find("\xAE" "30\xAF"), std::string::npos);
  EXPECT_NE(rectangle.find("\xAE" "50\xAF"), std::string::npos);
  EXPECT_EQ(Count(Block(rectangle, " 4 1\n"), "\n 1 "), 4) << "a polyline";
  EXPECT_EQ(Plot(r.d, 0.0), Plot(r.d, -3.0)) << "t clamped";
  Data ring;
  ring.q().kind = kQuerschnittKreisring;
  ring.q().start.dimension1 = 0.4;
  ring.q().start.dimension2 = 0.3;
  ring.q().a = ring.q().ai = 0.0;
  Update_Querschnitt_Geometrie(&ring.q());
  ring.q().group_count = 0;
  const std::string ringed = Plot(ring.d, 0.0);
  EXPECT_NE(ringed.find("\xAE" "40\xAF"), std::string::npos) << ringed;
  EXPECT_NE(ringed.find("\xAE" "30\xAF"), std::string::npos);
}

}  // namespace qsoli_test
