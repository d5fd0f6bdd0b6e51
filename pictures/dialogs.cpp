// The sketches of the dialogs: pile kinds, geometry, head supports, load
// types, soil and ground water, the pile's steel sections; and the plain
// captioned pictures of the assistants and the member editor. White is the
// key colour of these pictures (the dialogs show them on white).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "pictures/catalogue.h"
#include "pictures/icons.h"

namespace pictures {
namespace {

using K = Icon_Kind;

// A dimension line with end ticks and its label beside the middle.
void Dialogs_Dim(Picture& p, double x1, double y1, double x2, double y2, const std::string& label) {
  p.Line(x1, y1, x2, y2, kBlue);
  const bool vertical = std::fabs(x2 - x1) < std::fabs(y2 - y1);
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    if (vertical)
      p.Line(x - 4, y, x + 4, y, kBlue);
    else
      p.Line(x, y - 4, x, y + 4, kBlue);
  }
  if (vertical)
    p.Text(x1 + 5, (y1 + y2) / 2 + 4, label, 11, kBlue);
  else
    p.Text((x1 + x2) / 2, std::min(y1, y2) - 4, label, 11, kBlue, Anchor::kCentre);
}

// A caption in the top-left corner.
void Dialogs_Title(Picture& p, const std::string& text) { p.Text(4, 13, text, 11, kBlack, Anchor::kLeft, true); }

// A pile between top and bottom with its axis, x its middle, w its width.
void Dialogs_Pile(Picture& p, double x, double top, double bottom, double w, bool steel, double lean = 0) {
  const double dx = (bottom - top) * lean;
  p.Polygon({x - w / 2, top, x + w / 2, top, x + w / 2 + dx, bottom, x - w / 2 + dx, bottom}, steel ? 0x9FB4CC : kConcrete);
  p.Line(x - w / 2, top, x - w / 2 + dx, bottom, kBlack);
  p.Line(x + w / 2, top, x + w / 2 + dx, bottom, kBlack);
  p.Line(x - w / 2, top, x + w / 2, top, kBlack);
  p.Line(x - w / 2 + dx, bottom, x + w / 2 + dx, bottom, kBlack);
  if (steel) p.Line(x - w / 2 + 3, top, x - w / 2 + 3 + dx, bottom, kBlack);
}

// Ground from y down, with a grass line.
void Dialogs_Ground(Picture& p, int y) {
  p.Fill(0, y, p.Width() - 1, p.Height() - 1, 0xE9D8B8);
  p.Line(0, y, p.Width() - 1, y, 0x2A7A2A, 2);
}

// Pile kinds of the general settings (128 x 190).
void Dialogs_Pile_Kind(Picture& p, const std::string& name, int kind) {
  Dialogs_Ground(p, 50);
  if (kind == 0) {  // bored: casing and auger
    Dialogs_Pile(p, 64, 30, 175, 36, false);
    for (int y = 60; y < 170; y += 20) p.Line(48, y, 80, y + 8, kShadow);
  } else if (kind == 1) {  // driven: hammer above the pile
    Dialogs_Pile(p, 64, 38, 175, 22, true);
    p.Fill(50, 18, 78, 32, kShadow);
    p.Frame(50, 18, 78, 32, kBlack);
    p.Arrow(64, 33, 64, 40, kRed, 2);
  } else {  // micro pile: slender with grout body
    p.Fill(57, 90, 71, 175, 0xD0D0D0);
    Dialogs_Pile(p, 64, 35, 175, 6, true);
  }
  p.Text(64, 188, name, 11, kBlack, Anchor::kCentre, true);
}

// Load types: the pile head with the forces the kind of calculation takes,
// each named by the symbol of the load table's column that edits it.
void Dialogs_Load_Type(Picture& p, bool transverse, bool spatial, bool torsion, bool inclined) {
  const double x = p.Width() / 2.0, head = 62;
  Dialogs_Ground(p, 95);
  Dialogs_Pile(p, x, head, p.Height() + 5, 26, false, inclined ? 0.25 : 0);
  p.Arrow(x, 8, x, head - 2, kRed, 2);
  p.Text(x + 6, 22, "N", 12, kRed, Anchor::kLeft, true);
  if (transverse) {
    p.Arrow(x - 75, head + 6, x - 16, head + 6, kRed, 2);
    p.Text(x - 72, head, spatial ? "Qx" : "Q", 12, kRed, Anchor::kLeft, true);
    p.Circle(x + 34, head + 4, 11, kRed, 2);
    p.Arrow(x + 34, head - 7, x + 28, head - 7, kRed, 2);
    p.Text(x + 48, head + 6, spatial ? "My" : "M", 12, kRed, Anchor::kLeft, true);
    if (spatial) {
      p.Arrow(x - 60, head + 30, x - 16, head + 16, kBlue, 2);
      p.Text(x - 74, head + 40, "Qy", 12, kBlue, Anchor::kLeft, true);
      p.Circle(x + 34, head + 22, 8, kBlue, 2);
      p.Text(x + 48, head + 30, "Mx", 12, kBlue, Anchor::kLeft, true);
    }
    if (torsion) {
      p.Circle(x, head - 20, 9, kGreen, 2);
      p.Text(x + 14, head - 16, "T", 12, kGreen, Anchor::kLeft, true);
    }
  }
  if (inclined) p.Text(6, p.Height() - 6, "geneigt", 11, kBlack);
}

// The pile's geometry (351 x 417): the pile at the left with its length,
// the dialog's fields stand right of it.
void Dialogs_Pile_Geometry(Picture& p, bool vertical, bool steel) {
  Dialogs_Ground(p, 80);
  const double lean = vertical ? 0 : 0.12;
  Dialogs_Pile(p, 70, 60, 380, steel ? 16 : 34, steel, lean);
  Dialogs_Dim(p, 22, 60, 22, 380, "L");
  if (!vertical) p.Line(70, 60, 70, 395, kShadow);
}

// The head support in one plane: none, a lateral spring or fixity, a
// rotation spring (176 x 131).
void Dialogs_Head_Support(Picture& p, const std::string& plane, char kind) {
  Dialogs_Title(p, plane);
  Dialogs_Pile(p, 88, 40, 130, 26, false);
  p.Line(60, 40, 116, 40, kBlack, 2);
  switch (kind) {
    case 'q':  // lateral spring
      for (int i = 0; i < 5; ++i) p.Line(20 + 8 * i, 36 + (i % 2) * 8, 28 + 8 * i, 44 - (i % 2) * 8, kBlue, 1.5);
      p.Text(18, 62, "c", 12, kBlue, Anchor::kLeft, true);
      break;
    case 'c':  // lateral fixity
      p.Fill(40, 28, 44, 52, kBlue);
      p.Hatch(30, 28, 39, 52, 4, kBlue);
      break;
    case 'm':  // rotation spring
      p.Circle(88, 40, 16, kBlue, 1.5);
      p.Text(108, 24, "cM", 12, kBlue, Anchor::kLeft, true);
      break;
    default:
      p.Text(118, 70, "frei", 11, kShadow);
      break;
  }
}

// Soil profile: layers, ground level z0 and the ground water (426 x 281).
void Dialogs_Soil(Picture& p, int water, bool fill) {
  const int top = fill ? 70 : 90;
  if (fill) {
    p.Fill(0, 70, p.Width() - 1, 89, 0xD8C8A0);
    p.Hatch(0, 70, p.Width() - 1, 89, 6, 0xA08050);
    p.Text(250, 84, "Aufschüttung", 11, kBlack, Anchor::kLeft, true);
  }
  p.Fill(0, 90, p.Width() - 1, p.Height() - 1, 0xE9D8B8);
  p.Line(0, top, p.Width() - 1, top, 0x2A7A2A, 2);
  p.Line(0, 170, p.Width() - 1, 170, 0x7A5530);
  Dialogs_Pile(p, 120, 40, p.Height() + 2, 30, false);
  p.Text(10, top - 6, "z0", 11, kBlue, Anchor::kLeft, true);
  if (water > 0) {
    p.Line(0, 130, p.Width() - 1, 130, kWater, 2);
    p.Polygon({360, 122, 372, 122, 366, 130}, kWater);
    p.Text(378, 128, "GW", 11, kWater, Anchor::kLeft, true);
    if (water == 2) {
      p.Line(0, 150, p.Width() - 1, 150, kWater);
      p.Polygon({360, 142, 372, 142, 366, 150}, kWater);
    }
  }
}

// A plain picture with a pictogram and caption lines, for explanations
// that are words more than drawings.
void Dialogs_Note(Picture& p, K kind, const std::string& text) {
  const int h = p.Height(), w = p.Width();
  const bool wide = w > 2 * h;
  p.Frame(0, 0, w - 1, h - 1, 0xB0B0B0);
  const int icon = std::min(std::min(w, h) - 10, 60);
  if (wide) {
    Icon(p, kind, 8 + icon / 2.0, h / 2.0, icon / 24.0);
    p.Text_Box(icon + 16, 4, w - 6, h - 5, text, 13, kBlack);
  } else {
    Icon(p, kind, w / 2.0, 8 + icon / 2.0, icon / 24.0);
    p.Text_Box(6, icon + 14, w - 6, h - 6, text, 13, kBlack);
  }
}

// A table head: columns of titles between rules.
void Dialogs_Table_Head(Picture& p, const std::vector<std::pair<int, std::string>>& columns) {
  p.Fill(0, 0, p.Width() - 1, p.Height() - 1, 0xE4ECF6);
  p.Frame(0, 0, p.Width() - 1, p.Height() - 1, kShadow);
  for (const auto& [x, title] : columns) {
    if (x > 0) p.Line(x - 4, 0, x - 4, p.Height() - 1, kShadow);
    p.Text(x, p.Height() / 2.0 + 5, title, 11, kBlack, Anchor::kLeft, true);
  }
}

// The steel sections of the typed section page (351 x 284): where the
// page puts its fields, the dimension lines point.
void Dialogs_Typed_I(Picture& p, bool welded) {
  p.Fill(100, 60, 250, 74, 0x9FB4CC);
  p.Fill(100, 214, 250, 228, 0x9FB4CC);
  p.Fill(168, 74, 182, 214, 0x9FB4CC);
  p.Frame(100, 60, 250, 74, kBlack);
  p.Frame(100, 214, 250, 228, kBlack);
  p.Frame(168, 74, 182, 214, kBlack);
  Dialogs_Dim(p, 60, 60, 60, 228, "h");
  Dialogs_Dim(p, 100, 44, 250, 44, "b");
  Dialogs_Dim(p, 190, 140, 230, 140, "tw");
  p.Text(258, 226, "tf", 11, kBlue);
  if (welded) p.Text(10, 275, "geschweißt", 11, kBlack);
}

void Dialogs_Typed_Box(Picture& p) {
  p.Fill(110, 60, 240, 228, 0x9FB4CC);
  p.Fill(124, 74, 226, 214, kWhite);
  p.Frame(110, 60, 240, 228, kBlack);
  p.Frame(124, 74, 226, 214, kBlack);
  Dialogs_Dim(p, 60, 60, 60, 228, "h");
  Dialogs_Dim(p, 110, 44, 240, 44, "b");
  p.Text(246, 90, "t", 11, kBlue);
}

void Dialogs_Typed_Round(Picture& p) {
  p.Disc(175, 145, 85, 0x9FB4CC);
  p.Disc(175, 145, 72, kWhite);
  p.Circle(175, 145, 85, kBlack);
  p.Circle(175, 145, 72, kBlack);
  Dialogs_Dim(p, 90, 250, 260, 250, "D");
  p.Text(262, 80, "t", 11, kBlue);
}

// The orientations of the member axis of the global options, one panel each
// (410 x 279, 281 apart): the axes X, Y and Z and the member along X, Y, Z
// or a direction of its own. The left part stays free for the sheet's list
// and fields; the ground is the sheet's key colour.
void Dialogs_Calc_Orientations(Picture& p) {
  const char* captions[4] = {"Stabachse in X-Richtung", "Stabachse in Y-Richtung", "Stabachse in Z-Richtung",
                             "Stabachse beliebig"};
  // Directions on the page of X (right), Y (back, drawn slanted) and Z
  // (down), and of the free axis.
  const double dirs[4][2] = {{1.0, 0.0}, {0.62, -0.42}, {0.0, 1.0}, {0.55, 0.83}};
  for (int i = 0; i < 4; ++i) {
    const double top = 281.0 * i;
    const double ox = 235, oy = top + 150;  // the member's start
    // The axes in the lower right corner.
    const double ax = 330, ay = top + 222;
    const char* names[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
      const double ex = ax + 38 * dirs[k][0], ey = ay + 38 * dirs[k][1];
      p.Arrow(ax, ay, ex, ey, kBlack, 1.2);
      p.Text(ex + 4, ey + 4, names[k], 11, kBlack);
    }
    // The member as a thick bar along its axis.
    const double length = i == 2 ? 95 : i == 3 ? 110 : 140;
    const double ex = ox + length * dirs[i][0], ey = oy + length * dirs[i][1];
    p.Line(ox, oy, ex, ey, kConcrete, 12);
    p.Line(ox, oy, ex, ey, kBlack, 1);
    p.Disc(ox, oy, 4, kBlue);
    p.Arrow(ex, ey, ex + 20 * dirs[i][0], ey + 20 * dirs[i][1], kRed, 2);
    p.Text(205, top + 28, captions[i], 12, kBlue, Anchor::kLeft, true);
  }
}

}  // namespace

