#include "vank/stbnwpkt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "material/stbmat.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/stbbemess.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/querschnitt.h"
#include "vank/rckern.h"
#include "vank/vankbeam.h"
#include "vank/testing/member_data.h"

namespace stbnwpkt_test {

struct Log {
  static std::vector<std::string>& Warnings() {
    static std::vector<std::string> w;
    return w;
  }
  static std::vector<std::string>& Shown() {
    static std::vector<std::string> s;
    return s;
  }
  static int& Builds() {
    static int n = 0;
    return n;
  }
  static int& Fatal() {
    static int n = 0;
    return n;
  }
};

// The pile's section (circle D 0.60 m, axis distance 6 cm, 32 bars in the
// perimeter group, C30/37, B500B, the German annex) as section 4 of the
// chain; points 0 .. 9 lie in it, point 5 in no section.
struct Pile {
  BeamMember member{};
  AbschnittData data{};
  Abschnitt section{};
  Stb_Nachweis nw{41, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {0, 0, 0, 0, 0, 0, 0}, 3};

  static Pile*& Current() {
    static Pile* p = nullptr;
    return p;
  }

  explicit Pile(double area = 0.0, double second_area = 0.0) {
    Reset_All_State();
    Log::Warnings().clear();
    Log::Shown().clear();
    Log::Builds() = Log::Fatal() = 0;
    vank_testing::Init_Data_With_Two_Messages(&data);
    AbschnittQuerschnitt& q = data.querschnitt;
    q.kind = kQuerschnittKreis;
    q.start.dimension1 = q.end.dimension1 = 0.6;
    q.a = 0.06;
    q.groups[0].area = area;
    q.groups[0].second_area = second_area;
    q.groups[0].variable = 1;
    Stbemop& o = *data.bemop;
    o.ec2_betonguete = 10;  // C30/37
    o.ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(&o);
    EXPECT_EQ(Init_EC2_Params_By_Norm(1, Get_NAD_EC2()), 1);
    member.data = &data;
    section.member = &member;
    section.number = 4;
    Current() = this;
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.point_count = [] { return 10; };
    u.section_of_point = [](int k, double* local) -> Abschnitt* {
      *local = 0.5;
      return k == 5 ? nullptr : &Current()->section;
    };
    u.show = [](const char* text) { Log::Shown().push_back(text); };
    u.fatal = [] { ++Log::Fatal(); };
    Stbnw_Setup& s = Stbnw_Setup_State();
    s.entry = 1;
    s.message = [](int, int, const char* text) { Log::Warnings().push_back(text); };
    s.build_solmek = [](const VerificationOutline*, const VerificationReinforcement*) -> Querschnitt* {
      ++Log::Builds();
      return nullptr;
    };
  }
  ~Pile() {
    Release_AbschnittData(&data);
    Current() = nullptr;
    Reset_All_State();
  }
  Pile(const Pile&) = delete;
  Pile& operator=(const Pile&) = delete;
  std::string Message(int i = 0) const {
    const Punktmeldungen& p = data.messages[1];
    return i < p.count ? std::string(p.messages[i]) : std::string();
  }
};

// The library's states of a point: collectives (code -1) or extreme rows
// (code = component), axis values with N at component 7, 28 own values
// (the bending design's row).
struct States {
  std::vector<StateFlags> flags;
  std::vector<std::vector<double>> axis, values;
  std::vector<ResultState> states;
  ResultStateList list{};
  void Add(int code, double N, double Mz = 0.0) {
    std::vector<double> a(15, 0.0);
    a[7] = N, a[12] = Mz;
    axis.push_back(a);
    values.push_back(std::vector<double>(28, -2.0));
    flags.push_back(StateFlags{1, 0});
    codes.push_back(code);
  }
  ResultStateList* List() {
    states.clear();
    for (size_t i = 0; i < axis.size(); ++i)
      states.push_back(
          ResultState{codes[i], 0, &flags[i], axis[i].data(), values[i].data(), nullptr, 0, 0, 28});
    list = {static_cast<int>(states.size()), states.data()};
    return &list;
  }
  std::vector<int> codes;
};

TEST(Nachweispunkt, PileInTensionDesignedThroughTheDispatcher) {
  // N = +1000 kN: As = 1000 / 45.65 = 21.90 cm² (inclined branch of the
  // German annex, σsd = 525 / 1.15 = 456.5 N/mm²), ratio 21.90 / 2827.4 =
  // 0.77 %; nothing given, so all of it is missing.
  Pile pile;
  States s;
  s.Add(-1, 1000.0);
  s.Add(6, 1000.0);  // component 6 is no state of the design
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  EXPECT_NEAR(s.values[0][0], 21.90, 0.006) << "inclined branch";
  EXPECT_NEAR(s.values[0][11], 21.90, 0.006) << "required";
  EXPECT_NEAR(s.values[0][3], 0.7746, 0.0005);
  EXPECT_NEAR(s.values[0][4], s.values[0][0], 0.001) << "missing (the total is rounded)";
  EXPECT_EQ(s.values[0][7], 0.0) << "given";
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_EQ(s.values[1][0], -2.0);
  EXPECT_EQ(s.flags[1].bits, 0u);
  EXPECT_NEAR(pile.data.zustand.as1b_erf, 21.90e-4, 0.006e-4);
  ASSERT_NE(Get_Result_Point(2), nullptr);
  EXPECT_EQ(Get_Result_Point(2)->as1b, pile.data.zustand.as1b_erf);
  EXPECT_EQ(pile.Message(), "╬bBewehrung reicht nicht aus");
  EXPECT_EQ(pile.data.messages[1].valid, 0);
  EXPECT_TRUE(Log::Warnings().empty());
  EXPECT_EQ(Stb_Punkt_Modul_State().section_kind, 4);
  EXPECT_EQ(Stb_Punkt_Modul_State().line_factor, 0.0) << "for one call only";
}

// What the tension above lacks against the given reinforcement (none) fails
// the section where the given reinforcement is verified; where the program
// designs the reinforcement (the pile) it is the result and the section
// passes. The designed steel is booked alike.
TEST(Nachweispunkt, DesignedReinforcementIsNoFailure) {
  struct Case {
    const char* name;
    int designs;
    const char* message;
    int valid;
  } cases[] = {
      {"given reinforcement verified", 0, "╬bBewehrung reicht nicht aus", 0},
      {"reinforcement designed", 1, "", 1},
  };
  for (const Case& c : cases) {
    Pile pile;
    Stb_Punkt_Umgebung_State().designs_reinforcement = c.designs;
    States s;
    s.Add(-1, 1000.0);
    ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1) << c.name;
    EXPECT_NEAR(s.values[0][4], 21.90, 0.006) << c.name << ": missing over the given";
    EXPECT_NEAR(pile.data.zustand.as1b_erf, 21.90e-4, 0.006e-4) << c.name;
    EXPECT_EQ(pile.Message(), c.message) << c.name;
    EXPECT_EQ(pile.data.messages[1].valid, c.valid) << c.name;
  }
}

