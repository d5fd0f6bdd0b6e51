#include "geotech/erddruckbild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "itools/olinotat.h"
#include "itools/oliplot_colour.h"
#include "platform/testing/test_files.h"

namespace erddruckbild_test {

using testing_files::Written;

using testing_files::Count;

// Segments of horizontal ordinates, each (z_oben, z_unten, eh_oben, eh_unten).
struct Seg {
  double zt, zb, et, eb;
};

// A diagram owning its segments; freed at the end of the test.
struct Diagram {
  Erddruck_Ausgabe d{};
  Diagram(const std::vector<Seg>& left, const std::vector<Seg>& right) {
    Init_Erddruck_Ausgabe(&d, static_cast<int>(left.size()), static_cast<int>(right.size()));
    for (size_t i = 0; i < left.size(); ++i) Fill(d.Verlauf_1[i], left[i]);
    for (size_t i = 0; i < right.size(); ++i) Fill(d.Verlauf_2[i], right[i]);
  }
  ~Diagram() { Free_Erddruck_Ausgabe(&d); }
  static void Fill(Erddruck_Ordinate& o, const Seg& s) {
    o.z_oben = s.zt;
    o.z_unten = s.zb;
    o.eh_oben = s.et;
    o.eh_unten = s.eb;
  }
};

Erddruck_Bild_Optionen Options(double z_top, double z_bottom) {
  Erddruck_Bild_Optionen o;
  Init_Erddruck_Bild_Optionen(&o);
  o.z_Oben = z_top;
  o.z_Unten = z_bottom;
  return o;
}

std::string Draw(const Erddruck_Bild_Optionen& o, const Erddruck_Problem* problem,
                 std::vector<Erddruck_Ausgabe> diagrams, int* result = nullptr) {
  return Written([&](FILE* f) {
    const int r = Draw_Erddruck_Bild(f, o, problem, static_cast<int>(diagrams.size()),
                                     diagrams.data());
    if (result) *result = r;
  });
}

TEST(ErddruckAusgabe, InitCopyAndFree) {
  Erddruck_Ausgabe a;
  Init_Erddruck_Ausgabe(&a, 0, 3);
  EXPECT_EQ(a.Verlauf_1, nullptr);
  EXPECT_EQ(a.Anzahl_1, 0);
  ASSERT_NE(a.Verlauf_2, nullptr);
  EXPECT_EQ(a.Anzahl_2, 3);
  EXPECT_EQ(a.Verlauf_2[2].eh_unten, 0.0);
  EXPECT_EQ(a.Aktiv, 1);
  EXPECT_EQ(a.Kein_Wert, -1e100);
  EXPECT_EQ(a.Schraffur_1, -1);
  a.Verlauf_2[1].eh_oben = 12.5;

  Erddruck_Ausgabe b;
  Init_Erddruck_Ausgabe(&b, 2, 0);
  Copy_Erddruck_Ausgabe(&b, &a);
  Free_Erddruck_Ausgabe(&a);
  EXPECT_EQ(a.Verlauf_2, nullptr);
  EXPECT_EQ(a.Anzahl_2, 0);
  // The copy keeps its own segments after the source is gone.
  EXPECT_EQ(b.Verlauf_1, nullptr);
  ASSERT_EQ(b.Anzahl_2, 3);
  EXPECT_EQ(b.Verlauf_2[1].eh_oben, 12.5);
  Free_Erddruck_Ausgabe(&b);
}

TEST(ErddruckAusgabe, LegendListsActiveSymbolsOnce) {
  Erddruck_Ausgabe r[3];
  for (auto& x : r) {
    Init_Erddruck_Ausgabe(&x, 0, 0);
    std::snprintf(x.Symbol_1, sizeof x.Symbol_1, "e");
    std::snprintf(x.Index_1, sizeof x.Index_1, "ph,k");
    std::snprintf(x.Text_1, sizeof x.Text_1, "charakt. Erdwiderstand");
    std::snprintf(x.Symbol_2, sizeof x.Symbol_2, "p");
    std::snprintf(x.Index_2, sizeof x.Index_2, "h,k");
    std::snprintf(x.Text_2, sizeof x.Text_2, "Bettung");
  }
  std::snprintf(r[2].Index_1, sizeof r[2].Index_1, "inaktiv");
  r[2].Aktiv = 0;
  Written([&](FILE* f) { Print_Erddruck_Legende(f, 0, 3, r); });
  EXPECT_EQ(Oli_Notation_Count(), 1);
  Written([&](FILE* f) { Print_Erddruck_Legende(f, 1, 3, r); });
  EXPECT_EQ(Oli_Notation_Count(), 1);
  // The legend refuses the very symbol it already has.
  EXPECT_EQ(Oli_Add_Notation("p╬\\h,k╬r", "x"), 0);
  Oli_Clear_Notation();
}

TEST(ErddruckBild, ValueScaleFitsTheWidth) {
  Reset_Erddruck_Bild_State();
  struct Case {
    const char* name;
    bool second;
    int no_shrink;
    int result;
    double scale;
  };
  // One triangle 0 -> 30 on the left: available 5 - 1 - 0.5 = 3.5 cm, s = 3.5 / 30.
  // Both sides (T = 60): 5 - 2·1 - 0.5 - 0.5 = 2 < 1 + 2; shrinking by 0.9, 0.8,
  // 0.7, 0.6 (compounding, the text kept at 0.15 with the strip 0.75) leaves
  // 5 - 1.5 - 2·0.1512 - 2·0.0756 = 3.1976 >= 3: s = 3.1976 / 60, result -1.
  // Without shrinking it needs two rows at once.
  const Case cases[] = {
      {"left only", false, 0, 0, 3.5 / 30},
      {"both sides, shrunk", true, 0, -1, 3.1976 / 60},
      {"both sides, no shrinking", true, 1, 1, (2 * 5 - 2.0 - 0.5 - 0.5) / 60},
  };
  for (const Case& c : cases) {
    Diagram d({{0, 3, 0, 30}}, c.second ? std::vector<Seg>{{0, 3, 0, 30}} : std::vector<Seg>{});
    Erddruck_Bild_Optionen o = Options(0, 3);
    o.Ohne_Verkleinerung = c.no_shrink;
    int rows = 0;
    double s = 0;
    EXPECT_EQ(Calc_Erddruck_Bild_Layout(o, nullptr, 1, &d.d, &rows, &s), c.result) << c.name;
    EXPECT_NEAR(s, c.scale, 1e-9) << c.name;
    EXPECT_EQ(rows, c.result == 1 ? 2 : 1) << c.name;
  }
}

TEST(ErddruckBild, TooManyDiagramsDrawNothing) {
  Reset_Erddruck_Bild_State();
  std::vector<Diagram*> owned;
  std::vector<Erddruck_Ausgabe> set;
  for (int i = 0; i < 8; ++i) {
    owned.push_back(new Diagram({{0, 3, 0, 30}}, {{0, 3, 0, 10}}));
    set.push_back(owned.back()->d);
  }
  int result = 0;
  EXPECT_EQ(Draw(Options(0, 3), nullptr, set, &result), "");
  EXPECT_EQ(result, 1);
  for (Diagram* d : owned) delete d;
}

TEST(ErddruckBild, SignChangeDrawsTwoTrianglesAndARegionEach) {
  Reset_Erddruck_Bild_State();
  // -10 at 0 m to +20 at 3 m crosses the axis at 1 m: a negative triangle on
  // top and a positive one below (each filled twice: main and second
  // hatch, the second outline being the first); each region gets its sign
  // circle.
  Diagram d({{0, 3, -10, 20}}, {});
  d.d.Vorzeichen_Symbole = 1;
  const std::string out = Draw(Options(0, 3), nullptr, {d.d});
  EXPECT_EQ(Count(out, " 18 3 "), 4);
  EXPECT_EQ(Count(out, " 18 4 "), 0);
  EXPECT_EQ(Count(out, "«+»"), 1);
  EXPECT_EQ(Count(out, "«-»"), 1);
  EXPECT_NE(out.find("«-10.0»"), std::string::npos);
  EXPECT_NE(out.find("«20.0»"), std::string::npos);
  EXPECT_EQ(out.find("Mindesterddruck"), std::string::npos);
}

// The lines of the list with the colour in force at each (groups " 30" and
// " 31" save and restore it, as the list's reader does).
std::vector<std::pair<std::string, std::string>> Lines_With_Colour(const std::string& out) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::string colour;
  std::vector<std::string> saved;
  size_t at = 0;
  while (at < out.size()) {
    const size_t end = std::min(out.find('\n', at), out.size());
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    if (line == " 30") saved.push_back(colour);
    if (line == " 31" && !saved.empty()) colour = saved.back(), saved.pop_back();
    if (line.rfind("50 ", 0) == 0) colour = line;
    lines.emplace_back(line, colour);
  }
  return lines;
}

