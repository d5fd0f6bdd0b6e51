/*
 * Checks the text blocks that describe design options: the option table of a verification kind,
 * material data, reinforcement layout and verification parameters. A test resets the global state,
 * fills a record, lets a writer print through Written and compares the captured text, whole where
 * the layout matters and by fragment where one value does. The application number is an input too,
 * so tests whose text depends on it hold an AppGuard while printing. The kind number chooses the
 * block and the field family it reads: 31 to 39 use the DIN 1045-1 fields, 41 to 44 the EC 2 ones.
 */
#include "btnfelka2/bemoptab.h"

#include <gtest/gtest.h>

#include <string>

#include "btnfelka2/edbemop.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace bemoptab_test {

using testing_files::Written;

TEST(Bemoptab, OptionTableOfAKind) {
  // The grade lists and their caches are global, so a leftover from an earlier test could shift
  // list positions.
  Reset_All_State();
  Stbemop* o = New_Stbemop();
  ASSERT_NE(o, nullptr);
  // The start-up grade of the EC 2 set is C20/25.
  const std::string bending = Written([o](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o, 41); });
  for (const char* text : {" Beton: C20/25\n", " Längsbewehrung: B500,", " Schubbewehrung B500\n", "Mindestbewehrung"})
    EXPECT_NE(bending.find(text), std::string::npos) << text << "\n" << bending;
  const std::string crack = Written([o](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o, 42); });
  EXPECT_NE(crack.find("rechnerische Rissbreite"), std::string::npos);
  // Shear steel is part of the table for 41; its absence here shows that 42 is a table of its own
  // and not the bending table with a line added.
  EXPECT_EQ(crack.find("Schubbewehrung"), std::string::npos);
  EXPECT_EQ(Written([o](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o, 12); }), "#END_OF_TEXT\n") << "a steel kind";
  Delete_Stbemop(o);
}

TEST(Bemoptab, FreeGradeAndItsValues) {
  Reset_All_State();
  Stbemop* o = New_Stbemop();
  ASSERT_NE(o, nullptr);
  // A fresh record holds a listed grade, so the free-grade query has to answer 0 before anything
  // is chosen.
  EXPECT_EQ(Bemop_Freie_Guete(o, 1), 0);
  // The free entry has no fixed position and must be asked for the list variant in force: it is 34
  // in concrete list 1 but 22 in list 4.
  o->ec2_betonguete = Get_Betonliste_Frei_Index(Get_Bemop_Listenvariante());
  // With the free entry chosen, the strength comes from the record, so this 33.0 has to reappear
  // in the material block below.
  o->ec2_fck = 33.0;
  EXPECT_EQ(Bemop_Freie_Guete(o, 1), 1);
  EXPECT_EQ(Bemop_Freie_Guete(o, 0), 0) << "the DIN 1045-1 set keeps its grade";
  const std::string text = Written([o](FILE* f) { Write_Materialdaten_EC2(f, o); });
  EXPECT_NE(text.find("f╬\\ck╬r = 33.0 MN/m²"), std::string::npos) << text;
  Delete_Stbemop(o);
}

using stbemop_testing::AppGuard;
using stbemop_testing::Record;

