/*
 * Checks the chain that turns a member's cross-section into input for a verification, from the
 * conversion into outline and reinforcement groups through the design section to the published row
 * of values. Small fixtures build the input, call one stage and compare the result with
 * hand-calculated numbers, with lengths and areas going from metres to centimetres on the way.
 * Several results live in program-wide state, namely the group table, the design section and the
 * run's setup. The fixtures therefore reset that state first, and a test sets its factor, entry or
 * message hook only afterwards. The remaining tests cover refused sections, corner stresses and
 * outline copies.
 */
#include "vank/Stbnw/stbnw2a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"
#include "vank/testing/member_data.h"

namespace stbnw2a_test {

// A freshly initialised section with the two targets of its conversion. Tests change q between
// calls to Run, which returns 0 when the section was converted and 1 when it was refused.
struct Conversion {
  std::unique_ptr<AbschnittQuerschnitt> q = std::make_unique<AbschnittQuerschnitt>();
  std::unique_ptr<VerificationOutline> o = std::make_unique<VerificationOutline>();
  std::unique_ptr<VerificationReinforcement> r = std::make_unique<VerificationReinforcement>();
  Conversion() {
    // The reset comes before the initialisation so that no state left by an earlier test reaches
    // the conversion.
    Reset_All_State();
    Init_Querschnitt(q.get());
  }
  int Run(int mode, double x = 0.5) { return Convert_Nachweisquerschnitt(q.get(), x, mode, o.get(), r.get()); }
};

TEST(Nachweisquerschnitt, CornersOfTheDefaultRectangle) {
  Conversion c;
  c.q->groups[0].area = 0.0016;
  ASSERT_EQ(c.Run(1), 0);
  EXPECT_EQ(c.o->kind, kNwRechteck);
  EXPECT_DOUBLE_EQ(c.o->side1, 0.3);
  EXPECT_DOUBLE_EQ(c.o->side2, 0.5);
  EXPECT_EQ(c.r->line_count, 0);
  ASSERT_EQ(c.r->bar_count, 4);
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  EXPECT_EQ(t.count, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(c.r->bars[k].count, 1);
    // The bars sit one axis distance inside the faces: 0.5 / 2 - 0.04 = 0.21 and 0.3 / 2 - 0.04 =
    // 0.11. The absolute values leave open which corner comes first.
    EXPECT_NEAR(std::fabs(c.r->bars[k].y[0]), 0.21, 1e-12);
    EXPECT_NEAR(std::fabs(c.r->bars[k].z[0]), 0.11, 1e-12);
    // The group's area (single precision) over its four bars and corners.
    EXPECT_NEAR(c.r->bars[k].area_per, 0.0004, 1e-10);
    // With one bar per group, the group's area and the area per bar are the same number.
    EXPECT_NEAR(c.r->bars[k].area, 0.0004, 1e-10);
    EXPECT_EQ(t.entries[k].index, k);
    EXPECT_EQ(t.entries[k].line_a, 0);
    // Each corner holds 0.0004 of 0.0016 m², a quarter, which binary floating point represents
    // exactly.
    EXPECT_EQ(t.entries[k].share, 0.25);
  }
  EXPECT_NEAR(c.r->total_variable, 0.0016, 1e-10);
  for (double e : c.r->edge) EXPECT_EQ(e, 0.04);
  // The perimeter layout gives four line groups, the sides.
  c.q->layout = 1;
  ASSERT_EQ(c.Run(1), 0);
  EXPECT_EQ(c.o->layout_code, 1);
  ASSERT_EQ(c.r->line_count, 4);
  EXPECT_EQ(c.r->bar_count, 0);
  // Bottom side from y 0.21 to -0.21: 0.0016 / 0.42 per metre.
  EXPECT_NEAR(c.r->lines[0].area_per, 0.0016 / 0.42, 1e-9);
  EXPECT_EQ(Nw_Gruppentabelle()->entries[2].line_b, 1);
}

// In mode 2 the circle's 32 bars become one group. The same object is then converted again with an
// area and as a ring, so each call has to replace the results of the one before.
TEST(Nachweisquerschnitt, ThePilesCircleMerged) {
  Conversion c;
  c.q->kind = kQuerschnittKreis;
  c.q->start.dimension1 = 0.6;
  c.q->a = 0.06;
  ASSERT_EQ(c.Run(2), 0);
  EXPECT_EQ(c.o->kind, kNwKreis);
  EXPECT_EQ(c.o->count, 32);
  EXPECT_EQ(c.o->layout_code, 1);
  ASSERT_EQ(c.r->bar_count, 1);
  EXPECT_EQ(c.r->bars[0].count, 32);
  EXPECT_EQ(c.r->line_count, 0);
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.entries[0].index, 0);
  // The total area is zero here, so the share has to be 0 and not the quotient 0 / 0.
  EXPECT_EQ(t.entries[0].share, 0.0) << "no area yet";
  // A full circle carries its axis distance on the fourth entry only; the ring below also fills
  // the third.
  const double edges[4] = {0, 0, 0, 0.06};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.r->edge[k], edges[k]) << k;
  c.q->groups[0].area = 0.003;
  ASSERT_EQ(c.Run(2), 0);
  EXPECT_DOUBLE_EQ(Nw_Gruppentabelle()->entries[0].share, 1.0);
  EXPECT_DOUBLE_EQ(c.r->bars[0].area_per, 0.003 / 32);
  // A ring: the inner axis distance on the third face.
  c.q->kind = kQuerschnittKreisring;
  c.q->start.dimension2 = 0.3;
  ASSERT_EQ(c.Run(0), 0);
  EXPECT_EQ(c.o->kind, kNwKreisring);
  EXPECT_EQ(c.o->opening_count, 1);
  // The test does not set 0.02, so it comes from a default, while 0.06 is the a entered above.
  EXPECT_EQ(c.r->edge[2], 0.02);
  EXPECT_EQ(c.r->edge[3], 0.06);
}

