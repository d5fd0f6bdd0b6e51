/*
 * Checks the text of the member, material and verification tables against literal headings and
 * rows. A test clears the global state, sets an application number through a guard, fills a record
 * and captures what the printing calls write to a file. Tabelle and Optionen put the rows between
 * a reset and an end call, because the printers remember between calls whether their table is
 * open. A test that calls a printer directly has to deal with that open table itself. Option
 * switches are set after Reset_All_State, so the result does not depend on the tests that ran
 * before.
 */
#include "btnfelka2/bemeig.h"

#include <gtest/gtest.h>

#include <string>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/bemoptab.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/xnchw.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace bemeig_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Record;
using testing_files::Written;

// Reset call, one row per record, end call.
template <class F>
std::string Tabelle(F aufruf, std::initializer_list<Stbemop*> records) {
  return Written([&](FILE* f) {
    // The null record closes a table left open by an earlier call, and its end line would then
    // show in the captured text. The nonzero number also lets the explanation graphic be written
    // again, which the 0 of the closing call does not do.
    aufruf(f, 1, nullptr);
    int nr = 1;
    for (Stbemop* o : records) aufruf(f, nr++, o);
    aufruf(f, 0, nullptr);
  });
}

// Binds the section kind so that the member table fits the call shape Tabelle expects. The kind
// counts only for a record whose own kind is still negative.
auto Staebe(int kind = 3) {
  return [kind](FILE* f, int nr, Stbemop* o) { Print_Bemessungseigenschaften_Staebe(f, nr, kind, 0, o, 0, 0); };
}

bool Hat(const std::string& s, const std::string& was) { return s.find(was) != std::string::npos; }

// Compares the whole output, so an additional line or a shifted column fails too. Arrangement 0
// prints as S, and the widths are dashes because kind 3 is not a beam.
TEST(BemeigStaebe, TwoSidedRowWithoutExplanations) {
  Reset_All_State();
  AppGuard app(104);
  Set_Bemop_Erlaeuterungen(0);
  Record o;
  o->bewehrungsanordnung = 0;
  o->max_bewehrungsgrad = 9.0;
  // Precondition of the kind check further down: only a negative kind takes the argument, so a
  // record starting with another value would prove nothing.
  ASSERT_EQ(o->querschnittsart, -1);
  const std::string text = Tabelle(Staebe(), {o.r});
  EXPECT_EQ(text,
            "#SHOWTABLE\n1 0 0\n Bemessungseigenschaften der Stäbe\n2 1 -1 -1 6\n6.3 21.3 38.0 41.3 56.0 63.0\n"
            " Stab   Achsabstände   Grundbewehrung   S   mitw. Breite  max ╦\n"
            "        oben   unten    oben   unten        Anfang  Ende       \n"
            "         cm     cm       cm²    cm²     -     cm     cm     %  \n"
            "     1   5.0    5.0      0.00    0.00   S    --     --     9.0\n#END_OF_TEXT\n");
  EXPECT_EQ(o->querschnittsart, 3) << "the kind argument is stored";
  // A set kind stays; a beam kind shows the widths given.
  o->querschnittsart = 1;
  // Kind 3 is passed but the record's 1 wins, so 120 and 150 appear as start and end width. This
  // capture has no end call, which leaves the table open for the two below.
  const std::string beam = Written([&](FILE* f) { Print_Bemessungseigenschaften_Staebe(f, 2, 3, 0, o.r, 120, 150); });
  EXPECT_NE(beam.find("   S   120.0  150.0   9.0\n"), std::string::npos) << beam;
  EXPECT_EQ(o->querschnittsart, 1);
  // An end call without a file does not use up the open state: the end line still comes from the
  // next call, which has a file.
  Print_Bemessungseigenschaften_Staebe(nullptr, 0, 0, 0, nullptr, 0, 0);
  EXPECT_EQ(Written([&](FILE* f) { Print_Bemessungseigenschaften_Staebe(f, 0, 0, 0, nullptr, 0, 0); }),
            "#END_OF_TEXT\n")
      << "the table opened by the row above is closed by the caller's end call only";
}