// C30/37 by DIN 1045-1: Ecm = 9500·(30+8)^(1/3) = 31 900 (rounded table
// value), fctm = 0.30·30^(2/3) = 2.896; B500 with ftk 525, εsu 25.
TEST(BemoptabTexte, MaterialBlockOfEachFamily) {
  Reset_All_State();
  Record o;
  // Positions count the separators: the five B grades take 0 to 4, a separator 5, C12/15 starts at
  // 6, and so C30/37 is 10.
  o.r->din_betonguete = 10;  // C30/37 in list 1
  // BSt 220/340 and BSt 420 precede it in steel list 1, hence position 2.
  o.r->din_stahlguete_laengs = 2;  // B500
  o.r->din_rohdichte = 2400;
  o.r->din_fck = 30, o.r->din_alpha = 0.85, o.r->din_eps_c2 = -2, o.r->din_eps_c2u = -3.5, o.r->din_n = 2;
  o.r->din_ecm = 31900, o.r->din_fctm = 2.896;
  o.r->din_fyk = 500, o.r->din_ftk = 525, o.r->din_eps_su = 25, o.r->din_es = 200000;
  const std::string din = Written([&](FILE* f) { Print_Materialdaten_DIN(f, o.r); });
  // The whole text is compared because line breaks and subscript marks belong to the format.
  // Rounding shows as well: fctm 2.896 becomes 2.90, while Ecm keeps one decimal.
  EXPECT_EQ(din,
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " Materialdaten des Betons: C30/37,  Rohdichte ╦╬\\c╬r = 2400 kg/m·,  Abminderungsbeiwert ║ = 0.850\n"
            "   f╬\\ck╬r = 30.0 MN/m²,  ¥╬\\c2╬r = -2.0ë,  ¥╬\\c2u╬r = -3.5ë,  n╬\\c╬r = 2.00,  E╬\\cm╬r = 31900.0 MN/m²,  "
            "f╬\\ctm╬r = 2.90 MN/m²\n"
            " Materialdaten der Bewehrung: B500\n"
            "   f╬\\yk╬r = 500.0 MN/m²,  f╬\\tk╬r = 525.0 MN/m²,  ¥╬\\su╬r = 25.0ë,  E╬\\s╬r = 200000.0 MN/m²\n"
            "#END_OF_TEXT\n");
  // The density was set to 2400 in the DIN field only; 2200 here shows that the EC 2 block reads
  // its own fields of the same record.
  const std::string ec2 = Written([&](FILE* f) { Print_Materialdaten_EC2(f, o.r); });
  EXPECT_NE(ec2.find("Rohdichte ╦╬\\c╬r = 2200 kg/m·\n"), std::string::npos) << "no alpha in the EC 2 set\n" << ec2;
  // Old name, same block.
  EXPECT_EQ(Written([&](FILE* f) { Write_Materialdaten_DIN1045(f, o.r); }), din);
  // The mask withdraws the DIN 1045-1 set: its writer falls silent, while the EC 2 text must stay
  // identical to the one captured before.
  Set_Bemop_Optionsmaske(16);
  EXPECT_EQ(Written([&](FILE* f) { Print_Materialdaten_DIN(f, o.r); }), "") << "DIN 1045-1 not offered";
  EXPECT_EQ(Written([&](FILE* f) { Print_Materialdaten_EC2(f, o.r); }), ec2);
  // For an unused or null record the material writers print nothing at all, not even the end
  // marker.
  o.r->bemessen = 0;
  EXPECT_EQ(Written([&](FILE* f) { Print_Materialdaten_EC2(f, o.r); }), "") << "not in use";
  EXPECT_EQ(Written([&](FILE* f) { Print_Materialdaten_EC2(f, nullptr); }), "");
}

