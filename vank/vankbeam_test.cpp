#include "vank/vankbeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bexacalc/beambond.h"
#include "btnfelka2/stbemop.h"
#include "itools/ombu.h"
#include "itools/typdata.h"
#include "platform/testing/test_files.h"
#include "vank/itereinst.h"
#include "vuklib/vanki.h"

namespace vankbeam_test {

using testing_files::Stream;
using testing_files::Written;

struct Member {
  BeamMember m{};
  Member() { Init_BeamMember(&m, &Vank_MemberOps, nullptr); }
  ~Member() { Free_BeamMember(&m); }
};

TEST(VankMember, DefaultRectangle) {
  // 50 x 30 cm: A = 1500 cm², Iyy = 50 * 30³ / 12 = 112500 cm⁴,
  // Izz = 30 * 50³ / 12 = 312500 cm⁴, It = 50 * 30³ (1/3 - 0.21 * 0.6 (1 - 0.6⁴ / 12)).
  Member a;
  ASSERT_NE(a.m.data, nullptr);
  EXPECT_EQ(a.m.ops, &Vank_MemberOps);
  MemberProps p{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.3, nullptr, &p), 1);
  EXPECT_DOUBLE_EQ(p.area, 1500.0);
  EXPECT_DOUBLE_EQ(p.iyy, 112500.0);
  EXPECT_DOUBLE_EQ(p.izz, 312500.0);
  EXPECT_DOUBLE_EQ(p.i1, 112500.0);
  EXPECT_DOUBLE_EQ(p.i2, 312500.0);
  EXPECT_NEAR(p.it, 50 * 27000 * (1.0 / 3 - 0.21 * 0.6 * (1 - std::pow(0.6, 4) / 12)), 1e-6);
  EXPECT_EQ(p.y_min, -25.0);
  EXPECT_EQ(p.z_max, 15.0);
  // A quarter turn of the placement turns the extents.
  const double turn[3] = {0.0, 0.0, M_PI / 2};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.3, turn, &p), 1);
  EXPECT_NEAR(p.y_min, -15.0, 1e-12);
  EXPECT_NEAR(p.z_max, 25.0, 1e-12);
}

TEST(VankMember, StiffnessDefaultsWithoutData) {
  MemberStiffness k{};
  BeamMember bare{};
  EXPECT_EQ(Get_Abschnitt_Stiffness(&bare, &k), 0);
  EXPECT_EQ(k.e_modulus, 2.1e8);
  EXPECT_EQ(k.divisor, 1.1);
  Member a;
  EXPECT_EQ(Get_Abschnitt_Stiffness(&a.m, &k), 1);
  EXPECT_EQ(k.e_modulus, 26662600.0);
  EXPECT_DOUBLE_EQ(k.g_modulus, 26662600.0 / 2.4);
  EXPECT_EQ(Get_Abschnitt_Stiffness(&a.m, nullptr), 0);
}

// The concrete modulus from the member's design options, C20/25 on both
// pages: DIN 1045-1 (9.1.3, Table 9): Ecm = αi·9500·(fck + 8)^⅓ with
// αi = 0.8 + 0.2·fcm/88: 0.86364·9500·28^⅓ = 24 914 N/mm² (the table's
// 24 900); EN 1992-1-1 Table 3.1: Ecm = 22·(fcm/10)^0.3 GPa = 29 962 N/mm²
// (30 000). Without the owner's switch the fixed modulus holds; G = E/2.4.
TEST(VankMember, ConcreteModulusFromTheDesignOptions) {
  struct Case {
    const char* name;
    int from_options, design_code;
    double e;
  } cases[] = {
      {"fixed modulus", 0, 1, 3.0e7},
      {"fixed modulus, Eurocode", 0, 4, 3.0e7},
      {"DIN 1045-1 page", 1, 1, 24914.5e3},
      {"EC 2 page", 1, 4, 29962.0e3},
  };
  for (const Case& c : cases) {
    Member a;
    Stbemop& o = *a.m.data->bemop;
    o.din_betonguete = o.ec2_betonguete = 8;  // C20/25
    Set_Stbemop_Normwerte(&o);
    Set_Vank_Concrete_Modulus(3.0e7);
    Set_Vank_Concrete_Source(c.from_options, c.design_code);
    MemberStiffness k{};
    ASSERT_EQ(Get_Abschnitt_Stiffness(&a.m, &k), 1) << c.name;
    EXPECT_NEAR(k.e_modulus, c.e, 0.0005 * c.e) << c.name;
    EXPECT_DOUBLE_EQ(k.g_modulus, k.e_modulus * 0.4166666666666667) << c.name;
    EXPECT_EQ(k.divisor, 1.0) << c.name;
    EXPECT_EQ(Get_Abschnitt_E_Modul(a.m.data), k.e_modulus) << c.name;
  }
  EXPECT_EQ(Get_Beton_E_Modul_Aus_Optionen(nullptr), 0.0);
}

