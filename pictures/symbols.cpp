// The output list's symbol files: the explanation graphics beside the
// tables of the component list, the tree symbols of the loading structure
// and the small pictures the lists embed. Their size in pixels follows the
// room the list gives them (about 40 pixels per centimetre); white ground.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "pictures/catalogue.h"
#include "pictures/icons.h"

namespace pictures {
namespace {

using K = Icon_Kind;

// A beam from (x1, y) to (x2, y) with its two end nodes.
void Symbols_Beam(Picture& p, double x1, double x2, double y) {
  p.Line(x1, y, x2, y, kBlack, 3);
  p.Disc(x1, y, 4, kBlack);
  p.Disc(x2, y, 4, kBlack);
}

void Symbols_Label(Picture& p, double x, double y, const std::string& text, uint32_t c = kBlack) {
  p.Text(x, y, text, 15, c, Anchor::kCentre);
}

// A dimension along the beam.
void Symbols_Span(Picture& p, double x1, double x2, double y, const std::string& text) {
  p.Line(x1, y, x2, y, kBlue);
  p.Line(x1, y - 5, x1, y + 5, kBlue);
  p.Line(x2, y - 5, x2, y + 5, kBlue);
  Symbols_Label(p, (x1 + x2) / 2, y - 5, text, kBlue);
}

// Sections: anchors u and o, length, the offsets at both ends.
void Symbols_Sections(Picture& p) {
  const double y = 80;
  Symbols_Beam(p, 120, 560, y);
  Symbols_Label(p, 120, y + 30, "Anfang (xu)");
  Symbols_Label(p, 560, y + 30, "Ende (xo)");
  Symbols_Span(p, 120, 560, y - 40, "l");
  p.Arrow(120, y, 120, y - 28, kGreen, 1.5);
  p.Arrow(120, y, 150, y + 20, kGreen, 1.5);
  Symbols_Label(p, 100, y - 18, "dz", kGreen);
  Symbols_Label(p, 160, y + 36, "dy", kGreen);
  Symbols_Label(p, 340, y + 30, "Abschnitt");
  p.Circle(640, y, 24, kBlack, 1.5);
  p.Arrow(640, y, 660, y - 16, kRed, 1.5);
  Symbols_Label(p, 690, y + 5, "Winkel", kRed);
}

// Line springs inside a section.
void Symbols_Springs(Picture& p) {
  const double y = 18;
  Symbols_Beam(p, 80, 600, y);
  for (int x = 120; x <= 560; x += 40)
    for (int i = 0; i < 4; ++i) p.Line(x - 4 + 8 * (i % 2), y + 6 + 7 * i, x + 4 - 8 * (i % 2), y + 13 + 7 * i, kBlue);
  p.Line(100, 56, 580, 56, kBlue);
  p.Hatch(100, 57, 580, 59, 6, kBlue);
  Symbols_Label(p, 680, 40, "Federkonstante", kBlue);
}

// Single loads: the load at its place with eccentricities.
void Symbols_Single_Load(Picture& p) {
  const double y = 110;
  Symbols_Beam(p, 80, 600, y);
  Symbols_Span(p, 80, 300, y + 40, "u");
  p.Arrow(300, 20, 300, y - 6, kRed, 3);
  Symbols_Label(p, 330, 40, "P", kRed);
  p.Arrow(300, y, 360, y - 30, kGreen, 1.5);
  Symbols_Label(p, 390, y - 30, "dX, dY", kGreen);
  Symbols_Label(p, 680, y + 5, "Lastart, -ordinaten");
}

// Dead load and temperature: mean temperature and difference over the depth.
void Symbols_Temperature(Picture& p) {
  const double y = 90;
  p.Fill(80, y - 20, 560, y + 20, 0xE8E8E8);
  p.Frame(80, y - 20, 560, y + 20, kBlack);
  Symbols_Label(p, 320, y - 30, "to (oben)", kRed);
  Symbols_Label(p, 320, y + 42, "tu (unten)", kBlue);
  Symbols_Label(p, 660, y - 20, "tm = (to + tu) / 2");
  Symbols_Label(p, 660, y + 10, "dt = tu - to");
  Symbols_Label(p, 660, y + 40, "bu, bo: Breiten");
  for (int x = 120; x <= 520; x += 50) p.Arrow(x, 20, x, y - 22, kShadow, 1);
  Symbols_Label(p, 60, 40, "g", kShadow);
}

// Line loads: a trapezoid from qu to qo over a part of the section.
void Symbols_Line_Load(Picture& p) {
  const double y = 150;
  Symbols_Beam(p, 60, 620, y);
  p.Polygon({160, y - 4, 160, y - 40, 460, y - 100, 460, y - 4}, 0xF4C8C8);
  for (int x = 160; x <= 460; x += 30) {
    const double top = y - 40 - (x - 160) * 60.0 / 300;
    p.Arrow(x, top, x, y - 6, kRed, 1.2);
  }
  p.Line(160, y - 40, 460, y - 100, kRed, 1.5);
  Symbols_Label(p, 150, y - 48, "qu", kRed);
  Symbols_Label(p, 480, y - 104, "qo", kRed);
  Symbols_Span(p, 60, 160, y + 30, "u");
  Symbols_Span(p, 160, 460, y + 30, "l");
  Symbols_Span(p, 460, 620, y + 30, "o");
  Symbols_Label(p, 690, y - 40, "Typ / Richtung");
}

// Imperfections: an inclined chord and a bow.
void Symbols_Imperfections(Picture& p) {
  p.Line(120, 180, 120, 20, kShadow, 1);
  p.Line(120, 180, 170, 20, kBlack, 3);
  Symbols_Label(p, 150, 194, "Schiefstellung");
  p.Line(360, 180, 360, 20, kShadow, 1);
  for (int i = 0; i < 40; ++i) {
    const double t1 = i / 40.0, t2 = (i + 1) / 40.0;
    p.Line(360 + 40 * std::sin(M_PI * t1), 180 - 160 * t1, 360 + 40 * std::sin(M_PI * t2), 180 - 160 * t2, kBlack, 3);
  }
  Symbols_Label(p, 380, 194, "Vorkrümmung");
  Symbols_Label(p, 600, 100, "Beschreibungstypen");
}

// Design properties of members: bars and cover in a section.
void Symbols_Member_Design(Picture& p, bool plate) {
  p.Fill(80, 20, plate ? 400 : 200, 110, kConcrete);
  p.Frame(80, 20, plate ? 400 : 200, 110, kBlack);
  for (int x = 96; x <= (plate ? 384 : 184); x += 22) {
    p.Disc(x, 36, 5, kBlack);
    p.Disc(x, 94, 5, kBlack);
  }
  Symbols_Label(p, (plate ? 560 : 420), 50, "d1: Randabstand der Bewehrung");
  Symbols_Label(p, (plate ? 560 : 420), 80, "As oben / As unten");
}

// The plate of the soil pressure: corners 1 to 4 and its centre 5.
void Symbols_Plate(Picture& p) {
  p.Fill(15, 15, 85, 85, 0xE8E8E8);
  p.Frame(15, 15, 85, 85, kBlack);
  const std::pair<int, int> corners[4] = {{15, 85}, {85, 85}, {85, 15}, {15, 15}};
  for (int i = 0; i < 4; ++i) {
    p.Disc(corners[i].first, corners[i].second, 3, kRed);
    p.Text(corners[i].first + (i == 1 || i == 2 ? 4 : -12), corners[i].second + (i < 2 ? 13 : -3),
           std::to_string(i + 1), 12, kRed, Anchor::kLeft, true);
  }
  p.Disc(50, 50, 3, kBlue);
  p.Text(54, 47, "5", 12, kBlue, Anchor::kLeft, true);
}

// The view angle of the pile's plot: the axis and the line of sight.
void Symbols_View_Angle(Picture& p) {
  p.Arrow(10, 50, 55, 50, kGreen, 1.5);
  p.Arrow(10, 50, 10, 5, kGreen, 1.5);
  p.Arrow(10, 50, 45, 18, kRed, 2);
  p.Circle(10, 50, 22, kRed, 1);
  p.Text(36, 58, "Sicht", 10, kRed);
}

}  // namespace

void internal::Add_Symbol_Pictures(std::vector<Picture_Entry>* out) {
  auto add = [out](const char* name, int w, int h, std::function<void(Picture&)> draw) {
    out->push_back({name, w, h, kWhite, std::move(draw)});
  };
  add("ABSCHNITTE.OCM", 760, 168, Symbols_Sections);
  add("Linienfeder.ocm", 760, 60, Symbols_Springs);
  add("SINGLELOAD0.OCM", 760, 168, Symbols_Single_Load);
  add("TEMPLOAD0.OCM", 760, 160, Symbols_Temperature);
  add("LINELOAD0.OCM", 760, 192, Symbols_Line_Load);
  add("IMPERLOAD.OCM", 760, 196, Symbols_Imperfections);
  add("BEAM_BEM.OCM", 720, 132, [](Picture& p) { Symbols_Member_Design(p, false); });
  add("BEAM_BEM_P.OCM", 720, 132, [](Picture& p) { Symbols_Member_Design(p, true); });
  // Tree symbols of the loading structure.
  add("EINWIRKUNG.OCM", 24, 24, [](Picture& p) { Icon(p, K::kAction, 12, 12, 1.0); });
  add("LCSEFOLDER.OCM", 24, 24, [](Picture& p) { Icon(p, K::kFolder, 12, 12, 1.0); });
  add("LOADCASE.OCM", 24, 24, [](Picture& p) { Icon(p, K::kLoadCase, 12, 12, 1.0); });
  add("IMPRFOLDER.OCM", 24, 24, [](Picture& p) {
    Icon(p, K::kFolder, 12, 12, 1.0);
    Icon(p, K::kImperfection, 13, 14, 0.45);
  });
  add("IMPERFEKTION.OCM", 24, 24, [](Picture& p) { Icon(p, K::kImperfection, 12, 12, 1.0); });
  add("UserCommentLogo.ocm", 48, 48, [](Picture& p) { Icon(p, K::kComment, 24, 24, 1.9); });
  add("sichtwinkel.ocm", 60, 60, Symbols_View_Angle);
  add("SetzungsPos.ocm", 100, 100, Symbols_Plate);
  add("DURCHM.OCM", 16, 16, [](Picture& p) {
    p.Circle(8, 8, 5, kBlack, 1.5);
    p.Line(3, 13, 13, 3, kBlack, 1.5);
  });
  // The pile's load types beside its load table, as in the dialogs.
  for (const char* name : {"lasttyp_d2v.ocm", "lasttyp_d2v_senkrecht.ocm", "lasttyp_d2_senkrecht.ocm",
                           "lasttyp_d3_senkrecht.ocm", "lasttyp_d3_senkrecht_torsion.ocm"}) {
    const std::string dialog = std::string("pfh\\") + std::string(name).replace(std::string(name).size() - 3, 3, "bmp");
    add(name, 200, 150, [dialog](Picture& p) {
      for (const Picture_Entry& e : Picture_Catalogue())
        if (dialog == e.name) e.draw(p);
    });
  }
}

}  // namespace pictures
