#include "tarvextr/section/xsolmek.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tarvextr/testing/solmek_fixtures.h"
#include "tarvextr/section/xsolmek_bereich.h"
#include "tarvextr/section/xsolmek_integral.h"

namespace xsolmek_test {

using namespace solmek_testing;

// ---- Model ----

TEST(SolmekModell, InternalNumbersSharedByAllLists) {
  Querschnitt* q = New_Querschnitt(5, 0);
  Querschnittsknoten* a = New_Querschnittsknoten(1, 0, 0);
  Set_Element_Intern(a, 7);
  ASSERT_EQ(Add_Querschnittsknoten(q, a), 1);
  EXPECT_EQ(q->max_intern, 7);
  Querschnittsknoten* b = New_Querschnittsknoten(2, 1, 0);
  Add_Querschnittsknoten(q, b);
  EXPECT_EQ(Get_Element_Intern(b), 8);
  Querschnittskante* e = New_Querschnittskante(1, a, b, 0.0);
  Add_Querschnittskante(q, e);
  EXPECT_EQ(Get_Element_Intern(e), 9);  // one counter over every kind
  EXPECT_EQ(Get_Querschnittskante_Intern(q, 9), e);
  EXPECT_EQ(Get_Querschnittsknoten_Nummer(q, 2), b);
  EXPECT_EQ(Get_Querschnittsknoten_Nummer(q, 3), nullptr);

  // The same element twice: stored twice, found at its first place.
  Add_Querschnittsknoten(q, b);
  EXPECT_EQ(Count_Querschnittsknoten(q), 3);
  EXPECT_EQ(Find_Querschnittsknoten(q, b), 1);
  EXPECT_EQ(Remove_Querschnittsknoten(q, 2), b);
  EXPECT_EQ(Remove_Querschnittsknoten(q, 5), nullptr);
  Delete_Querschnitt(q);
}

TEST(SolmekModell, ReferenceCountsAndKinds) {
  Querschnittsknoten* a = New_Querschnittsknoten(1, 0, 0);
  Querschnittsknoten* b = New_Querschnittsknoten(2, 1, 0);
  Querschnittskante* gerade = New_Querschnittskante(1, a, b, 0.0);
  Querschnittskante* bogen = New_Querschnittskante(2, a, b, -0.2);
  EXPECT_EQ(gerade->typ, 0);
  EXPECT_EQ(bogen->typ, 1);
  EXPECT_EQ(Get_Element_Referenzen(a), 2);
  Delete_Querschnittskante(bogen);
  EXPECT_EQ(Get_Element_Referenzen(a), 1);
  EXPECT_EQ(New_Querschnittskante(3, a, nullptr, 0), nullptr);

  Spannungsdehnungslinie* l = New_Spannungsdehnungslinie(1, 1, "x", kBetonR);
  Querschnittsgruppe* flaeche = New_Flaechengruppe(1, l);
  EXPECT_EQ(Get_Element_Referenzen(l), 1);
  // Members of another kind are refused.
  EXPECT_EQ(Add_Punkt_to_Punktgruppe(flaeche, a, 1.0), nullptr);
  EXPECT_EQ(Add_Linie_to_Liniengruppe(flaeche, gerade, 1.0), nullptr);
  EXPECT_EQ(Set_Kreisgruppe_Radius(flaeche, 1.0), 0);
  EXPECT_EQ(Add_Kante_to_Flaechengruppe(flaeche, gerade), 1);
  EXPECT_EQ(Get_Element_Referenzen(gerade), 1);
  EXPECT_EQ(New_Punktgruppe(1, nullptr), nullptr);
  Auswertungsart aw;
  Get_Gruppe_Auswertungsart(&aw, flaeche);
  EXPECT_EQ(aw.faktor, 1.0);
  Delete_Querschnittsgruppe(flaeche);
  EXPECT_EQ(Get_Element_Referenzen(gerade), 0);
  EXPECT_EQ(Get_Element_Referenzen(l), 0);
  Delete_Querschnittskante(gerade);
  Delete_Querschnittsknoten(a);
  Delete_Querschnittsknoten(b);
  Delete_Spannungsdehnungslinie(l);
}

TEST(SolmekModell, FlagsAndDefaultWord) {
  Set_Querschnitt_Default_Flags(kQsUnzerstoerbar);
  Querschnitt* q = New_Querschnitt(1, 16);
  EXPECT_EQ(q->flags, kQsUnzerstoerbar);
  ASSERT_NE(Get_Querschnitt_Zusatzdaten(q), nullptr);
  Delete_Querschnitt(q);  // survives
  EXPECT_EQ(Get_Element_Nummer(q), 1);
  q->flags = 0;
  Delete_Querschnitt(q);

  // The options sheet sets or clears 0x8000 and 0x4000, keeping other bits.
  Set_Querschnitt_Default_Flags(0x1);
  Set_Querschnitt_Default_Optionen(1, 1);
  EXPECT_EQ(Get_Querschnitt_Default_Flags(), 0xC001u);
  Set_Querschnitt_Default_Optionen(0, 1);
  EXPECT_EQ(Get_Querschnitt_Default_Flags(), 0x4001u);
}

TEST(SolmekModell, SettingsClearTheLawFlag) {
  Querschnitt* q = Make_Section_R();
  Update_Querschnitt(q, nullptr);
  ASSERT_TRUE(q->flags & kQsLinien);
  Auswertungsart same = q->auswertung;
  Set_Querschnitt_Auswertungsart(q, &same);
  EXPECT_TRUE(q->flags & kQsLinien);
  same.faktor = 0.5;
  Set_Querschnitt_Auswertungsart(q, &same);
  EXPECT_FALSE(q->flags & kQsLinien);
  EXPECT_EQ(Set_Querschnitt_Huellenverfahren(q, 1), 0);
  EXPECT_EQ(Set_Querschnitt_Huellenverfahren(q, 0), 1);
  Delete_Querschnitt(q);
}

TEST(SolmekModell, GroupFieldIsKeptOnlyWhenActive) {
  // A group's strain field is active when the analysis option 0x10000 is on,
  // its own flag has 0x10000 and a value is not zero; only then is it kept.
  struct Case {
    const char* name;
    int optionen;
    Gruppen_Dehnungsfeld feld;
    bool behalten;
  } cases[] = {
      {"active", kDehnungsfeldAktiv, {0.5, 1.0, -2.0, kDehnungsfeldAktiv, 0}, true},
      {"analysis option off", 0, {0.5, 1.0, -2.0, kDehnungsfeldAktiv, 0}, false},
      {"own flag off", kDehnungsfeldAktiv, {0.5, 1.0, -2.0, 0, 0}, false},
      {"all values zero", kDehnungsfeldAktiv, {0.0, 0.0, 0.0, kDehnungsfeldAktiv, 0}, false},
  };
  const int alt = Get_Querschnitt_Rechenoptionen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = Make_Section_R();
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, 0);
    Set_Querschnitt_Rechenoptionen(c.optionen);
    EXPECT_EQ(Set_Gruppe_Dehnungsfeld(g, &c.feld), 1);
    Set_Querschnitt_Rechenoptionen(alt);
    EXPECT_EQ(g->feld.c0, c.behalten ? c.feld.c0 : 0.0);
    EXPECT_EQ(g->feld.cz, c.behalten ? c.feld.cz : 0.0);
    EXPECT_EQ(g->feld.flags, c.behalten ? kDehnungsfeldAktiv : 0);
    Delete_Querschnitt(q);
  }
}