// A rectangle with a free layout of the given point groups.
void Free_Groups(Conversion& c, std::initializer_list<int> counts) {
  c.q->layout = 9;
  c.q->group_count = static_cast<int>(counts.size());
  int i = 0;
  for (int n : counts) {
    Bewehrungsgruppe& g = c.q->groups[i++];
    // Initialising the group discards what an earlier call put there, so callers set area, kind
    // and the variable flag after this function.
    Init_Bewehrungsgruppe(&g);
    g.count = n;
    // Start and end coincide, which makes each entry a point and not a line. The points are 1 cm
    // apart.
    for (int j = 0; j < n; ++j) g.y_start[j] = g.y_end[j] = 0.01 * j;
  }
}

// Groups of 4 and 8 variable bars merge into one of 12 with 0.001 + 0.003 = 0.004 m². The constant
// group must stay separate, because the variable flag applies to a whole group.
TEST(Nachweisquerschnitt, VariablePointGroupsMergeAndConstantOnesStayApart) {
  Conversion c;
  Free_Groups(c, {4, 8, 2});
  c.q->groups[0].area = 0.001;
  c.q->groups[1].area = 0.003;
  c.q->groups[2].area = 0.0005;
  c.q->groups[2].variable = 0;
  ASSERT_EQ(c.Run(2), 0);
  EXPECT_EQ(c.o->layout_code, 9);
  EXPECT_EQ(c.o->arrangement, 14);
  ASSERT_EQ(c.r->bar_count, 2);
  EXPECT_EQ(c.r->bars[0].count, 12);
  EXPECT_DOUBLE_EQ(c.r->bars[0].area, 0.004);
  EXPECT_DOUBLE_EQ(c.r->bars[0].area_per, 0.004 / 12);
  EXPECT_EQ(c.r->bars[0].variable, 1);
  EXPECT_EQ(c.r->bars[1].count, 2);
  EXPECT_EQ(c.r->bars[1].variable, 0);
  // Only the variable groups count.
  EXPECT_DOUBLE_EQ(c.r->total_variable, 0.004);
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  EXPECT_EQ(t.count, 3);
  // Shares refer to the area of all groups, constant ones included: 0.004 / 0.0045 is about 0.889
  // and 0.0005 / 0.0045 about 0.111. The variable total checked above leaves the constant group
  // out.
  EXPECT_NEAR(t.entries[0].share, 0.004 / 0.0045, 1e-12);
  EXPECT_NEAR(t.entries[1].share, 0.0005 / 0.0045, 1e-12);
  // Only two groups result from the three entered, so the table's third entry holds -1 instead of
  // a group index.
  EXPECT_EQ(t.entries[2].index, -1);
  // Directly entered areas: no free arrangement.
  c.q->groups[1].direct_entry = 1;
  c.Run(2);
  EXPECT_EQ(c.o->layout_code, 0);
}

