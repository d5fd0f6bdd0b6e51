/*
 * Runs Calc_Stb_Nachweis_Nichtlinear against a faked section library and checks what it writes for
 * each state. Point installs hooks for building, safety, strain, areas, factor search and
 * messages; they take their answers from Fake and log their calls there. A test fills a Point with
 * Add, sets the answers, calls Run and then reads values, flags, warnings and the section's
 * messages. The hooks capture nothing and reach their data through the static Current pointers, so
 * they serve the Point constructed last. Values still at -2.0 were not written by the
 * verification.
 */
#include "vank/stbnwz2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "platform/vukstate.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/lk2auswahl.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"
#include "vank/testing/member_data.h"

namespace stbnwz2_test {

// What the fake section analysis answers and what it was asked.
struct Fake {
  // The verification section answers 2.0 and the design section 3.0. They differ so that a result
  // shows which one governed: with the defaults the smaller 2.0 gives a utilisation of 0.5.
  double safety_check = 2.0, safety_design = 3.0;
  bool safety_fails = false;
  // Angle in rad, axial strain in ‰, curvature in ‰/m, in this order. The second is expected
  // unchanged as value 12, the other two combined into values 13 and 14.
  double strain[3] = {0.5, -0.2, 4.0};
  // In m²: 10 cm² of adjustable steel and the concrete of the circle, π · 0.3² = 0.2827. The steel
  // differs on purpose from the 16.08 cm² provided, because the results scale the provided area
  // and not this one.
  double as = 10e-4, ac = 0.2827;
  std::vector<double> factors;  // answers of the factor searches in turn (< -9: a failure)
  // One entry per factor search in call order, which makes a retry at a coarser tolerance visible.
  std::vector<double> tolerances;
  int builds = 0, deletes = 0, safety_calls = 0, strain_calls = 0;
  std::vector<int> modes;
  std::vector<std::string> warnings;
  std::vector<int> kinds;
  static Fake*& Current() {
    static Fake* f = nullptr;
    return f;
  }
};

// Two distinct section handles: the design section (mode 0) and the
// verification section.
Querschnitt* Handle(int mode) {
  // The addresses of two static bytes serve as opaque tokens. No Querschnitt lives there, so a
  // handle may be compared and passed on but not dereferenced. Every mode other than 0, such as 1
  // or 5, yields the same second handle.
  static char cells[2];
  return reinterpret_cast<Querschnitt*>(&cells[mode == 0 ? 0 : 1]);
}
bool Is_Design(Querschnitt* q) { return q == Handle(0); }

// Section 4 of the pile (circle D 0.60 m, one variable group), 10 m from
// the head, 2 m long; every point at s/l = 0.5, i.e. x = 11 m.
struct Point {
  BeamMember member{};
  AbschnittData data{};
  Abschnitt section{};
  // Kind 47 with method 1 in settings[0] is the starting point; tests overwrite these two. The
  // closing 3 matches the "NW 3" of the expected warnings.
  Stb_Nachweis nw{47, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {1, 0, 0, 0, 0, 0, 0}, 3};
  Fake fake;
  std::vector<StateFlags> flags;
  std::vector<std::vector<double>> forces, values;
  std::vector<ResultState> states;
  ResultStateList list{};

  static Point*& Current() {
    static Point* p = nullptr;
    return p;
  }