TEST(SolmekModell, ReferenceSystem) {
  struct Case {
    const char* name;
    Bezugssystem in, inverse;
  } cases[] = {
      {"shift only", {1, 0, 0}, {-1, 0, -0.0}},
      {"angle only", {0, 0, 0.3}, {0, 0, -0.3}},
      // y0' = −(z0·sin a + y0·cos a), z0' = y0·sin a − z0·cos a.
      {"quarter turn", {1, 2, M_PI / 2}, {-2, 1, -M_PI / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bezugssystem out;
    Copy_Bezugssystem(&c.in, &out, 1);
    EXPECT_NEAR(out.y0, c.inverse.y0, 1e-15);
    EXPECT_NEAR(out.z0, c.inverse.z0, 1e-15);
    EXPECT_EQ(out.alpha, c.inverse.alpha);
  }

  // A changed origin is noticed although the coordinates flag stays set.
  Querschnitt* q = New_Querschnitt(1, 0);
  Querschnittsknoten* k = New_Querschnittsknoten(1, 2.0, 1.0);
  Add_Querschnittsknoten(q, k);
  Update_Querschnitt(q, nullptr);
  Set_Querschnitt_Bezugssystem(q, 1.0, 0.0, M_PI / 2, 0);
  Update_Querschnitt(q, nullptr);
  // dy = 1, dz = 1: y' = dy·c + dz·s = 1, z' = dz·c − dy·s = −1.
  EXPECT_NEAR(k->yt, 1.0, 1e-15);
  EXPECT_NEAR(k->zt, -1.0, 1e-15);
  Delete_Querschnitt(q);
}

// ---- Laws ----

struct Segment {
  double bis;
  int form;
  double d4, d5, d6;
};

void Expect_Segments(const Spannungsdehnungslinie* l, const std::vector<Segment>& want) {
  ASSERT_EQ(l->anzahl, static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const Linienabschnitt& s = l->abschnitte[i];
    EXPECT_EQ(s.form, want[i].form);
    EXPECT_NEAR(s.d1, want[i].bis, std::fabs(want[i].bis) * 1e-12);
    EXPECT_NEAR(s.d4, want[i].d4, 1e-6);
    EXPECT_NEAR(s.d5, want[i].d5, 1e-6);
    EXPECT_NEAR(s.d6, want[i].d6, 1e-12);
  }
}

TEST(SolmekLinien, PredefinedLawsEvaluate) {
  Spannungsdehnungslinie* b25 = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("B25"));
  ASSERT_NE(b25, nullptr);
  EXPECT_EQ(b25->typ & kLinieVordefiniert, kLinieVordefiniert);
  EXPECT_EQ(Calc_Spannungsdehnungslinie(b25, nullptr), 1);
  // Constant −17500 to −2 (the two constant pieces joined), parabola to 0,
  // nothing in tension.
  Expect_Segments(b25, {{-2, 0, -17500, 0, 1},
                        {0, 2, 0, -17500, -0.5},
                        {kSolmekUnbegrenzt, -1, 0, 0, 1}});
  double sigma = 0;
  // Parabola: σ = −17500·(2x − x²), x = ε/−2 = 0.5: −13125.
  Calc_Linie_Spannung(b25, -1.0, &sigma);
  EXPECT_NEAR(sigma, -13125.0, 1e-9);

  Spannungsdehnungslinie* st = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("BSt 500 S"));
  Calc_Spannungsdehnungslinie(st, nullptr);
  Expect_Segments(st, {{-2.381, 0, -500000, 0, 1},
                       {2.381, 1, 0, 500000, 1 / 2.381},
                       {kSolmekUnbegrenzt, 0, 500000, 0, 1}});
  // Slope jump at the end of the elastic part: −E = −500000/2.381.
  EXPECT_NEAR(st->abschnitte[1].d3, -500000 / 2.381, 1e-6);

  EXPECT_EQ(Find_Spannungsdehnungslinie("BSt 500"), nullptr);
  EXPECT_EQ(Get_Element_Nummer(Find_Spannungsdehnungslinie("C90/105")), -90105);
  EXPECT_EQ(Count_Vordefinierte_Linien(), 25);
  Delete_Spannungsdehnungslinie(b25);
  Delete_Spannungsdehnungslinie(st);
}