TEST(Nachweisquerschnitt, SingleLinesAndBarsUpToTheLimits) {
  Conversion c;
  Free_Groups(c, {32});
  // In a group of kind 1 two points make one line, so 32 points give 16 lines of 0.0016 / 16 =
  // 0.0001 m² each.
  c.q->groups[0].kind = 1;  // 16 lines
  c.q->groups[0].area = 0.0016;
  ASSERT_EQ(c.Run(3), 0);
  EXPECT_EQ(c.r->line_count, 16);
  EXPECT_DOUBLE_EQ(c.r->lines[15].area, 0.0001);
  EXPECT_EQ(Nw_Gruppentabelle()->entries[3].index, 0);
  // A 17th line cannot be converted: refused, the program goes on.
  c.q->groups[0].count = 34;
  // 34 points would be 17 lines, one more than the 16 line groups available.
  EXPECT_EQ(c.Run(3), 1);
  // 64 bars are 64 bar groups; a 65th is refused.
  Free_Groups(c, {64});
  ASSERT_EQ(c.Run(3), 0);
  EXPECT_EQ(c.r->bar_count, 64);
  // The limit applies to the sum over all groups: 64 + 1 bars are refused although each group
  // alone would fit.
  Free_Groups(c, {64, 1});
  EXPECT_EQ(c.Run(3), 1);
}

// ---- Design section ----

struct Messages {
  struct Entry {
    int number;
    std::string text;
  };
  // The message hook is a plain function pointer and cannot carry an object, so the log is static
  // and shared by all Messages objects.
  static std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
  }
  static void Record(int number, int kind, const char* text) {
    // Every message that reaches the log must be of kind 1; another kind fails the test that
    // caused it.
    EXPECT_EQ(kind, 1) << text;
    List().push_back({number, text});
  }
  // Clears what an earlier test logged and installs the hook. Create it after Member, whose
  // constructor resets all state.
  Messages() {
    List().clear();
    Stbnw_Setup_State().message = &Record;
  }
};

// A member's design data with two message entries (verifications 0 and 1).
struct Member {
  AbschnittData data{};
  // The state is reset before the data is set up; the destructor releases what the setup put into
  // the data.
  Member() {
    Reset_All_State();
    vank_testing::Init_Data_With_Two_Messages(&data);
  }
  ~Member() { Release_AbschnittData(&data); }
  // Copying is forbidden because two copies would release the same data twice.
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;
  // An index beyond the entry's count gives an empty string, so a test can compare with "" when no
  // message is expected.
  std::string Message(int entry, int i = 0) const {
    const Punktmeldungen& p = data.messages[entry];
    return i < p.count ? std::string(p.messages[i]) : std::string();
  }
};

// The pile's section: circle D 0.60 m, axis distance 0.06 m, 32 bars in the
// perimeter group of the given area (m²).
void Pile_Circle(AbschnittData& data, double area, int variable) {
  AbschnittQuerschnitt& q = data.querschnitt;
  q.kind = kQuerschnittKreis;
  // Both ends get the same diameter, so the position at which a test asks for the section does not
  // matter.
  q.start.dimension1 = q.end.dimension1 = 0.6;
  q.a = 0.06;
  q.groups[0].area = area;
  q.groups[0].variable = variable;
}

