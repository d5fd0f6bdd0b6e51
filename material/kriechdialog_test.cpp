// The sheet "Kriechzahl und Schwindmaß" driven by the scripted user.
#include "material/kriechdialog.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "material/stbmat.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace kriechdialog_test {

// The caller's variables, filled with marks that show what was written.
struct Eingaben {
  double phi = 9.0, eps_cs = 9.0;
  int32_t kriechen = 1, schwinden = 1, klasse = 0;
  double rh = 70.0, a = 0.0, u = 0.0, h0 = -1.0, t0 = 28.0, faktor = 1.0;

  int Run(int modus) {
    return Kriechen_Schwinden_Dialog(modus, &phi, &eps_cs, &kriechen, &schwinden, &klasse, &rh,
                                     &a, &u, &h0, &t0, &faktor, 38.0, 30.0);
  }
};

// Under EN 1992-1-1 for the shrinkage; the norm index is put back after.
struct NormEn {
  int alt = Get_Stbmat_Norm();
  NormEn() { Set_Stbmat_Norm(4); }
  ~NormEn() { Set_Stbmat_Norm(alt); }
};

// C30/37 (fcm 38, fck 30), cement 42.5 N, RH 50, u 120 cm, A 1200 cm²:
// h0 = 2·1200/120 = 20 cm = 200 mm, t0 28, factor 1. By hand after
// EN 1992-1-1 Annex B (see kriechen_test): φ(25550, 28) = 2.34600;
// εcs = −(0.0500 + 0.408098) = −0.458098 ‰.
TEST(KriechenSchwindenDialog, SectionInputsGiveBothValuesAndWriteBack) {
  NormEn norm;
  Eingaben e;
  Start_Script(
      "sheet \"Kriechzahl und Schwindmaß\"\n"
      "select #5 \"42.5 N         \"\n"
      "set #6 50\n"
      "set #8 120\n"
      "set #9 1200\n"
      "expect value #10 20\n"
      "expect value \"phi eff =\" 2.346\n"
      "expect value \"eps cs [o/oo] =\" -0.458\n"
      "click OK\n");
  EXPECT_EQ(e.Run(0), 1);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_NEAR(e.phi, 2.34600, 5e-5);
  EXPECT_NEAR(e.eps_cs, -0.458098, 5e-6);
  EXPECT_EQ(e.kriechen, 1);
  EXPECT_EQ(e.schwinden, 1);
  EXPECT_EQ(e.klasse, 2);
  EXPECT_EQ(e.rh, 50.0);
  EXPECT_EQ(e.u, 120.0);
  EXPECT_EQ(e.a, 1200.0);
  EXPECT_EQ(e.h0, -1.0) << "derived from A and u";
}

TEST(KriechenSchwindenDialog, MissingAreaRefusesConfirmAndCancelWritesNothing) {
  NormEn norm;
  Eingaben e;
  Start_Script(
      "set #8 120\n"
      "click OK\n"
      "expect message \"Querschnittsangaben überprüfen !\"\n"
      "expect sheets 1\n"
      "set #6 55\n"
      "click abbrechen\n");
  EXPECT_EQ(e.Run(0), 0);
  Finish_Script();
  const Eingaben unberuehrt;
  EXPECT_EQ(e.u, unberuehrt.u);
  EXPECT_EQ(e.rh, unberuehrt.rh);
  EXPECT_EQ(e.phi, unberuehrt.phi);
  EXPECT_EQ(e.eps_cs, unberuehrt.eps_cs);
}

// Creep only, h0 given as 20 cm: RH typed 120 is kept at 100, where
// φ(25550, 28) = 1.28502 by hand (φRH = α2, βH at 1500·α3; kriechen_test);
// times the factor 0.5: 0.64251. The shrinkage stays as it was; A and u
// are not in use.
TEST(KriechenSchwindenDialog, CreepOnlyWithGivenNotionalSize) {
  NormEn norm;
  Eingaben e;
  e.klasse = 2;
  e.h0 = 20.0;
  Start_Script(
      "sheet \"Endkriechzahl\"\n"
      "set #6 120\n"
      "expect value #6 100\n"
      "set #12 -3\n"
      "expect value #12 0\n"
      "set #12 0.5\n"
      "expect value \"phi eff =\" 0.643\n"
      "click \"der Trocknung ausgesetzer\"\n"
      "click \"h   = 2  A  / u =\"\n"
      "click OK\n");
  EXPECT_EQ(e.Run(1), 1);
  Finish_Script();
  EXPECT_NEAR(e.phi, 0.64251, 5e-5);
  EXPECT_EQ(e.eps_cs, 9.0);
  EXPECT_EQ(e.kriechen, 1);
  EXPECT_EQ(e.schwinden, 0);
  EXPECT_EQ(e.h0, 20.0);
  EXPECT_EQ(e.rh, 100.0);
  EXPECT_EQ(e.faktor, 0.5);

  // The check boxes are fixed in this mode, and h0 is the input: A refuses.
  Eingaben f;
  f.h0 = 20.0;
  for (const char* script : {"check \"Endkriechzahl berechnen\" off\n", "set #9 5\n"}) {
    Start_Script(script);
    EXPECT_THROW(f.Run(1), Script_Error) << script;
    Stop_Script();
    while (PS_Sheet_Count() > 0) Undefine_Prop_Sheet();
  }
}

// Both boxes off: confirm returns the flags as 0 and nothing else.
TEST(KriechenSchwindenDialog, BothOffReturnsOnlyTheFlags) {
  Eingaben e;
  Start_Script(
      "check \"Kriechzahl berechnen\" off\n"
      "check \"Schwindmaß berechnen\" off\n"
      "set #6 60\n"
      "click OK\n");
  EXPECT_EQ(e.Run(0), 1);
  Finish_Script();
  EXPECT_EQ(e.kriechen, 0);
  EXPECT_EQ(e.schwinden, 0);
  EXPECT_EQ(e.rh, 70.0);
  EXPECT_EQ(e.phi, 9.0);
}

}  // namespace kriechdialog_test