TEST(SolmekLinien, OptionsAndBranches) {
  Spannungsdehnungslinie* b25 = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("B25"));
  // Extension beyond −3.5 with slope u·(|βZ| + |βD|)/(|εZ| + |εD|) = 35000/2.
  const Auswertungsart ext{0x1, 0, 1.0};
  Calc_Spannungsdehnungslinie(b25, &ext);
  EXPECT_EQ(b25->abschnitte[0].form, 1);
  EXPECT_DOUBLE_EQ(b25->abschnitte[0].d5, 17500.0);
  EXPECT_DOUBLE_EQ(b25->abschnitte[0].d1, -3.5);

  // Pre-strain: copied unless option 0x1000.
  b25->werte[kEpsV] = 0.3;
  Calc_Spannungsdehnungslinie(b25, nullptr);
  EXPECT_EQ(b25->vordehnung.eps, 0.3);
  const Auswertungsart ohne{0x1000, 0, 0};
  Calc_Spannungsdehnungslinie(b25, &ohne);
  EXPECT_EQ(b25->vordehnung.eps, 0.0);

  // A one-sided law with tensile strength: linear to 3000 at 0.1, then a drop.
  double w[10] = {20000, 3000, -2, 0.1, -3.5, 0, 2, 0, 0, 0};
  Spannungsdehnungslinie* zug = New_Spannungsdehnungslinie(1, 1, nullptr, w);
  Calc_Spannungsdehnungslinie(zug, nullptr);
  const Linienabschnitt& z = zug->abschnitte[zug->anzahl - 2];
  EXPECT_EQ(z.form, 1);
  EXPECT_DOUBLE_EQ(z.d1, 0.1);
  EXPECT_DOUBLE_EQ(z.d2, -3000.0);
  EXPECT_NEAR(Linienabschnitt_Spannung(&z, 0.05, nullptr), 1500.0, 1e-9);

  // Families 5 and 6 without elastic range get no segments and report 0.
  double sym[10] = {300000, 300000, 2, 2, 10, 0, 1, 0, 0, 0};
  Spannungsdehnungslinie* f5 = New_Spannungsdehnungslinie(1, 0x05000002u, nullptr, sym);
  EXPECT_EQ(Calc_Spannungsdehnungslinie(f5, nullptr), 0);
  EXPECT_EQ(f5->anzahl, 0);
  // With a modulus the same law is symmetric: σ(−1) = −σ(1) = −E·1.
  sym[kSteigung] = 200000;
  Set_Spannungsdehnungslinie_Werte(nullptr, f5, sym);
  EXPECT_EQ(Calc_Spannungsdehnungslinie(f5, nullptr), 1);
  double s1 = 0, s2 = 0;
  Calc_Linie_Spannung(f5, 1.0, &s1);
  Calc_Linie_Spannung(f5, -1.0, &s2);
  EXPECT_NEAR(s1, 200000.0, 1e-6);
  EXPECT_NEAR(s2, -200000.0, 1e-6);
  // Family 5 holds its plateau up to the limit strain, so epsZ = epsu = 25 is
  // an ordinary law: elastic with E = 200000 up to P = 500000 / E = 2.5, then
  // the plateau ±500000 on both sides (three segments after merging).
  // Family 6 would fall to zero between epsZ and epsu: there it is refused.
  const double plateau[10] = {500000, 500000, 2.5, 25, 25, 0, 0, 200000, 0, 0};
  for (uint32_t fkt : {5u, 6u}) {
    Spannungsdehnungslinie* l = New_Spannungsdehnungslinie(1, (fkt << 24) | 2u, nullptr, plateau);
    const int ok = Calc_Spannungsdehnungslinie(l, nullptr);
    if (fkt == 6) {
      EXPECT_EQ(ok, 0);
      EXPECT_EQ(l->anzahl, 0);
    } else {
      EXPECT_EQ(ok, 1);
      EXPECT_EQ(l->anzahl, 3);
      for (double e : {-30.0, -10.0, -2.5, -1.0, 0.0, 1.0, 2.5, 10.0, 30.0}) {
        double s = 0;
        Calc_Linie_Spannung(l, e, &s);
        EXPECT_NEAR(s, std::fmax(-500000.0, std::fmin(500000.0, 200000.0 * e)), 1e-6) << e;
      }
    }
    Delete_Spannungsdehnungslinie(l);
  }

  // Branch selection on a steel law: mode 1 keeps the tension side only.
  Querschnitt* q = New_Querschnitt(1, 0);
  Spannungsdehnungslinie* st = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("BSt 500 S"));
  Add_Spannungsdehnungslinie(q, st);
  // The elastic segment spans 0 and is split there: each branch keeps its
  // side only (σ = 500000/2.381 per mille).
  auto sigma = [&](double e) {
    double s = 0;
    Calc_Linienabschnitt_Werte(st, 1.0, e, &s, nullptr);
    return s;
  };
  const double E = 500000 / 2.381;
  Calc_Querschnitt_Linien_Bereich(q, 1);
  EXPECT_EQ(sigma(-1.0), 0.0);
  EXPECT_EQ(sigma(-3.0), 0.0);
  EXPECT_NEAR(sigma(1.0), E, 1e-6);
  Calc_Querschnitt_Linien_Bereich(q, 2);
  EXPECT_NEAR(sigma(-1.0), -E, 1e-6);
  EXPECT_EQ(sigma(-3.0), -500000.0);
  EXPECT_EQ(sigma(1.0), 0.0);
  Calc_Querschnitt_Linien_Bereich(q, 0);
  EXPECT_EQ(st->anzahl, 3);
  Delete_Querschnitt(q);
  Delete_Spannungsdehnungslinie(b25);
  Delete_Spannungsdehnungslinie(zug);
  Delete_Spannungsdehnungslinie(f5);
}