// A point that the verification list shows gets the design's lines in its
// block (indented); the others write nothing.
FILE*& Listed_Block() {
  static FILE* f = nullptr;
  return f;
}

TEST(Nachweispunkt, ListedPointGetsTheDesignLines) {
  Pile pile;
  Listed_Block() = std::tmpfile();
  ASSERT_NE(Listed_Block(), nullptr);
  Stb_Punkt_Umgebung_State().protocol = [](int k) -> FILE* { return k == 2 ? Listed_Block() : nullptr; };
  for (int point : {3, 2}) {
    States s;
    s.Add(-1, 1000.0);
    ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, point, s.List()), 1);
    EXPECT_NEAR(s.values[0][0], 21.90, 0.006) << point;
  }
  std::rewind(Listed_Block());
  std::string text;
  for (int c; (c = std::fgetc(Listed_Block())) != EOF;) text += static_cast<char>(c);
  std::fclose(Listed_Block());
  Listed_Block() = nullptr;
  EXPECT_NE(text.find("  Biegebemessung:  A╬\\sba╬r = 21.90 cm╬/2╬r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Biegebemessung:  A"), text.rfind("Biegebemessung:  A")) << "point 3 is not listed";
}

// Each state's lines follow its heading: the hook gets the point, the
// library's component (-1 a collective), the side and the origin.
std::vector<std::string>& Headings() {
  static std::vector<std::string> h;
  return h;
}