TEST(ErddruckBild, EdgesOfFilledPartsInTheLineColourOfTheirSign) {
  Reset_Erddruck_Bild_State();
  // As above with a second outline: per sign a triangle in the sign's
  // colour, then one in its second colour; the edge drawn after each is in
  // the sign's colour, which is set again only after the second.
  Diagram d({{0, 3, -10, 20}}, {});
  d.d.Vorzeichen_Symbole = 1;
  d.d.Mit_Zweitem_Verlauf = 1;
  d.d.Verlauf_1[0].ev_oben = -5;
  d.d.Verlauf_1[0].ev_unten = 10;
  OliPlot_Set_Colour_Output(1);
  const auto lines = Lines_With_Colour(Draw(Options(0, 3), nullptr, {d.d}));
  std::vector<std::string> fills, edges;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].first.rfind(" 18 3 ", 0) != 0) continue;
    fills.push_back(lines[i].second);
    size_t k = i + 1;
    while (k < lines.size() && lines[k].first.rfind("50 ", 0) == 0) ++k;
    ASSERT_LT(k, lines.size());
    ASSERT_EQ(lines[k].first.rfind(" 1 ", 0), 0u) << lines[k].first;
    edges.push_back(lines[k].second);
  }
  ASSERT_EQ(fills.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(fills[i].empty()) << i;
    EXPECT_EQ(edges[i], fills[i / 2 * 2]) << i;
  }
  EXPECT_NE(fills[0], fills[1]);
  EXPECT_NE(fills[0], fills[2]);
  EXPECT_NE(fills[2], fills[3]);
  // Negative parts red and light red, positive ones blue and light blue, as
  // red, green and blue in the colour command.
  EXPECT_EQ(fills[0], "50 255 0 0");
  EXPECT_EQ(fills[1], "50 255 100 100");
  EXPECT_EQ(fills[2], "50 0 0 255");
  EXPECT_EQ(fills[3], "50 100 100 255");
}