// A timber member (the component's member material 2): a rectangle of its
// section values b 20 × h 30 cm less the charring depth on every face, or a
// circle of radius s2, and the mean moduli of its class. C24 of EN 338
// (class 4, grade 5): E0,mean 11 000, Gmean 690 N/mm²; GL24h of EN 14080
// (class 7, grade 2): 11 500 and 650. The divisor is γM of the annex's
// solid timber or glulam over the creep factor 1/(1 + kdef) (kdef 0.8 of
// solid timber in service class 2: 1.3·1.8 = 2.34); in fire E and G take
// the factor f.
TEST(VankMember, TimberSectionAndStiffness) {
  Set_Vank_Member_Material(2);
  Member a;
  AbschnittData& data = *a.m.data;
  data.holz_werte.values[0] = data.holz_werte.values[9] = 20.0;   // b
  data.holz_werte.values[1] = data.holz_werte.values[10] = 30.0;  // h
  data.holz_optionen.ints[27] = 4, data.holz_optionen.ints[28] = 5;
  MemberProps p{};
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.5, nullptr, &p), 1);
  EXPECT_DOUBLE_EQ(p.area, 600.0);
  EXPECT_DOUBLE_EQ(p.iyy, 20.0 * 20 * 20 * 30 / 12);
  EXPECT_DOUBLE_EQ(p.izz, 20.0 * 30 * 30 * 30 / 12);
  EXPECT_EQ(p.y_max, 15.0);
  EXPECT_EQ(p.z_min, -10.0);
  Vank_Holz_Werte().k = 1.0;  // charred 1 cm: 18 × 28
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.5, nullptr, &p), 1);
  EXPECT_DOUBLE_EQ(p.area, 18.0 * 28.0);
  data.holz_werte.ints[3] = 4;  // round, r = 30 - 1
  ASSERT_EQ(Get_Abschnitt_Properties_At(&a.m, 0.0, nullptr, &p), 1);
  EXPECT_NEAR(p.area, M_PI * 29 * 29, 1e-9);
  EXPECT_NEAR(p.it, M_PI * std::pow(29.0, 4) / 2, 1e-6);
  Vank_Holz_Werte().k = 0.0;

  struct Case {
    const char* name;
    int klasse, grade, service_class;
    double f, e, g, divisor;
  } cases[] = {
      {"C24", 4, 5, 1, 1.0, 1.1e7, 6.9e5, 1.3},
      {"C24 in service class 2", 4, 5, 2, 1.0, 1.1e7, 6.9e5, 1.3 * 1.8},
      {"GL24h", 7, 2, 1, 1.0, 1.15e7, 6.5e5, 1.3},
      {"C24 in fire", 4, 5, 1, 0.8, 0.8 * 1.1e7, 0.8 * 6.9e5, 1.3},
  };
  for (const Case& c : cases) {
    data.holz_optionen.ints[27] = c.klasse, data.holz_optionen.ints[28] = c.grade;
    VankiData& v = Global_VankiData();
    v.qHolz.materialKind = 0, v.qHolz.gradeIndex = 5;
    v.nwHolz.serviceClass = c.service_class;
    Vank_Holz_Werte().f = c.f;
    MemberStiffness k{};
    ASSERT_EQ(Get_Abschnitt_Stiffness(&a.m, &k), 1) << c.name;
    EXPECT_NEAR(k.e_modulus, c.e, 1e-6) << c.name;
    EXPECT_NEAR(k.g_modulus, c.g, 1e-6) << c.name;
    EXPECT_NEAR(k.divisor, c.divisor, 1e-12) << c.name;
    EXPECT_EQ(k.alpha_t, 1.2e-5) << c.name;
    EXPECT_EQ(Get_Holz_E_Modul(&data), k.e_modulus) << c.name;
  }
}