TEST(Nachweispunkt, StateLinesFollowTheirHeading) {
  Pile pile;
  Headings().clear();
  Listed_Block() = std::tmpfile();
  ASSERT_NE(Listed_Block(), nullptr);
  Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  u.protocol = [](int k) -> FILE* { return k == 2 ? Listed_Block() : nullptr; };
  u.state_header = [](int k, int component, int side, const void* origin) {
    const std::string o = origin ? static_cast<const char*>(origin) : "-";
    Headings().push_back(std::to_string(k) + " " + std::to_string(component) + " " + std::to_string(side) + " " + o);
    std::fprintf(Listed_Block(), "HEAD %s\n", o.c_str());
  };
  States s;
  s.Add(-1, 1000.0);
  s.Add(8, 500.0);
  ResultStateList* list = s.List();
  static const char kLk[] = "LK", kEx[] = "EX";
  list->states[0].origin = kLk;
  list->states[1].origin = kEx;
  list->states[1].sub = 1;
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, list), 1);
  std::rewind(Listed_Block());
  std::string text;
  for (int c; (c = std::fgetc(Listed_Block())) != EOF;) text += static_cast<char>(c);
  std::fclose(Listed_Block());
  Listed_Block() = nullptr;
  EXPECT_EQ(Headings(), (std::vector<std::string>{"2 -1 0 LK", "2 8 1 EX"}));
  const size_t lk = text.find("HEAD LK\n  Einachsige Biegebemessung:\n");
  const size_t ex = text.find("HEAD EX\n  Einachsige Biegebemessung:\n");
  ASSERT_NE(lk, std::string::npos) << text;
  ASSERT_NE(ex, std::string::npos) << text;
  const size_t lk_as = text.find("  Biegebemessung:  A╬\\sba╬r = 21.90"), ex_as = text.find("  Biegebemessung:  A╬\\sba╬r = 10.95");
  EXPECT_TRUE(lk < lk_as && lk_as < ex) << text;
  EXPECT_TRUE(ex < ex_as && ex_as != std::string::npos) << text;
}

TEST(Nachweispunkt, GivenReinforcementCoversTheTension) {
  // Group area and second area 10 Ø20 = 31.42 cm²: given 31.42, nothing
  // missing, the total is the given area.
  Pile pile(31.42e-4, 31.42e-4);
  States s;
  s.Add(-1, 1000.0);
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  EXPECT_NEAR(s.values[0][7], 31.42, 1e-6);
  EXPECT_EQ(s.values[0][4], 0.0);
  EXPECT_NEAR(s.values[0][0], 31.42, 1e-6);
  EXPECT_NEAR(s.values[0][11], 21.90, 0.006);
  EXPECT_EQ(pile.Message(), "");
}

TEST(Nachweispunkt, SectionTextOfTheDesignedPoint) {
  Pile pile;
  States s;
  s.Add(-1, 1000.0);
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  EXPECT_EQ(Get_RC_Nachweis_Texts()->section(f, 2, 0), 1);
  std::fclose(f);
  const std::string text(buffer, length);
  std::free(buffer);
  EXPECT_EQ(text, "   Kreis:  r = 30.0 cm\n   Achsabstände:  außen = 6.0 cm  (innen = 0.0 cm)\n");
}

TEST(Nachweispunkt, DesignMethodTextOfTheDesignedPoint) {
  // 10 Ø20 as the group's area: the basic reinforcement of the text is the
  // design section's provided entry, 10 × π × 2.0² / 4 = 31.42 cm².
  Pile pile(31.42e-4, 31.42e-4);
  States s;
  s.Add(-1, 1000.0);
  auto text = [&]() {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&buffer, &length);
    const int r = Get_RC_Nachweis_Texts()->parameter(f, 2, &pile.nw);
    std::fclose(f);
    std::string t(buffer, length);
    std::free(buffer);
    return std::make_pair(r, t);
  };
  // The list writes the heading of a verification before its points are
  // designed: the text then describes the point as its set-up builds it.
  for (const char* when : {"before the design", "after the design"}) {
    const auto [r, t] = text();
    EXPECT_EQ(r, 1) << when;
    EXPECT_NE(t.find("Material:"), std::string::npos) << when << t;
    EXPECT_NE(t.find("Grundbewehrung: A╬\\s01╬r = 31.42 cm╬/2╬r"), std::string::npos) << when << t;
    if (std::string(when) == "before the design") ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  }
  EXPECT_EQ(Get_RC_Nachweis_Texts()->parameter(nullptr, 2, &pile.nw), 0);
}

