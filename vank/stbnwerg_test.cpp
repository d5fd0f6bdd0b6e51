#include "vank/stbnwerg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"
#include "vank/testing/member_data.h"

namespace stbnwerg_test {

struct Warnings {
  struct Entry {
    int number;
    std::string text;
  };
  static std::vector<Entry>& List() {
    static std::vector<Entry> w;
    return w;
  }
};

// A point of section 2 whose member design data hold two message entries;
// the current verification uses entry 1.
struct Point {
  BeamMember member{};
  AbschnittData data{};
  Abschnitt section{};
  Stb_Nachweis nw{41, {}, {}, 1};
  static Point*& Current() {
    static Point* p = nullptr;
    return p;
  }
  Point() {
    Reset_All_State();
    Warnings::List().clear();
    vank_testing::Init_Data_With_Two_Messages(&data);
    member.data = &data;
    section.member = &member;
    section.number = 2;
    Current() = this;
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.point_count = [] { return 3; };
    u.section_of_point = [](int, double* local) -> Abschnitt* {
      *local = 0.5;
      return &Current()->section;
    };
    Stbnw_Setup_State().entry = 1;
    Stbnw_Setup_State().message = [](int number, int, const char* text) {
      Warnings::List().push_back({number, text});
    };
  }
  ~Point() {
    Release_AbschnittData(&data);
    Current() = nullptr;
    Reset_All_State();
  }
  Point(const Point&) = delete;
  Point& operator=(const Point&) = delete;
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (int i = 0; i < data.messages[1].count; ++i) m.push_back(data.messages[1].messages[i]);
    return m;
  }
};

std::string Printed(void (*print)(FILE*)) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  print(f);
  std::fclose(f);
  std::string s(buffer, length);
  std::free(buffer);
  return s;
}

TEST(Zustandsflags, MaximumRatioReachedMarksTheRowAndTheSection) {
  // 0x11000080: failed, reason 1 (maximum ratio), error mark.
  Point p;
  std::vector<double> row(28, 2.5);
  ASSERT_EQ(Eval_Stb_Zustandsflags(&p.nw, 0, 0x11000080u, row.data(), 28), 0);
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(row[k], -1.0) << k;
  EXPECT_EQ(row[7], 2.5);
  EXPECT_EQ(p.Messages(), std::vector<std::string>{"╬bAllgemeiner Fehler"});
  EXPECT_EQ(p.data.messages[1].valid, 0);
  EXPECT_EQ(p.data.zustand.lin_error, 1);
  EXPECT_EQ(p.data.zustand.q_versagen, 1);
  EXPECT_EQ(p.data.zustand.needs_increase, 1);
  // The point's text names the reason.
  static Stb_Nachweis* nw = &p.nw;
  static const double* values = row.data();
  EXPECT_EQ(Printed([](FILE* f) { Print_Stb_Punktergebnis(f, "  ", nw, 0x11000080u, 1, values); }),
            "  Bewehrung nicht ermittelbar (max. Bewehrungsgrad erreicht) !\n");
}

// A fire verification by tables (72, method option 2): the reached class
// index (value 21) lowers the section's class of the verification, the
// lowest of its points standing; the section slot then reads that class.
// A negative index marks the section and warns.
TEST(Zustandsflags, ReachedFireClassOfTheSection) {
  Point p;
  p.nw.code = 72;
  p.nw.settings[0] = 2;
  std::vector<double> row(28, 0.0);
  for (double reached : {3.1, 2.1, 4.1}) {
    row[21] = reached;
    Eval_Stb_Zustandsflags(&p.nw, 0, 0u, row.data(), 28);
  }
  EXPECT_EQ(p.data.messages[1].limit, 2);
  EXPECT_TRUE(p.Messages().empty());
  EXPECT_EQ(Add_Feuerwiderstandsklasse(&p.data, 1), 1);
  EXPECT_EQ(p.Messages(), std::vector<std::string>{"Erreichte Feuerwiderstandsklasse  R 90  "});
  row[21] = -1.1;
  Eval_Stb_Zustandsflags(&p.nw, 0, 0u, row.data(), 28);
  EXPECT_EQ(p.Messages().back(), "╬bErf. Feuerwiderstand nicht erreicht");
  ASSERT_FALSE(Warnings::List().empty());
  EXPECT_EQ(Warnings::List().back().text, "Erf. Feuerwiderstandsklasse in Abschnitt 2 nicht eingehalten!");
}