TEST(BemeigStaebe, ApplicationsAndRecordsNotInUse) {
  Reset_All_State();
  Record o;
  {
    AppGuard app(104);
    o->bemessen = 0;
    EXPECT_EQ(Tabelle(Staebe(), {o.r, o.r}), "") << "no heading, no end";
    o->bemessen = 1;
  }
  for (int a : {35, 1, 106}) {
    AppGuard app(a);
    EXPECT_EQ(Tabelle(Staebe(), {o.r}), "") << a;
  }
  {
    // 114 is the two-sided layout of 104.
    AppGuard app(114);
    EXPECT_NE(Tabelle(Staebe(), {o.r}).find("mitw. Breite  max ╦\n        oben   unten"), std::string::npos);
  }
  {
    // 115 is layout 105 with the symbol 0xC6; four covers, four groups.
    AppGuard app(115);
    // Four different values expose the column order: the row reads 1.00 2.00 3.00 4.00, that is
    // lower left, lower right, upper right, upper left.
    o->grundbewehrung_ul = 1, o->grundbewehrung_ur = 2, o->grundbewehrung_or = 3, o->grundbewehrung_ol = 4;
    o->bewehrungsanordnung = 3;
    const std::string text = Tabelle(Staebe(), {o.r});
    EXPECT_TRUE(Hat(text, "1 0 4\n")) << text;
    EXPECT_TRUE(Hat(text, " max ã = maximaler (rechnerischer) Bewehrungsgrad\n"));
    EXPECT_TRUE(Hat(text, "     1   5.0   5.0   5.0   5.0   1.00  2.00  3.00  4.00   O    --     --     8.0\n")) << text;
  }
  {
    AppGuard app(94);
    // The record took kind 3 from the tables printed above, so the 4 bound here has no effect; the
    // check looks at the heading of the column layout.
    const std::string text = Tabelle(Staebe(4), {o.r});
    EXPECT_TRUE(Hat(text, "1 0 2\n Aufbau der Stahlbetonstützen\n \n ╬HErläuterungen╬r: max ╦ =")) << text;
  }
}

TEST(BemeigStaebe, StirrupColumnByLayout) {
  struct Fall {
    int app;
    bool spalte;
  };
  for (const Fall c : {Fall{104, true}, Fall{105, true}, Fall{220, true}, Fall{242, true}, Fall{103, false}, Fall{94, false}}) {
    Reset_All_State();
    Set_Bemop_Buegelspalte(1);
    AppGuard app(c.app);
    Record o;
    o->grundbewehrung_buegel = 2.5;
    const std::string text = Tabelle(Staebe(), {o.r});
    // A layout without the column must show none of its three parts, so the search result is
    // compared with the expected flag in both directions.
    EXPECT_EQ(Hat(text, "  Grundb.\n"), c.spalte) << c.app << "\n" << text;
    EXPECT_EQ(Hat(text, "   cm²/m \n"), c.spalte) << c.app;
    EXPECT_EQ(Hat(text, "     2.50\n"), c.spalte) << c.app;
  }
}

TEST(BemeigStaebe, HeightVariantKeepsItsOwnTable) {
  Reset_All_State();
  AppGuard app(94);
  Set_Bemop_Erlaeuterungen(0);
  Record o;
  const std::string text = Written([&](FILE* f) {
    // The 30 and 40 go out as width and thickness and 3.25 m as 3.250. This opens the height
    // table, whose open state is separate from that of the member table addressed by the next
    // call.
    Print_Bemessungseigenschaften_Staebe_Hoehe(f, 3, 3, 0, o.r, 30, 40, 3.25);
    Print_Bemessungseigenschaften_Staebe(f, 0, 0, 0, nullptr, 0, 0);
  });
  EXPECT_TRUE(Hat(text, "2 1 -1 -1 4\n5.5 35.5 43.5 61.5\n")) << text;
  EXPECT_TRUE(Hat(text, "    3  Rechteck  30.0   40.0  3.250    5.0      0.00    8.0\n")) << text;
  EXPECT_FALSE(Hat(text, "#END_OF_TEXT")) << "the member table's end call leaves it open";
}