// Follows one pile section through preparation, Build_DesignSection and Publish_DesignSection, the
// order in which each step needs the result of the one before.
TEST(DesignSection, PileCircleClassAreasEntriesAndValueRow) {
  Member m;
  Pile_Circle(m.data, 0.003142, 1);
  auto o = std::make_unique<VerificationOutline>();
  auto r = std::make_unique<VerificationReinforcement>();
  ASSERT_EQ(Prepare_Nachweisquerschnitt_Direkt(&m.data, 0.5, 1, o.get(), r.get(), 1, 1), 0);
  DesignSection& d = Design_Section();
  ASSERT_EQ(Build_DesignSection(o.get(), r.get(), 4, 1, m.data.bemop, 0, 0.09, 0, &d), 1);
  EXPECT_EQ(d.marker, 6);
  EXPECT_EQ(d.section_class, kDesignKreis);
  EXPECT_EQ(d.norm, 4);
  EXPECT_DOUBLE_EQ(d.side1, 60.0);
  EXPECT_DOUBLE_EQ(d.side2, 0.0);
  EXPECT_NEAR(d.area, 2827.433, 1e-3);  // π·60²/4
  // The axis distance a lies on face 4 of the section: second of faces 3, 4, 1, 2.
  EXPECT_DOUBLE_EQ(d.edge[1], 6.0);
  EXPECT_DOUBLE_EQ(d.edge[0] + d.edge[2] + d.edge[3], 0.0);
  // The circle has two entries although its 32 bars form a single group.
  EXPECT_EQ(d.entry_count, 2);
  EXPECT_EQ(d.bar_entries, 2);
  EXPECT_EQ(d.line_entries, 0);
  // The group's total area, not the area per bar: 31.42 cm².
  EXPECT_NEAR(d.entries[0].area, 31.42, 1e-9);
  // A variable group gets this wide upper bound so that its area can grow; a constant group is
  // bounded by its own area, as the ring test shows.
  EXPECT_DOUBLE_EQ(d.entries[0].upper, 10000.0);
  EXPECT_DOUBLE_EQ(d.entries[0].relative, 1.0);
  EXPECT_DOUBLE_EQ(d.entries[0].diameter, 20.0);
  EXPECT_EQ(d.layout_code, 12);
  // The limit of 0.09 passed to Build_DesignSection is held in percent.
  EXPECT_DOUBLE_EQ(d.rho_limit, 9.0);
  EXPECT_DOUBLE_EQ(d.fck, m.data.bemop->ec2_fck);
  EXPECT_DOUBLE_EQ(d.steel[99].fyk, m.data.bemop->ec2_fyk);
  EXPECT_EQ(d.options, m.data.bemop);

  SectionHeader h{};
  // The row starts out filled with 7 so that elements the call leaves untouched would show up.
  std::vector<float> row(230, 7.0f);
  Publish_DesignSection(&h, row.data(), 230, d, 0);
  EXPECT_EQ(h.class_word, 3);
  EXPECT_EQ(h.member_kind, 6);
  EXPECT_EQ(h.shape, kDesignKreis) << "the class, so that the post-pass runs for the pile";
  // The row holds radii where the design section holds diameters: 60 / 2 = 30 cm outside and 0
  // inside for a full circle.
  EXPECT_FLOAT_EQ(row[0], 30.0f);
  EXPECT_FLOAT_EQ(row[1], 0.0f);
  EXPECT_FLOAT_EQ(row[7], 6.0f);
  EXPECT_FLOAT_EQ(row[9], 0.0f);
  EXPECT_FLOAT_EQ(row[46], 31.42f);
  EXPECT_FLOAT_EQ(row[45], 0.0f);
  EXPECT_FLOAT_EQ(row[105], 9.0f);
  EXPECT_FLOAT_EQ(row[16], 1.1f);
  EXPECT_FLOAT_EQ(row[148], 0.1f);
  EXPECT_FLOAT_EQ(row[229], 0.0f) << "cleared";
  // The EC 2 block read back: fck (code 86).
  EXPECT_NEAR(Get_Bemessungswert(row.data(), 4, 86), m.data.bemop->ec2_fck, 1e-5);

  // A short row is only cleared.
  SectionHeader h2{};
  // 218 values are too few and 230 are enough; the tests do not fix the limit in between.
  std::vector<float> shorter(218, 7.0f);
  Publish_DesignSection(&h2, shorter.data(), 218, d, 0);
  EXPECT_EQ(h2.class_word, 0);
  EXPECT_FLOAT_EQ(shorter[0], 0.0f);
}

