#include "bexalib/imperftool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bexalib/imperf.h"
#include "bexalib/testing/sheet_watch.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/rfont.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace imperftool_test {

// Amplitudes by hand (m):
//   EC3 bow, curve b: L / 250 elastic, L / 200 plastic (EN 1993-1-1 Table 5.1);
//   DIN 1045-1 bow, h = L: alpha_a1 = 0.01 / sqrt(L) <= 0.005, e_a = alpha_a1 l0 / 2;
//   DIN 1045-1 sway, hges 16, n 2, beta 2, L 4: 0.0025 * sqrt(0.75) * 8 / 2 = 0.0086603;
//   EC3 sway h 3, m 1, L 3: alpha_h = 1 (2 / sqrt 3 > 1), 0.005 * 3 = 0.015.
TEST(ImperfektionTool, AmplitudesOfTheMethods) {
  struct Case {
    const char* name;
    int method;
    double length;
    void (*set)(Imperfektion_Tool_Parameters*);
    double amplitude;
  } cases[] = {
      {"EC3 bow elastic", 5, 5.0, [](Imperfektion_Tool_Parameters* p) { p->curve = 2; }, 0.020},
      {"EC3 bow plastic", 5, 5.0, [](Imperfektion_Tool_Parameters* p) { p->curve = 2, p->analysis = 2; }, 0.025},
      {"DIN bow 4 m", 1, 4.0, [](Imperfektion_Tool_Parameters*) {}, 0.010},
      {"DIN bow 9 m", 1, 9.0, [](Imperfektion_Tool_Parameters*) {}, 0.015},
      {"DIN sway", 0, 4.0, [](Imperfektion_Tool_Parameters* p) { p->height = 16, p->count = 2; }, 0.0025 * std::sqrt(0.75) * 4.0},
      {"EC3 sway 3 m", 4, 3.0, [](Imperfektion_Tool_Parameters* p) { p->height = 3; }, 0.015},
      {"EC3 sway h 16", 4, 3.0, [](Imperfektion_Tool_Parameters* p) { p->height = 16; }, 0.005 * 2.0 / 3.0 * 3.0},
      {"EC2 bow ignores m", 3, 4.0, [](Imperfektion_Tool_Parameters* p) { p->count = 4; }, 0.005 * 1.0 * 4.0 / 2.0},
      {"negative", 1, 4.0, [](Imperfektion_Tool_Parameters* p) { p->direction = 2; }, -0.010},
  };
  for (const Case& c : cases) {
    Init_Imperfektion_Method(c.method, c.length);
    c.set(Imperfektion_Parameters());
    EXPECT_NEAR(Imperfektion_Method_Amplitude(c.method), c.amplitude, 1e-9) << c.name;
  }
}

TEST(ImperfektionTool, AppliedFiguresInTheFiguresOwnForm) {
  // A DIN 1045-1 bow (beta 1) of 10 mm over 4 m in kind 56: w0 = l/400.
  double wc = 0, w0 = 0, phi0 = 0;
  ASSERT_EQ(Calc_Imperfektion_By_Method(1, 56, 4.0, &wc, &w0, &phi0), 1);
  EXPECT_NEAR(w0, 400.0, 1e-6);
  EXPECT_DOUBLE_EQ(wc, 0.0);
  EXPECT_DOUBLE_EQ(phi0, 0.0);
  EXPECT_EQ(Calc_Imperfektion_By_Method(6, 56, 4.0, &wc, &w0, &phi0), 0);
  // A sway restrained at the top runs from the amplitude to 0 (kind 55: mm).
  Init_Imperfektion_Method(4, 3.0);
  Imperfektion_Parameters()->height = 3.0;
  Imperfektion_Parameters()->restraint = 2;
  Imperfektion_Method_Amplitude(4);
  Imperfektion_Figure f{};
  f.kind = 55;
  ASSERT_EQ(Apply_Imperfektion_Method(4, &f), 1);
  EXPECT_NEAR(f.wa, 15.0, 1e-9);
  EXPECT_NEAR(f.we, 0.0, 1e-9);
  // No length: the figure stays as it was.
  Init_Imperfektion_Method(1, 0.0);
  Imperfektion_Figure g{};
  g.kind = 55;
  g.wa = 3.0;
  EXPECT_EQ(Apply_Imperfektion_Method(1, &g), 0);
  EXPECT_DOUBLE_EQ(g.wa, 3.0);
}