  Point() {
    // Comes before the hooks are installed, so that the test starts from reset process-wide state
    // and the reset cannot touch what is set below.
    Reset_All_State();
    vank_testing::Init_Data_With_Two_Messages(&data);
    Set_Kreis_Querschnitt(&data.querschnitt, 0.6, 0.6);
    data.querschnitt.group_count = 1;
    Bewehrungsgruppe& g = data.querschnitt.groups[0];
    g.variable = 1;
    g.count = g.bar_count = 8;
    g.diameter_index = 5;
    g.bundle = 1;
    // Eight bars Ø16 give 8 · 2.01 = 16.08 cm², here in m². Add repeats the same amount in cm² in
    // the state's values, and the two have to agree.
    g.selected_area = g.area = 16.08e-4;
    member.data = &data;
    section.member = &member;
    member.owner = &section;
    section.number = 4;
    section.start_x = 10.0;
    section.length = 2.0;
    Current() = this;
    Fake::Current() = &fake;
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.point_count = [] { return 4; };
    u.section_of_point = [](int, double* local) -> Abschnitt* {
      *local = 0.5;
      return &Current()->section;
    };
    Stbnw_Setup& s = Stbnw_Setup_State();
    s.entry = 1;
    s.message = [](int, int kind, const char* text) {
      Fake::Current()->warnings.push_back(text);
      Fake::Current()->kinds.push_back(kind);
    };
    // Only counts: the handles are not heap objects, so there is nothing to free.
    s.delete_solmek = [](Querschnitt*) { ++Fake::Current()->deletes; };
    Zustand2_Dienste& d = Zustand2_Dienste_State();
    d.build = [](const void*, const VerificationOutline*, const VerificationReinforcement*, const Stbemop*, int mode,
                 int, double) {
      ++Fake::Current()->builds;
      Fake::Current()->modes.push_back(mode);
      return Handle(mode);
    };
    // A failure is reported by returning 0 and leaves *safety unwritten.
    d.safety = [](Querschnitt* q, const double*, double* safety) {
      Fake& f = *Fake::Current();
      ++f.safety_calls;
      if (f.safety_fails) return 0;
      *safety = Is_Design(q) ? f.safety_design : f.safety_check;
      return 1;
    };
    d.strain = [](Querschnitt*, const double*, double* strain) {
      ++Fake::Current()->strain_calls;
      for (int i = 0; i < 3; ++i) strain[i] = Fake::Current()->strain[i];
      return 1;
    };
    // Mask 2 asks for the steel area; every other mask is answered with the concrete area.
    d.area = [](Querschnitt*, int mask, int, double* area) {
      *area = mask == 2 ? Fake::Current()->as : Fake::Current()->ac;
      return 1;
    };
    d.factor = [](Querschnitt*, const double*, const double* range, double tolerance, int, double* factor,
                  int* status) {
      Fake& f = *Fake::Current();
      f.tolerances.push_back(tolerance);
      // The search range has to follow the section's own areas: 80 · 0.2827 = 22.616 for the
      // concrete and the full adjustable steel area as the last bound.
      EXPECT_DOUBLE_EQ(range[1], 80.0 * f.ac);
      EXPECT_DOUBLE_EQ(range[2], f.as);
      // Answers are consumed from the front. Once the list is empty each further search yields
      // 1.0, which leaves the provided reinforcement as it is.
      const double answer = f.factors.empty() ? 1.0 : f.factors.front();
      if (!f.factors.empty()) f.factors.erase(f.factors.begin());
      *status = answer < -9.0 ? 0x1000 : 0;
      *factor = answer;
      // A failed search still returns 1 and shows itself in the status 0x1000 alone, so these
      // tests also cover that the status is looked at.
      return 1;
    };
  }
  ~Point() {
    // The Current pointers are cleared last, so that a hook running during the reset would still
    // find its Fake.
    Reset_All_State();
    Release_AbschnittData(&data);
    Current() = nullptr;
    Fake::Current() = nullptr;
  }
  // member, section and the Current pointers hold addresses inside this object; a copy would go on
  // pointing into the original.
  Point(const Point&) = delete;
  Point& operator=(const Point&) = delete;

