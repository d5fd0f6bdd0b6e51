/*
 * Follows reinforcement rows from a required area to printed text: counts and spacings derived
 * from an area, the two output lines with their relation sign, the list with its sum, the typed
 * data in a current and an older form, and the ring behind the legs callback. Text checks run a
 * writer inside Written and compare the string it returns; data checks pass bytes through Stream,
 * with a begin call ahead of the list call. The ring is state that outlives a call, so its test
 * resets it first.
 */
#include "material/bewwahl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "itools/typdata.h"
#include "platform/olilayout.h"
#include "platform/testing/test_files.h"

namespace bewwahl_test {

using testing_files::Stream;
using testing_files::Written;

// Starts from Init_Bewehrungswahl and overrides six fields, so a test states only the values that
// decide its case. A count or spacing of -1 is a missing value that Berechne_Bewehrungswahl can
// fill in.
Bewehrungswahl Zeile(int modus, int anzahl, double abstand, int d_index, int schnitte, double as_erf) {
  Bewehrungswahl r;
  Init_Bewehrungswahl(&r);
  r.modus = modus;
  r.anzahl = anzahl;
  r.abstand = abstand;
  r.durchmesser = d_index;
  r.schnitte = schnitte;
  r.as_erf = as_erf;
  return r;
}

// The two printed lines of a block (after the position label or its blanks).
std::vector<std::string> Zeilen(const std::string& block) {
  std::vector<std::string> z;
  // The marker ends the table header and has six characters with its line end, hence the offset 6
  // for the first line; afterwards p rests on a line end and 1 skips it. Without the marker the
  // vector stays empty.
  size_t p = block.find("-1 -1\n");
  for (int i = 0; i < 2 && p != std::string::npos; ++i) {
    const size_t a = p + (i == 0 ? 6 : 1), e = block.find('\n', a);
    z.push_back(block.substr(a, e - a));
    p = e;
  }
  return z;
}

TEST(Bewehrungswahl, CountedStirrupsAgainstTheirRequirement) {
  // 4 bars of 12 mm, two legs: 2 · 4 · 1.13 cm² (one bar at 6 decimals of
  // m²) = 9.04 > 8.0 cm².
  const Bewehrungswahl r = Zeile(0, 4, -1, 3, 2, 8.0e-4);
  double vorh = 0;
  const std::string text = Written([&](FILE* f) { vorh = Schreibe_Bewehrungswahl(f, "Bügel", &r, "Gewählt:"); });
  EXPECT_NEAR(vorh, 9.04e-4, 1e-12);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("#SETYPOS\n1 0.3\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬bGewählt: ╬u ╬bBügel╬r╬u,  Position", 0), 0u) << text;
  const std::vector<std::string> z = Zeilen(text);
  ASSERT_EQ(z.size(), 2u) << text;
  EXPECT_EQ(z[1], "          ╬u ╬b4 zweischnittige Bügel î 12╬r╬u = 9.0 > 8.0 cm╬/2╬r╬u") << text;
  EXPECT_EQ(MT_String_Length(z[0].c_str()), MT_String_Length(z[1].c_str())) << "lines padded alike";
  const std::string ende = "\n#END_OF_TEXT\n#SETYPOS\n1 -0.5\n";
  // Guards the subtraction below: both sizes are unsigned, so a text shorter than the ending would
  // wrap round and make substr throw.
  ASSERT_GE(text.size(), ende.size());
  EXPECT_EQ(text.substr(text.size() - ende.size()), ende);
}