TEST(BemoptabTexte, ReinforcementLayoutByApplication) {
  Reset_All_State();
  Record o;
  o.r->achsabstand_oben = 4, o.r->achsabstand_unten = 6;
  // The stirrup value of 0 has no counterpart in the expected text: a base reinforcement of zero
  // is left out.
  o.r->grundbewehrung_or = 1.5, o.r->grundbewehrung_ur = 2.25, o.r->grundbewehrung_buegel = 0;
  o.r->bewehrungsanordnung = 1, o.r->max_bewehrungsgrad = 9;
  // With -1 the section kind is open. The first print takes 3 from its argument and keeps it in
  // the record, which is why the later call with 5 still returns 3.
  o.r->querschnittsart = -1;
  {
    AppGuard app(0);
    const std::string t = Written([&](FILE* f) { EXPECT_EQ(Print_Bewehrung_Text(f, 3, o.r), 3); });
    EXPECT_EQ(t,
              "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
              " ╬SAbkürzungen: o = oben,  u = unten\n"
              " Achsabstände: r╬\\o╬r = 4.00 cm,  r╬\\u╬r = 6.00 cm\n"
              " Grundbewehrung: A╬\\s0o╬r = 1.50 cm╬/2╬r,  A╬\\s0u╬r = 2.25 cm╬/2╬r\n"
              " Bewehrungsanordnung: Zugbewehrung\n"
              " maximaler (rechnerischer) Bewehrungsgrad: max ã = 9.00%\n"
              "#END_OF_TEXT\n");
    // A set kind stays.
    EXPECT_EQ(Print_Bewehrung_Text(nullptr, 5, o.r), 3);
  }
  {
    AppGuard app(58);  // base reinforcement only when one value exceeds 0.001
    // Both values lie at half the threshold, so the whole line has to disappear.
    o.r->grundbewehrung_or = o.r->grundbewehrung_ur = 0.0005;
    const std::string t = Written([&](FILE* f) { Print_Bewehrung_Text(f, 3, o.r); });
    EXPECT_EQ(t.find("Grundbewehrung"), std::string::npos) << t;
    EXPECT_EQ(t.find("Bewehrungsgrad"), std::string::npos) << t;
    // 0.002 passes the threshold yet prints as 0.00 with two decimals: the stored value decides,
    // not its printed form.
    o.r->grundbewehrung_ur = 0.002;
    EXPECT_NE(Written([&](FILE* f) { Print_Bewehrung_Text(f, 3, o.r); }).find("a╬\\s0u╬r = 0.00 cm"),
              std::string::npos);
  }
  {
    AppGuard app(33);
    // The record still holds axis distances, layout and ratio, but for this application none of
    // them is printed; the table head and the end marker remain.
    EXPECT_EQ(Written([&](FILE* f) { Print_Bewehrung_Text(f, 3, o.r); }), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n");
  }
  o.r->bemessen = 0;
  // The kind is opened again, so the empty result is tested with an undecided section.
  o.r->querschnittsart = -1;
  EXPECT_EQ(Written([&](FILE* f) { Print_Bewehrung_Text(f, 3, o.r); }), "") << "not in use";
  // A null record returns -1, which cannot be mistaken for the section kinds 3, 4 and 5 used here.
  EXPECT_EQ(Print_Bewehrung_Text(nullptr, 3, nullptr), -1);
}

// A ring's outer values come from the bottom slots, its inner ones from the
// top slots; a circle shows only the outer ones.
TEST(BemoptabTexte, RoundLayoutOfRingAndCircle) {
  Reset_All_State();
  AppGuard app(0);
  Record o;
  // Outer and inner values differ on purpose, 7 against 5 and 12 against 3, so that exchanged
  // slots would show in the text.
  o.r->achsabstand_unten = 7, o.r->achsabstand_oben = 5;
  o.r->grundbewehrung_ur = 12, o.r->grundbewehrung_or = 3;
  o.r->bewehrungsanordnung = 0, o.r->max_bewehrungsgrad = 8;
  o.r->querschnittsart = -1;
  const std::string ring = Written([&](FILE* f) { EXPECT_EQ(Print_Bewehrung_Rund_Text(f, 5, o.r), 5); });
  EXPECT_EQ(ring,
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " ╬SAbkürzungen: a = außen,  i = innen\n"
            " Achsabstand: r╬\\a╬r = 7.00 cm,  r╬\\i╬r = 5.00 cm\n"
            " Grundbewehrung: A╬\\s0a╬r = 12.00 cm²,  A╬\\s0i╬r = 3.00 cm²\n"
            " Bewehrungsanordnung: symmetrisch (außen = innen)\n"
            " maximaler (rechnerischer) Bewehrungsgrad: max ã = 8.00%\n"
            "#END_OF_TEXT\n");
  // The record keeps its inner values and its arrangement. A circle must hide both, since the
  // arrangement line compares outside with inside.
  o.r->querschnittsart = 4;
  const std::string kreis = Written([&](FILE* f) { Print_Bewehrung_Rund_Text(f, 4, o.r); });
  EXPECT_NE(kreis.find(" Achsabstand: r╬\\a╬r = 7.00 cm\n"), std::string::npos) << kreis;
  EXPECT_EQ(kreis.find("innen"), std::string::npos) << kreis;
  EXPECT_EQ(kreis.find("Bewehrungsanordnung"), std::string::npos) << kreis;
}

// The spiral of a circle is a line of its own: the ratio line follows under
// it, and where there is none the block still ends on its own line.
TEST(BemoptabTexte, SpiralLineOfACircleEndsItsLine) {
  Reset_All_State();
  Record o;
  o.r->achsabstand_unten = 7, o.r->grundbewehrung_ur = 12, o.r->max_bewehrungsgrad = 8;
  o.r->wendel_oder_querbewehrung = 1;
  o.r->wendel_dw = 30, o.r->wendel_dsw = 8, o.r->wendel_sw = 5, o.r->wendel_sk = 3.5;
  // The spiral line is held apart with its own line break, so both cases below demand exactly the
  // same text whatever follows it.
  const std::string wendel =
      " Wendelbewehrung (nur DIN 1045 (7.88)): d╬\\w╬r = 30.0 cm,  d╬\\sw╬r = 8.0 mm,  s╬\\w╬r = 5.0 cm,  "
      "Knicklänge der Stütze s╬\\k╬r = 3.5 m\n";
  const std::string kopf =
      "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
      " ╬SAbkürzungen: a = außen\n"
      " Achsabstand: r╬\\a╬r = 7.00 cm\n"
      " Grundbewehrung: A╬\\s0a╬r = 12.00 cm²\n";
  {
    AppGuard app(0);
    EXPECT_EQ(Written([&](FILE* f) { Print_Bewehrung_Rund_Text(f, 4, o.r); }),
              kopf + wendel + " maximaler (rechnerischer) Bewehrungsgrad: max ã = 8.00%\n#END_OF_TEXT\n");
  }
  {
    AppGuard app(33);  // no ratio line
    // Without the ratio line the end marker comes directly after the spiral; it must still start
    // on a new line.
    EXPECT_EQ(Written([&](FILE* f) { Print_Bewehrung_Rund_Text(f, 4, o.r); }), kopf + wendel + "#END_OF_TEXT\n");
  }
}


// The verification parameters of the pile's codes, each block ending with
// "#END_OF_TEXT" also when it has nothing to say.
TEST(BemoptabParameter, DesignBlockOfTheDinFamily) {
  Reset_All_State();
  AppGuard app(0);
  Record o;
  o.r->querschnittsart = 3;
  // No strut angle has been set, so the block is expected to say "minimal"; the case with 40
  // degrees follows below.
  const std::string t = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 31); });
  EXPECT_EQ(t,
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " Beton: C20/25\n"
            " Längsbewehrung: B500, Mindestbewehrung für Träger bzw. Stützen\n"
            " Schubbewehrung B500\n"
            " mit Schubmindestbewehrung\n"
            " Betondeckung zur Drucklängsbewehrung c╬\\v,D╬r = 3.0 cm\n"
            " Druckstrebenwinkel minimal\n"
            "#END_OF_TEXT\n");
  // The older name writes the same block.
  EXPECT_EQ(Written([&](FILE* f) { Write_Bemessungsoptionen_Tabelle(f, 0, o.r, 31); }), t);
  // 37 stops after the grade lines, 39 goes on with the reinforcement.
  const std::string v37 = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 37); });
  // A full comparison is needed here because the point is what must not follow the two grade
  // lines: no minimum reinforcement and no shear data.
  EXPECT_EQ(v37, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Beton: C20/25\n Längsbewehrung: B500\n#END_OF_TEXT\n");
  EXPECT_NE(Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 39); }).find("Mindestbewehrung"),
            std::string::npos);
  // A round member adds the efficiency of its stirrups; a given strut angle replaces "minimal".
  o.r->querschnittsart = 4;
  // The angle is given in degrees and appears as such; the stirrup efficiency in the same line
  // comes from the round section.
  o.r->din_druckstrebenwinkel = 40;
  EXPECT_NE(Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 31); })
                .find(" Druckstrebenwinkel ░ = 40°, Wirksamkeitsfaktor der Rundbügel ║╬\\k╬r = 1.00\n"),
            std::string::npos);
  // An unused or missing record leaves a lone end marker here, unlike the material and layout
  // writers, which print an empty string.
  o.r->bemessen = 0;
  EXPECT_EQ(Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 31); }), "#END_OF_TEXT\n");
  EXPECT_EQ(Written([&](FILE* f) { Print_Nachweisparameter(f, 0, nullptr, 41); }), "#END_OF_TEXT\n");
}