TEST(ErddruckBild, LabelsOfChainedSegments) {
  struct Case {
    const char* name;
    std::vector<Seg> segs;
    int art;
    std::vector<const char*> labels;
    std::vector<const char*> absent;
  };
  // Scale: 30 units over 3.5 cm; extent a = 30.
  const Case cases[] = {
      // Equal ordinates at the boundary: only first top and last bottom.
      {"continuous", {{0, 2, 0, 20}, {2, 3, 20, 30}}, 0, {"«0.0»", "«30.0»"}, {"«20.0»"}},
      // A jump of 10 (33 % of the extent): both sides of the boundary.
      {"jump", {{0, 2, 0, 20}, {2, 3, 10, 30}}, 0, {"«0.0»", "«20.0»", "«10.0»", "«30.0»"}, {}},
      // The jump as a segment of zero thickness (as the pile's extreme
      // diagrams have it at a point with two values): it keeps both values.
      {"thin jump", {{0, 2, 0, 20}, {2, 2, 20, 10}, {2, 3, 10, 30}}, 0, {"«0.0»", "«20.0»", "«10.0»", "«30.0»"},
       {"«100000000000"}},
      // All values negative: the extent on the drawn side is 0, so neither
      // a jump nor a thin segment is labelled (before, every thin segment
      // with a difference of 0.2 was, as at each point of the pile's
      // "extr N" diagram).
      {"negative", {{0, 2, -10, -20}, {2, 2, -20, -20.2}, {2, 3, -20.2, -24.2}}, 0, {"«-10.0»", "«-24.2»"},
       {"«-20.0»", "«-20.2»"}},
      // A value below the last printed digit: 0, not "-0.0".
      {"negative zero", {{0, 2, -0.01, 20}, {2, 3, 20, 30}}, 0, {"«0.0»", "«30.0»"}, {"«-0.0»"}},
      // Kind 1: every segment labels its ends where it has room.
      {"kind 1", {{0, 2, 0, 20}, {2, 3, 20, 30}}, 1, {"«0.0»", "«20.0»", "«30.0»"}, {}},
  };
  for (const Case& c : cases) {
    Reset_Erddruck_Bild_State();
    Diagram d(c.segs, {});
    d.d.Art = c.art;
    const std::string out = Draw(Options(0, 3), nullptr, {d.d});
    for (const char* l : c.labels) EXPECT_NE(out.find(l), std::string::npos) << c.name << " " << l;
    for (const char* l : c.absent) EXPECT_EQ(out.find(l), std::string::npos) << c.name << " " << l;
  }
}

