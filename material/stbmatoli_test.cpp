/*
 * Checks the printed material tables by comparing the text that Write_Stbmat_Oli sends to a file.
 * Record supplies one concrete and two reinforcement entries, Fill_Din turns them into a computed
 * C30/37 with B500B, and Oli runs the output and returns it as a string. Most cases change single
 * fields after the calculation and do not compute again, so the remaining numbers stay those of
 * the C30/37. Spaces and line breaks count in the expected strings.
 */
#include "material/stbmatoli.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "material/stbcalc.h"
#include "platform/testing/test_files.h"

namespace stbmatoli_test {

using testing_files::Written;

// Ties New_Stbmat and Free_Stbmat to the lifetime of one test. A copy would point to the same
// arrays, so the helpers take it by pointer or reference.
struct Record {
  Stbmat m{};
  Record() { EXPECT_EQ(New_Stbmat(&m, 1, 2), 0); }
  ~Record() { Free_Stbmat(&m); }
  Stbmat_Beton& b() { return m.beton[0]; }
  Stbmat_Bewehrung& s(int i = 0) { return m.bewehrung[i]; }
};

// DIN 1045-1 C30/37, ρ 2400, αcc 0.85, B500B in both entries, computed.
void Fill_Din(Record* r) {
  r->m.neue_norm = 1;
  r->m.gamma_c = 1.5;
  r->m.gamma_s = 1.15;
  // Grade 9 is the fifth row of the table grades, C30/37, because these start at 5.
  r->b().guete = 9;
  r->b().rho = 2400.0;
  r->b().alpha_cc = 0.85;
  r->s(0).art = r->s(1).art = kStahlB500B;
  EXPECT_EQ(Calc_Stbmat_Werte(&r->m, 0), 0);
}

std::string Oli(const Record& r, int zusatz, int zweite, int kar, int leg, double rand = 0,
                int spalte = 0) {
  return Written([&](FILE* f) { Write_Stbmat_Oli(f, &r.m, zusatz, zweite, kar, leg, rand, spalte); });
}

TEST(StbmatOli, DesignTablesOfADin10451Record) {
  Record r;
  Fill_Din(&r);
  // Ecm = (0.8 + 38/440)·9500·38^(1/3) = 28 309.4; fctm = 0.3·30^(2/3) =
  // 2.896; the exponent 2 as "  2.00"; B500B: ftk 1.05·500 by DIN 1045-1,
  // εsu 25 ‰.
  const std::string text = Oli(r, -1, 0, 0, 0);
  // Compares the whole output, so the order of the commands is fixed too: store position,
  // concrete, restore position, shifted margins, reinforcement, margins back. 524289 is the
  // decimal form of 0x80001.
  EXPECT_EQ(text,
            "#SETMARGINSCHAR\n1 0 0 0 0\n#RESETMAXMARGIN\n#RESERVESPACE\n3.5\n#STOREYPOS\n8\n"
            "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n"
            " Beton     f╬\\ck╬r   ║    ¥╬\\c2╬r   ¥╬\\c2u╬r   n╬\\c╬r     E╬\\cm╬r   f╬\\ctm╬r \n"
            "          MN/m╬/2╬r  -     ë     ë     -     MN/m╬/2╬r  MN/m╬/2╬r\n"
            " C30/37   30.0 0.850 -2.00 -3.50  2.00  28309.4 2.896\n"
            "#END_OF_TEXT\n#RESTOREYPOS\n8\n#SETMARGINSCHAR\n524289 1.5 7 0 7\n"
            "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n"
            " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   ¥╬\\su╬r     E╬\\s╬r\n"
            "              MN/m╬/2╬r  MN/m╬/2╬r   ë     MN/m╬/2╬r\n"
            " B500B        500.0  525.0 25.00 200000.0\n"
            "#END_OF_TEXT\n#SETMARGINSCHAR\n1 0 0 0 0\n#SETYPOS\n4 0\n");
  // Characteristic: fcm = 38 in the third column; the legend blocks.
  const std::string kar = Oli(r, -1, 0, 1, 1);
  // Four legend rows are announced, since the record is not an ÖNORM one. The block end before
  // them comes from the start of the legend, not from the end of the table.
  EXPECT_NE(kar.find(" C30/37   30.0  38.0 -2.00 -3.50  2.00  28309.4 2.896\n#END_OF_TEXT\n#SETYPOS\n1 -0.5\n#SHOWTABLE\n0 0 4\n"
                     " Charakteristische Druckfestigkeit"),
            std::string::npos)
      << kar;
  EXPECT_NE(kar.find("#SHOWTABLE\n0 0 3\n Bemessungswert der Streckgrenze"), std::string::npos);
}

TEST(StbmatOli, LightweightAndFreeGradesShowTheirDensity) {
  Record r;
  Fill_Din(&r);
  // Only the printed name follows the changed grade; fck stays 30.0 because nothing is computed
  // again.
  r.b().guete = 8;  // C25/30 → LC25/28
  r.b().leichtbeton = 1;
  r.b().rho = 1800;
  const std::string light = Oli(r, -1, 0, 0, 0);
  EXPECT_NE(light.find("   n╬\\c╬r   ╦╬\\c╬r     E╬\\cm╬r"), std::string::npos) << light;
  EXPECT_NE(light.find("-   kg/m╬/3╬r  MN/m╬/2╬r"), std::string::npos);
  EXPECT_NE(light.find("\n LC25/28  30.0 0.850 -2.00 -3.50  2.00 1800  28309.4"), std::string::npos) << light;
  r.b().leichtbeton = 0;
  // A free grade shows the density column even with leichtbeton at 0, and prints the name held in
  // the record.
  r.b().guete = kBetonFrei;
  std::strcpy(r.b().name, " frei");
  EXPECT_NE(Oli(r, -1, 0, 0, 0).find("\n frei     30.0 0.850 -2.00 -3.50  2.00 1800"), std::string::npos);
}

TEST(StbmatOli, ExponentColumn) {
  struct Fall {
    double n;
    const char* text;
  };
  // 100 itself already gives the word, so the limit is inclusive.
  for (const Fall c : {Fall{-1, "  --- "}, Fall{150, " Block"}, Fall{100, " Block"}, Fall{2, "  2.00"}, Fall{1.55, "  1.55"}})
    EXPECT_STREQ(Format_n_Exponent(c.n), c.text) << c.n;
}

TEST(StbmatOli, FurtherReinforcementKinds) {
  Record r;
  Fill_Din(&r);
  struct Fall {
    int zusatz;
    const char* row;  // nullptr: no third row
  };
  // B500A: ftk 1.05·500, εuk 25; BSt 420: βS for both, 5 ‰, 210 000.
  for (const Fall c : {Fall{13, nullptr}, Fall{kStahlB500B, nullptr}, Fall{-1, nullptr},
                       Fall{kStahlB500A, " B500A        500.0  525.0 25.00 200000.0\n"},
                       Fall{1, " BSt 420      420.0  420.0  5.00 210000.0\n"}}) {
    const std::string text = Oli(r, c.zusatz, 0, 0, 0);
    const size_t row = text.find(" B500B        500.0");
    // Stops the test if the row is missing, because the cut below would then start at a
    // meaningless place.
    ASSERT_NE(row, std::string::npos) << c.zusatz;
    // Keeps what follows the B500B row. rfind with position 0 then tests whether this rest begins
    // with the expected text, so nothing can stand in between.
    const std::string after = text.substr(text.find('\n', row) + 1);
    if (c.row)
      EXPECT_EQ(after.rfind(c.row, 0), 0u) << c.zusatz << "\n" << text;
    else
      EXPECT_EQ(after.rfind("#END_OF_TEXT\n", 0), 0u) << c.zusatz << "\n" << text;
  }
  // A free first entry and a second one of another kind, lattice girder note.
  r.s(0).art = kStahlFrei;
  std::strcpy(r.s(0).name, " frei");
  // The lattice girder is now the second entry and no further kind is passed, so the note has to
  // be triggered by the record itself.
  r.s(1).art = kStahlGittertraeger;
  std::strcpy(r.s(1).name, " Gitterträger");
  const std::string two = Oli(r, -1, 1, 0, 0);
  EXPECT_NE(two.find("\n frei ╬T(unten)╬r"), std::string::npos) << two;
  EXPECT_NE(two.find("\n Gitterträger"), std::string::npos);
  EXPECT_NE(two.find("#SETYPOS\n1 -0.6\n#SHOWTABLE\n0 0 1\n Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r"
                     " (weitere Informationen s. Handbuch)\n0 0 -1 -1\n#END_OF_TEXT\n"),
            std::string::npos);
  EXPECT_EQ(two.find("ComBAR"), std::string::npos);
}

TEST(StbmatOli, NothingButMarginsWithoutGrades) {
  Record r;
  r.b().guete = -1;
  r.s(0).art = -1;
  // The margins appear twice, once from the start and once from the end. The legend flag has no
  // effect without a table.
  EXPECT_EQ(Oli(r, -1, 1, 0, 1, 2.0, 3),
            "#SETMARGINSCHAR\n1 2 3 0 3\n#RESETMAXMARGIN\n#RESERVESPACE\n3.5\n#SETMARGINSCHAR\n1 2 3 0 3\n");
  // Concrete only: no reinforcement table, margins back at the end.
  Fill_Din(&r);
  // The position is still stored but never restored, and the margins are written once after the
  // table.
  r.s(0).art = -1;
  const std::string beton = Oli(r, -1, 0, 0, 0);
  EXPECT_EQ(beton.find("Bewehrung"), std::string::npos);
  const std::string ende = "28309.4 2.896\n#END_OF_TEXT\n#SETMARGINSCHAR\n1 0 0 0 0\n";
  ASSERT_GE(beton.size(), ende.size());
  EXPECT_EQ(beton.substr(beton.size() - ende.size()), ende);
}

TEST(StbmatOli, OldDin1045Tables) {
  Record r;
  r.m.neue_norm = 0;
  // Any grade from 0 up prints the old concrete table; its name and numbers are taken from the
  // record and not looked up by grade.
  r.b().guete = 2;
  std::strcpy(r.b().name, "B25");
  r.b().fck = 25, r.b().fcd = 17.5, r.b().eps_c2 = -2, r.b().n_exponent = 2, r.b().ecm = 30000;
  r.s(0).art = 2;
  std::strcpy(r.s(0).name, " BSt 500");
  r.s(0).fyd = 500, r.s(0).es = 210000;
  // Equal kinds suppress the second row, so the BSt 420 row expected below can only come from the
  // further kind 1.
  r.s(1) = r.s(0);
  const std::string text = Oli(r, 1, 0, 0, 0);
  EXPECT_NE(text.find("5.5\n Beton   ╗╬\\WN╬r    ╗╬\\R╬r    ¥╬\\b1╬r     n       E╬\\b╬r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" B25   25.0   17.5 -2.00    2.00  30000.0\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" BSt 500       500.0 210000.0\n BSt 420       420.0 210000.0\n#END_OF_TEXT\n"), std::string::npos) << text;
}

}  // namespace stbmatoli_test