TEST(Bewehrungswahl, SpacingRowsAndTheRelationSign) {
  // 10 mm at 15 cm: π/4 · 1² / 0.15 = 5.236 cm²/m.
  Bewehrungswahl r = Zeile(1, -1, 0.15, 2, 1, -1);
  const std::string konstruktiv = Written([&](FILE* f) { Schreibe_Bewehrungswahl(f, "X", &r, nullptr); });
  EXPECT_NE(konstruktiv.find("\n          ╬u ╬b î 10 / 15.0 cm╬r╬u = 5.24 cm╬/2╬r╬u/m (konstruktiv)\n"), std::string::npos) << konstruktiv;
  EXPECT_NE(konstruktiv.find("-1 -1\n          ╬u ╬bX╬r╬u,  Position"), std::string::npos) << "no position label: nine blanks";
  // The unrounded value, about 5.236 and not the printed 5.24, so that the first case differs from
  // its requirement by no more than floating-point noise.
  const double vorh = std::numbers::pi / 4 * 1.0 / 15.0 * 100.0;  // cm²/m
  struct Fall {
    double erf_cm2;
    char zeichen;
  };
  // The last case asks for 0.00003 cm²/m more than is provided: both sides print as 5.24, yet the
  // row shows byte 247 instead of = or <.
  for (const Fall c : {Fall{vorh, '='}, Fall{5.0, '>'}, Fall{6.0, '<'}, Fall{vorh + 0.00003, static_cast<char>(247)}}) {
    r.as_erf = c.erf_cm2 * 1e-4;
    const std::string text = Written([&](FILE* f) { Schreibe_Bewehrungswahl(f, "X", &r, nullptr); });
    char erwartet[64];
    std::snprintf(erwartet, sizeof erwartet, "= 5.24 %c %.2f cm╬/2╬r╬u/m", c.zeichen, c.erf_cm2);
    EXPECT_NE(text.find(erwartet), std::string::npos) << c.erf_cm2 << "\n" << text;
  }
  // The comment shares one pair of brackets with konstruktiv, and kOhneAnforderung prints that
  // word just as the missing requirement did above.
  std::strcpy(r.kommentar, "Rand");
  r.as_erf = kOhneAnforderung;
  EXPECT_NE(Written([&](FILE* f) { Schreibe_Bewehrungswahl(f, "X", &r, nullptr); }).find("/m (konstruktiv, Rand)"), std::string::npos);
  // A counted row with neither count nor requirement writes nothing.
  const Bewehrungswahl leer = Zeile(0, -1, -1, 3, 1, -1);
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Schreibe_Bewehrungswahl(f, "X", &leer, nullptr), 0.0); }), "");
}

TEST(Bewehrungswahl, ListPrintsActiveRowsOnly) {
  Bewehrungswahl rows[3];
  Init_Bewehrungswahl_Liste(3, rows);
  const double erf[3] = {8.0e-4, 8.0e-4, 8.0e-4};
  Berechne_Bewehrungswahl(3, rows, erf, 0);
  // Switched off after the calculation: the row has a count and an area, so only aktiv can keep it
  // out of the text and the sum.
  rows[1].aktiv = 0;
  double summe = 0;
  const std::string text = Written([&](FILE* f) { summe = Schreibe_Bewehrungswahl_Liste(f, "L", 3, rows); });
  int bloecke = 0;
  for (size_t p = text.find("#SHOWTABLE"); p != std::string::npos; p = text.find("#SHOWTABLE", p + 1)) ++bloecke;
  EXPECT_EQ(bloecke, 2) << text;
  // First and last match coincide, so the second block doesn't repeat the label.
  EXPECT_EQ(text.find("Gewählt:"), text.rfind("Gewählt:"));
  EXPECT_NE(text.find("#SETYPOS\n1 -0.5\n#SETYPOS\n1 -0.3\n#SETYPOS\n1 0.3\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n          ╬u"), std::string::npos) << text;
  // 8 cm² of 12 mm bars: ceil(8/1.131) = 8 bars of 1.13 cm².
  EXPECT_EQ(rows[0].anzahl, 8);
  // Two active rows give 2 · 8 · 1.13 = 18.08 cm²; the inactive one would raise the sum to 27.12.
  EXPECT_NEAR(summe, 2 * 8 * 1.13e-4, 1e-12);
}