TEST(BemeigRundstaebe, RingAndCircleRowsAndTheGraphicOnce) {
  Reset_All_State();
  AppGuard app(104);
  Record ring, kreis;
  ring->achsabstand_unten = 4.0;
  ring->grundbewehrung_or = 3.14, ring->grundbewehrung_ur = 2.0;
  ring->bewehrungsanordnung = 0;
  ring->wendel_oder_querbewehrung = 1;  // never shown for a ring
  // Set beforehand so that the 4 passed by the lambda is ignored for the ring; the circle keeps
  // its negative kind and takes it.
  ring->querschnittsart = 5;
  kreis->grundbewehrung_or = 3.14;
  kreis->bewehrungsanordnung = 1;
  kreis->wendel_oder_querbewehrung = 1;
  kreis->wendel_dw = 30, kreis->wendel_dsw = 8, kreis->wendel_sw = 5, kreis->wendel_sk = 4.5;
  const std::string text = Tabelle(
      [](FILE* f, int nr, Stbemop* o) { Print_Bemessungseigenschaften_Rundstaebe(f, nr, 4, 0, o); }, {ring.r, kreis.r});
  EXPECT_TRUE(Hat(text, "     1   5.0    4.0     3.14   2.00     S      --     --     --     --      8.0\n")) << text;
  EXPECT_TRUE(Hat(text, "     2   5.0    --      3.14    --      Z     30.0    8.0    5.0    4.5     8.0\n")) << text;
  EXPECT_TRUE(Hat(text, " Wendelbewehrung (nur DIN 1045 (7.88)): sk = Knicklänge der Stütze.  max ã = maximaler")) << text;
  EXPECT_EQ(kreis->querschnittsart, 4);

  // The graphic of the member table is not written again for the round
  // members until the member table's reset call.
  auto rund = [&](FILE* f, int grafik) {
    // This reset belongs to the round table. It leaves the graphic flag alone, although its member
    // number is nonzero.
    Print_Bemessungseigenschaften_Rundstaebe(f, 1, 4, 0, nullptr);
    Print_Bemessungseigenschaften_Rundstaebe(f, 1, 4, grafik, kreis.r);
    Print_Bemessungseigenschaften_Rundstaebe(f, 0, 4, 0, nullptr);
  };
  const std::string erste = Written([&](FILE* f) {
    Print_Bemessungseigenschaften_Staebe(f, 1, 3, 0, nullptr, 0, 0);
    // First request for the graphic after the reset: it writes the graphic and sets the flag, so
    // the request in rund finds it set.
    Print_Bemessungseigenschaften_Staebe(f, 1, 3, 1, ring.r, 0, 0);
    Print_Bemessungseigenschaften_Staebe(f, 0, 3, 0, nullptr, 0, 0);
    rund(f, 1);
  });
  // Equal first and last positions mean one occurrence or none at all; the check after it rules
  // out none.
  EXPECT_EQ(erste.find("#SHOWGRAFIC"), erste.rfind("#SHOWGRAFIC")) << erste;
  EXPECT_TRUE(Hat(erste, "#SHOWGRAFIC\n0 1 0\n Erläuterung zu den Bemessungseigenschaften\n0 0 0\n-1\n0 18.0 3.3 0\n"
                         "27 0.2 0.4 %FONT%\\BEAM_BEM_P.OCM\n0\n#SHOWTABLE\n"));
  const std::string danach = Written([&](FILE* f) {
    Print_Bemessungseigenschaften_Staebe(f, 1, 3, 0, nullptr, 0, 0);
    rund(f, 1);
  });
  EXPECT_TRUE(Hat(danach, "#SHOWGRAFIC")) << "the reset call cleared the flag";
  AppGuard app94(94);
  EXPECT_EQ(Written([&](FILE* f) { rund(f, 1); }), "");
}