// The ring differs from the pile in its inner diameter, its own inner axis distance and a constant
// group. The inner values must reach the row as 30 / 2 = 15 cm and 0.04 m = 4 cm.
TEST(DesignSection, RingAndItsInnerEdge) {
  Member m;
  Pile_Circle(m.data, 0.002, 0);
  m.data.querschnitt.kind = kQuerschnittKreisring;
  m.data.querschnitt.start.dimension2 = m.data.querschnitt.end.dimension2 = 0.3;
  m.data.querschnitt.ai = 0.04;
  auto o = std::make_unique<VerificationOutline>();
  auto r = std::make_unique<VerificationReinforcement>();
  ASSERT_EQ(Prepare_Nachweisquerschnitt_Direkt(&m.data, 0.5, 1, o.get(), r.get(), 1, 1), 0);
  DesignSection& d = Design_Section();
  ASSERT_EQ(Build_DesignSection(o.get(), r.get(), 1, 1, m.data.bemop, 0, 0.09, 0, &d), 1);
  EXPECT_EQ(d.section_class, kDesignKreis);
  EXPECT_EQ(d.norm, 1);
  EXPECT_DOUBLE_EQ(d.side2, 30.0);
  EXPECT_EQ(d.openings_or_ring, 1);
  EXPECT_NEAR(d.area, (3600.0 - 900.0) * std::numbers::pi / 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(d.entries[0].upper, d.entries[0].area) << "constant group";
  SectionHeader h{};
  std::vector<float> row(230);
  Publish_DesignSection(&h, row.data(), 230, d, 1);
  EXPECT_FLOAT_EQ(row[1], 15.0f);
  EXPECT_FLOAT_EQ(row[7], 6.0f);
  EXPECT_FLOAT_EQ(row[9], 4.0f);
}

// A rectangle's verification section with the given numbers of bar and
// line groups of 1 cm² each, the first of both variable.
struct Rectangle {
  std::unique_ptr<VerificationOutline> o = std::make_unique<VerificationOutline>();
  std::unique_ptr<VerificationReinforcement> r = std::make_unique<VerificationReinforcement>();
  Rectangle(int bars, int lines) {
    Reset_All_State();
    Reset_VerificationOutline(o.get());
    Reset_VerificationReinforcement(r.get());
    r->bar_count = bars;
    r->line_count = lines;
    // Bar groups get 1, 2, 3 and so on cm², line groups 2, 4, 6 and so on, so an entry's area
    // tells which group it came from.
    for (int i = 0; i < bars; ++i) r->bars[i].area = 0.0001 * (i + 1);
    for (int i = 0; i < lines; ++i) r->lines[i].area = 0.0002 * (i + 1);
  }
  // Writes into the program-wide design section, so each call overwrites the previous result. The
  // outline keeps its reset values unless a test changes it.
  int Build(int kind) { return Build_DesignSection(o.get(), r.get(), 4, kind, nullptr, 0, 0.09, 0, &Design_Section()); }
};

// Crack check and fire design need exactly four groups, all bars or all lines, whereas bending
// takes any number under the general class. A refused section still gets its class.
TEST(DesignSection, WhetherARectangleCanBeDesigned) {
  struct Case {
    const char* name;
    int bars, lines, kind, can_run, section_class;
  } cases[] = {
      {"crack check, 4 bar and 1 line groups", 4, 1, 2, 0, kDesignRechteck},
      {"crack check, 4 bar groups", 4, 0, 2, 1, kDesignRechteck},
      {"crack check, 4 line groups", 0, 4, 2, 1, kDesignRechteck},
      {"fire design, 3 bar groups", 3, 0, 11, 0, kDesignRechteck},
      {"bending, any groups", 5, 2, 1, 1, kDesignAllgemein},
  };
  for (const Case& c : cases) {
    Rectangle rect(c.bars, c.lines);
    EXPECT_EQ(rect.Build(c.kind), c.can_run) << c.name;
    EXPECT_EQ(Design_Section().section_class, c.section_class) << c.name;
  }
  // A polygon cannot take a crack check.
  Rectangle poly(4, 0);
  poly.o->kind = kNwPolygon;
  EXPECT_EQ(poly.Build(2), 0);
  EXPECT_NEAR(Design_Section().area, 2500.0, 1e-9) << "the 0.5 m square";
}

TEST(DesignSection, FourLineGroupsCarryTheRectangle) {
  Rectangle rect(0, 4);
  ASSERT_EQ(rect.Build(0), 1);
  const DesignSection& d = Design_Section();
  EXPECT_EQ(d.section_class, kDesignRechteck);
  EXPECT_EQ(d.line_layout, 2);
  EXPECT_EQ(d.bar_entries, 4);
  // The four line groups are stored as bar entries, one for each side, so no line entries remain.
  EXPECT_EQ(d.line_entries, 0);
  // Line group areas per metre, relative to the largest (8 cm²/m).
  EXPECT_NEAR(d.entries[3].area, 8.0, 1e-9);
  // The first group has 2 cm²/m and the fourth 8 cm²/m, hence 2 / 8 = 0.25.
  EXPECT_NEAR(d.entries[0].relative, 0.25, 1e-12);
}

TEST(DesignSection, AllGroupsBecomeEntriesBarsFirst) {
  Rectangle rect(kNwMostBarGroups, kNwMostLineGroups);
  ASSERT_EQ(rect.Build(1), 1);
  const DesignSection& d = Design_Section();
  EXPECT_EQ(d.section_class, kDesignAllgemein);
  EXPECT_EQ(d.entry_count, 80);
  EXPECT_EQ(d.bar_entries, 64);
  EXPECT_EQ(d.line_entries, 16);
  EXPECT_NEAR(d.entries[0].area, 1.0, 1e-9);
  EXPECT_NEAR(d.entries[63].area, 64.0, 1e-9);
  EXPECT_NEAR(d.entries[64].area, 2.0, 1e-9) << "the first line group";
  // Areas are relative to the largest of all 80 entries. That is the last bar group with 64 cm²,
  // since the largest line group has 16 · 2 = 32.
  EXPECT_NEAR(d.entries[0].relative, 1.0 / 64.0, 1e-12);
}

TEST(DesignSection, ScalingByTheRunsFactor) {
  Member m;
  Pile_Circle(m.data, 0.003, 1);
  auto o = std::make_unique<VerificationOutline>();
  auto r = std::make_unique<VerificationReinforcement>();
  struct Case {
    // The factor only enlarges. 1.0004 is too close to 1 to count, 1.0006 and 1.5 are applied, and
    // 0.5 leaves the area as it is.
    double factor, area;
  } cases[] = {{1.0004, 0.003}, {1.0006, 0.003 * 1.0006}, {1.5, 0.0045}, {0.5, 0.003}};
  for (const Case& c : cases) {
    Stbnw_Setup_State().factor = c.factor;
    // Each call starts again from the member's unscaled area: 1.5 gives 0.0045 m² even though
    // 1.0006 was applied just before, so factors do not accumulate.
    ASSERT_EQ(Prepare_Nachweisquerschnitt_Direkt(&m.data, 0.5, 1, o.get(), r.get(), 1, 1), 0);
    EXPECT_NEAR(r->bars[0].area, c.area, 1e-12) << c.factor;
    EXPECT_NEAR(r->bars[0].area_per, c.area / 32, 1e-12) << c.factor;
  }
  // A constant group is never scaled.
  Stbnw_Setup_State().factor = 2.0;
  m.data.querschnitt.groups[0].variable = 0;
  ASSERT_EQ(Prepare_Nachweisquerschnitt_Direkt(&m.data, 0.5, 1, o.get(), r.get(), 1, 1), 0);
  EXPECT_NEAR(r->bars[0].area, 0.003, 1e-12);
  // The lines' lengths: two lines of 3 and 4 m and one of 5 m.
  Reset_VerificationReinforcement(r.get());
  r->line_count = 2;
  r->lines[0].count = 2;
  r->lines[0].ye[0] = 3.0;
  r->lines[0].ze[1] = 4.0;
  r->lines[1].count = 1;
  r->lines[1].ye[0] = 3.0;
  r->lines[1].ze[0] = 4.0;
  // Each line's length comes from its end points, whose unset coordinates are zero after the
  // reset: 3 + 4 for the first group and √(3² + 4²) = 5 for the second.
  EXPECT_DOUBLE_EQ(Sum_Linienbewehrung_Laenge(r.get()), 12.0);
}

// The run's reinforcement factor changes a section only through variable
// groups that hold an area; once such a section was prepared the mark stays.
TEST(DesignSection, TheFactorReachesOnlyVariableReinforcementWithAnArea) {
  struct Case {
    double area;
    int variable;
    bool reaches;
  } cases[] = {{0.0, 1, false}, {0.003, 0, false}, {0.003, 1, true}, {0.0, 1, true}};
  // One member serves all cases because constructing another would reset the state. The last case
  // depends on this: it has no area, yet expects the mark set by the third.
  Member m;
  auto o = std::make_unique<VerificationOutline>();
  auto r = std::make_unique<VerificationReinforcement>();
  EXPECT_FALSE(Bewehrungsfaktor_Wirksam());
  for (const Case& c : cases) {
    Pile_Circle(m.data, c.area, c.variable);
    Stbnw_Setup_State().factor = 1.5;
    ASSERT_EQ(Prepare_Nachweisquerschnitt_Direkt(&m.data, 0.5, 1, o.get(), r.get(), 1, 1), 0);
    // This answer depends on the current section alone, so it returns to false in the last case
    // while the mark stays set.
    EXPECT_EQ(Has_Variable_Reinforcement(r.get()), c.variable && c.area > 0.0) << c.area << " " << c.variable;
    EXPECT_EQ(Bewehrungsfaktor_Wirksam(), c.reaches) << c.area << " " << c.variable;
  }
  Reset_All_State();
  EXPECT_FALSE(Bewehrungsfaktor_Wirksam());
}

TEST(DesignSection, SectionsAKindCannotRunOn) {
  struct Case {
    const char* name;
    int kind_code, section_kind, layout, corners, kind;
    int number;
    const char* warning;
    const char* message;
  } cases[] = {
      {"free layout, cracks", kQuerschnittRechteck, kQuerschnittRechteck, 9, 0, 2, 6201,
       "Nachweis 3: Abschnitt 7: freies Bewehrungsbild nicht möglich -> Nachweis wird nicht geführt.",
       "freies Bewehrungsbild nicht möglich"},
      {"edges of a rectangle, fire", 0, kQuerschnittRechteck, 2, 0, 11, 6201,
       "Nachweis 3: Abschnitt 7: Bewehrungsbild nicht möglich -> Nachweis wird nicht geführt.",
       "Bewehrungsbild nicht möglich"},
      {"perimeter with strengthened corners", 0, kQuerschnittRechteck, 1, 1, 2, 6201,
       "Nachweis 3: Abschnitt 7: Umfangsbewehrung mit Eckverstärkung nicht möglich -> Nachweis wird "
       "nicht geführt.",
       "Bewehrungsbild nicht möglich"},
      {"imported polygon, fire buckling", 0, kQuerschnittPolygon, 0, 0, 17, 0,
       "Nachweis 3: Abschnitt 7: KX-LIRO-Querschnitt nicht möglich -> Nachweis wird nicht geführt.",
       "KX-LIRO-Querschnitt nicht möglich"},
      {"imported polygon, cracks", 0, kQuerschnittPolygon, 0, 0, 2, 0,
       "Nachweis 3: Abschnitt 7: KX-LIRO-Querschnitt nicht möglich -> Nachweis wird nicht geführt.",
       "KX-LIRO-Querschnitt nicht möglich"},
      {"no such kind", 0, kQuerschnittRechteck, 0, 0, 5, 0, "Nachweis 3: ungültiger Nachweistyp 5.", ""},
  };
  for (const Case& c : cases) {
    Member m;
    Messages log;
    // Selects the member's message entry 1; entry 0 must stay empty.
    Stbnw_Setup_State().entry = 1;
    m.data.querschnitt.kind = c.section_kind;
    m.data.querschnitt.layout = c.layout;
    m.data.querschnitt.strengthened_corners = c.corners;
    // The value -1 is no conversion mode, so it shows that a refusal leaves the caller's variable
    // untouched.
    int mode = -1;
    // The arguments 3 and 7 are the verification and section numbers that appear in the warning.
    EXPECT_EQ(Check_Nachweis_Abschnitt(&m.data, c.kind, 3, 7, &mode), 1) << c.name;
    EXPECT_EQ(mode, -1) << c.name;
    ASSERT_EQ(log.List().size(), 1u) << c.name;
    EXPECT_EQ(log.List()[0].number, c.number) << c.name;
    EXPECT_EQ(log.List()[0].text, c.warning) << c.name;
    // The warning goes to the log with its numbers, while the member's entry gets only the short
    // text behind a prefix. An invalid kind is only logged.
    EXPECT_EQ(m.Message(1), *c.message ? "╬b" + std::string(c.message) : "") << c.name;
    EXPECT_EQ(m.data.messages[1].shown, *c.message ? 0 : 1) << c.name;
    EXPECT_EQ(m.Message(0), "") << c.name << ": another verification's entry";
    // Verification number 0: refused without messages.
    log.List().clear();
    EXPECT_EQ(Check_Nachweis_Abschnitt(&m.data, c.kind, 0, 7, &mode), 1) << c.name;
    EXPECT_TRUE(log.List().empty()) << c.name;
  }
}

// The mode depends on shape, layout and kind together. A rectangle with layout 0 gives 2 for kind
// 3 but 1 for kind 2, and the free layout, refused for cracks above, gives 3 for kind 17.
TEST(DesignSection, ConversionModeOfEachKind) {
  struct Case {
    int section_kind, layout, kind, mode;
  } cases[] = {
      {kQuerschnittKreis, 1, 1, 2},     {kQuerschnittKreisring, 1, 1, 0}, {kQuerschnittRechteck, 0, 3, 2},
      {kQuerschnittRechteck, 2, 4, 2},  {kQuerschnittRechteck, 2, 7, 0},  {kQuerschnittRechteck, 0, 2, 1},
      {kQuerschnittRechteck, 1, 11, 1}, {kQuerschnittKreis, 1, 2, 0},     {kQuerschnittRechteck, 9, 17, 3},
  };
  for (const Case& c : cases) {
    Member m;
    m.data.querschnitt.kind = c.section_kind;
    m.data.querschnitt.layout = c.layout;
    int mode = -1;
    EXPECT_EQ(Check_Nachweis_Abschnitt(&m.data, c.kind, 1, 1, &mode), 0) << c.section_kind << " " << c.kind;
    EXPECT_EQ(mode, c.mode) << c.section_kind << " " << c.kind;
  }
}

// The member has two entries, so index 2 lies just past the end and the message must be dropped
// without touching entry 1.
TEST(DesignSection, SectionMessageBeyondTheEntriesIsSkipped) {
  Member m;
  Stbnw_Setup_State().entry = 2;
  Add_Abschnitt_Meldung(&m.data, "Bewehrung reicht nicht aus", 1);
  EXPECT_EQ(m.data.messages[1].count, 0);
  Stbnw_Setup_State().entry = 0;
  Add_Abschnitt_Meldung(&m.data, "Bewehrung reicht nicht aus", 1);
  EXPECT_EQ(m.Message(0), "╬bBewehrung reicht nicht aus");
  EXPECT_EQ(m.data.messages[0].valid, 0);
  EXPECT_EQ(m.data.messages[0].shown, 1);
}

}  // namespace stbnw2a_test