// The second-order approach after Theiler: E0,05 of the component's timber
// (C24: 2/3 of E0,mean = 7333.3 N/mm² in the timber library, EN 338's
// 0.67·E0,mean) below half the critical stress (11), and
// E0,05·(1 − (2σ/σKi − 1)³) of solid timber above it (12): at σ/σKi = 0.75,
// 7333.3·(1 − 0.5³) = 6416.7 N/mm².
TEST(VankMember, TimberStiffnessAfterTheiler) {
  Set_Vank_Member_Material(2);
  Member a;
  a.m.data->holz_optionen.ints[27] = 4, a.m.data->holz_optionen.ints[28] = 5;
  VankiData& v = Global_VankiData();
  v.qHolz.materialKind = 0, v.qHolz.gradeIndex = 5;
  v.nwHolz.serviceClass = 1;
  v.timberSecondOrder = 1;
  Vank_Holz_Arbeitswerte& w = Vank_Holz_Werte();
  w.theiler = 1;
  struct Case {
    double ratio, e;
  } cases[] = {{0.3, 1.1e7 * 2 / 3}, {0.75, 1.1e7 * 2 / 3 * 0.875}};
  for (const Case& c : cases) {
    w.sigma = c.ratio * 20.0, w.sigma_ki = 20.0;
    EXPECT_NEAR(Get_Holz_E_Modul(a.m.data), c.e, 1e-3) << c.ratio;
  }
  v.timberSecondOrder = 0;
  EXPECT_NEAR(Get_Holz_E_Modul(a.m.data), 1.1e7, 1e-6) << "without the component's option: the mean";
}

// A tapered rectangle 0.5 x 0.3 m at the start, 0.7 x 0.3 m at the end.
void Taper(BeamMember& m) {
  AbschnittQuerschnitt& q = m.data->querschnitt;
  q.tapered = 1;
  q.end.dimension1 = 0.7;
  Update_Querschnitt_Geometrie(&q);
}

TEST(VankMember, InterpolateScaleAndUpdate) {
  Member src, dst;
  Taper(src.m);
  // At x = 0.3: b = 0.5 + 0.3 (0.7 - 0.5) = 0.56 at both ends; the corner
  // bars (start ±0.21, end ±0.31 with a = 0.04) at ±0.24, ±0.11.
  ASSERT_EQ(Interpolate_AbschnittData(&dst.m, &src.m, 0.3), 1);
  const AbschnittQuerschnitt& q = dst.m.data->querschnitt;
  EXPECT_NEAR(q.start.dimension1, 0.56, 1e-12);
  EXPECT_NEAR(q.end.dimension1, 0.56, 1e-12);
  EXPECT_NEAR(q.end.dimension2, 0.3, 1e-12);
  for (const double* y : {q.groups[0].y_start, q.groups[0].y_end}) {
    EXPECT_NEAR(std::fabs(y[0]), 0.24, 1e-12);
    EXPECT_NEAR(std::fabs(y[2]), 0.24, 1e-12);
  }
  EXPECT_NEAR(std::fabs(q.groups[0].z_end[0]), 0.11, 1e-12);
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(dst.m.data, 0.0), 0.56 * 0.3, 1e-12);
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(dst.m.data, 1.0), 0.56 * 0.3, 1e-12);
  // Missing members and data.
  BeamMember bare{};
  EXPECT_EQ(Interpolate_AbschnittData(nullptr, &src.m, 0.3), 0);
  EXPECT_EQ(Interpolate_AbschnittData(&bare, &src.m, 0.3), 1);
  EXPECT_EQ(bare.data, nullptr);

  // Scale (0.25, 0.75): widths 0.55 and 0.65; (0, 1) changes nothing.
  Member a;
  Taper(a.m);
  const AbschnittQuerschnitt before = a.m.data->querschnitt;
  ASSERT_EQ(Scale_AbschnittData(&a.m, 0.0, 1.0), 1);
  EXPECT_EQ(Compare_Querschnitt(&before, &a.m.data->querschnitt), 0);
  ASSERT_EQ(Scale_AbschnittData(&a.m, 0.25, 0.75), 1);
  EXPECT_NEAR(a.m.data->querschnitt.start.dimension1, 0.55, 1e-12);
  EXPECT_NEAR(a.m.data->querschnitt.end.dimension1, 0.65, 1e-12);
  EXPECT_NEAR(Get_Abschnitt_Flaeche_At(a.m.data, 0.0), 0.55 * 0.3, 1e-12);
  EXPECT_EQ(Scale_AbschnittData(nullptr, 0.0, 1.0), 0);

  // As,max = min(0.15, 0.21) m² x the iteration's ratio 0.09 = 0.0135 m².
  Current_Iteration_Settings()->rho_max = 0.09;
  ASSERT_EQ(Update_AbschnittData(&src.m), 1);
  EXPECT_NEAR(src.m.data->zustand.as_maxmue, 0.0135, 1e-12);
  EXPECT_EQ(Update_AbschnittData(nullptr), 0);
}