// The values a picture writes, as their texts in order.
std::vector<std::string> Value_Texts(const std::string& out) {
  std::vector<std::string> texts;
  for (size_t at = out.find(" 10 "); at != std::string::npos; at = out.find("\n 10 ", at + 1)) {
    const size_t open = out.find("«", at), close = out.find("»", at), end = out.find('\n', at + 1);
    if (open == std::string::npos || close == std::string::npos || close > end) continue;
    const std::string text = out.substr(open + 1, close - open - 1);
    if (text.find_first_of("0123456789") != std::string::npos) texts.push_back(text);
  }
  return texts;
}

// A pile's axial force from a head without load: 0 at the head, -560 at
// 10 m, where the skin friction starts to carry (a bend), -760 at the foot,
// with a point of two values (a segment of zero thickness, 0.1 apart) at
// every metre, as the pile's extreme diagrams have them. The head's 0 is a
// residue of the summation (+3e-12), so the extent on the drawn side is not
// exactly 0. Such a curve is labelled as its mirror image is: its largest
// value, the head and its bend, not both sides of every point.
TEST(ErddruckBild, ACurveBeyondTheAxisIsLabelledAsItsMirrorImage) {
  const auto axial = [](double z) { return z <= 10 ? -56.0 * z : -560.0 - 20.0 * (z - 10); };
  const auto labels = [](const std::vector<Seg>& segs) {
    Reset_Erddruck_Bild_State();
    Diagram d(segs, {});
    d.d.Art = 3;
    d.d.Vorzeichen_Symbole = 1;
    std::snprintf(d.d.Symbol_1, sizeof d.d.Symbol_1, "%s", "extr N");
    const std::string out = Draw(Options(0, 20), nullptr, {d.d});
    return std::make_pair(Value_Texts(out), out);
  };
  // The head with the residue, and exactly 0 (where the bend is sought the
  // same way).
  for (const double head : {3e-12, 0.0}) {
    SCOPED_TRACE(head);
    std::vector<Seg> curve;
    for (int k = 0; k < 20; ++k) {
      curve.push_back({double(k), k + 1.0, k == 0 ? head : axial(k) + 0.1, axial(k + 1)});
      if (k < 19) curve.push_back({k + 1.0, k + 1.0, axial(k + 1), axial(k + 1) + 0.1});
    }
    std::vector<Seg> mirror = curve;
    for (Seg& s : mirror) s.et = -s.et, s.eb = -s.eb;
    const auto [values, out] = labels(curve);
    const auto [mirrored, mirror_out] = labels(mirror);
    // The largest value, -760 at the foot, the head's 0 and the bend.
    EXPECT_EQ(Count(out, "«-760.0»"), 1) << out;
    EXPECT_EQ(Count(out, "«0.0»"), 1) << out;
    EXPECT_EQ(Count(out, "«-560.0»"), 1) << out;
    EXPECT_EQ(values.size(), 3u) << out;
    // The same values as the mirror image's, of the other sign.
    std::vector<std::string> expected;
    for (const std::string& t : mirrored) expected.push_back(t == "0.0" ? t : "-" + t);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> got = values;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << out << "\nmirror:\n" << mirror_out;
  }
}