TEST(Zustandsflags, CasesByReason) {
  struct Case {
    const char* name;
    uint32_t bits;
    std::vector<int> minus_one;  // values that become -1.0
    const char* message;
  } cases[] = {
      {"data error (reason 8, bending)", 0x18000081u, {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13}, "Allgemeiner Fehler"},
      {"general error with shear", 0x12000083u,
       {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}, "Allgemeiner Fehler"},
      {"shear not possible", 0x14000083u, {3, 17, 18, 19}, "Schubbemessung nicht möglich"},
      {"crack, ratio reached (reason 9)", 0x19000084u, {0, 1, 2, 3, 4, 5, 6}, "Max.Bewehrungsgrad überschritten"},
  };
  for (const Case& c : cases) {
    Point p;
    std::vector<double> row(28, 2.5);
    Eval_Stb_Zustandsflags(&p.nw, 0, c.bits, row.data(), 28);
    for (int k = 0; k < 28; ++k) {
      const bool expected = std::find(c.minus_one.begin(), c.minus_one.end(), k) != c.minus_one.end();
      EXPECT_EQ(row[k] == -1.0, expected) << c.name << " value " << k;
    }
    ASSERT_FALSE(p.Messages().empty()) << c.name;
    EXPECT_EQ(p.Messages()[0], "╬b" + std::string(c.message)) << c.name;
  }
}

TEST(Zustandsflags, CompressionWarningOncePerRun) {
  Point p;
  std::vector<double> row(28, 1.0);
  Eval_Stb_Zustandsflags(&p.nw, 0, 0x41u, row.data(), 28);
  Eval_Stb_Zustandsflags(&p.nw, 1, 0x41u, row.data(), 28);
  ASSERT_EQ(Warnings::List().size(), 1u);
  EXPECT_EQ(Warnings::List()[0].number, 6122);
  EXPECT_EQ(Warnings::List()[0].text, "Biegebemessung 0 0.00");
  Begin_Stb_Lauf();
  p.nw.code = 1;
  Eval_Stb_Zustandsflags(&p.nw, 0, 0x41u, row.data(), 28);
  ASSERT_EQ(Warnings::List().size(), 2u);
  EXPECT_EQ(Warnings::List()[1].number, 6123);
  // Small missing values are zero.
  row[4] = 0.0004;
  Eval_Stb_Zustandsflags(&p.nw, 0, 0x1u, row.data(), 28);
  EXPECT_EQ(row[4], 0.0);
}

TEST(Zusammenfassung, NotDeterminableStaysAgainstLaterStates) {
  // A -1.0 in value 0 of one state keeps the point's row at -1.0 although
  // later states give positive reinforcement; larger values win otherwise.
  Point p;
  Clear_DesignSection(&Design_Section());
  std::vector<double> R(kStbPunktZeile, 0.0), E(28, 0.0);
  E[0] = 5.0, E[1] = 5.0, E[3] = 0.5, E[17] = 2.0;
  EXPECT_EQ(Merge_Stb_Zustand(0, &p.nw, 0, E.data(), 28, R.data()), 1);
  EXPECT_EQ(R[3], 5.0);
  EXPECT_EQ(R[7], 2.0);
  E[0] = -1.0, E[1] = 7.0, E[17] = 1.0;
  Merge_Stb_Zustand(1, &p.nw, 0, E.data(), 28, R.data());
  EXPECT_EQ(R[3], -1.0);
  EXPECT_EQ(R[4], 7.0);
  EXPECT_EQ(R[7], 2.0);
  E[0] = 9.0;
  Merge_Stb_Zustand(1, &p.nw, 0, E.data(), 28, R.data());
  EXPECT_EQ(R[3], -1.0);
  // The point store keeps the largest, negatives as 0.
  const Stb_Ergebnispunkt* rp = Get_Result_Point(0);
  ASSERT_NE(rp, nullptr);
  EXPECT_EQ(rp->store[0], 9.0);
  EXPECT_EQ(rp->store[1], 7.0);
  EXPECT_EQ(rp->store[7], 2.0);
}

