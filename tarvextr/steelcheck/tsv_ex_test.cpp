/*
 * Checks the line computation and its reports against a fake provider that records its calls and
 * returns fixed results. The Provider fixture installs the fake, switches the extended analysis on
 * and loads model values whose warping test lies just past its threshold, so a small change of Iw
 * flips the outcome. The tests then follow the handle over changing yield strengths, compare
 * printed text exactly, make allocations fail and try section shapes one by one. The table, the
 * analysis switch and the model are shared between tests, so a test sets what it relies on.
 */
#include "tarvextr/steelcheck/tsv_ex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "itools/ombu.h"
#include "platform/testing/test_files.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/qdescr.h"

namespace tsv_ex_test {

// A provider that records what it was handed and returns a canned result.
struct Fake {
  // Holds the yield strength of each preparation attempt, failed ones included.
  std::vector<double> created;
  int released = 0;
  TSV_Optionen options;
  TSV_Schnittgroessen forces;
  int calls = 0;
  int lines = 0;  // lines handed back
};

void* Fake_Create(const double* fy, void* context) {
  auto* f = static_cast<Fake*>(context);
  // Recorded before the outcome is decided, so a repeated attempt after a failure would show up in
  // the list. A yield strength of 0 or less plays the failing case, and the fake itself serves as
  // the handle.
  f->created.push_back(*fy);
  return *fy > 0 ? f : nullptr;
}
void Fake_Release(void*, void* context) { ++static_cast<Fake*>(context)->released; }
int Fake_Compute(void*, const TSV_Optionen* o, const TSV_Schnittgroessen* s, const TSV_Parameter*,
                 TSV_Linien_Ergebnis* r, TSV_Linienliste** list, void* context) {
  auto* f = static_cast<Fake*>(context);
  ++f->calls;
  // Copied by value, because the caller's options and forces are locals that end with the call.
  f->options = *o;
  f->forces = *s;
  // Added to the status, not assigned, so the applied bit set by the caller survives.
  r->status |= kTsvLinienFound;
  r->fpl = 2.0;
  r->Upl = 0.5;
  if (list && f->lines > 0) {
    *list = Alloc_TSV_Linien(nullptr, f->lines);
    (*list)->count = f->lines;
    for (int i = 0; i < f->lines; ++i) {
      TSV_Linie& l = (*list)->items[i];
      // Alloc_TSV_Linien does not fill new lines, so they are zeroed before the fields of interest
      // are set.
      std::memset(&l, 0, sizeof l);
      l.number = i + 1;
      l.part = i - 1;  // the first line in no part
      l.ys = 1.5, l.zs = -2.25, l.ws = 10, l.t = 1.2, l.b = 30, l.angle = 1.5707963267948966;
    }
  }
  return 1;
}

// Installs the fake for the life of one test. The destructor body runs while fake and ops still
// exist, so the release it triggers can reach them. It removes the table only: dwqb_extended and
// the model keep what the test left in them.
struct Provider {
  Fake fake;
  TSV_Linien_Ops ops{Fake_Create, Fake_Compute, Fake_Release, &fake};
  Provider() {
    dwqb_extended = 1;
    Set_TSV_Linien_Ops(&ops);
    DWQB_Values& v = DWQB().values;
    v.alpha = 0.1, v.ys = 1, v.zs = 2, v.yM = 3, v.zM = 4;
    v.It = 10;  // 10 · 100² / 2.4e6 = 0.0417 cm⁶
    v.Iw = 0.04;
  }
  ~Provider() { Set_TSV_Linien_Ops(nullptr); }
};

TEST(TsvExTest, WithoutAProviderNothingIsComputedOrPrinted) {
  dwqb_extended = 1;
  TSV_Schnittgroessen f;
  const TSV_Parameter p{23.5, 23.5};
  TSV_Linien_Ergebnis r;
  // Filled with a non-zero pattern, so the zero status below proves that the call itself cleared
  // the record.
  std::memset(&r, 0x55, sizeof r);
  EXPECT_EQ(Calc_TSV_Linien(&f, &p, nullptr, &r, nullptr), 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.Upl, -1.0);
  testing_files::Stream out("");
  EXPECT_EQ(Print_TSV_Linien(out.f, 0, " "), 0);
  EXPECT_EQ(out.Bytes(), "");
  // Without a result there is nothing to clear, and the call must return before touching it.
  EXPECT_EQ(Calc_TSV_Linien(&f, &p, nullptr, nullptr, nullptr), 0);

  // A provider, but the extended analysis off: no handle either.
  Provider pr;
  dwqb_extended = 0;
  EXPECT_EQ(Calc_TSV_Linien(&f, &p, nullptr, &r, nullptr), 0);
  EXPECT_EQ(r.Upl, -1.0);
  // The analysis switch is checked ahead of the preparation, so the provider was not even asked.
  EXPECT_TRUE(pr.fake.created.empty());
}

TEST(TsvExTest, OptionsComeFromTheModelOrPassUnchanged) {
  Provider pr;
  TSV_Schnittgroessen f;
  f.B = 7;
  const TSV_Parameter p{23.5, 23.5};
  TSV_Linien_Ergebnis r;
  ASSERT_EQ(Calc_TSV_Linien(&f, &p, nullptr, &r, nullptr), 1);
  EXPECT_EQ(r.status, kTsvLinienApplied | kTsvLinienFound);
  EXPECT_EQ(pr.fake.options.bits, 1) << "IT·l²/2.4e6 = 0.0417 >= Iw 0.04: warping negligible";
  EXPECT_EQ(pr.fake.options.l, 100.0);
  EXPECT_EQ(pr.fake.options.alpha, 0.1);
  EXPECT_EQ(pr.fake.options.zM, 4.0);
  EXPECT_EQ(pr.fake.forces.B, 7.0);
  // Now 0.0417 is below Iw, so warping counts and bit 0 stays clear.
  DWQB().values.Iw = 0.05;
  Calc_TSV_Linien(&f, &p, nullptr, &r, nullptr);
  EXPECT_EQ(pr.fake.options.bits, 0);

  // Bit 2 passes the caller's record unchanged, without the test.
  TSV_Optionen given;
  given.bits = 4;
  given.l = 250;
  // With Iw = 0 the warping test would set bit 0 if it ran, so an unchanged 4 shows that it was
  // skipped.
  DWQB().values.Iw = 0.0;
  Calc_TSV_Linien(&f, &p, &given, &r, nullptr);
  EXPECT_EQ(pr.fake.options.bits, 4);
  EXPECT_EQ(pr.fake.options.l, 250.0);
  // Bit 3 is neither of the two that skip the test, so the test runs and adds bit 0: 8 + 1 = 9.
  given.bits = 8;
  Calc_TSV_Linien(&f, &p, &given, &r, nullptr);
  EXPECT_EQ(pr.fake.options.bits, 9);

  // One handle per yield strength within 1e-8.
  const TSV_Parameter q{23.5, 23.5 + 1e-9};
  Calc_TSV_Linien(&f, &q, nullptr, &r, nullptr);
  // All the calls so far share a single preparation, since 23.5 + 1e-9 lies inside the tolerance.
  EXPECT_EQ(pr.fake.created, std::vector<double>{23.5});
  const TSV_Parameter s355{35.5, 35.5};
  Calc_TSV_Linien(&f, &s355, nullptr, &r, nullptr);
  EXPECT_EQ(pr.fake.created, (std::vector<double>{23.5, 35.5}));
  // The one release is that of the handle for 23.5, given back when 35.5 was asked for.
  EXPECT_EQ(pr.fake.released, 1);
  // A preparation that failed is not repeated for the same fy.
  const TSV_Parameter none{0, -1};
  EXPECT_EQ(Calc_TSV_Linien(&f, &none, nullptr, &r, nullptr), 0);
  EXPECT_EQ(Calc_TSV_Linien(&f, &none, nullptr, &r, nullptr), 0);
  // Two failing calls leave one entry of -1, because the second stops at the busy flag.
  EXPECT_EQ(pr.fake.created, (std::vector<double>{23.5, 35.5, -1}));
  EXPECT_EQ(Get_TSV_Linien_Handle(nullptr), nullptr);
  // The model's option 0x1000 stands in for the extended analysis.
  dwqb_extended = 0;
  DWQB().options |= kDwqbWinged;
  // The failed attempt for -1 replaced the stored yield strength, so 35.5 is prepared anew here.
  EXPECT_EQ(Calc_TSV_Linien(&f, &s355, nullptr, &r, nullptr), 1);
}

TEST(TsvExTest, ReportsOfTheLinesAndTheResult) {
  Provider pr;
  pr.fake.lines = 2;
  testing_files::Stream out("");
  ASSERT_EQ(Print_TSV_Linien(out.f, 0, "  "), 1);
  EXPECT_EQ(pr.fake.forces.N, 100.0);
  // 90° for an angle of π/2.
  const std::string line = "y╬\\s╬r = 1.50 cm,  z╬\\s╬r = -2.25 cm,  w╬\\s╬r = 10.00 cm╬/2╬r,  t = 1.20 cm,  "
                           "b = 30.00 cm,  ║ = 90.00 °\n";
  EXPECT_EQ(out.Bytes(), " " "  Linien des Querschnitts:\n   " "  1:   " + line + "   " "  2a:  " + line);

  TSV_Linienliste* list = Alloc_TSV_Linien(nullptr, 2);
  ASSERT_NE(list, nullptr);
  list->count = 2;
  std::memset(list->items, 0, 2 * sizeof(TSV_Linie));
  list->items[0] = TSV_Linie{};
  list->items[0].number = 1, list->items[0].part = 0, list->items[0].N = 12.5, list->items[0].My = 250;
  list->items[0].T = 100, list->items[0].U_sigma = 0.25, list->items[0].U_tau = 0.5, list->items[0].U = 0.75;
  list->items[1].number = 2, list->items[1].part = -1, list->items[1].kind = kTsvLinieWeld;
  list->items[1].Vz = 3, list->items[1].U = 0.4;
  TSV_Linien_Ergebnis r{};
  // All three bits are set, so both line tables, the imbalance and the longer utilisation heading
  // appear.
  r.status = kTsvLinienApplied | kTsvLinienFound | kTsvLinienNoWarpingBalance;
  r.fpl = 2, r.Upl = 0.5, r.B = 10000, r.My = 1000, r.Vz = 5;
  TSV_Schnittgroessen f;
  f.B = 20000;
  testing_files::Stream res("");
  ASSERT_EQ(Print_TSV_Linien_Ergebnis(res.f, 0, "> ", &f, &r, list), 1);
  EXPECT_EQ(res.Bytes(),
            "> Schnittgrößen bzgl. yz-Richtung in kN, m:  My = 10.00,  Mz = 0.00,  Vy = 0.00,  Vz = 5.00\n"
            "> Teilschnittgrößen der Linien des Querschnitts in kN, m:\n"
            ">   1a:  N = 12.50,  My = 2.50,  Mz = 0.00,  Vy = 0.00,  Vz = 0.00,  T = 1.00\n"
            ">   2:   Schweissnaht:  Vy = 0.00,  Vz = 3.00,  T = 0.00\n"
            "> Ausnutzungen der Linien des Querschnitts\n"
            ">   1a:  U╬\\╠╬r = 0.250,  U╬\\Í╬r = 0.500,  U = 0.750\n"
            ">   2:   Schweissnaht:  U╬\\Í╬r = U = 0.400\n"
            "> max. Lastfaktor (plast.): f╬\\pl╬r = 2.000\n"
            // (20000 · 2 − 10000) · 1e-4 kNm²
            "> Verwölbungsungleichgewicht im Grenzzustand:  úB = 3.000 kNm╬/2╬r\n"
            "> Ausnutzung (ohne Verwölbungsgleichgewicht):  U╬\\pl╬r = 0.500\n");
  // Without a limit factor only the lines; without file or result nothing.
  r.status = 0;
  testing_files::Stream none("");
  EXPECT_EQ(Print_TSV_Linien_Ergebnis(none.f, 0, nullptr, &f, &r, list), 1);
  EXPECT_EQ(none.Bytes(), "");
  EXPECT_EQ(Print_TSV_Linien_Ergebnis(nullptr, 0, "", &f, &r, list), 0);
  EXPECT_EQ(Print_TSV_Linien_Ergebnis(none.f, 0, "", &f, nullptr, list), 0);
  EXPECT_EQ(Find_TSV_Linie(list, 2), &list->items[1]);
  EXPECT_EQ(Find_TSV_Linie(list, 3), nullptr);
  Free_TSV_Linien(list);
}

TEST(TsvExTest, LineListGrowsOnlyWhenNeededAndSurvivesAFailedGrowth) {
  TSV_Linienliste* list = Alloc_TSV_Linien(nullptr, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->capacity, 3);
  EXPECT_EQ(list->count, 0);
  TSV_Linie* items = list->items;
  // A request for 2 fits the capacity of 3, so the list and its array come back as they were.
  EXPECT_EQ(Alloc_TSV_Linien(list, 2), list);
  EXPECT_EQ(list->items, items);
  EXPECT_EQ(list->capacity, 3);
  // With allocations failing, both the growth and a brand-new list must give null, while the
  // existing list keeps its array and capacity.
  Mem_Fail_Allocations(1);
  EXPECT_EQ(Alloc_TSV_Linien(list, 10), nullptr);
  EXPECT_EQ(Alloc_TSV_Linien(nullptr, 1), nullptr);
  Mem_Fail_Allocations(0);
  EXPECT_EQ(list->items, items);
  EXPECT_EQ(list->capacity, 3);
  Free_TSV_Linien(list);
  Free_TSV_Linien(nullptr);
}

TEST(TsvExTest, SectionsTreatedByTheirLines) {
  dwqb_extended = 1;
  // The zeroed header has profile index 0, so these cases go through the shape codes and not
  // through a profile name.
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  struct Case {
    int shape;
    int expected;
  } cases[] = {{kShapeImport, 5}, {1, 5}, {11, 2}, {12, 2}};
  for (const Case& c : cases) {
    kopf.shape_code = c.shape;
    // A leftover value, to show that setup overwrites it with 1 for an accepted section and with 0
    // for a refused one.
    werte.zusatz[0] = 9;
    // Bit 20 of the option lies outside the low 20 bits and is cut: 0x23456 remains, and bit 24 is
    // added.
    const int option = 0x123456;
    EXPECT_EQ(Setup_TSV_Linien_Querschnitt(&option, &kopf, &werte, &name), c.expected) << c.shape;
    EXPECT_EQ(Is_TSV_Linien_Querschnitt(&kopf, &werte, &name), c.expected == 5 ? 1 : 0);
    EXPECT_EQ(werte.zusatz[0], c.expected == 5 ? 1.0f : 0.0f);
    if (c.expected == 5) {
      EXPECT_EQ(werte.flags, 0x1023456);
    }
  }
  kopf.shape_code = 1;
  dwqb_extended = 0;
  EXPECT_EQ(Is_TSV_Linien_Querschnitt(&kopf, &werte, &name), 0);
  EXPECT_EQ(Setup_TSV_Linien_Querschnitt(nullptr, &kopf, &werte, &name), 2);
}

}  // namespace tsv_ex_test