// List position of the entry whose text (without blanks) is the name.
int Position(const char* name, bool stahl, int gitter = 0) {
  // The position holds for the list variant in force now, so a grade has to be looked up again
  // when the variant changes.
  const int variant = Get_Bemop_Listenvariante();
  for (int i = 0; i < (stahl ? kStahlListeSlots : kBetonListeSlots); ++i) {
    std::string t = stahl ? Get_Stahlguete_Text(i, variant, gitter) : Get_Betonguete_Text(i, variant);
    // Trims both ends, so "  B500 " compares as "B500". For a blank entry the first erase empties
    // the string, and npos + 1 wraps to 0 in the second, which is valid on an empty string.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t == name) return i;
  }
  return -1;
}

// C30/37 with B500 in the DIN set: the values as the record holds them.
void C30(Stbemop* o) {
  o->din_betonguete = Position("C30/37", false);
  // A fatal assertion returns from this function only, so the calling test goes on with a record
  // whose other values were not set.
  ASSERT_GE(o->din_betonguete, 0);
  // The 2400 differs from the 2200 printed for a normal-weight grade, which lets the test tell the
  // fixed density from the stored one.
  o->din_rohdichte = 2400, o->din_fck = 30, o->din_alpha = 0.85, o->din_eps_c2 = -2, o->din_eps_c2u = -3.5;
  o->din_n = 2, o->din_ecm = 31900, o->din_fctm = 2.896;
  o->din_expo_xc = 3, o->din_expo_xf = 1, o->din_expo_w = 1;
}

TEST(BemeigMaterial, DinTablesOfTheFamily) {
  Reset_All_State();
  AppGuard app(33);  // not among the counted applications: always 1
  Set_Bemop_Normstufe(2);
  // 20 is 4 + 16, so both code families are offered; the 16 set at the end of the test leaves the
  // DIN family out.
  Set_Bemop_Optionsmaske(20);
  Set_Bemop_Expositionsklassen(1);
  Set_Bemop_Global_Flag(1);
  Record o;
  C30(o.r);
  auto beton = [](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_DIN_Beton(f, nr, 3, 0, r); };
  const std::string text = Tabelle(beton, {o.r});
  // A normal-weight grade prints 2200 whatever the record holds.
  EXPECT_TRUE(Hat(text, "\n    1   C30/37   2200   30.0 0.850  -2.0  -3.5  2.00  31900.0  2.90   ---    --- \n#END_OF_TEXT\n"))
      << text;
  EXPECT_TRUE(Hat(text, "#SHOWTABLE\n1 0 8\n Materialeigenschaften der Stäbe für Nachweise nach DIN 1045-1\n \n"));
  EXPECT_TRUE(Hat(text, "1 1 -1 -1 3 0 0 0 0 0 0 0 1\n6.3 21.0 67.0 \n Stab   Beton     ╦╬\\c╬r    f╬\\ck╬r"));
  // Creep values: f_eff and φ, then ε_cs; φ at 0 gives dashes, ε_cs stays.
  o->din_kriechen_schwinden = 1, o->din_m1perm_m1ed = 0.6, o->din_kriechzahl = 2.5, o->din_schwinddehnung = -0.5;
  EXPECT_TRUE(Hat(Tabelle(beton, {o.r}), "  2.90  0.600  2.500  -0.500\n"));
  // Zero creep also blanks the 0.600 in front of it: the ratio is only shown together with a creep
  // value.
  o->din_kriechzahl = 0;
  EXPECT_TRUE(Hat(Tabelle(beton, {o.r}), "  2.90   ---     ---   -0.500\n"));

  // Steel: exposure texts only with a corrosion index above 0.
  auto stahl = [](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_DIN_Stahl(f, nr, 3, 0, r); };
  o->din_stahlguete_laengs = Position("B500", true);
  ASSERT_GE(o->din_stahlguete_laengs, 0);
  const std::string s = Tabelle(stahl, {o.r});
  EXPECT_TRUE(Hat(s, "    1     B500   500.0 525.0  25.0 200000.0  XC2 XF1 WO \n")) << s;
  o->din_expo_xc = 0;
  EXPECT_TRUE(Hat(Tabelle(stahl, {o.r}), "    1     B500   500.0 525.0  25.0 200000.0 \n"));

  // Bit 4 cleared: nothing at all, not even the end call.
  Print_Materialeigenschaften_DIN_Beton(nullptr, 1, 3, 0, nullptr);
  // The table stays open here, so the following end call would have a line to write if the cleared
  // bit did not stop it.
  Written([&](FILE* f) { beton(f, 1, o.r); });  // opens the table
  Set_Bemop_Optionsmaske(16);
  EXPECT_EQ(Written([&](FILE* f) { beton(f, 0, nullptr); }), "");
  EXPECT_EQ(Tabelle(stahl, {o.r}), "");
}