TEST(Bewehrungswahl, CountsAndSpacingsFromTheRequiredArea) {
  struct Fall {
    int verteilt, d_index, schnitte;
    double erf;
    int anzahl;
    double abstand, vorh;
  };
  // Counted: 8 cm² with 12 mm, 2 legs: ceil(8/(2·1.131)) = 4 bars, 2·4·1.13.
  // Spread: 5 cm²/m with 10 mm: s = 0.7854/5 = 15.7 cm, cut to 15.5 cm,
  // π/4/15.5 = 5.067 cm²/m. Without requirement nothing is computed.
  for (const Fall c : {Fall{0, 3, 2, 8e-4, 4, -1, 9.04e-4},
                       Fall{1, 2, 1, 5e-4, -1, 0.155, std::numbers::pi / 4 * 1e-4 / 0.155},
                       Fall{0, 3, 1, kOhneAnforderung, -1, -1, 0.0}}) {
    // Mode 0 and -1 for count and spacing in all cases, so both the mode and the missing number
    // must come out of the calculation.
    Bewehrungswahl r = Zeile(0, -1, -1, c.d_index, c.schnitte, -1);
    Berechne_Bewehrungswahl(1, &r, &c.erf, c.verteilt);
    EXPECT_EQ(r.modus, c.verteilt);
    EXPECT_EQ(r.anzahl, c.anzahl) << c.erf;
    EXPECT_NEAR(r.abstand, c.abstand, 1e-12) << c.erf;
    EXPECT_NEAR(r.as_vorh, c.vorh, 1e-12) << c.erf;
  }
  // A requirement is anything above -1e-7 (0 included); -1 is none.
  Bewehrungswahl r = Zeile(0, -1, -1, 3, 1, -1);
  EXPECT_EQ(Hat_As_erf(&r), 0);
  r.as_erf = -2e-7;
  EXPECT_EQ(Hat_As_erf(&r), 0);
  r.as_erf = 0;
  EXPECT_EQ(Hat_As_erf(&r), 1);
  EXPECT_EQ(Ist_Ohne_Anforderung(&r), 0);
  Setze_Keine_Anforderung(&r);
  EXPECT_EQ(Ist_Ohne_Anforderung(&r), 1);
}