// The y of the text command that writes text; -1e9 when there is none.
double Text_Y(const std::string& out, const std::string& text) {
  const size_t at = out.find(text);
  if (at == std::string::npos) return -1e9;
  const size_t line = out.rfind('\n', at) + 1;
  double x = 0, y = 0;
  int code = 0;
  if (std::sscanf(out.c_str() + line, " %d %lf %lf", &code, &x, &y) != 3) return -1e9;
  return y;
}

// A peak just below the top (a utilisation that peaks 5 cm below the head):
// standing on it, its value would stand above the top beside the diagram's
// symbol. It hangs below the peak and below the top's value instead; a peak
// further down still stands on its level.
TEST(ErddruckBild, APeakJustBelowTheTopKeepsClearOfTheSymbol) {
  Reset_Erddruck_Bild_State();
  Diagram d({{0, 0.05, 99.9, 123.5}, {0.05, 10, 123.5, 0.01}, {10, 20, 0.01, 0.5}}, {});
  d.d.Art = 3;
  std::snprintf(d.d.Symbol_1, sizeof d.d.Symbol_1, "%s", "MU");
  const Erddruck_Bild_Optionen o = Options(0, 20);
  const std::string out = Draw(o, nullptr, {d.d});
  const double symbol = Text_Y(out, "«MU»"), top = Text_Y(out, "«99.9»"), peak = Text_Y(out, "«123.5»");
  ASSERT_GT(peak, -1e9) << out;
  EXPECT_LT(symbol, 0.0) << "the symbol stands above the top";
  EXPECT_GT(top, 0.0) << "the top's value hangs below the top";
  EXPECT_GT(peak, top) << "the peak's value below the top's:\n" << out;

  Reset_Erddruck_Bild_State();
  Diagram lower({{0, 5, 0.0, 123.5}, {5, 20, 123.5, 0.5}}, {});
  lower.d.Art = 3;
  const std::string below = Draw(o, nullptr, {lower.d});
  const double at = Text_Y(below, "«123.5»");
  ASSERT_GT(at, -1e9) << below;
  EXPECT_LT(at, Text_Y(below, "«0.5»")) << below;
  EXPECT_GT(at, 0.5) << "a peak lower down keeps its place:\n" << below;
}

// The numbers of the record's line (" 1 x1 y1 x2 y2") or polygon (" 18 n x y ...")
// commands as points; other commands give none.
std::vector<std::pair<double, double>> Drawn_Points(const std::string& line) {
  std::vector<std::pair<double, double>> points;
  int code = 0, used = 0;
  if (std::sscanf(line.c_str(), " %d%n", &code, &used) != 1 || (code != 1 && code != 18)) return points;
  const char* at = line.c_str() + used;
  int n = 2;
  if (code == 18 && (std::sscanf(at, " %d%n", &n, &used) != 1 || (at += used, false))) return points;
  for (int k = 0; k < n; ++k) {
    double x = 0, y = 0;
    if (std::sscanf(at, " %lf %lf%n", &x, &y, &used) != 2) break;
    at += used;
    points.emplace_back(x, y);
  }
  return points;
}