TEST(Nachweispunkt, CrackCheckTestsThePointsReinforcement) {
  // 10 Ø20 = 31.42 cm² provided, N = +500 kN: the cracked section's bars
  // carry N alone, σs = 500 / 31.42 × 10 = 159.13 MN/m², which allows bars
  // of at least 32 mm (EC 2 table 7.2N, wk 0.3 mm, 160 MN/m²); the minimum
  // reinforcement stays below the provided one.
  Pile pile(31.42e-4, 31.42e-4);
  pile.data.bemop->ec2_verbund = 1;
  pile.nw.code = 42;
  pile.nw.settings[0] = 1;  // crack widths by the tables
  pile.nw.settings[2] = 1;  // minimum reinforcement
  pile.nw.settings[3] = 1;  // limit diameters
  States s;
  s.Add(-1, 500.0);
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  EXPECT_GE(s.values[0][14], 32.0) << "limit diameter";
  EXPECT_GT(s.values[0][11], 0.0) << "minimum reinforcement";
  EXPECT_LT(s.values[0][11], 31.42);
  EXPECT_NEAR(s.values[0][0], 31.42, 1e-5);
  EXPECT_EQ(s.values[0][4], 0.0) << "nothing missing";
  EXPECT_EQ(s.flags[0].bits, 0x604u);
  EXPECT_EQ(pile.Message(), "");
}

TEST(Nachweispunkt, SecondAreaRaisesTheVariableReinforcement) {
  // Area 10 cm², second area 31.42 cm²: a bending design takes the member's
  // second areas as the variable reinforcement.
  Pile pile(10e-4, 31.42e-4);
  States s;
  s.Add(-1, 1000.0);
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  EXPECT_NEAR(s.values[0][7], 31.42, 1e-6);
  EXPECT_NEAR(Design_Section().entries[0].area, 31.42, 1e-6);
}

TEST(Nachweispunkt, SkippedPointsAndEmptyLists) {
  {
    Pile pile;
    States s;
    s.Add(-1, 1000.0);
    EXPECT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 5, s.List()), 1) << "no section point";
    EXPECT_EQ(s.values[0][0], -2.0);
    EXPECT_TRUE(Log::Warnings().empty());
    EXPECT_EQ(pile.Message(), "");
    ResultStateList empty{0, nullptr};
    EXPECT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, &empty), 1);
    EXPECT_EQ(pile.Message(), "");
    EXPECT_TRUE(Log::Warnings().empty());
  }
  // Fire: densities at or below 2000 and at or above 2600 are refused.
  for (double density : {2000.0, 2600.0}) {
    Pile pile;
    pile.nw.code = 81;
    pile.data.bemop->ec2_rohdichte = density;
    States s;
    s.Add(-1, 1000.0);
    EXPECT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
    ASSERT_EQ(Log::Warnings().size(), 1u) << density;
    EXPECT_EQ(Log::Warnings()[0],
              "Nachweis 3, Abschnitt 4: Leicht-/Schwerbeton nicht möglich -> Nachweis wird nicht geführt.");
    EXPECT_EQ(pile.Message(), "╬bLeicht-/Schwerbeton nicht möglich");
    EXPECT_EQ(pile.data.messages[1].shown, 0);
    EXPECT_EQ(s.values[0][0], -2.0);
  }
  // The state II kinds go to the nonlinear verification with the given
  // reinforcement booked; without a section analysis it has no sections.
  Pile pile(31.42e-4, 31.42e-4);
  pile.member.owner = &pile.section;
  pile.nw.code = 47;
  States s;
  s.Add(-1, 1000.0);
  EXPECT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 0);
  EXPECT_EQ(pile.nw.settings[0], 1);
  EXPECT_NEAR(s.values[0][8], 31.42, 1e-6);
  EXPECT_EQ(s.values[0][9], 0.0);
  EXPECT_NEAR(s.values[0][7], 31.42, 1e-6);
  ASSERT_FALSE(Log::Warnings().empty());
  EXPECT_EQ(Log::Warnings().back(), "Nachweis 3, Abschnitt 4, x = 0.000: Fehler beim Nachweis im Zustand 2.");
}