void internal::Add_Dialog_Pictures(std::vector<Picture_Entry>* out) {
  auto add = [out](const char* name, int w, int h, std::function<void(Picture&)> draw) {
    out->push_back({name, w, h, kWhite, std::move(draw)});
  };
  auto note = [&add](const char* name, int w, int h, K kind, const char* text) {
    add(name, w, h, [kind, text = std::string(text)](Picture& p) { Dialogs_Note(p, kind, text); });
  };
  // General settings of the pile.
  add("pfh\\bohrpfahl.bmp", 128, 190, [](Picture& p) { Dialogs_Pile_Kind(p, "Bohrpfahl", 0); });
  add("pfh\\rammpfahl.bmp", 128, 190, [](Picture& p) { Dialogs_Pile_Kind(p, "Rammpfahl", 1); });
  add("pfh\\mikropfahl.bmp", 128, 190, [](Picture& p) { Dialogs_Pile_Kind(p, "Mikropfahl", 2); });
  add("pfh\\lasttyp_d2v.bmp", 200, 150, [](Picture& p) { Dialogs_Load_Type(p, false, false, false, true); });
  add("pfh\\lasttyp_d2v_senkrecht.bmp", 200, 150, [](Picture& p) { Dialogs_Load_Type(p, false, false, false, false); });
  add("pfh\\lasttyp_d2_senkrecht.bmp", 200, 150, [](Picture& p) { Dialogs_Load_Type(p, true, false, false, false); });
  add("pfh\\lasttyp_d3_senkrecht.bmp", 200, 150, [](Picture& p) { Dialogs_Load_Type(p, true, true, false, false); });
  add("pfh\\lasttyp_d3_senkrecht_torsion.bmp", 200, 150,
      [](Picture& p) { Dialogs_Load_Type(p, true, true, true, false); });
  note("pfh\\param_stahl.bmp", 65, 63, K::kPile, "Stahl");
  note("pfh\\param_sthlbtn.bmp", 65, 63, K::kPile, "Stahlbeton");
  note("pfh\\param_grdb.bmp", 65, 63, K::kSoil, "Grundbau");
  add("pfh\\darst_bereich.bmp", 199, 141, [](Picture& p) {
    Dialogs_Ground(p, 40);
    Dialogs_Pile(p, 60, 20, 150, 24, false);
    p.Fill(100, 40, 180, 120, 0xF0E4C8);
    p.Frame(100, 40, 180, 120, kBlue);
    Dialogs_Dim(p, 190, 40, 190, 120, "");
    p.Text(104, 56, "Bereich", 11, kBlue, Anchor::kLeft, true);
  });
  add("pfh\\tab_kopf_schichtdarst.bmp", 465, 31,
      [](Picture& p) { Dialogs_Table_Head(p, {{6, "Schicht"}, {90, "Darstellung"}, {220, "Farbe"}, {320, "Muster"}}); });
  // Soil.
  add("pfh\\gw_konst.bmp", 426, 281, [](Picture& p) { Dialogs_Soil(p, 1, false); });
  add("pfh\\gw_schwankung.bmp", 426, 281, [](Picture& p) { Dialogs_Soil(p, 2, false); });
  add("pfh\\auffschuettung.bmp", 426, 281, [](Picture& p) { Dialogs_Soil(p, 0, true); });
  add("pfh\\ks_exp.bmp", 351, 151, [](Picture& p) {
    Dialogs_Title(p, "ks(z) = ks,0 · (z / z0)^n");
    p.Line(40, 25, 40, 145, kBlack);
    p.Line(40, 25, 330, 25, kBlack);
    for (int i = 0; i <= 60; ++i) {
      const double z = i / 60.0;
      const double x = 40 + 260 * std::pow(z, 0.6), y = 25 + 120 * z;
      p.Disc(x, y, 1.2, kRed);
    }
    p.Text(300, 40, "ks", 11, kRed, Anchor::kLeft, true);
    p.Text(46, 143, "z", 11, kBlack, Anchor::kLeft, true);
  });
  add("tab_steuerung_legende.bmp", 163, 75, [](Picture& p) {
    p.Frame(0, 0, 162, 74, 0xB0B0B0);
    Icon(p, K::kNew, 16, 18, 0.6);
    p.Text(32, 22, "Zeile einfügen", 11, kBlack);
    Icon(p, K::kDelete, 16, 40, 0.6);
    p.Text(32, 44, "Zeile löschen", 11, kBlack);
    Icon(p, K::kRenumber, 16, 60, 0.6);
    p.Text(32, 66, "Zeilen tauschen", 11, kBlack);
  });
  // Geometry.
  add("pfh\\pfahlgeo.bmp", 351, 417, [](Picture& p) { Dialogs_Pile_Geometry(p, false, false); });
  add("pfh\\pfahlgeo_senkrecht.bmp", 351, 417, [](Picture& p) { Dialogs_Pile_Geometry(p, true, false); });
  add("pfh\\pfahlgeo_stahl.bmp", 351, 417, [](Picture& p) { Dialogs_Pile_Geometry(p, false, true); });
  add("pfh\\pfahlgeo_stahl_senkrecht.bmp", 351, 417, [](Picture& p) { Dialogs_Pile_Geometry(p, true, true); });
  add("pfh\\pfahlgeo_kos.bmp", 76, 51, [](Picture& p) {
    p.Arrow(10, 10, 60, 10, kGreen, 1.5);
    p.Arrow(10, 10, 10, 46, kGreen, 1.5);
    p.Text(62, 16, "x", 11, kGreen, Anchor::kLeft, true);
    p.Text(15, 48, "z", 11, kGreen, Anchor::kLeft, true);
  });
  add("pfh\\pfahlfuss.bmp", 131, 136, [](Picture& p) {
    Dialogs_Ground(p, 0);
    Dialogs_Pile(p, 65, 0, 80, 40, false);
    p.Polygon({45, 80, 85, 80, 110, 120, 20, 120}, kConcrete);
    p.Line(45, 80, 20, 120, kBlack);
    p.Line(85, 80, 110, 120, kBlack);
    p.Line(20, 120, 110, 120, kBlack);
    Dialogs_Dim(p, 20, 130, 110, 130, "");
    p.Text(65, 114, "DF", 11, kBlue, Anchor::kCentre, true);
  });
  add("pfh\\pfahlgeo_kopflager_xz.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "x-z", ' '); });
  add("pfh\\pfahlgeo_kopflager_xz_qx.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "x-z", 'q'); });
  add("pfh\\pfahlgeo_kopflager_xz_qxc.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "x-z", 'c'); });
  add("pfh\\pfahlgeo_kopflager_xz_my.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "x-z", 'm'); });
  add("pfh\\pfahlgeo_kopflager_yz.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "y-z", ' '); });
  add("pfh\\pfahlgeo_kopflager_yz_qy.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "y-z", 'q'); });
  add("pfh\\pfahlgeo_kopflager_yz_qyc.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "y-z", 'c'); });
  add("pfh\\pfahlgeo_kopflager_yz_mx.bmp", 176, 131, [](Picture& p) { Dialogs_Head_Support(p, "y-z", 'm'); });
  add("sthl\\Typisiert_I_PROFIL.bmp", 351, 284, [](Picture& p) { Dialogs_Typed_I(p, false); });
  add("sthl\\Typisiert_MSH_PROFIL.bmp", 351, 284, Dialogs_Typed_Box);
  add("sthl\\Typisiert_R_PROFIL.bmp", 351, 284, Dialogs_Typed_Round);
  // Verification options of the pile.
  add("pfh\\betonpfahl_ds.bmp", 198, 201, [](Picture& p) {
    // Drawn in the upper part: the page's next panel covers the lower one.
    p.Disc(99, 80, 70, kConcrete);
    p.Circle(99, 80, 70, kBlack);
    for (int i = 0; i < 12; ++i) {
      const double a = i * M_PI / 6;
      p.Disc(99 + 57 * std::cos(a), 80 + 57 * std::sin(a), 3.5, kBlack);
    }
    Dialogs_Dim(p, 156, 80, 169, 80, "");
    p.Text(140, 72, "ds", 11, kBlue, Anchor::kLeft, true);
  });
  add("bemsit1054erl.bmp", 331, 101, [](Picture& p) {
    Dialogs_Note(p, K::kVerify,
                 "Bemessungssituationen nach DIN 1054:\nBS-P ständig, BS-T vorübergehend,\nBS-A außergewöhnlich");
  });
  // Assistants.
  note("Assi-ein-tip.bmp", 281, 281, K::kActions, "Einwirkungen fassen Lastfälle\ngleicher Ursache zusammen.");
  note("assi-last-hinweis.bmp", 281, 181, K::kLoadCase, "Lastfälle erhalten\nihre Lasten später\nim System.");
  note("assi-last.bmp", 141, 291, K::kLoadCase, "Lastfälle");
  note("assi-last-tip.bmp", 221, 271, K::kHelp, "Lastfälle einer\nEinwirkung wirken\nadditiv oder alternativ.");
  note("assi-imp-hinweis.bmp", 281, 181, K::kImperfection, "Imperfektionen\nbeschreiben\nVorverformungen.");
  note("assi-imp.bmp", 141, 291, K::kImperfection, "Imperfektionen");
  note("Assi-nw-tip.bmp", 621, 101, K::kVerify, "Nachweise werden aus den Einwirkungen\nund ihren Lastkollektiven gebildet.");
  add("assi-ue.bmp", 700, 51, [](Picture& p) {
    p.Fill(0, 0, 699, 50, 0xE4ECF6);
    Icon(p, K::kActions, 26, 25, 1.3);
    p.Text(56, 32, "Assistent", 18, kBlue, Anchor::kLeft, true);
  });
  note("Assi-n.bmp", 101, 101, K::kSections, "Abschnitte");
  // Data sets.
  note("Save_PSC_Data.bmp", 121, 173, K::kSave, "Datensatz\nspeichern");
  note("Load_PSC_Data.bmp", 139, 173, K::kFolder, "Datensatz\nladen");
  note("Work_PSC_Data.bmp", 156, 163, K::kSettings, "Datensätze\nverwalten");
  out->push_back({"CalcOps.bmp", 410, 3 * 281 + 279, 0xC4C2C4, Dialogs_Calc_Orientations});
  note("CalcHelp.bmp", 260, 258, K::kCalcHelp, "Berechnungsoptionen:\nIterationen und\nToleranzen der\nnichtlinearen\nBerechnung");
  note("nchwexud.bmp", 185, 101, K::kRule, "Extremierung:\nmax / min je\nSchnittgröße");
  // The member editor's pictures.
  add("tab_kopf_asl.bmp", 554, 24,
      [](Picture& p) { Dialogs_Table_Head(p, {{6, "Gruppe"}, {90, "Anzahl"}, {170, "Ø [mm]"}, {260, "Lage"}, {380, "As [cm²]"}}); });
  for (const char* name : {"tab_kopf_koord_lbew.bmp", "tab_kopf_koord_lbew_voute.bmp", "tab_kopf_koord_pbew.bmp",
                           "tab_kopf_koord_pbew_voute.bmp"})
    add(name, 554, 24, [](Picture& p) { Dialogs_Table_Head(p, {{6, "Nr."}, {70, "y [cm]"}, {170, "z [cm]"}, {270, "Ø [mm]"}}); });
  note("edt_linf_row.bmp", 601, 87, K::kSupports, "Linienfeder: Federkonstante, Ort und Ausrichtung");
  note("edt_pktf.bmp", 541, 39, K::kSupports, "Punktfedern");
  note("edt_linf.bmp", 621, 39, K::kSupports, "Linienfedern");
  note("edit_hoehe.bmp", 201, 201, K::kSections, "Stützenhöhe\nund Abschnitte");
  note("edt_ausr.bmp", 691, 331, K::kSupports, "Ausrichtung des Querschnitts");
  note("edt_movie_v.bmp", 200, 150, K::kDisplay, "Verformungen");
  // Fasteners of the timber connections.
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"Nagel.bmp", "Nagel"},
           {"SonderNagel.bmp", "Sondernagel"},
           {"Schraube.bmp", "Schraube"},
           {"SPAX_Voll.bmp", "Vollgewinde-\nschraube"},
           {"SPAX_Teil_Senk.bmp", "Teilgewinde,\nSenkkopf"},
           {"SPAX_Teil_Teller.bmp", "Teilgewinde,\nTellerkopf"},
           {"Bolzen.bmp", "Bolzen"},
           {"Stabduebel_G10.bmp", "Stabdübel"},
           {"Ringduebel_A1.bmp", "Ringdübel A1"},
           {"Scheibenduebel_B1.bmp", "Scheibendübel B1"},
           {"Scheibenduebel_C1.bmp", "Scheibendübel C1"},
           {"Scheibenduebel_C2.bmp", "Scheibendübel C2"},
           {"Scheibenduebel_C5.bmp", "Scheibendübel C5"},
           {"Scheibenduebel_C10.bmp", "Scheibendübel C10"},
           {"Scheibenduebel_C11.bmp", "Scheibendübel C11"}})
    add(name, 154, 101, [text = std::string(text)](Picture& p) {
      p.Fill(10, 30, 143, 44, 0xE8C888);
      p.Frame(10, 30, 143, 44, 0x806020);
      p.Fill(76, 12, 80, 62, kShadow);
      p.Fill(70, 8, 86, 12, kShadow);
      p.Text_Box(4, 66, 149, 98, text, 13, kBlack, true);
    });
}

}  // namespace pictures