// A value drawn as text (" 10 x y x y code «text»" holding a digit), 0.2 cm
// high: code 228 hangs below y, the others stand on it. False for any
// other line.
struct Value {
  std::string text;
  double top, bottom;
};
bool Drawn_Value(const std::string& line, Value* v) {
  double x = 0, y = 0;
  int code = 0, used = 0;
  if (std::sscanf(line.c_str(), " 10 %lf %lf %*f %*f %d %n", &x, &y, &code, &used) < 3 || used == 0) return false;
  const std::string text = line.substr(used);
  if (text.find_first_of("0123456789") == std::string::npos) return false;
  *v = code == 228 ? Value{text, y, y + 0.2} : Value{text, y - 0.2, y};
  return true;
}

// A pile's extreme bedding stress: positive at the head, negative further
// down, with its negative peak -12.3 at 19.8 m just above the foot's -11.2
// (0.2 m are 0.04 cm at 4.3 cm for 20 m). The negative part lies beyond the
// axis: the frame (top and bottom line, and the full-height vertical lines)
// holds every line and polygon drawn, and no two values overprint.
TEST(ErddruckBild, BothSignsStayInsideTheFrameAndValuesKeepApart) {
  Reset_Erddruck_Bild_State();
  const std::vector<Seg> upper = {{0, 8, 82.4, 0}, {8, 19.8, 0, -12.3}, {19.8, 20, -12.3, -11.2}};
  Diagram d(upper, {});
  d.d.Art = 5;
  d.d.Mit_Zweitem_Verlauf = 1;
  d.d.Vorzeichen_Symbole = 1;
  for (int i = 0; i < d.d.Anzahl_1; ++i) {
    d.d.Verlauf_1[i].ev_oben = d.d.Verlauf_1[i].eh_oben / 2;
    d.d.Verlauf_1[i].ev_unten = d.d.Verlauf_1[i].eh_unten / 2;
  }
  std::snprintf(d.d.Symbol_1, sizeof d.d.Symbol_1, "%s", "extr s");
  const std::string out = Draw(Options(0, 20), nullptr, {d.d});

  std::vector<std::vector<std::pair<double, double>>> shapes;
  double top = 1e9, bottom = -1e9;
  for (size_t at = 0; at < out.size();) {
    const size_t end = std::min(out.find('\n', at), out.size());
    auto points = Drawn_Points(out.substr(at, end - at));
    at = end + 1;
    for (const auto& p : points) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
    if (!points.empty()) shapes.push_back(points);
  }
  ASSERT_FALSE(shapes.empty()) << out;
  double left = 1e9, right = -1e9;
  for (const auto& s : shapes) {
    if (s.size() != 2) continue;
    // Top and bottom line, and the vertical lines over the full height.
    if (s[0].second == top && s[1].second == top) left = std::min({left, s[0].first, s[1].first});
    if (s[0].first == s[1].first && std::fabs(s[0].second - s[1].second) >= bottom - top - 1e-6)
      right = std::max(right, s[0].first);
  }
  for (const auto& s : shapes)
    for (const auto& p : s) {
      EXPECT_GE(p.first, left - 1e-6) << out;
      EXPECT_LE(p.first, right + 1e-6) << "a point beyond the frame:\n" << out;
    }

  // The values drawn as text.
  std::vector<Value> values;
  for (size_t at = 0; at < out.size();) {
    const size_t end = std::min(out.find('\n', at), out.size());
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    Value v;
    if (Drawn_Value(line, &v)) values.push_back(v);
  }
  ASSERT_EQ(values.size(), 3u) << "82.4, -12.3 and -11.2:\n" << out;
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t j = i + 1; j < values.size(); ++j)
      EXPECT_TRUE(values[i].bottom <= values[j].top + 1e-6 || values[j].bottom <= values[i].top + 1e-6)
          << values[i].text << " over " << values[j].text << ":\n" << out;
}