// The tool as the user sees it: the coded texts of its view area, read back
// as lines; a segment in the index font is written as "╬\\...╬r" again, so
// that a line compares with the format text it came from.
struct Panel_Line {
  std::string text;
  bool bold = true;
};
using Panel = std::vector<Panel_Line>;

std::vector<Panel>& Panels() {
  static std::vector<Panel> panels;
  return panels;
}

int Width_Of(const View_Area_Item& it) {
  const int before = pxQFID();
  Set_RFont(it.font);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(it.text, static_cast<int>(std::strlen(it.text)), &x1, &y1, &x2, &y2);
  Set_RFont(before);
  return x2 - x1;
}

void Note_Panel() {
  const int sheet = PS_Top_Sheet();
  if (!sheet || PS_Sheet_Title(sheet) != "Imperfektion berechnen") return;
  Panel panel;
  int end_x = 0, line_y = 0;
  for (int slot = 0; slot < kViewAreaSlots; ++slot) {
    const View_Area* a = View_Area_Record(slot);
    if (!a) continue;
    for (const View_Area_Item* it = a->first_item; it; it = it->next) {
      if (it->kind != kVaText || !it->text) continue;
      // A coded text's segments follow each other without a gap.
      if (panel.empty() || it->x1 != end_x || std::abs(it->y1 - line_y) > 3) {
        panel.emplace_back();
        line_y = it->y1;
      }
      Panel_Line& line = panel.back();
      line.text += it->font == 4098 ? "\xCE\\" + std::string(it->text) + "\xCEr" : std::string(it->text);
      line.bold = line.bold && it->x2 == 1;
      end_x = it->x1 + Width_Of(*it);
    }
  }
  Panels().push_back(panel);
}

const Panel_Line* Find(const Panel& panel, const std::string& text) {
  for (const Panel_Line& l : panel)
    if (l.text == text) return &l;
  return nullptr;
}

constexpr int kAll[6] = {0, 1, 2, 3, 4, 5};
constexpr Imperfektion_Tool_Context kAllMethods = {kAll, 6};

struct Tool_Run {
  int result = -9;
  Imperfektion_Figure figure{};
  Panel last;  // the panel at the last wait
};

struct Panel_Watch {
  Panel_Watch() {
    Panels().clear();
    Set_CallSometimesFunc_to_PS(Note_Panel);
  }
  ~Panel_Watch() { Set_CallSometimesFunc_to_PS(nullptr); }
};

// The tool on a figure of the kind (55: plane 0, w at start, middle and end
// in mm) and length.
Tool_Run Run_Tool(double length, const std::string& script, const Imperfektion_Tool_Context* context = &kAllMethods,
                  double wm = 0.0) {
  Imperfektion_Figure f{};
  f.kind = 55;
  f.length = length;
  f.wm = wm;
  Set_Imperfektion_Figure(&f);
  Panel_Watch watch;
  Tool_Run run;
  Start_Script(script);
  run.result = Imperfektion_Tool(context);
  Finish_Script();
  Get_Imperfektion_Figure(&run.figure);
  if (!Panels().empty()) run.last = Panels().back();
  return run;
}

std::string Describe(const Panel& panel) {
  std::string out;
  for (const Panel_Line& l : panel) out += (l.bold ? "  * " : "    ") + l.text + "\n";
  return out;
}