TEST(BemeigMaterial, FreeGradesLatticeGirdersAndColumns) {
  Reset_All_State();
  AppGuard app(220);
  Set_Bemop_Normstufe(2);
  Set_Bemop_Optionsmaske(20);
  // Makes one verification of type 41 active. At 220 the counts follow the active ones, so EC 2
  // has 1 and DIN 1045-1 has 0, which keeps the DIN table empty below.
  nw_testing::Nachweis_Der_Art(41, 1);
  ASSERT_EQ(Count_Nachweise_EC2(), 1);
  EXPECT_EQ(Count_Nachweise_DIN1045_1(), 0);
  Record o;
  // For the free entry the 1900 from the record is printed, unlike a normal-weight grade of the
  // DIN table, which shows 2200 whatever is stored.
  o->ec2_betonguete = Get_Betonliste_Frei_Index(Get_Bemop_Listenvariante());
  ASSERT_GE(o->ec2_betonguete, 0);
  o->ec2_rohdichte = 1900;
  o->ec2_stahlguete_laengs = Position("Gitterträger", true, 1);
  ASSERT_GE(o->ec2_stahlguete_laengs, 0);
  const std::string beton = Tabelle([](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_EC2_Beton(f, nr, 3, 0, r); }, {o.r});
  EXPECT_TRUE(Hat(beton, "\n    1    frei    1900   20.0 s.NAD")) << beton;
  const std::string stahl = Tabelle([](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_EC2_Stahl(f, nr, 3, 0, r); }, {o.r});
  EXPECT_TRUE(Hat(stahl, "\n    1    Gitter ")) << stahl;
  // No active DIN verification at 220: the DIN tables stay empty.
  EXPECT_EQ(Tabelle([](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_DIN_Beton(f, nr, 3, 0, r); }, {o.r}), "");
}

TEST(BemeigMaterial, ColumnComponentsHeadWithNr) {
  Reset_All_State();
  AppGuard app(94);
  Set_Bemop_Optionsmaske(20);
  Record o;
  for (int schalter : {1, 0}) {
    Set_Bemop_Erlaeuterungen(schalter);
    const std::string text = Tabelle([](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_DIN_Beton(f, nr, 3, 0, r); }, {o.r});
    EXPECT_TRUE(Hat(text, " Materialeigenschaften der Stahlbetonstützen\n")) << text;
    EXPECT_TRUE(Hat(text, "\n  Nr.   Beton")) << text;
    const std::string ec2 = Tabelle([](FILE* f, int nr, Stbemop* r) { Print_Materialeigenschaften_EC2_Beton(f, nr, 3, 0, r); }, {o.r});
    EXPECT_TRUE(Hat(ec2, "\n Stab   Beton")) << ec2;
  }
}

}  // namespace bemeig_test