TEST(Zusammenfassung, RatioRowsOfTheBlocks) {
  // Ac = 0.2 m²: (row 0 value 0 = 10 cm² + row 18 value 18 = 2 cm²) x 0.01
  // / 0.2 = 0.6 %; a section area of 0 keeps the rows.
  Point p;
  const int n = 28;
  std::vector<double> mins(n * n, 0.0), maxs(n * n, 0.0);
  maxs[0] = 10.0, maxs[18 * n + 18] = 2.0, mins[0] = 4.0;
  Finish_Stb_Extremwerte(&p.nw, 0, 0x1u, n, mins.data(), maxs.data(), 0.2);
  EXPECT_NEAR(maxs[3 * n + 3], 0.6, 1e-12);
  EXPECT_NEAR(mins[3 * n + 3], 0.2, 1e-12);
  maxs[3 * n + 3] = 7.0;
  Finish_Stb_Extremwerte(&p.nw, 0, 0x1u, n, mins.data(), maxs.data(), 0.0);
  EXPECT_EQ(maxs[3 * n + 3], 7.0);
}

// The row of the largest stirrups a_sb (value 17) shows the shear of the
// set: the largest design shear V_Ed (value 20) of any state with its
// V_Rd,ct and V_Rd,max (21, 22), whether that state needs the same stirrups
// or, under the minimum stirrups, 0.003 cm²/m less (a row of 0 kN beside
// them would show a shear the set does not have); the torsion stirrups (19)
// likewise with T_Ed and T_Rd,max (24, 25). The row of the smallest
// stirrups takes the smallest shear of the rows whose stirrups equal its own
// within 0.001 cm²/m. The example's head: G alone keeps the row of the
// minimum stirrups 6.225 with V_Ed = 0.002 kN, G + Q carries 1.5 x 100 =
// 150 kN.
TEST(Zusammenfassung, GoverningStirrupsShowTheShearTheyWereDesignedFor) {
  Point p;
  const int n = 28;
  const struct {
    double stirrups_of_largest_shear, shown, v_rd_ct;
  } cases[] = {{6.2245, 150.0, 416.15}, {6.222, 150.0, 416.15}};
  for (const auto& c : cases) {
    std::vector<double> mins(n * n, 0.0), maxs(n * n, 0.0);
    const auto row = [n](std::vector<double>& b, int r, double asw, double v, double v_rd_ct) {
      b[r * n + 17] = asw, b[r * n + 20] = v, b[r * n + 21] = v_rd_ct, b[r * n + 22] = 1163.21;
    };
    row(maxs, 17, 6.225, 0.002, 370.31);
    row(maxs, 20, c.stirrups_of_largest_shear, 150.0, 416.15);
    maxs[19 * n + 19] = 1.0, maxs[19 * n + 24] = 5.0, maxs[19 * n + 25] = 50.0;
    maxs[24 * n + 19] = 1.0005, maxs[24 * n + 24] = 12.0, maxs[24 * n + 25] = 60.0;
    row(mins, 17, 5.73, 31.1, 330.0);
    row(mins, 11, 5.7305, 20.0, 320.0);
    Finish_Stb_Extremwerte(&p.nw, 0, 0x3u, n, mins.data(), maxs.data(), 0.0);
    EXPECT_EQ(maxs[17 * n + 17], 6.225);
    EXPECT_EQ(maxs[17 * n + 20], c.shown);
    EXPECT_EQ(maxs[17 * n + 21], c.v_rd_ct);
    EXPECT_EQ(maxs[19 * n + 24], 12.0);
    EXPECT_EQ(maxs[19 * n + 25], 60.0);
    EXPECT_EQ(mins[17 * n + 20], 20.0);
    EXPECT_EQ(mins[17 * n + 21], 320.0);
  }
}