// Hand calculations:
//   EC3 bow, curve b: L / 250 = 20 mm, plastic L / 200 = 25 mm (L 5 m).
//   DIN bow, h = L = 4: alpha_a1 = 0.01 / 2 = 0.5 %, e_a = 0.005 * 4 / 2 = 10 mm;
//     L 9: 0.01 / 3 = 0.333 %, e_a = 0.01 / 3 * 9 / 2 = 15 mm.
//   DIN sway, hges 16, n 2, beta 2, L 4: l0 8 m, alpha_a1 0.25 %,
//     alpha_n = sqrt(0.75) = 0.866, e_a = 0.0025 * 0.866 * 8 / 2 = 8.660 mm.
//   EC3 sway, L 3: h 3 -> alpha_h = min(2 / sqrt 3, 1) = 1, phi 0.500 %;
//     h 16 -> alpha_h = max(0.5, 2/3) = 0.667, phi 0.333 %.
//   EC2 bow, L 4, h 4, m 4: alpha_h 1, alpha_m = sqrt(0.625) = 0.791 shown
//     but not used: theta 0.500 %, e_i = 0.005 * 4 / 2 = 10 mm.
//   EC2 sway, L 4, h 4, m 2, beta 2: theta = 0.005 * 0.866 = 0.433 %,
//     e_i = 0.00433 * 8 / 2 = 17.321 mm.
TEST(ImperfektionToolSheet, PanelsShowTheFormulasWithTheirResults) {
  sheet_watch::Sheet_Pictures pictures;
  struct Case {
    const char* name;
    double length;
    const char* script;
    std::vector<std::string> plain, bold;
  } cases[] = {
      {"EC3 bow elastic", 5.0, "click \"Vorkrümmung nach EC3, Kapitel 5.3\"\nselect \"Knicklinie\" \"b\"\n",
       {}, {"Durchbiegung:  e╬\\0,d╬r = 1/250 * L = 20.000 mm"}},
      {"EC3 bow plastic", 5.0,
       "click \"Vorkrümmung nach EC3, Kapitel 5.3\"\nselect \"Knicklinie\" \"b\"\nclick \"plastisch\"\n", {},
       {"Durchbiegung:  e╬\\0,d╬r = 1/200 * L = 25.000 mm"}},
      {"DIN bow 4 m", 4.0, "click \"Vorkrümmung nach DIN 1045-1, Kapitel 8.6.4\"\n",
       {"Ersatzlänge:  l╬\\0╬r = 4.00 m", "Schiefstellung gegen die Sollachse:  ║╬\\a1╬r = 0.500 %"},
       {"Ungewollte Lastausmitte:  e╬\\a╬r = 10.000 mm"}},
      {"DIN bow 9 m", 9.0, "click \"Vorkrümmung nach DIN 1045-1, Kapitel 8.6.4\"\n",
       {"Schiefstellung gegen die Sollachse:  ║╬\\a1╬r = 0.333 %"},
       {"Ungewollte Lastausmitte:  e╬\\a╬r = 15.000 mm"}},
      {"DIN sway", 4.0,
       "click \"Schiefstellung nach DIN 1045-1, Kapitel 8.6.4\"\nset \"hges\" 16\nset \"n\" 2\nsnapshot \"imperfektion-din\"\n",
       {"Ersatzlänge:  l╬\\0╬r = 8.00 m", "Schiefstellung gegen die Sollachse:  ║╬\\a1╬r = 0.250 %",
        "Reduktionsfaktor aus n:  ║╬\\n╬r = 0.866"},
       {"Ungewollte Lastausmitte:  e╬\\a╬r = 8.660 mm"}},
      {"EC3 sway h 3", 3.0, "click \"Schiefstellung nach EC3, Kapitel 5.3\"\nset \"h\" 3\n",
       {"Abminderungsbeiwert für die Höhe:  ║╬\\h╬r = 1.000", "Abminderungsbeiwert aus m:  ║╬\\m╬r = 1.000"},
       {"Schiefstellung:  ┌ = 0.500 %"}},
      {"EC3 sway h 16", 3.0, "click \"Schiefstellung nach EC3, Kapitel 5.3\"\nset \"h\" 16\n",
       {"Abminderungsbeiwert für die Höhe:  ║╬\\h╬r = 0.667"}, {"Schiefstellung:  ┌ = 0.333 %"}},
      {"EC2 bow ignores m", 4.0, "click \"Vorkrümmung nach EC2, Kapitel 5.2\"\nset \"m\" 4\n",
       {"Knicklänge:  l╬\\0╬r = 4.00 m", "Abminderungsbeiwert aus m:  ║╬\\m╬r = 0.791"},
       {"Neigung:  ╩╬\\i╬r = 0.500 %", "Lastausmitte:  e╬\\i╬r = 10.000 mm"}},
      {"EC2 sway", 4.0, "click \"Schiefstellung nach EC2, Kapitel 5.2\"\nset \"m\" 2\n",
       {"Knicklänge:  l╬\\0╬r = 8.00 m"}, {"Neigung:  ╩╬\\i╬r = 0.433 %", "Lastausmitte:  e╬\\i╬r = 17.321 mm"}},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    const Tool_Run run = Run_Tool(c.length, std::string(c.script) + "click abbrechen\n");
    EXPECT_EQ(run.result, 0) << c.name;
    for (const std::string& text : c.plain) {
      const Panel_Line* line = Find(run.last, text);
      ASSERT_NE(line, nullptr) << c.name << ": " << text << "\n" << Describe(run.last);
      EXPECT_FALSE(line->bold) << c.name << ": " << text;
    }
    for (const std::string& text : c.bold) {
      const Panel_Line* line = Find(run.last, text);
      ASSERT_NE(line, nullptr) << c.name << ": " << text << "\n" << Describe(run.last);
      EXPECT_TRUE(line->bold) << c.name << ": " << text;
    }
  }
}