TEST(BemoptabParameter, CrackBlockWidthsAndDiameters) {
  Reset_All_State();
  AppGuard app(0);
  Record o;
  o.r->querschnittsart = 3;
  o.r->din_reserve_184 = 3;  // class table: 0.2 mm
  const std::string t = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 32); });
  EXPECT_EQ(t,
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " î der rissvert. Längsbewehrung: d╬\\so╬r = 16 mm,  d╬\\su╬r = 16 mm\n"
            " Verbund zwischen Bewehrung und Beton: gut\n"
            " rechnerische Rissbreite: w╬\\ko╬r = 0.20 mm,  w╬\\ku╬r = 0.20 mm\n"
            " Mindestbewehrung: Erstrissbildung aus zentrischem Zwang bei direkter Belastung\n"
            " Beiwert zur Erfassung des Betrachtungszeitpunkt: k╬\\zt╬r = 0.65 (Zwang)\n"
            " Rissbildung aus Lastbeanspruchung: ja\n"
            " Beiwert zur Erfassung des Betrachtungszeitpunkt: k╬\\zt0╬r = 1.00 (Last)\n"
            "#END_OF_TEXT\n");
  // A circular pile: one diameter and one width (EC 2 keeps the stored width).
  o.r->querschnittsart = 4;
  // Kind 42 must read this width. The DIN class set above stands for 0.20 mm, so 0.25 in the
  // output shows that the two families do not mix.
  o.r->ec2_wk_1 = 0.25;
  o.r->ec2_rissverfahren = 4;
  o.r->ec2_verbund = 1;
  const std::string k = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 42); });
  EXPECT_NE(k.find(" î der rissvert. Längsbewehrung: d╬\\sa╬r = 16 mm\n"), std::string::npos) << k;
  EXPECT_NE(k.find(" rechnerische Rissbreite: w╬\\k╬r = 0.25 mm\n"), std::string::npos) << k;
  EXPECT_NE(k.find(" Verbund zwischen Bewehrung und Beton: schlecht\n"), std::string::npos) << k;
  // The crack switch silences the block by itself, although the record as a whole is still in use.
  o.r->ec2_rissnachweis = 0;
  EXPECT_EQ(Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 42); }), "#END_OF_TEXT\n") << "switch off";
}

