#include "tarvextr/profiles/qimport_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tarvextr/profiles/qimport.h"

namespace qimport_text_test {

QImport_Entry* Entry(int kind, const char* text) {
  QImport_Entry* e = New_QImport_Entry();
  e->kind = kind;
  std::snprintf(e->name, sizeof e->name, "%-24s", "Q");
  e->text_length = static_cast<int>(std::strlen(text)) + 1;
  e->text = static_cast<char*>(std::malloc(e->text_length));
  std::memcpy(e->text, text, e->text_length);
  return e;
}

TEST(QImportTextTest, ValuesAreReadOnlyAfterTheValuesLine) {
  const QImport_Entry* e = Entry(1, "\n.IT_ 5\nVALUES\n.A__ 12.5\n.W1- -3\n.W1+ 7\n.W2+\n");
  double v = 0;
  EXPECT_EQ(Get_QImport_Value(e, ".W1+", &v), 1);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(Get_QImport_Value(e, ".W1-", &v), 1);
  EXPECT_EQ(v, -3);
  v = 99;
  EXPECT_EQ(Get_QImport_Value(e, ".IT_", &v), 0);  // above VALUES
  EXPECT_EQ(Get_QImport_Value(e, ".W2+", &v), 0);  // no number
  EXPECT_EQ(Get_QImport_Value(e, ".CM_", &v), 0);
  EXPECT_EQ(v, 99);
  EXPECT_EQ(Get_QImport_Value(Entry(1, "\n.A__ 1\n"), ".A__", &v), 0);
}

TEST(QImportTextTest, WallLinesGiveDirectionsAndCornersAboutTheCentroid) {
  // A wall of 2 cm from (-5, 3) to (15, 3); centroid (5, 3).
  const QImport_Entry* e = Entry(1, "\nVALUES\n.EY_ 5\n.EZ_ 3\nNODES 2\n1 -5 3\n2 15 3\nLINES 1\n1 1 2 2.0\n");
  ASSERT_EQ(Prepare_QImport_Line_Model(e), 1);
  EXPECT_EQ(Prepare_QImport_Line_Model(e), 1);
  EXPECT_EQ(Count_QImport_Line_Points(e, 0), 4);
  EXPECT_EQ(Count_QImport_Line_Points(e, 1), 0);
  QImport_Vector d, p;
  ASSERT_EQ(Get_QImport_Line_Direction(e, 0, 1, &d), 1);
  EXPECT_EQ(d.y, 1);
  EXPECT_EQ(d.z, 0);
  ASSERT_EQ(Get_QImport_Line_Direction(e, 0, 0, &d), 1);  // right of the way
  EXPECT_EQ(d.z, -1);
  EXPECT_EQ(Get_QImport_Line_Direction(e, 0, 5, &d), 0);
  int corner = 0;
  ASSERT_EQ(Get_QImport_Line_Corner(e, 0, 2, &corner, &p, &d), 1);
  EXPECT_EQ(corner, 1);
  EXPECT_DOUBLE_EQ(p.y, 10);  // end (10, 0) shifted left by t/2
  EXPECT_DOUBLE_EQ(p.z, 1);
  EXPECT_NEAR(d.y, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(d.z, std::sqrt(0.5), 1e-15);

  // A line naming an unknown node, and counts above the lines present.
  EXPECT_EQ(Prepare_QImport_Line_Model(Entry(1, "\nNODES 2\n1 0 0\n2 1 0\nLINES 1\n1 1 3 1\n")), 0);
  EXPECT_EQ(Prepare_QImport_Line_Model(Entry(1, "\nNODES 9\n1 0 0\nLINES 1\n1 1 1 1\n")), 0);
  EXPECT_EQ(Prepare_QImport_Line_Model(Entry(1, "\nNODES 1\n1 0 0\nLINES 5\n")), 0);
  EXPECT_EQ(Count_QImport_Line_Points(e, 0), 0);  // the failed preparation forgot it
}

TEST(QImportTextTest, PolygonsExpandArcsAndGiveNormalsAndCorners) {
  // POLYS 0 is one polygon: a half circle of radius 1 over a 2 cm chord
  // (arc value 0.5: s = 1, h = 0, angle pi, 5 pi rounded = 16 points).
  const QImport_Entry* arc = Entry(2, "\nVALUES\n.EY_ 1\nPOLYS 0\n2\n1 0 0 0.5\n2 2 0 0\n");
  ASSERT_EQ(Prepare_QImport_Polygon_Model(arc), 1);
  ASSERT_EQ(Count_QImport_Polygon_Points(arc, 0), 18);
  int flag = 0;
  QImport_Vector p, d;
  for (int i = 1; i <= 16; ++i) {
    ASSERT_EQ(Get_QImport_Polygon_Corner(arc, 0, i, &flag, &p, &d), 1);
    EXPECT_NEAR(std::hypot(p.y, p.z), 1, 1e-12) << i;  // centre (1, 0) is the centroid
  }

  // Unit square: edge normals and the bisectors at its corners; a point on
  // an edge has no direction.
  const QImport_Entry* sq = Entry(2, "\nPOLYS 0\n5\n1 0 0 0\n2 0.5 0 0\n3 1 0 0\n4 1 1 0\n5 0 1 0\n");
  ASSERT_EQ(Prepare_QImport_Polygon_Model(sq), 1);
  EXPECT_EQ(Count_QImport_Polygon_Points(arc, 0), 0);  // one model at a time
  ASSERT_EQ(Get_QImport_Polygon_Edge_Normal(sq, 0, 0, &d), 1);
  EXPECT_EQ(d.y, 0);
  EXPECT_EQ(d.z, -1);
  ASSERT_EQ(Get_QImport_Polygon_Corner(sq, 0, 5, &flag, &p, &d), 1);  // the first point again
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(p.y, 0);
  EXPECT_NEAR(d.y, -std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(d.z, -std::sqrt(0.5), 1e-15);
  ASSERT_EQ(Get_QImport_Polygon_Corner(sq, 0, 1, &flag, &p, &d), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Get_QImport_Polygon_Corner(sq, 0, 6, &flag, &p, &d), 0);

  // Counts above the lines present, a short point line, a freed entry.
  EXPECT_EQ(Prepare_QImport_Polygon_Model(Entry(2, "\nPOLYS 1\n1\n1 0 0 0\n")), 0);
  EXPECT_EQ(Prepare_QImport_Polygon_Model(Entry(2, "\nPOLYS 0\n3\n1 0 0 0\n2 1 0\n3 1 1 0\n")), 0);
  QImport_Entry* gone = Entry(2, "\nPOLYS 0\n1\n1 0 0 0\n");
  ASSERT_EQ(Prepare_QImport_Polygon_Model(gone), 1);
  Free_QImport_Entry(gone);
  EXPECT_EQ(Count_QImport_Polygon_Points(gone, 0), 0);
}

}  // namespace qimport_text_test