// The panel's layout at the last wait: its references to the standards, the
// frames and the texts, with their places.
struct Layout_Item {
  int kind, x1, y1, x2, y2, colour;
  std::string text;
};
std::vector<Layout_Item>& Layout() {
  static std::vector<Layout_Item> items;
  return items;
}
void Note_Layout() {
  const int sheet = PS_Top_Sheet();
  if (!sheet || PS_Sheet_Title(sheet) != "Imperfektion berechnen") return;
  Layout().clear();
  for (int slot = 0; slot < kViewAreaSlots; ++slot) {
    const View_Area* a = View_Area_Record(slot);
    if (!a) continue;
    for (const View_Area_Item* it = a->first_item; it; it = it->next)
      if (it->kind == kVaText || it->kind == kVaRectangle)
        Layout().push_back({it->kind, it->x1, it->y1, it->x2, it->y2, it->colour, it->text ? it->text : ""});
  }
}
bool Is_Reference(const Layout_Item& it) {
  return it.kind == kVaText && (it.text.rfind("DIN 1045-1, Kapitel", 0) == 0 || it.text.rfind("EN 199", 0) == 0);
}

// Each reference to a standard is followed, 20 px further in, by its formula
// on a pale green frame (230, 255, 240); the result lines come after the
// frame, and every frame holds a formula.
TEST(ImperfektionToolSheet, FormulaReferencesShowTheirFormulaOnPaleGreen) {
  sheet_watch::Sheet_Pictures pictures;
  const struct {
    const char* method;
    size_t references;
  } cases[] = {
      {"Schiefstellung nach DIN 1045-1, Kapitel 8.6.4", 4}, {"Vorkrümmung nach DIN 1045-1, Kapitel 8.6.4", 3},
      {"Schiefstellung nach EC2, Kapitel 5.2", 3},          {"Vorkrümmung nach EC2, Kapitel 5.2", 3},
      {"Schiefstellung nach EC3, Kapitel 5.3", 2},          {"Vorkrümmung nach EC3, Kapitel 5.3", 0},
  };
  for (const auto& c : cases) {
    Reset_All_State();
    const int pale_green = Nearest_RGB_Color(230, 255, 240);
    Set_CallSometimesFunc_to_PS(Note_Layout);
    Imperfektion_Figure f{};
    f.kind = 55;
    f.length = 4.0;
    Set_Imperfektion_Figure(&f);
    Start_Script(std::string("click \"") + c.method + "\"\nclick abbrechen\n");
    Imperfektion_Tool(&kAllMethods);
    Finish_Script();
    Set_CallSometimesFunc_to_PS(nullptr);
    const std::vector<Layout_Item> items = Layout();
    std::vector<const Layout_Item*> references, frames;
    for (const Layout_Item& it : items) {
      if (Is_Reference(it)) references.push_back(&it);
      if (it.kind == kVaRectangle && it.colour == pale_green) frames.push_back(&it);
    }
    ASSERT_EQ(references.size(), c.references) << c.method;
    ASSERT_EQ(frames.size(), c.references) << c.method;
    for (size_t i = 0; i < references.size(); ++i) {
      const Layout_Item& ref = *references[i];
      const Layout_Item& frame = *frames[i];
      EXPECT_EQ(frame.x1, ref.x1 + 20) << c.method << ": " << ref.text;
      EXPECT_GT(frame.y1, ref.y1) << c.method << ": " << ref.text;
      // Nothing stands between the reference and its frame, and the frame
      // holds text (the formula).
      bool inside = false;
      for (const Layout_Item& it : items) {
        if (it.kind != kVaText || &it == &ref) continue;
        EXPECT_FALSE(it.y1 > ref.y1 && it.y1 < frame.y1) << c.method << ": \"" << it.text << "\" after " << ref.text;
        if (it.x1 > frame.x1 && it.x1 < frame.x2 && it.y1 > frame.y1 && it.y1 < frame.y2) inside = true;
      }
      EXPECT_TRUE(inside) << c.method << ": " << ref.text;
    }
  }
}