TEST(BemoptabParameter, StressAndFireBlocks) {
  Reset_All_State();
  AppGuard app(0);
  Record o;
  // 0.6·fck for C20/25 is 12 N/mm², 0.8·fyk for B500 400 N/mm².
  o.r->ec2_fck = 20, o.r->ec2_zul_sigma_c = -12, o.r->ec2_fyk = 500, o.r->ec2_zul_sigma_s = 400;
  // The printed factors are quotients of the stored values: 12 / 20 = 0.600 and 400 / 500 = 0.800.
  // The concrete limit is stored negative, as compression, but printed without its sign.
  const std::string s = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 44); });
  EXPECT_NE(s.find("f╬\\ck╬r = 0.600╬/.╬rf╬\\ck╬r = 12.0 N/mm²\n"), std::string::npos) << s;
  EXPECT_NE(s.find("f╬\\yk╬r = 0.800╬/.╬rf╬\\yk╬r = 400.0 N/mm²\n"), std::string::npos) << s;
  // Fire class 2 has to appear as R 90, together with the column length in metres.
  o.r->din_stuetzenlaenge_brand = 3.0, o.r->din_feuerwiderstand = 2;
  EXPECT_EQ(Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 71); }),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
            " Ersatzlänge im Brandfall l╬\\col╬r = 3.00 m,  geforderter Feuerwiderstand R 90 \n"
            "#END_OF_TEXT\n");
  // The exposed sides are bits that can be combined; 1 and 8 together must read as left and below.
  o.r->din_beflammte_seiten = 1 | 8;
  o.r->din_temperaturen_vorgegeben = 0;
  const std::string b = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 72); });
  EXPECT_NE(b.find("  Beflammung einer Stütze von links, unten, unter Normbrandbedingungen,  Branddauer 90 min\n"),
            std::string::npos)
      << b;
  EXPECT_NE(b.find(",  10 Zonen\n"), std::string::npos) << b;
  // With given temperatures the same kind prints mean values and a critical temperature. The test
  // sets none of these numbers, so they are the ones the record starts with.
  o.r->din_temperaturen_vorgegeben = 1;
  const std::string m = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, 72); });
  EXPECT_NE(m.find(" mittlere Betontemperatur Tc = 300°C,  mittlere Stahltemperatur Ts = 400°C\n"), std::string::npos)
      << m;
  EXPECT_NE(m.find("kritische Temperatur ░╬\\crit╬r = 500°C\n"), std::string::npos) << m;
}

}  // namespace bemoptab_test
