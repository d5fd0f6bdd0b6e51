#include "tarvextr/profiles/qimport_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/thinwall/wallmodel.h"

namespace qimport_print_test {

QImport_Entry* Entry(int kind, const char* name, const char* text) {
  QImport_Entry* e = New_QImport_Entry();
  e->kind = kind;
  std::snprintf(e->name, sizeof e->name, "%-24s", name);
  e->text_length = static_cast<int>(std::strlen(text)) + 1;
  e->text = static_cast<char*>(std::malloc(e->text_length));
  std::memcpy(e->text, text, e->text_length);
  return e;
}

// A closed square box 10 x 10 cm of 1 cm walls, centroid in the middle.
const char kBox[] =
    "\nOBJECT\n1 0 1\n«Kasten                  »\n"
    "NODES 4\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n"
    "LINES 4\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 4 1 1\n"
    "VALUES\n.EY_ 5\n.EZ_ 5\n";

std::string Printed(const QImport_Entry* e, int flags) {
  testing_files::Stream out;
  Print_QImport_Line_Graphic(out.f, e, flags);
  return out.Bytes();
}

TEST(QImportPrintTest, LineGraphicOfASquareBoxIsSevenCentimetresWide) {
  const std::string page = Printed(Entry(1, "Kasten", kBox), 0);
  // E = F = 10 + 1 = 11; margin a = sqrt(22²/4 + 121/2) - 11 = 2.4722 (E = F = 13.4722): the
  // ratio 1 draws 7 x 7 cm, size 1710 · 49 = 83790; the frame is
  // 10 (G ± E)/2 with G = 10: 117.36097 and -17.36097.
  const std::string head = "#SETFLAGS\n 4295\n\n#SETYPOS\n768 1\n#SHOWGRAFIC\n1 0 1\n Sonderquerschnitt: Kasten"
                           "                  \n importiert aus dem Programm ╬H╬_KX-LIRO╬r,  Typ: dünnwandig\n"
                           "0 0 0\n83790\n117.360968 -17.360968 117.360968 -17.360968\n20 11\n18 4\n";
  EXPECT_EQ(page.substr(0, head.size()), head);
  // Wall 1 from (0, 0) to (10, 0), half-width 0.5: corners in mm.
  EXPECT_NE(page.find("18 4\n0.00 5.00  0.00 -5.00  100.00 -5.00  100.00 5.00\n"), std::string::npos);
  EXPECT_NE(page.find(" 9 50.000000 0.000000 50.000000 0.000000 210 «1 »\n"), std::string::npos);
  // Label size c = 10 E / W = 19.24599: node 3 at (100 - 0.2 c, 100 - 0.1 c).
  EXPECT_NE(page.find(" 9 96.150802 98.075401 96.150802 98.075401 210 « 3  »\n"), std::string::npos);
  // Centroid arrows (half the distance to the nearest edge of the extent,
  // 0.5 · 6.73610 = 3.36805 cm) and the S.
  EXPECT_NE(page.find(" 1 50.000000 50.000000 83.680484 50.000000\n"), std::string::npos);
  EXPECT_NE(page.find("210 «m»\n"), std::string::npos);
  EXPECT_NE(page.find("210 «n»\n"), std::string::npos);
  EXPECT_NE(page.find("210 «S»\n"), std::string::npos);
  EXPECT_NE(page.find("#SETMARGINS\n257 8.500000 0\n#SETYPOS\n1024 1\n#SETYPOS\n256 1.0\n"), std::string::npos);
  EXPECT_NE(page.find(" ╬b   3╬r    100.0   100.0\n"), std::string::npos);
  EXPECT_NE(page.find(" ╬b   4╬r     4    1   10.0\n"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 33), "#SETMARGINS\n257 0 0\n#SETYPOS\n4 0\n");
}

TEST(QImportPrintTest, WithoutTitleCentroidOrBlocks) {
  std::string box = kBox;
  box.resize(box.find("VALUES"));
  const std::string page = Printed(Entry(1, "Kasten", box.c_str()), kQImportPageNoTitle);
  EXPECT_EQ(page.find("Sonderquerschnitt"), std::string::npos);
  EXPECT_NE(page.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n83790\n"), std::string::npos);
  EXPECT_EQ(page.find("#SETYPOS\n256 1.0\n"), std::string::npos);
  EXPECT_EQ(page.find("«S»"), std::string::npos);
  EXPECT_EQ(page.find("«m»"), std::string::npos);

  // A missing block or a line to an unknown node: nothing at all.
  EXPECT_EQ(Printed(Entry(1, "ohne", "\nNODES 1\n1 0 0\n"), 0), "");
  EXPECT_EQ(Printed(Entry(1, "lose", "\nNODES 1\n1 0 0\nLINES 1\n1 1 9 1\n"), 0), "");

  // A tall section: 9 cm high, the tables beside it.
  const std::string tall = Printed(Entry(1, "Steg", "\nNODES 2\n1 0 0\n2 0 30\nLINES 1\n1 1 2 1\n"), 0);
  EXPECT_NE(tall.find("#SETMARGINS\n257 "), std::string::npos);
  EXPECT_EQ(tall.find("#SETMARGINS\n257 8.500000"), std::string::npos);
}

TEST(QImportPrintTest, MarkedSectionsChooseTheirPages) {
  QImport_Entry* thin = Entry(1, "Kasten", kBox);
  QImport_Entry* thick = Entry(2, "Vollquerschnitt",
                               "\nOBJECT\n2 0 1\nPOLYS 0\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n"
                               "VALUES\n.A__ 12.5\n.W1- -20\n");
  Entry(1, "nicht markiert", kBox);
  Mark_QImport_Entry(thin);
  Mark_QImport_Entry(thick);
  testing_files::Stream out;
  Print_Marked_QImport_Sections_Ex(out.f, kQImportPageValues);
  const std::string pages = out.Bytes();
  EXPECT_EQ(pages.find("nicht markiert"), std::string::npos);
  // The thin-walled one: its line graphic (no wall model), then the table.
  const size_t graphic = pages.find("Sonderquerschnitt: Kasten");
  const size_t table = pages.find(
      "#SHOWTABLE\n1 0 1\n Sonderquerschnitt: Vollquerschnitt         \n"
      " importiert aus dem Programm ╬H╬_KX-LIRO╬r,  Typ: dickwandig (ohne Abbildung)\n 1 0 -1 -1 0\n Kennwerte\n"
      "     Querschnittsfläche         A   =        12.50 cm╬/2╬r\n"
      "     Widerstandsmoment          W┴- =        20.00 cm╬/3╬r\n#END_OF_TEXT\n");
  ASSERT_NE(graphic, std::string::npos);
  ASSERT_NE(table, std::string::npos);
  EXPECT_LT(graphic, table);
}

TEST(QImportPrintTest, PictureFillsTheWallsAndTheBackground) {
  Vuk_Set_Screen_Size(200, 200);
  // One wall across the middle of a unit picture: 100 px per unit.
  const QImport_Entry* e = Entry(1, "Bild", "\nOBJECT\n1 0 1\nPICTURE 1\n-0.4 0 0.4 0 0.2\n");
  Draw_QImport_Picture(e, 0, 0, 120, 120, 10, 3);
  EXPECT_EQ(Vuk_Screen_Pixel(60, 60), 0x80C0C0);
  EXPECT_EQ(Vuk_Screen_Pixel(5, 5), 0xFFFBF0);
  EXPECT_EQ(Vuk_Screen_Pixel(60, 80), 0xFFFBF0);
  // The kind filter leaves a thick-walled filter's rectangle empty.
  Draw_QImport_Picture(e, 0, 0, 120, 120, 10, 2);
  EXPECT_EQ(Vuk_Screen_Pixel(60, 60), 0xFFFBF0);
}

// The box with its wall lines (1 cm, square ends, no fillets) and values.
const char kBoxWalls[] =
    "\nOBJECT\n1 0 1\n«Kasten                  »\n"
    "NODES 4\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n"
    "LINES 4\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 4 1 1\n"
    "NEWLINES\n1 1 2 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n2 2 3 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n"
    "3 3 4 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n4 4 1 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n -1\n"
    "VALUES\n.EY_ 5\n.EZ_ 5\n.YMN -5.5\n.YMX 5.5\n.ZMN -5.5\n.ZMX 5.5\n.A__ 40\n.I11 700\n.CM_ 0\n";

TEST(QImportPrintTest, WallModelOfTheBoxReachesTheWallFaces) {
  // Centre lines 0 .. 10 cm moved by the centroid (5, 5), walls of 1 cm:
  // the outline reaches ±5.5 cm.
  const Profile_Wall_Model_Ops& ops = Use_Profile_Wall_Model();
  Profile_Wall_Model* m = ops.create(4, 4);
  const double ys[4] = {-5, 5, 5, -5}, zs[4] = {-5, -5, 5, 5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ops.set_node(m, i, ys[i], zs[i]), 1);
  EXPECT_EQ(ops.set_node(m, 4, 0, 0), 0) << "index out of range";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ops.set_wall(m, i, i, (i + 1) % 4, 0, 1, 1, 0, 0, 0, 0, 0, 0), 1);
  double e[4] = {};
  EXPECT_EQ(ops.draw(nullptr, m, 0, 0, 1, 1), 0) << "nothing before compute";
  ASSERT_EQ(ops.compute(m, &e[0], &e[1], &e[2], &e[3]), 1);
  EXPECT_NEAR(e[0], -5.5, 1e-9);
  EXPECT_NEAR(e[1], 5.5, 1e-9);
  EXPECT_NEAR(e[2], -5.5, 1e-9);
  EXPECT_NEAR(e[3], 5.5, 1e-9);
  ops.free(m);
}

TEST(QImportPrintTest, WallPageOfTheBox) {
  testing_files::Stream out;
  Print_QImport_Section_Ex(out.f, Entry(1, "Kasten", kBoxWalls), kQImportPageValues | kQImportPageShearCentre);
  const std::string page = out.Bytes();
  EXPECT_EQ(page.rfind("#SHOWTABLE\n1 0 1\n Sonderquerschnitt: Kasten", 0), 0u) << page;
  EXPECT_NE(page.find(" Querschnittsbreite/höhe:  b = 11.00 cm, h = 11.00 cm\n"), std::string::npos) << page;
  EXPECT_NE(page.find(" Abstand Schubmittelpunkt vom Schwerpunkt:  y╬\\SM╬r = -5.00 cm, z╬\\SM╬r = -5.00 cm\n"),
            std::string::npos)
      << page;
  // b/h = 1: 4.5 cm square; the four walls filled, their edges drawn.
  EXPECT_NE(page.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.000000 4.500000 0.000000 4.500000\n20 11\n"),
            std::string::npos)
      << page;
  size_t fills = 0;
  for (size_t at = page.find("\n18 "); at != std::string::npos; at = page.find("\n18 ", at + 1)) ++fills;
  EXPECT_EQ(fills, 4u);
  EXPECT_NE(page.find(" Querschnittsfläche         A   =        40.00 cm╬/2╬r\n"), std::string::npos) << page;
  EXPECT_NE(page.find(" Wölbträgheitsmoment        I╬\\ð╬r  =         0.00 cm╬/6╬r\n"), std::string::npos) << page;
  const std::string end = "#END_OF_TEXT\n#SETMARGINS\n257 0 0\n#SETYPOS\n4 0\n";
  ASSERT_GT(page.size(), end.size());
  EXPECT_EQ(page.substr(page.size() - end.size()), end);
  // In mm, and without the shear centre's lines.
  testing_files::Stream mm;
  Print_QImport_Section_Ex(mm.f, Entry(1, "Kasten", kBoxWalls), kQImportPageValues | kQImportPageMillimetres);
  EXPECT_NE(mm.Bytes().find(" Querschnittsbreite/höhe:  b = 110.0 mm, h = 110.0 mm\n"), std::string::npos);
  EXPECT_EQ(mm.Bytes().find("Schubmittelpunkt"), std::string::npos);
  EXPECT_EQ(mm.Bytes().find("Wölbträgheitsmoment"), std::string::npos);
}

TEST(QImportPrintTest, WallPageWithoutWallLinesIsTheLineGraphic) {
  testing_files::Stream a, b;
  Print_QImport_Section_Ex(a.f, Entry(1, "Kasten", kBox), kQImportPageValues);
  Print_QImport_Line_Graphic(b.f, Entry(1, "Kasten", kBox), kQImportPageValues);
  EXPECT_EQ(a.Bytes(), b.Bytes());
}

}  // namespace qimport_print_test