// The point's section is looked up by the point: point 5 lies in no
// section, an unknown kind is refused with its warning, and the pile's
// circle D 0.60 m comes out as a circle of outer diameter 0.60 m.
TEST(Nachweispunkt, VerificationSectionOfAPoint) {
  Pile pile;
  VerificationOutline o{};
  VerificationReinforcement r{};
  Reset_VerificationOutline(&o);
  Reset_VerificationReinforcement(&r);
  EXPECT_EQ(Prepare_Nachweisquerschnitt(5, &o, &r, 3, 1), 1);
  EXPECT_EQ(o.kind, kNwRechteck) << "left untouched";
  EXPECT_TRUE(Log::Warnings().empty());
  EXPECT_EQ(Prepare_Nachweisquerschnitt(2, &o, &r, 3, 99), 1);
  ASSERT_EQ(Log::Warnings().size(), 1u);
  EXPECT_EQ(Log::Warnings()[0], "Nachweis 3: ungültiger Nachweistyp 99.");
  ASSERT_EQ(Prepare_Nachweisquerschnitt(2, &o, &r, 3, 1), 0);
  EXPECT_EQ(o.kind, kNwKreis);
  EXPECT_DOUBLE_EQ(o.side2, 0.6);
}

TEST(Nachweispunkt, SetUpReusedForTheNextPointOfTheSection) {
  struct Case {
    int reuse;
    int counter_change;
    int builds;
  } cases[] = {{1, 0, 1}, {0, 0, 2}, {1, 1, 2}};
  for (const Case& c : cases) {
    Pile pile;
    Stb_Punkt_Umgebung_State().reuse = c.reuse;
    States s;
    s.Add(-1, 1000.0);
    ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 1, s.List()), 1);
    Stb_Punkt_Umgebung_State().counters[1] += c.counter_change;
    States t;
    t.Add(-1, 1000.0);
    ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, t.List()), 1);
    EXPECT_EQ(Log::Builds(), c.builds) << c.reuse << " " << c.counter_change;
    EXPECT_NEAR(t.values[0][0], 21.90, 0.006) << c.reuse;
  }
}

TEST(Nachweispunkt, UserAbortEndsTheRun) {
  Pile pile;
  Stb_Bemessung_Treiber_State().einachsig = [](Stb_Nachweis*, const Stb_Punkt*, ResultStateList*, int, FILE*) {
    return -1;
  };
  States s;
  s.Add(-1, 1000.0);
  Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List());
  ASSERT_EQ(Log::Shown().size(), 1u);
  EXPECT_EQ(Log::Shown()[0], "**** Abbruch der Berechnung durch den Anwender ****");
  EXPECT_EQ(Log::Fatal(), 1);
}

TEST(Nachweispunkt, DriversGetThePointsSectionAndPositionInMetres) {
  // Section 4 begins 2.0 m along the pile and is 3.0 m long; the points lie
  // at its middle: x = 2.0 + 0.5 * 3.0 = 3.5 m (the fire design lists print
  // it as "Abschnitt 4 bei x = 3.50 m").
  Pile pile;
  pile.section.start_x = 2.0;
  pile.section.length = 3.0;
  static int seen_section;
  static double seen_x;
  seen_section = -1, seen_x = -1.0;
  Stb_Bemessung_Treiber_State().einachsig = [](Stb_Nachweis*, const Stb_Punkt* p, ResultStateList*, int, FILE*) {
    seen_section = p->section, seen_x = p->x;
    return 0;
  };
  States s;
  s.Add(-1, 1000.0);
  Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List());
  EXPECT_EQ(seen_section, 4);
  EXPECT_DOUBLE_EQ(seen_x, 3.5);
}