TEST(VankMember, CreateCopyAndAssign) {
  Member a, b;
  a.m.data->querschnitt.start.dimension1 = 0.8;
  Update_Querschnitt_Geometrie(&a.m.data->querschnitt);
  a.m.data->bemop->bemessen = 1;
  a.m.data->view_offset[1] = 7;
  a.m.data->zustand.as_vor = 0.002;
  b.m.data->zustand.as_maxmue = 0.01;
  ASSERT_EQ(Copy_AbschnittData(&b.m, &a.m), 1);
  EXPECT_EQ(b.m.data->querschnitt.start.dimension1, 0.8);
  EXPECT_NE(b.m.data->bemop, a.m.data->bemop);
  EXPECT_EQ(b.m.data->bemop->bemessen, 1);
  EXPECT_EQ(b.m.data->view_offset[1], 7);
  EXPECT_EQ(b.m.data->zustand.as_vor, 0.002);
  EXPECT_EQ(b.m.data->zustand.as_maxmue, 0.01);  // until the next update
  // A source without data leaves the destination as it was, still 1.
  BeamMember bare{};
  EXPECT_EQ(Copy_AbschnittData(&b.m, &bare), 1);
  EXPECT_EQ(b.m.data->querschnitt.start.dimension1, 0.8);
  EXPECT_EQ(Copy_AbschnittData(nullptr, &a.m), 0);

  // Without memory create fails and leaves the member without data.
  BeamMember c{};
  Mem_Fail_Allocations(1);
  EXPECT_EQ(Create_AbschnittData(&c), 0);
  Mem_Fail_Allocations(0);
  EXPECT_EQ(c.data, nullptr);
  EXPECT_EQ(Create_AbschnittData(nullptr), 0);
}

TEST(VankMember, WorkingStateDefaultsAndSteps) {
  Member a;
  const Bewehrungszustand& z = a.m.data->zustand;
  EXPECT_EQ(z.as_vor, 0.0);
  EXPECT_EQ(z.as1b_erf, -2.0);
  EXPECT_EQ(z.das_max, -2.0);
  EXPECT_EQ(z.as_req_max, 0.0);
  Bewehrungszustand s{};
  Init_Bewehrungszustand(&s, 0.003, 0.001);
  EXPECT_DOUBLE_EQ(s.as_vor, 0.004);
  s.das_gew = 0.0005;
  s.q_versagen = 1;
  s.as_target = 0.3;
  Apply_Bewehrungsschritt(&s);
  EXPECT_DOUBLE_EQ(s.as_vor, 0.0045);
  EXPECT_DOUBLE_EQ(s.as_var, 0.0035);
  EXPECT_EQ(s.as_const, 0.001);
  EXPECT_EQ(s.q_versagen, 0);
  EXPECT_EQ(s.as_target, -2.0);
  EXPECT_EQ(s.das_gew, 0.0);
  // Timber defaults: shape 3, s1 30 cm; class 0, grade 5, value 33 = 3.2.
  EXPECT_EQ(a.m.data->holz_werte.ints[3], 3);
  EXPECT_EQ(a.m.data->holz_werte.values[9], 30.0);
  EXPECT_EQ(a.m.data->holz_optionen.ints[28], 5);
  EXPECT_EQ(a.m.data->holz_optionen.ints[26], 1);
  EXPECT_EQ(a.m.data->holz_optionen.ints[27], 0);
  EXPECT_EQ(a.m.data->holz_optionen.values[33], 3.2);
  EXPECT_EQ(a.m.data->holz_optionen.values[40], 0.0);
}