namespace bemeig_test {

// Prints the options table of verification number 5, one row per record. The address of modus
// serves as the option record, of which only the first int, the calculation mode, is read.
std::string Optionen(int typ, std::initializer_list<Stbemop*> records, int modus = 0) {
  return Written([&](FILE* f) {
    Print_Nachweisoptionen_Staebe(f, 5, 0, nullptr, typ, &modus);
    int nr = 1;
    // A null entry in the list is a valid row here, since the member number and not the record
    // decides between row and end call.
    for (Stbemop* o : records) Print_Nachweisoptionen_Staebe(f, 5, nr++, o, typ, &modus);
    Print_Nachweisoptionen_Staebe(f, 5, 0, nullptr, typ, &modus);
  });
}

TEST(BemeigOptionen, DeactivatedRowsAndTheEndCall) {
  Reset_All_State();
  AppGuard app(104);
  Record aus, ohne_riss;
  aus->bemessen = 0;
  ohne_riss->din_rissnachweis = 0;
  // Three causes lead to the same text: a record not in use, one with its crack check off, and no
  // record at all. The rows are written nevertheless, so the numbering has no gap.
  const std::string text = Optionen(32, {aus.r, ohne_riss.r, nullptr});
  EXPECT_TRUE(Hat(text, "\n    1      --- deaktiviert ---\n    2      --- deaktiviert ---\n    3      --- deaktiviert ---\n"
                        "#END_OF_TEXT\n"))
      << text;
  EXPECT_TRUE(Hat(text, "#SHOWTABLE\n 0 1 ")) << text;
  EXPECT_TRUE(Hat(text, " ╬HTabelle der zu bemessenden Stäbe╬r (Nachweis 5)\n \n"));
  // A second end call writes nothing; a code without a block nothing at all.
  EXPECT_EQ(Written([](FILE* f) { Print_Nachweisoptionen_Staebe(f, 5, 0, nullptr, 32, nullptr); }), "");
  EXPECT_EQ(Optionen(12, {aus.r}), "");
}

// The head line counts every line after the title, the blank one under it
// included, so that the column line follows them: with creep on the last
// explanation line is the creep line.
TEST(BemeigOptionen, HeadCountReachesTheColumnLine) {
  Reset_All_State();
  AppGuard app(104);
  Set_Bemop_Global_Flag(1);
  Record o;
  for (int typ : {31, 32, 33, 34, 41}) {
    const std::string text = Optionen(typ, {o.r});
    const size_t head = text.find("#SHOWTABLE\n 0 1 ");
    ASSERT_NE(head, std::string::npos) << typ;
    // Points at the count itself; stoi stops at the first character that is not a digit, so the
    // rest of the head line does no harm.
    size_t pos = head + std::string("#SHOWTABLE\n 0 1 ").size();
    const int count = std::stoi(text.substr(pos));
    pos = text.find('\n', pos) + 1;
    pos = text.find('\n', pos) + 1;  // the title
    // Skips as many lines as the head promises. With a count one too small this would end on the
    // last explanation line, which lacks the -1 -1 looked for below.
    for (int i = 0; i < count; ++i) pos = text.find('\n', pos) + 1;
    const std::string column_line = text.substr(pos, text.find('\n', pos) - pos);
    EXPECT_NE(column_line.find(" -1 -1 "), std::string::npos) << typ << ": " << column_line;
    EXPECT_TRUE(Hat(text, "berücksichtigt.\n")) << typ << " has the creep line";
  }
  Set_Bemop_Global_Flag(0);
}

// The shear minimum word of a member's row says what the options' text of
// the same record says: the record's word set is a design without minimum
// shear reinforcement ("ohne"), clear is one with it ("mit").
TEST(BemeigOptionen, ShearMinimumReadsAsTheOptionsTextReadsIt) {
  Reset_All_State();
  AppGuard app(104);
  for (const int typ : {31, 41})
    for (const int ohne : {0, 1}) {
      Record o;
      o->din_schubbewehrung_mindest = o->ec2_schubbewehrung_mindest = ohne;
      const std::string table = Optionen(typ, {o.r});
      const size_t row = table.find("\n    1   ");
      ASSERT_NE(row, std::string::npos) << table;
      const std::string line = table.substr(row + 1, table.find('\n', row + 1) - row - 1);
      EXPECT_NE(line.find(ohne ? " ohne" : "  mit"), std::string::npos) << typ << " word " << ohne << ": " << line;
      // The opposite word must be missing as well, as a row containing both would satisfy the
      // first check.
      EXPECT_EQ(line.find(ohne ? "  mit" : " ohne"), std::string::npos) << typ << " word " << ohne << ": " << line;
      const std::string text = Written([&](FILE* f) { Print_Nachweisparameter(f, 0, o.r, typ); });
      EXPECT_NE(text.find(ohne ? " ohne Schubmindestbewehrung" : " mit Schubmindestbewehrung"), std::string::npos)
          << typ << " word " << ohne << ": " << text;
    }
}

TEST(BemeigOptionen, CrackTableOfBridgesAndOfModeOne) {
  Reset_All_State();
  Record o;
  {
    // 114 reads the bridge code 62 as 32 and names the bridge table.
    AppGuard app(114);
    const std::string text = Optionen(62, {o.r});
    EXPECT_TRUE(Hat(text, "w╬\\k  ╬r aus Tabelle 4.118, DIN-Fb 102 oder aus")) << text;
    EXPECT_TRUE(Hat(text, "'DIN-Fb 102 Bemessung'")) << text;
    EXPECT_TRUE(Hat(text, "Verbund-")) << "mode 0 has the bond column";
    EXPECT_TRUE(Hat(text, "     gut  ")) << text;
  }
  AppGuard app(104);
  Set_Bemop_Normstufe(2);
  const std::string voll = Optionen(32, {o.r});
  EXPECT_TRUE(Hat(voll,
                  "\n Stab  î der rissvert.  Verbund-  Rissbreite  Risse       Zeit-         Erstriss-    Mindest-    "
                  "langsam   Dauer der \n"
                  "       Längsbew. in mm   eigen-      w╬\\k  ╬r      aus      faktoren         bildung       zug-    "
                  "erhärtender   Last-   \n"
                  "         oben   unten    schaft    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       "
                  "festigkeit    Beton    einwirkung\n"))
      << voll;
  Set_Bemop_Normstufe(0);
  // Mode 1: no bond column, the width of class index 3 of the DIN 1045-1
  // table (0.20 mm) instead of the stored one.
  o->din_reserve_184 = 3;
  // The stored width differs from the 0.20 expected, so a row that used the stored value would
  // print 0.30 and fail.
  o->din_wk_1 = 0.3;
  const std::string text = Optionen(32, {o.r}, 1);
  EXPECT_FALSE(Hat(text, "Verbund-")) << text;
  EXPECT_FALSE(Hat(text, "gut")) << text;
  EXPECT_TRUE(Hat(text, "\n    1     16      16      0.20  ")) << text;
  EXPECT_TRUE(Hat(text, "19 bzw. 18, DIN 1045-1"));
}

TEST(BemeigOptionen, StressFireAndDesignRows) {
  Reset_All_State();
  AppGuard app(104);
  Record o;
  // Factors |σ| / f: 12 / 20 = 0.600 and 400 / 500 = 0.800.
  o->ec2_fck = 20, o->ec2_zul_sigma_c = -12, o->ec2_fyk = 500, o->ec2_zul_sigma_s = 400;
  o->ec2_spannungsnachweis = 1;
  // The concrete stress is stored as -12 and printed as 12.0: factor and stress both drop the
  // sign.
  EXPECT_TRUE(Hat(Optionen(44, {o.r}), "\n    1   0.600   12.0    0.800  400.0\n#END_OF_TEXT\n"));
  // Fire with a given length: class index 2 is R 90.
  o->din_brandbemessung = 1, o->din_feuerwiderstand = 2, o->din_stuetzenlaenge_brand = 3.0;
  const std::string brand = Optionen(71, {o.r});
  EXPECT_TRUE(Hat(brand, " Stab   FWK   l╬\\col,fi╬r\n")) << brand;
  EXPECT_TRUE(Hat(brand, "\n    1    R 90   3.00\n")) << brand;
  o->din_brandbemessung = 0;
  EXPECT_TRUE(Hat(Optionen(71, {o.r}), "    1      --- deaktiviert ---\n"));
  // Design: the concrete grade heads the row, shear design off writes its
  // dashes.
  o->din_betonguete = Position("C30/37", false);
  o->din_schubbemessung = 0;
  const std::string bem = Optionen(31, {o.r});
  EXPECT_TRUE(Hat(bem, "\n    1   C30/37  ")) << bem;
  EXPECT_TRUE(Hat(bem, " nein  ---   -- ")) << bem;
}

}  // namespace bemeig_test
