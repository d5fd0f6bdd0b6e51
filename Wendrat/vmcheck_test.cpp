/*
 * Checks the message codes of Check_Verbindung with tables of small variations on one sound
 * connection. Each case names a design mode, a fastener kind and diameter, an optional change to
 * the baseline record and the expected code; Pruefe activates the mode, builds the record and
 * compares. Many thicknesses sit just beside a limit, and some cases break several rules at once
 * to pin down which code wins. The connector tests first load a one-row table from a scratch
 * directory.
 */
#include "Wendrat/vmcheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "Wendrat/holzmodus.h"
#include "Wendrat/vmtabelle.h"
#include "nad/nadec5.h"
#include "platform/testing/test_files.h"

namespace vmcheck_test {

// Two members of softwood C24 (ρk 350 kg/m³), single shear, thick enough
// for every rule unless a case says otherwise.
Connection_Data Verbindung(int art, double d) {
  Connection_Data c;
  c.art = art;
  c.d = d;
  c.dk = 2 * d;
  c.laenge = 200;
  c.fuk = 600;
  c.material1 = c.material2 = 0;
  c.klasse1 = c.klasse2 = 5;
  // 120 mm lies above the largest fixed limit for screws, 80 mm from d 12 on, and above the 56 mm
  // that a 4 mm nail needs.
  c.t1 = c.t2 = 120;
  return c;
}

// kDIN runs with no EC5 parameter set active; the other two share one set and differ only in its
// variant, 1 with the German rules and 0 without them.
enum Modus { kDIN, kEC5, kEC5OhneNA };

struct Fall {
  const char* name;
  Modus modus;
  int art;
  double d;
  // May be empty; the case then tests the unchanged baseline.
  std::function<void(Connection_Data&)> aendere;
  int code;
};

class VmCheck : public ::testing::Test {
 protected:
  // The mode is set anew and the record rebuilt for each case, so a change made by one case cannot
  // reach the next. A mismatch is reported with the case name and the remaining cases still run.
  void Pruefe(const std::vector<Fall>& faelle) {
    for (const Fall& f : faelle) {
      nad_.variant = f.modus == kEC5OhneNA ? 0 : 1;
      Set_Aktiver_EC5_Parametersatz(f.modus == kDIN ? nullptr : &nad_);
      Connection_Data c = Verbindung(f.art, f.d);
      if (f.aendere) f.aendere(c);
      EXPECT_EQ(Check_Verbindung(c), f.code) << f.name;
    }
  }
  EC5_Params nad_;
};

TEST_F(VmCheck, GeneralRules) {
  Pruefe({
      {"pseudo-kind -1", kDIN, -1, 0,
       [](auto& c) {
         // Two plates would give 12 for a real fastener kind, so the 0 shows that the pseudo-kind
         // skips the rules.
         c.material1 = c.material2 = 12;
         c.t1 = 1;
       },
       0},
      {"pseudo-kind -2", kEC5, -2, 4, [](auto& c) { c.fuk = 0; }, 0},
      {"screw without f_u,k", kDIN, 2, 6,
       [](auto& c) {
         // Both the strength and the 10 mm member fail under DIN 1052; the strength is asked
         // first, hence 82 and not 21.
         c.fuk = 5;
         c.t1 = 10;
       },
       82},
      {"staple without f_u,k", kEC5, 1, 1.5, [](auto& c) { c.fuk = 9.9; }, 82},
      {"nail without f_u,k", kDIN, 0, 3, [](auto& c) { c.fuk = 5; }, 0},
      {"bolt, softwood member 1 of 20 mm", kDIN, 30, 16, [](auto& c) { c.t1 = 20; }, 21},
      {"the same in EC5 mode", kEC5, 30, 16, [](auto& c) { c.t1 = 20; }, 0},
      {"bolt, softwood member 2 of 20 mm", kDIN, 30, 16, [](auto& c) { c.t2 = 20; }, 24},
      {"two steel plates, bolt", kEC5, 30, 16,
       [](auto& c) {
         // Two different plate kinds, to show that the rule goes by plate material and not by
         // equal kinds.
         c.material1 = 12;
         c.material2 = 16;
       },
       12},
      {"two steel plates, nail", kDIN, 0, 4, [](auto& c) { c.material1 = c.material2 = 12; }, 12},
      {"steel plate and timber, dowel", kDIN, 29, 12,
       [](auto& c) {
         c.material1 = 12;
         c.t1 = 5;
       },
       0},
  });
}

// The first case breaks the 40 mm limit for d 10 in both members (37 and 40); member 1 is asked
// first, so 37 is expected.
TEST_F(VmCheck, ApprovedScrews) {
  Pruefe({
      {"kind 13, 35/35 mm, d 10", kDIN, 13, 10, [](auto& c) { c.t1 = c.t2 = 35; }, 37},
      {"kind 13, member 1 of 25 mm", kDIN, 13, 6, [](auto& c) { c.t1 = 25; }, 36},
      {"kind 13, member 2 of 25 mm", kEC5, 13, 6, [](auto& c) { c.t2 = 25; }, 39},
      {"kind 13, d 12, member 1 of 70 mm", kEC5, 13, 12, [](auto& c) { c.t1 = 70; }, 38},
      {"kind 13 pre-drilled", kDIN, 13, 10,
       [](auto& c) {
         // The same 35 mm members as in the first case pass, because the thickness limits of kind
         // 13 hold only without pre-drilling.
         c.t1 = c.t2 = 35;
         c.vorgebohrt = 1;
       },
       0},
      {"board as member 2", kDIN, 11, 6,
       [](auto& c) {
         c.material2 = 4;
         c.klasse2 = 1;
       },
       64},
      {"OSB member 1 thinner than 8 mm", kEC5, 12, 5,
       [](auto& c) {
         // 7 mm is more than 1.2 d = 6 mm, so only the 8 mm minimum for this material can fail.
         c.material1 = 4;
         c.t1 = 7;
       },
       65},
      {"softwood member 1 thinner than 12 mm", kEC5, 11, 5, [](auto& c) { c.t1 = 11; }, 65},
      {"gypsum member 1", kDIN, 11, 5,
       [](auto& c) {
         // 12.5 mm clears the thickness limits, which are asked earlier and would otherwise report
         // 65 instead of the material code.
         c.material1 = 5;
         c.t1 = 12.5;
       },
       27},
      {"Fermacell member 1", kEC5, 12, 5,
       [](auto& c) {
         c.material1 = 9;
         c.t1 = 12.5;
       },
       28},
      {"plywood without washer, d 12", kDIN, 11, 12,
       [](auto& c) {
         // 20 mm exceeds 1.2 d = 14.4 mm, which leaves the washer as the only fault; -1 is smaller
         // than the 24 mm head.
         c.material1 = 6;
         c.t1 = 20;
         c.d_scheibe = -1;
       },
       34},
      {"plywood thinner than 1.2 d", kDIN, 11, 8,
       [](auto& c) {
         // 9 mm is above the 6 mm minimum for plywood but below 1.2 d = 9.6 mm, so 33 is reported
         // and not 65.
         c.material1 = 6;
         c.t1 = 9;
         c.vorgebohrt = 1;
       },
       33},
      {"hardwood not pre-drilled", kDIN, 11, 6, [](auto& c) { c.material2 = 1; }, 63},
      {"d 8 not in spruce, fir or pine", kEC5, 44, 8, nullptr, 58},
      {"d 8 in spruce", kEC5, 44, 8, [](auto& c) { c.fichte_tanne_kiefer = 1; }, 0},
      {"double shear with a plate", kDIN, 11, 6,
       [](auto& c) {
         c.material1 = 12;
         c.scherfugen = 2;
       },
       10},
      {"too short", kDIN, 11, 6, [](auto& c) { c.laenge = 9; }, 5},
  });
}

// The two glulam cases are the same connection: kind 2 is on the pre-drilling list only in EC5
// mode, so it passes under DIN 1052 and gives 57 under EC5.
TEST_F(VmCheck, FullThreadScrews) {
  Pruefe({
      {"d 8, member 1 of 29 mm", kDIN, 14, 8,
       [](auto& c) {
         c.t1 = 29;
         c.vorgebohrt = 1;
       },
       49},
      {"d 8, member 2 of 29 mm", kDIN, 14, 8,
       [](auto& c) {
         c.t2 = 29;
         c.vorgebohrt = 1;
       },
       53},
      {"d 12, member 1 of 70 mm", kEC5, 15, 12, [](auto& c) { c.t1 = 70; }, 51},
      {"d 6, member 2 of 20 mm", kEC5, 15, 6,
       [](auto& c) {
         c.t2 = 20;
         c.nkl1 = 2;
       },
       48},
      {"d 4 in service class 2", kDIN, 14, 4,
       [](auto& c) {
         // 40 mm members and a length of 100 mm satisfy the geometry rules for d 4, so the service
         // class alone decides.
         c.t1 = c.t2 = 40;
         c.laenge = 100;
         c.nkl2 = 2;
       },
       60},
      {"d 4 in service class 2, EC5", kEC5, 14, 4,
       [](auto& c) {
         c.t1 = c.t2 = 40;
         c.laenge = 100;
         c.nkl2 = 2;
       },
       60},
      {"d 4 stainless", kDIN, 14, 4,
       [](auto& c) {
         c.t1 = c.t2 = 40;
         c.laenge = 100;
         c.nkl2 = 2;
         // Stainless steel lifts the service-class rules; the rest of the record equals the
         // refused case above.
         c.edelstahl = 1;
       },
       0},
      {"d 4 stainless, EC5", kEC5, 14, 4,
       [](auto& c) {
         c.t1 = c.t2 = 40;
         c.laenge = 100;
         c.nkl2 = 2;
         c.edelstahl = 1;
       },
       0},
      {"d 6 in service class 3", kEC5, 43, 6, [](auto& c) { c.nkl1 = 3; }, 59},
      {"head form 14 on a plate", kDIN, 14, 8, [](auto& c) { c.material1 = 12; }, 32},
      {"gypsum", kEC5, 15, 8, [](auto& c) { c.material2 = 5; }, 29},
      {"glulam EN not pre-drilled, DIN 1052", kDIN, 14, 8,
       [](auto& c) { c.material1 = c.material2 = 2; }, 0},
      {"glulam EN not pre-drilled, EC5", kEC5, 14, 8,
       [](auto& c) { c.material1 = c.material2 = 2; }, 57},
      {"board as member 2, EC5", kEC5, 14, 8,
       [](auto& c) {
         c.material2 = 7;
         // Needed to reach the board rule: without pre-drilling, the d 8 screw in softwood member
         // 1 would already stop with 57.
         c.vorgebohrt = 1;
       },
       30},
      {"too short", kDIN, 14, 6, [](auto& c) { c.laenge = 19; }, 5},
  });
}

// Splitting thickness of solid timber under nails without pre-drilling:
// t = max(14 d, (13 d - 30) ρ / 200), or with the 7 d rule
// max(7 d, (13 d - 30) ρ / 400) (EN 1995-1-1 (8.19), (8.18)). For d 4 and
// ρ 350: max(56, 38.5) = 56 mm, and max(28, 19.25) = 28 mm.
TEST_F(VmCheck, SplittingOfNailedTimber) {
  auto nagel = [](double t1, double t2) {
    // Captures the thicknesses by value, since the returned function runs after nagel has ended.
    return [t1, t2](Connection_Data& c) {
      c.t1 = t1;
      c.t2 = t2;
    };
  };
  Pruefe({
      {"member 2 of 40 mm", kDIN, 0, 4, nagel(60, 40), 15},
      {"member 2 of 40 mm, EC5", kEC5, 0, 4, nagel(60, 40), 15},
      {"member 2 of 56 mm", kDIN, 0, 4, nagel(60, 56), 0},
      {"double shear", kDIN, 0, 4,
       [](auto& c) {
         c.t1 = 60;
         c.t2 = 40;
         c.scherfugen = 2;
       },
       16},
      {"member 1 of 40 mm", kEC5, 0, 4, nagel(40, 60), 14},
      {"7 d rule", kDIN, 0, 4,
       [](auto& c) {
         // The same 40 mm that fail the 14 d rule pass here, as the limit drops to 28 mm.
         c.t1 = 60;
         c.t2 = 40;
         c.spaltregel_7d = 1;
       },
       0},
      {"7 d rule, member 2 of 27 mm", kDIN, 0, 4,
       [](auto& c) {
         c.t1 = 60;
         // 27 mm lies between the 24 mm minimum of DIN 1052 and the 28 mm limit, so the splitting
         // code is not replaced by 24.
         c.t2 = 27;
         c.spaltregel_7d = 1;
       },
       19},
      {"7 d rule, member 1 of 27 mm", kEC5, 0, 4,
       [](auto& c) {
         c.t1 = 27;
         c.t2 = 60;
         c.spaltregel_7d = 1;
       },
       18},
      {"pre-drilled", kDIN, 0, 4,
       [](auto& c) {
         // 30 mm is below the 56 mm splitting limit but above 24 mm, so only the pre-drilling
         // makes this pass.
         c.t1 = 30;
         c.t2 = 30;
         c.vorgebohrt = 1;
       },
       0},
      {"member 2 below 24 mm outranks splitting", kDIN, 0, 4, nagel(60, 20), 24},
      {"the same in EC5 mode", kEC5, 0, 4, nagel(60, 20), 15},
      {"staple", kDIN, 1, 2, nagel(20, 120), 21},
      {"OSB on timber", kDIN, 0, 4,
       [](auto& c) {
         // Member 1 is not solid timber and goes unmeasured; the code comes from the 40 mm of
         // member 2 against 56 mm.
         c.material1 = 4;
         c.t1 = 15;
         c.t2 = 40;
       },
       15},
      {"no solid timber at all", kDIN, 0, 4,
       [](auto& c) {
         // Member 2 of 20 mm would break the 24 mm rule if it were solid timber.
         c.material1 = 4;
         c.material2 = 2;
         c.t1 = 15;
         c.t2 = 20;
       },
       0},
      {"special nail without the German rules", kEC5OhneNA, 20, 4, nagel(60, 40), 89},
      {"special nail with them", kEC5, 20, 4, nagel(60, 40), 15},
  });
}

class VmCheckDuebel : public VmCheck {
 protected:
  // The data path has to point at the scratch directory and the file has to be written before the
  // table is read.
  VmCheckDuebel() : pfad_("VUK_CUROB_PRIVAT_DATAPATH", dir_.path().c_str()) {
    // One C1 connector with an embedding depth he of 4 mm.
    testing_files::Write_All(dir_.File("ec5_schduebel_c1.dat"),
                             "1\n1\n62 7 4 1 14 8 2 5 12 16 11000\n");
    Read_VM_Duebel_C1();
  }
  // Declared before pfad_, whose initialiser uses the directory's path; members are constructed in
  // declaration order.
  testing_files::ScratchDir dir_;
  testing_files::EnvGuard pfad_;
};

// Toothed plates ask 2.25 he (single shear) and 3 he of member 1, 3.75 he of
// a middle member; with he 4 mm: 9, 12 and 15 mm.
TEST_F(VmCheckDuebel, ConnectorRules) {
  Pruefe({
      {"toothed plate in hardwood", kDIN, 26, 62, [](auto& c) { c.material2 = 1; }, 97},
      {"the same in EC5 mode", kEC5, 26, 62,
       [](auto& c) {
         c.material2 = 1;
         c.klasse2 = 0;
       },
       0},
      {"density of 500 or more", kDIN, 25, 65,
       [](auto& c) {
         // Kind 25 is not among the connectors refused in hardwood with 97, so the test gets as
         // far as the density rule.
         c.material1 = c.material2 = 1;
         c.klasse1 = c.klasse2 = 0;
       },
       44},
      {"no timber member", kDIN, 25, 65,
       [](auto& c) {
         c.material1 = c.material2 = 6;
         c.klasse1 = c.klasse2 = 0;
       },
       45},
      {"ring in service class 3", kDIN, 25, 65, [](auto& c) { c.nkl2 = 3; }, 81},
      {"the same in EC5 mode", kEC5, 31, 65, [](auto& c) { c.nkl2 = 3; }, 81},
      {"without the German rules", kEC5OhneNA, 25, 65, [](auto& c) { c.nkl2 = 3; }, 0},
      {"member 1 of 11 mm", kDIN, 26, 62, [](auto& c) { c.t1 = 11; }, 21},
      {"member 1 of 11 mm, EC5", kEC5, 26, 62, [](auto& c) { c.t1 = 11; }, 25},
      {"member 1 of 12 mm, EC5", kEC5, 26, 62,
       [](auto& c) {
         // Exactly 3 he = 12 mm passes, because the limits refuse only smaller values.
         c.t1 = 12;
         c.t2 = 12;
       },
       0},
      {"middle member of 14 mm", kEC5, 26, 62,
       [](auto& c) {
         c.scherfugen = 2;
         // Member 1 just meets 3 he, so the middle member, 14 mm against 3.75 he = 15 mm, is the
         // one that fails.
         c.t1 = 12;
         c.t2 = 14;
       },
       26},
      {"steel plate, timber of 8 mm", kEC5, 26, 62,
       [](auto& c) {
         c.material1 = 12;
         // The 5 mm plate is not held to the he limits; only the timber is, and its 8 mm fall
         // short of 2.25 he = 9 mm.
         c.t1 = 5;
         c.t2 = 8;
       },
       25},
      {"steel plate, timber of 9 mm", kEC5, 26, 62,
       [](auto& c) {
         c.material1 = 12;
         c.t1 = 5;
         c.t2 = 9;
       },
       0},
  });
}

}  // namespace