TEST(VankMember, UniqueMessages) {
  const std::string general = "\xCE" "bAllgemeiner Fehler";
  Punktmeldungen p;
  Init_Punktmeldungen(&p);
  EXPECT_EQ(p.key1, -1);
  EXPECT_EQ(p.limit, 99999999);
  Add_Unique_Message(&p, "Bewehrungsbild nicht möglich");
  Add_Unique_Message(&p, "Bewehrungsbild nicht möglich");
  EXPECT_EQ(p.count, 1);
  Add_Unique_Message(&p, general.c_str());  // ignored after a specific text
  EXPECT_EQ(p.count, 1);
  Add_Unique_Message(&p, "Druckzone zu klein");
  ASSERT_EQ(p.count, 2);
  EXPECT_STREQ(p.messages[1], "Druckzone zu klein");
  Free_Punktmeldungen_Texte(&p);
  Add_Unique_Message(&p, general.c_str());
  Add_Unique_Message(&p, "Druckzone zu klein");  // replaces the general one
  ASSERT_EQ(p.count, 1);
  EXPECT_STREQ(p.messages[0], "Druckzone zu klein");
  // A text longer than a slot is cut to 99 characters.
  const std::string lang(150, 'x');
  Add_Unique_Message(&p, lang.c_str());
  EXPECT_EQ(std::string(p.messages[1]), std::string(99, 'x'));

  // Assigning a record without entries onto one with entries leaves none;
  // with entries, they are copied slot by slot.
  Member a, b;
  AbschnittData& d = *b.m.data;
  d.message_count = 1;
  d.messages = static_cast<Punktmeldungen*>(Tool_Realloc(nullptr, sizeof(Punktmeldungen), 1));
  d.saved_messages = static_cast<Punktmeldungen*>(Tool_Realloc(nullptr, sizeof(Punktmeldungen), 1));
  Init_Punktmeldungen(&d.messages[0]);
  Init_Punktmeldungen(&d.saved_messages[0]);
  Copy_Punktmeldungen(&d.messages[0], &p);
  Assign_AbschnittData(a.m.data, b.m.data);
  ASSERT_EQ(a.m.data->message_count, 1);
  EXPECT_STREQ(a.m.data->messages[0].messages[1], p.messages[1]);
  EXPECT_NE(a.m.data->messages[0].messages, p.messages);
  Member empty;
  Assign_AbschnittData(a.m.data, empty.m.data);
  EXPECT_EQ(a.m.data->message_count, 0);
  EXPECT_EQ(a.m.data->messages, nullptr);
  EXPECT_EQ(a.m.data->saved_messages, nullptr);
  Free_Punktmeldungen_Texte(&p);
}