namespace stbnw2a_test {

// Corner stresses of the gross section, top left first (z downwards).
TEST(DesignSection, CornerStressesOfAnISection) {
  // Flanges 40 × 10 over and under a web 10 × 40 (cm): A 0.12 m², Iy = 2 (40 · 10³/12 + 400 · 25²) +
  // 10 · 40³/12 = 560 000 cm⁴, Iz = 2 · 10 · 40³/12 + 40 · 10³/12 = 110 000 cm⁴. N 120 kN, My 28 kNm,
  // Mz 11 kNm: 0.12/0.12 ∓ 0.028 · 0.3/0.0056 ∓ 0.011 · 0.2/0.0011 = 1 ∓ 1.5 ∓ 2.
  const float i_section[8] = {10, 40, 40, 10, 10, 40, 0, 0};
  double sigma[4];
  ASSERT_EQ(Calc_Eckspannungen(120, 28, 11, 3, i_section, nullptr, sigma), 1);
  // The corners run around the section. The first two share the term -1.5 from My, the last two
  // +1.5, and Mz adds +2, -2, -2, +2: for example 1 - 1.5 + 2 = 1.5 for the first and 1 + 1.5 + 2
  // = 4.5 for the last.
  const double expected[4] = {1.5, -2.5, 0.5, 4.5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(sigma[i], expected[i], 1e-9) << i;
  const float nothing[8] = {};
  // Without dimensions there is no area to divide by, so the function reports 0.
  EXPECT_EQ(Calc_Eckspannungen(120, 28, 11, 1, nothing, nullptr, sigma), 0);
}

TEST(Nachweisquerschnitt, CopyOfAnOutline) {
  auto source = std::make_unique<VerificationOutline>();
  auto target = std::make_unique<VerificationOutline>();
  Reset_VerificationOutline(source.get());
  Reset_VerificationOutline(target.get());
  source->kind = kNwKreisring;
  source->side1 = 0.3, source->side2 = 0.6;
  // Array elements are set as well, so a copy of the plain fields alone would fail the comparison.
  source->opening_count = 1, source->opening_points[0] = 4, source->opening_z[3] = 0.25;
  Copy_VerificationOutline(target.get(), source.get());
  // The comparison covers every byte of the structure, padding included, so it demands more than
  // equal fields.
  EXPECT_EQ(std::memcmp(target.get(), source.get(), sizeof *source), 0);
  // A null source leaves the target as it was.
  Copy_VerificationOutline(target.get(), nullptr);
  EXPECT_EQ(target->kind, kNwKreisring);
}

}  // namespace stbnw2a_test