// A curve whose sign flips from point to point (60 pieces over 15 m, the
// magnitude rising to 100 at mid-depth): every piece is a sign region of
// its own, far shorter than a value's height. Only its largest peak is
// labelled, beside the first and the last value; no value stands above
// the frame or on another.
TEST(ErddruckBild, ACurveOfFlippingSignLabelsOnlyItsLargestPeakInsideTheFrame) {
  Reset_Erddruck_Bild_State();
  std::vector<Seg> zigzag;
  const auto value = [](int k) { return (k % 2 ? -1.0 : 1.0) * (10.0 + 90.0 * std::sin(3.141592653589793 * k / 60.0)); };
  for (int k = 0; k < 60; ++k) zigzag.push_back({k * 0.25, (k + 1) * 0.25, value(k), value(k + 1)});
  Diagram d(zigzag, {});
  d.d.Art = 5;
  d.d.Mit_Zweitem_Verlauf = 1;
  d.d.Vorzeichen_Symbole = 1;
  for (int i = 0; i < d.d.Anzahl_1; ++i) {
    d.d.Verlauf_1[i].ev_oben = 0;
    d.d.Verlauf_1[i].ev_unten = 0;
  }
  std::snprintf(d.d.Symbol_1, sizeof d.d.Symbol_1, "%s", "extr M");
  const std::string out = Draw(Options(0, 15), nullptr, {d.d});
  double top = 1e9, bottom = -1e9;
  std::vector<Value> values;
  for (size_t at = 0; at < out.size();) {
    const size_t end = std::min(out.find('\n', at), out.size());
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    for (const auto& p : Drawn_Points(line)) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
    Value v;
    if (Drawn_Value(line, &v)) values.push_back(v);
  }
  ASSERT_LT(top, bottom) << out;
  EXPECT_EQ(Count(out, "«100.0»") + Count(out, "«-100.0»"), 1) << "the largest peak:\n" << out;
  EXPECT_LE(values.size(), 4u) << out;
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_GE(values[i].top, top - 1e-6) << values[i].text << " above the frame:\n" << out;
    EXPECT_LE(values[i].bottom, bottom + 1e-6) << values[i].text << " below the frame:\n" << out;
    for (size_t j = i + 1; j < values.size(); ++j)
      EXPECT_TRUE(values[i].bottom <= values[j].top + 1e-6 || values[j].bottom <= values[i].top + 1e-6)
          << values[i].text << " over " << values[j].text << ":\n" << out;
  }
}

// A fixed head's shear force: -150 at the head, a positive peak 10.0 at
// 10 m and a region of nothing just above the foot (-0.02 at 19.5 m, 0 at
// the foot), which prints as 0.0 like the foot's own value beside it. The
// foot is labelled once; the region's peak with its line is not repeated.
TEST(ErddruckBild, APeakBesideTheSameValueIsNotRepeated) {
  Reset_Erddruck_Bild_State();
  Diagram d({{0, 8, -150, 0}, {8, 10, 0, 10}, {10, 18, 10, 0}, {18, 19.5, 0, -0.02}, {19.5, 20, -0.02, 0}}, {});
  d.d.Art = 5;
  d.d.Mit_Zweitem_Verlauf = 1;
  for (int i = 0; i < d.d.Anzahl_1; ++i) {
    d.d.Verlauf_1[i].ev_oben = d.d.Verlauf_1[i].eh_oben;
    d.d.Verlauf_1[i].ev_unten = d.d.Verlauf_1[i].eh_unten;
  }
  const std::string out = Draw(Options(0, 20), nullptr, {d.d});
  EXPECT_EQ(Count(out, "«-150.0»"), 1) << out;
  EXPECT_EQ(Count(out, "«10.0»"), 1) << out;
  EXPECT_EQ(Count(out, "«0.0»"), 1) << "the foot's value, once:\n" << out;
}