// A run gives each verification a slot of the section's messages: the
// slots grow to it, and a slot taken again loses the last run's messages.
TEST(VankMember, VerificationSlotsOfARun) {
  Member m;
  AbschnittData* d = m.m.data;
  EXPECT_EQ(Add_Section_Verification_Message(d, 7, "EC 2 Bemessung", 2), 1);
  ASSERT_EQ(d->message_count, 3);
  EXPECT_EQ(d->messages[2].key1, 7);
  EXPECT_STREQ(d->messages[2].title, "EC 2 Bemessung");
  EXPECT_EQ(d->messages[2].limit, 99999999) << "no fire-resistance class reached";
  EXPECT_EQ(d->messages[0].key1, -1) << "slots in between are empty";
  EXPECT_EQ(d->saved_messages[1].count, 0);
  Add_Unique_Message(&d->messages[2], "Druckzone zu klein");
  d->messages[2].limit = 3;
  EXPECT_EQ(Add_Section_Verification_Message(d, 8, "EC 2 Rissnachweis", 2), 1);
  EXPECT_EQ(d->message_count, 3);
  EXPECT_EQ(d->messages[2].count, 0);
  EXPECT_EQ(d->messages[2].key1, 8);
  EXPECT_EQ(d->messages[2].limit, 99999999);
  // The next verification's slot keeps the slots before it as they are.
  Add_Unique_Message(&d->messages[2], "Bewehrung reicht nicht aus");
  EXPECT_EQ(Add_Section_Verification_Message(d, 9, "EC 2 Schub", 4), 1);
  ASSERT_EQ(d->message_count, 5);
  EXPECT_EQ(d->messages[2].key1, 8);
  EXPECT_STREQ(d->messages[2].title, "EC 2 Rissnachweis");
  ASSERT_EQ(d->messages[2].count, 1);
  EXPECT_STREQ(d->messages[2].messages[0], "Bewehrung reicht nicht aus");
  EXPECT_EQ(d->messages[3].key1, -1);
  EXPECT_EQ(d->messages[3].count, 0);
  EXPECT_EQ(d->messages[3].messages, nullptr);
  EXPECT_EQ(d->saved_messages[4].messages, nullptr);
  EXPECT_EQ(Add_Section_Verification_Message(d, 8, "x", -1), 0);
  EXPECT_EQ(Add_Section_Verification_Message(nullptr, 8, "x", 0), 0);
}

// A fire design that reached a class says so in its slot, unless the slot
// holds a message already.
TEST(VankMember, ReachedFireClassInTheSlot) {
  Member m;
  AbschnittData* d = m.m.data;
  struct Case {
    const char* what;
    int limit;
    const char* before;  // a message already in the slot
    const char* expected;
  } cases[] = {
      {"R 90", 2, nullptr, "Erreichte Feuerwiderstandsklasse  R 90  "},
      {"F 180-A", 10, nullptr, "Erreichte Feuerwiderstandsklasse F 180-A"},
      {"no class reached", 99999999, nullptr, nullptr},
      {"the slot holds an error", 2, "Druckzone zu klein", "Druckzone zu klein"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Add_Section_Verification_Message(d, 3, "Brand", 1), 1);
    d->messages[1].limit = c.limit;
    if (c.before) Add_Unique_Message(&d->messages[1], c.before);
    EXPECT_EQ(Add_Feuerwiderstandsklasse(d, 1), c.before || !c.expected ? 0 : 1) << c.what;
    const Punktmeldungen& p = d->messages[1];
    if (!c.expected) {
      EXPECT_EQ(p.count, 0) << c.what;
      continue;
    }
    ASSERT_EQ(p.count, 1) << c.what;
    EXPECT_STREQ(p.messages[0], c.expected) << c.what;
  }
  EXPECT_EQ(Add_Feuerwiderstandsklasse(d, 5), 0) << "no such slot";
}

// A member whose every stored part differs from the defaults.
void Fill(AbschnittData& d) {
  AbschnittQuerschnitt& q = d.querschnitt;
  q.kind = kQuerschnittKreisring;
  q.start.dimension1 = 0.6;
  q.start.dimension2 = 0.3;
  q.layout = 1;
  q.a = 0.05;
  q.ai = 0.03;
  q.exchange[0] = 4;
  Update_Querschnitt_Geometrie(&q);
  for (int g = 0; g < q.group_count; ++g) {
    q.groups[g].area = 0.001 * (g + 1);
    q.groups[g].second_area = 0.0005;
    q.groups[g].selected_area = 0.0012;
    q.groups[g].direct_entry = 1;
    q.groups[g].bar_count = 8;
    q.groups[g].result[3] = 0.25;
  }
  d.bemop->bemessen = 1;
  d.view_offset[0] = 12;
  d.view_offset[1] = -3;
  d.holz_werte.values[4] = 11.5;
  d.holz_optionen.ints[27] = 2;
  d.holz_optionen.values[82] = 4.25;
  d.zustand.as_vor = 0.01;
  d.message_count = 0;
}