TEST(Zusammenfassung, PointTexts) {
  Point p;
  static Stb_Nachweis* nw = &p.nw;
  static std::vector<double> v;
  v.assign(28, 0.0);
  v[0] = 21.9, v[1] = 21.9, v[2] = 0.0, v[3] = 0.77, v[17] = 2.5, v[18] = 1.0, v[19] = 0.5;
  Stb_Punkt_Modul_State().section_kind = 4;
  EXPECT_EQ(Printed([](FILE* f) { Print_Stb_Punktergebnis(f, "", nw, 0x3u, 1, v.data()); }),
            "Längsbewehrung:   a╬\\sll╬r = 0.00 cm╬/2╬r/m,  A╬\\sl╬r = 21.90 cm╬/2╬r\n"
            "Schubbewehrung:   a╬\\sb╬r = 2.50 cm╬/2╬r/m,  a╬\\sbT╬r = 0.50 cm╬/2╬r/m,  A╬\\sT╬r = 1.00 "
            "cm╬/2╬r\n"
            "Bewehrungsgrad:   \xC6╬\\s╬r = 0.77%\n");
  static std::vector<double> row;
  row.assign(kStbPunktZeile, 0.0);
  row[3] = -1.0;
  Stb_Punkt_Modul_State().unstable = 1;
  EXPECT_EQ(Printed([](FILE* f) { Print_Stb_Gesamtergebnis(f, "", nw, 0x1u, row.data()); }),
            "System instabil, Gesamtbewehrung nicht ermittelbar !\n");
}

// The other lines of a point, by kind code, result bits and values: the
// refusals, the rectangle's three parts, the fatigue stirrups a_sw (only
// with the shear and fatigue bits), the utilisation of the state II kinds
// above 0.1, and the summary row's refusal of a stable system.
TEST(Zusammenfassung, PointTextsByKindAndBits) {
  Point p;
  Stb_Punkt_Modul_State().section_kind = 1;
  struct Case {
    int code;
    uint32_t bits;
    std::vector<std::pair<int, double>> values;
    const char* text;
  } cases[] = {
      {41, 0x0u, {{0, -1.0}}, "  Bewehrung nicht ermittelbar !\n"},
      {41, 0x01000080u, {{0, -1.0}}, "  Bewehrung nicht ermittelbar (max. Bewehrungsgrad erreicht) !\n"},
      {41, 0x3u, {{0, 12.0}, {1, 8.0}, {2, 4.0}, {3, -1.0}, {17, -1.0}, {18, 1.0}, {19, 1.0}},
       "  Längsbewehrung:   A╬\\slp╬r = 8.00 cm╬/2╬r,  a╬\\sll╬r = 4.00 cm╬/2╬r/m,  A╬\\sl╬r = 12.00 cm╬/2╬r\n"
       "  Schubbewehrung nicht ermittelbar !\n"},
      {43, 0xAu, {{0, 2.0}, {1, 2.0}, {3, -1.0}, {24, 3.25}},
       "  Längsbewehrung:   A╬\\slp╬r = 2.00 cm╬/2╬r,  a╬\\sll╬r = 0.00 cm╬/2╬r/m,  A╬\\sl╬r = 2.00 cm╬/2╬r\n"
       "  Schubbewehrung:   a╬\\sw╬r = 3.25 cm╬/2╬r/m\n"},
      {43, 0xAu, {{0, 2.0}, {1, 2.0}, {3, -1.0}, {24, -1.0}},
       "  Längsbewehrung:   A╬\\slp╬r = 2.00 cm╬/2╬r,  a╬\\sll╬r = 0.00 cm╬/2╬r/m,  A╬\\sl╬r = 2.00 cm╬/2╬r\n"
       "  Schubbewehrung nicht ermittelbar !\n"},
      {43, 0x2u, {{0, 2.0}, {1, 2.0}, {3, -1.0}, {24, 3.25}},
       "  Längsbewehrung:   A╬\\slp╬r = 2.00 cm╬/2╬r,  a╬\\sll╬r = 0.00 cm╬/2╬r/m,  A╬\\sl╬r = 2.00 cm╬/2╬r\n"},
      {47, 0x1u, {{0, 2.0}, {1, 2.0}, {3, 0.5}, {10, 0.85}},
       "  Längsbewehrung:   A╬\\slp╬r = 2.00 cm╬/2╬r,  a╬\\sll╬r = 0.00 cm╬/2╬r/m,  A╬\\sl╬r = 2.00 cm╬/2╬r\n"
       "  Bewehrungsgrad:   \xC6╬\\s╬r = 0.50%\n"
       "  Ausnutzungsgrad:  U = 0.85\n"},
      {47, 0x1u, {{0, 2.0}, {1, 2.0}, {3, -1.0}, {10, 0.05}},
       "  Längsbewehrung:   A╬\\slp╬r = 2.00 cm╬/2╬r,  a╬\\sll╬r = 0.00 cm╬/2╬r/m,  A╬\\sl╬r = 2.00 cm╬/2╬r\n"},
  };
  for (const Case& c : cases) {
    static Stb_Nachweis nw{};
    static std::vector<double> v;
    static uint32_t bits = 0;
    nw = p.nw;
    nw.code = c.code;
    bits = c.bits;
    v.assign(28, 0.0);
    for (const auto& [k, x] : c.values) v[static_cast<size_t>(k)] = x;
    EXPECT_EQ(Printed([](FILE* f) { Print_Stb_Punktergebnis(f, "  ", &nw, bits, 1, v.data()); }), c.text)
        << c.code << " " << c.bits;
  }
  static std::vector<double> row;
  row.assign(kStbPunktZeile, 0.0);
  row[3] = -1.0;
  Stb_Punkt_Modul_State().unstable = 0;
  static Stb_Nachweis* nw = &p.nw;
  EXPECT_EQ(Printed([](FILE* f) { Print_Stb_Gesamtergebnis(f, "  ", nw, 0x1u, row.data()); }),
            "  Gesamtbewehrung nicht ermittelbar !\n");
}