TEST(SolmekLinien, BilinearSteel) {
  struct Case {
    const char* name;
    double E, ft, eu, h;
    double want_eu, want_ey, want_beta, want_h;
  } cases[] = {
      // ey = (f − eu·h)/(E − h) = (550000 − 150000)/199000 = 2.010050.
      {"hardening, default limit", 200000, 550, 0, 1000, 150, 400000.0 / 199000.0,
       200000 * 400000.0 / 199000.0, 1000},
      {"B500 design", 200000, 434.7826, 25, 0, 25, 2.173913, 434782.6, 0},
      // f > E·eu: the modulus is raised to f/eu, the slope capped below it.
      {"modulus raised", 1000, 550, 10, 1e9, 10, 0.0, 0.0, 0.9999 * 55000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double w[10];
    ASSERT_EQ(Init_Stahl_Spannungsdehnungslinie(c.E, c.ft, c.eu, c.h, w), 1);
    EXPECT_EQ(w[kEpsU], c.want_eu);
    EXPECT_DOUBLE_EQ(w[kSteigung], c.want_h);
    if (c.want_ey > 0) {
      EXPECT_NEAR(w[kEpsZ], c.want_ey, 1e-6);
      EXPECT_NEAR(w[kBetaD], c.want_beta, 1e-2);
      EXPECT_EQ(w[kEpsD], -w[kEpsZ]);
    }
  }
  EXPECT_EQ(Init_Stahl_Spannungsdehnungslinie(1, 1, 1, 1, nullptr), 0);
}

TEST(SolmekLinien, SectionStrainLimits) {
  Querschnitt* q = Make_Section_R();
  Calc_Querschnitt_Grenzdehnungen(q);
  EXPECT_EQ(q->grenzdehnungen[0], -3.5);
  EXPECT_EQ(q->grenzdehnungen[1], -2.0);
  EXPECT_EQ(q->grenzdehnungen[2], -25.0);
  EXPECT_EQ(q->grenzdehnungen[3], 25.0);
  Delete_Querschnitt(q);
  // Concrete alone: the two-sided pair takes the one-sided values.
  q = Make_Section_R(false);
  Calc_Querschnitt_Grenzdehnungen(q);
  EXPECT_EQ(q->grenzdehnungen[2], -3.5);
  EXPECT_EQ(q->grenzdehnungen[3], -2.0);
  Delete_Querschnitt(q);
}

TEST(SolmekLinien, GroupValuesAndReferences) {
  double out[10];
  Get_Gruppe_Linienwerte(out, nullptr, nullptr);
  EXPECT_EQ(out[kBetaD], 23000);  // B35
  Querschnitt* q = Make_Section_R();
  Querschnittsgruppe* g = Get_Querschnittsgruppe(q, 0);
  double neu[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Update_Querschnitt(q, nullptr);
  Get_Gruppe_Linienwerte(out, g, neu);
  EXPECT_EQ(out[kBetaD], 17000);
  EXPECT_EQ(g->linie->werte[0], 1);
  EXPECT_TRUE(q->flags & kQsLinien);  // not invalidated

  Spannungsdehnungslinie* a = Get_Spannungsdehnungslinie(q, 0);
  Spannungsdehnungslinie* b = Get_Spannungsdehnungslinie(q, 1);
  Set_Spannungsdehnungslinie_Bezug(a, b, 0.5);
  EXPECT_EQ(a->bezug_intern, Get_Element_Intern(b));
  const int refs = Get_Element_Referenzen(b);
  Spannungsdehnungslinie* c = Copy_Spannungsdehnungslinie(a);
  EXPECT_EQ(Get_Element_Referenzen(b), refs + 1);
  Delete_Spannungsdehnungslinie(c);
  EXPECT_EQ(Get_Element_Referenzen(b), refs);
  Delete_Querschnitt(q);
}

}  // namespace