TEST(VankMember, DataBlockRoundTrip) {
  Member a;
  Fill(*a.m.data);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_AbschnittData(f, &a.m), 1); });
  EXPECT_EQ(text.rfind(" 1.950000  # Datenversionsnummer\n 0 \n 2  0 \n", 0), 0u) << text.substr(0, 80);
  // The ring's opening: one opening of 32 points, its count three times.
  EXPECT_NE(text.find("\n 1  32  0  0  0  0 \n"), std::string::npos);
  EXPECT_NE(text.find("# VANKI_Q_HOLZ\n 1.960000 # Strukturversionsnummer\n 0  2.000000e-001  2.000000e-001 \n 0  0  5 \n"),
            std::string::npos);
  Stream in(text);
  BeamMember b{};
  ASSERT_EQ(Read_AbschnittData(in.f, &b), 1);
  ASSERT_NE(b.data, nullptr);
  EXPECT_EQ(Compare_Querschnitt(&a.m.data->querschnitt, &b.data->querschnitt), 0);
  const AbschnittQuerschnitt& q = b.data->querschnitt;
  EXPECT_EQ(q.group_count, 2);
  EXPECT_EQ(q.groups[1].area, 0.002);
  EXPECT_EQ(q.groups[1].result[3], 0.25);
  EXPECT_EQ(q.ai, 0.03);
  EXPECT_EQ(q.exchange[0], 4);
  EXPECT_EQ(b.data->bemop->bemessen, 1);
  EXPECT_EQ(b.data->view_offset[0], 12);
  EXPECT_EQ(b.data->view_offset[1], -3);
  EXPECT_EQ(b.data->holz_werte.values[4], 11.5);
  EXPECT_EQ(b.data->holz_optionen.ints[27], 2);
  EXPECT_EQ(b.data->holz_optionen.values[82], 4.25);
  // The working state comes back at its defaults.
  EXPECT_EQ(b.data->zustand.as_vor, 0.0);
  EXPECT_EQ(b.data->zustand.as1b_erf, -2.0);
  EXPECT_EQ(b.data->message_count, 0);
  // The block reads to its end: what follows is untouched.
  EXPECT_EQ(std::fscanf(in.f, " "), 0);
  EXPECT_EQ(std::fgetc(in.f), EOF);
  // Written again, the same bytes.
  EXPECT_EQ(Written([&](FILE* f) { Write_AbschnittData(f, &b); }), text);
  Free_BeamMember(&b);

  // The default rectangle has no openings: line 7 is six zeros.
  Member c;
  const std::string plain = Written([&](FILE* f) { Write_AbschnittData(f, &c.m); });
  EXPECT_NE(plain.find("\n 0  0  0  0  0  0 \n 0  0  1 \n"), std::string::npos);
}

// A block of the given version: the stored layout of the default
// rectangle (one group of four corner bars) up to the timber values.
std::string Old_Block(const char* version, const char* second_area, const std::string& group_tail,
                      const std::string& tail) {
  return std::string(" ") + version + "  # Datenversionsnummer\n 0\n 0 0\n 0.5 0.3 0.5 0.3\n 0.5 0.3 0.5 0.3\n" +
         " 4 0.25 -0.15 0.25 -0.15 -0.25 -0.15 -0.25 -0.15 -0.25 0.15 -0.25 0.15 0.25 0.15 0.25 0.15\n" +
         " 0 0 0 0 0 0\n 0 0 1\n 0 0 Ecken 0.0008 1" + second_area + " 1 4 0.21 -0.11 0.21 -0.11 -0.21 -0.11 -0.21 -0.11" +
         " -0.21 0.11 -0.21 0.11 0.21 0.11 0.21 0.11" + group_tail + "\n 0.04" + tail;
}