TEST(Zusammenfassung, ProvidedReinforcementOfTheDesignSection) {
  Point p;
  double out[4] = {9, 9, 9, 9};
  Clear_DesignSection(&Design_Section());
  EXPECT_EQ(Get_Querschnitt_Bewehrungssumme(out), 0);
  EXPECT_EQ(out[1], 0.0);
  DesignSection& d = Design_Section();
  d.section_class = kDesignKreis;
  d.area = 2827.4;
  d.side1 = 60.0;
  d.entry_count = 2;
  d.entries[0].area = 31.42;
  d.entries[1].area = 5.0;  // a solid circle: the inner entry does not count
  ASSERT_EQ(Get_Querschnitt_Bewehrungssumme(out), 1);
  EXPECT_NEAR(out[0], 0.28274, 1e-9);
  EXPECT_EQ(out[1], 31.42);
  EXPECT_EQ(out[2], 31.42);
  EXPECT_EQ(out[3], 0.0);
  double w[7];
  ASSERT_EQ(Get_DesignSection_Werte(w, 9), 1);
  EXPECT_EQ(w[1], 31.42);
  EXPECT_EQ(w[2], 0.0);
  Clear_DesignSection(&Design_Section());
}

TEST(Zusammenfassung, ProvidedAgainstRequired) {
  // Member: a bar group of 10 cm² and a line group of 4 cm²/m, line factor
  // 0.5. Required 20 (total), 8 (points), 3 (lines): missing 6, 0, 1.
  Point p;
  AbschnittQuerschnitt& q = p.data.querschnitt;
  q.group_count = 2;
  q.groups[0].kind = 0, q.groups[0].area = 10e-4;
  q.groups[1].kind = 1, q.groups[1].area = 4e-4;
  std::vector<double> v(12, 0.0);
  v[0] = 20.0, v[1] = 8.0, v[2] = 3.0;
  ASSERT_EQ(Compare_Vorhandene_Bewehrung(&p.data, v.data(), 0.5), 1);
  EXPECT_NEAR(v[7], 14.0, 1e-9);
  EXPECT_NEAR(v[8], 10.0, 1e-9);
  EXPECT_NEAR(v[9], 2.0, 1e-9);
  EXPECT_NEAR(v[4], 6.0, 1e-9);
  EXPECT_EQ(v[5], 0.0);
  EXPECT_NEAR(v[6], 1.0, 1e-9);
  EXPECT_EQ(Stb_Punkt_Modul_State().needs_more, 1);
  v[0] = -1.0, v[1] = 10.0004;
  Compare_Vorhandene_Bewehrung(&p.data, v.data(), 0.5);
  EXPECT_EQ(v[4], -1.0);
  EXPECT_EQ(v[5], 0.0) << "below 0.001";
}