TEST(Nachweispunkt, FailedDesignMarksTheSection) {
  // A data error (axis distance 0) marks every state the design applies
  // to, the extreme row of N (component 7) too.
  Pile pile;
  pile.data.querschnitt.a = 0.0;
  States s;
  s.Add(-1, 1000.0);
  s.Add(7, 500.0);
  ASSERT_EQ(Calc_Stb_Nachweispunkt(&pile.nw, 2, s.List()), 1);
  EXPECT_EQ(s.flags[0].bits, 0x18000081u);
  EXPECT_EQ(s.flags[1].bits, 0x18000081u);
}

TEST(Ergebnisrueckgabe, SideSumsByTheGroupTable) {
  // Four groups, the last two line groups: point-group share 1 + 2, line-group share
  // (3 + 4) per metre times the line factor.
  Reset_All_State();
  NwGruppentabelle& t = *Nw_Gruppentabelle();
  t.count = 4;
  t.entries[0] = {0, 0, 0, 0.25};
  t.entries[1] = {0, 1, 1, 0.25};
  t.entries[2] = {1, 0, 2, 0.25};
  t.entries[3] = {1, 1, 3, 0.25};
  Stb_Punkt_Modul_State().line_factor = 0.5;
  std::vector<double> src(64, 0.0), target(28, -2.0);
  src[0] = 1, src[1] = 2, src[2] = 3, src[3] = 4, src[4] = 0.9;
  src[21] = 10, src[22] = 20, src[23] = 30, src[24] = 40;
  src[16] = 5.5, src[29] = 123.0;
  ASSERT_EQ(Copy_Stb_Ergebnis_Bemessung(src.data(), target.data(), 28), 1);
  EXPECT_EQ(target[0], 10.0);
  EXPECT_EQ(target[1], 3.0);
  EXPECT_EQ(target[2], 3.5);
  EXPECT_EQ(target[3], 0.9);
  EXPECT_EQ(target[11], 100.0);
  EXPECT_EQ(target[12], 30.0);
  EXPECT_EQ(target[13], 35.0);
  EXPECT_EQ(target[17], 5.5);
  EXPECT_EQ(target[20], 123.0);
  // Cracks: the minima of the sides (B: groups 1 and 3).
  src[18] = 0.3, src[19] = 0.2, src[20] = 0.4, src[21] = 0.1;
  ASSERT_EQ(Copy_Stb_Ergebnis_Riss(src.data(), target.data(), 17), 1);
  EXPECT_EQ(target[15], 0.3);
  EXPECT_EQ(target[16], 0.1);
  EXPECT_EQ(target[14], 0.1);
  // A shorter row is not written beyond its end.
  std::vector<double> shorter(12, -2.0);
  ASSERT_EQ(Copy_Stb_Ergebnis_Bemessung(src.data(), shorter.data(), 11), 1);
  EXPECT_EQ(shorter[11], -2.0);
  Reset_All_State();
}

TEST(Ergebnisrueckgabe, ForcesOfTheWorkingCopy) {
  std::vector<double> source(13), target(42, 0.0);
  for (int k = 0; k < 13; ++k) source[k] = k;
  Copy_Schnittgroessen(source.data(), target.data());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(target[k], k);
  for (int k = 6; k < 12; ++k) EXPECT_EQ(target[k], k + 1);
  EXPECT_EQ(target[12], 0.0);
}

TEST(Ergebnisrueckgabe, KernelHandsTheRowsToTheDriver) {
  // The rows of the verification run become the states of the driver: the
  // bits come back, a collective's row gets the design.
  Pile pile;
  std::vector<double> axis(15, 0.0), node(28, -2.0);
  axis[7] = 1000.0;
  int bits = 0;
  Rc_Kernel_Row row{-1, -1, axis.data(), node.data(), &bits, 28, nullptr, 0, 0};
  ASSERT_EQ(Run_Nachweis_Kernel(&pile.nw, 2, &row, 1), 1);
  EXPECT_EQ(bits, static_cast<int>(kStbBiegung));
  EXPECT_NEAR(node[0], 21.90, 0.006);
}

}  // namespace stbnwpkt_test