TEST(Bewehrungswahl, TypedDataRoundTripAndOldFiles) {
  Bewehrungswahl rows[2];
  Init_Bewehrungswahl_Liste(2, rows);
  // Negative legs are valid data, so the sign has to survive the file.
  rows[0] = Zeile(0, 4, -1, 5, -2, 8e-4);
  std::strcpy(rows[0].name, "Bügel links");
  // The format uses # for remarks and blanks between values, as the old text below shows; a
  // comment holding both must still come back whole.
  std::strcpy(rows[0].kommentar, "# zwei Lagen");
  rows[0].as_vorh = 9.04e-4;
  rows[0].optionen[2] = 0;
  rows[0].schnitte_index = 1;
  rows[1] = Zeile(1, -1, 0.125, 2, 1, 5e-4);
  rows[1].aktiv = 0;
  rows[1].automatik = 0;
  Stream s;
  ASSERT_EQ(Begin_Write_Data(s.f, 1.0), 0);
  ASSERT_EQ(Write_Bewehrungswahl_Liste(2, rows), 0);
  // Takes the bytes just written. The begin call must precede the list call, which works on the
  // stream opened there.
  Stream in(s.Bytes());
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Bewehrungswahl back[2];
  ASSERT_EQ(Read_Bewehrungswahl_Liste(2, back), 0);
  for (int i = 0; i < 2; ++i) {
    const Bewehrungswahl &a = back[i], &b = rows[i];
    EXPECT_EQ(a.modus, b.modus) << i;
    EXPECT_STREQ(a.name, b.name);
    EXPECT_STREQ(a.name2, b.name2);
    EXPECT_STREQ(a.bemerkung, b.bemerkung);
    EXPECT_STREQ(a.kommentar, b.kommentar);
    EXPECT_EQ(a.aktiv, b.aktiv);
    EXPECT_EQ(a.anzahl, b.anzahl);
    EXPECT_EQ(a.wert_a, b.wert_a);
    EXPECT_DOUBLE_EQ(a.abstand, b.abstand);
    EXPECT_EQ(a.durchmesser, b.durchmesser);
    EXPECT_DOUBLE_EQ(a.wert_b, b.wert_b);
    EXPECT_EQ(a.schnitte, b.schnitte);
    EXPECT_DOUBLE_EQ(a.as_erf, b.as_erf);
    EXPECT_DOUBLE_EQ(a.as_vorh, b.as_vorh);
    EXPECT_EQ(a.automatik, b.automatik);
    EXPECT_EQ(a.schnitte_index, b.schnitte_index);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(a.optionen[k], b.optionen[k]);
  }

  // Version 1.6: no mode (decided by count and spacing), no options.
  const std::string alt =
      " 1.000000  # Datenversionsnummer\n# Bewehrungswahl\n 1.600000 # Strukturversionsnummer\n"
      " A B 4 -1.0e+00 3 1 1.0e+00 2 0 K 9.0e-04 -1.0e+00 0 1 1 P\n"
      "# Bewehrungswahl\n 1.600000 # Strukturversionsnummer\n"
      " C D -1 1.5e-01 2 1 1.0e+00 1 0 K 5.2e-04 5.0e-04 0 1 0 P\n";
  Stream old(alt);
  ASSERT_EQ(Begin_Read_Data(old.f, 1.0), 0);
  // One call reads both rows, although each has its own heading and version number.
  ASSERT_EQ(Read_Bewehrungswahl_Liste(2, back), 0);
  EXPECT_EQ(back[0].modus, 0) << "a count: counted";
  EXPECT_EQ(back[1].modus, 1) << "no count: spacing";
  EXPECT_STREQ(back[0].name, "A");
  // The second text of an old row lands in bemerkung, not in name2.
  EXPECT_STREQ(back[0].bemerkung, "B");
  EXPECT_EQ(back[0].as_erf, -1.0);
  // Of the two areas after the text K the second is the required one: -1 in the first row, 5e-4
  // here.
  EXPECT_EQ(back[1].as_erf, 5e-4);
  EXPECT_EQ(back[1].automatik, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(back[0].optionen[k], 1);
  EXPECT_EQ(back[0].schnitte, 2);
  EXPECT_EQ(back[0].schnitte_index, 1);
  // A cut file fails.
  Stream kurz(alt.substr(0, 120));
  ASSERT_EQ(Begin_Read_Data(kurz.f, 1.0), 0);
  EXPECT_EQ(Read_Bewehrungswahl_Liste(2, back), 1);
}

TEST(Bewehrungswahl, RingForgetsReleasedRows) {
  // Rows remembered earlier in the same process would otherwise be counted here.
  Reset_Bewehrungswahl_State();
  auto* rows = new Bewehrungswahl[3];
  Init_Bewehrungswahl_Liste(3, rows);
  for (int i = 0; i < 3; ++i) Bewehrungswahl_Ring_Merken(&rows[i]);
  // Index i stands for i + 1 legs: index 1 turns -1 into -2, and index 3 gives 4 in the next row.
  rows[0].schnitte = -1, rows[0].schnitte_index = 1;
  rows[1].schnitte_index = 3;
  Schnitte_Aus_Index();
  EXPECT_EQ(rows[0].schnitte, -2) << "sign kept";
  EXPECT_EQ(rows[1].schnitte, 4);
  EXPECT_EQ(Bewehrungswahl_Ring_Anzahl(), 3);
  // Released rows leave the ring: the callback must not write into freed
  // memory (the sanitizer build reports it).
  Release_Bewehrungswahl_Liste(3, rows);
  delete[] rows;
  EXPECT_EQ(Bewehrungswahl_Ring_Anzahl(), 0);
  Schnitte_Aus_Index();

  // 101 rows: the last reuses the first slot; the heading empties the ring.
  std::vector<Bewehrungswahl> viele(101);
  for (auto& r : viele) Bewehrungswahl_Ring_Merken(&r);
  EXPECT_EQ(Bewehrungswahl_Ring_Anzahl(), kBewehrungswahlRing);
  // Both rows ask for 3 legs, but only the one still in the ring gets them.
  viele[0].schnitte_index = 2;
  viele[100].schnitte_index = 2;
  Schnitte_Aus_Index();
  EXPECT_EQ(viele[0].schnitte, 1) << "slot reused, first row no longer shown";
  EXPECT_EQ(viele[100].schnitte, 3);
  // Also keeps pointers into the local vector from outliving it in the ring.
  Bewehrungswahl_Ring_Leeren();
  EXPECT_EQ(Bewehrungswahl_Ring_Anzahl(), 0);
}

}  // namespace bewwahl_test