// The EC2 bow takes the height as the EC2 sway does (α_h = 2/√h): a height
// of 0 is refused in both and set back to the figure's length.
TEST(ImperfektionToolSheet, Ec2HeightMustBePositive) {
  sheet_watch::Sheet_Pictures pictures;
  for (const char* method : {"Schiefstellung nach EC2, Kapitel 5.2", "Vorkrümmung nach EC2, Kapitel 5.2"}) {
    Tool_Run run = Run_Tool(5.0, std::string("click \"") + method +
                                     "\"\nset \"h\" 0\n"
                                     "expect message \"Die Stockwerks/Gebäudehöhe h muss größer als 0.0 sein.\"\n"
                                     "expect value \"h\" 5\nclick abbrechen\n");
    EXPECT_EQ(run.result, 0) << method;
  }
}

TEST(ImperfektionToolSheet, CorrectionsTablePickerAndRestraint) {
  sheet_watch::Sheet_Pictures pictures;
  // beta 0 is refused and set back to 2.
  Tool_Run run = Run_Tool(4.0,
                          "click \"Vorkrümmung nach DIN 1045-1, Kapitel 8.6.4\"\nset \"╗\" 0\n"
                          "expect message \"Der Ersatzlängenbeiwert ╗ muss größer als 0.0 sein.\"\n"
                          "expect value \"╗\" 2\nclick abbrechen\n");
  EXPECT_EQ(run.result, 0);
  EXPECT_DOUBLE_EQ(run.figure.wm, 0.0) << "cancel keeps the figure";

  // The picker: cancel keeps curve c; the cell at (540, 100) is curve a,
  // L / 300 = 20 mm over 6 m.
  run = Run_Tool(6.0,
                 "click \"Vorkrümmung nach EC3, Kapitel 5.3\"\nselect \"Knicklinie\" \"c\"\n"
                 "click \"Tabelle 6.2 anzeigen\"\nsheet \"EN 1993-1-1, Tabelle 6.2: Knicklinie auswählen\"\n"
                 "click abbrechen\nexpect value \"Knicklinie\" \"c\"\n"
                 "click \"Tabelle 6.2 anzeigen\"\nsnapshot \"tabelle-6-2\"\nmouse sheet 550 130 click\n"
                 "sheet \"Imperfektion berechnen\"\nexpect value \"Knicklinie\" \"a\"\n"
                 "snapshot \"imperfektion-berechnen\"\nclick OK\n");
  EXPECT_EQ(run.result, 1);
  ASSERT_NE(Find(run.last, "Durchbiegung:  e╬\\0,d╬r = 1/300 * L = 20.000 mm"), nullptr) << Describe(run.last);
  EXPECT_NEAR(run.figure.wm, 20.0, 1e-9);
  EXPECT_NEAR(run.figure.wa, 0.0, 1e-9);
  EXPECT_NEAR(run.figure.we, 0.0, 1e-9);
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));

  // Restrained at the top ("oben"): the sway runs from e_a to 0. DIN sway,
  // L 4 = h, n 1, beta 2: e_a = 0.005 * 8 / 2 = 20 mm.
  run = Run_Tool(4.0, "click \"Schiefstellung nach DIN 1045-1, Kapitel 8.6.4\"\nclick \"oben\"\nclick OK\n");
  EXPECT_EQ(run.result, 1);
  EXPECT_NEAR(run.figure.wa, 20.0, 1e-9);
  EXPECT_NEAR(run.figure.wm, 10.0, 1e-9);
  EXPECT_NEAR(run.figure.we, 0.0, 1e-9);

  // No method offered: an empty list, and OK keeps the figure.
  const Imperfektion_Tool_Context none = {kAll, 0};
  run = Run_Tool(4.0, "click OK\n", &none, 7.0);
  EXPECT_EQ(run.result, 1);
  EXPECT_DOUBLE_EQ(run.figure.wm, 7.0);
}

}  // namespace imperftool_test