TEST(ErddruckBild, NoValueMinimumPressureAndZeroFactor) {
  Reset_Erddruck_Bild_State();
  // No value from 0 to 2 m: the depth scale is (5 - 0.7) / 3 cm per m, so the
  // segment is 2.8667 cm high: round(3 · 2.8667) = 9 arrows and one at its
  // bottom, each a filled polygon of seven points.
  Diagram d({{0, 2, -1e100, -1e100}, {2, 3, 10, 10}}, {});
  d.d.Verlauf_1[1].Mindesterddruck = 1;
  const std::string out = Draw(Options(0, 3), nullptr, {d.d});
  EXPECT_EQ(Count(out, " 18 7 "), 10);
  EXPECT_EQ(Count(out, "«M»"), 1);
  EXPECT_NE(out.find("«M - Mindesterddruck maßgebend»"), std::string::npos);
  EXPECT_EQ(Get_Erddruck_Bild_State().Mindestdruck, 1);

  // A factor of 0 draws no distribution, only the axis.
  Reset_Erddruck_Bild_State();
  Diagram z({{0, 3, 0, 30}}, {});
  z.d.Massstab_1 = 0.0;
  const std::string none = Draw(Options(0, 3), nullptr, {z.d});
  EXPECT_EQ(Count(none, " 18 "), 0);
  EXPECT_EQ(Count(none, "«0.0»"), 0);
  EXPECT_EQ(Count(none, "«30.0»"), 0);
}

TEST(ErddruckBild, DepthScaleWithLayersAndGroundWater) {
  Reset_Erddruck_Bild_State();
  Erddruck_Problem sys{};
  Init_Erddruck_Problem(&sys, 0, 0, 2, nullptr);
  sys.Oberkante = 0.0;
  sys.Schichten[0].Dicke = 4.0;
  sys.Schichten[1].Dicke = 20.0;  // its bottom lies below the picture
  sys.Grundwasser = 6.0;
  struct Case {
    int art;
    bool water;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    Diagram d({{0, 10, 0, 30}}, {});
    d.d.Art = c.art;
    const std::string out = Draw(Options(0, 10), &sys, {d.d});
    // Levels: top, soil top (the same 0.00), the layer bottom at 4 m, foot.
    EXPECT_EQ(Count(out, "«0.00 m»"), 2) << c.art;
    EXPECT_EQ(Count(out, "«4.00 m»"), 1) << c.art;
    EXPECT_EQ(Count(out, "«10.00 m»"), 1) << c.art;
    EXPECT_EQ(Count(out, "«6.00 m»"), c.water ? 1 : 0) << c.art;
    EXPECT_EQ(Count(out, "«24.00 m»"), 0) << c.art;
  }
  Free_Erddruck_Problem(&sys);
}

// A pile in one layer: between its head and foot the depth scale has the
// levels of a round step (20 m / 4 = 5 m), none on top of another.
TEST(ErddruckBild, DepthScaleHasLevelsBetweenHeadAndFoot) {
  Reset_Erddruck_Bild_State();
  Erddruck_Problem sys{};
  Init_Erddruck_Problem(&sys, 0, 0, 1, nullptr);
  sys.Oberkante = 0.0;
  sys.Schichten[0].Dicke = 30.0;
  sys.Grundwasser = 100.0;
  Diagram d({{0, 20, 0, 30}}, {});
  const std::string out = Draw(Options(0, 20), &sys, {d.d});
  for (const char* level : {"«5.00 m»", "«10.00 m»", "«15.00 m»", "«20.00 m»"}) EXPECT_EQ(Count(out, level), 1) << level;
  EXPECT_EQ(Count(out, "«0.00 m»"), 2) << "head and soil top";
  EXPECT_EQ(Count(out, "«2.50 m»") + Count(out, "«17.50 m»"), 0);
  Free_Erddruck_Problem(&sys);
}

}  // namespace