TEST(Zusammenfassung, StoredRequirementSplitOverTheGroups) {
  // Stored 40 cm² over four groups of a quarter each; the second entry has
  // no group and passes its share to the third; each raised to its entry.
  Point p;
  ASSERT_EQ(Build_Result_Point_Table(), 1);
  Stb_Ergebnispunkt& rp = *Get_Result_Point(1);
  rp.store[3] = 40.0, rp.store[7] = 2.5, rp.store[8] = 1.5;
  NwGruppentabelle& t = *Nw_Gruppentabelle();
  t.count = 4;
  t.entries[0] = {0, 0, 0, 0.25};
  t.entries[1] = {0, 0, -1, 0.25};
  t.entries[2] = {0, 0, 2, 0.25};
  t.entries[3] = {0, 0, 3, 0.25};
  DesignSection& d = Design_Section();
  Clear_DesignSection(&d);
  d.section_class = kDesignRechteck;
  d.entry_count = 4;
  d.entries[3].area = 12.0;
  double out[6] = {};
  ASSERT_EQ(Split_Punkt_Bewehrung(1, out, 6), 1);
  EXPECT_EQ(out[0], 10.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 20.0);
  EXPECT_EQ(out[3], 12.0);
  EXPECT_EQ(out[4], 1.5);
  EXPECT_EQ(out[5], 2.5);
  Clear_DesignSection(&d);
  d.entry_count = 0;
  ASSERT_EQ(Split_Punkt_Bewehrung(1, out, 6), 1);
  for (double o : out) EXPECT_EQ(o, 0.0);
}

TEST(Zusammenfassung, DesignSectionOfAPointForTheCallbacks) {
  // The pile's circle: the design section of point 1, then reused for
  // point 2 of the same verification; class circle for the bending code.
  Point p;
  AbschnittQuerschnitt& q = p.data.querschnitt;
  q.kind = kQuerschnittKreis;
  q.start.dimension1 = q.end.dimension1 = 0.6;
  q.a = 0.06;
  q.groups[0].area = 31.42e-4;
  ASSERT_EQ(Prepare_Stb_Punkt(1, 1, 41), 0);
  EXPECT_EQ(Design_Section().section_class, kDesignKreis);
  EXPECT_NEAR(Design_Section().entries[0].area, 31.42, 1e-9);
  Design_Section().entries[0].area = 1.0;
  ASSERT_EQ(Prepare_Stb_Punkt(2, 1, 41), 0);
  EXPECT_EQ(Design_Section().entries[0].area, 1.0) << "reused";
  ASSERT_EQ(Prepare_Stb_Punkt(2, 2, 41), 0);
  EXPECT_NEAR(Design_Section().entries[0].area, 31.42, 1e-9) << "another verification";
}

// The headings of the extreme sets name the axis point's components.
TEST(Zusammenfassung, ComponentNamesOfTheHeadings) {
  EXPECT_STREQ(Get_Stb_Komponentenname(7), "N");
  EXPECT_STREQ(Get_Stb_Komponentenname(11), "M╬\\┴╬r");
  EXPECT_STREQ(Get_Stb_Komponentenname(0), "u╬\\x╬r");
  EXPECT_STREQ(Get_Stb_Komponentenname(15), "T╬\\s╬r");
  EXPECT_EQ(Get_Stb_Komponentenname(16), nullptr);
  EXPECT_EQ(Get_Stb_Komponentenname(-1), nullptr);
}

}  // namespace stbnwerg_test

