#include "geotech/erddruck_bericht.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/olinotat.h"
#include "platform/vukstate.h"

namespace erddruck_bericht_test {

// One layer 0–4 m, φ 30°, γ 19, γ' 10, water at 2 m, active (K_agh 0.27938
// by hand): e_h 0, 10.62, 16.20; E_h 37.44, E_v = E_h tan 20° = 13.63,
// E = √(37.44² + 13.63²) = 39.84 kN/m at z_E 2.58 m.
struct Beispiel {
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  Erddruck_Ordinate* list = nullptr;
  int n = 0;
  explicit Beispiel(int aktiv = 1) {
    Init_Erddruck_Problem(&problem, 0, 0, 1, nullptr);
    problem.Schichten[0].Dicke = 4.0;
    problem.Schichten[0].Wichte = 19.0;
    problem.Grundwasser = 2.0;
    Init_Erddruck_Wand(&range, nullptr);
    range.Unterkante = 4.0;
    n = Calc_Erddruck_Verteilung(aktiv, &problem, &range, &list);
  }
  ~Beispiel() {
    Free_Erddruck_Ordinaten(n, &list);
    Free_Erddruck_Problem(&problem);
  }
  std::string Bericht(char side, int kind, uint64_t switches, const Erddruck_Wand* w = nullptr) const {
    std::FILE* f = std::tmpfile();
    Print_Erddruck_Bericht(f, side, &problem, w ? w : &range, n, list, 0.0, 0, nullptr, kind, switches);
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ErddruckBericht, ActiveTableAndResultants) {
  Reset_All_State();
  Beispiel b;
  ASSERT_EQ(b.n, 2);
  const std::string t = b.Bericht('a', 0, 0);
  // The boundary at 2 m once: rows at 0, 2 and 4 m.
  for (const char* z : {"0.00", "2.00", "4.00", "10.62", "16.20"}) EXPECT_TRUE(Has(t, z)) << z << "\n" << t;
  EXPECT_TRUE(Has(t, "K╬\\agh╬r")) << t;
  EXPECT_FALSE(Has(t, "K╬\\0gh╬r")) << "the used coefficient only\n" << t;
  EXPECT_TRUE(Has(t, "0.279")) << t;
  EXPECT_TRUE(Has(t, "e╬\\av╬r")) << t;
  EXPECT_TRUE(Has(t, "e╬\\ares╬r")) << t;
  EXPECT_TRUE(Has(t, "= 37.44 kN/m\n")) << t;
  EXPECT_TRUE(Has(t, "= 13.63 kN/m\n")) << t;
  EXPECT_TRUE(Has(t, "= 39.84 kN/m\n")) << t;
  EXPECT_TRUE(Has(t, "= 2.58 m\n")) << t;
  EXPECT_TRUE(Has(t, "kN/m²")) << "ordinates per area";
  // At rest on the active side the coefficient lies above the active one:
  // the at-rest column, cited (the cases of RaisedFamilyColumns).
  b.problem.Anteil_Erddruck = 0.0;
  Free_Erddruck_Ordinaten(b.n, &b.list);
  b.n = Calc_Erddruck_Verteilung(1, &b.problem, &b.range, &b.list);
  Oli_Clear_Notation();
  const std::string r = b.Bericht('a', 0, uint64_t{1} << 31);
  EXPECT_TRUE(Has(r, "K╬\\0gh╬r")) << r;
  EXPECT_TRUE(Has(r, "Erdruhedruckbeiwert entspr. [")) << r;
  EXPECT_TRUE(Has(r, "Abschn. 6.4.1, Gl.(52)")) << r;
  Reset_All_State();
}

// A coefficient used above the active one (raised): with a share λ between
// rest and limit (mixed) the active, at-rest and used columns; at rest
// (λ = 0) the used one is the at-rest one, so only its column, and the
// active coefficient is neither shown nor cited. By hand: K_agh 0.27938,
// K_0gh = 1 - sin 30° = 0.5, λ 0.5: K_gh,cal = 0.5 + (0.27938 - 0.5) · 0.5
// = 0.38969.
TEST(ErddruckBericht, RaisedFamilyColumns) {
  struct Fall {
    double share;
    bool active_column, cal_column;
    const char* used_value;
  };
  for (const Fall& c : {Fall{0.0, false, false, "0.500"}, Fall{0.5, true, true, "0.390"}}) {
    Reset_All_State();
    Beispiel b;
    b.problem.Anteil_Erddruck = c.share;
    Free_Erddruck_Ordinaten(b.n, &b.list);
    b.n = Calc_Erddruck_Verteilung(1, &b.problem, &b.range, &b.list);
    const std::string t = b.Bericht('a', 0, uint64_t{1} << 31);
    EXPECT_EQ(Has(t, "K╬\\agh╬r"), c.active_column) << c.share << "\n" << t;
    EXPECT_EQ(Has(t, "Erddruckbeiwert entspr. ["), c.active_column) << c.share << "\n" << t;
    EXPECT_EQ(Has(t, "0.279"), c.active_column) << c.share << "\n" << t;
    EXPECT_TRUE(Has(t, "K╬\\0gh╬r")) << c.share << "\n" << t;
    EXPECT_TRUE(Has(t, "Erdruhedruckbeiwert entspr. [")) << c.share << "\n" << t;
    EXPECT_EQ(Has(t, "K╬\\gh,cal╬r"), c.cal_column) << c.share << "\n" << t;
    EXPECT_TRUE(Has(t, c.used_value)) << c.share << "\n" << t;
  }
  Reset_All_State();
}

TEST(ErddruckBericht, PileSwitchesUnitsAndFootnote) {
  Reset_All_State();
  Beispiel b(0);
  // The pile's call: no vertical or resultant ordinate, no legend, no block.
  const std::string p = b.Bericht('p', 0, 0x22800000);
  EXPECT_TRUE(Has(p, "e╬\\ph╬r")) << p;
  EXPECT_TRUE(Has(p, "K╬\\pgh╬r")) << p;
  EXPECT_FALSE(Has(p, "e╬\\pv╬r")) << p;
  EXPECT_FALSE(Has(p, "res╬r")) << p;
  EXPECT_FALSE(Has(p, "Erddruckkraft")) << p;
  EXPECT_FALSE(Has(p, "Erddruckbeiwert entspr.")) << p;
  // A row of piles with a spacing: forces per width.
  Erddruck_Wand w = b.range;
  w.Abstand = 0.5;
  const std::string u = b.Bericht('p', 0, 0, &w);
  EXPECT_TRUE(Has(u, "kN/m")) << u;
  EXPECT_FALSE(Has(u, "kN/m²")) << u;
  // Passive from "Tafel 241.2" (φ 30, δ/φ -2/3): 5.17 · 58 = 299.86 at 4 m.
  EXPECT_TRUE(Has(u, "5.170")) << u;
  EXPECT_TRUE(Has(u, "299.86")) << u;
  EXPECT_TRUE(Has(u, " kN\n")) << u;
  // E_h = 196.46 + (196.46 + 299.86) = 692.78, a force per width.
  EXPECT_TRUE(Has(u, "= 692.78 kN\n")) << u;
  // The minimum earth pressure governing a segment: the footnote.
  b.list[1].Mindesterddruck = 1;
  const std::string m = b.Bericht('a', 4, 0);
  EXPECT_TRUE(Has(m, "Mindesterddruck maßgebend")) << m;
  // Nothing for no segments.
  std::FILE* f = std::tmpfile();
  Print_Erddruck_Bericht(f, 'a', &b.problem, nullptr, 0, b.list, 0.0, 0, nullptr, 0, 0);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
  Reset_All_State();
}

TEST(ErddruckBericht, EveryColumnSwitchedOn) {
  // All own columns at once, and the legend before the table: room enough.
  Reset_All_State();
  Beispiel b;
  const uint64_t all = 0x5555555ull | (uint64_t{1} << 30) | (uint64_t{1} << 33) | (uint64_t{1} << 35) |
                       (uint64_t{1} << 37);
  const std::string t = b.Bericht('a', 0, all);
  EXPECT_FALSE(Has(t, "zu wenig Spalten")) << t;
  EXPECT_TRUE(Has(t, "Nr.")) << t;
  EXPECT_TRUE(Has(t, "l╬\\p╬r")) << t;
  EXPECT_TRUE(Has(t, "e╬\\aw╬r")) << t;
  EXPECT_TRUE(Has(t, "Gleitflächenwinkel")) << t;
  EXPECT_TRUE(Has(t, "horiz. und vertikale Erddruckordinate")) << t;
  Reset_All_State();
}

}  // namespace erddruck_bericht_test