  // A state with N, My, Mz in the library's components 7, 11, 12 and the
  // provided reinforcement 16.08 cm² of the bar groups (values 7 to 9).
  void Add(int code, double N, double My = 0.0, double Mz = 0.0) {
    std::vector<double> f(15, 0.0);
    f[7] = N, f[11] = My, f[12] = Mz;
    forces.push_back(f);
    // -2.0 marks a value as untouched, as distinct from the -1.0 written for results that could
    // not be determined. The length 23 must match the count given to ResultState in List.
    std::vector<double> v(23, -2.0);
    v[7] = v[8] = 16.08, v[9] = 0.0;
    values.push_back(v);
    flags.push_back(StateFlags{1, 0});
    codes.push_back(code);
  }
  ResultStateList* List() {
    // The states point into flags, forces and values, and a further Add may move the flags in
    // memory. The list is therefore rebuilt on each call and is valid only until the next Add.
    // Rebuilding also sets every origin back to null.
    states.clear();
    for (size_t i = 0; i < forces.size(); ++i)
      states.push_back(ResultState{codes[i], 0, &flags[i], forces[i].data(), values[i].data(), nullptr, 0, 0, 23});
    list = {static_cast<int>(states.size()), states.data()};
    return &list;
  }
  int Run(int point = 1) { return Calc_Stb_Nachweis_Nichtlinear(&nw, point, List()); }
  std::string Message(int i = 0) const {
    const Punktmeldungen& p = data.messages[1];
    // A missing message gives an empty string, so the comparison fails instead of reading past the
    // count.
    return i < p.count ? std::string(p.messages[i]) : std::string();
  }
  std::vector<int> codes;
};

// Components of magnitude 0.0009 and 0.0005 count as zero. The safety search is skipped, yet the
// state is completed: utilisation, reinforcement, strain and flags are all written.
TEST(NichtlinearerNachweis, ForcesBelowTheThresholdAreCarriedWithoutLimit) {
  Point p;
  p.Add(7, 0.0009, -0.0009, 0.0005);
  ASSERT_EQ(p.Run(), 1);
  const std::vector<double>& v = p.values[0];
  EXPECT_EQ(p.fake.safety_calls, 0) << "no safety is sought for zero forces";
  // The utilisation gets a tiny positive number instead of 0, so its inverse stays finite: 1 /
  // 1e-16 = 1e16 is the safety the point result reports below, while the state's own safety is
  // capped at 999.
  EXPECT_DOUBLE_EQ(v[10], 1e-16);
  EXPECT_EQ(v[11], 999.0);
  EXPECT_EQ(v[18], 0.0);
  EXPECT_EQ(v[19], 0.0);
  EXPECT_EQ(v[20], 0.0);
  // The required amounts in values 18 to 20 are 0, but values 0 to 2 do not fall below what is
  // provided: the larger of 0 and 16.08 is 16.08.
  EXPECT_EQ(v[0], 16.08) << "the provided reinforcement stands";
  EXPECT_EQ(v[1], 16.08);
  EXPECT_EQ(v[2], 0.0);
  // 16.08 / 2827 cm² = 0.569 %.
  EXPECT_NEAR(v[3], 16.08 * 100.0 / 2827.0, 1e-9);
  EXPECT_TRUE(p.fake.tolerances.empty()) << "the factor is 0 without a search";
  // A state handled to its end has bits 0x11. The tests of skipped, refused or aborted states
  // expect 0 here.
  EXPECT_EQ(p.flags[0].bits, 0x11u);
  EXPECT_EQ(p.fake.strain_calls, 1);
  // Strain (φ 0.5 rad, ε −0.2 ‰, κ 4 ‰/m): κ sin φ, −κ cos φ.
  EXPECT_EQ(v[12], -0.2);
  // The angle turns the curvature into two components: 4 · sin 0.5 = 1.918 and -4 · cos 0.5 =
  // -3.510.
  EXPECT_NEAR(v[13], 4.0 * std::sin(0.5), 1e-12);
  EXPECT_NEAR(v[14], -4.0 * std::cos(0.5), 1e-12);
  EXPECT_EQ(v[15], -1.0) << "the member has no operations";
  EXPECT_EQ(Get_Result_Point(1)->safety_min, 1e16);
  EXPECT_TRUE(p.fake.warnings.empty());
}

// The smaller safety of the two sections governs, whichever section it comes from, and its inverse
// is the utilisation.
TEST(NichtlinearerNachweis, SafetyRoundingUnboundedAndFailure) {
  struct Case {
    double check, design;
    bool fails;
    // Expected utilisation (value 10) and safety (value 11).
    double v10, v11;
    bool strain;  // the strain state is sought
    // warning is the full text sent through the message hook, message the short one stored with
    // the section's data. An empty warning means that none may be issued.
    const char* warning;
    const char* message;
  };
  // Case 1: min(0.9996, 5.0) gives U = 1.0004, accepted since the safety rounds to 1.000. Case 2:
  // min(5.0, 0.9994) gives U = 1.0006, printed as 1.001 and reported. Case 3: 1e30 is stored as U
  // = 1e-30 with the safety capped at 999. Case 4: the search fails and both values become -1.
  const Case cases[] = {
      {0.9996, 5.0, false, 1 / 0.9996, 0.9996, true, "", ""},
      {5.0, 0.9994, false, 1 / 0.9994, 0.9994, true,
       "NW 3, LK 0, Abschnitt 4, x = 11.000: Die Ausnutzung ist überschritten: 1.001 > 1.0.",
       "╬bAusnutzung ist überschritten."},
      {1e30, 1e40, false, 1e-30, 999.0, false, "", ""},
      {0.0, 0.0, true, -1.0, -1.0, false,
       "NW 3, LK 0, Abschnitt 4, x = 11.000: Die Sicherheit (Dehnungen) konnte nicht ermittelt werden.",
       "╬bSicherheit (Dehnungen) konnte nicht ermittelt werden."},
  };
  for (const Case& c : cases) {
    Point p;
    p.fake.safety_check = c.check, p.fake.safety_design = c.design, p.fake.safety_fails = c.fails;
    p.Add(7, -1000.0, 50.0);
    ASSERT_EQ(p.Run(), 1);
    const std::vector<double>& v = p.values[0];
    // The tolerance is relative because one expected value is 1e-30: a fixed 1e-12 would accept 0
    // there. The added 1e-40 only covers rounding at that size.
    EXPECT_NEAR(v[10], c.v10, 1e-12 * std::fabs(c.v10) + 1e-40) << c.check;
    EXPECT_NEAR(v[11], c.v11, 1e-12) << c.check;
    // 0.9996 rounds to 1.000 and is ok; 0.9994 at the design section warns
    // but does not stop the strain state.
    EXPECT_EQ(p.fake.strain_calls, c.strain ? 1 : 0) << c.check;
    if (c.warning[0]) {
      ASSERT_FALSE(p.fake.warnings.empty()) << c.check;
      EXPECT_EQ(p.fake.warnings[0], c.warning);
      EXPECT_EQ(p.Message(), c.message);
      // The entry starts valid; an exceeded utilisation and a failed safety search both clear it.
      EXPECT_EQ(p.data.messages[1].valid, 0);
    } else {
      EXPECT_TRUE(p.fake.warnings.empty()) << c.check << " " << (p.fake.warnings.empty() ? "" : p.fake.warnings[0]);
    }
    EXPECT_EQ(v[15], -1.0);
    if (c.check >= 1e30) EXPECT_EQ(v[12], -2.0) << "no strain state for an unbounded safety";
  }
}

TEST(NichtlinearerNachweis, RequiredReinforcementFromBothSections) {
  {
    // f = max(1.5, 2.0): 16.08 × 2 = 32.16 cm², ratio 32.16 / 2827 cm².
    Point p;
    p.fake.factors = {1.5, 2.0};
    p.Add(7, -2000.0, 100.0);
    ASSERT_EQ(p.Run(), 1);
    const std::vector<double>& v = p.values[0];
    EXPECT_DOUBLE_EQ(v[18], 32.16);
    EXPECT_DOUBLE_EQ(v[19], 32.16);
    EXPECT_EQ(v[20], 0.0);
    EXPECT_DOUBLE_EQ(v[0], 32.16);
    EXPECT_DOUBLE_EQ(v[1], 32.16);
    EXPECT_NEAR(v[3], 32.16 * 100.0 / 2827.0, 1e-9);
    // One search per section, each at the fine tolerance, as both answers were usable.
    EXPECT_EQ(p.fake.tolerances, (std::vector<double>{1e-6, 1e-6}));
  }
  {
    // An unusable first answer is retried once at 1e-4; a factor below the
    // provided reinforcement keeps what is there.
    Point p;
    // The first section uses up -10 and, on the retry, 0.5; the second gets 0.25. The larger
    // factor gives 0.5 · 16.08 = 8.04 cm² as required, while value 0 stays at the provided 16.08.
    p.fake.factors = {-10.0, 0.5, 0.25};
    p.Add(7, -2000.0, 100.0);
    ASSERT_EQ(p.Run(), 1);
    EXPECT_EQ(p.fake.tolerances, (std::vector<double>{1e-6, 1e-4, 1e-6}));
    EXPECT_DOUBLE_EQ(p.values[0][18], 8.04);
    EXPECT_DOUBLE_EQ(p.values[0][0], 16.08);
    EXPECT_TRUE(p.fake.warnings.empty());
  }
  {
    // Two failures: an error, every required value -1.
    Point p;
    // The first section uses up both failures, at 1e-6 and again at 1e-4. The usable 1.0 left in
    // the list does not rescue the result: one failed section makes all required values -1, with a
    // single message.
    p.fake.factors = {-10.0, -10.0, 1.0};
    p.Add(7, -2000.0, 100.0);
    ASSERT_EQ(p.Run(), 1);
    for (int i : {0, 1, 2, 3, 18, 19, 20}) EXPECT_EQ(p.values[0][i], -1.0) << i;
    ASSERT_EQ(p.fake.warnings.size(), 1u);
    EXPECT_EQ(p.fake.warnings[0], "NW 3, LK 0, Abschnitt 4, x = 11.000: Fehler bei der Querschnittsbemessung.");
    EXPECT_EQ(p.fake.kinds[0], 3) << "an error, not a warning";
    EXPECT_EQ(p.Message(), "╬bFehler bei der Querschnittsbemessung");
  }
  {
    // No adjustable reinforcement: the provided one, ratio 0.
    Point p;
    // With no adjustable steel there is nothing to scale, so no search is made. The ratio is 0
    // even though value 0 still shows the provided area.
    p.fake.as = 0.0;
    p.Add(7, -2000.0, 100.0);
    ASSERT_EQ(p.Run(), 1);
    EXPECT_EQ(p.values[0][0], 16.08);
    EXPECT_EQ(p.values[0][3], 0.0);
    EXPECT_EQ(p.values[0][18], -2.0) << "untouched";
    EXPECT_TRUE(p.fake.tolerances.empty());
  }
}

TEST(NichtlinearerNachweis, KindsAndMethods) {
  struct Case {
    // Written to settings[0]: 1 is first-order theory, which also yields the required
    // reinforcement, 2 is second-order theory, which leaves it untouched.
    int code, method;
    int safety_calls;  // verification section, plus design section for first-order buckling
    bool design;       // required reinforcement written
  };
  // Kinds 47 and 72 by method 1 ask both sections for a safety, kind 8 only the verification
  // section though it still designs reinforcement. Under method 2 one safety is sought and nothing
  // is designed.
  const Case cases[] = {
      {47, 1, 2, true}, {37, 2, 1, false}, {8, 1, 1, true}, {48, 2, 1, false}, {72, 1, 2, true},
  };
  for (const Case& c : cases) {
    Point p;
    p.nw.code = c.code;
    p.nw.settings[0] = c.method;
    p.Add(7, -1000.0, 80.0);
    ASSERT_EQ(p.Run(), 1);
    EXPECT_EQ(p.fake.safety_calls, c.safety_calls) << c.code << "/" << c.method;
    EXPECT_EQ(p.values[0][18] != -2.0, c.design) << c.code << "/" << c.method;
    // Both sections are built in each case, even where only one is asked for its safety.
    EXPECT_EQ(p.fake.modes, (std::vector<int>{0, 1}));
  }
  // Fire by second-order theory is refused.
  Point p;
  p.nw.code = 82;
  p.nw.settings[0] = 2;
  p.Add(7, -1000.0);
  EXPECT_EQ(p.Run(), 0);
  // The refusal comes before any section is built. It resets the method to 0, hides the message
  // entry and leaves the state's flags alone.
  EXPECT_EQ(p.nw.settings[0], 0);
  EXPECT_EQ(p.fake.builds, 0);
  ASSERT_EQ(p.fake.warnings.size(), 1u);
  EXPECT_EQ(p.fake.warnings[0],
            "Nachweis 3, Abschnitt 4: Tabellarische Brandbemessung nur nach Th.I.O. möglich -> Nachweis wird nicht "
            "geführt.");
  EXPECT_EQ(p.Message(), "╬bNachweis nur nach Th.I.O. möglich");
  EXPECT_EQ(p.data.messages[1].shown, 0);
  EXPECT_EQ(p.flags[0].bits, 0u);
}

TEST(NichtlinearerNachweis, SectionsKeptBetweenStatesOrRebuilt) {
  struct Case {
    int reuse, tapered, pre_strain_bit;
    int builds, deletes;
    std::vector<int> modes;
  };
  // With reuse, two states share one pair of sections, which is still held after the run (no
  // deletes). Without reuse each state builds and frees its own pair: 4 and 4. A tapered section
  // cannot share: the second state replaces the first pair, and the last pair stays held, so 4
  // builds meet 2 deletes.
  const Case cases[] = {
      {1, 0, 0, 2, 0, {0, 1}},
      {1, 0, 1, 2, 0, {0, 5}},
      {0, 0, 0, 4, 4, {0, 1, 0, 1}},
      {1, 1, 0, 4, 2, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    Point p;
    Stb_Punkt_Umgebung_State().reuse = c.reuse;
    p.data.querschnitt.tapered = c.tapered;
    // Bit 18 of the option word makes the verification section build with mode 5 instead of 1.
    if (c.pre_strain_bit) Zustand2_Dienste_State().option_word |= 1 << 18;
    p.Add(7, -1000.0, 80.0);
    p.Add(8, -900.0, 60.0);
    ASSERT_EQ(p.Run(), 1);
    EXPECT_EQ(p.fake.builds, c.builds) << c.reuse << c.tapered;
    EXPECT_EQ(p.fake.deletes, c.deletes) << c.reuse << c.tapered;
    EXPECT_EQ(p.fake.modes, c.modes) << c.reuse << c.tapered;
  }
  // A missing section ends the point.
  Point p;
  // Unlike a failure within one state, a section that cannot be built ends the whole point: Run
  // returns 0 and the second state is not reached.
  Zustand2_Dienste_State().build = nullptr;
  p.Add(7, -1000.0);
  p.Add(8, -1000.0);
  EXPECT_EQ(p.Run(), 0);
  ASSERT_FALSE(p.fake.warnings.empty());
  EXPECT_EQ(p.fake.warnings.back(), "Nachweis 3, Abschnitt 4, x = 11.000: Fehler beim Nachweis im Zustand 2.");
  EXPECT_EQ(p.flags[0].bits, 0u);
  EXPECT_EQ(p.values[1][10], -2.0) << "the other states are not handled";
}

// States of collectives carry the code -1 and are identified through their origin. One whose
// collective is unmarked is passed over; a marked one feeds its safety into the collective's
// summary entry.
TEST(NichtlinearerNachweis, CollectivesSkippedOrSummarised) {
  Point p;
  // The origin is really an int here: 11 becomes index 0 and 12 index 1. The collective_index hook
  // below reads the same int through its cast, so both hooks have to use the same offset.
  Zustand2_Dienste_State().collective = [](const void* origin, int* number, int* index) {
    *number = *static_cast<const int*>(origin);
    *index = *number - 11;
    return 1;
  };
  Init_LK2INFO(2);
  Bewiter_Dienste places;
  places.collective_index = [](const Lastkollektiv* c) { return *reinterpret_cast<const int*>(c) - 11; };
  Set_Bewiter_Dienste(places);
  Unmark_LK_Compute(0);
  Mark_LK_Compute(1);
  static const int numbers[2] = {11, 12};
  // Raised above the design section's 3.0 so that the design section governs: min(4.0, 3.0) = 3.0.
  p.fake.safety_check = 4.0;
  p.Add(-1, -1000.0);
  p.Add(-1, -1000.0);
  p.List();
  p.states[0].origin = &numbers[0];
  p.states[1].origin = &numbers[1];
  // Called directly and not through Run, which would rebuild the list and lose the origins just
  // set.
  ASSERT_EQ(Calc_Stb_Nachweis_Nichtlinear(&p.nw, 1, &p.list), 1);
  EXPECT_EQ(p.flags[0].bits, 0u) << "collective 11 is not computed in this pass";
  EXPECT_EQ(p.values[0][10], -2.0);
  EXPECT_EQ(p.flags[1].bits, 0x11u);
  EXPECT_EQ(Bewiter_State().entries[1].safety_min, 3.0) << "the design section's 3.0 governs";
  EXPECT_DOUBLE_EQ(Bewiter_State().entries[1].inv_safety_max, 1.0 / 3.0);
  EXPECT_EQ(Bewiter_State().entries[0].safety_min, 1e100);
}

// The stiffness ratios come from the member's own operations: gross
// rectangle 0.5 × 0.3 m (A 0.15 m², I1 0.003125, I2 0.001125 m⁴), the
// cracked section half of it in area and a quarter in stiffness.
TEST(NichtlinearerNachweis, StiffnessRatiosFromTheMembersOperations) {
  Point p;
  // Static, so that the table outlives the points whose members refer to it.
  static MemberOps ops{};
  ops.properties = [](const BeamMember*, double, const double*, MemberProps* out) {
    *out = MemberProps{};
    out->area = 0.15;
    // About the two axes: 0.3 · 0.5³ / 12 = 0.003125 and 0.5 · 0.3³ / 12 = 0.001125.
    out->i1 = 0.003125, out->i2 = 0.001125;
    out->iyy = 0.003125, out->izz = 0.001125;
    return 1;
  };
  ops.calc = [](BeamMember*, double, const double*, int sub, const double* strain, const double*, int option,
                MemberStiffness*, MemberProps* props, double*, double*) {
    EXPECT_EQ(sub, -1);
    EXPECT_EQ(option, 0xFFFF);
    // The strain service answers in ‰, the member operation expects plain strain: -0.2 ‰ arrives
    // as -0.0002.
    EXPECT_DOUBLE_EQ(strain[0], -0.2e-3);
    EXPECT_NE(Current_Zustand2_Kollektiv(), nullptr) << "the state's collective is current";
    *props = MemberProps{};
    props->area = 0.075;
    props->iyy = 0.003125 / 4, props->izz = 0.001125 / 4;
    props->i1 = props->iyy, props->i2 = props->izz;
    return 1;
  };
  p.member.ops = &ops;
  p.Add(7, -1000.0, 80.0);
  ASSERT_EQ(p.Run(), 1);
  // Cracked over gross: 0.075 / 0.15 = 0.5 for the area, then a quarter for each of the two
  // stiffnesses.
  EXPECT_DOUBLE_EQ(p.values[0][15], 0.5);
  EXPECT_DOUBLE_EQ(p.values[0][16], 0.25);
  EXPECT_DOUBLE_EQ(p.values[0][17], 0.25);
  EXPECT_EQ(Current_Zustand2_Kollektiv(), nullptr) << "restored";
  // A failing operation ends the state without flags.
  ops.calc = [](BeamMember*, double, const double*, int, const double*, const double*, int, MemberStiffness*,
                MemberProps*, double*, double*) { return 0; };
  // From here on the hooks and the Fake are those of q; p is not run again.
  Point q;
  q.member.ops = &ops;
  q.Add(7, -1000.0, 80.0);
  // The failing operation ends this state only, so the point still returns 1. Its reinforcement is
  // never determined and value 18 stays untouched.
  ASSERT_EQ(q.Run(), 1);
  EXPECT_EQ(q.flags[0].bits, 0u);
  EXPECT_EQ(q.values[0][18], -2.0);
  ASSERT_EQ(q.fake.warnings.size(), 1u);
  EXPECT_EQ(q.fake.warnings[0],
            "NW 3, LK 0, Abschnitt 4, x = 11.000: Die Stoffkonstanten konnten nicht ermittelt werden.");
}

// Shared by the protocol hook, the heading hook and the reader below, as the hooks cannot capture
// the stream.
FILE*& Block() {
  static FILE* f = nullptr;
  return f;
}

// Runs the point with the protocol going to the listed block; the text
// written there.
std::string Protocol_Of_Run(Point& p) {
  Block() = std::tmpfile();
  if (!Block()) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  Stb_Punkt_Umgebung_State().protocol = [](int k) -> FILE* { return k == 1 ? Block() : nullptr; };
  EXPECT_EQ(p.Run(), 1);
  // Needed between writing and reading the same stream; it also moves back to the first character.
  std::rewind(Block());
  std::string text;
  for (int c; (c = std::fgetc(Block())) != EOF;) text += static_cast<char>(c);
  std::fclose(Block());
  Block() = nullptr;
  return text;
}

TEST(NichtlinearerNachweis, ProtocolLinesOfAListedPoint) {
  Point p;
  // Both answers go to the first state's two sections and give 2 · 16.08 = 32.16 cm². The second
  // state finds the list empty and gets factor 1.0.
  p.fake.factors = {2.0, 2.0};
  p.Add(7, -1000.0, 80.0, -5.0);
  p.Add(7, -1000.0, 60.0, -5.0);
  const std::string text = Protocol_Of_Run(p);
  // The design section's graphic once, between the protocol's texts.
  const std::string graphic = "\n#END_OF_TEXT\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  // No heading hook is set in this test, so the graphic has to open the text.
  EXPECT_EQ(text.find(graphic), 0u) << text;
  EXPECT_EQ(text.find(graphic, 1), std::string::npos) << text;
  for (const char* line : {
           "  Bemessungsschnittgrößen:  N╬\\Ed╬r = -1000.00 kN,  M╬\\\xC1"
           "Ed╬r = 80.00 kNm,  M╬\\\xD3"
           "Ed╬r = -5.00 kNm\n",
           "  Ausnutzung (Querschnittstragfähigkeit):  U╬\\B╬r = 0.500  (Sicherheit t = 1/U = 2.000)\n",
           "  erf. Bewehrung (Querschnittssicherheit):  A╬\\sblp╬r = 32.16 cm╬/2╬r,  a╬\\sbll╬r = 0.00 "
           "cm╬/2╬r/m,  A╬\\sbl╬r = 32.16 cm╬/2╬r\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_NE(text.find("(ständige/vorübergehende Bemessungssituation)"), std::string::npos) << text;
}

// Each state's lines follow its heading; the graphic comes once, between the
// first state's heading and its lines.
TEST(NichtlinearerNachweis, GraphicFollowsTheFirstStatesHeading) {
  Point p;
  Stb_Punkt_Umgebung_State().state_header = [](int, int, int, const void*) { std::fputs("KOPF\n", Block()); };
  p.Add(7, -1000.0, 80.0, -5.0);
  p.Add(7, -1000.0, 60.0, -5.0);
  const std::string text = Protocol_Of_Run(p);
  // One unbroken string, so that nothing may stand between heading, graphic and the first line of
  // forces.
  const std::string first = "KOPF\n\n#END_OF_TEXT\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n  Bemessungsschnittgrößen:";
  EXPECT_EQ(text.find(first), 0u) << text;
  const size_t second = text.find("KOPF\n", 1);
  ASSERT_NE(second, std::string::npos) << text;
  // "KOPF\n" is 5 characters long: the second state's forces follow its heading directly, without
  // a graphic.
  EXPECT_EQ(text.find("  Bemessungsschnittgrößen:", second), second + 5) << text;
  EXPECT_EQ(text.find("#END_OF_TEXT", first.find("#END_OF_TEXT") + 1), std::string::npos) << "once: " << text;
}

}  // namespace stbnwz2_test