TEST(VankMember, OlderAndNewerBlocks) {
  Member a;
  const std::string options = Written([&](FILE* f) { Write_Stbemop(a.m.data->bemop, 0, f); });
  // 1.0: no group values after the positions (no second area), no inner
  // axis distance, no view offsets, no timber values.
  Stream v10(Old_Block("1.000000", "", "", "\n -1 -1\n 0\n 0 0 0\n" + options));
  BeamMember b{};
  ASSERT_EQ(Read_AbschnittData(v10.f, &b), 1);
  const Bewehrungsgruppe& g = b.data->querschnitt.groups[0];
  EXPECT_EQ(g.diameter_index, -1);
  EXPECT_EQ(g.bundle, 1);
  EXPECT_EQ(g.bar_count, 0);
  EXPECT_EQ(g.direct_entry, 1);
  EXPECT_EQ(g.selected_area, 0.0008);
  EXPECT_EQ(g.second_area, 0.0);
  EXPECT_EQ(g.result[0], 0.0);
  EXPECT_EQ(b.data->querschnitt.ai, 0.02);
  EXPECT_EQ(b.data->view_offset[0], 0);
  EXPECT_EQ(b.data->holz_werte.ints[3], 3);
  EXPECT_EQ(b.data->holz_optionen.ints[28], 5);
  Free_BeamMember(&b);

  // 1.93: the timber section record as plain values, the timber values at
  // their defaults; a damaged timber record does not fail the block.
  const std::string tail193 = " 0.02\n -1 -1\n 0\n 0 0 0\n" + options + "\n 0 0\n";
  for (const char* record : {" 0 0.2 0.2 0 5\n", " x\n"}) {
    Stream v193(Old_Block("1.930000", " 0.0004", " -1 1 0 0.0008 0 0 0 0 0 0 0 0 0", tail193 + record));
    BeamMember c{};
    ASSERT_EQ(Read_AbschnittData(v193.f, &c), 1) << record;
    EXPECT_EQ(c.data->querschnitt.groups[0].direct_entry, 0);
    EXPECT_EQ(c.data->querschnitt.groups[0].second_area, 0.0004);
    EXPECT_EQ(c.data->holz_optionen.values[33], 3.2);
    Free_BeamMember(&c);
  }

  // Newer than the program: refused, the member keeps no data.
  Stream newer(" 1.960000  # Datenversionsnummer\n 0\n");
  BeamMember d{};
  EXPECT_EQ(Read_AbschnittData(newer.f, &d), 0);
  EXPECT_EQ(d.data, nullptr);
  EXPECT_EQ(d.ops, &Vank_MemberOps);
}

TEST(VankMember, DamagedBlocksFailTheRead) {
  Member a;
  Fill(*a.m.data);
  const std::string text = Written([&](FILE* f) { Write_AbschnittData(f, &a.m); });
  struct Case {
    const char* name;
    std::string from, to;
  };
  const Case cases[] = {
      {"negative outline count", "\n 32 ", "\n -32 "},
      {"negative opening count", "\n 1  32  0  0  0  0 \n", "\n -1  32  0  0  0  0 \n"},
      {"negative group count", " 1  0  2 \n", " 1  0  -2 \n"},
      {"design options cut", " 1  0  2 \n", " 1  0  2 \n x"},
  };
  for (const Case& c : cases) {
    std::string damaged = text;
    const size_t at = damaged.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    damaged.replace(at, c.from.size(), c.to);
    Stream in(damaged);
    BeamMember b{};
    EXPECT_EQ(Read_AbschnittData(in.f, &b), 0) << c.name;
    EXPECT_EQ(b.data, nullptr) << c.name;
  }
}

TEST(VankMember, CountedListsDropTheirSurplus) {
  // A stored count above the capacity: the surplus is read and dropped, so
  // the value after the list is the next one read; below it the rest is 0.
  Stream in(" 1.950000  # Datenversionsnummer\n 3 1 2 3 9\n 5 1 2 3 4 5 7\n -2 8\n");
  ASSERT_EQ(Begin_Read_Data(in.f, 1.95), 0);
  double v[4] = {5, 5, 5, 5};
  ASSERT_EQ(Read_Double_Liste(v, 4), 0);
  EXPECT_EQ(v[2], 3.0);
  EXPECT_EQ(v[3], 0.0);
  int next = 0;
  ASSERT_EQ(Read_Typed_Field(&next, 'i', 0, 0), 0);
  EXPECT_EQ(next, 9);
  ASSERT_EQ(Read_Double_Liste(v, 4), 0);
  EXPECT_EQ(v[3], 4.0);
  ASSERT_EQ(Read_Typed_Field(&next, 'i', 0, 0), 0);
  EXPECT_EQ(next, 7);
  ASSERT_EQ(Read_Double_Liste(v, 4), 0);
  EXPECT_EQ(v[0], 0.0);
  ASSERT_EQ(Read_Typed_Field(&next, 'i', 0, 0), 0);
  EXPECT_EQ(next, 8);
}

}  // namespace
