// Button strips and button pictures: where a strip's cells lie and in which
// order its looks follow is what the screens that cut them expect.
#include <string>
#include <utility>
#include <vector>

#include "pictures/catalogue.h"
#include "pictures/icons.h"

namespace pictures {
namespace {

using K = Icon_Kind;

// The main window's two command bars: columns 36 pixels apart, a cell of
// 35 x 36 with its normal, hover and inactive looks at y = 1, 38 and 75;
// the start button's cell of 51 x 36 in the column at x = 361 below them
// (y = 112, 149, 186). Columns no button of the pile uses stay empty faces.
void Buttons_Partbuts(Picture& p) {
  const std::pair<int, K> columns[] = {
      {1, K::kSettings},  {37, K::kBlank},   {73, K::kBlank},   {109, K::kActions}, {145, K::kBlank},
      {181, K::kSave},    {217, K::kListScreen}, {253, K::kPrinter}, {289, K::kBlank}, {325, K::kHelp},
      {361, K::kEnd},     {397, K::kVerify}, {433, K::kSoil},   {469, K::kPile},    {505, K::kLoads}};
  const Cell_Look looks[3] = {Cell_Look::kNormal, Cell_Look::kHover, Cell_Look::kInactive};
  for (const auto& [x, kind] : columns)
    for (int i = 0; i < 3; ++i) Button_Cell(p, x, 1 + 37 * i, 35, 36, kind, looks[i]);
  for (int i = 0; i < 3; ++i) Button_Cell(p, 361, 112 + 37 * i, 51, 36, K::kStart, looks[i]);
}

// The backdrop of the start button and the result-window list: only the
// list's caption; the rest is the key colour.
void Buttons_Startbuts(Picture& p) { p.Text(62, 10, "Ergebnisfenster", 9, kBlack); }

// A toolbar band behind a row of sheet buttons, with grooves between the
// button groups (x within the band).
void Buttons_Band(Picture& p, const std::vector<int>& grooves) {
  const int h = p.Height();
  p.Fill(0, h - 3, p.Width() - 1, h - 3, kShadow);
  p.Fill(0, h - 2, p.Width() - 1, h - 2, kWhite);
  for (int x : grooves) {
    p.Fill(x, 2, x, h - 5, kShadow);
    p.Fill(x + 1, 2, x + 1, h - 5, kWhite);
  }
}

// A strip of image-button frames side by side: inactive, normal, under the
// mouse, pressed; rows of the given height one below the other.
void Buttons_Frames(Picture& p, int w, int h, const std::vector<K>& rows) {
  const Cell_Look looks[4] = {Cell_Look::kInactive, Cell_Look::kNormal, Cell_Look::kHover, Cell_Look::kPressed};
  for (size_t r = 0; r < rows.size(); ++r)
    for (int f = 0; f < 4; ++f) Button_Cell(p, f * w, int(r) * h, w, h, rows[r], looks[f]);
}

// The same with a text on each frame instead of a pictogram.
void Buttons_Text_Frames(Picture& p, int w, int h, const std::string& text) {
  const Cell_Look looks[4] = {Cell_Look::kInactive, Cell_Look::kNormal, Cell_Look::kHover, Cell_Look::kPressed};
  for (int f = 0; f < 4; ++f) {
    Button_Cell(p, f * w, 0, w, h, K::kBlank, looks[f]);
    p.Text_Box(f * w + 2, 1, f * w + w - 3, h - 2, text, h * 0.5, f == 0 ? kShadow : kBlack, true);
  }
}

// One button picture with a text (active or inactive).
void Buttons_Text_Button(Picture& p, const std::string& text, bool active) {
  Button_Cell(p, 0, 0, p.Width(), p.Height(), K::kBlank, active ? Cell_Look::kNormal : Cell_Look::kInactive);
  p.Text_Box(2, 1, p.Width() - 3, p.Height() - 2, text, p.Height() * 0.5, active ? kBlack : kShadow, true);
}

// A switch of 13 x 13: a slot with its knob left (off) or right (on).
void Buttons_Switch(Picture& p, bool on, bool active) {
  const uint32_t slot = !active ? 0xC8C8C8 : on ? kGreen : 0xA0A0A0;
  p.Fill(0, 3, 12, 9, slot);
  p.Frame(0, 3, 12, 9, active ? kBlack : kShadow);
  const int x = on ? 7 : 0;
  p.Fill(x, 1, x + 5, 11, active ? kWhite : 0xE0E0E0);
  p.Frame(x, 1, x + 5, 11, active ? kBlack : kShadow);
}

// Cells of a sheet's picture row that lies behind snapped buttons: each
// cell (x within the picture, width) carries its pictogram.
void Buttons_Cells(Picture& p, const std::vector<std::pair<int, K>>& cells, int w) {
  for (const auto& [x, kind] : cells) Button_Cell(p, x, 0, w, p.Height(), kind, Cell_Look::kNormal);
}

// Big digits 1 to 9 in cells of 48 x 48 on white (white is keyed).
void Buttons_Bigdigit(Picture& p) {
  for (int k = 1; k <= 9; ++k) {
    const int x = 48 * (k - 1);
    p.Disc(x + 24, 24, 22, 0xDDE6F5);
    p.Text(x + 24, 40, std::to_string(k), 40, kBlue, Anchor::kCentre, true);
  }
}

// The Greek letters of the factor columns, drawn (code page 850 has no
// Greek): psi as a stem in a cup, gamma as a V with a looped tail; h is the
// letter's height around its centre.
void Buttons_Psi(Picture& p, double cx, double cy, double h, uint32_t colour) {
  p.Line(cx, cy - h / 2, cx, cy + h / 2, colour, 1.5);
  const double w = 0.35 * h;
  p.Line(cx - w, cy - 0.4 * h, cx - 0.8 * w, cy - 0.05 * h, colour, 1.5);
  p.Line(cx - 0.8 * w, cy - 0.05 * h, cx, cy + 0.15 * h, colour, 1.5);
  p.Line(cx, cy + 0.15 * h, cx + 0.8 * w, cy - 0.05 * h, colour, 1.5);
  p.Line(cx + 0.8 * w, cy - 0.05 * h, cx + w, cy - 0.4 * h, colour, 1.5);
}

void Buttons_Gamma(Picture& p, double cx, double cy, double h, uint32_t colour) {
  const double w = 0.35 * h;
  p.Line(cx - w, cy - 0.45 * h, cx, cy + 0.15 * h, colour, 1.5);
  p.Line(cx + w, cy - 0.45 * h, cx, cy + 0.15 * h, colour, 1.5);
  p.Line(cx, cy + 0.15 * h, cx, cy + 0.35 * h, colour, 1.5);
  p.Circle(cx, cy + 0.42 * h, 0.08 * h, colour, 1.5);
}

// The factor column a mode edits: "F" (the product) and what follows it.
void Buttons_Factor_Mode(Picture& p, double cy, bool psi) {
  p.Text(8, cy + 5, "F", 13, kBlack, Anchor::kCentre, true);
  p.Arrow(14, cy, 25, cy, kBlack, 1.2);
  if (psi) Buttons_Psi(p, 33, cy, 13, kBlue);
  else Buttons_Gamma(p, 33, cy, 13, kBlue);
}

// The column of the collective panel's buttons (the panel's x 557 to 600,
// y 182 to 430): each cell is the face of the snapped button over it, a
// pixel inside the button's frame.
void Buttons_Lkom_Column(Picture& p) {
  // Next and previous collective.
  Button_Cell(p, 0, 0, 17, 21, K::kBlank, Cell_Look::kNormal);
  p.Arrow(8.5, 4, 8.5, 17, kBlue, 2);
  Button_Cell(p, 17, 0, 18, 21, K::kBlank, Cell_Look::kNormal);
  p.Arrow(26, 17, 26, 4, kBlue, 2);
  // Duplicate: a second sheet behind the first.
  Button_Cell(p, 0, 22, 43, 28, K::kBlank, Cell_Look::kNormal);
  p.Fill(17, 27, 31, 41, kWhite);
  p.Frame(17, 27, 31, 41, kBlack);
  p.Fill(11, 31, 25, 45, kWhite);
  p.Frame(11, 31, 25, 45, kBlack);
  for (int y : {35, 38, 41}) p.Line(14, y, 22, y, kBlue);
  // Overview of all collectives; new table contents.
  Button_Cell(p, 0, 51, 43, 39, K::kOverview, Cell_Look::kNormal);
  Button_Cell(p, 0, 93, 35, 29, K::kGenerate, Cell_Look::kNormal);
  // The table not edited: a table crossed out.
  Button_Cell(p, 0, 136, 43, 24, K::kBlank, Cell_Look::kNormal);
  p.Fill(12, 140, 30, 155, kWhite);
  p.Frame(12, 140, 30, 155, kBlack);
  for (int y : {145, 150}) p.Line(12, y, 30, y, kShadow);
  p.Line(21, 140, 21, 155, kShadow);
  p.Line(10, 157, 32, 138, kRed, 2);
  // The three editing modes: psi and gamma, the product to psi, to gamma.
  Button_Cell(p, 0, 161, 43, 24, K::kBlank, Cell_Look::kNormal);
  Buttons_Psi(p, 14, 173, 14, kBlue);
  Buttons_Gamma(p, 29, 173, 14, kBlue);
  Button_Cell(p, 0, 186, 43, 24, K::kBlank, Cell_Look::kNormal);
  Buttons_Factor_Mode(p, 198, true);
  Button_Cell(p, 0, 211, 43, 24, K::kBlank, Cell_Look::kNormal);
  Buttons_Factor_Mode(p, 223, false);
}

// The two buttons of the generation-rule panel: list the collectives the
// rule gives (71 wide) and edit the rule (55 wide).
void Buttons_Rule_Pair(Picture& p) {
  Button_Cell(p, 0, 0, 71, 41, K::kBlank, Cell_Look::kNormal);
  Icon(p, K::kCollectives, 35, 14, 0.9);
  p.Text_Box(3, 27, 67, 38, "auflisten", 10, kBlack);
  Button_Cell(p, 71, 0, 55, 41, K::kBlank, Cell_Look::kNormal);
  Icon(p, K::kRule, 98, 12, 1.0);
  p.Text_Box(73, 27, 123, 38, "bearbeiten", 10, kBlack);
}

// Entries and profile shapes of the pile section page's picture list:
// entries of 40 x 40 stacked, active in the left column, inactive right.
void Buttons_Profile_Types(Picture& p) {
  for (int col = 0; col < 2; ++col) {
    for (int i = 0; i < 4; ++i) {
      const int x = 40 * col, y = 40 * i;
      const uint32_t c = col == 0 ? kBlack : kShadow, f = col == 0 ? kConcrete : 0xE0E0E0;
      switch (i) {
        case 0:  // a rolled profile from the table
        case 1:  // an I-shape of plates
          p.Fill(x + 8, y + 6, x + 31, y + 10, f);
          p.Fill(x + 8, y + 29, x + 31, y + 33, f);
          p.Fill(x + 18, y + 10, x + 21, y + 29, f);
          p.Frame(x + 8, y + 6, x + 31, y + 10, c);
          p.Frame(x + 8, y + 29, x + 31, y + 33, c);
          p.Frame(x + 18, y + 10, x + 21, y + 29, c);
          if (i == 0) p.Text(x + 36, y + 38, "T", 9, c, Anchor::kRight, true);
          break;
        case 2:  // a rectangular hollow section
          p.Fill(x + 9, y + 6, x + 30, y + 33, f);
          p.Fill(x + 13, y + 10, x + 26, y + 29, col == 0 ? kWhite : 0xF4F4F4);
          p.Frame(x + 9, y + 6, x + 30, y + 33, c);
          p.Frame(x + 13, y + 10, x + 26, y + 29, c);
          break;
        default:  // a round tube
          p.Disc(x + 20, y + 20, 13, f);
          p.Disc(x + 20, y + 20, 9, col == 0 ? kWhite : 0xF4F4F4);
          p.Circle(x + 20, y + 20, 13, c);
          p.Circle(x + 20, y + 20, 9, c);
          break;
      }
    }
  }
}

// A pencil: edit the dimensions.
void Buttons_Pencil(Picture& p) {
  p.Line(3, 13, 13, 3, 0xE0A000, 3);
  p.Line(2, 14, 4, 12, kBlack, 1.5);
  p.Frame(0, 0, 16, 16, kShadow);
}

}  // namespace

void internal::Add_Button_Pictures(std::vector<Picture_Entry>* out) {
  auto add = [out](const char* name, int w, int h, uint32_t ground, std::function<void(Picture&)> draw) {
    out->push_back({name, w, h, ground, std::move(draw)});
  };
  // Main window.
  add("partbuts.bmp", 541, 223, kKey, Buttons_Partbuts);
  add("startbuts.bmp", 283, 36, kKey, Buttons_Startbuts);
  // Sheets whose buttons lie on a band (editor of the actions, manager of
  // the verifications).
  add("Einwbuts.bmp", 576, 33, kKey, [](Picture& p) { Buttons_Band(p, {190, 272, 463}); });
  add("nchwbuts.bmp", 429, 61, kKey, [](Picture& p) { Buttons_Band(p, {151, 230, 309}); });
  // Popups and object sheets: the picture lies over snapped buttons.
  add("glbbuts.bmp", 69, 29, kKey, [](Picture& p) {
    Icon(p, K::kSettings, 14, 14, 0.9);
    p.Text(28, 19, "Global", 10, kBlack, Anchor::kLeft, true);
  });
  add("etcbuts.bmp", 69, 29, kKey, [](Picture& p) {
    Icon(p, K::kSelect, 14, 14, 0.9);
    p.Text(28, 19, "Objekte", 10, kBlack, Anchor::kLeft, true);
  });
  add("creabuts.bmp", 117, 30, kKey,
      [](Picture& p) { Buttons_Cells(p, {{0, K::kLineLoad}, {39, K::kSingleLoad}, {78, K::kImperfection}}, 37); });
  add("actobuts.bmp", 280, 30, kKey, [](Picture& p) {
    Buttons_Cells(p,
                  {{0, K::kSections},
                   {38, K::kSupports},
                   {76, K::kLineLoad},
                   {114, K::kSingleLoad},
                   {152, K::kImperfection},
                   {200, K::kSelect},
                   {238, K::kDelete}},
                  36);
  });
  add("bexatree.bmp", 223, 36, kKey, [](Picture& p) {
    Icon(p, K::kTree, 18, 18, 1.2);
    p.Text(40, 23, "Objekte des Systems", 12, kBlack, Anchor::kLeft, true);
  });
  // Image buttons: frames inactive, normal, hover, pressed side by side.
  add("Glory3.bmp", 144, 108, kWhite, [](Picture& p) { Buttons_Frames(p, 36, 36, {K::kCancel, K::kHelp, K::kOk}); });
  // Three strips the forms address by their row offset: importing from a
  // component (0), deleting the collectives (36) and importing a file (76).
  add("SniGrImportButton.bmp", 204, 112, kWhite, [](Picture& p) {
    Buttons_Frames(p, 51, 36, {K::kImport, K::kDelete});
    const Cell_Look looks[4] = {Cell_Look::kInactive, Cell_Look::kNormal, Cell_Look::kHover, Cell_Look::kPressed};
    for (int f = 0; f < 4; ++f) Button_Cell(p, 51 * f, 76, 51, 36, K::kCollectives, looks[f]);
  });
  add("deskbuts.bmp", 152, 288, kWhite, [](Picture& p) {
    Buttons_Frames(p, 38, 50, {K::kFolder, K::kSave, K::kPrinter, K::kHelp, K::kOk});
    // The file-search button of the forms at y = 250.
    const Cell_Look looks[4] = {Cell_Look::kInactive, Cell_Look::kNormal, Cell_Look::kHover, Cell_Look::kPressed};
    for (int f = 0; f < 4; ++f) Button_Cell(p, 38 * f, 250, 38, 38, K::kFolder, looks[f]);
  });
  add("but_hinweise_reaktivieren.bmp", 848, 21, kWhite,
      [](Picture& p) { Buttons_Text_Frames(p, 212, 21, "Hinweise wieder aktivieren"); });
  add("pfh\\but_hinweise_reaktivieren.bmp", 213, 22, kWhite,
      [](Picture& p) { Buttons_Text_Button(p, "Hinweise wieder aktivieren", true); });
  add("tab_line_del_aktiv.bmp", 64, 16, kWhite, [](Picture& p) { Buttons_Frames(p, 16, 16, {K::kDelete}); });
  add("tab_line_del_inaktiv.bmp", 16, 16, kWhite,
      [](Picture& p) { Button_Cell(p, 0, 0, 16, 16, K::kDelete, Cell_Look::kInactive); });
  add("edit_on.bmp", 64, 16, kWhite, [](Picture& p) { Buttons_Frames(p, 16, 16, {K::kSettings}); });
  add("edit_off.bmp", 64, 16, kWhite, [](Picture& p) {
    const Cell_Look looks[4] = {Cell_Look::kInactive, Cell_Look::kInactive, Cell_Look::kInactive, Cell_Look::kInactive};
    for (int f = 0; f < 4; ++f) Button_Cell(p, 16 * f, 0, 16, 16, K::kSettings, looks[f]);
  });
  add("button_kx_liro.bmp", 560, 30, kWhite, [](Picture& p) { Buttons_Text_Frames(p, 140, 30, "KX-Liro aufrufen"); });
  add("button_kx_liro_ro.bmp", 140, 30, kWhite, [](Picture& p) {
    Button_Cell(p, 0, 0, 140, 30, K::kBlank, Cell_Look::kHover);
    p.Text_Box(2, 1, 137, 28, "KX-Liro aufrufen", 15, kBlack, true);
  });
  add("button_neu_lbew_active.bmp", 160, 24, kWhite, [](Picture& p) { Buttons_Text_Frames(p, 40, 24, "+ Linie"); });
  add("button_neu_lbew_inactive.bmp", 40, 24, kWhite, [](Picture& p) { Buttons_Text_Button(p, "+ Linie", false); });
  add("button_neu_pbew_active.bmp", 160, 24, kWhite, [](Picture& p) { Buttons_Text_Frames(p, 40, 24, "+ Punkt"); });
  add("button_neu_pbew_inactive.bmp", 40, 24, kWhite, [](Picture& p) { Buttons_Text_Button(p, "+ Punkt", false); });
  add("button_teilen.bmp", 480, 32, kWhite, [](Picture& p) { Buttons_Text_Frames(p, 120, 32, "teilen"); });
  add("button_teilen_inaktive.bmp", 120, 32, kWhite, [](Picture& p) { Buttons_Text_Button(p, "teilen", false); });
  // Faces stretched behind text buttons (the program also asks for
  // "textbuttonbg.bmp": names are found in any case).
  for (const auto& [name, look] : std::vector<std::pair<const char*, Cell_Look>>{
           {"TextButtonBg.bmp", Cell_Look::kNormal},
           {"TextButtonBg_ro.bmp", Cell_Look::kHover},
           {"TextButtonBgInaktive.bmp", Cell_Look::kInactive},
           {"TextButtonBgInaktive_ro.bmp", Cell_Look::kInactive}})
    add(name, 100, 24, kWhite, [look = look](Picture& p) { Button_Cell(p, 0, 0, 100, 24, K::kBlank, look); });
  add("switch_on.bmp", 13, 13, kWhite, [](Picture& p) { Buttons_Switch(p, true, true); });
  add("switch_off.bmp", 13, 13, kWhite, [](Picture& p) { Buttons_Switch(p, false, true); });
  add("switch_on_inaktive.bmp", 13, 13, kWhite, [](Picture& p) { Buttons_Switch(p, true, false); });
  add("switch_off_inaktive.bmp", 13, 13, kWhite, [](Picture& p) { Buttons_Switch(p, false, false); });
  // Verifications.
  add("bigdigit.bmp", 432, 48, kWhite, Buttons_Bigdigit);
  add("nchwgene.bmp", 51, 51, kKey, [](Picture& p) { Icon(p, K::kGenerate, 25, 25, 2.0); });
  add("nchwlkom.bmp", 44, 249, kKey, Buttons_Lkom_Column);
  add("nchwrule.bmp", 126, 41, kKey, Buttons_Rule_Pair);
  add("dtlnchwb.bmp", 32, 26, kKey, [](Picture& p) { Icon(p, K::kDetail, 16, 13, 1.0); });
  add("NAD\\Nad-EC2-Button.bmp", 32, 26, kKey, [](Picture& p) {
    Icon(p, K::kNad, 16, 10, 0.8);
    p.Text(16, 25, "EC2", 8, kBlack, Anchor::kCentre, true);
  });
  add("infospot.bmp", 20, 41, 0x00FFFF, [](Picture& p) {
    p.Disc(10, 10, 9, kBlue);
    p.Text(10, 15, "i", 14, kWhite, Anchor::kCentre, true);
    p.Polygon({6, 18, 14, 18, 10, 40}, kBlue);
  });
  add("checkpic.bmp", 73, 56, 0xFFFF00, [](Picture& p) { Icon(p, K::kCheck, 36, 28, 2.2); });
  // Data sets, comments, imports.
  add("PSC_Data_Icon.bmp", 17, 15, kWhite, [](Picture& p) {
    p.Fill(1, 2, 15, 13, 0xE8C060);
    p.Frame(1, 2, 15, 13, 0x806020);
    p.Fill(3, 5, 13, 6, kWhite);
    p.Fill(3, 8, 11, 9, kWhite);
  });
  add("SniKX.bmp", 56, 15, kWhite, [](Picture& p) { p.Text(28, 12, "KX", 12, kBlue, Anchor::kCentre, true); });
  add("Tresnopa.bmp", 14, 14, kWhite, [](Picture& p) {
    p.Line(2, 7, 5, 11, kGreen, 2.5);
    p.Line(5, 11, 12, 2, kGreen, 2.5);
  });
  add("UComment.bmp", 76, 71, kWhite, [](Picture& p) { Icon(p, K::kComment, 38, 35, 2.8); });
  add("expl_but.bmp", 24, 24, kKey, [](Picture& p) { Icon(p, K::kFolder, 12, 12, 0.9); });
  add("copysave.bmp", 64, 64, kKey, [](Picture& p) {
    Icon(p, K::kSave, 22, 22, 1.2);
    Icon(p, K::kImport, 42, 42, 1.2);
  });
  add("del_lpic.bmp", 64, 64, kKey, [](Picture& p) {
    Icon(p, K::kLineLoad, 32, 30, 2.0);
    Icon(p, K::kDelete, 44, 46, 0.7);
  });
  // Pile section page.
  add("sthl\\profiltypen.bmp", 80, 160, kWhite, Buttons_Profile_Types);
  add("sthl\\profil_edit.bmp", 17, 17, kWhite, Buttons_Pencil);
}

}  // namespace pictures
